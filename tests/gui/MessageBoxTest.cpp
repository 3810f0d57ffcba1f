// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/EntryImport.h"
#include "gui/Application.h"
#include "gui/MessageBoxDialogs.h"
#include "register/MainWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

using namespace swimreg;

// Opens each kind of message box through the dialog object and reads the box back from inside its
// own event loop.
class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void oneTitleAndNoBreakInsideAWord_data();
    void oneTitleAndNoBreakInsideAWord();
};

void MessageBoxTest::oneTitleAndNoBreakInsideAWord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    // The data and the size are passed together, so the conversion takes exactly those bytes.
    const QString overflow = QString::fromUtf8(
        reg::MainWindow::tooLarge.data(), static_cast<qsizetype>(reg::MainWindow::tooLarge.size()));
    const QString rebuild = QString::fromUtf8(exchange::kRebuildQuestion.data(),
        static_cast<qsizetype>(exchange::kRebuildQuestion.size()));
    // Each row's expected title is the program's name whatever title is passed; the overflow text
    // shows as two lines.
    QTest::newRow("the main window's overflow message")
        << QStringLiteral("tell") << overflow << QStringLiteral("競技者")
        << QStringLiteral(
               "入力された値が大きすぎるため記録できません。\nデータは変更されていません。");
    // An empty title is passed, and the question must come through unchanged.
    QTest::newRow("an import's question without a title")
        << QStringLiteral("ask") << rebuild << QString() << rebuild;
    QTest::newRow("the login's retry box")
        << QStringLiteral("retry") << QStringLiteral("パスワードが違います")
        << QStringLiteral("水泳（登録）") << QStringLiteral("パスワードが違います");
}

// Whichever window or command asks, the box carries the program's name; its lines are the
// message's own, never wrapped by the box inside a word.
void MessageBoxTest::oneTitleAndNoBreakInsideAWord()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QString seenTitle;
    QString seenText;
    bool wrapped = true;
    // Queued before the call that opens the box, so it runs inside the box's modal loop while the
    // box is up.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenTitle = box->windowTitle();
        // qt_msgbox_label is the object name QMessageBox gives the label that holds its text.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        seenText = label->text();
        wrapped = label->wordWrap();
        // Rejecting closes the box so the blocking call below returns.
        box->reject();
    });
    gui::MessageBoxDialogs dialogs;
    const std::string t = text.toStdString();
    const std::string n = title.toStdString();
    // Any kind other than tell or ask goes to the three-button retry box.
    if (kind == QStringLiteral("tell"))
        dialogs.tell(t, n);
    else if (kind == QStringLiteral("ask"))
        dialogs.askOkCancel(t, n);
    else
        dialogs.askCancelRetryContinue(t, n);
    QCOMPARE(seenTitle, QStringLiteral("水泳（登録）"));
    QCOMPARE(seenText, shown);
    QVERIFY(!wrapped);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    MessageBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MessageBoxTest.moc"
