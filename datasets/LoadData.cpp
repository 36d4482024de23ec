/*
 * Builds a wizard dialog with three pages on one tab widget. The source page shows no tab bar; the
 * Overview and Details pages show theirs. Next (or a chosen or dropped file) reads the analyser's
 * memory or a file through TDlgReadProgress into a separate list, then moves that list into
 * m_pDataList and opens the dataset pages. Load then keeps datasets either by per-kind ranges from
 * the Overview page or by per-row ticks from the Details page, through KeepByRanges or
 * KeepByTicks, and accepts the dialog. SetDataList and SetCommunication must be called before the
 * dialog is shown. m_bReading locks the wizard during a read, and m_bSwitchingPages mutes the
 * page-change handler while code switches pages.
 */
#include "datasets/LoadData.h"

#include "core/base/ExportFormats.h"
#include "core/base/Ombrix.h"
#include "core/host/ProgramText.h"
#include "core/windows/MessageBoxes.h"
#include "datasets/LoadDataModel.h"
#include "datasets/OrvDataList.h"
#include "datasets/TDlgReadProgress.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <utility>

namespace ombrix {

namespace {

// Caption shown by ShowPlainError both when a source read and when a load finds a parse failure.
constexpr const char* kFormatError = "Format Error";
// Upper and lower case spellings: file names on Linux keep their case.
constexpr const char* kFileFilter = "Excel format files (*.csv *.CSV);;Text files (*.txt *.TXT)";

// Rows of the Overview page: ALL, then the kinds in the model's row order.
struct OverviewRowNames {
    // Text of the row's label in the first grid column, also used as the check box's tooltip.
    const char* caption;
    const char* name; // middle part of the control names
};
// Row i here, row i of m_Overview, of OverviewCounts and of the ranges passed to KeepByRanges all
// stand for the same kind, so the order must change in all of them together.
constexpr std::array<OverviewRowNames, 6> kOverviewRows = {{
    {"ALL", "All"},
    {"NORMAL", "Normal"},
    {"AUTO", "Auto"},
    {"MATRIX", "Matrix"},
    {"LIST", "List"},
    {"VECTOR", "Vector"},
}};
// Index of the ALL row; its check box is wired to CheckBoxAllClick, every other row's to
// CheckBoxOtherClick.
constexpr int kAllRow = 0;
constexpr int kNumberEditWidth = 48;
constexpr int kUpDownWidth = 16;

// eColumnCount doubles as the table's column count and the fill loop bound; only the eColIndex
// cell carries the tick.
enum Column { eColIndex = 0, eColDataType = 1, eColMode = 2, eColDateTime = 3, eColumnCount = 4 };
constexpr int kIndexWidth = 70;
constexpr int kDataTypeWidth = 75;
constexpr int kModeWidth = 70;
// Also the floor for the Date / Time column after it is resized to its contents.
constexpr int kDateTimeWidth = 140;
// Room for the four columns and a dozen rows.
constexpr QSize kListViewSize(460, 260);

// Joins the three parts into an object name, e.g. "Edit", "Normal", "No" gives "EditNormalNo".
QString Name(const char* prefix, const char* middle, const char* suffix = "") {
    return QString::fromLatin1(prefix) + QString::fromLatin1(middle) + QString::fromLatin1(suffix);
}

// With autoDefault off, these buttons never become the dialog's default button when they take the
// focus.
QPushButton* NamedButton(const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption));
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// Every number edit starts at "0"; the count edits are made read-only, the From and To edits
// editable.
QLineEdit* NumberEdit(const QString& name, bool readOnly) {
    auto* edit = new QLineEdit(QStringLiteral("0"));
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    edit->setFixedWidth(kNumberEditWidth);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// A range edit holding anything but a number counts as 0.
int EditNumber(const QLineEdit* edit) {
    // The text is trimmed first, so " 12 " reads as 12, while "" or "abc" give 0.
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

std::filesystem::path LocalPath(const QString& path) {
    // QFile::encodeName yields the name in the local file-system encoding, and the std::filesystem
    // path is built from those bytes.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

// ---------------------------------------------------------------------------

TUpDown::TUpDown(QLineEdit* associate, QWidget* parent) : QWidget(parent), m_pAssociate(associate) {
    auto* up = new QToolButton;
    up->setObjectName(QStringLiteral("Up"));
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton;
    down->setObjectName(QStringLiteral("Down"));
    down->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Auto-repeat steps on while an arrow is held; NoFocus keeps the focus in the edit, so the
    // cursor keys keep reaching the event filter.
    for (QToolButton* button : {up, down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(kUpDownWidth);
        layout->addWidget(button);
    }
    // The arrow column is exactly as tall as the edit it sits beside.
    setFixedHeight(associate->sizeHint().height());
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
    // Lets eventFilter turn Up and Down keys typed in the edit into steps.
    associate->installEventFilter(this);
}

// No order check here: Step copes with max below min.
void TUpDown::SetRange(int min, int max) {
    m_nMin = min;
    m_nMax = max;
}

void TUpDown::Step(int delta) {
    // The upper bound is max(min, max) because std::clamp needs low <= high; with max below min
    // every step lands on min. Example: edit "5", range 0..5, Step(1) gives clamp(6, 0, 5) = 5,
    // and an edit holding "abc" steps from 0 to 1.
    const int value =
        std::clamp(EditNumber(m_pAssociate) + delta, m_nMin, std::max(m_nMin, m_nMax));
    m_pAssociate->setText(QString::number(value));
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pAssociate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Consumes the key so the line edit does not act on it as well; every other event
            // passes on.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

TDlgLoadData::TDlgLoadData(QWidget* parent) : TOrvDialog(parent) {
    setObjectName(QStringLiteral("DlgLoadData"));
    setWindowTitle(QStringLiteral("Load data"));

    m_pPageControlDataLoad = new QTabWidget;
    m_pPageControlDataLoad->setObjectName(QStringLiteral("PageControlDataLoad"));
    m_pTabSheetSelectSource = MakeSourcePage();
    m_pTabSheetOverview = MakeOverviewPage();
    m_pTabSheetDetail = MakeDetailPage();
    // The source tab needs no title, since the tab bar is hidden whenever that page is current.
    m_pPageControlDataLoad->addTab(m_pTabSheetSelectSource, QString());
    m_pPageControlDataLoad->addTab(m_pTabSheetOverview, QStringLiteral("Overview"));
    m_pPageControlDataLoad->addTab(m_pTabSheetDetail, QStringLiteral("Details"));
    connect(m_pPageControlDataLoad, &QTabWidget::currentChanged, this,
            &TDlgLoadData::PageControlDataLoadChange);

    m_pButtonBack = NamedButton("ButtonBack", "Back");
    connect(m_pButtonBack, &QPushButton::clicked, this, &TDlgLoadData::ButtonBackClick);
    m_pOKBtn = MakeOkButton(false, QStringLiteral("Next"));
    connect(m_pOKBtn, &QPushButton::clicked, this, &TDlgLoadData::OKBtnClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pButtonBack);
    buttons->addWidget(m_pOKBtn);
    buttons->addWidget(MakeCancelButton());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPageControlDataLoad, 1);
    layout->addLayout(buttons);

    // The size fits the largest page with its tab; the source page, which
    // shows no tab, gets the tab's height in addition.
    setFixedSize(sizeHint());
    // Centres the dialog on the parent's screen, or on the primary screen when there is no parent;
    // with no screen at all it is not moved.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());

    // Starts on the source page with the tab bar and Back hidden and the button reading "Next".
    ButtonBackClick();
}

QWidget* TDlgLoadData::MakeSourcePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetSelectSource"));

    m_pRadioButtonAnalyzer = new QRadioButton(QStringLiteral("EM Field Analyzer"));
    m_pRadioButtonAnalyzer->setObjectName(QStringLiteral("RadioButtonAnalyzer"));
    // The analyser is the default source; FormShow does not reset this, so the last choice stays
    // for the next show.
    m_pRadioButtonAnalyzer->setChecked(true);
    m_pRadioButtonFile = new QRadioButton(QStringLiteral("File"));
    m_pRadioButtonFile->setObjectName(QStringLiteral("RadioButtonFile"));
    // Shows the chosen file; the path itself is chosen with "...".
    m_pEditFileName = new QLineEdit;
    m_pEditFileName->setObjectName(QStringLiteral("EditFileName"));
    m_pEditFileName->setReadOnly(true);
    auto* select = NamedButton("ButtonFileSelect", "...");
    // The button is just wide enough for "..." plus 24 pixels of padding.
    select->setFixedWidth(select->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    connect(select, &QPushButton::clicked, this, &TDlgLoadData::ButtonFileSelectClick);

    auto* group = new QGroupBox(QStringLiteral("Choose the datasource"));
    group->setObjectName(QStringLiteral("GroupBoxSource"));
    auto* file = new QHBoxLayout;
    file->addWidget(m_pRadioButtonFile);
    file->addWidget(m_pEditFileName, 1);
    file->addWidget(select);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_pRadioButtonAnalyzer);
    groupLayout->addLayout(file);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

QWidget* TDlgLoadData::MakeOverviewPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetOverview"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    const char* titles[] = {"Data Type", "No.", "From", "To", "Enabled"};
    // One bold title per column; the Data Type title is left-aligned like its labels, the others
    // centred over their controls.
    for (int column = 0; column < 5; ++column) {
        auto* title = new QLabel(QString::fromLatin1(titles[column]));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        grid->addWidget(title, 0, column, column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
    }

    for (int row = 0; row < static_cast<int>(kOverviewRows.size()); ++row) {
        const OverviewRowNames& names = kOverviewRows[static_cast<size_t>(row)];
        OverviewRowControls& controls = m_Overview[static_cast<size_t>(row)];
        // The count edits only display numbers, while From and To can be typed into or stepped.
        controls.count = NumberEdit(Name("Edit", names.name, "No"), true);
        controls.from = NumberEdit(Name("Edit", names.name, "From"), false);
        controls.to = NumberEdit(Name("Edit", names.name, "To"), false);
        controls.fromUpDown = new TUpDown(controls.from);
        controls.fromUpDown->setObjectName(Name("UpDown", names.name, "From"));
        controls.toUpDown = new TUpDown(controls.to);
        controls.toUpDown->setObjectName(Name("UpDown", names.name, "To"));
        controls.enabled = new QCheckBox;
        controls.enabled->setObjectName(Name("CheckBox", names.name));
        controls.enabled->setToolTip(QString::fromLatin1(names.caption));
        // ALL and the single kinds exclude each other through these two handlers.
        connect(controls.enabled, &QCheckBox::toggled, this,
                row == kAllRow ? &TDlgLoadData::CheckBoxAllClick
                               : &TDlgLoadData::CheckBoxOtherClick);

        // Grid row 0 holds the titles, so kind row i sits in grid row i + 1.
        const int gridRow = row + 1;
        grid->addWidget(new QLabel(QString::fromLatin1(names.caption)), gridRow, 0);
        grid->addWidget(controls.count, gridRow, 1, Qt::AlignHCenter);
        // From goes to grid column 2 and To to column 3, each edit with its arrows in a
        // zero-spacing box so the two touch.
        const std::pair<QLineEdit*, TUpDown*> ranges[] = {{controls.from, controls.fromUpDown},
                                                          {controls.to, controls.toUpDown}};
        for (int i = 0; i < 2; ++i) {
            auto* pair = new QHBoxLayout;
            pair->setSpacing(0);
            pair->addWidget(ranges[i].first);
            pair->addWidget(ranges[i].second);
            grid->addLayout(pair, gridRow, 2 + i, Qt::AlignHCenter);
        }
        grid->addWidget(controls.enabled, gridRow, 4, Qt::AlignHCenter);
        // The ALL row stands apart from the kinds it sums up.
        if (row == kAllRow)
            grid->setRowMinimumHeight(gridRow, controls.count->sizeHint().height() + 8);
    }

    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(grid);
    centred->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(centred);
    layout->addStretch(1);
    return page;
}

QWidget* TDlgLoadData::MakeDetailPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetDetail"));

    // The table starts with no rows; FillDatasetRows adds them when the Details page is shown.
    m_pListViewDataList = new QTableWidget(0, eColumnCount);
    m_pListViewDataList->setObjectName(QStringLiteral("ListViewDataList"));
    m_pListViewDataList->setHorizontalHeaderLabels(
        {QStringLiteral("Index"), QStringLiteral("Data Type"), QStringLiteral("Mode"),
         QStringLiteral("Date / Time")});
    m_pListViewDataList->verticalHeader()->hide();
    m_pListViewDataList->setShowGrid(true);
    // Whole-row, extended selection lets Shift and Ctrl pick several rows for "All selected".
    m_pListViewDataList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pListViewDataList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells cannot be edited; only the tick in the Index cell can change.
    m_pListViewDataList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pListViewDataList->setWordWrap(false);
    // Rows stand in list order: a tick removes or keeps the dataset of its row.
    m_pListViewDataList->horizontalHeader()->setSectionsClickable(false);
    m_pListViewDataList->horizontalHeader()->setHighlightSections(false);
    m_pListViewDataList->horizontalHeader()->setStretchLastSection(true);
    m_pListViewDataList->setColumnWidth(eColIndex, kIndexWidth);
    m_pListViewDataList->setColumnWidth(eColDataType, kDataTypeWidth);
    m_pListViewDataList->setColumnWidth(eColMode, kModeWidth);
    m_pListViewDataList->setColumnWidth(eColDateTime, kDateTimeWidth);
    // Row height is the font height plus 6 pixels.
    m_pListViewDataList->verticalHeader()->setDefaultSectionSize(
        m_pListViewDataList->fontMetrics().height() + 6);
    m_pListViewDataList->setMinimumSize(kListViewSize);
    // Rows keep their highlight while a button has the focus: "All selected" reads it.
    QPalette palette = m_pListViewDataList->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight,
                     palette.brush(QPalette::Active, QPalette::Highlight));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Active, QPalette::HighlightedText));
    m_pListViewDataList->setPalette(palette);

    auto* all = NamedButton("ButtonSelectAll", "All");
    auto* selected = NamedButton("ButtonSelectSelected", "All selected");
    auto* invert = NamedButton("ButtonInvert", "Invert");
    connect(all, &QPushButton::clicked, this, &TDlgLoadData::ButtonSelectAllClick);
    connect(selected, &QPushButton::clicked, this, &TDlgLoadData::ButtonSelectSelectedClick);
    connect(invert, &QPushButton::clicked, this, &TDlgLoadData::ButtonInvertClick);
    auto* tickButtons = new QHBoxLayout;
    tickButtons->addWidget(all);
    tickButtons->addWidget(selected);
    tickButtons->addWidget(invert);
    tickButtons->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_pListViewDataList, 1);
    layout->addLayout(tickButtons);
    return page;
}

