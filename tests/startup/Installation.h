// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "store/WorkingValues.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace swimreg::test {

// A drives root with a c: drive and nothing else: a machine before the first start.
struct Installation {
    TempDir dir;
    platform::Drives drives {dir.path()};
    store::WorkingValues wv {drives};
    platform::ScriptedDialogs dialogs;

    Installation() { std::filesystem::create_directories(dir / "c"); }

    std::filesystem::path ctl(std::string_view name) const
    {
        return dir.path() / "c" / "hakuten" / "ctl" / std::string(name);
    }
    std::filesystem::path temp(std::string_view name) const
    {
        return dir.path() / "c" / "hakuten" / "temp" / std::string(name);
    }
    void writeCtl(std::string_view name, std::string_view bytes) const
    {
        std::filesystem::create_directories(ctl("").parent_path());
        writeFile(ctl(name), bytes);
    }
    // A folder under a drive, given relative to the drive's root.
    std::filesystem::path makeFolder(char drive, std::string_view relative) const
    {
        const auto p = dir.path() / std::string(1, drive) / std::string(relative);
        std::filesystem::create_directories(p);
        return p;
    }
};

} // namespace swimreg::test
