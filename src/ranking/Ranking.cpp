// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "ranking/Ranking.h"

#include "platform/Cp932.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "store/Codes.h"
#include "store/Dates.h"
#include "store/Index.h"
#include "store/Records.h"
#include "store/Store.h"
#include "teams/TeamNames.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

namespace swimreg::ranking {

const std::array<std::string_view, 22> kEventListTexts {"  25m自由形", "  50m自由形", " 100m自由形",
    " 200m自由形", " 400m自由形", " 800m自由形", "1500m自由形", "  25m背泳ぎ", "  50m背泳ぎ",
    " 100m背泳ぎ", " 200m背泳ぎ", "  25m平泳ぎ", "  50m平泳ぎ", " 100m平泳ぎ", " 200m平泳ぎ",
    "  25mﾊﾞﾀﾌﾗｲ", "  50mﾊﾞﾀﾌﾗｲ", " 100mﾊﾞﾀﾌﾗｲ", " 200mﾊﾞﾀﾌﾗｲ", " 100m個人ﾒﾄﾞﾚｰ", " 200m個人ﾒﾄﾞﾚｰ",
    " 400m個人ﾒﾄﾞﾚｰ"};

const std::array<std::string_view, kGradeCount> kGradeTexts {"幼児", "小1", "小2", "小3", "小4",
    "小5", "小6", "中1", "中2", "中3", "高1", "高2", "高3", "大1", "大2", "大3", "大4", "一般"};

namespace {

namespace num = platform::num;
namespace text = platform::text;
namespace cp932 = platform::cp932;
namespace bytes = store::bytes;
namespace competitor = store::competitor;
using platform::Error;
using platform::ErrorNumber;
using platform::Printer;
using platform::RecordFile;

constexpr int kRowsPerPage = 50;
constexpr int kLeftX = 960;
constexpr int kNameX = 4080;
constexpr int kAffiliationX = 5640;
constexpr int kAgeX = 7200;
constexpr int kVenueX = 8040;
constexpr int kDateX = 9480;
constexpr int kFirstLineY = 480;
constexpr std::size_t kDateIndent = 71;
constexpr std::int32_t kChunkRecords = 1024;

constexpr std::string_view kHeader = "順位  高  中  小   記 録   名  前       所  属      才学年 "
                                     "場  所       年月日";
constexpr std::string_view kCommaHeader = "順位,高,中,小,記 録,名  前,所  属,才,学年,場  所,年月日";

const std::string kRule(81, '-');

// A text as the printer wants it and as the files want it, made once and used for many rows.
struct Field {
    std::string utf8;
    std::string sjis;

