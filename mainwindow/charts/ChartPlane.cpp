/*
 * Draws one plane of a grid dataset as coloured bubbles, with one scatter series per colour class.
 * The legend is moved beside the plot, and a stretched background picture can be shown under the
 * bubbles. ChartPlanePage builds the chart inside its panel widget and asks PlaneView for a
 * PlaneChart. Render puts that chart in, the axis ranges are refitted while the laid-out plot
 * rectangle still changes, and the chart is replotted once. Bubble diameters are recomputed before
 * every replot from the vertical axis scale, so they follow zoom and resize. The marker lives in
 * the grid dataset: the chart reads it to draw the marker and moves it when the mouse lands inside
 * a bubble.
 */
#include "mainwindow/charts/ChartPlane.h"

#include "core/OrvMainObject.h"
#include "datasets/OrvMatrixDataset.h"
#include "mainwindow/charts/ChartAxis.h"
#include "mainwindow/charts/SelectionGroupsWidget.h"
#include "mainwindow/charts/ViewPanelHost.h"
#include "presentation/ViewSetupStruct.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ombrix {

namespace {

// Eleven classes in scale mode, three in threshold mode.
constexpr int kMostClasses = ViewSetupStruct::kPlaneLimitCount + 2;
constexpr int kLegendBoxSize = 14;
constexpr int kLegendBoxWidth = 20;

// Null when the dataset is null or is not a matrix dataset; callers then draw nothing.
OrvMatrixDataset* CurrentGrid(OrvDataset* dataset) {
    return dynamic_cast<OrvMatrixDataset*>(dataset);
}

// A filled circle without outline.
QCPScatterStyle Disc(const QColor& color, double diameter) {
    return QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::NoPen), QBrush(color), diameter);
}

} // namespace

// ---- the chart --------------------------------------------------------------------------------

ChartPlane::ChartPlane(ZoomState& zoom, const MatrixSelection& selection, QWidget* parent)
    : OrvChart(zoom, std::nullopt, "ChartPlane", nullptr, nullptr, parent), m_Selection(selection) {
    // Both axes get the grid ticker and stay off automatic ranging, because SetRanges sets their
    // ranges from the plane chart.
    for (QCPAxis* axis : {xAxis, yAxis})
        axis->setTicker(QSharedPointer<GridAxisTicker>::create(axis));
    SetAxisAutomatic(xAxis, false);
    SetAxisAutomatic(yAxis, false);

    // The legend stands beside the plot, one entry under the other.
    auto* plotAndLegend = new QCPLayoutGrid;
    QCPAxisRect* rect = axisRect();
    // Finds the row that holds the axis rect, so the new grid takes exactly its place; row stays 0
    // if none matches.
    int row = 0;
    for (int r = 0; r < plotLayout()->rowCount(); ++r)
        if (plotLayout()->element(r, 0) == rect) row = r;
    plotLayout()->take(rect);
    plotLayout()->addElement(row, 0, plotAndLegend);
    plotAndLegend->addElement(0, 0, rect);
    // The legend leaves the axis rect's inset layout, where it would lie over the plot, and
    // becomes the grid's second column; the tiny stretch factor keeps that column as narrow as the
    // legend allows.
    rect->insetLayout()->take(legend);
    plotAndLegend->addElement(0, 1, legend);
    plotAndLegend->setColumnStretchFactor(1, 0.001);
    legend->setIconSize(kLegendBoxWidth, kLegendBoxSize);
    legend->setBorderPen(Qt::NoPen);
    legend->setVisible(true);

    // A fixed pool of kMostClasses bubble series is made once and SetBubbles only refills it, so
    // both legend modes fit without adding or removing series.
    for (int entry = 0; entry < kMostClasses; ++entry) {
        QCPGraph* bubbles = addGraph(xAxis, yAxis);
        bubbles->setObjectName(QStringLiteral("SeriesPlane"));
        bubbles->setLineStyle(QCPGraph::lsNone);
        bubbles->setPen(Qt::NoPen);
        bubbles->removeFromLegend();
        m_BubbleSeries.push_back(bubbles);
    }
    // The bubble size depends on the vertical axis's pixel scale, which zoom and resize change, so
    // it is worked out again just before each replot.
    connect(this, &QCustomPlot::beforeReplot, this, [this] { UpdateBubbleSize(); });
    EnableMarker(true);
}