void TDlgLoadData::OpenOnFile(const QString& path) {
    // When the dialog is open and idle, it returns to the source page and reads the file at once.
    // Otherwise the path waits in m_sPendingFile for the next showEvent, which includes the case
    // of a read already running.
    if (isVisible() && !m_bReading) {
        ButtonBackClick();
        ChooseFile(path);
        return;
    }
    m_sPendingFile = path;
}

void TDlgLoadData::showEvent(QShowEvent* event) {
    // FormShow runs first, so the pending file is read on a freshly reset wizard.
    FormShow();
    TOrvDialog::showEvent(event);
    if (!m_sPendingFile.isEmpty()) {
        // Read once the dialog is on the screen, so a "Format Error" stands over it.
        QTimer::singleShot(0, this, [this] {
            // std::exchange empties the pending path, so it is read only once; if the dialog
            // closed before the timer fired, the path is dropped.
            const QString path = std::exchange(m_sPendingFile, QString());
            if (isVisible()) ChooseFile(path);
        });
    }
}

void TDlgLoadData::FormShow() {
    // Both pointers must be set through SetDataList and SetCommunication before showing.
    Q_ASSERT(m_pDataList != nullptr && m_pCommunication != nullptr);
    ButtonBackClick();
    // Each show starts with no file chosen, so Next with the File source opens the file chooser.
    m_sFileName.clear();
    m_pEditFileName->clear();
}

