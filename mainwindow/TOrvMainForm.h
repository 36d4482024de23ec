#pragma once
// The program's main window: menus, tool bar, mode tabs, the data tree or the
// REMOTE left pages, the information and comment boxes, the view pages and the
// status line. It owns no measurement data: it drives the main object through
// its actions and shows what the main object holds. It creates its pages and
// dialogs itself and calls them directly.

#include "core/base/Ombrix.h"
#include "datasets/DataTree.h"
#include "mainwindow/charts/ViewPanelHost.h"
#include "mainwindow/pages/FiguresRangeBox.h"
#include "mainwindow/remote/StoringPageHost.h"
#include "mainwindow/rules/MainWindowRules.h"
#include "mainwindow/views/ChartInteraction.h"

#include <QImage>
#include <QMainWindow>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QFileDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeView;

namespace ombrix {

class ConfigurationPage;
class DataTreeModel;
class DataTreeSortProxy;
struct ExportRunResult;
class HostWindow;
class JournalRecovery;
class MainWindowHost;
class OrvDataList;
class OrvDataset;
class OrvMainObject;
class PlaneBackground;
class SelectionGroupsWidget;
class StatusPanel;
class StoringPage;
class TAboutDlg;
class TDlgChooseMode;
class TDlgCommunication;
class TDlgCurrentImport;
class TDlgExportFormat;
class TDlgExportList;
class TDlgLoadData;
class TDlgService;
class TDlgSetup;
class TPreviewForm;
class TPrintOptionDlg;
class TUserSetupDlg;
class ViewPage;
class ViewPageControl;

class TOrvMainForm : public QMainWindow, public ViewPanelHost, public StoringPageHost {
    Q_OBJECT
public:
    static constexpr int kRemoteHelpContext = 55;
    static constexpr int kDatalogHelpContext = 41;
    static constexpr int kStartTimerMs = 1;
    // The mode change starts once the window has painted its first picture,
    // or after this long if no picture comes (a window that is not exposed).
    static constexpr int kStartWithoutPaintMs = 300;
    static constexpr int kLeftPanelWidth = 257;

    // `commandLineWord` proposes the first mode: "DATALOG" or "REMOTE" in any
    // letter case; anything else leaves the choice to the mode dialog.
    explicit TOrvMainForm(const std::string& commandLineWord, QWidget* parent = nullptr);
    ~TOrvMainForm() override;

    // What the model asks of the window.
    MainWindowHost& Host() const { return *m_pHost; }

    // ---- refresh entry points
    // Shows the current dataset on the view pages.
    void RefreshView() override;
    // Lets every data list add what is new to the tree.
    void RefreshTree();
    // Clears the tree, fills it anew and shows the current dataset.
    void RebuildTree();
    void RefreshTreeAndView();
    // The presentation settings changed: every view applies them, then RefreshView.
    void ApplyViewSettings();
    // The one update pass of the actions' rules; also run by itself after
    // every action and refresh.
    void UpdateActions() override;
    // "Second marker": B beside the marker on the graph, spectrum and axis
    // charts. A dataset shown while it is on gets its own B.
    void SetSecondMarker(bool on);
    bool SecondMarkerOn() const { return m_bSecondMarker; }

    // ---- states the model reads and sets
    void SetReady(bool ready);
    bool IsReady() const { return m_bReady; }
    void SetFftState(int state);
    int FftState() const { return m_nFftState; }
    // DATALOG, or REMOTE with the "Database" tab: the selected dataset is shown
    // instead of the live one.
    bool IsDatabaseView() const;
    bool IsDatalogOrDatabaseTab() const;
    void ShowDatabaseTab();
    void ApplyFunctionMode(int mode);
    // The analyser went offline: the configuration controls lose their selection.
    void ConfigurationOffline();
    // The configuration controls were emptied: the next tick while the
    // analyser is ready fills them again (ApplyFunctionMode clears the request).
    void RequestConfigurationReload() { m_bReloadConfig = true; }
    bool ConfigurationReloadPending() const { return m_bReloadConfig; }
    // The active view with the information and comment above it, as the print
    // options ask; a null picture while no dataset is shown.
    QImage MakeViewBitmap();

