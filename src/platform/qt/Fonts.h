// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

namespace swimreg::platform::qt {

// Maps the Windows face names the layouts and windows ask for ("ＭＳ 明朝", "ＭＳ ゴシック", their
// proportional forms and the ASCII spellings) to the IPA fonts, whose half-width and full-width
// characters are exactly half an em and one em wide, as the layouts' fixed positions assume.
// Safe to call more than once; needs a QGuiApplication.
void installFontSubstitutions();

} // namespace swimreg::platform::qt
