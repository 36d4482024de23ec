// The communication settings and the service dialog.

#include "UiTestSupport.h"

#include "core/base/SettingsStore.h"
#include "link/TDlgCommunication.h"
#include "link/TDlgService.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ombrix;

namespace {

// The dialog is built with the fixture, before SetUp clears the settings; each test shows it only
// after writing its settings, so the values shown are those read when it is shown.
class Communication : public ::testing::Test {
protected:
    // With the settings cleared, every key is absent, which is what the default-value test relies
    // on.
    void SetUp() override { uitest::ClearSettings(); }

    // Box and Button return nullptr for a missing name, and the tests use the result unchecked.
    QCheckBox* Box(const char* name) {
        return m_dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    QPushButton* Button(const char* name) {
        return m_dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    TDlgCommunication m_dialog;
};

TEST_F(Communication, StoredPortTextSelectsItsTab) {
    // Each case gives the stored port text, the number PortNumberOf must derive from it and the
    // tab the dialog must select for it.
    struct Case {
        const char* stored;
        int number; // PortNumberOf
        int tab;    // selected tab, -1 none
    };
    // Worked examples: "COM3" gives 3 and tab 2 (number minus one); "XYZ", "" and "COM0" all give
    // 1 and tab 0; "COM-2" gives 2 and tab 1, so the minus sign is not kept; "COM12" gives 12 but
    // no tab (-1), while "COM8" still selects tab 7.
    const Case cases[] = {
        {"COM3", 3, 2}, {"XYZ", 1, 0},   {"", 1, 0},        {"COM8", 8, 7},
        {"COM0", 1, 0}, {"COM-2", 2, 1}, {"COM12", 12, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TDlgCommunication::PortNumberOf(c.stored), c.number) << c.stored;
        WriteRegString(reg::kComPort, c.stored);
        // The dialog is shown and hidden for each case, since the stored port is read on showing.
        m_dialog.show();
        EXPECT_EQ(m_dialog.SelectedPort(), c.tab) << c.stored;
        m_dialog.hide();
    }
}

TEST_F(Communication, MissingSettingsShowTheDefaultsAndOkStoresThem) {
    m_dialog.show();
    // With no settings, 19200 baud and the show flag are ticked and the first port is chosen, and
    // OK writes these out as 19200, 1 and "COM1".
    EXPECT_TRUE(Box("CheckBox19200Baud")->isChecked());
    EXPECT_TRUE(Box("CheckBoxShow")->isChecked());
    EXPECT_EQ(m_dialog.SelectedPort(), 0);
    Button("OKBtn")->click();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadRegInt(reg::kBaudrate, 0), 19200);
    EXPECT_EQ(ReadRegInt(reg::kShowComDlg, -1), 1);
    EXPECT_EQ(ReadRegString(reg::kComPort, ""), "COM1");
}

TEST_F(Communication, OkStoresTheChosenPortSpeedAndShowFlag) {
    // 9600 and 0 leave both boxes unticked, and ShowComDlg reports the stored 0 as false.
    WriteRegInt(reg::kBaudrate, 9600);
    WriteRegInt(reg::kShowComDlg, 0);
    m_dialog.show();
    EXPECT_FALSE(Box("CheckBox19200Baud")->isChecked());
    EXPECT_FALSE(Box("CheckBoxShow")->isChecked());
    EXPECT_FALSE(TDlgCommunication::ShowComDlg());
    // Clicking the tab TabPort8 selects index 7, which OK stores as "COM8"; the speed stays 9600
    // because its box was left unticked.
    m_dialog.findChild<QAbstractButton*>(QStringLiteral("TabPort8"))->click();
    EXPECT_EQ(m_dialog.SelectedPort(), 7);
    Box("CheckBoxShow")->click();
    Button("OKBtn")->click();
    EXPECT_EQ(ReadRegString(reg::kComPort, ""), "COM8");
    EXPECT_EQ(ReadRegInt(reg::kBaudrate, 0), 9600);
    EXPECT_TRUE(TDlgCommunication::ShowComDlg());
}

TEST_F(Communication, CancelWritesNothing) {
    // Cancel must keep the stored port and must not create the speed or show keys at all, not
    // merely leave them unchanged.
    WriteRegString(reg::kComPort, "COM2");
    m_dialog.show();
    m_dialog.findChild<QAbstractButton*>(QStringLiteral("TabPort5"))->click();
    Box("CheckBox19200Baud")->click();
    Box("CheckBoxShow")->click();
    Button("CancelBtn")->click();
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
    EXPECT_EQ(ReadRegString(reg::kComPort, ""), "COM2");
    EXPECT_FALSE(Settings().ReadInt(reg::kBaudrate).has_value());
    EXPECT_FALSE(Settings().ReadInt(reg::kShowComDlg).has_value());
}

// A port that the dialog cannot offer is kept, not replaced by "COM0".
TEST_F(Communication, OkWithoutAPortKeepsTheStoredOne) {
    // COM12 has no tab, so no port is selected; OK keeps the stored text and still writes the
    // default speed.
    WriteRegString(reg::kComPort, "COM12");
    m_dialog.show();
    ASSERT_EQ(m_dialog.SelectedPort(), -1);
    Button("OKBtn")->click();
    EXPECT_EQ(ReadRegString(reg::kComPort, ""), "COM12");
    EXPECT_EQ(ReadRegInt(reg::kBaudrate, 0), 19200);
}

TEST(Service, LinesFillTheValueLabelsInOrder) {
    TDlgService dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Service"));
    // The names are listed in the order of the lines they show: line i of SetServiceLines goes to
    // label i.
    const char* labels[] = {"LabelDevice",    "LabelSerialNo",  "LabelIdentification",
                            "LabelHWVersion", "LabelSWVersion", "LabelCalDate",
                            "LabelProbe",     "LabelBatState",  "LabelErrorCode",
                            "LabelSTD",       "LabelFFTHarm",   "LabelExtFrq"};
    std::vector<std::string> lines;
    // The labels array has 12 names, and the loops below index it up to kLineCount.
    for (int i = 0; i < TDlgService::kLineCount; ++i)
        lines.push_back("line " + std::to_string(i));
    lines[6] = "B-Probe Q-1 (100 cm\xB2)";
    dialog.SetServiceLines(lines);
    for (int i = 0; i < TDlgService::kLineCount; ++i) {
        auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(labels[i]));
        ASSERT_NE(label, nullptr) << labels[i];
        EXPECT_EQ(label->text(), QString::fromLatin1(lines[static_cast<size_t>(i)])) << labels[i];
    }
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LabelProbe"))->text(),
              QStringLiteral("B-Probe Q-1 (100 cm\u00b2)"));

    // A shorter list (the analyser said less) leaves no text of a former showing.
    dialog.SetServiceLines({"EFA-3"});
    // After a one-line list the first label shows that line and the last label is empty.
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LabelDevice"))->text(),
              QStringLiteral("EFA-3"));
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("LabelExtFrq"))->text().isEmpty());
}

} // namespace
