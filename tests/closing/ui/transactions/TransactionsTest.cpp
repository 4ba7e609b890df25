/*
 * Drives closing transactions from the typed cell to the saved, printed or exported voucher. The
 * tests work in a TestFrame whose example books already hold accounts and balances, so a test that
 * counts transactions empties the list first or compares with a count taken before. A CTransDlg
 * edits a working copy through its grid data, and the books get the rows when the dialog saves or
 * adds them. A proposal runs modally, so its script has to stand ready before it starts, and an
 * answer to a question is queued with User() before the step that asks it. The list tests compare
 * recorded text positions on the printed pages instead of pictures.
 */
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/cells/GridCellControl.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/values/DNum.h"
#include "app/base/fixtures/TestFrame.h"
#include "app/base/views/HeaderBand.h"
#include "closing/mapping/Charts.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/mapping/TableFile.h"
#include "closing/model/AccountNumbers.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/transactions/TransDialogView.h"
#include "closing/ui/transactions/TransDlg.h"
#include "closing/ui/transactions/TransListDlg.h"
#include "closing/ui/transactions/VerifikationsLista.h"
#include "exchange/sie/ExpSIE.h"
#include "exchange/sie/ImportSIEKonto.h"
#include "exchange/sie/fixtures/SieReadBack.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Grid = CTransGridData;

// A zero leaves its side unset, so Row(1930, 1000, 0) is a row with a debit of 1000 and nothing in
// credit. The parameters are ints and give whole kronor; tests that need öre type the amount into
// the grid or read it from a file.
CTransRad Row(int account, int debit, int credit)
{
    CTransRad row;
    row.account = account;
    if (debit != 0)
        row.SetDebit(CNum2(debit));
    if (credit != 0)
        row.SetCredit(CNum2(credit));
    return row;
}

// Books a transaction straight into the books, past the dialog and its questions, so it may be
// unbalanced: one test books 20 against 15 on purpose. The result is a reference into the books'
// own list, which tests use to set the status, the date or the stored flag afterwards. A test that
// changes what the sorted index depends on has to rebuild the index itself.
CTrans& Book(Books& books, std::vector<CTransRad> rows, const QString& text = QStringLiteral("Test"))
{
    CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
    transaction.text = text;
    for (CTransRad& row : rows) {
        // The number of the new transaction replaces whatever the caller's row carried, which
        // matters when the rows are taken from an imported voucher.
        row.voucherNumber = transaction.number;
        transaction.rows.push_back(row);
    }
    // The rows were pushed straight into the vector, so nothing has counted them yet. The sums are
    // brought up to date before the accounts of the rows are notified.
    books.transactions.RecalculateAll();
    transaction.NotifyRowAccounts();
    return transaction;
}

// Runs the proposal and lets the script work its buttons.
int RunProposal(CTransDlg& proposal, const std::vector<ProposalRow>& rows, std::function<void()> click)
{
    // The script must exist before RunProposal is called, since that call does not return until
    // the dialog has ended. The click may end the dialog itself by saving; if the dialog is still
    // open afterwards, as after a refused save, closing its window ends the modal run, so the test
    // does not wait for a user.
    ModalScript script({{1403, [&](CPDialog&) {
                             click();
                             if (proposal.isVisible())
                                 proposal.window()->close();
                         }}});
    // The dialog's result is passed on: a test that saves through SaveAsNew expects IdOk here.
    return proposal.RunProposal(rows);
}

// The page open on its list, with no closing transactions and no question before an edit.
struct EmptyTransactionsPage {
    // The order matters: the page is registered before it can be opened, and the books are emptied
    // and the setting changed before the list is built from them. The view is fetched last, since
    // it comes with the opened page.
    EmptyTransactionsPage()
    {
        RegisterClosingTransactions(frame);
        books.transactions.RemoveAll();
        frame.settings.askBeforeStartModify = false;
        frame.Open<CTransListDlg>(Page::Transactions);
        view = CTransDialogView::Open();
    }
    /// The form of a new transaction, or null.
    CTransDlg* StartNew()
    {
        frame.RunCommand(Cmd::New);
        return view->EditDialog();
    }
    // The members are initialised in the order they are declared, so the frame has to stand before
    // the reference to its books.
    TestFrame frame;
    Books& books = frame.GetBooks();
    CTransDialogView* view = nullptr;
};

// The page on its list, with one transaction booked before it opened.
struct BookedTransactionPage {
    BookedTransactionPage(std::vector<CTransRad> rows, const QString& text)
    {
        RegisterClosingTransactions(frame);
        books.transactions.RemoveAll();
        frame.settings.askBeforeStartModify = false;
        // The number is kept and not the reference, so that a test can tell this transaction from
        // a new one by comparing numbers after the page has added or deleted something.
        booked = Book(books, std::move(rows), text).number;
        frame.Open<CTransListDlg>(Page::Transactions);
        view = CTransDialogView::Open();
    }
    // Tests unpack this struct as [frame, books, booked, view]. A field added, removed or moved
    // here changes what those names are bound to.
    TestFrame frame;
    Books& books = frame.GetBooks();
    int booked = 0;
    CTransDialogView* view = nullptr;
};

} // namespace

// Shows that the grid has one row more than the working copy. With a single debit of 1000 it
// counts two rows, and the extra one offers what is missing, 1000 in credit. The offer becomes a
// real row with that amount as soon as an account is typed into it.
TEST(TransGrid, OffersTheBalancingAmountAndMovesNegativeAmountsToTheOtherSide)
{
    TestFrame frame;
    CTransDlg dialog(CTransDlg::ProposalTemplate);
    CTrans& working = dialog.WorkingCopy();
    Grid& grid = dialog.GridData();
    working.rows.push_back(Row(1930, 1000, 0));
    working.RecalculateBalances();
    ASSERT_EQ(grid.GetRowCount(), 2);
    // Amounts are grouped with a no-break space, so an expected text with an ordinary blank would
    // not match.
    EXPECT_EQ(grid.GetCellText(1, grid.ColumnOf(Grid::Credit)), "1\u00a0000,00");
    EXPECT_EQ(grid.GetCellText(1, grid.ColumnOf(Grid::Debit)), "");

    // The cell takes an account number followed by its name, and only the number 3011 goes into
    // the row.
    ASSERT_TRUE(grid.SetCellText(1, grid.ColumnOf(Grid::Account), "3011 Försäljning"));
    ASSERT_EQ(working.rows.size(), 2u);
    EXPECT_EQ(working.rows[1].account, 3011);
    EXPECT_EQ(working.rows[1].GetCredit(), CNum2(1000));
    EXPECT_EQ(working.imbalance, CNum2(0));
    EXPECT_EQ(grid.GetCellText(1, grid.ColumnOf(Grid::Name)), frame.GetBooks().accounts.GetAccountName(3011));

    // A debit of -500 is turned into a credit of 500 and replaces the debit of 1000. With the
    // credit of 1000 on row 1 the imbalance is 0 - 500 - 1000 = -1500, so the extra row, now row
    // 2, offers 1500 on the debit side.
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Debit), "-500"));
    EXPECT_EQ(grid.GetCellText(0, grid.ColumnOf(Grid::Debit)), "");
    EXPECT_EQ(grid.GetCellText(0, grid.ColumnOf(Grid::Credit)), "500,00");
    EXPECT_EQ(working.imbalance, CNum2(-1500));
    EXPECT_EQ(grid.GetCellText(2, grid.ColumnOf(Grid::Debit)), "1\u00a0500,00");
}

// A typed amount that is no amount, such as a point used as the decimal comma, is refused with a word and the row keeps its amount.
TEST(TransGrid, RefusesATypedAmountThatIsNoAmountAndKeepsTheOneItHeld)
{
    TestFrame frame;
    CTransDlg dialog(CTransDlg::ProposalTemplate);
    CTrans& working = dialog.WorkingCopy();
    Grid& grid = dialog.GridData();
    working.rows.push_back(Row(1930, 1000, 0));
    working.RecalculateBalances();
    // Three ways to be no amount: a point followed by two digits, letters after the number, and
    // more than one decimal comma. The row keeps its 1000 through all three rounds, so each round
    // starts from the same state.
    for (const QString& typed : {u"100.25"_s, u"12 kr"_s, u"1,2,3"_s}) {
        // The boxes add up over the rounds, so they are cleared for Texts() to hold the one
        // message of this round.
        User().boxes.clear();
        EXPECT_FALSE(grid.SetCellText(0, grid.ColumnOf(Grid::Debit), typed)) << typed.toStdString();
        EXPECT_EQ(User().Texts(), QStringList{InvalidNumberText()}) << typed.toStdString();
        EXPECT_EQ(working.rows[0].GetDebit(), CNum2(1000)) << typed.toStdString();
        EXPECT_EQ(grid.GetCellText(0, grid.ColumnOf(Grid::Debit)), "1\u00a0000,00");
    }
    User().boxes.clear();
    // The same point is accepted where three digits follow it: "1.250,50" reads as 1250.50, while
    // "100.25" above is refused.
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Credit), u"1.250,50"_s));
    EXPECT_EQ(working.rows[0].GetCredit(), 1250.50_kr) << "a point that groups thousands";
    EXPECT_TRUE(User().boxes.empty());
}

// Checks both ways an unknown account can reach a row. Typed, it raises the question, and "Avbryt"
// makes SetCellText return false with 1930 still in the row. Set from code, it raises nothing, and
// the grid has to cope with an account it cannot look up.
TEST(TransGrid, AskesBeforeTakingAnAccountThatIsNotInTheChart)
{
    TestFrame frame;
    CTransDlg dialog(CTransDlg::ProposalTemplate);
    Grid& grid = dialog.GridData();
    dialog.WorkingCopy().rows.push_back(Row(1930, 100, 0));
    User().Answer(u"Avbryt");
    EXPECT_FALSE(grid.SetCellText(0, grid.ColumnOf(Grid::Account), "1234"));
    EXPECT_EQ(User().LastText(), "Angivet konto finns inte. Vill du skapa ett nytt konto?");
    EXPECT_EQ(dialog.WorkingCopy().rows[0].account, 1930);

    // Writing to the row directly goes past the question. The name and the balance after are then
    // blank, not zero, so the user does not take an unknown account for one with an empty balance.
    dialog.WorkingCopy().rows[0].account = 1234;
    dialog.WorkingCopy().RecalculateBalances();
    EXPECT_EQ(grid.GetCellText(0, grid.ColumnOf(Grid::Name)), "");
    EXPECT_EQ(grid.GetCellText(0, grid.ColumnOf(Grid::After)), "");
}

// Both settings are switched on before the dialog is made. The columns for them stand between the
// name and the balance before and push the later ones to the right, which is why the tests ask
// ColumnOf for a column and do not use a fixed index.
TEST(TransGrid, ShowsTheOptionalColumnsBySettings)
{
    TestFrame frame;
    CBaseBokfData& closing = frame.GetBooks().closing;
    closing.usesCostCentres = 1;
    closing.usesSubAccounts = 1;
    CTransDlg dialog(CTransDlg::ProposalTemplate);
    QStringList titles;
    for (int col = 0; col < dialog.GridData().GetColCount(); ++col)
        titles.append(dialog.GridData().GetColumnTitle(col));
    EXPECT_EQ(titles, QStringList({"Konto", "Benämning", "Res.enh.", "Sub.", "Saldo före", "Debet", "Kredit", "Saldo", "Trans. info"}));
}

