/*
 * Breaks an example closing on purpose and follows what the closing check finds out to the start
 * pages, the check page and the pages where the fault is put right. A test registers the pages it
 * needs on a frame, alters the books or appendices, and only then opens the page, which reads the
 * altered data. From there it selects a finding's row and goes to its target or marks it done,
 * with the event loop run before windows are looked at. The note test activates a finding made by
 * hand, and the year-result test has no window: it calls one check function on two example
 * closings.
 */
#include "Util/PUtil/values/Format.h"
#include "app/base/fixtures/TestFrame.h"
#include "app/main/Registration.h"
#include "app/main/fixtures/BookedProposal.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "closing/checks/AppendixGroupChecks.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/checks/fixtures/CompletedReport.h"
#include "closing/store/BokfData.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KopplingDlg.h"
#include "closing/ui/checks/CheckCommands.h"
#include "closing/ui/checks/CheckDeklDlg.h"
#include "closing/ui/checks/CheckNavigator.h"
#include "closing/ui/program/GrundStartSidaDlg.h"
#include "closing/ui/program/ProgramCommands.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/start/StartPage.h"
#include "closing/ui/transactions/TransDialogView.h"
#include "closing/ui/transactions/TransDlg.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/ui/ArDlg.h"
#include "report/ui/ReportPages.h"
#include "support/SourceFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The start pages as the program wires them: the closing check serves their summaries and counts.
TEST(ClosingCheckWiring, TheStartPagesShowWhatTheCheckFinds)
{
    TestFrame frame;
    RegisterProgramPages(frame);
    RegisterStartPages(frame);
    RegisterClosingChecks(frame);
    // The account is taken by reference, so its own name and balance build the expected line below
    // and the test holds no figures of the example. Without a base account it is one that the
    // check reports, which has to be so before the pages open.
    CKonto& account = *frame.GetBooks().accounts.FindAccount(6072);
    account.BASKONTO = 0;

    auto& start = frame.Open<CGrundStartSidaDlg>(Page::StartFront);
    start.RefreshData();
    EXPECT_EQ(start.GetItemText(CGrundStartSidaDlg::MappingLine1), "Konton med saldon som inte är kopplade till något baskonto 6072 " +
                                                                       account.KONTONAMN + Format(u": %E kr", CNum2(account.BOKSALDO)));

    // The second start page gives the check's result as a sentence and a button. The count is left
    // out of the comparison, so other findings in the example may come and go.
    auto& home = frame.Open<CStartSidaDlg>(Page::Home);
    EXPECT_TRUE(home.GetItemText(CStartSidaDlg::CheckText).startsWith(u"innehåller "));
    EXPECT_TRUE(home.GetDlgItem(CStartSidaDlg::Check)->isEnabled());
}

// On a page of a 1600 pixels wide window, the description of a finding stands whole: the text beside it gives it room.
TEST(ClosingCheckWiring, TheCheckPageShowsTheDescriptionWhole)
{
    TestFrame frame;
    RegisterClosingChecks(frame);
    frame.GetBooks().accounts.FindAccount(6072)->BASKONTO = 0;
    auto& check = frame.Open<CCheckDeklDlg>(Page::ClosingCheck);
    // The page is narrower than the window by what stands beside it. The resize only takes effect
    // on the columns once pending events have run, so the widths are read after that.
    check.resize(1300, 800);
    QCoreApplication::processEvents();
    const CCheckDeklList& list = check.GetList();
    const QString description = u"Konton med saldon som inte är kopplade till något baskonto"_s;
    int row = 0;
    // The count is tested first, so no cell is read past the last row. A description that is
    // nowhere leaves row equal to the count, which the assertion below reports.
    while (row < list.GetCount() && list.GetCellText(row, 2) != description)
        ++row;
    ASSERT_LT(row, list.GetCount()) << "the unmapped account is found";
    const QRect cell = list.visualRect(list.model()->index(row, 2));
    // Strictly wider than the bare text, since a cell that measured exactly the same would have
    // nothing left for its padding.
    EXPECT_GT(cell.width(), list.fontMetrics().horizontalAdvance(description)) << cell.width();
    EXPECT_GE(list.columnWidth(3), cell.width()) << "the text keeps as much room";
    // The four columns fill the viewport to the pixel: none is pushed out of sight and no strip is
    // left over.
    EXPECT_EQ(list.columnWidth(0) + list.columnWidth(1) + list.columnWidth(2) + list.columnWidth(3), list.viewport()->width());
}

