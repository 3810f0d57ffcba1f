// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/Printing.h"

#include "gui/BusyPointer.h"
#include "platform/qt/PrintPreview.h"
#include "platform/qt/QtPrinters.h"

#include <QSettings>

namespace swimreg::gui {

namespace {

const QString kPreviewKey = QStringLiteral("print/preview");

} // namespace

bool previewWanted()
{
    // With no stored choice the answer is true, so a first run previews.
    return QSettings().value(kPreviewKey, true).toBool();
}

void setPreviewWanted(bool wanted)
{
    QSettings().setValue(kPreviewKey, wanted);
}

void printAsChosen(QWidget* parent, const Layout& layout)
{
    // Straight printing runs the layout on the system printer under whatever pointer the caller
    // holds.
    if (!previewWanted()) {
        platform::qt::SystemPrinter printer;
        layout(printer);
        return;
    }
    // During the preview the pointer is normal; a busy one comes back when the preview ends.
    const NormalPointer normal;
    platform::qt::previewAndPrint(parent, layout);
}

} // namespace swimreg::gui
