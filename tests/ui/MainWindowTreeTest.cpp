// The data tree and the view panel of a running DATALOG window: loading and
// merging, the four sort keys, the pages each kind of dataset shows and the
// page that comes forward, the value page, the error page, lazy expansion,
// comments, erasing, and a large memory.

#include "MainWindowFixture.h"

#include "mainwindow/StatusPanel.h"

#include "core/base/Ombrix.h"
#include "datasets/LoadDataModel.h"
#include "datasets/OrvNormalDataset.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/charts/ViewPage.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

using namespace ombrix;
using uitest::AnswerNextMessageBox;
using uitest::AnswerNextModal;
using uitest::SeenMessage;

namespace {

class MainWindowTree : public uitest::MainWindowFixture {
protected:
    // The base SetUp runs first so the window exists before DATALOG mode is started on it, and
    // every test here begins with that mode's memory loaded.
    void SetUp() override {
        MainWindowFixture::SetUp();
        StartDatalog();
    }

    // Gives one flag per sheet telling which pages the view page control currently shows.
    PageVisibility Pages() const { return Form().PageControlView().Visibility(); }
    // The array starts value-initialised, so every sheet not listed stays false; for example,
    // Only({eSheetValue}) is true at index eSheetValue alone. This lets a whole page set be
    // compared in one expectation.
    static PageVisibility Only(std::initializer_list<int> sheets) {
        PageVisibility shown{};
        for (int sheet : sheets)
            shown[static_cast<std::size_t>(sheet)] = true;
        return shown;
    }
    // Visibility is judged relative to the form rather than the screen, so the answer does not
    // depend on whether the top window itself is on screen.
    bool Shown(const char* name) const { return Find<QWidget>(name)->isVisibleTo(&Form()); }
    // Tab positions follow kViewTabOrder, not the sheet numbers, so the sheet is looked up in that
    // order and its position becomes the tab index.
    void ChooseTab(int sheet) const {
        const int tab = static_cast<int>(
            std::find(kViewTabOrder.begin(), kViewTabOrder.end(), sheet) - kViewTabOrder.begin());
        Form().PageControlView().TabBar()->setCurrentIndex(tab);
    }
    // Linear search of the current list by memory number; returns nullptr when no dataset carries
    // that number.
    OrvDataset* ByNumber(int number) const {
        OrvDataList* list = Main().CurrentDataList();
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetDataset(i)->GetMemNumber() == number) return list->GetDataset(i);
        return nullptr;
    }
};

TEST_F(MainWindowTree, SecondLoadOfTheSameAnalyserAsksWhetherToMerge) {
    // The list pointer is kept so the test can later tell a merge (same object) from a replacement
    // (new object).
    OrvDataList* first = Main().CurrentDataList();
    auto seen = std::make_shared<SeenMessage>();
    // The message-box answer is armed inside the wizard's answer, before the load, because the
    // merge question only comes up while the wizard loads.
    AnswerNextModal([&](QWidget* wizard) {
        AnswerNextMessageBox(QMessageBox::Yes, seen);
        LoadEverything(wizard);
    });
    Trigger("DatabaseLoad");
    EXPECT_TRUE(seen->seen);
    EXPECT_EQ(seen->title, QStringLiteral("Ombrix Warning"));
    EXPECT_EQ(seen->text, QString::fromLatin1(kMergeQuestion));
    // After a Yes, the same list object remains and still holds 19 datasets, so loading the same
    // data again adds no duplicates.
    ASSERT_EQ(Main().DataLists().size(), 1u);
    EXPECT_EQ(Main().DataLists().front().get(), first);
    EXPECT_EQ(first->GetCount(), 19); // nothing the list already held came twice
    EXPECT_EQ(ShownDatasets().size(), 19u);

    AnswerNextModal([&](QWidget* wizard) {
        // No answer object is passed here because this test does not check the second question's
        // text.
        AnswerNextMessageBox(QMessageBox::No, nullptr);
        LoadEverything(wizard);
    });
    Trigger("DatabaseLoad");
    ASSERT_EQ(Main().DataLists().size(), 1u);
    // Answering No drops the old list and puts a new one in its place, with the same 19 datasets
    // shown.
    EXPECT_NE(Main().DataLists().front().get(), first);
    EXPECT_EQ(ShownDatasets().size(), 19u);
    // The shown dataset belongs to the list that took the old one's place.
    EXPECT_EQ(Main().CurrentDataList(), Main().DataLists().front().get());
}

