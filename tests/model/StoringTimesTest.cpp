// The storing page's times: what the edits show, how they read back in the
// user's formats, the shortest interval of each mode with its message, when a
// storing state may begin, and the locks while storing runs.

#include "mainwindow/rules/StoringTimes.h"
#include "config/vocabulary/Listendecl.h"
#include "core/OrvMainObject.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

using test::EnglishFormats;
using test::GermanFormats;

// Builds the edit texts with the "as soon as possible" choice left off.
StoringTimesText Texts(const std::string& interval, const std::string& startTime,
                       const std::string& startDate, const std::string& stopTime,
                       const std::string& stopDate) {
    return {interval, startTime, startDate, stopTime, stopDate, false};
}

TEST(StoringTimes, TextsReadBackInTheUsersFormats) {
    // Start, stop, an interval of 2 min 30 s, and storing as soon as possible.
    const StoringTimes times{EncodeDateTime({2026, 12, 11, 14, 30, 5}),
                             EncodeDateTime({2026, 12, 12, 8, 0, 0}), EncodeTime(0, 2, 30, 0),
                             true};
    // The texts written for each region's formats must read back to the same times within 1e-9 of
    // a day.
    for (const FormatSettings& fs : {GermanFormats(), EnglishFormats()}) {
        const StoringTimesText text = StoringTimesToText(times, fs);
        EXPECT_EQ(text.interval, "00:02:30");
        EXPECT_TRUE(text.asap);
        const auto back = ReadStoringTimes(text, eFST, fs);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->start, times.start, 1e-9);
        EXPECT_NEAR(back->stop, times.stop, 1e-9);
        EXPECT_NEAR(back->interval, times.interval, 1e-9);
        EXPECT_TRUE(back->asap);
    }
    const StoringTimesText german = StoringTimesToText(times, GermanFormats());
    EXPECT_EQ(german.startDate, "11.12.2026");
    EXPECT_EQ(german.startTime, "14:30:05");
}

// The interval is "hh:mm:ss" even where the user's time separator is another.
TEST(StoringTimes, IntervalAlwaysUsesColons) {
    FormatSettings dotted = GermanFormats();
    dotted.TimeSeparator = '.';
    dotted.LongTimeFormat = "hh:nn:ss";
    const StoringTimes times{EncodeDateTime({2026, 1, 2, 3, 4, 5}),
                             EncodeDateTime({2026, 1, 2, 4, 4, 5}), EncodeTime(1, 0, 0, 0)};
    const StoringTimesText text = StoringTimesToText(times, dotted);
    EXPECT_EQ(text.interval, "01:00:00");
    // The long time picture "hh:nn:ss" is written with the region's separator, so a dot replaces
    // each colon in the start time, while the interval keeps colons.
    EXPECT_EQ(text.startTime, "03.04.05");
    EXPECT_TRUE(ReadStoringTimes(text, eFST, dotted));
}

TEST(StoringTimes, ShortestIntervalOfEachMode) {
    struct Case {
        int mode;
        const char* minimal;
        const char* justBelow;
    };
    // FST and STD allow 1 s, FFT 1 min and HAR 10 s; one second less is refused.
    for (const Case& c : {Case{eFST, "00:00:01", "00:00:00"}, Case{eSTD, "00:00:01", "00:00:00"},
                          Case{eFFT, "00:01:00", "00:00:59"}, Case{eHAR, "00:00:10", "00:00:09"}}) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(IntervalText(MinimalStoringInterval(c.mode)), c.minimal);
        const std::string day = "11.12.2026";
        EXPECT_TRUE(ReadStoringTimes(Texts(c.minimal, "10:00:00", day, "11:00:00", day), c.mode,
                                     GermanFormats()));
        EXPECT_FALSE(ReadStoringTimes(Texts(c.justBelow, "10:00:00", day, "11:00:00", day), c.mode,
                                      GermanFormats()));
    }
}

TEST(StoringTimes, TextsThatAreNoTimeOrDateAreRefused) {
    const std::string day = "11.12.2026";
    // Covered here: an hour of 25, a day of 32, an empty start date, an empty stop time, an
    // interval with a unit, and an empty interval.
    for (const StoringTimesText& bad :
         {Texts("00:00:05", "25:00:00", day, "11:00:00", day),
          Texts("00:00:05", "10:00:00", "32.12.2026", "11:00:00", day),
          Texts("00:00:05", "10:00:00", "", "11:00:00", day),
          Texts("00:00:05", "10:00:00", day, "", day),
          Texts("5 s", "10:00:00", day, "11:00:00", day),
          Texts("", "10:00:00", day, "11:00:00", day)})
        EXPECT_FALSE(ReadStoringTimes(bad, eFST, GermanFormats()))
            << bad.interval << " | " << bad.startTime << " " << bad.startDate;
}

