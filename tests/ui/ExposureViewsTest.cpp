// The exposure figure in the running program: every view of the demo data
// that can be assessed shows its figure with the chosen standard named, a
// change of standard in the view settings reaches it, and in a chart's foot
// the figure stays clear of the marker text.

#include "MainWindowFixture.h"

#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvMatrixDataset.h"
#include "datasets/OrvNormalDataset.h"
#include "datasets/OrvVectorDataset.h"
#include "mainwindow/charts/ChartAxis.h"
#include "mainwindow/charts/ChartFFT.h"
#include "mainwindow/charts/ChartGraph.h"
#include "mainwindow/charts/ChartPlane.h"
#include "mainwindow/pages/ChartGraphPage.h"
#include "mainwindow/pages/ValuePage.h"
#include "mainwindow/views/ExposureNote.h"
#include "presentation/Exposure.h"
#include "presentation/ViewSetupStruct.h"

#include <QApplication>
#include <QLabel>

using namespace ombrix;

namespace {

// Starts the datalog so the demo data is loaded, shows the marker so each chart's foot also holds
// marker text, and chooses standard 0; a null chosen standard stops the test.
class ExposureViews : public uitest::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        StartDatalog();
        Form().resize(1100, 800);
        ViewSetup().SetMarkerVisible(true);
        ViewSetup().SetStandardIndex(0);
        Form().ApplyViewSettings();
        ASSERT_NE(ChosenStandard(ViewSetup()), nullptr);
    }

    // Events are processed after the refresh so layout and painting are done before anything is
    // read or grabbed.
    void ShowPage(int sheet) {
        Form().PageControlView().ActivatePage(sheet);
        Form().RefreshView();
        QApplication::processEvents();
    }

    // The first dataset of the current list with that MEM number, or nullptr; the tests assert on
    // the result.
    OrvDataset* Demo(int mem) const {
        OrvDataList* list = Main().CurrentDataList();
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetDataset(i)->GetMemNumber() == mem) return list->GetDataset(i);
        return nullptr;
    }

    // The text the views should show, worked out directly from an assessment with default options
    // under the chosen standard.
    static QString Expected(OrvDataset& dataset) {
        return QString::fromLatin1(
            ExposureText(AssessExposure(dataset, ChosenStandard(ViewSetup()), ExposureOptions{})));
    }

    // The figure stands on a line of its own at the bottom of the foot, below
    // the marker text: the rows it is painted in hold dark text and no red.
    static void ExpectClearOfTheMarkerText(OrvChart& chart) {
        // The foot is aligned to the bottom, so the note's lines take up the bottom of its
        // rectangle.
        QCPTextElement* foot = chart.FootElement();
        EXPECT_TRUE(foot->textFlags() & Qt::AlignBottom);
        EXPECT_FALSE(chart.MarkerTextLines().isEmpty()) << "the marker is shown";
        // The note's height is its line count times the font height: a text with one '\n' holds 2
        // lines.
        const int noteHeight = QFontMetrics(foot->font()).height() *
                               static_cast<int>(foot->text().count(QLatin1Char('\n')) + 1);
        // The marker text is measured in the chart font made italic at 10 points, and the foot
        // must have room for two such lines above the note.
        QFont markerFont = chart.font();
        markerFont.setItalic(true);
        markerFont.setPointSize(10);
        const QRect rect = foot->outerRect();
        EXPECT_GE(rect.height(), 2 * QFontMetrics(markerFont).height() + noteHeight);

        const QImage picture = chart.grab().toImage();
        // Rectangle coordinates are logical; the grabbed image is scaled by the device pixel
        // ratio, so each point is multiplied before reading.
        const double scale = picture.devicePixelRatio();
        int dark = 0, red = 0;
        // Scans only the bottom noteHeight rows of the foot: dark pixels (red and green below 90)
        // show the note is drawn, strongly red ones would be marker text.
        for (int y = rect.bottom() - noteHeight + 1; y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = picture.pixelColor(QPoint(x, y) * scale);
                if (c.red() < 90 && c.green() < 90) ++dark;
                if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++red;
            }
        EXPECT_GT(dark, 20) << "the note is painted";
        EXPECT_EQ(red, 0) << "the marker text runs into the note";
    }
};

