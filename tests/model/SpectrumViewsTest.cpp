/*
 * Tests how spectrum and harmonics data become chart content. SpectrumView::Refresh turns a
 * spectrum into curve points with the peak tops merged in, plus a threshold curve and an optional
 * standard curve. It also sets a line colour, a legend flag and value-axis settings, and reports
 * whether it redrew. PeakListLayoutFor and PeakListRows fill the peak table, ShowHarmonics builds
 * the bar chart, and LogAxisTicks picks logarithmic axis labels that keep apart. The Spectrum
 * fixture uses Settings() from ViewTest, and the spectra come from MakeSpectrum with a line
 * spacing, a validity text and a unit.
 */
#include "ViewFixtures.h"

#include "core/base/Ombrix.h"
#include "mainwindow/views/AxisNumberFormat.h"
#include "mainwindow/views/HarmonicsView.h"
#include "mainwindow/views/LogAxisTicks.h"
#include "mainwindow/views/PeakListView.h"
#include "mainwindow/views/SpectrumView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ombrix;
using namespace ombrix::test;

namespace {

// An overdriven spectrum is drawn in red. When the user's spectrum colour is already red it is
// drawn light red instead, so the two stay apart.
constexpr ChartColor kRed = RgbColor(255, 0, 0);
constexpr ChartColor kLightRed = RgbColor(255, 128, 128);

// 100 lines of 10 nT with peaks of 1 µT at line 50, 0.5 µT at 30 and 0.2 µT at 70.
std::vector<double> ThreePeaks() {
    std::vector<double> values(100, 1e-8);
    values[49] = values[51] = 2e-7;
    values[50] = 1e-6;
    values[30] = 5e-7;
    values[70] = 2e-7;
    return values;
}

class Spectrum : public ViewTest {
protected:
    // Standards added to Settings() in a test are cleared here before the next test starts.
    void TearDown() override {
        Settings().Standards().clear();
        ViewTest::TearDown();
    }
    SpectrumView m_view;
};

TEST_F(Spectrum, CurveStartsAboveTheLowestLines) {
    struct Case {
        int df;
        double firstHz;
    };
    for (const Case& c : {Case{1, 5}, Case{10, 40}, Case{40, 160}}) {
        SCOPED_TRACE(c.df);
        std::vector<double> rising(64);
        for (std::size_t i = 0; i < rising.size(); ++i)
            rising[i] = 1e-6 * static_cast<double>(i + 1);
        auto spectrum = MakeSpectrum(rising, c.df);
        SpectrumView view;
        ASSERT_TRUE(view.Refresh(*spectrum, Settings()));
        EXPECT_DOUBLE_EQ(view.Points().front().x, c.firstHz);
        EXPECT_DOUBLE_EQ(view.Points().back().x, 63.0 * c.df);
        EXPECT_EQ(view.ThresholdPoints().size(),
                  view.Points().size()); // a rising spectrum has no peak
        EXPECT_DOUBLE_EQ(view.ThresholdPoints().front().x, c.firstHz);
    }
}

// 100 lines less the five below 5 Hz leave 95 curve points, and each peak top adds one more point
// at its frequency. Values are divided by Factor, so 1e-6 T is drawn as 1.
TEST_F(Spectrum, PeakTopsMergedIntoTheCurveInFrequencyOrder) {
    auto spectrum = MakeSpectrum(ThreePeaks(), 1);
    ASSERT_TRUE(m_view.Refresh(*spectrum, Settings()));
    EXPECT_DOUBLE_EQ(m_view.Factor(), 1e-6);
    EXPECT_EQ(m_view.ValueAxisTitle(), "Magnetic Induction [\xB5T]");
    const auto& points = m_view.Points();
    const auto& peaks = spectrum->FindPeaks();
    ASSERT_FALSE(peaks.empty());
    EXPECT_EQ(points.size(), 95u + peaks.size());
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; }));
    for (const VectorPeak& peak : peaks) {
        const bool found = std::any_of(points.begin(), points.end(), [&](const ChartPoint& p) {
            return p.x == peak.m_dFrequency && std::fabs(p.y - peak.m_dPeakValue * 1e6) < 1e-9;
        });
        EXPECT_TRUE(found) << peak.m_dFrequency;
    }
    EXPECT_NEAR(m_view.ThresholdPoints().front().y, 10.0, 1e-9);
    EXPECT_FALSE(m_view.InLegend());
    EXPECT_EQ(m_view.LineColor(), Settings().GetColors(eColorSpectrumLine));
}