// A company's result of millions, with last year's still on 2099: each balance before and after shows whole in its column, with its
// sign and öre, in the dialog as it opens, and so does each account's name.
TEST(TransGrid, ShowsABalanceOfMillionsWhole)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.accounts.FindOrAddAccount(2099).BOKSALDO = CNum2(-1'351'655);
    books.accounts.FindOrAddAccount(2091).BOKSALDO = CNum2(-285'400);
    books.accounts.FindOrAddAccount(8999).BOKSALDO = CNum2(0);
    // The balances were written straight into the accounts, so results worked out from the old
    // ones have to be dropped before the proposal reads them.
    books.accounts.InvalidateResults();
    // An account that comes twice goes on from its earlier row. 2099 starts at -1 351 655 and a
    // debit of 518 433 leaves -833 222; its second row begins there, and a credit of 833 222 takes
    // it to -1 666 444. In between, 2091 goes from -285 400 to -803 833 and 8999 from 0 to 833
    // 222.
    const std::vector<ProposalRow> rows{{CInt(2099), CNum2(518'433), ProposalSide::Debit},
                                        {CInt(2091), CNum2(518'433), ProposalSide::Credit},
                                        {CInt(8999), CNum2(833'222), ProposalSide::Debit},
                                        {CInt(2099), CNum2(833'222), ProposalSide::Credit}};
    CTransDlg proposal(CTransDlg::ProposalTemplate);
    Grid& data = proposal.GridData();
    QStringList shown;
    RunProposal(proposal, rows, [&] {
        CPGrid& grid = *data.GetGrid();
        // The last grid row is the extra one for the next entry and belongs to no proposal row,
        // hence the count less one.
        for (int row = 0; row < data.GetRowCount() - 1; ++row)
            for (const int id : {Grid::Name, Grid::Before, Grid::After}) {
                const int col = data.ColumnOf(id);
                const CellStyle style = data.BuildCellStyle(row, col);
                // The width that the cell's own control asks for is held against the width that
                // the column got in the open dialog. A text that does not fit is marked " cut" in
                // the collected list, so a failure shows which cell is too narrow.
                const int needed = grid.GetControl(style.control).MeasureContent(style, AutoSize).width();
                shown << style.text + (needed <= grid.CellRect({row, col}).width() ? "" : " cut");
            }
    });
    // The underscores stand for no-break spaces, which could not be told from ordinary ones in the
    // source, and are replaced before the comparison.
    EXPECT_EQ(shown.join(u'|'),
              QString("Årets resultat|-1_351_655,00|-833_222,00|Balanserad vinst eller förlust|-285_400,00|-803_833,00|Årets resultat|0,00|"
                      "833_222,00|Årets resultat|-833_222,00|-1_666_444,00")
                  .replace(u'_', u'\u00a0'));
}

// A large company's closing transactions move hundreds of millions: the amounts stand whole, and the account's name gives the room.
TEST(TransGrid, ShowsAmountsOfHundredsOfMillionsWhole)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.accounts.FindOrAddAccount(2099).BOKSALDO = CNum2(-1'351'655'000);
    books.accounts.FindOrAddAccount(2091).BOKSALDO = CNum2(-285'400'000);
    books.accounts.InvalidateResults();
    const std::vector<ProposalRow> rows{{CInt(2099), CNum2(518'433'000), ProposalSide::Debit},
                                        {CInt(2091), CNum2(518'433'000), ProposalSide::Credit}};
    CTransDlg proposal(CTransDlg::ProposalTemplate);
    Grid& data = proposal.GridData();
    // Only the texts that do not fit are collected, so the expected list is empty and a failure
    // names the amounts at fault. The name column is left out, because it is the one that may be
    // shortened to make room.
    QStringList cut;
    RunProposal(proposal, rows, [&] {
        CPGrid& grid = *data.GetGrid();
        for (int row = 0; row < data.GetRowCount() - 1; ++row)
            for (const int id : {Grid::Before, Grid::Debit, Grid::Credit, Grid::After}) {
                const int col = data.ColumnOf(id);
                const CellStyle style = data.BuildCellStyle(row, col);
                if (grid.GetControl(style.control).MeasureContent(style, AutoSize).width() > grid.CellRect({row, col}).width())
                    cut << style.text;
            }
    });
    EXPECT_EQ(cut, QStringList());
}

// Follows an unbooked profit all the way: the proposal debits 8999 and credits 2099 with 120 000,
// the dialog saves it, and after that the result is zero and no second proposal comes. The last
// step matters most, since proposing again would book the result twice.
TEST(YearResult, ProposesTheResultAgainstTheEquityAccountOfALimitedCompany)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    // The example closing has its result booked; a further 120 000 of sales makes that much profit unbooked.
    Book(books, {Row(1930, 120000, 0), Row(3011, 0, 120000)});
    const std::vector<ProposalRow> rows = BuildYearResultProposal(books);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].account.GetValue(), 8999);
    EXPECT_EQ(rows[0].side, ProposalSide::Debit);
    EXPECT_EQ(rows[1].account.GetValue(), 2099);
    EXPECT_EQ(rows[1].side, ProposalSide::Credit);

    CTransDlg proposal(CTransDlg::ProposalTemplate);
    proposal.WorkingCopy().text = QStringLiteral("Årets resultat");
    // Counted after the extra sales have been booked, so that the proposal alone accounts for the
    // one transaction more.
    const int count = books.transactions.GetCount();
    EXPECT_EQ(RunProposal(proposal, rows, [&] { proposal.SaveAsNew(); }), IdOk);
    ASSERT_EQ(books.transactions.GetCount(), count + 1);
    // A new transaction is added at the end, and std::prev needs a list that is not empty; the
    // count asserted just above guarantees that.
    const CTrans& booked = *std::prev(books.transactions.All().end());
    EXPECT_EQ(booked.text, "Årets resultat");
    ASSERT_EQ(booked.rows.size(), 2u);
    EXPECT_EQ(booked.rows[0].GetDebit(), CNum2(120000));
    EXPECT_EQ(booked.rows[1].GetCredit(), CNum2(120000));
    // The result read before the booking must not be used again, so it is dropped and worked out
    // anew from the balances.
    books.accounts.InvalidateResults();
    EXPECT_EQ(books.accounts.GetYearResult(), CNum2(0));
    EXPECT_TRUE(BuildYearResultProposal(books).empty());
}

// A file taken before the meeting's decision was booked still holds last year's result on 2099: the proposal moves it to opening
// equity, also when this year's result is booked already: a company's 2091, an owner's 2010.
TEST(YearResult, MovesLastYearsResultThatStillStandsOn2099)
{
    for (const auto& [company, opening] :
         {std::pair{CompanyType::LimitedCompany, 2091}, {CompanyType::SoleTrader, 2010}, {CompanyType::Partnership, 2010}}) {
        SCOPED_TRACE(opening);
        TestFrame frame;
        Books& books = frame.GetBooks();
        books.company.KundTyp = company;
        // The opening equity account has to be in the chart for the proposal to name it, and the
        // example's chart is a limited company's, so the owners' 2010 is added if needed and made
        // its own base account.
        books.accounts.FindOrAddAccount(opening).BASKONTO = opening;
        // A balanced voucher moves 326 004 from 2091 back to 2099, which gives the books the look
        // of a file where last year's result has not been moved yet.
        Book(books, {Row(2091, 326004, 0), Row(2099, 0, 326004)});
        // The frame is made outside this loop, so the second round builds on the first. It adds an
        // unbooked profit of 120 000, whose two rows come first in the proposal: four rows instead
        // of two, with the move from 2099 as the last pair in both rounds.
        for (const bool unbooked : {false, true}) {
            if (unbooked)
                Book(books, {Row(1930, 120000, 0), Row(3011, 0, 120000)});
            const std::vector<ProposalRow> rows = BuildYearResultProposal(books);
            ASSERT_EQ(rows.size(), unbooked ? 4u : 2u);
            const ProposalRow& from = rows[rows.size() - 2];
            const ProposalRow& to = rows.back();
            EXPECT_EQ(from.account.GetValue(), 2099);
            EXPECT_EQ(from.side, ProposalSide::Debit);
            EXPECT_EQ(to.account.GetValue(), opening);
            EXPECT_EQ(to.side, ProposalSide::Credit);
            EXPECT_EQ(to.amount, CNum2(326004));
            // The notice is required to be empty for a limited company alone. The other types book
            // their result on 2019, and a chart without that account gives a notice about it,
            // which another test covers.
            if (company == CompanyType::LimitedCompany) {
                EXPECT_EQ(YearResultProposalNotice(books, rows), "");
            }
        }
    }
}

// Goes through ProposeYearResult, which the user's command would reach, and not only through the
// function that builds the rows. With no rows to show, the outcome is a message and an unchanged
// list.
TEST(YearResult, SaysSoWhenTheResultIsAlreadyBooked)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    // The example ledger holds its result: nothing is proposed, and the user is told why.
    const int count = books.transactions.GetCount();
    User().Answer(u"OK");
    ProposeYearResult(books);
    EXPECT_EQ(User().LastText(), "Årets resultat är redan bokat. Det finns inget obokat resultat att föreslå.");
    // The icon tells two cases apart: having nothing to book is mere information, while a missing
    // account in the chart comes as a warning.
    EXPECT_EQ(User().boxes.back().icon, BoxIcon::Information);
    EXPECT_EQ(books.transactions.GetCount(), count);
}

// The example's balances with nothing on 8999, as a file taken after the bookkeeping's year-end entry: 2099 holds the result already,
// so nothing is booked again, nor moved to 2091 as an earlier year's, and the user is told why.
TEST(YearResult, IsNotBookedTwiceWhereTheBalancesHoldIt)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    // Only the balance on 8999 is taken away. The result accounts then look like an unbooked
    // profit of 464 618,53, although the balance accounts add up to zero among themselves. That
    // last fact is what shows the result to be booked already, and the message gives the user the
    // amount and this reason.
    books.accounts.FindAccount(8999)->BOKSALDO = CNum2();
    books.accounts.InvalidateResults();
    EXPECT_TRUE(BuildYearResultProposal(books).empty());
    const int count = books.transactions.GetCount();
    User().Answer(u"OK");
    ProposeYearResult(books);
    EXPECT_EQ(User().LastText(),
              u"Årets resultat, 464\u00a0618,53 kr, är redan bokat i eget kapital: filens balanskonton går jämnt ut utan "
              u"någon bokning på 8999. Det finns inget obokat resultat att föreslå.");
    EXPECT_EQ(books.transactions.GetCount(), count);
}

// A chart of four digits keeps its width with a sub-account of five, as bookkeeping programs let one be added: the account that the
// proposal lacks is named as the chart numbers it, not as a chart of five digits would. A chart of five digits keeps its own.
TEST(YearResult, NamesTheMissingAccountAsTheChartNumbersItsAccounts)
{
    // In each case the chart gets the added accounts of five digits and loses the one that the
    // proposal needs. The rows are still proposed, and the notice has to name the lost account
    // with four digits: 8999, not 89990.
    const struct {
        std::vector<int> added;
        int removed;
        QString told;
    } cases[] = {
        {{65701}, 8999, u"Kontot 8999 för årets resultat finns inte i kontoplanen."_s},
        {{65701, 65702}, 2099, u"Kontot 2099 i eget kapital, dit årets resultat förs, finns inte i kontoplanen."_s},
    };
    for (const auto& [added, removed, told] : cases) {
        TestFrame frame;
        Books& books = frame.GetBooks();
        for (const int number : added)
            books.accounts.FindOrAddAccount(number).BASKONTO = 6570;
        books.accounts.DeleteAccount(removed);
        Book(books, {Row(1930, 250, 0), Row(3011, 0, 250)});
        const std::vector<ProposalRow> rows = BuildYearResultProposal(books);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_TRUE(YearResultProposalNotice(books, rows).startsWith(told)) << YearResultProposalNotice(books, rows);
    }
    // Five digits throughout but one account of four.
    TestFrame frame;
    CKontoHanterare& accounts = frame.GetBooks().accounts;
    std::vector<int> numbers;
    // The numbers are copied out first, because the loops below add and delete accounts in the
    // very collection that is walked here.
    for (const CKonto& account : accounts.All())
        numbers.push_back(account.KONTONR);
    // Every account but 1930 gets a five-digit twin, ten times its number, tied to the base
    // account that the old number stood for. The old ones are deleted in a second loop, after all
    // the twins exist.
    for (const int number : numbers) {
        if (number != 1930)
            accounts.FindOrAddAccount(number * 10).BASKONTO = FourDigitAccountNumber(number);
    }
    for (const int number : numbers) {
        if (number != 1930)
            accounts.DeleteAccount(number);
    }
    // The one account of four digits left, 1930, does not decide the width. In a chart of five
    // digits 8999 is numbered 89990 and the equity result account that starts from 2099 becomes
    // 20990.
    EXPECT_EQ(accounts.GetNumberInChartWidth(8999), 89990);
    EXPECT_EQ(accounts.GetEquityResultStartAccount(), 20990);
}

// For both company types the result goes to 2019 where a limited company uses 2099. The test takes
// the missing account first and the existing one after, in the same books, so that the notice is
// seen to disappear once the account is there.
TEST(YearResult, BooksAPartnershipOrSoleTradersResultOnTheOwnersEquity)
{
    for (const CompanyType type : {CompanyType::Partnership, CompanyType::SoleTrader}) {
        TestFrame frame;
        Books& books = frame.GetBooks();
        books.company.KundTyp = type;
        Book(books, {Row(1930, 250, 0), Row(3011, 0, 250)});
        // The example's chart is a limited company's: the owners' result account must be named, not left blank.
        std::vector<ProposalRow> rows = BuildYearResultProposal(books);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_TRUE(YearResultProposalNotice(books, rows).contains(u"Kontot 2019 i eget kapital"));
        {
            // The missing account is a warning, and the proposal still opens for the user to name it.
            ModalScript script({});
            User().Answer(u"OK");
            ProposeYearResult(books);
            ASSERT_EQ(User().boxes.size(), 1u);
            EXPECT_EQ(User().boxes[0].icon, BoxIcon::Warning);
            // The script is empty but still records what was shown: the one dialog proves that the
            // proposal opened after the warning. The block ends the script before RunProposal sets
            // up its own further down.
            EXPECT_EQ(script.shown.size(), 1);
            User().boxes.clear();
        }

        // FindOrAddAccount creates 2019, and from then on the second proposal row carries that
        // number and the notice is empty. The rows have to be built again, as the earlier ones
        // were made without the account.
        books.accounts.FindOrAddAccount(2019).KONTONAMN = QStringLiteral("Årets resultat, delägare 1");
        rows = BuildYearResultProposal(books);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].account.GetValue(), 2019);
        EXPECT_EQ(YearResultProposalNotice(books, rows), "");

        CTransDlg proposal(CTransDlg::ProposalTemplate);
        const int count = books.transactions.GetCount();
        EXPECT_EQ(RunProposal(proposal, rows, [&] { proposal.SaveAsNew(); }), IdOk);
        ASSERT_EQ(books.transactions.GetCount(), count + 1);
        const CTrans& booked = *std::prev(books.transactions.All().end());
        ASSERT_EQ(booked.rows.size(), 2u);
        EXPECT_EQ(booked.rows[0].account, 8999);
        EXPECT_EQ(booked.rows[1].account, 2019);
        EXPECT_EQ(booked.rows[0].GetDebit(), CNum2(250));
        EXPECT_EQ(booked.rows[1].GetCredit(), CNum2(250));
    }
}

// Goes through the command that other pages use, not through a dialog made by the test. The
// request gets the proposal by reference and reports back in its booked field whether the user
// saved it.
TEST(Proposal, BooksAnAppendixDifferenceAndMovesTheBalancesAndTheResult)
{
    TestFrame frame;
    RegisterClosingTransactions(frame);
    Books& books = frame.GetBooks();
    // Bank charges of 250 kr missing from the ledger: the appendix offers to book the difference.
    const CNum2 bank = books.accounts.GetBalance(1930);
    const CNum2 charges = books.accounts.GetBalance(6570);
    const CNum2 result = books.accounts.GetYearResult();
    // The credit row is given as -250, as a difference may come out of a calculation. It still has
    // to land as a credit of 250: 1930 falls by 250, and no question about an imbalance comes.
    TransactionProposal proposal{.text = QStringLiteral("Bankkostnader"),
                                 .rows = {{CInt(6570), CNum2(250), ProposalSide::Debit}, {CInt(1930), CNum2(-250), ProposalSide::Credit}}};
    // The command makes the dialog itself, so the script has to look it up inside the container
    // that it is handed.
    ModalScript script({{1403, [](CPDialog& container) { container.findChild<CTransDlg*>()->SaveAsNew(); }}});
    ASSERT_TRUE(frame.commands.Request(Cmd::ProposeTransaction, proposal));
    EXPECT_TRUE(proposal.booked);
    EXPECT_EQ(books.accounts.GetBalance(1930), CNum2(bank - CNum2(250)));
    EXPECT_EQ(books.accounts.GetBalance(6570), CNum2(charges + CNum2(250)));
    // A profit counts as positive here, so a further cost of 250 on 6570 lowers the result by 250.
    EXPECT_EQ(books.accounts.GetYearResult(), CNum2(result - CNum2(250)));
    const CTrans& booked = *std::prev(books.transactions.All().end());
    EXPECT_EQ(booked.text, "Bankkostnader");
    EXPECT_TRUE(User().Texts().isEmpty()) << User().Texts().join(u'|').toStdString();
}

// Keys as the user types them into the cell that has the focus.
static void TypeKeys(const QString& text)
{
    // The focused widget is looked up again for every key, because the first key can open the
    // cell's editor and move the focus there. The conversion to Latin-1 suits the digits that the
    // callers type.
    for (const QChar character : text)
        QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The user types an account that the chart lacks, declines to create it and types the right one.
TEST(Proposal, TheAccountTypedAfterARefusedOneGoesIntoTheSameCell)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    // The test rests on these two facts about the example's chart: if 7777 existed there would be
    // no question, and if 7533 were missing there would be a second one.
    ASSERT_FALSE(books.accounts.AccountExists(7777));
    ASSERT_TRUE(books.accounts.AccountExists(7533));
    // Account 0 stands for a row whose account the user is to fill in; the amount of 11 644 is
    // there already and must survive both attempts.
    const std::vector<ProposalRow> rows{{CInt(0), CNum2(11644), ProposalSide::Debit}, {CInt(2514), CNum2(11644), ProposalSide::Credit}};
    CTransDlg proposal(CTransDlg::ProposalTemplate);
    Grid& grid = proposal.GridData();
    RunProposal(proposal, rows, [&] {
        // Keys go to the active window's focus widget, so the window has to be active before the
        // grid takes the focus and anything is typed.
        proposal.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(proposal.window()));
        grid.GetGrid()->setFocus();
        ASSERT_TRUE(QApplication::focusWidget());
        ASSERT_TRUE(grid.SetCurrentCell(0, grid.ColumnOf(Grid::Account)));
        User().Answer(u"Avbryt");
        TypeKeys(u"7777"_s);
        EXPECT_EQ(User().LastText(), "Angivet konto finns inte. Vill du skapa ett nytt konto?");
        // The question's box took the window's focus; it comes back to the grid when the box closes.
        proposal.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(proposal.window()));
        // A short turn of the event loop lets the events that came with the activation be handled,
        // so that the focus is back in the grid before the next keys.
        QTest::qWait(1);
        TypeKeys(u"7533"_s);
    });
    // The dialog object outlives its modal run, so the working copy can still be read after the
    // window has closed.
    const CTrans& working = proposal.WorkingCopy();
    ASSERT_EQ(working.rows.size(), 2u);
    EXPECT_EQ(working.rows[0].account, 7533);
    EXPECT_EQ(working.rows[0].GetDebit(), CNum2(11644));
    EXPECT_EQ(working.rows[1].account, 2514);
}

