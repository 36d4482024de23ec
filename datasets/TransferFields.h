#pragma once
// The fields of dataset records in the transfer text: where a record's parts
// begin, the validity cells, and the walk over a record's label and value lines.
// The cells themselves are read and written with the base's transfer cells.

#include "config/vocabulary/Listendecl.h"
#include "core/base/TransferCells.h"
#include "core/base/TransferLines.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ombrix {

// The line opens what follows a record's values: its comment or the next record.
bool StartsNextPart(std::string_view line);

// The number of value lines from `first` on up to the next part (at least one),
// blank lines after the last of them not counted: what a record's element list
// is sized by before it is read.
std::size_t ValueLineCount(const TransferLines& lines, std::size_t first);
// No value line follows from `line` on: the end of the text, the next part, or
// only blank lines up to either. A blank line before another value line is
// not passed over: it is read, and fails the record.
bool ValueLinesEnd(const TransferLines& lines, std::size_t line);

// ParseValid of a cell, without a string for the usual "OK".
Code ReadValid(std::string_view text);
// ValidText of a code, kept for the whole run: written once per sample.
std::string_view ValidCellText(Code code);

// MEM#, D, PROBE, CHN, MODE, DATE and TIME: the data list reads them, the kinds
// pass over them.
bool IsCommonColumn(std::string_view name);

// Walks the names of a record's label line and the values beside them in its
// value line until the names run out or one is empty. `handle(name, value)`
// returns false for a name the kind does not know, which ends the walk with
// false. The label line is read as if one separator were appended to it.
template <class Handler>
bool ReadColumns(std::string_view labelLine, std::string_view valueLine, char separator,
                 Handler&& handle) {
    FieldSplitter names(labelLine, separator, true);
    FieldSplitter values(valueLine, separator);
    while (!names.Empty()) {
        const std::string_view name = names.Next();
        const std::string_view value = values.Next();
        if (name.empty()) break;
        if (!handle(name, value)) return false;
    }
    return true;
}

} // namespace ombrix
