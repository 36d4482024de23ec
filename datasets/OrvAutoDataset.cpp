/*
 * Keeps a timed series of samples on top of a normal dataset's settings. ParseFrom reads it from
 * transfer text as record columns, a sample label line and one line per sample, AppendSamples
 * grows the live series line by line, and ExportTo writes the same layout back. A cursor selects
 * the current sample, and an index outside the series falls back to the newest one; GetValue,
 * GetFrequency, ExtractSample and the marker text all read through it. The first non-OK validity
 * is kept up to date by NoteValidity, so every path that adds samples calls it. The marker-hold
 * state lives in file-scope globals shared by every series, so it survives the live series being
 * replaced.
 */
#include "datasets/OrvAutoDataset.h"

#include "core/base/LargeMemory.h"

#include "core/base/NumberFormat.h"
#include "core/base/Ombrix.h"
#include "datasets/AnalyserTime.h"
#include "datasets/ColumnWidths.h"
#include "datasets/DataTree.h"
#include "datasets/TransferFields.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace ombrix {

namespace {

// Appends after the user moved the marker during which it stays put.
constexpr int kMarkerHoldAppends = 5;

// One label serves the field text, the exported label line and the prefix match in ParseFrom, so
// the three stay in step.
constexpr const char* kFrequencyLabel = "FREQ[HZ]";

// The columns of a sample line, recorded in the order the sample label line names them.
enum class SampleColumn { Number, Value, Valid, Frequency };

// Shared by every series: the live series is replaced by a new one now and
// then, and the user's marker must not be forgotten with it.
int g_lastSeenCursor = 0;
// Counts down once per append; while it is above zero, FollowNewestSample leaves the cursor where
// it is.
int g_markerHoldCountdown = 0;

// The one exponent form used by every sample value shown in the field texts.
std::string ValueText(double value) {
    return FormatFloat(value, FloatForm::Exponent, 5, 2);
}

// -1 means "no frequency": ExportTo and LeafText test the first sample's frequency against 0 to
// decide whether a frequency column exists.
int FrequencyOrNone(std::string_view text) {
    int frequency = -1;
    return TryParseInt(text, frequency) ? frequency : -1;
}

} // namespace

OrvAutoDataset::OrvAutoDataset(int memNumber, Code probe, Code channel, Code mode,
                               DateTime dateTime)
    : OrvNormalDataset(memNumber, probe, channel, mode, dateTime) {
    // Marks the dataset as a timed series, which is how the list counts it and how StoreLive
    // recognises it.
    m_nDataType = eAuto;
}

// ---- samples ---------------------------------------------------------------

const OrvAutoList* OrvAutoDataset::SampleAt(int i) const {
    // Null for any index outside the series, so every per-sample accessor can supply its own
    // fallback.
    if (i < 0 || i >= GetSampleCount()) return nullptr;
    return &m_Samples[static_cast<std::size_t>(i)];
}

int OrvAutoDataset::CurrentSample() {
    // The clamp is written back into the cursor; on an empty series the cursor becomes -1 and
    // SampleAt then returns null.
    if (m_nCursor < 0 || m_nCursor >= GetSampleCount()) m_nCursor = GetSampleCount() - 1;
    return m_nCursor;
}

void OrvAutoDataset::SetCursor(int index) {
    // For example, with 3 samples an index of 7 or -2 becomes 2; with none it becomes -1.
    if (index < 0 || index >= GetSampleCount()) index = GetSampleCount() - 1;
    m_nCursor = index;
}

void OrvAutoDataset::SetSecondCursor(int index) {
    // Bounded by the first and the last sample index.
    m_nSecondCursor = ClampedSecondCursor(index, 0, GetSampleCount() - 1);
}

double OrvAutoDataset::GetValue() {
    const OrvAutoList* sample = SampleAt(CurrentSample());
    // With no sample (empty series) the value of the normal dataset underneath is returned
    // instead.
    return sample ? sample->m_dValue : OrvNormalDataset::GetValue();
}

