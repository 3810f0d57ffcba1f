// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/LinkExport.h"

#include "exchange/IndexWalk.h"
#include "platform/ControlFile.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/Dates.h"
#include "store/Index.h"
#include "store/RecordBytes.h"
#include "store/Store.h"

#include <algorithm>
#include <array>
#include <vector>

namespace swimreg::exchange {

namespace {

using platform::Error;
using platform::ErrorNumber;
namespace competitor = store::competitor;
namespace num = platform::num;
namespace text = platform::text;

// The UTF-8 ideographic space that linkName inserts and familyNameLength looks for.
constexpr std::string_view kIdeographicSpace = "\u3000";
// Every field a line uses lies before the registration ID date.
constexpr std::size_t kPrefixLength = competitor::Idbi;
// Register records read per readRange when the prefixes are collected.
constexpr std::size_t kChunkRecords = 1024;

// Fields written without quotes (1-based).
constexpr bool unquoted(int field)
{
    // joinLine writes these fields bare; every other field goes between double quotes.
    return field == 3 || field == 17 || field == 48 || field == 49 || field == 50;
}

// The fields of a competitor the link file uses.
struct Swimmer {
    std::string Bango;
    std::string Namae;
    std::string Kanamei;
    std::int32_t Seinen = 0;
    std::string Sei;
    std::int16_t Gakunen = 0;
    std::string Shubetu;
    std::string main;
    std::string sub;
    std::int32_t Tavoru = 0;

