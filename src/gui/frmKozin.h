// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "gui/Printing.h"
#include "register/MainWindow.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;

namespace swimreg::gui {

class ClickableLabel;
class EntryBox;
class frmKanriBasho;
class frmRShuse;
class frmKanriDan;
class frmKanriken;

// The main window: one competitor of one register, the prefecture and course tabs, the sort-order
// labels and the menu bar from which every other window and command is reached. Every event goes
// to reg::MainWindow; afterwards the window places what its view holds.
class frmKozin : public QMainWindow {
    Q_OBJECT

public:
    frmKozin(store::WorkingValues& wv, platform::Clock clock, platform::Dialogs& dialogs,
        QWidget* parent = nullptr);
    ~frmKozin() override;

    // Form_Load, with the version caption of the start window.
    void start(const QString& versionCaption);

    // Runs one command on the logic with the busy pointer: an error of the core ends the command,
    // is reported in a message box, and the window shows the state it left and stays usable.
    void runCommand(const std::function<void()>& command);
    void showAfterFailure();

    // Runs a batch command (an import, a check, an adjustment, a relay command, record clearing,
    // an export, a ranking) as runCommand does and shows its summary in the status line; when
    // the command throws, the status line says that `what` stopped.
    void runBatchCommand(
        std::string_view what, const std::function<platform::CommandSummary()>& command);
    // The status line at the foot of the window: what the last batch command did.
    void ShowCommandSummary(const platform::CommandSummary& summary);

    reg::MainWindow& logic() { return m_logic; }
    // Where printouts go (the preview or the default printer, as chkPreview says); tests put a
    // printer of their own in its place.
    void setPrintRoute(PrintRoute route) { m_print = std::move(route); }

    // The controls, under their names in the window's control list.
    QTabBar* tabKen = nullptr;
    QTabBar* tabSuiro = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* frmKiroku = nullptr;
    QLineEdit* txtBango = nullptr;
    QLineEdit* txtNamae = nullptr;
    QLineEdit* txtKanamei = nullptr;
    QLineEdit* txtSeinen = nullptr;
    QLineEdit* txtSei = nullptr;
    QLineEdit* txtGakunen = nullptr;
    std::array<QLineEdit*, 5> txtShozoku {};
    std::array<QCheckBox*, 6> chkShubetu {};
    QLineEdit* txtZYuu = nullptr;
    QLineEdit* txtZZusho1 = nullptr;
    QLineEdit* txtZZusho2 = nullptr;
    QLineEdit* txtZDen = nullptr;
    QLineEdit* txtKYuu = nullptr;
    QLineEdit* txtKZusho1 = nullptr;
    QLineEdit* txtKZusho2 = nullptr;
    QLineEdit* txtKDen = nullptr;
    QLineEdit* txtShoribi = nullptr;
    QLineEdit* txtTavoru = nullptr;
    QLineEdit* txtIdbi = nullptr;
    QLineEdit* txtImgNo = nullptr;
    QCheckBox* chkImg = nullptr;
    // Every printout of the window is shown in the print preview before it goes to paper.
    QCheckBox* chkPreview = nullptr;
    QPushButton* cmdShinki = nullptr;
    QPushButton* cmdSakujo = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdUp = nullptr;
    std::array<QLineEdit*, 22> txtKiroku {};
    std::array<QLineEdit*, 22> txtKizitu {};
    std::array<QLineEdit*, 22> txtBasho {};
    std::array<QLineEdit*, 22> txtSho {};
    std::array<ClickableLabel*, 8> lblIdx {};
    QLabel* lblKensu = nullptr;
    QLabel* lblToro = nullptr;
    QLabel* lblMosi = nullptr;
    QLabel* lblTenso = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblStatus = nullptr; // the status line
    QLabel* lblWebNotice = nullptr; // web mode: the data is a copy
    QLabel* imgKozin = nullptr;
    QLabel* lblTosi = nullptr;
    QLabel* lblSei = nullptr;
    QLabel* lblGakunen = nullptr;
    std::array<QLabel*, 5> lblShozoku {};
    std::array<QLabel*, 5> lblKanshozoku {};
    QLabel* lblNamae = nullptr;
    QLabel* lblsex = nullptr;
    QLabel* lblGak = nullptr;
    QLabel* lblShubetu = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblShoribi = nullptr;
    QLabel* lblTavoru = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    std::array<QLabel*, 2> Label6 {}; // "〒" of the home and the work address
    std::array<QLabel*, 2> Label7 {}; // "TEL" of the home and the work address

