#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "app/base/views/PMDIChildWnd.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/all/AllForms.h"
#include "blocks/ui/AppendixList.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkView.h"
#include "blocks/ui/fixtures/AppendixListFixture.h"
#include "blocks/ui/fixtures/ShownBlock.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KontoSelectDlg.h"
#include "closing/ui/checks/CheckCommands.h"
#include "closing/ui/printouts/BilageForteckning.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "print/ui/PrintCentralDlg.h"
#include "print/ui/PrintCommands.h"
#include "support/ScriptedUser.h"

#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An appendix of the example closing in its window, with the chart of accounts as the program wires it.
class AppendixWiring : public testing::Test {
protected:
    AppendixWiring() : list(frame.OpenList()), tree(frame.Data().appendixTree) { RegisterAccounts(frame); }

    // The list's sample form, or the summary, which asks for an account that the chart lacks.
    void Open(BlockKind kind = SampleList::blockKind)
    {
        node = &tree.AddSubAppendix(frame.MainOf(AppendixListFrame::receivablesRow), "Fordringar", kind);
        ASSERT_TRUE(OpenAppendixNode(*node));
        view = dynamic_cast<CBlkView*>(frame.GetActiveChildView());
        ASSERT_TRUE(view);
    }

    QString Ledger() const { return node->GetBlock()->FindCell(HeaderCell::Account)->GetDisplayText(); }

    AppendixListFrame frame;
    CVallKorBilDlg& list;
    CBilageTreeNodePtrList& tree;
    CBilageNodeInfo* node = nullptr;
    CBlkView* view = nullptr;
};

// The chart of accounts' chooser, filled in as the user would: the account's number, then "Överför".
auto Choose(QString number)
{
    return [number](CPDialog& dialog) {
        dialog.SetItemText(CKontoSelectDlg::Number, number);
        dialog.EndWithOK();
    };
}

TEST_F(AppendixWiring, ChoosesAndCreatesAccountsIntoTheCellThroughTheChartOfAccounts)
{
    Open();
    view->GetDocument().GoToCell(HeaderCell::Account);
    ASSERT_TRUE(frame.GetCommandState(Cmd::ChooseAccount).enabled);
    ASSERT_TRUE(frame.GetCommandState(Cmd::CreateAccount).enabled);
    {
        ModalScript script({{CKontoSelectDlg::chooserTemplate, Choose(u"1930"_s)}});
        ASSERT_TRUE(frame.RunCommand(Cmd::ChooseAccount));
        EXPECT_EQ(script.shown, QList<int>{CKontoSelectDlg::chooserTemplate});
    }
    EXPECT_EQ(Ledger(), "1930");

    // Cancelled, the creation leaves the cell as it was; elsewhere the command keeps creating an account without a cell.
    {
        ModalScript script(std::map<int, std::function<void(CPDialog&)>>{});
        ASSERT_TRUE(frame.RunCommand(Cmd::CreateAccount));
        EXPECT_EQ(script.shown.size(), 1);
    }
    EXPECT_EQ(Ledger(), "1930");
    view->GetDocument().GoToCell(SampleList::Texts);
    EXPECT_FALSE(frame.GetCommandState(Cmd::ChooseAccount).enabled);
}

