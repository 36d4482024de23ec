/*
 * Chooses the engineering prefix for drawn values and builds the value axis shared by the views.
 * PrefixOf fills in the prefix and returns the factor the values are divided by. SettingsValueAxis
 * multiplies the stored Y limits by the caller's multiplier, so they are in the same drawn units
 * as the points.
 */
#include "mainwindow/views/ValueScale.h"

#include "core/base/Ombrix.h"
#include "presentation/ViewSetupStruct.h"

namespace ombrix {

namespace {
constexpr double kLogFloorOfMax = 0.001;
}

ValueScale ScaleForMagnitude(double magnitude, const std::string& unit) {
    ValueScale scale;
    scale.factor = PrefixOf(magnitude, scale.prefix);
    scale.unitText = scale.prefix + unit;
    return scale;
}

std::string ValueAxisTitle(const std::string& quantityName, const ValueScale& scale) {
    return quantityName + " [" + scale.unitText + "]";
}

AxisRange LogSafeRange(double min, double max, bool logarithmic) {
    // Only an exact 0 moves: 0..50 on a logarithmic axis becomes 0.05..50, and a negative minimum
    // is kept.
    if (min == 0 && logarithmic) min = max * kLogFloorOfMax;
    return {min, max};
}

ValueAxis SettingsValueAxis(const ViewSetupStruct& setup, ValueClass valueClass,
                            double multiplier) {
    ValueAxis axis;
    axis.automatic = setup.GetYAutoScale();
    axis.logarithmic = setup.GetYLog();
    // An automatic axis leaves the range unset.
    if (!axis.automatic)
        axis.range = LogSafeRange(setup.GetYMin(valueClass) * multiplier,
                                  setup.GetYMax(valueClass) * multiplier, axis.logarithmic);
    return axis;
}

} // namespace ombrix
