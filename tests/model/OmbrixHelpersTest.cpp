/*
 * Tests the helpers that show and read measured values. FormatValue and PrefixOf pick an
 * engineering prefix, and ParseValue reads prefixed text and never throws. CheckRangeText accepts
 * or refuses a field's text for a range mode and builds the refusal message. AboutVersionText and
 * ModeByteForCommandLine turn version and command-line text into what the program uses.
 * UseFormats(test::GermanFormats()) switches the decimal mark to a comma for the rest of the test
 * that calls it.
 */
#include "TestSupport.h"

#include "core/base/Ombrix.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

// The fixture adds nothing of its own; it uses test::ModelTest's setup and teardown unchanged.
class OmbrixHelpers : public test::ModelTest {};

// \xB5 is the single Latin-1 byte for micro. The value is scaled by the prefix and shown with five
// significant digits, so 1234567 Hz becomes 1.2346 MHz. Below pico there is no prefix, and the
// value is written in the exponent form, as in 2.0000E-13 T.
TEST_F(OmbrixHelpers, FormatValueChoosesTheEngineeringPrefix) {
    const struct {
        double value;
        const char* unit;
        const char* expected;
    } cases[] = {
        {0.0000123, "T", "12.3 \xB5T"},
        {1234567, "Hz", "1.2346 MHz"},
        {0, "V/m", "0 V/m"},
        {45.678, "%", "45.7 %"},
        {2.5e9, "Hz", "2.5 GHz"},
        {1500, "V/m", "1.5 kV/m"},
        {1, "T", "1 T"},
        {0.2, "T", "200 mT"},
        {3e-9, "T", "3 nT"},
        {5e-12, "T", "5 pT"},
        {-0.0000123, "T", "-12.3 \xB5T"},
        {2e-13, "T", "2.0000E-13 T"},
        // The prefix follows the rounded value: a tesla value converted to gauss.
        {0.0001 * 10000, "G", "1 G"},
        {0.99999999, "G", "1 G"},
        {999.99999, "Hz", "1 kHz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatValue(c.value, c.unit), c.expected) << c.value;

    // The same value then comes out with a comma as its decimal mark.
    UseFormats(test::GermanFormats());
    EXPECT_EQ(FormatValue(0.0000123, "T"), "12,3 \xB5T");
}

// The prefix string starts as "x", so each call is seen to overwrite it, with an empty string for
// 42 and for 0. A negative value picks its prefix by magnitude.
TEST_F(OmbrixHelpers, PrefixOfGivesFactorAndLetter) {
    std::string prefix = "x";
    EXPECT_EQ(PrefixOf(5e-12, prefix), 1e-12);
    EXPECT_EQ(prefix, "p");
    EXPECT_EQ(PrefixOf(2e-6, prefix), 1e-6);
    EXPECT_EQ(prefix, "\xB5");
    EXPECT_EQ(PrefixOf(42, prefix), 1.0);
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(PrefixOf(0, prefix), 1.0);
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(PrefixOf(-3e6, prefix), 1e6);
    EXPECT_EQ(prefix, "M");
}

// With the second argument true, a trailing m is not read as milli, so "100 m" stays 100. Text
// that cannot be read, such as "1.2.3" or an empty string, gives 0.
TEST_F(OmbrixHelpers, ParseValueReadsPrefixesAndNeverFails) {
    EXPECT_DOUBLE_EQ(ParseValue("1.5 k", false), 1500);
    EXPECT_DOUBLE_EQ(ParseValue("abc", false), 0);
    EXPECT_DOUBLE_EQ(ParseValue("100 m", true), 100);
    EXPECT_DOUBLE_EQ(ParseValue("100 m", false), 0.1);
    EXPECT_DOUBLE_EQ(ParseValue("2 M", false), 2e6);
    EXPECT_DOUBLE_EQ(ParseValue("3u", false), 3e-6);
    EXPECT_DOUBLE_EQ(ParseValue("3\xB5T", false), 3e-6);
    EXPECT_DOUBLE_EQ(ParseValue("7 n", false), 7e-9);
    EXPECT_DOUBLE_EQ(ParseValue("7p", false), 7e-12);
    // Fractional prefixes give the nearest double, not a product's rounding error.
    EXPECT_EQ(ParseValue("10 \xB5T", false), 1e-5);
    EXPECT_EQ(ParseValue("3 m", false), 0.003);
    EXPECT_DOUBLE_EQ(ParseValue("  12  ", false), 12);
    EXPECT_DOUBLE_EQ(ParseValue("50 Hz", false), 50); // any other letter: factor 1
    EXPECT_DOUBLE_EQ(ParseValue("", false), 0);
    EXPECT_DOUBLE_EQ(ParseValue("1.2.3", false), 0);
    EXPECT_DOUBLE_EQ(ParseValue("1 000", false), 1000); // blanks go first
    EXPECT_DOUBLE_EQ(ParseValue("2,5m", false), 0);     // comma is no decimal mark here
    UseFormats(test::GermanFormats());
    EXPECT_DOUBLE_EQ(ParseValue("2,5m", false), 0.0025);
}

// The table shows the modes with the range 10 to 100. Mode 0 includes both bounds. Mode 1 excludes
// the lower bound: 10 is refused and 10.001 accepted. Mode 2 excludes the upper bound: 100 is
// refused and 99.9 accepted. The message is empty exactly when the text is accepted.
TEST_F(OmbrixHelpers, CheckRangeModesAndMessage) {
    const struct {
        const char* text;
        int mode;
        bool accepted;
    } cases[] = {
        {"10", 1, false}, {"10.001", 1, true}, {"100", 1, true},  {"100.1", 1, false},
        {"10", 2, true},  {"100", 2, false},   {"99.9", 2, true}, {"10", 0, true},
        {"100", 0, true}, {"9.99", 0, false},  {"abc", 0, false}, {"100", 3, true},
    };
    for (const auto& c : cases) {
        const auto result = CheckRangeText(c.text, 10, 100, "Hz", false, c.mode);
        EXPECT_EQ(result.accepted, c.accepted) << c.text << " mode " << c.mode;
        EXPECT_EQ(result.message.empty(), c.accepted);
    }
    EXPECT_EQ(CheckRangeText("5", 15, 2000, "Hz", false, 0).message,
              "Only values between 15 Hz and 2000 Hz are valid");
    // In these two cases, the call with true shows its upper bound with a prefix, 32000 as 32 kHz,
    // while the call with false writes 2000 Hz plainly. An empty unit leaves no blank after the
    // numbers.
    EXPECT_EQ(CheckRangeText("40 k", 1, 32000, "Hz", true, 0).message,
              "Only values between 1 Hz and 32 kHz are valid");
    EXPECT_EQ(CheckRangeText("30", 1, 20, "", false, 0).message,
              "Only values between 1 and 20 are valid");
    // A field in metres: the "m" is the unit, not milli.
    EXPECT_TRUE(CheckRangeText("1.5 m", 1, 2, "m", false, 0).accepted);
}

TEST_F(OmbrixHelpers, AboutBoxVersionAndModeWord) {
    EXPECT_EQ(AboutVersionText("1.8.0.0"), "1.08");
    EXPECT_EQ(AboutVersionText(ProgramVersionInfo().productVersion), "1.08");
    EXPECT_EQ(AboutVersionText("2"), "20");
    EXPECT_EQ(ModeByteForCommandLine("remote"), eModeDatalog);
    EXPECT_EQ(ModeByteForCommandLine("DataLog"), eModeRemote);
    // An empty word gives eModeUndecided, and so does a word with a trailing blank.
    EXPECT_EQ(ModeByteForCommandLine(""), eModeUndecided);
    EXPECT_EQ(ModeByteForCommandLine("REMOTE "), eModeUndecided);
}

} // namespace
