// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/EntryFile.h"
#include "exchange/EntryImport.h"
#include "gui/Application.h"
#include "gui/ClickableLabel.h"
#include "gui/QtText.h"
#include "gui/frmKensaku.h"
#include "gui/frmKozin.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "register/SmallInstallation.h"
#include "store/Index.h"
#include "support/GeneratedRegister.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace swimreg;
using gui::frmKensaku;
using gui::frmKozin;

namespace {

namespace fs = std::filesystem;

// Strips the blank padding the window puts around field text, so comparisons test only the value.
QString trimmed(const QLineEdit* edit)
{
    return edit->text().trimmed();
}

// The key fields of the current sort order get a yellow base colour; this compares against it
// exactly.
bool isYellow(const QLineEdit* edit)
{
    return edit->palette().color(QPalette::Base) == QColor(Qt::yellow);
}

void clickTab(QTabBar* bar, int tab)
{
    // A real click on the centre of the tab goes through the window's own handlers, as a user's
    // click does.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

// A double-click as the window system delivers it: a click, then the double-click and its
// release.
void doubleClick(QWidget* widget, QPoint at = {})
{
    // A null point means the centre; QPoint(0, 0) is null as well, so the top-left corner cannot
    // be aimed at.
    if (at.isNull())
        at = widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// Runs `work` on the search window once it is shown modally.
void onSearchWindow(std::function<void(frmKensaku*)> work)
{
    // Zero delay only queues the work; it runs once events are processed, which happens inside the
    // modal loop the caller opens right after this call.
    QTimer::singleShot(0, [work = std::move(work)] {
        auto* search = qobject_cast<frmKensaku*>(QApplication::activeModalWidget());
        // A failed QVERIFY here returns from the lambda only, so the failure is recorded and the
        // test goes on.
        QVERIFY(search);
        work(search);
        // If work chose nothing, rejecting the window ends the modal loop so that the caller's
        // double-click returns.
        if (search->isVisible())
            search->reject();
    });
}

} // namespace

// Window tests on the standard small installation: prefecture and sex tabs, sort orders, search,
// menus with their status lines, closing and errors.
class KozinTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabsComeFromTheFlags();
    void noManagedPrefectureDisablesTheStrip();
    void prefectureAndSexSwitches();
    void courseTabSwitchesOnlyTheGrid();
    void sortOrderClickMarksTheKeyFields();
    void searchFindsByPartOfTheNumberAndJumps();
    void searchFillsFiftyThousandHits();
    void indexMenuRebuilds();
    void duplicateCheckPrintsAndKeepsTheCompetitor();
    void entryImportFromTheMenu();
    void teamCleaningAndLinkExportFromTheMenu();
    void stoppedImportKeepsTabAndStatusTrue();
    void closingDeletesTheWorkCopies();
    void coreErrorIsReportedAndTheWindowStaysUsable();
    void menuBarInMenuOrder();

private:
    void openWindow();

    std::unique_ptr<test::SmallInstallation> m_inst;
    std::unique_ptr<store::WorkingValues> m_wv;
    // Records each message shown, with its kind, title and text, for the checks.
    platform::ScriptedDialogs m_dialogs;
    std::unique_ptr<frmKozin> m_window;
};

void KozinTest::init()
{
    m_inst = std::make_unique<test::SmallInstallation>();
    m_inst->writeStandard();
    m_wv = std::make_unique<store::WorkingValues>(m_inst->drives);
    // A new object drops the messages recorded during the previous test.
    m_dialogs = platform::ScriptedDialogs();
}

void KozinTest::cleanup()
{
    // Resets in the reverse order of building: the window was built on *m_wv, and m_wv on
    // m_inst->drives.
    m_window.reset();
    m_wv.reset();
    m_inst.reset();
}

void KozinTest::openWindow()
{
    m_window = std::make_unique<frmKozin>(
        *m_wv, platform::Clock(platform::Date {2008, 7, 1}), m_dialogs);
    m_window->start(QStringLiteral("Ver 3.10"));
    m_window->show();
    // These tests send no keys, so the window only needs to be exposed, not active.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void KozinTest::tabsComeFromTheFlags()
{
    openWindow();
    frmKozin& w = *m_window;
    QCOMPARE(w.windowTitle(), QStringLiteral("競技者"));
    QVERIFY(w.tabKen->isEnabled());
    QCOMPARE(w.tabKen->count(), 2);
    QCOMPARE(w.tabKen->tabText(0), QStringLiteral("13"));
    QCOMPARE(w.tabKen->tabText(1), QStringLiteral("14"));
    QCOMPARE(w.tabKen->currentIndex(), 0);
    // 0x404040 marks the male register on a tab; the female register turns the tabs red, as
    // prefectureAndSexSwitches checks.
    QCOMPARE(w.tabKen->tabTextColor(0), QColor(0x40, 0x40, 0x40));
    QCOMPARE(w.tabSuiro->tabText(0), QStringLiteral("長水路"));
    QCOMPARE(w.tabSuiro->tabText(1), QStringLiteral("短水路"));
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("鈴木一郎"));
    // Slot 3 of 3 in the file, and place 2 of 3 in the current order, since kana order puts 佐藤,
    // 鈴木, 山田.
    QCOMPARE(w.lblKensu->text(), QStringLiteral(" 3 / 3( 2 / 3)"));
    QCOMPARE(w.lblToro->text(), QStringLiteral("c:\\data\\ken13\\otoko\\"));
    QCOMPARE(w.lblVersion->text(), QStringLiteral("Ver 3.10"));
    QCOMPARE(w.lblShozoku[0]->text().trimmed(), QStringLiteral("東京ＳＣ"));
    QVERIFY(m_dialogs.shown().empty());
}

void KozinTest::noManagedPrefectureDisablesTheStrip()
{
    // With no managed prefecture the strip still has 80 tabs, but it is disabled and no register
    // is loaded.
    m_inst->setManaged({});
    openWindow();
    QVERIFY(!m_window->tabKen->isEnabled());
    QCOMPARE(m_window->tabKen->count(), 80);
    QCOMPARE(trimmed(m_window->txtNamae), QString());
    QCOMPARE(m_window->lblKensu->text(), QStringLiteral(" 0 / 0( 0 / 0)"));
}

void KozinTest::prefectureAndSexSwitches()
{
    openWindow();
    frmKozin& w = *m_window;
    // A single click on tab 1 changes prefecture and keeps the sex: ken14's male register with its
    // one competitor.
    clickTab(w.tabKen, 1);
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("伊藤健"));
    QCOMPARE(w.lblKensu->text(), QStringLiteral(" 1 / 1( 1 / 1)"));

