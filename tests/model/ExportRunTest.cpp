// An export too long for one file, written in numbered parts: the parts in
// order with their lines, and a part that cannot be written stops the run
// with nothing written after it. A dataset counts as exported only once the
// file that holds it has been written whole.

#include "FileTestSupport.h"
#include "TestSupport.h"
#include "TransferTextSupport.h"

#include "datasets/OrvDataList.h"
#include "export/ExportRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace ombrix;

namespace {

namespace fs = std::filesystem;

class ExportInParts : public test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        UseFormats(test::GermanFormats());
    }
    // A data list of `count` single values, every one ticked for export.
    static void Fill(OrvDataList& list, int count) {
        test::Lines records;
        for (int i = 0; i < count; ++i)
            test::Add(records, test::NormalRecord(i + 1));
        TransferLines text = test::TransferOf(records);
        ASSERT_TRUE(list.ParseTransfer(text));
        for (int i = 0; i < list.GetCount(); ++i) {
            list.GetDataset(i)->SetChecked(true);
            list.GetDataset(i)->SetExported(false);
        }
    }

    test::TempFolder m_folder;
};

TEST_F(ExportInParts, NoPartIsWrittenAfterOneThatFailed) {
    OrvDataList list;
    Fill(list, 40);
    // 7 header lines and 5 records of 2 lines per part; part 1 cannot be
    // written, since a folder stands where it should go.
    const fs::path chosen = m_folder / "out.csv";
    fs::create_directory(m_folder / "out_1.csv");
    bool asked = false;
    const ExportRunResult result = ExportRun(
        list, chosen, [&] { return asked = true; }, 20);
    EXPECT_TRUE(asked);
    EXPECT_EQ(result.status, ExportRunResult::eWriteFailed);
    EXPECT_FALSE(result.error.empty());
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files[0], m_folder / "out_0.csv");
    EXPECT_TRUE(fs::is_regular_file(m_folder / "out_0.csv"));
    EXPECT_FALSE(fs::exists(m_folder / "out_2.csv"));
    // Only the datasets of part 0 are in a file; those built into part 1,
    // which was never written, and all after it stay unexported.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(list.GetDataset(i)->GetExported()) << i;
    for (int i = 5; i < list.GetCount(); ++i)
        EXPECT_FALSE(list.GetDataset(i)->GetExported()) << i;
    for (const auto& entry : fs::directory_iterator(m_folder.path()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "temporary file left";
}

// A full disk, a folder that takes no file, a refused replacement: the file
// is not written, an older one under that name stays whole, and no dataset
// is marked exported, so the program still asks before it ends.
TEST_F(ExportInParts, FailedWriteMarksNothingExported) {
    for (const SafeWriteFault fault :
         {SafeWriteFault::eCreate, SafeWriteFault::eWrite, SafeWriteFault::eReplace}) {
        OrvDataList list;
        Fill(list, 4);
        list.GetDataset(2)->SetExported(true); // exported before: stays so
        const fs::path chosen = m_folder / "memory.csv";
        test::WriteBytes(chosen, "older export");
        ExportRunResult result;
        {
            const test::FailingSafeWrites failing(fault);
            result = ExportRun(list, chosen, [] { return true; });
        }
        EXPECT_EQ(result.status, ExportRunResult::eWriteFailed) << int(fault);
        EXPECT_TRUE(result.files.empty());
        EXPECT_EQ(test::ReadBytes(chosen), "older export");
        for (int i = 0; i < list.GetCount(); ++i)
            EXPECT_EQ(list.GetDataset(i)->GetExported(), i == 2) << int(fault) << " " << i;
        EXPECT_FALSE(list.AllExported());
    }
}

// "Cancel" on the question about more than 65535 lines writes nothing, and
// the datasets already built into the first part are not marked either.
TEST_F(ExportInParts, RefusedSplitMarksNothingExported) {
    OrvDataList list;
    Fill(list, 12);
    bool asked = false;
    const ExportRunResult result = ExportRun(
        list, m_folder / "out.txt", [&] { return !(asked = true); }, 20);
    EXPECT_TRUE(asked);
    EXPECT_EQ(result.status, ExportRunResult::eCancelled);
    EXPECT_TRUE(fs::is_empty(m_folder.path()));
    for (int i = 0; i < list.GetCount(); ++i)
        EXPECT_FALSE(list.GetDataset(i)->GetExported()) << i;
}

TEST_F(ExportInParts, PartsAreWrittenInOrderWithTheirLines) {
    OrvDataList list;
    Fill(list, 23);
    const ExportRunResult result = ExportRun(
        list, m_folder / "out.csv", [] { return true; }, 20);
    ASSERT_EQ(result.status, ExportRunResult::eWritten);
    ASSERT_EQ(result.files.size(), 5u); // 5 + 5 + 5 + 5 + 3 records
    int written = 0;
    for (std::size_t part = 0; part < result.files.size(); ++part) {
        EXPECT_EQ(result.files[part], NumberedPartName(m_folder / "out.csv", int(part)));
        std::ifstream in(result.files[part], std::ios::binary);
        std::string line;
        std::size_t lines = 0;
        while (std::getline(in, line)) {
            ++lines;
            if (line.rfind("MEM#", 0) == 0) ++written;
        }
        EXPECT_EQ(lines, part + 1 < result.files.size() ? 17u : 13u) << part;
    }
    EXPECT_EQ(written, 23);
    EXPECT_TRUE(list.AllExported());
}

} // namespace
