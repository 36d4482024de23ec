/*
 * Fills a QCustomPlot axis's ticks and labels from LogAxisTicks, which is given the shown range,
 * the axis length in pixels and a function that measures a label along the axis. On a horizontal
 * axis it then widens the axis rectangle's minimum right margin so that the last label fits.
 * SetLogarithmic switches an axis between a logarithmic scale with this ticker and a linear scale
 * with a ticker the caller supplies.
 */
#include "mainwindow/charts/LogAxisTicker.h"

#include "mainwindow/views/LogAxisTicks.h"

#include <QFontMetricsF>

#include <cmath>

namespace ombrix {

namespace {
constexpr int kEndLabelPadding = 4;
}

// The locale, format character and precision are not used: the labels come as Latin-1 text from
// LogAxisTicks. Sub-ticks are cleared and never filled.
void LogAxisTicker::generate(const QCPRange& range, const QLocale&, QChar, int,
                             QVector<double>& ticks, QVector<double>* subTicks,
                             QVector<QString>* tickLabels) {
    ticks.clear();
    if (subTicks) subTicks->clear();
    if (tickLabels) tickLabels->clear();
    const bool horizontal = m_pAxis->orientation() == Qt::Horizontal;
    const QRect rect = m_pAxis->axisRect()->rect();
    const double length = horizontal ? rect.width() : rect.height();
    const QFontMetricsF metrics(m_pAxis->tickLabelFont());
    // Labels lie side by side on a horizontal axis, so a label's width counts there. On a vertical
    // axis they stack, so only the font height counts.
    const LabelExtent extent = [&](const std::string& label) {
        return horizontal ? metrics.horizontalAdvance(QString::fromLatin1(label))
                          : metrics.height();
    };
    const std::vector<AxisTick> labelled = LogAxisTicks({range.lower, range.upper}, length, extent);
    for (const AxisTick& tick : labelled) {
        ticks.append(tick.value);
        if (tickLabels) tickLabels->append(QString::fromLatin1(tick.label));
    }
    // The label at the axis end stands half beyond the plot; the plot leaves
    // room for it on the right, or the chart would leave the label out.
    if (horizontal && !labelled.empty()) {
        // Half the last label's width, rounded up: a 30 px label gives 15, so the right margin
        // becomes at least 19. The margin only grows here and never shrinks.
        const int half = static_cast<int>(
            std::ceil(metrics.horizontalAdvance(QString::fromLatin1(labelled.back().label)) / 2));
        QMargins margins = m_pAxis->axisRect()->minimumMargins();
        if (margins.right() < half + kEndLabelPadding) {
            margins.setRight(half + kEndLabelPadding);
            m_pAxis->axisRect()->setMinimumMargins(margins);
        }
    }
}

void LogAxisTicker::SetLogarithmic(QCPAxis* axis, bool logarithmic,
                                   const QSharedPointer<QCPAxisTicker>& linearTicker) {
    if (logarithmic) {
        axis->setScaleType(QCPAxis::stLogarithmic);
        // An existing LogAxisTicker is kept rather than replaced.
        if (!axis->ticker().dynamicCast<LogAxisTicker>())
            axis->setTicker(QSharedPointer<LogAxisTicker>::create(axis));
    } else {
        axis->setScaleType(QCPAxis::stLinear);
        axis->setTicker(linearTicker);
    }
}

} // namespace ombrix
