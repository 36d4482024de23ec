// The REMOTE page "Configuration": the controls each measurement mode shows,
// enables and fills, with and without the analyser's options; values the
// analyser refuses springing back; the B-range texts of each unit; typed
// frequencies and the frequency list dialog.

#include "MainWindowFixture.h"

#include "config/OrvConfiguration.h"
#include "core/windows/TRadioGroup.h"
#include "link/OrvCommunication.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/remote/ConfigurationPage.h"
#include "presentation/TDlgFrqList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

#include <set>

using namespace ombrix;
using uitest::AnswerNextMessageBox;
using uitest::AnswerNextModal;
using uitest::SeenMessage;

namespace {

// Collects the display text of every item in index order, so a test can compare the whole list,
// count it, or pick out the first and last entries. An empty drop-down yields an empty list.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Types into an editable drop-down and leaves it, as the user does.
void TypeInto(QComboBox* combo, const QString& text) {
    combo->lineEdit()->setText(text);
    // Setting the text alone commits nothing. Emitting editingFinished stands for the user leaving
    // the field, which is when a typed value is taken up.
    emit combo->lineEdit()->editingFinished();
}

// Chooses an item of a drop-down list as the user does.
void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    // Qt emits activated only for user interaction, never from setCurrentIndex. It is emitted by
    // hand here so that whatever reacts to a user's choice runs, and not only what follows a
    // programmatic index change.
    emit combo->activated(index);
}

void Click(TRadioGroup* group, int item) {
    // Presses the radio button of the given item through click(), which emits the same signals as
    // a mouse press.
    group->Button(item)->click();
}

// Drives the Configuration page inside a launched main window. Every test calls StartRemote first,
// and the helpers look up the page's controls by object name.
class ConfigurationPageInWindow : public uitest::MainWindowFixture {
protected:
    void StartRemote() {
        // The window starts in REMOTE mode and is switched to FST, so each test begins on the FST
        // page with the configuration in its initial state.
        Create("REMOTE", 0);
        ASSERT_TRUE(Launch());
        ASSERT_EQ(Form().Mode(), eModeRemote);
        Form().ApplyFunctionMode(eFST);
    }
    OrvConfiguration& Config() const { return Main().Configuration(); }
    QComboBox* Combo(const char* name) const { return Find<QComboBox>(name); }
    TRadioGroup* Group(const char* name) const { return Find<TRadioGroup>(name); }
    bool Shown(const char* name) const {
        // Visibility is judged relative to the page, not the screen. A control hidden for the mode
        // then counts as not shown even when the page itself is behind another tab.
        return Find<QWidget>(name)->isVisibleTo(Find<QWidget>("ConfigurationPage"));
    }
    bool Enabled(const char* name) const { return Find<QWidget>(name)->isEnabled(); }
};

// ---- modes --------------------------------------------------------------------------

