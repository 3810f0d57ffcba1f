// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/EntryBox.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace swimreg::gui {

std::size_t EntryBox::caretCharacters() const
{
    return static_cast<std::size_t>(text().left(cursorPosition()).toUcs4().size());
}

void EntryBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit enterPressed();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_reportsArrows) {
            event->accept();
            emit arrowPressed(event->key() == Qt::Key_Up);
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void EntryBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A click places the caret where it points, and a window coming back keeps it where it was;
    // from the keyboard (Tab, Enter, arrows) the box is entered at its start, unselected.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        deselect();
        setCursorPosition(0);
        break;
    default:
        break;
    }
}

void EntryBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusLeft();
}

} // namespace swimreg::gui
