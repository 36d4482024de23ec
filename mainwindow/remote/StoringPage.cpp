/*
 * The storing page of the remote panel: a single-storing button with a threshold check box, and
 * edits for an automatic storing period with three tabs that stop storing or start it immediately
 * or programmed. Edits and the ASAP box commit through EditAutoTimeExit, which parses the text,
 * hands it to the main object and then shows the main object's times again. A tab change goes
 * through TabControlAutoStoringChange, which may refuse it and fall back to the main object's
 * state. ShowTab moves the tab without acting on it, and Tick brings the tab in line with the main
 * object's storing state. ApplyStoringLocks sets which controls are enabled after every such
 * change.
 */
#include "mainwindow/remote/StoringPage.h"

#include "core/OrvMainObject.h"
#include "core/base/Clock.h"
#include "core/base/FlagScope.h"
#include "core/base/HostWindow.h"
#include "core/base/Ombrix.h"
#include "mainwindow/remote/StoringPageHost.h"
#include "mainwindow/rules/StoringTimes.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace ombrix {

namespace {

// Least width of each tab in pixels; tabSizeHint raises it to the widest caption.
constexpr int kAutoStoringTabWidth = 68;

// The three storing tabs side by side at one width, like a row of buttons.
class AutoStoringTabs : public QTabBar {
public:
    AutoStoringTabs() {
        setObjectName(QStringLiteral("TabControlAutoStoring"));
        setExpanding(false);
        setDrawBase(false);
        // Three captions side by side in the narrow left panel: the small
        // font and padding of the classic control keep them whole.
        setUsesScrollButtons(false);
        QFont small = font();
        small.setPointSize(8);
        setFont(small);
        // Drawn as buttons, the chosen one pressed: whether storing runs must
        // be plain at a glance.
        setStyleSheet(QStringLiteral(
            "QTabBar::tab { padding: 3px 4px; border: 1px solid palette(mid);"
            " background: palette(button); }"
            "QTabBar::tab:selected { background: palette(dark); color: palette(bright-text);"
            " border-color: palette(shadow); }"));
        // Tab indexes are compared directly with the main object's storing state, so this order
        // must match the state numbering.
        for (const char* caption : {"Start IMMD", "Stop", "Start PGMD"})
            addTab(QString::fromLatin1(caption));
    }

protected:
    // At least the classic width, wider where the font needs it, so that no
    // caption is cut.
    QSize tabSizeHint(int index) const override {
        // Every tab gets the widest tab's width: captions needing 60, 72 and 80 px give three tabs
        // of 80; if all need less than 68, each is 68.
        int width = kAutoStoringTabWidth;
        for (int i = 0; i < count(); ++i)
            width = std::max(width, QTabBar::tabSizeHint(i).width());
        return {width, QTabBar::tabSizeHint(index).height()};
    }
    // The minimum equals the hint, so a narrow layout cannot shrink a tab below it.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

QLabel* Caption(const char* name, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text));
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Characters outside Latin-1 do not survive toLatin1, so the parser sees the edit's text only as
// far as Latin-1 holds it.
std::string Latin1(const QLineEdit* edit) {
    return edit->text().toLatin1().toStdString();
}

} // namespace

