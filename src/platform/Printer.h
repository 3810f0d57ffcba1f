// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace swimreg::platform {

// Line styles of the old printer object, with its numbers (they appear in traces).
enum class DrawStyle : int {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Transparent = 5,
    InsideSolid = 6,
};

enum class PaperSize { A4, B4, A3 }; // B4 is the Japanese (JIS) size
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    PaperSize paper = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// The printer as every layout sees it, modelled on the old platform's printer object: a font,
// a current position in twips (1/1440 inch) from the paper's top-left corner, text that
// continues or ends the line, lines and boxes, pages and the end of the document.
//
// Every position comes from one metric model here, never from an installed font, so all
// backends put every item at the same place: a character is as wide as its CP932 byte length
// times the font size times 10 twips (half an em for half-width, a full em otherwise), and a
// line end moves down by the font size times 20 twips and back to the left edge.
//
// A print job begins by itself with the first output (text, line, box, new page, end of
// document); endDoc() ends it, and the next output begins a new one. When an operation fails
// (it throws Error), the job is dropped, so the next printout starts afresh. Backends
// implement only the protected primitives.
class Printer {
public:
    static constexpr const char* defaultFontName = "ＭＳ 明朝";
    static constexpr int defaultFontSize = 12;

    Printer() = default;
    virtual ~Printer() = default;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    void setFontName(std::string name) { m_fontName = std::move(name); }
    const std::string& fontName() const { return m_fontName; }
    // In points.
    void setFontSize(int points);
    int fontSize() const { return m_fontSize; }

    void setCurrentX(int twips) { m_x = twips; }
    void setCurrentY(int twips) { m_y = twips; }
    int currentX() const { return m_x; }
    int currentY() const { return m_y; }
    void moveTo(int x, int y)
    {
        m_x = x;
        m_y = y;
    }

    // Pen of lines and boxes: the width in printer dots of 1/600 inch, and the style.
    void setDrawWidth(int dots);
    int drawWidth() const { return m_drawWidth; }
    void setDrawStyle(DrawStyle style) { m_drawStyle = style; }
    DrawStyle drawStyle() const { return m_drawStyle; }

    // Paper and orientation of the pages to come: they apply from the job's first page when
    // set before it, otherwise from the next new page.
    void setPaperSize(PaperSize paper) { m_setup.paper = paper; }
    void setOrientation(Orientation orientation) { m_setup.orientation = orientation; }
    const PageSetup& pageSetup() const { return m_setup; }

    // Prints at the current position and continues the line: X advances by the text's width.
    void print(std::string_view text);
    // Prints (nothing by default) and ends the line.
    void printLine(std::string_view text = {});
    // Moves to (x, y) and prints, continuing the line: the usual step of a form.
    void printAt(int x, int y, std::string_view text);

    // A line, or the rectangle with these corners, in the current pen. The current position
    // moves to (x2, y2), as the old printer object did.
    void line(int x1, int y1, int x2, int y2);
    void box(int x1, int y1, int x2, int y2);

    // Ends the page; the position returns to the top-left corner.
    void newPage();
    // Ends the print job, even when nothing was printed; the position returns to (0, 0).
    void endDoc();

    // Width of a text in twips and the height of one line, by the metric model.
    int textWidth(std::string_view text) const;
    int lineHeight() const { return m_fontSize * 20; }

    bool jobStarted() const { return m_jobStarted; }
    // Pages of the jobs ended so far on this printer: what a command reports as printed.
    int pagesPrinted() const { return m_pagesPrinted; }

protected:
    // A job begins; `setup` is the first page's.
    virtual void beginJob(const PageSetup& setup) = 0;
    // The font of the texts that follow. Called before the first text of a job and whenever
    // the font changed since the text before.
    virtual void applyFont(const std::string& name, int points) = 0;
    // Draws text with its top-left corner at (x, y) twips.
    virtual void drawText(int x, int y, std::string_view text) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2, int width, DrawStyle style) = 0;
    virtual void drawBox(int x1, int y1, int x2, int y2, int width, DrawStyle style) = 0;
    // The current page ends; the next one has `setup`.
    virtual void startPage(const PageSetup& setup) = 0;
    // The job ends and goes to its destination.
    virtual void endJob() = 0;
    // An operation of the job threw; the job is dropped and the next output begins a new one.
    virtual void abandonJob() noexcept { }

private:
    template<typename Operation> void guarded(Operation operation);

    std::string m_fontName = defaultFontName;
    int m_fontSize = defaultFontSize;
    int m_x = 0;
    int m_y = 0;
    int m_drawWidth = 1;
    DrawStyle m_drawStyle = DrawStyle::Solid;
    PageSetup m_setup;

    bool m_jobStarted = false;
    int m_jobPages = 0;
    int m_pagesPrinted = 0;
    bool m_fontApplied = false;
    std::string m_appliedName;
    int m_appliedSize = 0;
};

// Writes every operation as one line of text (UTF-8, LF), for tests and checks:
//   job / font <size> <name> / text <x> <y> <text> / line <x1> <y1> <x2> <y2> <width> <style> /
//   box ... / page / end
// A page whose paper or orientation differs from the page before (a job's first page: from A4
// portrait) has "paper <A4|B4|A3> <portrait|landscape>" after its "job" or "page" line.
class TracePrinter : public Printer {
public:
    // Keeps the trace in memory (text()).
    TracePrinter() = default;
    // Writes the trace to a file, created or replaced at once; throws Error when it cannot be.
    explicit TracePrinter(const std::filesystem::path& file);

    // The trace so far (memory mode only).
    const std::string& text() const { return m_text; }

protected:
    void beginJob(const PageSetup& setup) override;
    void applyFont(const std::string& name, int points) override;
    void drawText(int x, int y, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2, int width, DrawStyle style) override;
    void drawBox(int x1, int y1, int x2, int y2, int width, DrawStyle style) override;
    void startPage(const PageSetup& setup) override;
    void endJob() override;

private:
    void write(const std::string& line);
    void writeSetup(const PageSetup& setup);

    std::string m_text;
    std::filesystem::path m_path;
    std::ofstream m_file;
    PageSetup m_lastSetup;
};

} // namespace swimreg::platform
