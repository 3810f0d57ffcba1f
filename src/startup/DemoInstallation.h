// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Clock.h"
#include "platform/Drives.h"

#include <cstdint>
#include <string>
#include <vector>

namespace swimreg::startup {

struct DemoOptions {
    int competitorsPerRegister = 300;
    std::uint32_t seed = 20260401;
};

// Where the demonstration installation puts its folders (Windows form).
inline constexpr const char* kDemoDataFolder = "c:\\swim\\data\\";
inline constexpr const char* kDemoExchangeFolder = "c:\\swim\\ten\\";
inline constexpr const char* kDemoEntryFolder = "c:\\swim\\mos\\";
inline constexpr const char* kDemoEntryFile = "demo.mos";
inline constexpr const char* kDemoResultFile = "demo.kek";
// The prefectures the demonstration manages.
inline const std::vector<int> kDemoPrefectures {13, 14};

// True when the drives root already holds an installation (control files or the data folder),
// which the demonstration never overwrites.
bool installationExists(const platform::Drives& drives);

// Creates a complete small installation under the drives root: control files pointing at it,
// the prefecture table and placeholder photo, a data folder with two managed prefectures, venues,
// teams, a few hundred competitors per register with best times and some photos, their index
// files, and a sample entry and result file. Throws platform::Error when an installation exists.
void createDemoInstallation(
    const platform::Drives& drives, const platform::Clock& clock, const DemoOptions& options = {});

} // namespace swimreg::startup
