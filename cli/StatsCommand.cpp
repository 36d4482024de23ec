/*
 * Prints the statistics of one dataset as aligned text or, with --json, as a JSON object. It loads
 * the file and chooses the dataset and grid selection through LoadSelectedData. With --from or
 * --to the figures come from ShowRangeStatistic over those samples of a timed series, and
 * RangeStatistics adds the samples' numbers and times, which the output then includes. Otherwise
 * ShowStatistic works on the dataset and selection.
 */
#include "cli/Commands.h"
#include "cli/DatasetSummary.h"
#include "cli/SeriesRangeOptions.h"
#include "cli/ViewCommandSupport.h"
#include "datasets/OrvAutoDataset.h"
#include "mainwindow/views/StatisticView.h"
#include "presentation/ViewSetupStruct.h"

#include <cmath>
#include <iomanip>
#include <iostream>

namespace ombrix::cli {

namespace {

void PrintLine(const char* label, const std::string& value) {
    // Labels are left-aligned and padded to 24 characters so the values line up in one column.
    std::cout << std::left << std::setw(24) << label << Utf8(value) << "\n";
}

// A time span in seconds, to the millisecond (a day fraction is seldom whole).
double Seconds(DateTime span) {
    // The span is in days; one second is 1/86400 day, which this turns back into 1.000 s after
    // rounding to three decimals.
    return std::round(span * 86400.0 * 1000.0) / 1000.0;
}

} // namespace

int StatsCommand(const std::vector<std::string>& words) {
    std::vector<std::string> options = kSelectionOptions;
    // The range options are accepted only here, on top of the shared selection options.
    options.insert(options.end(), {kFromOption, kToOption});
    const Arguments args(words, options, {"--json"});
    SelectedData data;
    // A file that does not read has already been reported, so only the exit code is left.
    if (!LoadSelectedData(args, "stats", data)) return kExitFormatError;
    OrvDataset& dataset = *data.dataset;
    const MatrixSelection& selection = data.selection;
    // --from/--to: the figures of that stretch of the series, by the same rules.
    std::optional<RangeFigures> range;
    std::optional<StatisticPage> page;
    if (HasRangeOptions(args)) {
        OrvAutoDataset& series = SeriesForRange(dataset);
        const SampleRange samples = RangeOfOptions(series, args);
        page = ShowRangeStatistic(series, samples, ViewSetup());
        // The range figures use the threshold of the page just built, so both parts of the output
        // share one threshold.
        range = RangeStatistics(series, samples, page->threshold);
    } else {
        page = ShowStatistic(dataset, selection, ViewSetup());
    }
    // An empty page means the statistics have nothing to work on for this kind of dataset.
    if (!page) throw UsageError{"stats takes a timed series (kind A) or a grid (kind M)"};

    const StatisticFigures& f = page->figures;
    if (args.Flag("--json")) {
        nlohmann::json j;
        j["count"] = page->shownCount;
        j["min"] = JsonNumber(f.minimum);
        j["max"] = JsonNumber(f.maximum);
        j["mean"] = JsonNumber(f.mean);
        // Variance and standard deviation are written as null when the spread is not known, not as
        // a number.
        j["variance"] = f.SpreadKnown() ? JsonNumber(f.variance) : nlohmann::json();
        j["std_dev"] = f.SpreadKnown() ? JsonNumber(f.StandardDeviation()) : nlohmann::json();
        j["over_threshold"] = f.overThreshold;
        j["threshold"] = JsonNumber(page->threshold);
        if (range) {
            // The range by its first and last sample (1 for the first of the
            // series), and the time it covers as the page's time frame does.
            j["first_sample"] = range->range.first + 1;
            // Sample indices are 0-based; adding 1 makes index 0 show as sample 1.
            j["last_sample"] = range->range.last + 1;
            j["start"] = IsoDateTime(range->start);
            j["stop"] = IsoDateTime(range->stop);
            j["interval_s"] = JsonNumber(Seconds(range->interval));
            j["length_s"] = JsonNumber(Seconds(range->length));
        }
        // The JSON output ends the command, so none of the text lines follow it.
        std::cout << j.dump(2) << "\n";
        return kExitOk;
    }
    std::cout << "MEM# " << dataset.GetMemNumber() << ", " << Utf8(dataset.QuantityName()) << "\n";
    if (range)
        PrintLine("Samples:", std::to_string(range->range.first + 1) + " to " +
                                  std::to_string(range->range.last + 1));
    PrintLine("No. of values:", page->count);
    PrintLine("Min value:", page->minimum);
    PrintLine("Max value:", page->maximum);
    PrintLine("Mean value:", page->mean);
    PrintLine("Variance:", page->variance);
    PrintLine("Standard deviation:", page->standardDeviation);
    PrintLine("Values over threshold:", page->overThreshold);
    PrintLine("Threshold:", page->thresholdText);
    // The time lines appear only where the page shows its time group.
    if (page->timeGroupVisible) {
        PrintLine("Start time:", page->startTime);
        PrintLine("Stop time:", page->stopTime);
        PrintLine("Time interval:", page->interval);
        PrintLine("Meas. length:", page->measuringLength);
    }
    if (page->flaggedNoteVisible) std::cout << kStatisticFlaggedNote << "\n";
    return kExitOk;
}

} // namespace ombrix::cli
