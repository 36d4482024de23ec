/*
 * Runs the analyser in remote operation for a given number of ticks, with no window. It sets the
 * mode and the storing state, and prints one live-value line per tick to standard error.
 * Afterwards it can export what was stored with -o and print the list as JSON. The run uses its
 * own host window, settings held in memory and, with --fast, a manual clock. The Restore guard
 * uninstalls all of them on return or exception. Every argument is checked before the first tick,
 * and storing is configured just before the first tick.
 */
#include "cli/CliHostWindow.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/DatasetSummary.h"
#include "config/OrvConfiguration.h"
#include "core/OrvMainObject.h"
#include "core/RecordingJournal.h"
#include "core/base/Clock.h"
#include "core/base/NumberFormat.h"
#include "core/base/Ombrix.h"
#include "core/base/SettingsStore.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "datasets/OrvListDataset.h"
#include "datasets/OrvVectorDataset.h"
#include "export/ExportDataList.h"
#include "export/ExportRun.h"
#include "mainwindow/rules/StoringTimes.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

namespace ombrix::cli {

namespace {

// DateTime counts days, so one second is 1/86400 of a day.
constexpr double kSecond = 1.0 / 86400.0;

// Matching is exact and case-sensitive, so "fst" is refused.
int ModeCode(const std::string& word) {
    if (word == "FST") return eFST;
    if (word == "STD") return eSTD;
    if (word == "FFT") return eFFT;
    if (word == "HAR") return eHAR;
    throw UsageError{"--mode takes FST, STD, FFT or HAR"};
}

int StoringCode(const std::string& word) {
    if (word == "stop") return eStoringStopped;
    if (word == "immd") return eStoringImmediate;
    if (word == "pgmd") return eStoringProgrammed;
    throw UsageError{"--store takes stop, immd or pgmd"};
}

// An absent option gives fallBack. A present one must parse as a whole number of 0 or more, so
// "--ticks 0" is allowed.
int Count(const Arguments& args, const char* option, int fallBack) {
    if (!args.Has(option)) return fallBack;
    int value = 0;
    if (!TryParseInt(args.Value(option), value) || value < 0)
        throw UsageError{std::string(option) + " takes a whole number"};
    return value;
}

// The interval as the storing page reads it: "hh:mm:ss", at least the
// shortest interval the mode allows.
DateTime Interval(const std::string& text, int mode) {
    // The result is empty both for malformed text and for an interval shorter than the mode's
    // minimum.
    const std::optional<DateTime> interval = ReadStoringInterval(text, mode);
    if (!interval)
        throw UsageError{"--interval takes hh:mm:ss of at least " +
                         IntervalText(MinimalStoringInterval(mode)) + " in this mode"};
    return *interval;
}

// What the live value display of the window would show, as one line.
std::string LiveLine(OrvMainObject& main) {
    OrvDataList* list = main.CurrentDataList();
    // No data list, or no live dataset yet, both give "no value yet".
    OrvDataset* live = list ? list->GetLive() : nullptr;
    if (!live) return "no value yet";
    switch (live->GetDataType()) {
    case eAuto: {
        auto* series = static_cast<OrvAutoDataset*>(live);
        const int last = series->GetSampleCount() - 1;
        // An empty series gives last = -1.
        if (last < 0) return "no value yet";
        const Code valid = series->GetSampleValid(last);
        if (valid == eValidOverdrive) return "Overdrive";
        if (valid == eValidNotReady) return "Not ready";
        return FormatValue(series->GetSampleValue(last), series->GetUnitText());
    }
    case eVector: {
        auto* spectrum = static_cast<OrvVectorDataset*>(live);
        double frequency = 0, value = 0;
        spectrum->GetLastPoint(frequency, value);
        return "spectrum of " + std::to_string(spectrum->GetElementCount()) + " lines, largest " +
               FormatValue(value, spectrum->GetUnitText()) + " at " + FormatValue(frequency, "Hz");
    }
    case eList: {
        auto* harmonics = static_cast<OrvListDataset*>(live);
        return "harmonics: F1 " + FormatValue(harmonics->GetF1(), "Hz") + ", V1 " +
               FormatValue(harmonics->GetV1(), harmonics->GetUnitText()) + ", KT " +
               FormatFloat(harmonics->GetKT(), FloatForm::General, 4, 0) + " %";
    }
    default:
        // Kinds other than series, spectrum and harmonics print the literal word.
        return "value";
    }
}

// A clock for --fast: starts at the current time, whole second plus 100 ms,
// and moves exactly one second per tick; the analyser's waits take no time.
DateTime FastStart() {
    const DateTime now = Now();
    const double seconds = std::floor(now * 86400.0);
    // Drops the fraction of the current second and adds 0.1 s: a time 3.75 s into a minute becomes
    // 3.1 s.
    return seconds / 86400.0 + 0.1 * kSecond;
}

// Sleeps until about 100 ms after the next full second, as the window's timer ticks.
void WaitForNextTick() {
    const DateTime now = Now();
    const double intoSecond = now * 86400.0 - std::floor(now * 86400.0);
    // intoSecond lies in [0,1), so the wait lies in (0.1, 1.1] s. At 0.3 s into a second the call
    // sleeps 800 ms and wakes 0.1 s after the next second.
    const double wait = 1.1 - intoSecond;
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(wait * 1000)));
}

} // namespace

