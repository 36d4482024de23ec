/*
 * Shows the column separator, decimal point and date and time pictures that the export uses now,
 * each in brackets, with a box for the regional value and a button that opens the detail dialog.
 * FormShow fills the labels, the detail dialog's selections and the boxes from the settings on
 * every showing, and the Refresh methods only redraw a label from its box and the detail
 * selection. The detail dialog is created once with this dialog as parent, so its selection
 * outlives a showing and FormShow must overwrite it. OKBtnClick checks the chosen pictures against
 * the chosen separators and then stores all four values and the show flag, or stores none of them.
 */
#include "export/TDlgExportFormat.h"

#include "core/base/LineList.h"
#include "core/base/Ombrix.h"
#include "core/base/SettingsOverlay.h"
#include "core/windows/MessageBoxes.h"
#include "export/DateTimePictures.h"
#include "export/ExportDataList.h"
#include "export/ExportReadBack.h"
#include "export/TDlgExportFormatDetail.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace ombrix {

namespace {

// The date and time pictures that the export uses now, as one text.
std::string EffectiveDateTime() {
    // Passing true asks for the effective value and false (see StoredEmpty) for the stored one.
    // The joined text is also handed to SelectTimeDate, which matches it exactly against the
    // detail items, so a regional picture that equals no item leaves nothing selected there.
    return JoinDateTimePictures({GetExportFormat(ExportFormatKind::Date, true),
                                 GetExportFormat(ExportFormatKind::Time, true)});
}

// Why dates written with the pictures would not read back from a text file or
// a CSV file with the chosen separators; empty texts stand for the regional
// values, as they do when stored.
std::optional<std::string> PicturesProblem(const std::string& datePicture,
                                           const std::string& timePicture,
                                           const std::string& columns, const std::string& decimal) {
    // The choice is not stored yet, so it is laid over the settings in an overlay, and the scoped
    // store makes that overlay current until return. That is how ExportSeparatorsClash and
    // DateTimePicturesProblem see the separators being chosen rather than the stored ones.
    OverlaySettingsStore chosen(Settings());
    chosen.WriteString(reg::kListSeparator, columns);
    chosen.WriteString(reg::kDecimalSeparator, decimal);
    const ScopedSettingsStore use(chosen);
    // Columns and numbers that share one mark fail any CSV file; the export
    // refuses those on its own, the pictures are not to blame.
    const bool separatorsClash = ExportSeparatorsClash();
    // CSV is checked first, then blank-separated text, and the first problem found is returned.
    // Example: with columns "," and decimal "," the CSV pass is skipped, so only the text form is
    // checked.
    for (const bool csv : {true, false}) {
        if (csv && separatorsClash) continue;
        if (auto problem = DateTimePicturesProblem(datePicture, timePicture, csv)) return problem;
    }
    return std::nullopt;
}

// True when nothing is stored for this kind, so the export falls back to the regional value.
// FormShow ticks the regional boxes from this.
bool StoredEmpty(ExportFormatKind kind) {
    return GetExportFormat(kind, false).empty();
}

// Each byte becomes one character, and the brackets keep a blank or empty value visible: an empty
// text shows as "[]".
void ShowBracketed(QLabel* label, const std::string& text) {
    label->setText(QStringLiteral("[") + QString::fromLatin1(text) + QStringLiteral("]"));
}

struct FormatGroup {
    QGroupBox* box;
    QLabel* label;
    QCheckBox* useRegional;
    QPushButton* userDefined;
};

// The widgets get no parent here; they are parented when the layout is installed on the box.
FormatGroup MakeGroup(const char* caption, const char* labelName, const char* checkName,
                      const char* buttonName) {
    FormatGroup group;
    group.box = new QGroupBox(QString::fromLatin1(caption));
    group.label = new QLabel;
    group.label->setObjectName(QString::fromLatin1(labelName));
    QFont bold = group.label->font();
    bold.setBold(true);
    group.label->setFont(bold);
    group.label->setMinimumWidth(180);
    group.useRegional = new QCheckBox(QStringLiteral("Use actual Windows settings"));
    group.useRegional->setObjectName(QString::fromLatin1(checkName));
    group.userDefined = new QPushButton(QStringLiteral("User defined"));
    group.userDefined->setObjectName(QString::fromLatin1(buttonName));
    // Keeps a focused "User defined" button from becoming the dialog's default, so Enter does not
    // open the detail dialog.
    group.userDefined->setAutoDefault(false);
    auto* layout = new QHBoxLayout(group.box);
    layout->addWidget(group.label, 1);
    layout->addSpacing(12);
    layout->addWidget(group.useRegional);
    layout->addSpacing(8);
    layout->addWidget(group.userDefined);
    return group;
}

} // namespace

