#pragma once
// The usage texts of ombrix-cli: the whole program's (`ombrix-cli --help`) and
// each command's (`ombrix-cli COMMAND --help`), from one table, so that the two
// never tell different stories.

#include <string>

namespace ombrix::cli {

std::string ProgramUsage();
// "usage: ombrix-cli " and the command's synopsis and description; empty for
// an unknown command.
std::string CommandUsageText(const std::string& command);

} // namespace ombrix::cli
