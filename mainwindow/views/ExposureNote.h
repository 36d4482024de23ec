#pragma once
// The exposure figure the views show beside their data, against the standard
// the view settings choose, with that standard named. Working it out costs a
// pass over the dataset, so a note keeps its figure while the dataset, its
// size and the standard stay the same.

#include "presentation/Exposure.h"

#include <string>

namespace ombrix {

class OrvDataset;
class OrvNormalDataset;
class OrvVectorDataset;
class ViewSetupStruct;

class ExposureNote {
public:
    // The figure of the whole dataset: the index of a spectrum or harmonics
    // list, the largest ratio of a series or grid, the ratio of a single value.
    const ExposureResult& Of(OrvDataset& dataset, const ViewSetupStruct& setup);
    // Its one-line text.
    const std::string& TextOf(OrvDataset& dataset, const ViewSetupStruct& setup);
    // The next call works the figure out again (the settings changed).
    void Invalidate();

private:
    struct Key {
        const OrvDataset* dataset = nullptr;
        double dateTime = 0;
        long long size = -1;
        const OrvStandard* standard = nullptr;
        std::string standardName;
        int standardPoints = 0;
        bool operator==(const Key&) const = default;
    };
    Key m_key;
    ExposureResult m_result;
    std::string m_text;
};

// The text for a chart's foot: what follows the figure (the values left
// out) on a line of its own, so that a narrow chart does not cut it off.
std::string FootLines(const std::string& text);

// The ratio of the value a value page shows (a single value, or the current
// sample of a series) to the chosen standard's limit, as a line of text.
std::string ShownValueExposureText(OrvNormalDataset& dataset, const ViewSetupStruct& setup);

// A peak's share of the chosen standard's limit at its frequency ("12.3 %"),
// "-" where the standard gives no limit; empty without a standard. A spectrum
// in per cent of the analyser's standard is its own share.
std::string PeakShareText(OrvVectorDataset& spectrum, double frequency, double value,
                          const OrvStandard* standard);

} // namespace ombrix
