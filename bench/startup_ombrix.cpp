// The program's start as `ombrix` runs it, ending the moment the main window
// has painted its first picture; startup_baseline is the yardstick.

#include "StartupProbe.h"

#include "core/app/OmbrixApp.h"

#include <QCoreApplication>

namespace {

// Runs once the application object exists, before anything else of the
// program.
void InstallProbe() {
    benchui::EndAtFirstPaint();
}
Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

} // namespace

int main(int argc, char** argv) {
    return ombrix::RunOmbrix(argc, argv);
}
