// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "store/Records.h"
#include "store/WorkingValues.h"
#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace swimreg::test {

// A drives root of its own with the data folder c:\data\ and prefecture 13 current: where the
// store, index and check tests write their small registers.
class DataFolder {
public:
    DataFolder();

    // Host path of a file or folder under the data folder ("ken13/Otoko/kozin.dat").
    std::filesystem::path data(std::string_view relative) const;

    // Appended as the next competitor of the current register and written through as the
    // program does (the register is opened when it is not open); returns its number.
    std::int32_t append(const store::CompetitorRecord& r);

    // The prefectures managed here, written to kanriken.ctl and kept in the working values.
    void manage(std::initializer_list<int> codes);

    TempDir dir;
    store::WorkingValues wv;
};

} // namespace swimreg::test
