// The wheel and the middle button on the zoomable charts of the running
// program: the wheel zooms about the value under the pointer (the time or
// frequency axis, with Ctrl the value axis), a middle-button drag moves the
// view, the scroll bars follow both and "Zoom out" brings back the full view.
// On a logarithmic axis all of it goes in powers of ten, the scroll bar's
// arrows too.

#include "TimeChartFixture.h"

#include "datasets/OrvVectorDataset.h"
#include "mainwindow/charts/ChartFFT.h"
#include "presentation/ViewSetupStruct.h"

#include <QScrollBar>

#include <cmath>

using namespace ombrix;

namespace {

constexpr int kNotch = 120;

void MiddleDrag(QWidget* widget, QPointF from, QPointF to) {
    const auto send = [widget](QEvent::Type type, QPointF pos, Qt::MouseButton button,
                               Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step)
        send(QEvent::MouseMove, from + (to - from) * step / kSteps, Qt::NoButton, Qt::MiddleButton);
    send(QEvent::MouseButtonRelease, to, Qt::MiddleButton, Qt::NoButton);
}

// A point inside the plot, at shares of its width and height from its top left.
QPointF InPlot(const OrvChart& chart, double across, double down) {
    const QRect plot = chart.axisRect()->rect();
    return {plot.left() + across * plot.width(), plot.top() + down * plot.height()};
}

class WheelAndDrag : public uitest::TimeChartFixture {
protected:
    void SetUp() override {
        TimeChartFixture::SetUp();
        Start();
        Form().resize(1100, 800);
        ASSERT_TRUE(uitest::ShowActive(&Form()));
        // Ten minutes, one sample a second.
        m_pSeries = ShowSeries(MakeSeries(Rising(600)));
        ASSERT_NE(Graph(), nullptr);
        Graph()->replot();
    }

    double FirstTime() const { return Graph()->View().Points().front().x; }
    double LastTime() const { return Graph()->View().Points().back().x; }
    // Where the horizontal bar must stand for the time axis now shown.
    int ExpectedBarPosition() const {
        return static_cast<int>(std::floor((Graph()->xAxis->range().lower - FirstTime()) * 100 /
                                           (LastTime() - FirstTime())));
    }

