#pragma once
// --from TIME and --to TIME: the stretch of a timed series that export and
// stats take instead of the whole dataset.

#include "cli/CliSupport.h"
#include "datasets/SeriesRange.h"

#include <string>

namespace ombrix {
class OrvAutoDataset;
class OrvDataset;
} // namespace ombrix

namespace ombrix::cli {

inline constexpr const char* kFromOption = "--from";
inline constexpr const char* kToOption = "--to";

bool HasRangeOptions(const Arguments& args);

// The series the range options apply to; UsageError for another kind.
OrvAutoDataset& SeriesForRange(OrvDataset& dataset);

// The samples from --from to --to, both included. TIME is hh:mm:ss on the day
// the series covers it (a series past midnight goes on on the next day), or a
// date and time as info writes them, 2006-10-26T10:02:00 (a blank in place of
// the T, too). Without --from the range starts with the series, without --to
// it ends with it. UsageError for a time that does not read and for a range
// without samples.
SampleRange RangeOfOptions(const OrvAutoDataset& series, const Arguments& args);

} // namespace ombrix::cli
