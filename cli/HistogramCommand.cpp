/*
 * Prints the histogram of one selected dataset, either a timed series or a grid, as JSON or as a
 * text table. LoadSelectedData picks the dataset, and ShowHistogram builds the chart from the
 * current view setup. A dataset of another kind yields no chart and ends in a UsageError.
 */
#include "cli/Commands.h"
#include "cli/ViewCommandSupport.h"
#include "mainwindow/views/HistogramView.h"
#include "presentation/ViewSetupStruct.h"

#include <iomanip>
#include <iostream>

namespace ombrix::cli {

namespace {

// "0.6 - 1.2" in the prefixed unit of the axis, "6 and above" for the last class.
std::string ClassRange(int a, double reference) {
    // The last class has no upper bound. Every other class a runs from a*0.1 to (a+1)*0.1 of the
    // reference, so a = 3 gives the labels of 0.3 and 0.4.
    if (a == HistogramChart::kClasses - 1) return HistogramAxisLabel(1.0, reference) + " and above";
    return HistogramAxisLabel(a * 0.1, reference) + " - " +
           HistogramAxisLabel((a + 1) * 0.1, reference);
}

} // namespace

int HistogramCommand(const std::vector<std::string>& words) {
    const Arguments args(words, kSelectionOptions, {"--json"});
    SelectedData data;
    if (!LoadSelectedData(args, "histogram", data)) return kExitFormatError;
    OrvDataset& dataset = *data.dataset;
    const MatrixSelection& selection = data.selection;
    const auto chart = ShowHistogram(dataset, selection, ViewSetup(), std::nullopt);
    if (!chart) throw UsageError{"histogram takes a timed series (kind A) or a grid (kind M)"};

    // The JSON carries only the reference, the value count and the class percentages, with no
    // titles or per-class counts.
    if (args.Flag("--json")) {
        nlohmann::json j;
        j["reference"] = JsonNumber(chart->reference);
        j["count"] = chart->valueCount;
        j["classes"] = chart->percentages;
        std::cout << j.dump(2) << "\n";
        return kExitOk;
    }
    std::cout << Utf8(chart->title) << "\n" << Utf8(chart->valueAxisTitle) << "\n";
    for (int a = 0; a < HistogramChart::kClasses; ++a) {
        const auto i = static_cast<std::size_t>(a);
        // The column widths are 22, 8 and 9. std::left and std::right must be switched inside each
        // line because they persist, and std::fixed with one decimal stays in force for later
        // output too.
        std::cout << "  " << std::left << std::setw(22) << ClassRange(a, chart->reference)
                  << std::right << std::setw(8) << chart->classCounts[i] << std::setw(9)
                  << std::fixed << std::setprecision(1) << chart->percentages[i] << " %\n";
    }
    std::cout << Utf8(chart->foot) << "\n";
    return kExitOk;
}

} // namespace ombrix::cli