TEST_F(ConfigurationPageInWindow, EveryModeShowsItsControlsFilledFromTheConfiguration) {
    StartRemote();
    // For each mode: the tab index that selects it, the controls that must be visible, and the
    // subset of those that must also be enabled. A control missing from both sets must be hidden.
    struct Case {
        int mode;
        int tab;
        std::set<std::string> shown, enabled;
    };
    // Controls of the page whose state depends on the mode.
    const char* kControls[] = {
        "ComboBoxBMeasRange",   "ComboBoxEMeasRange",   "RadioGroupUnit",
        "ComboBoxFSTDetection", "ComboBoxFFTDetection", "ComboBoxHarmonicsDetection",
        "GroupBoxFSTFilter",    "RadioGroupFFTFilter",  "RadioGroupNormalized",
        "ComboBoxNAVG",         "ComboBoxFund",         "ComboBoxStandard",
        "RadioButtonBandPass"};
    // STD shows almost the same controls as FST but enables only the filter group and the
    // standard. The range, unit and fundamental are shown greyed because the standard fixes them.
    const Case cases[] = {
        {eFST,
         0,
         {"ComboBoxBMeasRange", "RadioGroupUnit", "ComboBoxFSTDetection", "GroupBoxFSTFilter",
          "ComboBoxNAVG", "ComboBoxFund", "ComboBoxStandard", "RadioButtonBandPass"},
         {"ComboBoxBMeasRange", "RadioGroupUnit", "ComboBoxFSTDetection", "GroupBoxFSTFilter",
          "RadioButtonBandPass"}},
        {eSTD,
         1,
         {"ComboBoxBMeasRange", "RadioGroupUnit", "GroupBoxFSTFilter", "ComboBoxNAVG",
          "ComboBoxFund", "ComboBoxStandard", "RadioButtonBandPass"},
         {"GroupBoxFSTFilter", "ComboBoxStandard"}},
        {eFFT,
         2,
         {"ComboBoxBMeasRange", "RadioGroupUnit", "ComboBoxFFTDetection", "RadioGroupFFTFilter",
          "RadioGroupNormalized", "ComboBoxNAVG", "ComboBoxFund", "ComboBoxStandard"},
         // An absolute spectrum of a B probe has a unit and no standard.
         {"ComboBoxBMeasRange", "RadioGroupUnit", "ComboBoxFFTDetection", "RadioGroupFFTFilter",
          "RadioGroupNormalized", "ComboBoxNAVG"}},
        {eHAR,
         3,
         {"ComboBoxBMeasRange", "RadioGroupUnit", "ComboBoxHarmonicsDetection",
          "RadioGroupFFTFilter", "RadioGroupNormalized", "ComboBoxNAVG", "ComboBoxFund",
          "ComboBoxStandard"},
         {"ComboBoxBMeasRange", "RadioGroupUnit", "ComboBoxHarmonicsDetection", "ComboBoxNAVG",
          "ComboBoxFund"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // Changing the tab alone must switch the configuration's mode. For example, tab 2 makes
        // GetMODE return eFFT, and the page's own function mode follows.
        Find<QTabBar>("TabControlMode")->setCurrentIndex(c.tab);
        ASSERT_EQ(Config().GetMODE(), c.mode);
        EXPECT_EQ(Form().FunctionMode(), c.mode);
        for (const char* name : kControls) {
            // count() on a std::set is 0 or 1, so this compares visibility with set membership.
            EXPECT_EQ(Shown(name), c.shown.count(name) == 1) << name << " shown";
            // Enabled state is checked only for visible controls. The state of a hidden control is
            // not part of the contract.
            if (Shown(name)) {
                EXPECT_EQ(Enabled(name), c.enabled.count(name) == 1) << name << " enabled";
            }
        }
        // Display and channel in every mode, filled from the configuration.
        EXPECT_EQ(Group("RadioGroupDisplay")->ItemIndex(), Config().GetLIVE());
        EXPECT_EQ(Combo("ComboBoxChannel")->currentIndex(), Config().GetCHANNEL());
        // The B range drop-down is filled in every mode, including STD, where it is shown but
        // disabled.
        EXPECT_EQ(Combo("ComboBoxBMeasRange")->currentIndex(), Config().GetRANGE_B());
        // Without a unit to choose (STD) the unit group shows none.
        EXPECT_EQ(Group("RadioGroupUnit")->ItemIndex(), c.mode == eSTD ? -1 : 0);
        // Switching the tab fills the page immediately, so no reload may be left waiting.
        EXPECT_FALSE(Form().ConfigurationReloadPending());
    }

    // Filled only where the mode offers the item.
    Find<QTabBar>("TabControlMode")->setCurrentIndex(3);
    EXPECT_EQ(ItemsOf(Combo("ComboBoxFund")).size(), 6);
    EXPECT_EQ(Combo("ComboBoxFund")->currentIndex(), Config().GetFUNDINDEX());
    EXPECT_EQ(Combo("ComboBoxHarmonicsDetection")->currentIndex(), Config().GetDECHAR());
    EXPECT_EQ(Group("RadioGroupNormalized")->ItemIndex(), -1);
    // Back on the STD tab the standard list is filled with its 6 entries. The fundamental
    // drop-down, though visible, stays empty.
    Find<QTabBar>("TabControlMode")->setCurrentIndex(1);
    EXPECT_EQ(Combo("ComboBoxStandard")->count(), 6);
    EXPECT_EQ(Combo("ComboBoxStandard")->currentIndex(), Config().GetSTDINDEX());
    EXPECT_EQ(Combo("ComboBoxFund")->count(), 0);
}

// Initialise sets which options the analyser has (standard, FFT, extended range) before a mode is
// asked for. A mode whose option is missing must not be entered, and the tab must follow the mode
// that actually results.
TEST_F(ConfigurationPageInWindow, ModesWithoutTheirOptionKeepThePageInTheModeInForce) {
    StartRemote();
    struct Case {
        bool std, fft, ext;
        // asked is the mode passed to ApplyFunctionMode; shown is the mode that the configuration
        // and the tab must end in.
        int asked, shown;
    } cases[] = {
        {false, false, false, eSTD, eFST}, {false, false, false, eFFT, eFST},
        {false, false, false, eHAR, eFST}, {true, false, false, eSTD, eSTD},
        {true, false, false, eFFT, eFST},  {false, true, false, eFFT, eFFT},
    };
    // Trace of the fifth case: with only the standard option, asking for eFFT ends in eFST, not in
    // the eSTD that the case before left in force.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.asked) + " with options " + std::to_string(c.std) +
                     std::to_string(c.fft));
        ASSERT_TRUE(Config().Initialise(c.std, c.fft, c.ext));
        Form().ApplyFunctionMode(c.asked);
        EXPECT_EQ(Config().GetMODE(), c.shown);
        EXPECT_EQ(Find<QTabBar>("TabControlMode")->currentIndex(), ModeTabOf(c.shown));
        EXPECT_EQ(Shown("ComboBoxFSTDetection"), c.shown == eFST);
        // The FST filter group serves both FST and STD; the FFT filter group serves FFT only.
        EXPECT_EQ(Shown("GroupBoxFSTFilter"), c.shown == eFST || c.shown == eSTD);
        EXPECT_EQ(Shown("RadioGroupFFTFilter"), c.shown == eFFT);
    }
    // Without the extended range the FFT range cannot be chosen.
    EXPECT_FALSE(Enabled("RadioGroupFFTFilter"));
    // With all three options the same group becomes enabled.
    ASSERT_TRUE(Config().Initialise(true, true, true));
    Form().ApplyFunctionMode(eFFT);
    EXPECT_TRUE(Enabled("RadioGroupFFTFilter"));
}

