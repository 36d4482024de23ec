// Long transfers are read in two halves at once: the outcome must be that of
// reading it all in one go, whatever the records look like where the text is
// cut.

#include "TestSupport.h"
#include "TransferTextSupport.h"

#include "core/base/ExportFormats.h"
#include "core/base/LineList.h"
#include "core/base/SafeFile.h"
#include "core/base/SettingsStore.h"
#include "datasets/OrvDataList.h"
#include "datasets/TransferRecords.h"
#include "link/DemoSections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <thread>

using namespace ombrix;

namespace {

namespace fs = std::filesystem;

using test::Add;
using test::Lines;
using test::NormalRecord;
using test::TransferOf;

// A value without PROBE: it stays that of the record before.
Lines NormalCarrying(int mem) {
    return {"MEM#;D;CHN;MODE;DATE;TIME;FILTER;DET;MAX;VALUE[T];VALID",
            std::to_string(mem) + ";N;ALL;FST;24-05-08;09:00:00;5Hz..2KHz;RMS;LIVE;2.5E-06;OK"};
}

Lines Series(int mem, int samples) {
    Lines lines = {"MEM#;D;PROBE;CHN;MODE;DATE;TIME;STEP;FILTER;DET",
                   std::to_string(mem) +
                       ";A;INT_PRB;ALL;FST;24-05-09;08:00:00;00:00:01;5Hz..2KHz;RMS",
                   "N;VALUE[T];VALID;"};
    for (int n = 0; n < samples; ++n)
        lines.push_back(std::to_string(n) + ";" + std::to_string(1 + n % 97) + ".25E+0" +
                        std::to_string(n % 3) + ";OK;");
    return lines;
}

// A dataset as far as a reader can tell: its identity and its exported lines.
std::string Describe(OrvDataset& dataset) {
    LineList lines(1u << 30);
    dataset.ExportTo(lines, true);
    std::ostringstream text;
    text << dataset.GetMemNumber() << '/' << int(dataset.GetDataType()) << '/'
         << int(dataset.GetProbe()) << '/' << int(dataset.GetChannel()) << '/'
         << dataset.GetDateTime() << '\n'
         << lines.Text();
    return text.str();
}

class TwoThreadReading : public test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        UseFormats(test::GermanFormats());
        SetExportSeparator(true);
    }

    // Reads `text` through the data list and record by record in one go, and
    // expects the same datasets and the same answer from both (and `count`
    // datasets, unless it is negative).
    void ExpectSameAsOneGo(const TransferLines& text, bool ok, int count, const char* what) {
        SCOPED_TRACE(what);
        TransferLines forList = text;
        OrvDataList list;
        EXPECT_EQ(list.ParseTransfer(forList), ok);
        if (count >= 0) {
            EXPECT_EQ(list.GetCount(), count);
        }
        EXPECT_EQ(CurrentFormat(), test::GermanFormats());

        SaveNumberFormats();
        TransferLines forOneGo = text;
        forOneGo.TrimAll();
        OrvDataList header;
        ASSERT_TRUE(header.ReadHeader(forOneGo));
        ASSERT_GE(FindSplitLine(forOneGo, OrvDataset::TransferSeparator()), 0)
            << "the text is too short to be cut";
        RecordFrame frame;
        const RecordRun oneGo = ReadRecords(forOneGo, 0, static_cast<int>(forOneGo.size()), frame);
        RestoreNumberFormats();
        EXPECT_EQ(!oneGo.failed, ok);
        ASSERT_EQ(static_cast<int>(oneGo.datasets.size()), list.GetCount());
        for (int i = 0; i < list.GetCount(); ++i)
            ASSERT_EQ(Describe(*list.GetDataset(i)),
                      Describe(*oneGo.datasets[static_cast<std::size_t>(i)]))
                << "dataset " << i;
    }
};

TEST_F(TwoThreadReading, HalvesGiveWhatOneGoGives) {
    // Series around the middle and a spectrum-sized run of records on each side.
    Lines plain;
    for (int i = 0; i < 6; ++i)
        Add(plain, Series(i + 1, 1500));
    ExpectSameAsOneGo(TransferOf(plain), true, 6, "series, cut between two of them");

    // After the middle every record carries PROBE and CHN from the one before,
    // until one late record names them all again: the cut falls there.
    Lines carrying;
    Add(carrying, Series(1, 2500));
    Add(carrying, NormalRecord(2));
    for (int i = 0; i < 1400; ++i)
        Add(carrying, NormalCarrying(3 + i));
    Add(carrying, NormalRecord(1403, "FST", "08:17:09"));
    for (int i = 0; i < 200; ++i)
        Add(carrying, NormalCarrying(1404 + i));
    ExpectSameAsOneGo(TransferOf(carrying), true, 1603, "records that carry columns");

    // The first record after the middle that could start the second half is in
    // truth read as two samples of a series with an empty sample label line.
    Lines inside;
    const int before = 1100;
    for (int i = 0; i < before; ++i)
        Add(inside, NormalRecord(i + 1));
    Add(inside, {"MEM#;D;PROBE;CHN;MODE;DATE;TIME;STEP;FILTER;DET",
                 "5000;A;INT_PRB;ALL;FST;24-05-09;08:00:00;00:00:01;5Hz..2KHz;RMS", ""});
    for (int i = 0; i < before + 1; ++i)
        Add(inside, NormalRecord(6000 + i));
    ExpectSameAsOneGo(TransferOf(inside), true, 2 * before + 1, "cut inside a record");
}

