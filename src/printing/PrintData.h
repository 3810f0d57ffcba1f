// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Printer.h"
#include "printing/Printouts.h"
#include "store/Index.h"
#include "store/Records.h"
#include "store/WorkingValues.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// What the printouts share: the team file read once, the index read whole, the range test.
namespace swimreg::printing::detail {

// The team records of the current prefecture's dantai.dat, slots 1..count in file order, read
// once. A missing file has no teams and is not created; slots the header counts beyond the end of
// the file read as zero bytes, as a record read past the end does.
class TeamTable {
public:
    explicit TeamTable(const store::WorkingValues& wv);

    const std::vector<store::TeamRecord>& records() const { return m_records; }
    // The first record whose code equals `code`, or nullptr.
    const store::TeamRecord* find(std::string_view code) const;
    // The first `n` characters of that record's short name, or n spaces.
    std::string shortName(std::string_view code, std::size_t n) const;

private:
    std::vector<store::TeamRecord> m_records;
    std::unordered_map<std::string, std::size_t> m_first;
};

// A competitor with the fields the printouts print and select by.
struct Competitor {
    std::string Bango;
    std::string Namae;
    std::string Kanamei;
    std::int32_t Seinen = 0;
    std::string Sei;
    std::int16_t Gakunen = 0;
    std::string Shubetu;
    std::array<std::string, 2> Shozoku; // main and sub team
    std::int32_t Tavoru = 0;
    std::int32_t Idbi = 0;
};

// The open register read once, keeping of each record only the bytes of those fields, so that
// walking an index in its own order reads no record twice. at(k) gives what store::competitorAt
// would read: numbers outside the file are read from the file as it does.
class CompetitorTable {
public:
    explicit CompetitorTable(const store::WorkingValues& wv);

    Competitor at(std::int32_t k) const;
    // Only its registration and ID issue months (Tavoru, Idbi), which select most rows, undecoded.
    std::pair<std::int32_t, std::int32_t> months(std::int32_t k) const;

private:
    const store::WorkingValues& m_wv;
    std::int64_t m_records = 0;
    std::string m_bytes;
};

// Every entry of an index file of the current register, in file order; a missing file has none,
// a count beyond the file is limited to the entries it holds.
std::vector<store::IndexEntry> readIndex(
    const store::WorkingValues& wv, const store::IndexLayout& layout);

// s <= v <= e as text.
inline bool inRange(std::string_view v, std::string_view s, std::string_view e)
{
    return s <= v && v <= e;
}

// A team code: the prefecture code followed by a number as three digits.
std::string teamCode(std::string_view prefCode, int number);
// The numeric value of a text limited to first..last (and 0 when it is not a number).
int numberIn(std::string_view text, int first, int last);

// Pens of the ruled frames: a thick outer line, thin lines inside.
inline constexpr int kThick = 4;
inline constexpr int kThin = 1;
void pen(platform::Printer& p, int width, platform::DrawStyle style = platform::DrawStyle::Solid);

// A fixed text of a form at its place, in the current font.
struct Caption {
    int x;
    int y;
    const char* text;
};
void printCaptions(platform::Printer& p, std::span<const Caption> captions);

// The six sport flags with "-" between them.
std::string sportFlags(std::string_view shubetu);

// The register of the current prefecture and sex opened for a printout, the open index and team
// files closed; `body` prints, and the job is ended afterwards, also when `body` fails, so what
// was printed goes out as it stands. The register is closed at the end.
void runPrintout(
    store::WorkingValues& wv, platform::Printer& printer, const std::function<void()>& body);

void printList(store::WorkingValues& wv, const PrintSettings& s, platform::Printer& printer);
void printTally(store::WorkingValues& wv, const PrintSettings& s, platform::Printer& printer);
void printKozinForm(
    store::WorkingValues& wv, const PrintSettings& s, int kind, platform::Printer& printer);
void printTeamForm(store::WorkingValues& wv, const PrintSettings& s, platform::Printer& printer);
void printCover(store::WorkingValues& wv, const PrintSettings& s, platform::Printer& printer);
void printEntryForm(store::WorkingValues& wv, const PrintSettings& s, platform::Printer& printer);

} // namespace swimreg::printing::detail
