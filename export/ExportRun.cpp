#include "export/ExportRun.h"

#include "core/base/LineList.h"
#include "datasets/OrvDataList.h"
#include "export/ExportDataList.h"
#include "export/ExportReadBack.h"

#include <vector>

namespace ombrix {

namespace {

// Writing a dataset's lines marks it exported, but only a file written whole
// holds it: the marks of the datasets in no such file go back to what they
// were before the run, on every way out of it.
class ExportedMarks {
public:
    explicit ExportedMarks(OrvDataList& list) : m_list(list) {
        const auto count = static_cast<std::size_t>(list.GetCount());
        m_before.reserve(count);
        for (int i = 0; i < list.GetCount(); ++i)
            m_before.push_back(list.GetDataset(i)->GetExported());
        m_written.assign(count, false);
    }
    ~ExportedMarks() {
        for (int i = 0; i < m_list.GetCount() && i < static_cast<int>(m_before.size()); ++i)
            if (!m_written[static_cast<std::size_t>(i)])
                m_list.GetDataset(i)->SetExported(m_before[static_cast<std::size_t>(i)]);
    }
    ExportedMarks(const ExportedMarks&) = delete;
    ExportedMarks& operator=(const ExportedMarks&) = delete;

    // The marked datasets from `first` up to `end` are in a file written whole.
    void Written(int first, int end) {
        for (int i = first; i < end; ++i) {
            OrvDataset* dataset = m_list.GetDataset(i);
            if (!dataset->GetChecked()) continue;
            dataset->SetExported(true);
            m_written[static_cast<std::size_t>(i)] = true;
        }
    }

private:
    OrvDataList& m_list;
    std::vector<bool> m_before;
    std::vector<bool> m_written;
};

} // namespace

std::filesystem::path NumberedPartName(const std::filesystem::path& chosen, int counter) {
    std::filesystem::path part = chosen;
    part.replace_filename(chosen.stem().string() + "_" + std::to_string(counter) +
                          chosen.extension().string());
    return part;
}

ExportRunResult ExportRun(OrvDataList& list, const std::filesystem::path& chosen,
                          const std::function<bool()>& askSplit, std::size_t capacity) {
    ExportRunResult result;
    const bool csv = IsCsvFileName(chosen);
    if (const std::optional<ExportRefusal> refusal = ExportReadBackRefusal(list, csv)) {
        result.status = ExportRunResult::eRefused;
        result.datasetIndex = refusal->datasetIndex;
        result.error = refusal->text;
        result.refusedForPictures = refusal->pictures;
        return result;
    }
    ExportedMarks marks(list);
    LineList lines(capacity);
    int index = 0;
    int counter = -1;
    while (index < list.GetCount()) {
        lines.Clear();
        lines.SetCapacity(capacity);
        const int first = index;
        try {
            ExportDataList(list, lines, csv, index);
        } catch (const ExportOverflow&) {
            if (counter == -1) {
                if (!askSplit()) {
                    result.status = ExportRunResult::eCancelled;
                    return result;
                }
                counter = 0;
            }
            if (lines.Count() <= OrvDataList::kHeaderLines) {
                // Not even an empty file takes this dataset: more parts would
                // only repeat the header without end.
                result.status = ExportRunResult::eDatasetTooLarge;
                result.datasetIndex = index;
                return result;
            }
        }
        const std::filesystem::path file =
            counter >= 0 ? NumberedPartName(chosen, counter) : chosen;
        if (lines.Count() > OrvDataList::kHeaderLines) {
            if (!WriteExportFile(file, lines, &result.error)) {
                result.status = ExportRunResult::eWriteFailed;
                return result;
            }
            marks.Written(first, index);
            result.files.push_back(file);
        }
        ++counter;
    }
    return result;
}

} // namespace ombrix
