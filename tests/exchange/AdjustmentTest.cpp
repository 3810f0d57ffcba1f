// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/Adjustment.h"

#include "Installation.h"
#include "platform/Error.h"
#include "store/Index.h"
#include "store/Store.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace swimreg::exchange {
namespace {

using store::CompetitorRecord;
using test::competitor;

// The prefecture and sex every fixture competitor is added to.
constexpr std::string_view kPref = "13";
constexpr std::string_view kSex = "otoko";

// A competitor with these five team slots and these best-record slot digits (course 0, events
// 0, 1, ...).
CompetitorRecord withSlots(std::vector<std::string> teams, std::string_view sho)
{
    // Each digit gets a non-zero time, so every listed slot digit belongs to a record that exists.
    // A digit names a team slot counting from 1.
    CompetitorRecord r = competitor("0000001", "ﾃｽﾄ", 19990101, "1", std::move(teams));
    for (std::size_t e = 0; e < sho.size(); ++e) {
        r.Sho[0][e] = std::string(1, sho[e]);
        r.Kiroku[0][e] = 3000 + static_cast<std::int32_t>(e);
    }
    return r;
}

// Joins the first n slot digits of course 0 into one string.
std::string shoDigits(const CompetitorRecord& r, std::size_t n)
{
    std::string out;
    for (std::size_t e = 0; e < n; ++e)
        out += r.Sho[0][e];
    return out;
}

TEST(TeamSlotCleaning, RepeatedTeamsLeaveOtherSlotsAndTheirRecordsMove)
{
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::string shoBefore;
        std::vector<std::string> after;
        std::string shoAfter;
        bool changed;
    };
    // For example, in case 1 slot index 2 equals the main slot. It is blanked, and its digit '3'
    // becomes '1', so "12345" turns into "12145".
    const Case cases[] = {
        {"other 1 repeats main: slot 3 records name slot 1",
            {"00012", "00034", "00012", "00077", "     "}, "12345",
            {"00012", "00034", "     ", "00077", "     "}, "12145", true},
        {"other 2 repeats sub: slot 4 records name slot 2",
            {"00012", "00034", "00055", "00034", "     "}, "12345",
            {"00012", "00034", "00055", "     ", "     "}, "12325", true},
        // Blank equals blank: other 2 stays blank and its digits still move to the main slot.
        {"main and other 2 blank", {"     ", "00034", "00055", "     ", "00066"}, "12345",
            {"     ", "00034", "00055", "     ", "00066"}, "12315", true},
        {"main equals sub equals other 3: main wins", {"00012", "00012", "     ", "     ", "00012"},
            "5553", {"00012", "00012", "     ", "     ", "     "}, "1113", true},
        {"nothing repeats", {"00012", "00034", "00055", "00066", "00077"}, "12345",
            {"00012", "00034", "00055", "00066", "00077"}, "12345", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompetitorRecord r = withSlots(c.before, c.shoBefore);
        CleaningSummary summary;
        // The return value says whether anything changed. The summary only collects counts.
        EXPECT_EQ(cleanTeamSlots(r, summary), c.changed);
        const CompetitorRecord expected = withSlots(c.after, c.shoAfter);
        EXPECT_EQ(r.Shozoku, expected.Shozoku);
        EXPECT_EQ(shoDigits(r, c.shoBefore.size()), c.shoAfter);
    }
}

TEST(TeamSlotCleaning, NeverFillsOrMovesASlot)
{
    // Every combination of three teams over the five slots: a slot either keeps its team or
    // becomes blank, and main and sub never change.
    const std::string teams[] = {"     ", "00012", "00034"};
    // 243 = 3^5. The base-3 digits of combo pick each of the five slots' teams.
    for (int combo = 0; combo < 243; ++combo) {
        std::vector<std::string> slots;
        for (int n = 0, v = combo; n < 5; ++n, v /= 3)
            slots.push_back(teams[v % 3]);
        CompetitorRecord r = withSlots(slots, "");
        CleaningSummary summary;
        cleanTeamSlots(r, summary);
        for (int n = 0; n < 5; ++n) {
            // Main and sub must keep their team. Any other slot that differs from its start must
            // have become blank.
            if (n < 2 || r.Shozoku[n] != slots[n]) {
                EXPECT_EQ(r.Shozoku[n], n < 2 ? slots[n] : "     ") << combo << " slot " << n;
            }
        }
    }
}

class AdjustmentTest : public ::testing::Test, protected test::Installation {
protected:
    // The fixture installation manages prefecture 13 only.
    AdjustmentTest()
        : test::Installation({13})
    {
    }
    std::int32_t add(const CompetitorRecord& r) { return Installation::add(kPref, kSex, r); }
    std::string kozin() const { return swimreg::test::readFile(data("ken13/Otoko/kozin.dat")); }
    std::int32_t indexCount(const store::IndexLayout& layout)
    {
        // Reads the entry count held in the index file's first record.
        const platform::RecordFile f(
            wv.host(store::registerFilePath(wv, layout.fileName)), layout.recordLength());
        return store::readEntryCount(f);
    }
};

TEST_F(AdjustmentTest, CleaningWritesOnlyChangedCompetitorsAndRebuildsTheIndexes)
{
    add(withSlots({"00012", "00034", "     ", "     ", "     "}, "12"));
    add(withSlots({"00012", "00034", "00012", "     ", "     "}, "13"));
    const std::int32_t untouched
        = add(withSlots({"00012", "00034", "00055", "     ", "     "}, "3"));
    rebuildIndexes(kPref, kSex);
    // Index Q lists each team a competitor has: 2 + 3 + 3 = 8 entries. The blanked repeat brings
    // it to 7.
    EXPECT_EQ(indexCount(store::index::Q), 8); // the repeated 00012 counts twice

    // A byte outside every field survives only when the record is not written again.
    std::string bytes = kozin();
    // The third competitor's record starts (untouched + 9) record lengths into the file, and 1000
    // bytes into it lies a byte no field covers.
    const std::size_t gap = (untouched + 9) * store::competitor::kLength + 1000;
    bytes[gap] = 'x';
    swimreg::test::writeFile(data("ken13/Otoko/kozin.dat"), bytes);

    // Of three competitors only the second changes: one slot is blanked, and its one record digit
    // '3' becomes '1'.
    const CleaningSummary s = CleanTeamSlots(wv);
    EXPECT_EQ(s.competitors, 3);
    EXPECT_EQ(s.rewritten, 1);
    EXPECT_EQ(s.slotsCleared, 1);
    EXPECT_EQ(s.recordsRepointed, 1);
    EXPECT_EQ(kozin()[gap], 'x');
    const CompetitorRecord cleaned = Installation::competitor(kPref, kSex, 2);
    EXPECT_EQ(cleaned.Shozoku[2], "     ");
    EXPECT_EQ(cleaned.Sho[0][1], "1");
    EXPECT_EQ(indexCount(store::index::Q), 7);
}

// Times by event of course 0; 0 for none.
CompetitorRecord person(std::string_view bango, std::string_view kana, std::int32_t birth,
    std::vector<std::string> teams, std::vector<std::int32_t> times)
{
    // Each event with a time gets a date of 20080600 + event, a place from 1 to 7 and slot digit
    // "1". An event without one gets zeros and a blank digit.
    CompetitorRecord r = competitor(bango, kana, birth, "1", std::move(teams));
    for (std::size_t e = 0; e < times.size(); ++e) {
        r.Kiroku[0][e] = times[e];
        r.Kizitu[0][e] = times[e] == 0 ? 0 : 20080600 + static_cast<std::int32_t>(e);
        r.Basho[0][e] = times[e] == 0 ? 0 : times[e] % 7 + 1;
        r.Sho[0][e] = times[e] == 0 ? " " : "1";
    }
    return r;
}

TEST(MergeCompetitor, TakesWhatIsMissingAndTheFasterTimes)
{
    CompetitorRecord into = person("0000000", "ﾔﾏﾀﾞ", 19990101,
        {"00012", "     ", "00000", "00077", "     "}, {12000, 0, 13000, 11000, 0});
    // A Tavoru of 0 counts as missing, so the merge takes the other's 200804.
    into.Tavoru = 0;
    CompetitorRecord from = person("1234567", "ﾔﾏﾀﾞ", 19990101,
        {"00099", "00034", "00055", "00088", "     "}, {11500, 14000, 0, 11000, 0});
    from.Tavoru = 200804;
    from.Sho[0][1] = "2";
    mergeCompetitor(into, from);
    // A number of "0000000" counts as missing and is replaced.
    EXPECT_EQ(into.Bango, "1234567");
    EXPECT_EQ(into.Tavoru, 200804);
    // Slot by slot, only where `into` has no team ("00000" counts as none).
    EXPECT_EQ(
        into.Shozoku, (std::array<std::string, 5> {"00012", "00034", "00055", "00077", "     "}));
    // Faster kept, a missing time taken, a zero never replacing one, a tie keeping its own.
    EXPECT_EQ(into.Kiroku[0][0], 11500);
    EXPECT_EQ(into.Kizitu[0][0], 20080600);
    EXPECT_EQ(into.Kiroku[0][1], 14000);
    EXPECT_EQ(into.Sho[0][1], "2");
    EXPECT_EQ(into.Kiroku[0][2], 13000);
    EXPECT_EQ(into.Kizitu[0][2], 20080602);
    EXPECT_EQ(into.Kiroku[0][3], 11000);

    CompetitorRecord numbered = person("7654321", "ﾔﾏﾀﾞ", 19990101, {}, {});
    numbered.Tavoru = 200704;
    // A record that already has a number and a month keeps both.
    mergeCompetitor(numbered, from);
    EXPECT_EQ(numbered.Bango, "7654321");
    EXPECT_EQ(numbered.Tavoru, 200704);
}

TEST_F(AdjustmentTest, MergeJoinsOnePersonAndKeepsOthersApart)
{
    // ｱｵｷ, ﾜﾀﾞ, the other birth date and the shorter kana each share no kana and birth date pair
    // with anyone. They must come out unchanged.
    add(person("1111111", "ｱｵｷ", 19980505, {"00012"}, {10000}));
    // One person three times: only one has a number, each has one team and the fastest time
    // of one event.
    add(person("0000000", "ﾔﾏﾀﾞ ﾀﾛｳ", 19990101, {"00012"}, {12000, 0, 15000}));
    add(person("0000000", "ﾔﾏﾀﾞ ﾀﾛｳ", 20000101, {"00099"}, {9000})); // another birth date
    add(person("2222222", "ﾔﾏﾀﾞ ﾀﾛｳ", 19990101, {"     ", "00034"}, {11000, 0, 16000}));
    add(person("0000000", "ﾔﾏﾀﾞ ﾀﾛ", 19990101, {"00077"}, {8000})); // kana one shorter
    add(person(
        "0000000", "ﾔﾏﾀﾞ ﾀﾛｳ", 19990101, {"     ", "     ", "00055"}, {13000, 17000, 14000}));
    add(person("3333333", "ﾜﾀﾞ", 19970303, {"00012"}, {10500}));
    rebuildIndexes(kPref, kSex);
    const std::uint64_t size = kozin().size();

    const MergeSummary s = MergeDuplicates(wv);
    // Three records collapse into one, which makes 2 merges and 2 removals, and 7 − 2 leaves 5.
    EXPECT_EQ(s.merged, 2);
    EXPECT_EQ(s.removed, 2);
    EXPECT_EQ(s.remaining, 5);
    EXPECT_EQ(count(kPref, kSex), 5);
    // Only the count shrinks, so the file keeps its length.
    EXPECT_EQ(kozin().size(), size); // records past the count stay in the file

    std::vector<CompetitorRecord> left;
    for (std::int32_t k = 1; k <= 5; ++k)
        left.push_back(Installation::competitor(kPref, kSex, k));
    std::vector<CompetitorRecord> taro;
    std::copy_if(left.begin(), left.end(), std::back_inserter(taro), [](const CompetitorRecord& r) {
        // Kanamei is stored padded with spaces.
        return r.Kanamei == "ﾔﾏﾀﾞ ﾀﾛｳ        " && r.Seinen == 19990101;
    });
    ASSERT_EQ(taro.size(), 1U);
    const CompetitorRecord& merged = taro.front();
    EXPECT_EQ(merged.Bango, "2222222");
    EXPECT_EQ(
        merged.Shozoku, (std::array<std::string, 5> {"00012", "00034", "00055", "     ", "     "}));
    // Event 0 keeps the least of 12000, 11000 and 13000. Event 1 has only 17000. Event 2 keeps the
    // least of 15000, 16000 and 14000.
    EXPECT_EQ(merged.Kiroku[0][0], 11000);
    EXPECT_EQ(merged.Kiroku[0][1], 17000);
    EXPECT_EQ(merged.Kiroku[0][2], 14000);
    EXPECT_NE(merged.deletionMark, '1');
    for (const CompetitorRecord& r : left)
        EXPECT_NE(r.deletionMark, '1');
    const auto has = [&](std::string_view kana, std::int32_t birth) {
        // Matches the kana followed by nothing but padding, so "ﾔﾏﾀﾞ ﾀﾛ" does not match "ﾔﾏﾀﾞ
        // ﾀﾛｳ".
        return std::count_if(left.begin(), left.end(), [&](const CompetitorRecord& r) {
            return r.Kanamei.starts_with(kana)
                && r.Kanamei.substr(kana.size()).find_first_not_of(' ') == std::string::npos
                && r.Seinen == birth;
        });
    };
    EXPECT_EQ(has("ﾔﾏﾀﾞ ﾀﾛｳ", 20000101), 1);
    EXPECT_EQ(has("ﾔﾏﾀﾞ ﾀﾛ", 19990101), 1);
    EXPECT_EQ(has("ｱｵｷ", 19980505), 1);
    EXPECT_EQ(has("ﾜﾀﾞ", 19970303), 1);

    // The indexes describe the shorter register.
    EXPECT_EQ(indexCount(store::index::K), 5);
    // Q counts teams: 3 for the merged person and 1 for each of the other four, which makes 7.
    EXPECT_EQ(indexCount(store::index::Q), 7);
}

TEST_F(AdjustmentTest, CompactionFillsMarkedPlacesFromTheEnd)
{
    // Marks left by a merge that stopped before its compaction: 2 and 4 of 5.
    for (int k = 1; k <= 5; ++k) {
        CompetitorRecord r = person(
            "000000" + std::to_string(k), "ﾃｽﾄ" + std::to_string(k), 19990100 + k, {"00012"}, {});
        // '\0' leaves a record unmarked. The kana all differ, so nothing merges and only the
        // compaction acts.
        r.deletionMark = k == 2 || k == 4 ? '1' : '\0';
        add(r);
    }
    rebuildIndexes(kPref, kSex);
    const MergeSummary s = MergeDuplicates(wv);
    EXPECT_EQ(s.merged, 0);
    EXPECT_EQ(s.removed, 2);
    EXPECT_EQ(count(kPref, kSex), 3);
    std::string order;
    // The last digit of each number tells which competitor sits at each place, the places past the
    // count included.
    for (std::int32_t k = 1; k <= 5; ++k)
        order += Installation::competitor(kPref, kSex, k).Bango.back();
    // 5 moves into 4, then the new last (the copy of 5 at 4) into 2; 4 and 5 stay behind.
    EXPECT_EQ(order, "15355");
}

TEST_F(AdjustmentTest, AMarkLeftByAnEarlierMergeDoesNotRemoveThePerson)
{
    // A merge stopped before its compaction left the second record marked; the index now lists
    // it first, so it is the one the others are merged into.
    add(person("0000000", "ﾔﾏﾀﾞ", 19990101, {"00012"}, {12000}));
    CompetitorRecord marked = person("1234567", "ﾔﾏﾀﾞ", 19990101, {"00012"}, {11000});
    marked.deletionMark = '1';
    add(marked);
    rebuildIndexes(kPref, kSex);
    const MergeSummary s = MergeDuplicates(wv);
    EXPECT_EQ(s.merged, 1);
    EXPECT_EQ(s.remaining, 1);
    const CompetitorRecord left = Installation::competitor(kPref, kSex, 1);
    // Each half-width kana takes 3 bytes in UTF-8, so four of them take 12.
    EXPECT_EQ(left.Kanamei.substr(0, 4 * 3), "ﾔﾏﾀﾞ");
    // The marked record is the reference, so the merge keeps its number and its faster 11000. The
    // mark is not kept.
    EXPECT_EQ(left.Bango, "1234567");
    EXPECT_EQ(left.Kiroku[0][0], 11000);
    EXPECT_NE(left.deletionMark, '1');
}

TEST_F(AdjustmentTest, MergeRefusesAnIndexThatNoLongerFitsTheRegister)
{
    add(person("0000000", "ﾔﾏﾀﾞ", 19990101, {"00012"}, {12000}));
    add(person("0000000", "ﾔﾏﾀﾞ", 19990101, {"00034"}, {11000}));
    rebuildIndexes(kPref, kSex);
    // A competitor renamed since the index was built.
    CompetitorRecord renamed = Installation::competitor(kPref, kSex, 2);
    renamed.Kanamei = "ｽｽﾞｷ";
    wv.current = renamed;
    store::WriteCompetitor(wv, 2);
    const std::string before = kozin();
    // The merge must throw a platform::Error that names IndexK.dat, and leave the register byte
    // for byte as it was.
    try {
        MergeDuplicates(wv);
        FAIL() << "merged on a stale index";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("IndexK.dat"), std::string::npos) << e.what();
    }
    EXPECT_EQ(kozin(), before);
}

} // namespace
} // namespace swimreg::exchange