TEST_F(ConfigurationPageInWindow, OfflineEmptiesThePageUntilTheNextFill) {
    // Channel 1 is chosen first so that it is confirmed by the analyser. That confirmation must
    // then be dropped by going offline.
    StartRemote();
    Choose(Combo("ComboBoxChannel"), 1);
    ASSERT_TRUE(Config().IsConfirmed(ConfigItem::CHANNEL));
    // Going offline clears every selection and empties the filter lists, but the configuration
    // keeps its values for the next fill.
    Form().Host().ConfigurationOffline();
    EXPECT_EQ(Combo("ComboBoxChannel")->currentIndex(), -1);
    EXPECT_EQ(Group("RadioGroupDisplay")->ItemIndex(), -1);
    EXPECT_EQ(Combo("ComboBoxBandPass")->count(), 0);
    EXPECT_FALSE(Find<QRadioButton>("RadioButtonBroadBand")->isChecked());
    // Every item goes to the analyser again at its next change.
    EXPECT_FALSE(Config().IsConfirmed(ConfigItem::CHANNEL));
    EXPECT_TRUE(Form().ConfigurationReloadPending());

    // Applying the mode in force is the next fill. It restores channel 1 and the default
    // broad-band filter from the kept configuration, refills the band-pass list with its 6
    // entries, and clears the pending reload.
    Form().ApplyFunctionMode(Form().FunctionMode());
    EXPECT_EQ(Combo("ComboBoxChannel")->currentIndex(), 1);
    EXPECT_TRUE(Find<QRadioButton>("RadioButtonBroadBand")->isChecked());
    EXPECT_EQ(Combo("ComboBoxBandPass")->count(), 6);
    EXPECT_FALSE(Form().ConfigurationReloadPending());
}

