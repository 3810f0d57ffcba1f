// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "cli/PrintTarget.h"

#include "cli/Cli.h"
#include "cli/QtPrinting.h"

#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace swimreg::cli {

namespace {

constexpr std::string_view kTracePrefix = "trace:";

// Loads the Qt printing plugin from the program's own folder. It stays loaded until the
// program ends: Qt does not survive being unloaded.
std::unique_ptr<QtPrinting> openQtPrinting()
{
#ifdef SWIMREG_QT_PRINTING_PLUGIN
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Beside the program in a build tree; in the library folder once installed.
    std::filesystem::path plugin = program.parent_path() / SWIMREG_QT_PRINTING_PLUGIN;
#ifdef SWIMREG_QT_PRINTING_PLUGIN_DIR
    if (!std::filesystem::exists(plugin, error)) {
        plugin
            = (program.parent_path() / SWIMREG_QT_PRINTING_PLUGIN_DIR / SWIMREG_QT_PRINTING_PLUGIN)
                  .lexically_normal();
    }
#endif
    void* handle = ::dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw std::runtime_error(std::string("cannot load the printing plugin: ") + ::dlerror());
    auto* open = reinterpret_cast<OpenQtPrinting*>(::dlsym(handle, kOpenQtPrintingSymbol));
    if (!open)
        throw std::runtime_error("cannot load the printing plugin: " + plugin.string() + " has no "
            + kOpenQtPrintingSymbol);
    return std::unique_ptr<QtPrinting>(open());
#else
    return nullptr;
#endif
}

} // namespace

PrintTarget::PrintTarget(const std::string& target)
{
    // The trace stays free of Qt, so it works where no Qt platform can start.
    if (target.starts_with(kTracePrefix) && target.size() > kTracePrefix.size()) {
        m_printer = std::make_unique<platform::TracePrinter>(
            std::filesystem::path(target.substr(kTracePrefix.size())));
        return;
    }
    m_qt = openQtPrinting();
    if (!m_qt)
        throw UsageError {"this build prints only to trace:FILE: " + target};
    try {
        m_printer = m_qt->makePrinter(target);
    } catch (const std::invalid_argument& e) {
        throw UsageError {e.what()};
    }
}

PrintTarget::~PrintTarget() = default;

} // namespace swimreg::cli
