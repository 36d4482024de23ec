/*
 * Drives OrvDataList through whole transfers, each built from a fixed seven-line analyser header
 * followed by records. The tests check what the header and records yield, and how selection,
 * deletion, range keeping, merging and live values change the list. They also check how the list
 * fills the tree and the list view, and which dataset counts as current under an installed host
 * window. The fixture switches to German regional formats first, so every read shows that it
 * neither depends on them nor leaves them changed. A last part reads the demo memory file, inserts
 * blank lines into it, and compares every dataset, written again, with a plain read.
 */
#include "TestSupport.h"
#include "TransferTextSupport.h"

#include "core/base/HostWindow.h"
#include "core/base/LineList.h"
#include "core/base/TransferCells.h"
#include "datasets/DataTree.h"
#include "datasets/OrvDataList.h"
#include "datasets/OrvNormalDataset.h"
#include "link/DemoSections.h"
#include "presentation/ViewSetupStruct.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

using test::NormalRecord;
// Tests copy this header and alter single lines of the copy, so the shared header is never
// changed.
const std::vector<std::string>& kHeader = test::kAnalyserHeader;

// Puts the header first, then each record's lines in the order given; an empty record list gives
// the header alone.
TransferLines Transfer(std::initializer_list<std::vector<std::string>> records,
                       const std::vector<std::string>& header = kHeader) {
    TransferLines lines = header;
    for (const auto& r : records)
        lines.insert(lines.end(), r.begin(), r.end());
    return lines;
}

class DataList : public test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        FormatSettings fs = test::GermanFormats(); // reading must not depend on these
        // After each read, later checks compare CurrentFormat with these settings.
        UseFormats(fs);
    }
};

TEST_F(DataList, HeaderOnlyTransferIsAnEmptyFullList) {
    OrvDataList list;
    TransferLines lines = Transfer({});
    // A header without records still parses, and the list counts as full.
    ASSERT_TRUE(list.ParseTransfer(lines));
    EXPECT_EQ(list.GetListState(), eFullList);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetDevice(), "LF-Analyser");
    EXPECT_EQ(list.GetSerialNumber(), "A-0042");
    EXPECT_EQ(list.GetSwVersion(), "1.23");
    EXPECT_EQ(list.GetCalDate(), EncodeDate(2024, 5, 12));
    // Date plus time is a sum of floating values, so it is compared within a tolerance.
    EXPECT_NEAR(list.GetSwDateTime(), EncodeDate(2024, 6, 1) + EncodeTime(10, 20, 30, 0), 1e-9);
    EXPECT_EQ(CurrentFormat(), test::GermanFormats()); // restored
}

TEST_F(DataList, HeaderReadingRules) {
    struct Case {
        const char* what;
        std::vector<std::string> header;
        bool ok;
    };
    // Copies the header with exactly one line replaced, so each case tests a single deviation.
    auto with = [](int line, std::string text) {
        auto h = kHeader;
        h[static_cast<size_t>(line)] = std::move(text);
        return h;
    };
    // SW-Date comes before SW-Time: it replaces the whole date-time. The first
    // date met (here SW-Date) decides the date picture of the text.
    const std::vector<std::string> reordered = {kHeader[0], kHeader[4], kHeader[3], kHeader[1],
                                                kHeader[5], kHeader[2], kHeader[6]};
    // Keywords must be known and spelt right, and a version needs a decimal mark, dot or comma.
    // Dates and times may use other separators. A first line without a value fails, and so does a
    // date line holding no date.
    const Case cases[] = {
        {"other order", reordered, true},
        {"misspelt keyword", with(4, "SW-Vers:;1.23"), false},
        {"unknown keyword", with(3, "Colour:;red"), false},
        {"version without decimal mark", with(4, "SW-Version:;123"), false},
        {"version with comma", with(4, "SW-Version:;1,23"), true},
        {"dotted calibration date", with(2, "CAL-DATE:;  12.05.24"), true},
        {"hyphenated time", with(6, "SW-Time:;   10-20-30"), true},
        {"short first line", with(0, "Dev:;"), false},
        {"no date at all", with(2, "CAL-DATE:;  soon"), false},
    };
    for (const auto& c : cases) {
        OrvDataList list;
        TransferLines lines = c.header;
        EXPECT_EQ(list.ParseTransfer(lines), c.ok) << c.what;
        EXPECT_EQ(CurrentFormat(), test::GermanFormats()) << c.what;
    }
    // Only six header lines: the read fails instead of reading past the end.
    OrvDataList list;
    // Only the first six of the seven header lines.
    TransferLines six(kHeader.begin(), kHeader.begin() + 6);
    EXPECT_FALSE(list.ParseTransfer(six));
}

