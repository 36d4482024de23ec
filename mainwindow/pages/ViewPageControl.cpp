/*
 * Pairs a tab bar with a stacked widget, creating one page per view sheet in kViewTabOrder, so a
 * tab's index equals the page's place in that order. Sheet codes index m_Pages, and TabOf and
 * SheetOf translate between codes, tab indices and pages. m_bSwitching silences TabChosen while
 * the code itself moves the bar, so PageChanged reports only a tab the user chose.
 */
#include "mainwindow/pages/ViewPageControl.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ombrix {

namespace {

constexpr int kMinimumWidth = 370;
constexpr int kMinimumHeight = 280;

// The error page brings its own layout holding a bold, centred caption.
QWidget* MakeErrorPage() {
    auto* page = new QWidget;
    auto* label = new QLabel(QStringLiteral("Error on Viewing Data"), page);
    label->setObjectName(QStringLiteral("LabelViewError"));
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    return page;
}

} // namespace

ViewPageControl::ViewPageControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageControlView"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    m_pTabs = new QTabBar(this);
    m_pTabs->setObjectName(QStringLiteral("PageControlViewTabs"));
    m_pTabs->setDrawBase(true);
    m_pTabs->setExpanding(false);
    m_pStack = new QStackedWidget(this);
    m_pStack->setFrameShape(QFrame::StyledPanel);

    for (int sheet : kViewTabOrder) {
        const ViewSheetNames& names = ViewSheetNamesOf(sheet);
        QWidget* page = sheet == eSheetViewError ? MakeErrorPage() : new QWidget;
        page->setObjectName(QString::fromLatin1(names.objectName));
        // Pages without a layout get an empty host layout with no margins; the error page keeps
        // its own layout.
        if (!page->layout()) {
            auto* host = new QVBoxLayout(page);
            host->setContentsMargins(0, 0, 0, 0);
        }
        m_Pages[static_cast<std::size_t>(sheet)] = page;
        m_pStack->addWidget(page);
        m_pTabs->addTab(QString::fromLatin1(names.caption));
    }
    // The error page stays in the stack with its tab hidden, so only ActivatePage can make it
    // current.
    m_pTabs->setTabVisible(TabOf(eSheetViewError), false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pTabs);
    layout->addWidget(m_pStack, 1);
    connect(m_pTabs, &QTabBar::currentChanged, this, &ViewPageControl::TabChosen);
}

// Returns the sheet's place in the tab order; a code missing from the order gives
// kViewTabOrder.size().
int ViewPageControl::TabOf(int sheet) const {
    const auto it = std::find(kViewTabOrder.begin(), kViewTabOrder.end(), sheet);
    return static_cast<int>(it - kViewTabOrder.begin());
}

QWidget* ViewPageControl::Page(int sheet) const {
    if (sheet < 0 || sheet >= kViewSheetCount) return nullptr;
    return m_Pages[static_cast<std::size_t>(sheet)];
}

// Returns -1 for any widget that is not one of the pages, including null from an empty stack.
int ViewPageControl::SheetOf(const QWidget* page) const {
    const auto it = std::find(m_Pages.begin(), m_Pages.end(), page);
    return it == m_Pages.end() ? -1 : static_cast<int>(it - m_Pages.begin());
}

void ViewPageControl::SetPageShown(int sheet, bool shown) {
    // Codes outside the tabbed sheets are ignored; the other tabs keep their state through the
    // copy.
    if (sheet < 0 || sheet >= kTabbedSheetCount) return;
    PageVisibility pages = Visibility();
    pages[static_cast<std::size_t>(sheet)] = shown;
    SetVisibility(pages);
}

void ViewPageControl::SetVisibility(const PageVisibility& shown) {
    // Hiding the current tab moves the bar to a neighbour; the window decides
    // the active page itself afterwards.
    const bool switching = std::exchange(m_bSwitching, true);
    bool changed = false;
    for (int sheet = 0; sheet < kTabbedSheetCount; ++sheet) {
        const bool show = shown[static_cast<std::size_t>(sheet)];
        // The tab bar lays out a tab shown again only later, and a call that
        // changes nothing drops that pending layout: the tab would stay
        // without a place on the bar. So only real changes reach it ...
        if (IsPageShown(sheet) == show) continue;
        m_pTabs->setTabVisible(TabOf(sheet), show);
        changed = true;
    }
    // ... and the bar is laid out at once after them (setting a tab's text
    // lays out the whole bar).
    if (changed) m_pTabs->setTabText(0, m_pTabs->tabText(0));
    // Restoring the earlier value, rather than false, keeps an enclosing call silenced.
    m_bSwitching = switching;
}

bool ViewPageControl::IsPageShown(int sheet) const {
    if (sheet < 0 || sheet >= kTabbedSheetCount) return false;
    return m_pTabs->isTabVisible(TabOf(sheet));
}

PageVisibility ViewPageControl::Visibility() const {
    PageVisibility shown{};
    for (int sheet = 0; sheet < kTabbedSheetCount; ++sheet)
        shown[static_cast<std::size_t>(sheet)] = IsPageShown(sheet);
    return shown;
}

int ViewPageControl::ActivePage() const {
    return SheetOf(m_pStack->currentWidget());
}

void ViewPageControl::ActivatePage(int sheet) {
    QWidget* page = Page(sheet);
    if (!page) return;
    m_pStack->setCurrentWidget(page);
    // When the sheet has no visible tab, as with the error page, the stack shows the page while
    // the bar keeps its current tab.
    if (IsPageShown(sheet)) {
        const bool switching = std::exchange(m_bSwitching, true);
        m_pTabs->setCurrentIndex(TabOf(sheet));
        m_bSwitching = switching;
    }
}

void ViewPageControl::TabChosen(int tab) {
    // Calls made while the code moves the bar are dropped, and so is a tab index outside the
    // sheets.
    if (m_bSwitching || tab < 0 || tab >= kViewSheetCount) return;
    m_pStack->setCurrentWidget(Page(kViewTabOrder[static_cast<std::size_t>(tab)]));
    emit PageChanged();
}

} // namespace ombrix
