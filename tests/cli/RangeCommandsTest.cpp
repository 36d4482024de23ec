// export and stats over a stretch of a series (--from/--to): the figures
// against values computed here, the written range read back by info, and the
// usage errors.

#include "CliRunner.h"

#include "datasets/ValueClass.h"
#include "presentation/ViewSetupStruct.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using nlohmann::json;
using ombrix::test::CliRunner;

namespace {

const std::string kDemo = std::string(OMBRIX_DATA_DIR) + "/DemoDat.dat";

// Returns a null json after recording the failure when the command exits non-zero, instead of
// parsing its output.
json RunJson(const CliRunner& cli, const std::vector<std::string>& args) {
    const auto r = cli.Run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.exitCode == 0 ? json::parse(r.out) : json();
}

// Returns an empty json when no dataset has that memory number.
json Dataset(const CliRunner& cli, const std::string& file, int mem) {
    const json list = RunJson(cli, {"info", "--json", "--values", file});
    for (const json& d : list["datasets"])
        if (d["mem"] == mem) return d;
    return {};
}

// Demo series #6 starts at 10:02:00, one sample a second; the motor's first
// start overdrives samples 313 to 316 (10:07:12 to 10:07:15).
TEST(CliRange, StatsOfTheMinuteOfTheFirstStart) {
    CliRunner cli;
    ombrix::ViewSetupStruct setup;
    setup.SetDefaults();
    // The view settings are saved in the runner's folder with a threshold of 3.2e-6 T, and stats
    // counts over_threshold against it.
    setup.SetThreshold(ombrix::eTesla, 3.2e-6);
    ASSERT_TRUE(setup.SaveViewSettings(cli.File("OrvView.dat")));

    const json series = Dataset(cli, kDemo, 6);
    // Samples 300 to 360 from the start: 10:07:00 to 10:08:00, both included.
    std::vector<double> valid;
    // The values array is 0-based while sample numbers start at 1, so indexes 300 to 360 are
    // samples 301 to 361, 61 in all.
    for (int i = 300; i <= 360; ++i)
        if (series["values"][i][2] == "OK") valid.push_back(series["values"][i][1].get<double>());
    // 61 samples minus the 4 overdriven ones not flagged OK.
    ASSERT_EQ(valid.size(), 57u);
    double sum = 0, minimum = 0, maximum = 0, squares = 0;
    int over = 0;
    for (double v : valid) {
        sum += v;
        maximum = std::max(maximum, v);
        // minimum starts at 0 and treats any non-positive value as unset, so the first valid value
        // replaces it.
        if (minimum > v || minimum <= 0) minimum = v;
        // The bool adds 1 only for values strictly above the threshold.
        over += v > 3.2e-6;
    }
    const double mean = sum / valid.size();
    for (double v : valid)
        squares += (v - mean) * (v - mean);

    // Both forms must give the same figures: a time alone, and a full date and time written once
    // with 'T' and once with a space.
    for (const auto& bounds : {std::vector<std::string>{"--from", "10:07:00", "--to", "10:08:00"},
                               std::vector<std::string>{"--from", "2026-10-06T10:07:00", "--to",
                                                        "2026-10-06 10:08:00"}}) {
        SCOPED_TRACE(bounds[1]);
        std::vector<std::string> args{"stats", kDemo, "--mem", "6", "--json"};
        args.insert(args.end(), bounds.begin(), bounds.end());
        const json j = RunJson(cli, args);
        // count includes the 4 samples not flagged OK; min, max, mean and variance use only the 57
        // valid ones.
        EXPECT_EQ(j["count"], 61);
        EXPECT_EQ(j["first_sample"], 301);
        EXPECT_EQ(j["last_sample"], 361);
        EXPECT_DOUBLE_EQ(j["min"].get<double>(), minimum);
        EXPECT_DOUBLE_EQ(j["max"].get<double>(), maximum);
        EXPECT_NEAR(j["mean"].get<double>(), mean, 1e-9 * mean);
        // Sample variance: the squares divided by 57 − 1 = 56.
        EXPECT_NEAR(j["variance"].get<double>(), squares / 56, 1e-9 * squares / 56);
        EXPECT_EQ(j["over_threshold"], over);
        EXPECT_EQ(j["start"], "2026-10-06T10:07:00");
        // stop is one step past the last sample, so the length is 61 s rather than 60.
        EXPECT_EQ(j["stop"], "2026-10-06T10:08:01");
        EXPECT_EQ(j["length_s"], 61.0);
    }

    const auto text =
        cli.Run({"stats", kDemo, "--mem", "6", "--from", "10:07:00", "--to", "10:08:00"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* line : {"Samples:                301 to 361", "No. of values:          61",
                             "Start time:             10:07:00", "Meas. length:           00:01:01",
                             "not considered for statistic results"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;

    // Without --to the range runs to the end of the series.
    EXPECT_EQ(RunJson(cli, {"stats", kDemo, "--mem", "6", "--from", "10:11:50", "--json"})["count"],
              10);
}

// The range is written in the chosen format and reads back as a series of its
// own: its start, step, comment and the samples of the source, numbered anew.
TEST(CliRange, ExportedRangeReadsBack) {
    CliRunner cli;
    const json source = Dataset(cli, kDemo, 6);
    for (const std::vector<std::string>& format :
         {std::vector<std::string>{"range.csv"},
          {"range.csv", "--list-sep", ";", "--decimal", ","},
          {"range.txt"}}) {
        SCOPED_TRACE(format.size());
        // 10:07:10 to 10:07:20 inclusive is 11 samples, at offsets 310 to 320 from the start.
        std::vector<std::string> args{"export", kDemo,    "-o",       format[0], "--select",
                                      "6",      "--from", "10:07:10", "--to",    "10:07:20"};
        args.insert(args.end(), format.begin() + 1, format.end());
        const auto r = cli.Run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("range 10:07:10..10:07:20 of MEM# 6: 11 samples"), std::string::npos)
            << r.err;

        const json list = RunJson(cli, {"info", "--json", "--values", format[0]});
        ASSERT_EQ(list["datasets"].size(), 1u);
        const json& part = list["datasets"][0];
        EXPECT_EQ(part["kind"], "A");
        EXPECT_EQ(part["mem"], 6);
        EXPECT_EQ(part["datetime"], "2026-10-06T10:07:10");
        EXPECT_EQ(part["step_s"], 1.0);
        EXPECT_EQ(part["comment"], "range 10:07:10..10:07:20 of MEM# 6");
        ASSERT_EQ(part["values"].size(), 11u);
        for (int i = 0; i < 11; ++i) {
            // The exported samples are numbered from 1, while their values and flags come from
            // source indexes 310 + i.
            EXPECT_EQ(part["values"][i][0], i + 1);
            EXPECT_EQ(part["values"][i][1], source["values"][310 + i][1]);
            EXPECT_EQ(part["values"][i][2], source["values"][310 + i][2]);
        }
        // The file is removed so a later case that writes the same name can't read a leftover.
        std::filesystem::remove(cli.File(format[0]));
    }
}

TEST(CliRange, UsageErrorsWriteNothing) {
    CliRunner cli;
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Cases: a memory that isn't a series, malformed bounds (one-digit minute, hour 25, an
    // impossible calendar day, fractional seconds), a start past the series end, --from after
    // --to, an export without exactly one selected memory, an unknown memory, and a range before
    // the series starts.
    const Case cases[] = {
        {{"stats", kDemo, "--mem", "13", "--from", "10:00:00"}, "take a timed series (kind A)"},
        {{"stats", kDemo, "--mem", "6", "--from", "10:7:00"}, "--from takes hh:mm:ss"},
        {{"stats", kDemo, "--mem", "6", "--to", "25:00:00"}, "--to takes hh:mm:ss"},
        {{"stats", kDemo, "--mem", "6", "--from", "2026-02-30T10:00:00"}, "--from takes hh:mm:ss"},
        {{"stats", kDemo, "--mem", "6", "--from", "11:00:00"}, "no sample of MEM# 6 lies between"},
        {{"stats", kDemo, "--mem", "6", "--from", "10:05:00", "--to", "10:04:00"},
         "lies after --to"},
        {{"stats", kDemo, "--mem", "6", "--from", "10:02:00.5", "--to", "10:02:00.7"},
         "--from takes hh:mm:ss"},
        {{"export", kDemo, "-o", "out.csv", "--select", "13", "--from", "10:00:00"},
         "take a timed series (kind A)"},
        {{"export", kDemo, "-o", "out.csv", "--from", "10:03:00"}, "--select N with one memory"},
        {{"export", kDemo, "-o", "out.csv", "--select", "6,7", "--to", "10:03:00"},
         "--select N with one memory"},
        {{"export", kDemo, "-o", "out.csv", "--select", "99", "--to", "10:03:00"},
         "no dataset MEM# 99"},
        {{"export", kDemo, "-o", "out.csv", "--select", "6", "--from", "09:00:00", "--to",
          "09:59:59"},
         "no sample of MEM# 6 lies between"},
    };
    for (const Case& c : cases) {
        // The trace joins the fifth argument and the last one to tell the cases apart.
        SCOPED_TRACE(c.args[4] + " " + c.args.back());
        const auto r = cli.Run(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // out.csv must not exist after any case, the stats ones included.
        EXPECT_FALSE(std::filesystem::exists(cli.File("out.csv")));
    }
}

} // namespace
