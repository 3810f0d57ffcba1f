// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/EntryFile.h"

#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "store/Store.h"

#include <algorithm>

namespace swimreg::exchange {

using platform::Error;
using platform::ErrorNumber;
using namespace store::bytes;
namespace hdr = entryfile::header;
namespace ent = entryfile::entry;

// Reads only the header fields the structure keeps, each at its fixed offset. The dates of days 1
// to 10 are consecutive 32-bit values from offset 67, so day d sits at 67 + 4d and day 10 at 103.
EntryFileHeader EntryFileHeader::decode(std::string_view bytes)
{
    EntryFileHeader h;
    h.count = getInt32(bytes, hdr::Count);
    h.course = getInt16(bytes, hdr::Course);
    h.date = getText(bytes, hdr::Date);
    h.venue = getText(bytes, hdr::Venue);
    for (int d = 0; d < kCompetitionDays; ++d)
        h.days[d] = getInt32(bytes, hdr::Days + 4 * static_cast<std::size_t>(d));
    return h;
}

std::string EntryFileHeader::encode() const
{
    // Unread text is blank, unread numbers are zero.
    std::string out(entryfile::kLength, ' ');
    putInt32(out, hdr::Count, count);
    putInt16(out, hdr::Course, course);
    putText(out, hdr::Date, date);
    putText(out, hdr::Venue, venue);
    // Offsets 63 and 65 hold the two unread 16-bit integers; they are written as zero, not left
    // blank.
    putInt16(out, 63, 0);
    putInt16(out, 65, 0);
    for (int d = 0; d < kCompetitionDays; ++d)
        putInt32(out, hdr::Days + 4 * static_cast<std::size_t>(d), days[d]);
    return out;
}

// Only the first store::kEvents of the 44 time and day slots are decoded. Each time is four bytes
// at 95 + 4e and each day digit one byte at 281 + e.
EntryFileRecord EntryFileRecord::decode(std::string_view bytes)
{
    EntryFileRecord r;
    r.Bango = getText(bytes, ent::Bango);
    r.oldNumber = getText(bytes, ent::OldNumber);
    r.Namae = getText(bytes, ent::Namae);
    r.Kanamei = getText(bytes, ent::Kanamei);
    r.teamName = getText(bytes, ent::TeamName);
    r.teamKana = getText(bytes, ent::TeamKana);
    r.gradeCode = getText(bytes, ent::GradeCode);
    r.category = getInt16(bytes, ent::Category);
    r.kind = getText(bytes, ent::Kind);
    for (int e = 0; e < store::kEvents; ++e) {
        const auto at = static_cast<std::size_t>(e);
        r.times[at] = getInt32(bytes, ent::Times + 4 * at);
        r.days[at] = getText(bytes, {ent::Days + at, 1});
    }
    r.Shubetu = getText(bytes, ent::Shubetu);
    return r;
}

std::string EntryFileRecord::encode() const
{
    std::string out(entryfile::kLength, ' ');
    // The unread leading integer and the one at 277 are zeroed, so every numeric field of a
    // written record is zero, never blanks.
    putInt32(out, 0, 0);
    putText(out, ent::Bango, Bango);
    putText(out, ent::OldNumber, oldNumber);
    putText(out, ent::Namae, Namae);
    putText(out, ent::Kanamei, Kanamei);
    putText(out, ent::TeamName, teamName);
    putText(out, ent::TeamKana, teamKana);
    putText(out, ent::GradeCode, gradeCode);
    putInt16(out, ent::Category, category);
    putText(out, ent::Kind, kind);
    // All 44 time slots are written, those past store::kEvents as zero. Day digits past
    // store::kEvents keep the blank the buffer started with.
    for (int e = 0; e < kEntryEventSlots; ++e) {
        const auto at = static_cast<std::size_t>(e);
        putInt32(out, ent::Times + 4 * at, e < store::kEvents ? times[at] : 0);
        if (e < store::kEvents)
            putText(out, {ent::Days + at, 1}, days[at]);
    }
    putText(out, ent::Shubetu, Shubetu);
    putInt32(out, 277, 0);
    return out;
}

// The old number is laid out as prefecture 2 + team 3 + birth 8 + sex 1 characters. For example
// "13" + "001" + "20120515" + "1", which gives the team code "13001".
std::string EntryFileRecord::teamCode() const
{
    return platform::text::left(oldNumber, 5);
}

// Characters 6-13, so "20120515" for the example above.
std::string EntryFileRecord::birthText() const
{
    return platform::text::mid(oldNumber, 6, 8);
}

bool EntryFileRecord::male() const
{
    // This is a text comparison: '1' gives male and '6' female, as the sample competitors use.
    return platform::text::mid(oldNumber, 14, 1) < "5";
}

int entryPrefecture(const EntryFileRecord& entry, std::int32_t i)
{
    // A value of 0 is taken as no prefecture and reported as malformed entry i.
    const int value = store::prefectureNumber(entry.oldNumber);
    if (value == 0)
        throw Error(ErrorNumber::InvalidArgument, malformedEntryText(i));
    return value;
}

std::string malformedEntryText(std::int32_t i)
{
    return "申込データ No." + std::to_string(i) + "に不備があります。";
}

EntryFile::EntryFile(const std::filesystem::path& path)
    : m_file(path, entryfile::kLength, platform::RecordFile::Mode::ReadOnly)
{
    // A file shorter than one record has no header to decode.
    const std::uint64_t size = m_file.size();
    if (size < entryfile::kLength)
        throw Error(ErrorNumber::InputPastEnd, path.string());
    m_header = EntryFileHeader::decode(m_file.read(1));
    // A count the file cannot hold is a damaged file, refused before anything is read into the
    // register: a negative one would read as no entries and report success.
    const std::uint64_t records = size / entryfile::kLength;
    // Counts only the records after the header block. A file of 13 records holds entries 1 to 3 in
    // records 11 to 13, so a count of 4 is refused.
    const std::uint64_t whole
        = records > entryfile::kFirstRecordOffset ? records - entryfile::kFirstRecordOffset : 0;
    if (m_header.count < 0 || static_cast<std::uint64_t>(m_header.count) > whole)
        throw Error(ErrorNumber::InvalidArgument,
            path.string() + " 件数 " + std::to_string(m_header.count));
    // The imports read every entry, some twice: one read of them all.
    m_entries
        = m_file.readRange(entryfile::kFirstRecordOffset + 1, static_cast<std::size_t>(held()));
}

std::int32_t EntryFile::held() const
{
    // The cap lets a count above kLastEntry still be read up to the last addressable record;
    // entry() raises an overflow for the rest.
    return std::min(m_header.count, entryfile::kLastEntry);
}

EntryFileRecord EntryFile::entry(std::int32_t i) const
{
    // Tested before the held() range, so an entry beyond the 16-bit record numbers reports an
    // overflow rather than a malformed entry.
    if (i > entryfile::kLastEntry)
        throw Error(ErrorNumber::Overflow, "申込データ No." + std::to_string(i));
    if (i < 1 || i > held())
        throw Error(ErrorNumber::InvalidArgument, malformedEntryText(i));
    // Entries are cut from the buffer read by the constructor; entry i starts (i - 1) × 384 bytes
    // into it.
    return EntryFileRecord::decode(std::string_view(m_entries).substr(
        static_cast<std::size_t>(i - 1) * entryfile::kLength, entryfile::kLength));
}

void writeEntryFile(const std::filesystem::path& path, EntryFileHeader header,
    const std::vector<EntryFileRecord>& entries)
{
    // The count passed in is ignored; the vector's size sets it.
    header.count = static_cast<std::int32_t>(entries.size());
    std::string bytes = header.encode();
    // Records 2 to 10 are zero bytes, so the first entry lands at record 11, byte offset 10 × 384
    // = 3 840.
    bytes.append(9 * entryfile::kLength, '\0');
    for (const EntryFileRecord& e : entries)
        bytes += e.encode();
    // Any earlier file is removed first so the record file is created anew; a missing file is not
    // an error for remove.
    std::filesystem::remove(path);
    platform::RecordFile file(path, entryfile::kLength);
    file.writeRange(1, bytes);
}

namespace {

// One sample competitor: the parts of its old number, its names and grade, and the two times its
// result record gets.
struct SampleCompetitor {
    const char* team; // team number within the prefecture
    const char* teamName;
    const char* teamKana;
    const char* birth;
    char sex;
    const char* name;
    const char* kana;
    const char* grade;
    std::int32_t freestyle50; // event 0
    std::int32_t freestyle100; // event 1
};

constexpr SampleCompetitor kSample[] = {
    {"001", "青空スイミング", "ｱｵｿﾞﾗ", "20120515", '1', "青木　翔太", "ｱｵｷ ｼｮｳﾀ", "16", 2987,
        10512},
    {"001", "青空スイミング", "ｱｵｿﾞﾗ", "20130822", '6', "石田　美咲", "ｲｼﾀﾞ ﾐｻｷ", "15", 3244,
        11230},
    {"001", "青空スイミング", "ｱｵｿﾞﾗ", "20101103", '1', "上野　大輝", "ｳｴﾉ ﾀﾞｲｷ", "22", 2701, 5899},
    {"002", "緑丘中学校", "ﾐﾄﾞﾘｶﾞｵｶ", "20100407", '6', "江藤　花音", "ｴﾄｳ ｶﾉﾝ", "22", 3012, 10577},
    {"002", "緑丘中学校", "ﾐﾄﾞﾘｶﾞｵｶ", "20110219", '1', "岡本　悠真", "ｵｶﾓﾄ ﾕｳﾏ", "21", 2855, 10230},
    {"003", "港町マスターズ", "ﾐﾅﾄﾏﾁ", "19780630", '1', "加藤　誠", "ｶﾄｳ ﾏｺﾄ", "99", 2799, 10102},
    {"003", "港町マスターズ", "ﾐﾅﾄﾏﾁ", "19850912", '6', "木村　由紀", "ｷﾑﾗ ﾕｷ", "99", 3311, 11845},
};

} // namespace

SampleEntryFiles writeSampleEntryFiles(const std::filesystem::path& folder,
    std::string_view entryFileName, std::string_view prefCode, const platform::Date& day)
{
    EntryFileHeader header;
    header.course = 0;
    header.date = day.text();
    header.venue = "県立総合プール";
    // Day 1 of the competition is the given day; days 2 to 10 stay 0.
    header.days[0] = day.number();

    std::vector<EntryFileRecord> entries;
    std::vector<EntryFileRecord> results;
    for (const SampleCompetitor& s : kSample) {
        EntryFileRecord e;
        // All zeros read as number 0, so an import matches these competitors by old number or by
        // birth date and kana instead.
        e.Bango = "0000000";
        // 2 + 3 + 8 + 1 characters, which fill the 14-character old number.
        e.oldNumber = std::string(prefCode) + s.team + s.birth + s.sex;
        e.Namae = s.name;
        e.Kanamei = s.kana;
        e.teamName = s.teamName;
        e.teamKana = s.teamKana;
        e.gradeCode = s.grade;
        // Grade "99" gets category 8; every other sample gets category 3.
        e.category = std::string_view(s.grade) == "99" ? 8 : 3;
        // "3" is neither main nor sub team, so an import places the team in a free other slot.
        e.kind = "3";
        e.Shubetu = "100000";
        // The entry file carries no competition days; the result copy sets its own below.
        for (std::string& d : e.days)
            d = " ";
        entries.push_back(e);

        // The result copy keeps every field of the entry and adds times for events 0 and 1, both
        // on day 1.
        e.times[0] = s.freestyle50;
        e.times[1] = s.freestyle100;
        e.days[0] = "1";
        e.days[1] = "1";
        results.push_back(e);
    }

    // The result file has the entry file's name with .kek in place of its extension.
    SampleEntryFiles files {folder / std::string(entryFileName),
        (folder / std::string(entryFileName)).replace_extension(".kek")};
    writeEntryFile(files.entries, header, entries);
    writeEntryFile(files.results, header, results);
    return files;
}

} // namespace swimreg::exchange
