// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Drives.h"
#include "platform/RecordFile.h"
#include "store/Records.h"
#include "store/Store.h"
#include "store/WorkingValues.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace swimreg::bench {

// A new folder of its own under the temporary folder, for one generated installation.
inline std::filesystem::path makeTempRoot()
{
    std::string pattern
        = (std::filesystem::temp_directory_path() / "swimreg-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// The folder of one generated installation with the working values on it; the folder is
// removed with it.
class TempInstallation {
public:
    TempInstallation()
        : m_root(makeTempRoot())
        , m_wv(platform::Drives(m_root))
    {
    }
    ~TempInstallation()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    TempInstallation(const TempInstallation&) = delete;
    TempInstallation& operator=(const TempInstallation&) = delete;

    store::WorkingValues& wv() { return m_wv; }

protected:
    std::filesystem::path m_root;
    store::WorkingValues m_wv;
};

// The open register of wv made of these encoded competitors, with its count, then closed.
inline void storeRegister(store::WorkingValues& wv, const std::string& records, std::int32_t count)
{
    wv.registerFile.writeRange(store::competitor::kFirstRecordOffset + 1, records);
    wv.registerCount = count;
    store::WriteRegisterCount(wv);
    wv.registerFile.close();
}

// The floor of every pass over a register: competitors 1 .. count of kozin.dat read once, in
// chunks of 1024 records as the commands read them.
inline void readRegisterOnce(const std::filesystem::path& kozin, std::int32_t count)
{
    constexpr std::int64_t chunk = 1024;
    const platform::RecordFile file(
        kozin, store::competitor::kLength, platform::RecordFile::Mode::ReadOnly);
    std::uint64_t sum = 0;
    for (std::int64_t first = 1; first <= count; first += chunk) {
        const std::string bytes = file.readRange(first + store::competitor::kFirstRecordOffset,
            static_cast<std::size_t>(std::min<std::int64_t>(chunk, count - first + 1)));
        sum += static_cast<unsigned char>(bytes[0]);
    }
    benchmark::DoNotOptimize(sum);
}

// Runs the benchmarks and then prints each figure beside its floor measured in the same run, as
// ratios of CPU time and of wall time. A pair names a figure's benchmark and its floor's; runs
// with arguments ("/100000") are paired with the floor run of the same arguments.
class FloorReporter : public benchmark::ConsoleReporter {
public:
    explicit FloorReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : m_pairs(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()]
                    = {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %12s %12s\n", "figure / floor (same run)", "CPU ratio", "wall ratio");
        for (const auto& [figure, floor] : m_pairs) {
            for (const auto& [name, times] : m_times) {
                if (name != figure && !name.starts_with(figure + "/"))
                    continue;
                const auto found = m_times.find(floor + name.substr(figure.size()));
                if (found == m_times.end())
                    continue;
                // A figure measured against more than one floor names the floor too.
                const bool several = std::count_if(m_pairs.begin(), m_pairs.end(),
                                         [&](const auto& p) { return p.first == figure; })
                    > 1;
                const std::string label = several ? name + " / " + found->first : name;
                std::printf("%-44s %12.2f %12.2f\n", label.c_str(),
                    times.first / found->second.first, times.second / found->second.second);
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, std::pair<double, double>> m_times;
};

inline int runWithFloors(
    int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FloorReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace swimreg::bench
