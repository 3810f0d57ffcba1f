// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/MessageBoxDialogs.h"

#include "gui/QtText.h"
#include "platform/Text.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace swimreg::gui {

namespace {

// Every box of the program carries the program's name, whichever window or command asks: the
// operator reads the question, not where it came from. (The core still names its window, for
// the command line and the tests.)
QString boxTitle(std::string_view)
{
    return toQ(kMessageTitle);
}

// Lines short enough that the box never wraps them itself, which it would do inside a word.
QString messageText(std::string_view text)
{
    return toQ(platform::text::wrapMessage(text, kMessageColumns));
}

} // namespace

MessageBoxDialogs::~MessageBoxDialogs()
{
    delete m_progress;
}

bool MessageBoxDialogs::askOkCancel(std::string_view text, std::string_view title)
{
    QMessageBox box(QMessageBox::Question, boxTitle(title), messageText(text),
        QMessageBox::Ok | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

void MessageBoxDialogs::tell(std::string_view text, std::string_view title)
{
    QMessageBox box(
        QMessageBox::Information, boxTitle(title), messageText(text), QMessageBox::Ok, m_parent);
    box.exec();
}

platform::Answer MessageBoxDialogs::askCancelRetryContinue(
    std::string_view text, std::string_view title)
{
    QMessageBox box(
        QMessageBox::Warning, boxTitle(title), messageText(text), QMessageBox::NoButton, m_parent);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    QPushButton* retry = box.addButton(QStringLiteral("再試行(&T)"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("続行(&C)"), QMessageBox::AcceptRole);
    box.setDefaultButton(cancel);
    box.exec();
    if (box.clickedButton() == cancel || box.clickedButton() == nullptr)
        return platform::Answer::Cancel;
    return box.clickedButton() == retry ? platform::Answer::Retry : platform::Answer::Continue;
}

void MessageBoxDialogs::progress(long long done, long long total)
{
    if (total <= 0)
        return;
    if (!m_progress) {
        m_progress
            = new QProgressDialog(QStringLiteral("処理中です..."), QString(), 0, 100, m_parent);
        m_progress->setWindowModality(Qt::ApplicationModal);
        m_progress->setMinimumDuration(300);
        m_progress->setCancelButton(nullptr);
    }
    m_progress->setValue(static_cast<int>(done * 100 / total));
    if (done >= total) {
        m_progress->reset();
        delete m_progress;
        m_progress = nullptr;
    }
    // Keeps the window painted while the work runs on this thread.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace swimreg::gui
