// The main window's decisions without a window: pages by kind and the page
// that comes forward, the value page's texts and scale, the activity
// indicator, the empty panel's prompt and the mode tabs.

#include "UiTestSupport.h"

#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "mainwindow/rules/MainWindowRules.h"
#include "mainwindow/views/ValueDisplay.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

// Builds a visibility array with only the given sheets set, using each sheet value as its index;
// every other entry stays false from the value-initialised array.
PageVisibility Only(std::initializer_list<int> sheets) {
    PageVisibility shown{};
    for (int sheet : sheets)
        shown[static_cast<std::size_t>(sheet)] = true;
    return shown;
}

TEST(MainWindowRules, PagesOfEachKind) {
    // The second argument adds the value page for a live series only; kind 0 below gets no page at
    // all.
    EXPECT_EQ(PagesForKind(eNormal, false), Only({eSheetValue}));
    EXPECT_EQ(PagesForKind(eAuto, false), Only({eSheetGraph, eSheetStatistic, eSheetHistogram}));
    EXPECT_EQ(PagesForKind(eAuto, true),
              Only({eSheetValue, eSheetGraph, eSheetStatistic, eSheetHistogram}));
    EXPECT_EQ(PagesForKind(eMatrix, false),
              Only({eSheetAxis, eSheetPlane, eSheetStatistic, eSheetHistogram}));
    EXPECT_EQ(PagesForKind(eList, false), Only({eSheetHarmonics}));
    EXPECT_EQ(PagesForKind(eVector, false), Only({eSheetFFT, eSheetPeakList}));
    EXPECT_EQ(PagesForKind(0, false), PageVisibility{});
}

TEST(MainWindowRules, MainPageComesForwardOnlyWhenTheKindChanges) {
    const PageVisibility normal = PagesForKind(eNormal, false);
    const PageVisibility spectrum = PagesForKind(eVector, false);
    // A page is chosen only when the set of visible pages differs, so switching between two
    // spectra (same set) yields nullopt and the current page stays.
    EXPECT_EQ(PageForNewKind(eVector, normal, spectrum), eSheetFFT);
    EXPECT_EQ(PageForNewKind(eVector, spectrum, spectrum), std::nullopt);
    // The live series comes up on its value, a stored one on its graph.
    EXPECT_EQ(PageForNewKind(eAuto, normal, PagesForKind(eAuto, true)), eSheetValue);
    EXPECT_EQ(PageForNewKind(eAuto, normal, PagesForKind(eAuto, false)), eSheetGraph);
    EXPECT_EQ(PageForNewKind(eMatrix, spectrum, PagesForKind(eMatrix, false)), eSheetAxis);
    // From spectrum back to a single value the sets differ, yet no page is named: the value page
    // is then the only one left.
    EXPECT_EQ(PageForNewKind(eNormal, spectrum, normal), std::nullopt);

    // SettledPage keeps the current page while it is visible, otherwise falls to the kind's first
    // page (FFT under matrix gives Axis), and with nothing visible gives ViewError.
    EXPECT_EQ(SettledPage(eSheetPlane, PagesForKind(eMatrix, false)), eSheetPlane);
    EXPECT_EQ(SettledPage(eSheetFFT, PagesForKind(eMatrix, false)), eSheetAxis);
    EXPECT_EQ(SettledPage(eSheetViewError, PagesForKind(eList, false)), eSheetHarmonics);
    EXPECT_EQ(SettledPage(eSheetValue, PageVisibility{}), eSheetViewError);
}

TEST(MainWindowRules, TabOrderAndNamesOfTheViewPages) {
    // The object name and the caption are separate strings and are checked separately.
    EXPECT_STREQ(ViewSheetNamesOf(eSheetPeakList).objectName, "TabSheetPeekList");
    EXPECT_STREQ(ViewSheetNamesOf(eSheetPeakList).caption, "Peak List");
    EXPECT_STREQ(ViewSheetNamesOf(eSheetViewError).caption, "ViewError");
    EXPECT_EQ(kViewTabOrder[6], eSheetHarmonics);
    EXPECT_EQ(kViewTabOrder[9], eSheetViewError);
}

