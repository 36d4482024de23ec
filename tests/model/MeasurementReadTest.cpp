/*
 * Tests how the configuration turns analyser templates into transfer blocks and how those blocks
 * read back as datasets. The MeasurementRead fixture rebuilds a TestConfiguration on the shared
 * OrvCommunication link before each case. It loads the small templates and calls ReadMeasurement,
 * which writes a header, advances the memory number and drops the live dataset when asked for a
 * new dataset. Each later read appends only sample lines, with a running counter.
 * MeasurementReadRoundTrip loads the shipped templates and feeds the blocks into an OrvDataList
 * that has read the device header first. It then checks the live datasets that result.
 */
#include "FileTestSupport.h"
#include "LinkTestSupport.h"
#include "TestSupport.h"

#include "config/OrvConfiguration.h"
#include "core/base/DateTime.h"
#include "core/base/FormatSettings.h"
#include "core/base/NumberFormat.h"
#include "core/base/ProgramFolder.h"
#include "core/base/SettingsStore.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "datasets/OrvListDataset.h"
#include "datasets/OrvVectorDataset.h"
#include "link/OrvCommunication.h"
#include "link/SimulatedAnalyser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ombrix;
namespace fs = std::filesystem;

namespace {

// Clock handed to the link fakes; under the yy-mm-dd transfer format it shows in every header as
// 26-11-30 09:15:30.
const DateTime kNow = EncodeDate(2026, 11, 30) + EncodeTime(9, 15, 30, 0);
// Step text passed to each read, echoed in the STEP column of value-mode headers.
const std::string kStep = "00:00:01";

using Lines = std::vector<std::string>;

// A live section whose values are easy to follow: 1 µT and 2 µT in FST, 11 %
// and 12 % in STD, one harmonics list of 2.41 µT and one short spectrum.
Lines SmallTemplates() {
    return {
        "Field analyser demo",
        "",
        "Demo data",
        "<REMOTE DEMO DATA>",
        "MEM# D PROBE      CHN MODE DATE     TIME     STEP     FILTER      DET",
        "1    A INT_PRB    ALL FST  26-11-30 08:00:00 00:00:01 5Hz..2KHz   RMS",
        "VALUE[T] VALID FREQ[HZ]",
        "1.000E-06 OK 50",
        "2.000E-06 OK 50",
        "MEM# D PROBE      CHN MODE STANDARD     DATE     TIME     STEP",
        "2    A INT_PRB    ALL STD  ICNIRP2010   26-11-30 08:00:00 00:00:01",
        "VALUE[%] VALID",
        "11.000 OK",
        "12.000 OK",
        "MEM# D PROBE      CHN MODE DATE     TIME     DET  MAX  VALID",
        "3    L INT_PRB    ALL HAR  26-11-30 08:00:00 ACT  LIVE OK",
        "F1[Hz] 50.02",
        "V1[T] 2.4100E-06",
        "MEM# D PROBE      CHN MODE DATE     TIME     F_RANGE     DET  MAX  VALID DF[HZ]",
        "4    V INT_PRB    ALL FFT  26-11-30 08:00:00 5Hz..2KHz   ACT  LIVE OK    1",
        "N VALUE[T]",
        "0 1.0000E-09",
        "1 2.0000E-09",
    };
}

// The configuration with a probe and an analyser standard the test chooses.
class TestConfiguration : public OrvConfiguration {
public:
    using OrvConfiguration::OrvConfiguration;
    // Lets a case choose the probe; the E-field probe turns PROBE into EF_PRB and the value unit
    // into V/m.
    Code Probe() const override { return probe; }
    std::string StandardName(int index) const override {
        // An empty name keeps the analyser's own standard, so the STD header shows ICN98GNPUB
        // unless a test sets one.
        return standardName.empty() ? OrvConfiguration::StandardName(index) : standardName;
    }
    Code probe = eIntProbe;
    std::string standardName;
};

// The conventions the main object sets around every acquisition.
void UseTransferFormats() {
    // Writes straight into the shared current format, so it replaces whatever separators SetUp
    // installed.
    FormatSettings& fs = CurrentFormat();
    fs.DecimalSeparator = '.';
    fs.ShortDateFormat = "yy-mm-dd";
    fs.DateSeparator = '-';
    fs.TimeSeparator = ':';
}

class MeasurementRead : public test::ModelTest {
protected:
    void SetUp() override {
        test::ModelTest::SetUp();
        // German formats come first; Restart then lays the transfer conventions over them, so
        // reads use '.' and yy-mm-dd.
        UseFormats(test::GermanFormats());
        Restart();
    }
    void TearDown() override {
        // The configuration is released before the base teardown runs.
        m_config.reset();
        test::ModelTest::TearDown();
    }

