/*
 * Answers the view setup dialog's questions about its controls from fixed tables: sheet captions
 * and help topics, the range each checked edit field must keep, which check boxes enable which
 * controls, and which colour button edits which shape. Range checks come from FieldChecks, which
 * is built on first use and takes its metre fields from the sheet field tables of
 * ViewSetupSheetFields, so those tables shape the checks too. Bounds that follow a partner field
 * or the dataset's quantity are worked out only when BoundsOf is called, from the partner's
 * current text and the SetupDataset passed in.
 */
#include "presentation/ViewSetupRules.h"

#include "core/base/DateTime.h"
#include "core/base/NumberFormat.h"
#include "datasets/OrvListDataset.h"
#include "datasets/OrvNormalDataset.h"
#include "datasets/OrvVectorDataset.h"
#include "presentation/ViewSetupSheetFields.h"
#include "presentation/ViewSetupStruct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ombrix {

namespace {

// The analyser's upper range ends: 100 kV/m, 200 %, 31.6 mT in T, G and A/m.
constexpr double kLimitVm = 100000.0;
constexpr double kLimitPercent = 200.0;
constexpr double kLimitTesla = 0.0316;
constexpr double kLimitGauss = 316.0;
constexpr double kLimitAm = 25146.48368;

} // namespace

