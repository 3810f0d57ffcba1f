// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <QString>

#include <cstddef>

namespace swimreg::gui {

// A widget under its control name, so tests and readers find it as the window's control list
// names it.
template<class Widget> Widget* named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// The name of element i of a control array: "txtKiroku(3)".
inline QString indexed(const char* name, std::size_t i)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

} // namespace swimreg::gui