int OrvAutoDataset::GetFrequency() {
    const OrvAutoList* sample = SampleAt(CurrentSample());
    return sample ? sample->m_nFrequencyHz : OrvNormalDataset::GetFrequency();
}

Code OrvAutoDataset::GetValid() {
    // Answered from the kept field without passing over the samples.
    return m_nFirstNotOK;
}

void OrvAutoDataset::NoteValidity(Code valid) {
    // Only the first non-OK code is kept; later ones never replace it until ParseFrom resets the
    // field.
    if (m_nFirstNotOK == eValidOK) m_nFirstNotOK = valid;
}

double OrvAutoDataset::GetSampleValue(int i) const {
    const OrvAutoList* sample = SampleAt(i);
    return sample ? sample->m_dValue : 0.0;
}

Code OrvAutoDataset::GetSampleValid(int i) const {
    const OrvAutoList* sample = SampleAt(i);
    return sample ? sample->m_nValid : kNotRead;
}

Code OrvAutoDataset::FirstInvalidInRange(DateTime from, DateTime to) const {
    // Sample i was taken at start + i × step, so nothing can lie before the start.
    if (from < m_dtDateTime) from = m_dtDateTime;
    for (std::size_t i = 0; i < m_Samples.size(); ++i) {
        // For example, with start 10 and step 0.5, sample 3 was taken at 11.5.
        const DateTime taken = m_dtDateTime + static_cast<double>(i) * m_dStep;
        if (taken < from) continue;
        // A sample after the range says nothing about the range, whatever its
        // validity.
        if (taken > to) break;
        // The first non-OK sample in time order decides the result.
        if (m_Samples[i].m_nValid != eValidOK) return m_Samples[i].m_nValid;
    }
    return eValidOK;
}

bool OrvAutoDataset::LastSampleExceeds(const DatasetViewSettings& settings) {
    if (m_Samples.empty()) return false;
    // False on an empty series; a value equal to the threshold does not count as exceeding it.
    return m_Samples.back().m_dValue > settings.GetThreshold(GetValueClass());
}

std::unique_ptr<OrvNormalDataset> OrvAutoDataset::ExtractSample() {
    const OrvAutoList* sample = SampleAt(CurrentSample());
    if (!sample) return nullptr;
    // CurrentSample has already clamped m_nCursor, so this time matches the sample taken.
    auto single = std::make_unique<OrvNormalDataset>(m_nMemNumber, m_nProbe, m_nChannel, m_nMode,
                                                     m_dtDateTime + m_nCursor * m_dStep);
    // The value, validity and frequency come from the sample; the fields below copy the series'
    // settings.
    single->SetValueFields(sample->m_dValue, sample->m_nValid, sample->m_nFrequencyHz);
    single->m_dFilterFrequency = m_dFilterFrequency;
    single->m_nUnit = m_nUnit;
    single->m_nDetection = m_nDetection;
    single->m_nMaxHold = m_nMaxHold;
    single->m_sStandard = m_sStandard;
    single->m_nFilterType = m_nFilterType;
    single->m_nFilter = m_nFilter;
    return single;
}

