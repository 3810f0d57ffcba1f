// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <cstddef>
#include <string_view>

namespace swimreg::startup::demo {

// The "no photo" picture, c:\hakuten\ctl\dsc9999.jpg.
std::string_view placeholderPhoto();
// One of a few portraits, chosen by i.
std::string_view portrait(std::size_t i);

} // namespace swimreg::startup::demo
