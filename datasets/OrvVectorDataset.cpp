/*
 * Reads, writes and analyses a stored spectrum whose element i lies at i times DF Hz. ParseFrom
 * reads the settings line pair through ReadColumn, then ReadElements reads the element label line
 * and the element lines. It also resets the cursor to the last element and drops the peaks cached
 * for any earlier spectrum. FindPeaks finds the local maxima inside the band of the frequency
 * range, keeps the largest and refines each on a parabola through the logarithms. NearestPeak then
 * picks the peak closest to the marker and stores the peak text that GetMarkerText appends.
 */
#include "datasets/OrvVectorDataset.h"

#include "core/base/FormatSettings.h"
#include "core/base/NumberFormat.h"
#include "core/base/Ombrix.h"
#include "datasets/ColumnWidths.h"
#include "datasets/DataTree.h"
#include "datasets/TransferFields.h"

#include <algorithm>
#include <cmath>

namespace ombrix {

namespace {

// Label line, value line and element label line.
constexpr std::size_t kFrameLines = 3;

// A marker farther than this from every shown peak takes the largest peak.
constexpr double kPeakCatchDistanceHz = 10000.0;
// Keeps the logarithm of an empty bin finite.
constexpr double kLogFloor = 1e-20;
// A parabola flatter than this (in the logarithm) is not trusted for the top.
constexpr double kFlattestCurvature = -0.4;

// Inclusive bounds, in Hz, of the frequencies where a peak is kept.
struct FrequencyWindow {
    double low;
    double high;
};

// The peaks worth reporting lie inside the measured band of the range: the
// 1 Hz step belongs to the 5 Hz .. 2 kHz range, every other step to 40 Hz ..
// 32 kHz.
FrequencyWindow PeakWindow(int df) {
    return df == 1 ? FrequencyWindow{5.0, 1999.0} : FrequencyWindow{40.0, 31990.0};
}

void SortLargestFirst(std::vector<VectorPeak>& peaks) {
    std::stable_sort(peaks.begin(), peaks.end(), [](const VectorPeak& a, const VectorPeak& b) {
        return a.m_dPeakValue > b.m_dPeakValue;
    });
}

enum class ElementColumn { Number, Value };

} // namespace

OrvVectorDataset::OrvVectorDataset(int memNumber, Code probe, Code channel, Code mode,
                                   DateTime dateTime)
    : OrvDataset(memNumber, eVector, probe, channel, mode, dateTime) {}

// -1 when the spectrum has no elements.
int OrvVectorDataset::GetCursor() {
    return m_nCursor;
}

void OrvVectorDataset::SetCursor(int index) {
    const int count = GetElementCount();
    // With no elements this stores -1, which GetMarkerText treats as having nothing to mark.
    m_nCursor = index < 0 || index >= count ? count - 1 : index;
}

void OrvVectorDataset::SetSecondCursor(int index) {
    m_nSecondCursor = ClampedSecondCursor(index, 0, GetElementCount() - 1);
}

ValueClass OrvVectorDataset::GetValueClass() {
    return ResolveByUnit(BaseValueClass(), m_nUnit);
}

// Out-of-range indices give 0.0 for a value and -1 for a number, so a formatter never reads past
// the elements.
double OrvVectorDataset::GetElementValue(int i) const {
    return i >= 0 && i < GetElementCount() ? m_Elements[static_cast<std::size_t>(i)].m_dValue : 0.0;
}

int OrvVectorDataset::GetElementNumber(int i) const {
    return i >= 0 && i < GetElementCount() ? m_Elements[static_cast<std::size_t>(i)].m_nNumber : -1;
}

int OrvVectorDataset::FrequencyToIndex(double frequency) const {
    if (m_nDF <= 0) return 0;
    // For example, 125 Hz at a 10 Hz step gives floor(12.5 + 0.5) = 13, and 124 Hz gives
    // floor(12.9) = 12.
    return static_cast<int>(std::floor(frequency / m_nDF + 0.5));
}

std::string OrvVectorDataset::ValueLabel() const {
    return "VALUE" + UnitText(m_nUnit, true);
}

std::string OrvVectorDataset::FormatFRange(int mode) const {
    return FormatField("F_RANGE", FRangeText(m_nFRange, ExportDecimalSeparator()), mode);
}

std::string OrvVectorDataset::FormatDF(int mode) const {
    return FormatField("DF[HZ]", DecimalText(m_nDF), mode);
}

std::string OrvVectorDataset::FormatDetection(int mode) const {
    if (m_nDetection == kNotRead) return {};
    return FormatField("DET", DetectionFFTText(m_nDetection), mode);
}

std::string OrvVectorDataset::FormatStandard(int mode) const {
    if (m_sStandard.empty()) return {};
    return FormatField("STANDARD", m_sStandard, mode);
}

std::string OrvVectorDataset::FormatMaxHold(int mode) const {
    return FormatField("MAX", MaxText(m_nMaxHold), mode);
}

std::string OrvVectorDataset::FormatValid(int mode) const {
    return FormatField("VALID", ValidText(m_nValid), mode);
}

std::string OrvVectorDataset::FormatElementNumber(int i, int mode) const {
    return FormatField("N", DecimalText(GetElementNumber(i)), mode);
}

std::string OrvVectorDataset::FormatElementValue(int i, int mode) const {
    return FormatField(ValueLabel(), FormatFloat(GetElementValue(i), FloatForm::Exponent, 5, 2),
                       mode);
}

// Common columns are accepted without changing any field. An unlisted name returns false and makes
// ParseFrom reject the record.
bool OrvVectorDataset::ReadColumn(std::string_view name, std::string_view value) {
    if (IsCommonColumn(name)) return true;
    if (name == "STANDARD")
        m_sStandard = value;
    else if (name == "F_RANGE")
        m_nFRange = ParseFRange(std::string(value));
    else if (name == "DET")
        m_nDetection = ParseDetectionFFT(std::string(value));
    else if (name == "MAX")
        m_nMaxHold = ParseMax(std::string(value));
    else if (name == "VALID")
        m_nValid = ParseValid(std::string(value));
    else if (name == "DF[HZ]")
        m_nDF = ParseInt(value);
    else
        return false;
    return true;
}

bool OrvVectorDataset::ReadElements(const TransferLines& lines, int& index) {
    const char separator = TransferSeparator();
    const char decimal = CurrentFormat().DecimalSeparator;
    // Every element line is read by the one element label line before them.
    std::vector<ElementColumn> columns;
    // The column order of the label line fixes how each element line is split. An empty name ends
    // the columns, and any name other than N or VALUE rejects the spectrum.
    FieldSplitter names(lines[static_cast<std::size_t>(index)], separator, true);
    while (!names.Empty()) {
        const std::string_view name = names.Next();
        if (name.empty()) break;
        if (name == "N") {
            columns.push_back(ElementColumn::Number);
        } else if (StartsWith(name, "VALUE")) {
            m_nUnit = ParseUnit(std::string(name.substr(5)));
            columns.push_back(ElementColumn::Value);
        } else {
            return false;
        }
    }

    const int count = static_cast<int>(lines.size());
    ++index;
    // Reserves room for the number of element lines ValueLineCount reports from the first one on.
    m_Elements.reserve(ValueLineCount(lines, static_cast<std::size_t>(index)));
    while (true) {
        FieldSplitter values(lines[static_cast<std::size_t>(index)], separator);
        OrvVectorList element;
        for (ElementColumn column : columns) {
            const std::string_view value = values.Next();
            if (column == ElementColumn::Number)
                element.m_nNumber = ParseInt(value);
            else
                element.m_dValue = ParseFloat(value, decimal);
        }
        m_Elements.push_back(element);
        // Tracks the largest element and its frequency (number times DF). The strict comparison
        // keeps the first of equal maxima, and the -1 start means elements below -1 are never
        // taken.
        if (element.m_dValue > m_dLastValue) {
            m_dLastValue = element.m_dValue;
            m_dLastNumber = static_cast<double>(element.m_nNumber) * m_nDF;
        }
        // Reading stops at the end of the lines or where ValueLinesEnd says the element lines end.
        // The index is left on that line either way.
        if (++index >= count) break;
        if (ValueLinesEnd(lines, static_cast<std::size_t>(index))) break;
    }
    return true;
}

bool OrvVectorDataset::ParseFrom(const TransferLines& lines, int& index) {
    constexpr int kMinimumLines = 4;
    // Needs at least the label line, the value line, the element label line and one element line.
    if (index < 0 || static_cast<int>(lines.size()) - index < kMinimumLines) return false;
    const std::string_view labels = lines[static_cast<std::size_t>(index)];
    const std::string_view values = lines[static_cast<std::size_t>(index) + 1];
    index += 2;
    const bool known = ReadColumns(
        labels, values, TransferSeparator(),
        [this](std::string_view name, std::string_view value) { return ReadColumn(name, value); });
    if (!known) return false;

    // Assigning an empty vector discards the elements of any earlier read.
    m_Elements = {};
    // Peaks and the largest element belong to the spectrum now being read.
    m_Peaks.clear();
    m_dLastNumber = -1.0;
    m_dLastValue = -1.0;
    if (!ReadElements(lines, index)) return false;
    // The cursor starts on the last element, or at -1 for an empty spectrum.
    m_nCursor = GetElementCount() - 1;
    OrvDataset::ParseFrom(lines, index);
    return true;
}

void OrvVectorDataset::ExportTo(LineList& lines, bool csv) {
    RecordCells cells;
    AddCommonCells(cells);
    if (!m_sStandard.empty()) cells.Add(FormatStandard(1), FormatStandard(0), kStandardWidth);
    AddDateTimeCells(cells);
    // Settings never read are left out: their "invalid value" would not read back.
    if (m_nFRange != kNotRead) cells.Add(FormatFRange(1), FormatFRange(0), kFRangeWidth);
    if (m_nDetection != kNotRead)
        cells.Add(FormatDetection(1), FormatDetection(0), kDetectionWidth);
    if (m_nMaxHold != kNotRead) cells.Add(FormatMaxHold(1), FormatMaxHold(0), kMaxHoldWidth);
    if (m_nValid != kNotRead) cells.Add(FormatValid(1), FormatValid(0), kValidWidth);
    cells.Add(FormatDF(1), FormatDF(0), kDFWidth);

    // Room for every element line plus the label, value and element label lines.
    lines.RequireRoomFor(m_Elements.size() + kFrameLines);
    AddRecordLines(lines, cells);

    std::string elementLabels;
    AppendCell(elementLabels, "N", kNumberWidth);
    AppendCell(elementLabels, ValueLabel(), kValueWidth);
    lines.Add(std::move(elementLabels));
    // The element lines are built in the file text itself, cell by cell.
    const std::string_view separator = GetExportSeparator();
    const char decimal = CurrentFormat().DecimalSeparator;
    // Reserves text for each element line: both cell widths plus two characters.
    lines.ReserveText(m_Elements.size() * (kNumberWidth + kValueWidth + 2));
    for (const OrvVectorList& element : m_Elements) {
        lines.AddInPlace([&](std::string& text) {
            CellWriter cell(text, separator);
            cell.Decimal(element.m_nNumber, kNumberWidth);
            cell.Exponent(element.m_dValue, decimal, kValueWidth);
            // Drops the separator after the value cell, so each line ends on its value.
            cell.StripLastSeparator();
            cell.Finish();
        });
    }
    OrvDataset::ExportTo(lines, csv);
}

void OrvVectorDataset::AddChildNodes(DataTree& nodes, DataTreeNode* node) {
    DataTreeNode* configuration = nodes.AddChild(node, "Configuration", NodeData{this});
    AddLeaf(nodes, configuration, FormatProbe(2));
    AddLeaf(nodes, configuration, FormatChannel(2));
    AddLeaf(nodes, configuration, FormatFRange(2));
    AddLeaf(nodes, configuration, FormatMaxHold(2));
    // A single leaf shows the standard when one was read, and the detection otherwise.
    AddLeaf(nodes, configuration, m_sStandard.empty() ? FormatDetection(2) : FormatStandard(2));
    DataTreeNode* values = nodes.AddChild(node, "Values", NodeData{this});
    AddLeaf(nodes, values, FormatValid(2));
    AddLeaf(nodes, values, FormatDF(2));
    // The element leaves are only counted here; the text of each is made by LeafText on request.
    nodes.SetLeafCount(values, static_cast<std::size_t>(GetElementCount()));
}

std::string OrvVectorDataset::LeafText(std::size_t i) const {
    const int element = static_cast<int>(i);
    return FormatElementNumber(element, 2) + ", " + FormatElementValue(element, 2);
}

std::string OrvVectorDataset::GetInfoText() {
    return OrvDataset::GetInfoText() + "\n" + FormatFRange(2) + ", " + FormatMaxHold(2) + ", " +
           FormatValid(2) + ", " + FormatDF(2) + ", " +
           StandardAndDetection(FormatStandard(2), FormatDetection(2));
}

std::string OrvVectorDataset::GetMarkerText(const DatasetViewSettings& settings) {
    if (!settings.GetMarkerVisible()) return {};
    // A spectrum known only from the memory directory has no element to mark.
    if (m_nCursor < 0 || m_nCursor >= GetElementCount()) return {};
    // The marker frequency is DF times the cursor. The peak text is whatever NearestPeak last
    // stored, and stays empty until it is called.
    return "MARKER: F = " + FormatValue(static_cast<double>(m_nDF) * m_nCursor, "Hz") +
           ", VALUE = " + FormatValue(GetElementValue(m_nCursor), GetUnitText()) + "\n" +
           m_sPeakText;
}

// The peak's bin index comes in as m_dBin. The bin frequency and value are the fallback result
// whenever the parabola is not used.
void OrvVectorDataset::RefinePeak(VectorPeak& peak) const {
    const auto k = static_cast<std::size_t>(peak.m_dBin);
    const double center = m_Elements[k].m_dValue;
    peak.m_dFrequency = static_cast<double>(k) * m_nDF;
    peak.m_dPeakValue = center;
    // The first element has no left neighbour, and a parabola through the
    // logarithms needs values that have one.
    if (k == 0) return;
    const double left = m_Elements[k - 1].m_dValue;
    // FindPeaks never passes the last element, so k + 1 is in range.
    const double right = m_Elements[k + 1].m_dValue;
    // A negative value has no logarithm, so the bin value is kept.
    if (left < 0 || center < 0 || right < 0) return;
    const double lLeft = std::log(left + kLogFloor);
    const double lCenter = std::log(center + kLogFloor);
    const double lRight = std::log(right + kLogFloor);
    // For a parabola through the logs at offsets -1, 0 and +1, d1 is the slope at the centre and
    // d2 the curvature coefficient.
    const double d1 = (lRight - lLeft) * 0.5;
    const double d2 = (lRight + lLeft) * 0.5 - lCenter;
    // The parabola is used only when it opens downward with a coefficient between -0.4 and 0. For
    // example, logs 0.0, 0.2 and 0.1 give d1 = 0.05 and d2 = -0.15.
    if (!(d2 > kFlattestCurvature && d2 < 0)) return;
    // The vertex lies at -d1 / (2 d2). With the numbers above this is 0.167 bins above k, and the
    // top value is exp(0.2 + 0.05 * 0.167 - 0.15 * 0.028), about exp(0.204).
    const double offset = -d1 * 0.5 / d2;
    peak.m_dFrequency = (static_cast<double>(k) + offset) * m_nDF;
    peak.m_dPeakValue = std::exp(lCenter + d1 * offset + d2 * offset * offset);
}

const std::vector<VectorPeak>& OrvVectorDataset::FindPeaks() {
    // The cache holds only a non-empty result, so a spectrum without peaks is searched again on
    // every call.
    if (!m_Peaks.empty()) return m_Peaks;
    const FrequencyWindow window = PeakWindow(m_nDF);
    std::vector<VectorPeak> peaks;
    double before = 0.0;
    // The last element has no right neighbour and is never a peak.
    for (std::size_t k = 0; k + 1 < m_Elements.size(); ++k) {
        const double value = m_Elements[k].m_dValue;
        // A bin is a peak when it rises above the bin before it and does not fall below the next
        // one. On a flat top only the first bin of the run counts, and element 0 is compared
        // against 0.0.
        if (value > before && value >= m_Elements[k + 1].m_dValue) {
            // The window is tested one step above the bin itself.
            const double testFrequency = static_cast<double>(m_nDF) * static_cast<double>(k + 1);
            if (testFrequency >= window.low && testFrequency <= window.high)
                peaks.push_back(VectorPeak{static_cast<double>(k), 0.0, value});
        }
        before = value;
    }
    SortLargestFirst(peaks);
    // Only the largest kMaxPeaks are refined. The stable sort keeps lower bins first among equal
    // values.
    if (peaks.size() > kMaxPeaks) peaks.resize(kMaxPeaks);
    for (VectorPeak& peak : peaks)
        RefinePeak(peak);
    // Refinement changes peak values, so the peaks are sorted again.
    SortLargestFirst(peaks);
    m_Peaks = std::move(peaks);
    return m_Peaks;
}

bool OrvVectorDataset::NearestPeak(double& frequency, double& value,
                                   const DatasetViewSettings& settings) {
    const std::vector<VectorPeak>& peaks = FindPeaks();
    if (peaks.empty()) return false;
    // The marker frequency, in Hz, of the current cursor.
    const double marker = static_cast<double>(m_nDF) * m_nCursor;
    const std::size_t shown = std::min<std::size_t>(
        peaks.size(), static_cast<std::size_t>(std::max(0, settings.GetPeakCount())));
    std::size_t chosen = 0;
    double nearest = kPeakCatchDistanceHz;
    for (std::size_t i = 0; i < shown; ++i) {
        // The distance is truncated to whole hertz, so a marker at 1000 Hz is 3 Hz from a peak at
        // 1003.7 Hz. A peak must be nearer than 10 kHz to beat the largest one.
        const double distance = std::fabs(std::trunc(marker - peaks[i].m_dFrequency));
        if (distance < nearest) {
            nearest = distance;
            chosen = i;
        }
    }
    frequency = peaks[chosen].m_dFrequency;
    value = peaks[chosen].m_dPeakValue;
    // Stored for GetMarkerText and GetPeakText.
    m_sPeakText = "PEAK: F = " + FormatValue(frequency, "Hz") +
                  ", VALUE = " + FormatValue(value, GetUnitText());
    return true;
}

} // namespace ombrix
