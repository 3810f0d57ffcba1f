// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "exchange/EntryFile.h"
#include "platform/Dialogs.h"
#include "store/Records.h"
#include "store/WorkingValues.h"
#include "support/DataFolder.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::exchange::test {

// A small installation in a temporary folder: data folder c:\data\ with its managed
// prefectures, registers filled competitor by competitor, entry files built with the encoder.
class Installation : public swimreg::test::DataFolder {
public:
    explicit Installation(std::initializer_list<int> managed = {13});

    // Appended to the register of a prefecture and sex; returns its competitor number.
    std::int32_t add(std::string_view pref, std::string_view sex, const store::CompetitorRecord& r);
    void rebuildIndexes(std::string_view pref, std::string_view sex);
    std::int32_t count(std::string_view pref, std::string_view sex);
    store::CompetitorRecord competitor(std::string_view pref, std::string_view sex, std::int32_t k);
    std::vector<store::TeamRecord> teams(std::string_view pref);

    // An entry file in the entry folder; its Windows-form path.
    std::string entryFile(std::string_view name, const EntryFileHeader& header,
        const std::vector<EntryFileRecord>& entries);

    // Every file under the data folder with its bytes, by relative path.
    std::map<std::string, std::string> snapshot() const;

    platform::ScriptedDialogs dialogs;

private:
    void select(std::string_view pref, std::string_view sex);
};

// A competitor record with the fields the imports look at.
store::CompetitorRecord competitor(std::string_view bango, std::string_view kana,
    std::int32_t birth, std::string_view sei, std::vector<std::string> teams = {});

// An entry of team `team` (5 characters), born `birth` (8 digits), sex digit `sei`.
EntryFileRecord entry(std::string_view team, std::string_view birth, char sei,
    std::string_view kana, std::string_view kind = "3", std::string_view bango = "0000000");

// A result of `kana` with time `t` in event 0 on day 1.
EntryFileRecord result(
    std::string_view team, std::string_view birth, std::string_view kana, std::int32_t t);

// Files of a folder snapshot without the index files, which a restore rebuilds.
std::map<std::string, std::string> withoutIndexes(std::map<std::string, std::string> files);

// A header of a competition on 2008/06/01 (day 1) and 2008/06/02 (day 2).
EntryFileHeader header(std::int16_t course = 0, std::string_view venue = "市民プール");

} // namespace swimreg::exchange::test
