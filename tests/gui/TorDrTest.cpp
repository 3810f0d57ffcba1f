// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/Application.h"
#include "gui/QtText.h"
#include "gui/frmTorDr.h"
#include "startup/Installation.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <memory>

using namespace swimreg;
using gui::frmTorDr;
using platform::Clock;
using platform::Date;
using test::readFile;

namespace {

// Control files pointing every folder at c:\, the entry file not chosen.
void writeControlFiles(const test::Installation& inst, std::string_view mos = "c:,c:\\,0,\r\n")
{
    // The three control files take the form the first start writes; only the entry-file line can
    // be changed by the caller.
    inst.writeCtl("dr_tor.ctl", "c:,c:\\\r\n");
    inst.writeCtl("dr_ten.ctl", "c:\\\r\n");
    inst.writeCtl("dr_mos.ctl", mos);
}

std::unique_ptr<frmTorDr> openWindow(test::Installation& inst, Date today = {2008, 4, 1})
{
    // The window asks for today only while it starts.
    static Clock clock;
    // One clock serves the whole run and is set to the given day on each call, before the window
    // starts.
    clock = Clock(today);
    auto window = std::make_unique<frmTorDr>(inst.wv, clock, inst.dialogs);
    // A false start, or a window that never becomes active, gives nullptr, which each slot's
    // QVERIFY(w) catches.
    if (!window->start())
        return nullptr;
    window->show();
    // The offscreen platform does not activate windows by itself, so the application is told to.
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

// The folder a folder list's current entry opens; the current folder after a refresh.
QString currentFolder(const QListWidget* dir)
{
    // Item texts are not compared; the path an item opens is kept under Qt::UserRole.
    return dir->currentItem() ? dir->currentItem()->data(Qt::UserRole).toString() : QString();
}

// Returns null when no item opens that path, and doubleClickItem then fails its QVERIFY.
QListWidgetItem* folderItem(const QListWidget* dir, const QString& path)
{
    for (int row = 0; row < dir->count(); ++row) {
        if (dir->item(row)->data(Qt::UserRole).toString() == path)
            return dir->item(row);
    }
    return nullptr;
}

QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out.append(list->item(row)->text());
    return out;
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void clickItem(QListWidget* list, QListWidgetItem* item)
{
    // Item views take mouse input on their viewport, at the item's visual rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// A double-click as the window system delivers it: press, release, then the double-click event
// with the second press. QTest's own double-click does not reach item views on this Qt.
void doubleClickItem(QListWidget* list, QListWidgetItem* item)
{
    QVERIFY(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // The double-click event carries both the viewport position and the same point on screen.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at),
        QPointF(list->viewport()->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &second);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TorDrTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartWritesTheDefaultsAndShowsThem();
    void goWithoutAFileSavesTheFoldersAndStays();
    void rememberedFileNameComesBackWhenTheFileIsGone();
    void yearFollowsTheSchoolYear_data();
    void yearFollowsTheSchoolYear();
    void folderListsFollowTheKeyboardAndTheDrives();
    void chosenFileOpensTheMainWindow();
    void webModeDisablesTheLocalControls();
    void newWebAddressIsSavedWhenTheBoxIsLeft();
};

void TorDrTest::firstStartWritesTheDefaultsAndShowsThem()
{
    // No control files exist yet, so the window writes the defaults and shows exactly one message.
    test::Installation inst;
    auto w = openWindow(inst);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("水泳（登録）"));
    QCOMPARE(inst.dialogs.texts(), std::vector<std::string> {"Err No.76です"});
    QCOMPARE(readFile(inst.ctl("dr_tor.ctl")), std::string("c:,c:\\\r\n"));
    QCOMPARE(readFile(inst.ctl("dr_ten.ctl")), std::string("c:\\\r\n"));
    QCOMPARE(readFile(inst.ctl("dr_mos.ctl")), std::string("c:,c:\\,0,\r\n"));
    for (auto* dir : {w->Dir1, w->Dir2, w->Dir3})
        QCOMPARE(currentFolder(dir), QStringLiteral("c:\\"));
    for (auto* drive : {w->Drive1, w->Drive2, w->Drive3})
        QCOMPARE(drive->currentText(), QStringLiteral("c:"));
    QCOMPARE(w->cboPatt3->currentText(), QStringLiteral("*.mos"));
    QCOMPARE(w->lblFile3->text(), QString());
    QVERIFY(w->optWeb[0]->isChecked());
    QCOMPARE(w->txtPassO->text(), QStringLiteral("19386"));
    QCOMPARE(w->txtPassW->text(), QStringLiteral("7350735073"));
    // What is typed as the password is not shown.
    QCOMPARE(w->txtPassW->echoMode(), QLineEdit::Password);
    // The display shows the current style's password character once for each of the ten characters
    // held.
    QCOMPARE(w->txtPassW->displayText(),
        QString(10, QChar(w->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter))));
    QCOMPARE(w->cboWeb->count(), 2);
    QCOMPARE(w->cboWeb->itemText(1), QStringLiteral("新規"));
    // Only the start of the version label is fixed; anything after the second line break is not
    // compared.
    QVERIFY(w->lblVersion->text().startsWith(QStringLiteral("Ver 3.10\n2008.03.12\n")));
}

void TorDrTest::goWithoutAFileSavesTheFoldersAndStays()
{
    test::Installation inst;
    inst.makeFolder('c', "data");
    test::writeFile(inst.dir / "c" / "taikai.mos", "");
    writeControlFiles(inst);
    auto w = openWindow(inst);
    QVERIFY(w);
    // Removed after the window has read them, so any file present after the button press was
    // written by that press.
    std::filesystem::remove(inst.ctl("dr_tor.ctl"));
    std::filesystem::remove(inst.ctl("dr_ten.ctl"));
    std::filesystem::remove(inst.ctl("dr_mos.ctl"));
    doubleClickItem(w->Dir1, folderItem(w->Dir1, QStringLiteral("c:\\data")));
    QCOMPARE(currentFolder(w->Dir1), QStringLiteral("c:\\data"));

    QSignalSpy opened(w.get(), &frmTorDr::openMainWindow);
    click(w->cmdToro);
    QCOMPARE(readFile(inst.ctl("dr_tor.ctl")), std::string("c:,c:\\data\r\n"));
    QCOMPARE(readFile(inst.ctl("dr_ten.ctl")), std::string("c:\\\r\n"));
    // No file was chosen, so the entry-file line is not written, while both folder lines are.
    QVERIFY(!std::filesystem::exists(inst.ctl("dr_mos.ctl")));
    QCOMPARE(opened.count(), 0);
    QVERIFY(w->isVisible());
    // Why nothing opened, in the window rather than in a box; a chosen file takes it away.
    QCOMPARE(w->lblHint->text(), gui::toQ(startup::StartWindow::noFileHint));
    QVERIFY(w->lblHint->isVisible());
    QVERIFY(inst.dialogs.texts().empty());
    // The width is taken while the hint shows, so clearing the hint must not resize the window.
    const int width = w->width();
    QCOMPARE(texts(w->File3), QStringList {QStringLiteral("taikai.mos")});
    clickItem(w->File3, w->File3->item(0));
    QCOMPARE(w->lblHint->text(), QString());
    QCOMPARE(w->width(), width);
}

void TorDrTest::rememberedFileNameComesBackWhenTheFileIsGone()
{
    test::Installation inst;
    test::writeFile(inst.makeFolder('c', "entries") / "other.mos", "x");
    writeControlFiles(inst, "c:,c:\\entries,0,gone.mos\r\n");
    auto w = openWindow(inst);
    QVERIFY(w);
    // A remembered name whose file is missing raises no message. It stays in the label, while the
    // list shows only existing files and selects none.
    QVERIFY(inst.dialogs.texts().empty());
    QCOMPARE(w->lblFile3->text(), QStringLiteral("gone.mos"));
    QCOMPARE(texts(w->File3), QStringList {QStringLiteral("other.mos")});
    QVERIFY(w->File3->selectedItems().isEmpty());

    // The remembered name is a chosen file: the main window opens on it.
    QSignalSpy opened(w.get(), &frmTorDr::openMainWindow);
    click(w->cmdToro);
    QCOMPARE(opened.count(), 1);
    // The entry-file line is written again with the same remembered name.
    QCOMPARE(readFile(inst.ctl("dr_mos.ctl")), std::string("c:,c:\\entries,0,gone.mos\r\n"));
}

void TorDrTest::yearFollowsTheSchoolYear_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("year");
    // Every row is a date in 2008: up to 31 March the year shown is 2007, and from 1 April it is
    // 2008.
    QTest::newRow("15 March") << 3 << 15 << QStringLiteral("2007");
    QTest::newRow("31 March") << 3 << 31 << QStringLiteral("2007");
    QTest::newRow("1 April") << 4 << 1 << QStringLiteral("2008");
    QTest::newRow("31 December") << 12 << 31 << QStringLiteral("2008");
}

void TorDrTest::yearFollowsTheSchoolYear()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, year);
    test::Installation inst;
    writeControlFiles(inst);
    auto w = openWindow(inst, {2008, month, day});
    QVERIFY(w);
    QCOMPARE(w->txtNendo->text(), year);
}

