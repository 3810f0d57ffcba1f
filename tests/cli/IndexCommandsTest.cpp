// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "CliRun.h"
#include "store/Index.h"
#include "store/Store.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

namespace swimreg {
namespace {

namespace fs = std::filesystem;

using test::CliRun;
using test::runCli;

// An installation with prefecture 13 managed and three competitors in its male register,
// entered out of every order.
class IndexCommandsTest : public ::testing::Test {
protected:
    IndexCommandsTest()
        : wv(platform::Drives(dir / "drives"))
    {
        // The drives root is dir/drives and the data folder dir/data, given with a trailing slash.
        fs::create_directories(dir / "data");
        wv.dataFolder = (dir / "data").string() + "/";
        wv.managedFlags = std::string(store::kManagedFlagsLength, '0');
        wv.managedFlags[12] = '1';
        store::WriteManagedPrefectures(wv);
        wv.prefCode = "13";
        store::OpenRegister(wv);
        // Competitors land in the order added: 1 is 0000003, 2 is 0000001, 3 is 0000002; only 1
        // and 2 have a team.
        add("0000003", "ﾀﾅｶ", 20000101, "1", "13001");
        add("0000001", "ｻﾄｳ", 19990505, "5", "13002");
        add("0000002", "ﾀﾅｶ ﾊﾅｺ", 20000101, "5", "");
        wv.registerFile.close();
    }

    void add(
        const char* bango, const char* kana, std::int32_t seinen, const char* sei, const char* team)
    {
        wv.current = store::CompetitorRecord::empty();
        wv.current.Bango = bango;
        wv.current.Kanamei = kana;
        wv.current.Seinen = seinen;
        wv.current.Sei = sei;
        wv.current.Shozoku[0] = team;
        // The count is raised before the write, so the k-th call writes competitor k.
        store::WriteCompetitor(wv, ++wv.registerCount);
    }

    CliRun cli(std::vector<std::string> args) const
    {
        args.insert(
            args.begin(), {"--root", (dir / "drives").string(), "--data", (dir / "data").string()});
        return runCli(args);
    }

