// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "printing/PrintFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace swimreg::printing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests for the three team printouts (cover sheet, entry form and registration form), each run on
// the fixture's trace printer.
class TeamFormsTest : public PrintFixture { };

// Keeps the texts placed exactly at (x, y), each prefixed with its page number, so that one field
// can be followed across pages.
std::vector<std::string> pagesOf(const std::vector<Placed>& texts, int x, int y)
{
    std::vector<std::string> out;
    for (const Placed& p : texts) {
        if (p.x == x && p.y == y)
            out.push_back(std::to_string(p.page) + " " + p.text);
    }
    return out;
}

TEST_F(TeamFormsTest, ThreeTeamsOnTheCoverSheetGiveTwoPages)
{
    // Team 13004 has month 202603, before the start month, so only three of the four teams are
    // selected.
    writeTeams({team("13001", 202604, "A"), team("13002", 202605, "B"), team("13003", 202606, "C"),
        team("13004", 202603, "D")});
    const std::string trace = run(Printout::Cover);
    const auto texts = placedTexts(trace);
    // 13004 was registered before txtNitiS.
    EXPECT_THAT(pagesOf(texts, 7500, 1500), ElementsAre("1 13001", "2 13003"));
    EXPECT_THAT(pagesOf(texts, 17500, 1500), ElementsAre("1 13002"));
    EXPECT_THAT(pagesOf(texts, 7500, 3000), ElementsAre("1 (2026/04)", "2 (2026/06)"));
    EXPECT_THAT(
        pagesOf(texts, 1500, 1500), ElementsAre("1 団体名　水泳クラブ", "2 団体名　水泳クラブ"));
    // The paper is set only once for the whole job, not once per page.
    EXPECT_EQ(countLines(trace, "paper B4 landscape"), 1);
    // Every half has its fee table: the caption of the total and 16 "円".
    EXPECT_THAT(pagesOf(texts, 5000, 13100), ElementsAre("1 総　　　額", "2 総　　　額"));
    EXPECT_THAT(pagesOf(texts, 15000, 13100), ElementsAre("1 総　　　額"));
    // Only page 1 has a right half with a team, so this 円 cell of the right fee table appears
    // once.
    EXPECT_EQ(pagesOf(texts, 17200, 4100 + 500 * 17), std::vector<std::string> {"1 円"});
}

TEST_F(TeamFormsTest, PrefectureCodesBelowTenSelectTheirTeams)
{
    // The two-digit code keeps its leading zero, and the register and settings are loaded again so
    // that selection uses prefecture 01.
    wv.prefCode = "01";
    store::OpenRegister(wv);
    settings = loadPrintSettings(wv, today);
    writeTeams({team("01001", 202604, "HOKU")});
    add({"0000001", "北", 20000101, "1", "01001", "", 202605, 0});
    rebuild();
    // Each of the three printouts puts the team code at its own position, and every one of them
    // finds team 01001.
    EXPECT_THAT(pagesOf(placedTexts(run(Printout::Cover)), 7500, 1500), ElementsAre("1 01001"));
    EXPECT_THAT(pagesOf(placedTexts(run(Printout::Entry)), 16020, 1500), ElementsAre("1 01001"));
    EXPECT_THAT(pagesOf(placedTexts(run(Printout::TeamForm)), 2950, 2400), ElementsAre("1 01001"));
}

TEST_F(TeamFormsTest, RegistrationFormTakesOnlyTheLowerBoundOfTheMonths)
{
    // Code 13001 has two records: the first is before the start month, and the second is after the
    // end month set below.
    writeTeams({team("13001", 202603, "OLD"), team("13001", 202701, "NEXT"),
        team("13002", 202604, "TWO")});
    settings.txtNitiE = "2026/05";
    const std::string trace = run(Printout::TeamForm);
    const auto texts = placedTexts(trace);
    // The first record of 13001 from txtNitiS on, though after txtNitiE.
    EXPECT_THAT(pagesOf(texts, 3800, 4650), ElementsAre("1 NEXT  ", "2 TWO   "));
    EXPECT_THAT(pagesOf(texts, 9300, 13500), ElementsAre("1 2027/01", "2 2026/04"));
    // Teams made by team() get no sport flags in these tests, so each form prints 0-0-0-0-0-0.
    EXPECT_THAT(pagesOf(texts, 5000, 2450), ElementsAre("1 0-0-0-0-0-0", "2 0-0-0-0-0-0"));
}

TEST_F(TeamFormsTest, MissingCodePrintsNothingInAllThree)
{
    writeTeams({team("13002", 202604, "TWO")});
    // The code range 13001..13001 matches no team in the file.
    settings.txtDanS = "13001";
    settings.txtDanE = "13001";
    for (const Printout printout : {Printout::TeamForm, Printout::Cover, Printout::Entry}) {
        const std::string trace = run(printout);
        EXPECT_THAT(placedTexts(trace), IsEmpty());
        // No page is ever started, yet the job is still ended once.
        EXPECT_EQ(countLines(trace, "page"), 0);
        EXPECT_EQ(countLines(trace, "end"), 1);
    }
}

