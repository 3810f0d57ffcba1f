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
        for (unsigned b = 0; b < 0x100; ++b) {
            const KeyUnit& unit = m_single[b];
            m_plain[b] = unit.length == 1 && unit.encodedLength == 1
                && static_cast<unsigned char>(unit.encoded[0]) == b;
        }
    }

    // Whether every byte is a character of its own, written back as that byte.
    bool plain(std::string_view bytes) const
    {
        bool all = true;
        for (const char c : bytes)
            all &= m_plain[static_cast<unsigned char>(c)];
        return all;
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
    std::array<bool, 0x100> m_plain {};
    unsigned m_weightBits = 16;
};

const KeyUnits& keyUnits()
{
    static const KeyUnits instance;
    return instance;
}

// Keys and competitor numbers of one index file, in the order the register gives them. A key is
// a row of character weights (0 after its end) and the bytes to write. Sorting maps each
// position's weights onto as few bits as that position needs across all keys, packs the leading
// positions into one integer beside the key's place and sorts those integers by radix; only keys
// that agree in every packed position are compared further.
class KeyTable {
public:
    KeyTable(const IndexLayout& layout, std::size_t units)
        : m_layout(layout)
        , m_units(units)
        , m_seen(std::size_t {1} << keyUnits().weightBits())
    {
    }

    void reserve(std::size_t n)
    {
        m_numbers.reserve(n);
        makeRoom(n);
    }

    // Building one key: characters are added in order; the bytes are cut at the key width.
    class Key {
    public:
        void add(const KeyUnit& unit)
        {
            m_weights[m_count++] = unit.weight;
            m_seen[unit.weight] = 1;
            if (m_length < m_width) {
                m_bytes[m_length++] = unit.encoded[0];
                if (unit.encodedLength == 2 && m_length < m_width)
                    m_bytes[m_length++] = unit.encoded[1];
            }
        }

        // The field's bytes as decoded: its characters, then blanks for the bytes beyond them. A
        // squeezed field loses its blanks and control characters.
        void addField(std::string_view field, bool squeeze = false)
        {
            const KeyUnits& units = keyUnits();
            if (!squeeze && units.plain(field)) {
                addPlain(field);
                return;
            }
            std::size_t characters = 0;
            for (std::size_t i = 0; i < field.size(); ++characters) {
                const KeyUnit& unit = units.at(field, i);
                if (unit.length == 0)
                    break;
                i += unit.length;
                if (!squeeze || !unit.blank)
                    add(unit);
            }
            if (!squeeze) {
                const KeyUnit& blank = units.ascii(' ');
                for (; characters < field.size(); ++characters)
                    add(blank);
            }
        }

        // The birth date's part of a key, the common eight-digit dates without a conversion.
        void addBirth(std::int32_t seinen)
        {
            const KeyUnits& units = keyUnits();
            if (seinen < 10000000 || seinen > 99999999) {
                for (const char c : birthText(seinen))
                    add(units.ascii(c));
                return;
            }
            char digits[8];
            for (int d = 7; d >= 0; --d, seinen /= 10)
                digits[d] = static_cast<char>('0' + seinen % 10);
            if (units.plain(std::string_view(digits, 8))) {
                addPlain(std::string_view(digits, 8));
                return;
            }
            for (const char c : digits)
                add(units.ascii(c));
        }

        // Bytes that are each a character written back as itself (KeyUnits::plain).
        void addPlain(std::string_view field)
        {
            const KeyUnits& units = keyUnits();
            for (std::size_t j = 0; j < field.size(); ++j) {
                const std::uint16_t weight = units.ascii(field[j]).weight;
                m_weights[m_count + j] = weight;
                m_seen[weight] = 1;
            }
            m_count += field.size();
            const std::size_t take = std::min(field.size(), m_width - m_length);
            std::memcpy(m_bytes + m_length, field.data(), take);
            m_length += take;
        }

    private:
        friend class KeyTable;
        Key(std::uint16_t* weights, char* bytes, std::size_t width, std::uint8_t* seen)
            : m_weights(weights)
            , m_bytes(bytes)
            , m_width(width)
            , m_seen(seen)
        {
        }

        std::uint16_t* m_weights;
        char* m_bytes;
        std::size_t m_width;
        std::uint8_t* m_seen;
        std::size_t m_count = 0;
        std::size_t m_length = 0;
    };

    // A new key of competitor `number`, blank until characters are added.
    Key add(std::int32_t number)
    {
        const std::size_t k = m_numbers.size();
        if (k == m_room)
            makeRoom(std::max<std::size_t>(1024, 2 * m_room));
        m_numbers.push_back(number);
        return Key(m_weights.data() + k * m_units, m_bytes.data() + k * m_layout.keyWidth,
            m_layout.keyWidth, m_seen.data());
    }

