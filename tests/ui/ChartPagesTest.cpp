// The charts of the view pages as the user meets them on the demo data: laid
// out inside their page and clear of their scroll bars at the first showing,
// after other pages and after a resize, every pixel painted; the plane in its
// true proportions at once; the scroll bars moving the way their arrows point;
// a zoom that never leaves another dataset's chart empty; and the value axis
// following a scrolled time window.

#include "MainWindowFixture.h"

#include "datasets/OrvAutoDataset.h"
#include "mainwindow/charts/ChartAxis.h"
#include "mainwindow/charts/ChartFFT.h"
#include "mainwindow/charts/ChartGraph.h"
#include "mainwindow/charts/ChartPlane.h"
#include "mainwindow/rules/MainWindowRules.h"
#include "presentation/ViewSetupStruct.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <string>

using namespace ombrix;

namespace {

constexpr double kSecond = 1.0 / 86400.0;

class ChartPages : public uitest::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        m_SavedView = ViewSetup().GetImage();
        ASSERT_NO_FATAL_FAILURE(StartDatalog());
        ViewSetup().SetDefaults();
        ViewSetup().SetMarkerVisible(true);
        Form().ApplyViewSettings();
        Settle();
    }
    void TearDown() override {
        ViewSetup().SetImage(std::string_view(reinterpret_cast<const char*>(m_SavedView.data()),
                                              m_SavedView.size()));
        MainWindowFixture::TearDown();
    }

    // Lets the window lay itself out and paint, as the event loop does.
    static void Settle() {
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
    }
    OrvDataset* ByNumber(int number) const {
        OrvDataList* list = Main().CurrentDataList();
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetDataset(i)->GetMemNumber() == number) return list->GetDataset(i);
        return nullptr;
    }
    // Clicks the dataset in the tree, then the tab of `sheet`, as the user does.
    void Show(int number, int sheet) {
        Select(ByNumber(number));
        Settle();
        QTabBar* tabs = Form().PageControlView().TabBar();
        const int tab = static_cast<int>(
            std::find(kViewTabOrder.begin(), kViewTabOrder.end(), sheet) - kViewTabOrder.begin());
        if (tabs->currentIndex() != tab)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        Settle();
        ASSERT_EQ(Form().ViewSheet(), sheet);
    }

    template <class Chart> Chart* ChartNamed(const char* name) const { return Find<Chart>(name); }
    ChartGraph* Graph() const { return ChartNamed<ChartGraph>("ChartGraph"); }
    ChartFFT* Spectrum() const { return ChartNamed<ChartFFT>("ChartFFT"); }
    ChartAxis* Axis() const { return ChartNamed<ChartAxis>("ChartAxis"); }
    ChartPlane* Plane() const { return ChartNamed<ChartPlane>("ChartPlane"); }

    // The chart as the screen shows it, over a colour it never paints: every
    // pixel still of that colour was left unpainted (old pixels on a screen).
    static QImage OverUnpainted(QWidget* chart) {
        QImage image(chart->size(), QImage::Format_RGB32);
        image.fill(kUnpainted);
        chart->render(&image);
        return image;
    }
    static int UnpaintedPixels(const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kUnpainted.rgb()) ++count;
        return count;
    }

    // What the chart draws lies inside its own widget, inside the page that
    // shows it, and clear of its scroll bars; the marker text's two lines lie
    // in the chart's foot.
    void ExpectLaidOutInPlace(OrvChart* chart, const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(chart->isVisible());
        const QRect inPage(chart->mapTo(&Form().PageControlView(), QPoint(0, 0)), chart->size());
        EXPECT_TRUE(Form().PageControlView().rect().contains(inPage))
            << "chart " << inPage.width() << "x" << inPage.height() << " in a page of "
            << Form().PageControlView().width() << "x" << Form().PageControlView().height();
        const QRect inWindow(Form().PageControlView().mapTo(&Form(), QPoint(0, 0)),
                             Form().PageControlView().size());
        EXPECT_TRUE(Form().rect().contains(inWindow));

        const QRect drawn = chart->viewport();
        EXPECT_TRUE(chart->rect().contains(drawn));
        EXPECT_EQ(chart->plotLayout()->outerRect(), drawn);
        EXPECT_TRUE(drawn.contains(chart->axisRect()->outerRect()));
        EXPECT_TRUE(drawn.contains(chart->FootElement()->outerRect()));
        if (QScrollBar* h = chart->HorizontalScrollBar()) {
            EXPECT_LE(chart->FootElement()->outerRect().bottom(), h->geometry().top());
            EXPECT_LT(chart->axisRect()->outerRect().bottom(), h->geometry().top());
        }
        if (QScrollBar* v = chart->VerticalScrollBar()) {
            EXPECT_LT(chart->axisRect()->outerRect().right(), v->geometry().left());
        }
        const QStringList lines = chart->MarkerTextLines();
        if (!lines.isEmpty()) {
            QFont font = chart->font();
            font.setItalic(true);
            font.setPointSize(10);
            const QFontMetrics metrics(font);
            const QRect foot = chart->FootElement()->outerRect();
            EXPECT_LE(foot.top() + static_cast<int>(lines.size()) * metrics.height(),
                      foot.bottom() + 1);
        }
        const QImage picture = OverUnpainted(chart);
        EXPECT_EQ(UnpaintedPixels(picture), 0);
    }

    // The picture of the view ("Copy to clipboard", the printed page) holds
    // both lines of the chart's marker text, left of its vertical scroll bar.
    void ExpectBothFootLinesInThePicture(OrvChart* chart) {
        ASSERT_EQ(chart->MarkerTextLines().size(), 2);
        const QImage picture = Form().MakeViewBitmap();
        ASSERT_FALSE(picture.isNull());
        // The chart is the bottom of the picture.
        const int footTop =
            picture.height() - chart->height() + chart->FootElement()->outerRect().top();
        // Rows of the foot across red text, in runs: one run per line (a row
        // with a few red pixels only crosses the descenders).
        constexpr int kRowAcrossText = 10;
        int runs = 0;
        int rightmost = 0;
        bool inRun = false;
        for (int y = footTop; y < picture.height(); ++y) {
            int redPixels = 0;
            for (int x = 0; x < chart->width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 90 && c.blue() < 90) {
                    ++redPixels;
                    rightmost = std::max(rightmost, x);
                }
            }
            const bool red = redPixels >= kRowAcrossText;
            if (red && !inRun) ++runs;
            inRun = red;
        }
        EXPECT_EQ(runs, 2) << "both lines of the marker text";
        EXPECT_LT(rightmost, chart->VerticalScrollBar()->geometry().left());
    }

    static constexpr QColor kUnpainted = QColor(255, 0, 255);
    ViewSetupStruct::Image m_SavedView{};
};

