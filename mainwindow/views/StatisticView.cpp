/*
 * Computes the statistic figures and turns them into the page's texts. ComputeStatistic makes one
 * pass for the sum, extremes and threshold count, then a second pass around the mean for the
 * sample variance. A series goes through SeriesFigures, which adds the time frame, and SeriesPage,
 * which writes the texts for the whole series or a range. A grid takes the selection's values and
 * caption. EnterStatisticThreshold checks a typed threshold and stores it under the dataset's
 * value class.
 */
#include "mainwindow/views/StatisticView.h"

#include "core/base/DateTime.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvMatrixDataset.h"
#include "mainwindow/views/MatrixSelection.h"
#include "mainwindow/views/StatisticValues.h"
#include "presentation/ViewSetupRules.h"
#include "presentation/ViewSetupStruct.h"

#include <cmath>

namespace ombrix {

namespace {

constexpr const char* kUnknownSpread = "?";

// Only this dataset kind is read for a unit text; others give an empty unit.
std::string UnitOf(OrvDataset& dataset) {
    if (const auto* normal = dynamic_cast<const OrvNormalDataset*>(&dataset))
        return normal->GetUnitText();
    return {};
}

} // namespace

double StatisticFigures::StandardDeviation() const {
    return std::sqrt(variance);
}

StatisticFigures ComputeStatistic(const std::vector<double>& values, double threshold) {
    StatisticFigures f;
    double sum = 0;
    for (const double v : values) {
        sum += v;
        if (v > f.maximum) f.maximum = v;
        // With {0, 0, 5, 3} the minimum is 0, then 5 because it was 0 or less, then 3.
        if (f.minimum > v || f.minimum <= 0) f.minimum = v;
        // Strictly above: a value equal to the threshold is not counted.
        if (v > threshold) ++f.overThreshold;
    }
    f.valueCount = static_cast<int>(values.size());
    // With no values, mean and variance stay 0.
    if (f.valueCount > 0) f.mean = sum / f.valueCount;
    if (f.valueCount >= 2) {
        double squares = 0;
        for (const double v : values)
            squares += (v - f.mean) * (v - f.mean);
        // Divides by n - 1: {2, 4} has mean 3, squares 2, variance 2.
        f.variance = squares / (f.valueCount - 1);
    }
    return f;
}

namespace {

// The figures of `count` samples from `first` on (no sample at all for an
// empty series).
RangeFigures SeriesFigures(const OrvAutoDataset& series, std::size_t first, std::size_t count,
                           double threshold) {
    const StatisticValues values = SeriesValuesForStatistic(series, first, count);
    RangeFigures r;
    r.range = {first, first + count - 1};
    r.figures = ComputeStatistic(values.values, threshold);
    r.sampleCount = values.shownCount;
    r.flaggedLeftOut = values.flaggedLeftOut;
    r.start = SampleTime(series, first);
    r.interval = series.GetStep();
    // Built from the samples present, not the count asked for: 60 samples at a step of .5 give a
    // length of 30, and stop is start + 30.
    r.length = values.shownCount * r.interval;
    r.stop = r.start + r.length;
    return r;
}

// The texts every page writes of its figures.
void WriteFigures(StatisticPage& page, const std::string& unit) {
    page.count = std::to_string(page.shownCount);
    page.minimum = FormatValue(page.figures.minimum, unit);
    page.maximum = FormatValue(page.figures.maximum, unit);
    page.mean = FormatValue(page.figures.mean, unit);
    // "?" whenever variance is not above 0, which covers fewer than two values and values that are
    // all equal.
    page.variance =
        page.figures.SpreadKnown() ? FormatValue(page.figures.variance, unit) : kUnknownSpread;
    page.standardDeviation = page.figures.SpreadKnown()
                                 ? FormatValue(page.figures.StandardDeviation(), unit)
                                 : kUnknownSpread;
    page.overThreshold = std::to_string(page.figures.overThreshold);
    page.thresholdText = FormatValue(page.threshold, unit);
}

StatisticPage SeriesPage(const OrvAutoDataset& series, std::size_t first, std::size_t count,
                         double threshold) {
    const RangeFigures r = SeriesFigures(series, first, count, threshold);
    StatisticPage page;
    page.threshold = threshold;
    page.figures = r.figures;
    page.shownCount = r.sampleCount;
    WriteFigures(page, series.GetUnitText());
    page.flaggedNoteVisible = r.flaggedLeftOut;
    // Only a series has a time frame; the grid path leaves this group hidden.
    page.timeGroupVisible = true;
    page.startTime = TimeToStr(r.start);
    page.stopTime = TimeToStr(r.stop);
    page.interval = TimeToStr(r.interval);
    page.measuringLength = TimeToStr(r.length);
    return page;
}

} // namespace

RangeFigures RangeStatistics(const OrvAutoDataset& series, SampleRange range, double threshold) {
    return SeriesFigures(series, range.first, range.Count(), threshold);
}

StatisticPage ShowRangeStatistic(OrvAutoDataset& series, SampleRange range,
                                 const ViewSetupStruct& setup) {
    return SeriesPage(series, range.first, range.Count(),
                      setup.GetThreshold(series.GetValueClass()));
}

std::optional<StatisticPage> ShowStatistic(OrvDataset& dataset, const MatrixSelection& selection,
                                           const ViewSetupStruct& setup) {
    // Read in the dataset's value class before branching, so series and grids use the same
    // threshold rule.
    const double threshold = setup.GetThreshold(dataset.GetValueClass());
    if (auto* series = dynamic_cast<OrvAutoDataset*>(&dataset))
        return SeriesPage(*series, 0, static_cast<std::size_t>(series->GetSampleCount()),
                          threshold);
    const auto values = ValuesForStatistic(dataset, selection);
    if (!values) return std::nullopt;
    StatisticPage page;
    page.threshold = threshold;
    page.figures = ComputeStatistic(values->values, threshold);
    page.shownCount = values->shownCount;
    WriteFigures(page, UnitOf(dataset));
    page.flaggedNoteVisible = values->flaggedLeftOut;
    // Only a grid gets a caption; for other datasets it stays empty.
    if (const auto* grid = dynamic_cast<const OrvMatrixDataset*>(&dataset))
        page.selectionCaption = SelectionCaption(*grid, selection, setup);
    return page;
}

double StatisticThresholdLimit(ValueClass valueClass) {
    return QuantityMaximum(valueClass);
}

RangeCheckResult EnterStatisticThreshold(const std::string& text, OrvDataset& dataset,
                                         ViewSetupStruct& setup) {
    const ValueClass valueClass = dataset.GetValueClass();
    RangeCheckResult result =
        CheckRangeText(text, 0, StatisticThresholdLimit(valueClass), UnitOf(dataset), true, 0);
    // Stored under the value class, so every dataset of that quantity reads the same threshold; a
    // refused text leaves the stored one unchanged.
    if (result.accepted) setup.SetThreshold(valueClass, result.value);
    return result;
}

} // namespace ombrix
