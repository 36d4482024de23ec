/*
 * Starts the Qt application, sets the program folders, regional conventions and settings store,
 * then builds OmbrixProgram, which owns the main window and the main object and runs the event
 * loop until the window asks to end. The main window's host is installed before the main object
 * exists, and the main object is registered globally before Complete and KeepJournal run. Teardown
 * undoes these steps in reverse: timers stop, the lists are cleared and the tree rebuilt, the main
 * object goes, then the globals are cleared before the window is destroyed.
 */
#include "core/app/OmbrixApp.h"

#include "core/OrvMainObject.h"
#include "core/RecordingJournal.h"
#include "core/base/FormatSettings.h"
#include "core/base/HostWindow.h"
#include "core/base/Ombrix.h"
#include "core/base/ProgramFolder.h"
#include "core/base/SettingsStore.h"
#include "core/host/LocaleFormatSettings.h"
#include "core/host/QtSettingsStore.h"
#include "core/windows/ProgramPictures.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/TOrvMainForm.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <exception>

namespace ombrix {

namespace {

constexpr int kTwoDigitYearWindow = 50;

// The conventions of the user's locale, with the program's own window for
// two-digit years.
void InstallConventions() {
    InstallSystemFormatSettings();
    FormatSettings regional = RegionalFormat();
    // Only the two-digit year window is changed; everything else stays as the locale gives it.
    regional.TwoDigitYearCenturyWindow = kTwoDigitYearWindow;
    InstallFormatSettings(regional);
}

void ShowStartError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), text,
                    QMessageBox::Ok);
    box.exec();
}

} // namespace

OmbrixProgram::OmbrixProgram(const std::string& commandLineWord)
    : m_pMainForm(std::make_unique<TOrvMainForm>(commandLineWord)) {
    InstallHost(&m_pMainForm->Host());
    m_pMainObject = std::make_unique<OrvMainObject>();
    SetMainObject(m_pMainObject.get());
    m_pMainObject->Complete();
    // A run that ends without saving leaves its recording and its unexported
    // datasets to the next start.
    m_pMainObject->KeepJournal(JournalRoot());
}

OmbrixProgram::~OmbrixProgram() {
    // Both timers stop first, so no tick can reach the main object while it is torn down.
    m_pMainForm->TimerSec()->stop();
    m_pMainForm->AlarmTimer()->stop();
    if (m_pMainObject) {
        // Nothing on the screen may keep pointing at the datasets that go now.
        m_pMainObject->ClearDataLists();
        m_pMainForm->RebuildTree();
        m_pMainObject.reset();
    }
    // The globals are cleared before the window goes, so nothing reaches a destroyed object
    // through them.
    SetMainObject(nullptr);
    InstallHost(nullptr);
    m_pMainForm.reset();
}

void OmbrixProgram::Show() {
    // Without a window manager (a virtual display) nothing maximises the
    // window: it takes the whole screen itself.
    if (const QScreen* screen = QApplication::primaryScreen())
        m_pMainForm->setGeometry(screen->availableGeometry());
    m_pMainForm->showMaximized();
}

std::string CommandLineWord(const QStringList& arguments) {
    // Every argument after the program name is joined with spaces: "ombrix -a b" gives "-a b".
    return arguments.mid(1).join(QLatin1Char(' ')).toLatin1().toStdString();
}

int RunOmbrix(int argc, char** argv) {
    QApplication application(argc, argv);
    const std::string word = CommandLineWord(QApplication::arguments());
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    QApplication::setApplicationVersion(QString::fromLatin1(OMBRIX_VERSION));
    QApplication::setWindowIcon(QIcon(EmblemPicture(64)));
    QApplication::setDesktopFileName(QStringLiteral("ombrix"));

    SetProgramFolders(ResolveProgramFolders());
    InstallConventions();
    const QString settingsFile = qEnvironmentVariable("OMBRIX_SETTINGS");
    QtSettingsStore settings(settingsFile);
    InstallSettingsStore(&settings);

    // Stays 1 when building the program throws before the event loop runs.
    int exitCode = 1;
    try {
        OmbrixProgram program(word);
        // Queued, so quit runs only after the handler that emitted the signal has returned.
        QObject::connect(&program.MainForm(), &TOrvMainForm::ProgramEndRequested, &application,
                         &QCoreApplication::quit, Qt::QueuedConnection);
        program.Show();
        exitCode = QApplication::exec();
    } catch (const std::exception& error) {
        // The program object is already unwound here, so the globals must not keep pointing into
        // it.
        SetMainObject(nullptr);
        InstallHost(nullptr);
        ShowStartError(QString::fromLocal8Bit(error.what()));
    }
    // The store is uninstalled before the local settings object it points to goes out of scope.
    InstallSettingsStore(nullptr);
    return exitCode;
}

} // namespace ombrix
