// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Drives.h"
#include "platform/RecordFile.h"
#include "store/Records.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace swimreg::store {

// The program-wide working values: the folders and mode, which register is current, the files
// kept open between operations and the one current competitor. One object is passed by
// reference, so two installations can live side by side in a test.
struct WorkingValues {
    explicit WorkingValues(platform::Drives drives)
        : drives(std::move(drives))
    {
    }

    platform::Drives drives;

    // Windows-form folders, each ending in "\".
    std::string dataFolder = "c:\\data\\";
    std::string entryFolder;
    std::string entryFile;
    std::string exchangeFolder;

    bool webMode = false;
    std::string webBase;

    std::string managedFlags = std::string(kManagedFlagsLength, '0');
    std::string prefCode = "01";
    std::string sexFolder = "otoko";
    int course = 0;
    int sortOrder = 1;

    platform::RecordFile registerFile;
    std::int32_t registerCount = 0;
    CompetitorRecord current = CompetitorRecord::empty();
    std::int32_t currentNumber = 0;

    platform::RecordFile indexFile;
    std::int32_t indexCount = 0;
    std::int32_t indexPosition = 0;

    platform::RecordFile teamFile;
    std::int16_t teamCount = 0;
    std::int16_t currentTeamSlot = 0;

    std::int16_t venueCount = 0;
    std::string venueName;

    // Host path of a Windows-form path; a path starting with "/" is taken as a host path as is.
    std::filesystem::path host(std::string_view windowsPath) const;
};

// Fixed folders of an installation.
inline constexpr std::string_view kFixedControlFolder = "c:\\hakuten\\ctl\\";
inline constexpr std::string_view kWorkFolder = "c:\\hakuten\\temp\\";

// Windows-form paths of the current register and its neighbours; in web mode the data files are
// the copies in the work folder.
std::string prefectureFolder(const WorkingValues& wv);
std::string sexFolderPath(const WorkingValues& wv);
std::string registerFilePath(const WorkingValues& wv, std::string_view fileName);
std::string teamFilePath(const WorkingValues& wv);
// dantai.dat of another prefecture than the current one.
std::string teamFilePath(const WorkingValues& wv, std::string_view prefCode);
std::string dataFilePath(const WorkingValues& wv, std::string_view fileName);

} // namespace swimreg::store
