// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/Boards.h"

#include "gui/ClickableLabel.h"
#include "gui/Controls.h"
#include "gui/QtText.h"
#include "platform/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace swimreg::gui {

void highlightFocusedLabels(QWidget* window)
{
    window->setStyleSheet(QStringLiteral("QLabel:focus { background-color: palette(highlight); "
                                         "color: palette(highlighted-text); }"));
}

QHBoxLayout* pageButtons(
    std::array<QPushButton*, 10>& cmdPage, QWidget* owner, const std::function<void(int)>& clicked)
{
    auto* row = new QHBoxLayout;
    for (std::size_t p = 0; p < cmdPage.size(); ++p) {
        const int page = static_cast<int>(p);
        cmdPage[p] = named(
            new QPushButton(toQ(platform::text::fullWidthDigits(page, 1))), indexed("cmdPage", p));
        row->addWidget(cmdPage[p]);
        QObject::connect(
            cmdPage[p], &QPushButton::clicked, owner, [clicked, page] { clicked(page); });
    }
    row->addStretch();
    return row;
}

ClickableLabel* placeLabel(const char* name, std::size_t index)
{
    auto* label = named(new ClickableLabel, indexed(name, index));
    label->setMinimumWidth(
        QFontMetrics(label->font()).horizontalAdvance(QString(13, QLatin1Char('0'))));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setKeyboardActivation(true);
    return label;
}

QLabel* messageLabel()
{
    auto* label = named(new QLabel, QStringLiteral("lblMessage"));
    label->setStyleSheet(QStringLiteral("color: red"));
    label->setWordWrap(true);
    return label;
}

} // namespace swimreg::gui
