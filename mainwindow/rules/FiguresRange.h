#pragma once
// Which stretch of a timed series the statistic and histogram pages cover:
// the whole series, the range the time graph shows while it is zoomed or
// scrolled, or the samples between the marker (A) and the second cursor (B)
// while B is on. The pages offer what applies and fall back to the whole
// series when the choice made no longer does.

#include "datasets/SeriesRange.h"
#include "mainwindow/views/ChartTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace ombrix {

class OrvAutoDataset;

enum class FiguresRange { WholeSeries, ShownRange, BetweenCursors };

struct FiguresRangeOffer {
    // The graph shows only a part of the series (zoomed, scrolled or a fixed
    // time window), and its time span; `shown` are the samples in it, none
    // when it lies between two samples or beside the series.
    std::optional<AxisRange> shownTimes;
    std::optional<SampleRange> shown;
    // B is on: the samples from A to B, both included.
    std::optional<SampleRange> cursors;
};

// `graphTimes` is the time span the graph shows while it draws this series
// (none while it draws another). A span whose samples are all of the series
// offers no shown range.
FiguresRangeOffer FiguresRangeOfferFor(OrvAutoDataset& series, std::optional<AxisRange> graphTimes);

// The choices in the order the pages list them; the whole series alone when
// nothing else applies.
std::vector<FiguresRange> FiguresRangeChoices(const FiguresRangeOffer& offer);
// The stretch the pages cover: the one chosen while it is offered, otherwise
// the whole series.
FiguresRange CoveredFiguresRange(FiguresRange chosen, const FiguresRangeOffer& offer);
std::string FiguresRangeText(FiguresRange range);

// What the pages take their figures over.
struct CoveredSamples {
    FiguresRange range = FiguresRange::WholeSeries;
    // The samples of a shown range or of the cursors; none for the whole
    // series and for a shown range without a sample.
    std::optional<SampleRange> samples;
    // Names the stretch above the figures: "Shown range 10:02:10..10:02:40,
    // 31 samples", "No sample lies in the shown range"; empty for the whole
    // series.
    std::string caption;
};
CoveredSamples CoveredSamplesOf(const OrvAutoDataset& series, FiguresRange chosen,
                                const FiguresRangeOffer& offer);

// What "Export shown range..." writes of the selected dataset: the samples
// between the cursors while B is on, otherwise those of the time span the
// graph shows (`graphTimes`, none while it draws another dataset). Without
// samples, the reason.
struct RangeToExport {
    std::optional<SampleRange> samples;
    std::string refusal;
};
RangeToExport RangeToExportOf(OrvAutoDataset* series, std::optional<AxisRange> graphTimes);

} // namespace ombrix
