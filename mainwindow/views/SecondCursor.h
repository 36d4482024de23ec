#pragma once
// The second cursor (B) beside the marker (A). "Second marker" switches B on
// and off for the whole window; each dataset keeps its own B, placed when the
// dataset is first shown with B on, so that it stays where the user dragged
// it over refreshes, zooms and the return to the dataset.

#include "core/base/DateTime.h"
#include "mainwindow/views/ChartTypes.h"

#include <optional>
#include <vector>

namespace ombrix {

class OrvAutoDataset;
class OrvDataset;

// Places B on a series or a spectrum shown with B on whose B is still off:
// a marker still on the last index (where reading a dataset leaves it) goes
// to the first and B to the last, so that B - A spans the data; a marker the
// user moved stays and B takes the last index. A live series keeps its marker
// on the newest sample and gets B on its first. With B off, B goes away on any
// kind. The first index of a spectrum is its first drawn line. A grid gets
// B on its lowest index; the axis line moves it onto the line shown
// (PlacedAxisSecondCursor). True when a cursor moved.
bool SyncSecondCursor(OrvDataset& dataset, bool secondOn, bool isLive);

// B of an axis line: with B on, a B that is off or lies on no point of the
// line (another line was chosen) goes to the end of the line away from the
// marker. `runningIndices` are the line's points in drawing order, `marker`
// the marker's index along the line (none when it is not on it). The new B,
// or none when it stays.
std::optional<int> PlacedAxisSecondCursor(const std::vector<int>& runningIndices,
                                          std::optional<int> marker, int secondCursor);

// The sample of a series nearest to the time of day `time`, taken the first
// time the clock shows it from the start of the series on (a series may run
// past midnight); none when the series ends before or has no step.
std::optional<int> SampleAtTimeOfDay(const OrvAutoDataset& series, DateTime time);

// Which cursor a press or a drag at (x, y) holds. Within grabbing distance of
// one it holds that one, of both the nearer (the marker on a tie); while the
// left button stays down it keeps the one it held as long as that is drawn.
enum class HeldCursor { None, Marker, Second };
HeldCursor CursorHeld(double x, double y, const std::optional<ChartPoint>& marker,
                      const std::optional<ChartPoint>& second, bool leftButton, HeldCursor before);

} // namespace ombrix
