/*
 * Implements the behaviour shared by every dataset: the field texts, the trailing comment of a
 * record in the transfer text (written by ExportTo after a kind's own lines, read back by
 * ParseFrom up to the next MEM# line), the dataset's tree node, and the cursor and value-class
 * helpers that kinds build on. Three pieces of state sit outside any one dataset: the transfer
 * separator, a program-wide count of export marks and a per-thread flag set by KeepExportMarks. A
 * tree node is made by AddToTree first; ExpandNode later builds its sub-nodes once through the
 * kind's AddChildNodes.
 */
#include "datasets/OrvDataset.h"

#include "datasets/ColumnWidths.h"
#include "datasets/DataTree.h"
#include "datasets/TransferFields.h"

#include <algorithm>
#include <atomic>
#include <string_view>

namespace ombrix {

namespace {

// One value for the whole program, read by ParseFrom through TransferSeparator while a comment
// line is split.
char g_transferSeparator = ',';
// Atomic so that marks set on any thread are counted; it is only ever incremented.
std::atomic<unsigned long> g_exportMarks{0};
// Per thread, so a KeepExportMarks on one thread leaves exports on other threads marking as usual.
thread_local bool t_keepExportMarks = false;

// The lines of a comment as they are written: one per line break, so every
// written line ends the way the file's lines do.
std::vector<std::string_view> CommentLines(std::string_view comment) {
    // For example "a\r\nb" gives "a" and "b", while "a\n" gives "a" and an empty last line, so a
    // trailing line break is written back as a line.
    std::vector<std::string_view> result;
    while (true) {
        const auto end = comment.find('\n');
        std::string_view line = comment.substr(0, end);
        // Dropping the carriage return makes text with CRLF breaks split into the same lines as
        // text with bare line feeds.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        result.push_back(line);
        if (end == std::string_view::npos) break;
        comment.remove_prefix(end + 1);
    }
    return result;
}

} // namespace

OrvDataset::OrvDataset(int memNumber, Code dataType, Code probe, Code channel, Code mode,
                       DateTime dateTime)
    : m_nMode(mode), m_nChannel(channel), m_nProbe(probe), m_nDataType(dataType),
      m_nMemNumber(memNumber), m_dtDateTime(dateTime) {
    SetExportSeparator(true);
}

// The previous flag is kept so that nested guards give back the outer guard's state rather than
// switching marks back on.
KeepExportMarks::KeepExportMarks() : m_previous(t_keepExportMarks) {
    t_keepExportMarks = true;
}

KeepExportMarks::~KeepExportMarks() {
    t_keepExportMarks = m_previous;
}

void OrvDataset::SetExported(bool exported) {
    // Only a change from not exported to exported counts, so marking a dataset twice grows the
    // count once.
    if (exported && !m_bExported) ++g_exportMarks;
    m_bExported = exported;
}

unsigned long OrvDataset::ExportMarkCount() {
    return g_exportMarks.load();
}

char OrvDataset::TransferSeparator() {
    return g_transferSeparator;
}

void OrvDataset::SetTransferSeparator(char separator) {
    g_transferSeparator = separator;
}

std::string OrvDataset::FormatField(const std::string& label, const std::string& value, int mode) {
    return ombrix::FormatField(label, value, mode);
}

std::string OrvDataset::FormatMemNumber(int mode) const {
    return FormatField("MEM#", DecimalText(m_nMemNumber), mode);
}

std::string OrvDataset::FormatDataType(int mode) const {
    static constexpr const char* kLetters[] = {"N", "A", "M", "L", "V"};
    // The letter is chosen by the offset from eNormal, so eNormal + 2 gives "M"; any code outside
    // eNormal..eVector gives "?".
    const bool known = m_nDataType >= eNormal && m_nDataType <= eVector;
    return FormatField("D", known ? kLetters[m_nDataType - eNormal] : "?", mode);
}

std::string OrvDataset::FormatProbe(int mode) const {
    return FormatField("PROBE", ProbeText(m_nProbe), mode);
}

std::string OrvDataset::FormatChannel(int mode) const {
    return FormatField("CHN", ChannelText(m_nChannel), mode);
}

std::string OrvDataset::FormatMode(int mode) const {
    return FormatField("MODE", ModeText(m_nMode), mode);
}

std::string OrvDataset::FormatDate(int mode) const {
    // The label form skips formatting the date, which is not needed for it.
    if (mode == 1) return "DATE";
    return FormatField(
        "DATE", FormatDateTime(GetExportFormat(ExportFormatKind::Date, true), m_dtDateTime), mode);
}

std::string OrvDataset::FormatTime(int mode) const {
    if (mode == 1) return "TIME";
    return FormatField(
        "TIME", FormatDateTime(GetExportFormat(ExportFormatKind::Time, true), m_dtDateTime), mode);
}

std::string OrvDataset::FormatDateAndTime(int mode) const {
    // Uses DateToStr and TimeToStr, not the export pictures that FormatDate and FormatTime use.
    return FormatField("DATE/TIME", DateToStr(m_dtDateTime) + "/" + TimeToStr(m_dtDateTime), mode);
}

std::string OrvDataset::QuantityName() const {
    switch (m_nProbe) {
    case eExtProbe1:
    case eExtProbe2:
    case eIntProbe:
        return "Magnetic Induction";
    case eEFieldProbe:
        return "Electric field strength";
    default:
        return "?";
    }
}

bool OrvDataset::SameDataset(const OrvDataset& a, const OrvDataset& b) {
    // The memory number is left out, so one measurement stored under another number still counts
    // as the same.
    return a.m_nDataType == b.m_nDataType && a.m_nProbe == b.m_nProbe &&
           a.m_nChannel == b.m_nChannel && a.m_nMode == b.m_nMode &&
           a.m_dtDateTime == b.m_dtDateTime;
}

void OrvDataset::AddCommonCells(RecordCells& cells) const {
    // Each cell pairs the label form (mode 1) with the value form (mode 0) and its column width.
    cells.Add(FormatMemNumber(1), FormatMemNumber(0), kMemNumberWidth);
    cells.Add(FormatDataType(1), FormatDataType(0), kDataTypeWidth);
    cells.Add(FormatProbe(1), FormatProbe(0), kProbeWidth);
    cells.Add(FormatChannel(1), FormatChannel(0), kChannelWidth);
    cells.Add(FormatMode(1), FormatMode(0), kModeWidth);
}

void OrvDataset::AddDateTimeCells(RecordCells& cells) const {
    cells.Add(FormatDate(1), FormatDate(0), kDateWidth);
    cells.Add(FormatTime(1), FormatTime(0), kTimeWidth);
}

void OrvDataset::AddRecordLines(LineList& lines, RecordCells& cells) {
    // Only the label line loses its last separator; the value line is added as built.
    StripLastSeparator(cells.labels);
    lines.Add(std::move(cells.labels));
    lines.Add(std::move(cells.values));
}

void OrvDataset::ExportTo(LineList& lines, bool /*csv*/) {
    const std::vector<std::string_view> comment =
        m_sComment.empty() ? std::vector<std::string_view>{} : CommentLines(m_sComment);
    // The record's own lines are already in; the comment must fit behind them.
    lines.RequireRoomFor(std::max<std::size_t>(1, comment.size()));
    // The mark is set only after the room check, so a record that does not fit stays unmarked.
    if (!t_keepExportMarks) SetExported(true);
    if (comment.empty()) return;
    // Only the first comment line carries the COMMENT label; the following lines go out bare and
    // are read back as part of the comment until the next MEM# line.
    lines.Add("COMMENT" + GetExportSeparator() + " " + std::string(comment.front()));
    for (std::size_t i = 1; i < comment.size(); ++i)
        lines.Add(std::string(comment[i]));
}

bool OrvDataset::ParseFrom(const TransferLines& lines, int& index) {
    const int count = static_cast<int>(lines.size());
    if (index < 0 || index >= count) return false;
    bool commentOpen = false;
    // Blank lines count in a comment only where more of its text follows:
    // those after its last line stand between the records.
    std::size_t blankLines = 0;
    while (true) {
        const std::string_view line = lines[static_cast<std::size_t>(index)];
        // The next record's label line ends this record; index is left on it.
        if (StartsWith(line, "MEM#")) return true;
        if (StartsWith(line, "COMMENT")) {
            // Lines before a COMMENT line are skipped because no comment is open yet.
            FieldSplitter fields(line, TransferSeparator());
            fields.Next();
            m_sComment.assign(fields.Rest());
            commentOpen = true;
            blankLines = 0;
        } else if (commentOpen && line.empty()) {
            ++blankLines;
        } else if (commentOpen) {
            // For example "a", two blank lines, then "b" appends three line breaks, giving
            // "a\n\n\nb"; blank lines after the last text line are never appended.
            m_sComment.append(blankLines + 1, '\n');
            m_sComment += line;
            blankLines = 0;
        }
        // Running off the end still succeeds, with index equal to the line count.
        if (++index >= count) return true;
    }
}

std::string OrvDataset::NodeTitle() const {
    std::string text(1, '#');
    text += FormatMemNumber(0);
    // A dataset numbered 12 gives "#12, " and then the kind, mode and date-time parts, each joined
    // by ", ".
    for (const std::string& part : {FormatDataType(2), FormatMode(2), FormatDateAndTime(0)}) {
        text += ", ";
        text += part;
    }
    return text;
}

std::string OrvDataset::LeafText(std::size_t /*i*/) const {
    return {};
}

DataTreeNode* OrvDataset::AddToTree(DataTree& nodes, DataTreeNode* parent) {
    // An existing node is reused, so filling the tree again adds no second node for the dataset.
    if (DataTreeNode* node = nodes.FindFirst(this)) {
        m_pTreeNode = node;
        return node;
    }
    m_pTreeNode = nodes.AddDatasetNode(parent, this);
    // A new node has none of the children that an earlier expansion built.
    m_bExpanded = false;
    return m_pTreeNode;
}

void OrvDataset::AddChildNodes(DataTree& /*nodes*/, DataTreeNode* /*node*/) {}

void OrvDataset::AddLeaf(DataTree& nodes, DataTreeNode* parent, std::string text) {
    if (!text.empty()) nodes.AddChild(parent, std::move(text), NodeData{this});
}

void OrvDataset::ExpandNode(DataTree& nodes, DataTreeNode* /*node*/) {
    // Whichever of its nodes was expanded, the sub-nodes go under the
    // dataset's own node: the first one added for it. A node kept from a
    // cleared tree is never used.
    DataTreeNode* own = nodes.FindFirst(this);
    if (!own) return;
    // ChildrenPending keeps a second expansion from adding the sub-nodes twice.
    if (own->ChildrenPending()) {
        nodes.ChildrenBuilt(own);
        AddChildNodes(nodes, own);
    }
    m_bExpanded = true;
}

std::string OrvDataset::StandardAndDetection(const std::string& first, const std::string& second) {
    // "A" and "" give "A"; "A" and "B" give "A, B".
    return first.empty() || second.empty() ? first + second : first + ", " + second;
}

std::string OrvDataset::GetInfoText() {
    return FormatProbe(2) + ", " + FormatChannel(2) + "\n" + FormatMemNumber(2) + ", " +
           FormatDataType(2) + ", " + FormatMode(2) + "\n" + FormatDateAndTime(2);
}

std::string OrvDataset::GetMarkerText(const DatasetViewSettings&) {
    return {};
}

int OrvDataset::GetCursor() {
    return m_nCursor;
}

void OrvDataset::SetCursor(int /*index*/) {}

void OrvDataset::SetSecondCursor(int /*index*/) {
    // The base kind has no elements, so B always stays off.
    m_nSecondCursor = -1;
}

int OrvDataset::ClampedSecondCursor(int index, int first, int last) {
    // Index 7 with elements 0..4 gives 4; last below first means there are no elements.
    if (index == -1 || last < first) return -1;
    return std::clamp(index, first, last);
}

ValueClass OrvDataset::GetValueClass() {
    return BaseValueClass();
}

void OrvDataset::GetLastPoint(double& number, double& value) {
    number = m_dLastNumber;
    value = m_dLastValue;
}

void OrvDataset::SetLastPoint(double number, double value) {
    m_dLastNumber = number;
    m_dLastValue = value;
}

ValueClass OrvDataset::BaseValueClass() const {
    // STD is tested first, so a dataset in STD mode gives percent even with the E-field probe.
    if (m_nMode == eSTD) return ePercent;
    if (m_nProbe == eEFieldProbe) return eEField;
    return eBField;
}

ValueClass OrvDataset::ResolveByUnit(ValueClass base, Code unit) {
    if (base != eBField) return base;
    switch (unit) {
    // G gives gauss and A/m gives ampere per metre; every other unit gives tesla.
    case eUnitG:
        return eGauss;
    case eUnitAm:
        return eAmperePerMetre;
    default:
        return eTesla;
    }
}

} // namespace ombrix
