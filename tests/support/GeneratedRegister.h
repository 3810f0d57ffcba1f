// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "store/WorkingValues.h"

#include <cstdint>

namespace swimreg::test {

// Replaces the register of the current prefecture and sex with `count` competitors written in
// one go, the size a national register reaches. Competitor k (1-based) has the number
// 1000000 + k, a kana name "ｶﾅ" + k, the name "選手" + k, a birth date in 1980-2009 and the
// main team 13001; every birth date contains "19" or "20", so the key "0" in the number box
// and an empty key find everyone. The register is left closed.
void writeGeneratedRegister(store::WorkingValues& wv, std::int32_t count);

} // namespace swimreg::test