TEST_F(MainWindowTree, FourSortKeysOrderTheDatasetsAndRebuildingForgetsThem) {
    // Collects one key per dataset in tree display order. The vector's element type comes from the
    // key's return type; decltype does not evaluate key, so the key is never actually called with
    // nullptr here.
    auto shownBy = [&](auto key) {
        std::vector<decltype(key(nullptr))> keys;
        for (OrvDataset* dataset : ShownDatasets())
            keys.push_back(key(dataset));
        return keys;
    };
    // Returns an empty string for a null dataset rather than dereferencing it.
    auto letter = [](OrvDataset* d) { return d ? d->FormatDataType(0) : std::string(); };

    Trigger("DatabaseSortType");
    EXPECT_TRUE(Action("DatabaseSortType")->isChecked());
    const std::vector<std::string> letters = shownBy(letter);
    EXPECT_TRUE(std::is_sorted(letters.begin(), letters.end()));
    std::vector<std::string> kinds = letters;
    // Because the letters are already sorted, unique collapses them to one entry per kind. Five
    // entries therefore mean all five kinds are present, each in one group.
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"A", "L", "M", "N", "V"}));

    Trigger("DatabaseSortMode");
    const auto modes = shownBy([](OrvDataset* d) { return d->FormatMode(0); });
    EXPECT_TRUE(std::is_sorted(modes.begin(), modes.end()));
    // The first and last modes pin the ends of the mode order, not just that it is sorted.
    EXPECT_EQ(modes.front(), "FFT");
    EXPECT_EQ(modes.back(), "STD");

    Trigger("DatabaseSortDateTime");
    const auto times = shownBy([](OrvDataset* d) { return d->GetDateTime(); });
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));

    Trigger("DatabaseSortIndex");
    const auto numbers = shownBy([](OrvDataset* d) { return d->GetMemNumber(); });
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));

    // The tree is sorted by type first so that a rebuild which kept the sort would not match index
    // order.
    Trigger("DatabaseSortType");
    Form().RebuildTree();
    // After the rebuild, the tree order equals the list's own order, so the rebuild drops the
    // chosen sort key.
    const auto rebuilt = shownBy([](OrvDataset* d) { return d; });
    OrvDataList* list = Main().CurrentDataList();
    for (int i = 0; i < list->GetCount(); ++i)
        EXPECT_EQ(rebuilt[static_cast<std::size_t>(i)], list->GetDataset(i));
}

TEST_F(MainWindowTree, EachKindShowsItsPagesAndBringsItsMainPageForward) {
    // Each Select below is followed by both the visible page set and the page brought forward,
    // because these two can differ.
    Select(FirstOfKind(eNormal));
    EXPECT_EQ(Pages(), Only({eSheetValue}));
    EXPECT_EQ(Form().ViewSheet(), eSheetValue);

    // A stored series has no live value: graph, statistic and histogram.
    Select(FirstOfKind(eAuto));
    EXPECT_EQ(Pages(), Only({eSheetGraph, eSheetStatistic, eSheetHistogram}));
    EXPECT_EQ(Form().ViewSheet(), eSheetGraph);
    // The axis selection group belongs only to grid views, so it stays hidden for a series.
    EXPECT_FALSE(Shown("GroupBoxAxisSel"));

    Select(FirstOfKind(eMatrix));
    EXPECT_EQ(Pages(), Only({eSheetAxis, eSheetPlane, eSheetStatistic, eSheetHistogram}));
    EXPECT_EQ(Form().ViewSheet(), eSheetAxis);
    // On a grid, the axis page shows only the axis selection group; after switching to the plane
    // page, only the plane selection group shows.
    EXPECT_TRUE(Shown("GroupBoxAxisSel"));
    EXPECT_FALSE(Shown("GroupBoxPlaneSel"));
    ChooseTab(eSheetPlane);
    EXPECT_EQ(Form().ViewSheet(), eSheetPlane);
    EXPECT_TRUE(Shown("GroupBoxPlaneSel"));
    EXPECT_FALSE(Shown("GroupBoxAxisSel"));
    // The statistic of a grid works on both selections.
    ChooseTab(eSheetStatistic);
    EXPECT_TRUE(Shown("GroupBoxPlaneSel"));
    EXPECT_TRUE(Shown("GroupBoxAxisSel"));

    Select(FirstOfKind(eList));
    EXPECT_EQ(Pages(), Only({eSheetHarmonics}));
    EXPECT_EQ(Form().ViewSheet(), eSheetHarmonics);
    // Coming from the grid's statistic page, where both groups were shown, the harmonics page must
    // hide them again.
    EXPECT_FALSE(Shown("GroupBoxPlaneSel"));

    Select(FirstOfKind(eVector));
    EXPECT_EQ(Pages(), Only({eSheetFFT, eSheetPeakList}));
    EXPECT_EQ(Form().ViewSheet(), eSheetFFT);
    // Another spectrum keeps the page the user chose ...
    ChooseTab(eSheetPeakList);
    Select(ByNumber(14));
    EXPECT_EQ(Form().ViewSheet(), eSheetPeakList);
    // ... a spectrum after another kind comes up on its spectrum page.
    Select(FirstOfKind(eNormal));
    // Passing through a dataset of another kind resets the remembered page, so the spectrum page
    // comes up rather than the peak list chosen earlier.
    Select(ByNumber(15));
    EXPECT_EQ(Form().ViewSheet(), eSheetFFT);
}

