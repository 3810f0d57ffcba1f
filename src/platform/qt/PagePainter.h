// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Printer.h"

#include <QFont>
#include <QPainter>

#include <string>
#include <string_view>
#include <vector>

class QPagedPaintDevice;

namespace swimreg::platform::qt {

// Draws one print job on a paged device (QPrinter, QPdfWriter) at the positions the printer's
// metric model gave: twips from the paper's corner, converted by the device's resolution; text
// is placed by its top-left corner (the baseline one ascent below).
//
// Pages follow the old printer object: a new page begins only when something is drawn on it,
// so a page break just before the end of the job leaves no blank sheet, and a job in which
// nothing was drawn opens no device unless open() is called.
class PagePainter {
public:
    // `openFailure` is the message of the error thrown when the device cannot be opened.
    PagePainter(QPagedPaintDevice& device, double dotsPerInch, std::string openFailure);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    // The job's first page has `setup`.
    void begin(const PageSetup& setup);
    // Opens the device now (for a destination that must exist even when nothing is printed).
    void open();
    void setFont(const std::string& name, int points);
    void drawText(int x, int y, std::string_view text);
    void drawLine(int x1, int y1, int x2, int y2, int width, DrawStyle style);
    void drawBox(int x1, int y1, int x2, int y2, int width, DrawStyle style);
    void newPage(const PageSetup& setup);
    // Finishes the job; false when the device reports a failure.
    bool end();
    // Drops the job: a printer job is cancelled before it is sent.
    void abort() noexcept;

    bool opened() const { return m_painter.isActive(); }

private:
    void prepareDrawing();
    // The layout of the page the device begins next.
    void setNextPageLayout(const PageSetup& setup);
    bool preparePen(int width, DrawStyle style);
    double device(double twips) const { return twips * m_dpi / 1440.0; }

    QPagedPaintDevice& m_device;
    double m_dpi;
    std::string m_openFailure;
    QPainter m_painter;
    QFont m_font;
    // Page setups of page breaks not yet made on the device, oldest first.
    std::vector<PageSetup> m_pendingPages;
    PageSetup m_firstPage;
};

} // namespace swimreg::platform::qt
