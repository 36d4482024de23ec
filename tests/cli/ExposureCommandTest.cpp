// ombrix-cli exposure: the figures of the demo data against the shipped
// standards, worked out here from the values `info` reports and the points of
// Standard.dat, and the exit codes of what it refuses.

#include "CliRunner.h"

#include "presentation/OrvStandard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

using nlohmann::json;
using ombrix::test::CliRunner;

namespace {

namespace fs = std::filesystem;

const std::string kDemo = std::string(OMBRIX_DATA_DIR) + "/DemoDat.dat";
const fs::path kStandards = fs::path(OMBRIX_DATA_DIR) / "Standard.dat";

// Amperes per metre in one tesla; a limit given in tesla times this number compares against a
// spectrum stored in A/m.
constexpr double kAmPerTesla = 795774.8;

// SetUp puts a copy of Standard.dat in the runner's folder before any run, so the command and the
// test read the same curves. It then keeps the datasets that `info --json --values` reports, keyed
// by memory number, so each expected figure comes from exactly the values the CLI itself read.
class ExposureCommand : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(kStandards, m_cli.File("Standard.dat"));
        ASSERT_EQ(ombrix::ReadStandardFile(m_standards, kStandards), ombrix::eStandardsRead);
        // At least two standards are needed, because the first test checks index 0 and index 1.
        ASSERT_GE(m_standards.size(), 2u);
        const auto info = m_cli.Run({"info", "--json", "--values", kDemo});
        ASSERT_EQ(info.exitCode, 0) << info.err;
        const json list = json::parse(info.out);
        // The std::map keeps the datasets in ascending memory order, whatever order `info` lists
        // them in.
        for (const json& d : list["datasets"])
            m_demo[d["mem"].get<int>()] = d;
    }

    // Adds the extra arguments after the fixed ones and expects exit 0. On a failed run it returns
    // an empty array instead of parsing the output, so a caller's loop finds nothing rather than
    // throwing on empty text.
    json Exposure(const std::vector<std::string>& extra) const {
        std::vector<std::string> args = {"exposure", kDemo, "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto r = m_cli.Run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.exitCode == 0 ? json::parse(r.out) : json::array();
    }

    CliRunner m_cli;
    ombrix::StandardList m_standards;
    std::map<int, json> m_demo;
};

// The limit of the curve at f: its points joined on log-log axes in file
// order, the lower limit at a shared frequency; nothing outside.
std::optional<double> Limit(const ombrix::OrvStandard& standard, double f, double perTesla) {
    const auto& p = standard.GetPoints();
    std::optional<double> lowest;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const double f0 = p[i].frequency, f1 = p[i + 1].frequency;
        // Segments whose span leaves out f are skipped. min/max lets a segment run from a higher
        // frequency to a lower one. A curve with fewer than two points has no segment, so the
        // result is nullopt.
        if (f < std::min(f0, f1) || f > std::max(f0, f1)) continue;
        const double l0 = p[i].magneticLimit * perTesla, l1 = p[i + 1].magneticLimit * perTesla;
        // When f sits on a point, that point's limit is used. A zero-width segment (two points at
        // one frequency, a step in the curve) gives the lower of its two limits.
        double limit = f == f0 ? l0 : f == f1 ? l1 : 0;
        if (f == f0 && f == f1) limit = std::min(l0, l1);
        // Example: points (10 Hz, 100e-6) and (100 Hz, 10e-6), f = 50. The fraction is log 5 / log
        // 10 ≈ 0.699, so the limit is 100e-6 × 10^-0.699 ≈ 20e-6, which lies on the straight line
        // between the points on log-log axes.
        if (f != f0 && f != f1)
            limit = std::exp(std::log(l0) + (std::log(f) - std::log(f0)) /
                                                (std::log(f1) - std::log(f0)) *
                                                (std::log(l1) - std::log(l0)));
        // When several segments cover f (f at a point shared by two segments), the lowest limit
        // wins.
        lowest = lowest ? std::min(*lowest, limit) : limit;
    }
    return lowest;
}

// Converts limits from tesla into the spectrum's unit: 1 T = 10^4 G. Any other unit, tesla
// included, uses 1.
double PerTesla(const std::string& unit) {
    if (unit == "G") return 1e4;
    if (unit == "A/m") return kAmPerTesla;
    return 1;
}

// index is the sum of the per-line shares in per cent. summed counts the lines that have a limit
// and outside counts those that don't. low and high are the first and last summed frequencies in
// value order. topFrequency and topShare belong to the line with the largest share.
struct SpectrumFigures {
    double index = 0;
    int summed = 0;
    int outside = 0;
    double low = 0, high = 0;
    double topFrequency = 0, topShare = 0;
};

