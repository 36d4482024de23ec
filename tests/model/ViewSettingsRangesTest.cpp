// A damaged or foreign "OrvView.dat": every number outside the range that the
// setup dialogs allow comes back as its default before any view sees it, so
// that no 968 bytes make a view allocate without end or draw with a number
// that is none; numbers inside the ranges, switches and reserved bytes stay.

#include "FileTestSupport.h"
#include "TestSupport.h"

#include "mainwindow/views/PeakListView.h"
#include "presentation/ViewSettingsRanges.h"
#include "presentation/ViewSetupStruct.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace ombrix {
namespace {

enum class Kind { Double, Int32, Byte, Color };

struct Field {
    const char* name;
    std::size_t offset;
    Kind kind;
    int count = 1; // an array of `count` elements
};

// Every number of the record, by its offset in the file.
const Field kFields[] = {
    {"FFTXMax", 0, Kind::Double},
    {"FFTXMin", 8, Kind::Double},
    {"GraphXLength", 16, Kind::Int32},
    {"GraphXOffset", 20, Kind::Int32},
    {"HistogramRef", 24, Kind::Double, 3},
    {"Colors", 96, Kind::Color, 25},
    {"IndexOffset", 200, Kind::Double, 3},
    {"BGRotation", 228, Kind::Int32},
    {"LineWidth", 236, Kind::Byte, 6},
    {"BarWidth", 244, Kind::Int32, 2},
    {"YMax", 256, Kind::Double, 3},
    {"Threshold", 304, Kind::Double, 3},
    {"YMin", 352, Kind::Double, 3},
    {"BGStretch", 408, Kind::Double, 2},
    {"IndexDistance", 432, Kind::Double, 3},
    {"CurrentOffset", 456, Kind::Double},
    {"BubbleSize", 472, Kind::Double},
    {"PeakCount", 480, Kind::Int32},
    {"BGOffset", 492, Kind::Int32, 2},
    {"PlaneScale", 528, Kind::Double, 54},
};

constexpr double kInf = std::numeric_limits<double>::infinity();
const std::vector<double> kExtremeDoubles = {std::numeric_limits<double>::quiet_NaN(), kInf, -kInf,
                                             1e300, -1e300};
const std::vector<std::int32_t> kExtremeInts = {std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max(), 10000000,
                                                -10000000};
const std::vector<std::uint8_t> kExtremeBytes = {0, 255};
const std::vector<std::uint32_t> kExtremeColors = {0xFF000000u, 0xFFFFFFFFu, 0x01000000u};

std::size_t ElementSize(Kind kind) {
    switch (kind) {
    case Kind::Double:
        return 8;
    case Kind::Int32:
    case Kind::Color:
        return 4;
    case Kind::Byte:
        return 1;
    }
    return 0;
}

template <class T> void Poke(std::string& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value); // the file is little-endian, as here
}

// Calls `use(bytes, offset)` with every extreme value of the field's kind put
// in at the element's offset of a copy of `base`.
template <class Use>
void ForEachExtreme(const std::string& base, Kind kind, std::size_t offset, Use use) {
    std::string bytes = base;
    switch (kind) {
    case Kind::Double:
        for (double v : kExtremeDoubles)
            Poke(bytes, offset, v), use(bytes);
        break;
    case Kind::Int32:
        for (std::int32_t v : kExtremeInts)
            Poke(bytes, offset, v), use(bytes);
        break;
    case Kind::Byte:
        for (std::uint8_t v : kExtremeBytes)
            Poke(bytes, offset, v), use(bytes);
        break;
    case Kind::Color:
        for (std::uint32_t v : kExtremeColors)
            Poke(bytes, offset, v), use(bytes);
        break;
    }
}

std::string DefaultsText() {
    ViewSetupStruct defaults;
    defaults.SetDefaults();
    const auto image = defaults.GetImage();
    return std::string(image.begin(), image.end());
}

std::string ImageText(const ViewSetupStruct& vs) {
    const auto image = vs.GetImage();
    return std::string(image.begin(), image.end());
}

