#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/Platform/Settings.h"
#include "app/base/BokBaseApp.h"
#include "app/base/help/HelpSystem.h"
#include "app/main/FrameCommandIds.h"
#include "app/main/FrameCommands.h"
#include "app/main/MainFrame.h"
#include "app/main/Registration.h"
#include "blocks/ui/AppendixList.h"
#include "closing/checks/fixtures/CompletedReport.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "report/annual/control/ReportCtrl.h"
#include "support/ScriptedUser.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// The modes in which the program runs, as the columns of the table below.
enum class Mode { NoClosing, Open, ReadOnly, Locked, Bureau, Report, EnglishReport };
constexpr Mode modes[] = {Mode::NoClosing, Mode::Open, Mode::ReadOnly, Mode::Locked, Mode::Bureau, Mode::Report, Mode::EnglishReport};

struct FormsRegistered {
    FormsRegistered() { RegisterBlockKinds(); }
};

// The main window as the program wires it, on the example closing.
struct WiredFrame : FormsRegistered {
    WiredFrame()
    {
        RegisterFrameCommands(frame, help);
        RegisterAllTopics(frame, programSettings, help);
        frame.resize(1280, 720);
    }

    // Each mode from the open, writable closing of a program that runs on its own, without an annual report.
    void Enter(Mode mode)
    {
        auto& closing = example.books.closing;
        closing.isOpen = mode != Mode::NoClosing;
        example.books.company.LasSkriv = mode != Mode::ReadOnly;
        closing.closingLocked = mode == Mode::Locked ? 1 : 0;
        example.books.startData.startMode = mode == Mode::Bureau ? StartMode::Bureau : StartMode::Standalone;
        closing.annualReportInEnglish = mode == Mode::EnglishReport ? 1 : 0;
        if ((mode == Mode::Report || mode == Mode::EnglishReport) && !example.GetReport().GetDataDoc())
            CompleteAnnualReport(example);
        frame.UpdateCommandStates();
    }

    QMenu& FileMenu() const
    {
        QMenu& menu = *frame.menuBar()->actions().front()->menu();
        emit menu.aboutToShow();
        return menu;
    }

    ExampleClosing example;
    HelpSystem help;
    CMainFrame frame{example, help};
    CBokBaseApp programSettings{frame.settings};
};

} // namespace

// A command's state through the frame, one character a mode in the order of the columns: "+" enabled, "." grey. The report is
// loaded only in the last two columns, and only the last has the English report.
TEST(CommandStates, FollowTheClosingTheModeAndTheReport)
{
    const struct {
        int command;
        const char* states;
    } rows[] = {
        // columns:                        none open r/o locked bureau report english
        {Cmd::HomePage, /*               */ "+++++++"},  {Cmd::MyPageCommand, /*          */ "+++++++"},
        {Cmd::DeleteClosing, /*          */ "+++++++"},  {Cmd::PlatformOpen, /*           */ "+++++++"},
        {Cmd::AccountsCommand, /*        */ ".++++++"},  {Cmd::BasicDataCommand, /*       */ ".++++++"},
        {Cmd::AccountsPage, /*           */ ".++++++"},  {Cmd::MappingTable, /*           */ ".++++++"},
        {Cmd::PrintCentre, /*            */ ".++++++"},  {Cmd::UpdateFromSie, /*          */ ".+..+++"},
        {Cmd::ImportActions, /*          */ ".+..+++"},  {Cmd::ImportReportTemplate, /*   */ ".+..+++"},
        {Cmd::UpdateFromBureau, /*       */ "....+.."},  {Cmd::ExportReportText, /*       */ ".....++"},
        {Cmd::ExportReportTemplate, /*   */ ".....++"},  {Cmd::ExportEnglishReportText, /**/ "......+"},
        {Cmd::DeleteCompany, /*          */ "++++.++"},  {Cmd::BureauProduct, /*          */ "....+.."},
        {Cmd::LockClosing, /*            */ ".+..+++"},  {Cmd::ClosingCheck, /*           */ ".++++++"},
        {Cmd::ExportControlBalanceText, /**/ ".++++++"}, {Cmd::FarReport, /*              */ "+++++++"},
        {Cmd::SrfReport, /*              */ "+++++++"},
    };
    WiredFrame test;
    for (std::size_t column = 0; column < std::size(modes); ++column) {
        test.Enter(modes[column]);
        for (const auto& [command, states] : rows) {
            EXPECT_EQ(test.frame.GetCommandState(command).enabled, states[column] == '+') << command << " in column " << column;
            if (const QAction* action = test.frame.FindAction(command)) {
                EXPECT_EQ(action->isEnabled(), states[column] == '+') << command << " in column " << column;
            }
        }
    }
}

