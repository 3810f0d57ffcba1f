// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/Records.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace swimreg::store {
namespace {

using test::hexBytes;
using test::toHex;

// Hex of n bytes from offset, so an offset mismatch shows its bytes.
std::string at(const std::string& bytes, std::size_t offset, std::size_t n)
{
    return toHex(bytes.substr(offset, n));
}

CompetitorRecord sampleCompetitor()
{
    // One value in many field groups, including a negative Gakunen and array elements away from
    // index 0, so a wrong stride or offset would show.
    CompetitorRecord r = CompetitorRecord::empty();
    r.Bango = "1234567";
    r.Namae = "山田太郎";
    r.Kanamei = "ﾔﾏﾀﾞﾀﾛｳ";
    r.Seinen = 19991122;
    r.Sei = "5";
    r.Gakunen = -1;
    r.Shubetu = "100001";
    r.Shozoku[0] = "13001";
    r.Shozoku[1] = "14002";
    r.ZYuu = "1500001";
    r.Tavoru = 200803;
    r.Kiroku[0][0] = 1234;
    r.Kiroku[1][5] = 10234;
    r.Kizitu[0][21] = 20080401;
    r.Basho[1][21] = 7;
    r.Sho[1][0] = "6";
    r.ImgNo = "00042";
    return r;
}

TEST(CompetitorRecordTest, FieldsLandAtTheirOffsets)
{
    const std::string b = sampleCompetitor().encode();
    ASSERT_EQ(b.size(), 1024u);
    EXPECT_EQ(b.substr(0, 7), "1234567");
    // 山田太郎 in CP932, then the padding of the 16-byte field.
    EXPECT_EQ(at(b, 7, 16), "8E 52 93 63 91 BE 98 59 20 20 20 20 20 20 20 20");
    EXPECT_EQ(at(b, 23, 8), "D4 CF C0 DE C0 DB B3 20");
    EXPECT_EQ(at(b, 39, 4), "52 0A 31 01"); // 19991122 little-endian
    EXPECT_EQ(b.substr(43, 1), "5");
    // Gakunen is a two-byte field, so -1 is two bytes of FF.
    EXPECT_EQ(at(b, 44, 2), "FF FF");
    EXPECT_EQ(b.substr(46, 6), "100001");
    // Shozoku is five-byte slots written one after another, and the unset slots stay blank up to
    // byte 77.
    EXPECT_EQ(b.substr(52, 10), "1300114002");
    EXPECT_EQ(b.substr(62, 15), std::string(15, ' '));
    EXPECT_EQ(b.substr(77, 7), "1500001");
    EXPECT_EQ(at(b, 225, 4), "63 10 03 00"); // 200803
    // Per-event arrays: course c of event e at position e * 2 + c.
    EXPECT_EQ(at(b, 233, 4), "D2 04 00 00");
    EXPECT_EQ(at(b, 233 + (5 * 2 + 1) * 4, 4), "FA 27 00 00");
    EXPECT_EQ(at(b, 409 + 42 * 4, 4), "11 67 32 01");
    EXPECT_EQ(at(b, 585 + 43 * 4, 4), "07 00 00 00");
    // Sho holds one byte per slot: Sho[0][0] stays blank and Sho[1][0] is the next byte.
    EXPECT_EQ(b.substr(761, 2), " 6");
    EXPECT_EQ(b.substr(805, 5), "00042");
    EXPECT_EQ(b.substr(810, 214), std::string(214, '\0'));
}

TEST(CompetitorRecordTest, EmptyRecordBytes)
{
    const std::string b = CompetitorRecord::empty().encode();
    std::string expected(1024, '\0');
    // The empty record blanks the text fields, gives zeros to Seinen and Gakunen, and sets Shubetu
    // to "000000" and ImgNo to "99999". Numeric arrays, Tavoru and the deletion mark stay zero.
    expected.replace(0, 46, std::string(46, ' '));
    expected.replace(39, 4, std::string(4, '\0'));
    expected.replace(44, 2, std::string(2, '\0'));
    expected.replace(46, 6, "000000");
    expected.replace(52, 169, std::string(169, ' '));
    expected.replace(761, 44, std::string(44, ' '));
    expected.replace(805, 5, "99999");
    EXPECT_EQ(toHex(b), toHex(expected));
}

TEST(CompetitorRecordTest, DecodesAHandMadeRecordAndWritesItBackUnchanged)
{
    std::string b = sampleCompetitor().encode();
    // The last byte of the record is the deletion mark, outside every named field.
    b[1023] = '1'; // marked by the merge of duplicates
    const CompetitorRecord r = CompetitorRecord::decode(b);
    EXPECT_EQ(r.Namae, "山田太郎            "); // padded to 16 characters
    EXPECT_EQ(r.Kanamei, "ﾔﾏﾀﾞﾀﾛｳ         ");
    EXPECT_EQ(r.Seinen, 19991122);
    EXPECT_EQ(r.Gakunen, -1);
    EXPECT_EQ(r.Shozoku[1], "14002");
    EXPECT_EQ(r.Kiroku[1][5], 10234);
    EXPECT_EQ(r.Kiroku[0][5], 0);
    EXPECT_EQ(r.Basho[1][21], 7);
    EXPECT_EQ(r.Sho[1][0], "6");
    EXPECT_EQ(r.deletionMark, '1');
    // Decoding then encoding must give back every byte, the mark included.
    EXPECT_EQ(toHex(r.encode()), toHex(b));
}

TEST(CompetitorRecordTest, LongTextIsCutAtTheFieldWidth)
{
    CompetitorRecord r = CompetitorRecord::empty();
    r.Namae = "一二三四五六七八九"; // 9 kanji, 18 bytes
    r.Bango = "123456789";
    const CompetitorRecord back = CompetitorRecord::decode(r.encode());
    // The 18 bytes are cut at 16, so the ninth kanji is dropped whole and the field is padded back
    // on decoding.
    EXPECT_EQ(back.Namae, "一二三四五六七八        ");
    EXPECT_EQ(back.Bango, "1234567");
}

TEST(TeamRecordTest, FieldsLandAtTheirOffsets)
{
    // A team record is 384 bytes. Only the fields set here differ from the empty record, whose
    // Shubetu is "000000".
    TeamRecord t = TeamRecord::empty();
    t.Bango = "13001";
    t.Danmei2 = "東京ＳＣ";
    t.Yubin1 = "100-0001";
    t.Denwa3 = "03-1234-5678";
    t.Torbi = 202604;
    const std::string b = t.encode();
    ASSERT_EQ(b.size(), 384u);
    EXPECT_EQ(b.substr(0, 5), "13001");
    EXPECT_EQ(b.substr(5, 34), std::string(34, ' '));
    EXPECT_EQ(at(b, 39, 12), "93 8C 8B 9E 82 72 82 62 20 20 20 20");
    EXPECT_EQ(b.substr(72, 6), "000000");
    EXPECT_EQ(b.substr(126, 8), "100-0001");
    EXPECT_EQ(b.substr(332, 13), "03-1234-5678 ");
    EXPECT_EQ(at(b, 345, 4), "6C 17 03 00");
    // Past Torbi, which ends at byte 349, the remaining 35 bytes are zero.
    EXPECT_EQ(b.substr(349), std::string(35, '\0'));
    EXPECT_EQ(TeamRecord::decode(b).Danmei2, "東京ＳＣ        ");
    EXPECT_EQ(TeamRecord::decode(b).encode(), b);
}

TEST(SmallRecordsTest, VenueAndPrefectureLayouts)
{
    const std::string v = VenueRecord {"辰巳"}.encode();
    // A venue record is five zero bytes followed by the 12-byte name.
    EXPECT_EQ(toHex(v), "00 00 00 00 00 92 43 96 A4 20 20 20 20 20 20 20 20");
    EXPECT_EQ(VenueRecord::decode(v).name, "辰巳          ");

    const PrefectureRecord p {"東京都", "ﾄｳｷｮｳ", "関東"};
    const std::string b = p.encode();
    // A prefecture record is 20 bytes: an 8-byte name, 6 bytes of kana and a 6-byte region.
    EXPECT_EQ(
        toHex(b), toHex(hexBytes("93 8C 8B 9E 93 73 20 20  C4 B3 B7 AE B3 20  8A D6 93 8C 20 20")));
    const PrefectureRecord back = PrefectureRecord::decode(b);
    EXPECT_EQ(back.name, "東京都     ");
    EXPECT_EQ(back.region, "関東    ");
}

} // namespace
} // namespace swimreg::store
