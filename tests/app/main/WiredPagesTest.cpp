#include "Util/PUtil/controls/PArea.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/fixtures/GridTesting.h"
#include "Util/PUtil/lists/PBaseComboDialog.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Registry.h"
#include "Util/Platform/Settings.h"
#include "app/base/BokBaseApp.h"
#include "app/base/fixtures/HelpShown.h"
#include "app/base/fixtures/TestFrame.h"
#include "app/base/help/HelpLibrary.h"
#include "app/base/help/HelpSystem.h"
#include "app/base/help/HelpViewer.h"
#include "app/base/tools/CalculatorDlg.h"
#include "app/base/tools/SystemInfoDlg.h"
#include "app/base/views/DialogView2.h"
#include "app/main/ClosingWindows.h"
#include "app/main/FrameCommandIds.h"
#include "app/main/FrameCommands.h"
#include "app/main/MainFrame.h"
#include "app/main/NavigateBar.h"
#include "app/main/Registration.h"
#include "app/main/VallkorNavigateDlg.h"
#include "app/main/fixtures/SieUpdate.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/ui/AppendixList.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkView.h"
#include "closing/checks/fixtures/CompletedReport.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/store/KontrollBalansData.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KontoSammandlg.h"
#include "closing/ui/accounts/KontoSelectDlg.h"
#include "closing/ui/accounts/MappingReports.h"
#include "closing/ui/analysis/TrackKontoDlg.h"
#include "closing/ui/checks/CheckDeklDlg.h"
#include "closing/ui/company/ForetagsUppgAR.h"
#include "closing/ui/company/StyrelseKontaktDlg.h"
#include "closing/ui/program/AboutDlg.h"
#include "closing/ui/program/AppSetup.h"
#include "closing/ui/program/ProgramCommands.h"
#include "closing/ui/rates/ProcDlg.h"
#include "closing/ui/session/ChangedAccountsDlg.h"
#include "closing/ui/session/ImportSourceDlg.h"
#include "closing/ui/session/SieFileListDlg.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/start/BasicDataPage.h"
#include "closing/ui/start/DeleteDlg.h"
#include "closing/ui/statements/BrRrMallDlg.h"
#include "closing/ui/statements/BrRrTreeList.h"
#include "closing/ui/statements/FordDlg.h"
#include "closing/ui/statements/RRFunkDlg.h"
#include "closing/ui/transactions/TransDialogView.h"
#include "closing/ui/transactions/TransDlg.h"
#include "closing/ui/transactions/TransGridData.h"
#include "closing/ui/transactions/TransListDlg.h"
#include "exchange/assets/RegisterImport.h"
#include "exchange/backup/ExchangeServer.h"
#include "exchange/ui/ImportAnlDlg.h"
#include "exchange/ui/ImportTorvDlg.h"
#include "exchange/ui/SelectAccountingPrgDlg.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/RepVisitorPrint.h"
#include "report/statements/Statements.h"
#include "report/ui/ARBolagTypDlg.h"
#include "report/ui/ArDlg.h"
#include "report/ui/ArSDlg.h"
#include "report/ui/fixtures/ModalDialogs.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

// The forms, before the closing that makes its main appendices from them.
struct FormsRegistered {
    FormsRegistered() { RegisterBlockKinds(); }
};

// The main window as the program wires it, on the example closing with an annual report.
struct WiredFrame : FormsRegistered {
    explicit WiredFrame(RuleSet rules = RuleSet::K2) : example(rules)
    {
        CompleteAnnualReport(example);
        RegisterFrameCommands(frame, help);
        RegisterAllTopics(frame, programSettings, help);
        frame.resize(1280, 720);
        frame.show();
        QApplication::setActiveWindow(&frame);
    }
    template <class Page>
    Page* Show(int id)
    {
        frame.NavigateToPage(id);
        QCoreApplication::processEvents();
        const CDialogView* view = frame.GetActiveDialogView();
        return view ? dynamic_cast<Page*>(view->GetPage()) : nullptr;
    }
    // As the user clicks a row of the navigation tree.
    void Choose(int nodeId)
    {
        CPTreeRepr& tree = frame.GetNavigationPane()->tree;
        tree.SetCurrentNode(tree.FindNodeById(nullptr, nodeId), TreeInput::Mouse);
        QCoreApplication::processEvents();
    }
    int ShownPage() const { return frame.GetActiveDialogView() ? frame.GetActiveDialogView()->GetPath().GetLastId() : -1; }
    // As the user presses it where the keyboard is; the menu is brought up to date as while the program idles.
    void PressReadyKey()
    {
        frame.UpdateCommandStates();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &frame, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::processEvents();
    }
    bool ItemEnabled()
    {
        frame.UpdateCommandStates();
        return frame.FindAction(Cmd::MarkReady)->isEnabled();
    }

    ExampleClosing example;
    HelpSystem help;
    CMainFrame frame{example, help};
    CBokBaseApp programSettings{frame.settings};
};

// The pages of the navigation tree, below its root.
QList<int> NavigationPages(WiredFrame& wired)
{
    QList<int> pages;
    const std::function<void(const CPTreeNode&)> collect = [&](const CPTreeNode& node) {
        if (node.GetLevel() > 0)
            pages << node.id;
        for (const auto& child : node.GetChildren())
            collect(*child);
    };
    collect(*wired.frame.GetNavigationPane()->tree.GetRoot());
    return pages;
}

// The first appendix of the appendix list, opened in its own window.
bool OpenAnAppendixWindow(WiredFrame& wired)
{
    auto* list = wired.Show<CVallKorBilDlg>(Page::Appendices);
    if (!list)
        return false;
    CBlkData2* block = nullptr;
    for (int row = 0; row < list->GetTreeList().GetCount() && !block; ++row) {
        list->GetTreeList().SetCurSel(row);
        block = list->GetSelectedAppendix().block;
    }
    return block && OpenAppendixNode(*wired.example.appendixTree.FindNode(*block));
}

// A cash count added under the list's second row, as "Ny bilaga" adds one, and the appendices numbered anew: the main appendix and
// the cash count, or nothing where the row holds no appendix.
std::pair<CBlkData2*, CBlkData2*> AddACashCountUnderTheSecondRow(WiredFrame& wired, CVallKorBilDlg& list)
{
    list.GetTreeList().SetCurSel(1);
    CBlkData2* main = list.GetSelectedAppendix().block;
    if (!main)
        return {};
    CBlkData2* sub = wired.example.appendixTree
                         .AddSubAppendix(*wired.example.appendixTree.FindNode(*main), QStringLiteral("Kassainventering"), BlockKind::Blk010,
                                         QStringLiteral("010"))
                         .GetBlock();
    wired.example.appendixTree.RenumberAppendices();
    list.GetTreeList().RebuildRows();
    return {main, sub};
}

// Types a text into a search field and chooses it by Enter, as the user does, with the events that follow. Each character is a key
// of its own, so that letters beyond ASCII (å, ä, ö) are typed too.
void ChooseInSearchField(QWidget& field, const QString& text)
{
    field.setFocus();
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(character), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    QTest::keyClick(&field, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

// "K&larmarkera" stands in the command menu, and Ctrl+Skift+K marks what the page shows; where there is nothing to mark, it is grey.
TEST(ReadyMark, TheMenuItemAndItsKeyMarkWhatEachPageShows)
{
    WiredFrame wired;
    const QAction* item = wired.frame.FindAction(Cmd::MarkReady);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));

    wired.Show<CBaseDialog2>(Page::BasicData);
    EXPECT_FALSE(wired.ItemEnabled()) << "a page without ready marks";

    struct Case {
        const char* page;
        std::function<bool()> select; // false when the page has nothing to mark
        std::function<bool()> isReady;
    };
    CBokfData& data = wired.example;
    CKonto* account = nullptr;
    CBlkData2* block = nullptr;
    const CCheck* finding = nullptr;
    CReportRub* document = nullptr;
    const Case cases[] = {
        {"Kontosammanställning",
         [&] {
             auto* page = wired.Show<CKontoSammandlg>(Page::AccountSummary);
             if (!page)
                 return false;
             page->GetItem<CPList>(CKontoSammandlg::Accounts)->setFocus();
             account = data.books.accounts.FindAccount(page->GetCurrentAccount());
             return account != nullptr;
         },
         [&] { return account->KLAR == ReadyState::Ready; }},
        {"Bilagor",
         [&] {
             auto* page = wired.Show<CVallKorBilDlg>(Page::Appendices);
             if (!page)
                 return false;
             CVallKorsBilTreeList& rows = page->GetTreeList();
             for (int row = 0; row < rows.GetCount() && !block; ++row) {
                 rows.SetCurSel(row);
                 block = page->GetSelectedAppendix().block;
             }
             rows.setFocus();
             return block != nullptr;
         },
         [&] { return block->IsReady(); }},
        // The appendix that the list has just marked, in its window: the key takes the mark off again.
        {"Bilaga",
         [&] {
             CBilageNodeInfo* node = data.appendixTree.FindNode(*block);
             if (!node || !OpenAppendixNode(*node) || !wired.frame.GetActiveChildView())
                 return false;
             wired.frame.GetActiveChildView()->setFocus();
             return true;
         },
         [&] { return !block->IsReady(); }},
        {"Vallkorskontroll",
         [&] {
             // A closing transaction that does not balance is a warning.
             CTrans& transaction = data.books.transactions.AddTransaction(data.books.closing.voucherSeries);
             for (const auto& [number, amount] : {std::pair{6570, 100}, std::pair{1930, -90}}) {
                 CTransRad& row = transaction.rows.emplace_back();
                 row.account = number;
                 row.voucherNumber = transaction.number;
                 row.SetAmount(CNum2(amount));
             }
             data.books.transactions.RecalculateAll();
             auto* page = wired.Show<CCheckDeklDlg>(Page::ClosingCheck);
             if (!page)
                 return false;
             page->Refresh();
             for (int row = 0; row < page->GetRowCount() && !finding; ++row)
                 if (const CCheck* each = page->GetRowFinding(row); each && each->severity == Severity::Warning && page->SelectRow(row))
                     finding = each;
             return finding != nullptr;
         },
         [&] { return finding->done; }},
        {"Årsredovisning",
         [&] {
             auto* page = wired.Show<CArDlg>(Page::Report);
             document = page ? page->GetSelectedDocument() : nullptr;
             return document != nullptr;
         },
         [&] { return document->status.GetValue() == CStatus::Done; }},
    };
    for (const Case& each : cases) {
        ASSERT_TRUE(each.select()) << each.page;
        ASSERT_FALSE(each.isReady()) << each.page;
        EXPECT_TRUE(wired.ItemEnabled()) << each.page;
        wired.PressReadyKey();
        EXPECT_TRUE(each.isReady()) << each.page << " by Ctrl+Skift+K";
    }
}

// Saving the page that is left may rebuild the tree and close the view that is being opened; the click still opens what it chose.
TEST(NavigationTree, AClickAfterAnEditOpensThePageChosenOnceTheEditIsSaved)
{
    const struct {
        int page, field, chosen, shown;
    } cases[] = {{Page::ReportBasicData, CForetagsUppgAR::Address, Page::ReportGroup, Page::ReportFront},
                 {Page::ReportBasicData, CForetagsUppgAR::Address, Page::Report, Page::Report}};
    for (const auto& [page, field, chosen, shown] : cases) {
        WiredFrame wired;
        const CBaseDialog2* shownPage = wired.Show<CBaseDialog2>(page);
        ASSERT_TRUE(shownPage) << page;
        auto* edit = qobject_cast<QLineEdit*>(FindCtrl(*shownPage, field));
        ASSERT_TRUE(edit) << page;
        edit->setFocus();
        QTest::keyClicks(edit, "Storgatan 1");
        wired.Choose(chosen);
        EXPECT_EQ(wired.ShownPage(), shown) << page << " " << chosen;
        const CPTreeNode* current = wired.frame.GetNavigationPane()->tree.GetCurrentNode();
        EXPECT_EQ(current ? current->id : -1, shown) << page << " " << chosen;
    }
}

// The larger company and the thousands chosen as a K3 report is first made from the basic data page stand on that page when the user
// goes back to it, and stay when the page is left again.
TEST(ReportBasicDataPage, KeepsWhatTheFirstReportsDialogChose)
{
    WiredFrame wired(RuleSet::K3);
    CClosingWindows windows(wired.example.books, wired.frame);
    wired.example.windows = &windows;
    ClosingSettings& closing = wired.example.books.closing;
    wired.example.GetReport().DeleteData();
    ASSERT_TRUE(wired.Show<CForetagsUppgAR>(Page::ReportBasicData));
    ASSERT_NE(closing.largerCompany.GetValue(), 1);
    User().Answer(u"Ja");
    WhenShown<CARBolagTypDlg>([](CARBolagTypDlg& kind) {
        WhenShown<CArSDlg>([](CArSDlg& documents) { documents.OnCreate(); });
        kind.size = CARBolagTypDlg::Larger;
        kind.GetItem<CPCombo>(CARBolagTypDlg::AmountUnitList)->SelectText(QStringLiteral("Tkr"));
        kind.OnCtrlCommitted(CARBolagTypDlg::AmountUnitList);
        kind.EndWithOK();
    });
    ASSERT_TRUE(wired.Show<CArDlg>(Page::Report));
    ASSERT_TRUE(wired.example.GetReport().GetDataDoc());
    ASSERT_EQ(closing.largerCompany.GetValue(), 1);

    for (const bool back : {true, false}) {
        if (back)
            ASSERT_TRUE(wired.frame.GoBack());
        else
            wired.Choose(Page::ReportBasicData);
        const auto* page = dynamic_cast<const CForetagsUppgAR*>(wired.frame.GetActiveDialogView()->GetPage());
        ASSERT_TRUE(page) << back;
        EXPECT_TRUE(page->GetItem<QAbstractButton>(CForetagsUppgAR::Larger)->isChecked()) << back;
        EXPECT_EQ(page->GetItem<CPCombo>(CForetagsUppgAR::DispositionUnit)->currentText(), "Tkr") << back;
        wired.Choose(Page::Report);
        EXPECT_EQ(closing.largerCompany.GetValue(), 1) << back;
        EXPECT_EQ(closing.dispositionUnit, AmountUnit::Tkr) << back;
    }
}

// Seen once: opened a second time, its search field grew into a wide drop-down and pushed the page past the window.
TEST(AppendixListPage, KeepsItsWidthWhenOpenedAgain)
{
    WiredFrame wired;
    QList<int> fieldWidths;
    for (int time = 0; time < 3; ++time) {
        ASSERT_TRUE(wired.Show<CVallKorBilDlg>(Page::Appendices));
        const CDialogView& view = *wired.frame.GetActiveDialogView();
        const QWidget* field = FindCtrl(view, SearchFieldId);
        ASSERT_TRUE(field && field->isVisible());
        fieldWidths << field->width();
        EXPECT_LE(view.minimumSizeHint().width(), view.width()) << "opening " << time + 1;
        EXPECT_LE(view.mapTo(&wired.frame, QPoint(view.width(), 0)).x(), wired.frame.width());
        wired.Show<CBaseDialog2>(Page::AccountSummary);
    }
    EXPECT_EQ(fieldWidths, QList<int>(3, fieldWidths.front()));
}

