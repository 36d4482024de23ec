/*
 * Checks the DateTime arithmetic and its text conversions. A DateTime counts days from 30 December
 * 1899 as the whole part and holds the time of day as the fraction. EncodeDate, EncodeTime and
 * DecodeDateTime move between parts and that number. FormatDateTime and TryParseByPicture write
 * and read text by a picture, using the separators of a FormatSettings. StrToDate, StrToTime and
 * StrToDateTime read by the short date picture in force, and two-digit years are expanded through
 * a fifty-year window around the current year.
 */
#include "TestSupport.h"

#include "core/base/ConvertError.h"
#include "core/base/DateTime.h"

#include <gtest/gtest.h>

using namespace ombrix;
using ombrix::test::GermanFormats;

namespace {

// Only the short date picture and the two separators are set; every other field keeps its default.
FormatSettings Formats(const char* shortDate, char dateSep, char timeSep = ':') {
    FormatSettings fs;
    fs.ShortDateFormat = shortDate;
    fs.DateSeparator = dateSep;
    fs.TimeSeparator = timeSep;
    return fs;
}

// The day count starts at 0 on 30 December 1899, so 1 January 1900 is 2. Noon is half a day.
TEST(DateTime, DaysCountFromThe30thOfDecember1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2024, 5, 12), 45424.0);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    // The last millisecond of a leap day decodes to its own parts without spilling into the next
    // day.
    const DateParts p = DecodeDateTime(EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 999));
    EXPECT_EQ(p.year, 2024);
    EXPECT_EQ(p.month, 2);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 23);
    EXPECT_EQ(p.minute, 59);
    EXPECT_EQ(p.second, 59);
    EXPECT_EQ(p.msec, 999);
    // An impossible date or time throws ConvertError instead of rolling over, for example 29
    // February in a year that is not a leap year.
    EXPECT_THROW(EncodeDate(2023, 2, 29), ConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), ConvertError);
    // DayOfWeek counts Sunday as 1.
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 5, 12)), 1); // a Sunday
}

TEST(DateTime, RoundingToTheMillisecondCarriesIntoTheNextDay) {
    // This is 0.4 ms before midnight. It rounds to the nearest millisecond, which is 86400000 ms,
    // so it decodes as 00:00:00 on the 13th.
    const DateTime almost = EncodeDate(2024, 5, 12) + (86400.0 - 0.0004) / 86400.0;
    const DateParts p = DecodeDateTime(almost);
    EXPECT_EQ(p.day, 13);
    EXPECT_EQ(p.hour, 0);
    EXPECT_EQ(p.second, 0);
}

struct PictureCase {
    const char* picture;
    const char* text;
};

TEST(DateTime, PicturesWriteAndReadTheSameMoment) {
    const FormatSettings fs = GermanFormats();
    const DateTime moment = EncodeDate(2024, 5, 7) + EncodeTime(8, 5, 9, 0);
    // Each picture is written and then read back, so the formatter and the parser must agree
    // element by element.
    const PictureCase cases[] = {
        {"yy-mm-dd", "24-05-07"},
        {"dd.mm.yy", "07.05.24"},
        {"hh:mm:ss", "08:05:09"}, // m after an hour element is minutes
        {"hh:nn:ss", "08:05:09"},
        {"dd/mm/yyyy", "07.05.2024"}, // "/" is the date separator in force
        {"d/m/yyyy h:nn", "7.5.2024 8:05"},
        {"yyyy-mm-dd\"T\"hh:nn:ss", "2024-05-07T08:05:09"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(c.picture, moment, fs), c.text) << c.picture;
        // Reading starts from 0, so a picture without date elements yields only a time fraction.
        DateTime read = 0;
        ASSERT_TRUE(TryParseByPicture(c.text, c.picture, fs, read)) << c.picture;
        const std::string picture = c.picture;
        // The expected value includes only the parts the picture holds. "d/m/yyyy h:nn" has no
        // 's', so its seconds read back as 0.
        const bool hasDate = picture.find('d') != std::string::npos;
        const bool hasTime = picture.find('h') != std::string::npos;
        const bool hasSeconds = picture.find('s') != std::string::npos;
        DateTime expected = 0;
        if (hasDate) expected += EncodeDate(2024, 5, 7);
        if (hasTime) expected += EncodeTime(8, 5, hasSeconds ? 9 : 0, 0);
        // The tolerance allows for the rounding of time fractions held in a double.
        EXPECT_NEAR(read, expected, 1e-9) << c.picture;
    }
}

TEST(DateTime, NamesAndTwelveHourClockInPictures) {
    // Default FormatSettings give the English day and month names. A lower-case am/pm in the
    // picture writes a lower-case marker, and reading accepts "PM".
    const FormatSettings fs;
    const DateTime moment = EncodeDate(2024, 5, 12) + EncodeTime(15, 4, 0, 0);
    EXPECT_EQ(FormatDateTime("ddd d mmm yyyy", moment, fs), "Sun 12 May 2024");
    EXPECT_EQ(FormatDateTime("dddd, mmmm d", moment, fs), "Sunday, May 12");
    EXPECT_EQ(FormatDateTime("h:nn am/pm", moment, fs), "3:04 pm");
    EXPECT_EQ(FormatDateTime("hh:nn:ss.zzz", moment, fs), "15:04:00.000");
    DateTime read = 0;
    ASSERT_TRUE(TryParseByPicture("12 May 2024 3:04 PM", "d mmm yyyy h:nn am/pm", fs, read));
    EXPECT_NEAR(read, moment, 1e-9);
}

