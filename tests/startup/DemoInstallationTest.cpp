// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "startup/DemoInstallation.h"

#include "exchange/LinkExport.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "relay/RelayAdjust.h"
#include "relay/RelayInput.h"
#include "startup/ControlFiles.h"
#include "store/Index.h"
#include "store/Store.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace swimreg::startup {
namespace {

namespace fs = std::filesystem;

// Each test gets a demo installation created once in its own temporary folder, with a fixed date.
// The first value in {40, 7} matches the 40 competitors each register is checked for.
class DemoInstallationTest : public ::testing::Test {
protected:
    DemoInstallationTest()
        : drives(dir.path())
    {
        createDemoInstallation(drives, platform::Clock(platform::Date {2026, 12, 12}), {40, 7});
    }

    test::TempDir dir;
    platform::Drives drives;
};

TEST_F(DemoInstallationTest, ControlFilesPointAtIt)
{
    // A separate Drives over the same root is used, so the test reads the installation only
    // through the control files and the data folder.
    store::WorkingValues wv {platform::Drives(dir.path())};
    LoadWorkingFolders(drives, wv);
    EXPECT_EQ(wv.dataFolder, kDemoDataFolder);
    EXPECT_EQ(wv.entryFolder, kDemoEntryFolder);
    EXPECT_EQ(wv.entryFile, kDemoEntryFile);
    EXPECT_EQ(wv.exchangeFolder, kDemoExchangeFolder);
    EXPECT_TRUE(fs::is_regular_file(drives.toHost("c:\\hakuten\\ctl\\dsc9999.jpg")));
    EXPECT_TRUE(fs::is_regular_file(drives.toHost(std::string(kDemoEntryFolder) + kDemoEntryFile)));
    EXPECT_TRUE(
        fs::is_regular_file(drives.toHost(std::string(kDemoEntryFolder) + kDemoResultFile)));
}

TEST_F(DemoInstallationTest, RegistersOfTheManagedPrefecturesAreReadyToUse)
{
    store::WorkingValues wv {platform::Drives(dir.path())};
    wv.dataFolder = kDemoDataFolder;
    // The managed list must be read before isManaged is asked below.
    store::ReadManagedPrefectures(wv);
    const auto table = store::ReadPrefectureTable(wv, "c:\\hakuten\\ctl\\ken.ctl");
    EXPECT_EQ(platform::text::trim(table[0].name), "北海道");
    EXPECT_EQ(platform::text::trim(table[46].name), "沖縄県");
    // Entry 47 comes after the 47 named prefectures. It holds eight NUL bytes, and trim leaves
    // them in place.
    EXPECT_EQ(platform::text::trim(table[47].name), std::string(8, '\0'));
    for (int code = 1; code <= store::kPrefectureCodes; ++code) {
        const bool demo = code == 13 || code == 14;
        EXPECT_EQ(store::isManaged(wv, code), demo) << code;
        if (!demo)
            continue;
        wv.prefCode = store::prefectureCodeText(code);
        for (const char* sex : {"otoko", "onna"}) {
            wv.sexFolder = sex;
            store::OpenRegister(wv);
            // An ASSERT here stops the loop from reading records that a short register does not
            // have.
            ASSERT_EQ(wv.registerCount, 40);
            // The sort order is set before OpenActiveIndex, which opens the index for the order
            // held in the working values.
            wv.sortOrder = 0;
            store::OpenActiveIndex(wv);
            EXPECT_EQ(wv.indexCount, 40);
            for (std::int32_t k = 1; k <= wv.registerCount; ++k) {
                store::ReadCompetitor(wv, k);
                // The first team slot starts with the register's prefecture code, for example
                // "13001" in ken13.
                EXPECT_EQ(wv.current.Shozoku[0].substr(0, 2), wv.prefCode);
                EXPECT_EQ(wv.current.Sei == "5", std::string(sex) == "onna");
                // Every competitor except those with the fixed ImgNo 99999 must have a photo file
                // in the sex folder's img subfolder.
                if (wv.current.ImgNo != "99999") {
                    EXPECT_TRUE(fs::exists(wv.host(
                        store::sexFolderPath(wv) + "img\\dsc" + wv.current.ImgNo + ".jpg")));
                }
            }
        }
        store::OpenTeamFile(wv);
        EXPECT_EQ(wv.teamCount, 12);
    }
}

// A fresh installation gives the relay commands and the link export something to work on.
TEST_F(DemoInstallationTest, RelayExportAndLinkTemplateAreReadyToUse)
{
    store::WorkingValues wv {platform::Drives(dir.path())};
    LoadWorkingFolders(drives, wv);
    store::ReadManagedPrefectures(wv);
    wv.prefCode = "13";
    // transferRelays is called with only prefecture 13 set, yet the appended count covers both
    // managed prefectures.
    const relay::RelayInputSummary input = relay::transferRelays(wv);
    EXPECT_EQ(input.skipped, 0);
    // 2 prefectures x 2 sexes x 4 events x 6 teams, the first team of each event twice.
    EXPECT_EQ(input.appended, 2 * 2 * 4 * 7);
    wv.sexFolder = "onna";
    wv.course = 0;
    // In the onna folder, course 0 has one duplicate per event for each of the two prefectures, so
    // 2 × 4 = 8 are removed.
    EXPECT_EQ(relay::adjustRelays(wv).removed, 2 * 4);

    wv.prefCode = "14";
    wv.sexFolder = "otoko";
    store::OpenRegister(wv);
    // A line per entry of the old-number index: every competitor, one with two teams twice.
    EXPECT_GE(exchange::ExportLink(wv).lines, 40);
}

TEST_F(DemoInstallationTest, NeverOverwritesAnInstallation)
{
    const fs::path kozin = drives.toHost("c:\\swim\\data\\ken13\\Otoko\\kozin.dat");
    const std::string before = test::readFile(kozin);
    EXPECT_TRUE(installationExists(drives));
    // Even with different parameters, the call must throw and leave the existing register's bytes
    // untouched.
    EXPECT_THROW(
        createDemoInstallation(drives, platform::Clock(platform::Date {2026, 12, 12}), {40, 8}),
        platform::Error);
    EXPECT_EQ(test::readFile(kozin), before);
}

// A full disk stops the first run halfway; it leaves no dr_tor.ctl, and once there is room the
// next run makes the same installation a first run would have made.
TEST(DemoInstallationFailure, AFailedRunCanBeRunAgain)
{
    // This test does not use the fixture, because its first run has to fail before any
    // installation exists.
    test::TempDir dir;
    const platform::Drives drives(dir.path());
    const platform::Clock clock(platform::Date {2026, 12, 12});
    {
        // The disk limit lasts only for this block; once disk is destroyed at the brace, the
        // second run has room.
        const test::FullDisk disk(20000);
        EXPECT_THROW(createDemoInstallation(drives, clock, {40, 7}), platform::Error);
    }
    EXPECT_FALSE(fs::exists(drives.toHost("c:\\hakuten\\ctl\\dr_tor.ctl")));
    EXPECT_FALSE(installationExists(drives));

    createDemoInstallation(drives, clock, {40, 7});
    EXPECT_TRUE(installationExists(drives));
    EXPECT_FALSE(fs::exists(drives.toHost("c:\\swim\\data\\demo.unfinished")));
    // A reference installation made in a clean folder with the same clock and parameters gives the
    // bytes that a first successful run produces.
    test::TempDir reference;
    const platform::Drives fresh(reference.path());
    createDemoInstallation(fresh, clock, {40, 7});
    for (const char* file : {"c:\\swim\\data\\ken13\\Otoko\\kozin.dat",
             "c:\\swim\\data\\ken13\\dantai.dat", "c:\\hakuten\\ctl\\dr_tor.ctl"})
        EXPECT_EQ(test::readFile(drives.toHost(file)), test::readFile(fresh.toHost(file))) << file;
}

} // namespace
} // namespace swimreg::startup
