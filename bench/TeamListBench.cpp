// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "BenchSupport.h"
#include "platform/Printer.h"
#include "platform/RecordFile.h"
#include "store/Store.h"
#include "teams/TeamList.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace swimreg;
namespace fs = std::filesystem;

// As many teams as a team file can count: 32 000 slots of one prefecture, every place code used
// many times over, one team in eight registered in April 2004.
constexpr std::int16_t kTeams = 32000;

class TeamFile {
public:
    TeamFile()
        : m_root(bench::makeTempRoot())
        , m_wv(platform::Drives(m_root))
    {
        fs::create_directories(m_root / "c" / "data" / "ken13");
        m_wv.dataFolder = "c:\\data\\";
        m_wv.prefCode = "13";
        std::string bytes = store::countHeader16(store::team::kLength, kTeams);
        bytes.resize(10 * store::team::kLength, '\0');
        for (int t = 0; t < kTeams; ++t) {
            store::TeamRecord r = store::TeamRecord::empty();
            r.Bango = teams::teamCode("13", t % 1000);
            r.Danmei2 = "ﾁｰﾑ" + std::to_string(t);
            r.Torbi = t % 8 == 0 ? 200404 : 200510;
            bytes += r.encode();
        }
        platform::RecordFile file(path(), store::team::kLength);
        file.writeRange(1, bytes);
    }
    ~TeamFile() { fs::remove_all(m_root); }

    fs::path path() const { return m_root / "c" / "data" / "ken13" / "dantai.dat"; }
    store::WorkingValues& wv() { return m_wv; }

private:
    fs::path m_root;
    store::WorkingValues m_wv;
};

TeamFile& teamFile()
{
    static TeamFile instance;
    return instance;
}

// The floor of every event of the list: the team slots read once.
void BM_ReadTeamFile(benchmark::State& state)
{
    const platform::RecordFile file(
        teamFile().path(), store::team::kLength, platform::RecordFile::Mode::ReadOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(file.readRange(store::team::kFirstRecordOffset + 1, kTeams));
    state.SetItemsProcessed(state.iterations() * kTeams);
}
BENCHMARK(BM_ReadTeamFile)->Unit(benchmark::kMillisecond);

// An activation: the page filled from every slot.
void BM_FillPage(benchmark::State& state)
{
    teams::TeamList list(teamFile().wv());
    list.pageClicked(9);
    for (auto _ : state)
        list.activated();
    state.SetItemsProcessed(state.iterations() * kTeams);
}
BENCHMARK(BM_FillPage)->Unit(benchmark::kMillisecond);

// A double-click on an occupied place: the slot of its code found.
void BM_FindPlace(benchmark::State& state)
{
    teams::TeamList list(teamFile().wv());
    list.pageClicked(9);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.placeDoubleClicked(99));
    state.SetItemsProcessed(state.iterations() * kTeams);
}
BENCHMARK(BM_FindPlace)->Unit(benchmark::kMillisecond);

// 印刷 to a trace in memory: 4 000 lines on 80 pages.
void BM_PrintList(benchmark::State& state)
{
    teams::TeamList list(teamFile().wv());
    for (auto _ : state) {
        platform::TracePrinter printer;
        list.print(printer);
        benchmark::DoNotOptimize(printer.text().size());
    }
    state.SetItemsProcessed(state.iterations() * kTeams);
}
BENCHMARK(BM_PrintList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
