// A long series on a narrow chart: the line drawn column by column must show
// what stroking every piece would, and the value range it reports for the
// axes must be the one its points have.

#include "mainwindow/charts/DenseLineGraph.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

using namespace ombrix;

namespace {

// Painted compares against this exact colour, so only pixels the pen covers fully count;
// anti-aliased edge pixels of another shade read as unpainted.
const QColor kLine(0, 0, 255);

// Holds a 400 by 300 plot with one DenseLineGraph whose value axis is fixed at 0 to 10, so Row can
// turn a value into a pixel row; each test sets its own key range.
struct Chart {
    QCustomPlot plot;
    DenseLineGraph* graph;
    // The graph is made on the plot's axes and never deleted here; QCustomPlot owns plottables
    // created on its axes.
    Chart() : graph(new DenseLineGraph(plot.xAxis, plot.yAxis)) {
        plot.resize(400, 300);
        graph->setPen(QPen(kLine, 2));
        plot.yAxis->setRange(0, 10);
    }
    // Renders at the widget's own size, so the image pixels line up with the coordToPixel results
    // used by Row and Column.
    QImage Draw() {
        plot.replot();
        return plot.toPixmap(400, 300).toImage();
    }
    // coordToPixel gives a fractional pixel; rounding picks the nearest row, while Column
    // truncates to the column the key falls in.
    int Row(double value) const {
        return static_cast<int>(std::lround(plot.yAxis->coordToPixel(value)));
    }
    int Column(double key) const { return static_cast<int>(plot.xAxis->coordToPixel(key)); }
};

bool Painted(const QImage& image, int column, int row) {
    return image.pixelColor(column, row) == kLine;
}

TEST(DenseLineGraph, ASawtoothPackedIntoFewColumnsCoversItsWholeSwingInEach) {
    Chart chart;
    QVector<QCPGraphData> points;
    for (int n = 0; n < 20000; ++n)
        points.append(QCPGraphData(n, 2 + (n % 50) * 0.12)); // 2 .. 7.88
    chart.graph->SetPoints(points);
    chart.plot.xAxis->setRange(0, 19999);
    const QImage image = chart.Draw();
    // Asserted first, so the pixel checks below test the column-by-column drawing and not an
    // ordinary stroke.
    ASSERT_TRUE(chart.graph->DrewColumns());
    for (const double key : {500.0, 9000.0, 19500.0}) { // clear of the axes' ticks
        const int column = chart.Column(key);
        // Rows near the bottom, middle and top of the swing must be painted; 9.0 and 1.0 lie
        // outside it by more than the 2-pixel pen.
        EXPECT_TRUE(Painted(image, column, chart.Row(2.1))) << key;
        EXPECT_TRUE(Painted(image, column, chart.Row(5.0))) << key;
        EXPECT_TRUE(Painted(image, column, chart.Row(7.8))) << key;
        EXPECT_FALSE(Painted(image, column, chart.Row(9.0))) << key;
        EXPECT_FALSE(Painted(image, column, chart.Row(1.0))) << key;
    }

    // Few points: drawn as an ordinary line.
    chart.graph->SetPoints({QCPGraphData(0, 2), QCPGraphData(19999, 7)});
    // With only two points the graph reports that it did not use the column drawing.
    chart.Draw();
    EXPECT_FALSE(chart.graph->DrewColumns());
}

TEST(DenseLineGraph, StretchesApartInOneColumnStayApart) {
    // Short stretches, alternately low and high, separated by gaps: many in
    // every column, but nothing may be drawn between the two heights.
    Chart chart;
    QVector<QCPGraphData> points;
    const double gap = std::numeric_limits<double>::quiet_NaN();
    // Each step of 3 keys adds two points at one level and a NaN value at the second key;
    // QCustomPlot breaks a line at NaN, so the stretches are never joined.
    for (int n = 0; n < 6000; n += 3) {
        // (n / 3) % 2 alternates the stretches: 2.0, 8.0, 2.0 and so on, each rising by 0.1.
        const double level = (n / 3) % 2 ? 8.0 : 2.0;
        points.append(QCPGraphData(n, level));
        points.append(QCPGraphData(n + 1, level + 0.1));
        points.append(QCPGraphData(n + 1, gap));
    }
    chart.graph->SetPoints(points);
    chart.plot.xAxis->setRange(0, 6000);
    const QImage image = chart.Draw();
    ASSERT_TRUE(chart.graph->DrewColumns());
    const int column = chart.Column(3000);
    EXPECT_TRUE(Painted(image, column, chart.Row(2.05)));
    EXPECT_TRUE(Painted(image, column, chart.Row(8.05)));
    // Halfway between the two heights: a column that joined its lowest and highest point across
    // the gaps would paint this row.
    EXPECT_FALSE(Painted(image, column, chart.Row(5.0)));
}

// The override of getValueRange is checked against the base QCPGraph version, which works the
// range out from the data itself.
TEST(DenseLineGraph, ValueRangeFollowsAppendsAndPointsSortedInAmongOthers) {
    Chart chart;
    QVector<QCPGraphData> points;
    for (int n = 0; n < 1000; ++n)
        points.append(QCPGraphData(n, std::sin(n * 0.01) * 3));
    chart.graph->SetPoints(points);
    // Wraps the overridden getValueRange and expects it to find values for every key range asked.
    auto range = [&](const QCPRange& keys) {
        bool found = false;
        const QCPRange r = chart.graph->getValueRange(found, QCP::sdBoth, keys);
        EXPECT_TRUE(found);
        return r;
    };
    auto byHand = [&](const QCPRange& keys) {
        bool found = false;
        // The qualified call skips virtual dispatch and runs QCPGraph's own getValueRange.
        return chart.graph->QCPGraph::getValueRange(found, QCP::sdBoth, keys);
    };
    // A default QCPRange means no key restriction in QCPGraph::getValueRange; 150.5 to 151.5 holds
    // only key 151.
    for (const QCPRange& keys : {QCPRange(), QCPRange(10, 200), QCPRange(150.5, 151.5)}) {
        EXPECT_DOUBLE_EQ(range(keys).lower, byHand(keys).lower);
        EXPECT_DOUBLE_EQ(range(keys).upper, byHand(keys).upper);
    }

    // 9.5 lies above the sine's largest value of 3, so the whole-range upper bound must move to it
    // at once.
    chart.graph->AppendPoint(1000, 9.5);
    EXPECT_DOUBLE_EQ(range(QCPRange()).upper, 9.5);
    // Key 500.5 falls between keys 500 and 501, and -7 is below the sine's lowest -3, so both the
    // whole range and a key-restricted range that excludes it are checked afterwards.
    chart.graph->AppendPoints({QCPGraphData(500.5, -7.0)}); // sorts in before the end
    EXPECT_DOUBLE_EQ(range(QCPRange()).lower, -7.0);
    EXPECT_DOUBLE_EQ(range(QCPRange(600, 900)).lower, byHand(QCPRange(600, 900)).lower);

    chart.graph->ClearPoints();
    // Starts as true so the call has to set it false itself for an empty graph.
    bool found = true;
    chart.graph->getValueRange(found);
    EXPECT_FALSE(found);
}

} // namespace
