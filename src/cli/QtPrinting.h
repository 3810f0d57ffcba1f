// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Printer.h"

#include <memory>
#include <string_view>

namespace swimreg::cli {

// The Qt printers of the command-line program live in a plugin beside it, loaded only when a
// printout goes to one of them: the program starts without Qt, and runs where Qt is missing.
class QtPrinting {
public:
    QtPrinting() = default;
    virtual ~QtPrinting() = default;
    QtPrinting(const QtPrinting&) = delete;
    QtPrinting& operator=(const QtPrinting&) = delete;

    // The printer "--print-to" names; throws std::invalid_argument for a name it does not know.
    // The printer must be destroyed before this object.
    virtual std::unique_ptr<platform::Printer> makePrinter(std::string_view target) = 0;
};

// The plugin's one entry point: a new QtPrinting, owned by the caller, that has started Qt
// (offscreen when there is no display) and keeps it running as long as it lives.
using OpenQtPrinting = QtPrinting*();
inline constexpr char kOpenQtPrintingSymbol[] = "swimreg_open_qt_printing";

} // namespace swimreg::cli
