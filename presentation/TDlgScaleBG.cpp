/*
 * Lets the user shift, stretch and rotate the background picture with integer fields that have
 * up-down arrows, and applies each change to the background pipeline at once. Leaving an edit or
 * clicking one of its arrows calls StretchImage (offsets and stretches) or RotateImage (rotation).
 * A non-spontaneous show loads the fields from the view settings, and OK writes the current fields
 * back to them. Cancel writes nothing to the settings, and the pipeline keeps whatever was last
 * applied.
 */
#include "presentation/TDlgScaleBG.h"

#include "core/base/NumberFormat.h"
#include "datasets/LoadData.h"
#include "presentation/BackgroundPipeline.h"
#include "presentation/ViewSetupStruct.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace ombrix {

namespace {

// The hourglass while a picture is resampled or turned.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // The cursor is restored on every way out of the scope; copying is deleted so each object
    // pushes and pops the override exactly once.
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

int FieldOf(const QLineEdit* edit, int fallback) {
    // Text that is not an integer yields `fallback`.
    return ScaleFieldInteger(edit->text().toLatin1().toStdString(), fallback);
}

} // namespace

TDlgScaleBG::TDlgScaleBG(BackgroundPipeline& pipeline, ViewSetupStruct& settings, QWidget* parent)
    : TOrvDialog(parent), m_Pipeline(pipeline), m_Settings(settings) {
    setObjectName(QStringLiteral("DlgScaleBG"));
    setWindowTitle(QStringLiteral("Scale backgroung image"));
    SetHelpContext(kHelpContext);

    // One edit with its up-down; leaving the edit or clicking an arrow applies it.
    const auto field = [this](QGridLayout* grid, int row, const char* caption, const char* name,
                              int min, int max, const char* initial, void (TDlgScaleBG::*apply)()) {
        // Builds one labelled edit with its up-down in the given grid row, with `min`..`max` as
        // the up-down's range and `apply` as the action for both the edit and the arrows.
        auto* edit = new QLineEdit(QString::fromLatin1(initial));
        edit->setObjectName(QStringLiteral("Edit") + QString::fromLatin1(name));
        edit->setMaximumWidth(70);
        auto* upDown = new TUpDown(edit);
        upDown->setObjectName(QStringLiteral("UpDown") + QString::fromLatin1(name));
        upDown->SetRange(min, max);
        // The rotation field passes no caption, so its row has no label and the group title names
        // it.
        if (caption) grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(upDown, row, 2);
        connect(edit, &QLineEdit::editingFinished, this, apply);
        // The arrow buttons are found as tool-button children of the up-down, so an arrow click
        // applies the new value without leaving the edit.
        for (auto* arrow : upDown->findChildren<QToolButton*>())
            connect(arrow, &QToolButton::clicked, this, apply);
        return edit;
    };
    const auto group = [](const char* caption) {
        auto* box = new QGroupBox(QString::fromLatin1(caption));
        // Creating the grid with the box as its parent installs it as the box's layout.
        return std::pair{box, new QGridLayout(box)};
    };

    auto [vertical, vGrid] = group("Vertical");
    m_pEditVOffset = field(vGrid, 0, "Offset", "VOffset", -kOffsetLimit, kOffsetLimit, "0",
                           &TDlgScaleBG::StretchImage);
    m_pEditVStretch = field(vGrid, 1, "Stretch", "VStretch", kStretchMin, kStretchMax, "100",
                            &TDlgScaleBG::StretchImage);
    auto [horizontal, hGrid] = group("Horizontal");
    m_pEditHOffset = field(hGrid, 0, "Offset", "HOffset", -kOffsetLimit, kOffsetLimit, "0",
                           &TDlgScaleBG::StretchImage);
    m_pEditHStretch = field(hGrid, 1, "Stretch", "HStretch", kStretchMin, kStretchMax, "100",
                            &TDlgScaleBG::StretchImage);
    auto [rotate, rGrid] = group("Rotate");
    m_pEditRotate = field(rGrid, 0, nullptr, "Rotate", -kRotationLimit, kRotationLimit, "0",
                          &TDlgScaleBG::RotateImage);

    // On screen the order is horizontal, vertical, rotate, although the vertical group is built
    // first.
    auto* groups = new QHBoxLayout;
    groups->addWidget(horizontal);
    groups->addWidget(vertical);
    groups->addWidget(rotate);

    auto* ok = MakeOkButton(false);
    auto* cancel = MakeCancelButton();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    FixSizeToLayout();
    connect(ok, &QPushButton::clicked, this, &TDlgScaleBG::OKBtnClick);
}

ScaleValues TDlgScaleBG::Fields() const {
    // The offsets fall back to 0 and the stretches to kNoStretch when their text is not an
    // integer.
    return {FieldOf(m_pEditHOffset, 0), FieldOf(m_pEditHStretch, kNoStretch),
            FieldOf(m_pEditVOffset, 0), FieldOf(m_pEditVStretch, kNoStretch)};
}

int TDlgScaleBG::RotationField() const {
    return FieldOf(m_pEditRotate, 0);
}

void TDlgScaleBG::showEvent(QShowEvent* event) {
    TOrvDialog::showEvent(event);
    // Only a show caused by the program reloads the fields; a window-system re-show, such as after
    // restoring from minimised, keeps the edits in progress.
    if (!event->spontaneous()) FormShow();
}

void TDlgScaleBG::FormShow() {
    // Index 0 is horizontal and 1 is vertical, the same as in OKBtnClick; the stretches go through
    // FloatToStr, while the offsets and rotation are integers.
    m_pEditHStretch->setText(QString::fromLatin1(FloatToStr(m_Settings.GetBGStretch(0))));
    m_pEditVStretch->setText(QString::fromLatin1(FloatToStr(m_Settings.GetBGStretch(1))));
    m_pEditHOffset->setText(QString::number(m_Settings.GetBGOffset(0)));
    m_pEditVOffset->setText(QString::number(m_Settings.GetBGOffset(1)));
    m_pEditRotate->setText(QString::number(m_Settings.GetBGRotation()));
}

void TDlgScaleBG::StretchImage() {
    // When Take returns false, no resampling is done.
    if (!m_Pipeline.LastApplied().Take(Fields())) return;
    BusyCursor busy;
    // The values passed are those LastApplied accepted, not a second read of the fields.
    m_Pipeline.Stretch(m_Pipeline.LastApplied().Values());
    // After each resampling the rotation is applied again with the current rotation field.
    RotateImage();
}

void TDlgScaleBG::RotateImage() {
    BusyCursor busy;
    m_Pipeline.Rotate(RotationField());
}

void TDlgScaleBG::OKBtnClick() {
    // The fields are read once here, so all four stored values come from the same snapshot.
    const ScaleValues fields = Fields();
    m_Settings.SetBGStretch(0, fields.hStretch);
    m_Settings.SetBGStretch(1, fields.vStretch);
    m_Settings.SetBGOffset(0, fields.hOffset);
    m_Settings.SetBGOffset(1, fields.vOffset);
    // The rotation field falls back to 0 when its text is not an integer.
    m_Settings.SetBGRotation(RotationField());
    accept();
}

} // namespace ombrix
