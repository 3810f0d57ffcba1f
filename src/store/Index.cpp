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
#include <array>
#include <bit>
#include <cstring>
#include <functional>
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

// What the rebuild needs of a CP932 character: its place in code point order, the bytes a written
// key holds for it and whether squeezing a name removes it. Keys are built from a record's bytes
// through these, never as text, and sort as their weights do, which is code point order.
struct KeyUnit {
    std::uint16_t weight = 0; // 1, 2, ... in code point order; 0 ends a key
    std::uint8_t length = 0; // bytes read: 1 or 2, 0 for a lone lead byte at a field's end
    std::uint8_t encodedLength = 0;
    std::array<char, 2> encoded {};
    bool blank = false; // a control character or a space, half-width or full-width
};

class KeyUnits {
public:
    KeyUnits()
    {
        std::vector<char32_t> codePoints;
        auto take = [&](KeyUnit& unit, std::string_view bytes) {
            const platform::cp932::Character c = platform::cp932::decodeCharacter(bytes);
            unit.length = static_cast<std::uint8_t>(c.length);
            if (c.length == 0)
                return;
            // The key of a field is its decoded text, written back through the encoder.
            const std::uint16_t code = platform::cp932::codeOf(c.codePoint);
            unit.encodedLength = code > 0xFF ? 2 : 1;
            unit.encoded = code > 0xFF
                ? std::array<char, 2> {static_cast<char>(code >> 8), static_cast<char>(code)}
                : std::array<char, 2> {static_cast<char>(code), 0};
            unit.blank = c.codePoint <= U' ' || c.codePoint == kFullWidthSpace;
            unit.weight = static_cast<std::uint16_t>(c.codePoint); // replaced by the weight below
            codePoints.push_back(c.codePoint);
        };
        m_pairs.resize(0x10000);
        for (unsigned b = 0; b < 0x100; ++b) {
            const char byte = static_cast<char>(b);
            take(m_single[b], std::string_view(&byte, 1));
            if (m_single[b].length != 0)
                continue;
            for (unsigned trail = 0; trail < 0x100; ++trail) {
                const char pair[2] = {byte, static_cast<char>(trail)};
                take(m_pairs[b << 8 | trail], std::string_view(pair, 2));
            }
        }
        // Every character is of the Basic Multilingual Plane, so the code point is kept in the
        // weight until the weights are known.
        std::sort(codePoints.begin(), codePoints.end());
        codePoints.erase(std::unique(codePoints.begin(), codePoints.end()), codePoints.end());
        auto weigh = [&](KeyUnit& unit) {
            if (unit.length != 0)
                unit.weight = static_cast<std::uint16_t>(1
                    + (std::lower_bound(
                           codePoints.begin(), codePoints.end(), char32_t {unit.weight})
                        - codePoints.begin()));
        };
        for (KeyUnit& unit : m_single)
            weigh(unit);
        for (KeyUnit& unit : m_pairs)
            weigh(unit);
        m_weightBits = static_cast<unsigned>(std::bit_width(codePoints.size()));
    }

    // The character at bytes[i].
    const KeyUnit& at(std::string_view bytes, std::size_t i) const
    {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const KeyUnit& single = m_single[b];
        if (single.length != 0 || i + 1 == bytes.size())
            return single;
        return m_pairs[static_cast<unsigned>(b) << 8 | static_cast<unsigned char>(bytes[i + 1])];
    }
    const KeyUnit& ascii(char c) const { return m_single[static_cast<unsigned char>(c)]; }

    // Bits that hold any weight.
    unsigned weightBits() const { return m_weightBits; }

private:
    std::array<KeyUnit, 0x100> m_single {};
    std::vector<KeyUnit> m_pairs; // by lead << 8 | trail
    unsigned m_weightBits = 16;
};

const KeyUnits& keyUnits()
{
    static const KeyUnits instance;
    return instance;
}