    // A configuration as REMOTE mode starts it, with the small templates and
    // the conventions of an acquisition; nothing left of an earlier case.
    void Restart() {
        // Clears stored settings such as kUseAmUnit, which some cases write, so one loop case
        // cannot colour the next.
        m_settings.Clear();
        m_config = std::make_unique<TestConfiguration>(m_link);
        ASSERT_TRUE(m_config->Initialise(true, true, true));
        ASSERT_EQ(m_config->GetMODE(), eFST) << "the first setup of the shipped file";
        // Counts discards; a value-mode read that starts a new dataset drops the live one exactly
        // once.
        m_config->SetDiscardLiveHandler([this] { ++m_discards; });
        // Every header read advances this from 7 to 8, which the tests check.
        m_memNumber = 7;
        m_discards = 0;
        DemoAnalyser().LoadTemplatesFromLines(SmallTemplates());
        // Must come after Initialise and the template load, the last step before any read.
        UseTransferFormats();
    }

    // Reads into an empty list; newDataset true asks for a header block, false for sample lines
    // only.
    TransferLines Read(bool newDataset) {
        TransferLines lines;
        m_config->ReadMeasurement(lines, m_memNumber, kStep, newDataset);
        return lines;
    }

    static Lines ToLines(const TransferLines& lines) { return lines.ToVector(); }

