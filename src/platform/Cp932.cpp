// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Cp932.h"

#include "platform/Text.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace swimreg::platform::cp932 {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr char kUnencodable = '?';

bool isLead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool isTrail(unsigned char b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// The single bytes that are neither ASCII, half-width katakana nor lead bytes. Windows gives
// them code points of their own and writes them back unchanged, so they survive a read and a
// write; the converter of the C library rejects them.
struct SingleByte {
    unsigned char byte;
    char16_t codePoint;
};
constexpr std::array<SingleByte, 5> kSingleBytes {{
    {0x80, 0x0080},
    {0xA0, 0xF8F0},
    {0xFD, 0xF8F1},
    {0xFE, 0xF8F2},
    {0xFF, 0xF8F3},
}};

// Characters no CP932 code decodes to but which Windows still writes, with the code of their
// look-alike (¢ £ ¥ ¬ — ‖ ‾ − 〜); the C library's converter knows the codes.
constexpr std::array<char32_t, 9> kJisVariants {
    0x00A2, 0x00A3, 0x00A5, 0x00AC, 0x2014, 0x2016, 0x203E, 0x2212, 0x301C};

// One conversion through iconv from a descriptor reset beforehand; the output's length, or
// nothing when the input is not converted as a whole.
std::size_t convert(
    iconv_t cd, const char* in, std::size_t inLength, char* out, std::size_t outSize)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    std::size_t inLeft = inLength;
    std::size_t outLeft = outSize;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)
        || inLeft != 0)
        return 0;
    return outSize - outLeft;
}

class Converter {
public:
    explicit Converter(const char* to, const char* from)
        : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("the CP932 converter of the C library is not available");
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Both directions as lookups, filled once from the C library's CP932 converter, which makes
// the same choices as Windows: for a character with several codes it writes the JIS code first,
// then NEC row 13, then the IBM extension, never the NEC-selected rows.
class Tables {
public:
    Tables()
    {
        const Converter toUnicode("UTF-32LE", "CP932");
        const Converter toCp932("CP932", "UTF-32LE");

        for (unsigned b = 0; b < 0x80; ++b)
            m_decode[b] = static_cast<char16_t>(b);
        for (unsigned b = 0xA1; b <= 0xDF; ++b) {
            const auto c = static_cast<char16_t>(0xFF61 + (b - 0xA1));
            m_decode[b] = c;
            m_encode[c] = static_cast<std::uint16_t>(b);
        }
        for (const SingleByte& s : kSingleBytes) {
            m_decode[s.byte] = s.codePoint;
            m_encode[s.codePoint] = s.byte;
        }

        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLead(static_cast<unsigned char>(lead)))
                continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (!isTrail(static_cast<unsigned char>(trail)))
                    continue;
                const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char out[8];
                if (convert(toUnicode.get(), in, 2, out, sizeof out) != 4)
                    continue;
                std::uint32_t c = 0;
                std::memcpy(&c, out, 4);
                if (c == 0 || c > 0xFFFF)
                    continue;
                m_decode[lead << 8 | trail] = static_cast<char16_t>(c);
                if (m_encode[c] == 0)
                    m_encode[c] = encodeThroughLibrary(toCp932.get(), c, lead << 8 | trail);
            }
        }
        for (char32_t c : kJisVariants)
            m_encode[c] = encodeThroughLibrary(toCp932.get(), c, 0);
    }

    // The character of a double-byte code, or 0 when the code is unassigned.
    char16_t decodePair(unsigned char lead, unsigned char trail) const
    {
        return m_decode[static_cast<unsigned>(lead) << 8 | trail];
    }
    // The character of a byte that is neither a lead byte nor ASCII.
    char16_t decodeSingle(unsigned char b) const { return m_decode[b]; }

    // The code of a character: below 0x100 a single byte, otherwise a double-byte code; "?" when
    // CP932 cannot encode it.
    std::uint16_t codeOf(char32_t c) const
    {
        if (c < 0x80)
            return static_cast<std::uint16_t>(c);
        if (c > 0xFFFF)
            return kUnencodable;
        const std::uint16_t code = m_encode[c];
        return code != 0 ? code : kUnencodable;
    }

