// Pictures of the running program for a look at it as a user sees it: the
// mode dialog, the main window with each kind of dataset, the export dialogs,
// the help window and REMOTE.

#include "ShotFixture.h"

#include "core/windows/HelpSystem.h"
#include "core/windows/THelpWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QScreen>

using namespace ombrix;
using uitest::AnswerNextModal;

namespace {

class MainWindowShots : public uitest::ShotFixture {
protected:
    // Pictures a dialog the action opens, then closes it.
    void SaveDialogOf(const char* action, const char* name) {
        AnswerNextModal([this, name](QWidget* dialog) {
            Save(dialog, name);
            static_cast<QDialog*>(dialog)->reject();
        });
        Trigger(action);
    }
};

TEST_F(MainWindowShots, Datalog) {
    Create("", 1);
    // Inside the mode dialog's answer, the wizard's answer is registered before OKBtn is clicked,
    // because that click leads on to the wizard. The wizard answer then runs LoadEverything.
    AnswerNextModal([this](QWidget* dialog) {
        Save(dialog, "01-mode-dialog");
        AnswerNextModal([this](QWidget* wizard) {
            Save(wizard, "02-load-wizard");
            LoadEverything(wizard);
        });
        dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    // The answers registered above run during Launch.
    ASSERT_TRUE(Launch());
    const std::pair<Code, const char*> kinds[] = {{eNormal, "03-datalog-normal"},
                                                  {eAuto, "04-datalog-auto"},
                                                  {eMatrix, "05-datalog-matrix"},
                                                  {eList, "06-datalog-list"},
                                                  {eVector, "07-datalog-vector"}};
    for (const auto& [kind, name] : kinds) {
        Select(FirstOfKind(kind));
        Save(&Form(), name);
    }
    // Finds the first vector dataset's tree entry, maps it through Proxy to a view index, and
    // expands it.
    Form().TreeView()->expand(Proxy().IndexOf(Form().Tree().FindFirst(FirstOfKind(eVector))));
    Save(&Form(), "08-datalog-vector-expanded");

    SaveDialogOf("DatabaseExportToFile", "09-export-list");
    SaveDialogOf("OrvExportFormat", "10-export-format");
    // There are three nested answers: the export list, then the export format, then the save
    // dialog. Each is registered before the OKBtn click that opens the next dialog, and the save
    // dialog is rejected so no file is written.
    AnswerNextModal([this](QWidget* list) {
        AnswerNextModal([this](QWidget* format) {
            AnswerNextModal([this](QWidget* save) {
                Save(save, "11-export-save");
                static_cast<QDialog*>(save)->reject();
            });
            format->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        list->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Trigger("DatabaseExportToFile");
    SaveDialogOf("HelpInfo", "12-about");

    ShowHelpContext(TOrvMainForm::kDatalogHelpContext);
    // The help picture is taken only if the window exists, and the window is closed afterwards.
    if (THelpWindow* help = HelpWindowInstance()) {
        Save(help, "14-help");
        help->close();
    }

    Main().ClearDataLists();
    // The tree is rebuilt after the lists are cleared, so the picture shows the empty state.
    Form().RebuildTree();
    Save(&Form(), "15-datalog-empty");
}

TEST_F(MainWindowShots, Remote) {
    // Here there are no answered dialogs before Launch, unlike the datalog test.
    Create("REMOTE", 0);
    ASSERT_TRUE(Launch());
    auto* value = Find<QWidget>("LabelValueVal");
    // Waits up to 5000 ms for the value label to become visible within the form, and fails if it
    // does not. A further 1500 ms wait follows before the picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return value->isVisibleTo(&Form()); }, 5000));
    QTest::qWait(1500);
    Save(&Form(), "20-remote");
}

} // namespace