TDlgExportFormat::TDlgExportFormat(QWidget* parent)
    : TOrvDialog(parent), m_pDetail(new TDlgExportFormatDetail(this)) {
    setObjectName(QStringLiteral("DlgExportFormat"));
    setWindowTitle(QStringLiteral("Export file  format"));
    SetHelpContext(kHelpContext);

    const FormatGroup columns =
        MakeGroup("Distinguish colums", "LabelDistin", "CheckBoxDistinWin", "ButtonDistin");
    const FormatGroup decimal =
        MakeGroup("Decimal point", "LabelDec", "CheckBoxDecWin", "ButtonDecimal");
    const FormatGroup dateTime =
        MakeGroup("Time / Date format", "LabelDateTime", "CheckBoxTimeDateWin", "ButtonTimeDate");
    m_pLabelDistin = columns.label;
    m_pLabelDec = decimal.label;
    m_pLabelDateTime = dateTime.label;
    m_pCheckBoxDistinWin = columns.useRegional;
    m_pCheckBoxDecWin = decimal.useRegional;
    m_pCheckBoxTimeDateWin = dateTime.useRegional;

    // These are wired to clicked, not toggled, so only the user's clicks redraw a label;
    // setChecked in FormShow emits no clicked.
    connect(m_pCheckBoxDistinWin, &QCheckBox::clicked, this, &TDlgExportFormat::RefreshColumnLabel);
    connect(m_pCheckBoxDecWin, &QCheckBox::clicked, this, &TDlgExportFormat::RefreshDecimalLabel);
    connect(m_pCheckBoxTimeDateWin, &QCheckBox::clicked, this,
            &TDlgExportFormat::RefreshDateTimeLabel);
    // All three buttons open the same detail dialog, which holds all three choices at once.
    for (const FormatGroup* group : {&columns, &decimal, &dateTime})
        connect(group->userDefined, &QPushButton::clicked, this, &TDlgExportFormat::FormatDetail);

    m_pCheckBoxShow = new QCheckBox(QStringLiteral("Show dialog every time"));
    m_pCheckBoxShow->setObjectName(QStringLiteral("CheckBoxShow"));

    QPushButton* ok = MakeOkButton(false);
    connect(ok, &QPushButton::clicked, this, &TDlgExportFormat::OKBtnClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pCheckBoxShow);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(MakeCancelButton());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(columns.box);
    layout->addWidget(decimal.box);
    layout->addWidget(dateTime.box);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    FixSizeToLayout();
}

bool TDlgExportFormat::ShowExportDlg() {
    // Any nonzero stored value counts as shown.
    return ReadRegInt(reg::kShowExportDlg, reg::kShowExportDlgDefault) != 0;
}

void TDlgExportFormat::showEvent(QShowEvent* event) {
    // FormShow runs before the base showEvent, so the dialog first appears with the current
    // values.
    FormShow();
    TOrvDialog::showEvent(event);
}

void TDlgExportFormat::FormShow() {
    const std::string dateTime = EffectiveDateTime();
    ShowBracketed(m_pLabelDateTime, dateTime);
    m_pDetail->SelectTimeDate(dateTime);
    // OK stores both pictures empty together when the regional choice is taken, so the box is
    // ticked if either one is empty. Example: a stored date of "" with a stored time of "hh:mm:ss"
    // ticks it.
    m_pCheckBoxTimeDateWin->setChecked(StoredEmpty(ExportFormatKind::Date) ||
                                       StoredEmpty(ExportFormatKind::Time));

    const std::string columns = GetExportFormat(ExportFormatKind::ListSeparator, true);
    ShowBracketed(m_pLabelDistin, columns);
    m_pDetail->SelectColumnSeparator(columns);
    m_pCheckBoxDistinWin->setChecked(StoredEmpty(ExportFormatKind::ListSeparator));

    const std::string decimal = GetExportFormat(ExportFormatKind::DecimalSeparator, true);
    ShowBracketed(m_pLabelDec, decimal);
    m_pDetail->SelectDecimalSeparator(decimal);
    m_pCheckBoxDecWin->setChecked(StoredEmpty(ExportFormatKind::DecimalSeparator));

    m_pCheckBoxShow->setChecked(ShowExportDlg());
}

