/*
 * Checks the frame OrvDataset gives every kind of dataset, using BareDataset, which adds nothing
 * of its own. The tests cover field formatting in its numbered forms, the texts of the common
 * columns, and the quantity name and value class derived from probe and mode. They also cover the
 * twin comparison, the initial state, the three-line info text, writing and reading back the
 * comment, and the dataset's single tree node. Comment reading runs as a parameterised suite with
 * one CommentCase per row. UseCsv makes a given list separator the export separator.
 */
#include "TestSupport.h"

#include "core/base/LineList.h"
#include "datasets/DataTree.h"
#include "datasets/OrvDataset.h"
#include "datasets/OrvNormalDataset.h"
#include "presentation/ViewSetupStruct.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

// A dataset with nothing of its own: only the common frame.
class BareDataset : public OrvDataset {
public:
    // Memory number 12, channel 0 and a fixed date and time, whose texts appear in the
    // expectations below.
    explicit BareDataset(Code kind = eNormal, Code probe = eIntProbe, Code mode = eFST)
        : OrvDataset(12, kind, probe, 0, mode, EncodeDate(2024, 3, 15) + EncodeTime(9, 5, 7, 0)) {}
};

class DatasetBase : public test::ModelTest {
protected:
    void UseCsv(const char* listSeparator) {
        // Sets the list separator, then switches exports to use it.
        SetExportFormat(ExportFormatKind::ListSeparator, listSeparator);
        SetExportSeparator(true);
    }
};

TEST_F(DatasetBase, FormatFieldBuildsEachForm) {
    UseCsv(";");
    // Form 0 gives the value only and form 1 the name only; form 2 gives 'name: value'. Form 3 is
    // name, colon, separator and the value after padding blanks, and form 4 is name, separator, a
    // blank and the value. Any other form gives an empty text.
    EXPECT_EQ(OrvDataset::FormatField("SN", "123", 0), "123");
    EXPECT_EQ(OrvDataset::FormatField("SN", "123", 1), "SN");
    EXPECT_EQ(OrvDataset::FormatField("SN", "123", 2), "SN: 123");
    EXPECT_EQ(OrvDataset::FormatField("SN", "123", 3), "SN:;        123");
    EXPECT_EQ(OrvDataset::FormatField("F1[Hz]", "50.00", 4), "F1[Hz]; 50.00");
    EXPECT_EQ(OrvDataset::FormatField("SN", "123", 5), "");
    EXPECT_EQ(OrvDataset::FormatField("SN", "123", -1), "");
}

TEST_F(DatasetBase, FieldTextsOfTheCommonColumns) {
    BareDataset dataset;
    EXPECT_EQ(dataset.FormatMemNumber(2), "MEM#: 12");
    EXPECT_EQ(dataset.FormatDataType(2), "D: N");
    EXPECT_EQ(dataset.FormatProbe(2), "PROBE: INT_PRB");
    EXPECT_EQ(dataset.FormatChannel(2), "CHN: ALL");
    EXPECT_EQ(dataset.FormatMode(2), "MODE: FST");
    // Kinds 7 and 0 are not known kinds, so the type letter is '?' in every form.
    EXPECT_EQ(BareDataset(7).FormatDataType(2), "D: ?");
    EXPECT_EQ(BareDataset(0).FormatDataType(0), "?");
    EXPECT_EQ(BareDataset(eVector).FormatDataType(0), "V");

    // Cells use the export pictures; the tree and info texts the regional ones.
    SetExportFormat(ExportFormatKind::Date, "yy-mm-dd");
    SetExportFormat(ExportFormatKind::Time, "hh:mm:ss");
    EXPECT_EQ(dataset.FormatDate(0), "24-03-15");
    EXPECT_EQ(dataset.FormatTime(0), "09:05:07");
    EXPECT_EQ(dataset.FormatDate(1), "DATE");
    // Form 2 joins date and time with '/' in the regional picture, not the export pictures set
    // just above.
    EXPECT_EQ(dataset.FormatDateAndTime(2), "DATE/TIME: 15/03/2024/09:05:07");
}

