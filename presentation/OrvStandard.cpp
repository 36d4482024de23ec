#include "presentation/OrvStandard.h"

#include "config/vocabulary/Listendecl.h"
#include "core/base/ConvertError.h"
#include "core/base/FormatSettings.h"
#include "core/base/NumberFormat.h"
#include "core/base/SafeFile.h"

#include <optional>

namespace ombrix {

namespace {

// A standard takes its name line, three lines without meaning, at least one
// point line and the terminator: seven lines from the name on.
constexpr std::size_t kSkippedLines = 3;
constexpr std::size_t kMinimumLines = 7;
constexpr const char* kTerminator = "-";
constexpr char kFieldSeparator = ';';
constexpr double kGaussPerTesla = 10000.0;
constexpr double kAmperePerMetrePerTesla = 795774.8;

// One point line: frequency; magnetic limit; electric limit. A line with fewer
// fields repeats its last field for the missing ones.
StandardPoint ReadPoint(const std::string& line) {
    std::string rest = line;
    StandardPoint point;
    point.frequency = ParseFloat(SplitToken(rest, kFieldSeparator));
    point.magneticLimit = ParseFloat(SplitToken(rest, kFieldSeparator));
    point.electricLimit = ParseFloat(SplitToken(rest, kFieldSeparator));
    return point;
}

// A line as a message quotes it: long ones shortened.
std::string Quoted(const std::string& line) {
    constexpr std::size_t kLongest = 40;
    return "\"" + (line.size() <= kLongest ? line : line.substr(0, kLongest) + "...") + "\"";
}

StandardFileResult ReadStandardLines(StandardList& target, const std::vector<std::string>& lines,
                                     StandardFileFault* fault) {
    // The file writes numbers with '.' whatever the user's regional settings.
    FormatSettingsScope scope;
    CurrentFormat().DecimalSeparator = '.';
    if (CurrentFormat().ThousandSeparator == '.') CurrentFormat().ThousandSeparator = ',';

    const auto faulty = [fault](std::size_t index, std::string reason) {
        if (fault) *fault = StandardFileFault{index + 1, std::move(reason)};
        return eStandardFormatError;
    };
    std::size_t i = 0;
    while (i + kMinimumLines - 1 < lines.size()) {
        auto standard = std::make_unique<OrvStandard>(lines[i]);
        std::size_t j = i + 1 + kSkippedLines;
        for (;; ++j) {
            // Point lines that run to the end of the file leave the standard unfinished.
            if (j >= lines.size())
                return faulty(i, "the standard " + Quoted(lines[i]) +
                                     " ends without its closing line \"-\"");
            if (lines[j] == kTerminator) break;
            try {
                standard->AddPoint(ReadPoint(lines[j]));
            } catch (const ConvertError&) {
                return faulty(j, Quoted(lines[j]) +
                                     " is no point \"frequency;magnetic limit;electric limit\" "
                                     "of the standard " +
                                     Quoted(lines[i]));
            }
        }
        target.push_back(std::move(standard));
        i = j + 1;
    }
    return eStandardsRead;
}

} // namespace

StandardFileResult ReadStandardText(StandardList& target, std::string_view text,
                                    StandardFileFault* fault) {
    return ReadStandardLines(target, SplitLines(std::string(text)), fault);
}

StandardFileResult ReadStandardFile(StandardList& target, const std::filesystem::path& file,
                                    StandardFileFault* fault) {
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) return eStandardFileMissing;
    return ReadStandardText(target, *text, fault);
}

double StandardLimitInQuantity(const StandardPoint& point, ValueClass valueClass) {
    switch (valueClass) {
    case eEField:
        return point.electricLimit;
    case eGauss:
        return point.magneticLimit * kGaussPerTesla;
    case eAmperePerMetre:
        return point.magneticLimit * kAmperePerMetrePerTesla;
    default:
        return point.magneticLimit;
    }
}

} // namespace ombrix
