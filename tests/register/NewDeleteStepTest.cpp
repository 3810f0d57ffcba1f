// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "SmallInstallation.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "register/MainWindow.h"

#include <gtest/gtest.h>

namespace swimreg::reg {
namespace {

namespace f = store::competitor;
namespace fs = std::filesystem;
using test::readFile;
using test::toHex;

// The helpers read `kozin.dat` straight from disk, so tests check what was written rather than
// what is shown.
class NewDeleteStepTest : public ::testing::Test {
protected:
    NewDeleteStepTest() { inst.writeStandard(); }

    std::string registerFile(std::string_view folder) const
    {
        return readFile(inst.data(std::string(folder) + "\\kozin.dat"));
    }
    // Slot k (from 1) starts at byte (k + kFirstRecordOffset - 1) * kLength and is one record
    // long.
    std::string slotBytes(std::string_view folder, std::int32_t k) const
    {
        return registerFile(folder).substr(
            static_cast<std::size_t>(k + f::kFirstRecordOffset - 1) * f::kLength, f::kLength);
    }
    // The register's count is the 32-bit integer at byte 0 of the file.
    std::int32_t headerCount(std::string_view folder) const
    {
        return store::bytes::getInt32(registerFile(folder), 0);
    }
    std::string shownName() const
    {
        return platform::text::trim(window.view().competitor.txtNamae);
    }
    // As the search window leaves it when the operator picks competitor k.
    void pick(std::int32_t k)
    {
        ASSERT_TRUE(window.searchRequested(0));
        wv.currentNumber = k;
        window.searchClosed();
    }
    std::vector<std::string> told() const { return dialogs.texts(); }

