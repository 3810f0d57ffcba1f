// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Printer.h"

#include "platform/Cp932.h"
#include "platform/Error.h"

namespace swimreg::platform {

void Printer::setFontSize(int points)
{
    if (points <= 0)
        throw Error(ErrorNumber::InvalidArgument, "フォントサイズ " + std::to_string(points));
    m_fontSize = points;
}

void Printer::setDrawWidth(int dots)
{
    if (dots <= 0)
        throw Error(ErrorNumber::InvalidArgument, "線の太さ " + std::to_string(dots));
    m_drawWidth = dots;
}

int Printer::textWidth(std::string_view text) const
{
    // "AB" at 12 points is 2 × 12 × 10 = 240 twips; a two-byte full-width character is as wide as
    // two half-width ones.
    return static_cast<int>(cp932::byteLength(text)) * m_fontSize * 10;
}

// Starts a job when none is open, clearing m_fontApplied so each job sends its font again and
// counting the job's first page. On any exception it drops the job and rethrows.
template<typename Operation> void Printer::guarded(Operation operation)
{
    try {
        if (!m_jobStarted) {
            m_fontApplied = false;
            beginJob(m_setup);
            m_jobStarted = true;
            m_jobPages = 1;
        }
        operation();
    } catch (...) {
        if (m_jobStarted) {
            m_jobStarted = false;
            abandonJob();
        }
        throw;
    }
}

void Printer::print(std::string_view text)
{
    guarded([&] {
        // Empty text draws nothing, yet guarded has already begun a job for it.
        if (text.empty())
            return;
        if (!m_fontApplied || m_appliedName != m_fontName || m_appliedSize != m_fontSize) {
            applyFont(m_fontName, m_fontSize);
            m_fontApplied = true;
            m_appliedName = m_fontName;
            m_appliedSize = m_fontSize;
        }
        drawText(m_x, m_y, text);
    });
    // Reached only when drawing succeeded, so a throw leaves X unchanged; empty text adds 0.
    m_x += textWidth(text);
}

void Printer::printLine(std::string_view text)
{
    print(text);
    m_x = 0;
    // The line height is font size × 20, so 240 twips at 12 points.
    m_y += lineHeight();
}

void Printer::printAt(int x, int y, std::string_view text)
{
    moveTo(x, y);
    print(text);
}

void Printer::line(int x1, int y1, int x2, int y2)
{
    guarded([&] { drawLine(x1, y1, x2, y2, m_drawWidth, m_drawStyle); });
    moveTo(x2, y2);
}

void Printer::box(int x1, int y1, int x2, int y2)
{
    guarded([&] { drawBox(x1, y1, x2, y2, m_drawWidth, m_drawStyle); });
    moveTo(x2, y2);
}

void Printer::newPage()
{
    guarded([&] {
        startPage(m_setup);
        ++m_jobPages;
    });
    moveTo(0, 0);
}

void Printer::endDoc()
{
    // Reset first, so the position is (0, 0) even when endJob throws. With no output yet, guarded
    // begins a job here that then ends at once.
    moveTo(0, 0);
    guarded([&] {
        endJob();
        m_jobStarted = false;
        // Pages are counted only when endJob returns. If it throws, m_jobStarted is still set, so
        // guarded abandons the job.
        m_pagesPrinted += m_jobPages;
    });
}

namespace {

const char* paperName(PaperSize paper)
{
    switch (paper) {
    case PaperSize::A4:
        return "A4";
    case PaperSize::B4:
        return "B4";
    case PaperSize::A3:
        return "A3";
    }
    return "A4";
}

} // namespace

TracePrinter::TracePrinter(const std::filesystem::path& file)
    : m_path(file)
    , m_file(file, std::ios::binary | std::ios::trunc)
{
    // The file is truncated on opening; a failure to open is error 70.
    if (!m_file)
        throw Error(ErrorNumber::PermissionDenied, file.string());
}

void TracePrinter::write(const std::string& line)
{
    // An empty path is memory mode, as the default constructor leaves it.
    if (m_path.empty()) {
        m_text += line;
        m_text += '\n';
    } else {
        m_file << line << '\n';
    }
}

void TracePrinter::writeSetup(const PageSetup& setup)
{
    if (setup == m_lastSetup)
        return;
    m_lastSetup = setup;
    write(std::string("paper ") + paperName(setup.paper) + " "
        + (setup.orientation == Orientation::Landscape ? "landscape" : "portrait"));
}

void TracePrinter::beginJob(const PageSetup& setup)
{
    write("job");
    // The reset means the first page gets a "paper" line only when it differs from A4 portrait.
    m_lastSetup = PageSetup {};
    writeSetup(setup);
}

void TracePrinter::applyFont(const std::string& name, int points)
{
    write("font " + std::to_string(points) + " " + name);
}

void TracePrinter::drawText(int x, int y, std::string_view text)
{
    write("text " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text));
}

namespace {

std::string shape(const char* kind, int x1, int y1, int x2, int y2, int width, DrawStyle style)
{
    std::string line = kind;
    // The style is written as its number, so DrawStyle::Dot appears as 2.
    for (int value : {x1, y1, x2, y2, width, static_cast<int>(style)})
        line += " " + std::to_string(value);
    return line;
}

} // namespace

void TracePrinter::drawLine(int x1, int y1, int x2, int y2, int width, DrawStyle style)
{
    write(shape("line", x1, y1, x2, y2, width, style));
}

void TracePrinter::drawBox(int x1, int y1, int x2, int y2, int width, DrawStyle style)
{
    write(shape("box", x1, y1, x2, y2, width, style));
}

void TracePrinter::startPage(const PageSetup& setup)
{
    write("page");
    writeSetup(setup);
}

void TracePrinter::endJob()
{
    write("end");
    // Earlier failed writes stay in the stream state, so they too are reported here, as error 61.
    if (!m_path.empty()) {
        m_file.flush();
        if (!m_file)
            throw Error(ErrorNumber::DiskFull, m_path.string());
    }
}

} // namespace swimreg::platform
