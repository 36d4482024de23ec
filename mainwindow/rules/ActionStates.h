#pragma once
// The update rules of the main window's actions: from what the window shows and
// what the main object is doing, which actions are visible, which can be chosen
// and which are ticked. The window applies the result to its actions in one
// pass; a rule that leaves a state alone gives none for it.

#include "config/vocabulary/Listendecl.h"
#include "core/OrvMainObject.h"
#include "core/base/HostWindow.h"
#include "core/base/Ombrix.h"
#include "presentation/ViewSheet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

struct ActionContext {
    OperatingMode operatingMode = eModeUndecided;
    // No analyser transfer runs.
    bool ready = true;
    // REMOTE: the left page "Storing into Database" is in front.
    bool storingPage = false;
    // The measurement mode the mode tabs show, and the configuration's own.
    int functionMode = eFST;
    int configurationMode = eFST;
    int fftState = eFftIdle;
    int storingState = eStoringStopped;
    // Storing in a value mode is recording a series into the current list.
    bool recording = false;
    int viewSheet = eSheetValue;
    // The view pages are visible: a dataset is shown.
    bool viewShown = false;
    bool hasDataList = false;
    int datasetCount = 0;
    // The view shows the dataset selected in the tree (DATALOG, or REMOTE's
    // "Database" tab), not the live one.
    bool databaseView = false;

    // The switches that the check items show.
    bool loadFftContinuous = false;
    bool alarmActive = false;
    bool autoStore = false;
    bool markerVisible = false;
    bool secondMarker = false;
    bool showSplash = false;
};

// One action's states by its object name.
struct ActionState {
    const char* action = "";
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<bool> checked;
};

struct ActionStates {
    std::vector<ActionState> actions;
    std::string changeModeCaption;
    // The hint of the spectrum request, which tells what the analyser is doing.
    std::string loadSpectrumHint;
    // The hint of "Erase", which says why the series being recorded is not
    // offered while it runs.
    std::string eraseHint;
    // The separators around the left-page items of the "Orv" menu.
    bool leftPageSeparators = false;
    // The separator after "Load dataset" in the "Database" menu and its pop-up.
    bool loadSeparator = false;

    // The states of `action`; nullptr when no rule sets any.
    const ActionState* Find(std::string_view action) const;
};

ActionStates ActionStatesFor(const ActionContext& context);

} // namespace ombrix