namespace {

// Indexed by sheet code, so the entries must stay in the order of the codes; FieldsOf in
// ViewSetupSheetFields lays out its sheets in the same order.
constexpr std::array<SetupSheetInfo, kTabbedSheetCount> kSheets = {{
    {"Value", 0},
    {"Graph", 24},
    {"FFT", 35},
    {"PeekList", 38},
    {"Axis", 30},
    {"Plane", 32},
    {"Statistic", 0},
    {"Histogram", 27},
    {"Harmonics", 27},
}};

// Top of the FFT X maximum's range, in hertz.
constexpr double kSpectrumTopHz = 32000.0;
// Top of every grid index offset and distance on the Axis and Plane sheets, in metres.
constexpr double kGridIndexTopMetres = 10.0;

// ---- range checks

enum class BoundKind {
    Fixed,             // min..max as given
    QuantityTop,       // min..the quantity maximum, in the dataset's unit
    BelowPartner,      // min..the partner's value, exclusive
    AbovePartnerToTop, // the partner's value (exclusive)..the quantity maximum
    AbovePartnerTo,    // the partner's value (exclusive)..max
};
// Picks the unit text UnitText gives a field; Dataset takes the unit of the dataset shown, so
// per-quantity fields change their unit along with it.
enum class UnitKind { None, Seconds, Dataset, Hertz, Metre };

// One checked edit field. min and max are used as given only where kind does not replace them;
// partner names the field whose text bounds this one and is empty for all others.
struct FieldCheck {
    std::string name;
    BoundKind kind;
    double min;
    double max;
    UnitKind unit;
    bool prefixed;
    const char* partner = "";
};

// Marks a bound that BoundsOf always overwrites for the entry's kind, so its value is never used
// as a limit.
constexpr double kNoBound = 0;

// Built on the first call and kept. FieldCheckOf takes the first entry with a given name, so each
// name must appear only once.
const std::vector<FieldCheck>& FieldChecks() {
    static const std::vector<FieldCheck> checks = [] {
        std::vector<FieldCheck> c = {
            {"EditPeakList", BoundKind::Fixed, 1, 20, UnitKind::None, false},
            {"EditGraphXLength", BoundKind::Fixed, 0, 1000000, UnitKind::Seconds, false},
            {"EditGraphXOffset", BoundKind::Fixed, 0, 1000000, UnitKind::Seconds, false},
            {"EditHistogramBarDot", BoundKind::Fixed, 1, 10, UnitKind::None, false},
            {"EditHarmonicsBarDot", BoundKind::Fixed, 1, 10, UnitKind::None, false},
            {"EditGraphYMin", BoundKind::BelowPartner, 0, kNoBound, UnitKind::Dataset, true,
             "EditGraphYMax"},
            {"EditAxisYMin", BoundKind::BelowPartner, 0, kNoBound, UnitKind::Dataset, true,
             "EditAxisYMax"},
            {"EditGraphYMax", BoundKind::AbovePartnerToTop, kNoBound, kNoBound, UnitKind::Dataset,
             true, "EditGraphYMin"},
            {"EditAxisYMax", BoundKind::AbovePartnerToTop, kNoBound, kNoBound, UnitKind::Dataset,
             true, "EditAxisYMin"},
            {"EditFFTXMin", BoundKind::BelowPartner, 0, kNoBound, UnitKind::Hertz, true,
             "EditFFTXMax"},
            {"EditFFTXMax", BoundKind::AbovePartnerTo, kNoBound, kSpectrumTopHz, UnitKind::Hertz,
             true, "EditFFTXMin"},
            {"EditFFTYMin", BoundKind::BelowPartner, 0, kNoBound, UnitKind::Dataset, true,
             "EditFFTYMax"},
            {"EditFFTYMax", BoundKind::AbovePartnerToTop, kNoBound, kNoBound, UnitKind::Dataset,
             true, "EditFFTYMin"},
            {"EditPlaneBubbleSize", BoundKind::Fixed, 0, 1, UnitKind::None, false},
        };
        // Line widths are whole numbers from 1 to 5, while the bar widths above allow 1 to 10.
        for (const char* width : {"EditGraphLineDot", "EditGraphThresholdDot",
                                  "EditGraphCurrentDot", "EditFFTLineDot", "EditFFTThresholdDot",
                                  "EditFFTStandardDot", "EditAxisLineDot", "EditAxisThresholdDot"})
            c.push_back({width, BoundKind::Fixed, 1, 5, UnitKind::None, false});
        // Thresholds, the histogram reference and the plane scale limits run from 0 up to the
        // analyser maximum of the dataset's value class, which BoundsOf looks up.
        for (const char* quantity :
             {"EditGraphThreshold", "EditFFTThreshold", "EditAxisThreshold", "EditPlaneThreshold",
              "EditHistogramRef", "EditPlaneScale1", "EditPlaneScale2", "EditPlaneScale3",
              "EditPlaneScale4", "EditPlaneScale5", "EditPlaneScale6", "EditPlaneScale7",
              "EditPlaneScale8", "EditPlaneScale9"})
            c.push_back({quantity, BoundKind::QuantityTop, 0, kNoBound, UnitKind::Dataset, true});
        // Only text fields whose table form is Metres are taken, so a grid field added to the Axis
        // or Plane table gets the 0 to 10 m check without an entry here.
        for (const int sheet : {int(eSheetAxis), int(eSheetPlane)})
            for (const std::string& field : TextFieldsOf(sheet))
                if (IsMetreField(field))
                    c.push_back(
                        {field, BoundKind::Fixed, 0, kGridIndexTopMetres, UnitKind::Metre, true});
        return c;
    }();
    return checks;
}

// Linear search by object name; returns nullptr for a field without a check.
const FieldCheck* FieldCheckOf(std::string_view field) {
    for (const FieldCheck& check : FieldChecks())
        if (field == check.name) return &check;
    return nullptr;
}

std::string UnitText(UnitKind unit, const SetupDataset& dataset) {
    switch (unit) {
    case UnitKind::None:
        return {};
    case UnitKind::Seconds:
        return kSecondUnit;
    case UnitKind::Dataset:
        return dataset.unit;
    case UnitKind::Hertz:
        return kHertzUnit;
    case UnitKind::Metre:
        return kMetreUnit;
    }
    return {};
}

// ---- enabling

const std::vector<EnablingRule> kEnablingRules = {
    {"CheckBoxGraphXAutoScale", false, {"EditGraphXLength", "EditGraphXOffset"}},
    {"CheckBoxGraphYAutoScale", false, {"EditGraphYMin", "EditGraphYMax"}},
    {"CheckBoxGraphTreshold", true, {"EditGraphThresholdDot", "ButtonGraphThresholdColor"}},
    {"CheckBoxGraphCurrent",
     true,
     {"ButtonGraphImportCurrentData", "EditGraphCurrentOffset", "EditGraphCurrentDot",
      "ButtonGraphNColor", "ButtonGraphL1Color", "ButtonGraphL2Color", "ButtonGraphL3Color"}},
    {"CheckBoxRefDisplayAuto", false, {"EditHistogramRef"}},
    {"CheckBoxFFTXAutoScale", false, {"EditFFTXMin", "EditFFTXMax"}},
    {"CheckBoxFFTYAutoScale", false, {"EditFFTYMin", "EditFFTYMax"}},
    {"CheckBoxFFTThreshold",
     true,
     {"EditFFTThreshold", "EditFFTThresholdDot", "ButtonFFTThresholdColor"}},
    {"CheckBoxFFTYLog",
     true,
     {"CheckBoxFFTStandard", "ComboBoxFFTStandard", "ButtonAddStandard", "EditFFTStandardDot",
      "ButtonFFTStandardColor"}},
    {"CheckBoxAxisYAutoScale", false, {"EditAxisYMin", "EditAxisYMax"}},
    {"CheckBoxAxisThreshold",
     true,
     {"EditAxisThreshold", "EditAxisThresholdDot", "ButtonAxisThresholdColor"}},
    {"CheckBoxPlaneThreshold",
     true,
     {"EditPlaneThreshold", "ButtonPlaneThresholdSmallerrColor",
      "ButtonPlaneThresholdBiggerColor"}},
    {"CheckBoxPlaneAutoScale",
     false,
     {"EditPlaneScale1", "EditPlaneScale2", "EditPlaneScale3", "EditPlaneScale4", "EditPlaneScale5",
      "EditPlaneScale6", "EditPlaneScale7", "EditPlaneScale8", "EditPlaneScale9",
      "ButtonPlaneScale1", "ButtonPlaneScale2", "ButtonPlaneScale3", "ButtonPlaneScale4",
      "ButtonPlaneScale5", "ButtonPlaneScale6", "ButtonPlaneScale7", "ButtonPlaneScale8",
      "ButtonPlaneScale9"}},
    {"CheckBoxPlaneBGVisible",
     true,
     {"ButtonPlaneScaleBGImage", "EditPlaneBGImage", "ButtonPlaneLoadBGImage"}},
};

// ---- colour buttons: button, shape, sheet

struct ColorButton {
    const char* button;
    const char* shape;
    int sheet;
};

const std::vector<ColorButton> kColorButtons = {
    {"ButtonGraphLineColor", "ShapeGraphLineColor", eSheetGraph},
    {"ButtonGraphThresholdColor", "ShapeGraphThresholdColor", eSheetGraph},
    {"ButtonGraphNColor", "ShapeGraphNColor", eSheetGraph},
    {"ButtonGraphL1Color", "ShapeGraphL1Color", eSheetGraph},
    {"ButtonGraphL2Color", "ShapeGraphL2Color", eSheetGraph},
    {"ButtonGraphL3Color", "ShapeGraphL3Color", eSheetGraph},
    {"ButtonFFTLineColor", "ShapeFFTLineColor", eSheetFFT},
    {"ButtonFFTThresholdColor", "ShapeFFTThresholdColor", eSheetFFT},
    {"ButtonFFTStandardColor", "ShapeFFTStandardColor", eSheetFFT},
    {"ButtonAxisLineColor", "ShapeAxisLineColor", eSheetAxis},
    {"ButtonAxisThresholdColor", "ShapeAxisThresholdColor", eSheetAxis},
    {"ButtonPlaneThresholdSmallerrColor", "ShapePlaneThresholdSmallerColor", eSheetPlane},
    {"ButtonPlaneThresholdBiggerColor", "ShapePlaneThresholdBiggerColor", eSheetPlane},
    {"ButtonPlaneScale1", "ShapePlaneScale1", eSheetPlane},
    {"ButtonPlaneScale2", "ShapePlaneScale2", eSheetPlane},
    {"ButtonPlaneScale3", "ShapePlaneScale3", eSheetPlane},
    {"ButtonPlaneScale4", "ShapePlaneScale4", eSheetPlane},
    {"ButtonPlaneScale5", "ShapePlaneScale5", eSheetPlane},
    {"ButtonPlaneScale6", "ShapePlaneScale6", eSheetPlane},
    {"ButtonPlaneScale7", "ShapePlaneScale7", eSheetPlane},
    {"ButtonPlaneScale8", "ShapePlaneScale8", eSheetPlane},
    {"ButtonPlaneScale9", "ShapePlaneScale9", eSheetPlane},
    {"ButtonPlaneScale10", "ShapePlaneScaleX", eSheetPlane},
    {"ButtonHistogramBarColor", "ShapeHistogramBarColor", eSheetHistogram},
    {"ButtonHarmonicsBarColor", "ShapeHarmonicsBarColor", eSheetHarmonics},
};

} // namespace