// ---- user changes -------------------------------------------------------------------

TEST_F(ConfigurationPageInWindow, ChoicesReachTheConfiguration) {
    // Each control writes its value into the configuration as soon as the user chooses. The filter
    // type also decides which filter drop-down and list button are visible.
    StartRemote();
    Choose(Combo("ComboBoxChannel"), 2);
    EXPECT_EQ(Config().GetCHANNEL(), 2);
    Click(Group("RadioGroupDisplay"), 1);
    EXPECT_EQ(Config().GetLIVE(), 1);
    Choose(Combo("ComboBoxFSTDetection"), 1);
    EXPECT_EQ(Config().GetDECFST(), 1);

    // The filter type shows the drop-down of its own filter only.
    Find<QRadioButton>("RadioButtonBandStop")->click();
    // The filter codes seen in these tests are 1 for band pass and 2 for band stop.
    EXPECT_EQ(Config().GetFILTER(), 2);
    EXPECT_TRUE(Shown("ComboBoxBandStop"));
    EXPECT_TRUE(Shown("ButtonBandStop"));
    EXPECT_FALSE(Shown("ComboBoxBandPass"));
    EXPECT_FALSE(Shown("ComboBoxBroadBand"));
    // The band-stop and broad-band choices are stored in separate indices (BSINDEX, BBINDEX), so
    // each filter remembers its own entry.
    Choose(Combo("ComboBoxBandStop"), 3);
    EXPECT_EQ(Config().GetBSINDEX(), 3);
    Find<QRadioButton>("RadioButtonBroadBand")->click();
    EXPECT_TRUE(Shown("ComboBoxBroadBand"));
    Choose(Combo("ComboBoxBroadBand"), 2);
    EXPECT_EQ(Config().GetBBINDEX(), 2);

    // In FFT the normalised spectrum hands the choice from unit and range to the standard.
    Form().ApplyFunctionMode(eFFT);
    // Item 1 of the normalisation group selects the normalised spectrum, and item 0 returns to the
    // absolute spectrum.
    Click(Group("RadioGroupNormalized"), 1);
    EXPECT_EQ(Config().GetSPECNORM(), 1);
    EXPECT_FALSE(Enabled("ComboBoxBMeasRange"));
    EXPECT_FALSE(Enabled("RadioGroupUnit"));
    EXPECT_TRUE(Enabled("ComboBoxStandard"));
    Choose(Combo("ComboBoxStandard"), 4);
    EXPECT_EQ(Config().GetSTDINDEX(), 4);
    Click(Group("RadioGroupNormalized"), 0);
    EXPECT_TRUE(Enabled("RadioGroupUnit"));
    EXPECT_FALSE(Enabled("ComboBoxStandard"));
}

