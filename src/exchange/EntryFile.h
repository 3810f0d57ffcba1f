// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/RecordFile.h"
#include "store/RecordBytes.h"
#include "store/Records.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::platform {
struct Date;
}

// The entry and result files of competitions (*.mos, *.tor, *.kek): 384-byte records, record 1
// the header, entry i record i + 10. Fields nobody reads are kept out of the structures and
// skipped by their widths; the encoder writes them as blanks (text) and zeros (numbers).
namespace swimreg::exchange {

inline constexpr int kCompetitionDays = 10;
// Times and day digits come in arrays of 44, of which the first 22 are the individual events.
inline constexpr int kEntryEventSlots = 44;
// A time of this value or more means no time.
inline constexpr std::int32_t kNoTime = 666666;

namespace entryfile {
inline constexpr std::size_t kLength = 384;
inline constexpr std::int64_t kFirstRecordOffset = 10;
// Record numbers are 16-bit: entry 32 758 would be record 32 768.
inline constexpr std::int32_t kLastEntry = 32767 - 10;

namespace header {
inline constexpr std::size_t Count = 0;
inline constexpr std::size_t Course = 4;
inline constexpr store::bytes::Field Date {6, 10};
// 16: 8 bytes of text, not read
inline constexpr store::bytes::Field Venue {24, 12};
// 36: 10, 46: 10, 56: 7 bytes of text; 63, 65: two 16-bit integers; none of them read
inline constexpr std::size_t Days = 67; // ten 32-bit dates
// 107: 277 bytes of text, not read
} // namespace header

namespace entry {
// 0: a 32-bit integer, not read
inline constexpr store::bytes::Field Bango {4, 7};
inline constexpr store::bytes::Field OldNumber {11, 14};
inline constexpr store::bytes::Field Namae {25, 16};
inline constexpr store::bytes::Field Kanamei {41, 16};
// 57: 8 and 65: 6 bytes of text, not read
inline constexpr store::bytes::Field TeamName {71, 12};
inline constexpr store::bytes::Field TeamKana {83, 6};
inline constexpr store::bytes::Field GradeCode {89, 2};
inline constexpr std::size_t Category = 91; // 16-bit
// 93: 1 byte of text, not read
inline constexpr store::bytes::Field Kind {94, 1};
inline constexpr std::size_t Times = 95; // 44 32-bit times
inline constexpr store::bytes::Field Shubetu {271, 6};
// 277: a 32-bit integer, not read
inline constexpr std::size_t Days = 281; // 44 one-character day digits
// 325: 44 one-character texts and 369: 15 bytes of text, not read
} // namespace entry
} // namespace entryfile

struct EntryFileHeader {
    std::int32_t count = 0;
    std::int16_t course = 0; // 0 long course, 1 short course
    std::string date; // yyyy/mm/dd
    std::string venue;
    std::array<std::int32_t, kCompetitionDays> days {}; // yyyymmdd of days 1..10

    static EntryFileHeader decode(std::string_view bytes);
    std::string encode() const;
};

struct EntryFileRecord {
    std::string Bango; // blank or zeros when the competitor has no number yet
    // Team code (5 characters: prefecture 2 + team 3), birth date yyyymmdd, sex digit.
    std::string oldNumber;
    std::string Namae;
    std::string Kanamei;
    std::string teamName;
    std::string teamKana;
    std::string gradeCode;
    std::int16_t category = 0;
    std::string kind; // "1" main team, "2" sub team, else another team
    std::array<std::int32_t, store::kEvents> times {}; // mmsshh, 0 or 666666 and more: none
    std::string Shubetu;
    std::array<std::string, store::kEvents> days; // competition day of each event, 1 character

    static EntryFileRecord decode(std::string_view bytes);
    std::string encode() const;

    // Parts of the old number.
    std::string teamCode() const; // characters 1-5
    std::string birthText() const; // characters 6-13
    // Sex from the 14th character: below "5" is male.
    bool male() const;
    const char* sexFolder() const { return male() ? "otoko" : "onna"; }
};

// The prefecture of entry i: characters 1-2 of its old number, taken only as two digits. Codes
// 01..80 name prefectures, 81..99 nothing this office keeps (never managed); anything else
// (00, "1A", blanks) would make a folder for no prefecture and is a malformed entry: error 5.
int entryPrefecture(const EntryFileRecord& entry, std::int32_t i);

// The text an import shows for a malformed entry i.
std::string malformedEntryText(std::int32_t i);

// An entry or result file opened for reading, with its header read.
class EntryFile {
public:
    // A missing file is error 53, one shorter than its header error 62, one whose count is
    // negative or larger than the entries it holds a malformed file (error 5). Only regular
    // files are opened: a FIFO or a device is refused rather than waited for.
    explicit EntryFile(const std::filesystem::path& path);

    const EntryFileHeader& header() const { return m_header; }
    // The entries that can be read: the count up to the last 16-bit record number.
    std::int32_t held() const;
    // Entry i (1-based). Beyond the 16-bit record numbers: error 6. A record the file does not
    // hold whole (a count larger than the file): error 5, a malformed entry.
    EntryFileRecord entry(std::int32_t i) const;

private:
    platform::RecordFile m_file;
    EntryFileHeader m_header;
    std::string m_entries; // entries 1 .. held(), as stored
};

// Writes a whole file: the header with its count set to the number of entries, records 2..10
// as zero bytes, the entries from record 11.
void writeEntryFile(const std::filesystem::path& path, EntryFileHeader header,
    const std::vector<EntryFileRecord>& entries);

// The sample competition files of a demonstration installation, for prefecture `prefCode`
// (two digits): the entry file `entryFileName` (".mos" or ".tor") of a few competitors of three
// teams, and beside it the result file of the same competition with their times (same name,
// ".kek"). Every entry is made under its team as an other team, so a .mos gives the new
// competitors their team too: importing the entries, rebuilding the indexes and importing the
// results gives every sample competitor best times.
struct SampleEntryFiles {
    std::filesystem::path entries;
    std::filesystem::path results;
};
SampleEntryFiles writeSampleEntryFiles(const std::filesystem::path& folder,
    std::string_view entryFileName, std::string_view prefCode,
    const platform::Date& competitionDay);

} // namespace swimreg::exchange
