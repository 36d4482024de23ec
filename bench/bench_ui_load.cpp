// The window loading a large memory as the user does: the program started in
// DATALOG and shown, a file dropped on it, the wizard reading it and "Load"
// clicked, until the tree and the view of the loaded memory are painted.
// Reports the longest time the window's event loop went without turning (a
// 5 ms timer notes every turn) and the peak memory of the process.
//
// The file is OMBRIX_BENCH_FILE; tools/bench-window.py writes the memories
// and puts the results side by side with the file sizes.

#include "RunningProgram.h"

#include "datasets/OrvDataList.h"
#include "mainwindow/MainWindowHost.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>

using namespace ombrix;
using benchui::RunningProgram;

namespace {

// Clicks "Load" once the wizard, opened on the dropped file, shows the
// Overview page of what it read.
void ClickLoadWhenRead() {
    QWidget* wizard = QApplication::activeModalWidget();
    auto* pages =
        wizard ? wizard->findChild<QTabWidget*>(QStringLiteral("PageControlDataLoad")) : nullptr;
    if (!pages || pages->currentWidget()->objectName() != QStringLiteral("TabSheetOverview")) {
        QTimer::singleShot(5, ClickLoadWhenRead);
        return;
    }
    wizard->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
}

// The longest time between two turns of the event loop while it is alive.
class TurnGap {
public:
    TurnGap() {
        m_Timer.setInterval(5);
        QObject::connect(&m_Timer, &QTimer::timeout,
                         [this] { m_nLongestMs = std::max(m_nLongestMs, m_Since.restart()); });
        m_Since.start();
        m_Timer.start();
    }
    qint64 LongestMs() const { return std::max(m_nLongestMs, m_Since.elapsed()); }

private:
    QTimer m_Timer;
    QElapsedTimer m_Since;
    qint64 m_nLongestMs = 0;
};

void BM_WindowLoad(benchmark::State& state) {
    const QString file = qEnvironmentVariable("OMBRIX_BENCH_FILE");
    if (file.isEmpty()) {
        state.SkipWithError("OMBRIX_BENCH_FILE names no file");
        return;
    }
    RunningProgram program;
    if (!program.Started()) {
        state.SkipWithError("the program did not start in DATALOG");
        return;
    }
    qint64 longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        program.Main().ClearDataLists();
        program.Form().RebuildTree();
        QApplication::processEvents();
        state.ResumeTiming();

        TurnGap gap;
        QTimer::singleShot(0, ClickLoadWhenRead);
        program.Form().Host().OpenNextWizardOn(file); // as a file dropped on the window
        program.Form().UpdateActions();
        program.Form().Action("DatabaseLoad")->trigger();
        QApplication::processEvents(); // the tree and the view painted
        longest = std::max(longest, gap.LongestMs());
        if (program.Main().DataLists().empty()) state.SkipWithError("nothing was loaded");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["longest_gap_ms"] = static_cast<double>(longest);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    int datasets = 0;
    for (const auto& list : program.Main().DataLists())
        datasets += list->GetCount();
    state.counters["datasets"] = datasets;
}
BENCHMARK(BM_WindowLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