// "Gå till" of an unbalanced closing transaction, from the check page to that transaction on its page.
TEST(ClosingCheckWiring, GoToLeadsToTheTransactionOfTheFinding)
{
    TestFrame frame;
    RegisterClosingChecks(frame);
    RegisterClosingTransactions(frame);
    Books& books = frame.GetBooks();
    // The example's own transactions go first, so that the one made unbalanced below is the only
    // one the check can find.
    books.transactions.RemoveAll();
    for (const auto& [text, credit] : {std::pair{"Balanserad", 100}, std::pair{"Obalanserad", 90}}) {
        CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
        transaction.text = QString::fromUtf8(text);
        // Both transactions debit 6570 with 100. The first credits 1930 with 100 and sums to 0;
        // the second credits 90 and is left with 10, which is the finding.
        for (const auto& [account, amount] : {std::pair{6570, 100}, std::pair{1930, -credit}}) {
            CTransRad row;
            row.account = account;
            row.voucherNumber = transaction.number;
            row.SetAmount(CNum2(amount));
            transaction.rows.push_back(row);
        }
    }
    // The rows were pushed straight into the transactions, so the recalculation has to wait for
    // the last of them and come before the page runs the check.
    books.transactions.RecalculateAll();

    auto& check = frame.Open<CCheckDeklDlg>(Page::ClosingCheck);
    int row = 0;
    while (row < check.GetRowCount() && check.GetRowFinding(row)->checkId != 34)
        ++row;
    ASSERT_TRUE(check.SelectRow(row)) << "the unbalanced transaction is found";
    check.OnGoTo();
    QCoreApplication::processEvents();
    CTransDialogView* transactions = CTransDialogView::Open();
    ASSERT_TRUE(transactions && transactions->EditDialog());
    // The balanced transaction was added first, so this text also shows that the jump did not
    // simply land on the first one.
    EXPECT_EQ(transactions->EditDialog()->WorkingCopy().text, u"Obalanserad");
}

// "Gå till" of a finding on a note, by its numbered title as the findings give it, to that note in the report editor.
TEST(ClosingCheckWiring, GoToLeadsToTheNoteOfTheFinding)
{
    TestFrame frame;
    RegisterClosingChecks(frame);
    RegisterReportPages(frame);
    // The completed report supplies the document whose rubrics are read on the next line, so it
    // has to come first.
    CompleteAnnualReport(frame.Data());
    const std::vector<CReportRub*> rubrics = frame.Data().GetReport().GetDataDoc()->GetAllRubrics();
    // A note numbered above 1 is taken so that an editor that merely opens on its first note would
    // fail the test.
    const auto note = std::ranges::find_if(rubrics, [](const CReportRub* rubric) { return rubric->isNote && rubric->noteNumber > 1; });
    ASSERT_NE(note, rubrics.end());
    // The finding carries the note's title and no pointer to it, so the navigator has to find the
    // note again by that text. The title is therefore asked for in the same numbered form here and
    // in the failure message.
    const CCheck finding = CNotCheck(Severity::Warning, 5, {u"\tNot saknar referens till balans-/resultaträkningen"_s, {}, noAdvice}, 5,
                                     (*note)->GetTitle(CReportRub::Title::Numbered), {});
    CFrameCheckNavigator navigator(frame);
    finding.Activate(navigator);
    ASSERT_TRUE(CArDlg::FindOpen());
    EXPECT_EQ(CArDlg::FindOpen()->GetSelectedDocument(), *note) << (*note)->GetTitle(CReportRub::Title::Numbered).toStdString();
}

// "Gå till" of an unmapped account, from the check page to its row on the chart of accounts and its mapping.
TEST(ClosingCheckWiring, GoToLeadsToTheMappingOfTheUnmappedAccount)
{
    TestFrame frame;
    RegisterClosingChecks(frame);
    RegisterAccounts(frame);
    CKontoDlg::voucherQuestionAnswered = true;
    frame.GetBooks().accounts.FindAccount(6072)->BASKONTO = 0;
    auto& check = frame.Open<CCheckDeklDlg>(Page::ClosingCheck);
    // Row 0 is chosen by position, and the check id on the next line confirms that it is the
    // finding meant, before anything is opened from it.
    ASSERT_TRUE(check.SelectRow(0));
    ASSERT_EQ(check.GetRowFinding(0)->checkId, 7) << "the unmapped account comes first";

    QString mapped;
    // The mapping dialog is modal and would hold up OnGoTo, so its answer is laid out beforehand.
    // The handler notes the account on the table's current row and rejects the dialog, leaving the
    // mapping as it was.
    ModalScript script({{134, [&mapped](CPDialog& dialog) {
                             const CKopplingsGridData& table = dynamic_cast<CKopplingDlg&>(dialog).model;
                             mapped = table.GetCellText(table.GetCurrentRow(), 0);
                             dialog.reject();
                         }}});
    check.OnGoTo();
    QCoreApplication::processEvents();
    EXPECT_EQ(script.shown, QList<int>{134});
    EXPECT_TRUE(mapped.startsWith(u"6072")) << mapped.toStdString();
    auto* chart = dynamic_cast<CKontoDlg*>(frame.GetActiveDialogView()->GetPage());
    ASSERT_TRUE(chart);
    // The chart behind the dialog has to stand on the same account, so that the user is still on
    // it once the dialog is closed.
    EXPECT_EQ(chart->model.GetCurrentRow(), chart->model.FindRowOfAccount(6072));
}

