// Every dialog of the core, link and export subsystems on its own, filled
// with sample data, as PNG files to look at without a display.

#include "ShotFixture.h"

#include "core/base/SettingsStore.h"
#include "core/windows/HelpSystem.h"
#include "core/windows/TAboutDlg.h"
#include "core/windows/TDlgChooseMode.h"
#include "core/windows/THelpWindow.h"
#include "datasets/OrvDataList.h"
#include "export/TDlgExportFormat.h"
#include "export/TDlgExportFormatDetail.h"
#include "export/TDlgExportList.h"
#include "link/TDlgCommunication.h"
#include "link/TDlgService.h"
#include "presentation/TDlgAddStandard.h"
#include "presentation/TDlgSetup.h"
#include "presentation/ViewSetupStruct.h"

#include <QTableWidget>

#include <string>

namespace {

// Derives straight from ::testing::Test rather than ShotFixture, so no main window is started and
// each dialog is built on its own. Settings are cleared before and after, so the values this test
// stores with WriteRegString do not carry over into other tests.
class DialogShots : public ::testing::Test {
protected:
    void SetUp() override { uitest::ClearSettings(); }
    void TearDown() override { uitest::ClearSettings(); }

    // Shows the dialog on its own, pictures it and hides it again.
    static void Save(QWidget& widget, const std::string& name) {
        // The widget is shown before SaveShot, which grabs the widget's window. It is hidden
        // afterwards so that the next dialog is pictured alone.
        widget.show();
        uitest::SaveShot(&widget, QString::fromStdString(name));
        widget.hide();
    }
};

TEST_F(DialogShots, CoreLinkAndExportDialogs) {
    ombrix::TDlgChooseMode chooseMode;
    Save(chooseMode, "TDlgChooseMode");
    ombrix::TAboutDlg about;
    Save(about, "TAboutDlg");

    // The port setting is stored before the dialog is constructed, so the dialog can read it when
    // it is built.
    ombrix::WriteRegString(ombrix::reg::kComPort, "COM3");
    ombrix::TDlgCommunication communication;
    Save(communication, "TDlgCommunication");

    ombrix::TDlgService service;
    // Twelve sample strings are passed in a fixed order.
    service.SetServiceLines({"EFA-3", "A-0042", "ID 1234-56", "1.2", "3.04", "12/03/2024",
                             "B-Probe Q-1 (100 cm\xB2)", "OK (8.4 V)", "0", "ON", "ON", "OFF"});
    Save(service, "TDlgService");

    // The separator is stored before the export format dialog and its detail dialog are
    // constructed.
    ombrix::WriteRegString(ombrix::reg::kListSeparator, ";");
    ombrix::TDlgExportFormat exportFormat;
    Save(exportFormat, "TDlgExportFormat");
    // The detail dialog comes from the same exportFormat object and is pictured after Save has
    // hidden its owner.
    Save(exportFormat.Detail(), "TDlgExportFormatDetail");

    ombrix::OrvDataList list;
    // There are six entries, matching the loop bound of 6. eNormal appears twice, so the list
    // holds two datasets of that kind.
    const ombrix::Code kinds[] = {ombrix::eNormal, ombrix::eAuto,   ombrix::eMatrix,
                                  ombrix::eList,   ombrix::eVector, ombrix::eNormal};
    for (int i = 0; i < 6; ++i) {
        // i * 3 + 1 gives 1, 4, 7, 10, 13 and 16. Only i == 4, the eVector entry, gets eFFT; the
        // others get eFST. The last argument runs from 45000.40 up to 45000.45 in steps of 0.01.
        auto* dataset = list.Append(ombrix::CreateDataset(kinds[i], i * 3 + 1, ombrix::eIntProbe, 0,
                                                          i == 4 ? ombrix::eFFT : ombrix::eFST,
                                                          45000.4 + i * 0.01));
        // Even indices 0, 2 and 4 are checked, so the eNormal, eMatrix and eVector datasets at
        // those positions are ticked.
        dataset->SetChecked(i % 2 == 0);
    }
    ombrix::TDlgExportList exportList;
    // list is declared before exportList, so it is destroyed after the dialog and the pointer
    // stays valid for the dialog's whole life.
    exportList.SetDataList(&list);
    exportList.setWindowTitle(QStringLiteral("Export"));
    exportList.show();
    // Row 1, the second dataset, is selected on the already shown dialog. Calling show again
    // inside Save changes nothing for a visible widget.
    exportList.ListView()->selectRow(1);
    Save(exportList, "TDlgExportList");

    {
        // The view setup, every sheet, and the standards dialog.
        ombrix::ViewSetupStruct viewSetup;
        viewSetup.SetDefaults();
        viewSetup.Standards().push_back(std::make_unique<ombrix::OrvStandard>("Public exposure"));
        viewSetup.Standards().push_back(
            std::make_unique<ombrix::OrvStandard>("Occupational exposure"));
        // setupDialog and addStandard are declared after viewSetup inside the block, so both are
        // destroyed before it.
        ombrix::TDlgSetup setupDialog(viewSetup);
        for (int sheet = 0; sheet < ombrix::kTabbedSheetCount; ++sheet) {
            setupDialog.SetViewIndex(sheet);
            // Each sheet's caption names its file. Two sheets with equal captions would write the
            // same file, and the later picture would replace the earlier one.
            const std::string name =
                std::string("TDlgSetup_") + ombrix::SetupSheetOf(sheet)->caption;
            Save(setupDialog, name);
        }
        ombrix::TDlgAddStandard addStandard(viewSetup);
        Save(addStandard, "TDlgAddStandard");
    }

    ombrix::ShowHelpContext(13);
    // The help window is pictured only when an instance exists after ShowHelpContext. Otherwise
    // nothing is saved.
    if (ombrix::THelpWindow* help = ombrix::HelpWindowInstance()) Save(*help, "THelpWindow");
}

} // namespace
