/*
 * Builds the Statistic page's panel, made of a range chooser, a group of figures with an editable
 * threshold and a time group, and fills it from a dataset. Fill asks the range box which stretch
 * of the dataset it covers. It takes the page texts either from the range figures of those samples
 * or from the whole dataset and the grid selection, blanks the figures when a range has no
 * samples, and copies each text into its label. Finishing an edit of the threshold runs
 * EditStatisticThresholdExit. That method checks the entry against the limit for the dataset's
 * value class, stores it and calls the refresh callback, so that Fill then shows the stored value.
 */
#include "mainwindow/pages/StatisticPage.h"

#include "core/OrvMainObject.h"
#include "core/windows/CheckRange.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvNormalDataset.h"
#include "mainwindow/views/StatisticView.h"
#include "presentation/ViewSetupStruct.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ombrix {

namespace {

// The value labels and the threshold edit share this minimum width, so the right-aligned figures
// line up in one column.
constexpr int kValueColumnWidth = 140;

// Creates an empty, right-aligned label for one figure; the object name lets the label be found by
// name.
QLabel* ValueLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(kValueColumnWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// rowCount() gives the row after the last one used, so caption and value pairs stack in the order
// of the calls.
void AddRow(QGridLayout* grid, const char* caption, QWidget* value) {
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
    grid->addWidget(value, row, 1);
}

// Page texts are converted one byte per character (Latin-1).
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text);
}

// Only a normal dataset supplies a unit text; every other kind passes an empty unit to CheckRange.
std::string UnitText(OrvDataset& dataset) {
    const auto* normal = dynamic_cast<const OrvNormalDataset*>(&dataset);
    return normal ? normal->GetUnitText() : std::string();
}

} // namespace

