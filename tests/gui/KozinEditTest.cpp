// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/Application.h"
#include "gui/ClickableLabel.h"
#include "gui/frmKensaku.h"
#include "gui/frmKozin.h"
#include "platform/Dialogs.h"
#include "register/SmallInstallation.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace swimreg;
using gui::frmKensaku;
using gui::frmKozin;

namespace {

namespace f = store::competitor;

// Strips the blank padding the window puts around field text, such as the leading space of " 0",
// so a comparison tests only the value.
QString trimmed(const QLineEdit* edit)
{
    return edit->text().trimmed();
}

// The box has the focus, entered at its start with nothing selected.
bool enteredAtStart(const QLineEdit* edit)
{
    // All three must hold: a box reached with its text selected, or with the cursor at its end,
    // fails here even though it has the focus.
    return QApplication::focusWidget() == edit && edit->cursorPosition() == 0
        && !edit->hasSelectedText();
}

// Sends Return to whichever widget holds the focus, so a test can follow the window's own focus
// chain without naming the next box.
void pressEnter()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// A double-click as the window system delivers it: a click, then the double-click and its
// release.
void doubleClick(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

} // namespace

// Editing in the main window from the keyboard and the buttons, checked in kozin.dat.
class KozinEditTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before every test slot, so each test starts on a fresh installation with
    // the standard data, and no test sees another's writes.
    void init();
    // Resets in the reverse order of building: the window was built on *m_wv, and m_wv on
    // m_inst->drives.
    void cleanup();

    void birthDateByKeyboard();
    void entryChainFromTheKeyboardAlone();
    void recordGridByKeyboard();
    void valueTooLargeKeepsTheFocus();
    void sportBoxWritesAtOnce();
    void newCompetitorInTheFemaleRegister();
    void deleteMovesTheLastIntoTheFreedSlot();
    void steppingPastEitherEndShowsItsMessage();
    void photoOrNone();

private:
    void openWindow();
    // Returns the raw bytes of record slot k in the kozin.dat of the given data folder, or an
    // empty string if the file does not reach that slot.
    std::string slotBytes(std::string_view folder, std::int32_t k) const;
    // Precondition: at least one message was shown, because back() on an empty list is undefined.
    std::string lastMessage() const { return m_dialogs.texts().back(); }

    std::unique_ptr<test::SmallInstallation> m_inst;
    std::unique_ptr<store::WorkingValues> m_wv;
    // Records every message the window shows, so tests read shown() and texts() instead of
    // answering real boxes.
    platform::ScriptedDialogs m_dialogs;
    std::unique_ptr<frmKozin> m_window;
};

void KozinEditTest::init()
{
    m_inst = std::make_unique<test::SmallInstallation>();
    m_inst->writeStandard();
    m_wv = std::make_unique<store::WorkingValues>(m_inst->drives);
    // A new object drops the messages recorded during the previous test.
    m_dialogs = platform::ScriptedDialogs();
}

void KozinEditTest::cleanup()
{
    m_window.reset();
    m_wv.reset();
    m_inst.reset();
}

