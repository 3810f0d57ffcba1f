// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "teams/TeamList.h"

#include "platform/Printer.h"
#include "platform/RecordFile.h"
#include "store/Store.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>

namespace swimreg::teams {
namespace {

namespace fs = std::filesystem;

// This builds a team with only the code, the short name and the month set; everything else comes
// from the empty record.
store::TeamRecord team(std::string code, std::string shortName, std::int32_t torbi = 0)
{
    store::TeamRecord t = store::TeamRecord::empty();
    t.Bango = std::move(code);
    t.Danmei2 = std::move(shortName);
    t.Torbi = torbi;
    return t;
}

class TeamListTest : public ::testing::Test {
protected:
    // Only the folder is made; each test decides whether dantai.dat exists.
    TeamListTest() { fs::create_directories(f.data("ken13")); }

    // dantai.dat of prefecture 13 holding these teams in slots 1, 2, ...
    void writeTeams(const std::vector<store::TeamRecord>& teams)
    {
        // Each call reopens the file and writes the given teams to slots 1, 2 and so on, with the
        // count starting at 0.
        platform::RecordFile file(f.data("ken13/dantai.dat"), store::team::kLength);
        std::int16_t count = 0;
        for (std::size_t t = 0; t < teams.size(); ++t)
            store::WriteTeam(file, count, static_cast<std::int16_t>(t + 1), teams[t]);
    }

    test::DataFolder f;
};

// The third digit of the code is the page and the last two are the place. 13123 is page 1, place
// 23; 13023 is page 0, place 23; 13999 is page 9, place 99.
TEST_F(TeamListTest, ATeamShowsOnItsPageAtThePlaceOfItsLastTwoDigits)
{
    writeTeams({team("13123", "ｲﾁﾆｻﾝ"), team("13023", "ｾﾞﾛﾆｻﾝ"), team("13999", "ｷｭｳ"),
        team("13999", "ｱﾄﾉｷｭｳ")});
    TeamList list(f.wv);
    EXPECT_EQ(list.teamCount(), 4);
    for (int page = 0; page < kTeamPages; ++page) {
        SCOPED_TRACE(page);
        list.pageClicked(page);
        // The page is clicked and then the list activated before the view is read for that page.
        list.activated();
        EXPECT_EQ(list.view().page, page);
        // Short names appear padded to 12 characters, and places with no team on the page show
        // empty.
        const std::string at23 = page == 1 ? "ｲﾁﾆｻﾝ       " : page == 0 ? "ｾﾞﾛﾆｻﾝ      " : "";
        EXPECT_EQ(list.view().lblDantai[23], at23);
        // A later slot with the same place shows over an earlier one.
        EXPECT_EQ(list.view().lblDantai[99], page == 9 ? "ｱﾄﾉｷｭｳ      " : "");
    }
    list.pageClicked(1);
    list.hovered(23);
    // The hover label is a blank, the page and place digits ("123"), a blank and the padded name.
    EXPECT_EQ(list.view().lblKanriDan, " 123 ｲﾁﾆｻﾝ       ");
    EXPECT_TRUE(list.view().problem.empty());
}

// With no team file, a free place still gets an edit: code 13005 and slot 2, and the count in
// memory becomes 2.
TEST_F(TeamListTest, AFreePlaceOfAPrefectureWithoutTeamsGetsSlotTwo)
{
    TeamList list(f.wv);
    list.pageClicked(0);
    const auto edit = list.placeDoubleClicked(5);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->txtBango, "13005");
    EXPECT_EQ(edit->slot, 2);
    EXPECT_EQ(edit->lblRecord, " 2/ 2");
    EXPECT_EQ(list.teamCount(), 2);
    // Reading the list created no team file; the first write will.
    EXPECT_FALSE(fs::exists(f.data("ken13/dantai.dat")));
}

TEST_F(TeamListTest, AnOccupiedPlaceEditsTheSlotOfItsCodeAndAFreeOneTheNextSlot)
{
    // The second slot holds 13402, which is page 4, place 2.
    writeTeams({team("13001", "A"), team("13402", "B"), team("13003", "C")});
    TeamList list(f.wv);
    list.pageClicked(4);
    auto edit = list.placeDoubleClicked(2);
    ASSERT_TRUE(edit);
    // An occupied place edits the slot holding its code, so the count stays 3.
    EXPECT_EQ(edit->slot, 2);
    EXPECT_EQ(edit->lblRecord, " 2/ 3");
    EXPECT_EQ(list.teamCount(), 3);

    // Place 3 of page 4 (13403) is free, so it gets the next slot, 4, and the count rises to 4.
    edit = list.placeDoubleClicked(3);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->txtBango, "13403");
    EXPECT_EQ(edit->slot, 4);
    EXPECT_EQ(list.teamCount(), 4);
}

TEST_F(TeamListTest, WebModeEditsNothing)
{
    fs::create_directories(f.dir / "c" / "hakuten" / "temp");
    // The web copy holds a header counting 1, nine zero records, and team 13007 in slot 1.
    test::writeFile(f.dir / "c" / "hakuten" / "temp" / "dantai.dat",
        store::countHeader16(store::team::kLength, 1) + std::string(9 * store::team::kLength, '\0')
            + team("13007", "WEB").encode());
    f.wv.webMode = true;
    TeamList list(f.wv);
    list.activated();
    EXPECT_EQ(list.view().lblDantai[7], "WEB         ");
    // In web mode neither an occupied place (7) nor a free place (8) yields an edit, and the count
    // stays 1.
    EXPECT_FALSE(list.placeDoubleClicked(7));
    EXPECT_FALSE(list.placeDoubleClicked(8));
    EXPECT_EQ(list.teamCount(), 1);
}

