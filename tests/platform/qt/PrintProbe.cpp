// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
// Prints the sample page on the system's default printer and checks what arrives.
//   print_probe print FILE   the default queue writes FILE: wait for it (30 s at most), check it
//   print_probe no-printer   there is no default printer: the job must fail with a clear error
#include "PdfWords.h"
#include "platform/Error.h"
#include "platform/qt/QtPrinters.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace swimreg;

int printAndCheck(const std::filesystem::path& out)
{
    platform::qt::SystemPrinter printer;
    test::printSamplePage(printer);

    return test::checkPrintout(out, test::checkSamplePage);
}

int expectNoPrinter()
{
    platform::qt::SystemPrinter printer;
    try {
        test::printSamplePage(printer);
    } catch (const platform::Error& error) {
        std::printf("%s\n", error.what());
        return error.number() == 482 && std::strstr(error.what(), "プリンタが設定されていません")
            ? 0
            : 1;
    }
    std::fprintf(stderr, "printed without a default printer\n");
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        if (argc == 3 && std::strcmp(argv[1], "print") == 0)
            return printAndCheck(argv[2]);
        if (argc == 2 && std::strcmp(argv[1], "no-printer") == 0)
            return expectNoPrinter();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: print_probe print FILE | no-printer\n");
    return 2;
}
