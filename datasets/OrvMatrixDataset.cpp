/*
 * Reads, writes and navigates a grid of measured points, each with its own X, Y and Z index, time,
 * value and settings. ParseFrom reads the header pair, then a point label line that fixes the
 * column order, then one point per line until the next part starts. While reading, it widens the
 * extent over the axes present and records in m_FirstAt the first point met at each position.
 * Value look-ups and the marker go through m_FirstAt and the extent, so both must be rebuilt
 * together with m_Points. ExportTo writes the same layout back with labels that ReadPointColumns
 * accepts.
 */
#include "datasets/OrvMatrixDataset.h"

#include "core/base/ConvertError.h"
#include "core/base/NumberFormat.h"
#include "core/base/Ombrix.h"
#include "datasets/AnalyserTime.h"
#include "datasets/ColumnWidths.h"
#include "datasets/DataTree.h"
#include "datasets/TransferFields.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace ombrix {

namespace {

// Axes 0, 1 and 2 are X, Y and Z, in the order used by Position and by the marker fields.
constexpr int kAxisCount = 3;

// Written as the label of the frequency column, and matched as a prefix when read.
constexpr const char* kFrequencyLabel = "FREQ[HZ]";

// One entry per point column, kept in label line order so that ReadPoint can take the values by
// position.
enum class PointColumn { Number, X, Y, Z, Time, MaxHold, Value, Valid, Frequency };

std::string ValueText(double value) {
    return FormatFloat(value, FloatForm::Exponent, 5, 2);
}

// The point label line's names, looked at once for all point lines. Empty when
// a name is not one of a point's.
std::optional<std::vector<PointColumn>> ReadPointColumns(std::string_view labels, char separator,
                                                         Code& unit) {
    std::vector<PointColumn> columns;
    for (FieldSplitter names(labels, separator, true); !names.Empty();) {
        const std::string_view name = names.Next();
        // An empty name ends the list, so any columns after it are never read.
        if (name.empty()) break;
        if (name == "N") {
            columns.push_back(PointColumn::Number);
        } else if (name == "X") {
            columns.push_back(PointColumn::X);
        } else if (name == "Y") {
            columns.push_back(PointColumn::Y);
        } else if (name == "Z") {
            columns.push_back(PointColumn::Z);
        } else if (name == "TIME") {
            columns.push_back(PointColumn::Time);
        } else if (name == "MAX") {
            columns.push_back(PointColumn::MaxHold);
        } else if (StartsWith(name, "VALUE")) {
            // The text after VALUE is the unit; if there are several VALUE columns, the last one's
            // unit is kept.
            unit = ParseUnit(std::string(name.substr(5)));
            columns.push_back(PointColumn::Value);
        } else if (name == "VALID") {
            columns.push_back(PointColumn::Valid);
        } else if (StartsWith(name, kFrequencyLabel)) {
            columns.push_back(PointColumn::Frequency);
        } else {
            // A single unknown name rejects the whole grid, not just that column.
            return std::nullopt;
        }
    }
    return columns;
}

// False when a value of the line does not convert: the point is left out.
bool ReadPoint(std::string_view line, const std::vector<PointColumn>& columns, char separator,
               char decimal, OrvMatrixList& point) {
    // Values are taken in column order. Fields without a column keep the point's defaults: -1,
    // kNotRead, or time 0.
    FieldSplitter values(line, separator);
    try {
        for (PointColumn column : columns) {
            const std::string_view value = values.Next();
            switch (column) {
            case PointColumn::Number:
                point.m_nNumber = ParseInt(value);
                break;
            case PointColumn::X:
                point.m_nX = ParseInt(value);
                break;
            case PointColumn::Y:
                point.m_nY = ParseInt(value);
                break;
            case PointColumn::Z:
                point.m_nZ = ParseInt(value);
                break;
            case PointColumn::Time:
                point.m_dtTime = ParseAnalyserTime(value);
                break;
            case PointColumn::MaxHold:
                point.m_nMaxHold = ParseMax(std::string(value));
                break;
            case PointColumn::Value:
                point.m_dValue = ParseFloat(value, decimal);
                break;
            case PointColumn::Valid:
                point.m_nValid = ParseValid(std::string(value));
                break;
            case PointColumn::Frequency:
                point.m_nFrequencyHz = ParseInt(value);
                break;
            }
        }
    } catch (const ConvertError&) {
        // The caller drops the partly filled point when this returns false.
        return false;
    } catch (const std::invalid_argument&) {
        return false;
    }
    return true;
}

// The DATE cell as the data list reads it (the conventions of the transfer);
// failing that, as this program writes it (the export date picture), so that
// an exported grid reads back whatever the two pictures are.
DateTime ReadDateCell(const std::string& text) {
    // An empty DATE cell gives 0, so the record's date-time is then just the first point's time.
    if (text.empty()) return 0;
    const FormatSettings& current = CurrentFormat();
    DateTime date = 0;
    if (TryStrToDate(text, current, date)) return date;
    if (TryParseByPicture(text, GetExportFormat(ExportFormatKind::Date, true), current, date))
        return date;
    // This ConvertError is not caught in ParseFrom and leaves it.
    throw ConvertError("'" + text + "' is not a valid date");
}

} // namespace

