// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "PdfWords.h"
#include "platform/Error.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/PrintPreview.h"
#include "platform/qt/QtPrinters.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace swimreg::platform::qt {
namespace {

using test::checkSamplePage;
using test::pdfWords;
using test::printSamplePage;

// Runs installFontSubstitutions first, so the Windows face names resolve to IPA families. The
// writer works at 1440 dpi, so advances come out in twips: a 12 pt em is 240. Half-width Latin and
// kana must take 120, and kana and kanji 240.
TEST(QtFonts, WindowsFaceNamesDrawWithFixedPitchIpaFonts)
{
    installFontSubstitutions();
    QPdfWriter writer(QString::fromStdString((test::TempDir() / "metrics.pdf").string()));
    writer.setResolution(1440);
    const struct {
        const char16_t* face;
        const char* family;
    } cases[] = {{u"ＭＳ 明朝", "IPAMincho"}, {u"ＭＳ ゴシック", "IPAGothic"},
        {u"MS Mincho", "IPAMincho"}, {u"MS Gothic", "IPAGothic"}};
    for (const auto& c : cases) {
        QFont font(QString::fromUtf16(c.face));
        font.setPointSize(12);
        // With merging off, QFontInfo reports the family that actually matched rather than a
        // fallback font.
        font.setStyleStrategy(QFont::NoFontMerging);
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.family);
        const QFontMetricsF metrics(font, &writer);
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("A")), 120) << c.family;
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("ｱ")), 120) << c.family;
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("あ")), 240) << c.family;
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("髙")), 240) << c.family;
    }
}

TEST(PdfPrinter, PlacesTextAtTheModelPositions)
{
    test::TempDir dir;
    PdfPrinter printer(dir / "sample.pdf");
    printSamplePage(printer);
    const auto pages = pdfWords(dir / "sample.pdf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(checkSamplePage(pages[0]), "");
}

TEST(PdfPrinter, TrailingPageBreakLeavesNoBlankPageAndSetupsApplyPerPage)
{
    test::TempDir dir;
    PdfPrinter printer(dir / "pages.pdf");
    printer.printAt(1440, 1440, "一");
    printer.newPage();
    printer.setPaperSize(PaperSize::B4);
    printer.setOrientation(Orientation::Landscape);
    // The page setup applies to pages begun after it is set, not to the page already open.
    printer.newPage(); // the empty second page stays; the third is B4 landscape
    // 18000 twips / 20 = 900 pt, which only fits on the wide landscape page.
    printer.printAt(18000, 1440, "三");
    printer.newPage();
    printer.endDoc();

    const auto pages = pdfWords(dir / "pages.pdf");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NEAR(pages[0].width, 595.28, 0.5);
    EXPECT_TRUE(pages[1].words.empty());
    // JIS B4 landscape is 364 × 257 mm, that is 1031.81 × 728.5 pt.
    EXPECT_NEAR(pages[2].width, 1031.81, 0.5); // JIS B4: 364 mm
    EXPECT_NEAR(pages[2].height, 728.5, 0.5);
    ASSERT_NE(pages[2].find("三"), nullptr);
    EXPECT_NEAR(pages[2].find("三")->xMin, 900, 0.1);
}

TEST(PdfPrinter, EachJobGetsItsOwnFile)
{
    test::TempDir dir;
    PdfPrinter printer(dir / "list.pdf");
    printer.printLine("1");
    printer.endDoc();
    // After the first job, jobFile names the next job's file, numbered from 2 beside the first.
    EXPECT_EQ(printer.jobFile(), dir / "list-2.pdf");
    printer.printLine("2");
    printer.endDoc();
    // This job printed nothing; it still gets a file, list-3.pdf, with one empty page.
    printer.endDoc(); // an empty job still gives a file

    ASSERT_EQ(pdfWords(dir / "list.pdf").size(), 1u);
    EXPECT_NE(pdfWords(dir / "list.pdf")[0].find("1"), nullptr);
    EXPECT_NE(pdfWords(dir / "list-2.pdf")[0].find("2"), nullptr);
    const auto empty = pdfWords(dir / "list-3.pdf");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0].words.empty());
}

TEST(PdfPrinter, UnwritableFileIsAnErrorAndTheNextJobStartsAfresh)
{
    test::TempDir dir;
    // The directory "missing" is never created, so opening the file fails.
    PdfPrinter printer(dir / "missing" / "out.pdf");
    try {
        // The error comes on the first output of the job, number 482, with a message naming the
        // file.
        printer.printLine("x");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), 482);
        EXPECT_NE(std::string(error.what()).find("out.pdf"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(printer.jobStarted());
    // The failed job is dropped, so ending it afterwards throws again rather than writing a file.
    EXPECT_THROW(printer.endDoc(), Error);
}

// With 4 KB of room the PDF cannot be written whole: the job ends with error 61 naming the file,
// and neither a cut PDF nor a temporary file is left.
TEST(PdfPrinter, AFullDiskLeavesNoPartialPdf)
{
    test::TempDir dir;
    PdfPrinter printer(dir / "sample.pdf");
    try {
        // The room limit holds only inside the try block. It is lifted before the directory is
        // inspected.
        const test::FullDisk disk(4096);
        printSamplePage(printer);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), 61);
        EXPECT_EQ(error.context(), (dir / "sample.pdf").string());
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
    EXPECT_FALSE(printer.jobStarted());
}

