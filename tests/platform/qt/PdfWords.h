// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace swimreg::platform {
class Printer;
}

namespace swimreg::test {

// A word of a PDF page as pdftotext -bbox sees it, in points from the page's top-left corner.
struct PdfWord {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
    // The first word with this text, or nullptr.
    const PdfWord* find(const std::string& text) const;
};

// Waits (30 s at most) until the default queue has written `out` and holds no job, then checks
// that it has one page and that `check` finds nothing wrong with it (an empty text). Returns the
// exit status of a check program and reports on stdout or stderr.
int checkPrintout(
    const std::filesystem::path& out, const std::function<std::string(const PdfPage&)>& check);

// The pages of a PDF file with their words; empty when pdftotext cannot read it.
std::vector<PdfPage> pdfWords(const std::filesystem::path& pdf);

// A page with half-width, full-width and half-width-kana text in two fonts and sizes, continued
// and ended lines, and a box; then the end of the job.
void printSamplePage(platform::Printer& printer);
// Empty when `page` shows the sample page's words at the positions of the metric model (1440
// twips = 72 pt); otherwise what is wrong.
std::string checkSamplePage(const PdfPage& page);

} // namespace swimreg::test
