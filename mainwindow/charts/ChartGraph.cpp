/*
 * Draws a time series with its threshold, its flagged stretches in their own colours, and optional
 * phase currents on a second value axis. ShowGraph is the path for new data: the TimeGraphView
 * refreshes from the dataset, and AppendPoints adds only the points from refresh.firstNewPoint on
 * unless the view rebuilt. Pens, currents, titles, ranges, legend, scroll bars and sample marks
 * follow before the replot. m_pShown records the series drawn, and the markers and the shown time
 * range answer only for that dataset. ApplyGraphSettings stores the style and flags a scroll bar
 * sync for the next ShowGraph.
 */
#include "mainwindow/charts/ChartGraph.h"

#include "datasets/OrvAutoDataset.h"
#include "mainwindow/charts/DenseLineGraph.h"
#include "mainwindow/charts/LogAxisTicker.h"
#include "mainwindow/charts/OrvChartTickers.h"
#include "mainwindow/views/CursorTexts.h"
#include "presentation/CurrentCurves.h"
#include "presentation/ViewSetupStruct.h"

#include <cmath>
#include <limits>

namespace ombrix {

namespace {

// The time axis counts days, so one second is 1 / 86400 of a unit.
constexpr double kSecondsPerDay = 86400.0;
constexpr int kTimeLabelSeparation = 50;
// Width of the legend icon; its height, 10, is set where this is used.
constexpr int kLegendBoxWidth = 50;
constexpr int kLegendPenWidth = 4;
// Below this spacing the marks on the samples merge into the line.
constexpr int kMinPixelsPerSampleMark = 3;
// The index is the phase: N, then L1 to L3, matching m_CurrentSeries.
constexpr const char* kCurrentNames[] = {"SeriesGraphN", "SeriesGraphL1", "SeriesGraphL2",
                                         "SeriesGraphL3"};

// Series that may grow long are dense-line graphs; the threshold and the
// legend's stand-ins are plain ones.
template <class Graph = QCPGraph>
Graph* NewGraph(QCustomPlot* plot, QCPAxis* valueAxis, const char* name) {
    // Every graph hangs on the plot's x axis; only the value axis differs.
    auto* graph = new Graph(plot->xAxis, valueAxis);
    graph->setName(QString::fromLatin1(name));
    graph->setObjectName(QString::fromLatin1(name));
    graph->removeFromLegend();
    graph->setAdaptiveSampling(true);
    return graph;
}

QPen LinePen(ChartColor color, int width) {
    // A width below 1, e.g. 0, is raised to 1.
    return QPen(ToQColor(color), std::max(1, width));
}

} // namespace

ChartGraph::ChartGraph(ZoomState& zoom, QWidget* parent)
    : OrvChart(zoom, ZoomableChart::Graph, "ChartGraph", "ScrollBarGraphH", "ScrollBarGraphV",
               parent),
      m_pNumberTicker(QSharedPointer<NumberAxisTicker>::create()) {
    UseViewTitleStyle();
    // The foot text is red italic Arial at 13 pixels.
    QFont footFont(QStringLiteral("Arial"));
    footFont.setPixelSize(13);
    footFont.setItalic(true);
    FootElement()->setFont(footFont);
    FootElement()->setTextColor(Qt::red);

    xAxis->setTicker(QSharedPointer<TimeAxisTicker>::create(xAxis, kTimeLabelSeparation));
    xAxis->setLabel(QString::fromLatin1(TimeGraphView::TimeAxisTitle()));
    // The y axis keeps this shared ticker, which ApplyGraphSettings hands to LogAxisTicker each
    // time the log setting is applied.
    yAxis->setTicker(m_pNumberTicker);
    yAxis2->setTicker(QSharedPointer<NumberAxisTicker>::create());

    m_pSeriesGraph = NewGraph<DenseLineGraph>(this, yAxis, "SeriesGraph");
    // Every x range change, by zoom, scroll or new data, rechecks whether the samples get marks.
    connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            [this] { UpdateSampleMarks(); });
    m_pSeriesGraphThreshold = NewGraph(this, yAxis, "SeriesGraphThreshold");
    m_pNotReady = NewGraph<DenseLineGraph>(this, yAxis, "SeriesGraphNotReady");
    m_pOverdrive = NewGraph<DenseLineGraph>(this, yAxis, "SeriesGraphOverdrive");
    // The current graphs sit on yAxis2 and stay hidden until ShowGraph decides to show them.
    for (int phase = 0; phase < kCurrentSeries; ++phase) {
        m_CurrentSeries[static_cast<std::size_t>(phase)] =
            NewGraph<DenseLineGraph>(this, yAxis2, kCurrentNames[phase]);
        m_CurrentSeries[static_cast<std::size_t>(phase)]->setVisible(false);
    }
    for (int entry = 0; entry < TimeGraphView::kLegendEntries; ++entry) {
        QCPGraph* graph = NewGraph(this, yAxis, "Series1");
        graph->setName(QString::fromLatin1(TimeGraphView::LegendText(entry)));
        graph->addToLegend();
        m_LegendSeries[static_cast<std::size_t>(entry)] = graph;
    }
    PlaceLegendBelow();
    legend->setIconSize(kLegendBoxWidth, 10);
    // Hidden until ShowLegend applies the view's choice.
    legend->setVisible(false);
    EnableMarker(true);
    // Called last, when all the graphs it styles exist.
    ApplyGraphSettings(ViewSetup());
}

