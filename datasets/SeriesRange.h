#pragma once
// A stretch of a timed series: the samples between two indices, found from two
// times or two cursor positions, named in a comment and taken out as a series
// of its own (for the figures of a range and for the export of a range).

#include "core/base/DateTime.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace ombrix {

class OrvAutoDataset;

// The samples first..last of a series, both included.
struct SampleRange {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t Count() const { return last - first + 1; }
    bool operator==(const SampleRange&) const = default;
};

// The range between two sample positions given in either order (the cursors
// A and B may stand either way round).
SampleRange RangeBetween(std::size_t a, std::size_t b);

// Every sample of the series; none for an empty series.
std::optional<SampleRange> WholeSeries(const OrvAutoDataset& series);

// The time sample i was taken: start + i x step.
DateTime SampleTime(const OrvAutoDataset& series, std::size_t i);

// The samples taken from `from` to `to`, both included. A sample less than a
// millisecond outside a bound counts as inside, so bounds typed to the second
// catch the sample at that second. None when `from` lies after `to` or no
// sample falls between them.
std::optional<SampleRange> SampleRangeForTimes(const OrvAutoDataset& series, DateTime from,
                                               DateTime to);

// A time of day on the day of the series: the day the series starts, or the
// next one when the time lies before the start and the series runs past
// midnight to it.
DateTime TimeOnSeriesDay(const OrvAutoDataset& series, DateTime timeOfDay);

// "range 10:02:10..10:02:40 of MEM# 6": the times of the first and the last
// sample, always hh:mm:ss with colons, whatever the regional conventions, so
// the comment reads the same in every export format.
std::string RangeComment(const OrvAutoDataset& series, SampleRange range);

// The samples of the range as a new series that carries RangeComment (see
// OrvAutoDataset::ExtractRange for the rest); nullptr when the range does not
// lie inside the series.
std::unique_ptr<OrvAutoDataset> RangeDataset(const OrvAutoDataset& series, SampleRange range);

// hh:mm:ss of a time span, rounded to the second; hours beyond 24 are written
// as they are, a negative span with a leading "-".
std::string SpanText(DateTime span);

} // namespace ombrix
