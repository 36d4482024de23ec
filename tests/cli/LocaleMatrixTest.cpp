#include "CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using nlohmann::json;
using ombrix::test::CliRunner;

namespace {

const std::string kDemo = std::string(OMBRIX_DATA_DIR) + "/DemoDat.dat";
const std::vector<std::string> kLocales = {
    "C", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "fi_FI.UTF-8", "sv_SE.UTF-8"};

// The version is written with the export decimal mark; everything else must
// come back exactly.
json WithoutVersionMark(json j) {
    std::string version = j["sw_version"];
    for (auto& c : version)
        if (c == ',') c = '.';
    j["sw_version"] = version;
    return j;
}

// A file exported with the regional settings of one locale reads with the same
// dates, times and values under every other.
TEST(CliLocales, AFileWrittenInOneLocaleReadsAlikeInEvery) {
    CliRunner cli;
    const auto original = cli.Run({"info", "--json", "--values", kDemo});
    ASSERT_EQ(original.exitCode, 0) << original.err;
    const json expected = json::parse(original.out);
    for (const auto& writer : kLocales) {
        for (const char* extension : {".txt", ".csv"}) {
            const std::string file = writer.substr(0, 5) + extension;
            cli.SetLocale(writer);
            const auto written = cli.Run({"export", kDemo, "-o", file});
            ASSERT_EQ(written.exitCode, 0) << file << ": " << written.err;
            for (const auto& reader : kLocales) {
                cli.SetLocale(reader);
                const auto read = cli.Run({"info", "--json", "--values", file});
                ASSERT_EQ(read.exitCode, 0) << file << " read under " << reader << ": " << read.err;
                EXPECT_EQ(WithoutVersionMark(json::parse(read.out)), expected)
                    << file << " read under " << reader;
                // Its dates show their order: nothing to tell.
                EXPECT_EQ(read.err, "") << file << " read under " << reader;
            }
        }
    }
}

// Where every date reads as day/month and as month/day, the reader takes its
// own order and says so once, on standard error, without failing.
TEST(CliLocales, DatesThatReadBothWaysAreToldOnce) {
    const std::string text = "Device:     LF-Analyser\r\nSN:         T-1\r\nCAL-DATE:   3/4/26\r\n"
                             "HW-Version: 2\r\nSW-Version: 1.23\r\nSW-Date:    1/2/26\r\n"
                             "SW-Time:    10:20:30\r\n"
                             "MEM# D PROBE   CHN MODE DATE    TIME     MAX  VALUE[T]   VALID\r\n"
                             "1    N INT_PRB ALL FST  10/6/26 09:14:32 LIVE 2.4130E-06 OK\r\n"
                             "MEM# D PROBE   CHN MODE DATE    TIME     MAX  VALUE[T]   VALID\r\n"
                             "2    N INT_PRB ALL FST  11/6/26 09:14:32 LIVE 2.4130E-06 OK\r\n";
    const struct {
        const char* locale;
        const char* calDate;
        const char* read;
    } cases[] = {
        {"en_US.UTF-8", "2026-03-04", "month/day"},
        {"de_DE.UTF-8", "2026-04-03", "day/month"},
        {"sv_SE.UTF-8", "2026-04-03", "day/month"},
    };
    for (const auto& c : cases) {
        CliRunner cli;
        cli.SetLocale(c.locale);
        cli.Write("open.txt", text);
        const auto r = cli.Run({"info", "--json", "open.txt"});
        ASSERT_EQ(r.exitCode, 0) << c.locale << ": " << r.err;
        EXPECT_EQ(json::parse(r.out)["cal_date"], c.calDate) << c.locale;
        EXPECT_EQ(r.err, std::string("ombrix-cli: the dates of this file can be read as day/month "
                                     "or month/day; read as ") +
                             c.read + "\n")
            << c.locale;
    }
}

} // namespace