TEST_F(MainWindowTree, InformationAndCommentBoxesFollowTheSelectionAndTheCommentIsKept) {
    Select(ByNumber(1));
    auto* info = Find<QPlainTextEdit>("MemoInfo");
    auto* comment = Find<QPlainTextEdit>("MemoComment");
    EXPECT_TRUE(info->toPlainText().startsWith(QStringLiteral("Device: LF-Analyser 23-0871")));
    EXPECT_EQ(comment->toPlainText(),
              QStringLiteral("Office 1.12, desk above the transformer room"));

    // Setting text in the box writes it to the dataset at once; no change of selection is needed
    // for the comment to be stored.
    comment->setPlainText(QStringLiteral("Checked again \xB5T"));
    EXPECT_EQ(ByNumber(1)->GetComment(), "Checked again \xB5T");
    Select(ByNumber(2));
    // Selecting another dataset replaces the box text. Going back then shows the stored comment
    // again, which shows the box is refilled from the dataset on each selection.
    EXPECT_NE(comment->toPlainText(), QStringLiteral("Checked again \xB5T"));
    Select(ByNumber(1));
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("Checked again \xB5T"));
}

// Comments are code page 1252 texts: the euro sign, quotes and dashes of a
// file show as themselves, a typed euro sign is kept, and a character the
// files cannot hold is taken out of the box with a word in the status line.
TEST_F(MainWindowTree, TheCommentBoxShowsAndKeepsWhatTheFilesHold) {
    auto* comment = Find<QPlainTextEdit>("MemoComment");
    // The comment is set as raw bytes on the dataset, and the box must show it as the matching
    // Unicode characters.
    ByNumber(2)->SetComment("5 \x80 \x93ok\x94 \x96 \xB5T");
    Select(ByNumber(2));
    EXPECT_EQ(comment->toPlainText(), QStringLiteral(u"5 \u20AC \u201Cok\u201D \u2013 \u00B5T"));

    // In the other direction, a character the code page holds is stored back as its single byte.
    comment->setPlainText(QStringLiteral(u"cost 5 \u20AC"));
    EXPECT_EQ(ByNumber(2)->GetComment(), "cost 5 \x80");

    // Characters with no code page byte are dropped from both the dataset and the box, while the
    // spaces around them stay. For example, "Ω ≤ 7 €" becomes "  7 €" with two leading spaces, and
    // the status hint names the dropped characters in the order they came.
    comment->setPlainText(QStringLiteral(u"\u03A9 \u2264 7 \u20AC"));
    EXPECT_EQ(ByNumber(2)->GetComment(), "  7 \x80");
    EXPECT_EQ(comment->toPlainText(), QStringLiteral(u"  7 \u20AC"));
    EXPECT_EQ(Form().StatusLine().HintText(),
              QStringLiteral(u"A comment cannot hold \u03A9\u2264: left out"));

    // Typed in the middle: the refused character goes, the cursor stays put.
    comment->setPlainText(QStringLiteral("ab"));
    QTextCursor cursor = comment->textCursor();
    cursor.setPosition(1);
    comment->setTextCursor(cursor);
    // A raw key press carrying the text is sent instead of calling setPlainText, so the box
    // handles it as typed input.
    QKeyEvent omega(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(u"\u03A9"));
    QApplication::sendEvent(comment, &omega);
    // If the Ω had been kept, the "c" would land after it; "acb" with the cursor at 2 shows Ω was
    // removed without moving the cursor.
    QTest::keyClicks(comment, QStringLiteral("c"));
    EXPECT_EQ(ByNumber(2)->GetComment(), "acb");
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("acb"));
    EXPECT_EQ(comment->textCursor().position(), 2);
}

