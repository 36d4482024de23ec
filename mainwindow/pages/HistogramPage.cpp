/*
 * Draws the histogram page: a column with the shared range box above a chart. The chart has fixed
 * axes from 0 to 1.05 and from 0 to 100 per cent, one bar series and one text mark per class, made
 * in advance. Fill asks the range box what to cover and builds the chart data for the whole
 * dataset or for the covered samples. It keeps the result in m_Shown and passes its reference to
 * the bottom ticker. Fill and ApplyViewSettings both end by placing the marks from m_Shown with
 * the current style.
 */
#include "mainwindow/pages/HistogramPage.h"

#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "mainwindow/charts/OrvChart.h"
#include "mainwindow/charts/OrvChartTickers.h"
#include "presentation/ViewSetupStruct.h"

#include <QVBoxLayout>

namespace ombrix {

namespace {

// One class spans 0.1 on the bottom axis; the ticks step by it, and the bar width is a share of
// it.
constexpr double kClassWidth = 0.1;
constexpr double kAxisEnd = 1.05;
constexpr double kPercentTop = 100;
// Integer division gives an axis padding of 25 / 5 = 5.
constexpr int kPercentLabelRoom = 25;

// The bottom axis reads in the prefixed unit of its title: 0 at the left and
// the reference at the mark 1.
class HistogramAxisTicker : public QCPAxisTickerFixed {
public:
    HistogramAxisTicker() {
        setTickStep(kClassWidth);
        // With ssNone the step stays 0.1 at any zoom, so the ticks stay on multiples of 0.1.
        setScaleStrategy(QCPAxisTickerFixed::ssNone);
    }
    void SetReference(double reference) { m_reference = reference; }

protected:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        // Labels are made from the tick and the stored reference at drawing time, so SetReference
        // must come before a replot.
        return QString::fromLatin1(HistogramAxisLabel(tick, m_reference));
    }
    int getSubTickCount(double) override { return 0; }

private:
    double m_reference = 0;
};

class PercentAxisTicker : public QCPAxisTicker {
protected:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        // The left axis labels are whole numbers with no decimals.
        return QString::number(tick, 'f', 0);
    }
};

} // namespace

HistogramPage::HistogramPage(ZoomState& zoom, SelectionSource selection, RangeTop rangeTop,
                             FiguresRangeBox::Shared& ranges)
    : m_Selection(std::move(selection)), m_RangeTop(std::move(rangeTop)), m_pPanel(new QWidget),
      m_pRangeBox(new FiguresRangeBox(ranges, "ComboBoxHistogramRange")),
      m_pChart(new OrvChart(zoom, std::nullopt, "ChartHistogram")) {
    m_pPanel->setObjectName(QStringLiteral("PanelHistogram"));
    auto* column = new QVBoxLayout(m_pPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pRangeBox);
    column->addWidget(m_pChart, 1);
    QCustomPlot& plot = *m_pChart;
    m_pAxisTicker = QSharedPointer<HistogramAxisTicker>::create();
    plot.xAxis->setTicker(m_pAxisTicker);
    plot.xAxis->setRange(0, kAxisEnd);
    plot.xAxis->setSubTicks(false);
    plot.xAxis->setTickLabelPadding(6);
    plot.yAxis->setTicker(QSharedPointer<PercentAxisTicker>::create());
    plot.yAxis->setRange(0, kPercentTop);
    plot.yAxis->setPadding(kPercentLabelRoom / 5);
    m_pChart->SetAxisAutomatic(plot.xAxis, false);
    m_pChart->SetAxisAutomatic(plot.yAxis, false);

    m_pBars = new QCPBars(plot.xAxis, plot.yAxis);
    m_pBars->setName(QStringLiteral("HistogrammBarSeries"));
    m_pBars->setObjectName(QStringLiteral("HistogrammBarSeries"));
    m_pBars->removeFromLegend();
    // The marks are made once, one per class; after that they are only moved, given new text, and
    // shown or hidden.
    for (int a = 0; a < HistogramChart::kClasses; ++a) {
        auto* mark = new QCPItemText(&plot);
        mark->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        mark->position->setType(QCPItemPosition::ptPlotCoords);
        mark->setClipToAxisRect(false);
        mark->setPadding(QMargins(2, 0, 2, 2));
        mark->setVisible(false);
        m_Marks.push_back(mark);
    }
    plot.legend->setVisible(false);
    QFont titleFont = m_pChart->TitleElement()->font();
    titleFont.setPointSize(11);
    m_pChart->TitleElement()->setFont(titleFont);
    m_pChart->FootElement()->setTextFlags(Qt::AlignCenter);
    // This runs last because it needs the bars and the marks made above.
    ApplyViewSettings();
}

