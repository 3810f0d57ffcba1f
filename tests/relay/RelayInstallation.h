// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "relay/RelayFile.h"
#include "support/DataFolder.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::relay::test {

// One result of a competition export (Results.Dat): 100 fields, 1-based. By default a men's
// 4 x 100 m medley relay of team 13001 on 2008/06/01 in 1:45.23, first swimmer 25.50.
struct Result {
    Result();
    Result& set(int field, std::string value);
    Result& swimmer(int s, std::string bango, std::string name, std::string birth);
    std::array<std::string, 100> fields;
};

// Games.dat with 188 fields; field 2 the course code, field 5 the venue.
void writeGamesFile(const std::filesystem::path& file, std::string_view courseCode = "1",
    std::string_view venue = "市民プール");
// Results.Dat: one line per result, text fields in double quotes.
void writeResultsFile(const std::filesystem::path& file, const std::vector<Result>& results);

// A small installation with managed prefectures and an exchange folder c:\exchange\.
class RelayInstallation : public swimreg::test::DataFolder {
public:
    explicit RelayInstallation(std::initializer_list<int> managed = {13});

    std::filesystem::path exchange(std::string_view name) const;
    // Games.dat with 188 fields; field 2 the course code, field 5 the venue.
    void writeGames(std::string_view courseCode = "1", std::string_view venue = "市民プール");
    // Results.Dat: one line per result, text fields in double quotes.
    void writeResults(const std::vector<Result>& results);

    // A relay file written whole: the count and the entries.
    void writeRelays(std::string_view pref, std::string_view sex, int course, int code,
        const std::vector<RelayRecord>& entries);
    // The entries 1..count of a relay file (none when it is missing).
    std::vector<RelayRecord> relays(
        std::string_view pref, std::string_view sex, int course, int code) const;
    std::filesystem::path relayPath(
        std::string_view pref, std::string_view sex, int course, int code) const;
};

// A relay entry of four swimmers (names) with a time.
RelayRecord relay(std::int32_t time, std::array<std::string, kSwimmers> names,
    std::string_view team = "水泳クラブ");

} // namespace swimreg::relay::test
