// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/Application.h"
#include "gui/ClickableLabel.h"
#include "gui/frmDantai.h"
#include "gui/frmKanriBasho.h"
#include "gui/frmKanriDan.h"
#include "gui/frmKanriken.h"
#include "gui/frmKozin.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "register/SmallInstallation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace swimreg;
using teams::TeamBox;

namespace {

namespace fs = std::filesystem;

// Sends a complete first click, then the double-click, both at the widget's centre, and ends with
// a release so the button is not left down for the caller's next step.
void doubleClick(QWidget* widget)
{
    const QPoint at = widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// The operator brings a window to the front: it becomes the active window. The offscreen
// platform does not activate windows by itself, so the application is told directly.
bool activate(QWidget* window)
{
    QApplication::setActiveWindow(window);
    // The result lets each caller wrap the call in QVERIFY, so a window that did not become active
    // stops the slot before keys go to the wrong window.
    return window->isActiveWindow();
}

// Runs `work` on the modal window once it is shown.
template<class Window> void onModal(std::function<void(Window*)> work)
{
    // A zero-delay timer fires only when an event loop runs again. Queued just before the click or
    // key that opens a modal window, it fires inside that window's own loop, while the caller is
    // still blocked in the opening call.
    QTimer::singleShot(0, [work = std::move(work)] {
        // If the active modal widget is missing or of another type, the cast gives null, QVERIFY
        // fails and returns from the lambda, and work never runs.
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        QVERIFY(window);
        work(window);
    });
}

// Replaces the text of a box as the operator does: select all, then type.
void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    // Selecting first makes the typed keys replace the old text instead of being inserted into it.
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Reads the whole file again on each call, so it sees what the window wrote last. Slot 3, for
// example, is the kLength bytes starting at (3 + 9) * kLength, that is 12 record lengths in.
store::TeamRecord slotOf(const fs::path& file, int slot)
{
    return store::TeamRecord::decode(test::readFile(file).substr(
        static_cast<std::size_t>(slot + 9) * store::team::kLength, store::team::kLength));
}

} // namespace

// Opens the team, prefecture and venue maintenance windows from the main window's menus and checks
// both their widgets and the files they write.
class MaintenanceTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after each test slot, so every slot starts from a newly
    // written standard installation and fresh working values.
    void init();
    void cleanup();

    void teamListAndTeamData();
    void managedPrefecturesAndPrefectureEdit();
    void venueListAndVenueEdit();

private:
    // Each slot calls this itself, after any files it needs are in place.
    void openMain();

    // Owns the installation folder that the working values and the window read and write; it is
    // released last.
    std::unique_ptr<test::SmallInstallation> m_inst;
    std::unique_ptr<store::WorkingValues> m_wv;
    // Records every dialog instead of showing it; each slot ends by checking that nothing was
    // shown.
    platform::ScriptedDialogs m_dialogs;
    std::unique_ptr<gui::frmKozin> m_window;
};

void MaintenanceTest::init()
{
    m_inst = std::make_unique<test::SmallInstallation>();
    m_inst->writeStandard();
    m_wv = std::make_unique<store::WorkingValues>(m_inst->drives);
    // Replacing the object drops whatever the previous slot recorded, so the final shown().empty()
    // checks see only the current slot.
    m_dialogs = platform::ScriptedDialogs();
}

void MaintenanceTest::cleanup()
{
    // Released in the reverse order of making: the window was built on the working values and
    // dialogs, and the working values on the installation's drives.
    m_window.reset();
    m_wv.reset();
    m_inst.reset();
}