void TDlgLoadData::ButtonBackClick() {
    // The flag keeps currentChanged, fired by these calls, from running the page handlers.
    m_bSwitchingPages = true;
    // Tab 0 is made visible and current before tabs 1 and 2 are hidden, so hiding never removes
    // the current tab.
    m_pPageControlDataLoad->setTabVisible(0, true);
    m_pPageControlDataLoad->setCurrentWidget(m_pTabSheetSelectSource);
    m_pPageControlDataLoad->setTabVisible(1, false);
    m_pPageControlDataLoad->setTabVisible(2, false);
    m_pPageControlDataLoad->tabBar()->hide();
    m_bSwitchingPages = false;
    m_pButtonBack->hide();
    m_pOKBtn->setText(QStringLiteral("Next"));
    // Help context 45 belongs to the source page.
    SetHelpContext(kSourceHelpContext);
}

void TDlgLoadData::ShowDatasetPages() {
    // The rows of the Details page are made when it is first shown: a memory
    // of many datasets makes a long table that the Overview does not need.
    m_pListViewDataList->setRowCount(0);
    // Marks the table as stale, so TabSheetDetailShow fills it for the list just read.
    m_bRowsFilled = false;
    m_bSwitchingPages = true;
    m_pPageControlDataLoad->setTabVisible(1, true);
    m_pPageControlDataLoad->setTabVisible(2, true);
    m_pPageControlDataLoad->setCurrentWidget(m_pTabSheetOverview);
    m_pPageControlDataLoad->setTabVisible(0, false);
    m_pPageControlDataLoad->tabBar()->show();
    m_bSwitchingPages = false;
    // Called directly because the flag muted the handler while the Overview page became current.
    TabSheetOverviewShow();
    m_pButtonBack->show();
    m_pOKBtn->setText(QStringLiteral("Load"));
}

