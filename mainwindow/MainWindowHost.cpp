/*
 * Passes the model's requests to the main window. Most calls go straight to the form or its status
 * line, and the rest go to QApplication. Two pieces of state are kept here. One is a dropped file
 * that waits for the next load wizard. The other is a count of the busy cursors this host has
 * pushed, so that it never restores more than it set. The wizard holds the data list and
 * communication only while one run lasts.
 */
#include "mainwindow/MainWindowHost.h"

#include "core/host/ProgramText.h"
#include "core/windows/MessageBoxes.h"
#include "datasets/LoadData.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/TOrvMainForm.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QTimer>

#include <utility>

namespace ombrix {

MainWindowHost::MainWindowHost(TOrvMainForm& form) : m_Form(form) {}

void MainWindowHost::RefreshTreeAndView() {
    m_Form.RefreshTreeAndView();
}

void MainWindowHost::SetReady(bool ready) {
    m_Form.SetReady(ready);
}

void MainWindowHost::SetFftState(int state) {
    m_Form.SetFftState(state);
}

bool MainWindowHost::IsDatabaseView() {
    return m_Form.IsDatabaseView();
}

bool MainWindowHost::IsDatalogOrDatabaseTab() {
    return m_Form.IsDatalogOrDatabaseTab();
}

void MainWindowHost::ConfigurationOffline() {
    m_Form.ConfigurationOffline();
}

void MainWindowHost::SetStatusText(const std::string& text) {
    m_Form.StatusLine().SetStateText(FromProgramText(text));
}

int MainWindowHost::StatusTag() {
    return m_Form.StatusLine().Tag();
}

void MainWindowHost::SetStatusTag(int tag) {
    m_Form.StatusLine().SetTag(tag);
}

void MainWindowHost::RepaintStatus() {
    m_Form.StatusLine().RepaintIndicator();
}

// The interval is set in every case, so a later start uses it. Start is called only on a timer
// that is not already active.
void MainWindowHost::SetAlarmTimer(bool enabled, int intervalMs) {
    QTimer* timer = m_Form.AlarmTimer();
    timer->setInterval(intervalMs);
    if (!enabled)
        timer->stop();
    else if (!timer->isActive())
        timer->start();
}

void MainWindowHost::Beep() {
    QApplication::beep();
}

MessageAnswer MainWindowHost::ShowMessage(const std::string& caption, const std::string& text,
                                          MessageButtons buttons, MessageKind kind) {
    // The box opens over an open modal dialog when there is one, so it does not hide behind it,
    // and over the main window otherwise.
    QWidget* parent = QApplication::activeModalWidget();
    return ShowMessageBox(parent ? parent : &m_Form, caption, text, buttons, kind);
}

void MainWindowHost::SetBusyCursor(bool busy) {
    if (busy) {
        // Each busy call pushes one cursor onto Qt's override stack. The counter turns an
        // unmatched "not busy" call into a no-op: after two busy calls and three non-busy ones,
        // only two restores happen.
        ++m_nBusyCursors;
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else if (m_nBusyCursors > 0) {
        --m_nBusyCursors;
        QApplication::restoreOverrideCursor();
    }
}

void MainWindowHost::ProcessPendingEvents() {
    QApplication::processEvents();
}

bool MainWindowHost::RunLoadWizard(OrvDataList& list, OrvCommunication& communication) {
    TDlgLoadData& wizard = m_Form.LoadDataDialog();
    wizard.SetDataList(&list);
    wizard.SetCommunication(&communication);
    // std::exchange hands the path over and clears it, so a dropped file opens only the next
    // wizard, not any later one.
    if (!m_sDroppedFile.isEmpty()) wizard.OpenOnFile(std::exchange(m_sDroppedFile, QString()));
    const bool accepted = wizard.exec() == QDialog::Accepted;
    // The wizard keeps no reference to a list that goes out of use.
    wizard.SetDataList(nullptr);
    wizard.SetCommunication(nullptr);
    return accepted;
}

} // namespace ombrix