// The head of the tool bar names what is shown, also an appendix in its own window, and the next page after it.
TEST(PageHead, NamesTheAppendixInItsWindow)
{
    WiredFrame wired;
    const auto* head = wired.frame.findChild<QLabel*>("PageTitle");
    ASSERT_TRUE(head);
    auto* page = wired.Show<CVallKorBilDlg>(Page::Appendices);
    ASSERT_TRUE(page);
    const QString listHead = head->text();
    EXPECT_TRUE(listHead.endsWith("Bilagor")) << listHead.toStdString();
    CBlkData2* block = nullptr;
    CVallKorsBilTreeList& rows = page->GetTreeList();
    for (int row = 0; row < rows.GetCount() && !block; ++row) {
        rows.SetCurSel(row);
        block = page->GetSelectedAppendix().block;
    }
    ASSERT_TRUE(block);
    CBilageNodeInfo* node = wired.example.appendixTree.FindNode(*block);
    ASSERT_TRUE(node && OpenAppendixNode(*node));
    QCoreApplication::processEvents();
    const CAppView* shown = wired.frame.GetActiveChildView();
    ASSERT_TRUE(shown && shown != wired.frame.GetActiveDialogView());
    EXPECT_FALSE(head->text().isEmpty());
    EXPECT_EQ(head->text(), shown->windowTitle());
    wired.Show<CBaseDialog2>(Page::AccountSummary);
    EXPECT_TRUE(head->text().endsWith("Kontosammanställning")) << head->text().toStdString();
}

// Ctrl+Alt+I, which no menu item carries, opens the appendix value help over the appendix window, and its F1 its own topic.
TEST(AppendixValueHelp, OpensByItsKey)
{
    WiredFrame wired;
    auto* page = wired.Show<CVallKorBilDlg>(Page::Appendices);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->GetTreeList().GetCount() > 0);
    page->GetTreeList().SetCurSel(0);
    wired.frame.UpdateCommandStates();
    QString shown;
    HelpShown help;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = dialog->windowTitle();
            help = AskForHelp(*dialog);
            dialog->reject();
        }
    });
    QTest::keyClick(&wired.frame, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(shown, "Bilagevärdeshjälp");
    // Its F1 tells of it among the appendices.
    EXPECT_EQ(help.topic, QString("bilagor.md"));
    EXPECT_EQ(help.unnamed, QStringList());
}

namespace {

struct PageNames {
    int page;
    QString previous, next;
};

// The names that the buttons for the previous and the next page of each page give, as the program registers its pages.
void ExpectPageNames(std::initializer_list<PageNames> cases)
{
    TestFrame frame;
    HelpSystem help;
    CBokBaseApp programSettings(frame.settings);
    RegisterAllTopics(frame, programSettings, help);
    for (const auto& [page, previous, next] : cases) {
        const PageRow* row = frame.pages.FindPage(page);
        ASSERT_TRUE(row) << page;
        EXPECT_EQ(row->previous, previous) << page;
        EXPECT_EQ(row->next, next) << page;
    }
}

} // namespace

// The buttons for the previous and the next page walk the finish group in its order, whose ids are not in that order.
TEST(FinishGroup, ItsButtonsNameTheNeighboursOfEachPage)
{
    ExpectPageNames({{Page::FinishFront, "", "Vallkorskontroll"},
                     {Page::ClosingCheck, "Förstasida Färdigställ", "Signera årsredovisning digitalt"},
                     {Page::Signing, "Vallkorskontroll", "Digital inlämning av årsredovisning"},
                     {Page::Submission, "Signera årsredovisning digitalt", "Lås & Exportera"},
                     {Page::LockAndExport, "Digital inlämning av årsredovisning", ""}});
}

// The buttons of the pages before the finish group name the page that each leads to, also from one group into the next.
TEST(PageButtons, NameTheNeighboursOfEachPage)
{
    ExpectPageNames({{Page::StartFront, "", "Grunduppgifter"},
                     {Page::BasicData, "Förstasida", "Grunduppgifter årsredovisning"},
                     {Page::ReportBasicData, "Grunduppgifter", "Kontoplan och saldo"},
                     {Page::Accounts, "Grunduppgifter årsredovisning", "Balansräkningsmall"},
                     {Page::ClosingFront, "", "Bilagor"},
                     {Page::GeneralActions, "Bilagor", "Vallkorstransaktioner"},
                     {Page::AccountSummary, "Vallkorstransaktioner", "Årsredovisning"},
                     {Page::ReportActions, "Årsredovisning", "Förstasida Färdigställ"}});
}

// "Gå till" of each kind of finding opens what the finding names: the appendix that it describes, also the second of a form, and
// otherwise its page, and the navigation tree follows. Its row describes it.
TEST(ClosingCheckPage, GoToOpensWhatEachFindingNames)
{
    WiredFrame wired;
    Books& books = wired.example.books;
    // A reserve of 2019 that must be reversed this year, on two appendices of the form; and an equity below half the share capital.
    for (const auto& [number, name, balance] :
         {std::tuple{2129, "Periodiseringsfond 2019", -100'000}, std::tuple{2091, "Balanserad vinst", 9'000'000}}) {
        CKonto& account = books.accounts.FindOrAddAccount(number);
        account.KONTONAMN = QString::fromUtf8(name);
        account.BASKONTO = number;
        account.BOKSALDO = balance;
    }
    books.accounts.InvalidateResults();
    CBlkData2& first = wired.example.AddAppendix(BlockKind::Blk060, 2125, QStringLiteral("Periodiseringsfonder"));
    const CBlkData2& second = wired.example.AddAppendix(BlockKind::Blk060, 2125, QStringLiteral("Periodiseringsfonder, filial"));
    // The first reverses it, with an uplift that asks for the appendix of other tax adjustments; the second leaves it standing.
    EnterCell(first, 10020, "100000");
    const QString secondName = second.GetAppendixNumberText() + u' ' + second.GetName();

    // The user has opened the first of them from the list.
    ASSERT_TRUE(wired.Show<CVallKorBilDlg>(Page::Appendices));
    ASSERT_TRUE(OpenAppendixNode(*wired.example.appendixTree.FindNode(first)));
    QCoreApplication::processEvents();

    // No number employed while wages are booked, and a board member who does not sign.
    books.company.KvinnorNuv = books.company.ManNuv = QString();
    CStyrelseKontakt member;
    member.firstName = QStringLiteral("Eva");
    member.lastName = QStringLiteral("Ek");
    member.role = BoardRole::Chairman;
    member.signsAnnualReport = 1;
    books.company.Board.Add(member);
    member.firstName = QStringLiteral("Per");
    member.role = BoardRole::Member;
    member.signsAnnualReport = 0;
    books.company.Board.Add(member);
    // The standard income's form goes under the main appendix of the reserves.
    const StatementRow* reservesRow = wired.example.statements.FindRowForAccount(2110);
    ASSERT_TRUE(reservesRow);
    const CBlkData2* reserves = wired.example.appendixTree.FindAppendixNodeForTemplateLine(reservesRow->id)->GetBlock();
    ASSERT_TRUE(reserves);

    struct Case {
        int checkId;
        bool onSecond;                             // the finding names the second appendix
        std::variant<const CBlkData2*, int> opens; // the appendix, or else the page
        int focus = 0;                             // the field of the page that gets the cursor
    };
    const Case cases[] = {
        {15, false, reserves},         // no appendix of the standard income: the main appendix that it goes under
        {21, true, &second},           // the appendix against the ledger
        {46, true, &second},           // the due reserve, a sub-appendix's own finding
        {74, false, Page::Appendices}, // the appendix of other tax adjustments that is missing, made in the appendix list
        {25, false, Page::Accounts},   // the balance sheet does not balance
        {64, false, Page::ReportBasicData, CForetagsUppgAR::Seat},       // the seat is not given
        {82, false, Page::ReportBasicData, CForetagsUppgAR::Women},      // the number employed
        {122, false, Page::ReportBasicData, CForetagsUppgAR::BoardGrid}, // a board member who does not sign
        {96, false, Page::ControlBalance},                               // the control balance sheet
    };
    for (const Case& each : cases) {
        auto* page = wired.Show<CCheckDeklDlg>(Page::ClosingCheck);
        ASSERT_TRUE(page);
        page->Refresh();
        int row = 0;
        for (; row < page->GetRowCount(); ++row)
            if (const CCheck* finding = page->GetRowFinding(row);
                finding && finding->checkId == each.checkId && (!each.onSecond || finding->detailText.startsWith(secondName)))
                break;
        ASSERT_TRUE(page->SelectRow(row)) << each.checkId << " is found";
        // Also one that the check groups with another says what it found itself.
        EXPECT_EQ(page->GetList().GetCellText(row, 2), page->GetRowFinding(row)->text.section(u'\t', 1, 1)) << each.checkId;
        page->OnGoTo();
        // Also what the finding posts to the main window.
        QTest::qWait(50);
        if (const auto* block = std::get_if<const CBlkData2*>(&each.opens)) {
            const auto* view = dynamic_cast<const CBlkView*>(wired.frame.GetActiveChildView());
            ASSERT_TRUE(view) << each.checkId << " opens an appendix";
            EXPECT_EQ(view->GetDocument().GetBlock(), *block) << each.checkId;
            // The tree shows where the user is now, at "Bilagor", not at the check that was left.
            const CPTreeNode* current = wired.frame.GetNavigationPane()->tree.GetCurrentNode();
            EXPECT_EQ(current ? current->id : -1, Page::Appendices) << each.checkId;
        } else {
            EXPECT_EQ(wired.ShownPage(), std::get<int>(each.opens)) << each.checkId;
            EXPECT_EQ(wired.frame.GetActiveChildView(), wired.frame.GetActiveDialogView()) << each.checkId << " in no appendix window";
        }
        if (each.focus != 0) {
            const QWidget* field = wired.frame.GetActiveDialogView()->GetPage()->GetDlgItem(each.focus);
            const QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(field && focus && (focus == field || field->isAncestorOf(focus)))
                << each.checkId << ": the cursor is in " << (focus ? focus->metaObject()->className() : "nothing");
        }
    }
}

// Back on the check page from the appendix that a finding's "Gå till" opened and where the user mended the fault, the check runs
// again: the page shows the closing as it is, as it does after any other page, not the fault that is gone.
TEST(ClosingCheckPage, ChecksAgainOnTheWayBackFromTheAppendixItOpened)
{
    WiredFrame wired;
    Books& books = wired.example.books;
    CKonto& due = books.accounts.FindOrAddAccount(2129);
    due.KONTONAMN = QStringLiteral("Periodiseringsfond 2019");
    due.BASKONTO = 2129;
    due.BOKSALDO = -100'000;
    books.accounts.InvalidateResults();
    CBlkData2& reserves = wired.example.AddAppendix(BlockKind::Blk060, 2125, QStringLiteral("Periodiseringsfonder"));
    const auto dueRow = [](const CCheckDeklDlg& page) {
        int row = 0;
        while (row < page.GetRowCount() && page.GetRowFinding(row)->checkId != 46)
            ++row;
        return row;
    };

    auto* page = wired.Show<CCheckDeklDlg>(Page::ClosingCheck);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->SelectRow(dueRow(*page))) << "the due reserve is found";
    page->OnGoTo();
    QTest::qWait(50);
    const auto* view = dynamic_cast<const CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(view && view->GetDocument().GetBlock() == &reserves) << "the reserves' appendix is open";
    // The user types the reversal there, and goes back to the check, as F11 does.
    EnterCell(reserves, 10020, "100000");
    page = wired.Show<CCheckDeklDlg>(Page::ClosingCheck);
    ASSERT_TRUE(page);
    EXPECT_EQ(dueRow(*page), page->GetRowCount()) << "the mended reserve is no longer named";
}

// Back on the check page from the appendix that a finding's "Gå till" opened, the keys move in the list again: the window that gave
// way to the appendix's passed the list's focus on to "Visa:", where the next arrow key made the list show only the marked findings.
TEST(ClosingCheckPage, KeepsTheFocusInItsListAfterAnAppendixItOpened)
{
    WiredFrame wired;
    auto* page = wired.Show<CCheckDeklDlg>(Page::ClosingCheck);
    ASSERT_TRUE(page);
    CCheckDeklList& list = page->GetList();
    // The first finding that leads to an appendix window, as the user takes it: Enter on its row.
    bool opened = false;
    for (int row = 0; row < page->GetRowCount() && !opened; ++row) {
        page = wired.Show<CCheckDeklDlg>(Page::ClosingCheck);
        ASSERT_TRUE(page && page->SelectRow(row));
        page->GetList().setFocus();
        QTest::keyClick(&page->GetList(), Qt::Key_Return);
        QTest::qWait(20);
        opened = dynamic_cast<const CBlkView*>(wired.frame.GetActiveChildView()) != nullptr;
    }
    ASSERT_TRUE(opened) << "a finding of the example leads to an appendix";
    // F11 leads back.
    page = wired.Show<CCheckDeklDlg>(Page::ClosingCheck);
    ASSERT_TRUE(page);
    ASSERT_EQ(&page->GetList(), &list) << "the same page";
    EXPECT_EQ(QApplication::focusWidget(), &list) << "the focus is on " << QApplication::focusWidget()->metaObject()->className();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(page->GetFilter(), CheckFilter::All);
    EXPECT_GT(page->GetRowCount(), 0);
}

// Alt and a letter reaches one thing on every page of the main window: no two controls of the page, its header and its appendix
// window share an access key, nor one with the menu bar.
TEST(AccessKeys, NoPageSharesOneWithAnotherControlOrTheMenuBar)
{
    WiredFrame wired;
    const QList<int> pages = NavigationPages(wired);
    ASSERT_GT(pages.size(), 20);
    // A page that opens as a dialog of its own is checked and closed.
    QTimer modals;
    QObject::connect(&modals, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(FindAccessKeyClashes(*dialog), QStringList{}) << dialog->windowTitle().toStdString();
            dialog->reject();
        }
    });
    modals.start(100);
    int walked = 0;
    for (const int page : pages) {
        if (!wired.frame.NavigateToPage(page))
            continue;
        QCoreApplication::processEvents();
        ++walked;
        EXPECT_EQ(FindAccessKeyClashes(wired.frame), QStringList{}) << "page " << page;
        if (auto* editor = dynamic_cast<CArDlg*>(wired.frame.GetActiveDialogView()->GetPage())) {
            editor->SetReviewMode(!editor->IsReviewMode());
            EXPECT_EQ(FindAccessKeyClashes(wired.frame), QStringList{}) << "the report's other mode";
        }
    }
    EXPECT_GT(walked, 20);
    // An appendix in its own window.
    ASSERT_TRUE(OpenAnAppendixWindow(wired));
    QCoreApplication::processEvents();
    EXPECT_EQ(FindAccessKeyClashes(wired.frame), QStringList{}) << "appendix window";
}

// The pages that the walk of the tree does not show: a closing transaction being written, where Alt+B for "Bokföres ej" and Alt+K
// for "Kommentar:" opened "Arbeta med" and "Kommando", and the income statement by function of a K3 closing, where Alt+H for
// "Hantera fördelningsnycklar.." opened "Hjälp".
TEST(AccessKeys, NoneOfATransactionOrTheStatementByFunctionIsTheMenuBars)
{
    WiredFrame wired(RuleSet::K3);
    wired.example.books.closing.incomeStatementType = IncomeStatementType::ByFunction;
    wired.frame.RefreshNavigationTree();
    QCoreApplication::processEvents();
    ASSERT_TRUE(wired.Show<CBaseDialog2>(Page::FunctionTemplate));
    ASSERT_EQ(wired.ShownPage(), Page::FunctionTemplate);
    EXPECT_EQ(FindAccessKeyClashes(wired.frame), QStringList{}) << "income statement by function";

    wired.frame.NavigateToPage(Page::Transactions);
    QCoreApplication::processEvents();
    ASSERT_TRUE(wired.frame.RunCommand(Cmd::New));
    QCoreApplication::processEvents();
    ASSERT_TRUE(CTransDialogView::Open() && CTransDialogView::Open()->EditDialog());
    EXPECT_EQ(FindAccessKeyClashes(wired.frame), QStringList{}) << "a transaction";
}

