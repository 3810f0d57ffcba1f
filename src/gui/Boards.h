// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

namespace swimreg::platform {
class Dialogs;
}

namespace swimreg::gui {

class ClickableLabel;

// The pieces the paged boards (teams, venues) and the maintenance windows share.

// A window of focusable labels shows the label that has the focus highlighted.
void highlightFocusedLabels(QWidget* window);

// Buttons cmdPage(0..9) captioned "０".."９" in a row; `clicked` gets the page.
QHBoxLayout* pageButtons(
    std::array<QPushButton*, 10>& cmdPage, QWidget* owner, const std::function<void(int)>& clicked);

// A framed place of a board, wide enough for a 12-byte name, that a double-click or Enter opens.
ClickableLabel* placeLabel(const char* name, std::size_t index);

// A red line that tells the operator what went wrong, without a message box.
QLabel* messageLabel();

// One event of a window, under the busy pointer; an error it ends with is told under the
// window's caption, and the window stays usable.
void runEvent(
    platform::Dialogs& dialogs, std::string_view caption, const std::function<void()>& event);

// The keys of a form window: Enter (which a text box leaves alone) goes on to the next box,
// Escape closes the window as its close box does. True when the key was one of them.
bool formKey(QWidget* window, const QKeyEvent* event);

} // namespace swimreg::gui