void KozinEditTest::openWindow()
{
    // The fixed clock keeps every date the window derives the same from run to run.
    m_window = std::make_unique<frmKozin>(
        *m_wv, platform::Clock(platform::Date {2008, 7, 1}), m_dialogs);
    m_window->start(QStringLiteral("Ver 3.10"));
    m_window->show();
    // The keyboard tests read QApplication::focusWidget, which is set only for the active window,
    // so the window must be active before any key is sent.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

std::string KozinEditTest::slotBytes(std::string_view folder, std::int32_t k) const
{
    const std::string file = test::readFile(m_inst->data(std::string(folder) + "\\kozin.dat"));
    // Slot 1 starts at kFirstRecordOffset * kLength, and each later slot one kLength further on;
    // the result is cast only after the 32-bit sum.
    const auto at = static_cast<std::size_t>(k + f::kFirstRecordOffset - 1) * f::kLength;
    // An empty result means the slot was never written, which newCompetitorInTheFemaleRegister
    // relies on.
    return at < file.size() ? file.substr(at, f::kLength) : std::string();
}

// Slot 3 of ken13\otoko holds the competitor shown at opening, so it is the record the typed date
// must reach.
void KozinEditTest::birthDateByKeyboard()
{
    openWindow();
    frmKozin& w = *m_window;
    w.txtSeinen->setFocus();
    QVERIFY(enteredAtStart(w.txtSeinen));
    QTest::keyClicks(w.txtSeinen, QStringLiteral("20010405"));
    pressEnter();
    // The file is read right after Enter, so the write must happen on Enter itself: 20010405 is
    // stored as one integer and shown as 2001-04-05.
    const std::string record = slotBytes("ken13\\otoko", 3);
    QCOMPARE(store::bytes::getInt32(record, f::Seinen), 20010405);
    QCOMPARE(w.txtSeinen->text(), QStringLiteral("2001-04-05"));
    QVERIFY(enteredAtStart(w.txtSei));
}

void KozinEditTest::entryChainFromTheKeyboardAlone()
{
    openWindow();
    frmKozin& w = *m_window;
    w.txtBango->setFocus();
    QStringList chain;
    // There are 21 boxes in the chain, so 21 Enters should bring the focus round to txtBango
    // again.
    for (int step = 0; step < 21; ++step) {
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        // The object name in the failure message tells which box was entered wrongly.
        QVERIFY2(enteredAtStart(edit), qPrintable(edit->objectName()));
        chain.append(edit->objectName());
        // Only these two boxes get typed input; every other box gets Enter alone, which must leave
        // its content as it was.
        if (edit == w.txtSei)
            QTest::keyClicks(edit, QStringLiteral("5"));
        if (edit == w.txtZYuu)
            QTest::keyClicks(edit, QStringLiteral("1234567"));
        pressEnter();
    }
    QCOMPARE(QApplication::focusWidget(), w.txtBango);
    QCOMPARE(chain,
        QStringList({QStringLiteral("txtBango"), QStringLiteral("txtNamae"),
            QStringLiteral("txtKanamei"), QStringLiteral("txtSeinen"), QStringLiteral("txtSei"),
            QStringLiteral("txtGakunen"), QStringLiteral("txtShozoku(0)"),
            QStringLiteral("txtShozoku(1)"), QStringLiteral("txtShozoku(2)"),
            QStringLiteral("txtShozoku(3)"), QStringLiteral("txtShozoku(4)"),
            QStringLiteral("txtZYuu"), QStringLiteral("txtZDen"), QStringLiteral("txtZZusho1"),
            QStringLiteral("txtZZusho2"), QStringLiteral("txtKYuu"), QStringLiteral("txtKDen"),
            QStringLiteral("txtKZusho1"), QStringLiteral("txtKZusho2"), QStringLiteral("txtTavoru"),
            QStringLiteral("txtIdbi")}));
    const std::string record = slotBytes("ken13\\otoko", 3);
    // Sex is stored as the single character "5" and labelled 女; the postcode is stored as 7 digits
    // and shown with a hyphen after the third.
    QCOMPARE(record.substr(f::Sei.offset, 1), std::string("5"));
    QCOMPARE(record.substr(f::ZYuu.offset, 7), std::string("1234567"));
    QCOMPARE(w.lblSei->text(), QStringLiteral(" 女"));
    QCOMPARE(w.txtZYuu->text(), QStringLiteral("123-4567"));
    // Enter at once elsewhere kept the name and the number.
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("鈴木一郎"));
    QCOMPARE(trimmed(w.txtBango), QStringLiteral("1399100"));

    // Tab enters a box at its start too, without selecting its text, and leads from the last box
    // of the chain into the grid.
    w.txtNamae->setFocus();
    QTest::keyClick(w.txtNamae, Qt::Key_Tab);
    QVERIFY(enteredAtStart(w.txtKanamei));
    QVERIFY(!trimmed(w.txtKanamei).isEmpty());
    w.txtIdbi->setFocus();
    QTest::keyClick(w.txtIdbi, Qt::Key_Tab);
    QVERIFY(enteredAtStart(w.txtKiroku[0]));
}