TEST_F(DatasetBase, QuantityNameFollowsTheProbe) {
    EXPECT_EQ(BareDataset(eNormal, eExtProbe1).QuantityName(), "Magnetic Induction");
    EXPECT_EQ(BareDataset(eNormal, eExtProbe2).QuantityName(), "Magnetic Induction");
    EXPECT_EQ(BareDataset(eNormal, eIntProbe).QuantityName(), "Magnetic Induction");
    EXPECT_EQ(BareDataset(eNormal, eEFieldProbe).QuantityName(), "Electric field strength");
    EXPECT_EQ(BareDataset(eNormal, kNotRead).QuantityName(), "?");
}

TEST_F(DatasetBase, ValueClassOfTheBaseLeavesMagneticUnresolved) {
    // In STD mode both probes give percent. FST with the E-field probe gives E-field, and FFT with
    // the internal probe gives B-field.
    EXPECT_EQ(BareDataset(eNormal, eIntProbe, eSTD).GetValueClass(), ePercent);
    EXPECT_EQ(BareDataset(eNormal, eEFieldProbe, eSTD).GetValueClass(), ePercent);
    EXPECT_EQ(BareDataset(eNormal, eEFieldProbe, eFST).GetValueClass(), eEField);
    EXPECT_EQ(BareDataset(eNormal, eIntProbe, eFFT).GetValueClass(), eBField);
}

TEST_F(DatasetBase, SameDatasetComparesKindProbeChannelModeAndExactTime) {
    BareDataset a, b;
    b.SetMemNumber(99);
    b.SetComment("other comment");
    // The memory number and the comment play no part; a time only 1e-9 of a day apart already
    // makes two datasets different.
    EXPECT_TRUE(OrvDataset::SameDataset(a, b));
    b.SetDateTime(a.GetDateTime() + 1e-9);
    EXPECT_FALSE(OrvDataset::SameDataset(a, b));
    EXPECT_FALSE(OrvDataset::SameDataset(a, BareDataset(eVector)));
    EXPECT_FALSE(OrvDataset::SameDataset(a, BareDataset(eNormal, eEFieldProbe)));
    EXPECT_FALSE(OrvDataset::SameDataset(a, BareDataset(eNormal, eIntProbe, eSTD)));
}

TEST_F(DatasetBase, InitialStateAndConstructorSelectsCsvSeparator) {
    SetExportFormat(ExportFormatKind::ListSeparator, ";");
    SetExportSeparator(false);
    BareDataset dataset;
    // Constructing a dataset turns the export separator back to the list separator, even though it
    // was switched off just before.
    EXPECT_EQ(GetExportSeparator(), ";");
    EXPECT_TRUE(dataset.GetExported());
    EXPECT_FALSE(dataset.GetChecked());
    EXPECT_FALSE(dataset.GetExpanded());
    EXPECT_EQ(dataset.GetCursor(), 0);
    dataset.SetCursor(5);
    // On a bare dataset, SetCursor leaves the cursor at 0.
    EXPECT_EQ(dataset.GetCursor(), 0);
    // A kind without elements has no second cursor to switch on.
    dataset.SetSecondCursor(3);
    EXPECT_EQ(dataset.GetSecondCursor(), -1);
    double number = 0, value = 0;
    // The last point starts as -1, -1 until it is set.
    dataset.GetLastPoint(number, value);
    EXPECT_EQ(number, -1.0);
    EXPECT_EQ(value, -1.0);
    dataset.SetLastPoint(3.0, 4.5);
    dataset.GetLastPoint(number, value);
    EXPECT_EQ(number, 3.0);
    EXPECT_EQ(value, 4.5);
    EXPECT_EQ(dataset.GetMarkerText(ViewSetup()), "");
}

