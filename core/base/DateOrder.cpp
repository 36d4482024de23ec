/*
 * Works out the order of a file's three-number dates. SplitDate breaks a date into its numbers,
 * their digit counts and its separator. DateOrderEvidence::Add keeps, for each order, whether
 * every date so far encodes as a real date when read that way, and Decide turns the orders still
 * possible into one choice. The enum values double as indexes into m_possible, so their order must
 * match its three slots.
 */
#include "core/base/DateOrder.h"

#include "core/base/DateTime.h"

namespace ombrix {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct DateNumbers {
    int value[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
};

// Three runs of up to four digits joined by one and the same non-digit
// character, blanks around the text allowed.
bool SplitDate(std::string_view text, DateNumbers& numbers, char& separator) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    separator = 0;
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // The first gap fixes the separator and the second must repeat it; a blank or digit is
            // never a separator, so "3 17 26" fails.
            if (pos >= text.size() || IsDigit(text[pos]) || text[pos] == ' ') return false;
            if (i == 1) separator = text[pos];
            if (text[pos] != separator) return false;
            ++pos;
        }
        int value = 0, digits = 0;
        while (pos < text.size() && IsDigit(text[pos])) {
            if (++digits > 4) return false;
            value = value * 10 + (text[pos] - '0');
            ++pos;
        }
        if (digits == 0) return false;
        numbers.value[i] = value;
        numbers.digits[i] = digits;
    }
    // Anything after the third number, such as a time, rejects the text.
    return pos == text.size();
}

constexpr int kOrders = 3;

int IndexOf(DateOrder order) {
    return static_cast<int>(order);
}

} // namespace

// The first d, m or y letter in either case decides; "mm/dd/yy" gives month first, and a picture
// with none of them gives day first.
DateOrder DateOrderOfPicture(std::string_view picture) {
    for (char c : picture) {
        switch (c) {
        case 'd':
        case 'D':
            return DateOrder::DayMonthYear;
        case 'm':
        case 'M':
            return DateOrder::MonthDayYear;
        case 'y':
        case 'Y':
            return DateOrder::YearMonthDay;
        default:
            break;
        }
    }
    return DateOrder::DayMonthYear;
}

std::string ReadingPictureOf(DateOrder order) {
    switch (order) {
    case DateOrder::MonthDayYear:
        return "mm/dd/yyyy";
    case DateOrder::YearMonthDay:
        return "yyyy/mm/dd";
    case DateOrder::DayMonthYear:
        break;
    }
    return "dd/mm/yyyy";
}

char DateSeparatorOf(std::string_view date) {
    DateNumbers numbers;
    char separator = 0;
    return SplitDate(date, numbers, separator) ? separator : 0;
}

DateOrderEvidence::DateOrderEvidence(int twoDigitYearWindow) : m_window(twoDigitYearWindow) {}

void DateOrderEvidence::Add(std::string_view date) {
    DateNumbers n;
    char separator = 0;
    if (!SplitDate(date, n, separator)) return;
    // A date with a different separator from the first date's is ignored and not counted.
    if (m_dates > 0 && separator != m_separator) return;
    if (m_dates++ == 0) m_separator = separator;
    const int currentYear = CurrentYear();
    // Day and month may have at most two digits; a two-digit year is placed by the window first,
    // so TryEncodeDate can check, for example, 29 February against the right year.
    const auto reads = [&](int day, int month, int year) {
        const int d = n.value[day], m = n.value[month];
        if (n.digits[day] > 2 || n.digits[month] > 2) return false;
        int y = n.value[year];
        if (n.digits[year] <= 2) y = ExpandTwoDigitYear(y, currentYear, m_window);
        DateTime ignored = 0;
        return TryEncodeDate(y, m, d, ignored);
    };
    // An order can only ever be lost: "3/17/26" rules out day-first and year-first (month 17 in
    // both) and leaves month/day/year, while "2026-03-17" leaves only year-first.
    m_possible[IndexOf(DateOrder::DayMonthYear)] &= reads(0, 1, 2);
    m_possible[IndexOf(DateOrder::MonthDayYear)] &= reads(1, 0, 2);
    m_possible[IndexOf(DateOrder::YearMonthDay)] &= reads(2, 1, 0);
}

bool DateOrderEvidence::Settled() const {
    int left = 0;
    for (bool possible : m_possible)
        left += possible ? 1 : 0;
    // Also true when no order is left.
    return left <= 1;
}

std::optional<DateOrderDecision> DateOrderEvidence::Decide(DateOrder current) const {
    // Nothing is decided before the first date, although every order is still possible then.
    if (m_dates == 0) return std::nullopt;
    const bool dayFirst = m_possible[IndexOf(DateOrder::DayMonthYear)];
    const bool monthFirst = m_possible[IndexOf(DateOrder::MonthDayYear)];
    const bool yearFirst = m_possible[IndexOf(DateOrder::YearMonthDay)];
    if (!dayFirst && !monthFirst) {
        if (!yearFirst) return std::nullopt;
        return DateOrderDecision{DateOrder::YearMonthDay, false};
    }
    // Two-digit years alone do not show where the year is: the analyser and
    // the export's year-first picture join the numbers with '-', the pictures
    // with the year last use '/' or '.'.
    if (yearFirst && m_separator == '-') return DateOrderDecision{DateOrder::YearMonthDay, false};
    // Exactly one of the year-last orders reads every date.
    if (dayFirst != monthFirst)
        return DateOrderDecision{dayFirst ? DateOrder::DayMonthYear : DateOrder::MonthDayYear,
                                 false};
    DateOrder chosen = DateOrder::DayMonthYear;
    // Both year-last orders read every date, as with "3/4/26": month/day is kept only when it is
    // the current order and the separator is not a dot.
    if (m_separator != '.' && current == DateOrder::MonthDayYear) chosen = current;
    return DateOrderDecision{chosen, true};
}

std::string DateOrderNotice(const DateOrderDecision& decision) {
    if (!decision.dayMonthOpen) return {};
    return std::string("the dates of this file can be read as day/month or month/day; read as ") +
           (decision.order == DateOrder::MonthDayYear ? "month/day" : "day/month");
}

} // namespace ombrix
