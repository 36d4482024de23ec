// The main window's actions: captions and hints, the menus, the tool bar and
// the pop-up menus that show them, what each one does, and the one pass of
// update rules that shows, enables and checks them.

#include "mainwindow/TOrvMainForm.h"

#include "core/OrvMainObject.h"
#include "core/base/SettingsStore.h"
#include "core/windows/HelpSystem.h"
#include "core/windows/TAboutDlg.h"
#include "datasets/OrvDataList.h"
#include "export/TDlgExportFormat.h"
#include "mainwindow/ToolBarIcons.h"
#include "mainwindow/pages/ViewPageControl.h"
#include "mainwindow/rules/ActionStates.h"
#include "presentation/ViewSetupStruct.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <cstring>
#include <initializer_list>

namespace ombrix {

namespace {

// One row of the action table: the object name used to find the action, its caption, and the hint
// used as status tip and tool tip. Check and Radio both make a checkable action; Radio entries are
// exclusive only through the action groups set up in CreateActions.
struct ActionInfo {
    enum Kind { Plain, Check, Radio };
    const char* name;
    const char* caption;
    const char* hint;
    Kind kind;
};

// The separator entry of a menu list.
constexpr const char* kSep = "-";

// clang-format off
constexpr ActionInfo kActionTable[] = {
    {"OrvChangeMode", "Change Mode", "Change programm mode", ActionInfo::Plain},
    {"OrvActivateConfiguration", "Configuration", "Activate configuration page", ActionInfo::Radio},
    {"OrvActivateStoring", "Storing", "Activate storing page", ActionInfo::Radio},
    {"OrvReset_FST_STD_Data", "Reset FST/STD data", "Reset Fieldstrength / STD data", ActionInfo::Plain},
    {"OrvLoadFFT", "Load single FFT / Harmonics list", "Transmit spectrum from field analyser", ActionInfo::Check},
    {"OrvLoadFFTcont", "Load FFT / Harmonics list continuously", "Transmit spectrum from field analyser continually", ActionInfo::Check},
    {"OrvPrintSetup", "Print setup", "Edit printer settings", ActionInfo::Plain},
    {"OrvShowService", "Service", "Show service information", ActionInfo::Plain},
    {"OrvExportFormat", "Export format", "Edit export data settings", ActionInfo::Plain},
    {"OrvCommunication", "Communication", "Edit communication settings", ActionInfo::Plain},
    {"OrvShowSplash", "Show splash window every startup", "", ActionInfo::Check},
    {"OrvExit", "Exit", "Exit program", ActionInfo::Plain},
    {"DatabaseLoad", "Load dataset", "Load data from the device", ActionInfo::Plain},
    {"DatabaseErase", "Erase", "Erase current selected dataset", ActionInfo::Plain},
    {"DatabaseExportToFile", "Export to file", "Export datasets to a file", ActionInfo::Plain},
    {"DatabaseExportRange", "Export shown range...", "Export the samples of the shown range or between the cursors", ActionInfo::Plain},
    {"DatabaseExportToClipb", "Copy to clipboard", "Copy current graphic to clipboard", ActionInfo::Plain},
    {"DatabaseSortIndex", "Index", "Sort database on index", ActionInfo::Radio},
    {"DatabaseSortType", "Type", "Sort database on type", ActionInfo::Radio},
    {"DatabaseSortMode", "Mode", "Sort database on mode", ActionInfo::Radio},
    {"DatabaseSortDateTime", "Date/Time", "Sort database on date/time", ActionInfo::Radio},
    {"DatabasePrint", "Print", "Print current view", ActionInfo::Plain},
    {"DatabasePreview", "Preview", "Print preview", ActionInfo::Plain},
    {"DatabaseSurvey", "Print survey report...", "Print a survey report of the chosen datasets", ActionInfo::Plain},
    {"DatabasePrintOpt", "Print / clipboard options", "Edit print / clipboard option settings", ActionInfo::Plain},
    {"ConfigFST", "Fieldstrength", "Activate fieldstrength mode", ActionInfo::Radio},
    {"ConfigSTD", "STD", "Activate STD mode", ActionInfo::Radio},
    {"ConfigFFT", "FFT", "Activate FFT mode", ActionInfo::Radio},
    {"ConfigHarmonics", "Harmonics", "Activate harmonics mode", ActionInfo::Radio},
    {"ConfigUserSetup", "User setup...", "Save/activate user setups", ActionInfo::Plain},
    {"ConfigAlarm", "Alarm", "Activate alarm", ActionInfo::Check},
    {"StoringSingle", "Single", "Storing the current value", ActionInfo::Plain},
    {"StoringAllAboutThreahold", "Storing every value about threshold", "", ActionInfo::Check},
    {"StoringStartPGMD", "Start PGMD", "Start storing at the prepared time", ActionInfo::Radio},
    {"StoringStartIMMD", "Start IMMD", "Start storing immediatly", ActionInfo::Radio},
    {"StoringStop", "Stop", "Stop storing immediatly", ActionInfo::Radio},
    {"ViewSetup", "Setup", "open view setup", ActionInfo::Plain},
    {"ViewZoomIn", "Zoom in", "Zoom in", ActionInfo::Plain},
    {"ViewZoomOut", "Zoom out", "Zoom out", ActionInfo::Plain},
    {"ViewMarker", "Marker", "Activate marker", ActionInfo::Check},
    {"ViewSecondMarker", "Second marker", "Show a second marker (B) beside the marker", ActionInfo::Check},
    {"HelpOpen", "Help", "Open online-help", ActionInfo::Plain},
    {"HelpSearch", "Search for help on...", "Search the online-help", ActionInfo::Plain},
    {"HelpOnHelp", "How to use help", "Help on using the online-help", ActionInfo::Plain},
    {"HelpInfo", "Info", "Show program info", ActionInfo::Plain},
};
// clang-format on

} // namespace

// Searches every action by object name, including the three menu actions added in BuildMenus. It
// returns null for an unknown name, and the callers here use the result directly, so each name
// they pass must exist.
QAction* TOrvMainForm::Action(const char* name) const {
    for (QAction* action : m_Actions)
        if (action->objectName() == QLatin1String(name)) return action;
    return nullptr;
}

// The later builders find actions by name, so the actions must exist before menus, the tool bar,
// pop-ups and connections are made.
void TOrvMainForm::CreateActions() {
    for (const ActionInfo& info : kActionTable) {
        auto* action = new QAction(QString::fromLatin1(info.caption), this);
        action->setObjectName(QString::fromLatin1(info.name));
        const QString hint = QString::fromLatin1(info.hint);
        action->setStatusTip(hint);
        // An empty hint falls back to the caption, so "OrvShowSplash" shows "Show splash window
        // every startup" as its tool tip.
        action->setToolTip(hint.isEmpty() ? action->text() : hint);
        action->setCheckable(info.kind != ActionInfo::Plain);
        m_Actions.push_back(action);
    }
    Action("DatabaseExportToClipb")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Action("OrvExit")->setShortcut(QKeySequence::Quit);
    Action("ViewSecondMarker")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));

    // A new QActionGroup is exclusive, so exactly one sort entry stays checked, starting with
    // Index.
    auto* sortGroup = new QActionGroup(this);
    for (const char* name :
         {"DatabaseSortIndex", "DatabaseSortType", "DatabaseSortMode", "DatabaseSortDateTime"})
        sortGroup->addAction(Action(name));
    Action("DatabaseSortIndex")->setChecked(true);
    auto* pageGroup = new QActionGroup(this);
    pageGroup->addAction(Action("OrvActivateConfiguration"));
    pageGroup->addAction(Action("OrvActivateStoring"));
    auto* modeGroup = new QActionGroup(this);
    for (const char* name : {"ConfigFST", "ConfigSTD", "ConfigFFT", "ConfigHarmonics"})
        modeGroup->addAction(Action(name));
    // ExclusiveOptional still allows at most one checked mode but also allows none, which the
    // plain exclusive policy would not.
    modeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    auto* storingGroup = new QActionGroup(this);
    for (const char* name : {"StoringStartPGMD", "StoringStartIMMD", "StoringStop"})
        storingGroup->addAction(Action(name));
    storingGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);

    // Pairs an action name with its tool bar picture; only these twelve actions get icons.
    struct Picture {
        const char* action;
        ToolBarPicture picture;
    };
    for (const Picture& p : {Picture{"DatabaseLoad", ToolBarPicture::Load},
                             {"OrvLoadFFT", ToolBarPicture::Play},
                             {"OrvReset_FST_STD_Data", ToolBarPicture::Reset},
                             {"DatabaseExportToFile", ToolBarPicture::Export},
                             {"DatabaseExportToClipb", ToolBarPicture::Clipboard},
                             {"DatabasePrint", ToolBarPicture::Print},
                             {"DatabasePreview", ToolBarPicture::Preview},
                             {"ViewSetup", ToolBarPicture::Setup},
                             {"ViewZoomOut", ToolBarPicture::ZoomOut},
                             {"ViewZoomIn", ToolBarPicture::ZoomIn},
                             {"HelpInfo", ToolBarPicture::Info},
                             {"HelpOpen", ToolBarPicture::Help}})
        Action(p.action)->setIcon(ToolBarIcon(p.picture));
}

