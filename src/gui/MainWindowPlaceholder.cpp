// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/MainWindowPlaceholder.h"

#include "gui/QtText.h"
#include "platform/Error.h"
#include "startup/ControlFiles.h"
#include "store/WorkingValues.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace swimreg::gui {

namespace {

std::string settingsText(const store::WorkingValues& wv)
{
    // The control files are opened relative to the drives held in the working values.
    const startup::ControlFiles files(wv.drives);
    std::string text;
    // The reads run in order. The first one that fails stops the rest and adds one line with its
    // error number, and lines read before it stay. For example, a failing transfer-folder read
    // leaves the registration line followed by the error line.
    try {
        text += "登録データ: " + files.readRegistrationFolder().folder + "\n";
        text += "転送データ: " + files.readTransferFolder() + "\n";
        const auto entry = files.readEntrySettings();
        text += "申込データ: " + entry.folder + "\n";
        text += "申込ファイル: " + entry.fileName + "\n";
    } catch (const platform::Error& e) {
        text += "Err No." + std::to_string(e.number()) + "です\n";
    }
    // The mode line is always added, even after an error. In web mode it carries the web base.
    text += std::string("モード: ") + (wv.webMode ? "ｲﾝﾀｰﾈｯﾄ " + wv.webBase : "ﾛｰｶﾙ");
    return text;
}

} // namespace

MainWindowPlaceholder::MainWindowPlaceholder(const store::WorkingValues& wv, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmKozin"));
    setWindowTitle(QStringLiteral("競技者"));
    // The text is taken once, when the window is built; it does not change while the window is
    // open.
    lblSettings = new QLabel(toQ(settingsText(wv)));
    lblSettings->setObjectName(QStringLiteral("lblSettings"));
    // Selectable by mouse, so the operator can copy a folder path.
    lblSettings->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdOwari = new QPushButton(QStringLiteral("終わり"));
    cmdOwari->setObjectName(QStringLiteral("cmdOwari"));
    // An auto-default button with the focus clicks on Enter, so Enter alone closes the window.
    cmdOwari->setAutoDefault(true);
    setMinimumSize(360, 160);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSettings, 1, Qt::AlignTop);
    layout->addWidget(cmdOwari, 0, Qt::AlignRight);
    // The button goes through close, so it reaches closeEvent and the closed signal like the close
    // box.
    connect(cmdOwari, &QPushButton::clicked, this, &QWidget::close);
    cmdOwari->setFocus();
}

void MainWindowPlaceholder::closeEvent(QCloseEvent* event)
{
    // The close is always accepted, and closed is emitted only after that.
    event->accept();
    emit closed();
}

} // namespace swimreg::gui
