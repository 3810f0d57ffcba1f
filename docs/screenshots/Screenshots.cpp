// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
//
// Pictures of the guide: every window on a fresh demonstration installation, in the state the
// guide describes, written as PNG files named after the window. Run under the offscreen platform
// (or any display); the installation goes under a temporary drives root.
#include "gui/Application.h"
#include "gui/ClickableLabel.h"
#include "gui/frmDantai.h"
#include "gui/frmKanriBasho.h"
#include "gui/frmKanriDan.h"
#include "gui/frmKanriken.h"
#include "gui/frmKensaku.h"
#include "gui/frmKozin.h"
#include "gui/frmRShuse.h"
#include "gui/frmTorDr.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "startup/DemoInstallation.h"
#include "store/WorkingValues.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

using namespace swimreg;

namespace {

QString g_folder;
int g_failures = 0;

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void save(QWidget* widget, const QString& name)
{
    if (!widget) {
        std::fprintf(stderr, "screenshots: no window for %s\n", qPrintable(name));
        ++g_failures;
        return;
    }
    settle();
    const QString file = g_folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!widget->grab().save(file)) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(file));
        ++g_failures;
        return;
    }
    std::printf("%s\n", qPrintable(file));
}

// A menu as it drops down from the menu bar.
void saveMenu(QMenu* menu, const QString& name)
{
    menu->ensurePolished();
    menu->resize(menu->sizeHint());
    save(menu, name);
}

// Grabs the modal window `open` shows, after `prepare` filled it in, then closes it.
void saveModal(const QString& name, const std::function<void()>& open,
    const std::function<void(QWidget*)>& prepare = {})
{
    QTimer::singleShot(0, [name, prepare] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && prepare)
            prepare(modal);
        save(modal, name);
        if (modal)
            modal->close();
    });
    open();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    if (argc != 3) {
        std::fprintf(stderr, "usage: swimreg-screenshots DRIVES-ROOT OUTPUT-FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    g_folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(g_folder);

    // One fixed day, so that the installation and every date shown are the same on each run.
    const platform::Clock clock(platform::Date {2026, 6, 1});
    const platform::Drives drives(root);
    if (!startup::installationExists(drives))
        startup::createDemoInstallation(drives, clock);

    store::WorkingValues wv {platform::Drives(root)};
    // No question comes up on the way: every window only opens.
    platform::ScriptedDialogs dialogs;

    gui::frmTorDr start(wv, clock, dialogs);
    if (!start.start()) {
        std::fprintf(stderr, "screenshots: the start window did not start\n");
        return 1;
    }
    start.show();
    save(&start, QStringLiteral("frmTorDr"));

    gui::frmKozin main(wv, clock, dialogs);
    main.start(start.lblVersion->text());
    start.hide();
    main.show();
    QApplication::setActiveWindow(&main);
    save(&main, QStringLiteral("frmKozin"));
    int menuNumber = 0;
    for (QAction* action : main.menuBar()->actions()) {
        if (QMenu* menu = action->menu())
            saveMenu(menu, QStringLiteral("menu-%1").arg(++menuNumber));
    }

    // The search by kana, with a family name typed and its competitors listed.
    saveModal(
        QStringLiteral("frmKensaku"), [&] { Q_EMIT main.lblIdx[1]->doubleClicked(); },
        [](QWidget* modal) {
            if (auto* search = qobject_cast<gui::frmKensaku*>(modal)) {
                search->txtKey[1]->setText(QStringLiteral("ｻﾄｳ"));
                QTest::keyClick(search->txtKey[1], Qt::Key_Return);
            }
        });

    main.mnuKanriken->trigger();
    auto* kanriken = main.findChild<gui::frmKanriken*>();
    save(kanriken, QStringLiteral("frmKanriken"));
    if (kanriken) {
        Q_EMIT kanriken->lblKen[13]->doubleClicked();
        save(kanriken->findChild<gui::frmKenShusei*>(), QStringLiteral("frmKenShusei"));
        kanriken->close();
    }

    main.mnuDantaiItem->trigger();
    auto* kanriDan = main.findChild<gui::frmKanriDan*>();
    QApplication::setActiveWindow(kanriDan);
    save(kanriDan, QStringLiteral("frmKanriDan"));
    if (kanriDan) {
        Q_EMIT kanriDan->lblDantai[1]->doubleClicked();
        save(kanriDan->dantai(), QStringLiteral("frmDantai"));
        kanriDan->close();
    }

    main.mnuBashoItem->trigger();
    auto* kanriBasho = main.findChild<gui::frmKanriBasho*>();
    QApplication::setActiveWindow(kanriBasho);
    save(kanriBasho, QStringLiteral("frmKanriBasho"));
    if (kanriBasho) {
        saveModal(
            QStringLiteral("frmBasho"), [&] { Q_EMIT kanriBasho->lblDantai[1]->doubleClicked(); });
        kanriBasho->close();
    }

    // The relays of the demonstration meet, read in first so that the maintenance window shows
    // the men's 100 m medley relays of the first prefecture.
    main.mnuRIn->trigger();
    main.mnuRShuse->trigger();
    auto* relays = main.findChild<gui::frmRShuse*>();
    QApplication::setActiveWindow(relays);
    save(relays, QStringLiteral("frmRShuse"));
    if (relays)
        relays->close();

    // The printing desk, the team data file and the ranking window, as they open.
    saveModal(QStringLiteral("frmInsatu"), [&] { main.mnuIndItem->trigger(); });
    saveModal(QStringLiteral("frmInsatu2"), [&] { main.mnuDanItem->trigger(); });
    saveModal(QStringLiteral("frmRank"), [&] { main.mnuRankItem->trigger(); });

    return g_failures == 0 ? 0 : 1;
}
