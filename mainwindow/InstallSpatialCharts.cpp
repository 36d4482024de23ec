/*
 * Registers the FFT, peak list, harmonics, axis and plane view pages with the form. The FFT and
 * harmonics pages get the form's zoom. The axis and plane pages share one selection groups widget
 * found for this form.
 */
#include "mainwindow/InstallSpatialCharts.h"

#include "mainwindow/charts/ChartAxis.h"
#include "mainwindow/charts/ChartFFT.h"
#include "mainwindow/charts/ChartPlane.h"
#include "mainwindow/pages/HarmonicsChartPage.h"
#include "mainwindow/pages/PeakListPage.h"
#include "mainwindow/charts/SelectionGroupsWidget.h"
#include "mainwindow/TOrvMainForm.h"

#include <memory>

namespace ombrix {

void InstallSpatialCharts(TOrvMainForm& form) {
    SelectionGroupsWidget& groups = SelectionGroupsWidget::Of(form);
    form.InstallViewPage(eSheetFFT, std::make_unique<ChartFFTPage>(form.Zoom()));
    form.InstallViewPage(eSheetPeakList, std::make_unique<PeakListPage>());
    form.InstallViewPage(eSheetHarmonics, std::make_unique<HarmonicsChartPage>(form.Zoom()));
    form.InstallViewPage(eSheetAxis, std::make_unique<ChartAxisPage>(form, groups));
    form.InstallViewPage(eSheetPlane, std::make_unique<ChartPlanePage>(form, groups));
}

} // namespace ombrix