// F1 on every page of the navigation tree shows a topic of the help's own about that page, not the first page that answers a page
// without one, and the topic names the page's buttons, fields, groups and columns as they stand.
TEST(PageHelp, EveryPageHasATopicThatNamesItsButtons)
{
    WiredFrame wired;
    wired.frame.show();
    const QList<int> pages = NavigationPages(wired);
    QTimer modals;
    QObject::connect(&modals, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    modals.start(100);
    // The page's own steps and help, which the first topic describes for all.
    const QStringList commonButtons{"< Föregående", "Nästa >", "Hjälp"};
    const QString firstPage = HelpLibrary(ShippedDataPath(u"help")).GetTopics().front().fileName;
    int walked = 0;
    for (const int page : pages) {
        // A link that opens a dialog or another page leaves nothing of its own to ask about.
        if (!wired.frame.NavigateToPage(page) || (QCoreApplication::processEvents(), wired.ShownPage() != page))
            continue;
        ++walked;
        wired.frame.RunCommand(HelpCmd::Help);
        const HelpTopic* topic = wired.help.Viewer().GetShownTopic();
        const QString title = wired.frame.GetActiveChildWindow()->windowTitle();
        ASSERT_TRUE(topic) << title.toStdString();
        EXPECT_NE(topic->fileName, firstPage) << page << " " << title.toStdString();
        QStringList unnamed;
        for (const QString& name : NamesShown(*wired.frame.GetActiveChildWindow()))
            if (!commonButtons.contains(name) && !topic->text.simplified().contains(name))
                unnamed << name;
        EXPECT_EQ(unnamed, QStringList()) << page << " " << title.toStdString() << " / " << topic->fileName.toStdString();
        wired.help.Viewer().hide();
    }
    EXPECT_GT(walked, 20);

    // An appendix in its own window: its form's context has no topic here, and the appendices' topic answers.
    ASSERT_TRUE(OpenAnAppendixWindow(wired));
    QCoreApplication::processEvents();
    wired.frame.RunCommand(HelpCmd::Help);
    const HelpTopic* appendixTopic = wired.help.Viewer().GetShownTopic();
    ASSERT_TRUE(appendixTopic);
    EXPECT_EQ(appendixTopic->fileName, "bilagor.md");
    // It names what the appendix's window shows around the form, as "Visa lista" that leads back to the list.
    QStringList unnamed;
    for (const QString& name : NamesShown(*wired.frame.GetActiveChildWindow()))
        if (!commonButtons.contains(name) && !appendixTopic->text.simplified().contains(name))
            unnamed << name;
    EXPECT_EQ(unnamed, QStringList()) << wired.frame.GetActiveChildWindow()->windowTitle().toStdString();
}

// Under K3 the report's basic data names the overview's unit and place after the fair review, in a report filed digitally, or after the
// company's development, on paper; F1 there names those fields as they stand, as it does under K2.
TEST(PageHelp, TheReportsBasicDataIsNamedUnderEachRuleSetAndFiling)
{
    const struct {
        RuleSet rules;
        bool digital;
    } cases[] = {{RuleSet::K2, false}, {RuleSet::K3, true}, {RuleSet::K3, false}};
    for (const auto& [rules, digital] : cases) {
        WiredFrame wired(rules);
        wired.example.books.closing.digitalSubmission = wired.example.books.closing.digitalClosing = digital;
        ASSERT_TRUE(wired.Show<CForetagsUppgAR>(Page::ReportBasicData));
        wired.frame.RunCommand(HelpCmd::Help);
        const HelpTopic* topic = wired.help.Viewer().GetShownTopic();
        ASSERT_TRUE(topic);
        EXPECT_EQ(topic->fileName, "grunduppgifter-arsredovisning.md");
        QStringList unnamed;
        for (const QString& name : NamesShown(*wired.frame.GetActiveChildWindow()))
            if (name != "< Föregående" && name != "Nästa >" && !topic->text.simplified().contains(name))
                unnamed << name;
        EXPECT_EQ(unnamed, QStringList()) << int(rules) << " " << digital;
    }
}

// An association, a non-profit association and a foundation name the meeting's date and the auditor's box on the report's basic data in
// their own words; F1 there, with the auditor's settings unfolded as the user unfolds them, names those as they stand.
TEST(PageHelp, TheReportsBasicDataIsNamedForEachCompanyForm)
{
    const struct {
        CompanyType type;
        const char* form;
    } cases[] = {{CompanyType::LimitedCompany, "AB"},
                 {CompanyType::LimitedCompany, "EK"},
                 {CompanyType::NonProfit, "I"},
                 {CompanyType::NonProfit, "S"}};
    for (const auto& [type, form] : cases) {
        WiredFrame wired;
        wired.example.books.company.KundTyp = type;
        wired.example.books.company.FtgTyp = QString(form);
        auto* page = wired.Show<CForetagsUppgAR>(Page::ReportBasicData);
        ASSERT_TRUE(page) << form;
        if (!page->IsAreaOpen(CForetagsUppgAR::AuditorArea))
            page->GetArea(CForetagsUppgAR::AuditorArea)->findChild<QToolButton*>()->click();
        ASSERT_TRUE(page->IsAreaOpen(CForetagsUppgAR::AuditorArea)) << form;
        wired.frame.RunCommand(HelpCmd::Help);
        const HelpTopic* topic = wired.help.Viewer().GetShownTopic();
        ASSERT_TRUE(topic) << form;
        EXPECT_EQ(topic->fileName, "grunduppgifter-arsredovisning.md");
        QStringList unnamed;
        for (const QString& name : NamesShown(*wired.frame.GetActiveChildWindow()))
            if (name != "< Föregående" && name != "Nästa >" && !topic->text.simplified().contains(name))
                unnamed << name;
        EXPECT_EQ(unnamed, QStringList()) << form;
    }
}

// F1 on a page the user meets most opens the topic about that page, and not another page's that shares its layout.
TEST(PageHelp, EachPageOpensItsOwnTopic)
{
    WiredFrame wired;
    const std::pair<int, const char*> cases[] = {{Page::BasicData, "grunduppgifter.md"},
                                                 {Page::Accounts, "kontoplan.md"},
                                                 {Page::Appendices, "bilagor.md"},
                                                 {Page::Transactions, "transaktioner.md"},
                                                 {Page::GeneralActions, "generella-atgarder.md"},
                                                 {Page::AccountSummary, "kontosammanstallning.md"},
                                                 {Page::Report, "arsredovisning.md"},
                                                 {Page::ReportActions, "arsredovisning-atgarder.md"},
                                                 {Page::ClosingCheck, "vallkorskontroll.md"}};
    for (const auto& [page, topic] : cases) {
        ASSERT_TRUE(wired.frame.NavigateToPage(page)) << page;
        QCoreApplication::processEvents();
        wired.frame.RunCommand(HelpCmd::Help);
        const HelpTopic* shown = wired.help.Viewer().GetShownTopic();
        ASSERT_TRUE(shown) << page;
        EXPECT_EQ(shown->fileName, QString(topic)) << page;
        wired.help.Viewer().hide();
    }
}

// Every page of the navigation tree in the wired main window, in a window as large as a screen of 1024 x 768 leaves below the title
// bar and at the size of the window on a larger screen: nothing cut, nothing on top of another. GALLERY_DIR keeps their pictures.
TEST(Gallery, EveryPageAtTheSmallestAndTheUsualWindowSize)
{
    WiredFrame wired;
    QList<int> pages;
    QHash<int, QString> titles;
    const std::function<void(const CPTreeNode&)> collect = [&](const CPTreeNode& node) {
        if (node.GetLevel() > 0) {
            pages << node.id;
            titles[node.id] = node.text;
        }
        for (const auto& child : node.GetChildren())
            collect(*child);
    };
    collect(*wired.frame.GetNavigationPane()->tree.GetRoot());
    QTimer modals;
    QObject::connect(&modals, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    modals.start(100);
    for (const QSize size : {QSize(1024, 768 - 20), QSize(1026, 770)}) {
        wired.frame.resize(size);
        for (const int page : pages) {
            if (!wired.frame.NavigateToPage(page))
                continue;
            QCoreApplication::processEvents();
            const QString name = QString("window-%1x%2-page-%3").arg(size.width()).arg(size.height()).arg(page);
            CDialogView& view = *wired.frame.GetActiveDialogView();
            for (const QString& fault : FindLayoutFaults(view))
                ADD_FAILURE() << qPrintable(name + ": " + fault);
            // No page scrolls sideways in the smallest window: what it holds stands within the width beside the navigation pane.
            if (const auto* area = view.findChild<QScrollArea*>(); area && size.width() == 1024) {
                EXPECT_LE(area->horizontalScrollBar()->maximum(), 0) << qPrintable(name) << " \"" << qPrintable(titles.value(page)) << "\"";
            }
            if (const QString folder = qEnvironmentVariable("GALLERY_DIR"); !folder.isEmpty())
                wired.frame.grab().save(QDir(folder).filePath(name + ".png"));
        }
    }
}

// The income statement by function of a K3 closing in the smallest window, 1024 x 768 below its title bar: its grid is wider than the
// room beside the navigation pane, so the page scrolls sideways, and it opened scrolled to the middle of the grid, with the row names
// cut at their start. As the grid announces its focus, its first column stands in sight.
TEST(StatementByFunctionPage, ShowsTheRowNamesWhenItsWideGridTakesTheFocus)
{
    WiredFrame wired(RuleSet::K3);
    wired.example.books.closing.incomeStatementType = IncomeStatementType::ByFunction;
    wired.frame.RefreshNavigationTree();
    wired.frame.resize(1024, 768 - 20);
    wired.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wired.frame));
    auto* page = wired.Show<CRRFunkDlg>(Page::FunctionTemplate);
    ASSERT_TRUE(page);
    QCoreApplication::processEvents();
    const auto* area = wired.frame.GetActiveDialogView()->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    ASSERT_GT(area->horizontalScrollBar()->maximum(), 0) << "the grid fits beside the pane";
    const auto& grid = *page->GetItem<CPGrid>(CRRFunkDlg::StatementGrid);
    static_cast<CPDialog&>(*page).OnCtrlSetFocus(CRRFunkDlg::StatementGrid);
    QCoreApplication::processEvents();
    const int left = grid.mapTo(area->viewport(), QPoint(0, 0)).x();
    EXPECT_GE(left, 0);
    EXPECT_LT(left, area->viewport()->width() / 4);
    // A control that fits is brought whole into sight as before.
    auto& preview = *page->GetDlgItem(CRRFunkDlg::PreviewEnglish);
    static_cast<CPDialog&>(*page).OnCtrlSetFocus(CRRFunkDlg::PreviewEnglish);
    QCoreApplication::processEvents();
    EXPECT_LE(preview.mapTo(area->viewport(), QPoint(preview.width(), 0)).x(), area->viewport()->width());
}

// A closing transaction being written, a page that the walk of the tree does not show, in the smallest window: its fields, "Till
// bokföring" and the rows' columns stand beside the navigation pane without a sideways scroll, where "Diff:" and the export's date
// stood outside.
TEST(TransactionPage, StandsWithinTheSmallestWindowWithoutScrollingSideways)
{
    WiredFrame wired;
    wired.frame.resize(1024, 768 - 20);
    wired.frame.NavigateToPage(Page::Transactions);
    QCoreApplication::processEvents();
    ASSERT_TRUE(wired.frame.RunCommand(Cmd::New));
    QCoreApplication::processEvents();
    ASSERT_TRUE(CTransDialogView::Open() && CTransDialogView::Open()->EditDialog());
    CDialogView& view = *wired.frame.GetActiveDialogView();
    const auto* area = view.findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    EXPECT_LE(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(FindLayoutFaults(view), QStringList());
    if (const QString folder = qEnvironmentVariable("GALLERY_DIR"); !folder.isEmpty())
        wired.frame.grab().save(QDir(folder).filePath("window-1024x748-transaction.png"));
}

// "Grunduppgifter årsredovisning" on the smallest screen, 1024 x 768 below its title bar: every field, label and button stands within
// the page without a sideways scroll, opened from the tree and reached by "Gå till" from the closing check; on a large screen its
// settings stand beside the company's details, as they always have.
TEST(ReportBasicDataPage, StandsWithinTheSmallestWindowWithoutScrollingSideways)
{
    WiredFrame wired;
    // The findings that lead to the seat and to the board: no seat, and a board member who does not sign.
    CStyrelseKontakt member;
    member.firstName = QStringLiteral("Eva");
    member.lastName = QStringLiteral("Ek");
    member.role = BoardRole::Chairman;
    member.signsAnnualReport = 1;
    wired.example.books.company.Board.Add(member);
    member.firstName = QStringLiteral("Per");
    member.role = BoardRole::Member;
    member.signsAnnualReport = 0;
    wired.example.books.company.Board.Add(member);
    wired.example.books.company.StyrelseOrt = QString();
    const auto outside = [](const CDialogView& view) {
        const auto* area = view.findChild<QScrollArea*>();
        QStringList found;
        if (!area)
            return QStringList{"no page area"};
        if (area->horizontalScrollBar()->maximum() > 0)
            found << QString("the page scrolls sideways by %1").arg(area->horizontalScrollBar()->maximum());
        const QWidget* shown = area->viewport();
        for (const QWidget* widget : view.GetPage()->findChildren<QWidget*>()) {
            const bool control = qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
                                 qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
                                 qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget);
            if (!control || !widget->isVisibleTo(view.GetPage()) || widget->parentWidget()->inherits("QAbstractItemView"))
                continue;
            const int left = widget->mapTo(shown, QPoint(0, 0)).x();
            if (left < 0 || left + widget->width() > shown->width())
                found << QString("%1 %2 \"%3\" at %4 to %5 of %6")
                             .arg(widget->metaObject()->className())
                             .arg(CtrlIdOf(*widget))
                             .arg(widget->property("text").toString().isEmpty() ? widget->property("title").toString()
                                                                                : widget->property("text").toString())
                             .arg(left)
                             .arg(left + widget->width())
                             .arg(shown->width());
        }
        return found;
    };
    for (const QSize size : {QSize(1024, 768 - 20), QSize(1920, 1080 - 20)}) {
        const QString name = QString("%1x%2").arg(size.width()).arg(size.height());
        wired.frame.resize(size);
        wired.Choose(Page::ReportBasicData);
        ASSERT_EQ(wired.ShownPage(), Page::ReportBasicData) << qPrintable(name);
        const CDialogView& view = *wired.frame.GetActiveDialogView();
        EXPECT_EQ(outside(view), QStringList()) << qPrintable(name) << ", opened from the tree";
        // The board's list has room for its captions, "Personnummer" too: each stands whole.
        const auto& board = *view.GetPage()->GetItem<CPGrid>(CForetagsUppgAR::BoardGrid);
        for (int col = 0; col < board.GetData()->GetColCount(); ++col) {
            const QString caption = board.GetData()->GetColumnTitle(col);
            // The captions are drawn bold, with a cell's margins.
            QFont bold = board.font();
            bold.setBold(true);
            const int needed = QFontMetrics(bold).horizontalAdvance(caption) + 2 * board.style()->pixelMetric(QStyle::PM_HeaderMargin);
            EXPECT_GE(board.columnWidth(col), needed) << qPrintable(name) << " " << caption.toStdString();
        }
        EXPECT_EQ(FindLayoutFaults(*view.GetPage()), QStringList()) << qPrintable(name);
        // On a large screen the settings stand to the right of the company's details.
        const CBaseDialog2& page = *view.GetPage();
        const auto left = [&](int id) { return page.GetDlgItem(id)->mapTo(&page, QPoint(0, 0)).x(); };
        if (size.width() > 1600) {
            EXPECT_GT(left(CForetagsUppgAR::RulesK2), left(CForetagsUppgAR::Address) + page.GetDlgItem(CForetagsUppgAR::Address)->width())
                << qPrintable(name);
        }
        // "Gå till" scrolls to its field, which stands in sight with its label, and to the board with its buttons.
        const auto labelOf = [](const QWidget& field) {
            const QList<QLabel*> labels = field.parentWidget()->findChildren<QLabel*>();
            const auto found = std::ranges::find(labels, &field, &QLabel::buddy);
            return found == labels.end() ? nullptr : *found;
        };
        for (const auto& [checkId, field] : {std::pair{64, CForetagsUppgAR::Seat}, std::pair{122, CForetagsUppgAR::BoardGrid}}) {
            auto* check = wired.Show<CCheckDeklDlg>(Page::ClosingCheck);
            ASSERT_TRUE(check);
            check->Refresh();
            int row = 0;
            while (row < check->GetRowCount() && !(check->GetRowFinding(row) && check->GetRowFinding(row)->checkId == checkId))
                ++row;
            ASSERT_TRUE(check->SelectRow(row)) << checkId << " is found";
            check->OnGoTo();
            QTest::qWait(50);
            ASSERT_EQ(wired.ShownPage(), Page::ReportBasicData) << checkId;
            const CDialogView& led = *wired.frame.GetActiveDialogView();
            EXPECT_EQ(outside(led), QStringList()) << qPrintable(name) << ", led by finding " << checkId;
            const QWidget* area = led.findChild<QScrollArea*>()->viewport();
            const QWidget& target = *led.GetPage()->GetDlgItem(field);
            const QWidget* beside =
                field == CForetagsUppgAR::Seat ? labelOf(target) : led.GetPage()->GetDlgItem(CForetagsUppgAR::NewContact);
            for (const QWidget* seen : {&target, beside}) {
                ASSERT_TRUE(seen) << checkId;
                EXPECT_TRUE(area->rect().contains(QRect(seen->mapTo(area, QPoint(0, 0)), seen->size())))
                    << qPrintable(name) << ", finding " << checkId << ": " << seen->metaObject()->className() << " out of sight";
            }
        }
    }
}