// X fills the upper 32 bits and Y the lower 32. Each goes through uint32 first, so a negative
// index keeps its bits instead of spreading its sign over the upper half. Z is then mixed in with
// a multiply, shifts and XOR. Example: (1, 2, z) starts from h = 2^32 + 2.
std::size_t OrvMatrixDataset::PositionHash::operator()(const Position& p) const noexcept {
    const auto word = [](int v) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v));
    };
    std::uint64_t h = (word(p[0]) << 32) | word(p[1]);
    h ^= word(p[2]) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
}

OrvMatrixDataset::OrvMatrixDataset(int memNumber, Code probe, Code channel, Code mode,
                                   DateTime dateTime)
    : OrvNormalDataset(memNumber, probe, channel, mode, dateTime) {
    m_nDataType = eMatrix;
}

// ---- points by position ------------------------------------------------------

const OrvMatrixList* OrvMatrixDataset::PointAt(int i) const {
    if (i < 0 || i >= GetPointCount()) return nullptr;
    return &m_Points[static_cast<std::size_t>(i)];
}

const OrvMatrixList* OrvMatrixDataset::FirstPointAt(const Position& position) const {
    const auto it = m_FirstAt.find(position);
    // m_FirstAt keeps only the first point read at each position; later points at that position
    // are stored but cannot be found here.
    return it == m_FirstAt.end() ? nullptr : &m_Points[it->second];
}

bool OrvMatrixDataset::PointExists(const Position& position) const {
    // A point with a negative value counts as absent, the same as a missing point, because
    // GetValueAt gives -1.0 for both.
    return GetValueAt(position[0], position[1], position[2]) >= 0;
}

double OrvMatrixDataset::GetValueAt(int x, int y, int z) const {
    const OrvMatrixList* point = FirstPointAt({x, y, z});
    return point ? point->m_dValue : -1.0;
}

Code OrvMatrixDataset::GetValidAt(int x, int y, int z) const {
    const OrvMatrixList* point = FirstPointAt({x, y, z});
    // With no point at the position, the cell is reported as eValidOK.
    return point ? point->m_nValid : Code{eValidOK};
}

Code OrvMatrixDataset::GetValid() {
    // Gives the first non-OK validity in read order; gives eValidOK when every point is OK or
    // there are no points.
    for (const OrvMatrixList& point : m_Points)
        if (point.m_nValid != eValidOK) return point.m_nValid;
    return eValidOK;
}

void OrvMatrixDataset::GetExtent(int& minX, int& maxX, int& minY, int& maxY, int& minZ,
                                 int& maxZ) const {
    minX = m_nMinX;
    maxX = m_nMaxX;
    minY = m_nMinY;
    maxY = m_nMaxY;
    minZ = m_nMinZ;
    maxZ = m_nMaxZ;
}

double OrvMatrixDataset::GetMaxValue() const {
    // Starts at 0, so an empty grid, or one with only negative values, gives 0.
    double largest = 0;
    for (const OrvMatrixList& point : m_Points)
        largest = std::max(largest, point.m_dValue);
    return largest;
}

