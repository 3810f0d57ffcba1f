// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace swimreg::platform {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;

    // "yyyy/mm/dd", the form in which reference dates pass between routines.
    std::string text() const;
    // yyyymmdd as stored in records.
    int number() const { return year * 10000 + month * 100 + day; }
    // Parses "yyyy/mm/dd" (also "yyyy-mm-dd"); nothing when it is not a real date.
    static std::optional<Date> parse(std::string_view text);

    friend bool operator==(const Date&, const Date&) = default;
};

// "Today" for the whole program. A fixed day (from SWIMREG_TODAY or --today) makes every output
// reproducible.
class Clock {
public:
    Clock() = default;
    explicit Clock(Date fixed)
        : m_fixed(fixed)
    {
    }

    // Fixed by SWIMREG_TODAY (yyyy/mm/dd) when set, else the system's local date. A malformed
    // value is error 5.
    static Clock fromEnvironment();

    Date today() const;
    bool isFixed() const { return m_fixed.has_value(); }

private:
    std::optional<Date> m_fixed;
};

} // namespace swimreg::platform
