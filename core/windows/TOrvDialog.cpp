/*
 * Gives every dialog help context 0 and the help key at construction, so a subclass only changes
 * the context; the button makers parent each button to the dialog and wire it to accept or reject.
 */
#include "core/windows/TOrvDialog.h"

#include "core/windows/HelpSystem.h"

#include <QLayout>
#include <QPushButton>

namespace ombrix {

TOrvDialog::TOrvDialog(QWidget* parent) : QDialog(parent) {
    // Removes the title-bar help button; help is reached through the key installed below.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ombrix::SetHelpContext(this, 0);
    InstallHelpKey(this);
}

void TOrvDialog::SetHelpContext(int context) {
    ombrix::SetHelpContext(this, context);
}

int TOrvDialog::HelpContext() const {
    return HelpContextOf(this);
}

QPushButton* TOrvDialog::MakeOkButton(bool closesDialog, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QStringLiteral("OKBtn"));
    button->setDefault(true);
    // With closesDialog false the button stays unconnected, leaving acceptance to the subclass's
    // own handler.
    if (closesDialog) connect(button, &QPushButton::clicked, this, &QDialog::accept);
    return button;
}

QPushButton* TOrvDialog::MakeCancelButton(const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QStringLiteral("CancelBtn"));
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

void TOrvDialog::FixSizeToLayout() {
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace ombrix
