/*
 * Turns the --from and --to options into the stretch of samples of a timed series that a command
 * works on. SeriesForRange first narrows a dataset to an OrvAutoDataset, then RangeOfOptions reads
 * each option through TimeOption, which tries a full date and time before a bare time of day
 * placed on the series' day by TimeOnSeriesDay. An option left out falls back to the first or last
 * sample's time, and SampleRangeForTimes maps the two times to sample indices.
 */
#include "cli/SeriesRangeOptions.h"

#include "cli/DatasetSummary.h"
#include "core/base/DateTime.h"
#include "core/base/NumberFormat.h"
#include "datasets/OrvAutoDataset.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace ombrix::cli {

namespace {

// Digits only, `length` of them (or, where `upTo` is larger, up to that many).
std::optional<int> Digits(std::string_view text, std::size_t length, std::size_t upTo = 0) {
    // Exactly `length` digits, or between `length` and `upTo`: Digits("7", 1, 2) gives 7, while
    // Digits("123", 1, 2) and Digits("", 2) give nothing.
    if (text.empty() || text.size() < length || text.size() > std::max(length, upTo))
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// h:mm:ss or hh:mm:ss.
std::optional<DateTime> TimeOfDay(std::string_view text) {
    const auto first = text.find(':');
    // The second colon is searched only after the first, so "10:02" with one colon has no second
    // and is rejected.
    const auto second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // The hour may have one or two digits but minutes and seconds exactly two, so "9:05:00" reads
    // and "9:5:00" does not; TryEncodeTime rejects values out of range.
    const auto hour = Digits(text.substr(0, first), 1, 2);
    const auto minute = Digits(text.substr(first + 1, second - first - 1), 2);
    const auto secondOf = Digits(text.substr(second + 1), 2);
    DateTime value = 0;
    if (!hour || !minute || !secondOf || !TryEncodeTime(*hour, *minute, *secondOf, 0, value))
        return std::nullopt;
    return value;
}

// yyyy-mm-dd followed by "T" or a blank and the time of day.
std::optional<DateTime> IsoDateAndTime(std::string_view text) {
    // At least 12 characters make indices 4, 7 and 10 readable and leave a time after the
    // separator; "2006-10-26T10:02:00" gives year 2006, month 10, day 26 and the time from index
    // 11.
    if (text.size() < 12 || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != ' '))
        return std::nullopt;
    const auto year = Digits(text.substr(0, 4), 4);
    const auto month = Digits(text.substr(5, 2), 2);
    const auto day = Digits(text.substr(8, 2), 2);
    const auto time = TimeOfDay(text.substr(11));
    DateTime date = 0;
    if (!year || !month || !day || !time || !TryEncodeDate(*year, *month, *day, date))
        return std::nullopt;
    // The date and the time of day are added as DateTime values to form one instant.
    return date + *time;
}

DateTime TimeOption(const OrvAutoDataset& series, const Arguments& args, const char* option) {
    const std::string text = args.Value(option);
    if (const auto full = IsoDateAndTime(text)) return *full;
    // A bare time of day has no date, so it is placed on the day the series covers it.
    if (const auto time = TimeOfDay(text)) return TimeOnSeriesDay(series, *time);
    // The message shows the first sample's time as an example of the full form.
    throw UsageError{std::string(option) + " takes hh:mm:ss or a date and time like " +
                     IsoDateTime(SampleTime(series, 0)) + ": " + text};
}

} // namespace

bool HasRangeOptions(const Arguments& args) {
    return args.Has(kFromOption) || args.Has(kToOption);
}

OrvAutoDataset& SeriesForRange(OrvDataset& dataset) {
    if (auto* series = dynamic_cast<OrvAutoDataset*>(&dataset)) return *series;
    throw UsageError{"--from and --to take a timed series (kind A); MEM# " +
                     std::to_string(dataset.GetMemNumber()) + " is of kind " +
                     dataset.FormatDataType(0)};
}

SampleRange RangeOfOptions(const OrvAutoDataset& series, const Arguments& args) {
    const auto whole = WholeSeries(series);
    // An empty series has no first or last sample to default to.
    if (!whole)
        throw UsageError{"MEM# " + std::to_string(series.GetMemNumber()) + " holds no sample"};
    const DateTime from =
        args.Has(kFromOption) ? TimeOption(series, args, kFromOption) : SampleTime(series, 0);
    const DateTime to =
        args.Has(kToOption) ? TimeOption(series, args, kToOption) : SampleTime(series, whole->last);
    // The order is checked only when both options are given; a single option beyond the series'
    // end is left to SampleRangeForTimes.
    if (args.Has(kFromOption) && args.Has(kToOption) && from > to)
        throw UsageError{"--from " + IsoDateTime(from) + " lies after --to " + IsoDateTime(to)};
    const auto range = SampleRangeForTimes(series, from, to);
    // No sample between the two times, so the message gives the series' own span to choose from.
    if (!range)
        throw UsageError{"no sample of MEM# " + std::to_string(series.GetMemNumber()) +
                         " lies between " + IsoDateTime(from) + " and " + IsoDateTime(to) +
                         " (the series runs from " + IsoDateTime(SampleTime(series, 0)) + " to " +
                         IsoDateTime(SampleTime(series, whole->last)) + ")"};
    return *range;
}

} // namespace ombrix::cli