StoringPage::StoringPage(StoringPageHost& window, QWidget* parent)
    : QWidget(parent), m_Window(window) {
    setObjectName(QStringLiteral("StoringPage"));

    auto* single = new QGroupBox(QStringLiteral("Single storing"));
    single->setObjectName(QStringLiteral("GroupBoxSingleStoring"));
    m_pButtonSingleStoring = new QPushButton(QStringLiteral("Single"));
    m_pButtonSingleStoring->setObjectName(QStringLiteral("ButtonSingleStoring"));
    // The tool tip is copied once here; later changes to the action's tip do not reach the button.
    m_pButtonSingleStoring->setToolTip(m_Window.Action("StoringSingle")->toolTip());
    m_pCheckBoxSaveThreshold = new QCheckBox(QStringLiteral("Storing all values above threshold"));
    m_pCheckBoxSaveThreshold->setObjectName(QStringLiteral("CheckBoxSaveThreshold"));
    auto* singleLayout = new QVBoxLayout(single);
    singleLayout->addWidget(m_pButtonSingleStoring, 0, Qt::AlignLeft);
    singleLayout->addWidget(m_pCheckBoxSaveThreshold);

    auto* automatic = new QGroupBox(QStringLiteral("Auto storing"));
    automatic->setObjectName(QStringLiteral("GroupBoxAutoStoring"));
    m_pEditTimeInterval = TimeEdit("EditTimeInterval");
    m_pEditStartTime = TimeEdit("EditStartTime");
    m_pEditStartDate = TimeEdit("EditStartDate");
    m_pEditStopTime = TimeEdit("EditStopTime");
    m_pEditStopDate = TimeEdit("EditStopDate");
    m_pEditActualTime = TimeEdit("EditActualTime");
    m_pEditActualDate = TimeEdit("EditActualDate");
    // The actual time and date only show the clock from ShowActualTime, so they are left out of
    // the edits that commit below.
    m_pEditActualTime->setReadOnly(true);
    m_pEditActualDate->setReadOnly(true);
    m_pCheckBoxASAP = new QCheckBox(QStringLiteral("ASAP"));
    m_pCheckBoxASAP->setObjectName(QStringLiteral("CheckBoxASAP"));
    m_pCheckBoxASAP->setToolTip(QStringLiteral("Storing into database as soon as possible"));
    m_pTabControlAutoStoring = new AutoStoringTabs;

    // Each caption above its edits: the left panel is too narrow for a
    // caption, a time and a date on one line.
    auto* grid = new QGridLayout(automatic);
    grid->setVerticalSpacing(3);
    grid->addWidget(Caption("LabelTimeInterval", "Time interval (dt)"), 0, 0, 1, 2);
    grid->addWidget(m_pEditTimeInterval, 1, 0);
    grid->addWidget(Caption("LabelStartTime", "Start time (PGMD)"), 2, 0, 1, 2);
    grid->addWidget(m_pEditStartTime, 3, 0);
    grid->addWidget(m_pEditStartDate, 3, 1);
    grid->addWidget(Caption("LabelStopTime", "Stop time (PGMD)"), 4, 0, 1, 2);
    grid->addWidget(m_pEditStopTime, 5, 0);
    grid->addWidget(m_pEditStopDate, 5, 1);
    grid->addWidget(Caption("LabelActualTime", "Actual time"), 6, 0, 1, 2);
    grid->addWidget(m_pEditActualTime, 7, 0);
    grid->addWidget(m_pEditActualDate, 7, 1);
    grid->addWidget(m_pCheckBoxASAP, 8, 0, 1, 2);
    grid->addWidget(m_pTabControlAutoStoring, 9, 0, 1, 2, Qt::AlignLeft);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(single);
    layout->addWidget(automatic);
    layout->addStretch(1);

    // editingFinished comes on Enter or on losing focus; the edit passes itself so that a parse
    // error can return the focus to it.
    for (QLineEdit* edit : {m_pEditTimeInterval, m_pEditStartTime, m_pEditStartDate,
                            m_pEditStopTime, m_pEditStopDate})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { EditAutoTimeExit(edit); });
    // clicked, not toggled: setChecked in ShowStoringTimes does not emit it, so showing the times
    // never commits them again.
    connect(m_pCheckBoxASAP, &QCheckBox::clicked, this,
            [this] { EditAutoTimeExit(m_pCheckBoxASAP); });
    // currentChanged fires for ShowTab as well; only a change made while m_bSelectingTab is clear
    // asks for a new storing state.
    connect(m_pTabControlAutoStoring, &QTabBar::currentChanged, this, [this](int tab) {
        if (!m_bSelectingTab) TabControlAutoStoringChange(tab);
    });
    // The actions are brought up to date before the trigger, so it runs against the current state
    // of the window.
    connect(m_pButtonSingleStoring, &QPushButton::clicked, this, [this] {
        m_Window.UpdateActions();
        m_Window.Action("StoringSingle")->trigger();
    });

    // The check box is the action's face on the page: it shows the action's
    // state and runs it.
    QAction* threshold = m_Window.Action("StoringAllAboutThreahold");
    // changed comes when the action's checked or enabled state changes, so the box follows the
    // action whoever changes it.
    connect(threshold, &QAction::changed, this, &StoringPage::FollowThresholdAction);
    // After the trigger the box is set from the action again, so it shows the action's state
    // rather than what the click made of the box.
    connect(m_pCheckBoxSaveThreshold, &QCheckBox::clicked, this, [this, threshold] {
        threshold->trigger();
        m_Window.UpdateActions();
        FollowThresholdAction();
    });
    FollowThresholdAction();

    // ShowTab, not SelectTab: the first tab is shown without sending a state to the main object;
    // Tick later moves it to the real state.
    ShowTab(eStoringStopped);
    ShowStoringTimes();
    ApplyStoringLocks();
}

