#include "core/app/OmbrixApp.h"
#include "core/base/ProgramStart.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Answered before the window system is touched, so that they work on a
    // terminal without a desktop session.
    const ombrix::StartDecision start = ombrix::DecideStart(
        std::vector<std::string>(argv + 1, argv + argc), ombrix::DisplayEnvironmentOfProcess());
    if (start.action == ombrix::StartDecision::Action::PrintAndExit) {
        std::cout << start.output;
        std::cerr << start.diagnostic;
        return start.exitCode;
    }
    return ombrix::RunOmbrix(argc, argv);
}
