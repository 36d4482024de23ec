// Reading date-times: by the current conventions (short date picture and
// separators, two-digit year window) and by an explicit picture.

#include "core/base/DateTime.h"

#include "core/base/ConvertError.h"
#include "core/base/DateTimePicture.h"

#include <vector>

namespace ombrix {

using namespace picture;

namespace {

// ---- readers ----------------------------------------------------------------

class Scanner {
public:
    // A cursor over the text, shared by the readers below; each step moves it forward, and Reset
    // brings it back where an optional part was not found.
    explicit Scanner(std::string_view text) : m_text(text) {}

    void SkipBlanks() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    size_t Pos() const { return m_pos; }

    // Up to maxDigits digits; reports how many were read.
    bool Number(int& value, int& length, int maxDigits = 4) {
        value = 0;
        length = 0;
        // Stops after maxDigits even inside a longer run, so an hour read from "123" takes 12 and
        // leaves 3, which then fails at the separator.
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos]) && length < maxDigits) {
            value = value * 10 + (m_text[m_pos] - '0');
            ++m_pos;
            ++length;
        }
        return length > 0;
    }
    bool Char(char c) {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        // An empty word is refused, or an empty AM or PM string in the conventions would match at
        // every position.
        if (word.empty() || !StartsWithNoCase(m_text, m_pos, word)) return false;
        m_pos += word.size();
        return true;
    }
    void Reset(size_t pos) { m_pos = pos; }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

enum class DateOrder { DMY, MDY, YMD };

// The first day, month or year letter of the short date picture decides; with none, day comes
// first.
DateOrder OrderOf(std::string_view shortDateFormat) {
    for (char c : shortDateFormat) {
        switch (Upper(c)) {
        case 'D':
            return DateOrder::DMY;
        case 'M':
            return DateOrder::MDY;
        case 'Y':
            return DateOrder::YMD;
        default:
            break;
        }
    }
    return DateOrder::DMY;
}

int FullYear(int year, int digits, const FormatSettings& fs) {
    // Only one- and two-digit years go through the window; "0026" read with four digits stays year
    // 26.
    if (digits <= 2) return ExpandTwoDigitYear(year, CurrentYear(), fs.TwoDigitYearCenturyWindow);
    return year;
}

bool ScanDate(Scanner& s, const FormatSettings& fs, DateTime& value) {
    int n[3] = {0, 0, 0};
    int len[3] = {0, 0, 0};
    s.SkipBlanks();
    if (!s.Number(n[0], len[0])) return false;
    s.SkipBlanks();
    if (!s.Char(fs.DateSeparator)) return false;
    s.SkipBlanks();
    if (!s.Number(n[1], len[1])) return false;
    int count = 2;
    // Kept so that a missing second separator leaves the position just after the second number.
    const size_t afterSecond = s.Pos();
    s.SkipBlanks();
    if (s.Char(fs.DateSeparator)) {
        s.SkipBlanks();
        if (!s.Number(n[2], len[2])) return false;
        count = 3;
    } else {
        s.Reset(afterSecond);
    }
    int year = 0, month = 0, day = 0, yearDigits = 4;
    const DateOrder order = OrderOf(fs.ShortDateFormat);
    // Two numbers are a day and month of the current year; year-first pictures read them as month
    // then day.
    if (count == 2) {
        year = CurrentYear();
        if (order == DateOrder::MDY) {
            month = n[0];
            day = n[1];
        } else if (order == DateOrder::DMY) {
            day = n[0];
            month = n[1];
        } else {
            month = n[0];
            day = n[1];
        }
    } else {
        switch (order) {
        case DateOrder::DMY:
            day = n[0], month = n[1], year = n[2], yearDigits = len[2];
            break;
        case DateOrder::MDY:
            month = n[0], day = n[1], year = n[2], yearDigits = len[2];
            break;
        case DateOrder::YMD:
            year = n[0], month = n[1], day = n[2], yearDigits = len[0];
            break;
        }
        // The year's own digit count decides whether the window applies.
        year = FullYear(year, yearDigits, fs);
    }
    return TryEncodeDate(year, month, day, value);
}

