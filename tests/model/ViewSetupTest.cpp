// The view settings record: its defaults, its 968-byte file and the quantity
// conversions of the per-quantity settings.

#include "FileTestSupport.h"
#include "TestSupport.h"

#include "core/base/ProgramFolder.h"
#include "core/base/SafeFile.h"
#include "presentation/ViewSetupStruct.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace ombrix {
namespace {

namespace fs = std::filesystem;
// The record's file length; a file shorter than this is ignored on loading and a longer one is cut
// to it, as the file tests below show.
constexpr std::size_t kSize = ViewSetupStruct::kSize;

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Every byte its own offset's pattern, so a misplaced field shows.
std::string PatternBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return bytes;
}

// Copies through memcpy instead of casting, because the offsets are not all 8-aligned for a
// double; the bytes are read in host order, as the record stores them.
double DoubleAt(const ViewSetupStruct::Image& image, std::size_t offset) {
    double v;
    std::memcpy(&v, &image[offset], sizeof v);
    return v;
}

// Turns the byte image into a string so it can be written to a file or compared with file contents
// byte for byte.
std::string ImageText(const ViewSetupStruct::Image& image) {
    return std::string(image.begin(), image.end());
}

class ViewSetupTest : public test::ModelTest {};

// ------------------------------------------------------------------ defaults

TEST_F(ViewSetupTest, FreshRecordIsAllZero) {
    // A record that is only constructed has no defaults yet: every byte is zero and there are no
    // standards and no picture; only SetDefaults fills in the table.
    ViewSetupStruct vs;
    const auto image = vs.GetImage();
    EXPECT_EQ(image.size(), kSize);
    for (auto b : image)
        ASSERT_EQ(b, 0);
    EXPECT_EQ(vs.GetStandardCount(), 0);
    EXPECT_EQ(vs.GetBackgroundPicture(), nullptr);
}

TEST_F(ViewSetupTest, DefaultsAreThoseOfTheTable) {
    ViewSetupStruct vs;
    vs.SetDefaults();
    EXPECT_EQ(vs.GetFFTXMax(), 2000.0);
    EXPECT_EQ(vs.GetFFTXMin(), 0.0);
    EXPECT_EQ(vs.GetGraphXLength(), 60);
    EXPECT_EQ(vs.GetGraphXOffset(), 0);
    // The magnetic reference is held in tesla, so 0.00001 T here is the default that later gauss
    // and A/m readings are derived from.
    EXPECT_EQ(vs.GetHistogramRef(eBField), 0.00001);
    EXPECT_EQ(vs.GetHistogramRef(eEField), 50.0);
    EXPECT_EQ(vs.GetHistogramRef(ePercent), 50.0);
    EXPECT_TRUE(vs.GetHistogramRefAuto());
    EXPECT_TRUE(vs.GetXAutoScale(0));
    EXPECT_TRUE(vs.GetXAutoScale(1));
    EXPECT_FALSE(vs.GetThresholdVisible());
    EXPECT_FALSE(vs.GetPlaneThresholdVisible());
    EXPECT_FALSE(vs.GetCurrentVisible());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(vs.GetIndexOffset(axis), 0.0);
        EXPECT_EQ(vs.GetIndexDistance(axis), 0.0);
    }
    EXPECT_EQ(vs.GetStandardIndex(), 0);
    EXPECT_EQ(vs.GetBGRotation(), 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(vs.GetLineWidth(i), 2) << i;
    EXPECT_EQ(vs.GetBarWidth(0), 5);
    EXPECT_EQ(vs.GetBarWidth(1), 5);
    EXPECT_EQ(vs.GetYMax(eBField), 0.0001);
    EXPECT_EQ(vs.GetYMax(eEField), 100.0);
    EXPECT_EQ(vs.GetYMax(ePercent), 100.0);
    EXPECT_EQ(vs.GetThreshold(eBField), 0.00001);
    EXPECT_EQ(vs.GetThreshold(eEField), 50.0);
    EXPECT_EQ(vs.GetThreshold(ePercent), 50.0);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(vs.GetYMin(c), 0.0);
    EXPECT_EQ(vs.GetBGStretch(0), 100.0);
    EXPECT_EQ(vs.GetBGStretch(1), 100.0);
    EXPECT_EQ(vs.GetCurrentOffset(), 0.0);
    EXPECT_FALSE(vs.GetYLog());
    EXPECT_EQ(vs.GetBubbleSize(), 0.4);
    EXPECT_EQ(vs.GetPeakCount(), 9);
    EXPECT_TRUE(vs.GetFFTXLog());
    EXPECT_EQ(vs.GetBGOffset(0), 0);
    EXPECT_EQ(vs.GetBGOffset(1), 0);
    EXPECT_FALSE(vs.GetStandardVisible());
    EXPECT_FALSE(vs.GetBGVisible());
    EXPECT_TRUE(vs.GetYAutoScale());
    EXPECT_FALSE(vs.GetPlaneAutoScale());
    EXPECT_TRUE(vs.GetShowValue(0));
    EXPECT_TRUE(vs.GetShowValue(1));
    // Every class, including the unit-specific ones, reads zero after SetDefaults on a fresh
    // record.
    for (int c = 0; c < kValueClassCount; ++c)
        for (int limit = 0; limit < 9; ++limit)
            EXPECT_EQ(vs.GetPlaneScale(c, limit), 0.0);
    EXPECT_TRUE(vs.GetMarkerVisible());
}

