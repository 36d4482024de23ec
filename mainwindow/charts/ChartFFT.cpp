/*
 * Draws a vector dataset as a spectrum with its threshold line and limit curve, and ties the
 * chart's marker and second cursor to the dataset's cursor indices, each index being a spectral
 * line at index × GetDF on the frequency axis. ChartFFTPage keeps a SpectrumView that turns the
 * dataset and the view setup into points, titles and axis settings. ShowSpectrum asks it to
 * Refresh and only replots when it reports nothing new. The page hands the view's factor to the
 * chart, which divides element values by it so that the cursors sit on the drawn curve.
 */
#include "mainwindow/charts/ChartFFT.h"

#include "datasets/OrvVectorDataset.h"
#include "mainwindow/charts/ChartSeries.h"
#include "mainwindow/charts/LogAxisTicker.h"
#include "mainwindow/charts/OrvChartTickers.h"
#include "mainwindow/views/CursorTexts.h"
#include "presentation/ViewSetupStruct.h"

#include <QPainter>
#include <QVBoxLayout>

namespace ombrix {

namespace {

// Half the arm of the peak cross in pixels: each diagonal spans 10 by 10 pixels.
constexpr int kPeakCrossHalf = 5;
constexpr double kDotSize = 2;

// Gives the axis a fresh NumberAxisTicker on every call.
void SetLogarithmic(QCPAxis* axis, bool logarithmic) {
    LogAxisTicker::SetLogarithmic(axis, logarithmic, QSharedPointer<NumberAxisTicker>::create());
}

} // namespace

// ---- the chart --------------------------------------------------------------------------------

ChartFFT::ChartFFT(ZoomState& zoom, QWidget* parent)
    : OrvChart(zoom, ZoomableChart::Spectrum, "ChartFFT", "ScrollBarFFTH", "ScrollBarFFTV",
               parent) {
    UseViewTitleStyle();
    // Title and frequency label are fixed; the value axis label comes per spectrum in
    // ShowSpectrum.
    SetTitle(QString::fromLatin1(SpectrumView::kTitle));
    xAxis->setLabel(QString::fromLatin1(SpectrumView::kFrequencyAxisTitle));
    // The threshold and the limit curve lie under the spectrum.
    m_pFFTThresholdSeries = AddLineSeries(this, "FFTThresholdSeries", kDotSize);
    m_pStandardSeries = AddLineSeries(this, "StandardSeries", kDotSize);
    m_pFFTSeries = AddLineSeries(this, "FFTSeries", kDotSize);
    m_pFFTSeries->setName(QString::fromLatin1(SpectrumView::kLegendText));
    // Hidden until ShowSpectrum knows whether the spectrum or the limit curve belongs in the
    // legend.
    ShowLegendRow(false);
    EnableMarker(true);
}

OrvVectorDataset* ChartFFT::ShownSpectrum() const {
    auto* spectrum = dynamic_cast<OrvVectorDataset*>(CurrentDataset());
    // An empty spectrum counts as none, so every marker method below does nothing for it.
    return spectrum && spectrum->GetElementCount() > 0 ? spectrum : nullptr;
}

std::optional<QPointF> ChartFFT::MarkerPixel() {
    OrvVectorDataset* spectrum = ShownSpectrum();
    if (!spectrum || m_pFFTSeries->dataCount() == 0) return std::nullopt;
    // SpectrumMarkerOf gets the factor so the marker sits on the drawn, scaled curve.
    const SpectrumMarker marker = SpectrumMarkerOf(*spectrum, m_dSpectrumFactor, ViewSetup());
    return QPointF(xAxis->coordToPixel(marker.marker.x), yAxis->coordToPixel(marker.marker.y));
}

bool ChartFFT::MoveMarkerTo(const QPointF& mouse) {
    OrvVectorDataset* spectrum = ShownSpectrum();
    if (!spectrum) return false;
    const double frequency = xAxis->pixelToCoord(mouse.x());
    // The mouse x becomes a frequency and then the index of a spectral line; returning false on
    // the same line spares a redraw.
    const int line = spectrum->FrequencyToIndex(frequency);
    if (line == spectrum->GetCursor()) return false;
    spectrum->SetCursor(line);
    return true;
}

std::optional<QPointF> ChartFFT::SecondMarkerPixel() {
    OrvVectorDataset* spectrum = ShownSpectrum();
    if (!spectrum || m_pFFTSeries->dataCount() == 0) return std::nullopt;
    const int second = spectrum->GetSecondCursor();
    if (second < 0) return std::nullopt;
    return QPointF(xAxis->coordToPixel(static_cast<double>(second) * spectrum->GetDF()),
                   yAxis->coordToPixel(spectrum->GetElementValue(second) / m_dSpectrumFactor));
}

bool ChartFFT::MoveSecondMarkerTo(const QPointF& mouse) {
    OrvVectorDataset* spectrum = ShownSpectrum();
    // A negative second cursor is switched off and cannot be dragged.
    if (!spectrum || spectrum->GetSecondCursor() < 0) return false;
    const int line = spectrum->FrequencyToIndex(xAxis->pixelToCoord(mouse.x()));
    if (line == spectrum->GetSecondCursor()) return false;
    spectrum->SetSecondCursor(line);
    return true;
}

std::vector<std::string> ChartFFT::CursorFootLines() {
    OrvVectorDataset* spectrum = ShownSpectrum();
    if (!spectrum) return {};
    // The texts get the raw element values, not divided by the factor as on the chart.
    const auto cursorAt = [spectrum](int line) {
        return SpectrumCursor{static_cast<double>(line) * spectrum->GetDF(),
                              spectrum->GetElementValue(line)};
    };
    const CursorTexts texts =
        SpectrumCursorText(cursorAt(spectrum->GetCursor()), cursorAt(spectrum->GetSecondCursor()),
                           spectrum->GetUnitText());
    return {texts.a, texts.b, texts.difference};
}

void ChartFFT::DrawMarkerExtras(QPainter& painter) {
    OrvVectorDataset* spectrum = ShownSpectrum();
    if (!spectrum) return;
    const SpectrumMarker marker = SpectrumMarkerOf(*spectrum, m_dSpectrumFactor, ViewSetup());
    // Without a peak, only the marker itself is drawn.
    if (!marker.peak) return;
    const QPointF at(xAxis->coordToPixel(marker.peak->x), yAxis->coordToPixel(marker.peak->y));
    // Two diagonals through the peak make the cross.
    painter.drawLine(at + QPointF(-kPeakCrossHalf, -kPeakCrossHalf),
                     at + QPointF(kPeakCrossHalf, kPeakCrossHalf));
    painter.drawLine(at + QPointF(-kPeakCrossHalf, kPeakCrossHalf),
                     at + QPointF(kPeakCrossHalf, -kPeakCrossHalf));
}

// ---- the page ---------------------------------------------------------------------------------

ChartFFTPage::ChartFFTPage(ZoomState& zoom) {
    m_pPanel = new QWidget;
    m_pPanel->setObjectName(QStringLiteral("PanelFFT"));
    m_pChartFFT = new ChartFFT(zoom, m_pPanel);
    auto* layout = new QVBoxLayout(m_pPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pChartFFT);
    // The style is applied before the first Fill so the axes and pens are already set.
    ApplySpectrumSettings();
}

QWidget* ChartFFTPage::Widget() {
    return m_pPanel;
}

void ChartFFTPage::ApplySpectrumSettings() {
    // Invalidated first, so the view does not keep state built under the old style.
    m_View.Invalidate();
    m_Style = SpectrumStyleOf(ViewSetup());
    ChartFFT* chart = m_pChartFFT;
    SetLogarithmic(chart->xAxis, m_Style.frequencyLogarithmic);
    // The frequency axis takes its fixed range from the style; the value axis range is set per
    // spectrum in ShowSpectrum.
    chart->ApplyValueAxis(chart->xAxis, m_Style.frequencyAutomatic, m_Style.frequencyRange.min,
                          m_Style.frequencyRange.max);
    SetLogarithmic(chart->yAxis, m_Style.valueLogarithmic);
    chart->SetAxisAutomatic(chart->yAxis, m_Style.valueAutomatic);

    SetSeriesPen(chart->FFTSeries(), m_Style.lineColor, m_Style.lineWidth);
    SetSeriesPen(chart->FFTThresholdSeries(), m_Style.thresholdColor, m_Style.thresholdWidth);
    // Threshold and limit curve visibility come only from the style; ShowSpectrum reads the limit
    // curve's visibility back for the legend.
    chart->FFTThresholdSeries()->setVisible(m_Style.thresholdVisible);
    SetSeriesPen(chart->StandardSeries(), m_Style.standardColor, m_Style.standardWidth);
    chart->StandardSeries()->setVisible(m_Style.standardVisible);
    chart->SyncScrollBars();
}

void ChartFFTPage::Fill(OrvDataList&, OrvDataset& dataset) {
    // Other kinds of dataset leave the page unchanged.
    if (auto* spectrum = dynamic_cast<OrvVectorDataset*>(&dataset)) ShowSpectrum(*spectrum);
}

void ChartFFTPage::ShowSpectrum(OrvVectorDataset& spectrum) {
    ChartFFT* chart = m_pChartFFT;
    if (!m_View.Refresh(spectrum, ViewSetup())) {
        // The same spectrum: only the marker may have moved.
        chart->replot();
        return;
    }
    // The factor reaches the chart before any marker is drawn for the new data.
    chart->SetSpectrumFactor(m_View.Factor());
    chart->yAxis->setLabel(QString::fromLatin1(m_View.ValueAxisTitle()));
    const ValueAxis& valueAxis = m_View.ValueAxisSetting();
    chart->ApplyValueAxis(chart->yAxis, valueAxis.automatic, valueAxis.range.min,
                          valueAxis.range.max);

    // The pen is copied so the style's width stays and only the colour comes from the view.
    QPen pen = chart->FFTSeries()->pen();
    pen.setColor(ToQColor(m_View.LineColor()));
    chart->FFTSeries()->setPen(pen);
    if (m_View.InLegend())
        chart->FFTSeries()->addToLegend();
    else
        chart->FFTSeries()->removeFromLegend();
    // The limit curve carries the standard's name in the legend.
    QCPGraph* standard = chart->StandardSeries();
    // The limit curve enters the legend only when it is shown and its standard has a name; an
    // empty name keeps it out.
    const bool standardNamed = standard->visible() && !m_View.StandardName().empty();
    standard->setName(QString::fromLatin1(m_View.StandardName()));
    if (standardNamed)
        standard->addToLegend();
    else
        standard->removeFromLegend();
    // The legend row appears when either entry is in it.
    chart->ShowLegendRow(m_View.InLegend() || standardNamed);

    chart->SetFootNote(QString::fromLatin1(FootLines(m_Exposure.TextOf(spectrum, ViewSetup()))));
    // True marks the data as already sorted by frequency; all three graphs are filled before the
    // zoom check and the rescale, which read them.
    chart->FFTSeries()->data()->set(GraphData(m_View.Points()), true);
    chart->FFTThresholdSeries()->data()->set(GraphData(m_View.ThresholdPoints()), true);
    chart->StandardSeries()->data()->set(GraphData(m_View.StandardPoints()), true);
    // When this reports true, the value axis settings are applied again before rescaling.
    if (chart->DropZoomShowingNothingOf(chart->FFTSeries()))
        chart->ApplyValueAxis(chart->yAxis, valueAxis.automatic, valueAxis.range.min,
                              valueAxis.range.max);
    // Rescale after all data is in, then the scroll bars, then the redraw.
    RescaleToSpectrum();
    chart->SyncScrollBars();
    chart->replot();
}

void ChartFFTPage::RescaleToSpectrum() {
    // An automatic frequency axis spans the spectrum; the limit curve, often
    // given far beyond it, must not squeeze it. The value axis does take the
    // curve in (where it passes over the spectrum), so that the distance to
    // the limit shows.
    ChartFFT* chart = m_pChartFFT;
    // The limit curve is hidden for the first rescale, so the automatic axes span only the visible
    // spectrum and threshold; its visibility is then restored.
    QCPGraph* standard = chart->StandardSeries();
    const bool standardShown = standard->visible();
    standard->setVisible(false);
    chart->RescaleAutomaticAxes();
    standard->setVisible(standardShown);
    // The second pass is skipped when the curve is hidden or empty, or when the value axis is
    // fixed.
    if (!standardShown || standard->dataCount() == 0 || !chart->AxisAutomatic(chart->yAxis)) return;
    const bool frequencyAutomatic = chart->AxisAutomatic(chart->xAxis);
    // The frequency axis is made fixed for the second rescale so only the value axis grows to take
    // the curve in; its automatic flag is put back afterwards.
    chart->SetAxisAutomatic(chart->xAxis, false);
    chart->RescaleAutomaticAxes();
    chart->SetAxisAutomatic(chart->xAxis, frequencyAutomatic);
}

void ChartFFTPage::ZoomOut() {
    m_pChartFFT->UndoZoom();
}

} // namespace ombrix
