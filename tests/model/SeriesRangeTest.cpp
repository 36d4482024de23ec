// A stretch of a timed series: found from times, its figures by the rules of
// the statistic page, and its export as a series of its own that reads back.

#include "FileTestSupport.h"
#include "TransferTextSupport.h"
#include "ViewFixtures.h"

#include "core/base/ExportFormats.h"
#include "datasets/LoadDataModel.h"
#include "datasets/OrvDataList.h"
#include "datasets/SeriesRange.h"
#include "export/RangeExport.h"
#include "mainwindow/views/HistogramView.h"
#include "mainwindow/views/MatrixSelection.h"
#include "mainwindow/views/StatisticView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

using namespace ombrix;
using namespace ombrix::test;

namespace {

namespace fs = std::filesystem;

// DateTime counts days, so one second is 1/86400 of a day.
constexpr DateTime kSecond = 1.0 / 86400;

// Moves a time of day onto the day of kSeriesStart: At(10,0,0) equals kSeriesStart and At(10,0,20)
// is 20 s after it.
DateTime At(int h, int m, int s) {
    return kSeriesStart - EncodeTime(10, 0, 0, 0) + EncodeTime(h, m, s, 0);
}

using SeriesRangeTest = ViewTest;

// The result holds the inclusive indices of the samples whose times lie between the two bounds.
// The bounds 10:00:05 to 10:00:25 take the samples at 10 and 20 s, giving {1,2}. Bounds past the
// series are cut to it. A bound 0.4 ms off a sample still takes that sample. No sample inside the
// bounds, or from after to, gives nullopt.
TEST_F(SeriesRangeTest, TimesSelectTheSamplesBetweenThem) {
    // Ten samples, 10:00:00 to 10:01:30, one every 10 s.
    auto series = MakeSeries(Values({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10);
    struct Case {
        const char* what;
        DateTime from, to;
        std::optional<SampleRange> range;
    };
    const Case cases[] = {
        {"the whole series", At(10, 0, 0), At(10, 1, 30), SampleRange{0, 9}},
        {"bounds between samples", At(10, 0, 5), At(10, 0, 25), SampleRange{1, 2}},
        {"bounds on samples include them", At(10, 0, 20), At(10, 0, 40), SampleRange{2, 4}},
        {"a bound a fraction of a millisecond off still takes its sample",
         At(10, 0, 20) + 0.0004 * kSecond, At(10, 0, 40) - 0.0004 * kSecond, SampleRange{2, 4}},
        {"bounds beyond the series are cut to it", At(9, 0, 0), At(12, 0, 0), SampleRange{0, 9}},
        {"one sample", At(10, 1, 30), At(11, 0, 0), SampleRange{9, 9}},
        {"between two samples", At(10, 0, 1), At(10, 0, 9), std::nullopt},
        {"before the series", At(9, 0, 0), At(9, 59, 59), std::nullopt},
        {"after the series", At(10, 1, 31), At(11, 0, 0), std::nullopt},
        {"from after to", At(10, 0, 40), At(10, 0, 20), std::nullopt},
        {"years away", At(10, 0, 0) - 3650, At(10, 0, 0) + 3650, SampleRange{0, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SampleRangeForTimes(*series, c.from, c.to), c.range);
    }
    // RangeBetween orders its ends, so (7,3) gives {3,7}.
    EXPECT_EQ(RangeBetween(7, 3), (SampleRange{3, 7}));
    // A series without samples has no whole range and no range for any times.
    const OrvAutoDataset empty(7, eIntProbe, 0, eFST, kSeriesStart);
    EXPECT_EQ(WholeSeries(empty), std::nullopt);
    EXPECT_EQ(SampleRangeForTimes(empty, At(9, 0, 0), At(11, 0, 0)), std::nullopt);
}

TEST_F(SeriesRangeTest, TimeOfDayFallsOnTheDayTheSeriesCoversIt) {
    // 23:59:50 to 00:00:25 of the next day, one sample every 5 s.
    TransferLines lines = {"MEM#;D;PROBE;CHN;MODE;DATE;TIME;STEP", "6;A;INT_PRB;ALL;FST;15/03/2024;23:59:50;00:00:05",
                           "N;VALUE[T];VALID"};
    for (int i = 1; i <= 8; ++i)
        lines.push_back(std::to_string(i) + ";1E-06;OK");
    // Eight samples every 5 s from 23:59:50 end at 00:00:25 on the next day.
    const DateTime start = EncodeDate(2024, 3, 15) + EncodeTime(23, 59, 50, 0);
    OrvAutoDataset series(6, eIntProbe, 0, eFST, start);
    int index = 0;
    ASSERT_TRUE(series.ParseFrom(lines, index));
    const DateTime day = EncodeDate(2024, 3, 15);
    // 23:59:55 is covered on the start day; 00:00:10 is covered only on the next day, so a day is
    // added.
    EXPECT_DOUBLE_EQ(TimeOnSeriesDay(series, EncodeTime(23, 59, 55, 0)),
                     day + EncodeTime(23, 59, 55, 0));
    EXPECT_DOUBLE_EQ(TimeOnSeriesDay(series, EncodeTime(0, 0, 10, 0)),
                     day + 1 + EncodeTime(0, 0, 10, 0));
    // Past the end of the series the start day stays: the range is then empty.
    EXPECT_DOUBLE_EQ(TimeOnSeriesDay(series, EncodeTime(8, 0, 0, 0)), day + EncodeTime(8, 0, 0, 0));
    // 23:59:58 falls between the samples at 23:59:55 (index 1) and 00:00:00 (index 2), and
    // 00:00:10 is index 4, so the range is {2,4}.
    const auto range = SampleRangeForTimes(series, TimeOnSeriesDay(series, EncodeTime(23, 59, 58, 0)),
                                           TimeOnSeriesDay(series, EncodeTime(0, 0, 10, 0)));
    EXPECT_EQ(range, (SampleRange{2, 4}));
    // The comment names the times of the first and last sample in the range, not the bounds that
    // were asked for.
    EXPECT_EQ(RangeComment(series, *range), "range 00:00:00..00:00:10 of MEM# 6");
}

TEST_F(SeriesRangeTest, FiguresOfARangeFollowTheRulesOfTheStatisticPage) {
    // 10:00:00 on, one sample every 10 s; the overdrive at 10:00:40 is counted
    // but left out of the figures, and the zero before the range must not
    // hold the minimum, nor the zero at its start (the page's rule).
    auto series = MakeSeries({{9}, {0}, {0}, {2}, {900, "!O"}, {4}, {3}, {8}}, 10, "V/m");
    // The range {2,6} holds 0, 2, 900 (flagged), 4 and 3, with a threshold of 3. The mean 2.25 is
    // (0+2+4+3)/4, so the zero counts there but not for the minimum. The variance divides by the
    // value count less one, 3.
    const RangeFigures r = RangeStatistics(*series, {2, 6}, 3);
    EXPECT_EQ(r.range, (SampleRange{2, 6}));
    EXPECT_EQ(r.sampleCount, 5);
    EXPECT_TRUE(r.flaggedLeftOut);
    EXPECT_EQ(r.figures.valueCount, 4); // 0, 2, 4, 3
    EXPECT_DOUBLE_EQ(r.figures.minimum, 2);
    EXPECT_DOUBLE_EQ(r.figures.maximum, 4);
    EXPECT_DOUBLE_EQ(r.figures.mean, 2.25);
    EXPECT_DOUBLE_EQ(r.figures.variance, (2.25 * 2.25 + 0.25 * 0.25 + 1.75 * 1.75 + 0.75 * 0.75) / 3);
    EXPECT_EQ(r.figures.overThreshold, 1); // 4 only: 3 is not over 3
    // The range starts at index 2, at 10:00:20. Stop and length span five 10 s intervals, so the
    // stop is 10:01:10, one interval after the last sample at 10:01:00.
    EXPECT_NEAR(r.start, At(10, 0, 20), 1e-9);
    EXPECT_NEAR(r.stop, At(10, 1, 10), 1e-9);
    EXPECT_NEAR(r.interval, 10 * kSecond, 1e-12);
    EXPECT_NEAR(r.length, 50 * kSecond, 1e-12);

    // The page of a range writes the texts the page of the whole series does.
    Settings().SetThreshold(series->GetValueClass(), 3);
    const StatisticPage page = ShowRangeStatistic(*series, {2, 6}, Settings());
    // The count on the page is the sample count, flagged sample included.
    EXPECT_EQ(page.count, "5");
    EXPECT_EQ(page.minimum, "2 V/m");
    EXPECT_EQ(page.mean, "2.25 V/m");
    EXPECT_EQ(page.overThreshold, "1");
    EXPECT_EQ(page.startTime, "10:00:20");
    EXPECT_EQ(page.stopTime, "10:01:10");
    EXPECT_EQ(page.measuringLength, "00:00:50");
    EXPECT_TRUE(page.flaggedNoteVisible);
}

TEST_F(SeriesRangeTest, WholeSeriesAsARangeIsThePageOfTheSeries) {
    auto series = MakeSeries({{0}, {5}, {3, "!A"}, {7}, {2}}, 10, "V/m");
    const MatrixSelection noSelection;
    // Compared with the statistic page of the series shown without a matrix selection.
    const auto whole = ShowStatistic(*series, noSelection, Settings());
    ASSERT_TRUE(whole);
    const StatisticPage range = ShowRangeStatistic(*series, *WholeSeries(*series), Settings());
    // Every text of the page must be the same, field by field.
    for (const auto& [w, r] : {std::pair{whole->count, range.count}, {whole->minimum, range.minimum},
                               {whole->maximum, range.maximum}, {whole->mean, range.mean},
                               {whole->variance, range.variance},
                               {whole->standardDeviation, range.standardDeviation},
                               {whole->overThreshold, range.overThreshold},
                               {whole->startTime, range.startTime}, {whole->stopTime, range.stopTime},
                               {whole->interval, range.interval},
                               {whole->measuringLength, range.measuringLength}})
        EXPECT_EQ(w, r);
    EXPECT_EQ(whole->flaggedNoteVisible, range.flaggedNoteVisible);

    // The histograms of both must also agree in class counts and foot.
    const auto wholeHistogram = ShowHistogram(*series, noSelection, Settings(), std::nullopt);
    const HistogramChart rangeHistogram =
        ShowRangeHistogram(*series, *WholeSeries(*series), Settings(), std::nullopt);
    ASSERT_TRUE(wholeHistogram);
    EXPECT_EQ(wholeHistogram->classCounts, rangeHistogram.classCounts);
    EXPECT_EQ(wholeHistogram->foot, rangeHistogram.foot);
}

TEST_F(SeriesRangeTest, HistogramOfARangeTakesOnlyItsValues) {
    auto series = MakeSeries(Values({100, 10, 5, 1, 100}), 1, "V/m");
    // The range {1,3} takes 10, 5 and 1; the two values of 100 outside it are not counted.
    const HistogramChart chart = ShowRangeHistogram(*series, {1, 3}, Settings(), std::nullopt);
    EXPECT_EQ(chart.valueCount, 3);
    // The reference is the largest value of the range, not the series' 100.
    EXPECT_DOUBLE_EQ(chart.reference, 10); // the largest of the range
    EXPECT_EQ(chart.classCounts[1], 1);
    EXPECT_EQ(chart.classCounts[5], 1);
    EXPECT_EQ(chart.classCounts[10], 1);
}

TEST_F(SeriesRangeTest, RangeDatasetIsASeriesOfItsOwn) {
    auto series = MakeSeries({{1}, {2}, {3, "!A"}, {4}, {5}}, 10);
    series->SetComment("lift motor");
    // The part copies samples 1 to 3. It keeps the memory number and step and starts at sample 1's
    // time, 10:00:10.
    auto part = RangeDataset(*series, {1, 3});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetMemNumber(), series->GetMemNumber());
    EXPECT_NEAR(part->GetDateTime(), At(10, 0, 10), 1e-9);
    EXPECT_DOUBLE_EQ(part->GetStep(), series->GetStep());
    // The source's comment is replaced by the range comment.
    EXPECT_EQ(part->GetComment(), "range 10:00:10..10:00:30 of MEM# 7");
    ASSERT_EQ(part->GetSampleCount(), 3);
    // The part's samples are numbered 1 to 3, and its third sample carries the value 4 of source
    // index 3.
    EXPECT_EQ(part->GetSample(0).m_nNumber, 1);
    EXPECT_EQ(part->GetSample(2).m_nNumber, 3);
    EXPECT_DOUBLE_EQ(part->GetSample(2).m_dValue, 4);
    EXPECT_EQ(part->GetValid(), eValidNotReady);
    EXPECT_EQ(part->GetUnitText(), "T");
    EXPECT_EQ(series->GetSampleCount(), 5); // the source keeps its samples
    // The range {3,5} reaches past the last index, 4, and the reversed {3,2} is not reordered, so
    // both give no dataset.
    EXPECT_EQ(RangeDataset(*series, {3, 5}), nullptr);
    EXPECT_EQ(RangeDataset(*series, {3, 2}), nullptr);
}

// The range is written by the export of whole datasets and read back by the
// program's own reader: start (past midnight on the next day), step, values,
// validity and comment come back.
TEST_F(SeriesRangeTest, ExportedRangeReadsBackAsAnAutoDataset) {
    UseFormats(GermanFormats());
    Lines records;
    Add(records, NormalRecord(1));
    // Dataset 6 starts at 23:59:50 with a step of 5 s. Its fifth sample (i == 4) is flagged
    // overdrive.
    Add(records, {"MEM#;D;PROBE;CHN;MODE;DATE;TIME;STEP;FILTER;DET",
                  "6;A;INT_PRB;ALL;FST;24-05-07;23:59:50;00:00:05;5Hz..2KHz;RMS",
                  "N;VALUE[T];VALID;FREQ[HZ]"});
    const double values[] = {1e-6, 2e-6, 3.5e-6, 4e-6, 8.25e-6, 6e-6, 7e-6, 8e-6};
    for (int i = 0; i < 8; ++i)
        records.push_back(std::to_string(i + 1) + ";" + Number(values[i]) + ";" +
                          (i == 4 ? "!O" : "OK") + ";50");
    OrvDataList source;
    TransferLines text = TransferOf(records);
    ASSERT_TRUE(source.ParseTransfer(text));
    auto& series = dynamic_cast<OrvAutoDataset&>(*source.GetDataset(1));
    // Flooring the start gives its day; adding one gives the next midnight, the time of sample 2,
    // where the exported range begins.
    const DateTime midnight = std::floor(series.GetDateTime()) + 1;
    // Cleared so the check after the loop shows that writing a range leaves the flag unset.
    series.SetExported(false);

    struct Form {
        const char* file;
        const char* listSeparator;
        const char* decimal;
    };
    TempFolder folder;
    // The same range is written as CSV with a semicolon and a decimal comma, as CSV with a comma
    // and a decimal point, and as text, and each is read back.
    for (const Form& form : {Form{"range.csv", ";", ","}, Form{"range.csv", ",", "."},
                             Form{"range.txt", ";", ","}}) {
        SCOPED_TRACE(std::string(form.file) + " " + form.listSeparator);
        m_settings.WriteString(reg::kListSeparator, form.listSeparator);
        m_settings.WriteString(reg::kDecimalSeparator, form.decimal);
        const fs::path file = folder / form.file;
        // The file is removed so that a read never finds what an earlier form wrote.
        fs::remove(file);
        const ExportRunResult result =
            ExportSeriesRange(source, series, {2, 5}, file, [] { return true; });
        ASSERT_EQ(result.status, ExportRunResult::eWritten) << result.error;

        OrvDataList back;
        ASSERT_EQ(ReadTransferFile(back, file), SourceReadResult::eRead);
        EXPECT_EQ(back.GetDevice(), source.GetDevice());
        EXPECT_EQ(back.GetSerialNumber(), source.GetSerialNumber());
        ASSERT_EQ(back.GetCount(), 1);
        const auto* part = dynamic_cast<const OrvAutoDataset*>(back.GetDataset(0));
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->GetMemNumber(), 6);
        // The range {2,5} runs from 00:00:00 to 00:00:15, so the part starts at midnight.
        EXPECT_NEAR(part->GetDateTime(), midnight, 1e-9);
        EXPECT_NEAR(part->GetStep(), 5 * kSecond, 1e-12);
        EXPECT_EQ(part->GetComment(), "range 00:00:00..00:00:15 of MEM# 6");
        ASSERT_EQ(part->GetSampleCount(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(part->GetSample(i).m_nNumber, i + 1);
            // values[i + 2] maps part index 0 to source index 2; the overdrive at source index 4
            // becomes part index 2.
            EXPECT_DOUBLE_EQ(part->GetSample(i).m_dValue, values[i + 2]);
        }
        EXPECT_EQ(part->GetSampleValid(2), eValidOverdrive);
    }
    // Writing a part is no export of the dataset.
    EXPECT_FALSE(series.GetExported());

    // The range {6,8} reaches past the last index, 7, so the export is refused and no file is
    // made.
    const ExportRunResult outside =
        ExportSeriesRange(source, series, {6, 8}, folder / "outside.csv", [] { return true; });
    EXPECT_EQ(outside.status, ExportRunResult::eRefused);
    EXPECT_FALSE(fs::exists(folder / "outside.csv"));
}

} // namespace
