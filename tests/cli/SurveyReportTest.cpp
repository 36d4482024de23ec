// survey: the survey report as a PDF, read back as a reader of it sees it:
// its text (pdftotext), its pages (pdfinfo) and how a failing row looks in
// grey (pdftoppm); the arguments it refuses.

#include "CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;
using ombrix::test::CliResult;
using ombrix::test::CliRunner;

namespace {

const std::string kData = std::string(OMBRIX_DATA_DIR);
const std::string kDemo = kData + "/DemoDat.dat";

// A standard whose limit is 0.1 µT (10 V/m) at every frequency the demo data
// holds: its figures are value / 1e-7, and most datasets fail it.
constexpr double kTightLimit = 1e-7;
const std::string kTightStandard = "Tight test limit\n"
                                   "A flat limit for the survey test\n"
                                   "Frequency in Hz; magnetic induction in T; electric field "
                                   "strength in V/m\n"
                                   "1 Hz to 100 kHz\n"
                                   "1;1e-7;10\n"
                                   "100000;1e-7;10\n"
                                   "-\n";

#define SKIP_WITHOUT_WINDOWS()                                                                     \
    if (!OMBRIX_CLI_DRAWS) GTEST_SKIP() << "this build has no windows to draw with"

// Standard output of a shell command run in `folder`.
std::string Output(const std::filesystem::path& folder, const std::string& command) {
    const std::string line = "cd '" + folder.string() + "' && " + command;
    std::string out;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// A program folder with the shipped standards and the tight one after them.
void PrepareFolder(const CliRunner& cli) {
    std::ifstream shipped(kData + "/Standard.dat", std::ios::binary);
    std::stringstream text;
    text << shipped.rdbuf();
    cli.Write("Standard.dat", text.str() + kTightStandard);
}

std::string Percent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", value);
    return text;
}

// The summary row of MEM# `mem` in pdftotext -layout output: the line that
// starts with the number.
std::string SummaryRow(const std::string& text, int mem) {
    const std::regex row("(^|\\n)\\s*" + std::to_string(mem) + " +[NAMLV] +[^\\n]*");
    std::smatch match;
    return std::regex_search(text, match, row) ? match.str() : std::string();
}

// The mean grey (0 black .. 255 white) of the rows of pixels from y0 to y1 of
// a binary PGM picture.
double MeanGrey(const std::string& pgm, int y0, int y1) {
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    const std::size_t start = static_cast<std::size_t>(in.tellg());
    if (magic != "P5" || width <= 0 || y0 < 0 || y1 >= height || y1 < y0) return -1;
    double sum = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < width; ++x)
            sum += static_cast<unsigned char>(
                pgm[start + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)]);
    return sum / (static_cast<double>(width) * (y1 - y0 + 1));
}

// The top and bottom (in points) of the first word `word` on page 1.
std::pair<int, int> WordRows(const std::string& bbox, const std::string& word) {
    const std::regex box(R"re(yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">)re" + word + "<");
    std::smatch match;
    if (!std::regex_search(bbox, match, box)) return {-1, -1};
    return {static_cast<int>(std::stod(match[1])), static_cast<int>(std::stod(match[2]))};
}