void TorDrTest::folderListsFollowTheKeyboardAndTheDrives()
{
    test::Installation inst;
    inst.makeFolder('a', "floppy");
    inst.makeFolder('c', "data/2008");
    writeControlFiles(inst);
    auto w = openWindow(inst);
    QVERIFY(w);
    // Drives a and c each have a folder made, so the drive list holds two.
    QCOMPARE(w->Drive1->count(), 2);

    // Down to the first sub-folder, Enter opens it, Backspace goes back up.
    w->Dir1->setFocus();
    // From row 0, the current folder, Down moves to the first sub-folder and Enter opens it.
    QTest::keyClick(w->Dir1, Qt::Key_Down);
    QTest::keyClick(w->Dir1, Qt::Key_Return);
    QCOMPARE(currentFolder(w->Dir1), QStringLiteral("c:\\data"));
    QTest::keyClick(w->Dir1, Qt::Key_Down);
    QTest::keyClick(w->Dir1, Qt::Key_Return);
    QCOMPARE(currentFolder(w->Dir1), QStringLiteral("c:\\data\\2008"));
    // Even two levels down, row 0 stays the drive's root.
    QCOMPARE(w->Dir1->item(0)->data(Qt::UserRole).toString(), QStringLiteral("c:\\"));
    QTest::keyClick(w->Dir1, Qt::Key_Backspace);
    QCOMPARE(currentFolder(w->Dir1), QStringLiteral("c:\\data"));
    // The root entry at the top goes straight up to the drive.
    doubleClickItem(w->Dir1, w->Dir1->item(0));
    QCOMPARE(currentFolder(w->Dir1), QStringLiteral("c:\\"));

    // Another drive takes the folder list to its root; the other lists stay.
    w->Drive2->setFocus();
    // Up moves from c: to a:, the entry above it.
    QTest::keyClick(w->Drive2, Qt::Key_Up);
    QCOMPARE(w->Drive2->currentText(), QStringLiteral("a:"));
    QCOMPARE(currentFolder(w->Dir2), QStringLiteral("a:\\"));
    // The new drive's list opens at its root, with its sub-folder in row 1.
    QCOMPARE(w->Dir2->item(1)->data(Qt::UserRole).toString(), QStringLiteral("a:\\floppy"));
    QCOMPARE(currentFolder(w->Dir1), QStringLiteral("c:\\"));

    click(w->cmdToro);
    // The second folder list is the one dr_ten.ctl stores.
    QCOMPARE(readFile(inst.ctl("dr_ten.ctl")), std::string("a:\\\r\n"));
}

