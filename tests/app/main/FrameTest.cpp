#include "Util/PUtil/controls/PMultiLineEdit.h"
#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/fixtures/TextGridData.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/lists/PTreeWnd.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Settings.h"
#include "app/base/BokBaseApp.h"
#include "app/base/SamplePages.h"
#include "app/base/help/HelpLibrary.h"
#include "app/base/help/HelpSystem.h"
#include "app/main/FrameCommandIds.h"
#include "app/main/FrameCommands.h"
#include "app/main/MainFrame.h"
#include "app/main/MenuTable.h"
#include "app/main/NavigateBar.h"
#include "app/main/SessionEnd.h"
#include "app/main/VallkorApp.h"
#include "app/main/VallkorNavigateDlg.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/ui/accounts/KopplingDlg.h"
#include "closing/ui/checks/CheckCommands.h"
#include "closing/ui/checks/LockDlg.h"
#include "closing/ui/program/AppSetup.h"
#include "closing/ui/program/ProgramCommands.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/start/StartPage.h"
#include "exchange/backup/Backup.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUuid>

#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The main window with the example closing open and a few pages to move between.
struct FrameWithClosing {
    FrameWithClosing()
    {
        RegisterFrameCommands(frame, help);
        frame.pages.AddPage<PlainPage>(Page::BasicData, PageView::Start);
        frame.pages.AddPage<PlainPage>(Page::Accounts, PageView::Start);
        frame.pages.AddPage<PlainPage>(Page::ClosingFront, PageView::Closing);
        frame.pages.AddPage<PlainPage>(Page::AccountSummary, PageView::Closing);
        frame.resize(1200, 800);
        frame.RefreshNavigationTree();
        ShowActive(frame);
    }
    int ShownPage() const { return frame.GetActiveDialogView() ? frame.GetActiveDialogView()->GetPath().GetLastId() : -1; }
    CVallkorNavigateDlg& Pane() const { return static_cast<CVallkorNavigateDlg&>(*frame.GetNavigationPane()); }
    void Choose(int nodeId) const
    {
        CPTreeRepr& tree = Pane().tree;
        tree.SetCurrentNode(tree.FindNodeById(nullptr, nodeId), TreeInput::Mouse);
        QCoreApplication::processEvents();
    }

    ExampleClosing example;
    HelpSystem help;
    CMainFrame frame{example, help};
};

QStringList TopLevelCaptions(const CPTreeRepr& tree)
{
    QStringList captions;
    for (const auto& node : tree.GetRoot()->GetChildren())
        captions << node->text;
    return captions;
}

QString UniqueInstanceName()
{
    return "vallkor-test-" + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace

TEST(MenuText, GivesTheKeyOfTheItemText)
{
    const struct {
        QStringView text;
        QString caption;
        QKeySequence key;
        QString picture;
    } cases[] = {
        {u"&Åtgärder balans- och resultatkonton...\tCtrl+Å|ATGARDER", "&Åtgärder balans- och resultatkonton...",
         QKeySequence(Qt::CTRL | Qt::Key_Aring), "ATGARDER"},
        {u"&Ändra\tCtrl+Ä", "&Ändra", QKeySequence(Qt::CTRL | Qt::Key_Adiaeresis), ""},
        {u"&Årsredovisning\tCtrl+Skift+Å", "&Årsredovisning", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Aring), ""},
        {u"&Kontosammanställning\tCtrl+Alt+K", "&Kontosammanställning", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K), ""},
        {u"Föregående\tCtrl+PgUp", "Föregående", QKeySequence(Qt::CTRL | Qt::Key_PageUp), ""},
        {u"Nästa\tCtrl+PgDn", "Nästa", QKeySequence(Qt::CTRL | Qt::Key_PageDown), ""},
        {u"&Öppna vallkor...|BTNOPEN", "&Öppna vallkor...", QKeySequence(), "BTNOPEN"},
    };
    for (const auto& [text, caption, key, picture] : cases) {
        const MenuText parsed = ParseMenuText(text);
        EXPECT_EQ(parsed.caption, caption);
        EXPECT_EQ(parsed.key, key) << caption;
        EXPECT_EQ(parsed.picture, picture);
    }
}

TEST(MainFrame, HasFiveMenusWithOneKeyEachAndKnownPictures)
{
    FrameWithClosing test;
    QStringList titles;
    for (const QAction* menu : test.frame.menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"&Arkiv", "Ar&beta med", "&Kommando", "&Fönster", "&Hjälp"}));
    QMap<QKeySequence, int> owners;
    for (const MenuEntry& entry : MainMenu()) {
        if (const QKeySequence key = ParseMenuText(entry.text).key; entry.kind == MenuEntry::Kind::Item && !key.isEmpty()) {
            EXPECT_FALSE(owners.contains(key)) << key.toString().toStdString();
            owners[key] = entry.id;
        }
    }
    EXPECT_EQ(test.frame.FindAction(Cmd::AppendixActions)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Aring));
    EXPECT_EQ(test.frame.FindAction(Cmd::HomePage)->shortcut(), QKeySequence(Qt::Key_F2));
    // The calculator's item reads as the dialog's caption.
    EXPECT_EQ(test.frame.FindAction(Cmd::Calculator)->text(), "&Räknare...");
    EXPECT_EQ(test.frame.FindAction(Cmd::Calculator)->shortcut(), QKeySequence(Qt::Key_F8));
    // The print button's key, which opens the print centre with the printout of the page.
    EXPECT_EQ(test.frame.FindAction(Cmd::PrintCentreButton)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // The English report's item stands before the report template's.
    const auto position = [](int id) { return std::ranges::find(MainMenu(), id, &MenuEntry::id) - MainMenu().begin(); };
    EXPECT_LT(position(Cmd::ExportEnglishReportText), position(Cmd::ExportReportTemplate));
    for (const ToolButton& button : MainToolBar()) {
        if (*button.picture) {
            EXPECT_FALSE(PictureIcon(button.picture).isNull()) << QString::fromUtf16(button.picture).toStdString();
        }
    }
}

// The help's list of shortcut keys holds every key that the menus, the tool bar and the main window give, as the menus write it; an
// arrow key is written out in Swedish.
TEST(MainFrame, TheShortcutKeysTopicListsEveryKeyOfTheMainWindow)
{
    const HelpLibrary library(ShippedDataPath(u"help"));
    const HelpTopic* topic = library.FindByFileName("kortkommandon.md");
    ASSERT_TRUE(topic);
    QStringList keys;
    for (const MenuEntry& entry : MainMenu())
        if (const QString text = QString::fromUtf16(entry.text); entry.kind == MenuEntry::Kind::Item && text.contains(u'\t'))
            keys << text.section(u'\t', 1).section(u'|', 0, 0);
    for (const ToolButton& button : MainToolBar())
        keys << QString::fromUtf16(button.key);
    for (const KeyEntry& entry : MainKeys())
        keys << QString::fromUtf16(entry.key);
    keys.removeAll(QString());
    QStringList missing;
    for (const QString& key : std::as_const(keys)) {
        // A key stands whole in the first column of the table, alone or among others: "Ctrl+P" is not "Ctrl+PgUp".
        const QString written = QRegularExpression::escape(QString(key).replace(QStringLiteral("Left"), QStringLiteral("Vänsterpil")));
        if (!topic->text.contains(QRegularExpression(QStringLiteral("(\\| |, )%1( \\||,)").arg(written))))
            missing << key;
    }
    EXPECT_EQ(missing, QStringList());
}

