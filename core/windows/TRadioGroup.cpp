/*
 * Builds one radio button per item, stacked vertically, and adds each to the button group with its
 * item index as id, so the group's checked id is the item index and its idClicked signal is
 * forwarded as ItemClicked.
 */
#include "core/windows/TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ombrix {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_pGroup(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_pGroup->addButton(button, i);
        m_Buttons.push_back(button);
        layout->addWidget(button);
    }
    connect(m_pGroup, &QButtonGroup::idClicked, this, &TRadioGroup::ItemClicked);
}

int TRadioGroup::ItemIndex() const {
    // checkedId gives -1 when no button is checked, which is the no-choice index.
    return m_pGroup->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < Count()) {
        m_Buttons[static_cast<size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted while every
    // button is cleared and restored afterwards; this path clears nothing when no button was
    // checked.
    m_pGroup->setExclusive(false);
    for (auto* button : m_Buttons)
        button->setChecked(false);
    m_pGroup->setExclusive(true);
}

QString TRadioGroup::ItemText(int index) const {
    return index >= 0 && index < Count() ? m_Buttons[static_cast<size_t>(index)]->text()
                                         : QString();
}

QRadioButton* TRadioGroup::Button(int index) const {
    return index >= 0 && index < Count() ? m_Buttons[static_cast<size_t>(index)] : nullptr;
}

void TRadioGroup::NameItems() {
    for (int i = 0; i < Count(); ++i)
        m_Buttons[static_cast<size_t>(i)]->setObjectName(objectName() + QStringLiteral("Item") +
                                                         QString::number(i));
}

} // namespace ombrix
