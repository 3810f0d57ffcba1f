// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/CommandSummary.h"
#include "store/WorkingValues.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace swimreg::platform {
class Dialogs;
}

// The entry imports of the menu 転送 › 入力 › 申込（mos tor）: competitors (個人, mnuInMk) and
// teams (団体, mnuInMd). `file` is the entry file as a Windows-form path (the entry folder
// followed by the entry file name) or a host path. Both leave the working values as the main
// window shows them next: the register of the lowest managed prefecture, male, its last
// competitor read and located in the active index; the window only re-shows it.
namespace swimreg::exchange {

class CompetitorLookup;

// What an import did: the window's status line and the command line's report.
struct ImportSummary {
    bool cancelled = false; // the operator answered Cancel; nothing was changed
    bool failed = false; // an entry stopped the import and its message was shown
    std::int32_t entries = 0; // entries read, skipped ones included
    std::int32_t skipped = 0; // entries of prefectures not managed here
    std::int32_t created = 0; // competitors or teams added
    std::int32_t updated = 0; // existing competitors or teams changed (results: a time improved)
    std::int32_t unchanged = 0; // found, written back as they were
    std::int32_t notFound = 0; // results of competitors not in the register
    std::int32_t venuesAdded = 0; // competition venues added by a results import
    // The registers (prefecture code, sex folder) in which competitors were added or changed,
    // in the order first touched: their indexes no longer hold every competitor.
    std::vector<std::pair<std::string, std::string>> changedRegisters;

    void registerChanged(const store::WorkingValues& wv);
};

// The imports, as the menu and the command line name them.
enum class ImportKind { Entries, Teams, Results };

// The status line of an import of `file`.
platform::CommandSummary describeImport(
    ImportKind kind, std::string_view file, const ImportSummary& summary);
// The status line of an import of `file` that an error ended.
platform::CommandSummary describeStoppedImport(ImportKind kind, std::string_view file);

// After an entry import that added or changed competitors: the results import finds
// competitors through the old-number index, which the import does not rebuild, so the operator
// is asked whether to rebuild the indexes of the registers it changed now. OK rebuilds them and
// leaves the working values in the import's end state again; returns the registers rebuilt.
inline constexpr std::string_view kRebuildQuestion
    = "競技者が追加・変更されました。\n索引を作り直しますか？\n"
      "（大会結果の読込は索引で競技者を探します）";
int offerIndexRebuild(
    store::WorkingValues& wv, platform::Dialogs& dialogs, const ImportSummary& summary);

// mnuInMk: every entry of a managed prefecture is found in the register of its prefecture and
// sex (by registration number, by old number, else by birth date and kana) or created, and its
// team is added to the team slots. A .tor file also sets names, main and sub team and the
// registration month of competitors already registered, after a question. An error in an
// entry shows "申込データ No.<i>に不備があります。" (a malformed entry) or "Err No.<n>です" and
// ends the import; the entries before it stay stored.
// The lookups are the in-memory ones (RegisterLookup) unless others are given: the equivalence
// tests compare them with the literal searches and walk.
ImportSummary importEntries(store::WorkingValues& wv, platform::Dialogs& dialogs,
    std::string_view file, CompetitorLookup* lookup = nullptr);

// mnuInMd: each team of a managed prefecture, once per run of consecutive entries of the same
// team, is found in dantai.dat by its number or added, and gets the short name and kana of the
// entry. An error ends the command (thrown to the caller) after the working values were put in
// their end state; teams written before it stay written.
ImportSummary importTeams(
    store::WorkingValues& wv, platform::Dialogs& dialogs, std::string_view file);

// The end state of every import: the managed-prefecture flags read again, the prefecture of the
// first tab, male (or the sex folder given), its last competitor read and located. With no
// managed prefecture the files stay closed and the prefecture code unchanged, as the window has
// then no register open.
void selectFirstRegister(store::WorkingValues& wv, std::string_view sexFolder = "otoko");

} // namespace swimreg::exchange
