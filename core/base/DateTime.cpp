/*
 * Converts between DateTime doubles, their parts and text. Encoding and decoding count whole days
 * from kEpoch with std::chrono calendar types and carry the time of day as a fraction of
 * kMSecsPerDay. FormatDateTime decodes the value once, and AppendFormatted then writes each token
 * of the tokenised picture from those parts and the conventions. ReadablePicture walks the same
 * tokens but writes element letters instead of values. Now and CurrentYear read the local time,
 * and ExpandTwoDigitYear places two-digit years for the readers.
 */
#include "core/base/DateTime.h"

#include "core/base/ConvertError.h"
#include "core/base/DateTimePicture.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

namespace ombrix {

using namespace picture;

namespace {

const std::chrono::sys_days kEpoch = std::chrono::sys_days{std::chrono::year{1899} / 12 / 30};

// Pads only single digits: 7 gives "07" when padded and "7" otherwise; larger numbers are never
// cut.
std::string TwoDigits(int n, bool pad) {
    std::string s = std::to_string(n);
    if (pad && s.size() < 2) s.insert(0, 1, '0');
    return s;
}

// 33 at width 4 gives "0033"; a number wider than `width` stays whole.
std::string PaddedNumber(int n, size_t width) {
    std::string s = std::to_string(n);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}
// Chooses by the token's length. A three-character form like "a/p" gives its first or third
// letter. A four-character form gives the conventions' AM or PM string. Any other form, like
// "am/pm", gives its first or last two characters, keeping the letter case written in the picture.
std::string AmPmText(const Token& token, int hour, const FormatSettings& fs) {
    const bool pm = hour >= 12;
    const std::string& form = token.text;
    if (form.size() == 3) { // a/p, letter case as written
        const char letter = pm ? form[2] : form[0];
        return std::string(1, letter);
    }
    if (form.size() == 4) return pm ? fs.TimePMString : fs.TimeAMString; // ampm
    std::string word = pm ? form.substr(3, 2) : form.substr(0, 2);
    return word;
}

void AppendFormatted(std::string& out, std::string_view picture, const DateParts& p, int dayOfWeek,
                     const FormatSettings& fs, int depth) {
    const auto tokens = Tokenise(picture);
    // Decided once for the whole picture, so an am/pm marker anywhere turns every hour token into
    // a twelve-hour clock.
    const bool twelveHour = HasAmPm(tokens);
    for (const auto& t : tokens) {
        switch (t.element) {
        case Element::Literal:
            out += t.text;
            break;
        case Element::DateSep:
            out += fs.DateSeparator;
            break;
        case Element::TimeSep:
            out += fs.TimeSeparator;
            break;
        case Element::Day:
            // Three or four d's write the short or long weekday name, indexed by dayOfWeek - 1
            // because dayOfWeek counts Sunday as 1.
            if (t.count <= 2)
                out += TwoDigits(p.day, t.count == 2);
            else
                out += (t.count == 3 ? kShortDayNames
                                     : kLongDayNames)[static_cast<size_t>(dayOfWeek - 1)];
            break;
        case Element::Month:
            if (t.count <= 2)
                out += TwoDigits(p.month, t.count == 2);
            else
                out += (t.count == 3 ? kShortMonthNames
                                     : kLongMonthNames)[static_cast<size_t>(p.month - 1)];
            break;
        case Element::Year:
            // yy writes the last two digits padded, so 2005 gives "05"; longer forms pad to four.
            out += t.count <= 2 ? PaddedNumber(p.year % 100, 2) : PaddedNumber(p.year, 4);
            break;
        case Element::Hour: {
            int hour = p.hour;
            if (twelveHour) {
                hour %= 12;
                // 0 becomes 12 and 13 becomes 1.
                if (hour == 0) hour = 12;
            }
            out += TwoDigits(hour, t.count >= 2);
            break;
        }
        case Element::Minute:
            out += TwoDigits(p.minute, t.count >= 2);
            break;
        case Element::Second:
            out += TwoDigits(p.second, t.count >= 2);
            break;
        case Element::MSec:
            // z writes 7 ms as "7", zzz as "007".
            out += t.count >= 3 ? PaddedNumber(p.msec, 3) : std::to_string(p.msec);
            break;
        case Element::AmPm:
            out += AmPmText(t, p.hour, fs);
            break;
        case Element::ShortDate:
            // Nested pictures are expanded at depths 0 and 1 only, so a conventions picture that
            // names itself cannot recurse without end.
            if (depth < 2) AppendFormatted(out, fs.ShortDateFormat, p, dayOfWeek, fs, depth + 1);
            break;
        case Element::LongTime:
            if (depth < 2) AppendFormatted(out, fs.LongTimeFormat, p, dayOfWeek, fs, depth + 1);
            break;
        case Element::ShortTime:
            if (depth < 2) AppendFormatted(out, "hh:nn", p, dayOfWeek, fs, depth + 1);
            break;
        }
    }
}
} // namespace

namespace {

void AppendReadable(std::string& out, std::string_view picture, const FormatSettings& fs,
                    int depth) {
    // Writes element letters instead of values; literals and am/pm markers are copied as written.
    const auto letters = [&out](char letter, int count) { out.append(std::size_t(count), letter); };
    for (const Token& t : Tokenise(picture)) {
        switch (t.element) {
        case Element::Literal:
        case Element::AmPm:
            out += t.text;
            break;
        case Element::DateSep:
            out += fs.DateSeparator;
            break;
        case Element::TimeSep:
            out += fs.TimeSeparator;
            break;
        case Element::Day:
            letters('d', t.count);
            break;
        case Element::Month:
        // Minutes get 'm' as well, as a reader expects, although the picture itself writes them
        // with n.
        case Element::Minute:
            letters('m', t.count);
            break;
        case Element::Year:
            letters('y', t.count);
            break;
        case Element::Hour:
            letters('h', t.count);
            break;
        case Element::Second:
            letters('s', t.count);
            break;
        case Element::MSec:
            letters('z', t.count);
            break;
        case Element::ShortDate:
            if (depth < 2) AppendReadable(out, fs.ShortDateFormat, fs, depth + 1);
            break;
        case Element::LongTime:
            if (depth < 2) AppendReadable(out, fs.LongTimeFormat, fs, depth + 1);
            break;
        case Element::ShortTime:
            if (depth < 2) AppendReadable(out, "hh:nn", fs, depth + 1);
            break;
        }
    }
}

} // namespace

std::string ReadablePicture(std::string_view picture, const FormatSettings& fs) {
    std::string out;
    AppendReadable(out, picture, fs, 0);
    return out;
}

bool TryEncodeDate(int year, int month, int day, DateTime& result) {
    using namespace std::chrono;
    // The range checks come first because the chrono types take unsigned parts; ok() then rejects
    // days past the month's end, such as 29 February 2025.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const year_month_day ymd{std::chrono::year{year},
                             std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    if (!ymd.ok()) return false;
    // 1 January 1900 is two days after the epoch and encodes as 2.
    result = static_cast<double>((sys_days{ymd} - kEpoch).count());
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, DateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        return false;
    // 12:00:00.000 gives 43200000 / 86400000 = 0.5.
    result = ((hour * 3600.0 + minute * 60.0 + second) * 1000.0 + msec) / kMSecsPerDay;
    return true;
}

DateTime EncodeDate(int year, int month, int day) {
    DateTime result = 0;
    if (!TryEncodeDate(year, month, day, result))
        throw ConvertError("Invalid argument to date encode");
    return result;
}

DateTime EncodeTime(int hour, int minute, int second, int msec) {
    DateTime result = 0;
    if (!TryEncodeTime(hour, minute, second, msec, result))
        throw ConvertError("Invalid argument to time encode");
    return result;
}

DateTime EncodeDateTime(const DateParts& p) {
    const DateTime date = EncodeDate(p.year, p.month, p.day);
    const DateTime time = EncodeTime(p.hour, p.minute, p.second, p.msec);
    // Before the epoch the time is subtracted, so that day -1 at 06:00 is -1.25, the form
    // DecodeDateTime reads back.
    return date >= 0 ? date + time : date - time;
}

DateParts DecodeDateTime(DateTime value) {
    using namespace std::chrono;
    DateParts p;
    // Values that are not finite or lie beyond the checked range give the default parts, 30
    // December 1899 at midnight.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return p;
    long long days = 0;
    long long ms = 0;
    if (value >= 0) {
        // Rounding the whole value to milliseconds first lets 0.99999999 become day 1 at 00:00
        // rather than a time of 24 hours.
        const long long total = std::llround(value * kMSecsPerDay);
        days = total / static_cast<long long>(kMSecsPerDay);
        ms = total % static_cast<long long>(kMSecsPerDay);
    } else {
        // Before the epoch the integral part is the day and the fraction, taken
        // positive, the time of that day.
        days = static_cast<long long>(std::trunc(value));
        ms = std::llround(std::fabs(value - std::trunc(value)) * kMSecsPerDay);
        // For -1.25 the day is -1 (29 December 1899) and the fraction 0.25 gives 21600000 ms,
        // 06:00; a fraction that rounds to a whole day is held at 23:59:59.999.
        if (ms >= static_cast<long long>(kMSecsPerDay))
            ms = static_cast<long long>(kMSecsPerDay) - 1;
    }
    const year_month_day ymd{kEpoch + std::chrono::days{days}};
    p.year = static_cast<int>(ymd.year());
    p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.msec = static_cast<int>(ms % 1000);
    return p;
}

int DayOfWeek(DateTime value) {
    const long long days = static_cast<long long>(std::floor(value));
    // 30 Dec 1899 was a Saturday.
    const long long wd = ((days % 7) + 7 + 6) % 7; // 0 Sunday
    // Day 0 gives (0 + 13) % 7 = 6, so 7 (Saturday), and day 1 gives 1 (Sunday); the added 7 keeps
    // C++'s negative remainders in range.
    return static_cast<int>(wd) + 1;
}

DateTime Now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
    DateTime date = 0, time = 0;
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
    // A leap second (tm_sec 60) is held at 59, which TryEncodeTime accepts; the milliseconds come
    // from the system clock.
    TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), ms, time);
    return date + time;
}

int CurrentYear() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_year + 1900;
}

int ExpandTwoDigitYear(int twoDigitYear, int currentYear, int window) {
    const int threshold = currentYear - window;
    // With currentYear 2026 and window 50 the threshold is 1976: 30 gives 1930, which is below it
    // and becomes 2030, and 80 gives 1980.
    int year = threshold / 100 * 100 + twoDigitYear;
    if (year < threshold) year += 100;
    return year;
}

std::string FormatDateTime(std::string_view picture, DateTime value, const FormatSettings& fs) {
    std::string out;
    // The weekday is taken from the value itself, not from the decoded parts.
    AppendFormatted(out, picture, DecodeDateTime(value), DayOfWeek(value), fs, 0);
    return out;
}

std::string FormatDateTime(std::string_view picture, DateTime value) {
    return FormatDateTime(picture, value, CurrentFormat());
}

std::string DateToStr(DateTime value) {
    return FormatDateTime(CurrentFormat().ShortDateFormat, value);
}
std::string TimeToStr(DateTime value) {
    return FormatDateTime(CurrentFormat().LongTimeFormat, value);
}

} // namespace ombrix
