// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "relay/RecordClearing.h"

#include "platform/Dialogs.h"
#include "store/Store.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>

namespace swimreg::relay {
namespace {

using store::CompetitorRecord;

// A competitor with best records in both courses of several events.
CompetitorRecord withRecords(int seed)
{
    CompetitorRecord r = CompetitorRecord::empty();
    r.Namae = "選手" + std::to_string(seed);
    for (int c = 0; c < store::kCourses; ++c) {
        // Only every third event gets a record, in both courses. With seed 2, course 1 and event
        // 3, the time is 10000 + 200 + 3 + 1 = 10204.
        for (int e = 0; e < store::kEvents; e += 3) {
            r.Kiroku[c][e] = 10000 + seed * 100 + e + c;
            r.Kizitu[c][e] = 20080601 + e;
            r.Basho[c][e] = 1 + c;
            r.Sho[c][e] = "1";
        }
    }
    return r;
}

class RecordClearingTest : public ::testing::Test {
protected:
    RecordClearingTest()
    {
        // The three competitors go into the male register of prefecture 13, under ken13/Otoko.
        for (int i = 1; i <= 3; ++i)
            folder.append(withRecords(i));
        // The register is opened only after the appends, and the reference bytes are read after
        // that.
        store::OpenRegister(folder.wv);
        before = registerBytes();
    }

    std::string registerBytes()
    {
        return swimreg::test::readFile(folder.data("ken13/Otoko/kozin.dat"));
    }

    swimreg::test::DataFolder folder;
    platform::ScriptedDialogs dialogs;
    std::string before;
};

TEST_F(RecordClearingTest, ShortCourseGoesLongCourseStays)
{
    // Course 1 is the one the dialog calls 短水路.
    folder.wv.course = 1;
    // The return value counts one for each of the three competitors.
    EXPECT_EQ(clearRecords(folder.wv, dialogs), 3);
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_EQ(
        dialogs.texts()[0], "県番号13・男子の短水路の記録をすべて消去します。よろしいですか？");

    const std::string after = registerBytes();
    ASSERT_EQ(after.size(), before.size());
    for (std::int32_t k = 1; k <= 3; ++k) {
        // The first ten record lengths hold the header, so competitor 1 starts at 10 * kLength and
        // competitor k at (k + 9) * kLength.
        const std::size_t at = static_cast<std::size_t>(k + 9) * store::competitor::kLength;
        CompetitorRecord expected = withRecords(k);
        for (int e = 0; e < store::kEvents; ++e) {
            expected.Kiroku[1][e] = 0;
            expected.Kizitu[1][e] = 0;
            expected.Basho[1][e] = 0;
            // A cleared place is encoded as a single space, not an empty string.
            expected.Sho[1][e] = " ";
        }
        EXPECT_EQ(after.substr(at, store::competitor::kLength), expected.encode()) << k;
    }
    // The header is as it was.
    EXPECT_EQ(after.substr(0, 10 * store::competitor::kLength),
        before.substr(0, 10 * store::competitor::kLength));
}

TEST_F(RecordClearingTest, CancelLeavesEverything)
{
    dialogs.queue(platform::Answer::Cancel);
    // Cancel returns -1 and leaves the file byte for byte as it was.
    EXPECT_EQ(clearRecords(folder.wv, dialogs), -1);
    EXPECT_EQ(registerBytes(), before);
}

TEST_F(RecordClearingTest, BytesOutsideTheClearedFieldsStay)
{
    // A reserved byte and an undecodable name byte survive: the record is patched, not re-encoded.
    std::string damaged = before;
    // Damage is written into competitor 1 at offsets 7, 8 and 900.
    const std::size_t first = 10 * store::competitor::kLength;
    damaged[first + 7] = '\x81';
    damaged[first + 8] = '\x20';
    damaged[first + 900] = 'Z';
    swimreg::test::writeFile(folder.data("ken13/Otoko/kozin.dat"), damaged);
    folder.wv.course = 0;
    clearRecords(folder.wv, dialogs);
    const std::string after = registerBytes();
    // The first 233 bytes still match the damaged file, so the record is patched in place and not
    // re-encoded.
    EXPECT_EQ(after.substr(first, 233), damaged.substr(first, 233));
    EXPECT_EQ(after[first + 900], 'Z');
    // Course 0 is cleared at the first Kiroku value, while the four bytes after it keep a non-zero
    // time.
    EXPECT_EQ(store::bytes::getInt32(after, first + store::competitor::Kiroku), 0);
    EXPECT_NE(store::bytes::getInt32(after, first + store::competitor::Kiroku + 4), 0);
}

} // namespace
} // namespace swimreg::relay
