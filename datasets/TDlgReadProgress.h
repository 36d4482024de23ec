#pragma once
// Reads a transfer text into a data list of its own on a helper thread, while
// the window's thread goes on painting and answering. A progress dialog says
// what is read and how far, and offers Cancel; it shows only when the read
// takes longer than half a second.
//
// The helper thread touches nothing but the new list, the text it reads and
// copies of the conventions and export formats taken before it starts, so
// the window's lists, number conventions and settings stay the window's own.

#include "datasets/LoadDataModel.h"
#include "datasets/TransferRecords.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace ombrix {

class OrvDataList;

class TDlgReadProgress {
public:
    // How long a read runs before the progress dialog appears.
    static constexpr int kShowAfterMs = 500;

    using Read = std::function<SourceReadResult(OrvDataList& list)>;

    // Runs `read` on a new list off the window's thread and waits for it with
    // the event loop running. `what` names the source in the dialog. The
    // result, with the list read; nullopt when the user cancelled (the list
    // read so far is dropped).
    struct Outcome {
        SourceReadResult result;
        std::unique_ptr<OrvDataList> list;
    };
    static std::optional<Outcome> Run(QWidget* parent, const QString& what, Read read);
};

} // namespace ombrix
