/*
 * Tests how OrvAutoDataset reads, holds, shows and exports a timed series of samples from analyser
 * transfer text. Each test builds a series starting at kStart. It feeds the series lines through
 * test::Read or AppendSamples, then checks the parsed settings, the samples, the marker and second
 * cursor, the validity summaries, the tree and text views, and an export that must read back. The
 * fixture takes a snapshot of the view setup and the static transfer separator before each test
 * and restores both afterwards, because tests change them. Marker following is state that outlives
 * a single series, so tests that count appends first settle it with SettleFollowing.
 */
#include "DatasetTestSupport.h"
#include "TestSupport.h"

#include "core/base/DateTime.h"
#include "core/base/LineList.h"
#include "datasets/DataTree.h"
#include "datasets/OrvAutoDataset.h"
#include "presentation/ViewSetupStruct.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ombrix;

namespace {

using test::Read;
using test::Trimmed;

// All sample times and ranges below are offsets from this start. With kSecond as one second in
// DateTime units, the analyser's step "00:00:10" is 10 * kSecond, and sample n lies at (n - 1) *
// 10 s.
const DateTime kStart = EncodeDate(2024, 3, 15) + EncodeTime(10, 0, 0, 0);
const DateTime kSecond = EncodeTime(0, 0, 1, 0);

// A series as the analyser sends it: blank-separated, lines trimmed.
const TransferLines kAnalyserSeries = {
    "MEM# D PROBE CHN MODE DATE TIME STEP FILTER DET MAX",
    "7 A INT_PRB ALL FST 15/03/2024 10:00:00 00:00:10 5Hz..2KHz RMS LIVE",
    "N VALUE[T] VALID FREQ[HZ]",
    "1 1.0000E-06 OK 50",
    "2 2.0000E-06 OK 50",
    "3 3.0000E-06 !O 50",
    "4 4.0000E-06 OK 50",
    "5 5.0000E-06 !A 50",
    "6 6.0000E-06 OK 50",
    "COMMENT Hall 2",
    "MEM# D PROBE CHN MODE DATE TIME MAX VALUE[T] VALID",
};

// Threshold and marker visibility live in ViewSetup(), and the transfer separator is a static of
// OrvDataset, so both would leak from one test into the next without the restore in TearDown.
class AutoDataset : public test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The image is taken before any test touches marker visibility or thresholds.
        m_savedView = ViewSetup().GetImage();
        m_savedSeparator = OrvDataset::TransferSeparator();
        // With a blank as the separator, the space-separated lines of kAnalyserSeries split into
        // columns. Some tests switch it to ';' or to the export separator themselves.
        OrvDataset::SetTransferSeparator(' ');
    }
    void TearDown() override {
        OrvDataset::SetTransferSeparator(m_savedSeparator);
        // The snapshot is kept as raw bytes and goes back as a string_view over that same buffer.
        ViewSetup().SetImage(std::string_view(reinterpret_cast<const char*>(m_savedView.data()),
                                              m_savedView.size()));
        // The base fixture is torn down last, after this fixture's own restores, which mirrors the
        // order in SetUp.
        ModelTest::TearDown();
    }

    // Gives a fresh series with memory number 7, eIntProbe and start kStart, so the tests differ
    // only in the text they feed in and, where passed, the mode.
    static OrvAutoDataset NewSeries(Code mode = eFST) {
        return OrvAutoDataset(7, eIntProbe, 0, mode, kStart);
    }

    // Appends until the series follows the newest sample again, whatever an
    // earlier series left in the shared follow state.
    static void SettleFollowing(OrvAutoDataset& series) {
        // A marker moved by the user holds for five appends and follows on the sixth, so six
        // appends bring the series back to following the newest sample from any earlier state.
        for (int i = 0; i < 6; ++i)
            series.AppendSamples({"0 1.0 OK"});
    }

private:
    // Filled in SetUp and only read in TearDown.
    ViewSetupStruct::Image m_savedView{};
    // The initial ',' never takes effect, because SetUp always overwrites it.
    char m_savedSeparator = ',';
};