// The menu's way to the associations' report templates is that of the annual report's front page: one setting each, and while it
// gives no address, the user is told which setting that is.
TEST(CommandStates, TheAssociationsReportsOpenTheAddressOfTheReportsLinks)
{
    WiredFrame test;
    DeleteSetting(u"ARLinkFAR");
    User().opened.clear();
    test.frame.FindAction(Cmd::FarReport)->trigger();
    EXPECT_TRUE(User().opened.isEmpty());
    EXPECT_EQ(User().LastText(), "Adressen till FAR:s mallar är inte inställd (ARLinkFAR i programmets inställningar).");

    WriteSettingString(u"ARLinkSrf", u"https://srf.example/mallar");
    test.frame.FindAction(Cmd::SrfReport)->trigger();
    EXPECT_EQ(User().opened, QList{QUrl("https://srf.example/mallar")});
    DeleteSetting(u"ARLinkSrf");
}

// The bureau product's button never shows on the tool bar, whatever the mode and however often the file menu opens; its item stays.
// The English report's item is offered where the closing asks for that report.
TEST(CommandStates, TheFileMenuShowsWhatTheModeOffers)
{
    WiredFrame test;
    const QToolBar& tools = *test.frame.findChild<QToolBar*>();
    QAction& bureau = *test.frame.FindAction(Cmd::BureauProduct);
    QAction& english = *test.frame.FindAction(Cmd::ExportEnglishReportText);
    const struct {
        Mode mode;
        bool deleteCompany;
        bool english;
    } cases[] = {{Mode::Open, true, false}, {Mode::Bureau, false, false}, {Mode::Report, true, false}, {Mode::EnglishReport, true, true}};
    for (const auto& [mode, deleteCompany, englishShown] : cases) {
        test.Enter(mode);
        const QMenu& menu = test.FileMenu();
        EXPECT_FALSE(tools.widgetForAction(&bureau)) << int(mode);
        EXPECT_TRUE(menu.actions().contains(&bureau));
        EXPECT_TRUE(bureau.isVisible());
        EXPECT_EQ(test.frame.FindAction(Cmd::DeleteCompany)->isVisible(), deleteCompany) << int(mode);
        EXPECT_EQ(english.isVisible(), englishShown) << int(mode);
    }
}

namespace {

// The items of the quick-choice list that the frame shows for the active window, each with "+" when enabled and "." when grey; the
// item whose caption begins so is chosen.
QStringList QuickChoiceOffered(CMainFrame& frame, QStringView chosen = {})
{
    QStringList offered;
    QTimer::singleShot(0, [&offered, chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* choice = nullptr;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            offered << item->text().section(u'\t', 0, 0) + (item->isEnabled() ? "+" : ".");
            if (!chosen.isEmpty() && item->text().startsWith(chosen))
                choice = item;
        }
        menu->close();
        if (choice)
            choice->trigger();
    });
    frame.RunCommand(Cmd::QuickChoice);
    QApplication::processEvents();
    return offered;
}

} // namespace

// The quick-choice list of the chart of accounts names the page's commands by their dialog ids; each is there as its record command
// is: "Skriv ut" grey, "Ny" and "Radera" on an account, the steps where they lead. Choosing one works the page.
TEST(CommandStates, TheQuickChoiceOfTheChartOfAccountsWorksThePage)
{
    WiredFrame test;
    ShowActive(test.frame);
    ASSERT_TRUE(test.frame.NavigateToPage(Page::Accounts));
    auto* page = dynamic_cast<CKontoDlg*>(test.frame.pages.GetOpenPage(Page::Accounts));
    ASSERT_TRUE(page);
    page->model.SetCurrentCell(0, CKontoGridData::Balance);
    const QStringList offered = QuickChoiceOffered(test.frame, u"Nästa");
    EXPECT_EQ(offered, QStringList({"Skriv &ut ....", "Ny+", "Radera+", "Första.", "Föregående.", "Nästa+", "Sista+"}));
    EXPECT_EQ(page->model.GetCurrentRow(), 1) << "Nästa moved down a row";
}

// The statement template's list offers "Ny" and "Radera" as its page has them, by whichever id the page knows them.
TEST(CommandStates, TheQuickChoiceOfTheStatementTemplateOffersItsRecordCommands)
{
    WiredFrame test;
    ShowActive(test.frame);
    ASSERT_TRUE(test.frame.NavigateToPage(Page::BalanceTemplate));
    QApplication::processEvents();
    const QStringList offered = QuickChoiceOffered(test.frame);
    ASSERT_EQ(offered.size(), 8) << offered.join(u' ').toStdString();
    EXPECT_EQ(offered[1], "Ny+");
    EXPECT_EQ(offered[3], QString("Radera") + (test.frame.GetCommandState(Cmd::Delete).enabled ? "+" : "."));
}

