/*
 * Runs the exposure command. It loads the transfer file, picks datasets by --mem, loads the stored
 * view settings and picks the standard, then assesses each dataset against that standard with
 * options built for that dataset. The results are either collected into one JSON array that is
 * printed at the end, or printed as text, one dataset at a time. Because ChosenDatasets runs
 * before the view settings are loaded, an unknown memory number is reported before the settings
 * are read.
 */
#include "cli/Commands.h"
#include "cli/ViewCommandSupport.h"
#include "core/base/NumberFormat.h"
#include "core/base/Ombrix.h"
#include "presentation/Exposure.h"
#include "presentation/ViewSetupStruct.h"

#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace ombrix::cli {

namespace {

// The memory numbers of every --mem (each may list several, "1,4,7").
std::vector<int> ChosenMemories(const Arguments& args) {
    // Each --mem is split on commas, in the order the options were given: "--mem 1,4 --mem 7"
    // gives [1, 4, 7]. Duplicates are kept here and dropped later by ChosenDatasets.
    std::vector<int> memories;
    for (const std::string& text : args.Values("--mem")) {
        std::string rest = text;
        while (true) {
            const auto comma = rest.find(',');
            int number = 0;
            if (!TryParseInt(rest.substr(0, comma), number))
                throw UsageError{"--mem takes memory numbers: " + text};
            memories.push_back(number);
            // The item before the comma is parsed before this check, so the last item of "1,4" is
            // read too and only then ends the loop.
            if (comma == std::string::npos) break;
            rest = rest.substr(comma + 1);
        }
    }
    return memories;
}

// The datasets in the file's order, or in the order the memories were named.
std::vector<OrvDataset*> ChosenDatasets(OrvDataList& list, const Arguments& args) {
    std::vector<OrvDataset*> chosen;
    const std::vector<int> memories = ChosenMemories(args);
    // With no --mem at all, every dataset is chosen, in the file's order.
    if (memories.empty()) {
        for (int i = 0; i < list.GetCount(); ++i)
            chosen.push_back(list.GetDataset(i));
        return chosen;
    }
    std::set<int> seen;
    for (int memory : memories) {
        // A memory named twice, as in --mem 3 --mem 3,5, is assessed only once, at its first
        // place: first 3, then 5.
        if (!seen.insert(memory).second) continue;
        OrvDataset* found = nullptr;
        // Stops at the first dataset with the number, so a file holding two datasets with one MEM#
        // has only the first one assessed.
        for (int i = 0; i < list.GetCount() && !found; ++i)
            if (list.GetDataset(i)->GetMemNumber() == memory) found = list.GetDataset(i);
        if (!found) throw UsageError{"no dataset MEM# " + std::to_string(memory)};
        chosen.push_back(found);
    }
    return chosen;
}

// Without --standard, the standard chosen in the view settings is used; otherwise the given text
// goes to FindStandard, which the usage text describes as a name or an index.
const OrvStandard* StandardOf(const Arguments& args) {
    const ViewSetupStruct& setup = ViewSetup();
    if (!args.Has("--standard")) return ChosenStandard(setup);
    const std::string wanted = args.Value("--standard");
    if (const OrvStandard* standard = FindStandard(setup.GetStandards(), wanted)) return standard;
    // On no match the error lists each standard with its index and name, or "(none)" when the
    // setup holds no standards.
    std::string known;
    for (int i = 0; i < setup.GetStandardCount(); ++i)
        known += "\n  " + std::to_string(i) + "  " + Utf8(setup.GetStandard(i)->GetName());
    throw UsageError{"no standard " + wanted +
                     "; the standards are:" + (known.empty() ? std::string("\n  (none)") : known)};
}

// An absent value becomes JSON null rather than a number, so readers can tell a missing figure
// from a zero.
nlohmann::json Optional(const std::optional<double>& value) {
    return value ? JsonNumber(*value) : nlohmann::json();
}

nlohmann::json ResultJson(const ExposureResult& r, const ExposureOptions& options) {
    nlohmann::json j;
    j["mem"] = r.mem;
    j["kind"] = std::string(1, r.kind);
    j["standard"] = Utf8(r.standard);
    j["analyser_standard"] = r.analyserStandard;
    j["index_percent"] = Optional(r.indexPercent);
    // pass is null when Pass() gives no verdict, and reason is written only for results that were
    // not assessed.
    const std::optional<bool> pass = r.Pass();
    j["pass"] = pass ? nlohmann::json(*pass) : nlohmann::json();
    j["reason"] = r.Assessed() ? nlohmann::json() : nlohmann::json(r.reason);
    j["lines_summed"] = r.linesSummed;
    j["span_hz"] =
        r.spanLowHz && r.spanHighHz
            ? nlohmann::json::array({JsonNumber(*r.spanLowHz), JsonNumber(*r.spanHighHz)})
            : nlohmann::json();
    j["not_assessed"] = r.notAssessed;
    nlohmann::json top = nlohmann::json::array();
    for (const ExposureLine& line : r.top)
        top.push_back({JsonNumber(line.frequency), JsonNumber(line.value), JsonNumber(line.limit),
                       JsonNumber(line.sharePercent)});
    j["top"] = top;
    j["largest_ratio_percent"] = Optional(r.largestRatioPercent);
    j["where"] = r.where.empty() ? nlohmann::json() : nlohmann::json(Utf8(r.where));
    j["mean_ratio_percent"] = Optional(r.meanRatioPercent);
    j["not_ready"] = r.notReadyCount;
    j["overdrive"] = r.overdriveCount;
    // threshold is null unless --above-threshold was given, because only then did the threshold
    // limit the lines that were summed.
    j["threshold"] = options.aboveThreshold ? JsonNumber(options.threshold) : nlohmann::json();
    return j;
}

void PrintResult(const ExposureResult& r, const std::string& unit) {
    std::cout << "MEM# " << r.mem << " (" << r.kind << "): " << Utf8(ExposureText(r)) << "\n";
    // Details follow only for assessed results of kind 'V' or 'L'; every other result ends with
    // its single summary line.
    if (!r.Assessed() || (r.kind != 'V' && r.kind != 'L')) return;
    std::cout << "  " << r.linesSummed << " lines summed";
    if (r.spanLowHz && r.spanHighHz)
        std::cout << ", " << Utf8(FormatValue(*r.spanLowHz, "Hz")) << " to "
                  << Utf8(FormatValue(*r.spanHighHz, "Hz"));
    if (r.notAssessed > 0) std::cout << ", " << r.notAssessed << " not assessed";
    std::cout << "\n";
    for (const ExposureLine& line : r.top)
        std::cout << "  " << Utf8(FormatValue(line.frequency, "Hz")) << ": "
                  << Utf8(FormatValue(line.value, unit)) << " of "
                  << Utf8(FormatValue(line.limit, unit)) << ", "
                  << Utf8(FormatPercent(line.sharePercent)) << "\n";
}

// Results against an analyser standard are percentages; otherwise the unit follows the value
// class, with "T" for any class not named here.
std::string UnitOf(OrvDataset& dataset, const ExposureResult& r) {
    if (r.analyserStandard) return "%";
    switch (dataset.GetValueClass()) {
    case eEField:
        return "V/m";
    case eGauss:
        return "G";
    case eAmperePerMetre:
        return "A/m";
    default:
        return "T";
    }
}

} // namespace

