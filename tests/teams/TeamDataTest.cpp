// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "teams/TeamData.h"

#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "store/Store.h"
#include "support/DataFolder.h"
#include "teams/TeamList.h"

#include <gtest/gtest.h>

namespace swimreg::teams {
namespace {

namespace fs = std::filesystem;

class TeamDataTest : public ::testing::Test {
protected:
    // Only the prefecture folder is made; dantai.dat does not exist until a test or the data
    // window writes it.
    TeamDataTest() { fs::create_directories(f.data("ken13")); }

    // The double-click on place `place` of page 0 hands its slot to the data window, which then
    // becomes active with the code the list put into txtBango.
    TeamForm open(TeamList& list, TeamData& data, int place)
    {
        // This mirrors the window flow: the list hands out a slot, a code and a record label, the
        // data window takes them, and activation with the code loads the form.
        const auto edit = list.placeDoubleClicked(place);
        EXPECT_TRUE(edit);
        data.chosen(edit->slot, edit->txtBango, edit->lblRecord);
        data.activated(data.form()[TeamBox::txtBango]);
        return data.form();
    }

    std::string slotBytes(int slot) const
    {
        // Slot s starts at record s + 9: the header record and the zero records after it fill
        // records 0 to 9. Slot 2 therefore begins at byte 11 * kLength.
        const std::string all = test::readFile(f.data("ken13/dantai.dat"));
        return all.substr(
            static_cast<std::size_t>(slot + 9) * store::team::kLength, store::team::kLength);
    }

