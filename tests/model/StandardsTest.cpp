// Exposure standards: the standard data file, the program's list of standards
// and the limit in the quantity of a dataset.

#include "FileTestSupport.h"
#include "TestSupport.h"

#include "core/base/FormatSettings.h"
#include "core/base/SafeFile.h"
#include "presentation/OrvStandard.h"
#include "presentation/ViewSetupStruct.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ombrix {
namespace {

namespace fs = std::filesystem;

class StandardsTest : public test::ModelTest {};

// A standard of the file format with its three skipped lines.
std::string Standard(const std::string& name, const std::string& points, const char* eol = "\r\n") {
    // Every line ends in eol, so one call builds CR LF and LF files alike.
    std::string text = name + eol + "skipped 1" + eol + "skipped 2" + eol + "skipped 3" + eol;
    std::size_t start = 0;
    // Splits the points on '|', one point line each. "7|8;0.5" gives "7" and "8;0.5", a leading
    // '|' gives a blank first line, and an empty string gives no point line at all.
    while (start < points.size()) {
        std::size_t end = points.find('|', start);
        if (end == std::string::npos) end = points.size();
        text += points.substr(start, end - start) + eol;
        start = end + 1;
    }
    return text + "-" + eol;
}

// Reads into a fresh list and copies the result out only when a pointer is given.
StandardList Read(const std::string& text, StandardFileResult* result = nullptr) {
    StandardList list;
    const StandardFileResult r = ReadStandardText(list, text);
    if (result) *result = r;
    return list;
}

// ------------------------------------------------------------------ file format

struct ExpectedStandard {
    // Name and points as the reader must give them, in file order.
    std::string name;
    std::vector<StandardPoint> points;
};

// A text with what the reader makes of it: its answer and every standard with
// every point, in file order.
struct FileCase {
    const char* what;
    std::string text;
    StandardFileResult result;
    std::vector<ExpectedStandard> standards;
};

std::vector<FileCase> FileCases() {
    // Cutting the last two bytes drops the CR LF after the final "-".
    std::string noLastLineEnd = Standard("A", "1;2;3|4;5;6");
    noLastLineEnd.resize(noLastLineEnd.size() - 2); // "-" without CR LF
    return {
        // A one-point standard needs a line after its "-" to make the seven
        // lines that a standard takes from its name on.
        {"one point line gives frequency and both limits",
         Standard("Limits", "50;0.0001;5000") + "\r\n",
         eStandardsRead,
         {{"Limits", {{50, 0.0001, 5000}}}}},
        {"blanks around numbers and exponents are read",
         Standard("Limits", "50; 1E-4 ;5000|  60 ;  2e-4;\t4.5e3  "),
         eStandardsRead,
         {{"Limits", {{50, 0.0001, 5000}, {60, 0.0002, 4500}}}}},
        {"missing fields repeat the last one",
         Standard("Limits", "7|8;0.5"),
         eStandardsRead,
         {{"Limits", {{7, 7, 7}, {8, 0.5, 0.5}}}}},
        {"standards follow each other in file order",
         Standard("A", "1;2;3") + Standard("B", "4;5;6|7;8;9") + Standard("C", "10;11;12|13;14;15"),
         eStandardsRead,
         {{"A", {{1, 2, 3}}}, {"B", {{4, 5, 6}, {7, 8, 9}}}, {"C", {{10, 11, 12}, {13, 14, 15}}}}},
        {"terminator right after the skipped lines gives a standard without points",
         "Empty\r\na\r\nb\r\nc\r\n-\r\nx\r\ny\r\n",
         eStandardsRead,
         {{"Empty", {}}}},
        {"points keep file order, unsorted",
         Standard("A", "100;1;1|10;2;2|100;3;3"),
         eStandardsRead,
         {{"A", {{100, 1, 1}, {10, 2, 2}, {100, 3, 3}}}}},
        {"name line is taken unchanged",
         Standard("  ICNIRP; 50 Hz  ", "1;2;3|4;5;6"),
         eStandardsRead,
         {{"  ICNIRP; 50 Hz  ", {{1, 2, 3}, {4, 5, 6}}}}},
        {"skipped lines may hold anything",
         "Name\r\n-\r\nnot a number\r\n\r\n1;2;3\r\n4;5;6\r\n-\r\n",
         eStandardsRead,
         {{"Name", {{1, 2, 3}, {4, 5, 6}}}}},
        {"CR LF line ends",
         Standard("A", "50;0.0001;5000|60;2E-4;4000", "\r\n"),
         eStandardsRead,
         {{"A", {{50, 0.0001, 5000}, {60, 0.0002, 4000}}}}},
        {"LF line ends read like CR LF",
         Standard("A", "50;0.0001;5000|60;2E-4;4000", "\n"),
         eStandardsRead,
         {{"A", {{50, 0.0001, 5000}, {60, 0.0002, 4000}}}}},
        {"last line without line end counts",
         noLastLineEnd,
         eStandardsRead,
         {{"A", {{1, 2, 3}, {4, 5, 6}}}}},
        {"empty file", "", eStandardsRead, {}},
        {"fewer than seven lines give no standard",
         "A\r\nb\r\nc\r\nd\r\n1;2;3\r\n",
         eStandardsRead,
         {}},
        // Name, three skipped lines, one point, "-": one line short of a standard.
        {"six-line file with one point is not read",
         "A\r\nb\r\nc\r\nd\r\n1;2;3\r\n-\r\n",
         eStandardsRead,
         {}},
        {"trailing lines short of a standard are ignored",
         Standard("A", "1;2;3") + "B\r\nx\r\ny\r\nz\r\n4;5;6\r\n-\r\n",
         eStandardsRead,
         {{"A", {{1, 2, 3}}}}},
        {"fields after the third are ignored",
         Standard("A", "1;2;3;4|5;6;7;x"),
         eStandardsRead,
         {{"A", {{1, 2, 3}, {5, 6, 7}}}}},
        {"decimal point whatever the user's conventions",
         Standard("A", "2.5;1.5e-4;87.5|3;1;1"),
         eStandardsRead,
         {{"A", {{2.5, 0.00015, 87.5}, {3, 1, 1}}}}},
        // The standards before a faulty line stay.
        {"dash with a blank is no terminator",
         Standard("A", "1;2;3") + "B\r\nx\r\ny\r\nz\r\n4;5;6\r\n- \r\n7;8;9\r\n-\r\n",
         eStandardFormatError,
         {{"A", {{1, 2, 3}}}}},
        {"points running to the end are a format error",
         Standard("A", "1;2;3") + "B\r\nx\r\ny\r\nz\r\n4;5;6\r\n7;8;9\r\n10;11;12\r\n",
         eStandardFormatError,
         {{"A", {{1, 2, 3}}}}},
        {"blank point line is a format error", Standard("A", "|1;2;3"), eStandardFormatError, {}},
        {"empty middle field is a format error",
         Standard("A", "1;;3|1;2;3"),
         eStandardFormatError,
         {}},
        {"empty last field is a format error",
         Standard("A", "1;2;|1;2;3"),
         eStandardFormatError,
         {}},
        {"decimal comma is a format error whatever the user's conventions",
         Standard("A", "2,5;1;1|3;1;1"),
         eStandardFormatError,
         {}},
    };
}

// The file's numbers are written with a decimal point wherever it was made, so
// every case reads the same under the user's conventions and under German
// ones, and leaves the conventions as they were.
TEST_F(StandardsTest, FileFormat) {
    // Each case runs once under the default conventions and once under German ones, so the parsing
    // must not depend on the user's decimal separator.
    for (const FormatSettings& formats : {FormatSettings{}, test::GermanFormats()}) {
        UseFormats(formats);
        for (const FileCase& c : FileCases()) {
            SCOPED_TRACE(std::string(c.what) + (formats.DecimalSeparator == ',' ? ", German" : ""));
            // Starting from eStandardFileMissing makes a result that the reader never wrote show
            // up as a mismatch.
            StandardFileResult result = eStandardFileMissing;
            const StandardList list = Read(c.text, &result);
            EXPECT_EQ(result, c.result);
            // The conventions must be the same after every read, on success and on error alike.
            EXPECT_EQ(CurrentFormat(), formats);
            ASSERT_EQ(list.size(), c.standards.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                const ExpectedStandard& expected = c.standards[i];
                EXPECT_EQ(list[i]->GetName(), expected.name);
                const auto& points = list[i]->GetPoints();
                ASSERT_EQ(points.size(), expected.points.size()) << expected.name;
                for (std::size_t k = 0; k < points.size(); ++k) {
                    EXPECT_EQ(points[k].frequency, expected.points[k].frequency) << k;
                    EXPECT_EQ(points[k].magneticLimit, expected.points[k].magneticLimit) << k;
                    EXPECT_EQ(points[k].electricLimit, expected.points[k].electricLimit) << k;
                }
            }
        }
    }
}

// The line that stopped the reading is told, counted from 1: a faulty point
// and a standard that runs to the end of the file without its "-".
TEST_F(StandardsTest, FormatErrorNamesTheLine) {
    StandardList list;
    StandardFileFault fault;
    EXPECT_EQ(
        ReadStandardText(list, Standard("A", "1;2;3") + Standard("B", "50;x;5000|4;5;6"), &fault),
        eStandardFormatError);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(fault.line, 11u);
    EXPECT_EQ(fault.reason, "\"50;x;5000\" is no point \"frequency;magnetic limit;electric "
                            "limit\" of the standard \"B\"");

    // A standard that runs off the end is reported at its name line, 7, not at the last line read.
    list.clear();
    EXPECT_EQ(ReadStandardText(list,
                               Standard("A", "1;2;3") +
                                   "B\r\nx\r\ny\r\nz\r\n4;5;6\r\n7;8;9\r\n10;11;12\r\n",
                               &fault),
              eStandardFormatError);
    EXPECT_EQ(fault.line, 7u);
    EXPECT_EQ(fault.reason, "the standard \"B\" ends without its closing line \"-\"");
}

// A "Standard.dat" with a bad point at the start of its second standard: the
// first standard is kept and the message the program shows at start names the
// file and the line.
TEST_F(StandardsTest, StartTellsWhereStandardDatWentWrong) {
    test::TempFolder dir;
    test::WriteBytes(dir / "Standard.dat", Standard("First", "50;0.0001;5000") +
                                               Standard("Second", "50,5;0.0001;5000|60;1;1") +
                                               Standard("Third", "1;2;3"));
    ViewSetupStruct vs;
    vs.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat");
    ASSERT_EQ(vs.GetStandardCount(), 1);
    EXPECT_EQ(vs.GetStandard(0)->GetName(), "First");
    EXPECT_EQ(vs.GetStandardFileResult(), eStandardFormatError);
    EXPECT_EQ(vs.GetStandardFileProblem(),
              "Format Error in \"" + (dir / "Standard.dat").string() +
                  "\", line 11: \"50,5;0.0001;5000\" is no point \"frequency;magnetic "
                  "limit;electric limit\" of the standard \"Second\".\nThe standards before that "
                  "line were read, the rest of the file was left out.");

    // Loading a good file again clears the problem text left by the bad one.
    test::WriteBytes(dir / "Standard.dat", Standard("First", "50;0.0001;5000"));
    vs.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat");
    EXPECT_EQ(vs.GetStandardFileProblem(), "");
}

// The reader appends to the list and keeps what it already holds.
TEST_F(StandardsTest, AppendsToTheListGiven) {
    StandardList list;
    list.push_back(std::make_unique<OrvStandard>("Existing"));
    ReadStandardText(list, Standard("New", "1;2;3|4;5;6"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetName(), "Existing");
    EXPECT_EQ(list[1]->GetName(), "New");
}

// ------------------------------------------------------------------ number conventions

TEST_F(StandardsTest, FormatsAreRestoredOnEveryPath) {
    UseFormats(test::GermanFormats());
    // The texts are an empty file, a good standard, a file too short for a standard, a bad point,
    // and points running to the end. Together they cover success, no standard and both kinds of
    // format error.
    const std::string texts[] = {"", Standard("A", "1;2;3"), "A\nb\nc\nd\n1;2;3\n",
                                 "A\nb\nc\nd\nx\n-\n-\n", "A\nb\nc\nd\n1\n2\n3\n"};
    for (const std::string& text : texts) {
        Read(text);
        EXPECT_EQ(CurrentFormat(), test::GermanFormats()) << text;
    }
    StandardList list;
    // A file that cannot be found must leave the conventions unchanged too.
    ReadStandardFile(list, "/nonexistent/Standard.dat");
    EXPECT_EQ(CurrentFormat(), test::GermanFormats());
}

TEST_F(StandardsTest, MissingFileGivesNothing) {
    StandardList list;
    EXPECT_EQ(ReadStandardFile(list, "/nonexistent/Standard.dat"), eStandardFileMissing);
    EXPECT_TRUE(list.empty());
}

// ------------------------------------------------------------------ limit in the dataset's
// quantity

TEST_F(StandardsTest, LimitInTheQuantityOfTheDataset) {
    // The point holds a magnetic limit of 1e-4 T and an electric limit of 5000. The E-field
    // quantity takes the electric limit. Gauss multiplies 1e-4 T by 1e4 to give 1. Ampere per
    // metre divides by 4*pi*1e-7, giving 79.577. Tesla, B-field and percent return the magnetic
    // limit unchanged.
    const StandardPoint p{50.0, 0.0001, 5000.0};
    EXPECT_EQ(StandardLimitInQuantity(p, eEField), 5000.0);
    EXPECT_DOUBLE_EQ(StandardLimitInQuantity(p, eGauss), 1.0);
    EXPECT_NEAR(StandardLimitInQuantity(p, eAmperePerMetre), 79.57748, 1e-9);
    EXPECT_EQ(StandardLimitInQuantity(p, eTesla), 0.0001);
    EXPECT_EQ(StandardLimitInQuantity(p, eBField), 0.0001);
    EXPECT_EQ(StandardLimitInQuantity(p, ePercent), 0.0001);
}

// ------------------------------------------------------------------ the program's list

TEST_F(StandardsTest, ReplaceStandardsKeepsTheWorkingOrder) {
    // After ReplaceStandards the program list holds the very same A and C objects, compared by
    // address. They come in the working order, with D after them, and the working list is left
    // empty.
    ViewSetupStruct vs;
    vs.Standards().push_back(std::make_unique<OrvStandard>("A"));
    vs.Standards().push_back(std::make_unique<OrvStandard>("B"));
    vs.Standards().push_back(std::make_unique<OrvStandard>("C"));
    const OrvStandard* a = vs.GetStandard(0);
    const OrvStandard* c = vs.GetStandard(2);

    StandardWorkingList working;
    working.Fill(vs.GetStandards());
    ASSERT_EQ(working.GetCount(), 3);
    working.RemoveAt(1); // B
    auto added = std::make_unique<OrvStandard>("D");
    const OrvStandard* d = added.get();
    working.Append(std::move(added));
    vs.ReplaceStandards(working);

    ASSERT_EQ(vs.GetStandardCount(), 3);
    EXPECT_EQ(vs.GetStandard(0), a);
    EXPECT_EQ(vs.GetStandard(1), c);
    EXPECT_EQ(vs.GetStandard(2), d);
    EXPECT_EQ(working.GetCount(), 0);
}

// Clearing the working list without calling ReplaceStandards is the cancel path, so the program
// list keeps A.
TEST_F(StandardsTest, CancelLeavesTheProgramListAsItWas) {
    ViewSetupStruct vs;
    vs.Standards().push_back(std::make_unique<OrvStandard>("A"));
    StandardWorkingList working;
    working.Fill(vs.GetStandards());
    working.RemoveAt(0);
    working.Append(std::make_unique<OrvStandard>("Added"));
    working.Clear();
    ASSERT_EQ(vs.GetStandardCount(), 1);
    EXPECT_EQ(vs.GetStandard(0)->GetName(), "A");
}

// With no standards left, the selected index names no standard, and GetStandard gives nullptr for
// it.
TEST_F(StandardsTest, ReplacingWithAnEmptyListEmptiesIt) {
    ViewSetupStruct vs;
    vs.Standards().push_back(std::make_unique<OrvStandard>("A"));
    vs.SetStandardIndex(0);
    StandardWorkingList working;
    vs.ReplaceStandards(working);
    EXPECT_EQ(vs.GetStandardCount(), 0);
    EXPECT_EQ(vs.GetStandard(vs.GetStandardIndex()), nullptr);
}

// B was selected; after it is removed, the selection goes to C, the standard that followed it.
TEST_F(StandardsTest, DeletingTheSelectedStandardSelectsTheNext) {
    ViewSetupStruct vs;
    for (const char* name : {"A", "B", "C"})
        vs.Standards().push_back(std::make_unique<OrvStandard>(name));
    vs.SetStandardIndex(1);
    StandardWorkingList working;
    working.Fill(vs.GetStandards());
    working.RemoveAt(1);
    vs.ReplaceStandards(working);
    EXPECT_EQ(vs.GetStandard(vs.GetStandardIndex())->GetName(), "C");
}

// ------------------------------------------------------------------ the shipped file

class ShippedStandardsTest : public StandardsTest {
protected:
    // Each test reads the shipped file anew, so m_list and m_result start fresh.
    void SetUp() override {
        StandardsTest::SetUp();
        m_result = ReadStandardFile(m_list, fs::path(OMBRIX_DATA_DIR) / "Standard.dat");
    }
    const OrvStandard* Find(const std::string& name) const {
        for (const auto& s : m_list)
            if (s->GetName() == name) return s.get();
        return nullptr;
    }
    // The limits at f; at a jump, the upper side's point (the later one).
    StandardPoint At(const OrvStandard& s, double f) const {
        // -1 in every field marks a frequency the standard lacks, so a failed lookup fails the
        // limit checks instead of matching them.
        StandardPoint found{-1, -1, -1};
        for (const auto& p : s.GetPoints())
            if (p.frequency == f) found = p;
        return found;
    }
    StandardList m_list;
    StandardFileResult m_result = eStandardFileMissing;
};

TEST_F(ShippedStandardsTest, HoldsTheFourIcnirpStandards) {
    EXPECT_EQ(m_result, eStandardsRead);
    ASSERT_EQ(m_list.size(), 4u);
    for (const char* name : {"ICNIRP 2010 general public", "ICNIRP 2010 occupational",
                             "ICNIRP 1998 general public", "ICNIRP 1998 occupational"})
        EXPECT_NE(Find(name), nullptr) << name;
}

TEST_F(ShippedStandardsTest, LimitsAtFiftyHertz) {
    struct Anchor {
        const char* name;
        double b;
        double e;
    };
    const Anchor anchors[] = {{"ICNIRP 1998 general public", 100e-6, 5000},
                              {"ICNIRP 2010 general public", 200e-6, 5000},
                              {"ICNIRP 1998 occupational", 500e-6, 10000},
                              {"ICNIRP 2010 occupational", 1e-3, 10000}};
    for (const auto& a : anchors) {
        const OrvStandard* s = Find(a.name);
        ASSERT_NE(s, nullptr) << a.name;
        const StandardPoint p = At(*s, 50.0);
        EXPECT_DOUBLE_EQ(p.magneticLimit, a.b) << a.name;
        EXPECT_DOUBLE_EQ(p.electricLimit, a.e) << a.name;
    }
}

// Frequencies may repeat, as at a jump, but never fall, and each curve runs from 5 Hz to 32 kHz.
TEST_F(ShippedStandardsTest, CurvesSpanTheAnalyserRangeInRisingFrequency) {
    for (const auto& s : m_list) {
        const auto& points = s->GetPoints();
        ASSERT_GE(points.size(), 20u) << s->GetName();
        EXPECT_EQ(points.front().frequency, 5.0) << s->GetName();
        EXPECT_EQ(points.back().frequency, 32000.0) << s->GetName();
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_GE(points[i].frequency, points[i - 1].frequency)
                << s->GetName() << " point " << i;
            EXPECT_GT(points[i].magneticLimit, 0.0);
            EXPECT_GT(points[i].electricLimit, 0.0);
        }
    }
}

TEST_F(ShippedStandardsTest, JumpsHaveTwoPointsAtOneFrequency) {
    const OrvStandard* pub2010 = Find("ICNIRP 2010 general public");
    ASSERT_NE(pub2010, nullptr);
    // Counts the points at 3 kHz. A jump has exactly two, and At returns the upper one.
    int at3k = 0;
    for (const auto& p : pub2010->GetPoints())
        at3k += p.frequency == 3000.0;
    EXPECT_EQ(at3k, 2);
    EXPECT_DOUBLE_EQ(At(*pub2010, 3000.0).magneticLimit, 2.7e-5);
    EXPECT_DOUBLE_EQ(At(*pub2010, 3000.0).electricLimit, 83.0);

    // 1998 occupational: B and E both step at 820 Hz.
    const OrvStandard* occ1998 = Find("ICNIRP 1998 occupational");
    ASSERT_NE(occ1998, nullptr);
    EXPECT_DOUBLE_EQ(At(*occ1998, 820.0).magneticLimit, 3.07e-5);
    EXPECT_DOUBLE_EQ(At(*occ1998, 820.0).electricLimit, 610.0);
    // 1998 public: E steps at 3 kHz while B stays flat since 800 Hz.
    const OrvStandard* pub1998 = Find("ICNIRP 1998 general public");
    ASSERT_NE(pub1998, nullptr);
    EXPECT_DOUBLE_EQ(At(*pub1998, 3000.0).electricLimit, 87.0);
    EXPECT_DOUBLE_EQ(At(*pub1998, 3000.0).magneticLimit, 6.25e-6);
    EXPECT_DOUBLE_EQ(At(*pub1998, 800.0).magneticLimit, 6.25e-6);
    EXPECT_DOUBLE_EQ(At(*pub1998, 800.0).electricLimit, 312.5);
}

TEST_F(ShippedStandardsTest, FileEndsLinesWithCrLf) {
    // A file that cannot be read becomes an empty text, which the next check stops on before
    // substr is reached.
    const std::string text = ReadWholeFile(fs::path(OMBRIX_DATA_DIR) / "Standard.dat").value_or("");
    ASSERT_FALSE(text.empty());
    // Every LF must follow a CR, and the file must end on "-" followed by CR LF.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "byte " << i;
        }
    }
    EXPECT_EQ(text.substr(text.size() - 3), "-\r\n");
}

} // namespace
} // namespace ombrix
