// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/frmKanriBasho.h"

#include "gui/Boards.h"
#include "gui/ClickableLabel.h"
#include "gui/Controls.h"
#include "gui/QtText.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace swimreg::gui {

using reference::VenueList;

// Fills both boxes from the values the venue list gave for the chosen place.
frmBasho::frmBasho(const reference::VenueEdit& edit, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBasho"));
    setWindowTitle(toQ(VenueList::editCaption));
    txtNo = named(new QLineEdit(toQ(edit.txtNo)), QStringLiteral("txtNo"));
    txtBasho = named(new QLineEdit(toQ(edit.txtBasho)), QStringLiteral("txtBasho"));
    // The name box is at least as wide as fourteen '0' characters in the window's font.
    txtBasho->setMinimumWidth(
        QFontMetrics(font()).horizontalAdvance(QString(14, QLatin1Char('0'))));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(txtNo);
    layout->addWidget(txtBasho);
    setTabOrder(txtNo, txtBasho);
    // Focus starts on the name, the box usually edited.
    txtBasho->setFocus();
}

// A top-level window that is deleted when closed; the venue logic is built from the working
// values.
frmKanriBasho::frmKanriBasho(store::WorkingValues& wv, platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs)
    , m_logic(wv)
{
    setObjectName(QStringLiteral("frmKanriBasho"));
    setWindowTitle(toQ(VenueList::caption));
    setAttribute(Qt::WA_DeleteOnClose);
    highlightFocusedLabels(this);

    auto* layout = new QVBoxLayout(this);
    // Each page click goes through handle(), so a failure is told under the venue caption and the
    // board is redrawn.
    layout->addLayout(pageButtons(
        cmdPage, this, [this](int page) { handle([&] { m_logic.pageClicked(page); }); }));

    auto* board = new QGridLayout;
    board->setHorizontalSpacing(8);
    board->setVerticalSpacing(2);
    // The tab chain starts after the last page button.
    QWidget* previous = cmdPage.back();
    for (std::size_t i = 0; i < lblDantai.size(); ++i) {
        lblDantai[i] = placeLabel("lblDantai", i);
        // Places run down the columns, ten to a column: place 23 goes to row 3, column 2.
        board->addWidget(lblDantai[i], static_cast<int>(i % 10), static_cast<int>(i / 10));
        connect(lblDantai[i], &ClickableLabel::doubleClicked, this,
            [this, place = static_cast<int>(i)] { placeDoubleClicked(place); });
    }
    layout->addLayout(board);
    for (ClickableLabel* place : lblDantai) {
        setTabOrder(previous, place);
        previous = place;
    }

    // Opening goes through handle() too, so a read failure is told and the board is still filled.
    handle([this] { m_logic.open(); });
}

// Runs one event through runEvent under the venue caption, then redraws the page from the logic's
// view.
void frmKanriBasho::handle(const std::function<void()>& event)
{
    runEvent(m_dialogs, VenueList::caption, event);
    refresh();
}

void frmKanriBasho::placeDoubleClicked(int place)
{
    // The logic returns the start values of the edit; exec() blocks until the edit window is
    // closed, so its boxes are still readable below.
    frmBasho edit(m_logic.placeDoubleClicked(place), this);
    edit.exec();
    // However the edit window was closed, the name is written.
    handle([&] { m_logic.editClosed(fromQ(edit.txtNo->text()), fromQ(edit.txtBasho->text())); });
}

// Greys only the current page's button (on page 2, cmdPage[2]) and writes every place's name from
// the view.
void frmKanriBasho::refresh()
{
    const auto& v = m_logic.view();
    for (std::size_t p = 0; p < cmdPage.size(); ++p)
        cmdPage[p]->setEnabled(static_cast<int>(p) != v.page);
    for (std::size_t i = 0; i < lblDantai.size(); ++i)
        lblDantai[i]->setText(toQ(v.lblDantai[i]));
}

} // namespace swimreg::gui
