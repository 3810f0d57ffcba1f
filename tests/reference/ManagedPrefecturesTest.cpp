// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "reference/ManagedPrefectures.h"

#include "reference/PrefectureTabs.h"
#include "store/Store.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>

namespace swimreg::reference {
namespace {

namespace fs = std::filesystem;

// Each test starts from two files: an 80-record prefecture table in the fixed folder c/hakuten/ctl
// under the data folder, and a flags file in the data folder that marks codes 13 and 14.
class ManagedPrefecturesTest : public ::testing::Test {
protected:
    ManagedPrefecturesTest()
    {
        fs::create_directories(fixed());
        std::string table;
        // Record k is named 県k, so each label shows which record it came from; for example, index
        // 79 holds 県80.
        for (int k = 1; k <= 80; ++k)
            table += store::PrefectureRecord {"県" + std::to_string(k), "ｹﾝ", "ﾁﾎｳ"}.encode();
        test::writeFile(fixed() / "ken.ctl", table);
        // The flags file has one character per code, with code k at index k-1, so twelve zeros
        // followed by "11" set codes 13 and 14 in an 80-character line.
        test::writeFile(f.data("kanriken.ctl"), std::string(12, '0') + "11" + std::string(66, '0'));
    }
    fs::path fixed() const { return f.dir / "c" / "hakuten" / "ctl"; }

    test::DataFolder f;
};

TEST_F(ManagedPrefecturesTest, OpeningShowsTheNamesAndTicksTheManagedCodes)
{
    ManagedPrefectures window(f.wv);
    const auto& v = window.view();
    EXPECT_TRUE(v.problem.empty()) << v.problem;
    EXPECT_EQ(v.lblKen[0], "県1      ");
    EXPECT_EQ(v.lblKen[79], "県80     ");
    for (int k = 1; k <= 80; ++k)
        EXPECT_EQ(v.chkKen[static_cast<std::size_t>(k) - 1], k == 13 || k == 14) << k;
    EXPECT_EQ(ManagedPrefectures::checkCaption(1), "０１");
    EXPECT_EQ(ManagedPrefectures::checkCaption(80), "８０");
}

TEST_F(ManagedPrefecturesTest, ConfirmWritesTheFlagsAndTheTabsFollow)
{
    ManagedPrefectures window(f.wv);
    std::array<bool, 80> ticks = window.view().chkKen;
    // Index 33 is code 34.
    ticks[33] = true;
    window.confirm(ticks);
    // The line stays 80 characters long (12+2+19+1+46), with ones at indexes 12, 13 and 33.
    EXPECT_EQ(test::readFile(f.data("kanriken.ctl")),
        std::string(12, '0') + "11" + std::string(19, '0') + "1" + std::string(46, '0'));
    PrefectureTabs tabs;
    // 99 is not a managed code, so building the tabs moves the current code to the first managed
    // one, 13.
    f.wv.prefCode = "99";
    BuildPrefectureTabs(f.wv, tabs);
    EXPECT_EQ(tabs.captions, (std::vector<std::string> {"13", "14", "34"}));
    EXPECT_EQ(f.wv.prefCode, "13");

    // An empty braced list value-initialises all 80 ticks to false, so every flag is written as 0;
    // the strip is then disabled but still holds 80 captions.
    window.confirm({});
    EXPECT_EQ(test::readFile(f.data("kanriken.ctl")), std::string(80, '0'));
    BuildPrefectureTabs(f.wv, tabs);
    EXPECT_FALSE(tabs.enabled);
    EXPECT_EQ(tabs.captions.size(), 80u);
}

TEST_F(ManagedPrefecturesTest, ClosingWithoutConfirmingChangesNothing)
{
    const std::string before = test::readFile(f.data("kanriken.ctl"));
    // The in-memory flags are set equal to the file, so the test can see that neither copy changes
    // when the window is destroyed without confirm.
    f.wv.managedFlags = before;
    {
        ManagedPrefectures window(f.wv);
    }
    EXPECT_EQ(test::readFile(f.data("kanriken.ctl")), before);
    EXPECT_EQ(f.wv.managedFlags, before);
}

TEST_F(ManagedPrefecturesTest, MissingFilesAreToldAndNothingIsCreated)
{
    fs::remove(fixed() / "ken.ctl");
    fs::remove(f.data("kanriken.ctl"));
    // Only code 13 is set in memory, and both files are gone, so the window must still tick code
    // 13 while leaving its label empty.
    f.wv.managedFlags = std::string(12, '0') + "1" + std::string(67, '0');
    ManagedPrefectures window(f.wv);
    EXPECT_FALSE(window.view().problem.empty());
    EXPECT_EQ(window.view().lblKen[12], "");
    // The flags in memory stand.
    EXPECT_TRUE(window.view().chkKen[12]);
    // Reporting the problem must not create either file.
    EXPECT_FALSE(fs::exists(fixed() / "ken.ctl"));
    EXPECT_FALSE(fs::exists(f.data("kanriken.ctl")));
}

TEST_F(ManagedPrefecturesTest, PrefectureEditWritesRecordKOfTheDataFoldersTable)
{
    PrefectureEdit edit(f.wv, 7);
    EXPECT_EQ(edit.view().lblBango, "07 ");
    EXPECT_EQ(edit.view().txtKen, "県7      ");
    EXPECT_EQ(edit.view().txtKana, "ｹﾝ    ");
    EXPECT_EQ(edit.view().txtChihou, "ﾁﾎｳ   ");
    // The data folder has no table of its own yet; confirm creates it.
    ASSERT_FALSE(fs::exists(f.data("ken.ctl")));

    EXPECT_EQ(edit.confirm("宮城県南部", "ﾐﾔｷﾞｹﾝ", "東北"), 7);
    const std::string written = test::readFile(f.data("ken.ctl"));
    // The table holds seven 20-byte records: the first six (120 bytes) are zero-filled and the
    // seventh holds the edit.
    ASSERT_EQ(written.size(), 140u);
    EXPECT_EQ(written.substr(0, 120), std::string(120, '\0'));
    // Five kanji are ten bytes: the name keeps its first four.
    EXPECT_EQ(test::toHex(written.substr(120)),
        test::toHex(store::PrefectureRecord {"宮城県南", "ﾐﾔｷﾞｹﾝ", "東北"}.encode()));
    // The fixed table the window reads from is left as it was.
    EXPECT_EQ(store::ReadPrefectureTable(f.wv, ManagedPrefectures::tablePath)[6].name, "県7      ");

    ManagedPrefectures window(f.wv);
    window.prefectureRenamed(7, "宮城県南部");
    // The label takes the name as passed, with all five kanji, not the four kept in the record.
    EXPECT_EQ(window.view().lblKen[6], "宮城県南部");
}

} // namespace
} // namespace swimreg::reference
