/*
 * Shows a timed series on the "Graph" page. The chart is both the page widget and the picture
 * source. Each Fill sets the exposure foot note first and then draws the series.
 */
#include "mainwindow/pages/ChartGraphPage.h"

#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "mainwindow/charts/ChartGraph.h"
#include "presentation/ViewSetupStruct.h"

namespace ombrix {

ChartGraphPage::ChartGraphPage(ZoomState& zoom) : m_pChart(new ChartGraph(zoom)) {}

QWidget* ChartGraphPage::Widget() {
    return m_pChart;
}

QWidget* ChartGraphPage::PictureSource() {
    return m_pChart;
}

void ChartGraphPage::Fill(OrvDataList& list, OrvDataset& dataset) {
    // Datasets that are not timed series leave the chart as it was, without throwing.
    auto* series = dynamic_cast<OrvAutoDataset*>(&dataset);
    if (!series) return;
    m_pChart->SetFootNote(QString::fromLatin1(FootLines(m_Exposure.TextOf(*series, ViewSetup()))));
    // The last argument tells the chart whether this series is the list's live one.
    m_pChart->ShowGraph(*series, ViewSetup(), &dataset == list.GetLive());
}

void ChartGraphPage::ApplyViewSettings() {
    m_pChart->ApplyGraphSettings(ViewSetup());
}

void ChartGraphPage::ZoomOut() {
    m_pChart->UndoZoom();
}

} // namespace ombrix
