// What the views show and what their pictures carry, in the running program:
// the titles of the time graph, spectrum and axis views, the limit curve named
// in the spectrum's legend, the line or plane named on a grid's statistic and
// histogram, the picture of a chart (clipboard, print, report) as the chart
// alone on white with its marker, and a large background picture.

#include "MainWindowFixture.h"

#include "../model/ViewFixtures.h"

#include "datasets/OrvMatrixDataset.h"
#include "mainwindow/charts/ChartAxis.h"
#include "mainwindow/charts/ChartFFT.h"
#include "mainwindow/charts/ChartGraph.h"
#include "mainwindow/charts/OrvChart.h"
#include "mainwindow/charts/PlaneBackground.h"
#include "mainwindow/charts/SelectionGroupsWidget.h"
#include "mainwindow/pages/ChartGraphPage.h"
#include "mainwindow/pages/HistogramPage.h"
#include "presentation/BackgroundImage.h"
#include "presentation/OrvStandard.h"
#include "presentation/ViewSetupStruct.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <set>

using namespace ombrix;

namespace {

class ViewPictures : public uitest::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        StartDatalog();
        Form().resize(1100, 800);
        ViewSetup().SetDefaults();
        Form().ApplyViewSettings();
    }
    void TearDown() override {
        ViewSetup().SetBackgroundPicture(nullptr);
        MainWindowFixture::TearDown();
    }

    void Show(OrvDataset* dataset, int sheet) {
        ASSERT_TRUE(dataset);
        Select(dataset);
        Form().PageControlView().ActivatePage(sheet);
        Form().RefreshView();
        QApplication::processEvents();
    }

    OrvChart* ChartOf(int sheet) const {
        return qobject_cast<OrvChart*>(Form().InstalledViewPage(sheet)->PictureSource());
    }

    // The view pages with a chart that zooms and scrolls, with a dataset of
    // the demo memory that they show.
    struct ZoomableView {
        int sheet;
        Code kind;
        const char* name;
    };
    static constexpr ZoomableView kZoomableViews[] = {
        {eSheetGraph, eAuto, "graph"}, {eSheetFFT, eVector, "fft"}, {eSheetAxis, eMatrix, "axis"}};
};

bool IsBlue(QRgb pixel) {
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

// The titles of the three charts that zoom read alike: blue, bold, 16 px.
TEST_F(ViewPictures, TitlesOfGraphSpectrumAndAxisAreBlueBoldSixteenPixels) {
    for (const ZoomableView& view : kZoomableViews) {
        SCOPED_TRACE(view.name);
        Show(FirstOfKind(view.kind), view.sheet);
        OrvChart* chart = ChartOf(view.sheet);
        ASSERT_TRUE(chart);
        const QFont font = chart->TitleElement()->font();
        EXPECT_EQ(font.pixelSize(), 16);
        EXPECT_TRUE(font.bold());
        EXPECT_EQ(chart->TitleElement()->textColor(), QColor(Qt::blue));

        // Painted blue, in the row above the plot.
        chart->replot();
        const QImage painted = chart->grab().toImage();
        const QRect title = chart->TitleElement()->outerRect();
        ASSERT_FALSE(chart->TitleElement()->text().isEmpty());
        int blue = 0;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x)
                if (IsBlue(painted.pixel(x, y))) ++blue;
        EXPECT_GT(blue, 20);
    }
}

