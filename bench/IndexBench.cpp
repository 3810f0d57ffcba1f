// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "BenchSupport.h"
#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "store/Index.h"
#include "store/Store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace swimreg::store {
namespace {

namespace fs = std::filesystem;

// Times the index rebuild, lookup by registration number and locating the current competitor on a
// register of 100 000 competitors built once per Installation. The shared installation() serves
// every benchmark except the unnumbered rebuild, which has its own static Installation with every
// tenth competitor unnumbered. BM_RebuildFloor writes blank files of the rebuilt index sizes
// beside the indexes, and main pairs both rebuilds with it for ratios.
constexpr std::int32_t kCompetitors = 100000;

// A register of national size in a folder of its own, generated once for every benchmark:
// numbers in random order, kana and names from a small alphabet so that equal keys occur,
// one or two teams per competitor.
class Installation {
public:
    // Every `unnumberedEvery`-th competitor has no registration number yet (0: all have one).
    explicit Installation(int unnumberedEvery = 0)
        : m_wv(platform::Drives(makeRoot()))
    {
        fs::create_directories(m_root / "data");
        m_wv.dataFolder = (m_root / "data").string() + "/";
        m_wv.prefCode = "13";
        OpenRegister(m_wv);

        std::mt19937 random(20240401);
        std::vector<std::int32_t> numbers(kCompetitors);
        // Numbers 1300000..1399999 shuffled, so records reach the indexes out of key order.
        for (std::int32_t i = 0; i < kCompetitors; ++i)
            numbers[i] = 1300000 + i;
        std::shuffle(numbers.begin(), numbers.end(), random);
        const std::u32string kana = U"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞ";
        const std::u32string kanji = U"山田川本中村小林佐藤高橋鈴木伊渡辺加太郎花子一二三";
        auto pick = [&](const std::u32string& from, int min, int max) {
            std::u32string s;
            const int n = std::uniform_int_distribution<int>(min, max)(random);
            for (int i = 0; i < n; ++i)
                s += from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
            return platform::text::toUtf8(s);
        };

        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(kCompetitors) * competitor::kLength);
        for (std::int32_t k = 0; k < kCompetitors; ++k) {
            CompetitorRecord r = CompetitorRecord::empty();
            // With unnumberedEvery = 10, k = 0, 10, 20 … stay blank: 10 000 competitors.
            if (unnumberedEvery == 0 || k % unnumberedEvery != 0)
                r.Bango = std::to_string(numbers[k]);
            r.Kanamei = pick(kana, 2, 4) + " " + pick(kana, 2, 5);
            r.Namae = pick(kanji, 1, 3) + "　" + pick(kanji, 1, 3);
            // yyyymmdd with year 1950..2015, month 01..12 and day 01..28.
            r.Seinen = 19500101 + 10000 * std::uniform_int_distribution<int>(0, 65)(random)
                + 100 * std::uniform_int_distribution<int>(0, 11)(random)
                + std::uniform_int_distribution<int>(0, 27)(random);
            // Odd k get "1", even k get "5".
            r.Sei = (k % 2) ? "1" : "5";
            // Main teams cycle 13100..13899 with k; every third competitor also has slot 2 set to
            // 100 + (k·7) % 800, e.g. k = 3 gives "13121".
            r.Shozoku[0] = "13" + std::to_string(100 + k % 800);
            if (k % 3 == 0)
                r.Shozoku[2] = "13" + std::to_string(100 + (k * 7) % 800);
            bytes += r.encode();
        }
        m_wv.registerFile.writeRange(competitor::kFirstRecordOffset + 1, bytes);
        m_wv.registerCount = kCompetitors;
        m_wv.registerFile.write(1, countHeader32(competitor::kLength, kCompetitors));
        // The register is closed with its count written before RebuildIndexes reads it.
        m_wv.registerFile.close();
        RebuildIndexes(m_wv);

        // 4 096 numbers drawn with replacement from all generated numbers; all of them are in the
        // register only when every competitor is numbered, as in installation().
        m_sample.resize(4096);
        for (std::string& key : m_sample)
            key = std::to_string(
                numbers[std::uniform_int_distribution<std::size_t>(0, numbers.size() - 1)(random)]);
    }
    ~Installation()
    {
        std::error_code ec;
        // remove_all with an error_code, so a failure is ignored rather than thrown from the
        // destructor.
        fs::remove_all(m_root, ec);
    }

