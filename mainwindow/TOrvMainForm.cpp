/*
 * Builds the main window and handles its window events. The constructor runs creation in a fixed
 * order. The layout makes the widgets, group boxes and left pages that the later connection and
 * content steps refer to. View pages are made per sheet when first wanted and installed into the
 * host widgets of the view page control. Dialogs are made on first use. Start-up goes through a
 * single-shot timer that the first paint restarts, so the mode change comes after the window is on
 * screen. A close is held back while a read runs.
 */
#include "mainwindow/TOrvMainForm.h"

#include "config/OrvConfiguration.h"
#include "core/OrvMainObject.h"
#include "core/windows/HelpSystem.h"
#include "core/windows/MessageBoxes.h"
#include "core/windows/ProgramPictures.h"
#include "core/windows/TDlgChooseMode.h"
#include "core/windows/UnassociatedFont.h"
#include "datasets/LoadData.h"
#include "mainwindow/DataTreeModel.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/charts/PlaneBackground.h"
#include "mainwindow/charts/ViewPage.h"
#include "mainwindow/pages/ValuePage.h"
#include "mainwindow/pages/ViewPageControl.h"
#include "presentation/ViewSetupStruct.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace ombrix {

namespace {

// These are the line counts the info memo and the comment memo are sized for.
constexpr int kInfoLines = 4;
constexpr int kCommentLines = 2;
// Mode tab captions in tab index order; TabControlModeChange receives that index.
constexpr const char* kModeTabs[] = {"Fieldstrength", "STD", "FFT", "Harmonics", "Database"};

// A memo whose height shows `lines` lines of its font, at least `minimum` pixels.
void FitMemoHeight(QPlainTextEdit* memo, int lines, int minimum) {
    // The height is the text height plus the document margin twice, the top and bottom contents
    // margins, the frame on both sides and 2 spare pixels. With a line spacing of 16 and 4 lines,
    // a document margin of 4, no contents margins and a frame of 1, the height is 64 + 8 + 0 + 2 +
    // 2 = 76, which is above the minimum of 64.
    const int text = memo->fontMetrics().lineSpacing() * lines;
    const QMargins margins = memo->contentsMargins();
    const int frame = 2 * static_cast<int>(memo->document()->documentMargin()) + margins.top() +
                      margins.bottom() + 2 * memo->frameWidth() + 2;
    memo->setFixedHeight(std::max(minimum, text + frame));
}

// The page gets one named child that fills it. The child gets no layout here, so that whoever
// fills it later can find it by name and give it one, as ContentLayout does with
// "ConfigurationHost" and "StoringHost".
QWidget* PageWithHost(const char* name, const char* hostName) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* host = new QWidget(page);
    host->setObjectName(QString::fromLatin1(hostName));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(host);
    return page;
}

} // namespace