    OrvAutoDataset* m_pSeries = nullptr;
};

TEST_F(WheelAndDrag, TheWheelZoomsTheTimeAxisAboutThePointer) {
    ChartGraph* graph = Graph();
    const QCPRange full = graph->xAxis->range();
    const QCPRange fullValues = graph->yAxis->range();
    auto* bar = Find<QScrollBar>("ScrollBarGraphH");
    ASSERT_FALSE(bar->isEnabled());

    const QPointF at = InPlot(*graph, 0.3, 0.5);
    const double under = graph->xAxis->pixelToCoord(at.x());
    Wheel(graph, at, kNotch);
    ASSERT_TRUE(graph->Zoomed());
    EXPECT_TRUE(Form().Zoom().GraphZoomed());
    EXPECT_NEAR(graph->xAxis->pixelToCoord(at.x()), under, 1e-3 * kSecond);
    EXPECT_NEAR(graph->xAxis->range().size(), full.size() * kWheelZoomStep, 1e-3 * kSecond);
    EXPECT_EQ(graph->yAxis->range(), fullValues);
    // The bar moves the zoomed axis and stands where it starts in the data.
    ASSERT_TRUE(bar->isEnabled());
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(bar->value(), ExpectedBarPosition());

    // Two more notches, then one back: each about the same value.
    Wheel(graph, at, 2 * kNotch);
    Wheel(graph, at, -kNotch);
    EXPECT_NEAR(graph->xAxis->pixelToCoord(at.x()), under, 1e-3 * kSecond);
    EXPECT_NEAR(graph->xAxis->range().size(), full.size() * std::pow(kWheelZoomStep, 2),
                1e-3 * kSecond);
    EXPECT_EQ(bar->value(), ExpectedBarPosition());

    // Over the title the wheel zooms nothing.
    const QCPRange zoomed = graph->xAxis->range();
    Wheel(graph, QPointF(graph->width() / 2.0, graph->TitleElement()->outerRect().center().y()),
          kNotch);
    EXPECT_EQ(graph->xAxis->range(), zoomed);

    // A refresh keeps the view; "Zoom out" brings back the whole series.
    Form().RefreshView();
    EXPECT_EQ(graph->xAxis->range(), zoomed);
    Trigger("ViewZoomOut");
    EXPECT_FALSE(graph->Zoomed());
    EXPECT_FALSE(Form().Zoom().GraphZoomed());
    EXPECT_EQ(graph->xAxis->range(), full);
    EXPECT_FALSE(bar->isEnabled());
    Form().RefreshView();
    EXPECT_EQ(graph->xAxis->range(), full);
}

TEST_F(WheelAndDrag, CtrlWheelZoomsTheValueAxisAndLeavesTheTime) {
    ChartGraph* graph = Graph();
    const QCPRange time = graph->xAxis->range();
    const QCPRange values = graph->yAxis->range();
    const QPointF at = InPlot(*graph, 0.5, 0.25);
    const double under = graph->yAxis->pixelToCoord(at.y());
    Wheel(graph, at, kNotch, Qt::ControlModifier);
    ASSERT_TRUE(graph->Zoomed());
    EXPECT_EQ(graph->xAxis->range(), time);
    EXPECT_NEAR(graph->yAxis->pixelToCoord(at.y()), under, 1e-6 * values.size());
    EXPECT_NEAR(graph->yAxis->range().size(), values.size() * kWheelZoomStep, 1e-9 * values.size());
    EXPECT_TRUE(Find<QScrollBar>("ScrollBarGraphV")->isEnabled());
}

TEST_F(WheelAndDrag, AMiddleDragMovesTheViewWithThePointer) {
    ChartGraph* graph = Graph();
    const QCPRange full = graph->xAxis->range();
    const QCPRange fullValues = graph->yAxis->range();
    Wheel(graph, InPlot(*graph, 0.5, 0.5), 3 * kNotch);
    const QCPRange zoomed = graph->xAxis->range();

    // What lies under the pointer at the press lies under it at the release.
    const QPointF from = InPlot(*graph, 0.6, 0.4);
    const QPointF to = from + QPointF(-120, 30);
    const double time = graph->xAxis->pixelToCoord(from.x());
    const double value = graph->yAxis->pixelToCoord(from.y());
    MiddleDrag(graph, from, to);
    EXPECT_NEAR(graph->xAxis->coordToPixel(time), to.x(), 0.01);
    EXPECT_NEAR(graph->yAxis->coordToPixel(value), to.y(), 0.01);
    EXPECT_NEAR(graph->xAxis->range().size(), zoomed.size(), 1e-6 * kSecond);
    EXPECT_GT(graph->xAxis->range().lower, zoomed.lower);
    EXPECT_EQ(Find<QScrollBar>("ScrollBarGraphH")->value(), ExpectedBarPosition());
    EXPECT_EQ(graph->cursor().shape(), Qt::ArrowCursor);

    // Dragged on a chart not zoomed before, the view moves too, and "Zoom out"
    // undoes it.
    Trigger("ViewZoomOut");
    MiddleDrag(graph, from, to);
    EXPECT_TRUE(graph->Zoomed());
    EXPECT_NE(graph->xAxis->range(), full);
    Trigger("ViewZoomOut");
    EXPECT_EQ(graph->xAxis->range(), full);
    EXPECT_EQ(graph->yAxis->range(), fullValues);

    // A middle click without a move leaves the view alone.
    MiddleDrag(graph, from, from);
    EXPECT_FALSE(graph->Zoomed());
}

class WheelOnSpectrum : public uitest::TimeChartFixture {
protected:
    void SetUp() override {
        TimeChartFixture::SetUp();
        Start();
        Form().resize(1100, 800);
        ASSERT_TRUE(uitest::ShowActive(&Form()));
        ViewSetup().SetFFTXLog(true);
        Form().ApplyViewSettings();
        OrvDataList* list = Main().CurrentDataList();
        for (int i = 0; i < list->GetCount() && !m_pSpectrum; ++i)
            m_pSpectrum = dynamic_cast<OrvVectorDataset*>(list->GetDataset(i));
        ASSERT_NE(m_pSpectrum, nullptr);
        Select(m_pSpectrum);
        ASSERT_EQ(Form().ViewSheet(), eSheetFFT);
        m_pChart = Find<ChartFFT>("ChartFFT");
        ASSERT_NE(m_pChart, nullptr);
        ASSERT_EQ(m_pChart->xAxis->scaleType(), QCPAxis::stLogarithmic);
        m_pChart->replot();
    }
    // The decades the frequency axis spans.
    double Decades() const {
        return std::log10(m_pChart->xAxis->range().upper / m_pChart->xAxis->range().lower);
    }

    OrvVectorDataset* m_pSpectrum = nullptr;
    ChartFFT* m_pChart = nullptr;
};

TEST_F(WheelOnSpectrum, TheWheelAndTheArrowsGoInPowersOfTen) {
    ChartFFT* chart = m_pChart;
    const QCPRange full = chart->xAxis->range();
    const double fullDecades = Decades();
    const QPointF at = InPlot(*chart, 0.7, 0.5);
    const double under = chart->xAxis->pixelToCoord(at.x());
    Wheel(chart, at, 2 * kNotch);
    ASSERT_TRUE(chart->Zoomed());
    // The frequency under the pointer stays, the decades shrink by the step.
    EXPECT_NEAR(chart->xAxis->pixelToCoord(at.x()) / under, 1, 1e-9);
    EXPECT_NEAR(Decades(), fullDecades * kWheelZoomStep * kWheelZoomStep, 1e-9);

    // The bar measures its position in decades of the drawn lines.
    const QCPDataContainer<QCPGraphData>& lines = *chart->FFTSeries()->data();
    const double first = std::log10(lines.constBegin()->key);
    const double last = std::log10((lines.constEnd() - 1)->key);
    auto* bar = Find<QScrollBar>("ScrollBarFFTH");
    ASSERT_TRUE(bar->isEnabled());
    const double share = (std::log10(chart->xAxis->range().lower) - first) * 100 / (last - first);
    EXPECT_EQ(bar->value(), static_cast<int>(std::floor(share + 1e-6)));

    // An arrow moves the axis one hundredth of the decades on, keeping its width
    // in decades (measured linearly, it would squeeze the axis at every click).
    const double decades = Decades();
    const int position = bar->value();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(bar->value(), position + 1);
    EXPECT_NEAR(std::log10(chart->xAxis->range().lower),
                first + (position + 1) * (last - first) / 100, 1e-9);
    EXPECT_NEAR(Decades(), decades, 1e-9);

    Trigger("ViewZoomOut");
    EXPECT_FALSE(chart->Zoomed());
    EXPECT_EQ(chart->xAxis->range(), full);
}

} // namespace
