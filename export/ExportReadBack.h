#pragma once
// What an export writes must read back as what it came from. These are the
// checks made before a file is written: date and time pictures whose dates
// read back as other dates (or not at all), a comment line that a reader would
// take for the start of a dataset or of another comment, a name holding the
// column separator. Each answers with what goes wrong and what to change;
// nothing is changed behind the user's back, the export is refused instead.

#include <optional>
#include <string>

namespace ombrix {

class OrvDataList;

struct ExportRefusal {
    bool pictures = false; // the date and time pictures are at fault, not a text
    int datasetIndex = -1; // the dataset concerned; -1 for the header or the pictures
    std::string text;      // names the place and says what to change
};

// None when dates and times written with the two pictures into a file of this
// form (CSV with the effective list separator, or blank-separated text) read
// back as the same date and time to the second; else what goes wrong, for
// example: the date 2026-10-06 is written "26/10/06" and reads back as
// 2006-10-26.
std::optional<std::string> DateTimePicturesProblem(const std::string& datePicture,
                                                   const std::string& timePicture, bool csv);

// The same for the pictures the export uses now (stored or regional).
std::optional<std::string> EffectivePicturesProblem(bool csv);

// The first text of the header or of a dataset marked for export that a file
// of this form would not give back as it is; none when every text reads back.
std::optional<ExportRefusal> FindTextThatDoesNotReadBack(const OrvDataList& list, bool csv);

// Everything above, pictures first: why the export must not write the marked
// datasets of `list` into a file of this form, or none.
std::optional<ExportRefusal> ExportReadBackRefusal(const OrvDataList& list, bool csv);

} // namespace ombrix
