/*
 * Adds up numbered balance-sheet forms and compares the results with the ledger. A constructor
 * declares the cells, where a cell's number is the first number of its column plus the row;
 * Recalculate then receives the number of the changed cell, or wholeBlock for a full pass, and
 * derives rows before the totals that depend on them. GetBlockTotal gives the figure that
 * HeaderAccountForm compares for the header's account, while CBlk012 compares an account pair of
 * its own. Totals live in cells and are stored state: several forms refresh them only for certain
 * changes, so a moved row needs its own summing step.
 */
#include "blocks/forms/balance/NumberedForms.h"

#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/arithmetic/RowRules.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

namespace {

// Bounds the single entries of 004 and 005. The column totals are declared without it, since 35
// rows at this bound add up to 34,999,999,965.
constexpr int largestEntry = 999'999'999;

// A cell declared without this wrapper keeps its value into the next year, so wrapping or
// unwrapping a column decides what the user finds there after the change of year.
CellSpec Cleared(CellSpec spec)
{
    return spec.ClearedAtNewYear();
}

namespace bank {
constexpr int rows = 35;
// With 35 rows a column ends 34 above its first number: Banks takes 1000 to 1034, which leaves
// 1040 free for Total.
enum : CellId { Banks = 1000, Numbers = 1100, Statement = 1200, Booked = 1300, Total = 1040 };
} // namespace bank

namespace securities {
constexpr int rows = 35;
enum : CellId { Names = 1000, Counts = 1100, Quota = 1200, Price = 1300, Market = 1400, Book = 1500, MarketSum = 1059, BookSum = 1060 };
} // namespace securities

namespace other {
constexpr int rows = 35;
enum : CellId { Names = 1000, Counts = 1100, Rates = 1200, Nominal = 1300, Book = 1400, BookSum = 1050 };
} // namespace other

namespace bills {
enum : CellId { Drawees = 1000, Due = 1100, Net = 1200, Vat = 1300, Gross = 1400, NetSum = 1500, VatSum = 1510, GrossSum = 1520 };
// Positional: the three columns come first and then their totals in the same order, so a swapped
// pair would send a sum to the wrong cell.
constexpr VatColumns columns{Net, Vat, Gross, NetSum, VatSum, GrossSum};
} // namespace bills

namespace doubtful {
constexpr int rows = 30;
// The two factors are each other's inverse (1.25 * 0.8 = 1) and must change together, or an amount
// would split differently depending on which side was typed.
constexpr double grossOfNet = 1.25;
constexpr double netOfGross = 0.8;
enum : CellId {
    BalanceAccount = 500,
    ExpenseAccount = 550,
    Customers = 1000,
    Invoices = 1100,
    Dates = 1200,
    Before = 1700,
    WrittenDown = 1800,
    // The numbers do not follow the order of the columns, and the ranges must stay apart: OldAfter
    // takes 1400 to 1429, so Vat at 1450 is clear of it.
    Vat = 1450,
    Doubtful = 2000,
    BeforeSum = 1910,
    WrittenDownSum = 1920,
    VatSum = 1615,
    DoubtfulSum = 1620,
    // Stored with the block, on no page.
    OldBefore = 1300,
    OldAfter = 1400,
    OldBeforeSum = 1600,
    OldAfterSum = 1610,
};
} // namespace doubtful

namespace loans {
// The columns stand closer together here than in the other forms. OneToFive starts at 1380 and
// AfterFive at 1415, so more than 35 rows would make them overlap.
constexpr int rows = 29;
enum : CellId {
    Creditors = 1000,
    Numbers = 1100,
    ShortTerm = 1300,
    OneToFive = 1380,
    AfterFive = 1415,
    Debt = 1450,
    ShortTermSum = 1495,
    OneToFiveSum = 1497,
    AfterFiveSum = 1498,
    DebtSum = 1499,
    ShortTermLine = 1505,
    LongTermLine = 1500,
    OneToFiveLine = 1521,
    AfterFiveLine = 1530,
    // Stored with the block, on no page.
    Spare1 = 1510,
    Spare2 = 1520,
};
// Pairs a typed column with its total. Debt is left out because its rows are derived from these
// three, and DeriveSummaryLines sums it afterwards.
constexpr CellId sums[][2] = {{ShortTerm, ShortTermSum}, {OneToFive, OneToFiveSum}, {AfterFive, AfterFiveSum}};
} // namespace loans

namespace reconciliation {
constexpr int rows = 14;
enum : CellId {
    Ledger = 1000,
    Subledger = 1010,
    Reconciled = 900,
    Invoices = 1020,
    Amounts = 1120,
    SumLine = 1220,
    Difference = 1230,
    Correction = 1240,
};
} // namespace reconciliation

} // namespace