// Cells copied from a spreadsheet: one cell with its line break is the amount; a row or a column of them is no amount, and run
// together it would be another one.
TEST(Proposal, APastedAmountFromASpreadsheetIsTakenAndSeveralAreRefused)
{
    TestFrame frame;
    const std::vector<ProposalRow> rows{{CInt(6570), CNum2(100), ProposalSide::Debit}, {CInt(1930), CNum2(100), ProposalSide::Credit}};
    // The first two cases show that tabs and line breaks around a single value are ignored. In the
    // other three a tab or a line break stands between two values; the text is refused and the
    // cell keeps its 100,00. Run together, "100" and "200" would have read as 100200.
    const struct {
        QString pasted, debit;
        bool refused;
    } cases[] = {{u"1 234,50\r\n"_s, u"1\u00a0234,50"_s, false},
                 {u"\t2 000\t\n"_s, u"2\u00a0000,00"_s, false},
                 {u"100\t200"_s, u"100,00"_s, true},
                 {u"100\r\n200\r\n"_s, u"100,00"_s, true},
                 {u"1 234,50\t2 000\r\n"_s, u"100,00"_s, true}};
    for (const auto& [pasted, debit, refused] : cases) {
        CTransDlg proposal(CTransDlg::ProposalTemplate);
        Grid& grid = proposal.GridData();
        RunProposal(proposal, rows, [&] {
            proposal.window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(proposal.window()));
            grid.GetGrid()->setFocus();
            ASSERT_TRUE(grid.SetCurrentCell(0, grid.ColumnOf(Grid::Debit)));
            User().boxes.clear();
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            // Leaving the cell by the arrow key ends the edit, so that the pasted text is either
            // taken into the row or dropped before the dialog closes.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        });
        EXPECT_EQ(grid.GetCellText(0, grid.ColumnOf(Grid::Debit)), debit) << pasted.toStdString();
        EXPECT_EQ(User().Texts(), refused
                                      ? QStringList{u"Det som klistras in innehåller flera värden, åtskilda av tabbar eller radbrytningar, "
                                                    u"men fältet tar ett tal. Kopiera ett värde i taget."_s}
                                      : QStringList())
            << pasted.toStdString();
        // The credit row stays at 100, so the imbalance is the debit less 100: 1 134,50 after
        // pasting 1 234,50, and 0 after a refused paste.
        EXPECT_EQ(proposal.WorkingCopy().imbalance, CNum2::FromText(debit) - CNum2(100)) << "the balance follows the amount";
    }
}

// A single debit of 100 has no other side, so saving asks about a difference of 100,00. After
// "Avbryt" the dialog is still open, and the helper closes it without saving.
TEST(Proposal, AsksAboutAnImbalanceAndSavesItOnlyWhenTheUserGoesOn)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    const int count = books.transactions.GetCount();
    const std::vector<ProposalRow> rows{{CInt(6570), CNum2(100), ProposalSide::Debit}};
    // The order of the two answers matters: the count was taken once before the loop, and the
    // refused round must come first and add nothing for the second to end at one more.
    for (const auto& [answer, saved] : {std::pair{u"Avbryt", false}, std::pair{u"Fortsätt ändå", true}}) {
        CTransDlg proposal(CTransDlg::ProposalTemplate);
        User().Answer(answer);
        RunProposal(proposal, rows, [&] { proposal.SaveAsNew(); });
        EXPECT_EQ(User().LastText(), "Vallkorstransaktionen balanserar inte (differens 100,00 kr).");
        EXPECT_EQ(books.transactions.GetCount(), count + (saved ? 1 : 0)) << QString::fromUtf16(answer).toStdString();
    }
}

// The same button is used twice on books that start empty. The first time there is nothing to add
// to, so the rows become a new transaction; the second time they are appended to it, which gives
// one transaction with 2 + 2 = 4 rows.
TEST(Proposal, AddsToTheLastTransactionOrSavesWhenThereIsNone)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    const std::vector<ProposalRow> rows{{CInt(6570), CNum2(40), ProposalSide::Debit}, {CInt(1930), CNum2(40), ProposalSide::Credit}};
    books.transactions.RemoveAll();
    {
        CTransDlg proposal(CTransDlg::ProposalTemplate);
        RunProposal(proposal, rows, [&] { proposal.AddToLast(); });
    }
    ASSERT_EQ(books.transactions.GetCount(), 1);
    {
        CTransDlg proposal(CTransDlg::ProposalTemplate);
        RunProposal(proposal, rows, [&] { proposal.AddToLast(); });
    }
    ASSERT_EQ(books.transactions.GetCount(), 1);
    const CTrans& last = *books.transactions.All().begin();
    ASSERT_EQ(last.rows.size(), 4u);
    // An appended row takes the number of the transaction it joined, as the rows booked with it
    // did.
    EXPECT_EQ(last.rows[3].voucherNumber, last.number);
}

// Walks through the life of a transaction on the page. A new one is added to the books at once and
// filled in the form's working copy; saving writes the rows back and starts the next one, and
// undoing removes that next one while the saved one stays.
TEST(TransactionsPage, CreatesEditsAndSavesATransactionAndStartsTheNext)
{
    EmptyTransactionsPage page;
    Books& books = page.books;
    TestFrame& frame = page.frame;
    CTransDialogView* view = page.view;
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->IsListMode());

    frame.RunCommand(Cmd::New);
    // The new transaction is in the books before anything has been typed, which is why the page
    // has to take it away again when the user gives it up.
    ASSERT_EQ(books.transactions.GetCount(), 1);
    ASSERT_FALSE(view->IsListMode());
    CTransDlg* edit = view->EditDialog();
    ASSERT_TRUE(edit);
    EXPECT_FALSE(frame.GetCommandState(Cmd::SaveRecord).enabled) << "an untouched new transaction";

    Grid& grid = edit->GridData();
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Account), "6570"));
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Debit), "300"));
    // Only the account is typed on row 1. The credit of 300 comes from the balancing amount that
    // the row was offering, and it is what makes the transaction ready to save without a question.
    ASSERT_TRUE(grid.SetCellText(1, grid.ColumnOf(Grid::Account), "1930"));
    EXPECT_TRUE(frame.GetCommandState(Cmd::SaveRecord).enabled);
    frame.RunCommand(Cmd::SaveRecord);
    ASSERT_EQ(books.transactions.GetCount(), 2) << "saving starts a new transaction";
    // The saved transaction is the first in the list, and the empty one that the save started
    // comes after it.
    const CTrans& saved = *books.transactions.All().begin();
    ASSERT_EQ(saved.rows.size(), 2u);
    EXPECT_EQ(saved.rows[1].GetCredit(), CNum2(300));
    EXPECT_TRUE(saved.savedDate.HasDate());

    frame.RunCommand(Cmd::UndoRecord);
    EXPECT_EQ(books.transactions.GetCount(), 1) << "undoing the new one deletes it";
}

// The group's name stands in the window's title, and the header shows the page's alone, as on the other pages.
TEST(TransactionsPage, TitlesTheHeaderByThePageAndTheWindowByGroupAndPage)
{
    EmptyTransactionsPage page;
    ASSERT_TRUE(page.view);
    const HeaderBand* header = page.view->findChild<HeaderBand*>();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->GetTitle(), "Vallkorstransaktioner");
    EXPECT_EQ(page.view->windowTitle(), "Vallkor - Vallkorstransaktioner");
}

// Saves the same form twice, with the two answers. A save that is called off returns false and
// leaves the form as it was, so the second attempt needs no typing and ends with the single
// unbalanced row in the books.
TEST(TransactionsPage, AnUnbalancedTransactionIsSavedOnlyAfterTheWarning)
{
    EmptyTransactionsPage page;
    Books& books = page.books;
    TestFrame& frame = page.frame;
    CTransDialogView* view = page.view;
    frame.RunCommand(Cmd::New);
    Grid& grid = view->EditDialog()->GridData();
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Account), "6570"));
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Debit), "75"));
    User().Answer(u"Avbryt");
    EXPECT_FALSE(view->SaveRecord());
    EXPECT_EQ(User().LastText(), "Vallkorstransaktionen balanserar inte (differens 75,00 kr).");
    // The transaction has been in the books since the New command, but without rows: those typed
    // stay in the form's working copy until a save goes through.
    EXPECT_TRUE((*books.transactions.All().begin()).rows.empty());
    User().Answer(u"Fortsätt ändå");
    EXPECT_TRUE(view->SaveRecord());
    EXPECT_EQ((*books.transactions.All().begin()).rows.size(), 1u);
}

