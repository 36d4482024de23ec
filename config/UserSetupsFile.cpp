/*
 * Converts user setups to and from a three-lines-per-setup text: a name line, a keyword line and a
 * value line whose fields follow the keywords. The kColumns table joins each keyword to a
 * configuration item and, for the frequency lists, to an entry index. Writing always emits every
 * column in table order. Reading walks the keywords of each setup's own keyword line, so the
 * columns may come in any order or be left out. Numbers are written and read with '.' as decimal
 * separator, whatever the user's format, and both directions run inside a FormatSettingsScope.
 */
#include "config/UserSetupsFile.h"

#include "core/base/FormatSettings.h"
#include "core/base/NumberFormat.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace ombrix {

namespace {

// Fixed for the file so that a setup saved under one user format reads back under any other.
constexpr char kFileDecimalSeparator = '.';
// Reading splits on ';' alone; the tab that follows is left at the front of the next value, and
// SplitToken trims it off that token.
constexpr const char* kValueSeparator = ";\t";

// One column of the value line: an integer item when listIndex is -1, otherwise entry listIndex of
// the item's frequency list.
struct Column {
    const char* keyword;
    ConfigItem item;
    int listIndex; // entry of a frequency list; -1 for an integer item
};

// In the order of the keyword line.
constexpr Column kColumns[] = {
    {"MODE", ConfigItem::MODE, -1},           {"RANGE_B", ConfigItem::RANGE_B, -1},
    {"BUNIT", ConfigItem::BUNIT, -1},         {"RANGE_E", ConfigItem::RANGE_E, -1},
    {"RANGE_F", ConfigItem::RANGE_F, -1},     {"LIVE", ConfigItem::LIVE, -1},
    {"CHANNEL", ConfigItem::CHANNEL, -1},     {"FILTER", ConfigItem::FILTER, -1},
    {"BBINDEX", ConfigItem::BBINDEX, -1},     {"BPINDEX", ConfigItem::BPINDEX, -1},
    {"BSINDEX", ConfigItem::BSINDEX, -1},     {"DECFST", ConfigItem::DECFST, -1},
    {"DECFFT", ConfigItem::DECFFT, -1},       {"DECHAR", ConfigItem::DECHAR, -1},
    {"FUNDINDEX", ConfigItem::FUNDINDEX, -1}, {"STDINDEX", ConfigItem::STDINDEX, -1},
    {"NAVG", ConfigItem::NAVG, -1},           {"SPECNORM", ConfigItem::SPECNORM, -1},
    {"BPFRQ0", ConfigItem::BPFRQ, 0},         {"BPFRQ1", ConfigItem::BPFRQ, 1},
    {"BPFRQ2", ConfigItem::BPFRQ, 2},         {"BPFRQ3", ConfigItem::BPFRQ, 3},
    {"BPFRQ4", ConfigItem::BPFRQ, 4},         {"BPFRQ5", ConfigItem::BPFRQ, 5},
    {"BSFRQ0", ConfigItem::BSFRQ, 0},         {"BSFRQ1", ConfigItem::BSFRQ, 1},
    {"BSFRQ2", ConfigItem::BSFRQ, 2},         {"BSFRQ3", ConfigItem::BSFRQ, 3},
    {"BSFRQ4", ConfigItem::BSFRQ, 4},         {"BSFRQ5", ConfigItem::BSFRQ, 5},
    {"FUNDFRQ0", ConfigItem::FUNDFRQ, 0},     {"FUNDFRQ1", ConfigItem::FUNDFRQ, 1},
    {"FUNDFRQ2", ConfigItem::FUNDFRQ, 2},     {"FUNDFRQ3", ConfigItem::FUNDFRQ, 3},
    {"FUNDFRQ4", ConfigItem::FUNDFRQ, 4},     {"FUNDFRQ5", ConfigItem::FUNDFRQ, 5},
};

// Linear search by exact keyword; nullptr for an unknown one, which makes ReadSetup reject the
// whole setup.
const Column* ColumnOf(const std::string& keyword) {
    for (const Column& column : kColumns)
        if (keyword == column.keyword) return &column;
    return nullptr;
}

std::string IntegerText(int value) {
    // Sixteen bytes hold any 32-bit int, the longest being an eleven-character negative value;
    // to_chars ignores the locale.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ValueText(const ConfigDataStruct& setup, const Column& column) {
    // Integer items go out as plain decimal; frequency entries go through FloatToStr with the
    // file's '.' separator.
    if (column.listIndex < 0) return IntegerText(ItemValue(setup, column.item));
    return FloatToStr(FrequencyAt(FrequencyListOf(setup, column.item), column.listIndex),
                      kFileDecimalSeparator);
}

// An integer its field cannot hold would index past a frequency list or
// wrap around in a byte, so it reads like an unreadable one.
int IntegerOrDefault(ConfigItem item, const std::string& text) {
    // An unreadable or out-of-range NAVG becomes 1; every other integer item becomes 0.
    const int fallback = item == ConfigItem::NAVG ? 1 : 0;
    int value = 0;
    return TryParseInt(text, value) && ItemValueFits(item, value) ? value : fallback;
}

// The name is what the line holds before its first ";". A cut that ends in
// blanks is trimmed again, so the name reads back as it is written.
std::string NameOf(const std::string& line) {
    // SplitToken consumes its argument, so the line is copied first. A line without ';' is its own
    // name, trimmed.
    std::string rest = line;
    std::string name = SplitToken(rest, ';');
    // Example: if the cut at kSetupLabelLength ends in "ab  ", the blanks are dropped and "ab" is
    // kept, matching how the trimmed name is read on the next load.
    if (name.size() > kSetupLabelLength) {
        name.resize(kSetupLabelLength);
        while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ')
            name.pop_back();
    }
    return name;
}

std::optional<ConfigDataStruct> ReadSetup(const std::string& nameLine,
                                          const std::string& keywordLine,
                                          const std::string& valueLine) {
    ConfigDataStruct setup;
    setup.Label = NameOf(nameLine);
    // Without this ';' the last SplitToken would find no delimiter, leave the keyword in place,
    // and the loop would never end; with it, the last split empties the string.
    std::string keywords = keywordLine + ";";
    std::string values = valueLine;
    while (!keywords.empty()) {
        const std::string keyword = SplitToken(keywords, ';');
        // An empty keyword (for example from ";;" or a trailing ';' in the line) ends the setup;
        // later keywords are not read.
        if (keyword.empty()) break;
        const std::string value = SplitToken(values, ';');
        const Column* column = ColumnOf(keyword);
        // One unknown keyword rejects the whole setup, and so the whole file read.
        if (!column) return std::nullopt;
        if (column->listIndex < 0) {
            // Integer columns never fail: bad text falls back through IntegerOrDefault.
            SetItemValue(setup, column->item, IntegerOrDefault(column->item, value));
            continue;
        }
        double frequency = 0;
        // A frequency, unlike an integer, has no fallback: unreadable text rejects the setup.
        if (!TryParseFloat(value, kFileDecimalSeparator, frequency)) return std::nullopt;
        FrequencyListOf(setup, column->item)[static_cast<std::size_t>(column->listIndex)] =
            frequency;
    }
    return setup;
}

} // namespace

