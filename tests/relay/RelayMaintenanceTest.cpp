// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "relay/RelayMaintenance.h"

#include "RelayInstallation.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "support/ExpectError.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace swimreg::relay {
namespace {

namespace fs = std::filesystem;
using platform::text::fit;
using test::relay;

// Entries whose team names tell them apart ("チーム1" ...), as the file gives them back.
std::vector<RelayRecord> numbered(int n)
{
    // Times run 14001, 14002, and so on. The encode/decode round trip gives the fields their
    // stored padding, so the records compare equal with stored().
    std::vector<RelayRecord> entries;
    for (int i = 1; i <= n; ++i) {
        const RelayRecord r
            = relay(14000 + i, {"甲", "乙", "丙", "丁"}, "チーム" + std::to_string(i));
        entries.push_back(RelayRecord::decode(r.encode()));
    }
    return entries;
}

class RelayMaintenanceTest : public ::testing::Test {
protected:
    void openWith(const std::vector<RelayRecord>& entries)
    {
        // The file is written before open(), because the window reads it when opened.
        inst.writeRelays("13", "otoko", 0, 23, entries);
        window.open();
    }

    std::vector<RelayRecord> stored() const { return inst.relays("13", "otoko", 0, 23); }
    std::string fileBytes() const
    {
        return swimreg::test::readFile(inst.relayPath("13", "otoko", 0, 23));
    }
    // txtShozoku holds its padding to 12 bytes, so it is trimmed for comparison.
    std::string team() const { return platform::text::trim(window.view().form.txtShozoku); }

