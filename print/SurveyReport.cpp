/*
 * Lays out and paints the survey report onto a paged device. PaintSurveyReport first measures
 * every block with PageGeometry, in the device's pixels. It turns those heights into
 * SurveyDatasetExtent values and hands them to PlanSurveyPages, which decides the rows and heads
 * of each page without drawing. Then it opens one painter and lets a fresh SurveyPainter paint
 * each planned page in turn. Measuring and painting must stay in step: SummaryHeadingHeight
 * mirrors PaintSummaryHeading and DatasetHeadHeight mirrors PaintDatasetHead, and a line drawn but
 * not counted overlaps the table the plan placed below the head.
 */
#include "print/SurveyReport.h"

#include "core/base/Ombrix.h"
#include "core/host/ProgramText.h"
#include "print/OrvReport.h"
#include "print/SurveyPlan.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <qcustomplot.h>

#include <algorithm>
#include <array>

namespace ombrix {

namespace {

constexpr int kScreenDpi = 96;
// Point sizes of the body text, of the title on the first page and of each dataset's heading line.
constexpr int kBodyPoints = 8;
constexpr int kTitlePoints = 14;
constexpr int kHeadingPoints = 11;
// Comment lines on a dataset's page beyond these are cut (the first line
// stands in the summary table, the whole comment in the data).
constexpr int kCommentLines = 6;
// The view takes this share of a page's height.
constexpr double kViewShare = 0.42;

// Every string of the content passes through here both when it is measured and when it is drawn,
// so both see the same characters.
QString Text(const std::string& programText) {
    return FromProgramText(programText);
}

// PageGeometry's metrics and the painter's fonts both come from here, so a change of family or
// size changes measuring and drawing together.
QFont ReportFont(int points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// A table's columns: caption and share of the width.
struct Column {
    const char* caption;
    double share;
};

// The shares add up to 1.0, so the last column ends at the right edge; with a printable width of
// 700 pixels the MEM# column is 42 pixels wide and its text box 36, after 3 pixels of padding on
// each side.
constexpr std::array<Column, 9> kSummaryColumns = {{{"MEM#", 0.06},
                                                    {"Kind", 0.045},
                                                    {"Mode", 0.05},
                                                    {"Date and time", 0.155},
                                                    {"Probe / channel", 0.13},
                                                    {"Comment", 0.16},
                                                    {"Key value", 0.18},
                                                    {"Exposure", 0.13},
                                                    {"Result", 0.09}}};
constexpr std::array<Column, 4> kTopLineColumns = {
    {{"Frequency", 0.25}, {"Value", 0.25}, {"Limit", 0.25}, {"Share of the limit", 0.25}}};

// The cells must follow the order of kSummaryColumns, since TableRow pairs cell i with column i.
QStringList SummaryCells(const SurveyRow& row) {
    return {QString::number(row.memNumber),
            Text(row.kind),
            Text(row.mode),
            Text(row.dateTime),
            Text(row.probeChannel),
            Text(row.comment),
            Text(row.keyValue),
            Text(row.exposure),
            QString::fromLatin1(SurveyVerdictText(row.verdict))};
}

QStringList TopLineCells(const SurveyTopLine& line) {
    return {Text(line.frequency), Text(line.value), Text(line.limit), Text(line.share)};
}

// Everything the pages are measured with, in the device's pixels.
class PageGeometry {
public:
    // The fonts are measured against the device itself, so pixel heights follow its logical
    // resolution. The paint rectangle is moved to the origin because painting is translated to its
    // top left corner in PaintSurveyReport. The footer reserves two body text heights and a row
    // takes one and a half: a body height of 12 pixels gives a row of 18 and a footer band of 24.
    explicit PageGeometry(QPagedPaintDevice& device)
        : m_Body(ReportFont(kBodyPoints), &device),
          m_Title(ReportFont(kTitlePoints, true), &device),
          m_Heading(ReportFont(kHeadingPoints, true), &device) {
        const int dpi = device.logicalDpiX();
        m_Printable = device.pageLayout().paintRectPixels(dpi);
        m_Printable.moveTopLeft(QPoint(0, 0));
        m_dFooter = m_Body.height() * 2.0;
        m_dLine = m_Body.lineSpacing();
        m_dRow = m_Body.height() * 1.5;
    }

    double Width() const { return m_Printable.width(); }
    // The height the plan may fill, with the footer band left out of it.
    double BodyHeight() const { return m_Printable.height() - m_dFooter; }
    double Line() const { return m_dLine; }
    double Row() const { return m_dRow; }
    double TitleLine() const { return m_Title.lineSpacing(); }
    double HeadingLine() const { return m_Heading.lineSpacing(); }
    // With kViewShare at 0.42 and a body height of 1000 pixels, the view box is 420 pixels high on
    // every dataset page.
    double ViewHeight() const { return BodyHeight() * kViewShare; }
    double Gap() const { return m_dLine; }
    const QFontMetricsF& Body() const { return m_Body; }
    QRectF Printable() const { return m_Printable; }
    // Lines `text` takes when wrapped at the page's width.
    int WrappedLines(const QString& text) const {
        // The box is 1e6 high so the text can wrap freely. Its height divided by the line spacing
        // is rounded to whole lines, so 38.4 over 12.8 gives 3. Empty text still counts as one
        // line, and Wrapped advances by the same count.
        const QRectF box =
            m_Body.boundingRect(QRectF(0, 0, Width(), 1e6), Qt::TextWordWrap | Qt::AlignLeft, text);
        return std::max(1, static_cast<int>(box.height() / m_dLine + 0.5));
    }

    // Table heads get the height of one row, because TableHead fills exactly one row height.
    SurveyMetrics Metrics() const { return {BodyHeight(), m_dRow, m_dRow, Gap()}; }

private:
    QFontMetricsF m_Body;
    QFontMetricsF m_Title;
    QFontMetricsF m_Heading;
    QRect m_Printable;
    double m_dFooter = 0;
    double m_dLine = 0;
    double m_dRow = 0;
};

QString AnalyserLine(const SurveyAnalyser& analyser) {
    return QStringLiteral("Analyser: %1    Serial number: %2    Calibration date: %3    "
                          "Software version: %4")
        .arg(Text(analyser.device), Text(analyser.serialNumber), Text(analyser.calibrationDate),
             Text(analyser.softwareVersion));
}

// Title, half a line, the wrapped analyser line, one line for the standard and the wrapped method
// text, in the order PaintSummaryHeading draws them.
double SummaryHeadingHeight(const PageGeometry& page, const SurveyReportContent& content) {
    return page.TitleLine() + page.Line() * 0.5 +
           page.Line() * page.WrappedLines(AnalyserLine(content.analyser)) + page.Line() +
           page.Line() * page.WrappedLines(Text(content.method));
}

// Both DatasetHeadHeight and PaintDatasetHead count with this value, so a comment of 9 lines takes
// 6 lines on the page.
int CommentLinesShown(const SurveyDatasetText& text) {
    return std::min(static_cast<int>(text.comment.size()), kCommentLines);
}

double DatasetHeadHeight(const PageGeometry& page, const SurveyDatasetText& text) {
    // The 1 is the bold "Comment:" caption line, which is drawn even when the comment is empty.
    const int lines = static_cast<int>(text.info.size()) + 1 + CommentLinesShown(text) +
                      static_cast<int>(text.figures.size());
    // Heading, half a line, the text lines, then the view between two gaps, in the order
    // PaintDatasetHead paints them; the plan puts the table below this sum.
    return page.HeadingLine() + page.Line() * 0.5 + page.Line() * lines + page.Gap() +
           page.ViewHeight() + page.Gap();
}

// Paints one planned page. PaintSurveyReport makes a new one for each page, and it holds only
// references to its arguments, which must outlive it.
class SurveyPainter {
public:
    SurveyPainter(QCPPainter& painter, const PageGeometry& page, const SurveyReportContent& content,
                  const SurveyViewPainter& drawView)
        : m_Painter(painter), m_Page(page), m_Content(content), m_DrawView(drawView) {}

    // The content is clipped to the printable rectangle, and the painter is restored before the
    // footer, so the clip and settings of the content are gone when the footer is painted. The
    // sign of plan.dataset tells summary pages from dataset pages; a page a table flowed onto has
    // head false and paints only its rows.
    void Paint(const SurveyPage& plan, int number, int count) {
        m_Painter.save();
        m_Painter.setClipRect(m_Page.Printable());
        if (plan.dataset < 0) {
            if (plan.head) PaintSummaryHeading();
            if (plan.rowCount > 0) PaintSummaryRows(plan);
        } else {
            const SurveyDatasetPage& dataset =
                m_Content.datasets[static_cast<std::size_t>(plan.dataset)];
            if (plan.head) PaintDatasetHead(plan.dataset, dataset);
            if (plan.rowCount > 0) PaintTopLines(plan, dataset);
        }
        m_Painter.restore();
        PaintFooter(number, count);
    }

private:
    void SetFont(int points, bool bold = false) { m_Painter.setFont(ReportFont(points, bold)); }

    // One line of text at `y` (its top); returns the top of the next line.
    double Line(double y, const QString& text, double indent = 0) {
        const QRectF box(indent, y, m_Page.Width() - indent, m_Page.Line());
        m_Painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                           m_Page.Body().elidedText(text, Qt::ElideRight, box.width()));
        return y + m_Page.Line();
    }

    double Wrapped(double y, const QString& text) {
        // Gives the text as many lines as WrappedLines measures at the same width, so the returned
        // top agrees with SummaryHeadingHeight.
        const int lines = m_Page.WrappedLines(text);
        m_Painter.drawText(QRectF(0, y, m_Page.Width(), m_Page.Line() * lines),
                           Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        return y + m_Page.Line() * lines;
    }

    void PaintSummaryHeading() {
        SetFont(kTitlePoints, true);
        m_Painter.setPen(Qt::black);
        m_Painter.drawText(QRectF(0, 0, m_Page.Width(), m_Page.TitleLine()),
                           Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Survey report"));
        // Half a line of space under the title, as SummaryHeadingHeight counts it.
        double y = m_Page.TitleLine() + m_Page.Line() * 0.5;
        SetFont(kBodyPoints);
        y = Wrapped(y, AnalyserLine(m_Content.analyser));
        y = Line(y, QStringLiteral("Standard: ") + Text(m_Content.standard));
        Wrapped(y, Text(m_Content.method));
    }

    // The column heads of a table at `top`; returns the top of its first row.
    template <std::size_t N> double TableHead(double top, const std::array<Column, N>& columns) {
        SetFont(kBodyPoints, true);
        m_Painter.setPen(Qt::black);
        // A light grey band one row high, with a line drawn under it.
        m_Painter.fillRect(QRectF(0, top, m_Page.Width(), m_Page.Row()), QColor(225, 225, 225));
        double x = 0;
        for (const Column& column : columns) {
            const double width = column.share * m_Page.Width();
            // Each caption is inset by 3 pixels on both sides of its column.
            m_Painter.drawText(QRectF(x + 3, top, width - 6, m_Page.Row()),
                               Qt::AlignLeft | Qt::AlignVCenter,
                               QString::fromLatin1(column.caption));
            x += width;
        }
        m_Painter.drawLine(QPointF(0, top + m_Page.Row()),
                           QPointF(m_Page.Width(), top + m_Page.Row()));
        return top + m_Page.Row();
    }

    // Columns missing from `cells` stay blank; extra cells are never drawn, since the loop runs
    // over the columns. Failed rows are also set in bold.
    template <std::size_t N>
    void TableRow(double top, const std::array<Column, N>& columns, const QStringList& cells,
                  bool failed) {
        const QRectF rowBox(0, top, m_Page.Width(), m_Page.Row());
        if (failed) {
            // Grey and hatched, so that the row stands out also in black and white.
            m_Painter.fillRect(rowBox, QColor(210, 210, 210));
            m_Painter.fillRect(rowBox, QBrush(QColor(150, 150, 150), Qt::BDiagPattern));
        }
        SetFont(kBodyPoints, failed);
        m_Painter.setPen(Qt::black);
        // The elision metrics come from the font just set, which is bold for failed rows, so the
        // cut matches the text as drawn.
        const QFontMetricsF metrics(m_Painter.font(), m_Painter.device());
        double x = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const double width = columns[i].share * m_Page.Width();
            const QRectF cell(x + 3, top, width - 6, m_Page.Row());
            const QString text = i < static_cast<std::size_t>(cells.size())
                                     ? cells[static_cast<qsizetype>(i)]
                                     : QString();
            m_Painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                               metrics.elidedText(text, Qt::ElideRight, cell.width()));
            x += width;
        }
        // A lighter separator under each row, drawn after the black text.
        m_Painter.setPen(QColor(160, 160, 160));
        m_Painter.drawLine(QPointF(0, top + m_Page.Row()),
                           QPointF(m_Page.Width(), top + m_Page.Row()));
    }

    // Summary row i belongs to content.datasets[i], so the plan's row range indexes the datasets
    // directly.
    void PaintSummaryRows(const SurveyPage& plan) {
        double y = TableHead(plan.tableTop, kSummaryColumns);
        for (int i = plan.firstRow; i < plan.firstRow + plan.rowCount; ++i) {
            const SurveyRow& row = m_Content.datasets[static_cast<std::size_t>(i)].row;
            TableRow(y, kSummaryColumns, SummaryCells(row), row.verdict == SurveyVerdict::Fail);
            y += m_Page.Row();
        }
    }

    // The layout below must match DatasetHeadHeight line for line. For a failed dataset the
    // heading also carries "    FAIL".
    void PaintDatasetHead(int index, const SurveyDatasetPage& dataset) {
        SetFont(kHeadingPoints, true);
        m_Painter.setPen(Qt::black);
        const QString verdict =
            dataset.row.verdict == SurveyVerdict::Fail ? QStringLiteral("    FAIL") : QString();
        m_Painter.drawText(QRectF(0, 0, m_Page.Width(), m_Page.HeadingLine()),
                           Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("MEM# %1").arg(dataset.row.memNumber) + verdict);
        double y = m_Page.HeadingLine() + m_Page.Line() * 0.5;
        SetFont(kBodyPoints);
        for (const std::string& line : dataset.text.info)
            y = Line(y, Text(line));
        SetFont(kBodyPoints, true);
        y = Line(y, QStringLiteral("Comment:"));
        SetFont(kBodyPoints);
        const int shown = CommentLinesShown(dataset.text);
        for (int i = 0; i < shown; ++i) {
            QString line = Text(dataset.text.comment[static_cast<std::size_t>(i)]);
            // When the comment has more lines than are shown, the last shown line ends in " ...";
            // with 9 lines the sixth carries it, and with exactly 6 lines none does.
            if (i + 1 == shown && static_cast<int>(dataset.text.comment.size()) > shown)
                line += QStringLiteral(" ...");
            // Comment lines are indented by one line height.
            y = Line(y, line, m_Page.Line());
        }
        y += m_Page.Gap();
        PaintView(index, QRectF(0, y, m_Page.Width(), m_Page.ViewHeight()));
        y += m_Page.ViewHeight() + m_Page.Gap();
        SetFont(kBodyPoints);
        m_Painter.setPen(Qt::black);
        for (const std::string& line : dataset.text.figures)
            y = Line(y, Text(line));
    }

    // The callback draws under a clip to `area` and between save and restore, so whatever it sets
    // on the painter is undone. When no callback is set or it returns false, a dashed frame with
    // the reason fills the planned space instead, and "no view" stands in for a reason left empty.
    void PaintView(int index, const QRectF& area) {
        std::string reason;
        bool drawn = false;
        m_Painter.save();
        m_Painter.setClipRect(area);
        if (m_DrawView) drawn = m_DrawView(index, m_Painter, area, reason);
        m_Painter.restore();
        if (drawn) return;
        m_Painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        m_Painter.setBrush(Qt::NoBrush);
        m_Painter.drawRect(area);
        SetFont(kHeadingPoints);
        m_Painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                           QStringLiteral("The view cannot be drawn: ") +
                               Text(reason.empty() ? std::string("no view") : reason));
    }

