// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "relay/RelayAdjust.h"

#include "RelayInstallation.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace swimreg::relay {
namespace {

using test::relay;

const std::array<std::string, kSwimmers> kTeamA {"山田　一郎", "鈴木 二郎", "佐藤三郎", "田中四郎"};
const std::array<std::string, kSwimmers> kTeamB {"高橋", "伊藤", "渡辺", "中村"};

// The times left, in file order.
std::vector<std::int32_t> timesAfterRemoval(std::vector<RelayRecord> entries)
{
    std::vector<bool> changed;
    const std::int32_t n = removeRepeats(entries, changed);
    std::vector<std::int32_t> times;
    for (std::int32_t k = 0; k < n; ++k)
        times.push_back(entries[static_cast<std::size_t>(k)].Kiro);
    return times;
}

TEST(RemoveRepeatsTest, KeepsOneEntryPerTeamWithTheBetterTime)
{
    const struct {
        const char* what;
        std::vector<RelayRecord> entries;
        std::vector<std::int32_t> left;
    } cases[] = {
        {"three repeats", {relay(15000, kTeamA), relay(14500, kTeamA), relay(14700, kTeamA)},
            {14500}},
        {"one entry", {relay(15000, kTeamA)}, {15000}},
        {"no entry", {}, {}},
        // The last entry moves into the place of a removed one.
        {"two teams",
            {relay(15000, kTeamA), relay(16000, kTeamB), relay(14000, kTeamA), relay(17000, kTeamB),
                relay(18000, {"a", "b", "c", "d"})},
            {14000, 16000, 18000}},
        // A dropped entry (time 0) never wins against a real time, in either order.
        {"dropped after", {relay(14500, kTeamA), relay(0, kTeamA)}, {14500}},
        {"dropped before", {relay(0, kTeamA), relay(14500, kTeamA)}, {14500}},
        {"both dropped", {relay(0, kTeamA), relay(0, kTeamA)}, {0}},
        // Names are compared swimmer by swimmer, not joined.
        {"names split differently",
            {relay(15000, {"AB", "C", "D", "E"}), relay(14000, {"A", "BC", "D", "E"})},
            {15000, 14000}},
        {"swimmers in another order",
            {relay(15000, {"A", "B", "C", "D"}), relay(14000, {"B", "A", "C", "D"})},
            {15000, 14000}},
        // Spaces do not make another swimmer.
        {"spaces",
            {relay(15000, {"山田 一郎", "B", "C", "D"}),
                relay(14000, {"山田　一郎", "B", "C", "D"})},
            {14000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timesAfterRemoval(c.entries), c.left) << c.what;
}

TEST(RemoveRepeatsTest, EqualTimesKeepTheEarlierEntry)
{
    std::vector<RelayRecord> entries {relay(14500, kTeamA, "先"), relay(14500, kTeamA, "後")};
    std::vector<bool> changed;
    ASSERT_EQ(removeRepeats(entries, changed), 1);
    EXPECT_EQ(entries[0].Shozoku, "先");
    EXPECT_FALSE(changed[0]);
}

TEST(RelayAdjustTest, FilesOfTheCurrentSexAndCourseOfManagedPrefectures)
{
    test::RelayInstallation inst {13, 27};
    const std::vector<RelayRecord> twice {
        relay(15000, kTeamA), relay(14500, kTeamA), relay(16000, kTeamB)};
    inst.writeRelays("13", "otoko", 1, 23, twice);
    inst.writeRelays("27", "otoko", 1, 29, twice);
    inst.writeRelays("13", "otoko", 0, 23, twice); // the other course
    inst.writeRelays("13", "onna", 1, 23, twice); // the other sex
    inst.writeRelays("14", "otoko", 1, 23, twice); // not managed
    const auto untouched = swimreg::test::readFile(inst.relayPath("13", "otoko", 0, 23));
    const auto before = swimreg::test::readFile(inst.relayPath("13", "otoko", 1, 23));

    inst.wv.course = 1;
    const RelayAdjustSummary s = adjustRelays(inst.wv);
    EXPECT_EQ(s.files, 2);
    EXPECT_EQ(s.removed, 2);
    for (const auto& [pref, code] : {std::pair {"13", 23}, std::pair {"27", 29}}) {
        const auto left = inst.relays(pref, "otoko", 1, code);
        ASSERT_EQ(left.size(), 2u);
        EXPECT_EQ(left[0].Kiro, 14500);
        EXPECT_EQ(left[1].Kiro, 16000);
    }
    EXPECT_EQ(swimreg::test::readFile(inst.relayPath("13", "otoko", 0, 23)), untouched);
    EXPECT_EQ(inst.relays("13", "onna", 1, 23).size(), 3u);
    EXPECT_EQ(inst.relays("14", "otoko", 1, 23).size(), 3u);

    // The record beyond the new count keeps what it held; no file was created for other events.
    const auto after = swimreg::test::readFile(inst.relayPath("13", "otoko", 1, 23));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(3 * 256), before.substr(3 * 256));
    EXPECT_FALSE(std::filesystem::exists(inst.relayPath("13", "otoko", 1, 24)));
    // The main window's end state.
    EXPECT_EQ(inst.wv.prefCode, "13");
    EXPECT_EQ(inst.wv.sexFolder, "otoko");
}

} // namespace
} // namespace swimreg::relay