void TDlgLoadData::PageControlDataLoadChange(int index) {
    // Also covers page changes before the list and connection are set.
    if (m_bSwitchingPages || !m_pDataList || !m_pCommunication) return;
    QWidget* page = m_pPageControlDataLoad->widget(index);
    if (page == m_pTabSheetOverview)
        TabSheetOverviewShow();
    else if (page == m_pTabSheetDetail)
        TabSheetDetailShow();
}

void TDlgLoadData::ButtonFileSelectClick() {
    // Made on the first use and kept, so that it opens where the last file was
    // chosen; a file dialog watches its folder from the moment it exists.
    if (!m_pOpenDialog) {
        m_pOpenDialog = new QFileDialog(this);
        m_pOpenDialog->setObjectName(QStringLiteral("OpenDialog"));
        m_pOpenDialog->setFileMode(QFileDialog::ExistingFile);
        m_pOpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    }
    // The filter accepts .csv and .txt in both letter cases.
    m_pOpenDialog->setNameFilter(QString::fromLatin1(kFileFilter));
    // If the chooser is cancelled, the chosen file and the page are left unchanged.
    if (m_pOpenDialog->exec() != QDialog::Accepted) return;
    const QStringList files = m_pOpenDialog->selectedFiles();
    // Choosing a file reads it at once through ChooseFile.
    if (!files.isEmpty()) ChooseFile(files.front());
}