TEST_F(ConfigurationPageInWindow, BRangesAreRebuiltForGaussAndAmperePerMetre) {
    // Range 3 is selected before the unit changes, so every rebuild must keep index 3 selected
    // while replacing all the texts.
    StartRemote();
    Choose(Combo("ComboBoxBMeasRange"), 3);
    ASSERT_EQ(Config().GetRANGE_B(), 3);
    struct Case {
        int item;
        Code unit;
        QString first, last;
    } cases[] = {
        {1, eUnitG, "1 mG", "316 G"},
        {2, eUnitAm, "79.577 mA/m", "25.146 kA/m"},
        {0, eUnitT, "100 nT", "31.6 mT"},
    };
    // Tesla comes last, so the unit is back at tesla before A/m is picked again below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        Click(Group("RadioGroupUnit"), c.item);
        EXPECT_EQ(Config().BUnit(), c.unit);
        const QStringList items = ItemsOf(Combo("ComboBoxBMeasRange"));
        ASSERT_EQ(items.size(), 13);
        EXPECT_EQ(items[0], "AUTO");
        EXPECT_EQ(items[1], c.first);
        EXPECT_EQ(items[12], c.last);
        // The range in force stays selected.
        EXPECT_EQ(Combo("ComboBoxBMeasRange")->currentIndex(), 3);
    }
    // A/m is the program's presentation: the analyser keeps tesla.
    Click(Group("RadioGroupUnit"), 2);
    // GetBUNIT is the value the analyser holds and stays eUnitT. BUnit(), checked in the loop,
    // reports the presentation unit eUnitAm, and the group keeps showing item 2.
    EXPECT_EQ(Config().GetBUNIT(), eUnitT);
    EXPECT_EQ(Group("RadioGroupUnit")->ItemIndex(), 2);
}

// ---- typed frequencies ------------------------------------------------------------------

TEST_F(ConfigurationPageInWindow, TypedFrequencySelectsReplacesOrIsRefused) {
    StartRemote();
    Find<QRadioButton>("RadioButtonBandPass")->click();
    ASSERT_EQ(Config().GetFILTER(), 1);
    QComboBox* bandPass = Combo("ComboBoxBandPass");
    // The list is copied before typing so that a whole-list comparison can show that typing a
    // listed value left all six entries untouched.
    const FrequencyList before = Config().GetData().BPFRQ;
    ASSERT_EQ(before[1], 50);

    // A listed frequency is selected, the list stays.
    TypeInto(bandPass, "50");
    EXPECT_EQ(Config().GetBPINDEX(), 1);
    EXPECT_EQ(Config().GetData().BPFRQ, before);
    EXPECT_EQ(bandPass->currentText(), "50 Hz");

    // Another one takes the place of the variable frequency.
    TypeInto(bandPass, "55");
    EXPECT_EQ(Config().GetBPINDEX(), 5);
    EXPECT_EQ(Config().GetBPFRQ(5), 55);
    EXPECT_EQ(bandPass->itemText(5), "55 Hz");
    EXPECT_EQ(bandPass->currentIndex(), 5);
    EXPECT_EQ(bandPass->count(), 6);

    // Outside 15..2000 Hz nothing changes.
    auto seen = std::make_shared<SeenMessage>();
    AnswerNextMessageBox(QMessageBox::Ok, seen);
    // 14 Hz lies below 15 Hz, so the check refuses it. Entry 5 and the selection stay at 55 Hz.
    TypeInto(bandPass, "14");
    ASSERT_TRUE(seen->seen);
    EXPECT_EQ(seen->title, "Ombrix Error");
    EXPECT_EQ(seen->text, "Only values between 15 Hz and 2000 Hz are valid");
    EXPECT_EQ(Config().GetBPINDEX(), 5);
    EXPECT_EQ(Config().GetBPFRQ(5), 55);

    // The fundamental allows 10 Hz to 10 kHz, with prefixes.
    Form().ApplyFunctionMode(eHAR);
    QComboBox* fund = Combo("ComboBoxFund");
    // The "k" prefix multiplies by 1000: "1k" is stored as 1000 in entry 5, and "2.5k" as 2500,
    // shown back as "2.5 kHz".
    TypeInto(fund, "1k");
    EXPECT_EQ(Config().GetFUNDINDEX(), 5);
    EXPECT_EQ(Config().GetFUNDFRQ(5), 1000);
    TypeInto(fund, "2.5k");
    EXPECT_EQ(Config().GetFUNDFRQ(5), 2500);
    EXPECT_EQ(fund->currentText(), "2.5 kHz");
    seen = std::make_shared<SeenMessage>();
    AnswerNextMessageBox(QMessageBox::Ok, seen);
    // "12k" is 12000 Hz, above 10000 Hz, so it is refused and entry 5 keeps 2500.
    TypeInto(fund, "12k");
    EXPECT_EQ(seen->text, "Only values between 10 Hz and 10000 Hz are valid");
    EXPECT_EQ(Config().GetFUNDFRQ(5), 2500);
}

