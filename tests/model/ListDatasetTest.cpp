/*
 * Tests reading, formatting, exporting and tree display of a single harmonics record in
 * OrvListDataset. The fixture reads each record into a dataset built with the record's own header
 * fields, through test::ReadRecord. ExpectRoundTrip exports the dataset and reads the export back
 * with the export separator. It then checks that the values match and that a second export equals
 * the first. The cases cover value lines out of order, lines missing or unknown, six-character
 * formatting, an absent detection column, V1's unit, German number formats, export capacity and
 * the tree nodes.
 */
#include "DatasetTestSupport.h"
#include "TestSupport.h"

#include "core/base/ConvertError.h"
#include "core/base/LineList.h"
#include "datasets/DataTree.h"
#include "datasets/OrvListDataset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace ombrix;

namespace {

using test::Export;
using test::Trimmed;

// Matches the date and time in the record's data line, 15/03/24 09:05:07.
const DateTime kWhen = EncodeDate(2024, 3, 15) + EncodeTime(9, 5, 7, 0);

// A harmonics record as the analyser sends it, separated by ';'.
TransferLines HarmonicsRecord() {
    // Fourteen lines: the column labels, the data line, then F1, V1, K2 to K9, KT and KN.
    return {"MEM#;D;PROBE;CHN;MODE;DATE;TIME;DET;MAX;VALID",
            "21;L;EXT_PRB_1;Z;HAR;15/03/24;09:05:07;AVG;LIVE;OK;",
            "F1[Hz];  50.02",
            "V1[T];   1.2345E-05",
            "K2[%];   12.346",
            "K3[%];   0.5000",
            "K4[%];   3.2",
            "K5[%];   2.1",
            "K6[%];   0.05",
            "K7[%];   1.75",
            "K8[%];   0",
            "K9[%];   0.9",
            "KT[%];   13.12",
            "KN[%];   4.25"};
}

class ListDataset : public test::ModelTest {
protected:
    static std::unique_ptr<OrvListDataset> NewDataset() {
        // The number, probe and mode match the record's data line.
        return std::make_unique<OrvListDataset>(21, eExtProbe1, 3, eHAR, kWhen);
    }

    // When end is given, it receives the index just past the lines the record used.
    static std::unique_ptr<OrvListDataset> Read(const TransferLines& lines, int* end = nullptr) {
        return test::ReadRecord(NewDataset(), lines, end);
    }