const SetupSheetInfo* SetupSheetOf(int sheet) {
    return sheet >= 0 && sheet < kTabbedSheetCount ? &kSheets[static_cast<std::size_t>(sheet)]
                                                   : nullptr;
}

bool SheetHasSettings(int sheet) {
    return SetupSheetOf(sheet) && sheet != eSheetValue && sheet != eSheetStatistic;
}

// With no dataset the defaults stay: tesla and "T". The unit comes from the first of the three
// dataset types the object turns out to be; any other type keeps its value class but leaves the
// unit at "T".
SetupDataset SetupDatasetOf(OrvDataset* dataset, bool isLive) {
    SetupDataset shown;
    shown.isLive = isLive;
    if (!dataset) return shown;
    shown.valueClass = dataset->GetValueClass();
    if (const auto* normal = dynamic_cast<const OrvNormalDataset*>(dataset))
        shown.unit = normal->GetUnitText();
    else if (const auto* spectrum = dynamic_cast<const OrvVectorDataset*>(dataset))
        shown.unit = spectrum->GetUnitText();
    else if (const auto* list = dynamic_cast<const OrvListDataset*>(dataset))
        shown.unit = list->GetUnitText();
    return shown;
}

// eBField, eTesla and any value class not listed fall out of the switch and get the tesla limit.
double QuantityMaximum(ValueClass valueClass) {
    // The analyser's range ends; they bound the statistic page's threshold too.
    switch (valueClass) {
    case eEField:
        return kLimitVm;
    case ePercent:
        return kLimitPercent;
    case eGauss:
        return kLimitGauss;
    case eAmperePerMetre:
        return kLimitAm;
    case eBField:
    case eTesla:
        break;
    }
    return kLimitTesla;
}

