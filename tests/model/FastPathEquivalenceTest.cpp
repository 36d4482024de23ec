// The quick paths of reading and writing transfer text must give exactly what
// the general code gives: the same double bit for bit, the same lines, the same
// cells. Each is checked against the general code on tricky cases and on many
// generated ones.

#include "core/base/LineList.h"
#include "core/base/NumberFormat.h"
#include "core/base/NumberFormatDetail.h"
#include "core/base/SafeFile.h"
#include "core/base/TransferLines.h"
#include "datasets/TransferFields.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace ombrix;

namespace {

// Whatever TryParseFloat answers must be what the strict reader alone answers;
// and where the quick reader takes a text, the strict reader must agree.
void ExpectSameReading(const std::string& text, char separator) {
    // Each output starts at the same sentinel, so the check after a refusal can tell whether the
    // quick reader wrote to its output.
    double strict = 12345.0;
    // The strict reader is the reference here; both the quick reader and the combined
    // TryParseFloat are measured against what it answers.
    const bool strictOk = detail::TryParseFloatStrict(text, separator, strict);
    double quick = 12345.0;
    const bool quickOk = detail::TryParsePlainDecimal(text, separator, quick);
    // The quick reader may refuse texts the strict reader takes, but any text it takes the strict
    // reader must take too, with the same result.
    if (quickOk) {
        ASSERT_TRUE(strictOk) << "quick reader took '" << text << "' (" << separator << ")";
        // Comparing the bits rather than the doubles tells "-0" from "0", which == would count as
        // equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(strict))
            << "'" << text << "' (" << separator << ")";
    } else {
        // A refusal must leave the output untouched, still at the sentinel.
        EXPECT_EQ(quick, 12345.0) << "value touched on refusal: '" << text << "'";
    }
    double combined = 12345.0;
    // TryParseFloat must accept exactly the texts the strict reader accepts and, when it does,
    // give the same bits.
    EXPECT_EQ(TryParseFloat(text, separator, combined), strictOk) << "'" << text << "'";
    if (strictOk) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(combined), std::bit_cast<std::uint64_t>(strict))
            << "'" << text << "'";
    }
}

TEST(FastPathEquivalence, FloatReadingOnTrickyTexts) {
    // The texts cover signs, exponents far beyond the double range, the edges of exact integer and
    // power-of-ten arithmetic, the number shapes the analyser writes, and malformed input.
    const char* texts[] = {
        // zeros and signs
        "0", "-0", "+0", "-0.0", "0.0e5", "-0e-400", "0e99999999999999999999", "+-1", "-+1",
        // the limits of the exact computation
        "9007199254740992", "9007199254740993", "9007199254740991.0", "1e22", "1e23", "1e-22",
        "1e-23", "4.7e22", "9999999999999999999", "99999999999999999999", "1234567890123456789e3",
        "0.0000000000000000000000001", "00000000000000000000001", "1.7976931348623157e308",
        "1.8e308", "4.9e-324", "2.2250738585072011e-308", "1e-400", "1e400",
        "1e0000000000000000000001", "1e-99999999999",
        // the shapes the analyser writes
        "1.2345E-06", "-1.2345E-06", "9.9999E+99", "1.0000E+00", "2.0000e-9", "12345", "5.", ".5",
        "+.5", "-.5e-3",
        // blanks, separators and garbage
        " 1.5", "1.5 ", "\t1.5\t", " ", "", "1 .5", "1. 5", "1,5", "1.5", "1..5", "1,,5", ".", "-",
        "+", "e5", ".e5", "1e", "1e+", "1e-", "1ee5", "1e5.5", "0x1p3", "inf", "nan", "1_000",
        "1\n",
        "\2651", // a Latin-1 micro sign (octal 265) before the digit
        "1.5E+06garbage"};
    // Every text is read with both marks, so a text such as "1,5" is tried once with the comma as
    // the mark and once with the point.
    for (const char* text : texts)
        for (char separator : {'.', ','})
            ExpectSameReading(text, separator);
}

TEST(FastPathEquivalence, FloatReadingOnGeneratedDecimals) {
    // Mantissas of every length up to 21 digits, marks anywhere, exponents
    // inside and outside the exact range, both marks and both letter cases.
    std::mt19937_64 random(20261211);
    const std::string digits = "0123456789";
    for (int n = 0; n < 200000; ++n) {
        std::string text;
        if (random() % 4 == 0) text += random() % 2 ? '-' : '+';
        // Mantissas run from 1 to 21 digits.
        const int length = 1 + static_cast<int>(random() % 21);
        // The mark lands from -1 to length: -1 writes no mark, 0 puts it before the first digit,
        // and length puts it after the last digit (added below the loop). With length 3, mark
        // takes one of -1, 0, 1, 2 or 3.
        const int mark = static_cast<int>(random() % (length + 2)) - 1;
        const char separator = random() % 2 ? '.' : ',';
        for (int i = 0; i < length; ++i) {
            if (i == mark) text += separator;
            text += digits[random() % 10];
        }
        if (mark == length) text += separator;
        if (random() % 2) {
            text += random() % 2 ? 'E' : 'e';
            // Exponents run from -40 to 39, both inside and outside the exact range.
            const int exponent = static_cast<int>(random() % 80) - 40;
            text += std::to_string(exponent);
        }
        ExpectSameReading(text, separator);
        // Stops at the first failure so one fault does not produce thousands of reports.
        if (HasFailure()) return;
    }
}

