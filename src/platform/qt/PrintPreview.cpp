// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/qt/PrintPreview.h"

#include "platform/Error.h"
#include "platform/qt/PagePainter.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <algorithm>
#include <memory>

namespace swimreg::platform::qt {

void RecordingPrinter::beginJob(const PageSetup& setup)
{
    // emplace_back returns a reference to the new element, so its fields are filled in place.
    Operation& op = m_operations.emplace_back(Kind::Job);
    op.setup = setup;
}

void RecordingPrinter::applyFont(const std::string& name, int points)
{
    Operation& op = m_operations.emplace_back(Kind::Font);
    // For a Font operation, x1 carries the point size and text carries the face name.
    op.x1 = points;
    op.text = name;
}

void RecordingPrinter::drawText(int x, int y, std::string_view text)
{
    Operation& op = m_operations.emplace_back(Kind::Text);
    op.x1 = x;
    op.y1 = y;
    // The view is copied into a std::string, since its characters need not outlive the call.
    op.text = text;
}

void RecordingPrinter::drawLine(int x1, int y1, int x2, int y2, int width, DrawStyle style)
{
    m_operations.emplace_back(Kind::Line, x1, y1, x2, y2, width, style);
}

void RecordingPrinter::drawBox(int x1, int y1, int x2, int y2, int width, DrawStyle style)
{
    m_operations.emplace_back(Kind::Box, x1, y1, x2, y2, width, style);
}

void RecordingPrinter::startPage(const PageSetup& setup)
{
    Operation& op = m_operations.emplace_back(Kind::Page);
    op.setup = setup;
}

bool RecordingPrinter::blank() const
{
    // Only Text, Line and Box draw; a recording of Job, Font and Page operations alone is blank.
    return std::none_of(m_operations.begin(), m_operations.end(), [](const Operation& op) {
        return op.kind == Kind::Text || op.kind == Kind::Line || op.kind == Kind::Box;
    });
}

void RecordingPrinter::paint(QPagedPaintDevice& device, double dotsPerInch) const
{
    // A fresh PagePainter on each call starts from the first job's setup with no state left from
    // an earlier repaint.
    PagePainter painter(device, dotsPerInch, "印刷プレビューを表示できません。");
    bool first = true;
    for (const Operation& op : m_operations) {
        switch (op.kind) {
        case Kind::Job:
            // Only the first Job begins the painter; each later Job becomes a page break with its
            // own setup. For example, Job A, Text, Job B, Text gives two pages, the second with
            // B's setup.
            if (first)
                painter.begin(op.setup);
            else
                painter.newPage(op.setup);
            first = false;
            break;
        case Kind::Font:
            painter.setFont(op.text, op.x1);
            break;
        case Kind::Text:
            painter.drawText(op.x1, op.y1, op.text);
            break;
        case Kind::Line:
            painter.drawLine(op.x1, op.y1, op.x2, op.y2, op.width, op.style);
            break;
        case Kind::Box:
            painter.drawBox(op.x1, op.y1, op.x2, op.y2, op.width, op.style);
            break;
        case Kind::Page:
            painter.newPage(op.setup);
            break;
        }
    }
    painter.end();
}

bool previewAndPrint(QWidget* parent, const std::function<void(Printer&)>& layout)
{
    RecordingPrinter recording;
    // The layout runs before any Qt object is made, so an exception from it leaves no dialog or
    // printer behind.
    layout(recording);
    // A job the layout left started is closed, so the recording is complete before any repaint
    // reads it.
    if (recording.jobStarted())
        recording.endDoc();

    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default printer, a QPrinter made without printer info is used, so the preview
    // still opens.
    auto printer = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                 : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Full-page mode puts the device origin at the paper's corner, matching the zero margins
    // PagePainter sets.
    printer->setFullPage(true);
    printer->setDocName(QStringLiteral("swimreg"));
    QPrintPreviewDialog dialog(printer.get(), parent);
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
    // The slot runs for each repaint and for printing; each time the whole recording is replayed
    // on the target at that target's resolution. The recording is captured by reference, and
    // exec() blocks, so it outlives every call.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        try {
            // An Error from opening the device is shown in a warning box instead of leaving the
            // slot.
            recording.paint(*target, target->resolution());
        } catch (const Error& error) {
            // Under the program's name, as every message box of the program.
            QMessageBox::warning(&dialog, QGuiApplication::applicationDisplayName(),
                QString::fromStdString(error.what()));
        }
    });
    return dialog.exec() == QDialog::Accepted;
}

} // namespace swimreg::platform::qt