// Deletes from the form and not from the list. With no transaction left the form has nothing to
// show, so the view must go back to the list and have a list dialog there, although that list is
// empty.
TEST(TransactionsPage, DeletingTheOnlyTransactionLeavesAnEmptyList)
{
    TestFrame frame;
    RegisterClosingTransactions(frame);
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    Book(books, {Row(6570, 10, 0), Row(1930, 0, 10)});
    frame.Open<CTransListDlg>(Page::Transactions);
    CTransDialogView* view = CTransDialogView::Open();
    frame.RunCommand(Cmd::ToggleList);
    ASSERT_FALSE(view->IsListMode());
    User().Answer(1);
    frame.RunCommand(Cmd::Delete);
    EXPECT_TRUE(User().LastText().startsWith(u"Ska vallkorstransaktion ")) << User().LastText().toStdString();
    EXPECT_EQ(books.transactions.GetCount(), 0);
    EXPECT_TRUE(view->IsListMode());
    ASSERT_TRUE(view->ListDialog());
}

// Enter on the list opens the selected transaction, as a double click does.
TEST(TransactionsPage, EnterOnTheListOpensTheSelectedTransaction)
{
    TestFrame frame;
    RegisterClosingTransactions(frame);
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    Book(books, {Row(6570, 10, 0), Row(1930, 0, 10)}, "Första");
    Book(books, {Row(6570, 20, 0), Row(1930, 0, 20)}, "Andra");
    frame.Open<CTransListDlg>(Page::Transactions);
    CTransDialogView* view = CTransDialogView::Open();
    CPList* list = view->ListDialog()->findChild<CPList*>();
    ASSERT_TRUE(list);
    // The second row is chosen, so that opening the first transaction regardless of the selection
    // would not pass.
    list->SetCurSel(1);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(view->EditDialog());
    EXPECT_EQ(view->EditDialog()->WorkingCopy().text, "Andra");
}

// A transaction that is not to be booked is found by a negative number, so that it cannot be
// mistaken for a booked one with the same number in the other series. A path to it has to open
// that very transaction.
TEST(TransactionsPage, OpensOnTheSignedNumberOfAnInternalTransaction)
{
    TestFrame frame;
    RegisterClosingTransactions(frame);
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    Book(books, {Row(6570, 10, 0), Row(1930, 0, 10)}, "Bokförs");
    CTrans& internal = books.transactions.AddTransaction(books.closing.unbookedSeries);
    internal.status = TransStatus::NotToBeBooked;
    internal.text = QStringLiteral("Intern");
    // This transaction was added without the Book helper and its status was set afterwards, so the
    // index that lookups go by is rebuilt before the page is opened.
    books.transactions.BuildSortedIndex();
    CNavigatePath path = PathOfPage(Page::Transactions);
    path.firstParameter = internal.GetSignedNumber();
    // Makes sure that the test covers what it is meant to: with a positive number the path would
    // be that of an ordinary transaction.
    ASSERT_LT(path.firstParameter.GetValue(), 0);
    frame.Open<CTransListDlg>(Page::Transactions);
    CTransDialogView* view = CTransDialogView::Open();
    ASSERT_TRUE(view->OpenPath(path));
    ASSERT_TRUE(view->EditDialog());
    EXPECT_EQ(view->EditDialog()->WorkingCopy().text, "Intern");
}

// Writes the file and reads it back, so that both directions have to agree. The count handed back
// by WriteFile is in vouchers, not rows: one voucher with two rows gives 1. A credit has a minus
// sign in the file, which is why 250 in credit reads as -250,00.
TEST(BookkeepingOrder, ExportsAsSieAndReadsBack)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    Book(books, {Row(6570, 250, 0), Row(1930, 0, 250)}, "Kassadifferens");
    TempFolder folder;
    const QString path = folder.Path() + "/order.se";
    int written = 0;
    ASSERT_TRUE(CExpSIE(books).WriteFile(path, SieExportKind::TransactionsToBook, &written));
    EXPECT_EQ(written, 1);

    EXPECT_EQ(ReadBackVouchers(books, path), QStringList{QStringLiteral("Kassadifferens | 6570 250,00 | 1930 -250,00")});
}

// Three transactions differ in one respect each: one stored and to be booked, one stored but
// internal, and one never stored. The last must not be printed whatever the selection, and the
// first two come and go with it.
TEST(BookkeepingOrder, PrintsTheStoredTransactionsOfTheSelection)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    CTrans& booked = Book(books, {Row(6570, 250, 0), Row(1930, 0, 250)}, "Bankkostnader");
    booked.stored = true;
    booked.rows[1].kind = RowKind::Removed;
    CTrans& internal = Book(books, {Row(6570, 10, 0), Row(1930, 0, 10)}, "Intern");
    internal.status = TransStatus::NotToBeBooked;
    internal.stored = true;
    Book(books, {Row(6570, 5, 0), Row(1930, 0, 5)}, "Aldrig sparad");
    // The status and the stored flag were changed after the booking, so the sorted index is
    // rebuilt before the lists are made.
    books.transactions.BuildSortedIndex();

    // Joins the lines of all pages into one text, since these checks ask whether something is
    // printed and not on which page.
    const auto printed = [&](VoucherListSettings settings) {
        CVerifikationsLista list(books, settings);
        QStringList lines;
        for (const QStringList& page : PrintedLines(list))
            lines += page;
        return lines.join(u'\n');
    };
    const QString all = printed({});
    EXPECT_TRUE(all.contains(u"Bokföringsorder"));
    EXPECT_TRUE(all.contains(u"Bankkostnader"));
    EXPECT_TRUE(all.contains(u"Intern"));
    EXPECT_FALSE(all.contains(u"Aldrig sparad")) << "a transaction that was never saved";
    EXPECT_TRUE(all.contains(u"Attest | Datum"));
    const QString toBeBooked = printed({.selection = VoucherListSettings::ToBeBooked});
    EXPECT_TRUE(toBeBooked.contains(u"Bankkostnader"));
    EXPECT_FALSE(toBeBooked.contains(u"Intern"));
    // The selection asks for internal transactions numbered from 900 to 999. The only internal one
    // lies outside that range, so its kind fits and it is still left out.
    const QString outside = printed({.selection = VoucherListSettings::NotToBeBooked, .internalFrom = CInt(900), .internalTo = CInt(999)});
    EXPECT_FALSE(outside.contains(u"Intern"));
}

// A transaction's comment prints as the user typed it: an at sign, as in an e-mail address, once read as a code of the print
// engine, where "@k" set the rest in italics without its "k" and "@p" ended the page.
TEST(BookkeepingOrder, PrintsTheCommentAsTyped)
{
    for (const QString& comment : {u"Enligt mejl från kund@foretag.se"_s, u"Se bilaga @p 3"_s, u"Avtal @@ 2025"_s}) {
        SCOPED_TRACE(comment.toStdString());
        TestFrame frame;
        Books& books = frame.GetBooks();
        books.transactions.RemoveAll();
        CTrans& booked = Book(books, {Row(6570, 250, 0), Row(1930, 0, 250)}, "Bankkostnader");
        // Only stored transactions are printed, so without this line the page would lack the
        // comment for another reason.
        booked.stored = true;
        booked.comment = comment;
        books.transactions.BuildSortedIndex();
        CVerifikationsLista list(books, {});
        const PageLines pages = PrintedLines(list);
        // The single page matters by itself: it shows that "@p" in the comment has not started a
        // new one.
        ASSERT_EQ(pages.size(), 1u);
        // Contains compares whole lines, so a lost character or a line broken in the middle fails,
        // not only a missing comment.
        EXPECT_THAT(pages[0], testing::Contains(comment)) << pages[0].join(u'\n').toStdString();
    }
}

// An amount in the bookkeeping's file that does not read prints as "#", not as an empty column that looks like no amount.
TEST(VoucherList, PrintsAnAmountThatDoesNotReadAsAHash)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    TempFolder folder;
    // The row on 5010 has the amount "12,3x", which is no number, while the row on 1930 reads as
    // -12.30. The question that the reader asks about such a file is answered before it is read.
    const QString path = folder.Write(u"bok.se", "#FLAGGA 0\r\n#SIETYP 4\r\n#RAR 0 20250101 20251231\r\n"
                                                 "#VER A 1 20251231 \"Hyra\"\r\n{\r\n#TRANS 5010 {} 12,3x\r\n#TRANS 1930 {} -12.30\r\n"
                                                 "}\r\n");
    User().Answer(u"Fortsätt");
    CKopplingsTabell mapping(books);
    CImportSIEKonto reader(books, mapping);
    // The chart type is passed by pointer, so a local copy is used and the closing's own value is
    // left alone.
    ChartType chart = books.closing.chartVersion;
    ASSERT_TRUE(reader.ReadSieFile(path, &chart, PreviousYearValues::Leave));
    // The list prints the imported vouchers that the books hold, so those of the reader have to be
    // copied there first.
    books.importedVouchers.CopyFrom(reader.GetVouchers());
    CVerifikationsLista list(books, {.importedVouchers = true});
    const PageLines pages = PrintedLines(list);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& page = pages[0];
    // The filter finds the line by its account number, and value(0) gives an empty string when
    // there is none, so a missing line shows as a failed comparison. The next line shows that
    // -12.30 prints as 12,30, without its sign, in the credit column.
    EXPECT_EQ(page.filter(u"5010 ").value(0), "5010 | " + books.accounts.GetAccountName(5010) + " | #");
    EXPECT_EQ(page.filter(u"1930 ").value(0), "1930 | " + books.accounts.GetAccountName(1930) + " | 12,30");
}

// The chart's long names, such as 5411's "Förbrukningsinventarier med en livslängd på mer än ett år", are cut before the column
// that their row prints next: the debit amounts, or the cost centre where the closing uses cost centres. The closing
// transactions' bookkeeping order prints its rows as the voucher list does.
TEST(VoucherList, EndsALongAccountNameBeforeTheNextColumn)
{
    QString unreadable;
    // The names come from the shipped chart, so the test follows its real lengths. If a table
    // cannot be read, the text in unreadable says so in the failure.
    const std::optional<Charts> charts = Charts::Read(ShippedChartFolder(), unreadable);
    ASSERT_TRUE(charts) << unreadable.toStdString();
    const QList<int> accounts{5411, 5710, 5520, 5412, 1930};
    const struct {
        bool importedVouchers, costCentres;
        const char* picture;
    } cases[] = {{true, false, "voucher-list"}, {true, true, "voucher-list-cost-centres"}, {false, false, "bookkeeping-order"}};
    for (const auto& [importedVouchers, costCentres, picture] : cases) {
        TestFrame frame;
        Books& books = frame.GetBooks();
        books.closing.usesCostCentres = costCentres ? 1 : 0;
        // The closing's chart holds the accounts with the base chart's names, as one made from the shipped chart does.
        for (const int account : accounts) {
            CKonto& entry = books.accounts.FindOrAddAccount(account);
            entry.KONTONAMN = charts->GetBaseName(account);
            entry.BASKONTO = account;
        }
        TempFolder folder;
        // The voucher balances: 9 095.96 + 10 620.81 + 1 234 567.89 - 100.00 = 1 254 184.66, the
        // credit on 1930. It has both debit and credit rows and one amount over a million, which
        // makes the debit column reach far to the left.
        const QString path = folder.Write(u"bok.se", "#FLAGGA 0\r\n#SIETYP 4\r\n#RAR 0 20250101 20251231\r\n"
                                                     "#VER C 11 20251231 \"Inventarier och frakt\"\r\n{\r\n#TRANS 5411 {} 9095.96\r\n"
                                                     "#TRANS 5710 {} 10620.81\r\n#TRANS 5520 {} 1234567.89\r\n#TRANS 5412 {} -100.00\r\n"
                                                     "#TRANS 1930 {} -1254184.66\r\n}\r\n");
        CKopplingsTabell mapping(books);
        CImportSIEKonto reader(books, mapping);
        ChartType chart = books.closing.chartVersion;
        ASSERT_TRUE(reader.ReadSieFile(path, &chart, PreviousYearValues::Leave)) << User().Texts().join(u'\n').toStdString();
        books.importedVouchers.CopyFrom(reader.GetVouchers());
        // For the bookkeeping order the rows of the imported voucher are booked as a closing
        // transaction, so all three lists print the same rows. It is marked as stored, as the list
        // leaves out transactions that are not.
        if (!importedVouchers) {
            books.transactions.RemoveAll();
            Book(books, books.importedVouchers.GetTransaction(0)->rows, u"Omföring"_s).stored = true;
            books.transactions.BuildSortedIndex();
        }
        CVerifikationsLista list(books, {.importedVouchers = importedVouchers});
        const std::vector<RecordedPage> pages = PrintedPages(list);
        ASSERT_EQ(pages.size(), 1u);
        SavePagePictures(pages, QString::fromLatin1(picture));
        const RecordedPage& page = pages[0];
        // The debit column begins at its widest amount, that of 5520; the name of a credit row ends there too.
        const TextShape widest = FindText(page, u"1\u00A0234\u00A0567,89"_s);
        // With cost centres another column comes right after the name, headed with a text that
        // FindText meets as "Re"; its left edge is then the limit instead of the widest amount.
        const int nextColumn = costCentres ? FindText(page, u"Re"_s).topLeft.x() : widest.topLeft.x();
        for (const int account : accounts) {
            const QString name = charts->GetBaseName(account);
            const TextShape number = FindText(page, QString::number(account));
            // The page is recorded as loose shapes, so a printed row is put together from the
            // texts that stand at the same height as the account number.
            std::vector<TextShape> row;
            for (const PageShape& shape : page.shapes)
                if (const auto* text = std::get_if<TextShape>(&shape); text && text->topLeft.y() == number.topLeft.y())
                    row.push_back(*text);
            // The shapes need not come from left to right. Sorted by their left edge, index 0 is
            // the number, 1 the name and 2 the amount, and the size checked next makes row[1] a
            // valid access.
            std::ranges::sort(row, {}, [](const TextShape& text) { return text.topLeft.x(); });
            ASSERT_EQ(row.size(), 3u) << picture << ", " << account << ": the number, the name and the amount on one line";
            const TextShape& printed = row[1];
            EXPECT_LT(printed.topLeft.x() + TextWidth(*printed.font, printed.text), nextColumn) << printed.text.toStdString();
            // A name is printed whole or cut with three points at its end. With those points taken
            // off, what is left must be the beginning of the name in the chart.
            EXPECT_TRUE(printed.text == name || (printed.text.endsWith(u"...") && name.startsWith(printed.text.chopped(3))))
                << printed.text.toStdString();
        }
    }
}

