/*
 * Turns a harmonics list and the view setup into the bars, colour and texts of the harmonics
 * chart. ShowHarmonics puts the fundamental first at a fixed 100 %, then one bar for each harmonic
 * the list holds, at orders 2 upward. Each bar is marked with its percentage to three decimals.
 * The list is also assessed against the chosen standard for the exposure line.
 */
#include "mainwindow/views/HarmonicsView.h"

#include "config/vocabulary/Listendecl.h"
#include "core/base/Ombrix.h"
#include "datasets/OrvListDataset.h"
#include "mainwindow/views/AxisNumberFormat.h"
#include "mainwindow/views/ValidityColors.h"
#include "presentation/Exposure.h"
#include "presentation/ViewSetupStruct.h"

namespace ombrix {

namespace {

constexpr double kFundamentalPercent = 100.0;
constexpr int kMarkDecimals = 3;

ChartBar Bar(int order, double percent) {
    return {static_cast<double>(order), percent, FormatGroupedNumber(percent, kMarkDecimals) + "%"};
}

} // namespace

HarmonicsStyle HarmonicsStyleOf(const ViewSetupStruct& setup) {
    // Index 1 of these settings belongs to the harmonics page; the bar width is scaled by 10, so a
    // setting of 5 gives 50 per cent.
    return {setup.GetShowValue(1), setup.GetBarWidth(1) * 10};
}

HarmonicsChart ShowHarmonics(OrvListDataset& list, const ViewSetupStruct& setup) {
    HarmonicsChart chart;
    const ChartColor seriesColor = setup.GetColors(eColorHarmonicsBars);
    // An overdriven list switches the bars to the overdrive colour and shows that colour in the
    // legend.
    chart.inLegend = list.GetValid() == eValidOverdrive;
    chart.barColor = chart.inLegend ? OverdriveColor(seriesColor) : seriesColor;
    chart.bars.push_back(Bar(1, kFundamentalPercent));
    for (int i = 0; i < OrvListDataset::kHarmonicCount; ++i)
        chart.bars.push_back(Bar(i + 2, list.GetHarmonic(i)));
    chart.title = list.QuantityName();
    chart.foot = "Detected fundamental: " + FormatValue(list.GetF1(), "Hz") + " / " +
                 FormatValue(list.GetV1(), list.GetUnitText()) + ", KT: " + list.FormatKT(0) + "%" +
                 ", KN: " + list.FormatKN(0) + "%";
    chart.exposure = ExposureText(AssessHarmonics(list, ChosenStandard(setup), ExposureOptions{}));
    return chart;
}

std::string HarmonicsAxisLabel(int order) {
    return "K" + std::to_string(order);
}

} // namespace ombrix
