// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/frmKensaku.h"

#include "gui/Boards.h"
#include "gui/QtText.h"
#include "register/MainWindow.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace swimreg::gui {

frmKensaku::frmKensaku(
    store::WorkingValues& wv, int key, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_logic(wv, key)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmKensaku"));
    setWindowTitle(toQ(teams::Search::caption));
    setModal(true);

    auto* layout = new QGridLayout(this);
    const std::array<std::string_view, teams::Search::kKeyCount> captions {
        reg::MainWindow::sortLabels[0], reg::MainWindow::sortLabels[1],
        reg::MainWindow::sortLabels[2]};
    for (std::size_t i = 0; i < txtKey.size(); ++i) {
        txtKey[i] = new QLineEdit;
        txtKey[i]->setObjectName(QStringLiteral("txtKey(%1)").arg(i));
        const bool active = static_cast<int>(i) == m_logic.activeKey();
        txtKey[i]->setEnabled(active);
        if (active) {
            QPalette palette;
            palette.setColor(QPalette::Base, Qt::yellow);
            txtKey[i]->setPalette(palette);
        }
        layout->addWidget(new QLabel(toQ(captions[i])), 0, static_cast<int>(i));
        layout->addWidget(txtKey[i], 1, static_cast<int>(i));
        connect(txtKey[i], &QLineEdit::returnPressed, this,
            [this, i] { handle([&] { m_logic.search(fromQ(txtKey[i]->text())); }); });
    }

    // Fixed pitch, so that the lines stand under the column caption.
    QFont fixed = font();
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    Label1 = new QLabel(toQ(teams::Search::heading));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fixed);
    layout->addWidget(Label1, 2, 0, 1, 3);
    lstIchiran = new QListWidget;
    lstIchiran->setObjectName(QStringLiteral("lstIchiran"));
    lstIchiran->setFont(fixed);
    // Every line is one line of one font: the view need not measure 50,000 of them.
    lstIchiran->setUniformItemSizes(true);
    lstIchiran->setMinimumSize(
        QFontMetrics(fixed).horizontalAdvance(QString(52, QLatin1Char('0'))), 300);
    lstIchiran->viewport()->installEventFilter(this);
    layout->addWidget(lstIchiran, 3, 0, 1, 3);
    lblKensu = new QLabel;
    lblKensu->setObjectName(QStringLiteral("lblKensu"));
    layout->addWidget(lblKensu, 4, 0, 1, 3);
    txtKey[static_cast<std::size_t>(m_logic.activeKey())]->setFocus();
}

bool frmKensaku::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click anywhere in the list chooses the selected line, if any, and closes.
    if (watched == lstIchiran->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QList<QListWidgetItem*> selected = lstIchiran->selectedItems();
        const int line = selected.isEmpty() ? -1 : lstIchiran->row(selected.front());
        m_logic.choose(line);
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmKensaku::handle(const std::function<void()>& event)
{
    runEvent(m_dialogs, teams::Search::caption, event);
    refresh();
}

void frmKensaku::refresh()
{
    lblKensu->setText(toQ(m_logic.hitCountText()));
    // One model update for the whole list: line by line, a register of tens of thousands of
    // hits would keep the window frozen for a second.
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(m_logic.lines().size()));
    for (const std::string& line : m_logic.lines())
        lines.append(toQ(line));
    lstIchiran->setUpdatesEnabled(false);
    lstIchiran->clear();
    lstIchiran->addItems(lines);
    lstIchiran->setUpdatesEnabled(true);
}

} // namespace swimreg::gui
