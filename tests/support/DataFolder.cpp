// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "support/DataFolder.h"

#include "store/Store.h"

#include <cstdlib>

namespace swimreg::test {

// The class declares dir before wv, so the temporary folder already exists when its path becomes
// the root of the drives that wv is built on. Swapping the two members would hand Drives a path
// that is not yet set.
DataFolder::DataFolder()
    : wv(platform::Drives(dir.path()))
{
    std::filesystem::create_directories(dir / "c" / "data");
    // The snapshots of this installation's commands are its own.
    ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    wv.dataFolder = "c:\\data\\";
    wv.prefCode = "13";
}

std::filesystem::path DataFolder::data(std::string_view relative) const
{
    return dir.path() / "c" / "data" / std::string(relative);
}

std::int32_t DataFolder::append(const store::CompetitorRecord& r)
{
    // The register is opened only once, on the first append, and stays open for later appends.
    if (!wv.registerFile.isOpen())
        store::OpenRegister(wv);
    wv.current = r;
    // The count is raised before the write, so the record goes to the next slot. With 3
    // competitors, r is written as number 4 and 4 is returned.
    ++wv.registerCount;
    store::WriteCompetitor(wv, wv.registerCount);
    return wv.registerCount;
}

void DataFolder::manage(std::initializer_list<int> codes)
{
    std::string flags(store::kManagedFlagsLength, '0');
    // Codes are 1-based: code k sets character k-1. For example, manage({1, 13}) puts '1' at
    // places 0 and 12 and leaves every other place '0'.
    for (int code : codes)
        flags[static_cast<std::size_t>(code) - 1] = '1';
    wv.managedFlags = flags;
    // The flags are stored in wv before the write, because the write is given nothing but wv.
    store::WriteManagedPrefectures(wv);
}

} // namespace swimreg::test
