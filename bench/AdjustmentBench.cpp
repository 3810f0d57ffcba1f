// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "BenchSupport.h"
#include "exchange/Adjustment.h"
#include "exchange/LinkExport.h"
#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "store/Index.h"
#include "store/Store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace {

using namespace swimreg;
namespace fs = std::filesystem;

// Builds one generated male register of 100 000 competitors with its indexes, then times the two
// register adjustments, the link export and the floors they are compared against. The Register
// built by reg() on first use is shared by every benchmark. Its six files are copied once to a
// pristine folder, and restore() closes the open register, copies them back and reopens it.
// Cleaning and merging go through onPristineRegister, so each timed run starts from the generated
// data. The export restores only once, before its loop.
constexpr std::int32_t kCompetitors = 100000;
// The register and the five index files that restore() puts back; each must exist in folder()
// after the rebuild, since std::filesystem::copy_file throws on a missing source.
const char* const kRegisterFiles[]
    = {"kozin.dat", "IndexB.dat", "IndexK.dat", "IndexN.dat", "IndexQ.dat", "IndexT.dat"};

// A male register of ken13 with 100 000 competitors and its indexes, kept in a pristine copy that
// every run starts from: one competitor in fifty is an earlier one entered again (same kana and
// birth date, other teams and times), a third repeat their main team in other 1, a seventh their
// sub team in other 2; names of double-byte characters with ideographic or paired blanks.
class Register : public bench::TempInstallation {
public:
    Register()
    {
        fs::create_directories(m_root / "c" / "data");
        fs::create_directories(m_root / "c" / "ten");
        fs::create_directories(m_root / "c" / "ctl");
        m_wv.dataFolder = "c:\\data\\";
        m_wv.exchangeFolder = "c:\\ten\\";
        m_wv.prefCode = "13";
        store::OpenRegister(m_wv);

        std::string names;
        // One line of quoted names, one per link field, comma separated, e.g.
        // "column1","column2","column3" for three fields, ended by CRLF.
        for (int i = 1; i <= exchange::kLinkFields; ++i)
            names += (i > 1 ? ",\"column" : "\"column") + std::to_string(i) + "\"";
        std::ofstream(m_root / "c" / "ctl" / "ScmSwimmerdt.w") << names << "\r\n";

        // A fixed seed, so every run generates the same register.
        std::mt19937 random(20080401);
        const std::u32string kana = U"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞ";
        const std::u32string kanji = U"山田川本中村小林佐藤高橋鈴木伊渡辺加太郎花子一二三";
        // Both bounds are inclusive.
        auto number = [&](int from, int to) {
            return std::uniform_int_distribution<int>(from, to)(random);
        };
        // A string of min to max characters, each drawn uniformly from `from`, converted from
        // UTF-32 to UTF-8.
        auto pick = [&](const std::u32string& from, int min, int max) {
            std::u32string s;
            for (int i = number(min, max); i > 0; --i)
                s += from[static_cast<std::size_t>(number(0, static_cast<int>(from.size()) - 1))];
            return platform::text::toUtf8(s);
        };
        // "13" and three digits from 100 to 899, e.g. "13457".
        auto team = [&] { return "13" + std::to_string(number(100, 899)); };

        std::vector<store::CompetitorRecord> all;
        all.reserve(kCompetitors);
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(kCompetitors) * store::competitor::kLength);
        for (std::int32_t k = 0; k < kCompetitors; ++k) {
            store::CompetitorRecord r = store::CompetitorRecord::empty();
            // k = 49, 99, 149 … gives 2 000 repeats. `earlier` is drawn from all previous records
            // and may itself be a repeat.
            if (k % 50 == 49) {
                const store::CompetitorRecord& earlier
                    = all[static_cast<std::size_t>(number(0, k - 1))];
                r.Kanamei = earlier.Kanamei;
                r.Namae = earlier.Namae;
                r.Seinen = earlier.Seinen;
            } else {
                r.Kanamei = pick(kana, 2, 4) + " " + pick(kana, 2, 5);
                // Every fourth name (k % 4 == 0) has two ASCII blanks between its parts; the
                // others have one ideographic blank.
                r.Namae = pick(kanji, 1, 3) + (k % 4 == 0 ? "  " : "　") + pick(kanji, 1, 3);
                // yyyymmdd with year 1960..2010, month 01..12 and day 01..28; e.g. 19600101 +
                // 10000·5 + 100·3 + 4 = 19650405.
                r.Seinen = 19600101 + 10000 * number(0, 50) + 100 * number(0, 11) + number(0, 27);
            }
            // Every tenth competitor (k % 10 == 0) stays without a registration number: 10 000 in
            // all.
            if (k % 10 != 0)
                r.Bango = std::to_string(1300000 + k);
            r.Sei = "1";
            r.Tavoru = 200804;
            r.Shubetu = "100100";
            r.Shozoku[0] = team();
            if (k % 5 == 0)
                r.Shozoku[1] = team();
            if (k % 3 == 0)
                r.Shozoku[2] = r.Shozoku[0];
            // Slot 1 is filled only when k % 5 == 0, so slot 3 receives a non-empty team only when
            // k is a multiple of 35.
            if (k % 7 == 0)
                r.Shozoku[3] = r.Shozoku[1];
            // Steps of 1 to 6 leave about one event in 3.5 with a time in row 0.
            for (int e = 0; e < store::kEvents; e += number(1, 6)) {
                r.Kiroku[0][e] = 2500 + number(0, 20000);
                r.Kizitu[0][e] = 20070000 + 100 * number(1, 12) + number(1, 28);
                r.Basho[0][e] = number(1, 40);
                r.Sho[0][e] = std::to_string(number(1, 5));
            }
            bytes += r.encode();
            // Repeats copy from the decoded encoding, so they take the fields exactly as stored,
            // not as generated.
            all.push_back(store::CompetitorRecord::decode(r.encode()));
        }
        // storeRegister writes the records and the count and closes the register file.
        bench::storeRegister(m_wv, bytes, kCompetitors);
        store::RebuildIndexes(m_wv);
        fs::create_directories(m_root / "pristine");
        for (const char* name : kRegisterFiles)
            fs::copy_file(folder() / name, m_root / "pristine" / name);
    }

    // The register and its indexes as generated.
    void restore()
    {
        // The register is closed before its files are overwritten and reopened afterwards, so wv
        // works on the restored copies.
        m_wv.registerFile.close();
        for (const char* name : kRegisterFiles)
            fs::copy_file(
                m_root / "pristine" / name, folder() / name, fs::copy_options::overwrite_existing);
        store::OpenRegister(m_wv);
    }

    fs::path folder() const { return m_root / "c" / "data" / "ken13" / "Otoko"; }
    fs::path linkFile() const { return m_root / "c" / "ten" / "ScmSwimmerdt.csv"; }
};

