/*
 * Turns a timed series into chart points, threshold points, axis ranges and a legend, and keeps
 * them between refreshes. Refresh first checks that the cached state still belongs to the series,
 * and calls ForgetSeries when it does not. It then empties the point lists when the colour,
 * threshold or scale factor changes, and appends points only for samples not yet converted.
 * GraphRefresh tells the chart which lists to rebuild and where the new points begin.
 * LargestSample and CollectFlagged each advance their own counter so that every sample is read
 * once. GraphStyle reads the fixed presentation from the settings on its own.
 */
#include "mainwindow/views/TimeGraphView.h"

#include "config/vocabulary/Listendecl.h"
#include "datasets/OrvAutoDataset.h"
#include "mainwindow/views/ValidityColors.h"
#include "presentation/ViewSetupStruct.h"

#include <algorithm>

namespace ombrix {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Sample times and window ends are sums of day fractions that may differ in
// their last digit; a sample on the edge of the window is shown in it.
constexpr double kEdgeTolerance = 0.0005 / kSecondsPerDay;

// DateTime counts in days here, so seconds become a fraction of a day: 3600 seconds give 3600 /
// 86400 ≈ 0.0417.
DateTime Seconds(double seconds) {
    return seconds / kSecondsPerDay;
}

// Any code other than eValidOK counts, not only not-ready and overdrive. ValidityColor draws those
// other codes in the series colour, but they still make the legend visible.
bool Flagged(Code validity) {
    return validity != eValidOK;
}

} // namespace

// The time auto-scale is read for axis 0, the same axis WindowOf consults.
TimeGraphStyle GraphStyle(const ViewSetupStruct& setup) {
    TimeGraphStyle style;
    style.timeAutomatic = setup.GetXAutoScale(0);
    style.valueAutomatic = setup.GetYAutoScale();
    style.valueLogarithmic = setup.GetYLog();
    style.lineColor = setup.GetColors(eColorGraphLine);
    style.lineWidth = setup.GetLineWidth(eWidthGraphLine);
    style.thresholdVisible = setup.GetThresholdVisible();
    style.thresholdColor = setup.GetColors(eColorThreshold);
    style.thresholdWidth = setup.GetLineWidth(eWidthThreshold);
    style.currentsVisible = setup.GetCurrentVisible();
    style.currentAxisTitle = style.currentsVisible ? "Current [A]" : "";
    style.currentColors = {setup.GetColors(eColorCurrentN), setup.GetColors(eColorCurrentL1),
                           setup.GetColors(eColorCurrentL2), setup.GetColors(eColorCurrentL3)};
    style.currentWidth = setup.GetLineWidth(eWidthCurrent);
    return style;
}

// Because m_scaleKnown becomes false and m_pSeries null, the next Refresh calls ForgetSeries,
// reconverts every sample and reports both lists rebuilt.
void TimeGraphView::Clear() {
    m_pSeries = nullptr;
    m_points.clear();
    m_thresholdPoints.clear();
    m_threshold.reset();
    m_seriesColor.reset();
    m_scaleKnown = false;
    m_samplesMeasured = 0;
    m_largestSample = 0;
    m_samplesScanned = 0;
    m_flagged.clear();
}

DateTime TimeGraphView::SampleTime(std::size_t i) const {
    // The same expression as the series' own range test, so that both agree on
    // a sample lying exactly on a range end.
    return m_start + static_cast<double>(i) * m_step;
}

// Start and step are copied because SampleTime derives every time from them. Refresh compares them
// with the series to detect a refilled object.
void TimeGraphView::ForgetSeries(const OrvAutoDataset& series) {
    Clear();
    m_pSeries = &series;
    m_start = series.GetDateTime();
    m_step = series.GetStep();
}

// Only samples past m_samplesMeasured are read. The maximum starts at 0, so a series of only
// negative samples yields 0.
double TimeGraphView::LargestSample(const OrvAutoDataset& series) {
    const auto count = static_cast<std::size_t>(series.GetSampleCount());
    for (; m_samplesMeasured < count; ++m_samplesMeasured)
        m_largestSample =
            std::max(m_largestSample, series.GetSampleValue(static_cast<int>(m_samplesMeasured)));
    return m_largestSample;
}

// Indices are appended in increasing order, which keeps m_flagged ascending as the halving search
// in FlaggedBetween requires.
void TimeGraphView::CollectFlagged(const OrvAutoDataset& series) {
    const auto count = static_cast<std::size_t>(series.GetSampleCount());
    for (; m_samplesScanned < count; ++m_samplesScanned)
        if (Flagged(series.GetSampleValid(static_cast<int>(m_samplesScanned))))
            m_flagged.push_back(m_samplesScanned);
}

bool TimeGraphView::FlaggedBetween(const OrvAutoDataset& series, DateTime from, DateTime to) const {
    // A series whose time runs backwards cannot be searched by halving.
    from -= kEdgeTolerance;
    to += kEdgeTolerance;
    // The tolerance widens both ends first, so a sample whose time differs from the window end
    // only in its last digit still counts.
    if (m_step < 0) return series.FirstInvalidInRange(from, to) != eValidOK;
    from = std::max(from, m_start);
    // With a step of 0 or more, time grows with index, so the flagged list is partitioned by
    // "before from". Example: flagged {3, 7}, step 1 s, window 4 s..6 s: the first match is 7,
    // whose 7 s lies past 6 s, so the result is false.
    const auto first = std::partition_point(m_flagged.begin(), m_flagged.end(),
                                            [&](std::size_t i) { return SampleTime(i) < from; });
    return first != m_flagged.end() && SampleTime(*first) <= to;
}