    static Field of(std::string utf8)
    {
        std::string encoded = cp932::encode(utf8);
        return {std::move(utf8), std::move(encoded)};
    }
};

// A table's text field with zero bytes read as blanks, cut or padded to `width` characters.
std::string blankedField(std::string_view decoded, std::size_t width)
{
    std::string s = text::left(decoded, width);
    std::replace(s.begin(), s.end(), '\0', ' ');
    return text::fit(s, width);
}

// The school levels that have ranks and limits of their own.
enum Level { kHigh, kMiddle, kPrimary, kLevels };

// The level of a pupil's index in the grade list (小1 is 1, 高3 is 12); nothing for others.
std::optional<Level> levelOf(int gradeIndex)
{
    if (gradeIndex >= 1 && gradeIndex <= 6)
        return kPrimary;
    if (gradeIndex >= 7 && gradeIndex <= 9)
        return kMiddle;
    if (gradeIndex >= 10 && gradeIndex <= 12)
        return kHigh;
    return std::nullopt;
}

// One best time with what its row shows, the texts resolved when its register was read, so
// that walking a sorted list touches nothing but the candidate and its name.
struct Candidate {
    std::int32_t time = 0;
    std::int32_t date = 0;
    std::int32_t seinen = 0;
    std::int16_t gakunen = 0;
    const Field* name = nullptr;
    const Field* affiliation = nullptr;
    const Field* venue = nullptr;
};

// The sort entry of a candidate: the 8 characters of its key (time field, prefecture code)
// packed big-endian, so that comparing the numbers compares the texts, and its position.
struct SortEntry {
    std::uint64_t key;
    std::uint32_t candidate;
};

// The sort key's time field: the time with its sign blank in 6 characters.
std::string timeField(std::int32_t time)
{
    return num::lastCharacters(time, 6);
}

std::uint64_t packKey(std::string_view timeField, std::string_view prefCode)
{
    std::uint64_t key = 0;
    for (const char c : timeField)
        key = key << 8 | static_cast<unsigned char>(c);
    for (const char c : prefCode)
        key = key << 8 | static_cast<unsigned char>(c);
    return key;
}

// The venue names, the ken.sys records and the team names a run shows, each file read once.
class Names {
public:
    explicit Names(const store::WorkingValues& wv)
        : m_teams(wv)
    {
        // A missing venue file or prefecture table is not created: its texts are blank.
        readTable(wv.host(store::dataFilePath(wv, "Basho.dat")), store::venue::kLength,
            [&](std::string_view record) {
                m_venues.push_back(
                    Field::of(blankedField(store::VenueRecord::decode(record).name, 6)));
            });
        readTable(wv.host(wv.dataFolder + "ken.sys"), store::prefecture::kLength,
            [&](std::string_view record) {
                const store::PrefectureRecord p = store::PrefectureRecord::decode(record);
                m_prefectures.push_back(
                    {Field::of(blankedField(p.name, 6)), Field::of(blankedField(p.region, 6))});
            });
    }

    // The name cell of a competitor record: the first 8 characters of Namae.
    const Field& name(std::string_view record)
    {
        return m_names.emplace_back(
            Field::of(text::fit(bytes::getText(record, competitor::Namae), 8)));
    }

    // Venue k is record k + 1: the header and anything beyond the file are blanks, whatever
    // count the header gives.
    const Field& venue(std::int32_t k) const
    {
        if (k < 1 || static_cast<std::size_t>(k) >= m_venues.size())
            return blank();
        return m_venues[static_cast<std::size_t>(k)];
    }

    // Affiliation digit x of a best time of a competitor with these teams, found in prefecture
    // code prefCode; `known` keeps the competitor's team texts once looked up.
    const Field& affiliation(char digit, const std::array<std::string, store::kAffiliations>& teams,
        std::array<const Field*, store::kAffiliations>& known, std::string_view prefCode)
    {
        switch (digit) {
        case '1':
        case '2':
        case '3':
        case '4':
        case '5': {
            const auto slot = static_cast<std::size_t>(digit - '1');
            if (!known[slot])
                known[slot] = &team(teams[slot]);
            return *known[slot];
        }
        case '6':
        case '7': {
            const auto code = static_cast<std::size_t>(num::val(prefCode));
            if (code < 1 || code > m_prefectures.size())
                return blank();
            return digit == '6' ? m_prefectures[code - 1].first : m_prefectures[code - 1].second;
        }
        case '8': {
            static const Field japan = Field::of(text::fit("日本", 6));
            return japan;
        }
        default:
            return blank();
        }
    }

private:
    static const Field& blank()
    {
        static const Field six = Field::of(text::spaces(6));
        return six;
    }

    template<typename Visit>
    static void readTable(const std::filesystem::path& path, std::size_t length, Visit&& visit)
    {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            return;
        const RecordFile file(path, length, RecordFile::Mode::ReadOnly);
        // A last record cut short reads with zero bytes, which are blanks here.
        const std::size_t records = static_cast<std::size_t>((file.size() + length - 1) / length);
        if (records == 0)
            return;
        const std::string all = file.readRange(1, records);
        for (std::size_t i = 0; i < records; ++i)
            visit(std::string_view(all).substr(i * length, length));
    }