    // A double-click on the current tab switches sex; both tabs turn red while the female register
    // is open.
    doubleClick(w.tabKen, w.tabKen->tabRect(1).center());
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("渡辺愛"));
    QCOMPARE(w.lblToro->text(), QStringLiteral("c:\\data\\ken14\\onna\\"));
    QCOMPARE(w.tabKen->tabTextColor(0), QColor(0xFF, 0, 0));
    QCOMPARE(w.tabKen->tabTextColor(1), QColor(0xFF, 0, 0));

    // A double-click on another tab: that prefecture, then the other sex.
    doubleClick(w.tabKen, w.tabKen->tabRect(0).center());
    QCOMPARE(w.tabKen->currentIndex(), 0);
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("鈴木一郎"));
    // Grey again: the double-click took the male register of prefecture 13.
    QCOMPARE(w.tabKen->tabTextColor(0), QColor(0x40, 0x40, 0x40));
    QVERIFY(m_dialogs.shown().empty());
}

void KozinTest::courseTabSwitchesOnlyTheGrid()
{
    openWindow();
    frmKozin& w = *m_window;
    onSearchWindow([](frmKensaku* s) {
        // The number 1312001 matches only 山田太郎, whose grid has entries in both courses.
        QTest::keyClicks(s->txtKey[0], QStringLiteral("1312001"));
        QTest::keyClick(s->txtKey[0], Qt::Key_Return);
        doubleClick(s->lstIchiran->viewport(),
            s->lstIchiran->visualItemRect(s->lstIchiran->item(0)).center());
    });
    doubleClick(w.lblIdx[0]);
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("山田太郎"));
    QCOMPARE(w.txtKiroku[2]->text(), QStringLiteral(" 1:02.34"));
    QCOMPARE(w.txtBasho[2]->text().trimmed(), QStringLiteral("横浜国際"));
    QCOMPARE(w.txtSho[2]->text().trimmed(), QStringLiteral("横浜ＳＳ"));

    clickTab(w.tabSuiro, 1);
    // The second course tab replaces the record, date, place and affiliation of each row, while
    // the personal fields and the affiliation boxes stay.
    QCOMPARE(w.txtKiroku[2]->text(), QStringLiteral("   59.99"));
    QCOMPARE(w.txtKizitu[2]->text(), QStringLiteral("2007-11-03"));
    QCOMPARE(w.txtBasho[2]->text().trimmed(), QStringLiteral("辰巳"));
    QCOMPARE(w.txtSho[2]->text().trimmed(), QStringLiteral("東京ＳＣ"));
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("山田太郎"));
    QCOMPARE(trimmed(w.txtShozoku[1]), QStringLiteral("14002"));
    // The click before the double-click chose the number order.
    QCOMPARE(w.lblKensu->text(), QStringLiteral(" 1 / 3( 1 / 3)"));

    clickTab(w.tabSuiro, 0);
    QCOMPARE(w.txtKiroku[2]->text(), QStringLiteral(" 1:02.34"));
}

