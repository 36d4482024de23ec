#pragma once
// The survey report: page 1 with the analyser, the standard, how the exposure
// figure is computed and the summary table of the chosen datasets; then a page
// per dataset with its information, comment, main view, figures and top lines.
// Long tables flow onto further pages (the plan in SurveyPlan.h); every page
// carries the print date and "page X of Y". Text stays text and the views are
// drawn as lines, so a PDF of it is searchable and sharp at any zoom.
//
// The report is painted at screen resolution (SurveyDotsPerInch): the views
// lay themselves out in screen pixels and their fonts in points, so a device
// of another resolution would draw their texts at another size than their
// lines.

#include "print/SurveyContent.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QCPPainter;
class QPagedPaintDevice;
class QRectF;

namespace ombrix {

// Draws the main view of dataset `index` (of content.datasets) into `area` of
// the painter's device (in vector mode where the device keeps lines); false with the reason when it
// cannot be drawn.
using SurveyViewPainter =
    std::function<bool(int index, QCPPainter& painter, const QRectF& area, std::string& reason)>;

// The resolution the survey's devices are given.
int SurveyDotsPerInch();

// Paints every page onto `device` in the report's layout. False when the
// device cannot be painted on.
bool PaintSurveyReport(QPagedPaintDevice& device, const SurveyReportContent& content,
                       const SurveyViewPainter& drawView);

// The report as a PDF file. The file is written next to its final name and
// renamed over it only when complete; `error` says why it failed.
bool WriteSurveyPdf(const QString& file, const SurveyReportContent& content,
                    const SurveyViewPainter& drawView, QString& error);

} // namespace ombrix