// An appendix window has a quick-choice list of its own, each item offered as the window serves it.
TEST(CommandStates, AnAppendixWindowOffersItsQuickChoice)
{
    WiredFrame test;
    ShowActive(test.frame);
    ASSERT_TRUE(test.frame.NavigateToPage(Page::Appendices));
    auto* list = dynamic_cast<CVallKorBilDlg*>(test.frame.pages.GetOpenPage(Page::Appendices));
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->OpenAppendixAtRow(1));
    QApplication::processEvents();
    // "Välj konto" waits for an account cell.
    EXPECT_EQ(QuickChoiceOffered(test.frame),
              QStringList({"Skriv &ut ...+", "Åtgärder ...+", "Välj &konto ....", "Ny+", "Föregående+", "Nästa+"}));
}

// Ctrl+F4 is the frame's "Stäng": the page's window closes once the closing is saved. The window's own menu keeps its item, but not
// the key, which two commands would otherwise share, so that neither ran.
TEST(CommandStates, CtrlF4ClosesThePageWindow)
{
    WiredFrame test;
    ShowActive(test.frame);
    ASSERT_TRUE(test.frame.NavigateToPage(Page::Accounts));
    QApplication::processEvents();
    ASSERT_TRUE(test.frame.GetActiveChildWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(test.frame.GetActiveChildWindow(), nullptr);
    EXPECT_TRUE(test.frame.WorkArea().subWindowList().isEmpty());
}

// A menu key goes to its command also from a cell being edited, where the text field would take Ctrl+Y for its redo.
TEST(CommandStates, AMenuKeyReachesItsCommandFromACellBeingEdited)
{
    WiredFrame test;
    ShowActive(test.frame);
    ASSERT_TRUE(test.frame.NavigateToPage(Page::Accounts));
    auto* page = dynamic_cast<CKontoDlg*>(test.frame.pages.GetOpenPage(Page::Accounts));
    ASSERT_TRUE(page);
    page->model.SetCurrentCell(2, CKontoGridData::Budget);
    page->model.GetGrid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << "the budget is being edited";
    const ModalScript script({});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(script.shown, QList<int>{160}) << "Skapa konto";
}

// "Saldon och verifikationer till SIE 4" is offered where the closing has vouchers: its SIE file's, imported ones or its own closing
// transactions; a closing of balances alone has none to export.
TEST(CommandStates, TheVouchersGoToAFileOnlyWhereThereAreSome)
{
    WiredFrame test;
    test.Enter(Mode::Open);
    Books& books = test.example.books;
    EXPECT_TRUE(test.frame.GetCommandState(Cmd::ExportVouchersToSie).enabled);
    books.closing.sieSources.clear();
    books.importedVouchers.RemoveAll();
    books.transactions.RemoveAll();
    test.frame.UpdateCommandStates();
    EXPECT_FALSE(test.frame.GetCommandState(Cmd::ExportVouchersToSie).enabled);
    EXPECT_TRUE(test.frame.GetCommandState(Cmd::ExportBalancesToSie).enabled);
    books.transactions.AddTransaction(books.closing.voucherSeries);
    test.frame.UpdateCommandStates();
    EXPECT_TRUE(test.frame.GetCommandState(Cmd::ExportVouchersToSie).enabled);
}

// "Åtgärder balans- och resultatkonton" (Ctrl+Å) gives the actions of the appendix that the user sees, in the appendix list or in its
// window. The list stays open behind the start page, with its row selected, and there the command is grey and the key opens nothing.
TEST(CommandStates, TheAppendixActionsFollowTheAppendixInFront)
{
    WiredFrame test;
    ShowActive(test.frame);
    ASSERT_TRUE(test.frame.NavigateToPage(Page::Appendices));
    auto* list = dynamic_cast<CVallKorBilDlg*>(test.frame.pages.GetOpenPage(Page::Appendices));
    ASSERT_TRUE(list);
    // From the heading of the balance sheet's appendices to the first of them.
    list->GetTreeList().MoveSelection(SelectionMove::Next);
    QApplication::processEvents();
    ASSERT_TRUE(list->GetSelectedAppendix().block);
    EXPECT_TRUE(test.frame.GetCommandState(Cmd::AppendixActions).enabled) << "in the appendix list";

    ASSERT_TRUE(test.frame.NavigateToPage(Page::Home));
    QApplication::processEvents();
    ASSERT_EQ(test.frame.pages.GetOpenPage(Page::Appendices), list) << "the list stays behind the start page";
    EXPECT_FALSE(test.frame.GetCommandState(Cmd::AppendixActions).enabled) << "on the start page";
    {
        const ModalScript script({});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Aring, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(script.shown.isEmpty()) << "Ctrl+Å on the start page";
    }

    ASSERT_TRUE(test.frame.NavigateToPage(Page::Appendices));
    ASSERT_TRUE(list->OpenAppendixAtRow(-1));
    QApplication::processEvents();
    EXPECT_TRUE(test.frame.GetCommandState(Cmd::AppendixActions).enabled) << "in the appendix's window";
}
