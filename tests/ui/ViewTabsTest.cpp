// The tabs of the view pages as the user reaches them: after every change of
// the shown dataset (each pair of kinds, stored and live, DATALOG, REMOTE and
// its "Database" tab, the change of mode), every tab shown has a rectangle on
// the bar, and a click there brings its page forward.

#include "MainWindowFixture.h"

#include "mainwindow/rules/MainWindowRules.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <string>

using namespace ombrix;
using uitest::AnswerNextModal;

namespace {

class ViewTabs : public uitest::MainWindowFixture {
protected:
    QTabBar* Tabs() const { return Form().PageControlView().TabBar(); }
    static int TabOf(int sheet) {
        return static_cast<int>(std::find(kViewTabOrder.begin(), kViewTabOrder.end(), sheet) -
                                kViewTabOrder.begin());
    }

    // The pages the current dataset's kind shows, as the window decides them.
    PageVisibility ExpectedPages() const {
        OrvDataList* list = Main().CurrentDataList();
        OrvDataset* dataset = Main().CurrentDataset();
        if (!list || !dataset) return {};
        return PagesForKind(dataset->GetDataType(), dataset == list->GetLive());
    }

    // Each tab shown lies on the bar apart from the others, and a click on it
    // shows its page. The last tab clicked stays the active one.
    void ExpectEveryTabReachable(const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(Main().CurrentDataset());
        const PageVisibility expected = ExpectedPages();
        EXPECT_EQ(Form().PageControlView().Visibility(), expected);
        QTabBar* tabs = Tabs();
        ASSERT_TRUE(tabs->isVisible());
        QRect previous;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            const int sheet = kViewTabOrder[static_cast<std::size_t>(tab)];
            if (sheet >= kTabbedSheetCount || !expected[static_cast<std::size_t>(sheet)]) continue;
            SCOPED_TRACE(tabs->tabText(tab).toStdString());
            const QRect rect = tabs->tabRect(tab);
            ASSERT_FALSE(rect.isEmpty());
            EXPECT_TRUE(tabs->rect().contains(rect));
            EXPECT_FALSE(rect.intersects(previous));
            EXPECT_EQ(tabs->tabAt(rect.center()), tab);
            previous = rect;
        }
        // Clicked from the last to the first, so that every click changes the page.
        for (int tab = tabs->count() - 1; tab >= 0; --tab) {
            const int sheet = kViewTabOrder[static_cast<std::size_t>(tab)];
            if (sheet >= kTabbedSheetCount || !expected[static_cast<std::size_t>(sheet)]) continue;
            SCOPED_TRACE(tabs->tabText(tab).toStdString());
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            EXPECT_EQ(Form().ViewSheet(), sheet);
            EXPECT_EQ(Form().PageControlView().ActivePage(), sheet);
        }
    }

    OrvDataset* ByNumber(int number) const {
        OrvDataList* list = Main().CurrentDataList();
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetDataset(i)->GetMemNumber() == number) return list->GetDataset(i);
        return nullptr;
    }

    void ChooseModeTab(int tab) {
        auto* modes = Find<QTabBar>("TabControlMode");
        QTest::mouseClick(modes, Qt::LeftButton, {}, modes->tabRect(tab).center());
        ASSERT_EQ(modes->currentIndex(), tab);
    }
    static constexpr int kFieldstrengthTab = 0;
    static constexpr int kFftTab = 2;
    static constexpr int kDatabaseTab = 4;
};

TEST_F(ViewTabs, EveryPairOfStoredKindsLeavesEachShownTabClickable) {
    ASSERT_NO_FATAL_FAILURE(StartDatalog());
    // One dataset of each kind from the demo memory, and a second of the same
    // kind for the change within a kind.
    const int value = 1, series = 6, grid = 9, harmonics = 11, spectrum = 13;
    const int sameKind[] = {2, 7, 10, 12, 14};
    const int kinds[] = {value, series, grid, harmonics, spectrum};
    for (std::size_t from = 0; from < std::size(kinds); ++from) {
        for (std::size_t to = 0; to < std::size(kinds); ++to) {
            const int first = kinds[from];
            const int second = from == to ? sameKind[to] : kinds[to];
            const std::string pair =
                "#" + std::to_string(first) + " then #" + std::to_string(second);
            Select(ByNumber(first));
            ASSERT_NO_FATAL_FAILURE(ExpectEveryTabReachable(pair + ", first"));
            Select(ByNumber(second));
            ASSERT_NO_FATAL_FAILURE(ExpectEveryTabReachable(pair + ", second"));
        }
    }
}