// "Visa senast använda bilaga" is there once an appendix has been used, and checked while its window is the active one.
// Tab goes through the header as it reads, the appendix number, the title and the account, and from the account on into the form.
TEST_F(AppendixWiring, TabGoesFromTheHeaderAccountOnIntoTheForm)
{
    RegisterBlockKinds();
    Open(BlockKind::Blk003);
    view->GetDocument().GoToCell(HeaderCell::AppendixNumber);
    QList<CellId> visited{view->GetEdit().cellId};
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(&view->GetEdit(), Qt::Key_Tab);
        visited << view->GetEdit().cellId;
    }
    EXPECT_EQ(visited, (QList<CellId>{HeaderCell::AppendixNumber, HeaderCell::Title, HeaderCell::Account, 1000}));
    QTest::keyClick(&view->GetEdit(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(view->GetEdit().cellId, HeaderCell::Account);
}

TEST_F(AppendixWiring, TheRecentAppendixIsCheckedWhileItsWindowIsActive)
{
    EXPECT_FALSE(frame.GetCommandState(Cmd::RecentAppendix).enabled);
    Open();
    EXPECT_TRUE(frame.GetCommandState(Cmd::RecentAppendix).enabled);
    EXPECT_TRUE(frame.GetCommandState(Cmd::RecentAppendix).checkable);
    EXPECT_TRUE(frame.GetCommandState(Cmd::RecentAppendix).checked);
    frame.GetActiveChildWindow()->close();
    QCoreApplication::processEvents();
    ASSERT_NE(frame.GetActiveChildView(), nullptr);
    EXPECT_FALSE(frame.GetActiveChildView()->GetShownBlock());
    EXPECT_TRUE(frame.GetCommandState(Cmd::RecentAppendix).enabled);
    EXPECT_FALSE(frame.GetCommandState(Cmd::RecentAppendix).checked);
}

TEST_F(AppendixWiring, AnAccountThatIsMissingIsChosenInTheChartOfAccounts)
{
    Open(SampleSummary::blockKind);
    view->GetDocument().GoToCell(HeaderCell::Account);
    User().Answer(u"Ja");
    ModalScript script({{CKontoSelectDlg::chooserTemplate, Choose(u"1930"_s)}});
    TypeIntoCell(*view, u"1931"_s);
    EXPECT_EQ(User().LastText(), "Konto '1931' finns inte. Vill du välja/skapa ett konto i kontoplanen?");
    EXPECT_EQ(script.shown, QList<int>{CKontoSelectDlg::chooserTemplate});
    EXPECT_EQ(Ledger(), "1930");
}

TEST_F(AppendixWiring, TheAccountAnalysisFollowsTheAccountCellAndTheListTheTitle)
{
    Open();
    QList<int> followed;
    frame.commands.AddRequest<int>(Cmd::TrackAccount, [&](int& account) {
        followed.append(account);
        return true;
    });
    ASSERT_TRUE(node->GetBlock()->SetCellText(HeaderCell::Account, u"1930"_s, Edit::Modified));
    view->GetDocument().GoToCell(SampleList::Texts);
    view->GetDocument().GoToCell(HeaderCell::Account);
    EXPECT_TRUE(followed.contains(1930));

    // The list that the main window shows is asked to show the new title.
    struct CountedList : IAppendixList {
        CurrentAppendix GetSelectedAppendix() const override { return {}; }
        void Reselect() override { ++reselected; }
        int reselected = 0;
    } counted;
    frame.appendixList = &counted;
    EXPECT_TRUE(node->GetBlock()->SetCellText(HeaderCell::Title, u"Kundfordringar"_s, Edit::Modified));
    frame.appendixList = &list;
    EXPECT_GE(counted.reselected, 1);
}

// A title typed into the appendix names its window too, as it names the band above the page.
TEST_F(AppendixWiring, TheWindowsCaptionFollowsTheTitleTypedIntoTheAppendix)
{
    Open();
    const QWidget* window = view->GetParentFrame();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), view->GetDocument().GetTitle());
    view->GetDocument().GoToCell(HeaderCell::Title);
    TypeIntoCell(*view, u"Kundfordringar"_s);
    view->GetDocument().GoToCell(SampleList::Texts);
    EXPECT_EQ(view->GetDocument().GetTitle(), u"Kundfordringar"_s);
    EXPECT_EQ(window->windowTitle(), u"Kundfordringar"_s);
}

// Stands in for the desktop's PDF viewer.
struct PdfViewer : IPrintRunDesktop {
    PdfViewer() { SetPrintRunDesktop(this); }
    ~PdfViewer() override { SetPrintRunDesktop(nullptr); }
    Q_DISABLE_COPY_MOVE(PdfViewer)
    bool OpenPdf(const QString& path) override
    {
        pages.append(PdfPageTexts(path).join(u"\f"));
        return true;
    }
    void OpenFolder(const QString&) override {}
    QStringList pages; // of each file shown, parted by form feeds
};