TEST_F(DataList, HeaderValueHoldingTheSeparatorKeepsItsFirstPart) {
    auto header = kHeader;
    // The first line has no separator at all, and the remaining lines get their semicolons turned
    // into blanks, making the whole header blank-separated. The value 'LF Analyser' then splits at
    // its own blank, so only 'LF' is kept.
    header[0] = "Device:     LF Analyser"; // blank-separated transfer
    for (size_t i = 1; i < header.size(); ++i)
        for (auto& c : header[i])
            if (c == ';') c = ' ';
    OrvDataList list;
    TransferLines lines = header;
    ASSERT_TRUE(list.ParseTransfer(lines));
    EXPECT_EQ(list.GetDevice(), "LF");
}

TEST_F(DataList, RecordsOfEveryCommonColumnLayout) {
    OrvDataList list;
    // Two records read; the checks below show that the last dataset read ends up selected.
    TransferLines lines = Transfer({NormalRecord(3), NormalRecord(7, "FST", "23:59:58")});
    ASSERT_TRUE(list.ParseTransfer(lines));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetNormalCount(), 2);
    EXPECT_EQ(list.GetTotalCount(), 2);
    EXPECT_EQ(list.GetDataset(1)->GetMemNumber(), 7);
    EXPECT_NEAR(list.GetDataset(1)->GetDateTime(),
                EncodeDate(2024, 5, 7) + EncodeTime(23, 59, 58, 0), 1e-9);
    EXPECT_EQ(list.GetSelected(), list.GetDataset(1));

    // A fifth column name outside the common ones fails the transfer...
    OrvDataList bad;
    // The record's column line names VALUE[T] in the fifth place, which is not one of the common
    // layouts, so the read fails.
    TransferLines badLines = Transfer(
        {{"MEM#;D;PROBE;CHN;VALUE[T];DATE;TIME", "1;N;INT_PRB;ALL;1E-5;24-05-07;08:00:00"}});
    EXPECT_FALSE(bad.ParseTransfer(badLines));
    EXPECT_EQ(CurrentFormat(), test::GermanFormats());
}

TEST_F(DataList, FailedRecordKeepsTheDatasetsBeforeIt) {
    OrvDataList list;
    auto broken = NormalRecord(2);
    // Lower-casing the probe name makes the second record unreadable. The read stops there, keeps
    // the first dataset and keeps the header values already read.
    broken[1].replace(broken[1].find("INT_PRB"), 7, "int_prb");
    TransferLines lines = Transfer({NormalRecord(1), broken, NormalRecord(3)});
    EXPECT_FALSE(list.ParseTransfer(lines));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetDevice(), "LF-Analyser");
    EXPECT_EQ(CurrentFormat(), test::GermanFormats());
}

TEST_F(DataList, SelectionDeletionAndExportedMarks) {
    OrvDataList list;
    TransferLines lines = Transfer({NormalRecord(1), NormalRecord(2), NormalRecord(3)});
    ASSERT_TRUE(list.ParseTransfer(lines));
    // After a read every dataset counts as exported, and SetAllExported(false) clears all of them.
    EXPECT_TRUE(list.AllExported());
    list.SetAllExported(false);
    EXPECT_FALSE(list.AllExported());

    EXPECT_EQ(list.DeleteDataset(-1), 2); // nothing marked: nothing changes
    EXPECT_EQ(list.GetCount(), 3);

    // The read left the last dataset, at index 2, selected; that is the index the first
    // DeleteDataset returned. DeleteDataset(-1) removes checked datasets and returns the new index
    // of the selected one.
    ASSERT_TRUE(list.Select(list.GetDataset(1)));
    list.GetDataset(0)->SetChecked(true);
    EXPECT_EQ(list.DeleteDataset(-1), 0); // the selected one moved up
    EXPECT_EQ(list.GetCount(), 2);
    // Deleting by index removes that dataset. When it was the selected one, -1 comes back and the
    // selection is cleared.
    EXPECT_EQ(list.DeleteDataset(0), -1); // the selected one is gone
    EXPECT_EQ(list.GetSelected(), nullptr);
    EXPECT_EQ(list.DeleteDataset(5), 0);
    // Selecting nothing is refused.
    EXPECT_FALSE(list.Select(nullptr));
}