    const Field& team(const std::string& number)
    {
        auto it = m_teamFields.find(number);
        if (it == m_teamFields.end()) {
            it = m_teamFields
                     .emplace(number, Field::of(text::fit(text::left(m_teams.find(number), 6), 6)))
                     .first;
        }
        return it->second;
    }

    std::deque<Field> m_names; // stays where it is as it grows
    std::vector<Field> m_venues; // by record, the header first
    std::vector<std::pair<Field, Field>> m_prefectures; // name, region by code - 1
    teams::TeamShortNames m_teams;
    std::map<std::string, Field, std::less<>> m_teamFields;
};

// Every managed prefecture's register read once: per event, the candidates in register order.
struct Registers {
    std::array<std::vector<Candidate>, store::kEvents> candidates;
    std::array<std::vector<SortEntry>, store::kEvents> order;
};

class Cancelled { };

void readRegisters(store::WorkingValues& wv, const RankSettings& s, Names& names, Registers& out,
    const ProgressCallback& progress)
{
    const int c = s.course;
    for (int code = 1; code <= store::kPrefectureCodes; ++code) {
        if (!store::isManaged(wv, code))
            continue;
        wv.prefCode = store::prefectureCodeText(code);
        if (progress && !progress({RankProgress::Stage::Reading, wv.prefCode, 0, 0}))
            throw Cancelled {};
        store::OpenRegister(wv);
        const std::int32_t count = store::checkedRegisterCount(wv.registerFile, wv.registerCount);
        std::array<std::string, store::kAffiliations> teams;
        for (std::int32_t first = 1; first <= count; first += kChunkRecords) {
            const auto n = static_cast<std::size_t>(std::min(kChunkRecords, count - first + 1));
            const std::string chunk
                = wv.registerFile.readRange(competitor::kFirstRecordOffset + first, n);
            for (std::size_t i = 0; i < n; ++i) {
                const std::string_view r
                    = std::string_view(chunk).substr(i * competitor::kLength, competitor::kLength);
                const Field* name = nullptr;
                std::array<const Field*, store::kAffiliations> known {};
                for (int e = s.firstEvent; e <= s.lastEvent; ++e) {
                    const std::size_t slot = competitor::eventSlot(c, e);
                    const std::int32_t time = bytes::getInt32(r, competitor::Kiroku + slot * 4);
                    if (time == 0)
                        continue;
                    if (!name) {
                        name = &names.name(r);
                        for (int a = 0; a < store::kAffiliations; ++a)
                            teams[a] = bytes::getText(r, competitor::shozoku(a));
                    }
                    std::vector<Candidate>& list = out.candidates[e];
                    out.order[e].push_back({packKey(timeField(time), wv.prefCode),
                        static_cast<std::uint32_t>(list.size())});
                    list.push_back({time, bytes::getInt32(r, competitor::Kizitu + slot * 4),
                        bytes::getInt32(r, competitor::Seinen),
                        bytes::getInt16(r, competitor::Gakunen), name,
                        &names.affiliation(r[competitor::Sho + slot], teams, known, wv.prefCode),
                        &names.venue(bytes::getInt32(r, competitor::Basho + slot * 4))});
                }
            }
        }
    }
    wv.registerFile.close();
}

// A grade label as the printer and the files show it; both empty outside school.
struct GradeText {
    std::string_view utf8;
    std::string sjis;
};
// By index in the grade list; -1 for none.
const GradeText& gradeText(int gradeIndex)
{
    static const auto table = [] {
        std::vector<GradeText> t;
        for (const std::string_view g : kGradeTexts)
            t.push_back({g, cp932::encode(g)});
        return t;
    }();
    static const GradeText none;
    if (gradeIndex < 1 || gradeIndex > 16)
        return none;
    return table[static_cast<std::size_t>(gradeIndex)];
}

// The index in the grade list of a label GradeLabel gives: 小1 1 .. 大4 16; -1 for none.
int gradeIndexOf(std::string_view label)
{
    for (int g = 1; g <= 16; ++g) {
        if (kGradeTexts[static_cast<std::size_t>(g)] == label)
            return g;
    }
    return -1;
}

// The age cell of a row and the index of its grade in the grade list (-1 for none), as AgeAt
// and GradeLabel give them for the record date's text. For a birth date and record date of 8
// digits the arithmetic is done on the numbers: 1.5 million rows of a national run would
// otherwise spend most of their time turning dates into text and back.
int ageAndGrade(std::int32_t seinen, std::int16_t gakunen, std::int32_t date,
    const std::string& dateText, std::string& age)
{
    if (date == 0) {
        age = "  ";
        return -1;
    }
    std::int64_t years = 0;
    std::int64_t gradeValue = 0;
    if (seinen >= 0 && seinen <= 99999999 && date >= 10000000 && date <= 99999999) {
        const std::int32_t bornYear = seinen / 10000;
        const std::int32_t bornDay = seinen % 10000;
        const std::int32_t year = date / 10000;
        const std::int32_t day = date % 10000;
        years = year - bornYear - (day < bornDay ? 1 : 0);
        const std::int32_t schoolAge
            = (year - (day < 402 ? 1 : 0)) - (bornYear - (bornDay < 402 ? 1 : 0));
        gradeValue = std::int64_t {schoolAge} + gakunen;
    } else {
        years = store::AgeAt(seinen, dateText);
        gradeValue = gradeIndexOf(store::GradeLabel(seinen, gakunen, dateText)) + 6;
    }
    if (gradeValue < -32768 || gradeValue > 32767) // the sum is 16-bit
        store::GradeLabel(seinen, gakunen, dateText);
    if (years >= 0 && years <= 9)
        age = {static_cast<char>('0' + years), ' '};
    else if (years >= 10 && years <= 99)
        age = {static_cast<char>('0' + years / 10), static_cast<char>('0' + years % 10)};
    else
        age = text::fit(std::to_string(years), 2);
    return gradeValue >= 7 && gradeValue <= 22 ? static_cast<int>(gradeValue - 6) : -1;
}

// The fields of one output row.
struct Row {
    std::string time;
    const Field* name = nullptr;
    const Field* affiliation = nullptr;
    std::string age;
    const GradeText* grade = nullptr;
    const Field* venue = nullptr;
    std::string date;
    // Ranks to show, 0 for a blank cell: overall, 高, 中, 小.
    std::array<std::int64_t, 4> ranks {};
};

// Rank cell of the printer and the fixed-width file: right-aligned in 4 characters, a wider rank
// whole; 4 blanks for none.
void appendCell(std::string& out, std::int64_t rank)
{
    if (rank == 0) {
        out.append(4, ' ');
        return;
    }
    const std::string digits = std::to_string(rank);
    if (digits.size() < 4)
        out.append(4 - digits.size(), ' ');
    out += digits;
}

// An event's file, written in its place: a list replaces the older file of its name. Put
// beside it and renamed, a file of several megabytes would wait for the disk at every rename
// (the file system writes a file replaced that way before the rename), 22 times a run. A list
// that does not finish removes what it wrote, so only finished lists are left.
class ListFile {
public:
    explicit ListFile(std::filesystem::path path)
        : m_path(std::move(path))
    {
        m_out.open(m_path, std::ios::binary | std::ios::trunc);
        if (!m_out)
            throw Error(ErrorNumber::PathNotFound, m_path.string());
    }
    ~ListFile()
    {
        if (m_finished)
            return;
        m_out.close();
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
    }
    ListFile(const ListFile&) = delete;
    ListFile& operator=(const ListFile&) = delete;

