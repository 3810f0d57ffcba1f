// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "BenchSupport.h"
#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "ranking/Ranking.h"
#include "store/Records.h"
#include "store/Store.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace swimreg::ranking {
namespace {

namespace fs = std::filesystem;

constexpr int kPrefectures = 47;
constexpr std::int32_t kCompetitors = 3000;
constexpr int kTeams = 120;
constexpr int kVenues = 200;

// A national installation generated once: 47 managed prefectures, each with a men's register of
// 3,000 competitors holding best times in about half of the events of both courses, a team
// file, and the shared venue table and ken.sys.
class Installation : public bench::TempInstallation {
public:
    Installation()
    {
        fs::create_directories(m_root / "data");
        fs::create_directories(m_root / "ten");
        m_wv.dataFolder = (m_root / "data").string() + "/";
        m_wv.exchangeFolder = (m_root / "ten").string() + "/";
        // The string is exactly kManagedFlagsLength characters long, with '1' for each of the
        // first 47 prefectures and '0' after them, so kManagedFlagsLength must be at least
        // kPrefectures.
        m_wv.managedFlags = std::string(kPrefectures, '1')
            + std::string(store::kManagedFlagsLength - kPrefectures, '0');
        store::WriteManagedPrefectures(m_wv);

        // A fixed seed makes every run build the same installation, so timings of separate runs
        // compare.
        std::mt19937 random(20080401);
        auto uniform = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        const std::u32string kanji = U"山田川本中村小林佐藤高橋鈴木伊渡辺加太郎花子一二三";
        auto name = [&] {
            std::u32string s;
            // Indexing the UTF-32 string picks a whole character, which only then is turned into
            // UTF-8.
            for (int i = uniform(2, 5); i > 0; --i)
                s += kanji[static_cast<std::size_t>(
                    uniform(0, static_cast<int>(kanji.size()) - 1))];
            return platform::text::toUtf8(s);
        };

        // Basho.dat starts with a count header for 200 venues, named 会場1プール to 会場200プール; ken.sys
        // below is written with no header.
        std::string basho = store::countHeader32(store::venue::kLength, kVenues);
        for (int v = 1; v <= kVenues; ++v)
            basho += store::VenueRecord {"会場" + std::to_string(v) + "プール"}.encode();
        platform::RecordFile(m_root / "data" / "Basho.dat", 1).writeRange(1, basho);
        std::string kenSys;
        for (int p = 1; p <= kPrefectures; ++p)
            kenSys += store::PrefectureRecord {"県" + std::to_string(p), "ｹﾝ", "地方"}.encode();
        platform::RecordFile(m_root / "data" / "ken.sys", 1).writeRange(1, kenSys);

        for (int p = 1; p <= kPrefectures; ++p) {
            // OpenRegister, storeRegister and the team calls below all receive m_wv, so the
            // prefecture code is set before them.
            m_wv.prefCode = store::prefectureCodeText(p);
            store::OpenRegister(m_wv);
            std::string bytes;
            bytes.reserve(static_cast<std::size_t>(kCompetitors) * store::competitor::kLength);
            for (std::int32_t k = 0; k < kCompetitors; ++k) {
                store::CompetitorRecord r = store::CompetitorRecord::empty();
                r.Namae = name();
                // Gives a valid date from 1950 to 2003 with day 01 to 28. For example, draws of
                // 53, 11 and 27 give 19500101 + 530000 + 1100 + 27 = 20031228.
                r.Seinen
                    = 19500101 + 10000 * uniform(0, 53) + 100 * uniform(0, 11) + uniform(0, 27);
                r.Sei = "1";
                // The codes run from prefCode+"100" to prefCode+"219", the same range as the teams
                // written below.
                r.Shozoku[0] = m_wv.prefCode + std::to_string(100 + uniform(0, kTeams - 1));
                r.Shozoku[1] = m_wv.prefCode + std::to_string(100 + uniform(0, kTeams - 1));
                for (int c = 0; c < store::kCourses; ++c) {
                    for (int e = 0; e < store::kEvents; ++e) {
                        // Each event of each course is left empty with odds of one in two.
                        if (uniform(0, 1) == 0)
                            continue;
                        // Three packed digit groups: for example, draws of 2, 34 and 56 give
                        // 23456.
                        r.Kiroku[c][e]
                            = uniform(1, 5) * 10000 + uniform(0, 59) * 100 + uniform(0, 99);
                        r.Kizitu[c][e] = 20070101 + 10000 * uniform(0, 1) + 100 * uniform(0, 11)
                            + uniform(0, 27);
                        r.Basho[c][e] = uniform(1, kVenues);
                        // The pick is uniform over eleven characters, so "1" comes out seven times
                        // in eleven.
                        r.Sho[c][e] = std::string(1, "11111112678"[uniform(0, 10)]);
                    }
                }
                bytes += r.encode();
            }
            bench::storeRegister(m_wv, bytes, kCompetitors);

            store::OpenTeamFile(m_wv);
            for (int t = 0; t < kTeams; ++t) {
                store::TeamRecord team = store::TeamRecord::empty();
                team.Bango = m_wv.prefCode + std::to_string(100 + t);
                team.Danmei2 = "ﾁｰﾑ" + std::to_string(t);
                store::WriteTeam(m_wv, static_cast<std::int16_t>(t + 1), team);
            }
            // Closed before the next prefecture opens its own team file through the same m_wv.
            m_wv.teamFile.close();
        }
        // Leaves m_wv on the first prefecture rather than on the last one built.
        m_wv.prefCode = "01";
    }