void TDlgLoadData::ChooseFile(const QString& path) {
    m_sFileName = path;
    m_pRadioButtonFile->setChecked(true);
    // The edit shows only the file name; the full path stays in m_sFileName.
    m_pEditFileName->setText(QFileInfo(path).fileName());
    // On the source page this reads the file. Both callers reach it there: "..." sits on that
    // page, and OpenOnFile returns to it first.
    OKBtnClick();
}

void TDlgLoadData::OKBtnClick() {
    // Ignored while a read runs, which keeps Next from starting a second read.
    if (!m_pDataList || !m_pCommunication || m_bReading) return;
    if (m_pPageControlDataLoad->currentWidget() == m_pTabSheetSelectSource)
        ReadSource();
    else
        LoadChosen();
}

void TDlgLoadData::ReadSource() {
    const bool fromFile = m_pRadioButtonFile->isChecked();
    if (fromFile && m_sFileName.isEmpty()) {
        // With no file chosen yet, Next opens the chooser, and choosing a file re-enters here
        // through ChooseFile with a name set.
        ButtonFileSelectClick();
        return;
    }
    // The text is read into a list of its own off the window's thread: the
    // windows keep painting, and a cancelled read leaves the list as it was.
    const std::filesystem::path file = fromFile ? LocalPath(m_sFileName) : std::filesystem::path();
    const QString what =
        fromFile ? QFileInfo(m_sFileName).fileName() : QStringLiteral("the analyser's memory");
    std::optional<TDlgReadProgress::Outcome> read;
    {
        // The scope disables the wizard only while Run lasts; its destructor re-enables the
        // controls before any message below appears.
        const ReadingScope reading(*this);
        // The lambda captures the path and the flag by value and fills only the list that Run
        // hands it.
        read = TDlgReadProgress::Run(this, what, [file, fromFile](OrvDataList& list) {
            return fromFile ? ReadTransferFile(list, file) : ReadAnalyserMemory(list);
        });
    }
    if (!read) return; // cancelled: the wizard stays on the source page
    const SourceReadResult result = read->result;
    if (result == SourceReadResult::eRead || result == SourceReadResult::eFormatError) {
        // What a read on this thread leaves, a read on the helper leaves too:
        // the datasets read (also those before a record that failed), and the
        // written cells' separator that every new dataset resets.
        *m_pDataList = std::move(*read->list);
        // The separator is set only when at least one dataset was read.
        if (m_pDataList->GetCount() > 0) SetExportSeparator(true);
    }
    switch (result) {
    case SourceReadResult::eRead:
        // The dataset pages open first, so the warning stands over them.
        ShowDatasetPages();
        // Read, but with dates the file leaves open: the user is told which
        // order was taken.
        if (std::string notice = m_pDataList->GetReadNotice(); !notice.empty()) {
            // Capitalises the first letter and adds a full stop; the unsigned char cast keeps
            // std::toupper defined for bytes above 127.
            notice[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(notice[0])));
            ShowMessageBox(this, kWarningCaption, notice + ".", MessageButtons::Ok,
                           MessageKind::Warning);
        }
        break;
    // Nothing to show: the wizard stays on the source page.
    case SourceReadResult::eIgnored:
        break;
    case SourceReadResult::eFormatError:
        // The list already holds what was read before the failing record, yet the wizard stays on
        // the source page.
        ShowPlainError(this, kFormatError);
        break;
    case SourceReadResult::eUnreadable:
        ShowPlainError(this, "Cannot open file \"" +
                                 QDir::toNativeSeparators(m_sFileName).toLatin1().toStdString() +
                                 "\".");
        break;
    }
}