TEST(MainWindowRules, ValueTextsNameTheValidityInsteadOfTheNumber) {
    // Each pair is a list index and a kind letter; the casts below rely on 'N' giving a normal
    // dataset and 'A' an auto series.
    auto list = uitest::MakeDataList({{1, 'N'}, {2, 'A'}});
    auto& single = static_cast<OrvNormalDataset&>(*list->GetDataset(0));
    single.SetUnit(eUnitT);
    single.SetValueFields(0.0000123, eValidOK, 50);
    ValueTexts texts = ValueTextsOf(single);
    EXPECT_EQ(texts.fieldType, "B");
    // 0.0000123 T is 12.3 times 1e-6 T, so the number is printed scaled with a prefixed unit.
    EXPECT_EQ(texts.value, "12.3 \xB5T");
    EXPECT_TRUE(texts.showFrequency);
    EXPECT_EQ(texts.frequency, "50 Hz");

    // With any validity other than OK the text names the validity, and the frequency is hidden
    // whatever its value.
    single.SetValueFields(0.0000123, eValidOverdrive, -1);
    texts = ValueTextsOf(single);
    EXPECT_EQ(texts.value, "Overdrive");
    EXPECT_FALSE(texts.showFrequency);
    single.SetValueFields(0.0000123, eValidNotReady, -1);
    EXPECT_EQ(ValueTextsOf(single).value, "Not ready");

    // A series names the validity of its newest sample only: an earlier
    // overdrive leaves the number standing.
    auto& series = static_cast<OrvAutoDataset&>(*list->GetDataset(1));
    series.SetUnit(eUnitT);
    // The separator must be set before the lines are parsed, since the samples below are split on
    // ';'.
    OrvDataset::SetTransferSeparator(';');
    // Sample 1 is overdriven but sample 2 is OK, so the newest one decides and the number shows.
    TransferLines samples = TransferLines::FromText("1;3.0E-06;!O;50\r\n2;3.0E-06;OK;50\r\n");
    ASSERT_TRUE(series.AppendSamples(samples));
    EXPECT_EQ(ValueTextsOf(series).value, "3 \xB5T");
    TransferLines overdriven = TransferLines::FromText("3;4.0E-06;!O;50\r\n");
    ASSERT_TRUE(series.AppendSamples(overdriven));
    EXPECT_EQ(ValueTextsOf(series).value, "Overdrive");
}