    WorkingValues& wv() { return m_wv; }
    fs::path registerFolder() const { return m_root / "data" / "ken13" / "Otoko"; }
    // Registration numbers of competitors in the register, in random order.
    const std::vector<std::string>& sample() const { return m_sample; }

private:
    fs::path makeRoot()
    {
        m_root = bench::makeTempRoot();
        return m_root;
    }

    fs::path m_root;
    WorkingValues m_wv;
    std::vector<std::string> m_sample;
};

Installation& installation()
{
    static Installation instance;
    return instance;
}

void BM_RebuildIndexes(benchmark::State& state)
{
    Installation& inst = installation();
    for (auto _ : state)
        RebuildIndexes(inst.wv());
    state.SetItemsProcessed(state.iterations() * kCompetitors);
}
BENCHMARK(BM_RebuildIndexes)->Unit(benchmark::kMillisecond);

// After imports of new competitors: one in ten has no registration number yet, so 10,000 blank
// keys stand side by side in IndexB.dat.
void BM_RebuildIndexesUnnumbered(benchmark::State& state)
{
    // A separate register, built on this benchmark's first call and kept until exit.
    static Installation inst(10);
    for (auto _ : state)
        RebuildIndexes(inst.wv());
    state.SetItemsProcessed(state.iterations() * kCompetitors);
}
BENCHMARK(BM_RebuildIndexesUnnumbered)->Unit(benchmark::kMillisecond);

// What no rebuild can go below: kozin.dat read once in the same chunks and as many index
// bytes written as the rebuild writes.
void BM_RebuildFloor(benchmark::State& state)
{
    Installation& inst = installation();
    const fs::path folder = inst.registerFolder();
    std::vector<std::pair<fs::path, std::uintmax_t>> outputs;
    // Output sizes are read from the rebuilt B, T, K, N and Q index files, so the floor writes as
    // many bytes as a rebuild does.
    for (const IndexLayout* l : {&index::B, &index::T, &index::K, &index::N, &index::Q})
        outputs.emplace_back(folder / ("floor-" + std::string(l->fileName)),
            fs::file_size(folder / std::string(l->fileName)));
    for (auto _ : state) {
        bench::readRegisterOnce(folder / "kozin.dat", kCompetitors);
        for (const auto& [path, size] : outputs) {
            // A record length of 1 makes writeRange(1, …) write the blanks as plain bytes from the
            // file's start.
            platform::RecordFile out(path, 1);
            out.writeRange(1, std::string(size, ' '));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCompetitors);
}
BENCHMARK(BM_RebuildFloor)->Unit(benchmark::kMillisecond);

void BM_FindByNumber(benchmark::State& state)
{
    Installation& inst = installation();
    std::size_t i = 0;
    for (auto _ : state) {
        // Cycles through the 4 096 sample numbers, each known to be in the register.
        const bool hit = FindByNumber(inst.wv(), inst.sample()[i++ % inst.sample().size()]);
        if (!hit)
            state.SkipWithError("a competitor of the register was not found");
    }
}
BENCHMARK(BM_FindByNumber)->Unit(benchmark::kMicrosecond);

void BM_LocateCurrent(benchmark::State& state)
{
    Installation& inst = installation();
    WorkingValues& wv = inst.wv();
    // The register is reopened and order 1 set, so LocateCurrent works on the shared installation
    // after other benchmarks.
    OpenRegister(wv);
    wv.sortOrder = 1;
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // 7919 and 100 000 share no factor, so k visits every competitor once in each 100 000
        // iterations.
        const std::int32_t k = static_cast<std::int32_t>(1 + (i++ * 7919) % kCompetitors);
        ReadCompetitor(wv, k);
        wv.currentNumber = k;
        state.ResumeTiming();
        LocateCurrent(wv);
    }
}
BENCHMARK(BM_LocateCurrent)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace swimreg::store

int main(int argc, char** argv)
{
    // Each figure has a single floor, so FloorReporter labels its ratio line with the figure's
    // name alone.
    return swimreg::bench::runWithFloors(argc, argv,
        {{"BM_RebuildIndexes", "BM_RebuildFloor"},
            {"BM_RebuildIndexesUnnumbered", "BM_RebuildFloor"}});
}
