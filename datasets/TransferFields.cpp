/*
 * Helpers for scanning a record's lines in a transfer text: where its value lines stop (at a
 * COMMENT or MEM# line), how many there are, which columns belong to the shared frame, and
 * validity cells as codes and text.
 */
#include "datasets/TransferFields.h"

#include "core/base/ExportFormats.h"
#include "core/base/FormatSettings.h"
#include "core/base/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace ombrix {

bool StartsNextPart(std::string_view line) {
    // Asked of every sample and element line: the first letter settles it for
    // nearly all of them.
    if (line.empty() || (line.front() != 'C' && line.front() != 'M')) return false;
    return StartsWith(line, "COMMENT") || StartsWith(line, "MEM#");
}

bool IsCommonColumn(std::string_view name) {
    static constexpr std::array<std::string_view, 7> kCommon = {"MEM#", "D",    "PROBE", "CHN",
                                                                "MODE", "DATE", "TIME"};
    for (std::string_view common : kCommon)
        if (name == common) return true;
    return false;
}

// Example: value, value, blank, blank, COMMENT counts to 4 but returns 2; the first line counts
// even when blank.
std::size_t ValueLineCount(const TransferLines& lines, std::size_t first) {
    std::size_t count = 1;
    std::size_t upToLastFilled = 1; // blank lines after the last value line are not counted
    while (first + count < lines.size() && !StartsNextPart(lines[first + count])) {
        ++count;
        if (!lines[first + count - 1].empty()) upToLastFilled = count;
    }
    return upToLastFilled;
}

bool ValueLinesEnd(const TransferLines& lines, std::size_t line) {
    for (; line < lines.size(); ++line) {
        const std::string_view text = lines[line];
        // The first non-blank line decides; nothing but blank lines up to the end counts as the
        // end.
        if (!text.empty()) return StartsNextPart(text);
    }
    return true;
}

Code ReadValid(std::string_view text) {
    if (text == "OK") return eValidOK;
    return ParseValid(std::string(text));
}

std::string_view ValidCellText(Code code) {
    // One text for each code from 0 to 255, built on the first call; static initialisation runs
    // once even with several threads.
    static const std::array<std::string, 256> kTexts = [] {
        std::array<std::string, 256> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = ValidText(static_cast<Code>(i));
        return texts;
    }();
    return kTexts[code];
}

} // namespace ombrix
