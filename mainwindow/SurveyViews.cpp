/*
 * Draws each dataset of a survey report by showing it in the main window and painting the page
 * that shows it. The constructor records what the window shows, the grid selection and the view
 * settings it may change, and it switches the shown standard to the report's. Draw picks a plane
 * for a grid, sets the axes, selects the dataset and its sheet's tab, then paints either the
 * chart's picture or the page widget into the area. The destructor puts the selection, the
 * settings and the shown dataset back.
 */
#include "mainwindow/SurveyViews.h"

#include "core/OrvMainObject.h"
#include "datasets/OrvMatrixDataset.h"
#include "mainwindow/TOrvMainForm.h"
#include "mainwindow/charts/OrvChart.h"
#include "mainwindow/charts/SelectionGroupsWidget.h"
#include "mainwindow/charts/ViewPage.h"
#include "mainwindow/pages/ViewPageControl.h"
#include "presentation/ViewSetupStruct.h"

#include <QLayout>
#include <QTabBar>

#include <algorithm>

namespace ombrix {

namespace {

// The grid plane through the largest value: the XY plane at its Z.
void ChoosePlaneOfLargest(const OrvMatrixDataset& grid, MatrixSelection& selection) {
    // This is the index of the first point with the greatest value. For values 3, 7, 7 it is 1,
    // because a later tie does not win under the strict comparison. A grid with no points leaves
    // it at -1, and the selection then stays as it was.
    int at = -1;
    for (int i = 0; i < grid.GetPointCount(); ++i)
        if (at < 0 || grid.GetPoint(i).m_dValue > grid.GetPoint(at).m_dValue) at = i;
    if (at < 0) return;
    // The plane is named by the Z of that point, given as text.
    selection.SetPlaneText(GridPlane::XY, std::to_string(grid.GetPoint(at).m_nZ));
    selection.SelectPlane(GridPlane::XY);
}

} // namespace

SurveyViewDrawer::SurveyViewDrawer(TOrvMainForm& form, std::vector<OrvDataset*> datasets,
                                   const OrvStandard* standard)
    : m_Form(form), m_Datasets(std::move(datasets)),
      m_Selection(form.GridSelectionGroups().Selection()) {
    if (OrvMainObject* main = MainObject()) m_pShown = main->CurrentDataset();
    m_nSheet = form.ViewSheet();
    ViewSetupStruct& setup = ViewSetup();
    m_nStandardIndex = setup.GetStandardIndex();
    m_bStandardVisible = setup.GetStandardVisible();
    m_bFrequencyLog = setup.GetFFTXLog();
    m_bValueLog = setup.GetYLog();
    for (int i = 0; i < setup.GetStandardCount(); ++i) {
        // Only the first setup standard equal to the report's is considered. When none matches,
        // nothing changes and m_bStandardChanged stays false.
        if (setup.GetStandard(i) != standard) continue;
        // The settings are changed and applied only when they differ, that is, when the index is
        // another one or the right standard is hidden.
        m_bStandardChanged = i != m_nStandardIndex || !m_bStandardVisible;
        if (m_bStandardChanged) {
            setup.SetStandardIndex(i);
            setup.SetStandardVisible(true);
            m_Form.ApplyViewSettings();
        }
        break;
    }
}

SurveyViewDrawer::~SurveyViewDrawer() {
    // This restores the selection copied in the constructor, which Draw overwrote for each grid.
    m_Form.GridSelectionGroups().Selection() = m_Selection;
    m_Form.GridSelectionGroups().ShowSelection();
    // The standard and both log flags are restored together from the saved values, whichever of
    // the two changes was made.
    if (m_bStandardChanged || m_bLogAxes) {
        ViewSetup().SetStandardIndex(m_nStandardIndex);
        ViewSetup().SetStandardVisible(m_bStandardVisible);
        ViewSetup().SetFFTXLog(m_bFrequencyLog);
        ViewSetup().SetYLog(m_bValueLog);
        m_Form.ApplyViewSettings();
    }
    // m_pShown is null when there was no main object or no current dataset. In that case the
    // window stays on the last dataset drawn.
    if (m_pShown) Show(m_pShown, m_nSheet);
}

SurveyViewPainter SurveyViewDrawer::Painter() {
    // The lambda captures this, so it must not be called once the drawer is gone.
    return [this](int index, QCPPainter& painter, const QRectF& area, std::string& reason) {
        return Draw(index, painter, area, reason);
    };
}

void SurveyViewDrawer::UseLogAxes(bool logarithmic) {
    // Settings are applied only on a change, so a run of spectra, or of other views, does not
    // apply them again. Turning log axes off gives back the user's saved values, since each flag
    // is the saved value OR logarithmic.
    if (logarithmic == m_bLogAxes) return;
    m_bLogAxes = logarithmic;
    ViewSetup().SetFFTXLog(logarithmic || m_bFrequencyLog);
    ViewSetup().SetYLog(logarithmic || m_bValueLog);
    m_Form.ApplyViewSettings();
}

bool SurveyViewDrawer::Show(OrvDataset* dataset, int sheet) {
    OrvMainObject* main = MainObject();
    if (!main || !dataset) return false;
    // Another data list is selected, and the view refreshed, only when the dataset is not already
    // the current one.
    if (main->CurrentDataset() != dataset) {
        main->SelectDataList(dataset);
        m_Form.RefreshView();
    }
    ViewPageControl& pages = m_Form.PageControlView();
    // The dataset stays selected even when false is returned here.
    if (sheet < 0 || sheet >= kTabbedSheetCount || !pages.IsPageShown(sheet)) return false;
    // Chosen by its tab, as the user chooses it.
    const auto tab = std::find(kViewTabOrder.begin(), kViewTabOrder.end(), sheet);
    pages.TabBar()->setCurrentIndex(static_cast<int>(tab - kViewTabOrder.begin()));
    // Success is read back from the window's own sheet, so a tab change that did not reach that
    // sheet shows as false.
    return m_Form.ViewSheet() == sheet;
}

bool SurveyViewDrawer::Draw(int index, QCPPainter& painter, const QRectF& area,
                            std::string& reason) {
    if (index < 0 || index >= static_cast<int>(m_Datasets.size())) {
        reason = "no such dataset";
        return false;
    }
    OrvDataset* dataset = m_Datasets[static_cast<std::size_t>(index)];
    // The sheet comes from the dataset's type, not from the sheet the window was showing.
    const int sheet = SurveyViewSheet(dataset->GetDataType());
    if (auto* grid = dynamic_cast<OrvMatrixDataset*>(dataset)) {
        ChoosePlaneOfLargest(*grid, m_Form.GridSelectionGroups().Selection());
        m_Form.GridSelectionGroups().ShowSelection();
    }
    // It is called for every dataset, so a view drawn after a spectrum gets the user's axes back.
    UseLogAxes(sheet == eSheetFFT);
    if (!Show(dataset, sheet)) {
        reason = "the dataset could not be shown on its view (Error on Viewing Data)";
        return false;
    }
    // This makes the page now if it was not made yet. It is null for a sheet that has no page.
    ViewPage* page = m_Form.InstalledViewPage(sheet);
    if (!page) {
        reason = "the view is not available in this build";
        return false;
    }
    // Any plane chosen above reaches the plane view when it is activated.
    page->Activated();

    // Drawing happens in the area's own coordinates, because the painter is moved to its top-left
    // corner. The size is rounded to whole pixels.
    const QSize size = area.size().toSize();
    painter.save();
    painter.translate(area.topLeft());
    // A chart draws its own picture at the area's size. Sheets marked PicturedAsPage, and pages
    // whose picture source is not an OrvChart, are rendered as widgets instead.
    if (auto* chart =
            PicturedAsPage(sheet) ? nullptr : qobject_cast<OrvChart*>(page->PictureSource())) {
        chart->DrawPicture(painter, size);
    } else {
        QWidget* source = m_Form.PageControlView().Page(sheet);
        const QSize shown = source->size();
        // The widget is sized to the area and its layout activated so that its children are placed
        // for that size before rendering. It then gets its shown size back. A page shown at
        // 800×600 with a 400×300 area is rendered at 400×300 and then returns to 800×600.
        source->resize(size);
        if (source->layout()) source->layout()->activate();
        source->render(&painter, QPoint(), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        source->resize(shown);
    }
    painter.restore();
    return true;
}

} // namespace ombrix