LedgerDifferences HeaderAccountForm::GetLedgerDifference()
{
    // The sum covers the account and not just this form, so a stale total in one form shifts the
    // difference shown for the others on the same account.
    return GetLedgerDifferenceForAccount(GetBooks().accounts, GetAccount(), SumBlockTotalsForAccount(GetAccount()));
}

void HeaderAccountForm::CheckClosing(CCheckList& findings)
{
    // CBlk011 overrides this with an empty body, so its closing check adds no findings.
    CheckAppendixAccountsAndLedger(findings, *this, {HeaderCell::Account});
}

// Edits of other cells pass through without a check. LedgerReconciliation does not use this, since
// it must also fetch the balance when the account changes.
void HeaderAccountForm::CheckHeaderAccount(CellId changed)
{
    if (changed == wholeBlock || changed == HeaderCell::Account)
        CheckAccountCell(HeaderCell::Account);
}

CBlk003::CBlk003(const BlockSetup& setup) : HeaderAccountForm(setup)
{
    using namespace bank;
    // Bank names and account numbers stay for the next year; only the amounts are cleared.
    DeclareCells({cell::Text(Banks).Rows(rows), cell::Text(Numbers, 20).Rows(rows), Cleared(cell::Amount(Statement).Rows(rows)),
                  Cleared(cell::Amount(Booked).Rows(rows)), Cleared(cell::Amount(Total))});
    // The range runs from the first cell of the first column to the last cell of the last one,
    // here 1000 to 1334, and spans four columns.
    DeclareRowRange({Banks, Booked + rows - 1, 4, {Numbers}});
}

void CBlk003::Recalculate(CellId changed)
{
    CheckHeaderAccount(changed);
    Num(bank::Total) = SumRows(bank::Booked, bank::rows);
}

// What the bank statements say, not the booked total that the page shows.
CNum2 CBlk003::GetBlockTotal() const
{
    // Summed on demand because no cell holds this total, so it does not depend on Recalculate
    // having run.
    return SumRows(bank::Statement, bank::rows);
}

CBlk004::CBlk004(const BlockSetup& setup) : HeaderAccountForm(setup)
{
    using namespace securities;
    DeclareCells({cell::Text(Names).Rows(rows), Cleared(cell::Decimal(Counts, 6).Limit(largestEntry).Rows(rows)),
                  Cleared(cell::Amount(Quota).Limit(largestEntry).Rows(rows)), Cleared(cell::Amount(Price).Limit(largestEntry).Rows(rows)),
                  Cleared(cell::Whole(Market).Limit(largestEntry).Rows(rows)), Cleared(cell::Whole(Book).Limit(largestEntry).Rows(rows)),
                  Cleared(cell::Whole(MarketSum)), Cleared(cell::Whole(BookSum))});
    DeclareRowRange({Names, Book + rows - 1, 6, {}});
}

// A full recalculation leaves the stored totals alone; a market value typed by hand stands until its count or price changes.
void CBlk004::Recalculate(CellId changed)
{
    using namespace securities;
    CheckHeaderAccount(changed);
    // Quota is not in the list: it enters neither the market value nor a total, so an edit of it
    // ends here, as do edits of names and the header account.
    const std::optional<RowPosition> position = FindRowGroup(changed, {Counts, Price, Market, Book}, rows);
    if (!position)
        return;
    // The book value is independent of count and price, so the market side is left untouched.
    if (position->column == Book) {
        Num(BookSum) = SumRows(Book, rows);
        return;
    }
    // An edited market value must not be overwritten by the product; it only goes on to the sum
    // below.
    if (position->column != Market) {
        const auto factor = [](const CNum& number) { return number.IsEmpty() || number.IsInvalid() ? 0.0 : number.ToDouble(); };
        // A count of 10 at a price of 45.50 gives 455. A missing or invalid factor counts as zero,
        // so clearing the price also brings the market value to zero.
        Num(Market + position->row) = CNum0FromDouble(factor(Num(Counts + position->row)) * factor(Num(Price + position->row)));
    }
    Num(MarketSum) = SumRows(Market, rows);
}

CNum2 CBlk004::GetBlockTotal() const
{
    return Num(securities::BookSum);
}

