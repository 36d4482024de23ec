/*
 * Collects the values for the statistic and the histogram. For a timed series it walks the
 * requested sample range and keeps only samples marked OK, noting when any were left out. For a
 * grid it takes the values of the current selection. Any other dataset gives none.
 */
#include "mainwindow/views/StatisticValues.h"

#include "config/vocabulary/Listendecl.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvMatrixDataset.h"
#include "mainwindow/views/MatrixSelection.h"

#include <algorithm>

namespace ombrix {

StatisticValues SeriesValuesForStatistic(const OrvAutoDataset& series, std::size_t first,
                                         std::size_t count) {
    StatisticValues result;
    const auto size = static_cast<std::size_t>(series.GetSampleCount());
    // Clamped to the series: with 10 samples, first 8 and count 5 take samples 8 and 9. A first
    // past the end takes none.
    const std::size_t end = first < size ? first + std::min(count, size - first) : first;
    result.values.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        const OrvAutoList& sample = series.GetSample(static_cast<int>(i));
        if (sample.m_nValid == eValidOK)
            result.values.push_back(sample.m_dValue);
        else
            result.flaggedLeftOut = true;
    }
    // Counts flagged samples too, unlike values.
    result.shownCount = static_cast<int>(end - first);
    return result;
}

std::optional<StatisticValues> ValuesForStatistic(OrvDataset& dataset,
                                                  const MatrixSelection& selection) {
    if (const auto* series = dynamic_cast<const OrvAutoDataset*>(&dataset))
        return SeriesValuesForStatistic(*series, 0,
                                        static_cast<std::size_t>(series->GetSampleCount()));
    StatisticValues result;
    if (const auto* grid = dynamic_cast<const OrvMatrixDataset*>(&dataset)) {
        // Grid values are not filtered by validity, so flaggedLeftOut stays false.
        result.values = SelectionValues(*grid, selection);
        result.shownCount = static_cast<int>(result.values.size());
        return result;
    }
    return std::nullopt;
}

} // namespace ombrix
