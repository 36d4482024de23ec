/*
 * Tests OrvMainObject driven through a fake main window and a manual clock. It covers remote live
 * reading, storing at once or in a programmed period, the storing interval per mode, the alarm
 * against a threshold, merging when the same analyser is loaded again, and flags kept in the
 * registry. SetUp installs the host and the clock before it makes the main object and calls
 * Complete. TearDown destroys the main object before uninstalling them, so the object never
 * outlives what it uses. Each tick advances the clock by one second and then calls LiveTick, which
 * stands for the window's timer.
 */
#include "FileTestSupport.h"
#include "TestSupport.h"

#include "config/OrvConfiguration.h"
#include "core/OrvMainObject.h"
#include "core/base/Clock.h"
#include "core/base/HostWindow.h"
#include "core/base/ProgramFolder.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "link/OrvCommunication.h"
#include "link/SimulatedAnalyser.h"
#include "presentation/ViewSetupStruct.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace ombrix;
namespace fs = std::filesystem;

namespace {

// The main window as the main object sees it: records what it was told and
// answers message boxes as the test says.
class FakeWindow : public SilentHostWindow {
public:
    // Every message is recorded as "caption: text". Only Yes/No questions get the answer the test
    // chose; other messages go to the silent base.
    MessageAnswer ShowMessage(const std::string& caption, const std::string& text,
                              MessageButtons buttons, MessageKind kind) override {
        messages.push_back(caption + ": " + text);
        return buttons == MessageButtons::YesNo
                   ? answer
                   : SilentHostWindow::ShowMessage(caption, text, buttons, kind);
    }
    // With no wizard set, a load counts as cancelled.
    bool RunLoadWizard(OrvDataList& list, OrvCommunication&) override {
        return wizard ? wizard(list) : false;
    }
    // Only whether the timer runs is kept; its interval is ignored.
    void SetAlarmTimer(bool enabled, int) override { alarmTimer = enabled; }
    void Beep() override { ++beeps; }
    void RefreshTreeAndView() override { ++refreshes; }

    std::vector<std::string> messages;
    MessageAnswer answer = MessageAnswer::Yes;
    std::function<bool(OrvDataList&)> wizard;
    bool alarmTimer = false;
    int beeps = 0;
    int refreshes = 0;
};

class MainObject : public test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        InstallHost(&m_window);
        InstallClock(&m_clock);
        m_main = std::make_unique<OrvMainObject>();
        m_main->Complete();
    }
    void TearDown() override {
        m_main.reset();
        InstallClock(nullptr);
        InstallHost(nullptr);
        ModelTest::TearDown();
    }
    // Ticks as the window's timer gives them: about 100 ms after each second.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            m_clock.AdvanceSeconds(1.0);
            m_main->LiveTick();
        }
    }
    void EnterRemote(int mode) {
        // Remote mode has to start before the mode can be set through the configuration.
        ASSERT_TRUE(m_main->StartRemote());
        ASSERT_TRUE(m_main->Configuration().SetMODE(mode));
    }
    // Returns the list's live dataset only when it is an auto series, and null otherwise, so tests
    // can assert it exists before reading samples.
    OrvAutoDataset* LiveSeries() const {
        OrvDataList* list = m_main->CurrentDataList();
        OrvDataset* live = list ? list->GetLive() : nullptr;
        return live && live->GetDataType() == eAuto ? static_cast<OrvAutoDataset*>(live) : nullptr;
    }

    test::TempProgramFolder m_folder{{"DemoDat.dat", "OrvConf.dat", "Standard.dat"}};
    FakeWindow m_window;
    // The clock starts 100 ms past a whole second, which is the tick phase that Ticks describes.
    ManualClock m_clock{EncodeDate(2026, 12, 11) + EncodeTime(10, 0, 0, 100)};
    std::unique_ptr<OrvMainObject> m_main;
};

