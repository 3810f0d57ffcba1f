// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/frmDantai.h"

#include "gui/Boards.h"
#include "gui/Controls.h"
#include "gui/QtText.h"
#include "teams/TeamList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace swimreg::gui {

using teams::TeamBox;
using teams::TeamData;

namespace {

// Width of a box in half-width characters: its field's bytes.
constexpr std::array<int, teams::kTeamBoxes> kBoxColumns {
    5, 34, 12, 15, 6, 16, 8, 26, 26, 13, 16, 8, 26, 26, 13, 16, 8, 26, 26, 13, 8};

// A check box's value as the record keeps it: 0 clear, 1 checked, 2 grey.
int valueOf(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        // Any state other than checked or partial, including one Qt adds, is stored as 0.
        return 0;
    }
}

Qt::CheckState stateOf(int value)
{
    // Any value other than 1 or 2 reads as clear: 3 or -1 show an unchecked box.
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

} // namespace

frmDantai::frmDantai(teams::TeamList& list, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_logic(list)
{
    setObjectName(QStringLiteral("frmDantai"));
    setWindowTitle(toQ(TeamData::caption));

    const QFontMetrics metrics(font());
    const int half = metrics.horizontalAdvance(QLatin1Char('0'));
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        boxes[b] = named(new QLineEdit, toQ(teams::kTeamBoxInfo[b].name));
        // Each box gets two half-widths more than its field's bytes: a 5-byte field has room for 7
        // zeros.
        boxes[b]->setMinimumWidth(half * (kBoxColumns[b] + 2));
    }
    for (std::size_t k = 0; k < chkShubetu.size(); ++k)
        chkShubetu[k]
            = named(new QCheckBox(toQ(TeamData::sportLetters[k])), indexed("chkShubetu", k));

    auto* grid = new QGridLayout(this);
    const auto caption = [](std::string_view text) { return new QLabel(toQ(text)); };
    int row = 0;
    grid->addWidget(caption(TeamData::bangoCaption), row, 0);
    grid->addWidget(box(TeamBox::txtBango), row, 1);
    lblRecord = named(new QLabel, QStringLiteral("lblRecord"));
    grid->addWidget(lblRecord, row++, 2);
    grid->addWidget(caption(TeamData::danmeiCaption), row, 0);
    grid->addWidget(box(TeamBox::txtDanmei1), row, 1, 1, 2);
    grid->addWidget(box(TeamBox::txtDanmei2), row++, 3);
    grid->addWidget(caption(TeamData::kanaCaption), row, 0);
    grid->addWidget(box(TeamBox::txtKana1), row, 1, 1, 2);
    grid->addWidget(box(TeamBox::txtKana2), row++, 3);
    auto* sports = new QHBoxLayout;
    for (QCheckBox* c : chkShubetu)
        sports->addWidget(c);
    sports->addStretch();
    grid->addWidget(caption(TeamData::sportsCaption), row, 0);
    grid->addLayout(sports, row++, 1, 1, 3);
    // One row of name and postcode, two address lines and the telephone per person.
    for (std::size_t person = 0; person < TeamData::personCaptions.size(); ++person) {
        // Each person takes five consecutive boxes from txtNamae1: name, postcode, two address
        // lines, telephone. The telephone (first + 4) shares the name's row, and the address lines
        // fill the row below.
        const std::size_t first = static_cast<std::size_t>(TeamBox::txtNamae1) + person * 5;
        grid->addWidget(caption(TeamData::personCaptions[person]), row, 0);
        grid->addWidget(boxes[first], row, 1);
        auto* postcode = new QHBoxLayout;
        postcode->addWidget(new QLabel(QStringLiteral("〒")));
        postcode->addWidget(boxes[first + 1]);
        grid->addLayout(postcode, row, 2);
        grid->addWidget(boxes[first + 4], row++, 3);
        grid->addWidget(boxes[first + 2], row, 1, 1, 2);
        grid->addWidget(boxes[first + 3], row++, 3);
    }
    grid->addWidget(caption(TeamData::torbiCaption), row, 0);
    grid->addWidget(box(TeamBox::txtTorbi), row++, 1);
    lblMessage = messageLabel();
    grid->addWidget(lblMessage, row, 0, 1, 4);

    // The order of the window's table: code, names, kana, sports, the three persons, month.
    std::vector<QWidget*> order(boxes.begin(), boxes.begin() + 5);
    // The check boxes go in after the first five boxes, so Tab goes from the fifth box to the
    // first sport and only then to the persons. setTabOrder is chained pair by pair along the
    // list.
    order.insert(order.end(), chkShubetu.begin(), chkShubetu.end());
    order.insert(order.end(), boxes.begin() + 5, boxes.end());
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmDantai::chosen(const teams::TeamEdit& edit)
{
    // The logic records the chosen slot first. Only the code box and the record label change here;
    // the other boxes keep their text.
    m_logic.chosen(edit.slot, edit.txtBango, edit.lblRecord);
    box(TeamBox::txtBango)->setText(toQ(edit.txtBango));
    lblRecord->setText(toQ(edit.lblRecord));
}

bool frmDantai::event(QEvent* event)
{
    // On activation the logic reloads by the code now in the box, and every widget is refilled
    // from its form.
    if (event->type() == QEvent::WindowActivate) {
        m_logic.activated(fromQ(box(TeamBox::txtBango)->text()));
        place();
    } else if (event->type() == QEvent::WindowDeactivate && isVisible()) {
        write();
    }
    return QWidget::event(event);
}

void frmDantai::closeEvent(QCloseEvent* event)
{
    // The form is written before the close is accepted; a close is never refused, whatever the
    // write reports.
    write();
    event->accept();
}

void frmDantai::keyPressEvent(QKeyEvent* event)
{
    // Keys other than Enter and Escape go on to QWidget.
    if (!formKey(this, event))
        QWidget::keyPressEvent(event);
}

teams::TeamForm frmDantai::form() const
{
    teams::TeamForm f;
    // The form is a snapshot of every box as UTF-8, the check values as 0, 1 or 2, and the record
    // label.
    for (std::size_t b = 0; b < boxes.size(); ++b)
        f.text[b] = fromQ(boxes[b]->text());
    for (std::size_t k = 0; k < chkShubetu.size(); ++k)
        f.chkShubetu[k] = valueOf(chkShubetu[k]->checkState());
    f.lblRecord = fromQ(lblRecord->text());
    return f;
}

void frmDantai::write()
{
    // The logic gets the whole form, its message replaces the red line, and written is emitted
    // whatever the message says.
    m_logic.left(form());
    lblMessage->setText(toQ(m_logic.message()));
    emit written();
}

void frmDantai::place()
{
    const teams::TeamForm& f = m_logic.form();
    for (std::size_t b = 0; b < boxes.size(); ++b)
        boxes[b]->setText(toQ(f.text[b]));
    for (std::size_t k = 0; k < chkShubetu.size(); ++k) {
        // Tristate is on only for a value of 2. Setting it off here is what removes grey from a
        // box that was grey in the previous record, because setting the partial state turns
        // tristate on by itself.
        chkShubetu[k]->setTristate(f.chkShubetu[k] == 2);
        chkShubetu[k]->setCheckState(stateOf(f.chkShubetu[k]));
    }
    lblRecord->setText(toQ(f.lblRecord));
    // The logic's message is shown even when it is empty, which clears the red line.
    lblMessage->setText(toQ(m_logic.message()));
}

} // namespace swimreg::gui