// A bookkeeping's voucher and row texts are often longer than the line: such as a housing cooperative's "Föreningsstämma 2025:
// ianspråktagande av fond för yttre underhåll (fönstermålning 2024)", whose end ran past the right margin and off the paper. They go
// on on the next lines, all of them within the margin and over nothing else.
TEST(VoucherList, WrapsALongTextWithinTheMargin)
{
    QString unreadable;
    const std::optional<Charts> charts = Charts::Read(ShippedChartFolder(), unreadable);
    ASSERT_TRUE(charts) << unreadable.toStdString();
    TestFrame frame;
    Books& books = frame.GetBooks();
    for (const int account : {2088, 2091}) {
        CKonto& entry = books.accounts.FindOrAddAccount(account);
        entry.KONTONAMN = charts->GetBaseName(account);
        entry.BASKONTO = account;
    }
    TempFolder folder;
    // The file states the PC8 character set, so its Swedish letters are written as single bytes:
    // \x94 is ö, \x84 is ä and \x86 is å. A hex escape takes every hex digit that follows it, so a
    // byte before one of the letters a to f would need the string to be split there.
    const QString path = folder.Write(u"bok.se", "#FLAGGA 0\r\n#FORMAT PC8\r\n#SIETYP 4\r\n#RAR 0 20250101 20251231\r\n"
                                                 "#VER A 65 20250520 \"F\x94reningsst\x84mma 2025: ianspr\x86ktagande av fond f\x94r yttre "
                                                 "underh\x86ll (f\x94nsterm\x86lning 2024)\"\r\n{\r\n"
                                                 "#TRANS 2088 {} 185000.00 20250520 \"Enligt st\x84mmans beslut om fasadens och "
                                                 "f\x94nstrens m\x86lning under sommaren 2024, faktura 4711 och 4712\"\r\n"
                                                 "#TRANS 2091 {} -185000.00\r\n}\r\n");
    CKopplingsTabell mapping(books);
    CImportSIEKonto reader(books, mapping);
    ChartType chart = books.closing.chartVersion;
    ASSERT_TRUE(reader.ReadSieFile(path, &chart, PreviousYearValues::Leave)) << User().Texts().join(u'\n').toStdString();
    books.importedVouchers.CopyFrom(reader.GetVouchers());
    CVerifikationsLista list(books, {.importedVouchers = true});
    const std::vector<RecordedPage> pages = PrintedPages(list);
    ASSERT_EQ(pages.size(), 1u);
    SavePagePictures(pages, "voucher-list-long-texts");
    const RecordedPage& page = pages[0];
    const TextShape credit = FindText(page, u"Kredit"_s);
    // Kredit is the heading of the last column, and its right edge serves as the right margin that
    // no text may pass.
    const int margin = credit.topLeft.x() + TextWidth(*credit.font, credit.text);
    std::vector<TextShape> texts;
    for (const PageShape& shape : page.shapes)
        if (const auto* text = std::get_if<TextShape>(&shape))
            texts.push_back(*text);
    // Sorted by height and then from left to right, the texts come in reading order. Both the
    // joined text and the comparison of pairs below depend on that.
    std::ranges::sort(texts, {}, [](const TextShape& text) { return std::pair{text.topLeft.y(), text.topLeft.x()}; });
    QStringList words;
    for (const TextShape& text : texts) {
        words << text.text;
        EXPECT_LE(text.topLeft.x() + TextWidth(*text.font, text.text), margin) << text.text.toStdString();
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const TextShape &a = texts[i], &b = texts[j];
            // Two texts are apart if either ends before the other begins on the same line, or if
            // the first ends above the second. Since they are sorted by height, the second cannot
            // lie above the first, so that fourth case needs no test.
            const bool apart = a.topLeft.x() + TextWidth(*a.font, a.text) <= b.topLeft.x() ||
                               b.topLeft.x() + TextWidth(*b.font, b.text) <= a.topLeft.x() ||
                               a.topLeft.y() + MeasureFont(*a.font).Height() <= b.topLeft.y();
            EXPECT_TRUE(apart) << a.text.toStdString() << " over " << b.text.toStdString();
        }
    // The lines are joined with a blank, which puts back the one where a line was broken. The
    // sentences are found whole only if no word is lost or split and nothing is printed between
    // their lines.
    const QString printed = words.join(u' ');
    EXPECT_TRUE(printed.contains(u"Föreningsstämma 2025: ianspråktagande av fond för yttre underhåll (fönstermålning 2024)"_s))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"Enligt stämmans beslut om fasadens och fönstrens målning under sommaren 2024, faktura 4711 och 4712"_s))
        << printed.toStdString();
}

// A bookkeeping of ten thousand vouchers in one series, as a shop's till writes them, has ids such as "A10000": each id stands clear
// of its voucher's date, and the dates of all vouchers begin in one column.
TEST(VoucherList, KeepsALongSeriesIdClearOfTheDate)
{
    // Uses 10 050 vouchers, so that the ids grow from "A1" to "A10050" and the column has to hold
    // the widest of them while the short ones keep the same date column.
    TestFrame frame;
    Books& books = frame.GetBooks();
    QByteArray file = "#FLAGGA 0\r\n#SIETYP 4\r\n#RAR 0 20250101 20251231\r\n";
    for (int number = 1; number <= 10'050; ++number)
        file +=
            "#VER A " + QByteArray::number(number) + " 20251231 \"Kassa\"\r\n{\r\n#TRANS 3041 {} -100.00\r\n#TRANS 1910 {} 100.00\r\n}\r\n";
    TempFolder folder;
    const QString path = folder.Write(u"bok.se", file);
    CKopplingsTabell mapping(books);
    CImportSIEKonto reader(books, mapping);
    ChartType chart = books.closing.chartVersion;
    ASSERT_TRUE(reader.ReadSieFile(path, &chart, PreviousYearValues::Leave)) << User().Texts().join(u'\n').toStdString();
    books.importedVouchers.CopyFrom(reader.GetVouchers());
    ASSERT_EQ(books.importedVouchers.GetCount(), 10'050);
    // The report font is shared by the whole program, so the shipped one is remembered in order to
    // be set again after each list.
    const ReportFont shippedFont = GetReportFont();
    // The first case has the shipped margins and font. The other two narrow the line with wide
    // margins and enlarge the font, where the columns are the most likely to run into each other.
    const struct {
        QMargins margins;
        int points;
    } cases[] = {
        {GetPrintDefaults().portraitMarginsMm, shippedFont.points}, {QMargins(43, 40, 20, 12), 12}, {QMargins(43, 40, 20, 12), 14}};
    for (const auto& [margins, points] : cases) {
        SCOPED_TRACE(std::to_string(points) + " points");
        // The margins are set for this round and put back when it ends, also when a failed ASSERT
        // leaves the test early; otherwise later tests would print with them.
        const QScopedValueRollback wideMargins(GetPrintDefaults().portraitMarginsMm, margins);
        SetReportFont({shippedFont.face, points});
        CVerifikationsLista list(books, {.importedVouchers = true});
        const std::vector<RecordedPage> pages = PrintedPages(list);
        // The font is put back as soon as the pages are made and before the first ASSERT, which
        // could return from the test. The recorded texts carry their own font, so they can still
        // be measured.
        SetReportFont(shippedFont);
        ASSERT_GT(pages.size(), 1u);
        // Stays empty until the first id has been seen. The first date is compared with itself
        // through value_or and so passes; each date after it, also on the other page, must begin
        // at the same place.
        std::optional<int> dateColumn;
        int ids = 0;
        // The first page has the shortest ids and the last one the longest, so these two stand for
        // all the pages between them.
        for (const RecordedPage& page : {pages.front(), pages.back()}) {
            std::vector<TextShape> texts;
            for (const PageShape& shape : page.shapes)
                if (const auto* text = std::get_if<TextShape>(&shape))
                    texts.push_back(*text);
            const auto heading = [&texts](QStringView wanted) {
                return std::ranges::find_if(texts, [wanted](const TextShape& text) { return text.text == wanted; });
            };
            const auto dateHeading = heading(u"Datum/Konto"), textHeading = heading(u"Text"), voucherText = heading(u"Kassa");
            ASSERT_NE(dateHeading, texts.end());
            ASSERT_NE(textHeading, texts.end());
            ASSERT_NE(voucherText, texts.end());
            EXPECT_LT(dateHeading->topLeft.x() + TextWidth(*dateHeading->font, dateHeading->text), textHeading->topLeft.x())
                << "\"Datum/Konto\" runs into \"Text\"";
            EXPECT_EQ(textHeading->topLeft.x(), voucherText->topLeft.x()) << "\"Text\" stands beside the texts";
            for (const TextShape& id : texts) {
                // Picks out the ids, such as "A10050", and passes over headings that begin with
                // the same letter. The length is tested before the second character is read.
                if (!id.text.startsWith(u'A') || id.text.size() < 2 || !id.text[1].isDigit())
                    continue;
                // The date and the text that belong to an id are found by their height: whatever
                // is printed on the same line has the same top edge.
                const auto date = std::ranges::find_if(
                    texts, [&id](const TextShape& text) { return text.topLeft.y() == id.topLeft.y() && text.text == u"2025-12-31"_s; });
                ASSERT_NE(date, texts.end()) << id.text.toStdString();
                EXPECT_LT(id.topLeft.x() + TextWidth(*id.font, id.text), date->topLeft.x())
                    << id.text.toStdString() << " runs into the date";
                EXPECT_EQ(date->topLeft.x(), dateColumn.value_or(date->topLeft.x())) << id.text.toStdString();
                dateColumn = date->topLeft.x();
                const auto text = std::ranges::find_if(
                    texts, [&id](const TextShape& text) { return text.topLeft.y() == id.topLeft.y() && text.text == u"Kassa"_s; });
                ASSERT_NE(text, texts.end()) << id.text.toStdString();
                EXPECT_LT(date->topLeft.x() + TextWidth(*date->font, date->text), text->topLeft.x()) << id.text.toStdString();
                ++ids;
            }
        }
        // Guards against a test that passes because it found no ids and so compared nothing.
        EXPECT_GT(ids, 2);
        SavePagePictures({pages.back()}, u"voucher-list-long-series-"_s + QString::number(points));
    }
}

// A chart of six-digit accounts, as some programs write them, in a larger report font between the program's margins: each account's
// number ends a blank before its name, and every text of a line before the next one.
TEST(VoucherList, BeginsTheAccountNamesAfterSixDigitAccounts)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    for (const auto& [number, name] : {std::pair(193010, u"Företagskonto hos banken"_s),
                                       {304110, u"Försäljning varor inom Sverige, 25 % moms"_s},
                                       {261110, u"Utgående moms på försäljning"_s}})
        books.accounts.FindOrAddAccount(number).KONTONAMN = name;
    // Each voucher balances, -80 000 000 - 20 000 000 + 100 000 000 = 0. The large amounts leave
    // the name less room, so the columns are tried from both sides.
    QByteArray file = "#FLAGGA 0\r\n#SIETYP 4\r\n#RAR 0 20250101 20251231\r\n";
    for (int number = 1; number <= 3; ++number)
        file += "#VER A " + QByteArray::number(number) +
                " 20251231 \"Kundfaktura\"\r\n{\r\n#TRANS 304110 {} -80000000.00\r\n#TRANS 261110 {} -20000000.00\r\n"
                "#TRANS 193010 {} 100000000.00\r\n}\r\n";
    TempFolder folder;
    const QString path = folder.Write(u"bok.se", file);
    CKopplingsTabell mapping(books);
    CImportSIEKonto reader(books, mapping);
    ChartType chart = books.closing.chartVersion;
    ASSERT_TRUE(reader.ReadSieFile(path, &chart, PreviousYearValues::Leave)) << User().Texts().join(u'\n').toStdString();
    books.importedVouchers.CopyFrom(reader.GetVouchers());
    const ReportFont shippedFont = GetReportFont();
    // Stays in force for both font sizes and is put back at the end of the test, whichever way it
    // is left.
    const QScopedValueRollback wideMargins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    for (const int points : {12, 14}) {
        SCOPED_TRACE(std::to_string(points) + " points");
        SetReportFont({shippedFont.face, points});
        CVerifikationsLista list(books, {.importedVouchers = true});
        const std::vector<RecordedPage> pages = PrintedPages(list);
        SetReportFont(shippedFont);
        ASSERT_EQ(pages.size(), 1u);
        SavePagePictures(pages, u"voucher-list-six-digits-"_s + QString::number(points));
        const TextShape account = FindText(pages[0], u"304110"_s);
        // The name is looked for by its beginning, since it may be cut to fit, and at the height
        // of the account number, since the same name is printed in all three vouchers.
        const auto name = std::ranges::find_if(pages[0].shapes, [&account](const PageShape& shape) {
            const auto* text = std::get_if<TextShape>(&shape);
            return text && text->topLeft.y() == account.topLeft.y() && text->text.startsWith(u"Försäljning");
        });
        ASSERT_NE(name, pages[0].shapes.end());
        // Measures the number together with a blank, so that it is not enough for the name to
        // begin right where the last digit ends.
        EXPECT_LT(account.topLeft.x() + TextWidth(*account.font, u"304110 "), std::get<TextShape>(*name).topLeft.x());
        EXPECT_GT(ExpectGapsBetweenColumns(pages), 20);
    }
}

// Twelve vouchers of nine rows each, eight debits of 100 against a credit of 800, are more than
// one page holds. A voucher that does not fit in what is left of a page has to begin on the next
// one.
TEST(BookkeepingOrder, KeepsEachVoucherOnOnePage)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    for (int number = 0; number < 12; ++number) {
        std::vector<CTransRad> rows;
        for (int row = 0; row < 8; ++row)
            rows.push_back(Row(5010 + row, 100, 0));
        rows.push_back(Row(1930, 0, 800));
        Book(books, rows, "Inköp").stored = true;
    }
    books.transactions.BuildSortedIndex();
    CVerifikationsLista list(books, {});
    const PageLines pages = PrintedLines(list);
    // With everything on one page there would be no break to check, so the test insists on a
    // second page.
    ASSERT_GT(pages.size(), 1u);
    for (const QStringList& page : pages) {
        const qsizetype heading = page.indexOf(page.filter(u"Vernr").value(0));
        ASSERT_GE(heading, 0);
        // The line after the column heading tells how a page begins: a voucher starts with its id,
        // whose first character is the series letter, while a row starts with its account number.
        // A digit there means that a voucher was split. The value is empty, and passes, if nothing
        // follows the heading.
        const QString next = page.value(heading + 1);
        EXPECT_FALSE(!next.isEmpty() && next[0].isDigit())
            << "a page goes on with the rows of a voucher: " << page.join(u'\n').toStdString();
    }
}

