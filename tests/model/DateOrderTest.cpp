/*
 * Checks how DateOrderEvidence picks the day, month and year order of a file's dates, and how
 * OrvDataList uses that order when it parses a transfer. A file's dates are passed to Add one by
 * one. Decide then takes the reader's own order and returns either nothing or a decision, which
 * holds the order and whether day and month were left open. DateOrderNotice turns an open decision
 * into a message for the user. The list tests build whole transfers with Written and check the
 * dates they read, the read notice, and that the regional formats are unchanged afterwards.
 */
#include "TestSupport.h"
#include "TransferTextSupport.h"

#include "core/base/DateOrder.h"
#include "core/base/DateTime.h"
#include "datasets/OrvDataList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace ombrix;

namespace {

// Short names keep each row of the case table on one line.
constexpr auto DMY = DateOrder::DayMonthYear;
constexpr auto MDY = DateOrder::MonthDayYear;
constexpr auto YMD = DateOrder::YearMonthDay;

// One row of the table. The dates are added in the order given, and current is the reader's order
// that Decide falls back on when the dates cannot tell.
struct OrderCase {
    const char* what;
    std::vector<const char*> dates;
    DateOrder current;
    std::optional<DateOrder> expected; // nothing: no decision
    bool open;                         // day/month left open by the dates
};

TEST(DateOrder, DecidedFromTheDatesOfTheFile) {
    // In the first row, 17 cannot be a month, so "17/3/26" forces day first even under a
    // month-first reader. In "29 only as a day", "02/29/24" puts the day second, so the result is
    // month first. In the last row the first date sets '/' as the separator, "17.3.26" is not
    // counted, and "3/17/26" alone gives month first.
    const OrderCase cases[] = {
        {"day above 12 first", {"3/4/26", "17/3/26"}, MDY, DMY, false},
        {"day above 12 second", {"3/4/26", "3/17/26"}, DMY, MDY, false},
        {"four-digit year first", {"2026.03.04"}, DMY, YMD, false},
        {"four-digit year last, day open", {"03/04/2026"}, MDY, MDY, true},
        {"open under a day-first reader", {"3/4/26", "10/6/26"}, DMY, DMY, true},
        {"open under a year-first reader", {"3/4/26"}, YMD, DMY, true},
        {"dots are day first even to a month-first reader", {"03.04.26"}, MDY, DMY, true},
        {"hyphens with two-digit years: year first", {"26-03-17", "26-10-06"}, DMY, YMD, false},
        {"hyphens but a four-digit year last", {"17-03-2026"}, YMD, DMY, false},
        {"number above 31 shows the year", {"45/11/12"}, DMY, YMD, false},
        {"29 only as a day", {"02/29/24", "02/03/24"}, DMY, MDY, false},
        {"days above 12 in both places: no order reads them",
         {"13/1/26", "1/13/26"},
         DMY,
         {},
         false},
        {"nothing that looks like a date", {"soon", "1.2", "2026-03-17 10:00"}, DMY, {}, false},
        {"dates joined otherwise are passed over", {"3/17/26", "17.3.26"}, DMY, MDY, false},
    };
    // Each case starts from new evidence, so no earlier dates carry over.
    for (const auto& c : cases) {
        DateOrderEvidence evidence;
        for (const char* date : c.dates)
            evidence.Add(date);
        const auto decision = evidence.Decide(c.current);
        // The test stops if a decision is missing or unexpected, so the dereferences below only
        // run on a decision that was expected.
        ASSERT_EQ(decision.has_value(), c.expected.has_value()) << c.what;
        if (!decision) continue;
        EXPECT_EQ(decision->order, *c.expected) << c.what;
        EXPECT_EQ(decision->dayMonthOpen, c.open) << c.what;
        // A notice is produced only when the order is left open, so a settled order shows the user
        // nothing.
        EXPECT_EQ(DateOrderNotice(*decision).empty(), !c.open) << c.what;
    }
    // The brace list builds a decision with the order month/day and dayMonthOpen set, which is the
    // text the list later hands out as its read notice.
    EXPECT_EQ(DateOrderNotice({MDY, true}),
              "the dates of this file can be read as day/month or month/day; read as month/day");
}

TEST(DateOrder, SettledOnceOneOrderIsLeft) {
    DateOrderEvidence evidence;
    // "03/04/26" still fits both day/month and month/day, so nothing is settled yet.
    evidence.Add("03/04/26");
    EXPECT_FALSE(evidence.Settled());
    // 17 rules out day/month, so only month/day is left. The separator is the one the dates used.
    evidence.Add("03/17/26");
    EXPECT_TRUE(evidence.Settled());
    EXPECT_EQ(evidence.Separator(), '/');
}

class DataListDates : public test::ModelTest {};

// The header and records as a writer under the given conventions leaves them.
TransferLines Written(const std::string& calDate, const std::string& swDate,
                      const std::vector<std::string>& recordDates) {
    // Each header field is a name, a semicolon and a value, and the calibration and software dates
    // are put in as given.
    test::Lines lines = {
        "Device:;    LF-Analyser", "SN:;        A-0042", "CAL-DATE:;  " + calDate,
        "HW-Version:;2.1",         "SW-Version:;1.23",   "SW-Date:;   " + swDate,
        "SW-Time:;   10:20:30",
    };
    // MEM# numbers records from 1 in the order of recordDates, and each record comes after its own
    // label line.
    int mem = 1;
    for (const auto& date : recordDates) {
        lines.push_back("MEM#;D;PROBE;CHN;MODE;DATE;TIME;FILTER;DET;MAX;VALUE[T];VALID");
        lines.push_back(std::to_string(mem++) + ";N;INT_PRB;ALL;FST;" + date +
                        ";08:05:09;5Hz..2KHz;RMS;LIVE;1.2345E-05;OK");
    }
    return TransferLines(lines);
}

// A month-first file read by a day-first reader: the dates are those written,
// and where the file cannot tell, the reader says which order it took.
TEST_F(DataListDates, ReadInTheOrderTheFileShows) {
    UseFormats(test::GermanFormats());
    {
        OrvDataList list;
        // "3/17/26" in the header settles month first, so the record "10/6/26" reads as 6 October
        // even though the reader is day first.
        TransferLines lines = Written("3/17/26", "1/2/26", {"10/6/26", "2/3/26"});
        ASSERT_TRUE(list.ParseTransfer(lines));
        EXPECT_EQ(list.GetCalDate(), EncodeDate(2026, 3, 17));
        EXPECT_EQ(list.GetDataset(0)->GetDateTime(),
                  EncodeDate(2026, 10, 6) + EncodeTime(8, 5, 9, 0));
        EXPECT_EQ(list.GetDataset(1)->GetDateTime(),
                  EncodeDate(2026, 2, 3) + EncodeTime(8, 5, 9, 0));
        EXPECT_EQ(list.GetReadNotice(), "");
        // Reading in the file's order leaves the regional formats as they were.
        EXPECT_EQ(CurrentFormat(), test::GermanFormats());
    }
    {
        OrvDataList list;
        // No number in these dates is above 12, so the order stays open. The day-first reader
        // keeps its own order, so "3/4/26" becomes 3 April, and the list reports this in its
        // notice.
        TransferLines lines = Written("3/4/26", "1/2/26", {"10/6/26"});
        ASSERT_TRUE(list.ParseTransfer(lines));
        EXPECT_EQ(list.GetCalDate(), EncodeDate(2026, 4, 3)); // the reader's own order
        EXPECT_EQ(list.GetReadNotice(), "the dates of this file can be read as day/month or "
                                        "month/day; read as day/month");
        EXPECT_EQ(CurrentFormat(), test::GermanFormats());
    }
    // The analyser's own header (four-digit years) settles records written
    // with two-digit years.
    {
        OrvDataList list;
        TransferLines lines = Written("2026-03-04", "2025-11-04", {"26-10-06"});
        ASSERT_TRUE(list.ParseTransfer(lines));
        // The hyphenated record is read year first, giving 2026-10-06 08:05:09.
        EXPECT_EQ(list.GetDataset(0)->GetDateTime(),
                  EncodeDate(2026, 10, 6) + EncodeTime(8, 5, 9, 0));
        EXPECT_EQ(list.GetReadNotice(), "");
    }
    // A record date that no order reads still fails the transfer.
    OrvDataList list;
    // The header settles month first, and "17/3/26" cannot be read that way, so parsing fails
    // instead of picking another order.
    TransferLines lines = Written("3/17/26", "1/2/26", {"17/3/26"});
    EXPECT_FALSE(list.ParseTransfer(lines));
    EXPECT_EQ(CurrentFormat(), test::GermanFormats());
}

} // namespace
