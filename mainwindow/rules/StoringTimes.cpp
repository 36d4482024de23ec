/*
 * Turns the times of automatic storing into the texts of the storing page and reads them back.
 * Start and stop are split into a time text and a date text in the user's regional formats. The
 * interval is always written and read as "hh:nn:ss" with colons, through settings built by
 * IntervalFormats. Both readers refuse an interval more than half a millisecond below the mode's
 * minimum. The rest map a storing state code to a refusal message and to the controls left
 * enabled.
 */
#include "mainwindow/rules/StoringTimes.h"

#include "config/vocabulary/Listendecl.h"
#include "core/OrvMainObject.h"

#include <cmath>

namespace ombrix {

namespace {

// The picture passed to FormatDateTime for the interval, and the LongTimeFormat the interval is
// read with.
constexpr const char* kIntervalPicture = "hh:nn:ss";
constexpr const char* kCheckAutoStoringParameters = "Check Auto Storing Parameters!";
// Half a millisecond: a typed interval equal to the minimum is not refused for
// the rounding of its day fraction.
constexpr double kIntervalTolerance = 0.5 / kMSecsPerDay;

// The interval is written and read as hours, minutes and seconds with colons,
// whatever the user's time separator.
FormatSettings IntervalFormats(const FormatSettings& regional) {
    FormatSettings fs = regional;
    fs.TimeSeparator = ':';
    fs.LongTimeFormat = kIntervalPicture;
    return fs;
}

// Both edits must hold their part: an empty date would silently mean the
// first day of the calendar.
bool ReadDateAndTime(const std::string& dateText, const std::string& timeText,
                     const FormatSettings& regional, DateTime& value) {
    // The value is written only when both texts parse; adding them joins the date and the time of
    // day into one moment.
    DateTime date = 0, time = 0;
    if (!TryStrToDate(dateText, regional, date) || !TryStrToTime(timeText, regional, time))
        return false;
    value = date + time;
    return true;
}

} // namespace

// Each of start and stop becomes two texts, its time in LongTimeFormat and its date in
// ShortDateFormat. The interval text ignores the regional formats.
StoringTimesText StoringTimesToText(const StoringTimes& times, const FormatSettings& regional) {
    StoringTimesText text;
    text.interval = IntervalText(times.interval);
    text.startTime = FormatDateTime(regional.LongTimeFormat, times.start, regional);
    text.startDate = FormatDateTime(regional.ShortDateFormat, times.start, regional);
    text.stopTime = FormatDateTime(regional.LongTimeFormat, times.stop, regional);
    text.stopDate = FormatDateTime(regional.ShortDateFormat, times.stop, regional);
    text.asap = times.asap;
    return text;
}

// FFT needs one minute and HAR ten seconds; every other mode needs one second.
DateTime MinimalStoringInterval(int mode) {
    if (mode == eFFT) return EncodeTime(0, 1, 0, 0);
    if (mode == eHAR) return EncodeTime(0, 0, 10, 0);
    return EncodeTime(0, 0, 1, 0);
}

std::string IntervalText(DateTime interval) {
    // Starts from default settings rather than the user's, so only the forced colon and picture
    // decide the text.
    const FormatSettings fs = IntervalFormats(FormatSettings{});
    return FormatDateTime(kIntervalPicture, interval, fs);
}

std::optional<DateTime> ReadStoringInterval(const std::string& text, int mode) {
    DateTime interval = 0;
    // For eFFT, "00:00:30" is refused as shorter than a minute, while "00:01:00" passes because
    // the minimum is lowered by the tolerance.
    if (!TryStrToTime(text, IntervalFormats(FormatSettings{}), interval)) return std::nullopt;
    if (interval < MinimalStoringInterval(mode) - kIntervalTolerance) return std::nullopt;
    return interval;
}

std::optional<StoringTimes> ReadStoringTimes(const StoringTimesText& text, int mode,
                                             const FormatSettings& regional) {
    StoringTimes times;
    times.asap = text.asap;
    // Start, then stop, then interval are read, and the first text that fails ends the read.
    // Unlike ReadStoringInterval, the interval here keeps the user's other settings and only has
    // its separator and picture replaced.
    if (!ReadDateAndTime(text.startDate, text.startTime, regional, times.start) ||
        !ReadDateAndTime(text.stopDate, text.stopTime, regional, times.stop) ||
        !TryStrToTime(text.interval, IntervalFormats(regional), times.interval))
        return std::nullopt;
    if (times.interval < MinimalStoringInterval(mode) - kIntervalTolerance) return std::nullopt;
    return times;
}

// For the interval, eHAR gives "...minimal value is:00:00:10". Any other edit gets the user's time
// and date pictures, as ReadablePicture renders them.
std::string StoringTimesError(bool intervalLeft, int mode, const FormatSettings& regional) {
    if (intervalLeft)
        return "Time Format is: hh:mm:ss\nand minimal value is:" +
               IntervalText(MinimalStoringInterval(mode));
    return "Time/Date Format is: " + ReadablePicture(regional.LongTimeFormat, regional) + " / " +
           ReadablePicture(regional.ShortDateFormat, regional);
}

std::optional<std::string> StoringStateRefusal(int storingState, const StoringTimes& times,
                                               DateTime now) {
    // Both comparisons are strict, so a start equal to now or a stop equal to start is refused.
    // Only eStoringProgrammed is checked; every other state passes.
    const bool periodAhead = times.stop > times.start && times.start > now;
    if (storingState == eStoringProgrammed && !periodAhead) return kCheckAutoStoringParameters;
    return std::nullopt;
}

StoringLocks StoringLocksFor(int storingState, bool asap) {
    const bool stopped = storingState == eStoringStopped;
    // Both flags hold only while stopped, and the interval is disabled as well while "ASAP" is
    // set.
    return {stopped, stopped && !asap};
}

bool SwitchingLockedWhileStoring(int storingState) {
    // Every state other than stopped locks switching.
    return storingState != eStoringStopped;
}

} // namespace ombrix
