/*
 * Builds the survey report's texts from datasets without drawing anything. MakeSurveyContent fills
 * the analyser header, the standard's name and the method sentence. Then, for each dataset in the
 * order given, it makes the summary row and page text, assesses the exposure against the standard,
 * and hands the result to AddExposure, which writes the percentage, verdict, figures and top lines
 * into both. Values that depend on the kind come from casting the dataset to the class its data
 * type code names. SurveyLines splits multi-line texts for the information block and comment.
 */
#include "print/SurveyContent.h"

#include "core/base/DateTime.h"
#include "core/base/NumberFormat.h"
#include "core/base/Ombrix.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "datasets/OrvListDataset.h"
#include "datasets/OrvMatrixDataset.h"
#include "datasets/OrvNormalDataset.h"
#include "datasets/OrvVectorDataset.h"
#include "presentation/Exposure.h"
#include "presentation/OrvStandard.h"
#include "presentation/ViewSheet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ombrix {

namespace {

std::string Number(double value) {
    // General form with four significant digits, used for KT.
    return FormatFloat(value, FloatForm::General, 4, 0);
}

// Frequencies whole up to the analyser's largest ("20470 Hz", "50.02 Hz"); a
// value in per cent of the analyser's standard stands for none ("-").
std::string Frequency(double hertz) {
    // The negated test also catches NaN, which fails every comparison; zero, negative and infinite
    // frequencies print "-".
    if (!(hertz > 0) || !std::isfinite(hertz)) return "-";
    return FormatFloat(hertz, FloatForm::General, 7, 0) + " Hz";
}

// "12.345 µT": scaled by an engineering prefix, as the value page shows it.
std::string WithUnit(double value, const std::string& unit) {
    return FormatValue(value, unit);
}

// The largest finite value of `count`, NaN without one.
template <typename ValueAt> double Largest(int count, ValueAt valueAt) {
    double largest = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < count; ++i) {
        const double value = valueAt(i);
        // NaN and infinities are skipped, and the first finite value replaces the NaN start, so
        // samples -3, NaN, 2 give 2.
        if (std::isfinite(value) && (std::isnan(largest) || value > largest)) largest = value;
    }
    return largest;
}

constexpr const char* kSurveyMethod =
    "The exposure figure of a spectrum or harmonics list is the sum, over its lines, of each "
    "line's value divided by the standard's limit at that frequency; of a value, series or grid "
    "it is the value divided by the limit at the measured frequency (the largest for a series or "
    "grid). 100 % is the limit: a figure above it fails.";

// Each concrete dataset class holds its own unit text, so the data type code picks the cast; any
// other type has no unit.
std::string UnitOf(OrvDataset& dataset) {
    switch (dataset.GetDataType()) {
    case eNormal:
        return static_cast<OrvNormalDataset&>(dataset).GetUnitText();
    case eAuto:
        return static_cast<OrvAutoDataset&>(dataset).GetUnitText();
    case eMatrix:
        return static_cast<OrvMatrixDataset&>(dataset).GetUnitText();
    case eList:
        return static_cast<OrvListDataset&>(dataset).GetUnitText();
    case eVector:
        return static_cast<OrvVectorDataset&>(dataset).GetUnitText();
    default:
        return {};
    }
}

} // namespace

const char* SurveyVerdictText(SurveyVerdict verdict) {
    switch (verdict) {
    case SurveyVerdict::Pass:
        return "PASS";
    case SurveyVerdict::Fail:
        return "FAIL";
    case SurveyVerdict::NotAssessed:
        break;
    }
    // Also reached for a value outside the enum, which prints "n/a".
    return "n/a";
}

SurveyAnalyser SurveyAnalyserOf(const OrvDataList& list) {
    return {list.GetDevice(), list.GetSerialNumber(), DateToStr(list.GetCalDate()),
            list.GetSwVersion()};
}

std::string SurveyKeyValue(OrvDataset& dataset) {
    switch (dataset.GetDataType()) {
    case eNormal: {
        auto& d = static_cast<OrvNormalDataset&>(dataset);
        return WithUnit(d.GetValue(), d.GetUnitText());
    }
    case eAuto: {
        auto& d = static_cast<OrvAutoDataset&>(dataset);
        const double largest =
            Largest(d.GetSampleCount(), [&d](int i) { return d.GetSampleValue(i); });
        // NaN from Largest means no finite sample, which includes a series with zero samples.
        return std::isnan(largest) ? "no samples" : "max " + WithUnit(largest, d.GetUnitText());
    }
    case eMatrix: {
        auto& d = static_cast<OrvMatrixDataset&>(dataset);
        // GetMaxValue is asked only when there is at least one point.
        if (d.GetPointCount() == 0) return "no points";
        return "max " + WithUnit(d.GetMaxValue(), d.GetUnitText());
    }
    case eList: {
        auto& d = static_cast<OrvListDataset&>(dataset);
        return "V1 " + WithUnit(d.GetV1(), d.GetUnitText()) + ", KT " + Number(d.GetKT()) + " %";
    }
    case eVector: {
        auto& d = static_cast<OrvVectorDataset&>(dataset);
        // Index of the largest element; it stays -1 with no elements, and on a tie the first one
        // is kept.
        int at = -1;
        for (int i = 0; i < d.GetElementCount(); ++i)
            if (at < 0 || d.GetElementValue(i) > d.GetElementValue(at)) at = i;
        if (at < 0) return "no lines";
        return WithUnit(d.GetElementValue(at), d.GetUnitText()) + " at " +
               Frequency(static_cast<double>(d.GetElementNumber(at)) * d.GetDF());
    }
    default:
        return {};
    }
}

