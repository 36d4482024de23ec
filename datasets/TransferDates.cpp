#include "datasets/TransferDates.h"

#include "core/base/TransferCells.h"

#include <string_view>

namespace ombrix {

namespace {

// The value beside the DATE name of a label line; empty when there is none
// among the columns that open a record.
std::string_view DateValue(std::string_view labelLine, std::string_view valueLine, char separator) {
    constexpr int kFrameColumns = 8;
    FieldSplitter names(labelLine, separator, true);
    FieldSplitter values(valueLine, separator);
    for (int column = 0; column < kFrameColumns && !names.Empty(); ++column) {
        const std::string_view name = names.Next();
        const std::string_view value = values.Next();
        if (name == "DATE") return value;
    }
    return {};
}

} // namespace

void AddRecordDates(const TransferLines& lines, std::size_t from, char separator,
                    DateOrderEvidence& evidence) {
    for (std::size_t i = from; i + 1 < lines.size() && !evidence.Settled(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty() || line.front() != 'M' || !StartsWith(line, "MEM#")) continue;
        const std::string_view date = DateValue(line, lines[i + 1], separator);
        if (!date.empty()) evidence.Add(date);
    }
}

} // namespace ombrix
