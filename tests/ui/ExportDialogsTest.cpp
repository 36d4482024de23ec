// The export format dialogs and the dataset tick list.

#include "UiTestSupport.h"

#include "core/base/DateTime.h"
#include "core/base/FormatSettings.h"
#include "core/base/LineList.h"
#include "core/base/SettingsStore.h"
#include "core/windows/TRadioGroup.h"
#include "datasets/OrvDataList.h"
#include "export/TDlgExportFormat.h"
#include "export/TDlgExportFormatDetail.h"
#include "export/TDlgExportList.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace ombrix;

namespace {

// Each test starts with cleared settings; the regional format is saved in SetUp and put back in
// TearDown because a test replaces it with SetRegionalFormat.
class ExportFormat : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::ClearSettings();
        m_regional = RegionalFormat();
    }
    void TearDown() override { SetRegionalFormat(m_regional); }

    // Widgets are looked up by object name; a name that matches nothing gives a null pointer,
    // which the helpers then dereference.
    QCheckBox* Box(const char* name) {
        return m_dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    QString Label(const char* name) {
        return m_dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    QPushButton* Button(const char* name) {
        return m_dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    TDlgExportFormatDetail& Detail() { return m_dialog.Detail(); }

    // "User defined": in the detail dialog click the given items, then press `close`.
    void ChooseInDetail(std::vector<std::pair<TRadioGroup*, int>> items,
                        const char* close = "OKBtn") {
        // The answer is set up before the click so it is waiting when the button opens the detail
        // dialog; it gets that dialog as `detail`, clicks each radio item, then the closing
        // button.
        uitest::AnswerNextModal([items, close](QWidget* detail) {
            // Items are captured by value, because the lambda runs later, once the dialog is open.
            for (const auto& [group, index] : items)
                group->Button(index)->click();
            detail->findChild<QPushButton*>(QString::fromLatin1(close))->click();
        });
        Button("ButtonDistin")->click();
    }

    // Tests only whether the key exists, so a key stored with an empty value counts as stored.
    static bool Stored(const char* name) { return Settings().ReadString(name).has_value(); }

    // The regional format as found at SetUp, restored in TearDown.
    FormatSettings m_regional;
    TDlgExportFormat m_dialog;
};

TEST_F(ExportFormat, ChoosingSemicolunStoresASemicolon) {
    m_dialog.show();
    EXPECT_TRUE(Box("CheckBoxDistinWin")->isChecked());
    EXPECT_EQ(Label("LabelDistin"), QStringLiteral("[,]"));
    ChooseInDetail({{Detail().RadioGroupDistCol(), 1}});
    // While the regional box is ticked the label keeps the regional separator.
    EXPECT_EQ(Label("LabelDistin"), QStringLiteral("[,]"));
    Box("CheckBoxDistinWin")->click();
    EXPECT_EQ(Label("LabelDistin"), QStringLiteral("[;]"));
    Button("OKBtn")->click();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    // With false the stored picture itself is returned: here the chosen ";", and for the decimal
    // point below an empty value although the regional one is ",".
    EXPECT_EQ(GetExportFormat(ExportFormatKind::ListSeparator, false), ";");
    // With the export separator switched on, GetExportSeparator returns the stored ";".
    SetExportSeparator(true);
    EXPECT_EQ(GetExportSeparator(), ";");
    // The decimal point was left to the regional settings.
    EXPECT_TRUE(Stored(reg::kDecimalSeparator));
    EXPECT_EQ(GetExportFormat(ExportFormatKind::DecimalSeparator, false), "");
}

TEST_F(ExportFormat, DateTimeItemStoresBothPicturesAndIsShownAgain) {
    m_dialog.show();
    // Item 0 of the date-time group gives the pictures "yy-mm-dd" and "hh:mm:ss", and item 0 of
    // the decimal group gives "," here.
    ChooseInDetail({{Detail().RadioGroupTimeDate(), 0}, {Detail().RadioGroupDecPoint(), 0}});
    // Clearing the two regional boxes makes the labels show the detail choices instead of the
    // regional values.
    Box("CheckBoxTimeDateWin")->click();
    Box("CheckBoxDecWin")->click();
    EXPECT_EQ(Label("LabelDateTime"), QStringLiteral("[yy-mm-dd hh:mm:ss]"));
    EXPECT_EQ(Label("LabelDec"), QStringLiteral("[,]"));
    Button("OKBtn")->click();
    // The one date-time item is stored as two separate pictures, date and time.
    EXPECT_EQ(GetExportFormat(ExportFormatKind::Date, false), "yy-mm-dd");
    EXPECT_EQ(GetExportFormat(ExportFormatKind::Time, false), "hh:mm:ss");
    EXPECT_EQ(GetExportFormat(ExportFormatKind::DecimalSeparator, false), ",");

    // Another choice in between is forgotten: the showing reads the stored settings.
    Detail().RadioGroupTimeDate()->SetItemIndex(1);
    m_dialog.hide();
    m_dialog.show();
    EXPECT_EQ(Detail().RadioGroupTimeDate()->ItemIndex(), 0);
    // The box stays cleared because non-empty pictures are now stored.
    EXPECT_FALSE(Box("CheckBoxTimeDateWin")->isChecked());
    EXPECT_EQ(Label("LabelDateTime"), QStringLiteral("[yy-mm-dd hh:mm:ss]"));
    EXPECT_EQ(Detail().RadioGroupDecPoint()->ItemIndex(), 0);
}

// Pictures that equal neither item (a four-digit year) leave the group without
// a choice; OK with the box cleared then stores empty pictures.
TEST_F(ExportFormat, PicturesOfNoItemLeaveNoChoiceAndStoreEmpty) {
    // regionalDate is the regional short date set up first; a case with an empty storedDate stores
    // no pictures; regionalBox is the expected tick of the regional box, and label the expected
    // label text.
    struct Case {
        const char* regionalDate;
        const char* storedDate;
        const char* storedTime;
        bool regionalBox;
        const char* label;
    };
    // In the first two cases nothing is stored, so the box is ticked and the label shows the
    // regional pictures; in the third the stored four-digit-year pictures are shown with the box
    // cleared.
    const Case cases[] = {
        {"dd/mm/yyyy", "", "", true, "[dd/mm/yyyy hh:nn:ss]"},
        {"yyyy-mm-dd", "", "", true, "[yyyy-mm-dd hh:nn:ss]"},
        {"dd/mm/yyyy", "dd.mm.yyyy", "hh:mm:ss", false, "[dd.mm.yyyy hh:mm:ss]"},
    };
    for (const Case& c : cases) {
        // Each case starts from cleared settings, because the OK of the previous case stored keys.
        uitest::ClearSettings();
        FormatSettings regional = m_regional;
        regional.ShortDateFormat = c.regionalDate;
        SetRegionalFormat(regional);
        // Pictures are stored only when the case gives a stored date.
        if (*c.storedDate) {
            SetExportFormat(ExportFormatKind::Date, c.storedDate);
            SetExportFormat(ExportFormatKind::Time, c.storedTime);
        }
        m_dialog.show();
        EXPECT_EQ(Detail().RadioGroupTimeDate()->ItemIndex(), -1) << c.label;
        EXPECT_EQ(Box("CheckBoxTimeDateWin")->isChecked(), c.regionalBox) << c.label;
        EXPECT_EQ(Label("LabelDateTime"), QString::fromLatin1(c.label));
        // Clearing the box makes OK store the group's own choice, of which there is none.
        if (Box("CheckBoxTimeDateWin")->isChecked()) Box("CheckBoxTimeDateWin")->click();
        EXPECT_EQ(Label("LabelDateTime"), QString::fromLatin1(c.label))
            << "nothing chosen: still the effective value";
        Button("OKBtn")->click();
        // Both keys exist after OK, but their values are empty.
        EXPECT_TRUE(Stored(reg::kDateFormat) && Stored(reg::kTimeFormat)) << c.label;
        EXPECT_EQ(GetExportFormat(ExportFormatKind::Date, false), "") << c.label;
        EXPECT_EQ(GetExportFormat(ExportFormatKind::Time, false), "") << c.label;
        // Hidden, so the next case's show reads the settings again.
        m_dialog.hide();
    }
}

TEST_F(ExportFormat, CancelStoresNothingEvenAfterDetailChoices) {
    // A stored comma leaves the regional box cleared and puts the separator group on item 0.
    WriteRegString(reg::kListSeparator, ",");
    m_dialog.show();
    EXPECT_FALSE(Box("CheckBoxDistinWin")->isChecked());
    EXPECT_EQ(Detail().RadioGroupDistCol()->ItemIndex(), 0);
    ChooseInDetail({{Detail().RadioGroupDistCol(), 1}, {Detail().RadioGroupTimeDate(), 1}},
                   "CancelBtn");
    // The detail dialog's Cancel does not take back its choices.
    EXPECT_EQ(Label("LabelDistin"), QStringLiteral("[;]"));
    // Both boxes toggled before Cancel; none of their keys may appear.
    Box("CheckBoxShow")->click();
    Box("CheckBoxDecWin")->click();
    Button("CancelBtn")->click();
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
    // Still the comma written before the dialog opened.
    EXPECT_EQ(GetExportFormat(ExportFormatKind::ListSeparator, false), ",");
    for (const char* name :
         {reg::kDateFormat, reg::kTimeFormat, reg::kDecimalSeparator, reg::kShowExportDlg})
        EXPECT_FALSE(Stored(name)) << name;
}

TEST_F(ExportFormat, ShowBoxFollowsAndStoresShowExportDlg) {
    m_dialog.show();
    // Ticked when nothing is stored.
    EXPECT_TRUE(Box("CheckBoxShow")->isChecked());
    Box("CheckBoxShow")->click();
    Button("OKBtn")->click();
    // -1 as the default tells a missing key apart from the stored 0.
    EXPECT_EQ(ReadRegInt(reg::kShowExportDlg, -1), 0);
    // The static reader sees the stored 0 as "do not show".
    EXPECT_FALSE(TDlgExportFormat::ShowExportDlg());
    m_dialog.show();
    EXPECT_FALSE(Box("CheckBoxShow")->isChecked());
}

// Runs the dataset tick list on lists made by the tests; column 0 of the view carries each
// dataset's tick.
class ExportList : public ::testing::Test {
protected:
    void Open(OrvDataList& list) {
        // The dialog is given the list by pointer; the tests keep the list alive while they use
        // the dialog.
        m_dialog.SetDataList(&list);
        m_dialog.show();
    }
    QTableWidget* View() { return m_dialog.ListView(); }
    bool Ticked(int row) { return View()->item(row, 0)->checkState() == Qt::Checked; }
    void Click(const char* name) {
        m_dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    // Clicks the header 5 pixels inside the column's section at half the header's height, so the
    // sort runs as it does for a real mouse click.
    void SortBy(int column) {
        QHeaderView* header = View()->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    // The texts of one column from top to bottom, in the view's current order.
    QStringList Column(int column) {
        QStringList texts;
        for (int row = 0; row < View()->rowCount(); ++row)
            texts << View()->item(row, column)->text();
        return texts;
    }

    TDlgExportList m_dialog;
};

TEST_F(ExportList, RowsShowTheDatasetsAndTheirMarks) {
    // Columns: 0 the MEM number, 1 the mark letter, 2 the text "FST" for these datasets, 3 the
    // dataset's own date-and-time text.
    auto list = uitest::MakeDataList({{3, 'N'}, {4, 'A'}, {9, 'V'}});
    list->GetDataset(1)->SetChecked(true);
    Open(*list);
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Export to file"));
    ASSERT_EQ(View()->rowCount(), 3);
    EXPECT_EQ(Column(0), (QStringList{"3", "4", "9"}));
    EXPECT_EQ(Column(1), (QStringList{"N", "A", "V"}));
    EXPECT_EQ(Column(2), (QStringList{"FST", "FST", "FST"}));
    EXPECT_EQ(View()->item(0, 3)->text(),
              QString::fromLatin1(list->GetDataset(0)->FormatDateAndTime(0)));
    EXPECT_FALSE(Ticked(0));
    EXPECT_TRUE(Ticked(1));
    EXPECT_FALSE(Ticked(2));
}

// Ticks go straight into the datasets, so Cancel keeps them for the next showing.
TEST_F(ExportList, TicksAreTheDatasetsMarksAndSurviveCancel) {
    // The title set here is kept: exec shows the dialog without SetDataList being called again.
    auto list = uitest::MakeDataList({{1, 'N'}, {2, 'N'}, {3, 'M'}});
    m_dialog.SetDataList(list.get());
    m_dialog.setWindowTitle(QStringLiteral("Erase"));
    // Runs while exec shows the dialog modally: rows 0 and 2 are ticked, then Cancel closes it.
    uitest::AnswerNextModal([this](QWidget*) {
        View()->item(0, 0)->setCheckState(Qt::Checked);
        View()->item(2, 0)->setCheckState(Qt::Checked);
        Click("CancelBtn");
    });
    // Ticks 0 and 2 reach the datasets despite Cancel; the next showing rebuilds the ticks from
    // them.
    EXPECT_EQ(m_dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(list->GetDataset(0)->GetChecked());
    EXPECT_FALSE(list->GetDataset(1)->GetChecked());
    EXPECT_TRUE(list->GetDataset(2)->GetChecked());
    m_dialog.show();
    EXPECT_TRUE(Ticked(0) && !Ticked(1) && Ticked(2));
}

TEST_F(ExportList, AllSelectedAndInvertButtons) {
    auto list = uitest::MakeDataList({{1, 'N'}, {2, 'A'}, {3, 'M'}, {4, 'L'}});
    list->GetDataset(3)->SetChecked(true);
    Open(*list);
    // One character per dataset in list order: 'x' ticked, '-' not.
    auto marks = [&] {
        std::string text;
        for (int i = 0; i < list->GetCount(); ++i)
            text += list->GetDataset(i)->GetChecked() ? 'x' : '-';
        return text;
    };
    View()->clearSelection();
    Click("ButtonSelectSelected");
    EXPECT_EQ(marks(), "---x") << "no highlighted row: nothing changes";
    // selectRow highlights row 1, and the Select | Rows flag adds row 2 to it, so both are
    // highlighted.
    View()->selectRow(1);
    View()->selectionModel()->select(View()->model()->index(2, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Rows 1 and 2 get ticked, and dataset 3 stays ticked from before: "-xxx".
    Click("ButtonSelectSelected");
    EXPECT_EQ(marks(), "-xxx");
    // "-xxx" becomes "x---": every row is flipped, the unhighlighted rows 0 and 3 as well.
    Click("ButtonInvertSelected");
    EXPECT_EQ(marks(), "x---");
    Click("ButtonSelectAll");
    EXPECT_EQ(marks(), "xxxx");
}

// Index sorts by number (2 before 10), other columns by their text, always
// ascending; a tick after sorting still reaches the dataset of its row.
TEST_F(ExportList, ColumnClickSortsAscendingAndRowsKeepTheirDatasets) {
    OrvDataList list;
    // `second` falls on 2 January and `first` on 1 February, so the dates do not run in the order
    // of the MEM numbers 10, 2, 33.
    const DateTime second = EncodeDate(2024, 1, 2) + EncodeTime(8, 0, 0, 0);
    const DateTime first = EncodeDate(2024, 2, 1) + EncodeTime(8, 0, 0, 0);
    list.Append(CreateDataset(eNormal, 10, eIntProbe, 0, eFST, second));
    list.Append(CreateDataset(eAuto, 2, eIntProbe, 0, eFST, first));
    list.Append(CreateDataset(eVector, 33, eIntProbe, 0, eFFT, second + 1));
    Open(list);

    // Sorting numbers as text would put "10" before "2".
    SortBy(0);
    EXPECT_EQ(Column(0), (QStringList{"2", "10", "33"}));
    SortBy(0);
    EXPECT_EQ(Column(0), (QStringList{"2", "10", "33"})) << "a second click sorts the same way";
    // Types eNormal, eAuto and eVector show as N, A and V.
    SortBy(1);
    EXPECT_EQ(Column(1), (QStringList{"A", "N", "V"}));
    // The date column sorts as text, which puts MEM 2 (01/02/2024) before MEM 10 (02/01/2024).
    SortBy(3);
    // 01/02/2024 (1 February) comes before 02/01/2024 (2 January) as text.
    EXPECT_EQ(Column(0), (QStringList{"2", "10", "33"}));
    EXPECT_TRUE(Column(3)[0].startsWith(QStringLiteral("01/02/2024")));

    // After sorting by type the FFT row's position comes from the sort; its tick must still reach
    // dataset 2, MEM 33, the only eFFT one.
    SortBy(2);
    const int row = Column(2).indexOf(QStringLiteral("FFT"));
    ASSERT_GE(row, 0);
    View()->item(row, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(list.GetDataset(2)->GetChecked());
    EXPECT_FALSE(list.GetDataset(0)->GetChecked() || list.GetDataset(1)->GetChecked());
}

} // namespace
