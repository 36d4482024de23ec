// The database actions of the main window: loading, erasing, the export run
// with its dialogs, the picture on the clipboard, printing and its preview,
// and the analyser dialogs of the Orv menu.

#include "mainwindow/TOrvMainForm.h"

#include "core/OrvMainObject.h"
#include "core/base/SettingsStore.h"
#include "core/windows/MessageBoxes.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "export/ExportDataList.h"
#include "export/ExportRun.h"
#include "export/RangeExport.h"
#include "export/TDlgExportFormat.h"
#include "export/TDlgExportList.h"
#include "link/TDlgCommunication.h"
#include "link/TDlgService.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/charts/ChartGraph.h"
#include "mainwindow/pages/ChartGraphPage.h"
#include "mainwindow/rules/FiguresRange.h"
#include "presentation/ViewSheet.h"
#include "print/OrvReport.h"
#include "print/Preview.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <string>
#include <vector>

namespace ombrix {

namespace {

// The hourglass while a long step runs, given back on every path.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each constructor pushes one hourglass and the
    // destructor pops exactly that one, even when a step returns early or throws.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The path as the error messages show it, with the platform's separators and in Latin-1 like the
// rest of their text.
std::string Native(const std::filesystem::path& file) {
    return QDir::toNativeSeparators(QFile::decodeName(file.c_str())).toLatin1().toStdString();
}

} // namespace

// ---- load and erase --------------------------------------------------------------------

void TOrvMainForm::DatabaseLoadExecute() {
    OrvMainObject* main = MainObject();
    // Without a main object there is nothing to load into, and the tree is left as it is.
    if (!main) return;
    main->LoadDatasets();
    // A full rebuild rather than RefreshTree, so the tree also shows the current dataset after the
    // load.
    RebuildTree();
}

void TOrvMainForm::LoadDroppedFile(const QString& path) {
    // Drops count only in DATALOG; in every other mode a dropped file is ignored.
    if (m_nOperatingMode != eModeDatalog) return;
    // The host gets the path before the ordinary load runs, so the load comes after it.
    m_pHost->OpenNextWizardOn(path);
    DatabaseLoadExecute();
}

void TOrvMainForm::DatabaseEraseExecute() {
    OrvMainObject* main = MainObject();
    OrvDataList* list = main ? main->CurrentDataList() : nullptr;
    if (!list) return;
    // The same chooser serves erase and export; its title is set on each use because the dialog is
    // kept between uses.
    TDlgExportList& chooser = MadeOnce(m_pDlgExportList);
    chooser.SetDataList(list);
    chooser.setWindowTitle(QStringLiteral("Erase"));
    // A cancelled chooser leaves the list, the tree and the journal untouched.
    if (chooser.exec() != QDialog::Accepted) return;
    // The tree still shows the datasets about to go.
    ClearTree();
    list->DeleteDataset(-1);
    // A list that holds the series being recorded stays (the main object
    // keeps it), the datasets it had stored go.
    if (list->GetCount() == 0) main->RemoveDataList(list);
    // The journal is brought in line with what remains after the erase.
    main->SyncJournal();
    // Refills the tree that was cleared above.
    RebuildTree();
}

// ---- export ------------------------------------------------------------------------------

void TOrvMainForm::DatabaseExportToFileExecute() {
    OrvMainObject* main = MainObject();
    OrvDataList* list = main ? main->CurrentDataList() : nullptr;
    if (!list) return;
    TDlgExportList& chooser = MadeOnce(m_pDlgExportList);
    chooser.SetDataList(list);
    chooser.setWindowTitle(QStringLiteral("Export"));
    if (chooser.exec() != QDialog::Accepted) return;
    // The file is chosen only after the datasets; cancelling at either step writes nothing.
    const std::optional<std::filesystem::path> file = ChooseExportFile();
    if (!file) return;

    ExportRunResult result;
    {
        WaitCursor wait;
        // The split question is passed in so the run can ask it in the middle, while the hourglass
        // is up.
        result = ExportRun(*list, *file, AskExportSplit());
    }
    // datasetIndex names the dataset that stopped the run; when GetDataset finds none,
    // ReportExportRun prints "?" for its number.
    ReportExportRun(result, *file, list->GetDataset(result.datasetIndex));
    // What is exported now needs no safety copy any more.
    main->SyncJournal();
    RefreshView();
}

void TOrvMainForm::DatabaseExportRangeExecute() {
    OrvMainObject* main = MainObject();
    OrvDataList* list = main ? main->CurrentDataList() : nullptr;
    // Only a recorded series has a stretch to export; any other current dataset gives null here.
    auto* series = dynamic_cast<OrvAutoDataset*>(list ? list->GetCurrent() : nullptr);
    // InstalledViewPage makes the graph page if its tab was never shown, so a shown range can be
    // asked for.
    const auto* graph = dynamic_cast<const ChartGraphPage*>(InstalledViewPage(eSheetGraph));
    // The shown times are asked for only when there is both a series and a graph page; otherwise
    // RangeToExportOf gets none.
    const std::optional<AxisRange> shown =
        series && graph ? graph->Chart().ShownTimesOf(*series) : std::nullopt;
    const RangeToExport range = RangeToExportOf(series, shown);
    // Without samples the user is told the reason RangeToExportOf gave, and no file dialog opens.
    if (!range.samples) {
        ShowMessageBox(this, kErrorCaption, range.refusal + "\nNothing was written.",
                       MessageButtons::Ok, MessageKind::Error);
        return;
    }
    const std::optional<std::filesystem::path> file = ChooseExportFile();
    if (!file) return;
    ExportRunResult result;
    {
        WaitCursor wait;
        result = ExportSeriesRange(*list, *series, *range.samples, *file, AskExportSplit());
    }
    // The series is passed as the dataset to name if the run was stopped by one too large. Unlike
    // the full export, the journal is not synced here.
    ReportExportRun(result, *file, series);
}

std::optional<std::filesystem::path> TOrvMainForm::ChooseExportFile() {
    // The format dialog's answer is not checked: closing it still leads on to the file dialog.
    if (TDlgExportFormat::ShowExportDlg()) MadeOnce(m_pDlgExportFormat).exec();
    if (SaveDialog().exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = SaveDialog().selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    // encodeName gives the file system's encoding of the chosen name.
    const std::filesystem::path file(QFile::encodeName(chosen.front()).toStdString());

    // The clash matters only for CSV files, and it is checked after the file is chosen, so the
    // user can change the format and export again.
    if (IsCsvFileName(file) && ExportSeparatorsClash()) {
        const std::string mark = GetExportFormat(ExportFormatKind::DecimalSeparator, true);
        ShowMessageBox(this, kErrorCaption,
                       "The columns are separated by \"" + mark +
                           "\", which is also the decimal point: no spreadsheet could tell "
                           "the columns apart.\nChoose another column separator or decimal "
                           "point under \"Export format\". Nothing was written.",
                       MessageButtons::Ok, MessageKind::Error);
        return std::nullopt;
    }
    return file;
}

std::function<bool()> TOrvMainForm::AskExportSplit() {
    // The run calls this while a WaitCursor is active. It pops that hourglass, asks, then pushes
    // one back, so the WaitCursor's destructor still pops a matching cursor. It captures the
    // window, so it must only be called while the window lives.
    return [this] {
        QApplication::restoreOverrideCursor();
        const bool split =
            m_pHost->ShowMessage(kWarningCaption, kExportSplitQuestion, MessageButtons::OkCancel,
                                 MessageKind::Warning) == MessageAnswer::Ok;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return split;
    };
}

void TOrvMainForm::ReportExportRun(const ExportRunResult& result, const std::filesystem::path& file,
                                   const OrvDataset* tooLarge) {
    // Any status other than these three shows nothing.
    if (result.status == ExportRunResult::eDatasetTooLarge) {
        const std::string number = tooLarge ? std::to_string(tooLarge->GetMemNumber()) : "?";
        ShowMessageBox(this, kErrorCaption,
                       "Dataset #" + number +
                           " alone needs more than 65535 lines and cannot be exported. The "
                           "datasets before it were written.",
                       MessageButtons::Ok, MessageKind::Error);
    } else if (result.status == ExportRunResult::eRefused) {
        ShowMessageBox(this, kErrorCaption,
                       result.error +
                           (result.refusedForPictures
                                ? " Choose another date and time format under \"Export format\"."
                                : "") +
                           "\nNothing was written.",
                       MessageButtons::Ok, MessageKind::Error);
    } else if (result.status == ExportRunResult::eWriteFailed) {
        // With no error text the sentence ends at the file name; otherwise the text follows a
        // colon.
        ShowMessageBox(this, kErrorCaption,
                       "The export file could not be written (" + Native(file) + ")" +
                           (result.error.empty() ? std::string(".") : ": " + result.error),
                       MessageButtons::Ok, MessageKind::Error);
    }
}

// ---- picture, printing ---------------------------------------------------------------------

void TOrvMainForm::DatabaseExportToClipbExecute() {
    const QImage picture = MakeViewBitmap();
    // With no dataset shown the picture is null and the clipboard keeps what it had.
    if (!picture.isNull()) QApplication::clipboard()->setImage(picture);
}

QPrinter& TOrvMainForm::Printer() {
    // Made on first use and kept, so what the print and page setup dialogs chose holds for later
    // prints and previews.
    if (!m_pPrinter) {
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_pPrinter->setPageLayout(ReportPageLayout());
    }
    return *m_pPrinter;
}

void TOrvMainForm::PrintOptionsBeforePrinting() {
    // The print options dialog comes first unless the stored setting turns it off.
    if (ReadRegInt(reg::kShowPrnOptDlg, reg::kShowPrnOptDlgDefault) != 0) PrintOptionsExecute();
}

// The picture is composed right before the page is laid out, so the page shows
// the view as it is now. Without a dataset shown the page keeps the picture of
// the previous print (an empty page the first time).
void TOrvMainForm::PrintViewPicture(QPrinter& printer) {
    const QImage picture = MakeViewBitmap();
    if (!picture.isNull()) m_LastPrintPicture = picture;
    if (!PaintReport(printer, m_LastPrintPicture)) {
        // A print to a file names the file; otherwise the message names the printer.
        const QString target = printer.outputFileName().isEmpty()
                                   ? QStringLiteral("the printer \"%1\"").arg(printer.printerName())
                                   : QDir::toNativeSeparators(printer.outputFileName());
        m_pHost->ShowMessage(kErrorCaption,
                             "The page could not be printed on " + target.toLatin1().toStdString() +
                                 ".",
                             MessageButtons::Ok, MessageKind::Error);
    }
}

void TOrvMainForm::DatabasePrintExecute() {
    PrintOptionsBeforePrinting();
    QPrintDialog dialog(&Printer(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted) return;
    // The hourglass starts only after the print dialog closes, so it never covers the dialog.
    WaitCursor wait;
    PrintViewPicture(Printer());
}

void TOrvMainForm::DatabasePreviewExecute() {
    PrintOptionsBeforePrinting();
    WaitCursor wait;
    // The preview calls back to paint its pages, so each page gets a freshly composed picture of
    // the view.
    MadeOnce(m_pPreviewForm).ShowReport(Printer(), [this](QPrinter& printer) {
        PrintViewPicture(printer);
    });
}

void TOrvMainForm::OrvPrintSetupExecute() {
    // The page setup edits the kept printer, so its layout holds for the next print and preview.
    QPageSetupDialog dialog(&Printer(), this);
    dialog.exec();
}

// ---- analyser dialogs ------------------------------------------------------------------------

void TOrvMainForm::OrvShowServiceExecute() {
    OrvMainObject* main = MainObject();
    if (!main) return;
    std::vector<std::string> lines;
    // When the main object has no lines to give, an information box replaces the dialog.
    if (!main->DeviceInfoLines(lines)) {
        // Said rather than doing nothing, so that the menu item does not look broken.
        m_pHost->ShowMessage(kWarningCaption, "The analyser gives no service information.",
                             MessageButtons::Ok, MessageKind::Information);
        return;
    }
    TDlgService& service = MadeOnce(m_pDlgService);
    // The lines are set on each call because the dialog is kept and would otherwise show the last
    // ones.
    service.SetServiceLines(lines);
    service.exec();
}

void TOrvMainForm::OrvCommunicationExecute() {
    if (MadeOnce(m_pDlgCommunication).exec() != QDialog::Accepted) return;
    // The main object is told only after an accepted dialog; with no main object, the settings go
    // no further.
    if (OrvMainObject* main = MainObject()) main->CommunicationChanged();
}

} // namespace ombrix
