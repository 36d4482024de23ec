/*
 * Implements the grid selection: the index texts kept per axis and per plane, which axis or plane
 * is chosen, and the free functions that turn that choice into index ranges, a caption and a list
 * of values. The texts stay exactly as typed, and only IndexOfText reads them as numbers, so a
 * text that is not an integer acts as index 0 everywhere. Narrow is the central step:
 * SelectionValues hands its ranges to MeasuredPositions, and the plane view does the same. Texts
 * are put back into the grid's range only when ClampAxisTexts or ClampPlaneTexts is called; the
 * setters accept anything.
 */
#include "mainwindow/views/MatrixSelection.h"

#include "core/base/NumberFormat.h"
#include "datasets/OrvMatrixDataset.h"
#include "presentation/ViewSheet.h"

#include <algorithm>

namespace ombrix {

namespace {

std::size_t At(GridAxis axis) {
    return static_cast<std::size_t>(axis);
}
std::size_t At(GridPlane plane) {
    return static_cast<std::size_t>(plane);
}

int IndexOfText(const std::string& text) {
    int value = 0;
    // The parsed value is used only when TryParseInt reports success, so an empty or non-numeric
    // text reads as index 0.
    return TryParseInt(text, value) ? value : 0;
}

// Puts a text holding an integer outside [min, max] back to min; other texts
// (not an integer) stay as typed.
void Clamp(std::string& text, int min, int max) {
    int value = 0;
    // Example: with the range 0..5, the text "7" becomes "0", "-1" becomes "0", and "abc" is kept
    // unchanged.
    if (TryParseInt(text, value) && (value < min || value > max)) text = std::to_string(min);
}

} // namespace

// The bounds are inclusive on all three axes; if any axis has min > max, no position passes.
bool GridRanges::Contains(const GridPosition& p) const {
    for (std::size_t a = 0; a < kGridAxes; ++a)
        if (p[a] < min[a] || p[a] > max[a]) return false;
    return true;
}

GridRanges ExtentOf(const OrvMatrixDataset& grid) {
    GridRanges r;
    // GetExtent fills min and max of X, then of Y, then of Z, in that argument order.
    grid.GetExtent(r.min[0], r.max[0], r.min[1], r.max[1], r.min[2], r.max[2]);
    return r;
}

// YZ, and any value outside the enum, falls through to X.
GridAxis FixedAxisOf(GridPlane plane) {
    switch (plane) {
    case GridPlane::XY:
        return GridAxis::Z;
    case GridPlane::XZ:
        return GridAxis::Y;
    case GridPlane::YZ:
        break;
    }
    return GridAxis::X;
}

char AxisLetter(GridAxis axis) {
    // Relies on the enum values 0, 1, 2 giving 'X', 'Y', 'Z'.
    return static_cast<char>('X' + static_cast<int>(axis));
}

SelectionGroups SelectionGroupsFor(int viewSheet, bool gridDataset) {
    if (viewSheet == eSheetAxis) return {true, false};
    if (viewSheet == eSheetPlane) return {false, true};
    // Any other sheet, and statistic or histogram of a dataset that is not a grid, shows neither
    // group.
    const bool both = gridDataset && (viewSheet == eSheetStatistic || viewSheet == eSheetHistogram);
    return {both, both};
}

void MatrixSelection::SelectAxis(GridAxis axis) {
    m_axis = axis;
    m_plane.reset();
}

void MatrixSelection::SelectPlane(GridPlane plane) {
    m_plane = plane;
    m_axis.reset();
}

void MatrixSelection::SelectNothing() {
    m_axis.reset();
    m_plane.reset();
}

void MatrixSelection::SetAxisText(GridAxis axis, std::string text) {
    m_axisTexts[At(axis)] = std::move(text);
}
void MatrixSelection::SetPlaneText(GridPlane plane, std::string text) {
    m_planeTexts[At(plane)] = std::move(text);
}
const std::string& MatrixSelection::AxisText(GridAxis axis) const {
    return m_axisTexts[At(axis)];
}
const std::string& MatrixSelection::PlaneText(GridPlane plane) const {
    return m_planeTexts[At(plane)];
}
int MatrixSelection::AxisIndex(GridAxis axis) const {
    return IndexOfText(m_axisTexts[At(axis)]);
}
int MatrixSelection::PlaneIndex(GridPlane plane) const {
    return IndexOfText(m_planeTexts[At(plane)]);
}

// Example: with axis Y chosen, axisEdits is {true, false, true} and no plane edit is enabled; with
// nothing chosen every edit stays disabled.
MatrixSelection::Enabled MatrixSelection::EnabledControls() const {
    Enabled enabled;
    if (m_axis)
        for (std::size_t a = 0; a < kGridAxes; ++a)
            enabled.axisEdits[a] = a != At(*m_axis);
    if (m_plane) enabled.planeEdits[At(*m_plane)] = true;
    return enabled;
}

void MatrixSelection::ClampAxisTexts(const GridRanges& extent) {
    for (std::size_t a = 0; a < kGridAxes; ++a)
        Clamp(m_axisTexts[a], extent.min[a], extent.max[a]);
}

void MatrixSelection::ClampPlaneTexts(const GridRanges& extent) {
    // Each plane text is checked against the axis it fixes: the XY text against the Z range, XZ
    // against Y, and YZ against X.
    for (const GridPlane plane : {GridPlane::XY, GridPlane::XZ, GridPlane::YZ}) {
        const std::size_t fixed = At(FixedAxisOf(plane));
        Clamp(m_planeTexts[At(plane)], extent.min[fixed], extent.max[fixed]);
    }
}

GridRanges MatrixSelection::Narrow(const GridRanges& extent) const {
    GridRanges r = extent;
    // The fixed index replaces the axis range instead of being intersected with it, so an
    // unclamped index is used as typed.
    const auto fix = [&r](std::size_t axis, int index) { r.min[axis] = r.max[axis] = index; };
    // Example: extent X 0..4, Y 0..3, Z 0..2, with axis X chosen and texts Y "2" and Z "1", gives
    // X 0..4, Y 2..2, Z 1..1, which is the line along X.
    if (m_axis) {
        for (std::size_t a = 0; a < kGridAxes; ++a)
            if (a != At(*m_axis)) fix(a, IndexOfText(m_axisTexts[a]));
    } else if (m_plane) {
        fix(At(FixedAxisOf(*m_plane)), IndexOfText(m_planeTexts[At(*m_plane)]));
    }
    return r;
}

std::string SelectionCaption(const OrvMatrixDataset& grid, const MatrixSelection& selection,
                             const DatasetViewSettings& settings) {
    const auto position = [&](GridAxis axis, int index) {
        return std::string(1, AxisLetter(axis)) + " = " +
               grid.FormatAxisPosition(static_cast<int>(axis), index, settings);
    };
    // The axis is checked before the plane; the Select methods never leave both of them set.
    if (const std::optional<GridAxis> running = selection.Axis()) {
        std::string text = std::string("Axis ") + AxisLetter(*running) + " (";
        bool first = true;
        for (const GridAxis axis : {GridAxis::X, GridAxis::Y, GridAxis::Z}) {
            if (axis == *running) continue;
            text += (first ? "" : ", ") + position(axis, selection.AxisIndex(axis));
            first = false;
        }
        return text + ")";
    }
    if (const std::optional<GridPlane> plane = selection.Plane()) {
        // Indexed by the GridPlane value, which follows the same order XY, XZ, YZ.
        static constexpr const char* kPlaneNames[] = {"XY", "XZ", "YZ"};
        return std::string("Plane ") + kPlaneNames[At(*plane)] + " (" +
               position(FixedAxisOf(*plane), selection.PlaneIndex(*plane)) + ")";
    }
    return "All grid points";
}

std::vector<GridPosition> MeasuredPositions(const OrvMatrixDataset& grid,
                                            const GridRanges& ranges) {
    std::vector<GridPosition> positions;
    // Several points at the same position end up listed once, through the sort and unique below.
    for (int i = 0; i < grid.GetPointCount(); ++i) {
        const OrvMatrixList& point = grid.GetPoint(i);
        const GridPosition p{point.m_nX, point.m_nY, point.m_nZ};
        if (ranges.Contains(p)) positions.push_back(p);
    }
    // std::array compares element by element, so positions sort by X, then by Y, then by Z.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

std::vector<double> SelectionValues(const OrvMatrixDataset& grid,
                                    const MatrixSelection& selection) {
    std::vector<double> values;
    for (const GridPosition& p : MeasuredPositions(grid, selection.Narrow(ExtentOf(grid)))) {
        const double v = grid.GetValueAt(p[0], p[1], p[2]);
        // Only values of 0 or more are kept; negative ones are treated as having no measured
        // value.
        if (v >= 0) values.push_back(v);
    }
    return values;
}

} // namespace ombrix