TEST_F(DataList, KeepRangesCountsPositionsNotMemoryNumbers) {
    // Loads four normal datasets with memory numbers 10, 20, 30 and 40. ASSERT_TRUE inside the
    // lambda only returns from the lambda itself.
    auto load = [](OrvDataList& list) {
        TransferLines lines =
            Transfer({NormalRecord(10), NormalRecord(20), NormalRecord(30), NormalRecord(40)});
        ASSERT_TRUE(list.ParseTransfer(lines));
    };
    OrvDataList all;
    load(all);
    // Positions count from 1, so 2 and 3 keep the second and third datasets, memory numbers 20 and
    // 30.
    all.KeepRanges(2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(all.GetCount(), 2);
    EXPECT_EQ(all.GetDataset(0)->GetMemNumber(), 20);
    EXPECT_EQ(all.GetDataset(1)->GetMemNumber(), 30);

    OrvDataList normal;
    load(normal);
    // The next two arguments count among normal datasets only: 1 and 1 keep the first, number 10.
    normal.KeepRanges(0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(normal.GetCount(), 1);
    EXPECT_EQ(normal.GetDataset(0)->GetMemNumber(), 10);

    OrvDataList none;
    load(none);
    // With all arguments zero nothing is kept and the selection is cleared.
    none.KeepRanges(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(none.GetSelected(), nullptr);
}

TEST_F(DataList, MergeMovesOnlyDatasetsWithoutTwins) {
    OrvDataList old, fresh;
    TransferLines a =
        Transfer({NormalRecord(1, "FST", "08:00:00"), NormalRecord(2, "FST", "09:00:00")});
    // Record 5 has the same kind, probe, channel, mode and time (09:00:00) as record 2, so it is a
    // twin. Only record 6 moves over, and it is appended at the end.
    TransferLines b =
        Transfer({NormalRecord(5, "FST", "09:00:00"), NormalRecord(6, "FST", "10:00:00")});
    ASSERT_TRUE(old.ParseTransfer(a));
    ASSERT_TRUE(fresh.ParseTransfer(b));
    EXPECT_TRUE(old.SameHeader(fresh));
    old.MergeFrom(fresh);
    ASSERT_EQ(old.GetCount(), 3);
    EXPECT_EQ(old.GetDataset(2)->GetMemNumber(), 6);
    EXPECT_EQ(fresh.GetCount(), 1); // the twin stays behind
    // What is left in `fresh` is only the twin, so a second merge changes nothing.
    old.MergeFrom(fresh);
    EXPECT_EQ(old.GetCount(), 3);
    EXPECT_EQ(old.MaxMemNumber(), 6);

    OrvDataList other;
    auto header = kHeader;
    // A different serial number alone is enough for SameHeader to fail.
    header[1] = "SN:;        B-0001";
    TransferLines c = Transfer({}, header);
    ASSERT_TRUE(other.ParseTransfer(c));
    EXPECT_FALSE(old.SameHeader(other));
}

TEST_F(DataList, FillTreeTwiceAddsNothingNew) {
    OrvDataList list;
    TransferLines lines = Transfer({NormalRecord(1), NormalRecord(2)});
    ASSERT_TRUE(list.ParseTransfer(lines));
    DataTree tree;
    list.FillTree(tree);
    // The tree gets one top node per list, named by device and serial number. Under it sit an
    // Info-Header branch with six header fields and a Datasets branch with one node per dataset,
    // in list order.
    const size_t nodes = tree.NodeCount();
    ASSERT_EQ(tree.Root()->ChildCount(), 1u);
    DataTreeNode* top = tree.Root()->Child(0);
    EXPECT_EQ(top->Text(), "LF-Analyser #A-0042");
    EXPECT_TRUE(top->Expanded());
    ASSERT_EQ(top->ChildCount(), 2u);
    EXPECT_EQ(top->Child(0)->Text(), "Info-Header");
    EXPECT_EQ(top->Child(0)->ChildCount(), 6u);
    EXPECT_EQ(top->Child(0)->Child(3)->Text(), "SW-Version: 1,23"); // the export decimal mark
    EXPECT_EQ(top->Child(1)->Text(), "Datasets");
    EXPECT_EQ(top->Child(1)->ChildCount(), 2u);
    // FindFirst maps a dataset back to the node that was made for it.
    EXPECT_EQ(tree.FindFirst(list.GetDataset(1)), top->Child(1)->Child(1));

    // A second fill reuses the existing nodes; the node count stays the same.
    list.FillTree(tree);
    EXPECT_EQ(tree.NodeCount(), nodes);
    EXPECT_EQ(tree.Root()->ChildCount(), 1u);
}

TEST_F(DataList, ListViewRowsAndDescription) {
    OrvDataList list;
    TransferLines lines = Transfer({NormalRecord(4)});
    ASSERT_TRUE(list.ParseTransfer(lines));
    list.GetDataset(0)->SetChecked(true);
    // Each row carries the memory number as index, the type letter, the mode, the checked mark and
    // a pointer back to its dataset.
    const auto rows = list.FillListView();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].index, "4");
    EXPECT_EQ(rows[0].dataType, "N");
    EXPECT_EQ(rows[0].mode, "FST");
    EXPECT_TRUE(rows[0].checked);
    EXPECT_EQ(rows[0].data, list.GetDataset(0));
    // rfind at position 0 checks that the description starts with the device line.
    EXPECT_EQ(list.GetDescription().rfind("Device: LF-Analyser A-0042, ", 0), 0u);
}

// The live value as the analyser sends it, in its own number and date formats.
bool ParseLive(OrvDataList& list, int mem) {
    TransferLines live = NormalRecord(mem);
    FormatSettingsScope scope;
    // The dot decimal mark and the yy-mm-dd picture are set only for this read.
    CurrentFormat().DecimalSeparator = '.';
    CurrentFormat().ShortDateFormat = "yy-mm-dd";
    CurrentFormat().DateSeparator = '-';
    // The true argument reads the record as the live value. The list count stays unchanged, as the
    // tests below show.
    return list.ParseTransfer(live, true);
}

TEST_F(DataList, LiveStoringOfASingleValue) {
    OrvDataList list;
    TransferLines lines = Transfer({NormalRecord(4)});
    ASSERT_TRUE(list.ParseTransfer(lines));
    ASSERT_TRUE(ParseLive(list, 99));
    ASSERT_NE(list.GetLive(), nullptr);
    EXPECT_EQ(list.GetCount(), 1);
    // Storing appends the live value under the next number after the list's highest memory number
    // (4 becomes 5), not the analyser's 99, and marks it not exported.
    list.StoreLive(nullptr);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetDataset(1)->GetMemNumber(), 5);
    EXPECT_FALSE(list.GetDataset(1)->GetExported());
    // Storing again, or MoveLiveToList, adds no second copy. ClearLive drops the live value and
    // keeps the stored copy.
    list.StoreLive(nullptr); // already stored
    EXPECT_EQ(list.GetCount(), 2);
    list.MoveLiveToList(); // already in the list: not added twice
    EXPECT_EQ(list.GetCount(), 2);
    list.ClearLive();
    EXPECT_EQ(list.GetLive(), nullptr);
    EXPECT_EQ(list.GetCount(), 2);
}