// The year's result that "Boka årets resultat" books on 8999 is the income statement's outcome, not a balance that a main appendix
// specifies: where the user keeps income-statement main appendices but none for it, the booking adds no finding, while the net sales
// without one stay reported.
TEST(ClosingCheckWiring, TheBookedYearResultNeedsNoMainAppendix)
{
    // One closing for each rule set, since the statement rows are looked up by account in that
    // closing's own statements.
    const std::pair<RuleSet, ClosingSource> closings[] = {
        {RuleSet::K2,
         {.sieFile = SourceFolder() + u"/tests/app/main/fixtures/Lovhagen2025.se"_s,
          .name = u"Lövhagens Snickeri AB"_s,
          .orgNumber = u"556677-8808"_s}},
        {RuleSet::K3,
         {.sieFile = SourceFolder() + u"/tools/walkthrough/foreign/Vänerns_Livsmedelsgrossist_AB.se"_s,
          .name = u"Vänerns Livsmedelsgrossist AB"_s,
          .orgNumber = u"556812-3474"_s}}};
    RegisterBlockKinds();
    for (const auto& [rules, source] : closings) {
        ExampleClosing closing(rules, source);
        // The flag says that this user keeps income-statement appendices, and the build below
        // makes them. Two are then taken away again, so that both rows lack one for the same
        // reason.
        closing.books.closing.appendixTreeFlags.makeIncomeStatementAppendices = true;
        CBilageTreeNodePtrList& tree = closing.appendixTree;
        tree.BuildIncomeStatementAppendices();
        const StatementRow* sales = closing.statements.FindRowForAccount(3010);
        const StatementRow* result = closing.statements.FindRowForAccount(8999);
        ASSERT_TRUE(sales && result);
        for (const StatementRow* row : {sales, result})
            tree.DeleteAppendixNode(*tree.FindAppendixNodeForTemplateLine(row->id));
        // Each call fills a new list, so the findings before and after the booking are compared
        // without anything left from the first run.
        const auto findings = [&] {
            CCheckList list;
            CheckIncomeRowsWithoutMainAppendix(list, closing);
            QStringList texts;
            for (const CCheck* finding : list.AllFindings())
                texts << QString::number(finding->checkId) + u' ' + finding->detailText;
            return texts;
        };
        const QStringList expected{u"14 'Nettoomsättning'"_s};
        EXPECT_EQ(findings(), expected) << source.name;

        const std::vector<ProposalRow> proposal = BuildYearResultProposal(closing.books);
        ASSERT_EQ(proposal.size(), 2u) << source.name;
        Book(closing.books, u"Årets resultat"_s, proposal);
        // Guards the comparison below: had the booking left 8999 at zero, the findings would be
        // unchanged without proving anything.
        ASSERT_TRUE(closing.books.accounts.GetBalance(8999) != CNum2(0)) << source.name;
        EXPECT_EQ(findings(), expected) << source.name;
    }
}

