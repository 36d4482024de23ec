/*
 * Maps the model's button sets and message kinds to QMessageBox standard buttons and icons, runs a
 * modal box, and maps the pressed button back to the model's answer. ShowPlainError uses the same
 * runner with the error caption, no icon and OK only.
 */
#include "core/windows/MessageBoxes.h"

#include "core/base/Ombrix.h"
#include "core/host/ProgramText.h"

#include <QPushButton>

namespace ombrix {

QMessageBox::StandardButtons ButtonsFor(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    }
    // Reached only for a value outside the enumeration; OK is the fallback.
    return QMessageBox::Ok;
}

QMessageBox::Icon IconFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

MessageAnswer AnswerFor(MessageButtons buttons, int pressed) {
    // Any result that is not one of these four buttons falls to the refusing answer of the button
    // set; for example YesNo with result 0 gives No.
    switch (pressed) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    }
    return MessageAnswer::Cancel;
}

namespace {

int Run(QWidget* parent, const std::string& caption, const std::string& text,
        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) {
    // The caption is read as Latin-1, while the text goes through the code page 1252 conversion.
    // Plain-text format shows markup-like text literally.
    QMessageBox box(icon, QString::fromLatin1(caption), FromProgramText(text), buttons, parent);
    box.setObjectName(QStringLiteral("OmbrixMessageBox"));
    box.setTextFormat(Qt::PlainText);
    // Escape is bound to Cancel when present, otherwise to No, so it gives the same refusing
    // answer as AnswerFor.
    if (buttons.testFlag(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.testFlag(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    return box.exec();
}

} // namespace

MessageAnswer ShowMessageBox(QWidget* parent, const std::string& caption, const std::string& text,
                             MessageButtons buttons, MessageKind kind) {
    return AnswerFor(buttons, Run(parent, caption, text, IconFor(kind), ButtonsFor(buttons)));
}

void ShowPlainError(QWidget* parent, const std::string& text) {
    Run(parent, kErrorCaption, text, QMessageBox::NoIcon, QMessageBox::Ok);
}

} // namespace ombrix