// Legend series are rebuilt on every call, and the old ones are removed from the plot first so
// repeated calls do not pile up graphs. Each new series is empty and only shows a black-outlined
// square of its colour in the legend.
void ChartPlane::SetLegend(const std::vector<LegendEntry>& entries) {
    for (QCPGraph* series : m_LegendSeries)
        removeGraph(series);
    m_LegendSeries.clear();
    for (const LegendEntry& entry : entries) {
        QCPGraph* series = addGraph(xAxis, yAxis);
        series->setObjectName(QStringLiteral("SeriesPlaneLegend"));
        series->setName(QString::fromLatin1(entry.text));
        series->setLineStyle(QCPGraph::lsNone);
        QCPScatterStyle box(QCPScatterStyle::ssSquare, ToQColor(entry.color), ToQColor(entry.color),
                            kLegendBoxSize);
        box.setPen(QPen(Qt::black));
        series->setScatterStyle(box);
        m_LegendSeries.push_back(series);
    }
}

// Bubbles are sorted into their class series by legendEntry, clamped into the pool: with 11
// series, an entry of 14 goes to series 10 and -1 to series 0. Classes beyond the legend's length
// are drawn black.
void ChartPlane::SetBubbles(const PlaneChart& plane) {
    m_Plane = plane;
    std::vector<QVector<QCPGraphData>> classes(m_BubbleSeries.size());
    for (const PlaneBubble& bubble : plane.bubbles) {
        const auto entry = static_cast<std::size_t>(
            std::clamp(bubble.legendEntry, 0, static_cast<int>(classes.size()) - 1));
        classes[entry].push_back(QCPGraphData(bubble.h, bubble.w));
    }
    for (std::size_t entry = 0; entry < m_BubbleSeries.size(); ++entry) {
        QCPGraph* series = m_BubbleSeries[entry];
        const QColor color =
            entry < plane.legend.size() ? ToQColor(plane.legend[entry].color) : QColor(Qt::black);
        // Diameter 1 is replaced by UpdateBubbleSize at the end of this method.
        series->setScatterStyle(Disc(color, 1));
        // Bubbles are not ordered by their horizontal index within one class.
        series->data()->set(classes[entry], false);
    }
    UpdateBubbleSize();
}

// The diameter is twice bubbleSize in vertical-axis units, turned into pixels, and never under 2.
// For example, bubbleSize 0.4 at 30 pixels per unit gives 24 pixels. Series already at that size
// are left untouched.
void ChartPlane::UpdateBubbleSize() {
    // The radius counts in units of the vertical axis, like the grid.
    const double pixelsPerUnit = std::fabs(yAxis->coordToPixel(1.0) - yAxis->coordToPixel(0.0));
    const double diameter = std::max(2.0, 2 * m_Plane.bubbleSize * pixelsPerUnit);
    for (QCPGraph* series : m_BubbleSeries) {
        QCPScatterStyle style = series->scatterStyle();
        if (style.size() == diameter) continue;
        style.setSize(diameter);
        series->setScatterStyle(style);
    }
}

// Replots at once, whereas ShowBackground leaves the replot to its caller.
void ChartPlane::SetBackgroundPicture(const QImage& picture) {
    m_BackgroundPicture = picture;
    ApplyBackground();
    replot();
}

void ChartPlane::ShowBackground(bool visible) {
    if (visible == m_bBackgroundVisible) return;
    m_bBackgroundVisible = visible;
    ApplyBackground();
}

// The picture is scaled to the whole axis rect without keeping its aspect ratio; a hidden or null
// picture clears the background with an empty pixmap.
void ChartPlane::ApplyBackground() {
    if (m_bBackgroundVisible && !m_BackgroundPicture.isNull())
        axisRect()->setBackground(QPixmap::fromImage(m_BackgroundPicture), true,
                                  Qt::IgnoreAspectRatio);
    else
        axisRect()->setBackground(QPixmap());
}

// updateLayout lays the chart out now, so the size reflects the current title, legend and labels
// and not those of the last replot; an unsized widget yields an empty PlotArea.
PlotArea ChartPlane::CurrentPlotArea() {
    if (width() <= 0 || height() <= 0) return {};
    updateLayout();
    return {static_cast<double>(axisRect()->width()), static_cast<double>(axisRect()->height())};
}