std::unique_ptr<OrvAutoDataset> OrvAutoDataset::ExtractRange(std::size_t first,
                                                             std::size_t last) const {
    // For example, with 10 samples (2, 4) yields three samples, while (4, 2) or a last index of 10
    // yields nullptr.
    if (first > last || last >= m_Samples.size()) return nullptr;
    auto part =
        std::make_unique<OrvAutoDataset>(m_nMemNumber, m_nProbe, m_nChannel, m_nMode,
                                         m_dtDateTime + static_cast<double>(first) * m_dStep);
    part->m_dStep = m_dStep;
    part->m_dFilterFrequency = m_dFilterFrequency;
    part->m_nUnit = m_nUnit;
    part->m_nDetection = m_nDetection;
    part->m_nMaxHold = m_nMaxHold;
    part->m_sStandard = m_sStandard;
    part->m_nFilterType = m_nFilterType;
    part->m_nFilter = m_nFilter;
    part->m_Samples.assign(m_Samples.begin() + static_cast<std::ptrdiff_t>(first),
                           m_Samples.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    // Numbered as the analyser numbers a series of its own, from its start.
    int number = 1;
    // Renumbered 1..n, and the first non-OK validity is rebuilt from only the copied samples.
    for (OrvAutoList& sample : part->m_Samples) {
        sample.m_nNumber = number++;
        part->NoteValidity(sample.m_nValid);
    }
    // The part holds at least one sample because first <= last was checked.
    part->m_dLastNumber = part->m_Samples.back().m_nNumber;
    part->m_dLastValue = part->m_Samples.back().m_dValue;
    // The cursor starts on the newest sample, as after ParseFrom.
    part->m_nCursor = static_cast<int>(part->m_Samples.size()) - 1;
    return part;
}

bool OrvAutoDataset::AppendSamples(const TransferLines& lines) {
    // Restores the format settings whichever way the loop leaves.
    FormatSettingsScope restore;
    // The live block comes from the analyser, which always writes a point.
    CurrentFormat().DecimalSeparator = '.';
    // Fields are split by the transfer separator that the header set.
    const char separator = TransferSeparator();
    for (const std::string_view line : lines) {
        FieldSplitter fields(line, separator);
        const std::string_view number = fields.Next();
        const std::string_view value = fields.Next();
        // Without number and value a line would become a sample of nothing.
        if (number.empty() || value.empty()) continue;
        OrvAutoList sample;
        // A line whose number or value does not parse is dropped whole.
        if (!TryParseInt(number, sample.m_nNumber) || !TryParseFloat(value, '.', sample.m_dValue))
            continue;
        const std::string_view validity = fields.Next();
        // Validity is optional; when it is absent the sample keeps the validity and frequency
        // OrvAutoList starts with, and no frequency is read.
        if (!validity.empty()) {
            try {
                sample.m_nValid = ParseValid(std::string(validity));
            } catch (const std::invalid_argument&) {
                // An unknown validity text drops the line rather than storing a guess.
                continue;
            }
            const std::string_view frequency = fields.Next();
            // An unparsable frequency becomes -1, "no frequency".
            if (!frequency.empty()) sample.m_nFrequencyHz = FrequencyOrNone(frequency);
        }
        m_Samples.push_back(sample);
        NoteValidity(sample.m_nValid);
        m_dLastNumber = sample.m_nNumber;
        m_dLastValue = sample.m_dValue;
    }
    // Runs even when no line was usable, so the hold countdown advances on every call.
    FollowNewestSample();
    return true;
}

void OrvAutoDataset::FollowNewestSample() {
    // A cursor that differs from the last position set here was moved by the user, or belongs to a
    // series that replaced the previous one.
    if (m_nCursor != g_lastSeenCursor) {
        g_lastSeenCursor = m_nCursor;
        // The hold starts here: this call and the next four leave the cursor (5, then 4 down to
        // 0), and the sixth moves it to the newest sample.
        g_markerHoldCountdown = kMarkerHoldAppends;
    }
    if (g_markerHoldCountdown > 0) {
        --g_markerHoldCountdown;
        return;
    }
    // On an empty series the cursor becomes -1.
    m_nCursor = GetSampleCount() - 1;
    g_lastSeenCursor = m_nCursor;
}

// ---- field texts -------------------------------------------------------------

std::string OrvAutoDataset::FormatStep(int mode) const {
    // The step is written in analyser time notation, which ParseFrom reads back with
    // ParseAnalyserTime.
    return FormatField("STEP", FormatAnalyserTime(m_dStep), mode);
}

std::string OrvAutoDataset::FormatSampleNumber(int i, int mode) const {
    const OrvAutoList* sample = SampleAt(i);
    // An index outside the series gives the label with an empty value.
    return FormatField("N", sample ? DecimalText(sample->m_nNumber) : std::string(), mode);
}

std::string OrvAutoDataset::FormatSampleValue(int i, int mode) const {
    const OrvAutoList* sample = SampleAt(i);
    // The unit is part of the label, as in the exported label line.
    return FormatField("VALUE" + UnitText(m_nUnit, true),
                       sample ? ValueText(sample->m_dValue) : std::string(), mode);
}

std::string OrvAutoDataset::FormatSampleValid(int i, int mode) const {
    const OrvAutoList* sample = SampleAt(i);
    return FormatField("VALID", sample ? ValidText(sample->m_nValid) : std::string(), mode);
}

std::string OrvAutoDataset::FormatSampleFrequency(int i, int mode) const {
    const OrvAutoList* sample = SampleAt(i);
    return FormatField(kFrequencyLabel,
                       sample ? DecimalText(sample->m_nFrequencyHz) : std::string(), mode);
}

// ---- transfer text -----------------------------------------------------------

bool OrvAutoDataset::ParseFrom(const TransferLines& lines, int& index) {
    // Needs at least four lines: record labels, record values, sample labels and one sample line.
    if (index < 0 || lines.size() < static_cast<std::size_t>(index) + 4) return false;
    const std::size_t first = static_cast<std::size_t>(index);
    const char separator = TransferSeparator();

    // Names in the first line are paired with values in the second; the callback returns false for
    // a name it does not know, and that fails the parse.
    const bool known = ReadColumns(lines[first], lines[first + 1], separator,
                                   [this](std::string_view name, std::string_view value) {
                                       if (name == "STANDARD") {
                                           m_sStandard = value;
                                       } else if (name == "MAX") {
                                           m_nMaxHold = ParseMax(std::string(value));
                                       } else if (name == "STEP") {
                                           m_dStep = ParseAnalyserTime(value);
                                       } else if (name == "FILTER") {
                                           ParseFilterField(std::string(value));
                                       } else if (name == "DET") {
                                           m_nDetection = ParseDetectionFIL(std::string(value));
                                       } else {
                                           // Any other name is accepted only when it is one of the
                                           // columns common to all datasets.
                                           return IsCommonColumn(name);
                                       }
                                       return true;
                                   });
    if (!known) return false;

    // Every sample line is read by the one sample label line, so its names are
    // looked at once, not once per sample.
    std::vector<SampleColumn> columns;
    for (FieldSplitter names(lines[first + 2], separator, true); !names.Empty();) {
        const std::string_view name = names.Next();
        // An empty name ends the label list.
        if (name.empty()) break;
        if (name == "N") {
            columns.push_back(SampleColumn::Number);
        } else if (StartsWith(name, "VALUE")) {
            // The unit follows the five characters of "VALUE", as ExportTo writes it.
            m_nUnit = ParseUnit(std::string(name.substr(5)));
            columns.push_back(SampleColumn::Value);
        } else if (name == "VALID") {
            columns.push_back(SampleColumn::Valid);
        } else if (StartsWith(name, kFrequencyLabel)) {
            columns.push_back(SampleColumn::Frequency);
        } else {
            // An unknown column fails the parse before any sample is touched.
            return false;
        }
    }

    // Replaces any samples read before and restarts the first-non-OK tracking.
    m_Samples = {};
    m_nFirstNotOK = eValidOK;
    // Counted once: the loop then reads exactly these lines, into room of
    // their size (100,000 short series must not hold room for long ones).
    const std::size_t sampleLines = ValueLineCount(lines, first + 3);
    // Room for exactly the counted lines, advised and prepared before filling so the pages are
    // ready.
    m_Samples.reserve(sampleLines);
    AdviseHugePagesFor(m_Samples);
    PreparePagesFor(m_Samples);
    // Uses the decimal separator in force, which the header set, unlike AppendSamples, which
    // forces a point.
    const char decimal = CurrentFormat().DecimalSeparator;
    std::size_t line = first + 3;
    for (;; ++line) {
        OrvAutoList& sample = m_Samples.emplace_back();
        FieldSplitter values(lines[line], separator);
        // Each field is read in the column order of the label line.
        for (SampleColumn column : columns) {
            const std::string_view value = values.Next();
            switch (column) {
            case SampleColumn::Number:
                sample.m_nNumber = ParseInt(value);
                break;
            case SampleColumn::Value:
                sample.m_dValue = ParseFloat(value, decimal);
                break;
            case SampleColumn::Valid:
                sample.m_nValid = ReadValid(value);
                break;
            case SampleColumn::Frequency:
                sample.m_nFrequencyHz = FrequencyOrNone(value);
                break;
            }
        }
        // Keeps GetValid and the last number and value current as each sample lands.
        NoteValidity(sample.m_nValid);
        m_dLastNumber = sample.m_nNumber;
        m_dLastValue = sample.m_dValue;
        if (line + 1 >= first + 3 + sampleLines) break;
    }

    // index now points at the first line after the samples, where the base reads what follows.
    index = static_cast<int>(line + 1);
    // The cursor starts on the newest sample.
    m_nCursor = GetSampleCount() - 1;
    OrvDataset::ParseFrom(lines, index);
    return true;
}

void OrvAutoDataset::ExportTo(LineList& lines, bool csv) {
    RecordCells cells;
    AddCommonCells(cells);
    // A column without a value would leave an empty name in the label line,
    // which ends or fails the reading of the record; such columns are left out.
    if (m_nMode == eSTD && !m_sStandard.empty())
        cells.Add(FormatStandard(1), FormatStandard(0), kStandardWidth);
    AddDateTimeCells(cells);
    cells.Add(FormatStep(1), FormatStep(0), kStepWidth);
    // Filter and detection belong to FST mode and are written only when they were read.
    if (m_nMode == eFST) {
        if (m_nFilterType != kNotRead) cells.Add(FormatFilter(1), FormatFilter(0), kFilterWidth);
        if (m_nDetection != kNotRead)
            cells.Add(FormatDetection(1), FormatDetection(0), kDetectionWidth);
    }

    // Room for the samples plus the record lines and the sample label line.
    lines.RequireRoomFor(m_Samples.size() + 3);
    AddRecordLines(lines, cells);

    // The frequency column is written only when the first sample has a frequency, matching how
    // LeafText decides.
    const bool withFrequency = !m_Samples.empty() && m_Samples.front().m_nFrequencyHz >= 0;
    std::string labels;
    AppendCell(labels, "N", kNumberWidth);
    AppendCell(labels, "VALUE" + UnitText(m_nUnit, true), kValueWidth);
    AppendCell(labels, "VALID", kValidWidth);
    if (withFrequency) AppendCell(labels, kFrequencyLabel, kFrequencyWidth);
    // The label line ends without a trailing separator.
    StripLastSeparator(labels);
    lines.Add(std::move(labels));

    // Writes every sample from the first.
    ExportSampleLines(lines, 0);
    // The base writes what follows the samples.
    OrvDataset::ExportTo(lines, csv);
}

void OrvAutoDataset::ExportSampleLines(LineList& lines, int from) const {
    const bool withFrequency = !m_Samples.empty() && m_Samples.front().m_nFrequencyHz >= 0;
    // The sample lines are built in the file text itself, cell by cell.
    const std::string_view separator = GetExportSeparator();
    const char decimal = CurrentFormat().DecimalSeparator;
    // A negative `from` counts as 0; one at or beyond the count writes nothing.
    const std::size_t first = static_cast<std::size_t>(std::max(from, 0));
    if (first >= m_Samples.size()) return;
    // Reserves the full cell widths per line plus two characters, with the frequency column
    // counted whether or not it is written.
    lines.ReserveText((m_Samples.size() - first) *
                      (kNumberWidth + kValueWidth + kValidWidth + kFrequencyWidth + 2));
    for (std::size_t i = first; i < m_Samples.size(); ++i) {
        const OrvAutoList& sample = m_Samples[i];
        // Each line is composed directly in the list's text, cell by cell, with the same widths as
        // the label line.
        lines.AddInPlace([&](std::string& text) {
            CellWriter cell(text, separator);
            cell.Decimal(sample.m_nNumber, kNumberWidth);
            cell.Exponent(sample.m_dValue, decimal, kValueWidth);
            cell.Text(ValidCellText(sample.m_nValid), kValidWidth);
            if (withFrequency) cell.Decimal(sample.m_nFrequencyHz, kFrequencyWidth);
            cell.Finish();
        });
    }
}

// ---- tree and texts ----------------------------------------------------------

std::string OrvAutoDataset::SampleNodeText(int i, bool withFrequency) const {
    // Cells are joined with ";  " and each ends in ";".
    std::string text = FormatSampleNumber(i, 2) + ";  " + FormatSampleValue(i, 2) + ";  " +
                       FormatSampleValid(i, 2) + ";";
    if (withFrequency) text += "  " + FormatSampleFrequency(i, 2) + ";";
    return text;
}

std::string OrvAutoDataset::LeafText(std::size_t i) const {
    // The samples of a series share their columns: the frequency is shown
    // when the series has one, as the export writes it.
    const bool withFrequency = !m_Samples.empty() && m_Samples.front().m_nFrequencyHz >= 0;
    return SampleNodeText(static_cast<int>(i), withFrequency);
}

void OrvAutoDataset::AddChildNodes(DataTree& nodes, DataTreeNode* node) {
    // Holds the settings shown as leaves; which ones depends on the mode.
    DataTreeNode* configuration = nodes.AddChild(node, "Configuration", NodeData{this});
    AddLeaf(nodes, configuration, FormatProbe(2));
    AddLeaf(nodes, configuration, FormatChannel(2));
    if (m_nMode == eFST) {
        AddLeaf(nodes, configuration, FormatFilter(2));
        AddLeaf(nodes, configuration, FormatDetection(2));
    } else if (m_nMode == eSTD) {
        AddLeaf(nodes, configuration, FormatStandard(2));
    }
    AddLeaf(nodes, configuration, FormatStep(2));
    DataTreeNode* values = nodes.AddChild(node, "Values", NodeData{this});
    // The samples are not built as nodes: the tree is told how many leaves there are and asks
    // LeafText for each one.
    nodes.SetLeafCount(values, static_cast<std::size_t>(GetSampleCount()));
}

DataTreeNode* OrvAutoDataset::AddToTree(DataTree& nodes, DataTreeNode* parent) {
    // The base creates the dataset's node or finds the existing one.
    DataTreeNode* node = OrvDataset::AddToTree(nodes, parent);
    // The live series calls this every tick: a node already expanded shows
    // the samples appended since as new rows.
    if (!node->ChildrenPending() && node->LastChild())
        nodes.SetLeafCount(node->LastChild(), static_cast<std::size_t>(GetSampleCount()));
    return node;
}

std::string OrvAutoDataset::GetInfoText() {
    // Step, filter, standard and detection follow the base's text on a new line.
    return OrvDataset::GetInfoText() + "\n" + FormatStep(2) + ", " + FormatFilter(2) + ", " +
           StandardAndDetection(FormatStandard(2), FormatDetection(2));
}

std::string OrvAutoDataset::GetMarkerText(const DatasetViewSettings& settings) {
    // Empty when the marker is hidden or the series holds no sample.
    if (!settings.GetMarkerVisible()) return {};
    const OrvAutoList* sample = SampleAt(CurrentSample());
    if (!sample) return {};
    // A non-OK sample shows its validity text instead of a value.
    const std::string value = sample->m_nValid != eValidOK
                                  ? ValidText(sample->m_nValid)
                                  : FormatValue(sample->m_dValue, GetUnitText());
    // The time is that of the sample under the cursor.
    return "MARKER: Time = " + TimeToStr(m_dtDateTime + m_dStep * m_nCursor) + ", VALUE = " + value;
}

} // namespace ombrix
