/*
 * Turns a date-time picture into a flat list of tokens in one left-to-right pass. Quoted text and
 * unknown characters become literals, with adjacent ones merged, and am/pm forms keep the
 * picture's own spelling. Each run of one letter, counted without regard to case, becomes one
 * element that carries its length. The only context carried between steps is the last element
 * token, which decides whether "m" means minutes; HasAmPm then scans the finished list.
 */
#include "core/base/DateTimePicture.h"

#include <optional>

namespace ombrix::picture {

std::vector<Token> Tokenise(std::string_view picture) {
    std::vector<Token> tokens;
    std::optional<Element> lastLetterElement;
    size_t i = 0;
    // Appends to the previous token when it is already a literal, so "a'b'c" yields one literal
    // "abc".
    auto addLiteral = [&](std::string_view s) {
        if (!tokens.empty() && tokens.back().element == Element::Literal)
            tokens.back().text += s;
        else
            tokens.push_back({Element::Literal, 0, std::string(s)});
    };
    while (i < picture.size()) {
        const char c = picture[i];
        const char u = Upper(c);
        auto run = [&]() {
            size_t n = 0;
            // Counts the letter run without regard to case, so "Dd" is a two-letter day.
            while (i + n < picture.size() && Upper(picture[i + n]) == u)
                ++n;
            return static_cast<int>(n);
        };
        if (c == '"' || c == '\'') {
            const size_t close = picture.find(c, i + 1);
            // An unclosed quote takes the rest of the picture as literal text.
            const size_t end = close == std::string_view::npos ? picture.size() : close;
            addLiteral(picture.substr(i + 1, end - i - 1));
            i = end == picture.size() ? end : end + 1;
            continue;
        }
        if (StartsWithNoCase(picture, i, "am/pm") || StartsWithNoCase(picture, i, "ampm") ||
            StartsWithNoCase(picture, i, "a/p")) {
            // Picks the length of whichever form matched; the token keeps the picture's own
            // letters.
            const size_t len = StartsWithNoCase(picture, i, "am/pm")  ? 5
                               : StartsWithNoCase(picture, i, "ampm") ? 4
                                                                      : 3;
            tokens.push_back({Element::AmPm, 0, std::string(picture.substr(i, len))});
            i += len;
            continue;
        }
        Token token;
        int n = 0;
        switch (u) {
        case 'D':
            n = run();
            token = {n >= 5 ? Element::ShortDate : Element::Day, n, {}};
            break;
        case 'M':
            n = run();
            // "mm" after an hour, as in "hh:mm", is minutes, while "mmm" there stays a month
            // because its count exceeds 2. Separators, literals and am/pm never update the last
            // element, so "h 'x' m" still gives minutes.
            token = {(lastLetterElement == Element::Hour && n <= 2) ? Element::Minute
                                                                    : Element::Month,
                     n,
                     {}};
            break;
        case 'Y':
            n = run();
            token = {Element::Year, n, {}};
            break;
        case 'H':
            n = run();
            token = {Element::Hour, n, {}};
            break;
        case 'N':
            n = run();
            token = {Element::Minute, n, {}};
            break;
        case 'S':
            n = run();
            token = {Element::Second, n, {}};
            break;
        case 'Z':
            n = run();
            token = {Element::MSec, n, {}};
            break;
        case 'T':
            n = run();
            token = {n >= 2 ? Element::LongTime : Element::ShortTime, n, {}};
            break;
        case 'C':
            n = run();
            // A run of "c" expands to the short date, a blank and the long time, and the whole run
            // is consumed.
            tokens.push_back({Element::ShortDate, 5, {}});
            tokens.push_back({Element::Literal, 0, " "});
            token = {Element::LongTime, 2, {}};
            break;
        case '/':
            n = 1;
            token = {Element::DateSep, 1, {}};
            break;
        case ':':
            n = 1;
            token = {Element::TimeSep, 1, {}};
            break;
        default:
            addLiteral(picture.substr(i, 1));
            ++i;
            continue;
        }
        i += static_cast<size_t>(n);
        if (token.element != Element::DateSep && token.element != Element::TimeSep)
            lastLetterElement = token.element;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool HasAmPm(const std::vector<Token>& tokens) {
    for (const auto& t : tokens)
        if (t.element == Element::AmPm) return true;
    return false;
}

} // namespace ombrix::picture
