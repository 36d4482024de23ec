#pragma once
// The main views of a survey report, drawn by the window's own view pages:
// each dataset is shown in the window in turn, on the page of its main view,
// as the user would select it in the tree and choose the page's tab, and that
// page's picture is drawn into the report. The window shows again what it
// showed before when the drawer ends. The spectra draw the limit curve of the
// report's standard while the drawer lives, whatever the view settings say:
// the curve is drawn on logarithmic axes, which a spectrum gets for its page.

#include "mainwindow/views/MatrixSelection.h"
#include "print/SurveyReport.h"

#include <vector>

namespace ombrix {

class OrvDataset;
class OrvStandard;
class TOrvMainForm;

class SurveyViewDrawer {
public:
    // `datasets` in the order of the report's pages; they belong to the
    // window's current data list and outlive the drawer. `standard` is one of
    // the view settings' standards, or none.
    SurveyViewDrawer(TOrvMainForm& form, std::vector<OrvDataset*> datasets,
                     const OrvStandard* standard);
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
    // Logarithmic frequency and value axes for a spectrum, the user's for
    // every other view.
    void UseLogAxes(bool logarithmic);

    TOrvMainForm& m_Form;
    std::vector<OrvDataset*> m_Datasets;
    OrvDataset* m_pShown = nullptr;
    int m_nSheet = 0;
    // What the window showed before.
    MatrixSelection m_Selection;
    int m_nStandardIndex = 0;
    bool m_bStandardVisible = false;
    bool m_bStandardChanged = false;
    bool m_bFrequencyLog = false;
    bool m_bValueLog = false;
    bool m_bLogAxes = false;
};

} // namespace ombrix
