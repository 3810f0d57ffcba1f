// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/ClickableLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace swimreg::gui {

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    // Each press clears the flag, so a double-click flag left over can never swallow a later
    // click.
    QLabel::mousePressEvent(event);
    m_doubleClicked = false;
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Only the left button counts, as it does for double-clicks.
    if (event->button() != Qt::LeftButton)
        return;
    // The release that ends a double-click is no click of its own.
    if (m_doubleClicked) {
        m_doubleClicked = false;
        return;
    }
    // Like a button, a click counts only when the release lands inside the label. A double-click
    // gives clicked on its first release, doubleClicked here, and nothing on the last release.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The flag is set before the signal, so the release that follows is swallowed even if a slot
    // opens a window.
    m_doubleClicked = true;
    emit doubleClicked();
}

void ClickableLabel::setKeyboardActivation(bool on)
{
    m_keyboard = on;
    // With keyboard activation off, the label takes no focus and Enter and Space go to QLabel.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void ClickableLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    // Hovering the mouse and gaining focus raise the same signal, so a board can react to both
    // alike.
    emit hovered();
}

void ClickableLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    emit hovered();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_keyboard && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        emit doubleClicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace swimreg::gui
