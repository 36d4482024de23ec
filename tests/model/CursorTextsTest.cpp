// The foot of a chart with two cursors: positions, readings and what lies
// between A and B for a series, a spectrum and an axis line.

#include "TestSupport.h"

#include "core/base/DateTime.h"
#include "mainwindow/views/CursorTexts.h"

#include <gtest/gtest.h>

#include <string>

using namespace ombrix;

namespace {

using CursorTextsTest = test::ModelTest;

// The fixed reference moment that every case offsets from; only its time of day appears in the
// texts, as the expected 10:00:00 shows.
const DateTime kTen = EncodeDate(2024, 3, 15) + EncodeTime(10, 0, 0, 0);
// DateTime counts in days, so one second is 1/86400 of a day; 85 * kSecond gives the 00:01:25
// difference below.
constexpr DateTime kSecond = 1.0 / 86400;

TEST_F(CursorTextsTest, SeriesGivesTimeAndValueDifference) {
    // Each case holds both cursors, the unit passed in and the three expected lines, with `what`
    // naming the case for SCOPED_TRACE.
    struct Case {
        const char* what;
        SeriesCursor a, b;
        const char* unit;
        const char* aText;
        const char* bText;
        const char* difference;
    };
    // In the second case 3.1103e-6 - 3.1262e-6 = -1.59e-8, so the difference takes its own prefix,
    // -15.9 nT, instead of A's. The fourth case adds one day plus 3600 seconds, so the time
    // difference reads 25:00:00 rather than wrapping. A flagged B shows its flag instead of a
    // value, and the value difference becomes '?'.
    const Case cases[] = {
        {"B after A and higher", {kTen, 1e-6}, {kTen + 85 * kSecond, 2.5e-6}, "T",
         "A: 10:00:00, 1 \xB5T", "B: 10:01:25, 2.5 \xB5T", "B - A: 00:01:25, +1.5 \xB5T"},
        {"B before A and lower, the prefix of the difference its own",
         {kTen + 85 * kSecond, 3.1262e-6}, {kTen, 3.1103e-6}, "T", "A: 10:01:25, 3.1262 \xB5T",
         "B: 10:00:00, 3.1103 \xB5T", "B - A: -00:01:25, -15.9 nT"},
        {"the same sample", {kTen, 2}, {kTen, 2}, "V/m", "A: 10:00:00, 2 V/m",
         "B: 10:00:00, 2 V/m", "B - A: 00:00:00, 0 V/m"},
        {"more than a day apart", {kTen, 50}, {kTen + 1 + 3600 * kSecond, 75}, "%",
         "A: 10:00:00, 50 %", "B: 11:00:00, 75 %", "B - A: 25:00:00, +25 %"},
        {"a flagged sample has no value to subtract", {kTen, 1e-6},
         {kTen + 10 * kSecond, 9e-3, eValidOverdrive}, "T", "A: 10:00:00, 1 \xB5T",
         "B: 10:00:10, !O", "B - A: 00:00:10, ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CursorTexts texts = SeriesCursorText(c.a, c.b, c.unit);
        EXPECT_EQ(texts.a, c.aText);
        EXPECT_EQ(texts.b, c.bText);
        EXPECT_EQ(texts.difference, c.difference);
        // Lines joins the three texts with a newline between each and none at the end.
        EXPECT_EQ(texts.Lines(), texts.a + "\n" + texts.b + "\n" + texts.difference);
    }
}

TEST_F(CursorTextsTest, SpectrumGivesFrequencyDifferenceAndRatioInDecibel) {
    struct Case {
        const char* what;
        SpectrumCursor a, b;
        const char* difference;
    };
    // The ratio is shown both plainly and as 20·log10 of it: 1e-6 / 3e-6 = 0.3333 gives -9.54 dB,
    // and 1e-6 / 1e-7 = 10 gives +20.00 dB. A B of zero gives ratio 0 with no dB part. An A of
    // zero, or a -1 for a line not measured, gives '?'.
    const Case cases[] = {
        {"150 Hz at a third of 50 Hz", {50, 3e-6}, {150, 1e-6}, "B - A: 100 Hz, B/A = 0.3333 (-9.54 dB)"},
        {"ten times the field is 20 dB", {50, 1e-7}, {1050, 1e-6}, "B - A: 1 kHz, B/A = 10 (+20.00 dB)"},
        {"equal values", {150, 4e-6}, {50, 4e-6}, "B - A: -100 Hz, B/A = 1 (0.00 dB)"},
        {"B at zero has no level", {50, 1e-6}, {100, 0}, "B - A: 50 Hz, B/A = 0"},
        {"A at zero has no ratio", {50, 0}, {100, 1e-6}, "B - A: 50 Hz, B/A = ?"},
        {"a line not measured has no ratio", {50, -1}, {100, 1e-6}, "B - A: 50 Hz, B/A = ?"},
        {"both not measured", {50, -1}, {100, -1}, "B - A: 50 Hz, B/A = ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SpectrumCursorText(c.a, c.b, "T").difference, c.difference);
    }
    // The A and B lines carry each cursor's frequency and value, with the unit that was passed in.
    const CursorTexts texts = SpectrumCursorText({50, 3e-6}, {150, 1e-6}, "T");
    EXPECT_EQ(texts.a, "A: 50 Hz, 3 \xB5T");
    EXPECT_EQ(texts.b, "B: 150 Hz, 1 \xB5T");
}

TEST_F(CursorTextsTest, SpectrumLevelFollowsTheRegionalDecimalMark) {
    // With the German formats the ratio and the dB figure switch to a decimal comma; 100 Hz has no
    // decimal mark to change.
    UseFormats(test::GermanFormats());
    EXPECT_EQ(SpectrumCursorText({50, 3e-6}, {150, 1e-6}, "T").difference,
              "B - A: 100 Hz, B/A = 0,3333 (-9,54 dB)");
}

TEST_F(CursorTextsTest, AxisGivesDistanceInMetresOrIndices) {
    struct Case {
        const char* what;
        AxisCursor a, b;
        double distance, offset;
        const char* aText;
        const char* bText;
        const char* difference;
    };
    // The position is (index - 1) * distance + offset. For example, (3 - 1) * 0.25 + 1 = 1.5 m and
    // (2 - 1) * 0.25 + 1 = 1.25 m, so B - A is -0.25 m, shown as -250 mm. A distance of 0 shows
    // raw indices, and a difference of ±1 uses the singular 'index'. A value of -1 shows '?'.
    const Case cases[] = {
        {"half a metre between indices", {1, 2}, {5, 3}, 0.5, 0, "A: 0 m, 2 V/m", "B: 2 m, 3 V/m",
         "B - A: 2 m, +1 V/m"},
        {"an offset moves the positions, not the distance", {3, 4}, {2, 1}, 0.25, 1,
         "A: 1.5 m, 4 V/m", "B: 1.25 m, 1 V/m", "B - A: -250 mm, -3 V/m"},
        {"no spacing: indices", {1, 2}, {5, 2}, 0, 0, "A: 1, 2 V/m", "B: 5, 2 V/m",
         "B - A: 4 indices, 0 V/m"},
        {"one index", {4, 2}, {3, 2.5}, 0, 0, "A: 4, 2 V/m", "B: 3, 2.5 V/m",
         "B - A: -1 index, +500 mV/m"},
        {"a point not measured", {1, 2}, {2, -1}, 0, 0, "A: 1, 2 V/m", "B: 2, ?",
         "B - A: 1 index, ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CursorTexts texts = AxisCursorText(c.a, c.b, c.distance, c.offset, "V/m");
        EXPECT_EQ(texts.a, c.aText);
        EXPECT_EQ(texts.b, c.bText);
        EXPECT_EQ(texts.difference, c.difference);
    }
}

} // namespace
