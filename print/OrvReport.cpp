/*
 * Lays out the one-page report and writes it. The page is a fixed A4 layout, and the picture keeps
 * its on-screen size by converting pixels through the screen's DPI, shrinking only when it would
 * not fit. PaintReport draws onto any paged device. WritePdfSafely wraps a caller's paint function
 * in a PDF writer over a QSaveFile and commits only after the writer is gone. WriteReportPdf joins
 * the two at 600 dpi.
 */
#include "print/OrvReport.h"

#include "core/base/Ombrix.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>

namespace ombrix {

namespace {

// Used when the primary screen cannot give a positive DPI.
constexpr double kFallbackScreenDpi = 96.0;
// Fine enough that a chart's thin lines stay sharp on paper.
constexpr int kPdfResolution = 600;

} // namespace

QPageLayout ReportPageLayout() {
    return QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm),
        QPageLayout::Millimeter);
}

double ScreenDotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 0.0;
    // Covers both a missing screen and a zero or negative reading.
    return dpi > 0.0 ? dpi : kFallbackScreenDpi;
}

QRectF ReportPictureRect(const QSizeF& printable, double deviceDpi, const QSize& picture,
                         double screenDpi) {
    // An empty rect for an empty picture or printable area, or a non-positive DPI that would give
    // a zero or infinite scale.
    if (picture.isEmpty() || printable.isEmpty() || deviceDpi <= 0.0 || screenDpi <= 0.0) return {};
    // Screen pixels become device pixels by the DPI ratio: a 960 × 480 picture at 96 dpi on a 600
    // dpi device becomes 6000 × 3000.
    QSizeF size = QSizeF(picture) * (deviceDpi / screenDpi);
    // Only a picture too large is scaled; a smaller one is never enlarged.
    if (size.width() > printable.width() || size.height() > printable.height())
        size.scale(printable, Qt::KeepAspectRatio);
    return QRectF(QPointF(0, 0), size);
}

bool PaintReport(QPagedPaintDevice& device, const QImage& picture) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The painter is still ended, so the page comes out empty and the result is end()'s.
    if (picture.isNull()) return painter.end();
    const int dpi = device.logicalDpiX();
    // The printable area in device pixels at the device's own DPI, the same DPI passed on to
    // ReportPictureRect.
    const QRectF printable = device.pageLayout().paintRectPixels(dpi);
    const QRectF target =
        ReportPictureRect(printable.size(), dpi, picture.size(), ScreenDotsPerInch());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    return painter.end();
}

bool WritePdfSafely(const QString& file, const QString& title, int dotsPerInch,
                    const std::function<bool(QPagedPaintDevice&)>& paint, QString& error) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        error = out.errorString();
        return false;
    }
    {
        // The writer lives in this scope so it is destroyed before commit renames the file.
        QPdfWriter writer(&out);
        writer.setResolution(dotsPerInch);
        writer.setPageLayout(ReportPageLayout());
        writer.setCreator(QString::fromLatin1(kApplicationTitle));
        writer.setTitle(title);
        if (!paint(writer)) {
            // Discards the unfinished file so nothing replaces the file already at `file`.
            out.cancelWriting();
            error = QStringLiteral("the pages could not be drawn");
            return false;
        }
    }
    // Only now is the finished file moved over its final name; a failing rename reports the save
    // file's error.
    if (!out.commit()) {
        error = out.errorString();
        return false;
    }
    return true;
}

bool WriteReportPdf(const QString& file, const QImage& picture, QString& error) {
    return WritePdfSafely(
        file, QString::fromLatin1(kApplicationTitle), kPdfResolution,
        [&picture](QPagedPaintDevice& device) { return PaintReport(device, picture); }, error);
}

} // namespace ombrix
