#pragma once
// The program of the window benchmarks: started in DATALOG with the demo
// memory loaded (the wizard answered by itself), shown, its settings in memory
// and a program folder of its own.

#include "core/OrvMainObject.h"
#include "core/app/OmbrixApp.h"
#include "core/base/Clock.h"
#include "core/base/ProgramFolder.h"
#include "core/base/SettingsStore.h"
#include "mainwindow/TOrvMainForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace benchui {

// Clicks through the load wizard (the analyser's memory, then every dataset)
// as soon as it is shown.
inline void AnswerLoadWizard() {
    QWidget* wizard = QApplication::activeModalWidget();
    if (!wizard) {
        QTimer::singleShot(5, AnswerLoadWizard);
        return;
    }
    auto* next = wizard->findChild<QPushButton*>(QStringLiteral("OKBtn"));
    next->click();
    next->click();
}

class RunningProgram {
public:
    RunningProgram() {
        const QDir data(QStringLiteral(OMBRIX_DATA_DIR));
        for (const char* name : {"DemoDat.dat", "Standard.dat", "OrvConf.dat"})
            QFile::copy(data.filePath(QString::fromLatin1(name)),
                        m_Home.filePath(QString::fromLatin1(name)));
        ombrix::SetProgramFolder(m_Home.path().toStdString());
        ombrix::InstallSettingsStore(&m_Settings);
        ombrix::InstallClock(&m_Clock);
        ombrix::WriteRegInt(ombrix::reg::kShowSplash, 0);
        m_pProgram = std::make_unique<ombrix::OmbrixProgram>("DATALOG");
        QTimer::singleShot(0, AnswerLoadWizard);
        m_pProgram->Show();
        QElapsedTimer waited;
        waited.start();
        while (Form().windowTitle() == QStringLiteral("Ombrix") && waited.elapsed() < 10000)
            QApplication::processEvents();
    }
    ~RunningProgram() {
        m_pProgram.reset();
        ombrix::InstallClock(nullptr);
        ombrix::InstallSettingsStore(nullptr);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return Form().Mode() == ombrix::eModeDatalog; }
    ombrix::TOrvMainForm& Form() const { return m_pProgram->MainForm(); }
    ombrix::OrvMainObject& Main() const { return m_pProgram->MainObject(); }

private:
    QTemporaryDir m_Home;
    ombrix::MemorySettingsStore m_Settings;
    ombrix::ManualClock m_Clock{46300.5};
    std::unique_ptr<ombrix::OmbrixProgram> m_pProgram;
};

} // namespace benchui