void MaintenanceTest::openMain()
{
    // The fixed clock keeps anything the window derives from today the same on every run.
    m_window = std::make_unique<gui::frmKozin>(
        *m_wv, platform::Clock(platform::Date {2008, 7, 1}), m_dialogs);
    m_window->start(QStringLiteral("Ver 3.10"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void MaintenanceTest::teamListAndTeamData()
{
    openMain();
    platform::TracePrinter printer;
    // Every layout the window would print goes to the trace printer instead, whose text is
    // searched after the print button is pressed.
    m_window->setPrintRoute([&](QWidget*, const gui::Layout& layout) { layout(printer); });
    m_window->mnuDantaiItem->trigger();
    // The list is created as a child of the main window, which is why findChild on the main window
    // finds it.
    auto* list = m_window->findChild<gui::frmKanriDan*>();
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QVERIFY(activate(list));
    QCOMPARE(list->windowTitle(), QStringLiteral("登録団体"));
    QCOMPARE(list->lblMessage->text(), QString());
    QCOMPARE(list->lblDantai[1]->text().trimmed(), QStringLiteral("東京ＳＣ"));
    QCOMPARE(list->lblBango[23]->text(), QStringLiteral("２３"));
    QVERIFY(!list->cmdPage[0]->isEnabled());

    // Clicking page 1 swaps the enabled states of the two page buttons and shows an empty place 1.
    QTest::mouseClick(list->cmdPage[1], Qt::LeftButton);
    QVERIFY(!list->cmdPage[1]->isEnabled());
    QVERIFY(list->cmdPage[0]->isEnabled());
    QCOMPARE(list->lblDantai[1]->text(), QString());
    QTest::mouseClick(list->cmdPage[0], Qt::LeftButton);

    // By keyboard: a place gets the focus and Enter opens it; the place is free.
    list->lblDantai[5]->setFocus();
    // Giving a place the focus alone shows its number, padded with spaces, before anything is
    // opened.
    QCOMPARE(list->lblKanriDan->text(), QStringLiteral(" 5 "));
    QTest::keyClick(list->lblDantai[5], Qt::Key_Return);
    // The team window is reached through the list. On a free place it opens with the number 13005
    // and record 3 of 3.
    gui::frmDantai* data = list->dantai();
    QVERIFY(data);
    QVERIFY(activate(data));
    QCOMPARE(data->box(TeamBox::txtBango)->text(), QStringLiteral("13005"));
    QCOMPARE(data->lblRecord->text(), QStringLiteral(" 3/ 3"));
    QCOMPARE(data->box(TeamBox::txtDanmei2)->text(), QString());
    QCOMPARE(data->box(TeamBox::txtTorbi)->text(), QStringLiteral("0"));
    QVERIFY(!data->chkShubetu[0]->isChecked());

    retype(data->box(TeamBox::txtDanmei2), QStringLiteral("NEW"));
    // Enter moves on from the name box to the kana box; two Tabs then bring the focus to the first
    // kind check box, which Space ticks.
    QTest::keyClick(data->box(TeamBox::txtDanmei2), Qt::Key_Return);
    QVERIFY(data->box(TeamBox::txtKana1)->hasFocus());
    QTest::keyClick(data->box(TeamBox::txtKana1), Qt::Key_Tab);
    QTest::keyClick(data->box(TeamBox::txtKana2), Qt::Key_Tab);
    QVERIFY(data->chkShubetu[0]->hasFocus());
    QTest::keyClick(data->chkShubetu[0], Qt::Key_Space);
    // The month is left in its box without Enter; it is written only when the list is activated
    // below.
    retype(data->box(TeamBox::txtTorbi), QStringLiteral("200404"));

    // Back to the list: the team is written with the raised count and shown on its place.
    QVERIFY(activate(list));
    const fs::path file = m_inst->data("ken13\\dantai.dat");
    store::TeamRecord written = slotOf(file, 3);
    QCOMPARE(QString::fromStdString(written.Bango), QStringLiteral("13005"));
    QCOMPARE(QString::fromStdString(written.Danmei2).trimmed(), QStringLiteral("NEW"));
    // Only the first check box was ticked, so only the first of the six flag characters is 1.
    QCOMPARE(QString::fromStdString(written.Shubetu), QStringLiteral("100000"));
    QCOMPARE(written.Torbi, 200404);
    // The count is the 16-bit integer at the very start of the file.
    QCOMPARE(store::bytes::getInt16(test::readFile(file), 0), std::int16_t {3});
    QCOMPARE(list->lblDantai[5]->text().trimmed(), QStringLiteral("NEW"));

    // By mouse: the place again, a month that is no number, then back to the list.
    doubleClick(list->lblDantai[5]);
    QVERIFY(activate(data));
    QCOMPARE(data->box(TeamBox::txtDanmei2)->text().trimmed(), QStringLiteral("NEW"));
    QVERIFY(data->chkShubetu[0]->isChecked());
    QCOMPARE(data->lblRecord->text(), QStringLiteral(" 3/ 3"));
    // A month that is not a number: leaving the window must keep the stored month and say why.
    retype(data->box(TeamBox::txtTorbi), QStringLiteral("x"));
    QVERIFY(activate(list));
    // The complaint goes to the window's own label, not to a dialog; the final check of m_dialogs
    // confirms this.
    QVERIFY(!data->lblMessage->text().isEmpty());
    QCOMPARE(slotOf(file, 3).Torbi, 200404);

    // Escape closes the window as its close box does: it writes.
    QVERIFY(activate(data));
    retype(data->box(TeamBox::txtDanmei1), QStringLiteral("ESCAPED"));
    QTest::keyClick(data->box(TeamBox::txtDanmei1), Qt::Key_Escape);
    // The window is hidden by Escape, and the name is written without the list being activated
    // first.
    QVERIFY(!data->isVisible());
    QCOMPARE(QString::fromStdString(slotOf(file, 3).Danmei1).trimmed(), QStringLiteral("ESCAPED"));

    QVERIFY(activate(list));
    // The print button lays out the list through the route set at the start; the trace must hold
    // 13005 and must not hold 13001.
    QTest::mouseClick(list->cmdInsatu, Qt::LeftButton);
    QVERIFY(printer.text().find("13005") != std::string::npos);
    QVERIFY(printer.text().find("13001") == std::string::npos);
    QVERIFY(m_dialogs.shown().empty());
}

void MaintenanceTest::managedPrefecturesAndPrefectureEdit()
{
    // A fixed table of 80 prefecture records is written before the main window opens.
    const fs::path fixed = m_inst->dir.path() / "c" / "hakuten" / "ctl";
    fs::create_directories(fixed);
    std::string table;
    // Because k starts at 1, record k - 1 carries the name KEN k, so label 6 shows KEN7.
    for (int k = 1; k <= 80; ++k)
        table += store::PrefectureRecord {"KEN" + std::to_string(k), "", ""}.encode();
    test::writeFile(fixed / "ken.ctl", table);

    openMain();
    m_window->mnuKanriken->trigger();
    auto* window = m_window->findChild<gui::frmKanriken*>();
    QVERIFY(window);
    QVERIFY(activate(window));
    QCOMPARE(window->chkKen[0]->text(), QStringLiteral("０１"));
    // Boxes 12 and 13 (codes 13 and 14) come ticked from the standard installation; box 33 (code
    // 34) does not.
    QVERIFY(window->chkKen[12]->isChecked());
    QVERIFY(window->chkKen[13]->isChecked());
    QVERIFY(!window->chkKen[33]->isChecked());
    QCOMPARE(window->lblKen[6]->text().trimmed(), QStringLiteral("KEN7"));
    QCOMPARE(window->cmdKakutei->text(), QStringLiteral("確                     定"));

    // The prefecture edit of code 7, by a double-click on its name.
    doubleClick(window->lblKen[6]);
    auto* edit = window->findChild<gui::frmKenShusei*>();
    QVERIFY(edit);
    QVERIFY(activate(edit));
    QCOMPARE(edit->lblBango->text(), QStringLiteral("07 "));
    retype(edit->txtKen, QStringLiteral("ABCDEFGHIJ"));
    QTest::mouseClick(edit->cmdKakutei, Qt::LeftButton);
    // The edit writes the data folder's ken.ctl, not the fixed table above. The file holds 140
    // bytes, and the name at offset 120 keeps only its first eight letters, while the label shows
    // all ten.
    const std::string written = test::readFile(m_inst->data("ken.ctl"));
    QCOMPARE(written.size(), std::size_t {140});
    QCOMPARE(QString::fromStdString(written.substr(120, 8)), QStringLiteral("ABCDEFGH"));
    QCOMPARE(window->lblKen[6]->text(), QStringLiteral("ABCDEFGHIJ"));

    // The edit of code 8 by keyboard, closed with Escape: nothing is written.
    window->lblKen[7]->setFocus();
    QTest::keyClick(window->lblKen[7], Qt::Key_Return);
    // The second edit is found as the active window by its object name; QTRY_VERIFY keeps
    // processing events until it has opened and taken activation.
    QTRY_VERIFY(QApplication::activeWindow()
        && QApplication::activeWindow()->objectName() == QStringLiteral("frmKenShusei"));
    auto* second = qobject_cast<gui::frmKenShusei*>(QApplication::activeWindow());
    QCOMPARE(second->lblBango->text(), QStringLiteral("08 "));
    retype(second->txtKen, QStringLiteral("NEVER"));
    QTest::keyClick(second->txtKen, Qt::Key_Escape);
    // After Escape the file still holds 140 bytes.
    QCOMPARE(test::readFile(m_inst->data("ken.ctl")).size(), std::size_t {140});

    // Tick 34 and confirm: the flags are written and the main window has three tabs.
    QVERIFY(activate(window));
    QTest::mouseClick(window->chkKen[33], Qt::LeftButton);
    QTest::mouseClick(window->cmdKakutei, Qt::LeftButton);
    // One character per code: zeros for 1 to 12, 1 for 13 and 14, zeros for 15 to 33, 1 for 34,
    // and zeros for 35 to 80, so 12 + 2 + 19 + 1 + 46 = 80 characters.
    QCOMPARE(test::readFile(m_inst->data("kanriken.ctl")),
        std::string(12, '0') + "11" + std::string(19, '0') + "1" + std::string(46, '0'));
    // The tabs follow the ticked codes 13, 14 and 34, so the third tab reads 34 while the first
    // stays current.
    QCOMPARE(m_window->tabKen->count(), 3);
    QCOMPARE(m_window->tabKen->tabText(2), QStringLiteral("34"));
    QCOMPARE(m_window->tabKen->currentIndex(), 0);
    // The window is gone only once pending events have run, so its absence is polled.
    QTRY_VERIFY(!m_window->findChild<gui::frmKanriken*>());
    QVERIFY(m_dialogs.shown().empty());
}

void MaintenanceTest::venueListAndVenueEdit()
{
    openMain();
    m_window->mnuBashoItem->trigger();
    auto* list = m_window->findChild<gui::frmKanriBasho*>();
    QVERIFY(list);
    QVERIFY(activate(list));
    // The list opens on its first page with the standard installation's venues in places 1 and 2.
    QCOMPARE(list->windowTitle(), QStringLiteral("競技会場所"));
    QCOMPARE(list->lblDantai[1]->text().trimmed(), QStringLiteral("辰巳"));
    QCOMPARE(list->lblDantai[2]->text().trimmed(), QStringLiteral("横浜国際"));

    // Page 3, place 5 by mouse: the name typed is written as venue 305 when the edit closes.
    QTest::mouseClick(list->cmdPage[3], Qt::LeftButton);
    // Armed before the double-click because the edit is modal: doubleClick does not return until
    // the edit closes, and the queued work is what closes it.
    onModal<gui::frmBasho>([](gui::frmBasho* edit) {
        QCOMPARE(edit->windowTitle(), QStringLiteral("場所修正"));
        QCOMPARE(edit->txtNo->text(), QStringLiteral("305"));
        retype(edit->txtBasho, QStringLiteral("POOL"));
        QTest::keyClick(edit->txtBasho, Qt::Key_Escape);
    });
    doubleClick(list->lblDantai[5]);
    const std::string basho = test::readFile(m_inst->data("Basho.dat"));
    // The file holds 306 records of 17 bytes, 0 to 305. Venue 305's name is the 12 bytes from 305
    // * 17 + 5 = 5190, padded with spaces.
    QCOMPARE(basho.size(), std::size_t {306 * 17});
    QCOMPARE(
        QString::fromStdString(basho.substr(305 * 17 + 5, 12)), QStringLiteral("POOL        "));
    // After this write, the int32 at offset 0 reads 305.
    QCOMPARE(store::bytes::getInt32(basho, 0), 305);
    QCOMPARE(list->lblDantai[5]->text().trimmed(), QStringLiteral("POOL"));

    // Place 6 by keyboard, the number changed to 7: the name goes to venue 7.
    list->lblDantai[6]->setFocus();
    // Armed before the key for the same reason as above; close() ends the edit as its close box
    // would.
    onModal<gui::frmBasho>([](gui::frmBasho* edit) {
        retype(edit->txtNo, QStringLiteral("7"));
        retype(edit->txtBasho, QStringLiteral("SEVEN"));
        edit->close();
    });
    QTest::keyClick(list->lblDantai[6], Qt::Key_Return);
    const std::string after = test::readFile(m_inst->data("Basho.dat"));
    QCOMPARE(
        QString::fromStdString(after.substr(7 * 17 + 5, 12)).trimmed(), QStringLiteral("SEVEN"));
    // Writing venue 7 leaves the int32 at offset 0 at 305.
    QCOMPARE(store::bytes::getInt32(after, 0), 305);
    // Place 6 stays empty because the name went to venue 7, not to place 6's own number.
    QCOMPARE(list->lblDantai[6]->text(), QString());
    QVERIFY(m_dialogs.shown().empty());
}

int main(int argc, char** argv)
{
    // The application object must exist before initApplication and before any widget; qExec then
    // runs init, a slot and cleanup for each slot in declaration order.
    QApplication app(argc, argv);
    gui::initApplication(app);
    MaintenanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MaintenanceTest.moc"
