/*
 * Holds the analyser's vocabulary as small tables of code and text, with lookups both ways.
 * Code-to-text lookups never fail: an unknown code, such as kNotRead, yields one of two "invalid
 * value" texts. Text-to-code lookups match exactly and throw std::invalid_argument carrying the
 * enumeration's keyword. Band texts are built on demand from lower and upper bounds joined by a
 * separator written twice, so reading them back depends on the separator in force. SplitToken is
 * the tokenizer that the config readers use for ';'-separated lines.
 */
#include "config/vocabulary/Listendecl.h"

#include "core/base/FormatSettings.h"

#include <span>
#include <stdexcept>

namespace ombrix {

namespace {

struct Entry {
    Code code;
    const char* text;
};

// The two fallbacks differ only in case; each text function picks one, and callers may compare
// against it.
constexpr const char* kInvalidValue = "invalid Value";
constexpr const char* kInvalidValueSmall = "invalid value";

// The tables of the vocabulary, one code and text after another.
// clang-format off
constexpr Entry kDataTypes[] = {{1, "N"}, {2, "A"}, {3, "M"}, {4, "L"}, {5, "V"}};
// Codes need not be contiguous or start at zero, which is why every lookup searches rather than
// indexes.
constexpr Entry kProbes[] = {{1, "EXT_PRB_1"}, {2, "EXT_PRB_2"}, {8, "EF_PRB"}, {9, "INT_PRB"}};
constexpr Entry kChannels[] = {{0, "ALL"}, {1, "X"}, {2, "Y"}, {3, "Z"}};
constexpr Entry kModes[] = {{0, "FST"}, {1, "STD"}, {3, "FFT"}, {4, "HAR"}};
constexpr Entry kUnits[] = {{0, "T"}, {1, "G"}, {2, "V/m"}, {3, "%"}, {4, "A/m"}};
// The order in which unit texts are recognised when read.
constexpr Code kUnitReadOrder[] = {0, 1, 4, 2, 3};
constexpr Entry kValids[] = {{0, "OK"}, {1, "!A"}, {2, "!O"}};
// "PEAK" appears here and in kDetectionsFIL with different codes; the tables are searched
// separately, so they never clash.
constexpr Entry kDetectionsFFT[] = {{0, "ACT"}, {1, "AVG"}, {2, "PEAK"}};
constexpr Entry kDetectionsFIL[] = {{0, "RMS"}, {1, "PEAK"}};
constexpr Entry kMax[] = {{0, "LIVE"}, {1, "MAX"}};
constexpr Entry kFilterTypes[] = {{0, "Broadband"}, {1, "Bandpass"}, {2, "Bandstop"}};
constexpr Entry kRangesE[] = {{0, "Auto"},     {1, "10 V/m"},    {2, "31.6 V/m"}, {3, "100 V/m"},
                              {4, "316 V/m"},  {5, "1 kV/m"},    {6, "3.16 kV/m"}, {7, "10 kV/m"},
                              {8, "31.6 kV/m"}, {9, "100 kV/m"}};
constexpr Entry kRangesB[] = {{0, "Auto"},          {1, "100 nT"},       {2, "316 nT"},
                              {3, "1 \xB5T"},       {4, "3.16 \xB5T"},   {5, "10 \xB5T"},
                              {6, "31.6 \xB5T"},    {7, "100 \xB5T"},    {8, "316 \xB5T"},
                              {9, "1 mT"},          {10, "3.16 mT"},     {11, "10 mT"},
                              {12, "31.6 mT"}};
// The code is the position, not the numeral: NavgText(2) is "16", and ParseFilterShort-style
// parsing does not exist for these.
constexpr Entry kNavg[] = {{0, "4"}, {1, "8"}, {2, "16"}, {3, "32"}};
constexpr Entry kSpecNorm[] = {{0, "absolute"}, {1, "normalized"}};
// clang-format on

// clang-format off
struct Band {
    Code code;
    const char* lower;
    const char* upper;
};
// Written as lower, separator twice, upper: code 2 with '.' gives "5Hz..32KHz".
constexpr Band kFilterBands[] = {{0, "5Hz", "2KHz"}, {1, "30Hz", "2KHz"}, {2, "5Hz", "32KHz"}, {3, "30Hz", "32KHz"}};
constexpr Band kFRangeBands[] = {{0, "5Hz", "2KHz"}, {1, "40Hz", "32KHz"}};
// clang-format on

std::string TextOf(std::span<const Entry> table, Code code, const char* invalid) {
    // First match wins; a code missing from the table returns `invalid` rather than throwing.
    for (const auto& e : table)
        if (e.code == code) return e.text;
    return invalid;
}

// Exact, case-sensitive comparison with no trimming: " OK" or "ok" throws.
Code CodeOf(std::span<const Entry> table, const std::string& text, const char* keyword) {
    for (const auto& e : table)
        if (text == e.text) return e.code;
    // The message is the enumeration keyword, not the offending text.
    throw std::invalid_argument(keyword);
}

std::string BandText(const Band& band, char separator) {
    return std::string(band.lower) + separator + separator + band.upper;
}

std::string BandTextOf(std::span<const Band> table, Code code, char separator,
                       const char* invalid) {
    for (const auto& b : table)
        if (b.code == code) return BandText(b, separator);
    return invalid;
}

Code BandCodeOf(std::span<const Band> table, const std::string& text, const char* keyword) {
    // Uses the separator current at parse time, so "5Hz..2KHz" reads as code 0 only while
    // DecimalSeparator is '.'; under ',' it throws.
    const char separator = CurrentFormat().DecimalSeparator;
    for (const auto& b : table)
        if (text == BandText(b, separator)) return b.code;
    throw std::invalid_argument(keyword);
}

// Only the space counts here; tabs after a delimiter stay in `rest` and are removed by the token
// trim instead.
bool IsBlank(char c) {
    return c == ' ';
}

} // namespace

// clang-format off
std::string ProbeText(Code code) { return TextOf(kProbes, code, kInvalidValue); }
std::string ChannelText(Code code) { return TextOf(kChannels, code, kInvalidValue); }
std::string ModeText(Code code) { return TextOf(kModes, code, kInvalidValue); }
std::string UnitText(Code code, bool bracketed) {
    const std::string text = TextOf(kUnits, code, kInvalidValue);
    // Bracketed form wraps the text, e.g. code 2 gives "[V/m]"; an unknown code gives "[invalid
    // Value]".
    return bracketed ? "[" + text + "]" : text;
}
std::string ValidText(Code code) { return TextOf(kValids, code, kInvalidValueSmall); }
std::string DetectionFFTText(Code code) { return TextOf(kDetectionsFFT, code, kInvalidValueSmall); }
std::string DetectionFILText(Code code) { return TextOf(kDetectionsFIL, code, kInvalidValueSmall); }
std::string MaxText(Code code) { return TextOf(kMax, code, kInvalidValueSmall); }
std::string FilterText(Code code, char separator) {
    return BandTextOf(kFilterBands, code, separator, kInvalidValueSmall);
}
std::string FRangeText(Code code, char separator) {
    return BandTextOf(kFRangeBands, code, separator, kInvalidValue);
}
std::string FilterTypeText(Code code) { return TextOf(kFilterTypes, code, kInvalidValue); }
std::string RangeEText(Code code) { return TextOf(kRangesE, code, kInvalidValue); }
std::string RangeBText(Code code) { return TextOf(kRangesB, code, kInvalidValue); }
std::string NavgText(Code code) { return TextOf(kNavg, code, kInvalidValue); }
std::string SpecNormText(Code code) { return TextOf(kSpecNorm, code, kInvalidValue); }

Code ParseOrvDataType(const std::string& text) { return CodeOf(kDataTypes, text, "OrvDataType"); }
Code ParseProbe(const std::string& text) { return CodeOf(kProbes, text, "Probe"); }
Code ParseChannel(const std::string& text) { return CodeOf(kChannels, text, "Channel"); }
Code ParseMode(const std::string& text) { return CodeOf(kModes, text, "Mode"); }
Code ParseValid(const std::string& text) { return CodeOf(kValids, text, "Valid"); }
Code ParseDetectionFFT(const std::string& text) { return CodeOf(kDetectionsFFT, text, "DetectionFFT"); }
Code ParseDetectionFIL(const std::string& text) { return CodeOf(kDetectionsFIL, text, "DetectionFIL"); }
Code ParseMax(const std::string& text) { return CodeOf(kMax, text, "Max"); }
Code ParseFilter(const std::string& text) { return BandCodeOf(kFilterBands, text, "Filter"); }
Code ParseFRange(const std::string& text) { return BandCodeOf(kFRangeBands, text, "FRange"); }
// clang-format on

Code ParseUnit(const std::string& text) {
    for (Code code : kUnitReadOrder) {
        // Both the bare and the bracketed form are accepted, so "T" and "[T]" both give 0.
        if (text == UnitText(code, true) || text == UnitText(code, false)) return code;
    }
    throw std::invalid_argument("Unit");
}

Code ParseFilterShort(const std::string& text) {
    // Never throws: any text other than these two, including empty, is broadband.
    if (text == "BP") return 1;
    if (text == "BS") return 2;
    return 0;
}

std::string SplitToken(std::string& rest, char delimiter) {
    const auto pos = rest.find(delimiter);
    // Without a delimiter the whole rest is the token and rest is left unshortened, so a caller
    // looping until rest is empty must make sure a delimiter ends it.
    std::string token = pos == std::string::npos ? rest : rest.substr(0, pos);
    if (pos != std::string::npos) rest.erase(0, pos + 1);
    size_t blanks = 0;
    // Example: rest "a ; b;c" gives token "a " and rest " b;c", which loses its space to become
    // "b;c"; the token is then trimmed to "a".
    while (blanks < rest.size() && IsBlank(rest[blanks]))
        ++blanks;
    rest.erase(0, blanks);
    // Like every trim of the program, blanks and control characters go.
    auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t first = 0, last = token.size();
    while (first < last && isSpace(token[first]))
        ++first;
    while (last > first && isSpace(token[last - 1]))
        --last;
    // Trims every character up to and including space, so tabs and line ends around the token go
    // too.
    return token.substr(first, last - first);
}

} // namespace ombrix
