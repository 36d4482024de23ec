// `remote` records as the window does: one sample per tick from the first
// tick of storing, the step of the stored series as its samples are spaced,
// the counts of what the list holds, intervals the window refuses refused,
// "nothing stored" said with an exit code of its own, and a journal that a
// killed run leaves and `info` reads.

#include "CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using nlohmann::json;
using ombrix::test::CliRunner;
namespace fs = std::filesystem;

namespace {

// Puts the demo data, configuration and standards into the runner's folder, so remote finds its
// files there.
void ShipDataFiles(const CliRunner& cli) {
    for (const char* f : {"DemoDat.dat", "OrvConf.dat", "Standard.dat"})
        fs::copy_file(fs::path(OMBRIX_DATA_DIR) / f, cli.File(f));
}

// --fast and --json are always passed. Parsing with exceptions off yields a discarded value on bad
// output, so a failure shows up in the assertions instead of throwing.
json Remote(const CliRunner& cli, std::vector<std::string> options) {
    std::vector<std::string> args = {"remote", "--fast", "--json"};
    args.insert(args.end(), options.begin(), options.end());
    const auto r = cli.Run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return json::parse(r.out, nullptr, false);
}

TEST(CliRecording, OneSamplePerTickAndTheCountsOfTheList) {
    CliRunner cli;
    ShipDataFiles(cli);
    // Five ticks with immediate storing must give one kind-A series of five samples and no normal
    // datasets.
    const json run = Remote(cli, {"--mode", "FST", "--store", "immd", "--ticks", "5"});
    ASSERT_EQ(run["datasets"].size(), 1u);
    EXPECT_EQ(run["datasets"][0]["samples"], 5);
    EXPECT_EQ(run["counts"]["auto"], 1);
    EXPECT_EQ(run["counts"]["total"], 1);
    EXPECT_EQ(run["counts"]["normal"], 0);
    // A normal end leaves no journal behind.
    EXPECT_FALSE(fs::exists(cli.File("journal")));
}

TEST(CliRecording, TheStoredStepIsTheSpacingOfTheSamples) {
    struct Case {
        std::vector<std::string> options;
        int samples; // in 10 ticks
        double step;
    };
    // Over 10 ticks: a 5 s interval gives 2 samples with a 5 s step. Adding --asap gives a sample
    // on every tick and a step of 1 s, as does giving no interval.
    const Case cases[] = {
        {{"--interval", "00:00:05"}, 2, 5.0},
        {{"--interval", "00:00:05", "--asap"}, 10, 1.0},
        {{}, 10, 1.0},
    };
    for (const Case& c : cases) {
        CliRunner cli;
        ShipDataFiles(cli);
        std::vector<std::string> options = {"--mode", "STD", "--store", "immd", "--ticks", "10"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const json run = Remote(cli, options);
        ASSERT_EQ(run["datasets"].size(), 1u);
        EXPECT_EQ(run["datasets"][0]["samples"], c.samples) << c.options.size();
        EXPECT_DOUBLE_EQ(run["datasets"][0]["step_s"].get<double>(), c.step) << c.options.size();
    }
}

TEST(CliRecording, IntervalsTheWindowRefusesAreRefused) {
    CliRunner cli;
    ShipDataFiles(cli);
    struct Case {
        const char* mode;
        const char* interval;
        int exitCode;
    };
    // FFT at 30 s, HAR at 5 s and FST at 00:00:00 are refused, as is "5s", which isn't hh:mm:ss.
    // FFT at one minute and HAR at 10 s are accepted.
    const Case cases[] = {{"FFT", "00:00:30", 2}, {"HAR", "00:00:05", 2}, {"FST", "00:00:00", 2},
                          {"FST", "5s", 2},       {"FFT", "00:01:00", 0}, {"HAR", "00:00:10", 0}};
    for (const Case& c : cases) {
        const auto r = cli.Run(
            {"remote", "--mode", c.mode, "--ticks", "1", "--fast", "--interval", c.interval});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.mode << " " << c.interval << ": " << r.err;
        if (c.exitCode == 2) {
            EXPECT_NE(r.err.find("at least"), std::string::npos) << r.err;
            // Refusals must come before any tick is reported.
            EXPECT_EQ(r.err.find("tick 1"), std::string::npos) << "refused before any tick";
        }
    }
}

TEST(CliRecording, NothingStoredIsSaidWithItsOwnExitCode) {
    CliRunner cli;
    ShipDataFiles(cli);
    // With --store stop nothing is kept. The run must exit with 3, create no file, and not make
    // the missing folder of the second target.
    for (const char* target : {"run.csv", "missing/folder/run.csv"}) {
        const auto r = cli.Run(
            {"remote", "--mode", "FST", "--ticks", "3", "--fast", "--store", "stop", "-o", target});
        EXPECT_EQ(r.exitCode, 3) << target;
        EXPECT_NE(r.err.find("nothing stored"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(cli.File(target)));
    }
    EXPECT_FALSE(fs::exists(cli.File("missing")));
}

TEST(CliRecording, AKilledRunLeavesAJournalThatInfoReads) {
    CliRunner cli;
    ShipDataFiles(cli);
    // The child runs the CLI directly, in the runner's folder with its environment, standard error
    // sent to /dev/null and a tick count it never reaches, so it records until it is killed. 127
    // marks a failed redirect or exec.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::chdir(cli.Folder().c_str());
        ::setenv("OMBRIX_HOME", cli.Folder().c_str(), 1);
        ::setenv("OMBRIX_SETTINGS", (cli.Folder() / "settings.conf").c_str(), 1);
        ::setenv("LANG", "C", 1);
        ::setenv("LC_ALL", "C", 1);
        if (!std::freopen("/dev/null", "w", stderr)) ::_exit(127);
        ::execl(OMBRIX_CLI, OMBRIX_CLI, "remote", "--mode", "FST", "--store", "immd", "--ticks",
                "100000000", "--fast", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Counts the lines of a file; a file that can't be opened counts as 0.
    auto lines = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        int count = 0;
        for (std::string line; std::getline(in, line);)
            ++count;
        return count;
    };
    fs::path recording;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls every 20 ms, for up to 60 s, for a journal run whose recording.txt has at least 40
    // lines: the 10 lines that are not samples, plus 30 samples.
    while (std::chrono::steady_clock::now() < deadline && recording.empty()) {
        std::error_code ec;
        for (const auto& run : fs::directory_iterator(cli.File("journal"), ec))
            if (lines(run.path() / "recording.txt") >= 10 + 30) recording = run.path();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_FALSE(recording.empty());
    // Lines are counted again after the kill, since the child may have written more since it was
    // found.
    const int samples = lines(recording / "recording.txt") - 10;

    const auto info = cli.Run({"info", "--json", (recording / "recording.txt").string()});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const json read = json::parse(info.out);
    ASSERT_EQ(read["datasets"].size(), 1u);
    EXPECT_EQ(read["datasets"][0]["kind"], "A");
    EXPECT_EQ(read["datasets"][0]["samples"], samples);
    EXPECT_GE(samples, 30);
}

} // namespace
