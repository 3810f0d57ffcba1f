// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::gui {

// Stands in for the main window until it exists: it shows what the main window's start would
// take from the control files and the mode, and closing it brings the start window back.
class MainWindowPlaceholder : public QWidget {
    Q_OBJECT

public:
    explicit MainWindowPlaceholder(const store::WorkingValues& wv, QWidget* parent = nullptr);

    QLabel* lblSettings = nullptr;
    QPushButton* cmdOwari = nullptr;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace swimreg::gui
