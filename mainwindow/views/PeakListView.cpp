/*
 * Builds the peak list grid's frame, and its row texts from the spectrum's peak search.
 */
#include "mainwindow/views/PeakListView.h"

#include "core/base/Ombrix.h"
#include "datasets/OrvVectorDataset.h"
#include "mainwindow/views/ExposureNote.h"

#include <algorithm>

namespace ombrix {

PeakListLayout PeakListLayoutFor(int peakCount) {
    PeakListLayout layout;
    // A negative count gives a header-only grid. Example: 3 peaks give rowCount 4 and the titles
    // "Peak 1:" to "Peak 3:".
    layout.rowCount = std::max(peakCount, 0) + 1;
    layout.header = {"Peaks", "Frequence", "", PeakListLayout::kShareTitle};
    for (int n = 1; n < layout.rowCount; ++n)
        layout.rowTitles.push_back("Peak " + std::to_string(n) + ":");
    return layout;
}

std::vector<PeakRow> PeakListRows(OrvVectorDataset& spectrum, int rowCount,
                                  const OrvStandard* standard) {
    const auto& peaks = spectrum.FindPeaks();
    const std::string unit = spectrum.GetUnitText();
    std::vector<PeakRow> rows;
    // Row i shows peaks[i - 1], in the order FindPeaks returns them. Example: rowCount 4 with two
    // peaks found yields two rows.
    for (int i = 1; i < rowCount && static_cast<std::size_t>(i) <= peaks.size(); ++i) {
        const VectorPeak& peak = peaks[static_cast<std::size_t>(i - 1)];
        rows.push_back({peak.m_dFrequency, peak.m_dPeakValue, FormatValue(peak.m_dFrequency, "Hz"),
                        FormatValue(peak.m_dPeakValue, unit),
                        PeakShareText(spectrum, peak.m_dFrequency, peak.m_dPeakValue, standard)});
    }
    return rows;
}

} // namespace ombrix