namespace {

// Fills a menu from action names; "-" adds a separator, returned in order.
std::vector<QAction*> Fill(QMenu* menu, const TOrvMainForm& form,
                           std::initializer_list<const char*> names) {
    // The separators are returned so that callers can show or hide them later, as BuildMenus does
    // with two of the Orv menu's separators.
    std::vector<QAction*> separators;
    for (const char* name : names) {
        if (std::strcmp(name, kSep) == 0)
            separators.push_back(menu->addSeparator());
        else
            menu->addAction(form.Action(name));
    }
    return separators;
}

QMenu* NamedMenu(const char* title, const char* name, QWidget* parent) {
    auto* menu = new QMenu(QString::fromLatin1(title), parent);
    // The name goes on the menu's own action, the one placed in the menu bar and in parent menus,
    // so that it can be found and switched like any other action.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

void TOrvMainForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    // The Sort submenu is made first because the same menu object goes into both the Database menu
    // and the database pop-up.
    m_pMenuSort = NamedMenu("Sort", "DatabaseSort", this);
    Fill(m_pMenuSort, *this,
         {"DatabaseSortIndex", "DatabaseSortType", "DatabaseSortMode", "DatabaseSortDateTime"});

    QMenu* orv = NamedMenu("Orv", "MenuOrv", this);
    const auto orvSeps =
        Fill(orv, *this,
             {"OrvChangeMode", kSep, "OrvActivateConfiguration", "OrvActivateStoring", kSep,
              "OrvReset_FST_STD_Data", "OrvLoadFFT", "OrvLoadFFTcont", kSep, "OrvPrintSetup", kSep,
              "OrvShowService", kSep, "OrvExportFormat", "OrvCommunication", "OrvShowSplash", kSep,
              "OrvExit"});
    // These are the separators after "Change Mode" and after "Storing", framing the two page
    // entries; UpdateActions shows or hides both by one rule.
    m_pSepBeforeConfiguration = orvSeps[0];
    m_pSepAfterStoring = orvSeps[1];

    QMenu* database = NamedMenu("Database", "MenuDatabase", this);
    database->addAction(Action("DatabaseLoad"));
    // This separator is kept so it can be switched with the load rule; BuildPopups keeps its twin
    // in the database pop-up.
    m_pSepAfterLoad = database->addSeparator();
    Fill(database, *this,
         {"DatabaseErase", kSep, "DatabaseExportToFile", "DatabaseExportRange",
          "DatabaseExportToClipb", kSep});
    database->addMenu(m_pMenuSort);
    Fill(database, *this,
         {kSep, "DatabasePrint", "DatabasePreview", "DatabaseSurvey", "DatabasePrintOpt"});

    m_pMenuConfig = NamedMenu("Configuration", "Config", this);
    Fill(m_pMenuConfig, *this,
         {"ConfigFST", "ConfigSTD", "ConfigFFT", "ConfigHarmonics", kSep, "ConfigUserSetup", kSep,
          "ConfigAlarm"});
    m_pMenuStoring = NamedMenu("Storing", "Storing", this);
    Fill(m_pMenuStoring, *this,
         {"StoringSingle", "StoringAllAboutThreahold", kSep, "StoringStartPGMD", "StoringStartIMMD",
          "StoringStop"});
    QMenu* view = NamedMenu("View", "MenuView", this);
    Fill(view, *this,
         {"ViewSetup", kSep, "ViewZoomIn", "ViewZoomOut", kSep, "ViewMarker", "ViewSecondMarker"});
    QMenu* help = NamedMenu("?", "MenuHelp", this);
    Fill(help, *this, {"HelpOpen", "HelpSearch", "HelpOnHelp", kSep, "HelpInfo"});

    // Each top menu applies the rules just before it opens, so its entries are current even while
    // a scheduled update is still pending.
    for (QMenu* menu : {orv, database, m_pMenuConfig, m_pMenuStoring, view, help}) {
        bar->addMenu(menu);
        connect(menu, &QMenu::aboutToShow, this, &TOrvMainForm::UpdateActions);
    }
    // The three submenu actions join m_Actions, so Action() finds them by name, ApplyToActions can
    // switch them, and the loop at the end of ConnectActions covers them too.
    m_Actions.push_back(m_pMenuConfig->menuAction());
    m_Actions.push_back(m_pMenuStoring->menuAction());
    m_Actions.push_back(m_pMenuSort->menuAction());
}

void TOrvMainForm::BuildToolBar() {
    m_pSpeedBar = addToolBar(QStringLiteral("Tool bar"));
    m_pSpeedBar->setObjectName(QStringLiteral("SpeedBar"));
    m_pSpeedBar->setMovable(false);
    m_pSpeedBar->setFloatable(false);
    m_pSpeedBar->setIconSize(QSize(24, 24));
    m_pSpeedBar->setMinimumHeight(33);
    // Right-clicking the bar opens no menu, so the bar cannot be hidden from one.
    m_pSpeedBar->setContextMenuPolicy(Qt::PreventContextMenu);
    // The load, the spectrum request and the reset share one place: only the
    // button of the visible action shows.
    for (const char* name :
         {"DatabaseLoad", "OrvLoadFFT", "OrvReset_FST_STD_Data", kSep, "DatabaseExportToFile",
          "DatabaseExportToClipb", "DatabasePrint", "DatabasePreview", kSep, "ViewSetup",
          "ViewZoomOut", "ViewZoomIn", kSep, "HelpInfo", "HelpOpen"}) {
        if (std::strcmp(name, kSep) == 0)
            m_pSpeedBar->addSeparator();
        else
            m_pSpeedBar->addAction(Action(name));
    }
    // Only the three buttons sharing one place get object names; widgetForAction can return null,
    // and such a button is skipped.
    const char* buttons[] = {"SpeedButton3", "SpeedButtonLoadFFT", "SpeedButtonResetSTDFSTData"};
    const char* actions[] = {"DatabaseLoad", "OrvLoadFFT", "OrvReset_FST_STD_Data"};
    for (int i = 0; i < 3; ++i)
        if (QWidget* button = m_pSpeedBar->widgetForAction(Action(actions[i])))
            button->setObjectName(QString::fromLatin1(buttons[i]));
}

void TOrvMainForm::BuildPopups() {
    // A pop-up has no title, only an object name.
    m_pPopupMenuDatabase = NamedMenu("", "PopupMenuDatabase", this);
    m_pPopupMenuDatabase->addAction(Action("DatabaseLoad"));
    m_pSepAfterLoadPopup = m_pPopupMenuDatabase->addSeparator();
    Fill(m_pPopupMenuDatabase, *this,
         {"DatabaseErase", kSep, "DatabaseExportToFile", "DatabaseExportRange",
          "DatabaseExportToClipb", kSep});
    // The same Sort submenu as in the Database menu, so its checked key is the same in both.
    m_pPopupMenuDatabase->addMenu(m_pMenuSort);
    Fill(m_pPopupMenuDatabase, *this,
         {kSep, "DatabasePrint", "DatabasePreview", "DatabaseSurvey", "DatabasePrintOpt"});

    m_pPopupMenuView = NamedMenu("", "PopupMenuView", this);
    Fill(m_pPopupMenuView, *this,
         {"ViewSetup", kSep, "ViewZoomIn", "ViewZoomOut", kSep, "ViewMarker", "ViewSecondMarker"});
    m_pPopupMenuConfig = NamedMenu("", "PopupMenuConfig", this);
    Fill(m_pPopupMenuConfig, *this,
         {"ConfigFST", "ConfigSTD", "ConfigFFT", "ConfigHarmonics", kSep, "ConfigUserSetup", kSep,
          "ConfigAlarm"});
    // Unlike the Storing menu, this pop-up leaves out the threshold entry and lists IMMD before
    // PGMD.
    m_pPopupMenuStoring = NamedMenu("", "PopupMenuStoring", this);
    Fill(m_pPopupMenuStoring, *this,
         {"StoringSingle", kSep, "StoringStartIMMD", "StoringStartPGMD", "StoringStop"});

    // Applies the rules and then opens the menu at the click point, mapped to screen coordinates.
    // The signal fires only when the owner's context menu policy is Qt::CustomContextMenu.
    auto popup = [this](QMenu* menu, QWidget* owner) {
        connect(owner, &QWidget::customContextMenuRequested, this, [this, menu, owner](QPoint at) {
            UpdateActions();
            menu->exec(owner->mapToGlobal(at));
        });
    };
    popup(m_pPopupMenuDatabase, m_pTreeViewDatabase);
    popup(m_pPopupMenuView, m_pPageControlView);
    connect(m_pPageControlFunc, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        UpdateActions();
        // The pop-up is chosen when the click happens, from whichever left page is active at that
        // moment.
        QMenu* menu = m_bStoringPage ? m_pPopupMenuStoring : m_pPopupMenuConfig;
        menu->exec(m_pPageControlFunc->mapToGlobal(at));
    });
}