// Refresh returns whether it redrew. The same spectrum again gives false; another object,
// Invalidate or a changed time gives true. DateTime counts days, so 2.0 / 86400 is two seconds.
TEST_F(Spectrum, DrawnOnceUntilTheSettingsChange) {
    auto spectrum = MakeSpectrum(ThreePeaks(), 1);
    EXPECT_TRUE(m_view.Refresh(*spectrum, Settings()));
    EXPECT_FALSE(m_view.Refresh(*spectrum, Settings()));
    auto other = MakeSpectrum(ThreePeaks(), 1);
    EXPECT_TRUE(m_view.Refresh(*other, Settings()));
    m_view.Invalidate();
    EXPECT_TRUE(m_view.Refresh(*other, Settings()));
    // The same object read again at another time is another spectrum.
    other->SetDateTime(other->GetDateTime() + 2.0 / 86400);
    EXPECT_TRUE(m_view.Refresh(*other, Settings()));
}

TEST_F(Spectrum, OverdrivenSpectrumIsRedAndInTheLegend) {
    // The "!O" validity text marks the spectrum as overdriven.
    auto spectrum = MakeSpectrum(ThreePeaks(), 1, "!O");
    m_view.Refresh(*spectrum, Settings());
    EXPECT_TRUE(m_view.InLegend());
    EXPECT_EQ(m_view.LineColor(), kRed);
    Settings().SetColors(eColorSpectrumLine, kRed);
    m_view.Invalidate();
    m_view.Refresh(*spectrum, Settings());
    EXPECT_EQ(m_view.LineColor(), kLightRed);
    EXPECT_STREQ(SpectrumView::kLegendText, "Overdrive");
}

// A 2e-3 T maximum puts the axis in mT, so it reads 2. The log axis then spans three decades, down
// to 0.002. A frequency minimum of 0 comes out as 2.
TEST_F(Spectrum, FixedValueAxis) {
    Settings().SetYAutoScale(false);
    Settings().SetYMax(eTesla, 2e-3);
    Settings().SetYLog(true);
    auto spectrum = MakeSpectrum(ThreePeaks(), 1);
    m_view.Refresh(*spectrum, Settings());
    EXPECT_EQ(m_view.Scale().unitText, "mT");
    EXPECT_FALSE(m_view.ValueAxisSetting().automatic);
    EXPECT_NEAR(m_view.ValueAxisSetting().range.max, 2, 1e-12);
    EXPECT_NEAR(m_view.ValueAxisSetting().range.min, 0.002, 1e-12);
    Settings().SetFFTXMin(0);
    Settings().SetFFTXMax(2000);
    Settings().SetXAutoScale(1, false);
    const SpectrumStyle style = SpectrumStyleOf(Settings());
    EXPECT_FALSE(style.frequencyAutomatic);
    EXPECT_DOUBLE_EQ(style.frequencyRange.min, 2);
    EXPECT_DOUBLE_EQ(style.frequencyRange.max, 2000);
}

