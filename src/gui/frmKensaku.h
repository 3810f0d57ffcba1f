// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "teams/Search.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace swimreg::platform {
class Dialogs;
}

namespace swimreg::gui {

// The search window: Enter in the usable key box lists the competitors of the open register
// whose number, kana name or birth date contains the key; a double-click in the list jumps to
// the chosen one and closes the window. Every event goes to teams::Search.
class frmKensaku : public QDialog {
    Q_OBJECT

public:
    // `key` (0 番号, 1 フリカナ, 2 生年月日) is the only key box enabled, yellow and empty.
    frmKensaku(
        store::WorkingValues& wv, int key, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    std::array<QLineEdit*, teams::Search::kKeyCount> txtKey {};
    QListWidget* lstIchiran = nullptr;
    QLabel* lblKensu = nullptr;
    QLabel* Label1 = nullptr; // the column caption over the list

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handle(const std::function<void()>& event);
    void refresh();

    teams::Search m_logic;
    platform::Dialogs& m_dialogs;
};

} // namespace swimreg::gui