TOrvMainForm::TOrvMainForm(const std::string& commandLineWord, QWidget* parent)
    : QMainWindow(parent), m_pHost(std::make_unique<MainWindowHost>(*this)),
      m_nOperatingMode(ModeByteForCommandLine(commandLineWord)) {
    setObjectName(QStringLiteral("OrvMainForm"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    // The program's emblem, drawn once: the window takes the application's
    // icon when the program has set one.
    if (QApplication::windowIcon().isNull()) setWindowIcon(QIcon(EmblemPicture(64)));
    setFont(UnassociatedFont(font()));
    setAcceptDrops(true);
    ombrix::SetHelpContext(this, 0);
    InstallHelpKey(this);

    // The build steps run in this order: each later step uses widgets or actions that an earlier
    // one made.
    CreateActions();
    BuildLayout();
    BuildMenus();
    BuildToolBar();
    BuildPopups();
    BuildTimers();
    ConnectActions();
    CreateContents();
    ShowEmptyPanel(true);
    UpdateActions();
}

TOrvMainForm::~TOrvMainForm() {
    // The tree refers to datasets of the main object; the view must not ask
    // for them while the window goes.
    m_pTreeViewDatabase->setModel(nullptr);
    // The proxy maps the model, so it goes first. Deleting a Qt child also removes it from its
    // parent, so neither is deleted twice.
    delete m_pTreeProxy;
    delete m_pTreeModel; // before the tree it listens to
}

// ---- layout ----------------------------------------------------------------------

void TOrvMainForm::BuildLayout() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));

    // The mode bar is hidden at start.
    m_pTabControlMode = new QTabBar(central);
    m_pTabControlMode->setObjectName(QStringLiteral("TabControlMode"));
    for (const char* caption : kModeTabs)
        m_pTabControlMode->addTab(QString::fromLatin1(caption));
    QFont tabFont = m_pTabControlMode->font();
    tabFont.setBold(true);
    tabFont.setPointSize(10);
    m_pTabControlMode->setFont(tabFont);
    m_pTabControlMode->setExpanding(false);
    m_pTabControlMode->hide();
    connect(m_pTabControlMode, &QTabBar::currentChanged, this, &TOrvMainForm::TabControlModeChange);

    m_pSplitter1 = new QSplitter(Qt::Horizontal, central);
    m_pSplitter1->setObjectName(QStringLiteral("Splitter1"));
    m_pSplitter1->addWidget(BuildLeftPanel());
    m_pSplitter1->addWidget(BuildViewPanel());
    // The left panel keeps its width when the window resizes, and the view panel takes the rest.
    m_pSplitter1->setStretchFactor(0, 0);
    m_pSplitter1->setStretchFactor(1, 1);
    // The left pages' tabs are not cut off in a font larger than the one the
    // panel's width was chosen for.
    const int leftWidth =
        std::max(kLeftPanelWidth, m_pPageControlFunc->tabBar()->sizeHint().width() + 8);
    m_pSplitter1->setSizes({leftWidth, 1000});
    // Neither side can be dragged down to nothing.
    m_pSplitter1->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pTabControlMode);
    layout->addWidget(m_pSplitter1, 1);
    setCentralWidget(central);

    m_pStatusLine = new StatusPanel(this);
    setStatusBar(m_pStatusLine);
}

QWidget* TOrvMainForm::BuildLeftPanel() {
    // The stack holds either the data tree or the function pages, and the tree shows first.
    m_pPanelFunc = new QStackedWidget;
    m_pPanelFunc->setObjectName(QStringLiteral("PanelFunc"));
    m_pPanelFunc->setMinimumWidth(120);

    m_pTreeViewDatabase = new QTreeView;
    m_pTreeViewDatabase->setObjectName(QStringLiteral("TreeViewDatabase"));
    m_pTreeViewDatabase->setHeaderHidden(true);
    m_pTreeViewDatabase->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTreeViewDatabase->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every node is one line of text: the view need not measure each row, which
    // keeps a tree of a large memory quick to lay out.
    m_pTreeViewDatabase->setUniformRowHeights(true);
    // Long node texts scroll sideways instead of being cut short; the width
    // is measured on the first thousand rows, so a large tree stays quick.
    m_pTreeViewDatabase->header()->setStretchLastSection(false);
    m_pTreeViewDatabase->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pTreeViewDatabase->header()->setResizeContentsPrecision(1000);
    m_pTreeViewDatabase->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view works on the sorting proxy, not on the model, so any index from the model must be
    // mapped before it reaches the view.
    m_pTreeModel = new DataTreeModel(m_Tree, this);
    m_pTreeProxy = new DataTreeSortProxy(this);
    m_pTreeProxy->setSourceModel(m_pTreeModel);
    m_pTreeViewDatabase->setModel(m_pTreeProxy);
    // This connection is made after setModel, because setModel replaces the view's selection
    // model. Connected earlier, it would listen to the old one.
    connect(m_pTreeViewDatabase->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TOrvMainForm::TreeCurrentChanged);
    connect(m_pTreeViewDatabase, &QTreeView::expanded, this, &TOrvMainForm::TreeExpanded);
    connect(m_pTreeModel, &DataTreeModel::ExpansionWanted, this,
            [this](const QModelIndex& index, bool expanded) {
                // The model's index is mapped into the proxy before the view expands or collapses
                // that row.
                m_pTreeViewDatabase->setExpanded(m_pTreeProxy->mapFromSource(index), expanded);
            });

    m_pPageControlFunc = new QTabWidget;
    m_pPageControlFunc->setObjectName(QStringLiteral("PageControlFunc"));
    // These host names must match the names the content pages look up when they fill the pages.
    m_pTabSheetConfiguration = PageWithHost("TabSheetConfiguration", "ConfigurationHost");
    m_pTabSheetStoring = PageWithHost("TabSheetStoring", "StoringHost");
    m_pPageControlFunc->addTab(m_pTabSheetConfiguration, QStringLiteral("Configuration"));
    m_pPageControlFunc->addTab(m_pTabSheetStoring, QStringLiteral("Storing into Database"));
    m_pPageControlFunc->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pPageControlFunc, &QTabWidget::currentChanged, this,
            &TOrvMainForm::PageControlFuncChange);

    m_pPanelFunc->addWidget(m_pTreeViewDatabase);
    m_pPanelFunc->addWidget(m_pPageControlFunc);
    m_pPanelFunc->setCurrentWidget(m_pTreeViewDatabase);
    return m_pPanelFunc;
}

