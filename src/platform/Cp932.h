// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Conversion between the core's UTF-8 text and the CP932 (Windows code page 932) bytes of every
// file, exactly as Windows converts, so that files stay identical to other installations.
namespace swimreg::platform::cp932 {

// UTF-8 text to CP932 bytes. A character CP932 cannot encode is written as "?".
std::string encode(std::string_view utf8);

// CP932 bytes to UTF-8. An undecodable byte becomes U+FFFD; a lead byte without its trail
// byte at the end is dropped.
std::string decode(std::string_view bytes);

// Number of bytes encode() gives for the text.
std::size_t byteLength(std::string_view utf8);

// A fixed-width text field: the encoding cut after byte `width` (even inside a double-byte
// character) and padded with 0x20 to exactly `width` bytes.
std::string encodeField(std::string_view utf8, std::size_t width);

// Decodes a field's bytes; the text is padded with spaces to as many characters as the field
// has bytes, which is how every comparison and key sees a field once read.
std::string decodeField(std::string_view bytes);

// The first character of `bytes` as decode() reads it, and the bytes it takes: 1 or 2, or 0 for
// a lone lead byte at the end, which decode() drops.
struct Character {
    char32_t codePoint;
    std::size_t length;
};
Character decodeCharacter(std::string_view bytes);

// The code encode() writes for a character: one byte below 0x100, otherwise a lead and a trail
// byte; "?" for a character CP932 cannot encode.
std::uint16_t codeOf(char32_t c);

} // namespace swimreg::platform::cp932
