/*
 * Holds the screen-free rules of the REMOTE configuration page. ConfigPageStatesFor gives each
 * control a visible and an enabled flag for a measurement mode, and NormalizedStates then adjusts
 * range, unit and standard for the spectrum choice. ConfigFillOrder fixes the order in which the
 * page fills its controls, and FillSequence applies it to fixed states. The remaining functions
 * format the B ranges and map a frequency drop-down's text to an entry of its frequency list.
 */
#include "mainwindow/rules/ConfigPageRules.h"

#include "config/OrvConfiguration.h"
#include "core/base/Ombrix.h"

namespace ombrix {

namespace {

// The nominal B measuring ranges in tesla, in the order of their codes 1..12.
constexpr std::array<double, 12> kBRangesTesla = {1e-7, 3.16e-7, 1e-6, 3.16e-6, 1e-5, 3.16e-5,
                                                  1e-4, 3.16e-4, 1e-3, 3.16e-3, 1e-2, 3.16e-2};

// A unit code, the factor that converts tesla into that unit, and the unit text used when
// formatting.
struct UnitPresentation {
    int code;
    double factor;
    const char* unit;
};
// Unit codes missing from this table fall back to the first entry, tesla.
constexpr UnitPresentation kBUnits[] = {
    {eUnitT, 1.0, "T"},
    {eUnitG, OrvConfiguration::kGaussPerTesla, "G"},
    {eUnitAm, OrvConfiguration::kAmperePerMetrePerTesla, "A/m"},
};

// Band-pass and band-stop filters work inside the analyser's 2 kHz band; the
// fundamental of a harmonics analysis may lie up to 10 kHz.
constexpr FrequencyLimits kFilterLimits{15, 2000};
// Both limits are in hertz.
constexpr FrequencyLimits kFundamentalLimits{10, 10000};

} // namespace

// Each assignment is {visible, enabled}. The E range is visible only with an E-field probe and the
// B range only without one, and STD disables both. Display and Channel are never set, so they keep
// the default visible and enabled. Example: eFFT with a B probe and no 32k gives an FFT filter
// that is visible but disabled.
ConfigPageStates ConfigPageStatesFor(int mode, bool eFieldProbe, bool has32k) {
    const bool fst = mode == eFST, std = mode == eSTD, fft = mode == eFFT, har = mode == eHAR;
    ConfigPageStates s;
    s[ConfigControl::EMeasRange] = {eFieldProbe, !std};
    s[ConfigControl::BMeasRange] = {!eFieldProbe, !std};
    s[ConfigControl::Unit] = {true, !std && !eFieldProbe};
    s[ConfigControl::FSTDetection] = {fst, fst};
    s[ConfigControl::FFTDetection] = {fft, fft};
    s[ConfigControl::HarmonicsDetection] = {har, har};
    s[ConfigControl::FSTFilterControls] = {true, fst};
    s[ConfigControl::FSTFilterGroup] = {fst || std, true};
    s[ConfigControl::FFTFilter] = {fft || har, fft && has32k};
    s[ConfigControl::Normalized] = {fft || har, fft};
    s[ConfigControl::NAVG] = {true, fft || har};
    s[ConfigControl::Fund] = {true, har};
    s[ConfigControl::Standard] = {true, std || fft};
    return s;
}

// Only eFFT has a normalised spectrum. The standard is enabled exactly when the unit is not.
// Example: eFFT, B probe, normalized gives range off, unit off, standard on. STD or an E-field
// probe also enable the standard.
SpectrumDependentStates NormalizedStates(int mode, bool eFieldProbe, bool normalized) {
    const bool normalizedSpectrum = mode == eFFT && normalized;
    SpectrumDependentStates s;
    s.rangeEnabled = mode != eSTD && !normalizedSpectrum;
    s.unitEnabled = mode != eSTD && !eFieldProbe && !normalizedSpectrum;
    s.standardEnabled = !s.unitEnabled;
    return s;
}

// Built once, on the first call. FSTFilterControls is not a step.
const std::vector<FillStep>& ConfigFillOrder() {
    static const std::vector<FillStep> order = {
        {ConfigControl::Display, false},
        {ConfigControl::EMeasRange, true},
        {ConfigControl::BMeasRange, true},
        {ConfigControl::Unit, false},
        {ConfigControl::FSTDetection, true},
        {ConfigControl::FFTDetection, true},
        {ConfigControl::HarmonicsDetection, true},
        {ConfigControl::Channel, false},
        {ConfigControl::NAVG, false},
        {ConfigControl::FFTFilter, false},
        {ConfigControl::Normalized, false},
        {ConfigControl::FSTFilterGroup, true},
        {ConfigControl::Standard, false},
        {ConfigControl::Fund, false},
    };
    return order;
}

// Each step is judged by visibility or by enabling, as its flag says. Display and Channel keep
// their defaults, so they are always included.
std::vector<ConfigControl> FillSequence(const ConfigPageStates& states) {
    std::vector<ConfigControl> sequence;
    for (const FillStep& step : ConfigFillOrder()) {
        const ControlState& state = states[step.control];
        if (step.whenVisible ? state.visible : state.enabled) sequence.push_back(step.control);
    }
    return sequence;
}

// Starts from tesla, so an unknown unit code yields tesla texts. The result always has 13 strings,
// "AUTO" and then the twelve ranges scaled by the unit's factor.
std::vector<std::string> BRangeTexts(int unitCode) {
    UnitPresentation presentation = kBUnits[0];
    for (const UnitPresentation& u : kBUnits)
        if (u.code == unitCode) presentation = u;
    std::vector<std::string> texts{"AUTO"};
    for (double tesla : kBRangesTesla)
        texts.push_back(FormatValue(tesla * presentation.factor, presentation.unit));
    return texts;
}

// FUNDFRQ gets 10–10000 Hz. BPFRQ, BSFRQ and any other item get 15–2000 Hz.
FrequencyLimits FrequencyLimitsOf(ConfigItem list) {
    return list == ConfigItem::FUNDFRQ ? kFundamentalLimits : kFilterLimits;
}

// Any item other than BPFRQ and BSFRQ maps to FUNDINDEX.
ConfigItem IndexItemOf(ConfigItem list) {
    switch (list) {
    case ConfigItem::BPFRQ:
        return ConfigItem::BPINDEX;
    case ConfigItem::BSFRQ:
        return ConfigItem::BSINDEX;
    default:
        return ConfigItem::FUNDINDEX;
    }
}

// Scans from the end, so the last equal entry wins. The comparison is exact equality of doubles.
std::optional<int> LastEntryOf(const FrequencyList& list, double hz) {
    for (int i = kFrequencyListSize - 1; i >= 0; --i)
        if (list[static_cast<std::size_t>(i)] == hz) return i;
    return std::nullopt;
}

// A picked entry outside 0..kFrequencyListSize-1 is ignored and the text is parsed instead.
// Example: 50 Hz at entries 2 and 7 selects entry 7. A value found nowhere goes to
// kVariableFrequencyEntry together with the parsed frequency.
FrequencyEntryChoice ChooseFrequencyEntry(const FrequencyList& list, std::optional<int> pickedEntry,
                                          const std::string& text) {
    if (pickedEntry && *pickedEntry >= 0 && *pickedEntry < kFrequencyListSize)
        return {*pickedEntry, std::nullopt};
    const double hz = ParseValue(text, false);
    if (const std::optional<int> found = LastEntryOf(list, hz)) return {*found, std::nullopt};
    return {kVariableFrequencyEntry, hz};
}

std::string FrequencyItemText(double hz) {
    return FormatValue(hz, "Hz");
}

} // namespace ombrix