// A window that presents stored or live data, as the test sets it.
class PresentingWindow : public SilentHostWindow {
public:
    // Answers from the public field, so a test can switch views between checks.
    bool IsDatabaseView() override { return databaseView; }
    bool databaseView = true;
};

// Installs the window as host for as long as the object lives and removes it in the destructor, so
// a failing assertion leaves no host installed. Copying is deleted so the removal happens only
// once.
class InstalledWindow {
public:
    explicit InstalledWindow(HostWindow& window) { InstallHost(&window); }
    ~InstalledWindow() { InstallHost(nullptr); }
    InstalledWindow(const InstalledWindow&) = delete;
    InstalledWindow& operator=(const InstalledWindow&) = delete;
};

// The current dataset, and with it the description, is the one the window
// presents: the selected one in its database view, the live one otherwise.
// Without a window the selected one is current.
TEST_F(DataList, CurrentDatasetIsTheOneTheWindowPresents) {
    OrvDataList list;
    TransferLines lines = Transfer({NormalRecord(4), NormalRecord(5)});
    ASSERT_TRUE(list.ParseTransfer(lines));
    ASSERT_TRUE(ParseLive(list, 99));
    OrvDataset* selected = list.GetDataset(1);
    ASSERT_TRUE(list.Select(selected));
    ASSERT_NE(list.GetLive(), selected);
    EXPECT_EQ(list.GetCurrent(), selected);

    PresentingWindow window;
    InstalledWindow installed(window);
    EXPECT_EQ(list.GetCurrent(), selected);
    window.databaseView = false;
    EXPECT_EQ(list.GetCurrent(), list.GetLive());
    EXPECT_NE(list.GetDescription().find(list.GetLive()->GetInfoText()), std::string::npos);
    window.databaseView = true;
    EXPECT_EQ(list.GetCurrent(), selected);
    EXPECT_NE(list.GetDescription().find(selected->GetInfoText()), std::string::npos);
}

