// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "gui/Printing.h"
#include "ranking/RankWindow.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace swimreg::gui {

// The ranking window (印刷 › ランキング): the course, the event and grade ranges, the four limits
// and the outputs; 実行 runs the lists of every managed prefecture and closes the window. While a
// run goes on it shows where it stands, and 中止 (or closing the window) cancels it.
class frmRank : public QDialog {
    Q_OBJECT

public:
    // What the last run did, for the main window.
    const ranking::RankWindow& logic() const { return m_logic; }
    frmRank(store::WorkingValues& wv, platform::Dialogs& dialogs, platform::Clock clock,
        PrintRoute print, QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> optSuiro {};
    QComboBox* cbolpSta = nullptr;
    QComboBox* cbolpEnd = nullptr;
    QComboBox* cbolpStGak = nullptr;
    QComboBox* cbolpEdGak = nullptr;
    std::array<QLineEdit*, 2> txtNengetu {};
    QLineEdit* txtlpStNen = nullptr;
    QLineEdit* txtlpEdNen = nullptr;
    QLineEdit* txtlpGakS = nullptr;
    QLineEdit* txtlpGakC = nullptr;
    QLineEdit* txtlpGakK = nullptr;
    QLineEdit* txtlpGakM = nullptr;
    QCheckBox* chklpPrn = nullptr;
    QCheckBox* chklpTxt = nullptr;
    QCheckBox* chklpKanma = nullptr;
    QPushButton* cmdZiKKo = nullptr;
    QPushButton* cmdChushi = nullptr;
    QLabel* lblJokyo = nullptr;

public slots:
    void reject() override;

private:
    void execute();
    void takeControls();
    void setRunning(bool running);

    ranking::RankWindow m_logic;
    platform::Dialogs& m_dialogs;
    PrintRoute m_print;
    bool m_running = false;
    bool m_cancel = false;
};

} // namespace swimreg::gui
