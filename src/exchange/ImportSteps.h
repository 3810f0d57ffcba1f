// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/RecordFile.h"
#include "store/WorkingValues.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace swimreg::platform {
class Dialogs;
class Error;
} // namespace swimreg::platform
namespace swimreg::exchange {
class EntryFile;
}

// Steps the three competition-file imports share.
namespace swimreg::exchange::steps {

// The file name part of a Windows-form or host path, as the questions show it.
std::string fileName(std::string_view path);

// Closes the register, the active index and the team file.
void closeFiles(store::WorkingValues& wv);

// The registers an import has opened, kept open until it ends: entries alternate between the
// sexes and prefectures, and opening a register looks for its folders again.
class KeptRegisters {
public:
    // Makes prefecture `code` and the sex folder current and opens that register when it is not
    // the one open already (or none is open). Returns true when another register became current.
    // A register whose count its file cannot hold is refused (store::checkedRegisterCount)
    // before anything is written to it.
    bool select(store::WorkingValues& wv, int code, std::string_view sexFolder);

private:
    // By prefecture code and sex folder; the current register is in the working values.
    std::map<std::pair<std::string, std::string>, platform::RecordFile> m_files;
};

// Every existing register the managed entries of the file would write, checked as
// KeptRegisters checks it, before the import writes anything: a damaged register met halfway
// through would leave the file half imported. Malformed entries are left to the import itself.
void checkRegisters(const store::WorkingValues& wv, const EntryFile& entries);

// The message of an error that stopped an import: "Err No." + number + "です", and on a second
// line what failed (the file with its path, the record), so the operator can find it.
std::string errorText(const platform::Error& e);

// After an error that ends an import: the end state of every import as far as it can be
// reached, so the window stays usable; a second error on the way is dropped in favour of the
// first, which the caller reports.
void endAfterError(store::WorkingValues& wv, std::string_view sexFolder = "otoko");

// A competitor number an index gave, kept only when it names a competitor of the register: a
// stale or damaged index must not send a write into the header or past the count.
std::int32_t inRegister(const store::WorkingValues& wv, std::int32_t k);

// Progress of an import, reported at most every few entries; the end is always reported, also
// when the import stops on an error (as stopped after the last entry done), so the window's
// progress display goes away and the terminal's line shows where the import stopped.
class Progress {
public:
    Progress(platform::Dialogs& dialogs, std::int32_t total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void done(std::int32_t entries);

private:
    platform::Dialogs& m_dialogs;
    std::int32_t m_total;
    std::int32_t m_done = 0;
};

} // namespace swimreg::exchange::steps
