// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/frmKanriken.h"

#include "gui/Boards.h"
#include "gui/BusyPointer.h"
#include "gui/ClickableLabel.h"
#include "gui/Controls.h"
#include "gui/QtText.h"
#include "platform/Dialogs.h"
#include "register/MainWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace swimreg::gui {

using reference::ManagedPrefectures;
using reference::PrefectureEdit;

// The edit logic reads the record of one code from the working values; its view fills the boxes
// and its problem text goes to lblMessage. The dialog deletes itself when closed.
frmKenShusei::frmKenShusei(
    store::WorkingValues& wv, int code, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_logic(wv, code)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmKenShusei"));
    setWindowTitle(toQ(PrefectureEdit::caption));
    setAttribute(Qt::WA_DeleteOnClose);
    const auto& v = m_logic.view();
    lbllBango = named(new QLabel(toQ(PrefectureEdit::bangoCaption)), QStringLiteral("lbllBango"));
    lblBango = named(new QLabel(toQ(v.lblBango)), QStringLiteral("lblBango"));
    lblKen = named(new QLabel(toQ(PrefectureEdit::kenCaption)), QStringLiteral("lblKen"));
    txtKen = named(new QLineEdit(toQ(v.txtKen)), QStringLiteral("txtKen"));
    lblKana = named(new QLabel(toQ(PrefectureEdit::kanaCaption)), QStringLiteral("lblKana"));
    txtKana = named(new QLineEdit(toQ(v.txtKana)), QStringLiteral("txtKana"));
    lblChihou = named(new QLabel(toQ(PrefectureEdit::chihouCaption)), QStringLiteral("lblChihou"));
    txtChihou = named(new QLineEdit(toQ(v.txtChihou)), QStringLiteral("txtChihou"));
    cmdKakutei
        = named(new QPushButton(toQ(PrefectureEdit::kakuteiCaption)), QStringLiteral("cmdKakutei"));
    // Not an auto-default button, so Enter in a box does not write.
    cmdKakutei->setAutoDefault(false);
    lblMessage = messageLabel();
    lblMessage->setText(toQ(v.problem));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lbllBango, 0, 0);
    grid->addWidget(lblBango, 0, 1);
    grid->addWidget(lblKen, 1, 0);
    grid->addWidget(txtKen, 1, 1);
    grid->addWidget(lblKana, 2, 0);
    grid->addWidget(txtKana, 2, 1);
    grid->addWidget(lblChihou, 3, 0);
    grid->addWidget(txtChihou, 3, 1);
    grid->addWidget(cmdKakutei, 4, 0, 1, 2);
    grid->addWidget(lblMessage, 5, 0, 1, 2);
    // Tab runs from name through kana and region to 確定.
    setTabOrder(txtKen, txtKana);
    setTabOrder(txtKana, txtChihou);
    setTabOrder(txtChihou, cmdKakutei);

    // On success, confirm returns the code it wrote, which is emitted with the name box text, and
    // accept() closes the dialog and deletes it. On failure nothing is emitted and the dialog
    // stays open.
    connect(cmdKakutei, &QPushButton::clicked, this, [this] {
        try {
            BusyPointer busy;
            const int written = m_logic.confirm(
                fromQ(txtKen->text()), fromQ(txtKana->text()), fromQ(txtChihou->text()));
            emit renamed(written, txtKen->text());
        } catch (const std::exception& e) {
            m_dialogs.tell(reg::failureText(e), PrefectureEdit::caption);
            return;
        }
        accept();
    });
    txtKen->setFocus();
}

