/*
 * Decides from the command line and the display variables whether the desktop program runs or
 * prints a text and exits. DecideStart first scans every argument for help and version requests,
 * which answer with exit code 0 whatever the display. Only then does it check that the chosen
 * window-system plug-in has a session to draw on, refusing with kStartUsageExit and a one-line
 * message for standard error otherwise. DisplayEnvironmentOfProcess captures the three variables,
 * so the decision itself reads no environment and can be tested with made-up values.
 */
#include "core/base/ProgramStart.h"

#include "core/base/Ombrix.h"

#include <cstdlib>

namespace ombrix {

namespace {

// A variable that is set but empty counts as unset, so an empty DISPLAY means no display.
bool Set(const std::optional<std::string>& value) {
    return value && !value->empty();
}

// Keeps an unset variable (nullopt) apart from a set but empty one.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

// The window system plug-in the start asks for: "-platform NAME" on the
// command line wins over QT_QPA_PLATFORM.
std::string PlatformOf(const std::vector<std::string>& args, const DisplayEnvironment& env) {
    // The i + 1 bound skips a trailing -platform that has no name; then QT_QPA_PLATFORM decides,
    // and without it the empty name stands for the default plug-in.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "-platform") return args[i + 1];
    return env.platform.value_or("");
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Off-screen, frame-buffer and remote plug-ins draw without a desktop session;
// the desktop ones need theirs.
bool HasDisplay(const std::string& platform, const DisplayEnvironment& env) {
    // With no plug-in named, either kind of session will do; e.g. only WAYLAND_DISPLAY set gives
    // true.
    if (platform.empty()) return Set(env.display) || Set(env.waylandDisplay);
    if (StartsWith(platform, "xcb")) return Set(env.display);
    if (StartsWith(platform, "wayland")) return Set(env.waylandDisplay);
    // Any other name, such as offscreen, needs no session.
    return true;
}

std::string HelpText() {
    return std::string("usage: ombrix [DATALOG|REMOTE]\n"
                       "       ombrix --help | --version\n"
                       "\n") +
           ProgramVersionInfo().fileDescription +
           ".\n"
           "DATALOG or REMOTE (in any letter case) proposes the first operating mode;\n"
           "without it the program asks.\n"
           "\n"
           "The window needs a desktop session; without one, run it on a virtual\n"
           "display: xvfb-run -a ombrix DATALOG\n"
           "\n"
           "environment: OMBRIX_HOME program folder (data files), XDG_CONFIG_HOME\n"
           "settings folder (\"Velmora GmbH/Ombrix.ini\")\n";
}

StartDecision PrintAndExit(int exitCode, std::string output, std::string diagnostic) {
    return {StartDecision::Action::PrintAndExit, exitCode, std::move(output),
            std::move(diagnostic)};
}

} // namespace

DisplayEnvironment DisplayEnvironmentOfProcess() {
    return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("QT_QPA_PLATFORM")};
}

StartDecision DecideStart(const std::vector<std::string>& args, const DisplayEnvironment& env) {
    for (const std::string& arg : args) {
        // The first help or version word wins, and both are checked before the display, so they
        // work on a bare terminal.
        if (arg == "--help" || arg == "-h") return PrintAndExit(0, HelpText(), {});
        if (arg == "--version" || arg == "-v")
            return PrintAndExit(0, "Ombrix " + ProgramVersionInfo().productVersion + "\n", {});
    }
    if (!HasDisplay(PlatformOf(args, env), env))
        return PrintAndExit(kStartUsageExit, {},
                            "ombrix: no display to show the window on (no desktop session); "
                            "run it on a virtual display: xvfb-run -a ombrix DATALOG\n");
    // The default StartDecision: Run with exit code 0.
    return {};
}

} // namespace ombrix