QWidget* TOrvMainForm::BuildViewPanel() {
    m_pPanelView = new QWidget;
    m_pPanelView->setObjectName(QStringLiteral("PanelView"));

    m_pPanelViewCaption = new QLabel;
    m_pPanelViewCaption->setObjectName(QStringLiteral("PanelViewCaption"));
    m_pPanelViewCaption->setAlignment(Qt::AlignCenter);
    m_pPanelViewCaption->setWordWrap(true);

    m_pMemoInfo = new QPlainTextEdit;
    m_pMemoInfo->setObjectName(QStringLiteral("MemoInfo"));
    m_pMemoInfo->setReadOnly(true);
    m_pMemoInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FitMemoHeight(m_pMemoInfo, kInfoLines, 64);

    m_pMemoComment = new QPlainTextEdit;
    m_pMemoComment->setObjectName(QStringLiteral("MemoComment"));
    m_pMemoComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pMemoComment->setPlaceholderText(QStringLiteral("Comment"));
    FitMemoHeight(m_pMemoComment, kCommentLines, 32);
    connect(m_pMemoComment, &QPlainTextEdit::textChanged, this, &TOrvMainForm::MemoCommentChange);

    m_pPageControlView = new ViewPageControl;
    m_pPageControlView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pPageControlView, &ViewPageControl::PageChanged, this,
            &TOrvMainForm::PageControlViewChange);
    // The page widget of each sheet is kept so it can be reached without asking the page control.
    for (int sheet = 0; sheet < kViewSheetCount; ++sheet)
        m_pViewSheets[static_cast<std::size_t>(sheet)] = m_pPageControlView->Page(sheet);

    m_pGroupBoxPlaneSel = new QGroupBox(QStringLiteral("Plane"));
    m_pGroupBoxPlaneSel->setObjectName(QStringLiteral("GroupBoxPlaneSel"));
    // These empty layouts receive the grid plane and axis selection widgets that are made later.
    new QVBoxLayout(m_pGroupBoxPlaneSel);
    m_pGroupBoxAxisSel = new QGroupBox(QStringLiteral("Axis"));
    m_pGroupBoxAxisSel->setObjectName(QStringLiteral("GroupBoxAxisSel"));
    new QVBoxLayout(m_pGroupBoxAxisSel);
    m_pGroupBoxPlaneSel->hide();
    m_pGroupBoxAxisSel->hide();
    auto* selections = new QHBoxLayout;
    selections->addWidget(m_pGroupBoxPlaneSel);
    selections->addWidget(m_pGroupBoxAxisSel);
    selections->addStretch(1);

    auto* layout = new QVBoxLayout(m_pPanelView);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_pMemoInfo);
    layout->addWidget(m_pMemoComment);
    layout->addWidget(m_pPageControlView, 1);
    // The caption and the page control share the spare height equally while both are visible.
    layout->addWidget(m_pPanelViewCaption, 1);
    layout->addLayout(selections);
    return m_pPanelView;
}