TEST_F(MainWindowTree, ValuePageShowsAStoredValueWithoutTheBar) {
    Select(ByNumber(1));
    EXPECT_EQ(Find<QLabel>("LabelValueVal")->text(), QString::fromLatin1("2.413 \xB5T"));
    EXPECT_EQ(Find<QLabel>("LabelValueFieldType")->text(), QStringLiteral("B"));
    EXPECT_EQ(Find<QLabel>("LabelValueChannel")->text(), QStringLiteral("ALL"));
    EXPECT_EQ(Find<QLabel>("LabelFrqVal")->text(), QStringLiteral("50 Hz"));
    EXPECT_TRUE(Shown("LabelValueFrq"));
    // A stored value has no live reading, so the bar and its scale image stay hidden.
    EXPECT_FALSE(Shown("ProgressBarValue"));
    EXPECT_FALSE(Shown("ImageValueScale"));

    // An overdriven value without frequency shows why there is no number.
    auto* value = static_cast<OrvNormalDataset*>(ByNumber(4));
    // With overdrive as the validity and -1 as the frequency, the value label shows the state word
    // instead of a number, and the frequency label goes.
    value->SetValueFields(1e-6, eValidOverdrive, -1);
    Select(value);
    EXPECT_EQ(Find<QLabel>("LabelValueVal")->text(), QStringLiteral("Overdrive"));
    EXPECT_FALSE(Shown("LabelValueFrq"));
}

// A view that cannot show its dataset leaves the error page in front, and the
// selection groups go; the next dataset is shown normally again.
TEST_F(MainWindowTree, FailingViewShowsTheErrorPage) {
    // Its Fill always throws, which stands in for any view that fails while being filled.
    class Failing : public ViewPage {
    public:
        QWidget* Widget() override { return m_pWidget; }
        void Fill(OrvDataList&, OrvDataset&) override { throw std::runtime_error("no view"); }

    private:
        // The widget is created without a parent; InstallViewPage reparents it under the page
        // host, which the expectation after the install checks.
        QWidget* m_pWidget = new QWidget;
    };
    auto failing = std::make_unique<Failing>();
    QWidget* widget = failing->Widget();
    // The throwing page replaces the axis sheet, which is the page a grid brings forward, so
    // selecting a grid reaches it.
    Form().InstallViewPage(eSheetAxis, std::move(failing));
    EXPECT_EQ(widget->parentWidget(), Form().ViewPageHost(eSheetAxis));

    Select(FirstOfKind(eMatrix));
    EXPECT_EQ(Form().ViewSheet(), eSheetViewError);
    // The error page is active and the page control stays visible, even though the error page has
    // no tab of its own.
    EXPECT_EQ(Form().PageControlView().ActivePage(), eSheetViewError);
    EXPECT_TRUE(Shown("PageControlView"));
    EXPECT_FALSE(Shown("GroupBoxAxisSel"));
    EXPECT_FALSE(Shown("GroupBoxPlaneSel"));
    EXPECT_FALSE(Form().PageControlView().IsPageShown(eSheetViewError));

    // A dataset whose pages do not include the failing one is shown normally, so one failure does
    // not stick.
    Select(FirstOfKind(eNormal));
    EXPECT_EQ(Form().ViewSheet(), eSheetValue);
    Form().InstallViewPage(eSheetAxis, nullptr);
}