TEST_F(MainObject, ValuesAreShownButNotStoredWhileStoringIsStopped) {
    EnterRemote(eFST);
    Ticks(5);
    ASSERT_NE(m_main->CurrentDataList(), nullptr);
    ASSERT_NE(LiveSeries(), nullptr);
    // At least 3 samples rather than 5, because the first ticks create the list and the series.
    // Nothing is stored while storing is stopped, so the list holds no dataset.
    EXPECT_GE(LiveSeries()->GetSampleCount(), 3);
    EXPECT_EQ(m_main->CurrentDataList()->GetCount(), 0);
}

TEST_F(MainObject, StoringImmediatelyRecordsOneValueASecondAndStoppingStoresTheSeries) {
    EnterRemote(eFST);
    Ticks(2); // the data list and a live series exist
    m_main->SetStoringState(eStoringImmediate);
    Ticks(1); // storing starts: a new series
    ASSERT_NE(LiveSeries(), nullptr);
    // The sample count when storing starts is the baseline; each later tick adds exactly one
    // sample.
    const int first = LiveSeries()->GetSampleCount();
    Ticks(5);
    EXPECT_EQ(LiveSeries()->GetSampleCount(), first + 5);

    // A tick 950 ms after the previous store still stores (900 ms allowance),
    // one 50 ms after it does not.
    m_clock.AdvanceSeconds(0.95);
    m_main->LiveTick();
    EXPECT_EQ(LiveSeries()->GetSampleCount(), first + 6);
    m_clock.AdvanceSeconds(0.05);
    m_main->LiveTick();
    EXPECT_EQ(LiveSeries()->GetSampleCount(), first + 6);

    // The stored series takes the memory number one above the largest already in the list.
    const int maxBefore = m_main->CurrentDataList()->MaxMemNumber();
    m_main->SetStoringState(eStoringStopped);
    Ticks(1);
    OrvDataList* list = m_main->CurrentDataList();
    ASSERT_EQ(list->GetCount(), 1);
    OrvDataset* stored = list->GetDataset(0);
    EXPECT_EQ(stored->GetDataType(), eAuto);
    EXPECT_EQ(stored->GetMemNumber(), maxBefore + 1);
    EXPECT_FALSE(stored->GetExported());
    EXPECT_EQ(static_cast<OrvAutoDataset*>(stored)->GetSampleCount(), first + 6);
    EXPECT_FALSE(m_main->AllExported());
}

TEST_F(MainObject, ProgrammedPeriodStoresOnlyInsideAndThenStops) {
    EnterRemote(eFST);
    Ticks(2);
    const DateTime now = m_clock.Now();
    // Times are in days, so 3.5 / 86400 is 3.5 s. The period runs from 3.5 s to 6.5 s after now,
    // with a one-second interval; the half-second offsets keep the whole-second ticks off its
    // edges, and the ticks at 4, 5 and 6 s fall inside.
    m_main->SetStoringTimes(now + 3.5 / 86400, now + 6.5 / 86400, 1.0 / 86400, false);
    m_main->SetStoringState(eStoringProgrammed);
    Ticks(3); // before the start: not stored, the live series only shows values
    EXPECT_EQ(m_main->CurrentDataList()->GetCount(), 0);
    EXPECT_EQ(m_main->StoringState(), eStoringProgrammed);
    Ticks(4); // inside the period
    EXPECT_EQ(m_main->StoringState(), eStoringProgrammed);
    Ticks(2); // one second after the stop the state reads "Stop"
    EXPECT_EQ(m_main->StoringState(), eStoringStopped);
    Ticks(1);
    // The series is stored on the tick after the state turns to stopped.
    ASSERT_EQ(m_main->CurrentDataList()->GetCount(), 1);
    const auto* series = static_cast<OrvAutoDataset*>(m_main->CurrentDataList()->GetDataset(0));
    EXPECT_GE(series->GetSampleCount(), 3);
    EXPECT_LE(series->GetSampleCount(), 4);
}

