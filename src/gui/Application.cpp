// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/Application.h"

#include "gui/QtText.h"
#include "platform/qt/Fonts.h"
#include "startup/StartWindow.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace swimreg::gui {

void initApplication(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    platform::qt::installFontSubstitutions();
    // Outlines at every size: on a screen without anti-aliasing the Gothic face's embedded
    // bitmaps for small sizes draw a period with a comma's tail ("demo,mos"). Widgets that
    // change the size keep the preference.
    QFont font(QString::fromUtf16(kWindowFontName), kWindowFontPointSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);
    QApplication::setOrganizationName(QStringLiteral("swimreg"));
    QApplication::setApplicationName(QStringLiteral("swimreg"));
    // The name Qt's own boxes and dialogs carry, the same as the program's message boxes.
    QApplication::setApplicationDisplayName(toQ(startup::StartWindow::caption));
}

} // namespace swimreg::gui
