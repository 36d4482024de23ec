// The yardstick of the program's start: an empty main window with a menu, on
// the same Qt, ending the moment its first picture is painted (as
// startup_ombrix does). tools/bench-window.py times both from start to end.

#include "StartupProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchui::EndAtFirstPaint();
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.showMaximized();
    return QApplication::exec();
}