// Enough for the longest key: a birth text and a squeezed name of 16 bytes.
constexpr std::size_t kMaxKeyUnits = 24;

// One key being built: its weights and the bytes written for it, cut at the key width.
class KeyText {
public:
    explicit KeyText(std::size_t width)
        : m_width(width)
    {
    }

    void add(const KeyUnit& unit)
    {
        m_weights[m_count++] = unit.weight;
        for (std::size_t b = 0; b < unit.encodedLength && m_length < m_width; ++b)
            m_bytes[m_length++] = unit.encoded[b];
    }

    // The field's bytes as decoded: its characters, then blanks for the bytes beyond them. A
    // squeezed field loses its blanks and control characters.
    void addField(std::string_view field, bool squeeze = false)
    {
        const KeyUnits& units = keyUnits();
        std::size_t characters = 0;
        for (std::size_t i = 0; i < field.size(); ++characters) {
            const KeyUnit& unit = units.at(field, i);
            if (unit.length == 0)
                break;
            i += unit.length;
            if (!squeeze || !unit.blank)
                add(unit);
        }
        if (!squeeze)
            for (; characters < field.size(); ++characters)
                add(units.ascii(' '));
    }

    void addAscii(std::string_view text)
    {
        for (const char c : text)
            add(keyUnits().ascii(c));
    }

    // The birth date's part of a key, the common eight-digit dates without a conversion.
    void addBirth(std::int32_t seinen)
    {
        if (seinen < 10000000 || seinen > 99999999) {
            addAscii(birthText(seinen));
            return;
        }
        char digits[8];
        for (int d = 7; d >= 0; --d, seinen /= 10)
            digits[d] = static_cast<char>('0' + seinen % 10);
        addAscii(std::string_view(digits, 8));
    }

    void clear()
    {
        m_count = 0;
        m_length = 0;
    }

    std::span<const std::uint16_t> weights() const { return {m_weights.data(), m_count}; }
    // The written key, padded with blanks.
    std::string_view bytes()
    {
        std::fill(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_length),
            m_bytes.begin() + static_cast<std::ptrdiff_t>(m_width), ' ');
        return {m_bytes.data(), m_width};
    }

private:
    std::size_t m_width;
    std::array<std::uint16_t, kMaxKeyUnits> m_weights {};
    std::size_t m_count = 0;
    std::array<char, 32> m_bytes {};
    std::size_t m_length = 0;
};

// Keys and competitor numbers of one index file, in the order the register gives them. A key is
// kept as the weights of its first characters packed into two words, the weights of the rest
// and the bytes to write.
class KeyTable {
public:
    KeyTable(const IndexLayout& layout, std::size_t maxUnits)
        : m_layout(layout)
        , m_bits(keyUnits().weightBits())
        , m_prefixUnits(std::min<std::size_t>(maxUnits, 128 / m_bits))
        , m_tailUnits(maxUnits - m_prefixUnits)
    {
    }

    void reserve(std::size_t n)
    {
        m_items.reserve(n);
        m_numbers.reserve(n);
        m_bytes.reserve(n * m_layout.keyWidth);
        m_tails.reserve(n * m_tailUnits);
    }

    void add(std::int32_t number, KeyText& key)
    {
        const std::span<const std::uint16_t> w = key.weights();
        unsigned __int128 prefix = 0;
        for (std::size_t u = 0; u < m_prefixUnits; ++u)
            prefix = prefix << m_bits | (u < w.size() ? w[u] : 0u);
        for (std::size_t u = m_prefixUnits; u < m_prefixUnits + m_tailUnits; ++u)
            m_tails.push_back(u < w.size() ? w[u] : 0);
        m_items.push_back({static_cast<std::uint64_t>(prefix >> 64),
            static_cast<std::uint64_t>(prefix), static_cast<std::uint32_t>(m_numbers.size())});
        m_numbers.push_back(number);
        m_bytes.append(key.bytes());
    }

    std::size_t size() const { return m_numbers.size(); }