// The standard curve is drawn only when both axes are logarithmic, the spectrum is in T and the
// index names a standard; with one standard, index 1 names none. The curve uses the magnetic
// limits.
TEST_F(Spectrum, StandardCurveOnlyForAbsoluteSpectraOnLogLogAxes) {
    auto standard = std::make_unique<OrvStandard>("Limits");
    standard->AddPoint({1, 4e-2, 5000});
    standard->AddPoint({50, 2e-4, 5000});
    Settings().Standards().push_back(std::move(standard));
    Settings().SetStandardIndex(0);

    struct Case {
        bool xLog, yLog;
        const char* unit;
        int index;
        bool drawn;
    };
    for (const Case& c : {Case{true, true, "T", 0, true}, Case{true, false, "T", 0, false},
                          Case{false, true, "T", 0, false}, Case{true, true, "%", 0, false},
                          Case{true, true, "T", 1, false}}) {
        SCOPED_TRACE(std::string(c.unit) + std::to_string(c.xLog) + std::to_string(c.yLog) +
                     std::to_string(c.index));
        Settings().SetFFTXLog(c.xLog);
        Settings().SetYLog(c.yLog);
        Settings().SetStandardIndex(c.index);
        auto spectrum = MakeSpectrum(ThreePeaks(), 1, "OK", c.unit);
        SpectrumView view;
        view.Refresh(*spectrum, Settings());
        ASSERT_EQ(view.StandardPoints().size(), c.drawn ? 2u : 0u);
        if (c.drawn) {
            // In the spectrum's prefix (µT): 200 µT at 50 Hz.
            EXPECT_DOUBLE_EQ(view.StandardPoints()[1].x, 50);
            EXPECT_NEAR(view.StandardPoints()[1].y, 200, 1e-9);
        }
    }
}

// PeakListLayoutFor adds one header row to the peak count and never gives fewer than one row.
// PeakListRows fills at most rowCount - 1 rows in FindPeaks' order, which here starts at the 50 Hz
// top. So with 3 rows only 2 peaks are shown, and a flat spectrum gives none.
TEST_F(Spectrum, PeakListRowsForPeakCount) {
    const PeakListLayout layout = PeakListLayoutFor(9);
    EXPECT_EQ(layout.rowCount, 10);
    EXPECT_EQ(layout.header,
              (std::vector<std::string>{"Peaks", "Frequence", "", "Share of limit"}));
    ASSERT_EQ(layout.rowTitles.size(), 9u);
    EXPECT_EQ(layout.rowTitles.front(), "Peak 1:");
    EXPECT_EQ(layout.rowTitles.back(), "Peak 9:");
    EXPECT_EQ(PeakListLayoutFor(-3).rowCount, 1);

    auto spectrum = MakeSpectrum(ThreePeaks(), 1);
    const auto& peaks = spectrum->FindPeaks();
    const auto rows = PeakListRows(*spectrum, layout.rowCount);
    ASSERT_EQ(rows.size(), peaks.size()); // fewer peaks than rows: the rest keep their texts
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].frequencyText, FormatValue(peaks[i].m_dFrequency, "Hz"));
        EXPECT_EQ(rows[i].valueText, FormatValue(peaks[i].m_dPeakValue, "T"));
    }
    EXPECT_EQ(rows.front().frequencyText.substr(0, 2), "50");
    EXPECT_EQ(PeakListRows(*spectrum, 3).size(), 2u);

    auto flat = MakeSpectrum(std::vector<double>(64, 1e-6), 1);
    EXPECT_TRUE(PeakListRows(*flat, 10).empty());
}

