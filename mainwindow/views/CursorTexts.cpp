/*
 * Builds the three foot lines for two cursors on a timed series, a spectrum or an axis line, each
 * from plain numbers passed in. Each builder writes A and B in the same way, then a difference
 * line. In that line a value difference appears only when both cursors carry a value; otherwise it
 * reads kNoValue. The spectrum builder takes its ratio from AmplitudeRatioDb. The series and axis
 * builders share SignedValue, so a positive difference shows an explicit plus.
 */
#include "mainwindow/views/CursorTexts.h"

#include "core/base/NumberFormat.h"
#include "core/base/Ombrix.h"
#include "datasets/SeriesRange.h"

#include <cmath>

namespace ombrix {

namespace {

constexpr const char* kNoValue = "?";

// A difference carries its sign either way, so that B below A cannot be read
// as B above it.
std::string SignedValue(double difference, const std::string& unit) {
    const std::string text = FormatValue(difference, unit);
    // Only a difference above 0 gets the "+"; a negative or zero difference is left as FormatValue
    // writes it.
    return difference > 0 ? "+" + text : text;
}

std::string SampleText(const SeriesCursor& cursor, const std::string& unit) {
    // A flagged sample shows the text ValidText gives for its validity code in place of a value.
    return cursor.valid == eValidOK ? FormatValue(cursor.value, unit) : ValidText(cursor.valid);
}

std::string AxisPosition(int index, double distance, double offset) {
    // Example: index 3, distance 0.5 and offset 1 give 1 + 0.5 × 2 = 2 m, so index 1 stands at the
    // offset itself. Without a positive distance the bare index is shown.
    if (distance > 0) return FormatValue(offset + distance * (static_cast<double>(index) - 1), "m");
    return std::to_string(index);
}

std::string AxisValue(const AxisCursor& cursor, const std::string& unit) {
    // A value below 0 marks a grid point without a measurement.
    return cursor.value >= 0 ? FormatValue(cursor.value, unit) : kNoValue;
}

} // namespace

CursorTexts SeriesCursorText(const SeriesCursor& a, const SeriesCursor& b,
                             const std::string& unit) {
    CursorTexts texts;
    texts.a = "A: " + TimeToStr(a.time) + ", " + SampleText(a, unit);
    texts.b = "B: " + TimeToStr(b.time) + ", " + SampleText(b, unit);
    // Both samples must be unflagged, because a flagged sample's value is not a reading to
    // subtract.
    const bool bothValues = a.valid == eValidOK && b.valid == eValidOK;
    texts.difference = "B - A: " + SpanText(b.time - a.time) + ", " +
                       (bothValues ? SignedValue(b.value - a.value, unit) : kNoValue);
    return texts;
}

bool AmplitudeRatioDb(double a, double b, double& ratio, double& decibel) {
    // Written as negations so that a NaN amplitude, which fails every comparison, is also
    // rejected.
    if (!(a > 0) || !(b > 0)) return false;
    ratio = b / a;
    decibel = 20.0 * std::log10(ratio);
    // Checked because a tiny positive a can make b / a overflow to infinity; ratio and decibel are
    // still written then. Example: a = 3.1 and b = 1.2 give a ratio of 0.3871 and 20 × log10 of
    // about -8.24 dB.
    return std::isfinite(ratio) && std::isfinite(decibel);
}

CursorTexts SpectrumCursorText(const SpectrumCursor& a, const SpectrumCursor& b,
                               const std::string& unit) {
    CursorTexts texts;
    texts.a = "A: " + FormatValue(a.frequencyHz, "Hz") + ", " + FormatValue(a.value, unit);
    texts.b = "B: " + FormatValue(b.frequencyHz, "Hz") + ", " + FormatValue(b.value, unit);
    std::string ratioText;
    double ratio = 0, decibel = 0;
    if (AmplitudeRatioDb(a.value, b.value, ratio, decibel)) {
        // Two fixed decimals for the level. The "+" is added only above 0 dB, so the sign tells B
        // above A from B below it.
        const std::string level = FormatFloat(decibel, FloatForm::Fixed, 15, 2);
        ratioText = FormatFloat(ratio, FloatForm::General, 4, 2) + " (" +
                    (decibel > 0 ? "+" : "") + level + " dB)";
    } else if (a.value > 0 && b.value == 0) {
        ratioText = "0";
    } else {
        ratioText = kNoValue;
    }
    texts.difference =
        "B - A: " + FormatValue(b.frequencyHz - a.frequencyHz, "Hz") + ", B/A = " + ratioText;
    return texts;
}

CursorTexts AxisCursorText(const AxisCursor& a, const AxisCursor& b, double indexDistance,
                           double indexOffset, const std::string& unit) {
    CursorTexts texts;
    texts.a = "A: " + AxisPosition(a.index, indexDistance, indexOffset) + ", " + AxisValue(a, unit);
    texts.b = "B: " + AxisPosition(b.index, indexDistance, indexOffset) + ", " + AxisValue(b, unit);
    const int steps = b.index - a.index;
    const std::string distance =
        indexDistance > 0 ? FormatValue(indexDistance * steps, "m")
                          : std::to_string(steps) + (steps == 1 || steps == -1 ? " index" : " indices");
    // The same rule as AxisValue: both points need a value of 0 or more.
    const bool bothValues = a.value >= 0 && b.value >= 0;
    texts.difference = "B - A: " + distance + ", " +
                       (bothValues ? SignedValue(b.value - a.value, unit) : kNoValue);
    return texts;
}

} // namespace ombrix
