/*
 * A QCustomPlot widget with a title row above the plot and a foot text below it, optional zooming
 * with two scroll bars, and a marker cross with a second cursor B drawn over the plot. Zoom comes
 * from a rectangle drag while the shared ZoomState is armed, from the wheel and from a
 * middle-button drag. The first zoom step saves the x and y ranges, which UndoZoom and
 * DropZoomShowingNothingOf put back; while zoomed, both main axes count as manual. Each view
 * change syncs the scroll bars, and m_bUpdating keeps the bars' own signals from moving the axes
 * in turn. Calls that compute marker positions or texts are wrapped, so an exception skips that
 * drawing or move, and the foot's room is recomputed before every replot.
 */
#include "mainwindow/charts/OrvChart.h"

#include "core/OrvMainObject.h"
#include "datasets/OrvDataset.h"
#include "presentation/ViewSetupStruct.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace ombrix {

namespace {

constexpr int kScrollBarThickness = 14;
constexpr int kCrossHalf = 8;
constexpr int kMarkerPenWidth = 3;
constexpr int kMarkerPointSize = 10;
constexpr int kMarkerTextLines = 2;
constexpr int kSecondPenWidth = 2;
constexpr int kSecondLabelGap = 3;
constexpr int kFootPadding = 4;
constexpr int kViewTitlePixels = 16;
// A drag shorter than this is a click, not a zoom.
constexpr int kMinZoomPixels = 4;
// What a wheel reports for one notch.
constexpr double kWheelNotch = 120;

AxisScale ScaleOf(const QCPAxis* axis) {
    return axis->scaleType() == QCPAxis::stLogarithmic ? AxisScale::Logarithmic : AxisScale::Linear;
}

AxisRange RangeOf(const QCPAxis* axis) {
    return {axis->range().lower, axis->range().upper};
}

} // namespace

