// The measurement configuration: which items mean something in which mode,
// what each setter sends to the analyser and when, the mode rules, the A/m
// presentation and the display limits of the measuring ranges.

#include "ConfigTestSupport.h"

#include "config/OrvConfiguration.h"
#include "core/base/HostWindow.h"
#include "link/OrvCommunication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ombrix {
namespace {

namespace fs = std::filesystem;

using test::RecordingConnection;
using test::Sent;

// A configuration whose analyser measures with the E-field probe.
class EFieldConfiguration : public OrvConfiguration {
public:
    using OrvConfiguration::OrvConfiguration;
    // Overriding only the probe query makes the configuration accept RANGE_E and refuse RANGE_B
    // and BUNIT, the reverse of the base class, as PreconditionsOfProbeAndFrequencyRangeOption
    // shows.
    Code Probe() const override { return eEFieldProbe; }
};

// A settings store that counts how often each integer is written.
class CountingSettings : public MemorySettingsStore {
public:
    void WriteInt(const std::string& name, int value) override {
        // Counting before delegating keeps the value readable through the ordinary store, so a
        // test can check both how often and what was written.
        ++writes[name];
        MemorySettingsStore::WriteInt(name, value);
    }
    // Keyed by setting name; looking up a name that was never written adds it with a count of
    // zero.
    std::map<std::string, int> writes;
};

// A program folder holding the shipped setups file; the configuration is
// initialised from it, so the current record is the permanent FST setup.
class ConfigTest : public test::ConfigFixture {
protected:
    // Each test gets its own folder with a copy of the shipped setups file, which Initialise
    // reads.
    ConfigTest() : ConfigFixture({"OrvConf.dat"}) {}
    // Ready in mode FST with every device option and nothing sent yet.
    void Start(OrvConfiguration& config, bool optSTD = true, bool optFFT = true,
               bool optExtFrq = true) {
        ASSERT_TRUE(config.Initialise(optSTD, optFFT, optExtFrq));
        ASSERT_EQ(config.GetMODE(), eFST);
        // Clearing after Initialise leaves only the test's own sends in the record.
        m_link.sent.clear();
    }
};

using ConfigSetters = ConfigTest;
using ConfigMode = ConfigTest;
using ConfigUnit = ConfigTest;
using ConfigRangeLimits = ConfigTest;
using ConfigInitialise = ConfigTest;

// Each row holds an item's analyser command and a four-letter mask of the modes it is valid in.
// The loop checks both against ItemCommand and IsItemValid. The reserved items carry command 0.
TEST(ConfigItemTable, CommandNumbersAndModesOfEveryItem) {
    struct Row {
        ConfigItem item;
        int command;
        const char* modes; // F S T H for FST STD FFT HAR
    };
    const Row rows[] = {
        {ConfigItem::MODE, 142, "FSTH"},     {ConfigItem::RANGE_E, 140, "F-TH"},
        {ConfigItem::RANGE_B, 138, "F-TH"},  {ConfigItem::RANGE_F, 160, "--T-"},
        {ConfigItem::FILTER, 146, "F---"},   {ConfigItem::BPFRQ, 132, "F---"},
        {ConfigItem::BPINDEX, 150, "F---"},  {ConfigItem::BSFRQ, 134, "F---"},
        {ConfigItem::BSINDEX, 152, "F---"},  {ConfigItem::BBINDEX, 148, "F---"},
        {ConfigItem::FUNDFRQ, 136, "---H"},  {ConfigItem::FUNDINDEX, 164, "---H"},
        {ConfigItem::SPECNORM, 156, "--T-"}, {ConfigItem::NAVG, 120, "--TH"},
        {ConfigItem::CHANNEL, 118, "FSTH"},  {ConfigItem::LIVE, 36, "FSTH"},
        {ConfigItem::BUNIT, 58, "F-TH"},     {ConfigItem::DECFFT, 158, "--T-"},
        {ConfigItem::DECHAR, 162, "---H"},   {ConfigItem::DECFST, 144, "F---"},
        {ConfigItem::Reserved20, 0, "FSTH"}, {ConfigItem::Reserved21, 0, "-ST-"},
        {ConfigItem::STDINDEX, 116, "-ST-"},
    };
    // The order here matches the letter positions of the mask, so modes[m] pairs with
    // row.modes[m].
    const Code modes[] = {eFST, eSTD, eFFT, eHAR};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.item));
        EXPECT_EQ(ItemCommand(row.item), row.command);
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(IsItemValid(row.item, modes[m]), row.modes[m] != '-');
        // Codes 2, 5 and 255 are not modes, so every item is invalid in them, including MODE,
        // CHANNEL and LIVE, whose masks are "FSTH".
        for (Code unknownMode : {Code{2}, Code{5}, Code{255}})
            EXPECT_FALSE(IsItemValid(row.item, unknownMode));
    }
    // An item value outside the table is invalid even in FST.
    EXPECT_FALSE(IsItemValid(static_cast<ConfigItem>(23), eFST));
}