    void line(std::string_view bytes)
    {
        m_buffer += bytes;
        m_buffer += "\r\n";
        if (m_buffer.size() >= (1U << 20))
            flush();
    }

    void finish()
    {
        flush();
        m_out.close();
        if (!m_out)
            throw Error(ErrorNumber::DiskFull, m_path.string());
        m_finished = true;
    }

private:
    void flush()
    {
        m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        m_buffer.clear();
        if (!m_out)
            throw Error(ErrorNumber::DiskFull, m_path.string());
    }

    std::filesystem::path m_path;
    std::ofstream m_out;
    std::string m_buffer;
    bool m_finished = false;
};

// One event's list to the chosen destinations: page blocks every 50 rows and the rows.
class ListWriter {
public:
    ListWriter(store::WorkingValues& wv, const RankSettings& s, Printer& printer,
        const platform::Date& today, int event)
        : m_settings(s)
        , m_printer(printer)
        , m_today(today.text())
        , m_event(event)
        , m_sexWord(wv.sexFolder == "otoko" ? "男子" : "女子")
    {
        if (s.text) {
            m_file = std::make_unique<ListFile>(wv.host(wv.exchangeFolder
                + rankFileName(wv.sexFolder, s.course, event, s.text && s.comma)));
        }
    }

    long long rows() const { return m_rows; }

