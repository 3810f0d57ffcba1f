// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/AtomicFile.h"
#include "platform/Printer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class QBuffer;
class QPagedPaintDevice;

namespace swimreg::platform::qt {

class PagePainter;

// A printer that paints each job on a paged device of its own (a printer or a PDF file).
// Needs a QGuiApplication (fonts).
class PaintingPrinter : public Printer {
public:
    PaintingPrinter();
    ~PaintingPrinter() override;

protected:
    struct Device {
        std::unique_ptr<QPagedPaintDevice> device;
        double dotsPerInch = 1440;
        // Message of the error when the device cannot be opened.
        std::string openFailure;
        // Open it at the job's beginning, even if nothing will be drawn.
        bool openAtOnce = false;
    };
    // The device of a job that begins; throws Error when there is none.
    virtual Device createDevice(const PageSetup& setup) = 0;
    // The job's device was closed; `ok` is false when it reported a failure.
    virtual void deviceClosed(bool ok) = 0;

    // A job still open is ended and delivered, its errors dropped: for destructors, while the
    // derived printer's members still live.
    void deliverOpenJob() noexcept;

    void beginJob(const PageSetup& setup) override;
    void applyFont(const std::string& name, int points) override;
    void drawText(int x, int y, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2, int width, DrawStyle style) override;
    void drawBox(int x1, int y1, int x2, int y2, int width, DrawStyle style) override;
    void startPage(const PageSetup& setup) override;
    void endJob() override;
    void abandonJob() noexcept override;

private:
    std::unique_ptr<QPagedPaintDevice> m_device;
    std::unique_ptr<PagePainter> m_painter;
};

// The system's default printer (through CUPS on Linux). Each job goes to the printer that is
// the default when the job begins; with none, the job's first operation throws Error
// ("プリンタが設定されていません。"). A job in which nothing was drawn sends nothing.
class SystemPrinter : public PaintingPrinter {
protected:
    Device createDevice(const PageSetup& setup) override;
    void deviceClosed(bool ok) override;
};

// Writes each print job to a PDF file at 1440 dots per inch (one dot per twip): the first job
// to `file`, the following ones beside it with "-2", "-3", ... before the extension. The file
// is written even for a job without output (one empty page). A file that cannot be written
// throws Error at the job's first operation.
class PdfPrinter : public PaintingPrinter {
public:
    explicit PdfPrinter(std::filesystem::path file);
    ~PdfPrinter() override;

    // The file of the current job, or of the next one between jobs.
    std::filesystem::path jobFile() const;

protected:
    Device createDevice(const PageSetup& setup) override;
    void deviceClosed(bool ok) override;

private:
    std::filesystem::path m_file;
    int m_jobsEnded = 0;
    // The job's PDF is made in memory and written as a whole when the job ends, so a full disk
    // is reported and leaves no cut PDF behind; the output file is claimed when the job begins.
    std::unique_ptr<AtomicFile> m_output;
    std::unique_ptr<QBuffer> m_bytes;
};

// The printer named by the command line's "--print-to": "printer" (the default printer),
// "pdf:FILE" or "trace:FILE". Anything else throws std::invalid_argument (a usage error).
std::unique_ptr<Printer> makePrinter(std::string_view target);

} // namespace swimreg::platform::qt