// Each case pairs a mode with an item whose mask lacks that mode. For example, RANGE_F is "--T-",
// so in FST the setter returns false, keeps the old value and sends nothing.
TEST_F(ConfigSetters, ItemsThatMeanNothingInTheModeAreNeitherSentNorStored) {
    OrvConfiguration config(m_link);
    Start(config);
    struct Case {
        Code mode;
        ConfigItem item;
        int value;
    };
    const Case cases[] = {
        {eFST, ConfigItem::RANGE_F, 0},  {eFST, ConfigItem::STDINDEX, 2},
        {eFST, ConfigItem::NAVG, 2},     {eSTD, ConfigItem::RANGE_B, 3},
        {eSTD, ConfigItem::BUNIT, 1},    {eFFT, ConfigItem::FILTER, 1},
        {eFFT, ConfigItem::DECHAR, 1},   {eHAR, ConfigItem::SPECNORM, 1},
        {eHAR, ConfigItem::STDINDEX, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.item));
        // SetMODE itself sends the mode, so the record is cleared after it, leaving only what the
        // refused setter might send.
        ASSERT_TRUE(config.SetMODE(c.mode));
        m_link.sent.clear();
        const int before = config.GetItem(c.item);
        EXPECT_FALSE(config.SetItem(c.item, c.value));
        EXPECT_EQ(config.GetItem(c.item), before);
        EXPECT_TRUE(m_link.sent.empty());
    }
    // BPFRQ is valid only in FST ("F---"), so the refusal also covers the frequency-list setter.
    // Entry 1 keeps the 50.0 of the shipped setup.
    ASSERT_TRUE(config.SetMODE(eFFT));
    m_link.sent.clear();
    EXPECT_FALSE(config.SetBPFRQ(1, 75.0));
    EXPECT_EQ(config.GetBPFRQ(1), 50.0);
    EXPECT_TRUE(m_link.sent.empty());
}

// A plain item goes out with subFunction -1. A second, equal value is not sent once the first was
// confirmed. MarkUnread drops that confirmation, so the same channel is sent again.
TEST_F(ConfigSetters, SameValueIsSentOnceUntilMarkedUnread) {
    OrvConfiguration config(m_link);
    Start(config);
    EXPECT_TRUE(config.SetCHANNEL(2));
    EXPECT_TRUE(config.SetCHANNEL(2));
    EXPECT_EQ(m_link.sent, (std::vector<Sent>{{118, -1, 2}}));

    config.MarkUnread();
    EXPECT_TRUE(config.SetCHANNEL(2));
    EXPECT_EQ(m_link.sent.size(), 2u);

    // An unchanged value that was never confirmed goes out as well.
    EXPECT_TRUE(config.SetLIVE(config.GetLIVE()));
    // The record shows that the shipped FST setup holds LIVE as 0.
    EXPECT_EQ(m_link.sent.back(), (Sent{36, -1, 0}));
}

// BPINDEX goes out as stored (2 → 2), while FUNDINDEX and STDINDEX go out one higher (2 → 3, 0 →
// 1). The getters keep returning the stored values. The mode sends appear in between because each
// SetMODE sends command 142.
TEST_F(ConfigSetters, ListAndStandardIndicesCountFromOneOnTheAnalyser) {
    OrvConfiguration config(m_link);
    Start(config);
    EXPECT_TRUE(config.SetBPINDEX(2));
    ASSERT_TRUE(config.SetMODE(eHAR));
    EXPECT_TRUE(config.SetFUNDINDEX(2));
    ASSERT_TRUE(config.SetMODE(eSTD));
    EXPECT_TRUE(config.SetSTDINDEX(0));
    EXPECT_EQ(m_link.sent,
              (std::vector<Sent>{
                  {150, -1, 2}, {142, -1, eHAR}, {164, -1, 3}, {142, -1, eSTD}, {116, -1, 1}}));
    EXPECT_EQ(config.GetFUNDINDEX(), 2);
    EXPECT_EQ(config.GetSTDINDEX(), 0);
}

