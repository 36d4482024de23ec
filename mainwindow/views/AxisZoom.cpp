/*
 * Zooms and moves chart axis ranges on the axis' own scale, which is the value itself for a linear
 * axis and its base-ten logarithm for a logarithmic one. Each result is converted back to values
 * and kept only if Drawable accepts it. Drawable requires finite ends in rising order, a magnitude
 * below 1e250, and a span above both an absolute floor and a share of the magnitude.
 */
#include "mainwindow/views/AxisZoom.h"

#include <algorithm>
#include <cmath>

namespace ombrix {

namespace {

// Ends closer than this share of their size are one double apart or so: the
// axis could no longer tell its ticks apart.
constexpr double kMinRelativeSpan = 1e-12;
// Beyond this the chart's own arithmetic overflows.
constexpr double kMaxMagnitude = 1e250;
// The absolute floor on the span, applied besides the relative one.
constexpr double kMinSpan = 1e-280;

bool Drawable(AxisRange range) {
    if (!std::isfinite(range.min) || !std::isfinite(range.max) || !(range.max > range.min))
        return false;
    const double magnitude = std::max(std::fabs(range.min), std::fabs(range.max));
    const double span = range.max - range.min;
    // For [1e6, 1e6 + 1e-7] the span 1e-7 is under 1e-12 × 1e6 = 1e-6, so it is refused.
    return magnitude < kMaxMagnitude && span > kMinSpan && span > kMinRelativeSpan * magnitude;
}

// The range whose ends lie at `low` and `high` on the axis' scale.
std::optional<AxisRange> FromScaleRange(double low, double high, AxisScale scale) {
    // The check runs on the values, so a logarithmic result too wide or narrow as numbers is
    // caught too.
    const AxisRange range{ValueAtScalePosition(low, scale), ValueAtScalePosition(high, scale)};
    if (!Drawable(range)) return std::nullopt;
    return range;
}

} // namespace

std::optional<double> ScalePosition(double value, AxisScale scale) {
    if (!std::isfinite(value)) return std::nullopt;
    if (scale == AxisScale::Linear) return value;
    // Zero, negatives and NaN have no place on a logarithmic axis.
    if (!(value > 0)) return std::nullopt;
    return std::log10(value);
}

double ValueAtScalePosition(double position, AxisScale scale) {
    return scale == AxisScale::Linear ? position : std::pow(10.0, position);
}

double WheelZoomFactor(double notches) {
    // One notch forward gives 0.8, one back 1.25, two forward 0.64.
    return std::pow(kWheelZoomStep, notches);
}

std::optional<AxisRange> ZoomedAbout(AxisRange range, double anchor, double factor,
                                     AxisScale scale) {
    if (!std::isfinite(factor) || !(factor > 0) || !Drawable(range)) return std::nullopt;
    const std::optional<double> low = ScalePosition(range.min, scale);
    const std::optional<double> high = ScalePosition(range.max, scale);
    const std::optional<double> at = ScalePosition(anchor, scale);
    if (!low || !high || !at) return std::nullopt;
    // Linear [0, 10] with anchor 2 and factor 0.5 gives [1, 6], where the anchor stays at a fifth
    // of the width. Logarithmic [1, 1000] with anchor 10 gives positions [0.5, 2], which is [√10,
    // 100].
    return FromScaleRange(*at - (*at - *low) * factor, *at + (*high - *at) * factor, scale);
}

std::optional<AxisRange> MovedBy(AxisRange range, double share, AxisScale scale) {
    if (!std::isfinite(share) || !Drawable(range)) return std::nullopt;
    const std::optional<double> low = ScalePosition(range.min, scale);
    const std::optional<double> high = ScalePosition(range.max, scale);
    if (!low || !high) return std::nullopt;
    // The shift is measured on the scale, so logarithmic [1, 100] moved by 0.5 becomes [10, 1000].
    const double shift = (*high - *low) * share;
    return FromScaleRange(*low + shift, *high + shift, scale);
}

} // namespace ombrix
