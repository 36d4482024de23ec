// The spectrum, peak list and harmonics pages in the running program: what
// they draw for the demo data and for small spectra and harmonics lists, the
// limit curve only for an absolute spectrum on log-log axes, the overdrive
// colour and legend, and the spectrum's marker dragged with the mouse.

#include "MainWindowFixture.h"

#include "../model/ViewFixtures.h"

#include "datasets/OrvListDataset.h"
#include "datasets/OrvVectorDataset.h"
#include "mainwindow/charts/ChartFFT.h"
#include "mainwindow/pages/HarmonicsChartPage.h"
#include "mainwindow/pages/PeakListPage.h"
#include "mainwindow/views/ExposureNote.h"
#include "mainwindow/views/PeakListView.h"
#include "mainwindow/views/ValidityColors.h"
#include "presentation/OrvStandard.h"
#include "presentation/ViewSetupStruct.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>

#include <functional>

using namespace ombrix;

namespace {

// Starts the main window with StartDatalog at a fixed size and gives each test shortcuts to the
// FFT, peak list and harmonics pages, to the demo spectra, and to datasets built in memory and
// shown as a list of their own.
class SpectrumCharts : public uitest::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        StartDatalog();
        // The window gets one fixed size before every test, so chart layouts and the pixel
        // positions read from them do not depend on the window's default size.
        Form().resize(1100, 800);
    }

    // The callback edits the shared view setup in place; ApplyViewSettings then pushes the changed
    // settings out to the form, so the charts read them before the next check.
    void Apply(const std::function<void(ViewSetupStruct&)>& change) {
        change(ViewSetup());
        Form().ApplyViewSettings();
    }

    // Returns the page installed for the FFT sheet, cast to its own page type so the test can
    // reach its chart and view.
    ChartFFTPage& Fft() const {
        return *dynamic_cast<ChartFFTPage*>(Form().InstalledViewPage(eSheetFFT));
    }
    PeakListPage& Peaks() const {
        return *dynamic_cast<PeakListPage*>(Form().InstalledViewPage(eSheetPeakList));
    }
    HarmonicsChartPage& Harmonics() const {
        return *dynamic_cast<HarmonicsChartPage*>(Form().InstalledViewPage(eSheetHarmonics));
    }

    // The first spectrum of the demo memory in tesla, or in per cent of a standard.
    OrvVectorDataset* DemoSpectrum(bool normalised) const {
        // Walks the current list in order and returns the first vector dataset whose unit test
        // matches: with normalised true the first one in per cent, with false the first in any
        // other unit; nullptr if no dataset matches.
        OrvDataList* list = Main().CurrentDataList();
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* spectrum = dynamic_cast<OrvVectorDataset*>(list->GetDataset(i));
            if (spectrum && (spectrum->GetUnit() == eUnitPercent) == normalised) return spectrum;
        }
        return nullptr;
    }

    // Activates the sheet, refreshes the view, then runs pending events so layout and paint have
    // happened before the test reads widgets or sizes.
    void ShowPage(int sheet) {
        Form().PageControlView().ActivatePage(sheet);
        Form().RefreshView();
        QApplication::processEvents();
    }

    // Shows datasets built in memory, as a list of their own.
    void ShowBuilt(std::vector<std::unique_ptr<OrvDataset>> datasets) {
        // Appends the datasets to a fresh list in the given order and shows that list alone;
        // callers take raw pointers with get() before handing the vector over.
        auto list = std::make_unique<OrvDataList>();
        for (auto& dataset : datasets)
            list->Append(std::move(dataset));
        ShowOnly(std::move(list));
    }

    // Datasets parsed from transfer lines with the separator those lines use.
    template <typename Make> auto Built(Make make) {
        // The separator is a global setting: it is saved, set to ';' for the transfer lines the
        // test helpers parse, and put back once make has returned, so later parsing sees the
        // program's own separator.
        const char saved = OrvDataset::TransferSeparator();
        OrvDataset::SetTransferSeparator(';');
        auto dataset = make();
        OrvDataset::SetTransferSeparator(saved);
        return dataset;
    }
};