void KozinTest::sortOrderClickMarksTheKeyFields()
{
    openWindow();
    frmKozin& w = *m_window;
    QVERIFY(!isYellow(w.txtBango));
    // The number caption chooses number order and marks txtBango; in that order the shown
    // competitor is third of three.
    QTest::mouseClick(w.lblIdx[0], Qt::LeftButton);
    QVERIFY(isYellow(w.txtBango));
    QVERIFY(!isYellow(w.txtKanamei));
    QCOMPARE(w.lblKensu->text(), QStringLiteral(" 3 / 3( 3 / 3)"));

    // The first affiliation caption chooses an order keyed on affiliation, birth date and sex, all
    // three marked; its index holds 4 entries for the 3 competitors.
    QTest::mouseClick(w.lblIdx[3], Qt::LeftButton);
    QVERIFY(!isYellow(w.txtBango));
    QVERIFY(isYellow(w.txtShozoku[0]));
    QVERIFY(isYellow(w.txtSeinen));
    QVERIFY(isYellow(w.txtSei));
    QCOMPARE(w.lblKensu->text(), QStringLiteral(" 3 / 3( 1 / 4)"));

    // The captions of the other affiliations change nothing.
    QTest::mouseClick(w.lblIdx[6], Qt::LeftButton);
    QVERIFY(isYellow(w.txtShozoku[0]));
    QCOMPARE(w.lblKensu->text(), QStringLiteral(" 3 / 3( 1 / 4)"));
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("鈴木一郎"));
}

void KozinTest::searchFindsByPartOfTheNumberAndJumps()
{
    openWindow();
    frmKozin& w = *m_window;
    QStringList firstLines;
    onSearchWindow([&](frmKensaku* s) {
        QCOMPARE(s->windowTitle(), QStringLiteral("検索"));
        QVERIFY(s->txtKey[0]->isEnabled());
        QVERIFY(!s->txtKey[1]->isEnabled());
        QVERIFY(!s->txtKey[2]->isEnabled());
        QCOMPARE(s->txtKey[0]->palette().color(QPalette::Base), QColor(Qt::yellow));
        QCOMPARE(s->Label1->text(), QStringLiteral("   番号    団体   生年   性    ﾌ ﾘ ｶ ﾅ"));
        // "12" is part of both 1312001 and 1312002, so both match; each line gives number, team,
        // birth date, sex and name in fixed columns.
        QTest::keyClicks(s->txtKey[0], QStringLiteral("12"));
        QTest::keyClick(s->txtKey[0], Qt::Key_Return);
        for (int row = 0; row < s->lstIchiran->count(); ++row)
            firstLines.append(s->lstIchiran->item(row)->text());
        QCOMPARE(s->lblKensu->text(), QStringLiteral(" 2"));
        // A second search shows only its own hits; choosing one jumps to it.
        s->txtKey[0]->clear();
        QTest::keyClicks(s->txtKey[0], QStringLiteral("002"));
        QTest::keyClick(s->txtKey[0], Qt::Key_Return);
        QCOMPARE(s->lstIchiran->count(), 1);
        doubleClick(s->lstIchiran->viewport(),
            s->lstIchiran->visualItemRect(s->lstIchiran->item(0)).center());
        // Choosing a line closes the window before the lambda ends, so onSearchWindow does not
        // reject it.
        QVERIFY(!s->isVisible());
    });
    doubleClick(w.lblIdx[0]);
    QCOMPARE(firstLines.size(), 2);
    QVERIFY(firstLines[0].startsWith(QStringLiteral("1312001 13001  19991122 1 山田太郎")));
    QVERIFY(firstLines[1].startsWith(QStringLiteral("1312002 13002  20010305 1 佐藤次郎")));
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("佐藤次郎"));
    // The jump keeps number order chosen: 佐藤次郎 is slot 2 and second of 3 by number.
    QVERIFY(isYellow(w.txtBango));
    QCOMPARE(w.lblKensu->text(), QStringLiteral(" 2 / 3( 2 / 3)"));

    // Closing the window without a choice keeps the competitor.
    onSearchWindow([](frmKensaku* s) { doubleClick(s->lstIchiran->viewport()); });
    doubleClick(w.lblIdx[2]);
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("佐藤次郎"));
    // The birth-date caption still changed the order, shown by the yellow birth box.
    QVERIFY(isYellow(w.txtSeinen));
}

