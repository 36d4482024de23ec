/*
 * Builds the cells of transfer text lines: padded cells as new strings, cells appended to a line,
 * a writer that puts cells straight into a line's memory, and plain decimal integers. Each cell is
 * its text, the export separator and blanks up to a width, and the text is never cut. CellWriter
 * methods first take room, then copy the cell text, then EndCell adds the separator and padding
 * and moves the end on; Finish must come last to drop the unused slack.
 */
#include "core/base/TransferCells.h"

#include "core/base/ExportFormats.h"
#include "core/base/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ombrix {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// With a separator of ";", text "ab" and width 6 give "ab;" plus three blanks.
std::string PadCell(const std::string& text, std::size_t width) {
    std::string cell = text + GetExportSeparator();
    if (cell.size() < width) cell.append(width - cell.size(), ' ');
    return cell;
}

void StripLastSeparator(std::string& line) {
    const std::string& separator = GetExportSeparator();
    if (separator.empty()) return;
    // Only the separator's first character is searched for; a line without it stays as it is.
    const auto pos = line.rfind(separator[0]);
    if (pos != std::string::npos) line.erase(pos);
}

void AppendCell(std::string& line, std::string_view text, std::size_t width) {
    const std::size_t start = line.size();
    line += text;
    line += GetExportSeparator();
    const std::size_t length = line.size() - start;
    if (length < width) line.append(width - length, ' ');
}

char* CellWriter::Room(std::size_t bytes) {
    // Grown with some slack, so that a line usually takes one step.
    constexpr std::size_t kSlack = 96;
    // Resizing may move the string's memory, so each cell takes a fresh pointer from Room and
    // never keeps one from an earlier call.
    if (m_end + bytes > m_line.size()) m_line.resize(m_end + bytes + kSlack);
    return m_line.data() + m_end;
}

void CellWriter::EndCell(std::size_t length, std::size_t width) {
    char* out = m_line.data() + m_end + length;
    for (char c : m_separator)
        *out++ = c;
    // With a one-character separator, a 3-character text at width 8 makes an 8-character cell with
    // four blanks, while a 9-character text makes a 10-character cell with none.
    const std::size_t cell = std::max(length + m_separator.size(), width);
    for (std::size_t i = length + m_separator.size(); i < cell; ++i)
        *out++ = ' ';
    m_end += cell;
}

void CellWriter::Text(std::string_view text, std::size_t width) {
    char* out = Room(text.size() + m_separator.size() + width);
    std::copy(text.begin(), text.end(), out);
    EndCell(text.size(), width);
}

void CellWriter::Decimal(int value, std::size_t width) {
    constexpr std::size_t kDigits = 12; // sign and ten digits
    char* out = Room(kDigits + m_separator.size() + width);
    const auto result = std::to_chars(out, out + kDigits, value);
    EndCell(static_cast<std::size_t>(result.ptr - out), width);
}

void CellWriter::Exponent(double value, char decimalSeparator, std::size_t width) {
    char* out = Room(kMaxExponentText + m_separator.size() + width);
    // Non-finite values go through FormatFloat as a string; finite ones are written in place, and
    // WriteExponent returns the end of what it wrote.
    if (!std::isfinite(value)) {
        const std::string text = FormatFloat(value, FloatForm::Exponent, 5, 2, decimalSeparator);
        std::copy(text.begin(), text.end(), out);
        EndCell(text.size(), width);
        return;
    }
    EndCell(static_cast<std::size_t>(WriteExponent(out, value, 5, 2, decimalSeparator) - out),
            width);
}

void CellWriter::StripLastSeparator() {
    if (m_separator.empty()) return;
    const char mark = m_separator.front();
    // The search goes back only to m_lineStart, so text before this writer's line is never cut;
    // with no separator found, the end stays.
    for (std::size_t i = m_end; i > m_lineStart; --i) {
        if (m_line[i - 1] == mark) {
            m_end = i - 1;
            return;
        }
    }
}

void AppendDecimal(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string DecimalText(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// With label "Gain" and value "3", mode 2 gives "Gain: 3", and any mode outside 0 to 4 gives an
// empty string.
std::string FormatField(const std::string& label, const std::string& value, int mode) {
    switch (mode) {
    case 0:
        return value;
    case 1:
        return label;
    case 2:
        return label + ": " + value;
    case 3:
        return PadCell(label + ":", 12) + value;
    case 4:
        return PadCell(label, 8) + value;
    default:
        return {};
    }
}

} // namespace ombrix
