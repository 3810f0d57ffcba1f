// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "register/CompetitorDisplay.h"

#include "SmallInstallation.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace swimreg::reg {
namespace {

using platform::text::fit;

TEST(DisplayFormatsTest, DatesMonthsAndTimes)
{
    const struct {
        std::int32_t value;
        std::string date, month, time;
    } cases[] = {
        {0, "", "", ""},
        {5, "    -  - 5", "    - 5", ""},
        {59, "    -  -59", "    -59", "     .59"},
        {999, "    - 9-99", "   9-99", "    9.99"},
        {2233, "    -22-33", "  22-33", "   22.33"},
        {12233, "   1-22-33", " 122-33", " 1:22.33"},
        {102233, "  10-22-33", "1022-33", "10:22.33"},
        {200803, "  20-08-03", "2008-03", "20:08.03"},
        {19991122, "1999-11-22", "9911-22", "99:11.22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(dateText(c.value), c.date);
        EXPECT_EQ(monthText(c.value), c.month);
        EXPECT_EQ(timeText(c.value), c.time);
    }
}

TEST(DisplayFormatsTest, AffiliationWhenSet)
{
    const std::array<std::string, 5> names {"主チーム", "副チーム", "他１チーム", "他２チーム", ""};
    const struct {
        std::string code, shown;
    } cases[] = {
        {" ", ""},
        {"0", ""},
        {"1", "主チーム"},
        {"3", "他１チーム"},
        {"4", "他２チーム"},
        {"5", ""},
        {"6", "県"},
        {"7", "地方"},
        {"8", "日本"},
        {"9", ""},
        {"A", ""},
        {std::string(1, '\0'), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(affiliationWhenSetText(c.code, names), c.shown) << c.code;
}

class CompetitorDisplayTest : public ::testing::Test {
protected:
    CompetitorDisplayTest()
    {
        inst.writeStandard();
        wv.dataFolder = "c:\\data\\";
        wv.prefCode = "13";
        wv.current = test::competitor("1312009", "試験太郎", "ｼｹﾝ ﾀﾛｳ", 19991122, "1");
    }

    CompetitorDisplay show() { return displayCompetitor(wv, "2008/07/01"); }

    test::SmallInstallation inst;
    store::WorkingValues wv {inst.drives};
};

TEST_F(CompetitorDisplayTest, PersonalData)
{
    store::CompetitorRecord& r = wv.current;
    r.Gakunen = 1;
    r.Shubetu = "101001";
    r.ZYuu = "123-456";
    r.KYuu = "1234567";
    r.Shoribi = 200803;
    r.Idbi = 200704;
    const CompetitorDisplay d = show();
    EXPECT_EQ(d.txtBango, "1312009");
    EXPECT_EQ(d.txtNamae, "試験太郎");
    EXPECT_EQ(d.txtSeinen, "1999-11-22");
    EXPECT_EQ(d.txtSei, "1");
    EXPECT_EQ(d.lblSei, " 男");
    EXPECT_EQ(d.lblTosi, " 8 ");
    EXPECT_EQ(d.txtGakunen, " 1");
    EXPECT_EQ(d.lblGakunen, "小4 "); // 小3 by age, one grade ahead
    EXPECT_EQ(d.chkShubetu, (std::array<bool, 6> {true, false, true, false, false, true}));
    EXPECT_EQ(d.txtZYuu, "123-456");
    EXPECT_EQ(d.txtKYuu, "123-4567"); // seven digits are stored bare
    EXPECT_EQ(d.txtShoribi, "2008-03");
    EXPECT_EQ(d.txtTavoru, "");
    EXPECT_EQ(d.txtIdbi, "2007-04");
    EXPECT_EQ(d.txtImgNo, "99999");
    EXPECT_TRUE(d.problems.empty());

    // A competitor without birth date (as after 新規) has no age and no grade.
    r.Seinen = 0;
    const CompetitorDisplay unborn = show();
    EXPECT_EQ(unborn.lblTosi, "");
    EXPECT_EQ(unborn.lblGakunen, " ");
}

TEST_F(CompetitorDisplayTest, SexLabelOfEachCode)
{
    for (const auto& [code, label] : {std::pair {"1", " 男"}, {"5", " 女"}, {" ", " 男"}}) {
        wv.current.Sei = code;
        EXPECT_EQ(show().lblSei, label) << code;
    }
}

// A record never written (all zero bytes) shows empty boxes, not control characters.
TEST_F(CompetitorDisplayTest, UnwrittenRecordShowsEmptyBoxes)
{
    wv.current = store::CompetitorRecord::decode(std::string(store::competitor::kLength, '\0'));
    const CompetitorDisplay d = show();
    EXPECT_EQ(d.txtBango, "");
    EXPECT_EQ(d.txtNamae, "");
    EXPECT_EQ(d.txtSeinen, "");
    EXPECT_EQ(d.txtBasho[0], ""); // venue 0 is the header record
    EXPECT_EQ(d.txtSho[0], "");
}

TEST_F(CompetitorDisplayTest, AffiliationsAreLookedUpInTheirOwnPrefecture)
{
    wv.current.Shozoku = {"13002", "14002", "13999", "", "00000"};
    wv.current.Sho[0][4] = "2"; // the time was set for the 副 team, now in 14
    store::OpenTeamFile(wv);
    const CompetitorDisplay d = show();
    EXPECT_EQ(d.txtShozoku[1], "14002");
    EXPECT_EQ(d.lblShozoku[0], fit("港スイム", 12));
    EXPECT_EQ(d.lblKanshozoku[0], fit("ﾐﾅﾄ", 6));
    EXPECT_EQ(d.lblShozoku[1], fit("横浜ＳＳ", 12));
    EXPECT_EQ(d.lblKanshozoku[1], fit("ﾖｺﾊﾏ", 6));
    // No such team, no team: empty, and never an error.
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(d.lblShozoku[i], "") << i;
        EXPECT_EQ(d.lblKanshozoku[i], "") << i;
    }
    EXPECT_EQ(d.txtSho[4], fit("横浜ＳＳ", 12));
    EXPECT_TRUE(d.problems.empty());
    // The current prefecture and its open team file are as they were.
    EXPECT_EQ(wv.prefCode, "13");
    EXPECT_EQ(wv.teamCount, 2);
    EXPECT_EQ(wv.teamFile.path(), inst.data("ken13\\dantai.dat"));
}

TEST_F(CompetitorDisplayTest, GridShowsTheSelectedCourse)
{
    wv.sexFolder = "otoko";
    store::OpenRegister(wv);
    store::ReadCompetitor(wv, 1); // 山田: 100m freestyle in both courses
    const struct {
        int course;
        std::string kiroku, kizitu, basho, sho;
    } cases[] = {
        {0, " 1:02.34", "2008-07-20", fit("横浜国際", 12), fit("横浜ＳＳ", 12)},
        {1, "   59.99", "2007-11-03", fit("辰巳", 12), fit("東京ＳＣ", 12)},
    };
    for (const auto& c : cases) {
        wv.course = c.course;
        const CompetitorDisplay d = show();
        EXPECT_EQ(d.txtKiroku[2], c.kiroku);
        EXPECT_EQ(d.txtKizitu[2], c.kizitu);
        EXPECT_EQ(d.txtBasho[2], c.basho);
        EXPECT_EQ(d.txtSho[2], c.sho);
        EXPECT_EQ(d.txtKiroku[3], "");
        EXPECT_EQ(d.txtBasho[3], ""); // venue 0: the header's empty name part
    }
    // The venue reads leave the venue count in memory, as the shared routine does.
    EXPECT_EQ(wv.venueCount, 2);
}

// Files that cannot be read leave the labels they feed empty and are reported; the rest is
// shown. A prefecture without team file just has no names: typing another prefecture's team code
// must not bring a message at every display.
TEST_F(CompetitorDisplayTest, UnreadableFilesAreReportedAndLeaveTheirLabelsEmpty)
{
    std::filesystem::remove(inst.data("Basho.dat"));
    std::filesystem::create_directories(inst.data("ken28\\dantai.dat"));
    wv.current.Shozoku = {"13001", "27001", "28001"}; // no folder ken27; ken28's file unreadable
    wv.current.Basho[0][0] = 1;
    wv.current.Kiroku[0][0] = 2599;
    const CompetitorDisplay d = show();
    EXPECT_EQ(d.lblShozoku[0], fit("東京ＳＣ", 12));
    EXPECT_EQ(d.lblShozoku[1], "");
    EXPECT_EQ(d.txtBasho[0], "");
    EXPECT_EQ(d.txtKiroku[0], "   25.99");
    ASSERT_EQ(d.problems.size(), 2u);
    EXPECT_NE(d.problems[0].find("dantai.dat"), std::string::npos) << d.problems[0];
    EXPECT_NE(d.problems[1].find("Basho.dat"), std::string::npos) << d.problems[1];
}

TEST_F(CompetitorDisplayTest, PhotoPath)
{
    wv.sexFolder = "onna";
    const struct {
        std::string imgNo, path;
    } cases[] = {
        {"99999", "c:\\hakuten\\ctl\\dsc9999.jpg"},
        {"00000", "c:\\hakuten\\ctl\\dsc9999.jpg"},
        {"     ", "c:\\hakuten\\ctl\\dsc9999.jpg"},
        {"00012", "c:\\data\\ken13\\onna\\img\\dsc00012.jpg"},
    };
    for (const auto& c : cases) {
        wv.current.ImgNo = c.imgNo;
        EXPECT_EQ(photoPath(wv), c.path) << c.imgNo;
    }
    // Web mode shows the photos of the local data folder too.
    wv.webMode = true;
    EXPECT_EQ(photoPath(wv), "c:\\data\\ken13\\onna\\img\\dsc00012.jpg");
}

} // namespace
} // namespace swimreg::reg