// A refused send leaves the stored value, DECFST 1, unconfirmed and the changed flag untouched.
// The next SetDECFST(1) equals the stored value, but it is still sent because it is unconfirmed,
// and only this accepted send sets the changed flag.
TEST_F(ConfigSetters, RefusedItemKeepsItsValueAndIsSentAgainNextTime) {
    OrvConfiguration config(m_link);
    Start(config);
    ASSERT_TRUE(config.SetDECFST(1));
    config.SetChanged(false);

    m_link.accept = false;
    EXPECT_FALSE(config.SetDECFST(0));
    EXPECT_EQ(config.GetDECFST(), 1);
    EXPECT_FALSE(config.IsConfirmed(ConfigItem::DECFST));
    EXPECT_FALSE(config.IsChanged());

    m_link.accept = true;
    m_link.sent.clear();
    EXPECT_TRUE(config.SetDECFST(1));
    EXPECT_EQ(m_link.sent.size(), 1u);
    EXPECT_TRUE(config.IsChanged());
}

TEST_F(ConfigSetters, PreconditionsOfProbeAndFrequencyRangeOption) {
    OrvConfiguration internal(m_link);
    // Options STD and FFT are on but the extended frequency range is off, and the base class has
    // no E-field probe. So only the B range and its unit are accepted and sent.
    Start(internal, true, true, false);
    ASSERT_TRUE(internal.SetMODE(eFFT));
    m_link.sent.clear();
    EXPECT_FALSE(internal.SetRANGE_F(1)); // no extended frequency range
    EXPECT_FALSE(internal.SetRANGE_E(3)); // no E-field probe
    EXPECT_TRUE(internal.SetRANGE_B(3));
    EXPECT_TRUE(internal.SetBUNIT(1));
    EXPECT_EQ(m_link.sent, (std::vector<Sent>{{138, -1, 3}, {58, -1, 1}}));
    EXPECT_EQ(internal.GetRANGE_F(), 0);

    // A separate link keeps the E-field configuration's sends apart from m_link. With every option
    // on, RANGE_F and RANGE_E go out, while RANGE_B and BUNIT are refused unsent.
    RecordingConnection eLink;
    EFieldConfiguration efield(eLink);
    ASSERT_TRUE(efield.Initialise(true, true, true));
    ASSERT_TRUE(efield.SetMODE(eFFT));
    eLink.sent.clear();
    EXPECT_TRUE(efield.SetRANGE_F(1));
    EXPECT_TRUE(efield.SetRANGE_E(3));
    EXPECT_FALSE(efield.SetRANGE_B(3));
    EXPECT_FALSE(efield.SetBUNIT(1));
    EXPECT_EQ(eLink.sent, (std::vector<Sent>{{160, -1, 1}, {140, -1, 3}}));
}

// A list index past the six entries would make every reader of the selected
// frequency read past the list; a code past a byte would wrap.
TEST_F(ConfigSetters, ValuesTheFieldCannotHoldAreRefusedUnsent) {
    OrvConfiguration config(m_link);
    Start(config);
    EXPECT_FALSE(config.SetBPINDEX(6));
    EXPECT_FALSE(config.SetBSINDEX(-1));
    EXPECT_FALSE(config.SetCHANNEL(256));
    EXPECT_FALSE(config.SetBPFRQ(6, 50.0));
    // WriteConfigFrequency takes a float, which cannot hold 1e300, so such a frequency is refused
    // before anything is sent.
    EXPECT_FALSE(config.SetBPFRQ(0, 1e300));
    EXPECT_TRUE(m_link.sent.empty());
    // The refused index leaves the shipped BPINDEX of 1 in place.
    EXPECT_EQ(config.GetBPINDEX(), 1);
}

