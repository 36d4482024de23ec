// The operating mode of the main window: the mode change with its dialog, the
// window's reaction to the mode, the REMOTE left pages and mode tabs, the
// one-second tick, the alarm timer and the close query.

#include "mainwindow/TOrvMainForm.h"

#include "config/OrvConfiguration.h"
#include "core/OrvMainObject.h"
#include "core/RecordingJournal.h"
#include "core/base/Clock.h"
#include "core/base/FlagScope.h"
#include "core/windows/HelpSystem.h"
#include "core/windows/TDlgChooseMode.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/remote/ConfigurationPage.h"
#include "mainwindow/remote/StoringPage.h"
#include "mainwindow/rules/StoringTimes.h"
#include "presentation/ViewSetupStruct.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include <cmath>
#include <utility>

namespace ombrix {

namespace {

constexpr const char* kUnexportedQuestion =
    "There are unexported datasets. Are you sure to terminate Ombrix?";
constexpr int kTickPastSecondMs = 1100;

constexpr const char* kClosesAfterRead = "Ombrix closes after the current read";
constexpr int kCloseRetryMs = 50;

int MillisecondsOf(DateTime now) {
    return static_cast<int>(std::fmod(std::round(now * kMSecsPerDay), 1000.0));
}

bool SwitchingLocked() {
    OrvMainObject* main = MainObject();
    return main && SwitchingLockedWhileStoring(main->StoringState());
}

} // namespace

// ---- mode change -------------------------------------------------------------------

void TOrvMainForm::OrvChangeMode() {
    OrvMainObject* main = MainObject();
    if (!main || !CloseQuery()) return;
    m_pTimerSec->stop();
    main->ClearDataLists();
    // The tree's nodes point at the datasets just destroyed: clear it before
    // any dialog lets the window paint or take a click again.
    ClearTree();
    RefreshView();

    OperatingMode proposed = eModeDatalog;
    if (m_nOperatingMode == eModeDatalog)
        proposed = m_nOperatingMode = eModeRemote;
    else if (m_nOperatingMode == eModeRemote)
        proposed = m_nOperatingMode = eModeDatalog;
    const bool dialogUsed = TDlgChooseMode::IsUsed(m_nOperatingMode);
    if (dialogUsed) ChooseModeDialog().ProposeMode(proposed);

    std::unique_ptr<JournalRecovery> recovery;
    if (!m_bRecoveryOffered) {
        m_bRecoveryOffered = true;
        recovery = OfferRecovery();
    }
    // A program that ends here leaves the journal for the next start.
    if (!EnterMode(dialogUsed)) {
        EndProgram();
        return;
    }
    if (recovery) {
        // Into data lists of this run first (and so into its own journal),
        // then the old journal goes.
        for (std::unique_ptr<OrvDataList>& list : recovery->TakeLists())
            main->AddDataList(std::move(list));
        recovery->Remove();
    }
    ClearTree();
    ApplyModeReaction();
}

std::unique_ptr<JournalRecovery> TOrvMainForm::OfferRecovery() {
    std::unique_ptr<JournalRecovery> recovery = JournalRecovery::Find(JournalRoot());
    if (!recovery) return nullptr;
    const FormatSettings& regional = RegionalFormat();
    const std::string since = FormatDateTime(
        regional.ShortDateFormat + " " + regional.LongTimeFormat, recovery->Earliest(), regional);
    const int count = recovery->DatasetCount();
    const std::string text = "Ombrix ended without saving its data. " + std::to_string(count) +
                             (count == 1 ? " dataset" : " datasets") + " from " + since +
                             " on can be recovered.\nRestore " + (count == 1 ? "it" : "them") +
                             " into a data list?\n(No keeps " + (count == 1 ? "it" : "them") +
                             " for the next start.)";
    if (m_pHost->ShowMessage(kWarningCaption, text, MessageButtons::YesNo, MessageKind::Warning) !=
        MessageAnswer::Yes)
        return nullptr;
    return recovery;
}

bool TOrvMainForm::EnterMode(bool dialogUsed) {
    OrvMainObject& main = *MainObject();
    for (;;) {
        if (dialogUsed) {
            if (ChooseModeDialog().exec() != QDialog::Accepted) return false;
            m_nOperatingMode = ChooseModeDialog().ChosenMode();
        }
        const bool entered =
            m_nOperatingMode == eModeRemote ? main.StartRemote() : main.LoadDatasets();
        if (entered) return true;
        if (!dialogUsed) return false;
    }
}

void TOrvMainForm::EndProgram() {
    m_bProgramEnded = true;
    m_pTimerSec->stop();
    emit ProgramEndRequested();
}

void TOrvMainForm::ApplyModeReaction() {
    const bool remote = m_nOperatingMode == eModeRemote;
    setWindowTitle(QString::fromLatin1(kApplicationTitle) +
                   (remote ? QStringLiteral(" - REMOTE") : QStringLiteral(" - DATALOG")));
    ombrix::SetHelpContext(this, remote ? kRemoteHelpContext : kDatalogHelpContext);
    m_pTabControlMode->setVisible(remote);
    if (remote) {
        m_bStoringPage = false;
        ActivateFuncPage();
        // A new REMOTE session starts stopped, its configuration page built
        // for the configuration the analyser has now.
        if (OrvMainObject* main = MainObject()) ApplyFunctionMode(main->CurrentMode());
    } else {
        m_pPanelFunc->setCurrentWidget(m_pTreeViewDatabase);
    }
    m_pMenuConfig->menuAction()->setVisible(remote);
    m_pMenuStoring->menuAction()->setVisible(remote);
    Action("DatabaseLoad")->setVisible(!remote);
    Action("OrvLoadFFT")->setVisible(remote);
    Action("OrvReset_FST_STD_Data")->setVisible(remote);
    if (remote)
        m_pTimerSec->start();
    else
        m_pTimerSec->stop();

    RebuildTree();
    ApplyViewSettings();
    RefreshView();
}

// ---- REMOTE left pages and mode tabs --------------------------------------------------

void TOrvMainForm::ActivateFuncPage() {
    {
        FlagScope switching(m_bSwitchingTabs);
        m_pPageControlFunc->setCurrentWidget(m_bStoringPage ? m_pTabSheetStoring
                                                            : m_pTabSheetConfiguration);
    }
    m_pPanelFunc->setCurrentWidget(m_pPageControlFunc);
    if (!m_bStoringPage) {
        if (OrvMainObject* main = MainObject()) m_nFunctionMode = main->CurrentMode();
    }
    SelectModeTab(ModeTabOf(m_nFunctionMode));
    ScheduleActionUpdate();
}

void TOrvMainForm::SetLeftPage(bool storingPage) {
    if (SwitchingLocked()) return;
    m_bStoringPage = storingPage;
    ActivateFuncPage();
}

void TOrvMainForm::PageControlFuncChange(int index) {
    if (m_bSwitchingTabs) return;
    const bool storing = m_pPageControlFunc->widget(index) == m_pTabSheetStoring;
    if (SwitchingLocked()) {
        FlagScope switching(m_bSwitchingTabs);
        m_pPageControlFunc->setCurrentWidget(m_bStoringPage ? m_pTabSheetStoring
                                                            : m_pTabSheetConfiguration);
        return;
    }
    m_bStoringPage = storing;
    ActivateFuncPage();
}

void TOrvMainForm::SelectModeTab(int tab) {
    FlagScope switching(m_bSwitchingTabs);
    m_pTabControlMode->setCurrentIndex(tab);
    m_nModeTab = tab;
}

void TOrvMainForm::TabControlModeChange(int tab) {
    if (m_bSwitchingTabs) return;
    if (SwitchingLocked()) {
        SelectModeTab(m_nModeTab);
        return;
    }
    if (tab == kDatabaseTab) {
        ShowDatabaseTab();
        return;
    }
    const std::optional<int> mode = FunctionModeOfTab(tab, m_bHasSTD, m_bHasFFT);
    if (!mode) {
        SelectModeTab(ModeTabOf(m_nFunctionMode));
        return;
    }
    m_nFunctionMode = *mode;
    ApplyFunctionMode(m_nFunctionMode);
}

void TOrvMainForm::SelectFunctionMode(int tab) {
    TabControlModeChange(tab);
    ScheduleActionUpdate();
}

void TOrvMainForm::ShowDatabaseTab() {
    m_pPanelFunc->setCurrentWidget(m_pTreeViewDatabase);
    if (m_pTabControlMode->currentIndex() != kDatabaseTab) SelectModeTab(kDatabaseTab);
    m_nModeTab = kDatabaseTab;
    // The view shows the selected dataset instead of the live one from now on.
    RefreshView();
}

void TOrvMainForm::ApplyFunctionMode(int mode) {
    m_pPanelFunc->setCurrentWidget(m_pPageControlFunc);
    {
        FlagScope switching(m_bSwitchingTabs);
        m_pPageControlFunc->setCurrentWidget(m_pTabSheetConfiguration);
    }
    m_bStoringPage = false;
    if (OrvMainObject* main = MainObject()) {
        if (mode != main->CurrentMode()) main->Configuration().SetMODE(mode);
        mode = main->CurrentMode();
        main->DeviceOptions(m_bHasSTD, m_bHasFFT, m_bHas32k);
    }
    m_nFunctionMode = mode;
    SelectModeTab(ModeTabOf(mode));
    // Every mode starts stopped, showing the storing interval of that mode.
    m_pStoringPage->ShowStoringTimes();
    SelectStoringTab(eStoringStopped);
    m_pConfigurationPage->ApplyFunctionMode(mode);
    m_bReloadConfig = false;
    ScheduleActionUpdate();
}

bool TOrvMainForm::IsDatabaseView() const {
    return m_nOperatingMode != eModeRemote || m_pTabControlMode->currentIndex() == kDatabaseTab;
}

bool TOrvMainForm::IsDatalogOrDatabaseTab() const {
    return IsDatabaseView();
}

void TOrvMainForm::SetReady(bool ready) {
    m_bReady = ready;
    m_pTabControlMode->setEnabled(ready);
    ScheduleActionUpdate();
    if (ready && m_bCloseAfterRead) QTimer::singleShot(0, this, [this] { CloseWhenReadEnded(); });
}

void TOrvMainForm::SetFftState(int state) {
    m_nFftState = state;
    Action("OrvLoadFFT")->setEnabled(state != eFftProcessing);
    ScheduleActionUpdate();
}

// ---- timers ---------------------------------------------------------------------------

void TOrvMainForm::TimerSecTimer() {
    // A message box or a simulated wait inside a tick lets further ticks
    // arrive; they have nothing to do.
    if (m_bInTick || m_bBusy) return;
    FlagScope inTick(m_bInTick);
    m_pTimerSec->setInterval(kTickPastSecondMs - MillisecondsOf(CurrentClock().Now()));
    RemoteTick();
    RefreshTree();
    RefreshView();
}

// The storing page's part comes first, while no other tick runs: the clock
// display and the tab of a storing state that changed by itself.
void TOrvMainForm::RemoteTick() {
    m_pStoringPage->Tick();
    OrvMainObject* main = MainObject();
    if (!main || !m_bReady) return;
    if (m_bReloadConfig) ApplyFunctionMode(m_nFunctionMode);
    main->LiveTick();
}

void TOrvMainForm::AlarmTimerTimer() {
    OrvMainObject* main = MainObject();
    OrvDataset* dataset = main ? main->CurrentDataset() : nullptr;
    if (dataset && dataset->GetDataType() == eAuto &&
        static_cast<OrvAutoDataset*>(dataset)->LastSampleExceeds(ViewSetup()))
        return;
    m_pAlarmTimer->stop();
    m_pStatusLine->SetTag(kFirstActivityTag);
    m_pStatusLine->RepaintIndicator();
}

void TOrvMainForm::OrvLoadFFTExecute() {
    OrvMainObject* main = MainObject();
    if (!main || !m_bReady) return;
    Action("OrvLoadFFT")->setChecked(true);
    // The read takes the analyser's measuring time; ticks meanwhile stay away.
    FlagScope busy(m_bBusy);
    main->Acquire(false);
}

void TOrvMainForm::SelectStoringTab(int tab) {
    m_pStoringPage->SelectTab(tab);
}

// ---- closing ---------------------------------------------------------------------------

void TOrvMainForm::CloseAfterRead() {
    m_bCloseAfterRead = true;
    // No tick starts another read; the one running ends by itself.
    m_pTimerSec->stop();
    m_pStatusLine->SetHintText(QString::fromLatin1(kClosesAfterRead));
}

void TOrvMainForm::CloseWhenReadEnded() {
    if (!m_bCloseAfterRead) return;
    // The tick or command around the read is still on its way out.
    if (!m_bReady || m_bInTick || m_bBusy) {
        QTimer::singleShot(kCloseRetryMs, this, [this] { CloseWhenReadEnded(); });
        return;
    }
    m_bCloseAfterRead = false;
    m_pStatusLine->SetHintText(QString());
    // Refused (the user keeps unexported datasets): live operation goes on.
    if (!close() && m_nOperatingMode == eModeRemote) m_pTimerSec->start();
}

bool TOrvMainForm::CloseQuery() {
    if (!m_bReady) return false;
    OrvMainObject* main = MainObject();
    // A series being recorded counts as unexported: it is in no list yet.
    if (main && !main->AllExported() &&
        m_pHost->ShowMessage(kWarningCaption, kUnexportedQuestion, MessageButtons::OkCancel,
                             MessageKind::Warning) != MessageAnswer::Ok)
        return false;
    m_pTimerSec->stop();
    // Leaving REMOTE or the program ends storing; what was recorded so far is
    // kept as a stored dataset.
    if (main) main->StopStoring();
    return true;
}

} // namespace ombrix