TEST_F(MainWindowTree, SubNodesAreBuiltWhenTheDatasetIsExpanded) {
    OrvDataset* spectrum = FirstOfKind(eVector);
    DataTreeNode* own = Form().Tree().FindFirst(spectrum);
    const QModelIndex node = Proxy().IndexOf(own);
    EXPECT_EQ(node.data().toString(), QString::fromLatin1(spectrum->NodeTitle()));
    // The proxy reports children before any exist, so the view can draw the expansion mark while
    // the node still has none.
    EXPECT_TRUE(Proxy().hasChildren(node)); // the view draws the expansion mark
    EXPECT_EQ(own->ChildCount(), 0u);
    EXPECT_FALSE(spectrum->GetExpanded());

    // Expanding is what builds the sub-nodes and sets the dataset's expanded flag.
    Form().TreeView()->expand(node);
    EXPECT_TRUE(spectrum->GetExpanded());
    ASSERT_EQ(Proxy().rowCount(node), 2);
    const QModelIndex values = Proxy().index(1, 0, node);
    ASSERT_EQ(values.data().toString(), QStringLiteral("Values"));
    const int rows = Proxy().rowCount(values);
    EXPECT_GT(rows, 100);
    // The elements are rows without nodes of their own: their text is made
    // when shown, and choosing one shows its spectrum.
    EXPECT_LT(Form().Tree().NodeCount(), 200u);
    const QModelIndex last = Proxy().index(rows - 1, 0, values);
    EXPECT_TRUE(last.data().toString().startsWith(QStringLiteral("N: ")));
    // The element row maps back to the Values row as its parent, even though it has no node of its
    // own.
    EXPECT_EQ(Proxy().parent(last), values);
    // A dataset of another kind is selected first, so setting the element row as current is a real
    // change of selection.
    Select(FirstOfKind(eNormal));
    Form().TreeView()->setCurrentIndex(last);
    EXPECT_EQ(Main().CurrentDataset(), spectrum);
}

// A memory of many series read from a dropped file: the read runs off the
// window's thread, so the window's event loop goes on; Cancel in the progress
// dialog stops it and leaves the loaded lists and the tree as they were.
TEST_F(MainWindowTree, CancelledLoadLeavesTheListsAndTheEventLoopRuns) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("large.txt"));
    {
        std::string text = "Device:     LF-Analyser\r\nSN:         31-0001\r\nCAL-DATE:   "
                           "2026-03-17\r\nHW-Version: 3\r\nSW-Version: 2.14\r\n"
                           "SW-Date:    2025-11-04\r\nSW-Time:    09:12:40\r\n";
        char line[256];
        // 1500 records of 1000 values each give 1.5 million value lines, so the read runs long
        // enough for the progress dialog to appear.
        for (int record = 1; record <= 1500; ++record) {
            std::snprintf(line, sizeof line,
                          "MEM# D PROBE CHN MODE DATE TIME STEP FILTER DET MAX\r\n"
                          "%d A INT_PRB ALL FST 26-10-06 09:00:00 00:00:01 5Hz..2KHz RMS "
                          "LIVE\r\nN VALUE[T] VALID\r\n",
                          record);
            text += line;
            for (int n = 1; n <= 1000; ++n) {
                // The values cycle through nine steps of 1e-6; for example, n = 10 gives
                // 2.0000E-06.
                std::snprintf(line, sizeof line, "%d %.4E OK\r\n", n, 1e-6 * (n % 9 + 1));
                text += line;
            }
        }
        // Binary mode keeps the CRLF line ends exactly as written.
        std::ofstream(file.toStdString(), std::ios::binary) << text;
    }
    const std::vector<OrvDataList*> before = [&] {
        std::vector<OrvDataList*> lists;
        for (const auto& list : Main().DataLists())
            lists.push_back(list.get());
        return lists;
    }();
    const std::vector<OrvDataset*> shownBefore = ShownDatasets();

    int ticksWhileReading = 0;
    bool cancelled = false;
    bool stayedOnSource = false;
    // The timer fires inside the nested event loops of the modal dialogs. Each tick seen while the
    // progress dialog is up shows the window's event loop kept running during the read.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The active modal widget may be the progress dialog or the wizard itself, so the loop
        // walks up the parents to the wizard; if no wizard is found, the tick does nothing.
        QWidget* wizard = QApplication::activeModalWidget();
        while (wizard && wizard->objectName() != QStringLiteral("DlgLoadData"))
            wizard = wizard->parentWidget();
        if (!wizard) return;
        auto* progress = wizard->findChild<QProgressDialog*>(QStringLiteral("DlgReadProgress"));
        if (progress) {
            ++ticksWhileReading;
            if (!cancelled) {
                cancelled = true;
                // The click happens once only, on the first tick that finds the progress dialog.
                progress->findChild<QPushButton*>()->click(); // its Cancel
            }
            return;
        }
        // After the cancel, the progress dialog is gone. The wizard must be back on its source
        // page, and it is then cancelled so the triggered load returns.
        if (!cancelled) return; // the read has not started yet
        const auto* pages = wizard->findChild<QTabWidget*>(QStringLiteral("PageControlDataLoad"));
        stayedOnSource =
            pages->currentWidget()->objectName() == QStringLiteral("TabSheetSelectSource");
        wizard->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        watch.stop();
    });
    watch.start();
    // The file is queued for the next wizard, so the Trigger below opens the wizard already on it.
    Form().Host().OpenNextWizardOn(file); // as a file dropped on the window
    Trigger("DatabaseLoad");
    // The timer is stopped here as well, in case the wizard closed on a tick that never reached
    // its own stop.
    watch.stop();

    EXPECT_TRUE(cancelled);
    EXPECT_GT(ticksWhileReading, 0);
    EXPECT_TRUE(stayedOnSource);
    std::vector<OrvDataList*> after;
    for (const auto& list : Main().DataLists())
        after.push_back(list.get());
    // Identical pointers mean no list was added, removed or replaced by the cancelled read.
    EXPECT_EQ(after, before);
    EXPECT_EQ(Main().CurrentDataList()->GetCount(), 19);
    EXPECT_EQ(ShownDatasets(), shownBefore);
}

