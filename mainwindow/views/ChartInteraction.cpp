/*
 * Holds the mouse and marker decisions of the chart views. It finds the point nearest a pointer
 * column and chooses the pointer mode and marker grab. It splits marker texts and maps a dataset's
 * marker to a drawn point on the spectrum, axis and plane charts. ZoomState tracks whether a zoom
 * drag is armed and whether the graph is zoomed. The scroll bar helpers convert between an axis
 * range and a bar position on the axis scale, so SyncScrollBar gives back the position
 * ScrolledRange was given.
 */
#include "mainwindow/views/ChartInteraction.h"

#include "datasets/OrvVectorDataset.h"
#include "mainwindow/views/PlaneView.h"
#include "presentation/ViewSheet.h"

#include <algorithm>
#include <cmath>

namespace ombrix {

namespace {

// The marker is grabbed within this many pixels of it in both directions, a square rather than a
// circle.
constexpr double kGrabPixels = 7;
constexpr int kMarkerTextLines = 2;
constexpr double kPositionRounding = 1e-6;

} // namespace

// Walks outward from start on both sides, taking each next point while it is not farther than the
// best so far. Each side stops at its first farther point, so the result is the nearest local
// minimum around start. With pixel x of 0, 10, 20, 30, start 0 and x = 22, it accepts 1 and 2,
// then closes at 3 (8 > 2) and returns 2. A start out of range or at a non-finite distance is
// returned as it is.
int NearestPointByX(int count, const std::function<double(int)>& pixelXOf, int start, double x) {
    if (start < 0 || start >= count) return start;
    const auto distance = [&](int i) { return std::fabs(pixelXOf(i) - x); };
    double best = distance(start);
    if (!std::isfinite(best)) return start;
    int result = start;
    int lower = start - 1;
    int upper = start + 1;
    bool lowerOpen = true;
    bool upperOpen = true;
    // Taking a side's point when it is not farther lets the later of equal
    // points win.
    const auto tryStep = [&](int& index, bool& open, int direction) {
        if (!open) return;
        if (index < 0 || index >= count) {
            open = false;
            return;
        }
        const double d = distance(index);
        // Written as !(d <= best) so that a NaN distance also closes the side.
        if (!(d <= best)) {
            open = false;
            return;
        }
        best = d;
        result = index;
        index += direction;
    };
    // The sides take turns one step at a time. Each accepted step moves its index away, so every
    // side reaches an edge or a farther point and the loop ends.
    while (lowerOpen || upperOpen) {
        tryStep(lower, lowerOpen, -1);
        tryStep(upper, upperOpen, +1);
    }
    return result;
}

PointerMode PointerModeFor(bool markerVisible, bool zoomArmed, bool insidePlot) {
    // The arrow shows outside the plot or when neither the marker nor the zoom is in use; an armed
    // zoom takes precedence over the marker.
    if ((!markerVisible && !zoomArmed) || !insidePlot) return PointerMode::Arrow;
    return zoomArmed ? PointerMode::ZoomDrag : PointerMode::MarkerDrag;
}

bool MarkerGrabbed(double x, double y, double markerX, double markerY, bool leftButton,
                   bool grabbedBefore) {
    const bool near =
        std::fabs(x - markerX) <= kGrabPixels && std::fabs(y - markerY) <= kGrabPixels;
    // Once grabbed, the marker stays grabbed while the left button is held, however far the
    // pointer moves.
    return near || (leftButton && grabbedBefore);
}

ChartColor MarkerPenColor(ChartColor background) {
    // Flips only the lowest eight bits of the background, so the pen never equals the background.
    return background ^ 0xFFu;
}

std::vector<std::string> MarkerTextLines(const std::string& markerText) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Keeps at most two lines and drops one trailing carriage return from each, so CRLF text
    // splits the same way. An empty text gives one empty line; "a\n" gives "a" and "".
    while (from <= markerText.size() && static_cast<int>(lines.size()) < kMarkerTextLines) {
        const std::size_t end = markerText.find('\n', from);
        std::string line =
            markerText.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

SpectrumMarker SpectrumMarkerOf(OrvVectorDataset& spectrum, double factor,
                                const DatasetViewSettings& settings) {
    SpectrumMarker result;
    const int cursor = spectrum.GetCursor();
    // The marker's x is the cursor index times the frequency step GetDF. Values are divided by
    // factor to match the chart's units. A peak is set only when NearestPeak finds one.
    result.marker = {static_cast<double>(cursor) * spectrum.GetDF(),
                     spectrum.GetElementValue(cursor) / factor};
    double frequency = 0;
    double value = 0;
    if (spectrum.NearestPeak(frequency, value, settings))
        result.peak = ChartPoint{frequency, value / factor};
    return result;
}

std::optional<int> AxisMarkerPoint(const std::vector<int>& runningIndices, int markerCoordinate) {
    // Finds the chart index of the first point whose grid index equals the marker's; there is none
    // when the marker is off the drawn line.
    const auto found = std::find(runningIndices.begin(), runningIndices.end(), markerCoordinate);
    if (found == runningIndices.end()) return std::nullopt;
    return static_cast<int>(found - runningIndices.begin());
}

GridPosition AxisGridPoint(GridAxis running, int runningIndex, const MatrixSelection& selection) {
    // The selection's fixed indices, with the running coordinate replaced by the point's.
    GridPosition p{selection.AxisIndex(GridAxis::X), selection.AxisIndex(GridAxis::Y),
                   selection.AxisIndex(GridAxis::Z)};
    p[static_cast<std::size_t>(running)] = runningIndex;
    return p;
}

std::optional<ChartPoint> PlaneMarkerPoint(const std::vector<PlaneBubble>& bubbles, int markerH,
                                           int markerW) {
    // The column and the row are searched independently and may come from different bubbles. The
    // result, once both are found, is just (markerH, markerW).
    const auto column = std::find_if(bubbles.begin(), bubbles.end(),
                                     [&](const PlaneBubble& b) { return b.h == markerH; });
    const auto row = std::find_if(bubbles.begin(), bubbles.end(),
                                  [&](const PlaneBubble& b) { return b.w == markerW; });
    if (column == bubbles.end() || row == bubbles.end()) return std::nullopt;
    return ChartPoint{static_cast<double>(column->h), static_cast<double>(row->w)};
}

std::optional<ZoomableChart> ZoomableChartOf(int viewSheet) {
    // Only the graph, spectrum and axis pages can be zoomed; every other sheet gives none.
    switch (viewSheet) {
    case eSheetGraph:
        return ZoomableChart::Graph;
    case eSheetFFT:
        return ZoomableChart::Spectrum;
    case eSheetAxis:
        return ZoomableChart::Axis;
    default:
        return std::nullopt;
    }
}

void ZoomState::Zoomed(ZoomableChart chart) {
    // Finishing a zoom disarms the drag; only the graph keeps a zoomed flag.
    m_armed = false;
    if (chart == ZoomableChart::Graph) m_graphZoomed = true;
}

void ZoomState::Unzoomed(ZoomableChart chart) {
    m_armed = false;
    if (chart == ZoomableChart::Graph) m_graphZoomed = false;
}

std::optional<ZoomableChart> ZoomState::ZoomOut(int activeViewSheet) {
    // Disarms the drag and names the chart of the active page to unzoom, or none for a page
    // without zoom.
    m_armed = false;
    return ZoomableChartOf(activeViewSheet);
}

ScrollBarState SyncScrollBar(bool axisAutomatic, double axisMin, double dataMin, double dataMax,
                             AxisScale scale) {
    ScrollBarState state;
    // An automatic axis leaves the bar in its default state.
    if (axisAutomatic) return state;
    state.enabled = true;
    const std::optional<double> low = ScalePosition(dataMin, scale);
    const std::optional<double> high = ScalePosition(dataMax, scale);
    const std::optional<double> at = ScalePosition(axisMin, scale);
    // When a data end has no scale position the bar is enabled but keeps its default position.
    if (!low || !high) return state;
    const double span = *high - *low;
    if (span > 0) {
        // An axis that ScrolledRange put at a position maps back to it, not to
        // the one below for the last bit of rounding.
        const double share = at ? (*at - *low) * kScrollMax / span : 0;
        const double position = std::floor(share + kPositionRounding);
        state.position =
            static_cast<int>(std::clamp(position, 0.0, static_cast<double>(kScrollMax)));
    }
    return state;
}

AxisRange ScrolledRange(int position, AxisRange axis, double dataMin, double dataMax,
                        AxisScale scale) {
    const std::optional<double> low = ScalePosition(dataMin, scale);
    const std::optional<double> high = ScalePosition(dataMax, scale);
    const std::optional<double> axisLow = ScalePosition(axis.min, scale);
    const std::optional<double> axisHigh = ScalePosition(axis.max, scale);
    // When any end has no scale position the axis is returned unchanged.
    if (!low || !high || !axisLow || !axisHigh) return axis;
    const double width = *axisHigh - *axisLow;
    // Keeps the axis width on the scale and puts its minimum at the bar's share of the data span.
    // With data [0, 100], the position at half of kScrollMax and axis [10, 30], the result is [50,
    // 70].
    const double min = *low + position * (*high - *low) / kScrollMax;
    return {ValueAtScalePosition(min, scale), ValueAtScalePosition(min + width, scale)};
}

ScrollBarPlacement PlaceScrollBars(int chartWidth, int chartHeight, int barThickness) {
    // The horizontal bar runs along the bottom and the vertical one along the right. Each ends
    // kScrollBarInset short of the chart's right or bottom edge and sits that far in from it.
    ScrollBarPlacement p{};
    p.hLeft = 0;
    p.hTop = chartHeight - kScrollBarInset - barThickness;
    p.hWidth = chartWidth - kScrollBarInset;
    p.vLeft = chartWidth - kScrollBarInset - barThickness;
    p.vTop = 0;
    p.vHeight = chartHeight - kScrollBarInset;
    return p;
}

} // namespace ombrix
