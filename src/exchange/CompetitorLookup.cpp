// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/CompetitorLookup.h"

#include "store/Index.h"
#include "store/RecordBytes.h"
#include "store/Records.h"
#include "store/Store.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace swimreg::exchange {

using store::WorkingValues;
namespace competitor = store::competitor;

namespace {

// Competitor records read at a time when a register is loaded.
constexpr std::size_t kChunkRecords = 1024;

// Birth date and kana as the walk compares them: the stored 32-bit value, then the decoded kana.
std::string walkKey(std::int32_t birth, std::string_view kana)
{
    std::string key(4, '\0');
    store::bytes::putInt32(key, 0, birth);
    key += kana;
    return key;
}

std::string walkKeyOf(std::string_view record)
{
    return walkKey(store::bytes::getInt32(record, competitor::Seinen),
        store::bytes::getText(record, competitor::Kanamei));
}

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

    std::int32_t firstOf(const WorkingValues& wv, const std::string& key)
    {
        if (!m_walkRead) {
            load(wv, store::checkedRegisterCount(wv.registerFile, wv.registerCount));
            m_walkRead = true;
        }
        const auto it = m_byKey.find(key);
        if (it == m_byKey.end() || *it->second.begin() > wv.registerCount)
            return 0;
        return *it->second.begin();
    }

    void written(const WorkingValues& wv, std::int32_t k)
    {
        if (!m_walkRead || k < 1)
            return;
        // The walk reads back what was written, so the key comes from the stored bytes.
        std::string key = walkKeyOf(wv.current.encode());
        if (static_cast<std::size_t>(k) > m_keys.size()) {
            load(wv, k - 1);
            add(std::move(key));
            return;
        }
        std::string& old = m_keys[static_cast<std::size_t>(k) - 1];
        if (old == key)
            return;
        const auto it = m_byKey.find(old);
        it->second.erase(k);
        if (it->second.empty())
            m_byKey.erase(it);
        m_byKey[key].insert(k);
        old = std::move(key);
    }

private:
    // Competitors from m_keys.size() + 1 to `last` as they are stored now.
    void load(const WorkingValues& wv, std::int32_t last)
    {
        while (static_cast<std::int64_t>(m_keys.size()) < last) {
            const auto first = static_cast<std::int64_t>(m_keys.size()) + 1;
            const auto count = static_cast<std::size_t>(
                std::min<std::int64_t>(last - first + 1, static_cast<std::int64_t>(kChunkRecords)));
            const std::string chunk
                = wv.registerFile.readRange(first + competitor::kFirstRecordOffset, count);
            for (std::size_t i = 0; i < count; ++i)
                add(walkKeyOf(
                    std::string_view(chunk).substr(i * competitor::kLength, competitor::kLength)));
        }
    }

    void add(std::string key)
    {
        const auto k = static_cast<std::int32_t>(m_keys.size()) + 1;
        m_byKey[key].insert(k);
        m_keys.push_back(std::move(key));
    }

    std::optional<store::IndexSnapshot> m_numbers;
    std::optional<store::IndexSnapshot> m_oldNumbers;
    bool m_walkRead = false;
    // Walk key of competitor k at k - 1, and the competitors of each key in register order.
    std::vector<std::string> m_keys;
    std::unordered_map<std::string, std::set<std::int32_t>> m_byKey;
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
    return current().firstOf(wv, walkKey(birth, kana));
}

void RegisterLookup::written(WorkingValues& wv, std::int32_t k)
{
    current().written(wv, k);
}

} // namespace swimreg::exchange