void TOrvMainForm::ConnectActions() {
    // Connects one action's trigger to its handler; the action must exist.
    auto on = [this](const char* name, auto handler) {
        connect(Action(name), &QAction::triggered, this, handler);
    };
    on("OrvChangeMode", [this] { OrvChangeMode(); });
    on("OrvActivateConfiguration", [this] { SetLeftPage(false); });
    on("OrvActivateStoring", [this] { SetLeftPage(true); });
    // Without a main object, this handler and the others like it do nothing.
    on("OrvReset_FST_STD_Data", [] {
        if (OrvMainObject* main = MainObject()) main->ResetLiveData();
    });
    on("OrvLoadFFT", [this] { OrvLoadFFTExecute(); });
    on("OrvLoadFFTcont", [] {
        // Continuous loading is toggled on the main object; the check mark follows later from the
        // rules through loadFftContinuous.
        if (OrvMainObject* main = MainObject())
            main->SetLoadFFTContinuous(!main->LoadFFTContinuous());
    });
    on("OrvPrintSetup", [this] { OrvPrintSetupExecute(); });
    on("OrvShowService", [this] { OrvShowServiceExecute(); });
    on("OrvExportFormat", [this] { MadeOnce(m_pDlgExportFormat).exec(); });
    on("OrvCommunication", [this] { OrvCommunicationExecute(); });
    on("OrvShowSplash", [] {
        // Any nonzero stored value counts as shown, and the opposite is written back as 0 or 1.
        // UpdateActions reads the same key to set the check mark.
        const bool shown = ReadRegInt(reg::kShowSplash, reg::kShowSplashDefault) != 0;
        WriteRegInt(reg::kShowSplash, shown ? 0 : 1);
    });
    on("OrvExit", [this] { close(); });
    on("DatabaseLoad", [this] { DatabaseLoadExecute(); });
    on("DatabaseErase", [this] { DatabaseEraseExecute(); });
    on("DatabaseExportToFile", [this] { DatabaseExportToFileExecute(); });
    on("DatabaseExportRange", [this] { DatabaseExportRangeExecute(); });
    on("DatabaseExportToClipb", [this] { DatabaseExportToClipbExecute(); });
    on("DatabaseSortIndex", [this] { SortTree(TreeSortKey::Index, "DatabaseSortIndex"); });
    on("DatabaseSortType", [this] { SortTree(TreeSortKey::Type, "DatabaseSortType"); });
    on("DatabaseSortMode", [this] { SortTree(TreeSortKey::Mode, "DatabaseSortMode"); });
    on("DatabaseSortDateTime",
       [this] { SortTree(TreeSortKey::DateAndTime, "DatabaseSortDateTime"); });
    on("DatabasePrint", [this] { DatabasePrintExecute(); });
    on("DatabasePreview", [this] { DatabasePreviewExecute(); });
    on("DatabaseSurvey", [this] { DatabaseSurveyExecute(); });
    on("DatabasePrintOpt", [this] { PrintOptionsExecute(); });
    // Each mode action selects the tab that ModeTabOf gives for its mode.
    on("ConfigFST", [this] { SelectFunctionMode(ModeTabOf(eFST)); });
    on("ConfigSTD", [this] { SelectFunctionMode(ModeTabOf(eSTD)); });
    on("ConfigFFT", [this] { SelectFunctionMode(ModeTabOf(eFFT)); });
    on("ConfigHarmonics", [this] { SelectFunctionMode(ModeTabOf(eHAR)); });
    on("ConfigUserSetup", [this] { ConfigUserSetupExecute(); });
    on("ConfigAlarm", [] {
        if (OrvMainObject* main = MainObject()) main->SetAlarmActive(!main->AlarmActive());
    });
    on("StoringSingle", [] {
        if (OrvMainObject* main = MainObject()) main->StoreLive();
    });
    on("StoringAllAboutThreahold", [] {
        if (OrvMainObject* main = MainObject()) main->SetAutoStore(!main->AutoStore());
    });
    on("StoringStartPGMD", [this] { SelectStoringTab(eStoringProgrammed); });
    on("StoringStartIMMD", [this] { SelectStoringTab(eStoringImmediate); });
    on("StoringStop", [this] { SelectStoringTab(eStoringStopped); });
    on("ViewSetup", [this] { ViewSetupExecute(); });
    on("ViewZoomIn", [this] { m_Zoom.ZoomIn(); });
    on("ViewZoomOut", [this] { ViewZoomOutExecute(); });
    on("ViewMarker", [this] { ViewMarkerExecute(); });
    // Toggles the form's flag, whose value UpdateActions hands to the rules as secondMarker.
    on("ViewSecondMarker", [this] { SetSecondMarker(!m_bSecondMarker); });
    on("HelpOpen", [] { ShowHelpContents(); });
    on("HelpSearch", [] { ShowHelpSearch(); });
    on("HelpOnHelp", [] { ShowHelpOnHelp(); });
    on("HelpInfo", [this] { MadeOnce(m_pAboutDlg).exec(); });

    // Whatever an action did, its rules and those of its neighbours follow.
    for (QAction* action : m_Actions)
        connect(action, &QAction::triggered, this, &TOrvMainForm::ScheduleActionUpdate);
}

