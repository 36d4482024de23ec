/*
 * Draws the values of a matrix dataset along one grid line and keeps the chart's marker and second
 * cursor tied to the grid. ChartAxisPage builds the line from the shared MatrixSelection with
 * ombrix::ShowAxis, stores it in the ChartAxis by SetLine, and Render pushes its points, titles
 * and ranges into the two graphs. From then on the chart works only from that stored line: its
 * marker methods map between indices into m_Line.points, running indices along the axis and full
 * grid positions, and write the result back to the grid. GridAxisTicker puts the x ticks on whole
 * indices and labels them.
 */
#include "mainwindow/charts/ChartAxis.h"

#include "core/OrvMainObject.h"
#include "datasets/OrvMatrixDataset.h"
#include "mainwindow/charts/ChartSeries.h"
#include "mainwindow/charts/LogAxisTicker.h"
#include "mainwindow/charts/OrvChartTickers.h"
#include "mainwindow/charts/SelectionGroupsWidget.h"
#include "mainwindow/charts/ViewPanelHost.h"
#include "mainwindow/views/AxisNumberFormat.h"
#include "mainwindow/views/CursorTexts.h"
#include "mainwindow/views/PlaneView.h"
#include "presentation/ViewSetupStruct.h"

#include <QVBoxLayout>

#include <cmath>

namespace ombrix {

namespace {

// Dot size handed to AddLineSeries for both graphs of the chart.
constexpr double kDotSize = 3;
// Whole indices as long as they keep this many pixels apart.
constexpr double kMinTickPixels = 40;

// A null dataset and any dataset that is not a matrix both give null, so callers need only one
// null check.
OrvMatrixDataset* CurrentGrid(OrvDataset* dataset) {
    return dynamic_cast<OrvMatrixDataset*>(dataset);
}

} // namespace

// ---- grid axis labels -------------------------------------------------------------------------

double GridAxisTicker::getTickStep(const QCPRange& range) {
    // The axis length in pixels along its own direction: the rect's height for a vertical axis,
    // else its width.
    const double length = m_pAxis->orientation() == Qt::Vertical ? m_pAxis->axisRect()->height()
                                                                 : m_pAxis->axisRect()->width();
    // Every index while the labels have room, else every 2nd, 5th, 10th, 20th, ...
    double step = 1;
    // The factors 2, 2.5, 2, 2, 2.5, ... give steps 1, 2, 5, 10, 20, 50, 100, and the loop stops
    // at the first step whose labels need no more than the axis length. Example: 100 indices on
    // 800 pixels need 4000 pixels at step 1 and 2000 at step 2, both too long; step 5 needs
    // exactly 800 and is taken. A zero length leaves the step at 1.
    for (int i = 0; length > 0 && range.size() / step * kMinTickPixels > length; ++i)
        step *= i % 3 == 1 ? 2.5 : 2;
    return step;
}

// Four sub ticks split each step into five parts, so at step 5 every whole index gets a mark.
int GridAxisTicker::getSubTickCount(double) {
    return 4;
}

QString GridAxisTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    // The axis title chooses how the tick is labelled; without an axis the title is empty.
    const std::string title = m_pAxis ? m_pAxis->label().toStdString() : std::string();
    // When MatrixAxisLabel yields no text for this title and tick, the tick falls back to
    // FormatAxisNumber.
    if (const std::optional<std::string> metres = MatrixAxisLabel(title, tick, ViewSetup()))
        return QString::fromLatin1(*metres);
    return QString::fromLatin1(FormatAxisNumber(tick));
}

// ---- the chart --------------------------------------------------------------------------------

ChartAxis::ChartAxis(ZoomState& zoom, const MatrixSelection& selection, QWidget* parent)
    : OrvChart(zoom, ZoomableChart::Axis, "ChartAxis", "ScrollBarAxisH", "ScrollBarAxisV", parent),
      m_Selection(selection) {
    UseViewTitleStyle();
    // Only the index axis gets grid ticks here; the value axis ticker is set in
    // ChartAxisPage::ApplyAxisSettings.
    xAxis->setTicker(QSharedPointer<GridAxisTicker>::create(xAxis));
    // The threshold graph is added before the series graph, so the series is drawn over it.
    m_pThresholdAxis = AddLineSeries(this, "ThresholdAxis", kDotSize);
    m_pSeriesAxis = AddLineSeries(this, "SeriesAxis", kDotSize);
    EnableMarker(true);
}

OrvMatrixDataset* ChartAxis::ShownGrid() const {
    return CurrentGrid(CurrentDataset());
}

// Reads all three marker coordinates but uses only the one on the line's axis, so m_Line must
// already hold the line for this grid; the other two coordinates are not compared with the
// selection here.
std::optional<int> ChartAxis::MarkerPoint(const OrvMatrixDataset& grid) const {
    GridPosition marker{};
    grid.GetMarker(marker[0], marker[1], marker[2]);
    return AxisMarkerPoint(m_Line.runningIndices, marker[static_cast<std::size_t>(m_Line.axis)]);
}