// The closing check asks for a transaction by its signed number. The one asked for is neither the
// first nor the last, and with 20 against 15 it is unbalanced, as one that such a check points out
// would be.
TEST(TransactionsPage, GoToOfTheClosingCheckShowsTheTransactionAskedFor)
{
    TestFrame frame;
    RegisterClosingTransactions(frame);
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    Book(books, {Row(6570, 10, 0), Row(1930, 0, 10)}, "Första");
    const int second = Book(books, {Row(6570, 20, 0), Row(1930, 0, 15)}, "Obalanserad").GetSignedNumber().GetValue();
    Book(books, {Row(6570, 30, 0), Row(1930, 0, 30)}, "Tredje");
    // The request passes its argument by reference, so a variable is used here and not the
    // constant.
    int asked = second;
    EXPECT_FALSE(frame.commands.Request(Cmd::SelectClosingTransaction, asked)) << "without the page nothing is shown";

    frame.Open<CTransListDlg>(Page::Transactions);
    ASSERT_TRUE(frame.commands.Request(Cmd::SelectClosingTransaction, asked));
    CTransDialogView* view = CTransDialogView::Open();
    ASSERT_TRUE(view->EditDialog());
    EXPECT_EQ(view->EditDialog()->WorkingCopy().text, "Obalanserad");
}

// The keys that the page's buttons and the help name work where the user's keyboard is, in the list and in the rows: Ctrl+L between
// the list and the transaction, Ctrl+PgDn and Ctrl+PgUp through the transactions, Ctrl+N for a new one and Ctrl+R to delete.
TEST(TransactionsPage, TheRecordKeysWorkInTheListAndInTheRows)
{
    TestFrame frame;
    RegisterClosingTransactions(frame);
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    frame.settings.askBeforeStartModify = false;
    Book(books, {Row(6570, 10, 0), Row(1930, 0, 10)}, "Första");
    Book(books, {Row(6570, 20, 0), Row(1930, 0, 20)}, "Andra");
    frame.Open<CTransListDlg>(Page::Transactions);
    CTransDialogView* view = CTransDialogView::Open();
    CPList* list = view->ListDialog()->findChild<CPList*>();
    ASSERT_TRUE(list);
    list->SetCurSel(0);

    QTest::keyClick(list, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(view->EditDialog());
    EXPECT_EQ(view->EditDialog()->WorkingCopy().text, "Första");
    // The grid is looked up at every use, because a pointer kept from before might belong to a
    // form that the page has replaced since.
    const auto grid = [&view] { return view->EditDialog()->findChild<CPGrid*>(); };
    ASSERT_TRUE(grid());
    QTest::keyClick(grid(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(view->EditDialog()->WorkingCopy().text, "Andra");
    QTest::keyClick(grid(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(view->EditDialog()->WorkingCopy().text, "Första");

    QTest::keyClick(grid(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(view->ListDialog());
    // The page has gone from the list to the form and back, so the list is fetched again instead
    // of using the pointer from the start of the test.
    list = view->ListDialog()->findChild<CPList*>();
    list->SetCurSel(1);
    User().Answer(u"OK");
    // The second row is selected, so "Andra" goes and "Första" stays. The answer was queued before
    // the key, as deleting asks first.
    QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(User().LastText().startsWith(u"Ska vallkorstransaktion ")) << User().LastText().toStdString();
    ASSERT_EQ(books.transactions.GetCount(), 1);
    EXPECT_EQ((*books.transactions.All().begin()).text, "Första");

    QTest::keyClick(view->ListDialog()->findChild<CPList*>(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(books.transactions.GetCount(), 2);
    ASSERT_TRUE(view->EditDialog());
    EXPECT_TRUE(view->EditDialog()->WorkingCopy().rows.empty());
}

// "Ny" on the list starts an empty transaction, whichever row the list has selected, and leaving it untouched or undoing it
// takes away that new one alone.
TEST(TransactionsPage, NewOnTheListStartsAnEmptyTransactionAndKeepsTheBookedOnes)
{
    // Both ways out of an untouched new transaction are tried, each in books of its own: going
    // back to the list and undoing. Either has to remove the new one and leave the booked one with
    // its number, its text and both its rows.
    for (const int leave : {Cmd::ToggleList, Cmd::UndoRecord}) {
        BookedTransactionPage page({Row(6570, 250, 0), Row(1910, 0, 250)}, "Kassa och bank");
        auto& [frame, books, booked, view] = page;
        // The booked transaction is the selected one, which is the case to guard: the New command
        // must not open it or copy its rows.
        ASSERT_EQ(view->ListDialog()->GetSelectedRow(), 0);

        frame.RunCommand(Cmd::New);
        ASSERT_TRUE(view->EditDialog());
        // This refers to the form's working copy and is read only before the page is left, after
        // which the form may be gone.
        const CTrans& shown = view->EditDialog()->WorkingCopy();
        EXPECT_TRUE(shown.rows.empty());
        EXPECT_EQ(shown.text, "");
        EXPECT_NE(shown.number, booked);

        frame.RunCommand(leave);
        ASSERT_EQ(books.transactions.GetCount(), 1) << leave;
        const CTrans& kept = *books.transactions.All().begin();
        EXPECT_EQ(kept.number, booked);
        EXPECT_EQ(kept.text, "Kassa och bank");
        EXPECT_EQ(kept.rows.size(), 2u);
    }
}

namespace {

// Creates the account asked for, as the dialog does when the user confirms it.
class CreatingAccountDialog : public IAccountDialog {
public:
    explicit CreatingAccountDialog(TestFrame& frame) : frame(frame) {}
    // Called while a grid cell is still taking its text. It adds the account to the books in the
    // midst of that, as a real dialog would, so the test meets the refresh that follows while the
    // row is being changed.
    NewAccountAnswer Create(const NewAccountPresets& presets) override
    {
        CKonto& account = frame.GetBooks().accounts.FindOrAddAccount(presets.number.toInt());
        account.KONTONAMN = QStringLiteral("Övriga upplupna kostnader");
        return {.button = NewAccountAnswer::Button::Ok, .number = presets.number};
    }
    // No test here asks for a change of an account, but the interface requires the method.
    bool Change(int) override { return false; }
    TestFrame& frame;
};

} // namespace

// A new account changes the balances, and every page is refreshed; the rows already typed on the page stay.
TEST(TransactionsPage, CreatingAnAccountFromARowKeepsTheRowsTyped)
{
    EmptyTransactionsPage page;
    CreatingAccountDialog accounts(page.frame);
    // The books keep a plain pointer to this local object. It is destroyed before the page, being
    // declared after it, so the pointer is set back to null at the end of the test.
    page.books.accountDialog = &accounts;
    page.frame.RunCommand(Cmd::New);
    CTransDlg* edit = page.view->EditDialog();
    ASSERT_TRUE(edit);
    Grid& grid = edit->GridData();
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Account), "6212"));
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Debit), "1200"));
    ASSERT_FALSE(page.books.accounts.AccountExists(2990));
    User().Answer(u"OK");
    // With "OK" queued, the unknown 2990 is created and the text accepted. The row then takes the
    // offered balancing amount, a credit of 1200 against the debit on row 0, which shows that row
    // 0 has survived the refresh.
    ASSERT_TRUE(grid.SetCellText(1, grid.ColumnOf(Grid::Account), "2990"));
    const CTrans& working = edit->WorkingCopy();
    ASSERT_EQ(working.rows.size(), 2u);
    EXPECT_EQ(working.rows[0].account, 6212);
    EXPECT_EQ(working.rows[0].GetDebit(), CNum2(1200));
    EXPECT_EQ(working.rows[1].account, 2990);
    EXPECT_EQ(working.rows[1].GetCredit(), CNum2(1200));
    page.books.accountDialog = nullptr;
}

// An amount typed into a row that is no amount stays in its cell, with the cursor, for the user to correct; the row keeps its amount.
TEST(TransactionsPage, ATypedAmountThatIsNoAmountStaysInItsCellToBePutRight)
{
    EmptyTransactionsPage page;
    page.frame.RunCommand(Cmd::New);
    CTransDlg* edit = page.view->EditDialog();
    ASSERT_TRUE(edit);
    Grid& grid = edit->GridData();
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Account), "6212"));
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Debit), "1200"));
    const GridCell debit{0, grid.ColumnOf(Grid::Debit)};
    // From here on the amount is typed with keys into the cell's editor. SetCellText, used for the
    // rows above, goes past the editor and could not show whether the text and the cursor stay.
    grid.SetCurrentCell(debit.row, debit.col);
    grid.GetGrid()->setFocus();
    TypeText(u"100.25"_s);
    User().boxes.clear();
    PressKey(Qt::Key_Return);
    // One message, not two: the key that ends the edit must not have the text checked a second
    // time as the focus moves.
    EXPECT_EQ(User().Texts(), QStringList{InvalidNumberText()});
    EXPECT_EQ(edit->WorkingCopy().rows[0].GetDebit(), CNum2(1200));
    EXPECT_EQ(grid.GetCurrentCell(), debit);
    const auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field) << "the cell's editor lost the focus";
    EXPECT_EQ(field->text(), u"100.25"_s);

    // Saving does not pass over it, nor ask again about the same text.
    User().boxes.clear();
    // The save has to stop at the refused text without a word, since the user has been told
    // already. The cell, the editor and its text are the same as before, so typing can go on where
    // it was.
    page.frame.RunCommand(Cmd::SaveRecord);
    EXPECT_TRUE(User().boxes.empty());
    EXPECT_EQ(grid.GetCurrentCell(), debit);
    ASSERT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), field);
    EXPECT_EQ(field->text(), u"100.25"_s);
}