// Axes missing from the label line are not widened and keep the start values ParseFrom set.
void OrvMatrixDataset::Widen(const OrvMatrixList& point, const std::array<bool, 3>& axesRead) {
    const auto widen = [](bool read, int value, int& minimum, int& maximum) {
        if (!read) return;
        maximum = std::max(maximum, value);
        minimum = std::min(minimum, value);
    };
    widen(axesRead[0], point.m_nX, m_nMinX, m_nMaxX);
    widen(axesRead[1], point.m_nY, m_nMinY, m_nMaxY);
    widen(axesRead[2], point.m_nZ, m_nMinZ, m_nMaxZ);
}

// The bounds are inclusive on all three axes.
bool OrvMatrixDataset::InExtent(const Position& p) const {
    return p[0] >= m_nMinX && p[0] <= m_nMaxX && p[1] >= m_nMinY && p[1] <= m_nMaxY &&
           p[2] >= m_nMinZ && p[2] <= m_nMaxZ;
}

// Every walk of the marker search runs with X outermost and Z innermost, so
// the point it meets first is the smallest position in that order. Looking
// through the points instead of the cells keeps a sparse grid with far-apart
// indices from turning one marker move into billions of look-ups.
std::optional<OrvMatrixDataset::Position> OrvMatrixDataset::FirstExisting(std::optional<int> axis,
                                                                          int index) const {
    std::optional<Position> first;
    for (const auto& [position, pointIndex] : m_FirstAt) {
        // With an axis given, only the plane where that coordinate equals index is searched;
        // without one, all points are.
        if (axis && position[static_cast<std::size_t>(*axis)] != index) continue;
        if (!InExtent(position) || m_Points[pointIndex].m_dValue < 0) continue;
        // Positions compare X first, then Y, then Z, so (1, 9, 9) comes before (2, 0, 0).
        if (!first || position < *first) first = position;
    }
    return first;
}

void OrvMatrixDataset::MoveMarker(int x, int y, int z) {
    const Position wanted{x, y, z};
    // A position outside the extent leaves the marker where it is.
    if (!InExtent(wanted)) return;
    const auto place = [this](const Position& p) {
        m_nMarkerX = p[0];
        m_nMarkerY = p[1];
        m_nMarkerZ = p[2];
    };
    const bool exists = PointExists(wanted);
    if (!exists) {
        // The plane of the first axis the user moved along that holds a point.
        const std::array<int, kAxisCount> marker{m_nMarkerX, m_nMarkerY, m_nMarkerZ};
        // Example: the marker is at (1, 1, 1) and asked to move to an empty (1, 3, 1). Only Y
        // differs, so the marker goes to the smallest point with Y = 3. If that plane is empty
        // too, it goes to the smallest point of the whole grid; if the grid has none, it does not
        // move.
        for (int axis = 0; axis < kAxisCount; ++axis) {
            const auto a = static_cast<std::size_t>(axis);
            if (wanted[a] == marker[a]) continue;
            if (const auto found = FirstExisting(axis, wanted[a])) {
                place(*found);
                return;
            }
        }
        if (const auto found = FirstExisting(std::nullopt, 0)) place(*found);
        return;
    }
    place(wanted);
}

void OrvMatrixDataset::SetSecondCursor(int index) {
    if (m_Points.empty()) {
        m_nSecondCursor = -1;
        return;
    }
    // The lowest minimum and the highest maximum over all three axes are passed as the cursor's
    // bounds.
    m_nSecondCursor = ClampedSecondCursor(index, std::min({m_nMinX, m_nMinY, m_nMinZ}),
                                          std::max({m_nMaxX, m_nMaxY, m_nMaxZ}));
}

void OrvMatrixDataset::GetMarker(int& x, int& y, int& z) const {
    x = m_nMarkerX;
    y = m_nMarkerY;
    z = m_nMarkerZ;
}