TEST_F(ViewSetupTest, DefaultColours) {
    ViewSetupStruct vs;
    vs.SetDefaults();
    // Colours are 0x00BBGGRR values, so "red" is 0x0000FF and "blue" 0xFF0000 here.
    const std::uint32_t green = 0x008000, red = 0x0000FF, black = 0, white = 0xFFFFFF;
    const std::uint32_t expected[25] = {green,
                                        green,
                                        green,
                                        red,
                                        black,
                                        0xFF0000 /* blue */,
                                        0x00FFFF /* yellow */,
                                        green,
                                        0x808080,
                                        green,
                                        green,
                                        0,
                                        white,
                                        0x80FFFF,
                                        0x00FF00,
                                        0x0080FF,
                                        0x004080,
                                        0xC08080,
                                        0xFF0000,
                                        0x004000,
                                        0xFF0080,
                                        0x800040,
                                        black,
                                        green,
                                        red};
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(vs.GetColors(i), expected[i]) << "entry " << i;
    // Indices outside 0..24 are not errors: they read as zero.
    EXPECT_EQ(vs.GetColors(-1), 0u);
    EXPECT_EQ(vs.GetColors(25), 0u);
}

TEST_F(ViewSetupTest, DefaultsLandAtTheirOffsets) {
    ViewSetupStruct vs;
    vs.SetDefaults();
    const auto image = vs.GetImage();
    // Checks the byte layout of the defaults: the FFT upper limit at 0, the reference array at 24,
    // the threshold array at 304 (its second slot, 312, holds the electric 50), the peak count at
    // 480 and the marker flag at 960.
    EXPECT_EQ(DoubleAt(image, 0), 2000.0);
    EXPECT_EQ(DoubleAt(image, 24), 0.00001);
    EXPECT_EQ(image[72], 1);
    EXPECT_EQ(image[73], 1);
    EXPECT_EQ(image[74], 1);
    // Colour 0 is green 0x008000 stored little-endian at 96, so its low byte (red) is 0x00 and the
    // next byte (green) is 0x80.
    EXPECT_EQ(image[96], 0x00); // colour 0: R
    EXPECT_EQ(image[97], 0x80); // G
    EXPECT_EQ(image[236], 2);
    EXPECT_EQ(image[244], 5);
    EXPECT_EQ(DoubleAt(image, 256), 0.0001);
    EXPECT_EQ(DoubleAt(image, 304 + 8), 50.0);
    EXPECT_EQ(DoubleAt(image, 408), 100.0);
    EXPECT_EQ(DoubleAt(image, 472), 0.4);
    EXPECT_EQ(image[480], 9);
    EXPECT_EQ(image[488], 1);
    EXPECT_EQ(image[520], 1);
    EXPECT_EQ(image[522], 1);
    EXPECT_EQ(image[523], 1);
    EXPECT_EQ(image[960], 1);
}