void TorDrTest::chosenFileOpensTheMainWindow()
{
    test::Installation inst;
    const auto entries = inst.makeFolder('c', "entries");
    // Two files match the default pattern *.mos and one does not.
    for (const char* name : {"taikai1.mos", "taikai2.mos", "kekka.kek"})
        test::writeFile(entries / name, "x");
    writeControlFiles(inst);
    auto w = openWindow(inst);
    QVERIFY(w);
    QVERIFY(w->File3->count() == 0);

    doubleClickItem(w->Dir3, folderItem(w->Dir3, QStringLiteral("c:\\entries")));
    QCOMPARE(texts(w->File3),
        (QStringList {QStringLiteral("taikai1.mos"), QStringLiteral("taikai2.mos")}));
    clickItem(w->File3, w->File3->item(1));
    QCOMPARE(w->lblFile3->text(), QStringLiteral("taikai2.mos"));

    // Another pattern lists other files and drops the chosen one.
    w->cboPatt3->setFocus();
    QTest::keyClick(w->cboPatt3, Qt::Key_Down);
    QCOMPARE(w->cboPatt3->currentText(), QStringLiteral("*.kek"));
    QCOMPARE(texts(w->File3), QStringList {QStringLiteral("kekka.kek")});
    QCOMPARE(w->lblFile3->text(), QString());
    QTest::keyClick(w->cboPatt3, Qt::Key_Up);
    // Moving through the files with the keyboard chooses them as a click does.
    w->File3->setFocus();
    // Which file Down chooses depends on the current row, so the label is only checked to name one
    // of the listed files.
    QTest::keyClick(w->File3, Qt::Key_Down);
    QVERIFY(texts(w->File3).contains(w->lblFile3->text()));
    clickItem(w->File3, w->File3->item(0));
    QCOMPARE(w->lblFile3->text(), QStringLiteral("taikai1.mos"));

    QSignalSpy opened(w.get(), &frmTorDr::openMainWindow);
    QSignalSpy ended(w.get(), &frmTorDr::endProgram);
    // With a file chosen, the button opens the main window instead of ending the program, hides
    // this window and saves the file name. The first folder line is saved unchanged.
    click(w->cmdToro);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(ended.count(), 0);
    QVERIFY(!w->isVisible());
    QCOMPARE(readFile(inst.ctl("dr_mos.ctl")), std::string("c:,c:\\entries,0,taikai1.mos\r\n"));
    QCOMPARE(readFile(inst.ctl("dr_tor.ctl")), std::string("c:,c:\\\r\n"));
    QVERIFY(inst.dialogs.texts().empty());
}

