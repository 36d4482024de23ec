#pragma once
// What the desktop program does with its command line before it opens a
// window: `--help` and `--version` answer on the terminal and need no display;
// any other start needs a display, and without one the program says so in one
// line instead of failing deep inside the window system.

#include <optional>
#include <string>
#include <vector>

namespace ombrix {

// The parts of the environment that decide whether a window can be shown.
struct DisplayEnvironment {
    std::optional<std::string> display;        // DISPLAY
    std::optional<std::string> waylandDisplay; // WAYLAND_DISPLAY
    std::optional<std::string> platform;       // QT_QPA_PLATFORM
};

struct StartDecision {
    enum class Action { Run, PrintAndExit };
    Action action = Action::Run;
    int exitCode = 0;
    std::string output;     // for standard output
    std::string diagnostic; // for standard error
};

inline constexpr int kStartUsageExit = 2;

DisplayEnvironment DisplayEnvironmentOfProcess();

// `args` without the program name.
StartDecision DecideStart(const std::vector<std::string>& args, const DisplayEnvironment& env);

} // namespace ombrix
