// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/RecordFile.h"
#include "store/Records.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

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

} // namespace swimreg::bench
