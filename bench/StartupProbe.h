#pragma once
// Ends the process the moment a main window has painted its first picture:
// the start of a program is timed from the outside up to that moment.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>

#include <cstdlib>

namespace benchui {

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched))
            std::_Exit(0); // nothing of the program's end belongs to its start
        return false;
    }
};

// Installs the probe on the application, which must exist.
inline void EndAtFirstPaint() {
    qApp->installEventFilter(new FirstPaintProbe(qApp));
}

} // namespace benchui