TEST_F(MainObject, SetStoringTimesSwapsAndKeepsTheIntervalPerMode) {
    EnterRemote(eFST);
    // a lies after b, so start and stop arrive swapped and are put back in order.
    const DateTime a = m_clock.Now() + 0.1, b = m_clock.Now();
    m_main->SetStoringTimes(a, b, 5.0 / 86400, true);
    DateTime start = 0, stop = 0, interval = 0;
    bool asap = false;
    m_main->GetStoringTimes(start, stop, interval, asap);
    EXPECT_EQ(start, b);
    EXPECT_EQ(stop, a);
    EXPECT_DOUBLE_EQ(interval, 5.0 / 86400);
    EXPECT_TRUE(asap);
    // Switching to FFT reads a different interval: the spectrum keeps its own 60 s interval, and
    // the 5 s one stays with FST.
    ASSERT_TRUE(m_main->Configuration().SetMODE(eFFT));
    m_main->GetStoringTimes(start, stop, interval, asap);
    EXPECT_DOUBLE_EQ(interval, 60.0 / 86400); // the spectrum interval is its own
}

TEST_F(MainObject, AsapInSpectrumModeStoresEveryTick) {
    EnterRemote(eFFT);
    Ticks(1); // not storing, not loading continuously: nothing is read
    EXPECT_EQ(m_main->CurrentDataList(), nullptr);
    // ASAP in spectrum mode stores a separate vector dataset on every tick, so three ticks give
    // three datasets rather than one series.
    m_main->SetStoringTimes(m_clock.Now(), m_clock.Now() + 1, 60.0 / 86400, true);
    m_main->SetStoringState(eStoringImmediate);
    Ticks(3);
    OrvDataList* list = m_main->CurrentDataList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 3);
    for (int i = 0; i < list->GetCount(); ++i)
        EXPECT_EQ(list->GetDataset(i)->GetDataType(), eVector);
}

TEST_F(MainObject, AlarmAboveTheThresholdOnlyAndReleasedWhenSwitchedOff) {
    // An analyser that measures 2 uT, steadily.
    // clang-format off
    const std::vector<std::string> steady = {
        "title", "", "Demo", "<REMOTE DEMO DATA>",
        "MEM# D PROBE      CHN MODE DATE     TIME     STEP",
        "1    A INT_PRB    ALL FST  26-11-30 08:00:00 00:00:01", "VALUE[T] VALID", "2.0000E-06 OK",
        "MEM# D PROBE      CHN MODE DATE     TIME     STEP",
        "2    A INT_PRB    ALL STD  26-11-30 08:00:00 00:00:01", "VALUE[%] VALID", "1.0000E+00 OK"};
    // clang-format on
    DemoAnalyser().LoadTemplatesFromLines(steady);
    // The demo analyser now answers with a steady 2 µT. The last line of the test reloads the
    // templates from DemoDat.dat so that later tests see the usual demo.
    EnterRemote(eFST);
    Ticks(2);
    ASSERT_NE(LiveSeries(), nullptr);
    m_main->SetAlarmActive(true);
    // Switching the alarm on is also written to the registry under "AlarmAct".
    EXPECT_EQ(ReadRegInt("AlarmAct", 0), 1);

    ViewSetup().SetThreshold(eTesla, 2.0e-6); // exactly at the threshold: no alarm
    Ticks(3);
    EXPECT_NE(m_window.StatusTag(), kAlarmTag);
    EXPECT_EQ(m_window.beeps, 0);

    ViewSetup().SetThreshold(eTesla, 1.9e-6);
    // One tick above the threshold sets the alarm status tag, starts the alarm timer and beeps
    // once.
    Ticks(1);
    EXPECT_EQ(m_window.StatusTag(), kAlarmTag);
    EXPECT_TRUE(m_window.alarmTimer);
    EXPECT_EQ(m_window.beeps, 1);

    ViewSetup().SetThreshold(eTesla, 5e-6); // below again: the alarm is held
    Ticks(1);
    EXPECT_EQ(m_window.StatusTag(), kAlarmTag);

    m_main->SetAlarmActive(false); // released only when switched off
    Ticks(1);
    // Switching the alarm off returns the status tag to 1 and stops the timer.
    EXPECT_EQ(m_window.StatusTag(), 1);
    EXPECT_FALSE(m_window.alarmTimer);
    DemoAnalyser().LoadTemplates(ProgramFile("DemoDat.dat"));
}

