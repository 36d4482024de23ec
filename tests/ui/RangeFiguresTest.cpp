// The figures and the export of a stretch of a series in the running program:
// zoomed on the graph, the statistic and histogram pages offer the shown
// range (and, with the second marker on, the samples between the cursors),
// and "Database > Export shown range..." writes those samples as a series
// that reads back.

#include "TimeChartFixture.h"

#include "core/base/DateTime.h"
#include "core/base/Ombrix.h"
#include "core/base/SettingsStore.h"
#include "datasets/LoadDataModel.h"
#include "mainwindow/pages/HistogramPage.h"
#include "mainwindow/pages/StatisticPage.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using namespace ombrix;

namespace {

// What the statistic page shows, by hand, of samples first..last.
struct HandFigures {
    int count = 0;
    std::vector<double> values; // the samples marked "OK"
    // Min and Max need at least one OK sample; an empty values would dereference end().
    double Min() const { return *std::min_element(values.begin(), values.end()); }
    double Max() const { return *std::max_element(values.begin(), values.end()); }
    double Mean() const {
        double sum = 0;
        for (double v : values)
            sum += v;
        return sum / static_cast<double>(values.size());
    }
    // Sample variance over n-1, so it needs two or more values: 1, 2, 3 give a mean of 2, squares
    // of 2 and a variance of 1.
    double Variance() const {
        double squares = 0;
        for (double v : values)
            squares += (v - Mean()) * (v - Mean());
        return squares / static_cast<double>(values.size() - 1);
    }
};

class RangeFigures : public uitest::TimeChartFixture {
protected:
    void SetUp() override {
        TimeChartFixture::SetUp();
        Start();
        // The form is sized and shown before the series goes on the graph, so the axes have real
        // pixel extents when ZoomAbout maps a sample's time to a wheel position.
        Form().resize(1100, 800);
        ASSERT_TRUE(uitest::ShowActive(&Form()));
        m_Samples = Rising(120, {{41, "!O"}, {42, "!O"}, {55, "!A"}});
        m_pSeries = ShowSeries(MakeSeries(m_Samples));
        // Replotting brings the axis coordinate-to-pixel mapping up to date before the first wheel
        // event uses it.
        Graph()->replot();
    }

    // Zooms the graph by the wheel about sample `about` and gives the samples
    // the time axis shows then, worked out from its ends.
    std::pair<int, int> ZoomAbout(int about, int notches) {
        // The wheel is aimed at sample `about`'s pixel column, at the vertical middle of the axis
        // rect; each notch is a delta of 120, so 5 notches send 600.
        const double x = Graph()->xAxis->coordToPixel(Graph()->View().Points()[about].x);
        Wheel(Graph(), QPointF(x, Graph()->axisRect()->rect().center().y()), notches * 120);
        EXPECT_TRUE(Graph()->Zoomed());
        const double start = m_pSeries->GetDateTime();
        const QCPRange shown = Graph()->xAxis->range();
        // Axis ends become sample indices at one sample per second: ceil keeps the first index
        // inside and floor the last, so a view of start+40.3 s..start+49.7 s gives {41, 49}.
        return {static_cast<int>(std::ceil((shown.lower - start) / kSecond)),
                static_cast<int>(std::floor((shown.upper - start) / kSecond))};
    }

    HandFigures Hand(int first, int last) const {
        HandFigures hand;
        // Count is inclusive and takes every sample, valid or not, while values below keeps only
        // those whose valid text is exactly "OK".
        hand.count = last - first + 1;
        for (int i = first; i <= last; ++i)
            if (std::string(m_Samples[static_cast<std::size_t>(i)].valid) == "OK")
                hand.values.push_back(m_Samples[static_cast<std::size_t>(i)].value);
        return hand;
    }

    QString Label(const char* name) const { return Find<QLabel>(name)->text(); }
    // Figures are compared as text, formatted with the same FormatValue picture the page uses, so
    // no tolerance is needed.
    static QString Value(double v) { return QString::fromLatin1(FormatValue(v, "T")); }