// The imports send the user to the mapping table for the accounts left unmapped: the menus hold it where they say, where they named
// "Arbeta med - Start - Kopplingstabell", which no menu has.
TEST(MainFrame, HoldsTheMappingTableWhereTheImportsSendTheUser)
{
    const QStringList road = mappingTableMenuRoad.toString().split(QStringLiteral(" - "));
    const auto caption = [](const char16_t* text) { return QString::fromUtf16(text).section(u'\t', 0, 0).remove(u'&'); };
    QStringList open;
    QStringList found;
    for (const MenuEntry& entry : MainMenu()) {
        if (entry.kind == MenuEntry::Kind::Submenu)
            open << caption(entry.text);
        else if (entry.kind == MenuEntry::Kind::End && !open.isEmpty())
            open.removeLast();
        else if (entry.kind == MenuEntry::Kind::Item && open + QStringList{caption(entry.text)} == road)
            found << caption(entry.text);
    }
    EXPECT_EQ(found, QStringList{road.last()}) << road.join(QStringLiteral(" - ")).toStdString();
}

// Within one menu no two entries share an access key, so that Alt and a letter chooses one item at once.
TEST(MainFrame, GivesEachItemOfAMenuItsOwnAccessKey)
{
    std::vector<std::pair<QString, QMap<QChar, QString>>> open; // each menu being read, with its keys and their items
    QStringList clashes;
    const auto take = [&](const QString& caption) {
        const QString text = caption.section(u'\t', 0, 0).section(u'|', 0, 0);
        for (qsizetype at = text.indexOf(u'&'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'&', at + 2)) {
            if (text[at + 1] == u'&')
                continue;
            QMap<QChar, QString>& keys = open.back().second;
            const QChar key = text[at + 1].toLower();
            if (keys.contains(key))
                clashes << open.back().first + ": " + keys[key] + " / " + text;
            keys[key] = text;
            break;
        }
    };
    open.push_back({QStringLiteral("menyraden"), {}});
    for (const MenuEntry& entry : MainMenu()) {
        const QString text = QString::fromUtf16(entry.text);
        switch (entry.kind) {
        case MenuEntry::Kind::Submenu:
            take(text);
            open.push_back({text, {}});
            break;
        case MenuEntry::Kind::End: open.pop_back(); break;
        case MenuEntry::Kind::Item: take(text); break;
        case MenuEntry::Kind::Separator: break;
        }
    }
    EXPECT_EQ(clashes, QStringList{});
}

