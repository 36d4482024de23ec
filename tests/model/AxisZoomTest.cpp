// The range arithmetic of the wheel, the middle-button drag and the scroll
// bars, on linear and logarithmic axes.

#include "mainwindow/views/AxisZoom.h"
#include "mainwindow/views/ChartInteraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ombrix;

namespace {

// Stands in for factors, anchors and shares that are not numbers, all of which must be refused.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The time axis counts in days, so one second is 1/86400.
constexpr double kSecond = 1.0 / 86400.0;
// 15/03/2024 10:00:00 as the charts' time axis counts it.
constexpr double kTen = 45366.0 + 10.0 / 24.0;

constexpr AxisScale kLin = AxisScale::Linear;
constexpr AxisScale kLog = AxisScale::Logarithmic;

// Two empty results match. A mismatch in presence stops the helper through ASSERT_EQ before it
// compares the ends.
void ExpectRange(const std::optional<AxisRange>& actual, std::optional<AxisRange> expected,
                 double tolerance) {
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!expected) return;
    EXPECT_NEAR(actual->min, expected->min, tolerance);
    EXPECT_NEAR(actual->max, expected->max, tolerance);
}

TEST(AxisZoom, ZoomKeepsTheAnchorInPlaceLinearlyOrInPowersOfTen) {
    struct Case {
        const char* what;
        AxisRange range;
        double anchor;
        double factor;
        AxisScale scale;
        std::optional<AxisRange> expected;
        double tolerance;
    };
    const double p = std::pow(10.0, 0.5);
    // Linear worked example: with anchor 25 and factor 0.8, the new minimum is 25 − 25·0.8 = 5 and
    // the new maximum is 25 + 75·0.8 = 85. Log example: 1 to 10000 is 0 to 4 decades, and anchor
    // 10 sits at 1, so the ends become 1 − 0.8 = 0.2 and 1 + 3·0.8 = 3.4. Ends that are not
    // positive on a log axis, factors that are not positive or not numbers, empty or swapped
    // ranges, and results too narrow or too wide all give no range.
    const Case cases[] = {
        {"a quarter in, one notch", {0, 100}, 25, 0.8, kLin, AxisRange{5, 85}, 1e-12},
        {"at the right end", {0, 100}, 100, 0.5, kLin, AxisRange{50, 100}, 1e-12},
        {"out again", {10, 20}, 15, 2, kLin, AxisRange{5, 25}, 1e-12},
        {"ten minutes of time, 100 s in",
         {kTen, kTen + 600 * kSecond},
         kTen + 100 * kSecond,
         0.8,
         kLin,
         AxisRange{kTen + 20 * kSecond, kTen + 500 * kSecond},
         1e-3 * kSecond},
        {"log decade in the middle", {10, 1000}, 100, 0.5, kLog, AxisRange{100 / p, 100 * p}, 1e-9},
        {"log, anchor near the low end",
         {1, 10000},
         10,
         0.8,
         kLog,
         AxisRange{std::pow(10.0, 0.2), std::pow(10.0, 3.4)},
         1e-9},
        {"log range from zero", {0, 1000}, 10, 0.8, kLog, std::nullopt, 0},
        {"log anchor below zero", {1, 1000}, -5, 0.8, kLog, std::nullopt, 0},
        {"no factor", {0, 100}, 50, 0, kLin, std::nullopt, 0},
        {"negative factor", {0, 100}, 50, -1, kLin, std::nullopt, 0},
        {"factor not a number", {0, 100}, 50, kNaN, kLin, std::nullopt, 0},
        {"anchor not a number", {0, 100}, kNaN, 0.8, kLin, std::nullopt, 0},
        {"empty range", {5, 5}, 5, 0.8, kLin, std::nullopt, 0},
        {"ends swapped", {100, 0}, 50, 0.8, kLin, std::nullopt, 0},
        {"ends no longer apart", {kTen, kTen + kSecond}, kTen, 1e-9, kLin, std::nullopt, 0},
        {"beyond what can be drawn", {0, 100}, 50, 1e300, kLin, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRange(ZoomedAbout(c.range, c.anchor, c.factor, c.scale), c.expected, c.tolerance);
    }
}

TEST(AxisZoom, MoveShiftsByAShareOfTheWidthOnTheAxisScale) {
    struct Case {
        AxisRange range;
        double share;
        AxisScale scale;
        std::optional<AxisRange> expected;
    };
    // On a linear axis, 10..20 shifted by half its width becomes 15..25. On a log axis the shift
    // is in decades: 1..3 moved by 0.5 of its two decades becomes 2..4, which is 100..10000.
    const Case cases[] = {
        {{10, 20}, 0.5, kLin, AxisRange{15, 25}},
        {{10, 20}, -1, kLin, AxisRange{0, 10}},
        {{10, 1000}, 0.5, kLog, AxisRange{100, 10000}},
        {{10, 1000}, -0.25, kLog, AxisRange{std::pow(10.0, 0.5), std::pow(10.0, 2.5)}},
        {{0, 10}, 0.5, kLog, std::nullopt},
        {{10, 20}, kNaN, kLin, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.min << ".." << c.range.max << " by " << c.share);
        ExpectRange(MovedBy(c.range, c.share, c.scale), c.expected, 1e-9);
    }
}

TEST(AxisZoom, WheelNotchesMultiply) {
    // These checks hold only if the factor behaves as kWheelZoomStep raised to the number of
    // notches, fractional or negative.
    EXPECT_DOUBLE_EQ(WheelZoomFactor(1), kWheelZoomStep);
    EXPECT_DOUBLE_EQ(WheelZoomFactor(-1), 1 / kWheelZoomStep);
    EXPECT_DOUBLE_EQ(WheelZoomFactor(0.5) * WheelZoomFactor(0.5), kWheelZoomStep);
    EXPECT_DOUBLE_EQ(WheelZoomFactor(3) * WheelZoomFactor(-3), 1);
    // Zooming in and out again by the wheel gives the range back.
    const AxisRange start{kTen, kTen + 600 * kSecond};
    const double anchor = kTen + 123 * kSecond;
    const auto in = ZoomedAbout(start, anchor, WheelZoomFactor(2), kLin);
    ASSERT_TRUE(in);
    // Zooming in and back out restores the range to within a millionth of a second.
    ExpectRange(ZoomedAbout(*in, anchor, WheelZoomFactor(-2), kLin), start, 1e-6 * kSecond);
}

TEST(AxisScrollBar, ALogarithmicAxisScrollsInPowersOfTen) {
    // Data from 10 Hz to 10 kHz, an axis one decade wide.
    EXPECT_EQ(SyncScrollBar(false, 100, 10, 10000, kLog).position, 33);
    // Position 50 puts the minimum halfway through those decades, at 10^2.5, and keeps the axis
    // one decade wide.
    const AxisRange half = ScrolledRange(50, {10, 100}, 10, 10000, kLog);
    EXPECT_NEAR(half.min, std::pow(10.0, 2.5), 1e-9);
    EXPECT_NEAR(half.max / half.min, 10, 1e-9);
    // Measured linearly the same bar would push the decade to 5 kHz, where it
    // would shrink to a sliver of itself.
    const AxisRange linear = ScrolledRange(50, {10, 100}, 10, 10000, kLin);
    // Linearly, the minimum is 10 + half of 9990 = 5005, and the width of 90 is kept.
    EXPECT_DOUBLE_EQ(linear.min, 5005);
    EXPECT_DOUBLE_EQ(linear.max, 5095);

    // Data reaching zero or below leave a logarithmic axis where it is.
    const AxisRange off = ScrolledRange(50, {10, 100}, 0, 10000, kLog);
    EXPECT_EQ(off, (AxisRange{10, 100}));
    const ScrollBarState unplaced = SyncScrollBar(false, 10, 0, 10000, kLog);
    EXPECT_TRUE(unplaced.enabled);
    // The bar stays enabled but gets no position.
    EXPECT_FALSE(unplaced.position);
}

TEST(AxisScrollBar, EachArrowStepLandsOnTheNextPosition) {
    // The bar moves the axis, the axis puts the bar back: an arrow click must
    // not find the bar one step short for a rounding of the last digit.
    struct Case {
        AxisScale scale;
        AxisRange axis;
        double dataMin, dataMax;
    };
    const Case cases[] = {
        {kLin, {kTen, kTen + 60 * kSecond}, kTen, kTen + 3600 * kSecond},
        {kLin, {0.1, 0.3}, 0.1, 0.7},
        {kLog, {5, 50}, 5, 2000},
        {kLog, {1e-9, 1e-8}, 1e-9, 3e-4},
    };
    for (const Case& c : cases) {
        AxisRange axis = c.axis;
        // Each range the bar produces becomes the axis for the next step, so any rounding drift
        // would add up over the whole run.
        for (int position = 0; position <= kScrollMax; ++position) {
            axis = ScrolledRange(position, axis, c.dataMin, c.dataMax, c.scale);
            const ScrollBarState bar =
                SyncScrollBar(false, axis.min, c.dataMin, c.dataMax, c.scale);
            // Scrolling to a position and syncing back must land on exactly that position.
            ASSERT_EQ(bar.position, position) << c.dataMin << ".." << c.dataMax;
        }
        // The width held all the way.
        if (c.scale == kLog)
            EXPECT_NEAR(axis.max / axis.min, c.axis.max / c.axis.min, 1e-9);
        else
            EXPECT_NEAR(axis.max - axis.min, c.axis.max - c.axis.min, 1e-9 * c.axis.max);
    }
}

} // namespace
