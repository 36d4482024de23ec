/*
 * Tests the spectrum dataset. It reads a ';'-separated transfer record made of a settings header,
 * an element label line and numbered elements. It finds and refines peaks, places the marker and a
 * second cursor, exports plain text and CSV, and builds its tree nodes only when they are
 * expanded. The fixture forces the marker visible and the shown peak count to 9, and restores both
 * afterwards. SpectrumRecord builds the record text, Read and Spectrum parse it into a fresh
 * dataset, and ExpectRoundTrip exports, re-reads and re-exports so the two exports can be
 * compared.
 */
#include "DatasetTestSupport.h"
#include "TestSupport.h"

#include "core/base/ConvertError.h"
#include "core/base/LineList.h"
#include "core/base/NumberFormat.h"
#include "core/base/Ombrix.h"
#include "datasets/DataTree.h"
#include "datasets/OrvVectorDataset.h"
#include "presentation/ViewSetupStruct.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace ombrix;

namespace {

using test::Export;
using test::Trimmed;

// Every dataset is built with this time, and it matches the DATE and TIME fields written by
// SpectrumRecord (15/03/24, 09:05:07).
const DateTime kWhen = EncodeDate(2024, 3, 15) + EncodeTime(9, 5, 7, 0);
// These are the header labels the reader accepts as they stand. Appending an unknown label such as
// COLOUR makes the read fail.
const std::string kLabels = "MEM#;D;PROBE;CHN;MODE;DATE;TIME;F_RANGE;DET;MAX;VALID;DF[HZ]";

// A spectrum record separated by ';', element i numbered i.
TransferLines SpectrumRecord(const std::vector<double>& values, int df) {
    // Three frame lines: the labels, the settings with DF last and a trailing separator, and the
    // element labels. Elements therefore start at index 3, so three values give a record of six
    // lines.
    TransferLines lines = {kLabels,
                           "5;V;INT_PRB;ALL;FFT;15/03/24;09:05:07;40Hz..32KHz;PEAK;LIVE;OK;" +
                               std::to_string(df) + ";",
                           "N;VALUE[T];"};
    // Values are always written with '.' as the decimal point, whatever export format a test sets
    // later.
    for (std::size_t i = 0; i < values.size(); ++i)
        lines.push_back(std::to_string(i) + ";" + FloatToStr(values[i], '.'));
    return lines;
}

class VectorDataset : public test::ModelTest {
protected:
    // The current settings are saved before they are overridden, and TearDown puts them back, so
    // tests that change the peak count or marker visibility do not leak into later tests.
    void SetUp() override {
        test::ModelTest::SetUp();
        m_markerVisible = ViewSetup().GetMarkerVisible();
        m_peakCount = ViewSetup().GetPeakCount();
        ViewSetup().SetMarkerVisible(true);
        ViewSetup().SetPeakCount(9);
    }
    // The settings are restored before the base teardown runs, which mirrors the order used in
    // SetUp.
    void TearDown() override {
        ViewSetup().SetMarkerVisible(m_markerVisible);
        ViewSetup().SetPeakCount(m_peakCount);
        test::ModelTest::TearDown();
    }

    // The re-read in ExpectRoundTrip uses these same constructor values, so only the parsed text
    // can make the two datasets differ.
    static std::unique_ptr<OrvVectorDataset> NewDataset() {
        return std::make_unique<OrvVectorDataset>(5, eIntProbe, 0, eFFT, kWhen);
    }

    // When end is given, it receives the index of the first line after the record.
    static std::unique_ptr<OrvVectorDataset> Read(const TransferLines& lines, int* end = nullptr) {
        return test::ReadRecord(NewDataset(), lines, end);
    }

    // EXPECT_TRUE is used because gtest's ASSERT macros need a void function. On a failed read the
    // failure is reported and callers get a null pointer.
    static std::unique_ptr<OrvVectorDataset> Spectrum(const std::vector<double>& values, int df) {
        auto dataset = Read(SpectrumRecord(values, df));
        EXPECT_TRUE(dataset);
        return dataset;
    }

