#pragma once
// What the picture programs share: the folder named on the command line, a
// save of a window once it has settled, and the running program to take
// pictures of.

#include "MainWindowFixture.h"

#include <QDir>
#include <QString>
#include <QWidget>

namespace uitest {

// The folder the pictures go to.
QDir& ShotsFolder();

// Writes the window of `widget` as <name>.png into the shots folder once the
// window has painted.
void SaveShot(QWidget* widget, const QString& name);

class ShotFixture : public MainWindowFixture {
protected:
    void Save(QWidget* widget, const QString& name) const { SaveShot(widget, name); }
};

} // namespace uitest