TEST_F(AutoDataset, ReadsTheSeriesAndItsCommentUpToTheNextRecord) {
    OrvAutoDataset series = NewSeries();
    int index = 0;
    // Read starts at the given index and leaves it after the last line it used.
    ASSERT_TRUE(Read(series, kAnalyserSeries, index));

    EXPECT_EQ(index, 10); // on the next record's MEM# line
    EXPECT_EQ(series.GetComment(), "Hall 2");
    EXPECT_EQ(series.GetSampleCount(), 6);
    // The STEP column "00:00:10" becomes ten seconds.
    EXPECT_DOUBLE_EQ(series.GetStep(), 10 * kSecond);
    EXPECT_EQ(series.GetUnit(), eUnitT);
    EXPECT_EQ(series.GetValueClass(), eTesla);
    EXPECT_DOUBLE_EQ(series.GetSampleValue(2), 3e-6);
    // Index 2 is the third sample, the one marked "!O".
    EXPECT_EQ(series.GetSampleValid(2), eValidOverdrive);
    // After reading, the cursor stands on the last of the six samples.
    EXPECT_EQ(series.GetCursor(), 5);
    EXPECT_EQ(series.GetFrequency(), 50);
    double number = 0, value = 0;
    // The point's number comes from the N column of the last sample, and its value from that
    // sample.
    series.GetLastPoint(number, value);
    EXPECT_EQ(number, 6);
    EXPECT_DOUBLE_EQ(value, 6e-6);
    EXPECT_EQ(series.FormatFilter(0), "5Hz..2KHz");
    EXPECT_EQ(series.FormatDetection(0), "RMS");
    EXPECT_EQ(series.FormatMaxHold(0), "LIVE");
}

TEST_F(AutoDataset, SampleBlockEndsAtTheNextRecordCommentOrEndOfText) {
    struct Case {
        const char* name;
        TransferLines lines;
        int samples;
        int indexAfter;
    };
    // Traced cases: the first stops at index 4, where the next MEM# line starts. The second uses
    // all five lines. The third takes the COMMENT line at 4 and stops before MEM# at 5.
    const std::vector<Case> cases = {
        {"one sample, next record directly",
         {"MEM# D STEP", "1 A 00:00:01", "N VALUE[T] VALID", "1 1.0E-06 OK", "MEM# D STEP",
          "2 A 00:00:01"},
         1,
         4},
        {"last line of the text",
         {"MEM# D STEP", "1 A 00:00:01", "N VALUE[T] VALID", "1 1.0E-06 OK", "2 2.0E-06 OK"},
         2,
         5},
        {"comment after the samples",
         {"MEM# D STEP", "1 A 00:00:01", "N VALUE[T] VALID", "1 1.0E-06 OK", "COMMENT x", "MEM# D"},
         1,
         5},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case name.
        SCOPED_TRACE(c.name);
        OrvAutoDataset series = NewSeries();
        int index = 0;
        ASSERT_TRUE(Read(series, c.lines, index));
        EXPECT_EQ(series.GetSampleCount(), c.samples);
        EXPECT_EQ(index, c.indexAfter);
    }
}