TEST(RecordingPrinter, ReplaysJobsAsThePdfPrinterDrawsThem)
{
    test::TempDir dir;
    RecordingPrinter recording;
    printSamplePage(recording);
    recording.printLine("二枚目");
    recording.endDoc();
    ASSERT_FALSE(recording.blank());

    QPdfWriter writer(QString::fromStdString((dir / "replay.pdf").string()));
    writer.setResolution(1440);
    // Replays both jobs at the writer's resolution. The second job's line starts at the page's
    // left edge, x 0.
    recording.paint(writer, 1440);
    const auto pages = pdfWords(dir / "replay.pdf");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(checkSamplePage(pages[0]), "");
    ASSERT_NE(pages[1].find("二枚目"), nullptr);
    EXPECT_NEAR(pages[1].find("二枚目")->xMin, 0, 0.1);
}

// Every message Qt writes to the terminal while it lives, warnings and worse.
class QtWarnings {
public:
    // Qt takes a plain function pointer for its handler, so `record` cannot reach an instance. The
    // collected texts are static and shared, and the caller clears them before constructing. The
    // destructor puts back the handler that was there before.
    QtWarnings() { s_previous = qInstallMessageHandler(&QtWarnings::record); }
    ~QtWarnings() { qInstallMessageHandler(s_previous); }
    static std::vector<std::string>& texts()
    {
        static std::vector<std::string> all;
        return all;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Debug and info messages are ignored. Only warnings and worse are kept.
        if (type != QtDebugMsg && type != QtInfoMsg)
            texts().push_back(text.toStdString());
    }
    static inline QtMessageHandler s_previous = nullptr;
};

// The preview paints every page of a printout on a printer whose painter stays active from the
// first page to the last: each page's layout must reach it without Qt's warning that a layout
// cannot be changed while the printer is active.
TEST(PrintPreview, MultiPagePrintoutWritesNoWarning)
{
    RecordingPrinter recording;
    for (const char* page : {"一枚目", "二枚目", "三枚目"}) {
        recording.printLine(page);
        recording.newPage();
    }
    // A wide form after the lists, as a print window may send in one job.
    recording.setPaperSize(PaperSize::B4);
    recording.setOrientation(Orientation::Landscape);
    recording.printLine("四枚目");
    recording.endDoc();

    QtWarnings::texts().clear();
    QtWarnings warnings;
    QPrinter printer(QPrinter::HighResolution);
    // A full page puts the origin at the paper's corner, as the recording's positions expect.
    printer.setFullPage(true);
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested,
        [&](QPrinter* target) { recording.paint(*target, target->resolution()); });
    preview.updatePreview();
    // Three lines each followed by newPage give three pages, and the last newPage opens the fourth
    // for "四枚目".
    EXPECT_EQ(preview.pageCount(), 4);
    EXPECT_EQ(QtWarnings::texts(), std::vector<std::string>());
}

TEST(MakePrinter, ChoosesTheDestinationOfTheCommandLine)
{
    test::TempDir dir;
    const std::string trace = (dir / "t.txt").string();
    {
        // The inner block ends the printer's life before the trace file is read.
        auto printer = makePrinter("trace:" + trace);
        printer->printLine("a");
        printer->endDoc();
    }
    // A new job starts with the default font, size 12 ＭＳ 明朝, and the first line is placed at (0,
    // 0).
    EXPECT_EQ(test::readFile(trace), "job\nfont 12 ＭＳ 明朝\ntext 0 0 a\nend\n");

    auto pdf = makePrinter("pdf:" + (dir / "p.pdf").string());
    EXPECT_NE(dynamic_cast<PdfPrinter*>(pdf.get()), nullptr);
    EXPECT_NE(dynamic_cast<SystemPrinter*>(makePrinter("printer").get()), nullptr);
    // Only the lower-case prefixes "pdf:" and "trace:" with a non-empty path, or the bare word
    // "printer", are accepted.
    for (const char* bad : {"", "pdf:", "trace:", "printer:x", "PDF:x", "file:x"})
        EXPECT_THROW(makePrinter(bad), std::invalid_argument) << bad;
}

} // namespace
} // namespace swimreg::platform::qt

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the environment names one, so the tests run without a
    // display. The widget-based QApplication is what QPrintPreviewWidget needs.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
