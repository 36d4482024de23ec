/*
 * Checks the info and export commands against the demo data, using info's JSON of the demo file as
 * the reference. Each file that export writes, under different locales, separators, decimal marks
 * and date or time forms, is read back by info and must match the reference. The only exception is
 * sw_version, which is normalised first. Other tests cover exit codes, line endings, --select,
 * refused separator pairs, splitting a large export into numbered part files, and how bytes in a
 * comment are decoded.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

using nlohmann::json;
using ombrix::test::CliRunner;

namespace {

const std::string kDemo = std::string(OMBRIX_DATA_DIR) + "/DemoDat.dat";

// A failed run is recorded by the EXPECT, and json::parse then throws on whatever output there
// was.
json InfoJson(const CliRunner& cli, const std::string& file) {
    const auto r = cli.Run({"info", "--json", "--values", file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return json::parse(r.out);
}

// The version is written with the export decimal mark; everything else must
// come back exactly.
json WithoutVersionMark(json j) {
    // An export with a comma decimal mark writes the version as, say, "1,23". Turning every comma
    // into a dot makes it equal the "1.23" of the source.
    std::string version = j["sw_version"];
    for (auto& c : version)
        if (c == ',') c = '.';
    j["sw_version"] = version;
    return j;
}

TEST(CliInfo, DemoDataHoldsEveryKind) {
    CliRunner cli;
    const json j = InfoJson(cli, kDemo);
    EXPECT_EQ(j["device"], "LF-Analyser");
    EXPECT_GT(j["counts"]["normal"].get<int>(), 0);
    EXPECT_GT(j["counts"]["auto"].get<int>(), 0);
    EXPECT_GT(j["counts"]["matrix"].get<int>(), 0);
    EXPECT_GT(j["counts"]["list"].get<int>(), 0);
    EXPECT_GT(j["counts"]["vector"].get<int>(), 0);
    // The total must equal the number of datasets listed.
    EXPECT_EQ(j["counts"]["total"].get<size_t>(), j["datasets"].size());
    for (const auto& d : j["datasets"]) {
        EXPECT_TRUE(d.contains("mem") && d.contains("kind") && d.contains("datetime") &&
                    d.contains("unit"));
        // Spectra must list as many values as their element count and at least one peak.
        if (d["kind"] == "V") {
            EXPECT_EQ(d["values"].size(), d["elements"].get<size_t>());
            EXPECT_FALSE(d["peaks"].empty());
        }
    }
    const auto text = cli.Run({"info", kDemo});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("Datasets: "), std::string::npos);
}

// Exit 1 means a file that was found but couldn't be parsed. Exit 2 covers a missing file, a
// missing argument, an unknown option or an unknown command. --help exits with 0.
TEST(CliInfo, ExitCodes) {
    CliRunner cli;
    cli.Write("broken.txt", "Device: X\r\nnot a header\r\n");
    auto r = cli.Run({"info", "broken.txt"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Format Error"), std::string::npos);
    EXPECT_EQ(cli.Run({"info", "missing.txt"}).exitCode, 2);
    EXPECT_EQ(cli.Run({"info"}).exitCode, 2);
    EXPECT_EQ(cli.Run({"info", "--bogus", kDemo}).exitCode, 2);
    EXPECT_EQ(cli.Run({"frobnicate"}).exitCode, 2);
    EXPECT_EQ(cli.Run({"--help"}).exitCode, 0);
}

TEST(CliInfo, CrLfAndLfReadAlike) {
    CliRunner cli;
    std::string text = cli.Run({"info", "--json", kDemo}).out;
    std::string bytes;
    {
        // The file is read in binary so the carriage returns survive and can be removed below.
        std::ifstream in(kDemo, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string lf;
    // Every '\r' is dropped, turning the CRLF file into LF; info must then print identical JSON.
    for (char c : bytes)
        if (c != '\r') lf += c;
    cli.Write("lf.dat", lf);
    EXPECT_EQ(cli.Run({"info", "--json", "lf.dat"}).out, text);
}

// locale is the locale the runs use. out is the output name whose extension chooses the format;
// "out.CSV" checks that an upper-case extension is recognised. options are the extra export
// arguments.
struct ExportCase {
    const char* locale;
    const char* out;
    std::vector<std::string> options;
};

// What export writes reads back to the same datasets, values and comments,
// in every locale and every cell form.
TEST(CliExport, WrittenFilesReadBackInEveryLocale) {
    const ExportCase cases[] = {
        {"C", "out.txt", {}},
        {"C", "out.csv", {"--list-sep", ";", "--decimal", ","}},
        {"C", "out.csv", {"--list-sep", ",", "--decimal", "."}},
        {"en_US.UTF-8", "out.txt", {}},
        {"en_US.UTF-8", "out.CSV", {}},
        {"en_US.UTF-8", "out.csv", {"--list-sep", ";", "--decimal", ","}},
        {"de_DE.UTF-8", "out.txt", {}},
        {"de_DE.UTF-8", "out.csv", {}},
        {"de_DE.UTF-8", "out.csv", {"--list-sep", ",", "--decimal", ".", "--date", "yy-mm-dd"}},
        {"de_DE.UTF-8", "out.csv", {"--date", "dd.mm.yy", "--time", "hh:mm:ss"}},
    };
    for (const auto& c : cases) {
        // A new runner for each case, so output files and locale settings don't carry over.
        CliRunner cli;
        cli.SetLocale(c.locale);
        const json original = InfoJson(cli, kDemo);
        std::vector<std::string> args = {"export", kDemo, "-o", c.out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto written = cli.Run(args);
        ASSERT_EQ(written.exitCode, 0) << c.locale << " " << c.out << ": " << written.err;
        const std::string bytes = cli.Read(c.out);
        ASSERT_FALSE(bytes.empty());
        // The file must contain CRLF line ends in every locale and form.
        EXPECT_NE(bytes.find("\r\n"), std::string::npos);
        EXPECT_EQ(WithoutVersionMark(InfoJson(cli, c.out)), original) << c.locale << " " << c.out;
    }
}

TEST(CliExport, SelectionAndRefusedSeparators) {
    CliRunner cli;
    // --select keeps only memories 3 and 13, in that order.
    ASSERT_EQ(cli.Run({"export", kDemo, "-o", "two.txt", "--select", "3,13"}).exitCode, 0);
    const json j = InfoJson(cli, "two.txt");
    ASSERT_EQ(j["datasets"].size(), 2u);
    EXPECT_EQ(j["datasets"][0]["mem"], 3);
    EXPECT_EQ(j["datasets"][1]["mem"], 13);

    const auto clash =
        cli.Run({"export", kDemo, "-o", "x.csv", "--list-sep", ",", "--decimal", ","});
    EXPECT_EQ(clash.exitCode, 2);
    EXPECT_NE(clash.err.find("no reader could split"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(cli.File("x.csv")));
    // A "|" list separator is refused, and so is an export with no -o.
    EXPECT_EQ(cli.Run({"export", kDemo, "-o", "y.csv", "--list-sep", "|"}).exitCode, 2);
    EXPECT_EQ(cli.Run({"export", kDemo}).exitCode, 2);

    // Nothing chosen: only the header would be written, so no file is.
    EXPECT_EQ(cli.Run({"export", kDemo, "-o", "none.txt", "--select", "999"}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(cli.File("none.txt")));
}

// A series of 70000 samples in a transfer of its own.
std::string LongSeries(int mem, int samples) {
    std::string text =
        "MEM#;D;PROBE;CHN;MODE;DATE;TIME;STEP;FILTER;DET\r\n" + std::to_string(mem) +
        ";A;INT_PRB;ALL;FST;26-03-01;08:00:00;00:00:01;5Hz..2KHz;RMS\r\nN;VALUE[T];VALID\r\n";
    for (int i = 0; i < samples; ++i)
        text += std::to_string(i) + ";1.0000E-06;OK\r\n";
    return text;
}

// The device header shared by the synthetic files, seven CRLF lines.
const std::string kHeader =
    "Device:;    LF-Analyser\r\nSN:;        T-1\r\nCAL-DATE:;  26-01-15\r\nHW-Version:;2\r\n"
    "SW-Version:;1.23\r\nSW-Date:;   26-02-01\r\nSW-Time:;   10:20:30\r\n";

// In the source, series 1 and 2 take more than 80000 lines together, beyond the 65535 a part may
// hold. So export must write series 1 alone in parts_0 and series 2 and 3 in parts_1. Neither the
// unsplit name nor a third part may exist.
TEST(CliExport, SplitsIntoNumberedPartsPast65535Lines) {
    CliRunner cli;
    cli.Write("big.csv", kHeader + LongSeries(1, 40000) + LongSeries(2, 40000) + LongSeries(3, 10));
    const auto r =
        cli.Run({"export", "big.csv", "-o", "parts.csv", "--list-sep", ";", "--decimal", "."});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(cli.File("parts.csv")));
    ASSERT_TRUE(std::filesystem::exists(cli.File("parts_0.csv")));
    ASSERT_TRUE(std::filesystem::exists(cli.File("parts_1.csv")));
    EXPECT_FALSE(std::filesystem::exists(cli.File("parts_2.csv")));
    const json first = InfoJson(cli, "parts_0.csv");
    const json second = InfoJson(cli, "parts_1.csv");
    ASSERT_EQ(first["datasets"].size(), 1u);
    ASSERT_EQ(second["datasets"].size(), 2u);
    EXPECT_EQ(second["datasets"][0]["samples"], 40000);
    EXPECT_EQ(second["datasets"][1]["mem"], 3);

    // One series larger than any file: the run stops there instead of
    // writing header-only parts without end.
    cli.Write("huge.csv", kHeader + LongSeries(1, 70000));
    const auto huge =
        cli.Run({"export", "huge.csv", "-o", "h.csv", "--list-sep", ";", "--decimal", "."});
    EXPECT_EQ(huge.exitCode, 1);
    EXPECT_NE(huge.err.find("MEM# 1"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(cli.File("h_0.csv")));
}

// Transfer texts are code page 1252: the euro sign, typographic quotes and
// dashes of a comment come out as those characters, not as control characters.
TEST(CliInfo, CommentsComeOutAsTheirCharacters) {
    CliRunner cli;
    cli.Write("euro.txt", kHeader + "MEM#;D;PROBE;CHN;MODE;DATE;TIME;MAX;VALUE[T];VALID\r\n"
                                    "1;N;INT_PRB;ALL;FST;26-03-01;08:00:00;LIVE;1.0000E-06;OK\r\n"
                                    "COMMENT; \x80 5 \x93quoted\x94 \x96 \xB5T \xFC\r\n");
    const json j = InfoJson(cli, "euro.txt");
    EXPECT_EQ(j["datasets"][0]["comment"], "\u20AC 5 \u201Cquoted\u201D \u2013 \u00B5T \u00FC");
}

} // namespace