void TOrvMainForm::BuildTimers() {
    m_pTimerSec = new QTimer(this);
    m_pTimerSec->setObjectName(QStringLiteral("TimerSec"));
    m_pTimerSec->setInterval(1000);
    m_pAlarmTimer = new QTimer(this);
    m_pAlarmTimer->setObjectName(QStringLiteral("AlarmTimer"));
    m_pAlarmTimer->setInterval(kAlarmIntervalMs);
    m_pStartTimer = new QTimer(this);
    m_pStartTimer->setObjectName(QStringLiteral("StartTimer"));
    // No interval is set here. The start timer gets one each time it is started, first when the
    // window is shown and again at the first paint.
    m_pStartTimer->setSingleShot(true);
    m_pActionUpdate = new QTimer(this);
    m_pActionUpdate->setSingleShot(true);
    // As a zero-interval single shot, UpdateActions runs once on the next turn of the event loop,
    // however many times this timer is started before then.
    m_pActionUpdate->setInterval(0);

    connect(m_pTimerSec, &QTimer::timeout, this, &TOrvMainForm::TimerSecTimer);
    connect(m_pAlarmTimer, &QTimer::timeout, this, &TOrvMainForm::AlarmTimerTimer);
    connect(m_pStartTimer, &QTimer::timeout, this, [this] {
        m_pStartTimer->stop();
        // A faulty standards file was read as far as it goes; the user learns
        // which line stopped it before anything else happens.
        if (const std::string& problem = ViewSetup().GetStandardFileProblem(); !problem.empty())
            ShowPlainError(this, problem);
        // The mode change comes only after any error in the standards file has been shown.
        OrvChangeMode();
    });
    connect(m_pActionUpdate, &QTimer::timeout, this, &TOrvMainForm::UpdateActions);
}

TDlgLoadData& TOrvMainForm::LoadDataDialog() {
    return MadeOnce(m_pDlgLoadData);
}

TDlgChooseMode& TOrvMainForm::ChooseModeDialog() {
    return MadeOnce(m_pDlgChooseMode);
}