void KozinEditTest::recordGridByKeyboard()
{
    openWindow();
    frmKozin& w = *m_window;
    // Clicks the second course tab, so the grid reads and writes the course-1 slots.
    QTest::mouseClick(w.tabSuiro, Qt::LeftButton, {}, w.tabSuiro->tabRect(1).center());
    w.txtKiroku[5]->setFocus();
    QTest::keyClicks(w.txtKiroku[5], QStringLiteral("1052"));
    pressEnter();
    const std::string record = slotBytes("ken13\\otoko", 3);
    // Each slot is four bytes, placed by eventSlot(course, row); 1052 goes to course 1, row 5,
    // while course 0 of the same row stays 0. The value is in hundredths, shown as 10.52.
    QCOMPARE(store::bytes::getInt32(record, f::Kiroku + f::eventSlot(1, 5) * 4), 1052);
    QCOMPARE(store::bytes::getInt32(record, f::Kiroku + f::eventSlot(0, 5) * 4), 0);
    QCOMPARE(w.txtKiroku[5]->text(), QStringLiteral("   10.52"));
    QVERIFY(enteredAtStart(w.txtKizitu[5]));

    // Row by row, and from row 21 back to row 0.
    QTest::keyClicks(w.txtKizitu[5], QStringLiteral("20080720"));
    pressEnter();
    QVERIFY(enteredAtStart(w.txtBasho[5]));
    // The code 1 followed by Enter turns into the place name 辰巳.
    QTest::keyClicks(w.txtBasho[5], QStringLiteral("1"));
    pressEnter();
    QCOMPARE(w.txtBasho[5]->text().trimmed(), QStringLiteral("辰巳"));
    pressEnter();
    QVERIFY(enteredAtStart(w.txtKiroku[6]));
    // Enter from the last box of row 21 wraps round to the record box of row 0.
    w.txtSho[21]->setFocus();
    pressEnter();
    QVERIFY(enteredAtStart(w.txtKiroku[0]));

    w.txtKiroku[21]->setFocus();
    // Down from row 21 wraps to row 0 and Up from row 0 wraps back to row 21; Up from row 21 moves
    // one row, to 20.
    QTest::keyClick(w.txtKiroku[21], Qt::Key_Down);
    QVERIFY(enteredAtStart(w.txtKiroku[0]));
    QTest::keyClick(w.txtKiroku[0], Qt::Key_Up);
    QVERIFY(enteredAtStart(w.txtKiroku[21]));
    QTest::keyClick(w.txtKiroku[21], Qt::Key_Up);
    QVERIFY(enteredAtStart(w.txtKiroku[20]));
    QVERIFY(m_dialogs.shown().empty());
}

void KozinEditTest::valueTooLargeKeepsTheFocus()
{
    openWindow();
    frmKozin& w = *m_window;
    const std::string before = slotBytes("ken13\\otoko", 3);
    w.txtGakunen->setFocus();
    // 40000 is refused for this box, so Enter must not store it.
    QTest::keyClicks(w.txtGakunen, QStringLiteral("40000"));
    pressEnter();
    QCOMPARE(m_dialogs.shown().size(), std::size_t {1});
    QCOMPARE(lastMessage(), std::string(reg::MainWindow::tooLarge));
    // The record matches its copy from before byte for byte, so the refused value wrote nothing;
    // the box falls back to " 0" and keeps the focus.
    QCOMPARE(slotBytes("ken13\\otoko", 3), before);
    QVERIFY(enteredAtStart(w.txtGakunen));
    QCOMPARE(w.txtGakunen->text(), QStringLiteral(" 0"));
}