    // ---- mode and closing
    void OrvChangeMode();
    // Whether the window may close now (asks about unexported datasets).
    bool CloseQuery();
    // A close asked for while a read runs: the window closes when it ends.
    bool CloseAfterReadPending() const { return m_bCloseAfterRead; }
    // True once a failed or cancelled mode change ended the program.
    bool ProgramEnded() const { return m_bProgramEnded; }

    // ---- the view pages
    // Puts `page` into its sheet in place of the one there (none: the sheet
    // stays empty).
    void InstallViewPage(int sheet, std::unique_ptr<ViewPage> page);
    // The page of a sheet, made when it is first wanted (a page whose tab has
    // not been shown yet costs nothing at start).
    ViewPage* InstalledViewPage(int sheet);
    QWidget* ViewPageHost(int sheet) const;
    QWidget* PlaneSelectionHost() const;
    QWidget* AxisSelectionHost() const;

    // ---- what the window created for itself
    // The grid line or plane chosen below the pages.
    SelectionGroupsWidget& GridSelectionGroups() const { return *m_pSelectionGroups; }
    // The plane view's background picture.
    PlaneBackground& Background();
    TDlgCurrentImport& CurrentImportDialog();

    // ---- read access
    OperatingMode Mode() const { return m_nOperatingMode; }
    int ViewSheet() const override { return m_nViewSheet; }
    int FunctionMode() const { return m_nFunctionMode; }
    bool StoringPage() const { return m_bStoringPage; }
    bool Busy() const { return m_bBusy; }
    void SetBusy(bool busy) { m_bBusy = busy; }
    ZoomState& Zoom() override { return m_Zoom; }
    QAction* Action(const char* name) const override;
    StatusPanel& StatusLine() const { return *m_pStatusLine; }
    QTimer* TimerSec() const { return m_pTimerSec; }
    QTimer* AlarmTimer() const { return m_pAlarmTimer; }
    DataTree& Tree() { return m_Tree; }
    QTreeView* TreeView() const { return m_pTreeViewDatabase; }
    ViewPageControl& PageControlView() const { return *m_pPageControlView; }
    // The dialogs are made when they are first wanted and kept for the next time.
    TDlgLoadData& LoadDataDialog();
    TDlgChooseMode& ChooseModeDialog();

signals:
    // A mode change failed or was cancelled: the program ends.
    void ProgramEndRequested();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // ---- construction (TOrvMainForm.cpp, MainFormActions.cpp)
    void BuildLayout();
    QWidget* BuildLeftPanel();
    QWidget* BuildViewPanel();
    void BuildTimers();
    // ---- closing while a read runs (TOrvMainFormMode.cpp)
    void CloseAfterRead();
    void CloseWhenReadEnded();
    // A dialog of the window's own, made the first time it is wanted.
    template <typename Dialog> Dialog& MadeOnce(Dialog*& dialog) {
        if (!dialog) dialog = new Dialog(this);
        return *dialog;
    }
    QFileDialog& SaveDialog();
    void CreateActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildPopups();
    void ConnectActions();
    void ScheduleActionUpdate();

    // ---- pages and dialogs of the window's own (MainFormPages.cpp, MainFormDialogs.cpp)
    void CreateContents();
    void CreateConfigurationPage();
    std::unique_ptr<ViewPage> MakeViewPage(int sheet);
    // The page of a sheet if it was made.
    ViewPage* MadeViewPage(int sheet) const;
    void CreateStoringPage();
    TDlgSetup& ViewSetupDialog();