SpectrumFigures FiguresOf(const json& spectrum, const ombrix::OrvStandard& standard,
                          double threshold = 0) {
    SpectrumFigures e;
    const int df = spectrum["df"];
    const double perTesla = PerTesla(spectrum["unit"]);
    for (const json& element : spectrum["values"]) {
        const int s = element[0];
        // Lines numbered below 5 (df 1) or below 4 (any other df) are dropped, as are values under
        // the threshold. Dropped lines count neither as summed nor as outside. The default
        // threshold of 0 keeps every non-negative value.
        if (s < (df == 1 ? 5 : 4) || element[1].get<double>() < threshold) continue;
        const double f = static_cast<double>(s) * df;
        const std::optional<double> limit = Limit(standard, f, perTesla);
        if (!limit) {
            ++e.outside;
            continue;
        }
        // Share in per cent of the limit. For example, 2e-6 T against a 20e-6 T limit gives 10.
        const double share = element[1].get<double>() / *limit * 100;
        e.index += share;
        // low is set only on the first summed line and high on every one, so the span follows
        // value order rather than taking a minimum and maximum.
        if (e.summed++ == 0) e.low = f;
        e.high = f;
        // The comparison is strict, so on equal shares the earliest line stays on top.
        if (share > e.topShare) {
            e.topShare = share;
            e.topFrequency = f;
        }
    }
    return e;
}

// Linear search over the results; returns nullptr when no result has that memory number.
const json* ByMem(const json& results, int mem) {
    for (const json& r : results)
        if (r["mem"] == mem) return &r;
    return nullptr;
}

TEST_F(ExposureCommand, SpectraSumTheirLinesAgainstTheChosenStandard) {
    // Pass 0 relies on the default standard; pass 1 names the second standard explicitly.
    for (std::size_t which : {std::size_t{0}, std::size_t{1}}) {
        const ombrix::OrvStandard& standard = *m_standards[which];
        SCOPED_TRACE(standard.GetName());
        // By default the standard of the view settings (the first); else by name.
        const json results =
            which == 0 ? Exposure({}) : Exposure({"--standard", standard.GetName()});
        int spectra = 0;
        for (const auto& [mem, d] : m_demo) {
            // Only spectra (kind V) are checked here; spectra stored in % go to the analyser's
            // standard instead.
            if (d["kind"] != "V" || d["unit"] == "%") continue;
            SCOPED_TRACE(mem);
            ++spectra;
            const SpectrumFigures e = FiguresOf(d, standard);
            const json* r = ByMem(results, mem);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ((*r)["kind"], "V");
            EXPECT_EQ((*r)["standard"], standard.GetName());
            ASSERT_TRUE((*r)["index_percent"].is_number());
            // The tolerance is relative. An index of 0 leaves no tolerance, so it must match
            // exactly.
            EXPECT_NEAR((*r)["index_percent"].get<double>(), e.index, 1e-9 * e.index);
            // An index of exactly 100 still counts as a pass.
            EXPECT_EQ((*r)["pass"], e.index <= 100);
            EXPECT_EQ((*r)["lines_summed"], e.summed);
            EXPECT_EQ((*r)["not_assessed"], e.outside);
            EXPECT_EQ((*r)["span_hz"], json::array({e.low, e.high}));
            ASSERT_FALSE((*r)["top"].empty());
            // Each top entry has the frequency at position 0 and the share at position 3. The
            // first entry must be the line with the largest share.
            EXPECT_EQ((*r)["top"][0][0], e.topFrequency);
            EXPECT_NEAR((*r)["top"][0][3].get<double>(), e.topShare, 1e-9 * e.topShare);
            EXPECT_LE((*r)["top"].size(), 5u);
        }
        // At least two spectra must be checked, so the loop is not passing vacuously.
        EXPECT_GE(spectra, 2);
    }
}

