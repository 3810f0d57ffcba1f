// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/Dates.h"

#include "platform/Error.h"
#include "support/ExpectError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string_view>
#include <utility>

namespace swimreg::store {
namespace {

struct GradeCase {
    std::int32_t birth;
    const char* refDate;
    std::int16_t offset;
    std::int16_t schoolAge;
    const char* label;
};

void PrintTo(const GradeCase& c, std::ostream* os)
{
    *os << c.birth << " at \"" << c.refDate << "\" offset " << c.offset;
}

class GradeTest : public ::testing::TestWithParam<GradeCase> { };

TEST_P(GradeTest, SchoolAgeAndLabel)
{
    const GradeCase& c = GetParam();
    EXPECT_EQ(SchoolAge(c.birth, c.refDate), c.schoolAge);
    EXPECT_EQ(GradeLabel(c.birth, c.offset, c.refDate), c.label);
}

INSTANTIATE_TEST_SUITE_P(AprilBoundaries, GradeTest,
    ::testing::Values(GradeCase {20000402, "2008/04/10", 0, 8, "小2"},
        // Born on April 1: the school year of the year before.
        GradeCase {20000401, "2008/04/10", 0, 9, "小3"},
        // Reference on April 1: still the previous school year.
        GradeCase {20000402, "2008/04/01", 0, 7, "小1"},
        GradeCase {20010402, "2008/04/01", 0, 6, ""},
        GradeCase {20010402, "2008/04/10", 0, 7, "小1"},
        GradeCase {20010402, "2008/04/02", 0, 7, "小1"},
        GradeCase {19900615, "2008/03/31", 0, 17, "高2"},
        GradeCase {19900615, "2008/03/31", -1, 17, "高1"},
        GradeCase {19900615, "2008/03/31", 5, 17, "大4"},
        GradeCase {19900615, "2008/03/31", 6, 17, ""}));

// Each school's first and last grade value and the value on either side (offset moves the value).
INSTANTIATE_TEST_SUITE_P(LevelBoundaries, GradeTest,
    ::testing::Values(GradeCase {20000402, "2008/04/10", -2, 8, ""},
        GradeCase {20000402, "2008/04/10", -1, 8, "小1"},
        GradeCase {20000402, "2008/04/10", 4, 8, "小6"},
        GradeCase {20000402, "2008/04/10", 5, 8, "中1"},
        GradeCase {20000402, "2008/04/10", 7, 8, "中3"},
        GradeCase {20000402, "2008/04/10", 8, 8, "高1"},
        GradeCase {20000402, "2008/04/10", 10, 8, "高3"},
        GradeCase {20000402, "2008/04/10", 11, 8, "大1"},
        GradeCase {20000402, "2008/04/10", 14, 8, "大4"},
        GradeCase {20000402, "2008/04/10", 15, 8, ""},
        GradeCase {20000402, "2008/04/10", -100, 8, ""}));

// An unset birth date reads as year 0 and month-day 0, hence the school year before year 0.
INSTANTIATE_TEST_SUITE_P(UnsetAndOddBirthDates, GradeTest,
    ::testing::Values(GradeCase {0, "2008/04/10", 0, 2009, ""},
        GradeCase {0, "2008/04/10", -2002, 2009, "小1"},
        // Only a month-day: blanks in the year count as 0.
        GradeCase {615, "2008/04/10", 0, 2008, ""},
        // Negative and over-long values keep their first 8 characters: "-2000040" gives year
        // -200 and month-day 40; "20000402" of 200004021 reads as a normal date.
        GradeCase {-20000402, "2008/04/10", 0, 2209, ""},
        GradeCase {200004021, "2008/04/10", 0, 8, "小2"},
        GradeCase {std::numeric_limits<std::int32_t>::min(), "2008/04/10", 0, 2222, ""},
        GradeCase {std::numeric_limits<std::int32_t>::max(), "2008/04/10", 0, -139, ""}));

// The separators of the reference date are not examined; a short text reads missing parts as 0.
INSTANTIATE_TEST_SUITE_P(ReferenceTexts, GradeTest,
    ::testing::Values(GradeCase {20000402, "2008-04-10", 0, 8, "小2"},
        GradeCase {20000402, "2008.04.10", 0, 8, "小2"},
        // Positions, not separators, delimit the parts: "41" + "xx" is month-day 41.
        GradeCase {20000402, "20080410xx", 0, 7, "小1"}, GradeCase {20000402, "2008", 0, 7, "小1"},
        GradeCase {20000402, "", 0, -2001, ""}));

struct AgeCase {
    std::int32_t birth;
    const char* refDate;
    std::int16_t age;
};

void PrintTo(const AgeCase& c, std::ostream* os)
{
    *os << c.birth << " at \"" << c.refDate << '"';
}

class AgeTest : public ::testing::TestWithParam<AgeCase> { };

TEST_P(AgeTest, CompletedYears)
{
    EXPECT_EQ(AgeAt(GetParam().birth, GetParam().refDate), GetParam().age);
}

INSTANTIATE_TEST_SUITE_P(Birthdays, AgeTest,
    ::testing::Values(AgeCase {19900615, "2008/06/14", 17}, AgeCase {19900615, "2008/06/15", 18},
        AgeCase {19900615, "2008/06/16", 18},
        // No April shift: born April 1, the age changes on April 1 itself.
        AgeCase {20000401, "2008/03/31", 7}, AgeCase {20000401, "2008/04/01", 8},
        AgeCase {20000101, "2008/01/01", 8}, AgeCase {20001231, "2008/12/30", 7},
        AgeCase {0, "2008/04/10", 2008}));

using test::expectError;

TEST(DatesTest, GradeValueOverflowIsErrorSix)
{
    // SchoolAge 2009 for an unset birth date; 2009 + 30758 is the largest 16-bit value.
    EXPECT_EQ(GradeLabel(0, 30758, "2008/04/10"), "");
    expectError(6, [] { GradeLabel(0, 30759, "2008/04/10"); });
    expectError(6, [] { GradeLabel(0, std::numeric_limits<std::int16_t>::max(), "2008/04/10"); });
    // SchoolAge -139 for the largest 32-bit value; -139 - 32630 is one below the 16-bit range.
    EXPECT_EQ(GradeLabel(std::numeric_limits<std::int32_t>::max(), -32629, "2008/04/10"), "");
    expectError(
        6, [] { GradeLabel(std::numeric_limits<std::int32_t>::max(), -32630, "2008/04/10"); });
}

TEST(DatesTest, ReferenceYearBeyondTheArithmeticIsErrorSix)
{
    // A numeric reading of the first four characters can be far larger than four digits.
    expectError(6, [] { SchoolAge(20000402, "9E99/04/10"); });
    expectError(6, [] { AgeAt(20000402, "9E99/04/10"); });
    expectError(6, [] { GradeLabel(20000402, 0, "1E05/04/10"); });
    EXPECT_EQ(SchoolAge(20000402, "1E04/04/10"), 8000);
}

// One time format for the main window's boxes, the ranking lists and the relay lists.
TEST(DatesTest, TimeTextWidthsAndBlanks)
{
    const std::pair<std::int32_t, std::string_view> cases[] = {
        {14523, " 1:45.23"},
        {12345, " 1:23.45"},
        {123456, "12:34.56"},
        {5023, "   50.23"},
        {999, "    9.99"},
        {823, "    8.23"},
        {23, "     .23"},
        {10, "     .10"},
        {0, "        "},
        {7, "        "},
        {9, "        "},
        // Damaged records: the number's text with its sign, cut as the digits are.
        {-5, "        "},
        {-59, "    -.59"},
        {-12345, "-1:23.45"},
        {1234567, "23:45.67"},
        {std::numeric_limits<std::int32_t>::min(), "48:36.48"},
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(timeText(time), text) << time;
}

TEST(DatesTest, HyphenDateAndSeparatedFields)
{
    EXPECT_EQ(hyphenDate(20070815), "2007-08-15");
    EXPECT_EQ(hyphenDate(0), "");
    EXPECT_EQ(hyphenDate(5), "    -  - 5");
    EXPECT_EQ(hyphenDate(123456789), "2345-67-89");
    EXPECT_EQ(hyphenDate(-20070815), "2007-08-15"); // the last 8 characters of "-20070815"
    EXPECT_EQ(separatedDate(200704, 6, "/"), "2007/04");
    EXPECT_EQ(separatedDate(0, 6, "/"), "    /  ");
}

} // namespace
} // namespace swimreg::store
