/*
 * Converts between code page 1252 bytes and UTF-8 by way of Unicode code points. Reading is a
 * lookup for each byte, and only 0x80-0x9F go through the table. Writing decodes each UTF-8
 * character with NextUtf8 and maps it back through UnicodeToCp1252, which searches the same table.
 * AppendUtf8 serves both directions and also writes the dropped characters.
 */
#include "core/base/CodePage1252.h"

#include <array>

namespace ombrix {

namespace {

// Bytes 0x80-0x9F; every other byte is the Unicode character of its number.
// clang-format off
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// clang-format on

constexpr char32_t kReplacement = 0xFFFD;

// Writes the shortest one- to four-byte form; 0xE9, for example, is below 0x800 and becomes 0xC3
// 0xA9 (0xC0|3, then 0x80|0x29).
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character at `pos` and its length in bytes; a byte that does not begin
// a well-formed sequence (overlong, surrogate, cut short) is U+FFFD of length 1.
char32_t NextUtf8(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char first = byte(0);
    length = 1;
    if (first < 0x80) return first;
    std::size_t count = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if ((first & 0xE0) == 0xC0) {
        count = 2, c = first & 0x1F, smallest = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        count = 3, c = first & 0x0F, smallest = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        count = 4, c = first & 0x07, smallest = 0x10000;
    } else {
        return kReplacement;
    }
    // A sequence that runs past the end of the text gives one replacement.
    if (pos + count > text.size()) return kReplacement;
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // An overlong form such as C0 80 (value 0, below the smallest 0x80) fails here with length
    // still 1, so the following byte is read again as a character of its own.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    length = count;
    return c;
}

} // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    // For example, byte 0x85 takes table entry 5.
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char32_t{byte};
}

bool UnicodeToCp1252(char32_t character, unsigned char& byte) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        byte = static_cast<unsigned char>(character);
        return true;
    }
    // Characters outside both identity ranges are searched for in the 32 entries; an entry holding
    // its own position's number maps back to that same byte.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == character) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    // A guess at the growth, since each byte becomes one to three UTF-8 bytes.
    out.reserve(text.size() + text.size() / 8);
    for (char c : text)
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8, std::string* dropped) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t length = 1;
        const char32_t c = NextUtf8(utf8, pos, length);
        unsigned char byte = 0;
        // A real U+FFFD in the input is dropped too, because it cannot be told apart from a byte
        // that did not decode.
        if (c != kReplacement && UnicodeToCp1252(c, byte)) {
            out += static_cast<char>(byte);
        } else if (dropped) {
            std::string character;
            AppendUtf8(character, c);
            // UTF-8 bytes of one character occur inside another's only if they are that character,
            // so each dropped character is listed once, in the order first met.
            if (dropped->find(character) == std::string::npos) *dropped += character;
        }
        pos += length;
    }
    return out;
}

} // namespace ombrix
