/*
 * Assesses a measured dataset against a standard whose limit depends on frequency, giving
 * percent-of-limit figures and a sentence for them. `AssessExposure` dispatches on the dataset's
 * dynamic type: spectra and harmonics sum the shares of all lines into one index, while series and
 * grids report their largest single ratio. `LimitAt` interpolates the standard's points on log-log
 * axes, `LineSum` turns values into shares and gathers the counts, span and top lines kept in
 * `ExposureResult`, and `WalkValue` adds the per-value ratio bookkeeping. When no figure results,
 * `reason` says why, and `ExposureText` turns either outcome into text.
 */
#include "presentation/Exposure.h"

#include "core/base/DateTime.h"
#include "core/base/NumberFormat.h"
#include "datasets/DatasetViewSettings.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvListDataset.h"
#include "datasets/OrvMatrixDataset.h"
#include "datasets/OrvNormalDataset.h"
#include "datasets/OrvVectorDataset.h"
#include "presentation/ViewSetupStruct.h"

#include <algorithm>
#include <cmath>

namespace ombrix {

namespace {

// A value at its limit is 100 %; it is also the limit itself for data already in percent of the
// analyser's standard, and the pass boundary.
constexpr double kFullShare = 100.0;
// The fundamental plus every harmonic the list dataset holds.
constexpr int kHarmonicsLines = 1 + OrvListDataset::kHarmonicCount;

// Reasons placed in `ExposureResult::reason` when no figure is produced.
const char* const kNoStandard = "no standard: not assessed";
const char* const kNoFrequency = "no frequency: not assessed";
const char* const kNoValue = "no value: not assessed";
const char* const kOutsideStandard = "outside the standard's frequencies: not assessed";
const char* const kAllFlagged = "only flagged values: not assessed";
const char* const kNoneAboveThreshold = "no line above the threshold: not assessed";

// Only positive, finite frequencies and limits can sit on logarithmic axes; standard points
// failing this are skipped by `LimitAt`.
bool OnLogAxis(double frequency, double limit) {
    return std::isfinite(frequency) && std::isfinite(limit) && frequency > 0 && limit > 0;
}

// The letter `ExposureText` switches on to choose its sentence.
char KindLetter(const OrvDataset& dataset) {
    switch (dataset.GetDataType()) {
    case eNormal:
        return 'N';
    case eAuto:
        return 'A';
    case eMatrix:
        return 'M';
    case eList:
        return 'L';
    case eVector:
        return 'V';
    default:
        return '?';
    }
}

ExposureResult Begin(const OrvDataset& dataset) {
    ExposureResult result;
    result.mem = dataset.GetMemNumber();
    result.kind = KindLetter(dataset);
    return result;
}

// Data the analyser stored in per cent of its own standard: STD mode, or a
// spectrum normalised to that standard (unit "%").
bool InAnalyserPercent(const OrvDataset& dataset, Code unit) {
    return dataset.GetMode() == eSTD || unit == eUnitPercent;
}

// Codes other than these two are not counted.
void CountFlag(ExposureResult& result, Code valid) {
    if (valid == eValidNotReady) ++result.notReadyCount;
    if (valid == eValidOverdrive) ++result.overdriveCount;
}

bool Flagged(Code valid) {
    return valid == eValidNotReady || valid == eValidOverdrive;
}

// Names the standard the figure is of; false when there is none to assess against.
bool NameStandard(ExposureResult& result, bool analyserPercent, const std::string& analyserName,
                  const OrvStandard* standard) {
    // Percent data takes precedence over any chosen standard: its limit is always 100 %, so
    // `standard` may then be null.
    if (analyserPercent) {
        result.analyserStandard = true;
        result.standard = analyserName;
        return true;
    }
    if (!standard) {
        result.reason = kNoStandard;
        return false;
    }
    result.standard = standard->GetName();
    return true;
}

// Sums line shares and keeps what the result reports about them.
class LineSum {
public:
    LineSum(bool analyserPercent, const OrvStandard* standard, ValueClass valueClass)
        : m_analyserPercent(analyserPercent), m_standard(standard), m_valueClass(valueClass) {}

