#pragma once
// The main views of a survey report, drawn by the window's own view pages:
// each dataset is shown in the window in turn, on the page of its main view,
// as the user would select it in the tree and choose the page's tab, and that
// page's picture is drawn into the report. The window shows again what it
// showed before when the drawer ends.

#include "mainwindow/views/MatrixSelection.h"
#include "print/SurveyReport.h"

#include <vector>

namespace ombrix {

class OrvDataset;
class TOrvMainForm;

class SurveyViewDrawer {
public:
    // `datasets` in the order of the report's pages; they belong to the
    // window's current data list and outlive the drawer.
    SurveyViewDrawer(TOrvMainForm& form, std::vector<OrvDataset*> datasets);
    ~SurveyViewDrawer();
    SurveyViewDrawer(const SurveyViewDrawer&) = delete;
    SurveyViewDrawer& operator=(const SurveyViewDrawer&) = delete;

    bool Draw(int index, QCPPainter& painter, const QRectF& area, std::string& reason);

    // Draw, as the report painter takes it; valid while the drawer lives.
    SurveyViewPainter Painter();

private:
    // Shows `dataset` on the page of `sheet`; false when that page is not
    // shown for it.
    bool Show(OrvDataset* dataset, int sheet);

    TOrvMainForm& m_Form;
    std::vector<OrvDataset*> m_Datasets;
    OrvDataset* m_pShown = nullptr;
    int m_nSheet = 0;
    // What the window showed before.
    MatrixSelection m_Selection;
};

} // namespace ombrix
