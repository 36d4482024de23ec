// A recording in the running program is not lost without a word: closing and
// changing the mode ask about it and keep it, Erase keeps the list it goes
// into, a new REMOTE session starts stopped with its configuration page built
// afresh, and a run that is killed while it records leaves its samples to the
// next start, which offers to restore them.

#include "MainWindowFixture.h"

#include "core/RecordingJournal.h"
#include "core/base/DateTime.h"
#include "datasets/OrvAutoDataset.h"

#include <QComboBox>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using namespace ombrix;
using uitest::AnswerNextMessageBox;
using uitest::AnswerNextModal;
using uitest::SeenMessage;

namespace {

namespace fs = std::filesystem;

constexpr const char* kUnexportedQuestion =
    "There are unexported datasets. Are you sure to terminate Ombrix?";

class RecordingSafety : public uitest::MainWindowFixture {
protected:
    RecordingSafety() { m_TickSeconds = 1.0; } // every tick is a second of the clock
    void ShowStoringPage() {
        Find<QTabWidget>("PageControlFunc")->setCurrentIndex(1);
        ASSERT_TRUE(Form().StoringPage());
    }
    void StartRecording(int ticks) {
        ShowStoringPage();
        Trigger("StoringStartIMMD");
        ASSERT_EQ(Main().StoringState(), eStoringImmediate);
        for (int i = 0; i < ticks; ++i)
            Tick();
        ASSERT_TRUE(Main().RecordingRuns());
    }
    int RecordedSamples() const {
        OrvAutoDataset* series = Main().RecordingSeries();
        return series ? series->GetSampleCount() : -1;
    }
    QTabBar* StoringTabs() const { return Find<QTabBar>("TabControlAutoStoring"); }
};

TEST_F(RecordingSafety, ClosingAsksAboutARecordingAndChangingTheModeStopsIt) {
    StartRemoteWithHeldTimer();
    StartRecording(3);
    ASSERT_EQ(Main().CurrentDataList()->GetCount(), 0); // nothing stored but the series

    // Closing asks; Cancel keeps the program recording.
    auto seen = std::make_shared<SeenMessage>();
    auto watch = AnswerNextMessageBox(QMessageBox::Cancel, seen);
    EXPECT_FALSE(Form().close());
    EXPECT_TRUE(seen->seen);
    EXPECT_EQ(seen->text, QString::fromLatin1(kUnexportedQuestion));
    Tick();
    EXPECT_EQ(RecordedSamples(), 4);

    // "Change to Datalog" asks too; going on stops storing first.
    QString asked;
    AnswerNextModal([&asked](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        asked = box->text();
        AnswerNextModal(LoadEverything, 10000);
        box->button(QMessageBox::Ok)->click();
    });
    Trigger("OrvChangeMode");
    EXPECT_EQ(asked, QString::fromLatin1(kUnexportedQuestion));
    ASSERT_EQ(Form().Mode(), eModeDatalog);
    EXPECT_EQ(Main().StoringState(), eStoringStopped);
    EXPECT_FALSE(Main().RecordingRuns());

    // Back in REMOTE: stopped, storing controls free, the page built for the
    // configuration in force.
    seen = std::make_shared<SeenMessage>();
    if (!Main().AllExported()) watch = AnswerNextMessageBox(QMessageBox::Ok, seen);
    Trigger("OrvChangeMode");
    ASSERT_EQ(Form().Mode(), eModeRemote);
    Form().TimerSec()->stop();
    EXPECT_EQ(Main().StoringState(), eStoringStopped);
    EXPECT_EQ(StoringTabs()->currentIndex(), eStoringStopped);
    EXPECT_TRUE(Action("StoringStop")->isChecked());
    EXPECT_FALSE(Form().ConfigurationReloadPending());
    const int mode = Main().CurrentMode();
    EXPECT_EQ(Find<QComboBox>("ComboBoxFSTDetection")->isVisibleTo(&Form()), mode == eFST);
    EXPECT_EQ(Find<QComboBox>("ComboBoxFFTDetection")->isVisibleTo(&Form()), mode == eFFT);
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_FALSE(Main().RecordingRuns());
    EXPECT_EQ(Main().CurrentDataList()->GetCount(), 0);
    ShowStoringPage(); // the left pages are free again
}

TEST_F(RecordingSafety, EraseKeepsTheListThatHoldsTheRecording) {
    StartRemoteWithHeldTimer();
    ShowStoringPage();
    Trigger("StoringSingle"); // one value stored on its own
    ASSERT_EQ(Main().CurrentDataList()->GetCount(), 1);
    StartRecording(2);
    EXPECT_NE(Action("DatabaseErase")->toolTip().indexOf(QStringLiteral("being recorded")), -1);

    AnswerNextModal([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("ButtonSelectAll"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Trigger("DatabaseErase");
    ASSERT_EQ(Main().DataLists().size(), 1u);
    EXPECT_EQ(Main().CurrentDataList()->GetCount(), 0);
    Tick();
    EXPECT_EQ(RecordedSamples(), 3);

    Trigger("StoringStop");
    Tick();
    EXPECT_EQ(Main().CurrentDataList()->GetCount(), 1);
    EXPECT_EQ(Action("DatabaseErase")->toolTip(), QStringLiteral("Erase current selected dataset"));
}

// The command-line tool records through the same main object as the window;
// it is killed as a crash or a power cut would end the program.
pid_t StartRecordingProcess(const fs::path& home, const fs::path& settings) {
    const std::string homeVariable = "OMBRIX_HOME=" + home.string();
    const std::string settingsVariable = "OMBRIX_SETTINGS=" + settings.string();
    std::vector<std::string> environment = {homeVariable, settingsVariable, "LANG=C", "LC_ALL=C"};
    for (char** e = environ; *e; ++e) {
        const std::string variable(*e);
        if (variable.rfind("OMBRIX_", 0) != 0 && variable.rfind("LANG=", 0) != 0 &&
            variable.rfind("LC_ALL=", 0) != 0)
            environment.push_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {OMBRIX_CLI, "remote",  "--mode",    "FST",   "--store",
                                     "immd",     "--ticks", "100000000", "--fast"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, OMBRIX_CLI, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

int LinesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

fs::path RecordingFileBelow(const fs::path& root) {
    std::error_code ec;
    for (const auto& run : fs::directory_iterator(root, ec))
        if (fs::exists(run.path() / "recording.txt")) return run.path() / "recording.txt";
    return {};
}

TEST_F(RecordingSafety, KilledWhileRecordingTheNextStartRestoresTheSamples) {
    const fs::path home = UserFolder();
    const fs::path root = JournalRoot();
    const pid_t pid = StartRecordingProcess(home, home / "killed-run.conf");
    ASSERT_GT(pid, 0);
    // The header, the record's three lines, then one line per sample.
    constexpr int kHeadLines = 7 + 3;
    fs::path recording;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        recording = RecordingFileBelow(root);
        if (!recording.empty() && LinesOf(recording) >= kHeadLines + 20) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_FALSE(recording.empty());
    const int samples = LinesOf(recording) - kHeadLines;
    ASSERT_GE(samples, 20);

    // The next start says what it found and restores it on request.
    auto seen = std::make_shared<SeenMessage>();
    auto watch = AnswerNextMessageBox(QMessageBox::Yes, seen, 10000);
    Create("REMOTE", 0);
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(seen->seen);
    EXPECT_TRUE(seen->text.startsWith(QStringLiteral("Ombrix ended without saving its data. 1 "
                                                     "dataset from ")))
        << seen->text.toStdString();
    Form().TimerSec()->stop();
    // The restored list beside the one live operation may have made meanwhile.
    OrvDataList* found = nullptr;
    for (const auto& list : Main().DataLists())
        if (list->GetCount() > 0) found = list.get();
    ASSERT_NE(found, nullptr);
    OrvDataList& restored = *found;
    ASSERT_EQ(restored.GetCount(), 1);
    ASSERT_EQ(restored.GetDataset(0)->GetDataType(), eAuto);
    EXPECT_EQ(static_cast<OrvAutoDataset*>(restored.GetDataset(0))->GetSampleCount(), samples);
    EXPECT_FALSE(Main().AllExported());
    // The killed run's journal is gone; the data are in this run's now.
    EXPECT_FALSE(fs::exists(recording.parent_path()));
    EXPECT_EQ(JournalRecovery::Find(root), nullptr);

    // A normal end leaves no journal behind.
    seen = std::make_shared<SeenMessage>();
    watch = AnswerNextMessageBox(QMessageBox::Ok, seen);
    EXPECT_TRUE(Form().close());
    m_pProgram.reset();
    EXPECT_FALSE(fs::exists(root));
}

} // namespace
