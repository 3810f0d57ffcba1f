// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Text.h"

namespace swimreg::platform::text {

namespace {

// Length of the UTF-8 sequence that starts with byte b; a stray continuation byte counts as one
// so that malformed text never stalls a loop.
std::size_t sequenceLength(unsigned char b)
{
    if (b < 0x80)
        return 1;
    if ((b & 0xE0) == 0xC0)
        return 2;
    if ((b & 0xF0) == 0xE0)
        return 3;
    if ((b & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// Byte offset of character `n` (0-based), or the size when the text is shorter.
std::size_t offsetOf(std::string_view s, std::size_t n)
{
    std::size_t pos = 0;
    while (n > 0 && pos < s.size()) {
        pos += sequenceLength(static_cast<unsigned char>(s[pos]));
        --n;
    }
    return pos < s.size() ? pos : s.size();
}

} // namespace

std::u32string toU32(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t len = sequenceLength(b);
        if (len == 1 || i + len > s.size()) {
            out.push_back(b < 0x80 ? b : U'\uFFFD');
            ++i;
            continue;
        }
        char32_t c = b & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += len;
    }
    return out;
}

std::string toUtf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

std::string toUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        out += toUtf8(c);
    return out;
}

std::size_t length(std::string_view s)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += sequenceLength(static_cast<unsigned char>(s[i])))
        ++n;
    return n;
}

std::string left(std::string_view s, std::size_t n) { return std::string(s.substr(0, offsetOf(s, n))); }

std::string right(std::string_view s, std::size_t n)
{
    const std::size_t len = length(s);
    return len <= n ? std::string(s) : std::string(s.substr(offsetOf(s, len - n)));
}

std::string mid(std::string_view s, std::size_t start, std::size_t n)
{
    if (start == 0)
        start = 1;
    const std::size_t from = offsetOf(s, start - 1);
    const std::string_view rest = s.substr(from);
    return n == std::string_view::npos ? std::string(rest) : left(rest, n);
}

std::string trimLeft(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string trimRight(std::string_view s)
{
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string trim(std::string_view s) { return trimLeft(trimRight(s)); }

std::string fit(std::string_view s, std::size_t n)
{
    const std::size_t len = length(s);
    if (len >= n)
        return left(s, n);
    return std::string(s) + spaces(n - len);
}

std::string alignRight(std::string_view s, std::size_t n)
{
    const std::size_t len = length(s);
    if (len >= n)
        return left(s, n);
    return spaces(n - len) + std::string(s);
}

} // namespace swimreg::platform::text