    static void ExpectRoundTrip(OrvListDataset& dataset, bool csv) {
        const LineList first = Export(dataset, csv);
        // The export separates columns with the export separator, so the reader is switched to
        // split on that same character.
        OrvDataset::SetTransferSeparator(GetExportSeparator()[0]);
        auto reread = NewDataset();
        const TransferLines text = Trimmed(first);
        int index = 0;
        // The reread must succeed and consume every exported line.
        ASSERT_TRUE(reread->ParseFrom(text, index));
        EXPECT_EQ(index, static_cast<int>(text.size()));
        EXPECT_EQ(reread->GetF1(), dataset.GetF1());
        EXPECT_EQ(reread->GetV1(), dataset.GetV1());
        EXPECT_EQ(reread->GetComment(), dataset.GetComment());
        // A second export equal to the first proves that nothing changes in the round trip.
        EXPECT_EQ(Export(*reread, csv).Lines(), first.Lines());
    }
};

TEST_F(ListDataset, ReadsTheFourteenLines) {
    int end = 0;
    auto dataset = Read(HarmonicsRecord(), &end);
    ASSERT_TRUE(dataset);
    // 14 means all lines were used.
    EXPECT_EQ(end, 14);
    EXPECT_EQ(dataset->GetF1(), 50.02);
    EXPECT_EQ(dataset->GetV1(), 1.2345e-5);
    EXPECT_EQ(dataset->GetUnit(), eUnitT);
    EXPECT_EQ(dataset->GetHarmonic(0), 12.346);
    // Index 0 is K2, so index 7 is K9; index 8 gives -1.0.
    EXPECT_EQ(dataset->GetHarmonic(7), 0.9);
    EXPECT_EQ(dataset->GetHarmonic(8), -1.0);
    EXPECT_EQ(dataset->GetKT(), 13.12);
    EXPECT_EQ(dataset->GetKN(), 4.25);
    EXPECT_EQ(dataset->GetValid(), eValidOK);
    EXPECT_EQ(dataset->FormatDetection(0), "AVG");
}

TEST_F(ListDataset, ValueLinesInReverseOrderReadTheSame) {
    TransferLines record = HarmonicsRecord();
    std::vector<std::string> reversedLines = record.ToVector();
    // Only the value lines, from index 2 on, are reversed; the labels and the data line stay
    // first.
    std::reverse(reversedLines.begin() + 2, reversedLines.end());
    record = TransferLines(reversedLines);
    auto reversed = Read(record);
    auto ordered = Read(HarmonicsRecord());
    ASSERT_TRUE(reversed);
    for (int i = 0; i < OrvListDataset::kHarmonicCount; ++i)
        EXPECT_EQ(reversed->GetHarmonic(i), ordered->GetHarmonic(i));
    EXPECT_EQ(reversed->GetF1(), 50.02);
    EXPECT_EQ(reversed->GetKN(), 4.25);
}

TEST_F(ListDataset, ThirteenLinesBeforeTheNextRecordFail) {
    TransferLines record = HarmonicsRecord();
    // Index 7 is the K5 line, which leaves 13 record lines. The next record follows, and its lines
    // must not be counted as the fourteenth.
    record.erase(record.begin() + 7); // K5 missing
    record.push_back("MEM#;D;PROBE;CHN;MODE;DATE;TIME;MAX;VALUE[T];VALID");
    record.push_back("22;N;EXT_PRB_1;Z;FST;15/03/24;09:05:07;LIVE;1E-06;OK;");
    EXPECT_FALSE(Read(record));

    // This keeps the 13 record lines and drops the next record.
    record.resize(13);
    EXPECT_FALSE(Read(record)); // the text ends after 13 lines
}

TEST_F(ListDataset, RecordsThatDoNotRead) {
    TransferLines record = HarmonicsRecord();
    // An unknown harmonic label makes the read fail.
    record.Replace(5, "K12[%];  1.0");
    EXPECT_FALSE(Read(record));
    record = HarmonicsRecord();
    // A value that is not a number throws instead.
    record.Replace(5, "K3[%];   about one");
    EXPECT_THROW(Read(record), ConvertError);
    record = HarmonicsRecord();
    // An unknown unit in V1 throws as well.
    record.Replace(3, "V1[Vm]; 1.0");
    EXPECT_THROW(Read(record), std::invalid_argument);
    record = HarmonicsRecord();
    // An extra column in the labels makes the read fail.
    record.Replace(0, "MEM#;D;PROBE;CHN;MODE;DATE;TIME;DET;MAX;VALID;STANDARD");
    EXPECT_FALSE(Read(record));
}

TEST_F(ListDataset, PercentValuesAreCutToSixCharacters) {
    auto dataset = Read(HarmonicsRecord());
    ASSERT_TRUE(dataset);
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"K2[%];12.34567", "12.346"}, {"K2[%];0.5", "0.5000"}, {"K2[%];100", "100.00"},
        {"K2[%];1234.56", "1234.6"},  {"K2[%];-1", "-1.000"},  {"K2[%];0.00004", "0.0000"},
    };
    for (const auto& c : cases) {
        TransferLines record = HarmonicsRecord();
        // Index 4 is the K2 line. Values keep six characters: 12.34567 rounds to 12.346, 1234.56
        // to 1234.6, and 0.00004 to 0.0000.
        record.Replace(4, c.line);
        auto reread = Read(record);
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->FormatHarmonic(0, 0), c.text) << c.line;
    }
    EXPECT_EQ(dataset->FormatKT(2), "KT[%]: 13.120");
    EXPECT_EQ(dataset->FormatF1(2), "F1[Hz]: 50.02");
    EXPECT_EQ(dataset->FormatV1(2), "V1[T]: 1.2345E-05");
}

TEST_F(ListDataset, WritesLabelValueAndTwelveValueLines) {
    auto dataset = Read(HarmonicsRecord());
    ASSERT_TRUE(dataset);
    const LineList lines = Export(*dataset, false);
    ASSERT_EQ(lines.Count(), 14u);
    // The plain export pads each column to line up under its label.
    EXPECT_EQ(lines[0], "MEM# D PROBE      CHN MODE DATE     TIME     DET  MAX  VALID");
    EXPECT_EQ(lines[2], "F1[Hz]  50.02");
    EXPECT_EQ(lines[3], "V1[T]   1.2345E-05");
    EXPECT_EQ(lines[4], "K2[%]   12.346");
    EXPECT_EQ(lines[12], "KT[%]   13.120");
    // KN is written with six characters as well: 4.25 becomes 4.2500.
    EXPECT_EQ(lines[13], "KN[%]   4.2500");
}