    // Top-line rows come from the dataset's own list, indexed by the plan's row range, and are
    // never marked as failed.
    void PaintTopLines(const SurveyPage& plan, const SurveyDatasetPage& dataset) {
        double y = TableHead(plan.tableTop, kTopLineColumns);
        for (int i = plan.firstRow; i < plan.firstRow + plan.rowCount; ++i) {
            TableRow(y, kTopLineColumns,
                     TopLineCells(dataset.text.topLines[static_cast<std::size_t>(i)]), false);
            y += m_Page.Row();
        }
    }

    // The footer takes the last line of the printable area, inside the band BodyHeight leaves out;
    // the date is aligned left and the page count right in the same box.
    void PaintFooter(int number, int count) {
        SetFont(kBodyPoints);
        m_Painter.setPen(Qt::black);
        const QRectF footer(0, m_Page.Printable().height() - m_Page.Line(), m_Page.Width(),
                            m_Page.Line());
        m_Painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Printed ") + Text(m_Content.printDate));
        m_Painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("page %1 of %2").arg(number).arg(count));
    }

    QCPPainter& m_Painter;
    const PageGeometry& m_Page;
    const SurveyReportContent& m_Content;
    const SurveyViewPainter& m_DrawView;
};

} // namespace

int SurveyDotsPerInch() {
    return kScreenDpi;
}

