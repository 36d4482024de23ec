/*
 * Keeps one page's combo of figure ranges in step with the state that both pages share. Show
 * rebuilds the items from the series and from the span the graph shows, then returns what the page
 * covers. A pick by the user writes the shared choice and asks for a new showing of the view,
 * which leads back to Show on the pages.
 */
#include "mainwindow/pages/FiguresRangeBox.h"

#include "datasets/OrvAutoDataset.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace ombrix {

FiguresRangeBox::FiguresRangeBox(Shared& shared, const char* comboName, QWidget* parent)
    : QWidget(parent), m_Shared(shared) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Figures of:"));
    m_pCombo = new QComboBox;
    m_pCombo->setObjectName(QString::fromLatin1(comboName));
    m_pCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caption->setBuddy(m_pCombo);
    row->addWidget(caption);
    row->addWidget(m_pCombo);
    row->addStretch(1);
    // The box stays hidden until Show finds more than one choice.
    setVisible(false);
    connect(m_pCombo, &QComboBox::activated, this, [this](int index) { Chosen(index); });
}

CoveredSamples FiguresRangeBox::Show(OrvDataset& dataset) {
    auto* series = dynamic_cast<OrvAutoDataset*>(&dataset);
    if (!series) {
        setVisible(false);
        return {};
    }
    // The graph-times callback is optional; without it, no graph span goes to the range rules.
    const std::optional<AxisRange> graphTimes =
        m_Shared.graphTimes ? m_Shared.graphTimes(dataset) : std::nullopt;
    const FiguresRangeOffer offer = FiguresRangeOfferFor(*series, graphTimes);
    const std::vector<FiguresRange> choices = FiguresRangeChoices(offer);
    const CoveredSamples covered = CoveredSamplesOf(*series, m_Shared.chosen, offer);

    // Chosen returns at once while this flag is set, so rebuilding the items never writes the
    // shared choice or asks for a new showing.
    m_bFilling = true;
    m_pCombo->clear();
    for (FiguresRange choice : choices) {
        m_pCombo->addItem(QString::fromLatin1(FiguresRangeText(choice)), static_cast<int>(choice));
        if (choice == covered.range) m_pCombo->setCurrentIndex(m_pCombo->count() - 1);
    }
    m_bFilling = false;
    setVisible(choices.size() > 1);
    return covered;
}

void FiguresRangeBox::Chosen(int index) {
    if (m_bFilling || index < 0) return;
    // The item data holds the enum value stored as an int by addItem above.
    m_Shared.chosen = static_cast<FiguresRange>(m_pCombo->itemData(index).toInt());
    if (m_Shared.refreshView) m_Shared.refreshView();
}

} // namespace ombrix