void ChartPlane::resizeEvent(QResizeEvent* event) {
    OrvChart::resizeEvent(event);
    if (m_Resized) m_Resized();
}

OrvMatrixDataset* ChartPlane::ShownGrid() const {
    return CurrentGrid(CurrentDataset());
}

// Reads the grid marker's three indices and takes the two that span the shown plane, as chosen by
// m_Plane.horizontal and m_Plane.vertical. There is no pixel without a grid, without a plane
// selection or without a bubble at that place.
std::optional<QPointF> ChartPlane::MarkerPixel() {
    OrvMatrixDataset* grid = ShownGrid();
    if (!grid || !m_Selection.Plane()) return std::nullopt;
    GridPosition marker{};
    grid->GetMarker(marker[0], marker[1], marker[2]);
    const std::optional<ChartPoint> centre =
        PlaneMarkerPoint(m_Plane.bubbles, marker[static_cast<std::size_t>(m_Plane.horizontal)],
                         marker[static_cast<std::size_t>(m_Plane.vertical)]);
    if (!centre) return std::nullopt;
    return QPointF(xAxis->coordToPixel(centre->x), yAxis->coordToPixel(centre->y));
}

std::optional<QPointF> ChartPlane::MarkerGrabPoint(double) {
    // A bubble is grabbed at its centre, not anywhere along a line.
    return MarkerPixel();
}

bool ChartPlane::MoveMarkerTo(const QPointF& mouse) {
    OrvMatrixDataset* grid = ShownGrid();
    if (!grid || m_Plane.bubbles.empty()) return false;
    // The mouse is rounded to the nearest grid index on each axis, and the bubble with exactly
    // that (h, w) is found by binary search. The mouse must also lie within its radius, measured
    // in vertical-axis pixels and at least 1. For example, a mouse at (3.4, 6.6) tests bubble (3,
    // 7).
    const int h = static_cast<int>(std::lround(xAxis->pixelToCoord(mouse.x())));
    const int w = static_cast<int>(std::lround(yAxis->pixelToCoord(mouse.y())));
    // The bubbles run by horizontal index, then vertical index.
    const auto found =
        std::lower_bound(m_Plane.bubbles.begin(), m_Plane.bubbles.end(), std::pair(h, w),
                         [](const PlaneBubble& b, const std::pair<int, int>& at) {
                             return std::pair(b.h, b.w) < at;
                         });
    if (found == m_Plane.bubbles.end() || found->h != h || found->w != w) return false;
    const QPointF centre(xAxis->coordToPixel(h), yAxis->coordToPixel(w));
    const double radius = std::max(
        1.0, std::fabs(yAxis->coordToPixel(m_Plane.bubbleSize) - yAxis->coordToPixel(0.0)));
    if (std::hypot(mouse.x() - centre.x(), mouse.y() - centre.y()) > radius) return false;
    GridPosition marker{};
    grid->GetMarker(marker[0], marker[1], marker[2]);
    // Rebuilds the full three-index grid position from the plane, the two indices and the fixed
    // index; an unchanged position returns false, so no move is reported.
    const GridPosition target = PlaneGridPoint(m_Plane.plane, h, w, m_Plane.fixedIndex);
    if (target == marker) return false;
    grid->MoveMarker(target[0], target[1], target[2]);
    return true;
}

// ---- the page ---------------------------------------------------------------------------------

ChartPlanePage::ChartPlanePage(ViewPanelHost& panel, SelectionGroupsWidget& groups)
    : m_Panel(panel), m_Groups(groups) {
    // The chart is a child of the panel widget, which deletes it through Qt's parent ownership.
    m_pPanel = new QWidget;
    m_pPanel->setObjectName(QStringLiteral("PanelPlane"));
    m_pChartPlane = new ChartPlane(panel.Zoom(), groups.Selection(), m_pPanel);
    auto* layout = new QVBoxLayout(m_pPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pChartPlane);
    // A resize redraws the current plane, so the ranges follow the chart's new proportions.
    m_pChartPlane->SetResized([this] { RedrawCurrent(); });
    ApplyPlaneLegendSettings();
}

