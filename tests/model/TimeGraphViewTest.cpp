/*
 * Checks the time graph view against the settings of a view fixture. Refresh takes a series, the
 * settings and a GraphContext (a live flag and an optional zoom range) and leaves points,
 * threshold points, ranges, legend state and titles on the view for the assertions to read. The
 * tests cover the time window chosen from offset, length and live mode, the colours of flagged
 * samples and of the lines leaving them, the unit prefix and fixed value range, and when a refresh
 * appends points instead of rebuilding them. Most tests drive one m_view through several Refresh
 * calls, so the order of setting changes and draws within a test matters.
 */
#include "ViewFixtures.h"

#include "mainwindow/views/TimeGraphView.h"

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

namespace {

// One second as a fraction of a day; the tests add multiples of it to DateTime values, so 30 *
// kSecond is 30 s after a time.
constexpr double kSecond = 1.0 / 86400.0;
// Expected colours: each flagged-sample case pairs a series colour with the not-ready and
// overdrive colours the view should pick for it.
constexpr ChartColor kGreen = RgbColor(0, 128, 0);
constexpr ChartColor kBlue = RgbColor(0, 0, 255);
constexpr ChartColor kLightBlue = RgbColor(128, 128, 255);
constexpr ChartColor kRed = RgbColor(255, 0, 0);
constexpr ChartColor kLightRed = RgbColor(255, 128, 128);

// `count` samples all at `value` with no validity flag set by the test; the default 2e-6 lies in
// the micro range, so the view draws it with factor 1e-6, as the later tests expect.
std::vector<Sample> Steady(int count, double value = 2e-6) {
    return std::vector<Sample>(count, Sample{value});
}

// Keeps one TimeGraphView for a whole test, so successive Draw calls test the incremental refresh
// against what the view drew before.
class TimeGraph : public ViewTest {
protected:
    // Refreshes with the fixture's settings and no zoom range; `live` selects the window that
    // follows the newest sample. The returned GraphRefresh tells whether points were rebuilt or
    // only appended.
    GraphRefresh Draw(OrvAutoDataset& series, bool live = false) {
        return m_view.Refresh(series, Settings(), GraphContext{live, std::nullopt});
    }
    TimeGraphView m_view;
};

TEST_F(TimeGraph, StoredWindowFromOffsetAndLiveWindowFollowingTheNewestSample) {
    Settings().SetXAutoScale(0, false);
    Settings().SetGraphXLength(60);
    Settings().SetGraphXOffset(30);
    // The expected times below put the samples one second apart, the newest at start + 119 s.
    auto series = MakeSeries(Steady(120));
    const DateTime start = series->GetDateTime();

    // Stored and not auto-scaled: the window starts 30 s after the first sample and is 60 s long,
    // so it runs from start + 30 to start + 90.
    Draw(*series);
    ASSERT_TRUE(m_view.TimeRange());
    EXPECT_NEAR(m_view.TimeRange()->min, start + 30 * kSecond, 1e-9);
    EXPECT_NEAR(m_view.TimeRange()->max, start + 90 * kSecond, 1e-9);

    // Live: the offset is ignored and the 60 s window ends at the newest sample, which puts its
    // start at 119 - 60 = 59 s.
    Draw(*series, true);
    EXPECT_NEAR(m_view.TimeRange()->min, start + 59 * kSecond, 1e-9);
    EXPECT_NEAR(m_view.TimeRange()->max, start + 119 * kSecond, 1e-9);

    // Auto-scaled, a stored series spans exactly its first to its last sample, and every sample
    // becomes a point.
    Settings().SetXAutoScale(0, true);
    Draw(*series);
    EXPECT_NEAR(m_view.TimeRange()->min, start, 1e-9);
    EXPECT_NEAR(m_view.TimeRange()->max, start + 119 * kSecond, 1e-9);
    EXPECT_EQ(m_view.Points().size(), 120u);
    EXPECT_NEAR(m_view.Points()[119].x, start + 119 * kSecond, 1e-9);
}

TEST_F(TimeGraph, FlaggedSamplesAndTheLinesLeavingThemKeepTheirColour) {
    struct Case {
        ChartColor seriesColor;
        ChartColor notReady;
        ChartColor overdrive;
    };
    // Blue and red are the usual flag colours; when the series colour is itself blue or one of the
    // reds, the view is expected to switch to the lighter variant. The last two cases show one red
    // that does switch and one that does not.
    for (const Case& c :
         {Case{kGreen, kBlue, kRed}, Case{kBlue, kLightBlue, kRed}, Case{kRed, kBlue, kLightRed},
          Case{RgbColor(210, 14, 14), kBlue, kLightRed}, Case{RgbColor(208, 0, 0), kBlue, kRed}}) {
        SCOPED_TRACE(c.seriesColor);
        Settings().SetColors(eColorGraphLine, c.seriesColor);
        // '!A' marks not-ready and '!O' marks overdrive, as the expected colours show: samples 1
        // and 4 are not-ready, sample 3 is overdrive.
        auto series =
            MakeSeries({{1e-6}, {1e-6, "!A"}, {1e-6}, {1e-6, "!O"}, {1e-6, "!A"}, {1e-6}});
        TimeGraphView view;
        view.Refresh(*series, Settings(), {});
        const auto& p = view.Points();
        ASSERT_EQ(p.size(), 6u);
        const std::vector<ChartColor> dots{c.seriesColor, c.notReady, c.seriesColor,
                                           c.overdrive,   c.notReady, c.seriesColor};
        // Into a flagged sample in its colour, out of it still in its colour.
        const std::vector<ChartColor> lines{c.seriesColor, c.notReady,  c.notReady,
                                            c.overdrive,   c.overdrive, c.notReady};
        // Worked through: point 4 is not-ready, yet its line is overdrive, because that line
        // leaves the overdrive point 3; leaving a flagged sample decides the line colour before
        // the flag of the sample entered.
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].color, dots[i]) << i;
            EXPECT_EQ(p[i].lineColor, lines[i]) << i;
        }
        // Legend entries come in LegendText's order: value, not-ready, overdrive.
        EXPECT_EQ(view.Legend()[0].color, c.seriesColor);
        EXPECT_EQ(view.Legend()[1].color, c.notReady);
        EXPECT_EQ(view.Legend()[2].color, c.overdrive);
    }
}