QLineEdit* StoringPage::TimeEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(76);
    return edit;
}

// Without a main object the edits keep their text. ASAP is shown before the locks are applied,
// because the locks depend on it.
void StoringPage::ShowStoringTimes() {
    OrvMainObject* main = MainObject();
    if (!main) return;
    StoringTimes times;
    main->GetStoringTimes(times.start, times.stop, times.interval, times.asap);
    const StoringTimesText text = StoringTimesToText(times, RegionalFormat());
    m_pEditTimeInterval->setText(QString::fromLatin1(text.interval));
    m_pEditStartTime->setText(QString::fromLatin1(text.startTime));
    m_pEditStartDate->setText(QString::fromLatin1(text.startDate));
    m_pEditStopTime->setText(QString::fromLatin1(text.stopTime));
    m_pEditStopDate->setText(QString::fromLatin1(text.stopDate));
    m_pCheckBoxASAP->setChecked(text.asap);
    ApplyStoringLocks();
}

void StoringPage::ShowActualTime(DateTime now) {
    const FormatSettings& regional = RegionalFormat();
    m_pEditActualTime->setText(
        QString::fromLatin1(FormatDateTime(regional.LongTimeFormat, now, regional)));
    m_pEditActualDate->setText(
        QString::fromLatin1(FormatDateTime(regional.ShortDateFormat, now, regional)));
}

int StoringPage::Tab() const {
    return m_pTabControlAutoStoring->currentIndex();
}

// m_bSelectingTab is held by the FlagScope while the index changes, so the currentChanged handler
// does not treat the move as a choice.
void StoringPage::ShowTab(int tab) {
    FlagScope selecting(m_bSelectingTab);
    m_pTabControlAutoStoring->setCurrentIndex(tab);
}

void StoringPage::SelectTab(int tab) {
    ShowTab(tab);
    TabControlAutoStoringChange(tab);
}

// The clock is shown even without a main object; the tab only changes when the main object's state
// differs from the shown tab.
void StoringPage::Tick() {
    ShowActualTime(CurrentClock().Now());
    OrvMainObject* main = MainObject();
    if (!main) return;
    const int state = main->StoringState();
    if (state == Tab()) return;
    if (state == eStoringProgrammed) {
        // The main object runs a period it was given already: checking its
        // start against the clock now would stop it once it has begun.
        ShowTab(state);
        ApplyStoringLocks();
        return;
    }
    SelectTab(state);
}