QFileDialog& TOrvMainForm::SaveDialog() {
    if (m_pSaveDialog) return *m_pSaveDialog;
    m_pSaveDialog = new QFileDialog(this, QStringLiteral("Export to file"));
    m_pSaveDialog->setObjectName(QStringLiteral("SaveDialog"));
    m_pSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    m_pSaveDialog->setFileMode(QFileDialog::AnyFile);
    m_pSaveDialog->setNameFilters({QStringLiteral("Excel format files (*.csv *.CSV)"),
                                   QStringLiteral("Text files (*.txt *.TXT)")});
    m_pSaveDialog->setDefaultSuffix(QStringLiteral("csv"));
    m_pSaveDialog->setDirectory(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // The handler is connected once, because the dialog is made once.
    connect(m_pSaveDialog, &QFileDialog::filterSelected, this, [this](const QString& filter) {
        // The first filter gives "csv" and the other gives "txt". Choosing "Text files" therefore
        // makes a name typed without a suffix end in ".txt".
        const bool first = filter == m_pSaveDialog->nameFilters().value(0);
        m_pSaveDialog->setDefaultSuffix(first ? QStringLiteral("csv") : QStringLiteral("txt"));
    });
    return *m_pSaveDialog;
}

// ---- view pages ------------------------------------------------------------------

void TOrvMainForm::InstallViewPage(int sheet, std::unique_ptr<ViewPage> page) {
    QWidget* host = ViewPageHost(sheet);
    // The error sheet never gets a page, and neither does a sheet with no host.
    if (!host || sheet == eSheetViewError) return;
    // The sheet is marked as made even when the page is null, so MakeViewPage is not tried again
    // for a sheet that has none.
    m_ViewPageMade[static_cast<std::size_t>(sheet)] = true;
    auto& slot = m_ViewPages[static_cast<std::size_t>(sheet)];
    // When a page is replaced, its widget is deleted here. The old ViewPage object is freed by the
    // move assignment on the next line.
    if (slot) delete slot->Widget();
    slot = std::move(page);
    if (!slot) return;
    QWidget* widget = slot->Widget();
    // The host comes from the view page control and must already have a layout.
    host->layout()->addWidget(widget);
    // A page made while its host is on the screen shows at once, not after
    // the next turn of the event loop.
    if (host->isVisible()) widget->show();
}

ViewPage* TOrvMainForm::InstalledViewPage(int sheet) {
    if (sheet < 0 || sheet >= kViewSheetCount || sheet == eSheetViewError) return nullptr;
    if (!m_ViewPageMade[static_cast<std::size_t>(sheet)]) {
        InstallViewPage(sheet, MakeViewPage(sheet));
        // A page made now follows the presentation settings as the others do.
        if (ViewPage* page = MadeViewPage(sheet)) page->ApplyViewSettings();
    }
    return MadeViewPage(sheet);
}

// Unlike InstalledViewPage, this never makes a page. It returns null for a sheet whose page has
// not been made yet.
ViewPage* TOrvMainForm::MadeViewPage(int sheet) const {
    if (sheet < 0 || sheet >= kViewSheetCount) return nullptr;
    return m_ViewPages[static_cast<std::size_t>(sheet)].get();
}

QWidget* TOrvMainForm::ViewPageHost(int sheet) const {
    return m_pPageControlView->Page(sheet);
}

QWidget* TOrvMainForm::PlaneSelectionHost() const {
    return m_pGroupBoxPlaneSel;
}

QWidget* TOrvMainForm::AxisSelectionHost() const {
    return m_pGroupBoxAxisSel;
}

// ---- window events ---------------------------------------------------------------

bool TOrvMainForm::event(QEvent* event) {
    // Every hint goes to the last panel of the status line, not over its panels.
    if (event->type() == QEvent::StatusTip) {
        // The notice of a close waiting for its read stays until it closes.
        if (!m_bCloseAfterRead)
            m_pStatusLine->SetHintText(static_cast<QStatusTipEvent*>(event)->tip());
        // Returning true consumes the tip, so the base class never shows it.
        return true;
    }
    if (event->type() == QEvent::Paint && !m_bFirstPaintSeen) {
        // The window is on the screen before the mode change builds and shows
        // its dialogs.
        m_bFirstPaintSeen = true;
        // The timer is restarted only if it is still waiting. The mode change then comes
        // kStartTimerMs after the first paint, not kStartWithoutPaintMs after the show. If no
        // paint arrives, the first delay still fires.
        if (m_pStartTimer->isActive()) m_pStartTimer->start(kStartTimerMs);
    }
    return QMainWindow::event(event);
}

void TOrvMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show starts the timer; later shows of the window do not.
    if (!m_bStarted) {
        m_bStarted = true;
        m_pStartTimer->start(kStartWithoutPaintMs);
    }
}

void TOrvMainForm::closeEvent(QCloseEvent* event) {
    // Once the program has ended, both checks are skipped and the close is accepted.
    if (!m_bProgramEnded && !m_bReady) {
        // A read of the analyser runs (spectra loaded continuously, say): it
        // ends first, then the window closes.
        event->ignore();
        CloseAfterRead();
        return;
    }
    // If CloseQuery refuses, the window stays open.
    if (!m_bProgramEnded && !CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TOrvMainForm::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* mime = event->mimeData();
    // Qt delivers a drop only for a drag accepted here. Drops therefore reach dropEvent only in
    // datalog mode, and only with exactly one local file.
    if (m_nOperatingMode == eModeDatalog && mime->hasUrls() && mime->urls().size() == 1 &&
        mime->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void TOrvMainForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    // Leave the drop first: the wizard runs modally.
    const QString path = urls.front().toLocalFile();
    // The path is copied into the lambda. The zero-delay shot runs after the drop handling has
    // returned, and it is tied to this window through the context object.
    QTimer::singleShot(0, this, [this, path] { LoadDroppedFile(path); });
}

} // namespace ombrix