TEST_F(TimeGraph, LegendOnlyWhileAFlaggedSampleIsInTheShownRange) {
    std::vector<Sample> samples = Steady(120);
    samples[10].valid = "!A";
    auto series = MakeSeries(samples);
    Settings().SetXAutoScale(0, false);
    Settings().SetGraphXLength(60);

    struct Case {
        int offset;
        bool live;
        bool legend;
    };
    // With a 60 s window over the flagged sample at 10 s: offset 30 shows 30..90 and misses it,
    // offsets 0 and 10 include it, offset 11 starts just past it, and live shows 59..119.
    for (const Case& c : {Case{30, false, false}, Case{0, false, true}, Case{10, false, true},
                          Case{11, false, false}, Case{0, true, false}}) {
        SCOPED_TRACE(c.offset);
        Settings().SetGraphXOffset(c.offset);
        Draw(*series, c.live);
        EXPECT_EQ(m_view.LegendVisible(), c.legend);
    }
    // A flagged sample arriving in the live window brings the legend.
    series->AppendSamples({"121;3e-6;!O;50"});
    // The appended overdrive sample is the newest, so the live window now contains it.
    Draw(*series, true);
    EXPECT_TRUE(m_view.LegendVisible());

    // Indices 0..2 give fixed labels; any other index gives an empty string.
    EXPECT_EQ(TimeGraphView::LegendText(0), "Value");
    EXPECT_EQ(TimeGraphView::LegendText(1), "Not-Ready");
    EXPECT_EQ(TimeGraphView::LegendText(2), "Overdrive");
    EXPECT_EQ(TimeGraphView::LegendText(3), "");
}