    // Temporary program folder holding the shipped OrvConf.dat, whose first setup is FST as
    // Restart asserts.
    test::TempProgramFolder m_folder{{"OrvConf.dat"}};
    test::InstalledLinkFakes m_fakes{kNow};
    // The fake host window records status texts and busy, ready and pause entries in its log for
    // the tests to compare.
    test::LinkHostWindow& m_host = m_fakes.host;
    OrvCommunication m_link;
    std::unique_ptr<TestConfiguration> m_config;
    int m_memNumber = 7;
    int m_discards = 0;
};

// Each case restarts, applies its settings and compares only the leading header lines; the header
// is three lines, but two for HAR, with single blanks between columns.
TEST_F(MeasurementRead, RecordHeaderOfEveryMode) {
    struct Case {
        const char* name;
        std::function<void(TestConfiguration&)> setup;
        Lines header;
    };
    const Case cases[] = {
        {"FST broadband",
         [](TestConfiguration&) {},
         {"MEM# D PROBE CHN MODE DATE TIME STEP FILTER DET MAX",
          "7 A INT_PRB ALL FST 26-11-30 09:15:30 00:00:01 5Hz..2KHz RMS LIVE",
          "N VALUE[T] VALID FREQ[HZ]"}},
        {"FST bandpass on an axis, maximum hold, peak detector",
         [](TestConfiguration& c) {
             // With these settings the header shows channel Y, filter BP50Hz, detector PEAK and
             // MAX hold; the FREQ[HZ] column goes with the broadband filter.
             c.SetFILTER(1);
             c.SetCHANNEL(2);
             c.SetLIVE(1);
             c.SetDECFST(1);
         },
         {"MEM# D PROBE CHN MODE DATE TIME STEP FILTER DET MAX",
          "7 A INT_PRB Y FST 26-11-30 09:15:30 00:00:01 BP50Hz PEAK MAX", "N VALUE[T] VALID"}},
        {"FST bandstop at a fractional frequency",
         [](TestConfiguration& c) {
             // Bandstop entry 0 is written with its fractional frequency, BS16.7Hz.
             c.SetFILTER(2);
             c.SetBSINDEX(0);
         },
         {"MEM# D PROBE CHN MODE DATE TIME STEP FILTER DET MAX",
          "7 A INT_PRB ALL FST 26-11-30 09:15:30 00:00:01 BS16.7Hz RMS LIVE", "N VALUE[T] VALID"}},
        {"STD",
         [](TestConfiguration& c) { c.SetMODE(eSTD); },
         {"MEM# D PROBE CHN MODE STANDARD DATE TIME STEP MAX",
          "7 A INT_PRB ALL STD ICN98GNPUB 26-11-30 09:15:30 00:00:01 LIVE", "N VALUE[%] VALID"}},
        {"FFT up to 2 kHz",
         [](TestConfiguration& c) { c.SetMODE(eFFT); },
         {"MEM# D PROBE CHN MODE DATE TIME F_RANGE DET MAX VALID DF[HZ]",
          "7 V INT_PRB ALL FFT 26-11-30 09:15:30 5Hz..2KHz ACT LIVE OK 1", "N VALUE[T]"}},
        {"FFT up to 32 kHz, averaged, normalized",
         [](TestConfiguration& c) {
             c.SetMODE(eFFT);
             // The wide range reads 40Hz..32KHz with DF 10; normalisation turns the value unit
             // into percent.
             c.SetRANGE_F(1);
             c.SetDECFFT(1);
             c.SetSPECNORM(1);
         },
         {"MEM# D PROBE CHN MODE DATE TIME F_RANGE DET MAX VALID DF[HZ]",
          "7 V INT_PRB ALL FFT 26-11-30 09:15:30 40Hz..32KHz AVG LIVE OK 10", "N VALUE[%]"}},
        {"HAR",
         [](TestConfiguration& c) {
             c.SetMODE(eHAR);
             c.SetDECHAR(2);
         },
         {"MEM# D PROBE CHN MODE DATE TIME DET MAX VALID",
          "7 L INT_PRB ALL HAR 26-11-30 09:15:30 PEAK LIVE OK"}},
        {"E-field probe",
         [](TestConfiguration& c) { c.probe = eEFieldProbe; },
         {"MEM# D PROBE CHN MODE DATE TIME STEP FILTER DET MAX",
          "7 A EF_PRB ALL FST 26-11-30 09:15:30 00:00:01 5Hz..2KHz RMS LIVE",
          "N VALUE[V/m] VALID FREQ[HZ]"}},
    };
    for (const Case& c : cases) {
        Restart();
        c.setup(*m_config);
        const Lines lines = ToLines(Read(true));
        // Asserted first so that slicing header.size() lines cannot run past the end.
        ASSERT_GE(lines.size(), c.header.size()) << c.name;
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(c.header.size())),
                  c.header)
            << c.name;
        EXPECT_EQ(m_memNumber, 8) << c.name;
    }
}

// The first read gives three header lines and sample 1 from template value 1.000E-06; reads 2 and
// 3 step through the two-line block and wrap, while the counter keeps counting.
TEST_F(MeasurementRead, SampleCounterFollowsTheDatasetAndTheChangedMark) {
    EXPECT_EQ(ToLines(Read(true)).back(), "1 1.000E-06 OK 50");
    EXPECT_EQ(m_discards, 1) << "a new dataset drops the live one";
    EXPECT_FALSE(m_config->IsChanged());

    EXPECT_EQ(ToLines(Read(false)), Lines{"2 2.000E-06 OK 50"})
        << "a following line comes without header";
    EXPECT_EQ(ToLines(Read(false)), Lines{"3 1.000E-06 OK 50"})
        << "the block wraps, the counter goes on";
    EXPECT_EQ(m_memNumber, 8);
    EXPECT_EQ(m_discards, 1);

    // After the mark, the counter restarts at 1, but the template position runs on to 2.000E-06;
    // only a header read clears the mark.
    m_config->MarkChanged();
    EXPECT_EQ(ToLines(Read(false)), Lines{"1 2.000E-06 OK 50"});
    EXPECT_TRUE(m_config->IsChanged()) << "only a written header clears the mark";

    TransferLines kept = {"earlier"};
    // ReadMeasurement appends rather than replaces, so the earlier line stays in front.
    m_config->ReadMeasurement(kept, m_memNumber, kStep, false);
    EXPECT_EQ(ToLines(kept), (Lines{"earlier", "1 1.000E-06 OK 50"}))
        << "restarted again while the mark stands";

    // A new dataset writes header plus one sample (four lines) with memory number 8, and
    // afterwards the number is 9.
    const Lines fresh = ToLines(Read(true));
    EXPECT_EQ(fresh.size(), 4u);
    EXPECT_EQ(fresh[1].substr(0, 2), "8 ");
    EXPECT_EQ(fresh.back(), "1 2.000E-06 OK 50");
    EXPECT_EQ(m_memNumber, 9);
}

