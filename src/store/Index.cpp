// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/Index.h"

#include "platform/Cp932.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/RecordBytes.h"
#include "store/Store.h"

#include <algorithm>
#include <utility>

namespace swimreg::store {

using platform::Error;
using platform::ErrorNumber;
using platform::RecordFile;

namespace {

constexpr char32_t kFullWidthSpace = U'\u3000';

// Entries read at a time when a scan or the rebuild walks a whole file.
constexpr std::size_t kChunkRecords = 1024;

bool onlyBlanksAndZeros(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '0'; });
}

std::int64_t entriesHeld(const RecordFile& file)
{
    // A last entry cut short still counts: its missing bytes read as zeros.
    const auto records
        = static_cast<std::int64_t>((file.size() + file.recordLength() - 1) / file.recordLength());
    return std::max<std::int64_t>(records - 1, 0);
}

RecordFile openIndex(const WorkingValues& wv, const IndexLayout& layout)
{
    return RecordFile(wv.host(registerFilePath(wv, layout.fileName)), layout.recordLength());
}

struct SearchResult {
    bool hit = false;
    std::int32_t count = 0;
    std::int32_t position = 0;
    std::int32_t number = 0;
};

// Halving continues until the interval holds no entry left to read, however large the index:
// for up to 65 535 entries the entries read are the same as with a fixed 16 steps. entryAt(i)
// gives entry i (1-based) of the `count` entries.
template<typename EntryAt>
SearchResult binarySearch(std::int32_t count, std::string_view s, EntryAt&& entryAt)
{
    SearchResult r;
    r.count = count;
    const std::size_t length = platform::text::length(s);
    std::int64_t lo = 0;
    std::int64_t hi = std::int64_t {r.count} + 1;
    std::int64_t mid = (lo + hi) / 2;
    // mid == lo means entry lo was read already (with s above it) or the interval is empty.
    while (mid > lo) {
        const IndexEntry entry = entryAt(mid);
        const std::string p = platform::text::left(entry.key, length);
        if (p == s) {
            r.hit = true;
            r.position = static_cast<std::int32_t>(mid);
            r.number = entry.number;
            return r;
        }
        if (s > p)
            lo = mid;
        else
            hi = mid;
        mid = lo + (hi - lo) / 2;
    }
    return r;
}

enum class MissRule { ClearBoth, EndAndClearNumber, EndAndKeepNumber };

bool find(WorkingValues& wv, const IndexLayout& layout, std::string_view key, MissRule miss)
{
    const RecordFile file = openIndex(wv, layout);
    const SearchResult r = binarySearch(readEntryCount(file), key,
        [&](std::int64_t i) { return decodeIndexEntry(file.read(i + 1), layout); });
    if (r.hit) {
        wv.indexPosition = r.position;
        wv.currentNumber = r.number;
        return true;
    }
    switch (miss) {
    case MissRule::ClearBoth:
        wv.indexPosition = 0;
        wv.currentNumber = 0;
        break;
    case MissRule::EndAndClearNumber:
        wv.indexPosition = r.count;
        wv.currentNumber = 0;
        break;
    case MissRule::EndAndKeepNumber:
        wv.indexPosition = r.count;
        break;
    }
    return false;
}

// Position of the first entry from `first` to `last` whose competitor number is m, or 0.
std::int32_t scanFor(const RecordFile& file, const IndexLayout& layout, std::int32_t m,
    std::int64_t first, std::int64_t last)
{
    const std::size_t length = layout.recordLength();
    for (std::int64_t from = first; from <= last;) {
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(last - from + 1, static_cast<std::int64_t>(kChunkRecords)));
        const std::string chunk = file.readRange(from + 1, count);
        for (std::size_t i = 0; i < count; ++i) {
            if (bytes::getInt32(chunk, i * length + layout.keyWidth) == m)
                return static_cast<std::int32_t>(from + static_cast<std::int64_t>(i));
        }
        from += static_cast<std::int64_t>(count);
    }
    return 0;
}

// Keys and competitor numbers of one index file, in the order the register gives them, the keys
// side by side in one buffer.
class KeyTable {
public:
    void reserve(std::size_t n)
    {
        m_ends.reserve(n);
        m_numbers.reserve(n);
    }

    void reserveText(std::size_t bytes) { m_text.reserve(bytes); }

