/*
 * Turns a locale's Qt date and time patterns and number marks into the program's FormatSettings.
 * Elements splits a pattern into runs of one letter, each with the literal text before it.
 * BuildDate keeps the first day, month and year runs in the locale's order, joined by '/' in the
 * picture, and takes the first usable character between them as DateSeparator; BuildTime learns
 * only the hour digits and the separator before the minutes. FormatSettingsFromLocale sets the
 * decimal, thousand and list separators first, because the clash checks at its end compare the
 * date and time separators with them.
 */
#include "core/base/RegionalFormats.h"

#include <string_view>
#include <vector>

namespace ombrix {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One run of a repeated letter, such as "MM" with count 2.
struct PatternElement {
    char letter; // as in the pattern
    int count;
    std::string before; // literal text before it
};

// Splits a Qt pattern into letter runs and the literal text before each.
std::vector<PatternElement> Elements(std::string_view pattern) {
    std::vector<PatternElement> elements;
    std::string literal;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // Quoted text is literal, and a missing closing quote takes the rest of the pattern; e.g.
        // "d 'de' MMMM" puts the literal " de " before MMMM.
        if (c == '\'') {
            const size_t close = pattern.find('\'', i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            literal.append(pattern.substr(i + 1, end - i - 1));
            i = end == pattern.size() ? end : end + 1;
            continue;
        }
        // Example: "dd.MM.yy" gives d twice with "", M twice with "." and y twice with ".".
        if (IsLetter(c)) {
            size_t n = 1;
            while (i + n < pattern.size() && pattern[i + n] == c)
                ++n;
            elements.push_back({c, static_cast<int>(n), literal});
            literal.clear();
            i += n;
            continue;
        }
        // Literal text after the last letter run is never attached to an element, so it is
        // dropped.
        literal += c;
        ++i;
    }
    return elements;
}

// The first character of a literal that can serve as a separator.
char SeparatorIn(const std::string& literal) {
    // Skips blanks, letters, digits, bytes of 0x80 and above and quote marks, and returns 0 when
    // nothing is left; e.g. " de " gives 0, ". " gives '.'.
    for (char c : literal)
        if (c != ' ' && !IsLetter(c) && !IsDigit(c) && static_cast<unsigned char>(c) < 0x80 &&
            c != '\'' && c != '"')
            return c;
    return 0;
}

char FirstChar(const std::string& text, char fallBack) {
    // Only a single printable byte is taken; an empty or longer text gives the fallback.
    return text.size() == 1 && static_cast<unsigned char>(text[0]) >= ' ' ? text[0] : fallBack;
}

void BuildDate(const std::string& pattern, FormatSettings& fs) {
    std::string picture;
    char separator = 0;
    bool day = false, month = false, year = false;
    for (const auto& e : Elements(pattern)) {
        std::string element;
        // Runs of more than two d are weekday names and are skipped; only the first day, month and
        // year runs count, and MMM or longer month names become a two-digit month.
        if (e.letter == 'd' && e.count <= 2 && !day) {
            element = e.count == 2 ? "dd" : "d";
            day = true;
        } else if (e.letter == 'M' && !month) {
            element = e.count == 1 ? "m" : "mm";
            month = true;
        } else if (e.letter == 'y' && !year) {
            // Any year run other than two letters gives four digits.
            element = e.count == 2 ? "yy" : "yyyy";
            year = true;
        } else {
            continue;
        }
        if (!picture.empty()) {
            // The picture always joins with '/', while the character found goes to DateSeparator;
            // "d MMM yyyy" holds only blanks between its parts, so the '/' default follows.
            if (!separator) separator = SeparatorIn(e.before);
            picture += '/';
        }
        picture += element;
    }
    // A pattern lacking any of the three numeric parts falls back to day, month and four-digit
    // year.
    if (!day || !month || !year) {
        picture = "dd/mm/yyyy";
        separator = 0;
    }
    fs.ShortDateFormat = picture;
    fs.DateSeparator = separator ? separator : '/';
}

void BuildTime(const std::string& pattern, FormatSettings& fs) {
    int hourDigits = 0, minuteDigits = 0, secondDigits = 0;
    char separator = 0;
    for (const auto& e : Elements(pattern)) {
        // Clearing bit 0x20 folds ASCII case, so h and H both count as the hour.
        const char u = static_cast<char>(e.letter & ~0x20);
        if (u == 'H' && !hourDigits) {
            hourDigits = e.count >= 2 ? 2 : 1;
        } else if (e.letter == 'm' && hourDigits && !minuteDigits) {
            minuteDigits = 2;
            separator = SeparatorIn(e.before);
        } else if (e.letter == 's' && minuteDigits && !secondDigits) {
            secondDigits = 2;
        }
    }
    fs.TimeSeparator = separator ? separator : ':';
    // Always 24 hours, minutes and seconds: the long time of the analyser's records.
    fs.LongTimeFormat = std::string(hourDigits == 1 ? "h" : "hh") + ":nn:ss";
}

} // namespace

FormatSettings FormatSettingsFromLocale(const LocalePatterns& locale) {
    FormatSettings fs;
    fs.DecimalSeparator = FirstChar(locale.decimalPoint, '.');
    // A mark other than point or comma becomes the point.
    if (fs.DecimalSeparator != '.' && fs.DecimalSeparator != ',') fs.DecimalSeparator = '.';
    fs.ThousandSeparator = FirstChar(locale.groupSeparator, fs.DecimalSeparator == ',' ? '.' : ',');
    // E.g. a locale giving a comma as both decimal and group mark ends with '.' for thousands.
    if (fs.ThousandSeparator == fs.DecimalSeparator)
        fs.ThousandSeparator = fs.DecimalSeparator == ',' ? '.' : ',';
    // Where the decimal mark is a comma, lists are separated by semicolons.
    fs.ListSeparator = fs.DecimalSeparator == ',' ? ';' : ',';
    BuildDate(locale.shortDate, fs);
    BuildTime(locale.longTime, fs);
    // A separator that splits cells or numbers would make dates unreadable.
    auto clashes = [&](char c) {
        return c == fs.ListSeparator || c == fs.DecimalSeparator || c == ' ';
    };
    // Example: "dd.MM.yy" with a decimal comma keeps '.', since the list separator is then ';';
    // the same pattern with a decimal point clashes and gets '-'.
    if (clashes(fs.DateSeparator)) fs.DateSeparator = fs.DecimalSeparator == '.' ? '-' : '.';
    if (clashes(fs.DateSeparator)) fs.DateSeparator = '/';
    // ':' equals none of the possible list and decimal separators or the blank, so it always
    // passes.
    if (clashes(fs.TimeSeparator)) fs.TimeSeparator = ':';
    return fs;
}

} // namespace ombrix
