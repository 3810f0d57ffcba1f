// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "teams/TeamNames.h"

#include "store/Records.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>

namespace swimreg::teams {
namespace {

namespace fs = std::filesystem;

// This builds a team with only the code and the short name set.
store::TeamRecord team(std::string bango, std::string shortName)
{
    store::TeamRecord t = store::TeamRecord::empty();
    t.Bango = std::move(bango);
    t.Danmei2 = std::move(shortName);
    return t;
}

// dantai.dat of a prefecture with these slots and header count.
void writeTeamFile(const test::DataFolder& data, std::string_view pref,
    const std::vector<store::TeamRecord>& slots, std::int16_t count)
{
    // The count header comes first, then zero bytes up to 10 records, and the slots start at
    // record 10, as in the register files.
    std::string bytes = store::countHeader16(store::team::kLength, count);
    bytes.resize(10 * store::team::kLength, '\0');
    for (const store::TeamRecord& t : slots)
        bytes += t.encode();
    fs::create_directories(data.data("ken" + std::string(pref)));
    test::writeFile(data.data("ken" + std::string(pref) + "/dantai.dat"), bytes);
}

class TeamNamesTest : public ::testing::Test {
protected:
    TeamNamesTest()
    {
        // Prefecture 27 holds four slots but counts 3. Slot 4 (27005) lies outside the count, and
        // 27001 appears twice, in slots 1 and 3.
        writeTeamFile(data, "27",
            {team("27001", "ｵｵｻｶSC"), team("27002", "難波水泳"), team("27001", "二番目"),
                team("27005", "数の外")},
            3);
        writeTeamFile(data, "13", {team("13001", "東京SC")}, 1);
        // A count far beyond the slots the file holds.
        writeTeamFile(data, "14", {team("14001", "横浜")}, 500);
    }

    test::DataFolder data;
};

TEST_F(TeamNamesTest, TheTeamNumberChoosesThePrefectureAndTheFirstSlotWins)
{
    // A decoded field is padded to as many characters as it has bytes.
    const struct {
        std::string number;
        std::string name;
    } cases[] = {
        {"27001", "ｵｵｻｶSC      "}, {"27002", "難波水泳        "}, {"13001", "東京SC        "},
        {"14001", "横浜          "}, {"27005", ""}, // beyond the header's count
        {"27003", ""}, {"13002", ""}, {"00001", ""}, // no prefecture
        {"     ", ""}, {"", ""}, {"2700", ""}, // compared as the padded field: "2700 " is no team
    };
    // The one-shot lookup and the reusable lookup object must give the same name for every case.
    TeamShortNames names(data.wv);
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.number + "]");
        EXPECT_EQ(teamShortName(data.wv, c.number), c.name);
        EXPECT_EQ(names.find(c.number), c.name);
    }
}

TEST_F(TeamNamesTest, AMissingPrefectureOrTeamFileGivesNoNameAndCreatesNothing)
{
    // ken30 exists without dantai.dat, and ken31 does not exist. Neither lookup may create either
    // one.
    fs::create_directories(data.data("ken30"));
    TeamShortNames names(data.wv);
    for (const std::string number : {"30001", "31001"}) {
        EXPECT_EQ(teamShortName(data.wv, number), "");
        EXPECT_EQ(names.find(number), "");
    }
    EXPECT_FALSE(fs::exists(data.data("ken31")));
    EXPECT_FALSE(fs::exists(data.data("ken30/dantai.dat")));
}

TEST_F(TeamNamesTest, AShortTeamFileHasNoTeams)
{
    fs::create_directories(data.data("ken40"));
    // The file has only three bytes, less than a header record, so no team can be read from it.
    test::writeFile(data.data("ken40/dantai.dat"), std::string("\x05\x00\x34", 3));
    EXPECT_EQ(teamShortName(data.wv, "40001"), "");
}

TEST_F(TeamNamesTest, WebModeLooksInTheWorkCopy)
{
    // In web mode the lookup reads the copy under hakuten/temp. That copy is made from prefecture
    // 27's file, so 27002 still finds its name.
    data.wv.webMode = true;
    fs::create_directories(data.dir / "c" / "hakuten" / "temp");
    test::writeFile(data.dir / "c" / "hakuten" / "temp" / "dantai.dat",
        test::readFile(data.data("ken27/dantai.dat")));
    EXPECT_EQ(teamShortName(data.wv, "27002"), "難波水泳        ");
}

} // namespace
} // namespace swimreg::teams
