// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "teams/TeamData.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace swimreg::teams {
struct TeamEdit;
}

namespace swimreg::gui {

// The team data window: no buttons; it reads its slot whenever it becomes the active window and
// writes it whenever it stops being active or closes. Enter moves to the next box, Escape closes
// the window as its close box does. Every event goes to teams::TeamData.
class frmDantai : public QWidget {
    Q_OBJECT

public:
    explicit frmDantai(teams::TeamList& list, QWidget* parent = nullptr);

    // The list chose a place: its code into txtBango, its slot line into lblRecord.
    void chosen(const teams::TeamEdit& edit);

    teams::TeamData& logic() { return m_logic; }
    QLineEdit* box(teams::TeamBox b) const { return boxes[static_cast<std::size_t>(b)]; }

    // The text boxes in the order of teams::TeamBox, under their control names.
    std::array<QLineEdit*, teams::kTeamBoxes> boxes {};
    std::array<QCheckBox*, teams::kTeamSports> chkShubetu {};
    QLabel* lblRecord = nullptr;
    // What the operator is told about the last write, without a message box.
    QLabel* lblMessage = nullptr;

signals:
    // The team was written: the list, which may have become active just before, shows it.
    void written();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place();
    void write();
    teams::TeamForm form() const;

    teams::TeamData m_logic;
};

} // namespace swimreg::gui