// Auto-scale spans the first to the last sample. Live shows the last `length` seconds up to the
// newest sample. Otherwise the window starts `offset` seconds after the first sample: offset 30
// and length 60 give start+30 s..start+90 s. An empty series uses m_start as its last time.
AxisRange TimeGraphView::WindowOf(const OrvAutoDataset& series, const ViewSetupStruct& setup,
                                  bool isLive) const {
    const std::size_t count = static_cast<std::size_t>(series.GetSampleCount());
    const DateTime first = m_start;
    const DateTime last = count > 0 ? SampleTime(count - 1) : m_start;
    if (setup.GetXAutoScale(0)) return {first, last};
    const double length = setup.GetGraphXLength();
    if (isLive) return {last - Seconds(length), last};
    const double offset = setup.GetGraphXOffset();
    return {first + Seconds(offset), first + Seconds(offset + length)};
}

GraphRefresh TimeGraphView::Refresh(OrvAutoDataset& series, const ViewSetupStruct& setup,
                                    const GraphContext& context) {
    GraphRefresh refresh;
    const auto count = static_cast<std::size_t>(series.GetSampleCount());
    // A new series, or the same object refilled (the live series after a reset).
    if (&series != m_pSeries || series.GetDateTime() != m_start || series.GetStep() != m_step ||
        m_points.size() > count) {
        ForgetSeries(series);
        refresh.rebuilt = refresh.thresholdRebuilt = true;
    }

    const ValueClass valueClass = series.GetValueClass();
    const ChartColor seriesColor = setup.GetColors(eColorGraphLine);
    // After Clear both optionals are empty, so the first refresh always counts as a change of
    // colour and threshold.
    if (m_seriesColor != seriesColor) {
        m_seriesColor = seriesColor;
        m_points.clear();
        refresh.rebuilt = true;
    }
    const double threshold = setup.GetThreshold(valueClass);
    if (m_threshold != threshold) {
        m_threshold = threshold;
        m_thresholdPoints.clear();
        refresh.thresholdRebuilt = true;
    }

    // The prefix follows the largest sample seen so far under auto-scale, else the fixed Y maximum
    // of the value class.
    const double magnitude =
        setup.GetYAutoScale() ? LargestSample(series) : setup.GetYMax(valueClass);
    const ValueScale scale = ScaleForMagnitude(magnitude, series.GetUnitText());
    // A new factor makes every drawn y value in both lists wrong, so both lists start again.
    if (!m_scaleKnown || scale.factor != m_scale.factor) {
        m_points.clear();
        m_thresholdPoints.clear();
        refresh.rebuilt = refresh.thresholdRebuilt = true;
    }
    m_scale = scale;
    m_scaleKnown = true;
    const double k = scale.Multiplier();

    // These are taken after any clearing, so a rebuilt list reports 0.
    refresh.firstNewPoint = m_points.size();
    refresh.firstNewThresholdPoint = m_thresholdPoints.size();
    // Reserving on every refresh would reallocate the whole series each second.
    if (m_points.empty()) m_points.reserve(count);
    for (std::size_t i = m_points.size(); i < count; ++i) {
        const int sample = static_cast<int>(i);
        GraphPoint point;
        point.x = SampleTime(i);
        point.y = series.GetSampleValue(sample) * k;
        point.color = ValidityColor(seriesColor, series.GetSampleValid(sample));
        // Example: sample 4 is overdrive and sample 5 is OK. Point 5's lineColor is then point 4's
        // red, so the segment from 4 to 5 is red as well.
        point.lineColor = i > 0 && Flagged(series.GetSampleValid(sample - 1))
                              ? m_points[i - 1].color
                              : point.color;
        m_points.push_back(point);
    }
    if (m_thresholdPoints.empty()) m_thresholdPoints.reserve(count);
    // Each sample time gets the threshold scaled by the same multiplier as the values.
    for (std::size_t i = m_thresholdPoints.size(); i < count; ++i)
        m_thresholdPoints.push_back({SampleTime(i), threshold * k});

    const bool zoomed = context.zoomedTimeRange.has_value();
    m_title = series.QuantityName();
    m_valueTitle = ombrix::ValueAxisTitle(m_title, scale);
    const ValueAxis valueAxis = SettingsValueAxis(setup, valueClass, k);
    m_valueAutomatic = valueAxis.automatic;
    m_valueRange.reset();
    // A fixed range is given only when not automatic and not zoomed; while zoomed the range stays
    // empty.
    if (!valueAxis.automatic && !zoomed) m_valueRange = valueAxis.range;

    // While zoomed no time range is set, but the chart's own range still decides the legend below.
    if (zoomed) {
        m_timeRange.reset();
        m_shownTimeRange = *context.zoomedTimeRange;
    } else {
        m_timeRange = WindowOf(series, setup, context.isLive);
        m_shownTimeRange = *m_timeRange;
    }

    // This must run before FlaggedBetween so that the newest samples are included.
    CollectFlagged(series);
    m_legendVisible = FlaggedBetween(series, m_shownTimeRange.min, m_shownTimeRange.max);
    m_legend = {LegendEntry{LegendText(0), seriesColor},
                LegendEntry{LegendText(1), NotReadyColor(seriesColor)},
                LegendEntry{LegendText(2), OverdriveColor(seriesColor)}};
    // Phase currents are never shown over the live series.
    m_currentsVisible = !context.isLive && setup.GetCurrentVisible();
    return refresh;
}

// The entries follow the order of m_legend.
std::string TimeGraphView::LegendText(int entry) {
    switch (entry) {
    case 0:
        return "Value";
    case 1:
        return "Not-Ready";
    case 2:
        return "Overdrive";
    default:
        return {};
    }
}

std::string TimeGraphView::TimeAxisLabel(DateTime x) {
    return FormatDateTime("hh:nn:ss", x);
}

} // namespace ombrix
