// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Text.h"
#include "printing/PrintFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace swimreg::printing {
namespace {

using ::testing::ElementsAre;

// The rows of the registration list: the texts at X 500 below the header block.
std::vector<std::string> rows(const std::vector<Placed>& texts)
{
    // The dashed line at y 2920 closes the header block. Anything at x 500 below it is a list row,
    // with trailing spaces trimmed.
    std::vector<std::string> out;
    for (const Placed& p : texts) {
        if (p.x == 500 && p.y > 2920)
            out.push_back(platform::text::trimRight(p.text));
    }
    return out;
}

// The texts at one X below the header block.
std::vector<std::string> rowsAt(const std::vector<Placed>& texts, int x)
{
    std::vector<std::string> out;
    for (const Placed& p : texts) {
        if (p.x == x && p.y > 2920)
            out.push_back(p.text);
    }
    return out;
}

// The tally's rows: number, code and short name.
std::vector<std::string> tallyRows(const std::vector<Placed>& texts)
{
    std::vector<std::string> out;
    for (const Placed& p : texts) {
        // Dashed separator lines also sit at x 500. Skipping texts that begin with '-' leaves only
        // the team rows.
        if (p.x == 500 && p.y > 2920 && p.text[0] != '-')
            out.push_back(p.text);
    }
    return out;
}

class ListsTest : public PrintFixture { };

// The fiscal year starts in April: on 2026/03/31 it began 2025/04, and from 2026/04/01 it is
// 2026/04. The end month is always today's month, and the ID range has an open start ending in
// that month too.
TEST_F(ListsTest, WindowLoadsTheFiscalYearAndTheFirstTeamsNames)
{
    writeTeams({team("13001", 202604, "東京ＳＣ", "東京都水泳連盟"), team("13002", 0, "二番")});
    const struct {
        platform::Date today;
        const char* nitiS;
        const char* nitiE;
    } cases[] = {
        {{2026, 3, 31}, "2025/04", "2026/03"},
        {{2026, 4, 1}, "2026/04", "2026/04"},
        {{2027, 1, 5}, "2026/04", "2027/01"},
    };
    for (const auto& c : cases) {
        const PrintSettings s = loadPrintSettings(wv, c.today);
        EXPECT_EQ(s.txtNitiS, c.nitiS);
        EXPECT_EQ(s.txtNitiE, c.nitiE);
        EXPECT_EQ(s.txtIdS, "");
        EXPECT_EQ(s.txtIdE, c.nitiE);
        EXPECT_EQ(s.txtKijun, c.today.text());
    }
    // The team range runs from the first team's code to the end of its prefecture's block, 13999.
    EXPECT_EQ(settings.txtDanS, "13001");
    EXPECT_EQ(settings.txtDanE, "13999");
    const PrintSettings s = loadPrintSettings(wv, today);
    EXPECT_EQ(platform::text::trimRight(s.txtShozoku), "東京都水泳連盟");
    EXPECT_EQ(platform::text::trimRight(s.txtRyakuna), "東京ＳＣ");
    EXPECT_EQ(sexLabel(wv), "男子");
    // The sex label follows the folder: "onna" gives 女子.
    wv.sexFolder = "onna";
    EXPECT_EQ(sexLabel(wv), "女子");
}

TEST_F(ListsTest, WindowWithoutTeamFileLoadsBlankNamesAndCreatesNothing)
{
    const PrintSettings s = loadPrintSettings(wv, today);
    EXPECT_EQ(platform::text::trim(s.txtShozoku), "");
    // Loading the window only reads, so no team file appears when none existed.
    EXPECT_FALSE(std::filesystem::exists(data("ken13/dantai.dat")));
}

TEST_F(ListsTest, DefaultRangesTakeTheFiscalYearWhateverTheIdMonth)
{
    writeTeams({team("13001", 202604, "ABCDEF"), team("13002", 202604, "SUB")});
    add({"0000001", "新年度", 20000505, "1", "13001", "13002", 202604, 0});
    add({"0000002", "三月", 20000505, "1", "13001", "", 202603, 0});
    add({"0000003", "今月", 20000506, "1", "13001", "", 202612, 202612});
    add({"0000004", "来月ＩＤ", 20000507, "1", "13001", "", 202612, 202701});
    rebuild();
    const std::string trace = run(Printout::List);
    const auto texts = placedTexts(trace);
    // The first competitor is listed once under each of its two teams.
    EXPECT_THAT(rows(texts), ElementsAre("    1 新年度", "    2 今月", "    3 新年度"));
    EXPECT_THAT(rowsAt(texts, 5700), ElementsAre("13001 ABC", "13001 ABC", "13001 ABC"));
    // A competitor with no sub team shows nine blanks in the sub-team column.
    EXPECT_THAT(rowsAt(texts, 7200), ElementsAre("13002 SUB", std::string(9, ' '), "13002 SUB"));
    EXPECT_THAT(rowsAt(texts, 9600), ElementsAre("2026/04", "2026/12", "2026/04"));
    // An ID month of 0 prints as the empty date mask.
    EXPECT_THAT(rowsAt(texts, 10500), ElementsAre("    /  ", "2026/12", "    /  "));
    EXPECT_THAT(rowsAt(texts, 3700), ElementsAre("2000/05/05", "2000/05/06", "2000/05/05"));
    // Age on 2026/12/13 and the grade: 26, not at school.
    EXPECT_EQ(rowsAt(texts, 5000).back(), "26");
}

TEST_F(ListsTest, HeaderBlockAndDefaultFontOnEveryPage)
{
    rebuild();
    platform::TracePrinter printer;
    // A font an earlier printout left set does not carry over.
    printer.setFontName("ＭＳ ゴシック");
    printer.setFontSize(9);
    print(wv, Printout::List, settings, printer);
    const std::string& trace = printer.text();
    EXPECT_EQ(trace.substr(0, trace.find("text ")), "job\nfont 12 ＭＳ 明朝\n");
    const auto texts = placedTexts(trace);
    ASSERT_GE(texts.size(), 12U);
    const std::vector<std::pair<std::pair<int, int>, std::string>> expected {
        {{8000, 1000}, "2026/12/13  10:20:30"},
        {{4000, 1240}, "登  録  一  覧   (男子)"},
        {{8000, 1480}, "基 準 日 : 2026/12/13"},
        {{8000, 1720}, "団    体 : 13001"},
        {{10200, 1720}, " - 13999"},
        {{8000, 1960}, "登 録 日 : 2026/04"},
        {{10200, 1960}, " - 2026/12"},
        {{8000, 2200}, "ID発行日 : "},
        {{10200, 2200}, " - 2026/12"},
        {{500, 2680}, "   名前"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(texts[i].x, expected[i].first.first) << i;
        EXPECT_EQ(texts[i].y, expected[i].first.second) << i;
        EXPECT_EQ(texts[i].text, expected[i].second) << i;
    }
    // The last placed text is the 91-dash rule at y 2920, so the list has no rows.
    EXPECT_EQ(texts.back().text, std::string(91, '-'));
    EXPECT_EQ(texts.back().y, 2920);
    // Header and rows make up one job, so "end" appears exactly once.
    EXPECT_EQ(countLines(trace, "end"), 1);
}

// The fiftieth row fills the page. The page break that follows leaves a second page carrying only
// the header, ending with the dashed rule at 2920.
TEST_F(ListsTest, FiftyRowsEndWithAPageOfOnlyTheHeader)
{
    for (int i = 0; i < 50; ++i)
        add({"", "選手", 20000101 + i, "1", "13001", "", 202605, 0});
    rebuild();
    const std::string trace = run(Printout::List);
    const auto texts = placedTexts(trace);
    EXPECT_EQ(countLines(trace, "page"), 1);
    EXPECT_EQ(rows(texts).size(), 50U);
    EXPECT_EQ(rows(texts).back(), "   50 選手");
    std::vector<Placed> second;
    for (const Placed& p : texts) {
        if (p.page == 2)
            second.push_back(p);
    }
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front().text, "2026/12/13  10:20:30");
    EXPECT_EQ(second.back().text, std::string(91, '-'));
    EXPECT_EQ(second.back().y, 2920);
}

TEST_F(ListsTest, EntryNamingNeitherTeamIsNeitherListedNorCounted)
{
    writeTeams({team("13001", 202604, "ONE"), team("13005", 202604, "FIVE")});
    const std::int32_t a = add({"", "甲", 20000505, "1", "13001", "", 202605, 0});
    // The index is stale: it names team 13005 for a competitor no longer in it.
    writeIndex(store::index::Q, {{"13001200005051", a}, {"13005200005051", a}});
    const auto list = placedTexts(run(Printout::List));
    EXPECT_THAT(rows(list), ElementsAre("    1 甲"));
    const auto tally = placedTexts(run(Printout::Tally));
    EXPECT_THAT(tallyRows(tally), ElementsAre("  1 13001 ONE   "));
}

TEST_F(ListsTest, AgeOfAHundredShowsItsLastTwoDigits)
{
    add({"", "百歳", 19260101, "1", "13001", "", 202605, 0});
    add({"", "小学生", 20180505, "1", "13001", "", 202605, 0});
    rebuild();
    const auto texts = placedTexts(run(Printout::List));
    // Born 1926/01/01, the competitor is 100 on 2026/12/13 and prints as "00". Born 2018/05/05,
    // the child is 8 and in grade 小2.
    EXPECT_THAT(rowsAt(texts, 5000), ElementsAre("00", " 8小2"));
}

// Main counts are at x 5000 and sub counts at x 6000. 13001 has main a, b (2 main, 0 sub). 13002
// has main d and sub c (1, 1). 13003 has main c and sub a (1, 1). That makes 4 main and 2 sub in
// total. Team 13002 is missing from the team file, so its name is blank and its registration
// prints as "    / 0".
TEST_F(ListsTest, TallyCountsMainAndSubPerTeamWithTotalsAndClosingLines)
{
    writeTeams(
        {team("13001", 202604, "ONECLUB", "第一水泳クラブ"), team("13003", 202605, "THREE")});
    add({"", "a", 20000101, "1", "13001", "13003", 202605, 0});
    add({"", "b", 20000102, "1", "13001", "", 202605, 0});
    add({"", "c", 20000103, "1", "13003", "13002", 202605, 0});
    add({"", "d", 20000104, "1", "13002", "", 202605, 0});
    // Team 000 names no team: not marked, not counted.
    add({"", "e", 20000105, "1", "13000", "", 202605, 0});
    rebuild();
    platform::TracePrinter printer;
    print(wv, Printout::Tally, settings, printer);
    const std::string& trace = printer.text();
    const auto texts = placedTexts(trace);
    // Sized 10 first, then 12 in the header block, which the rows keep.
    EXPECT_EQ(trace.substr(0, trace.find("text ")), "job\nfont 12 ＭＳ ゴシック\n");
    EXPECT_EQ(texts[1].text, "集  計  表   (男子)");
    EXPECT_THAT(
        tallyRows(texts), ElementsAre("  1 13001 ONECLU", "  2 13002       ", "  3 13003 THREE "));
    EXPECT_THAT(rowsAt(texts, 3500), ElementsAre("2026/04", "    / 0", "2026/05", "合 計"));
    EXPECT_THAT(rowsAt(texts, 5000), ElementsAre("   2", "   1", "   1", "   4"));
    EXPECT_THAT(rowsAt(texts, 6000), ElementsAre("   0", "   1", "   1", "   2"));
    EXPECT_EQ(rowsAt(texts, 7000)[0], "第一水泳クラブ" + std::string(11, ' '));
    EXPECT_EQ(rowsAt(texts, 7000)[1], std::string(18, ' '));
}

TEST_F(ListsTest, TallyCountsBeyondSixteenBitsAndWideTotalsKeepTheirDigits)
{
    const std::int32_t a = add({"", "a", 20000101, "1", "13001", "", 202605, 0});
    // 40000 entries for one record exceed a signed 16-bit count (at most 32767). The five-digit
    // count and total must print whole, though other counts fill four places.
    std::vector<std::pair<std::string, std::int32_t>> entries(40000, {"13001200001011", a});
    writeIndex(store::index::Q, entries);
    const auto texts = placedTexts(run(Printout::Tally));
    EXPECT_THAT(rowsAt(texts, 5000), ElementsAre("40000", "40000"));
}

} // namespace
} // namespace swimreg::printing
