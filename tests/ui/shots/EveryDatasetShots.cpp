// Every view of every dataset of the demo memory, reached as a user reaches
// it: the dataset clicked in the tree, each shown tab clicked, then the window
// made smaller and larger again. For a look at page switches and resizes.

#include "ShotFixture.h"

#include <QTabBar>
#include <QTest>

using namespace ombrix;

namespace {

class EveryDatasetShots : public uitest::ShotFixture {};

TEST_F(EveryDatasetShots, EachTabAfterASwitchAndAResize) {
    StartDatalog();
    Form().resize(1100, 760);
    QTabBar* tabs = Form().PageControlView().TabBar();
    for (OrvDataset* dataset : ShownDatasets()) {
        Select(dataset);
        const QString stem =
            QStringLiteral("mem%1").arg(dataset->GetMemNumber(), 2, 10, QLatin1Char('0'));
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (!tabs->isTabVisible(tab)) continue;
            const QString name =
                stem + QLatin1Char('-') + tabs->tabText(tab).remove(QLatin1Char('&'));
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            QApplication::processEvents();
            Save(&Form(), name);
            Form().resize(900, 640);
            QApplication::processEvents();
            Save(&Form(), name + QStringLiteral("-small"));
            Form().resize(1100, 760);
            QApplication::processEvents();
        }
    }
}

} // namespace
