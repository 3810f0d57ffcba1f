// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Cp932.h"

#include "platform/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace swimreg::platform::cp932 {
namespace {

using test::hexBytes;
using test::toHex;

struct CodeCase {
    const char* text;
    const char* hex;
};

void PrintTo(const CodeCase& c, std::ostream* os)
{
    *os << c.text << " <-> " << c.hex;
}

// Characters that go to exactly these bytes and come back unchanged.
class RoundTripTest : public ::testing::TestWithParam<CodeCase> { };

TEST_P(RoundTripTest, EncodesToTheBytesAndBack)
{
    const std::string bytes = hexBytes(GetParam().hex);
    EXPECT_EQ(toHex(encode(GetParam().text)), toHex(bytes));
    EXPECT_EQ(decode(bytes), GetParam().text);
    EXPECT_EQ(byteLength(GetParam().text), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Characters, RoundTripTest,
    ::testing::Values(CodeCase {"A1 z", "41 31 20 7A"},
        // 0x5C is the backslash and 0x7E the tilde, not the yen sign and the overline.
        CodeCase {"\\~", "5C 7E"}, CodeCase {"ｱｲﾞ｡", "B1 B2 DE A1"},
        CodeCase {"水泳", "90 85 89 6A"}, CodeCase {"　ＡＢ", "81 40 82 60 82 61"},
        CodeCase {"髙橋", "FB FC 8B B4"}, CodeCase {"①", "87 40"}, CodeCase {"ⅰ", "FA 40"},
        CodeCase {"纊", "FA 5C"}, CodeCase {"～", "81 60"}, CodeCase {"∵≒￢", "81 E6 81 E0 81 CA"},
        // The single bytes Windows keeps through a read and a write.
        CodeCase {"\u0080", "80"}, CodeCase {"\uF8F0", "A0"},
        CodeCase {"\uF8F1\uF8F2\uF8F3", "FD FE FF"},
        // The user-defined area.
        CodeCase {"\uE000", "F0 40"}, CodeCase {"\uE757", "F9 FC"}));

// Characters whose bytes decode to something else: the JIS variants get the code of their
// look-alike, anything without a code becomes "?".
class EncodeOnlyTest : public ::testing::TestWithParam<CodeCase> { };

TEST_P(EncodeOnlyTest, EncodesToTheBytes)
{
    EXPECT_EQ(toHex(encode(GetParam().text)), toHex(hexBytes(GetParam().hex)));
    EXPECT_EQ(byteLength(GetParam().text), hexBytes(GetParam().hex).size());
}

INSTANTIATE_TEST_SUITE_P(Characters, EncodeOnlyTest,
    ::testing::Values(CodeCase {"¢£", "81 91 81 92"}, CodeCase {"¥", "5C"}, CodeCase {"¬", "81 CA"},
        CodeCase {"—‖", "81 5C 81 61"}, CodeCase {"‾", "7E"}, CodeCase {"−", "81 7C"},
        CodeCase {"〜", "81 60"}, CodeCase {"a😀b", "61 3F 62"}, CodeCase {"한𠮷", "3F 3F"},
        CodeCase {"\uFFFD", "3F"}, CodeCase {"\uE758", "3F"},
        // Malformed UTF-8 is unencodable byte by byte and never read past its end.
        CodeCase {"A\xFF"
                  "B",
            "41 3F 42"},
        CodeCase {"\xE6\xB0", "3F 3F"}, CodeCase {"\xC0\xAF", "3F 3F"},
        CodeCase {"\xED\xA0\x80", "3F 3F 3F"}));

// Bytes that decode to other characters than those that encode to them.
class DecodeOnlyTest : public ::testing::TestWithParam<CodeCase> { };

TEST_P(DecodeOnlyTest, DecodesTheBytes)
{
    EXPECT_EQ(decode(hexBytes(GetParam().hex)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DecodeOnlyTest,
    ::testing::Values(
        // Second codes of duplicated characters (written back with their first code).
        CodeCase {"纊", "ED 40"}, CodeCase {"≒", "87 90"}, CodeCase {"￢", "FA 54"},
        CodeCase {"￢", "EE F9"}, CodeCase {"髙", "EE E0"},
        // An unassigned pair takes both bytes.
        CodeCase {"\uFFFDA", "85 40 41"},
        // A lead byte with an invalid trail takes only itself; the next byte is read on its own.
        CodeCase {"\uFFFD 1", "81 20 31"}, CodeCase {"\uFFFD\x7F", "81 7F"},
        CodeCase {"\uFFFD\uF8F1", "81 FD"}, CodeCase {"\uFFFD\n", "E0 0A"},
        // A lead byte at the end lost its trail when the text was cut: it is dropped.
        CodeCase {"A", "41 81"}, CodeCase {"", "97"}));

TEST(Cp932Test, EveryByteReadIsWrittenBackAsItsFirstCode)
{
    // Reading any single byte or pair and writing it again must give the same bytes, or for a
    // duplicated character a code that reads as the same character.
    const auto isLead
        = [](unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
    for (unsigned b = 0; b < 0x100; ++b) {
        const std::string in(1, static_cast<char>(b));
        if (!isLead(b)) {
            EXPECT_EQ(toHex(encode(decode(in))), toHex(in));
        }
    }
    int assigned = 0;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLead(lead))
            continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string in {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string decoded = decode(in);
            if (decoded == "\uFFFD" || text::length(decoded) != 1)
                continue;
            ++assigned;
            const std::string out = encode(decoded);
            ASSERT_EQ(out.size(), 2u) << toHex(in);
            EXPECT_EQ(decode(out), decoded) << toHex(in);
            EXPECT_EQ(encode(decode(out)), out) << toHex(in);
        }
    }
    // JIS X 0208, NEC row 13, NEC-selected and IBM extensions and the user-defined area.
    EXPECT_EQ(assigned, 9604);
}

struct FieldCase {
    const char* text;
    std::size_t width;
    const char* hex;
    const char* read; // the field's text once read back
};

void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.text << " in " << c.width;
}

class FieldTest : public ::testing::TestWithParam<FieldCase> { };

TEST_P(FieldTest, IsCutAndPaddedToItsBytes)
{
    const std::string field = encodeField(GetParam().text, GetParam().width);
    EXPECT_EQ(toHex(field), toHex(hexBytes(GetParam().hex)));
    const std::string read = decodeField(field);
    EXPECT_EQ(read, GetParam().read);
    EXPECT_EQ(text::length(read), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldTest,
    ::testing::Values(FieldCase {"鈴木花子", 10, "97 E9 96 D8 89 D4 8E 71 20 20", "鈴木花子      "},
        FieldCase {"ab", 4, "61 62 20 20", "ab  "}, FieldCase {"", 3, "20 20 20", "   "},
        FieldCase {"abc", 0, "", ""}, FieldCase {"ｱｲ", 3, "B1 B2 20", "ｱｲ "},
        // Nine kanji in 16 bytes keep eight.
        FieldCase {"東京都水泳協会髙橋", 16, "93 8C 8B 9E 93 73 90 85 89 6A 8B A6 89 EF FB FC",
            "東京都水泳協会髙        "},
        // A double-byte character cut in half keeps its lead byte on disk and is lost on reading.
        FieldCase {"abc鈴", 4, "61 62 63 97", "abc "}, FieldCase {"鈴木", 3, "97 E9 96", "鈴  "},
        FieldCase {"a😀", 2, "61 3F", "a?"}));

TEST(Cp932Test, DecodedFieldIsPaddedToItsByteCount)
{
    EXPECT_EQ(decodeField(hexBytes("82 A0 20 20")), "あ   ");
    EXPECT_EQ(decodeField(hexBytes("85 40 81 20")), "\uFFFD\uFFFD  ");
    EXPECT_EQ(decodeField(hexBytes("00 00")), std::string(2, '\0'));
}

} // namespace
} // namespace swimreg::platform::cp932
