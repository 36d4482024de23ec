/*
 * Runs the export command. Its options are checked and laid over the stored settings for this run
 * only, the transfer file is loaded, and then either the chosen datasets are written through
 * ExportRun or a time range of one series is written through ExportSeriesRange. Clashing
 * separators and date or time pictures that would not read back are refused before the file is
 * even loaded, so nothing is written. The run's status becomes the exit code: 1 for a file that
 * does not read or a dataset too large, 2 for a failed write, a refusal or a cancellation.
 */
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/SeriesRangeOptions.h"
#include "core/base/LineList.h"
#include "core/base/NumberFormat.h"
#include "core/base/SettingsOverlay.h"
#include "datasets/OrvAutoDataset.h"
#include "export/ExportDataList.h"
#include "export/ExportReadBack.h"
#include "export/ExportRun.h"
#include "export/RangeExport.h"

#include <iostream>
#include <set>

namespace ombrix::cli {

namespace {

// Splits a comma list into distinct memory numbers: "3,1,3" gives {1, 3}. A trailing comma leaves
// an empty rest and ends the loop, so "1," reads as {1}.
std::set<int> ParseSelection(const std::string& text) {
    std::set<int> numbers;
    std::string rest = text;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string item = rest.substr(0, comma);
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
        int number = 0;
        if (!TryParseInt(item, number)) throw UsageError{"--select takes memory numbers: " + text};
        numbers.insert(number);
    }
    return numbers;
}

// Throws a UsageError that names every allowed value, for example: --list-sep takes "," or ";".
void RequireOneOf(const std::string& option, const std::string& value,
                  std::initializer_list<const char*> allowed) {
    for (const char* a : allowed)
        if (value == a) return;
    std::string list;
    for (const char* a : allowed)
        list += (list.empty() ? "" : " or ") + std::string("\"") + a + "\"";
    throw UsageError{option + " takes " + list};
}

// The one series --select names for a range.
OrvAutoDataset& SelectedSeries(OrvDataList& list, const std::set<int>& chosen) {
    // A range needs exactly one series, so a --select with two numbers is refused here even when
    // both of them exist.
    if (chosen.size() != 1)
        throw UsageError{"--from and --to take one series: --select N with one memory number"};
    const int memory = *chosen.begin();
    for (int i = 0; i < list.GetCount(); ++i)
        if (OrvDataset* d = list.GetDataset(i); d->GetMemNumber() == memory)
            return SeriesForRange(*d);
    throw UsageError{"no dataset MEM# " + std::to_string(memory)};
}

} // namespace

int ExportCommand(const std::vector<std::string>& words) {
    const Arguments args(
        words,
        {"-o", "--select", "--list-sep", "--decimal", "--date", "--time", kFromOption, kToOption},
        {});
    if (args.Positional().size() != 1) throw UsageError{"export needs exactly one FILE"};
    if (!args.Has("-o")) throw UsageError{"export needs -o OUT"};
    const bool range = HasRangeOptions(args);
    if (range && !args.Has("--select"))
        throw UsageError{"--from and --to take one series: --select N with one memory number"};

    // The export settings of this run laid over the stored ones; nothing is stored.
    OverlaySettingsStore overlay(Settings());
    if (args.Has("--list-sep")) {
        RequireOneOf("--list-sep", args.Value("--list-sep"), {",", ";"});
        overlay.WriteString(reg::kListSeparator, args.Value("--list-sep"));
    }
    if (args.Has("--decimal")) {
        RequireOneOf("--decimal", args.Value("--decimal"), {",", "."});
        overlay.WriteString(reg::kDecimalSeparator, args.Value("--decimal"));
    }
    if (args.Has("--date")) overlay.WriteString(reg::kDateFormat, args.Value("--date"));
    if (args.Has("--time")) overlay.WriteString(reg::kTimeFormat, args.Value("--time"));
    // The checks and the export below all run while `use` is alive, so they read the overlay's
    // values instead of the stored ones.
    const ScopedSettingsStore use(overlay);

    const std::filesystem::path out = args.Value("-o");
    const bool csv = IsCsvFileName(out);
    // Only CSV cells are split on the list separator, so the clash is checked only for .csv
    // output; for example, --list-sep , together with --decimal , is refused.
    if (csv && ExportSeparatorsClash())
        throw UsageError{"the list separator and the decimal mark are both \"" +
                         GetExportFormat(ExportFormatKind::ListSeparator, true) +
                         "\": no reader could split such cells; choose --list-sep or --decimal"};
    // A picture whose dates read back as other dates, or not at all, would
    // write a file that loses every date in it.
    if (args.Has("--date") || args.Has("--time"))
        if (const auto problem = EffectivePicturesProblem(csv)) {
            std::string given;
            for (const char* option : {"--date", "--time"})
                if (args.Has(option))
                    given +=
                        (given.empty() ? "" : " ") + std::string(option) + " " + args.Value(option);
            throw UsageError{given + ": " + *problem + "; choose pictures that read back"};
        }

    OrvDataList list;
    // The file is loaded only after every option check, so a usage error is reported without
    // reading it.
    if (!LoadTransferFile(args.Positional()[0], list)) {
        std::cerr << "Format Error\n";
        return kExitFormatError;
    }
    const bool all = !args.Has("--select");
    const std::set<int> chosen = all ? std::set<int>{} : ParseSelection(args.Value("--select"));
    ExportRunResult result;
    // The dataset a result names: of the list, or the series the range is of.
    const OrvDataset* rangeSource = nullptr;
    if (range) {
        const OrvAutoDataset& series = SelectedSeries(list, chosen);
        rangeSource = &series;
        const SampleRange samples = RangeOfOptions(series, args);
        result = ExportSeriesRange(list, series, samples, out, [] { return true; });
        if (result.status == ExportRunResult::eWritten)
            std::cerr << RangeComment(series, samples) << ": " << samples.Count() << " samples\n";
    } else {
        // Every dataset's checked mark is set, true or false, so a mark left from earlier cannot
        // add a dataset that was not chosen.
        for (int i = 0; i < list.GetCount(); ++i) {
            OrvDataset* d = list.GetDataset(i);
            d->SetChecked(all || chosen.count(d->GetMemNumber()) != 0);
        }
        result = ExportRun(list, out, [] { return true; });
    }
    switch (result.status) {
    case ExportRunResult::eWritten:
        for (const auto& f : result.files)
            std::cerr << "written: " << f.string() << "\n";
        // An eWritten result with no files still exits with 0, after saying that nothing was
        // written.
        if (result.files.empty()) std::cerr << "no dataset chosen: nothing written\n";
        return kExitOk;
    case ExportRunResult::eDatasetTooLarge:
        std::cerr
            << "dataset MEM# "
            << (rangeSource ? rangeSource : list.GetDataset(result.datasetIndex))->GetMemNumber()
            << " has more lines than one export file can hold; the export stopped there\n";
        return kExitFormatError;
    case ExportRunResult::eWriteFailed:
        std::cerr << result.error << "\n";
        return kExitUsage;
    case ExportRunResult::eRefused:
        std::cerr << result.error << (result.refusedForPictures ? " Choose --date and --time." : "")
                  << " Nothing was written.\n";
        return kExitUsage;
    // A cancellation exits with 2 without printing anything.
    case ExportRunResult::eCancelled:
        return kExitUsage;
    }
    // Reached only for a status outside the cases listed above.
    return kExitOk;
}

} // namespace ombrix::cli