TEST_F(ViewSetupTest, DefaultPlaneColoursTouchOnlyTheColourScale) {
    ViewSetupStruct vs;
    // Fills every entry with a marker value first, so the loop below can tell rewritten entries
    // from untouched ones.
    for (int i = 0; i < 25; ++i)
        vs.SetColors(i, 0x123456);
    vs.SetDefaultPlaneColors();
    for (int i = 0; i < 25; ++i) {
        // Only entries 12 to 22 are rewritten; entries outside that range, including the line
        // colours, keep the marker.
        if (i >= 12 && i <= 22)
            EXPECT_NE(vs.GetColors(i), 0x123456u) << i;
        else
            EXPECT_EQ(vs.GetColors(i), 0x123456u) << i;
    }
    EXPECT_EQ(vs.GetColors(12), 0xFFFFFFu);
    EXPECT_EQ(vs.GetColors(22), 0u);
}

TEST_F(ViewSetupTest, DefaultsResetPlaneLimitsOfTheFirstThreeClassesOnly) {
    ViewSetupStruct vs;
    // Stores 1 + class index in every limit, so a surviving value names its class: 4.0 for eTesla,
    // 5.0 for eGauss, 6.0 for eAmperePerMetre.
    for (int c = 0; c < kValueClassCount; ++c)
        for (int limit = 0; limit < 9; ++limit)
            vs.SetPlaneScale(c, limit, 1.0 + c);
    vs.SetDefaults();
    for (int limit = 0; limit < 9; ++limit) {
        EXPECT_EQ(vs.GetPlaneScale(eBField, limit), 0.0);
        EXPECT_EQ(vs.GetPlaneScale(eEField, limit), 0.0);
        EXPECT_EQ(vs.GetPlaneScale(ePercent, limit), 0.0);
        EXPECT_EQ(vs.GetPlaneScale(eTesla, limit), 4.0);
        EXPECT_EQ(vs.GetPlaneScale(eGauss, limit), 5.0);
        EXPECT_EQ(vs.GetPlaneScale(eAmperePerMetre, limit), 6.0);
    }
}

// ------------------------------------------------------------------ quantity slots

TEST_F(ViewSetupTest, TwoGaussThresholdIsStoredInTesla) {
    ViewSetupStruct vs;
    vs.SetDefaults();
    // A gauss value is turned into tesla before storing: 2 G × 0.0001 = 0.0002 T, which lands in
    // the magnetic threshold slot at 304.
    vs.SetThreshold(eGauss, 2.0);
    EXPECT_DOUBLE_EQ(DoubleAt(vs.GetImage(), 304), 0.0002);
    EXPECT_DOUBLE_EQ(vs.GetThreshold(eTesla), 0.0002);
    EXPECT_DOUBLE_EQ(vs.GetThreshold(eBField), 0.0002);
    // Reading in A/m divides the stored tesla by the vacuum permeability: 0.0002 / (4π × 10⁻⁷) ≈
    // 159.155.
    EXPECT_NEAR(vs.GetThreshold(eAmperePerMetre), 159.15496, 1e-4);
    EXPECT_DOUBLE_EQ(vs.GetThreshold(eGauss), 2.0);
}

TEST_F(ViewSetupTest, AmperePerMetreConvertsBothWays) {
    ViewSetupStruct vs;
    // 795774.8 A/m × 4π × 10⁻⁷ ≈ 1 T, which reads back as 10000 G; the conversion holds for the y
    // limits and the histogram reference as it does for the threshold.
    vs.SetYMax(eAmperePerMetre, 795774.8);
    EXPECT_DOUBLE_EQ(vs.GetYMax(eTesla), 1.0);
    EXPECT_DOUBLE_EQ(vs.GetYMax(eGauss), 10000.0);
    vs.SetYMin(eTesla, 0.5);
    EXPECT_DOUBLE_EQ(vs.GetYMin(eAmperePerMetre), 397887.4);
    vs.SetHistogramRef(eGauss, 1.0);
    EXPECT_DOUBLE_EQ(vs.GetHistogramRef(eBField), 0.0001);
}

