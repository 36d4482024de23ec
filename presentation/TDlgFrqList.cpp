/*
 * Builds one labelled edit per entry of the frequency list, fills the edits from the stored list
 * each time the dialog is shown, and writes them back on OK. Each edit is range-checked against
 * the bounds when it is left and again on OK. The caller calls SetFrequencies and SetBounds before
 * showing and reads Frequencies after the dialog is accepted.
 */
#include "presentation/TDlgFrqList.h"

#include "core/base/Ombrix.h"
#include "core/windows/CheckRange.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ombrix {

namespace {

constexpr const char* kUnit = "Hz";

QString LabelOf(int index) {
    // Only the last index, kFrequencyListSize - 1, is the variable frequency; every other entry is
    // labelled by its index, so index 2 reads "List index 2".
    return index == kFrequencyListSize - 1 ? QStringLiteral("var. frequency")
                                           : QStringLiteral("List index %1").arg(index);
}

} // namespace

TDlgFrqList::TDlgFrqList(QWidget* parent) : TOrvDialog(parent) {
    setObjectName(QStringLiteral("DlgFrqList"));
    setWindowTitle(QStringLiteral("Frequency List"));
    SetHelpContext(kHelpContext);

    auto* fields = new QFormLayout;
    for (int i = 0; i < kFrequencyListSize; ++i) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("EditFrq%1").arg(i));
        edit->setMinimumWidth(110);
        m_pEditFrq[static_cast<std::size_t>(i)] = edit;
        // `i` is captured by value, so each edit checks its own entry when editing finishes.
        connect(edit, &QLineEdit::editingFinished, this, [this, i] { EditFrqExit(i); });
        auto* label = new QLabel(LabelOf(i));
        label->setBuddy(edit);
        fields->addRow(label, edit);
    }

    auto* ok = MakeOkButton(false);
    connect(ok, &QPushButton::clicked, this, &TDlgFrqList::OKBtnClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(MakeCancelButton());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    FixSizeToLayout();
}

void TDlgFrqList::SetBounds(double lower, double upper) {
    m_dLower = lower;
    m_dUpper = upper;
}

void TDlgFrqList::showEvent(QShowEvent* event) {
    FormShow();
    TOrvDialog::showEvent(event);
}

void TDlgFrqList::FormShow() {
    for (std::size_t i = 0; i < m_pEditFrq.size(); ++i) {
        const std::string text = FormatValue(m_Frequencies[i], kUnit);
        // The formatted text is kept so OK can tell whether the user touched the field.
        m_ShownTexts[i] = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
        m_pEditFrq[i]->setText(m_ShownTexts[i]);
    }
    m_pEditFrq[0]->setFocus();
    // Selecting the text means the first keystroke replaces the shown value.
    m_pEditFrq[0]->selectAll();
}

bool TDlgFrqList::EditFrqExit(int index) {
    // The result is true only when the field's value lies between m_dLower and m_dUpper; OK stops
    // on the first false.
    return CheckRange(m_pEditFrq[static_cast<std::size_t>(index)], m_dLower, m_dUpper, kUnit, false,
                      0);
}

void TDlgFrqList::OKBtnClick() {
    // OK pressed with Enter never leaves the field: every entry is checked
    // here as well, so no frequency outside the bounds reaches the analyser.
    for (int i = 0; i < kFrequencyListSize; ++i)
        if (!EditFrqExit(i)) return;
    // Only fields whose text differs from what FormShow wrote are parsed, so formatting round-off
    // never changes an untouched frequency.
    for (std::size_t i = 0; i < m_pEditFrq.size(); ++i) {
        const QString text = m_pEditFrq[i]->text();
        if (text != m_ShownTexts[i])
            m_Frequencies[i] = ParseValue(text.toLatin1().toStdString(), false);
    }
    accept();
}

} // namespace ombrix
