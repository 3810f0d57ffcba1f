// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/QtText.h"
#include "gui/frmInsatu.h"
#include "gui/frmKozin.h"
#include "platform/ControlFile.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Printer.h"
#include "register/SmallInstallation.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

using namespace swimreg;
using gui::frmInsatu;
using gui::frmInsatu2;
using gui::frmKozin;

namespace {

// A double-click as the window system delivers it.
void doubleClick(QWidget* widget, QPoint at)
{
    // The press and release of a single click come first, then the double-click, then a final
    // release, so the tab bar sees the full sequence a user produces.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// Runs `work` on the modal window of type W once it is shown; closes it if it is still open.
template<typename W> void onModal(std::function<void(W*)> work)
{
    // The zero-delay timer fires inside the modal event loop started by the triggered action, so
    // onModal must be called before the trigger; QVERIFY here only leaves the lambda, which is why
    // every caller checks a flag afterwards.
    QTimer::singleShot(0, [work = std::move(work)] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        QVERIFY(window);
        work(window);
        // Rejecting a window that is still open ends the modal loop, so trigger() returns even
        // when work failed.
        if (window->isVisible())
            window->reject();
    });
}

// How often a line occurs in a trace.
long lines(const std::string& trace, std::string_view line)
{
    long n = 0;
    // Counts only whole lines: the match must start the text or follow a newline and be followed
    // by a newline, e.g. "job\njobs\n" counts "job" once.
    for (std::size_t at = 0; (at = trace.find(line, at)) != std::string::npos; at += line.size())
        n += (at == 0 || trace[at - 1] == '\n') && trace.compare(at + line.size(), 1, "\n") == 0;
    return n;
}

// Empties a box as the operator does: select all, delete.
void clearByKeys(QLineEdit* box)
{
    box->setFocus();
    // Ctrl+A then Backspace, so the box sees keyboard edits rather than a setText.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

// What both print windows load for the female register of 14 on 2009/02/10: February, so the
// fiscal year began in April of the year before.
void checkRanges(const gui::PrintRangeControls& w)
{
    QCOMPARE(w.lblKen->text(), QStringLiteral("14"));
    QCOMPARE(w.lblSei->text(), QStringLiteral("女子"));
    QCOMPARE(w.txtKijun->text(), QStringLiteral("2009/02/10"));
    // The team range covers all of prefecture 14, 14001..14999.
    QCOMPARE(w.txtDanS->text(), QStringLiteral("14001"));
    QCOMPARE(w.txtDanE->text(), QStringLiteral("14999"));
    // 2009/02 falls in the fiscal year that began in April 2008, so the month range is
    // 2008/04..2009/02.
    QCOMPARE(w.txtNitiS->text(), QStringLiteral("2008/04"));
    QCOMPARE(w.txtNitiE->text(), QStringLiteral("2009/02"));
}

} // namespace

class InsatuTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printWindowLoadsListsAndResetsTheMainWindow();
    void eachButtonPrintsOneJob_data();
    void eachButtonPrintsOneJob();
    void aFailedPrintoutIsToldAndTheWindowStays();
    void teamDataWindowWritesTheFile();

private:
    void openWindow();
    // The second prefecture's female register, as the operator chooses it.
    void chooseOtherRegister();

    // Temporary installation holding the register files.
    std::unique_ptr<test::SmallInstallation> m_inst;
    // Built from the installation's drives; the window is given a reference to it.
    std::unique_ptr<store::WorkingValues> m_wv;
    platform::ScriptedDialogs m_dialogs;
    // Destroyed first in cleanup because it refers to m_wv, which must outlive it.
    std::unique_ptr<frmKozin> m_window;
    // Records every print job as text lines for the checks.
    std::unique_ptr<platform::TracePrinter> m_trace;
};

void InsatuTest::init()
{
    m_inst = std::make_unique<test::SmallInstallation>();
    m_inst->writeStandard();
    m_wv = std::make_unique<store::WorkingValues>(m_inst->drives);
    // A fresh script each test, so shown() holds only this test's dialogs.
    m_dialogs = platform::ScriptedDialogs();
    m_trace = std::make_unique<platform::TracePrinter>();
}

void InsatuTest::cleanup()
{
    m_window.reset();
    m_wv.reset();
    m_inst.reset();
}