// The menus are filled as they first open, and the keys of their items work before that.
TEST(MainFrame, MenuKeysWorkBeforeTheMenusOpenAndEachMenuHoldsItsItems)
{
    {
        FrameWithClosing test;
        for (const QAction* menu : test.frame.menuBar()->actions())
            EXPECT_TRUE(menu->menu()->isEmpty()) << menu->text().toStdString();
        int calculators = 0;
        int valueHelps = 0;
        test.frame.commands.Add(Cmd::Calculator, [&] { ++calculators; });
        test.frame.commands.Add(Cmd::AppendixValueHelp, [&] { ++valueHelps; });
        test.frame.UpdateCommandStates();
        QTest::keyClick(&test.frame, Qt::Key_F8);
        EXPECT_EQ(calculators, 1);
        // A key that no item carries.
        QTest::keyClick(&test.frame, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(valueHelps, 1);
        QTest::keyClick(&test.frame, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(test.ShownPage(), Page::Accounts);
    }

    // Opened, every menu holds the items of the table in its order, its submenus filled too: "|" a separator, "<" and ">" a submenu.
    FrameWithClosing test;
    const std::function<void(const QMenu&, QStringList&)> list = [&](const QMenu& menu, QStringList& items) {
        items << menu.title() << "<";
        for (const QAction* action : menu.actions()) {
            if (action->menu())
                list(*action->menu(), items);
            else
                items << (action->isSeparator() ? QStringLiteral("|") : action->text());
        }
        items << ">";
    };
    QStringList shown;
    for (const QAction* menu : test.frame.menuBar()->actions()) {
        // Opened twice, a menu is filled once.
        emit menu->menu()->aboutToShow();
        emit menu->menu()->aboutToShow();
        list(*menu->menu(), shown);
    }
    QStringList expected;
    for (const MenuEntry& entry : MainMenu()) {
        switch (entry.kind) {
        case MenuEntry::Kind::Submenu: expected << QString::fromUtf16(entry.text) << "<"; break;
        case MenuEntry::Kind::End: expected << ">"; break;
        case MenuEntry::Kind::Separator: expected << "|"; break;
        case MenuEntry::Kind::Item: expected << test.frame.FindAction(entry.id)->text(); break;
        }
    }
    EXPECT_EQ(shown, expected);
}

// The mapping table's hint names the menu path that leads to the table.
TEST(MainFrame, TheMappingTablesHintNamesAPathOfTheMenus)
{
    FrameWithClosing test;
    const auto shown = [](const QAction* action) { return action->text().section(u'\t', 0, 0).remove(u'&'); };
    QList<QAction*> actions = test.frame.menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& step : CKopplingDlg::menuPath.toString().split(QStringLiteral(" - "))) {
        const auto at = std::ranges::find_if(actions, [&](const QAction* action) { return shown(action) == step; });
        ASSERT_NE(at, actions.end()) << step.toStdString();
        found = *at;
        if (found->menu()) {
            emit found->menu()->aboutToShow();
            actions = found->menu()->actions();
        }
    }
    EXPECT_EQ(found, test.frame.FindAction(Cmd::MappingTable));
}

TEST(MainFrame, CommandsThatNobodyServesAreDisabled)
{
    FrameWithClosing test;
    test.frame.UpdateCommandStates();
    for (const int id : {int(Cmd::OpenClosing), int(Cmd::NewClosing), int(Cmd::UpdateFromSie), int(Cmd::About)})
        EXPECT_FALSE(test.frame.FindAction(id)->isEnabled()) << id;
    for (const int id : {int(Cmd::HomePage), int(Cmd::MyPageCommand), int(Cmd::AccountsPage), int(Cmd::FocusNavigateBar)})
        EXPECT_TRUE(test.frame.FindAction(id)->isEnabled()) << id;
    // Without a closing, its pages are out of reach too.
    test.example.books.closing.isOpen = false;
    test.frame.UpdateCommandStates();
    EXPECT_FALSE(test.frame.FindAction(Cmd::AccountsPage)->isEnabled());
    EXPECT_TRUE(test.frame.FindAction(Cmd::HomePage)->isEnabled());
}

TEST(NavigationTree, ShowsTheClosingsPagesOnlyWhileOneIsOpen)
{
    FrameWithClosing test;
    test.frame.showMaximized();
    test.Choose(Page::AccountSummary);
    ShowWidgetInGallery(test.frame, "main-window-closing");
    EXPECT_EQ(TopLevelCaptions(test.Pane().tree), (QStringList{"Min sida", "Startsida", "Start", "Vallkor", "Årsredovisning",
                                                               "Färdigställ och signering", "Kontrollbalansräkning", "Utskrifter"}));
    const auto* start = test.Pane().tree.FindNodeById(nullptr, Page::StartGroup);
    EXPECT_EQ(start->GetChildren().size(), 6U);
    EXPECT_TRUE(test.Pane().tree.FindNodeById(nullptr, Page::IncomeTemplate));

    test.example.books.closing.incomeStatementType = IncomeStatementType::ByFunction;
    test.frame.RefreshNavigationTree();
    EXPECT_FALSE(test.Pane().tree.FindNodeById(nullptr, Page::IncomeTemplate));
    EXPECT_TRUE(test.Pane().tree.FindNodeById(nullptr, Page::FunctionTemplate));

    test.example.books.closing.isOpen = false;
    test.frame.RefreshNavigationTree();
    EXPECT_EQ(TopLevelCaptions(test.Pane().tree), (QStringList{"Min sida", "Startsida"}));
    const QMdiSubWindow* before = test.frame.GetActiveChildWindow();
    EXPECT_TRUE(test.frame.NavigateToPage(Page::ClosingFront));
    EXPECT_EQ(test.frame.GetActiveChildWindow(), before);
    EXPECT_EQ(test.ShownPage(), Page::AccountSummary);
}

// The companies act has a limited company draw up a control balance sheet; no other kind of company has that duty, so only a limited
// company is offered the page in the tree and the menu, and a closing without a company type too. One where it was begun keeps it.
TEST(NavigationTree, OffersTheControlBalanceSheetToTheCompaniesWhoseLawAsksForIt)
{
    const struct {
        CompanyType type;
        QStringView form;
        bool begun;
        bool offered;
    } cases[] = {
        {CompanyType::LimitedCompany, u"Aktiebolag", false, true},
        {CompanyType::None, u"", false, true},
        {CompanyType::LimitedCompany, u"Ekonomisk förening", false, false},
        {CompanyType::LimitedCompany, u"Bostadsrättsförening", false, false},
        {CompanyType::Partnership, u"Handelsbolag", false, false},
        {CompanyType::Partnership, u"Kommanditbolag", false, false},
        {CompanyType::SoleTrader, u"", false, false},
        {CompanyType::NonProfit, u"Ideell förening", false, false},
        {CompanyType::NonProfit, u"Stiftelse", false, false},
        {CompanyType::Partnership, u"Handelsbolag", true, true},
    };
    FrameWithClosing test;
    CBokfData& data = test.frame.Data();
    for (const auto& [type, form, begun, offered] : cases) {
        data.books.company.KundTyp = type;
        data.books.company.FtgTyp = form;
        data.controlBalance.ResetControlBalanceData();
        if (begun)
            data.controlBalance.place = QStringView(u"Uppsala");
        test.frame.RefreshNavigationTree();
        test.frame.UpdateCommandStates();
        const QString what = form.toString() + (begun ? " begun" : "");
        EXPECT_EQ(TopLevelCaptions(test.Pane().tree).contains("Kontrollbalansräkning"), offered) << what;
        EXPECT_EQ(test.frame.FindAction(Cmd::ControlBalancePage)->isEnabled(), offered) << what;
    }
}

TEST(NavigationTree, AGroupOpensItsFrontPageAndThenThePageLastChosenInIt)
{
    FrameWithClosing test;
    test.Choose(Page::ClosingGroup);
    EXPECT_EQ(test.ShownPage(), Page::ClosingFront);
    test.Choose(Page::AccountSummary);
    test.Choose(Page::StartGroup);
    EXPECT_EQ(test.ShownPage(), Page::StartFront);
    test.Choose(Page::ClosingGroup);
    EXPECT_EQ(test.ShownPage(), Page::AccountSummary);
    // Only the group of the current page is open.
    EXPECT_TRUE(test.Pane().tree.FindNodeById(nullptr, Page::ClosingGroup)->expanded);
    EXPECT_FALSE(test.Pane().tree.FindNodeById(nullptr, Page::StartGroup)->expanded);
}

TEST(NavigationTree, EveryPageIsReachedByTheTreeTheMenuAndTheKeyboard)
{
    FrameWithClosing test;
    test.frame.FindAction(Cmd::AccountsPage)->trigger();
    EXPECT_EQ(test.ShownPage(), Page::Accounts);
    test.Choose(Page::AccountSummary);
    EXPECT_EQ(test.ShownPage(), Page::AccountSummary);
    // F4 takes the keyboard to the tree, whose arrows move to the next page.
    QTest::keyClick(&test.frame, Qt::Key_F4);
    EXPECT_TRUE(test.Pane().isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == &test.Pane());
    EXPECT_TRUE(test.Pane().SelectPreviousPage());
    QCoreApplication::processEvents();
    EXPECT_EQ(test.ShownPage(), Page::Transactions);

    // "Utskrifter" hands over to the print centre rather than opening a page.
    int printCentres = 0;
    test.frame.commands.Add(Cmd::PrintCentre, [&] { ++printCentres; });
    test.Choose(Page::Printouts);
    EXPECT_EQ(printCentres, 1);
}

// The arrows of the tree and the previous page go on from page to page: past the links under the start page, which run their commands
// only when clicked, and up from a group's first page to the last page of the group before, past the group itself, which choosing
// only came back from.
TEST(NavigationTree, TheArrowsAndThePreviousPageLeadOnAcrossTheGroups)
{
    FrameWithClosing test;
    int news = 0;
    test.frame.commands.Add(Cmd::VersionNews, [&] { ++news; });
    test.Choose(Page::Home);
    QWidget& tree = test.Pane().tree.Window();
    tree.setFocus();
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(&tree, key);
        QCoreApplication::processEvents();
    };
    press(Qt::Key_Down);
    EXPECT_EQ(test.ShownPage(), Page::StartFront);
    press(Qt::Key_Down);
    EXPECT_EQ(test.ShownPage(), Page::BasicData);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(test.ShownPage(), Page::Home);
    EXPECT_EQ(news, 0);

    test.Choose(Page::ClosingFront);
    ASSERT_TRUE(test.frame.GetCommandState(Cmd::PreviousPage).enabled);
    test.frame.RunCommand(Cmd::PreviousPage);
    QCoreApplication::processEvents();
    EXPECT_EQ(test.ShownPage(), Page::IncomeTemplate);

    // A click on a link still runs it.
    test.Choose(Cmd::VersionNews);
    QCoreApplication::processEvents();
    EXPECT_EQ(news, 1);
}

