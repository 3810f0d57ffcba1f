// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "printing/PrintData.h"
#include "printing/Printouts.h"
#include "store/Dates.h"
#include "store/RecordBytes.h"
#include "store/Store.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>

namespace swimreg::printing {

namespace num = platform::num;
namespace text = platform::text;
using platform::RecordFile;

namespace {

// A data file opened only to be read: nothing when it is missing.
std::optional<RecordFile> openIfPresent(const std::filesystem::path& path, std::size_t length)
{
    // An error while checking the path counts as a missing file, not as a thrown error, and so
    // does a path that names a folder.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    return RecordFile(path, length, RecordFile::Mode::ReadOnly);
}

} // namespace

namespace detail {

// Record 1 holds the slot count, and slots start after it. The slots the file holds come in one
// range read, and the rest are padded with zeros, so records() always has `count` entries.
TeamTable::TeamTable(const store::WorkingValues& wv)
{
    const auto file = openIfPresent(wv.host(store::teamFilePath(wv)), store::team::kLength);
    // A file under 10 bytes counts as having no teams.
    if (!file || file->size() < 10)
        return;
    const std::int16_t count = store::bytes::getInt16(file->read(1), 0);
    if (count <= 0)
        return;
    const auto slots = static_cast<std::size_t>(count);
    const std::uint64_t size = file->size();
    // The byte offset where the first team slot begins.
    const std::uint64_t firstByte = store::team::kFirstRecordOffset * store::team::kLength;
    // Rounds a cut-short last record up and caps the result at the header count. Example with
    // 100-byte records starting at byte 100: a 350-byte file holds (250 + 99) / 100 = 3 slots.
    const std::size_t held = size <= firstByte
        ? 0
        : std::min<std::size_t>(slots,
            static_cast<std::size_t>(
                (size - firstByte + store::team::kLength - 1) / store::team::kLength));
    std::string bytes
        = held == 0 ? std::string() : file->readRange(store::team::kFirstRecordOffset + 1, held);
    // Slots beyond `held` become zero bytes here, so every slot up to the header count decodes.
    bytes.resize(slots * store::team::kLength, '\0');
    m_records.reserve(slots);
    for (std::size_t k = 0; k < slots; ++k) {
        m_records.push_back(store::teamAsRead(
            std::string_view(bytes).substr(k * store::team::kLength, store::team::kLength)));
        // try_emplace leaves an existing key alone, so with duplicate codes find() returns the
        // earliest slot.
        m_first.try_emplace(m_records.back().Bango, k);
    }
}

const store::TeamRecord* TeamTable::find(std::string_view code) const
{
    // The map's keys are std::string, so each lookup builds one from `code`.
    const auto it = m_first.find(std::string(code));
    return it == m_first.end() ? nullptr : &m_records[it->second];
}

std::string TeamTable::shortName(std::string_view code, std::size_t n) const
{
    const store::TeamRecord* team = find(code);
    // An unknown code still fills `n` columns, so the columns after it stay aligned.
    return team ? text::left(team->Danmei2, n) : text::spaces(n);
}

namespace {

namespace field = store::competitor;

// The bytes kept of each record: from Bango to the sub team, then the two months.
constexpr std::size_t kHeadBytes = field::Shozoku + 2 * field::ShozokuWidth;
// Tavoru and Idbi are two 4-byte integers kept together as one 8-byte slice.
constexpr std::size_t kMonthBytes = 8;
constexpr std::size_t kKeptBytes = kHeadBytes + kMonthBytes;
// The months are copied as one slice starting at Tavoru, which is only right while Idbi directly
// follows it in the record.
static_assert(field::Idbi == field::Tavoru + 4);
// Records per readRange call, which bounds the size of each temporary chunk.
constexpr std::size_t kChunkRecords = 1024;

} // namespace

// Reads the register that is already open in `wv`, so it must run after store::OpenRegister, as it
// does inside runPrintout's body.
CompetitorTable::CompetitorTable(const store::WorkingValues& wv)
    : m_wv(wv)
{
    const std::uint64_t size = wv.registerFile.size();
    const std::uint64_t firstByte = field::kFirstRecordOffset * field::kLength;
    if (size <= firstByte)
        return;
    // A last record cut short reads with zero bytes, as a single read of it does.
    m_records = static_cast<std::int64_t>((size - firstByte + field::kLength - 1) / field::kLength);
    // Each kept record is kKeptBytes long: its first kHeadBytes bytes, then the two months.
    m_bytes.reserve(static_cast<std::size_t>(m_records) * kKeptBytes);
    for (std::int64_t first = 1; first <= m_records;
         first += static_cast<std::int64_t>(kChunkRecords)) {
        // The last chunk takes only what is left. Example: 2500 records read as 1024, 1024 and
        // 452.
        const auto n = static_cast<std::size_t>(
            std::min<std::int64_t>(kChunkRecords, m_records - first + 1));
        // Register record k lies at slot kFirstRecordOffset + k, which is what competitorAt reads
        // for the same k.
        const std::string chunk = wv.registerFile.readRange(field::kFirstRecordOffset + first, n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::string_view record
                = std::string_view(chunk).substr(i * field::kLength, field::kLength);
            // Field offsets below kHeadBytes are the same in the kept bytes as in the record, so
            // at() can decode with the record's own offsets.
            m_bytes.append(record.substr(0, kHeadBytes));
            m_bytes.append(record.substr(field::Tavoru, kMonthBytes));
        }
    }
}

// Numbers inside 1..m_records are decoded from the kept bytes. Any other number is read through
// store::competitorAt, so at(k) matches a single record read for every k.
Competitor CompetitorTable::at(std::int32_t k) const
{
    Competitor c;
    if (k < 1 || k > m_records) {
        store::CompetitorRecord r = store::competitorAt(m_wv, k);
        c = {std::move(r.Bango), std::move(r.Namae), std::move(r.Kanamei), r.Seinen,
            std::move(r.Sei), r.Gakunen, std::move(r.Shubetu),
            {std::move(r.Shozoku[0]), std::move(r.Shozoku[1])}, r.Tavoru, r.Idbi};
        return c;
    }
    using store::bytes::getInt16;
    using store::bytes::getInt32;
    using store::bytes::getText;
    // The kept record k starts at (k - 1) * kKeptBytes, because numbers are 1-based.
    const std::string_view b = std::string_view(m_bytes).substr(
        static_cast<std::size_t>(k - 1) * kKeptBytes, kKeptBytes);
    c.Bango = getText(b, field::Bango);
    c.Namae = getText(b, field::Namae);
    c.Kanamei = getText(b, field::Kanamei);
    c.Seinen = getInt32(b, field::Seinen);
    c.Sei = getText(b, field::Sei);
    c.Gakunen = getInt16(b, field::Gakunen);
    c.Shubetu = getText(b, field::Shubetu);
    c.Shozoku = {getText(b, field::shozoku(0)), getText(b, field::shozoku(1))};
    // In the kept layout the months sit right after the head bytes, not at field::Tavoru.
    c.Tavoru = getInt32(b, kHeadBytes);
    c.Idbi = getInt32(b, kHeadBytes + 4);
    return c;
}

// Decodes only the two month integers and skips the text fields. The fallback for numbers outside
// the kept range goes through at().
std::pair<std::int32_t, std::int32_t> CompetitorTable::months(std::int32_t k) const
{
    if (k < 1 || k > m_records) {
        const Competitor c = at(k);
        return {c.Tavoru, c.Idbi};
    }
    const std::string_view b = std::string_view(m_bytes).substr(
        static_cast<std::size_t>(k - 1) * kKeptBytes + kHeadBytes, kMonthBytes);
    return {store::bytes::getInt32(b, 0), store::bytes::getInt32(b, 4)};
}

std::vector<store::IndexEntry> readIndex(
    const store::WorkingValues& wv, const store::IndexLayout& layout)
{
    std::vector<store::IndexEntry> entries;
    const auto file = openIfPresent(
        wv.host(store::registerFilePath(wv, layout.fileName)), layout.recordLength());
    if (!file)
        return entries;
    // A missing, zero or negative count gives an empty vector without reading any entries.
    const std::int32_t count = store::readEntryCount(*file);
    if (count <= 0)
        return entries;
    const std::size_t length = layout.recordLength();
    // Reads all `count` entries in one call, from record 2 onward.
    const std::string bytes = file->readRange(2, static_cast<std::size_t>(count));
    entries.reserve(static_cast<std::size_t>(count));
    // Entry i is the i-th recordLength slice of the bytes read.
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        entries.push_back(
            store::decodeIndexEntry(std::string_view(bytes).substr(i * length, length), layout));
    return entries;
}

std::string teamCode(std::string_view prefCode, int number)
{
    std::string digits = std::to_string(number);
    // Pads to three digits and never cuts: 7 gives "007" and 1234 gives "1234".
    digits.insert(0, 3 - std::min<std::size_t>(3, digits.size()), '0');
    return std::string(prefCode) + digits;
}

// Floors the value, then clamps it. Anything below `first`, or NaN, gives `first`, and anything
// above `last` gives `last`. Example: "12.7" with 0..999 gives 12.
int numberIn(std::string_view text, int first, int last)
{
    const double v = std::floor(num::val(text));
    if (!(v >= first))
        return first;
    return v > last ? last : static_cast<int>(v);
}

void pen(platform::Printer& p, int width, platform::DrawStyle style)
{
    p.setDrawWidth(width);
    p.setDrawStyle(style);
}

void printCaptions(platform::Printer& p, std::span<const Caption> captions)
{
    for (const Caption& c : captions)
        p.printAt(c.x, c.y, c.text);
}

std::string sportFlags(std::string_view shubetu)
{
    std::string out;
    // Works on code points, so a multibyte flag is never split. Six flags ABCDEF come out as
    // "A-B-C-D-E-F".
    const std::u32string flags = text::toU32(text::fit(shubetu, 6));
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (i > 0)
            out += '-';
        text::appendUtf8(out, flags[i]);
    }
    return out;
}

void runPrintout(
    store::WorkingValues& wv, platform::Printer& printer, const std::function<void()>& body)
{
    // The index and team files are closed before the register opens. Later reads of those files go
    // through readIndex and TeamTable.
    wv.indexFile.close();
    wv.teamFile.close();
    store::OpenRegister(wv);
    try {
        body();
    } catch (...) {
        // A job the printer itself failed is dropped already.
        if (printer.jobStarted()) {
            // A failure in endDoc is swallowed here, so the original error is the one rethrown.
            try {
                printer.endDoc();
            } catch (...) {
            }
        }
        wv.registerFile.close();
        // The register is closed on the error path too, before the original error goes on to the
        // caller.
        throw;
    }
    printer.endDoc();
    wv.registerFile.close();
}

} // namespace detail

