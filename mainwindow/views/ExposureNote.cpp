/*
 * Caches the exposure assessment of one dataset against the standard the view setup chooses, and
 * adds small text helpers for chart feet and peaks. Of builds a key from the dataset's address,
 * date-time and value count and from the standard's address, name and point count. Only when that
 * key differs from the stored one, or the dataset is a single value, does it run AssessExposure
 * again and rebuild the text. TextOf goes through Of, so figure and text stay in step.
 */
#include "mainwindow/views/ExposureNote.h"

#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvMatrixDataset.h"
#include "datasets/OrvNormalDataset.h"
#include "datasets/OrvVectorDataset.h"
#include "presentation/ViewSetupStruct.h"

namespace ombrix {

namespace {

// How many values the dataset holds: a live series grows without changing
// its date-time.
long long SizeOf(OrvDataset& dataset) {
    // Checked in this order; a dataset of none of these types counts as size 0.
    if (auto* spectrum = dynamic_cast<OrvVectorDataset*>(&dataset))
        return spectrum->GetElementCount();
    if (auto* series = dynamic_cast<OrvAutoDataset*>(&dataset)) return series->GetSampleCount();
    if (auto* grid = dynamic_cast<OrvMatrixDataset*>(&dataset)) return grid->GetPointCount();
    return 0;
}

} // namespace

const ExposureResult& ExposureNote::Of(OrvDataset& dataset, const ViewSetupStruct& setup) {
    const OrvStandard* standard = ChosenStandard(setup);
    Key key{&dataset,
            dataset.GetDateTime(),
            SizeOf(dataset),
            standard,
            standard ? standard->GetName() : std::string(),
            standard ? standard->GetPointCount() : 0};
    // A live single value changes in place: it is always worked out anew.
    const bool single = dataset.GetDataType() == eNormal;
    // All six key fields take part through the defaulted ==. After Invalidate the stored key holds
    // a null dataset, which no real dataset matches.
    if (single || !(key == m_key)) {
        m_result = AssessExposure(dataset, standard, ExposureOptions{});
        m_text = ExposureText(m_result);
        m_key = std::move(key);
    }
    return m_result;
}

const std::string& ExposureNote::TextOf(OrvDataset& dataset, const ViewSetupStruct& setup) {
    Of(dataset, setup);
    return m_text;
}

void ExposureNote::Invalidate() {
    // Resetting the key is enough: the stale figure and text stay in place until Of replaces them.
    m_key = Key{};
}

std::string FootLines(const std::string& text) {
    // Only the first "; " is split, and both of its characters are dropped. For example, "12 %;
    // rest" becomes "12 %" and "rest" on the next line; a text without one comes back unchanged.
    const std::size_t cut = text.find("; ");
    if (cut == std::string::npos) return text;
    return text.substr(0, cut) + "\n" + text.substr(cut + 2);
}

std::string ShownValueExposureText(OrvNormalDataset& dataset, const ViewSetupStruct& setup) {
    // A series answers GetValue and GetFrequency with its current sample.
    ExposureResult result = AssessValue(dataset, ChosenStandard(setup), ExposureOptions{});
    result.kind = 'N';
    return ExposureText(result);
}

std::string PeakShareText(OrvVectorDataset& spectrum, double frequency, double value,
                          const OrvStandard* standard) {
    // A percent spectrum, or one in eSTD mode, already holds its share, so the value is shown as
    // it is, with no standard needed.
    if (spectrum.GetUnit() == eUnitPercent || spectrum.GetMode() == eSTD)
        return FormatPercent(value);
    if (!standard) return {};
    const std::optional<double> share =
        RatioPercent(*standard, frequency, value, spectrum.GetValueClass());
    return share ? FormatPercent(*share) : std::string("-");
}

} // namespace ombrix