    // Returns the line's share, or nothing when the standard gives no limit there.
    std::optional<double> Add(ExposureResult& result, double frequency, double value) {
        // With neither percent data nor a standard the limit stays empty and the line counts as
        // not assessed.
        std::optional<double> limit;
        if (m_analyserPercent)
            limit = kFullShare;
        else if (m_standard)
            limit = Limit(frequency);
        if (!limit) {
            ++result.notAssessed;
            return std::nullopt;
        }
        // Example: 30 against a limit of 60 gives a share of 50 %.
        const double share = value / *limit * kFullShare;
        m_sum += share;
        ++result.linesSummed;
        // A per-cent value stands for no particular frequency.
        if (!m_analyserPercent || frequency > 0) {
            // `value_or(frequency)` seeds the span with the first summed line's frequency.
            result.spanLowHz = std::min(result.spanLowHz.value_or(frequency), frequency);
            result.spanHighHz = std::max(result.spanHighHz.value_or(frequency), frequency);
        }
        // Every summed line is recorded so that `KeepTop` can pick from all of them.
        m_lines.push_back({frequency, value, *limit, share});
        return share;
    }

    double Sum() const { return m_sum; }

private:
    // The samples of a series mostly share one frequency: the limit is looked
    // up again only when it changes.
    std::optional<double> Limit(double frequency) {
        // An empty limit is cached too, so repeated frequencies outside the standard are not
        // looked up again.
        if (!m_lastFrequency || *m_lastFrequency != frequency) {
            m_lastFrequency = frequency;
            m_lastLimit = LimitAt(*m_standard, frequency, m_valueClass);
        }
        return m_lastLimit;
    }

public:
    // The largest shares, largest first; equal shares by rising frequency.
    void KeepTop(ExposureResult& result, std::size_t count) {
        const auto larger = [](const ExposureLine& a, const ExposureLine& b) {
            if (a.sharePercent != b.sharePercent) return a.sharePercent > b.sharePercent;
            return a.frequency < b.frequency;
        };
        // Asking for more lines than were summed keeps them all; `partial_sort` orders only the
        // first n.
        const std::size_t n = std::min(count, m_lines.size());
        std::partial_sort(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(n),
                          m_lines.end(), larger);
        result.top.assign(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(n));
    }

private:
    bool m_analyserPercent;
    const OrvStandard* m_standard;
    ValueClass m_valueClass;
    double m_sum = 0;
    std::vector<ExposureLine> m_lines;
    std::optional<double> m_lastFrequency;
    std::optional<double> m_lastLimit;
};

// The largest and the mean ratio over the values of a series or grid.
struct RatioWalk {
    // Counts values skipped for lacking a frequency, so that `NothingAssessed` can name that
    // reason.
    int noFrequency = 0;
    int assessed = 0;
    double sum = 0;
    double largest = 0;
    // Stays -1 until the first assessed value, which then always becomes the largest.
    int largestAt = -1;
};

// One value of a series or grid: flagged values are counted and left out,
// a value without a frequency or outside the standard is not assessed.
void WalkValue(ExposureResult& result, LineSum& lines, RatioWalk& walk, bool analyserPercent,
               int index, double value, Code valid, int frequency) {
    // Flagged values go only into the flag counters, not into `notAssessed`; `NothingAssessed`
    // relies on this.
    if (Flagged(valid)) {
        CountFlag(result, valid);
        return;
    }
    if (value < 0) {
        ++result.notAssessed;
        return;
    }
    // Percent data needs no frequency, since its limit is a fixed 100 %.
    if (!analyserPercent && frequency <= 0) {
        ++walk.noFrequency;
        ++result.notAssessed;
        return;
    }
    // An empty share means the standard gives no limit there; `Add` has already counted it as not
    // assessed.
    const std::optional<double> share = lines.Add(result, frequency, value);
    if (!share) return;
    ++walk.assessed;
    walk.sum += *share;
    // The comparison is strict, so the earliest value keeps the place on equal ratios.
    if (walk.largestAt < 0 || *share > walk.largest) {
        walk.largest = *share;
        walk.largestAt = index;
    }
}

// Why a series or grid gave no figure.
std::string NothingAssessed(const ExposureResult& result, const RatioWalk& walk, int valueCount) {
    if (valueCount == 0) return kNoValue;
    if (result.notReadyCount + result.overdriveCount == valueCount) return kAllFlagged;
    // Example: with 10 values, 4 without frequency and 6 outside the standard, `notAssessed` is
    // 10, so the combined reason is given; with all 10 lacking frequency, only `kNoFrequency` is
    // given.
    if (walk.noFrequency > 0 && walk.noFrequency == result.notAssessed) return kNoFrequency;
    if (walk.noFrequency > 0) return std::string(kNoFrequency) + " or " + kOutsideStandard;
    return kOutsideStandard;
}

// Callers pass "value " and "values " with a trailing blank so the flag follows directly.
std::string Plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Example: 2 overdriven and 1 not ready values left out give "; 2 values !O, 1 value !A left out";
// when not left out, only "; flagged !O" is given, with overdrive preferred.
std::string FlagText(const ExposureResult& result, bool leftOut) {
    std::string text;
    const auto add = [&](int count, const char* flag) {
        if (count == 0) return;
        if (!text.empty()) text += ", ";
        text += Plural(count, "value ", "values ") + flag;
    };
    add(result.overdriveCount, "!O");
    add(result.notReadyCount, "!A");
    if (text.empty()) return text;
    if (!leftOut) return std::string("; flagged ") + (result.overdriveCount ? "!O" : "!A");
    return "; " + text + " left out";
}

// Standards chosen by the user are named as they are; the analyser's own standard gets a phrase,
// with or without its stored name.
std::string StandardPhrase(const ExposureResult& result) {
    if (!result.analyserStandard) return result.standard;
    return result.standard.empty() ? "the analyser's standard"
                                   : "the analyser's standard " + result.standard;
}

} // namespace

const OrvStandard* ChosenStandard(const ViewSetupStruct& setup) {
    return setup.GetStandard(setup.GetStandardIndex());
}

// A name match wins before an index, so "2" picks a standard named "2" if there is one, otherwise
// the third in the list. Only plain digits count as an index, which rejects "-1" and "+1".
const OrvStandard* FindStandard(const StandardList& standards, std::string_view nameOrIndex) {
    for (const auto& standard : standards)
        if (standard->GetName() == nameOrIndex) return standard.get();
    int index = -1;
    if (nameOrIndex.empty() ||
        nameOrIndex.find_first_not_of("0123456789") != std::string_view::npos ||
        !TryParseInt(nameOrIndex, index) || index < 0 ||
        static_cast<std::size_t>(index) >= standards.size())
        return nullptr;
    return standards[static_cast<std::size_t>(index)].get();
}

// A standard with one point has a limit only at exactly that frequency. Segments may run in either
// direction, and where several cover a frequency, as at a step, the lowest limit wins; a frequency
// covered by none gives no limit.
std::optional<double> LimitAt(const OrvStandard& standard, double frequency,
                              ValueClass valueClass) {
    if (!(frequency > 0) || !std::isfinite(frequency)) return std::nullopt;
    const std::vector<StandardPoint>& points = standard.GetPoints();
    std::optional<double> lowest;
    const auto consider = [&](double limit) {
        if (!lowest || limit < *lowest) lowest = limit;
    };
    if (points.size() == 1) {
        const double limit = StandardLimitInQuantity(points[0], valueClass);
        if (OnLogAxis(points[0].frequency, limit) && points[0].frequency == frequency)
            consider(limit);
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const StandardPoint& a = points[i];
        const StandardPoint& b = points[i + 1];
        const double limitA = StandardLimitInQuantity(a, valueClass);
        const double limitB = StandardLimitInQuantity(b, valueClass);
        if (!OnLogAxis(a.frequency, limitA) || !OnLogAxis(b.frequency, limitB)) continue;
        if (frequency < std::min(a.frequency, b.frequency) ||
            frequency > std::max(a.frequency, b.frequency))
            continue;
        // On a point its own limit holds exactly; at a step both ends are
        // candidates and the lower one wins.
        if (frequency == a.frequency || frequency == b.frequency) {
            if (frequency == a.frequency) consider(limitA);
            if (frequency == b.frequency) consider(limitB);
            continue;
        }
        // Straight line on log-log axes. Example: (10 Hz, 100) to (1000 Hz, 1) at 100 Hz gives t =
        // 0.5 and a limit of 100 x 0.01^0.5 = 10.
        const double t = std::log(frequency / a.frequency) / std::log(b.frequency / a.frequency);
        consider(limitA * std::pow(limitB / limitA, t));
    }
    return lowest;
}

ExposureOptions ExposureOptionsFor(OrvDataset& dataset, const DatasetViewSettings& settings,
                                   bool aboveThreshold) {
    ExposureOptions options;
    options.aboveThreshold = aboveThreshold;
    // The threshold comes from the view settings for the dataset's value class; the other options
    // keep their defaults.
    options.threshold = settings.GetThreshold(dataset.GetValueClass());
    return options;
}

std::optional<bool> ExposureResult::Pass() const {
    if (!indexPercent) return std::nullopt;
    // Exactly 100 % passes.
    return *indexPercent <= kFullShare;
}

ExposureResult AssessSpectrum(OrvVectorDataset& spectrum, const OrvStandard* standard,
                              const ExposureOptions& options) {
    ExposureResult result = Begin(spectrum);
    // A flag on the spectrum itself is counted but its lines are still summed; the text then
    // reports it as flagged, not left out.
    CountFlag(result, spectrum.GetValid());
    const bool analyserPercent = InAnalyserPercent(spectrum, spectrum.GetUnit());
    if (!NameStandard(result, analyserPercent, spectrum.GetStandard(), standard)) return result;
    const int df = spectrum.GetDF();
    if (df <= 0) {
        result.reason = kNoFrequency;
        return result;
    }
    LineSum lines(analyserPercent, standard, spectrum.GetValueClass());
    bool anyAboveThreshold = false;
    for (int s = OrvVectorDataset::FirstMeasuredLine(df); s < spectrum.GetElementCount(); ++s) {
        const double value = spectrum.GetElementValue(s);
        // `!(value >= threshold)` also skips values that do not compare, such as NaN.
        if (options.aboveThreshold && !(value >= options.threshold)) continue;
        anyAboveThreshold = true;
        // Line s lies at s x df Hz, so lines below `FirstMeasuredLine(df)` are never assessed.
        lines.Add(result, static_cast<double>(s) * df, value);
    }
    lines.KeepTop(result, options.topCount);
    // The reasons are chosen in order: no line passed the threshold, lines lay outside the
    // standard, or there were no lines at all.
    if (result.linesSummed > 0)
        result.indexPercent = lines.Sum();
    else if (options.aboveThreshold && !anyAboveThreshold)
        result.reason = kNoneAboveThreshold;
    else if (result.notAssessed > 0)
        result.reason = kOutsideStandard;
    else
        result.reason = kNoValue;
    return result;
}

ExposureResult AssessHarmonics(OrvListDataset& harmonics, const OrvStandard* standard,
                               const ExposureOptions& options) {
    ExposureResult result = Begin(harmonics);
    CountFlag(result, harmonics.GetValid());
    const bool analyserPercent = InAnalyserPercent(harmonics, harmonics.GetUnit());
    // No analyser name is passed, so percent harmonics are named only as "the analyser's
    // standard".
    if (!NameStandard(result, analyserPercent, std::string(), standard)) return result;
    const double f1 = harmonics.GetF1();
    const double v1 = harmonics.GetV1();
    // Written as negated comparisons so that NaN fails as well.
    if (!(f1 > 0)) {
        result.reason = kNoFrequency;
        return result;
    }
    if (!(v1 >= 0)) {
        result.reason = kNoValue;
        return result;
    }
    LineSum lines(analyserPercent, standard, harmonics.GetValueClass());
    for (int n = 1; n <= kHarmonicsLines; ++n) {
        // Harmonic n is at index n - 2. Example: f1 = 50 Hz, v1 = 2 and harmonic 3 at 10 % give a
        // line at 150 Hz with value 0.2.
        const double percentOfV1 = n == 1 ? kFullShare : harmonics.GetHarmonic(n - 2);
        if (percentOfV1 < 0) {
            ++result.notAssessed; // not read
            continue;
        }
        lines.Add(result, n * f1, v1 * percentOfV1 / kFullShare);
    }
    lines.KeepTop(result, options.topCount);
    if (result.linesSummed > 0)
        result.indexPercent = lines.Sum();
    else
        result.reason = kOutsideStandard;
    return result;
}

ExposureResult AssessValue(OrvNormalDataset& value, const OrvStandard* standard,
                           const ExposureOptions& options) {
    ExposureResult result = Begin(value);
    const bool analyserPercent = InAnalyserPercent(value, value.GetUnit());
    if (!NameStandard(result, analyserPercent, value.GetStandard(), standard)) return result;
    const Code valid = value.GetValid();
    // Unlike spectra and harmonics, a single flagged value gives no figure at all.
    if (Flagged(valid)) {
        CountFlag(result, valid);
        result.reason =
            std::string("value ") + (valid == eValidOverdrive ? "!O" : "!A") + ": not assessed";
        return result;
    }
    const double v = value.GetValue();
    const int frequency = value.GetFrequency();
    if (v < 0) {
        result.reason = kNoValue;
        return result;
    }
    if (!analyserPercent && frequency <= 0) {
        result.reason = kNoFrequency;
        return result;
    }
    LineSum lines(analyserPercent, standard, value.GetValueClass());
    if (!lines.Add(result, frequency, v)) {
        result.reason = kOutsideStandard;
        return result;
    }
    lines.KeepTop(result, options.topCount);
    result.indexPercent = lines.Sum();
    return result;
}

// The index is the largest ratio of any one sample, not a sum; where it is found is the series'
// start time plus `largestAt` steps.
ExposureResult AssessSeries(OrvAutoDataset& series, const OrvStandard* standard,
                            const ExposureOptions& options) {
    ExposureResult result = Begin(series);
    const bool analyserPercent = InAnalyserPercent(series, series.GetUnit());
    if (!NameStandard(result, analyserPercent, series.GetStandard(), standard)) return result;
    LineSum lines(analyserPercent, standard, series.GetValueClass());
    RatioWalk walk;
    const int count = series.GetSampleCount();
    for (int i = 0; i < count; ++i) {
        const OrvAutoList& sample = series.GetSample(i);
        WalkValue(result, lines, walk, analyserPercent, i, sample.m_dValue, sample.m_nValid,
                  sample.m_nFrequencyHz);
    }
    lines.KeepTop(result, options.topCount);
    if (walk.assessed == 0) {
        result.reason = NothingAssessed(result, walk, count);
        return result;
    }
    result.largestRatioPercent = walk.largest;
    result.indexPercent = walk.largest;
    result.meanRatioPercent = walk.sum / walk.assessed;
    result.largestAt = walk.largestAt;
    const DateTime at = series.GetDateTime() + series.GetStep() * walk.largestAt;
    result.where = DateToStr(at) + " " + TimeToStr(at);
    return result;
}

// Same walk as a series, but no mean is set, and the place of the largest ratio is named by its X,
// Y and Z.
ExposureResult AssessGrid(OrvMatrixDataset& grid, const OrvStandard* standard,
                          const ExposureOptions& options) {
    ExposureResult result = Begin(grid);
    const bool analyserPercent = InAnalyserPercent(grid, grid.GetUnit());
    if (!NameStandard(result, analyserPercent, grid.GetStandard(), standard)) return result;
    LineSum lines(analyserPercent, standard, grid.GetValueClass());
    RatioWalk walk;
    const int count = grid.GetPointCount();
    for (int i = 0; i < count; ++i) {
        const OrvMatrixList& point = grid.GetPoint(i);
        WalkValue(result, lines, walk, analyserPercent, i, point.m_dValue, point.m_nValid,
                  point.m_nFrequencyHz);
    }
    lines.KeepTop(result, options.topCount);
    if (walk.assessed == 0) {
        result.reason = NothingAssessed(result, walk, count);
        return result;
    }
    result.largestRatioPercent = walk.largest;
    result.indexPercent = walk.largest;
    result.largestAt = walk.largestAt;
    const OrvMatrixList& largest = grid.GetPoint(walk.largestAt);
    result.where = "X " + std::to_string(largest.m_nX) + ", Y " + std::to_string(largest.m_nY) +
                   ", Z " + std::to_string(largest.m_nZ);
    return result;
}

ExposureResult AssessExposure(OrvDataset& dataset, const OrvStandard* standard,
                              const ExposureOptions& options) {
    // The most derived kinds first: a series and a grid are normal datasets too.
    if (auto* spectrum = dynamic_cast<OrvVectorDataset*>(&dataset))
        return AssessSpectrum(*spectrum, standard, options);
    if (auto* harmonics = dynamic_cast<OrvListDataset*>(&dataset))
        return AssessHarmonics(*harmonics, standard, options);
    if (auto* series = dynamic_cast<OrvAutoDataset*>(&dataset))
        return AssessSeries(*series, standard, options);
    if (auto* grid = dynamic_cast<OrvMatrixDataset*>(&dataset))
        return AssessGrid(*grid, standard, options);
    if (auto* value = dynamic_cast<OrvNormalDataset*>(&dataset))
        return AssessValue(*value, standard, options);
    // Any other kind of dataset yields no figure.
    ExposureResult result = Begin(dataset);
    result.reason = kNoValue;
    return result;
}

ExposureResult AssessExposure(OrvDataset& dataset, const OrvStandard& standard,
                              const ExposureOptions& options) {
    return AssessExposure(dataset, &standard, options);
}

std::optional<double> RatioPercent(const OrvStandard& standard, double frequency, double value,
                                   ValueClass valueClass) {
    // Negative or NaN values give no ratio.
    if (!(value >= 0)) return std::nullopt;
    const std::optional<double> limit = LimitAt(standard, frequency, valueClass);
    if (!limit) return std::nullopt;
    return value / *limit * kFullShare;
}

// Magnitudes under 0.1 use the general form with two digits; all others are fixed with one
// decimal, e.g. 87.46 reads about 87.5 %.
std::string FormatPercent(double percent) {
    // The many small shares of a spectrum keep two digits rather than all
    // reading "0.0 %".
    constexpr double kSmallShare = 0.1;
    if (percent != 0 && std::abs(percent) < kSmallShare)
        return FormatFloat(percent, FloatForm::General, 2, 2) + " %";
    return FormatFloat(percent, FloatForm::Fixed, 15, 1) + " %";
}

// Without a figure: "Exposure (standard): reason" plus flags, which spectra and harmonics report
// as flagged rather than left out. With a figure, the sentence depends on the kind: an exposure
// index for V and L, the largest ratio with its place and any mean for A and M, and a plain ratio
// otherwise.
std::string ExposureText(const ExposureResult& result) {
    const std::string standard = StandardPhrase(result);
    if (!result.indexPercent) {
        std::string text = "Exposure";
        if (!standard.empty()) text += " (" + standard + ")";
        return text + ": " + result.reason +
               FlagText(result, result.kind != 'V' && result.kind != 'L');
    }
    // `Pass()` always has a value here, since `indexPercent` is set.
    const std::string verdict = *result.Pass() ? " (pass)" : " (fail)";
    const std::string figure = FormatPercent(*result.indexPercent);
    const std::string of = standard.empty() ? "" : " of " + standard;
    switch (result.kind) {
    case 'V':
    case 'L':
        return "Exposure index " + figure + of + verdict + FlagText(result, false);
    case 'A':
    case 'M': {
        std::string text = "Largest ratio " + figure + of + " at " + result.where;
        if (result.meanRatioPercent) text += ", mean " + FormatPercent(*result.meanRatioPercent);
        return text + verdict + FlagText(result, true);
    }
    default:
        return "Ratio to the limit " + figure + of + verdict + FlagText(result, true);
    }
}

} // namespace ombrix
