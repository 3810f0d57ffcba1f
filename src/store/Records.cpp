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
    for (auto& course : r.Sho)
        course.fill(spaces(1));
    r.ImgNo = "99999";
    return r;
}

CompetitorRecord CompetitorRecord::decode(std::string_view b)
{
    namespace f = competitor;
    CompetitorRecord r;
    r.Bango = getText(b, f::Bango);
    r.Namae = getText(b, f::Namae);
    r.Kanamei = getText(b, f::Kanamei);
    r.Seinen = getInt32(b, f::Seinen);
    r.Sei = getText(b, f::Sei);
    r.Gakunen = getInt16(b, f::Gakunen);
    r.Shubetu = getText(b, f::Shubetu);
    for (int n = 0; n < kAffiliations; ++n)
        r.Shozoku[n] = getText(b, f::shozoku(n));
    r.ZYuu = getText(b, f::ZYuu);
    r.ZZusho1 = getText(b, f::ZZusho1);
    r.ZZusho2 = getText(b, f::ZZusho2);
    r.ZDen = getText(b, f::ZDen);
    r.KYuu = getText(b, f::KYuu);
    r.KZusho1 = getText(b, f::KZusho1);
    r.KZusho2 = getText(b, f::KZusho2);
    r.KDen = getText(b, f::KDen);
    r.Shoribi = getInt32(b, f::Shoribi);
    r.Tavoru = getInt32(b, f::Tavoru);
    r.Idbi = getInt32(b, f::Idbi);
    for (int c = 0; c < kCourses; ++c) {
        for (int e = 0; e < kEvents; ++e) {
            const std::size_t slot = f::eventSlot(c, e);
            r.Kiroku[c][e] = getInt32(b, f::Kiroku + slot * 4);
            r.Kizitu[c][e] = getInt32(b, f::Kizitu + slot * 4);
            r.Basho[c][e] = getInt32(b, f::Basho + slot * 4);
            r.Sho[c][e] = getText(b, {f::Sho + slot, 1});
        }
    }
    r.ImgNo = getText(b, f::ImgNo);
    r.deletionMark = b[f::DeletionMark];
    return r;
}

std::string CompetitorRecord::encode() const
{
    namespace f = competitor;
    std::string b(f::kLength, '\0');
    putText(b, f::Bango, Bango);
    putText(b, f::Namae, Namae);
    putText(b, f::Kanamei, Kanamei);
    putInt32(b, f::Seinen, Seinen);
    putText(b, f::Sei, Sei);
    putInt16(b, f::Gakunen, Gakunen);
    putText(b, f::Shubetu, Shubetu);
    for (int n = 0; n < kAffiliations; ++n)
        putText(b, f::shozoku(n), Shozoku[n]);
    putText(b, f::ZYuu, ZYuu);
    putText(b, f::ZZusho1, ZZusho1);
    putText(b, f::ZZusho2, ZZusho2);
    putText(b, f::ZDen, ZDen);
    putText(b, f::KYuu, KYuu);
    putText(b, f::KZusho1, KZusho1);
    putText(b, f::KZusho2, KZusho2);
    putText(b, f::KDen, KDen);
    putInt32(b, f::Shoribi, Shoribi);
    putInt32(b, f::Tavoru, Tavoru);
    putInt32(b, f::Idbi, Idbi);
    for (int c = 0; c < kCourses; ++c) {
        for (int e = 0; e < kEvents; ++e) {
            const std::size_t slot = f::eventSlot(c, e);
            putInt32(b, f::Kiroku + slot * 4, Kiroku[c][e]);
            putInt32(b, f::Kizitu + slot * 4, Kizitu[c][e]);
            putInt32(b, f::Basho + slot * 4, Basho[c][e]);
            putText(b, {f::Sho + slot, 1}, Sho[c][e]);
        }
    }
    putText(b, f::ImgNo, ImgNo);
    b[f::DeletionMark] = deletionMark;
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
    forEachTeamText(r, [](bytes::Field f, std::string& value) { value = spaces(f.width); });
    r.Shubetu = "000000";
    return r;
}

TeamRecord TeamRecord::decode(std::string_view b)
{
    TeamRecord r;
    forEachTeamText(r, [&](bytes::Field f, std::string& value) { value = getText(b, f); });
    r.Torbi = getInt32(b, team::Torbi);
    return r;
}

std::string TeamRecord::encode() const
{
    std::string b(team::kLength, '\0');
    forEachTeamText(*this, [&](bytes::Field f, const std::string& value) { putText(b, f, value); });
    putInt32(b, team::Torbi, Torbi);
    return b;
}

VenueRecord VenueRecord::decode(std::string_view b)
{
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
    putText(b, prefecture::Name, name);
    putText(b, prefecture::Kana, kana);
    putText(b, prefecture::Region, region);
    return b;
}

std::string countHeader32(std::size_t length, std::int32_t count)
{
    std::string b(length, '\0');
    putInt32(b, 0, count);
    return b;
}

std::string countHeader16(std::size_t length, std::int16_t count)
{
    std::string b(length, '\0');
    putInt16(b, 0, count);
    return b;
}

} // namespace swimreg::store
