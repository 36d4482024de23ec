// Whatever the user typed or chose, an exported file reads back as the
// datasets it was written from, or the export refuses before it writes and
// says which dataset, which line and what to change: comments that hold
// record marks, the column separator or characters past ASCII, standard names
// with blanks, and date and time pictures whose dates do not come back.

#include "FileTestSupport.h"
#include "TestSupport.h"
#include "TransferTextSupport.h"

#include "core/base/ExportFormats.h"
#include "datasets/LoadDataModel.h"
#include "datasets/OrvDataList.h"
#include "datasets/OrvNormalDataset.h"
#include "export/ExportReadBack.h"
#include "export/ExportRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace ombrix;

namespace {

namespace fs = std::filesystem;

// A CSV file with ';' or ',' between the columns, or a blank-separated text.
struct FileForm {
    const char* name;
    const char* file;
    const char* listSeparator;
    const char* decimal;
    bool csv() const { return IsCsv(file); }
    static bool IsCsv(const char* file) { return std::string(file).ends_with(".csv"); }
};
constexpr FileForm kForms[] = {
    {"semicolon CSV", "out.csv", ";", ","},
    {"comma CSV", "out.csv", ",", "."},
    {"text", "out.txt", ";", ","},
};

class ExportReadBack : public test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        UseFormats(test::GermanFormats());
    }

    // Two single values and a percentage of a standard whose name holds a
    // blank, every one ticked and not yet exported.
    static void Fill(OrvDataList& list) {
        test::Lines records;
        test::Add(records, test::NormalRecord(1));
        test::Add(records, test::NormalRecord(2));
        test::Add(records, {"MEM#;D;PROBE;CHN;MODE;STANDARD;DATE;TIME;MAX;VALUE[%];VALID",
                            "3;N;INT_PRB;ALL;STD;ICNIRP 98;24-05-07;08:06:10;LIVE;1.2410E+00;OK"});
        TransferLines text = test::TransferOf(records);
        ASSERT_TRUE(list.ParseTransfer(text));
        for (int i = 0; i < list.GetCount(); ++i) {
            list.GetDataset(i)->SetChecked(true);
            list.GetDataset(i)->SetExported(false);
        }
    }

    test::TempFolder m_folder;
};

enum Outcome { eReadsBack, eRefused, eEither };

struct CommentCase {
    const char* what;
    std::string comment;
    Outcome csv;
    Outcome text;
    int line; // the line a refusal names
};

// Characters past ASCII are bytes of the single-byte code page here; 0x80 is
// the euro sign of the Windows code page.
const CommentCase kComments[] = {
    {"both separators and the euro sign", "3,5 \x80; 7;5 \x80, 2 \x80", eReadsBack, eReadsBack, 0},
    {"several lines", "Transformer room\nload about 640 A\nlift started twice", eReadsBack,
     eReadsBack, 0},
    {"a record mark on the first line", "MEM# 99 was the first try", eReadsBack, eReadsBack, 0},
    {"a record mark on a later line", "Second try\nMEM# 99 N INT_PRB ALL FST", eRefused, eRefused,
     2},
    {"an indented record mark", "Second try\n   MEM# 99", eRefused, eRefused, 2},
    {"a comment mark on a later line", "First\nCOMMENT overwritten", eRefused, eRefused, 2},
    {"blanks at the start", "  indented note", eRefused, eRefused, 1},
    {"a blank at the end of a line", "note \nnext line", eRefused, eRefused, 1},
    {"an empty first line", "\nsecond line", eReadsBack, eRefused, 1},
    {"an empty line inside", "first\n\nthird", eEither, eEither, 2},
};

TEST_F(ExportReadBack, CommentReadsBackOrTheExportIsRefusedNamingTheLine) {
    for (const FileForm& form : kForms) {
        m_settings.WriteString(reg::kListSeparator, form.listSeparator);
        m_settings.WriteString(reg::kDecimalSeparator, form.decimal);
        for (const CommentCase& c : kComments) {
            SCOPED_TRACE(std::string(form.name) + ": " + c.what);
            OrvDataList list;
            Fill(list);
            list.GetDataset(2)->SetChecked(false); // the standard has a test of its own
            list.GetDataset(1)->SetComment(c.comment);
            const fs::path file = m_folder / form.file;
            fs::remove(file);
            const ExportRunResult result = ExportRun(list, file, [] { return true; });
            const Outcome expected = form.csv() ? c.csv : c.text;
            if (result.status == ExportRunResult::eRefused) {
                EXPECT_NE(expected, eReadsBack) << result.error;
                EXPECT_FALSE(fs::exists(file));
                EXPECT_EQ(result.datasetIndex, 1);
                EXPECT_TRUE(result.error.starts_with("Dataset #2, line " + std::to_string(c.line) +
                                                     " of the comment"))
                    << result.error;
                EXPECT_FALSE(list.GetDataset(1)->GetExported());
                continue;
            }
            ASSERT_EQ(result.status, ExportRunResult::eWritten) << result.error;
            EXPECT_NE(expected, eRefused);
            OrvDataList back;
            ASSERT_EQ(ReadTransferFile(back, file), SourceReadResult::eRead);
            ASSERT_EQ(back.GetCount(), 2);
            EXPECT_EQ(back.GetDataset(0)->GetComment(), "");
            EXPECT_EQ(back.GetDataset(1)->GetComment(), c.comment);
        }
    }
}

