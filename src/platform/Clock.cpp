// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Clock.h"

#include "platform/Error.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace swimreg::platform {

std::string Date::text() const
{
    char buf[16];
    // The modulo keeps each field within its width, so the 16-byte buffer always holds the ten
    // characters, with zero-padded month and day.
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", year % 10000, month % 100, day % 100);
    return buf;
}

std::optional<Date> Date::parse(std::string_view text)
{
    // Exactly ten characters, separated by either slashes or dashes, and both separators must be
    // the same.
    if (text.size() != 10 || (text[4] != '/' && text[4] != '-') || text[7] != text[4])
        return std::nullopt;
    // A non-digit gives -1, which the check below rejects along with year, month or day zero.
    auto digits = [&](std::size_t from, std::size_t n) -> int {
        int v = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (y < 1 || m < 1 || d < 1)
        return std::nullopt;
    const std::chrono::year_month_day ymd {std::chrono::year(y),
        std::chrono::month(static_cast<unsigned>(m)), std::chrono::day(static_cast<unsigned>(d))};
    // ok() rejects days past the end of the month, such as a 29 February outside a leap year.
    if (!ymd.ok())
        return std::nullopt;
    return Date {y, m, d};
}

Clock Clock::fromEnvironment()
{
    const char* env = std::getenv("SWIMREG_TODAY");
    // Unset or empty means the real clock; a value that does not parse throws instead of being
    // ignored.
    if (!env || !*env)
        return Clock();
    const auto date = Date::parse(env);
    if (!date)
        throw Error(ErrorNumber::InvalidArgument, std::string("SWIMREG_TODAY=") + env);
    return Clock(*date);
}

Date Clock::today() const
{
    if (m_fixed)
        return *m_fixed;
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from zero, hence the corrections.
    return Date {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace swimreg::platform