    // The key is the parts one after the other.
    template<typename... Parts> void add(std::int32_t number, const Parts&... parts)
    {
        (m_text.append(parts), ...);
        m_ends.push_back(m_text.size());
        m_numbers.push_back(number);
    }

    std::size_t size() const { return m_numbers.size(); }
    std::string_view key(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_text).substr(begin, m_ends[i] - begin);
    }
    std::int32_t number(std::size_t i) const { return m_numbers[i]; }

    // The keys' positions in the order the shared Shell sort gives them. The sort's steps depend
    // only on which of two keys is greater, so it runs on each key's rank among the distinct keys
    // and comes out exactly as on the keys themselves, with integer comparisons instead of text.
    // The ranks come from a plain sort; when no two keys are equal, that order is the result.
    std::vector<std::uint32_t> sortedOrder() const
    {
        const std::size_t n = size();
        std::vector<Item> byKey(n);
        for (std::size_t i = 0; i < n; ++i)
            byKey[i] = itemOf(i);
        std::sort(byKey.begin(), byKey.end(),
            [&](const Item& a, const Item& b) { return compare(a, b) < 0; });

        std::vector<std::uint32_t> order(n);
        // Rank in the high half, position in the low half: one word moves per step.
        std::vector<std::uint64_t> slots(n);
        std::uint64_t rank = 0;
        bool distinct = true;
        for (std::size_t i = 0; i < n; ++i) {
            const Item& item = byKey[i];
            if (i > 0) {
                if (compare(byKey[i - 1], item) != 0)
                    ++rank;
                else
                    distinct = false;
            }
            order[i] = item.position;
            slots[item.position] = rank << 32 | item.position;
        }
        if (distinct)
            return order;
        shellSort(
            std::span(slots), [](std::uint64_t x, std::uint64_t y) { return x >> 32 > y >> 32; });
        for (std::size_t i = 0; i < n; ++i)
            order[i] = static_cast<std::uint32_t>(slots[i]);
        return order;
    }

private:
    // A key's first 16 bytes as two big-endian words, zero-padded, with its length: a smaller
    // prefix means a smaller key, and keys of up to 16 bytes compare without their text.
    struct Item {
        std::uint64_t high;
        std::uint64_t low;
        std::uint32_t position;
        std::uint32_t length;
    };

    Item itemOf(std::size_t i) const
    {
        const std::string_view k = key(i);
        auto word = [&](std::size_t from) {
            std::uint64_t w = 0;
            for (std::size_t b = from; b < from + 8; ++b)
                w = w << 8 | (b < k.size() ? static_cast<unsigned char>(k[b]) : 0u);
            return w;
        };
        return {
            word(0), word(8), static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k.size())};
    }

    int compare(const Item& a, const Item& b) const
    {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        // Equal padded prefixes: a key of up to 16 bytes is a prefix of the other key followed by
        // zero bytes, so the shorter one is the smaller.
        if (a.length <= 16 && b.length <= 16)
            return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
        return key(a.position).compare(key(b.position));
    }

    std::string m_text;
    std::vector<std::size_t> m_ends;
    std::vector<std::int32_t> m_numbers;
};

void writeIndex(const WorkingValues& wv, const IndexLayout& layout, const KeyTable& table)
{
    const std::vector<std::uint32_t> order = table.sortedOrder();
    const std::size_t length = layout.recordLength();
    std::string entries(order.size() * length, ' ');
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string_view key = table.key(order[i]);
        const bytes::Field field {i * length, layout.keyWidth};
        // ASCII is its own CP932 encoding: digits and blanks need no trip through the codec.
        if (std::all_of(key.begin(), key.end(), [](char c) { return (c & 0x80) == 0; }))
            key.substr(0, field.width).copy(entries.data() + field.offset, field.width);
        else
            bytes::putText(entries, field, key);
        bytes::putInt32(entries, i * length + layout.keyWidth, table.number(order[i]));
    }
    RecordFile file(wv.host(sexFolderPath(wv) + std::string(layout.fileName)), length);
    file.writeRange(2, entries);
    file.write(1, countHeader32(length, static_cast<std::int32_t>(order.size())));
}

} // namespace

const IndexLayout* layoutOfSortOrder(int sortOrder)
{
    switch (sortOrder) {
    case 0:
        return &index::B;
    case 1:
        return &index::K;
    case 2:
        return &index::T;
    case 3:
        return &index::Q;
    default:
        return nullptr;
    }
}