// On the smallest screen, "Gå till" from the closing check to a field of "Grunduppgifter årsredovisning", which the page is made
// anew for, puts the cursor on the field and shows its group whole, heading and column heads too, so that the user sees which year
// a count is for, and "Revisor" open. Without a group, the field stands in sight with its label and the board's buttons.
TEST(ReportBasicDataPage, GoToShowsTheFieldWithItsGroupOpenAndItsHeadingInSight)
{
    const auto association = [](ExampleClosing& example) { example.books.company.FtgTyp = QStringLiteral("Ekonomisk förening"); };
    const auto noEmployees = [](ExampleClosing& example) { example.books.company.KvinnorNuv = example.books.company.ManNuv = QString(); };
    // A digital closing whose auditor is in the board while "Bolaget har revisor" is not ticked.
    const auto auditorUnticked = [](ExampleClosing& example) {
        example.books.closing.digitalSubmission = example.books.closing.digitalClosing = true;
        example.books.closing.hasAuditor = 0;
        CStyrelseKontakt auditor;
        auditor.firstName = QStringLiteral("Rut");
        auditor.lastName = QStringLiteral("Ek");
        auditor.role = BoardRole::AuthorisedAuditor;
        auditor.signsAnnualReport = 1;
        example.books.company.Board.Add(auditor);
    };
    const struct Case {
        const char* name;
        std::function<void(ExampleClosing&)> closing;
        int checkId;
        int field;
    } cases[] = {
        {"an association without an auditor", association, 123, CForetagsUppgAR::BoardGrid},
        {"no number employed", noEmployees, 82, CForetagsUppgAR::Women},
        {"an auditor in the board, the box not ticked", auditorUnticked, 79, CForetagsUppgAR::HasAuditor},
    };
    for (const Case& each : cases) {
        WiredFrame wired;
        wired.frame.resize(1024, 768 - 20);
        each.closing(wired.example);
        auto* check = wired.Show<CCheckDeklDlg>(Page::ClosingCheck);
        ASSERT_TRUE(check) << each.name;
        int row = 0;
        while (row < check->GetRowCount() && !(check->GetRowFinding(row) && check->GetRowFinding(row)->checkId == each.checkId))
            ++row;
        ASSERT_TRUE(check->SelectRow(row)) << each.name << ": finding " << each.checkId << " is found";
        check->OnGoTo();
        QTest::qWait(50);
        ASSERT_EQ(wired.ShownPage(), Page::ReportBasicData) << each.name;
        const CDialogView& view = *wired.frame.GetActiveDialogView();
        const auto& page = dynamic_cast<const CForetagsUppgAR&>(*view.GetPage());
        const QWidget& field = *page.GetDlgItem(each.field);
        EXPECT_EQ(QApplication::focusWidget(), &field) << each.name;
        // What must be seen with the field: its group, or else its label and the board's buttons.
        QList<const QWidget*> seen{&field};
        if (const auto* group = FindAncestorOfClass<QGroupBox>(field))
            seen << group;
        else if (const auto* folding = FindAncestorOfClass<CPArea>(field)) {
            EXPECT_TRUE(folding->IsExpanded()) << each.name;
            seen << folding;
        } else {
            const QList<QLabel*> labels = page.findChildren<QLabel*>();
            const auto label = std::ranges::find(labels, &field, &QLabel::buddy);
            ASSERT_NE(label, labels.end()) << each.name;
            seen << *label << page.GetDlgItem(CForetagsUppgAR::NewContact);
        }
        const QWidget* shown = view.findChild<QScrollArea*>()->viewport();
        for (const QWidget* widget : seen)
            EXPECT_TRUE(widget->isVisible() && shown->rect().contains(QRect(widget->mapTo(shown, QPoint(0, 0)), widget->size())))
                << each.name << ": " << widget->metaObject()->className() << " \"" << widget->property("title").toString().toStdString()
                << "\" out of sight at " << widget->mapTo(shown, QPoint(0, 0)).y() << " of " << shown->height();
    }
}

// A page chosen in the navigation tree with the mouse or from the menu starts where the user works first, so that typing an account
// number finds it at once; moved to with the keys in the tree, the focus stays in the tree for the next key.
TEST(PageFocus, APageShownAnewStartsInTheControlTheUserWorksInFirst)
{
    WiredFrame wired;
    CPTreeRepr& tree = wired.frame.GetNavigationPane()->tree;
    const struct Case {
        const char* name;
        int page;
        std::function<const QWidget*(CBaseDialog2&)> first;
    } cases[] = {
        {"Kontoplan och saldon", Page::Accounts, [](CBaseDialog2& page) { return page.GetDlgItem(CKontoDlg::AccountGrid); }},
        {"Balansräkningsmall", Page::BalanceTemplate, [](CBaseDialog2& page) { return page.GetDlgItem(CBrRrMallDlg::List); }},
        {"Resultaträkningsmall", Page::IncomeTemplate, [](CBaseDialog2& page) { return page.GetDlgItem(CBrRrMallDlg::List); }},
    };
    const auto focusIn = [](const QWidget* control) {
        const QWidget* focus = QApplication::focusWidget();
        return control && focus && (focus == control || control->isAncestorOf(focus));
    };
    for (const TreeInput input : {TreeInput::Mouse, TreeInput::Key, TreeInput::Program})
        for (const Case& each : cases) {
            // From a page with a field of its own, which must not keep the focus.
            wired.Show<CBaseDialog2>(Page::BasicData);
            if (input == TreeInput::Program)
                wired.frame.NavigateToPage(each.page);
            else
                tree.SetCurrentNode(tree.FindNodeById(nullptr, each.page), input);
            QTest::qWait(20);
            ASSERT_EQ(wired.ShownPage(), each.page) << each.name;
            CBaseDialog2* page = wired.frame.GetActiveDialogView()->GetPage();
            if (input == TreeInput::Key)
                EXPECT_TRUE(focusIn(wired.frame.GetNavigationPane())) << each.name << ": moved to with the keys";
            else
                EXPECT_TRUE(focusIn(each.first(*page))) << each.name << (input == TreeInput::Mouse ? ": clicked" : ": from the menu")
                                                        << ", the focus is on " << QApplication::focusWidget()->metaObject()->className();
            if (input == TreeInput::Key || each.page != Page::Accounts)
                continue;
            // The first digit typed looks for an account, and edits no balance.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
            QCoreApplication::processEvents();
            QWidget* search = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && window->windowTitle() == u"Sök på kolumn: Kontonr")
                    search = window;
            ASSERT_TRUE(search) << "typed into " << QApplication::focusWidget()->metaObject()->className();
            search->close();
            QCoreApplication::processEvents();
        }
}

// The annual report, printed while the balance sheet's template page is open, leaves the page as it was: the same rows under the
// same headings, in kronor and öre, though the report calculates the closing's statements in its own units.
TEST(TemplatePage, ShowsTheSameRowsAfterTheAnnualReportIsPrinted)
{
    WiredFrame wired;
    auto* page = wired.Show<CBrRrMallDlg>(Page::BalanceTemplate);
    ASSERT_TRUE(page);
    const auto shown = [&] {
        QStringList rows;
        const CBrRrTreeList& list = page->GetList();
        for (int row = 0; row < list.GetCount(); ++row)
            rows << list.GetCellText(row, 0) + u'\t' + list.GetCellText(row, 1) + u'\t' + list.GetCellText(row, 2);
        return rows;
    };
    const QStringList before = shown();
    ASSERT_GT(before.size(), 10);
    {
        CRepVisitorPrint printout(wired.example.GetReport(), wired.example.statements);
        CPrintHandler job;
        job.AddHeaderProvider(printout);
        job.AddPrintData(printout);
        ASSERT_TRUE(job.Print());
    }
    QCoreApplication::processEvents();
    const auto expectAsBefore = [&](const char* after) {
        const QStringList now = shown();
        ASSERT_EQ(now.size(), before.size()) << after;
        for (qsizetype row = 0; row < before.size(); ++row)
            EXPECT_EQ(now[row], before[row]) << after << ", row " << row;
    };
    expectAsBefore("the print");
    // Account rows made anew, as when the chart changes under the open page, are shown in place of those that went.
    wired.example.statements.RebuildAccountRows();
    QCoreApplication::processEvents();
    expectAsBefore("the account rows made anew");
}

// The long-term and the short-term "Övriga skulder till kreditinstitut" bear one name in the law; the appendix list tells their
// main appendices apart by the heading of their rows.
TEST(AppendixListPage, TellsApartTwoMainAppendicesOfOneName)
{
    WiredFrame wired;
    auto* page = wired.Show<CVallKorBilDlg>(Page::Appendices);
    ASSERT_TRUE(page);
    QStringList named;
    const CVallKorsBilTreeList& list = page->GetTreeList();
    for (int row = 0; row < list.GetCount(); ++row)
        if (list.GetCellText(row, 0).startsWith(u"Övriga skulder till kreditinstitut"))
            named << list.GetCellText(row, 0);
    EXPECT_EQ(named, (QStringList{"Övriga skulder till kreditinstitut (Långfristiga skulder)",
                                  "Övriga skulder till kreditinstitut (Kortfristiga skulder)"}));
}

// In an appendix window, as on the list, the search list opens the appendix chosen in it: a sub-appendix by its own number rather than
// its main appendix by the number's first part, and by Enter as well as by a click.
TEST(AppendixWindow, EnterInItsSearchListOpensTheAppendixChosen)
{
    WiredFrame wired;
    auto* list = wired.Show<CVallKorBilDlg>(Page::Appendices);
    ASSERT_TRUE(list);
    const auto [main, sub] = AddACashCountUnderTheSecondRow(wired, *list);
    ASSERT_TRUE(main && sub && sub->GetAppendixNumberText().startsWith(main->GetAppendixNumberText() + u'.'));
    ASSERT_TRUE(OpenAppendixNode(*wired.example.appendixTree.FindNode(*main)));
    QCoreApplication::processEvents();
    const auto* window = dynamic_cast<const CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(window);
    QWidget* field = FindCtrl(*window, SearchFieldId);
    ASSERT_TRUE(field);
    ChooseInSearchField(*field, sub->GetAppendixNumberText());
    window = dynamic_cast<const CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetDocument().GetBlock(), sub) << sub->GetAppendixNumberText().toStdString();
}

// In an appendix window, as on the list, a text that no appendix begins with chooses nothing: the window stays on its appendix and the
// text in the field for the user to mend, where Enter emptied the field.
TEST(AppendixWindow, EnterOnATextThatNoAppendixBeginsWithKeepsTheText)
{
    WiredFrame wired;
    auto* list = wired.Show<CVallKorBilDlg>(Page::Appendices);
    ASSERT_TRUE(list);
    const CBlkData2* main = AddACashCountUnderTheSecondRow(wired, *list).first;
    ASSERT_TRUE(main && OpenAppendixNode(*wired.example.appendixTree.FindNode(*main)));
    QCoreApplication::processEvents();
    const auto* window = dynamic_cast<const CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(window);
    auto* field = dynamic_cast<CPDialogCombo*>(FindCtrl(*window, SearchFieldId));
    ASSERT_TRUE(field);
    ChooseInSearchField(*field, QStringLiteral("Värdepapper"));
    EXPECT_EQ(wired.frame.GetActiveChildView(), window);
    EXPECT_EQ(window->GetDocument().GetBlock(), main);
    EXPECT_EQ(field->GetText(), u"Värdepapper");
}

// On the appendix list, as in an appendix window, a number typed into the search field and Enter open the appendix that it names.
TEST(AppendixList, EnterInItsSearchFieldOpensTheAppendixOfTheNumberTyped)
{
    WiredFrame wired;
    auto* list = wired.Show<CVallKorBilDlg>(Page::Appendices);
    ASSERT_TRUE(list);
    const CBlkData2* sub = AddACashCountUnderTheSecondRow(wired, *list).second;
    ASSERT_TRUE(sub && !sub->GetAppendixNumberText().isEmpty());
    const CDialogView* page = wired.frame.GetActiveDialogView();
    ASSERT_TRUE(page);
    QWidget* field = FindCtrl(*page, SearchFieldId);
    ASSERT_TRUE(field);
    ChooseInSearchField(*field, sub->GetAppendixNumberText());
    const auto* window = dynamic_cast<const CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(window) << "the list is still shown";
    EXPECT_EQ(window->GetDocument().GetBlock(), sub) << sub->GetAppendixNumberText().toStdString();
}