TEST_F(MainWindowTree, EraseRemovesTheTickedDatasetsAndAnEmptiedList) {
    QString caption;
    AnswerNextModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        auto* rows = dialog->findChild<QTableWidget*>(QStringLiteral("ListViewExportList"));
        // The first two rows are ticked. The 17 remaining datasets, starting with memory 3, show
        // these rows are memories 1 and 2.
        rows->item(0, 0)->setCheckState(Qt::Checked);
        rows->item(1, 0)->setCheckState(Qt::Checked);
        dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Trigger("DatabaseErase");
    EXPECT_EQ(caption, QStringLiteral("Erase"));
    EXPECT_EQ(Main().CurrentDataList()->GetCount(), 17);
    EXPECT_EQ(ShownDatasets().size(), 17u);
    EXPECT_EQ(ShownDatasets().front()->GetMemNumber(), 3);

    // Cancel erases nothing.
    AnswerNextModal([](QWidget* dialog) {
        // Select all followed by Cancel checks that the ticks alone erase nothing.
        dialog->findChild<QPushButton*>(QStringLiteral("ButtonSelectAll"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
    });
    Trigger("DatabaseErase");
    EXPECT_EQ(Main().CurrentDataList()->GetCount(), 17);

    AnswerNextModal([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("ButtonSelectAll"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Trigger("DatabaseErase");
    // Erasing every dataset also removes the list that held them, and the tree is left with no
    // nodes.
    EXPECT_TRUE(Main().DataLists().empty());
    EXPECT_EQ(Form().Tree().NodeCount(), 0u);
    // Action states are refreshed by an explicit call, so it is made before they are checked.
    Form().UpdateActions();
    EXPECT_FALSE(Action("DatabaseErase")->isEnabled());
    EXPECT_FALSE(Shown("PageControlView"));
}

// The rules of the Database and View actions in DATALOG, with a memory loaded
// and without any.
TEST_F(MainWindowTree, UpdateRulesWithAndWithoutADataList) {
    Select(FirstOfKind(eNormal));
    Form().UpdateActions();
    EXPECT_EQ(Action("OrvChangeMode")->text(), QStringLiteral("Change to Remote"));
    EXPECT_TRUE(Action("OrvChangeMode")->isEnabled());
    for (const char* name : {"DatabaseErase", "DatabaseExportToFile", "DatabaseExportToClipb",
                             "DatabasePrint", "DatabasePreview"})
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    EXPECT_FALSE(Action("ViewZoomIn")->isEnabled());
    EXPECT_FALSE(Action("ViewMarker")->isEnabled());
    // Actions of other modes are hidden rather than only disabled while DATALOG runs.
    for (const char* name : {"OrvActivateConfiguration", "OrvActivateStoring", "OrvLoadFFT",
                             "OrvReset_FST_STD_Data", "OrvLoadFFTcont", "ConfigAlarm"})
        EXPECT_FALSE(Action(name)->isVisible()) << name;

    Select(FirstOfKind(eVector));
    Form().UpdateActions();
    EXPECT_TRUE(Action("ViewZoomIn")->isEnabled());
    EXPECT_TRUE(Action("ViewZoomOut")->isEnabled());
    EXPECT_TRUE(Action("ViewMarker")->isEnabled());
    // Zoom and marker are enabled for a spectrum only, not for a harmonics list.
    Select(FirstOfKind(eList));
    Form().UpdateActions();
    EXPECT_FALSE(Action("ViewZoomIn")->isEnabled());

    Main().ClearDataLists();
    // The tree is rebuilt by hand after the lists are cleared, and only then are the actions
    // refreshed.
    Form().RebuildTree();
    Form().UpdateActions();
    for (const char* name :
         {"DatabaseErase", "DatabaseExportToFile", "DatabaseExportToClipb", "DatabasePrint"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    EXPECT_TRUE(Action("DatabaseLoad")->isEnabled());
    EXPECT_FALSE(Shown("MemoInfo"));
    EXPECT_FALSE(Shown("MemoComment"));
    EXPECT_FALSE(Shown("PageControlView"));
    EXPECT_TRUE(Shown("PanelViewCaption"));
    EXPECT_EQ(Find<QLabel>("PanelViewCaption")->text(), QString());
    // With nothing to show, the view sheet falls back to the error page while the caption panel
    // stays up, empty.
    EXPECT_EQ(Form().ViewSheet(), eSheetViewError);

    // While an analyser transfer runs the mode cannot change and closing is
    // refused without a word.
    Form().SetReady(false);
    Form().UpdateActions();
    EXPECT_FALSE(Action("OrvChangeMode")->isEnabled());
    EXPECT_FALSE(Form().CloseQuery());
    // Ready is set back, because while it is false CloseQuery keeps refusing and the window could
    // not close.
    Form().SetReady(true);
}

// A memory of 10,000 single values: the tree holds every one, the last one
// can be selected, and sorting by date and time keeps them all. How fast the
// tree fills is measured in bench/bench_ui_tree.cpp.
TEST_F(MainWindowTree, TenThousandDatasetsFillTheTree) {
    constexpr int kCount = 10000;
    QTemporaryDir folder;
    const std::string file = folder.filePath(QStringLiteral("big.txt")).toStdString();
    {
        std::ofstream out(file, std::ios::binary);
        out << "Device:     LF-Analyser\r\nSN:         23-0871\r\nCAL-DATE:   2026-03-17\r\n"
               "HW-Version: 3\r\nSW-Version: 2.14\r\nSW-Date:    2025-11-04\r\n"
               "SW-Time:    09:12:40\r\n";
        for (int n = 1; n <= kCount; ++n) {
            char line[256];
            // The time is taken from n as hours n/3600%24, minutes n/60%60 and seconds n%60; for
            // example, n = 3725 gives 01:02:05. Since n never reaches a full day, date-time order
            // is the same as memory order, so after the sort the first and last datasets stay in
            // place.
            std::snprintf(line, sizeof line,
                          "MEM# D PROBE      CHN MODE DATE     TIME     FILTER      DET  MAX  "
                          "VALUE[T]   VALID FREQU[Hz]\r\n"
                          "%-4d N INT_PRB    ALL FST  26-10-06 %02d:%02d:%02d 5Hz..2KHz   RMS  "
                          "LIVE %.4E OK    50\r\n",
                          n, n / 3600 % 24, n / 60 % 60, n % 60, 1e-6 * (1 + n % 7));
            out << line;
        }
    }
    auto list = std::make_unique<OrvDataList>();
    // The file is read straight into a list, without the wizard, and the result must be a full
    // read with every record.
    ASSERT_EQ(ReadTransferFile(*list, file), SourceReadResult::eRead);
    ASSERT_EQ(list->GetCount(), kCount);

    ShowOnly(std::move(list));
    // Events are processed after each step so that queued tree updates run before the tree is
    // counted or checked.
    QApplication::processEvents();
    EXPECT_EQ(ShownDatasets().size(), static_cast<std::size_t>(kCount));

    OrvDataset* last = Main().CurrentDataList()->GetDataset(kCount - 1);
    Select(last);
    QApplication::processEvents();
    EXPECT_EQ(Main().CurrentDataset(), last);

    Trigger("DatabaseSortDateTime");
    QApplication::processEvents();
    const std::vector<OrvDataset*> sorted = ShownDatasets();
    ASSERT_EQ(sorted.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(sorted.front(), Main().CurrentDataList()->GetDataset(0));
    EXPECT_EQ(sorted.back(), last);
    // The selection survives the re-sort.
    EXPECT_EQ(Main().CurrentDataset(), last);
}

} // namespace
