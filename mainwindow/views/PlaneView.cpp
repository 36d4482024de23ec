/*
 * Builds the bubble chart of one grid plane. Each cell or each measured point gets a bubble,
 * coloured by legend classes taken either from a threshold or from a set of scale limits, and the
 * axis ranges keep metres per pixel equal on both axes. Show clamps the plane texts and then
 * draws; Draw may switch the shared MatrixSelection to plane XY and may write automatic limits
 * into the ViewSetupStruct. The chart lives in the view and is rebuilt in place, so a returned
 * reference shows the latest Draw or FitToPlot.
 */
#include "mainwindow/views/PlaneView.h"

#include "core/base/NumberFormat.h"
#include "core/base/Ombrix.h"
#include "datasets/OrvMatrixDataset.h"
#include "mainwindow/views/AxisLineView.h"
#include "presentation/ViewSetupStruct.h"

#include <algorithm>

namespace ombrix {

namespace {

constexpr double kBubbleMargin = 0.7; // index units around the outer bubbles
// Empty, below the threshold and above it, matching the three legendValues 0, threshold and
// largest.
constexpr int kThresholdClasses = 3;
// Empty, one band per limit, and above the last limit: as many classes as the legendValues 0, the
// limits and the largest value.
constexpr int kScaleClasses = ViewSetupStruct::kPlaneLimitCount + 2;
// Beyond this many cells (a plane with far-apart indices) only the measured
// points get a bubble; empty cells would only cost memory.
constexpr long long kMostPlaneCells = 1'000'000;

std::size_t At(GridAxis axis) {
    return static_cast<std::size_t>(axis);
}

struct PlaneLayout {
    GridAxis horizontal;
    GridAxis vertical;
};

// The YZ plane puts Z across and Y up; any value not matched above also falls through to that
// layout.
PlaneLayout LayoutOf(GridPlane plane) {
    switch (plane) {
    case GridPlane::XY:
        return {GridAxis::X, GridAxis::Y};
    case GridPlane::XZ:
        return {GridAxis::X, GridAxis::Z};
    case GridPlane::YZ:
        break;
    }
    return {GridAxis::Z, GridAxis::Y};
}

const char* PlaneName(GridPlane plane) {
    switch (plane) {
    case GridPlane::XY:
        return "XY";
    case GridPlane::XZ:
        return "XZ";
    case GridPlane::YZ:
        break;
    }
    return "YZ";
}

// Writes tenths of the largest value when the scale is automatic or was never set.
void SetAutomaticLimits(ViewSetupStruct& setup, ValueClass valueClass, double largest) {
    // With auto scale off, a positive first limit counts as set and is kept. Example: largest 50
    // writes 5, 10, 15 and so on, one per limit, into setup, where they persist.
    if (!setup.GetPlaneAutoScale() && setup.GetPlaneScale(valueClass, 0) > 0) return;
    for (int n = 1; n <= ViewSetupStruct::kPlaneLimitCount; ++n)
        setup.SetPlaneScale(valueClass, n - 1, largest * 0.1 * n);
}

void FillLegend(PlaneChart& chart, const ViewSetupStruct& setup, ValueClass valueClass,
                double largest, const std::string& unit) {
    chart.legendValues.clear();
    chart.legend.clear();
    const bool byThreshold = setup.GetPlaneThresholdVisible();
    // legendValues holds the upper ends of the classes in legend order, so the index ClassOf
    // returns is also the legend entry.
    chart.legendValues.push_back(0);
    if (byThreshold) {
        chart.legendValues.push_back(setup.GetThreshold(valueClass));
    } else {
        for (int n = 0; n < ViewSetupStruct::kPlaneLimitCount; ++n)
            chart.legendValues.push_back(setup.GetPlaneScale(valueClass, n));
    }
    chart.legendValues.push_back(largest);
    const int classes = byThreshold ? kThresholdClasses : kScaleClasses;
    for (int entry = 0; entry < classes; ++entry) {
        // Entry 0 uses the empty colour in both modes. Threshold entries 1 and 2 take
        // eColorPlaneBelowThreshold and the index after it; scale entries take consecutive indices
        // from eColorPlaneEmpty.
        const int colorIndex = byThreshold && entry > 0 ? eColorPlaneBelowThreshold + entry - 1
                                                        : eColorPlaneEmpty + entry;
        chart.legend.push_back(
            {PlaneLegendText(entry, setup, valueClass, unit), setup.GetColors(colorIndex)});
    }
}

// The first class whose upper end is not below the value; the last one when all are.
int ClassOf(const std::vector<double>& legendValues, double value) {
    // Example with legendValues {0, 5, 20}: 0 or any negative value gives 0 (empty), 3 gives 1, 7
    // gives 2, and 30 also gives 2.
    const auto found = std::find_if(legendValues.begin(), legendValues.end(),
                                    [&](double top) { return top >= value; });
    return found == legendValues.end() ? static_cast<int>(legendValues.size()) - 1
                                       : static_cast<int>(found - legendValues.begin());
}

// The true-proportion ranges: one scale in metres per pixel for both axes.
void SetRanges(PlaneChart& chart, const GridRanges& extent, const ViewSetupStruct& setup,
               PlotArea plot) {
    const std::size_t h = At(chart.horizontal);
    const std::size_t v = At(chart.vertical);
    const double hStart = extent.min[h] - kBubbleMargin;
    const double vStart = extent.min[v] - kBubbleMargin;
    const double hSpan = (extent.max[h] + kBubbleMargin) - hStart;
    const double vSpan = (extent.max[v] + kBubbleMargin) - vStart;
    // Without a usable plot, the ranges are the index extent plus margins, with no proportion
    // kept.
    if (plot.width <= 0 || plot.height <= 0) {
        chart.horizontalRange = {hStart, hStart + hSpan};
        chart.verticalRange = {vStart, vStart + vSpan};
        return;
    }
    const auto spacing = [&](GridAxis axis) {
        const double d = setup.GetIndexDistance(static_cast<int>(axis));
        // A zero distance counts as 1, so the divisions below never divide by zero.
        return d == 0 ? 1.0 : d;
    };
    const double dh = spacing(chart.horizontal);
    const double dv = spacing(chart.vertical);
    // The axis that needs more metres per pixel sets the scale, and the other range is widened.
    // Example: hSpan 10.4, dh 1 and width 520 give 0.02; vSpan 4.4, dv 2 and height 220 give 0.04;
    // so the horizontal range spans 20.8 indices and the vertical one 4.4.
    const double metresPerPixel = std::max(vSpan * dv / plot.height, hSpan * dh / plot.width);
    chart.horizontalRange = {hStart, hStart + plot.width * metresPerPixel / dh};
    chart.verticalRange = {vStart, vStart + plot.height * metresPerPixel / dv};
}

} // namespace

// Example: plane YZ with h 2, w 3 and fixed 1 gives the position {1, 3, 2} as X, Y, Z.
GridPosition PlaneGridPoint(GridPlane plane, int h, int w, int fixedIndex) {
    const PlaneLayout layout = LayoutOf(plane);
    GridPosition p{};
    p[At(layout.horizontal)] = h;
    p[At(layout.vertical)] = w;
    p[At(FixedAxisOf(plane))] = fixedIndex;
    return p;
}

std::string PlaneLegendText(int entry, const ViewSetupStruct& setup, ValueClass valueClass,
                            const std::string& unit) {
    const auto value = [&](double v) { return FormatValue(v, unit); };
    const auto limit = [&](int n) { return value(setup.GetPlaneScale(valueClass, n - 1)); };
    // Entry 0 is the empty class in both modes; entries past the last class give an empty text.
    if (entry == 0) return "empty";
    if (setup.GetPlaneThresholdVisible()) {
        const std::string threshold = value(setup.GetThreshold(valueClass));
        if (entry == 1) return "Smaller than " + threshold;
        if (entry == 2) return "Bigger than " + threshold;
        return {};
    }
    if (entry == 1) return value(0) + " - " + limit(1);
    if (entry >= 2 && entry <= ViewSetupStruct::kPlaneLimitCount)
        return limit(entry - 1) + " - " + limit(entry);
    if (entry == ViewSetupStruct::kPlaneLimitCount + 1)
        return "Bigger than " + limit(ViewSetupStruct::kPlaneLimitCount);
    return {};
}

const PlaneChart& PlaneView::Show(OrvMatrixDataset& grid, MatrixSelection& selection,
                                  ViewSetupStruct& setup, PlotArea plot) {
    // Draw does not clamp by itself, so calling it directly reads the texts as they stand.
    selection.ClampPlaneTexts(ExtentOf(grid));
    return Draw(grid, selection, setup, plot);
}

const PlaneChart& PlaneView::Draw(OrvMatrixDataset& grid, MatrixSelection& selection,
                                  ViewSetupStruct& setup, PlotArea plot) {
    // SelectPlane also clears a chosen axis, so drawing switches the shared selection to plane
    // mode.
    if (!selection.Plane()) selection.SelectPlane(GridPlane::XY);
    PlaneChart& chart = m_chart;
    chart.plane = *selection.Plane();
    const PlaneLayout layout = LayoutOf(chart.plane);
    chart.horizontal = layout.horizontal;
    chart.vertical = layout.vertical;
    chart.fixedIndex = selection.PlaneIndex(chart.plane);
    chart.bubbles.clear();
    chart.bubbleSize = setup.GetBubbleSize();
    chart.flagged = false;

    const ValueClass valueClass = grid.GetValueClass();
    const std::string unit = grid.GetUnitText();
    const double largest = grid.GetMaxValue();
    // The limits are written before the legend is built because FillLegend reads them back from
    // setup.
    SetAutomaticLimits(setup, valueClass, largest);
    FillLegend(chart, setup, valueClass, largest, unit);

    const GridRanges extent = ExtentOf(grid);
    const GridRanges plane = selection.Narrow(extent);
    const std::size_t hAxis = At(chart.horizontal);
    const std::size_t vAxis = At(chart.vertical);
    const auto addBubble = [&](int h, int w) {
        const GridPosition p = PlaneGridPoint(chart.plane, h, w, chart.fixedIndex);
        PlaneBubble bubble{h, w, grid.GetValueAt(p[0], p[1], p[2]), 0, 0};
        // Any cell whose GetValidAt is non-zero adds kGridFlaggedNote to the title.
        if (!chart.flagged && grid.GetValidAt(p[0], p[1], p[2]) != 0) chart.flagged = true;
        bubble.legendEntry = ClassOf(chart.legendValues, bubble.value);
        bubble.color = chart.legend[static_cast<std::size_t>(bubble.legendEntry)].color;
        chart.bubbles.push_back(bubble);
    };

    std::vector<GridPosition> measured = MeasuredPositions(grid, plane);
    // Negative values count as not measured; if no position remains, the chart gets no bubbles at
    // all, not even empty ones.
    std::erase_if(measured,
                  [&](const GridPosition& p) { return grid.GetValueAt(p[0], p[1], p[2]) < 0; });
    if (!measured.empty()) {
        // Computed in long long because the product of two spans each close to the int range would
        // overflow int.
        const long long cells = (static_cast<long long>(plane.max[hAxis]) - plane.min[hAxis] + 1) *
                                (static_cast<long long>(plane.max[vAxis]) - plane.min[vAxis] + 1);
        // The full walk, with h outer and w inner, gives every cell of the plane a bubble,
        // including cells without a measured value.
        if (cells <= kMostPlaneCells) {
            chart.bubbles.reserve(static_cast<std::size_t>(cells));
            for (int h = plane.min[hAxis]; h <= plane.max[hAxis]; ++h)
                for (int w = plane.min[vAxis]; w <= plane.max[vAxis]; ++w)
                    addBubble(h, w);
        } else {
            // Sorting by (h, w) gives the measured bubbles the same order the full walk would
            // have.
            std::sort(measured.begin(), measured.end(),
                      [&](const GridPosition& a, const GridPosition& b) {
                          return std::pair(a[hAxis], a[vAxis]) < std::pair(b[hAxis], b[vAxis]);
                      });
            for (const GridPosition& p : measured)
                addBubble(p[hAxis], p[vAxis]);
        }
    }

    chart.horizontalTitle = GridAxisTitle(chart.horizontal, setup);
    chart.verticalTitle = GridAxisTitle(chart.vertical, setup);
    SetRanges(chart, extent, setup, plot);

    // The marker moves to the last bubble: the largest h, then the largest w, of the full walk or
    // of the measured points.
    if (!chart.bubbles.empty()) {
        const PlaneBubble& last = chart.bubbles.back();
        const GridPosition p = PlaneGridPoint(chart.plane, last.h, last.w, chart.fixedIndex);
        grid.MoveMarker(p[0], p[1], p[2]);
    }
    const GridAxis fixed = FixedAxisOf(chart.plane);
    chart.title = grid.QuantityName() + (chart.flagged ? kGridFlaggedNote : "") + "\nPlane " +
                  PlaneName(chart.plane) + " (" + AxisLetter(fixed) + " = " +
                  grid.FormatAxisPosition(static_cast<int>(fixed), chart.fixedIndex, setup) + ")";
    return chart;
}

// Uses the axes m_chart got from the last Draw; bubbles, legend and title are left as they are.
const PlaneChart& PlaneView::FitToPlot(const OrvMatrixDataset& grid, const ViewSetupStruct& setup,
                                       PlotArea plot) {
    SetRanges(m_chart, ExtentOf(grid), setup, plot);
    return m_chart;
}

std::optional<std::string> MatrixAxisLabel(const std::string& axisTitle, double index,
                                           const ViewSetupStruct& setup) {
    // The first of X, Y, Z found in the title as its letter followed by a space picks the axis.
    for (const GridAxis axis : {GridAxis::X, GridAxis::Y, GridAxis::Z}) {
        if (axisTitle.find(std::string(1, AxisLetter(axis)) + " ") == std::string::npos) continue;
        const int a = static_cast<int>(axis);
        const double spacing = setup.GetIndexDistance(a);
        // A distance of 0 or less gives no label.
        if (spacing <= 0) return std::nullopt;
        // Example: offset 0.5, distance 2 and index 3 give 0.5 + 2 × 2 = 4.5; index 1 sits at the
        // offset itself.
        return FloatToStr(setup.GetIndexOffset(a) + spacing * (index - 1));
    }
    return std::nullopt;
}

} // namespace ombrix
