// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/QtText.h"
#include "gui/frmRank.h"
#include "platform/Cp932.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "store/Store.h"
#include "support/DataFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace swimreg;
using gui::frmRank;

namespace fs = std::filesystem;

// Prefecture 13 managed, two men with a long-course 25m and 50m freestyle.
class RankTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every slot, so each slot starts from a new data
    // folder with the same two competitors.
    void init();
    void cleanup();

    void opensWithTheDefaults();
    void textAndCommaOutputWriteTheFilesAndClose();
    void aBadLimitIsToldAndTheWindowStays();
    void cancelStopsTheRunAndSaysSo();

private:
    void openWindow();
    std::string exchangeFile(const std::string& name) const
    {
        return platform::cp932::decode(test::readFile(m_data->dir / "c" / "ten" / name));
    }

    std::unique_ptr<test::DataFolder> m_data;
    platform::ScriptedDialogs m_dialogs;
    std::unique_ptr<platform::TracePrinter> m_trace;
    std::unique_ptr<frmRank> m_window;
};

void RankTest::init()
{
    m_data = std::make_unique<test::DataFolder>();
    store::WorkingValues& wv = m_data->wv;
    wv.exchangeFolder = "c:\\ten\\";
    fs::create_directories(m_data->dir / "c" / "ten");
    wv.managedFlags = std::string(store::kManagedFlagsLength, '0');
    // Index 12 is prefecture 13, the only one marked managed.
    wv.managedFlags[12] = '1';
    store::WriteManagedPrefectures(wv);
    for (const auto& [name, time] : {std::pair {"山田", 2950}, std::pair {"田中", 2810}}) {
        store::CompetitorRecord r = store::CompetitorRecord::empty();
        r.Namae = name;
        r.Seinen = 19800101;
        for (int e = 0; e < 2; ++e) {
            // The second event adds 1000: 山田 has 2950 and 3950, and 田中 has 2810 and 3810. The
            // first list below shows 28.10 and 29.50, and the second shows 39.50 for 山田.
            r.Kiroku[0][e] = time + e * 1000;
            r.Kizitu[0][e] = 20080815;
            r.Sho[0][e] = "8";
        }
        m_data->append(r);
    }
    wv.registerFile.close();
    m_dialogs = platform::ScriptedDialogs();
    m_trace = std::make_unique<platform::TracePrinter>();
}

void RankTest::cleanup()
{
    m_window.reset();
    m_data.reset();
}