TDlgLoadData::ReadingScope::ReadingScope(TDlgLoadData& dialog) : m_dialog(dialog) {
    // Sets m_bReading, which OKBtnClick, OpenOnFile and reject all check.
    m_dialog.m_bReading = true;
    for (QWidget* control : m_dialog.ReadingLockedControls())
        control->setEnabled(false);
}

TDlgLoadData::ReadingScope::~ReadingScope() {
    // m_bReading is cleared only after every control is enabled again.
    for (QWidget* control : m_dialog.ReadingLockedControls())
        control->setEnabled(true);
    m_dialog.m_bReading = false;
}

std::vector<QWidget*> TDlgLoadData::ReadingLockedControls() const {
    std::vector<QWidget*> controls{m_pPageControlDataLoad, m_pButtonBack, m_pOKBtn};
    // The Cancel button is found by its object name because no member keeps it; if it is absent,
    // three controls are locked.
    if (auto* cancel = findChild<QPushButton*>(QStringLiteral("CancelBtn")))
        controls.push_back(cancel);
    return controls;
}

void TDlgLoadData::reject() {
    // The progress dialog's Cancel stops a read; the wizard waits for it.
    if (m_bReading) return;
    TOrvDialog::reject();
}

void TDlgLoadData::LoadChosen() {
    // A list whose state is eEmtyList leaves the dialog open and unchanged.
    if (m_pDataList->GetListState() == eEmtyList) return;
    bool formatError = false;
    bool done = false;
    if (m_pPageControlDataLoad->currentWidget() == m_pTabSheetDetail) {
        // One entry per table row, in list order: true keeps that dataset.
        std::vector<bool> ticked(static_cast<size_t>(m_pListViewDataList->rowCount()));
        for (int row = 0; row < m_pListViewDataList->rowCount(); ++row)
            ticked[static_cast<size_t>(row)] = Ticked(row);
        done = KeepByTicks(*m_pDataList, *m_pCommunication, ticked, &formatError);
    } else {
        // Each Overview row gives its check box state and its From and To numbers, with
        // non-numbers read as 0.
        OverviewRanges ranges{};
        for (size_t row = 0; row < ranges.size(); ++row)
            ranges[row] = {m_Overview[row].enabled->isChecked(), EditNumber(m_Overview[row].from),
                           EditNumber(m_Overview[row].to)};
        done = KeepByRanges(*m_pDataList, *m_pCommunication, ranges, &formatError);
    }
    if (!done) return; // the analyser did not answer: the user may try again
    // The dialog closes with reject instead of accept when the analyser's answer did not parse.
    if (formatError) {
        ShowPlainError(this, kFormatError);
        reject();
        return;
    }
    accept();
}

