/*
 * Decides, before an export, whether what it would write reads back as written.
 * ExportReadBackRefusal returns the first problem it finds: a list separator equal to the decimal
 * mark (CSV only), then date and time pictures that fail a round trip of a sample memory at
 * several moments, then header texts, standard names and comments of checked datasets that would
 * not come back unchanged. Every round trip goes through WriteAndReadBack, which exports with
 * ExportDataList and parses the lines again with ParseTransfer. KeepReaderAndWriterState holds the
 * conventions, the transfer separator and the cell separator, and puts them back when the check
 * ends.
 */
#include "export/ExportReadBack.h"

#include "core/base/DateTime.h"
#include "core/base/ExportFormats.h"
#include "core/base/FormatSettings.h"
#include "core/base/LineList.h"
#include "core/base/SettingsOverlay.h"
#include "core/base/TransferLines.h"
#include "datasets/OrvDataList.h"
#include "datasets/OrvNormalDataset.h"
#include "datasets/OrvVectorDataset.h"
#include "export/ExportDataList.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

namespace ombrix {

namespace {

// One single value of an analyser memory, written in fixed conventions. The
// checks put the date, time, header or comment under test into it, write it as
// an export file and read the file back with the reader of the program.
constexpr const char* kSampleMemory =
    "Device:     Sample\r\n"
    "SN:         1\r\n"
    "CAL-DATE:   26-10-06\r\n"
    "HW-Version: 1\r\n"
    "SW-Version: 1.0\r\n"
    "SW-Date:    26-10-06\r\n"
    "SW-Time:    10:04:07\r\n"
    "MEM# D PROBE      CHN MODE DATE     TIME     MAX  VALUE[T]   VALID\r\n"
    "1    N INT_PRB    ALL FST  26-10-06 10:04:07 LIVE 2.4130E-06 OK\r\n";

// Reading and writing change the conventions, the separator of the text read
// and the separator of the cells written; a check leaves all three as it
// found them.
class KeepReaderAndWriterState {
public:
    KeepReaderAndWriterState()
        : m_transferSeparator(OrvDataset::TransferSeparator()),
          m_csvCells(GetExportSeparator() != " ") {}
    ~KeepReaderAndWriterState() {
        OrvDataset::SetTransferSeparator(m_transferSeparator);
        SetExportSeparator(m_csvCells);
    }
    KeepReaderAndWriterState(const KeepReaderAndWriterState&) = delete;
    KeepReaderAndWriterState& operator=(const KeepReaderAndWriterState&) = delete;

private:
    FormatSettingsScope m_conventions;
    char m_transferSeparator;
    bool m_csvCells;
};

// The sample is parsed under fixed conventions ('.', '-', ':', "yy-mm-dd") that a
// FormatSettingsScope puts back afterwards, so it reads whatever the user has set. It gives
// nullptr unless exactly one dataset comes out. That dataset is checked so that ExportDataList
// writes it.
std::unique_ptr<OrvDataList> SampleList() {
    FormatSettingsScope keep;
    FormatSettings& fs = CurrentFormat();
    fs.DecimalSeparator = '.';
    fs.DateSeparator = '-';
    fs.TimeSeparator = ':';
    fs.ShortDateFormat = "yy-mm-dd";
    auto list = std::make_unique<OrvDataList>();
    TransferLines lines = TransferLines::FromText(kSampleMemory);
    if (!list->ParseTransfer(lines) || list->GetCount() != 1) return nullptr;
    list->GetDataset(0)->SetChecked(true);
    return list;
}

// Writes `list` as one export file of this form and reads the file's lines
// back with the conventions in force, as a later load would. False when the
// lines do not read.
bool WriteAndReadBack(OrvDataList& list, bool csv, OrvDataList& back) {
    try {
        LineList lines;
        // Starting at index 0 writes every checked dataset. Any exception, ExportOverflow
        // included, counts as not reading back.
        int index = 0;
        ExportDataList(list, lines, csv, index);
        // The lines are parsed straight from memory; no file is written.
        TransferLines text(lines.Lines());
        return back.ParseTransfer(text);
    } catch (...) {
        return false;
    }
}

bool SameSecond(DateTime a, DateTime b) {
    constexpr double kSecondsPerDay = kMSecsPerDay / 1000.0;
    // DateTime counts days, so multiplying by the seconds in a day and rounding compares whole
    // seconds: 10:04:06.6 and 10:04:07.4 both round to 10:04:07 and count as the same.
    return std::llround(a * kSecondsPerDay) == std::llround(b * kSecondsPerDay);
}

std::string IsoText(DateTime value) {
    FormatSettings iso;
    iso.DateSeparator = '-';
    iso.TimeSeparator = ':';
    // A fixed picture with its own separators, so the message shows the moment the same way
    // whatever the export's conventions are.
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", value, iso);
}

// Moments that tell day, month and year apart in every order, with hours past
// noon and seconds, in years that a two-digit year reaches for decades to come.
std::vector<DateTime> SampleMoments() {
    return {
        EncodeDateTime({2026, 10, 6, 10, 4, 7, 0}),
        EncodeDateTime({2025, 1, 31, 23, 59, 58, 0}),
        EncodeDateTime({2019, 12, 5, 0, 8, 9, 0}),
    };
}

bool IsBlankOrControl(char c) {
    // Every byte up to and including the blank counts: tab, CR and LF among them. Bytes above 127
    // do not, because the byte is taken as unsigned.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// A text as the message quotes it: long ones shortened.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    // A 50-character text is shown as its first 40 characters followed by "...".
    if (text.size() <= kLongest) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kLongest)) + "...\"";
}

