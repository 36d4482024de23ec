/*
 * Lets the user browse, rename, erase and add the configuration's user setups. FillList rebuilds
 * the list from the configuration each time the dialog is shown and after every save or erase,
 * adding setups in order, so row i of the list is setup i of the configuration. Selecting a row
 * fills the name field and the description, and decides whether that setup may be changed. Setups
 * below OrvConfiguration::kPermanentSetupCount can be neither renamed nor erased. Every handler
 * checks m_pConfiguration first, so without SetConfiguration the dialog shows an empty list.
 */
#include "presentation/TUserSetupDlg.h"

#include "config/ConfigDataStruct.h"
#include "config/OrvConfiguration.h"
#include "core/host/ProgramText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ombrix {

namespace {

// Every string read from the configuration passes through this wrapper around FromProgramText.
QString Latin1(const std::string& text) {
    return FromProgramText(text);
}

} // namespace

TUserSetupDlg::TUserSetupDlg(QWidget* parent) : TOrvDialog(parent) {
    setObjectName(QStringLiteral("UserSetupDlg"));
    setWindowTitle(QStringLiteral("User setup"));
    SetHelpContext(kHelpContext);

    // A one-column tree with no root decoration works as a flat list. In-place editing is off
    // because renaming goes through the name field, and single selection keeps at most one setup
    // selected.
    m_pListViewUserSetupList = new QTreeWidget;
    m_pListViewUserSetupList->setObjectName(QStringLiteral("ListViewUserSetupList"));
    m_pListViewUserSetupList->setHeaderLabels({QStringLiteral("User setups")});
    m_pListViewUserSetupList->setRootIsDecorated(false);
    m_pListViewUserSetupList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pListViewUserSetupList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pListViewUserSetupList->header()->setSectionsMovable(false);
    m_pListViewUserSetupList->setMinimumSize(200, 220);

    m_pMemoDesc = new QPlainTextEdit;
    m_pMemoDesc->setObjectName(QStringLiteral("MemoDesc"));
    m_pMemoDesc->setReadOnly(true);
    m_pMemoDesc->setMinimumWidth(300);

    m_pEditUserSetupName = new QLineEdit;
    m_pEditUserSetupName->setObjectName(QStringLiteral("EditUserSetupName"));
    // The setup's name field of the file and the analyser holds 30 characters.
    m_pEditUserSetupName->setMaxLength(static_cast<int>(kSetupLabelLength));
    auto* nameLabel = new QLabel(QStringLiteral("Name"));
    nameLabel->setBuddy(m_pEditUserSetupName);

    m_pButtonErase = new QPushButton(QStringLiteral("Erase"));
    m_pButtonErase->setObjectName(QStringLiteral("ButtonErase"));
    m_pButtonErase->setAutoDefault(false);

    auto* available = new QGroupBox(QStringLiteral("List of available user setups"));
    auto* availableLayout = new QGridLayout(available);
    // The list spans all three rows of column 0. The description fills row 0 to its right, with
    // the name label, name field and Erase below it.
    availableLayout->addWidget(m_pListViewUserSetupList, 0, 0, 3, 1);
    availableLayout->addWidget(m_pMemoDesc, 0, 1, 1, 3);
    availableLayout->addWidget(nameLabel, 1, 1);
    availableLayout->addWidget(m_pEditUserSetupName, 1, 2);
    availableLayout->addWidget(m_pButtonErase, 1, 3);
    // Row 0 takes the extra height for the description, and column 2 takes the extra width for the
    // name field.
    availableLayout->setRowStretch(0, 1);
    availableLayout->setColumnStretch(2, 1);

    m_pButtonSave = new QPushButton(QStringLiteral("with actual settings"));
    m_pButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    m_pButtonSave->setAutoDefault(false);
    auto* create = new QGroupBox(QStringLiteral("Create new user setup"));
    auto* createLayout = new QHBoxLayout(create);
    createLayout->addWidget(m_pButtonSave);
    createLayout->addStretch(1);

    auto* recall = new QGroupBox(QStringLiteral("Recall selected user setup"));
    auto* recallLayout = new QHBoxLayout(recall);
    recallLayout->addStretch(1);
    recallLayout->addWidget(MakeOkButton());
    recallLayout->addWidget(MakeCancelButton());

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(create, 1);
    bottom->addWidget(recall, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(available, 1);
    layout->addLayout(bottom);

    connect(m_pListViewUserSetupList, &QTreeWidget::itemSelectionChanged, this,
            &TUserSetupDlg::ListViewUserSetupListSelectItem);
    // textEdited fires only on typing, not on the setText that selecting a row performs, so
    // choosing a setup never renames it.
    connect(m_pEditUserSetupName, &QLineEdit::textEdited, this,
            &TUserSetupDlg::EditUserSetupNameChange);
    connect(m_pButtonSave, &QPushButton::clicked, this, &TUserSetupDlg::ButtonSaveClick);
    connect(m_pButtonErase, &QPushButton::clicked, this, &TUserSetupDlg::ButtonEraseClick);
    resize(sizeHint());
}

// Scans the rows from the top; with single selection at most one row is selected. The row index is
// the configuration index, because FillList adds setups in order.
int TUserSetupDlg::SelectedSetup() const {
    for (int i = 0; i < m_pListViewUserSetupList->topLevelItemCount(); ++i)
        if (m_pListViewUserSetupList->topLevelItem(i)->isSelected()) return i;
    return -1;
}

// The list is refilled before the base class shows the dialog, so it matches the configuration at
// each showing.
void TUserSetupDlg::showEvent(QShowEvent* event) {
    FormShow();
    TOrvDialog::showEvent(event);
}

void TUserSetupDlg::FormShow() {
    FillList();
    m_pListViewUserSetupList->setFocus();
}

void TUserSetupDlg::FillList() {
    // Clearing comes first and leaves Erase disabled and the name read-only, which is the state
    // for no selection. With no configuration, the list stays empty.
    m_pListViewUserSetupList->clear();
    m_pEditUserSetupName->clear();
    m_pMemoDesc->clear();
    m_pButtonErase->setEnabled(false);
    m_pEditUserSetupName->setReadOnly(true);
    if (!m_pConfiguration) return;
    for (int i = 0; i < m_pConfiguration->UserSetupCount(); ++i)
        new QTreeWidgetItem(m_pListViewUserSetupList, {Latin1(m_pConfiguration->UserSetupName(i))});
    const int count = m_pListViewUserSetupList->topLevelItemCount();
    if (count > 0) {
        // Making the last row current also selects it under single selection. That emits
        // itemSelectionChanged, which fills in the name, description and Erase state for that row.
        QTreeWidgetItem* last = m_pListViewUserSetupList->topLevelItem(count - 1);
        m_pListViewUserSetupList->setCurrentItem(last);
        m_pListViewUserSetupList->scrollToItem(last);
    }
}

// Reads m_pConfiguration without a check, so callers test it first, as both callers in this file
// do.
QString TUserSetupDlg::DescriptionOf(int index) const {
    // The description ends its lines with CR LF as a text file does.
    QString text = Latin1(m_pConfiguration->SetupDescription(index));
    // Replacing each CR LF pair with LF leaves a single line break per line in the read-only box.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void TUserSetupDlg::ListViewUserSetupListSelectItem() {
    const int index = SelectedSetup();
    if (!m_pConfiguration || index < 0) {
        m_pButtonErase->setEnabled(false);
        m_pEditUserSetupName->setReadOnly(true);
        return;
    }
    m_pEditUserSetupName->setText(Latin1(m_pConfiguration->UserSetupName(index)));
    m_pMemoDesc->setPlainText(DescriptionOf(index));
    // Only setups at or past kPermanentSetupCount can be erased, and the name is editable exactly
    // when Erase is enabled; for example, a permanent setup at index 0 shows its name read-only.
    m_pButtonErase->setEnabled(index >= OrvConfiguration::kPermanentSetupCount);
    m_pEditUserSetupName->setReadOnly(!m_pButtonErase->isEnabled());
}

void TUserSetupDlg::EditUserSetupNameChange(const QString& name) {
    const int index = SelectedSetup();
    // A selection of -1 is also below the count, so typing with nothing selected changes nothing.
    if (!m_pConfiguration || index < OrvConfiguration::kPermanentSetupCount) return;
    m_pConfiguration->RenameUserSetup(index, ToProgramText(name));
    // The row shows the name read back from the configuration rather than the typed text, and the
    // description is reloaded after the rename.
    m_pListViewUserSetupList->topLevelItem(index)->setText(
        0, Latin1(m_pConfiguration->UserSetupName(index)));
    m_pMemoDesc->setPlainText(DescriptionOf(index));
}

void TUserSetupDlg::ButtonSaveClick() {
    if (!m_pConfiguration) return;
    m_pConfiguration->AddUserSetup();
    // The refill selects the last row and fills the fields for it.
    FillList();
}

void TUserSetupDlg::ButtonEraseClick() {
    const int index = SelectedSetup();
    if (!m_pConfiguration || index < 0) return;
    m_pConfiguration->DeleteUserSetup(index);
    // Erase is enabled only for setups past the permanent ones. After the deletion the list is
    // rebuilt and its last row selected.
    FillList();
}

} // namespace ombrix