// A name is found from its start, in any letter case and with Swedish letters, and Enter opens the appendix that the list offers
// first. A text that no appendix begins with offers nothing: Enter leaves the list where it was, and the text and the keyboard in the
// field for the user to mend, where it emptied the field and moved on to "Senaste bilagan", whose Enter opened another appendix.
TEST(AppendixList, EnterInItsSearchFieldOpensTheAppendixWhoseNameBeginsWithTheText)
{
    const struct {
        QString typed;
        QString opened;
    } cases[] = {{QStringLiteral("kassa"), QStringLiteral("Kassa och bank")},
                 {QStringLiteral("övriga f"), QStringLiteral("Övriga fordringar")},
                 {QStringLiteral("Värdepapper"), {}}};
    for (const auto& [typed, opened] : cases) {
        WiredFrame wired;
        auto* list = wired.Show<CVallKorBilDlg>(Page::Appendices);
        ASSERT_TRUE(list);
        list->GetTreeList().SetCurSel(3);
        const CBilageNodeInfo* before = list->GetTreeList().GetCurrentAppendixNode();
        ASSERT_TRUE(before && before->GetBlock());
        const CDialogView* page = wired.frame.GetActiveDialogView();
        ASSERT_TRUE(page);
        auto* field = dynamic_cast<CPDialogCombo*>(FindCtrl(*page, SearchFieldId));
        ASSERT_TRUE(field);
        ChooseInSearchField(*field, typed);
        const auto* window = dynamic_cast<const CBlkView*>(wired.frame.GetActiveChildView());
        if (opened.isEmpty()) {
            EXPECT_FALSE(window) << typed.toStdString();
            EXPECT_EQ(list->GetTreeList().GetCurrentAppendixNode(), before) << typed.toStdString();
            EXPECT_EQ(field->GetText(), typed);
            EXPECT_TRUE(field->hasFocus()) << "the next Enter would press the button beside it";
            continue;
        }
        ASSERT_TRUE(window) << typed.toStdString();
        const auto* block = dynamic_cast<const CBlkData2*>(window->GetDocument().GetBlock());
        ASSERT_TRUE(block);
        const CBilageNodeInfo* node = wired.example.appendixTree.FindNode(*block);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->ShownName(), opened) << typed.toStdString();
    }
}

// Browsing the search field's list with the arrow keys, the appendix list follows; Escape closes the list and leaves things as they
// were, where it opened the appendix browsed to: no appendix opens, and the row that was current is current again.
TEST(AppendixList, EscapeInTheSearchFieldsListLeavesThingsAsTheyWere)
{
    WiredFrame wired;
    auto* list = wired.Show<CVallKorBilDlg>(Page::Appendices);
    ASSERT_TRUE(list);
    ASSERT_TRUE(AddACashCountUnderTheSecondRow(wired, *list).second);
    list->GetTreeList().SetCurSel(0);
    const CDialogView* page = wired.frame.GetActiveDialogView();
    ASSERT_TRUE(page);
    auto* field = dynamic_cast<CPDialogCombo*>(FindCtrl(*page, SearchFieldId));
    ASSERT_TRUE(field);
    field->setFocus();
    const auto press = [field](Qt::Key key) {
        QTest::keyClick(field, key);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    press(Qt::Key_Down);
    ASSERT_TRUE(field->GetDropDown());
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_NE(list->GetTreeList().GetCurSel(), 0) << "the list follows the browsing";
    press(Qt::Key_Escape);
    EXPECT_FALSE(field->GetDropDown());
    EXPECT_EQ(wired.frame.GetActiveChildView(), page) << "no appendix opened";
    EXPECT_EQ(list->GetTreeList().GetCurSel(), 0);
}

// A page that the tree no longer holds, as the income statement's template of the other form once the closing's form has changed, is
// passed over: "Tillbaka" leads on to the place before it, and is grey where nothing else lies behind.
TEST(BackCommand, PassesOverAPageThatTheTreeNoLongerHolds)
{
    WiredFrame wired;
    const auto settle = [] {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    ASSERT_NE(wired.example.books.closing.incomeStatementType, IncomeStatementType::ByFunction);
    ASSERT_TRUE(wired.Show<CBaseDialog2>(Page::BasicData));
    settle();
    ASSERT_TRUE(wired.Show<CBaseDialog2>(Page::IncomeTemplate));
    settle();
    ASSERT_TRUE(wired.Show<CBaseDialog2>(Page::Accounts));
    settle();
    wired.example.books.closing.incomeStatementType = IncomeStatementType::ByFunction;
    wired.frame.RefreshNavigationTree();
    settle();
    ASSERT_TRUE(wired.frame.CanGoBack());
    EXPECT_TRUE(wired.frame.GoBack());
    settle();
    EXPECT_EQ(wired.ShownPage(), Page::BasicData);
}

// "Tillbaka" (Alt+Vänsterpil, and its button on the tool bar) leads back the way the user came: from the check to the appendix
// window it was left for, to the appendix list, and to the pages of one view in their order; at the first place it is grey.
TEST(BackCommand, LeadsBackThroughThePagesAndTheAppendixWindowsTheUserCameFrom)
{
    WiredFrame wired;
    QAction* back = wired.frame.FindAction(Cmd::Back);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Left));
    const auto* tools = wired.frame.findChild<QToolBar*>("ToolBar");
    ASSERT_TRUE(tools && tools->actions().contains(back)) << "on the tool bar";

    const auto settle = [] {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    ASSERT_TRUE(wired.Show<CBaseDialog2>(Page::BasicData));
    settle();
    ASSERT_TRUE(wired.Show<CBaseDialog2>(Page::Accounts));
    settle();
    // No appendix used before, to which the list would lead on.
    auto& blocks = wired.example.blocks;
    while (blocks.GetRecentAppendixCount() > 0)
        blocks.RemoveRecentAppendix(blocks.GetRecentAppendix(0));
    auto* list = wired.Show<CVallKorBilDlg>(Page::Appendices);
    ASSERT_TRUE(list);
    settle();
    CBlkData2* block = nullptr;
    for (int row = 0; row < list->GetTreeList().GetCount() && !block; ++row) {
        list->GetTreeList().SetCurSel(row);
        block = list->GetSelectedAppendix().block;
    }
    ASSERT_TRUE(block && OpenAppendixNode(*wired.example.appendixTree.FindNode(*block)));
    settle();
    ASSERT_TRUE(wired.Show<CCheckDeklDlg>(Page::ClosingCheck));
    settle();

    const auto pressBack = [&] {
        wired.frame.UpdateCommandStates();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &wired.frame, Qt::Key_Left, Qt::AltModifier);
        settle();
    };
    pressBack();
    const auto* appendix = dynamic_cast<const CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(appendix) << "back in the appendix window";
    EXPECT_EQ(appendix->GetDocument().GetBlock(), block);
    pressBack();
    EXPECT_EQ(wired.ShownPage(), Page::Appendices) << "the list, not the appendix that it leads on to";
    EXPECT_EQ(wired.frame.GetActiveChildView(), wired.frame.GetActiveDialogView());
    pressBack();
    EXPECT_EQ(wired.ShownPage(), Page::Accounts);
    pressBack();
    EXPECT_EQ(wired.ShownPage(), Page::BasicData);
    wired.frame.UpdateCommandStates();
    // What the frame opened first lies before it; once there, nothing does.
    for (int more = 0; more < 5 && back->isEnabled(); ++more) {
        pressBack();
        wired.frame.UpdateCommandStates();
    }
    EXPECT_FALSE(back->isEnabled()) << "at the first place, on page " << wired.ShownPage();
}

// "Stäng" (Ctrl+F4) closes the window in front, and the one that the user came from comes back with the keyboard, as in any program
// of windows: never the page opened first.
TEST(CloseCommand, LeadsBackToTheWindowTheUserCameFrom)
{
    WiredFrame wired;
    // Pages opened before the list, in windows of their own.
    for (const int page : {Page::BasicData, Page::Accounts}) {
        ASSERT_TRUE(wired.Show<CBaseDialog2>(page));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(OpenAnAppendixWindow(wired));
    QCoreApplication::processEvents();
    ASSERT_TRUE(dynamic_cast<const CBlkView*>(wired.frame.GetActiveChildView()));

    wired.frame.UpdateCommandStates();
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &wired.frame, Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(wired.ShownPage(), Page::Appendices);
    const QMdiSubWindow* window = wired.frame.GetActiveChildWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget())) << "the keyboard in the list";
}

// A closing without an annual report, which the user reaches by the tree's arrows, with the bar set to hide beside the report: the
// report is made in the dialogs that its page opens, and stands in front when they have gone, not the page opened first.
TEST(ReportPage, MadeFromTheTreeStandsInFrontOnceItsDialogsHaveGone)
{
    WiredFrame wired;
    CClosingWindows windows(wired.example.books, wired.frame);
    wired.example.windows = &windows;
    wired.example.GetReport().DeleteData();
    wired.frame.settings.hideNavigateBarInReport = true;
    ASSERT_TRUE(wired.Show<CBaseDialog2>(Page::BasicData));
    QTest::keyClick(&wired.frame, Qt::Key_F4);
    ASSERT_TRUE(wired.frame.GetNavigationPane()->isAncestorOf(QApplication::focusWidget()));

    bool made = false;
    WhenShown<CARBolagTypDlg>([&made](CARBolagTypDlg& kind) {
        WhenShown<CArSDlg>([&made](CArSDlg& documents) {
            // The bar hides meanwhile.
            QTest::qWait(3 * CNavigateBar::pollMs);
            documents.OnCreate();
            made = true;
        });
        kind.EndWithOK();
    });
    CPTreeRepr& tree = wired.frame.GetNavigationPane()->tree;
    tree.SetCurrentNode(tree.FindNodeById(nullptr, Page::Report), TreeInput::Key);
    QCoreApplication::processEvents();
    ShowActive(wired.frame);
    ASSERT_TRUE(made && wired.example.GetReport().GetDataDoc()) << "the report made";
    EXPECT_EQ(wired.ShownPage(), Page::Report);
    const QMdiSubWindow* window = wired.frame.GetActiveChildWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget())) << "the keyboard in the report";
}

// "Uppdatera saldo" asks where the balances come from. A closing set to take them from an accounting program offers the program only
// where the update can run, as the menu does, rather than a button that does nothing; the SIE file stays on offer.
TEST(AccountsPage, OffersTheAccountingProgramOnlyWhereItsUpdateCanRun)
{
    const struct {
        AccountingProgram chosen;
        bool pallasInstalled;
        bool offered;
    } cases[] = {
        {AccountingProgram::Torvik, false, false}, {AccountingProgram::Pallas, true, true}, {AccountingProgram::SieFiles, true, false}};
    for (const auto& [chosen, pallasInstalled, offered] : cases) {
        const TempFolder pallas;
        WriteRegistryString(RegistryRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Pallas.exe", u"Path",
                            pallasInstalled ? pallas.Path() : QString());
        WiredFrame wired;
        auto* page = wired.Show<CKontoDlg>(Page::Accounts);
        ASSERT_TRUE(page);
        wired.example.books.closing.accountingProgram = chosen;
        bool programOffered = !offered;
        ModalScript script({{CImportAnlComVilkenDlg::accountingTemplate, [&](CPDialog& question) {
                                 programOffered = question.GetDlgItem(CImportAnlComVilkenDlg::SecondSource)->isEnabled();
                                 const int fileButton = 1000;
                                 QTest::mouseClick(question.GetDlgItem(fileButton), Qt::LeftButton);
                             }}});
        page->GetItem<QAbstractButton>(CKontoDlg::UpdateBalancesButton)->click();
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        EXPECT_EQ(programOffered, offered) << int(chosen);
        // The SIE file's choice of an annual closing follows.
        EXPECT_EQ(script.shown, QList<int>({CImportAnlComVilkenDlg::accountingTemplate, 220})) << int(chosen);
    }
    WriteRegistryString(RegistryRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Pallas.exe", u"Path", {});
}

// "Integration mot ekonomiprogram" on "Grunduppgifter" offers Kelvo Pallas where it is installed, as the choice of the program does;
// Kelvo Torvik and the SIE file are always on offer to a program that runs on its own.
TEST(BasicDataPage, OffersKelvoPallasWhereItIsInstalled)
{
    enum Choice { Torvik = 8031, Pallas = 8032, SieFiles = 8033 };
    constexpr QStringView pallasKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Pallas.exe";
    for (const bool installed : {false, true}) {
        const TempFolder pallas;
        WriteRegistryString(RegistryRoot::LocalMachine, pallasKey, u"Path", installed ? pallas.Path() : QString());
        WiredFrame wired;
        auto* page = wired.Show<CForetagsUppg>(Page::BasicData);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetDlgItem(Pallas)->isEnabled(), installed) << installed;
        EXPECT_TRUE(page->GetDlgItem(Torvik)->isEnabled() && page->GetDlgItem(SieFiles)->isEnabled()) << installed;
    }
    WriteRegistryString(RegistryRoot::LocalMachine, pallasKey, u"Path", {});
}

// A SIE 4 file brings both the balances and the vouchers, so the closing names it as the vouchers' source alone: the next update's list
// of the SIE folder has it chosen, where it chose none and left "OK" off.
TEST(AccountsPage, TheNextUpdateHasTheFileOfTheLastOneChosen)
{
    WiredFrame wired;
    const TempFolder sie;
    const QByteArray example = ReadTestFile(ExampleSiePath());
    sie.Write(u"a-forsta.se", example);
    const QString used = sie.Write(u"b-andra.se", example);
    wired.example.books.closing.sieSources = "\t" + used;
    WriteSettingString(u"SiePath", sie.Path());
    QString chosen;
    ModalScript script({{CImportAnlComVilkenDlg::accountingTemplate,
                         [](CPDialog& question) { QTest::mouseClick(question.GetDlgItem(1000), Qt::LeftButton); }},
                        {CSieImportFileListDlg2::commandTemplate, [&](CPDialog& list) {
                             auto* files = list.GetItem<CPList>(2096);
                             chosen = list.GetDlgItem(IdOk)->isEnabled() ? files->GetCurSelText().section(u'\t', 3, 3) : QString();
                             list.EndDialog(IdCancel);
                         }}});
    auto* page = wired.Show<CKontoDlg>(Page::Accounts);
    ASSERT_TRUE(page);
    page->GetItem<QAbstractButton>(CKontoDlg::UpdateBalancesButton)->click();
    for (int round = 0; round < 100 && script.shown.size() < 2; ++round)
        QTest::qWait(20);
    EXPECT_EQ(script.shown, QList<int>({CImportAnlComVilkenDlg::accountingTemplate, CSieImportFileListDlg2::commandTemplate}));
    EXPECT_EQ(chosen, QStringLiteral("b-andra.se"));
}