// ChartColor holds red in the low byte, green in the next and blue in the third. For example,
// 0x0000FF gives QColor(255, 0, 0), and bits above the third byte are ignored. FromQColor packs
// the same way and leaves the top byte zero.
QColor ToQColor(ChartColor color) {
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

ChartColor FromQColor(const QColor& color) {
    return static_cast<ChartColor>(color.red()) | (static_cast<ChartColor>(color.green()) << 8) |
           (static_cast<ChartColor>(color.blue()) << 16);
}

OrvChart::OrvChart(ZoomState& zoom, std::optional<ZoomableChart> zoomable, const char* objectName,
                   const char* hScrollBarName, const char* vScrollBarName, QWidget* parent)
    : QCustomPlot(parent), m_Zoom(zoom), m_Zoomable(zoomable) {
    setObjectName(QString::fromLatin1(objectName));
    setBackground(Qt::white);
    // No built-in drag or zoom interactions; the mouse is handled in the event overrides below.
    setInteractions({});
    // A line of many short segments drawn piece by piece with a wide pen costs
    // a quarter of a millisecond a segment; as one polyline it costs almost
    // nothing.
    setPlottingHint(QCP::phFastPolylines, true);
    setSelectionRectMode(QCP::srmNone);
    setMouseTracking(true);
    axisRect()->setRangeZoomAxes(xAxis, yAxis);
    xAxis2->setVisible(false);
    yAxis2->setVisible(false);

    // The new row 0 pushes the axis rectangle to row 1, so the title sits above the plot and the
    // foot, added as row 2, sits below it.
    m_pTitle = new QCPTextElement(this, QString(), QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, m_pTitle);
    m_pFoot = new QCPTextElement(this, QString());
    m_pFoot->setTextFlags(Qt::AlignRight | Qt::AlignTop);
    plotLayout()->addElement(2, 0, m_pFoot);

    // The foot grows by a line while B shows, before the plot is laid out.
    connect(this, &QCustomPlot::beforeReplot, this, [this] { UpdateFootRoom(); });

    // The zoom runs here, after the rectangle, not in the plot's own handler,
    // so that a click without a drag does not collapse the axes.
    connect(selectionRect(), &QCPSelectionRect::accepted, this,
            [this](const QRect& rect, QMouseEvent* event) { RectSelected(rect, event); });

    if (Zoomable()) {
        m_pScrollBarH = new QScrollBar(Qt::Horizontal, this);
        m_pScrollBarV = new QScrollBar(Qt::Vertical, this);
        m_pScrollBarH->setObjectName(QString::fromLatin1(hScrollBarName ? hScrollBarName : ""));
        m_pScrollBarV->setObjectName(QString::fromLatin1(vScrollBarName ? vScrollBarName : ""));
        for (QScrollBar* bar : {m_pScrollBarH, m_pScrollBarV}) {
            // kScrollMax is the bar's whole range; BarValue and the scroll helpers map positions
            // in it onto the data span.
            bar->setRange(0, kScrollMax);
            bar->setPageStep(0);
            bar->setCursor(Qt::ArrowCursor);
        }
        connect(m_pScrollBarH, &QScrollBar::valueChanged, this,
                [this] { ScrollBarChange(m_pScrollBarH, xAxis); });
        connect(m_pScrollBarV, &QScrollBar::valueChanged, this,
                [this] { ScrollBarChange(m_pScrollBarV, yAxis); });
        // Sets the bars' first state; they stay disabled while their axes are automatic.
        SyncScrollBars();
    }
}

OrvChart::~OrvChart() = default;

// ---- texts ------------------------------------------------------------------------------

void OrvChart::SetTitle(const QString& text) {
    m_pTitle->setText(text);
}

void OrvChart::SetFootText(const QString& text) {
    m_pFoot->setText(text);
}

void OrvChart::SetFootNote(const QString& text) {
    // A foot note goes to the bottom left in blue, below the marker lines that UpdateFootRoom also
    // makes room for; empty text drops the note's room.
    m_pFoot->setTextFlags(Qt::AlignLeft | Qt::AlignBottom);
    m_pFoot->setTextColor(QColor(0, 0, 160));
    m_pFoot->setText(text);
    m_bFootNote = !text.isEmpty();
    UpdateFootRoom();
}

void OrvChart::UseViewTitleStyle() {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(kViewTitlePixels);
    m_pTitle->setFont(font);
    m_pTitle->setTextColor(Qt::blue);
}

void OrvChart::PlaceLegendBelow() {
    // When the legend is already in the main layout this returns, so a second call adds no further
    // row.
    if (legend->layout() == plotLayout()) return;
    axisRect()->insetLayout()->take(legend);
    // The last row holds the foot; inserting there pushes the foot down, which puts the legend
    // between the plot and the foot.
    const int footRow = plotLayout()->rowCount() - 1;
    plotLayout()->insertRow(footRow);
    plotLayout()->addElement(footRow, 0, legend);
    // The tiny stretch factor keeps the legend row near its minimum height and gives the rest to
    // the plot.
    plotLayout()->setRowStretchFactor(footRow, 0.001);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setBorderPen(Qt::NoPen);
    legend->setMargins(QMargins(4, 2, 4, 2));
}

void OrvChart::ShowLegendRow(bool shown) {
    if (shown) {
        PlaceLegendBelow();
    } else if (legend->layout() == plotLayout()) {
        // simplify removes the row the legend leaves empty.
        plotLayout()->take(legend);
        plotLayout()->simplify();
    }
    legend->setVisible(shown);
}

// ---- axes --------------------------------------------------------------------------------

void OrvChart::SetAxisAutomatic(QCPAxis* axis, bool automatic) {
    if (axis == xAxis) m_bXAutomatic = automatic;
    if (axis == yAxis) m_bYAutomatic = automatic;
}

bool OrvChart::AxisAutomatic(QCPAxis* axis) const {
    // While zoomed, rescaling and the scroll bars must not override the zoomed ranges, so both
    // main axes report manual.
    if (m_bZoomed && (axis == xAxis || axis == yAxis)) return false;
    if (axis == xAxis) return m_bXAutomatic;
    if (axis == yAxis) return m_bYAutomatic;
    return true;
}

void OrvChart::ApplyValueAxis(QCPAxis* axis, bool automatic, double min, double max) {
    SetAxisAutomatic(axis, automatic);
    // The flag is always stored, but a manual range is not applied while zoomed. A min not below
    // max leaves the range as it was.
    if (m_bZoomed || automatic) return;
    if (min < max) axis->setRange(min, max);
}

void OrvChart::RescaleAutomaticAxes() {
    if (m_bZoomed) return;
    if (m_bXAutomatic) xAxis->rescale(true);
    RescaleValueAxes();
}

void OrvChart::RescaleValueAxes() {
    if (m_bZoomed) return;
    // yAxis2 has no manual flag, so it is rescaled whenever the chart is not zoomed.
    for (QCPAxis* axis : {yAxis, yAxis2}) {
        if (axis == yAxis && !m_bYAutomatic) continue;
        // Only the shown stretch of the keys counts, so that a time window
        // scales to what it shows.
        const QCP::SignDomain domain =
            axis->scaleType() == QCPAxis::stLogarithmic ? QCP::sdPositive : QCP::sdBoth;
        bool any = false;
        QCPRange total;
        for (int i = 0; i < plottableCount(); ++i) {
            QCPAbstractPlottable* p = plottable(i);
            // Only plottables keyed on xAxis count, because the key range passed in is xAxis's
            // range.
            if (!p->visible() || p->valueAxis() != axis || p->keyAxis() != xAxis) continue;
            bool found = false;
            const QCPRange r = p->getValueRange(found, domain, xAxis->range());
            if (!found) continue;
            total =
                any ? QCPRange(std::min(total.lower, r.lower), std::max(total.upper, r.upper)) : r;
            any = true;
        }
        if (!any) continue;
        // A flat range gets a margin: all values 5 give 4.75 to 5.25, and all values 0 give -1 to
        // 1. On a logarithmic axis a lower bound at or below zero becomes a hundredth of the upper
        // one, so -1 to 1 turns into 0.01 to 1.
        if (total.lower == total.upper) {
            const double half = total.lower == 0 ? 1 : std::fabs(total.lower) * 0.05;
            total = QCPRange(total.lower - half, total.upper + half);
            if (domain == QCP::sdPositive && total.lower <= 0) total.lower = total.upper * 0.01;
        }
        axis->setRange(total);
    }
}

// ---- zoom --------------------------------------------------------------------------------

void OrvChart::RectSelected(const QRect& rect, QMouseEvent*) {
    // A rectangle finished while zoom is not armed changes nothing.
    if (!Zoomable() || !m_Zoom.Armed()) return;
    ZoomToRect(rect.normalized());
}

void OrvChart::BeginZoom() {
    // Only the first step saves the ranges, so undo goes back to the view before any zoom, not to
    // an earlier zoom step.
    if (!m_bZoomed) {
        m_SavedX = {xAxis, xAxis->range()};
        m_SavedY = {yAxis, yAxis->range()};
    }
    m_bZoomed = true;
    if (m_Zoomable) m_Zoom.Zoomed(*m_Zoomable);
}

void OrvChart::ZoomToRect(const QRect& pixels) {
    // A click or a thin drag, under 4 px in either direction, leaves the view unchanged and the
    // chart not zoomed.
    if (pixels.width() < kMinZoomPixels || pixels.height() < kMinZoomPixels) return;
    BeginZoom();
    xAxis->setRange(xAxis->pixelToCoord(pixels.left()), xAxis->pixelToCoord(pixels.right()));
    // Pixel y grows downward, so the rectangle's bottom gives the lower value.
    yAxis->setRange(yAxis->pixelToCoord(pixels.bottom()), yAxis->pixelToCoord(pixels.top()));
    // The rubber band is turned off again; the next press decides afresh whether to show it.
    setSelectionRectMode(QCP::srmNone);
    setCursor(Qt::ArrowCursor);
    SyncScrollBars();
    replot();
    emit RectZoomed();
}

bool OrvChart::ZoomAxisAbout(QCPAxis* axis, double at, double factor) {
    if (!Zoomable() || (axis != xAxis && axis != yAxis)) return false;
    const std::optional<AxisRange> range =
        ZoomedAbout(RangeOf(axis), axis->pixelToCoord(at), factor, ScaleOf(axis));
    // When ZoomedAbout gives no range, nothing changes and the chart does not enter the zoomed
    // state.
    if (!range) return false;
    BeginZoom();
    axis->setRange(range->min, range->max);
    ViewChanged();
    return true;
}

void OrvChart::DragViewTo(const QPointF& mouse) {
    // Each step starts from the ranges at the press, so that rounding does not
    // add up along the drag; the value grabbed stays under the pointer.
    ViewDrag& drag = *m_ViewDrag;
    const QPointF moved = mouse - drag.from;
    // A press with no movement yet does nothing, so it does not start a zoom.
    if (!drag.moved && moved.isNull()) return;
    const QRect plot = axisRect()->rect();
    if (plot.width() <= 0 || plot.height() <= 0) return;
    const std::optional<AxisRange> x =
        MovedBy({drag.x.lower, drag.x.upper}, -moved.x() / plot.width(), ScaleOf(xAxis));
    const std::optional<AxisRange> y =
        MovedBy({drag.y.lower, drag.y.upper}, moved.y() / plot.height(), ScaleOf(yAxis));
    if (!x || !y) return;
    // BeginZoom runs at the first real move, while the axes still hold the ranges from the press.
    if (!drag.moved) BeginZoom();
    drag.moved = true;
    xAxis->setRange(x->min, x->max);
    yAxis->setRange(y->min, y->max);
    ViewChanged();
}

void OrvChart::ViewChanged() {
    SyncScrollBars();
    replot();
}

// Neither notifies the ZoomState nor replots; the callers do that.
void OrvChart::RestoreUnzoomedRanges() {
    if (!m_bZoomed) return;
    m_bZoomed = false;
    if (m_SavedX.axis) m_SavedX.axis->setRange(m_SavedX.range);
    if (m_SavedY.axis) m_SavedY.axis->setRange(m_SavedY.range);
}

// Drops the zoom only when the series' values over the shown keys miss the shown y range entirely,
// or when there are none. A touching bound counts as overlap. It does not rescale or replot.
bool OrvChart::DropZoomShowingNothingOf(const QCPAbstractPlottable* series) {
    if (!m_bZoomed) return false;
    bool found = false;
    const QCPRange values = series->getValueRange(found, QCP::sdBoth, xAxis->range());
    const QCPRange shown = yAxis->range();
    if (found && values.upper >= shown.lower && values.lower <= shown.upper) return false;
    RestoreUnzoomedRanges();
    if (m_Zoomable) m_Zoom.Unzoomed(*m_Zoomable);
    emit ZoomUndone();
    return true;
}

void OrvChart::UndoZoom() {
    RestoreUnzoomedRanges();
    if (m_Zoomable) m_Zoom.Unzoomed(*m_Zoomable);
    setSelectionRectMode(QCP::srmNone);
    setCursor(Qt::ArrowCursor);
    RescaleAutomaticAxes();
    SyncScrollBars();
    replot();
    emit ZoomUndone();
}

// ---- scroll bars ---------------------------------------------------------------------------

bool OrvChart::DataSpan(QCPAxis* axis, double& min, double& max) const {
    bool any = false;
    // The plottable accessors are not const.
    auto* plot = const_cast<OrvChart*>(this);
    for (int i = 0; i < plot->plottableCount(); ++i) {
        QCPAbstractPlottable* p = plot->plottable(i);
        if (!p->visible()) continue;
        bool found = false;
        QCPRange r;
        // A logarithmic axis shows only the positive data (a spectrum's line
        // at 0 Hz lies off it).
        const QCP::SignDomain domain =
            axis->scaleType() == QCPAxis::stLogarithmic ? QCP::sdPositive : QCP::sdBoth;
        // A plottable on neither axis leaves found false and is skipped.
        if (p->keyAxis() == axis)
            r = p->getKeyRange(found, domain);
        else if (p->valueAxis() == axis)
            r = p->getValueRange(found, domain);
        if (!found) continue;
        // The first range found sets min and max, and later ones widen them. With none found,
        // false is returned and min and max stay as passed.
        min = any ? std::min(min, r.lower) : r.lower;
        max = any ? std::max(max, r.upper) : r.upper;
        any = true;
    }
    return any;
}

int OrvChart::BarValue(const QScrollBar* bar, int position) {
    // A vertical bar counts from its top, its axis from the bottom: the thumb
    // and the arrows go up as the axis shows higher values.
    return bar->orientation() == Qt::Vertical ? kScrollMax - position : position;
}

void OrvChart::SyncScrollBar(QScrollBar* bar, QCPAxis* axis) {
    double min = 0;
    double max = 0;
    // A disabled bar needs no position, and the span costs a pass over the data.
    const bool automatic = AxisAutomatic(axis);
    const bool known = !automatic && DataSpan(axis, min, max);
    // For an automatic axis the span is skipped and zeros are passed.
    const ScrollBarState state = ombrix::SyncScrollBar(
        automatic, axis->range().lower, known ? min : 0, known ? max : 0, ScaleOf(axis));
    bar->setEnabled(state.enabled);
    // The position is clamped into the bar's range before a vertical bar is flipped.
    if (state.position) bar->setValue(BarValue(bar, std::clamp(*state.position, 0, kScrollMax)));
}

void OrvChart::SyncScrollBars() {
    if (!Zoomable()) return;
    // setValue emits valueChanged; the flag makes ScrollBarChange ignore it, so syncing does not
    // move the axis back.
    m_bUpdating = true;
    SyncScrollBar(m_pScrollBarH, xAxis);
    SyncScrollBar(m_pScrollBarV, yAxis);
    m_bUpdating = false;
}

void OrvChart::ScrollBarChange(QScrollBar* bar, QCPAxis* axis) {
    if (m_bUpdating || AxisAutomatic(axis)) return;
    double min = 0;
    double max = 0;
    // With no visible data there is no span to scroll across, so the bar does nothing.
    if (!DataSpan(axis, min, max)) return;
    const AxisRange range =
        ScrolledRange(BarValue(bar, bar->value()), RangeOf(axis), min, max, ScaleOf(axis));
    axis->setRange(range.min, range.max);
    // An automatic value axis follows the stretch of keys now shown.
    if (axis == xAxis) RescaleValueAxes();
    replot();
}

void OrvChart::PlaceScrollBars() {
    if (!Zoomable()) return;
    const ScrollBarPlacement place =
        ombrix::PlaceScrollBars(width(), height(), kScrollBarThickness);
    m_pScrollBarH->setGeometry(place.hLeft, place.hTop, place.hWidth, kScrollBarThickness);
    m_pScrollBarV->setGeometry(place.vLeft, place.vTop, kScrollBarThickness, place.vHeight);
}

void OrvChart::resizeEvent(QResizeEvent* event) {
    if (!Zoomable()) {
        QCustomPlot::resizeEvent(event);
        return;
    }
    // The plot leaves room for the bars along its bottom and right edges. It
    // is laid out and drawn in that room before the next paint shows it: laid
    // out over the whole widget first, it would run under the bars until some
    // later redraw.
    const int room = kScrollBarThickness + kScrollBarInset;
    // kScrollBarInset adds space between the plot and the bars; the queued replot lays out the
    // smaller viewport before the next paint.
    setViewport(rect().adjusted(0, 0, -room, -room));
    PlaceScrollBars();
    replot(rpQueuedRefresh);
}

// ---- marker --------------------------------------------------------------------------------

OrvDataset* OrvChart::CurrentDataset() const {
    OrvMainObject* main = MainObject();
    return main ? main->CurrentDataset() : nullptr;
}

void OrvChart::EnableMarker(bool enabled) {
    m_bMarkerEnabled = enabled;
    UpdateFootRoom();
}

// Room for the marker text's lines (two, more while B shows) and the foot
// note's lines below them.
void OrvChart::UpdateFootRoom() {
    int lines = 0;
    // At least two lines are reserved while the marker is enabled, so the foot does not jump as
    // the text changes; more are reserved while MarkerTextLines gives more.
    if (m_bMarkerEnabled) lines = std::max<int>(kMarkerTextLines, MarkerTextLines().size());
    const int markerHeight = lines * QFontMetrics(MarkerFont()).height();
    // A note's lines are its newlines plus one, so "a\nb" takes two font heights.
    const int note = m_bFootNote
                         ? QFontMetrics(m_pFoot->font()).height() *
                               static_cast<int>(m_pFoot->text().count(QLatin1Char('\n')) + 1)
                         : 0;
    // Padding is added only when something needs room; with neither marker nor note the foot's
    // minimum height is 0.
    const int height = markerHeight || note ? markerHeight + note + kFootPadding : 0;
    if (m_pFoot->minimumSize().height() != height) m_pFoot->setMinimumSize(0, height);
}

bool OrvChart::MarkerShown() const {
    // All three must hold: the chart allows a marker, the view setup shows it and a dataset is
    // current.
    return m_bMarkerEnabled && ViewSetup().GetMarkerVisible() && CurrentDataset() != nullptr;
}

std::string OrvChart::MarkerText() {
    OrvDataset* dataset = CurrentDataset();
    return dataset ? dataset->GetMarkerText(ViewSetup()) : std::string();
}

bool OrvChart::SecondMarkerShown() const {
    if (!MarkerShown()) return false;
    const OrvDataset* dataset = CurrentDataset();
    // A second cursor of -1 means there is no B.
    return dataset && dataset->GetSecondCursor() != -1;
}

QColor OrvChart::SecondMarkerColor() {
    return QColor(160, 0, 160);
}

QStringList OrvChart::MarkerTextLines() const {
    QStringList lines;
    if (!MarkerShown()) return lines;
    try {
        // While B shows, CursorFootLines replaces the marker text; if it gives nothing, the marker
        // text is used instead.
        if (SecondMarkerShown()) {
            for (const std::string& line : const_cast<OrvChart*>(this)->CursorFootLines())
                lines << QString::fromLatin1(line);
            if (!lines.isEmpty()) return lines;
        }
        for (const std::string& line :
             ombrix::MarkerTextLines(const_cast<OrvChart*>(this)->MarkerText()))
            lines << QString::fromLatin1(line);
    } catch (...) {
        // A marker text that cannot be made leaves the foot empty.
    }
    return lines;
}

std::optional<QPointF> OrvChart::MarkerGrabPoint(double mouseY) {
    // Pairs the marker's x with the pointer's y, which gives a point at the pointer's height in
    // the marker's column.
    const std::optional<QPointF> marker = MarkerPixel();
    if (!marker) return std::nullopt;
    return QPointF(marker->x(), mouseY);
}

QFont OrvChart::MarkerFont() const {
    QFont font = this->font();
    font.setItalic(true);
    font.setPointSize(kMarkerPointSize);
    return font;
}

void OrvChart::paintEvent(QPaintEvent* event) {
    // The plot paints its viewport only, and the widget is opaque: the strips
    // beside the viewport (along the scroll bars) would keep whatever the
    // screen showed there before.
    if (viewport() != rect()) {
        // The strips are the widget minus the viewport, filled with the background brush, or with
        // the palette's window brush when there is none.
        QPainter margins(this);
        const QBrush brush = mBackgroundBrush.style() == Qt::NoBrush
                                 ? palette().brush(QPalette::Window)
                                 : mBackgroundBrush;
        for (const QRect& strip : QRegion(rect()).subtracted(QRegion(viewport())))
            margins.fillRect(strip, brush);
    }
    QCustomPlot::paintEvent(event);
    // The marker is painted after the plot, on top of it.
    if (!MarkerShown()) return;
    QPainter painter(this);
    // The colour passed is the ground the cross's colour is worked out against.
    DrawMarker(painter, mBackgroundBrush.style() == Qt::NoBrush
                            ? QApplication::palette().color(QPalette::Button)
                            : mBackgroundBrush.color());
    DrawMarkerText(painter);
}

void OrvChart::DrawPicture(QCPPainter& painter, const QSize& size) {
    // UpdateFootRoom first, so that draw lays out the foot at its current height. Afterwards the
    // window viewport is restored and updateLayout lays the plot out for the window again.
    const QRect windowViewport = viewport();
    UpdateFootRoom();
    setViewport(QRect(QPoint(0, 0), size));
    painter.save();
    painter.setMode(QCPPainter::pmNoCaching);
    painter.fillRect(viewport(), Qt::white);
    // Laid out and drawn for the picture: axes, ticks and marker positions
    // follow its size, not the window's.
    draw(&painter);
    painter.restore();
    if (MarkerShown()) {
        painter.save();
        // On the white picture ground the marker's colour is worked out against white.
        DrawMarker(painter, Qt::white);
        DrawMarkerText(painter);
        painter.restore();
    }
    setViewport(windowViewport);
    updateLayout();
}

void OrvChart::DrawMarker(QPainter& painter, const QColor& background) {
    std::optional<QPointF> marker;
    try {
        // If the position cannot be computed, nothing is drawn, B included.
        marker = MarkerPixel();
    } catch (...) {
        return;
    }
    const ChartColor ground = FromQColor(background);
    painter.save();
    painter.setClipRect(axisRect()->rect());
    // Drawn exclusive-or, the cross stays visible on the line it marks. A
    // device without exclusive-or gets the colour it gives on the ground.
    const bool exclusiveOr =
        painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    if (exclusiveOr) painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // For example, on a white ground 0xFFFFFF, a device without exclusive-or draws the marker
    // colour with every bit inverted, as exclusive-or would show it there.
    const ChartColor pen = exclusiveOr ? MarkerPenColor(ground) : MarkerPenColor(ground) ^ ground;
    painter.setPen(QPen(ToQColor(pen), kMarkerPenWidth));
    // A non-finite position skips the cross only; the extras and B are still drawn.
    if (marker && std::isfinite(marker->x()) && std::isfinite(marker->y())) {
        const QPointF p = *marker;
        painter.drawLine(QPointF(p.x() - kCrossHalf, p.y()), QPointF(p.x() + kCrossHalf, p.y()));
        painter.drawLine(QPointF(p.x(), p.y() - kCrossHalf), QPointF(p.x(), p.y() + kCrossHalf));
    }
    DrawMarkerExtras(painter);
    painter.restore();
    // B is drawn after restore, with normal composition rather than exclusive-or.
    DrawSecondMarker(painter);
}

void OrvChart::DrawSecondMarker(QPainter& painter) {
    std::optional<QPointF> second;
    std::optional<QPointF> marker;
    try {
        second = SecondMarkerAt();
        marker = MarkerPixel();
    } catch (...) {
        return;
    }
    if (!second || !std::isfinite(second->x())) return;
    const QRect plot = axisRect()->rect();
    painter.save();
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A dashed line over the plot's height in a colour of its own: B stands
    // apart from the marker's cross on the screen and in grey on paper.
    QPen pen(SecondMarkerColor(), kSecondPenWidth, Qt::DashLine);
    painter.setPen(pen);
    // Without antialiasing, a rounded x keeps the dashed line on one pixel column.
    const double x = std::round(second->x());
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    // B's horizontal tick is drawn only where its value has a finite y.
    if (std::isfinite(second->y())) {
        pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
        painter.drawLine(QPointF(x - kCrossHalf, second->y()),
                         QPointF(x + kCrossHalf, second->y()));
    }
    // The letters say which cursor is which.
    QFont font = MarkerFont();
    font.setItalic(false);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // Both letters share one baseline just below the plot's top. A is red and is drawn only where
    // the marker's x is finite.
    const int top = plot.top() + metrics.ascent() + kSecondLabelGap;
    painter.drawText(QPointF(x + kSecondLabelGap, top), QStringLiteral("B"));
    if (marker && std::isfinite(marker->x())) {
        painter.setPen(Qt::red);
        painter.drawText(QPointF(marker->x() + kSecondLabelGap, top), QStringLiteral("A"));
    }
    painter.restore();
}

void OrvChart::DrawMarkerText(QPainter& painter) {
    const QStringList lines = MarkerTextLines();
    if (lines.isEmpty()) return;
    painter.save();
    const QFont font = MarkerFont();
    painter.setFont(font);
    painter.setPen(Qt::red);
    const QFontMetrics metrics(font);
    const QRect foot = m_pFoot->outerRect();
    // Lines are right-aligned to the nearer of the foot's and the plot's right edges, less the
    // padding.
    const int right = std::min(foot.right(), axisRect()->rect().right()) - kFootPadding;
    int baseline = foot.top() + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(QPoint(right - metrics.horizontalAdvance(line), baseline), line);
        baseline += metrics.height();
    }
    painter.restore();
}

