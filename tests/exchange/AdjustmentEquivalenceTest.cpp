// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "Installation.h"
#include "exchange/Adjustment.h"
#include "store/Index.h"
#include "store/Store.h"

#include <gtest/gtest.h>

#include <random>

namespace swimreg::exchange {
namespace {

using store::CompetitorRecord;

// The two adjustments as their steps read, record by record: the merge reads the competitor of
// every index entry and stores the reference and the merged one at each merge, the cleaning
// stores every record a rule applied to.
void literalMerge(store::WorkingValues& wv)
{
    // Entries are read in index K order, whose key is the kana. The reference k is the last entry
    // that was not merged. A following entry with the same kana and the same birth date as k is
    // merged into k, both are written back, and the follower is marked deleted.
    store::OpenRegister(wv);
    const platform::RecordFile index(wv.host(store::registerFilePath(wv, "IndexK.dat")),
        store::index::K.recordLength(), platform::RecordFile::Mode::ReadOnly);
    const std::int32_t entries = store::readEntryCount(index);
    CompetitorRecord k;
    std::int32_t kNumber = 0;
    std::string previousKana;
    for (std::int32_t i = 1; i <= entries; ++i) {
        // Entry i is at file record i + 1, because record 1 holds the entry count.
        const store::IndexEntry e = store::decodeIndexEntry(index.read(i + 1), store::index::K);
        CompetitorRecord d = store::competitorAt(wv, e.number);
        // The first entry never merges, so the empty starting previousKana can never match.
        if (i > 1 && e.key == previousKana && d.Seinen == k.Seinen) {
            mergeCompetitor(k, d);
            wv.current = k;
            store::WriteCompetitor(wv, kNumber);
            d.deletionMark = '1';
            wv.current = d;
            store::WriteCompetitor(wv, e.number);
        } else {
            k = d;
            kNumber = e.number;
        }
        previousKana = e.key;
    }
    // Compaction runs from the end. Each marked place p takes a copy of the current last record n,
    // and n then shrinks by one. Every place above p has already been checked, so the record
    // copied in is never marked. With marks at 2 and 4 of 5: 5 goes to 4 and n becomes 4, then the
    // new 4 goes to 2 and n becomes 3.
    std::int32_t n = wv.registerCount;
    for (std::int32_t p = n; p >= 1; --p) {
        if (store::competitorAt(wv, p).deletionMark != '1')
            continue;
        if (p != n) {
            wv.current = store::competitorAt(wv, n);
            // A register place p lies at file record p + 10.
            wv.registerFile.write(p + 10, wv.current.encode());
        }
        --n;
    }
    wv.registerCount = n;
    store::WriteRegisterCount(wv);
    store::RebuildIndexes(wv);
}

// Slots 2–4 are each compared with the main slot and then the sub slot. On a match the slot is
// blanked, and every best-record digit naming it ('1' + s) is repointed to the matched slot. A
// blank slot matches a blank one. The main slot is tried first, so it wins when both match.
void literalCleaning(store::WorkingValues& wv)
{
    store::OpenRegister(wv);
    for (std::int32_t k = 1; k <= wv.registerCount; ++k) {
        store::ReadCompetitor(wv, k);
        CompetitorRecord& r = wv.current;
        for (int s = 2; s < 5; ++s) {
            for (int to = 0; to < 2; ++to) {
                if (r.Shozoku[s] != r.Shozoku[to])
                    continue;
                r.Shozoku[s] = "     ";
                for (auto& course : r.Sho) {
                    for (std::string& sho : course) {
                        if (sho == std::string(1, static_cast<char>('1' + s)))
                            sho = std::string(1, static_cast<char>('1' + to));
                    }
                }
                // The record is written once per match, so a record may be written more than once.
                store::WriteCompetitor(wv, k);
            }
        }
    }
    store::RebuildIndexes(wv);
}

// A register of few kana, birth dates and teams, so that runs of equal kana mix birth dates
// and slots repeat one another, written the same into two installations.
void fill(test::Installation& a, test::Installation& b, unsigned seed)
{
    // The same seed gives the same sequence, and every record goes to both installations, so they
    // start out equal.
    std::mt19937 rng(seed);
    auto number
        = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    const char* const kana[] = {"ｱｲ", "ｱｲｳ", "ｶｷ", "ｶｷ ｸ", "ｻ", "ﾀﾁﾂ"};
    const char* const teams[] = {"     ", "00000", "13001", "13002", "13003"};
    for (int i = 0; i < 1500; ++i) {
        // One in four competitors has no number, so merging has to carry numbers across.
        CompetitorRecord r
            = test::competitor(number(0, 3) == 0 ? "0000000" : std::to_string(1000000 + i),
                kana[number(0, 5)], 19990101 + number(0, 3), "1");
        for (std::string& t : r.Shozoku)
            t = teams[number(0, 4)];
        // Registration month is either 0 or 200804, which lets the merge take a missing month.
        r.Tavoru = number(0, 1) * 200804;
        for (int c = 0; c < 2; ++c) {
            for (int e = 0; e < 22; ++e) {
                // One in three times is 0, which gives the merge empty times to fill.
                r.Kiroku[c][e] = number(0, 2) == 0 ? 0 : 3000 + number(0, 50);
                r.Kizitu[c][e] = 20080000 + number(1, 99);
                r.Basho[c][e] = number(1, 9);
                r.Sho[c][e] = std::string(1, static_cast<char>('0' + number(0, 5)));
            }
        }
        a.add("13", "otoko", r);
        b.add("13", "otoko", r);
    }
    a.rebuildIndexes("13", "otoko");
    b.rebuildIndexes("13", "otoko");
}

class AdjustmentEquivalence : public ::testing::TestWithParam<unsigned> { };

// Each step must leave the same snapshot in both installations. The counts above 100 show the
// generated register exercises each step.
TEST_P(AdjustmentEquivalence, OnePassWritesTheSameFilesAsTheLiteralSteps)
{
    test::Installation literal({13});
    test::Installation onePass({13});
    fill(literal, onePass, GetParam());
    ASSERT_EQ(literal.snapshot(), onePass.snapshot());

    literalCleaning(literal.wv);
    const CleaningSummary cleaned = CleanTeamSlots(onePass.wv);
    EXPECT_GT(cleaned.rewritten, 100);
    EXPECT_EQ(literal.snapshot(), onePass.snapshot());

    literalMerge(literal.wv);
    const MergeSummary merged = MergeDuplicates(onePass.wv);
    EXPECT_GT(merged.merged, 100);
    EXPECT_EQ(literal.snapshot(), onePass.snapshot());
}

// Three seeds, three registers.
INSTANTIATE_TEST_SUITE_P(Generated, AdjustmentEquivalence, ::testing::Values(1U, 2U, 3U));

} // namespace
} // namespace swimreg::exchange
