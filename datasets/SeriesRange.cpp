/*
 * Converts between sample indices of an OrvAutoDataset and times in DateTime days, where sample i
 * falls at start plus i times step. Ranges found from times allow a millisecond of slack, and
 * RangeComment and RangeDataset name and cut out a range, with times written by ClockText.
 */
#include "datasets/SeriesRange.h"

#include "datasets/OrvAutoDataset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ombrix {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// A millisecond as a fraction of a day, the unit DateTime is counted in.
constexpr DateTime kMillisecond = 0.001 / kSecondsPerDay;

// hh:mm:ss of a number of whole seconds that is not negative.
std::string ClockText(long long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

long long WholeSeconds(DateTime value) {
    // Rounds to the nearest second, so 59.6 s gives 60.
    return std::llround(value * kSecondsPerDay);
}

} // namespace

SampleRange RangeBetween(std::size_t a, std::size_t b) {
    return {std::min(a, b), std::max(a, b)};
}

std::optional<SampleRange> WholeSeries(const OrvAutoDataset& series) {
    if (series.GetSampleCount() == 0) return std::nullopt;
    return SampleRange{0, static_cast<std::size_t>(series.GetSampleCount()) - 1};
}

DateTime SampleTime(const OrvAutoDataset& series, std::size_t i) {
    return series.GetDateTime() + static_cast<double>(i) * series.GetStep();
}

std::optional<SampleRange> SampleRangeForTimes(const OrvAutoDataset& series, DateTime from,
                                               DateTime to) {
    const int count = series.GetSampleCount();
    // The negated comparison also turns away a NaN bound.
    if (count == 0 || !(from <= to)) return std::nullopt;
    const DateTime start = series.GetDateTime();
    const DateTime step = series.GetStep();
    if (!(step > 0)) {
        // Every sample carries the start time.
        if (start < from - kMillisecond || start > to + kMillisecond) return std::nullopt;
        return WholeSeries(series);
    }
    // Positions in samples from the start, kept as doubles until they are
    // clamped: a bound years away must not overflow an index.
    const double tolerance = kMillisecond / step;
    const double lastIndex = count - 1;
    const double first = std::max(0.0, std::ceil((from - start) / step - tolerance));
    const double last = std::min(lastIndex, std::floor((to - start) / step + tolerance));
    if (!(first <= last)) return std::nullopt;
    return SampleRange{static_cast<std::size_t>(first), static_cast<std::size_t>(last)};
}

DateTime TimeOnSeriesDay(const OrvAutoDataset& series, DateTime timeOfDay) {
    const DateTime start = series.GetDateTime();
    const DateTime onStartDay = std::floor(start) + timeOfDay;
    // An empty series takes index 0, so its end is its start.
    const DateTime end = SampleTime(series, static_cast<std::size_t>(
                                                std::max(0, series.GetSampleCount() - 1)));
    // Example: for a series from 23:00 to 02:24, 01:00 gives 01:00 of the next day; had the series
    // ended at 00:30, 01:00 of the start day, before the start, is returned.
    if (onStartDay < start - kMillisecond && onStartDay + 1 <= end + kMillisecond)
        return onStartDay + 1;
    return onStartDay;
}

std::string RangeComment(const OrvAutoDataset& series, SampleRange range) {
    const auto timeOfDay = [&](std::size_t i) {
        const DateTime t = SampleTime(series, i);
        // The modulo folds a time that rounds up to 86400 s, such as 23:59:59.6, to 00:00:00.
        return ClockText(WholeSeconds(t - std::floor(t)) % 86400);
    };
    return "range " + timeOfDay(range.first) + ".." + timeOfDay(range.last) + " of MEM# " +
           std::to_string(series.GetMemNumber());
}

std::unique_ptr<OrvAutoDataset> RangeDataset(const OrvAutoDataset& series, SampleRange range) {
    auto part = series.ExtractRange(range.first, range.last);
    if (part) part->SetComment(RangeComment(series, range));
    return part;
}

std::string SpanText(DateTime span) {
    const long long seconds = WholeSeconds(span);
    // ClockText takes only non-negative seconds, so the sign is written apart.
    return seconds < 0 ? "-" + ClockText(-seconds) : ClockText(seconds);
}

} // namespace ombrix
