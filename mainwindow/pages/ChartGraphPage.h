#pragma once
// The page "Graph": the time graph of a timed series, with its largest and
// mean ratio to the chosen standard's limit in the foot.

#include "mainwindow/charts/ViewPage.h"
#include "mainwindow/views/ExposureNote.h"

namespace ombrix {

class ChartGraph;
class ZoomState;

class ChartGraphPage : public ViewPage {
public:
    explicit ChartGraphPage(ZoomState& zoom);

    QWidget* Widget() override;
    void Fill(OrvDataList& list, OrvDataset& dataset) override;
    void ApplyViewSettings() override;
    void ZoomOut() override;
    QWidget* PictureSource() override;

    ChartGraph& Chart() const { return *m_pChart; }

private:
    ChartGraph* m_pChart;
    ExposureNote m_Exposure;
};

} // namespace ombrix