    // RefreshView after activating makes the labels reflect the current zoom and range choice
    // before they are read.
    void ShowPage(int sheet) {
        Form().PageControlView().ActivatePage(sheet);
        Form().RefreshView();
    }
    // Chooses `text` in the combo box as the user does, by the keyboard.
    static void Choose(QComboBox* combo, const QString& text) {
        const int target = combo->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        combo->setFocus();
        // The index is stepped one key at a time, as the user would; the ASSERT_NE stops the loop
        // if a key press no longer moves it, rather than spinning forever.
        while (combo->currentIndex() != target) {
            const int before = combo->currentIndex();
            QTest::keyClick(combo, before < target ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(combo->currentIndex(), before);
        }
    }
    static QStringList Items(const QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    // Each label is checked against the hand figure. The standard deviation is taken as the square
    // root of the same n-1 variance.
    void ExpectStatistic(const HandFigures& hand) const {
        EXPECT_EQ(Label("LabelStatisticNbrOfVal"), QString::number(hand.count));
        EXPECT_EQ(Label("LabelStatisticMinVal"), Value(hand.Min()));
        EXPECT_EQ(Label("LabelStatisticMaxVal"), Value(hand.Max()));
        EXPECT_EQ(Label("LabelStatisticMeanVal"), Value(hand.Mean()));
        EXPECT_EQ(Label("LabelStatisticVarianz"), Value(hand.Variance()));
        EXPECT_EQ(Label("LabelStatisticStdAb"), Value(std::sqrt(hand.Variance())));
    }

    std::vector<uitest::Sample> m_Samples;
    OrvAutoDataset* m_pSeries = nullptr;
};

TEST_F(RangeFigures, TheStatisticAndHistogramOfTheShownRange) {
    auto* statisticRange = Find<QComboBox>("ComboBoxStatisticRange");
    ASSERT_NE(statisticRange, nullptr);
    // Unzoomed there is nothing to choose.
    ShowPage(eSheetStatistic);
    EXPECT_FALSE(statisticRange->isVisibleTo(&Form()));
    const QString wholeCount = Label("LabelStatisticNbrOfVal");
    // The unzoomed count is the whole series of 120 samples. The zoomed checks later compare
    // against this.
    EXPECT_EQ(wholeCount, QStringLiteral("120"));

    ShowPage(eSheetGraph);
    const auto [first, last] = ZoomAbout(45, 5);
    // The range must lie strictly inside the series and still cover samples 41 and 42. That way
    // its figures differ from the whole series and include samples that are not "OK".
    ASSERT_GT(first, 0);
    ASSERT_LT(last, 119);
    ASSERT_LE(first, 41);
    ASSERT_GE(last, 42);
    const HandFigures hand = Hand(first, last);

    ShowPage(eSheetStatistic);
    ASSERT_TRUE(statisticRange->isVisibleTo(&Form()));
    EXPECT_EQ(Items(statisticRange), (QStringList{"Whole series", "Shown range"}));
    EXPECT_EQ(statisticRange->currentText(), QStringLiteral("Whole series"));
    // Zooming alone does not switch the figures; the default choice stays "Whole series" until the
    // user picks another.
    EXPECT_EQ(Label("LabelStatisticNbrOfVal"), wholeCount);

    Choose(statisticRange, QStringLiteral("Shown range"));
    ExpectStatistic(hand);
    const DateTime start = m_pSeries->GetDateTime();
    EXPECT_EQ(Label("LabelStatisticSelection"),
              QString::fromLatin1("Shown range " + TimeToStr(start + first * kSecond) + ".." +
                                  TimeToStr(start + last * kSecond) + ", " +
                                  std::to_string(hand.count) + " samples"));
    EXPECT_EQ(Label("LabelStatisticStartTime"),
              QString::fromLatin1(TimeToStr(start + first * kSecond)));
    // Measuring length is the sample count times one second, so it counts the invalid samples too.
    EXPECT_EQ(Label("LabelStatisticMeasLength"),
              QString::fromLatin1(TimeToStr(hand.count * kSecond)));
    // The overdrive samples in the range are left out and said so.
    EXPECT_TRUE(Find<QLabel>("LabelInvalidData")->isVisibleTo(&Form()));

    // The histogram shares the choice.
    ShowPage(eSheetHistogram);
    auto* histogramRange = Find<QComboBox>("ComboBoxHistogramRange");
    ASSERT_TRUE(histogramRange->isVisibleTo(&Form()));
    EXPECT_EQ(histogramRange->currentText(), QStringLiteral("Shown range"));
    // The histogram page is fetched as installed so its computed figures, not only its labels, can
    // be checked.
    const auto* histogram = dynamic_cast<HistogramPage*>(Form().InstalledViewPage(eSheetHistogram));
    ASSERT_TRUE(histogram->Shown());
    EXPECT_EQ(histogram->Shown()->valueCount, static_cast<int>(hand.values.size()));
    // Exact double equality holds because both sides take the maximum of the same stored values.
    EXPECT_EQ(histogram->Shown()->maximum, hand.Max());
    EXPECT_NE(histogram->Chart().TitleElement()->text().indexOf("Shown range "), -1);

    // Zoomed out the whole series again, and the choice is not offered.
    ShowPage(eSheetGraph);
    // Zooming out restores the whole series, and the range combo and selection label must
    // disappear again.
    Trigger("ViewZoomOut");
    ShowPage(eSheetStatistic);
    EXPECT_FALSE(statisticRange->isVisibleTo(&Form()));
    EXPECT_EQ(Label("LabelStatisticNbrOfVal"), wholeCount);
    EXPECT_FALSE(Find<QLabel>("LabelStatisticSelection")->isVisibleTo(&Form()));
}

TEST_F(RangeFigures, BetweenTheCursorsWhileTheSecondMarkerIsOn) {
    ViewSetup().SetMarkerVisible(true);
    Form().ApplyViewSettings();
    Form().SetSecondMarker(true);
    // The cursors are set with the second one lower, 70 and then 50, yet the expected figures are
    // those of samples 50..70.
    m_pSeries->SetCursor(70);
    m_pSeries->SetSecondCursor(50);
    ShowPage(eSheetStatistic);
    auto* range = Find<QComboBox>("ComboBoxStatisticRange");
    ASSERT_TRUE(range->isVisibleTo(&Form()));
    EXPECT_EQ(Items(range), (QStringList{"Whole series", "Between the cursors"}));
    Choose(range, QStringLiteral("Between the cursors"));
    ExpectStatistic(Hand(50, 70));

    // B off: back to the whole series.
    Form().SetSecondMarker(false);
    // Switching the second marker off alone hides the choice and brings back the 120-sample count,
    // without a RefreshView.
    EXPECT_FALSE(range->isVisibleTo(&Form()));
    EXPECT_EQ(Label("LabelStatisticNbrOfVal"), QStringLiteral("120"));
}

class ExportShownRange : public RangeFigures {
protected:
    void SetUp() override {
        RangeFigures::SetUp();
        WriteRegInt(reg::kShowExportDlg, 0);
        // The analyser the series came from, as a memory read gives it.
        Main().CurrentDataList()->SetHeader("LF-Analyser", "99-0001", "3", "2.14",
                                            EncodeDate(2026, 3, 17),
                                            EncodeDate(2025, 11, 4) + EncodeTime(9, 12, 40, 0));
    }
    // "Export shown range..." with `file` chosen in the save dialog.
    void ExportRange(const QString& file) {
        // The answer for the save dialog is registered before Trigger. The callback fails the test
        // if the modal window is not a file dialog.
        uitest::AnswerNextModal([file](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
        });
        Trigger("DatabaseExportRange");
    }

    // The temporary folder is per test and holds the exported file, so the refusal test can check
    // that it stays empty.
    QTemporaryDir m_Folder;
};

TEST_F(ExportShownRange, WritesTheShownSamplesAsASeriesThatReadsBack) {
    const auto [first, last] = ZoomAbout(60, 4);
    const QString file = m_Folder.filePath(QStringLiteral("range.txt"));
    ExportRange(file);

    OrvDataList back;
    ASSERT_EQ(ReadTransferFile(back, QFile::encodeName(file).toStdString()),
              SourceReadResult::eRead);
    ASSERT_EQ(back.GetCount(), 1);
    auto* part = dynamic_cast<OrvAutoDataset*>(back.GetDataset(0));
    ASSERT_NE(part, nullptr);
    // The exported series holds the same inclusive span, last - first + 1 samples, that ZoomAbout
    // derived from the axis.
    ASSERT_EQ(part->GetSampleCount(), last - first + 1);
    const DateTime start = m_pSeries->GetDateTime() + first * kSecond;
    // The start may differ by at most a millisecond and the step by a microsecond of a second.
    EXPECT_NEAR(part->GetDateTime(), start, 1e-3 * kSecond);
    EXPECT_NEAR(part->GetStep(), kSecond, 1e-6 * kSecond);
    // The series starts at 10:00:00, one sample a second.
    const auto clock = [](int second) {
        char text[16];
        // Second 75 becomes "10:01:15"; minutes are second / 60 with no hour carry, which fits the
        // 120-sample series.
        std::snprintf(text, sizeof text, "10:%02d:%02d", second / 60, second % 60);
        return std::string(text);
    };
    EXPECT_EQ(part->GetComment(), "range " + clock(first) + ".." + clock(last) + " of MEM# 7");
    for (int i = 0; i < part->GetSampleCount(); ++i) {
        // Each exported sample is compared with the original at offset first, in value and in
        // validity.
        EXPECT_DOUBLE_EQ(part->GetSampleValue(i), m_pSeries->GetSampleValue(first + i)) << i;
        EXPECT_EQ(part->GetSampleValid(i), m_pSeries->GetSampleValid(first + i)) << i;
    }
}

TEST_F(ExportShownRange, RefusedWithTheReasonWhenNoSeriesIsSelected) {
    ShowOnly(uitest::MakeDataList({{3, 'N'}}));
    Form().RefreshView();
    // A current dataset exists, so the refusal below is checked while something is selected.
    ASSERT_NE(Main().CurrentDataList()->GetCurrent(), nullptr);
    auto seen = std::make_shared<uitest::SeenMessage>();
    uitest::AnswerNextMessageBox(QMessageBox::Ok, seen);
    Trigger("DatabaseExportRange");
    ASSERT_TRUE(seen->seen);
    EXPECT_EQ(seen->title, QStringLiteral("Ombrix Error"));
    EXPECT_TRUE(seen->text.startsWith(QStringLiteral("Select a timed series")))
        << seen->text.toStdString();
    EXPECT_TRUE(seen->text.endsWith(QStringLiteral("Nothing was written.")));
    // The export folder must stay empty.
    EXPECT_TRUE(QDir(m_Folder.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