// All measuring and planning happens before the painter begins, so the footer's page count, the
// size of the plan, is known before the first page is painted.
bool PaintSurveyReport(QPagedPaintDevice& device, const SurveyReportContent& content,
                       const SurveyViewPainter& drawView) {
    const PageGeometry page(device);
    std::vector<SurveyDatasetExtent> extents;
    extents.reserve(content.datasets.size());
    for (const SurveyDatasetPage& dataset : content.datasets)
        extents.push_back({DatasetHeadHeight(page, dataset.text),
                           static_cast<int>(dataset.text.topLines.size())});
    // The summary table has one row per dataset.
    const std::vector<SurveyPage> plan =
        PlanSurveyPages(SummaryHeadingHeight(page, content),
                        static_cast<int>(content.datasets.size()), extents, page.Metrics());

    QCPPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setMode(QCPPainter::pmVectorized);
    // Drawn from the top left corner of the printable area.
    const QRectF printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // In full page mode the device's origin is the paper's corner and the paint rectangle lies
    // inside the margins, so drawing is shifted to its top left; otherwise the origin already is
    // that corner.
    const QPointF origin = device.pageLayout().mode() == QPageLayout::FullPageMode
                               ? printable.topLeft()
                               : QPointF(0, 0);
    const int count = static_cast<int>(plan.size());
    for (int i = 0; i < count; ++i) {
        // The device starts on its first page, so a new page is asked for only from the second one
        // on; if that fails, the painter is ended and false is returned.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        // The transform is reset for each page, so the translations do not add up across pages.
        painter.resetTransform();
        painter.translate(origin);
        SurveyPainter(painter, page, content, drawView)
            .Paint(plan[static_cast<std::size_t>(i)], i + 1, count);
    }
    return painter.end();
}

// Hands the painting to WritePdfSafely with the report's title and resolution; its result and
// `error` come back unchanged.
bool WriteSurveyPdf(const QString& file, const SurveyReportContent& content,
                    const SurveyViewPainter& drawView, QString& error) {
    return WritePdfSafely(
        file, QStringLiteral("Survey report"), SurveyDotsPerInch(),
        [&](QPagedPaintDevice& device) { return PaintSurveyReport(device, content, drawView); },
        error);
}

} // namespace ombrix