    // ---- mode (TOrvMainFormMode.cpp)
    bool EnterMode(bool dialogUsed);
    // At the first mode change: what a run that ended without saving left;
    // none unless the user wants it restored.
    std::unique_ptr<JournalRecovery> OfferRecovery();
    void EndProgram();
    void ApplyModeReaction();
    void ActivateFuncPage();
    void PageControlFuncChange(int index);
    void TabControlModeChange(int tab);
    void SelectModeTab(int tab);
    void SelectFunctionMode(int tab);
    void SetLeftPage(bool storingPage);
    void TimerSecTimer();
    void AlarmTimerTimer();
    void RemoteTick();
    void OrvLoadFFTExecute();
    void SelectStoringTab(int tab);

    // ---- tree and view (TOrvMainFormView.cpp)
    void ClearTree();
    void SelectCurrentNode();
    void TreeCurrentChanged();
    void TreeExpanded(const QModelIndex& index);
    void SortTree(TreeSortKey key, const char* actionName);
    bool FillPages(OrvDataList& list, OrvDataset& dataset);
    void PageControlViewChange();
    void MemoCommentChange();
    // Takes out of the comment box the characters the comment cannot hold.
    void RefuseCommentCharacters(const QString& refused);
    void ShowEmptyPanel(bool empty);

    // ---- database actions (TOrvMainFormDatabase.cpp)
    void DatabaseLoadExecute();
    void DatabaseEraseExecute();
    void DatabaseExportToFileExecute();
    void DatabaseExportRangeExecute();
    // The export format dialog (when it is to be shown) and the file name; none
    // when the user cancelled or the separators would clash (reported).
    std::optional<std::filesystem::path> ChooseExportFile();
    // Reports a run that did not write everything; `tooLarge` names the dataset
    // of a run stopped by one too large.
    void ReportExportRun(const ExportRunResult& result, const std::filesystem::path& file,
                         const OrvDataset* tooLarge);
    // The split question of an export run, asked with the hourglass put aside.
    std::function<bool()> AskExportSplit();
    void DatabaseExportToClipbExecute();
    void DatabasePrintExecute();
    void DatabasePreviewExecute();
    void DatabaseSurveyExecute();
    // The survey report of the datasets of the current list with these memory
    // numbers (those still there), as the preview and the printer take it.
    void PrintSurvey(QPrinter& printer, const std::vector<int>& memNumbers);
    QPrinter& SurveyPrinter();
    void OrvPrintSetupExecute();
    void OrvShowServiceExecute();
    void OrvCommunicationExecute();
    void PrintOptionsBeforePrinting();
    void PrintViewPicture(QPrinter& printer);
    QPrinter& Printer();
    void LoadDroppedFile(const QString& path);

    // ---- dialogs (MainFormDialogs.cpp)
    void ViewSetupExecute();
    void ConfigUserSetupExecute();
    void PrintOptionsExecute();

    // ---- view actions
    void ViewZoomOutExecute();
    void ViewMarkerExecute();

    std::unique_ptr<MainWindowHost> m_pHost;

    // State, as the window keeps it.
    std::array<QWidget*, kViewSheetCount> m_pViewSheets{};
    OperatingMode m_nOperatingMode;
    bool m_bStoringPage = false;
    int m_nFunctionMode = eFST;
    int m_nViewSheet = eSheetValue;
    bool m_bReady = true;
    int m_nFftState = eFftIdle;
    bool m_bHasSTD = false;
    bool m_bHasFFT = false;
    bool m_bHas32k = false;
    bool m_bReloadConfig = true;
    ZoomState m_Zoom;
    // Which stretch of a series the statistic and histogram pages cover.
    FiguresRangeBox::Shared m_FiguresRanges;
    bool m_bInTick = false;
    bool m_bBusy = false;
    bool m_bStarted = false;
    bool m_bFirstPaintSeen = false;
    bool m_bProgramEnded = false;
    bool m_bCloseAfterRead = false;
    bool m_bRecoveryOffered = false;
    bool m_bSwitchingTabs = false;
    int m_nModeTab = 0;
    bool m_bFillingMemos = false;
    bool m_bRefreshingView = false;
    bool m_bSecondMarker = false;

