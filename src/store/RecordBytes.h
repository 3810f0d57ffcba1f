// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Cp932.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Field access inside a record's bytes: little-endian integers and CP932 text fields, at exact
// offsets with no alignment.
namespace swimreg::store::bytes {

// The byte offset of a text field inside its record and its width in bytes.
struct Field {
    std::size_t offset;
    std::size_t width;
};

inline std::int32_t getInt32(std::string_view record, std::size_t offset)
{
    const auto* p = reinterpret_cast<const unsigned char*>(record.data() + offset);
    // Bytes are taken lowest first, and the unsigned sum is converted to a signed value, so bytes
    // 78 56 34 12 read as 0x12345678 and FF FF FF FF read as -1. The record must hold at least
    // offset + 4 bytes.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0])
        | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16
        | static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int16_t getInt16(std::string_view record, std::size_t offset)
{
    const auto* p = reinterpret_cast<const unsigned char*>(record.data() + offset);
    // The two bytes are combined as int and narrowed through uint16_t, so 34 12 reads as 0x1234
    // and FF FF reads as -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}

inline void putInt32(std::string& record, std::size_t offset, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    // Writes the lowest byte first, the inverse of getInt32, so a value survives a put followed by
    // a get unchanged.
    for (int i = 0; i < 4; ++i)
        record[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void putInt16(std::string& record, std::size_t offset, std::int16_t value)
{
    const auto v = static_cast<std::uint16_t>(value);
    record[offset] = static_cast<char>(v & 0xFF);
    record[offset + 1] = static_cast<char>(v >> 8);
}

inline std::string getText(std::string_view record, Field f)
{
    return platform::cp932::decodeField(record.substr(f.offset, f.width));
}

inline void putText(std::string& record, Field f, std::string_view text)
{
    // Exactly f.width bytes are copied from the encoded field, so the bytes of the neighbouring
    // fields keep their values.
    const std::string encoded = platform::cp932::encodeField(text, f.width);
    std::memcpy(record.data() + f.offset, encoded.data(), f.width);
}

} // namespace swimreg::store::bytes