void ChartGraph::ApplyGraphSettings(const ViewSetupStruct& setup) {
    m_Style = GraphStyle(setup);
    // Zoom is undone before the axis modes change, so they apply to unzoomed axes.
    if (Zoomed()) UndoZoom();
    SetAxisAutomatic(xAxis, m_Style.timeAutomatic);
    SetAxisAutomatic(yAxis, m_Style.valueAutomatic);
    LogAxisTicker::SetLogarithmic(yAxis, m_Style.valueLogarithmic, m_pNumberTicker);

    m_pSeriesGraph->setPen(LinePen(m_Style.lineColor, m_Style.lineWidth));
    m_pSeriesGraphThreshold->setVisible(m_Style.thresholdVisible);
    m_pSeriesGraphThreshold->setPen(LinePen(m_Style.thresholdColor, m_Style.thresholdWidth));
    for (int phase = 0; phase < kCurrentSeries; ++phase)
        m_CurrentSeries[static_cast<std::size_t>(phase)]->setPen(
            LinePen(m_Style.currentColors[static_cast<std::size_t>(phase)], m_Style.currentWidth));
    yAxis2->setLabel(QString::fromLatin1(m_Style.currentAxisTitle));
    // The next ShowGraph syncs the scroll bars even when the view did not rebuild.
    m_bSyncPending = true;
}

void ChartGraph::ShowGraph(OrvAutoDataset& series, const ViewSetupStruct& setup, bool isLive) {
    // Remembered for MarkedSeries and ShownTimesOf, which compare datasets by pointer.
    m_pShown = &series;
    GraphContext context;
    context.isLive = isLive;
    // Only while zoomed does the view get the visible time range.
    if (Zoomed()) context.zoomedTimeRange = AxisRange{xAxis->range().lower, xAxis->range().upper};
    const GraphRefresh refresh = m_View.Refresh(series, setup, context);
    AppendPoints(refresh);
    // Only a rebuilt view can have left the zoom showing nothing of this series.
    if (refresh.rebuilt && DropZoomShowingNothingOf(m_pSeriesGraph)) {
        // Zoomed on another series: this one in its own ranges.
        context.zoomedTimeRange.reset();
        m_View.Refresh(series, setup, context);
    }

    const std::array<LegendEntry, TimeGraphView::kLegendEntries>& entries = m_View.Legend();
    const int width = m_Style.lineWidth;
    // Legend entries 0, 1 and 2 colour the normal line, the not-ready stretches and the overdrive
    // stretches; AppendPoints uses the same order to sort segments.
    m_pSeriesGraph->setPen(LinePen(entries[0].color, width));
    m_pNotReady->setPen(LinePen(entries[1].color, width));
    m_pOverdrive->setPen(LinePen(entries[2].color, width));

    // Currents are drawn only when both the view and the style allow them; the second axis
    // follows.
    const bool currents = m_View.CurrentsVisible() && m_Style.currentsVisible;
    if (currents) FillCurrents(PhaseCurrents());
    for (QCPGraph* current : m_CurrentSeries)
        current->setVisible(currents);
    yAxis2->setVisible(currents);

    SetTitle(QString::fromLatin1(m_View.Title()));
    yAxis->setLabel(QString::fromLatin1(m_View.ValueAxisTitle()));
    ApplyRanges(m_Style);
    ShowLegend();
    // The scroll bars are synced only after new settings or a rebuild, not at every appended
    // refresh.
    if (m_bSyncPending || refresh.rebuilt) SyncScrollBars();
    m_bSyncPending = false;
    // Sample marks are checked after the ranges are final.
    UpdateSampleMarks();
    replot();
}