// ---- mouse ---------------------------------------------------------------------------------

void OrvChart::mousePressEvent(QMouseEvent* event) {
    const bool inside = axisRect()->rect().contains(event->position().toPoint());
    if (event->button() == Qt::MiddleButton) {
        if (Zoomable() && inside) {
            // A middle press inside a zoomable plot starts a pan from the press point and the
            // current ranges. Any other middle press is accepted and ignored.
            m_ViewDrag = ViewDrag{event->position(), xAxis->range(), yAxis->range()};
            setCursor(Qt::ClosedHandCursor);
        }
        event->accept();
        return;
    }
    const bool zoomDrag = Zoomable() && m_Zoom.Armed() && inside;
    // Each press decides the rubber band: only an armed zoom inside the plot gets one.
    setSelectionRectMode(zoomDrag ? QCP::srmCustom : QCP::srmNone);
    QCustomPlot::mousePressEvent(event);
    // A left press that is not a zoom drag goes through the move handler, so a click can grab or
    // move a cursor at once.
    if (!zoomDrag && event->button() == Qt::LeftButton) mouseMoveEvent(event);
}

void OrvChart::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (m_ViewDrag) {
        // While the middle button is held, the pan takes every move.
        if (event->buttons() & Qt::MiddleButton) {
            DragViewTo(pos);
            return;
        }
        // The release went elsewhere (another window took the mouse).
        m_ViewDrag.reset();
        setCursor(Qt::ArrowCursor);
    }
    const bool inside = axisRect()->rect().contains(pos.toPoint());
    const PointerMode mode = PointerModeFor(m_bMarkerEnabled && ViewSetup().GetMarkerVisible(),
                                            Zoomable() && m_Zoom.Armed(), inside);
    if (mode != PointerMode::MarkerDrag) {
        m_Held = HeldCursor::None;
        setCursor(mode == PointerMode::ZoomDrag ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QCustomPlot::mouseMoveEvent(event);
        return;
    }
    // Turning the rubber band off keeps a left drag on a cursor from drawing a selection
    // rectangle.
    if (selectionRectMode() != QCP::srmNone) setSelectionRectMode(QCP::srmNone);
    if (!CurrentDataset()) return;
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    std::optional<ChartPoint> marker;
    std::optional<ChartPoint> second;
    try {
        if (const std::optional<QPointF> grab = MarkerGrabPoint(pos.y()))
            marker = ChartPoint{grab->x(), grab->y()};
        // B is grabbed anywhere along its line.
        if (const std::optional<QPointF> b = SecondMarkerAt()) second = ChartPoint{b->x(), pos.y()};
    } catch (...) {
        marker.reset();
        second.reset();
    }
    // The previous held state is passed in along with the grab points and the left button's state.
    m_Held = CursorHeld(pos.x(), pos.y(), marker, second, leftHeld, m_Held);
    setCursor(m_Held != HeldCursor::None ? Qt::SizeHorCursor : Qt::ArrowCursor);
    if (leftHeld && m_Held != HeldCursor::None) {
        bool moved = false;
        try {
            // An exception leaves moved false, so MarkerMoved is not emitted.
            moved = m_Held == HeldCursor::Marker ? MoveMarkerTo(pos) : MoveSecondMarkerTo(pos);
        } catch (...) {
            // The cursor stays where it was.
        }
        if (moved) emit MarkerMoved();
    }
    // Repaints so the marker and B follow the move.
    update();
}

void OrvChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        if (m_ViewDrag) {
            // The release point still counts as a last pan step.
            DragViewTo(event->position());
            m_ViewDrag.reset();
            setCursor(Qt::ArrowCursor);
        }
        event->accept();
        return;
    }
    QCustomPlot::mouseReleaseEvent(event);
    // The grab ends once the left button is no longer down.
    if (!(event->buttons() & Qt::LeftButton) && m_Held != HeldCursor::None) {
        m_Held = HeldCursor::None;
        setCursor(Qt::ArrowCursor);
    }
}

void OrvChart::wheelEvent(QWheelEvent* event) {
    // The wheel zooms the time or frequency axis, with Ctrl the value axis,
    // about the value under the pointer; over the texts around the plot, or on
    // a chart that does not zoom, it goes to the page.
    const QPointF pos = event->position();
    const int delta = event->angleDelta().y();
    if (!Zoomable() || delta == 0 || !axisRect()->rect().contains(pos.toPoint())) {
        // Ignored, the event goes on to the parent, which scrolls the page.
        event->ignore();
        return;
    }
    event->accept();
    const bool valueAxis = event->modifiers() & Qt::ControlModifier;
    // angleDelta is divided by one notch: one notch gives 1, and half a notch from a fine wheel
    // gives 0.5.
    ZoomAxisAbout(valueAxis ? yAxis : xAxis, valueAxis ? pos.y() : pos.x(),
                  WheelZoomFactor(delta / kWheelNotch));
}

void OrvChart::leaveEvent(QEvent* event) {
    QCustomPlot::leaveEvent(event);
    // With the left button still down the grab is kept, so a cursor drag goes on when the pointer
    // comes back.
    if (!(QApplication::mouseButtons() & Qt::LeftButton)) m_Held = HeldCursor::None;
}

} // namespace ombrix