TEST_F(AutoDataset, RecordsThatDoNotReadFail) {
    struct Case {
        const char* name;
        TransferLines lines;
    };
    // Each case breaks exactly one column or leaves out the samples, and any one of these must
    // make Read return false.
    const std::vector<Case> cases = {
        {"step is not a time", {"MEM# D STEP", "1 A ten", "N VALUE[T] VALID", "1 1.0E-06 OK"}},
        {"unknown record column", {"MEM# D COLOUR", "1 A red", "N VALUE[T] VALID", "1 1.0E-06 OK"}},
        {"unknown sample column",
         {"MEM# D STEP", "1 A 00:00:01", "N VALUE[T] HUE", "1 1.0E-06 red"}},
        {"value is not a number", {"MEM# D STEP", "1 A 00:00:01", "N VALUE[T] VALID", "1 high OK"}},
        {"validity is not known",
         {"MEM# D STEP", "1 A 00:00:01", "N VALUE[T] VALID", "1 1.0E-06 ??"}},
        {"unit is not known", {"MEM# D STEP", "1 A 00:00:01", "N VALUE[lb] VALID", "1 1.0E-06 OK"}},
        {"no sample line", {"MEM# D STEP", "1 A 00:00:01", "N VALUE[T] VALID"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvAutoDataset series = NewSeries();
        EXPECT_FALSE(Read(series, c.lines));
    }
}

TEST_F(AutoDataset, FrequencyThatIsNotANumberIsNoneAndDropsTheColumn) {
    OrvAutoDataset series = NewSeries();
    // The first sample's frequency is "n/a", and the second's is 60.
    ASSERT_TRUE(Read(series, {"MEM# D STEP", "1 A 00:00:01", "N VALUE[T] VALID FREQ[HZ]",
                              "1 1.0E-06 OK n/a", "2 2.0E-06 OK 60"}));
    series.SetCursor(0);
    // A frequency that cannot be read is reported as -1.
    EXPECT_EQ(series.GetFrequency(), -1);
    series.SetCursor(1);
    EXPECT_EQ(series.GetFrequency(), 60);

    // Plain-text export, in which columns are padded with blanks.
    SetExportSeparator(false);
    LineList written;
    series.ExportTo(written, false);
    // The five lines are the record labels, the record values, the sample labels and two samples.
    // There is no COMMENT line, because no comment was read.
    ASSERT_EQ(written.Count(), 5u);
    // The FREQ[HZ] column is missing from the export, because one of its values failed to read.
    EXPECT_EQ(written[2], "N    VALUE[T]   VALID");
    EXPECT_EQ(written[3], "1    1.0000E-06 OK    ");
}

TEST_F(AutoDataset, CursorValueAndValidity) {
    OrvAutoDataset series = NewSeries();
    ASSERT_TRUE(Read(series, kAnalyserSeries));

    // An index beyond either end is ignored rather than clamped: both 99 and -1 leave the cursor
    // at 5.
    series.SetCursor(99);
    EXPECT_EQ(series.GetCursor(), 5);
    series.SetCursor(-1);
    EXPECT_EQ(series.GetCursor(), 5);
    series.SetCursor(1);
    EXPECT_DOUBLE_EQ(series.GetValue(), 2e-6);

    // The third sample overdriven, the fifth not ready: the first one counts.
    EXPECT_EQ(series.GetValid(), eValidOverdrive);
    // Read again, and a live series: the validity follows what arrives.
    OrvAutoDataset live = NewSeries();
    // A series filled only by appends starts out valid.
    live.AppendSamples({"1 2.0E-06 OK", "2 2.1E-06 OK"});
    EXPECT_EQ(live.GetValid(), eValidOK);
    live.AppendSamples({"3 2.2E-06 !A", "4 2.3E-06 !O"});
    // "!A" arrives before "!O" within the same append, so not-ready is the validity kept.
    EXPECT_EQ(live.GetValid(), eValidNotReady);
    live.AppendSamples({"5 2.4E-06 OK"});
    // A later valid sample does not clear the invalid state already recorded.
    EXPECT_EQ(live.GetValid(), eValidNotReady);
    // Reading replaces the appended samples, so validity now comes from kAnalyserSeries, where
    // "!O" at index 2 comes before "!A" at index 4.
    ASSERT_TRUE(Read(live, kAnalyserSeries)); // read anew: its own samples count
    EXPECT_EQ(live.GetValid(), eValidOverdrive);

    // Indices outside 0..5 give the value 0.0 and, as the next checks show, kNotRead validity.
    EXPECT_EQ(series.GetSampleValue(6), 0.0);
    EXPECT_EQ(series.GetSampleValue(-1), 0.0);
    EXPECT_EQ(series.GetSampleValid(6), kNotRead);
}

TEST_F(AutoDataset, CursorBeyondAnEmptySeriesGivesNoSample) {
    OrvAutoDataset series = NewSeries();
    // The cursor starts at 0, beyond a series that has no sample yet.
    EXPECT_EQ(series.GetValue(), -1.0);
    // With no sample, GetCursor reports -1 and GetFrequency also reports -1.
    EXPECT_EQ(series.GetCursor(), -1);
    EXPECT_EQ(series.GetFrequency(), -1);
    // An empty series has nothing invalid, so it counts as valid.
    EXPECT_EQ(series.GetValid(), eValidOK);
    EXPECT_EQ(series.ExtractSample(), nullptr);
    ViewSetup().SetMarkerVisible(true);
    EXPECT_EQ(series.GetMarkerText(ViewSetup()), "");

    SetExportSeparator(false);
    LineList written;
    series.ExportTo(written, false);
    // Only the two record lines and the sample labels are written. With no unit read, the value
    // label carries the placeholder text shown.
    ASSERT_EQ(written.Count(), 3u);
    EXPECT_EQ(written[2], "N    VALUE[invalid Value] VALID");
}

TEST_F(AutoDataset, FirstInvalidInRangeLooksOnlyAtTheRange) {
    OrvAutoDataset series = NewSeries();
    ASSERT_TRUE(Read(series, kAnalyserSeries)); // !O at 20 s, !A at 40 s
    struct Case {
        const char* name;
        DateTime from, to;
        Code expected;
    };
    // Traced against samples at 0, 10, 20 ("!O"), 30, 40 ("!A") and 50 s. A range reaching 25 s
    // takes in 20 s. 0 to 15 s holds only valid samples. 30 to 45 s reaches 40 s. A single instant
    // at 30 s hits only a valid sample. From 60 s on, the range lies past the last sample.
    const std::vector<Case> cases = {
        {"range starting a day early begins at the start", kStart - 1, kStart + 25 * kSecond,
         eValidOverdrive},
        {"only valid samples", kStart, kStart + 15 * kSecond, eValidOK},
        {"second invalid sample", kStart + 30 * kSecond, kStart + 45 * kSecond, eValidNotReady},
        {"invalid sample just after the range", kStart + 30 * kSecond, kStart + 30 * kSecond,
         eValidOK},
        {"range after the series", kStart + 60 * kSecond, kStart + 90 * kSecond, eValidOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(series.FirstInvalidInRange(c.from, c.to), c.expected);
    }
}

TEST_F(AutoDataset, ExtractSampleTakesTheCurrentSampleWithTheSettings) {
    // STD mode, with a STANDARD column in the record line.
    OrvAutoDataset series(7, eIntProbe, 0, eSTD, kStart);
    ASSERT_TRUE(Read(series, {"MEM# D STANDARD STEP MAX", "7 A ICNIRP 00:00:10 MAX",
                              "N VALUE[%] VALID FREQ[HZ]", "1 12.5 OK 50", "2 13.5 !A 60",
                              "3 14.5 OK 70"}));
    // Cursor 1 is the second sample, "2 13.5 !A 60", which lies one step of ten seconds after
    // kStart.
    series.SetCursor(1);
    // ExtractSample gives nullptr only when the cursor stands on no sample, as the empty-series
    // test shows.
    const auto sample = series.ExtractSample();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetDataType(), eNormal);
    EXPECT_EQ(sample->GetMemNumber(), 7);
    EXPECT_EQ(sample->GetProbe(), eIntProbe);
    EXPECT_EQ(sample->GetMode(), eSTD);
    EXPECT_DOUBLE_EQ(sample->GetDateTime(), kStart + 10 * kSecond);
    EXPECT_DOUBLE_EQ(sample->GetValue(), 13.5);
    EXPECT_EQ(sample->GetValid(), eValidNotReady);
    EXPECT_EQ(sample->GetFrequency(), 60);
    EXPECT_EQ(sample->GetUnit(), eUnitPercent);
    // The extracted sample carries the record's settings, the standard and the max hold, together
    // with its own value.
    EXPECT_EQ(sample->GetStandard(), "ICNIRP");
    EXPECT_EQ(sample->FormatMaxHold(0), "MAX");
    EXPECT_EQ(sample->GetValueClass(), ePercent);
}

TEST_F(AutoDataset, AppendSamplesReadsPointDecimalsAndKeepsTheConventions) {
    // German formats use a decimal comma, which AppendSamples must not apply to analyser text.
    UseFormats(test::GermanFormats());
    const FormatSettings before = CurrentFormat();
    OrvAutoDataset series = NewSeries();
    series.AppendSamples({
        "1 1.5E-06 OK 50", "2 2.5E-06 !A",
        "",                 // nothing to read
        "x 3.0E-06 OK",     // number unreadable
        "4 3,0E-06 OK",     // decimal comma is not the analyser's
        "5 4.5E-06 maybe",  // validity unknown
        "6 5.5E-06 OK n/a", // frequency unreadable: none
    });
    // Reading must leave the current format settings exactly as they were.
    EXPECT_EQ(CurrentFormat(), before);
    // Only the lines numbered 1, 2 and 6 are kept. The blank line, the unreadable number, the
    // decimal comma and the unknown validity are each dropped without stopping the rest.
    ASSERT_EQ(series.GetSampleCount(), 3);
    EXPECT_DOUBLE_EQ(series.GetSampleValue(0), 1.5e-6);
    EXPECT_EQ(series.GetSampleValid(1), eValidNotReady);
    // Index 2 is the third sample kept, the one numbered 6.
    series.SetCursor(2);
    EXPECT_DOUBLE_EQ(series.GetValue(), 5.5e-6);
    EXPECT_EQ(series.GetFrequency(), -1);
    double number = 0, value = 0;
    series.GetLastPoint(number, value);
    // The number is 6, taken from the N column, not the count of samples kept.
    EXPECT_EQ(number, 6);
    EXPECT_DOUBLE_EQ(value, 5.5e-6);
}

TEST_F(AutoDataset, SecondCursorIsOffUntilSetAndStaysInsideTheSeries) {
    OrvAutoDataset empty = NewSeries();
    EXPECT_EQ(empty.GetSecondCursor(), -1);
    // Setting the second cursor on an empty series leaves it off.
    empty.SetSecondCursor(0); // no sample to stand on
    EXPECT_EQ(empty.GetSecondCursor(), -1);

    OrvAutoDataset series = NewSeries();
    ASSERT_TRUE(Read(series, kAnalyserSeries));
    EXPECT_EQ(series.GetSecondCursor(), -1);
    struct Case {
        int set, expected;
    };
    // 2 stays as set, 99 clamps to the last index 5, and -7 clamps to 0, but exactly -1 turns the
    // cursor off.
    for (const Case& c : std::vector<Case>{{2, 2}, {99, 5}, {-7, 0}, {5, 5}, {-1, -1}}) {
        series.SetSecondCursor(c.set);
        EXPECT_EQ(series.GetSecondCursor(), c.expected) << "set " << c.set;
    }
    // B is independent of the marker.
    series.SetSecondCursor(1);
    // Moving the marker leaves the second cursor where it is.
    series.SetCursor(4);
    EXPECT_EQ(series.GetSecondCursor(), 1);
    EXPECT_EQ(series.GetCursor(), 4);
}

TEST_F(AutoDataset, SecondCursorStaysWhereItWasWhileALiveSeriesGrows) {
    OrvAutoDataset series = NewSeries();
    series.AppendSamples({"1 1.0 OK", "2 2.0 OK", "3 3.0 OK"});
    series.SetSecondCursor(1);
    for (int append = 0; append < 8; ++append)
        series.AppendSamples({"9 9.0 OK"});
    EXPECT_EQ(series.GetSecondCursor(), 1);
}

TEST_F(AutoDataset, MarkerMovedByTheUserStaysForFiveAppendsThenFollows) {
    OrvAutoDataset series = NewSeries();
    series.AppendSamples({"1 1.0 OK", "2 2.0 OK", "3 3.0 OK", "4 4.0 OK", "5 5.0 OK"});
    // Earlier series may have left the shared follow state anywhere, so the series is settled
    // before the count starts.
    SettleFollowing(series);
    EXPECT_EQ(series.GetCursor(), series.GetSampleCount() - 1);

    // A move by the user starts a hold of five appends.
    series.SetCursor(3);
    for (int append = 1; append <= 5; ++append) {
        series.AppendSamples({"9 9.0 OK"});
        EXPECT_EQ(series.GetCursor(), 3) << "append " << append;
    }
    // On the sixth append, the marker jumps to the newest sample and then keeps following it.
    series.AppendSamples({"9 9.0 OK"});
    EXPECT_EQ(series.GetCursor(), series.GetSampleCount() - 1);
    series.AppendSamples({"9 9.0 OK"});
    EXPECT_EQ(series.GetCursor(), series.GetSampleCount() - 1);
}

TEST_F(AutoDataset, LastSampleComparedWithTheThresholdOfItsQuantity) {
    OrvAutoDataset series = NewSeries();
    // A series with no samples never exceeds the threshold.
    EXPECT_FALSE(series.LastSampleExceeds(ViewSetup()));
    ASSERT_TRUE(
        Read(series, {"MEM# D STEP", "1 A 00:00:01", "N VALUE[G] VALID", "1 9.0 OK", "2 0.5 OK"}));
    ViewSetup().SetThreshold(eGauss, 1.0);
    // Only the last sample counts: 0.5 is under 1.0, although the earlier 9.0 is over.
    EXPECT_FALSE(series.LastSampleExceeds(ViewSetup()));
    series.AppendSamples({"3 1.5 OK"});
    // The appended 1.5 is now the last sample and is over the threshold.
    EXPECT_TRUE(series.LastSampleExceeds(ViewSetup()));
}

TEST_F(AutoDataset, TreeShowsNewSamplesAsNewRows) {
    OrvAutoDataset series = NewSeries();
    ASSERT_TRUE(Read(series, kAnalyserSeries));
    DataTree tree;
    DataTreeNode* node = series.AddToTree(tree, nullptr);
    EXPECT_EQ(node->Text(), series.NodeTitle());
    // Children are built only on the first expansion.
    EXPECT_EQ(node->ChildCount(), 0u); // built on the first expansion
    series.AppendSamples({"7 7.0E-06 OK 50"});
    series.AddToTree(tree, nullptr);
    // Adding the series again after an append creates no second node.
    EXPECT_EQ(tree.NodeCount(), 1u);
    series.ExpandNode(tree, node);
    // One child holds the configuration and one holds the values.
    ASSERT_EQ(node->ChildCount(), 2u);

    const DataTreeNode* configuration = node->Child(0);
    EXPECT_EQ(configuration->Text(), "Configuration");
    std::vector<std::string> settings;
    for (std::size_t i = 0; i < configuration->ChildCount(); ++i)
        settings.push_back(configuration->Child(i)->Text());
    // Only the record columns listed here appear as settings, in this order. The series' own
    // columns such as MEM# or DATE are not among them.
    EXPECT_EQ(settings, (std::vector<std::string>{"PROBE: INT_PRB", "CHN: ALL", "FILTER: 5Hz..2KHz",
                                                  "DET: RMS", "STEP: 00:00:10"}));

    const DataTreeNode* values = node->Child(1);
    EXPECT_EQ(values->Text(), "Values");
    EXPECT_EQ(values->ChildCount(), 0u); // the samples are rows without nodes
    // The six samples read plus the one appended.
    ASSERT_EQ(values->RowCount(), 7u);
    // Index 2 is the third sample. Each column is written as label, colon and value, and the
    // columns are separated by a semicolon and two blanks.
    EXPECT_EQ(values->RowText(2), "N: 3;  VALUE[T]: 3.0000E-06;  VALID: !O;  FREQ[HZ]: 50;");

    const std::size_t nodesBefore = tree.NodeCount();
    // Adding the series again returns the existing node and adds no nodes.
    EXPECT_EQ(series.AddToTree(tree, nullptr), node);
    EXPECT_EQ(tree.NodeCount(), nodesBefore);

    series.AppendSamples({"8 8.0E-06 OK 50"});
    series.AddToTree(tree, nullptr);
    EXPECT_EQ(tree.NodeCount(), nodesBefore);
    // The append shows as a new row through AddToTree alone, without a second expansion.
    ASSERT_EQ(values->RowCount(), 8u);
    EXPECT_EQ(values->RowText(7), "N: 8;  VALUE[T]: 8.0000E-06;  VALID: OK;  FREQ[HZ]: 50;");
}

TEST_F(AutoDataset, InfoAndMarkerTexts) {
    OrvAutoDataset series = NewSeries();
    ASSERT_TRUE(Read(series, kAnalyserSeries));
    // The info text groups the record's settings into four lines, joining the date and the time
    // with '/'.
    EXPECT_EQ(series.GetInfoText(),
              "PROBE: INT_PRB, CHN: ALL\nMEM#: 7, D: A, MODE: FST\n"
              "DATE/TIME: 15/03/2024/10:00:00\nSTEP: 00:00:10, FILTER: 5Hz..2KHz, DET: RMS");

    ViewSetup().SetMarkerVisible(false);
    // A hidden marker has no text.
    EXPECT_EQ(series.GetMarkerText(ViewSetup()), "");
    ViewSetup().SetMarkerVisible(true);
    series.SetCursor(3);
    // Cursor 3 is the sample at 30 s. A valid sample shows its time and its value with the unit.
    EXPECT_EQ(series.GetMarkerText(ViewSetup()), "MARKER: Time = 10:00:30, VALUE = 4 \xB5T");
    series.SetCursor(4);
    // For an invalid sample, the value is replaced by its validity code.
    EXPECT_EQ(series.GetMarkerText(ViewSetup()), "MARKER: Time = 10:00:40, VALUE = !A");
}

TEST_F(AutoDataset, StepKeepsTheAnalysersFormWhateverTheRegionalTimePicture) {
    FormatSettings regional;
    // A regional long time picture with AM/PM must not change how the step is written.
    regional.LongTimeFormat = "h:nn AMPM";
    UseFormats(regional);
    OrvAutoDataset series = NewSeries();
    ASSERT_TRUE(Read(series, {"MEM# D STEP", "1 A 00:00:10", "N VALUE[T] VALID", "1 1.0 OK"}));
    EXPECT_EQ(series.FormatStep(0), "00:00:10");

    struct Case {
        const char* text;
        char timeSeparator;
    };
    // The analyser's own form under a foreign time separator, the current
    // separator, and the current conventions' own long time form.
    const std::vector<Case> cases = {{"00:00:10", '.'}, {"00.00.10", '.'}, {"12:00:10 AM", ':'}};
    // ';' splits the columns, so a step containing a blank stays in one column.
    OrvDataset::SetTransferSeparator(';');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // CurrentFormat() is changed in place, so each case reads under its own time separator.
        CurrentFormat().TimeSeparator = c.timeSeparator;
        OrvAutoDataset again = NewSeries();
        ASSERT_TRUE(Read(
            again, {"MEM#;D;STEP", "1;A;" + std::string(c.text), "N;VALUE[T];VALID", "1;1.0;OK"}));
        EXPECT_DOUBLE_EQ(again.GetStep(), 10 * kSecond);
    }
}

TEST_F(AutoDataset, PlainExportLayout) {
    OrvAutoDataset series = NewSeries();
    ASSERT_TRUE(Read(series, kAnalyserSeries));
    SetExportSeparator(false);
    LineList written;
    series.ExportTo(written, false);
    // Two record lines, the sample labels, six samples and the comment.
    ASSERT_EQ(written.Count(), 2u + 1u + 6u + 1u);
    // Only the last blank of the label line goes; the reader trims the rest.
    EXPECT_EQ(written[0], "MEM# D PROBE      CHN MODE DATE     TIME     STEP     FILTER      DET ");
    EXPECT_EQ(written[1],
              "7    A INT_PRB    ALL FST  15/03/2024 10:00:00 00:00:10 5Hz..2KHz   RMS  ");
    EXPECT_EQ(written[2], "N    VALUE[T]   VALID FREQ[HZ] ");
    EXPECT_EQ(written[3], "1    1.0000E-06 OK    50        ");
    // The comment is written on its own line after the samples.
    EXPECT_EQ(written[9], "COMMENT  Hall 2");
    // A successful export marks the series as exported.
    EXPECT_TRUE(series.GetExported());
}

TEST_F(AutoDataset, ExportThatDoesNotFitAddsNothing) {
    OrvAutoDataset series = NewSeries();
    ASSERT_TRUE(Read(series, kAnalyserSeries));
    series.SetExported(false);
    LineList written(6 + 3); // room for exactly the record's lines, none more
    // The export needs ten lines, one more than the room, so ExportTo throws ExportOverflow.
    EXPECT_THROW(series.ExportTo(written, true), ExportOverflow);
    // A failed export writes no partial lines and leaves the exported flag unset.
    EXPECT_EQ(written.Count(), 0u);
    EXPECT_FALSE(series.GetExported());

    LineList roomy(6 + 3 + 2);
    series.ExportTo(roomy, true);
    // With eleven lines of room, all ten lines fit.
    EXPECT_EQ(roomy.Count(), 10u);
}

TEST_F(AutoDataset, ExportedSeriesReadsBack) {
    struct Case {
        const char* name;
        bool csv;
        bool german;
    };
    const std::vector<Case> cases = {{"plain text", false, false},
                                     {"CSV with ; and decimal comma", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs under its own regional formats, which decide the export's separators.
        UseFormats(c.german ? test::GermanFormats() : FormatSettings{});
        OrvAutoDataset series(7, eEFieldProbe, 2, eFST, kStart);
        {
            // The scope restores the formats when the block ends. Inside it a decimal point is
            // set, so the analyser's point decimals read even in the German case.
            FormatSettingsScope analyser;
            CurrentFormat().DecimalSeparator = '.';
            // The line after COMMENT continues the comment, and the two lines are joined with a
            // newline.
            ASSERT_TRUE(Read(series, {"MEM# D STEP FILTER DET", "7 A 00:01:30 BP50.0Hz PEAK",
                                      "N VALUE[V/m] VALID", "1 1.2345E+01 OK", "2 2.5E-03 !O",
                                      "COMMENT two lines", "of comment"}));
        }
        SetExportSeparator(c.csv);
        LineList written;
        series.ExportTo(written, c.csv);

        // The export is read back with the first character of the export separator as the transfer
        // separator.
        OrvDataset::SetTransferSeparator(GetExportSeparator()[0]);
        OrvAutoDataset again(7, eEFieldProbe, 2, eFST, kStart);
        // Trimmed removes padding from the lines, as the analyser sends them.
        ASSERT_TRUE(Read(again, Trimmed(written)));
        EXPECT_DOUBLE_EQ(again.GetStep(), 90 * kSecond);
        EXPECT_EQ(again.GetUnit(), eUnitVm);
        EXPECT_EQ(again.FormatFilter(0), series.FormatFilter(0));
        EXPECT_EQ(again.FormatDetection(0), "PEAK");
        ASSERT_EQ(again.GetSampleCount(), 2);
        EXPECT_DOUBLE_EQ(again.GetSampleValue(0), 12.345);
        EXPECT_DOUBLE_EQ(again.GetSampleValue(1), 2.5e-3);
        EXPECT_EQ(again.GetSampleValid(1), eValidOverdrive);
        EXPECT_EQ(again.GetComment(), "two lines\nof comment");
        // The blank separator is restored here, before the next case, because TearDown runs only
        // after the whole test.
        OrvDataset::SetTransferSeparator(' ');
    }
}

} // namespace
