// A recording is never lost without a word: the series being recorded counts
// as unexported and is kept when storing is stopped from outside, the list
// that holds it stays, the stored series names the spacing its samples really
// have, and a journal keeps the recording and the unexported datasets for the
// next start when the run ends without saving.

#include "FileTestSupport.h"
#include "TestSupport.h"

#include "config/OrvConfiguration.h"
#include "core/OrvMainObject.h"
#include "core/RecordingJournal.h"
#include "core/base/Clock.h"
#include "core/base/HostWindow.h"
#include "core/base/SafeFile.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

using namespace ombrix;
namespace fs = std::filesystem;

namespace {

constexpr double kSecond = 1.0 / 86400.0;

class Recording : public test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        InstallHost(&m_window);
        InstallClock(&m_clock);
        m_main = std::make_unique<OrvMainObject>();
        m_main->Complete();
        ASSERT_TRUE(m_main->StartRemote());
        ASSERT_TRUE(m_main->Configuration().SetMODE(eFST));
    }
    void TearDown() override {
        m_main.reset();
        InstallClock(nullptr);
        InstallHost(nullptr);
        ModelTest::TearDown();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            m_clock.AdvanceSeconds(1.0);
            m_main->LiveTick();
        }
    }
    OrvAutoDataset* Series() const { return m_main->RecordingSeries(); }
    OrvDataList& List() const { return *m_main->CurrentDataList(); }
    fs::path RunFolder() const {
        for (const auto& entry : fs::directory_iterator(m_journalRoot.path()))
            return entry.path();
        return {};
    }
    // The journal file as the next start reads it.
    std::unique_ptr<OrvDataList> ReadBack(const fs::path& file) const {
        auto list = std::make_unique<OrvDataList>();
        if (!ReadJournalFile(file, *list)) {
            ADD_FAILURE() << ReadWholeFile(file).value_or("(none)");
            return nullptr;
        }
        return list;
    }

    test::TempProgramFolder m_folder{{"DemoDat.dat", "OrvConf.dat", "Standard.dat"}};
    test::TempFolder m_journalRoot;
    SilentHostWindow m_window;
    ManualClock m_clock{EncodeDate(2026, 12, 11) + EncodeTime(10, 0, 0, 100)};
    std::unique_ptr<OrvMainObject> m_main;
};

TEST_F(Recording, RunningSeriesCountsAsUnexportedAndStoppingKeepsIt) {
    Ticks(2); // live values shown, nothing stored
    EXPECT_TRUE(m_main->AllExported());
    m_main->SetStoringState(eStoringImmediate);
    Ticks(4);
    ASSERT_NE(Series(), nullptr);
    EXPECT_EQ(List().GetCount(), 0);     // the series is in no list yet ...
    EXPECT_FALSE(m_main->AllExported()); // ... and still counts

    m_main->StopStoring();
    EXPECT_EQ(m_main->StoringState(), eStoringStopped);
    EXPECT_EQ(Series(), nullptr);
    ASSERT_EQ(List().GetCount(), 1);
    auto* stored = static_cast<OrvAutoDataset*>(List().GetDataset(0));
    ASSERT_EQ(stored->GetDataType(), eAuto);
    EXPECT_EQ(stored->GetSampleCount(), 4);
    EXPECT_FALSE(m_main->AllExported());

    // Live values go on into a new series; the stored one stays as it is.
    Ticks(2);
    EXPECT_EQ(List().GetCount(), 1);
    EXPECT_EQ(stored->GetSampleCount(), 4);
}

TEST_F(Recording, ListHoldingTheRecordingIsNotRemovedWhileItRuns) {
    m_main->SetStoringState(eStoringImmediate);
    Ticks(3);
    OrvDataList* list = &List();
    // A value stored on its own, then erased: the list is empty but records.
    m_main->StoreLive();
    ASSERT_EQ(list->GetCount(), 1);
    list->GetDataset(0)->SetChecked(true);
    list->DeleteDataset(-1);
    ASSERT_EQ(list->GetCount(), 0);
    m_main->RemoveDataList(list);
    ASSERT_EQ(m_main->DataLists().size(), 1u);
    EXPECT_EQ(m_main->CurrentDataList(), list);
    Ticks(2);
    ASSERT_NE(Series(), nullptr);
    EXPECT_EQ(Series()->GetSampleCount(), 5);

    // Once storing stopped the list is an ordinary one again.
    m_main->StopStoring();
    list->GetDataset(0)->SetChecked(true);
    list->DeleteDataset(-1);
    m_main->RemoveDataList(list);
    EXPECT_TRUE(m_main->DataLists().empty());
}