// Bar heights are percent of the fundamental, which is 100 and marked "100%". Marks drop trailing
// zeros, as in "0.5%".
TEST_F(Spectrum, HarmonicsBarsTitleAndFoot) {
    auto list = MakeHarmonics("OK");
    const HarmonicsChart chart = ShowHarmonics(*list, Settings());
    ASSERT_EQ(chart.bars.size(), 9u);
    EXPECT_DOUBLE_EQ(chart.bars[0].x, 1);
    EXPECT_DOUBLE_EQ(chart.bars[0].height, 100);
    EXPECT_EQ(chart.bars[0].mark, "100%");
    EXPECT_DOUBLE_EQ(chart.bars[1].x, 2);
    EXPECT_EQ(chart.bars[1].mark, "12.346%");
    EXPECT_EQ(chart.bars[2].mark, "0.5%");
    EXPECT_DOUBLE_EQ(chart.bars[8].x, 9);
    EXPECT_DOUBLE_EQ(chart.bars[8].height, 0.9);
    EXPECT_EQ(chart.title, "Magnetic Induction");
    EXPECT_EQ(chart.foot, "Detected fundamental: 50.02 Hz / 12.345 \xB5T, KT: " +
                              list->FormatKT(0) + "%, KN: " + list->FormatKN(0) + "%");
    EXPECT_FALSE(chart.inLegend);
    EXPECT_EQ(chart.barColor, Settings().GetColors(eColorHarmonicsBars));
    EXPECT_EQ(HarmonicsAxisLabel(3), "K3");

    auto overdriven = MakeHarmonics("!O");
    const HarmonicsChart red = ShowHarmonics(*overdriven, Settings());
    EXPECT_TRUE(red.inLegend);
    EXPECT_EQ(red.barColor, kRed);
}

// Every label measures labelExtent pixels, so only the spacing rule decides which ticks are kept.
std::vector<double> TickValues(AxisRange range, double pixels, double labelExtent) {
    std::vector<double> values;
    for (const AxisTick& t :
         LogAxisTicks(range, pixels, [&](const std::string&) { return labelExtent; }))
        values.push_back(t.value);
    return values;
}

// Compares within 1e-9 of each expected value, because tick values built from powers of ten are
// not exact in binary.
bool NearValues(const std::vector<double>& actual, const std::vector<double>& expected) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (std::fabs(actual[i] - expected[i]) > 1e-9 * expected[i]) return false;
    return true;
}

std::string Joined(const std::vector<double>& values) {
    std::string text;
    for (const double v : values)
        text += (text.empty() ? "" : " ") + FormatAxisNumber(v);
    return text;
}