// An entry whose text rounds its frequency, chosen and then left, stays
// itself: the variable frequency is not overwritten by the rounded text.
TEST_F(ConfigurationPageInWindow, LeavingAChosenEntryKeepsTheList) {
    StartRemote();
    Find<QRadioButton>("RadioButtonBandPass")->click();
    // 123.456 is written straight into entry 3. Refilling through ApplyFunctionMode makes the
    // drop-down show the rounded text "123.46 Hz".
    ASSERT_TRUE(Config().SetBPFRQ(3, 123.456));
    Form().ApplyFunctionMode(eFST);
    QComboBox* bandPass = Combo("ComboBoxBandPass");
    ASSERT_EQ(bandPass->itemText(3), "123.46 Hz");
    const FrequencyList before = Config().GetData().BPFRQ;
    Choose(bandPass, 3);
    // Leaving the field without typing is what the user does after picking from the list. Parsed,
    // the shown text 123.46 would match no entry (entry 3 holds 123.456) and would take the place
    // of entry 5; the comparison of whole lists rules that out.
    emit bandPass->lineEdit()->editingFinished();
    EXPECT_EQ(Config().GetBPINDEX(), 3);
    EXPECT_EQ(Config().GetData().BPFRQ, before);
}

// ---- frequency list dialog ----------------------------------------------------------------

