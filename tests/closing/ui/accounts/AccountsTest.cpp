#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/fixtures/GridTesting.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/PUtil/values/ErrorWarningHandler.h"
#include "app/base/fixtures/TestFrame.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "closing/model/Trans.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KontoSkapaDlg.h"
#include "closing/ui/accounts/KopplingDlg.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/statements/KontoKopplaRadDlg.h"
#include "report/statements/IntervalText.h"
#include "report/statements/print/StatementPrinter.h"
#include "support/ScriptedUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Col = CKontoGridData::Column;

struct AccountsPage {
    AccountsPage()
    {
        CKontoDlg::voucherQuestionAnswered = true;
        RegisterAccounts(frame);
        page = &frame.Open<CKontoDlg>(Page::Accounts);
    }
    CKontoDlg& Page() const { return *page; }
    CKontoGridData& Model() const { return page->model; }
    int RowOf(int number) const { return Model().FindRowOfAccount(number); }
    void Edit(int number, int col, const QString& text) const
    {
        Model().SetCurrentCell(RowOf(number), col);
        Model().GetGrid()->setFocus();
        TypeText(text);
        PressKey(Qt::Key_Return);
    }

    TestFrame frame;
    Books& books = frame.GetBooks();
    CKontoDlg* page = nullptr;
};

// An appendix that specifies one account, registered while it lives.
class AccountForm : public CBlkData2 {
public:
    static constexpr BlockKind kind = BlockKind::Blk006;
    using CBlkData2::CBlkData2;
    void Recalculate(CellId changed) override { CheckAccountCells(changed); }

    struct Registration {
        Registration() { RegisterBlockClass<AccountForm>(kind); }
        ~Registration() { SetBlockKind(kind, former); }
        BlockFactory former = FindBlockKind(kind)->blockClass;
    };
};

// The tax account, whose base account depends on the sign of its balance.
CKonto& AddTaxAccount(TestFrame& frame)
{
    CKonto& account = frame.GetBooks().accounts.FindOrAddAccount(1630);
    account.KONTONAMN = "Skattekonto";
    account.BASKONTO = 1630;
    account.BASKONTOKR = 2510;
    return account;
}

CNum2 Amount(const StatementRow* row)
{
    return row ? CNum2(row->amount.current) : CNum2::Invalid();
}

} // namespace

TEST(AccountsPage, ShowsUsedAccountsWithTheirAmountsAndSums)
{
    AccountsPage accounts;
    CKontoGridData& model = accounts.Model();
    const int row = accounts.RowOf(1930);
    ASSERT_GE(row, 0);
    EXPECT_EQ(model.GetCellText(row, Col::Name), accounts.books.accounts.GetAccountName(1930));
    EXPECT_EQ(model.GetCellText(row, Col::Balance), "1\u00A0666\u00A0783,36");
    EXPECT_FALSE(model.IsCellReadOnly(row, Col::Balance));
    EXPECT_TRUE(model.IsCellReadOnly(row, Col::Number));

    // The closing's books balance, so the booked balances sum to nothing and the classes raise no warning.
    EXPECT_EQ(accounts.Page().GetItemText(CKontoDlg::BalanceSum), "0,00");
    EXPECT_EQ(accounts.Page().ClassSumWarning({}), "");

    // An account without amounts appears under "Alla" only, and so does one whose amount is invalid; that shows as "#" and makes
    // its column's sum "#".
    CKonto& unused = accounts.books.accounts.FindOrAddAccount(1999);
    accounts.books.accounts.InvalidateResults();
    EXPECT_LT(accounts.RowOf(1999), 0);
    unused.FGSALDO = CNum2::Invalid();
    accounts.books.accounts.InvalidateResults();
    EXPECT_LT(accounts.RowOf(1999), 0);
    EXPECT_EQ(accounts.Page().GetItemText(CKontoDlg::PreviousYearSum), "#");
    accounts.Page().GetItem<QAbstractButton>(CKontoDlg::All)->click();
    ASSERT_GE(accounts.RowOf(1999), 0);
    EXPECT_EQ(model.GetCellText(accounts.RowOf(1999), Col::PreviousYear), "#");

    accounts.books.accounts.CopyAccountsFrom({});
    accounts.Page().OnRefresh();
    EXPECT_EQ(accounts.Page().GetItemText(CKontoDlg::BalanceSum), "") << "a chart without accounts has no sums";
}

TEST(AccountsPage, WarnsWhenTheClassesDoNotCancelOut)
{
    const struct {
        int assets, income;
        QString warning;
    } cases[] = {{100, -100, ""}, {100, -90, "Summa kontoklass 1 och 2:  100,00 Summa kontoklass 3 till 8: -90,00"}};
    for (const auto& [assets, income, warning] : cases) {
        AccountsPage accounts;
        CKontoHanterare& chart = accounts.books.accounts;
        chart.RemoveAll();
        chart.FindOrAddAccount(1930).BOKSALDO = CNum2(assets);
        chart.FindOrAddAccount(3010).BOKSALDO = CNum2(income);
        chart.FindOrAddAccount(9999).BOKSALDO = CNum2(5); // class 9 counts in neither
        chart.InvalidateResults();
        EXPECT_EQ(accounts.Page().ClassSumWarning({}), warning);
        accounts.Page().OnCtrlCommitted(0);
        EXPECT_EQ(accounts.Page().Checks().GetChecks().size(), warning.isEmpty() ? 0u : 1u);
    }
}