    test::SmallInstallation inst;
    store::WorkingValues wv {inst.drives};
    platform::ScriptedDialogs dialogs;
    MainWindow window {wv, dialogs, platform::Clock(platform::Date {2008, 7, 1})};
};

// Each case runs on its own register: male with sex digit "1", female with "5".
TEST_F(NewDeleteStepTest, NewCompetitorReachesTheFileWithItsFirstCommit)
{
    const struct {
        bool female;
        std::string folder, sei, label;
    } cases[] = {
        {false, "ken13\\otoko", "1", " 男"},
        {true, "ken13\\onna", "5", " 女"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // The same window is opened again for the second case.
        window.open("");
        if (c.female)
            window.prefectureTabDoubleClicked();
        const std::string before = registerFile(c.folder);
        const std::int32_t count = wv.registerCount;

        // Cancel on the question leaves the count as it was.
        dialogs.queue(platform::Answer::Cancel);
        EXPECT_FALSE(window.newCompetitor());
        EXPECT_EQ(wv.registerCount, count);

        ASSERT_TRUE(window.newCompetitor());
        EXPECT_EQ(told().back(), MainWindow::newQuestion);
        EXPECT_EQ(wv.registerCount, count + 1);
        EXPECT_EQ(wv.currentNumber, count + 1);
        EXPECT_EQ(window.view().competitor.txtSei, c.sei);
        EXPECT_EQ(window.view().competitor.lblSei, c.label);
        EXPECT_EQ(window.view().competitor.txtImgNo, "99999");
        // The new competitor exists in memory only, at slot count + 1, with its sex digit and
        // photo number preset.
        EXPECT_EQ(registerFile(c.folder), before); // nothing written yet

        // Enter at once in the blank number box commits the blank number.
        EXPECT_EQ(
            window.enterPressed({BoxKind::txtBango}, "       ", 0), (Box {BoxKind::txtNamae}));
        store::CompetitorRecord expected = store::CompetitorRecord::empty();
        expected.Sei = c.sei;
        // Comparing as hex makes a byte mismatch readable in the failure output.
        EXPECT_EQ(toHex(slotBytes(c.folder, count + 1)), toHex(expected.encode()));
        EXPECT_EQ(headerCount(c.folder), count + 1);
    }
}

// Until its first commit a new competitor's slot lies beyond the file: switching the course,
// clicking the prefecture tab shown or closing the search without a choice keeps it as it is,
// so the first commit stores its sex digit, sport flags and photo number.
TEST_F(NewDeleteStepTest, NewCompetitorSurvivesRereadsBeforeItsFirstCommit)
{
    window.open("");
    window.prefectureTabDoubleClicked();
    ASSERT_TRUE(window.newCompetitor());
    // The new slot 3 lies beyond the file's two records. None of these three rereads replaces it,
    // so the number stays 3 and `Sei` stays "5".
    window.courseTabClicked(0);
    window.prefectureTabClicked(0);
    window.searchRequested(1);
    window.searchClosed();
    EXPECT_EQ(wv.currentNumber, 3);
    EXPECT_EQ(window.view().competitor.txtSei, "5");

    window.enterPressed({BoxKind::txtNamae}, "新人", 0);
    store::CompetitorRecord expected = store::CompetitorRecord::empty();
    expected.Sei = "5";
    expected.Namae = platform::text::fit("新人", 16);
    // The name is padded to 16 characters as the record stores it.
    EXPECT_EQ(toHex(slotBytes("ken13\\onna", 3)), toHex(expected.encode()));

    // Once in the file, the competitor is read again as before.
    platform::RecordFile file(inst.data("ken13\\onna\\kozin.dat"), f::kLength);
    // `RecordFile` counts records from 1, hence no "- 1" as in `slotBytes`.
    file.write(3 + f::kFirstRecordOffset,
        test::competitor("1322009", "上書き", "ｳﾜｶﾞｷ", 20000101, "5").encode());
    file.close();
    window.courseTabClicked(1);
    EXPECT_EQ(shownName(), "上書き");
}

// Nine competitors, numbered 1400012 to 1400020, are added to the one already in the male register
// of 14. The index is rebuilt, giving ten.
TEST_F(NewDeleteStepTest, DeleteMovesTheLastCompetitorIntoTheFreedSlot)
{
    for (int n = 2; n <= 10; ++n) {
        const std::string number = "14000" + std::to_string(10 + n);
        inst.add("14", "otoko",
            test::competitor(number, "選手" + std::to_string(n), "ｾﾝｼｭ", 19980808, "1"));
    }
    inst.rebuildIndexes("14", "otoko");
    window.open("");
    window.prefectureTabClicked(1);
    ASSERT_EQ(wv.registerCount, 10);
    const std::string tenth = slotBytes("ken14\\otoko", 10);

    pick(3);
    dialogs.queue(platform::Answer::Cancel);
    window.deleteCompetitor();
    EXPECT_EQ(wv.registerCount, 10);

    // On OK, slot 10's bytes move into the freed slot 3, the count drops to 9, and slot 3 is shown
    // again.
    window.deleteCompetitor();
    EXPECT_EQ(told().back(), MainWindow::deleteQuestion);
    EXPECT_EQ(toHex(slotBytes("ken14\\otoko", 3)), toHex(tenth));
    EXPECT_EQ(headerCount("ken14\\otoko"), 9);
    EXPECT_EQ(wv.registerCount, 9);
    EXPECT_EQ(wv.currentNumber, 3);
    EXPECT_EQ(shownName(), "選手10");

    // The number index still leads its last entry to slot 10, beyond the count: deleting what
    // is shown there moves nobody, or competitor 9 would drop out of the register.
    window.sortLabelClicked(0);
    // The step limit ends the loop even if the last entry is never reached.
    for (int step = 0; step < 10 && wv.indexPosition < wv.indexCount; ++step)
        window.stepForward();
    ASSERT_EQ(wv.currentNumber, 10);
    const std::string ninth = slotBytes("ken14\\otoko", 9);
    window.deleteCompetitor();
    EXPECT_EQ(wv.registerCount, 9);
    EXPECT_EQ(slotBytes("ken14\\otoko", 9), ninth);
    EXPECT_EQ(slotBytes("ken14\\otoko", 10), tenth);

    // The last slot: the new last competitor is shown.
    pick(9);
    window.deleteCompetitor();
    EXPECT_EQ(headerCount("ken14\\otoko"), 8);
    EXPECT_EQ(wv.currentNumber, 8);
    EXPECT_EQ(shownName(), "選手8");
}

// The female register of tab 1 holds one competitor in the standard data.
TEST_F(NewDeleteStepTest, DeletingTheOnlyCompetitorLeavesAnEmptyRegister)
{
    window.open("");
    window.prefectureTabClicked(1);
    window.prefectureTabDoubleClicked();
    ASSERT_EQ(wv.registerCount, 1);
    window.deleteCompetitor();
    EXPECT_EQ(headerCount("ken14\\onna"), 0);
    EXPECT_EQ(wv.currentNumber, 0);
    EXPECT_EQ(shownName(), "");
    EXPECT_EQ(window.view().lblKensu.substr(0, 6), " 0 / 0");
    // Nothing left to delete: only shown again.
    window.deleteCompetitor();
    EXPECT_EQ(headerCount("ken14\\onna"), 0);
}

TEST_F(NewDeleteStepTest, SteppingFollowsTheSortOrderAndStopsAtBothEnds)
{
    window.open("");
    const std::string first(MainWindow::firstReached);
    // The end message is preceded by the index count, two characters wide: " 3" here, " 0" for an
    // empty index.
    const std::string last = " 3" + std::string(MainWindow::lastReached);
    // Kana order: ｻﾄｳ (slot 2), ｽｽﾞｷ (3), ﾔﾏﾀﾞ (1); 鈴木 is shown at position 2.
    const struct {
        bool forward;
        std::string name;
        std::int32_t position;
        std::string message;
    } steps[] = {
        {true, "山田太郎", 3, ""},
        {true, "山田太郎", 3, last},
        {false, "鈴木一郎", 2, ""},
        {false, "佐藤次郎", 1, ""},
        {false, "佐藤次郎", 1, first},
        {true, "鈴木一郎", 2, ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name + " " + std::to_string(s.position));
        // Counting shown dialogs before each step checks that exactly one message appears when an
        // end is hit, and none otherwise.
        const std::size_t shown = dialogs.shown().size();
        if (s.forward)
            window.stepForward();
        else
            window.stepBack();
        EXPECT_EQ(shownName(), s.name);
        EXPECT_EQ(wv.indexPosition, s.position);
        if (s.message.empty()) {
            EXPECT_EQ(dialogs.shown().size(), shown);
        } else {
            ASSERT_EQ(dialogs.shown().size(), shown + 1);
            EXPECT_EQ(dialogs.shown().back().text, s.message);
        }
    }
    // The walk ends where `open` left it.
    EXPECT_EQ(window.view().lblKensu, " 3 / 3( 2 / 3)");
}

// Position 0 (the competitor shown is not in the index, or the index is empty) never reads the
// index header as an entry.
TEST_F(NewDeleteStepTest, SteppingFromPositionZero)
{
    // The added slot 4 is in no index, so after picking it the position is 0. A step back reports
    // the first end and keeps it shown; a step forward goes to entry 1.
    inst.add("13", "otoko", test::competitor("1300007", "青木誠", "ｱｵｷ ﾏｺﾄ", 20030303, "1"));
    window.open("");
    pick(4);
    ASSERT_EQ(wv.indexPosition, 0);
    window.stepBack();
    EXPECT_EQ(told().back(), MainWindow::firstReached);
    EXPECT_EQ(shownName(), "青木誠");
    window.stepForward();
    EXPECT_EQ(wv.indexPosition, 1);
    EXPECT_EQ(shownName(), "佐藤次郎");

    // With both the register and its `IndexK.dat` removed, the index count is 0. Both directions
    // report an end, and position and number stay 0.
    fs::remove(inst.data("ken14\\onna\\kozin.dat"));
    fs::remove(inst.data("ken14\\onna\\IndexK.dat"));
    window.prefectureTabClicked(1);
    window.prefectureTabDoubleClicked();
    ASSERT_EQ(wv.indexCount, 0);
    window.stepForward();
    EXPECT_EQ(told().back(), " 0" + std::string(MainWindow::lastReached));
    window.stepBack();
    EXPECT_EQ(told().back(), MainWindow::firstReached);
    EXPECT_EQ(wv.indexPosition, 0);
    EXPECT_EQ(wv.currentNumber, 0);
}

TEST_F(NewDeleteStepTest, PhotoOfTheRegisterImgFolder)
{
    store::CompetitorRecord r = test::competitor("1300008", "写真有", "ｼｬｼﾝ", 20000101, "1");
    r.ImgNo = "00012";
    inst.add("13", "otoko", r);
    window.open("");
    window.photoToggled(true);
    // A photo number maps to `img\dsc<number>.jpg` under the register folder, turned into a host
    // path by `wv.host`.
    EXPECT_EQ(window.view().photo, wv.host("c:\\data\\ken13\\otoko\\img\\dsc00012.jpg").string());
    // From the unindexed slot 4, the step goes to index entry 1, whose photo is the installation's
    // `ctl\dsc9999.jpg`.
    window.stepForward();
    EXPECT_EQ(window.view().photo, (inst.dir / "c" / "hakuten" / "ctl" / "dsc9999.jpg").string());
}

} // namespace
} // namespace swimreg::reg