TEST_F(TeamFormsTest, ElevenCompetitorsGiveTwoEntryFormPages)
{
    writeTeams({team("13001", 202604, "ONE")});
    // Competitor numbers run from 0000010 to 0000020, one birth day apart.
    for (int i = 0; i < 11; ++i)
        add({"00000" + std::to_string(10 + i), "選手", 20000101 + i, "1", "13001", "", 202605, 0});
    rebuild();
    const std::string trace = run(Printout::Entry);
    const auto texts = placedTexts(trace);
    EXPECT_EQ(countLines(trace, "page"), 2);
    // The first column's number cell at x 2850 is filled on both pages: ten competitors fit on a
    // page and the eleventh starts page 2.
    EXPECT_EQ(pagesOf(texts, 2550 + 300, 2750).size(), 2U);
    // The second column sits 1500 to the right, and on page 1 it holds the second competitor.
    EXPECT_THAT(pagesOf(texts, 2550 + 1500 + 300, 2750), ElementsAre("1 0000011"));
    EXPECT_THAT(pagesOf(texts, 16020, 1500), ElementsAre("1 13001", "2 13001"));
}

TEST_F(TeamFormsTest, TenCompetitorsEndTheirPageOnce)
{
    writeTeams({team("13001", 202604, "ONE"), team("13002", 202604, "TWO")});
    // Every competitor has 13001 as first affiliation and 13002 as second, so each team's entry
    // form gets exactly ten columns.
    for (int i = 0; i < 10; ++i)
        add({"00000" + std::to_string(10 + i), "選手", 20000101 + i, "1", "13001", "13002", 202605,
            0});
    rebuild();
    const std::string trace = run(Printout::Entry);
    // One page per team and no blank page between them.
    EXPECT_EQ(countLines(trace, "page"), 2);
    EXPECT_THAT(pagesOf(placedTexts(trace), 16020, 1500), ElementsAre("1 13001", "2 13002"));
}

TEST_F(TeamFormsTest, EntryFormPrintsAtTenPointButForTheSexLabel)
{
    writeTeams({team("13001", 202604, "ONE")});
    // Switching to the women's register makes the entry form print the sex label 女子.
    wv.sexFolder = "onna";
    store::OpenRegister(wv);
    add({"0000001", "選手", 20000101, "2", "13001", "", 202605, 0});
    rebuild();
    const std::string trace = run(Printout::Entry);
    std::vector<std::string> fonts;
    std::istringstream in(trace);
    // Collects the font changes and the sex label line in trace order, so the check below shows
    // that only the label is set at 20 point.
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("font ", 0) == 0)
            fonts.push_back(line);
        if (line.rfind("text 17520 750 ", 0) == 0)
            fonts.push_back(line);
    }
    EXPECT_THAT(fonts,
        ElementsAre(
            "font 10 ＭＳ 明朝", "font 20 ＭＳ 明朝", "text 17520 750 女子", "font 10 ＭＳ 明朝"));
}

TEST_F(TeamFormsTest, EntryFormColumnHoldsTheCompetitorsFields)
{
    writeTeams({team("13001", 202604, "ONE")});
    // The record carries a second affiliation 13009, which is printed in the column's second team
    // cell.
    add({"1234567", "山田", 20130403, "1", "13001", "13009", 202605, 0});
    rebuild();
    const auto texts = placedTexts(run(Printout::Entry));
    // d is the left x of the first competitor column, and the offsets below are the cells inside
    // it.
    const int d = 2550;
    EXPECT_THAT(pagesOf(texts, d + 300, 2750), ElementsAre("1 1234567"));
    EXPECT_THAT(pagesOf(texts, d, 3050), ElementsAre("1 13001"));
    EXPECT_THAT(pagesOf(texts, d + 800, 3050), ElementsAre("1 13009"));
    EXPECT_THAT(pagesOf(texts, d + 300, 3350), ElementsAre("1 2026-05"));
    EXPECT_THAT(pagesOf(texts, d + 200, 4250), ElementsAre("1 中1"));
    // The birth date is printed with hyphens and followed by the sex code.
    EXPECT_THAT(pagesOf(texts, d, 4550), ElementsAre("1 2013-04-03-1"));
    // The event rows: 29, each with its code twice.
    EXPECT_THAT(pagesOf(texts, 2100, 4560 + 300 * 29), ElementsAre("1 75"));
    EXPECT_THAT(pagesOf(texts, 17455, 4560 + 300 * 20), ElementsAre("1 52"));
    EXPECT_THAT(pagesOf(texts, 1510, 4560 + 300 * 7), ElementsAre("1 1500m"));
}

} // namespace
} // namespace swimreg::printing
