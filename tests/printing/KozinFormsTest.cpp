// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "printing/PrintFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace swimreg::printing {
namespace {

using ::testing::ElementsAre;

// Team 13003 is registered in 202603, before the default start month of 202604, which the
// selection tests depend on.
class KozinFormsTest : public PrintFixture {
protected:
    KozinFormsTest()
    {
        writeTeams({team("13001", 202604, "ABCDEFGH"), team("13002", 202604, "SECOND"),
            team("13003", 202603, "OLD")});
    }
};

// Twenty rows fill a page with rows 650 twips apart. Row 20 lies at 1550 + 650 × 20 = 14550, and
// row 21 starts page 2 at 1550 + 650. The team line at x 1200 repeats on each page, with the short
// name cut to six characters: "ABCDEFGH" gives "ABCDEF".
TEST_F(KozinFormsTest, TwentyOneRowsGiveTwoPagesUnderARepeatedTeamLine)
{
    for (int i = 0; i < 21; ++i)
        add({"00000" + std::to_string(10 + i), "選手", 20000101 + i, "1", "13001", "", 202605, 0});
    rebuild();
    const std::string trace = run(Printout::KozinMain);
    const auto texts = placedTexts(trace);
    EXPECT_THAT(column(texts, 1200),
        ElementsAre("13001  ABCDEF  (男子)   主登録", "13001  ABCDEF  (男子)   主登録"));
    const std::vector<std::string> page2 = column(texts, 800, 2);
    EXPECT_THAT(page2, ElementsAre(" 21"));
    for (const Placed& p : texts) {
        if (p.x == 800 && p.text == " 21") {
            EXPECT_EQ(p.y, 1550 + 650);
        }
        if (p.x == 800 && p.text == " 20") {
            EXPECT_EQ(p.y, 1550 + 650 * 20);
        }
    }
    // Both pages carry the frame, its captions and the title.
    EXPECT_EQ(column(texts, 4600, 2), std::vector<std::string> {"日本水泳連盟競技者登録"});
    // The frame box is drawn once per page, so two pages give two boxes.
    EXPECT_EQ(countLines(trace, "box 1200 1500 11200 15150 4 0"), 2);
}

TEST_F(KozinFormsTest, RowCarriesEveryFieldOnTwoLines)
{
    add({"1234567", "山田太郎", 20130403, "1", "13001", "13002", 202605, 202611});
    rebuild();
    const auto texts = placedTexts(run(Printout::KozinMain));
    std::vector<std::pair<int, std::string>> row;
    for (const Placed& p : texts) {
        if (p.y == 2200 || p.y == 2500)
            row.emplace_back(p.x, p.text);
    }
    const std::vector<std::pair<int, std::string>> expected {
        {800, "  1"},
        {1270, "1234567 "},
        {2150, "山田太郎    "},
        {3850, "ｶﾅ          "},
        {5600, "2013-04-03"},
        {6900, "1"},
        {7200, "中1"},
        {7700, "1-0-0-0-0-1"},
        {9170, "13002"},
        {9820, "SECOND"},
        {1220, "2026-11"},
    };
    EXPECT_EQ(row, expected);
}

// The sub form lists under 13001 the competitor whose second team it is. The other-team columns
// then show that competitor's main team, 13002.
TEST_F(KozinFormsTest, SubFormShowsTheMainTeamAsTheOtherTeam)
{
    add({"0000001", "副", 20000101, "1", "13002", "13001", 202605, 0});
    add({"0000002", "主", 20000102, "1", "13001", "", 202605, 0});
    rebuild();
    const auto texts = placedTexts(run(Printout::KozinSub));
    EXPECT_THAT(column(texts, 1200), ElementsAre("13001  ABCDEF  (男子)   副登録"));
    EXPECT_THAT(column(texts, 1270), ElementsAre("0000001 "));
    EXPECT_THAT(column(texts, 9170), ElementsAre("13002"));
    EXPECT_THAT(column(texts, 9820), ElementsAre("SECOND"));
}

TEST_F(KozinFormsTest, TeamsWithoutRowsOrRegisteredBeforeTheStartPrintNothing)
{
    // Team 13003 was registered in March, before txtNitiS: not selected, though it has a row.
    add({"0000001", "甲", 20000101, "1", "13003", "", 202605, 0});
    rebuild();
    // No team is selected, so the job holds neither text nor page.
    EXPECT_EQ(run(Printout::KozinMain), "job\nend\n");
    add({"0000002", "乙", 20000102, "1", "13001", "", 202605, 0});
    rebuild();
    const auto texts = placedTexts(run(Printout::KozinMain));
    EXPECT_THAT(column(texts, 1200), ElementsAre("13001  ABCDEF  (男子)   主登録"));
}

// 202603 is before the registration start of 202604, and ID month 202701 is after the ID end of
// 2026/12, so only the first row stays.
TEST_F(KozinFormsTest, RowsKeepToTheRegistrationAndIdRanges)
{
    add({"0000001", "範囲内", 20000101, "1", "13001", "", 202605, 202605});
    add({"0000002", "登録前", 20000102, "1", "13001", "", 202603, 0});
    add({"0000003", "ID後", 20000103, "1", "13001", "", 202605, 202701});
    rebuild();
    const auto texts = placedTexts(run(Printout::KozinMain));
    EXPECT_THAT(column(texts, 1270), ElementsAre("0000001 "));
}

} // namespace
} // namespace swimreg::printing
