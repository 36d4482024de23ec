/*
 * Runs the remote command through every mode and storing choice, then reads the written file back
 * with info to check that the run's JSON and info's JSON agree. It also checks the exit codes for
 * usage errors and the setups listing. Each run gets its own CliRunner folder with the shipped
 * data files copied in.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using nlohmann::json;
using ombrix::test::CliRunner;

namespace {

// The program folder of the run: the shipped data files.
void ShipDataFiles(const CliRunner& cli) {
    // copy_file with default options throws if the target already exists, so call this only once
    // per fresh CliRunner folder.
    for (const char* f : {"DemoDat.dat", "OrvConf.dat", "Standard.dat"})
        std::filesystem::copy_file(std::filesystem::path(OMBRIX_DATA_DIR) / f, cli.File(f));
}

struct RemoteCase {
    const char* mode;
    std::vector<std::string> storing;
    // Expected size of the run's "datasets" array; 0 also means exit code 3 and no output file.
    int stored; // datasets the run stores
    // Expected "kind" of every stored dataset; left empty when nothing is stored.
    const char* kind;
};

// Every mode with storing immediate, programmed and stopped; what the run
// writes reads back with info.
TEST(CliRemote, EveryModeAndStoringChoiceWritesWhatInfoReads) {
    const RemoteCase cases[] = {
        {"FST", {"--store", "immd"}, 1, "A"},
        {"STD", {"--store", "pgmd", "--start", "2", "--stop", "4"}, 1, "A"},
        {"FST", {"--store", "stop"}, 0, ""},
        {"FFT", {"--store", "immd", "--asap"}, 5, "V"},
        {"FFT", {"--store", "pgmd", "--start", "2", "--stop", "3", "--asap"}, 2, "V"},
        {"FFT", {"--store", "stop", "--load-cont"}, 0, ""},
        {"HAR", {"--store", "immd", "--interval", "00:00:10"}, 1, "L"},
        {"HAR", {"--store", "pgmd", "--start", "1", "--stop", "3", "--asap"}, 3, "L"},
        {"HAR", {"--store", "stop"}, 0, ""},
    };
    for (const auto& c : cases) {
        // A new runner for each case, so no case sees another case's run.csv and ShipDataFiles
        // never meets existing copies.
        CliRunner cli;
        ShipDataFiles(cli);
        std::vector<std::string> args = {"remote", "--mode", c.mode,    "--ticks", "5",
                                         "--fast", "-o",     "run.csv", "--json"};
        // The storing options go after the common ones; every case starts with "--store" and its
        // choice, so storing[1] names the choice in failure messages.
        args.insert(args.end(), c.storing.begin(), c.storing.end());
        const auto r = cli.Run(args);
        // Nothing stored is said, with an exit code of its own.
        ASSERT_EQ(r.exitCode, c.stored == 0 ? 3 : 0) << c.mode << ": " << r.err;
        EXPECT_NE(r.err.find("tick 6"), std::string::npos) << "every tick shows its value";
        const json run = json::parse(r.out);
        // When nothing is stored the output parses to JSON null rather than an object, so it
        // counts as zero datasets.
        const size_t stored = run.is_null() ? 0 : run["datasets"].size();
        EXPECT_EQ(stored, static_cast<size_t>(c.stored)) << c.mode << " " << c.storing[1];
        if (c.stored == 0) {
            EXPECT_FALSE(std::filesystem::exists(cli.File("run.csv")));
            continue;
        }
        for (const auto& d : run["datasets"])
            EXPECT_EQ(d["kind"], c.kind);
        const auto back = cli.Run({"info", "--json", "run.csv"});
        ASSERT_EQ(back.exitCode, 0) << back.err;
        // The round trip: info on run.csv must give the same datasets array, element for element,
        // as the run reported.
        EXPECT_EQ(json::parse(back.out)["datasets"], run["datasets"]) << c.mode;
    }
}

TEST(CliRemote, UsageErrors) {
    CliRunner cli;
    ShipDataFiles(cli);
    // Exit code 2 marks each usage error here: no --mode, an unknown mode, pgmd without
    // --start/--stop, and --interval combined with --fast.
    EXPECT_EQ(cli.Run({"remote", "--ticks", "2"}).exitCode, 2);
    EXPECT_EQ(cli.Run({"remote", "--mode", "XYZ", "--ticks", "2"}).exitCode, 2);
    EXPECT_EQ(cli.Run({"remote", "--mode", "FST", "--ticks", "2", "--store", "pgmd"}).exitCode, 2);
    EXPECT_EQ(
        cli.Run({"remote", "--mode", "FST", "--ticks", "2", "--interval", "5s", "--fast"}).exitCode,
        2);
}

TEST(CliSetups, TheShippedSetupsWithTheirDescriptions) {
    CliRunner cli;
    ShipDataFiles(cli);
    const auto r = cli.Run({"setups", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json setups = json::parse(r.out);
    ASSERT_GE(setups.size(), 4u);
    for (const auto& s : setups) {
        EXPECT_FALSE(s["name"].get<std::string>().empty());
        EXPECT_FALSE(s["description"].get<std::string>().empty());
    }
    // Plain-text output must succeed too; removing OrvConf.dat then makes setups a usage-level
    // failure (2), so the list depends on that file.
    EXPECT_EQ(cli.Run({"setups"}).exitCode, 0);
    std::filesystem::remove(cli.File("OrvConf.dat"));
    EXPECT_EQ(cli.Run({"setups"}).exitCode, 2);
}

} // namespace