void TDlgLoadData::TabSheetOverviewShow() {
    SetHelpContext(kOverviewHelpContext);
    const std::array<OverviewCount, 6> counts = OverviewCounts(*m_pDataList);
    for (size_t row = 0; row < counts.size(); ++row) {
        const OverviewRowControls& controls = m_Overview[row];
        // Example: 7 Matrix datasets give No. 7, From 1, To 7 and arrows stepping 0..7; a kind
        // with none gives 0, 0, 0.
        controls.count->setText(QString::number(counts[row].count));
        controls.from->setText(QString::number(counts[row].from));
        controls.to->setText(QString::number(counts[row].to));
        controls.fromUpDown->SetRange(0, counts[row].count);
        controls.toUpDown->SetRange(0, counts[row].count);
    }
    // Only ALL starts ticked; ticking it also runs CheckBoxAllClick, which clears the kinds.
    for (size_t row = 0; row < m_Overview.size(); ++row)
        m_Overview[row].enabled->setChecked(row == kAllRow);
}

void TDlgLoadData::CheckBoxAllClick(bool ticked) {
    // Unticking ALL changes nothing else, so every row may end up unticked.
    if (!ticked) return;
    for (size_t row = 1; row < m_Overview.size(); ++row)
        m_Overview[row].enabled->setChecked(false);
}

