#pragma once
// The program's texts are 8-bit Windows Latin-1 (code page 1252): the analyser's
// transfer texts, comments, standard names and settings. Everything outside the
// program speaks Unicode (the windows, the terminal, JSON), so every text that
// leaves or enters is converted here. Bytes 0x80-0x9F are the euro sign,
// typographic quotes, dashes and a few letters, not the control characters of
// ISO 8859-1; the five positions without a character (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the control characters of the same number, so that every
// byte reads and writes back unchanged.

#include <string>
#include <string_view>

namespace ombrix {

// The Unicode character of a byte.
char32_t Cp1252ToUnicode(unsigned char byte);
// The byte of a Unicode character; false when code page 1252 has none for it.
bool UnicodeToCp1252(char32_t character, unsigned char& byte);

// A program text as UTF-8.
std::string Cp1252ToUtf8(std::string_view text);

// A UTF-8 text as a program text. Characters that code page 1252 cannot hold
// (and bytes that are not UTF-8) are left out; each one left out is appended,
// once, to `dropped` as UTF-8 (a byte that is not UTF-8 as U+FFFD).
std::string Utf8ToCp1252(std::string_view utf8, std::string* dropped = nullptr);

} // namespace ombrix