// "Töm" empties the proposal's date with its rows; what the user types then is booked only once it has a date again, so that no
// voucher without one reaches the bookkeeping's file, which could not be read.
TEST(Proposal, IsBookedOnlyWithADateAfterEmptying)
{
    // Follows the proposal through emptying, a refused save, a date typed afterwards and a second
    // save, and then reads the exported file back to see that the voucher carries what was typed.
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    const std::vector<ProposalRow> rows{{CInt(6570), CNum2(40), ProposalSide::Debit}, {CInt(1930), CNum2(40), ProposalSide::Credit}};
    CTransDlg proposal(CTransDlg::ProposalTemplate);
    Grid& grid = proposal.GridData();
    RunProposal(proposal, rows, [&] {
        qobject_cast<QPushButton*>(proposal.GetDlgItem(CTransDlg::EmptyButton))->click();
        ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Account), "6570"));
        ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Debit), "12,50"));
        ASSERT_TRUE(grid.SetCellText(1, grid.ColumnOf(Grid::Account), "1930"));
        // The rows balance, 12,50 on both sides, so the missing date is the only thing that can
        // stop this save. The dialog stays open after the message, and the rows typed are used
        // again in the second attempt.
        qobject_cast<QPushButton*>(proposal.GetDlgItem(CTransDlg::SaveButton))->click();
        EXPECT_EQ(User().LastText(), "Transaktionen saknar datum och kan därför inte sparas. Ange transaktionens datum.");
        EXPECT_EQ(books.transactions.GetCount(), 0);
        auto* date = qobject_cast<CPDialogCombo*>(proposal.GetDlgItem(CTransDlg::Date));
        ASSERT_TRUE(date);
        date->setFocus();
        QTest::keyClicks(date, "2025-12-31");
        // Tab leaves the field, and that is when the typed text is read as a date and put into the
        // transaction.
        QTest::keyClick(date, Qt::Key_Tab);
        qobject_cast<QPushButton*>(proposal.GetDlgItem(CTransDlg::SaveButton))->click();
    });
    ASSERT_EQ(books.transactions.GetCount(), 1);
    EXPECT_EQ((*books.transactions.All().begin()).date.Get(), CPDate(2025, 12, 31));
    TempFolder folder;
    const QString path = folder.Path() + "/order.se";
    ASSERT_TRUE(CExpSIE(books).WriteFile(path, SieExportKind::TransactionsToBook));
    // Nothing was typed as the voucher's text, so the line begins with an empty one before the
    // first bar.
    EXPECT_EQ(ReadBackVouchers(books, path), QStringList{QStringLiteral(" | 6570 12,50 | 1930 -12,50")});
}

// A date emptied on the page keeps the transaction from being saved until it has one, and nothing typed is lost meanwhile.
TEST(TransactionsPage, ATransactionWithoutADateIsNamedAndItsRowsStay)
{
    EmptyTransactionsPage page;
    page.frame.RunCommand(Cmd::New);
    CTransDlg* edit = page.view->EditDialog();
    ASSERT_TRUE(edit);
    Grid& grid = edit->GridData();
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Account), "6570"));
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Debit), "300"));
    ASSERT_TRUE(grid.SetCellText(1, grid.ColumnOf(Grid::Account), "1930"));
    auto* date = qobject_cast<CPDialogCombo*>(edit->GetDlgItem(CTransDlg::Date));
    ASSERT_TRUE(date);
    date->setFocus();
    // Selecting everything and deleting it empties the field as a user would, and Tab makes the
    // form read the empty text. The date is then empty in the working copy, not set back to the
    // one that the new transaction came with.
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(date, Qt::Key_Backspace);
    QTest::keyClick(date, Qt::Key_Tab);
    ASSERT_TRUE(edit->WorkingCopy().date.IsEmpty());
    EXPECT_EQ(date->GetText(), "");

    page.frame.RunCommand(Cmd::SaveRecord);
    EXPECT_EQ(User().LastText(), "Transaktionen saknar datum och kan därför inte sparas. Ange transaktionens datum.");
    // The count is still the one from the New command, and the stored transaction has no rows. The
    // form is the same object with both typed rows in it, so the user can add the date and save.
    ASSERT_EQ(page.books.transactions.GetCount(), 1);
    EXPECT_TRUE((*page.books.transactions.All().begin()).rows.empty());
    EXPECT_EQ(page.view->EditDialog(), edit);
    EXPECT_EQ(edit->WorkingCopy().rows.size(), 2u);
}

// A typed text that is no date, short or out of the calendar, is refused with a message and stays in the field to be put right; the
// transaction has no date meanwhile, so that a save names it, and the typed rows stay.
TEST(TransactionsPage, ATypedTextThatIsNoDateIsRefusedAndStaysToBePutRight)
{
    // Two texts too short for a date, a thirteenth month, and 29 February in 2025, which is no
    // leap year. The last two have the right form, so they are refused only by a check against the
    // calendar.
    for (const char* typed : {"30/11", "1130", "2025-13-01", "20250229"}) {
        EmptyTransactionsPage page;
        page.frame.RunCommand(Cmd::New);
        CTransDlg* edit = page.view->EditDialog();
        ASSERT_TRUE(edit);
        Grid& grid = edit->GridData();
        ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Account), "6570"));
        auto* date = qobject_cast<CPDialogCombo*>(edit->GetDlgItem(CTransDlg::Date));
        ASSERT_TRUE(date);
        date->setFocus();
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(date, typed);
        // Cleared just before the field is left, so that the list of messages shows that the
        // refusal comes once and with nothing beside it.
        User().boxes.clear();
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_EQ(User().Texts(), QStringList{"Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD."}) << typed;
        EXPECT_EQ(date->GetText(), typed);
        // Although the field still shows the text, the transaction has no date at all. Keeping the
        // earlier one would let a save go through with a date that the user no longer sees.
        EXPECT_FALSE(edit->WorkingCopy().date.HasDate()) << typed;
        page.frame.RunCommand(Cmd::SaveRecord);
        EXPECT_EQ(User().LastText(), "Transaktionen saknar datum och kan därför inte sparas. Ange transaktionens datum.") << typed;
        EXPECT_TRUE((*page.books.transactions.All().begin()).rows.empty()) << typed;
        EXPECT_EQ(edit->WorkingCopy().rows.size(), 1u) << typed;
    }
}

// A date outside the closing's period is questioned as it is typed: an interim report's period ends at its balance date, before the
// fiscal year does.
TEST(TransactionsPage, QuestionsADateOutsideTheClosingsPeriod)
{
    // The last day of the period is inside it. With the period ending on 30 June, 30 September is
    // questioned although it lies in the fiscal year, and 31 December 2024 is questioned because
    // it comes before the period begins.
    const struct {
        CPDate periodEnd;
        const char* typed;
        bool questioned;
    } cases[] = {{CPDate(2025, 12, 31), "2025-12-31", false},
                 {CPDate(2025, 12, 31), "2026-01-01", true},
                 {CPDate(2025, 6, 30), "2025-06-30", false},
                 {CPDate(2025, 6, 30), "2025-09-30", true},
                 {CPDate(2025, 6, 30), "2024-12-31", true}};
    for (const auto& [periodEnd, typed, questioned] : cases) {
        EmptyTransactionsPage page;
        // The period is changed before the transaction is made, so both its own date and the check
        // of the typed one go by the new end.
        page.books.closing.ThisYear().periodEnd = periodEnd;
        page.frame.RunCommand(Cmd::New);
        CTransDlg* edit = page.view->EditDialog();
        ASSERT_TRUE(edit);
        Grid& grid = edit->GridData();
        ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Account), "6570"));
        auto* date = qobject_cast<CPDialogCombo*>(edit->GetDlgItem(CTransDlg::Date));
        ASSERT_TRUE(date);
        date->setFocus();
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(date, Qt::Key_Backspace);
        User().boxes.clear();
        QTest::keyClicks(date, typed);
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_EQ(User().Texts().contains(u"Felaktigt datum.\n\nDatum ska ligga inom räkenskapsåret"_s), questioned) << typed;
        // The question does not change the date: the transaction holds what was typed in all five
        // cases.
        EXPECT_EQ(CPDate(edit->WorkingCopy().date), CPDate(QString::fromLatin1(typed))) << "the date stays as typed";
    }
}

// The "Trans. info" typed on a row goes to the bookkeeping with the voucher: a row without a date of its own is written with the
// voucher's, as the file cannot give a row's text without its date.
TEST(BookkeepingOrder, TakesTheRowTextTypedOnThePageAlong)
{
    // Takes a row text through the page, the export and the import. The row with "Kvitto saknas"
    // comes back with the voucher's date, 2025-12-31, and the row without a text comes back
    // without a date.
    EmptyTransactionsPage page;
    Books& books = page.books;
    page.frame.RunCommand(Cmd::New);
    Grid& grid = page.view->EditDialog()->GridData();
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Account), "6570"));
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Debit), "250"));
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(Grid::Info), "Kvitto saknas"));
    ASSERT_TRUE(grid.SetCellText(1, grid.ColumnOf(Grid::Account), "1930"));
    page.frame.RunCommand(Cmd::SaveRecord);
    TempFolder folder;
    const QString path = folder.Path() + "/order.se";
    int written = 0;
    ASSERT_TRUE(CExpSIE(books).WriteFile(path, SieExportKind::TransactionsToBook, &written));
    ASSERT_EQ(written, 1);

    // The full reader is used here, because the short form that the other export tests compare
    // shows accounts and amounts but not the text and date of each row.
    CKopplingsTabell mapping(books);
    CImportSIEKonto reader(books, mapping);
    ChartType chart = books.closing.chartVersion;
    ASSERT_TRUE(reader.ReadSieFile(path, &chart, PreviousYearValues::Leave));
    ASSERT_EQ(reader.GetVouchers().GetCount(), 1);
    const CTrans& voucher = *reader.GetVouchers().All().begin();
    ASSERT_EQ(voucher.rows.size(), 2u);
    EXPECT_EQ(voucher.rows[0].GetDetails().text, "Kvitto saknas");
    EXPECT_EQ(CPDate(voucher.rows[0].GetDetails().date), CPDate(2025, 12, 31));
    EXPECT_EQ(voucher.rows[1].GetDetails().text, "");
    EXPECT_FALSE(voucher.rows[1].GetDetails().date.HasDate()) << "a row with nothing to say keeps its date empty";
}

// "Lägg till" onto a transaction that is exported to the bookkeeping asks first, as an edit of it does: rows added to it are in no
// later export. "Nej" leaves it as the bookkeeping has it.
TEST(Proposal, AsksBeforeAddingToAnExportedTransaction)
{
    const std::vector<ProposalRow> rows{{CInt(6570), CNum2(40), ProposalSide::Debit}, {CInt(1930), CNum2(40), ProposalSide::Credit}};
    for (const auto& [answer, added] : {std::pair{u"Nej", false}, std::pair{u"Ja", true}}) {
        TestFrame frame;
        Books& books = frame.GetBooks();
        books.transactions.RemoveAll();
        Book(books, {Row(6570, 250, 0), Row(1910, 0, 250)}, "Kassadifferens");
        // The flag is set after the booking and before the proposal, which makes this the exported
        // transaction that the rows would be added to.
        books.transactions.MarkAllExported();
        CTransDlg proposal(CTransDlg::ProposalTemplate);
        User().Answer(answer);
        RunProposal(proposal, rows, [&] { qobject_cast<QPushButton*>(proposal.GetDlgItem(CTransDlg::AddButton))->click(); });
        EXPECT_TRUE(User().LastText().startsWith(u"Vallkorstransaktionen är exporterad till bokföringen."))
            << User().LastText().toStdString();
        const CTrans& exported = *books.transactions.All().begin();
        // "Ja" appends the two proposed rows to the two that were there, which gives four; "Nej"
        // leaves the two.
        EXPECT_EQ(exported.rows.size(), added ? 4u : 2u) << QString::fromUtf16(answer).toStdString();
    }
}

// A proposal saved as "Bokföres ej" is numbered in that series, as the dialog shows it, and the booked series goes on without a gap:
// the example's imported vouchers end at A83.
TEST(Proposal, SavedAsNotToBeBookedTakesItsOwnSeriesAndLeavesNoGap)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    // Two series are needed for the test to say anything: with one shared series both transactions
    // would be numbered alike.
    ASSERT_NE(books.closing.separateUnbookedSeries.GetValue(), 0);
    const std::vector<ProposalRow> rows{{CInt(6570), CNum2(40), ProposalSide::Debit}, {CInt(1930), CNum2(40), ProposalSide::Credit}};
    // The internal transaction is saved first on purpose. If it took a number from the booked
    // series on the way, the second transaction would come out as A85 instead of A84.
    for (const bool internal : {true, false}) {
        CTransDlg proposal(CTransDlg::ProposalTemplate);
        RunProposal(proposal, rows, [&] {
            if (internal)
                qobject_cast<QAbstractButton*>(proposal.GetDlgItem(CTransDlg::NotToBeBooked))->click();
            qobject_cast<QPushButton*>(proposal.GetDlgItem(CTransDlg::SaveButton))->click();
        });
    }
    QStringList ids;
    for (const CTrans& transaction : books.transactions.All())
        ids << transaction.FormatVoucherId() + (transaction.status == TransStatus::NotToBeBooked ? " Intern" : "");
    EXPECT_EQ(ids, (QStringList{"BE1 Intern", "A84"}));
}