    // ExportLink passes either a prefix cut from its buffer or a whole encoded record; both decode
    // alike because every offset read lies within the prefix.
    static Swimmer decode(std::string_view b)
    {
        using store::bytes::getText;
        return {getText(b, competitor::Bango), getText(b, competitor::Namae),
            getText(b, competitor::Kanamei), store::bytes::getInt32(b, competitor::Seinen),
            getText(b, competitor::Sei), store::bytes::getInt16(b, competitor::Gakunen),
            getText(b, competitor::Shubetu), getText(b, competitor::shozoku(0)),
            getText(b, competitor::shozoku(1)), store::bytes::getInt32(b, competitor::Tavoru)};
    }
};

// A yyyymmdd value as yyyy/mm/dd from its digits right-aligned in 8 characters.
std::string slashDate(std::int32_t value)
{
    // For example, 20050403 gives "2005/04/03". A 7-digit value such as 1234567 is padded to "
    // 1234567" and gives " 123/45/67".
    const std::string d = text::alignRight(text::trimLeft(num::str(std::int64_t {value})), 8);
    return text::left(d, 4) + "/" + text::mid(d, 5, 2) + "/" + text::mid(d, 7, 2);
}

std::string replaceAll(std::string s, char from, char to)
{
    std::replace(s.begin(), s.end(), from, to);
    return s;
}

// Field 12 (school year) and 13 (school level) from the grade label.
std::pair<std::string, std::string> grade(const Swimmer& s)
{
    // Only the label's first character chooses the level; its last character becomes the year. A
    // label starting with 中 and ending in 2 gives {"2", "2"}, and a label matching no level gives
    // a blank and "5".
    static constexpr std::pair<std::string_view, std::string_view> levels[]
        = {{"小", "1"}, {"中", "2"}, {"高", "3"}, {"大", "4"}};
    const std::string label = store::GradeLabel(s.Seinen, s.Gakunen, slashDate(s.Tavoru));
    for (const auto& [school, code] : levels) {
        if (label.starts_with(school))
            return {text::right(label, 1), std::string(code)};
    }
    return {" ", "5"};
}

// The 51 fields of one index entry's line.
std::array<std::string, kLinkFields + 1> lineFields(
    std::int32_t position, std::string_view team, const Swimmer& s)
{
    // Element 0 stays unused so that indexes match the 1-based field numbers.
    std::array<std::string, kLinkFields + 1> f; // 1-based
    // A team that is neither main nor sub (an entry of another slot) leaves the team fields
    // empty rather than give this swimmer someone else's team.
    if (team == s.main) {
        f[2] = std::string(team);
        f[5] = "1";
    } else if (team == s.sub) {
        f[2] = std::string(team);
        f[4] = s.main;
        f[5] = "2";
    }
    f[1] = s.Bango;
    f[3] = std::to_string(position);
    // When neither team matched, f[5] is empty and the sub team starts this field.
    f[6] = (f[5] == "1" ? s.main : s.sub) + text::right(store::birthText(s.Seinen), 6) + s.Sei;
    const std::string name = linkName(s.Namae);
    f[7] = text::left(name, 8);
    f[8] = text::trim(s.Kanamei);
    // Sei is compared as text: anything ordering before "5" gives 1, anything else gives 2.
    f[10] = s.Sei < "5" ? "1" : "2";
    f[11] = slashDate(s.Seinen);
    std::tie(f[12], f[13]) = grade(s);
    f[14] = replaceAll(s.Shubetu, '0', ' ');
    f[17] = "#2002-05-15 12:38:29#";
    f[18] = "___-____";
    f[22] = "___-____";
    // Fixed-width blank fields of 176, 22, 132 and 5 characters.
    f[26] = f[27] = f[28] = text::spaces(176);
    f[29] = text::spaces(22);
    f[30] = text::spaces(132);
    // Characters 6 to 11 of field 6 are the six birth characters when the team is five characters
    // long.
    f[31] = f[10] + text::mid(f[6], 6, 6) + store::SqueezeName(s.Namae);
    f[34] = f[35] = " ";
    f[37] = "2005";
    f[38] = "0";
    f[39] = "2002/05/15 10:54:32";
    f[43] = text::spaces(5);
    f[45] = f[7];
    f[46] = familyNameLength(name);
    f[47] = "01";
    f[48] = "2";
    f[51] = text::spaces(5);
    return f;
}

std::string joinLine(const std::array<std::string, kLinkFields + 1>& f)
{
    std::string line;
    line.reserve(1024);
    // Fields 1 to 3 holding A, B and 7 give "A","B",7 because field 3 is unquoted.
    for (int i = 1; i <= kLinkFields; ++i) {
        if (i > 1)
            line += ',';
        if (unquoted(i)) {
            line += f[i];
        } else {
            line += '"';
            line += f[i];
            line += '"';
        }
    }
    return line;
}

std::vector<std::string> readColumnNames(const store::WorkingValues& wv, std::string_view path)
{
    platform::ControlFileReader in = platform::ControlFileReader::open(wv.host(path));
    std::vector<std::string> names;
    try {
        // Exactly 51 names are read and any further ones are ignored. A short template keeps the
        // reader's error number, and the message reports how many names were found, e.g. 30 of 51.
        for (int i = 0; i < kLinkFields; ++i)
            names.push_back(in.next());
    } catch (const Error& e) {
        throw Error(e.number(),
            std::string(path) + " の項目が " + std::to_string(names.size()) + " しかありません（"
                + std::to_string(kLinkFields) + " 必要です）");
    }
    return names;
}

} // namespace

std::string linkName(std::string_view namae)
{
    // The name is first fitted to 16 characters. Pairs are then taken from the left: "AB   C" with
    // three blanks becomes "AB", an ideographic space, two blanks, then "C".
    const std::string name = text::fit(namae, 16);
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ' ' && i + 1 < name.size() && name[i + 1] == ' ') {
            out += kIdeographicSpace;
            out += ' ';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string familyNameLength(std::string_view convertedName)
{
    const std::size_t at = convertedName.find(kIdeographicSpace);
    // Counts characters with text::length, not bytes; no ideographic space gives -1, so that "1"
    // comes out.
    const std::int64_t before = at == std::string_view::npos
        ? -1
        : static_cast<std::int64_t>(text::length(convertedName.substr(0, at)));
    // The number's text without its first character: the sign blank, or the minus of -1.
    return num::str(before).substr(1);
}

LinkExportSummary ExportLink(store::WorkingValues& wv, std::string_view templatePath)
{
    // The template is read before the register is opened, so a bad template fails before any store
    // file is touched.
    const std::vector<std::string> names = readColumnNames(wv, templatePath);
    store::OpenRegister(wv);
    const platform::RecordFile index(wv.host(store::registerFilePath(wv, store::index::Q.fileName)),
        store::index::Q.recordLength(), platform::RecordFile::Mode::ReadOnly);
    const std::int32_t count = store::checkedRegisterCount(wv.registerFile, wv.registerCount);

    // The fields of every competitor in one pass: the index visits them in another order.
    std::string prefixes;
    // Holds count times kPrefixLength bytes: competitor k's prefix starts at (k - 1) *
    // kPrefixLength.
    prefixes.reserve(static_cast<std::size_t>(count) * kPrefixLength);
    for (std::int32_t first = 1; first <= count;) {
        const auto n = static_cast<std::size_t>(
            std::min<std::int64_t>(kChunkRecords, std::int64_t {count} - first + 1));
        const std::string chunk
            = wv.registerFile.readRange(std::int64_t {first} + competitor::kFirstRecordOffset, n);
        for (std::size_t i = 0; i < n; ++i)
            prefixes.append(chunk, i * competitor::kLength, kPrefixLength);
        first += static_cast<std::int32_t>(n);
    }

    LinkExportSummary summary;
    summary.file = wv.host(wv.exchangeFolder + std::string(kLinkFile));
    platform::WholeTextFile out(summary.file);
    std::string header;
    for (const std::string& name : names)
        header += (header.empty() ? "\"" : ",\"") + name + "\"";
    out.writeLine(header);
    walkIndex(
        index, store::index::Q, [&](std::int32_t position, const store::IndexEntry& entry, bool) {
            const std::int32_t k = entry.number;
            try {
                // An entry of a stale index may point past the count: read there as asked.
                const Swimmer s = k >= 1 && k <= count
                    ? Swimmer::decode(std::string_view(prefixes).substr(
                        static_cast<std::size_t>(k - 1) * kPrefixLength, kPrefixLength))
                    : Swimmer::decode(store::competitorAt(wv, k).encode());
                out.writeLine(joinLine(lineFields(position, text::left(entry.key, 5), s)));
            } catch (const Error& e) {
                // Keeps the error number and adds the index position and the competitor number
                // before the inner context.
                throw Error(e.number(),
                    "IndexQ.dat No." + std::to_string(position) + " 競技者 " + std::to_string(k)
                        + (e.context().empty() ? "" : ": " + e.context()));
            }
            ++summary.lines;
        });
    // Reached only when every line was written; an exception thrown on the way skips the commit.
    out.commit();
    return summary;
}

} // namespace swimreg::exchange
