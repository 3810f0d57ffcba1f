// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Text.h"

namespace swimreg::platform::text {

namespace {

// Byte offset of character `n` (0-based), or the size when the text is shorter.
std::size_t offsetOf(std::string_view s, std::size_t n)
{
    // Steps with next, so a malformed byte counts as one character exactly as length counts it.
    // Example: for "aé" ('a' 1 byte, 'é' 2 bytes), n = 2 gives 3.
    std::size_t pos = 0;
    while (n > 0 && pos < s.size()) {
        next(s, pos);
        --n;
    }
    return pos;
}

bool isContinuation(unsigned char b)
{
    // UTF-8 continuation bytes have the form 10xxxxxx.
    return (b & 0xC0) == 0x80;
}

} // namespace

char32_t next(std::string_view s, std::size_t& pos)
{
    // The caller must keep pos below s.size(): s[pos] is read without a check.
    const auto b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
        ++pos;
        return b;
    }
    // The lead byte's high bits give the sequence length and its low bits the first payload bits;
    // min is the smallest code point that needs that length, so shorter encodings count as
    // overlong.
    std::size_t len = 0;
    char32_t c = 0;
    char32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
        len = 2;
        c = b & 0x1F;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3;
        c = b & 0x0F;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4;
        c = b & 0x07;
        min = 0x10000;
    }
    // len stays 0 for a lead byte that is a continuation byte or 0xF8 and above; that case and a
    // sequence cut off by the end both move just one byte, so the following bytes are decoded on
    // their own.
    if (len == 0 || pos + len > s.size()) {
        ++pos;
        return U'\uFFFD';
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto cont = static_cast<unsigned char>(s[pos + k]);
        if (!isContinuation(cont)) {
            ++pos;
            return U'\uFFFD';
        }
        // Each continuation byte adds six bits. Example: E3 81 82 gives 0x03, then 0xC1, then
        // 0x3042.
        c = (c << 6) | (cont & 0x3F);
    }
    // Example of an overlong form: C0 80 decodes to 0, below min 0x80, so it gives U+FFFD.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return U'\uFFFD';
    }
    pos += len;
    return c;
}

std::u32string toU32(std::string_view s)
{
    std::u32string out;
    // A text never has more code points than bytes, so this is enough.
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();)
        out.push_back(next(s, pos));
    return out;
}

void appendUtf8(std::string& out, char32_t c)
{
    // The branches match payload sizes of 7, 11, 16 and 21 bits.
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
}

std::string toUtf8(char32_t c)
{
    std::string out;
    appendUtf8(out, c);
    return out;
}

std::string toUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

std::size_t length(std::string_view s)
{
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n)
        next(s, pos);
    return n;
}

std::string left(std::string_view s, std::size_t n)
{
    return std::string(s.substr(0, offsetOf(s, n)));
}

std::string right(std::string_view s, std::size_t n)
{
    const std::size_t len = length(s);
    // Example: "abcde" with n = 2 starts at character 3 and gives "de".
    return len <= n ? std::string(s) : std::string(s.substr(offsetOf(s, len - n)));
}

std::string mid(std::string_view s, std::size_t start, std::size_t n)
{
    // Start 0 is treated as 1; a start past the end gives an empty string, since offsetOf then
    // returns the size.
    if (start == 0)
        start = 1;
    const std::size_t from = offsetOf(s, start - 1);
    const std::string_view rest = s.substr(from);
    return n == std::string_view::npos ? std::string(rest) : left(rest, n);
}