// With no templates, a value mode still writes its three header lines and advances the number,
// while a spectrum read writes nothing, keeps the number and discards nothing.
TEST_F(MeasurementRead, WithoutTemplatesAValueDatasetIsItsHeaderAndASpectrumNothing) {
    DemoAnalyser().LoadTemplatesFromLines({});
    EXPECT_EQ(Read(true).size(), 3u);
    EXPECT_EQ(m_memNumber, 8);
    EXPECT_TRUE(Read(false).empty());

    m_config->SetMODE(eFFT);
    m_host.log.clear();
    m_discards = 0;
    TransferLines lines = {"earlier"};
    m_config->ReadMeasurement(lines, m_memNumber, kStep, true);
    EXPECT_EQ(ToLines(lines), Lines{"earlier"});
    EXPECT_EQ(m_memNumber, 8);
    EXPECT_EQ(m_discards, 0);
    EXPECT_EQ(m_host.StatusText(), "Demo mode: Read meas. data");
    // Even the empty spectrum read brackets itself with not ready and ready in the host log.
    EXPECT_EQ(m_host.log, (Lines{"status Demo mode: Read meas. data", "not ready", "ready"}));
}

TEST_F(MeasurementRead, SpectrumReadKeepsTheWindowBusyAndShowsItsState) {
    m_config->SetMODE(eFFT);
    m_host.log.clear();
    const Lines lines = ToLines(Read(true));
    // The last two lines are the two spectrum bins of the small templates.
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"0 1.0000E-09", "1 2.0000E-09"}));

    Lines outline;
    for (const std::string& entry : m_host.log)
        if (entry != "events" && entry != "pause 100") outline.push_back(entry);
    const Lines expected = {"status Demo mode: Read meas. data", "not ready", "busy",       "idle",
                            "status Demo mode: Remote mode",     "ready",     "fft state 1"};
    EXPECT_EQ(outline, expected);
    // A spectrum read logs 150 pause entries; a harmonics read without header logs 10.
    EXPECT_EQ(m_host.CountOf("pause 100"), 150);

    // Every spectrum or harmonics list starts a new dataset.
    EXPECT_FALSE(m_config->IsChanged());
    m_config->SetMODE(eHAR);
    Read(true);
    EXPECT_FALSE(m_config->IsChanged());
    m_host.log.clear();
    // A harmonics read without header leaves the changed mark set, unlike the header read above.
    Read(false);
    EXPECT_TRUE(m_config->IsChanged());
    EXPECT_EQ(m_host.CountOf("pause 100"), 10);
}