    void row(const Row& r)
    {
        ++m_rows;
        if ((m_rows - 1) % kRowsPerPage == 0)
            pageBlock(m_rows == 1);
        if (m_settings.print)
            printRow(r);
        if (m_file)
            m_settings.comma ? commaRow(r) : textRow(r);
    }

    void finish()
    {
        if (m_file)
            m_file->finish();
        if (m_settings.print && m_printer.jobStarted())
            m_printer.endDoc();
    }

    // What was printed of an unfinished list goes out as it stands; its file is not written.
    void abandon() noexcept
    {
        m_file.reset();
        if (m_printer.jobStarted()) {
            try {
                m_printer.endDoc();
            } catch (...) {
            }
        }
    }

private:
    void pageBlock(bool first)
    {
        const std::string title
            = m_sexWord + (m_settings.comma ? "," : "  ") + store::EventName(m_event);
        if (m_settings.print) {
            Printer& p = m_printer;
            if (!first) {
                p.setCurrentX(kLeftX);
                p.printLine(kRule);
                p.newPage();
            }
            p.setCurrentY(kFirstLineY);
            p.setCurrentX(kLeftX);
            p.printLine(text::spaces(kDateIndent) + m_today);
            p.printLine();
            p.printLine();
            p.setCurrentX(kLeftX);
            p.printLine(m_sexWord + "  " + store::EventName(m_event));
            p.printLine();
            p.setCurrentX(kLeftX);
            p.printLine(kHeader);
            p.setCurrentX(kLeftX);
            p.printLine(kRule);
        }
        if (m_file) {
            if (!first) {
                m_file->line(kRule);
                m_file->line("\r");
            }
            m_file->line(cp932::encode(title));
            if (m_settings.comma) {
                m_file->line(cp932::encode(kCommaHeader));
            } else {
                m_file->line(cp932::encode(kHeader));
                m_file->line(kRule);
            }
        }
    }

    void printRow(const Row& r)
    {
        Printer& p = m_printer;
        std::string cells;
        for (const std::int64_t rank : r.ranks)
            appendCell(cells, rank);
        p.setCurrentX(kLeftX);
        p.print(cells + " " + r.time + " ");
        p.setCurrentX(kNameX);
        p.print(r.name->utf8);
        p.setCurrentX(kAffiliationX);
        p.print(r.affiliation->utf8);
        p.setCurrentX(kAgeX);
        p.print(r.age + " " + std::string(r.grade->utf8));
        p.setCurrentX(kVenueX);
        p.print(r.venue->utf8);
        p.setCurrentX(kDateX);
        p.printLine(r.date);
    }

    void textRow(const Row& r)
    {
        std::string& line = m_line;
        line.clear();
        for (const std::int64_t rank : r.ranks)
            appendCell(line, rank);
        line += ' ';
        line += r.time;
        line += ' ';
        line += r.name->sjis;
        line += r.affiliation->sjis;
        line += r.age;
        line += ' ';
        line += r.grade->sjis;
        line += r.venue->sjis;
        line += r.date;
        m_file->line(line);
    }