// Each label shows the regional (effective) value while its box is ticked or
// nothing is chosen in the detail dialog, otherwise the chosen item.
void TDlgExportFormat::RefreshDateTimeLabel() {
    // Example: with the box unticked and "dd.mm.yy hh:mm:ss" selected the label shows "[dd.mm.yy
    // hh:mm:ss]"; ticking the box shows the effective pictures instead.
    const std::string chosen = m_pDetail->SelectedTimeDate();
    ShowBracketed(m_pLabelDateTime, m_pCheckBoxTimeDateWin->isChecked() || chosen.empty()
                                        ? EffectiveDateTime()
                                        : chosen);
}

void TDlgExportFormat::RefreshColumnLabel() {
    const std::string chosen = m_pDetail->SelectedColumnSeparator();
    ShowBracketed(m_pLabelDistin, m_pCheckBoxDistinWin->isChecked() || chosen.empty()
                                      ? GetExportFormat(ExportFormatKind::ListSeparator, true)
                                      : chosen);
}

void TDlgExportFormat::RefreshDecimalLabel() {
    const std::string chosen = m_pDetail->SelectedDecimalSeparator();
    ShowBracketed(m_pLabelDec, m_pCheckBoxDecWin->isChecked() || chosen.empty()
                                   ? GetExportFormat(ExportFormatKind::DecimalSeparator, true)
                                   : chosen);
}

// The detail dialog's answer is not looked at: what was chosen in it stays.
void TDlgExportFormat::FormatDetail() {
    // exec blocks until the detail dialog closes, and any group may have changed in it, so all
    // three labels are redrawn.
    m_pDetail->exec();
    RefreshDateTimeLabel();
    RefreshColumnLabel();
    RefreshDecimalLabel();
}

void TDlgExportFormat::OKBtnClick() {
    // Empty pictures stand for the regional ones.
    const std::optional<DateTimePictures> chosen =
        SplitDateTimePictures(m_pDetail->SelectedTimeDate());
    // An empty selection splits into none and is treated like a ticked box, so both pictures are
    // stored empty.
    const bool regional = m_pCheckBoxTimeDateWin->isChecked() || !chosen;
    const std::string datePicture = regional ? "" : chosen->date;
    const std::string timePicture = regional ? "" : chosen->time;
    const std::string columns =
        m_pCheckBoxDistinWin->isChecked() ? "" : m_pDetail->SelectedColumnSeparator();
    const std::string decimal =
        m_pCheckBoxDecWin->isChecked() ? "" : m_pDetail->SelectedDecimalSeparator();
    // The return comes before any SetExportFormat, so a rejected choice stores nothing and the
    // dialog stays open.
    if (const auto problem = PicturesProblem(datePicture, timePicture, columns, decimal)) {
        ShowMessageBox(this, kErrorCaption,
                       "The date and time format does not read back from an export file: " +
                           *problem + ".\nChoose another date and time format; nothing was stored.",
                       MessageButtons::Ok, MessageKind::Error);
        return;
    }
    // The separators themselves are stored unchecked at this point.
    SetExportFormat(ExportFormatKind::Date, datePicture);
    SetExportFormat(ExportFormatKind::Time, timePicture);
    SetExportFormat(ExportFormatKind::ListSeparator, columns);
    SetExportFormat(ExportFormatKind::DecimalSeparator, decimal);
    WriteRegInt(reg::kShowExportDlg, m_pCheckBoxShow->isChecked() ? 1 : 0);
    accept();
}

} // namespace ombrix
