/*
 * Helpers that turn model points into QCustomPlot data and set up line series with disc dots and a
 * coloured pen.
 */
#include "mainwindow/charts/ChartSeries.h"

#include "mainwindow/charts/OrvChart.h"

namespace ombrix {

// Reserves space once; the points keep their order, with x as the key and y as the value.
QVector<QCPGraphData> GraphData(const std::vector<ChartPoint>& points) {
    QVector<QCPGraphData> data;
    data.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& p : points)
        data.push_back(QCPGraphData(p.x, p.y));
    return data;
}

QCPGraph* AddLineSeries(QCustomPlot* chart, const char* name, double dotSize) {
    QCPGraph* series = chart->addGraph(chart->xAxis, chart->yAxis);
    series->setObjectName(QString::fromLatin1(name));
    series->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, dotSize));
    series->removeFromLegend();
    return series;
}

// The width is in whole pixels, as QPen::setWidth takes an int.
void SetSeriesPen(QCPGraph* series, ChartColor color, int width) {
    QPen pen(ToQColor(color));
    pen.setWidth(width);
    series->setPen(pen);
}

} // namespace ombrix