TEST_F(ConfigSetters, FrequencyIsSentAsFloatWhenItDiffers) {
    OrvConfiguration config(m_link);
    Start(config);
    config.SetChanged(false);
    // The list index travels as the subFunction, and the frequency is narrowed to float on the
    // way. So the expected record holds 75.3f widened back, while the getter returns the exact
    // double 75.3 that was stored.
    EXPECT_TRUE(config.SetBPFRQ(2, 75.3));
    EXPECT_EQ(m_link.sent, (std::vector<Sent>{{132, 2, static_cast<double>(75.3f)}}));
    EXPECT_EQ(config.GetBPFRQ(2), 75.3);
    EXPECT_TRUE(config.IsConfirmed(ConfigItem::BPFRQ));
    EXPECT_TRUE(config.IsChanged());

    // The same frequency is not sent again, but no longer counts as confirmed.
    EXPECT_TRUE(config.SetBPFRQ(2, 75.3));
    EXPECT_EQ(m_link.sent.size(), 1u);
    EXPECT_FALSE(config.IsConfirmed(ConfigItem::BPFRQ));

    // A refused frequency was still written, so the record holds 20.0, exact as a float. The
    // stored entry keeps the 16.7 of the shipped setup.
    m_link.accept = false;
    EXPECT_FALSE(config.SetBSFRQ(0, 20.0));
    EXPECT_EQ(config.GetBSFRQ(0), 16.7);
    EXPECT_EQ(m_link.sent.back(), (Sent{134, 0, 20.0}));
}