TEST(DateTime, ReadingFollowsTheOrderAndSeparatorOfTheShortDatePicture) {
    const DateTime may7 = EncodeDate(2024, 5, 7);
    EXPECT_EQ(StrToDate("07.05.2024", Formats("dd.mm.yyyy", '.')), may7);
    EXPECT_EQ(StrToDate("5/7/24", Formats("m/d/yy", '/')), may7);
    EXPECT_EQ(StrToDate("24-05-07", Formats("yy-mm-dd", '-')), may7);
    EXPECT_EQ(StrToDate("2024-5-7", Formats("yyyy-mm-dd", '-')), may7);
    // The separator must be the one in force: that is what makes the header
    // reader switch to the picture of the text.
    EXPECT_THROW(StrToDate("24-05-07", Formats("dd.mm.yy", '.')), ConvertError);
    // 31 February is refused, not carried into March. Trailing characters and empty text are
    // refused too.
    EXPECT_THROW(StrToDate("31.02.2024", Formats("dd.mm.yyyy", '.')), ConvertError);
    EXPECT_THROW(StrToDate("07.05.2024x", Formats("dd.mm.yyyy", '.')), ConvertError);
    EXPECT_THROW(StrToDate("", Formats("dd.mm.yyyy", '.')), ConvertError);
}

TEST(DateTime, TimesAndDateTimes) {
    // The date separator is '.' and the time separator stays ':'.
    const FormatSettings fs = Formats("dd.mm.yy", '.');
    EXPECT_DOUBLE_EQ(StrToTime("08:05:09", fs), EncodeTime(8, 5, 9, 0));
    EXPECT_DOUBLE_EQ(StrToTime("8:05", fs), EncodeTime(8, 5, 0, 0));
    EXPECT_DOUBLE_EQ(StrToTime("3:04:00 PM", fs), EncodeTime(15, 4, 0, 0));
    // 12 AM is midnight, so the result is 0.
    EXPECT_DOUBLE_EQ(StrToTime("12:00:00 AM", fs), 0.0);
    EXPECT_THROW(StrToTime("25:00:00", fs), ConvertError);
    // A time written with the date's hyphens instead of ':' is refused.
    EXPECT_THROW(StrToTime("08-05-09", fs), ConvertError);
    EXPECT_DOUBLE_EQ(StrToDateTime("07.05.24 08:05:09", fs),
                     EncodeDate(2024, 5, 7) + EncodeTime(8, 5, 9, 0));
    // StrToDateTime also accepts a date alone or a time alone, and anything else after the date
    // throws.
    EXPECT_DOUBLE_EQ(StrToDateTime("07.05.24", fs), EncodeDate(2024, 5, 7));
    EXPECT_DOUBLE_EQ(StrToDateTime("08:05:09", fs), EncodeTime(8, 5, 9, 0));
    EXPECT_THROW(StrToDateTime("07.05.24 nonsense", fs), ConvertError);
}

TEST(DateTime, TwoDigitYearsFallInTheFiftyYearWindow) {
    // The expanded year falls in [year-50, year+50). With 2026, 76 gives 1976 at the lower edge,
    // while 75 gives 2075 because 1975 would be 51 years back.
    EXPECT_EQ(ExpandTwoDigitYear(24, 2026, 50), 2024);
    EXPECT_EQ(ExpandTwoDigitYear(76, 2026, 50), 1976); // exactly fifty years back
    EXPECT_EQ(ExpandTwoDigitYear(75, 2026, 50), 2075);
    EXPECT_EQ(ExpandTwoDigitYear(77, 2026, 50), 1977);
    EXPECT_EQ(ExpandTwoDigitYear(99, 2026, 50), 1999);
    EXPECT_EQ(ExpandTwoDigitYear(0, 2026, 50), 2000);
    // The reader applies it against the current year.
    const int now = CurrentYear();
    // (now+49)%100 is the last two-digit year still inside the window, for example 75 in 2026. The
    // substr of 100+yy keeps a leading zero, so 5 is written as "05".
    const int yy = (now + 49) % 100;
    const DateParts p = DecodeDateTime(
        StrToDate("01.01." + std::to_string(100 + yy).substr(1), Formats("dd.mm.yy", '.')));
    EXPECT_EQ(p.year, ExpandTwoDigitYear(yy, now, 50));
    EXPECT_GE(p.year, now - 50);
    EXPECT_LT(p.year, now + 50);
}

TEST(DateTime, RegionalFourDigitYearPictureRoundTrips) {
    const FormatSettings fs = GermanFormats(); // dd.mm.yyyy
    const DateTime moment = EncodeDate(1987, 12, 31) + EncodeTime(23, 59, 58, 0);
    // The regional short date and long time are joined with a blank, as StrToDateTime expects, and
    // the result must read back to the same moment.
    const std::string text = FormatDateTime(fs.ShortDateFormat, moment, fs) + " " +
                             FormatDateTime(fs.LongTimeFormat, moment, fs);
    EXPECT_EQ(text, "31.12.1987 23:59:58");
    EXPECT_DOUBLE_EQ(StrToDateTime(text, fs), moment);
}

} // namespace