    test::DataFolder f;
};

TEST_F(TeamDataTest, ANewTeamShowsBlankAndIsWrittenWithTheRaisedCount)
{
    TeamList list(f.wv);
    TeamData data(list);
    // With no team file, place 5 of page 0 gets code 13005 and slot 2, so the label reads " 2/ 2".
    TeamForm form = open(list, data, 5);
    EXPECT_EQ(form.lblRecord, " 2/ 2");
    EXPECT_EQ(form[TeamBox::txtBango], "13005");
    EXPECT_EQ(form[TeamBox::txtDanmei1], "");
    EXPECT_EQ(form[TeamBox::txtDenwa3], "");
    EXPECT_EQ(form[TeamBox::txtTorbi], "0");
    EXPECT_EQ(form.chkShubetu, (std::array<int, 6> {}));

    // Setting box 1 of the sports should write the sports field as "010000".
    form[TeamBox::txtDanmei2] = "ﾐﾅﾄ";
    form.chkShubetu[1] = 1;
    data.left(form);
    EXPECT_TRUE(data.message().empty());

    // The record as made by hand: code, blank texts, the sports, month 0, zero reserve.
    std::string expected = "13005" + std::string(34, ' ') + "\xD0\xC5\xC4" + std::string(9, ' ')
        + std::string(15 + 6, ' ') + "010000" + std::string(16 * 3 + 8 * 3 + 26 * 6 + 13 * 3, ' ')
        + std::string(4 + 35, '\0');
    ASSERT_EQ(expected.size(), store::team::kLength);
    // The bytes are compared as hex text, so a failure shows which bytes differ.
    EXPECT_EQ(test::toHex(slotBytes(2)), test::toHex(expected));
    const std::string all = test::readFile(f.data("ken13/dantai.dat"));
    // The file holds 12 records: the 10 records ahead of the slots plus slots 1 and 2. Slot 1 was
    // never written, and the header counts 2.
    EXPECT_EQ(all.size(), 12 * store::team::kLength);
    EXPECT_EQ(test::toHex(all.substr(0, store::team::kLength)),
        test::toHex(store::countHeader16(store::team::kLength, 2)));
}

TEST_F(TeamDataTest, BlankSportsShowClearAndAreWrittenBackAsZeros)
{
    {
        // The inner scope closes this file before the list opens dantai.dat for itself.
        platform::RecordFile file(f.data("ken13/dantai.dat"), store::team::kLength);
        store::TeamRecord t = store::TeamRecord::empty();
        t.Bango = "13001";
        t.Shubetu = "      ";
        t.Torbi = 200404;
        std::int16_t count = 0;
        store::WriteTeam(file, count, 1, t);
    }
    TeamList list(f.wv);
    TeamData data(list);
    const TeamForm form = open(list, data, 1);
    EXPECT_EQ(form.chkShubetu, (std::array<int, 6> {}));
    EXPECT_EQ(form[TeamBox::txtTorbi], "200404");
    data.left(form);
    // A sports field of six blanks loads as all boxes clear and is written back as "000000". The
    // team count stays 1.
    EXPECT_EQ(slotBytes(1).substr(72, 6), "000000");
    EXPECT_EQ(list.teamCount(), 1);
}

TEST_F(TeamDataTest, EverySwitchWritesAndEveryReturnShowsWhatWasWritten)
{
    TeamList list(f.wv);
    TeamData data(list);
    // With no team file, place 12 again leads to new slot 2, which is the slot checked after each
    // switch.
    TeamForm form = open(list, data, 12);
    for (const std::string name : {"ｲﾁ", "ﾆ", "ｻﾝ"}) {
        SCOPED_TRACE(name);
        form[TeamBox::txtDanmei2] = name;
        form[TeamBox::txtTorbi] = "200405";
        form.chkShubetu = {2, 1, 0, 0, 0, 1};
        data.left(form); // to the list
        const store::TeamRecord written = store::TeamRecord::decode(slotBytes(2));
        // The short name is compared with the same name fitted to its 12-byte field.
        EXPECT_EQ(written.Danmei2, platform::text::fit(name, 12));
        // A box value of 2 is written as the digit 2, so {2, 1, 0, 0, 0, 1} becomes "210001".
        EXPECT_EQ(slotBytes(2).substr(72, 6), "210001");
        list.activated();
        EXPECT_EQ(list.view().lblDantai[12], written.Danmei2);
        data.activated(form[TeamBox::txtBango]); // back to the data window
        form = data.form();
        // Only the typed length is compared, because the loaded text comes back padded.
        EXPECT_EQ(form[TeamBox::txtDanmei2].substr(0, name.size()), name);
        EXPECT_EQ(form[TeamBox::txtTorbi], "200405");
    }
}

TEST_F(TeamDataTest, AMonthThatIsNotAWholeNumberKeepsTheMonthLoaded)
{
    TeamList list(f.wv);
    TeamData data(list);
    TeamForm form = open(list, data, 3);
    form[TeamBox::txtTorbi] = "200404";
    // 200404 is written first, so each rejected text below can be seen to leave that month in
    // place.
    data.left(form);
    data.activated(form[TeamBox::txtBango]);
    const struct {
        std::string text;
        std::int32_t written;
        bool told;
    } cases[] = {
        {"", 200404, true},
        {"2004年", 200404, true},
        {"2004.5", 200404, true},
        {"99999999999", 200404, true},
        {"２００４０５", 200404, true},
        {" 200406 ", 200406, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        form = data.form();
        form[TeamBox::txtTorbi] = c.text;
        data.left(form);
        EXPECT_EQ(store::bytes::getInt32(slotBytes(2), store::team::Torbi), c.written);
        EXPECT_EQ(!data.message().empty(), c.told) << data.message();
        // The window is activated again before each case, so the form holds what was last written.
        data.activated(form[TeamBox::txtBango]);
    }
}

TEST_F(TeamDataTest, NothingIsWrittenForASlotTheWindowHasNotShown)
{
    TeamList list(f.wv);
    TeamData data(list);
    const auto edit = list.placeDoubleClicked(1);
    ASSERT_TRUE(edit);
    data.chosen(edit->slot, edit->txtBango, edit->lblRecord);
    // Without activation the window has shown nothing, so leaving it must not create the team
    // file.
    data.left(data.form());
    EXPECT_FALSE(fs::exists(f.data("ken13/dantai.dat")));
}

} // namespace
} // namespace swimreg::teams