void KozinTest::searchFillsFiftyThousandHits()
{
    // ken14's female register at national size.
    store::WorkingValues big(m_inst->drives);
    big.dataFolder = "c:\\data\\";
    big.prefCode = "14";
    big.sexFolder = "onna";
    test::writeGeneratedRegister(big, 50000);
    openWindow();
    frmKozin& w = *m_window;
    clickTab(w.tabKen, 1);
    doubleClick(w.tabKen, w.tabKen->tabRect(1).center());
    QVERIFY(w.lblKensu->text().startsWith(QStringLiteral(" 50000 / 50000(")));
    onSearchWindow([](frmKensaku* s) {
        // "0" is part of every generated number, so all 50000 records match.
        QTest::keyClicks(s->txtKey[0], QStringLiteral("0"));
        QTest::keyClick(s->txtKey[0], Qt::Key_Return);
        QCOMPARE(s->lblKensu->text(), QStringLiteral(" 50000"));
        QCOMPARE(s->lstIchiran->count(), 50000);
        // Uniform item sizes let the list lay out 50000 lines without measuring each one.
        QVERIFY(s->lstIchiran->uniformItemSizes());
        QVERIFY2(s->lstIchiran->item(0)->text().startsWith(
                     QStringLiteral("1000001 13001  19810202 5 選手1")),
            qPrintable(s->lstIchiran->item(0)->text()));
        QVERIFY2(s->lstIchiran->item(49999)->text().startsWith(
                     QStringLiteral("1050000 13001  20000921 5 選手50000")),
            qPrintable(s->lstIchiran->item(49999)->text()));
        // The last line is reachable and chooses its competitor.
        s->lstIchiran->scrollToBottom();
        // Rows count from 0, so row 49998 is the 49999th line, 選手49999.
        s->lstIchiran->setCurrentRow(49998);
        doubleClick(s->lstIchiran->viewport(),
            s->lstIchiran->visualItemRect(s->lstIchiran->item(49998)).center());
    });
    doubleClick(w.lblIdx[0]);
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("選手49999"));
}

void KozinTest::indexMenuRebuilds()
{
    openWindow();
    // Added after opening, so only the menu's rebuild can bring it into the indexes.
    m_inst->add("13", "otoko", test::competitor("1300007", "青木誠", "ｱｵｷ ﾏｺﾄ", 20030303, "1"));
    m_window->mnuSakuin->trigger();
    // The kana index now holds the new competitor in front.
    QCOMPARE(m_window->lblKensu->text(), QStringLiteral(" 3 / 3( 3 / 4)"));
    const platform::RecordFile index(
        m_inst->data("ken13\\otoko\\IndexK.dat"), store::index::K.recordLength());
    // The kana index now holds 4 entries, one per competitor.
    QCOMPARE(store::readEntryCount(index), 4);
}

