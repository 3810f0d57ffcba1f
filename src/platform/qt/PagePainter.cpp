// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/qt/PagePainter.h"

#include "platform/Error.h"
#include "platform/qt/Fonts.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPrintEngine>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <QVariant>

namespace swimreg::platform::qt {

namespace {

// B4 is the JIS B4 size, A3 stays A3, and any other paper falls back to A4. Margins are zero, so
// twip positions count from the paper's corner and not from a printable area.
QPageLayout pageLayout(const PageSetup& setup)
{
    QPageSize::PageSizeId id = QPageSize::A4;
    if (setup.paper == PaperSize::B4)
        id = QPageSize::JisB4;
    else if (setup.paper == PaperSize::A3)
        id = QPageSize::A3;
    return QPageLayout(QPageSize(id),
        setup.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait,
        QMarginsF());
}

QString toQString(std::string_view text)
{
    // The size is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PagePainter::PagePainter(QPagedPaintDevice& device, double dotsPerInch, std::string openFailure)
    : m_device(device)
    , m_dpi(dotsPerInch)
    , m_openFailure(std::move(openFailure))
{
    // Substitutions are in place before the first setFont builds a QFont, so the first font
    // already resolves to its substitute.
    installFontSubstitutions();
}

PagePainter::~PagePainter()
{
    // A painter still active is ended so the device's job is finished, even when the owner called
    // neither end() nor abort().
    if (m_painter.isActive())
        m_painter.end();
}

void PagePainter::begin(const PageSetup& setup)
{
    // Breaks queued by an earlier job are dropped, so they cannot add pages to this one.
    m_firstPage = setup;
    m_pendingPages.clear();
}

void PagePainter::open()
{
    // An active painter means the device is already open; its first page's layout must not be set
    // again.
    if (m_painter.isActive())
        return;
    // The first page's layout must be on the device before QPainter::begin, because beginning the
    // painter starts the first page with whatever layout the device holds at that moment.
    setNextPageLayout(m_firstPage);
    if (!m_painter.begin(&m_device))
        throw Error(ErrorNumber::PrinterError, m_openFailure);
}

void PagePainter::prepareDrawing()
{
    // Breaks are made lazily, only when something is drawn after them. For example, newPage(A),
    // newPage(B), then drawText makes two device pages, the second with B's layout; a newPage
    // followed only by end() never reaches the device.
    open();
    for (const PageSetup& setup : m_pendingPages) {
        // The layout is the new page's: it is set before the page begins.
        setNextPageLayout(setup);
        m_device.newPage();
    }
    m_pendingPages.clear();
}

void PagePainter::setNextPageLayout(const PageSetup& setup)
{
    const QPageLayout layout = pageLayout(setup);
    // An equivalent layout is left alone, so a run of pages of the same setup changes nothing on
    // the device.
    if (m_device.pageLayout().isEquivalentTo(layout))
        return;
    // A printer that does not paint PDF (the print preview's) refuses a new layout while its
    // painter is active, with a warning on the terminal, and would keep the old one; its print
    // engine takes the layout for the pages that follow.
    auto* printer = dynamic_cast<QPrinter*>(&m_device);
    if (printer && m_painter.isActive() && printer->paintEngine()->type() != QPaintEngine::Pdf) {
        printer->printEngine()->setProperty(
            QPrintEngine::PPK_QPageLayout, QVariant::fromValue(layout));
        return;
    }
    m_device.setPageLayout(layout);
}

void PagePainter::setFont(const std::string& name, int points)
{
    m_font = QFont(toQString(name));
    m_font.setPointSize(points);
    m_font.setKerning(false);
    m_font.setHintingPreference(QFont::PreferNoHinting);
}

void PagePainter::drawText(int x, int y, std::string_view text)
{
    prepareDrawing();
    m_painter.setFont(m_font);
    m_painter.setPen(QPen(Qt::black));
    // The metrics are taken against the device so the ascent is in device units. At 600 dpi, y =
    // 1440 twips gives 600 units, and the baseline is drawn one ascent lower.
    const QFontMetricsF metrics(m_font, &m_device);
    m_painter.drawText(QPointF(device(x), device(y) + metrics.ascent()), toQString(text));
}

bool PagePainter::preparePen(int width, DrawStyle style)
{
    // A transparent stroke returns before prepareDrawing, so it neither opens the device nor makes
    // queued pages.
    if (style == DrawStyle::Transparent)
        return false;
    prepareDrawing();
    // The width counts dots of a 600 dpi printer, whatever the device's resolution.
    QPen pen(Qt::black, device(width * 1440.0 / 600.0));
    switch (style) {
    case DrawStyle::Dash:
        pen.setStyle(Qt::DashLine);
        break;
    case DrawStyle::Dot:
        pen.setStyle(Qt::DotLine);
        break;
    case DrawStyle::DashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case DrawStyle::DashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    // Solid and any style not listed above draw a solid line.
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    // Flat caps and miter joins keep each line's ends and box corners at the given coordinates
    // instead of extending them by half the pen width.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    return true;
}

void PagePainter::drawLine(int x1, int y1, int x2, int y2, int width, DrawStyle style)
{
    if (preparePen(width, style))
        m_painter.drawLine(QPointF(device(x1), device(y1)), QPointF(device(x2), device(y2)));
}

void PagePainter::drawBox(int x1, int y1, int x2, int y2, int width, DrawStyle style)
{
    if (preparePen(width, style))
        m_painter.drawRect(
            QRectF(QPointF(device(x1), device(y1)), QPointF(device(x2), device(y2))).normalized());
}

void PagePainter::newPage(const PageSetup& setup)
{
    // Only queued here; prepareDrawing makes the break when something is next drawn.
    m_pendingPages.push_back(setup);
}

bool PagePainter::end()
{
    // Breaks still queued are dropped, so a break just before the end leaves no blank sheet. A
    // painter never opened means nothing was drawn and open() was never called: there is no job to
    // finish, and it counts as success.
    m_pendingPages.clear();
    if (!m_painter.isActive())
        return true;
    return m_painter.end();
}

void PagePainter::abort() noexcept
{
    m_pendingPages.clear();
    if (!m_painter.isActive())
        return;
    // The printer job is cancelled before the painter ends, so ending it does not deliver the
    // pages.
    if (auto* printer = dynamic_cast<QPrinter*>(&m_device))
        printer->abort();
    m_painter.end();
}

} // namespace swimreg::platform::qt
