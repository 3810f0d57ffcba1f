// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Printer.h"

#include "platform/Error.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace swimreg::platform {
namespace {

// A text, its font size in points and how far printing it must move currentX.
struct WidthCase {
    std::string text;
    int points;
    int expectedAdvance;
};

void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" at " << c.points;
}

class PrinterWidthTest : public testing::TestWithParam<WidthCase> { };

// Half-width characters (ASCII, half-width kana) are half an em, all others a full em.
TEST_P(PrinterWidthTest, TextAdvancesByByteLengthTimesSizeTimesTen)
{
    // print must move currentX by the text's width, textWidth must report the same width, and the
    // next text must be traced at the moved x.
    const WidthCase& c = GetParam();
    TracePrinter printer;
    printer.setFontSize(c.points);
    printer.setCurrentX(100);
    printer.print(c.text);
    EXPECT_EQ(printer.currentX(), 100 + c.expectedAdvance);
    EXPECT_EQ(printer.textWidth(c.text), c.expectedAdvance);
    printer.print("X");
    printer.endDoc();
    const std::string next = "text " + std::to_string(100 + c.expectedAdvance) + " 0 X\n";
    EXPECT_NE(printer.text().find(next), std::string::npos) << printer.text();
}

// CP932 byte length times points times 10: "あいう" has 6 bytes, 6 x 12 x 10 = 720; "髙橋 ｶﾅ1" has
// 4+1+2+1 = 8 bytes, 8 x 10 x 10 = 800.
INSTANTIATE_TEST_SUITE_P(Metric, PrinterWidthTest,
    testing::Values(WidthCase {"ABC", 12, 360}, WidthCase {"あいう", 12, 720},
        WidthCase {"ｱｲｳｴｵ", 12, 600}, WidthCase {"髙橋 ｶﾅ1", 10, 800}, WidthCase {"　", 20, 400},
        WidthCase {"", 12, 0}));

TEST(PrinterTest, ListLayoutGivesExactTrace)
{
    TracePrinter printer;
    // Before any change the font is ＭＳ 明朝 at 12 points.
    EXPECT_EQ(printer.fontName(), "ＭＳ 明朝");
    EXPECT_EQ(printer.fontSize(), 12);

    printer.setCurrentY(480);
    printer.setCurrentX(960);
    printer.print("男子  ");
    // "男子  " is 6 bytes, so the next text starts at 960 + 6 x 120 = 1680; printLine then sets x to
    // 0 and moves y down one line of 20 per point, 240 at size 12.
    printer.printLine("50m 自由形");
    EXPECT_EQ(printer.currentX(), 0);
    EXPECT_EQ(printer.currentY(), 480 + 240);
    printer.printLine();
    printer.setFontSize(10);
    printer.setCurrentX(960);
    // At size 10 a line is 200; the font line is traced just before this text.
    printer.printLine("  1  ﾀﾅｶ");
    EXPECT_EQ(printer.currentY(), 480 + 240 + 240 + 200);
    printer.setDrawWidth(3);
    printer.setDrawStyle(DrawStyle::Dash);
    // line traces both ends, the width and the style number, and leaves the current position at
    // its end point.
    printer.line(960, 2000, 9000, 2000);
    EXPECT_EQ(printer.currentX(), 9000);
    EXPECT_EQ(printer.currentY(), 2000);
    printer.print("x");
    // newPage traces a page mark and sets x and y to 0.
    printer.newPage();
    EXPECT_EQ(printer.currentX(), 0);
    EXPECT_EQ(printer.currentY(), 0);
    printer.setDrawWidth(1);
    printer.setDrawStyle(DrawStyle::Solid);
    printer.box(1200, 1500, 11200, 15150);
    printer.endDoc();

    EXPECT_EQ(printer.text(),
        "job\n"
        "font 12 ＭＳ 明朝\n"
        "text 960 480 男子  \n"
        "text 1680 480 50m 自由形\n"
        "font 10 ＭＳ 明朝\n"
        "text 960 960   1  ﾀﾅｶ\n"
        "line 960 2000 9000 2000 3 1\n"
        "text 9000 2000 x\n"
        "page\n"
        "box 1200 1500 11200 15150 1 0\n"
        "end\n");
}

TEST(PrinterTest, FontIsTracedOncePerChangeBeforeTheNextText)
{
    TracePrinter printer;
    // A font line is traced only before a text and only when the font differs from the last one
    // traced: setting 20 again adds nothing, and 明朝 12 replaced before any text leaves only ゴシック
    // 12. The empty printLine draws no text, so D needs no font line.
    printer.setFontName("ＭＳ ゴシック");
    printer.setFontSize(20);
    printer.printAt(100, 200, "A");
    printer.setFontSize(20);
    printer.printAt(100, 700, "B");
    printer.setFontName("ＭＳ 明朝");
    printer.setFontSize(12);
    printer.setFontName("ＭＳ ゴシック");
    printer.printAt(100, 900, "C");
    printer.setFontSize(12);
    printer.printLine();
    printer.printAt(100, 1000, "D");
    printer.endDoc();
    EXPECT_EQ(printer.text(),
        "job\nfont 20 ＭＳ ゴシック\ntext 100 200 A\ntext 100 700 B\nfont 12 ＭＳ ゴシック\n"
        "text 100 900 C\ntext 100 1000 D\nend\n");
}

