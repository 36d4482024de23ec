/*
 * Builds the axis page chart of a grid dataset along the line a MatrixSelection picks.
 * DrawAxisLine chooses the running axis, defaulting to X, and collects the measured positions of
 * the narrowed grid, skipping negative values. It picks a ValueScale from the largest value or the
 * set maximum, scales points and threshold alike, flags the line when any point's valid flag is
 * non-zero, and builds the titles. It changes both arguments: it selects an axis in the selection
 * and moves the grid's marker. ShowAxis clamps the typed indices before drawing.
 */
#include "mainwindow/views/AxisLineView.h"

#include "datasets/OrvMatrixDataset.h"
#include "presentation/ViewSetupStruct.h"

#include <algorithm>

namespace ombrix {

namespace {

// The enum value serves as the index into GridPosition, whose entries are built in X, Y, Z order.
std::size_t At(GridAxis axis) {
    return static_cast<std::size_t>(axis);
}

// "\nAxis Y (X = 2, Z = 1)": the running axis with the fixed positions.
std::string LineSubtitle(const OrvMatrixDataset& grid, GridAxis running, const GridPosition& fixed,
                         const DatasetViewSettings& settings) {
    // The two fixed axes are listed in X, Y, Z order, with a comma only between them. Each
    // position is formatted by the grid with the view settings, so it may show as a length.
    std::string text = std::string("\nAxis ") + AxisLetter(running) + " (";
    bool first = true;
    for (const GridAxis axis : {GridAxis::X, GridAxis::Y, GridAxis::Z}) {
        if (axis == running) continue;
        if (!first) text += ", ";
        first = false;
        text += std::string(1, AxisLetter(axis)) + " = " +
                grid.FormatAxisPosition(static_cast<int>(axis), fixed[At(axis)], settings);
    }
    return text + ")";
}

} // namespace

AxisLineStyle AxisLineStyleOf(const ViewSetupStruct& setup) {
    AxisLineStyle style;
    style.valueAutomatic = setup.GetYAutoScale();
    style.valueLogarithmic = setup.GetYLog();
    style.lineColor = setup.GetColors(eColorAxisLine);
    style.lineWidth = setup.GetLineWidth(eWidthAxisLine);
    style.thresholdVisible = setup.GetThresholdVisible();
    style.thresholdColor = setup.GetColors(eColorThreshold);
    style.thresholdWidth = setup.GetLineWidth(eWidthThreshold);
    return style;
}

std::string GridAxisTitle(GridAxis axis, const ViewSetupStruct& setup) {
    // A non-zero index distance for this axis means the grid has a spacing, so the title is in
    // metres.
    const bool metres = setup.GetIndexDistance(static_cast<int>(axis)) != 0;
    return std::string(1, AxisLetter(axis)) + (metres ? " Length [m]" : " Index");
}

AxisLineChart DrawAxisLine(OrvMatrixDataset& grid, MatrixSelection& selection,
                           const ViewSetupStruct& setup) {
    // Writes the default choice back into the selection, so later reads and the marker helpers see
    // X as well.
    if (!selection.Axis()) selection.SelectAxis(GridAxis::X);
    AxisLineChart chart;
    chart.axis = *selection.Axis();
    const std::size_t running = At(chart.axis);
    const GridPosition fixed{selection.AxisIndex(GridAxis::X), selection.AxisIndex(GridAxis::Y),
                             selection.AxisIndex(GridAxis::Z)};

    const GridRanges line = selection.Narrow(ExtentOf(grid));
    std::vector<std::pair<int, double>> measured;
    double largest = 0;
    for (const GridPosition& p : MeasuredPositions(grid, line)) {
        const double v = grid.GetValueAt(p[0], p[1], p[2]);
        // Negative values are not drawn and do not count toward the largest. With no value left,
        // the automatic scale sees zero, because largest starts at 0.
        if (v < 0) continue;
        measured.emplace_back(p[running], v);
        largest = std::max(largest, v);
    }

    const ValueClass valueClass = grid.GetValueClass();
    // The automatic scale sizes the prefix to the largest drawn value; otherwise the setup's
    // maximum for the value class decides it.
    chart.scale = ScaleForMagnitude(setup.GetYAutoScale() ? largest : setup.GetYMax(valueClass),
                                    grid.GetUnitText());
    const double k = chart.scale.Multiplier();
    chart.valueAxis = SettingsValueAxis(setup, valueClass, k);
    chart.valueAxisTitle = ValueAxisTitle(grid.QuantityName(), chart.scale);
    chart.indexAxisTitle = GridAxisTitle(chart.axis, setup);

    // The threshold gets the same multiplier as the points, so both lines share the drawn prefix.
    const double threshold = setup.GetThreshold(valueClass) * k;
    // p keeps the fixed indices; only its running coordinate changes per point to query the valid
    // flag. Once a flag is found, later points are not checked.
    GridPosition p = fixed;
    for (const auto& [index, value] : measured) {
        chart.points.push_back({static_cast<double>(index), value * k});
        chart.thresholdPoints.push_back({static_cast<double>(index), threshold});
        chart.runningIndices.push_back(index);
        p[running] = index;
        if (!chart.flagged && grid.GetValidAt(p[0], p[1], p[2]) != 0) chart.flagged = true;
    }

    chart.title = grid.QuantityName() + (chart.flagged ? kGridFlaggedNote : "") +
                  LineSubtitle(grid, chart.axis, fixed, setup);
    // With no drawn point the marker stays where it was.
    if (!chart.runningIndices.empty()) {
        p[running] = chart.runningIndices.back();
        grid.MoveMarker(p[0], p[1], p[2]);
    }
    return chart;
}

AxisLineChart ShowAxis(OrvMatrixDataset& grid, MatrixSelection& selection,
                       const ViewSetupStruct& setup) {
    // Clamping first keeps the fixed indices read by DrawAxisLine inside the grid.
    selection.ClampAxisTexts(ExtentOf(grid));
    return DrawAxisLine(grid, selection, setup);
}

} // namespace ombrix