    test::RelayInstallation inst {13};
    // inst and dialogs are declared before window, so they are constructed first and the
    // references window keeps are valid.
    platform::ScriptedDialogs dialogs;
    RelayMaintenance window {inst.wv, dialogs};
};

// With no entries, up, down, delete and store each end on a message and change nothing. The file
// remains zero bytes, so not even a count is written.
TEST_F(RelayMaintenanceTest, EmptyFileShowsOneOfZeroAndTakesNoWrites)
{
    window.open();
    // Opening the event created its missing file.
    ASSERT_TRUE(fs::exists(inst.relayPath("13", "otoko", 0, 23)));
    EXPECT_EQ(window.view().lblTitt, "1 / 0");
    EXPECT_EQ(window.view().form, RelayForm {});

    window.upClicked();
    window.downClicked();
    window.sakuClicked();
    RelayForm typed;
    typed.txtKiro = "14523";
    window.shuseClicked(typed);
    EXPECT_EQ(dialogs.texts(),
        (std::vector<std::string> {" 0より大きいデータはありません。",
            "１より小さいレコードはありません。",
            "データがありません。新規またはコピーで追加してください。"}));
    EXPECT_EQ(window.view().lblTitt, "1 / 0");
    EXPECT_EQ(window.count(), 0);
    EXPECT_EQ(fileBytes(), "");
}

TEST_F(RelayMaintenanceTest, PagingStopsAtBothEndsWithItsMessage)
{
    openWith(numbered(2));
    EXPECT_EQ(window.view().lblTitt, "1 / 2");
    EXPECT_EQ(window.view().form.txtKiro, "14001");
    EXPECT_EQ(window.view().form.txtShozoku, fit("チーム1", 12)); // padding included
    // relay() leaves ages as in the empty record, shown as "0".
    EXPECT_EQ(window.view().form.txtNenrei[0], "0");
    window.upClicked();
    // The second up on "2 / 2" only reports, and the message carries the count 2.
    window.upClicked();
    EXPECT_EQ(window.view().lblTitt, "2 / 2");
    EXPECT_EQ(team(), "チーム2");
    window.downClicked();
    window.downClicked();
    EXPECT_EQ(window.view().lblTitt, "1 / 2");
    EXPECT_EQ(dialogs.texts(),
        (std::vector<std::string> {
            " 2より大きいデータはありません。", "１より小さいレコードはありません。"}));
}

TEST_F(RelayMaintenanceTest, NewThenDeleteRestoresTheCount)
{
    openWith(numbered(3));
    // New appends an empty record as entry 4 and shows it. Deleting it restores the first three
    // entries unchanged.
    window.shinkiClicked();
    EXPECT_EQ(window.view().lblTitt, "4 / 4");
    EXPECT_EQ(window.view().form, RelayForm {});
    ASSERT_EQ(stored().size(), 4u);
    EXPECT_EQ(stored()[3], RelayRecord::empty());

    window.sakuClicked();
    EXPECT_EQ(window.count(), 3);
    EXPECT_EQ(stored(), numbered(3));
    // The entry shown stays within the count: the last entry now.
    EXPECT_EQ(window.view().lblTitt, "3 / 3");
    EXPECT_EQ(team(), "チーム3");
    window.upClicked();
    EXPECT_EQ(window.view().lblTitt, "3 / 3");
    EXPECT_EQ(dialogs.texts().back(), " 3より大きいデータはありません。");
}

TEST_F(RelayMaintenanceTest, DeletingEntryTwoOfFiveMovesTheLastIntoItsPlace)
{
    openWith(numbered(5));
    // Up moves to entry 2. Delete then copies entry 5 into slot 2 and lowers the count to 4.
    window.upClicked();
    window.sakuClicked();
    const std::vector<RelayRecord> five = numbered(5);
    EXPECT_EQ(stored(), (std::vector<RelayRecord> {five[0], five[4], five[2], five[3]}));
    EXPECT_EQ(window.view().lblTitt, "2 / 4");
    EXPECT_EQ(team(), "チーム5");
    // The former last entry stays in its record, beyond the count.
    EXPECT_EQ(RelayRecord::decode(fileBytes().substr(5 * relayrecord::kLength)), five[4]);
}

TEST_F(RelayMaintenanceTest, StoreTakesTheBoxesAndCopyAddsThemAsANewEntry)
{
    openWith(numbered(2));
    RelayForm f = window.view().form;
    // 14522.5 rounds to the even 14522, and 13.5 to 14. A name is fit to 16 bytes. The team's
    // first six full-width characters fill the 12 bytes.
    f.txtKiro = "14522.5"; // halves go to the even neighbour
    f.txtkiro1ei = "速い"; // no number: 0
    f.txtShozoku = "とても長いチーム名です"; // cut at 12 bytes
    f.txtNamae[2] = "佐藤　花子";
    f.txtNenrei[2] = "13.5";
    window.shuseClicked(f);
    const RelayRecord first = stored()[0];
    EXPECT_EQ(first.Kiro, 14522);
    EXPECT_EQ(first.kiro1ei, 0);
    EXPECT_EQ(first.Shozoku, fit("とても長いチ", 12));
    EXPECT_EQ(first.Namae[2], fit("佐藤　花子", 16));
    EXPECT_EQ(first.Nenrei[2], 14);
    EXPECT_EQ(first.Namae[3], fit("丁", 16));
    // The boxes show what was stored.
    EXPECT_EQ(window.view().form.txtKiro, "14522");
    EXPECT_EQ(window.view().form.txtNenrei[2], "14");

    f = window.view().form;
    f.txtKiro = "13000";
    // Copy stores the boxes as a new entry 3 and leaves entry 1 as it was.
    window.copyClicked(f);
    EXPECT_EQ(window.view().lblTitt, "3 / 3");
    EXPECT_EQ(window.view().form, f);
    ASSERT_EQ(stored().size(), 3u);
    EXPECT_EQ(stored()[0], first);
    EXPECT_EQ(stored()[2].Kiro, 13000);
    EXPECT_EQ(stored()[2].Namae[2], first.Namae[2]);
}

TEST_F(RelayMaintenanceTest, OverflowingNumberStoresNothingAndKeepsTheBoxes)
{
    openWith(numbered(1));
    const std::string before = fileBytes();
    RelayForm f = window.view().form;
    // 3000000000 exceeds the 32-bit range of Kiro, and 40000 exceeds the 16-bit range of Nenrei.
    // Both raise Overflow before any write, the boxes keep what was typed, and the position is
    // unchanged.
    f.txtKiro = "3000000000";
    swimreg::test::expectError(
        int(platform::ErrorNumber::Overflow), [&] { window.shuseClicked(f); });
    f.txtKiro = "14000";
    f.txtNenrei[1] = "40000";
    swimreg::test::expectError(
        int(platform::ErrorNumber::Overflow), [&] { window.copyClicked(f); });
    EXPECT_EQ(window.view().form, f);
    EXPECT_EQ(window.view().lblTitt, "1 / 1");
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(RelayMaintenanceTest, EventChoiceOpensTheFileOfTheMainWindowsRegister)
{
    inst.writeRelays("13", "onna", 1, 26, numbered(2));
    window.open();
    // The sex and course are taken from wv when the event is chosen, not when the window was
    // opened.
    inst.wv.sexFolder = "onna";
    inst.wv.course = 1;
    // Event index 3 opens code 26, 23 + 3, the file written above with two entries.
    window.eventChosen(3);
    EXPECT_EQ(window.view().cboShu, 3);
    EXPECT_EQ(window.view().lblTitt, "1 / 2");
    window.shinkiClicked();
    EXPECT_EQ(inst.relays("13", "onna", 1, 26).size(), 3u);
    EXPECT_EQ(RelayMaintenance::eventNames()[3], " １００ｍフリーリレー");
}

TEST_F(RelayMaintenanceTest, EntriesAddedMeanwhileByTheTransferInputAreKept)
{
    openWith(numbered(2));
    // The transfer input of the main window appends while the window is open.
    inst.writeRelays("13", "otoko", 0, 23, numbered(4));
    // The count is reread before writing, so the two entries appended from outside survive and the
    // label shows 4.
    window.shuseClicked(window.view().form);
    EXPECT_EQ(stored().size(), 4u);
    EXPECT_EQ(window.view().lblTitt, "1 / 4");
    // And an adjustment that shrank the file moves the entry shown into the count.
    window.upClicked();
    window.upClicked();
    window.upClicked();
    inst.writeRelays("13", "otoko", 0, 23, numbered(2));
    // The file shrinks to 2 while entry 4 is shown. The position falls to 2 and entry 2 is
    // deleted, which leaves count 1.
    window.sakuClicked();
    EXPECT_EQ(window.count(), 1);
    EXPECT_EQ(window.view().lblTitt, "1 / 1");
    EXPECT_EQ(stored(), (std::vector<RelayRecord> {numbered(2)[0]}));
}

TEST_F(RelayMaintenanceTest, WithoutAManagedPrefectureNoFileIsMade)
{
    // An empty code, an unmanaged 27 and 99 all end on the same message, and none of them creates
    // a data folder.
    for (const std::string code : {"", "27", "99"}) {
        SCOPED_TRACE(code);
        inst.wv.prefCode = code;
        window.open();
        EXPECT_EQ(window.view().lblTitt, "1 / 0");
        window.shinkiClicked();
        window.sakuClicked();
        EXPECT_EQ(window.count(), 0);
        EXPECT_EQ(dialogs.texts().back(), "管理県が設定されていません。");
    }
    EXPECT_FALSE(fs::exists(inst.data("ken")));
    EXPECT_FALSE(fs::exists(inst.data("ken27")));
}

TEST_F(RelayMaintenanceTest, DamagedFileIsReportedAndTakesNoWrites)
{
    inst.writeRelays("13", "otoko", 0, 23, numbered(1));
    std::string bytes = fileBytes();
    bytes[0] = 9; // a count of entries the file does not hold
    swimreg::test::writeFile(inst.relayPath("13", "otoko", 0, 23), bytes);
    // Count 9 with one record fails at open with InputPastEnd. The window stays at "1 / 0", and
    // new and delete write nothing.
    swimreg::test::expectError(int(platform::ErrorNumber::InputPastEnd), [&] { window.open(); });
    EXPECT_EQ(window.view().lblTitt, "1 / 0");
    window.shinkiClicked();
    window.sakuClicked();
    EXPECT_EQ(fileBytes(), bytes);
}

} // namespace
} // namespace swimreg::relay
