// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Numbers.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

namespace swimreg::platform::num {
namespace {

// An input text and the value val must read from it.
struct ValCase {
    const char* text;
    double value;
};

class ValTest : public ::testing::TestWithParam<ValCase> { };

TEST_P(ValTest, ReadsTheLeadingNumber)
{
    EXPECT_DOUBLE_EQ(val(GetParam().text), GetParam().value);
}

// val skips blanks anywhere ("1 2 3" gives 123), stops at the first character that cannot continue
// the number ("1.2.3" gives 1.2, "1-2" gives 1), takes E or D as exponents, and reads &H and &O as
// hex and octal, with &hFFFF giving -1.
INSTANTIATE_TEST_SUITE_P(Texts, ValTest,
    ::testing::Values(ValCase {"", 0}, ValCase {"   ", 0}, ValCase {"abc", 0}, ValCase {"  42", 42},
        ValCase {"1 2 3", 123}, ValCase {"034001", 34001}, ValCase {"12abc", 12},
        ValCase {"1.5", 1.5}, ValCase {"1.2.3", 1.2}, ValCase {"-7", -7}, ValCase {"+8", 8},
        ValCase {"1-2", 1}, ValCase {"1E3", 1000}, ValCase {"2d2", 200}, ValCase {"12E", 12},
        ValCase {"&H1F", 31}, ValCase {"&hFFFF", -1}, ValCase {"&O17", 15}, ValCase {"&H", 0},
        // Full-width digits are not digits.
        ValCase {"１２", 0}, ValCase {"19991122", 19991122}, ValCase {" 0", 0},
        ValCase {"00012", 12}));

TEST(NumbersTest, StrPutsTheSignBlank)
{
    // Non-negative numbers get a leading blank in the sign's place, and a fraction below 1 drops
    // its leading zero: 0.25 gives " .25".
    EXPECT_EQ(str(std::int64_t {19991122}), " 19991122");
    EXPECT_EQ(str(std::int64_t {0}), " 0");
    EXPECT_EQ(str(std::int64_t {-5}), "-5");
    EXPECT_EQ(str(1.5), " 1.5");
    EXPECT_EQ(str(0.25), " .25");
    EXPECT_EQ(str(-0.5), "-.5");
    EXPECT_EQ(str(34001.0), " 34001");
}

TEST(NumbersTest, RoundsHalvesToEven)
{
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 give 2, -2.5 gives -2.
    EXPECT_EQ(toInt32(0.5), 0);
    EXPECT_EQ(toInt32(1.5), 2);
    EXPECT_EQ(toInt32(2.5), 2);
    EXPECT_EQ(toInt32(-2.5), -2);
    EXPECT_EQ(toInt32(2.6), 3);
}

TEST(NumbersTest, OverflowIsErrorSix)
{
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_EQ(toInt16(-32768), -32768);
    EXPECT_EQ(toInt32(2147483647.0), 2147483647);
    // 32767.5 rounds to the even 32768, one past the Int16 maximum, so it fails with error 6, as
    // does -32769.
    for (double v : {32767.5, -32769.0}) {
        try {
            toInt16(v);
            ADD_FAILURE() << v;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 6);
        }
    }
    EXPECT_THROW(toInt32(2147483648.0), Error);
    // val reads the 11 digits as a double without error; only the conversion to Int32 throws.
    EXPECT_THROW(toInt32(val("99999999999")), Error);
    EXPECT_THROW(checkedInt16(40000), Error);
}

} // namespace
} // namespace swimreg::platform::num