TEST_F(ExposureCommand, ValuesSeriesAndPerCentData) {
    // A repeated --mem and a comma list combine into memories 1, 3 and 6, and "0" picks the first
    // standard by index. The results come back in memory order.
    const json results = Exposure({"--mem", "1,3", "--mem", "6", "--standard", "0"});
    ASSERT_EQ(results.size(), 3u);
    const ombrix::OrvStandard& first = *m_standards[0];

    // MEM# 1: a single value at 50 Hz.
    const json& value = results[0];
    EXPECT_EQ(value["mem"], 1);
    EXPECT_EQ(value["kind"], "N");
    // Compares against the curve at 50 Hz in tesla. The dereference assumes the first standard
    // covers 50 Hz.
    const double expected = m_demo[1]["value"].get<double>() / *Limit(first, 50, 1) * 100;
    EXPECT_NEAR(value["index_percent"].get<double>(), expected, 1e-9);
    EXPECT_EQ(value["pass"], true);

    // MEM# 3: stored in per cent of the analyser's own standard, taken as it is.
    const json& stdMode = results[1];
    EXPECT_EQ(stdMode["mem"], 3);
    EXPECT_EQ(stdMode["analyser_standard"], true);
    EXPECT_NE(stdMode["standard"], first.GetName());
    // The stored per-cent figure passes through unchanged, so exact equality holds.
    EXPECT_DOUBLE_EQ(stdMode["index_percent"].get<double>(), m_demo[3]["value"].get<double>());

    // MEM# 6: a series at 50 Hz; the largest and the mean ratio.
    const json& series = results[2];
    EXPECT_EQ(series["kind"], "A");
    double largest = 0, sum = 0;
    int count = 0;
    for (const json& sample : m_demo[6]["values"]) {
        // Samples not flagged OK are left out of the largest ratio, the mean and the count alike.
        if (sample[2] != "OK") continue;
        const double ratio = sample[1].get<double>() / *Limit(first, 50, 1) * 100;
        largest = std::max(largest, ratio);
        sum += ratio;
        ++count;
    }
    ASSERT_GT(count, 0);
    EXPECT_NEAR(series["largest_ratio_percent"].get<double>(), largest, 1e-9);
    EXPECT_NEAR(series["mean_ratio_percent"].get<double>(), sum / count, 1e-9);
    EXPECT_TRUE(series["where"].is_string());
    EXPECT_EQ(series["lines_summed"], count);
}

// Every dataset carries the full key set, even those that can't be assessed, so a reader of the
// JSON never has to test whether a key is present.
TEST_F(ExposureCommand, EveryDatasetHasEveryKey) {
    const json results = Exposure({});
    ASSERT_EQ(results.size(), m_demo.size());
    for (const json& r : results) {
        for (const char* key :
             {"mem", "kind", "standard", "index_percent", "pass", "lines_summed", "span_hz",
              "not_assessed", "top", "largest_ratio_percent", "where", "mean_ratio_percent"})
            EXPECT_TRUE(r.contains(key)) << r["mem"] << " " << key;
        // Not assessed: no figure, no verdict, and a reason.
        if (r["index_percent"].is_null()) {
            EXPECT_TRUE(r["pass"].is_null());
            EXPECT_TRUE(r["reason"].is_string());
        }
    }
}

// Usage errors exit with 2 and an unreadable file exits with 1; in every case the message goes to
// standard error and nothing goes to standard output.
TEST_F(ExposureCommand, RefusesWhatItCannotAssess) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    m_cli.Write("broken.dat", "not a transfer text\r\n");
    const Case cases[] = {
        {{"exposure", kDemo, "--standard", "No such standard"}, 2, "no standard No such standard"},
        {{"exposure", kDemo, "--standard", "99"}, 2, "no standard 99"},
        {{"exposure", kDemo, "--mem", "999"}, 2, "no dataset MEM# 999"},
        {{"exposure", kDemo, "--mem", "1,x"}, 2, "--mem takes memory numbers"},
        {{"exposure", m_cli.File("broken.dat").string()}, 1, "Format Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto r = m_cli.Run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST_F(ExposureCommand, TextNamesTheStandardOnEveryLine) {
    const auto r = m_cli.Run({"exposure", kDemo, "--mem", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // rfind with position 0 returning 0 means the output starts with this prefix.
    EXPECT_EQ(r.out.rfind("MEM# 1 (N): Ratio to the limit ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("of " + m_standards[0]->GetName() + " (pass)"), std::string::npos)
        << r.out;
}

// Runs with --above-threshold and recomputes each spectrum twice, once with all lines and once
// with the reported threshold.
TEST_F(ExposureCommand, AboveThresholdSumsOnlyTheLinesAtOrAboveIt) {
    const json above = Exposure({"--above-threshold"});
    int compared = 0;
    for (const json& r : above) {
        // Spectra judged by the analyser's own standard are skipped, since the curve of the first
        // standard doesn't apply to them.
        if (r["kind"] != "V" || r["analyser_standard"] == true) continue;
        SCOPED_TRACE(r["mem"].get<int>());
        ASSERT_TRUE(r["threshold"].is_number());
        const SpectrumFigures all = FiguresOf(m_demo[r["mem"].get<int>()], *m_standards[0]);
        const SpectrumFigures e =
            FiguresOf(m_demo[r["mem"].get<int>()], *m_standards[0], r["threshold"].get<double>());
        EXPECT_EQ(r["lines_summed"], e.summed);
        // With no line summed, the index is not compared.
        if (e.summed > 0) EXPECT_NEAR(r["index_percent"].get<double>(), e.index, 1e-9 * e.index);
        // compared counts the spectra where the threshold dropped at least one line, so the check
        // below fails if the threshold never had an effect.
        compared += e.summed < all.summed ? 1 : 0;
    }
    EXPECT_GT(compared, 0) << "the threshold leaves no line of any demo spectrum out";
}

} // namespace
