/*
 * Shows one sheet of a stacked set, chosen by the view index, and moves its values between the
 * setup record and the named controls. LoadSheet supplies the control names and values, and OK
 * reads back exactly those names for SaveSheet. Controls are found by object name, so a name
 * without a matching child is skipped. Edits are range-checked when focus leaves them, through the
 * event filter, and again on OK. Work that belongs to the rest of the program goes through the
 * SetupServices callbacks, each skipped when empty. Scaling the background hides the dialog, and
 * Execute runs exec again so a modal dialog comes back.
 */
#include "presentation/TDlgSetup.h"

#include "core/base/Ombrix.h"
#include "core/base/ProgramFolder.h"
#include "core/host/ProgramText.h"
#include "core/windows/CheckRange.h"
#include "core/windows/MessageBoxes.h"
#include "presentation/ColorShape.h"
#include "presentation/TDlgAddStandard.h"
#include "presentation/ViewSetupStruct.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ombrix {

namespace {

// This file is preselected in the open dialog for importing currents.
constexpr const char* kCurrentSampleFile = "Demo_strom.txt";
// Fewer lines cannot hold a current table.
constexpr int kCurrentTableMinLines = 6;

QString Latin1(const std::string& text) {
    // Both overloads convert through the program's text encoding.
    return FromProgramText(text);
}

std::string Latin1(const QString& text) {
    return ToProgramText(text);
}

// The lines of a text file as a string list loads them: CR LF or LF, no empty
// line after the last line end. An unreadable file gives no lines.
std::vector<std::string> ReadLines(const QString& path) {
    std::vector<std::string> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return lines;
    const QByteArray bytes = file.readAll();
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        qsizetype stop = end;
        // A CR is removed only right before the LF or at the end of the text; for example
        // "a\r\nb\n" gives "a" and "b", and "a\n\nb" gives "a", "" and "b".
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.emplace_back(bytes.constData() + start, static_cast<std::size_t>(stop - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

TDlgSetup::TDlgSetup(ViewSetupStruct& setup, QWidget* parent) : TOrvDialog(parent), m_Setup(setup) {
    setObjectName(QStringLiteral("DlgSetup"));
    setWindowTitle(QStringLiteral("Setup"));

    m_pPageControl = new QStackedWidget;
    m_pPageControl->setObjectName(QStringLiteral("PageControlSetup"));
    BuildSheets();

    auto* ok = MakeOkButton(false);
    connect(ok, &QPushButton::clicked, this, &TDlgSetup::OKBtnClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(MakeCancelButton());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPageControl);
    layout->addLayout(buttons);
    // The dialog's size follows its layout and cannot be changed by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TDlgSetup::~TDlgSetup() = default;

template <typename T> T* TDlgSetup::Find(const std::string& name) const {
    // An empty name returns null, because findChild with an empty name would match any child of
    // type T.
    return name.empty() ? nullptr : findChild<T*>(Latin1(name));
}

QWidget* TDlgSetup::Sheet(int sheet) const {
    // Outside 0..kTabbedSheetCount-1 the result is null.
    return sheet >= 0 && sheet < kTabbedSheetCount ? m_pSheets[static_cast<std::size_t>(sheet)]
                                                   : nullptr;
}

bool TDlgSetup::Execute() {
    // Hiding for the scaling dialog ends exec; when m_bReopen is set, the flag is cleared and the
    // dialog runs modally again.
    for (;;) {
        const int result = exec();
        if (!m_bReopen) return result == QDialog::Accepted;
        m_bReopen = false;
    }
}

void TDlgSetup::showEvent(QShowEvent* event) {
    FormShow();
    TOrvDialog::showEvent(event);
}

void TDlgSetup::FormShow() {
    if (m_bSuppressFormShow) {
        // Back from the scaling dialog: the edits made before stay.
        m_bSuppressFormShow = false;
        return;
    }
    const SetupSheetInfo* info = SetupSheetOf(m_nViewIndex);
    // A view index without sheet info shows the value sheet.
    m_pPageControl->setCurrentWidget(m_pSheets[info ? m_nViewIndex : eSheetValue]);
    // A help context of 0 leaves the previous help context in place.
    if (info && info->helpContext != 0) SetHelpContext(info->helpContext);
    LoadShownSheet();
}

void TDlgSetup::LoadShownSheet() {
    // A new load starts with no field on record as refused.
    m_pRefusedField = nullptr;
    m_Loaded = LoadSheet(m_nViewIndex, m_Setup, m_Dataset);
    for (const auto& [name, text] : m_Loaded.texts)
        if (auto* edit = Find<QLineEdit>(name)) edit->setText(Latin1(text));
    for (const auto& [name, on] : m_Loaded.checks)
        if (auto* check = Find<QCheckBox>(name)) check->setChecked(on);
    for (const auto& [name, color] : m_Loaded.colors)
        if (auto* shape = Find<ColorShape>(name)) shape->SetStoredColor(color);
    if (m_nViewIndex == eSheetFFT) FillStandards(m_Loaded.standardNames, m_Loaded.standardIndex);
    if (m_nViewIndex == eSheetGraph) {
        // The offset is remembered so OK can tell whether it changed.
        m_dLoadedCurrentOffset = m_Setup.GetCurrentOffset();
        // No currents are drawn over the series being recorded.
        for (const char* name : LiveDisabledControls())
            if (auto* control = Find<QWidget>(name)) control->setEnabled(!m_Dataset.isLive);
    }
    // This runs after every check box has its loaded state, because the enabling depends on them.
    ApplyEnablingRules();
}

void TDlgSetup::ApplyEnablingRules() {
    // Only the rules whose check box exists contribute a state.
    std::map<std::string, bool> checks;
    for (const EnablingRule& rule : EnablingRules())
        if (auto* check = Find<QCheckBox>(rule.checkBox))
            checks[rule.checkBox] = check->isChecked();
    for (const auto& [name, enabled] : EnabledControls(checks))
        if (auto* control = Find<QWidget>(name)) control->setEnabled(enabled);
}

SheetControls TDlgSetup::ReadControls(const SheetControls& loaded) const {
    // Only the names that were loaded are read back, so SaveSheet gets the same control set it
    // filled.
    SheetControls controls;
    for (const auto& entry : loaded.texts)
        if (auto* edit = Find<QLineEdit>(entry.first))
            controls.texts[entry.first] = Latin1(edit->text());
    for (const auto& entry : loaded.checks)
        if (auto* check = Find<QCheckBox>(entry.first))
            controls.checks[entry.first] = check->isChecked();
    for (const auto& entry : loaded.colors)
        if (auto* shape = Find<ColorShape>(entry.first))
            controls.colors[entry.first] = shape->StoredColor();
    // The standard index is read only when the combo exists on this dialog.
    if (auto* combo = Find<QComboBox>(kStandardComboName))
        controls.standardIndex = combo->currentIndex();
    return controls;
}

void TDlgSetup::OKBtnClick() {
    // A refused field stops OK and nothing is saved.
    if (!CheckSheetFields()) return;
    if (SheetHasSettings(m_nViewIndex)) {
        SaveSheet(m_nViewIndex, ReadControls(m_Loaded), m_Setup, m_Dataset);
        if (m_nViewIndex == eSheetGraph) {
            const double offset = m_Setup.GetCurrentOffset();
            // The curves are moved only when the offset changed; going from 0.5 to 1.0 calls
            // shiftCurrents(0.5, 1.0).
            if (offset != m_dLoadedCurrentOffset && m_Services.shiftCurrents)
                m_Services.shiftCurrents(m_dLoadedCurrentOffset, offset);
            // The saved offset becomes the reference, so a later OK does not shift the curves
            // twice.
            m_dLoadedCurrentOffset = offset;
        }
    }
    accept();
}

bool TDlgSetup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window coming up (the range message itself) is no leaving of the field.
        if (edit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            edit->isEnabled() && edit->isVisible())
            CheckField(edit);
    }
    return TOrvDialog::eventFilter(watched, event);
}

bool TDlgSetup::CheckField(QLineEdit* edit) {
    const std::string name = Latin1(edit->objectName());
    const auto* partner = Find<QLineEdit>(PartnerField(name));
    // A field whose bounds depend on another field gets that partner's current text, or an empty
    // string when there is no partner.
    const FieldBounds b =
        BoundsOf(name, m_Dataset, partner ? Latin1(partner->text()) : std::string());
    const bool accepted = CheckRange(edit, b.min, b.max, b.unit, b.prefixed, b.mode);
    const QWidget* focus = QApplication::focusWidget();
    // When focus went to Cancel, the refused-field record is left as it was.
    const bool cancelling = focus && focus->objectName() == QLatin1String("CancelBtn");
    if (!cancelling) m_pRefusedField = accepted ? nullptr : edit;
    return accepted;
}

bool TDlgSetup::CheckSheetFields() {
    // The fields of the shown sheet once more: OK must not store a value that
    // its field refuses. A field just refused on leaving it is not reported twice.
    for (const std::string& name : CheckedFieldsOf(m_nViewIndex)) {
        auto* edit = Find<QLineEdit>(name);
        // Missing or disabled fields are not checked.
        if (!edit || !edit->isEnabled()) continue;
        const auto* partner = Find<QLineEdit>(PartnerField(name));
        const RangeCheckResult result =
            CheckSetupField(name, Latin1(edit->text()),
                            partner ? Latin1(partner->text()) : std::string(), m_Dataset);
        if (result.accepted) continue;
        if (edit == m_pRefusedField && edit->hasFocus()) return false;
        // The first refused field is reported through CheckField, and OK stops there.
        CheckField(edit);
        return false;
    }
    return true;
}

QColor TDlgSetup::EditColor(const QColor& color) {
    QColorDialog dialog(color, this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    // The Qt dialog is used rather than the native one, and an object name is set on it.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : color;
}

void TDlgSetup::ColorButtonClick(QPushButton* button) {
    // The button's name maps to a shape; when no shape matches, nothing happens.
    if (auto* shape = Find<ColorShape>(ShapeOfColorButton(Latin1(button->objectName()))))
        shape->SetColor(EditColor(shape->Color()));
}

void TDlgSetup::ButtonPlaneScaleDefaultClick() {
    // The defaults are only shown here; they reach the record on OK.
    for (const auto& [name, color] : DefaultPlaneScaleShapes())
        if (auto* shape = Find<ColorShape>(name)) shape->SetStoredColor(color);
}

void TDlgSetup::FillStandards(const std::vector<std::string>& names, int selected) {
    auto* combo = Find<QComboBox>(kStandardComboName);
    combo->clear();
    for (const std::string& name : names)
        combo->addItem(Latin1(name));
    // An index outside the list gives no selection; with 3 names, a selected index of 3 becomes
    // -1.
    combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : -1);
}

void TDlgSetup::ButtonAddStandardClick() {
    // Created once with this dialog as parent and reused on later clicks.
    if (!m_pDlgAddStandard) m_pDlgAddStandard = new TDlgAddStandard(m_Setup, this);
    m_pDlgAddStandard->exec();
    std::vector<std::string> names;
    // The list is refilled from the record after the add dialog closes, whatever its result.
    for (const auto& standard : m_Setup.GetStandards())
        names.push_back(standard->GetName());
    FillStandards(names, m_Setup.GetStandardIndex());
}

void TDlgSetup::ButtonGraphImportCurrentDataClick() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("All files (*)"));
    // Browsing starts in the program folder.
    const QString folder = QString::fromStdString(ProgramFolder().string());
    dialog.setDirectory(folder);
    dialog.selectFile(QString::fromLatin1(kCurrentSampleFile));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;

    const std::vector<std::string> lines = ReadLines(dialog.selectedFiles().first());
    // A file with fewer than kCurrentTableMinLines lines is refused with a format error before any
    // import.
    if (static_cast<int>(lines.size()) < kCurrentTableMinLines) {
        ShowPlainError(this, kFormatErrorText);
        return;
    }
    // The new curves have no offset yet: saving the sheet shifts them by the
    // offset in the field.
    if (m_Services.importCurrents && m_Services.importCurrents(this, lines))
        m_dLoadedCurrentOffset = 0;
}

void TDlgSetup::CheckBoxPlaneBGVisibleClick() {
    // The check box's state is passed to the chart at once, before OK.
    if (m_Services.showBackground)
        m_Services.showBackground(Find<QCheckBox>("CheckBoxPlaneBGVisible")->isChecked());
}

void TDlgSetup::ButtonPlaneLoadBGImageClick() {
    if (!m_Services.loadBackground) return;
    auto* file = Find<QLineEdit>("EditPlaneBGImage");
    const std::optional<std::string> loaded = m_Services.loadBackground(this);
    // A failed load clears the file field.
    if (!loaded) {
        file->clear();
        return;
    }
    file->setText(Latin1(*loaded));
    // A newly loaded picture is made visible and shown at once, and the enabling rules run again
    // because other controls depend on that check box.
    Find<QCheckBox>("CheckBoxPlaneBGVisible")->setChecked(true);
    CheckBoxPlaneBGVisibleClick();
    ApplyEnablingRules();
}

void TDlgSetup::ButtonPlaneScaleBGImageClick() {
    if (!m_Services.scaleBackground) return;
    // The plane chart behind must be seen while the picture is scaled.
    m_bSuppressFormShow = true;
    // When the dialog is modal, hide() ends exec and Execute shows it again; when it is not,
    // show() below brings it back after scaling.
    m_bReopen = isModal();
    hide();
    // The scaling dialog gets this dialog's parent, so it is not the child of a hidden window.
    m_Services.scaleBackground(parentWidget());
    if (!m_bReopen) {
        show();
    }
}

} // namespace ombrix