TEST(AccountsPage, AnEditedBalanceShowsAtOnceInTheStatementsAndTakesTheReadyMark)
{
    const AccountForm::Registration registration;
    AccountsPage accounts;
    ExampleClosing& data = accounts.frame.example;
    CBlkData2& appendix = data.AddAppendix(AccountForm::kind, 1930);
    appendix.Int(HeaderCell::Account) = 1930;
    appendix.RecalculateAll();
    appendix.GetStatus().SetDone();
    data.statements.CalculateAmounts();
    const StatementRow* bank = data.statements.FindRowForAccount(1930);
    const StatementRow* sales = data.statements.FindRowForAccount(3011);
    const CNum2 bankBefore = Amount(bank);
    const CNum2 salesBefore = Amount(sales);

    // 1 000 kr more in the bank and in sales: both statements follow, and so do the page's sums.
    const CNum2 bankBalance = accounts.books.accounts.GetBookedBalance(1930);
    int refreshes = 0;
    QObject::connect(&accounts.books.notices, &BooksNotices::BalancesChanged, [&] { ++refreshes; });
    // The closing holds the bookkeeping's vouchers, so the first change of a booked balance in a run is questioned.
    CKontoDlg::voucherQuestionAnswered = false;
    const QString warning = "Observera att manuella ändringar i Saldo bokföring";
    User().Answer(u"Avbryt");
    accounts.Edit(1930, Col::Balance, QStringLiteral("1"));
    EXPECT_TRUE(User().LastText().startsWith(warning));
    EXPECT_EQ(accounts.books.accounts.GetBookedBalance(1930), bankBalance);
    User().Answer(u"OK");
    accounts.Edit(1930, Col::Balance, (bankBalance + CNum2(1000)).ToDigits(u',', u'\u00A0'));
    EXPECT_EQ(accounts.books.accounts.GetBookedBalance(1930), bankBalance + CNum2(1000));
    EXPECT_EQ(accounts.Page().GetItemText(CKontoDlg::BalanceSum), "1\u00A0000,00");
    accounts.Edit(3011, Col::Balance, (accounts.books.accounts.GetBookedBalance(3011) - CNum2(1000)).ToDigits(u',', u'\u00A0'));
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(std::ranges::count_if(User().Texts(), [&](const QString& text) { return text.startsWith(warning); }), 2);
    // What shows a statement computes it again on the notice.
    data.statements.CalculateAmounts();
    EXPECT_EQ(Amount(bank), bankBefore + CNum2(1000));
    EXPECT_EQ(Amount(sales), salesBefore + CNum2(1000));
    EXPECT_EQ(accounts.Page().GetItemText(CKontoDlg::BalanceSum), "0,00");

    EXPECT_EQ(appendix.GetStatus().GetValue(), CStatus::Changed);
}

