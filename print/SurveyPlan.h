#pragma once
// What goes on which page of the survey report, decided without drawing: the
// summary pages (the heading, then the summary table), then the pages of each
// dataset (its head block: information, comment, view and figures; then its
// table of top lines). A table that does not fit flows onto further pages,
// where its column heads are repeated. All heights are in one unit of the
// caller's choice (the painter uses points).

#include <vector>

namespace ombrix {

struct SurveyMetrics {
    double bodyHeight = 0;      // the height a page has for content
    double tableHeadHeight = 0; // the column heads of a table
    double rowHeight = 0;       // one table row
    double gap = 0;             // between a block and the table below it
};

// One dataset's share of the report.
struct SurveyDatasetExtent {
    double headHeight = 0; // information, comment, view and figures
    int tableRows = 0;     // rows of its table of top lines
};

struct SurveyPage {
    // The dataset whose page this is (its index among the chosen ones); -1
    // for the summary pages.
    int dataset = -1;
    // The page opens with the summary heading or with the dataset's head
    // block; false on the pages a table flowed onto.
    bool head = false;
    // The table rows on this page: [firstRow, firstRow + rowCount).
    int firstRow = 0;
    int rowCount = 0;
    // Where the table starts on the page (below the head block and the gap).
    double tableTop = 0;
};

// The pages of a report whose summary heading is `headingHeight` high above a
// table of `summaryRows`, followed by the datasets in their order. Every
// dataset starts on a page of its own, also one without a table. A head block
// taller than a page is given the page (the painter cuts it); a row is never
// split between pages, and every page takes at least one row, so the plan
// ends for any metrics.
std::vector<SurveyPage> PlanSurveyPages(double headingHeight, int summaryRows,
                                        const std::vector<SurveyDatasetExtent>& datasets,
                                        const SurveyMetrics& metrics);

} // namespace ombrix