void InsatuTest::openWindow()
{
    // The fixed clock date makes the default ranges deterministic.
    m_window = std::make_unique<frmKozin>(
        *m_wv, platform::Clock(platform::Date {2009, 2, 10}), m_dialogs);
    m_window->start(QStringLiteral("Ver 3.10"));
    // Print jobs are laid out into the trace instead of a printer.
    m_window->setPrintRoute([this](QWidget*, const gui::Layout& layout) { layout(*m_trace); });
    m_window->show();
    // Clicks must wait until the window is actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void InsatuTest::chooseOtherRegister()
{
    // Selects tab 1 and then double-clicks it; the asserts confirm this opens prefecture 14's
    // female register.
    QTest::mouseClick(m_window->tabKen, Qt::LeftButton, {}, m_window->tabKen->tabRect(1).center());
    doubleClick(m_window->tabKen, m_window->tabKen->tabRect(1).center());
    QCOMPARE(m_wv->prefCode, std::string("14"));
    QCOMPARE(m_wv->sexFolder, std::string("onna"));
}

void InsatuTest::printWindowLoadsListsAndResetsTheMainWindow()
{
    openWindow();
    chooseOtherRegister();
    // Tab 1 sets course 1; the test later expects it back at 0.
    QTest::mouseClick(
        m_window->tabSuiro, Qt::LeftButton, {}, m_window->tabSuiro->tabRect(1).center());
    QCOMPARE(m_wv->course, 1);
    bool checked = false;
    onModal<frmInsatu>([&](frmInsatu* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("個人データ"));
        checkRanges(*w);
        QCOMPARE(w->txtIdS->text(), QString());
        QCOMPARE(w->txtIdE->text(), QStringLiteral("2009/02"));
        // The first team record of the prefecture's team file.
        QCOMPARE(w->txtShozoku->text().trimmed(), QStringLiteral("横浜ＳＳ水泳クラブ"));
        QCOMPARE(w->txtRyakuna->text().trimmed(), QStringLiteral("横浜ＳＳ"));
        QCOMPARE(w->txtDaihyo->text().trimmed(), QString());
        QCOMPARE(w->frmJun->title(), QStringLiteral("打出順"));
        const char* orders[] = {"番号", "旧番号", "ﾌﾘｶﾅ", "生年月日"};
        for (std::size_t i = 0; i < w->optJun.size(); ++i) {
            QCOMPARE(w->optJun[i]->text(), QString::fromUtf8(orders[i]));
            // Only the second ordering (old number) is enabled and checked.
            QCOMPARE(w->optJun[i]->isEnabled(), i == 1);
            QCOMPARE(w->optJun[i]->isChecked(), i == 1);
        }
        const std::pair<QPushButton*, const char*> captions[] = {{w->cmdZikko, "一覧"},
            {w->cmdShuke, "集計"}, {w->cmdKozinS, "個人主"}, {w->cmdKozinF, "個人副"},
            {w->cmdDantai, "団体"}, {w->cmdKagami, "鑑"}, {w->cmdMoshi, "申込書"}};
        for (const auto& [button, caption] : captions)
            QCOMPARE(button->text(), QString::fromUtf8(caption));
        // Enter in a box prints nothing.
        QTest::keyClick(w->txtKijun, Qt::Key_Return);
        QVERIFY(w->isVisible());
        QVERIFY(m_trace->text().empty());
        // Every competitor's registration month is unset: widen the range to take them in.
        clearByKeys(w->txtNitiS);
        // The list button prints and closes the window.
        QTest::mouseClick(w->cmdZikko, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        checked = true;
    });
    m_window->mnuIndItem->trigger();
    QVERIFY(checked);
    // Exactly one job line and one end line: a single print job.
    QCOMPARE(lines(m_trace->text(), "job"), 1L);
    QCOMPARE(lines(m_trace->text(), "end"), 1L);
    QVERIFY(m_trace->text().find("登  録  一  覧   (女子)") != std::string::npos);
    // With the start cleared, the registration date line shows only " - 2009/02".
    QVERIFY(m_trace->text().find("text 8000 1960 登 録 日 : \ntext 10200 1960  - 2009/02\n")
        != std::string::npos);
    QVERIFY(m_trace->text().find("渡辺愛") != std::string::npos);
    // The main window is back on the first prefecture's male register.
    QCOMPARE(m_window->tabKen->currentIndex(), 0);
    QCOMPARE(m_wv->prefCode, std::string("13"));
    QCOMPARE(m_wv->sexFolder, std::string("otoko"));
    QCOMPARE(m_wv->course, 0);
    QCOMPARE(m_window->tabSuiro->currentIndex(), 0);
    QCOMPARE(m_window->txtNamae->text().trimmed(), QStringLiteral("鈴木一郎"));
    QVERIFY(m_dialogs.shown().empty());
}

void InsatuTest::eachButtonPrintsOneJob_data()
{
    // Object name of the button, whether the window closes after printing, and a text the job must
    // contain.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("printed");
    QTest::newRow("一覧") << "cmdZikko" << true << "登  録  一  覧   (男子)";
    QTest::newRow("集計") << "cmdShuke" << true << "集  計  表   (男子)";
    QTest::newRow("個人主") << "cmdKozinS" << false << "主登録";
    QTest::newRow("個人副") << "cmdKozinF" << false << "副登録";
    QTest::newRow("団体") << "cmdDantai" << true << "日本水泳連盟(東京ＳＣ";
    QTest::newRow("鑑") << "cmdKagami" << false << "登録・競技会申込集計表";
    QTest::newRow("申込書") << "cmdMoshi" << true << "山田太郎";
}

void InsatuTest::eachButtonPrintsOneJob()
{
    QFETCH(QString, button);
    QFETCH(bool, closes);
    QFETCH(QString, printed);
    // A competitor of 13001 with 13002 as sub team, so that the sub form has a row.
    m_inst->add("13", "otoko",
        test::competitor("1312003", "中村三郎", "ﾅｶﾑﾗ ｻﾌﾞﾛｳ", 19980606, "1", {"13001", "13002"}));
    m_inst->rebuildIndexes("13", "otoko");
    openWindow();
    bool checked = false;
    onModal<frmInsatu>([&](frmInsatu* w) {
        clearByKeys(w->txtNitiS);
        // Found by object name, so the data rows must match the button names.
        auto* b = w->findChild<QPushButton*>(button);
        QVERIFY(b);
        // By keyboard: the button takes the focus and Space presses it.
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        // Some buttons close the window after printing, others leave it open.
        QCOMPARE(w->isVisible(), !closes);
        checked = true;
    });
    m_window->mnuIndItem->trigger();
    QVERIFY(checked);
    QCOMPARE(lines(m_trace->text(), "job"), 1L);
    QCOMPARE(lines(m_trace->text(), "end"), 1L);
    QVERIFY2(
        m_trace->text().find(gui::fromQ(printed)) != std::string::npos, m_trace->text().c_str());
    QVERIFY(m_dialogs.shown().empty());
    QCOMPARE(m_wv->sexFolder, std::string("otoko"));
    // The test expects the main window to show the newly added competitor afterwards.
    QCOMPARE(m_window->txtNamae->text().trimmed(), QStringLiteral("中村三郎"));
}

void InsatuTest::aFailedPrintoutIsToldAndTheWindowStays()
{
    openWindow();
    // Every print attempt throws a printer error.
    m_window->setPrintRoute([](QWidget*, const gui::Layout&) {
        throw platform::Error(platform::ErrorNumber::PrinterError, "プリンタ");
    });
    bool checked = false;
    onModal<frmInsatu>([&](frmInsatu* w) {
        QTest::mouseClick(w->cmdZikko, Qt::LeftButton);
        QVERIFY(w->isVisible());
        checked = true;
    });
    m_window->mnuIndItem->trigger();
    QVERIFY(checked);
    // The failure is reported in one dialog titled with the window's title, and the window stays
    // open.
    QCOMPARE(m_dialogs.shown().size(), std::size_t {1});
    QCOMPARE(m_dialogs.shown()[0].title, std::string("個人データ"));
    QVERIFY(m_dialogs.shown()[0].text.find("Err No.482") == 0);
    QCOMPARE(m_window->txtNamae->text().trimmed(), QStringLiteral("鈴木一郎"));
}

void InsatuTest::teamDataWindowWritesTheFile()
{
    openWindow();
    chooseOtherRegister();
    // The written CSV is read back from this path.
    const std::filesystem::path file = m_inst->dir / "dantai14.csv";
    bool checked = false;
    onModal<frmInsatu2>([&](frmInsatu2* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("団体データ"));
        checkRanges(*w);
        // The default path carries the prefecture code.
        QCOMPARE(w->txtDrFolder->text(), QStringLiteral("c:\\ten\\dantai14.csv"));
        QCOMPARE(w->cmdZikko->text(), QStringLiteral("一覧"));
        // A folder that is not there: the message names it and the window stays open.
        clearByKeys(w->txtDrFolder);
        QTest::keyClicks(w->txtDrFolder, QStringLiteral("c:\\nowhere\\dantai14.csv"));
        QTest::mouseClick(w->cmdZikko, Qt::LeftButton);
        QVERIFY(w->isVisible());
        // The team's registration month is unset: take it in.
        clearByKeys(w->txtNitiS);
        clearByKeys(w->txtDrFolder);
        QTest::keyClicks(w->txtDrFolder, gui::toQ(file.string()));
        w->cmdZikko->setFocus();
        // Pressing by keyboard writes the file and closes the window.
        QTest::keyClick(w->cmdZikko, Qt::Key_Space);
        QVERIFY(!w->isVisible());
        checked = true;
    });
    m_window->mnuDanItem->trigger();
    QVERIFY(checked);
    QCOMPARE(m_dialogs.shown().size(), std::size_t {1});
    QCOMPARE(m_dialogs.shown()[0].title, std::string("団体データ"));
    QVERIFY(m_dialogs.shown()[0].text.find("nowhere") != std::string::npos);
    const std::string written = test::readFile(file);
    // A single record line beginning with team 14002, ended by ",\r\n", so the file uses CRLF.
    QVERIFY(written.rfind("14002,0-0-0-0-0-0,0/0    ,", 0) == 0);
    QCOMPARE(std::count(written.begin(), written.end(), '\n'), 1L);
    QVERIFY(written.ends_with(",\r\n"));
    // The main window is back on the first prefecture's male register.
    QCOMPARE(m_wv->prefCode, std::string("13"));
    QCOMPARE(m_wv->sexFolder, std::string("otoko"));
}

// QTEST_MAIN creates the QApplication and runs each slot between init and cleanup; the moc include
// is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(InsatuTest)
#include "InsatuTest.moc"