TEST_F(TimeGraph, ValuesDrawnInTheirPrefixWithTitlesAndFixedRange) {
    // The largest value, 4e-6, selects the 1e-6 factor, so the point for 4e-6 is drawn at 4.0.
    auto series = MakeSeries(Values({1e-6, 4e-6, 2.5e-6}));
    Draw(*series);
    EXPECT_EQ(m_view.ValueAxisTitle(), "Magnetic Induction [\xB5T]");
    EXPECT_EQ(m_view.Title(), "Magnetic Induction");
    EXPECT_DOUBLE_EQ(m_view.Scale().factor, 1e-6);
    EXPECT_NEAR(m_view.Points()[1].y, 4.0, 1e-12);
    EXPECT_NEAR(m_view.ThresholdPoints()[0].y, 10.0, 1e-9); // 0.00001 T
    // With auto scale the view hands out no fixed value range.
    EXPECT_TRUE(m_view.ValueAxisAutomatic());
    EXPECT_FALSE(m_view.ValueRange());

    // Fixed axis: the settings' 0 .. 100 µT; logarithmic it cannot start at 0.
    Settings().SetYAutoScale(false);
    Draw(*series);
    EXPECT_DOUBLE_EQ(m_view.Scale().factor, 1e-6);
    ASSERT_TRUE(m_view.ValueRange());
    EXPECT_NEAR(m_view.ValueRange()->min, 0, 1e-12);
    EXPECT_NEAR(m_view.ValueRange()->max, 100, 1e-9);
    Settings().SetYLog(true);
    Draw(*series);
    // The configured minimum of 0 cannot be used on a logarithmic axis, so it is replaced by 0.1.
    EXPECT_NEAR(m_view.ValueRange()->min, 0.1, 1e-12);

    // A series in V/m is drawn unscaled: 170 stays 170, and the axis title takes the unit text as
    // given.
    auto electric = MakeSeries(Values({150, 170}), 1, "V/m");
    Settings().SetYAutoScale(true);
    Draw(*electric);
    EXPECT_EQ(m_view.ValueAxisTitle(), "Electric field strength [V/m]");
    EXPECT_DOUBLE_EQ(m_view.Points()[1].y, 170);
}

TEST_F(TimeGraph, LiveRefreshAppendsOnlyTheNewSamples) {
    auto series = MakeSeries(Steady(1000));
    // The first draw builds everything: rebuilt is set and the new points start at index 0.
    GraphRefresh r = Draw(*series, true);
    EXPECT_TRUE(r.rebuilt);
    EXPECT_EQ(r.firstNewPoint, 0u);
    const GraphPoint first = m_view.Points()[0];

    // Values in µT: the factor stays 1e-6 from refresh to refresh.
    series->AppendSamples({"1001;2e-6;OK;50"});
    // One appended sample at the same prefix: nothing is rebuilt, the single new point starts at
    // index 1000 in both lists, and the earlier points keep their x.
    r = Draw(*series, true);
    EXPECT_FALSE(r.rebuilt);
    EXPECT_FALSE(r.thresholdRebuilt);
    EXPECT_EQ(r.firstNewPoint, 1000u);
    EXPECT_EQ(r.firstNewThresholdPoint, 1000u);
    EXPECT_EQ(m_view.Points().size(), 1001u);
    EXPECT_EQ(m_view.Points()[0].x, first.x);

    // Nothing new: firstNewPoint equals the point count, 1001, so there is nothing to append.
    r = Draw(*series, true);
    EXPECT_FALSE(r.rebuilt);
    EXPECT_EQ(r.firstNewPoint, 1001u);

    // A new threshold redraws the threshold line only.
    Settings().SetThreshold(eTesla, 3e-6);
    r = Draw(*series, true);
    EXPECT_FALSE(r.rebuilt);
    EXPECT_TRUE(r.thresholdRebuilt);
    EXPECT_EQ(m_view.ThresholdPoints().size(), 1001u);
    EXPECT_NEAR(m_view.ThresholdPoints().back().y, 3.0, 1e-9);
}