// "Uppdatera saldo" with the file of another company of the same year and chart, chosen from the list of the SIE folder: the user is
// told both numbers first, and "Avbryt" leaves every balance as it was, where the update went on to take the other company's books.
TEST(AccountsPage, AsksBeforeUpdatingFromAnotherCompanysFile)
{
    WiredFrame wired;
    Books& books = wired.example.books;
    const TempFolder sie;
    QByteArray other = ReadTestFile(ExampleSiePath());
    ASSERT_TRUE(other.contains("#ORGNR 559999-0016"));
    other.replace("#ORGNR 559999-0016", "#ORGNR 556934-5183").replace("#UB 0 1930 1666783.36", "#UB 0 1930 1766783.36");
    sie.Write(u"annat.se", other);
    WriteSettingString(u"SiePath", sie.Path());
    const int fileButton = 1000;
    ModalScript script({{CImportAnlComVilkenDlg::accountingTemplate,
                         [&](CPDialog& question) { QTest::mouseClick(question.GetDlgItem(fileButton), Qt::LeftButton); }},
                        {CSieImportFileListDlg2::commandTemplate,
                         [](CPDialog& list) {
                             list.GetItem<CPList>(2096)->SetCurSel(0);
                             list.EndWithOK();
                         }},
                        {78, [](CPDialog& changes) { static_cast<CChangedAccountsDlg&>(changes).OnApproveAll(); }}});
    const QString asked = "SIE-filen du har valt gäller organisationsnummer 556934-5183, inte vallkorets 559999-0016. Vad vill du göra?\r\n"
                          "Välj Fortsätt för att ändå uppdatera saldona från filen. Välj Avbryt för att avbryta uppdateringen utan att "
                          "något ändras.";
    const auto update = [&](const QStringList& answers) {
        User().boxes.clear();
        for (const QString& answer : answers)
            User().Answer(answer);
        // The update closes the pages and opens them again.
        auto* page = wired.Show<CKontoDlg>(Page::Accounts);
        ASSERT_TRUE(page);
        page->GetItem<QAbstractButton>(CKontoDlg::UpdateBalancesButton)->click();
        const qsizetype before = script.shown.size();
        for (int round = 0; round < 100 && (script.shown.size() < before + 2 || QApplication::activeModalWidget()); ++round)
            QTest::qWait(20);
        QCoreApplication::processEvents();
    };

    update({"Ja", "Avbryt"});
    EXPECT_TRUE(User().Texts().contains(asked)) << User().Texts().join(u'|').toStdString();
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666783.36_kr);
    EXPECT_FALSE(script.shown.contains(78));

    // The user who knows the file is the right one may still take it.
    // The changed bank balance has no other side.
    update({"Ja", "Fortsätt", "Fortsätt"});
    EXPECT_EQ(books.accounts.GetBalance(1930), 1766783.36_kr) << User().Texts().join(u'|').toStdString();
}

// "Uppdatera saldo" with the bookkeeping's later file, a new account among its changes: the user checks the accounts one by one, closes
// the new account's dialog and gives up. The chart is put back, and so is the rest: the closing kept the old vouchers and opening
// balances beside the restored balances and named the new file as their source, where the update went on as if it had been taken,
// and the ready marks of the accounts listed were dropped though none of them had changed.
TEST(AccountsPage, AnUpdateThatTheUserGivesUpLeavesTheClosingAsItWas)
{
    WiredFrame wired;
    Books& books = wired.example.books;
    const TempFolder sie;
    QByteArray later = ReadTestFile(ExampleSiePath());
    for (const auto& [from, to] : {std::pair<QByteArray, QByteArray>{"#IB 0 1930 1325689.87", "#IB 0 1930 1325589.87"},
                                   {"#IB 0 1910 5000.00", "#IB 0 1910 5100.00"},
                                   {"#UB 0 1930 1666783.36", "#UB 0 1930 1665279.36"},
                                   {"#UB 0 1910 ", "#KONTO 1941 \"Sparkonto\"\r\n#UB 0 1941 1504.00\r\n#UB 0 1910 "},
                                   {"#VER D 24 ", "#VER A 900 20251231 \"Till sparkontot\" 20251231\r\n{\r\n#TRANS 1941 {} 1504.00\r\n"
                                                  "#TRANS 1930 {} -1504.00\r\n}\r\n#VER D 24 "}}) {
        ASSERT_TRUE(later.contains(from)) << from.toStdString();
        later.replace(from, to);
    }
    sie.Write(u"bokslut.se", later);
    WriteSettingString(u"SiePath", sie.Path());
    const QString sources = books.closing.sieSources;
    const CNum2 opening = books.accounts.FindAccount(1930)->IBSALDO;
    const int vouchers = books.importedVouchers.GetCount();
    books.accounts.MarkAccountReady(1930);
    const int fileButton = 1000;
    ModalScript script({{CImportAnlComVilkenDlg::accountingTemplate,
                         [&](CPDialog& question) { QTest::mouseClick(question.GetDlgItem(fileButton), Qt::LeftButton); }},
                        {CSieImportFileListDlg2::commandTemplate,
                         [](CPDialog& list) {
                             list.GetItem<CPList>(2096)->SetCurSel(0);
                             list.EndWithOK();
                         }},
                        {78, [](CPDialog& changes) { changes.EndWithOK(); }},
                        {160, [](CPDialog& account) { account.EndDialog(IdCancel); }}});
    // The moved opening balance is remarked on, and the import goes on.
    User().Answer(u"Nej").Answer(1).Answer(u"Ja - avbryt");
    auto* page = wired.Show<CKontoDlg>(Page::Accounts);
    ASSERT_TRUE(page);
    page->GetItem<QAbstractButton>(CKontoDlg::UpdateBalancesButton)->click();
    for (int round = 0; round < 100 && (!script.shown.contains(160) || QApplication::activeModalWidget()); ++round)
        QTest::qWait(20);
    QCoreApplication::processEvents();

    const QString told = User().Texts().join(u'|');
    ASSERT_TRUE(script.shown.contains(160)) << told.toStdString();
    EXPECT_FALSE(books.accounts.AccountExists(1941));
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666783.36_kr);
    // Nothing changed that the user had marked ready.
    EXPECT_TRUE(books.accounts.IsAccountReady(1930));
    EXPECT_EQ(books.accounts.FindAccount(1930)->IBSALDO, opening);
    EXPECT_EQ(books.importedVouchers.GetCount(), vouchers);
    EXPECT_EQ(books.closing.sieSources, sources);
    EXPECT_FALSE(told.contains(u"inlästa")) << told.toStdString();
}

// "Uppdatera saldo" from a later file of the same year that differs in an opening balance: the update writes the new opening balance,
// and the user is told which account's it was, where the update said that nothing had changed or named only the other changes.
TEST(AccountsPage, AnUpdateNamesTheAccountsWhoseOpeningBalanceChanged)
{
    WiredFrame wired;
    Books& books = wired.example.books;
    const TempFolder sie;
    WriteSettingString(u"SiePath", sie.Path());
    const int fileButton = 1000;
    ModalScript script({{CImportAnlComVilkenDlg::accountingTemplate,
                         [&](CPDialog& question) { QTest::mouseClick(question.GetDlgItem(fileButton), Qt::LeftButton); }},
                        {CSieImportFileListDlg2::commandTemplate,
                         [](CPDialog& list) {
                             list.GetItem<CPList>(2096)->SetCurSel(0);
                             list.EndWithOK();
                         }},
                        {78, [](CPDialog& changes) { static_cast<CChangedAccountsDlg&>(changes).OnApproveAll(); }}});
    const auto update = [&](const QByteArray& file) {
        sie.Write(u"senare.se", file);
        User().boxes.clear();
        User().Answer(u"Nej");
        auto* page = wired.Show<CKontoDlg>(Page::Accounts);
        ASSERT_TRUE(page);
        page->GetItem<QAbstractButton>(CKontoDlg::UpdateBalancesButton)->click();
        const qsizetype before = script.shown.size();
        for (int round = 0; round < 100 && (script.shown.size() < before + 2 || QApplication::activeModalWidget()); ++round)
            QTest::qWait(20);
        QCoreApplication::processEvents();
    };

    QByteArray file = ReadTestFile(ExampleSiePath());
    ASSERT_TRUE(file.contains("#IB 0 1930 1325689.87\r\n"));
    update(file);
    ASSERT_EQ(books.accounts.FindAccount(1930)->IBSALDO, 1325689.87_kr) << User().Texts().join(u'|').toStdString();
    update(file);
    EXPECT_TRUE(User().Texts().contains("Importen/uppdateringen av saldon medförde inte någon förändring."))
        << User().Texts().join(u'|').toStdString();

    update(file.replace("#IB 0 1930 1325689.87", "#IB 0 1930 1325000.00"));
    EXPECT_TRUE(User().Texts().contains("Importen/uppdateringen av saldon ändrade bara ingående balans för konto 1930."))
        << User().Texts().join(u'|').toStdString();
    EXPECT_EQ(books.accounts.FindAccount(1930)->IBSALDO, 1325000_kr);
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666783.36_kr);

    // Beside a change that the list of changes shows, the opening balance is named once the changes are taken.
    update(file.replace("#IB 0 1930 1325000.00", "#IB 0 1930 1324000.00")
               .replace("#KONTO 1510 \"Kundfordringar\"", "#KONTO 1510 \"Kundfordringar Sverige\""));
    EXPECT_TRUE(User().Texts().contains("Uppdateringen ändrade också ingående balans för konto 1930."))
        << User().Texts().join(u'|').toStdString();
    EXPECT_EQ(books.accounts.FindAccount(1930)->IBSALDO, 1324000_kr);
    EXPECT_EQ(books.accounts.FindAccount(1510)->KONTONAMN, u"Kundfordringar Sverige");
}

// "Uppdatera saldo" on the accounts page, taken or given up in the list of files: the user is back on the accounts page, with the
// file's changes where it was taken, where the update left the user on "Min sida".
TEST(AccountsPage, TheUserIsBackOnThePageAfterAnUpdate)
{
    WiredFrame wired;
    Books& books = wired.example.books;
    const TempFolder sie;
    WriteLaterSieFile(sie, "#KONTO 1510 \"Kundfordringar\"", "#KONTO 1510 \"Kundfordringar Sverige\"");
    for (const bool taken : {false, true}) {
        ModalScript script(SieUpdateActions(taken));
        User().boxes.clear();
        if (taken)
            User().Answer(u"Nej");
        auto* page = wired.Show<CKontoDlg>(Page::Accounts);
        ASSERT_TRUE(page);
        page->GetItem<QAbstractButton>(CKontoDlg::UpdateBalancesButton)->click();
        for (int round = 0; round < 100 && (script.shown.size() < (taken ? 3 : 2) || QApplication::activeModalWidget()); ++round)
            QTest::qWait(20);
        QCoreApplication::processEvents();
        EXPECT_EQ(wired.ShownPage(), Page::Accounts) << taken << User().Texts().join(u'|').toStdString();
        EXPECT_EQ(books.accounts.FindAccount(1510)->KONTONAMN, taken ? u"Kundfordringar Sverige" : u"Kundfordringar") << taken;
    }
}

// "Uppdatera saldo" on the accounts page of a locked closing asks to unlock it, as the page's other changes do, where it offered the
// sources and then did nothing, the menu's updates being disabled there. Kept locked, the closing keeps its balances; unlocked, the
// update runs.
TEST(AccountsPage, AnUpdateOfALockedClosingAsksToUnlockIt)
{
    WiredFrame wired;
    Books& books = wired.example.books;
    const TempFolder sie;
    WriteLaterSieFile(sie, "#KONTO 1510 \"Kundfordringar\"", "#KONTO 1510 \"Kundfordringar Sverige\"");
    for (const bool unlocked : {false, true}) {
        books.closing.closingLocked.SetValue(1);
        ModalScript script(SieUpdateActions(true));
        User().boxes.clear();
        User().Answer(unlocked ? u"Ja" : u"Nej");
        if (unlocked)
            User().Answer(u"Nej");
        auto* page = wired.Show<CKontoDlg>(Page::Accounts);
        ASSERT_TRUE(page);
        page->GetItem<QAbstractButton>(CKontoDlg::UpdateBalancesButton)->click();
        for (int round = 0; round < 100 && (script.shown.size() < (unlocked ? 3 : 0) || QApplication::activeModalWidget()); ++round)
            QTest::qWait(20);
        QCoreApplication::processEvents();
        ASSERT_FALSE(User().boxes.empty()) << unlocked;
        EXPECT_EQ(User().boxes.front().text, u"Vallkoret är låst. Vill du låsa upp och börja ändra?") << unlocked;
        EXPECT_EQ(script.shown.size(), unlocked ? 3 : 0) << unlocked;
        EXPECT_EQ(books.closing.IsLocked(LockScope::Closing), !unlocked);
        EXPECT_EQ(books.accounts.FindAccount(1510)->KONTONAMN, unlocked ? u"Kundfordringar Sverige" : u"Kundfordringar") << unlocked;
    }
}

// An account that the user renamed on the chart page, updated from the bookkeeping's file: the list of changes shows the file's name in
// red, also on its first row, where the row chosen when the list opened showed no mark and the name was taken back unseen.
TEST(AccountsPage, AnUpdateMarksTheFilesNameOfARenamedAccount)
{
    WiredFrame wired;
    Books& books = wired.example.books;
    const TempFolder sie;
    sie.Write(u"senare.se", ReadTestFile(ExampleSiePath()));
    WriteSettingString(u"SiePath", sie.Path());
    books.accounts.FindAccount(1510)->KONTONAMN = "Kunder";
    int redInName = 0;
    QString named;
    ModalScript script({{CImportAnlComVilkenDlg::accountingTemplate,
                         [](CPDialog& question) { QTest::mouseClick(question.GetDlgItem(1000), Qt::LeftButton); }},
                        {CSieImportFileListDlg2::commandTemplate,
                         [](CPDialog& list) {
                             list.GetItem<CPList>(2096)->SetCurSel(0);
                             list.EndWithOK();
                         }},
                        {78, [&](CPDialog& changes) {
                             auto* rows = changes.GetItem<CPList>(1669);
                             named = rows->GetRowText(0);
                             const QModelIndex name = rows->model()->index(0, 1);
                             const QImage cell = rows->viewport()->grab(rows->visualRect(name)).toImage();
                             for (int y = 0; y < cell.height(); ++y)
                                 for (int x = 0; x < cell.width(); ++x) {
                                     const QColor pixel = cell.pixelColor(x, y);
                                     redInName += pixel.red() > 200 && pixel.green() < 90 && pixel.blue() < 90;
                                 }
                             static_cast<CChangedAccountsDlg&>(changes).OnApproveAll();
                         }}});
    User().Answer(u"Nej");
    auto* page = wired.Show<CKontoDlg>(Page::Accounts);
    ASSERT_TRUE(page);
    page->GetItem<QAbstractButton>(CKontoDlg::UpdateBalancesButton)->click();
    for (int round = 0; round < 100 && (script.shown.size() < 3 || QApplication::activeModalWidget()); ++round)
        QTest::qWait(20);
    QCoreApplication::processEvents();
    ASSERT_TRUE(script.shown.contains(78)) << User().Texts().join(u'|').toStdString();
    EXPECT_TRUE(named.startsWith(u"1510\tKundfordringar")) << named.toStdString();
    EXPECT_GT(redInName, 0);
    EXPECT_EQ(books.accounts.FindAccount(1510)->KONTONAMN, u"Kundfordringar");
}

