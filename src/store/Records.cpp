// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/Records.h"

#include "platform/Text.h"

namespace swimreg::store {

using bytes::getInt16;
using bytes::getInt32;
using bytes::getText;
using bytes::putInt16;
using bytes::putInt32;
using bytes::putText;
using platform::text::spaces;

CompetitorRecord CompetitorRecord::empty()
{
    CompetitorRecord r;
    // Each text member gets the same number of spaces as its field has bytes, so an encoded
    // cleared record holds blanks and not zero bytes in its text fields.
    r.Bango = spaces(7);
    r.Namae = spaces(16);
    r.Kanamei = spaces(16);
    r.Sei = spaces(1);
    r.Shubetu = "000000";
    r.Shozoku.fill(spaces(5));
    r.ZYuu = spaces(7);
    r.ZZusho1 = spaces(26);
    r.ZZusho2 = spaces(26);
    r.ZDen = spaces(13);
    r.KYuu = spaces(7);
    r.KZusho1 = spaces(26);
    r.KZusho2 = spaces(26);
    r.KDen = spaces(13);
    // Every course and event award mark is one blank, matching the one-byte Sho fields.
    for (auto& course : r.Sho)
        course.fill(spaces(1));
    // The numeric members keep their zero defaults and deletionMark stays the zero byte of a
    // cleared record.
    r.ImgNo = "99999";
    return r;
}

namespace {

// Every field of a competitor record with its place, in file order, so that decoding and encoding
// cannot drift apart.
template<typename Record, typename Text, typename Int32, typename Int16>
void forEachCompetitorField(Record& r, Text text, Int32 int32, Int16 int16)
{
    namespace f = competitor;
    text(f::Bango, r.Bango);
    text(f::Namae, r.Namae);
    text(f::Kanamei, r.Kanamei);
    int32(f::Seinen, r.Seinen);
    text(f::Sei, r.Sei);
    int16(f::Gakunen, r.Gakunen);
    text(f::Shubetu, r.Shubetu);
    // The five affiliations lie back to back from byte 52, each 5 bytes wide: affiliation 2 starts
    // at 62, and the last one ends at 77, where ZYuu begins.
    for (int n = 0; n < kAffiliations; ++n)
        text(f::shozoku(n), r.Shozoku[n]);
    text(f::ZYuu, r.ZYuu);
    text(f::ZZusho1, r.ZZusho1);
    text(f::ZZusho2, r.ZZusho2);
    text(f::ZDen, r.ZDen);
    text(f::KYuu, r.KYuu);
    text(f::KZusho1, r.KZusho1);
    text(f::KZusho2, r.KZusho2);
    text(f::KDen, r.KDen);
    int32(f::Shoribi, r.Shoribi);
    int32(f::Tavoru, r.Tavoru);
    int32(f::Idbi, r.Idbi);
    for (int c = 0; c < kCourses; ++c) {
        for (int e = 0; e < kEvents; ++e) {
            // The slot interleaves the courses within each event, e.g. course 1 of event 3 gives
            // slot 7: Kiroku at 233 + 28 = 261, Kizitu at 437, Basho at 613 and Sho at 768. The 44
            // slots of 4 bytes fill each array up to the start of the next one.
            const std::size_t slot = f::eventSlot(c, e);
            int32(f::Kiroku + slot * 4, r.Kiroku[c][e]);
            int32(f::Kizitu + slot * 4, r.Kizitu[c][e]);
            int32(f::Basho + slot * 4, r.Basho[c][e]);
            // An award mark is a one-byte text field per slot, so the Sho array spans bytes 761 to
            // 804, just before ImgNo.
            text(bytes::Field {f::Sho + slot, 1}, r.Sho[c][e]);
        }
    }
    text(f::ImgNo, r.ImgNo);
}

} // namespace

CompetitorRecord CompetitorRecord::decode(std::string_view b)
{
    CompetitorRecord r;
    // The same traversal writes every decoded value into the member it is given. The bytes must be
    // a whole 1024-byte record, since the last field read is at byte 1023.
    forEachCompetitorField(
        r, [&](bytes::Field f, std::string& v) { v = getText(b, f); },
        [&](std::size_t offset, std::int32_t& v) { v = getInt32(b, offset); },
        [&](std::size_t offset, std::int16_t& v) { v = getInt16(b, offset); });
    // The mark is copied as a raw byte, not decoded as text, so "1" and a zero byte both
    // round-trip through encode unchanged.
    r.deletionMark = b[competitor::DeletionMark];
    return r;
}

std::string CompetitorRecord::encode() const
{
    // The buffer starts as zero bytes, so bytes that belong to no field, from 810 up to the
    // deletion mark, are written as zeros.
    std::string b(competitor::kLength, '\0');
    forEachCompetitorField(
        *this, [&](bytes::Field f, const std::string& v) { putText(b, f, v); },
        [&](std::size_t offset, std::int32_t v) { putInt32(b, offset, v); },
        [&](std::size_t offset, std::int16_t v) { putInt16(b, offset, v); });
    b[competitor::DeletionMark] = deletionMark;
    return b;
}

namespace {

// The text fields of a team record in file order, so decode and encode cannot drift apart.
template<typename Record, typename Visit> void forEachTeamText(Record& r, Visit visit)
{
    namespace f = team;
    visit(f::Bango, r.Bango);
    visit(f::Danmei1, r.Danmei1);
    visit(f::Danmei2, r.Danmei2);
    visit(f::Kana1, r.Kana1);
    visit(f::Kana2, r.Kana2);
    visit(f::Shubetu, r.Shubetu);
    visit(f::Namae1, r.Namae1);
    visit(f::Namae2, r.Namae2);
    visit(f::Namae3, r.Namae3);
    visit(f::Yubin1, r.Yubin1);
    visit(f::Yubin2, r.Yubin2);
    visit(f::Yubin3, r.Yubin3);
    visit(f::Zusho11, r.Zusho11);
    visit(f::Zusho12, r.Zusho12);
    visit(f::Zusho21, r.Zusho21);
    visit(f::Zusho22, r.Zusho22);
    visit(f::Zusho31, r.Zusho31);
    visit(f::Zusho32, r.Zusho32);
    visit(f::Denwa1, r.Denwa1);
    visit(f::Denwa2, r.Denwa2);
    visit(f::Denwa3, r.Denwa3);
}

} // namespace

TeamRecord TeamRecord::empty()
{
    TeamRecord r;
    // Every text field is set to as many spaces as it has bytes, then Shubetu alone is replaced by
    // "000000"; Torbi stays 0.
    forEachTeamText(r, [](bytes::Field f, std::string& value) { value = spaces(f.width); });
    r.Shubetu = "000000";
    return r;
}

TeamRecord TeamRecord::decode(std::string_view b)
{
    TeamRecord r;
    forEachTeamText(r, [&](bytes::Field f, std::string& value) { value = getText(b, f); });
    // Torbi is the only numeric field: 4 bytes at 345, right after Denwa3, which ends there.
    r.Torbi = getInt32(b, team::Torbi);
    return r;
}

std::string TeamRecord::encode() const
{
    // Bytes past Torbi, from 349 to 383, belong to no field and are written as zeros.
    std::string b(team::kLength, '\0');
    forEachTeamText(*this, [&](bytes::Field f, const std::string& value) { putText(b, f, value); });
    putInt32(b, team::Torbi, Torbi);
    return b;
}

VenueRecord VenueRecord::decode(std::string_view b)
{
    // Only bytes 5 to 16 are decoded; the first five bytes are never read, and encode writes them
    // as zero.
    return {getText(b, venue::Name)};
}

std::string VenueRecord::encode() const
{
    std::string b(venue::kLength, '\0');
    putText(b, venue::Name, name);
    return b;
}

PrefectureRecord PrefectureRecord::decode(std::string_view b)
{
    return {
        getText(b, prefecture::Name), getText(b, prefecture::Kana), getText(b, prefecture::Region)};
}

std::string PrefectureRecord::encode() const
{
    std::string b(prefecture::kLength, '\0');
    // The three fields together fill the whole 20-byte record, so nothing of it is left at zero
    // once they are written.
    putText(b, prefecture::Name, name);
    putText(b, prefecture::Kana, kana);
    putText(b, prefecture::Region, region);
    return b;
}

std::string countHeader32(std::size_t length, std::int32_t count)
{
    // The count takes the first 4 bytes and the rest of the record-length buffer stays zero, e.g.
    // kozin.dat's header is a full 1024-byte record.
    std::string b(length, '\0');
    putInt32(b, 0, count);
    return b;
}

std::string countHeader16(std::size_t length, std::int16_t count)
{
    // The 16-bit form is the header of dantai.dat, whose count is read back with getInt16.
    std::string b(length, '\0');
    putInt16(b, 0, count);
    return b;
}

} // namespace swimreg::store