bool IsCheckedField(std::string_view field) {
    return FieldCheckOf(field) != nullptr;
}

std::string PartnerField(std::string_view field) {
    const FieldCheck* check = FieldCheckOf(field);
    return check ? check->partner : "";
}

// An unknown field gets default bounds of 0 to 0. The partner text is read even for Fixed and
// QuantityTop entries, but only the partner kinds use it. For example, EditGraphYMin with partner
// text "5" gets 0 to 5 with the maximum exclusive (mode 2). EditGraphYMax with partner "2" for an
// eEField dataset gets 2 (exclusive) to 100000. EditFFTXMax keeps its table maximum of 32000 Hz
// above the partner.
FieldBounds BoundsOf(std::string_view field, const SetupDataset& dataset,
                     const std::string& partnerText) {
    FieldBounds bounds;
    const FieldCheck* check = FieldCheckOf(field);
    if (!check) return bounds;
    bounds.unit = UnitText(check->unit, dataset);
    bounds.prefixed = check->prefixed;
    bounds.min = check->min;
    bounds.max = check->max;
    const double partner = ParseValue(partnerText, check->unit == UnitKind::Metre);
    switch (check->kind) {
    case BoundKind::Fixed:
        break;
    case BoundKind::QuantityTop:
        bounds.max = QuantityMaximum(dataset.valueClass);
        break;
    case BoundKind::BelowPartner:
        bounds.max = partner;
        bounds.mode = 2;
        break;
    case BoundKind::AbovePartnerToTop:
        bounds.min = partner;
        bounds.max = QuantityMaximum(dataset.valueClass);
        bounds.mode = 1;
        break;
    case BoundKind::AbovePartnerTo:
        bounds.min = partner;
        bounds.mode = 1;
        break;
    }
    return bounds;
}