    // The menu bar, in menu order.
    QMenu* mnuMaint = nullptr;
    QAction* mnuKanriken = nullptr;
    QAction* mnuDantaiItem = nullptr;
    QAction* mnuBashoItem = nullptr;
    QMenu* mnuCheck = nullptr;
    QAction* mnuCheckB = nullptr;
    QAction* mnuCheckQ = nullptr;
    QAction* mnuCheckK = nullptr;
    QAction* mnuCheckT = nullptr;
    QAction* mnuCheckChosei = nullptr;
    QAction* mnuCheckChosei1 = nullptr;
    QMenu* mnuPrint = nullptr;
    QAction* mnuDanItem = nullptr;
    QAction* mnuIndItem = nullptr;
    QAction* mnuRankItem = nullptr;
    QMenu* mnuTenso = nullptr;
    QMenu* mnuIportItem = nullptr;
    QMenu* mnuInMosi = nullptr;
    QAction* mnuInMk = nullptr;
    QAction* mnuInMd = nullptr;
    QAction* mnuInThaku = nullptr;
    QAction* mnuEportItem = nullptr;
    QAction* mEscm = nullptr;
    QAction* mnuSakuin = nullptr;
    QMenu* mnuRely = nullptr;
    QAction* mnuRIn = nullptr;
    QAction* mnuRCho = nullptr;
    QAction* mnuRShuse = nullptr;
    QAction* mnuRPrn = nullptr;
    QMenu* mnuShoki = nullptr;
    QAction* mnuShokiKiro = nullptr;
    QAction* mnuEnd = nullptr;

signals:
    // "終わり": the start window comes back.
    void showStartWindow();
    // The close box: the program ends.
    void endProgram();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* buildPersonalFrame();
    QWidget* buildRecordGrid();
    void buildMenus();
    void connectEvents();
    // Enter, Up and Down and the focus leaving a box go to the entry rules of the logic.
    void connectEntryBoxes();
    void focusBox(reg::Box box);
    // The one place where menu commands meet the logic.
    void connectMenuCommands();
    void setEntryOrder();
    void openSearch(int label);
    // The windows of the print menu: shown modally, then the main window resets itself.
    // `after` sees the window once it closed, before the reset.
    void waitThenReset(const std::function<std::unique_ptr<QDialog>()>& make,
        const std::function<void(QDialog&)>& after = {});
    // The maintenance windows, opened without waiting; a window already open comes to the front.
    void openManagedPrefectures();
    void openTeamList();
    void openVenueList();
    void openRelayMaintenance();
    // Places everything the logic's view holds into the controls.
    void refresh();

    // Messages of the logic and of this window go through it, so a message box never shows the
    // busy pointer.
    std::unique_ptr<platform::Dialogs> m_dialogs;
    reg::MainWindow m_logic;
    // Every text box that takes keys, with the box of the logic it stands for.
    std::vector<std::pair<EntryBox*, reg::Box>> m_boxes;
    PrintRoute m_print = printAsChosen;
    QPointer<frmKanriken> m_kanriken;
    QPointer<frmKanriDan> m_kanriDan;
    QPointer<frmKanriBasho> m_kanriBasho;
    QPointer<frmRShuse> m_rShuse;
    bool m_toStartWindow = false;
    bool m_closed = false;
};

} // namespace swimreg::gui