// ---- laid out in place ---------------------------------------------------------------------

TEST_F(ChartPages, ChartsLieInsideTheirPagesClearOfTheScrollBarsAfterEveryChange) {
    Form().resize(1180, 860);
    Settle();
    // The first spectrum: both foot lines above the horizontal scroll bar.
    ASSERT_NO_FATAL_FAILURE(Show(13, eSheetFFT));
    ExpectLaidOutInPlace(Spectrum(), "first spectrum");
    ASSERT_NO_FATAL_FAILURE(Show(6, eSheetGraph));
    ExpectLaidOutInPlace(Graph(), "first series");
    ASSERT_NO_FATAL_FAILURE(Show(6, eSheetHistogram));
    ASSERT_NO_FATAL_FAILURE(Show(6, eSheetGraph));
    ExpectLaidOutInPlace(Graph(), "graph after the histogram");
    // A grid shown, then a spectrum: the spectrum keeps to its page.
    ASSERT_NO_FATAL_FAILURE(Show(9, eSheetAxis));
    ExpectLaidOutInPlace(Axis(), "first grid line");
    ASSERT_NO_FATAL_FAILURE(Show(9, eSheetPlane));
    ExpectLaidOutInPlace(Plane(), "first plane");
    ASSERT_NO_FATAL_FAILURE(Show(14, eSheetFFT));
    ExpectLaidOutInPlace(Spectrum(), "spectrum after a grid");
    ExpectBothFootLinesInThePicture(Spectrum());
    ASSERT_NO_FATAL_FAILURE(Show(6, eSheetGraph));
    ExpectLaidOutInPlace(Graph(), "series after a grid");

    // The same after the window changed its size, smaller and larger.
    for (const QSize size : {QSize(900, 700), QSize(1260, 900)}) {
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        Form().resize(size);
        Settle();
        ExpectLaidOutInPlace(Graph(), "graph resized to " + at);
        ASSERT_NO_FATAL_FAILURE(Show(14, eSheetFFT));
        ExpectLaidOutInPlace(Spectrum(), "spectrum at " + at);
        ASSERT_NO_FATAL_FAILURE(Show(9, eSheetAxis));
        Form().resize(size - QSize(20, 20));
        Settle();
        ExpectLaidOutInPlace(Axis(), "grid line resized from " + at);
        ASSERT_NO_FATAL_FAILURE(Show(6, eSheetGraph));
    }
}