void KozinTest::duplicateCheckPrintsAndKeepsTheCompetitor()
{
    // Two competitors share the kana ｱｵｷ ﾏｺﾄ, which gives the kana check a duplicate to print.
    m_inst->add("13", "otoko", test::competitor("1300007", "青木誠", "ｱｵｷ ﾏｺﾄ", 20030303, "1"));
    m_inst->add("13", "otoko", test::competitor("1300008", "青木誠二", "ｱｵｷ ﾏｺﾄ", 20040404, "1"));
    openWindow();
    // Rebuilt first so that the indexes hold both added competitors.
    m_window->mnuSakuin->trigger();
    const QString shown = m_window->txtNamae->text();
    const QString position = m_window->lblKensu->text();

    platform::TracePrinter trace;
    // Each layout goes to a trace printer instead of a real one, so the printed text can be read
    // back.
    m_window->setPrintRoute([&](QWidget*, const gui::Layout& layout) { layout(trace); });
    QVERIFY(m_window->mnuCheckK->isEnabled());
    m_window->mnuCheckK->trigger();

    const QString printed = gui::toQ(trace.text());
    QVERIFY(printed.contains(QStringLiteral("(ﾌﾘｶﾅ)")));
    QVERIFY(printed.contains(QStringLiteral("青木誠二")));
    // The closing "end" shows that the whole layout ran.
    QVERIFY(printed.endsWith(QStringLiteral("end\n")));
    // The register is open again on the same competitor.
    QCOMPARE(m_window->txtNamae->text(), shown);
    QCOMPARE(m_window->lblKensu->text(), position);
    QVERIFY(m_dialogs.shown().empty());
}

void KozinTest::entryImportFromTheMenu()
{
    const fs::path folder = m_inst->dir / "c" / "entry";
    fs::create_directories(folder);
    // Writes the sample entry files for taikai.mos into c\entry for prefecture 13.
    exchange::writeSampleEntryFiles(folder, "taikai.mos", "13", platform::Date {2008, 7, 20});
    openWindow();
    // Tab 1 is chosen first, so that a return to tab 0 shows the import moved the window.
    clickTab(m_window->tabKen, 1);
    m_window->mnuInMk->trigger();

    // The first message is the question asked before anything is written; its 3 female and 4 male
    // additions are the 7 in the status line.
    QVERIFY(!m_dialogs.shown().empty());
    // The question shows what the import would change before OK.
    QCOMPARE(gui::toQ(m_dialogs.shown().front().text),
        QStringLiteral("taikai.mosを読み込みますか？\n\n変更の見込み:\n"
                       "ken13 onna: 競技者追加 3\nken13 otoko: 競技者追加 4\n"));
    // The import ends on the first prefecture's male register, on its last competitor.
    const std::string header = test::readFile(m_inst->data("ken13\\otoko\\kozin.dat")).substr(0, 4);
    const std::int32_t count = store::bytes::getInt32(header, 0);
    QVERIFY(count > 3);
    QCOMPARE(m_window->tabKen->currentIndex(), 0);
    // The position label starts with a space and the new count, so the last competitor is the one
    // shown.
    QVERIFY(m_window->lblKensu->text().startsWith(QString::number(count).prepend(u' ')));

    // The status line says what was done (the sample's seven competitors are new), and the
    // rebuild was offered and accepted for both registers.
    QCOMPARE(m_window->lblStatus->text(),
        QStringLiteral("申込（個人）の読込 taikai.mos: 読込 7件、作成 7件、更新 0件、変更なし 0件、"
                       "対象外 0件 / 索引: 2登録簿作り直し"));
    QCOMPARE(gui::toQ(m_dialogs.shown().back().text), gui::toQ(exchange::kRebuildQuestion));

    // The results of the same competition now find every new competitor.
    m_wv->entryFile = "taikai.kek";
    // The results of the same competition match every imported competitor: no line without a
    // register entry, and at least one record changed.
    m_window->mnuInThaku->trigger();
    const QString results = m_window->lblStatus->text();
    QVERIFY2(
        results.startsWith(QStringLiteral("大会結果の読込 taikai.kek: ")), qPrintable(results));
    QVERIFY2(results.contains(QStringLiteral("登録なし 0件")), qPrintable(results));
    QVERIFY(!results.contains(QStringLiteral("記録更新 0件")));
}

