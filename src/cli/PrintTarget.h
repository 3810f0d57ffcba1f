// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Printer.h"

#include <memory>
#include <string>

namespace swimreg::cli {

class QtPrinting;

// The printer "--print-to" names, the one place where a command's printout finds its backend:
// "trace:FILE" needs nothing more; "printer" and "pdf:FILE" draw with Qt, so the Qt printing
// plugin is loaded for them and its Qt application (offscreen when there is no display) kept
// as long as the printer. Throws UsageError for anything else.
class PrintTarget {
public:
    explicit PrintTarget(const std::string& target);
    ~PrintTarget();
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    platform::Printer& printer() { return *m_printer; }

private:
    // Declared first so that it outlives the printer.
    std::unique_ptr<QtPrinting> m_qt;
    std::unique_ptr<platform::Printer> m_printer;
};

} // namespace swimreg::cli