TEST_F(Recording, StoredSeriesNamesTheSpacingOfItsSamples) {
    struct Case {
        const char* name;
        bool asap;
        int samples; // after 11 ticks with an interval of 5 s
        double stepSeconds;
    };
    const Case cases[] = {{"interval", false, 3, 5.0}, {"asap", true, 11, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_main->ClearDataLists();
        const DateTime now = m_clock.Now();
        m_main->SetStoringTimes(now, now, 5 * kSecond, c.asap);
        m_main->SetStoringState(eStoringImmediate);
        Ticks(11);
        OrvAutoDataset* series = Series();
        ASSERT_NE(series, nullptr);
        EXPECT_EQ(series->GetSampleCount(), c.samples);
        EXPECT_NEAR(series->GetStep() / kSecond, c.stepSeconds, 1e-3);
        // The time the series gives its newest sample is when it was taken.
        const DateTime last =
            series->GetDateTime() + (series->GetSampleCount() - 1) * series->GetStep();
        EXPECT_NEAR((last - m_clock.Now()) / kSecond, 0.0, 1.0);
        m_main->StopStoring();
    }
}

TEST_F(Recording, StoringStoresAtItsFirstTick) {
    m_main->SetStoringState(eStoringImmediate); // before any tick, as the command line does
    Ticks(4);
    ASSERT_NE(Series(), nullptr);
    EXPECT_EQ(Series()->GetSampleCount(), 4);
}

TEST_F(Recording, JournalFollowsTheRecordingSampleBySample) {
    m_main->KeepJournal(m_journalRoot.path());
    const fs::path run = RunFolder();
    ASSERT_FALSE(run.empty());
    const fs::path recording = run / "recording.txt";

    Ticks(2);
    EXPECT_FALSE(fs::exists(recording)); // live values are no recording
    m_main->SetStoringState(eStoringImmediate);
    Ticks(3);
    ASSERT_TRUE(fs::exists(recording));
    const auto size3 = fs::file_size(recording);
    Ticks(1);
    // One line more per sample: the file is appended to, not written afresh.
    const std::string text = ReadWholeFile(recording).value();
    EXPECT_GT(fs::file_size(recording), size3);
    EXPECT_LT(fs::file_size(recording) - size3, 80u);
    auto read = ReadBack(recording);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 1);
    auto* copy = static_cast<OrvAutoDataset*>(read->GetDataset(0));
    ASSERT_EQ(copy->GetSampleCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(copy->GetSampleValue(i) / Series()->GetSampleValue(i), 1.0, 1e-4);

    // Stopped: the series is a stored dataset, in the list's file.
    m_main->StopStoring();
    EXPECT_FALSE(fs::exists(recording));
    const fs::path listFile = run / ("list-" + std::to_string(List().Serial()) + ".txt");
    read = ReadBack(listFile);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 1);
    EXPECT_EQ(static_cast<OrvAutoDataset*>(read->GetDataset(0))->GetSampleCount(), 4);
    EXPECT_FALSE(List().GetDataset(0)->GetExported()); // the journal is no export

    // A value stored on its own is appended; an exported dataset leaves.
    Ticks(1);
    m_main->StoreLive();
    read = ReadBack(listFile);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCount(), 2);
    List().GetDataset(0)->SetExported(true);
    Ticks(1);
    read = ReadBack(listFile);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 1);
    EXPECT_EQ(read->GetDataset(0)->GetDataType(), eNormal);

    // A normal end leaves nothing behind, not even the journal folder.
    m_main.reset();
    EXPECT_FALSE(fs::exists(m_journalRoot.path()));
}