bool ScanAmPm(Scanner& s, const FormatSettings& fs, int& adjust) {
    // adjust is -1 for no marker, 0 for AM and 12 for PM. The conventions' strings are tried
    // before "AM" and "A", so a longer marker is not cut short by its first letter.
    adjust = -1;
    s.SkipBlanks();
    const size_t start = s.Pos();
    if (s.Word(fs.TimeAMString) || s.Word("AM") || s.Word("A")) {
        adjust = 0;
        return true;
    }
    s.Reset(start);
    if (s.Word(fs.TimePMString) || s.Word("PM") || s.Word("P")) {
        adjust = 12;
        return true;
    }
    s.Reset(start);
    return false;
}

bool ScanTime(Scanner& s, const FormatSettings& fs, DateTime& value) {
    int ampm = -1;
    // A marker may come before the hour; the second try after the time is made only when none came
    // first.
    ScanAmPm(s, fs, ampm);
    s.SkipBlanks();
    int hour = 0, minute = 0, second = 0, msec = 0, length = 0;
    if (!s.Number(hour, length, 2)) return false;
    s.SkipBlanks();
    if (!s.Char(fs.TimeSeparator)) return false;
    s.SkipBlanks();
    if (!s.Number(minute, length, 2)) return false;
    const size_t afterMinutes = s.Pos();
    s.SkipBlanks();
    if (s.Char(fs.TimeSeparator)) {
        s.SkipBlanks();
        if (!s.Number(second, length, 2)) return false;
        if (s.Char(fs.DecimalSeparator)) {
            if (!s.Number(msec, length, 3)) return false;
            // The fraction digits are scaled to milliseconds: ".5" gives 500 and ".05" gives 50.
            while (length++ < 3)
                msec *= 10;
        }
    } else {
        s.Reset(afterMinutes);
    }
    if (ampm < 0) ScanAmPm(s, fs, ampm);
    if (ampm >= 0) {
        // With a marker, 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15; an hour of 0 or
        // above 12 is refused.
        if (hour == 0 || hour > 12) return false;
        if (hour == 12) hour = 0;
        hour += ampm;
    }
    return TryEncodeTime(hour, minute, second, msec, value);
}

bool ScanEnd(Scanner& s) {
    s.SkipBlanks();
    return s.AtEnd();
}
} // namespace

bool TryStrToDate(std::string_view text, const FormatSettings& fs, DateTime& value) {
    Scanner s(text);
    DateTime date = 0;
    if (!ScanDate(s, fs, date) || !ScanEnd(s)) return false;
    value = date;
    return true;
}

bool TryStrToTime(std::string_view text, const FormatSettings& fs, DateTime& value) {
    Scanner s(text);
    DateTime time = 0;
    if (!ScanTime(s, fs, time) || !ScanEnd(s)) return false;
    value = time;
    return true;
}

bool TryStrToDateTime(std::string_view text, const FormatSettings& fs, DateTime& value) {
    Scanner s(text);
    DateTime date = 0, time = 0;
    // A date alone, a date followed by a time, or, on a fresh scanner because a failed date has
    // moved the cursor, a time alone.
    if (ScanDate(s, fs, date)) {
        const size_t afterDate = s.Pos();
        if (ScanEnd(s)) {
            value = date;
            return true;
        }
        s.Reset(afterDate);
        if (!ScanTime(s, fs, time) || !ScanEnd(s)) return false;
        // Joined as EncodeDateTime does, with the time subtracted before the epoch.
        value = date >= 0 ? date + time : date - time;
        return true;
    }
    Scanner timeOnly(text);
    if (!ScanTime(timeOnly, fs, time) || !ScanEnd(timeOnly)) return false;
    value = time;
    return true;
}

DateTime StrToDate(std::string_view text, const FormatSettings& fs) {
    DateTime value = 0;
    if (!TryStrToDate(text, fs, value))
        throw ConvertError("'" + std::string(text) + "' is not a valid date");
    return value;
}

DateTime StrToTime(std::string_view text, const FormatSettings& fs) {
    DateTime value = 0;
    if (!TryStrToTime(text, fs, value))
        throw ConvertError("'" + std::string(text) + "' is not a valid time");
    return value;
}

DateTime StrToDateTime(std::string_view text, const FormatSettings& fs) {
    DateTime value = 0;
    if (!TryStrToDateTime(text, fs, value))
        throw ConvertError("'" + std::string(text) + "' is not a valid date and time");
    return value;
}

