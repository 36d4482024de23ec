#pragma once
// The number texts of the chart axes and marks, in the current decimal and
// thousand separators.

#include <string>

namespace ombrix {

// Axis labels: at most four decimals, no trailing zeros, and no thousands
// separator, which beside the decimal separator of another region reads as one
// ("12500", "0.0125", "3").
std::string FormatAxisNumber(double value);

// Thousands grouped, at most `maxDecimals` decimals, no trailing zeros.
std::string FormatGroupedNumber(double value, int maxDecimals);

} // namespace ombrix
