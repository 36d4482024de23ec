/*
 * Runs a caller's read on a helper thread over a fresh list held in a shared ReadJob, while the
 * calling thread runs a local QEventLoop. A 20 ms timer polls the job's done flag and progress
 * counters, moves the bar and label, and shows the dialog after kShowAfterMs. Cancel sets the
 * shared cancel flag that the record reading checks. Once the loop ends the helper is joined, and
 * only then are its result, list or exception handed back.
 */
#include "datasets/TDlgReadProgress.h"

#include "core/base/ExportFormats.h"
#include "core/base/FormatSettings.h"
#include "datasets/OrvDataList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <thread>

namespace ombrix {

namespace {

// How often the window's thread looks at the helper: often enough for a
// moving bar, seldom enough to cost nothing.
constexpr int kLookEveryMs = 20;
// The bar counts in thousandths of the lines, so a line count past the int range still fits
// QProgressDialog; 3 of 4 lines show as 750.
constexpr int kBarSteps = 1000;

// Everything the helper thread uses; shared, so that it outlives whichever
// side ends last.
struct ReadJob {
    ReadProgress progress;
    std::unique_ptr<OrvDataList> list = std::make_unique<OrvDataList>();
    // Taken on the window's thread before the helper starts.
    ExportFormatsCopy formats;
    FormatSettings conventions = CurrentFormat();
    SourceReadResult result = SourceReadResult::eFormatError;
    std::exception_ptr error;
    // Stored with release after the result or error is written, so the acquire loads on the
    // window's thread see them.
    std::atomic<bool> done{false};
};

QString ProgressText(const QString& what, const ReadProgress& progress) {
    const std::size_t count = progress.lineCount.load(std::memory_order_relaxed);
    if (count == 0) return QStringLiteral("Reading %1 ...").arg(what);
    const std::size_t read = std::min(progress.linesRead.load(std::memory_order_relaxed), count);
    const QLocale locale;
    return QStringLiteral("Reading %1: %2 of %3 lines")
        .arg(what, locale.toString(static_cast<qulonglong>(read)),
             locale.toString(static_cast<qulonglong>(count)));
}

int BarValue(const ReadProgress& progress) {
    const std::size_t count = progress.lineCount.load(std::memory_order_relaxed);
    if (count == 0) return 0;
    const std::size_t read = std::min(progress.linesRead.load(std::memory_order_relaxed), count);
    return static_cast<int>(static_cast<double>(read) / static_cast<double>(count) * kBarSteps);
}

// The busy pointer for as long as the read runs; the window still answers.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

std::optional<TDlgReadProgress::Outcome> TDlgReadProgress::Run(QWidget* parent, const QString& what,
                                                               Read read) {
    auto job = std::make_shared<ReadJob>();
    // The helper adopts the job's copies of formats and conventions as its own thread's and points
    // record reading at job->progress, through which Cancel reaches it.
    std::thread helper([job, read = std::move(read)] {
        const UseExportFormatsCopy formats(job->formats);
        const ThreadFormatSettings conventions(job->conventions);
        const WatchReading watch(job->progress);
        try {
            job->result = read(*job->list);
        } catch (...) {
            // Any exception is carried over, to be raised again on the window's thread once the
            // helper is joined.
            job->error = std::current_exception();
        }
        job->done.store(true, std::memory_order_release);
    });

    const BusyCursor busy;
    QProgressDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("DlgReadProgress"));
    dialog.setWindowTitle(QStringLiteral("Load data"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setCancelButtonText(QStringLiteral("Cancel"));
    // Without these, reaching the maximum would close or reset the dialog while the read may still
    // run.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // Shown by the timer below, not by QProgressDialog's own clock, which
    // starts only with the first value set.
    dialog.setMinimumDuration(std::numeric_limits<int>::max());
    dialog.setRange(0, kBarSteps);
    dialog.setLabelText(ProgressText(what, job->progress));
    dialog.hide();

    bool cancelled = false;
    // After Cancel the timer stops refreshing the label, so "Cancelling ..." stays until the
    // reading stops before its next record.
    QObject::connect(&dialog, &QProgressDialog::canceled, [&] {
        cancelled = true;
        job->progress.cancel.store(true, std::memory_order_relaxed);
        dialog.setLabelText(QStringLiteral("Cancelling ..."));
    });

    QEventLoop loop;
    QElapsedTimer running;
    running.start();
    QTimer look;
    look.setInterval(kLookEveryMs);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (job->done.load(std::memory_order_acquire)) {
            loop.quit();
            return;
        }
        if (!cancelled) {
            const std::size_t count = job->progress.lineCount.load(std::memory_order_relaxed);
            dialog.setMaximum(count == 0 ? 0 : kBarSteps); // 0 to 0: a busy bar
            dialog.setValue(BarValue(job->progress));
            dialog.setLabelText(ProgressText(what, job->progress));
        }
        if (!dialog.isVisible() && running.elapsed() >= kShowAfterMs) dialog.show();
    });
    look.start();
    // Waits only when the helper has not finished yet; the timer's quit ends the loop.
    if (!job->done.load(std::memory_order_acquire)) loop.exec();
    look.stop();
    // Joined before the job's fields are read, even though done is already set.
    helper.join();
    dialog.hide();

    // An exception from the read is raised even when the user cancelled.
    if (job->error) std::rethrow_exception(job->error);
    // A cancelled read returns nothing even if it finished, and the list is dropped with the job.
    if (cancelled) return std::nullopt;
    return Outcome{job->result, std::move(job->list)};
}

} // namespace ombrix