// A top-level window deleted on close; it keeps the working values so that each prefecture edit it
// opens can read them.
frmKanriken::frmKanriken(store::WorkingValues& wv, platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_wv(wv)
    , m_logic(wv)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmKanriken"));
    setWindowTitle(toQ(ManagedPrefectures::caption));
    setAttribute(Qt::WA_DeleteOnClose);
    highlightFocusedLabels(this);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    // Name labels are at least nine '0' widths wide, so short names do not narrow their column.
    const int nameWidth = QFontMetrics(font()).horizontalAdvance(QString(9, QLatin1Char('0')));
    // Starts null, so the first tick gets no predecessor in the tab chain.
    QWidget* previous = nullptr;
    for (std::size_t k = 0; k < chkKen.size(); ++k) {
        // Codes are 1-based: chkKen[0] and lblKen[0] belong to code 1.
        const int code = static_cast<int>(k) + 1;
        chkKen[k] = named(
            new QCheckBox(toQ(ManagedPrefectures::checkCaption(code))), indexed("chkKen", k));
        lblKen[k] = named(new ClickableLabel, indexed("lblKen", k));
        lblKen[k]->setMinimumWidth(nameWidth);
        lblKen[k]->setKeyboardActivation(true);
        // Twenty rows to a column pair: k 44 (code 45) goes to row 4, columns 4 and 5.
        const int row = static_cast<int>(k % 20);
        const int column = static_cast<int>(k / 20) * 2;
        grid->addWidget(chkKen[k], row, column);
        grid->addWidget(lblKen[k], row, column + 1);
        connect(lblKen[k], &ClickableLabel::doubleClicked, this, [this, code] { openEdit(code); });
    }
    layout->addLayout(grid);
    cmdKakutei = named(
        new QPushButton(toQ(ManagedPrefectures::kakuteiCaption)), QStringLiteral("cmdKakutei"));
    layout->addWidget(cmdKakutei);
    // Each code's tick, then its name; the codes in order; 確定 last.
    for (std::size_t k = 0; k < chkKen.size(); ++k) {
        if (previous)
            setTabOrder(previous, chkKen[k]);
        setTabOrder(chkKen[k], lblKen[k]);
        previous = lblKen[k];
    }
    setTabOrder(previous, cmdKakutei);
    lblMessage = messageLabel();
    layout->addWidget(lblMessage);

    // Reads the ticks in code order; confirmed() is emitted and the window closes only if the
    // logic stored them without an exception.
    connect(cmdKakutei, &QPushButton::clicked, this, [this] {
        std::array<bool, store::kPrefectureCodes> ticks {};
        for (std::size_t k = 0; k < chkKen.size(); ++k)
            ticks[k] = chkKen[k]->isChecked();
        try {
            BusyPointer busy;
            m_logic.confirm(ticks);
        } catch (const std::exception& e) {
            m_dialogs.tell(reg::failureText(e), ManagedPrefectures::caption);
            return;
        }
        emit confirmed();
        close();
    });
    refresh();
}

// Each double-click makes a new edit, owned by this window but shown as its own top-level window
// and without blocking, so the list stays usable while the edit is open.
void frmKanriken::openEdit(int code)
{
    auto* edit = new frmKenShusei(m_wv, code, m_dialogs, this);
    edit->setWindowFlag(Qt::Window);
    connect(edit, &frmKenShusei::renamed, this, [this](int written, const QString& name) {
        m_logic.prefectureRenamed(written, fromQ(name));
        // Only the name changes: ticks not yet confirmed stay as the operator left them.
        const auto k = static_cast<std::size_t>(written - 1);
        // k is unsigned, so a written code of 0 wraps to a huge index and, like any code past the
        // last, updates no label.
        if (k < lblKen.size())
            lblKen[k]->setText(toQ(m_logic.view().lblKen[k]));
    });
    edit->show();
    edit->activateWindow();
}

// Sets every tick and name and the problem line from the logic's view; it runs only when the
// window is built.
void frmKanriken::refresh()
{
    const auto& v = m_logic.view();
    for (std::size_t k = 0; k < chkKen.size(); ++k) {
        chkKen[k]->setChecked(v.chkKen[k]);
        lblKen[k]->setText(toQ(v.lblKen[k]));
    }
    lblMessage->setText(toQ(v.problem));
}

} // namespace swimreg::gui
