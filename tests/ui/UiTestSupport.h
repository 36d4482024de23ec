#pragma once
// Helpers of the UI tests: answering the next modal window from inside its
// exec(), what a message box showed, data lists built in memory, and the
// surroundings every UI test program runs in.

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ombrix {
class OrvDataList;
}

namespace uitest {

struct ModalWatch {
    bool answered = false;
    bool cancelled = false; // set by the test: stop watching
};
// Runs `answer` with the next modal window that opens (another one than the
// modal window open now) as soon as it is shown. When none opens within
// `timeoutMs`, the modal window open then is closed, so that a test never
// hangs, and the test fails unless `mustOpen` is false.
std::shared_ptr<ModalWatch> AnswerNextModal(std::function<void(QWidget*)> answer,
                                            int timeoutMs = 5000, bool mustOpen = true);

struct SeenMessage {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};
// Answers the next message box with `press` and records what it showed.
std::shared_ptr<ModalWatch> AnswerNextMessageBox(QMessageBox::StandardButton press,
                                                 std::shared_ptr<SeenMessage> seen,
                                                 int timeoutMs = 5000, bool mustOpen = true);

// Shows `window` and waits until it is the active window (keyboard focus and
// window shortcuts need that).
bool ShowActive(QWidget* window);

// A data list with datasets of the given memory numbers and kinds
// ('N', 'A', 'M', 'L', 'V'), mode FST, one minute apart.
std::unique_ptr<ombrix::OrvDataList>
MakeDataList(const std::vector<std::pair<int, char>>& datasets);

// Removes every stored setting.
void ClearSettings();

// Runs the GoogleTest cases of the program in one application on the
// offscreen platform (unless QT_QPA_PLATFORM names another), with settings in
// a file of their own, a temporary program folder holding the help file and
// fixed number and date conventions, so that nothing depends on the machine
// or touches the user's settings and files.
int RunWithTestEnvironment(int argc, char** argv);

} // namespace uitest