int ExposureCommand(const std::vector<std::string>& words) {
    const Arguments args(words, {"--mem", "--standard"}, {"--above-threshold", "--json"});
    if (args.Positional().size() != 1) throw UsageError{"exposure needs exactly one FILE"};
    OrvDataList list;
    if (!LoadTransferFile(args.Positional()[0], list)) {
        std::cerr << "Format Error\n";
        return kExitFormatError;
    }
    const std::vector<OrvDataset*> datasets = ChosenDatasets(list, args);
    LoadStoredViewSettings();
    const OrvStandard* standard = StandardOf(args);

    nlohmann::json all = nlohmann::json::array();
    for (OrvDataset* dataset : datasets) {
        // Options are built anew for each dataset, since they are derived from that dataset and
        // the view setup.
        const ExposureOptions options =
            ExposureOptionsFor(*dataset, ViewSetup(), args.Flag("--above-threshold"));
        const ExposureResult result = AssessExposure(*dataset, standard, options);
        if (args.Flag("--json"))
            all.push_back(ResultJson(result, options));
        else
            PrintResult(result, UnitOf(*dataset, result));
    }
    if (args.Flag("--json")) std::cout << all.dump(2) << "\n";
    // Always 0 once the loop ends; a dataset that cannot be assessed is shown through its result,
    // not through the exit code.
    return kExitOk;
}

} // namespace ombrix::cli
