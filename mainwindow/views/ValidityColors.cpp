/*
 * Chooses colours for flagged samples: blue for not-ready and red for overdrive. Each becomes a
 * lighter shade when the series colour itself is nearly that hue, judged channel by channel.
 * ValidityColor maps a validity code onto these colours and leaves every other code in the series
 * colour.
 */
#include "mainwindow/views/ValidityColors.h"

#include "config/vocabulary/Listendecl.h"
#include "presentation/ViewSetupStruct.h"

namespace ombrix {

namespace {

constexpr int kStrongComponent = 209;
constexpr int kWeakComponent = 14;

// The colour value holds red in its lowest byte, green in the next and blue in the third.
int Red(ChartColor c) {
    return static_cast<int>(c & 0xFF);
}
int Green(ChartColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int Blue(ChartColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// A channel is strong at 209 or more and weak at 14 or less. Example: series colour (0, 0, 230)
// counts as near blue, so not-ready becomes (128, 128, 255).
bool Strong(int component) {
    return component >= kStrongComponent;
}
bool Weak(int component) {
    return component <= kWeakComponent;
}

} // namespace

ChartColor NotReadyColor(ChartColor seriesColor) {
    const bool nearBlue =
        Strong(Blue(seriesColor)) && Weak(Red(seriesColor)) && Weak(Green(seriesColor));
    return nearBlue ? RgbColor(128, 128, 255) : RgbColor(0, 0, 255);
}

ChartColor OverdriveColor(ChartColor seriesColor) {
    const bool nearRed =
        Strong(Red(seriesColor)) && Weak(Green(seriesColor)) && Weak(Blue(seriesColor));
    return nearRed ? RgbColor(255, 128, 128) : RgbColor(255, 0, 0);
}

ChartColor ValidityColor(ChartColor seriesColor, unsigned validity) {
    if (validity == eValidNotReady) return NotReadyColor(seriesColor);
    if (validity == eValidOverdrive) return OverdriveColor(seriesColor);
    return seriesColor;
}

} // namespace ombrix
