// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/DownloadedFiles.h"

#include "store/Index.h"
#include "store/RecordBytes.h"
#include "store/Records.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>

namespace swimreg::store {

namespace {

// A file of a header record with a count at offset 0, item k in record k + first.
struct CountedLayout {
    // The record length in bytes, the record number of item 0, and whether the header count is
    // 16-bit rather than 32-bit.
    std::size_t length;
    std::int64_t first;
    bool count16;
};

bool sameName(std::string_view a, std::string_view b)
{
    // Only ASCII A-Z is folded to lower case; the four-iterator equal treats names of different
    // lengths as different.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

std::optional<CountedLayout> countedLayout(std::string_view name)
{
    // Names not listed here give no layout, so implausibleDataFile accepts those files without a
    // check.
    if (sameName(name, "kozin.dat"))
        return CountedLayout {competitor::kLength, competitor::kFirstRecordOffset, false};
    if (sameName(name, "dantai.dat"))
        return CountedLayout {team::kLength, team::kFirstRecordOffset, true};
    if (sameName(name, "basho.dat"))
        return CountedLayout {venue::kLength, 1, false};
    // Every index file keeps its first item in record 1, right after the header.
    for (const IndexLayout* index : {&index::B, &index::K, &index::T, &index::Q, &index::N}) {
        if (sameName(name, index->fileName))
            return CountedLayout {index->recordLength(), 1, false};
    }
    return std::nullopt;
}

std::string head(const std::filesystem::path& file, std::size_t bytes)
{
    // A file that is missing or shorter gives fewer bytes; gcount is 0 when the open failed, so
    // the result is then empty.
    std::ifstream in(file, std::ios::binary);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return text;
}

std::string wrong(std::string_view name, const std::string& why)
{
    return "受け取った " + std::string(name) + " は正しいファイルではありません（" + why + "）";
}

std::string countedProblem(
    std::string_view name, const CountedLayout& layout, const std::filesystem::path& file)
{
    std::error_code ec;
    // The error_code form turns an unreadable or missing file into a message instead of an
    // exception.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return wrong(name, "大きさを読めません");
    // A file the program never wrote to is empty: a register or team file with nothing yet.
    if (size == 0)
        return {};
    if (size % layout.length != 0) {
        return wrong(name,
            "大きさ " + std::to_string(size) + " バイトが 1 件 " + std::to_string(layout.length)
                + " バイトの倍数ではありません");
    }
    const std::string header = head(file, layout.length);
    // Reads the header record, and the count at offset 0 inside it, through the RecordBytes
    // helpers.
    const std::int64_t count
        = layout.count16 ? bytes::getInt16(header, 0) : bytes::getInt32(header, 0);
    // Counts the records after the header. For example, 5 records with first 1 hold 4 items, so a
    // count of 5 is rejected. A file shorter than first is clamped to 0.
    const std::int64_t held
        = std::max<std::int64_t>(static_cast<std::int64_t>(size / layout.length) - layout.first, 0);
    if (count < 0 || count > held) {
        return wrong(name,
            "件数 " + std::to_string(count) + " に対してファイルには " + std::to_string(held)
                + " 件分しかありません");
    }
    return {};
}

std::string flagsProblem(std::string_view name, const std::filesystem::path& file)
{
    // Reads 3 bytes past the flags, so anything after them other than one line end shows up in
    // rest and fails the size check.
    const std::string text = head(file, kManagedFlagsLength + 3);
    std::string_view rest
        = std::string_view(text).substr(std::min(text.size(), kManagedFlagsLength));
    // The record may end with a line end when the file was written by hand.
    if (rest == "\r\n" || rest == "\n")
        rest = {};
    if (text.size() < kManagedFlagsLength || !rest.empty()) {
        return wrong(name,
            "大きさが " + std::to_string(kManagedFlagsLength) + " バイトの 1 件ではありません");
    }
    // Only the flag bytes themselves must be digits; the line end allowed above is not looked at.
    const bool digits = std::all_of(text.begin(), text.begin() + kManagedFlagsLength,
        [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        return wrong(name, "管理県の欄に数字以外の文字があります");
    return {};
}

} // namespace

std::string implausibleDataFile(std::string_view name, const std::filesystem::path& received)
{
    // kanriken.ctl is a single text record with no counted layout, so it gets its own check. The
    // result is empty when the file looks right or the name is unknown.
    if (sameName(name, "kanriken.ctl"))
        return flagsProblem(name, received);
    if (const auto layout = countedLayout(name))
        return countedProblem(name, *layout, received);
    return {};
}

platform::BodyCheck dataFileCheck(std::string_view name)
{
    // The name is copied into the closure, so the caller's string_view need not outlive the
    // returned check.
    return [name = std::string(name)](const std::filesystem::path& received) {
        return implausibleDataFile(name, received);
    };
}

} // namespace swimreg::store
