/*
 * Tests OrvMatrixDataset, a grid of measured points indexed by X, Y and Z. It covers reading the
 * grid from transfer lines, the extent and the values and validity per position, the marker and
 * the second cursor, axis positions in indices or metres, info and tree text, and an export that
 * reads back. Tests change the view setup and the transfer separator globally, so SetUp saves both
 * and TearDown restores them. The separator is a space while the analyser's space-separated lines
 * are read.
 */
#include "DatasetTestSupport.h"
#include "TestSupport.h"

#include "core/base/DateTime.h"
#include "core/base/LineList.h"
#include "datasets/DataTree.h"
#include "datasets/OrvMatrixDataset.h"
#include "presentation/ViewSetupStruct.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace ombrix;

namespace {

using test::Read;
using test::Trimmed;

const DateTime kDate = EncodeDate(2024, 3, 15);
// The constructor's date is replaced by the date that is read, as the first test checks.
const DateTime kGivenByTheList = EncodeDate(2000, 1, 1);

// A grid as the analyser sends it: X 1..3, Y 1..2, Z 1, the position (2, 2, 1)
// measured twice.
const TransferLines kAnalyserGrid = {
    "MEM# D PROBE CHN MODE DATE FILTER DET",
    "9 M INT_PRB ALL FST 15/03/2024 5Hz..2KHz RMS",
    "N X Y Z TIME MAX VALUE[T] VALID",
    "1 1 1 1 11:00:00 LIVE 1.0000E-06 OK",
    "2 2 1 1 11:00:05 LIVE 2.0000E-06 OK",
    "3 3 1 1 11:00:10 LIVE 3.0000E-06 !A",
    "4 1 2 1 11:00:15 MAX 4.0000E-06 OK",
    "5 2 2 1 11:00:20 LIVE 5.0000E-06 OK",
    "6 3 2 1 11:00:25 LIVE 6.0000E-06 OK",
    "7 2 2 1 11:00:30 LIVE 9.0000E-06 !O",
    "COMMENT grid",
    "MEM# D PROBE CHN MODE DATE TIME MAX VALUE[T] VALID",
};

using Position = std::array<int, 3>;

class MatrixDataset : public test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        m_savedView = ViewSetup().GetImage();
        m_savedSeparator = OrvDataset::TransferSeparator();
        OrvDataset::SetTransferSeparator(' ');
    }
    void TearDown() override {
        OrvDataset::SetTransferSeparator(m_savedSeparator);
        ViewSetup().SetImage(std::string_view(reinterpret_cast<const char*>(m_savedView.data()),
                                              m_savedView.size()));
        ModelTest::TearDown();
    }

    // Every grid is memory 9 with the internal probe; the mode defaults to FST.
    static OrvMatrixDataset NewGrid(Code mode = eFST) {
        return OrvMatrixDataset(9, eIntProbe, 0, mode, kGivenByTheList);
    }

    // A grid with the given points; the value comes after the position.
    static TransferLines GridOf(const std::vector<std::string>& points) {
        // The record line carries only memory, kind and date; each point row gets its time,
        // 11:00:00, at its end.
        TransferLines lines = {"MEM# D DATE", "9 M 15/03/2024", "X Y Z VALUE[T] TIME"};
        for (const std::string& point : points)
            lines.push_back(point + " 11:00:00");
        return lines;
    }

    // Puts the low and high index of one axis into a Position, with a trailing 0, so that both
    // compare at once.
    static Position Extent(const OrvMatrixDataset& grid, int axis) {
        Position lo{}, hi{};
        grid.GetExtent(lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]);
        return {lo[static_cast<std::size_t>(axis)], hi[static_cast<std::size_t>(axis)], 0};
    }

    // Reads the marker position, which is -1 on every axis before the first move.
    static Position Marker(const OrvMatrixDataset& grid) {
        Position p{};
        grid.GetMarker(p[0], p[1], p[2]);
        return p;
    }

private:
    ViewSetupStruct::Image m_savedView{};
    char m_savedSeparator = ',';
};