char ColumnSeparator(bool csv) {
    // A text file separates its columns with a blank; CSV uses the first character of the export
    // list separator, or ',' when that is empty.
    if (!csv) return ' ';
    const std::string list = GetExportFormat(ExportFormatKind::ListSeparator, true);
    return list.empty() ? ',' : list.front();
}

// Why a text written as one cell would not read back as it is, or nothing.
std::optional<std::string> CellProblem(const std::string& text, bool csv) {
    const char separator = ColumnSeparator(csv);
    // The separator is checked first, so in a text file a cell that holds a blank is reported for
    // that blank, even if it also has blanks at its ends.
    if (text.find(separator) != std::string::npos) {
        if (!csv)
            return "holds a blank, which separates the columns of a text file. Export to a .csv "
                   "file instead";
        return "holds the column separator \"" + std::string(1, separator) +
               "\", which splits it into two columns. Choose the other column separator";
    }
    // Only the lengths are compared: any leading or trailing byte at or below the blank shortens
    // the trimmed view.
    if (Trimmed(text).size() != text.size())
        return "begins or ends with a blank, which an export file does not keep";
    return std::nullopt;
}

// This splits at LF only, so a CR stays at the end of its line. It always gives at least one line:
// "a\nb\n" gives "a", "b" and "", and empty text gives one empty line.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Which line of a comment that does not read back is at fault, and why.
std::string CommentLineAdvice(const std::string& comment, const std::string& readBack, bool csv) {
    // The first pass looks for a known cause in each line, in order; the comparison with what was
    // read back runs only when no cause is found.
    const std::vector<std::string_view> lines = LinesOf(comment);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string_view line = lines[k];
        const std::string_view trimmed = Trimmed(line);
        const std::string where =
            "line " + std::to_string(k + 1) + " of the comment, " + Quoted(line) + ", ";
        if (k > 0 && trimmed.starts_with("MEM#"))
            return where +
                   "begins with \"MEM#\", which starts a new dataset in an export file. Put "
                   "something before \"MEM#\"";
        if (k > 0 && trimmed.starts_with("COMMENT"))
            return where +
                   "begins with \"COMMENT\", which starts a new comment in an export file. Put "
                   "something before \"COMMENT\"";
        // This applies only to a text file and only when the comment has more than one line.
        if (k == 0 && trimmed.empty() && lines.size() > 1 && !csv)
            return "line 1 of the comment is empty, which a text file reads back as the word "
                   "\"COMMENT\". Write something into the first line or export to a .csv file";
        if (trimmed.size() != line.size())
            return where + "begins or ends with blanks, which an export file does not keep. "
                           "Remove them";
    }
    const std::vector<std::string_view> back = LinesOf(readBack);
    std::size_t k = 0;
    while (k < lines.size() && k < back.size() && lines[k] == back[k])
        ++k;
    const std::string_view line = k < lines.size() ? lines[k] : std::string_view();
    return "line " + std::to_string(k + 1) + " of the comment, " + Quoted(line) +
           ", does not read back from an export file as it is. Change that line";
}

std::string DatasetName(const OrvDataset& dataset) {
    return "Dataset #" + std::to_string(dataset.GetMemNumber());
}

// The standard name that the record writes into its STANDARD cell; empty when
// it writes none.
std::string WrittenStandardName(const OrvDataset& dataset) {
    // A vector dataset always writes its standard. A normal dataset writes one only in eSTD mode,
    // and any other kind writes none.
    if (const auto* spectrum = dynamic_cast<const OrvVectorDataset*>(&dataset))
        return spectrum->GetStandard();
    if (const auto* normal = dynamic_cast<const OrvNormalDataset*>(&dataset))
        return normal->GetMode() == eSTD ? normal->GetStandard() : std::string();
    return {};
}

} // namespace

