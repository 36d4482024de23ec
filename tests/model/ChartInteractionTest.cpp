/*
 * Tests chart helpers that work without a window: the outward nearest-point search by pixel x, the
 * pointer mode and marker grab rules, the marker pen colour and text split, the zoom state's
 * arming and undo, scroll bar syncing and placement, and the marker point of each view kind. Most
 * tests run tables of inputs and expected results through a loop, while the marker test uses the
 * ViewTest fixture to build a spectrum from a value vector.
 */
#include "ViewFixtures.h"

#include "mainwindow/views/ChartInteraction.h"
#include "mainwindow/views/PlaneView.h"
#include "presentation/ViewSetupStruct.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ombrix;
using namespace ombrix::test;

namespace {

// Adapts a vector of pixel x positions to NearestPointByX, which takes a count and an accessor
// instead of a container; the lambda captures the vector by reference and is used only during the
// call.
int Nearest(const std::vector<double>& pixels, int start, double x) {
    return NearestPointByX(
        static_cast<int>(pixels.size()), [&](int i) { return pixels[static_cast<std::size_t>(i)]; },
        start, x);
}

TEST(NearestPointByX, SearchesOutwardAndLetsTheLaterOfEqualPointsWin) {
    struct Case {
        std::vector<double> pixels;
        int start;
        double x;
        int expected;
    };
    // Points lie 10 pixels apart, so from start 0 the x of 31 is nearest point 3 (1 pixel off),
    // and from start 4 the x of 9 is nearest point 1.
    const std::vector<double> even{0, 10, 20, 30, 40};
    const Case cases[] = {
        {even, 0, 31, 3},
        {even, 4, 9, 1},
        {even, 2, 20, 2},
        // Halfway between 1 and 2: the one reached later wins, so the answer
        // depends on the side the search comes from.
        {even, 0, 15, 2},
        {even, 4, 15, 1},
        // Several points on one pixel (a dense series): the last one looked at.
        {{10, 10, 10}, 1, 10, 2},
        {{0, 10, 10, 10, 30}, 0, 11, 3},
        // Not a point of the series, or no pixel to compare: the start stays.
        {even, -1, 15, -1},
        {even, 5, 15, 5},
        {{std::numeric_limits<double>::quiet_NaN(), 10}, 0, 10, 0},
        {{0, std::numeric_limits<double>::quiet_NaN(), 20}, 0, 20, 0},
    };
    // The streamed start and x name a failing case, since the rows carry no names.
    for (const Case& c : cases)
        EXPECT_EQ(Nearest(c.pixels, c.start, c.x), c.expected)
            << "start " << c.start << " x " << c.x;
}

TEST(ChartPointer, CursorRules) {
    // The third flag is needed for any drag mode; with it, the second flag gives a zoom drag even
    // when the first is also set, and the first without the second gives a marker drag.
    EXPECT_EQ(PointerModeFor(false, false, true), PointerMode::Arrow);
    EXPECT_EQ(PointerModeFor(true, false, false), PointerMode::Arrow);
    EXPECT_EQ(PointerModeFor(false, true, false), PointerMode::Arrow);
    EXPECT_EQ(PointerModeFor(false, true, true), PointerMode::ZoomDrag);
    EXPECT_EQ(PointerModeFor(true, true, true), PointerMode::ZoomDrag);
    EXPECT_EQ(PointerModeFor(true, false, true), PointerMode::MarkerDrag);

    // A marker at (100, 60) is grabbed within 7 pixels on each axis: (107, 53) is 7 off both ways
    // and grabs, while (108, 60) is 8 off in x and (100, 68) is 8 off in y, and neither grabs.
    EXPECT_TRUE(MarkerGrabbed(107, 53, 100, 60, false, false));
    EXPECT_FALSE(MarkerGrabbed(108, 60, 100, 60, false, false));
    EXPECT_FALSE(MarkerGrabbed(100, 68, 100, 60, false, true));
    // A drag in progress keeps the marker however far the pointer runs ahead.
    EXPECT_TRUE(MarkerGrabbed(300, 60, 100, 60, true, true));
    // With the last flag clear, the fifth flag alone does not hold a marker 200 pixels away.
    EXPECT_FALSE(MarkerGrabbed(300, 60, 100, 60, true, false));

    // Only red changes, to 255 minus its value: 255 becomes 0 and 12 becomes 243, while green and
    // blue pass through.
    EXPECT_EQ(MarkerPenColor(RgbColor(255, 255, 255)), RgbColor(0, 255, 255));
    EXPECT_EQ(MarkerPenColor(RgbColor(12, 34, 56)), RgbColor(243, 34, 56));

    // A CRLF pair splits the text and is dropped from both lines; text without a break stays one
    // line.
    EXPECT_EQ(MarkerTextLines("MARKER: 10:00:05\r\nVALUE: 2 \xB5T"),
              (std::vector<std::string>{"MARKER: 10:00:05", "VALUE: 2 \xB5T"}));
    EXPECT_EQ(MarkerTextLines("one line"), (std::vector<std::string>{"one line"}));
    EXPECT_EQ(MarkerTextLines("a\nb\nc").size(), 2u);
}

TEST(ChartZoom, ArmingZoomingAndUndoing) {
    ZoomState zoom;
    // ZoomIn only arms the state; the next zoom or unzoom report ends the arming.
    zoom.ZoomIn();
    EXPECT_TRUE(zoom.Armed());
    zoom.Zoomed(ZoomableChart::Graph);
    EXPECT_FALSE(zoom.Armed());
    EXPECT_TRUE(zoom.GraphZoomed());
    zoom.ZoomIn();
    // Unzooming the spectrum leaves the graph's zoom flag as it was.
    zoom.Unzoomed(ZoomableChart::Spectrum);
    EXPECT_FALSE(zoom.Armed());
    EXPECT_TRUE(zoom.GraphZoomed());
    zoom.ZoomIn();
    // ZoomOut maps its number to the chart to unzoom, 1 giving the graph, 4 the axis chart and 3
    // none, and it also drops a pending ZoomIn.
    EXPECT_EQ(zoom.ZoomOut(1), ZoomableChart::Graph);
    EXPECT_FALSE(zoom.Armed());
    EXPECT_EQ(zoom.ZoomOut(4), ZoomableChart::Axis);
    EXPECT_EQ(zoom.ZoomOut(3), std::nullopt);
    zoom.Unzoomed(ZoomableChart::Graph);
    EXPECT_FALSE(zoom.GraphZoomed());
    // Zoomed again so that SettingsApplied has a graph zoom to clear without any unzoom report.
    zoom.Zoomed(ZoomableChart::Graph);
    zoom.SettingsApplied();
    EXPECT_FALSE(zoom.GraphZoomed());
}

TEST(ChartScroll, BarsFollowTheAxisAndMoveIt) {
    // A true first flag disables the bar whatever the value.
    EXPECT_FALSE(SyncScrollBar(true, 25, 0, 100).enabled);
    // The position is the value cut to an integer, 25.5 giving 25, and held to the range, so -10
    // gives 0 and 500 gives 100.
    const ScrollBarState at25 = SyncScrollBar(false, 25.5, 0, 100);
    EXPECT_TRUE(at25.enabled);
    EXPECT_EQ(at25.position, 25);
    EXPECT_EQ(SyncScrollBar(false, -10, 0, 100).position, 0);
    EXPECT_EQ(SyncScrollBar(false, 500, 0, 100).position, 100);
    // A range with no width keeps the bar enabled but at position 0.
    const ScrollBarState flat = SyncScrollBar(false, 5, 5, 5);
    EXPECT_TRUE(flat.enabled);
    EXPECT_FALSE(flat.position);

    // Scrolling to 30 moves the 10-wide axis window to 60-70, keeping its width.
    const AxisRange moved = ScrolledRange(30, {10, 20}, 0, 200);
    EXPECT_DOUBLE_EQ(moved.min, 60);
    EXPECT_DOUBLE_EQ(moved.max, 70);

    // In a 400 by 300 area with 16-pixel bars, both bars stop 4 pixels short of the far edges, at
    // 396 across and 296 down.
    const ScrollBarPlacement p = PlaceScrollBars(400, 300, 16);
    EXPECT_EQ(p.hTop + 16, 296);
    EXPECT_EQ(p.hWidth, 396);
    EXPECT_EQ(p.vLeft + 16, 396);
    EXPECT_EQ(p.vHeight, 296);
}

class ChartMarker : public ViewTest {};

TEST_F(ChartMarker, MarkerPointsOfTheViews) {
    // The index of the exact value is returned, so 4 gives 2 and the absent 3 gives nothing.
    EXPECT_EQ(AxisMarkerPoint({1, 2, 4, 5}, 4), 2);
    EXPECT_EQ(AxisMarkerPoint({1, 2, 4, 5}, 3), std::nullopt);

    MatrixSelection selection;
    selection.SelectAxis(GridAxis::Y);
    selection.SetAxisText(GridAxis::X, "3");
    selection.SetAxisText(GridAxis::Z, "2");
    // With Y as the selected axis, 7 fills Y, and the X and Z texts of the selection fill the
    // other two coordinates.
    EXPECT_EQ(AxisGridPoint(GridAxis::Y, 7, selection), (GridPosition{3, 7, 2}));

    const std::vector<PlaneBubble> bubbles{{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    // A marker exists only where a bubble sits; none is at (3, 1).
    const auto marker = PlaneMarkerPoint(bubbles, 2, 2);
    ASSERT_TRUE(marker);
    EXPECT_DOUBLE_EQ(marker->x, 2);
    EXPECT_DOUBLE_EQ(marker->y, 2);
    EXPECT_FALSE(PlaneMarkerPoint(bubbles, 3, 1));

    std::vector<double> values(100, 1e-8);
    values[49] = values[51] = 2e-7;
    values[50] = 1e-6;
    auto spectrum = MakeSpectrum(values, 1);
    spectrum->SetCursor(48);
    // The marker stays at cursor index 48 with its y scaled by the given 1e-6, so 1e-8 becomes
    // 0.01; the peak is found near index 50 with y close to 1.
    const SpectrumMarker m = SpectrumMarkerOf(*spectrum, 1e-6, ViewSetup());
    EXPECT_DOUBLE_EQ(m.marker.x, 48);
    EXPECT_NEAR(m.marker.y, 0.01, 1e-12);
    ASSERT_TRUE(m.peak);
    EXPECT_NEAR(m.peak->x, 50, 0.5);
    EXPECT_GT(m.peak->y, 0.99);
}

} // namespace
