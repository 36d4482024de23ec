#pragma once
// The foot of a chart with two cursors: where A and B stand, what they read,
// and what lies between them (B - A). The charts, print and the command line
// write the same texts from plain numbers.

#include "config/vocabulary/Listendecl.h"
#include "core/base/DateTime.h"

#include <string>

namespace ombrix {

struct CursorTexts {
    std::string a;
    std::string b;
    std::string difference; // "B - A: ..."
    // The three, one line each, as the foot shows them.
    std::string Lines() const { return a + "\n" + b + "\n" + difference; }
};

// A cursor on a timed series: the time and the sample it stands on.
struct SeriesCursor {
    DateTime time = 0;
    double value = 0;
    Code valid = eValidOK; // a flagged sample shows its validity, not its value
};

// "A: 10:02:15, 3.1262 µT", "B: ...", "B - A: 00:01:25, +1.3738 µT". The times
// of A and B in the regional long time format, as the marker writes them; the
// difference as hh:mm:ss (negative with B before A) and the value difference
// with the prefix that suits it. A flagged sample has no value to subtract:
// the value difference then reads "?".
CursorTexts SeriesCursorText(const SeriesCursor& a, const SeriesCursor& b,
                             const std::string& unit);

// A cursor on a spectrum: the frequency of its line and the value there.
struct SpectrumCursor {
    double frequencyHz = 0;
    double value = 0;
};

// "A: 50 Hz, 3.1 µT", "B: ...", "B - A: 100 Hz, B/A = 0.3871 (-8.24 dB)". The
// values are field amplitudes (or a percentage of an amplitude limit), so the
// level is 20 x log10 of the ratio. A ratio needs two values above 0: with
// A at 0, or either value below 0 (not measured), the ratio reads "?"; with B
// at 0 it is 0, which no level in dB expresses.
CursorTexts SpectrumCursorText(const SpectrumCursor& a, const SpectrumCursor& b,
                               const std::string& unit);

// A cursor on an axis line: its grid index and the value there (below 0 where
// the grid has no measured point).
struct AxisCursor {
    int index = 0;
    double value = -1;
};

// "A: 1.5 m, 3 µT", "B: ...", "B - A: 2 m, +1 µT". With an index distance
// above 0 the positions are lengths, offset + distance x (index - 1), as the
// marker writes them, and the difference a distance in metres; without one,
// indices and a difference in indices. A point without a value reads "?".
CursorTexts AxisCursorText(const AxisCursor& a, const AxisCursor& b, double indexDistance,
                           double indexOffset, const std::string& unit);

// The level in dB of the ratio of two field amplitudes (20 x log10); none
// unless both are above 0.
bool AmplitudeRatioDb(double a, double b, double& ratio, double& decibel);

} // namespace ombrix