void KozinTest::stoppedImportKeepsTabAndStatusTrue()
{
    openWindow();
    frmKozin& w = *m_window;
    clickTab(w.tabKen, 1);
    doubleClick(w.tabKen, w.tabKen->tabRect(1).center());
    QCOMPARE(m_wv->sexFolder, std::string("onna"));
    // The entry file is not there: the import stops before it changes anything.
    m_wv->entryFile = "nothere.mos";
    w.mnuInMk->trigger();
    // The failure appears as a message of kind "tell" and in the status line.
    QCOMPARE(m_dialogs.shown().back().kind, std::string("tell"));
    QCOMPARE(w.lblStatus->text(),
        QStringLiteral("申込（個人）の読込 nothere.mos: エラーで中断しました"));
    // The female register of the second prefecture is still the one shown, in its colour.
    QCOMPARE(m_wv->sexFolder, std::string("onna"));
    QCOMPARE(w.tabKen->currentIndex(), 1);
    QCOMPARE(w.tabKen->tabTextColor(1), QColor(0xFF, 0, 0));
}

void KozinTest::teamCleaningAndLinkExportFromTheMenu()
{
    store::CompetitorRecord twice = test::competitor(
        "1300009", "二重所属", "ﾆｼﾞｭｳ", 20020202, "1", {"13001", "     ", "13001"});
    // The first record of the first course carries 3000 with Sho "3"; the cleaning turns that Sho
    // into "1".
    twice.Kiroku[0][0] = 3000;
    twice.Sho[0][0] = "3";
    m_inst->add("13", "otoko", twice);
    m_inst->rebuildIndexes("13", "otoko");
    // Counts the entries of IndexQ.dat; it is read before and after the cleaning.
    const auto oldNumberEntries = [&] {
        const platform::RecordFile index(
            m_inst->data("ken13\\otoko\\IndexQ.dat"), store::index::Q.recordLength());
        return store::readEntryCount(index);
    };
    const std::int32_t entries = oldNumberEntries();
    openWindow();
    // The window opens on this competitor, with the repeated team still in the third box.
    QCOMPARE(m_window->txtShozoku[2]->text(), QStringLiteral("13001"));

    QVERIFY(m_window->mnuCheckChosei1->isEnabled());
    m_window->mnuCheckChosei1->trigger();
    // Told in the status line, not in a box.
    QVERIFY(m_dialogs.shown().empty());
    QCOMPARE(m_window->lblStatus->text(),
        QStringLiteral("調整（団体） ken13 otoko: 競技者 4件、書き直し 1件、空けた他所属 1件、"
                       "付け替えた記録 1件"));
    // The competitor shown again as stored, the indexes rebuilt without the repeated team.
    QCOMPARE(trimmed(m_window->txtShozoku[2]), QString());
    const platform::RecordFile kozin(
        m_inst->data("ken13\\otoko\\kozin.dat"), store::competitor::kLength);
    QCOMPARE(store::CompetitorRecord::decode(kozin.read(4 + 10)).Sho[0][0], std::string("1"));
    // IndexQ.dat loses one entry, the one the repeated team had.
    QCOMPARE(oldNumberEntries(), entries - 1);

    fs::create_directories(m_inst->dir / "c" / "ten");
    fs::create_directories(m_inst->dir / "c" / "ctl");
    QString names;
    // 51 column names: i = 1 adds ",c1", so the string starts ",c1,c2", and mid(1) below drops the
    // leading comma.
    for (int i = 1; i <= 51; ++i)
        names += QStringLiteral(",c%1").arg(i);
    test::writeFile(m_inst->dir / "c" / "ctl" / "ScmSwimmerdt.w", gui::fromQ(names.mid(1)));
    QVERIFY(m_window->mEscm->isEnabled());
    m_window->mEscm->trigger();
    QVERIFY(m_dialogs.shown().empty());
    QCOMPARE(m_window->lblStatus->text(),
        QStringLiteral("SCM連携データ ken13 otoko: 競技者 %1件、書き出し 1ファイル、"
                       "ScmSwimmerdt.csv")
            .arg(entries - 1));
    const std::string link = test::readFile(m_inst->dir / "c" / "ten" / "ScmSwimmerdt.csv");
    // The export's header follows this column list, each name in quotes.
    QVERIFY(link.starts_with("\"c1\",\"c2\","));
    // One header line plus one line per competitor: entries - 1 of them, the same count as in the
    // status line.
    QCOMPARE(std::count(link.begin(), link.end(), '\n'), std::ptrdiff_t {1 + entries - 1});
    QCOMPARE(trimmed(m_window->txtNamae), QStringLiteral("二重所属"));
}