TEST_F(Recording, RecoveryFindsRunsThatEndedWithoutSavingOnly) {
    m_main->SetStoringState(eStoringImmediate);
    Ticks(2);
    m_main->StopStoring();
    m_main->SetStoringState(eStoringImmediate);
    Ticks(3); // one stored series of 2 samples, one recording of 3
    {
        // A run that ends without saving: its journal closes but stays.
        RecordingJournal gone(m_journalRoot.path());
        gone.Sync(m_main->DataLists(), m_main->CurrentDataList(), m_main->RecordingSeries());
        // A run that lives on keeps its journal locked.
        m_main->KeepJournal(m_journalRoot.path());
        m_main->SyncJournal();
    }
    std::unique_ptr<JournalRecovery> recovery = JournalRecovery::Find(m_journalRoot.path());
    ASSERT_NE(recovery, nullptr);
    EXPECT_EQ(recovery->DatasetCount(), 2);
    EXPECT_NEAR((recovery->Earliest() - List().GetDataset(0)->GetDateTime()) / kSecond, 0.0, 0.5);
    // A second start meanwhile does not offer the same journal.
    EXPECT_EQ(JournalRecovery::Find(m_journalRoot.path()), nullptr);

    auto lists = recovery->TakeLists();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0]->GetCount(), 2);
    int samples = 0;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(lists[0]->GetDataset(i)->GetExported());
        samples += static_cast<OrvAutoDataset*>(lists[0]->GetDataset(i))->GetSampleCount();
    }
    EXPECT_EQ(samples, 5);
    recovery->Remove();
    recovery.reset();
    EXPECT_EQ(JournalRecovery::Find(m_journalRoot.path()), nullptr);
    // Only this run's own folder is left.
    int folders = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_journalRoot.path()))
        ++folders;
    EXPECT_EQ(folders, 1);
}

TEST_F(Recording, RecoveryReadsAJournalCutShortOrStoredTwice) {
    m_main->SetStoringState(eStoringImmediate);
    Ticks(3);
    {
        RecordingJournal journal(m_journalRoot.path());
        journal.Sync(m_main->DataLists(), m_main->CurrentDataList(), m_main->RecordingSeries());
        // The run ends just as the series is stored: it is in both files.
        const fs::path recording = journal.Folder() / "recording.txt";
        const std::string recorded = test::ReadBytes(recording);
        ASSERT_FALSE(recorded.empty());
        m_main->StopStoring();
        journal.Sync(m_main->DataLists(), nullptr, nullptr);
        test::WriteBytes(recording, recorded);
    }
    {
        // A run whose last line the disk kept only in part.
        RecordingJournal journal(m_journalRoot.path());
        m_main->SetStoringState(eStoringImmediate);
        Ticks(2);
        journal.Sync({}, m_main->CurrentDataList(), m_main->RecordingSeries());
        const fs::path recording = journal.Folder() / "recording.txt";
        test::WriteBytes(recording, test::ReadBytes(recording) + "    3 1.2");
    }
    std::unique_ptr<JournalRecovery> recovery = JournalRecovery::Find(m_journalRoot.path());
    ASSERT_NE(recovery, nullptr);
    // The first run's series once (3 samples), the second run's recording (2).
    auto lists = recovery->TakeLists();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0]->GetCount(), 2);
    std::multiset<int> samples;
    for (int i = 0; i < 2; ++i)
        samples.insert(static_cast<OrvAutoDataset*>(lists[0]->GetDataset(i))->GetSampleCount());
    EXPECT_EQ(samples, (std::multiset<int>{2, 3}));
}

TEST_F(Recording, JournalThatCannotBeWrittenLeavesTheRecordingRunning) {
    m_main->KeepJournal(m_journalRoot.path());
    {
        test::FailingSafeWrites failing(SafeWriteFault::eWrite);
        m_main->SetStoringState(eStoringImmediate);
        Ticks(3);
        EXPECT_FALSE(m_main->Journal()->LastError().empty());
        ASSERT_NE(Series(), nullptr);
        EXPECT_EQ(Series()->GetSampleCount(), 3);
    }
    // The disk takes writes again: the journal catches up whole.
    Ticks(1);
    auto read = ReadBack(m_main->Journal()->Folder() / "recording.txt");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<OrvAutoDataset*>(read->GetDataset(0))->GetSampleCount(), 4);
}

} // namespace
