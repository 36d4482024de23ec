#pragma once
// How written transfer texts look: the four export format settings (date and
// time pictures, list and decimal separators) with their regional fall-back,
// and the column separator of the cells being written.

#include <string>

namespace ombrix {

enum class ExportFormatKind { Date = 0, Time = 1, ListSeparator = 2, DecimalSeparator = 3 };

// The stored text of the kind; when it is empty and `fallBack` is set, the
// regional value (short date picture, long time picture, or the separator as a
// one-character text). Reads the settings afresh on every call.
std::string GetExportFormat(ExportFormatKind kind, bool fallBack);
void SetExportFormat(ExportFormatKind kind, const std::string& text);

// The column separator of written cells: the effective list separator for CSV,
// one blank for plain text.
void SetExportSeparator(bool csv);
const std::string& GetExportSeparator();

// The export formats as they stand, read once for a whole transfer text: a
// dataset made while reading it sets the separator of written cells and may
// read a date in the export picture, and a transfer of 100,000 datasets must
// not read the settings file 100,000 times. A helper thread that reads records
// answers from the copy as well, since the settings store serves one thread.
struct ExportFormatsCopy {
    ExportFormatsCopy(); // taken now, on the calling thread
    std::string stored[4];
    std::string withFallBack[4];
};

// While alive, GetExportFormat on the calling thread answers from `copy`.
// SetExportSeparator takes the list separator from the copy on the thread that
// writes cells (`writesCells`), and does nothing on a helper thread, whose
// cells the thread that started it writes.
class UseExportFormatsCopy {
public:
    explicit UseExportFormatsCopy(const ExportFormatsCopy& copy, bool writesCells = false);
    ~UseExportFormatsCopy();
    UseExportFormatsCopy(const UseExportFormatsCopy&) = delete;
    UseExportFormatsCopy& operator=(const UseExportFormatsCopy&) = delete;

private:
    const ExportFormatsCopy* m_previous;
    bool m_bPreviousWritesCells;
};

// The copy the calling thread answers from; nullptr when it reads the settings.
const ExportFormatsCopy* ExportFormatsInUse();

// The decimal mark of band texts (filter, frequency range) in written records:
// the export setting, else the current one.
char ExportDecimalSeparator();

} // namespace ombrix
