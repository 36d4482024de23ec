#pragma once
// The view sheet codes: the number of every view page of the main window, with
// the page's object name and caption. The view setup dialog numbers its sheets
// by them, and printing, the clipboard and the command line name the view they
// picture by them.

namespace ombrix {

enum ViewSheet : int {
    eSheetValue = 0,
    eSheetGraph = 1,
    eSheetFFT = 2,
    eSheetPeakList = 3,
    eSheetAxis = 4,
    eSheetPlane = 5,
    eSheetStatistic = 6,
    eSheetHistogram = 7,
    eSheetHarmonics = 8,
    eSheetViewError = 9,
};
inline constexpr int kViewSheetCount = 10;
// The pages that can have a tab, and a sheet in the view setup; the error page
// has neither.
inline constexpr int kTabbedSheetCount = 9;

struct ViewSheetNames {
    const char* objectName;
    const char* caption;
};
// The error page's names for a code that names no page.
const ViewSheetNames& ViewSheetNamesOf(int sheet);

} // namespace ombrix
