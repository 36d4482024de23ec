/*
 * Tests conversion between code page 1252 bytes and UTF-8 in both directions: single bytes against
 * their UTF-8 forms, a round trip of all 256 byte values, and how characters the code page cannot
 * hold, and invalid UTF-8, are dropped and reported.
 */
#include "core/base/CodePage1252.h"

#include <gtest/gtest.h>

#include <string>

using namespace ombrix;

namespace {

// The characters of 0x80-0x9F that differ from ISO 8859-1, as UTF-8.
TEST(CodePage1252, HighControlsAreTheWindowsCharacters) {
    const struct {
        unsigned char byte;
        const char* utf8;
    } cases[] = {
        {0x80, "\u20AC"},
        {0x82, "\u201A"},
        {0x84, "\u201E"},
        {0x85, "\u2026"},
        {0x8A, "\u0160"},
        {0x8C, "\u0152"},
        {0x91, "\u2018"},
        {0x92, "\u2019"},
        {0x93, "\u201C"},
        {0x94, "\u201D"},
        {0x96, "\u2013"},
        {0x97, "\u2014"},
        {0x99, "\u2122"},
        {0x9F, "\u0178"},
        {0xB5, "\u00B5"},
        {0xB2, "\u00B2"},
        {0xFC, "\u00FC"},
        {0x41, "A"},
        // No character in the code page: the control character of the number.
        {0x81, "\u0081"},
        {0x8D, "\u008D"},
        {0x8F, "\u008F"},
        {0x90, "\u0090"},
        {0x9D, "\u009D"},
    };
    // Each row is checked both ways, so for these bytes the mapping must be one to one.
    for (const auto& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(Cp1252ToUtf8(byte), c.utf8) << int(c.byte);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), byte) << int(c.byte);
    }
}

TEST(CodePage1252, EveryByteReadsBackUnchanged) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string dropped;
    // Every byte, including those with no character of their own, must come back unchanged with
    // nothing reported as dropped.
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all), &dropped), all);
    EXPECT_EQ(dropped, "");
}

TEST(CodePage1252, CharactersItCannotHoldAreNamedOnce) {
    std::string dropped;
    // Characters without a byte are removed and listed in order of first appearance, each once, so
    // the repeated U+03A9 is listed a single time.
    EXPECT_EQ(Utf8ToCp1252("5 \u03A9 \u2264 7 \u03A9 \u20AC", &dropped), "5   7  \x80");
    EXPECT_EQ(dropped, "\u03A9\u2264");
    // Bytes that are not UTF-8 (a cut sequence, an overlong form, a surrogate).
    dropped.clear();
    EXPECT_EQ(Utf8ToCp1252("a\xE2\x82"
                           "b\xC0\xAF"
                           "c\xED\xA0\x80",
                           &dropped),
              "abc");
    // All three bad sequences are reported together as one U+FFFD entry.
    EXPECT_EQ(dropped, "\uFFFD");
    // A character beyond the 16-bit range is dropped as well; without a dropped string only the
    // output is checked.
    EXPECT_EQ(Utf8ToCp1252("\U0001F600x"), "x");
}

} // namespace
