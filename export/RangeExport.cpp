#include "export/RangeExport.h"

#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"

namespace ombrix {

ExportRunResult ExportSeriesRange(const OrvDataList& source, const OrvAutoDataset& series,
                                  SampleRange range, const std::filesystem::path& file,
                                  const std::function<bool()>& askSplit) {
    auto part = RangeDataset(series, range);
    if (!part) {
        ExportRunResult refused;
        refused.status = ExportRunResult::eRefused;
        refused.error = "The range lies outside the series.";
        return refused;
    }
    // A list of its own carries the one dataset under the header of the
    // source, so that the file reads back as coming from the same analyser.
    OrvDataList list;
    list.SetHeader(source.GetDevice(), source.GetSerialNumber(), source.GetHwVersion(),
                   source.GetSwVersion(), source.GetCalDate(), source.GetSwDateTime());
    list.Append(std::move(part))->SetChecked(true);
    return ExportRun(list, file, askSplit);
}

} // namespace ombrix
