// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Ages and school grades of a competitor. The birth date is the stored yyyymmdd field; the
// reference date is yyyy/mm/dd text (the day of a competition, of a record, or today). Children
// born from April 2 of one year to April 1 of the next share a school year.
namespace swimreg::store {

// Age reached in the school year that contains refDate: 7 in the first elementary year, 12 in
// the last, 15 at the end of junior high, 18 at the end of high school. A reference year that is
// not a number small enough for the arithmetic throws Error 6.
std::int16_t SchoolAge(std::int32_t birth, std::string_view refDate);

// Age in completed years on refDate; the birthday itself counts the new year.
std::int16_t AgeAt(std::int32_t birth, std::string_view refDate);

// "小1".."小6", "中1".."中3", "高1".."高3", "大1".."大4" for SchoolAge + offset, empty outside
// school. The sum is 16-bit: overflow throws Error 6.
std::string GradeLabel(std::int32_t birth, std::int16_t offset, std::string_view refDate);

// A stored yyyymm (digits 6) or yyyymmdd (digits 8) with `separator` after the year and the
// month, from its last `digits` digits; blanks around the separators when it is 0.
std::string separatedDate(std::int32_t value, std::size_t digits, std::string_view separator);

// A stored time (decimal digits mmsshh) as every list and window shows it, in 8 characters:
// " 1:45.23", "12:34.56", "   50.23"; 8 blanks for no time (a number whose text with its sign
// blank has 2 characters: 0 to 9, and -1 to -9 of a damaged record).
std::string timeText(std::int32_t time);

// A stored yyyymmdd as "yyyy-mm-dd" (the digits right-aligned in 8 characters); empty for 0.
std::string hyphenDate(std::int32_t date);

} // namespace swimreg::store
