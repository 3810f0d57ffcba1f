// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The old platform's number conventions, used wherever stored files and displays depend on them.
namespace swimreg::platform::num {

// Numeric value of a text: leading blanks skipped, blanks among the digits ignored, reading stops
// at the first character that cannot continue a number (sign, digits, one decimal point, an
// exponent); "&H" and "&O" read hexadecimal and octal. No number gives 0. Full-width digits are
// not digits.
double val(std::string_view utf8);

// Number to text with one leading blank for a non-negative number (the sign position).
std::string str(std::int64_t value);
// The decimal digits right-aligned in `width` characters (a minus sign counts as one). A number
// wider than its column is given whole rather than lose digits.
std::string alignedNumber(std::int64_t value, std::size_t width);

// The last `width` characters of str(value), sign blank included, blanks in front when shorter:
// how the stored dates and times are cut into their digit fields.
std::string lastCharacters(std::int64_t value, std::size_t width);
// Shortest decimal text of a value (up to 15 significant digits), with the sign blank.
std::string str(double value);

// Rounded to the nearest integer, halves to the even neighbour.
double roundHalfEven(double value);

// Rounded as above and checked against the range; overflow throws Error 6.
std::int16_t toInt16(double value);
std::int32_t toInt32(double value);

// Checked narrowing of an integer result (a sum of 16-bit values, say).
std::int16_t checkedInt16(std::int64_t value);
std::int32_t checkedInt32(std::int64_t value);

} // namespace swimreg::platform::num