std::string OrvMatrixDataset::FormatAxisPosition(int axis, int index,
                                                 const DatasetViewSettings& settings) const {
    // With a positive distance the index is shown in metres, with index 1 at the offset: offset
    // 0.5, distance 2 and index 3 give 0.5 + 2 * 2 = 4.5. Otherwise the bare index is shown.
    const double distance = settings.GetIndexDistance(axis);
    if (distance > 0)
        return FormatValue(
            settings.GetIndexOffset(axis) + distance * (static_cast<double>(index) - 1), "m");
    return DecimalText(index);
}

// ---- field texts -------------------------------------------------------------

std::string OrvMatrixDataset::FormatPointNumber(int i, int mode) const {
    // An i out of range gives the label with an empty value; every FormatPoint method below does
    // the same.
    const OrvMatrixList* point = PointAt(i);
    return FormatField("N", point ? DecimalText(point->m_nNumber) : std::string(), mode);
}

std::string OrvMatrixDataset::FormatPointValue(int i, int mode) const {
    const OrvMatrixList* point = PointAt(i);
    return FormatField("VALUE" + UnitText(m_nUnit, true),
                       point ? ValueText(point->m_dValue) : std::string(), mode);
}

std::string OrvMatrixDataset::FormatPointValid(int i, int mode) const {
    const OrvMatrixList* point = PointAt(i);
    return FormatField("VALID", point ? ValidText(point->m_nValid) : std::string(), mode);
}

std::string OrvMatrixDataset::FormatPointX(int i, int mode) const {
    const OrvMatrixList* point = PointAt(i);
    return FormatField("X", point ? DecimalText(point->m_nX) : std::string(), mode);
}

std::string OrvMatrixDataset::FormatPointY(int i, int mode) const {
    const OrvMatrixList* point = PointAt(i);
    return FormatField("Y", point ? DecimalText(point->m_nY) : std::string(), mode);
}

std::string OrvMatrixDataset::FormatPointZ(int i, int mode) const {
    const OrvMatrixList* point = PointAt(i);
    return FormatField("Z", point ? DecimalText(point->m_nZ) : std::string(), mode);
}

std::string OrvMatrixDataset::FormatPointTime(int i, int mode) const {
    const OrvMatrixList* point = PointAt(i);
    return FormatField("TIME", point ? FormatAnalyserTime(point->m_dtTime) : std::string(), mode);
}

std::string OrvMatrixDataset::FormatPointMaxHold(int i, int mode) const {
    const OrvMatrixList* point = PointAt(i);
    return FormatField("MAX", point ? MaxText(point->m_nMaxHold) : std::string(), mode);
}

std::string OrvMatrixDataset::FormatPointFrequency(int i, int mode) const {
    const OrvMatrixList* point = PointAt(i);
    return FormatField(kFrequencyLabel, point ? DecimalText(point->m_nFrequencyHz) : std::string(),
                       mode);
}

// ---- transfer text -----------------------------------------------------------

