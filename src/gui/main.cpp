// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/Application.h"
#include "gui/MessageBoxDialogs.h"
#include "gui/frmKozin.h"
#include "gui/frmTorDr.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/Error.h"
#include "store/WorkingValues.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

using namespace swimreg;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    QIcon icon;
    for (const char* size : {"16x16", "32x32", "48x48", "64x64", "256x256"})
        icon.addFile(QStringLiteral(":/icons/%1/swimreg.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.swimreg.swimreg"));
    // The start window and the main window take turns; only "終" ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    gui::MessageBoxDialogs dialogs;
    std::optional<platform::Clock> clock;
    try {
        clock = platform::Clock::fromEnvironment();
    } catch (const platform::Error& e) {
        dialogs.tell("Err No." + std::to_string(e.number()) + "です\n" + e.context(),
            startup::StartWindow::caption);
        return 1;
    }
    store::WorkingValues wv {platform::Drives(platform::Drives::defaultRoot())};

    // Each showing of the start window is a fresh one that reads the control files again.
    std::function<void()> showStartWindow = [&] {
        auto* start = new gui::frmTorDr(wv, *clock, dialogs);
        start->setAttribute(Qt::WA_DeleteOnClose);
        dialogs.setParent(start);
        QObject::connect(
            start, &gui::frmTorDr::endProgram, &app, &QApplication::quit, Qt::QueuedConnection);
        // The main window opens while the start window is still there to lend it its version.
        QObject::connect(start, &gui::frmTorDr::openMainWindow, &app, [&, start] {
            auto* main = new gui::frmKozin(wv, *clock, dialogs);
            main->setAttribute(Qt::WA_DeleteOnClose);
            dialogs.setParent(main);
            QObject::connect(main, &gui::frmKozin::showStartWindow, &app,
                [&] { QTimer::singleShot(0, &app, showStartWindow); });
            QObject::connect(
                main, &gui::frmKozin::endProgram, &app, &QApplication::quit, Qt::QueuedConnection);
            main->start(start->lblVersion->text());
            main->show();
        });
        if (!start->start()) {
            delete start;
            QApplication::quit();
            return;
        }
        start->show();
    };
    QTimer::singleShot(0, &app, showStartWindow);
    return QApplication::exec();
}
