// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/frmKanriDan.h"

#include "gui/Boards.h"
#include "gui/BusyPointer.h"
#include "gui/ClickableLabel.h"
#include "gui/Controls.h"
#include "gui/QtText.h"
#include "gui/frmDantai.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "register/MainWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace swimreg::gui {

using teams::TeamList;

// A top-level window deleted on close; the team list logic is built from the working values, and
// refresh() at the end fills the first view.
frmKanriDan::frmKanriDan(store::WorkingValues& wv, platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_logic(wv)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmKanriDan"));
    setWindowTitle(toQ(TeamList::caption));
    setAttribute(Qt::WA_DeleteOnClose);
    highlightFocusedLabels(this);

    auto* layout = new QVBoxLayout(this);
    // Page clicks call the logic directly, then redraw.
    auto* pages = pageButtons(cmdPage, this, [this](int page) {
        m_logic.pageClicked(page);
        refresh();
    });
    cmdInsatu = named(new QPushButton(toQ(TeamList::printCaption)), QStringLiteral("cmdInsatu"));
    pages->addWidget(cmdInsatu);
    layout->addLayout(pages);

    // Ten columns of ten places: 00..09 down the first column.
    auto* board = new QGridLayout;
    board->setHorizontalSpacing(8);
    board->setVerticalSpacing(2);
    for (std::size_t i = 0; i < lblDantai.size(); ++i) {
        const int row = static_cast<int>(i % 10);
        // Each place takes two grid columns, number then name: place 37 goes to row 7, columns 6
        // and 7.
        const int column = static_cast<int>(i / 10) * 2;
        lblBango[i] = named(
            new ClickableLabel(toQ(platform::text::fullWidthDigits(static_cast<int>(i), 2))),
            indexed("lblBango", i));
        lblDantai[i] = placeLabel("lblDantai", i);
        board->addWidget(lblBango[i], row, column);
        board->addWidget(lblDantai[i], row, column + 1);
        const int place = static_cast<int>(i);
        // Hovering over either label of a place tells the logic and updates only the line under
        // the board, not the whole board.
        const auto hover = [this, place] {
            m_logic.hovered(place);
            lblKanriDan->setText(toQ(m_logic.view().lblKanriDan));
        };
        connect(lblBango[i], &ClickableLabel::hovered, this, hover);
        connect(lblDantai[i], &ClickableLabel::hovered, this, hover);
        connect(lblDantai[i], &ClickableLabel::doubleClicked, this,
            [this, place] { placeDoubleClicked(place); });
    }
    layout->addLayout(board);
    lblKanriDan = named(new QLabel, QStringLiteral("lblKanriDan"));
    layout->addWidget(lblKanriDan);
    lblMessage = messageLabel();
    layout->addWidget(lblMessage);

    // The print route defaults to printAsChosen and can be replaced by setPrintRoute; it is given
    // a callback that prints the list. A failure is told by message box and the window stays open.
    connect(cmdInsatu, &QPushButton::clicked, this, [this] {
        try {
            BusyPointer busy;
            m_print(this, [this](platform::Printer& printer) { m_logic.print(printer); });
        } catch (const std::exception& e) {
            m_dialogs.tell(reg::failureText(e), TeamList::caption);
        }
    });

    // The pages, then the board column by column, then the print button.
    QWidget* previous = cmdPage.back();
    // Only the name labels join the chain; the number labels are left out.
    for (ClickableLabel* place : lblDantai) {
        setTabOrder(previous, place);
        previous = place;
    }
    setTabOrder(previous, cmdInsatu);
    refresh();
}

// m_dantai is a QPointer, so it is null if the team window was already destroyed, and the delete
// then does nothing.
frmKanriDan::~frmKanriDan()
{
    // The team window works on this window's team list: it goes before the list does.
    delete m_dantai;
}

frmDantai* frmKanriDan::dantai() const
{
    return m_dantai;
}

// Every activation re-reads the page before Qt's own handling, which still runs through
// QWidget::event.
bool frmKanriDan::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        m_logic.activated();
        refresh();
    }
    return QWidget::event(event);
}

// After the team window, the list logic closes; WA_DeleteOnClose then deletes this window once the
// event is accepted.
void frmKanriDan::closeEvent(QCloseEvent* event)
{
    // The team data window writes through this window's team file: it goes first.
    if (m_dantai)
        m_dantai->close();
    m_logic.close();
    event->accept();
}

void frmKanriDan::placeDoubleClicked(int place)
{
    // The board is redrawn even when no edit comes back; an empty result opens no team window.
    const auto edit = m_logic.placeDoubleClicked(place);
    refresh();
    if (!edit)
        return;
    // One team data window is made on the first opened place and reused for later ones.
    if (!m_dantai) {
        m_dantai = new frmDantai(m_logic, this);
        // The window system activates this window before it deactivates the team window, so
        // the page is filled again once the team is written.
        connect(m_dantai, &frmDantai::written, this, [this] {
            m_logic.activated();
            refresh();
        });
    }
    // The chosen place is loaded first; raise and activate bring the window forward even when it
    // is already open.
    m_dantai->chosen(*edit);
    m_dantai->show();
    m_dantai->raise();
    m_dantai->activateWindow();
}

// Redraws the page buttons, every place name, the hover line and the problem line from the logic's
// view.
void frmKanriDan::refresh()
{
    const teams::TeamListView& v = m_logic.view();
    for (std::size_t p = 0; p < cmdPage.size(); ++p)
        cmdPage[p]->setEnabled(static_cast<int>(p) != v.page);
    for (std::size_t i = 0; i < lblDantai.size(); ++i)
        lblDantai[i]->setText(toQ(v.lblDantai[i]));
    lblKanriDan->setText(toQ(v.lblKanriDan));
    lblMessage->setText(toQ(v.problem));
}

} // namespace swimreg::gui