// Expected numbers: 1 µT gives 7.958E-01 A/m and 0.01 G; 2.41 µT gives 1.918E+00 A/m, a factor of
// about 7.958E+05 per tesla; A/m is written with three decimals and G with four.
TEST_F(MeasurementRead, ValuesInAmperePerMetreAndGauss) {
    struct Case {
        const char* name;
        Code mode;
        Code bunit;
        bool amUnit;
        Lines samples;
    };
    const Case cases[] = {
        {"FST in A/m", eFST, eUnitT, true, {"N VALUE[A/m] VALID FREQ[HZ]", "1 7.958E-01 OK 50"}},
        {"FST in G", eFST, eUnitG, false, {"N VALUE[G] VALID FREQ[HZ]", "1 1.0000E-02 OK 50"}},
        {"FST in A/m from an analyser set to G",
         eFST,
         eUnitG,
         true,
         {"N VALUE[A/m] VALID FREQ[HZ]", "1 7.958E-01 OK 50"}},
        {"STD stays in percent", eSTD, eUnitT, true, {"N VALUE[%] VALID", "1 11.000 OK"}},
        {"FFT in A/m", eFFT, eUnitT, true, {"N VALUE[A/m]", "0 7.958E-04", "1 1.592E-03"}},
        {"FFT in G", eFFT, eUnitG, false, {"N VALUE[G]", "0 1.0000E-05", "1 2.0000E-05"}},
        {"HAR in A/m: the fundamental only, with its unit",
         eHAR,
         eUnitT,
         true,
         {"F1[Hz] 50.02", "V1[A/m] 1.918E+00"}},
        {"HAR in G", eHAR, eUnitG, false, {"F1[Hz] 50.02", "V1[G] 2.4100E-02"}},
        {"HAR in A/m from G", eHAR, eUnitG, true, {"F1[Hz] 50.02", "V1[A/m] 1.918E+00"}},
    };
    for (const Case& c : cases) {
        Restart();
        m_config->SetMODE(c.mode);
        // STD is not given a field unit; its percent column ignores both the unit and kUseAmUnit.
        if (c.mode != eSTD) {
            ASSERT_TRUE(m_config->SetBUNIT(c.bunit)) << c.name;
        }
        // The A/m setting wins over a G analyser: the G cases give the same A/m numbers as the
        // tesla cases.
        WriteRegInt(reg::kUseAmUnit, c.amUnit ? 1 : 0);
        const Lines lines = ToLines(Read(true));
        // Skips the first two header lines; what remains is the value label line and the samples,
        // or for HAR the F1 and V1 lines.
        EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), c.samples) << c.name;
    }
}

TEST_F(MeasurementRead, AmperePerMetreConversionKeepsTheSampleLine) {
    WriteRegInt(reg::kUseAmUnit, 1);
    Lines twelfth;
    // Twelve reads run the counter to 12 and land on the second template value, 2 µT, which is
    // 1.592E+00 A/m.
    for (int i = 0; i < 12; ++i)
        twelfth = ToLines(Read(i == 0));
    EXPECT_EQ(twelfth, Lines{"12 1.592E+00 OK 50"});

    // A template line whose value does not read is passed on as it is.
    Lines lines = SmallTemplates();
    // Index 7 is the first FST value line; its value no longer parses.
    lines[7] = "n/a OK 50";
    DemoAnalyser().LoadTemplatesFromLines(lines);
    EXPECT_EQ(ToLines(Read(true)).back(), "1 n/a OK 50");
}

TEST_F(MeasurementRead, StandardNameWithBlanksStaysOneColumn) {
    m_config->SetMODE(eSTD);
    m_config->standardName = "ICNIRP 2010 general public";
    const Lines lines = ToLines(Read(true));
    // The blanks become underscores, so the record line keeps as many columns as the label line.
    EXPECT_EQ(lines[1],
              "7 A INT_PRB ALL STD ICNIRP_2010_general_public 26-11-30 09:15:30 00:00:01 LIVE");
}

TEST_F(MeasurementRead, WideRangeSpectrumStepsTenHertz) {
    Lines lines = SmallTemplates();
    // Drops the two small spectrum bins and appends 25: 1E-09 everywhere except bin 4 (3E-09) and
    // bin 10 (5E-06).
    lines.resize(lines.size() - 2);
    for (int n = 0; n < 25; ++n)
        lines.push_back(std::to_string(n) + (n == 10  ? " 5.0000E-06"
                                             : n == 4 ? " 3.0000E-09"
                                                      : " 1.0000E-09"));
    DemoAnalyser().LoadTemplatesFromLines(lines);
    m_config->SetMODE(eFFT);
    m_config->SetRANGE_F(1);
    const Lines read = ToLines(Read(true));
    // Three points come out, each matching the largest bin of its group of ten: bins 0–9 give
    // 3E-09, 10–19 give 5E-06 and the five left over give 1E-09.
    EXPECT_EQ(Lines(read.begin() + 2, read.end()),
              (Lines{"N VALUE[T]", "0 3.0000E-09", "1 5.0000E-06", "2 1.0000E-09"}));
}