    std::size_t size() const { return m_numbers.size(); }

    // Sorts the keys as the shared Shell sort does and writes the index file.
    void write(const WorkingValues& wv)
    {
        const std::vector<std::uint32_t> order = sortedOrder();
        const std::size_t width = m_layout.keyWidth;
        const std::size_t length = m_layout.recordLength();
        // A whole key slot is copied at once: the slack after the last takes what overruns.
        std::string entries(order.size() * length + kKeySlot, ' ');
        char* out = entries.data();
        for (const std::uint32_t k : order) {
            std::memcpy(out, m_bytes.data() + std::size_t {k} * width, kKeySlot);
            const auto number = static_cast<std::uint32_t>(m_numbers[k]);
            const char little[4] = {static_cast<char>(number), static_cast<char>(number >> 8),
                static_cast<char>(number >> 16), static_cast<char>(number >> 24)};
            std::memcpy(out + width, little, 4);
            out += length;
        }
        entries.resize(order.size() * length);
        RecordFile file(wv.host(sexFolderPath(wv) + std::string(m_layout.fileName)), length);
        file.writeRange(2, entries);
        file.write(1, countHeader32(length, static_cast<std::int32_t>(order.size())));
    }

private:
    // The widest key, copied whole whatever the width.
    static constexpr std::size_t kKeySlot = 16;
    static_assert(std::max({index::B.keyWidth, index::K.keyWidth, index::T.keyWidth,
                      index::Q.keyWidth, index::N.keyWidth})
        <= kKeySlot);

    // Rows for `n` keys, blank until written.
    void makeRoom(std::size_t n)
    {
        if (n <= m_room)
            return;
        m_room = n;
        m_weights.resize(n * m_units);
        m_bytes.resize(n * m_layout.keyWidth + kKeySlot, ' ');
    }

    // The keys' places in the order the shared Shell sort gives them: a plain sort ranks the
    // keys, and when no two are equal its order is the result.
    std::vector<std::uint32_t> sortedOrder()
    {
        const std::size_t n = size();
        if (n < 2)
            return std::vector<std::uint32_t>(n, 0);
        const std::size_t units = m_units;

        // Each weight in use becomes its place among those in use, which keeps the order.
        std::vector<std::uint16_t> code(m_seen.size(), 0);
        std::uint16_t used = 0;
        for (std::size_t w = 1; w < m_seen.size(); ++w)
            if (m_seen[w])
                code[w] = ++used;
        std::vector<std::uint16_t> low(units, 0xFFFF), high(units, 0);
        for (std::size_t k = 0; k < n; ++k) {
            std::uint16_t* row = m_weights.data() + k * units;
            for (std::size_t u = 0; u < units; ++u) {
                const std::uint16_t c = code[row[u]];
                row[u] = c;
                low[u] = std::min(low[u], c);
                high[u] = std::max(high[u], c);
            }
        }

        // Positions packed beside the place: as many leading ones as fit in 64 bits.
        const auto placeBits = static_cast<unsigned>(std::bit_width(n - 1));
        std::vector<unsigned> bits(units);
        unsigned keyBits = 0;
        std::size_t packed = 0;
        for (; packed < units; ++packed) {
            bits[packed]
                = static_cast<unsigned>(std::bit_width(unsigned {high[packed]} - low[packed]));
            if (keyBits + bits[packed] + placeBits > 64)
                break;
            keyBits += bits[packed];
        }
        std::vector<std::uint64_t> words(n);
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint16_t* row = m_weights.data() + k * units;
            std::uint64_t word = 0;
            for (std::size_t u = 0; u < packed; ++u)
                word = word << bits[u] | (row[u] - low[u]);
            words[k] = word << placeBits | k;
        }
        radixSort(words, placeBits, placeBits + keyBits);

