// Both programs' command lines as a user meets them on a terminal: help and
// version need no display, every command explains itself, and options that
// would be ignored are refused.

#include "CliRunner.h"

#include <gtest/gtest.h>

namespace ombrix::test {
namespace {

// Each command's usage must go to standard output with exit code 0 and nothing on standard error.
// rfind at position 0 tests for a prefix, and the space after the name requires the usage line to
// name exactly this command.
TEST(CliHelp, EveryCommandPrintsItsOwnUsage) {
    CliRunner cli;
    for (const char* command : {"info", "export", "stats", "histogram", "peaks", "remote", "setups",
                                "render", "report"}) {
        SCOPED_TRACE(command);
        const CliResult help = cli.Run({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << help.err;
        EXPECT_EQ(help.out.rfind(std::string("usage: ombrix-cli ") + command + " ", 0), 0u)
            << help.out;
        EXPECT_TRUE(help.err.empty()) << help.err;
    }
    // Wherever an option may stand, also after other options.
    const CliResult late = cli.Run({"export", "in.txt", "-o", "out.csv", "-h"});
    EXPECT_EQ(late.exitCode, 0);
    EXPECT_EQ(late.out.rfind("usage: ombrix-cli export", 0), 0u);
}

TEST(CliHelp, ValuesWithoutJsonAreRefusedNotIgnored) {
    // --values without --json must fail with exit code 2 and a message that names --json, and must
    // print nothing on standard output.
    CliResult result = CliRunner().Run({"info", "--values", OMBRIX_DATA_DIR "/DemoDat.dat"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--json"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

#if OMBRIX_CLI_DRAWS
TEST(ProgramCommandLine, HelpAndVersionWorkWithoutADisplay) {
    CliRunner cli;
    // The leading minus makes RunProgram unset each variable, so the program finds no display.
    const std::vector<std::string> noDisplay = {"-DISPLAY", "-WAYLAND_DISPLAY", "-QT_QPA_PLATFORM"};
    const CliResult help = cli.RunProgram(OMBRIX_PROGRAM, {"--help"}, noDisplay);
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_EQ(help.out.rfind("usage: ombrix [DATALOG|REMOTE]", 0), 0u) << help.out;

    const CliResult version = cli.RunProgram(OMBRIX_PROGRAM, {"--version"}, noDisplay);
    EXPECT_EQ(version.exitCode, 0) << version.err;
    // The version output is compared whole, its newline included.
    EXPECT_EQ(version.out, "Ombrix 1.8.0.0\n");
}

TEST(ProgramCommandLine, AStartWithoutADisplaySaysHowToGetOneInOneLine) {
    const CliResult start = CliRunner().RunProgram(
        OMBRIX_PROGRAM, {"DATALOG"}, {"-DISPLAY", "-WAYLAND_DISPLAY", "-QT_QPA_PLATFORM"});
    EXPECT_EQ(start.exitCode, 2);
    EXPECT_NE(start.err.find("xvfb-run"), std::string::npos) << start.err;
    // The first newline being the last character means the message is one line that ends in a
    // newline.
    EXPECT_EQ(start.err.find('\n'), start.err.size() - 1) << start.err;
}
#endif

} // namespace
} // namespace ombrix::test
