/*
 * Shows the peaks of a spectrum in a read-only table. Row 0 holds the column headers and column 0
 * the row titles, and both are marked fixed. The settings' peak count sets the row count and the
 * titles. ShowPeakList fills columns 1 to 3 from row 1 down and blanks any rows left over. The
 * label below the table shows the spectrum's exposure text.
 */
#include "mainwindow/pages/PeakListPage.h"

#include "datasets/OrvVectorDataset.h"
#include "mainwindow/views/PeakListView.h"
#include "presentation/ViewSetupStruct.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

namespace ombrix {

namespace {

constexpr int kColumns = 4;
constexpr int kColumnWidth = 130;
constexpr int kRowHeight = 20;

// Returns the cell's item and creates one when the cell is empty, enabled and selectable but not
// editable. Callers can therefore write text to any cell inside the table.
QTableWidgetItem* Cell(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, column, item);
    }
    return item;
}

void SetText(QTableWidget* grid, int row, int column, const std::string& text) {
    Cell(grid, row, column)->setText(QString::fromLatin1(text));
}

// The fixed row and column look like the titles they are.
void MarkFixed(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* item = Cell(grid, row, column);
    // Fixed cells take the palette's button brush and drop ItemIsSelectable, so they cannot be
    // selected.
    item->setBackground(grid->palette().button());
    item->setFlags(Qt::ItemIsEnabled);
}

} // namespace

PeakListPage::PeakListPage() {
    m_pPanel = new QWidget;
    m_pPanel->setObjectName(QStringLiteral("PanelPeakList"));
    m_pStringGridPeakList = new QTableWidget;
    m_pStringGridPeakList->setObjectName(QStringLiteral("StringGridPeakList"));
    m_pStringGridPeakList->setColumnCount(kColumns);
    // Both headers are hidden because row 0 and column 0 act as the headers.
    m_pStringGridPeakList->horizontalHeader()->hide();
    m_pStringGridPeakList->verticalHeader()->hide();
    m_pStringGridPeakList->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    m_pStringGridPeakList->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Rows keep a fixed height of 20 pixels; columns start at 130 pixels wide.
    m_pStringGridPeakList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pStringGridPeakList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pLabelExposure = new QLabel;
    m_pLabelExposure->setObjectName(QStringLiteral("LabelPeakListExposure"));
    m_pLabelExposure->setWordWrap(true);
    auto* layout = new QVBoxLayout(m_pPanel);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(m_pStringGridPeakList, 1);
    layout->addWidget(m_pLabelExposure);
    ApplyPeakListSettings();
}

QWidget* PeakListPage::Widget() {
    return m_pPanel;
}

void PeakListPage::ApplyViewSettings() {
    m_Exposure.Invalidate();
    ApplyPeakListSettings();
}

void PeakListPage::ApplyPeakListSettings() {
    const PeakListLayout layout = PeakListLayoutFor(ViewSetup().GetPeakCount());
    QTableWidget* grid = m_pStringGridPeakList;
    // The row count comes first, so rows beyond the new count are dropped before row 0 and column
    // 0 are written again.
    grid->setRowCount(layout.rowCount);
    for (int column = 0; column < kColumns; ++column) {
        SetText(grid, 0, column, layout.header[static_cast<std::size_t>(column)]);
        MarkFixed(grid, 0, column);
    }
    for (int row = 1; row < layout.rowCount; ++row) {
        // Titles are indexed from row 1, so rowTitles needs at least rowCount − 1 entries.
        SetText(grid, row, 0, layout.rowTitles[static_cast<std::size_t>(row - 1)]);
        MarkFixed(grid, row, 0);
    }
}

void PeakListPage::Fill(OrvDataList&, OrvDataset& dataset) {
    if (auto* spectrum = dynamic_cast<OrvVectorDataset*>(&dataset)) ShowPeakList(*spectrum);
}

void PeakListPage::ShowPeakList(OrvVectorDataset& spectrum) {
    QTableWidget* grid = m_pStringGridPeakList;
    // PeakListRows gets the table's current row count, header row included, as set by the last
    // settings.
    const std::vector<PeakRow> rows =
        PeakListRows(spectrum, grid->rowCount(), ChosenStandard(ViewSetup()));
    // Peaks start below the header row.
    int row = 1;
    for (const PeakRow& peak : rows) {
        SetText(grid, row, 1, peak.frequencyText);
        SetText(grid, row, 2, peak.valueText);
        SetText(grid, row, 3, peak.shareText);
        ++row;
    }
    // Rows past this spectrum's peaks would otherwise still show the peaks of
    // the spectrum shown before, as if they were this one's.
    for (; row < grid->rowCount(); ++row) {
        SetText(grid, row, 1, {});
        SetText(grid, row, 2, {});
        SetText(grid, row, 3, {});
    }
    // The exposure text is made from the same spectrum and the current settings on each showing.
    m_pLabelExposure->setText(QString::fromLatin1(m_Exposure.TextOf(spectrum, ViewSetup())));
}

} // namespace ombrix
