#include "presentation/ViewSettingsRanges.h"

#include "presentation/BackgroundScaling.h"
#include "presentation/ViewSetupRules.h"
#include "presentation/ViewSetupStruct.h"

#include <cmath>
#include <functional>

namespace ombrix {

namespace {

// The dialog does not bound the offset of the current curves; it is kept
// within the reach of the time graph's own fields.
constexpr double kCurrentOffsetLimit = 1000000.0;

// The three quantity slots, each by a value class that reads it unconverted
// in the unit its range is given in.
constexpr ValueClass kSlotClasses[] = {eTesla, eEField, ePercent};

bool Within(double value, double min, double max) {
    return std::isfinite(value) && value >= min && value <= max;
}

// The bounds that the dialog's range check gives a field of fixed bounds.
FieldBounds Fixed(const char* field) {
    return BoundsOf(field, SetupDataset{}, "");
}

} // namespace

int BringViewSettingsIntoRange(ViewSetupStruct& s) {
    ViewSetupStruct d;
    d.SetDefaults();
    int replaced = 0;
    const auto replace = [&replaced](bool inRange, const std::function<void()>& setDefault) {
        if (inRange) return;
        setDefault();
        ++replaced;
    };

    // Spectrum X axis: 0 <= minimum < maximum <= the top of the spectra.
    const double fftTop = BoundsOf("EditFFTXMax", SetupDataset{}, "0").max;
    replace(Within(s.GetFFTXMax(), 0, fftTop) && s.GetFFTXMax() > 0,
            [&] { s.SetFFTXMax(d.GetFFTXMax()); });
    replace(Within(s.GetFFTXMin(), 0, fftTop) && s.GetFFTXMin() < s.GetFFTXMax(),
            [&] { s.SetFFTXMin(d.GetFFTXMin()); });

    // Time graph X axis, seconds.
    const FieldBounds length = Fixed("EditGraphXLength");
    replace(Within(s.GetGraphXLength(), length.min, length.max),
            [&] { s.SetGraphXLength(d.GetGraphXLength()); });
    const FieldBounds offset = Fixed("EditGraphXOffset");
    replace(Within(s.GetGraphXOffset(), offset.min, offset.max),
            [&] { s.SetGraphXOffset(d.GetGraphXOffset()); });
    replace(Within(s.GetCurrentOffset(), -kCurrentOffsetLimit, kCurrentOffsetLimit),
            [&] { s.SetCurrentOffset(d.GetCurrentOffset()); });

    // Per quantity: 0 <= Y minimum < Y maximum <= the analyser's top; the
    // threshold and the histogram reference from 0 to the top.
    for (const ValueClass vc : kSlotClasses) {
        const double top = QuantityMaximum(vc);
        replace(Within(s.GetYMax(vc), 0, top) && s.GetYMax(vc) > 0,
                [&] { s.SetYMax(vc, d.GetYMax(vc)); });
        replace(Within(s.GetYMin(vc), 0, top) && s.GetYMin(vc) < s.GetYMax(vc),
                [&] { s.SetYMin(vc, d.GetYMin(vc)); });
        replace(Within(s.GetThreshold(vc), 0, top),
                [&] { s.SetThreshold(vc, d.GetThreshold(vc)); });
        replace(Within(s.GetHistogramRef(vc), 0, top),
                [&] { s.SetHistogramRef(vc, d.GetHistogramRef(vc)); });
    }
    // The plane colour scale: one row per value class, from 0 to its top.
    for (int vc = 0; vc < kValueClassCount; ++vc) {
        const double top = QuantityMaximum(static_cast<ValueClass>(vc));
        for (int limit = 0; limit < ViewSetupStruct::kPlaneLimitCount; ++limit)
            replace(Within(s.GetPlaneScale(vc, limit), 0, top),
                    [&] { s.SetPlaneScale(vc, limit, 0.0); });
    }

    // Colours are R + 256 G + 65536 B; the highest byte is zero.
    for (int i = 0; i < ViewSetupStruct::kColorCount; ++i)
        replace((s.GetColors(i) >> 24) == 0, [&] { s.SetColors(i, d.GetColors(i)); });

    // Pens, bars, bubbles, peaks.
    const FieldBounds pen = Fixed("EditGraphLineDot");
    for (int i = 0; i < ViewSetupStruct::kLineWidthCount; ++i)
        replace(Within(s.GetLineWidth(i), pen.min, pen.max),
                [&] { s.SetLineWidth(i, d.GetLineWidth(i)); });
    const char* const barFields[] = {"EditHistogramBarDot", "EditHarmonicsBarDot"};
    for (int i = 0; i < 2; ++i) {
        const FieldBounds bar = Fixed(barFields[i]);
        replace(Within(s.GetBarWidth(i), bar.min, bar.max),
                [&] { s.SetBarWidth(i, d.GetBarWidth(i)); });
    }
    const FieldBounds bubble = Fixed("EditPlaneBubbleSize");
    replace(Within(s.GetBubbleSize(), bubble.min, bubble.max),
            [&] { s.SetBubbleSize(d.GetBubbleSize()); });
    const FieldBounds peaks = Fixed("EditPeakList");
    replace(Within(s.GetPeakCount(), peaks.min, peaks.max),
            [&] { s.SetPeakCount(d.GetPeakCount()); });

    // The measuring grid index, metres.
    const FieldBounds metres = Fixed("EditAxisXOffset");
    for (int axis = 0; axis < 3; ++axis) {
        replace(Within(s.GetIndexOffset(axis), metres.min, metres.max),
                [&] { s.SetIndexOffset(axis, d.GetIndexOffset(axis)); });
        replace(Within(s.GetIndexDistance(axis), metres.min, metres.max),
                [&] { s.SetIndexDistance(axis, d.GetIndexDistance(axis)); });
    }

    // The background picture's scaling.
    replace(Within(s.GetBGRotation(), -kBackgroundRotationLimit, kBackgroundRotationLimit),
            [&] { s.SetBGRotation(d.GetBGRotation()); });
    for (int i = 0; i < 2; ++i) {
        replace(Within(s.GetBGStretch(i), kBackgroundStretchMin, kBackgroundStretchMax),
                [&] { s.SetBGStretch(i, d.GetBGStretch(i)); });
        replace(Within(s.GetBGOffset(i), -kBackgroundOffsetLimit, kBackgroundOffsetLimit),
                [&] { s.SetBGOffset(i, d.GetBGOffset(i)); });
    }
    return replaced;
}

} // namespace ombrix