// The tool bar and the menus follow the page that is shown once it is drawn, not at the frame's next tick a quarter of a second
// later: the list of short cuts that every page offers was greyed out on each page until then.
TEST(NavigationTree, TheCommandsFollowThePageAsSoonAsItIsShown)
{
    FrameWithClosing test;
    for (const int page :
         {Page::StartFront, Page::BasicData, Page::Accounts, Page::AccountSummary, Page::ClosingFront, Page::Home, Page::StartFront}) {
        ASSERT_TRUE(test.frame.NavigateToPage(page)) << page;
        // Until the program waits for the user, well within the tick.
        QEventLoop idle;
        QTimer::singleShot(20, &idle, &QEventLoop::quit);
        idle.exec();
        for (QAction* action : test.frame.findChildren<QAction*>()) {
            const int id = action->data().toInt();
            if (id <= 0 || test.frame.FindAction(id) != action)
                continue;
            EXPECT_EQ(action->isEnabled(), test.frame.GetCommandState(id).enabled) << page << ' ' << id;
        }
    }
}

// A grid keeps F4 for its cell's drop-down; from a list or a tree the key reaches the frame as from any other control.
TEST(NavigationTree, F4ReachesItFromAListButNotFromAGrid)
{
    FrameWithClosing test;
    test.frame.NavigateToPage(Page::BasicData);
    QWidget& page = *test.frame.GetActiveDialogView();
    auto* list = new CPList(&page);
    auto* grid = new CPGrid(&page);
    const auto paneHasFocus = [&] { return test.Pane().isAncestorOf(QApplication::focusWidget()); };
    for (QWidget* control : std::initializer_list<QWidget*>{list, grid}) {
        control->show();
        control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_F4);
        EXPECT_EQ(paneHasFocus(), control == list) << control->metaObject()->className();
    }
}

TEST(NavigationTree, TheToolBarShowsTheTitleOfThePageChosenLast)
{
    struct TemplatePage : PlainPage {
        void Build() override
        {
            PlainPage::Build();
            setWindowTitle("Balansräkningsmall");
        }
    };
    FrameWithClosing test;
    test.frame.pages.AddPage<TemplatePage>(Page::BalanceTemplate, PageView::Start);
    test.frame.RefreshNavigationTree();
    const auto* title = test.frame.findChild<QLabel*>("PageTitle");
    ASSERT_TRUE(title);
    // Both pages lie in one view, which shows the one after the other.
    test.Choose(Page::BasicData);
    EXPECT_TRUE(title->text().endsWith("Grunduppgifter")) << title->text().toStdString();
    test.Choose(Page::BalanceTemplate);
    EXPECT_TRUE(title->text().endsWith("Balansräkningsmall")) << title->text().toStdString();
}

