// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/CompetitorLookup.h"

#include "platform/Cp932.h"
#include "platform/Text.h"
#include "store/Index.h"
#include "store/RecordBytes.h"
#include "store/Records.h"
#include "store/Store.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace swimreg::exchange {

using store::WorkingValues;
namespace competitor = store::competitor;

namespace {

// Competitor records read at a time when a register is loaded.
constexpr std::size_t kChunkRecords = 1024;

static_assert(competitor::Kanamei.width == 16);

// Birth date and kana as the walk compares them: the stored 32-bit value and the characters of
// the decoded kana, which has as many characters as the field has bytes.
struct WalkKey {
    std::int32_t birth = 0;
    std::array<char16_t, 16> kana {};
    friend bool operator==(const WalkKey&, const WalkKey&) = default;
};

// The characters of CP932 bytes by table: the character a byte or a double-byte code decodes to
// and the bytes it takes.
class Characters {
public:
    Characters()
        : m_pairs(0x10000)
    {
        auto take = [](std::string_view bytes) {
            const platform::cp932::Character c = platform::cp932::decodeCharacter(bytes);
            return Character {
                static_cast<char16_t>(c.codePoint), static_cast<std::uint8_t>(c.length)};
        };
        for (unsigned b = 0; b < 0x100; ++b) {
            const char pair[2] = {static_cast<char>(b), 0};
            m_single[b] = take(std::string_view(pair, 1));
            if (m_single[b].length != 0)
                continue;
            for (unsigned trail = 0; trail < 0x100; ++trail) {
                const char bytes[2] = {static_cast<char>(b), static_cast<char>(trail)};
                m_pairs[b << 8 | trail] = take(std::string_view(bytes, 2));
            }
        }
    }

    // The kana field's bytes as decodeField reads them: the characters, then blanks.
    std::array<char16_t, 16> kana(std::string_view field) const
    {
        std::array<char16_t, 16> out;
        out.fill(u' ');
        std::size_t count = 0;
        for (std::size_t i = 0; i < field.size(); ++count) {
            const auto b = static_cast<unsigned char>(field[i]);
            Character c = m_single[b];
            if (c.length == 0 && i + 1 < field.size())
                c = m_pairs[static_cast<unsigned>(b) << 8
                    | static_cast<unsigned char>(field[i + 1])];
            if (c.length == 0)
                break;
            out[count] = c.codePoint;
            i += c.length;
        }
        return out;
    }

private:
    struct Character {
        char16_t codePoint = 0;
        std::uint8_t length = 0; // 0: a lead byte, which needs the next byte
    };
    std::array<Character, 0x100> m_single {};
    std::vector<Character> m_pairs;
};

const Characters& characters()
{
    static const Characters instance;
    return instance;
}

WalkKey walkKeyOf(std::string_view record)
{
    return {store::bytes::getInt32(record, competitor::Seinen),
        characters().kana(record.substr(competitor::Kanamei.offset, competitor::Kanamei.width))};
}

// The key of a kana given as text, or nothing when no field can decode to it.
std::optional<WalkKey> walkKey(std::int32_t birth, std::string_view kana)
{
    WalkKey key {birth, {}};
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < kana.size(); ++count) {
        const char32_t c = platform::text::next(kana, pos);
        if (count == key.kana.size() || c > 0xFFFF)
            return std::nullopt;
        key.kana[count] = static_cast<char16_t>(c);
    }
    if (count != key.kana.size())
        return std::nullopt;
    return key;
}

// The competitors of each walk key in register order, in flat arrays: a linked list through the
// competitors of one key, whose first and last an open-addressing table finds.
class WalkIndex {
public:
    std::int32_t size() const { return static_cast<std::int32_t>(m_keys.size()); }

    // The first competitor with the key, or 0.
    std::int32_t first(const WalkKey& key) const
    {
        const std::uint32_t chain = m_table.empty() ? 0 : m_table[slotOf(key)];
        return chain == 0 ? 0 : m_chains[chain - 1].head;
    }

    // Competitor size() + 1.
    void append(const WalkKey& key)
    {
        m_keys.push_back(key);
        m_next.push_back(0);
        insert(size(), chainOf(key));
    }

    void change(std::int32_t k, const WalkKey& key)
    {
        WalkKey& old = m_keys[static_cast<std::size_t>(k) - 1];
        if (old == key)
            return;
        remove(k, m_chains[m_table[slotOf(old)] - 1]);
        old = key;
        insert(k, chainOf(key));
    }

private:
    struct Chain {
        WalkKey key;
        std::int32_t head = 0;
        std::int32_t tail = 0;
    };

    std::int32_t& next(std::int32_t k) { return m_next[static_cast<std::size_t>(k) - 1]; }

