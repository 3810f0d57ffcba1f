// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Printer.h"

#include <functional>

class QWidget;

namespace swimreg::gui {

// A printout as the core writes it, against the printer interface.
using Layout = std::function<void(platform::Printer&)>;
// Where a window sends its printouts; tests put a trace in its place.
using PrintRoute = std::function<void(QWidget* parent, const Layout& layout)>;

// The operator's choice, kept between runs: every printout is shown in the print preview first
// (from which it goes to paper), or goes straight to the default printer.
bool previewWanted();
void setPreviewWanted(bool wanted);

// The program's route: the preview or the default printer, as the choice says. While a preview is
// open the pointer is the normal one.
void printAsChosen(QWidget* parent, const Layout& layout);

} // namespace swimreg::gui
