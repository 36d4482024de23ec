/*
 * Decides which stretch of a timed series the figures pages and the range export cover.
 * FiguresRangeOfferFor gathers what applies: the cursor samples and the graph's shown span with
 * its samples. FiguresRangeChoices lists those options, and CoveredFiguresRange and
 * CoveredSamplesOf resolve a choice, falling back to the whole series. RangeToExportOf has its own
 * precedence: cursors first, then the graph span, and otherwise a refusal text.
 */
#include "mainwindow/rules/FiguresRange.h"

#include "core/base/DateTime.h"
#include "datasets/OrvAutoDataset.h"

#include <algorithm>

namespace ombrix {

namespace {

// A negative second cursor means B is off, and an empty series has no cursor range. B is clamped
// to the newest sample. Example: count 40, A -1, B 50 gives RangeBetween(39, 39).
std::optional<SampleRange> CursorSamples(OrvAutoDataset& series) {
    const int count = series.GetSampleCount();
    const int b = series.GetSecondCursor();
    if (count == 0 || b < 0) return std::nullopt;
    // A marker outside the series stands on the newest sample.
    int a = series.GetCursor();
    if (a < 0 || a >= count) a = count - 1;
    return RangeBetween(static_cast<std::size_t>(a),
                        static_cast<std::size_t>(std::min(b, count - 1)));
}

// "10:02:10..10:02:40, 31 samples"
std::string SpanCaption(const OrvAutoDataset& series, SampleRange range) {
    // A count of 1 takes the singular "sample".
    const std::string count = std::to_string(range.Count());
    return TimeToStr(SampleTime(series, range.first)) + ".." +
           TimeToStr(SampleTime(series, range.last)) + ", " + count +
           (range.Count() == 1 ? " sample" : " samples");
}

} // namespace

// Cursors are offered even when the graph does not show this series.
FiguresRangeOffer FiguresRangeOfferFor(OrvAutoDataset& series,
                                       std::optional<AxisRange> graphTimes) {
    FiguresRangeOffer offer;
    offer.cursors = CursorSamples(series);
    if (!graphTimes || series.GetSampleCount() == 0) return offer;
    const std::optional<SampleRange> shown =
        SampleRangeForTimes(series, graphTimes->min, graphTimes->max);
    // A span that covers the whole series offers nothing. A span with no samples is still offered,
    // with `shown` empty.
    if (shown && shown == WholeSeries(series)) return offer;
    offer.shownTimes = graphTimes;
    offer.shown = shown;
    return offer;
}

// WholeSeries always comes first, followed by the others in the order the pages list them.
std::vector<FiguresRange> FiguresRangeChoices(const FiguresRangeOffer& offer) {
    std::vector<FiguresRange> choices{FiguresRange::WholeSeries};
    if (offer.shownTimes) choices.push_back(FiguresRange::ShownRange);
    if (offer.cursors) choices.push_back(FiguresRange::BetweenCursors);
    return choices;
}

// A choice that is no longer offered falls back to the whole series.
FiguresRange CoveredFiguresRange(FiguresRange chosen, const FiguresRangeOffer& offer) {
    const std::vector<FiguresRange> choices = FiguresRangeChoices(offer);
    return std::find(choices.begin(), choices.end(), chosen) != choices.end()
               ? chosen
               : FiguresRange::WholeSeries;
}

// WholeSeries breaks out to the final return, which also catches values outside the enum.
std::string FiguresRangeText(FiguresRange range) {
    switch (range) {
    case FiguresRange::ShownRange:
        return "Shown range";
    case FiguresRange::BetweenCursors:
        return "Between the cursors";
    case FiguresRange::WholeSeries:
        break;
    }
    return "Whole series";
}

// WholeSeries leaves both samples and caption empty.
CoveredSamples CoveredSamplesOf(const OrvAutoDataset& series, FiguresRange chosen,
                                const FiguresRangeOffer& offer) {
    CoveredSamples covered;
    covered.range = CoveredFiguresRange(chosen, offer);
    switch (covered.range) {
    case FiguresRange::WholeSeries:
        break;
    case FiguresRange::ShownRange:
        covered.samples = offer.shown;
        covered.caption = offer.shown ? "Shown range " + SpanCaption(series, *offer.shown)
                                      : "No sample lies in the shown range";
        break;
    case FiguresRange::BetweenCursors:
        // Dereferencing is sound because CoveredFiguresRange returns BetweenCursors only when
        // offer.cursors is set.
        covered.samples = offer.cursors;
        covered.caption = "Between the cursors " + SpanCaption(series, *offer.cursors);
        break;
    }
    return covered;
}

// The checks run in order: no series, empty series, cursors, graph span. The cursors win even when
// the graph shows a span.
RangeToExport RangeToExportOf(OrvAutoDataset* series, std::optional<AxisRange> graphTimes) {
    RangeToExport out;
    if (!series) {
        out.refusal = "Select a timed series in the tree: only the samples of a series can be "
                      "exported as a range.";
        return out;
    }
    if (series->GetSampleCount() == 0) {
        out.refusal = "The series holds no sample yet.";
        return out;
    }
    if (const std::optional<SampleRange> cursors = CursorSamples(*series)) {
        out.samples = cursors;
        return out;
    }
    if (!graphTimes) {
        out.refusal = "The graph does not show this series: open its page \"Graph\" and zoom or "
                      "scroll to the range to export.";
        return out;
    }
    out.samples = SampleRangeForTimes(*series, graphTimes->min, graphTimes->max);
    if (!out.samples) out.refusal = "No sample lies in the shown range.";
    return out;
}

} // namespace ombrix
