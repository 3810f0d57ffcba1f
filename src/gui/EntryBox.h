// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <QLineEdit>

#include <cstddef>

namespace swimreg::gui {

// A text box of the main window: it reports Enter (and, when asked, Up and Down) instead of
// handling them, reports when the focus moves on to another control, and takes the focus from
// the keyboard with the caret at the start and nothing selected, so that what the operator types
// goes in front of the value shown.
class EntryBox : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    void setReportsArrows(bool reports) { m_reportsArrows = reports; }
    // The caret position counted in characters, as the entry rules count.
    std::size_t caretCharacters() const;

signals:
    void enterPressed();
    void arrowPressed(bool up);
    // The focus went to another control of the window (not to another window or a popup).
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_reportsArrows = false;
};

} // namespace swimreg::gui