// On a narrow window a long page title ends in an ellipsis on the tool bar, and its tooltip shows it whole; a short one has none.
TEST(NavigationTree, ALongPageTitleShowsWholeInItsTooltip)
{
    FrameWithClosing test;
    test.frame.resize(1024, 748);
    auto* title = test.frame.findChild<QLabel*>("PageTitle");
    ASSERT_TRUE(title);
    const auto tipOver = [&](const QString& text) {
        title->setText(text);
        QCoreApplication::processEvents();
        QHelpEvent event(QEvent::ToolTip, title->rect().center(), title->mapToGlobal(title->rect().center()));
        QApplication::sendEvent(title, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const QString longTitle = QStringLiteral("Färdigställ och signering - Vallkorskontroll - ") + QString(60, u'x');
    EXPECT_EQ(tipOver(QStringLiteral("Kassa")), QString());
    EXPECT_EQ(tipOver(longTitle), longTitle);
}

TEST(NavigationTree, APageWithAnErrorCannotBeLeft)
{
    FrameWithClosing test;
    test.frame.NavigateToPage(Page::BasicData);
    auto& page = dynamic_cast<PlainPage&>(*test.frame.GetActiveDialogView()->GetPage());
    page.error = "Ort saknas.";
    page.saveResult = SaveResult::Failed;
    User().Answer(u"Avbryt");
    test.Choose(Page::AccountSummary);
    EXPECT_EQ(test.ShownPage(), Page::BasicData);
    EXPECT_EQ(test.Pane().tree.GetCurrentNode()->id, Page::BasicData);
    User().Answer(u"Avbryt");
    test.frame.FindAction(Cmd::ClosingFrontPage)->trigger();
    EXPECT_EQ(test.ShownPage(), Page::BasicData);
}

// Left despite its finding, a page is not asked about again when its window comes forward for another of its pages, by the tree or
// as a finding of the closing check leads there: the box came up over the page asked for, and Avbryt, its default, left the user on
// the page that he had left.
TEST(NavigationTree, APageLeftDespiteItsFindingIsNotAskedAboutAgain)
{
    const std::function<void(FrameWithClosing&)> roads[] = {[](FrameWithClosing& test) { test.Choose(Page::Accounts); },
                                                            [](FrameWithClosing& test) { test.frame.NavigateToPage(Page::Accounts); }};
    for (const auto& road : roads) {
        FrameWithClosing test;
        const size_t before = User().boxes.size();
        test.frame.NavigateToPage(Page::BasicData);
        dynamic_cast<PlainPage&>(*test.frame.GetActiveDialogView()->GetPage()).error = "Ort saknas.";
        User().Answer(u"Fortsätt ändå");
        test.frame.FindAction(Cmd::ClosingFrontPage)->trigger();
        ASSERT_EQ(test.ShownPage(), Page::ClosingFront);
        road(test);
        EXPECT_EQ(test.ShownPage(), Page::Accounts);
        EXPECT_EQ(User().boxes.size(), before + 1);
    }
}

TEST(MainFrame, StaysOpenWhileAPageWithAnErrorIsNotLeft)
{
    FrameWithClosing test;
    test.frame.NavigateToPage(Page::BasicData);
    auto& page = dynamic_cast<PlainPage&>(*test.frame.GetActiveDialogView()->GetPage());
    page.error = "Ort saknas.";
    page.saveResult = SaveResult::Failed;
    User().Answer(u"Avbryt");
    EXPECT_FALSE(test.frame.close());
    EXPECT_TRUE(test.frame.isVisible());
    EXPECT_EQ(test.ShownPage(), Page::BasicData);

    page.error.clear();
    page.saveResult = SaveResult::Saved;
    EXPECT_TRUE(test.frame.close());
    EXPECT_EQ(ReadSettingInt(u"StartLastPos"), 1);
}

// The note is typed on the start page of a saved closing and the program is closed from the menu, the field still holding the focus.
TEST(MainFrame, KeepsTheNoteOfTheStartPageWhenTheProgramIsClosed)
{
    FrameWithClosing test;
    RegisterStartPages(test.frame);
    ASSERT_TRUE(test.example.SaveChanges());
    ASSERT_TRUE(test.frame.NavigateToPage(Page::Home));
    auto* note = test.frame.GetActiveDialogView()->GetPage()->findChild<CPMultiLineEdit*>();
    ASSERT_TRUE(note);
    note->setFocus();
    QTest::keyClicks(note, "Ring revisorn om lagret");
    test.frame.FindAction(Cmd::Exit)->trigger();
    EXPECT_FALSE(test.frame.isVisible());
    ASSERT_TRUE(test.example.Reopen().IsOpened());
    EXPECT_EQ(test.example.books.closing.extraText1.GetText(), "Ring revisorn om lagret");
}

// The note is saved with the closing, so a locked closing keeps it until the user unlocks it, and the title tells which state holds.
TEST(MainFrame, TheStartPagesNoteWaitsForALockedClosingToBeUnlocked)
{
    FrameWithClosing test;
    RegisterStartPages(test.frame);
    CBaseBokfData& closing = test.example.books.closing;
    closing.closingLocked = 1;
    closing.annualReportLocked = 1;
    test.frame.UpdateFrameTitle();
    ASSERT_TRUE(test.frame.windowTitle().contains(u" Låst vallkor/ÅR")) << test.frame.windowTitle().toStdString();
    ASSERT_TRUE(test.frame.NavigateToPage(Page::Home));
    auto* note = test.frame.GetActiveDialogView()->GetPage()->findChild<CPMultiLineEdit*>();
    ASSERT_TRUE(note);
    note->setFocus();

    User().Answer(u"Nej");
    QTest::keyClicks(note, "R");
    EXPECT_EQ(User().LastText(), "Vallkoret är låst. Vill du låsa upp och börja ändra?");
    EXPECT_EQ(closing.extraText1.GetText(), "");
    EXPECT_TRUE(closing.IsLocked(LockScope::AnnualReport));

    User().Answer(u"Ja");
    QTest::keyClicks(note, "R");
    EXPECT_EQ(closing.extraText1.GetText(), "R");
    EXPECT_FALSE(closing.IsLocked(LockScope::Closing));
    EXPECT_FALSE(closing.IsLocked(LockScope::AnnualReport));
    EXPECT_FALSE(test.frame.windowTitle().contains(u"Låst")) << test.frame.windowTitle().toStdString();

    // A closing opened for reading only asks nothing and keeps its note.
    test.example.books.company.LasSkriv = false;
    const std::size_t asked = User().boxes.size();
    QTest::keyClicks(note, "S");
    EXPECT_EQ(closing.extraText1.GetText(), "R");
    EXPECT_EQ(User().boxes.size(), asked);
}

// The start page says what the closing is when the user comes back to it from a lock made elsewhere.
TEST(MainFrame, TheStartPageShowsTheLockMadeOnAnotherPage)
{
    FrameWithClosing test;
    RegisterStartPages(test.frame);
    RegisterClosingChecks(test.frame);
    ASSERT_TRUE(test.frame.NavigateToPage(Page::Home));
    auto* home = dynamic_cast<CStartSidaDlg*>(test.frame.GetActiveDialogView()->GetPage());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->GetItemText(CStartSidaDlg::StatusText), "Ej klar");

    test.Choose(Page::BasicData);
    User().AlwaysAnswer(u"Vallkorskontrollen innehåller", u"Ja");
    test.frame.FindAction(Cmd::LockClosing)->trigger();
    ASSERT_TRUE(test.example.books.closing.IsLocked(LockScope::Closing));
    EXPECT_TRUE(test.frame.windowTitle().contains(u" Låst vallkor")) << test.frame.windowTitle().toStdString();
    test.Choose(Page::Home);
    ASSERT_EQ(test.frame.GetActiveDialogView()->GetPage(), home);
    EXPECT_TRUE(home->GetItemText(CStartSidaDlg::StatusText).startsWith(u"Vallkoret låst, "))
        << home->GetItemText(CStartSidaDlg::StatusText).toStdString();
}

// The user leaves the start page, changes what the closing check finds (here an account that loses its base account) and comes back:
// the page counts again, and says what a start page opened anew says.
TEST(MainFrame, TheStartPageCountsTheClosingCheckAgainWhenTheUserComesBack)
{
    FrameWithClosing test;
    RegisterStartPages(test.frame);
    RegisterClosingChecks(test.frame);
    ASSERT_TRUE(test.frame.NavigateToPage(Page::Home));
    auto* home = dynamic_cast<CStartSidaDlg*>(test.frame.GetActiveDialogView()->GetPage());
    ASSERT_TRUE(home);
    const QString before = home->GetItemText(CStartSidaDlg::CheckText);
    ASSERT_TRUE(before.startsWith(u"innehåller ")) << before.toStdString();

    test.Choose(Page::BasicData);
    test.example.books.accounts.FindAccount(6072)->BASKONTO = 0;
    test.Choose(Page::Home);
    ASSERT_EQ(test.frame.GetActiveDialogView()->GetPage(), home);
    const QString shown = home->GetItemText(CStartSidaDlg::CheckText);
    EXPECT_NE(shown, before);

    ASSERT_TRUE(test.frame.CloseClosingWindows());
    ASSERT_TRUE(test.frame.NavigateToPage(Page::Home));
    auto* fresh = dynamic_cast<CStartSidaDlg*>(test.frame.GetActiveDialogView()->GetPage());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(shown, fresh->GetItemText(CStartSidaDlg::CheckText));
}

// Locked from the menu while the start page is shown, and unlocked again by typing in its note: its status follows at once, as the
// window's title does.
TEST(MainFrame, TheStartPageShowsALockMadeOrUndoneWhileItIsShown)
{
    FrameWithClosing test;
    RegisterStartPages(test.frame);
    RegisterClosingChecks(test.frame);
    ASSERT_TRUE(test.frame.NavigateToPage(Page::Home));
    auto* home = dynamic_cast<CStartSidaDlg*>(test.frame.GetActiveDialogView()->GetPage());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->GetItemText(CStartSidaDlg::StatusText), "Ej klar");

    User().AlwaysAnswer(u"Vallkorskontrollen innehåller", u"Ja");
    test.frame.FindAction(Cmd::LockClosing)->trigger();
    ASSERT_TRUE(test.example.books.closing.IsLocked(LockScope::Closing));
    ASSERT_EQ(test.frame.GetActiveDialogView()->GetPage(), home);
    EXPECT_TRUE(home->GetItemText(CStartSidaDlg::StatusText).startsWith(u"Vallkoret låst, "))
        << home->GetItemText(CStartSidaDlg::StatusText).toStdString();

    auto* note = home->findChild<CPMultiLineEdit*>();
    ASSERT_TRUE(note);
    note->setFocus();
    User().Answer(u"Ja");
    QTest::keyClicks(note, "R");
    ASSERT_FALSE(test.example.books.closing.IsLocked(LockScope::Closing));
    EXPECT_EQ(home->GetItemText(CStartSidaDlg::StatusText), "Ej klar");
}

// The window's title names the locks as soon as they are ticked on their page, not only once the page is left.
TEST(MainFrame, ItsTitleNamesTheLocksTickedOnTheLockPage)
{
    FrameWithClosing test;
    RegisterClosingChecks(test.frame);
    ASSERT_TRUE(test.frame.NavigateToPage(Page::LockAndExport));
    auto* page = dynamic_cast<CLockDlg*>(test.frame.GetActiveDialogView()->GetPage());
    ASSERT_TRUE(page);
    User().AlwaysAnswer(u"Vallkorskontrollen innehåller", u"Ja");
    page->GetItem<QAbstractButton>(CLockDlg::LockReportBox)->click();
    ASSERT_TRUE(test.example.books.closing.IsLocked(LockScope::AnnualReport));
    EXPECT_TRUE(test.frame.windowTitle().contains(u" Låst vallkor/ÅR")) << test.frame.windowTitle().toStdString();

    page->GetItem<QAbstractButton>(CLockDlg::LockClosingBox)->click();
    ASSERT_FALSE(test.example.books.closing.IsLocked(LockScope::Closing));
    EXPECT_FALSE(test.frame.windowTitle().contains(u"Låst")) << test.frame.windowTitle().toStdString();
}