DateTime StrToDate(std::string_view text) {
    return StrToDate(text, CurrentFormat());
}
DateTime StrToTime(std::string_view text) {
    return StrToTime(text, CurrentFormat());
}
DateTime StrToDateTime(std::string_view text) {
    return StrToDateTime(text, CurrentFormat());
}

bool TryParseByPicture(std::string_view text, std::string_view picture, const FormatSettings& fs,
                       DateTime& value) {
    // Reads the elements in the picture's order into DateParts. Elements the picture lacks keep
    // the DateParts defaults, and a picture without date elements yields the time alone.
    const auto tokens = Tokenise(picture);
    Scanner s(text);
    DateParts p;
    bool haveDate = false, haveYear = false;
    int yearDigits = 4;
    int ampm = -1;
    s.SkipBlanks();
    for (const auto& t : tokens) {
        int length = 0;
        switch (t.element) {
        case Element::Literal:
            for (char c : t.text) {
                // A blank in the picture matches any number of blanks, none included; every other
                // literal character must match exactly.
                if (c == ' ') {
                    s.SkipBlanks();
                } else if (!s.Char(c)) {
                    return false;
                }
            }
            break;
        case Element::DateSep:
            if (!s.Char(fs.DateSeparator)) return false;
            break;
        case Element::TimeSep:
            if (!s.Char(fs.TimeSeparator)) return false;
            break;
        case Element::Day:
            if (t.count <= 2) {
                if (!s.Number(p.day, length, 2)) return false;
                // Only a numeric day makes a date; a weekday name is checked for presence and then
                // discarded.
                haveDate = true;
            } else {
                bool matched = false;
                for (size_t i = 0; i < 7 && !matched; ++i)
                    matched = s.Word(t.count == 3 ? kShortDayNames[i] : kLongDayNames[i]);
                if (!matched) return false;
            }
            break;
        case Element::Month:
            if (t.count <= 2) {
                if (!s.Number(p.month, length, 2)) return false;
            } else {
                bool matched = false;
                for (size_t i = 0; i < 12 && !matched; ++i)
                    if (s.Word(t.count == 3 ? kShortMonthNames[i] : kLongMonthNames[i])) {
                        p.month = static_cast<int>(i) + 1;
                        matched = true;
                    }
                if (!matched) return false;
            }
            haveDate = true;
            break;
        case Element::Year:
            // yy reads at most two digits and yyyy at most four, and yearDigits records how many
            // came, so "26" under yyyy still goes through the window.
            if (!s.Number(p.year, yearDigits, t.count <= 2 ? 2 : 4)) return false;
            haveDate = haveYear = true;
            break;
        case Element::Hour:
            if (!s.Number(p.hour, length, 2)) return false;
            break;
        case Element::Minute:
            if (!s.Number(p.minute, length, 2)) return false;
            break;
        case Element::Second:
            if (!s.Number(p.second, length, 2)) return false;
            break;
        case Element::MSec:
            if (!s.Number(p.msec, length, 3)) return false;
            break;
        case Element::AmPm:
            if (!ScanAmPm(s, fs, ampm)) return false;
            break;
        // Everything read so far is discarded and the whole text is read again by the conventions.
        case Element::ShortDate:
        case Element::LongTime:
        case Element::ShortTime: {
            // Nested pictures: read the rest by the conventions instead.
            return TryStrToDateTime(text, fs, value);
        }
        }
    }
    if (!ScanEnd(s)) return false;
    if (ampm >= 0) {
        if (p.hour == 0 || p.hour > 12) return false;
        // 12 PM gives 0 + 12 = 12 and 12 AM gives 0.
        p.hour = p.hour % 12 + ampm;
    }
    if (haveYear) p.year = FullYear(p.year, yearDigits, fs);
    DateTime date = 0, time = 0;
    if (haveDate) {
        // A date without a year falls in the current year.
        if (!haveYear) p.year = CurrentYear();
        if (!TryEncodeDate(p.year, p.month, p.day, date)) return false;
    }
    if (!TryEncodeTime(p.hour, p.minute, p.second, p.msec, time)) return false;
    value = date + time;
    return true;
}

} // namespace ombrix
