// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "Installation.h"
#include "platform/Error.h"
#include "platform/WebDownload.h"
#include "startup/StartWindow.h"
#include "store/DownloadedFiles.h"
#include "support/HttpServer.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace swimreg::startup {
namespace {

using platform::DownloadError;
using platform::WebDownload;
using test::readFile;
using test::writeFile;

// The server started by the test fixture serves a copy of fixtures/www.
const std::filesystem::path serverState = SWIMREG_HTTP_STATE;

std::string serverRoot()
{
    return test::httpServerRoot(serverState);
}

using test::boundSocket;

// A port nothing listens on: bound once by the test, then released.
int closedPort()
{
    int port = 0;
    ::close(boundSocket(port));
    return port;
}

TEST(WebDownloadTest, BodyBecomesTheFileByteForByte)
{
    std::string bytes;
    for (int i = 0; i < 256 * 40; ++i)
        bytes.push_back(static_cast<char>(i % 256));
    writeFile(serverState / "www" / "bytes.dat", bytes);
    test::TempDir dir;
    writeFile(dir / "kozin.dat", "an older, longer content than nothing");
    WebDownload(serverRoot() + "/bytes.dat", dir / "kozin.dat");
    EXPECT_EQ(readFile(dir / "kozin.dat"), bytes);
    EXPECT_FALSE(std::filesystem::exists(dir / "kozin.dat.part"));
}

// An error page or an unreachable server never becomes the file.
TEST(WebDownloadTest, FailureLeavesTheLocalFileAsItWas)
{
    using Failure = DownloadError::Failure;
    const struct {
        std::string address;
        long status;
        Failure failure;
        const char* told; // what the operator reads besides the address
    } cases[] = {
        {serverRoot() + "/swim/2008/nothing.dat", 404, Failure::Status,
            "サーバーが HTTP 404 を返しました（ファイルがありません）。"},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/swim/pass.dat", 0, Failure::Refused,
            "サーバーに接続できません（接続を拒否されました）。"},
        // The reserved top-level name never resolves.
        {"http://swimreg.invalid/swim/pass.dat", 0, Failure::HostNotFound,
            "サーバーの名前が見つかりません。アドレスを確かめてください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        test::TempDir dir;
        writeFile(dir / "pass.dat", "old");
        try {
            WebDownload(c.address, dir / "pass.dat", {2, 10});
            ADD_FAILURE() << "no error";
        } catch (const DownloadError& e) {
            EXPECT_EQ(e.address(), c.address);
            EXPECT_EQ(e.status(), c.status);
            EXPECT_EQ(e.failure(), c.failure);
            EXPECT_FALSE(e.reason().empty());
            // In Japanese, the library's text only as the detail at the end.
            EXPECT_EQ(startup::downloadFailedText(e),
                "次のアドレスからファイルを取得できませんでした。\n" + c.address + "\n" + c.told
                    + "\n（詳細: " + e.reason() + "）");
        }
        EXPECT_EQ(readFile(dir / "pass.dat"), "old");
        EXPECT_FALSE(std::filesystem::exists(dir / "pass.dat.part"));
    }
}

// A stalled server is given up after the low-speed time, not the total time; a body beyond the
// size cap is refused. Either way the older file stays.
TEST(WebDownloadTest, StallsAndOversizedBodiesFail)
{
    test::TempDir dir;
    writeFile(dir / "kozin.dat", "older");
    platform::DownloadTimeouts limits;
    limits.lowSpeedSeconds = 2;
    {
        // A header promising a long body, part of it and then nothing for as long as the test runs.
        test::LocalHttpServer stalling;
        stalling.serve("/x", std::string(100000, 'x'), test::LocalHttpServer::Answer::Stall);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_THROW(WebDownload(stalling.root() + "/x", dir / "kozin.dat", limits), DownloadError);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    }
    writeFile(serverState / "www" / "big.dat", std::string(10000, 'b'));
    limits.maxBytes = 4096;
    try {
        WebDownload(serverRoot() + "/big.dat", dir / "kozin.dat", limits);
        ADD_FAILURE() << "a body beyond the cap was taken";
    } catch (const DownloadError& e) {
        EXPECT_EQ(e.reason(), "larger than 4096 bytes");
    }
    EXPECT_EQ(readFile(dir / "kozin.dat"), "older");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A body that breaks off without a length looks complete to HTTP; the size of the data file shows
// it is not, and an error page answered with 200 has no header a data file could have.
TEST(WebDownloadTest, ImplausibleDataFilesAreNotTaken)
{
    test::LocalHttpServer server;
    std::string kozin(1024 * 13, '\0');
    kozin[0] = 3;
    server.serve("/cut/kozin.dat", kozin, test::LocalHttpServer::Answer::CutWithoutLength);
    server.serve("/html/kozin.dat", "<!DOCTYPE html><html><body>Not here</body></html>\n");
    for (const std::string address : {"/cut/kozin.dat", "/html/kozin.dat"}) {
        SCOPED_TRACE(address);
        test::TempDir dir;
        writeFile(dir / "kozin.dat", "older");
        try {
            WebDownload(server.root() + address, dir / "kozin.dat", {2, 10},
                store::dataFileCheck("kozin.dat"));
            ADD_FAILURE() << "taken";
        } catch (const DownloadError& e) {
            EXPECT_EQ(e.address(), server.root() + address);
            EXPECT_NE(e.reason().find("kozin.dat"), std::string::npos) << e.reason();
        }
        EXPECT_EQ(readFile(dir / "kozin.dat"), "older");
        EXPECT_FALSE(std::filesystem::exists(dir / "kozin.dat.part"));
    }
    // The whole register is taken.
    server.serve("/whole/kozin.dat", kozin);
    test::TempDir dir;
    WebDownload(server.root() + "/whole/kozin.dat", dir / "kozin.dat", {2, 10},
        store::dataFileCheck("kozin.dat"));
    EXPECT_EQ(readFile(dir / "kozin.dat"), kozin);
}

// A cancel ends a stalled transfer at once, not after the low-speed time, and the older file
// stays.
TEST(WebDownloadTest, CancelEndsAStalledTransfer)
{
    test::LocalHttpServer server;
    server.serve("/kozin.dat", std::string(1024 * 20, 'x'), test::LocalHttpServer::Answer::Stall);
    test::TempDir dir;
    writeFile(dir / "kozin.dat", "older");
    platform::CancelFlag cancel {false};
    std::thread canceller([&] {
        while (server.stalls() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        cancel = true;
    });
    const auto started = std::chrono::steady_clock::now();
    try {
        WebDownload(server.root() + "/kozin.dat", dir / "kozin.dat", {}, {}, &cancel);
        ADD_FAILURE() << "not cancelled";
    } catch (const DownloadError& e) {
        EXPECT_EQ(e.reason(), platform::kCancelledReason);
    }
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(readFile(dir / "kozin.dat"), "older");
    EXPECT_FALSE(std::filesystem::exists(dir / "kozin.dat.part"));
}

TEST(WebDownloadTest, MissingLocalFolderIsPathNotFound)
{
    test::TempDir dir;
    try {
        WebDownload(serverRoot() + "/swim/2008/torlist.dat", dir / "none" / "torlist.dat");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

class WebModeTest : public ::testing::Test {
protected:
    WebModeTest()
    {
        inst.writeCtl("dr_tor.ctl", tor);
        inst.writeCtl("dr_ten.ctl", "c:\\\r\n");
        inst.writeCtl("dr_mos.ctl", mos);
        inst.writeCtl("dr_web.ctl", "12345,secret,\r\n" + root + "\r\n1,0\r\n");
    }

    // Starts the window and switches to web mode on `group` of the 2008 list.
    StartWindow& webWindow(int group)
    {
        EXPECT_EQ(window.start(), Outcome::Stay);
        window.modeChosen(1);
        window.prefectureChosen(group);
        return window;
    }

    void expectNoLoginCopyAndNothingSaved()
    {
        EXPECT_FALSE(std::filesystem::exists(inst.temp("pass.dat")));
        EXPECT_FALSE(std::filesystem::exists(inst.temp("pass.dat.part")));
        EXPECT_EQ(readFile(inst.ctl("dr_tor.ctl")), tor);
        EXPECT_EQ(readFile(inst.ctl("dr_mos.ctl")), mos);
    }

    const std::string root = serverRoot() + "/swim/";
    const std::string tor = "c:,c:\\\r\n";
    const std::string mos = "c:,c:\\,0,taikai.mos\r\n";
    test::Installation inst;
    platform::Clock clock {platform::Date {2008, 4, 1}};
    StartWindow window {inst.wv, clock, inst.dialogs, {2, 10}};
};

TEST_F(WebModeTest, YearListOffersItsGroups)
{
    window.start();
    window.modeChosen(1);
    EXPECT_TRUE(inst.wv.webMode);
    EXPECT_EQ(inst.wv.webBase, root + "2008/");
    EXPECT_EQ(window.prefectureList(), (std::vector<std::string> {"ken19", "ken20", "ken40"}));
    EXPECT_FALSE(window.localControlsEnabled());
    EXPECT_TRUE(window.prefectureListEnabled());
    window.prefectureChosen(1);
    EXPECT_EQ(window.webBaseAddress(), root + "2008/ken20/");
    window.modeChosen(0);
    EXPECT_TRUE(window.prefectureList().empty());
    EXPECT_TRUE(window.localControlsEnabled());
    EXPECT_TRUE(inst.dialogs.texts().empty());
}

TEST_F(WebModeTest, GoodLoginOpensTheMainWindowAndRemovesTheLoginList)
{
    webWindow(0);
    EXPECT_EQ(window.go(), Outcome::OpenMainWindow);
    EXPECT_TRUE(inst.dialogs.texts().empty());
    EXPECT_FALSE(std::filesystem::exists(inst.temp("pass.dat")));
    EXPECT_EQ(readFile(inst.ctl("dr_mos.ctl")), mos);
}

// Web mode works on the downloaded copies: a correct login opens the main window also on an
// installation where no entry file was ever chosen.
TEST_F(WebModeTest, GoodLoginWithoutEntryFileOpensTheMainWindow)
{
    inst.writeCtl("dr_mos.ctl", "c:,c:\\,0,\r\n");
    webWindow(0);
    EXPECT_EQ(window.fileLabel(), "");
    EXPECT_EQ(window.go(), Outcome::OpenMainWindow);
    EXPECT_EQ(window.hint(), "");
    EXPECT_EQ(readFile(inst.ctl("dr_mos.ctl")), "c:,c:\\,0,\r\n");
}

// A new address or year is used at once, without choosing the mode again: as typed for 登録,
// and for the group list once the box is left.
TEST_F(WebModeTest, NewAddressAndYearAreUsedAtOnce)
{
    webWindow(0);
    ASSERT_EQ(window.prefectureList().size(), 3U);
    const std::string other = serverRoot() + "/other/";
    window.webTextEdited(other);
    EXPECT_EQ(inst.wv.webBase, other + "2008/");
    EXPECT_EQ(window.prefectureList().size(), 3U); // typing alone fetches nothing
    window.webListLeft();
    EXPECT_TRUE(window.prefectureList().empty());
    ASSERT_EQ(inst.dialogs.texts().size(), 1U);
    EXPECT_NE(inst.dialogs.texts()[0].find(other + "2008/torlist.dat"), std::string::npos);

    window.webTextEdited(root);
    window.yearChanged("2009");
    EXPECT_EQ(inst.wv.webBase, root + "2009/");
    window.yearChanged("2008");
    window.yearLeft();
    EXPECT_EQ(window.prefectureList().size(), 3U);
    EXPECT_EQ(inst.wv.webBase, root + "2008/");
    window.prefectureChosen(0);
    const std::string group = inst.wv.webBase;
    // Leaving the boxes without a change keeps the chosen group.
    window.webListLeft();
    window.yearLeft();
    EXPECT_EQ(inst.wv.webBase, group);
    EXPECT_TRUE(inst.wv.webMode);
}

TEST_F(WebModeTest, BadLoginStaysAndRemovesTheLoginList)
{
    webWindow(0);
    // Each half of a pair is right somewhere, but never both in one pair.
    const std::pair<const char*, const char*> logins[]
        = {{"12345", "7350735073"}, {"19386", "secret"}, {"1234", "secret"}};
    for (const auto& [club, password] : logins) {
        SCOPED_TRACE(club);
        window.clubCodeEdited(club);
        window.passwordEdited(password);
        EXPECT_EQ(window.go(), Outcome::Stay);
        ASSERT_FALSE(inst.dialogs.shown().empty());
        EXPECT_EQ(inst.dialogs.shown().back().kind, "retry");
        EXPECT_EQ(inst.dialogs.shown().back().text, "パスワードが違います");
        expectNoLoginCopyAndNothingSaved();
    }
}

TEST_F(WebModeTest, MissingLoginListIsReportedWithItsAddress)
{
    webWindow(2); // ken40 has no folder on the server
    EXPECT_EQ(window.go(), Outcome::Stay);
    ASSERT_EQ(inst.dialogs.shown().size(), 1U);
    EXPECT_EQ(inst.dialogs.shown()[0].kind, "tell");
    EXPECT_NE(inst.dialogs.shown()[0].text.find(root + "2008/ken40/pass.dat"), std::string::npos);
    EXPECT_NE(inst.dialogs.shown()[0].text.find("404"), std::string::npos);
    expectNoLoginCopyAndNothingSaved();
}

TEST_F(WebModeTest, UnreachableServerIsReportedAndLeavesTheListEmpty)
{
    const std::string dead = "http://127.0.0.1:" + std::to_string(closedPort()) + "/swim/";
    window.start();
    window.webTextEdited(dead);
    window.modeChosen(1);
    EXPECT_TRUE(window.prefectureList().empty());
    ASSERT_EQ(inst.dialogs.texts().size(), 1U);
    EXPECT_NE(inst.dialogs.texts()[0].find(dead + "2008/torlist.dat"), std::string::npos);

    EXPECT_EQ(window.go(), Outcome::Stay);
    ASSERT_EQ(inst.dialogs.texts().size(), 2U);
    EXPECT_NE(inst.dialogs.texts()[1].find(dead + "2008/pass.dat"), std::string::npos);
    expectNoLoginCopyAndNothingSaved();
}

} // namespace
} // namespace swimreg::startup
