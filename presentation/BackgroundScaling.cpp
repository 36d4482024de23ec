#include "presentation/BackgroundScaling.h"

#include "core/base/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace ombrix {

// Scales down so that the longer side becomes kReducedPictureSide once the width, or a longer
// height, exceeds kLargePictureSide. Each side is truncated and kept at least 1.
PictureSize ReducedPictureSize(PictureSize imported) {
    const double w = imported.width, h = imported.height;
    double factor = 1.0;
    if (imported.width > kLargePictureSide) factor = w / kReducedPictureSide;
    if (imported.height > kLargePictureSide && imported.height > imported.width)
        factor = h / kReducedPictureSide;
    if (factor == 1.0) return imported;
    return {std::max(1, static_cast<int>(w / factor)), std::max(1, static_cast<int>(h / factor))};
}

// A stretch of 0 or less means none.
int EffectiveStretch(int percent) {
    return percent > 0 ? percent : kNoStretch;
}

PictureRegion StretchRegion(PictureSize base, int hOffset, int vOffset, int hStretch,
                            int vStretch) {
    const long long w = base.width, h = base.height;
    // The region's size is base × 100 / percent: 200% of a 1000-pixel side selects 500 pixels.
    // long long keeps w × 100 from overflowing int.
    return {hOffset, vOffset, static_cast<int>(w * 100 / EffectiveStretch(hStretch)),
            static_cast<int>(h * 100 / EffectiveStretch(vStretch))};
}

bool LastAppliedScaling::Take(const ScaleValues& fields) {
    bool changed = false;
    // Records each differing field and reports whether any changed.
    const auto take = [&changed](int& applied, int field) {
        if (applied != field) {
            applied = field;
            changed = true;
        }
    };
    // A stretch of 0 or less is applied as 100, so entering it again after
    // 100 changes nothing.
    take(m_Values.hOffset, fields.hOffset);
    take(m_Values.hStretch, EffectiveStretch(fields.hStretch));
    take(m_Values.vOffset, fields.vOffset);
    take(m_Values.vStretch, EffectiveStretch(fields.vStretch));
    return changed;
}

// Text that does not parse gives the fallback.
int ScaleFieldInteger(std::string_view text, int fallback) {
    int value = 0;
    return TryParseInt(text, value) ? value : fallback;
}

} // namespace ombrix