    static std::size_t hashOf(const WalkKey& key)
    {
        std::uint64_t h = static_cast<std::uint32_t>(key.birth) * 0x9E3779B97F4A7C15ull;
        for (std::size_t i = 0; i < key.kana.size(); i += 4) {
            std::uint64_t word = 0;
            for (std::size_t j = 0; j < 4; ++j)
                word = word << 16 | key.kana[i + j];
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        return static_cast<std::size_t>(h);
    }

    // The table slot of the key: its chain's, or the empty one where it would go.
    std::size_t slotOf(const WalkKey& key) const
    {
        const std::size_t mask = m_table.size() - 1;
        for (std::size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t chain = m_table[slot];
            if (chain == 0 || m_chains[chain - 1].key == key)
                return slot;
        }
    }

    Chain& chainOf(const WalkKey& key)
    {
        if (2 * (m_chains.size() + 1) > m_table.size())
            grow();
        const std::size_t slot = slotOf(key);
        if (m_table[slot] == 0) {
            m_chains.push_back({key});
            m_table[slot] = static_cast<std::uint32_t>(m_chains.size());
        }
        return m_chains[m_table[slot] - 1];
    }

    void grow()
    {
        m_table.assign(std::max<std::size_t>(1024, 2 * m_table.size()), 0);
        m_chains.reserve(m_table.size() / 2);
        for (std::size_t c = 0; c < m_chains.size(); ++c)
            m_table[slotOf(m_chains[c].key)] = static_cast<std::uint32_t>(c + 1);
    }

    void insert(std::int32_t k, Chain& chain)
    {
        if (chain.head == 0) {
            chain.head = chain.tail = k;
            next(k) = 0;
        } else if (k > chain.tail) {
            next(chain.tail) = k;
            chain.tail = k;
            next(k) = 0;
        } else if (k < chain.head) {
            next(k) = chain.head;
            chain.head = k;
        } else {
            std::int32_t before = chain.head;
            while (next(before) < k)
                before = next(before);
            next(k) = next(before);
            next(before) = k;
        }
    }

    void remove(std::int32_t k, Chain& chain)
    {
        if (chain.head == k) {
            chain.head = next(k);
            if (chain.tail == k)
                chain.tail = 0;
            return;
        }
        std::int32_t before = chain.head;
        while (next(before) != k)
            before = next(before);
        next(before) = next(k);
        if (chain.tail == k)
            chain.tail = before;
    }

    std::vector<WalkKey> m_keys; // of competitor k at k - 1
    std::vector<std::int32_t> m_next; // the next competitor of the same key, or 0
    std::vector<Chain> m_chains; // one for each key ever seen
    std::vector<std::uint32_t> m_table; // chain number + 1 by hash, 0 for none
};

} // namespace

// One register; each part is read the first time it is needed, so the results import, which
// searches by old number only, never reads the whole register.
struct RegisterLookup::Register {
    const store::IndexSnapshot& numbers(const WorkingValues& wv)
    {
        if (!m_numbers)
            m_numbers.emplace(wv, store::index::B);
        return *m_numbers;
    }

    const store::IndexSnapshot& oldNumbers(const WorkingValues& wv)
    {
        if (!m_oldNumbers)
            m_oldNumbers.emplace(wv, store::index::Q);
        return *m_oldNumbers;
    }

    std::int32_t firstOf(const WorkingValues& wv, std::int32_t birth, std::string_view kana)
    {
        if (!m_walkRead) {
            load(wv, store::checkedRegisterCount(wv.registerFile, wv.registerCount));
            m_walkRead = true;
        }
        const std::optional<WalkKey> key = walkKey(birth, kana);
        const std::int32_t k = key ? m_walk.first(*key) : 0;
        return k > wv.registerCount ? 0 : k;
    }

    void written(const WorkingValues& wv, std::int32_t k)
    {
        if (!m_walkRead || k < 1)
            return;
        // The walk reads back what was written, so the key comes from the bytes stored.
        const std::string kana
            = platform::cp932::encodeField(wv.current.Kanamei, competitor::Kanamei.width);
        const WalkKey key {wv.current.Seinen, characters().kana(kana)};
        if (k > m_walk.size()) {
            load(wv, k - 1);
            m_walk.append(key);
            return;
        }
        m_walk.change(k, key);
    }

private:
    // Competitors from m_walk.size() + 1 to `last` as they are stored now.
    void load(const WorkingValues& wv, std::int32_t last)
    {
        while (m_walk.size() < last) {
            const auto first = std::int64_t {m_walk.size()} + 1;
            const auto count = static_cast<std::size_t>(
                std::min<std::int64_t>(last - first + 1, static_cast<std::int64_t>(kChunkRecords)));
            const std::string chunk
                = wv.registerFile.readRange(first + competitor::kFirstRecordOffset, count);
            for (std::size_t i = 0; i < count; ++i)
                m_walk.append(walkKeyOf(
                    std::string_view(chunk).substr(i * competitor::kLength, competitor::kLength)));
        }
    }

    std::optional<store::IndexSnapshot> m_numbers;
    std::optional<store::IndexSnapshot> m_oldNumbers;
    bool m_walkRead = false;
    WalkIndex m_walk;
};

RegisterLookup::RegisterLookup() = default;
RegisterLookup::~RegisterLookup() = default;

RegisterLookup::Register& RegisterLookup::current()
{
    if (!m_current)
        throw std::logic_error("RegisterLookup used before a register was opened");
    return *m_current;
}

void RegisterLookup::registerOpened(WorkingValues& wv)
{
    std::unique_ptr<Register>& r = m_registers[wv.registerFile.path()];
    if (!r)
        r = std::make_unique<Register>();
    m_current = r.get();
}

std::int32_t RegisterLookup::byNumber(WorkingValues& wv, std::string_view bango)
{
    return current().numbers(wv).find(bango);
}

std::int32_t RegisterLookup::byOldNumber(WorkingValues& wv, std::string_view oldNumber)
{
    return current().oldNumbers(wv).find(oldNumber);
}

std::int32_t RegisterLookup::byBirthAndKana(
    WorkingValues& wv, std::int32_t birth, std::string_view kana)
{
    return current().firstOf(wv, birth, kana);
}

void RegisterLookup::written(WorkingValues& wv, std::int32_t k)
{
    current().written(wv, k);
}

} // namespace swimreg::exchange