    // The register file of one prefecture, which the floor benchmarks read directly.
    fs::path registerFile(int pref) const
    {
        return m_root / "data" / ("ken" + store::prefectureCodeText(pref)) / "Otoko" / "kozin.dat";
    }
};

// The installation is built on the first call only, before any timing loop starts, and all three
// benchmarks share it.
Installation& installation()
{
    static Installation instance;
    return instance;
}

// All 22 lists of the long course as fixed-width files, everyone listed.
void BM_RankingText(benchmark::State& state)
{
    Installation& inst = installation();
    RankSettings s;
    s.text = true;
    // A limit of 32767 in every field lets each competitor into the lists.
    s.limitS = s.limitC = s.limitK = s.limitM = "32767";
    platform::TracePrinter unused;
    for (auto _ : state) {
        // The fixed date makes each iteration rank against the same day.
        const RankResult r = RunRanking(inst.wv(), s, unused, {2008, 9, 1});
        if (r.eventsFinished != store::kEvents)
            state.SkipWithError("not every list was written");
    }
    // Each iteration counts 47 × 3000 = 141000 competitors.
    state.SetItemsProcessed(state.iterations() * kPrefectures * kCompetitors);
}
BENCHMARK(BM_RankingText)->Unit(benchmark::kMillisecond);

// What no run can go below: every register read once, in the same chunks.
void BM_RankingFloor(benchmark::State& state)
{
    Installation& inst = installation();
    for (auto _ : state) {
        for (int p = 1; p <= kPrefectures; ++p)
            bench::readRegisterOnce(inst.registerFile(p), kCompetitors);
    }
    state.SetItemsProcessed(state.iterations() * kPrefectures * kCompetitors);
}
BENCHMARK(BM_RankingFloor)->Unit(benchmark::kMillisecond);

// The same reading, and as many bytes written as the 22 text files of a run hold: a national
// list of everyone is about as large as the registers it comes from.
void BM_RankingFloorWithOutput(benchmark::State& state)
{
    Installation& inst = installation();
    const fs::path exchange = inst.wv().host(inst.wv().exchangeFolder);
    std::vector<std::pair<fs::path, std::uintmax_t>> outputs;
    {
        RankSettings s;
        s.text = true;
        s.limitS = s.limitC = s.limitK = s.limitM = "32767";
        platform::TracePrinter unused;
        RunRanking(inst.wv(), s, unused, {2008, 9, 1});
        for (int e = 0; e < store::kEvents; ++e) {
            const std::string name = rankFileName("otoko", 0, e, false);
            // The copies get a "floor-" prefix, so the writes below never overwrite the files the
            // ranking made.
            outputs.emplace_back(exchange / ("floor-" + name), fs::file_size(exchange / name));
        }
    }
    for (auto _ : state) {
        for (int p = 1; p <= kPrefectures; ++p)
            bench::readRegisterOnce(inst.registerFile(p), kCompetitors);
        for (const auto& [path, size] : outputs) {
            platform::RecordFile out(path, 1);
            // Writes spaces of the recorded size, so the cost is output volume alone, with no
            // formatting work.
            out.writeRange(1, std::string(size, ' '));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPrefectures * kCompetitors);
}
BENCHMARK(BM_RankingFloorWithOutput)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace swimreg::ranking

BENCHMARK_MAIN();