void TorDrTest::webModeDisablesTheLocalControls()
{
    test::Installation inst;
    writeControlFiles(inst);
    // Nothing listens on port 1: the group list fails at once and says so.
    inst.writeCtl("dr_web.ctl", "19386,pw,\r\nhttp://127.0.0.1:1/swim/,1,0\r\n");
    auto w = openWindow(inst);
    QVERIFY(w);
    const std::vector<QWidget*> local {w->Drive1, w->Drive2, w->Drive3, w->Dir1, w->Dir2, w->Dir3,
        w->cboPatt3, w->File3, w->lblFile3};

    click(w->optWeb[1]);
    QVERIFY(w->optWeb[1]->isChecked());
    for (auto* control : local)
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(w->lstKen->isEnabled());
    // The label adds the school year to the saved address: 2008 for the default day, 1 April 2008.
    QCOMPARE(w->lblWeb->text(), QStringLiteral("http://127.0.0.1:1/swim/2008/"));
    QCOMPARE(inst.dialogs.texts().size(), std::size_t {1});
    // The single message names the list file under that address.
    QVERIFY(inst.dialogs.texts()[0].find("http://127.0.0.1:1/swim/2008/torlist.dat")
        != std::string::npos);
    // The webMode flag follows the option: true for web, then false again for local.
    QCOMPARE(inst.wv.webMode, true);

    click(w->optWeb[0]);
    for (auto* control : local)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(!w->lstKen->isEnabled());
    QCOMPARE(inst.wv.webMode, false);
}

void TorDrTest::newWebAddressIsSavedWhenTheBoxIsLeft()
{
    test::Installation inst;
    writeControlFiles(inst);
    auto w = openWindow(inst);
    QVERIFY(w);
    w->cboWeb->setFocus();
    // Down from the first address selects the 新規 entry, which can be edited.
    QTest::keyClick(w->cboWeb, Qt::Key_Down);
    QCOMPARE(w->cboWeb->currentText(), QStringLiteral("新規"));
    w->cboWeb->lineEdit()->selectAll();
    QTest::keyClicks(w->cboWeb, QStringLiteral("http://new.example.org/swim/"));
    // Leaving the box with Tab saves the address. The list then holds the old address, the new one
    // and 新規 last.
    QTest::keyClick(w->cboWeb, Qt::Key_Tab);
    QCOMPARE(readFile(inst.ctl("dr_web.ctl")),
        std::string("19386,7350735073,\r\nhttps://www.example.com/swim/\r\n"
                    "http://new.example.org/swim/\r\n2,1\r\n"));
    QCOMPARE(w->cboWeb->count(), 3);
    QCOMPARE(w->cboWeb->currentText(), QStringLiteral("http://new.example.org/swim/"));
    QCOMPARE(w->cboWeb->itemText(2), QStringLiteral("新規"));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // initApplication runs on the application before the test object is made and qExec starts.
    gui::initApplication(app);
    TorDrTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TorDrTest.moc"