QWidget* HistogramPage::Widget() {
    return m_pPanel;
}

QWidget* HistogramPage::PictureSource() {
    return m_pChart;
}

void HistogramPage::ApplyViewSettings() {
    m_Style = HistogramStyleOf(ViewSetup());
    const QColor color = ToQColor(m_Style.barColor);
    m_pBars->setBrush(color);
    m_pBars->setPen(QPen(color.darker(130)));
    // For example, a width setting of 80 per cent gives bars 0.1 × 0.8 = 0.08 wide.
    m_pBars->setWidth(kClassWidth * m_Style.barWidthPercent / 100.0);
    ShowMarks();
    m_pChart->replot();
}

void HistogramPage::Fill(OrvDataList& list, OrvDataset& dataset) {
    std::optional<double> liveTop;
    // Only the list's live dataset gets the range top, and only when a callback was given;
    // otherwise liveTop stays empty.
    if (&dataset == list.GetLive() && m_RangeTop) liveTop = m_RangeTop();
    const CoveredSamples covered = m_pRangeBox->Show(dataset);
    std::optional<HistogramChart> chart;
    // For the whole series, ShowHistogram gets the dataset together with the current grid
    // selection; any other range is counted from the series' covered samples.
    if (covered.range == FiguresRange::WholeSeries) {
        chart = ShowHistogram(dataset, m_Selection(), ViewSetup(), liveTop);
    } else {
        auto& series = dynamic_cast<OrvAutoDataset&>(dataset);
        // When no samples are covered, an empty histogram is built. It still has a reference, a
        // quantity name and a unit, so the titles and axes stay filled.
        chart = covered.samples ? ShowRangeHistogram(series, *covered.samples, ViewSetup(), liveTop)
                                : ComputeHistogram({}, false,
                                                   HistogramReference(0, liveTop, ViewSetup(),
                                                                      series.GetValueClass()),
                                                   series.QuantityName(), series.GetUnitText());
        // The caption of the covered part goes on a line under the title.
        chart->title += "\n" + covered.caption;
    }
    // Without a result the page keeps the histogram drawn before, and m_Shown is left unchanged.
    if (!chart) return;
    m_Shown = std::move(chart);
    // This cast holds because m_pAxisTicker only ever holds the HistogramAxisTicker made in the
    // constructor.
    static_cast<HistogramAxisTicker*>(m_pAxisTicker.data())->SetReference(m_Shown->reference);

    QVector<double> keys;
    QVector<double> heights;
    for (const ChartBar& bar : m_Shown->bars) {
        keys.append(bar.x);
        heights.append(bar.height);
    }
    // The last argument declares the keys already sorted, so the bars must come in rising order.
    m_pBars->setData(keys, heights, true);
    m_pChart->SetTitle(QString::fromLatin1(m_Shown->title));
    m_pChart->xAxis->setLabel(QString::fromLatin1(m_Shown->valueAxisTitle));
    m_pChart->yAxis->setLabel(QString::fromLatin1(m_Shown->percentAxisTitle));
    m_pChart->SetFootText(QString::fromLatin1(m_Shown->foot));
    ShowMarks();
    // The labels depend on the reference, which the ticker reads at drawing.
    m_pChart->xAxis->setRange(0, kAxisEnd);
    m_pChart->replot();
}

// Reads both m_Shown and m_Style, so its callers set them first. Before the first Fill the bar
// list is empty, and every mark is hidden.
void HistogramPage::ShowMarks() {
    const std::vector<ChartBar> none;
    const std::vector<ChartBar>& bars = m_Shown ? m_Shown->bars : none;
    for (std::size_t a = 0; a < m_Marks.size(); ++a) {
        QCPItemText* mark = m_Marks[a];
        const bool shown = m_Style.showValues && a < bars.size();
        mark->setVisible(shown);
        if (!shown) continue;
        mark->setText(QString::fromLatin1(bars[a].mark));
        // Each mark is bottom-aligned on the top of its bar, so the text sits just above it.
        mark->position->setCoords(bars[a].x, bars[a].height);
    }
}

} // namespace ombrix
