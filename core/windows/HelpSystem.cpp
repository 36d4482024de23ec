/*
 * Context help. Each window stores a topic number as a dynamic property, and F1 looks that number
 * up through the widget's parents. Every show function prepares one shared help window, asks it
 * for a topic and brings it to the front. The window is created on first use, kept in a QPointer,
 * placed under the current modal dialog, and loaded from the program folder's help file whenever
 * it is not yet loaded.
 */
#include "core/windows/HelpSystem.h"

#include "core/base/Ombrix.h"
#include "core/base/ProgramFolder.h"
#include "core/windows/THelpWindow.h"

#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace ombrix {

namespace {

constexpr const char* kHelpContextProperty = "helpContext";

// A QPointer turns null when its window is deleted, for example together with a modal parent, so
// the next request creates a new window.
QPointer<THelpWindow>& HelpWindowPointer() {
    static QPointer<THelpWindow> window;
    return window;
}

// While a modal dialog runs, every other top-level window is blocked; the help
// window becomes a window of that dialog so that it can be read and scrolled.
THelpWindow& PreparedHelpWindow() {
    QPointer<THelpWindow>& window = HelpWindowPointer();
    QWidget* modal = QApplication::activeModalWidget();
    // The help window must not become its own parent when it is itself the active modal widget.
    if (modal && modal == window.data()) modal = nullptr;
    if (!window)
        window = new THelpWindow(modal);
    else if (window->parentWidget() != modal) {
        // Passing the flags with Qt::Window keeps the help window a top-level window under its new
        // parent.
        window->setParent(modal, window->windowFlags() | Qt::Window);
    }
    if (!window->IsLoaded()) {
        const auto path = ProgramFile(kHelpFileName);
        window->Load(QString::fromStdString(path.string()));
    }
    return *window;
}

void Present(THelpWindow& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

void SetHelpContext(QWidget* window, int context) {
    if (window) window->setProperty(kHelpContextProperty, context);
}

int HelpContextOf(const QWidget* widget) {
    // Walks up the parents, so child widgets share their window's topic; without the property
    // anywhere the result is 0.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kHelpContextProperty);
        if (value.isValid()) return value.toInt();
    }
    return 0;
}

void InstallHelpKey(QWidget* window) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    // WindowShortcut lets F1 fire from any widget inside the window. The topic is read when the
    // key is pressed, so later SetHelpContext calls take effect.
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [window] { ShowHelpContext(HelpContextOf(window)); });
}

bool ShowHelpContext(int context) {
    THelpWindow& window = PreparedHelpWindow();
    const bool shown = window.ShowContext(context);
    Present(window);
    return shown;
}

bool ShowHelpContents() {
    THelpWindow& window = PreparedHelpWindow();
    const bool shown = window.ShowContents();
    Present(window);
    return shown;
}

bool ShowHelpSearch() {
    THelpWindow& window = PreparedHelpWindow();
    const bool shown = window.ShowSearch();
    Present(window);
    return shown;
}

bool ShowHelpOnHelp() {
    THelpWindow& window = PreparedHelpWindow();
    const bool shown = window.ShowHelpOnHelp();
    Present(window);
    return shown;
}

THelpWindow* HelpWindowInstance() {
    return HelpWindowPointer().data();
}

} // namespace ombrix
