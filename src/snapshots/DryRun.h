// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "exchange/EntryImport.h"
#include "platform/Error.h"
#include "snapshots/Snapshots.h"
#include "store/WorkingValues.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// What an import would change, found by running it on copies of the files it touches and
// comparing them with the files as they are, per prefecture and sex.
namespace swimreg::snapshots {

using exchange::ImportKind;

struct Changes {
    std::int32_t competitorsCreated = 0;
    std::int32_t competitorsUpdated = 0; // existing competitors whose record changed
    std::int32_t recordsImproved = 0; // best times (event and course) that changed
    std::int32_t teamsCreated = 0;
    std::int32_t teamsUpdated = 0;
    std::int32_t skipped = 0; // entries of prefectures not managed here

    friend bool operator==(const Changes&, const Changes&) = default;
};

struct ChangeReport {
    // By "ken13 otoko" (registers, skipped entries) and "ken13" (team files).
    std::map<std::string, Changes> places;
    std::int32_t venuesAdded = 0;
    std::string firstMalformed; // the message of the entry that would stop the import

    // One line per place, then venues and the stopping entry; "変更なし" when nothing changes.
    std::string text() const;

    friend bool operator==(const ChangeReport&, const ChangeReport&) = default;
};

// The import of `kind` on `file`, as the menu runs it.
exchange::ImportSummary runImport(
    ImportKind kind, store::WorkingValues& wv, platform::Dialogs& dialogs, std::string_view file);

// How an error that stopped an import is named in a report.
std::string stopText(const platform::Error& e);

// Compares each file as it was (`before`, empty when it did not exist) with what it is now
// (`after`) and adds the differences to `report`.
void addChanges(ChangeReport& report, const std::filesystem::path& before,
    const std::filesystem::path& after, const std::filesystem::path& stored);

// The changes a finished or unfinished command made: its snapshot against the files now.
ChangeReport changesSince(const Store& store, const Manifest& m);

// Entries of prefectures not managed here, counted by prefecture and sex.
void addSkipped(ChangeReport& report, const store::WorkingValues& wv, std::string_view file);

// Runs the import of `file` on temporary copies of every file it opens for writing, answering
// OK to its questions, and reports what it would change; no stored file and none of `wv` change.
ChangeReport dryRunImport(const store::WorkingValues& wv, ImportKind kind, std::string_view file);

} // namespace swimreg::snapshots