std::string birthText(std::int32_t seinen)
{
    // Number-to-text gives ASCII only, so the last 8 bytes are the last 8 characters.
    const std::string s = platform::num::str(std::int64_t {seinen});
    return s.size() > 8 ? s.substr(s.size() - 8) : s;
}

std::string oldNumberKey(std::string_view shozoku, std::int32_t seinen, std::string_view sei)
{
    return std::string(shozoku) + birthText(seinen) + std::string(sei);
}

bool hasAffiliation(std::string_view shozoku)
{
    // The usual empty slot, without the general number reader.
    if (onlyBlanksAndZeros(shozoku))
        return false;
    try {
        return platform::num::val(shozoku) != 0;
    } catch (const Error&) {
        // Too large to represent ("9E999"): certainly not 0.
        return true;
    }
}

std::string SqueezeName(std::string_view name)
{
    // Control characters become spaces and every space goes, so trimming in between changes
    // nothing: what remains is the name without control characters and spaces.
    std::string out;
    out.reserve(name.size());
    for (std::size_t pos = 0; pos < name.size();) {
        const char32_t c = platform::text::next(name, pos);
        if (c > U' ' && c != kFullWidthSpace)
            platform::text::appendUtf8(out, c);
    }
    return out;
}

std::string FamilyName(std::string_view name)
{
    std::string s = platform::text::trim(name);
    s = s.substr(0, s.find(' '));
    return s.substr(0, s.find(platform::text::toUtf8(kFullWidthSpace)));
}

std::vector<std::size_t> shellGaps(std::size_t n)
{
    std::size_t g = 1;
    while (g <= n)
        g *= 2;
    std::vector<std::size_t> gaps;
    while ((g = (g - 1) / 2) > 0)
        gaps.push_back(g);
    return gaps;
}

void SortKeys(std::vector<std::string>& keys, std::vector<std::int32_t>& numbers, std::size_t n)
{
    if (n > keys.size() || n > numbers.size())
        throw Error(ErrorNumber::SubscriptOutOfRange, "SortKeys " + std::to_string(n));
    std::vector<std::pair<std::string, std::int32_t>> entries(n);
    for (std::size_t i = 0; i < n; ++i)
        entries[i] = {std::move(keys[i]), numbers[i]};
    shellSort(std::span(entries), [](const auto& x, const auto& y) { return x.first > y.first; });
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = std::move(entries[i].first);
        numbers[i] = entries[i].second;
    }
}

IndexEntry decodeIndexEntry(std::string_view record, const IndexLayout& layout)
{
    return {platform::cp932::decodeField(record.substr(0, layout.keyWidth)),
        bytes::getInt32(record, layout.keyWidth)};
}

std::int32_t readEntryCount(const RecordFile& file)
{
    const std::int64_t count = bytes::getInt32(file.read(1), 0);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, entriesHeld(file)));
}

void OpenActiveIndex(WorkingValues& wv)
{
    wv.indexFile.close();
    wv.indexCount = 0;
    const IndexLayout* layout = layoutOfSortOrder(wv.sortOrder);
    if (!layout)
        return;
    wv.indexFile = openIndex(wv, *layout);
    wv.indexCount = readEntryCount(wv.indexFile);
}

bool FindByNumber(WorkingValues& wv, std::string_view key)
{
    return find(wv, index::B, key, MissRule::ClearBoth);
}

bool FindByKana(WorkingValues& wv, std::string_view key)
{
    return find(wv, index::K, key, MissRule::ClearBoth);
}

bool FindByBirth(WorkingValues& wv, std::string_view key)
{
    return find(wv, index::T, key, MissRule::EndAndKeepNumber);
}

bool FindByOldNumber(WorkingValues& wv, std::string_view key)
{
    return find(wv, index::Q, key, MissRule::EndAndClearNumber);
}

IndexSnapshot::IndexSnapshot(const WorkingValues& wv, const IndexLayout& layout)
    : m_layout(&layout)
{
    const RecordFile file = openIndex(wv, layout);
    m_count = readEntryCount(file);
    m_entries = file.readRange(2, static_cast<std::size_t>(m_count));
}

std::int32_t IndexSnapshot::find(std::string_view key) const
{
    const std::size_t length = m_layout->recordLength();
    const SearchResult r = binarySearch(m_count, key, [&](std::int64_t i) {
        return decodeIndexEntry(
            std::string_view(m_entries).substr(static_cast<std::size_t>(i - 1) * length, length),
            *m_layout);
    });
    return r.hit ? r.number : 0;
}