TEST_F(SpectrumCharts, LimitCurveOnlyForAbsoluteSpectrumOnLogLogAxes) {
    Apply([](ViewSetupStruct& s) {
        s.SetFFTXLog(true);
        s.SetYLog(true);
        s.SetStandardVisible(true);
        s.SetStandardIndex(0);
    });
    const OrvStandard* standard = ViewSetup().GetStandard(0);
    ASSERT_NE(standard, nullptr);
    OrvVectorDataset* absolute = DemoSpectrum(false);
    ASSERT_NE(absolute, nullptr);
    Select(absolute);
    ASSERT_EQ(Form().ViewSheet(), eSheetFFT);
    ChartFFT* chart = Fft().Chart();

    // The lines from the first one drawn, with the peak tops merged in, in the prefix chosen.
    const double df = absolute->GetDF();
    // The spectrum series holds one point per line from the first drawn line to the end, plus one
    // per peak found; e.g. 100 lines with the first drawn at index 3 and 5 peaks give 97 + 5 = 102
    // points.
    const int lines = absolute->GetElementCount() - FirstDrawnLine(absolute->GetDF());
    EXPECT_EQ(chart->FFTSeries()->dataCount(),
              lines + static_cast<int>(absolute->FindPeaks().size()));
    // The first key is the first drawn line's frequency, index times line spacing; with index 3
    // and df 10 Hz that is 30 Hz.
    EXPECT_DOUBLE_EQ(chart->FFTSeries()->data()->begin()->key, FirstDrawnLine(df) * df);
    EXPECT_EQ(chart->yAxis->scaleType(), QCPAxis::stLogarithmic);
    EXPECT_EQ(chart->xAxis->scaleType(), QCPAxis::stLogarithmic);
    EXPECT_EQ(chart->yAxis->label(), QString::fromLatin1(Fft().View().ValueAxisTitle()));

    // The limit curve in the spectrum's quantity and prefix.
    ASSERT_EQ(chart->StandardSeries()->dataCount(), static_cast<int>(standard->GetPoints().size()));
    const StandardPoint& first = standard->GetPoints().front();
    // The limit of the standard's first point is converted into the spectrum's value class, then
    // divided by the view's Factor, the same scaling the value axis uses.
    EXPECT_DOUBLE_EQ(chart->StandardSeries()->data()->begin()->value,
                     StandardLimitInQuantity(first, absolute->GetValueClass()) /
                         Fft().View().Factor());
    EXPECT_TRUE(chart->StandardSeries()->visible());

    // A linear value axis: no curve.
    Apply([](ViewSetupStruct& s) { s.SetYLog(false); });
    // Switching the value axis back to linear empties the limit series, though the standard stays
    // chosen and visible in the settings.
    EXPECT_EQ(chart->StandardSeries()->dataCount(), 0);
    EXPECT_EQ(chart->yAxis->scaleType(), QCPAxis::stLinear);

    // A spectrum in per cent of a reference: never a curve in tesla over it.
    Apply([](ViewSetupStruct& s) { s.SetYLog(true); });
    // With log axes restored, a spectrum in per cent still draws its own series but gets no limit
    // points.
    OrvVectorDataset* normalised = DemoSpectrum(true);
    ASSERT_NE(normalised, nullptr);
    Select(normalised);
    EXPECT_GT(chart->FFTSeries()->dataCount(), 0);
    EXPECT_EQ(chart->StandardSeries()->dataCount(), 0);
}

