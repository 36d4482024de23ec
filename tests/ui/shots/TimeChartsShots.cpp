// Pictures of the time graph, statistic and histogram pages with the demo
// data, for a look at them as a user sees them.

#include "ShotFixture.h"

#include "presentation/ViewSetupStruct.h"

using namespace ombrix;

namespace {

class TimeChartsShots : public uitest::ShotFixture {
protected:
    void Save(const QString& name) {
        Form().RefreshView();
        ShotFixture::Save(&Form(), name);
    }

    void ShowSheet(Code kind, int sheet, const QString& name) {
        Select(FirstOfKind(kind));
        Form().PageControlView().ActivatePage(sheet);
        Save(name);
    }
};

TEST_F(TimeChartsShots, Pages) {
    StartDatalog();
    Form().resize(1100, 760);
    ShowSheet(eAuto, eSheetGraph, QStringLiteral("time-graph"));
    ShowSheet(eAuto, eSheetStatistic, QStringLiteral("time-statistic"));
    ShowSheet(eAuto, eSheetHistogram, QStringLiteral("time-histogram"));
    ShowSheet(eMatrix, eSheetStatistic, QStringLiteral("grid-statistic"));
    ShowSheet(eMatrix, eSheetHistogram, QStringLiteral("grid-histogram"));

    ViewSetup().SetMarkerVisible(true);
    Form().ApplyViewSettings();
    ShowSheet(eAuto, eSheetGraph, QStringLiteral("time-graph-marker"));
}

} // namespace
