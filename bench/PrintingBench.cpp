// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "BenchSupport.h"
#include "platform/Printer.h"
#include "platform/RecordFile.h"
#include "printing/Printouts.h"
#include "store/Index.h"
#include "store/Records.h"
#include "store/Store.h"
#include "teams/TeamList.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace swimreg::printing {
namespace {

namespace fs = std::filesystem;

// Generates a register of 100 000 men of prefecture 13, a team file of 900 teams and the indexes,
// then times the registration list printed to a trace file against two floors. The first floor
// only reads the 旧番号 index and the register; the second also writes as many bytes as the list's
// trace. One Installation, built on first use, serves all three benchmarks, and main pairs the
// list with both floors.
constexpr std::int32_t kCompetitors = 100000;
constexpr int kTeams = 900;

// A national-scale register: 100,000 men of prefecture 13 in 900 teams, each with a main team
// and one in two with a sub team, registered over two years so that the default months of
// 2008/12/13 take about two thirds; the team file and the index files as the menu 索引 builds them.
class Installation : public bench::TempInstallation {
public:
    Installation()
    {
        fs::create_directories(m_root / "data");
        m_wv.dataFolder = (m_root / "data").string() + "/";
        m_wv.prefCode = "13";
        // Unlike the other benchmarks, this one also sets the sex folder, since printing reads it.
        m_wv.sexFolder = "otoko";

        std::mt19937 random(20081213);
        auto uniform = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        // Team numbers 1..kTeams turned into codes by teams::teamCode, the same way the team file
        // below is keyed.
        auto code = [&] { return teams::teamCode("13", uniform(1, kTeams)); };
        store::OpenRegister(m_wv);
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(kCompetitors) * store::competitor::kLength);
        for (std::int32_t k = 0; k < kCompetitors; ++k) {
            store::CompetitorRecord r = store::CompetitorRecord::empty();
            r.Bango = std::to_string(1300000 + k);
            r.Namae = "山田太郎";
            r.Kanamei = "ﾔﾏﾀﾞ ﾀﾛｳ";
            // Birth years 1960..2005, months 01..12, days 01..28.
            r.Seinen = 19600101 + 10000 * uniform(0, 45) + 100 * uniform(0, 11) + uniform(0, 27);
            r.Sei = "1";
            r.Shozoku[0] = code();
            if (uniform(0, 1) == 1)
                r.Shozoku[1] = code();
            // Half the competitors registered in months of 2007, half in 2008, each month 01..12.
            r.Tavoru = uniform(0, 1) == 0 ? 200701 + uniform(0, 11) : 200801 + uniform(0, 11);
            // One in four has 0; the others get a month of 2006.
            r.Idbi = uniform(0, 3) == 0 ? 0 : 200601 + uniform(0, 11);
            bytes += r.encode();
        }
        // storeRegister leaves the register closed, so it is opened again before the indexes are
        // rebuilt.
        bench::storeRegister(m_wv, bytes, kCompetitors);

        store::OpenTeamFile(m_wv);
        for (int t = 1; t <= kTeams; ++t) {
            store::TeamRecord team = store::TeamRecord::empty();
            team.Bango = teams::teamCode("13", t);
            team.Danmei1 = "東京水泳クラブ" + std::to_string(t);
            team.Danmei2 = "東京" + std::to_string(t);
            team.Torbi = 200804;
            store::WriteTeam(m_wv, static_cast<std::int16_t>(t), team);
        }
        // Team t is written as record t, so record numbers follow team numbers 1..900.
        m_wv.teamFile.close();
        store::OpenRegister(m_wv);
        store::RebuildIndexes(m_wv);
        // The index and register files are left closed once built.
        m_wv.indexFile.close();
        m_wv.registerFile.close();
        // Settings for 2008/12/13 with the time of day fixed in them.
        m_settings = loadPrintSettings(m_wv, {2008, 12, 13});
        m_settings.now = "10:20:30";
    }

    fs::path registerFolder() const { return m_root / "data" / "ken13" / "Otoko"; }
    fs::path traceFile() const { return m_root / "trace.txt"; }
    const PrintSettings& settings() const { return m_settings; }

private:
    PrintSettings m_settings;
};

Installation& installation()
{
    static Installation instance;
    return instance;
}

// The registration list with the window's defaults, every row to a trace file.
void BM_RegistrationList(benchmark::State& state)
{
    Installation& inst = installation();
    for (auto _ : state) {
        // A new trace printer each iteration writes the list to the same trace file.
        platform::TracePrinter trace(inst.traceFile());
        print(inst.wv(), Printout::List, inst.settings(), trace);
    }
    state.SetItemsProcessed(state.iterations() * kCompetitors);
    // The trace size after the last iteration, in mebibytes.
    state.counters["trace MB"]
        = static_cast<double>(fs::file_size(inst.traceFile())) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RegistrationList)->Unit(benchmark::kMillisecond);

// The 旧番号 index and the register each read once.
void readIndexAndRegister(Installation& inst)
{
    const fs::path index = inst.registerFolder() / store::index::Q.fileName;
    const platform::RecordFile file(
        index, store::index::Q.recordLength(), platform::RecordFile::Mode::ReadOnly);
    // Reads readEntryCount records of the Q index in one range, starting at record 2.
    benchmark::DoNotOptimize(
        file.readRange(2, static_cast<std::size_t>(store::readEntryCount(file))));
    bench::readRegisterOnce(inst.registerFolder() / "kozin.dat", kCompetitors);
}

// What no list can go below: the reading alone.
void BM_RegistrationListFloor(benchmark::State& state)
{
    Installation& inst = installation();
    for (auto _ : state)
        readIndexAndRegister(inst);
    state.SetItemsProcessed(state.iterations() * kCompetitors);
}
BENCHMARK(BM_RegistrationListFloor)->Unit(benchmark::kMillisecond);

// The reading, and as many bytes written as the list's trace holds.
void BM_RegistrationListFloorWithOutput(benchmark::State& state)
{
    Installation& inst = installation();
    {
        // One untimed print first, to learn how many bytes the list's trace holds.
        platform::TracePrinter trace(inst.traceFile());
        print(inst.wv(), Printout::List, inst.settings(), trace);
    }
    const std::uintmax_t size = fs::file_size(inst.traceFile());
    const fs::path output = inst.traceFile().parent_path() / "floor.txt";
    for (auto _ : state) {
        readIndexAndRegister(inst);
        // A record length of 1, so the blanks are written byte for byte from the start of
        // floor.txt.
        platform::RecordFile out(output, 1);
        out.writeRange(1, std::string(size, ' '));
    }
    state.SetItemsProcessed(state.iterations() * kCompetitors);
}
BENCHMARK(BM_RegistrationListFloorWithOutput)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace swimreg::printing

int main(int argc, char** argv)
{
    // The list has two floors, so each ratio line names its floor beside the figure.
    return swimreg::bench::runWithFloors(argc, argv,
        {{"BM_RegistrationList", "BM_RegistrationListFloor"},
            {"BM_RegistrationList", "BM_RegistrationListFloorWithOutput"}});
}