    static void ExpectRoundTrip(OrvVectorDataset& dataset, bool csv) {
        const LineList first = Export(dataset, csv);
        // The transfer separator must be set from the export separator before ParseFrom. Otherwise
        // the exported text would not split into the same fields.
        OrvDataset::SetTransferSeparator(GetExportSeparator()[0]);
        auto reread = NewDataset();
        const TransferLines text = Trimmed(first);
        int index = 0;
        ASSERT_TRUE(reread->ParseFrom(text, index));
        // Parsing must consume every trimmed line, so nothing that the export wrote is left
        // unread.
        EXPECT_EQ(index, static_cast<int>(text.size()));
        ASSERT_EQ(reread->GetElementCount(), dataset.GetElementCount());
        EXPECT_EQ(reread->GetDF(), dataset.GetDF());
        EXPECT_EQ(reread->GetComment(), dataset.GetComment());
        // The final check compares the second export line by line with the first, which covers
        // fields the getters above do not.
        EXPECT_EQ(Export(*reread, csv).Lines(), first.Lines());
    }

    static std::vector<double> PeakBins(OrvVectorDataset& dataset) {
        std::vector<double> bins;
        // The bins are kept in FindPeaks order, which the peak cases expect to be largest first.
        for (const VectorPeak& peak : dataset.FindPeaks())
            bins.push_back(peak.m_dBin);
        return bins;
    }

private:
    bool m_markerVisible = false;
    int m_peakCount = 0;
};

// --- Reading -----------------------------------------------------------------

TEST_F(VectorDataset, ReadsElementsUpToTheComment) {
    TransferLines record = SpectrumRecord({1.0e-6, 4.0e-6, 2.0e-6}, 40);
    record.push_back("COMMENT; near the cable duct");
    record.push_back("MEM#;D;PROBE;CHN;MODE;DATE;TIME;MAX;VALUE[T];VALID");
    int end = 0;
    auto dataset = Read(record, &end);
    ASSERT_TRUE(dataset);
    EXPECT_EQ(end, 7); // on the next record
    EXPECT_EQ(dataset->GetElementCount(), 3);
    EXPECT_EQ(dataset->GetElementNumber(2), 2);
    EXPECT_EQ(dataset->GetElementValue(1), 4.0e-6);
    // An element index past the end (3 of 3) reads as 0.0 rather than failing.
    EXPECT_EQ(dataset->GetElementValue(3), 0.0);
    EXPECT_EQ(dataset->GetDF(), 40);
    // Reading leaves the cursor on the last element, index 2 of 3, not on the largest one.
    EXPECT_EQ(dataset->GetCursor(), 2);
    EXPECT_EQ(dataset->GetComment(), "near the cable duct");
    EXPECT_EQ(dataset->GetFRange(), 1);
    EXPECT_EQ(dataset->GetDetection(), 2);
    // The unit comes from the bracket in the value label: [T] gives tesla here, and [G] gives
    // gauss in the next test.
    EXPECT_EQ(dataset->GetValueClass(), eTesla);
    double number = 0, value = 0;
    dataset->GetLastPoint(number, value);
    // GetLastPoint reports the frequency as element number times DF, here 1 x 40.
    EXPECT_EQ(number, 40.0); // the largest element, at 1 x 40 Hz
    EXPECT_EQ(value, 4.0e-6);
}

TEST_F(VectorDataset, ElementsEndAtTheNextRecordOrTheEndOfText) {
    TransferLines record = SpectrumRecord({1, 2}, 1);
    record.Replace(2, "N;VALUE[G]"); // no separator at the end of the element labels
    int end = 0;
    auto dataset = Read(record, &end);
    ASSERT_TRUE(dataset);
    // With no following record, the elements run to the end of the text, five lines.
    EXPECT_EQ(end, 5);
    EXPECT_EQ(dataset->GetElementCount(), 2);
    EXPECT_EQ(dataset->GetValueClass(), eGauss);

    // A following record's label line stops the elements at the same index 5, which is where that
    // record begins.
    record.push_back("MEM#;D");
    dataset = Read(record, &end);
    ASSERT_TRUE(dataset);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(dataset->GetElementCount(), 2);
}

TEST_F(VectorDataset, RecordsThatDoNotRead) {
    TransferLines record = SpectrumRecord({1, 2}, 40);
    // The three frame lines alone, with no element lines, do not read.
    EXPECT_FALSE(Read(TransferLines(record.begin(), record.begin() + 3)));

    record = SpectrumRecord({1, 2}, 40);
    // An extra element column makes the read return false rather than throw.
    record.Replace(2, "N;VALUE[T];HEIGHT");
    EXPECT_FALSE(Read(record));

    record = SpectrumRecord({1, 2}, 40);
    record.Replace(0, kLabels + ";COLOUR");
    EXPECT_FALSE(Read(record));

    record = SpectrumRecord({1, 2}, 40);
    // A malformed number throws ConvertError instead of returning false, both in an element and in
    // the DF field below.
    record.Replace(4, "1;lots");
    EXPECT_THROW(Read(record), ConvertError);

    record = SpectrumRecord({1, 2}, 40);
    record.Replace(1, "5;V;INT_PRB;ALL;FFT;15/03/24;09:05:07;40Hz..32KHz;PEAK;LIVE;OK;forty;");
    EXPECT_THROW(Read(record), ConvertError);

    record = SpectrumRecord({1, 2}, 40);
    // This F_RANGE text with this header throws std::invalid_argument, unlike the conversion
    // errors above. The range 5Hz..2KHz does read in the round-trip test.
    record.Replace(1, "5;V;INT_PRB;ALL;FFT;15/03/24;09:05:07;40Hz..2KHz;PEAK;LIVE;OK;40;");
    EXPECT_THROW(Read(record), std::invalid_argument);
}

// --- Peaks -------------------------------------------------------------------

struct PeakCase {
    // The name becomes the test name suffix through the lambda below, so it must be a valid
    // identifier.
    const char* name;
    std::vector<double> values;
    int df;
    std::vector<double> bins; // largest first
};

class VectorPeaks : public VectorDataset, public ::testing::WithParamInterface<PeakCase> {};

TEST_P(VectorPeaks, FindsLocalMaximaInsideTheWindow) {
    auto dataset = Spectrum(GetParam().values, GetParam().df);
    EXPECT_EQ(PeakBins(*dataset), GetParam().bins);
}

// Worked cases: in {0,5,3,3,7,2}, bin 3 ties with its left neighbour and is skipped, and bins 4
// (value 7) and 1 (value 5) follow in that order. A bin is tested at (bin+1) x DF: bin 4 at 5 Hz
// is inside the window, bin 3 at 7998 Hz steps is tested at 31992 Hz and falls outside, and bin 1
// at 15995 Hz steps is tested at exactly 31990 Hz and counts. Bin 0 at a 40 Hz step is tested at
// 40 Hz and compared with zero on its left.
INSTANTIATE_TEST_SUITE_P(
    VectorDataset, VectorPeaks,
    ::testing::Values(PeakCase{"RiseAfterEqualValuesIsNoPeak", {0, 5, 3, 3, 7, 2}, 40, {4, 1}},
                      PeakCase{"PlateauTakesItsFirstValue", {1, 4, 4, 1}, 40, {1}},
                      PeakCase{"LastElementIsNeverAPeak", {1, 2, 3, 9}, 40, {}},
                      // bins 1 and 3 test at 2 and 4 Hz, below the window; bin 5 at 6 Hz
                      PeakCase{"OneHertzStepWindow", {0, 5, 0, 6, 0, 3, 0}, 1, {5}},
                      PeakCase{"OneHertzWindowStartsAtFiveHertz", {0, 0, 0, 0, 2, 1}, 1, {4}},
                      PeakCase{"WindowEndsAt31990Hz", {0, 1, 0, 2, 0}, 7998, {1}},
                      PeakCase{"WindowIncludes31990Hz", {0, 1, 0}, 15995, {1}},
                      // the first element has nothing to its left but zero
                      PeakCase{"FirstElementWithFortyHertzStep", {8, 2, 3, 1}, 40, {0, 2}},
                      PeakCase{"FirstElementWithOneHertzStep", {8, 2, 3, 1, 0, 4, 0}, 1, {5}}),
    [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(VectorDataset, GaussianPeakIsRefinedToItsTrueTop) {
    // A Gaussian is a parabola in the logarithm: the refinement finds its centre.
    const double centre = 10.3, sigma = 1.5;
    // The 25 samples peak at bin 10, the sample nearest the centre 10.3, with neighbours on both
    // sides for the fit.
    std::vector<double> values;
    for (int i = 0; i < 25; ++i)
        values.push_back(2e-6 * std::exp(-(i - centre) * (i - centre) / (2 * sigma * sigma)));
    auto dataset = Spectrum(values, 40);
    const auto& peaks = dataset->FindPeaks();
    ASSERT_EQ(peaks.size(), 1u);
    // The bin stays the whole sample index, while the frequency and value come from the fitted
    // vertex: 10.3 x 40 = 412 Hz, and 2e-6 at the top.
    EXPECT_EQ(peaks[0].m_dBin, 10.0);
    EXPECT_NEAR(peaks[0].m_dFrequency, centre * 40, 1e-6);
    EXPECT_NEAR(peaks[0].m_dPeakValue, 2e-6, 1e-15);
}

TEST_F(VectorDataset, SymmetricAndSharpPeaksKeepTheirBin) {
    // Equal neighbours put the vertex exactly on bin 2, so the frequency is 2 x 40 = 80 Hz and the
    // value stays 4. DOUBLE_EQ allows for rounding in the fit.
    auto symmetric = Spectrum({0, 3, 4, 3, 0}, 40); // gently curved: refined, but centred
    ASSERT_EQ(symmetric->FindPeaks().size(), 1u);
    EXPECT_DOUBLE_EQ(symmetric->FindPeaks()[0].m_dFrequency, 80.0);
    EXPECT_DOUBLE_EQ(symmetric->FindPeaks()[0].m_dPeakValue, 4.0);

    // The raw bin is kept, so the frequency (bin x 40) and value compare exactly.
    auto sharp = Spectrum({0, 1, 10, 2, 0}, 40); // too sharp for the parabola
    ASSERT_EQ(sharp->FindPeaks().size(), 1u);
    EXPECT_EQ(sharp->FindPeaks()[0].m_dFrequency, 80.0);
    EXPECT_EQ(sharp->FindPeaks()[0].m_dPeakValue, 10.0);

    // Bin 0 has no left neighbour to fit with, so its frequency is 0 and its value is the raw 8.
    auto first = Spectrum({8, 7.5, 3, 1}, 40); // nothing left of bin 0: kept as it is
    ASSERT_EQ(first->FindPeaks().size(), 1u);
    EXPECT_EQ(first->FindPeaks()[0].m_dFrequency, 0.0);
    EXPECT_EQ(first->FindPeaks()[0].m_dPeakValue, 8.0);
}

TEST_F(VectorDataset, KeepsTheTwentyLargestPeaksLargestFirst) {
    std::vector<double> values;
    // Peaks sit at the odd bins with zeros between them. The trailing zero keeps the height-30
    // peak from being the last element, which never counts as a peak.
    for (int p = 1; p <= 30; ++p) {
        values.push_back(0.0);
        values.push_back(p); // sharp peaks of heights 1 .. 30
    }
    values.push_back(0.0);
    auto dataset = Spectrum(values, 40);
    const auto& peaks = dataset->FindPeaks();
    ASSERT_EQ(peaks.size(), OrvVectorDataset::kMaxPeaks);
    EXPECT_EQ(peaks.front().m_dPeakValue, 30.0);
    // Keeping the largest kMaxPeaks of heights 1 to 30, largest first, ends at 30 - 19 = 11.
    EXPECT_EQ(peaks.back().m_dPeakValue, 11.0);
    // A second call returns the same vector object, so the peak list is kept rather than rebuilt
    // on each call.
    EXPECT_EQ(&dataset->FindPeaks(), &peaks);
}

TEST_F(VectorDataset, NearestPeakToTheMarker) {
    // Sharp peaks at 800 Hz (bin 20) and 1200 Hz (bin 30), 200 Hz either side of
    // the marker at 1000 Hz (bin 25), and a small one far away at 28 kHz.
    auto spectrum = [](double at800, double at1200) {
        // The spectrum has 1000 elements at 40 Hz steps. Bin 700 is 28000 Hz, and bin 999 is 39960
        // Hz.
        std::vector<double> values(1000, 0.0);
        values[20] = at800;
        values[30] = at1200;
        values[700] = 0.5;
        return values;
    };
    // A cursor at bin 25 is 1000 Hz, equally far from both peaks, so the larger one wins. A cursor
    // at bin 22 is 880 Hz, which is closer to 800 Hz. With a peak count of 1, only the largest
    // peak is shown. With a count of 0, or with the marker at bin 999, the result is the largest
    // peak, even though the 28 kHz peak is nearer to bin 999.
    const struct {
        const char* name;
        double at800, at1200;
        int peakCount;
        int cursor;
        double expected;
    } cases[] = {
        {"TieGoesToTheLargerEarlierPeak", 5, 9, 9, 25, 1200},
        {"TieGoesToTheLargerEarlierPeakReversed", 9, 5, 9, 25, 800},
        {"CloserPeakWins", 5, 9, 9, 22, 800},
        {"OnlyShownPeaksCount", 5, 9, 1, 22, 1200},
        {"NoShownPeakTakesTheLargest", 5, 9, 0, 22, 1200},
        {"FarMarkerTakesTheLargest", 5, 9, 9, 999, 1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The peak count is set before the dataset is built, and NearestPeak receives it through
        // ViewSetup.
        ViewSetup().SetPeakCount(c.peakCount);
        auto dataset = Spectrum(spectrum(c.at800, c.at1200), 40);
        dataset->SetCursor(c.cursor);
        double frequency = 0, value = 0;
        ASSERT_TRUE(dataset->NearestPeak(frequency, value, ViewSetup()));
        EXPECT_EQ(frequency, c.expected);
        EXPECT_EQ(value, c.expected == 800 ? c.at800 : c.at1200);
        // NearestPeak also fills the peak text, which uses the same frequency and value it
        // returned.
        EXPECT_EQ(dataset->GetPeakText(), "PEAK: F = " + FormatValue(frequency, "Hz") +
                                              ", VALUE = " + FormatValue(value, "T"));
    }
}

TEST_F(VectorDataset, NearestPeakOfASpectrumWithoutPeaks) {
    // A strictly rising spectrum has no peak, because its only maximum is the last element.
    auto dataset = Spectrum({1, 2, 3, 4}, 40);
    double frequency = -7, value = -7;
    EXPECT_FALSE(dataset->NearestPeak(frequency, value, ViewSetup()));
    // On false, the output arguments are left as they were, and the peak text stays empty.
    EXPECT_EQ(frequency, -7);
    EXPECT_EQ(dataset->GetPeakText(), "");
    EXPECT_TRUE(dataset->FindPeaks().empty());
}

// --- Cursor and marker ---------------------------------------------------------

TEST_F(VectorDataset, FrequencyToIndexRoundsHalvesUp) {
    auto dataset = Spectrum({1, 2, 3, 4}, 40);
    // The index is frequency divided by DF, with halves rounded up: 60 / 40 = 1.5 gives 2, 59.6 /
    // 40 = 1.49 gives 1, and 100 / 40 = 2.5 gives 3.
    EXPECT_EQ(dataset->FrequencyToIndex(1.5 * 40), 2);
    EXPECT_EQ(dataset->FrequencyToIndex(1.49 * 40), 1);
    EXPECT_EQ(dataset->FrequencyToIndex(0), 0);
    EXPECT_EQ(dataset->FrequencyToIndex(2.5 * 40), 3);
    // With no DF read, every frequency maps to index 0.
    EXPECT_EQ(NewDataset()->FrequencyToIndex(100), 0); // no step read
}

TEST_F(VectorDataset, CursorOutsideTheSpectrumGoesToTheLastElement) {
    auto dataset = Spectrum({1, 2, 3, 4}, 40);
    dataset->SetCursor(1);
    EXPECT_EQ(dataset->GetCursor(), 1);
    // Index 4 is past the last index 3, and -1 is out of range too. Both land on the last element,
    // not clamped to the nearest end.
    dataset->SetCursor(4);
    EXPECT_EQ(dataset->GetCursor(), 3);
    dataset->SetCursor(-1);
    EXPECT_EQ(dataset->GetCursor(), 3);
}

TEST_F(VectorDataset, SecondCursorIsOffUntilSetAndStaysInsideTheSpectrum) {
    auto dataset = Spectrum({1, 2, 3, 4}, 40);
    // -1 means the second cursor is off.
    EXPECT_EQ(dataset->GetSecondCursor(), -1);
    dataset->SetSecondCursor(2);
    EXPECT_EQ(dataset->GetSecondCursor(), 2);
    EXPECT_EQ(dataset->GetCursor(), 3); // the marker stays where reading put it
    // Above the range the value clamps to the last index. Below it, -3 clamps to 0, but -1
    // switches the cursor off again.
    dataset->SetSecondCursor(40);
    EXPECT_EQ(dataset->GetSecondCursor(), 3);
    dataset->SetSecondCursor(-3);
    EXPECT_EQ(dataset->GetSecondCursor(), 0);
    dataset->SetSecondCursor(-1);
    EXPECT_EQ(dataset->GetSecondCursor(), -1);
    auto empty = NewDataset();
    // A dataset without elements keeps the second cursor off, whatever value is set.
    empty->SetSecondCursor(0);
    EXPECT_EQ(empty->GetSecondCursor(), -1);
}

TEST_F(VectorDataset, MarkerText) {
    auto dataset = Spectrum({0, 2e-6, 1e-6, 0}, 40);
    dataset->SetCursor(2);
    // The marker at index 2 reads as 2 x 40 = 80 Hz with the value 1e-6. The text ends with a
    // newline.
    EXPECT_EQ(dataset->GetMarkerText(ViewSetup()), "MARKER: F = " + FormatValue(80, "Hz") +
                                                       ", VALUE = " + FormatValue(1e-6, "T") +
                                                       "\n");
    double frequency = 0, value = 0;
    dataset->NearestPeak(frequency, value, ViewSetup());
    // After NearestPeak, everything after the first newline of the marker text is the peak text,
    // so the marker text carries the peak line.
    EXPECT_EQ(dataset->GetMarkerText(ViewSetup())
                  .substr(dataset->GetMarkerText(ViewSetup()).find('\n') + 1),
              dataset->GetPeakText());

    ViewSetup().SetMarkerVisible(false);
    EXPECT_EQ(dataset->GetMarkerText(ViewSetup()), "");
    ViewSetup().SetMarkerVisible(true);
    // Nothing is shown when the marker is hidden, or when there is no element to mark.
    EXPECT_EQ(NewDataset()->GetMarkerText(ViewSetup()), ""); // no element to mark
}

// --- Writing -------------------------------------------------------------------

TEST_F(VectorDataset, PlainTextRecord) {
    TransferLines record = SpectrumRecord({1.5e-6, 2.25e-5}, 40);
    record.push_back("COMMENT; at the fence");
    auto dataset = Read(record);
    ASSERT_TRUE(dataset);
    // The export date format changes the DATE field from 15/03/24 to 15.03.24.
    SetExportFormat(ExportFormatKind::Date, "dd.mm.yy");
    SetExportFormat(ExportFormatKind::Time, "hh:mm:ss");
    const LineList lines = Export(*dataset, false);
    // Six lines: three frame lines, two elements and one comment line.
    ASSERT_EQ(lines.Count(), 6u);
    EXPECT_EQ(lines[0],
              "MEM# D PROBE      CHN MODE DATE     TIME     F_RANGE     DET  MAX  VALID DF[HZ]   ");
    EXPECT_EQ(
        lines[1],
        "5    V INT_PRB    ALL FFT  15.03.24 09:05:07 40Hz..32KHz PEAK LIVE OK    40        ");
    EXPECT_EQ(lines[2], "N    VALUE[T]   ");
    EXPECT_EQ(lines[3], "0    1.5000E-06");
    EXPECT_EQ(lines[4], "1    2.2500E-05");
    // The comment label loses its separator in plain text, and the value is written after padding.
    EXPECT_EQ(lines[5], "COMMENT  at the fence");
}

TEST_F(VectorDataset, RoundTripPlainAndCsv) {
    TransferLines record = SpectrumRecord({1.5e-6, 2.25e-5, 3e-7, 0}, 1);
    // This header has STANDARD and lacks DET. The comment below runs over two lines, and the round
    // trip must bring back both.
    record.Replace(0, "MEM#;D;PROBE;CHN;MODE;STANDARD;DATE;TIME;F_RANGE;MAX;VALID;DF[HZ]");
    record.Replace(1, "5;V;INT_PRB;ALL;FFT;GENPUB;15/03/24;09:05:07;5Hz..2KHz;MAX;!A;1;");
    record.push_back("COMMENT; first");
    record.push_back("second");
    auto dataset = Read(record);
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->GetStandard(), "GENPUB");
    ExpectRoundTrip(*dataset, false);
    ExpectRoundTrip(*dataset, true);

    UseFormats(test::GermanFormats());
    SetExportFormat(ExportFormatKind::DecimalSeparator, ",");
    SetExportFormat(ExportFormatKind::ListSeparator, ";");
    const LineList lines = Export(*dataset, true);
    EXPECT_NE(lines[1].find("GENPUB;      1"), std::string::npos) << lines[1];
    // With ',' as the decimal separator, the dots of the range are written as commas, and the CSV
    // round trip after this still reads them back.
    EXPECT_NE(lines[1].find("5Hz,,2KHz;"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "N;   VALUE[T];  ");
    EXPECT_EQ(lines[3], "0;   1,5000E-06");
    // The round trip is repeated under the German formats, so parsing follows the changed
    // separators.
    ExpectRoundTrip(*dataset, true);
}

TEST_F(VectorDataset, SettingsNeverReadAreNotWritten) {
    TransferLines record = SpectrumRecord({1e-6, 2e-6}, 40);
    // This header lacks F_RANGE, DET, MAX and VALID.
    record.Replace(0, "MEM#;D;PROBE;CHN;MODE;DATE;TIME;DF[HZ]");
    record.Replace(1, "5;V;INT_PRB;ALL;FFT;15/03/24;09:05:07;40;");
    auto dataset = Read(record);
    ASSERT_TRUE(dataset);
    // An unread VALID formats as "invalid value", and the export checks below show that this text
    // is never written.
    EXPECT_EQ(dataset->FormatValid(0), "invalid value");
    for (bool csv : {false, true}) {
        SCOPED_TRACE(csv);
        const LineList lines = Export(*dataset, csv);
        EXPECT_EQ(lines[0].find("invalid"), std::string::npos);
        EXPECT_EQ(lines[1].find("invalid"), std::string::npos);
        ExpectRoundTrip(*dataset, csv);
    }
}

TEST_F(VectorDataset, LongSpectrumKeepsItsElementNumbers) {
    std::vector<double> values(12000, 1e-7);
    // 12000 elements at a 1 Hz step test whether large element numbers survive export.
    auto dataset = Spectrum(values, 1);
    const LineList lines = Export(*dataset, true);
    // The last element sits at 3 + 11999 with its full number. This export writes ',' between the
    // fields.
    EXPECT_EQ(lines[3 + 11999], "11999,1.0000E-07");
    ExpectRoundTrip(*dataset, true);
}

TEST_F(VectorDataset, OverflowChecks) {
    auto dataset = Spectrum({1, 2, 3}, 40); // three frame lines and three elements
    SetExportSeparator(true);
    LineList exact(6);
    // Six lines of room: the export throws before writing anything, so the list stays empty.
    EXPECT_THROW(dataset->ExportTo(exact, true), ExportOverflow);
    EXPECT_EQ(exact.Count(), 0u);

    LineList noRoomForBase(7);
    // The flag is cleared first, so the check below shows that a failed export does not set it.
    dataset->SetExported(false);
    EXPECT_THROW(dataset->ExportTo(noRoomForBase, true), ExportOverflow);
    // With seven lines of room, the dataset's six lines are written before the overflow is thrown,
    // and the dataset stays marked as not exported.
    EXPECT_EQ(noRoomForBase.Count(), 6u);
    EXPECT_FALSE(dataset->GetExported());

    LineList enough(8);
    // Eight lines are enough, and only a finished export sets the exported flag.
    dataset->ExportTo(enough, true);
    EXPECT_TRUE(dataset->GetExported());
}

// --- Tree --------------------------------------------------------------------

TEST_F(VectorDataset, SubNodesAreBuiltOnExpansionOnly) {
    auto dataset = Spectrum({1e-6, 2e-6, 3e-6}, 40);
    auto other = Spectrum({5e-6, 6e-6}, 40);
    DataTree tree;
    DataTreeNode* node = dataset->AddToTree(tree, nullptr);
    // A second dataset in the same tree checks that expanding one node leaves the other untouched.
    other->AddToTree(tree, nullptr);
    EXPECT_EQ(node->ChildCount(), 0u);
    // AddToTree only marks the children as pending and builds none of them.
    EXPECT_TRUE(node->ChildrenPending());

    dataset->ExpandNode(tree, node);
    EXPECT_TRUE(dataset->GetExpanded());
    ASSERT_EQ(node->ChildCount(), 2u);
    const DataTreeNode* configuration = node->Child(0);
    ASSERT_EQ(configuration->ChildCount(), 5u);
    EXPECT_EQ(configuration->Child(2)->Text(), "F_RANGE: 40Hz..32KHz");
    EXPECT_EQ(configuration->Child(3)->Text(), "MAX: LIVE");
    EXPECT_EQ(configuration->Child(4)->Text(), "DET: PEAK");
    DataTreeNode* values = node->Child(1);
    EXPECT_EQ(values->Text(), "Values");
    // The rows are VALID, DF and one row per element, so row 4 is element 2 with the value 3e-6.
    ASSERT_EQ(values->RowCount(), 5u);
    EXPECT_EQ(values->ChildCount(), 2u); // the elements are rows without nodes
    EXPECT_EQ(values->RowText(0), "VALID: OK");
    EXPECT_EQ(values->RowText(1), "DF[HZ]: 40");
    EXPECT_EQ(values->RowText(4), "N: 2, VALUE[T]: 3.0000E-06");
    // Expanding again, or through a sub-node, builds nothing twice.
    dataset->ExpandNode(tree, node);
    // Expanding through the Values sub-node also finds the already built dataset node and adds
    // nothing.
    dataset->ExpandNode(tree, values);
    EXPECT_EQ(node->ChildCount(), 2u);
    EXPECT_EQ(values->RowCount(), 5u);
    EXPECT_TRUE(other->GetTreeNode()->ChildrenPending());
    EXPECT_EQ(other->GetTreeNode()->ChildCount(), 0u);

    // The tree built anew: the new node is filled again when expanded.
    tree.Clear();
    // Adding the dataset to the cleared tree resets its expanded flag, so the next expansion
    // builds the children again.
    node = dataset->AddToTree(tree, nullptr);
    EXPECT_FALSE(dataset->GetExpanded());
    dataset->ExpandNode(tree, node);
    EXPECT_EQ(node->Child(1)->RowCount(), 5u);
}

TEST_F(VectorDataset, InfoTextAndStandardInTheTree) {
    TransferLines record = SpectrumRecord({1, 2}, 40);
    record.Replace(0, "MEM#;D;PROBE;CHN;MODE;STANDARD;DATE;TIME;F_RANGE;MAX;VALID;DF[HZ]");
    record.Replace(1, "5;V;INT_PRB;ALL;FFT;GENPUB;15/03/24;09:05:07;40Hz..32KHz;MAX;OK;40;");
    auto dataset = Read(record);
    ASSERT_TRUE(dataset);
    const std::string info = dataset->GetInfoText();
    // The last info line lists the read settings, with STANDARD after DF.
    EXPECT_EQ(info.substr(info.rfind('\n') + 1),
              "F_RANGE: 40Hz..32KHz, MAX: MAX, VALID: OK, DF[HZ]: 40, STANDARD: GENPUB");
    DataTree tree;
    DataTreeNode* node = dataset->AddToTree(tree, nullptr);
    dataset->ExpandNode(tree, node);
    // The standard is the last child of the configuration node.
    EXPECT_EQ(node->Child(0)->LastChild()->Text(), "STANDARD: GENPUB");

    // A spectrum in per cent of a standard names its detection too: the two
    // fields stay apart in the info line.
    record.Replace(0, "MEM#;D;PROBE;CHN;MODE;STANDARD;DATE;TIME;F_RANGE;MAX;VALID;DF[HZ];DET");
    // DET placed after DF in the header is reported after STANDARD in the info line.
    record.Replace(1, "5;V;INT_PRB;ALL;FFT;GENPUB;15/03/24;09:05:07;40Hz..32KHz;MAX;OK;40;AVG;");
    auto both = Read(record);
    ASSERT_TRUE(both);
    const std::string bothInfo = both->GetInfoText();
    EXPECT_EQ(bothInfo.substr(bothInfo.rfind('\n') + 1),
              "F_RANGE: 40Hz..32KHz, MAX: MAX, VALID: OK, DF[HZ]: 40, STANDARD: GENPUB, DET: AVG");
}

} // namespace