// While a closing transaction is being entered, typed into or not, the basic data keep its voucher series and start numbers.
TEST(BasicDataPage, KeepsTheVoucherSeriesWhileATransactionIsEntered)
{
    WiredFrame wired;
    auto* page = wired.Show<CForetagsUppg>(Page::BasicData);
    ASSERT_TRUE(page);
    wired.frame.NavigateToPage(Page::Transactions);
    QCoreApplication::processEvents();
    ASSERT_TRUE(wired.frame.RunCommand(Cmd::New));
    QCoreApplication::processEvents();
    const QString refused = "Denna ändring kan ej genomföras eftersom en vallkorstransaktion är i ändra eller ny läge. Gå till "
                            "vallkorstransaktionerna, välj visa lista och prova igen.";
    for (const QStringView typed : {u"", u"Hyra"}) {
        QTest::keyClicks(QApplication::focusWidget(), typed.toString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        User().boxes.clear();
        for (const int control : {1786, 1787, 2670, 2671})
            EXPECT_FALSE(page->OnCtrlQueryChange(control, ChangeKind::Editing)) << control;
        EXPECT_EQ(User().Texts(), QStringList(4, refused)) << typed.toString();
    }
    EXPECT_TRUE(page->OnCtrlQueryChange(2654, ChangeKind::Editing));
}

// "Fönster", "Överlappande" on four windows of pages, in the smallest window and a larger one: each window stands whole within the
// area, a step further in than the one behind it, and is as large as the room that the front window's place leaves, so that each
// page has its buttons and texts whole, where Qt's cascade gave each window the few buttons' width its page asks for.
TEST(WindowMenu, CascadeLeavesEachPageTheRoomOfTheArea)
{
    WiredFrame wired;
    QTimer modals;
    QObject::connect(&modals, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    modals.start(100);
    for (const QSize size : {QSize(1024, 768 - 20), QSize(1366, 768 - 20)}) {
        wired.frame.resize(size);
        for (const int page : {Page::Appendices, Page::ClosingCheck, Page::Report, Page::BasicData})
            ASSERT_TRUE(wired.frame.NavigateToPage(page)) << page;
        QCoreApplication::processEvents();
        QMdiArea& area = wired.frame.WorkArea();
        ASSERT_EQ(area.subWindowList().size(), 4);
        ASSERT_TRUE(wired.frame.RunCommand(Cmd::CascadeWindows));
        QCoreApplication::processEvents();
        const QRect room = area.viewport()->rect();
        QPoint before(-1, -1);
        for (QMdiSubWindow* window : area.subWindowList(QMdiArea::StackingOrder)) {
            const QString name = QString("%1x%2 \"%3\"").arg(size.width()).arg(size.height()).arg(window->windowTitle());
            EXPECT_FALSE(window->isMaximized()) << qPrintable(name);
            EXPECT_TRUE(room.contains(window->geometry())) << qPrintable(name);
            EXPECT_GT(window->x(), before.x()) << qPrintable(name);
            EXPECT_GT(window->y(), before.y()) << qPrintable(name);
            before = window->pos();
            EXPECT_GE(window->width(), room.width() * 3 / 4) << qPrintable(name);
            EXPECT_GE(window->height(), room.height() * 3 / 4) << qPrintable(name);
            for (const QString& fault : FindLayoutFaults(*window->widget()))
                ADD_FAILURE() << qPrintable(name + ": " + fault);
        }
        EXPECT_EQ(area.subWindowList(QMdiArea::StackingOrder).last()->geometry().bottomRight(), room.bottomRight());
        for (QMdiSubWindow* window : area.subWindowList())
            window->showMaximized();
    }
}

// "Fönster" lists each open window by its number and its title as the window shows it: the page "Lås & Exportera" and an appendix
// that the user named "Maskiner & inventarier" keep their "&", and the number stays the entry's access key.
TEST(WindowMenu, ListsEachWindowByItsTitleAsItStands)
{
    WiredFrame wired;
    ASSERT_TRUE(wired.frame.NavigateToPage(Page::LockAndExport));
    auto* list = wired.Show<CVallKorBilDlg>(Page::Appendices);
    ASSERT_TRUE(list);
    CBlkData2* block = nullptr;
    for (int row = 0; row < list->GetTreeList().GetCount() && !block; ++row) {
        list->GetTreeList().SetCurSel(row);
        block = list->GetSelectedAppendix().block;
    }
    ASSERT_TRUE(block);
    block->SetName(QStringLiteral("Maskiner & inventarier"));
    ASSERT_TRUE(OpenAppendixNode(*wired.example.appendixTree.FindNode(*block)));
    QCoreApplication::processEvents();
    QMenu* windows = nullptr;
    for (QAction* menu : wired.frame.menuBar()->actions())
        if (menu->text() == u"&Fönster")
            windows = menu->menu();
    ASSERT_TRUE(windows);
    emit windows->aboutToShow();
    QStringList shown;
    QStringList keys;
    for (const QAction* item : windows->actions())
        if (!item->isSeparator() && item->isCheckable()) {
            shown << StripMnemonics(item->text());
            keys << QKeySequence::mnemonic(item->text()).toString();
        }
    const QList<QMdiSubWindow*> open = wired.frame.WorkArea().subWindowList();
    ASSERT_EQ(shown.size(), open.size());
    QStringList titles;
    for (int index = 0; index < open.size(); ++index) {
        titles << QString("%1 %2").arg(index + 1).arg(open[index]->windowTitle());
        EXPECT_EQ(keys[index], QString("Alt+%1").arg(index + 1)) << shown[index].toStdString();
    }
    EXPECT_EQ(shown, titles);
    EXPECT_TRUE(titles.join(u'|').contains(u"Lås & Exportera")) << titles.join(u'|').toStdString();
    EXPECT_TRUE(titles.join(u'|').contains(u"Maskiner & inventarier")) << titles.join(u'|').toStdString();
}

// F1 in each dialog that a menu command of the main window opens shows a topic about that dialog, one that names its buttons as they
// stand, not the first page of the help that answers a dialog without a topic of its own.
TEST(DialogHelp, EachDialogOfTheMenusHasATopicThatNamesItsButtons)
{
    WiredFrame wired;
    wired.frame.show();
    // Without the exchange server's module beside the program the send command shows only its warning, not its dialog.
    ASSERT_TRUE(GetExchangeServer() && GetExchangeServer()->IsAvailable()) << "the exchange server's module is missing";
    struct Case {
        int command;
        int dialog;
        const char* topic;
    };
    const Case cases[] = {
        {Cmd::MappingTable, 134, "kopplingstabell.md"},
        {Cmd::ShowResult, 135, "kontosammanstallning.md"},
        {Cmd::AccountAnalysis, 156, "kontosammanstallning.md"},
        {Cmd::UpdateFromSie, 220, "uppdatera-saldon.md"},
        {Cmd::OpenClosing, 202, "oppna-vallkor.md"},
        // Last, as sending closes the closing first.
        {Cmd::SendClosing, 207, "sakerhetskopia.md"},
    };
    for (const Case& test : cases) {
        std::optional<HelpShown> seen;
        const auto ask = [&seen](CPDialog& dialog) {
            seen = AskForHelp(dialog);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        };
        {
            ModalScript script({{test.dialog, ask}});
            wired.frame.RunCommand(test.command);
            QCoreApplication::processEvents();
        }
        // A window that stays open beside the pages.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<CPDialog*>(window);
            if (!seen && dialog && dialog->isVisible() && dialog->GetTemplateId() == test.dialog)
                ask(*dialog);
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(seen) << test.command << ": dialog " << test.dialog << " did not open: " << User().Texts().join(" | ").toStdString();
        EXPECT_EQ(seen->topic, QString(test.topic)) << test.dialog;
        EXPECT_EQ(seen->unnamed, QStringList()) << test.dialog;
    }
}

// Typing on a list opens the small search box above its column; F1 there shows the help of the window whose list it searches, here
// the opening of a closing, and not the first page of the help.
TEST(DialogHelp, TheSearchBoxOfAListHasTheHelpOfItsWindow)
{
    WiredFrame wired;
    wired.frame.show();
    constexpr int openClosing = 202, closingList = 9714, searchBox = 901;
    std::optional<HelpShown> seen;
    QString searched;
    ModalScript script({{openClosing, [&](CPDialog& dialog) {
                             QWidget* list = dialog.GetDlgItem(closingList);
                             ASSERT_TRUE(list);
                             list->setFocus();
                             QTest::keyClick(list, Qt::Key_2);
                             CPDialog* box = nullptr;
                             for (QWidget* window : QApplication::topLevelWidgets())
                                 if (auto* shown = qobject_cast<CPDialog*>(window);
                                     shown && shown->isVisible() && shown->GetTemplateId() == searchBox)
                                     box = shown;
                             if (box) {
                                 searched = box->windowTitle();
                                 seen = AskForHelp(*box);
                                 QTest::keyClick(box, Qt::Key_Escape);
                             }
                             dialog.reject();
                         }}});
    wired.frame.RunCommand(Cmd::OpenClosing);
    QCoreApplication::processEvents();
    ASSERT_TRUE(seen) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(searched, "Sök på kolumn: Vallkor");
    EXPECT_EQ(seen->topic, QString("oppna-vallkor.md"));
}

// F1 in the search box that typing on a list opens shows the help of the list's window in front of it, with the keyboard, so that
// Esc closes the help and not the window. The box closes as the help takes the keyboard, and it gave the keyboard back to the
// searched window after the help had come: the help stood behind, and the Esc that was meant for it closed the dialog.
TEST(DialogHelp, TheSearchBoxOfAListShowsItsHelpInFront)
{
    WiredFrame wired;
    struct RealHelp : Prompter {
        RealHelp(HelpSystem& help) : help(help), before(InstallPrompter(this)) {}
        ~RealHelp() override { InstallPrompter(before); }
        MessageAnswer ShowMessage(const MessageRequest& request) override { return before->ShowMessage(request); }
        void ShowHelp(int context, int pageContext) override { help.ShowContext(context, pageContext); }
        HelpSystem& help;
        Prompter* before;
    } realHelp(wired.help);
    const auto searchBox = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle().startsWith(u"Sök på kolumn: "))
                return window;
        return static_cast<QWidget*>(nullptr);
    };
    // The topic shown, and the title of the window that has the keyboard once the box has closed.
    const auto askInBox = [&](QWidget& list, Qt::Key typed) -> std::pair<QString, QString> {
        list.setFocus();
        QTest::keyClick(&list, typed);
        QCoreApplication::processEvents();
        if (!searchBox())
            return {"no search box", {}};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QTest::qWait(50);
        const HelpViewer& viewer = wired.help.Viewer();
        const QString topic = viewer.isVisible() && viewer.GetShownTopic() ? viewer.GetShownTopic()->fileName : QString();
        const QWidget* active = QApplication::activeWindow();
        return {searchBox() ? QString("the box is open") : topic, active ? active->windowTitle() : QString()};
    };
    const QString helpWindow = wired.help.Viewer().windowTitle();

    auto* page = wired.Show<CBaseDialog2>(Page::Accounts);
    ASSERT_TRUE(page);
    QWidget* grid = page->GetDlgItem(CKontoDlg::AccountGrid);
    ASSERT_TRUE(grid);
    const auto [pageTopic, pageActive] = askInBox(*grid, Qt::Key_1);
    EXPECT_EQ(pageTopic, "kontoplan.md");
    EXPECT_EQ(pageActive, helpWindow);
    wired.help.Viewer().hide();

    constexpr int openClosing = 202, closingList = 9714;
    std::pair<QString, QString> inDialog;
    ModalScript script({{openClosing, [&](CPDialog& dialog) {
                             QWidget* list = dialog.GetDlgItem(closingList);
                             ASSERT_TRUE(list);
                             inDialog = askInBox(*list, Qt::Key_2);
                             // The dialog stays open behind the help.
                             EXPECT_TRUE(dialog.isVisible());
                             dialog.reject();
                         }}});
    wired.frame.RunCommand(Cmd::OpenClosing);
    QCoreApplication::processEvents();
    EXPECT_EQ(inDialog.first, "oppna-vallkor.md");
    EXPECT_EQ(inDialog.second, helpWindow);
}

// The program settings, and the two settings of fonts that their buttons open: each has the settings' topic, which names its buttons
// and check boxes.
TEST(DialogHelp, TheSettingsAndTheirFontDialogsHaveTheSettingsTopic)
{
    WiredFrame wired;
    wired.frame.show();
    constexpr int settingsDialog = 101, reportFonts = 163, annualReportFonts = 812;
    std::map<int, HelpShown> seen;
    const auto ask = [&seen](CPDialog& dialog) {
        seen[dialog.GetTemplateId()] = AskForHelp(dialog);
        dialog.reject();
    };
    ModalScript script({{settingsDialog,
                         [&](CPDialog& settings) {
                             for (const int button : {CAppSetup::ReportFontSettings, CAppSetup::ReportProperties})
                                 static_cast<QAbstractButton*>(settings.GetDlgItem(button))->click();
                             ask(settings);
                         }},
                        {reportFonts, ask},
                        {annualReportFonts, ask}});
    wired.frame.RunCommand(Cmd::ProgramSettings);
    ASSERT_EQ(script.shown, QList<int>({settingsDialog, reportFonts, annualReportFonts})) << User().Texts().join(" | ").toStdString();
    for (const auto& [id, help] : seen) {
        EXPECT_EQ(help.topic, QString("programinstallningar.md")) << id;
        EXPECT_EQ(help.unnamed, QStringList()) << id;
    }
}