bool OrvMatrixDataset::ParseFrom(const TransferLines& lines, int& index) {
    // At least four lines are needed: the header pair, the point label line and one point line.
    if (index < 0 || lines.size() < static_cast<std::size_t>(index) + 4) return false;
    const std::size_t first = static_cast<std::size_t>(index);
    const char separator = TransferSeparator();

    std::string dateText;
    const bool known =
        ReadColumns(lines[first], lines[first + 1], separator,
                    [this, &dateText](std::string_view name, std::string_view value) {
                        // DATE is kept as text and read only after the points, because the
                        // record's date-time needs the first point's time.
                        if (name == "STANDARD") {
                            m_sStandard = value;
                        } else if (name == "DATE") {
                            dateText = value;
                        } else if (name == "FILTER") {
                            ParseFilterField(std::string(value));
                        } else if (name == "DET") {
                            m_nDetection = ParseDetectionFIL(std::string(value));
                        } else {
                            // Each point carries its own time.
                            return name != "TIME" && IsCommonColumn(name);
                        }
                        return true;
                    });
    if (!known) return false;
    // The VALUE label also sets m_nUnit here.
    const auto columns = ReadPointColumns(lines[first + 2], separator, m_nUnit);
    if (!columns) return false;
    const auto reads = [&columns](PointColumn column) {
        return std::find(columns->begin(), columns->end(), column) != columns->end();
    };
    const std::array<bool, kAxisCount> axesRead{reads(PointColumn::X), reads(PointColumn::Y),
                                                reads(PointColumn::Z)};

    // All point state is reset together, because m_FirstAt holds indices into m_Points. The extent
    // starts over with its maxima at 0 and its minima at kExtentStartMin.
    m_Points = {};
    m_Points.reserve(ValueLineCount(lines, first + 3));
    m_FirstAt.clear();
    m_nMinX = m_nMinY = m_nMinZ = kExtentStartMin;
    m_nMaxX = m_nMaxY = m_nMaxZ = 0;
    // Point values are read with the current format's decimal separator.
    const char decimal = CurrentFormat().DecimalSeparator;
    std::size_t line = first + 3;
    // The first point line is always read, which the size check allows. Reading stops at the last
    // line, or before a line that starts the next part.
    for (;; ++line) {
        OrvMatrixList point;
        // Only points that are kept widen the extent: a dropped point must not
        // leave an empty row in the views.
        if (ReadPoint(lines[line], *columns, separator, decimal, point)) {
            Widen(point, axesRead);
            // try_emplace leaves an existing entry alone, so the first point at a position wins.
            // The size is taken before push_back, so it is the new point's index.
            m_FirstAt.try_emplace(Position{point.m_nX, point.m_nY, point.m_nZ}, m_Points.size());
            m_Points.push_back(point);
        }
        if (line + 1 >= lines.size() || StartsNextPart(lines[line + 1])) break;
    }
    // index moves past the points even when false is returned just below.
    index = static_cast<int>(line + 1);
    // The record's date-time is the date of the record and the time of its
    // first point; without a point there is none.
    if (m_Points.empty()) return false;
    const DateTime date = ReadDateCell(dateText);
    const DateTime time = m_Points.front().m_dtTime;
    // For a negative date the time is subtracted instead of added.
    m_dtDateTime = date >= 0 ? date + time : date - time;
    // The base class reads on from the line after the last point.
    OrvDataset::ParseFrom(lines, index);
    return true;
}

bool OrvMatrixDataset::WritesFrequency() const {
    // The grid's own frequency is never read, but its points' are: they are
    // written whenever one of them has one, so that they read back.
    if (m_nFrequency >= 0) return true;
    return std::any_of(m_Points.begin(), m_Points.end(),
                       [](const OrvMatrixList& p) { return p.m_nFrequencyHz >= 0; });
}

// Writes in the order ParseFrom reads: header pair, point label line, then one line per point.
void OrvMatrixDataset::ExportTo(LineList& lines, bool csv) {
    RecordCells cells;
    AddCommonCells(cells);
    // A column without a value would leave an empty name in the label line,
    // which ends or fails the reading of the record; such columns are left out.
    if (m_nMode == eSTD && !m_sStandard.empty())
        cells.Add(FormatStandard(1), FormatStandard(0), kStandardWidth);
    cells.Add(FormatDate(1), FormatDate(0), kDateWidth);
    if (m_nMode == eFST) {
        if (m_nFilterType != kNotRead) cells.Add(FormatFilter(1), FormatFilter(0), kFilterWidth);
        if (m_nDetection != kNotRead)
            cells.Add(FormatDetection(1), FormatDetection(0), kDetectionWidth);
    }

    // Makes room for the header pair, the label line and one line per point.
    lines.RequireRoomFor(m_Points.size() + 3);
    AddRecordLines(lines, cells);

    // Decided once, so the label line and every point line agree on whether the frequency column
    // is present.
    const bool withFrequency = WritesFrequency();
    std::string labels;
    // These names match ReadPointColumns, so the grid reads back. TIME here is the per-point
    // column, which the header reader rejects.
    AppendCell(labels, "N", kNumberWidth);
    AppendCell(labels, "X", kIndexWidth);
    AppendCell(labels, "Y", kIndexWidth);
    AppendCell(labels, "Z", kIndexWidth);
    AppendCell(labels, "TIME", kTimeWidth);
    AppendCell(labels, "MAX", kMaxHoldWidth);
    AppendCell(labels, "VALUE" + UnitText(m_nUnit, true), kValueWidth);
    AppendCell(labels, "VALID", kValidWidth);
    if (withFrequency) AppendCell(labels, kFrequencyLabel, kFrequencyWidth);
    StripLastSeparator(labels);
    lines.Add(std::move(labels));

    // One line buffer for all points: no allocation per line.
    std::string line;
    line.reserve(96);
    for (const OrvMatrixList& point : m_Points) {
        line.clear();
        AppendCell(line, DecimalText(point.m_nNumber), kNumberWidth);
        AppendCell(line, DecimalText(point.m_nX), kIndexWidth);
        AppendCell(line, DecimalText(point.m_nY), kIndexWidth);
        AppendCell(line, DecimalText(point.m_nZ), kIndexWidth);
        AppendCell(line, FormatAnalyserTime(point.m_dtTime), kTimeWidth);
        AppendCell(line, MaxText(point.m_nMaxHold), kMaxHoldWidth);
        AppendCell(line, ValueText(point.m_dValue), kValueWidth);
        AppendCell(line, ValidText(point.m_nValid), kValidWidth);
        if (withFrequency) AppendCell(line, DecimalText(point.m_nFrequencyHz), kFrequencyWidth);
        lines.Add(line);
    }
    OrvDataset::ExportTo(lines, csv);
}