TEST_F(SpectrumCharts, OverdriveDrawsInItsColourWithLegendEntry) {
    // The legend here names the overdrive alone: no limit curve, whatever
    // view settings an earlier run saved.
    Apply([](ViewSetupStruct& s) { s.SetYLog(false); });
    std::vector<std::unique_ptr<OrvDataset>> datasets;
    // Ten line values with a clear hump at the seventh line; the 10 passed beside them is the line
    // spacing the later key check relies on.
    const std::vector<double> values = {0, 1e-7, 2e-7, 1e-7, 3e-7, 2e-6, 9e-6, 2e-6, 4e-7, 1e-7};
    // Each kind is built twice, with status text "OK" and "!O"; the cases below expect only the
    // "!O" datasets drawn as overdriven.
    datasets.push_back(Built([&] { return test::MakeSpectrum(values, 10, "OK"); }));
    datasets.push_back(Built([&] { return test::MakeSpectrum(values, 10, "!O"); }));
    datasets.push_back(Built([] { return test::MakeHarmonics("OK"); }));
    datasets.push_back(Built([] { return test::MakeHarmonics("!O"); }));
    std::vector<OrvDataset*> shown;
    for (const auto& d : datasets)
        shown.push_back(d.get());
    ShowBuilt(std::move(datasets));

    // The expected colours come from the view setup, and an overdriven dataset must use
    // OverdriveColor of that same base colour.
    const ChartColor lineColor = ViewSetup().GetColors(eColorSpectrumLine);
    const ChartColor barColor = ViewSetup().GetColors(eColorHarmonicsBars);
    struct Case {
        OrvDataset* dataset;
        bool overdriven;
    };
    // The legend is shown only for an overdriven spectrum, and only then does it hold an entry for
    // the spectrum series, named "Overdrive".
    for (const Case& c : {Case{shown[0], false}, Case{shown[1], true}}) {
        SCOPED_TRACE(c.overdriven ? "overdriven spectrum" : "spectrum");
        Select(c.dataset);
        ChartFFT* chart = Fft().Chart();
        EXPECT_EQ(FromQColor(chart->FFTSeries()->pen().color()),
                  c.overdriven ? OverdriveColor(lineColor) : lineColor);
        EXPECT_EQ(chart->legend->visible(), c.overdriven);
        EXPECT_EQ(chart->legend->hasItemWithPlottable(chart->FFTSeries()), c.overdriven);
        if (c.overdriven) {
            EXPECT_EQ(chart->legend->itemWithPlottable(chart->FFTSeries())->plottable()->name(),
                      QStringLiteral("Overdrive"));
        }
        // Lines from 40 Hz (the fourth) at 10 Hz spacing.
        EXPECT_DOUBLE_EQ(chart->FFTSeries()->data()->begin()->key, 40.0);
    }
    // Selecting a harmonics list switches the form to the harmonics sheet, where the bars' brush
    // colour and the legend follow the same rule as the spectrum line.
    for (const Case& c : {Case{shown[2], false}, Case{shown[3], true}}) {
        SCOPED_TRACE(c.overdriven ? "overdriven harmonics" : "harmonics");
        Select(c.dataset);
        ASSERT_EQ(Form().ViewSheet(), eSheetHarmonics);
        OrvChart* chart = Harmonics().Chart();
        QCPBars* bars = Harmonics().Bars();
        EXPECT_EQ(FromQColor(bars->brush().color()),
                  c.overdriven ? OverdriveColor(barColor) : barColor);
        EXPECT_EQ(chart->legend->visible(), c.overdriven);
        EXPECT_EQ(chart->legend->hasItemWithPlottable(bars), c.overdriven);
    }
}

TEST_F(SpectrumCharts, HarmonicsBarsWithValueMarksTitleAndFoot) {
    std::vector<std::unique_ptr<OrvDataset>> datasets;
    datasets.push_back(Built([] { return test::MakeHarmonics("OK"); }));
    // The pointer is taken before the vector is handed to ShowBuilt, and the cast relies on
    // MakeHarmonics building a list dataset.
    auto* list = static_cast<OrvListDataset*>(datasets.front().get());
    ShowBuilt(std::move(datasets));
    Select(list);
    ASSERT_EQ(Form().ViewSheet(), eSheetHarmonics);

    QCPBars* bars = Harmonics().Bars();
    // Nine bars, K1 to K9, sit at keys 1 to 9 with the values the helper's harmonics lines hold.
    ASSERT_EQ(bars->dataCount(), 9);
    const double expected[] = {100, 12.346, 0.5, 3.2, 2.1, 0.05, 1.75, 0, 0.9};
    for (int i = 0; i < 9; ++i) {
        EXPECT_DOUBLE_EQ(bars->data()->at(i)->key, i + 1);
        EXPECT_DOUBLE_EQ(bars->data()->at(i)->value, expected[i]) << "K" << i + 1;
    }
    OrvChart* chart = Harmonics().Chart();
    QStringList marks;
    // Only text items count as value marks; the check expects exactly one per bar.
    for (int i = 0; i < chart->itemCount(); ++i)
        if (auto* text = qobject_cast<QCPItemText*>(chart->item(i))) marks << text->text();
    EXPECT_EQ(marks.size(), 9);
    EXPECT_TRUE(marks.contains(QStringLiteral("12.346%")));
    EXPECT_TRUE(marks.contains(QStringLiteral("100%")));
    EXPECT_EQ(chart->TitleElement()->text(), QString::fromLatin1(list->QuantityName()));
    EXPECT_TRUE(chart->FootElement()->text().startsWith(QStringLiteral("Detected fundamental: ")))
        << chart->FootElement()->text().toStdString();
    EXPECT_TRUE(chart->FootElement()->text().contains(QStringLiteral(", KT: 13.12")))
        << chart->FootElement()->text().toStdString();
    EXPECT_TRUE(chart->FootElement()->text().contains(QStringLiteral("\nExposure index ")))
        << chart->FootElement()->text().toStdString();

    // The bottom axis reads K1 .. K9; value marks go with the setting.
    QVector<double> ticks;
    QVector<QString> labels;
    // Runs the bottom axis ticker over its current range to get the labels it would draw, without
    // painting the chart.
    chart->xAxis->ticker()->generate(chart->xAxis->range(), QLocale(), QLatin1Char('g'), 6, ticks,
                                     nullptr, &labels);
    EXPECT_TRUE(labels.contains(QStringLiteral("K1")) && labels.contains(QStringLiteral("K9")));
    // Turning this value-mark setting off leaves the chart with no items of any kind, not only no
    // text items.
    Apply([](ViewSetupStruct& s) { s.SetShowValue(1, false); });
    EXPECT_EQ(chart->itemCount(), 0);
}

