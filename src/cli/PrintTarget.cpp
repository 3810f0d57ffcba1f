// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "cli/PrintTarget.h"

#include "cli/Cli.h"

#ifdef SWIMREG_CLI_QT
#include "platform/qt/QtPrinters.h"

#include <QGuiApplication>

#include <cstdlib>
#include <stdexcept>
#endif

#include <filesystem>
#include <string_view>

namespace swimreg::cli {

namespace {

constexpr std::string_view kTracePrefix = "trace:";

#ifdef SWIMREG_CLI_QT
// A Qt application for the Qt printers, with the arguments it keeps referring to.
struct QtApplication {
    int argc = 1;
    char name[12] = "swimreg-cli";
    char* argv[2] = {name, nullptr};
    QGuiApplication application {argc, argv};
};

bool hasDisplay()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

std::shared_ptr<void> startQt()
{
    if (QCoreApplication::instance())
        return {};
    if (!hasDisplay() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_shared<QtApplication>();
}
#endif

} // namespace

PrintTarget::PrintTarget(const std::string& target)
{
    // The trace stays free of Qt, so it works where no Qt platform can start.
    if (target.starts_with(kTracePrefix) && target.size() > kTracePrefix.size()) {
        m_printer = std::make_unique<platform::TracePrinter>(
            std::filesystem::path(target.substr(kTracePrefix.size())));
        return;
    }
#ifdef SWIMREG_CLI_QT
    m_application = startQt();
    try {
        m_printer = platform::qt::makePrinter(target);
    } catch (const std::invalid_argument& e) {
        throw UsageError {e.what()};
    }
#else
    throw UsageError {"this build prints only to trace:FILE: " + target};
#endif
}

PrintTarget::~PrintTarget() = default;

} // namespace swimreg::cli