// Sorted by a column, as a click on its caption does, the list opens and deletes the transaction on the row that the user chose, not
// the one at that row in number order.
TEST(TransactionsPage, TheListSortedByDateOpensAndDeletesTheChosenTransaction)
{
    TestFrame frame;
    RegisterClosingTransactions(frame);
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    Book(books, {Row(6570, 10, 0), Row(1930, 0, 10)}, "December");
    CTrans& june = Book(books, {Row(6570, 20, 0), Row(1930, 0, 20)}, "Juni");
    // Both transactions got the closing's date when they were booked. Moving the second to June
    // makes the order by date the opposite of the order by number, so row 0 of the sorted list is
    // the transaction at index 1.
    june.date = CPDate(2025, 6, 30);
    frame.Open<CTransListDlg>(Page::Transactions);
    CTransDialogView* view = CTransDialogView::Open();
    // Sorts and selects anew at each call, because the list that the page shows after the form has
    // been open need not be the one that was sorted before.
    const auto chooseFirstRowByDate = [view] {
        CPList* list = view->ListDialog()->findChild<CPList*>();
        list->SortByColumn({1, Qt::AscendingOrder});
        list->SetCurSel(0);
        return list;
    };
    QTest::keyClick(chooseFirstRowByDate(), Qt::Key_Return);
    ASSERT_TRUE(view->EditDialog());
    EXPECT_EQ(view->EditDialog()->WorkingCopy().text, "Juni");

    frame.RunCommand(Cmd::ToggleList);
    ASSERT_TRUE(view->ListDialog());
    chooseFirstRowByDate();
    User().Answer(u"OK");
    frame.RunCommand(Cmd::Delete);
    // If the row had been taken as a position in number order, "December" would have been deleted
    // and "Juni" left.
    ASSERT_EQ(books.transactions.GetCount(), 1);
    EXPECT_EQ((*books.transactions.All().begin()).text, "December");
}

// A click on "Spara" while the date field holds a text that is no date saves nothing: the text is refused as the click takes the
// keyboard, and the save names the missing date. Put right, the transaction is saved with the date typed.
TEST(Proposal, SavesNothingOnAClickWhileTheTypedDateIsNoDate)
{
    // A mouse click is used because a call to the button's click() would not move the keyboard
    // focus, and the refusal of the date depends on the field losing it.
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    const std::vector<ProposalRow> rows{{CInt(6570), CNum2(40), ProposalSide::Debit}, {CInt(1930), CNum2(40), ProposalSide::Credit}};
    CTransDlg proposal(CTransDlg::ProposalTemplate);
    RunProposal(proposal, rows, [&] {
        proposal.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(proposal.window()));
        auto* date = qobject_cast<CPDialogCombo*>(proposal.GetDlgItem(CTransDlg::Date));
        ASSERT_TRUE(date);
        date->setFocus();
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(date, "30/11");
        auto* save = qobject_cast<QPushButton*>(proposal.GetDlgItem(CTransDlg::SaveButton));
        QTest::mouseClick(save, Qt::LeftButton);
        // Two messages come from the one click, the refused text first and then the save that
        // lacks a date, so this one is looked for among them and not as the last.
        EXPECT_TRUE(User().Texts().contains("Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD."));
        EXPECT_EQ(books.transactions.GetCount(), 0);
        EXPECT_EQ(date->GetText(), "30/11");
        date->setFocus();
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        // Six digits are read as year, month and day, so "251130" is saved as 30 November 2025.
        QTest::keyClicks(date, "251130");
        QTest::mouseClick(save, Qt::LeftButton);
    });
    ASSERT_EQ(books.transactions.GetCount(), 1);
    EXPECT_EQ((*books.transactions.All().begin()).date.Get(), CPDate(2025, 11, 30));
}

// A new transaction given up, by "Ångra" or by "Nej" to saving it when the user goes to another page, once left the page on an empty
// form that pointed past the last transaction: the rows typed into it next and saved went over the first transaction of the list.
TEST(TransactionsPage, ANewTransactionGivenUpLeavesTheBookedOnesAsTheyWere)
{
    for (const bool byLeaving : {false, true}) {
        BookedTransactionPage page({Row(6570, 1300, 0), Row(1910, 0, 1300)}, "Upplupen telefon");
        auto& [frame, books, booked, view] = page;
        frame.RunCommand(Cmd::New);
        ASSERT_TRUE(view->EditDialog());
        Grid& typed = view->EditDialog()->GridData();
        ASSERT_TRUE(typed.SetCellText(0, typed.ColumnOf(Grid::Account), "6570"));
        // "Nej" to saving lets the user go on, so SaveIfModified returns true, and the new
        // transaction is taken away just as undoing does. Both ways must lead to the same state.
        if (byLeaving) {
            User().Answer(u"Nej");
            ASSERT_TRUE(view->SaveIfModified());
        } else {
            frame.RunCommand(Cmd::UndoRecord);
        }
        ASSERT_EQ(books.transactions.GetCount(), 1) << byLeaving;

        // What the page shows now is a booked transaction, and a change saved there goes into that one.
        CTransDlg* edit = view->EditDialog();
        ASSERT_TRUE(edit) << byLeaving;
        EXPECT_EQ(edit->WorkingCopy().number, booked) << byLeaving;
        ASSERT_EQ(edit->WorkingCopy().rows.size(), 2u) << byLeaving;
        Grid& grid = edit->GridData();
        // The booked transaction has rows 0 and 1, so row 2 is the extra one. After a debit of 10
        // there, row 3 takes the credit of 10 with its account, and the save ends at four rows
        // without a question.
        ASSERT_TRUE(grid.SetCellText(2, grid.ColumnOf(Grid::Account), "6570"));
        ASSERT_TRUE(grid.SetCellText(2, grid.ColumnOf(Grid::Debit), "10"));
        ASSERT_TRUE(grid.SetCellText(3, grid.ColumnOf(Grid::Account), "1930"));
        frame.RunCommand(Cmd::SaveRecord);
        const CTrans& kept = *books.transactions.All().begin();
        EXPECT_EQ(kept.number, booked) << byLeaving;
        EXPECT_EQ(kept.text, "Upplupen telefon") << byLeaving;
        ASSERT_EQ(kept.rows.size(), 4u) << byLeaving;
        // The second of the original rows still has its account, which shows that the new rows
        // were added after the old ones and not written over them.
        EXPECT_EQ(kept.rows[1].account, 1910) << byLeaving;
    }
}

// A click on another status gives the transaction being edited the number of the other series, as the dialog shows it, and its rows'
// balances still count what was booked before it and not the transaction itself, where they counted its own amounts twice.
TEST(TransactionsPage, AnotherStatusLeavesTheBalancesOfTheRowsAsTheyWere)
{
    // Both directions are tried, as each moves the transaction from one series to the other and so
    // changes its place among the transactions that the balances are counted from.
    const struct {
        TransStatus from;
        int click;
    } cases[] = {{TransStatus::ToBeBooked, CTransDlg::NotToBeBooked}, {TransStatus::NotToBeBooked, CTransDlg::ToBeBooked}};
    for (const auto& [from, click] : cases) {
        TestFrame frame;
        RegisterClosingTransactions(frame);
        frame.settings.askBeforeStartModify = false;
        Books& books = frame.GetBooks();
        books.transactions.RemoveAll();
        ASSERT_NE(books.closing.separateUnbookedSeries.GetValue(), 0);
        // The reference is still used after the next booking, to find the transaction by the
        // number that it has after the renumbering.
        CTrans& edited = Book(books, {Row(6570, 300, 0), Row(1930, 0, 300)}, "Ändras");
        edited.status = from;
        Book(books, {Row(6570, 1000, 0), Row(1930, 0, 1000)}, "Efter");
        // The status of the first transaction was changed after it got its number, so the
        // transactions are numbered again to put each in the series of its status.
        books.transactions.RenumberTransactions();
        frame.Open<CTransListDlg>(Page::Transactions);
        CTransDialogView* view = CTransDialogView::Open();
        ASSERT_TRUE(view->OpenPath([&] {
            CNavigatePath path = PathOfPage(Page::Transactions);
            path.firstParameter = edited.GetSignedNumber();
            return path;
        }()));
        CTransDlg* edit = view->EditDialog();
        ASSERT_TRUE(edit);
        ASSERT_EQ(edit->WorkingCopy().text, "Ändras");
        const Grid& grid = edit->GridData();
        // Of the books' 6570 only the transaction's own 300 lies between the balance before and after, with none booked before it.
        const CNum2 books6570 = books.accounts.FindAccount(6570)->BOKSALDO;
        // The balance after is the books' balance plus this transaction's own 300. The 1000 booked
        // later is in neither figure, and a balance before that is 300 too high would mean that
        // the transaction counted itself.
        const QString before = CNum2(books6570).Format(u"%E"), after = CNum2(books6570 + CNum2(300)).Format(u"%E");
        ASSERT_EQ(grid.GetCellText(0, grid.ColumnOf(Grid::Before)), before);

        const QString id = edit->WorkingCopy().FormatVoucherId();
        qobject_cast<QAbstractButton*>(edit->GetDlgItem(click))->click();
        // Without a new id the click would have changed nothing, and the unchanged balances below
        // would prove nothing.
        ASSERT_NE(edit->WorkingCopy().FormatVoucherId(), id) << "the other series";
        EXPECT_EQ(grid.GetCellText(0, grid.ColumnOf(Grid::Before)), before) << id;
        EXPECT_EQ(grid.GetCellText(0, grid.ColumnOf(Grid::After)), after) << id;
    }
}

// Esc in a cell gives back what the cell held before the edit, also a text that was refused, and the keys go on in the grid: the
// amount typed on the other side does not take the place of the row's amount, and the transaction is saved as it stands.
TEST(TransactionsPage, EscapeInACellGivesBackItsValueAndTheTransactionIsSavedAsItStands)
{
    // Escape is tried in two states: with a text still being typed, and with one that was refused
    // and held in its cell. After both, the rows must be as first entered, a debit and a credit of
    // 1250,50.
    EmptyTransactionsPage page;
    CTransDlg* edit = page.StartNew();
    ASSERT_TRUE(edit);
    const std::tuple<int, Grid::Column, QString> typed[] = {
        {0, Grid::Account, u"6570"_s}, {0, Grid::Debit, u"1 250,50"_s}, {1, Grid::Account, u"1930"_s}, {1, Grid::Credit, u"1250,50"_s}};
    Grid& grid = edit->GridData();
    for (const auto& [row, column, text] : typed)
        ASSERT_TRUE(grid.SetCellText(row, grid.ColumnOf(column), text)) << text.toStdString();
    CPGrid* window = grid.GetGrid();
    // Types over the whole cell and then presses Escape. For a refused text, Return comes first
    // and must leave the grid holding it, or the second state would never arise. Afterwards the
    // editor has no change pending, nothing refused is held, and the grid itself has the focus.
    const auto escapeAfterTyping = [&](int row, Grid::Column column, QStringView typed, bool refused) {
        grid.SetCurrentCell(row, grid.ColumnOf(column));
        window->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        TypeText(typed);
        if (refused) {
            User().Answer(u"OK");
            PressKey(Qt::Key_Return);
            ASSERT_TRUE(grid.HoldsRefusedText());
        }
        PressKey(Qt::Key_Escape);
        EXPECT_FALSE(window->IsEditorModified()) << typed.toString();
        EXPECT_FALSE(grid.HoldsRefusedText()) << typed.toString();
        EXPECT_TRUE(window->HasFocus()) << typed.toString();
    };
    // Row 0 has its amount in debit. If the 300 typed in credit were taken when the editor closes,
    // it would replace that debit, so this case tells a dropped edit from one that was committed.
    escapeAfterTyping(0, Grid::Credit, u"300", false);
    escapeAfterTyping(1, Grid::Credit, u"12.5", true);
    const CTrans& working = edit->WorkingCopy();
    EXPECT_EQ(working.rows[0].GetDebit(), CNum2::FromText(u"1250,50"));
    EXPECT_EQ(working.rows[0].GetCredit(), CNum2(0));
    EXPECT_EQ(working.rows[1].GetCredit(), CNum2::FromText(u"1250,50"));

    User().boxes.clear();
    page.frame.RunCommand(Cmd::SaveRecord);
    // No box means that the save found neither a refused text nor a difference between debit and
    // credit.
    EXPECT_TRUE(User().boxes.empty()) << User().Texts().join(u'|').toStdString();
    ASSERT_EQ(page.books.transactions.GetCount(), 2) << "saving starts the next transaction";
    const CTrans& saved = *page.books.transactions.All().begin();
    ASSERT_EQ(saved.rows.size(), 2u);
    EXPECT_EQ(saved.rows[0].GetDebit(), CNum2::FromText(u"1250,50"));
    EXPECT_EQ(saved.rows[1].GetCredit(), CNum2::FromText(u"1250,50"));
}