TEST_F(SpectrumCharts, PeakListRowsFollowTheShownSpectrum) {
    // With nine peaks chosen the grid has ten rows: row 0 holds the column headers and rows 1 to 9
    // the peaks.
    Apply([](ViewSetupStruct& s) { s.SetPeakCount(9); });
    OrvVectorDataset* demo = DemoSpectrum(false);
    ASSERT_NE(demo, nullptr);
    Select(demo);
    ShowPage(eSheetPeakList);
    ASSERT_EQ(Form().ViewSheet(), eSheetPeakList);

    QTableWidget* grid = Peaks().Grid();
    ASSERT_EQ(grid->rowCount(), 10);
    ASSERT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Peaks"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Frequence"));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("Share of limit"));
    EXPECT_EQ(grid->item(9, 0)->text(), QStringLiteral("Peak 9:"));
    const OrvStandard* standard = ChosenStandard(ViewSetup());
    ASSERT_NE(standard, nullptr) << "the program starts with the shipped standards";
    // The helper's rows are the reference; row i lands in grid row i + 1, below the header row.
    const std::vector<PeakRow> rows = PeakListRows(*demo, 10, standard);
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(grid->item(row, 1)->text(), QString::fromLatin1(rows[i].frequencyText)) << row;
        EXPECT_EQ(grid->item(row, 2)->text(), QString::fromLatin1(rows[i].valueText)) << row;
        EXPECT_EQ(grid->item(row, 3)->text(), QString::fromLatin1(rows[i].shareText)) << row;
        EXPECT_TRUE(grid->item(row, 3)->text().endsWith(QStringLiteral(" %"))) << row;
    }
    // Under the grid the spectrum's index, with the standard named; shown, not clipped.
    QLabel* index = Peaks().ExposureLabel();
    // The label under the grid must read exactly what ExposureText makes of the exposure result
    // for the chosen standard with default options.
    const ExposureResult figure = AssessExposure(*demo, standard, ExposureOptions{});
    EXPECT_EQ(index->text(), QString::fromLatin1(ExposureText(figure)));
    EXPECT_TRUE(index->text().contains(QString::fromLatin1(standard->GetName())));
    // Visible with a height above zero means the label is laid out and shown rather than squeezed
    // to nothing.
    EXPECT_TRUE(index->isVisible());
    EXPECT_GT(index->height(), 0);

    // A spectrum with one peak: the rows below it must not keep the peaks of
    // the spectrum shown before.
    std::vector<std::unique_ptr<OrvDataset>> datasets;
    // One tall line among low ones, so the peak list finds fewer peaks than the demo spectrum did
    // before.
    datasets.push_back(Built([] {
        return test::MakeSpectrum({0, 0, 0, 0, 1e-7, 1e-7, 5e-6, 1e-7, 1e-7, 1e-7}, 10);
    }));
    OrvDataset* single = datasets.front().get();
    ShowBuilt(std::move(datasets));
    Select(single);
    ShowPage(eSheetPeakList);
    ASSERT_EQ(Form().ViewSheet(), eSheetPeakList);
    const auto found =
        static_cast<int>(PeakListRows(*static_cast<OrvVectorDataset*>(single), 10).size());
    ASSERT_GE(found, 1);
    ASSERT_LT(found, static_cast<int>(rows.size())) << "the second spectrum must have fewer peaks";
    EXPECT_FALSE(grid->item(1, 1)->text().isEmpty());
    // Rows past the last peak found keep their label, e.g. row 3 reads "Peak 3:", but their
    // frequency and value cells are emptied.
    for (int row = found + 1; row < grid->rowCount(); ++row) {
        EXPECT_TRUE(grid->item(row, 1)->text().isEmpty()) << row;
        EXPECT_TRUE(grid->item(row, 2)->text().isEmpty()) << row;
        EXPECT_EQ(grid->item(row, 0)->text(), QStringLiteral("Peak %1:").arg(row));
    }
}