TEST(StoringTimes, MessagesOfARefusedEntry) {
    // With true, the message names the interval picture and the mode's shortest interval.
    EXPECT_EQ(StoringTimesError(true, eFFT, GermanFormats()),
              "Time Format is: hh:mm:ss\nand minimal value is:00:01:00");
    EXPECT_EQ(StoringTimesError(true, eHAR, GermanFormats()),
              "Time Format is: hh:mm:ss\nand minimal value is:00:00:10");
    // The pictures as a user reads them: minutes are "mm", the separators
    // those of the region.
    EXPECT_EQ(StoringTimesError(false, eFFT, GermanFormats()),
              "Time/Date Format is: hh:mm:ss / dd.mm.yyyy");
    FormatSettings british = GermanFormats();
    british.LongTimeFormat = "hh:nn:ss";
    british.ShortDateFormat = "d/mm/yyyy";
    british.DateSeparator = '/';
    // "nn" is shown as "mm", and the slash date separator leaves the picture as it was.
    EXPECT_EQ(StoringTimesError(false, eFFT, british), "Time/Date Format is: hh:mm:ss / d/mm/yyyy");
    british.DateSeparator = '-';
    british.TimeSeparator = '.';
    british.LongTimeFormat = "h:nn:ss am/pm";
    // The region's separators replace those in both pictures, and the am/pm part is kept.
    EXPECT_EQ(StoringTimesError(false, eFFT, british),
              "Time/Date Format is: h.mm.ss am/pm / d-mm-yyyy");
}

// Storing at once and stopping always begin; a programmed period only when it
// lies ahead and lasts, however the times were entered.
TEST(StoringTimes, ProgrammedPeriodMustLieAheadAndLast) {
    const DateTime now = EncodeDateTime({2026, 12, 11, 12, 0, 0});
    const DateTime minute = EncodeTime(0, 1, 0, 0);
    struct Case {
        const char* what;
        DateTime start, stop;
        bool programmable;
    };
    // Only "ahead" passes: a start equal to now counts as begun, and a stop not after the start
    // leaves no period.
    const Case cases[] = {
        {"ahead", now + minute, now + 2 * minute, true},
        {"begun", now - minute, now + 2 * minute, false},
        {"begins now", now, now + 2 * minute, false},
        {"empty", now + minute, now + minute, false},
        {"stop before start", now + 2 * minute, now + minute, false},
        {"both past", now - 2 * minute, now - minute, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StoringTimes times{c.start, c.stop, EncodeTime(0, 0, 1, 0), false};
        // Storing at once and stopping are never refused, whatever the times.
        EXPECT_FALSE(StoringStateRefusal(eStoringImmediate, times, now));
        EXPECT_FALSE(StoringStateRefusal(eStoringStopped, times, now));
        const std::optional<std::string> refusal =
            StoringStateRefusal(eStoringProgrammed, times, now);
        // Any refusal carries the same single message.
        EXPECT_EQ(refusal.has_value(), !c.programmable);
        if (refusal) EXPECT_EQ(*refusal, "Check Auto Storing Parameters!");
    }
}

TEST(StoringTimes, TimesLockedWhileStoringRuns) {
    for (int state : {eStoringImmediate, eStoringProgrammed}) {
        // While storing runs, both the times and the interval are locked, whatever the second
        // argument.
        const StoringLocks locks = StoringLocksFor(state, false);
        EXPECT_FALSE(locks.timesEnabled);
        EXPECT_FALSE(locks.intervalEnabled);
    }
    EXPECT_TRUE(StoringLocksFor(eStoringStopped, false).intervalEnabled);
    // When stopped, true enables the times but locks the interval; false enables the interval.
    EXPECT_TRUE(StoringLocksFor(eStoringStopped, true).timesEnabled);
    EXPECT_FALSE(StoringLocksFor(eStoringStopped, true).intervalEnabled);
}

TEST(StoringTimes, PagesAndModesLockedWhileStoringRuns) {
    const struct {
        int state;
        bool locked;
    } cases[] = {
        {eStoringImmediate, true},
        {eStoringStopped, false},
        {eStoringProgrammed, true},
    };
    // Switching is locked in both running states and free only when stopped.
    for (const auto& c : cases)
        EXPECT_EQ(SwitchingLockedWhileStoring(c.state), c.locked) << c.state;
}

} // namespace
} // namespace ombrix