// The rows have moved with their market values; only the totals are taken anew.
void CBlk004::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    // Recalculate would not refresh these for a whole block, so without this step a deleted row
    // would still count in both totals, and BookSum is what the ledger is compared with.
    Num(securities::MarketSum) = SumRows(securities::Market, securities::rows);
    Num(securities::BookSum) = SumRows(securities::Book, securities::rows);
}

CBlk005::CBlk005(const BlockSetup& setup) : HeaderAccountForm(setup)
{
    using namespace other;
    // Unlike in 003 and 004, the names are cleared as well, so the form starts the new year with
    // no rows filled in.
    DeclareCells({Cleared(cell::Text(Names).Rows(rows)), Cleared(cell::Amount(Counts).Limit(largestEntry).Rows(rows)),
                  Cleared(cell::Amount(Rates).Limit(largestEntry).Rows(rows)), Cleared(cell::Whole(Nominal).Limit(largestEntry).Rows(rows)),
                  Cleared(cell::Whole(Book).Limit(largestEntry).Rows(rows)), Cleared(cell::Whole(BookSum))});
    DeclareRowRange({Names, Book + rows - 1, 5, {Nominal}});
}

void CBlk005::Recalculate(CellId changed)
{
    CheckHeaderAccount(changed);
    // Summed on every call, whichever cell changed, so a full recalculation refreshes this total
    // too. The nominal values are not summed.
    Num(other::BookSum) = SumRows(other::Book, other::rows);
}

CNum2 CBlk005::GetBlockTotal() const
{
    return Num(other::BookSum);
}

CBlk011::CBlk011(const BlockSetup& setup) : HeaderAccountForm(setup)
{
    using namespace bills;
    // Taken from VatColumns so that the declared columns and the shared VAT calculation agree on
    // the number of rows.
    constexpr int rows = VatColumns::rows;
    DeclareCells({Cleared(cell::Text(Drawees).Rows(rows)), Cleared(cell::Date(Due).Rows(rows)), Cleared(cell::Amount(Net).Rows(rows)),
                  Cleared(cell::Amount(Vat).Rows(rows)), Cleared(cell::Amount(Gross).Rows(rows)), Cleared(cell::Amount(NetSum)),
                  Cleared(cell::Amount(VatSum)), Cleared(cell::Amount(GrossSum))});
    DeclareRowRange({Drawees, Gross + rows - 1, 5, {}});
}

void CBlk011::Recalculate(CellId changed)
{
    CheckHeaderAccount(changed);
    RecalculateVatRow(*this, changed, bills::columns);
}

CNum2 CBlk011::GetBlockTotal() const
{
    return Num(bills::GrossSum);
}

// A moved row keeps the VAT that was typed into it.
void CBlk011::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    using namespace bills;
    // Only sums are written here; the net, VAT and gross cells of the rows are left as they moved.
    Num(NetSum) = SumRows(Net, VatColumns::rows);
    Num(VatSum) = SumRows(Vat, VatColumns::rows);
    Num(GrossSum) = SumRows(Gross, VatColumns::rows);
}

CBlk012::CBlk012(const BlockSetup& setup) : CBlkData2(setup)
{
    using namespace doubtful;
    // The two accounts stay for the next year while the rows are cleared. The Old cells are
    // declared without clearing and take no part in the calculations of this form.
    DeclareCells({cell::Account(BalanceAccount), cell::Account(ExpenseAccount), Cleared(cell::Text(Customers).Rows(rows)),
                  Cleared(cell::Text(Invoices, 20).Rows(rows)), Cleared(cell::Date(Dates).Rows(rows)),
                  Cleared(cell::Amount(Before).Rows(rows)), Cleared(cell::Amount(WrittenDown).Rows(rows)),
                  Cleared(cell::Amount(Vat).Rows(rows)), Cleared(cell::Amount(Doubtful).Rows(rows)), Cleared(cell::Amount(BeforeSum)),
                  Cleared(cell::Amount(WrittenDownSum)), Cleared(cell::Amount(VatSum)), Cleared(cell::Amount(DoubtfulSum)),
                  cell::Amount(OldBefore).Rows(rows), cell::Amount(OldAfter).Rows(rows), cell::Amount(OldBeforeSum),
                  cell::Amount(OldAfterSum)});
    DeclareRowRange({Customers, Doubtful + rows - 1, 7, {}});
}