TEST_F(MainObject, LoadingTheSameAnalyserAgainAsksWhetherToMerge) {
    // Each wizard parses a transfer from the same device and serial number. It holds memories
    // firstMem onward, and each memory number also becomes the time's minute (memory 2 at 08:02),
    // so equal numbers mean equal times; the text is built for memory numbers below 10.
    auto loader = [](int firstMem, int count) {
        return [=](OrvDataList& list) {
            TransferLines lines = {"Device:;    LF-Analyser", "SN:;        A-1",
                                   "CAL-DATE:;  24-05-12",    "HW-Version:;2",
                                   "SW-Version:;1.23",        "SW-Date:;   24-06-01",
                                   "SW-Time:;   10:20:30"};
            for (int i = 0; i < count; ++i) {
                lines.push_back("MEM#;D;PROBE;CHN;MODE;DATE;TIME;MAX;VALUE[T];VALID");
                lines.push_back(std::to_string(firstMem + i) + ";N;INT_PRB;ALL;FST;24-05-07;08:0" +
                                std::to_string(firstMem + i) + ":00;LIVE;1E-06;OK");
            }
            return list.ParseTransfer(lines);
        };
    };
    m_window.wizard = loader(1, 2);
    ASSERT_TRUE(m_main->LoadDatasets());
    ASSERT_EQ(m_main->DataLists().size(), 1u);
    // The first load has no list to merge with, so no question is asked.
    EXPECT_TRUE(m_window.messages.empty());

    m_window.wizard = loader(2, 2); // one twin (memory 2 at 08:02), one new
    m_window.answer = MessageAnswer::Yes;
    ASSERT_TRUE(m_main->LoadDatasets());
    ASSERT_EQ(m_window.messages.size(), 1u);
    EXPECT_EQ(m_window.messages[0], std::string("Ombrix Warning: ") + kMergeQuestion);
    ASSERT_EQ(m_main->DataLists().size(), 1u);
    // Merging memories 1, 2 with 2, 3, where 2 is a twin, gives three datasets.
    EXPECT_EQ(m_main->DataLists()[0]->GetCount(), 3);

    m_window.wizard = loader(7, 1);
    m_window.answer = MessageAnswer::No; // replace the old list
    ASSERT_TRUE(m_main->LoadDatasets());
    ASSERT_EQ(m_main->DataLists().size(), 1u);
    EXPECT_EQ(m_main->DataLists()[0]->GetCount(), 1);

    m_window.wizard = [](OrvDataList&) { return false; }; // cancelled: nothing changes
    // A cancelled wizard still returns true and leaves the list alone.
    EXPECT_TRUE(m_main->LoadDatasets());
    EXPECT_EQ(m_main->DataLists()[0]->GetCount(), 1);
}

TEST_F(MainObject, LiveFlagsAreStoredAndSelectingFindsTheList) {
    m_main->SetLoadFFTContinuous(true);
    // The flag goes to the registry, and a second main object reads it back when it completes.
    EXPECT_EQ(ReadRegInt("LoadFFTCont", 0), 1);
    OrvMainObject second;
    second.Complete();
    EXPECT_TRUE(second.LoadFFTContinuous());
    // Selecting null fails and leaves no current list.
    EXPECT_FALSE(m_main->SelectDataList(nullptr));
    EXPECT_EQ(m_main->CurrentDataList(), nullptr);
}

} // namespace