// The limit curve is listed in the legend under its standard's name, and only
// while it is drawn.
TEST_F(ViewPictures, TheLimitCurveIsNamedInTheSpectrumLegend) {
    ViewSetup().SetStandardVisible(true);
    ViewSetup().SetStandardIndex(0);
    ViewSetup().SetFFTXLog(true);
    ViewSetup().SetYLog(true);
    Form().ApplyViewSettings();
    const OrvStandard* standard = ViewSetup().GetStandard(0);
    ASSERT_TRUE(standard);
    OrvDataList* list = Main().CurrentDataList();
    OrvVectorDataset* absolute = nullptr;
    for (int i = 0; i < list->GetCount() && !absolute; ++i) {
        auto* spectrum = dynamic_cast<OrvVectorDataset*>(list->GetDataset(i));
        if (spectrum && spectrum->GetUnit() != eUnitPercent) absolute = spectrum;
    }
    Show(absolute, eSheetFFT);
    auto* chart = dynamic_cast<ChartFFT*>(ChartOf(eSheetFFT));
    ASSERT_TRUE(chart);
    ASSERT_GT(chart->StandardSeries()->dataCount(), 0);
    const QString name = QString::fromLatin1(standard->GetName());
    EXPECT_TRUE(chart->legend->visible());
    ASSERT_TRUE(chart->legend->hasItemWithPlottable(chart->StandardSeries()));
    EXPECT_EQ(chart->StandardSeries()->name(), name);
    EXPECT_EQ(chart->legend->itemWithPlottable(chart->StandardSeries())->plottable()->name(), name);

    // On a linear value axis no curve is drawn and none is named.
    ViewSetup().SetYLog(false);
    Form().ApplyViewSettings();
    EXPECT_EQ(chart->StandardSeries()->dataCount(), 0);
    EXPECT_FALSE(chart->legend->hasItemWithPlottable(chart->StandardSeries()));
}

// The statistic and the histogram of a grid say which line or plane their
// figures cover, and follow the selection.
TEST_F(ViewPictures, GridStatisticAndHistogramNameTheirLineOrPlane) {
    // A timed series has no such line.
    Show(FirstOfKind(eAuto), eSheetStatistic);
    auto* selection = Find<QLabel>("LabelStatisticSelection");
    ASSERT_TRUE(selection);
    QWidget* statisticPage = Form().ViewPageHost(eSheetStatistic);
    EXPECT_FALSE(selection->isVisibleTo(statisticPage));

    std::vector<test::GridPoint> points;
    for (int y = 0; y <= 2; ++y)
        for (int x = 0; x <= 3; ++x)
            points.push_back({x, y, 0, 1.0 + x + 10.0 * y});
    const char saved = OrvDataset::TransferSeparator();
    OrvDataset::SetTransferSeparator(';');
    auto made = test::MakeGrid(points);
    OrvDataset::SetTransferSeparator(saved);
    OrvMatrixDataset* grid = made.get();
    auto gridList = std::make_unique<OrvDataList>();
    gridList->Append(std::move(made));
    ShowOnly(std::move(gridList));
    Show(grid, eSheetStatistic);
    EXPECT_TRUE(selection->isVisibleTo(statisticPage));
    EXPECT_EQ(selection->text(), QStringLiteral("Axis X (Y = 0, Z = 0)"));

    Find<QRadioButton>("RadioButtonPlaneXY")->click();
    QApplication::processEvents();
    EXPECT_EQ(selection->text(), QStringLiteral("Plane XY (Z = 0)"));

    Form().PageControlView().ActivatePage(eSheetHistogram);
    Form().RefreshView();
    OrvChart* histogram = ChartOf(eSheetHistogram);
    ASSERT_TRUE(histogram);
    EXPECT_TRUE(histogram->TitleElement()->text().endsWith(QStringLiteral("\nPlane XY (Z = 0)")))
        << histogram->TitleElement()->text().toStdString();
}

// The colours a scroll bar is painted in, apart from white.
std::set<QRgb> ScrollBarColours(QScrollBar* bar) {
    std::set<QRgb> colours;
    const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) colours.insert(image.pixel(x, y));
    return colours;
}

