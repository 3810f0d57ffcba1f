// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Dialogs.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

namespace swimreg::gui {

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