// The STD range 0.2 .. 200 spans three decades, each from 2 to 20 times its
// unit, with long ticks and labels at 1, 10 and 100.
TEST(MainWindowRules, ValueScaleOfThreeDecades) {
    // Width 301 gives ticks at x 1 to 301 and a bar of 300; three decades share it at 100 each, so
    // value 2, one decade above 0.2, sits at 100.
    const ValueScaleDrawing scale = ValueScaleFor(0.2, 200, 2, 301);
    EXPECT_EQ(scale.barMaximum, 300);
    EXPECT_EQ(scale.barPosition, 100);
    std::vector<std::string> labels;
    for (const ScaleTick& tick : scale.ticks) {
        if (tick.longTick) labels.push_back(tick.label);
        EXPECT_GE(tick.x, 1);
        EXPECT_LE(tick.x, 301);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1 ", "10 ", "100 "}));
    // Eleven steps per decade over three decades: 3 × 11 = 33.
    EXPECT_EQ(scale.ticks.size(), 33u); // eleven steps per decade
    EXPECT_EQ(scale.ticks.front().x, 1);

    EXPECT_EQ(ValueScaleFor(0.2, 200, 0, 301).barPosition, 0);
    // A value above the range fills the bar instead of leaving it unchanged.
    EXPECT_EQ(ValueScaleFor(0.2, 200, 5000, 301).barPosition, 300);
    EXPECT_EQ(ValueScaleFor(0.2, 200, 0.01, 301).barPosition, 0);
}

TEST(MainWindowRules, ValueScaleOfARangeWithoutDecadesDrawsNothing) {
    // A minimum of zero or below, an empty range and a ratio of 1.2 hold no whole decade, so
    // nothing is drawn and both bar values stay 0.
    for (auto [min, max] : {std::pair{0.0, 100.0}, {-1.0, 10.0}, {5.0, 5.0}, {10.0, 12.0}}) {
        const ValueScaleDrawing scale = ValueScaleFor(min, max, 3, 301);
        EXPECT_TRUE(scale.ticks.empty()) << min << ".." << max;
        EXPECT_EQ(scale.barMaximum, 0);
        EXPECT_EQ(scale.barPosition, 0);
    }
    // A leading digit that is not exactly representable still starts its decade.
    const ValueScaleDrawing scale = ValueScaleFor(0.3, 300, 3, 301);
    EXPECT_EQ(scale.ticks.size(), 33u);
    EXPECT_EQ(scale.ticks.front().x, 1);
}

TEST(MainWindowRules, ActivityIndicatorFromTheStatusTag) {
    // A tag of 1000 means alarm; above the second argument (91 against 90) the fill is Nothing and
    // the tag comes back as 1; up to it, 90 included, it is Activity with the tag as lit width; 0
    // is offline.
    EXPECT_EQ(IndicatorFor(1000, 90).fill, ActivityIndicator::Alarm);
    const ActivityIndicator outgrown = IndicatorFor(91, 90);
    EXPECT_EQ(outgrown.fill, ActivityIndicator::Nothing);
    EXPECT_EQ(outgrown.tag, 1);
    const ActivityIndicator active = IndicatorFor(30, 90);
    EXPECT_EQ(active.fill, ActivityIndicator::Activity);
    EXPECT_EQ(active.litWidth, 30);
    EXPECT_EQ(IndicatorFor(90, 90).fill, ActivityIndicator::Activity);
    EXPECT_EQ(IndicatorFor(0, 90).fill, ActivityIndicator::Offline);
}

TEST(MainWindowRules, EmptyPanelPromptAndSpectrumHint) {
    // The prompt is empty when the first flag is set or for FST; for spectrum and harmonics modes
    // it follows the spectrum state, and overdrive appends its warning to the idle text.
    EXPECT_EQ(EmptyViewPrompt(true, eFFT, eFftIdle), "");
    EXPECT_EQ(EmptyViewPrompt(false, eFST, eFftIdle), "");
    EXPECT_EQ(EmptyViewPrompt(false, eFFT, eFftIdle),
              "Press green \"Play-Button\" (left upper corner) to request a spectrum or harmonic "
              "list");
    EXPECT_EQ(EmptyViewPrompt(false, eHAR, eFftProcessing), "Data processing ... please wait");
    EXPECT_EQ(EmptyViewPrompt(false, eFFT, eFftOverdrive),
              "Press green \"Play-Button\" (left upper corner) to request a spectrum or harmonic "
              "list. Attention: Current measured field strength overdrives the Field Analyzer "
              "input!");
    EXPECT_EQ(LoadSpectrumHint(eFftIdle), "Transmit spectrum from field analyser");
    EXPECT_EQ(LoadSpectrumHint(eFftProcessing), "Data processing ... please wait");
    EXPECT_EQ(LoadSpectrumHint(eFftOverdrive),
              "Transmit spectrum from field analyser. Attention: Current measured field strength "
              "overdrives the Field Analyzer input!");
}

TEST(MainWindowRules, ModeTabsRefuseModesWithoutTheirOption) {
    // Tab 1 needs the first option (STD) and tabs 2 and 3 the second (tab 3 is HAR); the database
    // tab never maps to a function mode.
    EXPECT_EQ(FunctionModeOfTab(0, false, false), eFST);
    EXPECT_EQ(FunctionModeOfTab(1, false, true), std::nullopt);
    EXPECT_EQ(FunctionModeOfTab(1, true, false), eSTD);
    EXPECT_EQ(FunctionModeOfTab(2, true, false), std::nullopt);
    EXPECT_EQ(FunctionModeOfTab(3, false, true), eHAR);
    EXPECT_EQ(FunctionModeOfTab(kDatabaseTab, true, true), std::nullopt);
    // With both options on, ModeTabOf and FunctionModeOfTab must round-trip each of the four
    // modes.
    for (int mode : {eFST, eSTD, eFFT, eHAR})
        EXPECT_EQ(FunctionModeOfTab(ModeTabOf(mode), true, true), mode);
}

TEST(MainWindowRules, SortKeysCompareAscending) {
    // The spectrum has index 10 and the series index 2, so by index the spectrum sorts after.
    auto list = uitest::MakeDataList({{10, 'V'}, {2, 'A'}});
    OrvDataset& spectrum = *list->GetDataset(0);
    OrvDataset& series = *list->GetDataset(1);
    // Only the spectrum gets a mode set, which puts it first when sorting by mode.
    spectrum.SetMode(eFFT);
    EXPECT_GT(CompareForSort(TreeSortKey::Index, spectrum, series), 0);
    EXPECT_GT(CompareForSort(TreeSortKey::Type, spectrum, series), 0);
    EXPECT_LT(CompareForSort(TreeSortKey::Mode, spectrum, series), 0);
    EXPECT_LT(CompareForSort(TreeSortKey::DateAndTime, spectrum, series), 0);
    // A dataset compared with itself must give 0 so that sorting stays stable.
    EXPECT_EQ(CompareForSort(TreeSortKey::Type, series, series), 0);
}

} // namespace
