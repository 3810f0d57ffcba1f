// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "PdfWords.h"

#include "platform/Printer.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <regex>
#include <thread>

namespace swimreg::test {

// Compares whole word texts exactly and returns the first match, so a later duplicate is never
// reached. The pointer aims into `words` and stays valid only while that vector is not changed.
// Because pdftotext splits words at spaces, printed text such as "ABC " is found as "ABC".
const PdfWord* PdfPage::find(const std::string& text) const
{
    for (const PdfWord& word : words)
        if (word.text == text)
            return &word;
    return nullptr;
}

namespace {

std::string unescape(std::string text)
{
    // "&amp;" comes last so that an ampersand it yields cannot be taken by the earlier passes as
    // the start of another entity.
    static const std::pair<std::string, std::string> entities[]
        = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (auto pos = text.find(entity); pos != std::string::npos; pos = text.find(entity, pos))
            text.replace(pos, entity.size(), plain);
    return text;
}

// Returns everything `lpstat -o` writes and drops its errors. Empty output means the queue lists
// no job. When the pipe cannot be opened, the non-empty text makes the caller keep waiting.
std::string jobsWaiting()
{
    FILE* pipe = popen("lpstat -o 2>/dev/null", "r");
    if (!pipe)
        return "lpstat failed";
    std::string output;
    std::array<char, 512> buffer;
    // fread returns 0 at end of output, and that ends the loop.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    pclose(pipe);
    return output;
}

} // namespace

int checkPrintout(
    const std::filesystem::path& out, const std::function<std::string(const PdfPage&)>& check)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::error_code ec;
    // When it fails, file_size with an error code returns the largest uintmax_t, which is "> 0".
    // The `!ec` test is therefore what rejects a missing file. The empty queue shows the job has
    // finished writing, not merely begun.
    while (!(std::filesystem::file_size(out, ec) > 0 && !ec && jobsWaiting().empty())) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "no printout in %s after 30 s; queue: %s\n", out.c_str(),
                jobsWaiting().c_str());
            return 1;
        }
        // The loop polls every 100 ms, about 300 times before the deadline.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const auto pages = pdfWords(out);
    // The sample is a single page, so any other count fails, including 0 when pdftotext could not
    // read the file.
    if (pages.size() != 1) {
        std::fprintf(stderr, "%zu pages in %s\n", pages.size(), out.c_str());
        return 1;
    }
    if (const std::string problems = check(pages[0]); !problems.empty()) {
        std::fprintf(stderr, "%s\n", problems.c_str());
        return 1;
    }
    std::printf("printout %s checked\n", out.c_str());
    return 0;
}

std::vector<PdfPage> pdfWords(const std::filesystem::path& pdf)
{
    // Single quotes keep spaces in the path from splitting the shell command. "-" sends the
    // bounding-box XHTML to stdout.
    const std::string command = "pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string output;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    // A non-zero exit status discards whatever output was read, so a half-read file gives no
    // pages.
    if (pclose(pipe) != 0)
        return {};

    // Groups 1–2 match a page's size and groups 3–7 a word's box and text. The text stops at '<'
    // and so stays in its escaped form.
    static const std::regex element(
        R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfPage> pages;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), element);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (!pages.empty()) {
            pages.back().words.push_back({std::stod(m[3]), std::stod(m[4]), std::stod(m[5]),
                std::stod(m[6]), unescape(m[7])});
        }
    }
    return pages;
}

void printSamplePage(platform::Printer& printer)
{
    // Positions are in twips (1440 per inch, 20 per point), so (1440, 1440) is 72 pt from each
    // edge. The trailing space advances the pen 4 × 12 × 10 = 480 twips, and the next text starts
    // at 72 + 24 = 96 pt.
    printer.printAt(1440, 1440, "ABC ");
    printer.print("登録一覧");
    printer.printLine();
    printer.setCurrentX(2880);
    // Starts the next line at 2880 twips = 144 pt. Its y of 84 pt in the check means one 12 pt
    // line below 72.
    printer.printLine("ﾀﾅｶ 123");
    printer.setFontName("ＭＳ ゴシック");
    printer.setFontSize(20);
    // At size 20, "男子" starts at (72, 216) pt. Its expected right edge is 112 pt: 40 pt = 800
    // twips = 4 bytes × 20 × 10.
    printer.printAt(1440, 4320, "男子");
    printer.box(1200, 1200, 11200, 5000);
    // Ends the job. Without this call no file is written for checkPrintout or pdfWords to read.
    printer.endDoc();
}

std::string checkSamplePage(const PdfPage& page)
{
    struct Expected {
        std::string text;
        double xMin, yMin, xMax;
    };
    // Points: twips / 20. Widths: bytes x size x 10 twips.
    const Expected expected[] = {
        {"ABC", 72, 72, 90},
        {"登録一覧", 96, 72, 144},
        {"ﾀﾅｶ", 144, 84, 162},
        {"123", 168, 84, 186},
        {"男子", 72, 216, 112},
    };
    std::string problems;
    // A4 portrait is 595.28 × 841.89 pt, checked within half a point.
    if (std::abs(page.width - 595.28) > 0.5 || std::abs(page.height - 841.89) > 0.5)
        problems += "page is " + std::to_string(page.width) + " x " + std::to_string(page.height)
            + " pt, not A4 portrait; ";
    for (const Expected& e : expected) {
        const PdfWord* word = page.find(e.text);
        if (!word) {
            problems += "no word " + e.text + "; ";
            continue;
        }
        // Only the left, top and right edges are compared, within 0.1 pt; yMax depends on the
        // font's height and is not checked. Problems pile up as "; "-separated text, so one call
        // reports every misplaced word.
        if (std::abs(word->xMin - e.xMin) > 0.1 || std::abs(word->yMin - e.yMin) > 0.1
            || std::abs(word->xMax - e.xMax) > 0.1)
            problems += e.text + " at " + std::to_string(word->xMin) + ","
                + std::to_string(word->yMin) + "-" + std::to_string(word->xMax) + " instead of "
                + std::to_string(e.xMin) + "," + std::to_string(e.yMin) + "-"
                + std::to_string(e.xMax) + "; ";
    }
    return problems;
}

} // namespace swimreg::test
