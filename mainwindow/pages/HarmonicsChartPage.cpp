/*
 * Draws the harmonics page as one bar series on fixed axes. The bottom axis has one labelled tick
 * per order from 1 to 9, and the left axis runs from 0 to 100 per cent. ApplyHarmonicsSettings
 * takes the bar colour, bar width and the show-values switch from the settings. ShowHarmonics then
 * draws a list dataset's bars, value marks, title and foot, and it puts the result's own bar
 * colour over the colour from the settings.
 */
#include "mainwindow/pages/HarmonicsChartPage.h"

#include "datasets/OrvListDataset.h"
#include "mainwindow/charts/OrvChart.h"
#include "mainwindow/views/HarmonicsView.h"
#include "presentation/ViewSetupStruct.h"

namespace ombrix {

namespace {

constexpr int kHarmonicOrders = 9;
// Half a bar's room beyond K1 and K9, so that both bars show whole.
constexpr double kOrderMargin = 0.5;
constexpr double kPercentMax = 100.0;
constexpr int kMarkPixelSize = 11;

} // namespace

HarmonicsChartPage::HarmonicsChartPage(ZoomState& zoom) {
    m_pChartHarmonics = new OrvChart(zoom, std::nullopt, "ChartHarmonics");
    OrvChart* chart = m_pChartHarmonics;

    // A text ticker places a label from HarmonicsAxisLabel at each whole order, so the axis shows
    // those labels instead of numbers.
    auto orders = QSharedPointer<QCPAxisTickerText>::create();
    for (int order = 1; order <= kHarmonicOrders; ++order)
        orders->addTick(order, QString::fromStdString(HarmonicsAxisLabel(order)));
    chart->xAxis->setTicker(orders);
    chart->xAxis->setSubTicks(false);
    // With the margin of 0.5, the axis runs from 0.5 to 9.5.
    chart->xAxis->setRange(1 - kOrderMargin, kHarmonicOrders + kOrderMargin);
    chart->xAxis->setLabel(QString::fromLatin1(HarmonicsChart::kBottomTitle));
    chart->yAxis->setRange(0, kPercentMax);
    chart->yAxis->setNumberFormat(QStringLiteral("f"));
    chart->yAxis->setNumberPrecision(0);
    chart->yAxis->setLabel(QString::fromLatin1(HarmonicsChart::kLeftTitle));
    chart->SetAxisAutomatic(chart->xAxis, false);
    chart->SetAxisAutomatic(chart->yAxis, false);

    m_pHarmonicsBarSeries = new QCPBars(chart->xAxis, chart->yAxis);
    m_pHarmonicsBarSeries->setObjectName(QStringLiteral("HarmonicsBarSeries"));
    m_pHarmonicsBarSeries->setName(QString::fromLatin1(HarmonicsChart::kLegendText));
    // The series starts outside the legend, with the legend row hidden; ShowHarmonics decides both
    // for each dataset.
    m_pHarmonicsBarSeries->removeFromLegend();
    chart->ShowLegendRow(false);
    ApplyHarmonicsSettings();
}

QWidget* HarmonicsChartPage::Widget() {
    return m_pChartHarmonics;
}

QWidget* HarmonicsChartPage::PictureSource() {
    return m_pChartHarmonics;
}

void HarmonicsChartPage::ApplyHarmonicsSettings() {
    const ViewSetupStruct& setup = ViewSetup();
    const HarmonicsStyle style = HarmonicsStyleOf(setup);
    const QColor color = ToQColor(setup.GetColors(eColorHarmonicsBars));
    m_pHarmonicsBarSeries->setBrush(color);
    m_pHarmonicsBarSeries->setPen(QPen(color.darker(150)));
    // The setting is a share of the tick spacing of 1. For example, 60 per cent gives bars 0.6
    // wide and leaves a gap of 0.4 between them.
    m_pHarmonicsBarSeries->setWidth(style.barWidthPercent / 100.0);
    m_bShowValues = style.showValues;
}

void HarmonicsChartPage::Fill(OrvDataList&, OrvDataset& dataset) {
    if (auto* list = dynamic_cast<OrvListDataset*>(&dataset)) ShowHarmonics(*list);
}

void HarmonicsChartPage::ShowHarmonics(OrvListDataset& list) {
    const HarmonicsChart harmonics = ombrix::ShowHarmonics(list, ViewSetup());
    OrvChart* chart = m_pChartHarmonics;

    const QColor color = ToQColor(harmonics.barColor);
    // The colour from the result replaces the one the settings set, and the outline is the same
    // colour darkened.
    m_pHarmonicsBarSeries->setBrush(color);
    m_pHarmonicsBarSeries->setPen(QPen(color.darker(150)));
    if (harmonics.inLegend)
        m_pHarmonicsBarSeries->addToLegend();
    else
        m_pHarmonicsBarSeries->removeFromLegend();
    chart->ShowLegendRow(harmonics.inLegend);

    QVector<double> orders;
    QVector<double> heights;
    // clearItems removes the value marks of the dataset drawn before, so they do not pile up.
    chart->clearItems();
    for (const ChartBar& bar : harmonics.bars) {
        orders.push_back(bar.x);
        heights.push_back(bar.height);
        // Bars are always added; the show-values setting only decides whether marks are made.
        if (!m_bShowValues) continue;
        auto* mark = new QCPItemText(chart);
        mark->setObjectName(QStringLiteral("HarmonicsValueMark"));
        mark->setClipToAxisRect(false);
        // A height above the fixed top would put the mark off the axis. Capping it puts the mark
        // on the top edge, for example 130 per cent at 100. Clipping is off there, so the text
        // still shows above the edge.
        mark->position->setCoords(bar.x, std::min(bar.height, kPercentMax));
        mark->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        mark->setText(QString::fromLatin1(bar.mark));
        QFont font = mark->font();
        font.setPixelSize(kMarkPixelSize);
        mark->setFont(font);
        mark->setPadding(QMargins(2, 0, 2, 2));
    }
    // The last argument declares the keys already sorted, so the bars must arrive in rising order.
    m_pHarmonicsBarSeries->setData(orders, heights, true);

    chart->SetTitle(QString::fromLatin1(harmonics.title));
    // The foot has two lines: the foot text, then the exposure text.
    chart->SetFootText(QString::fromLatin1(harmonics.foot + "\n" + harmonics.exposure));
    chart->replot();
}

} // namespace ombrix
