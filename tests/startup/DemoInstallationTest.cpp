// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "startup/DemoInstallation.h"

#include "platform/Error.h"
#include "platform/Text.h"
#include "startup/ControlFiles.h"
#include "store/Index.h"
#include "store/Store.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace swimreg::startup {
namespace {

namespace fs = std::filesystem;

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
    store::ReadManagedPrefectures(wv);
    const auto table = store::ReadPrefectureTable(wv, "c:\\hakuten\\ctl\\ken.ctl");
    EXPECT_EQ(platform::text::trim(table[0].name), "北海道");
    EXPECT_EQ(platform::text::trim(table[46].name), "沖縄県");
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
            ASSERT_EQ(wv.registerCount, 40);
            wv.sortOrder = 0;
            store::OpenActiveIndex(wv);
            EXPECT_EQ(wv.indexCount, 40);
            for (std::int32_t k = 1; k <= wv.registerCount; ++k) {
                store::ReadCompetitor(wv, k);
                EXPECT_EQ(wv.current.Shozoku[0].substr(0, 2), wv.prefCode);
                EXPECT_EQ(wv.current.Sei == "5", std::string(sex) == "onna");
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

TEST_F(DemoInstallationTest, NeverOverwritesAnInstallation)
{
    const fs::path kozin = drives.toHost("c:\\swim\\data\\ken13\\Otoko\\kozin.dat");
    const std::string before = test::readFile(kozin);
    EXPECT_TRUE(installationExists(drives));
    EXPECT_THROW(
        createDemoInstallation(drives, platform::Clock(platform::Date {2026, 12, 12}), {40, 8}),
        platform::Error);
    EXPECT_EQ(test::readFile(kozin), before);
}

} // namespace
} // namespace swimreg::startup
