#pragma once
// In which order a file's dates are read. A file takes the date picture of the
// locale it was written in ("3/17/26", "17.03.26", "2026-03-17"), so the order
// of day, month and year is decided from the file's own dates: a four-digit
// year or a number above 31 shows where the year is, a number above 12 where
// the day is. Where every date reads both as day/month and as month/day, the
// reader takes an order and says so, instead of swapping silently.

#include <optional>
#include <string>
#include <string_view>

namespace ombrix {

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// The order of a date picture's day, month and year elements.
DateOrder DateOrderOfPicture(std::string_view picture);
// A short date picture that reads dates in `order` ('/' stands for the date
// separator).
std::string ReadingPictureOf(DateOrder order);

// The character between the numbers of a date of three numbers ("3/17/26"),
// 0 for any other text.
char DateSeparatorOf(std::string_view date);

struct DateOrderDecision {
    DateOrder order = DateOrder::DayMonthYear;
    // The dates read as day/month as well as month/day: `order` was chosen, not
    // shown by the dates.
    bool dayMonthOpen = false;
};

// The dates of one file, gathered until they decide the order.
class DateOrderEvidence {
public:
    // `twoDigitYearWindow` places a two-digit year as the conventions do
    // (29 February counts only in a leap year).
    explicit DateOrderEvidence(int twoDigitYearWindow = 50);

    // A date of three numbers joined as the first date added joined its own;
    // any other text is passed over (written by another picture, it says
    // nothing of this one).
    void Add(std::string_view date);
    // No further date can change the outcome.
    bool Settled() const;
    // The character between the numbers of the dates taken, 0 before the first.
    char Separator() const { return m_separator; }

    // Nothing when no date was added or no order reads them all. When several
    // orders read every date: with '-' between the numbers the year comes
    // first (as the analyser writes); otherwise it comes last, and of day/month
    // and month/day the `current` order is taken, or day/month where the
    // current order is neither or the numbers are joined by dots.
    std::optional<DateOrderDecision> Decide(DateOrder current) const;

private:
    bool m_possible[3] = {true, true, true};
    int m_dates = 0;
    char m_separator = 0; // of the first date
    int m_window;
};

// What the user is told about a date order that the file left open.
std::string DateOrderNotice(const DateOrderDecision& decision);

} // namespace ombrix
