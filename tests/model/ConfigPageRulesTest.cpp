// The configuration page's rules without a screen: what each measurement mode
// shows and enables, the spectrum choice, the fill order, the B-range texts in
// each unit and the frequency lists of the drop-downs.

#include "mainwindow/rules/ConfigPageRules.h"
#include "config/vocabulary/Listendecl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ombrix {
namespace {

using C = ConfigControl;

// One row per mode setting: the mode code, whether an E probe is in use and whether the 32 kHz
// option exists, then the expected visible and enabled pair of each control that changes with the
// mode.
struct ModeCase {
    int mode;
    bool eProbe;
    bool has32k;
    // visible / enabled of the controls that change with the mode
    bool eRange[2], bRange[2], unit[2], fstDet[2], fftDet[2], harDet[2];
    // These single flags are checked on one side only: filterGroup for visibility, and
    // filterControls, navg, fund and standard for being enabled.
    bool filterGroup, filterControls, fftFilter[2], normalized[2], navg, fund, standard;
};

TEST(ConfigPageRules, EachModeShowsAndEnablesItsControls) {
    // Rows follow the ModeCase field order. In FST an E probe swaps the E range in for the B range
    // and disables the unit; STD shows range and unit disabled and enables the standard; FFT
    // without 32 kHz keeps its filter visible but disabled.
    const ModeCase cases[] = {
        // mode  eProbe 32k  eRange         bRange        unit           fstDet         fftDet
        // harDet          fGrp   fCtl   fftFilter       normalized      navg   fund   std
        {eFST,
         false,
         true,
         {false, true},
         {true, true},
         {true, true},
         {true, true},
         {false, false},
         {false, false},
         true,
         true,
         {false, false},
         {false, false},
         false,
         false,
         false},
        {eSTD,
         false,
         true,
         {false, false},
         {true, false},
         {true, false},
         {false, false},
         {false, false},
         {false, false},
         true,
         false,
         {false, false},
         {false, false},
         false,
         false,
         true},
        {eFFT,
         false,
         true,
         {false, true},
         {true, true},
         {true, true},
         {false, false},
         {true, true},
         {false, false},
         false,
         false,
         {true, true},
         {true, true},
         true,
         false,
         true},
        {eFFT,
         false,
         false,
         {false, true},
         {true, true},
         {true, true},
         {false, false},
         {true, true},
         {false, false},
         false,
         false,
         {true, false},
         {true, true},
         true,
         false,
         true},
        {eHAR,
         false,
         true,
         {false, true},
         {true, true},
         {true, true},
         {false, false},
         {false, false},
         {true, true},
         false,
         false,
         {true, false},
         {true, false},
         true,
         true,
         false},
        {eFST,
         true,
         true,
         {true, true},
         {false, true},
         {true, false},
         {true, true},
         {false, false},
         {false, false},
         true,
         true,
         {false, false},
         {false, false},
         false,
         false,
         false},
    };
    for (const ModeCase& c : cases) {
        // Names the row in failure messages, since eFFT and eFST each appear twice.
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.eProbe ? " E probe" : "") +
                     (c.has32k ? "" : " without 32 kHz"));
        const ConfigPageStates s = ConfigPageStatesFor(c.mode, c.eProbe, c.has32k);
        // Compares the control's visible flag with the pair's first value and its enabled flag
        // with the second.
        auto expect = [&](C control, const bool(&state)[2], const char* name) {
            EXPECT_EQ(s[control].visible, state[0]) << name << " visible";
            EXPECT_EQ(s[control].enabled, state[1]) << name << " enabled";
        };
        expect(C::EMeasRange, c.eRange, "E range");
        expect(C::BMeasRange, c.bRange, "B range");
        expect(C::Unit, c.unit, "unit");
        expect(C::FSTDetection, c.fstDet, "FST detection");
        expect(C::FFTDetection, c.fftDet, "FFT detection");
        expect(C::HarmonicsDetection, c.harDet, "harmonics detection");
        expect(C::FFTFilter, c.fftFilter, "FFT filter");
        expect(C::Normalized, c.normalized, "spectrum");
        EXPECT_EQ(s[C::FSTFilterGroup].visible, c.filterGroup);
        EXPECT_EQ(s[C::FSTFilterControls].enabled, c.filterControls);
        EXPECT_EQ(s[C::NAVG].enabled, c.navg);
        EXPECT_EQ(s[C::Fund].enabled, c.fund);
        EXPECT_EQ(s[C::Standard].enabled, c.standard);
        // Display and Channel are shown and enabled in every mode.
        for (C always : {C::Display, C::Channel}) {
            EXPECT_TRUE(s[always].visible);
            EXPECT_TRUE(s[always].enabled);
        }
    }
}

TEST(ConfigPageRules, NormalisedSpectrumTradesRangeAndUnitForTheStandard) {
    // Normalising changes FFT with a B probe, disabling range and unit and enabling the standard;
    // FFT with an E probe already has the unit off and the standard on, HAR and FST with the flag
    // set keep range and unit on and the standard off, and STD enables only the standard.
    struct Case {
        int mode;
        bool eProbe, normalized;
        bool range, unit, standard;
    } cases[] = {
        {eFFT, false, false, true, true, false},  {eFFT, false, true, false, false, true},
        {eFFT, true, false, true, false, true},   {eHAR, false, true, true, true, false},
        {eSTD, false, false, false, false, true}, {eFST, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.eProbe ? " E" : " B") +
                     (c.normalized ? " normalized" : " absolute"));
        const SpectrumDependentStates s = NormalizedStates(c.mode, c.eProbe, c.normalized);
        EXPECT_EQ(s.rangeEnabled, c.range);
        EXPECT_EQ(s.unitEnabled, c.unit);
        EXPECT_EQ(s.standardEnabled, c.standard);
    }
}