// The export decides before it writes: a refused comment behind other
// datasets leaves no file and no mark, and the message says what to change.
TEST_F(ExportReadBack, RefusalSaysWhatToChange) {
    OrvDataList list;
    Fill(list);
    list.GetDataset(0)->SetComment("Transformer room");
    list.GetDataset(1)->SetComment("Second try\nMEM# 99 N INT_PRB ALL FST");
    const ExportRunResult result = ExportRun(list, m_folder / "out.csv", [] { return true; });
    ASSERT_EQ(result.status, ExportRunResult::eRefused);
    EXPECT_FALSE(result.refusedForPictures);
    EXPECT_EQ(result.error, "Dataset #2, line 2 of the comment, \"MEM# 99 N INT_PRB ALL FST\", "
                            "begins with \"MEM#\", which starts a new dataset in an export file. "
                            "Put something before \"MEM#\".");
    EXPECT_TRUE(fs::is_empty(m_folder.path()));
    EXPECT_FALSE(list.GetDataset(0)->GetExported());
}

// A name holding a blank cannot be a cell of a blank-separated file; a CSV
// file keeps it.
TEST_F(ExportReadBack, StandardNameWithABlankOnlyGoesIntoACsvFile) {
    OrvDataList list;
    Fill(list);
    const ExportRunResult text = ExportRun(list, m_folder / "out.txt", [] { return true; });
    ASSERT_EQ(text.status, ExportRunResult::eRefused);
    EXPECT_EQ(text.datasetIndex, 2);
    EXPECT_EQ(text.error, "Dataset #3: the standard name \"ICNIRP 98\" holds a blank, which "
                          "separates the columns of a text file. Export to a .csv file instead.");
    EXPECT_FALSE(fs::exists(m_folder / "out.txt"));

    const ExportRunResult csv = ExportRun(list, m_folder / "out.csv", [] { return true; });
    ASSERT_EQ(csv.status, ExportRunResult::eWritten) << csv.error;
    OrvDataList back;
    ASSERT_EQ(ReadTransferFile(back, m_folder / "out.csv"), SourceReadResult::eRead);
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(dynamic_cast<OrvNormalDataset&>(*back.GetDataset(2)).GetStandard(), "ICNIRP 98");
    EXPECT_TRUE(list.AllExported());
}

struct PictureCase {
    const char* date;
    const char* time;
    bool readsBack;
    const char* why; // part of the answer when refused
};

const PictureCase kPictures[] = {
    {"yy-mm-dd", "hh:mm:ss", true, ""},
    {"dd.mm.yy", "hh:mm:ss", true, ""},
    {"yyyy-mm-dd", "hh:nn:ss", true, ""},
    {"", "", true, ""}, // the regional pictures
    {"yy/mm/dd", "hh:nn:ss", false, "reads back as 2006-10-26 10:04:07"},
    {"dd mm yy", "hh:nn:ss", false, "does not read back"},
    {"yyyymmdd", "hh:nn:ss", false, "does not read back"},
    {"yy-mm-dd", "hh nn ss", false, ""},
    {"yy-mm-dd", "hhnnss", false, ""},
    {"yy-mm-dd", "hh:nn", false, "reads back as 2026-10-06 10:04:00"},
};

TEST_F(ExportReadBack, PicturesAreAcceptedOnlyWhenTheirDatesReadBack) {
    for (const bool csv : {true, false})
        for (const PictureCase& c : kPictures) {
            SCOPED_TRACE(std::string(csv ? "CSV " : "text ") + c.date + " " + c.time);
            const auto problem = DateTimePicturesProblem(c.date, c.time, csv);
            EXPECT_EQ(!problem, c.readsBack) << problem.value_or("");
            if (problem) EXPECT_NE(problem->find(c.why), std::string::npos) << *problem;
        }
    // The check leaves the conventions and the stored settings as they were.
    EXPECT_EQ(CurrentFormat(), test::GermanFormats());
    EXPECT_FALSE(m_settings.Contains(reg::kDateFormat));
}

// Stored pictures that do not read back stop the export before it writes.
TEST_F(ExportReadBack, ExportWithPicturesThatDoNotReadBackWritesNothing) {
    m_settings.WriteString(reg::kDateFormat, "yy/mm/dd");
    OrvDataList list;
    Fill(list);
    const ExportRunResult result = ExportRun(list, m_folder / "out.csv", [] { return true; });
    ASSERT_EQ(result.status, ExportRunResult::eRefused);
    EXPECT_TRUE(result.refusedForPictures);
    EXPECT_TRUE(result.error.starts_with("The export date and time format does not read back: "))
        << result.error;
    EXPECT_TRUE(fs::is_empty(m_folder.path()));
    EXPECT_FALSE(list.GetDataset(0)->GetExported());
}

} // namespace