TEST_F(TwoThreadReading, EveryKindOfTheDemoData) {
    const auto demo = ReadWholeFile(fs::path(OMBRIX_DATA_DIR) / "DemoDat.dat");
    ASSERT_TRUE(demo);
    TransferLines lines = TransferLines::FromText(*demo);
    ASSERT_TRUE(KeepDatalogSection(lines));
    ExpectSameAsOneGo(lines, true, -1, "demo memory: values, series, grids, lists, spectra");
}

TEST_F(TwoThreadReading, FirstFailingRecordInFileOrderDecides) {
    const auto withBadRecordAt = [](int bad, int records) {
        Lines lines;
        for (int i = 0; i < records; ++i)
            Add(lines, i == bad ? Lines{"MEM#;D;PROBE;CHN;MODE;DATE;TIME;FILTER",
                                        "x;N;INT_PRB;ALL;FST;24-05-07;08:00:00;5Hz..2KHz"}
                                : NormalRecord(i + 1));
        return TransferOf(lines);
    };
    ExpectSameAsOneGo(withBadRecordAt(10, 3000), false, 10, "failure in the first half");
    ExpectSameAsOneGo(withBadRecordAt(2500, 3000), false, 2500, "failure in the second half");
    ExpectSameAsOneGo(withBadRecordAt(1500, 3000), false, 1500, "failure where the cut falls");

    // Both halves fail: the earlier failure counts, not the later.
    Lines both;
    for (int i = 0; i < 3000; ++i)
        Add(both, (i == 100 || i == 2900) ? Lines{"MEM#;D;BOGUS", "1;N;1"} : NormalRecord(i + 1));
    ExpectSameAsOneGo(TransferOf(both), false, 100, "failures in both halves");
}

// Every dataset made while a transfer is read sets the separator of written
// cells from the export formats; 100,000 datasets must not mean 100,000 reads of
// the settings file, on either thread.
class CountingSettings : public MemorySettingsStore {
public:
    std::optional<std::string> ReadString(const std::string& name) override {
        ++reads;
        return MemorySettingsStore::ReadString(name);
    }
    int reads = 0;
};

TEST_F(TwoThreadReading, ExportFormatsAreReadOncePerTransfer) {
    CountingSettings settings;
    settings.WriteString(reg::kListSeparator, ";");
    InstallSettingsStore(&settings);
    Lines records;
    for (int i = 0; i < 3000; ++i)
        Add(records, NormalRecord(i + 1));
    ASSERT_GE(test::TransferOf(records).size(), static_cast<std::size_t>(kSplitMinimumLines));

    struct Case {
        const char* what;
        Lines records;
        std::string separatorAfter; // as the datasets made leave it
    };
    const Case cases[] = {
        {"3000 datasets, read in two halves", records, ";"},
        {"one dataset", NormalRecord(1), ";"},
        // No dataset is made: the separator stays as the last export left it.
        {"the header alone", {}, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetExportSeparator(false);
        settings.reads = 0;
        TransferLines text = TransferOf(c.records);
        OrvDataList list;
        ASSERT_TRUE(list.ParseTransfer(text));
        EXPECT_LE(settings.reads, 4); // the four export formats, once each
        EXPECT_EQ(GetExportSeparator(), c.separatorAfter);
        // The copy is gone with the reading: the settings are asked again.
        settings.WriteString(reg::kListSeparator, ",");
        SetExportSeparator(true);
        EXPECT_EQ(GetExportSeparator(), ",");
        settings.WriteString(reg::kListSeparator, ";");
    }
    EXPECT_EQ(ExportFormatsInUse(), nullptr);
    InstallSettingsStore(&m_settings);
}

// The window reads a memory on a helper thread with conventions of its own:
// both halves read with the conventions the text's header set there, while
// the window's thread keeps its own, and the progress counts every line.
TEST_F(TwoThreadReading, HelperThreadReadsWithItsOwnConventionsAndReportsProgress) {
    Lines series;
    for (int i = 0; i < 6; ++i)
        Add(series, Series(i + 1, 1500));
    const TransferLines text = TransferOf(series);

    OrvDataList here;
    TransferLines forHere = text;
    ASSERT_TRUE(here.ParseTransfer(forHere));

    const auto readOnHelper = [&](ReadProgress& progress, OrvDataList& list) {
        bool ok = false;
        const FormatSettings windows = CurrentFormat();
        const ExportFormatsCopy formats;
        std::thread helper([&] {
            const ThreadFormatSettings own(windows);
            const UseExportFormatsCopy useCopy(formats);
            const WatchReading watch(progress);
            TransferLines lines = text;
            ok = list.ParseTransfer(lines);
        });
        helper.join();
        return ok;
    };
    // The window's conventions are German ones; the text's header sets others
    // on the helper only.
    ReadProgress progress;
    OrvDataList there;
    EXPECT_TRUE(readOnHelper(progress, there));
    EXPECT_EQ(CurrentFormat(), test::GermanFormats());
    ASSERT_EQ(there.GetCount(), here.GetCount());
    for (int i = 0; i < here.GetCount(); ++i)
        EXPECT_EQ(Describe(*there.GetDataset(i)), Describe(*here.GetDataset(i))) << i;
    EXPECT_EQ(progress.lineCount.load(), text.size() - OrvDataList::kHeaderLines);
    EXPECT_EQ(progress.linesRead.load(), progress.lineCount.load());

    // Cancelled: the read stops as a read that failed.
    ReadProgress cancelled;
    cancelled.cancel = true;
    OrvDataList stopped;
    EXPECT_FALSE(readOnHelper(cancelled, stopped));
    EXPECT_EQ(stopped.GetCount(), 0);
}

} // namespace