// A typed amount that is no amount is refused with a message, and the cell keeps what it held, in each amount column.
TEST(AccountsPage, RefusesATypedAmountThatIsNoAmountAndKeepsTheOneItHeld)
{
    AccountsPage accounts;
    const CKonto& bank = *accounts.books.accounts.FindAccount(1930);
    const struct {
        int col;
        const CNum2E& amount;
    } columns[] = {{Col::Balance, bank.BOKSALDO}, {Col::Budget, bank.BUDGET}, {Col::PreviousYear, bank.FGSALDO}};
    for (const auto& [col, amount] : columns) {
        accounts.Edit(1930, col, QStringLiteral("1 000,50"));
        ASSERT_EQ(CNum2(amount), 1000.50_kr) << col;
        for (const QString& typed :
             {QStringLiteral("12,34,5"), QStringLiteral("5-"), QStringLiteral("99999999999999999"), QStringLiteral("100.25")}) {
            User().boxes.clear();
            accounts.Edit(1930, col, typed);
            EXPECT_TRUE(User().LastText().startsWith(u"Felaktigt tal. Använd ','")) << col << " " << typed.toStdString();
            EXPECT_EQ(CNum2(amount), 1000.50_kr) << col << " " << typed.toStdString();
            EXPECT_EQ(accounts.Model().GetCellText(accounts.RowOf(1930), col), "1\u00A0000,50");
            // What was typed stays in the cell, and the cursor on it, for the user to correct.
            const auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(field) << "the cell's editor lost the focus";
            EXPECT_EQ(field->text(), typed);
            EXPECT_EQ(accounts.Model().GetCurrentCell(), (GridCell{accounts.RowOf(1930), col}));
            accounts.Model().GetGrid()->Undo();
        }
    }
    // Corrected in the cell, the amount takes.
    accounts.Edit(1930, Col::Balance, QStringLiteral("12,34,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(CNum2(bank.BOKSALDO), 12.34_kr);
    EXPECT_NE(accounts.Page().GetItemText(CKontoDlg::BalanceSum), "#");
    EXPECT_FALSE(accounts.Page().ClassSumWarning({}).isEmpty()) << "the class sums still count the bank";
}

// Under "Endast använda", where the page opens, an account whose balance is typed to 0 keeps its row and the cursor, so that what is
// typed next goes to that account and not to the first one of the list.
TEST(AccountsPage, ABalanceTypedTo0KeepsItsRowUnderUsedOnly)
{
    AccountsPage accounts;
    ASSERT_FALSE(accounts.Model().IsShowingAll());
    const CKonto& account = *accounts.books.accounts.FindAccount(2125);
    ASSERT_TRUE(account.FGSALDO.IsEmpty() && account.BUDGET.IsEmpty() && !CNum2(account.BOKSALDO).IsZero());
    const int row = accounts.RowOf(2125);
    const int first = accounts.Model().AccountOfRow(0)->KONTONR;
    const CNum2 firstBudget = accounts.books.accounts.GetBudget(first);
    accounts.Edit(2125, Col::Balance, QStringLiteral("0"));
    EXPECT_EQ(accounts.RowOf(2125), row);
    ASSERT_EQ(accounts.Model().GetCurrentRow(), row);
    TypeText(u"777");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(accounts.books.accounts.GetBudget(2125), CNum2(777));
    EXPECT_EQ(accounts.books.accounts.GetBudget(first), firstBudget);
}

TEST(AccountsPage, SortsByTheFirstFourDigitsAndReversesOnASecondClick)
{
    AccountsPage accounts;
    CKontoGridData& model = accounts.Model();
    accounts.Page().GetItem<QAbstractButton>(CKontoDlg::All)->click();
    const auto numbers = [&] {
        QList<int> all;
        for (const QString& text : ColumnTexts(model, Col::Number))
            all.append(FourDigitAccountNumber(text.toInt()));
        return all;
    };
    QList<int> ascending = numbers();
    EXPECT_TRUE(std::ranges::is_sorted(ascending));
    int row = 0;
    model.SortByColumn(Col::Number, row);
    EXPECT_TRUE(std::ranges::is_sorted(numbers(), std::greater<>()));
    model.SortByColumn(Col::Balance, row);
    const QStringList balances = ColumnTexts(model, Col::Balance);
    EXPECT_LE(CNum2::FromText(balances.first()), CNum2::FromText(balances.last()));
}

TEST(AccountsPage, AnUntouchedNewAccountDialogCreatesNothing)
{
    AccountsPage accounts;
    const int before = accounts.books.accounts.GetCount();
    ModalScript script({{160, [](CPDialog& dialog) { dialog.EndWithOK(); }}});
    accounts.frame.RunCommand(Cmd::New);
    EXPECT_EQ(script.shown, QList<int>{160});
    EXPECT_EQ(accounts.books.accounts.GetCount(), before);
    EXPECT_FALSE(accounts.books.accounts.AccountExists(0));
}

TEST(AccountsPage, ANewAccountStandsUnderTheCursorEvenUnderUsedOnly)
{
    AccountsPage accounts;
    ModalScript script({{160, [](CPDialog& dialog) {
                             dialog.SetItemText(CKontoSkapaDlg::Number, u"1932");
                             dialog.OnCtrlCommitted(CKontoSkapaDlg::Number);
                             dialog.SetItemText(CKontoSkapaDlg::Name, u"Sparkonto");
                             dialog.OnCtrlChanged(CKontoSkapaDlg::Name);
                             dialog.EndWithOK();
                         }}});
    accounts.frame.RunCommand(Cmd::New);
    const CKonto* account = accounts.books.accounts.FindAccount(1932);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->KONTONAMN, "Sparkonto");
    EXPECT_EQ(FourDigitAccountNumber(account->BASKONTO) / 100, 19);
    EXPECT_EQ(accounts.Model().GetCurrentCell(), (GridCell{accounts.RowOf(1932), Col::Balance}));
}

TEST(AccountsPage, TheAccountAnalysisFollowsTheCurrentRow)
{
    AccountsPage accounts;
    QList<int> followed;
    accounts.frame.commands.AddRequest<int>(Cmd::TrackAccount, [&](int& account) {
        followed.append(account);
        return true;
    });
    const int last = accounts.Model().GetRowCount() - 1;
    ASSERT_GT(last, 0);
    accounts.Model().SetCurrentCell(last, Col::Balance);
    const int number = accounts.Model().AccountOfRow(last)->KONTONR;
    ASSERT_FALSE(followed.isEmpty());
    EXPECT_EQ(followed.back(), number);
}

TEST(AccountsPage, NamesTheAccountWhenAskingToDeleteIt)
{
    AccountsPage accounts;
    const QString name = accounts.books.accounts.GetAccountName(1930);
    accounts.Model().SetCurrentCell(accounts.RowOf(1930), Col::Balance);
    User().Answer(u"&Nej");
    accounts.Page().OnDeleteAccount();
    EXPECT_EQ(User().LastText(), "Ska '1930 " + name + "' tas bort?");
    EXPECT_TRUE(accounts.books.accounts.AccountExists(1930));
    User().Answer(u"&Ja");
    accounts.Page().OnDeleteAccount();
    EXPECT_FALSE(accounts.books.accounts.AccountExists(1930));
    EXPECT_LT(accounts.RowOf(1930), 0);
}

// An account that an appendix specifies takes its balance with it when it goes: the appendix asks to be looked at again, and what
// shows the balances is told that they changed.
TEST(AccountsPage, DeletingAnAccountThatAnAppendixSpecifiesMarksTheAppendixChanged)
{
    const AccountForm::Registration registration;
    AccountsPage accounts;
    ExampleClosing& data = accounts.frame.example;
    CBlkData2& appendix = data.AddAppendix(AccountForm::kind, 1930);
    appendix.Int(HeaderCell::Account) = 1930;
    appendix.RecalculateAll();
    appendix.GetStatus().SetDone();
    int refreshes = 0;
    QObject::connect(&accounts.books.notices, &BooksNotices::BalancesChanged, [&] { ++refreshes; });

    accounts.Model().SetCurrentCell(accounts.RowOf(1930), Col::Balance);
    User().Answer(u"&Ja");
    accounts.Page().OnDeleteAccount();
    ASSERT_FALSE(accounts.books.accounts.AccountExists(1930));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(appendix.GetStatus().GetValue(), CStatus::Changed);
}

// An account that a closing transaction books on stays, with a message that names the transaction: gone, it would take the booking
// out of the statements, which would no longer balance. A row the transaction has removed holds nothing back.
TEST(AccountsPage, KeepsAnAccountThatAClosingTransactionBooksOn)
{
    AccountsPage accounts;
    Books& books = accounts.books;
    const auto book = [&](const CNum2& amount) -> CTrans& {
        CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
        for (const auto& [account, side] : {std::pair(5010, amount), std::pair(1930, -amount)}) {
            CTransRad row;
            row.account = account;
            row.voucherNumber = transaction.number;
            row.SetAmount(side);
            transaction.rows.push_back(row);
        }
        books.transactions.RecalculateAll();
        NotifyAccountsChanged(books, CollectTransactionAccounts(transaction));
        return transaction;
    };
    CTrans& first = book(CNum2(10'000));
    const CNum2 rent = books.accounts.GetBalance(5010);
    accounts.Model().SetCurrentCell(accounts.RowOf(5010), Col::Balance);
    const QString refused =
        "Kontot '5010 Lokalhyra' kan inte tas bort, eftersom %1 bokar på det. Ändra eller ta bort raderna på kontot först.";
    accounts.Page().OnDeleteAccount();
    EXPECT_EQ(User().LastText(), refused.arg("vallkorstransaktion " + first.FormatVoucherId()));
    EXPECT_TRUE(books.accounts.AccountExists(5010));
    EXPECT_EQ(books.accounts.GetBalance(5010), rent);
    CTrans& second = book(CNum2(500));
    accounts.Page().OnDeleteAccount();
    EXPECT_EQ(User().LastText(), refused.arg("vallkorstransaktionerna " + first.FormatVoucherId() + " och " + second.FormatVoucherId()));

    for (CTrans* transaction : {&first, &second})
        transaction->rows.front().kind = RowKind::Removed;
    User().Answer(u"&Ja");
    accounts.Page().OnDeleteAccount();
    EXPECT_EQ(User().LastText(), "Ska '5010 Lokalhyra' tas bort?");
    EXPECT_FALSE(books.accounts.AccountExists(5010));
}

// "Ändra konto ..." of the right-button menu changes the account that was clicked, wherever the cursor stood.
TEST(AccountsPage, TheRightButtonMenuChangesTheAccountClicked)
{
    AccountsPage accounts;
    accounts.Model().SetCurrentCell(0, Col::Balance);
    CPGrid& grid = *accounts.Model().GetGrid();
    const QPoint clicked = grid.visualRect(grid.model()->index(accounts.RowOf(1930), Col::Name)).center();
    QString changed;
    ModalScript script({{160, [&changed](CPDialog& dialog) {
                             changed = dialog.GetItemText(CKontoSkapaDlg::Number);
                             dialog.EndDialog(IdCancel);
                         }}});
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* item : menu->actions())
            if (item->text().startsWith(u"Ändra konto"))
                menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, clicked, grid.viewport()->mapToGlobal(clicked));
    QApplication::sendEvent(grid.viewport(), &click);
    QApplication::processEvents();
    EXPECT_EQ(changed, "1930");
    EXPECT_EQ(accounts.Model().GetCurrentRow(), accounts.RowOf(1930));
}

TEST(AccountDialog, ChecksTheNumberNameAndMappingInOrder)
{
    TestFrame frame;
    const struct {
        QString number, name;
        int base;
        QString message;
    } cases[] = {{"", "Kassa", 1910, "Kontonummer saknas."},
                 {"1930", "Bank", 1930, "Kontot '1930' fanns redan."},
                 {"1935", "", 1930, "Kontot saknar benämning\nFortsätt ändå?"},
                 {"1935", "Bank", 0, "Baskonto saknas."},
                 {"1935", "Bank", 3000, "Kontot är felkopplat\nFortsätt ändå?"},
                 {"1935", QString(60, u'B'), 0, "Baskonto saknas."},
                 {"1935", QString(60, u'B'), 1930, "Kan inte spara konto 1935 p.g.a. för långt kontonamn."},
                 {"999", "Kort", 0, "Kelvo Vallkor hanterar endast fyr-, fem- och sexställiga konton."}};
    for (const auto& [number, name, base, message] : cases) {
        CKontoSkapaDlg dialog;
        dialog.changed = true;
        ShowActive(dialog);
        dialog.SetItemText(CKontoSkapaDlg::Number, number);
        dialog.SetItemText(CKontoSkapaDlg::Name, name);
        dialog.GetItem<CPCombo>(CKontoSkapaDlg::DebitBase)->setEditText(base ? QString::number(base) : QString());
        User().Answer(2);
        dialog.EndWithOK();
        EXPECT_TRUE(User().LastText().startsWith(message)) << User().LastText();
        EXPECT_TRUE(dialog.isVisible()) << number;
        EXPECT_FALSE(frame.GetBooks().accounts.AccountExists(1935));
    }
}

TEST(AccountDialog, UntickingTheCreditSideClearsItFromTheAccount)
{
    TestFrame frame;
    CKonto& account = AddTaxAccount(frame);
    account.SRU1KREDIT = 7369;
    CKontoSkapaDlg dialog(MakeKontoplanKontoInfo(account));
    ShowActive(dialog);
    ASSERT_TRUE(dialog.IsSplit());
    dialog.GetItem<CPCheckButton>(CKontoSkapaDlg::Split)->click();
    dialog.changed = true;
    dialog.EndWithOK();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(account.BASKONTOKR, 0);
    EXPECT_EQ(account.SRU1KREDIT, 0);
    EXPECT_EQ(account.BASKONTO, 1630);
}

// The labels of the field codes are far longer than their boxes are wide; the open list shows them whole.
TEST(AccountDialog, TheFieldCodeListsAreWideEnoughForTheirLabels)
{
    TestFrame frame;
    CKonto& account = frame.GetBooks().accounts.FindOrAddAccount(1510);
    account.KONTONAMN = "Kundfordringar";
    account.BASKONTO = 1510;
    CKontoSkapaDlg dialog(MakeKontoplanKontoInfo(account));
    ShowActive(dialog);
    using enum CKontoSkapaDlg::Control;
    for (const int id : {DebitCode1, DebitCode2, CreditCode1, CreditCode2}) {
        const CPCombo& combo = *dialog.GetItem<CPCombo>(id);
        int widest = 0;
        for (int index = 0; index < combo.count(); ++index)
            widest = std::max(widest, combo.view()->fontMetrics().horizontalAdvance(combo.itemText(index)));
        EXPECT_GT(widest, combo.width()) << id;
        EXPECT_GE(combo.view()->minimumWidth(), widest) << id;
    }
}

// A base account whose row takes intervals on two lines, chosen after the dialog opened on one of a single line, grows the window:
// the placement of the credit side stays in view whole, neither squeezed nor behind bars to scroll by.
TEST(AccountDialog, GrowsWhenTheRowsIntervalsTakeAnotherLine)
{
    constexpr int debitInterval = 2842; // the row's intervals under the first field code
    TestFrame frame;
    CKonto& account = frame.GetBooks().accounts.FindOrAddAccount(2990);
    account.KONTONAMN = "Övriga upplupna kostnader och förutbetalda intäkter";
    account.BASKONTO = 2990;
    CKontoSkapaDlg dialog(MakeKontoplanKontoInfo(account));
    ShowActive(dialog);
    auto* scroller = dialog.findChild<QScrollArea*>();
    ASSERT_TRUE(scroller);
    const QString oneLine = dialog.GetItemText(debitInterval);

    dialog.GetItem<CPCombo>(CKontoSkapaDlg::DebitBase)->setEditText(QStringLiteral("2890"));
    dialog.OnCtrlCommitted(CKontoSkapaDlg::DebitBase);
    QApplication::processEvents();
    const QString twoLines = dialog.GetItemText(debitInterval);
    ASSERT_GT(twoLines.size(), oneLine.size()) << twoLines.toStdString();
    const QWidget& content = *scroller->widget();
    EXPECT_GE(content.height(), content.sizeHint().height());
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
}

TEST(AccountDialog, ARemappedAccountMovesInTheStatements)
{
    AccountsPage accounts;
    CBokfData& data = accounts.frame.Data();
    data.statements.CalculateAmounts();
    const StatementRow* before = data.statements.FindRowForAccount(1930);
    const CNum2 balance = accounts.books.accounts.GetBookedBalance(1930);
    const CNum2 bankBefore = Amount(before);
    const StatementRow* receivables = data.statements.FindRowForAccount(1510);
    ASSERT_NE(before, receivables);
    const CNum2 receivablesBefore = Amount(receivables);

    accounts.Model().SetCurrentCell(accounts.RowOf(1930), Col::Balance);
    ModalScript script({{160, [](CPDialog& dialog) {
                             dialog.GetItem<CPCombo>(CKontoSkapaDlg::DebitBase)->setEditText(QStringLiteral("1510"));
                             dialog.OnCtrlCommitted(CKontoSkapaDlg::DebitBase);
                             dialog.OnCtrlChanged(CKontoSkapaDlg::DebitBase);
                             dialog.EndWithOK();
                         }}});
    accounts.frame.RunCommand(Cmd::Change);
    EXPECT_EQ(accounts.books.accounts.FindAccount(1930)->BASKONTO, 1510);
    data.statements.CalculateAmounts();
    EXPECT_EQ(Amount(before), bankBefore - balance);
    EXPECT_EQ(Amount(receivables), receivablesBefore + balance);
}

// The field code alone tells goods for resale from raw materials on one base account: changed in the dialog, it moves the account's
// row in the statement with its accounts at once, as it moves the heading's amount, not only after the closing is opened again.
TEST(AccountDialog, AChangedFieldCodeMovesTheAccountRowBetweenGoodsAndRawMaterials)
{
    AccountsPage accounts;
    Statements& statements = accounts.frame.Data().statements;
    const auto printedUnder = [&statements] {
        statements.CalculateAmounts();
        StatementPrinter printer(statements.incomeStatement);
        QString heading;
        for (const RecordedPage& page : PrintedPages(printer, StatementPrint::Plain)) {
            for (const QString& line : TextLines(page)) {
                if (line.startsWith(u"4010 "))
                    return heading;
                if (!line.front().isDigit())
                    heading = line.section(QStringLiteral(" | "), 0, 0);
            }
        }
        return QString();
    };
    // The example's purchases of bicycles are goods for resale beside the change of their stock.
    ASSERT_EQ(accounts.books.accounts.FindAccount(4010)->SRU1, 7512);
    ASSERT_EQ(printedUnder(), "Handelsvaror");

    const auto changeFieldCode = [&accounts](int code) {
        accounts.Model().SetCurrentCell(accounts.RowOf(4010), Col::Balance);
        ModalScript script({{160, [code](CPDialog& dialog) {
                                 dialog.GetItem<CPCombo>(CKontoSkapaDlg::DebitCode1)->SelectByCode(code);
                                 dialog.OnCtrlChanged(CKontoSkapaDlg::DebitCode1);
                                 dialog.EndWithOK();
                             }}});
        accounts.frame.RunCommand(Cmd::Change);
        EXPECT_EQ(accounts.books.accounts.FindAccount(4010)->SRU1, code);
    };
    changeFieldCode(7511);
    EXPECT_EQ(printedUnder(), "Råvaror och förnödenheter");
    changeFieldCode(7512);
    EXPECT_EQ(printedUnder(), "Handelsvaror");
}

TEST(AccountDialog, ABaseAccountThatNoRowTakesIsPutUnderTheHeadingTheUserChooses)
{
    AccountsPage accounts;
    Statements& statements = accounts.frame.Data().statements;
    // 1510 is taken out of the template, so that no row takes it.
    StatementRow* receivables = statements.FindRowForAccount(1510);
    ASSERT_TRUE(receivables);
    receivables->intervals = RemoveAccountFromIntervalText(receivables->intervals, 1510);
    statements.RebuildAccountRows();
    ASSERT_FALSE(statements.FindRowForAccount(1510));
    const int chosen = statements.FindRowForAccount(1930)->id;

    accounts.Model().SetCurrentCell(accounts.RowOf(1930), Col::Balance);
    ModalScript script({{160,
                         [](CPDialog& dialog) {
                             dialog.GetItem<CPCombo>(CKontoSkapaDlg::DebitBase)->setEditText(QStringLiteral("1510"));
                             dialog.OnCtrlCommitted(CKontoSkapaDlg::DebitBase);
                             dialog.OnCtrlChanged(CKontoSkapaDlg::DebitBase);
                             // Later, as the placement opens its own window from OK.
                             QTimer::singleShot(0, &dialog, [&dialog] { dialog.EndWithOK(); });
                         }},
                        {187, [chosen](CPDialog& dialog) {
                             auto& placing = dynamic_cast<CPlaceraBasKontoDlg&>(dialog);
                             placing.Headings().SelectByCode(chosen);
                             placing.EndWithOK();
                         }}});
    accounts.frame.RunCommand(Cmd::Change);
    EXPECT_EQ(script.shown, QList<int>({160, 187}));
    EXPECT_EQ(accounts.books.accounts.FindAccount(1930)->BASKONTO, 1510);
    ASSERT_TRUE(statements.FindRowForAccount(1510));
    EXPECT_EQ(statements.FindRowForAccount(1510)->id, chosen);
}

TEST(AccountsWizard, TakesNewAccountsInTheEmptyRow)
{
    TestFrame frame;
    CKontoDlg wizard(nullptr, true);
    ShowActive(wizard);
    CKontoGridData& model = wizard.model;
    const int empty = model.GetRowCount() - 1;
    EXPECT_EQ(model.GetCellText(empty, Col::Number), "");
    const int before = frame.GetBooks().accounts.GetCount();
    model.SetCellText(empty, Col::Number, "1930");
    EXPECT_EQ(User().LastText(), "Konto 1930 finns redan.");
    User().Answer(u"&Nej");
    model.SetCellText(empty, Col::Number, "999");
    EXPECT_FALSE(frame.GetBooks().accounts.AccountExists(999));
    User().Answer(u"&Ja");
    model.SetCellText(model.GetRowCount() - 1, Col::Number, "999");
    EXPECT_TRUE(frame.GetBooks().accounts.AccountExists(999));
    EXPECT_EQ(frame.GetBooks().accounts.GetCount(), before + 1);
    EXPECT_GE(model.FindRowOfAccount(999), 0);

    // Accounts have at most six digits, in the empty row as in an account's number.
    for (const int row : {model.GetRowCount() - 1, model.FindRowOfAccount(1930)}) {
        User().boxes.clear();
        model.SetCellText(row, Col::Number, "1234567");
        EXPECT_EQ(User().LastText(), "Felaktigt kontonummer. Max 6 tecken.");
        EXPECT_FALSE(frame.GetBooks().accounts.AccountExists(1234567));
    }
    // Nor does a point end one: "1931.5" is refused, where the number was read up to the point or the point dropped.
    for (const int row : {model.GetRowCount() - 1, model.FindRowOfAccount(1930)}) {
        User().boxes.clear();
        model.SetCellText(row, Col::Number, "1931.5");
        EXPECT_EQ(User().Texts(), QStringList{InvalidNumberText()});
        EXPECT_FALSE(frame.GetBooks().accounts.AccountExists(1931));
    }
    EXPECT_TRUE(frame.GetBooks().accounts.AccountExists(1930));
    EXPECT_EQ(frame.GetBooks().accounts.GetCount(), before + 1);

    // "Föregående" after changes asks, and "Nej" takes the chart back to what it was.
    wizard.SetModified();
    User().Answer(u"Nej");
    wizard.OnCancel();
    EXPECT_FALSE(frame.GetBooks().accounts.AccountExists(999));
}

// A click on "Nytt konto" is followed by the new account's number: the keys go to the empty row, not to the button clicked.
TEST(AccountsWizard, NewAccountButtonTakesTheNumberTypedNext)
{
    TestFrame frame;
    CKontoDlg wizard(nullptr, true);
    ShowActive(wizard);
    ASSERT_FALSE(frame.GetBooks().accounts.AccountExists(1999));
    auto* button = qobject_cast<QAbstractButton*>(wizard.GetDlgItem(CKontoDlg::NewButton));
    ASSERT_TRUE(button);
    button->setFocus(Qt::MouseFocusReason);
    button->click();
    QCoreApplication::processEvents();
    TypeText(u"1999");
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(frame.GetBooks().accounts.AccountExists(1999));
    EXPECT_GE(wizard.model.FindRowOfAccount(1999), 0);
}

// The guide's chart is worked by the keyboard alone: it opens in the first balance, a typed amount goes in and Enter goes down to
// the next account's balance, past the numbers, which no key changes by mistake; Esc leaves a cell that is being typed into with
// what it held, and the step stays open.
TEST(AccountsWizard, TakesBalancesTypedDownTheListAndEscLeavesACell)
{
    CKontoDlg::voucherQuestionAnswered = true; // the example's vouchers would question a typed balance
    TestFrame frame;
    CKontoDlg wizard(nullptr, true);
    ShowActive(wizard);
    CKontoGridData& model = wizard.model;
    CPGrid& grid = *model.GetGrid();
    ASSERT_GE(model.GetRowCount(), 3);
    ASSERT_TRUE(QApplication::focusWidget() && (QApplication::focusWidget() == &grid || grid.isAncestorOf(QApplication::focusWidget())));
    EXPECT_EQ(model.GetCurrentCell(), (GridCell{0, Col::Balance}));
    const QString number = model.GetCellText(0, Col::Number);
    TypeText(u"1234");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(model.GetCellText(0, Col::Number), number);
    EXPECT_EQ(model.GetCellText(0, Col::Balance), "1\u00A0234,00");
    EXPECT_EQ(model.GetCurrentCell(), (GridCell{1, Col::Balance}));

    const QString held = model.GetCellText(1, Col::Balance);
    TypeText(u"99");
    ASSERT_TRUE(grid.IsEditorModified());
    User().Answer(u"Avbryt");
    PressKey(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_NE(User().LastText(), "Ska de ändringar du gjort sparas?") << "Esc went on to the step";
    EXPECT_TRUE(wizard.isVisible()) << "Esc closed the step";
    EXPECT_FALSE(grid.IsEditorModified());
    EXPECT_EQ(model.GetCellText(1, Col::Balance), held);
    EXPECT_EQ(model.GetCurrentCell(), (GridCell{1, Col::Balance}));
}

// Esc in a cell gives back what it held, and a second Esc leaves the step: without asking to save, as nothing has changed.
TEST(AccountsWizard, ASecondEscAfterACellGivenBackLeavesWithoutAsking)
{
    CKontoDlg::voucherQuestionAnswered = true;
    TestFrame frame;
    CKontoDlg wizard(nullptr, true);
    ShowActive(wizard);
    TypeText(u"99");
    PressKey(Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_TRUE(wizard.isVisible());
    User().Answer(u"Avbryt");
    PressKey(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(User().Texts().contains(QStringLiteral("Ska de ändringar du gjort sparas?"))) << User().Texts().join(u" | ").toStdString();
    EXPECT_FALSE(wizard.isVisible()) << "the step stayed";
}

TEST(AccountsPage, StaysQuickWith1300Accounts)
{
    AccountsPage accounts;
    {
        const BooksNotices::Batch batch(accounts.books.notices);
        for (int number = 100000; number < 101300; ++number) {
            CKonto& account = accounts.books.accounts.FindOrAddAccount(number / 100 * 100 + number % 100 + 300000);
            account.BASKONTO = 5010;
            account.BOKSALDO = CNum2(number % 97);
        }
        accounts.books.accounts.InvalidateResults();
    }
    accounts.Page().GetItem<QAbstractButton>(CKontoDlg::All)->click();
    ASSERT_GT(accounts.Model().GetRowCount(), 1300);

    QElapsedTimer timer;
    timer.start();
    accounts.Page().OnRefresh();
    const qint64 rebuild = timer.restart();
    accounts.Edit(1930, Col::Balance, QStringLiteral("1000"));
    const qint64 edit = timer.restart();
    int row = 0;
    accounts.Model().SortByColumn(Col::Name, row);
    const qint64 sort = timer.restart();
    accounts.frame.Data().statements.CalculateAmounts();
    const qint64 statements = timer.restart();
    accounts.frame.NavigateToPage(Page::StartFront);
    timer.restart();
    accounts.frame.Open<CKontoDlg>(Page::Accounts);
    const qint64 open = timer.elapsed();
    std::printf("1,300 accounts: open %lld ms, rebuild %lld ms, edit %lld ms, sort %lld ms, statements %lld ms\n", open, rebuild, edit,
                sort, statements);
    for (const qint64 each : {open, rebuild, edit, sort, statements})
        EXPECT_LT(each, 200);
}

// Every key typed into the page's search fills its list afresh: with a chart of thousands of accounts it takes less than a key's
// time, and lists the accounts that the page shows and no others.
TEST(AccountsPage, TheSearchListOfThousandsOfAccountsIsQuickAndHoldsTheShownOnes)
{
    AccountsPage accounts;
    {
        const BooksNotices::Batch batch(accounts.books.notices);
        // Half of them with a balance: "Endast använda" shows those alone.
        for (int number = 301000; number < 307000; ++number) {
            CKonto& account = accounts.books.accounts.FindOrAddAccount(number);
            account.BASKONTO = 3010;
            if (number % 2 == 0)
                account.BOKSALDO = CNum2(number % 97 + 1);
        }
        accounts.books.accounts.InvalidateResults();
    }
    accounts.Page().OnRefresh();
    ASSERT_GE(accounts.RowOf(306998), 0);
    ASSERT_LT(accounts.RowOf(306999), 0);

    CPComboDialogList found;
    QElapsedTimer timer;
    timer.start();
    accounts.Page().FillSearchList(found, "3010", ComboFill::Filtered);
    const qint64 fill = timer.elapsed();
    std::printf("6,000 accounts: the search list filled in %lld ms\n", fill);
    EXPECT_LT(fill, 50);
    QList<int> listed;
    for (int row = 0; row < found.GetCount(); ++row)
        if (const int number = found.GetCellText(row, 0).toInt(); number >= 300000)
            listed.append(number);
    QList<int> shown;
    for (int number = 301000; number < 301100; number += 2)
        shown.append(number);
    EXPECT_EQ(listed, shown);
}

TEST(AccountsPage, GoToOfTheClosingCheckSelectsTheAccountAndShowsItsMapping)
{
    AccountsPage accounts;
    QString shownRow;
    ModalScript script({{134, [&shownRow](CPDialog& dialog) {
                             const CKopplingsGridData& table = dynamic_cast<CKopplingDlg&>(dialog).model;
                             shownRow = table.GetCellText(table.GetCurrentRow(), 0);
                             dialog.reject();
                         }}});
    int account = 6072;
    ASSERT_GE(accounts.RowOf(account), 0);
    ASSERT_TRUE(accounts.frame.commands.Request(Cmd::ShowAccountMapping, account));
    EXPECT_EQ(accounts.Model().GetCurrentRow(), accounts.RowOf(account));
    EXPECT_EQ(script.shown, QList<int>{134});
    EXPECT_TRUE(shownRow.startsWith(u"6072")) << shownRow.toStdString();
}

TEST(AccountsPage, SearchFindsAnAccountByTheStartOfItsNumberOrName)
{
    AccountsPage accounts;
    const int number = 1930;
    ASSERT_GE(accounts.RowOf(number), 0);
    const QString name = accounts.books.accounts.GetAccountName(number);
    CPComboDialogList found;
    accounts.Page().FillSearchList(found, "193", ComboFill::Filtered);
    ASSERT_GE(found.GetCount(), 1);
    EXPECT_EQ(found.GetCellText(0, 0), "1930");
    accounts.Page().FillSearchList(found, name.left(4), ComboFill::Filtered);
    EXPECT_GE(found.GetCount(), 1) << name.toStdString();

    // The row found has the keyboard, at its number: no balance is left open for typing with its value selected.
    accounts.Page().OnSearchChosen(number, "1930");
    QCoreApplication::processEvents();
    EXPECT_EQ(accounts.Model().GetCurrentRow(), accounts.RowOf(number));
    EXPECT_EQ(QApplication::focusWidget(), accounts.Model().GetGrid());
    EXPECT_FALSE(accounts.Model().GetGrid()->IsEditing());
}

// The number and the name cannot be typed over on the page: typing there opens the column's search box, whose text finds the
// account by the start of its number or of its name, and Enter leaves the row found. An amount is typed over as before.
TEST(AccountsPage, TypingIntoTheNumberOrTheNameFindsTheAccount)
{
    AccountsPage accounts;
    CKontoGridData& model = accounts.Model();
    CPGrid& grid = *model.GetGrid();
    const struct {
        int col;
        QString typed;
        int found;
    } cases[] = {{Col::Number, "2440", 2440}, {Col::Name, "19", 1910}, {Col::Number, "kas", 1910}, {Col::Name, "Lev", 2440}};
    for (const auto& [col, typed, found] : cases) {
        model.SetCurrentCell(0, col);
        grid.setFocus();
        TypeText(typed);
        QPointer box = grid.findChild<CPDialog*>();
        ASSERT_TRUE(box) << typed.toStdString();
        EXPECT_TRUE(box->windowTitle().startsWith(u"Sök på kolumn: ")) << box->windowTitle().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() && box->isAncestorOf(QApplication::focusWidget()); }));
        PressKey(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !box; }));
        EXPECT_EQ(model.GetCurrentRow(), accounts.RowOf(found)) << typed.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid.hasFocus(); })) << typed.toStdString();
    }

    const QString balance = model.GetCellText(accounts.RowOf(1930), Col::Balance);
    accounts.Edit(1930, Col::Balance, "12");
    EXPECT_EQ(grid.findChild<CPDialog*>(), nullptr);
    EXPECT_EQ(model.GetCellText(accounts.RowOf(1930), Col::Balance), "12,00");
    EXPECT_NE(balance, "12,00");
}

