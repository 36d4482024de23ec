/*
 * Switches the second cursor B on and off per dataset and decides where it goes; -1 stands for "B
 * off" throughout. SyncSecondCursor places B once, when it is off and B is switched on, and uses
 * EndsOf for the first and last index of a series or spectrum. A grid first gets a provisional B
 * that PlacedAxisSecondCursor later moves onto the drawn axis line. CursorHeld chooses between the
 * marker and B for each mouse event, and takes the previous answer so that a drag keeps its
 * cursor.
 */
#include "mainwindow/views/SecondCursor.h"

#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvMatrixDataset.h"
#include "datasets/OrvVectorDataset.h"
#include "mainwindow/views/ChartInteraction.h"
#include "mainwindow/views/SpectrumView.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ombrix {

namespace {

struct CursorEnds {
    int first = 0;
    int last = -1;
};

// A spectrum starts at its first drawn line, clamped to the last index: with 3 elements and a
// first drawn line of 5 the ends are 2 and 2. Kinds other than series and spectrum give none.
std::optional<CursorEnds> EndsOf(OrvDataset& dataset) {
    if (auto* series = dynamic_cast<OrvAutoDataset*>(&dataset))
        return CursorEnds{0, series->GetSampleCount() - 1};
    if (auto* spectrum = dynamic_cast<OrvVectorDataset*>(&dataset)) {
        const int last = spectrum->GetElementCount() - 1;
        return CursorEnds{std::min(FirstDrawnLine(spectrum->GetDF()), last), last};
    }
    return std::nullopt;
}

} // namespace

bool SyncSecondCursor(OrvDataset& dataset, bool secondOn, bool isLive) {
    if (!secondOn) {
        // Returns false when B is already off, so the caller need not redraw.
        if (dataset.GetSecondCursor() == -1) return false;
        dataset.SetSecondCursor(-1);
        return true;
    }
    // A B that is already placed is left alone; this keeps a dragged B over refreshes.
    if (dataset.GetSecondCursor() != -1) return false;
    if (dynamic_cast<OrvMatrixDataset*>(&dataset)) {
        dataset.SetSecondCursor(INT_MIN + 1);
        // True only if B reads back as something other than -1 after the set.
        return dataset.GetSecondCursor() != -1;
    }
    const std::optional<CursorEnds> ends = EndsOf(dataset);
    // An empty series gives a last index of -1, and B stays off.
    if (!ends || ends->last < 0) return false;
    if (isLive) {
        dataset.SetSecondCursor(ends->first);
        return true;
    }
    if (dataset.GetCursor() == ends->last) dataset.SetCursor(ends->first);
    dataset.SetSecondCursor(ends->last);
    return true;
}

std::optional<int> PlacedAxisSecondCursor(const std::vector<int>& runningIndices,
                                          std::optional<int> marker, int secondCursor) {
    // An empty line leaves B as it is.
    if (runningIndices.empty()) return std::nullopt;
    const bool onLine = std::find(runningIndices.begin(), runningIndices.end(), secondCursor) !=
                        runningIndices.end();
    // The -1 test keeps an off B from counting as lying on the line.
    if (secondCursor != -1 && onLine) return std::nullopt;
    const int lastPoint = static_cast<int>(runningIndices.size()) - 1;
    // With indices {4, 9, 14}, marker 2 gives B 4; marker 0 or none gives 14. A one-point line
    // always gives its only point.
    const bool markerAtEnd = marker && *marker == lastPoint && lastPoint > 0;
    return runningIndices[static_cast<std::size_t>(markerAtEnd ? 0 : lastPoint)];
}

std::optional<int> SampleAtTimeOfDay(const OrvAutoDataset& series, DateTime time) {
    const DateTime step = series.GetStep();
    const int count = series.GetSampleCount();
    // time is a fraction of a day in [0, 1); the negated tests also reject NaN.
    if (!(step > 0) || count == 0 || !(time >= 0 && time < 1)) return std::nullopt;
    const DateTime start = series.GetDateTime();
    // Measured from the start's time of day and wrapped past midnight: a start at .9 and a time of
    // .1 give an offset of .2, which is index 20 at a step of .01.
    DateTime offset = time - (start - std::floor(start));
    if (offset < 0) offset += 1;
    const double index = std::round(offset / step);
    if (index > count - 1) return std::nullopt;
    return static_cast<int>(index);
}

HeldCursor CursorHeld(double x, double y, const std::optional<ChartPoint>& marker,
                      const std::optional<ChartPoint>& second, bool leftButton, HeldCursor before) {
    // While the left button is down, the held cursor stays held even after the pointer leaves
    // grabbing distance.
    if (leftButton &&
        ((before == HeldCursor::Marker && marker) || (before == HeldCursor::Second && second)))
        return before;
    const bool nearMarker = marker && MarkerGrabbed(x, y, marker->x, marker->y, false, false);
    const bool nearSecond = second && MarkerGrabbed(x, y, second->x, second->y, false, false);
    if (nearMarker && nearSecond)
        return std::fabs(x - second->x) < std::fabs(x - marker->x) ? HeldCursor::Second
                                                                   : HeldCursor::Marker;
    if (nearMarker) return HeldCursor::Marker;
    return nearSecond ? HeldCursor::Second : HeldCursor::None;
}

} // namespace ombrix