TEST(FastPathEquivalence, IntegerReadingOfShortDigitRuns) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // 2147483647 is the largest int and is accepted; 2147483648 is one past it and must be
    // refused. Leading zeros, a sign and blanks at both ends are accepted, but inner blanks and
    // trailing letters are not.
    const Case cases[] = {
        {"0", true, 0},
        {"000000007", true, 7},
        {"123456789", true, 123456789},
        {"999999999", true, 999999999},
        {"1234567890", true, 1234567890},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-1", true, -1},
        {"+5", true, 5},
        {" 12 ", true, 12},
        {"1 2", false, 0},
        {"", false, 0},
        {"12a", false, 0},
        {"0000000000012", true, 12},
    };
    for (const Case& c : cases) {
        int value = -99;
        EXPECT_EQ(TryParseInt(c.text, value), c.ok) << "'" << c.text << "'";
        // The value is checked only when the read succeeds.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        }
    }
}

TEST(FastPathEquivalence, AppendFloatWritesWhatFormatFloatWrites) {
    const double values[] = {0.0,     -0.0,    1.0,  -1.0,   1.23456789e-6, 9.99995e99,
                             1e-320,  1.7e308, 0.5,  123456, 2.5e-5,        -7.25e12,
                             1.0 / 3, 1e15,    1e16, 99999.5};
    for (double value : values)
        for (FloatForm form : {FloatForm::General, FloatForm::Exponent, FloatForm::Fixed})
            for (char separator : {'.', ','}) {
                // The leading "x" checks that AppendFloat adds to the existing text rather than
                // replacing it.
                std::string appended = "x";
                AppendFloat(appended, value, form, 5, 2, separator);
                // The 5 and 2 are the significant digits and the exponent digits, in the same
                // order as in the reference below.
                EXPECT_EQ(appended, "x" + FormatFloat(value, form, 5, 2, separator)) << value;
            }
    std::string special;
    // An infinite value is written as "INF" in the exponent form.
    AppendFloat(special, std::numeric_limits<double>::infinity(), FloatForm::Exponent, 5, 2, '.');
    EXPECT_EQ(special, "INF");
}

// The exponent form as the standard conversion rounds it, marks and exponent
// rewritten the slow way: the reference for the text built on the stack.
std::string ReferenceExponent(double value, int precision, int digits) {
    char buffer[64];
    // Scientific form with precision - 1 decimals gives precision significant digits: precision 5
    // turns 1.23456e-6 into "1.2346e-06".
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, precision - 1)
                          .ptr;
    const std::string text(static_cast<const char*>(buffer), end);
    // In the converted text, position e + 1 holds the exponent sign and the digits start at e + 2.
    const auto e = text.find('e');
    std::string exponent = text.substr(e + 2);
    // Leading zeros are stripped and the exponent is then padded to the requested width: "06"
    // becomes "6" and then "06", "308" stays as it is, and a lone "0" is kept.
    while (exponent.size() > 1 && exponent.front() == '0')
        exponent.erase(0, 1);
    while (static_cast<int>(exponent.size()) < digits)
        exponent.insert(0, "0");
    std::string mantissa = text.substr(0, e);
    for (char& c : mantissa)
        if (c == '.') c = ',';
    // For example, "1.2346e-06" becomes "1,2346E-06".
    return mantissa + "E" + (text[e + 1] == '-' ? "-" : "+") + exponent;
}

TEST(FastPathEquivalence, ExponentFormIsTheRoundedTextForEveryPrecision) {
    std::vector<double> values = {
        1.0,      -1.0,    2.1234e-6,         9.99995e99, 5e-324, 1.7976931348623157e308,
        0.1,      1.0 / 3, 123456789012345.0, 1e23,       2.5,    0.125,
        -9.5e-300};
    std::mt19937_64 random(11);
    for (int n = 0; n < 20000; ++n) {
        // Values read from short texts and arbitrary bit patterns, subnormals too.
        const double shortText = static_cast<double>(random() % 100000) *
                                 std::pow(10.0, static_cast<int>(random() % 40) - 20);
        values.push_back(random() % 2 ? shortText : -shortText);
        // Random bit patterns include subnormals; infinities, NaNs and zeros are filtered out on
        // the next line.
        const double any = std::bit_cast<double>(random());
        if (std::isfinite(any) && any != 0) values.push_back(any);
    }
    for (double value : values) {
        // Zero is skipped here, so only nonzero values are compared with the reference.
        if (value == 0) continue;
        // Every precision from 1 to 17 is tried; 17 significant digits are enough to tell any two
        // doubles apart.
        for (int precision = 1; precision <= 17; ++precision) {
            const std::string written = FormatFloat(value, FloatForm::Exponent, precision, 2, ',');
            ASSERT_EQ(written, ReferenceExponent(value, precision, 2))
                << value << " with " << precision << " digits";
        }
    }
}

