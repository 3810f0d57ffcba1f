// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "SmallInstallation.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "register/MainWindow.h"

#include <gtest/gtest.h>

namespace swimreg::reg {
namespace {

class RelayMenuTest : public ::testing::Test {
protected:
    RelayMenuTest()
    {
        inst.writeStandard();
        window.open("");
        // Setting the number before searchClosed leaves the window on this competitor when the
        // test starts.
        wv.currentNumber = 1; // 山田, with records in both courses
        window.searchClosed();
        window.courseTabClicked(0); // short course
    }

    const MainView& view() const { return window.view(); }

    test::SmallInstallation inst;
    store::WorkingValues wv {inst.drives};
    platform::ScriptedDialogs dialogs;
    // The fixed clock date keeps every run of the window on the same day.
    MainWindow window {wv, dialogs, platform::Clock(platform::Date {2008, 7, 1})};
};

TEST_F(RelayMenuTest, ClearingRecordsAsksAndShowsTheCompetitorAgain)
{
    // The queued Cancel answers only the first question; the short-course time 5999 still reads "
    // 59.99".
    dialogs.queue(platform::Answer::Cancel);
    window.clearRecords();
    EXPECT_EQ(view().competitor.txtKiroku[2], "   59.99");
    EXPECT_EQ(view().lblStatus, "記録の初期化 ken13 otoko 短水路: 取り消しました（変更なし）");

    // No answer is queued for this second question, and the records are cleared.
    window.clearRecords();
    ASSERT_EQ(dialogs.texts().size(), 2u);
    EXPECT_EQ(
        dialogs.texts()[1], "県番号13・男子の短水路の記録をすべて消去します。よろしいですか？");
    EXPECT_EQ(wv.currentNumber, 1);
    // The three competitors are the male register of prefecture 13.
    EXPECT_EQ(view().lblStatus, "記録の初期化 ken13 otoko 短水路: 初期化 3件");
    EXPECT_EQ(platform::text::trim(view().competitor.txtKiroku[2]), "");
    // The long course keeps 10234, shown as " 1:02.34".
    window.courseTabClicked(1);
    EXPECT_EQ(view().competitor.txtKiroku[2], " 1:02.34");
}

TEST_F(RelayMenuTest, FailedTransferInputLeavesTheFirstMaleRegisterShown)
{
    // Prefecture 14 is selected first, so the test can check that the error brings the window back
    // to prefecture 13.
    window.prefectureTabClicked(1);
    window.prefectureTabDoubleClicked();
    // The fixture never creates the transfer folder c:\ten, and this input throws.
    EXPECT_THROW(window.relayCommand(MainWindow::Relay::Input), platform::Error);
    EXPECT_EQ(view().lblStatus, "リレー転送入力: エラーで中断しました");
    EXPECT_EQ(wv.prefCode, "13");
    EXPECT_EQ(wv.sexFolder, "otoko");
    EXPECT_EQ(view().tabKenSelected, 0);
    EXPECT_EQ(view().tabKenTextColour, kMaleTabColour);
    EXPECT_TRUE(view().registerOpen);
    // The third competitor is shown after the error, not the first competitor shown at the start.
    EXPECT_EQ(wv.currentNumber, 3);

    // The adjustment with no relay files at all changes nothing and ends the same way.
    window.prefectureTabDoubleClicked();
    // The status names onna, the register this adjustment ran on, yet the window still ends on the
    // male register.
    window.relayCommand(MainWindow::Relay::Adjust);
    EXPECT_EQ(view().lblStatus, "リレー調整 onna 短水路: 対象 0ファイル、重複削除 0件");
    EXPECT_EQ(wv.sexFolder, "otoko");
    EXPECT_EQ(view().tabKenTextColour, kMaleTabColour);
}

TEST_F(RelayMenuTest, ListsEndOnTheFemaleRegisterOfTheFirstPrefecture)
{
    // Unlike the other tests here, this test creates the transfer folder so the lists have
    // somewhere to be written; seven files land in it, MS23.csv among them.
    std::filesystem::create_directories(inst.dir / "c" / "ten");
    window.prefectureTabClicked(1);
    window.relayCommand(MainWindow::Relay::Lists);
    EXPECT_TRUE(std::filesystem::exists(inst.dir / "c" / "ten" / "MS23.csv"));
    EXPECT_EQ(view().lblStatus, "リレー印刷 otoko 短水路: リレー 0件、書き出し 7ファイル");
    EXPECT_EQ(wv.prefCode, "13");
    EXPECT_EQ(wv.sexFolder, "onna");
    EXPECT_EQ(view().tabKenSelected, 0);
    EXPECT_EQ(view().tabKenTextColour, kFemaleTabColour);
    // 高橋桜 is the second competitor of the female register of prefecture 13.
    EXPECT_EQ(platform::text::trim(view().competitor.txtNamae), "高橋桜");
}

} // namespace
} // namespace swimreg::reg
