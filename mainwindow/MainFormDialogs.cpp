// The dialogs the main window starts for the view and the REMOTE configuration:
// the view setup with what its buttons reach (the current import and the plane
// view's background picture), the user setups and the print options. Each is
// made when it is first wanted.

#include "mainwindow/TOrvMainForm.h"

#include "config/OrvConfiguration.h"
#include "core/OrvMainObject.h"
#include "datasets/OrvDataList.h"
#include "mainwindow/charts/PlaneBackground.h"
#include "presentation/CurrentCurves.h"
#include "presentation/TDlgCurrentImport.h"
#include "presentation/TDlgSetup.h"
#include "presentation/TUserSetupDlg.h"
#include "presentation/ViewSetupStruct.h"
#include "print/TPrintOptionDlg.h"

#include <optional>

namespace ombrix {

namespace {

// The dataset the window shows, and whether it is the one being recorded.
SetupDataset ShownDataset() {
    OrvMainObject* main = MainObject();
    OrvDataList* list = main ? main->CurrentDataList() : nullptr;
    OrvDataset* dataset = list ? list->GetCurrent() : nullptr;
    return SetupDatasetOf(dataset, dataset && dataset == list->GetLive());
}

} // namespace

// ---- view setup -------------------------------------------------------------------------

// The view setup, with what its buttons reach: "import current data", "...",
// "scale background image" and the "Visible" tick of the background.
TDlgSetup& TOrvMainForm::ViewSetupDialog() {
    if (m_pDlgSetup) return *m_pDlgSetup;
    m_pDlgSetup = new TDlgSetup(ViewSetup(), this);
    SetupServices& services = m_pDlgSetup->Services();
    services.shiftCurrents = [](double oldOffset, double newOffset) {
        PhaseCurrents().ShiftTime(ShiftedCurrentTime(0, oldOffset, newOffset));
    };
    services.importCurrents = [this](QWidget* parent, const std::vector<std::string>& lines) {
        return CurrentImportDialog().ImportLines(lines, parent);
    };
    services.loadBackground = [this](QWidget* parent) -> std::optional<std::string> {
        const QString file = Background().Load(parent);
        if (file.isEmpty()) return std::nullopt;
        return file.toLatin1().toStdString();
    };
    services.scaleBackground = [this](QWidget* parent) { Background().Scale(parent); };
    services.showBackground = [this](bool visible) { Background().Show(visible); };
    return *m_pDlgSetup;
}

TDlgCurrentImport& TOrvMainForm::CurrentImportDialog() {
    if (!m_pDlgCurrentImport) m_pDlgCurrentImport = new TDlgCurrentImport(PhaseCurrents(), this);
    return *m_pDlgCurrentImport;
}

// Whatever the dialog's answer, the views take the settings in force: its
// buttons may have shown a background picture or imported currents.
void TOrvMainForm::ViewSetupExecute() {
    TDlgSetup& setup = ViewSetupDialog();
    setup.SetViewIndex(m_nViewSheet);
    setup.SetDataset(ShownDataset());
    // Written at once, so that settings confirmed here survive a crash; the
    // file is replaced whole or not at all.
    if (setup.Execute()) SaveViewSettings();
    ApplyViewSettings();
}

// ---- REMOTE configuration ------------------------------------------------------------------

// "User setup...": recall a setup on OK, and keep the setups in "OrvConf.dat"
// whatever the answer, since the dialog may have added, renamed or erased some.
void TOrvMainForm::ConfigUserSetupExecute() {
    OrvMainObject* main = MainObject();
    if (!main) return;
    OrvConfiguration& config = main->Configuration();
    TUserSetupDlg& dialog = MadeOnce(m_pUserSetupDlg);
    dialog.SetConfiguration(&config);
    if (dialog.exec() == QDialog::Accepted) {
        const int setup = dialog.SelectedSetup();
        if (setup >= 0) {
            config.ApplyUserSetup(setup);
            ApplyFunctionMode(config.GetMODE());
        }
    }
    config.SaveUserSetups();
}

// ---- printing --------------------------------------------------------------------------------

// Whatever the dialog answers, the print goes on with the stored options.
void TOrvMainForm::PrintOptionsExecute() {
    MadeOnce(m_pPrintOptionDlg).exec();
}

} // namespace ombrix