TEST_F(DatasetBase, InfoTextHasThreeLines) {
    BareDataset dataset;
    EXPECT_EQ(
        dataset.GetInfoText(),
        "PROBE: INT_PRB, CHN: ALL\nMEM#: 12, D: N, MODE: FST\nDATE/TIME: 15/03/2024/09:05:07");
}

// --- Reading the comment -------------------------------------------------

struct CommentCase {
    const char* name;
    TransferLines lines;
    int start;
    bool result;
    std::string comment;
    int end;
};

// Runs ReadsUpToTheNextRecord once for each CommentCase below, and names each run after its case.
class CommentReading : public DatasetBase, public ::testing::WithParamInterface<CommentCase> {};

TEST_P(CommentReading, ReadsUpToTheNextRecord) {
    const CommentCase& c = GetParam();
    // With ';' as separator, "COMMENT; first line" splits and the blank after the separator is
    // dropped.
    OrvDataset::SetTransferSeparator(';');
    BareDataset dataset;
    int index = c.start;
    // Lines before a COMMENT line are passed over. The text collects following lines until a MEM#
    // line or the end, and a later COMMENT replaces it. The index ends on the next record's line,
    // or past the last line. A start at or past the end returns false.
    EXPECT_EQ(dataset.ParseFrom(c.lines, index), c.result);
    EXPECT_EQ(dataset.GetComment(), c.comment);
    EXPECT_EQ(index, c.end);
}

INSTANTIATE_TEST_SUITE_P(
    DatasetBase, CommentReading,
    ::testing::Values(
        CommentCase{"ThreeLinesBeforeNextRecord",
                    {"COMMENT; first line", "second line", "third line", "MEM#;D", "1;N"},
                    0,
                    true,
                    "first line\nsecond line\nthird line",
                    3},
        CommentCase{"LastLineOfTheText", {"x", "COMMENT; at the end"}, 0, true, "at the end", 2},
        CommentCase{
            "FollowedDirectlyByNextRecord", {"COMMENT; short", "MEM#;D"}, 0, true, "short", 1},
        CommentCase{"WithoutSeparator", {"COMMENT"}, 0, true, "COMMENT", 1},
        CommentCase{"LinesBeforeItAreIgnored",
                    {"stray", "also stray", "COMMENT; kept", "tail"},
                    0,
                    true,
                    "kept\ntail",
                    4},
        CommentCase{"SecondCommentReplacesFirst",
                    {"COMMENT; one", "more", "COMMENT; two"},
                    0,
                    true,
                    "two",
                    3},
        CommentCase{"NextRecordAtOnce", {"MEM#;D", "1;N"}, 0, true, "", 0},
        CommentCase{"NoCommentAtAll", {"stray"}, 0, true, "", 1},
        CommentCase{"AtTheEnd", {"COMMENT; never read"}, 1, false, "", 1},
        CommentCase{"EmptyText", {}, 0, false, "", 0}),
    [](const auto& entry) { return std::string(entry.param.name); });

// --- Writing the comment -------------------------------------------------

TEST_F(DatasetBase, CommentOverSeveralLinesIsWrittenAsSeveralLinesAndReadBack) {
    UseCsv(";");
    BareDataset dataset;
    dataset.SetComment("first line\nsecond line\nthird line");
    dataset.SetExported(false);
    LineList lines;
    // The comment goes out as one line per text line, the first prefixed with COMMENT and the
    // separator; exporting marks the dataset exported.
    dataset.ExportTo(lines, true);
    EXPECT_TRUE(dataset.GetExported());
    ASSERT_EQ(lines.Count(), 3u);
    EXPECT_EQ(lines[0], "COMMENT; first line");
    EXPECT_EQ(lines[1], "second line");
    EXPECT_EQ(lines[2], "third line");

    OrvDataset::SetTransferSeparator(';');
    BareDataset reread;
    int index = 0;
    reread.ParseFrom(lines.Lines(), index);
    EXPECT_EQ(reread.GetComment(), dataset.GetComment());
}

