// The survey report of the main window: the datasets chosen in the tick list,
// shown in the preview, from where they are printed as "Print" prints.

#include "mainwindow/TOrvMainForm.h"

#include "core/OrvMainObject.h"
#include "core/base/DateTime.h"
#include "datasets/OrvDataList.h"
#include "export/TDlgExportList.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/SurveyViews.h"
#include "presentation/Exposure.h"
#include "presentation/ViewSetupStruct.h"
#include "print/OrvReport.h"
#include "print/Preview.h"
#include "print/SurveyReport.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>

namespace ombrix {

// Creates the survey printer only on first use and keeps it afterwards, so every later report
// reuses this printer with whatever it holds by then. It starts in screen-resolution mode and then
// takes the survey resolution and the report page layout.
QPrinter& TOrvMainForm::SurveyPrinter() {
    if (!m_pSurveyPrinter) {
        m_pSurveyPrinter = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        m_pSurveyPrinter->setResolution(SurveyDotsPerInch());
        m_pSurveyPrinter->setPageLayout(ReportPageLayout());
    }
    return *m_pSurveyPrinter;
}

void TOrvMainForm::DatabaseSurveyExecute() {
    OrvMainObject* main = MainObject();
    OrvDataList* list = main ? main->CurrentDataList() : nullptr;
    // A survey needs a current data list and the database view. In REMOTE mode that means the
    // database tab, elsewhere any view.
    if (!list || !IsDatabaseView()) return;
    // The export chooser is made once and shared. Here it only serves to set check marks on the
    // list's datasets, and those marks are what the report takes after OK.
    TDlgExportList& chooser = MadeOnce(m_pDlgExportList);
    chooser.SetDataList(list);
    chooser.setWindowTitle(QStringLiteral("Survey report"));
    if (chooser.exec() != QDialog::Accepted) return;
    // Collects the memory numbers of the checked datasets in list order. For example, checks on
    // the first and third datasets, with numbers 7 and 9, give {7, 9}.
    std::vector<int> chosen;
    for (int i = 0; i < list->GetCount(); ++i)
        if (OrvDataset* dataset = list->GetDataset(i); dataset->GetChecked())
            chosen.push_back(dataset->GetMemNumber());
    // Without this guard an accept with no marks would open an empty preview; instead nothing
    // opens.
    if (chosen.empty()) {
        m_pHost->ShowMessage(kWarningCaption, "No dataset is chosen for the survey report.",
                             MessageButtons::Ok, MessageKind::Information);
        return;
    }
    // The wait cursor covers the first page build inside ShowReport and is restored when the call
    // returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The preview keeps the numbers, not the datasets: an erase while it is
    // open leaves nothing dangling, the next page update drops what went.
    MadeOnce(m_pPreviewForm).ShowReport(SurveyPrinter(), [this, chosen](QPrinter& printer) {
        PrintSurvey(printer, chosen);
    });
    QApplication::restoreOverrideCursor();
}

// Maps the numbers back to datasets of the list that is current at print time. A number no longer
// in the list is skipped; for a number found more than once, the first match is taken. The report
// follows the order of memNumbers.
void TOrvMainForm::PrintSurvey(QPrinter& printer, const std::vector<int>& memNumbers) {
    OrvMainObject* main = MainObject();
    OrvDataList* list = main ? main->CurrentDataList() : nullptr;
    if (!list) return;
    std::vector<OrvDataset*> datasets;
    for (int number : memNumbers)
        for (int i = 0; i < list->GetCount(); ++i)
            if (OrvDataset* dataset = list->GetDataset(i); dataset->GetMemNumber() == number) {
                datasets.push_back(dataset);
                break;
            }
    const OrvStandard* standard = ChosenStandard(ViewSetup());
    const SurveyReportContent content = MakeSurveyContent(*list, datasets, standard, Now());
    bool painted = false;
    {
        // The drawer lives only while the report is painted.
        SurveyViewDrawer drawer(*this, datasets, standard);
        painted = PaintSurveyReport(printer, content, drawer.Painter());
    }
    if (!painted) {
        // With no output file the message names the printer; otherwise it names the file path in
        // native form.
        const QString target = printer.outputFileName().isEmpty()
                                   ? QStringLiteral("the printer \"%1\"").arg(printer.printerName())
                                   : QDir::toNativeSeparators(printer.outputFileName());
        m_pHost->ShowMessage(kErrorCaption,
                             "The survey report could not be printed on " +
                                 target.toLatin1().toStdString() + ".",
                             MessageButtons::Ok, MessageKind::Error);
    }
}

} // namespace ombrix