// Widgets go into a single column at the panel's left: range box, selection caption, values, then
// time. The trailing stretches keep that column at the top left when the panel grows.
StatisticViewPage::StatisticViewPage(SelectionSource selection, std::function<void()> refreshView,
                                     FiguresRangeBox::Shared& ranges)
    : m_Selection(std::move(selection)), m_RefreshView(std::move(refreshView)) {
    m_pPanel = new QWidget;
    m_pPanel->setObjectName(QStringLiteral("PanelStatistic"));
    m_pRangeBox = new FiguresRangeBox(ranges, "ComboBoxStatisticRange");

    auto* values = new QGroupBox(QStringLiteral("Values"));
    values->setObjectName(QStringLiteral("GroupBoxStatisticValues"));
    auto* valueGrid = new QGridLayout;
    m_pLabelStatisticNbrOfVal = ValueLabel("LabelStatisticNbrOfVal");
    m_pLabelStatisticMinVal = ValueLabel("LabelStatisticMinVal");
    m_pLabelStatisticMaxVal = ValueLabel("LabelStatisticMaxVal");
    m_pLabelStatisticMeanVal = ValueLabel("LabelStatisticMeanVal");
    m_pLabelStatisticVarianz = ValueLabel("LabelStatisticVarianz");
    m_pLabelStatisticStdAb = ValueLabel("LabelStatisticStdAb");
    m_pLabelStatisticOverThreshold = ValueLabel("LabelStatisticOverThreshold");
    m_pEditStatisticThreshold = new QLineEdit;
    m_pEditStatisticThreshold->setObjectName(QStringLiteral("EditStatisticThreshold"));
    m_pEditStatisticThreshold->setAlignment(Qt::AlignRight);
    m_pEditStatisticThreshold->setMinimumWidth(kValueColumnWidth);
    AddRow(valueGrid, "No. of values:", m_pLabelStatisticNbrOfVal);
    AddRow(valueGrid, "Min value:", m_pLabelStatisticMinVal);
    AddRow(valueGrid, "Max value:", m_pLabelStatisticMaxVal);
    AddRow(valueGrid, "Mean value:", m_pLabelStatisticMeanVal);
    AddRow(valueGrid, "Variance:", m_pLabelStatisticVarianz);
    AddRow(valueGrid, "Standard deviation:", m_pLabelStatisticStdAb);
    AddRow(valueGrid, "Values over threshold:", m_pLabelStatisticOverThreshold);
    AddRow(valueGrid, "Threshold:  ", m_pEditStatisticThreshold);
    // The note on flagged values spans both columns below the last row and uses 85 percent of the
    // default point size.
    m_pLabelInvalidData = new QLabel(QString::fromLatin1(kStatisticFlaggedNote));
    m_pLabelInvalidData->setObjectName(QStringLiteral("LabelInvalidData"));
    m_pLabelInvalidData->setWordWrap(true);
    QFont small = m_pLabelInvalidData->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_pLabelInvalidData->setFont(small);
    valueGrid->addWidget(m_pLabelInvalidData, valueGrid->rowCount(), 0, 1, 2);
    values->setLayout(valueGrid);

    m_pGroupBoxStatisticTime = new QGroupBox(QStringLiteral("Time"));
    m_pGroupBoxStatisticTime->setObjectName(QStringLiteral("GroupBoxStatisticTime"));
    auto* timeGrid = new QGridLayout;
    m_pLabelStatisticStartTime = ValueLabel("LabelStatisticStartTime");
    m_pLabelStatisticStopTime = ValueLabel("LabelStatisticStopTime");
    m_pLabelStatisticInterval = ValueLabel("LabelStatisticInterval");
    m_pLabelStatisticMeasLength = ValueLabel("LabelStatisticMeasLength");
    AddRow(timeGrid, "Start time: ", m_pLabelStatisticStartTime);
    AddRow(timeGrid, "Stop time:", m_pLabelStatisticStopTime);
    AddRow(timeGrid, "Time interval: ", m_pLabelStatisticInterval);
    AddRow(timeGrid, "Meas. length: ", m_pLabelStatisticMeasLength);
    m_pGroupBoxStatisticTime->setLayout(timeGrid);

    m_pLabelStatisticSelection = new QLabel;
    m_pLabelStatisticSelection->setObjectName(QStringLiteral("LabelStatisticSelection"));
    QFont bold = m_pLabelStatisticSelection->font();
    bold.setBold(true);
    m_pLabelStatisticSelection->setFont(bold);
    // Stays hidden until Fill receives a non-empty selection caption.
    m_pLabelStatisticSelection->setVisible(false);

    auto* column = new QVBoxLayout;
    column->addWidget(m_pRangeBox);
    column->addWidget(m_pLabelStatisticSelection);
    column->addWidget(values);
    column->addWidget(m_pGroupBoxStatisticTime);
    column->addStretch(1);
    auto* row = new QHBoxLayout(m_pPanel);
    row->addLayout(column);
    row->addStretch(1);

    // editingFinished fires both on Enter and on loss of focus. Using m_pPanel as the context
    // object ends the connection when the panel is destroyed.
    QObject::connect(m_pEditStatisticThreshold, &QLineEdit::editingFinished, m_pPanel,
                     [this] { EditStatisticThresholdExit(); });
}