std::string trimLeft(std::string_view s)
{
    // Only U+0020 is skipped; a full-width space is several bytes and never equals ' '. An
    // all-space text gives an empty string.
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string trimRight(std::string_view s)
{
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string trim(std::string_view s)
{
    return trimLeft(trimRight(s));
}

std::string fit(std::string_view s, std::size_t n)
{
    const std::size_t len = length(s);
    // Lengths are characters, not columns. Example: "ab" fitted to 4 gives "ab" followed by two
    // spaces.
    if (len >= n)
        return left(s, n);
    return std::string(s) + spaces(n - len);
}

std::string alignRight(std::string_view s, std::size_t n)
{
    const std::size_t len = length(s);
    // A longer text keeps its first n characters, as fit does.
    if (len >= n)
        return left(s, n);
    return spaces(n - len) + std::string(s);
}

std::string shown(std::string_view utf8)
{
    // With no zero byte, find gives npos and the whole text is kept.
    return std::string(utf8.substr(0, utf8.find('\0')));
}

std::string fullWidthDigits(int value, std::size_t digits)
{
    std::string out;
    // i runs from digits - 1 down to 0, and dividing by ten i times picks each digit, most
    // significant first. Example: 123 in two digits gives 12 % 10 = 2, then 3.
    for (std::size_t i = digits; i-- > 0;) {
        int d = value;
        for (std::size_t k = 0; k < i; ++k)
            d /= 10;
        appendUtf8(out, U'０' + static_cast<char32_t>(d % 10));
    }
    return out;
}

namespace {

std::size_t columnsOf(char32_t c)
{
    // Control characters and U+FFFD also count two columns.
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2;
}

// A line may end after these: the end of a phrase or a space.
bool endsPhrase(char32_t c)
{
    return std::u32string_view(U" 　。、，．！？）」』：,").find(c) != std::u32string_view::npos;
}

// Each pass emits the longest head ending at a phrase end that fits, or, when none fits, the head
// up to the first phrase end, then continues with the rest. Example at width 6: "ab cd ef gh"
// becomes "ab cd", a line end and "ef gh".
void wrapLine(std::u32string_view line, std::size_t width, std::u32string& out)
{
    while (true) {
        std::size_t used = 0;
        std::size_t lastBreak = 0; // characters up to the last phrase end that fits
        std::size_t firstBreak = 0; // characters up to the first phrase end at all
        std::size_t i = 0;
        for (; i < line.size(); ++i) {
            used += columnsOf(line[i]);
            // Once over the width with a fitting break known the scan stops; without one it keeps
            // going to the first phrase end, so an over-long phrase stays whole.
            if (used > width && lastBreak > 0)
                break;
            // A phrase end as the last character is no break: nothing would follow it.
            if (endsPhrase(line[i]) && i + 1 < line.size()) {
                if (used <= width)
                    lastBreak = i + 1;
                if (firstBreak == 0)
                    firstBreak = i + 1;
                if (used > width)
                    break;
            }
        }
        // Reaching the end means the rest fits, or it has no break before its last character;
        // either way it goes out whole.
        if (i == line.size()) {
            out += line;
            return;
        }
        const std::size_t cut = lastBreak > 0 ? lastBreak : firstBreak;
        std::u32string_view head = line.substr(0, cut);
        // A space at a break goes with it.
        while (!head.empty() && (head.back() == U' ' || head.back() == U'　'))
            head.remove_suffix(1);
        out += head;
        out += U'\n';
        line.remove_prefix(cut);
        while (!line.empty() && (line.front() == U' ' || line.front() == U'　'))
            line.remove_prefix(1);
    }
}

} // namespace

std::size_t columns(std::string_view utf8)
{
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < utf8.size();)
        n += columnsOf(next(utf8, pos));
    return n;
}

std::string wrapMessage(std::string_view utf8, std::size_t width)
{
    const std::u32string text = toU32(utf8);
    std::u32string out;
    std::size_t start = 0;
    while (true) {
        // Without a further line end, end is npos and end - start exceeds what is left, so substr
        // takes the rest; empty text gives empty output.
        const std::size_t end = text.find(U'\n', start);
        wrapLine(std::u32string_view(text).substr(start, end - start), width, out);
        if (end == std::u32string::npos)
            break;
        out += U'\n';
        start = end + 1;
    }
    return toUtf8(out);
}

} // namespace swimreg::platform::text
