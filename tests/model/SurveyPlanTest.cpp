// The survey report's page plan: which table rows go on which page, where a
// table starts, and that every dataset opens a page of its own.

#include "print/SurveyPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ombrix {
namespace {

// A page 100 high, table heads 10, rows 10, gap 5: below a head of 20 a table
// starts at 25 and takes (100 - 25 - 10) / 10 = 6 rows; a page of its own
// takes 9.
constexpr SurveyMetrics kMetrics{100, 10, 10, 5};

// "d<dataset>:<first>+<count>@<top>" per page, with "h" for a page with a head.
std::string Describe(const std::vector<SurveyPage>& pages) {
    std::string text;
    for (const SurveyPage& page : pages) {
        if (!text.empty()) text += " ";
        text += (page.head ? "h" : "") + std::string("d") + std::to_string(page.dataset) + ":" +
                std::to_string(page.firstRow) + "+" + std::to_string(page.rowCount) + "@" +
                std::to_string(static_cast<int>(page.tableTop));
    }
    return text;
}

TEST(SurveyPlan, TablesFlowOntoFurtherPagesWithoutLosingOrRepeatingARow) {
    struct Case {
        const char* what;
        double heading;
        int summaryRows;
        std::vector<SurveyDatasetExtent> datasets;
        const char* pages;
    };
    const Case cases[] = {
        {"nothing chosen: the summary page alone", 20, 0, {}, "hd-1:0+0@0"},
        {"a summary that fits below its heading", 20, 6, {}, "hd-1:0+6@25"},
        {"one row more flows onto a second page", 20, 7, {}, "hd-1:0+6@25 d-1:6+1@0"},
        {"and onto a third, 9 rows a page",
         20,
         25,
         {},
         "hd-1:0+6@25 d-1:6+9@0 d-1:15+9@0 d-1:24+1@0"},
        {"a dataset without top lines gets its page", 20, 1, {{50, 0}}, "hd-1:0+1@25 hd0:0+0@0"},
        {"each dataset opens a page of its own",
         20,
         2,
         {{50, 2}, {30, 0}, {70, 1}},
         "hd-1:0+2@25 hd0:0+2@55 hd1:0+0@0 hd2:0+1@75"},
        {"a head that leaves no room for a row moves the table on",
         20,
         1,
         {{81, 3}},
         "hd-1:0+1@25 hd0:0+0@0 d0:0+3@0"},
        {"a head taller than a page still gets its table",
         20,
         1,
         {{500, 2}},
         "hd-1:0+1@25 hd0:0+0@0 d0:0+2@0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(PlanSurveyPages(c.heading, c.summaryRows, c.datasets, kMetrics)),
                  c.pages);
    }
}

TEST(SurveyPlan, EndsForMetricsWhereNoRowFits) {
    // Rows taller than a page, or none high at all: every page after the
    // heading takes one row at least, so the plan ends with every row placed.
    for (const SurveyMetrics metrics : {SurveyMetrics{100, 10, 500, 5},
                                        SurveyMetrics{100, 10, 0, 5}, SurveyMetrics{0, 0, 0, 0}}) {
        const std::vector<SurveyPage> pages = PlanSurveyPages(20, 3, {}, metrics);
        int rows = 0;
        for (const SurveyPage& page : pages) {
            if (!page.head) {
                EXPECT_GE(page.rowCount, 1);
            }
            EXPECT_EQ(page.firstRow, rows);
            rows += page.rowCount;
        }
        EXPECT_EQ(rows, 3);
    }
}

} // namespace
} // namespace ombrix
