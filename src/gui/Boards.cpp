// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/Boards.h"

#include "gui/BusyPointer.h"
#include "gui/ClickableLabel.h"
#include "gui/Controls.h"
#include "gui/QtText.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "register/MainWindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace swimreg::gui {

// The sheet replaces any style sheet the window had and reaches every QLabel below it; the colours
// come from the palette's highlight roles, so they follow whatever palette is in force.
void highlightFocusedLabels(QWidget* window)
{
    window->setStyleSheet(QStringLiteral("QLabel:focus { background-color: palette(highlight); "
                                         "color: palette(highlighted-text); }"));
}

// Each lambda captures its own page by value, so button p always reports p. The owner is the
// context of each connection, and the trailing stretch packs the buttons to the left.
QHBoxLayout* pageButtons(
    std::array<QPushButton*, 10>& cmdPage, QWidget* owner, const std::function<void(int)>& clicked)
{
    auto* row = new QHBoxLayout;
    for (std::size_t p = 0; p < cmdPage.size(); ++p) {
        const int page = static_cast<int>(p);
        cmdPage[p] = named(
            new QPushButton(toQ(platform::text::fullWidthDigits(page, 1))), indexed("cmdPage", p));
        row->addWidget(cmdPage[p]);
        QObject::connect(
            cmdPage[p], &QPushButton::clicked, owner, [clicked, page] { clicked(page); });
    }
    row->addStretch();
    return row;
}

ClickableLabel* placeLabel(const char* name, std::size_t index)
{
    auto* label = named(new ClickableLabel, indexed(name, index));
    // The width is measured in the label's own font as thirteen half-width zeros, so it follows
    // the font the widget ends up with.
    label->setMinimumWidth(
        QFontMetrics(label->font()).horizontalAdvance(QString(13, QLatin1Char('0'))));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // This gives the label strong focus, so Tab reaches it and Enter or Space open it.
    label->setKeyboardActivation(true);
    return label;
}

QLabel* messageLabel()
{
    auto* label = named(new QLabel, QStringLiteral("lblMessage"));
    label->setStyleSheet(QStringLiteral("color: red"));
    label->setWordWrap(true);
    return label;
}

void runEvent(
    platform::Dialogs& dialogs, std::string_view caption, const std::function<void()>& event)
{
    // The busy pointer is made inside the try, so it is gone before the catch shows the message,
    // and the operator answers with the normal pointer. Only std::exception is caught; anything
    // else passes on to the caller.
    try {
        BusyPointer busy;
        event();
    } catch (const std::exception& e) {
        dialogs.tell(reg::failureText(e), caption);
    }
}

bool formKey(QWidget* window, const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    // A synthetic Tab press goes to the focused widget, or to the window when nothing has focus,
    // and Qt's focus chain moves on from there.
    case Qt::Key_Enter: {
        // What Tab does: the next box in the window's order.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, &tab);
        return true;
    }
    case Qt::Key_Escape:
        // close runs the window's closeEvent exactly as the close box does.
        window->close();
        return true;
    default:
        return false;
    }
}

} // namespace swimreg::gui
