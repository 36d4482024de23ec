// The help file, the help window and F1 in the dialogs.

#include "UiTestSupport.h"

#include "core/windows/HelpSystem.h"
#include "core/windows/TDlgChooseMode.h"
#include "core/windows/THelpWindow.h"
#include "export/TDlgExportFormat.h"
#include "export/TDlgExportFormatDetail.h"
#include "export/TDlgExportList.h"
#include "link/TDlgCommunication.h"
#include "link/TDlgService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ombrix;

namespace {

// The help file is taken from the folder that OMBRIX_DATA_DIR names at build time, so these tests
// check that file and not a copy of it.
QString ShippedHelpFile() {
    return QDir(QStringLiteral(OMBRIX_DATA_DIR)).filePath(QStringLiteral("Ombrix_HELP.HLP"));
}

// The findChild result is used unchecked, so every help window passed here must hold a browser
// named HelpText.
QString ShownText(const THelpWindow& help) {
    return help.findChild<QTextBrowser*>(QStringLiteral("HelpText"))->toPlainText();
}

// Every help context of the program's windows has a topic of its own with
// something to read.
TEST(HelpFile, HasATopicForEveryHelpContext) {
    THelpWindow help;
    ASSERT_TRUE(help.Load(ShippedHelpFile()));
    // Each context must open (ShowContext returns true), be reported back by CurrentContext, show
    // more than 250 characters and carry a title not seen for an earlier context, so two contexts
    // that share one topic fail at the second of them.
    const int contexts[] = {41, 55, 9,  7,  12, 25, 36, 33, 69, 17, 13,
                            14, 45, 76, 75, 59, 24, 35, 38, 30, 32, 27};
    QStringList titles;
    for (int context : contexts) {
        ASSERT_TRUE(help.ShowContext(context)) << context;
        EXPECT_EQ(help.CurrentContext(), context);
        EXPECT_GT(ShownText(help).size(), 250) << context;
        // The title is compared before it is added, so it is only checked against the titles of
        // earlier contexts.
        EXPECT_FALSE(titles.contains(help.CurrentTitle())) << context;
        titles << help.CurrentTitle();
    }
    // These two anchors are the ones the menu commands open, as the test of ShowHelpContents and
    // ShowHelpOnHelp below expects.
    EXPECT_TRUE(help.TopicAnchors().contains(QStringLiteral("contents")));
    EXPECT_TRUE(help.TopicAnchors().contains(QStringLiteral("usinghelp")));
}

TEST(HelpFile, LinksBetweenTopicsAllLeadToATopic) {
    THelpWindow help;
    ASSERT_TRUE(help.Load(ShippedHelpFile()));
    // The link targets are taken from the raw file text, not from what the window parsed, so a
    // link to an anchor the window never found still fails.
    QFile file(ShippedHelpFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    // Only links inside the document ("#name" of letters, digits and underscores) are matched;
    // links to other files or sites are not checked.
    static const QRegularExpression link(QStringLiteral("href=\"#([A-Za-z0-9_]+)\""));
    int links = 0;
    // Every match is counted in the loop step, and the check below needs more than 20, so a
    // pattern that matched nothing would fail instead of passing with no checks.
    for (auto it = link.globalMatch(page); it.hasNext(); ++links) {
        const QString anchor = it.next().captured(1);
        EXPECT_TRUE(help.TopicAnchors().contains(anchor)) << anchor.toStdString();
    }
    EXPECT_GT(links, 20);
}

TEST(HelpWindow, UnknownContextShowsTheContentsAndMissingFileSaysSo) {
    THelpWindow help;
    ASSERT_TRUE(help.Load(ShippedHelpFile()));
    // 999 is not a context of the file: ShowContext reports false and the window falls back to the
    // contents topic.
    EXPECT_FALSE(help.ShowContext(999));
    EXPECT_EQ(help.CurrentAnchor(), QStringLiteral("contents"));

    THelpWindow missing;
    // A file that cannot be opened leaves the window unloaded, every ShowContext false, and a
    // message containing "could not be read" in the browser instead of a topic.
    EXPECT_FALSE(missing.Load(QStringLiteral("/nonexistent/Ombrix_HELP.HLP")));
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_FALSE(missing.ShowContext(13));
    EXPECT_TRUE(ShownText(missing).contains(QStringLiteral("could not be read")));
}

TEST(HelpWindow, SearchKeepsTopicsWithEveryWordAndLinksGoBackAndForth) {
    THelpWindow help;
    ASSERT_TRUE(help.Load(ShippedHelpFile()));
    // The number of titles before any search is kept so that clearing the search can be checked to
    // bring back all of them.
    const int all = help.VisibleTopicTitles().size();
    auto* search = help.findChild<QLineEdit*>(QStringLiteral("HelpSearch"));
    // Upper-case "BAUD" must still find "Communication settings", so the search ignores case.
    search->setText(QStringLiteral("BAUD"));
    const QStringList found = help.VisibleTopicTitles();
    EXPECT_TRUE(found.contains(QStringLiteral("Communication settings")));
    EXPECT_LT(found.size(), all);
    // Two words keep only topics holding both; no topic has both of these, so the list is empty.
    search->setText(QStringLiteral("baud semicolon"));
    EXPECT_TRUE(help.VisibleTopicTitles().isEmpty());
    search->clear();
    EXPECT_EQ(help.VisibleTopicTitles().size(), all);

    help.ShowContext(13);
    // Emitting anchorClicked stands for a click on a link; the fragment "#ctx14" must lead to
    // context 14, and the move is recorded so Back and Forward can step between 13 and 14.
    emit help.findChild<QTextBrowser*>(QStringLiteral("HelpText"))
        ->anchorClicked(QUrl(QStringLiteral("#ctx14")));
    EXPECT_EQ(help.CurrentContext(), 14);
    help.findChild<QPushButton*>(QStringLiteral("HelpBackBtn"))->click();
    EXPECT_EQ(help.CurrentContext(), 13);
    help.findChild<QPushButton*>(QStringLiteral("HelpForwardBtn"))->click();
    EXPECT_EQ(help.CurrentContext(), 14);
}

TEST(HelpWindow, MenuCommandsOpenContentsSearchAndHelpOnHelp) {
    // The menu commands work on one help window, reached afterwards through HelpWindowInstance.
    ASSERT_TRUE(ShowHelpContents());
    THelpWindow* help = HelpWindowInstance();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->CurrentAnchor(), QStringLiteral("contents"));
    ASSERT_TRUE(ShowHelpOnHelp());
    EXPECT_EQ(help->CurrentAnchor(), QStringLiteral("usinghelp"));
    // Text left in the search box from before must be cleared by ShowHelpSearch, which also puts
    // the focus on that box.
    help->findChild<QLineEdit*>(QStringLiteral("HelpSearch"))->setText(QStringLiteral("old key"));
    ASSERT_TRUE(ShowHelpSearch());
    auto* search = help->findChild<QLineEdit*>(QStringLiteral("HelpSearch"));
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(help->focusWidget(), search);
    help->close();
}

// name labels failures, make builds a new dialog for each case inside the loop, and context is the
// topic F1 must open.
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    int context;
};