void KozinEditTest::sportBoxWritesAtOnce()
{
    openWindow();
    frmKozin& w = *m_window;
    // A click alone, with no Enter, writes the boxes: six one-character flags, where "010000"
    // marks only box 1.
    QTest::mouseClick(w.chkShubetu[1], Qt::LeftButton);
    QVERIFY(w.chkShubetu[1]->isChecked());
    QCOMPARE(slotBytes("ken13\\otoko", 3).substr(f::Shubetu.offset, 6), std::string("010000"));
}

void KozinEditTest::newCompetitorInTheFemaleRegister()
{
    openWindow();
    frmKozin& w = *m_window;
    // A double-click on the current prefecture's tab switches to the other sex, here the female
    // register, which opens on 高橋桜.
    doubleClick(w.tabKen, w.tabKen->tabRect(0).center());
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("高橋桜"));
    // After the newQuestion message the form is cleared, with sex preset to 5 for the female
    // register and the new slot 3 of 3.
    QTest::mouseClick(w.cmdShinki, Qt::LeftButton);
    QCOMPARE(lastMessage(), std::string(reg::MainWindow::newQuestion));
    QCOMPARE(w.txtSei->text(), QStringLiteral("5"));
    QCOMPARE(w.lblSei->text(), QStringLiteral(" 女"));
    QCOMPARE(trimmed(w.txtNamae), QString());
    QCOMPARE(w.lblKensu->text().left(6), QStringLiteral(" 3 / 3"));
    QVERIFY(enteredAtStart(w.txtBango));
    // Nothing is written yet: slot 3 of the female file stays empty until a record box is left.
    QCOMPARE(slotBytes("ken13\\onna", 3), std::string());

    // Leaving a 記録 box writes the new competitor as slot 3.
    w.txtKiroku[0]->setFocus();
    QTest::keyClick(w.txtKiroku[0], Qt::Key_Tab);
    const std::string record = slotBytes("ken13\\onna", 3);
    QCOMPARE(record.substr(f::Sei.offset, 1), std::string("5"));
    QCOMPARE(record.substr(f::ImgNo.offset, 5), std::string("99999"));
}

void KozinEditTest::deleteMovesTheLastIntoTheFreedSlot()
{
    // Nine competitors join ken14's male register, which held one: n = 2 gives number 1400012 and
    // 選手2, n = 10 gives 1400020 and 選手10, so 選手3 (1400013) is slot 3 of ten.
    for (int n = 2; n <= 10; ++n) {
        m_inst->add("14", "otoko",
            test::competitor("14000" + std::to_string(10 + n), "選手" + std::to_string(n), "ｾﾝｼｭ",
                19980808, "1"));
    }
    // The indexes are rebuilt so that the window and its search see the added records.
    m_inst->rebuildIndexes("14", "otoko");
    openWindow();
    frmKozin& w = *m_window;
    QTest::mouseClick(w.tabKen, Qt::LeftButton, {}, w.tabKen->tabRect(1).center());
    QCOMPARE(w.lblKensu->text().left(8), QStringLiteral(" 10 / 10"));
    // Slot 10 is kept to show that deleting moves it, byte for byte, into the freed slot.
    const std::string tenth = slotBytes("ken14\\otoko", 10);

    // Competitor 3 through the number search.
    QTimer::singleShot(0, [] {
        // Queued with zero delay, this runs only once events are processed, which happens inside
        // the modal search window opened by the double-click below; that call blocks until the
        // window closes.
        auto* search = qobject_cast<frmKensaku*>(QApplication::activeModalWidget());
        QVERIFY(search);
        QTest::keyClicks(search->txtKey[0], QStringLiteral("1400013"));
        QTest::keyClick(search->txtKey[0], Qt::Key_Return);
        auto* list = search->lstIchiran;
        doubleClick(list->viewport(), list->visualItemRect(list->item(0)).center());
    });
    doubleClick(w.lblIdx[0], w.lblIdx[0]->rect().center());
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("選手3"));

    QTest::mouseClick(w.cmdSakujo, Qt::LeftButton);
    QCOMPARE(lastMessage(), std::string(reg::MainWindow::deleteQuestion));
    QCOMPARE(slotBytes("ken14\\otoko", 3), tenth);
    // The int32 at offset 0 of kozin.dat is the competitor count, down from 10 to 9.
    QCOMPARE(store::bytes::getInt32(test::readFile(m_inst->data("ken14\\otoko\\kozin.dat")), 0), 9);
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("選手10"));
    QCOMPARE(w.lblKensu->text().left(6), QStringLiteral(" 3 / 9"));
}