TEST_F(ViewSetupTest, ElectricThresholdIsIndependentOfMagnetic) {
    ViewSetupStruct vs;
    vs.SetDefaults();
    // Tesla, gauss and A/m share one slot, while the electric and percent quantities each have
    // their own, so writing one never changes the others.
    vs.SetThreshold(eEField, 1234.0);
    EXPECT_EQ(vs.GetThreshold(eEField), 1234.0);
    EXPECT_EQ(vs.GetThreshold(eTesla), 0.00001);
    EXPECT_EQ(vs.GetThreshold(ePercent), 50.0);
    vs.SetThreshold(eTesla, 0.5);
    EXPECT_EQ(vs.GetThreshold(eEField), 1234.0);
    vs.SetThreshold(ePercent, 80.0);
    EXPECT_EQ(vs.GetThreshold(eEField), 1234.0);
    EXPECT_EQ(vs.GetThreshold(eTesla), 0.5);
}

TEST_F(ViewSetupTest, PlaneLimitsOfGaussAndTeslaAreIndependent) {
    ViewSetupStruct vs;
    vs.SetDefaults();
    // Unlike the threshold, plane limits keep a separate row of nine for each class, so gauss and
    // tesla limits do not convert into each other.
    vs.SetPlaneScale(eGauss, 3, 7.5);
    EXPECT_EQ(vs.GetPlaneScale(eGauss, 3), 7.5);
    EXPECT_EQ(vs.GetPlaneScale(eTesla, 3), 0.0);
    EXPECT_EQ(vs.GetPlaneScale(eBField, 3), 0.0);
    vs.SetPlaneScale(eTesla, 3, 0.001);
    EXPECT_EQ(vs.GetPlaneScale(eGauss, 3), 7.5);
    // Plane limits start at 528, nine doubles per class; eGauss is class 4, so limit 3 sits at 528
    // + 8 × (9 × 4 + 3) = 840.
    EXPECT_DOUBLE_EQ(DoubleAt(vs.GetImage(), 528 + 8 * (9 * 4 + 3)), 7.5);
}

TEST_F(ViewSetupTest, PlaneLimitOutsideNineIsZeroAndIgnored) {
    ViewSetupStruct vs;
    vs.SetDefaults();
    const auto before = vs.GetImage();
    // Limit 9, limit -1 and class 6 are all outside the table; setters drop them and getters
    // return zero, leaving the image byte for byte unchanged.
    vs.SetPlaneScale(eTesla, 9, 1.0);
    vs.SetPlaneScale(eTesla, -1, 1.0);
    vs.SetPlaneScale(static_cast<ValueClass>(6), 0, 1.0);
    EXPECT_EQ(vs.GetImage(), before);
    EXPECT_EQ(vs.GetPlaneScale(eTesla, 9), 0.0);
    EXPECT_EQ(vs.GetPlaneScale(eTesla, -1), 0.0);
}

TEST_F(ViewSetupTest, IndexedFieldsOutsideTheirRangeChangeNothing) {
    ViewSetupStruct vs;
    vs.SetDefaults();
    const auto before = vs.GetImage();
    // Each call is one past either end of its index range; none may write into a neighbouring
    // field.
    vs.SetColors(25, 1);
    vs.SetLineWidth(6, 9);
    vs.SetBarWidth(2, 9);
    vs.SetXAutoScale(2, false);
    vs.SetShowValue(-1, false);
    vs.SetIndexOffset(3, 1.0);
    vs.SetIndexDistance(-1, 1.0);
    vs.SetBGStretch(2, 1.0);
    vs.SetBGOffset(2, 1);
    vs.SetThreshold(static_cast<ValueClass>(7), 1.0);
    EXPECT_EQ(vs.GetImage(), before);
    EXPECT_EQ(vs.GetLineWidth(6), 0);
    EXPECT_EQ(vs.GetIndexDistance(3), 0.0);
    EXPECT_EQ(vs.GetThreshold(static_cast<ValueClass>(7)), 0.0);
}

// ------------------------------------------------------------------ background picture

struct CountingPicture : BackgroundPicture {
    explicit CountingPicture(int& destroyed) : m_destroyed(destroyed) {}
    ~CountingPicture() override { ++m_destroyed; }
    int& m_destroyed;
};

TEST_F(ViewSetupTest, NewBackgroundPictureDestroysTheOldOne) {
    ViewSetupStruct vs;
    int destroyed = 0;
    // The record owns its picture: setting a new one destroys the old one, and setting nullptr
    // destroys the current one.
    vs.SetBackgroundPicture(std::make_unique<CountingPicture>(destroyed));
    auto second = std::make_unique<CountingPicture>(destroyed);
    BackgroundPicture* raw = second.get();
    vs.SetBackgroundPicture(std::move(second));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(vs.GetBackgroundPicture(), raw);
    vs.SetBackgroundPicture(nullptr);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(vs.GetBackgroundPicture(), nullptr);
}

