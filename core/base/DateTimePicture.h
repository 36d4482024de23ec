#pragma once
// The elements of a date-time picture (d dd ddd dddd m mm mmm mmmm yy yyyy h hh
// n nn s ss z zzz am/pm a/p ampm c t tt, '/' and ':' for the current
// separators), split off a picture for the writer and the reader of date-times.
// Used only inside the date-time module.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix::picture {

inline constexpr std::array<const char*, 12> kShortMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr std::array<const char*, 12> kLongMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
inline constexpr std::array<const char*, 7> kShortDayNames = {"Sun", "Mon", "Tue", "Wed",
                                                              "Thu", "Fri", "Sat"};
inline constexpr std::array<const char*, 7> kLongDayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

inline char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool StartsWithNoCase(std::string_view text, size_t pos, std::string_view word) {
    if (text.size() - pos < word.size() || pos > text.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (Upper(text[pos + i]) != Upper(word[i])) return false;
    return true;
}

// ---- picture tokens -------------------------------------------------------

enum class Element {
    Literal,
    Day,
    Month,
    Year,
    Hour,
    Minute,
    Second,
    MSec,
    AmPm,
    ShortDate,
    LongTime,
    ShortTime,
    DateSep,
    TimeSep
};

struct Token {
    Element element = Element::Literal;
    int count = 0;    // letters in the element
    std::string text; // literal text, or the am/pm form ("am/pm", "a/p", "ampm")
};

// Splits a picture into elements and literals. "m" right after an hour element
// (separators in between do not count) is minutes.
std::vector<Token> Tokenise(std::string_view picture);

bool HasAmPm(const std::vector<Token>& tokens);

} // namespace ombrix::picture