TEST_F(Spectrum, LogarithmicAxisLabelsLeaveRoomBetweenThem) {
    struct Case {
        AxisRange range;
        double pixels;
        double labelExtent;
        std::vector<double> expected;
    };
    // In the first case a decade is 100 px, so the step from 1 to 2 is log10(2) * 100 = 30.1 px,
    // enough for 26. The step from 2 to 3 would be only 17.6 px, so 3 is skipped and 4, again 30.1
    // px on, is taken. The step from 4 to 10 is 39.8 px.
    const Case cases[] = {
        // 100 px a decade, labels 20 px: a label needs 26 px after the one before.
        {{1, 1000}, 300, 20, {1, 2, 4, 10, 20, 40, 100, 200, 400, 1000}},
        // Room for all of them; with the finest step at the first label there
        // is room even for 1.1.
        {{1, 1000}, 3000, 20, {1,  1.1, 2,  3,   4,   5,   6,   7,   10,  20,  30,  40,
                               50, 60,  70, 100, 200, 300, 400, 500, 600, 700, 1000}},
        // Crowded: one label a decade, and every decade keeps its label even
        // where two of them come close.
        {{1, 1000}, 90, 20, {1, 10, 100, 1000}},
        {{1, 1000}, 60, 20, {1, 10, 100, 1000}},
        // The labels start at the power of ten below the range but show inside it only.
        {{2.5, 100}, 3000, 20, {3, 4, 5, 6, 7, 10, 20, 30, 40, 50, 60, 70, 100}},
        {{0.01, 0.1}, 1000, 20, {0.01, 0.011, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.1}},
        // A step that would leap over a power of ten lands on it: 0.07 is
        // followed by 0.1, not by 0.2.
        {{0.05, 0.5}, 200, 20, {0.05, 0.07, 0.1, 0.2, 0.3, 0.5}},
        // The end of the axis is labelled; labels that would crowd it or a
        // power of ten give way (7 before 10, 20000 before 20470).
        {{5, 20470}, 600, 30, {10, 20, 40, 100, 200, 400, 1000, 2000, 4000, 10000, 20470}},
        // An end next to a power of ten leaves the label to the power of ten.
        {{1, 1050}, 300, 20, {1, 2, 4, 10, 20, 40, 100, 200, 400, 1000}},
        // Ranges a logarithmic axis cannot show have no labels.
        {{0, 100}, 300, 20, {}},
        {{100, 10}, 300, 20, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> actual = TickValues(c.range, c.pixels, c.labelExtent);
        EXPECT_TRUE(NearValues(actual, c.expected)) << c.range.min << ".." << c.range.max << " in "
                                                    << c.pixels << " px: " << Joined(actual);
    }
}

// Every power of ten inside the range has its label, however the room falls;
// where there is room, the last label is the axis end.
TEST_F(Spectrum, LogarithmicAxisLabelsKeepEveryDecadeAndTheEnd) {
    // At 7 px a character, longer labels need more room.
    const auto width = [](const std::string& s) { return 7.0 * static_cast<double>(s.size()); };
    for (const AxisRange range : {AxisRange{5, 20470}, AxisRange{0.003, 250}, AxisRange{40, 32000},
                                  AxisRange{1e-3, 1e4}, AxisRange{0.5, 0.9}}) {
        for (const double pixels : {80.0, 200.0, 450.0, 1200.0}) {
            SCOPED_TRACE(std::to_string(range.min) + ".." + std::to_string(range.max) + " in " +
                         std::to_string(pixels) + " px");
            const auto ticks = LogAxisTicks(range, pixels, width);
            ASSERT_FALSE(ticks.empty());
            // Walks every power of ten from the first one at or above range.min up to range.max.
            for (int e = static_cast<int>(std::ceil(std::log10(range.min)));
                 std::pow(10.0, e) <= range.max; ++e) {
                const double decade = std::pow(10.0, e);
                EXPECT_TRUE(std::any_of(
                    ticks.begin(), ticks.end(),
                    [&](const AxisTick& t) { return std::fabs(t.value - decade) < 1e-9 * decade; }))
                    << "no label at " << decade;
            }
            // Only the 1200 px width is required to show the end label in every range; narrower
            // axes may drop it.
            if (pixels >= 1200) {
                EXPECT_DOUBLE_EQ(ticks.back().value, range.max);
            }
            // Ticks must rise strictly, so no label appears twice.
            for (std::size_t i = 1; i < ticks.size(); ++i)
                EXPECT_GT(ticks[i].value, ticks[i - 1].value);
        }
    }
}

// FormatAxisNumber writes plain digits with no grouping and turns a value this close to zero into
// "0"; FormatGroupedNumber groups thousands with ','.
TEST_F(Spectrum, AxisLabelsCarryNoThousandsSeparator) {
    const auto ticks =
        LogAxisTicks({1, 20470}, 4000, [](const std::string& s) { return 8.0 * s.size(); });
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().label, "1");
    EXPECT_EQ(ticks.back().label, "20470");
    for (const AxisTick& tick : ticks)
        EXPECT_EQ(tick.label.find(','), std::string::npos) << tick.label;
    const auto tenThousand = std::find_if(ticks.begin(), ticks.end(),
                                          [](const AxisTick& t) { return t.value == 10000; });
    ASSERT_NE(tenThousand, ticks.end());
    EXPECT_EQ(tenThousand->label, "10000");
    EXPECT_EQ(FormatAxisNumber(1234567.5), "1234567.5");
    EXPECT_EQ(FormatAxisNumber(-0.00004), "0");
    EXPECT_EQ(FormatGroupedNumber(1234.5, 3), "1,234.5");
}

} // namespace
