// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "teams/Search.h"

#include "platform/Numbers.h"
#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "store/Records.h"
#include "store/WorkingValues.h"

#include <algorithm>

namespace swimreg::teams {

namespace num = platform::num;
namespace bytes = store::bytes;
namespace competitor = store::competitor;

namespace {

// Records read from the register in one go.
constexpr std::int32_t kChunkRecords = 1024;

std::string comparedText(std::string_view record, int key)
{
    switch (key) {
    case 0:
        return bytes::getText(record, competitor::Bango);
    case 1:
        return bytes::getText(record, competitor::Kanamei);
    default:
        return num::str(std::int64_t {bytes::getInt32(record, competitor::Seinen)});
    }
}

} // namespace

std::string searchLine(std::string_view record)
{
    // The number with leading zeros: its value plus 10000000, last 7 digits.
    const std::string number = platform::text::right(
        num::str(num::val(bytes::getText(record, competitor::Bango)) + 10000000.0), 7);
    return number + " " + bytes::getText(record, competitor::shozoku(0)) + " "
        + num::str(std::int64_t {bytes::getInt32(record, competitor::Seinen)}) + " "
        + bytes::getText(record, competitor::Sei) + " " + bytes::getText(record, competitor::Namae);
}

Search::Search(store::WorkingValues& wv, int key)
    : m_wv(wv)
    , m_key(std::clamp(key, 0, kKeyCount - 1))
{
}

void Search::search(std::string_view key)
{
    m_lines.clear();
    m_numbers.clear();
    m_hitCount.clear();
    // The search reads the register on a handle of its own and leaves the open one alone.
    const platform::RecordFile file(m_wv.host(store::registerFilePath(m_wv, "kozin.dat")),
        competitor::kLength, platform::RecordFile::Mode::ReadOnly);
    // A header counting more competitors than the file holds must not make the search run on
    // through records that were never written.
    const auto held
        = static_cast<std::int64_t>((file.size() + competitor::kLength - 1) / competitor::kLength)
        - competitor::kFirstRecordOffset;
    const auto count = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(held, 0, std::max<std::int32_t>(0, m_wv.registerCount)));
    try {
        for (std::int32_t first = 1; first <= count; first += kChunkRecords) {
            const auto records
                = static_cast<std::size_t>(std::min(kChunkRecords, count - first + 1));
            const std::string chunk
                = file.readRange(std::int64_t {first} + competitor::kFirstRecordOffset, records);
            for (std::size_t i = 0; i < records; ++i) {
                const std::string_view record
                    = std::string_view(chunk).substr(i * competitor::kLength, competitor::kLength);
                if (comparedText(record, m_key).find(key) == std::string::npos)
                    continue;
                m_lines.push_back(searchLine(record));
                m_numbers.push_back(first + static_cast<std::int32_t>(i));
            }
        }
    } catch (...) {
        m_hitCount = num::str(static_cast<std::int64_t>(m_lines.size()));
        throw;
    }
    m_hitCount = num::str(static_cast<std::int64_t>(m_lines.size()));
}

void Search::choose(int line)
{
    if (line >= 0 && static_cast<std::size_t>(line) < m_numbers.size())
        m_wv.currentNumber = m_numbers[static_cast<std::size_t>(line)];
}

} // namespace swimreg::teams
