// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Dialogs.h"
#include "startup/StartWindow.h"

#include <QPointer>

#include <cstddef>
#include <string_view>

class QProgressDialog;
class QWidget;

namespace swimreg::gui {

// The title of every message box of the program: the start window's caption.
inline constexpr std::string_view kMessageTitle = startup::StartWindow::caption;
// The widest line of a message, in half-width columns.
inline constexpr std::size_t kMessageColumns = 48;

// The operator's questions and messages as message boxes, and long work as a progress dialog.
// Windows take a platform::Dialogs&, so tests hand them a scripted one instead.
class MessageBoxDialogs : public platform::Dialogs {
public:
    explicit MessageBoxDialogs(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }
    ~MessageBoxDialogs() override;

    void setParent(QWidget* parent) { m_parent = parent; }

    bool askOkCancel(std::string_view text, std::string_view title) override;
    void tell(std::string_view text, std::string_view title) override;
    platform::Answer askCancelRetryContinue(std::string_view text, std::string_view title) override;
    void progress(long long done, long long total) override;

private:
    QPointer<QWidget> m_parent;
    QProgressDialog* m_progress = nullptr;
};

} // namespace swimreg::gui
