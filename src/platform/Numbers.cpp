// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Numbers.h"

#include "platform/Error.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace swimreg::platform::num {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// "&H1F" / "&O17": digits of the radix, blanks ignored; the value is a 32-bit pattern when it
// has no more than 8 hexadecimal digits, as the old platform read it.
double radixValue(std::string_view s, int radix)
{
    std::int64_t v = 0;
    int digits = 0;
    for (char c : s) {
        if (isBlank(c))
            continue;
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        if (d >= radix)
            break;
        v = v * radix + d;
        ++digits;
        // A value past 32 bits throws error 6 at once, so the int64 never overflows.
        if (v > 0xFFFFFFFFLL)
            throw Error(ErrorNumber::Overflow, std::string(s));
    }
    if (digits == 0)
        return 0;
    // Up to 4 hex digits, or an octal value up to 0177777, form a sign-extended 16-bit pattern:
    // "&HFFFF" gives -1 but "&H0FFFF" gives 65535. "&HFFFFFFFF" gives -1 as a 32-bit pattern.
    if (v <= 0xFFFF && (radix == 16 ? digits <= 4 : v <= 0177777))
        return static_cast<std::int16_t>(v);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

} // namespace

double val(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    // The prefix counts only right after the leading blanks. An "&" followed by anything else
    // stops the decimal scan below at once and gives 0.
    if (i + 1 < s.size() && s[i] == '&') {
        const char r = s[i + 1];
        if (r == 'H' || r == 'h')
            return radixValue(s.substr(i + 2), 16);
        if (r == 'O' || r == 'o')
            return radixValue(s.substr(i + 2), 8);
    }
    // Collect the characters that make a decimal number, skipping blanks among them.
    std::string number;
    bool digits = false, point = false, exponent = false, expDigits = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (isBlank(c))
            continue;
        if (c >= '0' && c <= '9') {
            number.push_back(c);
            (exponent ? expDigits : digits) = true;
        } else if ((c == '+' || c == '-')
            && (number.empty() || (exponent && !expDigits && (number.back() == 'E')))) {
            number.push_back(c);
        } else if (c == '.' && !point && !exponent) {
            number.push_back(c);
            point = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digits && !exponent) {
            number.push_back('E');
            exponent = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    if (exponent && !expDigits) {
        // A dangling exponent ("12E") reads as the mantissa alone.
        while (!number.empty()
            && (number.back() == 'E' || number.back() == '+' || number.back() == '-'))
            number.pop_back();
    }
    const double v = std::strtod(number.c_str(), nullptr);
    // A magnitude too large for a double, such as "1E999", reads as infinity and throws error 6.
    if (std::isinf(v))
        throw Error(ErrorNumber::Overflow, std::string(s));
    return v;
}

std::string str(std::int64_t value)
{
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string str(double value)
{
    // Whole values below 1e15 take the integer path, so 3.0 gives " 3".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return str(static_cast<std::int64_t>(value));
    char buf[40];
    // Keeps the fewest significant digits, up to 15, that read back as the same double: 0.1 stops
    // at "0.1". %G may choose exponent form, as "1E+20" for 1e20.
    for (int precision = 1; precision <= 15; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*G", precision, value);
        if (std::strtod(buf, nullptr) == value)
            break;
    }
    std::string text(buf);
    // The old platform writes ".5" rather than "0.5".
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    // With the zero dropped, 0.5 gives " .5" and -0.25 gives "-.25".
    return value < 0 ? text : " " + text;
}

double roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is halves-to-even by default: 2.5 gives 2
    // and 3.5 gives 4.
    return std::nearbyint(value);
}

std::int16_t toInt16(double value)
{
    const double r = roundHalfEven(value);
    // The negated test also catches NaN, which fails both comparisons. The message shows the value
    // before rounding.
    if (!(r >= INT16_MIN && r <= INT16_MAX))
        throw Error(ErrorNumber::Overflow, str(value));
    return static_cast<std::int16_t>(r);
}

std::int32_t toInt32(double value)
{
    const double r = roundHalfEven(value);
    if (!(r >= INT32_MIN && r <= INT32_MAX))
        throw Error(ErrorNumber::Overflow, str(value));
    return static_cast<std::int32_t>(r);
}

std::int16_t checkedInt16(std::int64_t value)
{
    if (value < INT16_MIN || value > INT16_MAX)
        throw Error(ErrorNumber::Overflow, str(value));
    return static_cast<std::int16_t>(value);
}

std::int32_t checkedInt32(std::int64_t value)
{
    if (value < INT32_MIN || value > INT32_MAX)
        throw Error(ErrorNumber::Overflow, str(value));
    return static_cast<std::int32_t>(value);
}

std::string alignedNumber(std::int64_t value, std::size_t width)
{
    // -42 in width 5 gives "  -42", while 123456 in width 3 stays whole.
    std::string digits = std::to_string(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), ' ');
    return digits;
}

std::string lastCharacters(std::int64_t value, std::size_t width)
{
    std::string out(width, ' ');
    if (value >= 0) {
        // Lists format millions of dates and times: fill the digits in place.
        std::size_t i = width;
        do {
            if (i == 0)
                return out;
            out[--i] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        return out;
    }
    // Negative values are cut from str: -5 in width 4 gives "  -5", and -12345 in width 3 gives
    // "345".
    const std::string t = str(value);
    return t.size() < width ? out.replace(width - t.size(), t.size(), t)
                            : t.substr(t.size() - width);
}

} // namespace swimreg::platform::num
