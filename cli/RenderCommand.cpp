// render and report: a view of one dataset drawn by the program's own widgets
// with the stored view settings, as a picture, or as the one-page report that
// "Print" prints. The program runs on the screen-less platform for it.

#include "cli/Commands.h"
#include "cli/OffscreenProgram.h"
#include "core/OrvMainObject.h"
#include "core/base/ConvertError.h"
#include "core/base/NumberFormat.h"
#include "core/base/Ombrix.h"
#include "datasets/AnalyserTime.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvMatrixDataset.h"
#include "datasets/OrvVectorDataset.h"
#include "mainwindow/TOrvMainForm.h"
#include "mainwindow/charts/ChartAxis.h"
#include "mainwindow/charts/OrvChart.h"
#include "mainwindow/charts/SelectionGroupsWidget.h"
#include "mainwindow/charts/ViewPage.h"
#include "mainwindow/pages/ViewPageControl.h"
#include "presentation/ViewSetupStruct.h"
#include "print/OrvReport.h"

#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <qcustomplot.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>

namespace ombrix::cli {

namespace {

// A picture larger than this on either side is refused rather than allocated.
constexpr int kLargestSide = 8000;
constexpr int kSmallestSide = 16;
// Pictures are measured in screen pixels; PDF pages get them at this density.
constexpr double kPictureDpi = 96.0;
constexpr double kPointsPerInch = 72.0;

enum class PictureKind { Png, Pdf, Svg };

std::string LowerExtension(const std::string& file) {
    std::string extension = std::filesystem::path(file).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

PictureKind PictureKindOf(const std::string& file) {
    const std::string extension = LowerExtension(file);
    if (extension == ".png") return PictureKind::Png;
    if (extension == ".pdf") return PictureKind::Pdf;
    if (extension == ".svg") return PictureKind::Svg;
    throw UsageError{"-o must end in .png, .pdf or .svg: " + file};
}

std::optional<QSize> SizeOf(const Arguments& args) {
    if (!args.Has("--size")) return std::nullopt;
    const std::string text = args.Value("--size");
    const auto x = text.find_first_of("xX");
    int width = 0;
    int height = 0;
    if (x == std::string::npos || !TryParseInt(text.substr(0, x), width) ||
        !TryParseInt(text.substr(x + 1), height) || width < kSmallestSide ||
        height < kSmallestSide || width > kLargestSide || height > kLargestSide)
        throw UsageError{"--size takes WxH, each between " + std::to_string(kSmallestSide) +
                         " and " + std::to_string(kLargestSide) + " pixels: " + text};
    return QSize(width, height);
}

// What the program puts on the clipboard of a view: the page itself for the
// value, peak list and statistic pages, the chart of the other pages.
QWidget& PictureSource(TOrvMainForm& form, int sheet) {
    QWidget* page = form.PageControlView().Page(sheet);
    if (PicturedAsPage(sheet)) return *page;
    if (ViewPage* view = form.InstalledViewPage(sheet))
        if (QWidget* chart = view->PictureSource()) return *chart;
    return *page;
}

// Draws `source` at `size` onto `device`. Charts draw themselves at any size
// (as lines and text where the device keeps them), as the window's picture of
// them: the chart alone with its marker; other pages are laid out at that size
// and painted.
void DrawView(QWidget& source, QPaintDevice& device, const QSize& size, bool vector) {
    if (auto* chart = qobject_cast<OrvChart*>(&source)) {
        QCPPainter painter(&device);
        if (vector) painter.setMode(QCPPainter::pmVectorized);
        chart->DrawPicture(painter, size);
        return;
    }
    if (source.size() != size) {
        source.resize(size);
        QApplication::processEvents();
    }
    QPainter painter(&device);
    source.render(&painter, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

void Commit(QSaveFile& out, const std::string& file) {
    if (!out.commit())
        throw UsageError{"cannot write " + file + ": " + out.errorString().toStdString()};
}

QSaveFile& Open(QSaveFile& out, const std::string& file) {
    if (!out.open(QIODevice::WriteOnly))
        throw UsageError{"cannot write " + file + ": " + out.errorString().toStdString()};
    return out;
}

void WritePicture(QWidget& source, const QSize& size, PictureKind kind, const std::string& file) {
    QSaveFile out(QString::fromLocal8Bit(file));
    Open(out, file);
    switch (kind) {
    case PictureKind::Png: {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        DrawView(source, image, size, false);
        if (!image.save(&out, "PNG")) {
            out.cancelWriting();
            throw UsageError{"cannot write " + file};
        }
        break;
    }
    case PictureKind::Pdf: {
        QPdfWriter writer(&out);
        writer.setResolution(static_cast<int>(kPictureDpi));
        writer.setPageLayout(
            QPageLayout(QPageSize(QSizeF(size) * (kPointsPerInch / kPictureDpi), QPageSize::Point),
                        QPageLayout::Portrait, QMarginsF()));
        writer.setCreator(QString::fromLatin1(kApplicationTitle));
        DrawView(source, writer, size, true);
        break;
    }
    case PictureKind::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&out);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setResolution(static_cast<int>(kPictureDpi));
        generator.setTitle(QString::fromLatin1(kApplicationTitle));
        DrawView(source, generator, size, true);
        break;
    }
    }
    Commit(out, file);
}

struct DrawArguments {
    std::filesystem::path file;
    int sheet = 0;
    std::string output;
};

DrawArguments CheckDrawArguments(const Arguments& args, const std::string& command) {
    if (args.Positional().size() != 1) throw UsageError{command + " needs exactly one FILE"};
    if (!args.Has("--mem")) throw UsageError{"--mem N names the dataset"};
    const std::optional<int> sheet = ViewSheetOf(args.Value("--view"));
    if (!sheet) throw UsageError{"--view takes " + ViewSheetNames()};
    if (!args.Has("-o")) throw UsageError{command + " needs -o OUT"};
    return {args.Positional()[0], *sheet, args.Value("-o")};
}

// Where --marker or --second-marker puts a cursor: the sample of a series
// taken at the time of day hh:mm:ss, the spectral line of a frequency in Hz,
// the point of the axis line at a grid index along it.
int CursorIndexOf(const std::string& option, const std::string& text, OrvDataset& dataset,
                  const AxisLineChart& line) {
    const std::string what = option + " " + text + ": ";
    if (auto* series = dynamic_cast<OrvAutoDataset*>(&dataset)) {
        DateTime time = 0;
        try {
            time = ParseAnalyserTime(text);
        } catch (const ConvertError&) {
            throw UsageError{what + "a series takes a time of day hh:mm:ss"};
        }
        const std::optional<int> sample = SampleAtTimeOfDay(*series, time);
        if (!sample) throw UsageError{what + "the series holds no sample at that time"};
        return *sample;
    }
    if (auto* spectrum = dynamic_cast<OrvVectorDataset*>(&dataset)) {
        double frequency = 0;
        if (!TryParseFloat(text, '.', frequency) || !(frequency >= 0))
            throw UsageError{what + "a spectrum takes a frequency in Hz"};
        const int element = spectrum->FrequencyToIndex(frequency);
        if (element >= spectrum->GetElementCount())
            throw UsageError{what + "the spectrum ends below that frequency"};
        return element;
    }
    int index = 0;
    if (!TryParseInt(text, index))
        throw UsageError{what + "an axis line takes a grid index along the line"};
    if (std::find(line.runningIndices.begin(), line.runningIndices.end(), index) ==
        line.runningIndices.end())
        throw UsageError{what + "the axis line has no point at that index"};
    return index;
}

// --marker and --second-marker on the chart shown: they show the marker, and
// the second marker for --second-marker. On the axis view the marker moves
// along the line shown.
void PlaceCursors(const Arguments& args, TOrvMainForm& form, int sheet) {
    const bool marker = args.Has("--marker");
    const bool second = args.Has("--second-marker");
    if (!marker && !second) return;
    if (!ZoomableChartOf(sheet))
        throw UsageError{"--marker and --second-marker need the graph, fft or axis view"};
    OrvMainObject* main = MainObject();
    OrvDataset* dataset = main ? main->CurrentDataset() : nullptr;
    if (!dataset) return;
    ViewSetup().SetMarkerVisible(true);
    form.SetSecondMarker(second);
    form.ApplyViewSettings();

    AxisLineChart line;
    ChartAxis* axisChart = nullptr;
    if (ViewPage* page = form.InstalledViewPage(sheet))
        axisChart = dynamic_cast<ChartAxis*>(page->PictureSource());
    if (axisChart) line = axisChart->Line();
    if (marker) {
        const int index = CursorIndexOf("--marker", args.Value("--marker"), *dataset, line);
        if (auto* grid = dynamic_cast<OrvMatrixDataset*>(dataset)) {
            const GridPosition p =
                AxisGridPoint(line.axis, index, form.GridSelectionGroups().Selection());
            grid->MoveMarker(p[0], p[1], p[2]);
        } else {
            dataset->SetCursor(index);
        }
    }
    if (second)
        dataset->SetSecondCursor(
            CursorIndexOf("--second-marker", args.Value("--second-marker"), *dataset, line));
    // The picture reads the cursors when it is drawn. No new showing: the axis
    // line would put the marker back on its last point.
}

} // namespace

int RenderCommand(const std::vector<std::string>& words) {
    const Arguments args(words, {"--mem", "--view", "--size", "-o", "--marker", "--second-marker"},
                         {});
    const DrawArguments draw = CheckDrawArguments(args, "render");
    const PictureKind kind = PictureKindOf(draw.output);
    const std::optional<QSize> size = SizeOf(args);

    OffscreenApplication application;
    OffscreenProgram program(false);
    if (!program.Start(draw.file)) return kExitFormatError;
    program.Show(args, draw.sheet);
    PlaceCursors(args, program.Form(), draw.sheet);
    QWidget& source = PictureSource(program.Form(), draw.sheet);
    WritePicture(source, size.value_or(source.size()), kind, draw.output);
    return kExitOk;
}

int ReportCommand(const std::vector<std::string>& words) {
    const Arguments args(words, {"--mem", "--view", "-o"}, {});
    const DrawArguments draw = CheckDrawArguments(args, "report");
    if (LowerExtension(draw.output) != ".pdf")
        throw UsageError{"-o must end in .pdf: " + draw.output};

    OffscreenApplication application;
    OffscreenProgram program(true);
    if (!program.Start(draw.file)) return kExitFormatError;
    program.Show(args, draw.sheet);
    QString error;
    if (!WriteReportPdf(QString::fromLocal8Bit(draw.output), program.Form().MakeViewBitmap(),
                        error))
        throw UsageError{"cannot write " + draw.output + ": " + error.toStdString()};
    return kExitOk;
}

} // namespace ombrix::cli
