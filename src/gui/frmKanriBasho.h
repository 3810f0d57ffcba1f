// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "reference/Venues.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace swimreg::platform {
class Dialogs;
}

namespace swimreg::gui {

class ClickableLabel;

// The venue edit: the venue number and its name. It has no buttons; however it is closed (the
// close box, Escape), the name is written as the venue its number box holds then.
class frmBasho : public QDialog {
    Q_OBJECT

public:
    explicit frmBasho(const reference::VenueEdit& edit, QWidget* parent = nullptr);

    QLineEdit* txtNo = nullptr;
    QLineEdit* txtBasho = nullptr;
};

// The venue list: ten pages of a hundred venue names; a double-click (or Enter) on a name opens
// the venue edit, whose closing writes the name, and the page is shown again.
class frmKanriBasho : public QWidget {
    Q_OBJECT

public:
    frmKanriBasho(store::WorkingValues& wv, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    reference::VenueList& logic() { return m_logic; }

    std::array<QPushButton*, reference::kVenuePages> cmdPage {};
    std::array<ClickableLabel*, reference::kVenuePlaces> lblDantai {};

private:
    void handle(const std::function<void()>& event);
    void placeDoubleClicked(int place);
    void refresh();

    platform::Dialogs& m_dialogs;
    reference::VenueList m_logic;
};

} // namespace swimreg::gui
