// Pictures of the current import, the scaling dialog and the plane view over
// the demo station plan, for a look as a user sees them.

#include "ShotFixture.h"

#include "core/base/SafeFile.h"
#include "mainwindow/charts/PlaneBackground.h"
#include "presentation/TDlgCurrentImport.h"
#include "presentation/ViewSetupStruct.h"

#include <QLineEdit>

using namespace ombrix;

namespace {

class ImportAndBackgroundShots : public uitest::ShotFixture {
protected:
    // Removes the loaded background picture and the imported phase currents before the base
    // fixture's TearDown runs.
    void TearDown() override {
        ViewSetup().SetBackgroundPicture(nullptr);
        PhaseCurrents().Clear();
        ShotFixture::TearDown();
    }
};

TEST_F(ImportAndBackgroundShots, DialogsAndPlaneView) {
    StartDatalog();
    const auto text = ReadWholeFile(OMBRIX_DATA_DIR "/Demo_strom.txt");
    // Stops the test if the demo text could not be read, because *text is dereferenced below.
    ASSERT_TRUE(text);
    // The answer is registered before ImportLines, the call that opens the dialog it answers. It
    // pictures the dialog and then accepts it with OKBtn.
    uitest::AnswerNextModal([this](QWidget* dialog) {
        Save(dialog, "40-current-import");
        dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    ASSERT_TRUE(Form().CurrentImportDialog().ImportLines(SplitLines(*text), &Form()));

    // The current visibility is saved here and restored at the end of the test.
    const bool visible = ViewSetup().GetBGVisible();
    ViewSetup().SetBGVisible(true);
    Select(FirstOfKind(eMatrix));
    Form().PageControlView().ActivatePage(eSheetPlane);
    // The test requires a non-empty result from LoadFile before it refreshes and pictures the
    // plane view.
    ASSERT_FALSE(Form()
                     .Background()
                     .LoadFile(QStringLiteral(OMBRIX_DATA_DIR "/Demo_station.pcx"))
                     .isEmpty());
    Form().RefreshView();
    Save(&Form(), "41-plane-with-picture");

    uitest::AnswerNextModal([this](QWidget* dialog) {
        // Each edit gets its value and then an emitted editingFinished, as if the user had
        // finished typing: a horizontal stretch of 150 and a rotation of 20.
        for (const auto& [name, value] : {std::pair{"EditHStretch", "150"}, {"EditRotate", "20"}}) {
            auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
            edit->setText(QString::fromLatin1(value));
            emit edit->editingFinished();
        }
        Save(dialog, "42-scale-background");
        // The main window is pictured while the dialog is still open, so the plane view shows the
        // picture with the edited values. The dialog is then rejected.
        Save(&Form(), "43-plane-scaled-picture");
        static_cast<QDialog*>(dialog)->reject();
    });
    // Scale opens the modal answered just above.
    Form().Background().Scale(&Form());

    // The time graph of the series the demo currents belong to.
    for (int i = 0; i < Main().CurrentDataList()->GetCount(); ++i) {
        OrvDataset* dataset = Main().CurrentDataList()->GetDataset(i);
        if (dataset->GetDataType() == eAuto && dataset->GetMemNumber() == 7) Select(dataset);
    }
    // Saved here and restored together with the background visibility.
    const bool currents = ViewSetup().GetCurrentVisible();
    ViewSetup().SetCurrentVisible(true);
    Form().ApplyViewSettings();
    Save(&Form(), "44-graph-with-currents");
    ViewSetup().SetBGVisible(visible);
    ViewSetup().SetCurrentVisible(currents);
}

} // namespace
