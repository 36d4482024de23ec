/*
 * Collects small rules of the main window. They cover which view pages a dataset kind shows, which
 * page to bring forward for a new kind, and the page to fall back to. They also compare datasets
 * for tree sorting and turn the analyser's spectrum state into prompts and hints. The status
 * indicator and the mapping between mode tabs and function modes complete them.
 */
#include "mainwindow/rules/MainWindowRules.h"

#include "datasets/OrvDataset.h"

namespace ombrix {

namespace {

constexpr const char* kPlayPrompt =
    "Press green \"Play-Button\" (left upper corner) to request a spectrum or harmonic list";
constexpr const char* kProcessingText = "Data processing ... please wait";
constexpr const char* kOverdriveWarning =
    "Attention: Current measured field strength overdrives the Field Analyzer input!";

// Three-way comparison that needs only operator<: it returns -1, 0 or 1.
template <typename T> int Order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// The value page shows for normal datasets and for a live timed series. Statistic and histogram
// show for timed series and matrices. Kinds not named here show no page.
PageVisibility PagesForKind(Code kind, bool isLiveDataset) {
    PageVisibility shown{};
    shown[eSheetValue] = kind == eNormal || (kind == eAuto && isLiveDataset);
    shown[eSheetGraph] = kind == eAuto;
    shown[eSheetFFT] = shown[eSheetPeakList] = kind == eVector;
    shown[eSheetAxis] = shown[eSheetPlane] = kind == eMatrix;
    shown[eSheetStatistic] = shown[eSheetHistogram] = kind == eAuto || kind == eMatrix;
    shown[eSheetHarmonics] = kind == eList;
    return shown;
}

// Switches only when the kind's own page was hidden before, so a page the user chose stays. A
// timed series prefers the value page when it is now shown, that is, for the live series.
std::optional<int> PageForNewKind(Code kind, const PageVisibility& before,
                                  const PageVisibility& after) {
    switch (kind) {
    case eVector:
        if (!before[eSheetFFT]) return eSheetFFT;
        break;
    case eAuto:
        if (!before[eSheetGraph]) return after[eSheetValue] ? eSheetValue : eSheetGraph;
        break;
    case eMatrix:
        if (!before[eSheetAxis]) return eSheetAxis;
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool PicturedAsPage(int sheet) {
    return sheet == eSheetValue || sheet == eSheetPeakList || sheet == eSheetStatistic;
}

// Keeps the active sheet when it is in range and visible; otherwise it takes the lowest-numbered
// visible sheet. With none visible it returns eSheetViewError.
int SettledPage(int active, const PageVisibility& visible) {
    if (active >= 0 && active < kTabbedSheetCount && visible[static_cast<std::size_t>(active)])
        return active;
    for (int sheet = 0; sheet < kTabbedSheetCount; ++sheet)
        if (visible[static_cast<std::size_t>(sheet)]) return sheet;
    return eSheetViewError;
}

// Type and Mode compare formatted strings, so they sort lexicographically. An unknown key counts
// as equal.
int CompareForSort(TreeSortKey key, const OrvDataset& a, const OrvDataset& b) {
    switch (key) {
    case TreeSortKey::Index:
        return Order(a.GetMemNumber(), b.GetMemNumber());
    case TreeSortKey::Type:
        return Order(a.FormatDataType(0), b.FormatDataType(0));
    case TreeSortKey::Mode:
        return Order(a.FormatMode(0), b.FormatMode(0));
    case TreeSortKey::DateAndTime:
        return Order(a.GetDateTime(), b.GetDateTime());
    }
    return 0;
}

// There is no prompt in the database view or in a value mode. Overdrive appends the warning to the
// play prompt, and unknown states give none.
std::string EmptyViewPrompt(bool databaseView, int functionMode, int fftState) {
    if (databaseView || functionMode == eFST || functionMode == eSTD) return {};
    switch (fftState) {
    case eFftIdle:
        return kPlayPrompt;
    case eFftProcessing:
        return kProcessingText;
    case eFftOverdrive:
        return std::string(kPlayPrompt) + ". " + kOverdriveWarning;
    default:
        return {};
    }
}

// Idle and any unlisted state give the plain transmit text.
std::string LoadSpectrumHint(int fftState) {
    constexpr const char* kTransmit = "Transmit spectrum from field analyser";
    if (fftState == eFftProcessing) return kProcessingText;
    if (fftState == eFftOverdrive) return std::string(kTransmit) + ". " + kOverdriveWarning;
    return kTransmit;
}

// The alarm tag wins regardless of width. A panel narrower than the tag shows nothing and goes
// back to kFirstActivityTag. Only Activity carries the tag in its second field.
ActivityIndicator IndicatorFor(int tag, int panelWidth) {
    if (tag == kAlarmTag) return {ActivityIndicator::Alarm, 0, tag};
    if (panelWidth < tag) return {ActivityIndicator::Nothing, 0, kFirstActivityTag};
    if (tag != kOfflineTag) return {ActivityIndicator::Activity, tag, tag};
    return {ActivityIndicator::Offline, 0, tag};
}

// Maps to tabs 0..3; eFST and any unknown mode give tab 0.
int ModeTabOf(int functionMode) {
    switch (functionMode) {
    case eSTD:
        return 1;
    case eFFT:
        return 2;
    case eHAR:
        return 3;
    default:
        return 0;
    }
}

// The inverse of ModeTabOf: tab 1 needs hasSTD, tabs 2 and 3 need hasFFT, and other tabs give
// none.
std::optional<int> FunctionModeOfTab(int tab, bool hasSTD, bool hasFFT) {
    switch (tab) {
    case 0:
        return eFST;
    case 1:
        if (hasSTD) return eSTD;
        break;
    case 2:
        if (hasFFT) return eFFT;
        break;
    case 3:
        if (hasFFT) return eHAR;
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace ombrix