int RemoteCommand(const std::vector<std::string>& words) {
    const Arguments args(words,
                         {"--mode", "--ticks", "--store", "--start", "--stop", "--interval", "-o"},
                         {"--asap", "--load-cont", "--fast", "--json"});
    if (!args.Positional().empty()) throw UsageError{"remote takes no FILE"};
    if (!args.Has("--mode") || !args.Has("--ticks"))
        throw UsageError{"remote needs --mode and --ticks"};
    const int mode = ModeCode(args.Value("--mode"));
    const int ticks = Count(args, "--ticks", 0);
    const int storing = StoringCode(args.Value("--store", "stop"));
    // The result is thrown away. This call only makes a bad interval fail before the analyser
    // starts; configureStoring reads the interval again.
    if (args.Has("--interval")) Interval(args.Value("--interval"), mode); // refused before any tick
    const int startAfter = Count(args, "--start", 0);
    const int stopAfter = Count(args, "--stop", 0);
    // Programmed storing needs both offsets, counted in ticks of one second.
    if (storing == eStoringProgrammed && (!args.Has("--start") || !args.Has("--stop")))
        throw UsageError{"--store pgmd needs --start S and --stop S"};

    // The run keeps the user's stored settings as they are.
    MemorySettingsStore runSettings;
    SettingsStore& stored = Settings();
    // Only these five format settings are copied, and anything the run writes stays in runSettings
    // and is dropped.
    for (const char* name : {reg::kDateFormat, reg::kTimeFormat, reg::kListSeparator,
                             reg::kDecimalSeparator, reg::kUseAmUnit})
        if (auto value = stored.ReadString(name)) runSettings.WriteString(name, *value);
    InstallSettingsStore(&runSettings);

    CliHostWindow window;
    InstallHost(&window);
    // Always constructed, but installed only for --fast, and advanced only by the tick below.
    ManualClock fastClock(FastStart());
    if (args.Flag("--fast")) InstallClock(&fastClock);
    // Declared after window and fastClock, so its destructor runs first and the installed pointers
    // are reset before those objects are destroyed.
    struct Restore {
        SettingsStore& stored;
        ~Restore() {
            InstallClock(nullptr);
            InstallHost(nullptr);
            InstallSettingsStore(&stored);
        }
    } restore{stored};

    OrvMainObject main;
    SetMainObject(&main);
    main.Complete();
    // As the window does: a run that is killed leaves what it stored to the
    // program's next start.
    main.KeepJournal(JournalRoot());
    // The order is fixed: Complete, then the journal, then remote operation, then the mode.
    if (!main.StartRemote()) throw UsageError{"the analyser did not enter remote operation"};
    if (!main.Configuration().SetMODE(mode))
        throw UsageError{"the analyser refused the mode " + args.Value("--mode")};
    main.SetLoadFFTContinuous(args.Flag("--load-cont"));

    // Advances the clock by one second or sleeps until the next real tick, then runs the live tick
    // and reports the clock's time and LiveLine.
    auto tick = [&](int number) {
        if (args.Flag("--fast"))
            fastClock.AdvanceSeconds(1.0);
        else
            WaitForNextTick();
        main.LiveTick();
        std::cerr << "tick " << number << "  " << FormatDateTime("hh:nn:ss", CurrentClock().Now())
                  << "  " << Utf8(LiveLine(main)) << "\n";
    };

    bool configured = false;
    // Starts from the current storing times and overrides only what was given. The interval is
    // replaced only with --interval, and start and stop only for pgmd, as offsets from now. With
    // --start 5 --stop 65 at tick time T, storing runs from T+5 s to T+65 s.
    auto configureStoring = [&] {
        DateTime start = 0, stop = 0, interval = 0;
        bool asap = false;
        main.GetStoringTimes(start, stop, interval, asap);
        const DateTime now = CurrentClock().Now();
        if (args.Has("--interval")) interval = Interval(args.Value("--interval"), mode);
        if (storing == eStoringProgrammed) {
            start = now + startAfter * kSecond;
            stop = now + stopAfter * kSecond;
        }
        main.SetStoringTimes(start, stop, interval, args.Flag("--asap"));
        main.SetStoringState(storing);
        configured = true;
    };
    for (int i = 1; i <= ticks; ++i) {
        // With --ticks 0 this never runs, so the storing state is never set before the stop below.
        if (!configured) configureStoring(); // the times count from the first tick
        tick(i);
        main.StoringState(); // the window asks every tick: a programmed period ends by itself
    }
    // Storing is stopped in every mode, followed by one more tick numbered ticks+1.
    main.SetStoringState(eStoringStopped);
    tick(ticks + 1);

    OrvDataList* list = main.CurrentDataList();
    const bool nothingStored = !list || list->GetCount() == 0;
    if (args.Has("-o") && nothingStored)
        std::cerr << "nothing stored: no file written to " << args.Value("-o") << "\n";
    if (args.Has("-o") && !nothingStored) {
        // Every stored dataset is marked checked before the export run.
        for (int i = 0; i < list->GetCount(); ++i)
            list->GetDataset(i)->SetChecked(true);
        const ExportRunResult result = ExportRun(*list, args.Value("-o"), [] { return true; });
        // Only a failed write or a refusal throws. Any other status goes on to report the written
        // files.
        if (result.status == ExportRunResult::eWriteFailed ||
            result.status == ExportRunResult::eRefused)
            throw UsageError{result.error};
        for (const auto& f : result.files)
            std::cerr << "written: " << f.string() << "\n";
    }
    if (args.Flag("--json")) {
        // The JSON carries no values, and prints "null" when there is no data list.
        if (list)
            std::cout << DataListJson(*list, false).dump(2) << "\n";
        else
            std::cout << "null\n";
    }
    // Clears the main object pointer before main goes out of scope.
    SetMainObject(nullptr);
    // kExitNothingStored is returned only when -o was given and nothing was stored.
    return args.Has("-o") && nothingStored ? kExitNothingStored : kExitOk;
}

} // namespace ombrix::cli