void ChartGraph::UpdateSampleMarks() {
    // A mark on every sample shows where the samples lie while they stand
    // apart; packed closer they add nothing but drawing time, which would then
    // grow with the length of the series at every live refresh.
    const QCPRange keys = xAxis->range();
    const auto data = m_pSeriesGraph->data();
    // findEnd minus findBegin counts the samples inside the visible key range.
    const auto shown = data->findEnd(keys.upper) - data->findBegin(keys.lower);
    // Example: on 600 pixels, 150 visible samples need 450 and get dots; 250 need 750 and get
    // none.
    const bool marks = shown * kMinPixelsPerSampleMark <= axisRect()->width();
    // Returns when the scatter style already matches, so range changes do not set it again each
    // time.
    if (marks == (m_pSeriesGraph->scatterStyle().shape() != QCPScatterStyle::ssNone)) return;
    m_pSeriesGraph->setScatterStyle(marks ? QCPScatterStyle(QCPScatterStyle::ssDot)
                                          : QCPScatterStyle(QCPScatterStyle::ssNone));
}

void ChartGraph::FillCurrents(const CurrentCurves& curves) {
    // The curves change only by an import or a shift of the current offset.
    if (m_bCurrentsFilled && curves.Revision() == m_nCurrentsRevision) return;
    // m_bCurrentsFilled makes the first call fill even if the revision equals the initial stored
    // value.
    m_bCurrentsFilled = true;
    m_nCurrentsRevision = curves.Revision();
    for (int phase = 0; phase < kCurrentSeries; ++phase) {
        const CurrentCurves::Curve& points = curves.Points(phase);
        QVector<QCPGraphData> data;
        data.reserve(static_cast<qsizetype>(points.size()));
        for (const CurrentPoint& point : points)
            data.append(QCPGraphData(point.time, point.ampere));
        m_CurrentSeries[static_cast<std::size_t>(phase)]->SetPoints(data);
    }
    // rescale(false) takes hidden graphs in too; the currents may still be hidden here, since
    // ShowGraph makes them visible only after this call.
    yAxis2->rescale(false);
}

void ChartGraph::AppendPoints(const GraphRefresh& refresh) {
    const std::vector<GraphPoint>& points = m_View.Points();
    // A rebuild starts all three series from empty; otherwise only the new points are added.
    if (refresh.rebuilt) {
        m_pSeriesGraph->ClearPoints();
        m_pNotReady->ClearPoints();
        m_pOverdrive->ClearPoints();
    }
    const std::size_t from = refresh.rebuilt ? 0 : refresh.firstNewPoint;
    if (from < points.size()) {
        QVector<QCPGraphData> added;
        added.reserve(static_cast<qsizetype>(points.size() - from));
        for (std::size_t i = from; i < points.size(); ++i)
            added.append(QCPGraphData(points[i].x, points[i].y));
        m_pSeriesGraph->AppendPoints(added);
        const ChartColor notReady = m_View.Legend()[1].color;
        const ChartColor normal = m_View.Legend()[0].color;
        // Starts at index 1 at least, because each flagged segment begins at the point before i.
        for (std::size_t i = std::max<std::size_t>(from, 1); i < points.size(); ++i) {
            const ChartColor line = points[i].lineColor;
            if (line == normal) continue;
            // The not-ready colour goes to m_pNotReady; any other colour that is not the normal
            // one goes to m_pOverdrive.
            AppendSegment(line == notReady ? m_pNotReady : m_pOverdrive, i);
        }
    }

    // The threshold is a straight line: its first and its newest point carry
    // it, however long the series grows.
    const std::vector<ChartPoint>& threshold = m_View.ThresholdPoints();
    // m_nThresholdShown counts the view's threshold points, not the at most two drawn, so any
    // change in that count redraws the line; e.g. 1000 threshold points draw as two.
    if (refresh.thresholdRebuilt || threshold.size() != m_nThresholdShown) {
        m_pSeriesGraphThreshold->data()->clear();
        if (!threshold.empty()) {
            m_pSeriesGraphThreshold->addData(threshold.front().x, threshold.front().y);
            if (threshold.size() > 1)
                m_pSeriesGraphThreshold->addData(threshold.back().x, threshold.back().y);
        }
        m_nThresholdShown = threshold.size();
    }
}

void ChartGraph::AppendSegment(DenseLineGraph* segments, std::size_t i) {
    // The segment arriving at point i, then a gap, so that the flagged stretches
    // stay apart.
    const std::vector<GraphPoint>& points = m_View.Points();
    // The NaN ends the line after point i, so QCustomPlot leaves a gap before the next segment;
    // e.g. i = 5 appends points 4, 5 and (x5, NaN).
    segments->AppendPoints({QCPGraphData(points[i - 1].x, points[i - 1].y),
                            QCPGraphData(points[i].x, points[i].y),
                            QCPGraphData(points[i].x, std::numeric_limits<double>::quiet_NaN())});
}

