/*
 * Produces the lines of one export file. ExportWriting puts the export's decimal mark and cell
 * separator in force for its lifetime; on destruction it puts back the program's decimal, date and
 * time separators and short date format. ExportDataList creates one ExportWriting, writes the
 * header lines with its decimal mark, then writes each checked dataset from the caller's index on.
 * A dataset that overflows is taken back from the line list before the overflow is passed on.
 */
#include "export/ExportDataList.h"

#include "core/base/DateTime.h"
#include "core/base/FormatSettings.h"
#include "core/base/SafeFile.h"
#include "datasets/OrvDataList.h"

#include <algorithm>
#include <type_traits>

namespace ombrix {

namespace {

char EffectiveDecimal() {
    const std::string decimal = GetExportFormat(ExportFormatKind::DecimalSeparator, true);
    // An empty export decimal setting falls back to '.'.
    return decimal.empty() ? '.' : decimal[0];
}

} // namespace

ExportWriting::ExportWriting(bool csv) {
    const FormatSettings& fs = CurrentFormat();
    m_decimal = fs.DecimalSeparator;
    m_date = fs.DateSeparator;
    m_time = fs.TimeSeparator;
    m_shortDate = fs.ShortDateFormat;
    m_exportDecimal = EffectiveDecimal();
    // The old mark is saved first, so the destructor can put it back. The date, time and short
    // date conventions are saved as well, so any change to them made while the object lives is
    // undone too.
    CurrentFormat().DecimalSeparator = m_exportDecimal;
    SetExportSeparator(csv);
}

ExportWriting::~ExportWriting() {
    FormatSettings& fs = CurrentFormat();
    fs.DecimalSeparator = m_decimal;
    fs.DateSeparator = m_date;
    fs.TimeSeparator = m_time;
    fs.ShortDateFormat = m_shortDate;
}

void AddExportHeader(const OrvDataList& list, LineList& lines, char decimal) {
    const std::string datePicture = GetExportFormat(ExportFormatKind::Date, true);
    const std::string timePicture = GetExportFormat(ExportFormatKind::Time, true);
    // SW-Date and SW-Time come from the same value, written once with the date picture and once
    // with the time picture.
    const std::pair<const char*, std::string> header[] = {
        {"Device", list.GetDevice()},
        {"SN", list.GetSerialNumber()},
        {"CAL-DATE", FormatDateTime(datePicture, list.GetCalDate())},
        {"HW-Version", list.GetHwVersion()},
        {"SW-Version", VersionWithDecimal(list.GetSwVersion(), decimal)},
        {"SW-Date", FormatDateTime(datePicture, list.GetSwDateTime())},
        {"SW-Time", FormatDateTime(timePicture, list.GetSwDateTime())},
    };
    // This ties the number of entries to kHeaderLines, so adding a header line without changing
    // that constant fails to compile.
    static_assert(std::extent_v<decltype(header)> == OrvDataList::kHeaderLines);
    for (const auto& [label, value] : header)
        lines.Add(OrvDataset::FormatField(label, value, 3));
}

std::string VersionWithDecimal(const std::string& version, char decimal) {
    // Only ',' and '.' are swapped: with decimal ',' the first '.' becomes ',', so "1.0" turns
    // into "1,0". Any other decimal mark leaves the text as it is.
    const char from = decimal == ',' ? '.' : decimal == '.' ? ',' : 0;
    std::string text = version;
    if (!from) return text;
    const auto pos = text.find(from);
    if (pos != std::string::npos) text[pos] = decimal;
    return text;
}

bool IsCsvFileName(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // This lowers only the ASCII letters A to Z, so ".CSV" and ".Csv" both match whatever the
    // locale is.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension == ".csv";
}

bool ExportSeparatorsClash() {
    const std::string list = GetExportFormat(ExportFormatKind::ListSeparator, true);
    const std::string decimal = GetExportFormat(ExportFormatKind::DecimalSeparator, true);
    // When either setting is empty, the two cannot clash.
    return !list.empty() && !decimal.empty() && list[0] == decimal[0];
}

void ExportDataList(OrvDataList& list, LineList& lines, bool csv, int& index) {
    // The object lives for the whole loop, so every dataset is written in the export's
    // conventions, and its destructor restores them even when ExportOverflow passes through.
    const ExportWriting writing(csv);
    AddExportHeader(list, lines, writing.Decimal());

    // The index belongs to the caller, so after a throw it still names the dataset that
    // overflowed. Calling again with an empty LineList starts the next file at that dataset.
    for (; index < list.GetCount(); ++index) {
        OrvDataset* dataset = list.GetDataset(index);
        // An unchecked dataset writes nothing, but the index still moves past it.
        if (!dataset->GetChecked()) continue;
        const std::size_t before = lines.Count();
        try {
            dataset->ExportTo(lines, csv);
        } catch (const ExportOverflow&) {
            // A record cut short would read back without its comment and then
            // appear twice; the whole record goes into the next file instead.
            lines.Truncate(before);
            throw;
        }
    }
}

bool WriteExportFile(const std::filesystem::path& file, const LineList& lines, std::string* error) {
    return WriteFileSafely(file, lines.Text(), error);
}

} // namespace ombrix
