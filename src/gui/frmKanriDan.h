// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "gui/Printing.h"
#include "teams/TeamList.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace swimreg::platform {
class Dialogs;
}

namespace swimreg::gui {

class ClickableLabel;
class frmDantai;

// The team list: ten pages of a hundred places of the current prefecture's teams. A double-click
// (or Enter on a place) opens the team data window for that place; the page is filled again
// whenever the window becomes active. Closing it closes the team data window too, which writes
// its team first. Every event goes to teams::TeamList.
class frmKanriDan : public QWidget {
    Q_OBJECT

public:
    frmKanriDan(store::WorkingValues& wv, platform::Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmKanriDan() override;

    teams::TeamList& logic() { return m_logic; }
    // The team data window, once a place was opened.
    frmDantai* dantai() const;
    void setPrintRoute(PrintRoute route) { m_print = std::move(route); }

    std::array<QPushButton*, teams::kTeamPages> cmdPage {};
    std::array<ClickableLabel*, teams::kTeamPlaces> lblBango {};
    std::array<ClickableLabel*, teams::kTeamPlaces> lblDantai {};
    QLabel* lblKanriDan = nullptr;
    QPushButton* cmdInsatu = nullptr;
    // What could not be read, told without a message box.
    QLabel* lblMessage = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeDoubleClicked(int place);
    void refresh();

    teams::TeamList m_logic;
    platform::Dialogs& m_dialogs;
    QPointer<frmDantai> m_dantai;
    PrintRoute m_print = printAsChosen;
};

} // namespace swimreg::gui