void ChartGraph::ApplyRanges(const TimeGraphStyle& style) {
    (void)style;
    // The x range is set whenever the view gives one, before the zoom check.
    if (const std::optional<AxisRange>& time = m_View.TimeRange()) {
        double min = time->min;
        double max = time->max;
        // Also taken when max equals min: one sample at day d gets d − 1/86400 to d + 1/86400.
        if (!(max > min)) {
            // A single sample: a second either side.
            min -= 1.0 / kSecondsPerDay;
            max += 1.0 / kSecondsPerDay;
        }
        xAxis->setRange(min, max);
    }
    // While zoomed, the value axis keeps the zoom.
    if (Zoomed()) return;
    // A fixed value range from the view wins over the automatic setting.
    if (const std::optional<AxisRange>& value = m_View.ValueRange())
        ApplyValueAxis(yAxis, false, value->min, value->max);
    else
        SetAxisAutomatic(yAxis, m_View.ValueAxisAutomatic());
    RescaleValueAxes();
}

void ChartGraph::ShowLegend() {
    const std::array<LegendEntry, TimeGraphView::kLegendEntries>& entries = m_View.Legend();
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        QCPGraph* graph = m_LegendSeries[entry];
        // A wide pen and a brush of the same colour make each legend icon show as a filled box.
        graph->setPen(LinePen(entries[entry].color, kLegendPenWidth));
        graph->setBrush(ToQColor(entries[entry].color));
    }
    legend->setVisible(m_View.LegendVisible());
}

bool ChartGraph::LegendShown() const {
    return legend->visible();
}

std::optional<AxisRange> ChartGraph::ShownTimesOf(const OrvDataset& dataset) const {
    // Any dataset other than the one drawn gets no range.
    if (&dataset != m_pShown) return std::nullopt;
    return AxisRange{xAxis->range().lower, xAxis->range().upper};
}

OrvAutoDataset* ChartGraph::MarkedSeries() const {
    OrvDataset* current = CurrentDataset();
    // Markers exist only while the current dataset is the series drawn; a null current dataset
    // gives null.
    return current && current == m_pShown ? m_pShown : nullptr;
}

std::optional<QPointF> ChartGraph::SamplePixel(int index) const {
    const std::vector<GraphPoint>& points = m_View.Points();
    // Negative indices, and indices past the last point, give no pixel.
    if (index < 0 || static_cast<std::size_t>(index) >= points.size()) return std::nullopt;
    const GraphPoint& point = points[static_cast<std::size_t>(index)];
    return QPointF(xAxis->coordToPixel(point.x), yAxis->coordToPixel(point.y));
}

int ChartGraph::SampleTowards(int from, const QPointF& mouse) const {
    const std::vector<GraphPoint>& points = m_View.Points();
    // The search starts at the sample from and picks by pixel x.
    return NearestPointByX(
        static_cast<int>(points.size()),
        [&](int i) { return xAxis->coordToPixel(points[static_cast<std::size_t>(i)].x); }, from,
        mouse.x());
}

std::optional<QPointF> ChartGraph::MarkerPixel() {
    OrvAutoDataset* series = MarkedSeries();
    if (!series) return std::nullopt;
    return SamplePixel(series->GetCursor());
}

bool ChartGraph::MoveMarkerTo(const QPointF& mouse) {
    OrvAutoDataset* series = MarkedSeries();
    if (!series) return false;
    const int cursor = series->GetCursor();
    const int candidate = SampleTowards(cursor, mouse);
    // Returns false when the nearest sample is the cursor itself, so nothing is redrawn.
    if (candidate == cursor) return false;
    series->SetCursor(candidate);
    return true;
}

std::optional<QPointF> ChartGraph::SecondMarkerPixel() {
    OrvAutoDataset* series = MarkedSeries();
    if (!series) return std::nullopt;
    return SamplePixel(series->GetSecondCursor());
}

bool ChartGraph::MoveSecondMarkerTo(const QPointF& mouse) {
    OrvAutoDataset* series = MarkedSeries();
    // A negative second cursor is switched off and cannot be dragged.
    if (!series || series->GetSecondCursor() < 0) return false;
    const int second = series->GetSecondCursor();
    const int candidate = SampleTowards(second, mouse);
    if (candidate == second) return false;
    series->SetSecondCursor(candidate);
    return true;
}

std::vector<std::string> ChartGraph::CursorFootLines() {
    OrvAutoDataset* series = MarkedSeries();
    if (!series) return {};
    const auto cursorAt = [series](int i) {
        // The time of sample i is the series start plus i steps.
        return SeriesCursor{series->GetDateTime() + series->GetStep() * i,
                            series->GetSampleValue(i), series->GetSampleValid(i)};
    };
    const CursorTexts texts = SeriesCursorText(
        cursorAt(series->GetCursor()), cursorAt(series->GetSecondCursor()), series->GetUnitText());
    return {texts.a, texts.b, texts.difference};
}

} // namespace ombrix
