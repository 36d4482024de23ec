// Which stretch of a series the statistic and histogram pages offer and
// cover, and what "Export shown range..." takes: the graph's shown span, the
// cursors, the fall back to the whole series.

#include "ViewFixtures.h"

#include "datasets/OrvAutoDataset.h"
#include "mainwindow/rules/FiguresRange.h"

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

namespace {

// DateTime counts in days, so one second is a 86400th of a day.
constexpr DateTime kSecond = 1.0 / 86400;

// Ten samples from 10:00:00, one every 10 s.
DateTime SampleAt(int i) {
    return kSeriesStart + i * 10 * kSecond;
}
// Takes fractional sample positions, so a span can start or end between samples or outside the
// series. For example, Span(2.5, 6) runs from 25 s to 60 s after the series start.
AxisRange Span(double fromSample, double toSample) {
    return {kSeriesStart + fromSample * 10 * kSecond, kSeriesStart + toSample * 10 * kSecond};
}

using FiguresRangeTest = ViewTest;

TEST_F(FiguresRangeTest, OffersWhatTheGraphAndTheCursorsShow) {
    auto series = MakeSeries(Values({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10);
    using R = FiguresRange;
    // graph is the span the graph shows, or nullopt when the graph draws some other series.
    // secondCursor -1 leaves cursor B off. choices lists the offered ranges in the order the offer
    // gives them. shown holds the first and last sample the shown span covers.
    struct Case {
        const char* what;
        std::optional<AxisRange> graph;
        int secondCursor;
        std::vector<R> choices;
        std::optional<SampleRange> shown;
    };
    // Span(2.5, 6) covers samples 3 to 6, because sample 2 sits at 20 s, before 25 s. A span equal
    // to or wider than the whole series offers only the whole series. A span between samples 2 and
    // 3 is still offered, but it covers no sample.
    const Case cases[] = {
        {"graph draws another series", std::nullopt, -1, {R::WholeSeries}, std::nullopt},
        {"graph shows it all", Span(0, 9), -1, {R::WholeSeries}, std::nullopt},
        {"graph zoomed out beyond it", Span(-5, 20), -1, {R::WholeSeries}, std::nullopt},
        {"graph zoomed in", Span(2.5, 6), -1, {R::WholeSeries, R::ShownRange}, SampleRange{3, 6}},
        {"graph between two samples",
         Span(2.2, 2.8),
         -1,
         {R::WholeSeries, R::ShownRange},
         std::nullopt},
        {"B on, graph whole", Span(0, 9), 7, {R::WholeSeries, R::BetweenCursors}, std::nullopt},
        {"B on, graph zoomed",
         Span(1, 3),
         7,
         {R::WholeSeries, R::ShownRange, R::BetweenCursors},
         SampleRange{1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The offer reads cursor B from the series, so B is set before each offer is built.
        series->SetSecondCursor(c.secondCursor);
        const FiguresRangeOffer offer = FiguresRangeOfferFor(*series, c.graph);
        EXPECT_EQ(FiguresRangeChoices(offer), c.choices);
        EXPECT_EQ(offer.shown, c.shown);
    }
}

TEST_F(FiguresRangeTest, CoversTheChoiceWhileOfferedAndNamesIt) {
    auto series = MakeSeries(Values({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10);
    // Cursor A is on sample 8 and B on sample 2, so B comes before A.
    series->SetCursor(8);
    series->SetSecondCursor(2);
    const FiguresRangeOffer zoomed = FiguresRangeOfferFor(*series, Span(3, 5));

    // A span whose ends fall exactly on samples 3 and 5 includes both of them.
    const CoveredSamples shown = CoveredSamplesOf(*series, FiguresRange::ShownRange, zoomed);
    EXPECT_EQ(shown.range, FiguresRange::ShownRange);
    EXPECT_EQ(shown.samples, (SampleRange{3, 5}));
    // The count is inclusive: samples 3, 4 and 5 make 3.
    EXPECT_EQ(shown.caption, "Shown range " + TimeToStr(SampleAt(3)) + ".." +
                                 TimeToStr(SampleAt(5)) + ", 3 samples");

    // A before B or B before A: the same samples.
    const CoveredSamples cursors = CoveredSamplesOf(*series, FiguresRange::BetweenCursors, zoomed);
    EXPECT_EQ(cursors.samples, (SampleRange{2, 8}));
    // rfind with a start position of 0 only matches at the beginning, so this checks that the
    // caption starts with that text.
    EXPECT_EQ(cursors.caption.rfind("Between the cursors ", 0), 0u);

    // Zoomed out, the shown range is no longer offered: the whole series.
    const FiguresRangeOffer whole = FiguresRangeOfferFor(*series, Span(0, 9));
    // Asking for the shown range when it is not offered falls back to the whole series: no sample
    // range and no caption.
    const CoveredSamples fallBack = CoveredSamplesOf(*series, FiguresRange::ShownRange, whole);
    EXPECT_EQ(fallBack.range, FiguresRange::WholeSeries);
    EXPECT_FALSE(fallBack.samples);
    EXPECT_EQ(fallBack.caption, "");

    // A span between two samples is named as empty, never filled with others.
    const FiguresRangeOffer gap = FiguresRangeOfferFor(*series, Span(3.2, 3.7));
    // The span from 32 s to 37 s lies between samples 3 and 4.
    const CoveredSamples none = CoveredSamplesOf(*series, FiguresRange::ShownRange, gap);
    EXPECT_EQ(none.range, FiguresRange::ShownRange);
    EXPECT_FALSE(none.samples);
    EXPECT_EQ(none.caption, "No sample lies in the shown range");
}

TEST_F(FiguresRangeTest, TheRangeToExportIsTheCursorsOrTheShownSpan) {
    auto series = MakeSeries(Values({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10);
    auto empty = std::make_unique<OrvAutoDataset>(8, eIntProbe, 0, eFST, kSeriesStart);
    struct Case {
        const char* what;
        OrvAutoDataset* series;
        std::optional<AxisRange> graph;
        int secondCursor;
        std::optional<SampleRange> samples;
        // The expected start of the refusal text. An empty prefix matches any refusal, so for
        // those cases the check at the end of the loop is what requires the refusal to be empty.
        const char* refusalStart;
    };
    // Cursor A stays on sample 6. With B on 1, the cursors give 1 to 6 and win over the shown 1.5
    // to 4. With B on 9 and the graph showing another series, the cursors give 6 to 9.
    const Case cases[] = {
        {"no series selected", nullptr, std::nullopt, -1, std::nullopt, "Select a timed series"},
        {"a series without samples", empty.get(), Span(0, 1), -1, std::nullopt, "The series holds"},
        {"graph draws another", series.get(), std::nullopt, -1, std::nullopt, "The graph does not"},
        {"shown span", series.get(), Span(1.5, 4), -1, SampleRange{2, 4}, ""},
        {"shown whole", series.get(), Span(0, 9), -1, SampleRange{0, 9}, ""},
        {"nothing shown", series.get(), Span(1.2, 1.8), -1, std::nullopt, "No sample lies"},
        {"B on wins over the graph", series.get(), Span(1.5, 4), 1, SampleRange{1, 6}, ""},
        {"B on, graph elsewhere", series.get(), std::nullopt, 9, SampleRange{6, 9}, ""},
    };
    // Set once for all cases; each case only moves cursor B.
    series->SetCursor(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        series->SetSecondCursor(c.secondCursor);
        const RangeToExport range = RangeToExportOf(c.series, c.graph);
        EXPECT_EQ(range.samples, c.samples);
        EXPECT_EQ(range.refusal.rfind(c.refusalStart, 0), 0u) << range.refusal;
        // A range and a refusal exclude each other: exactly one of the two is present.
        EXPECT_EQ(range.samples.has_value(), range.refusal.empty());
    }
}

} // namespace