TEST_F(TimeGraph, RedrawnWhenSeriesPrefixOrColourChange) {
    auto series = MakeSeries(Steady(10));
    Draw(*series);

    // A value of 2 mT moves the drawing from µT to mT.
    series->AppendSamples({"11;2e-3;OK;50"});
    // The change of prefix rescales every earlier point, so the whole drawing is rebuilt from 0;
    // the first sample, 2e-6 T, now reads 0.002 mT.
    GraphRefresh r = Draw(*series);
    EXPECT_TRUE(r.rebuilt);
    EXPECT_EQ(r.firstNewPoint, 0u);
    EXPECT_EQ(m_view.Scale().unitText, "mT");
    EXPECT_NEAR(m_view.Points()[0].y, 0.002, 1e-12);

    // A new series colour recolours the points already drawn, which is another full rebuild.
    Settings().SetColors(eColorGraphLine, kBlue);
    r = Draw(*series);
    EXPECT_TRUE(r.rebuilt);
    EXPECT_EQ(m_view.Points()[0].color, kBlue);

    // Another series object forces a rebuild, even though it is shorter than the drawing.
    auto other = MakeSeries(Steady(5));
    r = Draw(*other);
    EXPECT_TRUE(r.rebuilt);
    EXPECT_EQ(m_view.Points().size(), 5u);

    // The live series emptied and refilled by fewer samples than drawn.
    auto shorter = MakeSeries(Steady(3));
    // Fewer samples than points already drawn cannot be an append, so the view rebuilds.
    r = m_view.Refresh(*shorter, Settings(), {});
    EXPECT_TRUE(r.rebuilt);
    EXPECT_EQ(m_view.Points().size(), 3u);
}

TEST_F(TimeGraph, ZoomedGraphKeepsItsRangesAndTakesTheLegendFromThem) {
    std::vector<Sample> samples = Steady(120);
    samples[100].valid = "!O";
    auto series = MakeSeries(samples);
    const DateTime start = series->GetDateTime();
    Settings().SetYAutoScale(false);
    Settings().SetXAutoScale(0, false);

    // With a zoom range from the context, the view gives out no time or value range of its own,
    // yet the legend follows the zoom: the flagged sample at 100 s lies within 95..105 s.
    m_view.Refresh(*series, Settings(),
                   GraphContext{false, AxisRange{start + 95 * kSecond, start + 105 * kSecond}});
    EXPECT_FALSE(m_view.TimeRange());
    EXPECT_FALSE(m_view.ValueRange());
    EXPECT_TRUE(m_view.LegendVisible());

    // 0..50 s misses the sample at 100 s, so there is no legend.
    m_view.Refresh(*series, Settings(),
                   GraphContext{false, AxisRange{start, start + 50 * kSecond}});
    EXPECT_FALSE(m_view.LegendVisible());
}

TEST_F(TimeGraph, CurrentsAccompanyStoredSeriesOnly) {
    auto series = MakeSeries(Steady(3));
    Settings().SetCurrentVisible(true);
    // Current traces show only for a stored series with the setting on; once the setting is off,
    // the current axis title is empty.
    Draw(*series);
    EXPECT_TRUE(m_view.CurrentsVisible());
    Draw(*series, true);
    EXPECT_FALSE(m_view.CurrentsVisible());
    EXPECT_EQ(GraphStyle(Settings()).currentAxisTitle, "Current [A]");
    Settings().SetCurrentVisible(false);
    Draw(*series);
    EXPECT_FALSE(m_view.CurrentsVisible());
    EXPECT_EQ(GraphStyle(Settings()).currentAxisTitle, "");
}

TEST_F(TimeGraph, EmptySeriesDrawsNothing) {
    OrvAutoDataset series(7, eIntProbe, 0, eFST, 0);
    // A dataset built without samples gives no points and no legend.
    Draw(series);
    EXPECT_TRUE(m_view.Points().empty());
    EXPECT_FALSE(m_view.LegendVisible());
    // Hours, minutes and seconds with two digits each: 10, 1, 1 gives 10:01:01.
    EXPECT_EQ(TimeGraphView::TimeAxisLabel(EncodeTime(10, 1, 1, 0)), "10:01:01");
}

} // namespace