TEST(PrinterTest, EveryJobIsEndedAndStartsWithItsOwnFont)
{
    TracePrinter printer;
    // endDoc with no output still traces an empty job but leaves jobStarted false.
    printer.endDoc();
    EXPECT_EQ(printer.text(), "job\nend\n");
    EXPECT_FALSE(printer.jobStarted());

    printer.setCurrentX(500);
    printer.printLine("a");
    EXPECT_TRUE(printer.jobStarted());
    printer.endDoc();
    // Each job traces its own font line even when unchanged, and endDoc resets the position: after
    // the first job, b starts at 0 0.
    printer.printLine("b");
    printer.endDoc();
    EXPECT_EQ(printer.text(),
        "job\nend\n"
        "job\nfont 12 ＭＳ 明朝\ntext 500 0 a\nend\n"
        "job\nfont 12 ＭＳ 明朝\ntext 0 0 b\nend\n");
}

TEST(PrinterTest, PaperLineMarksPagesWhoseSetupChanges)
{
    TracePrinter printer;
    // The setup chosen before any output is traced before the first page mark; the A4 portrait set
    // on the second page shows after the next page mark. The setup outlasts endDoc: the second job
    // traces A4 with the new orientation.
    printer.setPaperSize(PaperSize::B4);
    printer.setOrientation(Orientation::Landscape);
    printer.newPage();
    printer.setOrientation(Orientation::Portrait);
    printer.setPaperSize(PaperSize::A4);
    printer.newPage();
    printer.endDoc();
    printer.setOrientation(Orientation::Landscape);
    printer.endDoc();
    EXPECT_EQ(printer.text(),
        "job\npaper B4 landscape\npage\npage\npaper A4 portrait\nend\n"
        "job\npaper A4 landscape\nend\n");
}

TEST(PrinterTest, RejectsSizesThatCannotBePrinted)
{
    TracePrinter printer;
    // Both invalid sizes throw and leave the previous values, 12 and 1, in place.
    EXPECT_THROW(printer.setFontSize(0), Error);
    EXPECT_THROW(printer.setDrawWidth(-1), Error);
    EXPECT_EQ(printer.fontSize(), 12);
    EXPECT_EQ(printer.drawWidth(), 1);
}

// A backend that fails while drawing text, as a printer that cannot be opened does.
class FailingPrinter : public TracePrinter {
public:
    // While true, every text draw throws; abandoned counts the calls of abandonJob.
    bool failText = true;
    int abandoned = 0;

protected:
    void drawText(int x, int y, std::string_view text) override
    {
        // Throws before the base class traces anything, so the job and font lines are traced but
        // no text line.
        if (failText)
            throw Error(ErrorNumber::PrinterError, "");
        TracePrinter::drawText(x, y, text);
    }
    void abandonJob() noexcept override { ++abandoned; }
};

TEST(PrinterTest, FailedOperationDropsTheJobAndTheNextPrintoutStartsAfresh)
{
    FailingPrinter printer;
    printer.setCurrentX(300);
    // The failed printLine ends the job through abandonJob exactly once and does not move
    // currentX, since the text was never drawn.
    EXPECT_THROW(printer.printLine("a"), Error);
    EXPECT_FALSE(printer.jobStarted());
    EXPECT_EQ(printer.abandoned, 1);
    EXPECT_EQ(printer.currentX(), 300);

    printer.failText = false;
    printer.printLine("b");
    printer.endDoc();
    EXPECT_EQ(printer.abandoned, 1);
    // The dropped job's lines stay in the trace without an end; the next printLine starts a new
    // job with its own font line, and a successful endDoc does not call abandonJob.
    EXPECT_EQ(printer.text(),
        "job\nfont 12 ＭＳ 明朝\n"
        "job\nfont 12 ＭＳ 明朝\ntext 300 0 b\nend\n");
}

TEST(PrinterTest, TraceFileHoldsTheSameLines)
{
    test::TempDir dir;
    {
        // The printer is destroyed before the file is read; a trace file in a missing folder makes
        // the constructor throw.
        TracePrinter printer(dir / "trace.txt");
        printer.printLine("登録");
        printer.endDoc();
    }
    EXPECT_EQ(test::readFile(dir / "trace.txt"), "job\nfont 12 ＭＳ 明朝\ntext 0 0 登録\nend\n");
    EXPECT_THROW(TracePrinter(dir / "missing" / "trace.txt"), Error);
}

} // namespace
} // namespace swimreg::platform