TEST(DemoSections, TheLoadWizardTakesTheLinesBetweenTheMarkers) {
    TransferLines lines = {"x", "<datalog demo data>", "a", "b", "<REMOTE DEMO DATA>", "r"};
    // Keeps only the lines between the datalog marker and the remote marker; the datalog marker is
    // matched whatever its letter case.
    ASSERT_TRUE(KeepDatalogSection(lines));
    EXPECT_EQ(lines.ToVector(), (std::vector<std::string>{"a", "b"}));
    TransferLines noRemote = {"<DATALOG DEMO DATA>", "a"};
    // Without a remote marker, or with the markers in the wrong order, KeepDatalogSection returns
    // false; the first of these cases also leaves the lines untouched.
    EXPECT_FALSE(KeepDatalogSection(noRemote));
    EXPECT_EQ(noRemote.size(), 2u);
    TransferLines wrongOrder = {"<REMOTE DEMO DATA>", "<DATALOG DEMO DATA>", "a"};
    EXPECT_FALSE(KeepDatalogSection(wrongOrder));
    // A file counts as a demo when its third line holds the demo mark; two lines without it do
    // not.
    EXPECT_TRUE(IsDemoFile({"1", "2", "Ombrix Demo"}));
    EXPECT_FALSE(IsDemoFile({"1", "2"}));
}

} // namespace

namespace {

TransferLines DemoMemory() {
    auto lines = TransferLines::FromFile(std::string(OMBRIX_DATA_DIR) + "/DemoDat.dat");
    // A missing file or section fails the test, and the function then returns empty lines. The &&
    // stops before the section step when the file could not be read.
    EXPECT_TRUE(lines && KeepDatalogSection(*lines));
    return lines ? *lines : TransferLines();
}

// What a reader keeps of a data list: every dataset's lines as written again.
std::vector<std::string> Rewritten(const OrvDataList& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i) {
        LineList lines;
        // The capacity is large enough that ExportTo never runs out of room and throws here.
        lines.SetCapacity(1 << 20);
        list.GetDataset(i)->ExportTo(lines, true);
        texts.push_back(list.GetDataset(i)->GetComment());
        for (std::size_t l = 0; l < lines.Count(); ++l)
            texts.emplace_back(lines[l]);
    }
    return texts;
}

// Blank lines after the header, between records of every kind (after sample,
// element, list and grid lines and after comments) and at the end are passed
// over; a blank line among a series' samples still fails the read.
TEST_F(DataList, BlankLinesBetweenAndAfterRecordsArePassedOver) {
    OrvDataList plain;
    TransferLines original = DemoMemory();
    TransferLines copy = original;
    ASSERT_TRUE(plain.ParseTransfer(copy));
    // The demo data must hold automatic and vector datasets, so blank lines after their kinds of
    // lines are read.
    ASSERT_GT(plain.GetAutoCount(), 0);
    ASSERT_GT(plain.GetVectorCount(), 0);

    TransferLines spaced;
    for (std::size_t i = 0; i < original.size(); ++i) {
        // Before every record's MEM# line past the header, one empty and one blank-only line go
        // in. One empty line follows the header, and another ends the text.
        if (i > OrvDataList::kHeaderLines && StartsWith(original[i], "MEM#")) {
            spaced.push_back("");
            spaced.push_back("   "); // trimmed to a blank line
        }
        spaced.push_back(original[i]);
        if (i + 1 == OrvDataList::kHeaderLines) spaced.push_back("");
    }
    spaced.push_back("");
    OrvDataList list;
    ASSERT_TRUE(list.ParseTransfer(spaced));
    EXPECT_EQ(list.GetCount(), plain.GetCount());
    // Compares the rewritten content of every dataset, not only the count.
    EXPECT_EQ(Rewritten(list), Rewritten(plain));

    // A blank line within a comment stays in it.
    OrvDataList commented;
    TransferLines withComment =
        test::TransferOf({test::NormalRecord(1)[0], test::NormalRecord(1)[1], "COMMENT; first", "",
                          "third", "", ""});
    ASSERT_TRUE(commented.ParseTransfer(withComment));
    EXPECT_EQ(commented.GetDataset(0)->GetComment(), "first\n\nthird");

    // Among the samples of a series a blank line is no sample.
    TransferLines broken = original;
    for (std::size_t i = 0; i + 3 < broken.size(); ++i) {
        // Finds the first record whose line after MEM# holds " A ", then empties the line four
        // after the MEM# line, which falls among its samples.
        if (StartsWith(broken[i], "MEM#") && broken[i + 1].find(" A ") != std::string_view::npos) {
            broken.Replace(i + 4, "");
            break;
        }
    }
    OrvDataList failing;
    EXPECT_FALSE(failing.ParseTransfer(broken));
}

} // namespace