TEST_F(ViewTabs, LiveAndStoredDatasetsInRemoteLeaveEachShownTabClickable) {
    ASSERT_NO_FATAL_FAILURE(StartRemoteWithHeldTimer());
    ASSERT_EQ(Main().CurrentDataset(), Main().CurrentDataList()->GetLive());
    ASSERT_NO_FATAL_FAILURE(ExpectEveryTabReachable("live series"));

    // A stored single value and a stored copy of the series in the database.
    ASSERT_NO_FATAL_FAILURE(Tick());
    Find<QTabWidget>("PageControlFunc")->setCurrentIndex(1);
    Find<QPushButton>("ButtonSingleStoring")->click();
    Find<QTabWidget>("PageControlFunc")->setCurrentIndex(0);
    ASSERT_NO_FATAL_FAILURE(Tick());

    for (int round = 0; round < 2; ++round) {
        const std::string at = "round " + std::to_string(round) + ": ";
        ASSERT_NO_FATAL_FAILURE(ChooseModeTab(kDatabaseTab));
        const std::vector<OrvDataset*> stored = ShownDatasets();
        ASSERT_FALSE(stored.empty());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            Select(stored[i]);
            ASSERT_NO_FATAL_FAILURE(
                ExpectEveryTabReachable(at + "database, dataset " + std::to_string(i)));
        }
        ASSERT_NO_FATAL_FAILURE(ChooseModeTab(kFieldstrengthTab));
        ASSERT_NO_FATAL_FAILURE(Tick());
        ASSERT_NO_FATAL_FAILURE(ExpectEveryTabReachable(at + "back to the live series"));
    }

    // The live spectrum, then the database and the live series again.
    ASSERT_NO_FATAL_FAILURE(ChooseModeTab(kFftTab));
    ASSERT_NO_FATAL_FAILURE(Tick());
    Trigger("OrvLoadFFT");
    ASSERT_NO_FATAL_FAILURE(Tick());
    ASSERT_TRUE(Main().CurrentDataset());
    ASSERT_EQ(Main().CurrentDataset()->GetDataType(), eVector);
    ASSERT_NO_FATAL_FAILURE(ExpectEveryTabReachable("live spectrum"));
    Find<QTabWidget>("PageControlFunc")->setCurrentIndex(1);
    Find<QPushButton>("ButtonSingleStoring")->click();
    Find<QTabWidget>("PageControlFunc")->setCurrentIndex(0);
    ASSERT_NO_FATAL_FAILURE(Tick());
    ASSERT_NO_FATAL_FAILURE(ExpectEveryTabReachable("live spectrum after storing it"));
    ASSERT_NO_FATAL_FAILURE(ChooseModeTab(kDatabaseTab));
    for (OrvDataset* stored : ShownDatasets()) {
        Select(stored);
        ASSERT_NO_FATAL_FAILURE(ExpectEveryTabReachable("database after the spectrum, kind " +
                                                        stored->FormatDataType(0)));
    }
    ASSERT_NO_FATAL_FAILURE(ChooseModeTab(kFieldstrengthTab));
    ASSERT_NO_FATAL_FAILURE(Tick());
    ASSERT_NO_FATAL_FAILURE(ExpectEveryTabReachable("live series after the spectrum"));
}

TEST_F(ViewTabs, ChangeToRemoteFromASingleValueShowsTheLiveSeriesWithAllItsTabs) {
    ASSERT_NO_FATAL_FAILURE(StartDatalog());
    Select(ByNumber(1));
    ASSERT_NO_FATAL_FAILURE(ExpectEveryTabReachable("stored single value"));
    // With the splash on, the mode dialog comes and proposes REMOTE.
    WriteRegInt(reg::kShowSplash, 1);
    const auto dialog = AnswerNextModal(
        [](QWidget* shown) { shown->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click(); });
    Trigger("OrvChangeMode");
    EXPECT_TRUE(dialog->answered);
    ASSERT_EQ(Form().Mode(), eModeRemote);
    Form().TimerSec()->stop();
    ASSERT_NO_FATAL_FAILURE(Tick());
    ASSERT_EQ(Main().CurrentDataset(), Main().CurrentDataList()->GetLive());
    ASSERT_NO_FATAL_FAILURE(ExpectEveryTabReachable("live series after the change of mode"));
}

} // namespace