// A number or a name copied from a spreadsheet, with the line break that ends its cell, and pasted into the column's search box finds
// the account, where the break stood as two blanks after it and nothing was found.
TEST(AccountsPage, ACopiedCellPastedIntoTheColumnSearchFindsTheAccount)
{
    AccountsPage accounts;
    CKontoGridData& model = accounts.Model();
    CPGrid& grid = *model.GetGrid();
    const struct {
        int col;
        QString pasted;
        int found;
    } cases[] = {{Col::Number, QStringLiteral("2440\r\n"), 2440}, {Col::Name, QStringLiteral("Leverantörsskulder\n"), 2440}};
    for (const auto& [col, pasted, found] : cases) {
        model.SetCurrentCell(0, col);
        grid.setFocus();
        TypeText(u"x");
        QPointer box = grid.findChild<CPDialog*>();
        ASSERT_TRUE(box) << pasted.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() && box->isAncestorOf(QApplication::focusWidget()); }));
        PressKey(Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(pasted);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(model.GetCurrentRow(), accounts.RowOf(found)) << pasted.toStdString();
        PressKey(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !box; }));
        EXPECT_EQ(model.GetCurrentRow(), accounts.RowOf(found)) << pasted.toStdString();
    }
}

// A base account typed that the base chart does not have takes no field codes and no place; the dialog says why where the place would
// stand, and OK names the number instead of calling the base account missing.
TEST(AccountDialog, SaysWhenATypedBaseAccountIsNotInTheBaseChart)
{
    TestFrame frame;
    CKonto& account = AddTaxAccount(frame);
    const struct {
        int field;
        QString typed;
        int placement;
        QString there, why;
    } cases[] = {
        {CKontoSkapaDlg::DebitBase, "1009", 2082, "1009 finns inte i baskontoplanen.", "Baskonto 1009 finns inte i baskontoplanen."},
        {CKontoSkapaDlg::DebitBase, "19", 2082, "19 finns inte i baskontoplanen.", "Baskonto 19 finns inte i baskontoplanen."},
        {CKontoSkapaDlg::CreditBase, "2009", 2081, "2009 finns inte i baskontoplanen.",
         "Baskonto 2009 vid kreditsaldo finns inte i baskontoplanen."}};
    for (const auto& [field, typed, placement, there, why] : cases) {
        CKontoSkapaDlg dialog(MakeKontoplanKontoInfo(account));
        ShowActive(dialog);
        auto* combo = dialog.GetItem<CPCombo>(field);
        combo->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(combo->lineEdit(), typed);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(dialog.GetItemText(placement), there);
        EXPECT_EQ(combo->currentText(), typed) << "the field keeps what was typed";
        EXPECT_TRUE(User().boxes.empty());
        dialog.EndWithOK();
        EXPECT_EQ(User().Texts(), QStringList{why});
        EXPECT_TRUE(dialog.isVisible()) << typed;
        EXPECT_EQ(account.BASKONTO, 1630);
        EXPECT_EQ(account.BASKONTOKR, 2510);
        User().boxes.clear();
    }
}
