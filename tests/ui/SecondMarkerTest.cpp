// The second marker B beside the marker A on the charts of the running
// program: switched on from the View menu or its key, dragged with the mouse,
// kept over zooms and refreshes, placed on a new dataset, and drawn into the
// picture that is copied and printed.

#include "TimeChartFixture.h"

#include "core/base/SettingsStore.h"
#include "datasets/OrvVectorDataset.h"
#include "mainwindow/charts/ChartFFT.h"
#include "presentation/ViewSetupStruct.h"

#include <QTest>

using namespace ombrix;

namespace {

class SecondMarker : public uitest::TimeChartFixture {
protected:
    void SetUp() override {
        TimeChartFixture::SetUp();
        Start();
        ASSERT_TRUE(uitest::ShowActive(&Form()));
        ViewSetup().SetMarkerVisible(true);
        Form().ApplyViewSettings();
    }
    void TearDown() override {
        Form().SetSecondMarker(false);
        TimeChartFixture::TearDown();
    }

    QPointF PixelOf(int i) const {
        const GraphPoint& p = Graph()->View().Points().at(static_cast<std::size_t>(i));
        return {Graph()->xAxis->coordToPixel(p.x), Graph()->yAxis->coordToPixel(p.y)};
    }
    // Halfway up the plot: B is grabbed anywhere along its line.
    double MiddleY(OrvChart* chart) const { return chart->axisRect()->rect().center().y(); }

    ChartFFT* Spectrum() const { return Find<ChartFFT>("ChartFFT"); }
};

TEST_F(SecondMarker, TheMenuAndItsKeySwitchBOnAtTheEndsOfTheSeries) {
    OrvAutoDataset* series = ShowSeries(MakeSeries(Rising(60)));
    Graph()->replot();
    Form().UpdateActions();
    QAction* action = Action("ViewSecondMarker");
    ASSERT_TRUE(action->isEnabled());
    EXPECT_FALSE(action->isChecked());
    EXPECT_FALSE(Graph()->SecondMarkerAt());

    QTest::keyClick(&Form(), Qt::Key_B, Qt::ControlModifier);
    Form().UpdateActions();
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(series->GetCursor(), 0);
    EXPECT_EQ(series->GetSecondCursor(), 59);
    const std::optional<QPointF> b = Graph()->SecondMarkerAt();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->x(), PixelOf(59).x(), 0.5);
    EXPECT_EQ(Graph()->MarkerTextLines().size(), 3);

    // Off again: B goes, and the marker stays where it was.
    Trigger("ViewSecondMarker");
    EXPECT_FALSE(Action("ViewSecondMarker")->isChecked());
    EXPECT_EQ(series->GetSecondCursor(), -1);
    EXPECT_EQ(series->GetCursor(), 0);
    EXPECT_FALSE(Graph()->SecondMarkerAt());

    // Without the marker there is no second marker either.
    ViewSetup().SetMarkerVisible(false);
    Form().ApplyViewSettings();
    Form().UpdateActions();
    EXPECT_FALSE(Action("ViewSecondMarker")->isEnabled());
}

TEST_F(SecondMarker, DraggingBOnTheGraphMovesBAlone) {
    OrvAutoDataset* series = ShowSeries(MakeSeries(Rising(60)));
    Graph()->replot();
    Trigger("ViewSecondMarker");
    ASSERT_EQ(series->GetSecondCursor(), 59);
    series->SetCursor(10);
    Graph()->replot();
    const QStringList before = Graph()->MarkerTextLines();

    const double y = MiddleY(Graph());
    Drag(Graph(), QPointF(PixelOf(59).x(), y), QPointF(PixelOf(30).x() + 1, y));
    EXPECT_EQ(series->GetSecondCursor(), 30);
    EXPECT_EQ(series->GetCursor(), 10);
    EXPECT_NE(Graph()->MarkerTextLines(), before);

    // The marker is still dragged as before, B stays.
    Drag(Graph(), QPointF(PixelOf(10).x(), PixelOf(10).y() - 3),
         QPointF(PixelOf(20).x(), PixelOf(10).y()));
    EXPECT_EQ(series->GetCursor(), 20);
    EXPECT_EQ(series->GetSecondCursor(), 30);
}

TEST_F(SecondMarker, BStaysOnItsSampleThroughZoomRefreshAndZoomOut) {
    OrvAutoDataset* series = ShowSeries(MakeSeries(Rising(60)));
    Graph()->replot();
    Trigger("ViewSecondMarker");
    series->SetSecondCursor(25);
    series->SetCursor(15);

    Trigger("ViewZoomIn");
    const double middle = MiddleY(Graph());
    Drag(Graph(), QPointF(PixelOf(10).x(), middle - 100), QPointF(PixelOf(40).x(), middle + 100));
    ASSERT_TRUE(Graph()->Zoomed());
    Form().RefreshView();
    EXPECT_EQ(series->GetSecondCursor(), 25);
    EXPECT_EQ(series->GetCursor(), 15);
    // Drawn where the sample now lies on the zoomed axis.
    const std::optional<QPointF> b = Graph()->SecondMarkerAt();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->x(), PixelOf(25).x(), 0.5);

    // A drag on the zoomed chart reaches the sample under the mouse.
    Drag(Graph(), QPointF(PixelOf(25).x(), middle), QPointF(PixelOf(35).x(), middle));
    EXPECT_EQ(series->GetSecondCursor(), 35);

    Trigger("ViewZoomOut");
    Form().RefreshView();
    EXPECT_EQ(series->GetSecondCursor(), 35);
    ASSERT_TRUE(Graph()->SecondMarkerAt());
    EXPECT_NEAR(Graph()->SecondMarkerAt()->x(), PixelOf(35).x(), 0.5);
}