// ---- the plane ---------------------------------------------------------------------------------

TEST_F(ChartPages, PlaneKeepsTheGridsProportionsFromItsFirstShowing) {
    const auto expectTrueProportions = [this](const std::string& when) {
        SCOPED_TRACE(when);
        ChartPlane* chart = Plane();
        const double perX =
            std::fabs(chart->xAxis->coordToPixel(1) - chart->xAxis->coordToPixel(0));
        const double perY =
            std::fabs(chart->yAxis->coordToPixel(1) - chart->yAxis->coordToPixel(0));
        ASSERT_GT(perX, 10);
        EXPECT_NEAR(perX / perY, 1.0, 0.01) << perX << " px per X index, " << perY << " per Y";
        // One of the axes ends where the grid does (its last index + 0.7).
        const PlaneChart& plane = chart->Plane();
        int lastH = 0;
        int lastW = 0;
        for (const PlaneBubble& bubble : plane.bubbles) {
            lastH = std::max(lastH, bubble.h);
            lastW = std::max(lastW, bubble.w);
        }
        const double xEnd = chart->xAxis->range().upper;
        const double yEnd = chart->yAxis->range().upper;
        EXPECT_TRUE(std::fabs(xEnd - (lastH + 0.7)) < 0.01 ||
                    std::fabs(yEnd - (lastW + 0.7)) < 0.01)
            << "X runs to " << xEnd << ", Y to " << yEnd;
        EXPECT_GE(xEnd, lastH + 0.7 - 0.01);
        EXPECT_GE(yEnd, lastW + 0.7 - 0.01);
    };
    ASSERT_NO_FATAL_FAILURE(Show(9, eSheetPlane));
    expectTrueProportions("first showing");
    Form().resize(Form().size() + QSize(160, -60));
    Settle();
    expectTrueProportions("after a resize");
    ASSERT_NO_FATAL_FAILURE(Show(10, eSheetPlane));
    expectTrueProportions("another grid");
}

// ---- scroll bars and zoom ---------------------------------------------------------------------

// The parts of a scroll bar where the style puts them.
QRect ScrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

void ZoomTo(OrvChart* chart, const QRect& pixels) {
    chart->ZoomToRect(pixels);
    ASSERT_TRUE(chart->Zoomed());
}

TEST_F(ChartPages, ScrollBarArrowsMoveTheViewTheWayTheyPoint) {
    ASSERT_NO_FATAL_FAILURE(Show(6, eSheetGraph));
    ChartGraph* chart = Graph();
    const QRect plot = chart->axisRect()->rect();
    ASSERT_NO_FATAL_FAILURE(ZoomTo(chart, QRect(plot.left() + plot.width() / 3, plot.top() + 40,
                                                plot.width() / 4, plot.height() / 3)));
    Settle();
    struct Arrow {
        QScrollBar* bar;
        QStyle::SubControl part;
        QCPAxis* axis;
        int direction; // +1: the axis shows higher values
    };
    for (const Arrow& arrow :
         {Arrow{chart->VerticalScrollBar(), QStyle::SC_ScrollBarSubLine, chart->yAxis, +1},
          Arrow{chart->VerticalScrollBar(), QStyle::SC_ScrollBarAddLine, chart->yAxis, -1},
          Arrow{chart->HorizontalScrollBar(), QStyle::SC_ScrollBarAddLine, chart->xAxis, +1},
          Arrow{chart->HorizontalScrollBar(), QStyle::SC_ScrollBarSubLine, chart->xAxis, -1}}) {
        SCOPED_TRACE(arrow.bar->objectName().toStdString() + (arrow.direction > 0 ? " +" : " -"));
        ASSERT_TRUE(arrow.bar->isEnabled());
        const QRect button = ScrollBarPart(arrow.bar, arrow.part);
        const QRect thumbBefore = ScrollBarPart(arrow.bar, QStyle::SC_ScrollBarSlider);
        const double before = arrow.axis->range().lower;
        for (int click = 0; click < 3; ++click)
            QTest::mouseClick(arrow.bar, Qt::LeftButton, {}, button.center());
        const QRect thumbAfter = ScrollBarPart(arrow.bar, QStyle::SC_ScrollBarSlider);
        const double after = arrow.axis->range().lower;
        EXPECT_EQ(after > before ? 1 : after < before ? -1 : 0, arrow.direction);
        if (arrow.bar->orientation() == Qt::Vertical)
            // The thumb goes where the arrow points: up for higher values.
            EXPECT_EQ(thumbAfter.top() < thumbBefore.top() ? 1 : -1, arrow.direction);
        else
            EXPECT_EQ(thumbAfter.left() > thumbBefore.left() ? 1 : -1, arrow.direction);
    }
}

