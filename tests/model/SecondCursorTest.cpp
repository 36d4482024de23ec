/*
 * Tests the second cursor, called B in the test names, that can be shown beside a dataset's
 * marker. SyncSecondCursor places, keeps or clears B according to whether it is shown and whether
 * the series is live, and returns true only when it changed a cursor. Pure helpers are checked
 * from tables of cases: PlacedAxisSecondCursor picks B's place on a line of axis values,
 * SampleAtTimeOfDay maps a time of day to a sample, and CursorHeld decides which cursor a mouse
 * position grabs. The ViewTest fixture builds the series, spectra, grids and harmonics used here.
 */
#include "ViewFixtures.h"

#include "mainwindow/views/SecondCursor.h"
#include "mainwindow/views/SpectrumView.h"

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

namespace {

// An empty fixture, so these tests run under the SecondCursor name with ViewTest's setup.
class SecondCursor : public ViewTest {};

TEST_F(SecondCursor, ANewDatasetShownWithBOnGetsACursorAtEachEnd) {
    auto series = MakeSeries(Values({1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(series->GetCursor(), 5); // where reading leaves the marker
    // The marker starts on the last sample, so both cursors move: the marker to index 0 and B to
    // the last index, 5.
    EXPECT_TRUE(SyncSecondCursor(*series, true, false));
    EXPECT_EQ(series->GetCursor(), 0);
    EXPECT_EQ(series->GetSecondCursor(), 5);

    // A spectrum's lowest drawn line is its first end: 0 Hz has no place on a
    // logarithmic frequency axis.
    auto spectrum = MakeSpectrum(std::vector<double>(12, 1e-6), 10);
    // For a spectrum of 12 lines the marker goes to FirstDrawnLine of the same value passed to
    // MakeSpectrum, and B goes to the last line, 11.
    EXPECT_TRUE(SyncSecondCursor(*spectrum, true, false));
    EXPECT_EQ(spectrum->GetCursor(), FirstDrawnLine(10));
    EXPECT_EQ(spectrum->GetSecondCursor(), 11);
}

TEST_F(SecondCursor, BOnceShownStaysAndAMovedMarkerIsLeftAlone) {
    auto series = MakeSeries(Values({1, 2, 3, 4, 5, 6}));
    series->SetCursor(2);
    // The marker at 2 is not moved; only B is placed, at the far end, 5.
    EXPECT_TRUE(SyncSecondCursor(*series, true, false));
    EXPECT_EQ(series->GetCursor(), 2);
    EXPECT_EQ(series->GetSecondCursor(), 5);

    series->SetSecondCursor(3); // dragged
    series->SetCursor(5);
    // A shown B is never placed again: the dragged 3 stays even though the marker now sits on 5,
    // and nothing changed, so the result is false.
    EXPECT_FALSE(SyncSecondCursor(*series, true, false));
    EXPECT_EQ(series->GetSecondCursor(), 3);
    EXPECT_EQ(series->GetCursor(), 5);

    // Hiding B sets it to -1 and returns true; a second hide changes nothing and returns false.
    EXPECT_TRUE(SyncSecondCursor(*series, false, false));
    EXPECT_EQ(series->GetSecondCursor(), -1);
    EXPECT_EQ(series->GetCursor(), 5);
    EXPECT_FALSE(SyncSecondCursor(*series, false, false));
}

TEST_F(SecondCursor, TheLiveSeriesKeepsItsMarkerOnTheNewestSample) {
    auto series = MakeSeries(Values({1, 2, 3}));
    // For a live series the ends are swapped: the marker goes to the newest sample, 2, and B to
    // the oldest, 0.
    EXPECT_TRUE(SyncSecondCursor(*series, true, true));
    EXPECT_EQ(series->GetCursor(), 2);
    EXPECT_EQ(series->GetSecondCursor(), 0);
}

// A series with no samples and a harmonics dataset get no B: the result is false and B stays -1.
TEST_F(SecondCursor, KindsWithoutElementsGetNoB) {
    OrvAutoDataset empty(7, eIntProbe, 0, eFST, kSeriesStart);
    EXPECT_FALSE(SyncSecondCursor(empty, true, false));
    EXPECT_EQ(empty.GetSecondCursor(), -1);
    auto harmonics = MakeHarmonics("OK");
    EXPECT_FALSE(SyncSecondCursor(*harmonics, true, false));
    EXPECT_EQ(harmonics->GetSecondCursor(), -1);
}

TEST(AxisSecondCursor, GoesToTheEndOfTheLineAwayFromTheMarker) {
    const std::vector<int> line{2, 3, 5, 8};
    struct Case {
        const char* name;
        std::optional<int> marker;
        int second;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"off, marker at the start", 0, -1, 8},
        {"off, marker inside", 2, -1, 8},
        {"off, marker at the end", 3, -1, 2},
        {"off, marker not on the line", std::nullopt, -1, 8},
        {"on a point of the line: stays", 3, 5, std::nullopt},
        {"between the points (another line chosen)", 0, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlacedAxisSecondCursor(line, c.marker, c.second), c.expected);
    }
    // An empty line gives no place; a line with one value puts B on that value even if the marker
    // is on it.
    EXPECT_EQ(PlacedAxisSecondCursor({}, 0, -1), std::nullopt);
    EXPECT_EQ(PlacedAxisSecondCursor({4}, 0, -1), 4);
}

// The grid's B is set to 1 when shown and cleared to -1 when hidden.
TEST_F(SecondCursor, AGridGetsBOnItsLowestIndexUntilTheAxisLinePlacesIt) {
    auto grid = MakeGrid({{2, 3, 1, 1.0}, {4, 3, 1, 2.0}});
    EXPECT_TRUE(SyncSecondCursor(*grid, true, false));
    EXPECT_EQ(grid->GetSecondCursor(), 1);
    EXPECT_TRUE(SyncSecondCursor(*grid, false, false));
    EXPECT_EQ(grid->GetSecondCursor(), -1);
}

// The time is matched to the nearest sample: 10:00:34 gives 3 and 10:00:36 gives 4. 10:01:30 is
// the last sample, 9, while 10:01:36 would round to 10, which does not exist. A time before
// 10:00:00 is taken as the next day and a negative time matches nothing, so both give nullopt.
TEST_F(SecondCursor, SampleAtATimeOfDay) {
    // Ten samples ten seconds apart from 10:00:00.
    auto series = MakeSeries(Values({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10);
    struct Case {
        DateTime time;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {EncodeTime(10, 0, 0, 0), 0},
        {EncodeTime(10, 0, 30, 0), 3},
        {EncodeTime(10, 0, 34, 0), 3},
        {EncodeTime(10, 0, 36, 0), 4},
        {EncodeTime(10, 1, 30, 0), 9},
        {EncodeTime(10, 1, 36, 0), std::nullopt},
        // Before the start: the next day, long after the series ended.
        {EncodeTime(9, 59, 59, 0), std::nullopt},
        {-0.5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TimeToStr(c.time));
        EXPECT_EQ(SampleAtTimeOfDay(*series, c.time), c.expected);
    }
}

// A is at (100,50) and B at (110,50). At (106,50) A is 6 away and B 4, so B is grabbed. (116,48)
// is about 6.3 from B and still grabs it, while 20 px to the side or 10 px above grabs nothing.
// When both cursors share a pixel the marker wins. While the left button stays down the held
// cursor is kept at any distance. It is let go when the button is released or when B is no longer
// drawn.
TEST(CursorHeld, TheNearerCursorIsHeldAndKeptWhileTheButtonIsDown) {
    const ChartPoint a{100, 50};
    const ChartPoint b{110, 50};
    struct Case {
        const char* name;
        double x, y;
        std::optional<ChartPoint> marker, second;
        bool left;
        HeldCursor before, expected;
    };
    const Case cases[] = {
        {"near A only", 95, 52, a, b, false, HeldCursor::None, HeldCursor::Marker},
        {"near B only", 116, 48, a, b, false, HeldCursor::None, HeldCursor::Second},
        {"between, nearer B", 106, 50, a, b, true, HeldCursor::None, HeldCursor::Second},
        {"on one pixel: the marker", 100, 50, a, a, true, HeldCursor::None, HeldCursor::Marker},
        {"too far from both", 130, 50, a, b, false, HeldCursor::None, HeldCursor::None},
        {"too far above", 110, 60, a, b, false, HeldCursor::None, HeldCursor::None},
        {"B dragged far", 300, 10, a, b, true, HeldCursor::Second, HeldCursor::Second},
        {"button released", 300, 10, a, b, false, HeldCursor::Second, HeldCursor::None},
        {"B no longer drawn", 300, 10, a, std::nullopt, true, HeldCursor::Second, HeldCursor::None},
        {"without B as before", 104, 50, a, std::nullopt, false, HeldCursor::None,
         HeldCursor::Marker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CursorHeld(c.x, c.y, c.marker, c.second, c.left, c.before), c.expected);
    }
}

} // namespace
