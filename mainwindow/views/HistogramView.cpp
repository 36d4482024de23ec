/*
 * Sorts the values of a series range or a grid selection into the histogram's eleven classes and
 * builds the chart's texts. The two Show functions gather the values through StatisticValues.
 * HistogramOf then picks the reference from the largest value, the live range top or the stored
 * setting. ComputeHistogram counts classes and works out percentages, maximum and mean.
 * HistogramAxisLabel uses the same prefix of the reference as the value axis title, so labels and
 * title agree.
 */
#include "mainwindow/views/HistogramView.h"

#include "core/base/NumberFormat.h"
#include "core/base/Ombrix.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvMatrixDataset.h"
#include "datasets/OrvNormalDataset.h"
#include "mainwindow/views/MatrixSelection.h"
#include "mainwindow/views/StatisticValues.h"
#include "presentation/ViewSetupStruct.h"

#include <cmath>

namespace ombrix {

namespace {

constexpr int kTopClass = HistogramChart::kClasses - 1;
constexpr double kClassWidth = 0.1;
constexpr const char* kFlaggedNote =
    "Overdrive values and values during Not-Ready periods of the analyzer are not considered for "
    "histogram results";

std::string BarMark(double percent) {
    return std::to_string(std::llround(percent)) + "%";
}

} // namespace

HistogramStyle HistogramStyleOf(const ViewSetupStruct& setup) {
    // Index 0 of the show-value and bar-width settings belongs to the histogram; the bar width is
    // scaled by 10 into per cent.
    return {setup.GetColors(eColorHistogramBars), setup.GetShowValue(0), setup.GetBarWidth(0) * 10};
}

double HistogramReference(double maximum, std::optional<double> liveRangeTop,
                          const ViewSetupStruct& setup, ValueClass valueClass) {
    if (!setup.GetHistogramRefAuto()) return setup.GetHistogramRef(valueClass);
    // With the automatic reference, a given live range top wins over the largest value.
    return liveRangeTop ? *liveRangeTop : maximum;
}

int HistogramClass(double value, double reference) {
    // Example with reference 2: 2.5 lands in class 10, 1.37 gives trunc(6.85) = 6, and 1.999 gives
    // trunc(9.995) = 9.
    if (value >= reference) return kTopClass;
    // Below a reference of 0 or less, or for a value below 0, the tenths would
    // fall outside the ten classes; such values count with the lowest.
    const double tenth = std::trunc(value / reference * 10.0);
    // The negated test also sends a NaN value to class 0.
    if (!(tenth >= 0 && tenth < kTopClass)) return 0;
    return static_cast<int>(tenth);
}

HistogramChart ComputeHistogram(const std::vector<double>& values, bool flaggedLeftOut,
                                double reference, const std::string& quantityName,
                                const std::string& unit) {
    HistogramChart chart;
    chart.reference = reference;
    chart.valueCount = static_cast<int>(values.size());
    double sum = 0;
    for (const double v : values) {
        sum += v;
        // maximum starts at 0, so with no values, or only negative ones, it stays 0.
        if (v > chart.maximum) chart.maximum = v;
        ++chart.classCounts[static_cast<std::size_t>(HistogramClass(v, reference))];
    }
    // The guard avoids dividing by zero. Without values the mean and percentages stay 0 and no
    // bars are made.
    if (chart.valueCount > 0) {
        chart.mean = sum / chart.valueCount;
        for (int a = 0; a < HistogramChart::kClasses; ++a) {
            const auto i = static_cast<std::size_t>(a);
            chart.percentages[i] = chart.classCounts[i] * 100.0 / chart.valueCount;
            // Each bar stands at the centre of its class: class 3 at 0.35, and the top class at
            // 1.05, just past the reference at 1.
            chart.bars.push_back({a * kClassWidth + kClassWidth / 2, chart.percentages[i],
                                  BarMark(chart.percentages[i])});
        }
    }
    std::string prefix;
    // Only the prefix text is used here; HistogramAxisLabel applies the factor PrefixOf returns,
    // so the title and labels share one prefix.
    PrefixOf(reference, prefix);
    chart.title = "Histogram (Ref display X-Axis: " + FormatValue(reference, unit) + ")";
    chart.valueAxisTitle = quantityName + " [" + prefix + unit + "]";
    chart.percentAxisTitle = "% of measurement values";
    chart.foot = "No. of values: " + std::to_string(chart.valueCount) +
                 ", Max value: " + FormatValue(chart.maximum, unit) +
                 ", Mean value: " + FormatValue(chart.mean, unit);
    if (flaggedLeftOut) chart.foot += std::string("\n") + kFlaggedNote;
    return chart;
}

namespace {

HistogramChart HistogramOf(const StatisticValues& values, OrvDataset& dataset,
                           const ViewSetupStruct& setup, std::optional<double> liveRangeTop) {
    double maximum = 0;
    // The same largest-value rule as ComputeHistogram, run first because the reference must be
    // known before the classes are counted.
    for (const double v : values.values)
        if (v > maximum) maximum = v;
    const double reference =
        HistogramReference(maximum, liveRangeTop, setup, dataset.GetValueClass());
    const auto* normal = dynamic_cast<const OrvNormalDataset*>(&dataset);
    // A dataset that is not a normal dataset gets an empty unit in its texts.
    return ComputeHistogram(values.values, values.flaggedLeftOut, reference, dataset.QuantityName(),
                            normal ? normal->GetUnitText() : std::string());
}

} // namespace

HistogramChart ShowRangeHistogram(OrvAutoDataset& series, SampleRange range,
                                  const ViewSetupStruct& setup,
                                  std::optional<double> liveRangeTop) {
    return HistogramOf(SeriesValuesForStatistic(series, range.first, range.Count()), series, setup,
                       liveRangeTop);
}

std::optional<HistogramChart> ShowHistogram(OrvDataset& dataset, const MatrixSelection& selection,
                                            const ViewSetupStruct& setup,
                                            std::optional<double> liveRangeTop) {
    const auto values = ValuesForStatistic(dataset, selection);
    // Without values from ValuesForStatistic there is no histogram page.
    if (!values) return std::nullopt;
    HistogramChart chart = HistogramOf(*values, dataset, setup, liveRangeTop);
    // A grid's histogram names the line or plane its values come from.
    if (const auto* grid = dynamic_cast<const OrvMatrixDataset*>(&dataset))
        chart.title += "\n" + SelectionCaption(*grid, selection, setup);
    return chart;
}

std::string HistogramAxisLabel(double u, double reference) {
    std::string prefix;
    const double factor = PrefixOf(reference, prefix);
    // Dividing by the factor PrefixOf returns for the reference writes the label in the prefix of
    // the axis title. So u = 1 reads the reference, and u = 0.5 reads half of it.
    return FormatFloat(u * reference / factor, FloatForm::General, 5, 3);
}

} // namespace ombrix
