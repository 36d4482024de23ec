/*
 * Builds the spectrum page's drawing data from a vector dataset and the view settings. Refresh
 * keys each drawing on the dataset's address and its time in whole seconds and returns early on a
 * match; Invalidate clears the key so that the next call redraws. A redraw picks one engineering
 * scale and multiplies the lines, threshold, peak tops and standard curve by its factor. The peaks
 * are merged into the lines by frequency, and DrawStandard adds the limit curve last because it
 * needs the new scale. SpectrumStyleOf separately reads the page's fixed presentation.
 */
#include "mainwindow/views/SpectrumView.h"

#include "config/vocabulary/Listendecl.h"
#include "datasets/OrvVectorDataset.h"
#include "mainwindow/views/ValidityColors.h"
#include "presentation/ViewSetupStruct.h"

#include <algorithm>
#include <cmath>

namespace ombrix {

namespace {

// Dataset times are in days; whole seconds make the key's time an integer.
constexpr double kSecondsPerDay = 86400.0;

} // namespace

SpectrumStyle SpectrumStyleOf(const ViewSetupStruct& setup) {
    SpectrumStyle style;
    style.frequencyAutomatic = setup.GetXAutoScale(1);
    style.frequencyLogarithmic = setup.GetFFTXLog();
    style.frequencyRange =
        LogSafeRange(setup.GetFFTXMin(), setup.GetFFTXMax(), style.frequencyLogarithmic);
    style.valueAutomatic = setup.GetYAutoScale();
    style.valueLogarithmic = setup.GetYLog();
    style.lineColor = setup.GetColors(eColorSpectrumLine);
    style.lineWidth = setup.GetLineWidth(eWidthSpectrumLine);
    style.thresholdVisible = setup.GetThresholdVisible();
    style.thresholdColor = setup.GetColors(eColorThreshold);
    style.thresholdWidth = setup.GetLineWidth(eWidthThreshold);
    style.standardVisible = setup.GetStandardVisible();
    style.standardColor = setup.GetColors(eColorStandard);
    style.standardWidth = setup.GetLineWidth(eWidthStandard);
    return style;
}

int FirstDrawnLine(int df) {
    return OrvVectorDataset::FirstMeasuredLine(df);
}

void SpectrumView::Invalidate() {
    m_key = Key{};
}

bool SpectrumView::Refresh(OrvVectorDataset& spectrum, const ViewSetupStruct& setup) {
    // The object and its time: a spectrum read anew into the same place is a
    // different one.
    const Key key{&spectrum,
                  static_cast<long long>(std::trunc(spectrum.GetDateTime() * kSecondsPerDay))};
    // Two readings into the same object within one second share a key.
    if (key == m_key) return false;
    m_key = key;

    const ValueClass valueClass = spectrum.GetValueClass();
    const int count = spectrum.GetElementCount();
    double magnitude = 0;
    // The largest element value chooses the prefix; since the maximum starts at 0, a spectrum
    // without a positive value gives magnitude 0.
    if (setup.GetYAutoScale()) {
        for (int i = 0; i < count; ++i)
            magnitude = std::max(magnitude, spectrum.GetElementValue(i));
    } else {
        magnitude = setup.GetYMax(valueClass);
    }
    m_scale = ScaleForMagnitude(magnitude, spectrum.GetUnitText());
    m_valueTitle = ombrix::ValueAxisTitle(spectrum.QuantityName(), m_scale);
    // Every drawn value is multiplied by k, so all curves share the prefix shown in the axis
    // title.
    const double k = m_scale.Multiplier();
    m_valueAxis = SettingsValueAxis(setup, valueClass, k);

    const ChartColor seriesColor = setup.GetColors(eColorSpectrumLine);
    m_inLegend = spectrum.GetValid() == eValidOverdrive;
    m_lineColor = m_inLegend ? OverdriveColor(seriesColor) : seriesColor;

    const double df = spectrum.GetDF();
    // One threshold point per drawn line, so the threshold line spans the same frequencies as the
    // spectrum.
    const double threshold = setup.GetThreshold(valueClass) * k;
    m_points.clear();
    m_thresholdPoints.clear();
    for (int s = FirstDrawnLine(spectrum.GetDF()); s < count; ++s) {
        m_points.push_back({s * df, spectrum.GetElementValue(s) * k});
        m_thresholdPoints.push_back({s * df, threshold});
    }

    std::vector<ChartPoint> peaks;
    for (const VectorPeak& peak : spectrum.FindPeaks())
        peaks.push_back({peak.m_dFrequency, peak.m_dPeakValue * k});
    const auto byFrequency = [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; };
    // inplace_merge needs both halves ascending; the lines already are, because s only grows. The
    // merge is stable, so at equal frequency a line point comes before a peak.
    std::stable_sort(peaks.begin(), peaks.end(), byFrequency);
    const auto linesEnd = static_cast<std::ptrdiff_t>(m_points.size());
    m_points.insert(m_points.end(), peaks.begin(), peaks.end());
    std::inplace_merge(m_points.begin(), m_points.begin() + linesEnd, m_points.end(), byFrequency);

    DrawStandard(spectrum, valueClass, setup);
    return true;
}

void SpectrumView::DrawStandard(const OrvVectorDataset& spectrum, ValueClass valueClass,
                                const ViewSetupStruct& setup) {
    // Cleared first so that a curve from an earlier drawing does not remain when this one has
    // none.
    m_standardPoints.clear();
    m_standardName.clear();
    const OrvStandard* standard = setup.GetStandard(setup.GetStandardIndex());
    // A limit in T or V/m means nothing against a spectrum in per cent of a
    // reference, and the curve is drawn for the log-log view only.
    if (!standard || spectrum.GetUnit() == eUnitPercent || !setup.GetFFTXLog() || !setup.GetYLog())
        return;
    const double k = m_scale.Multiplier();
    for (const StandardPoint& point : standard->GetPoints())
        m_standardPoints.push_back(
            {point.frequency, StandardLimitInQuantity(point, valueClass) * k});
    // The name is set only with a curve, so the legend never names a standard that is not drawn.
    if (!m_standardPoints.empty()) m_standardName = standard->GetName();
}

} // namespace ombrix
