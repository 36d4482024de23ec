// The update rules of the main window's actions: what the view sheet, the
// operating and measurement modes, automatic storing, the spectrum request and
// the data shown make visible, enabled and ticked.

#include "mainwindow/rules/ActionStates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ombrix {
namespace {

// REMOTE on the configuration page, ready, nothing stored.
ActionContext RemoteContext() {
    // This starts from a default context and sets only the operating mode, so each test changes
    // just the fields it checks.
    ActionContext c;
    c.operatingMode = eModeRemote;
    return c;
}

// Looks up an action's rule by name. A missing rule records a test failure and returns one shared
// default-constructed state, so the test can go on checking other actions.
const ActionState& StateOf(const ActionStates& states, const char* action) {
    const ActionState* state = states.Find(action);
    if (!state) {
        ADD_FAILURE() << "no rule for " << action;
        static const ActionState none;
        return none;
    }
    return *state;
}

// The helpers return the optional as it is. An EXPECT_EQ against a bool then fails when the rule
// leaves the field unset, as well as when it holds the other value.
std::optional<bool> Visible(const ActionStates& s, const char* action) {
    return StateOf(s, action).visible;
}
std::optional<bool> Enabled(const ActionStates& s, const char* action) {
    return StateOf(s, action).enabled;
}
std::optional<bool> Checked(const ActionStates& s, const char* action) {
    return StateOf(s, action).checked;
}

TEST(ActionStates, ViewSheetDecidesSetupZoomAndMarker) {
    struct Case {
        int sheet;
        bool setup, zoom, marker;
    };
    // Each row gives, for one view sheet, whether setup, zoom in and out, and the marker are
    // enabled. -1 stands for a sheet no row names, and all three stay off for it. Setup, zoom and
    // marker vary independently: the peak list and the histogram allow setup only, and the plane
    // sheet allows setup and marker but not zoom.
    const Case cases[] = {
        {eSheetValue, false, false, false},
        {eSheetGraph, true, true, true},
        {eSheetFFT, true, true, true},
        {eSheetPeakList, true, false, false},
        {eSheetAxis, true, true, true},
        {eSheetPlane, true, false, true},
        {eSheetStatistic, false, false, false},
        {eSheetHistogram, true, false, false},
        {eSheetHarmonics, true, false, false},
        {eSheetViewError, false, false, false},
        {-1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        ActionContext context = RemoteContext();
        context.viewSheet = c.sheet;
        const ActionStates s = ActionStatesFor(context);
        EXPECT_EQ(Enabled(s, "ViewSetup"), c.setup);
        EXPECT_EQ(Enabled(s, "ViewZoomIn"), c.zoom);
        EXPECT_EQ(Enabled(s, "ViewZoomOut"), c.zoom);
        EXPECT_EQ(Enabled(s, "ViewMarker"), c.marker);
        // The second marker where there is a marker and the chart zooms, and
        // only while the marker shows.
        EXPECT_EQ(Enabled(s, "ViewSecondMarker"), false);
        context.markerVisible = true;
        // Once the marker shows, the second marker follows zoom, so on the plane sheet it stays
        // off despite the marker being available.
        EXPECT_EQ(Enabled(ActionStatesFor(context), "ViewSecondMarker"), c.zoom);
    }
}

struct ModeItem {
    const char* action;
    int mode;
};
// Each Config menu item pairs with a function mode, and the loop below checks that exactly the
// current mode's item is ticked.
constexpr ModeItem kModeItems[] = {
    {"ConfigFST", eFST}, {"ConfigSTD", eSTD}, {"ConfigFFT", eFFT}, {"ConfigHarmonics", eHAR}};

TEST(ActionStates, OperatingAndMeasurementModeDecideWhatShows) {
    struct Case {
        OperatingMode operating;
        int mode;
        bool reset, loadFft, spectrumMode, valueMode, remote;
        const char* changeCaption;
    };
    // In remote, FST and STD show the reset, while FFT and HAR show the spectrum load and enable
    // continuous loading. Datalog hides the remote-only items, yet continuous loading is still
    // enabled for FFT, only not visible. Undecided matches datalog except that the load separator
    // stays hidden and the caption offers Datalog.
    const Case cases[] = {
        {eModeRemote, eFST, true, false, false, true, true, "Change to Datalog"},
        {eModeRemote, eSTD, true, false, false, true, true, "Change to Datalog"},
        {eModeRemote, eFFT, false, true, true, false, true, "Change to Datalog"},
        {eModeRemote, eHAR, false, true, true, false, true, "Change to Datalog"},
        {eModeDatalog, eFST, false, false, false, true, false, "Change to Remote"},
        {eModeDatalog, eFFT, false, false, true, false, false, "Change to Remote"},
        {eModeUndecided, eFST, false, false, false, true, false, "Change to Datalog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.operating) << " mode " << c.mode);
        ActionContext context = RemoteContext();
        context.operatingMode = c.operating;
        context.functionMode = c.mode;
        const ActionStates s = ActionStatesFor(context);
        EXPECT_EQ(Visible(s, "OrvReset_FST_STD_Data"), c.reset);
        EXPECT_EQ(Visible(s, "OrvLoadFFT"), c.loadFft);
        // Visibility of the continuous load and of the alarm follows the remote mode, while their
        // enabled state follows the function mode, so the two can differ.
        EXPECT_EQ(Visible(s, "OrvLoadFFTcont"), c.remote);
        EXPECT_EQ(Enabled(s, "OrvLoadFFTcont"), c.spectrumMode);
        EXPECT_EQ(Visible(s, "ConfigAlarm"), c.remote);
        EXPECT_EQ(Enabled(s, "ConfigAlarm"), c.valueMode);
        EXPECT_EQ(Visible(s, "OrvActivateConfiguration"), c.remote);
        EXPECT_EQ(Visible(s, "OrvActivateStoring"), c.remote);
        EXPECT_EQ(s.leftPageSeparators, c.remote);
        // The load separator shows only in datalog, and the left-page separators only in remote.
        EXPECT_EQ(s.loadSeparator, c.operating == eModeDatalog);
        EXPECT_EQ(s.changeModeCaption, c.changeCaption);
        for (const ModeItem& item : kModeItems)
            EXPECT_EQ(Checked(s, item.action), c.mode == item.mode) << item.action;
    }
}

// Automatic storing locks the reset and the threshold storing; the storing
// page and a running transfer decide the two menus.
TEST(ActionStates, StoringStateAndLeftPage) {
    struct Case {
        bool storingPage;
        int storingState;
        int configurationMode;
        bool ready;
        bool config, storing, reset, threshold;
    };
    // The Config menu needs the configuration page and a ready analyser, while the storing menu
    // needs the storing page, whatever ready says. The reset needs ready and stopped storing in
    // any configuration mode. Threshold storing is off in FFT mode and while storing runs, and
    // does not depend on ready. Change mode follows ready alone.
    const Case cases[] = {
        {false, eStoringStopped, eFST, true, true, false, true, true},
        {false, eStoringStopped, eSTD, true, true, false, true, true},
        {false, eStoringStopped, eFFT, true, true, false, true, false},
        {false, eStoringStopped, eFST, false, false, false, false, true},
        {true, eStoringStopped, eFST, true, false, true, true, true},
        {true, eStoringImmediate, eFST, true, false, true, false, false},
        {true, eStoringProgrammed, eSTD, true, false, true, false, false},
        {true, eStoringImmediate, eFST, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.storingPage << " state " << c.storingState
                                        << " mode " << c.configurationMode << " ready " << c.ready);
        ActionContext context = RemoteContext();
        context.storingPage = c.storingPage;
        context.storingState = c.storingState;
        context.configurationMode = c.configurationMode;
        context.ready = c.ready;
        const ActionStates s = ActionStatesFor(context);
        EXPECT_EQ(Enabled(s, "Config"), c.config);
        EXPECT_EQ(Enabled(s, "OrvChangeMode"), c.ready);
        for (const char* action :
             {"Storing", "StoringSingle", "StoringStartPGMD", "StoringStartIMMD", "StoringStop"})
            EXPECT_EQ(Enabled(s, action), c.storing) << action;
        EXPECT_EQ(Enabled(s, "OrvReset_FST_STD_Data"), c.reset);
        EXPECT_EQ(Enabled(s, "StoringAllAboutThreahold"), c.threshold);
        EXPECT_EQ(Checked(s, "OrvActivateStoring"), c.storingPage);
        // The two page items are ticked as a pair, exactly one of them at a time.
        EXPECT_EQ(Checked(s, "OrvActivateConfiguration"), !c.storingPage);
        EXPECT_EQ(Checked(s, "StoringStartIMMD"), c.storingState == eStoringImmediate);
        EXPECT_EQ(Checked(s, "StoringStop"), c.storingState == eStoringStopped);
        // Exactly one of the three storing buttons is ticked, matching the storing state.
        EXPECT_EQ(Checked(s, "StoringStartPGMD"), c.storingState == eStoringProgrammed);
    }
}

TEST(ActionStates, SpectrumRequestFollowsTheAnalysersState) {
    struct Case {
        int fftState;
        bool ready;
        bool enabled, down;
        const char* hint;
    };
    // Idle enables the request only when ready. Processing disables it and shows it pressed even
    // when ready, with a wait hint. Overdrive keeps it enabled and appends the warning to the idle
    // hint.
    const Case cases[] = {
        {eFftIdle, true, true, false, "Transmit spectrum from field analyser"},
        {eFftIdle, false, false, false, "Transmit spectrum from field analyser"},
        {eFftProcessing, true, false, true, "Data processing ... please wait"},
        {eFftOverdrive, true, true, false,
         "Transmit spectrum from field analyser. Attention: Current measured field strength "
         "overdrives the Field Analyzer input!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.fftState << " ready " << c.ready);
        ActionContext context = RemoteContext();
        // FFT is chosen as the function mode so that the spectrum request applies at all.
        context.functionMode = eFFT;
        context.fftState = c.fftState;
        context.ready = c.ready;
        const ActionStates s = ActionStatesFor(context);
        EXPECT_EQ(Enabled(s, "OrvLoadFFT"), c.enabled);
        EXPECT_EQ(Checked(s, "OrvLoadFFT"), c.down);
        EXPECT_EQ(s.loadSpectrumHint, c.hint);
    }
}

TEST(ActionStates, DatabaseActionsNeedAListAndAView) {
    struct Case {
        bool list;
        int count;
        bool viewShown;
        bool erase, exportFile, picture;
    };
    // Erasing needs only a data list, even one with no datasets. Export needs datasets too, and
    // clipboard, print and preview also need a shown view.
    const Case cases[] = {
        {false, 0, false, false, false, false},
        {true, 0, false, true, false, false},
        {true, 3, false, true, true, false},
        {true, 3, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list << " " << c.count << " " << c.viewShown);
        // This builds a datalog context from the defaults instead of RemoteContext, so all
        // database fields start at their default values.
        ActionContext context;
        context.operatingMode = eModeDatalog;
        context.hasDataList = c.list;
        context.datasetCount = c.count;
        context.viewShown = c.viewShown;
        const ActionStates s = ActionStatesFor(context);
        EXPECT_EQ(Enabled(s, "DatabaseErase"), c.erase);
        EXPECT_EQ(Enabled(s, "DatabaseExportToFile"), c.exportFile);
        EXPECT_EQ(Enabled(s, "DatabaseExportRange"), c.exportFile);
        for (const char* action : {"DatabaseExportToClipb", "DatabasePrint", "DatabasePreview"})
            EXPECT_EQ(Enabled(s, action), c.picture) << action;
    }
}

// The survey shows each chosen dataset in turn: it needs datasets, the view
// following the tree's selection, and no transfer under way.
TEST(ActionStates, SurveyNeedsDatasetsTheDatabaseViewAndNoTransfer) {
    struct Case {
        bool list;
        int count;
        bool databaseView, ready, enabled;
    };
    // The first case has everything the survey needs; each of the others takes one condition away,
    // and the survey is then disabled.
    const Case cases[] = {
        {true, 3, true, true, true},   {false, 0, true, true, false}, {true, 0, true, true, false},
        {true, 3, false, true, false}, {true, 3, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.list << " " << c.count << " " << c.databaseView << " " << c.ready);
        ActionContext context;
        context.operatingMode = eModeDatalog;
        context.hasDataList = c.list;
        context.datasetCount = c.count;
        context.databaseView = c.databaseView;
        context.ready = c.ready;
        EXPECT_EQ(Enabled(ActionStatesFor(context), "DatabaseSurvey"), c.enabled);
    }
}

// Every check item is unticked with its switches off. Since all six flags are then set at once,
// the test shows that the ticks follow the flags, not which flag ticks which item.
TEST(ActionStates, CheckItemsShowTheirSwitchesAndMissingWorkDisables) {
    ActionContext context = RemoteContext();
    ActionStates s = ActionStatesFor(context);
    for (const char* action : {"OrvLoadFFTcont", "ConfigAlarm", "StoringAllAboutThreahold",
                               "ViewMarker", "ViewSecondMarker", "OrvShowSplash"})
        EXPECT_EQ(Checked(s, action), false) << action;

    // Chained assignment sets three flags in one statement.
    context.loadFftContinuous = context.alarmActive = context.autoStore = true;
    context.markerVisible = context.secondMarker = context.showSplash = true;
    s = ActionStatesFor(context);
    for (const char* action : {"OrvLoadFFTcont", "ConfigAlarm", "StoringAllAboutThreahold",
                               "ViewMarker", "ViewSecondMarker", "OrvShowSplash"})
        EXPECT_EQ(Checked(s, action), true) << action;
}

// Two rules for one action would let the later silently undo the earlier.
TEST(ActionStates, EachActionHasOneRule) {
    const ActionStates s = ActionStatesFor(RemoteContext());
    std::set<std::string> seen;
    for (const ActionState& state : s.actions)
        EXPECT_TRUE(seen.insert(state.action).second) << state.action;
    // An action without a rule, such as HelpOpen, makes Find give a null pointer.
    EXPECT_EQ(s.Find("HelpOpen"), nullptr);
}

} // namespace
} // namespace ombrix
