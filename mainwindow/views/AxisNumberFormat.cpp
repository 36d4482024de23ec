/*
 * Formats numbers in fixed notation, rounded to at most a given number of decimals, with trailing
 * zeros dropped. The integer digits are grouped in threes only on request, and the current format
 * supplies the separators.
 */
#include "mainwindow/views/AxisNumberFormat.h"

#include "core/base/FormatSettings.h"

#include <charconv>
#include <cmath>

namespace ombrix {

namespace {

constexpr int kAxisDecimals = 4;

std::string FormatFixedNumber(double value, int maxDecimals, bool grouped) {
    // NaN and infinities give an empty text.
    if (!std::isfinite(value)) return {};
    char buffer[400];
    // Digits are produced for the magnitude only, and the sign is added after grouping. Precision
    // maxDecimals makes to_chars round at that decimal.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::fixed, maxDecimals);
    std::string digits(buffer, result.ptr);
    const auto point = digits.find('.');
    std::string integer = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    const FormatSettings& fs = CurrentFormat();
    std::string digitsText;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // A separator goes before each digit that leaves a multiple of three digits after it, so
        // grouped 12500 gives "12" + separator + "500".
        if (grouped && i > 0 && (integer.size() - i) % 3 == 0) digitsText += fs.ThousandSeparator;
        digitsText += integer[i];
    }
    // A small negative number that rounds to nothing, such as -0.00001 with four decimals, prints
    // "0" without a minus sign.
    const bool zero = integer == "0" && fraction.empty();
    std::string text = (value < 0 && !zero) ? "-" + digitsText : digitsText;
    if (!fraction.empty()) text += fs.DecimalSeparator + fraction;
    return text;
}

} // namespace

std::string FormatAxisNumber(double value) {
    return FormatFixedNumber(value, kAxisDecimals, false);
}

std::string FormatGroupedNumber(double value, int maxDecimals) {
    return FormatFixedNumber(value, maxDecimals, true);
}

} // namespace ombrix