// The session ends while the note is typed: on the page, behind an open dialog, and while a piece of work lets events through as
// its progress does. The system's signal closes the program as the menu's "Avsluta" does once a loop waits again, never inside the
// work, and what was typed is in the closing when it is opened again.
TEST(MainFrame, SavesWhatWasTypedWhenTheSessionEnds)
{
    enum class When { OnThePage, BehindADialog, DuringWork };
    for (const When when : {When::OnThePage, When::BehindADialog, When::DuringWork}) {
        SCOPED_TRACE(int(when));
        FrameWithClosing test;
        RegisterStartPages(test.frame);
        const SessionEnd end([&test] { return test.frame.EndSession(); });
        ASSERT_TRUE(test.example.SaveChanges());
        ASSERT_TRUE(test.frame.NavigateToPage(Page::Home));
        auto* note = test.frame.GetActiveDialogView()->GetPage()->findChild<CPMultiLineEdit*>();
        ASSERT_TRUE(note);
        note->setFocus();
        QTest::keyClicks(note, "Ring revisorn om lagret");
        if (when == When::BehindADialog) {
            QDialog dialog(&test.frame);
            bool leftOpen = false;
            QTimer::singleShot(0, &dialog, [] { raise(SIGTERM); });
            QTimer::singleShot(3000, &dialog, [&] {
                leftOpen = true;
                dialog.reject();
            });
            dialog.exec();
            EXPECT_FALSE(leftOpen);
        } else {
            raise(SIGTERM);
        }
        if (when == When::DuringWork) {
            QElapsedTimer work;
            work.start();
            while (!work.hasExpired(300))
                QCoreApplication::processEvents();
            EXPECT_TRUE(test.frame.isVisible());
        }
        // The window's own loop, which waits for events.
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (!test.frame.isVisible())
                loop.quit();
        });
        check.start(20);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_FALSE(test.frame.isVisible());
        ASSERT_TRUE(test.example.Reopen().IsOpened());
        EXPECT_EQ(test.example.books.closing.extraText1.GetText(), "Ring revisorn om lagret");
    }
}

TEST(MainFrame, AutoSaveWaitsWhileAModalWindowOrAnOpeningRuns)
{
    FrameWithClosing test;
    int saves = 0;
    test.frame.commands.Add(Cmd::AutoSave, [&] { ++saves; });
    test.frame.OnAutoSaveTimer();
    EXPECT_EQ(saves, 1);

    test.frame.opening.busy = true;
    test.frame.OnAutoSaveTimer();
    test.frame.opening.busy = false;
    EXPECT_EQ(saves, 1);

    QDialog modal(&test.frame);
    QTimer::singleShot(0, &modal, [&] {
        test.frame.OnAutoSaveTimer();
        modal.reject();
    });
    modal.exec();
    EXPECT_EQ(saves, 1);
}

// An interval longer than the timer can count, typed into the settings file, still saves as seldom as it can, not never.
TEST(MainFrame, AutoSaveOfALongIntervalWaitsAsLongAsTheTimerCan)
{
    const struct {
        int minutes;
        int interval;
    } cases[] = {{5, 300'000}, {35'000, 2'100'000'000}, {40'000, std::numeric_limits<int>::max()}, {0, -1}};
    for (const auto& [minutes, interval] : cases) {
        SCOPED_TRACE(minutes);
        WriteSettingInt(u"AutoSave", minutes);
        FrameWithClosing test;
        const QTimer* timer = test.frame.findChild<QTimer*>(QStringLiteral("AutoSave"));
        ASSERT_TRUE(timer);
        EXPECT_EQ(timer->isActive() ? timer->interval() : -1, interval);
        EXPECT_TRUE(User().boxes.empty()) << User().LastText().toStdString();
    }
    DeleteSetting(u"AutoSave");
}

// A home that cannot be written keeps nothing of the window's place or of what was opened last: the quit says so and still ends.
TEST(MainFrame, QuitSaysWhereTheSettingsCannotBeWritten)
{
    {
        FrameWithClosing test;
        EXPECT_TRUE(test.frame.SaveBeforeExit(false));
        EXPECT_TRUE(User().boxes.empty()) << User().LastText().toStdString();
    }
    // A file where the settings' folder would be cannot be written by anyone.
    WriteTestFile(TestHome() + "blocked", "");
    const QString file = TestHome() + "blocked/VALLKOR.INI";
    UseSettingsFile(file, u"QELT Vallkor");
    FrameWithClosing test;
    EXPECT_TRUE(test.frame.SaveBeforeExit(false));
    ASSERT_EQ(User().boxes.size(), 1u);
    EXPECT_TRUE(User().LastText().startsWith("Programinställningarna kunde inte sparas i filen " + file))
        << User().LastText().toStdString();
}

// The folder that a closing was last sent to, or received from, is the one that the next run proposes first: the program's end leaves
// it as the send chose it.
TEST(MainFrame, TheNextRunProposesTheFolderThatAClosingWasLastSentTo)
{
    FrameWithClosing test;
    const QString folder = TestHome() + "Skickat/";
    CBackup::SetLastDiskPath(folder);
    EXPECT_TRUE(test.frame.SaveBeforeExit(false));
    EXPECT_EQ(ReadSettingString(u"SenastDiskPath"), folder);
}

// The window manager's close request reaches a window that a modal dialog blocks: the dialog comes to the front with a note, and the
// program stays. Without a dialog the request takes its usual way.
TEST(MainFrame, AskedToCloseBehindADialogItPointsToTheDialog)
{
    FrameWithClosing test;
    EXPECT_FALSE(test.frame.OnBlockedCloseRequest());

    QDialog modal(&test.frame);
    modal.setWindowTitle(QStringLiteral("Utskriftscentral"));
    bool handled = false;
    QWidget* inFront = nullptr;
    QTimer::singleShot(0, &modal, [&] {
        test.frame.activateWindow();
        handled = test.frame.OnBlockedCloseRequest();
        User().Answer(u"OK");
        QCoreApplication::processEvents();
        inFront = QApplication::activeWindow();
        modal.reject();
    });
    modal.exec();
    EXPECT_TRUE(handled);
    EXPECT_EQ(User().LastText(), "Programmet kan inte avslutas medan dialogrutan \"Utskriftscentral\" är öppen. Stäng den först.");
    EXPECT_EQ(inFront, &modal);
    EXPECT_TRUE(test.frame.isVisible());
}

// The place kept is that of the frame with its title bar, so that the window comes back where it was and not lower by the bar.
TEST(MainFrame, KeepsItsPlaceAndBarsForTheNextRun)
{
    {
        FrameWithClosing first;
        first.frame.resize(1000, 700);
        first.frame.move(120, 80);
        first.frame.SaveWindowSettings();
    }
    EXPECT_EQ(ReadSettingString(u"LastAppWindowPos"), "120,80,1120,780");
    FrameWithClosing second;
    second.frame.RestoreWindowSettings();
    EXPECT_EQ(second.frame.pos(), QPoint(120, 80));
    EXPECT_EQ(second.frame.size(), QSize(1000, 700));
}