void StatisticViewPage::Fill(OrvDataList&, OrvDataset& dataset) {
    // The range box decides the source. With covered samples, the reference cast requires an
    // OrvAutoDataset and the figures cover only those samples. Without them, the whole dataset is
    // used with the grid line or plane that m_Selection returns.
    const CoveredSamples covered = m_pRangeBox->Show(dataset);
    std::optional<StatisticPage> page;
    if (covered.samples)
        page = ShowRangeStatistic(dynamic_cast<OrvAutoDataset&>(dataset), *covered.samples,
                                  ViewSetup());
    else
        page = ShowStatistic(dataset, m_Selection(), ViewSetup());
    // With no page texts, every label keeps what it showed before.
    if (!page) return;
    // Any range other than the whole series is named above the figures.
    if (covered.range != FiguresRange::WholeSeries) {
        page->selectionCaption = covered.caption;
        if (!covered.samples) {
            // A shown range between two samples: no figures rather than the
            // whole series' under the name of the range.
            for (std::string* text :
                 {&page->count, &page->minimum, &page->maximum, &page->mean, &page->variance,
                  &page->standardDeviation, &page->overThreshold})
                text->clear();
            page->flaggedNoteVisible = false;
            page->timeGroupVisible = false;
        }
    }
    m_pLabelStatisticNbrOfVal->setText(Latin1(page->count));
    m_pLabelStatisticMinVal->setText(Latin1(page->minimum));
    m_pLabelStatisticMaxVal->setText(Latin1(page->maximum));
    m_pLabelStatisticMeanVal->setText(Latin1(page->mean));
    m_pLabelStatisticVarianz->setText(Latin1(page->variance));
    m_pLabelStatisticStdAb->setText(Latin1(page->standardDeviation));
    m_pLabelStatisticOverThreshold->setText(Latin1(page->overThreshold));
    // A threshold being typed is not overwritten by a live refresh.
    if (!m_pEditStatisticThreshold->hasFocus()) {
        // Clearing the modified flag keeps this text, which the code set, from being taken as user
        // input by EditStatisticThresholdExit.
        m_pEditStatisticThreshold->setText(Latin1(page->thresholdText));
        m_pEditStatisticThreshold->setModified(false);
    }
    // The flagged-data note and the time group follow the page; Fill hides both for a range
    // without samples.
    m_pLabelInvalidData->setVisible(page->flaggedNoteVisible);
    m_pGroupBoxStatisticTime->setVisible(page->timeGroupVisible);
    m_pLabelStatisticSelection->setText(Latin1(page->selectionCaption));
    // The caption label is shown only when there is a caption, so the whole series with no grid
    // selection hides it.
    m_pLabelStatisticSelection->setVisible(!page->selectionCaption.empty());
    m_pLabelStatisticStartTime->setText(Latin1(page->startTime));
    m_pLabelStatisticStopTime->setText(Latin1(page->stopTime));
    m_pLabelStatisticInterval->setText(Latin1(page->interval));
    m_pLabelStatisticMeasLength->setText(Latin1(page->measuringLength));
}

void StatisticViewPage::EditStatisticThresholdExit() {
    // The message box of a refused value takes the focus, which ends the edit
    // once more; and an edit left unchanged has nothing to store.
    if (m_bChecking || !m_pEditStatisticThreshold->isModified()) return;
    // The threshold belongs to the main object's current dataset, which is fetched here. Without a
    // main object or a current dataset, nothing is checked or stored.
    OrvMainObject* main = MainObject();
    OrvDataset* dataset = main ? main->CurrentDataset() : nullptr;
    if (!dataset) return;
    // The flag is set only around CheckRange and cleared before its result is used, so a later
    // edit is checked again.
    m_bChecking = true;
    // The upper bound depends on the dataset's value class; CheckRange accepts values from 0 up to
    // that bound.
    const double limit = StatisticThresholdLimit(dataset->GetValueClass());
    const bool inRange =
        CheckRange(m_pEditStatisticThreshold, 0, limit, UnitText(*dataset), true, 0);
    m_bChecking = false;
    if (!inRange) return;
    // A value inside the range can still be refused by EnterStatisticThreshold; the edit then
    // keeps its modified text and its focus.
    const RangeCheckResult result =
        EnterStatisticThreshold(FieldText(m_pEditStatisticThreshold), *dataset, ViewSetup());
    if (!result.accepted) return;
    m_pEditStatisticThreshold->setModified(false);
    // Enter keeps the focus in the edit; leaving it lets the refresh show the
    // stored threshold in its own form.
    m_pEditStatisticThreshold->clearFocus();
    // The refresh runs after clearFocus, so the focus test in Fill lets the stored threshold
    // replace the typed text.
    if (m_RefreshView) m_RefreshView();
}

} // namespace ombrix
