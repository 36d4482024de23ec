#pragma once
// The peak list page: a grid with one row per peak the user wants listed,
// frequency and value of the largest peaks of a spectrum, largest first, and
// each peak's share of the chosen standard's limit.

#include <string>
#include <vector>

namespace ombrix {

class OrvStandard;
class OrvVectorDataset;

// The grid's frame: four columns, one fixed row and one fixed column.
struct PeakListLayout {
    static constexpr const char* kShareTitle = "Share of limit";
    int rowCount = 1;                   // PeakCount + 1
    std::vector<std::string> header;    // row 0: "Peaks", "Frequence", "", kShareTitle
    std::vector<std::string> rowTitles; // column 0 of rows 1..: "Peak 1:", ...
};
PeakListLayout PeakListLayoutFor(int peakCount);

struct PeakRow {
    double frequency = 0;
    double value = 0;
    std::string frequencyText; // column 1
    std::string valueText;     // column 2
    std::string shareText;     // column 3: "12.3 %", "-" outside the standard
};

// The rows 1 .. rowCount - 1 that have a peak, in row order. Rows beyond the
// peaks found are not written and keep their texts.
// The shares are left empty without a standard.
std::vector<PeakRow> PeakListRows(OrvVectorDataset& spectrum, int rowCount,
                                  const OrvStandard* standard = nullptr);

} // namespace ombrix
