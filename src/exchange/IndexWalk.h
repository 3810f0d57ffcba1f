// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/RecordFile.h"
#include "store/Index.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace swimreg::exchange {

// Calls visit(position, entry, sameKey) for the entries 1 .. count of an index file in index
// order, reading it a chunk at a time; sameKey tells whether the entry's key equals the key of
// the entry before it, all characters and blanks included (never for the first entry).
template<typename Visit>
void walkIndex(const platform::RecordFile& index, const store::IndexLayout& layout, Visit&& visit)
{
    constexpr std::size_t chunkEntries = 1024;
    const std::int32_t count = store::readEntryCount(index);
    const std::size_t length = layout.recordLength();
    std::string previousKey;
    for (std::int32_t position = 1; position <= count;) {
        const auto n = static_cast<std::size_t>(
            std::min<std::int64_t>(chunkEntries, std::int64_t {count} - position + 1));
        const std::string chunk = index.readRange(std::int64_t {position} + 1, n);
        for (std::size_t i = 0; i < n; ++i, ++position) {
            store::IndexEntry entry = store::decodeIndexEntry(
                std::string_view(chunk).substr(i * length, length), layout);
            const bool sameKey = position > 1 && entry.key == previousKey;
            visit(position, static_cast<const store::IndexEntry&>(entry), sameKey);
            previousKey = std::move(entry.key);
        }
    }
}

} // namespace swimreg::exchange
