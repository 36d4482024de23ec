// The main window's data tree filled with a large memory: the program started
// in DATALOG and shown, then a memory of single values put in place of its
// data lists and shown, as after loading it. The fill must grow linearly with
// the datasets: compare 1,000, 10,000 and 100,000 (BM_FillTree in
// bench_datalist measures the model's half alone). BM_ExpandLargeSeries opens
// the "Values" of a series of a million samples: the rows cost nothing until
// they are painted.

#include "RunningProgram.h"

#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"

#include <QApplication>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace ombrix;
using benchui::RunningProgram;

namespace {

constexpr DateTime kFirstValue = 46300.25;
constexpr DateTime kSecond = 1.0 / 86400;

// A memory of `count` single values one second apart.
std::unique_ptr<OrvDataList> SingleValues(int count) {
    auto list = std::make_unique<OrvDataList>();
    for (int n = 1; n <= count; ++n)
        list->Append(CreateDataset(eNormal, n, eIntProbe, 0, eFST, kFirstValue + n * kSecond));
    return list;
}

void BM_FillWindowTree(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    RunningProgram program;
    if (!program.Started()) {
        state.SkipWithError("the program did not start in DATALOG");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<OrvDataList> memory = SingleValues(count);
        program.Main().ClearDataLists();
        program.Form().RebuildTree();
        QApplication::processEvents();
        state.ResumeTiming();

        program.Main().AddDataList(std::move(memory));
        program.Form().RebuildTree();
        QApplication::processEvents(); // the tree painted with its first rows
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FillWindowTree)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A memory of one series of `samples` samples.
std::unique_ptr<OrvDataList> OneSeries(int samples) {
    auto list = std::make_unique<OrvDataList>();
    auto series = CreateDataset(eAuto, 1, eIntProbe, 0, eFST, kFirstValue);
    std::string text;
    text.reserve(static_cast<std::size_t>(samples) * 20);
    char line[64];
    const char separator = OrvDataset::TransferSeparator(); // as the last read left it
    for (int n = 1; n <= samples; ++n) {
        std::snprintf(line, sizeof line, "%d%c%.4E%cOK\n", n, separator, 1e-6 * (1 + n % 7),
                      separator);
        text += line;
    }
    static_cast<OrvAutoDataset&>(*series).AppendSamples(TransferLines::FromText(std::move(text)));
    list->Append(std::move(series));
    return list;
}

void BM_ExpandLargeSeries(benchmark::State& state) {
    const auto samples = static_cast<int>(state.range(0));
    RunningProgram program;
    if (!program.Started()) {
        state.SkipWithError("the program did not start in DATALOG");
        return;
    }
    QTreeView* view = program.Form().TreeView();
    for (auto _ : state) {
        state.PauseTiming();
        program.Main().ClearDataLists();
        program.Main().AddDataList(OneSeries(samples));
        program.Form().RebuildTree();
        QApplication::processEvents();
        state.ResumeTiming();

        // The series' node, then its "Values", as the user opens them.
        const QModelIndex top = view->model()->index(0, 0);
        const QModelIndex datasets = view->model()->index(1, 0, top);
        const QModelIndex series = view->model()->index(0, 0, datasets);
        view->expand(series);
        const QModelIndex values = view->model()->index(1, 0, series);
        view->expand(values);
        view->scrollTo(view->model()->index(samples - 1, 0, values));
        QApplication::processEvents(); // the last rows painted
        if (view->model()->rowCount(values) != samples) state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * samples);
}
BENCHMARK(BM_ExpandLargeSeries)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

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