std::optional<std::string> DateTimePicturesProblem(const std::string& datePicture,
                                                   const std::string& timePicture, bool csv) {
    const KeepReaderAndWriterState keep;
    // The overlay puts the tried pictures over the program's settings, and use puts it in force
    // for this call, so the GetExportFormat calls below see the pictures under test.
    OverlaySettingsStore tried(Settings());
    tried.WriteString(reg::kDateFormat, datePicture);
    tried.WriteString(reg::kTimeFormat, timePicture);
    const ScopedSettingsStore use(tried);

    const std::unique_ptr<OrvDataList> sample = SampleList();
    if (!sample) return std::nullopt; // nothing to judge by; the program's own sample reads
    OrvDataset& dataset = *sample->GetDataset(0);
    const std::string date = GetExportFormat(ExportFormatKind::Date, true);
    const std::string time = GetExportFormat(ExportFormatKind::Time, true);
    for (const DateTime moment : SampleMoments()) {
        // The calibration date gets only the day (floor) and the software date-time gets the full
        // moment, so every date and time the export writes carries this moment.
        sample->SetHeader("Sample", "1", "1", "1.0", std::floor(moment), moment);
        dataset.SetDateTime(moment);
        const std::string written =
            "\"" + FormatDateTime(date, moment) + "\" \"" + FormatDateTime(time, moment) + "\"";
        const std::string what = "the date and time " + IsoText(moment) + " are written " + written;
        OrvDataList back;
        // Pictures that make the list read back as anything other than exactly one dataset are
        // refused.
        if (!WriteAndReadBack(*sample, csv, back) || back.GetCount() != 1)
            return what + ", which does not read back";
        // The dataset and software date-times must match to the second. The calibration date is
        // compared with the start of the day, because only its date is written.
        for (const DateTime read : {back.GetDataset(0)->GetDateTime(), back.GetSwDateTime()})
            if (!SameSecond(read, moment)) return what + ", which reads back as " + IsoText(read);
        if (!SameSecond(back.GetCalDate(), std::floor(moment)))
            return what + ", which reads back as " + IsoText(back.GetCalDate());
    }
    return std::nullopt;
}

std::optional<std::string> EffectivePicturesProblem(bool csv) {
    return DateTimePicturesProblem(GetExportFormat(ExportFormatKind::Date, true),
                                   GetExportFormat(ExportFormatKind::Time, true), csv);
}

std::optional<ExportRefusal> FindTextThatDoesNotReadBack(const OrvDataList& list, bool csv) {
    // Pointers avoid copying the texts. Only these four header fields are checked as cells; the
    // header dates come from the pictures, which are checked on their own.
    const std::pair<const char*, const std::string*> header[] = {
        {"Device", &list.GetDevice()},
        {"SN", &list.GetSerialNumber()},
        {"HW-Version", &list.GetHwVersion()},
        {"SW-Version", &list.GetSwVersion()},
    };
    for (const auto& [label, value] : header)
        if (auto why = CellProblem(*value, csv))
            return ExportRefusal{false, -1,
                                 "The header line \"" + std::string(label) + "\" holds " +
                                     Quoted(*value) + ", which " + *why + "."};

    // The state is kept only from here on, since the header checks above neither write nor read an
    // export.
    const KeepReaderAndWriterState keep;
    std::unique_ptr<OrvDataList> sample;
    bool sampleReads = false;
    for (int i = 0; i < list.GetCount(); ++i) {
        const OrvDataset& dataset = *list.GetDataset(i);
        if (!dataset.GetChecked()) continue;
        const std::string standard = WrittenStandardName(dataset);
        if (!standard.empty())
            if (auto why = CellProblem(standard, csv))
                return ExportRefusal{false, i,
                                     DatasetName(dataset) + ": the standard name " +
                                         Quoted(standard) + " " + *why + "."};

        const std::string& comment = dataset.GetComment();
        if (comment.empty()) continue;
        // The sample is built at the first non-empty comment and reused for every later one, and
        // its own round trip is checked only once.
        if (!sample) {
            sample = SampleList();
            OrvDataList back;
            // Without a sample that reads back as written, a comment cannot be
            // judged; the date and time pictures are at fault then, and they
            // are checked on their own.
            sampleReads = sample && WriteAndReadBack(*sample, csv, back) && back.GetCount() == 1;
        }
        if (!sampleReads) continue;
        // The sample's only dataset takes each comment in turn, replacing the one before.
        sample->GetDataset(0)->SetComment(comment);
        OrvDataList back;
        const bool reads = WriteAndReadBack(*sample, csv, back) && back.GetCount() == 1;
        // A failed read leaves readBack empty, so CommentLineAdvice compares the comment with no
        // lines at all.
        const std::string readBack = reads ? back.GetDataset(0)->GetComment() : std::string();
        if (reads && readBack == comment) continue;
        return ExportRefusal{false, i,
                             DatasetName(dataset) + ", " +
                                 CommentLineAdvice(comment, readBack, csv) + "."};
    }
    return std::nullopt;
}

std::optional<ExportRefusal> ExportReadBackRefusal(const OrvDataList& list, bool csv) {
    // The second field is -1 where no dataset is at fault and the dataset's index otherwise.
    if (csv && ExportSeparatorsClash())
        return ExportRefusal{false, -1,
                             "The columns are separated by \"" +
                                 GetExportFormat(ExportFormatKind::ListSeparator, true) +
                                 "\", which is also the decimal point: no reader could tell the "
                                 "columns apart. Choose another column separator or decimal "
                                 "point."};
    if (auto problem = EffectivePicturesProblem(csv))
        return ExportRefusal{
            true, -1, "The export date and time format does not read back: " + *problem + "."};
    return FindTextThatDoesNotReadBack(list, csv);
}

} // namespace ombrix