SurveyRow SurveyRowOf(OrvDataset& dataset) {
    SurveyRow row;
    row.memNumber = dataset.GetMemNumber();
    row.kind = dataset.FormatDataType(0);
    row.mode = ModeText(dataset.GetMode());
    row.dateTime = DateToStr(dataset.GetDateTime()) + " " + TimeToStr(dataset.GetDateTime());
    row.probeChannel = ProbeText(dataset.GetProbe()) + " / " + ChannelText(dataset.GetChannel());
    const std::vector<std::string> comment = SurveyLines(dataset.GetComment());
    if (!comment.empty()) row.comment = comment.front();
    row.keyValue = SurveyKeyValue(dataset);
    // Stays "n/a" unless AddExposure finds an index percentage.
    row.exposure = "n/a";
    return row;
}

void AddExposure(const ExposureResult& exposure, const std::string& unit, SurveyRow& row,
                 SurveyDatasetText& text) {
    const std::optional<bool> pass = exposure.Pass();
    // An empty optional from Pass() means no verdict could be made.
    row.verdict =
        !pass ? SurveyVerdict::NotAssessed : (*pass ? SurveyVerdict::Pass : SurveyVerdict::Fail);
    // Without an index the row keeps "n/a"; with one, a figure judged by the analyser's own
    // standard is marked " (analyser)".
    if (exposure.indexPercent)
        row.exposure = FormatPercent(*exposure.indexPercent) +
                       (exposure.analyserStandard ? " (analyser)" : "");
    text.figures.push_back(ExposureText(exposure));
    // The line count and span are added only for kinds 'V' and 'L', and only when at least one
    // line was summed; the span needs both ends.
    if ((exposure.kind == 'V' || exposure.kind == 'L') && exposure.linesSummed > 0) {
        std::string lines = "Lines summed: " + std::to_string(exposure.linesSummed);
        if (exposure.spanLowHz && exposure.spanHighHz)
            lines += ", from " + Frequency(*exposure.spanLowHz) + " to " +
                     Frequency(*exposure.spanHighHz);
        lines +=
            "; lines outside the standard (not assessed): " + std::to_string(exposure.notAssessed);
        text.figures.push_back(lines);
    }
    // Data in per cent of the analyser's standard has no limit of its own.
    const std::string limitUnit = exposure.analyserStandard ? "%" : unit;
    // Each top line gets its frequency, its value and limit in the same unit, and its share of the
    // figure.
    for (const ExposureLine& line : exposure.top)
        text.topLines.push_back({Frequency(line.frequency), WithUnit(line.value, limitUnit),
                                 WithUnit(line.limit, limitUnit),
                                 FormatPercent(line.sharePercent)});
}

SurveyDatasetText SurveyTextOf(const OrvDataList& list, OrvDataset& dataset) {
    SurveyDatasetText text;
    // As the window's information block: the data list's description of the
    // dataset when it is the current one.
    text.info = SurveyLines("Device: " + list.GetDevice() + " " + list.GetSerialNumber() + ", " +
                            dataset.GetInfoText());
    text.comment = SurveyLines(dataset.GetComment());
    return text;
}

SurveyReportContent MakeSurveyContent(const OrvDataList& list,
                                      const std::vector<OrvDataset*>& datasets,
                                      const OrvStandard* standard, DateTime printed) {
    SurveyReportContent content;
    content.analyser = SurveyAnalyserOf(list);
    // A null standard prints "none chosen" but is still passed to AssessExposure, which can judge
    // data given against the analyser's standard.
    content.standard = standard ? standard->GetName() : std::string("none chosen");
    content.method = kSurveyMethod;
    content.printDate = DateToStr(printed) + " " + TimeToStr(printed);
    content.datasets.reserve(datasets.size());
    // One page per dataset, in the order given, so page i belongs to datasets[i].
    for (OrvDataset* dataset : datasets) {
        SurveyDatasetPage page{SurveyRowOf(*dataset), SurveyTextOf(list, *dataset)};
        // Assessed with default options; the dataset's unit is looked up here because AddExposure
        // formats values and limits with it.
        AddExposure(AssessExposure(*dataset, standard, ExposureOptions{}), UnitOf(*dataset),
                    page.row, page.text);
        content.datasets.push_back(std::move(page));
    }
    return content;
}

int SurveyViewSheet(Code kind) {
    switch (kind) {
    case eAuto:
        return eSheetGraph;
    case eMatrix:
        return eSheetPlane;
    case eList:
        return eSheetHarmonics;
    case eVector:
        return eSheetFFT;
    default:
        // Kinds without a view of their own, eNormal among them, show the value page.
        return eSheetValue;
    }
}

std::vector<std::string> SurveyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop runs only on a non-empty text, so "" yields no lines; "a\n\nb" yields "a", "" and
    // "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Drops the CR of a CR LF ending; a CR elsewhere in a line stays.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // Steps past the LF; after a trailing LF, start equals the size, so no empty last line is
        // added.
        start = end + 1;
    }
    return lines;
}

} // namespace ombrix