TEST_F(SecondMarker, ANewDatasetGetsAAndBAtItsEndsAndAnEarlierOneKeepsItsOwn) {
    auto list = uitest::MakeDataList({});
    auto first = MakeSeries(Rising(60));
    auto second = MakeSeries(Rising(20));
    OrvAutoDataset* a = first.get();
    OrvAutoDataset* b = second.get();
    list->Append(std::move(first));
    list->Append(std::move(second));
    ShowOnly(std::move(list));
    Select(a);
    Form().PageControlView().ActivatePage(eSheetGraph);
    Form().RefreshView();
    Trigger("ViewSecondMarker");
    a->SetSecondCursor(40);

    Select(b);
    ASSERT_EQ(Main().CurrentDataset(), b);
    EXPECT_EQ(b->GetCursor(), 0);
    EXPECT_EQ(b->GetSecondCursor(), 19);
    ASSERT_TRUE(Graph()->SecondMarkerAt());
    EXPECT_NEAR(Graph()->SecondMarkerAt()->x(), PixelOf(19).x(), 0.5);

    Select(a);
    EXPECT_EQ(a->GetSecondCursor(), 40);
    EXPECT_EQ(a->GetCursor(), 0);
}

TEST_F(SecondMarker, DraggingBOnTheSpectrumSnapsToTheLineUnderTheMouse) {
    auto* spectrum = dynamic_cast<OrvVectorDataset*>(FirstOfKind(eVector));
    ASSERT_NE(spectrum, nullptr);
    Select(spectrum);
    ASSERT_EQ(Form().ViewSheet(), eSheetFFT);
    Trigger("ViewSecondMarker");
    ChartFFT* chart = Spectrum();
    QTest::qWait(20);
    chart->replot();
    EXPECT_EQ(spectrum->GetCursor(), FirstDrawnLine(spectrum->GetDF()));
    EXPECT_EQ(spectrum->GetSecondCursor(), spectrum->GetElementCount() - 1);

    const int from = spectrum->GetElementCount() / 3;
    spectrum->SetSecondCursor(from);
    chart->replot();
    const double df = spectrum->GetDF();
    const double y = MiddleY(chart);
    const QPointF grab(chart->xAxis->coordToPixel(from * df), y);
    const QPointF drop(chart->xAxis->coordToPixel(spectrum->GetElementCount() / 2 * df) + 0.4, y);
    Drag(chart, grab, drop);
    EXPECT_EQ(spectrum->GetSecondCursor(),
              spectrum->FrequencyToIndex(chart->xAxis->pixelToCoord(drop.x())));
    EXPECT_NE(spectrum->GetSecondCursor(), from);
    EXPECT_EQ(spectrum->GetCursor(), FirstDrawnLine(df));
    ASSERT_TRUE(chart->SecondMarkerAt());
    EXPECT_NEAR(chart->SecondMarkerAt()->x(),
                chart->xAxis->coordToPixel(spectrum->GetSecondCursor() * df), 0.5);
}

// From the first to the last row at or below `top` holding red text.
int RedRowSpan(const QImage& image, int top) {
    int first = -1;
    int last = -1;
    for (int y = top; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::red)) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

// The columns of `image` within `band` holding at least `least` pixels of `color`.
std::vector<int> ColumnsOfColor(const QImage& image, const QColor& color, QRect band, int least) {
    std::vector<int> columns;
    for (int x = band.left(); x <= band.right(); ++x) {
        int count = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (image.pixelColor(x, y) == color) ++count;
        if (count >= least) columns.push_back(x);
    }
    return columns;
}

TEST_F(SecondMarker, TheCopiedPictureShowsBAtItsSampleAndTheFootOfBoth) {
    WriteRegInt(reg::kPrnOptInfo, 0);
    WriteRegInt(reg::kPrnOptComment, 0);
    OrvAutoDataset* series = ShowSeries(MakeSeries(Rising(60)));
    series->SetCursor(12);
    Graph()->replot();
    const QImage withoutB = Form().MakeViewBitmap();
    Trigger("ViewSecondMarker");
    series->SetSecondCursor(45);
    series->SetCursor(12);
    Graph()->replot();

    const QImage picture = Form().MakeViewBitmap();
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(picture.size(), Graph()->size());
    // Where sample 45 lies with the chart laid out over the whole picture, as
    // the picture lays it out (without the scroll bars' room).
    const QRect window = Graph()->viewport();
    Graph()->setViewport(QRect(QPoint(0, 0), picture.size()));
    Graph()->replot(QCustomPlot::rpImmediateRefresh);
    const double expectedX = std::round(PixelOf(45).x());
    const QRect plot = Graph()->axisRect()->rect();
    Graph()->setViewport(window);
    Graph()->replot(QCustomPlot::rpImmediateRefresh);

    // B's dashes run down its column, and nowhere else.
    const std::vector<int> columns =
        ColumnsOfColor(picture, OrvChart::SecondMarkerColor(), plot, plot.height() / 4);
    ASSERT_FALSE(columns.empty());
    for (int x : columns)
        EXPECT_NEAR(x, expectedX, 1.0);

    EXPECT_TRUE(ColumnsOfColor(withoutB, OrvChart::SecondMarkerColor(), plot, 1).empty());

    // The foot's text grows by the lines of B and B - A, as on the screen.
    const int footTop = plot.bottom() + 1;
    EXPECT_GT(RedRowSpan(picture, footTop), RedRowSpan(withoutB, footTop) + 8);
}

} // namespace