QWidget* ChartPlanePage::Widget() {
    return m_pPanel;
}

// Threshold mode gives three entries (empty, below and above the threshold); otherwise there are
// kMostClasses consecutive colours starting at eColorPlaneEmpty. The entry texts stay empty here.
void ChartPlanePage::ApplyPlaneLegendSettings() {
    const ViewSetupStruct& setup = ViewSetup();
    std::vector<LegendEntry> entries;
    if (setup.GetPlaneThresholdVisible()) {
        for (const int color :
             {eColorPlaneEmpty, eColorPlaneBelowThreshold, eColorPlaneAboveThreshold})
            entries.push_back({{}, setup.GetColors(color)});
    } else {
        for (int entry = 0; entry < kMostClasses; ++entry)
            entries.push_back({{}, setup.GetColors(eColorPlaneEmpty + entry)});
    }
    m_pChartPlane->SetLegend(entries);
}

void ChartPlanePage::Fill(OrvDataList&, OrvDataset& dataset) {
    // The line and the plane share one choice: only the page in front may make it.
    if (m_Panel.ViewSheet() != eSheetPlane) return;
    if (OrvMatrixDataset* grid = CurrentGrid(&dataset)) ShowPlane(*grid);
}

void ChartPlanePage::Activated() {
    // Coming to this page chooses a plane again (the axis page chose a line).
    MatrixSelection& selection = m_Groups.Selection();
    // XY is chosen only when no plane is selected, so an earlier plane choice survives.
    if (!selection.Plane()) selection.SelectPlane(GridPlane::XY);
    m_Groups.ShowSelection();
    RedrawCurrent();
}

// Does nothing off the plane sheet, or when the current dataset is missing or is not a grid.
void ChartPlanePage::RedrawCurrent() {
    if (m_Panel.ViewSheet() != eSheetPlane) return;
    const OrvMainObject* main = MainObject();
    if (OrvMatrixDataset* grid = CurrentGrid(main ? main->CurrentDataset() : nullptr))
        ShowPlane(*grid);
}

void ChartPlanePage::ShowPlane(OrvMatrixDataset& grid) {
    ChartPlane* chart = m_pChartPlane;
    chart->ShowBackground(ViewSetup().GetBGVisible());
    m_Groups.SetExtent(ExtentOf(grid));
    chart->SetFootNote(QString::fromLatin1(FootLines(m_Exposure.TextOf(grid, ViewSetup()))));
    // The plot size before rendering; after Render it is compared with the new layout to see
    // whether the title, legend and labels took room.
    PlotArea plot = chart->CurrentPlotArea();
    Render(m_View.Show(grid, m_Groups.Selection(), ViewSetup(), plot));
    m_Groups.ShowSelection();
    // The new title, legend and tick labels take their room only now, and the
    // plot keeps what they leave: the ranges are fitted to that rectangle
    // until it holds still (tick labels of new ranges may widen once more).
    constexpr int kFittings = 3;
    for (int fitting = 0; fitting < kFittings; ++fitting) {
        const PlotArea laidOut = chart->CurrentPlotArea();
        // Stops once the layout matches the area the ranges were fitted for; the limit of three
        // fittings ends the loop even if the label widths keep changing.
        if (laidOut == plot) break;
        plot = laidOut;
        SetRanges(m_View.FitToPlot(grid, ViewSetup(), plot));
    }
    // A single replot after all fitting, so intermediate ranges are never drawn.
    chart->replot();
}

void ChartPlanePage::Render(const PlaneChart& plane) {
    ChartPlane* chart = m_pChartPlane;
    chart->SetLegend(plane.legend);
    chart->SetBubbles(plane);
    chart->SetTitle(QString::fromLatin1(plane.title));
    chart->xAxis->setLabel(QString::fromLatin1(plane.horizontalTitle));
    chart->yAxis->setLabel(QString::fromLatin1(plane.verticalTitle));
    SetRanges(plane);
}

void ChartPlanePage::SetRanges(const PlaneChart& plane) {
    ChartPlane* chart = m_pChartPlane;
    chart->xAxis->setRange(plane.horizontalRange.min, plane.horizontalRange.max);
    chart->yAxis->setRange(plane.verticalRange.min, plane.verticalRange.max);
}

} // namespace ombrix