void CBlk012::Recalculate(CellId changed)
{
    using namespace doubtful;
    if (changed == wholeBlock) {
        // An account not yet filled in is passed over in a full pass, whereas an edit of either
        // cell is checked even when the result is zero.
        for (const CellId account : {BalanceAccount, ExpenseAccount})
            if (Int(account).GetValue() != 0)
                CheckAccountCell(account);
    } else if (changed == BalanceAccount || changed == ExpenseAccount) {
        CheckAccountCell(changed);
    }
    const std::optional<RowPosition> position = FindRowGroup(changed, {Before, WrittenDown, Vat, Doubtful}, rows);
    // A full recalculation stops here, so it neither splits the rows again nor replaces VAT that
    // was typed by hand.
    if (!position)
        return;
    const int row = position->row;
    const auto valueOf = [](const CNum& number) { return number.IsInvalid() ? 0.0 : number.ToDouble(); };
    // The typed column decides what is derived, and after an edit of any of the three Doubtful
    // equals WrittenDown plus Vat. Typed VAT changes the gross amount and leaves the net one
    // alone. An edit of Before derives nothing and only reaches the sums.
    if (position->column == Vat) {
        Num(Doubtful + row) = Num(WrittenDown + row) + Num(Vat + row);
    } else if (position->column == WrittenDown) {
        // 1,000.00 written down gives 1,250.00 doubtful and 250.00 VAT.
        Num(Doubtful + row) = CNum2FromDouble(valueOf(Num(WrittenDown + row)) * grossOfNet);
        Num(Vat + row) = Num(Doubtful + row) - Num(WrittenDown + row);
    } else if (position->column == Doubtful) {
        Num(WrittenDown + row) = CNum2FromDouble(valueOf(Num(Doubtful + row)) * netOfGross);
        // VAT is the remainder and not a rate of its own, so the two parts add up to the typed
        // amount however the product was rounded. 1,250.00 typed gives 1,000.00 and 250.00.
        Num(Vat + row) = Num(Doubtful + row) - Num(WrittenDown + row);
    }
    SumColumns();
}

// The invoice amounts are summed with the others, so that their total follows its own column.
void CBlk012::SumColumns()
{
    using namespace doubtful;
    Num(BeforeSum) = SumRows(Before, rows);
    Num(WrittenDownSum) = SumRows(WrittenDown, rows);
    Num(DoubtfulSum) = SumRows(Doubtful, rows);
    Num(VatSum) = SumRows(Vat, rows);
}

// The amount written down is to stand as a credit on the balance-sheet account, against the expense account.
LedgerDifferences CBlk012::GetLedgerDifference()
{
    using namespace doubtful;
    // The net amount is compared, without VAT: for a receivable of 1,250.00 the accounts are to
    // show 1,000.00.
    return MakeLedgerDifferenceForAccountPair(GetBooks().accounts, Int(BalanceAccount).GetValue(), Int(ExpenseAccount).GetValue(),
                                              Num(WrittenDownSum));
}

void CBlk012::CheckClosing(CCheckList& findings)
{
    CheckAppendixAccountsAndLedger(findings, *this, {doubtful::BalanceAccount, doubtful::ExpenseAccount});
}

// A moved row keeps its own split; only the totals are taken anew.
void CBlk012::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    SumColumns();
}

CBlk030::CBlk030(const BlockSetup& setup) : HeaderAccountForm(setup)
{
    using namespace loans;
    DeclareCells({cell::Text(Creditors).Rows(rows), cell::Text(Numbers).Rows(rows), Cleared(cell::Amount(ShortTerm).Rows(rows)),
                  Cleared(cell::Amount(OneToFive).Rows(rows)), Cleared(cell::Amount(AfterFive).Rows(rows)),
                  Cleared(cell::Amount(Debt).Rows(rows))});
    for (const CellId total :
         {ShortTermSum, OneToFiveSum, AfterFiveSum, DebtSum, ShortTermLine, LongTermLine, OneToFiveLine, AfterFiveLine})
        DeclareCells({Cleared(cell::Amount(total))});
    // Not cleared at the new year, and no calculation of this form touches them.
    DeclareCells({cell::Amount(Spare1), cell::Amount(Spare2)});
    DeclareRowRange({Creditors, Debt + rows - 1, 6, {}});
}

void CBlk030::Recalculate(CellId changed)
{
    using namespace loans;
    CheckHeaderAccount(changed);
    if (const std::optional<RowPosition> position = FindRowGroup(changed, {ShortTerm, OneToFive, AfterFive}, rows)) {
        // The order matters: the column total and the row's debt must be in place before
        // DeriveSummaryLines reads them. Parts of 100, 400 and 250 give a debt of 750 and add 650
        // to the long-term line.
        SumColumn(position->column);
        Num(Debt + position->row) = Sum({ShortTerm + position->row, OneToFive + position->row, AfterFive + position->row});
        DeriveSummaryLines();
    }
    // Stands outside the condition, so this line is refreshed on every call, also in a full
    // recalculation where no row is found.
    Num(OneToFiveLine) = Num(OneToFiveSum);
}

