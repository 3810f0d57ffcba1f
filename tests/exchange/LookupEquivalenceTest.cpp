// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "Installation.h"
#include "exchange/CompetitorLookup.h"
#include "exchange/EntryImport.h"
#include "exchange/ResultsImport.h"
#include "store/Index.h"
#include "store/Store.h"

#include <gtest/gtest.h>

#include <random>

namespace swimreg::exchange {
namespace {

using store::CompetitorRecord;
using test::Installation;

// The searches as the menu commands read literally: a binary search in the index file on disk
// for every lookup, and a walk reading the register record by record.
class LiteralLookup : public CompetitorLookup {
public:
    // Nothing is cached, so opening a register needs no preparation; every query below goes to the
    // files on disk.
    void registerOpened(store::WorkingValues&) override { }
    std::int32_t byNumber(store::WorkingValues& wv, std::string_view bango) override
    {
        // FindByNumber leaves the found record number in wv.currentNumber; 0 stands for "not
        // found" in every lookup method here.
        return store::FindByNumber(wv, bango) ? wv.currentNumber : 0;
    }
    std::int32_t byOldNumber(store::WorkingValues& wv, std::string_view oldNumber) override
    {
        return store::FindByOldNumber(wv, oldNumber) ? wv.currentNumber : 0;
    }
    std::int32_t byBirthAndKana(
        store::WorkingValues& wv, std::int32_t birth, std::string_view kana) override
    {
        // The walk runs over records 1..registerCount and ReadCompetitor overwrites wv.current at
        // each step, so when several competitors share a birth date and kana the lowest record
        // number wins.
        for (std::int32_t k = 1; k <= wv.registerCount; ++k) {
            store::ReadCompetitor(wv, k);
            if (wv.current.Seinen == birth && wv.current.Kanamei == kana)
                return k;
        }
        return 0;
    }
    // Writes need no bookkeeping because nothing is cached.
    void written(store::WorkingValues&, std::int32_t) override { }
};

// Small pools, so that numbers, old numbers, kana and birth dates collide often.
struct Pools {
    // Two Pools seeded alike give the same values only while the same calls are made in the same
    // order, which is why fill and entries are called identically on both sides.
    std::mt19937 rng;

    template<typename T> const T& pick(const std::vector<T>& from)
    {
        // Uniform pick; an empty vector would make size() - 1 wrap, and every caller here passes a
        // non-empty list.
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }

    std::string bango()
    {
        // 30% of numbers are blank or all zeros; the rest are "00000" plus 10..50, so only 41
        // distinct numbers, e.g. a draw of 7 gives "0000017".
        if (chance(0.3))
            return chance(0.5) ? "       " : "0000000";
        return "00000" + std::to_string(10 + std::uniform_int_distribution<int>(0, 40)(rng));
    }
    // Entries also bring kana and birth dates the registers do not have.
    std::string kana(bool entry = false)
    {
        // With entry set, 30% of kana come from a list the registers never use, so the kana search
        // must miss for them.
        if (entry && chance(0.3))
            return pick<std::string>({"ﾊﾋ", "ﾏﾐ ﾑ", "ﾔﾕ"});
        return pick<std::string>({"ｱｲ", "ｱｲ ｳ", "ｶｷ", "ｻｼ ｽ", "ﾀﾁ", "ﾅﾆ"});
    }
    std::int32_t birth(bool entry = false)
    {
        // Likewise, 2001 birth dates never occur in the registers.
        if (entry && chance(0.3))
            return pick<std::int32_t>({20010101, 20010102});
        return pick<std::int32_t>({19990101, 19990102, 20000401, 20000402});
    }
    std::string team(std::string_view pref)
    {
        // The team code is the prefecture followed by 001..005, e.g. "13003".
        return std::string(pref) + pick<std::string>({"001", "002", "003", "004", "005"});
    }
};

// Registers of two managed prefectures with indexes that are stale: competitors added and
// changed after the last rebuild.
void fill(Installation& inst, Pools& pools)
{
    // Both installations must go through these loops with identically seeded pools, so that they
    // end up byte for byte equal.
    for (const char* pref : {"13", "14"}) {
        for (const char* sex : {"otoko", "onna"}) {
            const char* sei = std::string_view(sex) == "otoko" ? "1" : "6";
            auto make = [&] {
                std::vector<std::string> teams;
                // Each competitor gets 1 to 4 team slots, each a team of this prefecture with
                // chance 0.8, otherwise blank.
                for (int n = 0, count = 1 + static_cast<int>(pools.rng() % 4); n < count; ++n)
                    teams.push_back(pools.chance(0.8) ? pools.team(pref) : "     ");
                return test::competitor(pools.bango(), pools.kana(), pools.birth(), sei, teams);
            };
            // 60 competitors are indexed by the rebuild; the 15 added after it are on disk but
            // absent from the indexes.
            for (int k = 0; k < 60; ++k)
                inst.add(pref, sex, make());
            inst.rebuildIndexes(pref, sex);
            for (int k = 0; k < 15; ++k)
                inst.add(pref, sex, make());
            // Changed since the rebuild: the indexes still name the old keys.
            for (int n = 0; n < 10; ++n) {
                // k stays in 1..60, so only indexed records are overwritten, and the same k may be
                // drawn twice.
                const auto k = static_cast<std::int32_t>(1 + pools.rng() % 60);
                inst.wv.current = make();
                store::WriteCompetitor(inst.wv, k);
            }
        }
    }
}

std::vector<EntryFileRecord> entries(Pools& pools, int count)
{
    std::vector<EntryFileRecord> out;
    for (int i = 0; i < count; ++i) {
        // "13" is listed twice, so half the entries belong to 13, a quarter to 14, and a quarter
        // to 15, which neither installation manages and which must be skipped.
        const std::string pref = pools.pick<std::string>({"13", "13", "14", "15"});
        const char sei = pools.chance(0.5) ? '1' : '6';
        EntryFileRecord e = test::entry(pools.team(pref), std::to_string(pools.birth(true)), sei,
            pools.kana(true), pools.pick<std::string>({"1", "2", "3", "3"}), pools.bango());
        e.gradeCode = pools.pick<std::string>({"12", "22", "  ", "99"});
        // Each event gets a time of 2000..2499 with chance 0.3, otherwise 0.
        for (int ev = 0; ev < store::kEvents; ++ev)
            e.times[ev]
                = pools.chance(0.3) ? 2000 + static_cast<std::int32_t>(pools.rng() % 500) : 0;
        out.push_back(e);
    }
    return out;
}

// Parameters are the seed and the entry file name passed to entryFile.
class LookupEquivalence : public ::testing::TestWithParam<std::tuple<unsigned, const char*>> { };

TEST_P(LookupEquivalence, InMemoryLookupsWriteTheSameFilesAsTheLiteralSearches)
{
    const auto [seed, fileName] = GetParam();
    Installation fast {13, 14};
    Installation literal {13, 14};
    // Separate generators with the same seed, one per installation.
    Pools a {std::mt19937(seed)};
    Pools b {std::mt19937(seed)};
    fill(fast, a);
    fill(literal, b);
    // Later equality checks mean something only if both installations start out identical.
    ASSERT_EQ(fast.snapshot(), literal.snapshot());

    // Drawn from a after fill, and the single vector is written to both installations, so the two
    // imports read the same records.
    const std::vector<EntryFileRecord> file = entries(a, 300);
    RegisterLookup inMemory;
    LiteralLookup reference;
    const ImportSummary x = importEntries(
        fast.wv, fast.dialogs, fast.entryFile(fileName, test::header(), file), &inMemory);
    const ImportSummary y = importEntries(
        literal.wv, literal.dialogs, literal.entryFile(fileName, test::header(), file), &reference);
    // On failure, the last dialog text is printed to explain why.
    EXPECT_FALSE(x.failed) << fast.dialogs.texts().back();
    EXPECT_EQ(x.created, y.created);
    EXPECT_EQ(x.updated, y.updated);
    // Every path was taken: new competitors, found ones, skipped prefectures.
    EXPECT_GT(x.created, 20);
    EXPECT_GT(x.updated, 50);
    EXPECT_GT(x.skipped, 20);
    EXPECT_EQ(fast.snapshot(), literal.snapshot());

    // Results of the same competition, on indexes that know the new competitors.
    for (Installation* inst : {&fast, &literal}) {
        // Competitors created by the entry import are indexed before results are read.
        for (const char* pref : {"13", "14"})
            for (const char* sex : {"otoko", "onna"})
                inst->rebuildIndexes(pref, sex);
    }
    // New lookup objects, so nothing from the entry import carries over.
    RegisterLookup inMemory2;
    LiteralLookup reference2;
    const ImportSummary r = importResults(
        fast.wv, fast.dialogs, fast.entryFile("r.kek", test::header(), file), &inMemory2);
    importResults(
        literal.wv, literal.dialogs, literal.entryFile("r.kek", test::header(), file), &reference2);
    // Only the in-memory run's count is checked; the literal run is compared through the snapshot.
    EXPECT_GT(r.updated, 20);
    EXPECT_EQ(fast.snapshot(), literal.snapshot());
}

// Three seeds times two file names give six cases.
INSTANTIATE_TEST_SUITE_P(Generated, LookupEquivalence,
    ::testing::Combine(::testing::Values(1u, 2u, 3u), ::testing::Values("m.mos", "t.tor")));

} // namespace
} // namespace swimreg::exchange
