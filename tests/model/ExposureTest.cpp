// Exposure assessment: the limit of a standard at any frequency, and the
// exposure figures of each kind of dataset against it. Expected figures are
// worked out by hand from the fixtures.

#include "ViewFixtures.h"

#include "core/base/DateTime.h"
#include "core/base/FormatSettings.h"
#include "datasets/OrvNormalDataset.h"
#include "mainwindow/views/ExposureNote.h"
#include "mainwindow/views/HarmonicsView.h"
#include "mainwindow/views/PeakListView.h"
#include "presentation/Exposure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace ombrix;
using namespace ombrix::test;

namespace {

constexpr double kAmPerTesla = 795774.8;

OrvStandard MakeStandard(const std::vector<StandardPoint>& points) {
    OrvStandard standard("Test limits");
    for (const StandardPoint& p : points)
        standard.AddPoint(p);
    return standard;
}

// Flat 1e-4 T (5000 V/m) from 10 to 100 Hz, then falling as 1/f to 1e-5 T at
// 1 kHz: the limit between 100 Hz and 1 kHz is 1e-2 / f tesla.
OrvStandard OneOverF() {
    return MakeStandard({{10, 1e-4, 5000}, {100, 1e-4, 5000}, {1000, 1e-5, 500}});
}

// The first standard of the shipped file, with its step at 3 kHz.
const OrvStandard& ShippedFirst() {
    static const StandardList list = [] {
        StandardList read;
        EXPECT_EQ(ReadStandardFile(read, std::filesystem::path(OMBRIX_DATA_DIR) / "Standard.dat"),
                  eStandardsRead);
        return read;
    }();
    return *list.at(0);
}

std::unique_ptr<OrvNormalDataset> MakeValue(const std::string& header, const std::string& line) {
    TransferLines lines = {header, line};
    auto value = std::make_unique<OrvNormalDataset>(3, eIntProbe, 0, eFST, 0);
    int index = 0;
    EXPECT_TRUE(value->ParseFrom(lines, index));
    return value;
}

std::unique_ptr<OrvNormalDataset> MakeTeslaValue(const char* value, const char* valid,
                                                 const char* frequency) {
    return MakeValue("MEM#;D;PROBE;CHN;MODE;DATE;TIME;FILTER;DET;MAX;VALUE[T];VALID;FREQU[Hz]",
                     std::string("3;N;INT_PRB;ALL;FST;15/03/2024;10:00:00;5Hz..2KHz;RMS;LIVE;") +
                         value + ";" + valid + ";" + frequency);
}

class Exposure : public ViewTest {};

TEST_F(Exposure, LimitFollowsTheCurveOnLogAxes) {
    const OrvStandard curve = OneOverF();
    struct Case {
        double frequency;
        ValueClass valueClass;
        double expected; // NaN: no limit
    };
    const double none = std::nan("");
    const Case cases[] = {
        {50, eTesla, 1e-4},    // on the flat part
        {100, eTesla, 1e-4},   // exactly on a point
        {1000, eTesla, 1e-5},  // the last point
        {200, eTesla, 5e-5},   // power law: 1e-2 / 200
        {400, eTesla, 2.5e-5}, // 1e-2 / 400
        {10, eTesla, 1e-4},    // the first point
        {9.99, eTesla, none},  // below the span
        {1000.01, eTesla, none},
        {0, eTesla, none},
        {-50, eTesla, none},
        {200, eGauss, 0.5}, // 5e-5 T in gauss
        {200, eAmperePerMetre, 5e-5 * kAmPerTesla},
        {200, eEField, 2500}, // electric limits 5000 -> 500 as 1/f: 5e5 / 200
        {200, eBField, 5e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        SCOPED_TRACE(static_cast<int>(c.valueClass));
        const std::optional<double> limit = LimitAt(curve, c.frequency, c.valueClass);
        if (std::isnan(c.expected)) {
            EXPECT_FALSE(limit.has_value());
        } else {
            ASSERT_TRUE(limit.has_value());
            EXPECT_NEAR(*limit, c.expected, c.expected * 1e-12);
        }
    }
}

TEST_F(Exposure, LowerLimitHoldsAtAStepInEitherOrder) {
    // The shipped curve steps from 2.66667e-5 T up to 2.7e-5 T at 3 kHz.
    const OrvStandard& shipped = ShippedFirst();
    EXPECT_DOUBLE_EQ(*LimitAt(shipped, 3000, eTesla), 2.66667e-5);
    EXPECT_DOUBLE_EQ(*LimitAt(shipped, 3000, eEField), 83);
    EXPECT_DOUBLE_EQ(*LimitAt(shipped, 3500, eTesla), 2.7e-5);
    EXPECT_DOUBLE_EQ(*LimitAt(shipped, 50, eTesla), 2e-4);
    EXPECT_DOUBLE_EQ(*LimitAt(shipped, 50, eGauss), 2.0);
    EXPECT_FALSE(LimitAt(shipped, 4, eTesla));
    EXPECT_FALSE(LimitAt(shipped, 32001, eTesla));
    // 2 kHz to 3 kHz: 4e-5 * (2.66667e-5 / 4e-5) ^ (ln 1.25 / ln 1.5) at 2.5 kHz.
    const double t = std::log(2500.0 / 2000.0) / std::log(3000.0 / 2000.0);
    EXPECT_NEAR(*LimitAt(shipped, 2500, eTesla), 4e-5 * std::pow(2.66667e-5 / 4e-5, t), 1e-15);

    // A step written downwards, and a curve written from high to low frequency.
    const OrvStandard down = MakeStandard({{1000, 3e-5, 90}, {1000, 2e-5, 80}, {2000, 2e-5, 80}});
    EXPECT_DOUBLE_EQ(*LimitAt(down, 1000, eTesla), 2e-5);
    EXPECT_DOUBLE_EQ(*LimitAt(down, 1000, eEField), 80);
    const OrvStandard reversed = MakeStandard({{1000, 1e-5, 500}, {100, 1e-4, 5000}});
    EXPECT_NEAR(*LimitAt(reversed, 200, eTesla), 5e-5, 1e-17);
}

TEST_F(Exposure, PointsThatCannotStandOnLogAxesGiveNoLimit) {
    // A zero limit or frequency would make every value infinitely over it.
    const OrvStandard faulty =
        MakeStandard({{0, 1e-4, 100}, {100, 1e-4, 100}, {200, 0, 100}, {400, 1e-5, 100}});
    EXPECT_FALSE(LimitAt(faulty, 50, eTesla));
    EXPECT_FALSE(LimitAt(faulty, 150, eTesla));
    EXPECT_FALSE(LimitAt(faulty, 300, eTesla));
    EXPECT_DOUBLE_EQ(*LimitAt(faulty, 300, eEField), 100); // the electric limits are fine
    EXPECT_FALSE(LimitAt(OrvStandard("empty"), 50, eTesla));
    const OrvStandard single = MakeStandard({{50, 1e-4, 100}});
    EXPECT_DOUBLE_EQ(*LimitAt(single, 50, eTesla), 1e-4);
    EXPECT_FALSE(LimitAt(single, 51, eTesla));
}

// 15 elements at 100 Hz steps: DC to 300 Hz are never lines; 400 Hz to 1 kHz
// lie on the 1/f part (share = value x f), 1.1 to 1.4 kHz beyond the curve.
std::vector<double> TeslaLines() {
    std::vector<double> values(15, 1e-6);
    values[0] = 1.0; // DC: would swamp the sum if it were counted
    values[3] = 1.0;
    return values;
}

TEST_F(Exposure, SpectrumSumsShareOfEveryLineInAnyUnit) {
    const OrvStandard curve = OneOverF();
    struct Case {
        const char* unit;
        double perTesla;
    };
    for (const Case& c : {Case{"T", 1}, Case{"G", 1e4}, Case{"A/m", kAmPerTesla}}) {
        SCOPED_TRACE(c.unit);
        std::vector<double> values = TeslaLines();
        for (double& v : values)
            v *= c.perTesla;
        auto spectrum = MakeSpectrum(values, 100, "OK", c.unit);
        const ExposureResult r = AssessExposure(*spectrum, curve, ExposureOptions{});
        // 1e-6 T / (1e-2 / f T) = f x 1e-4, in per cent f / 100: 4 + 5 + ... + 10.
        ASSERT_TRUE(r.indexPercent);
        EXPECT_NEAR(*r.indexPercent, 49.0, 1e-9);
        EXPECT_EQ(r.Pass(), true);
        EXPECT_EQ(r.kind, 'V');
        EXPECT_EQ(r.mem, 5);
        EXPECT_EQ(r.standard, "Test limits");
        EXPECT_FALSE(r.analyserStandard);
        EXPECT_EQ(r.linesSummed, 7);
        EXPECT_EQ(r.notAssessed, 4);
        EXPECT_EQ(r.spanLowHz, 400.0);
        EXPECT_EQ(r.spanHighHz, 1000.0);
        ASSERT_EQ(r.top.size(), 5u);
        EXPECT_EQ(r.top[0].frequency, 1000.0);
        EXPECT_NEAR(r.top[0].value, 1e-6 * c.perTesla, 1e-15 * c.perTesla);
        EXPECT_NEAR(r.top[0].limit, 1e-5 * c.perTesla, 1e-15 * c.perTesla);
        EXPECT_NEAR(r.top[0].sharePercent, 10.0, 1e-9);
        EXPECT_EQ(r.top[4].frequency, 600.0);
    }
}

TEST_F(Exposure, SpectrumOverTheLimitFailsAndThresholdLeavesSmallLinesOut) {
    const OrvStandard curve = OneOverF();
    std::vector<double> values = TeslaLines();
    values[8] = 1e-4; // 800 Hz: 1e-4 / 1.25e-5 = 800 %
    auto spectrum = MakeSpectrum(values, 100);
    const ExposureResult all = AssessExposure(*spectrum, curve, ExposureOptions{});
    EXPECT_NEAR(*all.indexPercent, 49.0 - 8.0 + 800.0, 1e-9);
    EXPECT_EQ(all.Pass(), false);
    EXPECT_EQ(all.top[0].frequency, 800.0);

    ExposureOptions above;
    above.aboveThreshold = true;
    above.threshold = 1e-6; // at or above: the 1e-6 lines still count
    EXPECT_NEAR(*AssessExposure(*spectrum, curve, above).indexPercent, 841.0, 1e-9);
    above.threshold = 2e-6;
    const ExposureResult high = AssessExposure(*spectrum, curve, above);
    EXPECT_NEAR(*high.indexPercent, 800.0, 1e-9);
    EXPECT_EQ(high.linesSummed, 1);
    EXPECT_EQ(high.notAssessed, 0);
    above.threshold = 1.0 + 1; // nothing reaches it
    const ExposureResult none = AssessExposure(*spectrum, curve, above);
    EXPECT_FALSE(none.indexPercent);
    EXPECT_EQ(none.reason, "no line above the threshold: not assessed");
    EXPECT_EQ(none.Pass(), std::nullopt);
}

TEST_F(Exposure, SpectrumOutsideTheStandardOrWithoutOneIsNotAssessed) {
    auto spectrum = MakeSpectrum(TeslaLines(), 100);
    const OrvStandard low = MakeStandard({{5, 1e-4, 100}, {50, 1e-4, 100}});
    const ExposureResult outside = AssessExposure(*spectrum, low, ExposureOptions{});
    EXPECT_FALSE(outside.indexPercent);
    EXPECT_EQ(outside.notAssessed, 11);
    EXPECT_EQ(outside.reason, "outside the standard's frequencies: not assessed");
    EXPECT_EQ(ExposureText(outside),
              "Exposure (Test limits): outside the standard's frequencies: not assessed");

    const ExposureResult noStandard = AssessExposure(*spectrum, nullptr, ExposureOptions{});
    EXPECT_FALSE(noStandard.indexPercent);
    EXPECT_EQ(noStandard.reason, "no standard: not assessed");
}

TEST_F(Exposure, PerCentSpectrumIsTheAnalysersOwnFigure) {
    std::vector<double> values(8, 10.0); // per cent of the analyser's standard
    values[7] = 35.5;
    auto spectrum = MakeSpectrum(values, 1, "OK", "%");
    // Lines 5, 6 and 7 (the first five elements are never lines): 10 + 10 + 35.5.
    for (const OrvStandard* chosen : {static_cast<const OrvStandard*>(nullptr), &ShippedFirst()}) {
        const ExposureResult r = AssessExposure(*spectrum, chosen, ExposureOptions{});
        ASSERT_TRUE(r.indexPercent);
        EXPECT_NEAR(*r.indexPercent, 55.5, 1e-12);
        EXPECT_TRUE(r.analyserStandard);
        EXPECT_EQ(r.standard, ""); // the fixture names none
        EXPECT_EQ(r.linesSummed, 3);
        EXPECT_EQ(r.top[0].frequency, 7.0);
        EXPECT_EQ(r.top[0].limit, 100.0);
        EXPECT_EQ(r.top[0].sharePercent, 35.5);
        EXPECT_EQ(ExposureText(r), "Exposure index 55.5 % of the analyser's standard (pass)");
    }
}

TEST_F(Exposure, OverdrivenSpectrumIsAssessedAndSaysSo) {
    auto spectrum = MakeSpectrum(TeslaLines(), 100, "!O");
    const ExposureResult r = AssessExposure(*spectrum, OneOverF(), ExposureOptions{});
    EXPECT_NEAR(*r.indexPercent, 49.0, 1e-9);
    EXPECT_EQ(r.overdriveCount, 1);
    EXPECT_EQ(ExposureText(r), "Exposure index 49.0 % of Test limits (pass); flagged !O");
}

TEST_F(Exposure, HarmonicsSumTheFundamentalAndEachHarmonic) {
    auto list = MakeHarmonics("OK"); // F1 50.02 Hz, V1 1.2345e-5 T, K2 .. K9 in per cent
    const double v1 = 1.2345e-5;
    const double k[] = {12.346, 0.5, 3.2, 2.1, 0.05, 1.75, 0, 0.9};

    // A flat 1e-4 T: the index is V1 (1 + sum K / 100) / 1e-4.
    const OrvStandard flat = MakeStandard({{10, 1e-4, 100}, {1000, 1e-4, 100}});
    double expected = v1;
    for (double kn : k)
        expected += v1 * kn / 100;
    const ExposureResult r = AssessExposure(*list, flat, ExposureOptions{});
    EXPECT_EQ(r.kind, 'L');
    ASSERT_TRUE(r.indexPercent);
    EXPECT_NEAR(*r.indexPercent, expected / 1e-4 * 100, 1e-9);
    EXPECT_EQ(r.linesSummed, 9);
    EXPECT_NEAR(*r.spanLowHz, 50.02, 1e-12);
    EXPECT_NEAR(*r.spanHighHz, 9 * 50.02, 1e-9);
    EXPECT_NEAR(r.top[0].frequency, 50.02, 1e-12);
    EXPECT_NEAR(r.top[1].frequency, 100.04, 1e-12); // K2 is the largest harmonic

    // Ending at 400 Hz leaves K8 (400.16 Hz) and K9 out.
    const OrvStandard to400 = MakeStandard({{10, 1e-4, 100}, {400, 1e-4, 100}});
    const ExposureResult cut = AssessExposure(*list, to400, ExposureOptions{});
    EXPECT_EQ(cut.notAssessed, 2);
    EXPECT_NEAR(*cut.indexPercent, (expected - v1 * (0 + 0.9) / 100) / 1e-4 * 100, 1e-9);
}

TEST_F(Exposure, SingleValueNeedsAFrequencyAndAnUnflaggedValue) {
    const OrvStandard curve = OneOverF();
    struct Case {
        const char* value;
        const char* valid;
        const char* frequency;
        double expected; // NaN: not assessed
        const char* text;
    };
    const double none = std::nan("");
    const Case cases[] = {
        {"1E-05", "OK", "50", 10.0, "Ratio to the limit 10.0 % of Test limits (pass)"},
        {"1E-05", "OK", "500", 50.0, "Ratio to the limit 50.0 % of Test limits (pass)"},
        {"3E-05", "OK", "500", 150.0, "Ratio to the limit 150.0 % of Test limits (fail)"},
        {"1E-05", "OK", "", none, "Exposure (Test limits): no frequency: not assessed"},
        {"1E-05", "OK", "5000", none,
         "Exposure (Test limits): outside the standard's frequencies: not assessed"},
        {"1E-05", "!O", "50", none,
         "Exposure (Test limits): value !O: not assessed; 1 value !O left out"},
        {"1E-05", "!A", "50", none,
         "Exposure (Test limits): value !A: not assessed; 1 value !A left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.valid + " " + c.frequency);
        auto value = MakeTeslaValue(c.value, c.valid, c.frequency);
        const ExposureResult r = AssessExposure(*value, curve, ExposureOptions{});
        EXPECT_EQ(r.kind, 'N');
        if (std::isnan(c.expected)) {
            EXPECT_FALSE(r.indexPercent);
        } else {
            ASSERT_TRUE(r.indexPercent);
            EXPECT_NEAR(*r.indexPercent, c.expected, 1e-9);
        }
        EXPECT_EQ(ExposureText(r), c.text);
    }
}

TEST_F(Exposure, StdModeValueIsShownAsItIs) {
    auto value = MakeValue("MEM#;D;PROBE;CHN;MODE;STANDARD;DATE;TIME;MAX;VALUE[%];VALID",
                           "3;N;INT_PRB;ALL;STD;LIMITS-A;15/03/2024;10:00:00;LIVE;1.2410E+00;OK");
    const ExposureResult r = AssessExposure(*value, ShippedFirst(), ExposureOptions{});
    ASSERT_TRUE(r.indexPercent);
    EXPECT_NEAR(*r.indexPercent, 1.241, 1e-12);
    EXPECT_TRUE(r.analyserStandard);
    EXPECT_EQ(r.standard, "LIMITS-A");
    EXPECT_EQ(ExposureText(r),
              "Ratio to the limit 1.2 % of the analyser's standard LIMITS-A (pass)");
}

TEST_F(Exposure, SeriesLeavesFlaggedSamplesOutAndFindsTheLargestRatio) {
    // Every sample at 50 Hz (limit 1e-4 T): ratios 10 %, (!O), 20 %, (!A), 6 %.
    auto series = MakeSeries({{1e-5}, {9e-5, "!O"}, {2e-5}, {5e-4, "!A"}, {6e-6}});
    const ExposureResult r = AssessExposure(*series, OneOverF(), ExposureOptions{});
    EXPECT_EQ(r.kind, 'A');
    ASSERT_TRUE(r.largestRatioPercent);
    EXPECT_NEAR(*r.largestRatioPercent, 20.0, 1e-9);
    EXPECT_NEAR(*r.indexPercent, 20.0, 1e-9);
    EXPECT_NEAR(*r.meanRatioPercent, 12.0, 1e-9);
    EXPECT_EQ(r.largestAt, 2);
    const DateTime at = kSeriesStart + EncodeTime(0, 0, 2, 0);
    EXPECT_EQ(r.where, DateToStr(at) + " " + TimeToStr(at));
    EXPECT_EQ(r.overdriveCount, 1);
    EXPECT_EQ(r.notReadyCount, 1);
    EXPECT_EQ(r.linesSummed, 3);
    EXPECT_EQ(ExposureText(r), "Largest ratio 20.0 % of Test limits at " + r.where +
                                   ", mean 12.0 % (pass); 1 value !O, 1 value !A left out");

    auto flagged = MakeSeries({{1e-5, "!O"}, {1e-5, "!O"}});
    const ExposureResult allFlagged = AssessExposure(*flagged, OneOverF(), ExposureOptions{});
    EXPECT_FALSE(allFlagged.indexPercent);
    EXPECT_EQ(allFlagged.reason, "only flagged values: not assessed");
    EXPECT_EQ(allFlagged.overdriveCount, 2);
}

TEST_F(Exposure, GridReportsWhereItsLargestRatioIs) {
    TransferLines lines = {
        "MEM#;D;PROBE;CHN;MODE;DATE;FILTER;DET",    "9;M;INT_PRB;ALL;FST;15/03/2024;5Hz..2KHz;RMS",
        "N;X;Y;Z;TIME;MAX;VALUE[T];VALID;FREQ[HZ]", "1;1;1;1;11:00:00;LIVE;1E-05;OK;50",
        "2;2;1;1;11:00:10;LIVE;1E-05;OK;500", // 50 %
        "3;3;1;1;11:00:20;LIVE;9E-05;!O;500",       "4;1;2;1;11:00:30;LIVE;1E-05;OK;0"};
    auto grid = std::make_unique<OrvMatrixDataset>(9, eIntProbe, 0, eFST, 0);
    int index = 0;
    ASSERT_TRUE(grid->ParseFrom(lines, index));
    const ExposureResult r = AssessExposure(*grid, OneOverF(), ExposureOptions{});
    EXPECT_EQ(r.kind, 'M');
    EXPECT_NEAR(*r.largestRatioPercent, 50.0, 1e-9);
    EXPECT_EQ(r.where, "X 2, Y 1, Z 1");
    EXPECT_EQ(r.largestAt, 1);
    EXPECT_FALSE(r.meanRatioPercent);
    EXPECT_EQ(r.overdriveCount, 1);
    EXPECT_EQ(r.notAssessed, 1); // the point at 0 Hz has no frequency

    // The same grid without any frequency.
    auto bare = MakeGrid({{1, 1, 1, 1e-5}, {2, 1, 1, 2e-5}}, false);
    const ExposureResult noFrequency = AssessExposure(*bare, OneOverF(), ExposureOptions{});
    EXPECT_FALSE(noFrequency.indexPercent);
    EXPECT_EQ(noFrequency.reason, "no frequency: not assessed");
}

TEST_F(Exposure, PercentTextsKeepSmallSharesReadable) {
    const std::pair<double, const char*> cases[] = {
        {0, "0.0 %"},          {42.34, "42.3 %"},    {100, "100.0 %"},      {0.1, "0.1 %"},
        {0.049143, "0.049 %"}, {0.0012, "0.0012 %"}, {1234.56, "1234.6 %"},
    };
    for (const auto& [percent, text] : cases)
        EXPECT_EQ(FormatPercent(percent), text) << percent;
    FormatSettings comma;
    comma.DecimalSeparator = ',';
    UseFormats(comma);
    EXPECT_EQ(FormatPercent(42.34), "42,3 %");
}

TEST_F(Exposure, StandardIsFoundByNameThenByIndex) {
    StandardList list;
    list.push_back(std::make_unique<OrvStandard>("Alpha"));
    list.push_back(std::make_unique<OrvStandard>("7"));
    list.push_back(std::make_unique<OrvStandard>("Gamma"));
    EXPECT_EQ(FindStandard(list, "Gamma"), list[2].get());
    EXPECT_EQ(FindStandard(list, "0"), list[0].get());
    EXPECT_EQ(FindStandard(list, "7"), list[1].get()); // a name before an index
    EXPECT_EQ(FindStandard(list, "2"), list[2].get());
    for (const char* unknown : {"3", "-1", "", "gamma", "1x", " 1"})
        EXPECT_EQ(FindStandard(list, unknown), nullptr) << unknown;

    Settings().Standards().clear();
    Settings().Standards().push_back(std::make_unique<OrvStandard>("Alpha"));
    Settings().SetStandardIndex(0);
    EXPECT_EQ(ChosenStandard(Settings()), Settings().GetStandard(0));
    Settings().SetStandardIndex(4);
    EXPECT_EQ(ChosenStandard(Settings()), nullptr);
    Settings().Standards().clear();
}

TEST_F(Exposure, ViewsNameTheChosenStandardBesideTheFigure) {
    Settings().Standards().clear();
    Settings().Standards().push_back(std::make_unique<OrvStandard>(OneOverF()));
    Settings().SetStandardIndex(0);

    // Peaks at 300 Hz (0.5 µT) and 500 Hz (1 µT) of a spectrum in 100 Hz steps,
    // and one at 1.5 kHz beyond the curve: shares 0.5e-6 x 300 / 1e-2, 1e-6 x 500 / 1e-2.
    std::vector<double> values(20, 1e-9);
    values[3] = 5e-7;
    values[5] = 1e-6;
    values[15] = 2e-6;
    auto spectrum = MakeSpectrum(values, 100);
    const auto rows = PeakListRows(*spectrum, 4, ChosenStandard(Settings()));
    ASSERT_EQ(rows.size(), 3u);
    for (const PeakRow& row : rows) {
        SCOPED_TRACE(row.frequency);
        const std::optional<double> share =
            RatioPercent(*ChosenStandard(Settings()), row.frequency, row.value, eTesla);
        EXPECT_EQ(row.shareText, share ? FormatPercent(*share) : "-");
    }
    EXPECT_EQ(rows[0].shareText, "-"); // the largest peak lies beyond the curve
    EXPECT_TRUE(PeakListRows(*spectrum, 4).front().shareText.empty());

    ExposureNote note;
    const std::string text = note.TextOf(*spectrum, Settings());
    EXPECT_EQ(text.rfind("Exposure index ", 0), 0u) << text;
    EXPECT_NE(text.find(" of Test limits ("), std::string::npos) << text;

    // Another standard chosen: the note works the figure out again.
    Settings().Standards().push_back(
        std::make_unique<OrvStandard>(MakeStandard({{10, 1e-6, 1}, {10000, 1e-6, 1}})));
    Settings().Standards().back()->SetName("Strict");
    Settings().SetStandardIndex(1);
    const ExposureResult& strict = note.Of(*spectrum, Settings());
    EXPECT_EQ(strict.standard, "Strict");
    EXPECT_EQ(strict.Pass(), false);

    // The harmonics foot carries the index of the chosen standard.
    auto list = MakeHarmonics("OK");
    EXPECT_EQ(ShowHarmonics(*list, Settings()).exposure,
              ExposureText(AssessHarmonics(*list, ChosenStandard(Settings()), {})));
    EXPECT_NE(ShowHarmonics(*list, Settings()).exposure.find("Strict"), std::string::npos);

    // No standard at the index: the views say so instead of showing a figure.
    Settings().SetStandardIndex(5);
    EXPECT_EQ(note.TextOf(*spectrum, Settings()), "Exposure: no standard: not assessed");
    Settings().Standards().clear();
}

TEST_F(Exposure, NoteFollowsAGrowingSeriesAndTheValueShown) {
    Settings().Standards().clear();
    Settings().Standards().push_back(std::make_unique<OrvStandard>(OneOverF()));
    Settings().SetStandardIndex(0);
    auto series = MakeSeries({{1e-5}, {2e-5}});
    ExposureNote note;
    EXPECT_NEAR(*note.Of(*series, Settings()).largestRatioPercent, 20.0, 1e-9);
    TransferLines more = {"3;5E-05;OK;50"};
    ASSERT_TRUE(series->AppendSamples(more));
    EXPECT_NEAR(*note.Of(*series, Settings()).largestRatioPercent, 50.0, 1e-9);

    // The value page shows the current sample's ratio, as a single value.
    series->SetCursor(0);
    EXPECT_EQ(ShownValueExposureText(*series, Settings()),
              "Ratio to the limit 10.0 % of Test limits (pass)");
    Settings().Standards().clear();
}

} // namespace