namespace {

// Each field of a state is optional: only the fields that are set change the action, and the rest
// keep their current value. Every named action must exist.
void ApplyToActions(const TOrvMainForm& form, const std::vector<ActionState>& states) {
    for (const ActionState& state : states) {
        QAction* action = form.Action(state.action);
        if (state.visible) action->setVisible(*state.visible);
        if (state.enabled) action->setEnabled(*state.enabled);
        if (state.checked) action->setChecked(*state.checked);
    }
}

} // namespace

// A running timer is left alone, so a burst of triggers leads to a single UpdateActions pass when
// it fires, and each new trigger does not push that pass back.
void TOrvMainForm::ScheduleActionUpdate() {
    if (!m_pActionUpdate->isActive()) m_pActionUpdate->start();
}

// Gathers a snapshot of the form's and the main object's state and lets ActionStatesFor decide
// every rule from it; this method only applies the result.
void TOrvMainForm::UpdateActions() {
    OrvMainObject* main = MainObject();
    ActionContext context;
    context.operatingMode = m_nOperatingMode;
    context.ready = m_bReady;
    context.storingPage = m_bStoringPage;
    context.functionMode = m_nFunctionMode;
    context.fftState = m_nFftState;
    context.viewSheet = m_nViewSheet;
    // Visibility is judged relative to the view panel, independent of whether the window itself is
    // on screen.
    context.viewShown = m_pPageControlView->isVisibleTo(m_pPanelView);
    context.markerVisible = ViewSetup().GetMarkerVisible();
    context.secondMarker = m_bSecondMarker;
    context.showSplash = ReadRegInt(reg::kShowSplash, reg::kShowSplashDefault) != 0;
    // With no main object, the main-object fields keep the defaults of ActionContext.
    if (main) {
        context.configurationMode = main->CurrentMode();
        context.storingState = main->StoringState();
        context.recording = main->RecordingRuns();
        const OrvDataList* list = main->CurrentDataList();
        context.hasDataList = list != nullptr;
        // Without a data list, the count is 0.
        context.datasetCount = list ? list->GetCount() : 0;
        context.databaseView = IsDatabaseView();
        context.loadFftContinuous = main->LoadFFTContinuous();
        context.alarmActive = main->AlarmActive();
        context.autoStore = main->AutoStore();
    }

    const ActionStates states = ActionStatesFor(context);
    ApplyToActions(*this, states.actions);
    // The Change Mode caption and the two hints vary with state, so they are set here rather than
    // kept from the table.
    Action("OrvChangeMode")->setText(QString::fromLatin1(states.changeModeCaption));
    const QString loadHint = QString::fromLatin1(states.loadSpectrumHint);
    Action("OrvLoadFFT")->setStatusTip(loadHint);
    Action("OrvLoadFFT")->setToolTip(loadHint);
    const QString eraseHint = QString::fromLatin1(states.eraseHint);
    Action("DatabaseErase")->setStatusTip(eraseHint);
    Action("DatabaseErase")->setToolTip(eraseHint);
    // The two left-page separators share one rule, and the menu and pop-up load separators share
    // another.
    m_pSepBeforeConfiguration->setVisible(states.leftPageSeparators);
    m_pSepAfterStoring->setVisible(states.leftPageSeparators);
    m_pSepAfterLoad->setVisible(states.loadSeparator);
    m_pSepAfterLoadPopup->setVisible(states.loadSeparator);
}

} // namespace ombrix
