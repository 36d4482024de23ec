/*
 * The dialog edits a working list of standards and leaves the program's own list alone until OK.
 * Each show fills m_Working from the setup and lists its names. Add new and AddStandardFile append
 * a file's standards to both the list widget and m_Working. Delete removes the selected rows from
 * both. OK hands m_Working to the setup, and done then clears it. Row i of the widget must stay
 * entry i of m_Working, because Delete removes by row.
 */
#include "presentation/TDlgAddStandard.h"

#include "core/base/Ombrix.h"
#include "core/base/ProgramFolder.h"
#include "core/host/ProgramText.h"
#include "core/windows/MessageBoxes.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ombrix {

TDlgAddStandard::TDlgAddStandard(ViewSetupStruct& setup, QWidget* parent)
    : TOrvDialog(parent), m_Setup(setup), m_pListBoxStandards(new QListWidget) {
    setObjectName(QStringLiteral("DlgAddStandard"));
    setWindowTitle(QStringLiteral("Add new standard"));
    SetHelpContext(kHelpContext);

    m_pListBoxStandards->setObjectName(QStringLiteral("ListBoxStandards"));
    // Extended selection lets one Delete remove several standards at once.
    m_pListBoxStandards->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pListBoxStandards->setMinimumSize(320, 200);

    auto* add = new QPushButton(QStringLiteral("Add new"));
    add->setObjectName(QStringLiteral("ButtonAdd"));
    // Without auto-default, a focused Add or Delete button does not take the Enter key.
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &TDlgAddStandard::ButtonAddClick);
    auto* remove = new QPushButton(QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("ButtonDelete"));
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, &TDlgAddStandard::ButtonDeleteClick);

    auto* group = new QGroupBox(QStringLiteral("Available standards"));
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(m_pListBoxStandards, 1);
    auto* groupButtons = new QVBoxLayout;
    groupButtons->addWidget(add);
    groupButtons->addWidget(remove);
    groupButtons->addStretch(1);
    groupLayout->addLayout(groupButtons);

    auto* ok = MakeOkButton(false);
    connect(ok, &QPushButton::clicked, this, &TDlgAddStandard::OKBtnClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(MakeCancelButton());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

TDlgAddStandard::~TDlgAddStandard() = default;

void TDlgAddStandard::showEvent(QShowEvent* event) {
    FormShow();
    TOrvDialog::showEvent(event);
}

void TDlgAddStandard::done(int result) {
    // OK has already handed m_Working to the setup before accept() leads here, so clearing it
    // afterwards cannot lose an accepted list.
    TOrvDialog::done(result);
    FormClose();
}

void TDlgAddStandard::FormShow() {
    // Refilled on every show, so edits left over from a cancelled earlier visit never reappear.
    m_Working.Fill(m_Setup.GetStandards());
    m_pListBoxStandards->clear();
    for (int i = 0; i < m_Working.GetCount(); ++i)
        m_pListBoxStandards->addItem(FromProgramText(m_Working.Get(i)->GetName()));
    // Nothing is current or selected, so Delete does nothing until the user picks rows.
    m_pListBoxStandards->setCurrentRow(-1);
    m_pListBoxStandards->clearSelection();
}

bool TDlgAddStandard::AddStandardFile(const QString& path) {
    StandardList read;
    const StandardFileResult result = ReadStandardFile(read, path.toStdString());
    if (result == eStandardFileMissing) {
        ShowPlainError(this, "Cannot open file \"" + path.toLatin1().toStdString() + "\".");
        return false;
    }
    // The standards completed before a faulty line are kept.
    if (result == eStandardFormatError) ShowPlainError(this, kFormatErrorText);
    // Names and standards are appended in the same order, which keeps widget rows and working
    // entries aligned.
    for (auto& standard : read) {
        m_pListBoxStandards->addItem(FromProgramText(standard->GetName()));
        m_Working.Append(std::move(standard));
    }
    return true;
}

void TDlgAddStandard::ButtonAddClick() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Standard data files (*.dat *.DAT)"));
    dialog.setDirectory(QString::fromStdString(ProgramFolder().string()));
    // A cancelled dialog or an empty selection adds nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    AddStandardFile(dialog.selectedFiles().first());
}

void TDlgAddStandard::ButtonDeleteClick() {
    // From the last entry to the first, so the positions of those still to
    // remove stay valid.
    for (int row = m_pListBoxStandards->count() - 1; row >= 0; --row) {
        if (!m_pListBoxStandards->item(row)->isSelected()) continue;
        // takeItem only detaches the row from the widget; the delete frees it.
        delete m_pListBoxStandards->takeItem(row);
        m_Working.RemoveAt(row);
    }
}

void TDlgAddStandard::OKBtnClick() {
    // This runs before accept(), because done() clears m_Working right after the base dialog
    // closes.
    m_Setup.ReplaceStandards(m_Working);
    accept();
}

void TDlgAddStandard::FormClose() {
    // Standards added and then cancelled are destroyed here.
    m_Working.Clear();
}

} // namespace ombrix