void KozinTest::closingDeletesTheWorkCopies()
{
    // Work copies in the temporary folder, which leaving the window must delete.
    for (const char* name : {"kozin.dat", "dantai.dat", "indexq.dat"})
        test::writeFile(m_inst->temp(name), "copy");
    openWindow();
    QSignalSpy back(m_window.get(), &frmKozin::showStartWindow);
    QSignalSpy end(m_window.get(), &frmKozin::endProgram);
    // The end menu hides the window and asks for the start window, without ending the program.
    m_window->mnuEnd->trigger();
    QCOMPARE(back.count(), 1);
    QCOMPARE(end.count(), 0);
    QVERIFY(!m_window->isVisible());
    for (const char* name : {"kozin.dat", "dantai.dat", "indexq.dat"})
        QVERIFY(!fs::exists(m_inst->temp(name)));

    // The close box ends the program.
    openWindow();
    QSignalSpy end2(m_window.get(), &frmKozin::endProgram);
    m_window->close();
    QCOMPARE(end2.count(), 1);
}

void KozinTest::coreErrorIsReportedAndTheWindowStaysUsable()
{
    // Prefecture 14's folder cannot be made: a file stands in its way.
    fs::remove_all(m_inst->data("ken14"));
    // A file named ken14 makes the folder impossible to create.
    test::writeFile(m_inst->data("ken14"), "not a folder");
    openWindow();
    frmKozin& w = *m_window;
    clickTab(w.tabKen, 1);
    // Exactly one message, starting Err No.76, in a box titled 競技者; the window then shows an empty
    // register.
    QCOMPARE(m_dialogs.shown().size(), std::size_t {1});
    QVERIFY(m_dialogs.shown()[0].text.starts_with("Err No.76"));
    QCOMPARE(m_dialogs.shown()[0].title, std::string("競技者"));
    QCOMPARE(trimmed(w.txtNamae), QString());
    QCOMPARE(w.lblKensu->text(), QStringLiteral(" 0 / 0( 0 / 0)"));

    clickTab(w.tabKen, 0);
    // Back on prefecture 13 the register loads as before.
    QCOMPARE(trimmed(w.txtNamae), QStringLiteral("鈴木一郎"));
}

void KozinTest::menuBarInMenuOrder()
{
    openWindow();
    frmKozin& w = *m_window;
    QStringList top;
    // Top-level menus in the order of the menu bar.
    for (const QAction* a : w.menuBar()->actions())
        top.append(a->text());
    QCOMPARE(top,
        QStringList({QStringLiteral("ﾒﾝﾃﾅﾝｽ"), QStringLiteral("ﾀﾞﾌﾞﾘﾁｪｯｸ"), QStringLiteral("印刷"),
            QStringLiteral("転送"), QStringLiteral("索引"), QStringLiteral("リレー"),
            QStringLiteral("初期化"), QStringLiteral("終わり")}));
    QStringList check;
    for (const QAction* a : w.mnuCheck->actions())
        check.append(a->text());
    QCOMPARE(check,
        QStringList({QStringLiteral("番号"), QStringLiteral("旧番号"), QStringLiteral("フリカナ"),
            QStringLiteral("生年月日"), QStringLiteral("調整"), QStringLiteral("調整（団体）")}));
    QCOMPARE(w.mnuInMosi->title(), QStringLiteral("申込（mos tor）"));
    QCOMPARE(w.mnuIportItem->actions().size(), 2);
    // Of the check menu items, this one is disabled while the index rebuild and end stay enabled.
    QVERIFY(!w.mnuCheckChosei->isEnabled());
    QVERIFY(w.mnuSakuin->isEnabled());
    QVERIFY(w.mnuEnd->isEnabled());
}

int main(int argc, char** argv)
{
    // The QApplication must exist before any widget; qExec then runs each private slot in
    // declaration order, each between init and cleanup.
    QApplication app(argc, argv);
    gui::initApplication(app);
    KozinTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "KozinTest.moc"