TEST(ConfigPageRules, FillsOnlyWhatTheModeOffersInTheGivenOrder) {
    // Controls the mode hides or disables are left out, so HAR skips its disabled FFT filter and
    // spectrum choice.
    EXPECT_EQ(FillSequence(ConfigPageStatesFor(eFST, false, true)),
              (std::vector<C>{C::Display, C::BMeasRange, C::Unit, C::FSTDetection, C::Channel,
                              C::FSTFilterGroup}));
    EXPECT_EQ(FillSequence(ConfigPageStatesFor(eHAR, false, true)),
              (std::vector<C>{C::Display, C::BMeasRange, C::Unit, C::HarmonicsDetection, C::Channel,
                              C::NAVG, C::Fund}));
    // The spectrum comes before the standard, whose enabling it decides.
    EXPECT_EQ(FillSequence(ConfigPageStatesFor(eFFT, true, true)),
              (std::vector<C>{C::Display, C::EMeasRange, C::FFTDetection, C::Channel, C::NAVG,
                              C::FFTFilter, C::Normalized, C::Standard}));
}

TEST(ConfigPageRules, BRangesAreWrittenInThePresentedUnit) {
    // Index 0 is the automatic range and 1 to 12 are the fixed ranges, giving 13 texts.
    const std::vector<std::string> tesla = BRangeTexts(eUnitT);
    ASSERT_EQ(tesla.size(), 13u);
    EXPECT_EQ(tesla[0], "AUTO");
    // The tesla texts are the analyser's own range names.
    for (Code code = 1; code <= 12; ++code)
        EXPECT_EQ(tesla[code], RangeBText(code)) << int(code);

    const std::vector<std::string> gauss = BRangeTexts(eUnitG);
    // Range 1 is 1 mG, which is 0.1 uT; dividing by the magnetic constant 4 pi x 10^-7 gives
    // 79.577 mA/m, and range 12, 316 G, gives 25.146 kA/m the same way.
    EXPECT_EQ(gauss[1], "1 mG");
    EXPECT_EQ(gauss[12], "316 G");
    const std::vector<std::string> am = BRangeTexts(eUnitAm);
    EXPECT_EQ(am[1], "79.577 mA/m");
    EXPECT_EQ(am[12], "25.146 kA/m");
}

TEST(ConfigPageRules, FrequencyListsKnowTheirLimitsAndEntries) {
    EXPECT_EQ(FrequencyLimitsOf(ConfigItem::BPFRQ).min, 15);
    EXPECT_EQ(FrequencyLimitsOf(ConfigItem::BSFRQ).max, 2000);
    EXPECT_EQ(FrequencyLimitsOf(ConfigItem::FUNDFRQ).min, 10);
    EXPECT_EQ(FrequencyLimitsOf(ConfigItem::FUNDFRQ).max, 10000);
    // The BSFRQ frequency item pairs with BSINDEX as its index item.
    EXPECT_EQ(IndexItemOf(ConfigItem::BSFRQ), ConfigItem::BSINDEX);

    const FrequencyList list = {16.7, 50, 60, 50, 180, 100};
    // 50 sits at 1 and 3, and the later index wins; a value the list lacks gives nothing.
    EXPECT_EQ(LastEntryOf(list, 50), 3); // the last of equal entries
    EXPECT_EQ(LastEntryOf(list, 16.7), 0);
    EXPECT_FALSE(LastEntryOf(list, 55).has_value());
    // 50 stays in Hz while 1500 is written in kHz as 1.5 kHz.
    EXPECT_EQ(FrequencyItemText(50), "50 Hz");
    EXPECT_EQ(FrequencyItemText(1500), "1.5 kHz");
}

// Leaving a frequency drop-down: a picked entry, a typed frequency the list
// holds, and one it does not hold, which takes the variable entry's place.
TEST(ConfigPageRules, LeftFrequencyDropDownSelectsAnEntry) {
    const FrequencyList list = {16.7, 50, 60, 50, 1234.56, 100};
    struct Case {
        // picked is the list index chosen, or empty when the text was typed; variable is the new
        // frequency given to the variable entry, if any.
        std::optional<int> picked;
        const char* text;
        int entry;
        std::optional<double> variable;
    };
    // A valid pick wins over the text, so picking 1 keeps 1 though 50 is also at 3, while typed 50
    // takes the last equal entry, 3. Typed 1.2346 kHz reads as 1234.6, which differs from 1234.56,
    // so it goes to the variable entry.
    const Case cases[] = {
        {1, "50 Hz", 1, std::nullopt},
        // The item's text is rounded and reads back as another frequency.
        {4, "1.2346 kHz", 4, std::nullopt},
        {std::nullopt, "50", 3, std::nullopt},
        {std::nullopt, "16.7 Hz", 0, std::nullopt},
        {std::nullopt, "100", kVariableFrequencyEntry, std::nullopt},
        {std::nullopt, "55", kVariableFrequencyEntry, 55.0},
        {std::nullopt, "1.2346 kHz", kVariableFrequencyEntry, 1234.6},
        // A pick that names no entry counts as typed.
        {kFrequencyListSize, "60", 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FrequencyEntryChoice choice = ChooseFrequencyEntry(list, c.picked, c.text);
        EXPECT_EQ(choice.entry, c.entry);
        // The variable frequency must be present exactly when expected, and then match.
        ASSERT_EQ(choice.variableFrequency.has_value(), c.variable.has_value());
        if (c.variable) EXPECT_DOUBLE_EQ(*choice.variableFrequency, *c.variable);
    }
}

} // namespace
} // namespace ombrix