void LocateCurrent(WorkingValues& wv)
{
    const std::int32_t m = wv.currentNumber;
    OpenActiveIndex(wv);
    const CompetitorRecord& r = wv.current;
    switch (wv.sortOrder) {
    case 0:
        FindByNumber(wv, r.Bango);
        break;
    case 1:
        FindByKana(wv, r.Kanamei);
        break;
    case 2:
        FindByBirth(wv, birthText(r.Seinen));
        break;
    case 3:
        FindByOldNumber(wv, oldNumberKey(r.Shozoku[0], r.Seinen, r.Sei));
        break;
    default:
        return;
    }
    if (wv.currentNumber == m)
        return;

    // The key is shared by several competitors or missing: look near where the search stopped,
    // then everywhere.
    const IndexLayout& layout = *layoutOfSortOrder(wv.sortOrder);
    const std::int64_t p = wv.indexPosition;
    const std::int64_t c = wv.indexCount;
    std::int32_t found
        = scanFor(wv.indexFile, layout, m, std::max<std::int64_t>(1, p - 10), std::min(c, p + 10));
    if (found == 0)
        found = scanFor(wv.indexFile, layout, m, 1, c);
    if (found != 0)
        wv.indexPosition = found;
    // Not in the index (added since the last rebuild): the competitor shown stays current.
    wv.currentNumber = m;
}

void RebuildIndexes(WorkingValues& wv)
{
    // Always the register in the data folder, on a handle of its own.
    const RecordFile reg(
        wv.host(sexFolderPath(wv) + "kozin.dat"), competitor::kLength, RecordFile::Mode::ReadOnly);
    const std::int32_t count = checkedRegisterCount(reg, bytes::getInt32(reg.read(1), 0));

    KeyTable b, t, k, n, q;
    for (KeyTable* table : {&b, &t, &k, &n, &q})
        table->reserve(static_cast<std::size_t>(count));
    b.reserveText(static_cast<std::size_t>(count) * index::B.keyWidth);
    t.reserveText(static_cast<std::size_t>(count) * index::T.keyWidth);
    // Kana and names take up to 3 bytes a character in UTF-8.
    k.reserveText(static_cast<std::size_t>(count) * index::K.keyWidth * 2);
    n.reserveText(static_cast<std::size_t>(count) * index::N.keyWidth * 2);
    q.reserveText(static_cast<std::size_t>(count) * index::Q.keyWidth);
    for (std::int64_t first = 1; first <= count;) {
        const auto records = static_cast<std::size_t>(
            std::min<std::int64_t>(count - first + 1, static_cast<std::int64_t>(kChunkRecords)));
        const std::string chunk = reg.readRange(first + competitor::kFirstRecordOffset, records);
        for (std::size_t i = 0; i < records; ++i) {
            const std::string_view rec
                = std::string_view(chunk).substr(i * competitor::kLength, competitor::kLength);
            const auto number = static_cast<std::int32_t>(first + static_cast<std::int64_t>(i));
            const std::int32_t seinen = bytes::getInt32(rec, competitor::Seinen);
            const std::string birth = birthText(seinen);
            const std::string sei = bytes::getText(rec, competitor::Sei);
            b.add(number, bytes::getText(rec, competitor::Bango));
            t.add(number, birth, sei);
            k.add(number, bytes::getText(rec, competitor::Kanamei));
            n.add(number, birth, SqueezeName(bytes::getText(rec, competitor::Namae)));
            for (int slot = 0; slot < kAffiliations; ++slot) {
                const bytes::Field field = competitor::shozoku(slot);
                // Blank and zero bytes decode to themselves: no team, nothing to decode.
                if (onlyBlanksAndZeros(rec.substr(field.offset, field.width)))
                    continue;
                const std::string shozoku = bytes::getText(rec, field);
                if (hasAffiliation(shozoku))
                    q.add(number, oldNumberKey(shozoku, seinen, sei));
            }
        }
        first += static_cast<std::int64_t>(records);
    }

    writeIndex(wv, index::B, b);
    writeIndex(wv, index::T, t);
    writeIndex(wv, index::K, k);
    writeIndex(wv, index::N, n);
    writeIndex(wv, index::Q, q);
    wv.indexCount = static_cast<std::int32_t>(q.size());
}

} // namespace swimreg::store
