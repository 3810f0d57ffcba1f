// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "relay/RelayLists.h"

#include "RelayInstallation.h"
#include "platform/Error.h"
#include "store/Store.h"
#include "support/ExpectError.h"

#include <gtest/gtest.h>

namespace swimreg::relay {
namespace {

using swimreg::test::readFile;

std::string fixture(std::string_view name)
{
    // SWIMREG_RELAY_FIXTURES is a build-time definition naming the folder of the expected list
    // files.
    return readFile(std::filesystem::path(SWIMREG_RELAY_FIXTURES) / std::string(name));
}

struct Swimmer {
    std::string name;
    std::int16_t age;
};

// Only the fields the lists print are set; all others stay as in RelayRecord::empty().
RelayRecord entry(std::int32_t time, std::int32_t first, std::string team, std::string venue,
    std::string date, std::array<Swimmer, kSwimmers> swimmers)
{
    RelayRecord r = RelayRecord::empty();
    r.Kiro = time;
    r.kiro1ei = first;
    r.Shozoku = std::move(team);
    r.Basho = std::move(venue);
    r.Nichi = std::move(date);
    for (int s = 0; s < kSwimmers; ++s) {
        r.Namae[s] = swimmers[s].name;
        r.Nenrei[s] = swimmers[s].age;
    }
    return r;
}

RelayRecord tokyo(std::int32_t time, std::int32_t first, std::array<Swimmer, kSwimmers> swimmers)
{
    return entry(time, first, "ＳＣ水泳クラブ東京", "市民プール", "2008/06/01", swimmers);
}

RelayRecord osaka(std::int32_t time, std::int32_t first, std::string team,
    std::array<Swimmer, kSwimmers> swimmers)
{
    return entry(time, first, std::move(team), "なみはやドーム", "2008/07/20", swimmers);
}

// Four swimmers named after one family plus a full-width space and 一..四, all of the same age.
std::array<Swimmer, kSwimmers> four(std::string_view family, std::int16_t age)
{
    std::array<Swimmer, kSwimmers> s;
    const char* numbers[] = {"一", "二", "三", "四"};
    for (int i = 0; i < kSwimmers; ++i)
        s[i] = {std::string(family) + "　" + numbers[i], age};
    return s;
}

class RelayListsTest : public ::testing::Test {
protected:
    // Prefecture 1 is managed but given no relays. Its code is "01", as the end of the first test
    // shows.
    test::RelayInstallation inst {1, 13, 27};
};

TEST_F(RelayListsTest, ListsMatchTheirFixturesByteForByte)
{
    const std::string kana = "ｱｲｳｴｵｶｷｸｹｺ";
    inst.writeRelays("13", "otoko", 0, 23,
        {
            tokyo(14523, 2550,
                {{{"山田　一郎", 13}, {"鈴木　二郎", 9}, {"佐藤　三郎", 13},
                    {"田中　四郎太郎丸様", 0}}}),
            tokyo(0, 2000, four("消", 10)), // dropped in the maintenance window
            tokyo(14700, 9, four("北", 12)),
            tokyo(14700, 0, four("東", 11)),
        });
    auto west = four("西", 40);
    // Ages 40, 41, 42, 43. South ends as 15, 15, 14, 16.
    for (std::int16_t s = 0; s < kSwimmers; ++s)
        west[s].age = static_cast<std::int16_t>(40 + s);
    auto south = four("南", 15);
    south[2].age = 14;
    south[3].age = 16;
    inst.writeRelays("27", "otoko", 0, 23,
        {
            osaka(14523, 0, "堺ＳＣ", south),
            osaka(123456, 30102, "堺ＳＣ", west),
            osaka(5023, 1234, "大阪ＳＳ", {{{kana, 10}, {kana, 11}, {kana, 12}, {kana, 100}}}),
        });
    // Not managed: never listed, however fast.
    inst.writeRelays("14", "otoko", 0, 23, {tokyo(100, 0, four("速", 20))});
    // Another course and sex: not in these lists.
    inst.writeRelays("13", "otoko", 1, 23, {tokyo(200, 0, four("短", 20))});
    inst.writeRelays("13", "onna", 0, 23, {tokyo(300, 0, four("女", 20))});
    // 26 relays in the reverse of their order of time.
    std::vector<RelayRecord> many;
    // Times from 20026 down to 20001, written slowest first. Numbers below 10 get a zero, so names
    // run 選手01..選手26.
    for (int i = 26; i >= 1; --i) {
        const std::string n = (i < 10 ? "選手0" : "選手") + std::to_string(i);
        many.push_back(tokyo(
            20000 + i, 0, {{{n + "Ａ", 20}, {n + "Ｂ", 21}, {n + "Ｃ", 22}, {n + "Ｄ", 23}}}));
    }
    inst.writeRelays("13", "otoko", 0, 24, many);

    const RelayListsSummary s = writeRelayLists(inst.wv);
    // Code 23 lists 6 entries: three from 13 once the zero time is dropped, and three from 27. The
    // unmanaged prefecture 14, course 1 and "onna" files are not counted. Code 24 lists all 26.
    EXPECT_EQ(s.listed[0], 6);
    EXPECT_EQ(s.listed[1], 26);
    EXPECT_EQ(readFile(inst.exchange("ML23.csv")), fixture("ML23.csv"));
    EXPECT_EQ(readFile(inst.exchange("ML24.csv")), fixture("ML24.csv"));
    // A list is written for every code, empty when no relay exists.
    for (int code = 25; code <= 29; ++code) {
        const auto path = inst.exchange("ML" + std::to_string(code) + ".csv");
        ASSERT_TRUE(std::filesystem::exists(path)) << code;
        EXPECT_EQ(std::filesystem::file_size(path), 0u) << code;
    }
    // No relay file is created for a prefecture without relays.
    EXPECT_FALSE(std::filesystem::exists(inst.relayPath("01", "otoko", 0, 23)));
    // The window ends on the first prefecture's female register.
    EXPECT_EQ(inst.wv.prefCode, "01");
    EXPECT_EQ(inst.wv.sexFolder, "onna");
    EXPECT_TRUE(inst.wv.registerFile.isOpen());
}

TEST_F(RelayListsTest, WomenShortCourseListsAreRewritten)
{
    swimreg::test::writeFile(inst.exchange("FS29.csv"), "old list");
    inst.writeRelays("27", "onna", 1, 29, {osaka(80000, 0, "堺ＳＣ", four("南", 15))});
    // The working values' sex and course decide which files are read and the list names (FS), and
    // any old list is overwritten.
    inst.wv.sexFolder = "onna";
    inst.wv.course = 1;
    writeRelayLists(inst.wv);
    const std::string list = readFile(inst.exchange("FS29.csv"));
    EXPECT_EQ(
        list.substr(0, list.find("\r\n")), platform::cp932::encode("女子 ８００ｍフリーリレー"));
    // Time 80000 appears as " 8:00.00" in first place.
    EXPECT_NE(list.find(" 1, 8:00.00,"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(inst.exchange("FS23.csv")), 0u);
}

TEST_F(RelayListsTest, DamagedRelayFileEndsTheCommand)
{
    inst.writeRelays("13", "otoko", 0, 24, {tokyo(20000, 0, four("北", 12))});
    const auto path = inst.relayPath("13", "otoko", 0, 24);
    std::string bytes = readFile(path);
    // Setting the count's top byte gives a negative count and error 9. ML23 is written before code
    // 24 is reached, and the damaged file stays unchanged.
    bytes[3] = '\x80'; // a negative count
    swimreg::test::writeFile(path, bytes);
    swimreg::test::expectError(9, [&] { writeRelayLists(inst.wv); });
    EXPECT_TRUE(std::filesystem::exists(inst.exchange("ML23.csv")));
    EXPECT_FALSE(std::filesystem::exists(inst.exchange("ML24.csv")));
    EXPECT_EQ(readFile(path), bytes);
}

} // namespace
} // namespace swimreg::relay
