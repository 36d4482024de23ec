/*
 * Looks up the command named by the first word and, when --help or -h follows it, prints that
 * command's usage without running it. Otherwise it installs the file-change guard, the user's
 * formats and a settings store, runs the command, and then removes the store again. A UsageError
 * thrown by the command is printed with the program and command names and ends with exit code 2.
 */
#include "cli/CommandMain.h"

#include "cli/CliSupport.h"
#include "cli/CommandUsage.h"
#include "core/base/SettingsStore.h"
#include "core/host/LocaleFormatSettings.h"
#include "core/host/QtSettingsStore.h"

#include <QString>
#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace ombrix::cli {

int RunCommand(const char* program, const std::map<std::string, Command>& commands,
               const std::vector<std::string>& words, const std::string& usage) {
    // words.at(0) throws std::out_of_range on an empty vector, so callers pass at least the
    // command name.
    const auto command = commands.find(words.at(0));
    if (command == commands.end()) {
        std::cerr << program << ": unknown command " << words[0] << "\n" << usage;
        return kExitUsage;
    }
    // Answered here, before the command: also where the command itself is
    // not available in this build.
    if (std::find_if(words.begin() + 1, words.end(), [](const std::string& word) {
            return word == "--help" || word == "-h";
        }) != words.end()) {
        std::cout << CommandUsageText(words[0]);
        return kExitOk;
    }
    InstallFileChangeGuard();
    InstallSystemFormatSettings();
    const char* settingsFile = std::getenv("OMBRIX_SETTINGS");
    QtSettingsStore store(settingsFile ? QString::fromLocal8Bit(settingsFile) : QString());
    InstallSettingsStore(&store);
    // Stays kExitUsage when the command throws UsageError, so a caught usage error exits with 2.
    int code = kExitUsage;
    try {
        code = command->second({words.begin() + 1, words.end()});
    } catch (const UsageError& e) {
        std::cerr << program << " " << words[0] << ": " << e.message << "\n";
    }
    // The store is a local of this function, so it is uninstalled here, before it goes out of
    // scope.
    InstallSettingsStore(nullptr);
    return code;
}

} // namespace ombrix::cli