void RankTest::openWindow()
{
    // The print route hands every layout to the trace, so each print job's text can be searched.
    m_window = std::make_unique<frmRank>(m_data->wv, m_dialogs,
        platform::Clock(platform::Date {2009, 2, 10}),
        [this](QWidget*, const gui::Layout& layout) { layout(*m_trace); });
    m_window->show();
    // Being exposed is enough here, since the slots click widgets directly.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void RankTest::opensWithTheDefaults()
{
    openWindow();
    frmRank& w = *m_window;
    QCOMPARE(w.windowTitle(), QStringLiteral("ランキング"));
    QVERIFY(w.optSuiro[0]->isChecked());
    // There are 22 events, and the end list starts on the last one, index 21.
    QCOMPARE(w.cbolpSta->count(), 22);
    QCOMPARE(w.cbolpEnd->currentIndex(), 21);
    QCOMPARE(w.cbolpEnd->currentText(), QStringLiteral(" 400m個人ﾒﾄﾞﾚｰ"));
    QCOMPARE(w.cbolpStGak->currentText(), QStringLiteral("幼児"));
    QCOMPARE(w.cbolpEdGak->currentText(), QStringLiteral("一般"));
    for (QLineEdit* limit : {w.txtlpGakS, w.txtlpGakC, w.txtlpGakK, w.txtlpGakM})
        QCOMPARE(limit->text(), QStringLiteral("1000"));
    // February 2009 lies in the fiscal year from April 2008.
    QCOMPARE(w.txtNengetu[0]->text(), QStringLiteral("200804"));
    QCOMPARE(w.txtNengetu[1]->text(), QStringLiteral("200903"));
    QCOMPARE(w.txtlpEdNen->text(), QStringLiteral("100"));
    QVERIFY(w.chklpPrn->isChecked());
    QVERIFY(!w.chklpTxt->isChecked());
    QVERIFY(!w.chklpKanma->isEnabled());

    // The comma option is usable only while text output is ticked; unticking text also unticks it.
    QTest::mouseClick(w.chklpTxt, Qt::LeftButton);
    QVERIFY(w.chklpKanma->isEnabled());
    QTest::mouseClick(w.chklpKanma, Qt::LeftButton);
    QVERIFY(w.chklpKanma->isChecked());
    QTest::mouseClick(w.chklpTxt, Qt::LeftButton);
    QVERIFY(!w.chklpKanma->isChecked());
    QVERIFY(!w.chklpKanma->isEnabled());
}

void RankTest::textAndCommaOutputWriteTheFilesAndClose()
{
    openWindow();
    frmRank& w = *m_window;
    // Ending at index 1 limits the run to the first two events, so ML01 and ML02 are written and
    // ML03 is not.
    w.cbolpEnd->setCurrentIndex(1);
    QTest::mouseClick(w.chklpTxt, Qt::LeftButton);
    QTest::mouseClick(w.chklpKanma, Qt::LeftButton);
    // Text, comma and the printer (still ticked by default) are all on when the run starts.
    QTest::mouseClick(w.cmdZiKKo, Qt::LeftButton);

    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(m_dialogs.shown().empty());
    // 田中's 2810 ranks above 山田's 2950; every line ends in CR LF.
    QCOMPARE(exchangeFile("ML01.csv"),
        std::string("男子,25m 自由形\r\n順位,高,中,小,記 録,名  前,所  属,才,学年,場  所,年月日\r\n"
                    " 1,,,,   28.10,田中      ,日本    ,28,,      ,2008-08-15\r\n"
                    " 2,,,,   29.50,山田      ,日本    ,28,,      ,2008-08-15\r\n"));
    QVERIFY(exchangeFile("ML02.csv").find("   39.50,山田") != std::string::npos);
    QVERIFY(!fs::exists(m_data->dir / "c" / "ten" / "ML03.csv"));
    // Printed as well: one job per list.
    QVERIFY(m_trace->text().find("男子  50m 自由形") != std::string::npos);
}

void RankTest::aBadLimitIsToldAndTheWindowStays()
{
    openWindow();
    frmRank& w = *m_window;
    QTest::mouseClick(w.chklpTxt, Qt::LeftButton);
    // A limit that is not a number stops the run before anything is written or printed.
    w.txtlpGakM->setText(QStringLiteral("10x"));
    QTest::mouseClick(w.cmdZiKKo, Qt::LeftButton);
    QVERIFY(w.isVisible());
    // Exactly one message, naming 無差別, and afterwards the run button is usable again.
    QCOMPARE(m_dialogs.shown().size(), std::size_t {1});
    QVERIFY(m_dialogs.shown()[0].text.find("無差別") != std::string::npos);
    QVERIFY(!fs::exists(m_data->dir / "c" / "ten" / "ML01.txt"));
    QCOMPARE(m_trace->text(), std::string());
    QVERIFY(w.cmdZiKKo->isEnabled());
}

void RankTest::cancelStopsTheRunAndSaysSo()
{
    openWindow();
    frmRank& w = *m_window;
    QTest::mouseClick(w.chklpTxt, Qt::LeftButton);
    // 中止 is pressed as soon as the run lets the window answer.
    QTimer::singleShot(0, w.cmdChushi, [&w] {
        QVERIFY(w.cmdChushi->isEnabled());
        QVERIFY(!w.cmdZiKKo->isEnabled());
        w.cmdChushi->click();
    });
    QTest::mouseClick(w.cmdZiKKo, Qt::LeftButton);
    // Cancelling closes the window with one message mentioning 中止, and no text file is left.
    QVERIFY(!w.isVisible());
    QCOMPARE(m_dialogs.shown().size(), std::size_t {1});
    QVERIFY(m_dialogs.shown()[0].text.find("中止") != std::string::npos);
    QVERIFY(!fs::exists(m_data->dir / "c" / "ten" / "ML01.txt"));
}

QTEST_MAIN(RankTest)
#include "RankTest.moc"
