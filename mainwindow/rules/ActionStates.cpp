/*
 * Derives the state of each main-window action from one ActionContext snapshot. Each Add…Actions
 * group appends entries of name, visible, enabled and checked, where kLeftAlone gives no state so
 * the window keeps the one it has. ActionStatesFor runs the groups in a fixed order and then fills
 * the captions, hints and separator flags that depend on the same context. The window looks up
 * each action with Find.
 */
#include "mainwindow/rules/ActionStates.h"

#include "mainwindow/rules/MainWindowRules.h"
#include "mainwindow/views/ChartInteraction.h"
#include "presentation/ViewSetupRules.h"

#include <algorithm>
#include <array>

namespace ombrix {

namespace {

// The views that draw the marker the user drags along the data.
constexpr std::array kMarkerSheets = {eSheetGraph, eSheetFFT, eSheetAxis, eSheetPlane};

// The two value modes, eFST and eSTD; they gate the reset, alarm and threshold rules.
bool IsValueMode(int mode) {
    return mode == eFST || mode == eSTD;
}

// The two spectrum modes, eFFT and eHAR; they gate the spectrum requests.
bool IsSpectrumMode(int mode) {
    return mode == eFFT || mode == eHAR;
}

// Linear search of the four marker sheets; for example eSheetValue is not among them, so
// "ViewMarker" is disabled there.
bool ShowsMarker(int sheet) {
    return std::find(kMarkerSheets.begin(), kMarkerSheets.end(), sheet) != kMarkerSheets.end();
}

// An empty optional: the entry sets no state in that slot, so the action keeps its current one.
constexpr std::optional<bool> kLeftAlone;

// The configuration and storing pages are shown only in REMOTE, and their check marks follow
// storingPage in opposite directions, so exactly one of the two is ticked. Resetting value data
// needs REMOTE, a value mode, no transfer and stopped storing.
void AddOrvActions(const ActionContext& c, std::vector<ActionState>& out) {
    const bool remote = c.operatingMode == eModeRemote;
    const bool stopped = c.storingState == eStoringStopped;
    const bool processing = c.fftState == eFftProcessing;
    out.push_back({"OrvChangeMode", kLeftAlone, c.ready, kLeftAlone});
    out.push_back({"OrvActivateConfiguration", remote, kLeftAlone, !c.storingPage});
    out.push_back({"OrvActivateStoring", remote, kLeftAlone, c.storingPage});
    out.push_back({"OrvReset_FST_STD_Data", remote && IsValueMode(c.functionMode),
                   c.ready && stopped, kLeftAlone});
    // The tool button stays down while the analyser processes the request.
    out.push_back({"OrvLoadFFT", remote && IsSpectrumMode(c.functionMode), c.ready && !processing,
                   processing});
    // Continuous loading is visible in any REMOTE mode but can be chosen only in a spectrum mode.
    out.push_back({"OrvLoadFFTcont", remote, IsSpectrumMode(c.functionMode), c.loadFftContinuous});
    out.push_back({"OrvShowSplash", kLeftAlone, kLeftAlone, c.showSplash});
}

void AddDatabaseActions(const ActionContext& c, std::vector<ActionState>& out) {
    // Erasing needs only a data list; the exports also need at least one dataset.
    out.push_back({"DatabaseErase", kLeftAlone, c.hasDataList, kLeftAlone});
    out.push_back(
        {"DatabaseExportToFile", kLeftAlone, c.hasDataList && c.datasetCount > 0, kLeftAlone});
    // A dataset that is no series is refused with the reason when chosen.
    out.push_back(
        {"DatabaseExportRange", kLeftAlone, c.hasDataList && c.datasetCount > 0, kLeftAlone});
    // Clipboard, print and preview work on the shown view, so they need a dataset on screen.
    out.push_back({"DatabaseExportToClipb", kLeftAlone, c.viewShown, kLeftAlone});
    out.push_back({"DatabasePrint", kLeftAlone, c.viewShown, kLeftAlone});
    // The preview follows the rule of "Print": it previews the page Print prints.
    out.push_back({"DatabasePreview", kLeftAlone, c.viewShown, kLeftAlone});
    // The survey shows each dataset of the list in turn: not while a transfer
    // fills the list or the view follows the live dataset.
    out.push_back({"DatabaseSurvey", kLeftAlone,
                   c.hasDataList && c.datasetCount > 0 && c.databaseView && c.ready, kLeftAlone});
}

// Configuring is refused on the storing page and during a transfer. The four mode items tick the
// current functionMode, so at most one of them is ticked.
void AddConfigActions(const ActionContext& c, std::vector<ActionState>& out) {
    out.push_back({"Config", kLeftAlone, !c.storingPage && c.ready, kLeftAlone});
    out.push_back({"ConfigFST", kLeftAlone, kLeftAlone, c.functionMode == eFST});
    out.push_back({"ConfigSTD", kLeftAlone, kLeftAlone, c.functionMode == eSTD});
    out.push_back({"ConfigFFT", kLeftAlone, kLeftAlone, c.functionMode == eFFT});
    out.push_back({"ConfigHarmonics", kLeftAlone, kLeftAlone, c.functionMode == eHAR});
    // The alarm item is visible only in REMOTE and can be chosen only in a value mode.
    out.push_back({"ConfigAlarm", c.operatingMode == eModeRemote, IsValueMode(c.functionMode),
                   c.alarmActive});
}

// The threshold rule looks at configurationMode, not functionMode, and is enabled only while
// storing is stopped. Each of the three start/stop items is ticked by one storingState value.
void AddStoringActions(const ActionContext& c, std::vector<ActionState>& out) {
    const bool stopped = c.storingState == eStoringStopped;
    out.push_back({"Storing", kLeftAlone, c.storingPage, kLeftAlone});
    out.push_back({"StoringSingle", kLeftAlone, c.storingPage, kLeftAlone});
    // Only single values have a threshold to store above.
    out.push_back({"StoringAllAboutThreahold", kLeftAlone,
                   stopped && IsValueMode(c.configurationMode), c.autoStore});
    out.push_back(
        {"StoringStartPGMD", kLeftAlone, c.storingPage, c.storingState == eStoringProgrammed});
    out.push_back(
        {"StoringStartIMMD", kLeftAlone, c.storingPage, c.storingState == eStoringImmediate});
    out.push_back({"StoringStop", kLeftAlone, c.storingPage, stopped});
}

// A sheet counts as zoomable when ZoomableChartOf finds a chart for it; both zoom items and the
// second marker depend on that.
void AddViewActions(const ActionContext& c, std::vector<ActionState>& out) {
    const bool zoomable = ZoomableChartOf(c.viewSheet).has_value();
    out.push_back({"ViewSetup", kLeftAlone, SheetHasSettings(c.viewSheet), kLeftAlone});
    out.push_back({"ViewZoomIn", kLeftAlone, zoomable, kLeftAlone});
    out.push_back({"ViewZoomOut", kLeftAlone, zoomable, kLeftAlone});
    out.push_back({"ViewMarker", kLeftAlone, ShowsMarker(c.viewSheet), c.markerVisible});
    // The second marker stands beside the marker on the charts that zoom.
    out.push_back({"ViewSecondMarker", kLeftAlone, zoomable && c.markerVisible, c.secondMarker});
}

} // namespace

// Linear scan that returns the first entry with that name. The pointer points into `actions` and
// holds only while that vector is not changed.
const ActionState* ActionStates::Find(std::string_view action) const {
    for (const ActionState& state : actions)
        if (action == state.action) return &state;
    return nullptr;
}

ActionStates ActionStatesFor(const ActionContext& context) {
    ActionStates states;
    AddOrvActions(context, states.actions);
    AddDatabaseActions(context, states.actions);
    AddConfigActions(context, states.actions);
    AddStoringActions(context, states.actions);
    AddViewActions(context, states.actions);
    // Only DATALOG offers the switch to REMOTE. Any other mode, including eModeUndecided, offers
    // DATALOG.
    const bool datalog = context.operatingMode == eModeDatalog;
    states.changeModeCaption = datalog ? "Change to Remote" : "Change to Datalog";
    states.loadSpectrumHint = LoadSpectrumHint(context.fftState);
    // The longer hint applies while a series is being recorded.
    states.eraseHint = context.recording ? "Erase current selected dataset (the series being "
                                           "recorded is kept until storing stops)"
                                         : "Erase current selected dataset";
    // In eModeUndecided neither separator is shown.
    states.leftPageSeparators = context.operatingMode == eModeRemote;
    states.loadSeparator = datalog;
    return states;
}

} // namespace ombrix
