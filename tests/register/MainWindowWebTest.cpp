// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "SmallInstallation.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "register/MainWindow.h"
#include "support/HttpServer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace swimreg::reg {
namespace {

namespace fs = std::filesystem;
using platform::text::fit;
using test::readFile;

// The server started by the test fixture serves a copy of a tree under this folder.
const fs::path serverState = SWIMREG_HTTP_STATE;

std::string serverRoot()
{
    return test::httpServerRoot(serverState);
}

void copyTo(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// The server side: the standard installation laid out as the web server keeps it, lower-case
// names, under www/swim/2008/<group>/, and the supplier's control folder www/swim/ctl/.
class MainWindowWebTest : public ::testing::Test {
protected:
    MainWindowWebTest()
    {
        server.writeStandard();
        const fs::path www = serverState / "www" / "swim";
        // Each test its own group on the server: ctest may run them side by side.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        group = www / "2008" / name;
        fs::remove_all(group);
        copyTo(server.data("Basho.dat"), group / "basho.dat");
        copyTo(server.data("kanriken.ctl"), group / "kanriken.ctl");
        for (const char* pref : {"13", "14"}) {
            const std::string ken = std::string("ken") + pref;
            copyTo(server.data(ken + "\\dantai.dat"), group / ken / "dantai.dat");
            for (const char* sex : {"otoko", "onna"}) {
                for (const char* name : {"kozin.dat", "IndexB.dat", "IndexK.dat", "IndexN.dat",
                         "IndexQ.dat", "IndexT.dat"}) {
                    copyTo(server.data(ken + "\\" + sex + "\\" + name),
                        group / ken / sex / lower(name));
                }
            }
        }
        test::writeFile(www / "ctl" / "ken.ctl", std::string(20 * 80, ' '));
        test::writeFile(www / "ctl" / "dsc9999.jpg", "\xFF\xD8 placeholder");

        fs::create_directories(client.path() / "c");
        wv.webMode = true;
        wv.webBase = serverRoot() + "/swim/2008/" + name + "/";
    }

    static std::string lower(std::string name)
    {
        for (char& c : name)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        return name;
    }

    fs::path work(std::string_view name) const
    {
        return client.path() / "c" / "hakuten" / "temp" / std::string(name);
    }

    std::string shownName() const
    {
        return platform::text::trim(window.view().competitor.txtNamae);
    }

    test::SmallInstallation server;
    fs::path group;
    test::TempDir client;
    platform::Drives drives {client.path()};
    store::WorkingValues wv {drives};
    platform::ScriptedDialogs dialogs;
    MainWindow window {wv, dialogs, platform::Clock(platform::Date {2008, 7, 1}), {2, 20}};
};

TEST_F(MainWindowWebTest, WorksOnDownloadedCopiesAndDeletesThemAtTheEnd)
{
    window.open("");
    EXPECT_EQ(window.view().tabKen.captions, (std::vector<std::string> {"13", "14"}));
    EXPECT_EQ(shownName(), "鈴木一郎");
    EXPECT_EQ(window.view().lblToro, wv.webBase + "ken13/otoko/");
    EXPECT_EQ(window.view().lblKensu, " 3 / 3( 2 / 3)");
    EXPECT_EQ(readFile(work("kozin.dat")), readFile(group / "ken13" / "otoko" / "kozin.dat"));
    EXPECT_EQ(readFile(work("indexk.dat")), readFile(group / "ken13" / "otoko" / "indexk.dat"));
    EXPECT_EQ(
        readFile(client.path() / "c" / "hakuten" / "ctl" / "dsc9999.jpg"), "\xFF\xD8 placeholder");
    EXPECT_TRUE(fs::exists(client.path() / "c" / "hakuten" / "ctl" / "ken.ctl"));

    // Another prefecture and sex: its files replace the copies; teams come from its dantai.dat.
    window.prefectureTabClicked(1);
    window.prefectureTabDoubleClicked();
    EXPECT_EQ(shownName(), "渡辺愛");
    EXPECT_EQ(window.view().lblToro, wv.webBase + "ken14/onna/");
    EXPECT_EQ(window.view().competitor.lblShozoku[0], fit("横浜ＳＳ", 12));
    EXPECT_EQ(readFile(work("dantai.dat")), readFile(group / "ken14" / "dantai.dat"));
    EXPECT_TRUE(dialogs.shown().empty());

    window.close();
    for (const std::string_view name : MainWindow::workCopies)
        EXPECT_FALSE(fs::exists(work(name))) << name;
}

TEST_F(MainWindowWebTest, CopiesSayWhatTheyAreAndChangesAreNotLostUnasked)
{
    window.open("");
    EXPECT_EQ(window.view().lblWebNotice, MainWindow::webNotice);
    const std::string served = readFile(group / "ken13" / "otoko" / "kozin.dat");

    // Declining the first change leaves the copy as it was; agreeing is asked only once.
    dialogs.queue(platform::Answer::Cancel);
    window.enterPressed({BoxKind::txtZYuu}, "1234567", 7);
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_EQ(dialogs.texts()[0], MainWindow::webChangeQuestion);
    EXPECT_EQ(readFile(work("kozin.dat")), served);
    window.enterPressed({BoxKind::txtZYuu}, "1234567", 7);
    window.enterPressed({BoxKind::txtZDen}, "0312345678", 10);
    EXPECT_EQ(dialogs.texts().size(), 2u);
    EXPECT_NE(readFile(work("kozin.dat")), served);

    // A switch would fetch the copies again: Cancel stays on the changed register, OK goes on
    // and the next switch asks no more.
    dialogs.queue(platform::Answer::Cancel);
    window.prefectureTabClicked(1);
    ASSERT_EQ(dialogs.texts().size(), 3u);
    EXPECT_EQ(dialogs.texts()[2], MainWindow::webDiscardQuestion);
    EXPECT_EQ(wv.prefCode, "13");
    EXPECT_EQ(window.view().tabKenSelected, 0);
    EXPECT_NE(readFile(work("kozin.dat")), served);
    window.prefectureTabDoubleClicked();
    ASSERT_EQ(dialogs.texts().size(), 4u);
    EXPECT_EQ(dialogs.texts()[3], MainWindow::webDiscardQuestion);
    EXPECT_EQ(wv.sexFolder, "onna");
    EXPECT_EQ(readFile(work("kozin.dat")), readFile(group / "ken13" / "onna" / "kozin.dat"));
    window.prefectureTabDoubleClicked();
    EXPECT_EQ(dialogs.texts().size(), 4u);
    EXPECT_EQ(wv.sexFolder, "otoko");
}

// A register the server does not have leaves no register open, so nothing of the previous one
// is shown or written to; clicking the tab again fetches it once it is there.
TEST_F(MainWindowWebTest, FailedRegisterDownloadIsReportedAndCanBeRetried)
{
    window.open("");
    const fs::path kept = client.path() / "ken14";
    fs::rename(group / "ken14", kept);
    EXPECT_THROW(window.prefectureTabClicked(1), platform::DownloadError);
    EXPECT_FALSE(window.view().registerOpen);
    EXPECT_FALSE(wv.registerFile.isOpen());
    EXPECT_EQ(window.view().competitor.txtNamae, fit("", 16));
    EXPECT_EQ(window.view().lblKensu, " 0 / 0( 0 / 0)");

    fs::rename(kept, group / "ken14");
    window.prefectureTabClicked(1);
    EXPECT_TRUE(window.view().registerOpen);
    EXPECT_EQ(shownName(), "伊藤健");
}

// An error page answered with 200 is not a register: the tab click fails naming the address and
// the file, and the copy of the register shown before stays as it was.
TEST_F(MainWindowWebTest, ErrorPageIsNotTakenForARegister)
{
    window.open("");
    const std::string before = readFile(work("kozin.dat"));
    const std::string page = "<!DOCTYPE html>\n<html><body>Service unavailable</body></html>\n";
    test::writeFile(group / "ken14" / "otoko" / "kozin.dat", page);
    try {
        window.prefectureTabClicked(1);
        FAIL() << "the page was taken";
    } catch (const platform::DownloadError& e) {
        EXPECT_EQ(e.address(), wv.webBase + "ken14/otoko/kozin.dat");
        const std::string text = failureText(e);
        EXPECT_NE(text.find(e.address()), std::string::npos) << text;
        EXPECT_NE(text.find("kozin.dat は正しいファイルではありません"), std::string::npos) << text;
    }
    EXPECT_FALSE(window.view().registerOpen);
    EXPECT_EQ(readFile(work("kozin.dat")), before);
    EXPECT_FALSE(fs::exists(work("kozin.dat.part")));
}

// The same page as kanriken.ctl at the start: no tabs are made of its characters.
TEST_F(MainWindowWebTest, ErrorPageIsNotTakenForTheManagedFlags)
{
    test::writeFile(group / "kanriken.ctl", "<html><head><title>Error</title></head></html>");
    try {
        window.open("");
        FAIL() << "the page was taken";
    } catch (const platform::DownloadError& e) {
        EXPECT_EQ(e.address(), wv.webBase + "kanriken.ctl");
        EXPECT_NE(e.reason().find("kanriken.ctl"), std::string::npos) << e.reason();
    }
    EXPECT_FALSE(fs::exists(work("kanriken.ctl")));
    EXPECT_TRUE(window.view().tabKen.captions.empty());
}

} // namespace
} // namespace swimreg::reg
