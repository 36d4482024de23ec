/*
 * Holds the wizard's non-window work: reading a source into a list, counting datasets per kind for
 * the Overview page, and keeping the chosen datasets. The analyser source reads the program's demo
 * data file, and a file source is cut to its DATALOG section when it has one. Keeping depends on
 * the list state: a full list is pruned in memory, while any other list asks OrvCommunication for
 * the chosen datasets and parses the answer into the list.
 */
#include "datasets/LoadDataModel.h"

#include "core/base/ProgramFolder.h"
#include "core/base/SafeFile.h"
#include "datasets/OrvDataList.h"
#include "link/DemoSections.h"
#include "link/OrvCommunication.h"

#include <cstdint>

namespace ombrix {

namespace {

SourceReadResult Parse(OrvDataList& list, TransferLines& lines) {
    // Any parse failure is reported as eFormatError, without the exported mark being set.
    if (!list.ParseTransfer(lines)) return SourceReadResult::eFormatError;
    // Data from a file count as saved.
    list.SetAllExported(true);
    return SourceReadResult::eRead;
}

int Value(const OverviewRow& row, int OverviewRow::*field) {
    // The pointer to member picks from or to, and a disabled row gives 0 for both, e.g. {false, 2,
    // 5} gives 0 and 0.
    return row.enabled ? row.*field : 0;
}

// After an analyser read: what the wizard reads replaces the directory.
bool ParseAnalyserRead(OrvDataList& list, TransferLines& lines, bool* formatError) {
    const bool ok = list.ParseTransfer(lines);
    if (formatError) *formatError = !ok;
    if (ok) list.SetAllExported(false); // from the analyser: not saved yet
    // True means only that the analyser answered; a parse failure is reported through
    // *formatError.
    return true;
}

} // namespace

SourceReadResult ReadAnalyserMemory(OrvDataList& list) {
    // The analyser's memory is read from the demo data file in the program folder; a missing file
    // gives eIgnored.
    auto bytes = ReadWholeFile(ProgramFile(kDemoDataFileName));
    if (!bytes) return SourceReadResult::eIgnored;
    TransferLines lines = TransferLines::FromText(std::move(*bytes));
    // A file that is not a demo file or has no DATALOG section is ignored as well.
    if (!IsDemoFile(lines) || !KeepDatalogSection(lines)) return SourceReadResult::eIgnored;
    return Parse(list, lines);
}

SourceReadResult ReadTransferFile(OrvDataList& list, const std::filesystem::path& file) {
    std::optional<TransferLines> read = TransferLines::FromFile(file);
    if (!read) return SourceReadResult::eUnreadable;
    TransferLines& lines = *read;
    // A file with the DATALOG marker is cut to that section; otherwise the whole file is parsed.
    if (FindMarkerLine(lines, kDatalogMarker) >= 0) KeepDatalogSection(lines);
    return Parse(list, lines);
}

std::array<OverviewCount, 6> OverviewCounts(const OrvDataList& list) {
    const int counts[6] = {list.GetTotalCount(),  list.GetNormalCount(), list.GetAutoCount(),
                           list.GetMatrixCount(), list.GetListCount(),   list.GetVectorCount()};
    std::array<OverviewCount, 6> rows{};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = {counts[i], counts[i] > 0 ? 1 : 0, counts[i]};
    return rows;
}

bool KeepByRanges(OrvDataList& list, OrvCommunication& communication, const OverviewRanges& r,
                  bool* formatError) {
    if (formatError) *formatError = false;
    const auto f = &OverviewRow::from;
    const auto t = &OverviewRow::to;
    // A fully read list is cut in memory without asking the analyser.
    if (list.GetListState() == eFullList) {
        list.KeepRanges(Value(r[0], f), Value(r[0], t), Value(r[1], f), Value(r[1], t),
                        Value(r[2], f), Value(r[2], t), Value(r[3], f), Value(r[3], t),
                        Value(r[4], f), Value(r[4], t), Value(r[5], f), Value(r[5], t));
        return true;
    }
    TransferLines lines;
    // Otherwise the analyser is asked for the ranges; false means it did not answer.
    if (!communication.ReadMemoryByRanges(Value(r[0], f), Value(r[0], t), Value(r[1], f),
                                          Value(r[1], t), Value(r[2], f), Value(r[2], t),
                                          Value(r[3], f), Value(r[3], t), Value(r[4], f),
                                          Value(r[4], t), Value(r[5], f), Value(r[5], t), lines))
        return false;
    return ParseAnalyserRead(list, lines, formatError);
}

bool KeepByTicks(OrvDataList& list, OrvCommunication& communication,
                 const std::vector<bool>& ticked, bool* formatError) {
    if (formatError) *formatError = false;
    if (list.GetListState() == eFullList) {
        // Deleting from the last row down keeps lower indexes valid: removing row 2 first would
        // shift row 5 to 4.
        for (int row = static_cast<int>(ticked.size()) - 1; row >= 0; --row)
            if (!ticked[static_cast<size_t>(row)]) list.DeleteDataset(row);
        return true;
    }
    std::vector<std::uint16_t> numbers;
    // Only rows present both in the ticks and in the list count, and each memory number is cast to
    // 16 bits.
    for (size_t row = 0; row < ticked.size() && row < static_cast<size_t>(list.GetCount()); ++row)
        if (ticked[row])
            numbers.push_back(
                static_cast<std::uint16_t>(list.GetDataset(static_cast<int>(row))->GetMemNumber()));
    TransferLines lines;
    if (!communication.ReadMemoryByIndex(numbers, static_cast<int>(numbers.size()), lines))
        return false;
    return ParseAnalyserRead(list, lines, formatError);
}

DirectoryRead ReadDirectoryForDetails(OrvDataList& list, OrvCommunication& communication) {
    // Only a list holding headers alone needs the analyser's directory.
    if (list.GetListState() != eHeaderList) return DirectoryRead::eNotNeeded;
    TransferLines lines;
    if (!communication.ReadMemoryDirectory(lines) || !list.ParseDirectory(lines))
        return DirectoryRead::eFailed;
    return DirectoryRead::eRead;
}

} // namespace ombrix
