// "User setup..." in REMOTE: listing, describing, naming, storing and erasing
// user setups, the four permanent ones, recalling a setup on OK and writing
// "OrvConf.dat" after the dialog; and the frequency list dialog's checks.

#include "MainWindowFixture.h"

#include "config/OrvConfiguration.h"
#include "core/base/ProgramFolder.h"
#include "presentation/TDlgFrqList.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

using namespace ombrix;
using uitest::AnswerNextMessageBox;
using uitest::AnswerNextModal;
using uitest::SeenMessage;

namespace {

// Binary mode keeps the "\r\n" line ends, so test 135 can look for "FFT 1\r\n" in the text exactly
// as it was written.
std::string FileText(const std::string& name) {
    std::ifstream in(ProgramFolder() / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class UserSetupDialog : public uitest::MainWindowFixture {
protected:
    // The form is switched to `mode` after launching. The ASSERT on GetMODE checks that the switch
    // reached the configuration, which the dialog's save naming and description depend on.
    void StartRemote(int mode) {
        Create("REMOTE", 0);
        ASSERT_TRUE(Launch());
        Form().ApplyFunctionMode(mode);
        ASSERT_EQ(Config().GetMODE(), mode);
    }
    OrvConfiguration& Config() const { return Main().Configuration(); }

    // Runs "User setup..." with `work` inside the dialog.
    void RunDialog(std::function<void(QWidget*)> work) {
        // The watch is armed before Trigger because Trigger does not return until the dialog's
        // exec() ends. `work` runs inside that exec(). `opened` stays false when the action opens
        // no modal window.
        bool opened = false;
        AnswerNextModal([&](QWidget* dialog) {
            opened = true;
            work(dialog);
        });
        Trigger("ConfigUserSetup");
        EXPECT_TRUE(opened);
    }
    static QTreeWidget* List(QWidget* dialog) {
        // Each setup is a top-level item of this tree, with its name in column 0.
        return dialog->findChild<QTreeWidget*>("ListViewUserSetupList");
    }
    static QStringList Names(QWidget* dialog) {
        // The names come out in list order, so index i is setup i. Test 135 shows the four
        // permanent setups come first.
        QStringList names;
        for (int i = 0; i < List(dialog)->topLevelItemCount(); ++i)
            names << List(dialog)->topLevelItem(i)->text(0);
        return names;
    }
    static void SelectRow(QWidget* dialog, int row) {
        // Making the row current is what the dialog follows: test 160 reads the erase button and
        // the name field right after this call.
        List(dialog)->setCurrentItem(List(dialog)->topLevelItem(row));
    }
    static void Press(QWidget* dialog, const char* name) {
        dialog->findChild<QPushButton*>(name)->click();
    }
};

TEST_F(UserSetupDialog, SavingTwiceInFftNumbersTheNewSetupsAndTheFileKeepsThem) {
    // At the start there are four permanent setups. Each save in FFT mode appends the next
    // numbered name, so rows 4 and 5 become "FFT 1" and "FFT 2", and mid(4) skips the permanent
    // rows.
    StartRemote(eFFT);
    ASSERT_EQ(Config().UserSetupCount(), 4);
    RunDialog([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "User setup");
        // The list opens on its last setup.
        EXPECT_EQ(List(dialog)->currentItem()->text(0), "HAR fundamental 50 Hz");
        Press(dialog, "ButtonSave");
        Press(dialog, "ButtonSave");
        EXPECT_EQ(Names(dialog).mid(4), (QStringList{"FFT 1", "FFT 2"}));
        EXPECT_TRUE(List(dialog)->topLevelItem(5)->isSelected());
        const QString description = dialog->findChild<QPlainTextEdit*>("MemoDesc")->toPlainText();
        EXPECT_TRUE(description.startsWith("MODE: FFT\n")) << description.toStdString();
        EXPECT_FALSE(description.contains('\r'));
        Press(dialog, "CancelBtn");
    });
    // Cancel recalls nothing, but the new setups are written.
    EXPECT_EQ(Config().UserSetupCount(), 6);
    // The file is written even though the dialog was cancelled. LoadUserSetups re-reads it, and
    // index 5, the sixth setup, must come back as the second saved one.
    const std::string file = FileText("OrvConf.dat");
    EXPECT_NE(file.find("FFT 1\r\n"), std::string::npos);
    EXPECT_NE(file.find("FFT 2\r\n"), std::string::npos);
    ASSERT_TRUE(Config().LoadUserSetups());
    EXPECT_EQ(Config().UserSetupName(5), "FFT 2");
}

TEST_F(UserSetupDialog, ThePermanentSetupsCannotBeErasedOrRenamed) {
    StartRemote(eFST);
    RunDialog([](QWidget* dialog) {
        // The save adds row 4, so there is one setup that may be erased next to the four permanent
        // rows 0 to 3.
        Press(dialog, "ButtonSave");
        auto* erase = dialog->findChild<QPushButton*>("ButtonErase");
        auto* name = dialog->findChild<QLineEdit*>("EditUserSetupName");
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            SelectRow(dialog, row);
            EXPECT_FALSE(erase->isEnabled());
            EXPECT_TRUE(name->isReadOnly());
            EXPECT_EQ(name->text(), List(dialog)->topLevelItem(row)->text(0));
        }
        SelectRow(dialog, 4);
        EXPECT_TRUE(erase->isEnabled());
        EXPECT_FALSE(name->isReadOnly());

        // Renaming follows the typing, up to 30 characters.
        name->selectAll();
        // The text has 35 characters. The field stops at 30, and the list item follows each
        // keystroke without any button, so it reads "Night survey at the substation", exactly 30
        // characters.
        QTest::keyClicks(name, "Night survey at the substation gate");
        EXPECT_EQ(List(dialog)->topLevelItem(4)->text(0), "Night survey at the substation");
        // Erasing the selected row 4 leaves only the four permanent setups.
        Press(dialog, "ButtonErase");
        EXPECT_EQ(Names(dialog).size(), 4);
        Press(dialog, "CancelBtn");
    });
    EXPECT_EQ(Config().UserSetupCount(), 4);
    // A permanent index is refused by the configuration itself, not only by the disabled button.
    EXPECT_FALSE(Config().DeleteUserSetup(3));
}

TEST_F(UserSetupDialog, OkRecallsTheSelectedSetupAndShowsItsMode) {
    StartRemote(eFST);
    RunDialog([](QWidget* dialog) {
        // Row 1 is an STD setup while the program runs in FST. OK must switch the configuration,
        // the form, the mode tab (index 1) and the mode's controls.
        SelectRow(dialog, 1); // "STD exposure standard"
        Press(dialog, "OKBtn");
    });
    EXPECT_EQ(Config().GetMODE(), eSTD);
    EXPECT_EQ(Form().FunctionMode(), eSTD);
    EXPECT_EQ(Find<QTabBar>("TabControlMode")->currentIndex(), 1);
    EXPECT_FALSE(Find<QWidget>("ComboBoxFSTDetection")->isVisibleTo(&Form()));
    EXPECT_TRUE(Find<QWidget>("ComboBoxStandard")->isEnabled());
}

// ---- the frequency list dialog on its own ---------------------------------------------------

class FrequencyListDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // 123.456 has more decimals than an entry shows. 16.7 is just above the lower bound of 15.
        m_Dialog.SetFrequencies({16.7, 50, 60, 123.456, 180, 100});
        m_Dialog.SetBounds(15, 2000);
    }
    QLineEdit* Edit(int i) const {
        // The fields are named EditFrq0, EditFrq1, … in list order.
        return m_Dialog.findChild<QLineEdit*>(QStringLiteral("EditFrq%1").arg(i));
    }
    TDlgFrqList m_Dialog;
};

