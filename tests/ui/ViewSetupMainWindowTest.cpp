// The main window's "ViewSetup" action: the dialog opens on the sheet of the
// view shown, in the quantity of the dataset shown, and OK saves the settings;
// its buttons reach the window's plane chart and current curves.

#include "MainWindowFixture.h"

#include "mainwindow/charts/ChartPlane.h"
#include "mainwindow/rules/MainWindowRules.h"
#include "presentation/CurrentCurves.h"
#include "presentation/ViewSetupStruct.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>

using namespace ombrix;

namespace {

class ViewSetupAction : public uitest::MainWindowFixture {
protected:
    // Drops the background picture and the phase currents a test may have loaded, lets the base
    // fixture tear down, then deletes the view file that OK may have written, so that no later
    // test starts from these settings.
    void TearDown() override {
        ViewSetup().SetBackgroundPicture(nullptr);
        PhaseCurrents().Clear();
        MainWindowFixture::TearDown();
        QFile::remove(ViewFile());
    }
    // The file that OK saves the view settings to, in the program folder; the first test checks
    // its size against ViewSetupStruct::kSize.
    static QString ViewFile() {
        return QDir(QString::fromStdString(ProgramFolder().string()))
            .filePath(QStringLiteral("OrvView.dat"));
    }
    // Chooses the tab of `sheet` as the user does.
    bool ShowSheet(int sheet) {
        // Tab indices need not match sheet numbers, so this walks the tabs from the first and
        // stops as soon as the form reports `sheet`; false means no tab showed it.
        QTabBar* tabs = Form().PageControlView().TabBar();
        for (int tab = 0; tab < tabs->count() && Form().ViewSheet() != sheet; ++tab)
            tabs->setCurrentIndex(tab);
        return Form().ViewSheet() == sheet;
    }
    // Answers the next file dialog with `path`; `then` runs once it is closed.
    static void ChooseFile(const QString& path, const std::function<void()>& then = {}) {
        // The answer runs while the file dialog is open; `then` runs after accept(), so it can arm
        // an answer for a dialog that opens only once this one has closed.
        uitest::AnswerNextModal([path, then](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
            if (then) then();
        });
    }
    template <typename T> static T* In(QWidget* dialog, const char* name) {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    bool PlaneShowsPicture() const {
        // Null when no plane page is installed, which counts as no picture; otherwise the picture
        // shows when the axis rect's background is set.
        auto* page = dynamic_cast<ChartPlanePage*>(Form().InstalledViewPage(eSheetPlane));
        return page && !page->Chart()->axisRect()->background().isNull();
    }
};

TEST_F(ViewSetupAction, OkOnTheGraphSheetStoresAndSavesTheSettings) {
    StartDatalog();
    // Removing the file first makes the size check below prove that this OK wrote it.
    QFile::remove(ViewFile());
    Select(FirstOfKind(eAuto));
    ASSERT_TRUE(ShowSheet(eSheetGraph));
    const int widthBefore = ViewSetup().GetLineWidth(eWidthGraphLine);

    QString shownSheet, threshold;
    // The handler reads which page and threshold were shown before it changes the width to 4 and
    // presses OK.
    uitest::AnswerNextModal([&](QWidget* dialog) {
        shownSheet = dialog->findChild<QStackedWidget*>(QStringLiteral("PageControlSetup"))
                         ->currentWidget()
                         ->objectName();
        threshold = dialog->findChild<QLineEdit*>(QStringLiteral("EditGraphThreshold"))->text();
        dialog->findChild<QLineEdit*>(QStringLiteral("EditGraphLineDot"))
            ->setText(QStringLiteral("4"));
        dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Trigger("ViewSetup");
    EXPECT_EQ(shownSheet, QStringLiteral("TabSheetGraph"));
    EXPECT_TRUE(threshold.endsWith(QStringLiteral("T"))) << threshold.toStdString();
    EXPECT_EQ(ViewSetup().GetLineWidth(eWidthGraphLine), 4);
    // A size of exactly kSize shows that the whole settings struct was written.
    EXPECT_EQ(QFileInfo(ViewFile()).size(), qint64(ViewSetupStruct::kSize));

    // Cancel neither stores nor saves.
    QFile::remove(ViewFile());
    uitest::AnswerNextModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("EditGraphLineDot"))
            ->setText(QStringLiteral("1"));
        dialog->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
    });
    Trigger("ViewSetup");
    EXPECT_EQ(ViewSetup().GetLineWidth(eWidthGraphLine), 4);
    EXPECT_FALSE(QFileInfo::exists(ViewFile()));
    // Puts back the graph line width read before the test, because the dialog's OK changed the
    // stored settings.
    ViewSetup().SetLineWidth(eWidthGraphLine, widthBefore);
}

// "..." on the plane sheet (offered while "Visible" is ticked) loads a picture
// the plane chart shows at once, and taking the tick away takes the picture
// away; "import current data" on the graph sheet fills the window's current
// curves through its import dialog.
TEST_F(ViewSetupAction, SheetButtonsReachThePlaneChartAndTheCurrents) {
    StartDatalog();
    const bool visible = ViewSetup().GetBGVisible();
    // Starting unticked makes the first click tick "Visible", which offers the load button; the
    // old value is put back after the check.
    ViewSetup().SetBGVisible(false);
    Select(FirstOfKind(eMatrix));
    ASSERT_TRUE(ShowSheet(eSheetPlane));
    QString loaded;
    bool shownOnLoad = false;
    bool shownAfterTick = true;
    uitest::AnswerNextModal([&](QWidget* dialog) {
        In<QCheckBox>(dialog, "CheckBoxPlaneBGVisible")->click();
        // The file answer is armed before the click because the load button opens the file dialog
        // modally inside click().
        ChooseFile(QStringLiteral(OMBRIX_DATA_DIR "/Demo_station.pcx"));
        In<QPushButton>(dialog, "ButtonPlaneLoadBGImage")->click();
        loaded = In<QLineEdit>(dialog, "EditPlaneBGImage")->text();
        shownOnLoad = PlaneShowsPicture();
        In<QCheckBox>(dialog, "CheckBoxPlaneBGVisible")->click();
        shownAfterTick = PlaneShowsPicture();
        In<QPushButton>(dialog, "CancelBtn")->click();
    });
    Trigger("ViewSetup");
    // The edit shows only the file name, not the path chosen.
    EXPECT_EQ(loaded, QStringLiteral("Demo_station.pcx"));
    EXPECT_TRUE(shownOnLoad);
    EXPECT_FALSE(shownAfterTick);
    EXPECT_FALSE(ViewSetup().GetBGVisible()) << "Cancel stores nothing";
    ViewSetup().SetBGVisible(visible);

    const bool currents = ViewSetup().GetCurrentVisible();
    ViewSetup().SetCurrentVisible(true);
    Select(FirstOfKind(eAuto));
    ASSERT_TRUE(ShowSheet(eSheetGraph));
    // Clearing first means the 13 points counted below come from this import alone.
    PhaseCurrents().Clear();
    QString importDialog;
    uitest::AnswerNextModal([&](QWidget* dialog) {
        // The `then` of the file answer arms the answer for the import dialog, which opens only
        // after the file dialog is closed; OK there fills the curves.
        ChooseFile(QStringLiteral(OMBRIX_DATA_DIR "/Demo_strom.txt"), [&] {
            uitest::AnswerNextModal([&](QWidget* import) {
                importDialog = import->objectName();
                In<QPushButton>(import, "OKBtn")->click();
            });
        });
        In<QPushButton>(dialog, "ButtonGraphImportCurrentData")->click();
        In<QPushButton>(dialog, "CancelBtn")->click();
    });
    Trigger("ViewSetup");
    EXPECT_EQ(importDialog, QStringLiteral("DlgCurrentImport"));
    EXPECT_EQ(PhaseCurrents().Points(ePhaseL1).size(), 13u);
    ViewSetup().SetCurrentVisible(currents);
}

} // namespace