    void commaRow(const Row& r)
    {
        std::string& line = m_line;
        line.clear();
        for (const std::int64_t rank : r.ranks) {
            if (rank != 0) {
                line += ' ';
                line += std::to_string(rank);
            }
            line += ',';
        }
        line += r.time;
        line += ',';
        line += r.name->sjis;
        line += ',';
        line += r.affiliation->sjis;
        line += ',';
        line += r.age;
        line += ',';
        line += r.grade->sjis;
        line += ',';
        line += r.venue->sjis;
        line += ',';
        line += r.date;
        m_file->line(line);
    }

    const RankSettings& m_settings;
    Printer& m_printer;
    std::string m_today;
    int m_event;
    std::string m_sexWord;
    std::unique_ptr<ListFile> m_file;
    long long m_rows = 0;
    std::string m_line;
};

struct Limits {
    std::array<std::int64_t, kLevels> level; // 高, 中, 小
    std::int64_t overall;
};

// One event's list: the candidates sorted as the shared Shell sort sorts their keys, then ranked.
void listEvent(const std::vector<Candidate>& candidates, std::vector<SortEntry>& order,
    const Limits& limits, const RankSettings& s, ListWriter& out, int event,
    const ProgressCallback& progress)
{
    store::shellSort(
        std::span(order), [](const SortEntry& x, const SortEntry& y) { return x.key > y.key; });

    std::int64_t overallCounter = 0;
    std::int64_t overallRank = 0;
    std::array<std::int64_t, kLevels> levelCounter {};
    std::array<std::int64_t, kLevels> levelRank {};
    // Cleared for every list, so that its first row starts a new ranking.
    std::string previousTime;
    std::optional<Level> previousLevel;
    Row row;
    // Sorted by time, the candidates come in no order of memory: fetch them ahead,
    // and their names a little later, once the candidate is there.
    constexpr std::size_t kAhead = 32;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + kAhead < order.size())
            __builtin_prefetch(&candidates[order[i + kAhead].candidate]);
        if (i + kAhead / 2 < order.size())
            __builtin_prefetch(candidates[order[i + kAhead / 2].candidate].name);
        const Candidate& cand = candidates[order[i].candidate];
        row.time = store::timeText(cand.time);
        row.date = store::hyphenDate(cand.date);
        const int gradeIndex = ageAndGrade(cand.seinen, cand.gakunen, cand.date, row.date, row.age);
        const std::optional<Level> level = levelOf(gradeIndex);
        if (level && (gradeIndex < s.lowGrade || gradeIndex > s.highGrade))
            continue;

        ++overallCounter;
        const bool newTime = row.time != previousTime;
        if (newTime)
            overallRank = overallCounter;
        if (level) {
            ++levelCounter[*level];
            if (newTime || previousLevel != level)
                levelRank[*level] = levelCounter[*level];
        }
        previousTime = row.time;
        previousLevel = level;

        if (level ? levelRank[*level] > limits.level[*level] : overallRank > limits.overall)
            continue;

        row.ranks = {overallRank > limits.overall ? 0 : overallRank, 0, 0, 0};
        if (level)
            row.ranks[1 + *level] = levelRank[*level];
        row.grade = &gradeText(gradeIndex);
        row.name = cand.name;
        row.affiliation = cand.affiliation;
        row.venue = cand.venue;
        out.row(row);
        if (progress && out.rows() % kRowsPerPage == 0
            && !progress({RankProgress::Stage::Listing, {}, event, out.rows()}))
            throw Cancelled {};
    }
}

} // namespace

