// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/qt/QtPrinters.h"

#include "platform/Error.h"
#include "platform/qt/PagePainter.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <stdexcept>

namespace swimreg::platform::qt {

PaintingPrinter::PaintingPrinter() = default;

// Only the painter is ended here; by now the derived printer is destroyed, so no deviceClosed runs
// and no error can be raised.
PaintingPrinter::~PaintingPrinter()
{
    // A job its layout left open is delivered, as the old platform did when a program ended.
    if (m_painter)
        m_painter->end();
}

void PaintingPrinter::deliverOpenJob() noexcept
{
    if (!m_painter)
        return;
    try {
        // endJob can throw through deviceClosed; its errors are dropped because this runs from
        // destructors.
        endJob();
    } catch (...) {
    }
}

void PaintingPrinter::beginJob(const PageSetup& setup)
{
    // A job still open is cancelled, not delivered, before the next one begins.
    abandonJob();
    // If createDevice throws, abandonJob has already emptied the members, so no half-made job
    // remains.
    Device job = createDevice(setup);
    m_device = std::move(job.device);
    // The painter keeps a reference to *m_device, so the device must outlive it: endJob and
    // abandonJob reset the painter before the device.
    m_painter = std::make_unique<PagePainter>(*m_device, job.dotsPerInch, job.openFailure);
    m_painter->begin(setup);
    if (job.openAtOnce)
        m_painter->open();
}

void PaintingPrinter::applyFont(const std::string& name, int points)
{
    m_painter->setFont(name, points);
}

void PaintingPrinter::drawText(int x, int y, std::string_view text)
{
    m_painter->drawText(x, y, text);
}

void PaintingPrinter::drawLine(int x1, int y1, int x2, int y2, int width, DrawStyle style)
{
    m_painter->drawLine(x1, y1, x2, y2, width, style);
}

void PaintingPrinter::drawBox(int x1, int y1, int x2, int y2, int width, DrawStyle style)
{
    m_painter->drawBox(x1, y1, x2, y2, width, style);
}

void PaintingPrinter::startPage(const PageSetup& setup)
{
    m_painter->newPage(setup);
}

void PaintingPrinter::endJob()
{
    // The painter and device are released before deviceClosed, so a throw from it still leaves no
    // job open.
    const bool ok = m_painter->end();
    m_painter.reset();
    m_device.reset();
    deviceClosed(ok);
}

void PaintingPrinter::abandonJob() noexcept
{
    if (m_painter)
        m_painter->abort();
    m_painter.reset();
    m_device.reset();
}

PaintingPrinter::Device SystemPrinter::createDevice(const PageSetup& setup)
{
    (void)setup;
    // The default printer is looked up for each job, so a change of default between jobs takes
    // effect at the next job.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw Error(ErrorNumber::PrinterError, "プリンタが設定されていません。");
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        throw Error(ErrorNumber::PrinterError,
            "プリンタ " + info.printerName().toStdString() + " を使用できません。");
    printer->setFullPage(true);
    printer->setDocName(QStringLiteral("swimreg"));
    Device device;
    // Positions are converted by the printer's own resolution.
    device.dotsPerInch = printer->resolution();
    // The message names the printer; PagePainter throws it if the painter cannot begin on the
    // device.
    device.openFailure = "プリンタ " + info.printerName().toStdString() + " に印刷できません。";
    device.device = std::move(printer);
    return device;
}

void SystemPrinter::deviceClosed(bool ok)
{
    if (!ok)
        throw Error(ErrorNumber::PrinterError, "印刷を完了できませんでした。");
}

PdfPrinter::PdfPrinter(std::filesystem::path file)
    : m_file(std::move(file))
{
}

PdfPrinter::~PdfPrinter()
{
    // The job's device writes into m_bytes: it ends before they go.
    deliverOpenJob();
}

std::filesystem::path PdfPrinter::jobFile() const
{
    // For example, with file out/list.pdf the first job writes out/list.pdf; after one job has
    // ended m_jobsEnded is 1 and the next writes out/list-2.pdf, then out/list-3.pdf.
    if (m_jobsEnded == 0)
        return m_file;
    std::filesystem::path numbered = m_file;
    numbered.replace_filename(m_file.stem().string() + "-" + std::to_string(m_jobsEnded + 1)
        + m_file.extension().string());
    return numbered;
}

PaintingPrinter::Device PdfPrinter::createDevice(const PageSetup& setup)
{
    (void)setup;
    const std::string path = jobFile().string();
    // The previous job's output is released before the next file is claimed.
    m_output.reset();
    try {
        // Any Error from claiming the file is replaced by a printer error naming the path.
        m_output = std::make_unique<AtomicFile>(jobFile());
    } catch (const Error&) {
        throw Error(ErrorNumber::PrinterError, "PDF ファイル " + path + " を書き込めません。");
    }
    m_bytes = std::make_unique<QBuffer>();
    m_bytes->open(QIODevice::WriteOnly);
    auto writer = std::make_unique<QPdfWriter>(m_bytes.get());
    // At 1440 dots per inch one device unit is one twip, so PagePainter's conversion leaves
    // positions unchanged.
    writer->setResolution(1440);
    writer->setCreator(QStringLiteral("swimreg"));
    Device device;
    device.device = std::move(writer);
    device.dotsPerInch = 1440;
    device.openFailure = "PDF ファイル " + path + " を書き込めません。";
    // Opening at once gives a job without drawing a PDF of one empty page instead of an empty
    // buffer.
    device.openAtOnce = true;
    return device;
}

void PdfPrinter::deviceClosed(bool ok)
{
    // The path is taken before the count rises, so the message names this job's file; the count
    // rises even on failure, so the next job still gets the next number.
    const std::string path = jobFile().string();
    ++m_jobsEnded;
    // Both are moved into locals so the members are empty whatever happens next, and the buffer
    // and file are released when this returns or throws.
    std::unique_ptr<AtomicFile> output = std::move(m_output);
    std::unique_ptr<QBuffer> bytes = std::move(m_bytes);
    // An empty buffer means the writer produced no PDF, which is reported like a device failure.
    if (!ok || !output || !bytes || bytes->data().isEmpty())
        throw Error(ErrorNumber::PrinterError, "PDF ファイル " + path + " を書き込めません。");
    output->write(std::string_view(
        bytes->data().constData(), static_cast<std::size_t>(bytes->data().size())));
    // The bytes are written as a whole and committed only after the write.
    output->commit();
}

std::unique_ptr<Printer> makePrinter(std::string_view target)
{
    // Only the exact word selects the system printer.
    if (target == "printer")
        return std::make_unique<SystemPrinter>();
    // The length check rejects "pdf:" with no file name; everything after the prefix is the path.
    // "trace:" is checked the same way.
    if (target.starts_with("pdf:") && target.size() > 4)
        return std::make_unique<PdfPrinter>(std::filesystem::path(std::string(target.substr(4))));
    if (target.starts_with("trace:") && target.size() > 6)
        return std::make_unique<TracePrinter>(std::filesystem::path(std::string(target.substr(6))));
    throw std::invalid_argument(
        "--print-to には printer、pdf:ファイル、trace:ファイル のいずれかを指定"
        "してください: "
        + std::string(target));
}

} // namespace swimreg::platform::qt
