// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/Store.h"

#include "platform/Error.h"
#include "platform/Text.h"
#include "support/DataFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace swimreg::store {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::toHex;
using test::writeFile;

// DataFolder supplies wv and the data() paths that every test works under.
class StoreTest : public ::testing::Test, protected test::DataFolder { };

TEST_F(StoreTest, OpenRegisterCreatesTheMissingFolders)
{
    OpenRegister(wv);
    // A new register holds no competitors.
    EXPECT_EQ(wv.registerCount, 0);
    for (const char* folder :
        {"ken13", "ken13/Otoko", "ken13/Onna", "ken13/Otoko/img", "ken13/Onna/img"})
        EXPECT_TRUE(fs::is_directory(data(folder))) << folder;
    EXPECT_TRUE(fs::exists(data("ken13/Otoko/kozin.dat")));
}

TEST_F(StoreTest, OpenRegisterFindsFoldersWhateverTheirCase)
{
    fs::create_directories(data("KEN13/otoko"));
    // The lower-case folders must not be created beside the existing upper-case ones.
    wv.registerCount = 0;
    OpenRegister(wv);
    EXPECT_TRUE(fs::exists(data("KEN13/otoko/kozin.dat")));
    EXPECT_FALSE(fs::exists(data("ken13")));
}

TEST_F(StoreTest, OpenRegisterReportsAFolderItCannotCreate)
{
    writeFile(data("ken13"), "a file where the folder should be");
    EXPECT_THROW(OpenRegister(wv), platform::Error);
}

TEST_F(StoreTest, CompetitorOneIsRecordElevenAndTheHeaderFollowsEveryWrite)
{
    OpenRegister(wv);
    // The count is set before writing, because each write also writes this count into the header.
    wv.registerCount = 1;
    wv.current.Bango = "0000001";
    WriteCompetitor(wv, 1);
    const std::string file = readFile(data("ken13/Otoko/kozin.dat"));
    ASSERT_EQ(file.size(), 11u * 1024);
    EXPECT_EQ(toHex(file.substr(0, 4)), "01 00 00 00");
    // The ten records before competitor 1 are the header, zero apart from the count, so competitor
    // 1 begins at byte 10240.
    EXPECT_EQ(file.substr(4, 10236), std::string(10236, '\0'));
    EXPECT_EQ(file.substr(10240, 7), "0000001");

    wv.current = CompetitorRecord::empty();
    ReadCompetitor(wv, 1);
    EXPECT_EQ(wv.current.Bango, "0000001");
    // Number 0 gives the empty record, not the header bytes.
    ReadCompetitor(wv, 0);
    EXPECT_EQ(wv.current, CompetitorRecord::empty());
}

TEST_F(StoreTest, ReadingBeyondTheEndGivesZeroBytes)
{
    OpenRegister(wv);
    ReadCompetitor(wv, 5);
    EXPECT_EQ(wv.current.Seinen, 0);
    // A record past the end of the file reads as all zero bytes, unlike the empty record, whose
    // ImgNo is "99999".
    EXPECT_EQ(wv.current.ImgNo, std::string(5, '\0'));
    EXPECT_EQ(wv.current.encode(), std::string(1024, '\0'));
}

TEST_F(StoreTest, EmptyTeamFileHasNoTeams)
{
    fs::create_directories(data("ken13"));
    // Nine bytes are less than one header, so the file counts as holding no teams.
    writeFile(data("ken13/dantai.dat"), "123456789");
    wv.teamCount = 99;
    OpenTeamFile(wv);
    EXPECT_EQ(wv.teamCount, 0);
}