std::optional<QPointF> ChartAxis::MarkerPixel() {
    OrvMatrixDataset* grid = ShownGrid();
    if (!grid || !m_Selection.Axis()) return std::nullopt;
    const std::optional<int> point = MarkerPoint(*grid);
    if (!point) return std::nullopt;
    // m_Line.points and m_Line.runningIndices are indexed alike: the position found in one
    // addresses the other.
    const ChartPoint& p = m_Line.points[static_cast<std::size_t>(*point)];
    return QPointF(xAxis->coordToPixel(p.x), yAxis->coordToPixel(p.y));
}

bool ChartAxis::MoveMarkerTo(const QPointF& mouse) {
    OrvMatrixDataset* grid = ShownGrid();
    if (!grid || m_Line.points.empty() || !m_Selection.Axis()) return false;
    // With the marker off the line, the search starts from the first point.
    const int start = MarkerPoint(*grid).value_or(0);
    const auto pixelXOf = [this](int i) {
        return xAxis->coordToPixel(m_Line.points[static_cast<std::size_t>(i)].x);
    };
    const int nearest =
        NearestPointByX(static_cast<int>(m_Line.points.size()), pixelXOf, start, mouse.x());
    // Nothing changes only when the marker already sits on the nearest point; a marker off the
    // line is moved even when the nearest point is 0.
    if (nearest == start && MarkerPoint(*grid)) return false;
    // The running index along the axis plus the selection's fixed coordinates give the full grid
    // position the marker moves to.
    const GridPosition p = AxisGridPoint(
        m_Line.axis, m_Line.runningIndices[static_cast<std::size_t>(nearest)], m_Selection);
    grid->MoveMarker(p[0], p[1], p[2]);
    return true;
}

std::optional<QPointF> ChartAxis::SecondMarkerPixel() {
    OrvMatrixDataset* grid = ShownGrid();
    if (!grid || !m_Selection.Axis()) return std::nullopt;
    // The second cursor is a single running index along the axis, not a full grid position.
    const std::optional<int> point =
        AxisMarkerPoint(m_Line.runningIndices, grid->GetSecondCursor());
    if (!point) return std::nullopt;
    const ChartPoint& p = m_Line.points[static_cast<std::size_t>(*point)];
    return QPointF(xAxis->coordToPixel(p.x), yAxis->coordToPixel(p.y));
}

bool ChartAxis::MoveSecondMarkerTo(const QPointF& mouse) {
    OrvMatrixDataset* grid = ShownGrid();
    if (!grid || m_Line.points.empty() || !m_Selection.Axis()) return false;
    const std::optional<int> start =
        AxisMarkerPoint(m_Line.runningIndices, grid->GetSecondCursor());
    // Unlike the marker, a second cursor that is off the line or switched off cannot be dragged.
    if (!start) return false;
    const auto pixelXOf = [this](int i) {
        return xAxis->coordToPixel(m_Line.points[static_cast<std::size_t>(i)].x);
    };
    const int nearest =
        NearestPointByX(static_cast<int>(m_Line.points.size()), pixelXOf, *start, mouse.x());
    if (nearest == *start) return false;
    grid->SetSecondCursor(m_Line.runningIndices[static_cast<std::size_t>(nearest)]);
    return true;
}

std::vector<std::string> ChartAxis::CursorFootLines() {
    OrvMatrixDataset* grid = ShownGrid();
    if (!grid || !m_Selection.Axis()) return {};
    const auto axis = static_cast<std::size_t>(m_Line.axis);
    GridPosition marker{};
    grid->GetMarker(marker[0], marker[1], marker[2]);
    // B is kept only as a running index, so its other two coordinates come from the selection,
    // while the marker keeps its own.
    const GridPosition second = AxisGridPoint(m_Line.axis, grid->GetSecondCursor(), m_Selection);
    const auto cursorAt = [grid, axis](const GridPosition& p) {
        return AxisCursor{p[axis], grid->GetValueAt(p[0], p[1], p[2])};
    };
    const int axisNumber = static_cast<int>(axis);
    // Each cursor carries its index on the line's axis and the grid value at its full position;
    // the axis's index distance and offset from the view setup go to the text with the grid's
    // unit.
    const CursorTexts texts =
        AxisCursorText(cursorAt(marker), cursorAt(second), ViewSetup().GetIndexDistance(axisNumber),
                       ViewSetup().GetIndexOffset(axisNumber), grid->GetUnitText());
    return {texts.a, texts.b, texts.difference};
}

// ---- the page ---------------------------------------------------------------------------------

ChartAxisPage::ChartAxisPage(ViewPanelHost& panel, SelectionGroupsWidget& groups)
    : m_Panel(panel), m_Groups(groups) {
    m_pPanel = new QWidget;
    m_pPanel->setObjectName(QStringLiteral("PanelAxis"));
    // The chart keeps a reference to the same MatrixSelection the selection groups edit, not a
    // copy.
    m_pChartAxis = new ChartAxis(panel.Zoom(), groups.Selection(), m_pPanel);
    auto* layout = new QVBoxLayout(m_pPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pChartAxis);
    // Applied once here so the chart has its pens and axis modes before the first Fill.
    ApplyAxisSettings();
}