        // Ranks; keys that agree in every packed position are ordered by the rest of their row,
        // equal ones by place.
        const std::uint64_t placeMask = (std::uint64_t {1} << placeBits) - 1;
        std::vector<std::uint32_t> order(n);
        for (std::size_t i = 0; i < n; ++i)
            order[i] = static_cast<std::uint32_t>(words[i] & placeMask);
        auto rest
            = [&](std::uint32_t k) { return m_weights.data() + std::size_t {k} * units + packed; };
        const std::size_t restUnits = units - packed;
        std::vector<std::uint32_t> ranks(n);
        std::uint32_t rank = 0;
        for (std::size_t first = 0; first < n;) {
            std::size_t last = first + 1;
            while (last < n && (words[last] >> placeBits) == (words[first] >> placeBits))
                ++last;
            if (restUnits > 0 && last - first > 1)
                std::sort(order.begin() + static_cast<std::ptrdiff_t>(first),
                    order.begin() + static_cast<std::ptrdiff_t>(last),
                    [&](std::uint32_t x, std::uint32_t y) {
                        const std::uint16_t* a = rest(x);
                        const std::uint16_t* b = rest(y);
                        for (std::size_t u = 0; u < restUnits; ++u)
                            if (a[u] != b[u])
                                return a[u] < b[u];
                        return x < y;
                    });
            for (std::size_t i = first; i < last; ++i) {
                if (i > first && restUnits > 0
                    && !std::equal(
                        rest(order[i - 1]), rest(order[i - 1]) + restUnits, rest(order[i])))
                    ++rank;
                ranks[order[i]] = rank;
            }
            ++rank;
            first = last;
        }
        if (rank == n)
            return order;
        return shellSortOrder(ranks);
    }

    // Sorts the words by their bits from `low` up to `high`, stably: bits below `low` hold the
    // place, already in order.
    static void radixSort(std::vector<std::uint64_t>& words, unsigned low, unsigned high)
    {
        constexpr unsigned kDigitBits = 11;
        constexpr std::size_t kBuckets = std::size_t {1} << kDigitBits;
        std::uint64_t any = 0;
        std::uint64_t all = ~std::uint64_t {0};
        for (const std::uint64_t w : words) {
            any |= w;
            all &= w;
        }
        const std::uint64_t varying = any ^ all;
        std::vector<std::uint64_t> other(words.size());
        std::vector<std::uint32_t> count(kBuckets);
        for (unsigned shift = low; shift < high; shift += kDigitBits) {
            const unsigned digitBits = std::min(kDigitBits, high - shift);
            const std::uint64_t mask = (std::uint64_t {1} << digitBits) - 1;
            if (((varying >> shift) & mask) == 0)
                continue;
            std::fill(count.begin(), count.end(), 0);
            for (const std::uint64_t w : words)
                ++count[(w >> shift) & mask];
            std::uint32_t sum = 0;
            for (std::uint32_t& c : count)
                sum += std::exchange(c, sum);
            for (const std::uint64_t w : words)
                other[count[(w >> shift) & mask]++] = w;
            words.swap(other);
        }
    }

    const IndexLayout& m_layout;
    std::size_t m_units; // weights kept of each key: the longest key's characters
    std::vector<std::uint8_t> m_seen; // by weight: whether any key uses it
    std::vector<std::uint16_t> m_weights; // key k's at k * m_units
    std::vector<std::int32_t> m_numbers;
    std::string m_bytes; // key k's at k * key width
    std::size_t m_room = 0; // keys the rows have room for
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
        // The last pass hands out the places 1, 2, ... in the order of the walk.
        if (g == 1)
            break;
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
        for (const auto& [first, last] : ties) {
            std::uint64_t* run = walk.data() + first;
            const std::size_t length = last - first;
            if (length == 2) {
                if (run[0] < run[1])
                    std::swap(run[0], run[1]);
            } else if (length <= 16) {
                // The places a pass gives equal keys mostly rise: turned round, few are out of
                // order.
                std::reverse(run, run + length);
                for (std::size_t i = 1; i < length; ++i) {
                    const std::uint64_t w = run[i];
                    std::size_t j = i;
                    for (; j > 0 && run[j - 1] < w; --j)
                        run[j] = run[j - 1];
                    run[j] = w;
                }
            } else {
                std::sort(run, run + length, std::greater<> {});
            }
        }
    }
    std::vector<std::uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = static_cast<std::uint32_t>(walk[i]);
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
            b.add(number).addField(field(competitor::Bango));
            KeyTable::Key tKey = t.add(number);
            tKey.addBirth(seinen);
            tKey.addField(sei);
            k.add(number).addField(field(competitor::Kanamei));
            KeyTable::Key nKey = n.add(number);
            nKey.addBirth(seinen);
            nKey.addField(field(competitor::Namae), true);
            for (int slot = 0; slot < kAffiliations; ++slot) {
                const std::string_view shozoku = field(competitor::shozoku(slot));
                if (!namesTeam(shozoku))
                    continue;
                KeyTable::Key qKey = q.add(number);
                qKey.addField(shozoku);
                qKey.addBirth(seinen);
                qKey.addField(sei);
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
