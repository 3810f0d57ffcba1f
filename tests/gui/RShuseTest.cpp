// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/Application.h"
#include "gui/frmKozin.h"
#include "gui/frmRShuse.h"
#include "platform/Dialogs.h"
#include "register/SmallInstallation.h"
#include "relay/RelayFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace swimreg;

namespace {

// The key goes to whatever has the focus now, as the operator's keyboard does.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

} // namespace

class RShuseTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pagesEditsAndStoresByKeyboard();

private:
    relay::RelayFile relayFile(int code);

    std::unique_ptr<test::SmallInstallation> m_inst;
    std::unique_ptr<store::WorkingValues> m_wv;
    platform::ScriptedDialogs m_dialogs;
    std::unique_ptr<gui::frmKozin> m_window;
};

void RShuseTest::init()
{
    m_inst = std::make_unique<test::SmallInstallation>();
    m_inst->writeStandard();
    m_wv = std::make_unique<store::WorkingValues>(m_inst->drives);
    m_dialogs = platform::ScriptedDialogs();
}

void RShuseTest::cleanup()
{
    m_window.reset();
    m_wv.reset();
    m_inst.reset();
}

// A relay file of the men's long course of prefecture 13, the register the main window opens on.
relay::RelayFile RShuseTest::relayFile(int code)
{
    store::WorkingValues wv(m_inst->drives);
    wv.dataFolder = "c:\\data\\";
    return relay::openRelayFile(wv, "13", "otoko", 0, code, relay::RelayFile::Missing::Create);
}

void RShuseTest::pagesEditsAndStoresByKeyboard()
{
    {
        relay::RelayFile file = relayFile(23);
        for (int k = 1; k <= 3; ++k) {
            relay::RelayRecord r = relay::RelayRecord::empty();
            r.Kiro = 14000 + k;
            r.Shozoku = "チーム" + std::to_string(k);
            file.write(k, r);
        }
        file.writeCount(3);
    }
    m_window = std::make_unique<gui::frmKozin>(
        *m_wv, platform::Clock(platform::Date {2008, 7, 1}), m_dialogs);
    m_window->start(QStringLiteral("Ver 3.10"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    QVERIFY(m_window->mnuRShuse->isEnabled());
    m_window->mnuRShuse->trigger();
    QPointer<gui::frmRShuse> w = m_window->findChild<gui::frmRShuse*>();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    // Chosen again, the menu brings the same window to the front.
    m_window->mnuRShuse->trigger();
    QCOMPARE(m_window->findChildren<gui::frmRShuse*>().size(), 1);

    QCOMPARE(w->windowTitle(), QStringLiteral("リレーメンテナンス"));
    QCOMPARE(w->cboShu->count(), 7);
    QCOMPARE(w->cboShu->itemText(6), QStringLiteral(" ８００ｍフリーリレー"));
    const std::pair<QPushButton*, const char*> captions[]
        = {{w->cmdShinki, "新規"}, {w->cmdCopy, "コピー"}, {w->cmdSaku, "削除"},
            {w->cmdShuse, "確定"}, {w->cmdUp, "∨"}, {w->cmdDown, "∧"}};
    for (const auto& [button, caption] : captions)
        QCOMPARE(button->text(), QString::fromUtf8(caption));
    QCOMPARE(w->lblTitt->text(), QStringLiteral("1 / 3"));
    QCOMPARE(w->txtKiro->text(), QStringLiteral("14001"));

    QApplication::setActiveWindow(w);
    QVERIFY(w->isActiveWindow());
    QVERIFY(w->cboShu->hasFocus());
    // Page Down is ∨.
    press(Qt::Key_PageDown);
    QCOMPARE(w->lblTitt->text(), QStringLiteral("2 / 3"));
    QCOMPARE(w->txtShozoku->text().trimmed(), QStringLiteral("チーム2"));

    // Tab to the time, a new one typed, Enter to the next box; Tab through the boxes to 確定.
    press(Qt::Key_Tab);
    QVERIFY(w->txtKiro->hasFocus());
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtKiro, QStringLiteral("13999"));
    press(Qt::Key_Return);
    QVERIFY(w->txtkiro1ei->hasFocus());
    for (int i = 0; i < 3 + 5 * relay::kSwimmers + 1; ++i)
        press(Qt::Key_Tab);
    QVERIFY(w->cmdShuse->hasFocus());
    press(Qt::Key_Return);
    {
        const relay::RelayFile file = relayFile(23);
        QCOMPARE(file.count(), 3);
        QCOMPARE(file.entry(2).Kiro, 13999);
        QCOMPARE(file.entry(1).Kiro, 14001);
        QCOMPARE(file.entry(3).Kiro, 14003);
    }

    // At the end, Page Down says there is nothing after it; Page Up shows the stored entry.
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    QCOMPARE(w->lblTitt->text(), QStringLiteral("3 / 3"));
    QCOMPARE(m_dialogs.texts().back(), std::string(" 3より大きいデータはありません。"));
    press(Qt::Key_PageUp);
    QCOMPARE(w->txtKiro->text(), QStringLiteral("13999"));

    // The next event by the arrow key in the list: its empty file.
    w->cboShu->setFocus();
    press(Qt::Key_Down);
    QCOMPARE(w->cboShu->currentIndex(), 1);
    QCOMPARE(w->lblTitt->text(), QStringLiteral("1 / 0"));
    QCOMPARE(w->txtKiro->text(), QString());
    QCOMPARE(relayFile(24).count(), 0);

    press(Qt::Key_Escape);
    QTRY_VERIFY(!w);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    RShuseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RShuseTest.moc"
