#pragma once
// The export of a stretch of a timed series: its samples become a series of
// their own (see RangeDataset) and go to a file of the chosen export format
// under the device header of the list the series came from, as the export of
// whole datasets writes them.

#include "datasets/SeriesRange.h"
#include "export/ExportRun.h"

#include <filesystem>
#include <functional>

namespace ombrix {

class OrvAutoDataset;
class OrvDataList;

// The CSV form by the extension of `file`, as ExportRun chooses it. The source
// list and its datasets are left as they are (no dataset is marked exported:
// only a part of it was written). A range outside the series is refused and
// nothing is written.
ExportRunResult ExportSeriesRange(const OrvDataList& source, const OrvAutoDataset& series,
                                  SampleRange range, const std::filesystem::path& file,
                                  const std::function<bool()>& askSplit);

} // namespace ombrix
