// The data tree and the view panel of the main window: filling and sorting the
// tree, following its selection, showing the current dataset on the pages of
// its kind, and the picture of the active view.

#include "mainwindow/TOrvMainForm.h"

#include "core/OrvMainObject.h"
#include "core/base/FlagScope.h"
#include "core/base/FormatSettings.h"
#include "core/base/SettingsStore.h"
#include "core/host/ProgramText.h"
#include "datasets/OrvDataList.h"
#include "mainwindow/DataTreeModel.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/charts/OrvChart.h"
#include "mainwindow/charts/ViewPage.h"
#include "mainwindow/pages/ViewPageControl.h"
#include "mainwindow/views/MatrixSelection.h"
#include "presentation/ViewSetupStruct.h"

#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTreeView>

#include <utility>

namespace ombrix {

namespace {

// The order in which the pages are filled, and in which they take new settings.
constexpr int kFillOrder[] = {eSheetValue,     eSheetGraph,    eSheetHistogram,
                              eSheetStatistic, eSheetAxis,     eSheetPlane,
                              eSheetHarmonics, eSheetPeakList, eSheetFFT};
// The pages that take view settings, in this order. Value and statistic pages have none.
constexpr int kSettingsOrder[] = {eSheetGraph,     eSheetHistogram, eSheetFFT,  eSheetPeakList,
                                  eSheetHarmonics, eSheetAxis,      eSheetPlane};

// An empty memo gives no lines at all, not one empty line, so its block in the picture is just the
// separating empty line.
QStringList MemoLines(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void SetTextIfChanged(QPlainTextEdit* memo, const QString& text) {
    // A comment being typed keeps its cursor when a live refresh comes by.
    if (memo->toPlainText() != text) memo->setPlainText(text);
}

} // namespace

// ---- tree ----------------------------------------------------------------------------

void TOrvMainForm::ClearTree() {
    m_Tree.Clear();
}

void TOrvMainForm::RefreshTree() {
    OrvMainObject* main = MainObject();
    if (!main) return;
    // Every tree text is in the user's conventions, also when a live block
    // read on this thread has the analyser's in force.
    const ThreadFormatSettings regional(RegionalFormat());
    auto fill = [&] {
        for (const auto& list : main->DataLists())
            list->FillTree(m_Tree);
    };
    // An empty tree is filled through the model in one go. A filled tree is updated in place:
    // every list's FillTree runs again on each refresh.
    if (m_Tree.NodeCount() == 0)
        m_pTreeModel->FillAtOnce(fill);
    else
        fill();
}

void TOrvMainForm::RebuildTree() {
    ClearTree();
    m_pTreeProxy->Unsort();
    RefreshTree();
    SelectCurrentNode();
    RefreshView();
}

void TOrvMainForm::RefreshTreeAndView() {
    RefreshTree();
    RefreshView();
}

void TOrvMainForm::SelectCurrentNode() {
    OrvMainObject* main = MainObject();
    if (!main) return;
    // Prefers the node of the current dataset. If there is none, it takes the first dataset of the
    // first list that has one. An empty program leaves the selection as it is.
    const DataTreeNode* node = nullptr;
    if (OrvDataset* current = main->CurrentDataset()) node = m_Tree.FindFirst(current);
    if (!node) {
        for (const auto& list : main->DataLists()) {
            if (OrvDataset* first = list->GetDataset(0)) {
                node = m_Tree.FindFirst(first);
                break;
            }
        }
    }
    if (!node) return;
    const QModelIndex index = m_pTreeProxy->IndexOf(node);
    m_pTreeViewDatabase->setCurrentIndex(index);
    m_pTreeViewDatabase->scrollTo(index);
}

void TOrvMainForm::TreeCurrentChanged() {
    OrvMainObject* main = MainObject();
    const DataTreeNode* node = m_pTreeProxy->NodeOf(m_pTreeViewDatabase->currentIndex());
    OrvDataset* dataset = node ? node->Dataset() : nullptr;
    // A node without a dataset, such as a list node, or the dataset that is already current,
    // changes nothing and triggers no refresh.
    if (!main || !dataset || dataset == main->CurrentDataset()) return;
    main->SelectDataList(dataset);
    RefreshView();
}

void TOrvMainForm::TreeExpanded(const QModelIndex& index) {
    DataTreeNode* node = m_pTreeProxy->NodeOf(index);
    OrvDataset* dataset = node ? node->Dataset() : nullptr;
    // A dataset's children are built only on its first expansion; GetExpanded stops repeats.
    if (dataset && !dataset->GetExpanded()) {
        const ThreadFormatSettings regional(RegionalFormat());
        dataset->ExpandNode(m_Tree, node);
    }
}

void TOrvMainForm::SortTree(TreeSortKey key, const char* actionName) {
    m_pTreeProxy->SortBy(key);
    Action(actionName)->setChecked(true);
    // Keeps the current row in sight after the rows move.
    m_pTreeViewDatabase->scrollTo(m_pTreeViewDatabase->currentIndex());
}

// ---- view panel ------------------------------------------------------------------------

void TOrvMainForm::RefreshView() {
    // The pages and memo updates below may call back into RefreshView; the flag turns those nested
    // calls into no-ops.
    if (m_bRefreshingView) return;
    FlagScope refreshing(m_bRefreshingView);
    OrvMainObject* main = MainObject();
    OrvDataList* list = main ? main->CurrentDataList() : nullptr;
    OrvDataset* dataset = list ? list->GetCurrent() : nullptr;
    // B follows "Second marker" before any page looks at the dataset.
    if (dataset)
        SyncSecondCursor(*dataset, m_bSecondMarker && ViewSetup().GetMarkerVisible(),
                         dataset == list->GetLive());
    // With no dataset, or a fill that threw, the error sheet becomes the view sheet and both
    // selection boxes are hidden.
    if (!dataset || !FillPages(*list, *dataset)) {
        m_nViewSheet = eSheetViewError;
        m_pGroupBoxPlaneSel->hide();
        m_pGroupBoxAxisSel->hide();
    }
    m_pPageControlView->ActivatePage(m_nViewSheet);
    ShowEmptyPanel(dataset == nullptr);
    // The prompt depends on whether the database is shown, the function mode and the FFT state.
    if (!dataset)
        m_pPanelViewCaption->setText(
            QString::fromLatin1(EmptyViewPrompt(IsDatabaseView(), m_nFunctionMode, m_nFftState)));
    ScheduleActionUpdate();
}

bool TOrvMainForm::FillPages(OrvDataList& list, OrvDataset& dataset) {
    try {
        const Code kind = dataset.GetDataType();
        // Comparing the page sets before and after lets PageForNewKind choose a page to open when
        // the dataset's kind changes the shown pages.
        const PageVisibility before = m_pPageControlView->Visibility();
        const PageVisibility after = PagesForKind(kind, &dataset == list.GetLive());
        m_pPageControlView->SetVisibility(after);
        if (const std::optional<int> page = PageForNewKind(kind, before, after))
            m_pPageControlView->ActivatePage(*page);
        {
            // While set, MemoCommentChange ignores these programmatic edits, so filling never
            // writes the comment back into the dataset.
            FlagScope filling(m_bFillingMemos);
            SetTextIfChanged(m_pMemoInfo, FromProgramText(list.GetDescription()));
            SetTextIfChanged(m_pMemoComment, FromProgramText(dataset.GetComment()));
        }
        // The active page is settled, and m_nViewSheet set, before any page is filled.
        PageControlViewChange();
        for (int sheet : kFillOrder) {
            // Hidden pages are not filled; they are filled once a later refresh shows them.
            if (!m_pPageControlView->IsPageShown(sheet)) continue;
            if (ViewPage* page = InstalledViewPage(sheet)) page->Fill(list, dataset);
        }
        m_pPageControlView->update();
        return true;
    } catch (...) {
        // The next refresh tries again; until then the error page stands.
        return false;
    }
}

void TOrvMainForm::PageControlViewChange() {
    // The view stays on the error sheet until a settled page is known.
    m_nViewSheet = eSheetViewError;
    const int active = m_pPageControlView->ActivePage();
    const int settled = SettledPage(active, m_pPageControlView->Visibility());
    if (settled != active) m_pPageControlView->ActivatePage(settled);
    m_nViewSheet = settled;

    OrvMainObject* main = MainObject();
    const OrvDataset* dataset = main ? main->CurrentDataset() : nullptr;
    const SelectionGroups groups =
        SelectionGroupsFor(m_nViewSheet, dataset && dataset->GetDataType() == eMatrix);
    m_pGroupBoxPlaneSel->setVisible(groups.planeGroup);
    m_pGroupBoxAxisSel->setVisible(groups.axisGroup);
    // Of the pages, only axis and plane get Activated here.
    if (m_nViewSheet == eSheetAxis || m_nViewSheet == eSheetPlane) {
        if (ViewPage* page = InstalledViewPage(m_nViewSheet)) page->Activated();
    }
    ScheduleActionUpdate();
}

void TOrvMainForm::ShowEmptyPanel(bool empty) {
    m_pMemoInfo->setVisible(!empty);
    m_pMemoComment->setVisible(!empty);
    m_pPageControlView->setVisible(!empty);
    m_pPanelViewCaption->setVisible(empty);
}

void TOrvMainForm::MemoCommentChange() {
    if (m_bFillingMemos) return;
    OrvMainObject* main = MainObject();
    OrvDataset* dataset = main ? main->CurrentDataset() : nullptr;
    if (!dataset) return;
    QString refused;
    // The converted text is stored even when characters were refused. It then lacks them, matching
    // what RefuseCommentCharacters puts into the box.
    std::string comment = ToProgramText(m_pMemoComment->toPlainText(), &refused);
    if (!refused.isEmpty()) RefuseCommentCharacters(refused);
    dataset->SetComment(std::move(comment));
}

void TOrvMainForm::RefuseCommentCharacters(const QString& refused) {
    // The comment is stored in the 8-bit texts of the transfer files: what
    // they cannot hold leaves the box at once, and the status line says so,
    // instead of turning into question marks on the way.
    QTextCursor cursor = m_pMemoComment->textCursor();
    const QString text = m_pMemoComment->toPlainText();
    // The new cursor position is the length of the text before the cursor after the same
    // conversion. If the cursor stood at 5 with one refused character before it, it goes to 4,
    // still behind the same characters.
    const int position =
        static_cast<int>(FromProgramText(ToProgramText(text.left(cursor.position()))).size());
    {
        // Guards the rewrite so it does not re-enter MemoCommentChange and refuse a second time.
        FlagScope filling(m_bFillingMemos);
        m_pMemoComment->setPlainText(FromProgramText(ToProgramText(text)));
    }
    cursor = m_pMemoComment->textCursor();
    cursor.setPosition(position);
    m_pMemoComment->setTextCursor(cursor);
    StatusLine().SetHintText(QStringLiteral("A comment cannot hold %1: left out").arg(refused));
}

void TOrvMainForm::ApplyViewSettings() {
    for (int sheet : kSettingsOrder)
        if (ViewPage* page = MadeViewPage(sheet)) page->ApplyViewSettings();
    m_Zoom.SettingsApplied();
    RefreshView();
}

// ---- view actions -------------------------------------------------------------------------

void TOrvMainForm::ViewZoomOutExecute() {
    // The page zooms out only when the zoom state allows it for this sheet.
    if (m_Zoom.ZoomOut(m_nViewSheet)) {
        if (ViewPage* page = InstalledViewPage(m_nViewSheet)) page->ZoomOut();
    }
}

void TOrvMainForm::SetSecondMarker(bool on) {
    m_bSecondMarker = on;
    RefreshView();
}

void TOrvMainForm::ViewMarkerExecute() {
    // Toggles the marker in the shared view setup; every page then takes the change through
    // ApplyViewSettings.
    ViewSetup().SetMarkerVisible(!ViewSetup().GetMarkerVisible());
    ApplyViewSettings();
}

// ---- picture of the view --------------------------------------------------------------------

QImage TOrvMainForm::MakeViewBitmap() {
    // When the memo is not visible, the empty panel is shown, and there is nothing to picture: the
    // result is a null image.
    if (!m_pMemoInfo->isVisibleTo(m_pPanelView)) return {};
    QWidget* source = m_pViewSheets[static_cast<std::size_t>(m_nViewSheet)];
    OrvChart* chart = nullptr;
    // On sheets not pictured as a page, the page may name a narrower source. If that source is a
    // chart, it is drawn instead of grabbed.
    if (!PicturedAsPage(m_nViewSheet)) {
        if (ViewPage* page = InstalledViewPage(m_nViewSheet))
            if (QWidget* pictured = page->PictureSource()) source = pictured;
        chart = qobject_cast<OrvChart*>(source);
    }
    // A chart is drawn alone at its own size; a page as it is painted.
    const QPixmap page = chart ? QPixmap() : source->grab();
    const QSize viewSize = chart ? chart->size() : page.deviceIndependentSize().toSize();

    QStringList lines;
    auto addBlock = [&lines](const QStringList& block) {
        lines += block;
        lines += QString(); // the empty line after each block
    };
    // Each enabled memo adds its lines and one empty line. For example, 2 info lines and an empty
    // comment give 2 + 1 + 0 + 1 = 4 lines.
    if (ReadRegInt(reg::kPrnOptInfo, reg::kPrnOptInfoDefault) != 0)
        addBlock(MemoLines(m_pMemoInfo));
    if (ReadRegInt(reg::kPrnOptComment, reg::kPrnOptCommentDefault) != 0)
        addBlock(MemoLines(m_pMemoComment));

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    const QFontMetrics metrics(font);
    // The width is the larger of the view and the widest text line. The height is the text lines
    // stacked above the view.
    int width = viewSize.width();
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int textHeight = static_cast<int>(lines.size()) * metrics.height();

    QImage picture(width, textHeight + viewSize.height(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QCPPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = 0;
    for (const QString& line : lines) {
        // Text is placed by its baseline, so each line starts one ascent below its top.
        painter.drawText(0, y + metrics.ascent(), line);
        y += metrics.height();
    }
    if (chart) {
        // The chart draws below the text at its own widget size.
        painter.translate(0, y);
        chart->DrawPicture(painter, viewSize);
    } else {
        // The grabbed page is drawn at its device-independent size below the text.
        painter.drawPixmap(QRect(QPoint(0, y), viewSize), page);
    }
    return picture;
}

} // namespace ombrix