QWidget* ChartAxisPage::Widget() {
    return m_pPanel;
}

void ChartAxisPage::ApplyAxisSettings() {
    const AxisLineStyle style = AxisLineStyleOf(ViewSetup());
    ChartAxis* chart = m_pChartAxis;
    // The index axis always scales itself; only the value axis follows the setting.
    chart->SetAxisAutomatic(chart->xAxis, true);
    // Each call gives the value axis a fresh NumberAxisTicker for LogAxisTicker to use.
    LogAxisTicker::SetLogarithmic(chart->yAxis, style.valueLogarithmic,
                                  QSharedPointer<NumberAxisTicker>::create());
    chart->SetAxisAutomatic(chart->yAxis, style.valueAutomatic);
    SetSeriesPen(chart->SeriesAxis(), style.lineColor, style.lineWidth);
    SetSeriesPen(chart->ThresholdAxis(), style.thresholdColor, style.thresholdWidth);
    chart->ThresholdAxis()->setVisible(style.thresholdVisible);
    // The scroll bars follow the axis modes set above, so this comes last.
    chart->SyncScrollBars();
}

void ChartAxisPage::Fill(OrvDataList&, OrvDataset& dataset) {
    // The line and the plane share one choice: only the page in front may make it.
    if (m_Panel.ViewSheet() != eSheetAxis) return;
    // Datasets that are not matrices leave the page unchanged.
    if (OrvMatrixDataset* grid = CurrentGrid(&dataset)) ShowAxis(*grid);
}

void ChartAxisPage::Activated() {
    // Coming to this page chooses a line again (the plane page chose a plane).
    MatrixSelection& selection = m_Groups.Selection();
    // With no line chosen, the X axis is taken, so there is always a line to draw.
    if (!selection.Axis()) selection.SelectAxis(GridAxis::X);
    m_Groups.ShowSelection();
    // Without a main object or a current matrix dataset, nothing is drawn.
    const OrvMainObject* main = MainObject();
    if (OrvMatrixDataset* grid = CurrentGrid(main ? main->CurrentDataset() : nullptr))
        ShowAxis(*grid);
}

void ChartAxisPage::ShowAxis(OrvMatrixDataset& grid) {
    // The extent is set before the line is built from the selection, and the selection is shown
    // again after it.
    m_Groups.SetExtent(ExtentOf(grid));
    const AxisLineChart line = ombrix::ShowAxis(grid, m_Groups.Selection(), ViewSetup());
    m_Groups.ShowSelection();
    // Stored before MarkerPoint runs, because MarkerPoint reads the axis from m_Line; with the
    // previous line it could read the wrong coordinate of the marker.
    m_pChartAxis->SetLine(line);
    // B, when on, stands on a point of the line shown.
    if (grid.GetSecondCursor() != -1) {
        // -1 means B is off. PlacedAxisSecondCursor gets the line's running indices, the marker's
        // point and B; when it yields a position, B is moved there.
        if (const std::optional<int> placed = PlacedAxisSecondCursor(
                line.runningIndices, m_pChartAxis->MarkerPoint(grid), grid.GetSecondCursor()))
            grid.SetSecondCursor(*placed);
    }
    m_pChartAxis->SetFootNote(QString::fromLatin1(FootLines(m_Exposure.TextOf(grid, ViewSetup()))));
    Render(line);
}

void ChartAxisPage::Render(const AxisLineChart& line) {
    ChartAxis* chart = m_pChartAxis;
    chart->SetLine(line);
    chart->SetTitle(QString::fromLatin1(line.title));
    chart->xAxis->setLabel(QString::fromLatin1(line.indexAxisTitle));
    chart->yAxis->setLabel(QString::fromLatin1(line.valueAxisTitle));
    chart->ApplyValueAxis(chart->yAxis, line.valueAxis.automatic, line.valueAxis.range.min,
                          line.valueAxis.range.max);
    // The second argument tells QCustomPlot the points are already sorted by key.
    chart->SeriesAxis()->data()->set(GraphData(line.points), true);
    chart->ThresholdAxis()->data()->set(GraphData(line.thresholdPoints), true);
    // When this reports true, the value axis is set again from the line's settings before the
    // automatic rescale.
    if (chart->DropZoomShowingNothingOf(chart->SeriesAxis()))
        chart->ApplyValueAxis(chart->yAxis, line.valueAxis.automatic, line.valueAxis.range.min,
                              line.valueAxis.range.max);
    chart->RescaleAutomaticAxes();
    // Unless zoomed, a line of one point gets an x range from one below to one above it, e.g. 6 to
    // 8 for x = 7.
    if (!static_cast<const OrvChart*>(chart)->Zoomed() && line.points.size() == 1) {
        // One point: give it room on both sides.
        const double x = line.points.front().x;
        chart->xAxis->setRange(x - 1, x + 1);
    }
    // Runs after every range change above, so the scroll bars match the final ranges.
    chart->SyncScrollBars();
    chart->replot();
}

void ChartAxisPage::ZoomOut() {
    m_pChartAxis->UndoZoom();
}

} // namespace ombrix