// ---- what the main object does with the blocks ----------------------------------

double TemplateValue(const std::string& line) {
    // Template values always use '.', whatever the current format says, so the decimal mark is
    // passed explicitly.
    return ParseFloat(line.substr(0, line.find(' ')), '.');
}

class MeasurementReadRoundTrip : public MeasurementRead {
protected:
    // The shipped templates, and a data list that has read the device header
    // as the first acquisition of REMOTE mode does.
    void StartList() {
        // Replaces the small templates that Restart loaded, which is why each loop calls Restart
        // before StartList.
        DemoAnalyser().LoadTemplates(fs::path(OMBRIX_DATA_DIR) / "DemoDat.dat");
        m_list = std::make_unique<OrvDataList>();
        TransferLines header;
        // The list must hold the device header before it can parse any measurement block.
        ASSERT_TRUE(m_link.ReadDeviceHeader(header));
        ASSERT_TRUE(m_list->ResetAndReadHeader(header));
    }
    void SetUp() override {
        MeasurementRead::SetUp();
        StartList();
    }

    // A new live dataset from a block with its header.
    OrvDataset* ReadNewLive() {
        TransferLines lines = Read(true);
        // A header block creates the list's live dataset; the cast in each test checks which
        // dataset type the mode produced.
        EXPECT_TRUE(m_list->ParseTransfer(lines, true));
        return m_list->GetLive();
    }

    std::unique_ptr<OrvDataList> m_list;
};

TEST_F(MeasurementReadRoundTrip, ValueModesGrowOneLiveSeries) {
    struct Case {
        const char* name;
        Code mode;
        int filter;
        bool amUnit;
        size_t block;
        double factor;
        ValueClass valueClass;
    };
    const Case cases[] = {
        {"FST", eFST, 0, false, 0, 1.0, eTesla},
        {"FST bandpass", eFST, 1, false, 0, 1.0, eTesla},
        {"STD", eSTD, 0, false, 1, 1.0, ePercent},
        {"FST in A/m", eFST, 0, true, 0, OrvConfiguration::kAmperePerMetrePerTesla,
         eAmperePerMetre},
    };
    for (const Case& c : cases) {
        Restart();
        // Restart recreates the configuration and reloads the small templates, so the list and the
        // shipped templates have to be set up again.
        StartList();
        m_config->SetMODE(c.mode);
        if (c.filter != 0) {
            ASSERT_TRUE(m_config->SetFILTER(c.filter)) << c.name;
        }
        WriteRegInt(reg::kUseAmUnit, c.amUnit ? 1 : 0);
        // The STD values come from the second value block, the FST values from the first.
        const TemplateBlock& block = DemoAnalyser().ValueTemplates()[c.block];

        auto* series = dynamic_cast<OrvAutoDataset*>(ReadNewLive());
        ASSERT_NE(series, nullptr) << c.name;
        EXPECT_EQ(series->GetMemNumber(), 7) << c.name;
        EXPECT_EQ(series->GetMode(), c.mode) << c.name;
        EXPECT_DOUBLE_EQ(series->GetDateTime(), kNow) << c.name;
        EXPECT_DOUBLE_EQ(series->GetStep(), EncodeTime(0, 0, 1, 0)) << c.name;
        EXPECT_EQ(series->GetValueClass(), c.valueClass) << c.name;

        // Two further reads without header append samples 2 and 3, so the series holds three
        // samples numbered 1 to 3.
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(series->AppendSamples(Read(false))) << c.name;
        ASSERT_EQ(series->GetSampleCount(), 3) << c.name;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(series->GetSample(i).m_nNumber, i + 1) << c.name;
            // Each sample is compared with the matching template line, scaled for A/m, within a
            // relative 1e-3.
            EXPECT_NEAR(series->GetSampleValue(i) /
                            (TemplateValue(block[static_cast<size_t>(i)]) * c.factor),
                        1.0, 1e-3)
                << c.name;
            EXPECT_EQ(series->GetSampleValid(i), eValidOK) << c.name;
        }
    }
}