    // Sorts the keys as the shared Shell sort does and writes the index file.
    void write(const WorkingValues& wv)
    {
        const std::vector<std::uint32_t> order = sortedOrder();
        const std::size_t width = m_layout.keyWidth;
        const std::size_t length = m_layout.recordLength();
        std::string entries(order.size() * length, ' ');
        for (std::size_t i = 0; i < order.size(); ++i) {
            std::memcpy(entries.data() + i * length, m_bytes.data() + order[i] * width, width);
            bytes::putInt32(entries, i * length + width, m_numbers[order[i]]);
        }
        RecordFile file(wv.host(sexFolderPath(wv) + std::string(m_layout.fileName)), length);
        file.writeRange(2, entries);
        file.write(1, countHeader32(length, static_cast<std::int32_t>(order.size())));
    }

private:
    struct Item {
        std::uint64_t high;
        std::uint64_t low;
        std::uint32_t position;
    };

    int compare(const Item& a, const Item& b) const
    {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        const std::uint16_t* x = m_tails.data() + a.position * m_tailUnits;
        const std::uint16_t* y = m_tails.data() + b.position * m_tailUnits;
        for (std::size_t u = 0; u < m_tailUnits; ++u)
            if (x[u] != y[u])
                return x[u] < y[u] ? -1 : 1;
        return 0;
    }

    // The keys' positions in the order the shared Shell sort gives them: a plain sort ranks the
    // keys, and when no two are equal its order is the result.
    std::vector<std::uint32_t> sortedOrder()
    {
        std::sort(m_items.begin(), m_items.end(),
            [&](const Item& a, const Item& b) { return compare(a, b) < 0; });
        const std::size_t n = m_items.size();
        std::vector<std::uint32_t> ranks(n);
        std::vector<std::uint32_t> order(n);
        std::uint32_t rank = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && compare(m_items[i - 1], m_items[i]) != 0)
                ++rank;
            ranks[m_items[i].position] = rank;
            order[i] = m_items[i].position;
        }
        if (n > 0 && rank + 1 == n)
            return order;
        return shellSortOrder(ranks);
    }

    const IndexLayout& m_layout;
    unsigned m_bits;
    std::size_t m_prefixUnits;
    std::size_t m_tailUnits;
    std::vector<Item> m_items;
    std::vector<std::uint16_t> m_tails;
    std::vector<std::int32_t> m_numbers;
    std::string m_bytes;
};

