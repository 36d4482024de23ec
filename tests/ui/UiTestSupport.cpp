/*
 * Answers modal windows for the UI tests and prepares their run. AnswerNextModal notes the modal
 * window already open, then polls on the event loop through single-shot timers until a different
 * visible modal window appears and hands it to the answer; past the timeout it fails the test if
 * the window had to open and rejects a dialog still modal. Each watch is registered so that a test
 * listener cancels those still pending when a test ends. RunWithTestEnvironment sets up the
 * temporary home, settings file, formats, application and settings store before running all tests.
 */
#include "UiTestSupport.h"

#include "core/base/FormatSettings.h"
#include "core/base/ProgramFolder.h"
#include "core/base/SettingsStore.h"
#include "core/host/QtSettingsStore.h"
#include "datasets/OrvDataList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace uitest {

namespace {

constexpr int kPollMs = 5;

// State of one watch, shared by the timer callbacks until it ends; `before` is the modal window
// open at arming, and as a QPointer it reads null once that window is destroyed.
struct PendingAnswer {
    std::shared_ptr<ModalWatch> watch = std::make_shared<ModalWatch>();
    bool mustOpen = true;
    QPointer<QWidget> before;
    std::function<void(QWidget*)> answer;
    QElapsedTimer clock;
    int timeoutMs = 0;
};

// Watches still running; a test's watches end with it, so that one left
// waiting for a message that never came does not answer the next test's window.
std::vector<std::weak_ptr<ModalWatch>>& RunningWatches() {
    static std::vector<std::weak_ptr<ModalWatch>> watches;
    return watches;
}

class EndWatchesWithTheTest : public ::testing::EmptyTestEventListener {
    // Flags every watch still held somewhere as cancelled, so its next poll stops without
    // answering, then forgets them all.
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const auto& weak : RunningWatches())
            if (auto watch = weak.lock()) watch->cancelled = true;
        RunningWatches().clear();
    }
};

// Stops for good once cancelled, answered or timed out; otherwise it checks again after kPollMs,
// so the answer runs inside the event loop that the modal window spins.
void Poll(std::shared_ptr<PendingAnswer> pending) {
    if (pending->watch->cancelled) return;
    QWidget* modal = QApplication::activeModalWidget();
    // Comparing with `before` keeps a window already open at arming, such as a dialog about to
    // show a message box, from being answered in place of the new one.
    if (modal && modal != pending->before && modal->isVisible()) {
        pending->watch->answered = true;
        pending->answer(modal);
        return;
    }
    if (pending->clock.elapsed() > pending->timeoutMs) {
        if (pending->mustOpen)
            ADD_FAILURE() << "no modal window opened within " << pending->timeoutMs << " ms";
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        return;
    }
    QTimer::singleShot(kPollMs, [pending] { Poll(pending); });
}

} // namespace

std::shared_ptr<ModalWatch> AnswerNextModal(std::function<void(QWidget*)> answer, int timeoutMs,
                                            bool mustOpen) {
    auto pending = std::make_shared<PendingAnswer>();
    pending->mustOpen = mustOpen;
    pending->before = QApplication::activeModalWidget();
    pending->answer = std::move(answer);
    pending->timeoutMs = timeoutMs;
    pending->clock.start();
    RunningWatches().push_back(pending->watch);
    // The first check runs only once control returns to the event loop, which happens when the
    // caller goes on to open the window.
    QTimer::singleShot(0, [pending] { Poll(pending); });
    return pending->watch;
}

std::shared_ptr<ModalWatch> AnswerNextMessageBox(QMessageBox::StandardButton press,
                                                 std::shared_ptr<SeenMessage> seen, int timeoutMs,
                                                 bool mustOpen) {
    return AnswerNextModal(
        [press, seen](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box) {
                ADD_FAILURE() << "expected a message box, got "
                              << window->metaObject()->className();
                if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
                return;
            }
            if (seen) {
                seen->seen = true;
                seen->title = box->windowTitle();
                seen->text = box->text();
                seen->icon = box->icon();
                seen->buttons = box->standardButtons();
            }
            // If the box lacks the asked-for button it is rejected, so it still closes.
            if (QAbstractButton* button = box->button(press))
                button->click();
            else
                box->reject();
        },
        timeoutMs, mustOpen);
}

bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

std::unique_ptr<ombrix::OrvDataList>
MakeDataList(const std::vector<std::pair<int, char>>& datasets) {
    auto list = std::make_unique<ombrix::OrvDataList>();
    // A letter's position plus one gives its kind: N gives 1 and V gives 5; a letter not in the
    // string finds npos, which plus one wraps to 0.
    const std::string letters = "NAMLV"; // kinds 1 to 5
    // Times are in days: the first dataset at 45000.5, each next one a minute (1/1440 day) later.
    double when = 45000.5;
    for (const auto& [number, kind] : datasets) {
        const auto code = static_cast<ombrix::Code>(letters.find(kind) + 1);
        list->Append(ombrix::CreateDataset(code, number, ombrix::eIntProbe, 0, ombrix::eFST, when));
        when += 1.0 / 1440;
    }
    return list;
}

void ClearSettings() {
    QSettings settings(QString::fromLocal8Bit(qgetenv("OMBRIX_SETTINGS")), QSettings::IniFormat);
    settings.clear();
    settings.sync();
}

int RunWithTestEnvironment(int argc, char** argv) {
    // The platform must be set before the QApplication is made; one chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The home is removed on return, after all tests; if it cannot be made, 2 is returned and no
    // test runs.
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    qputenv("OMBRIX_HOME", home.path().toLocal8Bit());
    const QString settingsFile = home.filePath(QStringLiteral("Ombrix.conf"));
    qputenv("OMBRIX_SETTINGS", settingsFile.toLocal8Bit());
    QFile::copy(QDir(QStringLiteral(OMBRIX_DATA_DIR)).filePath(QStringLiteral("Ombrix_HELP.HLP")),
                home.filePath(QStringLiteral("Ombrix_HELP.HLP")));
    ombrix::SetProgramFolder(home.path().toStdString());

    ombrix::FormatSettings formats;
    formats.DecimalSeparator = '.';
    formats.ListSeparator = ',';
    formats.DateSeparator = '/';
    formats.ShortDateFormat = "dd/mm/yyyy";
    formats.LongTimeFormat = "hh:nn:ss";
    ombrix::InstallFormatSettings(formats);

    QApplication app(argc, argv);
    ombrix::QtSettingsStore store(settingsFile);
    ombrix::InstallSettingsStore(&store);

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndWatchesWithTheTest);
    const int result = RUN_ALL_TESTS();
    // The store lives on this frame, so it is uninstalled before it is destroyed.
    ombrix::InstallSettingsStore(nullptr);
    return result;
}

} // namespace uitest
