// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::relay {

// What a transfer input did, for the command line's report.
struct RelayInputSummary {
    std::int32_t results = 0; // result blocks read
    std::int32_t appended = 0; // relay entries written
    std::int32_t skipped = 0; // individual results, relays of prefectures not managed here
};

// The competition of a result export (Games.dat): its course and the venue as relay entries
// store it, the family name followed by eight blanks.
struct Competition {
    int course = 0;
    std::string venue;
};
Competition readGames(const std::filesystem::path& file);

// A time of the export (m:ss.ff, mm:ss.ff, ss.ff) as mmsshh: right-aligned in 8 characters, the
// characters 1-2, 4-5 and 7-8 read as one number. An empty field is no time (0).
std::int32_t exportTime(std::string_view field);

// mnuRIn (リレー › 転送入力): every relay of a managed prefecture in Results.Dat of the exchange
// folder is appended to the relay file of its prefecture, sex, event and the course of
// Games.dat; the count is written after each entry. No question is asked. An error ends the
// command (thrown to the caller, naming the file and the result) after the working values were
// put in their end state; entries appended before it stay. Ends like the imports: the first
// prefecture's male register, its last competitor.
RelayInputSummary transferRelays(store::WorkingValues& wv);

} // namespace swimreg::relay
