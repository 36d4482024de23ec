/*
 * Keeps one table of usage texts, one row per command, and builds two outputs from it: the whole
 * program's usage and a single command's usage. ProgramUsage joins the head, every row's text
 * indented by two spaces, and the foot. CommandUsageText finds a row by name and puts the program
 * line in front of it and the same foot after it. Because both read the same rows and the same
 * foot, an option described once reads identically in `ombrix-cli --help` and `ombrix-cli COMMAND
 * --help`.
 */
#include "cli/CommandUsage.h"

#include <array>
#include <string_view>

namespace ombrix::cli {

namespace {

// One row of the usage table: the word CommandUsageText matches, and the text that both usage
// builders print unchanged.
struct CommandText {
    // Compared exactly, case included, with the command word from the command line; it is also the
    // first word of the row's text.
    std::string_view name;
    // The synopsis (from the command's name on) and what the command does,
    // indented as the program's usage lists it.
    std::string_view text;
};

// clang-format off
constexpr std::array<CommandText, 11> kCommands = {{
    {"info",
     "info [--json [--values]] FILE\n"
     "      the header and one line per dataset of FILE (an analyser memory, an\n"
     "      exported .csv or .txt, or the demo data file); --values adds every\n"
     "      sample and element to the JSON\n"},
    {"export",
     "export FILE -o OUT [--select MEM#[,MEM#...]] [--list-sep ,|;] [--decimal ,|.]\n"
     "         [--date PICTURE] [--time PICTURE] [--from TIME] [--to TIME]\n"
     "      write the chosen datasets (all by default) as CSV when OUT ends in .csv,\n"
     "      else as blank-separated text; parts OUT_0, OUT_1, ... past 65535 lines;\n"
     "      pictures whose dates would not read back, and texts the columns would\n"
     "      split, are refused (exit 2) before anything is written;\n"
     "      --from/--to (with --select N of one series) write only its samples from\n"
     "      --from to --to as a series of its own; TIME is hh:mm:ss on the series'\n"
     "      day or a date and time like 2026-10-06T10:07:00\n"},
    {"stats",
     "stats FILE --mem N [--axis X|Y|Z --at A,B | --plane XY|XZ|YZ --at K]\n"
     "         [--from TIME] [--to TIME] [--json]\n"
     "      the statistic of a timed series or a grid (a line, a plane or the whole\n"
     "      grid; --at gives the fixed indices in X, Y, Z order); --from/--to take\n"
     "      only the samples of a series between them (TIME as for export)\n"},
    {"histogram",
     "histogram FILE --mem N [--axis ... | --plane ...] [--json]\n"
     "      the eleven classes of the values against the histogram reference\n"},
    {"peaks",
     "peaks FILE --mem N [--count C] [--json]\n"
     "      the largest peaks of a spectrum, frequency and value\n"
     "      (stats, histogram and peaks use the stored view settings, OrvView.dat)\n"},
    {"exposure",
     "exposure FILE [--mem N[,N...] ...] [--standard NAME|INDEX] [--above-threshold] [--json]\n"
     "      the exposure figure of every chosen dataset (all by default) against the\n"
     "      standard of the stored view settings, or the one named (INDEX counts from\n"
     "      0 in the order of Standard.dat); --above-threshold sums only the spectrum\n"
     "      lines at or above the threshold; an unknown standard or MEM# exits with 2\n"},
    {"remote",
     "remote --mode FST|STD|FFT|HAR --ticks N [--store stop|immd|pgmd] [--start S --stop S]\n"
     "         [--interval hh:mm:ss] [--asap] [--load-cont] [--fast] [-o OUT] [--json]\n"
     "      operate the simulated analyser live for N ticks, one a second (--fast: a\n"
     "      clock that moves one second per tick, no waits), storing as chosen; then\n"
     "      stop storing, run one more tick and write the data list (-o as export does,\n"
     "      --json as info --json); each tick's live value goes to standard error;\n"
     "      -o with nothing stored exits with 3\n"},
    {"setups",
     "setups [--json]\n"
     "      the user setups of OrvConf.dat with their descriptions\n"},
    {"render",
     "render FILE --mem N --view value|graph|fft|peaklist|axis|plane|statistic|histogram|harmonics\n"
     "         [--size WxH] [--marker T] [--second-marker T] -o OUT.png|.pdf|.svg\n"
     "      that view of the dataset, drawn by the program's own windows (off screen);\n"
     "      --marker and --second-marker put the marker (A) and the second marker (B)\n"
     "      on the graph (T a time of day hh:mm:ss), fft (a frequency in Hz) or axis\n"
     "      view (a grid index along the line)\n"},
    {"report",
     "report FILE --mem N --view V -o OUT.pdf\n"
     "      the one page that Print prints of that view, with the print options\n"
     "      (render and report use the stored view settings, OrvView.dat)\n"},
    {"survey",
     "survey FILE [--select MEM#[,MEM#...]] [--standard NAME|INDEX] -o OUT.pdf\n"
     "      the survey report of the chosen datasets (all by default) against the\n"
     "      standard (by name or its index in the standards list; the view settings'\n"
     "      standard by default): the analyser and a summary table on page 1, then a\n"
     "      page per dataset with its main view, exposure figures and top lines\n"},
}};
// clang-format on

constexpr std::string_view kHead = "usage: ombrix-cli COMMAND [options]\n"
                                   "       ombrix-cli COMMAND --help\n"
                                   "\n"
                                   "commands:\n";
// Appended to both the program's usage and each command's usage, so the exit codes and the
// environment variables show under every --help, whichever command is asked about.
constexpr std::string_view kFoot =
    "\n"
    "exit codes: 0 success, 1 the file does not read (\"Format Error\"), 2 usage or file errors,\n"
    "            3 remote -o with nothing stored\n"
    "environment: OMBRIX_HOME program folder, OMBRIX_SETTINGS settings file\n";

} // namespace

// The rows are appended in table order, so the commands list follows the order of kCommands and
// not the order of the caller's command map.
std::string ProgramUsage() {
    std::string usage(kHead);
    for (const CommandText& command : kCommands)
        usage.append("  ").append(command.text);
    return usage.append(kFoot);
}

// A linear search over the eleven rows; for "stats" it returns "usage: ombrix-cli stats FILE --mem
// N ..." followed by the row's description lines and the foot, with no two-space indent on the
// synopsis.
std::string CommandUsageText(const std::string& name) {
    for (const CommandText& command : kCommands)
        if (command.name == name)
            return "usage: ombrix-cli " + std::string(command.text) + std::string(kFoot);
    // An empty text for a name missing from the table; RunCommand prints it as nothing at all and
    // still exits with 0.
    return {};
}

} // namespace ombrix::cli