TEST_F(DatasetBase, PlainTextCommentReadsBack) {
    BareDataset dataset; // a new dataset selects the CSV separator
    // Turning CSV off after construction makes the plain export write COMMENT followed by a blank
    // separator and a blank.
    SetExportSeparator(false);
    dataset.SetComment("hall 3, north wall");
    LineList lines;
    dataset.ExportTo(lines, false);
    ASSERT_EQ(lines.Count(), 1u);
    EXPECT_EQ(lines[0], "COMMENT  hall 3, north wall");
    OrvDataset::SetTransferSeparator(' ');
    BareDataset reread;
    int index = 0;
    reread.ParseFrom(lines.Lines(), index);
    // With a blank separator the comma inside the text does not cut it short.
    EXPECT_EQ(reread.GetComment(), "hall 3, north wall");
}

TEST_F(DatasetBase, EmptyCommentWritesNothingButMarksExported) {
    BareDataset dataset;
    dataset.SetExported(false);
    LineList lines;
    dataset.ExportTo(lines, true);
    EXPECT_EQ(lines.Count(), 0u);
    EXPECT_TRUE(dataset.GetExported());
}

TEST_F(DatasetBase, OverflowWhenTheCommentHasNoRoom) {
    struct Case {
        std::size_t room;
        std::string comment;
        bool fits;
    };
    const Case cases[] = {
        {1, "", false},        // room of one line is never enough, comment or not
        {2, "", true},         //
        {2, "one", true},      //
        {3, "a\nb\nc", false}, // every line of the comment needs its room
        {4, "a\nb\nc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        BareDataset dataset;
        dataset.SetComment(c.comment);
        dataset.SetExported(false);
        LineList lines(c.room);
        if (c.fits) {
            dataset.ExportTo(lines, true);
            EXPECT_TRUE(dataset.GetExported());
        } else {
            EXPECT_THROW(dataset.ExportTo(lines, true), ExportOverflow);
            EXPECT_EQ(lines.Count(), 0u);
            EXPECT_FALSE(dataset.GetExported());
        }
    }
}

// --- Tree ------------------------------------------------------------------

TEST_F(DatasetBase, AddToTreeAddsOneNodeAndFindsItAgain) {
    DataTree tree;
    DataTreeNode* parent = tree.AddChild(nullptr, "Datasets");
    BareDataset dataset;
    DataTreeNode* node = dataset.AddToTree(tree, parent);
    ASSERT_NE(node, nullptr);
    // The node text is the memory number, type and mode, then date and time in the regional
    // picture.
    EXPECT_EQ(node->Text(), "#12, D: N, MODE: FST, 15/03/2024/09:05:07");
    EXPECT_EQ(node->Dataset(), &dataset);
    EXPECT_EQ(node->Parent(), parent);
    EXPECT_EQ(dataset.GetTreeNode(), node);

    // Adding again finds the existing node and returns it instead of a second child.
    EXPECT_EQ(dataset.AddToTree(tree, parent), node);
    EXPECT_EQ(parent->ChildCount(), 1u);
}

TEST_F(DatasetBase, ANewNodeForgetsAnEarlierExpansion) {
    DataTree tree;
    BareDataset dataset;
    dataset.AddToTree(tree, nullptr);
    dataset.ExpandNode(tree, dataset.GetTreeNode());
    EXPECT_TRUE(dataset.GetExpanded());
    // After tree.Clear the dataset gets a fresh node, and its expanded flag goes back to false.
    dataset.AddToTree(tree, nullptr); // found again: still expanded
    EXPECT_TRUE(dataset.GetExpanded());

    tree.Clear();
    dataset.AddToTree(tree, nullptr);
    EXPECT_FALSE(dataset.GetExpanded());
}

} // namespace
