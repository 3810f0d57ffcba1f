// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "store/RecordBytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The record layouts of the data files, byte for byte. Text members hold the decoded field padded
// with spaces to the field's width in characters, which is how every comparison and key sees them.
namespace swimreg::store {

inline constexpr int kEvents = 22;
inline constexpr int kCourses = 2;
inline constexpr int kAffiliations = 5;

// kozin.dat: record 1 is the header, competitor k is record k + 10.
namespace competitor {
inline constexpr std::size_t kLength = 1024;
inline constexpr std::int64_t kFirstRecordOffset = 10;
inline constexpr bytes::Field Bango {0, 7};
inline constexpr bytes::Field Namae {7, 16};
inline constexpr bytes::Field Kanamei {23, 16};
inline constexpr std::size_t Seinen = 39;
inline constexpr bytes::Field Sei {43, 1};
inline constexpr std::size_t Gakunen = 44;
inline constexpr bytes::Field Shubetu {46, 6};
inline constexpr std::size_t Shozoku = 52; // five fields of 5 bytes
inline constexpr std::size_t ShozokuWidth = 5;
inline constexpr bytes::Field ZYuu {77, 7};
inline constexpr bytes::Field ZZusho1 {84, 26};
inline constexpr bytes::Field ZZusho2 {110, 26};
inline constexpr bytes::Field ZDen {136, 13};
inline constexpr bytes::Field KYuu {149, 7};
inline constexpr bytes::Field KZusho1 {156, 26};
inline constexpr bytes::Field KZusho2 {182, 26};
inline constexpr bytes::Field KDen {208, 13};
inline constexpr std::size_t Shoribi = 221;
inline constexpr std::size_t Tavoru = 225;
inline constexpr std::size_t Idbi = 229;
// Per-event arrays: element (course c, event e) at position e * 2 + c.
inline constexpr std::size_t Kiroku = 233;
inline constexpr std::size_t Kizitu = 409;
inline constexpr std::size_t Basho = 585;
inline constexpr std::size_t Sho = 761;
inline constexpr bytes::Field ImgNo {805, 5};
inline constexpr std::size_t DeletionMark = 1023;

constexpr std::size_t eventSlot(int course, int event)
{
    return static_cast<std::size_t>(event * 2 + course);
}
constexpr bytes::Field shozoku(int n)
{
    return {Shozoku + static_cast<std::size_t>(n) * ShozokuWidth, ShozokuWidth};
}
} // namespace competitor

template<typename T> using PerEvent = std::array<std::array<T, kEvents>, kCourses>;

struct CompetitorRecord {
    std::string Bango;
    std::string Namae;
    std::string Kanamei;
    std::int32_t Seinen = 0;
    std::string Sei;
    std::int16_t Gakunen = 0;
    std::string Shubetu;
    std::array<std::string, kAffiliations> Shozoku;
    std::string ZYuu;
    std::string ZZusho1;
    std::string ZZusho2;
    std::string ZDen;
    std::string KYuu;
    std::string KZusho1;
    std::string KZusho2;
    std::string KDen;
    std::int32_t Shoribi = 0;
    std::int32_t Tavoru = 0;
    std::int32_t Idbi = 0;
    // Indexed [course][event].
    PerEvent<std::int32_t> Kiroku {};
    PerEvent<std::int32_t> Kizitu {};
    PerEvent<std::int32_t> Basho {};
    PerEvent<std::string> Sho;
    std::string ImgNo;
    // The merge of duplicates marks a record with "1"; a cleared record holds a zero byte.
    char deletionMark = '\0';

    // The cleared record: blank texts, "000000", no times, "99999" as photo number.
    static CompetitorRecord empty();
    static CompetitorRecord decode(std::string_view bytes);
    std::string encode() const;

    friend bool operator==(const CompetitorRecord&, const CompetitorRecord&) = default;
};

// dantai.dat: record 1 is the header (16-bit count), team slot k is record k + 10.
namespace team {
inline constexpr std::size_t kLength = 384;
inline constexpr std::int64_t kFirstRecordOffset = 10;
inline constexpr bytes::Field Bango {0, 5};
inline constexpr bytes::Field Danmei1 {5, 34};
inline constexpr bytes::Field Danmei2 {39, 12};
inline constexpr bytes::Field Kana1 {51, 15};
inline constexpr bytes::Field Kana2 {66, 6};
inline constexpr bytes::Field Shubetu {72, 6};
inline constexpr bytes::Field Namae1 {78, 16};
inline constexpr bytes::Field Namae2 {94, 16};
inline constexpr bytes::Field Namae3 {110, 16};
inline constexpr bytes::Field Yubin1 {126, 8};
inline constexpr bytes::Field Yubin2 {134, 8};
inline constexpr bytes::Field Yubin3 {142, 8};
inline constexpr bytes::Field Zusho11 {150, 26};
inline constexpr bytes::Field Zusho12 {176, 26};
inline constexpr bytes::Field Zusho21 {202, 26};
inline constexpr bytes::Field Zusho22 {228, 26};
inline constexpr bytes::Field Zusho31 {254, 26};
inline constexpr bytes::Field Zusho32 {280, 26};
inline constexpr bytes::Field Denwa1 {306, 13};
inline constexpr bytes::Field Denwa2 {319, 13};
inline constexpr bytes::Field Denwa3 {332, 13};
inline constexpr std::size_t Torbi = 345;
} // namespace team

struct TeamRecord {
    std::string Bango;
    std::string Danmei1;
    std::string Danmei2;
    std::string Kana1;
    std::string Kana2;
    std::string Shubetu;
    std::string Namae1;
    std::string Namae2;
    std::string Namae3;
    std::string Yubin1;
    std::string Yubin2;
    std::string Yubin3;
    std::string Zusho11;
    std::string Zusho12;
    std::string Zusho21;
    std::string Zusho22;
    std::string Zusho31;
    std::string Zusho32;
    std::string Denwa1;
    std::string Denwa2;
    std::string Denwa3;
    std::int32_t Torbi = 0;

    static TeamRecord empty();
    // The fields as stored; Shubetu is kept as read (see readTeam for the display rule).
    static TeamRecord decode(std::string_view bytes);
    std::string encode() const;

    friend bool operator==(const TeamRecord&, const TeamRecord&) = default;
};

// Basho.dat: record 1 is the header (32-bit count), venue k is record k + 1.
namespace venue {
inline constexpr std::size_t kLength = 17;
inline constexpr bytes::Field Name {5, 12};
} // namespace venue

struct VenueRecord {
    std::string name;

    static VenueRecord decode(std::string_view bytes);
    std::string encode() const;
};

// ken.ctl / ken.sys: prefecture code k is record k, no header.
namespace prefecture {
inline constexpr std::size_t kLength = 20;
inline constexpr bytes::Field Name {0, 8};
inline constexpr bytes::Field Kana {8, 6};
inline constexpr bytes::Field Region {14, 6};
} // namespace prefecture

struct PrefectureRecord {
    std::string name;
    std::string kana;
    std::string region;

    static PrefectureRecord decode(std::string_view bytes);
    std::string encode() const;

    friend bool operator==(const PrefectureRecord&, const PrefectureRecord&) = default;
};

// kanriken.ctl: one record of 80 characters, "1" for a managed code.
inline constexpr std::size_t kManagedFlagsLength = 80;
inline constexpr int kPrefectureCodes = 80;

// Header records: a count at offset 0, the rest zero.
std::string countHeader32(std::size_t length, std::int32_t count);
std::string countHeader16(std::size_t length, std::int16_t count);

} // namespace swimreg::store
