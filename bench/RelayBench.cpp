// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "BenchSupport.h"
#include "relay/RelayAdjust.h"
#include "relay/RelayFile.h"
#include "relay/RelayLists.h"
#include "store/Store.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace swimreg;
namespace fs = std::filesystem;

constexpr int kPrefectures = 47;
constexpr std::int32_t kRelaysPerFile = 400;

// A national installation: 47 managed prefectures, each with a men's long-course relay file of
// 400 relays for every relay event (one in forty dropped with time 0, times repeating so that
// ranks are shared across prefectures). The registers the commands end on are made by their
// first run.
class National : public bench::TempInstallation {
public:
    National()
    {
        fs::create_directories(m_root / "c" / "data");
        fs::create_directories(m_root / "c" / "ten");
        m_wv.dataFolder = "c:\\data\\";
        m_wv.exchangeFolder = "c:\\ten\\";
        m_wv.managedFlags = std::string(store::kManagedFlagsLength, '0');
        for (int p = 1; p <= kPrefectures; ++p)
            m_wv.managedFlags[static_cast<std::size_t>(p) - 1] = '1';
        store::WriteManagedPrefectures(m_wv);

        std::mt19937 random(20080601);
        auto number = [&](int from, int to) {
            return std::uniform_int_distribution<int>(from, to)(random);
        };
        const std::vector<std::string> family {"山田", "鈴木", "佐藤", "高橋", "田中", "伊藤"};
        for (int p = 1; p <= kPrefectures; ++p) {
            const std::string code = store::prefectureCodeText(p);
            for (const relay::RelayEvent& event : relay::kRelayEvents) {
                relay::RelayFile file = relay::openRelayFile(
                    m_wv, code, "otoko", 0, event.code, relay::RelayFile::Missing::Create);
                for (std::int32_t k = 1; k <= kRelaysPerFile; ++k) {
                    relay::RelayRecord r = relay::RelayRecord::empty();
                    r.Kiro = k % 40 == 0 ? 0 : 10000 + 100 * number(0, 150) + number(0, 9) * 10;
                    r.kiro1ei = number(2400, 3500);
                    r.Shozoku = "クラブ" + std::to_string(number(1, 60));
                    r.Basho = "県立プール";
                    r.Nichi = "2008/06/01";
                    for (int s = 0; s < relay::kSwimmers; ++s) {
                        r.Namae[s] = family[static_cast<std::size_t>(number(0, 5))] + "　"
                            + std::to_string(number(1, 9999));
                        r.Nenrei[s] = static_cast<std::int16_t>(number(10, 30));
                    }
                    file.write(k, r);
                }
                file.writeCount(kRelaysPerFile);
                m_files.push_back(file.path());
            }
        }
    }

    const std::vector<fs::path>& files() const { return m_files; }

private:
    std::vector<fs::path> m_files;
};

National& national()
{
    static National instance;
    return instance;
}

constexpr std::int64_t kRelays
    = std::int64_t {kPrefectures} * relay::kRelayEvents.size() * kRelaysPerFile;

// The floor: every relay file read once, whole.
void BM_ReadRelayFilesOnce(benchmark::State& state)
{
    National& n = national();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const fs::path& path : n.files()) {
            const platform::RecordFile file(
                path, relay::relayrecord::kLength, platform::RecordFile::Mode::ReadOnly);
            const std::string bytes = file.readRange(1, kRelaysPerFile + 1);
            sum += static_cast<unsigned char>(bytes[relay::relayrecord::kLength]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRelays);
}
BENCHMARK(BM_ReadRelayFilesOnce)->Unit(benchmark::kMillisecond);

// The seven lists of the men's long course, with the register the command ends on.
void BM_RelayLists(benchmark::State& state)
{
    National& n = national();
    for (auto _ : state) {
        n.wv().sexFolder = "otoko";
        n.wv().course = 0;
        const relay::RelayListsSummary s = relay::writeRelayLists(n.wv());
        state.counters["listed"] = static_cast<double>(s.listed[0]);
    }
    state.SetItemsProcessed(state.iterations() * kRelays);
}
BENCHMARK(BM_RelayLists)->Unit(benchmark::kMillisecond);

// The adjustment of the same files: there are no repeats to remove, so every run does the same
// work, reading each file once and comparing its relays.
void BM_RelayAdjust(benchmark::State& state)
{
    National& n = national();
    for (auto _ : state) {
        n.wv().sexFolder = "otoko";
        n.wv().course = 0;
        const relay::RelayAdjustSummary s = relay::adjustRelays(n.wv());
        state.counters["removed"] = s.removed;
    }
    state.SetItemsProcessed(state.iterations() * kRelays);
}
BENCHMARK(BM_RelayAdjust)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithFloors(argc, argv,
        {{"BM_RelayLists", "BM_ReadRelayFilesOnce"}, {"BM_RelayAdjust", "BM_ReadRelayFilesOnce"}});
}
