// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Character-level helpers on UTF-8 text. "Characters" are Unicode code points, which is how
// the old platform counted the characters of its strings (every CP932 character is one BMP
// code point).
namespace swimreg::platform::text {

std::u32string toU32(std::string_view utf8);
std::string toUtf8(std::u32string_view text);
std::string toUtf8(char32_t c);

// The character that starts at byte `pos`, moving `pos` past it. A malformed or truncated
// sequence, an overlong form or a surrogate gives U+FFFD and moves one byte, so a loop over any
// bytes always ends and never reads past the text.
char32_t next(std::string_view utf8, std::size_t& pos);
// Appends the UTF-8 form of c.
void appendUtf8(std::string& out, char32_t c);

std::size_t length(std::string_view utf8);

// The first n characters (all of them when shorter).
std::string left(std::string_view utf8, std::size_t n);
// The last n characters (all of them when shorter).
std::string right(std::string_view utf8, std::size_t n);
// n characters from the 1-based position start (to the end when n is npos).
std::string mid(std::string_view utf8, std::size_t start, std::size_t n = std::string_view::npos);

// Leading and trailing half-width spaces removed (full-width spaces are kept).
std::string trim(std::string_view utf8);
std::string trimLeft(std::string_view utf8);
std::string trimRight(std::string_view utf8);

// Padded with spaces on the right to n characters, or cut to n characters.
std::string fit(std::string_view utf8, std::size_t n);
// Right-aligned in n characters: spaces in front when shorter, cut to the first n when longer.
std::string alignRight(std::string_view utf8, std::size_t n);

// A field as a text box or label shows it: up to its first zero byte, as the old controls did
// (a record never written reads as zero bytes and shows blank).
std::string shown(std::string_view utf8);

// The last `digits` decimal digits of a non-negative value in full-width figures, with leading
// zeros ("０７" for 7 in two digits): the captions of numbered buttons and boxes.
std::string fullWidthDigits(int value, std::size_t digits);

// Columns a text takes on screen: ASCII and half-width katakana one, every other character two.
std::size_t columns(std::string_view utf8);

// A message broken into lines of at most `width` columns, each break after a phrase's end (。、
// ，．！？）」』： or a space): never inside a word. Line ends already in the text stay; a
// phrase longer than `width` stays whole on a line of its own.
std::string wrapMessage(std::string_view utf8, std::size_t width);

// n copies of a half-width space.
inline std::string spaces(std::size_t n)
{
    return std::string(n, ' ');
}

} // namespace swimreg::platform::text
