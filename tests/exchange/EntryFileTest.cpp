// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/EntryFile.h"

#include "platform/Error.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace swimreg::exchange {
namespace {

using platform::Error;
using platform::ErrorNumber;
using swimreg::test::hexBytes;
using swimreg::test::readFile;
using swimreg::test::TempDir;
using swimreg::test::toHex;
using swimreg::test::writeFile;

// Hex of width bytes from offset, so a mismatch shows the raw bytes.
std::string at(const std::string& bytes, std::size_t offset, std::size_t width)
{
    return toHex(bytes.substr(offset, width));
}

// Returns the number of a thrown platform Error, or 0 when f returns normally.
template<typename F> int errorOf(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// The header is one 384-byte record. It holds a little-endian 32-bit count at 0, a 16-bit course
// at 4, the date at 6, the venue at 24, and 32-bit days from 67, so days[9] lies at 67 + 9 × 4 =
// 103.
TEST(EntryFile, HeaderFieldsSitAtTheirOffsets)
{
    EntryFileHeader h;
    h.count = 0x01020304;
    h.course = 1;
    h.date = "2008/06/01";
    h.venue = "ｱｲ";
    h.days[0] = 20080601;
    h.days[9] = 0x0A0B0C0D;
    const std::string bytes = h.encode();
    ASSERT_EQ(bytes.size(), 384u);
    EXPECT_EQ(at(bytes, 0, 6), toHex(hexBytes("04030201 0100")));
    EXPECT_EQ(bytes.substr(6, 10), "2008/06/01");
    EXPECT_EQ(at(bytes, 24, 3), toHex(hexBytes("B1B2 20")));
    EXPECT_EQ(at(bytes, 67, 4), toHex(hexBytes("D9673201"))); // 20080601
    EXPECT_EQ(at(bytes, 103, 4), toHex(hexBytes("0D0C0B0A")));

    const EntryFileHeader back = EntryFileHeader::decode(bytes);
    EXPECT_EQ(back.count, h.count);
    EXPECT_EQ(back.course, 1);
    EXPECT_EQ(back.date, "2008/06/01");
    // Decoding keeps the venue's blank padding, which makes it 12 characters in all.
    EXPECT_EQ(back.venue, "ｱｲ" + std::string(10, ' '));
    EXPECT_EQ(back.days, h.days);
}

// Fields sit at these offsets: number 4, old number 11, name 25, kana 41, team name 71 and its
// kana 83, grade 89, 16-bit category 91, kind 94, and 32-bit times from 95, so times[21] lies at
// 95 + 21 × 4. Shubetu follows at 271 and one-character days from 281.
TEST(EntryFile, EntryFieldsSitAtTheirOffsetsAndUnreadOnesAreSkipped)
{
    EntryFileRecord e;
    e.Bango = "0012345";
    e.oldNumber = "13001199606151";
    e.Namae = "山田　太郎";
    e.Kanamei = "ﾔﾏﾀﾞ ﾀﾛｳ";
    e.teamName = "青空";
    e.teamKana = "ｱｵｿﾞﾗ";
    e.gradeCode = "21";
    e.category = 7;
    e.kind = "2";
    e.times[0] = 2987;
    e.times[21] = 0x01020304;
    e.Shubetu = "110000";
    e.days[5] = "3";
    std::string bytes = e.encode();
    ASSERT_EQ(bytes.size(), 384u);
    EXPECT_EQ(bytes.substr(4, 7), "0012345");
    EXPECT_EQ(bytes.substr(11, 14), "13001199606151");
    EXPECT_EQ(at(bytes, 25, 4), toHex(hexBytes("8E52 9363"))); // 山田
    EXPECT_EQ(at(bytes, 41, 2), toHex(hexBytes("D4CF")));
    EXPECT_EQ(at(bytes, 71, 2), toHex(hexBytes("90C2"))); // 青
    EXPECT_EQ(at(bytes, 83, 2), toHex(hexBytes("B1B5")));
    EXPECT_EQ(bytes.substr(89, 2), "21");
    EXPECT_EQ(at(bytes, 91, 2), toHex(hexBytes("0700")));
    EXPECT_EQ(bytes.substr(94, 1), "2");
    EXPECT_EQ(at(bytes, 95, 4), toHex(hexBytes("AB0B0000")));
    EXPECT_EQ(at(bytes, 95 + 84, 4), toHex(hexBytes("04030201")));
    EXPECT_EQ(bytes.substr(271, 6), "110000");
    EXPECT_EQ(bytes.substr(286, 1), "3");

    // Whatever the unread fields hold is not read.
    for (std::size_t offset : {0u, 57u, 65u, 93u, 95u + 88u, 277u, 281u + 22u, 325u, 369u})
        bytes[offset] = 'X';
    const EntryFileRecord back = EntryFileRecord::decode(bytes);
    EXPECT_EQ(back.Bango, "0012345");
    EXPECT_EQ(back.oldNumber, "13001199606151");
    EXPECT_EQ(back.Namae, "山田　太郎" + std::string(11, ' '));
    EXPECT_EQ(back.kind, "2");
    EXPECT_EQ(back.category, 7);
    EXPECT_EQ(back.times, e.times);
    EXPECT_EQ(back.days[5], "3");
    // Team code, birth date and sex all come from the old number: its first five characters, the
    // next eight, and the fourteenth.
    EXPECT_EQ(back.teamCode(), "13001");
    EXPECT_EQ(back.birthText(), "19960615");
    EXPECT_TRUE(back.male());
}

TEST(EntryFile, SexComesFromTheFourteenthCharacter)
{
    EntryFileRecord e;
    // Digits 1, 2, 4 and a blank count as male; 5, 9 and A do not.
    for (const auto& [digit, male] : std::vector<std::pair<const char*, bool>> {{"1", true},
             {"4", true}, {" ", true}, {"5", false}, {"2", true}, {"9", false}, {"A", false}}) {
        e.oldNumber = std::string("1300119960615") + digit;
        EXPECT_EQ(e.male(), male) << digit;
        EXPECT_STREQ(e.sexFolder(), male ? "otoko" : "onna");
    }
}

TEST(EntryFile, PrefectureCodesAreTwoDigits)
{
    EntryFileRecord e;
    // The prefecture is the first two characters of the old number, and 01 to 99 are all accepted.
    for (const auto& [code, value] : std::vector<std::pair<std::string, int>> {
             {"01", 1}, {"13", 13}, {"80", 80}, {"81", 81}, {"99", 99}}) {
        e.oldNumber = code + "00119960615" + "1";
        EXPECT_EQ(entryPrefecture(e, 4), value) << code;
    }
    // Zero, non-digits, blanks, signs, full-width digits and NUL bytes are refused with error 5.
    // The error's context names the entry number that was passed in.
    for (const std::string& code : std::vector<std::string> {
             "00", "1A", " 1", "1 ", "  ", "-1", "１３", std::string(2, '\0')}) {
        e.oldNumber = code + "00119960615" + "1";
        try {
            entryPrefecture(e, 4);
            ADD_FAILURE() << "accepted " << toHex(code);
        } catch (const Error& err) {
            EXPECT_EQ(err.number(), 5);
            EXPECT_EQ(err.context(), "申込データ No.4に不備があります。");
        }
    }
}

TEST(EntryFile, ReadsEntriesAndStopsAtTheEndOfTheFile)
{
    TempDir dir;
    const auto path = dir / "a.mos";
    EntryFileRecord one;
    one.oldNumber = "13001199606151";
    EntryFileRecord two = one;
    two.oldNumber = "13002199606152";
    // writeEntryFile writes the header, nine zero records, then the entries: 12 records for two
    // entries, so entry n is record n + 10.
    writeEntryFile(path, EntryFileHeader {}, {one, two});
    std::string bytes = readFile(path);
    ASSERT_EQ(bytes.size(), 12u * 384);
    EXPECT_EQ(bytes.substr(384, 9 * 384), std::string(9 * 384, '\0'));

    // The header announces 3 entries; the file holds 2 and a half: a malformed file, refused
    // before any entry is read.
    bytes.replace(0, 4, hexBytes("03000000"));
    writeFile(path, bytes + std::string(200, ' '));
    // A header count above what the file holds is refused as soon as the file is opened.
    EXPECT_EQ(errorOf([&] { EntryFile cut(path); }), 5);
    bytes.replace(0, 4, hexBytes("02000000"));
    // With a count of 2, the trailing partial record is ignored and the file opens.
    writeFile(path, bytes + std::string(200, ' '));
    const EntryFile file(path);
    EXPECT_EQ(file.header().count, 2);
    EXPECT_EQ(file.entry(2).oldNumber, "13002199606152");
    // Entry 3 lies beyond the header's count.
    EXPECT_EQ(errorOf([&] { file.entry(3); }), 5);
    // Entry 32 758 would be record 32 768, beyond the 16-bit record numbers.
    EXPECT_EQ(errorOf([&] { file.entry(32758); }), 6);

    // A missing file and a file one byte short of a header each fail with their own error.
    EXPECT_EQ(errorOf([&] { EntryFile missing(dir / "none.mos"); }),
        static_cast<int>(ErrorNumber::FileNotFound));
    writeFile(dir / "short.mos", std::string(383, '\0'));
    EXPECT_EQ(errorOf([&] { EntryFile shortFile(dir / "short.mos"); }),
        static_cast<int>(ErrorNumber::InputPastEnd));
}

} // namespace
} // namespace swimreg::exchange