// One number out of range at a time: it, and nothing else, becomes its default.
TEST(ViewSettingsRanges, EveryNumberOutOfRangeGetsItsDefault) {
    const std::string defaults = DefaultsText();
    for (const Field& field : kFields)
        for (int i = 0; i < field.count; ++i) {
            const std::size_t offset = field.offset + i * ElementSize(field.kind);
            ForEachExtreme(defaults, field.kind, offset, [&](const std::string& bytes) {
                ViewSetupStruct vs;
                ASSERT_TRUE(vs.SetImage(bytes));
                EXPECT_EQ(ImageText(vs), defaults) << field.name << "[" << i << "]";
            });
        }
}

// Every number out of range at once, as in a file of another program: the
// defaults, with the file's switches and reserved bytes.
TEST(ViewSettingsRanges, FileWithEveryNumberOutOfRangeGivesTheDefaultsAndStartsNormally) {
    test::TempFolder dir;
    std::string bytes = DefaultsText();
    bytes[960] = '\x5A';              // a switch: any byte other than 0 is "on"
    bytes.replace(961, 7, "reserve"); // reserved bytes travel unchanged
    const std::string expected = bytes;
    for (const Field& field : kFields)
        for (int i = 0; i < field.count; ++i) {
            const std::size_t offset = field.offset + i * ElementSize(field.kind);
            ForEachExtreme(bytes, field.kind, offset, [&](const std::string& poked) {
                bytes.replace(offset, ElementSize(field.kind), poked, offset,
                              ElementSize(field.kind));
            });
        }
    Poke(bytes, 480, std::int32_t{10000000}); // the peak count that filled the memory
    test::WriteBytes(dir / "OrvView.dat", bytes);

    ViewSetupStruct vs;
    ASSERT_TRUE(vs.LoadViewSettings(dir / "OrvView.dat", dir / "Standard.dat"));
    EXPECT_EQ(ImageText(vs), expected);
    EXPECT_TRUE(vs.GetMarkerVisible());
    // The peak list grid is built for the peaks the dialog allows.
    EXPECT_EQ(PeakListLayoutFor(vs.GetPeakCount()).rowCount, 10);

    // A second pass finds nothing to change.
    EXPECT_EQ(BringViewSettingsIntoRange(vs), 0);
}

// The ends of each range are the dialog's own and stay; so do pairs in order.
TEST(ViewSettingsRanges, NumbersAtTheEndsOfTheRangesStay) {
    ViewSetupStruct settings;
    settings.SetDefaults();
    settings.SetPeakCount(20);
    settings.SetGraphXLength(1000000);
    settings.SetGraphXOffset(0);
    settings.SetFFTXMin(31999.0);
    settings.SetFFTXMax(32000.0);
    settings.SetYMax(eTesla, 0.0316);
    settings.SetYMin(eTesla, 0.0315);
    settings.SetYMax(eEField, 100000.0);
    settings.SetThreshold(ePercent, 200.0);
    settings.SetPlaneScale(eGauss, 8, 316.0);
    settings.SetLineWidth(0, 5);
    settings.SetLineWidth(1, 1);
    settings.SetBarWidth(1, 10);
    settings.SetBubbleSize(1.0);
    settings.SetIndexDistance(2, 10.0);
    settings.SetBGRotation(-180);
    settings.SetBGStretch(0, 1000.0);
    settings.SetBGOffset(1, -1000);
    settings.SetCurrentOffset(-3600.0);
    settings.SetColors(3, 0xFFFFFFu);
    const std::string bytes = ImageText(settings);

    ViewSetupStruct vs;
    ASSERT_TRUE(vs.SetImage(bytes));
    EXPECT_EQ(ImageText(vs), bytes);
}

// A pair out of order keeps its maximum and loses its minimum.
TEST(ViewSettingsRanges, MinimumNotBelowItsMaximumGetsItsDefault) {
    ViewSetupStruct settings;
    settings.SetDefaults();
    settings.SetYMax(eEField, 500.0);
    settings.SetYMin(eEField, 500.0);
    settings.SetFFTXMax(1000.0);
    settings.SetFFTXMin(1500.0);
    ViewSetupStruct vs;
    ASSERT_TRUE(vs.SetImage(ImageText(settings)));
    EXPECT_EQ(vs.GetYMax(eEField), 500.0);
    EXPECT_EQ(vs.GetYMin(eEField), 0.0);
    EXPECT_EQ(vs.GetFFTXMax(), 1000.0);
    EXPECT_EQ(vs.GetFFTXMin(), 0.0);
}

} // namespace
} // namespace ombrix