TEST_F(SpectrumCharts, DraggingTheMarkerSnapsToTheLineUnderTheMouse) {
    Apply([](ViewSetupStruct& s) { s.SetMarkerVisible(true); });
    OrvVectorDataset* spectrum = DemoSpectrum(false);
    ASSERT_NE(spectrum, nullptr);
    Select(spectrum);
    ChartFFT* chart = Fft().Chart();
    // Waits for pending layout, then replots, so the axis rectangle has its real size before
    // pixels are converted; the next assertion stops the test if the plot is still too narrow.
    QTest::qWait(50);
    chart->replot();
    ASSERT_GT(chart->axisRect()->width(), 100) << chart->width() << "x" << chart->height();

    // The marker on a line in the middle of the plot; grab it there, halfway up.
    spectrum->SetCursor(spectrum->GetElementCount() / 4);
    chart->replot();
    const double df = spectrum->GetDF();
    const QRect plot = chart->axisRect()->rect();
    const int y = plot.center().y();
    // The grab point is the marker's own pixel column, rounded to whole pixels, halfway up the
    // plot.
    const QPoint grab(qRound(chart->xAxis->coordToPixel(spectrum->GetCursor() * df)), y);
    ASSERT_TRUE(plot.contains(grab)) << "marker outside the plot";
    const VectorPeak target = spectrum->FindPeaks().front();
    const QPoint drop(qRound(chart->xAxis->coordToPixel(target.m_dFrequency)), y);

    // Builds each mouse event with both local and global positions and delivers it straight to the
    // chart, so it is handled before the call returns.
    auto send = [chart](QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(chart->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(chart, &event);
    };
    // A hover before the press, then two moves with the left button held, the midpoint first, then
    // the release at the drop point: a complete drag sequence.
    send(QEvent::MouseMove, grab, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, (grab + drop) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, drop, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, drop, Qt::LeftButton, Qt::NoButton);

    // The line under the mouse (within a pixel's worth of frequency) ...
    const int expected = spectrum->FrequencyToIndex(chart->xAxis->pixelToCoord(drop.x()));
    EXPECT_EQ(spectrum->GetCursor(), expected);
    EXPECT_NEAR(spectrum->GetCursor() * df, target.m_dFrequency, 2 * df);
    // ... whose nearest peak is the one dropped on, and the foot follows.
    double peakFrequency = 0;
    double peakValue = 0;
    // NearestPeak fills in the frequency and value of the peak closest to the marker, and that
    // must be the peak the drag was aimed at.
    ASSERT_TRUE(spectrum->NearestPeak(peakFrequency, peakValue, ViewSetup()));
    EXPECT_DOUBLE_EQ(peakFrequency, target.m_dFrequency);
    const QStringList foot = chart->MarkerTextLines();
    // The chart's foot lines must equal the dataset's marker text split into lines, one for one
    // and in order.
    const std::vector<std::string> lines =
        ombrix::MarkerTextLines(spectrum->GetMarkerText(ViewSetup()));
    ASSERT_EQ(foot.size(), static_cast<qsizetype>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(foot[static_cast<qsizetype>(i)], QString::fromLatin1(lines[i]));
}

} // namespace
