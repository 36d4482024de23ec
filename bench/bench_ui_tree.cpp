// The main window's data tree filled with a large memory: the program started
// in DATALOG and shown, then a memory of single values put in place of its
// data lists and shown, as after loading it. The fill must grow linearly with
// the datasets: compare 1,000 and 10,000 (BM_FillTree in bench_datalist
// measures the model's half alone).

#include "core/OrvMainObject.h"
#include "core/app/OmbrixApp.h"
#include "core/base/Clock.h"
#include "core/base/ProgramFolder.h"
#include "core/base/SettingsStore.h"
#include "datasets/OrvDataList.h"
#include "mainwindow/TOrvMainForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

using namespace ombrix;

namespace {

constexpr DateTime kFirstValue = 46300.25;
constexpr DateTime kSecond = 1.0 / 86400;

// Clicks through the load wizard (the analyser's memory, then every dataset)
// as soon as it is shown.
void AnswerLoadWizard() {
    QWidget* wizard = QApplication::activeModalWidget();
    if (!wizard) {
        QTimer::singleShot(5, AnswerLoadWizard);
        return;
    }
    auto* next = wizard->findChild<QPushButton*>(QStringLiteral("OKBtn"));
    next->click();
    next->click();
}

// The program in DATALOG, shown, with the demo memory loaded, its settings in
// memory and a program folder of its own.
class RunningProgram {
public:
    RunningProgram() {
        const QDir data(QStringLiteral(OMBRIX_DATA_DIR));
        for (const char* name : {"DemoDat.dat", "Standard.dat", "OrvConf.dat"})
            QFile::copy(data.filePath(QString::fromLatin1(name)),
                        m_Home.filePath(QString::fromLatin1(name)));
        SetProgramFolder(m_Home.path().toStdString());
        InstallSettingsStore(&m_Settings);
        InstallClock(&m_Clock);
        WriteRegInt(reg::kShowSplash, 0);
        m_pProgram = std::make_unique<OmbrixProgram>("DATALOG");
        QTimer::singleShot(0, AnswerLoadWizard);
        m_pProgram->Show();
        QElapsedTimer waited;
        waited.start();
        while (Form().windowTitle() == QStringLiteral("Ombrix") && waited.elapsed() < 10000)
            QApplication::processEvents();
    }
    ~RunningProgram() {
        m_pProgram.reset();
        InstallClock(nullptr);
        InstallSettingsStore(nullptr);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return Form().Mode() == eModeDatalog; }
    TOrvMainForm& Form() const { return m_pProgram->MainForm(); }
    OrvMainObject& Main() const { return m_pProgram->MainObject(); }

private:
    QTemporaryDir m_Home;
    MemorySettingsStore m_Settings;
    ManualClock m_Clock{46300.5};
    std::unique_ptr<OmbrixProgram> m_pProgram;
};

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