TEST_F(MatrixDataset, ReadsTheGridAndTakesItsDateTimeFromTheFirstPoint) {
    OrvMatrixDataset grid = NewGrid();
    int index = 0;
    ASSERT_TRUE(Read(grid, kAnalyserGrid, index));

    // Reading stops at the next record's "MEM#" header, index 11, after taking the comment line.
    EXPECT_EQ(index, 11);
    EXPECT_EQ(grid.GetComment(), "grid");
    EXPECT_EQ(grid.GetPointCount(), 7);
    // The grid's time is the record date plus the time of the first point, 11:00:00.
    EXPECT_DOUBLE_EQ(grid.GetDateTime(), kDate + EncodeTime(11, 0, 0, 0));
    EXPECT_EQ(grid.GetUnit(), eUnitT);
    EXPECT_EQ(grid.GetValueClass(), eTesla);
    EXPECT_EQ(Extent(grid, 0), (Position{1, 3, 0}));
    EXPECT_EQ(Extent(grid, 1), (Position{1, 2, 0}));
    EXPECT_EQ(Extent(grid, 2), (Position{1, 1, 0}));

    EXPECT_DOUBLE_EQ(grid.GetValueAt(2, 2, 1), 5e-6); // the first of the two
    EXPECT_EQ(grid.GetValidAt(2, 2, 1), eValidOK);
    // A point marked "!A" reads as not ready.
    EXPECT_EQ(grid.GetValidAt(3, 1, 1), eValidNotReady);
    // A position without a point gives the value -1 with validity OK.
    EXPECT_EQ(grid.GetValueAt(3, 3, 1), -1.0);
    EXPECT_EQ(grid.GetValidAt(3, 3, 1), eValidOK);
    // The maximum takes in every point, even the second reading at (2, 2, 1), which GetValueAt
    // does not show.
    EXPECT_DOUBLE_EQ(grid.GetMaxValue(), 9e-6);
    EXPECT_EQ(grid.GetValid(), eValidNotReady);
    // Point rows are counted from 0 here: row 3 is the one read with "MAX".
    EXPECT_EQ(grid.FormatPointMaxHold(3, 0), "MAX");
    EXPECT_EQ(grid.FormatFilter(0), "5Hz..2KHz");
}

TEST_F(MatrixDataset, ExtentStartsAtMinimum1000AndMaximum0) {
    OrvMatrixDataset high = NewGrid();
    ASSERT_TRUE(Read(high, GridOf({"1000 1200 1500 1.0", "1010 1300 1600 2.0"})));
    // The low end starts at 1000 and only goes down, so indices of 1000 and more leave it at 1000:
    // Y 1200 and 1300 give 1000..1300.
    EXPECT_EQ(Extent(high, 0), (Position{1000, 1010, 0}));
    EXPECT_EQ(Extent(high, 1), (Position{1000, 1300, 0}));
    EXPECT_EQ(Extent(high, 2), (Position{1000, 1600, 0}));
}

TEST_F(MatrixDataset, MaxValueIsNeverBelowZero) {
    OrvMatrixDataset grid = NewGrid();
    ASSERT_TRUE(Read(grid, GridOf({"1 1 1 -2.0", "2 1 1 -0.5"})));
    // The maximum starts at 0 and only goes up, so all-negative values leave it at 0.
    EXPECT_EQ(grid.GetMaxValue(), 0.0);
}