// The picture of a chart (clipboard, printed page, report) is the chart alone
// on white: where the window has its scroll bars, the picture has none of
// their colours, and no black band runs along its right and bottom edges. The
// marker and its text are in the picture as in the window.
TEST_F(ViewPictures, ChartPicturesHaveNoScrollBarsNoBlackBandAndTheMarker) {
    WriteRegInt(reg::kPrnOptInfo, 0);
    WriteRegInt(reg::kPrnOptComment, 0);
    ViewSetup().SetMarkerVisible(true);
    Form().ApplyViewSettings();
    for (const ZoomableView& view : kZoomableViews) {
        SCOPED_TRACE(view.name);
        Show(FirstOfKind(view.kind), view.sheet);
        OrvChart* chart = ChartOf(view.sheet);
        ASSERT_TRUE(chart);
        const QImage picture = Form().MakeViewBitmap().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), chart->size());

        for (QScrollBar* bar : {chart->HorizontalScrollBar(), chart->VerticalScrollBar()}) {
            const std::set<QRgb> colours = ScrollBarColours(bar);
            ASSERT_FALSE(colours.empty());
            const QRect place = bar->geometry();
            int same = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    if (colours.count(picture.pixel(x, y))) ++same;
            EXPECT_LT(same, place.width() * place.height() / 20)
                << bar->objectName().toStdString() << " shows in the picture";
        }
        int black = 0;
        for (int i = 1; i <= 4; ++i) {
            for (int y = 0; y < picture.height(); ++y)
                if (picture.pixel(picture.width() - i, y) == qRgb(0, 0, 0)) ++black;
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, picture.height() - i) == qRgb(0, 0, 0)) ++black;
        }
        EXPECT_EQ(black, 0);
        // The top left corner is the white ground.
        EXPECT_EQ(picture.pixel(1, 1), qRgb(255, 255, 255));

        // The marker text in the foot and the cross are drawn: without the
        // marker the picture differs there.
        ASSERT_FALSE(chart->MarkerTextLines().isEmpty());
        ViewSetup().SetMarkerVisible(false);
        Form().ApplyViewSettings();
        const QImage plain = Form().MakeViewBitmap().convertToFormat(QImage::Format_RGB32);
        ViewSetup().SetMarkerVisible(true);
        Form().ApplyViewSettings();
        ASSERT_EQ(plain.size(), picture.size());
        int redInMarked = 0;
        int redInPlain = 0;
        const int footTop = picture.height() * 3 / 4;
        for (int y = footTop; y < picture.height(); ++y)
            for (int x = picture.width() / 2; x < picture.width(); ++x) {
                if (picture.pixel(x, y) == qRgb(255, 0, 0)) ++redInMarked;
                if (plain.pixel(x, y) == qRgb(255, 0, 0)) ++redInPlain;
            }
        EXPECT_GT(redInMarked, redInPlain + 20) << "marker text";
    }
}

// A photograph of many million pixels, beyond what the image reader decodes
// whole, loads reduced to 512 pixels on its longer side; a file that is no
// picture is reported with the reason.
TEST_F(ViewPictures, ALargePhotographLoadsReducedAndAFailureSaysWhy) {
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    {
        QImage image(4000, 3000, QImage::Format_RGB32);
        image.fill(qRgb(30, 140, 60));
        ASSERT_TRUE(image.save(photo, "JPEG", 50));
    }
    // The reader's limit below the photograph's decoded size (46 MB), as a
    // phone photo of 8000 x 6000 pixels stands beyond the default limit.
    const int savedLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(16);
    PlaneBackground& background = Form().Background();
    const QString loaded = background.LoadFile(photo, &Form());
    QImageReader::setAllocationLimit(savedLimit);
    EXPECT_EQ(loaded, QStringLiteral("photo.jpg"));
    EXPECT_EQ(BackgroundImageOf(ViewSetup()).size(), QSize(512, 384));
    EXPECT_EQ(QColor(BackgroundImageOf(ViewSetup()).pixel(100, 100)).green() > 100, true);

    QFile junk(folder.filePath(QStringLiteral("junk.jpg")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no picture at all");
    junk.close();
    auto seen = std::make_shared<uitest::SeenMessage>();
    uitest::AnswerNextMessageBox(QMessageBox::Ok, seen);
    EXPECT_TRUE(background.LoadFile(junk.fileName(), &Form()).isEmpty());
    EXPECT_TRUE(seen->seen);
    EXPECT_EQ(seen->title, QStringLiteral("Ombrix Error"));
    EXPECT_TRUE(
        seen->text.startsWith(QStringLiteral("The picture \"junk.jpg\" cannot be loaded:\n")))
        << seen->text.toStdString();
    EXPECT_GT(seen->text.size(),
              QStringLiteral("The picture \"junk.jpg\" cannot be loaded:\n").size());
}

} // namespace