TEST(SurveyCommand, SummaryFiguresPagesAndAPagePerDatasetReadBackFromThePdf) {
    SKIP_WITHOUT_WINDOWS();
    CliRunner cli;
    PrepareFolder(cli);
    const json info = json::parse(cli.Run({"info", "--json", "--values", kDemo}).out);
    auto dataset = [&info](int mem) {
        for (const json& d : info["datasets"])
            if (d["mem"] == mem) return d;
        return json();
    };

    // A value, a value in per cent of the analyser's standard and a spectrum,
    // in the order chosen.
    const CliResult r = cli.Run({"survey", kDemo, "--select", "13,1,3", "--standard",
                                 "Tight test limit", "-o", "survey.pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::string pdfInfo = Output(cli.Folder(), "pdfinfo survey.pdf");
    EXPECT_NE(pdfInfo.find("A4"), std::string::npos) << pdfInfo;
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(pdfInfo, pages, std::regex(R"(Pages:\s+(\d+))"))) << pdfInfo;
    // The summary, then one page for each dataset.
    EXPECT_EQ(std::stoi(pages[1]), 4);

    const std::string text = Output(cli.Folder(), "pdftotext -layout survey.pdf -");
    EXPECT_NE(text.find("Standard: Tight test limit"), std::string::npos);
    EXPECT_NE(text.find("Serial number: " + info["serial"].get<std::string>()), std::string::npos);
    EXPECT_NE(text.find("Software version: " + info["sw_version"].get<std::string>()),
              std::string::npos);
    for (int page = 1; page <= 4; ++page)
        EXPECT_NE(text.find("page " + std::to_string(page) + " of 4"), std::string::npos) << page;
    EXPECT_NE(text.find("Printed "), std::string::npos);

    // The figures as defined, worked out here from the data: the value over
    // the flat limit; the spectrum's lines from the first measured one summed.
    const std::string value = SummaryRow(text, 1);
    EXPECT_NE(value.find(Percent(dataset(1)["value"].get<double>() / kTightLimit * 100)),
              std::string::npos)
        << value;
    EXPECT_NE(value.find("FAIL"), std::string::npos) << value;

    const json spectrum = dataset(13);
    const int first = spectrum["df"].get<int>() == 1 ? 5 : 4;
    double sum = 0;
    for (const json& element : spectrum["values"])
        if (element[0].get<int>() >= first) sum += element[1].get<double>() / kTightLimit;
    const std::string lines = SummaryRow(text, 13);
    EXPECT_NE(lines.find(Percent(sum * 100)), std::string::npos) << lines;
    EXPECT_NE(lines.find("FAIL"), std::string::npos) << lines;

    // Per cent of the analyser's own standard stands as it is, labelled so.
    const std::string own = SummaryRow(text, 3);
    EXPECT_NE(own.find(Percent(dataset(3)["value"].get<double>()) + " (analyser)"),
              std::string::npos)
        << own;
    EXPECT_NE(own.find("PASS"), std::string::npos) << own;

    // A page per dataset in the order chosen, the spectrum's chart with it as
    // text (a drawing, not a picture), and its top lines.
    std::vector<int> headed;
    // Each dataset page opens with its heading (pdftotext starts a page with a form feed).
    const std::regex heading(R"([\n\f]MEM# (\d+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), heading);
         it != std::sregex_iterator(); ++it)
        headed.push_back(std::stoi((*it)[1]));
    EXPECT_EQ(headed, (std::vector<int>{13, 1, 3}));
    const std::size_t p13 = text.find("\fMEM# 13");
    EXPECT_NE(text.find("Frequency [Hz]", p13), std::string::npos);
    EXPECT_NE(text.find("Share of the limit", p13), std::string::npos);
    EXPECT_NE(text.find("Exposure index", p13), std::string::npos);
    EXPECT_EQ(Output(cli.Folder(), "pdfimages -list survey.pdf | tail -n +3"), "");

    // The failing row stands out in grey too: its band is clearly darker than
    // that of the passing row.
    Output(cli.Folder(), "pdftoppm -r 72 -gray -f 1 -l 1 survey.pdf page");
    const std::string pgm = cli.Read("page-1.pgm");
    const std::string bbox = Output(cli.Folder(), "pdftotext -bbox -f 1 -l 1 survey.pdf -");
    const auto [failTop, failBottom] = WordRows(bbox, "FAIL");
    const auto [passTop, passBottom] = WordRows(bbox, "PASS");
    ASSERT_GE(failTop, 0) << bbox;
    ASSERT_GE(passTop, 0) << bbox;
    const double failGrey = MeanGrey(pgm, failTop, failBottom);
    const double passGrey = MeanGrey(pgm, passTop, passBottom);
    EXPECT_GT(failGrey, 0);
    EXPECT_LT(failGrey, passGrey - 20) << "fail " << failGrey << ", pass " << passGrey;
}

// Without --select every dataset is in the report, each in the summary and on
// a page of its own, every page numbered out of the whole.
TEST(SurveyCommand, EveryDatasetByDefaultWithEveryPageNumbered) {
    SKIP_WITHOUT_WINDOWS();
    CliRunner cli;
    PrepareFolder(cli);
    const CliResult r = cli.Run({"survey", kDemo, "-o", "all.pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string text = Output(cli.Folder(), "pdftotext -layout all.pdf -");
    std::smatch pages;
    const std::string pdfInfo = Output(cli.Folder(), "pdfinfo all.pdf");
    ASSERT_TRUE(std::regex_search(pdfInfo, pages, std::regex(R"(Pages:\s+(\d+))")));
    const int count = std::stoi(pages[1]);
    EXPECT_GE(count, 20);
    for (int page = 1; page <= count; ++page)
        EXPECT_NE(text.find("page " + std::to_string(page) + " of " + std::to_string(count)),
                  std::string::npos)
            << page;
    for (int mem = 1; mem <= 19; ++mem)
        EXPECT_NE(SummaryRow(text, mem), "") << mem;
}

TEST(SurveyCommand, RefusesWhatItCannotDoAndWritesNothing) {
    SKIP_WITHOUT_WINDOWS();
    CliRunner cli;
    PrepareFolder(cli);
    cli.Write("broken.dat", "this is no transfer text\n");
    // A folder where the report should go: it cannot be written.
    std::filesystem::create_directory(cli.File("taken.pdf"));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"survey", kDemo, "--standard", "No such standard", "-o", "x.pdf"}, 2, "no standard"},
        {{"survey", kDemo, "--select", "1,99", "-o", "x.pdf"}, 2, "no dataset MEM# 99"},
        {{"survey", kDemo, "--select", "1,a", "-o", "x.pdf"}, 2, "--select takes"},
        {{"survey", kDemo, "-o", "x.png"}, 2, "must end in .pdf"},
        {{"survey", kDemo}, 2, "needs -o"},
        {{"survey", "broken.dat", "-o", "x.pdf"}, 1, "Format Error"},
        {{"survey", kDemo, "--select", "1", "-o", "taken.pdf"}, 2, "cannot write taken.pdf"},
    };
    for (const Case& c : cases) {
        const CliResult r = cli.Run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(cli.File("x.pdf"))) << c.message;
    }
}

} // namespace