// The main series of a chart still shows inside the chart's ranges.
bool ShowsData(QCPAbstractPlottable* series) {
    bool found = false;
    const QCPRange values = series->getValueRange(found, QCP::sdBoth, series->keyAxis()->range());
    const QCPRange shown = series->valueAxis()->range();
    return found && values.upper >= shown.lower && values.lower <= shown.upper;
}

TEST_F(ChartPages, AZoomOnOneDatasetNeverLeavesAnotherOneEmpty) {
    struct Case {
        int sheet;
        int zoomedOn;
        int next;
        QRectF share; // of the plot, zoomed
    };
    for (const Case& c : {Case{eSheetGraph, 6, 7, QRectF(0.1, 0.1, 0.3, 0.8)},
                          Case{eSheetFFT, 14, 13, QRectF(0.75, 0.5, 0.2, 0.45)},
                          Case{eSheetAxis, 9, 10, QRectF(0.0, 0.05, 0.4, 0.3)}}) {
        SCOPED_TRACE("#" + std::to_string(c.zoomedOn) + " then #" + std::to_string(c.next));
        ASSERT_NO_FATAL_FAILURE(Show(c.zoomedOn, c.sheet));
        OrvChart* chart = c.sheet == eSheetGraph ? static_cast<OrvChart*>(Graph())
                          : c.sheet == eSheetFFT ? static_cast<OrvChart*>(Spectrum())
                                                 : static_cast<OrvChart*>(Axis());
        QCPAbstractPlottable* series = c.sheet == eSheetGraph ? Graph()->SeriesGraph()
                                       : c.sheet == eSheetFFT ? Spectrum()->FFTSeries()
                                                              : Axis()->SeriesAxis();
        const QRect plot = chart->axisRect()->rect();
        ASSERT_NO_FATAL_FAILURE(
            ZoomTo(chart, QRect(plot.left() + static_cast<int>(c.share.left() * plot.width()),
                                plot.top() + static_cast<int>(c.share.top() * plot.height()),
                                static_cast<int>(c.share.width() * plot.width()),
                                static_cast<int>(c.share.height() * plot.height()))));
        ASSERT_NO_FATAL_FAILURE(Show(c.next, c.sheet));
        EXPECT_TRUE(ShowsData(series))
            << "x " << chart->xAxis->range().lower << ".." << chart->xAxis->range().upper << ", y "
            << chart->yAxis->range().lower << ".." << chart->yAxis->range().upper;
        if (!chart->Zoomed()) {
            EXPECT_FALSE(Form().Zoom().GraphZoomed());
        }
        Trigger("ViewZoomOut");
    }
}

TEST_F(ChartPages, AutomaticValueAxisFollowsTheScrolledTimeWindow) {
    ViewSetup().SetXAutoScale(0, false);
    ViewSetup().SetGraphXOffset(0);
    ViewSetup().SetGraphXLength(60);
    ViewSetup().SetYAutoScale(true);
    Form().ApplyViewSettings();
    ASSERT_NO_FATAL_FAILURE(Show(6, eSheetGraph));
    ChartGraph* chart = Graph();
    QScrollBar* bar = chart->HorizontalScrollBar();
    ASSERT_TRUE(bar->isEnabled());
    const std::vector<GraphPoint>& points = chart->View().Points();
    const auto largest =
        std::max_element(points.begin(), points.end(),
                         [](const GraphPoint& a, const GraphPoint& b) { return a.y < b.y; });
    // The window scrolled to the overdrive: half a minute before it.
    const double span = points.back().x - points.front().x;
    const int position =
        static_cast<int>((largest->x - 30 * kSecond - points.front().x) * 100 / span);
    bar->setValue(position);
    Settle();
    ASSERT_LE(chart->xAxis->range().lower, largest->x);
    ASSERT_GE(chart->xAxis->range().upper, largest->x);
    EXPECT_GE(chart->yAxis->range().upper, largest->y);
    // The window back at the start: the axis narrows to the quiet values again.
    bar->setValue(0);
    Settle();
    double quietLargest = 0;
    for (const GraphPoint& p : points)
        if (p.x <= chart->xAxis->range().upper) quietLargest = std::max(quietLargest, p.y);
    EXPECT_LT(chart->yAxis->range().upper, largest->y);
    EXPECT_GE(chart->yAxis->range().upper, quietLargest);
}

} // namespace
