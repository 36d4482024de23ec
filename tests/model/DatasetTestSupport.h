#pragma once
// Reading and writing one dataset as the data list does it, for the tests of
// each kind of dataset.

#include "core/base/LineList.h"
#include "core/base/TransferLines.h"
#include "datasets/OrvDataset.h"

#include <exception>
#include <memory>

namespace ombrix::test {

// Reads as the data list does: any exception is a failed record.
inline bool Read(OrvDataset& dataset, const TransferLines& lines, int& index) {
    try {
        return dataset.ParseFrom(lines, index);
    } catch (const std::exception&) {
        return false;
    }
}

inline bool Read(OrvDataset& dataset, const TransferLines& lines) {
    int index = 0;
    return Read(dataset, lines, index);
}

// `dataset` after it read the record of ';'-separated `lines` as the analyser
// writes it, or nothing when the record failed; an exception passes through.
// `end` is the line after the record.
template <class Dataset>
std::unique_ptr<Dataset> ReadRecord(std::unique_ptr<Dataset> dataset, const TransferLines& lines,
                                    int* end = nullptr) {
    OrvDataset::SetTransferSeparator(';');
    int index = 0;
    if (!dataset->ParseFrom(lines, index)) return nullptr;
    if (end) *end = index;
    return dataset;
}

// The lines the dataset exports with the separator of the file kind.
inline LineList Export(OrvDataset& dataset, bool csv) {
    SetExportSeparator(csv);
    LineList lines;
    dataset.ExportTo(lines, csv);
    return lines;
}

// Written lines as the data list reads them back: every line trimmed.
inline TransferLines Trimmed(const LineList& written) {
    TransferLines lines(written.Lines());
    lines.TrimAll();
    return lines;
}

} // namespace ombrix::test
