/*
 * Holds one analyser transfer as a device header plus a list of datasets, and reads, merges, trims
 * and stores into it. ParseTransfer saves the number and date conventions, reads the header (which
 * sets the field separator, decides the date order from the file's own dates and picks the decimal
 * separator), then passes the rest to ParseRecords; RestoreOnExit puts the conventions back
 * however the read ends. A live dataset is held apart in m_pLive, and StoreLive and MoveLiveToList
 * move it, or a sample of it, into the list under the next free memory number. m_pSelected and
 * m_pLiveInList point into m_Datasets, so each path that removes datasets clears them when their
 * dataset goes and raises m_nRemovals.
 */
#include "datasets/OrvDataList.h"

#include "core/base/ConvertError.h"
#include "core/base/ExportFormats.h"
#include "core/base/FormatSettings.h"
#include "core/base/HostWindow.h"
#include "core/base/NumberFormat.h"
#include "datasets/DataTree.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvNormalDataset.h"
#include "datasets/TransferDates.h"
#include "datasets/TransferRecords.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <optional>
#include <utility>

namespace ombrix {

namespace {

// Zero characters and an empty picture mean "not saved"; RestoreNumberFormats leaves those
// settings alone.
struct SavedFormats {
    char decimal = 0;
    char date = 0;
    char time = 0;
    std::string shortDate;
};

// One saved set per thread, as the conventions it saves (a transfer may be
// read on a helper thread while the window's thread reads a live block).
SavedFormats& SavedSet() {
    // Starts all zero, so a restore before any save changes nothing.
    thread_local SavedFormats saved;
    return saved;
}

// The date picture a header date is written in, guessed from its separator.
void ChooseDateFormatFrom(const std::string& value, FormatSettings& fs) {
    // Checked in this order, so a value containing both '-' and '/' takes the dash picture.
    if (value.find('-') != std::string::npos) {
        fs.ShortDateFormat = "yy-mm-dd";
        fs.DateSeparator = '-';
    } else if (value.find('/') != std::string::npos) {
        fs.ShortDateFormat = "dd/mm/yy";
        fs.DateSeparator = '/';
    } else {
        fs.ShortDateFormat = "dd.mm.yy";
        fs.DateSeparator = '.';
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A header date in the conventions in force, else in the picture its
// separator suggests (which then stays in force for the records).
DateTime ReadHeaderDate(const std::string& value, FormatSettings& fs) {
    DateTime date = 0;
    // The conventions in force are tried first and stay untouched when they read the date.
    if (TryStrToDate(value, fs, date)) return date;
    ChooseDateFormatFrom(value, fs);
    // Otherwise fs takes the guessed picture and separator, and keeps them for everything read
    // after.
    return StrToDate(value, fs);
}

// A header date joined like the records' dates is read in the order decided
// for them; one joined otherwise was written by another picture and is read
// as a header date is without a decision.
DateTime ReadDecidedHeaderDate(const std::string& value, const FormatSettings& fs) {
    // A copy, so a fallback picture guessed for this one date cannot overwrite the order decided
    // for the records.
    FormatSettings own = fs;
    DateTime date = 0;
    // For example, with '.' decided, a header date joined by '/' skips the decided reading and is
    // guessed on the copy.
    if (DateSeparatorOf(value) == fs.DateSeparator && TryStrToDate(value, own, date)) return date;
    return ReadHeaderDate(value, own);
}

// Decides the order of day, month and year from the records' dates and the
// header's dates joined like them, and sets it, with their separator, into
// `fs`. Nothing changes when the dates do not decide (none, or none that
// reads); the records are then read by the conventions as they are.
std::optional<DateOrderDecision> DecideDateOrder(const TransferLines& lines,
                                                 const std::vector<std::string>& headerDates,
                                                 char separator, FormatSettings& fs) {
    // The evidence reads two-digit years with the century window in force.
    DateOrderEvidence evidence(fs.TwoDigitYearCenturyWindow);
    // Record dates are gathered from the lines after the header.
    AddRecordDates(lines, OrvDataList::kHeaderLines, separator, evidence);
    for (const std::string& date : headerDates)
        evidence.Add(date);
    // The order of the picture in force is passed to Decide along with the gathered dates.
    auto decision = evidence.Decide(DateOrderOfPicture(fs.ShortDateFormat));
    // With no decision, fs is returned unchanged.
    if (!decision) return decision;
    // The reading picture of the decided order and the separator of the gathered dates replace the
    // conventions in force.
    fs.ShortDateFormat = ReadingPictureOf(decision->order);
    fs.DateSeparator = evidence.Separator();
    return decision;
}

// Restores the saved conventions when a read leaves, whatever the path.
class RestoreOnExit {
public:
    // Inactive for live reads, which neither save nor restore the conventions.
    explicit RestoreOnExit(bool active) : m_active(active) {}
    ~RestoreOnExit() {
        if (m_active) RestoreNumberFormats();
    }
    RestoreOnExit(const RestoreOnExit&) = delete;
    RestoreOnExit& operator=(const RestoreOnExit&) = delete;

private:
    bool m_active;
};

} // namespace

void SaveNumberFormats() {
    const FormatSettings& fs = CurrentFormat();
    // Saves the four settings that the header and record reads change.
    SavedSet() = {fs.DecimalSeparator, fs.DateSeparator, fs.TimeSeparator, fs.ShortDateFormat};
}

void RestoreNumberFormats() {
    FormatSettings& fs = CurrentFormat();
    const SavedFormats& saved = SavedSet();
    if (saved.decimal) fs.DecimalSeparator = saved.decimal;
    if (saved.date) fs.DateSeparator = saved.date;
    if (saved.time) fs.TimeSeparator = saved.time;
    if (!saved.shortDate.empty()) fs.ShortDateFormat = saved.shortDate;
}

namespace {
// Atomic, so lists made on different threads still get distinct serials, counting from 1.
std::atomic<unsigned long> g_nextListSerial{1};
} // namespace

OrvDataList::OrvDataList() : m_nSerial(g_nextListSerial++) {}
OrvDataList::~OrvDataList() = default;
// A moved list keeps its serial.
OrvDataList::OrvDataList(OrvDataList&&) noexcept = default;
OrvDataList& OrvDataList::operator=(OrvDataList&&) noexcept = default;

void OrvDataList::SetHeader(std::string device, std::string serialNumber, std::string hwVersion,
                            std::string swVersion, DateTime calDate, DateTime swDateTime) {
    m_sDevice = std::move(device);
    m_sSerialNumber = std::move(serialNumber);
    m_sHwVersion = std::move(hwVersion);
    m_sSwVersion = std::move(swVersion);
    m_dtCalDate = calDate;
    m_dtSwDateTime = swDateTime;
}

void OrvDataList::DestroyAll() {
    // Pointers into m_Datasets are cleared before the datasets they point at are destroyed.
    m_pSelected = nullptr;
    if (m_pLiveInList) m_pLiveInList = nullptr;
    m_Datasets.clear();
    // Raised so holders of positions in the list can notice that datasets went away.
    ++m_nRemovals;
    m_nListState = eEmtyList;
    // All five kind counters restart from zero.
    m_nNormalCount = m_nAutoCount = m_nMatrixCount = m_nListCount = m_nVectorCount = 0;
}

void OrvDataList::CountKind(Code kind) {
    // A kind outside the five is not counted anywhere.
    switch (kind) {
    case eNormal:
        ++m_nNormalCount;
        break;
    case eAuto:
        ++m_nAutoCount;
        break;
    case eMatrix:
        ++m_nMatrixCount;
        break;
    case eList:
        ++m_nListCount;
        break;
    case eVector:
        ++m_nVectorCount;
        break;
    default:
        break;
    }
}

int OrvDataList::GetTotalCount() const {
    // The sum of the counters CountKind raised; DestroyAll is the only place shown that lowers
    // them.
    return m_nNormalCount + m_nAutoCount + m_nMatrixCount + m_nListCount + m_nVectorCount;
}

bool OrvDataList::ResetAndReadHeader(TransferLines& lines) {
    // Empty input leaves the list as it is instead of clearing it.
    if (lines.empty()) return false;
    DestroyAll();
    return ReadHeader(lines);
}

bool OrvDataList::ReadHeader(TransferLines& lines) {
    try {
        if (lines.empty() || lines[0].size() < 8) return false;
        // The separator is the character after a seven-character keyword with its colon, such as
        // "Device:".
        const char separator = lines[0][7];
        OrvDataset::SetTransferSeparator(separator);
        FormatSettings& fs = CurrentFormat();
        m_sReadNotice.clear();
        // Every one of the header lines must be present before any is read.
        if (lines.size() < kHeaderLines) return false;
        std::vector<std::pair<std::string, std::string>> entries;
        std::vector<std::string> headerDates;
        for (std::size_t i = 0; i < kHeaderLines; ++i) {
            std::string rest(lines[i]);
            std::string keyword = SplitToken(rest, separator);
            std::string value = SplitToken(rest, separator);
            // A line with no keyword fails the whole header.
            if (keyword.empty()) return false;
            // Removes the trailing colon, so "Device:" becomes "Device".
            keyword.pop_back(); // the colon
            // Header dates are collected so they count as evidence for the date order too.
            if (keyword == "CAL-DATE" || keyword == "SW-Date") headerDates.push_back(value);
            entries.emplace_back(std::move(keyword), std::move(value));
        }
        // The file's dates are read in the order they were written in, whatever
        // the order of the conventions in force.
        const auto dateOrder = DecideDateOrder(lines, headerDates, separator, fs);
        // The notice text describes the order that was decided.
        if (dateOrder) m_sReadNotice = DateOrderNotice(*dateOrder);
        for (const auto& [keyword, value] : entries) {
            if (keyword == "Device") {
                m_sDevice = value;
            } else if (keyword == "SN") {
                m_sSerialNumber = value;
            } else if (keyword == "HW-Version") {
                m_sHwVersion = value;
            } else if (keyword == "SW-Version") {
                m_sSwVersion = value;
            } else if (keyword == "CAL-DATE") {
                m_dtCalDate =
                    dateOrder ? ReadDecidedHeaderDate(value, fs) : ReadHeaderDate(value, fs);
            } else if (keyword == "SW-Date") {
                // Read like CAL-DATE: the header lines come in any order, so the
                // software date may be the first date the reader meets.
                m_dtSwDateTime =
                    dateOrder ? ReadDecidedHeaderDate(value, fs) : ReadHeaderDate(value, fs);
            } else if (keyword == "SW-Time") {
                // When the separator in force is absent, the time's non-digit character becomes
                // the separator; for "12-30-05" that is '-'.
                if (value.find(fs.TimeSeparator) == std::string::npos)
                    for (char c : value)
                        if (!IsDigit(c)) fs.TimeSeparator = c;
                // The time of day is added onto the software date.
                m_dtSwDateTime += StrToTime(value, fs);
            } else {
                // An unknown keyword fails the whole header.
                return false;
            }
        }
        // The header lines are removed before the decimal check below.
        lines.erase(lines.begin(), lines.begin() + kHeaderLines);
        // The decimal separator is taken from the software version: "1.2" gives '.', "1,2" gives
        // ','; a version with neither fails the header.
        if (m_sSwVersion.find('.') != std::string::npos)
            fs.DecimalSeparator = '.';
        else if (m_sSwVersion.find(',') != std::string::npos)
            fs.DecimalSeparator = ',';
        else
            return false;
        return true;
    } catch (const std::exception&) {
        // Any standard exception raised while reading fails the header instead of propagating.
        return false;
    }
}

bool OrvDataList::ParseTransfer(TransferLines& lines, bool liveOnly) {
    // A live read keeps the conventions the last full transfer left in force.
    if (!liveOnly) SaveNumberFormats();
    RestoreOnExit restore(!liveOnly);
    lines.TrimAll();
    if (!liveOnly && !ResetAndReadHeader(lines)) return false;
    // Blank lines between the header and the first record; those between and
    // after records the records themselves pass over.
    std::size_t blank = 0;
    // Only the blank lines at the very start are removed here.
    while (blank < lines.size() && lines[blank].empty())
        ++blank;
    if (blank > 0) lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(blank));
    return ParseRecords(lines, liveOnly);
}

bool OrvDataList::ParseRecords(TransferLines& lines, bool liveOnly) {
    // Every dataset made sets the separator of written cells, and a grid may
    // read its date in the export picture: the settings are read once here.
    const ExportFormatsCopy formats;
    const UseExportFormatsCopy useFormats(formats, true);
    RecordRun run;
    if (liveOnly) {
        RecordFrame frame;
        // A live block has no header, so all its lines are read as records with a fresh frame.
        run = ReadRecords(lines, 0, static_cast<int>(lines.size()), frame);
    } else {
        run = ReadAllRecords(lines);
    }
    // The datasets read before a failing record stay, as they did when each
    // was handed on the moment it was read.
    for (auto& dataset : run.datasets) {
        if (liveOnly) {
            // Each SetLive replaces the one before, so the last dataset read stays live.
            SetLive(std::move(dataset));
        } else {
            CountKind(dataset->GetDataType());
            // The selection ends on the last dataset appended.
            m_pSelected = Append(std::move(dataset));
        }
    }
    // The exception is raised again only after the datasets read are kept; the conventions are
    // still restored on the way out.
    if (run.error) std::rethrow_exception(run.error);
    if (run.failed) return false;
    // The list counts as full only after a read without failure.
    m_nListState = eFullList;
    return true;
}

bool OrvDataList::ParseDirectory(TransferLines& lines) {
    DestroyAll();
    SaveNumberFormats();
    RestoreOnExit restore(true);
    const ExportFormatsCopy formats;
    const UseExportFormatsCopy useFormats(formats, true);
    try {
        lines.TrimAll();
        if (!ReadHeader(lines)) return false;
        if (lines.empty()) return false;
        const char separator = OrvDataset::TransferSeparator();
        std::string columns(lines[0]);
        // Each of the first five column names must be one of these, in any order.
        static const std::array<const char*, 5> kNames = {"MEM#", "D", "MODE", "DATE", "TIME"};
        for (int i = 0; i < 5; ++i) {
            const std::string name = SplitToken(columns, separator);
            if (std::none_of(kNames.begin(), kNames.end(),
                             [&](const char* n) { return name == n; }))
                return false;
        }
        FormatSettings& fs = CurrentFormat();
        for (size_t i = 1; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            std::string rest(lines[i]);
            // A row holds memory number, kind, mode, date and time.
            const int memNumber = ParseInt(SplitToken(rest, separator));
            const Code kind = ParseOrvDataType(SplitToken(rest, separator));
            const Code mode = ParseMode(SplitToken(rest, separator));
            const std::string date = SplitToken(rest, separator);
            const std::string time = SplitToken(rest, separator);
            // The directory carries no probe or channel, so both are "not read".
            auto dataset = CreateDataset(kind, memNumber, kNotRead, kNotRead, mode,
                                         StrToDateTime(date + " " + time, fs));
            // An unknown kind stops the read; the rows appended before stay in the list.
            if (!dataset) return false;
            CountKind(kind);
            Append(std::move(dataset));
        }
        lines.clear();
        // Marks a list that holds only directory entries.
        m_nListState = eIndexList;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void OrvDataList::FillTree(DataTree& nodes) {
    // Finds the top node left by an earlier call, so the header is built once.
    DataTreeNode* top = nodes.FindFirst(this);
    DataTreeNode* parent = nullptr;
    if (!top) {
        top = nodes.AddChild(nullptr, m_sDevice + " #" + m_sSerialNumber, this);
        DataTreeNode* info = nodes.AddChild(top, "Info-Header", this);
        const FormatSettings& fs = CurrentFormat();
        const std::string swVersion = [&] {
            std::string text = m_sSwVersion;
            const std::string decimal = GetExportFormat(ExportFormatKind::DecimalSeparator, true);
            const char to = decimal.empty() ? '.' : decimal[0];
            // The other separator is swapped for the export one in its first occurrence: with ','
            // for export, "2.01" becomes "2,01"; any other export separator leaves the text
            // unchanged.
            const char from = to == ',' ? '.' : to == '.' ? ',' : 0;
            if (from) {
                const auto pos = text.find(from);
                if (pos != std::string::npos) text[pos] = to;
            }
            return text;
        }();
        const std::pair<const char*, std::string> fields[] = {
            {"Device", m_sDevice},
            {"SN", m_sSerialNumber},
            {"HW-Version", m_sHwVersion},
            {"SW-Version", swVersion},
            {"SW Create Time", FormatDateTime(fs.LongTimeFormat, m_dtSwDateTime) + "/" +
                                   FormatDateTime(fs.ShortDateFormat, m_dtSwDateTime)},
            {"CAL-DATE",
             FormatDateTime(GetExportFormat(ExportFormatKind::Date, true), m_dtCalDate)},
        };
        for (const auto& [label, value] : fields)
            nodes.AddChild(info, OrvDataset::FormatField(label, value, 2), this);
        nodes.SetExpanded(top, true);
        parent = nodes.AddChild(top, "Datasets", this);
    } else {
        // "Datasets" was the last child added to the top node.
        parent = top->LastChild();
    }
    // Every dataset is offered again; AddToTree finds existing nodes and updates their sample
    // leaves.
    for (auto& dataset : m_Datasets)
        dataset->AddToTree(nodes, parent);
    nodes.SetExpanded(parent, true);
}

std::vector<DatasetListRow> OrvDataList::FillListView() const {
    std::vector<DatasetListRow> rows;
    rows.reserve(m_Datasets.size());
    for (const auto& dataset : m_Datasets) {
        // One row per dataset, in list order, carrying the dataset's pointer and checked state.
        rows.push_back({dataset->FormatMemNumber(0), dataset->FormatDataType(0),
                        dataset->FormatMode(0), dataset->FormatDateAndTime(0), dataset.get(),
                        dataset->GetChecked()});
    }
    return rows;
}

std::string OrvDataList::GetDescription() {
    std::string text = "Device: " + m_sDevice + " " + m_sSerialNumber;
    // The current dataset's info follows when there is one.
    if (OrvDataset* current = GetCurrent()) text += ", " + current->GetInfoText();
    return text;
}

OrvDataset* OrvDataList::GetDataset(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_Datasets[static_cast<size_t>(index)].get();
}

int OrvDataList::IndexOf(const OrvDataset* dataset) const {
    for (size_t i = 0; i < m_Datasets.size(); ++i)
        if (m_Datasets[i].get() == dataset) return static_cast<int>(i);
    return -1;
}

OrvDataset* OrvDataList::GetCurrent() const {
    // The database view shows the selection; any other view shows the live dataset.
    return Host().IsDatabaseView() ? m_pSelected : GetLive();
}

bool OrvDataList::Select(OrvDataset* dataset) {
    // Cleared first, so a failed select leaves nothing selected.
    m_pSelected = nullptr;
    if (!dataset || IndexOf(dataset) < 0) return false;
    m_pSelected = dataset;
    return true;
}

int OrvDataList::DeleteDataset(int index) {
    // Raised even when the index removes nothing.
    ++m_nRemovals;
    auto forget = [&](OrvDataset* d) {
        if (d == m_pLiveInList) m_pLiveInList = nullptr;
    };
    if (index >= 0 && index < GetCount()) {
        forget(m_Datasets[static_cast<size_t>(index)].get());
        m_Datasets.erase(m_Datasets.begin() + index);
    } else if (index < 0) {
        for (auto& d : m_Datasets)
            if (d->GetChecked()) forget(d.get());
        std::erase_if(m_Datasets,
                      [](const std::unique_ptr<OrvDataset>& d) { return d->GetChecked(); });
    }
    // Returns 0 when nothing is selected, the selection's new position when it survived, or -1
    // after clearing it when it was removed.
    if (!m_pSelected) return 0;
    const int position = IndexOf(m_pSelected);
    if (position < 0) m_pSelected = nullptr;
    return position;
}

void OrvDataList::SetAllExported(bool flag) {
    for (auto& d : m_Datasets)
        d->SetExported(flag);
}

bool OrvDataList::AllExported() const {
    return std::all_of(m_Datasets.begin(), m_Datasets.end(),
                       [](const auto& d) { return d->GetExported(); });
}

bool OrvDataList::SameHeader(const OrvDataList& other) const {
    // Two lists match only when all six header fields match.
    return m_sHwVersion == other.m_sHwVersion && m_dtCalDate == other.m_dtCalDate &&
           m_sDevice == other.m_sDevice && m_sSwVersion == other.m_sSwVersion &&
           m_dtSwDateTime == other.m_dtSwDateTime && m_sSerialNumber == other.m_sSerialNumber;
}

void OrvDataList::MergeFrom(OrvDataList& other) {
    // Twins are looked up by their identity, so merging stays linear.
    struct Identity {
        Code kind, probe, channel, mode;
        DateTime dateTime;
        bool operator<(const Identity& o) const {
            // Compared field by field in this order, which the sort and binary search below rely
            // on.
            return std::tie(kind, probe, channel, mode, dateTime) <
                   std::tie(o.kind, o.probe, o.channel, o.mode, o.dateTime);
        }
    };
    auto identity = [](const OrvDataset& d) {
        return Identity{d.GetDataType(), d.GetProbe(), d.GetChannel(), d.GetMode(),
                        d.GetDateTime()};
    };
    std::vector<Identity> own;
    own.reserve(m_Datasets.size());
    for (const auto& d : m_Datasets)
        own.push_back(identity(*d));
    // Sorted once so each dataset of `other` is looked up by binary search.
    std::sort(own.begin(), own.end());
    std::vector<std::unique_ptr<OrvDataset>> remaining;
    for (auto& d : other.m_Datasets) {
        // A dataset with a twin here stays in `other`.
        if (std::binary_search(own.begin(), own.end(), identity(*d))) {
            remaining.push_back(std::move(d));
            continue;
        }
        // `other` must not keep pointers to datasets that now belong to this list.
        if (d.get() == other.m_pSelected) other.m_pSelected = nullptr;
        if (d.get() == other.m_pLiveInList) other.m_pLiveInList = nullptr;
        CountKind(d->GetDataType());
        // `own` is not extended, so two twins inside `other` are both moved when neither has a
        // twin here.
        m_Datasets.push_back(std::move(d));
    }
    // `other` keeps only the datasets that had twins.
    other.m_Datasets = std::move(remaining);
    ++other.m_nRemovals;
}

void OrvDataList::KeepRanges(int allFrom, int allTo, int normalFrom, int normalTo, int autoFrom,
                             int autoTo, int matrixFrom, int matrixTo, int listFrom, int listTo,
                             int vectorFrom, int vectorTo) {
    // When both overall bounds are nonzero, datasets are kept by their 1-based position, bounds
    // included, and the per-kind ranges are ignored.
    const bool byPosition = allFrom != 0 && allTo != 0;
    // Running 1-based counts, one slot per kind code.
    std::array<int, 6> counts{};
    auto range = [&](Code kind) -> std::pair<int, int> {
        switch (kind) {
        case eNormal:
            return {normalFrom, normalTo};
        case eAuto:
            return {autoFrom, autoTo};
        case eMatrix:
            return {matrixFrom, matrixTo};
        case eList:
            return {listFrom, listTo};
        case eVector:
            return {vectorFrom, vectorTo};
        default:
            return {0, 0};
        }
    };
    int position = 0;
    std::vector<std::unique_ptr<OrvDataset>> kept;
    kept.reserve(m_Datasets.size());
    for (auto& d : m_Datasets) {
        bool keep = false;
        if (byPosition) {
            ++position;
            keep = position >= allFrom && position <= allTo;
        } else {
            const Code kind = d->GetDataType();
            // Gives the dataset's place among datasets of its kind; a kind beyond the array gets
            // 0.
            const int n = kind < counts.size() ? ++counts[kind] : 0;
            const auto [from, to] = range(kind);
            // A (0, 0) range drops every dataset of that kind; for example, a normal range of 2..3
            // keeps the second and third normal datasets only.
            keep = !(from == 0 && to == 0) && n >= from && n <= to;
        }
        if (keep) {
            kept.push_back(std::move(d));
        } else {
            // Pointers to dropped datasets are cleared before they are destroyed with the old
            // list.
            if (d.get() == m_pSelected) m_pSelected = nullptr;
            if (d.get() == m_pLiveInList) m_pLiveInList = nullptr;
        }
    }
    m_Datasets = std::move(kept);
    ++m_nRemovals;
}

int OrvDataList::MaxMemNumber() const {
    int maximum = 0;
    bool any = false;
    for (const auto& d : m_Datasets) {
        // The first dataset sets the maximum, even when its number is negative; an empty list
        // gives 0.
        maximum = any ? std::max(maximum, d->GetMemNumber()) : d->GetMemNumber();
        any = true;
    }
    return maximum;
}

OrvDataset* OrvDataList::Append(std::unique_ptr<OrvDataset> dataset) {
    m_Datasets.push_back(std::move(dataset));
    return m_Datasets.back().get();
}

void OrvDataList::SetLive(std::unique_ptr<OrvDataset> live) {
    // Replacing destroys the previous live dataset; the new one is not in the list yet.
    m_pLive = std::move(live);
    m_pLiveInList = nullptr;
}

void OrvDataList::StoreLive(const DatasetViewSettings* thresholds) {
    OrvDataset* live = GetLive();
    if (!live) return;
    std::unique_ptr<OrvDataset> stored;
    // A series stays live: only a copy of its current sample is stored.
    if (live->GetDataType() == eAuto) {
        auto* series = static_cast<OrvAutoDataset*>(live);
        std::unique_ptr<OrvNormalDataset> sample = series->ExtractSample();
        if (!sample) return; // a series without samples has nothing to store
        // The sample is stored only when its value reaches the threshold of its quantity; an equal
        // value is stored.
        if (thresholds && thresholds->GetThreshold(sample->GetValueClass()) > sample->GetValue())
            return;
        stored = std::move(sample);
    } else {
        // A non-series live dataset is stored once: after the move m_pLive is empty and
        // m_pLiveInList points at it in the list.
        if (m_pLiveInList || !m_pLive) return;
        stored = std::move(m_pLive);
        m_pLiveInList = stored.get();
    }
    // Stored datasets take the next memory number after the highest in the list and count as not
    // yet exported.
    stored->SetMemNumber(MaxMemNumber() + 1);
    stored->SetExported(false);
    Append(std::move(stored));
}

void OrvDataList::StoreLiveIfAuto(const DatasetViewSettings& thresholds) {
    // Does nothing unless automatic storing is switched on.
    if (m_bAutoStore) StoreLive(&thresholds);
}

void OrvDataList::MoveLiveToList() {
    if (!m_pLive) {
        // Already stored: it belongs to the list now.
        m_pLiveInList = nullptr;
        return;
    }
    // Numbered and marked like datasets stored by StoreLive.
    m_pLive->SetMemNumber(MaxMemNumber() + 1);
    m_pLive->SetExported(false);
    Append(std::move(m_pLive));
}

void OrvDataList::ClearLive() {
    // Destroys the held live dataset and drops the pointer to a stored one.
    m_pLive.reset();
    m_pLiveInList = nullptr;
}

} // namespace ombrix
