// The pages of the main window: the view pages, each made when it is first
// wanted, with the grid selection below them, and the REMOTE left pages
// "Configuration" and "Storing into Database".

#include "mainwindow/TOrvMainForm.h"

#include "config/OrvConfiguration.h"
#include "core/OrvMainObject.h"
#include "mainwindow/charts/ChartAxis.h"
#include "mainwindow/charts/ChartFFT.h"
#include "mainwindow/charts/ChartGraph.h"
#include "mainwindow/charts/ChartPlane.h"
#include "mainwindow/charts/PlaneBackground.h"
#include "mainwindow/charts/SelectionGroupsWidget.h"
#include "mainwindow/pages/ChartGraphPage.h"
#include "mainwindow/pages/HarmonicsChartPage.h"
#include "mainwindow/pages/HistogramPage.h"
#include "mainwindow/pages/PeakListPage.h"
#include "mainwindow/pages/StatisticPage.h"
#include "mainwindow/pages/ValuePage.h"
#include "mainwindow/remote/ConfigurationPage.h"
#include "mainwindow/remote/StoringPage.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace ombrix {

namespace {

OrvConfiguration* CurrentConfiguration() {
    OrvMainObject* main = MainObject();
    return main ? &main->Configuration() : nullptr;
}

// The display limits of the analyser's current measuring range; left as they
// are before the main object exists.
void CurrentRangeLimits(double& min, double& max) {
    if (OrvConfiguration* config = CurrentConfiguration()) config->RangeLimits(min, max);
}

// The top of the current measuring range, which the histogram of the live
// series refers to.
double CurrentRangeTop() {
    double min = 0;
    double max = 0;
    CurrentRangeLimits(min, max);
    return max;
}

// The empty widget a left page's content goes into, with a layout for it.
QLayout* ContentLayout(QWidget* sheet, const char* hostName) {
    auto* host = sheet->findChild<QWidget*>(QString::fromLatin1(hostName));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

// The view pages are made when they are first wanted (MakeViewPage); the
// left pages of REMOTE are made with the window.
void TOrvMainForm::CreateContents() {
    CreateConfigurationPage();
    // The grid line or plane chosen below the pages, which the axis, plane,
    // statistic and histogram pages take.
    m_pSelectionGroups =
        new SelectionGroupsWidget(*this, m_pGroupBoxAxisSel, m_pGroupBoxPlaneSel, this);
    CreateStoringPage();
    // The statistic and histogram of a series may cover the part the graph
    // shows; a graph not made yet shows nothing of it.
    m_FiguresRanges.graphTimes = [this](const OrvDataset& dataset) -> std::optional<AxisRange> {
        const auto* graph = dynamic_cast<const ChartGraphPage*>(MadeViewPage(eSheetGraph));
        return graph ? graph->Chart().ShownTimesOf(dataset) : std::nullopt;
    };
    m_FiguresRanges.refreshView = [this] { RefreshView(); };
}

void TOrvMainForm::CreateConfigurationPage() {
    m_pConfigurationPage = new ConfigurationPage(&CurrentConfiguration);
    m_pConfigurationPage->SetReloadRequest([this] { RequestConfigurationReload(); });

    // A short window still reaches every control.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ScrollBoxConfiguration"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_pConfigurationPage);
    ContentLayout(m_pTabSheetConfiguration, "ConfigurationHost")->addWidget(scroll);
}

void TOrvMainForm::ConfigurationOffline() {
    m_pConfigurationPage->ClearConfigControls();
}

std::unique_ptr<ViewPage> TOrvMainForm::MakeViewPage(int sheet) {
    // The statistic and histogram of a grid take the line or plane chosen below the pages.
    const auto selection = [this]() -> const MatrixSelection& {
        return m_pSelectionGroups->Selection();
    };
    switch (sheet) {
    case eSheetValue:
        return std::make_unique<ValuePage>(&CurrentRangeLimits);
    case eSheetFFT:
        return std::make_unique<ChartFFTPage>(m_Zoom);
    case eSheetPeakList:
        return std::make_unique<PeakListPage>();
    case eSheetHarmonics:
        return std::make_unique<HarmonicsChartPage>(m_Zoom);
    case eSheetAxis:
        return std::make_unique<ChartAxisPage>(*this, *m_pSelectionGroups);
    case eSheetPlane: {
        auto plane = std::make_unique<ChartPlanePage>(*this, *m_pSelectionGroups);
        m_pPlaneBackground = std::make_unique<PlaneBackground>(*plane->Chart());
        return plane;
    }
    case eSheetGraph:
        return std::make_unique<ChartGraphPage>(m_Zoom);
    case eSheetStatistic:
        return std::make_unique<StatisticViewPage>(
            selection, [this] { RefreshView(); }, m_FiguresRanges);
    case eSheetHistogram:
        return std::make_unique<HistogramPage>(m_Zoom, selection, &CurrentRangeTop,
                                               m_FiguresRanges);
    default:
        return nullptr;
    }
}

// The picture behind the plane view belongs to its chart.
PlaneBackground& TOrvMainForm::Background() {
    InstalledViewPage(eSheetPlane);
    return *m_pPlaneBackground;
}

void TOrvMainForm::CreateStoringPage() {
    QLayout* layout = ContentLayout(m_pTabSheetStoring, "StoringHost");
    m_pStoringPage = new ombrix::StoringPage(*this, layout->parentWidget());
    layout->addWidget(m_pStoringPage);
}

} // namespace ombrix
