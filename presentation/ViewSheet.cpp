/*
 * Maps a view sheet code to its page's object name and caption by indexing a table with the code,
 * so the table's rows must follow the ViewSheet order.
 */
#include "presentation/ViewSheet.h"

#include <array>
#include <cstddef>

namespace ombrix {

namespace {

constexpr std::array<ViewSheetNames, kViewSheetCount> kSheetNames = {{
    {"TabSheetValue", "Value"},
    {"TabSheetGraph", "Graph"},
    {"TabSheetFFT", "FFT"},
    {"TabSheetPeekList", "Peak List"},
    {"TabSheetAxis", "Axis"},
    {"TabSheetPlane", "Plane"},
    {"TabSheetStatistic", "Statistic"},
    {"TabSheetHistogram", "Histogram"},
    {"TabSheetHarmonics", "Harmonics"},
    {"TabSheetViewError", "ViewError"},
}};

} // namespace

const ViewSheetNames& ViewSheetNamesOf(int sheet) {
    const bool known = sheet >= 0 && sheet < kViewSheetCount;
    // A negative code or one of kViewSheetCount or more falls back to the error page's row, so -1
    // and 10 both give "ViewError".
    return kSheetNames[static_cast<std::size_t>(known ? sheet : eSheetViewError)];
}

} // namespace ombrix
