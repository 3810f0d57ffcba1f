// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "startup/StartWindow.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace swimreg::gui {

// The start window: the registration, transfer and entry folders, the entry file, local or web
// mode and the web login. Every event goes to startup::StartWindow; afterwards the window shows
// what it exposes.
class frmTorDr : public QWidget {
    Q_OBJECT

public:
    frmTorDr(store::WorkingValues& wv, const platform::Clock& clock, platform::Dialogs& dialogs,
        QWidget* parent = nullptr);
    ~frmTorDr() override;

    // Reads the control files and the web list. False when the operator chose to end the program
    // on a start-up error: the window is then not to be shown.
    bool start();

    // The controls, under their names in the window's control list.
    QLineEdit* txtPassW = nullptr;
    QLineEdit* txtPassO = nullptr;
    QComboBox* cboWeb = nullptr;
    QGroupBox* frmWeb = nullptr;
    std::array<QRadioButton*, 2> optWeb {};
    QLineEdit* txtNendo = nullptr;
    QListWidget* lstKen = nullptr;
    QPushButton* cmdOwari = nullptr;
    QPushButton* cmdToro = nullptr;
    QComboBox* Drive1 = nullptr;
    QComboBox* Drive2 = nullptr;
    QComboBox* Drive3 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* Dir2 = nullptr;
    QListWidget* Dir3 = nullptr;
    QListWidget* File3 = nullptr;
    QComboBox* cboPatt3 = nullptr;
    QLabel* lblFile3 = nullptr;
    QLabel* lblWeb = nullptr;
    QLabel* lblVersion = nullptr;
    // Why 登録 left the window open (no entry file chosen).
    QLabel* lblHint = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;

signals:
    // "登録" succeeded: the main window takes over; the start window has closed itself.
    void openMainWindow();
    // "終" or the window closed: the program ends.
    void endProgram();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectEvents();
    // Runs one event of the logic; a file error is reported and leaves the window usable.
    void handle(const std::function<void()>& event);
    void handleOutcome(startup::Outcome outcome);
    // Places everything the logic exposes into the controls.
    void refresh();
    void refreshFolderList(int list);
    void refreshFileList();
    void refreshWebControls();

    // Questions of the logic go through it, so a message box never shows the busy pointer.
    std::unique_ptr<platform::Dialogs> m_dialogs;
    startup::StartWindow m_logic;
    std::array<QComboBox*, 3> m_driveLists {};
    std::array<QListWidget*, 3> m_folderLists {};
    QButtonGroup* m_modeGroup = nullptr;
    bool m_handingOver = false;
};

} // namespace swimreg::gui
