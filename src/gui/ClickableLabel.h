// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <QLabel>

namespace swimreg::gui {

// A label that reports clicks and double-clicks, in the order the old labels did: a double-click
// is a click followed by a double-click, never a second click.
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The label takes the focus by Tab and a click; Enter or Space then act as a double-click,
    // so that a board of places is usable without the mouse.
    void setKeyboardActivation(bool on);

signals:
    void clicked();
    void doubleClicked();
    // The mouse came over the label, or the label got the focus.
    void hovered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_doubleClicked = false;
    bool m_keyboard = false;
};

} // namespace swimreg::gui
