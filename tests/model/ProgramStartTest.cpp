/*
 * Checks that DecideStart turns the command-line arguments and the display environment into one
 * decision: either print text and exit with a code, or run. Help and version print without a
 * display. A mode word or no arguments with no usable display end with code 2, print nothing to
 * standard output and write a one-line hint to standard error. A display, a Wayland socket or an
 * off-screen plug-in lets the program run. Each row of the table is checked for action, exit code,
 * the start of standard output and a part of standard error.
 */
#include "core/base/ProgramStart.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

using Action = StartDecision::Action;

// One row: the input handed to DecideStart and what its decision must hold.
struct StartCase {
    const char* name;
    std::vector<std::string> args;
    // Three optional strings, filled by position in the rows below.
    DisplayEnvironment env;
    Action action;
    int exitCode;
    const char* outputStart;    // what standard output begins with
    const char* diagnosticPart; // a part of standard error
};

// Every field left at its default, so nothing names a display.
const DisplayEnvironment kNoDisplay{};
// Only the first field is set.
const DisplayEnvironment kX11{std::string(":0"), std::nullopt, std::nullopt};

TEST(ProgramStart, HelpAndVersionNeedNoDisplayAndEveryOtherStartNeedsOne) {
    const std::vector<StartCase> cases = {
        {"help without a display",
         {"--help"},
         kNoDisplay,
         Action::PrintAndExit,
         0,
         "usage: ombrix [DATALOG|REMOTE]",
         ""},
        {"short help after the mode word",
         {"REMOTE", "-h"},
         kNoDisplay,
         Action::PrintAndExit,
         0,
         "usage: ombrix",
         ""},
        {"version with a display",
         {"--version"},
         kX11,
         Action::PrintAndExit,
         0,
         "Ombrix 1.8.0.0\n",
         ""},
        {"mode word without a display",
         {"DATALOG"},
         kNoDisplay,
         Action::PrintAndExit,
         2,
         "",
         "xvfb-run -a ombrix DATALOG"},
        {"empty DISPLAY is no display",
         {},
         {std::string(), std::nullopt, std::nullopt},
         Action::PrintAndExit,
         2,
         "",
         "no display"},
        {"X11 asked for, only a Wayland session",
         {},
         {std::nullopt, std::string("wayland-0"), std::string("xcb")},
         Action::PrintAndExit,
         2,
         "",
         "no display"},
        {"a desktop session", {"DATALOG"}, kX11, Action::Run, 0, "", ""},
        {"a Wayland session",
         {},
         {std::nullopt, std::string("wayland-0"), std::nullopt},
         Action::Run,
         0,
         "",
         ""},
        {"off-screen plug-in from the environment",
         {"REMOTE"},
         {std::nullopt, std::nullopt, std::string("offscreen")},
         Action::Run,
         0,
         "",
         ""},
        {"off-screen plug-in on the command line",
         {"-platform", "offscreen"},
         kNoDisplay,
         Action::Run,
         0,
         "",
         ""},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StartDecision start = DecideStart(c.args, c.env);
        EXPECT_EQ(start.action, c.action);
        EXPECT_EQ(start.exitCode, c.exitCode);
        // rfind with position 0 only compares at the start, so it returns 0 exactly when output
        // begins with outputStart; an empty outputStart matches any output.
        EXPECT_EQ(start.output.rfind(c.outputStart, 0), 0u) << start.output;
        // find("") returns 0, so rows with an empty diagnosticPart accept any diagnostic, even an
        // empty one.
        EXPECT_NE(start.diagnostic.find(c.diagnosticPart), std::string::npos) << start.diagnostic;
        // Only failing exits are held to these rules; help and version exit with 0 and print to
        // standard output.
        if (c.action == Action::PrintAndExit && c.exitCode != 0) {
            // One line that says what to do.
            EXPECT_EQ(start.diagnostic.find('\n'), start.diagnostic.size() - 1);
            EXPECT_TRUE(start.output.empty());
        }
    }
}

} // namespace
} // namespace ombrix
