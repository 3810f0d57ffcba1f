// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "reference/ManagedPrefectures.h"

#include <QDialog>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace swimreg::platform {
class Dialogs;
}

namespace swimreg::gui {

class ClickableLabel;

// The prefecture edit: name, kana and region of one code; 確定 writes them and closes, any other
// way of closing (Escape, the close box) writes nothing.
class frmKenShusei : public QDialog {
    Q_OBJECT

public:
    frmKenShusei(
        store::WorkingValues& wv, int code, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    QLabel* lbllBango = nullptr;
    QLabel* lblBango = nullptr;
    QLabel* lblKen = nullptr;
    QLineEdit* txtKen = nullptr;
    QLabel* lblKana = nullptr;
    QLineEdit* txtKana = nullptr;
    QLabel* lblChihou = nullptr;
    QLineEdit* txtChihou = nullptr;
    QPushButton* cmdKakutei = nullptr;
    QLabel* lblMessage = nullptr;

signals:
    // 確定 wrote the record of `code` with this name.
    void renamed(int code, const QString& name);

private:
    reference::PrefectureEdit m_logic;
    platform::Dialogs& m_dialogs;
};

// The managed prefectures: a tick for each of the 80 codes beside the prefecture's name. 確定
// stores the ticks and closes; the main window then builds its tabs again. A double-click (or
// Enter) on a name opens the prefecture edit for that code.
class frmKanriken : public QWidget {
    Q_OBJECT

public:
    frmKanriken(store::WorkingValues& wv, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    reference::ManagedPrefectures& logic() { return m_logic; }

    std::array<QCheckBox*, store::kPrefectureCodes> chkKen {};
    std::array<ClickableLabel*, store::kPrefectureCodes> lblKen {};
    QPushButton* cmdKakutei = nullptr;
    QLabel* lblMessage = nullptr;

signals:
    // 確定 wrote the flags.
    void confirmed();

private:
    void openEdit(int code);
    void refresh();

    store::WorkingValues& m_wv;
    reference::ManagedPrefectures m_logic;
    platform::Dialogs& m_dialogs;
};

} // namespace swimreg::gui