private:
    // The library's code for c, or `fallback` when it has none.
    static std::uint16_t encodeThroughLibrary(iconv_t cd, char32_t c, unsigned fallback)
    {
        const std::uint32_t in = c;
        char inBytes[4];
        std::memcpy(inBytes, &in, 4);
        unsigned char out[8];
        switch (convert(cd, inBytes, 4, reinterpret_cast<char*>(out), sizeof out)) {
        case 1:
            return out[0];
        case 2:
            return static_cast<std::uint16_t>(out[0] << 8 | out[1]);
        default:
            return static_cast<std::uint16_t>(fallback);
        }
    }

    // Indexed by lead << 8 | trail for double-byte codes, by the byte itself for single bytes.
    std::array<char16_t, 0x10000> m_decode {};
    // Indexed by BMP code point; 0 = no code (U+0000 is handled as ASCII).
    std::array<std::uint16_t, 0x10000> m_encode {};
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}

// The character at `i`, for the ones of 0x80 and above.
Character decodeAt(const Tables& t, std::string_view bytes, std::size_t i)
{
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!isLead(b))
        return {t.decodeSingle(b), 1};
    if (i + 1 == bytes.size()) // the first half of a character cut at the end: lost
        return {0, 0};
    const auto trail = static_cast<unsigned char>(bytes[i + 1]);
    // Only the lead byte is consumed so that the byte after it (often a blank or a digit) is
    // read as itself and the rest of the field stays in step.
    if (!isTrail(trail))
        return {kReplacement, 1};
    const char16_t c = t.decodePair(b, trail);
    return {c != 0 ? char32_t {c} : kReplacement, 2};
}

// Decodes `bytes` onto `out`; returns the number of characters appended.
std::size_t decodeTo(std::string& out, std::string_view bytes)
{
    const Tables& t = tables();
    std::size_t count = 0;
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++count) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        const Character c = decodeAt(t, bytes, i);
        if (c.length == 0)
            break;
        text::appendUtf8(out, c.codePoint);
        i += c.length;
    }
    return count;
}

// Encodes `utf8` onto `out`, writing at most `budget` bytes; a double-byte code that does not
// fit whole is written up to the budget (its lead byte alone).
void encodeTo(std::string& out, std::string_view utf8, std::size_t budget)
{
    const Tables& t = tables();
    for (std::size_t pos = 0; pos < utf8.size() && budget > 0;) {
        // ASCII stands for itself: a run of it is copied whole (the long blank fields of the
        // link file are most of its bytes).
        std::size_t ascii = pos;
        while (ascii < utf8.size() && ascii - pos < budget
            && static_cast<unsigned char>(utf8[ascii]) < 0x80)
            ++ascii;
        if (ascii > pos) {
            out.append(utf8, pos, ascii - pos);
            budget -= ascii - pos;
            pos = ascii;
            continue;
        }
        const std::uint16_t code = t.codeOf(text::next(utf8, pos));
        if (code > 0xFF) {
            out.push_back(static_cast<char>(code >> 8));
            if (--budget == 0)
                break;
        }
        out.push_back(static_cast<char>(code & 0xFF));
        --budget;
    }
}

} // namespace

Character decodeCharacter(std::string_view bytes)
{
    if (bytes.empty())
        return {0, 0};
    if (static_cast<unsigned char>(bytes[0]) < 0x80)
        return {static_cast<unsigned char>(bytes[0]), 1};
    return decodeAt(tables(), bytes, 0);
}

std::uint16_t codeOf(char32_t c)
{
    return tables().codeOf(c);
}

std::string encode(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size()); // no character takes more bytes in CP932 than in UTF-8
    encodeTo(out, utf8, utf8.size());
    return out;
}

std::string decode(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 3);
    decodeTo(out, bytes);
    return out;
}

std::size_t byteLength(std::string_view utf8)
{
    const Tables& t = tables();
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < utf8.size();)
        length += t.codeOf(text::next(utf8, pos)) > 0xFF ? 2 : 1;
    return length;
}

std::string encodeField(std::string_view utf8, std::size_t width)
{
    std::string out;
    out.reserve(width);
    encodeTo(out, utf8, width);
    out.resize(width, ' ');
    return out;
}

std::string decodeField(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 3);
    const std::size_t characters = decodeTo(out, bytes);
    out.append(bytes.size() - characters, ' ');
    return out;
}

} // namespace swimreg::platform::cp932
