// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Printer.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QPagedPaintDevice;
class QWidget;

namespace swimreg::platform::qt {

// Keeps the operations of printouts so that they can be painted later, as often as needed, on
// any paged device: the print preview repaints whenever the operator zooms or prints.
class RecordingPrinter : public Printer {
public:
    // Paints every recorded job, one after the other, each starting on a new page.
    void paint(QPagedPaintDevice& device, double dotsPerInch) const;
    // True when no recorded job drew anything.
    bool blank() const;

protected:
    void beginJob(const PageSetup& setup) override;
    void applyFont(const std::string& name, int points) override;
    void drawText(int x, int y, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2, int width, DrawStyle style) override;
    void drawBox(int x1, int y1, int x2, int y2, int width, DrawStyle style) override;
    void startPage(const PageSetup& setup) override;
    void endJob() override { }

private:
    enum class Kind { Job, Font, Text, Line, Box, Page };
    struct Operation {
        explicit Operation(Kind k, int ax1 = 0, int ay1 = 0, int ax2 = 0, int ay2 = 0, int w = 0,
            DrawStyle s = DrawStyle::Solid)
            : kind(k)
            , x1(ax1)
            , y1(ay1)
            , x2(ax2)
            , y2(ay2)
            , width(w)
            , style(s)
        {
        }
        Kind kind;
        int x1, y1, x2, y2, width;
        DrawStyle style;
        PageSetup setup;
        std::string text; // the text, or the font name
    };
    std::vector<Operation> m_operations;
};

// Runs `layout` on a recording printer, shows the result in a print preview window set to the
// default printer, and prints it when the operator asks. True when it was sent to print.
// Errors of the layout propagate before any window opens.
bool previewAndPrint(QWidget* parent, const std::function<void(Printer&)>& layout);

} // namespace swimreg::platform::qt