// Whether an affiliation field names a team, digits and blanks read without decoding.
bool namesTeam(std::string_view field)
{
    bool nonZero = false;
    for (const char c : field) {
        if (c >= '1' && c <= '9')
            nonZero = true;
        else if (c != '0' && c != ' ')
            return hasAffiliation(platform::cp932::decodeField(field));
    }
    return nonZero;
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

std::vector<std::uint32_t> shellSortOrder(std::span<const std::uint32_t> ranks)
{
    const std::size_t n = ranks.size();
    std::uint32_t rankCount = 0;
    for (const std::uint32_t r : ranks)
        rankCount = std::max(rankCount, r + 1);
    // The elements by rank, equal ranks from the last position to the first: the order in which
    // a pass hands out the places of each chain. Position in the high half, element in the low.
    std::vector<std::uint32_t> start(std::size_t {rankCount} + 1, 0);
    for (const std::uint32_t r : ranks)
        ++start[r + 1];
    for (std::size_t r = 1; r <= rankCount; ++r)
        start[r] += start[r - 1];
    std::vector<std::uint64_t> walk(n);
    {
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (std::size_t i = n; i-- > 0;)
            walk[next[ranks[i]]++] = std::uint64_t {i} << 32 | i;
    }
    // Runs of equal keys, which must be put back in that order after each pass.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ties;
    for (std::size_t r = 0; r < rankCount; ++r)
        if (start[r + 1] - start[r] > 1)
            ties.emplace_back(start[r], start[r + 1]);

    const std::vector<std::size_t> gaps = shellGaps(n);
    std::vector<std::uint32_t> used(gaps.empty() ? 0 : gaps.front());
    for (const std::size_t gap : gaps) {
        const auto g = static_cast<std::uint32_t>(gap);
        // position % g by one multiplication (exact for 32-bit numbers).
        const std::uint64_t inverse = ~std::uint64_t {0} / g + 1;
        std::fill(used.begin(), used.begin() + g, 0);
        for (std::uint64_t& w : walk) {
            const auto position = static_cast<std::uint32_t>(w >> 32);
            const auto chain = static_cast<std::uint32_t>(
                (static_cast<unsigned __int128>(inverse * position) * g) >> 64);
            const std::uint64_t place = chain + std::uint64_t {g} * used[chain]++;
            w = place << 32 | static_cast<std::uint32_t>(w);
        }
        if (g == 1)
            break;
        for (const auto& [first, last] : ties) {
            std::uint64_t* run = walk.data() + first;
            if (last - first == 2) {
                if (run[0] < run[1])
                    std::swap(run[0], run[1]);
            } else {
                std::sort(run, walk.data() + last, std::greater<> {});
            }
        }
    }
    std::vector<std::uint32_t> order(n);
    for (const std::uint64_t w : walk)
        order[w >> 32] = static_cast<std::uint32_t>(w);
    return order;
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

    KeyTable b(index::B, competitor::Bango.width);
    KeyTable t(index::T, 8 + competitor::Sei.width);
    KeyTable k(index::K, competitor::Kanamei.width);
    KeyTable n(index::N, 8 + competitor::Namae.width);
    KeyTable q(index::Q, competitor::shozoku(0).width + 8 + competitor::Sei.width);
    for (KeyTable* table : {&b, &t, &k, &n, &q})
        table->reserve(static_cast<std::size_t>(count));
    KeyText bKey(index::B.keyWidth), tKey(index::T.keyWidth), kKey(index::K.keyWidth),
        nKey(index::N.keyWidth), qKey(index::Q.keyWidth);
    for (std::int64_t first = 1; first <= count;) {
        const auto records = static_cast<std::size_t>(
            std::min<std::int64_t>(count - first + 1, static_cast<std::int64_t>(kChunkRecords)));
        const std::string chunk = reg.readRange(first + competitor::kFirstRecordOffset, records);
        for (std::size_t i = 0; i < records; ++i) {
            const std::string_view rec
                = std::string_view(chunk).substr(i * competitor::kLength, competitor::kLength);
            auto field = [&](bytes::Field f) { return rec.substr(f.offset, f.width); };
            const auto number = static_cast<std::int32_t>(first + static_cast<std::int64_t>(i));
            const std::int32_t seinen = bytes::getInt32(rec, competitor::Seinen);
            const std::string_view sei = field(competitor::Sei);
            bKey.clear();
            bKey.addField(field(competitor::Bango));
            b.add(number, bKey);
            tKey.clear();
            tKey.addBirth(seinen);
            tKey.addField(sei);
            t.add(number, tKey);
            kKey.clear();
            kKey.addField(field(competitor::Kanamei));
            k.add(number, kKey);
            nKey.clear();
            nKey.addBirth(seinen);
            nKey.addField(field(competitor::Namae), true);
            n.add(number, nKey);
            for (int slot = 0; slot < kAffiliations; ++slot) {
                const std::string_view shozoku = field(competitor::shozoku(slot));
                if (!namesTeam(shozoku))
                    continue;
                qKey.clear();
                qKey.addField(shozoku);
                qKey.addBirth(seinen);
                qKey.addField(sei);
                q.add(number, qKey);
            }
        }
        first += static_cast<std::int64_t>(records);
    }

    b.write(wv);
    t.write(wv);
    k.write(wv);
    n.write(wv);
    q.write(wv);
    wv.indexCount = static_cast<std::int32_t>(q.size());
}

} // namespace swimreg::store
