// "Print survey report...": the datasets ticked in the list, the report in the
// preview with a page for each of them, printed from there as Print prints,
// and the window showing afterwards what it showed before.

#include "MainWindowFixture.h"

#include "mainwindow/charts/SelectionGroupsWidget.h"
#include "print/Preview.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

using namespace ombrix;
using uitest::AnswerNextMessageBox;
using uitest::AnswerNextModal;
using uitest::SeenMessage;

namespace {

// The pages of a PDF file as its page objects count them.
int PdfPageCount(const QString& file) {
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page[^s])"));
    return static_cast<int>(QString::fromLatin1(pdf.readAll()).count(page));
}

class SurveyReport : public uitest::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        QApplication::setQuitOnLastWindowClosed(false);
        StartDatalog();
        WriteRegInt(reg::kShowPrnOptDlg, 0);
    }

    // Ticks exactly `chosen` in the list, then answers the list with `button`.
    std::shared_ptr<uitest::ModalWatch> AnswerList(const std::vector<OrvDataset*>& chosen,
                                                   const char* button, QString* title = nullptr) {
        OrvDataList* list = Main().CurrentDataList();
        for (int i = 0; i < list->GetCount(); ++i)
            list->GetDataset(i)->SetChecked(false);
        for (OrvDataset* dataset : chosen)
            dataset->SetChecked(true);
        return AnswerNextModal([button, title](QWidget* dialog) {
            if (title) *title = dialog->windowTitle();
            if (QString::fromLatin1(button) == QStringLiteral("OKBtn"))
                dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
            else
                static_cast<QDialog*>(dialog)->reject();
        });
    }

    QTemporaryDir m_Folder;
};

TEST_F(SurveyReport, MenuEntryPreviewsAPagePerTickedDatasetAndPrintsThem) {
    QAction* menu = Find<QAction>("MenuDatabase");
    ASSERT_NE(menu, nullptr);
    QMenu* database = menu->menu();
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(database->actions().contains(Action("DatabaseSurvey")));
    EXPECT_EQ(Action("DatabaseSurvey")->text(), QStringLiteral("Print survey report..."));

    // What the window shows before: a series on its page, and the grid line
    // chosen below the pages, which the survey's plane must not leave behind.
    OrvDataset* series = FirstOfKind(eAuto);
    Select(series);
    const MatrixSelection selection = Form().GridSelectionGroups().Selection();
    const int sheet = Form().ViewSheet();

    const std::vector<OrvDataset*> chosen = {FirstOfKind(eVector), FirstOfKind(eMatrix),
                                             FirstOfKind(eNormal)};
    QString title;
    AnswerList(chosen, "OKBtn", &title);
    Trigger("DatabaseSurvey");
    EXPECT_EQ(title, QStringLiteral("Survey report"));

    auto* preview = Form().findChild<TPreviewForm*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    // The summary, then a page for each dataset ticked.
    EXPECT_EQ(preview->Preview()->pageCount(), 4);

    EXPECT_EQ(Main().CurrentDataset(), series);
    EXPECT_EQ(Form().ViewSheet(), sheet);
    EXPECT_EQ(Form().GridSelectionGroups().Selection().Plane(), selection.Plane());
    EXPECT_EQ(Form().GridSelectionGroups().Selection().Axis(), selection.Axis());

    // Printed from the preview through the printer dialog, as Print prints.
    const QString file = m_Folder.filePath(QStringLiteral("survey.pdf"));
    AnswerNextModal([file](QWidget* window) {
        auto* dialog = qobject_cast<QPrintDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(file);
        dialog->done(QDialog::Accepted);
    });
    preview->findChild<QToolButton*>(QStringLiteral("ToolButtonPrint"))->click();
    EXPECT_EQ(PdfPageCount(file), 4);
    EXPECT_EQ(Main().CurrentDataset(), series);

    // A dataset erased while the preview is open drops out of the report at
    // its next update instead of being drawn from freed memory.
    AnswerList({chosen[1]}, "OKBtn");
    Trigger("DatabaseErase");
    ASSERT_EQ(Main().CurrentDataList()->IndexOf(chosen[1]), -1);
    preview->Preview()->updatePreview();
    EXPECT_EQ(preview->Preview()->pageCount(), 3);
    preview->close();

    // The plain preview still shows its one page afterwards.
    Trigger("DatabasePreview");
    EXPECT_EQ(preview->Preview()->pageCount(), 1);
    preview->close();
}

TEST_F(SurveyReport, CancelOrNothingTickedShowsNoReport) {
    AnswerList({FirstOfKind(eNormal)}, "CancelBtn");
    Trigger("DatabaseSurvey");
    // The preview is made when it first shows a report: none, or a hidden one.
    const auto previewShown = [this] {
        auto* preview = Form().findChild<TPreviewForm*>();
        return preview && preview->isVisible();
    };
    EXPECT_FALSE(previewShown());

    auto seen = std::make_shared<SeenMessage>();
    OrvDataList* list = Main().CurrentDataList();
    for (int i = 0; i < list->GetCount(); ++i)
        list->GetDataset(i)->SetChecked(false);
    AnswerNextModal([seen](QWidget* dialog) {
        AnswerNextMessageBox(QMessageBox::Ok, seen);
        dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Trigger("DatabaseSurvey");
    EXPECT_TRUE(seen->seen);
    EXPECT_TRUE(seen->text.contains(QStringLiteral("No dataset is chosen")))
        << seen->text.toStdString();
    EXPECT_FALSE(previewShown());
}

} // namespace