TEST_F(MeasurementReadRoundTrip, SpectraReadWithTheirMainsLineAt50Hz) {
    struct Case {
        const char* name;
        Code range;
        bool amUnit;
        int elements;
        int df;
        ValueClass valueClass;
    };
    const Case cases[] = {
        {"up to 2 kHz", 0, false, 2048, 1, eTesla},
        {"up to 32 kHz", 1, false, 205, 10, eTesla},
        {"in A/m", 0, true, 2048, 1, eAmperePerMetre},
    };
    for (const Case& c : cases) {
        Restart();
        StartList();
        m_config->SetMODE(eFFT);
        m_config->SetRANGE_F(c.range);
        WriteRegInt(reg::kUseAmUnit, c.amUnit ? 1 : 0);
        auto* spectrum = dynamic_cast<OrvVectorDataset*>(ReadNewLive());
        ASSERT_NE(spectrum, nullptr) << c.name;
        EXPECT_EQ(spectrum->GetElementCount(), c.elements) << c.name;
        EXPECT_EQ(spectrum->GetDF(), c.df) << c.name;
        EXPECT_EQ(spectrum->GetValueClass(), c.valueClass) << c.name;
        double frequency = 0, value = 0;
        spectrum->GetLastPoint(frequency, value);
        // On both ranges the last point sits at 50 Hz.
        EXPECT_EQ(frequency, 50.0) << c.name;
    }
}

TEST_F(MeasurementReadRoundTrip, HarmonicsListKeepsItsUnit) {
    struct Case {
        const char* name;
        bool amUnit;
        double factor;
        Code unit;
    };
    const Case cases[] = {
        {"in T", false, 1.0, eUnitT},
        {"in A/m", true, OrvConfiguration::kAmperePerMetrePerTesla, eUnitAm},
    };
    for (const Case& c : cases) {
        Restart();
        StartList();
        m_config->SetMODE(eHAR);
        WriteRegInt(reg::kUseAmUnit, c.amUnit ? 1 : 0);
        // The second line of the first harmonics template holds V1 after its label, which is why
        // the value is parsed from after the first blank.
        const std::string v1 = DemoAnalyser().HarmonicsTemplates()[0][1];
        auto* list = dynamic_cast<OrvListDataset*>(ReadNewLive());
        ASSERT_NE(list, nullptr) << c.name;
        EXPECT_EQ(list->GetUnit(), c.unit) << c.name;
        EXPECT_NEAR(list->GetV1() / (ParseFloat(v1.substr(v1.find(' ') + 1), '.') * c.factor), 1.0,
                    1e-3)
            << c.name;
        EXPECT_NEAR(list->GetF1(), 50.0, 0.1) << c.name;
    }
}

TEST_F(MeasurementReadRoundTrip, ShippedTemplatesPlayBackReadably) {
    // Every template line of the shipped file, played back once around.
    m_config->SetMODE(eFST);
    auto* series = dynamic_cast<OrvAutoDataset*>(ReadNewLive());
    ASSERT_NE(series, nullptr);
    const int lines = static_cast<int>(DemoAnalyser().ValueTemplates()[0].size());
    // One more read than the block has lines, so the last sample wraps back onto the first
    // template value and is numbered lines + 1.
    for (int i = 1; i < lines + 1; ++i)
        series->AppendSamples(Read(false));
    EXPECT_EQ(series->GetSampleCount(), lines + 1);
    EXPECT_EQ(series->GetSample(lines).m_nNumber, lines + 1);
    EXPECT_DOUBLE_EQ(series->GetSampleValue(lines), series->GetSampleValue(0))
        << "the block wrapped";

    m_config->SetMODE(eHAR);
    // In HAR and FFT each read must yield a new dataset of the matching type for every template.
    for (size_t i = 0; i < DemoAnalyser().HarmonicsTemplates().size(); ++i)
        EXPECT_NE(dynamic_cast<OrvListDataset*>(ReadNewLive()), nullptr) << i;
    m_config->SetMODE(eFFT);
    for (size_t i = 0; i < DemoAnalyser().SpectrumTemplates().size(); ++i)
        EXPECT_NE(dynamic_cast<OrvVectorDataset*>(ReadNewLive()), nullptr) << i;
}

} // namespace
