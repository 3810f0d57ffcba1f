// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/BusyPointer.h"

#include <QApplication>

namespace swimreg::gui {

NormalPointer::NormalPointer()
    : m_busy(QApplication::overrideCursor() != nullptr)
{
    if (m_busy)
        QApplication::restoreOverrideCursor();
}

NormalPointer::~NormalPointer()
{
    if (m_busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::BusyPointer()
{
    // Each BusyPointer pushes one override cursor and pops one at its end, so their lifetimes must
    // nest.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    QApplication::restoreOverrideCursor();
}

bool NormalPointerDialogs::askOkCancel(std::string_view text, std::string_view title)
{
    // Every question and message to the inner dialogs runs with one busy level lifted.
    NormalPointer normal;
    return m_inner.askOkCancel(text, title);
}

void NormalPointerDialogs::tell(std::string_view text, std::string_view title)
{
    NormalPointer normal;
    m_inner.tell(text, title);
}

platform::Answer NormalPointerDialogs::askCancelRetryContinue(
    std::string_view text, std::string_view title)
{
    NormalPointer normal;
    return m_inner.askCancelRetryContinue(text, title);
}

} // namespace swimreg::gui