std::vector<std::string> UserSetupLines(const std::vector<ConfigDataStruct>& setups) {
    FormatSettingsScope scope;
    CurrentFormat().DecimalSeparator = kFileDecimalSeparator;
    std::vector<std::string> lines;
    // Every setup gives exactly three lines.
    lines.reserve(setups.size() * 3);
    for (const ConfigDataStruct& setup : setups) {
        lines.push_back(setup.Label);
        // The keyword line is the fixed kUserSetupKeywordLine, not built from kColumns; reading
        // does not depend on it matching the table order.
        lines.emplace_back(kUserSetupKeywordLine);
        std::string values;
        for (const Column& column : kColumns) {
            if (!values.empty()) values += kValueSeparator;
            values += ValueText(setup, column);
        }
        lines.push_back(std::move(values));
    }
    return lines;
}

bool ReadUserSetupLines(const std::vector<std::string>& lines,
                        std::vector<ConfigDataStruct>& setups) {
    FormatSettingsScope scope;
    CurrentFormat().DecimalSeparator = kFileDecimalSeparator;
    // Lines are taken in groups of three. A last group of one or two lines is ignored: with 7
    // lines, i runs 0 and 3, then 8 < 7 fails.
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
        auto setup = ReadSetup(lines[i], lines[i + 1], lines[i + 2]);
        // Setups read before the failing one stay appended to `setups`; the vector is never
        // cleared here.
        if (!setup) return false;
        setups.push_back(std::move(*setup));
    }
    return true;
}

} // namespace ombrix
