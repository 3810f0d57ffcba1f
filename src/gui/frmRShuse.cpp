// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/frmRShuse.h"

#include "gui/Boards.h"
#include "gui/Controls.h"
#include "gui/QtText.h"
#include "platform/Dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <vector>

namespace swimreg::gui {

using relay::RelayMaintenance;

// Builds the relay maintenance window and sends each button, shortcut and list choice to
// relay::RelayMaintenance through handle(), which runs the event with runEvent and then lets
// refresh() redraw every box from the logic's view. Text moves both ways through boxes(): form()
// reads each box into a fresh RelayForm for copyClicked and shuseClicked, and refresh() writes the
// view's form back into the same boxes. Because boxes() is the one list that pairs widgets with
// form fields, both directions stay in step when a field is added there. The constructor opens the
// logic only after every control exists, because the refresh that follows writes to all of them.
frmRShuse::frmRShuse(store::WorkingValues& wv, platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs)
    , m_logic(wv, dialogs)
{
    setObjectName(QStringLiteral("frmRShuse"));
    setWindowTitle(toQ(RelayMaintenance::caption));
    setAttribute(Qt::WA_DeleteOnClose);

    // The width of the digit '0' in the window font; each box is that many times its column count
    // plus two, so the eight-column record box is ten '0' widths wide.
    const int half = QFontMetrics(font()).horizontalAdvance(QLatin1Char('0'));
    // A box as wide as its field's bytes.
    const auto box = [half](QLineEdit*& edit, const QString& name, int columns) {
        edit = named(new QLineEdit, name);
        edit->setMinimumWidth(half * (columns + 2));
        return edit;
    };
    const auto caption = [](std::string_view text) { return new QLabel(toQ(text)); };

    cboShu = named(new QComboBox, QStringLiteral("cboShu"));
    // The list keeps the order of eventNames(), because eventChosen receives this list's index and
    // refresh() selects the index the view gives in v.cboShu.
    for (const std::string& name : RelayMaintenance::eventNames())
        cboShu->addItem(toQ(name));
    lblTitt = named(new QLabel, QStringLiteral("lblTitt"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(cboShu, 0, 0, 1, 2);
    grid->addWidget(lblTitt, 0, 3);
    // Captions sit in row 1 and the five relay boxes in row 2, so the caption with index c stands
    // over the box in column c.
    for (std::size_t c = 0; c < RelayMaintenance::relayCaptions.size(); ++c)
        grid->addWidget(caption(RelayMaintenance::relayCaptions[c]), 1, static_cast<int>(c));
    grid->addWidget(box(txtKiro, QStringLiteral("txtKiro"), 8), 2, 0);
    grid->addWidget(box(txtkiro1ei, QStringLiteral("txtkiro1ei"), 8), 2, 1);
    grid->addWidget(box(txtShozoku, QStringLiteral("txtShozoku"), 12), 2, 2);
    grid->addWidget(box(txtBasho, QStringLiteral("txtBasho"), 12), 2, 3);
    grid->addWidget(box(txtNichi, QStringLiteral("txtNichi"), 10), 2, 4);
    for (std::size_t c = 0; c < RelayMaintenance::swimmerCaptions.size(); ++c)
        grid->addWidget(caption(RelayMaintenance::swimmerCaptions[c]), 3, static_cast<int>(c));
    // Swimmer s takes grid row 4 + s; the buttons take row 8, so the swimmer rows stay above them
    // only while relay::kSwimmers is at most four.
    for (std::size_t s = 0; s < relay::kSwimmers; ++s) {
        const int row = 4 + static_cast<int>(s);
        grid->addWidget(box(txtBango[s], indexed("txtBango", s), 7), row, 0);
        grid->addWidget(box(txtQbango[s], indexed("txtQbango", s), 14), row, 1);
        grid->addWidget(box(txtNamae[s], indexed("txtNamae", s), 16), row, 2);
        grid->addWidget(box(txtGakunen[s], indexed("txtGakunen", s), 2), row, 3);
        grid->addWidget(box(txtNenrei[s], indexed("txtNenrei", s), 3), row, 4);
    }

    const auto button = [this](QPushButton*& b, const QString& name, std::string_view text,
                            const std::function<void()>& clicked) {
        b = named(new QPushButton(toQ(text)), name);
        // Enter presses the button that has the focus, as Space does.
        b->setAutoDefault(true);
        // `clicked` is captured by value because the parameter refers to a temporary std::function
        // that is gone once the constructor returns. Each click goes through handle(), so a
        // failure is reported and the boxes are redrawn.
        connect(b, &QPushButton::clicked, this, [this, clicked] { handle(clicked); });
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(cmdShinki, QStringLiteral("cmdShinki"), RelayMaintenance::shinki,
        [this] { m_logic.shinkiClicked(); }));
    buttons->addWidget(button(cmdCopy, QStringLiteral("cmdCopy"), RelayMaintenance::copy,
        [this] { m_logic.copyClicked(form()); }));
    buttons->addWidget(button(cmdSaku, QStringLiteral("cmdSaku"), RelayMaintenance::saku,
        [this] { m_logic.sakuClicked(); }));
    buttons->addWidget(button(cmdShuse, QStringLiteral("cmdShuse"), RelayMaintenance::shuse,
        [this] { m_logic.shuseClicked(form()); }));
    buttons->addWidget(button(
        cmdUp, QStringLiteral("cmdUp"), RelayMaintenance::up, [this] { m_logic.upClicked(); }));
    buttons->addWidget(button(cmdDown, QStringLiteral("cmdDown"), RelayMaintenance::down,
        [this] { m_logic.downClicked(); }));
    grid->addLayout(buttons, 8, 0, 1, 5);

    // Page Down is tied to cmdUp and Page Up to cmdDown. Both go through click(), so a key takes
    // the same handle() path as a mouse press.
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, cmdUp,
        &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, cmdDown,
        &QPushButton::click);
    // Only the operator's choice opens an event; refresh() sets the list without a signal.
    connect(cboShu, &QComboBox::activated, this,
        [this](int index) { handle([this, index] { m_logic.eventChosen(index); }); });

    // The event, the relay fields, each swimmer's row, then store, add and the paging.
    std::vector<QWidget*> order {cboShu, txtKiro, txtkiro1ei, txtShozoku, txtBasho, txtNichi};
    // Each swimmer adds five boxes to the tab chain, in the same order as the columns of that
    // swimmer's grid row.
    for (std::size_t s = 0; s < relay::kSwimmers; ++s)
        order.insert(
            order.end(), {txtBango[s], txtQbango[s], txtNamae[s], txtGakunen[s], txtNenrei[s]});
    order.insert(order.end(), {cmdShuse, cmdShinki, cmdCopy, cmdSaku, cmdDown, cmdUp});
    // setTabOrder links each pair of neighbours in `order`, so Tab goes from order[i-1] to
    // order[i] along the whole list.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Opening goes through handle() like any other event, so a failure at open is reported and the
    // window still shows what the logic holds.
    handle([this] { m_logic.open(); });
    // Focus starts on the event list, so the operator chooses the event before typing.
    cboShu->setFocus();
}

void frmRShuse::handle(const std::function<void()>& event)
{
    // refresh() runs once runEvent returns, so the boxes show the logic's state as the event left
    // it.
    runEvent(m_dialogs, RelayMaintenance::caption, event);
    refresh();
}

std::vector<std::pair<QLineEdit*, std::string*>> frmRShuse::boxes(relay::RelayForm& f) const
{
    // The five relay fields come first, then five fields per swimmer. The pointers point into `f`,
    // so they are valid only while the caller's form lives.
    std::vector<std::pair<QLineEdit*, std::string*>> all {{txtKiro, &f.txtKiro},
        {txtkiro1ei, &f.txtkiro1ei}, {txtShozoku, &f.txtShozoku}, {txtBasho, &f.txtBasho},
        {txtNichi, &f.txtNichi}};
    for (std::size_t s = 0; s < relay::kSwimmers; ++s) {
        all.insert(all.end(),
            {{txtBango[s], &f.txtBango[s]}, {txtQbango[s], &f.txtQbango[s]},
                {txtNamae[s], &f.txtNamae[s]}, {txtGakunen[s], &f.txtGakunen[s]},
                {txtNenrei[s], &f.txtNenrei[s]}});
    }
    return all;
}

relay::RelayForm frmRShuse::form() const
{
    // Every field listed in boxes() is overwritten from its box; a field not listed keeps its
    // default value.
    relay::RelayForm f;
    for (const auto& [edit, text] : boxes(f))
        *text = fromQ(edit->text());
    return f;
}

void frmRShuse::refresh()
{
    const relay::RelayMaintenanceView& v = m_logic.view();
    cboShu->setCurrentIndex(v.cboShu);
    lblTitt->setText(toQ(v.lblTitt));
    // The view's form is copied because boxes() needs a non-const RelayForm and view() gives a
    // const reference.
    relay::RelayForm f = v.form;
    for (const auto& [edit, text] : boxes(f)) {
        edit->setText(toQ(*text));
        // The fields come padded to their width: show their start, not the blanks at the end.
        edit->setCursorPosition(0);
    }
}

void frmRShuse::closeEvent(QCloseEvent* event)
{
    // The close is accepted in every case; the logic is told first, while the window and its boxes
    // still exist (the window is deleted on close).
    m_logic.close();
    event->accept();
}

void frmRShuse::keyPressEvent(QKeyEvent* event)
{
    // Only keys that formKey does not take reach the default QWidget handling.
    if (!formKey(this, event))
        QWidget::keyPressEvent(event);
}

} // namespace swimreg::gui