    DataTree m_Tree;
    std::array<std::unique_ptr<ViewPage>, kViewSheetCount> m_ViewPages;
    std::array<bool, kViewSheetCount> m_ViewPageMade{};

    // Widgets.
    QToolBar* m_pSpeedBar = nullptr;
    QTabBar* m_pTabControlMode = nullptr;
    QSplitter* m_pSplitter1 = nullptr;
    QStackedWidget* m_pPanelFunc = nullptr;
    QTreeView* m_pTreeViewDatabase = nullptr;
    DataTreeModel* m_pTreeModel = nullptr;
    DataTreeSortProxy* m_pTreeProxy = nullptr;
    QTabWidget* m_pPageControlFunc = nullptr;
    QWidget* m_pTabSheetConfiguration = nullptr;
    QWidget* m_pTabSheetStoring = nullptr;
    QWidget* m_pPanelView = nullptr;
    QLabel* m_pPanelViewCaption = nullptr;
    QPlainTextEdit* m_pMemoInfo = nullptr;
    QPlainTextEdit* m_pMemoComment = nullptr;
    ViewPageControl* m_pPageControlView = nullptr;
    QGroupBox* m_pGroupBoxPlaneSel = nullptr;
    QGroupBox* m_pGroupBoxAxisSel = nullptr;
    StatusPanel* m_pStatusLine = nullptr;
    QTimer* m_pTimerSec = nullptr;
    QTimer* m_pAlarmTimer = nullptr;
    QTimer* m_pStartTimer = nullptr;
    QTimer* m_pActionUpdate = nullptr;
    QFileDialog* m_pSaveDialog = nullptr;
    std::unique_ptr<QPrinter> m_pPrinter;
    // The survey report's printer, at screen resolution (see SurveyReport.h).
    std::unique_ptr<QPrinter> m_pSurveyPrinter;
    QImage m_LastPrintPicture;

    // Menus and the actions the update rules reach by name.
    std::vector<QAction*> m_Actions;
    QAction* m_pSepBeforeConfiguration = nullptr;
    QAction* m_pSepAfterStoring = nullptr;
    QAction* m_pSepAfterLoad = nullptr;
    QAction* m_pSepAfterLoadPopup = nullptr;
    QMenu* m_pMenuConfig = nullptr;
    QMenu* m_pMenuStoring = nullptr;
    QMenu* m_pMenuSort = nullptr;
    QMenu* m_pPopupMenuDatabase = nullptr;
    QMenu* m_pPopupMenuView = nullptr;
    QMenu* m_pPopupMenuConfig = nullptr;
    QMenu* m_pPopupMenuStoring = nullptr;

    // Dialogs, each made when it is first wanted.
    TDlgChooseMode* m_pDlgChooseMode = nullptr;
    TAboutDlg* m_pAboutDlg = nullptr;
    TDlgCommunication* m_pDlgCommunication = nullptr;
    TDlgExportList* m_pDlgExportList = nullptr;
    TDlgExportFormat* m_pDlgExportFormat = nullptr;
    TDlgService* m_pDlgService = nullptr;
    TDlgLoadData* m_pDlgLoadData = nullptr;
    TDlgSetup* m_pDlgSetup = nullptr;
    TUserSetupDlg* m_pUserSetupDlg = nullptr;
    TDlgCurrentImport* m_pDlgCurrentImport = nullptr;
    TPrintOptionDlg* m_pPrintOptionDlg = nullptr;
    TPreviewForm* m_pPreviewForm = nullptr;

    // The REMOTE left pages, the grid selection and the background picture.
    ConfigurationPage* m_pConfigurationPage = nullptr;
    ombrix::StoringPage* m_pStoringPage = nullptr;
    SelectionGroupsWidget* m_pSelectionGroups = nullptr;
    std::unique_ptr<PlaneBackground> m_pPlaneBackground;
};

} // namespace ombrix