// "Skriv ut bilaga (PDF)..." waits for an appendix; what it shows is tested with the print centre's commands.
TEST_F(AppendixWiring, OffersTheCurrentAppendixAsAPdfOnceOneIsChosen)
{
    RegisterPrintCentre(frame);
    EXPECT_FALSE(frame.GetCommandState(Cmd::PrintAppendix).enabled) << "no appendix is chosen";
    Open(SampleSummary::blockKind);
    list.SelectNode(*node);
    EXPECT_TRUE(frame.GetCommandState(Cmd::PrintAppendix).enabled);
}

// The print button in an appendix's own window, as on the appendix list, opens the print centre on the appendices with that appendix
// as the current one.
TEST_F(AppendixWiring, ThePrintButtonInAnAppendixWindowChoosesTheAppendices)
{
    RegisterPrintCentre(frame);
    Open(SampleSummary::blockKind);
    bool appendicesChosen = false;
    int currentKind = -1;
    ModalScript script({{195, [&](CPDialog& page) {
                             const CPrintList& printList = dynamic_cast<CPrintCentralDlg&>(page).GetPrintList();
                             appendicesChosen = printList.appendices.Vald;
                             currentKind = printList.appendices[CBilagePrintInfoData::CurrentBlockKind].GetValue();
                             page.EndDialog(IdCancel);
                         }}});
    ASSERT_TRUE(frame.RunCommand(Cmd::PrintCentreButton));
    EXPECT_EQ(script.shown, QList<int>{195});
    EXPECT_TRUE(appendicesChosen);
    EXPECT_EQ(currentKind, int(SampleSummary::blockKind));
}

// The print centre's appendices, control balance sheet and closing check, which the folders of those pages queue.
TEST_F(AppendixWiring, ThePrintCentrePrintsTheAppendicesTheControlBalanceSheetAndTheCheck)
{
    RegisterPrintCentre(frame);
    RegisterClosingChecks(frame);
    FakePrintHost host;
    PdfViewer viewer;
    Open(SampleSummary::blockKind);

    CPrintList printList;
    printList.Reset();
    for (const PrintKindRow& row : PrintKindRows())
        printList.Get(row.kind).Vald = false;
    using Bil = CBilagePrintInfoData;
    printList.appendices.Vald = true;
    printList.appendices[Bil::Index] = 1;
    printList.appendices[Bil::Appendices] = 1;
    printList.appendices[Bil::WithActions] = 1;
    printList.appendices[Bil::Selection] = Bil::AllAppendices;
    printList.controlBalanceSheet.Vald = true;
    printList.closingCheck.Vald = true;
    PrintRun run(printList, frame.Data());
    ASSERT_EQ(run.Run(PrintOutput::ShownPdf), RunOutcome::Done);
    ASSERT_EQ(viewer.pages.size(), 1);
    const QStringList pages = viewer.pages[0].split(u'\f');
    const auto printed = [&](QStringView text) {
        return std::ranges::any_of(pages, [&](const QString& page) { return page.contains(text); });
    };
    ASSERT_GE(pages.size(), 4);
    EXPECT_TRUE(pages.front().contains(u"Kontrollbalansräkning"));
    EXPECT_TRUE(printed(u"Vallkorsbilagor för räkenskapsåret 2025-01-01 - 2025-12-31 Innehåll")) << "the index";
    EXPECT_TRUE(printed(u"Fordringar 1 Datum")) << "the summary's page";
    EXPECT_TRUE(pages.back().startsWith(u"Vallkorskontroll")) << pages.back().toStdString();
}