TEST_F(ConfigMode, EachModeNeedsItsDeviceOption) {
    struct Case {
        bool optSTD, optFFT;
        int mode;
        bool taken;
    };
    // STD needs optSTD, and FFT and HAR need optFFT. Codes 2 and 5 are refused even with both
    // options. A refused mode leaves FST current and sends nothing; an accepted one sends exactly
    // once.
    const Case cases[] = {
        {false, false, eSTD, false}, {false, false, eFFT, false}, {false, false, eHAR, false},
        {true, false, eSTD, true},   {true, false, eFFT, false},  {false, true, eHAR, true},
        {false, true, eFFT, true},   {true, true, 2, false},      {true, true, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        RecordingConnection link;
        OrvConfiguration config(link);
        ASSERT_TRUE(config.Initialise(c.optSTD, c.optFFT, false));
        link.sent.clear();
        EXPECT_EQ(config.SetMODE(c.mode), c.taken);
        EXPECT_EQ(int{config.GetMODE()}, c.taken ? c.mode : int{eFST});
        EXPECT_EQ(link.sent.size(), c.taken ? 1u : 0u);
    }
}

TEST_F(ConfigMode, ModeSentOnChangeOrWhenUnconfirmedAndLiveDataDropped) {
    OrvConfiguration config(m_link);
    int discarded = 0;
    // The handler runs each time the mode is sent, so the count follows the sends, not the calls.
    config.SetDiscardLiveHandler([&] { ++discarded; });
    Start(config);
    config.SetChanged(false);

    EXPECT_TRUE(config.SetMODE(eFFT));
    EXPECT_EQ(m_link.sent, (std::vector<Sent>{{142, -1, eFFT}}));
    EXPECT_EQ(discarded, 1);
    EXPECT_TRUE(config.IsChanged());

    // An equal, confirmed mode is neither sent again nor drops live data.
    EXPECT_TRUE(config.SetMODE(eFFT));
    EXPECT_EQ(m_link.sent.size(), 1u);
    EXPECT_EQ(discarded, 1);

    config.MarkUnread();
    EXPECT_TRUE(config.SetMODE(eFFT));
    EXPECT_EQ(m_link.sent.size(), 2u);
    EXPECT_EQ(discarded, 2);
}

// Even when the analyser refuses the mode, it becomes current and live data is dropped. It stays
// unconfirmed and leaves the changed flag false, so the next SetMODE(eHAR) sends it again, making
// two sends.
TEST_F(ConfigMode, RefusedModeIsStillFollowedButUnconfirmed) {
    OrvConfiguration config(m_link);
    int discarded = 0;
    config.SetDiscardLiveHandler([&] { ++discarded; });
    Start(config);
    config.SetChanged(false);
    m_link.accept = false;

    EXPECT_FALSE(config.SetMODE(eHAR));
    EXPECT_EQ(config.GetMODE(), eHAR);
    EXPECT_FALSE(config.IsConfirmed(ConfigItem::MODE));
    EXPECT_FALSE(config.IsChanged());
    EXPECT_EQ(discarded, 1);

    m_link.accept = true;
    EXPECT_TRUE(config.SetMODE(eHAR));
    EXPECT_EQ(m_link.sent.size(), 2u);
    // The items of the new mode are now the valid ones.
    EXPECT_TRUE(config.SetFUNDINDEX(0));
    EXPECT_FALSE(config.SetFILTER(1));
}

TEST_F(ConfigUnit, AmperePerMetreIsAPresentationThatIsNeverSent) {
    CountingSettings settings;
    // The counting store shows the presentation flag is written once, not once per call.
    InstallSettingsStore(&settings);
    OrvConfiguration config(m_link);
    Start(config);
    config.SetChanged(false);

    EXPECT_TRUE(config.SetBUnit(eUnitAm));
    EXPECT_TRUE(config.IsChanged());
    config.SetChanged(false);
    // Choosing A/m again writes nothing and leaves the changed flag false.
    EXPECT_TRUE(config.SetBUnit(eUnitAm));
    EXPECT_FALSE(config.IsChanged());

    EXPECT_EQ(settings.writes[reg::kUseAmUnit], 1);
    EXPECT_EQ(ReadRegInt(reg::kUseAmUnit, 0), 1);
    EXPECT_TRUE(m_link.sent.empty());
    EXPECT_EQ(config.BUnit(), eUnitAm);
    // The analyser-side unit stays T while A/m is only presented.
    EXPECT_EQ(config.GetBUNIT(), eUnitT);

    // Back to an analyser unit: the presentation goes off and the unit is sent.
    EXPECT_TRUE(config.SetBUnit(eUnitG));
    EXPECT_EQ(ReadRegInt(reg::kUseAmUnit, 0), 0);
    EXPECT_EQ(m_link.sent, (std::vector<Sent>{{58, -1, eUnitG}}));
    EXPECT_EQ(config.BUnit(), eUnitG);
}

TEST_F(ConfigRangeLimits, LimitsOfTheMeasuringRangeInThePresentedUnit) {
    struct Case {
        const char* name;
        bool eField;
        Code mode;
        int range; // RANGE_B, or RANGE_E with the E-field probe
        int unit;  // SetBUnit argument; ignored with the E-field probe
        double min, max;
    };
    // In T, range 2 spans 6.32e-10 to 6.32e-7. G shows the same span times 1e4, and A/m shows it
    // times 795774.8. B range 0 and range 13 both give 1e-8 to 0.1 T. E range 0 and range 10 both
    // give 0.1 to 100. STD gives 0.2 to 200 with either probe.
    const Case cases[] = {
        {"B 316 nT in G", false, eFST, 2, eUnitG, 6.32e-6, 6.32e-3},
        {"B 316 nT in T", false, eFST, 2, eUnitT, 6.32e-10, 6.32e-7},
        {"B 31.6 mT in A/m", false, eFFT, 12, eUnitAm, 6.32e-5 * 795774.8, 0.0632 * 795774.8},
        {"B auto", false, eFST, 0, eUnitT, 1e-8, 0.1},
        {"B unknown range", false, eHAR, 13, eUnitT, 1e-8, 0.1},
        {"E 1 kV/m", true, eFST, 5, eUnitT, 2, 2000},
        {"E auto", true, eFFT, 0, eUnitT, 0.1, 100},
        {"E unknown range", true, eFST, 10, eUnitT, 0.1, 100},
        {"STD is percent", false, eSTD, 0, eUnitT, 0.2, 200},
        {"STD with E probe", true, eSTD, 0, eUnitT, 0.2, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingConnection link;
        std::unique_ptr<OrvConfiguration> config = c.eField
                                                       ? std::make_unique<EFieldConfiguration>(link)
                                                       : std::make_unique<OrvConfiguration>(link);
        ASSERT_TRUE(config->Initialise(true, true, true));
        // Ranges are set while the configuration is still in FST after Initialise, where the range
        // items are valid. The STD cases set no range or unit.
        if (c.mode != eSTD) {
            ASSERT_TRUE(c.eField ? config->SetRANGE_E(c.range) : config->SetRANGE_B(c.range));
            if (!c.eField) {
                // Only the B probe takes a unit; with the E-field probe SetBUNIT is refused.
                ASSERT_TRUE(config->SetBUnit(c.unit));
            }
        }
        // The mode is switched last, so the limits come from the range chosen in FST, read in the
        // target mode. Range 13 is accepted by the setter yet falls back to the auto limits.
        ASSERT_TRUE(config->SetMODE(c.mode));
        double min = 0, max = 0;
        config->RangeLimits(min, max);
        EXPECT_DOUBLE_EQ(min, c.min);
        EXPECT_DOUBLE_EQ(max, c.max);
    }
}

// Every fixed range spans three decades below twice its nominal value.
TEST_F(ConfigRangeLimits, FixedRangesSpanThreeDecades) {
    for (bool eField : {false, true}) {
        RecordingConnection link;
        std::unique_ptr<OrvConfiguration> config = eField
                                                       ? std::make_unique<EFieldConfiguration>(link)
                                                       : std::make_unique<OrvConfiguration>(link);
        ASSERT_TRUE(config->Initialise(true, true, true));
        double previousMax = 0;
        // B has fixed ranges 1 to 12 and E has 1 to 9.
        for (int range = 1; range <= (eField ? 9 : 12); ++range) {
            SCOPED_TRACE(range);
            ASSERT_TRUE(eField ? config->SetRANGE_E(range) : config->SetRANGE_B(range));
            double min = 0, max = 0;
            config->RangeLimits(min, max);
            EXPECT_NEAR(max / min, 1000.0, 1e-9);
            if (previousMax > 0) {
                // Maxima alternate between steps of 2/0.632 and 3.16. For example, 6.32e-7 T at
                // range 2 times 3.16455696 gives 2e-6 T at range 3, and times 3.16 again gives
                // 6.32e-6 T at range 4.
                EXPECT_NEAR(max / previousMax, range % 2 ? 3.16455696 : 3.16, 1e-6);
            }
            previousMax = max;
        }
    }
}

TEST_F(ConfigInitialise, TakesTheFirstSetupWithoutSendingAndForgetsConfirmations) {
    OrvConfiguration config(m_link);
    // A configuration counts as changed even before its first Initialise.
    EXPECT_TRUE(config.IsChanged());
    ASSERT_TRUE(config.Initialise(true, true, true));
    ASSERT_TRUE(config.SetCHANNEL(3));
    config.SetChanged(false);
    m_link.sent.clear();

    // Re-initialising with other options sends nothing. It takes the first user setup with its
    // name as label, drops the earlier CHANNEL confirmation and adopts the new option flags.
    ASSERT_TRUE(config.Initialise(true, false, false));
    EXPECT_TRUE(m_link.sent.empty());
    EXPECT_EQ(config.GetData(), config.UserSetups().front());
    EXPECT_EQ(config.GetData().Label, config.UserSetupName(0));
    EXPECT_TRUE(config.IsChanged());
    EXPECT_FALSE(config.IsConfirmed(ConfigItem::CHANNEL));
    EXPECT_FALSE(config.OptionFFT());
    EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(ConfigInitialise, MissingSetupsFileAbandonsTheStartAndSaysSo) {
    fs::remove(Folder() / "OrvConf.dat");
    OrvConfiguration config(m_link);
    // Without the file, Initialise returns false after one error message and leaves no user
    // setups.
    EXPECT_FALSE(config.Initialise(true, true, true));
    ASSERT_EQ(m_host.messages.size(), 1u);
    EXPECT_EQ(m_host.messages[0].caption, "Ombrix Error");
    const std::string& message = m_host.messages[0].text;
    // rfind from position 0 only matches at the start, so this checks a prefix. The full path must
    // appear as well.
    EXPECT_EQ(message.rfind("Cannot open file \"", 0), 0u) << message;
    EXPECT_NE(message.find((Folder() / "OrvConf.dat").string()), std::string::npos) << message;
    EXPECT_EQ(config.UserSetupCount(), 0);
}

} // namespace
} // namespace ombrix