// The dialogs of the accounts: a new account from the accounts page, the account chooser of an appendix's account cell, the mapping
// table's search and print, and the list of changed balances that an update ends with. Each opens the topic of the page it serves.
TEST(DialogHelp, TheAccountsDialogsHaveTheTopicsOfTheirPages)
{
    WiredFrame wired;
    wired.frame.show();
    ASSERT_TRUE(wired.Show<CKontoDlg>(Page::Accounts));
    std::optional<HelpShown> created;
    {
        constexpr int createAccount = 160;
        ModalScript script({{createAccount, [&created](CPDialog& dialog) {
                                 created = AskForHelp(dialog);
                                 dialog.reject();
                             }}});
        wired.frame.RunCommand(Cmd::New);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(created) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(created->topic, QString("kontoplan.md"));
    EXPECT_EQ(created->unnamed, QStringList());

    const QList<CKontoplanKontoInfo> rows;
    CKontoSelectDlg chooser(CKontoSelectDlg::chooserTemplate, &wired.frame);
    CKontoSelectDlg search(CKontoSelectDlg::mappingTemplate, &wired.frame, &rows);
    CKopplingPrintDlg print(&wired.frame);
    CUpdateChangedKontoDlg changes(wired.example.books);
    const std::pair<CPDialog*, const char*> cases[] = {
        {&chooser, "kontoplan.md"}, {&search, "kopplingstabell.md"}, {&print, "kopplingstabell.md"}, {&changes, "uppdatera-saldon.md"}};
    for (const auto& [dialog, topic] : cases) {
        dialog->show();
        const HelpShown help = AskForHelp(*dialog);
        EXPECT_EQ(help.topic, QString(topic)) << dialog->GetTemplateId();
        EXPECT_EQ(help.unnamed, QStringList()) << dialog->GetTemplateId();
        dialog->hide();
    }
}

// The dialogs of the statement templates: a new row and its print properties, the rounding differences, the choice of templates to
// export, and the abbreviated income statement's settings. Each opens the templates' topic, which names its buttons; the distribution
// keys open the topic of the income statement by function.
TEST(DialogHelp, TheTemplatesDialogsHaveTheTemplatesTopic)
{
    WiredFrame wired;
    wired.frame.show();
    constexpr int newRow = 143, rowPrint = 815, rounding = 255, transfer = 214, abbreviated = 192;
    std::map<int, HelpShown> seen;
    const auto ask = [&seen](CPDialog& dialog) {
        seen[dialog.GetTemplateId()] = AskForHelp(dialog);
        dialog.reject();
    };
    const auto clickOn = [](CPDialog& page, int button) { static_cast<QAbstractButton*>(page.GetDlgItem(button))->click(); };
    auto* balance = wired.Show<CBrRrMallDlg>(Page::BalanceTemplate);
    ASSERT_TRUE(balance);
    balance->GetList().SetCurSel(1);
    {
        ModalScript script({{newRow,
                             [&](CPDialog& row) {
                                 constexpr int printProperties = 2859;
                                 clickOn(row, printProperties);
                                 ask(row);
                             }},
                            {rowPrint, ask},
                            {rounding, ask},
                            {transfer, ask}});
        wired.frame.RunCommand(Cmd::New);
        wired.frame.RunCommand(CBrRrMallDlg::RoundingDifferences);
        const int goOn = 1;
        User().Answer(goOn);
        clickOn(*balance, CBrRrMallDlg::ExportLink);
        QCoreApplication::processEvents();
    }
    // The abbreviated statement's settings are there while the income statement is abbreviated.
    wired.example.books.closing.incomeStatementType = IncomeStatementType::Abbreviated;
    auto* income = wired.Show<CBrRrMallDlg>(Page::IncomeTemplate);
    ASSERT_TRUE(income);
    {
        ModalScript script({{abbreviated, ask}});
        clickOn(*income, CBrRrMallDlg::AbbreviatedSettings);
    }
    QList<int> ids;
    for (const auto& [id, help] : seen) {
        ids << id;
        EXPECT_EQ(help.topic, QString("mallar.md")) << id;
        EXPECT_EQ(help.unnamed, QStringList()) << id;
    }
    EXPECT_EQ(ids, QList<int>({newRow, abbreviated, transfer, rounding, rowPrint})) << User().Texts().join(" | ").toStdString();

    // The distribution keys of the income statement by function have that statement's topic.
    CFordDlg keys(&wired.frame);
    keys.show();
    const HelpShown keysHelp = AskForHelp(keys);
    EXPECT_EQ(keysHelp.topic, QString("funktionsindelad.md"));
    EXPECT_EQ(keysHelp.unnamed, QStringList());
}

// The actions of a main appendix from the appendix list, Ctrl+Å: the choice of standard actions that opens first, and the list of the
// appendix's actions after it.
TEST(DialogHelp, TheAppendixActionsHaveTheActionsTopic)
{
    WiredFrame wired;
    auto* list = wired.Show<CVallKorBilDlg>(Page::Appendices);
    ASSERT_TRUE(list);
    for (int row = 0; row < list->GetTreeList().GetCount() && !list->GetSelectedAppendix().block; ++row)
        list->GetTreeList().SetCurSel(row);
    ASSERT_TRUE(list->GetSelectedAppendix().block);
    std::map<int, HelpShown> seen;
    ModalScript script({{142,
                         [&seen](CPDialog& dialog) {
                             seen[142] = AskForHelp(dialog);
                             dialog.EndWithOK();
                         }},
                        {136, [&seen](CPDialog& dialog) {
                             seen[136] = AskForHelp(dialog);
                             QTest::keyClick(&dialog, Qt::Key_Escape);
                         }}});
    wired.frame.RunCommand(Cmd::AppendixActions);
    ASSERT_EQ(script.shown, QList<int>({142, 136})) << User().Texts().join(" | ").toStdString();
    for (const auto& [id, help] : seen) {
        EXPECT_EQ(help.topic, QString("generella-atgarder.md")) << id;
        EXPECT_EQ(help.unnamed, QStringList()) << id;
    }
}

// The appendix list's "Åtgärder" on a row without a main appendix, as its group's, looked as if it could be pressed and did nothing.
TEST(AppendixActionsButton, IsOfferedOnlyForAMainAppendix)
{
    WiredFrame wired;
    auto* list = wired.Show<CVallKorBilDlg>(Page::Appendices);
    ASSERT_TRUE(list);
    list->GetTreeList().SetCurSel(0);
    ASSERT_FALSE(list->GetSelectedAppendix().block);
    EXPECT_FALSE(wired.frame.GetCommandState(Cmd::AccountActions).enabled);
    for (int row = 0; row < list->GetTreeList().GetCount() && !list->GetSelectedAppendix().block; ++row)
        list->GetTreeList().SetCurSel(row);
    ASSERT_TRUE(list->GetSelectedAppendix().block);
    EXPECT_TRUE(wired.frame.GetCommandState(Cmd::AccountActions).enabled);
}

namespace {

// The choice of a source answered with its file button, and the list of files that follows closed by Escape, each asked for its help
// on the way.
std::map<int, std::function<void(CPDialog&)>> HelpOfSourceThenFiles(std::map<int, HelpShown>& seen, int sourceTemplate, int filesTemplate)
{
    return {{sourceTemplate,
             [&seen, sourceTemplate](CPDialog& question) {
                 seen[sourceTemplate] = AskForHelp(question);
                 const int fileButton = 1000;
                 QTest::mouseClick(question.GetDlgItem(fileButton), Qt::LeftButton);
             }},
            {filesTemplate, [&seen, filesTemplate](CPDialog& files) {
                 seen[filesTemplate] = AskForHelp(files);
                 QTest::keyClick(&files, Qt::Key_Escape);
             }}};
}

} // namespace

// The fixed-asset import from the file menu: the choice of its source, and the register's exported files after "Exporterad fil".
TEST(DialogHelp, TheFixedAssetImportHasATopicOfItsOwn)
{
    WiredFrame wired;
    std::map<int, HelpShown> seen;
    ModalScript script(HelpOfSourceThenFiles(seen, CImportAnlComVilkenDlg::registerTemplate, 190));
    wired.frame.RunCommand(Cmd::ImportFixedAssets);
    ASSERT_EQ(script.shown, QList<int>({CImportAnlComVilkenDlg::registerTemplate, 190})) << User().Texts().join(" | ").toStdString();
    for (const auto& [id, help] : seen) {
        EXPECT_EQ(help.topic, QString("inventarier-import.md")) << id;
        EXPECT_EQ(help.unnamed, QStringList()) << id;
    }
}

// "Uppdatera saldo" on the accounts page: the choice of where the balances come from, and the list of SIE files after "SIE-fil ...".
TEST(DialogHelp, TheAccountsPagesUpdateHasTheUpdatesTopic)
{
    WiredFrame wired;
    auto* page = wired.Show<CKontoDlg>(Page::Accounts);
    ASSERT_TRUE(page);
    wired.example.books.closing.accountingProgram = AccountingProgram::Pallas;
    std::map<int, HelpShown> seen;
    ModalScript script(HelpOfSourceThenFiles(seen, CImportAnlComVilkenDlg::accountingTemplate, 220));
    page->GetItem<QAbstractButton>(CKontoDlg::UpdateBalancesButton)->click();
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    ASSERT_EQ(script.shown, QList<int>({CImportAnlComVilkenDlg::accountingTemplate, 220})) << User().Texts().join(" | ").toStdString();
    for (const auto& [id, help] : seen) {
        EXPECT_EQ(help.topic, QString("uppdatera-saldon.md")) << id;
        EXPECT_EQ(help.unnamed, QStringList()) << id;
    }
}

// The dialogs that the settings, the board, the deleting commands, a proposed closing transaction, a template's check and the links to
// the accounting program and to the fixed-asset register open, and the calculator, the system information and the about box: each has
// the topic of the window it belongs to, or one of its own, which names its words.
TEST(DialogHelp, TheDialogsOfTheSettingsBoardDeletingProposalsChecksLinksAndToolsHaveTheirTopics)
{
    WiredFrame wired;
    wired.frame.show();
    CProcDlg rates;
    CStyrelseKontaktDlg member(&wired.frame);
    member.contact.firstName = u"Anna";
    member.contact.lastName = u"Berg";
    CDeleteDlg companies(wired.example.books, &wired.frame);
    companies.kind = FolderKind::Company;
    CTransDlg proposal(CTransDlg::ProposalTemplate, &wired.frame);
    CCheckDeklDlg templateCheck(&wired.frame);
    templateCheck.SetTemplateCheck(true, false);
    CSelectAccountingPrgDlg program(wired.example.books, &wired.frame);
    CImportTorvDlg ledgers(&wired.frame);
    const std::vector<CForetagsInfo> registerCompanies{
        {.orgNo = QStringLiteral("559999-0016"), .name = QStringLiteral("Björkängen"), .id = 7}};
    CImportAnlComDlg registerCompany(registerCompanies, wired.frame.Data(), &wired.frame);
    CCalculatorDlg calculator;
    CSystemInfoDlg systemInfo;
    CAboutDlg about;
    const std::pair<CPDialog*, const char*> cases[] = {{&rates, "programinstallningar.md"}, {&member, "grunduppgifter-arsredovisning.md"},
                                                       {&companies, "oppna-vallkor.md"},    {&proposal, "transaktioner.md"},
                                                       {&templateCheck, "mallar.md"},       {&program, "uppdatera-saldon.md"},
                                                       {&ledgers, "uppdatera-saldon.md"},   {&registerCompany, "inventarier-import.md"},
                                                       {&calculator, "raknare.md"},         {&systemInfo, "systeminfo.md"},
                                                       {&about, "om-programmet.md"}};
    for (const auto& [dialog, topic] : cases) {
        ShowActive(*dialog);
        const HelpShown help = AskForHelp(*dialog);
        EXPECT_EQ(help.topic, QString(topic)) << dialog->GetTemplateId();
        EXPECT_EQ(help.unnamed, QStringList()) << dialog->GetTemplateId();
        dialog->hide();
    }
}

// The account analysis beside the closing transactions' page shows the account as the user books on it and deletes what was booked:
// its balance, and the vouchers it lists, whose rows the voucher card shows.
TEST(AccountAnalysis, FollowsTheClosingTransactionsBookedAndDeletedWhileItIsOpen)
{
    WiredFrame wired;
    Books& books = wired.example.books;
    wired.frame.settings.askBeforeStartModify = false;
    ASSERT_TRUE(wired.frame.RunCommand(Cmd::AccountAnalysis));
    CTrackKontoDlg* analysis = CTrackKontoDlg::OpenWindow();
    ASSERT_TRUE(analysis);
    analysis->SelectAccount(6570);
    const QString balance = analysis->GetItemText(CTrackKontoDlg::Balance);
    const int vouchers = analysis->TransactionList().GetCount();
    const CNum2 before = books.accounts.GetBalance(6570);

    wired.frame.NavigateToPage(Page::Transactions);
    QCoreApplication::processEvents();
    CTransDialogView* view = CTransDialogView::Open();
    ASSERT_TRUE(view);
    ASSERT_TRUE(wired.frame.RunCommand(Cmd::New));
    CTransGridData& grid = view->EditDialog()->GridData();
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(CTransGridData::Account), "6570"));
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(CTransGridData::Debit), "300"));
    ASSERT_TRUE(grid.SetCellText(1, grid.ColumnOf(CTransGridData::Account), "1930"));
    ASSERT_TRUE(wired.frame.RunCommand(Cmd::SaveRecord));
    QCoreApplication::processEvents();
    ASSERT_EQ(books.accounts.GetBalance(6570), before + CNum2(300));
    EXPECT_EQ(analysis->GetItemText(CTrackKontoDlg::Balance), CTrackKontoDlg::BalanceText(before + CNum2(300)));
    ASSERT_EQ(analysis->TransactionList().GetCount(), vouchers + 1);

    ASSERT_TRUE(wired.frame.RunCommand(Cmd::UndoRecord));
    ASSERT_TRUE(wired.frame.RunCommand(Cmd::ToggleList));
    ASSERT_TRUE(view->IsListMode());
    CPList* list = view->ListDialog()->findChild<CPList*>();
    ASSERT_TRUE(list);
    list->SetCurSel(list->GetCount() - 1);
    User().Answer(1);
    ASSERT_TRUE(wired.frame.RunCommand(Cmd::Delete));
    QCoreApplication::processEvents();
    ASSERT_EQ(books.accounts.GetBalance(6570), before);
    EXPECT_EQ(analysis->GetItemText(CTrackKontoDlg::Balance), balance);
    ASSERT_EQ(analysis->TransactionList().GetCount(), vouchers);
    for (int row = 0; row < vouchers; ++row) {
        analysis->TransactionList().SetCurSel(row);
        analysis->OnCtrlCommitted(CTrackKontoDlg::Transactions);
        EXPECT_GT(analysis->Card().GetCount(), 0) << row;
    }
    CTrackKontoDlg::CloseWindow();
}

// F4 on a transaction's account cell opens its list of accounts and closes it again, as on the page's other drop-downs, where it
// used to leave the cell for the navigation window.
TEST(TransactionsPage, F4OpensTheAccountListOfTheCellBeingTyped)
{
    WiredFrame wired;
    wired.frame.NavigateToPage(Page::Transactions);
    QCoreApplication::processEvents();
    CTransDialogView* view = CTransDialogView::Open();
    ASSERT_TRUE(view);
    ASSERT_TRUE(wired.frame.RunCommand(Cmd::New));
    QCoreApplication::processEvents();
    CPGrid* grid = view->EditDialog()->findChild<CPGrid*>();
    ASSERT_TRUE(grid);
    ClickCell(*grid, 0, view->EditDialog()->GridData().ColumnOf(CTransGridData::Account));
    QWidget* field = QApplication::focusWidget();
    ASSERT_TRUE(field && grid->isAncestorOf(field));
    QTest::keyClick(field, Qt::Key_F4);
    EXPECT_TRUE(CPBaseComboDialog::OpenDropDown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    EXPECT_FALSE(CPBaseComboDialog::OpenDropDown());
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// "Nästa >" and "< Föregående" walk the pages in the order of the navigation tree, across the groups too: from a group's last page
// to the next group's first page and back to its last, whichever page of a group the user chose last, so that no page is passed over.
TEST(PageButtons, WalkEveryPageInTheOrderOfTheTreeBothWays)
{
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        WiredFrame wired(rules);
        // The statement by function in the K3 closing.
        const bool byFunction = rules == RuleSet::K3;
        if (byFunction) {
            wired.example.books.closing.incomeStatementType = IncomeStatementType::ByFunction;
            wired.frame.RefreshNavigationTree();
        }
        ASSERT_TRUE(IsControlBalanceSheetOffered(wired.frame.Data()));
        int printCentres = 0;
        wired.frame.commands.Add(Cmd::PrintCentre, [&] { ++printCentres; });
        const auto settle = [] {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        // A page of each group chosen before, as when the user has been at work in them.
        for (const int page : {Page::Accounts, Page::AccountSummary, Page::Report, Page::ClosingCheck}) {
            wired.frame.NavigateToPage(page);
            settle();
        }
        const QList<int> pages{Page::StartFront,    Page::BasicData,       Page::ReportBasicData,
                               Page::Accounts,      Page::BalanceTemplate, byFunction ? Page::FunctionTemplate : Page::IncomeTemplate,
                               Page::ClosingFront,  Page::Appendices,      Page::GeneralActions,
                               Page::Transactions,  Page::AccountSummary,  Page::ReportFront,
                               Page::Report,        Page::ReportActions,   Page::FinishFront,
                               Page::ClosingCheck,  Page::Signing,         Page::Submission,
                               Page::LockAndExport, Page::ControlBalance};
        const auto walk = [&](int command, qsizetype steps) {
            QList<int> shown{wired.ShownPage()};
            for (qsizetype step = 0; step < steps && wired.frame.GetCommandState(command).enabled; ++step) {
                wired.frame.RunCommand(command);
                settle();
                if (wired.ShownPage() == shown.back())
                    break;
                shown << wired.ShownPage();
            }
            return shown;
        };
        wired.frame.NavigateToPage(Page::StartFront);
        settle();
        // Past the last page lies "Utskrifter", which opens the print centre.
        EXPECT_EQ(walk(Cmd::NextPage, pages.size() - 1), pages) << static_cast<int>(rules);
        EXPECT_EQ(printCentres, 0);
        QList<int> backwards(pages.rbegin(), pages.rend());
        // Before the first group lies the start page.
        backwards << Page::Home;
        EXPECT_EQ(walk(Cmd::PreviousPage, pages.size()), backwards) << static_cast<int>(rules);
    }
}
