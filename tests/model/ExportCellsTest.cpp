/*
 * Checks the helpers that build export lines and the export format settings. PadCell and
 * StripLastSeparator shape cells around the separator in force, either the list separator for CSV
 * or a blank for text. GetExportFormat returns the stored value or, when asked, falls back to the
 * regional one, and SetExportFormat stores into the settings. LineList holds lines up to a fixed
 * capacity and throws ExportOverflow instead of growing.
 */
#include "TestSupport.h"

#include "core/base/LineList.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

class ExportCells : public test::ModelTest {
protected:
    // Stores the list separator and switches CSV mode on, so that later cells use that separator.
    void UseSeparator(const char* listSeparator) {
        SetExportFormat(ExportFormatKind::ListSeparator, listSeparator);
        SetExportSeparator(true);
    }
};

TEST_F(ExportCells, PadCellAddsSeparatorAndBlanksButNeverCuts) {
    UseSeparator(";");
    // The width includes the separator: "MEM#" at width 8 becomes "MEM#;" plus three blanks. A
    // longer text keeps all its characters and only gets the separator.
    EXPECT_EQ(PadCell("MEM#", 5), "MEM#;");
    EXPECT_EQ(PadCell("MEM#", 8), "MEM#;   ");
    EXPECT_EQ(PadCell("STANDARDNAME", 5), "STANDARDNAME;");
    SetExportSeparator(false);
    // In text mode the separator is a blank, so "D" at width 2 is just "D" and one blank.
    EXPECT_EQ(PadCell("D", 2), "D ");
    EXPECT_EQ(PadCell("PROBE", 11), "PROBE      ");
}

TEST_F(ExportCells, StripLastSeparatorCutsTheLabelLine) {
    UseSeparator(";");
    std::string line = "MEM#;D;VALUE;   ";
    // The line is cut at its last separator, and what follows is dropped; a line with no separator
    // stays as it is.
    StripLastSeparator(line);
    EXPECT_EQ(line, "MEM#;D;VALUE");
    line = "no separator here";
    StripLastSeparator(line);
    EXPECT_EQ(line, "no separator here");

    SetExportSeparator(false); // plain text cuts at the last blank
    // In text mode only the one final blank is removed, so three trailing blanks become two.
    line = "MEM# D  VALUE[T]   ";
    StripLastSeparator(line);
    EXPECT_EQ(line, "MEM# D  VALUE[T]  ");
    // The cells at widths 5, 2 and 5 leave one trailing blank, which the strip then removes.
    line = PadCell("MEM#", 5) + PadCell("D", 2) + PadCell("MODE", 5);
    EXPECT_EQ(line, "MEM# D MODE ");
    StripLastSeparator(line);
    EXPECT_EQ(line, "MEM# D MODE");
}

TEST_F(ExportCells, FormatsFallBackToTheRegionalValues) {
    FormatSettings regional = test::GermanFormats();
    UseFormats(regional);
    // With true the call gives the value in force, falling back to the regional one. With false it
    // gives only what is stored, which is empty here.
    EXPECT_EQ(GetExportFormat(ExportFormatKind::DecimalSeparator, true), ",");
    EXPECT_EQ(GetExportFormat(ExportFormatKind::DecimalSeparator, false), "");
    EXPECT_EQ(GetExportFormat(ExportFormatKind::ListSeparator, true), ";");
    EXPECT_EQ(GetExportFormat(ExportFormatKind::Date, true), "dd.mm.yyyy");
    EXPECT_EQ(GetExportFormat(ExportFormatKind::Time, true), "hh:nn:ss");

    SetExportFormat(ExportFormatKind::DecimalSeparator, ".");
    SetExportFormat(ExportFormatKind::Date, "yy-mm-dd");
    EXPECT_EQ(GetExportFormat(ExportFormatKind::DecimalSeparator, true), ".");
    EXPECT_EQ(GetExportFormat(ExportFormatKind::Date, false), "yy-mm-dd");
    // SetExportFormat stores under DecimalSeparator and DateFormat in the settings.
    EXPECT_EQ(m_settings.ReadString("DecimalSeparator").value_or("?"), ".");
    EXPECT_EQ(m_settings.ReadString("DateFormat").value_or("?"), "yy-mm-dd");

    SetExportFormat(ExportFormatKind::DecimalSeparator, ""); // "use the regional settings"
    EXPECT_EQ(GetExportFormat(ExportFormatKind::DecimalSeparator, true), ",");
    // The regional value is never written to the settings.
    EXPECT_EQ(m_settings.ReadString("DecimalSeparator").value_or("?"), "");
}

TEST_F(ExportCells, CsvSeparatorIsTheEffectiveListSeparator) {
    UseFormats(test::GermanFormats());
    SetExportSeparator(true);
    // In CSV mode the separator is the list separator in force, regional or stored. In text mode
    // it is a blank.
    EXPECT_EQ(GetExportSeparator(), ";");
    SetExportFormat(ExportFormatKind::ListSeparator, ",");
    SetExportSeparator(true);
    EXPECT_EQ(GetExportSeparator(), ",");
    SetExportSeparator(false);
    EXPECT_EQ(GetExportSeparator(), " ");
}

TEST_F(ExportCells, LineListRaisesOverflowInsteadOfGrowing) {
    LineList lines(4);
    EXPECT_EQ(lines.Room(), 4u);
    // RequireRoomFor passes only while the room left is greater than the lines asked for: 4 > 3
    // passes, but with 2 left, 2 throws.
    lines.RequireRoomFor(3);
    lines.Add("a");
    lines.Add("b");
    EXPECT_EQ(lines.Room(), 2u);
    EXPECT_THROW(lines.RequireRoomFor(2), ExportOverflow); // room must exceed the lines to add
    lines.RequireRoomFor(1);
    try {
        lines.RequireRoomFor(5);
        FAIL() << "no overflow";
    } catch (const ExportOverflow& overflow) {
        // The overflow carries an empty message.
        EXPECT_STREQ(overflow.what(), "");
    }
    // Truncate keeps the first lines up to the count given.
    lines.Truncate(1);
    EXPECT_EQ(lines.Count(), 1u);
    EXPECT_EQ(LineList().Capacity(), 65535u);
}

} // namespace