TEST_F(ExposureViews, EveryAssessableViewShowsItsFigureWithTheStandard) {
    const QString standard = QString::fromLatin1(ChosenStandard(ViewSetup())->GetName());

    // A single value at 50 Hz (MEM# 1): the value page.
    OrvDataset* value = Demo(1);
    ASSERT_NE(value, nullptr);
    Select(value);
    ShowPage(eSheetValue);
    auto* valuePage = dynamic_cast<ValuePage*>(Form().InstalledViewPage(eSheetValue));
    ASSERT_NE(valuePage, nullptr);
    EXPECT_EQ(valuePage->ExposureLabel()->text(), Expected(*value));
    EXPECT_TRUE(
        valuePage->ExposureLabel()->text().startsWith(QStringLiteral("Ratio to the limit ")));
    EXPECT_TRUE(valuePage->ExposureLabel()->text().contains(standard));
    EXPECT_TRUE(valuePage->ExposureLabel()->isVisible());

    // A series (MEM# 6): the graph's foot.
    OrvDataset* series = Demo(6);
    ASSERT_NE(series, nullptr);
    Select(series);
    ShowPage(eSheetGraph);
    ChartGraph& graph =
        dynamic_cast<ChartGraphPage*>(Form().InstalledViewPage(eSheetGraph))->Chart();
    EXPECT_EQ(graph.FootElement()->text(),
              QString::fromLatin1(FootLines(Expected(*series).toStdString())));
    EXPECT_TRUE(graph.FootElement()->text().contains(QStringLiteral("\n2 values !O")))
        << graph.FootElement()->text().toStdString();
    EXPECT_TRUE(graph.FootElement()->text().startsWith(QStringLiteral("Largest ratio ")));
    ExpectClearOfTheMarkerText(graph);

    // A spectrum in tesla: the spectrum's foot.
    OrvVectorDataset* spectrum = nullptr;
    // Stops at the first vector dataset whose unit is not percent.
    for (int i = 0; i < Main().CurrentDataList()->GetCount() && !spectrum; ++i) {
        auto* candidate = dynamic_cast<OrvVectorDataset*>(Main().CurrentDataList()->GetDataset(i));
        if (candidate && candidate->GetUnit() != eUnitPercent) spectrum = candidate;
    }
    ASSERT_NE(spectrum, nullptr);
    Select(spectrum);
    ShowPage(eSheetFFT);
    auto* fft = dynamic_cast<ChartFFTPage*>(Form().InstalledViewPage(eSheetFFT));
    // The spectrum's foot holds the expected text as it is, without FootLines.
    EXPECT_EQ(fft->Chart()->FootElement()->text(), Expected(*spectrum));
    EXPECT_TRUE(fft->Chart()->FootElement()->text().startsWith(QStringLiteral("Exposure index ")));
    EXPECT_TRUE(fft->Chart()->FootElement()->text().contains(standard));
    ExpectClearOfTheMarkerText(*fft->Chart());

    // A grid with frequencies (MEM# 9): the plane's and the axis' foot.
    OrvDataset* grid = Demo(9);
    ASSERT_NE(grid, nullptr);
    Select(grid);
    for (int sheet : {eSheetPlane, eSheetAxis}) {
        SCOPED_TRACE(sheet);
        ShowPage(sheet);
        // Both pages' charts are cast to OrvChart so one check covers both; the two branches of
        // the conditional need a common type.
        OrvChart* chart =
            sheet == eSheetPlane
                ? static_cast<OrvChart*>(
                      dynamic_cast<ChartPlanePage*>(Form().InstalledViewPage(sheet))->Chart())
                : static_cast<OrvChart*>(
                      dynamic_cast<ChartAxisPage*>(Form().InstalledViewPage(sheet))->Chart());
        EXPECT_EQ(chart->FootElement()->text(), Expected(*grid));
        EXPECT_TRUE(chart->FootElement()->text().contains(QStringLiteral(" at X ")));
    }
}

TEST_F(ExposureViews, AnotherStandardChosenReachesTheShownFigure) {
    // At least two standards are needed to switch between them.
    ASSERT_GE(ViewSetup().GetStandardCount(), 2);
    OrvDataset* value = Demo(1);
    ASSERT_NE(value, nullptr);
    Select(value);
    ShowPage(eSheetValue);
    auto* page = dynamic_cast<ValuePage*>(Form().InstalledViewPage(eSheetValue));
    // The same page object is read again after the settings change.
    const QString first = page->ExposureLabel()->text();

    ViewSetup().SetStandardIndex(1);
    Form().ApplyViewSettings();
    Form().RefreshView();
    const QString second = page->ExposureLabel()->text();
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.contains(QString::fromLatin1(ViewSetup().GetStandard(1)->GetName())))
        << second.toStdString();

    // An index past the list: the page says there is no standard.
    ViewSetup().SetStandardIndex(ViewSetup().GetStandardCount() + 3);
    Form().ApplyViewSettings();
    Form().RefreshView();
    EXPECT_EQ(page->ExposureLabel()->text(), QStringLiteral("Exposure: no standard: not assessed"));
}

} // namespace
