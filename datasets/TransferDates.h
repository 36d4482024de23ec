#pragma once
// The dates of a transfer text as evidence of the order in which they were
// written: the DATE value of every record, looked at before any record is read.

#include "core/base/DateOrder.h"
#include "core/base/TransferLines.h"

#include <cstddef>

namespace ombrix {

// Adds the DATE value of each record from line `from` on to `evidence`, until
// the evidence is settled.
void AddRecordDates(const TransferLines& lines, std::size_t from, char separator,
                    DateOrderEvidence& evidence);

} // namespace ombrix
