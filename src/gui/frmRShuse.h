// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "relay/RelayMaintenance.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace swimreg::platform {
class Dialogs;
}

namespace swimreg::gui {

// The relay maintenance window: one relay entry at a time of the chosen relay event. Works
// without the mouse: Tab walks the event list, the boxes and the buttons, Enter in a box goes to
// the next one and on a button presses it, Page Down and Page Up page like ∨ and ∧. Every event
// goes to relay::RelayMaintenance.
class frmRShuse : public QWidget {
    Q_OBJECT

public:
    frmRShuse(store::WorkingValues& wv, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    relay::RelayMaintenance& logic() { return m_logic; }

    QComboBox* cboShu = nullptr;
    QLabel* lblTitt = nullptr;
    QLineEdit* txtKiro = nullptr;
    QLineEdit* txtkiro1ei = nullptr;
    QLineEdit* txtShozoku = nullptr;
    QLineEdit* txtBasho = nullptr;
    QLineEdit* txtNichi = nullptr;
    std::array<QLineEdit*, relay::kSwimmers> txtBango {};
    std::array<QLineEdit*, relay::kSwimmers> txtQbango {};
    std::array<QLineEdit*, relay::kSwimmers> txtNamae {};
    std::array<QLineEdit*, relay::kSwimmers> txtGakunen {};
    std::array<QLineEdit*, relay::kSwimmers> txtNenrei {};
    QPushButton* cmdShinki = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdSaku = nullptr;
    QPushButton* cmdShuse = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void handle(const std::function<void()>& event);
    // Each text box with the text of the form it stands for.
    std::vector<std::pair<QLineEdit*, std::string*>> boxes(relay::RelayForm& f) const;
    relay::RelayForm form() const;
    void refresh();

    platform::Dialogs& m_dialogs;
    relay::RelayMaintenance m_logic;
};

} // namespace swimreg::gui