void KozinEditTest::steppingPastEitherEndShowsItsMessage()
{
    openWindow();
    frmKozin& w = *m_window;
    // Kana order: 佐藤, 鈴木 (shown), 山田.
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("山田太郎"));
    QVERIFY(m_dialogs.shown().empty());
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    QCOMPARE(lastMessage(), std::string(" 3より大きいデータはありません。"));
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("山田太郎"));
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("佐藤次郎"));
    // Slot 2 in the file, first of 3 in kana order.
    QCOMPARE(w.lblKensu->text(), QStringLiteral(" 2 / 3( 1 / 3)"));
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    QCOMPARE(lastMessage(), std::string("１より小さいレコードはありません。"));
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("佐藤次郎"));
    // Each end gives one message, so the whole walk shows exactly two.
    QCOMPARE(m_dialogs.shown().size(), std::size_t {2});
}

void KozinEditTest::photoOrNone()
{
    store::CompetitorRecord r = test::competitor("1300008", "写真有", "ｼｬｼﾝ", 20000101, "1");
    // Picture number 00012 names dsc00012.jpg in the register's img folder, which does not exist
    // yet.
    r.ImgNo = "00012";
    m_inst->add("13", "otoko", r);
    const auto photo = m_inst->data("ken13\\otoko\\img") / "dsc00012.jpg";
    openWindow();
    frmKozin& w = *m_window;
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("写真有"));
    QCOMPARE(w.chkImg->text(), QStringLiteral("写真表示"));

    // Missing, then unreadable: no picture, and the window goes on.
    QTest::mouseClick(w.chkImg, Qt::LeftButton);
    QVERIFY(w.imgKozin->pixmap().isNull());
    QCOMPARE(w.imgKozin->text(), QStringLiteral("写真なし"));
    test::writeFile(photo, "not a picture");
    // Unchecking and checking again reloads the file, now present but not an image, and still
    // gives no pixmap.
    QTest::mouseClick(w.chkImg, Qt::LeftButton);
    QTest::mouseClick(w.chkImg, Qt::LeftButton);
    QVERIFY(w.imgKozin->pixmap().isNull());

    // A real 40 × 50 JPEG; after another uncheck and check the picture shows, with the file path
    // as its tooltip.
    QImage picture(40, 50, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(QString::fromStdString(photo.string()), "JPG"));
    QTest::mouseClick(w.chkImg, Qt::LeftButton);
    QTest::mouseClick(w.chkImg, Qt::LeftButton);
    QVERIFY(!w.imgKozin->pixmap().isNull());
    QCOMPARE(w.imgKozin->toolTip(), QString::fromStdString(photo.string()));

    // Unchecked: the picture goes.
    QTest::mouseClick(w.chkImg, Qt::LeftButton);
    QVERIFY(w.imgKozin->pixmap().isNull());
    QCOMPARE(w.imgKozin->text(), QString());
    QVERIFY(m_dialogs.shown().empty());
}

int main(int argc, char** argv)
{
    // The QApplication must exist before any widget; qExec then runs each private slot in
    // declaration order, each between init and cleanup.
    QApplication app(argc, argv);
    gui::initApplication(app);
    KozinEditTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "KozinEditTest.moc"