void TDlgLoadData::CheckBoxOtherClick(bool ticked) {
    // Unticking a kind leaves ALL as it is; the unticks made in CheckBoxAllClick land here and
    // change nothing.
    if (ticked) m_Overview[kAllRow].enabled->setChecked(false);
}

void TDlgLoadData::TabSheetDetailShow() {
    SetHelpContext(kDetailHelpContext);
    // The directory is read only when the list holds headers alone; a read that replaces the list
    // always refills the table, while otherwise rows are built once per source read.
    switch (ReadDirectoryForDetails(*m_pDataList, *m_pCommunication)) {
    case DirectoryRead::eNotNeeded:
        if (!m_bRowsFilled) FillDatasetRows();
        break;
    case DirectoryRead::eRead:
        FillDatasetRows();
        break;
    case DirectoryRead::eFailed:
        // A failed directory read leaves an empty table.
        m_pListViewDataList->setRowCount(0);
        break;
    }
    // Every visit ticks every row, so ticks set on an earlier visit are lost.
    ButtonSelectAllClick();
}

void TDlgLoadData::FillDatasetRows() {
    // The flag is set before filling, so later visits reuse these rows.
    m_bRowsFilled = true;
    m_pListViewDataList->clearContents();
    const std::vector<DatasetListRow> rows = m_pDataList->FillListView();
    m_pListViewDataList->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const DatasetListRow& row = rows[static_cast<size_t>(r)];
        const std::string* texts[] = {&row.index, &row.dataType, &row.mode, &row.dateTime};
        for (int c = 0; c < eColumnCount; ++c) {
            auto* cell = new QTableWidgetItem(FromProgramText(*texts[c]));
            // Cells can be selected but not edited; only the Index cell adds the checkable flag
            // below.
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_pListViewDataList->setItem(r, c, cell);
        }
        QTableWidgetItem* index = m_pListViewDataList->item(r, eColIndex);
        index->setFlags(index->flags() | Qt::ItemIsUserCheckable);
        // The initial tick comes from the list row, though TabSheetDetailShow ticks every row
        // right after filling.
        index->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
    }
    // A date and time longer than the column's design width stays readable.
    m_pListViewDataList->resizeColumnToContents(eColDateTime);
    if (m_pListViewDataList->columnWidth(eColDateTime) < kDateTimeWidth)
        m_pListViewDataList->setColumnWidth(eColDateTime, kDateTimeWidth);
}

void TDlgLoadData::SetTick(int row, bool ticked) {
    // A row without an Index item is left alone.
    if (QTableWidgetItem* item = m_pListViewDataList->item(row, eColIndex))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool TDlgLoadData::Ticked(int row) const {
    const QTableWidgetItem* item = m_pListViewDataList->item(row, eColIndex);
    // A missing item counts as not ticked.
    return item && item->checkState() == Qt::Checked;
}

void TDlgLoadData::ButtonSelectAllClick() {
    for (int row = 0; row < m_pListViewDataList->rowCount(); ++row)
        SetTick(row, true);
}

void TDlgLoadData::ButtonSelectSelectedClick() {
    std::set<int> selected;
    // The set turns the selection into a fast row lookup.
    for (const QModelIndex& index : m_pListViewDataList->selectionModel()->selectedRows())
        selected.insert(index.row());
    // Ticks exactly the highlighted rows: with rows 1 and 3 of 5 selected, only those two stay
    // ticked.
    for (int row = 0; row < m_pListViewDataList->rowCount(); ++row)
        SetTick(row, selected.count(row) > 0);
}

void TDlgLoadData::ButtonInvertClick() {
    for (int row = 0; row < m_pListViewDataList->rowCount(); ++row)
        SetTick(row, !Ticked(row));
}

} // namespace ombrix