Register& reg()
{
    // Built on the first call, outside any timed loop; the base destructor removes the whole
    // folder at program exit.
    static Register instance;
    return instance;
}

// The floor of all three: kozin.dat read once, in the chunks the commands read.
void BM_ReadRegister(benchmark::State& state)
{
    Register& r = reg();
    for (auto _ : state)
        bench::readRegisterOnce(r.folder() / "kozin.dat", kCompetitors);
    state.SetItemsProcessed(state.iterations() * kCompetitors);
}
BENCHMARK(BM_ReadRegister)->Unit(benchmark::kMillisecond);

// What both adjustments end with.
void BM_RebuildIndexes(benchmark::State& state)
{
    Register& r = reg();
    // No restore here: it rebuilds from whatever register the earlier benchmarks left.
    for (auto _ : state)
        store::RebuildIndexes(r.wv());
    state.SetItemsProcessed(state.iterations() * kCompetitors);
}
BENCHMARK(BM_RebuildIndexes)->Unit(benchmark::kMillisecond);

// Each run starts from the register as generated; the restoring is not timed.
template<typename Command> void onPristineRegister(benchmark::State& state, Command command)
{
    Register& r = reg();
    for (auto _ : state) {
        state.PauseTiming();
        r.restore();
        state.ResumeTiming();
        // The command receives the state so it can set counters.
        command(state, r.wv());
    }
    state.SetItemsProcessed(state.iterations() * kCompetitors);
}

void BM_CleanTeamSlots(benchmark::State& state)
{
    onPristineRegister(state, [](benchmark::State& s, store::WorkingValues& wv) {
        // Overwritten every iteration; each run starts from the same register, so the last value
        // stands for all.
        s.counters["rewritten"] = exchange::CleanTeamSlots(wv).rewritten;
    });
}
// A fixed five iterations, since every iteration also copies the register and its indexes untimed.
BENCHMARK(BM_CleanTeamSlots)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MergeDuplicates(benchmark::State& state)
{
    onPristineRegister(state, [](benchmark::State& s, store::WorkingValues& wv) {
        s.counters["merged"] = exchange::MergeDuplicates(wv).merged;
    });
}
BENCHMARK(BM_MergeDuplicates)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportLink(benchmark::State& state)
{
    Register& r = reg();
    // Restored once, not per iteration: every export reads the register as restore() left it.
    r.restore();
    for (auto _ : state) {
        const exchange::LinkExportSummary s = exchange::ExportLink(r.wv());
        state.counters["lines"] = s.lines;
    }
    state.SetItemsProcessed(state.iterations() * kCompetitors);
}
BENCHMARK(BM_ExportLink)->Unit(benchmark::kMillisecond);

// The export's floor: the register read once and a file of the link file's size written.
void BM_ExportFloor(benchmark::State& state)
{
    Register& r = reg();
    // If the export has not run yet, for instance when filtered out, one untimed export makes the
    // link file whose size the floor needs.
    if (!fs::exists(r.linkFile()))
        exchange::ExportLink(r.wv());
    // Blanks of the link file's size, written whole once per iteration.
    const std::string bytes(fs::file_size(r.linkFile()), ' ');
    for (auto _ : state) {
        bench::readRegisterOnce(r.folder() / "kozin.dat", kCompetitors);
        // Written beside the link file under a ".floor" suffix, so the link file itself stays as
        // exported.
        std::ofstream(r.linkFile().string() + ".floor", std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    state.SetItemsProcessed(state.iterations() * kCompetitors);
}
BENCHMARK(BM_ExportFloor)->Unit(benchmark::kMillisecond);

} // namespace

// The library's own main: this binary prints no floor ratios, unlike the others that use
// runWithFloors.
BENCHMARK_MAIN();
