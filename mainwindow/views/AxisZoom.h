#pragma once
// The range arithmetic of the mouse on a chart axis: zooming about the value
// under the pointer, moving the view by a share of its width, and the scroll
// bar's position along the data. A logarithmic axis does all of it in powers
// of ten, so that a step looks the same wherever the axis stands.

#include "mainwindow/views/ChartTypes.h"

#include <optional>

namespace ombrix {

enum class AxisScale { Linear, Logarithmic };

// Where a value lies on the axis' own scale: the value itself, or its power of
// ten; none for a value the scale cannot show. And back.
std::optional<double> ScalePosition(double value, AxisScale scale);
double ValueAtScalePosition(double position, AxisScale scale);

// The span a wheel turn leaves: each notch forward shows this share of the
// span before it, each notch back the inverse. `notches` may be fractional
// (fine-stepped wheels and touch pads report parts of a notch).
inline constexpr double kWheelZoomStep = 0.8;
double WheelZoomFactor(double notches);

// The range zoomed by `factor` about `anchor`: the anchor keeps its place
// within the range, the span becomes `factor` times as wide (below 1 closer,
// above 1 farther). None where the result could not be drawn: a factor or
// anchor that is not a positive finite number where it must be, a range or
// anchor off a logarithmic axis' positive domain, or a span too narrow to
// tell its ends apart or too wide to compute with.
std::optional<AxisRange> ZoomedAbout(AxisRange range, double anchor, double factor,
                                     AxisScale scale);

// The range moved by `share` of its own width, towards higher values when
// positive. None where ZoomedAbout would refuse the range.
std::optional<AxisRange> MovedBy(AxisRange range, double share, AxisScale scale);

} // namespace ombrix
