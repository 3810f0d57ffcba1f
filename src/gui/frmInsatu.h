// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "gui/Printing.h"
#include "printing/Printouts.h"

#include <QDialog>

#include <array>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace swimreg::platform {
class Dialogs;
}

namespace swimreg::gui {

// The controls both print windows open with: the register, the reference date, the team and
// registration-month ranges.
struct PrintRangeControls {
    QLabel* lblKen = nullptr;
    QLabel* lblSei = nullptr;
    QLineEdit* txtKijun = nullptr;
    QLineEdit* txtDanS = nullptr;
    QLineEdit* txtDanE = nullptr;
    QLineEdit* txtNitiS = nullptr;
    QLineEdit* txtNitiE = nullptr;
};

// The print window of menu 印刷 › 個人データ: the ranges and names the printouts take, and one
// button per printout. The list, the tally, the team registration form and the entry form close
// the window when printed; the competitor forms and the cover sheet leave it open.
class frmInsatu : public QDialog, public PrintRangeControls {
    Q_OBJECT

public:
    frmInsatu(store::WorkingValues& wv, const platform::Date& today, platform::Dialogs& dialogs,
        PrintRoute route, QWidget* parent = nullptr);

    QLineEdit* txtIdS = nullptr;
    QLineEdit* txtIdE = nullptr;
    QGroupBox* frmJun = nullptr;
    std::array<QRadioButton*, 4> optJun {};
    QLineEdit* txtShozoku = nullptr;
    QLineEdit* txtRyakuna = nullptr;
    QLineEdit* txtDaihyo = nullptr;
    QPushButton* cmdZikko = nullptr;
    QPushButton* cmdShuke = nullptr;
    QPushButton* cmdKozinS = nullptr;
    QPushButton* cmdKozinF = nullptr;
    QPushButton* cmdDantai = nullptr;
    QPushButton* cmdKagami = nullptr;
    QPushButton* cmdMoshi = nullptr;

private:
    void run(printing::Printout printout);
    printing::PrintSettings settings() const;

    store::WorkingValues& m_wv;
    platform::Dialogs& m_dialogs;
    PrintRoute m_route;
    std::string m_today;
};

// The team data window of menu 印刷 › 団体データ: writes the team data file and closes.
class frmInsatu2 : public QDialog, public PrintRangeControls {
    Q_OBJECT

public:
    frmInsatu2(store::WorkingValues& wv, const platform::Date& today, platform::Dialogs& dialogs,
        QWidget* parent = nullptr);

    QLineEdit* txtDrFolder = nullptr;
    QPushButton* cmdZikko = nullptr;

private:
    void write();

    store::WorkingValues& m_wv;
    platform::Dialogs& m_dialogs;
};

} // namespace swimreg::gui
