/*
 * Builds the configuration page inside a scroll area in the form's host widget. It then fills the
 * form's hooks, so that mode changes, going offline and the "User setup..." command reach the page
 * and a user-setup dialog. The page receives a function that looks the configuration up on each
 * call, so it always sees the main object's current configuration, or null when there is no main
 * object.
 */
#include "mainwindow/InstallConfigurationPage.h"

#include "config/OrvConfiguration.h"
#include "core/OrvMainObject.h"
#include "mainwindow/remote/ConfigurationPage.h"
#include "mainwindow/TOrvMainForm.h"
#include "presentation/TUserSetupDlg.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ombrix {

namespace {

OrvConfiguration* CurrentConfiguration() {
    OrvMainObject* main = MainObject();
    // Null when no main object exists, so callers must check it.
    return main ? &main->Configuration() : nullptr;
}

// "User setup...": recall a setup on OK, and keep the setups in "OrvConf.dat"
// whatever the answer, since the dialog may have added, renamed or erased some.
void ConfigUserSetupExecute(TOrvMainForm& form, TUserSetupDlg& dialog) {
    OrvConfiguration* config = CurrentConfiguration();
    if (!config) return;
    dialog.SetConfiguration(config);
    if (dialog.exec() == QDialog::Accepted) {
        const int setup = dialog.SelectedSetup();
        // A negative selection means no setup was chosen, and only the save below runs.
        if (setup >= 0) {
            config->ApplyUserSetup(setup);
            // The recalled setup may change the function mode, so the form is switched to the mode
            // now in the configuration.
            form.ApplyFunctionMode(config->GetMODE());
        }
    }
    config->SaveUserSetups();
}

} // namespace

void InstallConfigurationPage(TOrvMainForm& form) {
    QWidget* host = form.ConfigurationPageHost();
    auto* page = new ConfigurationPage(&CurrentConfiguration);
    // The lambda keeps a reference to the form, whose host widget the page sits under.
    page->SetReloadRequest([&form] { form.RequestConfigurationReload(); });

    // A short window still reaches every control.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ScrollBoxConfiguration"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The page is resized to the viewport's width, and with the horizontal bar off it scrolls only
    // vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    form.Hooks().configurationPage = [page](int mode) { page->ApplyFunctionMode(mode); };
    form.Hooks().configurationOffline = [page] { page->ClearConfigControls(); };

    // One dialog, parented to the form, is made here and reused each time the hook runs.
    auto* dialog = new TUserSetupDlg(&form);
    form.Hooks().userSetup = [&form, dialog] { ConfigUserSetupExecute(form, *dialog); };
}

} // namespace ombrix
