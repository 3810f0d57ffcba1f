// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

class QApplication;

namespace swimreg::gui {

// Japanese standard dialogs, the substitutes for the Windows fonts and the window font. Called
// once by the program and by every window test, before any widget is created.
void initApplication(QApplication& app);

// The font of the windows, as the old screens were laid out for it.
inline constexpr const char16_t* kWindowFontName = u"ＭＳ ゴシック";
inline constexpr int kWindowFontPointSize = 9;

} // namespace swimreg::gui