// ---- tree and texts ----------------------------------------------------------

std::string OrvMatrixDataset::PointNodeText(int i, bool withFrequency) const {
    // Joins the fields with semicolons; the frequency comes last, and only when the grid writes
    // it.
    std::string text = FormatPointNumber(i, 2) + ";  " + FormatPointValue(i, 2) + ";  " +
                       FormatPointValid(i, 2) + ";  " + FormatPointX(i, 2) + ";  " +
                       FormatPointY(i, 2) + ";  " + FormatPointZ(i, 2) + ";  " +
                       FormatPointTime(i, 2) + ";  " + FormatPointMaxHold(i, 2) + ";";
    if (withFrequency) text += "  " + FormatPointFrequency(i, 2) + ";";
    return text;
}

std::string OrvMatrixDataset::LeafText(std::size_t i) const {
    // Whether to show the frequency is decided again for each leaf, from all points.
    return PointNodeText(static_cast<int>(i), WritesFrequency());
}

// The mode decides the configuration leaves: filter and detection for eFST, the standard for eSTD,
// and neither otherwise.
void OrvMatrixDataset::AddChildNodes(DataTree& nodes, DataTreeNode* node) {
    DataTreeNode* configuration = nodes.AddChild(node, "Configuration", NodeData{this});
    AddLeaf(nodes, configuration, FormatProbe(2));
    AddLeaf(nodes, configuration, FormatChannel(2));
    if (m_nMode == eFST) {
        AddLeaf(nodes, configuration, FormatFilter(2));
        AddLeaf(nodes, configuration, FormatDetection(2));
    } else if (m_nMode == eSTD) {
        AddLeaf(nodes, configuration, FormatStandard(2));
    }

    DataTreeNode* values = nodes.AddChild(node, "Values", NodeData{this});
    // Only the number of point leaves is set here, instead of one AddLeaf per point as in the
    // configuration node.
    nodes.SetLeafCount(values, static_cast<std::size_t>(GetPointCount()));
}

std::string OrvMatrixDataset::GetInfoText() {
    return OrvDataset::GetInfoText() + "\n" + FormatFilter(2) + ", " +
           StandardAndDetection(FormatStandard(2), FormatDetection(2));
}

std::string OrvMatrixDataset::GetMarkerText(const DatasetViewSettings& settings) {
    // Gives empty text when the marker is hidden. At a position without a point, GetValueAt gives
    // -1.0, which is then shown as the value.
    if (!settings.GetMarkerVisible()) return {};
    return "MARKER: X: " + FormatAxisPosition(0, m_nMarkerX, settings) +
           " Y: " + FormatAxisPosition(1, m_nMarkerY, settings) +
           " Z: " + FormatAxisPosition(2, m_nMarkerZ, settings) +
           "  VALUE: " + FormatValue(GetValueAt(m_nMarkerX, m_nMarkerY, m_nMarkerZ), GetUnitText());
}

} // namespace ombrix