// Under a maximised page the title bar shows the page too; refreshing the title changes it only when the closing's title changes.
TEST(MainFrame, ItsTitleChangesOnlyWithTheClosingsTitle)
{
    struct TitleChanges : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::WindowTitleChange)
                ++count;
            return false;
        }
        int count = 0;
    };
    FrameWithClosing test;
    test.frame.showMaximized();
    test.Choose(Page::AccountSummary);
    ASSERT_TRUE(test.frame.GetActiveChildWindow() && test.frame.GetActiveChildWindow()->isMaximized());
    const QString shown = test.frame.windowTitle();
    EXPECT_TRUE(shown.endsWith(']')) << shown.toStdString();
    TitleChanges changes;
    test.frame.installEventFilter(&changes);
    test.frame.UpdateFrameTitle();
    test.frame.UpdateFrameTitle();
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(test.frame.windowTitle(), shown);

    test.example.books.company.FtgNamn = QStringLiteral("Nytt Namn AB");
    test.frame.UpdateFrameTitle();
    EXPECT_GT(changes.count, 0);
    EXPECT_TRUE(test.frame.windowTitle().startsWith("Kelvo Vallkor - Nytt Namn AB")) << test.frame.windowTitle().toStdString();
    EXPECT_TRUE(test.frame.windowTitle().endsWith(']')) << test.frame.windowTitle().toStdString();
}

// A page of another view opens in a window of its own, maximised in place of the maximised one, whose title the main window then
// shows; on the way the title reads without a page for a moment twice, not three times.
TEST(MainFrame, APageOfAnotherViewOpensMaximisedInPlaceOfTheMaximisedOne)
{
    struct TitleChanges : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::WindowTitleChange && !static_cast<QWidget*>(watched)->windowTitle().endsWith(']'))
                ++bare;
            return false;
        }
        int bare = 0;
    };
    FrameWithClosing test;
    test.frame.showMaximized();
    test.Choose(Page::BasicData);
    QMdiSubWindow* first = test.frame.GetActiveChildWindow();
    ASSERT_TRUE(first && first->isMaximized());
    TitleChanges changes;
    test.frame.installEventFilter(&changes);
    test.Choose(Page::AccountSummary);
    QMdiSubWindow* second = test.frame.GetActiveChildWindow();
    ASSERT_TRUE(second && second != first);
    EXPECT_TRUE(second->isMaximized());
    EXPECT_FALSE(first->isMaximized());
    EXPECT_TRUE(test.frame.windowTitle().endsWith(" - [" + second->windowTitle() + "]")) << test.frame.windowTitle().toStdString();
    EXPECT_LE(changes.bare, 2);
}

TEST(VallkorApp, StartsOnAFreshAccountWithTheMainWindowAndNoBox)
{
    // The welcome dialog is the only window that opens; it is closed as with "Avbryt".
    ModalScript welcome({});
    CVallkorApp app({}, UniqueInstanceName());
    ASSERT_TRUE(app.InitInstance());
    // The first page is made before the window is first drawn, and the welcome follows the page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.MainFrame() && app.MainFrame()->GetActiveDialogView(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !welcome.shown.isEmpty() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(welcome.shown, QList<int>({306}));
    EXPECT_TRUE(User().boxes.empty()) << User().LastText().toStdString();
    ASSERT_TRUE(app.MainFrame());
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_TRUE(app.MainFrame()->windowTitle().startsWith("Kelvo Vallkor")) << app.MainFrame()->windowTitle().toStdString();
    EXPECT_EQ(app.MainFrame()->GetActiveDialogView()->GetPageId(), PageView::MyPage);
    ShowWidgetInGallery(*app.MainFrame(), "main-window");
    app.MainFrame()->close();
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(ReadSettingInt(u"AutoSave", -1), 5);
}

TEST(NavigateBar, UnpinnedItHidesWhileAPageIsActiveAndPinningBringsItBack)
{
    FrameWithClosing test;
    CNavigateBar& bar = test.frame.NavigateBar();
    test.frame.NavigateToPage(Page::BasicData);
    EXPECT_TRUE(test.frame.GetCommandState(Cmd::ToggleNavigateBar).checked);
    test.frame.RunCommand(Cmd::ToggleNavigateBar);
    EXPECT_FALSE(bar.IsNavigateBarPinned());
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(test.frame.GetCommandState(Cmd::ToggleNavigateBar).checked);
    // F4 shows it for as long as it has the keyboard.
    QTest::keyClick(&test.frame, Qt::Key_F4);
    EXPECT_TRUE(bar.isVisible());
    test.frame.RunCommand(Cmd::ToggleNavigateBar);
    EXPECT_TRUE(bar.IsNavigateBarPinned());
    EXPECT_TRUE(bar.isVisible());

    // The annual report hides it while it is shown, with its setting; pinning it there turns the setting off.
    test.frame.pages.AddPage<PlainPage>(Page::Report, PageView::Report);
    test.frame.settings.hideNavigateBarInReport = true;
    test.frame.NavigateToPage(Page::Report);
    EXPECT_FALSE(bar.isVisible());
    test.frame.NavigateToPage(Page::BasicData);
    EXPECT_TRUE(bar.isVisible());
    test.frame.NavigateToPage(Page::Report);
    bar.findChild<QToolButton*>()->click();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_FALSE(test.frame.settings.hideNavigateBarInReport);
}

// "Dölj navigeringsfönstret då årsredovisning visas" takes effect beside the report at once, turned off as well as on.
TEST(NavigateBar, TheReportsSettingTakesEffectWhileTheReportIsShown)
{
    FrameWithClosing test;
    CBokBaseApp app(test.frame.settings);
    RegisterProgramCommands(test.frame, app, test.help);
    CNavigateBar& bar = test.frame.NavigateBar();
    test.frame.pages.AddPage<PlainPage>(Page::Report, PageView::Report);
    test.frame.settings.hideNavigateBarInReport = true;
    test.frame.NavigateToPage(Page::Report);
    ASSERT_FALSE(bar.isVisible());
    constexpr int settingsDialog = 101;
    for (const bool hide : {false, true}) {
        ModalScript script({{settingsDialog, [hide](CPDialog& dialog) {
                                 auto& settings = static_cast<CAppSetup&>(dialog);
                                 settings.hideNavigateBar = hide ? 1 : 0;
                                 settings.EndWithOK();
                             }}});
        test.frame.RunCommand(Cmd::ProgramSettings);
        ASSERT_EQ(script.shown, QList<int>({settingsDialog}));
        EXPECT_EQ(test.frame.settings.hideNavigateBarInReport, hide);
        EXPECT_EQ(bar.isVisible(), !hide) << hide;
    }
}

