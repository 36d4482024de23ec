/*
 * Registers the graph, statistic and histogram view pages. The statistic and histogram pages read
 * the grid selection through one lambda that holds the form by pointer, so each call returns the
 * selection of that moment. The statistic page can also ask the form to refresh its view.
 */
#include "mainwindow/InstallTimeCharts.h"

#include "config/OrvConfiguration.h"
#include "core/OrvMainObject.h"
#include "mainwindow/pages/ChartGraphPage.h"
#include "mainwindow/pages/HistogramPage.h"
#include "mainwindow/charts/SelectionGroupsWidget.h"
#include "mainwindow/pages/StatisticPage.h"
#include "mainwindow/TOrvMainForm.h"

namespace ombrix {

void InstallTimeCharts(TOrvMainForm& form) {
    TOrvMainForm* window = &form;
    const auto selection = [window]() -> const MatrixSelection& {
        return GridSelectionOf(*window);
    };
    form.InstallViewPage(eSheetGraph, std::make_unique<ChartGraphPage>(form.Zoom()));
    form.InstallViewPage(eSheetStatistic, std::make_unique<StatisticViewPage>(
                                              selection, [window] { window->RefreshView(); }));
    form.InstallViewPage(eSheetHistogram,
                         std::make_unique<HistogramPage>(form.Zoom(), selection, [] {
                             double min = 0;
                             double max = 0;
                             if (OrvMainObject* main = MainObject())
                                 main->Configuration().RangeLimits(min, max);
                             // The histogram's limit is the configuration's range maximum, or 0
                             // when no main object exists; min is read but not used.
                             return max;
                         }));
}

} // namespace ombrix
