// Pictures of the spectrum, peak list, harmonics, axis and plane pages with
// the demo data, for a look at them as a user sees them.

#include "ShotFixture.h"

#include "presentation/ViewSetupStruct.h"

#include <QApplication>

using namespace ombrix;

namespace {

class SpectrumGridShots : public uitest::ShotFixture {
protected:
    // This one-argument Save hides ShotFixture::Save by name, so the base version is called
    // qualified. It always pictures the main form.
    void Save(const char* name) const { ShotFixture::Save(&Form(), QString::fromLatin1(name)); }
    // Activates the page, refreshes the view, and processes events so the page has painted before
    // a Save.
    void ShowPage(int sheet) {
        Form().PageControlView().ActivatePage(sheet);
        Form().RefreshView();
        QApplication::processEvents();
    }
};

TEST_F(SpectrumGridShots, Pages) {
    StartDatalog();
    Form().resize(1200, 860);
    // The three settings are changed first and then applied together by a single
    // ApplyViewSettings.
    ViewSetup().SetStandardVisible(true);
    ViewSetup().SetYLog(true);
    ViewSetup().SetThresholdVisible(true);
    Form().ApplyViewSettings();
    OrvDataList* list = Main().CurrentDataList();
    int spectra = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
        OrvDataset* dataset = list->GetDataset(i);
        if (dataset->GetDataType() != eVector) continue;
        Select(dataset);
        ShowPage(eSheetFFT);
        // Vector datasets are numbered from 1 in list order, giving 20-spectrum-1, 20-spectrum-2
        // and so on. Only the first of them also gets the peak list picture.
        Save(("20-spectrum-" + std::to_string(++spectra)).c_str());
        if (spectra == 1) {
            ShowPage(eSheetPeakList);
            Save("21-peak-list");
        }
    }
    Select(FirstOfKind(eList));
    ShowPage(eSheetHarmonics);
    Save("22-harmonics");
    Select(FirstOfKind(eMatrix));
    ShowPage(eSheetAxis);
    Save("23-axis");
    ShowPage(eSheetPlane);
    Save("24-plane-scale");
    // The threshold is turned on for the plane page that is already showing, so 24 and 25 differ
    // only in that setting.
    ViewSetup().SetPlaneThresholdVisible(true);
    Form().ApplyViewSettings();
    Save("25-plane-threshold");
}

} // namespace