TEST_F(ListDataset, DetectionNotReadWritesNoColumnAndShowsInvalidValue) {
    TransferLines record = HarmonicsRecord();
    // Both the labels and the data line drop their detection column.
    record.Replace(0, "MEM#;D;PROBE;CHN;MODE;DATE;TIME;MAX;VALID");
    record.Replace(1, "21;L;EXT_PRB_1;Z;HAR;15/03/24;09:05:07;LIVE;OK;");
    auto dataset = Read(record);
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->GetDetection(), kNotRead);
    EXPECT_EQ(Export(*dataset, true)[0].find("DET"), std::string::npos);
    const std::string info = dataset->GetInfoText();
    // Only the last line of the info text carries the detection, max and valid fields.
    EXPECT_EQ(info.substr(info.rfind('\n') + 1), "DET: invalid value, MAX: LIVE, VALID: OK");
}

TEST_F(ListDataset, UnitOfV1DecidesTheValueClass) {
    TransferLines record = HarmonicsRecord();
    record.Replace(3, "V1[G];   0.12");
    auto dataset = Read(record);
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->GetUnit(), eUnitG);
    EXPECT_EQ(dataset->GetUnitText(), "G");
    EXPECT_EQ(dataset->GetValueClass(), eGauss);

    // With no record read, the probe type alone decides the class.
    OrvListDataset electric(1, eEFieldProbe, 0, eHAR, kWhen);
    EXPECT_EQ(electric.GetValueClass(), eEField);
}

TEST_F(ListDataset, RoundTripPlainAndCsv) {
    TransferLines record = HarmonicsRecord();
    // The line after the COMMENT line joins the comment, after a newline.
    record.push_back("COMMENT; substation B");
    record.push_back("second line");
    auto dataset = Read(record);
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->GetComment(), "substation B\nsecond line");
    ExpectRoundTrip(*dataset, false);
    ExpectRoundTrip(*dataset, true);

    UseFormats(test::GermanFormats());
    // A comma as the decimal separator and a semicolon between columns; the round trip must still
    // hold.
    SetExportFormat(ExportFormatKind::DecimalSeparator, ",");
    SetExportFormat(ExportFormatKind::ListSeparator, ";");
    ExpectRoundTrip(*dataset, true);
    ExpectRoundTrip(*dataset, false);
    EXPECT_EQ(Export(*dataset, true)[2], "F1[Hz]; 50,02");
}

TEST_F(ListDataset, OverflowChecks) {
    auto dataset = Read(HarmonicsRecord());
    ASSERT_TRUE(dataset);
    SetExportSeparator(true);
    // With room for exactly 14 lines, the export throws before writing anything.
    LineList exact(14);
    EXPECT_THROW(dataset->ExportTo(exact, true), ExportOverflow);
    EXPECT_EQ(exact.Count(), 0u);

    LineList noRoomForBase(15);
    // Clearing the flag first lets the check below show that the failed export left it unset.
    dataset->SetExported(false);
    EXPECT_THROW(dataset->ExportTo(noRoomForBase, true), ExportOverflow);
    // With room for 15 lines, the 14 record lines are written, then the export throws.
    EXPECT_EQ(noRoomForBase.Count(), 14u);
    EXPECT_FALSE(dataset->GetExported());

    // Room for 16 lines is enough, and the flag gets set.
    LineList enough(16);
    dataset->ExportTo(enough, true);
    EXPECT_TRUE(dataset->GetExported());
}

TEST_F(ListDataset, TreeNodes) {
    auto dataset = Read(HarmonicsRecord());
    ASSERT_TRUE(dataset);
    DataTree tree;
    DataTreeNode* node = dataset->AddToTree(tree, nullptr);
    dataset->ExpandNode(tree, node);
    // Two children: the configuration node and the values node.
    ASSERT_EQ(node->ChildCount(), 2u);
    const DataTreeNode* configuration = node->Child(0);
    ASSERT_EQ(configuration->ChildCount(), 4u);
    EXPECT_EQ(configuration->Child(0)->Text(), "PROBE: EXT_PRB_1");
    EXPECT_EQ(configuration->Child(1)->Text(), "CHN: Z");
    EXPECT_EQ(configuration->Child(2)->Text(), "MAX: LIVE");
    EXPECT_EQ(configuration->Child(3)->Text(), "DET: AVG");
    const DataTreeNode* values = node->Child(1);
    EXPECT_EQ(values->Text(), "Values");
    // Twelve values: F1, V1, the eight harmonics K2 to K9, KT and KN.
    ASSERT_EQ(values->ChildCount(), 12u);
    EXPECT_EQ(values->Child(0)->Text(), "F1[Hz]: 50.02");
    EXPECT_EQ(values->Child(2)->Text(), "K2[%]: 12.346");
    EXPECT_EQ(values->Child(11)->Text(), "KN[%]: 4.2500");
}

} // namespace