TEST_F(MatrixDataset, PointsThatDoNotConvertAreDroppedAndReadingGoesOn) {
    OrvMatrixDataset grid = NewGrid();
    // The rows with "x" and "bad" are dropped, and reading goes on to the last point.
    ASSERT_TRUE(Read(grid, GridOf({"1 1 1 1.0", "x 1 1 2.0", "50 1 1 bad", "2 1 1 3.0"})));
    EXPECT_EQ(grid.GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(grid.GetValueAt(2, 1, 1), 3.0);
    // A dropped point leaves no trace in the extent.
    EXPECT_EQ(Extent(grid, 0), (Position{1, 2, 0}));
}

TEST_F(MatrixDataset, RecordsThatDoNotReadFail) {
    struct Case {
        const char* name;
        TransferLines lines;
    };
    // A record needs its header, its record line, a column header and at least one point that
    // converts. The date and the column names must read, and the time belongs to the points rather
    // than to the record line.
    const std::vector<Case> cases = {
        {"no point remains", GridOf({"x 1 1 1.0", "1 y 1 1.0"})},
        {"time on the record line",
         {"MEM# D DATE TIME", "9 M 15/03/2024 11:00:00", "X Y Z VALUE[T]", "1 1 1 1.0"}},
        {"unknown point column", {"MEM# D DATE", "9 M 15/03/2024", "X Y Z HUE", "1 1 1 red"}},
        {"date does not read", {"MEM# D DATE", "9 M someday", "X Y Z VALUE[T]", "1 1 1 1.0"}},
        {"fewer than four lines", {"MEM# D DATE", "9 M 15/03/2024", "X Y Z VALUE[T]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvMatrixDataset grid = NewGrid();
        EXPECT_FALSE(Read(grid, c.lines));
    }
}

TEST_F(MatrixDataset, MoveMarker) {
    // (3, 1, 1) has a negative value and so counts as missing.
    const TransferLines lines =
        GridOf({"1 1 1 1.0", "2 1 1 2.0", "3 1 1 -1.0", "1 2 1 4.0", "2 2 1 5.0", "3 2 1 6.0"});
    struct Case {
        const char* name;
        Position from, to, expected;
    };
    // A target holding a point is taken as it is. Otherwise the plane of the changed index is
    // searched: X changed to 3 finds only (3, 2, 1), and Y changed to 1 takes that plane's first
    // point by X, (1, 1, 1). A target outside the extent leaves the marker where it was.
    const std::vector<Case> cases = {
        {"point there", {1, 1, 1}, {2, 2, 1}, {2, 2, 1}},
        {"changed X, only (X, 2, 1) in that plane", {1, 1, 1}, {3, 1, 1}, {3, 2, 1}},
        {"changed Y, first point of that plane by X", {3, 2, 1}, {3, 1, 1}, {1, 1, 1}},
        {"outside the extent", {1, 1, 1}, {4, 1, 1}, {1, 1, 1}},
        {"below the extent", {2, 2, 1}, {2, 2, 0}, {2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvMatrixDataset grid = NewGrid();
        ASSERT_TRUE(Read(grid, lines));
        grid.MoveMarker(c.from[0], c.from[1], c.from[2]);
        ASSERT_EQ(Marker(grid), c.from);
        grid.MoveMarker(c.to[0], c.to[1], c.to[2]);
        EXPECT_EQ(Marker(grid), c.expected);
    }
}

TEST_F(MatrixDataset, MoveMarkerFallsBackToTheFirstPointOfTheGrid) {
    OrvMatrixDataset grid = NewGrid();
    ASSERT_TRUE(Read(grid, GridOf({"2 2 2 1.0", "3 3 3 -1.0", "1 1 1 -1.0"})));
    EXPECT_EQ(Marker(grid), (Position{-1, -1, -1}));
    grid.MoveMarker(3, 3, 3); // no plane through it holds a point
    // (3, 3, 3) has no value, and its plane holds no other point, so the marker goes to (2, 2, 2),
    // the only point with a value.
    EXPECT_EQ(Marker(grid), (Position{2, 2, 2}));

    // Far-apart indices make a huge extent; a move still looks at the points only.
    OrvMatrixDataset sparse = NewGrid();
    ASSERT_TRUE(Read(sparse, GridOf({"1 1 1 1.0", "2000000000 1 1 2.0", "1 1 2000000000 3.0"})));
    sparse.MoveMarker(1, 1, 1);
    // There is no point at this target, and the marker stays where it was.
    sparse.MoveMarker(1000000000, 1, 1000000000);
    EXPECT_EQ(Marker(sparse), (Position{1, 1, 1}));
    // X changed to 2000000000, and that plane holds (2000000000, 1, 1).
    sparse.MoveMarker(2000000000, 1, 5);
    EXPECT_EQ(Marker(sparse), (Position{2000000000, 1, 1}));
}

TEST_F(MatrixDataset, SecondCursorStaysWithinTheIndicesOfTheGrid) {
    OrvMatrixDataset empty = NewGrid();
    // A grid without points keeps the cursor off at -1 whatever is set.
    empty.SetSecondCursor(1);
    EXPECT_EQ(empty.GetSecondCursor(), -1);

    // X runs 2..5, Y 1..3, Z only 4: an index along any line lies in 1..5.
    OrvMatrixDataset grid = NewGrid();
    ASSERT_TRUE(Read(grid, GridOf({"2 1 4 1.0", "5 3 4 2.0"})));
    EXPECT_EQ(grid.GetSecondCursor(), -1);
    // A read grid also starts with the cursor off. Values are clamped to 1..5, so 9 gives 5 and 0
    // gives 1, while -1 switches the cursor off again.
    grid.SetSecondCursor(3);
    EXPECT_EQ(grid.GetSecondCursor(), 3);
    grid.SetSecondCursor(9);
    EXPECT_EQ(grid.GetSecondCursor(), 5);
    grid.SetSecondCursor(0);
    EXPECT_EQ(grid.GetSecondCursor(), 1);
    grid.SetSecondCursor(-1);
    EXPECT_EQ(grid.GetSecondCursor(), -1);
}

TEST_F(MatrixDataset, AxisPositionInIndicesOrMetres) {
    OrvMatrixDataset grid = NewGrid();
    struct Case {
        double offset, distance;
        int index;
        const char* expected;
    };
    // A distance of 0 or below shows the bare index. Otherwise the position is (index - 1) ×
    // distance + offset, in metres: index 3 at 0.5 gives 1 m, index 1 with offset 2 gives 2 m, and
    // 0.25 m shows as 250 mm.
    const std::vector<Case> cases = {
        {0, 0, 3, "3"},         {0, 0.5, 3, "1 m"}, {2, 0.5, 1, "2 m"},
        {0, 0.25, 2, "250 mm"}, {5, -1, 3, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ViewSetup().SetIndexOffset(0, c.offset);
        ViewSetup().SetIndexDistance(0, c.distance);
        EXPECT_EQ(grid.FormatAxisPosition(0, c.index, ViewSetup()), c.expected);
    }
    // Only axes 0 and 2 have a spacing, so axis 1 still shows its index.
    ViewSetup().SetIndexOffset(2, 0);
    ViewSetup().SetIndexDistance(2, 0.5);
    EXPECT_EQ(grid.FormatAxisPosition(1, 3, ViewSetup()), "3");
    EXPECT_EQ(grid.FormatAxisPosition(2, 3, ViewSetup()), "1 m");
}

TEST_F(MatrixDataset, InfoMarkerAndTree) {
    OrvMatrixDataset grid = NewGrid();
    ASSERT_TRUE(Read(grid, kAnalyserGrid));
    EXPECT_EQ(grid.GetInfoText(), "PROBE: INT_PRB, CHN: ALL\nMEM#: 9, D: M, MODE: FST\n"
                                  "DATE/TIME: 15/03/2024/11:00:00\nFILTER: 5Hz..2KHz, DET: RMS");

    grid.MoveMarker(3, 2, 1);
    ViewSetup().SetMarkerVisible(false);
    EXPECT_EQ(grid.GetMarkerText(ViewSetup()), "");
    ViewSetup().SetMarkerVisible(true);
    EXPECT_EQ(grid.GetMarkerText(ViewSetup()), "MARKER: X: 3 Y: 2 Z: 1  VALUE: 6 \xB5T");

    DataTree tree;
    // The node's children stay pending until ExpandNode. The values node then lists the points as
    // rows, not as nodes, and adding the grid a second time creates no new nodes.
    DataTreeNode* node = grid.AddToTree(tree, nullptr);
    EXPECT_TRUE(node->ChildrenPending());
    EXPECT_EQ(node->ChildCount(), 0u);
    grid.ExpandNode(tree, node);
    ASSERT_EQ(node->ChildCount(), 2u);
    const DataTreeNode* configuration = node->Child(0);
    ASSERT_EQ(configuration->ChildCount(), 4u);
    EXPECT_EQ(configuration->Child(2)->Text(), "FILTER: 5Hz..2KHz");
    const DataTreeNode* values = node->Child(1);
    EXPECT_EQ(values->Text(), "Values");
    EXPECT_EQ(values->ChildCount(), 0u); // the points are rows without nodes
    ASSERT_EQ(values->RowCount(), 7u);
    EXPECT_EQ(values->RowText(3), "N: 4;  VALUE[T]: 4.0000E-06;  VALID: OK;  X: 1;  Y: 2;  "
                                  "Z: 1;  TIME: 11:00:15;  MAX: MAX;");
    const std::size_t nodes = tree.NodeCount();
    grid.AddToTree(tree, nullptr);
    EXPECT_EQ(tree.NodeCount(), nodes);
}

TEST_F(MatrixDataset, PlainExportLayout) {
    OrvMatrixDataset grid = NewGrid();
    ASSERT_TRUE(Read(grid, kAnalyserGrid));
    SetExportSeparator(false);
    LineList written;
    grid.ExportTo(written, false);
    // The export is two record lines, the column header, seven point rows and the comment line.
    ASSERT_EQ(written.Count(), 2u + 1u + 7u + 1u);
    EXPECT_EQ(written[0], "MEM# D PROBE      CHN MODE DATE     FILTER      DET ");
    EXPECT_EQ(written[1], "9    M INT_PRB    ALL FST  15/03/2024 5Hz..2KHz   RMS  ");
    EXPECT_EQ(written[2], "N    X    Y    Z    TIME     MAX  VALUE[T]   VALID");
    EXPECT_EQ(written[3], "1    1    1    1    11:00:00 LIVE 1.0000E-06 OK    ");
    EXPECT_EQ(written[10], "COMMENT  grid");
}

TEST_F(MatrixDataset, ExportThatDoesNotFitAddsNothing) {
    OrvMatrixDataset grid = NewGrid();
    ASSERT_TRUE(Read(grid, kAnalyserGrid));
    // There is room for 10 lines where 11 are needed, so ExportOverflow is thrown and nothing
    // written is kept.
    LineList written(7 + 3);
    EXPECT_THROW(grid.ExportTo(written, true), ExportOverflow);
    EXPECT_EQ(written.Count(), 0u);
}

TEST_F(MatrixDataset, ExportedGridReadsBack) {
    struct Case {
        const char* name;
        bool csv;
        bool german;
        const char* exportDate; // empty: the regional short date
    };
    const std::vector<Case> cases = {
        {"plain text", false, false, ""},
        {"CSV with ; and decimal comma", true, true, ""},
        {"CSV with a date picture of its own", true, true, "yyyy-mm-dd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormats(c.german ? test::GermanFormats() : FormatSettings{});
        SetExportFormat(ExportFormatKind::Date, c.exportDate);
        OrvMatrixDataset grid(9, eEFieldProbe, 0, eSTD, kGivenByTheList);
        {
            // The grid is read under the analyser's formats, with a decimal point and dd/mm/yyyy,
            // which the scope restores afterwards; the export then uses the case's formats.
            FormatSettingsScope analyser;
            CurrentFormat().DecimalSeparator = '.';
            CurrentFormat().ShortDateFormat = "dd/mm/yyyy";
            CurrentFormat().DateSeparator = '/';
            ASSERT_TRUE(Read(grid, {"MEM# D STANDARD DATE", "9 M ICNIRP 15/03/2024",
                                    "N X Y Z TIME MAX VALUE[%] VALID FREQ[HZ]",
                                    "1 1 1 1 23:59:58 MAX 1.25E+01 OK 50",
                                    "2 2 1 1 23:59:59 LIVE 2.5E-01 !O 60", "COMMENT checked"}));
        }
        SetExportSeparator(c.csv);
        LineList written;
        grid.ExportTo(written, c.csv);

        // The export is read back with the first character of the separator it was written with.
        OrvDataset::SetTransferSeparator(GetExportSeparator()[0]);
        OrvMatrixDataset again = NewGrid(eSTD);
        ASSERT_TRUE(Read(again, Trimmed(written)));
        EXPECT_DOUBLE_EQ(again.GetDateTime(), kDate + EncodeTime(23, 59, 58, 0));
        EXPECT_EQ(again.GetStandard(), "ICNIRP");
        EXPECT_EQ(again.GetUnit(), eUnitPercent);
        ASSERT_EQ(again.GetPointCount(), 2);
        EXPECT_DOUBLE_EQ(again.GetValueAt(1, 1, 1), 12.5);
        EXPECT_DOUBLE_EQ(again.GetValueAt(2, 1, 1), 0.25);
        EXPECT_EQ(again.GetValidAt(2, 1, 1), eValidOverdrive);
        EXPECT_EQ(again.FormatPointTime(1, 0), "23:59:59");
        EXPECT_EQ(again.FormatPointMaxHold(0, 0), "MAX");
        // The points' frequencies survive the round trip.
        EXPECT_EQ(again.FormatPointFrequency(1, 0), "60");
        EXPECT_EQ(again.GetComment(), "checked");
        // The space separator is set again for the next case, whose read expects it.
        OrvDataset::SetTransferSeparator(' ');
    }
}

} // namespace