TEST_F(TeamListTest, ATeamFileThatCannotBeReadIsToldAndTheWindowStaysUsable)
{
    // A folder where the team file should be: it cannot be opened as a file.
    fs::create_directories(f.data("ken13/dantai.dat"));
    TeamList list(f.wv);
    EXPECT_FALSE(list.view().problem.empty());
    // Page switching still works after the problem, but no place can be edited and the problem
    // stays shown.
    list.pageClicked(3);
    EXPECT_EQ(list.view().page, 3);
    EXPECT_FALSE(list.placeDoubleClicked(1));
    EXPECT_FALSE(list.view().problem.empty());
}

TEST_F(TeamListTest, ADamagedNegativeCountCreatesNoTeam)
{
    platform::RecordFile file(f.data("ken13/dantai.dat"), store::team::kLength);
    // The header is written directly with a count of -3, and no slots are written.
    file.write(1, store::countHeader16(store::team::kLength, -3));
    file.close();
    TeamList list(f.wv);
    // A negative count blocks editing and shows a problem. The count is reported as read, without
    // correction.
    EXPECT_FALSE(list.placeDoubleClicked(1));
    EXPECT_FALSE(list.view().problem.empty());
    EXPECT_EQ(list.teamCount(), -3);
}

TEST_F(TeamListTest, PrintListsOnlyTheTeamsOfApril2004)
{
    platform::TracePrinter none;
    writeTeams({team("13001", "A", 200403)});
    // A team of month 200403 is not printed, so the trace holds only the start and end of the job.
    TeamList(f.wv).print(none);
    EXPECT_EQ(none.text(), "job\nend\n");

    writeTeams(
        {team("13001", "ﾐﾅﾐ", 200404), team("13002", "ｷﾀ", 200405), team("13003", "ﾋｶﾞｼ", 200404)});
    platform::TracePrinter printer;
    TeamList list(f.wv);
    list.print(printer);
    const std::string& trace = printer.text();
    EXPECT_NE(trace.find("13001"), std::string::npos);
    EXPECT_NE(trace.find("ﾐﾅﾐ"), std::string::npos);
    EXPECT_NE(trace.find("ﾋｶﾞｼ"), std::string::npos);
    // 13002 belongs to month 200405, so it must be absent from the printed list.
    EXPECT_EQ(trace.find("13002"), std::string::npos);
    // Code, short name and month of one team stand on one line, in that order.
    const auto code = trace.find("text 1440 2160 13003");
    const auto name = trace.find("text 2400 2160 ﾋｶﾞｼ");
    const auto month = trace.find("text 4080 2160 200404");
    EXPECT_NE(code, std::string::npos);
    EXPECT_LT(code, name);
    EXPECT_LT(name, month);
    EXPECT_EQ(trace.substr(trace.size() - 4), "end\n");
}

TEST_F(TeamListTest, LongListsBreakPagesAndRepeatTheHeading)
{
    std::vector<store::TeamRecord> teams;
    // There are 120 teams of month 200404, all with the short name T, enough to fill more than one
    // printed page.
    for (int n = 0; n < 120; ++n)
        teams.push_back(team(teamCode("13", n), "T", 200404));
    writeTeams(teams);
    platform::TracePrinter printer;
    TeamList(f.wv).print(printer);
    const std::string& trace = printer.text();
    std::size_t pages = 0, headings = 0;
    // Each match moves the search one character on, so every occurrence is counted once.
    for (std::size_t at = 0; (at = trace.find("\npage\n", at)) != std::string::npos; ++at)
        ++pages;
    for (std::size_t at = 0; (at = trace.find("団体番号", at)) != std::string::npos; ++at)
        ++headings;
    // Two page breaks mean three printed pages, and the heading is repeated on each of them.
    EXPECT_EQ(pages, 2u);
    EXPECT_EQ(headings, 3u);
}

TEST_F(TeamListTest, TeamsWrittenMeanwhileThroughAnotherHandleAreSeenAndKept)
{
    writeTeams({team("13001", "A")});
    TeamList list(f.wv);
    // A free place: slot 2 is handed out before the team window writes it.
    const auto edit = list.placeDoubleClicked(7);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->slot, 2);
    // An import adds three teams meanwhile.
    writeTeams({team("13001", "A"), team("13002", "B"), team("13003", "C"), team("13004", "D")});
    // Activation rereads the file, so team D appears at place 4 and the list takes the new count.
    list.activated();
    EXPECT_EQ(list.view().lblDantai[4], "D           ");
    const auto next = list.placeDoubleClicked(8);
    ASSERT_TRUE(next);
    // The next free place gets slot 5, after the four teams now in the file, and the count becomes
    // 5.
    EXPECT_EQ(next->slot, 5);
    EXPECT_EQ(list.teamCount(), 5);
}

} // namespace
} // namespace swimreg::teams