std::string sexLabel(const store::WorkingValues& wv)
{
    return wv.sexFolder == "otoko" ? "男子" : "女子";
}

std::string monthKey(std::int32_t month)
{
    // 0 becomes fixed text that starts with spaces, so as text it sorts before every yyyy/mm
    // month.
    return month == 0 ? "    / 0" : store::separatedDate(month, 6, "/");
}

std::string currentTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    // localtime_r fills the caller's std::tm, not a shared static one.
    localtime_r(&now, &local);
    char buffer[16];
    // "hh:mm:ss" is 8 characters plus the terminator, well inside the 16-byte buffer.
    std::strftime(buffer, sizeof buffer, "%H:%M:%S", &local);
    return buffer;
}

PrintSettings loadPrintSettings(const store::WorkingValues& wv, const platform::Date& today)
{
    PrintSettings s;
    s.today = today.text();
    s.now = currentTimeText();
    s.txtKijun = s.today;
    s.txtDanS = wv.prefCode + "001";
    s.txtDanE = wv.prefCode + "999";
    // The fiscal year starts in April. Example: 2024/02/10 gives 2023, so txtNitiS is "2023/04"
    // and txtNitiE is "2024/02".
    const int fiscalYear = today.month <= 3 ? today.year - 1 : today.year;
    s.txtNitiS = text::trimLeft(num::str(std::int64_t {fiscalYear})) + "/04";
    s.txtNitiE = text::left(s.today, 7);
    s.txtIdE = s.txtNitiE;
    const auto file = openIfPresent(wv.host(store::teamFilePath(wv)), store::team::kLength);
    // A file too short to hold a first team gives blank names rather than zero bytes.
    const std::int64_t firstRecord = store::team::kFirstRecordOffset + 1;
    // The first team is decoded only when the file holds that whole record.
    const store::TeamRecord first = file && file->size() >= firstRecord * store::team::kLength
        ? store::TeamRecord::decode(file->read(firstRecord))
        : store::TeamRecord::empty();
    s.txtShozoku = first.Danmei1;
    s.txtRyakuna = first.Danmei2;
    s.txtDaihyo = first.Namae1;
    return s;
}

bool closesWindow(Printout printout)
{
    return printout == Printout::List || printout == Printout::Tally
        || printout == Printout::TeamForm || printout == Printout::Entry;
}

// The two competitor forms share one routine and differ only by kind, 1 for main and 2 for sub.
void print(store::WorkingValues& wv, Printout printout, const PrintSettings& settings,
    platform::Printer& printer)
{
    switch (printout) {
    case Printout::List:
        return detail::printList(wv, settings, printer);
    case Printout::Tally:
        return detail::printTally(wv, settings, printer);
    case Printout::KozinMain:
        return detail::printKozinForm(wv, settings, 1, printer);
    case Printout::KozinSub:
        return detail::printKozinForm(wv, settings, 2, printer);
    case Printout::TeamForm:
        return detail::printTeamForm(wv, settings, printer);
    case Printout::Cover:
        return detail::printCover(wv, settings, printer);
    case Printout::Entry:
        return detail::printEntryForm(wv, settings, printer);
    }
}

} // namespace swimreg::printing