// Turned on while the keyboard is in the bar beside the report, the setting hides the bar and leaves the report in front: the keyboard
// that comes back from the dialog does not wander into another window.
TEST(NavigateBar, TheReportStaysInFrontWhenTheSettingHidesTheBarThatHadTheKeyboard)
{
    FrameWithClosing test;
    CBokBaseApp app(test.frame.settings);
    RegisterProgramCommands(test.frame, app, test.help);
    CNavigateBar& bar = test.frame.NavigateBar();
    test.frame.pages.AddPage<PlainPage>(Page::Report, PageView::Report);
    test.frame.settings.hideNavigateBarInReport = false;
    test.frame.NavigateToPage(Page::BasicData);
    test.frame.NavigateToPage(Page::Report);
    QTest::keyClick(&test.frame, Qt::Key_F4);
    ASSERT_TRUE(test.Pane().isAncestorOf(QApplication::focusWidget()));
    constexpr int settingsDialog = 101;
    ModalScript script({{settingsDialog, [](CPDialog& dialog) {
                             // Meanwhile the bar sees that the keyboard has left it.
                             QTest::qWait(3 * CNavigateBar::pollMs);
                             auto& settings = static_cast<CAppSetup&>(dialog);
                             settings.hideNavigateBar = 1;
                             settings.EndWithOK();
                         }}});
    test.frame.RunCommand(Cmd::ProgramSettings);
    // The window gets the keyboard back as the dialog goes.
    ShowActive(test.frame);
    EXPECT_FALSE(bar.isVisible());
    ASSERT_TRUE(test.frame.GetActiveDialogView());
    EXPECT_EQ(test.frame.GetActiveDialogView()->GetPageId(), PageView::Report);
}

// A report font that this machine lacks, as one that another machine's settings name, stays the report font through
// "Rapportinställningar", and the margins changed in the same visit are there at the next start: without a font name the settings
// would keep none of the printouts' own.
TEST(ProgramSettings, KeepTheMarginsWhenTheReportFontIsOneThisMachineLacks)
{
    WriteSettingString(u"TableFont", u"Tahoma");
    FrameWithClosing test;
    CBokBaseApp app(test.frame.settings);
    app.LoadSettings();
    RegisterProgramCommands(test.frame, app, test.help);
    constexpr int settingsDialog = 101, reportFontDialog = 163;
    ModalScript script({{settingsDialog,
                         [](CPDialog& dialog) {
                             auto& settings = static_cast<CAppSetup&>(dialog);
                             qobject_cast<QPushButton*>(settings.GetDlgItem(CAppSetup::ReportFontSettings))->click();
                             settings.leftMargin = 15;
                             settings.EndWithOK();
                         }},
                        {reportFontDialog, [](CPDialog& dialog) { dialog.EndWithOK(); }}});
    test.frame.RunCommand(Cmd::ProgramSettings);
    ASSERT_EQ(script.shown, QList<int>({settingsDialog, reportFontDialog}));
    EXPECT_EQ(GetReportFontName(), "Tahoma");
    EXPECT_EQ(ReadSettingString(u"TableFont"), "Tahoma");
    EXPECT_TRUE(ReadSettingString(u"Margins").startsWith(u"15,")) << ReadSettingString(u"Margins").toStdString();
    SetReportFont({});
}

// Escape on a page gives the keyboard to a bar that is shown, pinned or not. A hidden bar stays hidden, for a click meant for the
// page must not land in it; the cell being edited keeps what was typed.
TEST(NavigateBar, EscapeOnAPageFocusesItOnlyWhileItIsShown)
{
    struct GridPage : PlainPage {
        void Build() override
        {
            SetTemplate(116, u"Grunduppgifter");
            SetLayout(ui::Column{ui::Grid(GridDialog::Table, data).MinSize(70, 12), ui::Spring()});
        }
        AccountGridData data;
    };
    FrameWithClosing test;
    test.frame.pages.AddPage<GridPage>(Page::Transactions, PageView::Closing);
    test.frame.RefreshNavigationTree();
    test.frame.NavigateToPage(Page::Transactions);
    auto& page = dynamic_cast<GridPage&>(*test.frame.GetActiveDialogView()->GetPage());
    CPGrid& grid = *page.GetItem<CPGrid>(GridDialog::Table);
    CNavigateBar& bar = test.frame.NavigateBar();
    const auto paneHasFocus = [&] { return test.Pane().isAncestorOf(QApplication::focusWidget()); };
    const auto typeIntoName = [&](int row, QStringView text) {
        grid.setFocus();
        grid.SetCurrentCell(row, 1);
        TypeText(text);
        ASSERT_TRUE(grid.IsEditing());
    };

    typeIntoName(0, u"x");
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(paneHasFocus());
    EXPECT_EQ(page.data.rows[0][1], "x");

    grid.setFocus();
    test.frame.RunCommand(Cmd::ToggleNavigateBar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar.isVisible(); }));
    typeIntoName(1, u"y");
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(paneHasFocus());
    const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && grid.isAncestorOf(editor));
    EXPECT_EQ(editor->text(), "y");
    EXPECT_EQ(test.ShownPage(), Page::Transactions);

    // Brought by F4, it is shown until the keyboard has left it.
    QTest::keyClick(&test.frame, Qt::Key_F4);
    ASSERT_TRUE(bar.isVisible());
    typeIntoName(2, u"z");
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(paneHasFocus());
}

// From the bar that Escape gave the keyboard to, the Alt key of a header button of the page runs its command, as on the page; a
// disabled button's does not.
TEST(NavigateBar, PassesTheAltKeyOfAHeaderButtonToThePageShown)
{
    FrameWithClosing test;
    test.frame.NavigateToPage(Page::Accounts);
    auto& page = dynamic_cast<PlainPage&>(*test.frame.GetActiveDialogView()->GetPage());
    // The header shows its buttons once the window has laid it out.
    QCoreApplication::processEvents();
    page.GetDlgItem(PlainPage::Name)->setFocus();
    PressKey(Qt::Key_Escape);
    ASSERT_TRUE(test.Pane().isAncestorOf(QApplication::focusWidget()));
    PressKey(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(page.created, 1);
    page.mayCreate = false;
    PressKey(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(page.created, 1);
}

TEST(VallkorApp, KeepsTheWindowAndTheSettingsForTheNextStart)
{
    const QString name = UniqueInstanceName();
    QRect place;
    {
        CVallkorApp first({}, name);
        ASSERT_TRUE(first.InitInstance());
        ASSERT_TRUE(QTest::qWaitFor([&] { return first.MainFrame()->GetActiveDialogView() != nullptr; }));
        first.MainFrame()->setGeometry(140, 90, 1100, 720);
        place = first.MainFrame()->geometry();
        first.MainFrame()->settings.checkBeforePrint = false;
        first.MainFrame()->opening.autoSaveMinutes = 12;
        ASSERT_TRUE(first.MainFrame()->close());
        first.ExitInstance();
    }
    CVallkorApp second({}, name);
    ASSERT_TRUE(second.InitInstance());
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.MainFrame()->GetActiveDialogView() != nullptr; }));
    EXPECT_EQ(second.MainFrame()->geometry(), place);
    EXPECT_FALSE(second.MainFrame()->settings.checkBeforePrint);
    EXPECT_EQ(second.MainFrame()->opening.autoSaveMinutes, 12);
    EXPECT_TRUE(User().boxes.empty()) << User().LastText().toStdString();
}
