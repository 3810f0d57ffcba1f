// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Error.h"

#include <gtest/gtest.h>

namespace swimreg::test {

// The call must end with a platform::Error of the given number.
void expectError(int number, auto&& call)
{
    try {
        call();
        ADD_FAILURE() << "no error, expected error " << number;
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), number) << e.what();
    }
}

} // namespace swimreg::test