// A field without a check gets a result built from true and its text read as a plain number, with
// no range test. Checked fields go through CheckRangeText with the bounds of the dataset shown.
RangeCheckResult CheckSetupField(std::string_view field, const std::string& text,
                                 const std::string& partnerText, const SetupDataset& dataset) {
    if (!IsCheckedField(field)) return {true, ParseValue(text, false), {}};
    const FieldBounds b = BoundsOf(field, dataset, partnerText);
    return CheckRangeText(text, b.min, b.max, b.unit, b.prefixed, b.mode);
}

// Keeps the sheet's table order, so the checks run in layout order.
std::vector<std::string> CheckedFieldsOf(int sheet) {
    std::vector<std::string> fields;
    for (const std::string& field : TextFieldsOf(sheet))
        if (IsCheckedField(field)) fields.push_back(field);
    return fields;
}

// The four graph axis fields get 8 characters, the peak count gets 2, and any field whose name
// ends in "Dot" gets 1. All others are unlimited.
int MaxTextLength(std::string_view field) {
    for (const char* name :
         {"EditGraphXLength", "EditGraphXOffset", "EditGraphYMin", "EditGraphYMax"})
        if (field == name) return 8;
    if (field == "EditPeakList") return 2;
    // One digit for the line and bar widths.
    if (field.ends_with("Dot")) return 1;
    return 0;
}

const std::vector<EnablingRule>& EnablingRules() {
    return kEnablingRules;
}

// A control is enabled when its check box's tick equals enablesWhenTicked. For example,
// CheckBoxGraphYAutoScale ticked gives true == false, so the Y min and max are disabled. Rules
// whose check box is missing from checks add nothing. If two rules named the same control, the
// later rule's result would stand.
std::map<std::string, bool> EnabledControls(const std::map<std::string, bool>& checks) {
    std::map<std::string, bool> enabled;
    for (const EnablingRule& rule : kEnablingRules) {
        const auto it = checks.find(rule.checkBox);
        if (it == checks.end()) continue;
        const bool on = it->second == rule.enablesWhenTicked;
        for (const char* control : rule.controls)
            enabled[control] = on;
    }
    return enabled;
}

const std::vector<const char*>& LiveDisabledControls() {
    static const std::vector<const char*> controls = {
        "CheckBoxGraphCurrent",         "EditGraphCurrentOffset", "EditGraphCurrentDot",
        "ButtonGraphImportCurrentData", "ButtonGraphNColor",      "ButtonGraphL1Color",
        "ButtonGraphL2Color",           "ButtonGraphL3Color"};
    return controls;
}

// ButtonPlaneScale10 maps to ShapePlaneScaleX; an unknown name gives an empty string.
std::string ShapeOfColorButton(std::string_view button) {
    for (const ColorButton& entry : kColorButtons)
        if (button == entry.button) return entry.shape;
    return {};
}

// Buttons come out in the order of kColorButtons, which is taken as the layout order.
std::vector<std::string> ColorButtonsOf(int sheet) {
    std::vector<std::string> buttons;
    for (const ColorButton& entry : kColorButtons)
        if (entry.sheet == sheet) buttons.emplace_back(entry.button);
    return buttons;
}

// Offsets are in seconds and time is in days, so each offset is divided by the seconds in a day.
// For example, an old offset of half a day's seconds and a new offset of 0 move the time back by
// 0.5. A zero offset skips its step.
double ShiftedCurrentTime(double time, double oldOffsetSeconds, double newOffsetSeconds) {
    constexpr double secondsPerDay = kMSecsPerDay / 1000.0;
    if (oldOffsetSeconds != 0) time -= oldOffsetSeconds / secondsPerDay;
    if (newOffsetSeconds != 0) time += newOffsetSeconds / secondsPerDay;
    return time;
}

} // namespace ombrix