    test::TempDir dir;
    store::WorkingValues wv;
};

TEST_F(IndexCommandsTest, RebuildThenFindInEachIndex)
{
    const CliRun rebuilt = cli({"rebuild-index"});
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.out;
    // Only two competitors have a team, matching the two old-number entries.
    EXPECT_EQ(
        rebuilt.out, "index files of ken13 otoko rebuilt: 3 competitors, 2 old-number entries\n");
    const fs::path register_ = dir / "data" / "ken13" / "Otoko";
    for (const char* name : {"IndexB.dat", "IndexK.dat", "IndexN.dat", "IndexT.dat", "IndexQ.dat"})
        EXPECT_TRUE(fs::exists(register_ / name)) << name;

    struct Case {
        std::string index, key, out;
    };
    // In kana order the index holds ｻﾄｳ (competitor 2), ﾀﾅｶ (1) and ﾀﾅｶ ﾊﾅｺ (3), so the partial
    // key ﾀﾅｶ ﾊ lands on position 3; old-number 13001200001011 is team 13001, birth 20000101 and
    // sex 1 of competitor 1. A miss still reports a position, with competitor 0.
    const Case cases[] = {
        {"number", "0000002", "found: index position 2, competitor 3\n"},
        {"number", "9999999", "not found: index position 0, competitor 0\n"},
        {"kana", "ｻﾄｳ", "found: index position 1, competitor 2\n"},
        {"kana", "ﾀﾅｶ ﾊ", "found: index position 3, competitor 3\n"},
        {"birth", "19990505", "found: index position 1, competitor 2\n"},
        {"birth", "20100101", "not found: index position 3, competitor 0\n"},
        {"old-number", "13001200001011", "found: index position 1, competitor 1\n"},
        {"old-number", "13001200001015", "not found: index position 2, competitor 0\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = cli({"find", c.index, c.key});
        EXPECT_EQ(r.status, 0) << c.index << " " << c.key;
        EXPECT_EQ(r.out, c.out) << c.index << " " << c.key;
    }
}

TEST_F(IndexCommandsTest, UsageErrorsAndADamagedRegister)
{
    // An unknown index, a missing key and an extra argument are usage errors, status 2.
    EXPECT_EQ(cli({"find", "colour", "red"}).status, 2);
    EXPECT_EQ(cli({"find", "number"}).status, 2);
    EXPECT_EQ(cli({"rebuild-index", "now"}).status, 2);

    // A count far beyond the file is reported, not read.
    std::string bytes = test::readFile(dir / "data" / "ken13" / "Otoko" / "kozin.dat");
    // The count is the int32 at offset 0; 2000000000 records could never fit the file.
    store::bytes::putInt32(bytes, 0, 2000000000);
    test::writeFile(dir / "data" / "ken13" / "Otoko" / "kozin.dat", bytes);
    EXPECT_EQ(cli({"rebuild-index"}).status, 1);
}

// The trace needs no Qt and no printer: the list of a register with one pair of equal kana.
TEST_F(IndexCommandsTest, CheckDuplicatesPrintsWhereTold)
{
    store::OpenRegister(wv);
    // A fourth ﾀﾅｶ, born 19980101, gives the register one pair of equal kana; the indexes are
    // rebuilt so the check sees it.
    add("0000004", "ﾀﾅｶ", 19980101, "1", "13003");
    wv.registerFile.close();
    ASSERT_EQ(cli({"rebuild-index"}).status, 0);
    // A trace: destination writes each printer call as a line of text to the file instead of
    // printing.
    const std::string trace = "trace:" + (dir / "list.txt").string();

    const CliRun r = cli({"--print-to", trace, "check-duplicates", "kana"});
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string list = test::readFile(dir / "list.txt");
    EXPECT_TRUE(list.starts_with("job\nfont 12 ＭＳ 明朝\ntext 0 0   順番")) << list;
    // The pair is on rows 240 apart, competitor 4 before competitor 1, each with its number and,
    // at x 4920, its kana.
    for (const char* line :
        {"\ntext 0 480      1    4     -   0000004 ", "\ntext 4920 480 ﾀﾅｶ             \n",
            "\ntext 0 720      2    1     -   0000003 ", "\ntext 4920 720 ﾀﾅｶ             \n"})
        EXPECT_NE(list.find(line), std::string::npos) << line << "\n" << list;
    // A rule of 96 dashes on the next row closes the list before the job ends.
    EXPECT_TRUE(list.ends_with("text 0 960 " + std::string(96, '-') + "\nend\n")) << list;

    // No key, the key team and the unknown destination fax are usage errors.
    EXPECT_EQ(cli({"--print-to", trace, "check-duplicates"}).status, 2);
    EXPECT_EQ(cli({"--print-to", trace, "check-duplicates", "team"}).status, 2);
    EXPECT_EQ(cli({"--print-to", "fax", "check-duplicates", "kana"}).status, 2);
    fs::remove(dir / "data" / "ken13" / "Otoko" / "IndexQ.dat");
    // Without IndexQ.dat the old-number check fails, status 1.
    EXPECT_EQ(cli({"--print-to", trace, "check-duplicates", "old-number"}).status, 1);
}

TEST_F(IndexCommandsTest, TeamsVenuesAndTheTeamList)
{
    // With no team or venue file yet, both listings print nothing.
    EXPECT_EQ(cli({"teams"}).out, "");
    EXPECT_EQ(cli({"venues"}).out, "");
    store::OpenTeamFile(wv);
    for (const auto& [code, name, month] :
        {std::tuple {"13001", "ﾐﾅﾐ", 200404}, std::tuple {"13120", "ｷﾀ", 200510}}) {
        store::TeamRecord t = store::TeamRecord::empty();
        t.Bango = code;
        t.Danmei2 = name;
        t.Torbi = month;
        // Each team goes to slot teamCount + 1; the second landing in slot 2 shows that the first
        // write raised the count.
        store::WriteTeam(wv, static_cast<std::int16_t>(wv.teamCount + 1), t);
    }
    wv.teamFile.close();
    wv.venueName = "ﾀﾂﾐ";
    // Only venue slot 2 is named, so slot 1 lists with an empty name.
    store::WriteVenue(wv, 2);

    const CliRun teams = cli({"teams"});
    ASSERT_EQ(teams.status, 0);
    EXPECT_EQ(teams.out,
        "    1 13001 ﾐﾅﾐ          200404\n"
        "    2 13120 ｷﾀ           200510\n");
    const CliRun venues = cli({"venues"});
    ASSERT_EQ(venues.status, 0);
    EXPECT_EQ(venues.out, "    1 \n    2 ﾀﾂﾐ         \n");

    const std::string trace = "trace:" + (dir / "teams.txt").string();
    // The printed list holds only teams registered in 200404: 13001 appears at x 1440, y 1920, and
    // 13120 of 200510 does not.
    ASSERT_EQ(cli({"--print-to", trace, "print-team-list"}).status, 0);
    const std::string list = test::readFile(dir / "teams.txt");
    EXPECT_NE(list.find("text 1440 1920 13001\n"), std::string::npos) << list;
    EXPECT_EQ(list.find("13120"), std::string::npos) << list;
    EXPECT_TRUE(list.ends_with("end\n")) << list;

    // A team file that cannot be read ends the command with status 1.
    fs::remove(dir / "data" / "ken13" / "dantai.dat");
    // A folder in place of dantai.dat makes the team file unreadable; an extra argument to teams
    // is a usage error.
    fs::create_directory(dir / "data" / "ken13" / "dantai.dat");
    EXPECT_EQ(cli({"teams"}).status, 1);
    EXPECT_EQ(cli({"teams", "all"}).status, 2);
}

} // namespace
} // namespace swimreg