// left is the control the user left, or null when a programmed tab commits the edits; only an
// error names it.
void StoringPage::EditAutoTimeExit(QWidget* left) {
    OrvMainObject* main = MainObject();
    // The message box below takes the focus, and would otherwise leave the
    // edit a second time.
    if (!main || m_bInExit) return;
    FlagScope inExit(m_bInExit);

    StoringTimesText text;
    text.interval = Latin1(m_pEditTimeInterval);
    text.startTime = Latin1(m_pEditStartTime);
    text.startDate = Latin1(m_pEditStartDate);
    text.stopTime = Latin1(m_pEditStopTime);
    text.stopDate = Latin1(m_pEditStopDate);
    text.asap = m_pCheckBoxASAP->isChecked();
    // Regional formats, not the current ones: a click during an analyser
    // transfer finds the transfer's conventions in force.
    const FormatSettings& regional = RegionalFormat();
    const int mode = main->CurrentMode();
    // An empty result means the text could not be read for the mode; the main object then keeps
    // its previous times.
    if (const std::optional<StoringTimes> times = ReadStoringTimes(text, mode, regional)) {
        main->SetStoringTimes(times->start, times->stop, times->interval, times->asap);
    } else {
        // The message depends on whether the interval edit was left, since the interval and the
        // start/stop times are read differently.
        Host().ShowMessage(kErrorCaption,
                           StoringTimesError(left == m_pEditTimeInterval, mode, regional),
                           MessageButtons::Ok, MessageKind::Error);
        if (left) left->setFocus();
    }
    // Runs on success and failure alike: a good entry is shown as the main object formats it, and
    // refused text is replaced by the times still in force.
    ShowStoringTimes();
}

void StoringPage::TabControlAutoStoringChange(int tab) {
    OrvMainObject* main = MainObject();
    if (!main) return;
    // A programmed period starts from the times in the edits, typed or not.
    if (tab == eStoringProgrammed) EditAutoTimeExit(nullptr);
    StoringTimes times;
    main->GetStoringTimes(times.start, times.stop, times.interval, times.asap);
    // The check uses the main object's times and the clock now, so a period already past or not
    // yet valid is refused here.
    if (const std::optional<std::string> refusal =
            StoringStateRefusal(tab, times, CurrentClock().Now())) {
        Host().ShowMessage(kWarningCaption, *refusal, MessageButtons::Ok, MessageKind::Warning);
        // Back to the tab of the state that stays: "Stop", or the
        // immediate storing that is still running.
        ShowTab(main->StoringState());
        ApplyStoringLocks();
        m_Window.UpdateActions();
        return;
    }
    // Only a state that passed the check reaches the main object; the actions are then updated for
    // it.
    main->SetStoringState(tab);
    ApplyStoringLocks();
    m_Window.UpdateActions();
}

void StoringPage::ApplyStoringLocks() {
    OrvMainObject* main = MainObject();
    // With no main object the page is locked as if storing were stopped.
    const int state = main ? main->StoringState() : eStoringStopped;
    const StoringLocks locks = StoringLocksFor(state, m_pCheckBoxASAP->isChecked());
    // The single-storing button shares the time edits' lock, so it is unusable whenever the period
    // cannot be edited.
    for (QWidget* control :
         {static_cast<QWidget*>(m_pButtonSingleStoring), static_cast<QWidget*>(m_pEditStartTime),
          static_cast<QWidget*>(m_pEditStartDate), static_cast<QWidget*>(m_pEditStopTime),
          static_cast<QWidget*>(m_pEditStopDate), static_cast<QWidget*>(m_pCheckBoxASAP)})
        control->setEnabled(locks.timesEnabled);
    m_pEditTimeInterval->setEnabled(locks.intervalEnabled);
}

// The box mirrors the action's checked and enabled state; it never keeps a state of its own.
void StoringPage::FollowThresholdAction() {
    const QAction* threshold = m_Window.Action("StoringAllAboutThreahold");
    m_pCheckBoxSaveThreshold->setChecked(threshold->isChecked());
    m_pCheckBoxSaveThreshold->setEnabled(threshold->isEnabled());
}

} // namespace ombrix
