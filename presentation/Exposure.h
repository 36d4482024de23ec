#pragma once
// Exposure assessment: how far a stored measurement uses up the limits of an
// exposure standard. Where several frequencies are present the figure is the
// sum over the frequencies of value / limit (the exposure index, 100 % at the
// limit); a value taken at one known frequency gives its ratio to the limit
// there. Data the analyser already stored in per cent of its own standard is
// taken as it is and labelled as that standard's figure.

#include "datasets/ValueClass.h"
#include "presentation/OrvStandard.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

class DatasetViewSettings;
class OrvAutoDataset;
class OrvDataset;
class OrvListDataset;
class OrvMatrixDataset;
class OrvNormalDataset;
class OrvVectorDataset;
class ViewSetupStruct;

// The standard the views assess against: the one the view settings choose
// for the spectrum's limit curve; none when the index lies outside the list.
const OrvStandard* ChosenStandard(const ViewSetupStruct& setup);
// A standard of `standards` by its exact name or, failing that, by its index
// in the list counted from 0 (as the view settings count it); none when neither fits.
const OrvStandard* FindStandard(const StandardList& standards, std::string_view nameOrIndex);

// The limit of `standard` at `frequency` in the quantity of `valueClass`: its
// points joined in file order by straight lines on logarithmic frequency and
// limit axes. Where two neighbouring points share a frequency (a step) the
// lower limit holds there, and wherever the curve passes a frequency more than
// once the lowest limit holds. Empty outside the span of the point frequencies
// and where the curve has no usable segment (a point at or below zero cannot
// stand on a logarithmic axis).
std::optional<double> LimitAt(const OrvStandard& standard, double frequency, ValueClass valueClass);

struct ExposureOptions {
    // Only spectrum lines at or above `threshold` (in the dataset's quantity)
    // count; the others are neither summed nor "not assessed".
    bool aboveThreshold = false;
    double threshold = 0;
    // How many of the largest contributions `top` keeps.
    std::size_t topCount = 5;
};

// The options with the threshold the view settings hold for the dataset's
// quantity (the spectrum's threshold line).
ExposureOptions ExposureOptionsFor(OrvDataset& dataset, const DatasetViewSettings& settings,
                                   bool aboveThreshold);

// One line's contribution: its value and limit in the dataset's quantity (for
// data in per cent of the analyser's standard value and share are the same
// and the limit is 100).
struct ExposureLine {
    double frequency = 0; // Hz
    double value = 0;
    double limit = 0;
    double sharePercent = 0; // value / limit x 100
};

struct ExposureResult {
    int mem = 0;
    char kind = '?'; // the record's kind letter: N, L, A, M or V
    // The standard the figure is of: the chosen one, or the analyser's own
    // (analyserStandard) for data stored in per cent of it.
    std::string standard;
    bool analyserStandard = false;

    // The exposure index in per cent (the ratio for a single value, the largest
    // ratio for a series or grid); empty when not assessed, `reason` says why.
    std::optional<double> indexPercent;
    std::string reason;

    // Spectrum and harmonics: the lines summed and the frequencies they span
    // (lowest, highest), and the lines outside the standard's span. A series or
    // grid counts its values here the same way.
    int linesSummed = 0;
    std::optional<double> spanLowHz;
    std::optional<double> spanHighHz;
    int notAssessed = 0;
    // The largest contributions, largest first.
    std::vector<ExposureLine> top;

    // Series and grid: the largest ratio, where it occurs (the sample's time or
    // the grid position) and which sample or point it is; the mean ratio of a
    // series.
    std::optional<double> largestRatioPercent;
    std::string where;
    int largestAt = -1;
    std::optional<double> meanRatioPercent;

    // Values flagged "!A" (not ready) and "!O" (overdrive). In a single value,
    // series or grid they are left out of the figures; a spectrum or harmonics
    // list flagged as a whole is assessed and the flag counted once.
    int notReadyCount = 0;
    int overdriveCount = 0;

    bool Assessed() const { return indexPercent.has_value(); }
    // An index of at most 100 % passes; a figure not assessed neither passes nor fails.
    std::optional<bool> Pass() const;
};

// Each kind on its own. `standard` may be null: data in per cent of the
// analyser's standard is assessed without one, anything else is then "no
// standard: not assessed".
ExposureResult AssessSpectrum(OrvVectorDataset& spectrum, const OrvStandard* standard,
                              const ExposureOptions& options);
ExposureResult AssessHarmonics(OrvListDataset& harmonics, const OrvStandard* standard,
                               const ExposureOptions& options);
ExposureResult AssessValue(OrvNormalDataset& value, const OrvStandard* standard,
                           const ExposureOptions& options);
ExposureResult AssessSeries(OrvAutoDataset& series, const OrvStandard* standard,
                            const ExposureOptions& options);
ExposureResult AssessGrid(OrvMatrixDataset& grid, const OrvStandard* standard,
                          const ExposureOptions& options);

// The entry point: the assessment of the dataset's kind.
ExposureResult AssessExposure(OrvDataset& dataset, const OrvStandard* standard,
                              const ExposureOptions& options);
ExposureResult AssessExposure(OrvDataset& dataset, const OrvStandard& standard,
                              const ExposureOptions& options);

// The ratio of one value to the limit at `frequency`, in per cent; empty
// without a limit there or for a value below zero (not measured).
std::optional<double> RatioPercent(const OrvStandard& standard, double frequency, double value,
                                   ValueClass valueClass);

// A figure in per cent with one decimal, in the current conventions ("42.3 %");
// below 0.1 % with two significant digits ("0.049 %").
std::string FormatPercent(double percent);

// The one-line text of a result with the standard named, e.g.
// "Exposure index 42.3 % of <standard> (pass)" or
// "Exposure (<standard>): no frequency: not assessed".
std::string ExposureText(const ExposureResult& result);

} // namespace ombrix