TEST_F(StoreTest, TeamWithBlankSportFlagsReadsAsAllClear)
{
    fs::create_directories(data("ken13"));
    OpenTeamFile(wv);
    TeamRecord t = TeamRecord::empty();
    t.Bango = "13005";
    t.Shubetu = "      ";
    // Writing team 3 raises the count to 3, and reopening reads the same count back from the
    // header.
    WriteTeam(wv, 3, t);
    EXPECT_EQ(wv.teamCount, 3);
    OpenTeamFile(wv);
    EXPECT_EQ(wv.teamCount, 3);
    const TeamRecord back = ReadTeam(wv, 3);
    EXPECT_EQ(back.Bango, "13005");
    EXPECT_EQ(back.Shubetu, "000000");
    // Team 3 lies at record 12 on disk. Its blank flags stay blank there and read as "000000".
    EXPECT_EQ(readFile(data("ken13/dantai.dat")).substr(12 * 384 + 72, 6), "      ");
}

TEST_F(StoreTest, VenueCountNeverDecreasesAndVenueZeroIsTheHeader)
{
    wv.venueName = "辰巳";
    WriteVenue(wv, 5);
    wv.venueName = "横浜";
    // Writing a lower number does not lower the count from 5.
    WriteVenue(wv, 2);
    ReadVenue(wv, 5);
    EXPECT_EQ(wv.venueCount, 5);
    EXPECT_EQ(wv.venueName, "辰巳          ");
    ReadVenue(wv, 9);
    // Venue 9 lies past the end, so its name reads as twelve zero bytes.
    EXPECT_EQ(wv.venueName, std::string(12, '\0'));

    wv.venueName = "消える";
    // Writing venue 0 rewrites the header with the current count of 5, and the name is not kept.
    WriteVenue(wv, 0);
    const std::string file = readFile(data("Basho.dat"));
    EXPECT_EQ(toHex(file.substr(0, 17)), toHex(countHeader32(17, 5)));
}

TEST_F(StoreTest, FileNamesMatchWhateverTheirCase)
{
    writeFile(data("basho.dat"), countHeader32(17, 1) + VenueRecord {"千葉"}.encode());
    ReadVenue(wv, 1);
    EXPECT_EQ(wv.venueName, "千葉          ");
    wv.venueName = "幕張";
    WriteVenue(wv, 2);
    EXPECT_FALSE(fs::exists(data("Basho.dat")));
    // The existing lower-case basho.dat is extended to a header plus two 17-byte records.
    EXPECT_EQ(readFile(data("basho.dat")).size(), 3u * 17);
}

TEST_F(StoreTest, RecordNumbersOfSlotsAndVenuesStayWithin16Bits)
{
    EXPECT_THROW(WriteVenue(wv, 32767), platform::Error);
    fs::create_directories(data("ken13"));
    OpenTeamFile(wv);
    // With team 3 at record 12, team 32760 would lie at record 32769.
    EXPECT_THROW(ReadTeam(wv, 32760), platform::Error);
}

TEST_F(StoreTest, ManagedFlagsAndPrefectureTable)
{
    // One flag per prefecture, prefecture p at character p - 1. Any character but '0' sets the
    // flag, and prefecture 81 lies past the 80 flags.
    writeFile(data("kanriken.ctl"), "0000000000001x" + std::string(66, '0'));
    ReadManagedPrefectures(wv);
    EXPECT_FALSE(isManaged(wv, 12));
    EXPECT_TRUE(isManaged(wv, 13));
    EXPECT_TRUE(isManaged(wv, 14)); // anything but "0" counts
    EXPECT_FALSE(isManaged(wv, 81));

    WritePrefecture(wv, "c:\\data\\ken.ctl", 13, {"東京都", "ﾄｳｷｮｳ", "関東"});
    const auto table = ReadPrefectureTable(wv, "c:\\data\\ken.ctl");
    ASSERT_EQ(table.size(), 80u);
    EXPECT_EQ(platform::text::trim(table[12].name), "東京都");
    // The file lands in the data folder as ken.ctl. Prefecture 13 is the 13th 20-byte record, with
    // no header before it.
    EXPECT_EQ(readFile(data("ken.ctl")).size(), 13u * 20);
}

} // namespace
} // namespace swimreg::store
