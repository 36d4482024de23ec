#include "print/SurveyPlan.h"

#include <algorithm>

namespace ombrix {

namespace {

// Rows of a table that fit below `top` on a page: at least one, so that a
// row taller than a page still moves the table on.
int RowsThatFit(double top, const SurveyMetrics& metrics) {
    const double room = metrics.bodyHeight - top - metrics.tableHeadHeight;
    if (metrics.rowHeight <= 0) return 1;
    return std::max(1, static_cast<int>(room / metrics.rowHeight));
}

// The pages of one head block and the table below it.
void PlanSection(int dataset, double headHeight, int rows, const SurveyMetrics& metrics,
                 std::vector<SurveyPage>& pages) {
    SurveyPage first;
    first.dataset = dataset;
    first.head = true;
    if (rows <= 0) {
        pages.push_back(first);
        return;
    }
    // The table starts below the head when its heads and one row still fit
    // there; otherwise on the next page.
    const double below = std::min(headHeight, metrics.bodyHeight) + metrics.gap;
    int next = 0;
    if (below + metrics.tableHeadHeight + metrics.rowHeight <= metrics.bodyHeight) {
        first.tableTop = below;
        first.rowCount = std::min(rows, RowsThatFit(below, metrics));
        next = first.rowCount;
    }
    pages.push_back(first);
    while (next < rows) {
        SurveyPage more;
        more.dataset = dataset;
        more.firstRow = next;
        more.rowCount = std::min(rows - next, RowsThatFit(0, metrics));
        pages.push_back(more);
        next += more.rowCount;
    }
}

} // namespace

std::vector<SurveyPage> PlanSurveyPages(double headingHeight, int summaryRows,
                                        const std::vector<SurveyDatasetExtent>& datasets,
                                        const SurveyMetrics& metrics) {
    std::vector<SurveyPage> pages;
    pages.reserve(datasets.size() + 1);
    PlanSection(-1, headingHeight, summaryRows, metrics, pages);
    for (std::size_t i = 0; i < datasets.size(); ++i)
        PlanSection(static_cast<int>(i), datasets[i].headHeight, datasets[i].tableRows, metrics,
                    pages);
    return pages;
}

} // namespace ombrix