TEST_F(FrequencyListDialog, ShowsTheListAndChecksEachEntryOnLeaving) {
    AnswerNextModal([this](QWidget*) {
        EXPECT_EQ(m_Dialog.windowTitle(), "Frequency List");
        EXPECT_EQ(Edit(0)->text(), "16.7 Hz");
        EXPECT_EQ(Edit(3)->text(), "123.46 Hz");
        auto seen = std::make_shared<SeenMessage>();
        // The check runs when the field is left and opens its message box from inside that
        // handling, so the watch must be armed before the emit.
        AnswerNextMessageBox(QMessageBox::Ok, seen);
        Edit(2)->setText("2500");
        // Emitting the signal runs the leave check directly, without moving the focus.
        emit Edit(2)->editingFinished();
        EXPECT_EQ(seen->text, "Only values between 15 Hz and 2000 Hz are valid");
        EXPECT_EQ(seen->title, "Ombrix Error");
        // 2000 is exactly the upper bound and passes, so the bounds are inclusive.
        Edit(2)->setText("2000");
        m_Dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    ASSERT_EQ(m_Dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(m_Dialog.Frequencies()[2], 2000);
    // An entry left as shown keeps its exact frequency, not the rounded text.
    EXPECT_EQ(m_Dialog.Frequencies()[3], 123.456);
}

// OK by the Enter key never leaves the field: the entries are checked again.
TEST_F(FrequencyListDialog, OkRefusesAnEntryOutsideTheBounds) {
    // The flag carries the visibility from inside exec(). reject() ends exec() so the test
    // returns, and entry 4 keeps 180 because the refused OK stores nothing.
    bool stillOpen = false;
    AnswerNextModal([&](QWidget*) {
        auto seen = std::make_shared<SeenMessage>();
        AnswerNextMessageBox(QMessageBox::Ok, seen);
        Edit(4)->setText("5");
        m_Dialog.findChild<QPushButton*>("OKBtn")->click();
        EXPECT_TRUE(seen->seen);
        stillOpen = m_Dialog.isVisible();
        m_Dialog.reject();
    });
    EXPECT_EQ(m_Dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(m_Dialog.Frequencies()[4], 180);
}

} // namespace