void CBlk030::SumColumn(CellId column)
{
    // A column that is not in the table changes nothing.
    for (const auto& [first, total] : loans::sums)
        if (first == column)
            Num(total) = SumRows(first, loans::rows);
}

void CBlk030::DeriveSummaryLines()
{
    using namespace loans;
    // Reads the column totals as they stand and does not sum them itself, so callers must run
    // SumColumn first. OneToFiveLine is not set here; both callers do that themselves.
    Num(DebtSum) = SumRows(Debt, rows);
    Num(ShortTermLine) = Num(ShortTermSum);
    Num(LongTermLine) = Num(OneToFiveSum) + Num(AfterFiveSum);
    Num(AfterFiveLine) = Num(AfterFiveSum);
}

// The long-term part is what the loan accounts of the balance sheet hold.
CNum2 CBlk030::GetBlockTotal() const
{
    return Num(loans::OneToFiveSum) + Num(loans::AfterFiveSum);
}

// A deleted loan leaves every total, and what is compared with the ledger.
void CBlk030::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    // A moved row touches all three columns, so each is summed, not just one as after an edit. The
    // debts of the rows move along and need no new calculation.
    for (const auto& [first, total] : loans::sums)
        SumColumn(first);
    DeriveSummaryLines();
    Num(loans::OneToFiveLine) = Num(loans::OneToFiveSum);
}

LedgerReconciliation::LedgerReconciliation(const BlockSetup& setup, bool rowsCanMove) : HeaderAccountForm(setup)
{
    using namespace reconciliation;
    // Ledger, SumLine and Difference are not marked for clearing because ClearForNewYear writes
    // them anew.
    DeclareCells({cell::Amount(Ledger), Cleared(cell::Amount(Subledger)), Cleared(cell::Check(Reconciled).Rows(rows)),
                  Cleared(cell::Text(Invoices, CBlkString::maxLength).Rows(rows)), Cleared(cell::Amount(Amounts).Rows(rows)),
                  cell::Amount(SumLine), cell::Amount(Difference), Cleared(cell::Text(Correction))});
    // A shift announces an amount, so that the sum line follows the moved invoices.
    if (rowsCanMove)
        DeclareRowRange({Reconciled, Amounts + rows - 1, 3, {Amounts}});
}

void LedgerReconciliation::Recalculate(CellId changed)
{
    using namespace reconciliation;
    if (changed == wholeBlock || changed == HeaderCell::Account) {
        CheckAccountCell(HeaderCell::Account);
        // Replaces a ledger balance typed by hand; such a value stands only until the account
        // changes or the whole form is recalculated.
        Num(Ledger) = GetAccountBalance(GetAccount());
        SumAndCompare();
    } else if (changed == Subledger || FindRowGroup(changed, {Amounts}, rows)) {
        SumAndCompare();
    } else if (changed == Ledger) {
        // The sum line does not depend on the ledger balance, so only the difference is taken
        // again.
        Num(Difference) = Num(Ledger) - Num(SumLine);
    }
}

void LedgerReconciliation::SumAndCompare()
{
    using namespace reconciliation;
    // The sum line must be written first, since the difference reads it. A subsidiary ledger of
    // 800 with invoices of 150 gives 950; against a ledger balance of 1,000 the difference is 50,
    // positive when the ledger is the larger.
    Num(SumLine) = SumRows(Amounts, rows) + Num(Subledger);
    Num(Difference) = Num(Ledger) - Num(SumLine);
}

CNum2 LedgerReconciliation::GetBlockTotal() const
{
    // The form's own sum, not the Ledger cell: that one is fetched from the account and would
    // compare the balance with itself.
    return Num(reconciliation::SumLine);
}

// The ledger's balance of the new year is fetched, and the subsidiary ledger and its invoices are written anew.
void LedgerReconciliation::ClearForNewYear()
{
    // Clearing comes first; otherwise the sum line would still hold last year's invoices. With the
    // amounts cleared, the difference starts out as the whole ledger balance.
    HeaderAccountForm::ClearForNewYear();
    CheckAccountCell(HeaderCell::Account);
    Num(reconciliation::Ledger) = GetAccountBalance(GetAccount());
    SumAndCompare();
}