// The specification of the equipment finds each of its three missing accounts, each by its field. Each marked done stays done when
// the page is left and opened again, and when the closing is opened anew.
TEST(ClosingCheckWiring, KeepsEachOfTheSameFindingsMarkedDone)
{
    RegisterBlockKinds();
    TestFrame frame;
    RegisterClosingChecks(frame);
    frame.example.AddAppendix(BlockKind::Blk016, 1220, u"Inventarier specifikation"_s);
    // The check id alone would also take in other appendices, so the title is matched too, with
    // the blank before it and the comma after it.
    const auto same = [](const CCheckDeklDlg& check) {
        std::vector<int> rows;
        for (int row = 0; row < check.GetRowCount(); ++row)
            if (check.GetRowFinding(row)->checkId == 23 &&
                check.GetRowFinding(row)->GetDetailText().contains(u" Inventarier specifikation, "))
                rows.push_back(row);
        return rows;
    };
    const auto done = [&same](const CCheckDeklDlg& check) {
        QList<bool> marks;
        for (const int row : same(check))
            marks << check.GetRowFinding(row)->done;
        return marks;
    };
    auto* check = &frame.Open<CCheckDeklDlg>(Page::ClosingCheck);
    ASSERT_EQ(same(*check).size(), 3u);
    // The rows are collected once, before the loop starts, so marking one does not disturb the
    // walk. Each is selected first because OnMarkDone takes no row and works on the selected one.
    for (const int row : same(*check)) {
        check->SelectRow(row);
        check->OnMarkDone();
    }
    ASSERT_EQ(done(*check), QList<bool>({true, true, true}));
    // The marks are saved before the refresh, which stands for leaving the page and coming back.
    EXPECT_EQ(check->SaveChanges(), SaveResult::Saved);
    check->Refresh();
    EXPECT_EQ(done(*check), QList<bool>({true, true, true}));
    const int warnings = check->GetCheck().CountErrorsAndWarnings().warnings;
    // The count made from the closing's data, without the page, has to agree with the page's own.
    EXPECT_EQ(CountClosingCheckResults(frame.Data()).warnings, warnings);

    // The closing itself is saved before it is reopened, so the marks read below come from what
    // was stored and not from the page's memory.
    ASSERT_TRUE(frame.Data().SaveChanges());
    ASSERT_TRUE(frame.example.Reopen().IsOpened());
    ClosingCheck reopened(frame.Data());
    reopened.RerunChecks();
    int marked = 0;
    // Each match adds 1, so 3 means that all three kept their marks, although they share check id
    // and appendix.
    for (const CCheck* finding : std::as_const(reopened.GetFindings()).AllFindings())
        marked += finding->checkId == 23 && finding->GetDetailText().contains(u" Inventarier specifikation, ") && finding->done;
    EXPECT_EQ(marked, 3);
    EXPECT_EQ(reopened.CountErrorsAndWarnings().warnings, warnings);
}

// What the stock and the excess depreciation find stands in the page's columns: what was found under "Beskrivning", and under "Text"
// the appendix with the whole of the detail. Here an item of the inventory list with a fair value and no acquisition value, a part of
// the valuation without one and its obsolescence of 5 %, and an allocation above what may be allocated.
TEST(ClosingCheckWiring, TheCheckPageShowsWhatTheStockAndTheExcessDepreciationFind)
{
    RegisterBlockKinds();
    TestFrame frame;
    RegisterClosingChecks(frame);
    CBlkData2& list = frame.example.AddAppendix(BlockKind::Blk023, 1460, u"Inventeringslista varulager"_s);
    EnterCells(list, {{1010, "Bultar"}, {1110, "100"}, {1510, "800"}});
    CBlkData2& valuation = frame.example.AddAppendix(BlockKind::Blk024, 1460, u"Lagervärdering"_s);
    EnterCells(valuation, {{1010, "Reservdelar"}, {1310, "500"}, {1590, "5"}});
    CBlkData2& excess = frame.example.AddAppendix(BlockKind::Blk040, 1220, u"Över-/Underavskrivningar specifikation"_s);
    EnterCells(excess, {{10005, "5000000"}});

    const auto& check = frame.Open<CCheckDeklDlg>(Page::ClosingCheck);
    const CCheckDeklList& shown = check.GetList();
    QStringList descriptions;
    for (int row = 0; row < check.GetRowCount(); ++row) {
        const CCheck& finding = *check.GetRowFinding(row);
        // Null for a finding that leads somewhere other than to an appendix. Such findings, and
        // those of the example's other appendices, are passed over below.
        const auto* place = std::get_if<jump::Appendix>(&finding.target);
        for (const CBlkData2* block : {&list, &valuation, &excess}) {
            if (!place || place->block != block->GetRef())
                continue;
            // The list's cells and the page's findings share one row number, so what is shown can
            // be compared with the finding behind it.
            const QString description = shown.GetCellText(row, 2), text = shown.GetCellText(row, 3);
            descriptions << description;
            EXPECT_FALSE(description.isEmpty()) << text.toStdString();
            EXPECT_EQ(text, finding.GetDetailText()) << description.toStdString();
            EXPECT_TRUE(text.startsWith(DescribeAppendix(*block))) << text.toStdString();
        }
    }
    for (const QString& found :
         {u"Anskaffningsvärde saknas för delpost i varulager"_s, u"Inkuransavdraget är större än alternativregeln medger."_s,
          u"Vald avsättning eller upplösning är större än tillåtet."_s})
        EXPECT_TRUE(descriptions.contains(found)) << found.toStdString() << "\n" << descriptions.join(u'\n').toStdString();
    // The descriptions keep duplicates, so the same wording counts once for each of the two
    // appendices.
    EXPECT_EQ(descriptions.count(u"Anskaffningsvärde saknas för delpost i varulager"_s), 2) << "the list's and the valuation's";
}
