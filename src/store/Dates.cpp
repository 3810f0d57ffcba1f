// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/Dates.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <array>
#include <string_view>

namespace swimreg::store {
namespace {

namespace num = platform::num;
namespace text = platform::text;

// Month-day of April 2: a month-day below it falls on or before April 1, in the school year
// that began the year before.
constexpr std::int32_t kSchoolYearStart = 402;

struct YearAndDay {
    std::int32_t year;
    std::int32_t monthDay;
};

// The digits of the stored value right-aligned in 8 characters: year in 1-4, mmdd in 5-8, blanks
// read as 0. A value with more than 8 characters (negative, or more than 8 digits) keeps its
// first 8, so a mistyped extra digit at the end still leaves year and month-day readable.
YearAndDay splitBirth(std::int32_t birth)
{
    const std::string digits = text::alignRight(text::trimLeft(num::str(std::int64_t {birth})), 8);
    return {num::toInt32(num::val(text::left(digits, 4))),
        num::toInt32(num::val(text::mid(digits, 5, 4)))};
}

// yyyy/mm/dd; the separators are not looked at. Anything shorter reads the missing parts as 0.
YearAndDay splitReference(std::string_view refDate)
{
    return {num::toInt32(num::val(text::left(refDate, 4))),
        num::toInt32(num::val(text::mid(refDate, 6, 2) + text::mid(refDate, 9, 2)))};
}

// Wide enough that the year before any 32-bit year is still exact.
std::int64_t schoolYear(YearAndDay date)
{
    return date.monthDay < kSchoolYearStart ? std::int64_t {date.year} - 1 : date.year;
}

struct School {
    std::int16_t first;
    std::int16_t last;
    std::string_view level;
};

constexpr std::array kSchools {
    School {7, 12, "小"},
    School {13, 15, "中"},
    School {16, 18, "高"},
    School {19, 22, "大"},
};

} // namespace

std::int16_t SchoolAge(std::int32_t birth, std::string_view refDate)
{
    return num::checkedInt16(schoolYear(splitReference(refDate)) - schoolYear(splitBirth(birth)));
}

std::int16_t AgeAt(std::int32_t birth, std::string_view refDate)
{
    const YearAndDay born = splitBirth(birth);
    const YearAndDay ref = splitReference(refDate);
    std::int64_t years = std::int64_t {ref.year} - born.year;
    if (ref.monthDay < born.monthDay)
        --years;
    return num::checkedInt16(years);
}

std::string GradeLabel(std::int32_t birth, std::int16_t offset, std::string_view refDate)
{
    const std::int16_t grade = num::checkedInt16(std::int64_t {SchoolAge(birth, refDate)} + offset);
    for (const School& school : kSchools) {
        if (grade >= school.first && grade <= school.last)
            return std::string(school.level) + std::to_string(grade - school.first + 1);
    }
    return {};
}

std::string separatedDate(std::int32_t value, std::size_t digits, std::string_view separator)
{
    const std::string sep(separator);
    if (value == 0)
        return digits == 6 ? "    " + sep + "  " : "    " + sep + "  " + sep + "  ";
    const std::string d = num::lastCharacters(value, digits);
    std::string out = d.substr(0, 4) + sep + d.substr(4, 2);
    if (digits == 8)
        out += sep + d.substr(6, 2);
    return out;
}

std::string timeText(std::int32_t time)
{
    std::size_t length = 1; // of str(time): the sign or its blank, then the digits
    std::int64_t v = time < 0 ? -std::int64_t {time} : time;
    do {
        ++length;
        v /= 10;
    } while (v > 0);
    if (length == 2)
        return text::spaces(8);
    const std::string s = num::lastCharacters(time, 6);
    if (length >= 6)
        return s.substr(0, 2) + ":" + s.substr(2, 2) + "." + s.substr(4, 2);
    return "   " + s.substr(2, 2) + "." + s.substr(4, 2);
}

std::string hyphenDate(std::int32_t date)
{
    return date == 0 ? std::string() : separatedDate(date, 8, "-");
}
} // namespace swimreg::store