TEST_F(ConfigurationPageInWindow, FrequencyListButtonEditsTheWholeList) {
    StartRemote();
    Find<QRadioButton>("RadioButtonBandPass")->click();
    QString shown;
    double lower = 0, upper = 0;
    // The answer must be queued before the click, because the button opens the dialog modally and
    // the click returns only after the dialog has closed. The captured values are read inside the
    // callback and checked afterwards.
    AnswerNextModal([&](QWidget* window) {
        auto* dialog = qobject_cast<TDlgFrqList*>(window);
        ASSERT_NE(dialog, nullptr);
        // Entries are shown with their unit, for example entry 0 as "16.7 Hz", and the dialog is
        // given the same 15..2000 Hz bounds as a typed band-pass frequency.
        shown = dialog->findChild<QLineEdit*>("EditFrq0")->text();
        lower = dialog->LowerBound();
        upper = dialog->UpperBound();
        dialog->findChild<QLineEdit*>("EditFrq2")->setText("70");
        // "1.2k" goes through the same prefix parsing as typed input and comes back as 1200, shown
        // as "1.2 kHz" in the drop-down.
        dialog->findChild<QLineEdit*>("EditFrq5")->setText("1.2k");
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    Find<QPushButton>("ButtonBandPass")->click();
    EXPECT_EQ(shown, "16.7 Hz");
    EXPECT_EQ(lower, 15);
    EXPECT_EQ(upper, 2000);
    EXPECT_EQ(Config().GetBPFRQ(2), 70);
    EXPECT_EQ(Config().GetBPFRQ(5), 1200);
    EXPECT_EQ(Config().GetBPFRQ(0), 16.7);
    EXPECT_EQ(Combo("ComboBoxBandPass")->itemText(5), "1.2 kHz");
    // After OK the drop-down is refilled and must still select the entry the configuration has in
    // force.
    EXPECT_EQ(Combo("ComboBoxBandPass")->currentIndex(), Config().GetBPINDEX());

    // Cancel changes nothing.
    AnswerNextModal([](QWidget* window) {
        window->findChild<QLineEdit*>("EditFrq2")->setText("80");
        window->findChild<QPushButton*>("CancelBtn")->click();
    });
    Find<QPushButton>("ButtonBandPass")->click();
    EXPECT_EQ(Config().GetBPFRQ(2), 70);
}

TEST_F(ConfigurationPageInWindow, FundamentalListButtonEditsTheFundamentalsInTheirBounds) {
    StartRemote();
    // In HAR the fundamental list button opens the same dialog, now bounded to 10..10000 Hz, and
    // writes entry 3 back into the fundamentals.
    Form().ApplyFunctionMode(eHAR);
    double lower = 0, upper = 0;
    AnswerNextModal([&](QWidget* window) {
        auto* dialog = qobject_cast<TDlgFrqList*>(window);
        ASSERT_NE(dialog, nullptr);
        lower = dialog->LowerBound();
        upper = dialog->UpperBound();
        dialog->findChild<QLineEdit*>("EditFrq3")->setText("2.5k");
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    Find<QPushButton>("ButtonFund")->click();
    EXPECT_EQ(lower, 10);
    EXPECT_EQ(upper, 10000);
    EXPECT_EQ(Config().GetFUNDFRQ(3), 2500);
    EXPECT_EQ(Combo("ComboBoxFund")->itemText(3), "2.5 kHz");
}

// ---- a page of its own, over an analyser that refuses ----------------------------------------

class RefusingConnection : public OrvCommunication {
public:
    // A command listed in refused is reported as failed without reaching the base class. Because
    // of the && short-circuit, nothing is written for it. Every other item goes through as usual.
    bool WriteConfigItem(int command, int subFunction, int value) override {
        return refused.count(command) == 0 &&
               OrvCommunication::WriteConfigItem(command, subFunction, value);
    }
    // Commands to refuse, as given by ItemCommand. The set starts empty, so nothing is refused
    // until a test fills it.
    std::set<int> refused;
};

class EFieldConfiguration : public OrvConfiguration {
public:
    using OrvConfiguration::OrvConfiguration;
    // Reporting the E-field probe makes the page offer the E ranges instead of the B ranges and
    // unit.
    Code Probe() const override { return eEFieldProbe; }
};

// Builds a ConfigurationPage of its own, outside the main window, over a configuration that writes
// through m_Connection. A test can then make the analyser refuse items.
class ConfigurationPageAlone : public uitest::MainWindowFixture {
protected:
    void Build(std::unique_ptr<OrvConfiguration> config) {
        m_pConfig = std::move(config);
        // All options are granted, so no mode change is held back by a missing option.
        ASSERT_TRUE(m_pConfig->Initialise(true, true, true));
        // The page gets an accessor, not the object, so it reads whatever m_pConfig holds at each
        // call.
        m_pPage = std::make_unique<ConfigurationPage>([this] { return m_pConfig.get(); });
        // The page is shown as its own top-level window so that isVisible reflects the mode's
        // choices. A widget that has never been shown reports false for every child.
        m_pPage->resize(257, 700);
        m_pPage->show();
    }
    void TearDown() override {
        // The page is destroyed first, while the configuration its accessor returns still exists.
        // The configuration goes next, then the fixture's own teardown runs.
        m_pPage.reset();
        m_pConfig.reset();
        MainWindowFixture::TearDown();
    }
    template <typename T> T* Child(const char* name) const {
        // findChild returns nullptr when no child has that name.
        return m_pPage->findChild<T*>(QString::fromLatin1(name));
    }

    // Declared before m_pConfig, so the connection outlives the configuration that is built over
    // it, since members are destroyed in reverse order.
    RefusingConnection m_Connection;
    std::unique_ptr<OrvConfiguration> m_pConfig;
    std::unique_ptr<ConfigurationPage> m_pPage;
};

TEST_F(ConfigurationPageAlone, RefusedValuesSpringBack) {
    Build(std::make_unique<OrvConfiguration>(m_Connection));
    // The refusals are set after Build, so Initialise still got its writes through.
    m_Connection.refused = {ItemCommand(ConfigItem::CHANNEL), ItemCommand(ConfigItem::BUNIT),
                            ItemCommand(ConfigItem::FILTER), ItemCommand(ConfigItem::BPINDEX),
                            ItemCommand(ConfigItem::LIVE)};
    m_pPage->ApplyFunctionMode(eFST);
    // The first fill sent the stored values; they were refused but stay shown.
    EXPECT_EQ(Child<QComboBox>("ComboBoxChannel")->currentIndex(), m_pConfig->GetCHANNEL());

    Choose(Child<QComboBox>("ComboBoxChannel"), 3);
    // Channel 3 is refused, so the configuration keeps 0 and the drop-down springs back to index
    // 0.
    EXPECT_EQ(m_pConfig->GetCHANNEL(), 0);
    EXPECT_EQ(Child<QComboBox>("ComboBoxChannel")->currentIndex(), 0);

    Click(Child<TRadioGroup>("RadioGroupDisplay"), 1);
    EXPECT_EQ(Child<TRadioGroup>("RadioGroupDisplay")->ItemIndex(), 0);

    // Gauss is refused: the unit stays tesla, the group returns to item 0, and the range list
    // keeps its tesla texts up to "31.6 mT".
    Click(Child<TRadioGroup>("RadioGroupUnit"), 1);
    EXPECT_EQ(m_pConfig->BUnit(), eUnitT);
    EXPECT_EQ(Child<TRadioGroup>("RadioGroupUnit")->ItemIndex(), 0);
    EXPECT_EQ(Child<QComboBox>("ComboBoxBMeasRange")->itemText(12), "31.6 mT");

    Child<QRadioButton>("RadioButtonBandPass")->click();
    // Band pass is refused, so the filter stays 0. The broad-band button is checked again, and
    // only its drop-down is visible.
    EXPECT_EQ(m_pConfig->GetFILTER(), 0);
    EXPECT_TRUE(Child<QRadioButton>("RadioButtonBroadBand")->isChecked());
    EXPECT_TRUE(Child<QComboBox>("ComboBoxBroadBand")->isVisible());
    EXPECT_FALSE(Child<QComboBox>("ComboBoxBandPass")->isVisible());

    // A refused frequency entry shows the entry still in force.
    const int index = m_pConfig->GetBPINDEX();
    // (index + 1) % 6 always names another of the six entries, even when the entry in force is the
    // last one.
    Choose(Child<QComboBox>("ComboBoxBandPass"), (index + 1) % 6);
    EXPECT_EQ(Child<QComboBox>("ComboBoxBandPass")->currentIndex(), index);
}

TEST_F(ConfigurationPageAlone, TheEFieldProbeOffersTheERangesAndTheStandard) {
    Build(std::make_unique<EFieldConfiguration>(m_Connection));
    // The mode is set in the configuration before the page is filled for it. In FFT with this
    // probe the unit is disabled and the standard enabled, even without the normalised spectrum.
    ASSERT_TRUE(m_pConfig->SetMODE(eFFT));
    m_pPage->ApplyFunctionMode(eFFT);
    EXPECT_TRUE(Child<QComboBox>("ComboBoxEMeasRange")->isVisible());
    EXPECT_FALSE(Child<QComboBox>("ComboBoxBMeasRange")->isVisible());
    EXPECT_FALSE(Child<TRadioGroup>("RadioGroupUnit")->isEnabled());
    EXPECT_TRUE(Child<QComboBox>("ComboBoxStandard")->isEnabled());
    EXPECT_EQ(Child<QComboBox>("ComboBoxStandard")->currentIndex(), m_pConfig->GetSTDINDEX());
    Choose(Child<QComboBox>("ComboBoxEMeasRange"), 4);
    EXPECT_EQ(m_pConfig->GetRANGE_E(), 4);
    EXPECT_EQ(Child<QComboBox>("ComboBoxEMeasRange")->currentText(), "316 V/m");
}

} // namespace