std::int16_t parseLimit(std::string_view textValue, std::string_view label)
{
    const std::string t = text::trim(textValue);
    std::size_t digits = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    const bool whole = t.size() > digits
        && std::all_of(t.begin() + static_cast<std::ptrdiff_t>(digits), t.end(),
            [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!whole) {
        throw Error(ErrorNumber::InvalidArgument,
            "「" + std::string(label) + "」は整数ではありません: " + std::string(textValue));
    }
    const std::string magnitude = t.substr(digits);
    const std::size_t significant = magnitude.find_first_not_of('0');
    const bool tooLong = significant != std::string::npos && magnitude.size() - significant > 5;
    const long long value = tooLong ? 0 : std::stoll(t);
    if (tooLong || value < -32768 || value > 32767) {
        throw Error(ErrorNumber::Overflow,
            "「" + std::string(label) + "」が大きすぎます: " + std::string(textValue));
    }
    return static_cast<std::int16_t>(value);
}

std::string rankFileName(std::string_view sexFolder, int course, int event, bool comma)
{
    std::string number = std::to_string(event + 1);
    if (number.size() < 2)
        number.insert(0, 1, '0');
    return std::string(sexFolder == "otoko" ? "M" : "F") + std::string(store::courseLetter(course))
        + number + (comma ? ".csv" : ".txt");
}

AgeAndGrade rowAgeAndGrade(std::int32_t seinen, std::int16_t gakunen, std::int32_t date)
{
    AgeAndGrade cells;
    const int index = ageAndGrade(seinen, gakunen, date, store::hyphenDate(date), cells.age);
    cells.grade = std::string(gradeText(index).utf8);
    return cells;
}

RankResult RunRanking(store::WorkingValues& wv, const RankSettings& s, Printer& printer,
    const platform::Date& today, const ProgressCallback& progress)
{
    const Limits limits {
        {parseLimit(s.limitK, "高校"), parseLimit(s.limitC, "中学"), parseLimit(s.limitS, "学童")},
        parseLimit(s.limitM, "無差別")};
    if (s.course < 0 || s.course >= store::kCourses)
        throw Error(ErrorNumber::SubscriptOutOfRange, "course " + std::to_string(s.course));
    for (const int e : {s.firstEvent, s.lastEvent}) {
        if (e < 0 || e >= store::kEvents)
            throw Error(ErrorNumber::SubscriptOutOfRange, "event " + std::to_string(e));
    }
    for (const int g : {s.lowGrade, s.highGrade}) {
        if (g < 0 || g >= kGradeCount)
            throw Error(ErrorNumber::SubscriptOutOfRange, "grade " + std::to_string(g));
    }
    printer.setFontName(Printer::defaultFontName);
    printer.setFontSize(Printer::defaultFontSize);

    RankResult result;
    if (s.firstEvent > s.lastEvent)
        return result;

    const std::string ownPrefecture = wv.prefCode;
    struct Restore {
        store::WorkingValues& wv;
        const std::string& code;
        ~Restore()
        {
            wv.prefCode = code;
            wv.registerFile.close();
        }
    } restore {wv, ownPrefecture};
    wv.indexFile.close();
    wv.teamFile.close();

    Names names(wv);
    Registers regs;
    try {
        readRegisters(wv, s, names, regs, progress);
    } catch (const Cancelled&) {
        result.cancelled = true;
        return result;
    }
    for (int e = s.firstEvent; e <= s.lastEvent; ++e) {
        if (progress && !progress({RankProgress::Stage::Listing, {}, e, 0})) {
            result.cancelled = true;
            return result;
        }
        ListWriter out(wv, s, printer, today, e);
        try {
            listEvent(regs.candidates[e], regs.order[e], limits, s, out, e, progress);
        } catch (const Cancelled&) {
            out.abandon();
            result.cancelled = true;
            return result;
        } catch (...) {
            out.abandon();
            throw;
        }
        out.finish();
        // The candidates of a finished list are not needed again.
        std::vector<Candidate>().swap(regs.candidates[e]);
        std::vector<SortEntry>().swap(regs.order[e]);
        ++result.eventsFinished;
    }
    return result;
}

} // namespace swimreg::ranking
