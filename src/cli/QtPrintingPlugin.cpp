// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "cli/QtPrinting.h"
#include "platform/qt/QtPrinters.h"

#include <QGuiApplication>

#include <cstdlib>
#include <optional>

namespace swimreg::cli {
namespace {

bool hasDisplay()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

class QtApplicationPrinting : public QtPrinting {
public:
    QtApplicationPrinting()
    {
        if (QCoreApplication::instance())
            return;
        if (!hasDisplay() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_application.emplace(m_argc, m_argv);
    }

    std::unique_ptr<platform::Printer> makePrinter(std::string_view target) override
    {
        return platform::qt::makePrinter(target);
    }

private:
    // The arguments the application keeps referring to.
    int m_argc = 1;
    char m_name[12] = "swimreg-cli";
    char* m_argv[2] = {m_name, nullptr};
    std::optional<QGuiApplication> m_application;
};

} // namespace
} // namespace swimreg::cli

extern "C" __attribute__((visibility("default"))) swimreg::cli::QtPrinting*
swimreg_open_qt_printing()
{
    return new swimreg::cli::QtApplicationPrinting;
}