TEST_F(ViewSetupTest, LoadingClearsTheBackgroundPicture) {
    TempFolder dir;
    ViewSetupStruct vs;
    int destroyed = 0;
    vs.SetBackgroundPicture(std::make_unique<CountingPicture>(destroyed));
    // The picture is dropped even though neither file exists, so loading never keeps a picture
    // from an earlier setting.
    vs.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat");
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(vs.GetBackgroundPicture(), nullptr);
}

// ------------------------------------------------------------------ file

TEST_F(ViewSetupTest, MissingFileGivesDefaultsAndNoStandards) {
    TempFolder dir;
    ViewSetupStruct vs;
    // A missing file reports false but still leaves the record at its defaults, and the missing
    // standards file is reported through GetStandardFileResult.
    EXPECT_FALSE(vs.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat"));
    ViewSetupStruct expected;
    expected.SetDefaults();
    EXPECT_EQ(vs.GetImage(), expected.GetImage());
    EXPECT_EQ(vs.GetStandardCount(), 0);
    EXPECT_EQ(vs.GetStandardFileResult(), eStandardFileMissing);
}

TEST_F(ViewSetupTest, ShortFileIsIgnoredInFavourOfDefaults) {
    TempFolder dir;
    // One byte short: the whole file is rejected instead of being partly read.
    WriteBytes(dir / "OrvView.dat", PatternBytes(kSize - 1));
    ViewSetupStruct vs;
    EXPECT_FALSE(vs.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat"));
    ViewSetupStruct expected;
    expected.SetDefaults();
    EXPECT_EQ(vs.GetImage(), expected.GetImage());
}

TEST_F(ViewSetupTest, EmptyFileGivesDefaults) {
    TempFolder dir;
    WriteBytes(dir / "OrvView.dat", "");
    ViewSetupStruct vs;
    EXPECT_FALSE(vs.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat"));
    EXPECT_EQ(vs.GetPeakCount(), 9);
}

// Declared here so the file tests can use it; its body follows those tests.
void SetEveryField(ViewSetupStruct& vs);

TEST_F(ViewSetupTest, FileOfExactSizeIsTakenWithItsReservedBytes) {
    TempFolder dir;
    // Settings in their ranges, every reserved byte and run-time slot a pattern.
    ViewSetupStruct settings;
    settings.SetDefaults();
    // Puts every field to an in-range non-default value before the reserved gaps are overwritten,
    // so any field read from the wrong place shows.
    SetEveryField(settings);
    std::string bytes = ImageText(settings.GetImage());
    const std::string pattern = PatternBytes(kSize);
    // Half-open byte ranges that belong to no field; the loaded record must keep the file's bytes
    // there and write them out again unchanged.
    const std::pair<std::size_t, std::size_t> reserved[] = {
        {48, 72},   {75, 76},   {80, 96},   {198, 199}, {232, 236}, {242, 244},
        {252, 256}, {280, 304}, {328, 352}, {376, 408}, {428, 432}, {465, 472},
        {484, 488}, {489, 492}, {502, 520}, {524, 528}, {961, 968}};
    for (const auto& [from, to] : reserved)
        bytes.replace(from, to - from, pattern.substr(from, to - from));
    WriteBytes(dir / "OrvView.dat", bytes);
    ViewSetupStruct vs;
    ASSERT_TRUE(vs.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat"));
    const auto image = vs.GetImage();
    for (std::size_t i = 0; i < kSize; ++i) {
        // Bytes 76..79 and 424..427 are run-time slots: whatever the file holds, they read as zero
        // after loading.
        const bool runTime = (i >= 76 && i < 80) || (i >= 424 && i < 428);
        if (runTime)
            EXPECT_EQ(image[i], 0) << "offset " << i;
        else
            ASSERT_EQ(image[i], static_cast<std::uint8_t>(bytes[i])) << "offset " << i;
    }
    // Reserved bytes, e.g. 48..71 and 961..967, survive a save.
    ASSERT_TRUE(vs.SaveViewSettings(dir / "Copy.dat"));
    const std::string saved = ReadBytes(dir / "Copy.dat");
    ASSERT_EQ(saved.size(), kSize);
    EXPECT_EQ(saved.substr(48, 24), pattern.substr(48, 24));
    EXPECT_EQ(saved.substr(961), pattern.substr(961));
    // The saved file matches the loaded one everywhere except the two run-time slots.
    EXPECT_EQ(saved.substr(0, 76), bytes.substr(0, 76));
    EXPECT_EQ(saved.substr(80, 424 - 80), bytes.substr(80, 424 - 80));
    EXPECT_EQ(saved.substr(428), bytes.substr(428));
}

TEST_F(ViewSetupTest, LongerFileGivesItsFirstBytes) {
    TempFolder dir;
    std::string bytes = PatternBytes(kSize + 1);
    WriteBytes(dir / "OrvView.dat", bytes);
    ViewSetupStruct vs;
    ASSERT_TRUE(vs.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat"));
    ViewSetupStruct fromExact;
    // SetImage on the first kSize bytes is the reference: extra trailing bytes in the file are
    // ignored rather than rejected.
    ASSERT_TRUE(fromExact.SetImage(bytes.substr(0, kSize)));
    EXPECT_EQ(vs.GetImage(), fromExact.GetImage());
}

TEST_F(ViewSetupTest, RunTimeSlotsAreIgnoredWhenReadAndZeroWhenWritten) {
    TempFolder dir;
    ViewSetupStruct defaults;
    defaults.SetDefaults();
    auto image = defaults.GetImage();
    std::string bytes = ImageText(image);
    // Fills the two run-time slots with non-zero bytes to show they are neither taken into the
    // record nor written back.
    std::memset(bytes.data() + 76, 0xEE, 4);
    std::memset(bytes.data() + 424, 0xDD, 4);
    WriteBytes(dir / "OrvView.dat", bytes);

    ViewSetupStruct vs;
    ASSERT_TRUE(vs.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat"));
    EXPECT_EQ(vs.GetImage(), image);
    EXPECT_EQ(vs.GetBackgroundPicture(), nullptr);
    ASSERT_TRUE(vs.SaveViewSettings(dir / "OrvView.dat"));
    // Saving over the same file writes the slots as zero, so the file becomes the pure defaults
    // image.
    EXPECT_EQ(ReadBytes(dir / "OrvView.dat"), ImageText(image));
}

TEST_F(ViewSetupTest, NonZeroBooleanByteReadsTrue) {
    ViewSetupStruct vs;
    std::string bytes(kSize, '\0');
    // 0x7F at the marker byte and 1 at offset 464 are both non-zero, so both read true; all other
    // bytes are zero, so the FFT log flag reads false.
    bytes[960] = '\x7F';
    bytes[464] = '\x01';
    ASSERT_TRUE(vs.SetImage(bytes));
    EXPECT_TRUE(vs.GetMarkerVisible());
    EXPECT_TRUE(vs.GetYLog());
    EXPECT_FALSE(vs.GetFFTXLog());
}

void SetEveryField(ViewSetupStruct& vs) {
    vs.SetFFTXMax(32000.0);
    vs.SetFFTXMin(40.0);
    vs.SetFFTXLog(false);
    vs.SetGraphXLength(3600);
    vs.SetGraphXOffset(120);
    vs.SetXAutoScale(0, false);
    vs.SetXAutoScale(1, true);
    // The histogram reference is given in tesla, the y maximum in gauss and the threshold in A/m,
    // so saving and loading go through every magnetic unit's conversion.
    vs.SetHistogramRef(eTesla, 0.003);
    vs.SetHistogramRef(eEField, 700.0);
    vs.SetHistogramRef(ePercent, 90.0);
    vs.SetHistogramRefAuto(false);
    vs.SetYMax(eGauss, 12.0);
    vs.SetYMax(eEField, 5000.0);
    vs.SetYMax(ePercent, 150.0);
    vs.SetThreshold(eAmperePerMetre, 80.0);
    vs.SetThreshold(eEField, 400.0);
    vs.SetThreshold(ePercent, 75.0);
    vs.SetYMin(eTesla, 1e-9);
    vs.SetYMin(eEField, 1.0);
    vs.SetYMin(ePercent, 0.5);
    vs.SetYLog(true);
    vs.SetYAutoScale(false);
    vs.SetThresholdVisible(true);
    vs.SetPlaneThresholdVisible(true);
    for (int i = 0; i < 25; ++i)
        vs.SetColors(i, 0x010203u * static_cast<std::uint32_t>(i + 1));
    for (int i = 0; i < 6; ++i)
        vs.SetLineWidth(i, 5 - i % 5);
    vs.SetBarWidth(0, 3);
    vs.SetBarWidth(1, 8);
    vs.SetShowValue(0, false);
    vs.SetShowValue(1, true);
    vs.SetCurrentVisible(true);
    vs.SetCurrentOffset(-2.5);
    for (int axis = 0; axis < 3; ++axis) {
        vs.SetIndexOffset(axis, 0.25 * axis);
        vs.SetIndexDistance(axis, 0.5 + axis);
    }
    vs.SetBubbleSize(0.8);
    vs.SetPlaneAutoScale(true);
    for (int c = 0; c < kValueClassCount; ++c)
        for (int limit = 0; limit < 9; ++limit)
            vs.SetPlaneScale(c, limit, (c * 10.0 + limit) * 0.0005);
    vs.SetBGRotation(-90);
    vs.SetBGStretch(0, 150.0);
    vs.SetBGStretch(1, 75.0);
    vs.SetBGOffset(0, -12);
    vs.SetBGOffset(1, 34);
    vs.SetBGVisible(true);
    vs.SetPeakCount(15);
    vs.SetMarkerVisible(false);
    vs.SetStandardIndex(3);
    vs.SetStandardVisible(true);
}

TEST_F(ViewSetupTest, SaveThenLoadGivesTheSameSettings) {
    TempFolder dir;
    ViewSetupStruct vs;
    vs.SetDefaults();
    SetEveryField(vs);
    ASSERT_TRUE(vs.SaveViewSettings(dir / "OrvView.dat"));
    // The saved file is exactly the record's size, whatever was set.
    EXPECT_EQ(fs::file_size(dir / "OrvView.dat"), kSize);

    ViewSetupStruct back;
    ASSERT_TRUE(back.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat"));
    EXPECT_EQ(back.GetImage(), vs.GetImage());
    EXPECT_EQ(back.GetFFTXMin(), 40.0);
    EXPECT_EQ(back.GetGraphXOffset(), 120);
    // 80 A/m went through tesla and back, so only near equality is expected.
    EXPECT_DOUBLE_EQ(back.GetThreshold(eAmperePerMetre), 80.0);
    EXPECT_DOUBLE_EQ(back.GetYMax(eGauss), 12.0);
    EXPECT_EQ(back.GetColors(24), 0x010203u * 25);
    EXPECT_EQ(back.GetLineWidth(5), 5);
    EXPECT_EQ(back.GetIndexDistance(2), 2.5);
    EXPECT_EQ(back.GetPlaneScale(eAmperePerMetre, 8), 58.0 * 0.0005);
    EXPECT_EQ(back.GetBGRotation(), -90);
    EXPECT_EQ(back.GetBGOffset(0), -12);
    EXPECT_EQ(back.GetStandardIndex(), 3);
    EXPECT_FALSE(back.GetMarkerVisible());
    EXPECT_EQ(back.GetPeakCount(), 15);
}

TEST_F(ViewSetupTest, SaveOverwritesALongerFileWithExactly968Bytes) {
    TempFolder dir;
    // A 2000-byte file must be replaced by the 968-byte record, not overwritten in place with the
    // excess bytes left behind.
    WriteBytes(dir / "OrvView.dat", std::string(2000, 'x'));
    ViewSetupStruct vs;
    vs.SetDefaults();
    ASSERT_TRUE(vs.SaveViewSettings(dir / "OrvView.dat"));
    EXPECT_EQ(ReadBytes(dir / "OrvView.dat"), ImageText(vs.GetImage()));
}

TEST_F(ViewSetupTest, SaveIntoAMissingFolderFailsQuietly) {
    TempFolder dir;
    ViewSetupStruct vs;
    vs.SetDefaults();
    // Saving creates no folders: it returns false and the missing folder still does not exist.
    EXPECT_FALSE(vs.SaveViewSettings(dir / "missing" / "OrvView.dat"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(ViewSetupTest, FailedSaveLeavesTheOldFileWhole) {
    // The temporary file beside a name this long cannot be created, whoever runs
    // the test, while the file itself exists.
    TempFolder dir;
    const fs::path file = dir / std::string(250, 'v');
    const std::string old = PatternBytes(kSize);
    WriteBytes(file, old);
    ViewSetupStruct vs;
    vs.SetDefaults();
    EXPECT_FALSE(vs.SaveViewSettings(file));
    // The old file must keep its content, and the folder must hold no leftover temporary file.
    EXPECT_EQ(ReadBytes(file), old);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(ViewSetupTest, SaveThatFailsAtAnyStepLeavesTheOldFileWhole) {
    for (const SafeWriteFault fault :
         {SafeWriteFault::eCreate, SafeWriteFault::eWrite, SafeWriteFault::eReplace}) {
        // Labels any failure with the fault being tested, since all three runs share the same
        // checks.
        SCOPED_TRACE(static_cast<int>(fault));
        TempFolder dir;
        const std::string old = PatternBytes(kSize);
        WriteBytes(dir / "OrvView.dat", old);
        ViewSetupStruct vs;
        vs.SetDefaults();
        // The fault stays injected only while this object lives, that is, for this pass of the
        // loop.
        const test::FailingSafeWrites failing(fault);
        EXPECT_FALSE(vs.SaveViewSettings(dir / "OrvView.dat"));
        EXPECT_EQ(ReadBytes(dir / "OrvView.dat"), old);
    }
}

TEST_F(ViewSetupTest, LoadingReadsTheStandardsBesideIt) {
    TempFolder dir;
    // Each standard is a name, three further lines, one or more "a;b;c" point lines and a "-"
    // line; the second one has two point lines.
    WriteBytes(dir / "Standard.dat",
               "First\r\na\r\nb\r\nc\r\n50;0.0001;5000\r\n-\r\n"
               "Second\r\na\r\nb\r\nc\r\n60;0.0002;4000\r\n70;0.0003;3000\r\n-\r\n");
    ViewSetupStruct vs;
    vs.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat");
    ASSERT_EQ(vs.GetStandardCount(), 2);
    EXPECT_EQ(vs.GetStandardFileResult(), eStandardsRead);
    EXPECT_EQ(vs.GetStandard(0)->GetName(), "First");
    EXPECT_EQ(vs.GetStandard(1)->GetPointCount(), 2);
    // Indices past either end of the list give nullptr.
    EXPECT_EQ(vs.GetStandard(2), nullptr);
    EXPECT_EQ(vs.GetStandard(-1), nullptr);

    // A second load reads the list anew instead of appending.
    WriteBytes(dir / "Standard.dat",
               "Only\r\na\r\nb\r\nc\r\n50;0.0001;5000\r\n60;0.0001;5000\r\n-\r\n");
    vs.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat");
    ASSERT_EQ(vs.GetStandardCount(), 1);
    EXPECT_EQ(vs.GetStandard(0)->GetName(), "Only");
}

TEST_F(ViewSetupTest, ProgramRecordUsesTheProgramFolder) {
    TempFolder dir;
    const fs::path savedFolder = ProgramFolder();
    // The free LoadViewSettings and SaveViewSettings work on the shared ViewSetup() record and
    // OrvView.dat in the program folder, so the folder is redirected to the temporary one.
    SetProgramFolder(dir.path());
    // No file yet: false, and the shared record takes its defaults, peak count 9.
    EXPECT_FALSE(LoadViewSettings());
    EXPECT_EQ(ViewSetup().GetPeakCount(), 9);
    ViewSetup().SetPeakCount(4);
    ViewSetup().SetThreshold(eGauss, 2.0);
    EXPECT_TRUE(SaveViewSettings());
    EXPECT_EQ(fs::file_size(dir / "OrvView.dat"), kSize);

    ViewSetup().SetPeakCount(1);
    EXPECT_TRUE(LoadViewSettings());
    EXPECT_EQ(ViewSetup().GetPeakCount(), 4);
    // The 2 G threshold comes back as 0.0002 T after the file round trip.
    EXPECT_DOUBLE_EQ(ViewSetup().GetThreshold(eTesla), 0.0002);
    // The shared record and the program folder are put back, since other tests use them.
    ViewSetup().SetDefaults();
    SetProgramFolder(savedFolder);
}

} // namespace
} // namespace ombrix