// The word-at-a-time line splitter against the plain one of SafeFile, which
// documents the same rules.
TEST(FastPathEquivalence, LineSplittingMatchesThePlainSplitter) {
    // The hand-picked texts place a line end just before, at and after the eighth byte, include
    // lone CRs, and mix in high bytes such as 0x8A, whose low seven bits equal those of '\n'.
    std::vector<std::string> texts = {"",
                                      "\n",
                                      "\r\n",
                                      "a",
                                      "a\n",
                                      "a\r\n",
                                      "a\r\nb",
                                      "\n\n\n",
                                      "\r",
                                      "a\rb\n",
                                      "1234567\n89",
                                      "12345678\n9",
                                      "123456789\n",
                                      "\n1234567",
                                      "\xFF\x8A\x0A\x8A\n\xFF"};
    std::mt19937 random(7);
    // '\n' appears twice so that generated texts contain more line ends.
    const char alphabet[] = {
        'a', ';', ' ', '\r', '\n', '\n', static_cast<char>(0x8A), static_cast<char>(0xFF)};
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 70);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % sizeof alphabet];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // Splitting a whole text at once must give exactly the lines the plain splitter gives.
        EXPECT_EQ(TransferLines::FromText(text).ToVector(), SplitLines(text)) << text;
        // Appended in two pieces, as live blocks are.
        TransferLines appended = TransferLines::FromText("head");
        appended.AppendText(text);
        std::vector<std::string> expected = SplitLines(text);
        expected.insert(expected.begin(), "head");
        EXPECT_EQ(appended.ToVector(), expected) << text;
    }
}

// CellWriter against AppendCell and StripLastSeparator, which build the
// record lines of every kind.
TEST(FastPathEquivalence, CellWriterBuildsTheLinesAppendCellBuilds) {
    struct Cell {
        std::string text;
        std::size_t width;
    };
    // The cases include empty cells, a zero width, and cells much longer than their width.
    const std::vector<std::vector<Cell>> lines = {
        {{"0", 5}, {"1.2345E-06", 11}, {"OK", 6}},
        {{"123456", 5}, {"-1.2345E-06", 11}, {"invalid value", 6}, {"50", 10}},
        {{"", 5}, {"", 0}},
        {{std::string(150, 'x'), 5}, {"y", 200}, {"z", 3}},
        {{std::string(60, 'a'), 5}, {std::string(60, 'b'), 5}, {"c", 4}},
    };
    // Both export separators are tried, each with and without stripping the last separator.
    for (bool csv : {true, false}) {
        SetExportSeparator(csv);
        const std::string separator = GetExportSeparator();
        for (bool strip : {false, true}) {
            for (const auto& cells : lines) {
                std::string expected = "prefix";
                std::string line;
                for (const Cell& cell : cells)
                    AppendCell(line, cell.text, cell.width);
                if (strip) StripLastSeparator(line);
                expected += line;

                // The "prefix" checks that the writer appends after existing content.
                std::string built = "prefix";
                CellWriter writer(built, separator);
                for (const Cell& cell : cells)
                    writer.Text(cell.text, cell.width);
                if (strip) writer.StripLastSeparator();
                // Finish is called on every writer here before its string is read.
                writer.Finish();
                EXPECT_EQ(built, expected) << "csv " << csv << " strip " << strip;
            }
        }
    }
    // The last separator may lie in the part already appended, or nowhere.
    std::string built;
    CellWriter writer(built, "|");
    writer.Text(std::string(120, 'q'), 0);
    writer.StripLastSeparator();
    writer.Text("tail", 0);
    writer.StripLastSeparator();
    writer.StripLastSeparator();
    writer.Finish();
    EXPECT_EQ(built, std::string(120, 'q') + "tail");
    // Puts the shared export separator back on the csv setting so later tests do not inherit the
    // loop's last choice.
    SetExportSeparator(true);
}

TEST(FastPathEquivalence, NumberCellsMatchTheirTexts) {
    SetExportSeparator(true);
    const std::string separator = GetExportSeparator();
    for (char decimal : {'.', ','}) {
        std::string built;
        CellWriter writer(built, separator);
        // -2147483647 - 1 is the smallest int, written this way so that no literal overflows int.
        writer.Decimal(-2147483647 - 1, 5);
        // The exponent cell uses the same 5 significant digits and 2 exponent digits as the
        // FormatFloat text it is compared with.
        writer.Exponent(-1.23456e-7, decimal, 11);
        writer.Decimal(7, 5);
        writer.Finish();
        std::string expected;
        AppendCell(expected, DecimalText(-2147483647 - 1), 5);
        AppendCell(expected, FormatFloat(-1.23456e-7, FloatForm::Exponent, 5, 2, decimal), 11);
        AppendCell(expected, DecimalText(7), 5);
        EXPECT_EQ(built, expected);
    }
}

} // namespace
