// Loads arbitrary bytes as "OrvView.dat" (through a file, as the program does)
// and arbitrary text as "Standard.dat". Every accessor must stay inside the
// record; of a file of at least 968 bytes only the numbers outside the dialogs'
// ranges may change (and a second pass changes nothing), a shorter one must
// give the defaults. Then the views that use the numbers draw a series, a grid
// and a spectrum with them: the peak list, the histogram, the grid's spacing,
// the value scales, the time graph, the spectrum and the plane.

#include "core/base/SafeFile.h"
#include "core/base/TransferLines.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "datasets/OrvMatrixDataset.h"
#include "datasets/OrvVectorDataset.h"
#include "mainwindow/views/AxisLineView.h"
#include "mainwindow/views/HistogramView.h"
#include "mainwindow/views/MatrixSelection.h"
#include "mainwindow/views/PeakListView.h"
#include "mainwindow/views/PlaneView.h"
#include "mainwindow/views/SpectrumView.h"
#include "mainwindow/views/TimeGraphView.h"
#include "mainwindow/views/ValueScale.h"
#include "presentation/ViewSettingsRanges.h"
#include "presentation/ViewSetupStruct.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace ombrix;

namespace {

// A folder of this process for the two files, removed at exit.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fuzz-view-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

const std::filesystem::path& Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

void Write(const std::filesystem::path& file, const char* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

void TouchEveryField(const ViewSetupStruct& vs) {
    double sum = vs.GetFFTXMax() + vs.GetFFTXMin() + vs.GetGraphXLength() + vs.GetGraphXOffset() +
                 vs.GetCurrentOffset() + vs.GetBubbleSize() + vs.GetPeakCount() +
                 vs.GetBGRotation() + vs.GetStandardIndex() + vs.GetMarkerVisible() + vs.GetYLog() +
                 vs.GetFFTXLog();
    for (int c = -1; c <= kValueClassCount; ++c) {
        const auto vc = static_cast<ValueClass>(c);
        sum += vs.GetThreshold(vc) + vs.GetYMax(vc) + vs.GetYMin(vc) + vs.GetHistogramRef(vc);
        for (int limit = -1; limit <= 9; ++limit)
            sum += vs.GetPlaneScale(vc, limit);
    }
    for (int i = -1; i <= 25; ++i)
        sum += vs.GetColors(i) + vs.GetLineWidth(i) + vs.GetBarWidth(i) + vs.GetIndexOffset(i) +
               vs.GetIndexDistance(i) + vs.GetBGStretch(i) + vs.GetBGOffset(i) +
               vs.GetXAutoScale(i) + vs.GetShowValue(i);
    (void)vs.GetStandard(vs.GetStandardIndex());
    volatile double sink = sum;
    (void)sink;
}

// The bytes of the numbers that are brought into range; every other byte of
// a file that is taken must come back as it was.
bool InNumberField(std::size_t i) {
    static constexpr std::size_t kNumbers[][2] = {
        {0, 48},    {96, 196},  {200, 224}, {228, 232}, {236, 242}, {244, 252}, {256, 280},
        {304, 328}, {352, 376}, {408, 424}, {432, 464}, {472, 484}, {492, 500}, {528, 960}};
    for (const auto& range : kNumbers)
        if (i >= range[0] && i < range[1]) return true;
    return false;
}

// A timed series, a grid and a spectrum with peaks inside the analyser's window.
struct Datasets {
    Datasets() {
        std::string text = "Device:     Fuzz\nSN:         1\nCAL-DATE:   26-10-06\n"
                           "HW-Version: 1\nSW-Version: 1.0\nSW-Date:    26-10-06\n"
                           "SW-Time:    10:00:00\n";
        text += "MEM# D PROBE      CHN MODE DATE     TIME     STEP     FILTER      DET\n"
                "1    A INT_PRB    ALL FST  26-10-06 10:02:00 00:00:01 5Hz..2KHz   RMS\n"
                "N    VALUE[T]   VALID FREQ[HZ]\n";
        for (int n = 1; n <= 40; ++n)
            text += std::to_string(n) + " " + std::to_string(n % 7 + 1) + ".0E-06 OK 50\n";
        text += "MEM# D PROBE      CHN MODE DATE     FILTER      DET\n"
                "2    M INT_PRB    ALL FST  26-10-07 5Hz..2KHz   RMS\n"
                "N    X    Y    Z    TIME     MAX  VALUE[T]   VALID FREQ[HZ]\n";
        int n = 0;
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 4; ++x) {
                ++n;
                text += std::to_string(n) + " " + std::to_string(x) + " " + std::to_string(y) +
                        " 1 09:30:" + std::to_string(10 + n) + " LIVE " + std::to_string(x + y) +
                        ".5E-06 OK 50\n";
            }
        text += "MEM# D PROBE      CHN MODE DATE     TIME     F_RANGE     DET  MAX  VALID DF[HZ]\n"
                "3    V INT_PRB    ALL FFT  26-10-07 15:02:30 5Hz..2KHz   AVG  LIVE OK    1\n"
                "N    VALUE[T]\n";
        for (int bin = 0; bin < 300; ++bin)
            text += std::to_string(bin) + " " + std::to_string(bin % 23 + 1) + ".0E-09\n";
        TransferLines lines = TransferLines::FromText(text);
        if (!list.ParseTransfer(lines) || list.GetCount() != 3) std::abort();
        series = dynamic_cast<OrvAutoDataset*>(list.GetDataset(0));
        grid = dynamic_cast<OrvMatrixDataset*>(list.GetDataset(1));
        spectrum = dynamic_cast<OrvVectorDataset*>(list.GetDataset(2));
        if (!series || !grid || !spectrum) std::abort();
    }
    OrvDataList list;
    OrvAutoDataset* series = nullptr;
    OrvMatrixDataset* grid = nullptr;
    OrvVectorDataset* spectrum = nullptr;
};

// Draws every view that reads the settings.
void DrawWith(ViewSetupStruct& vs) {
    static Datasets data;
    const PeakListLayout layout = PeakListLayoutFor(vs.GetPeakCount());
    if (layout.rowCount < 2 || layout.rowCount > 21) std::abort();
    (void)PeakListRows(*data.spectrum, layout.rowCount);
    (void)data.spectrum->GetMarkerText(vs);
    SpectrumView spectrum;
    spectrum.Refresh(*data.spectrum, vs);

    MatrixSelection selection;
    (void)ShowHistogram(*data.series, selection, vs, std::nullopt);
    (void)ShowHistogram(*data.grid, selection, vs, 0.02);
    TimeGraphView graph;
    graph.Refresh(*data.series, vs, GraphContext{});

    selection.SelectAxis(GridAxis::X);
    (void)ShowAxis(*data.grid, selection, vs);
    for (const char* title : {"X Length [m]", "Y Length [m]", "Z Length [m]"})
        (void)MatrixAxisLabel(title, 2.0, vs);
    selection.SelectPlane(GridPlane::XY);
    PlaneView plane;
    plane.Show(*data.grid, selection, vs, PlotArea{400, 300});
    for (int c = 0; c < kValueClassCount; ++c) {
        (void)SettingsValueAxis(vs, static_cast<ValueClass>(c), 1e6);
        for (int entry = 0; entry <= 12; ++entry)
            (void)PlaneLegendText(entry, vs, static_cast<ValueClass>(c), "T");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes up to the view record's end are the view file, the rest a standards file.
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::size_t viewSize = size < ViewSetupStruct::kSize + 64 ? size : ViewSetupStruct::kSize;
    const auto viewFile = Folder() / "OrvView.dat";
    const auto standardFile = Folder() / "Standard.dat";
    Write(viewFile, bytes, viewSize);
    Write(standardFile, bytes + viewSize, size - viewSize);

    ViewSetupStruct vs;
    const bool loaded = vs.LoadViewSettings(viewFile, standardFile);
    if (loaded != (viewSize >= ViewSetupStruct::kSize)) std::abort();
    const auto image = vs.GetImage();
    if (loaded) {
        for (std::size_t i = 0; i < ViewSetupStruct::kSize; ++i) {
            const bool runTime = (i >= 76 && i < 80) || (i >= 424 && i < 428);
            if (runTime && image[i] != 0) std::abort();
            if (!runTime && !InNumberField(i) && image[i] != static_cast<std::uint8_t>(bytes[i]))
                std::abort();
        }
        if (BringViewSettingsIntoRange(vs) != 0) std::abort();
    } else {
        ViewSetupStruct defaults;
        defaults.SetDefaults();
        if (image != defaults.GetImage()) std::abort();
    }
    TouchEveryField(vs);
    DrawWith(vs);
    return 0;
}