// F1 in each dialog opens its own topic, wherever the focus is in the dialog.
TEST(HelpKey, F1OpensTheTopicOfEachDialog) {
    const DialogCase cases[] = {
        {"mode", [] { return std::make_unique<TDlgChooseMode>(); }, 9},
        {"communication", [] { return std::make_unique<TDlgCommunication>(); }, 7},
        {"service", [] { return std::make_unique<TDlgService>(); }, 12},
        {"export format", [] { return std::make_unique<TDlgExportFormat>(); }, 13},
        {"export format detail", [] { return std::make_unique<TDlgExportFormatDetail>(); }, 14},
        {"export list", [] { return std::make_unique<TDlgExportList>(); }, 17},
    };
    for (const DialogCase& c : cases) {
        std::unique_ptr<QWidget> dialog = c.make();
        ASSERT_TRUE(uitest::ShowActive(dialog.get())) << c.name;
        // The key goes to the focused child when there is one, so F1 is also checked from a
        // control inside the dialog; a dialog with no focus gets the key itself.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get();
        QTest::keyClick(target, Qt::Key_F1);
        THelpWindow* help = HelpWindowInstance();
        ASSERT_NE(help, nullptr) << c.name;
        EXPECT_TRUE(help->isVisible()) << c.name;
        EXPECT_EQ(help->CurrentContext(), c.context) << c.name;
        help->close();
    }
}

// A window whose topic changes with its page: F1 follows the page.
TEST(HelpKey, FollowsAContextChangedWhileTheWindowIsOpen) {
    QWidget window;
    // The context is set to 45 before the key handler is installed and changed to 76 after the
    // window is shown; F1 must open 76, so the context is looked up when the key is pressed, not
    // when the handler is installed.
    SetHelpContext(&window, 45);
    InstallHelpKey(&window);
    auto* field = new QLineEdit(&window);
    ASSERT_TRUE(uitest::ShowActive(&window));
    field->setFocus();
    SetHelpContext(&window, 76);
    QTest::keyClick(field, Qt::Key_F1);
    ASSERT_NE(HelpWindowInstance(), nullptr);
    EXPECT_EQ(HelpWindowInstance()->CurrentContext(), 76);
    HelpWindowInstance()->close();
}

// Inside a running modal dialog the help window belongs to that dialog, so the
// modal state does not block it.
TEST(HelpKey, HelpOpenedFromAModalDialogBelongsToIt) {
    TDlgExportFormatDetail dialog;
    THelpWindow* seenHelp = nullptr;
    QWidget* seenParent = nullptr;
    // The callback runs while exec holds the dialog modal: it presses F1 there, records the help
    // window and its parent, then rejects the dialog so exec returns.
    uitest::AnswerNextModal([&](QWidget* window) {
        uitest::ShowActive(window);
        QTest::keyClick(window, Qt::Key_F1);
        seenHelp = HelpWindowInstance();
        seenParent = seenHelp ? seenHelp->parentWidget() : nullptr;
        qobject_cast<QDialog*>(window)->reject();
    });
    dialog.exec();
    ASSERT_NE(seenHelp, nullptr);
    // The help window has the dialog as parent yet is still a top-level window of its own.
    EXPECT_EQ(seenParent, &dialog);
    EXPECT_TRUE(seenHelp->isWindow());
    EXPECT_EQ(seenHelp->CurrentContext(), 14);
    seenHelp->close();
}

} // namespace