// The shipped templates have a row "Råvaror och förnödenheter" in the balance sheet and another in the income statement: with a main
// appendix of each, the index names the statement of each, as it prints their headings alone. The balance sheet's long-term and
// short-term "Övriga skulder till kreditinstitut" name the heading that each stands under, as the appendix list does.
TEST_F(AppendixWiring, TheIndexTellsAppendicesOfOneTitleApart)
{
    tree.BuildIncomeStatementAppendices();
    CBilageForteckning index(frame.Data());
    QStringList lines;
    for (const QStringList& page : PrintedLines(index, CBilageForteckning::MainAppendicesOnly))
        lines << page;
    const auto numbered = [&lines](const QString& title) {
        return std::ranges::count_if(
            lines, [&title](const QString& line) { return line.startsWith(title + " | ") && line.mid(title.size() + 3).toInt() > 0; });
    };
    EXPECT_EQ(numbered(u"Råvaror och förnödenheter (balansräkning)"_s), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(numbered(u"Råvaror och förnödenheter (resultaträkning)"_s), 1);
    EXPECT_EQ(numbered(u"Råvaror och förnödenheter"_s), 0);
    EXPECT_EQ(numbered(u"Övriga skulder till kreditinstitut (Långfristiga skulder)"_s), 1);
    EXPECT_EQ(numbered(u"Övriga skulder till kreditinstitut (Kortfristiga skulder)"_s), 1);
    EXPECT_EQ(numbered(u"Övriga skulder till kreditinstitut"_s), 0);
    EXPECT_EQ(numbered(u"Kassa och bank"_s), 1) << "a title of one statement stands alone";
    EXPECT_EQ(numbered(u"Nettoomsättning"_s), 1);
}

// The shipped templates' long titles, as "Övriga skulder till kreditinstitut (Långfristiga skulder)", in a larger report font between
// the program's margins: each ends a blank before its number, going on on a further line where it is too long, with none of its words
// lost.
TEST_F(AppendixWiring, TheIndexKeepsLongTitlesWholeAndClearOfTheirNumbersInALargerReportFont)
{
    tree.BuildIncomeStatementAppendices();
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    const ReportFont shippedFont = GetReportFont();
    for (const int points : {12, 14}) {
        SCOPED_TRACE(std::to_string(points) + " points");
        SetReportFont({shippedFont.face, points});
        CBilageForteckning index(frame.Data());
        const std::vector<RecordedPage> pages = PrintedPages(index, CBilageForteckning::MainAppendicesOnly);
        SetReportFont(shippedFont);
        SavePagePictures(pages, QString("appendix-index-%1pt").arg(points));
        EXPECT_GT(ExpectGapsBetweenColumns(pages), 10);
        QStringList words;
        for (const RecordedPage& page : pages)
            for (const QString& line : TextLines(page))
                words << line.split(u' ', Qt::SkipEmptyParts);
        for (const QString& word : u"Övriga skulder till kreditinstitut (Långfristiga skulder)"_s.split(u' '))
            EXPECT_TRUE(words.contains(word)) << word.toStdString();
    }
}

// The appendix list holds two titles that differ only in case for one, so the index tells them apart across the statements too.
TEST_F(AppendixWiring, TheIndexTellsApartTitlesThatDifferOnlyInCase)
{
    tree.BuildIncomeStatementAppendices();
    QList<CBilageNodeInfo*> named;
    for (CBilageNodeInfo& node : tree.Nodes())
        if (node.IsMainAppendix() && node.ShownName() == u"Råvaror och förnödenheter")
            named << &node;
    ASSERT_EQ(named.size(), 2);
    CBilageNodeInfo& income = *named.last();
    const qsizetype tab = income.text.indexOf(u'\t');
    income.text = u"RÅVAROR OCH FÖRNÖDENHETER"_s + (tab < 0 ? QString() : income.text.mid(tab));
    CBilageForteckning index(frame.Data());
    QStringList lines;
    for (const QStringList& page : PrintedLines(index, CBilageForteckning::MainAppendicesOnly))
        lines << page;
    const auto printed = [&lines](const QString& title) {
        return std::ranges::count_if(lines, [&title](const QString& line) { return line.startsWith(title + " | "); });
    };
    EXPECT_EQ(printed(u"Råvaror och förnödenheter (balansräkning)"_s), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(printed(u"RÅVAROR OCH FÖRNÖDENHETER (resultaträkning)"_s), 1);
}

} // namespace
