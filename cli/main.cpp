// ombrix-cli: inspect, export and summarise analyser data without a screen,
// on the same model as the program.

#include "cli/CliSupport.h"
#include "cli/CommandMain.h"
#include "cli/CommandUsage.h"
#include "cli/Commands.h"
#include "core/base/Ombrix.h"

#include <iostream>
#include <map>

using namespace ombrix;

int main(int argc, char** argv) {
    // argv[0], the program's own name, is left out, so words[0] is the command word or option.
    std::vector<std::string> words(argv + 1, argv + argc);
    // With no words at all the usage text goes out with the usage exit code; an explicit help
    // request gets the same text with the success code.
    if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        std::cout << cli::ProgramUsage();
        return words.empty() ? cli::kExitUsage : cli::kExitOk;
    }
    if (words[0] == "--version") {
        std::cout << "ombrix-cli " << ProgramVersionInfo().productVersion << "\n";
        return cli::kExitOk;
    }
    // Each command word maps to its handler; RunCommand receives the whole word list, command word
    // included, with the program name and usage text.
    const std::map<std::string, cli::Command> commands = {
        {"info", cli::InfoCommand},     {"export", cli::ExportCommand},
        {"stats", cli::StatsCommand},   {"histogram", cli::HistogramCommand},
        {"peaks", cli::PeaksCommand},   {"exposure", cli::ExposureCommand},
        {"remote", cli::RemoteCommand}, {"setups", cli::SetupsCommand},
        {"render", cli::RenderCommand}, {"report", cli::ReportCommand},
        {"survey", cli::SurveyCommand},
    };
    return cli::RunCommand("ombrix-cli", commands, words, cli::ProgramUsage());
}
