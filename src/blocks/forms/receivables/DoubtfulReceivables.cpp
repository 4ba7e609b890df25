/*
 * Computes the form for doubtful receivables: each invoice row gets its remaining amount from the
 * amount after write-down, and the column sums give the VAT and the written-down total.
 * Recalculate does this work for a changed cell, and inserting or deleting a row goes through it
 * to renew the sums. GetLedgerDifference reads the stored sums without calculating them, so they
 * must be up to date when it is called.
 */
#include "blocks/forms/receivables/DoubtfulReceivables.h"

#include "closing/model/Books.h"

namespace {

constexpr int rows = 30;
constexpr double remainingWithVat = 1.25;

// A row's cell is the column's id plus the row, so row 4 of After is 1404; the gap of 100 leaves
// room for the 30 rows.
enum : CellId {
    Customers = 1000,
    Numbers = 1100,
    Dates = 1200,
    Before = 1300,
    After = 1400,
    Remaining = 1500,
    BeforeSum = 1600,
    AfterSum = 1610,
    RemainingSum = 1620,
    VatSum = 1630,
    WrittenDown = 1640,
};

} // namespace

CBlk012Gml::CBlk012Gml(const BlockSetup& setup) : CBlkData2(setup)
{
    DeclareCells({cell::Text(Customers).Rows(rows).ClearedAtNewYear(), cell::Text(Numbers, 20).Rows(rows).ClearedAtNewYear(),
                  cell::Date(Dates).Rows(rows).ClearedAtNewYear(), cell::Amount(Before).Rows(rows).ClearedAtNewYear(),
                  cell::Amount(After).Rows(rows).ClearedAtNewYear(), cell::Amount(Remaining).Rows(rows).ClearedAtNewYear(),
                  cell::Amount(BeforeSum).ClearedAtNewYear(), cell::Amount(AfterSum).ClearedAtNewYear(),
                  cell::Amount(RemainingSum).ClearedAtNewYear(), cell::Amount(VatSum).ClearedAtNewYear(),
                  cell::Amount(WrittenDown).ClearedAtNewYear()});
    DeclareRowRange({Customers, Remaining + rows - 1, 6, {Before}});
}

// The sums stand until an amount changes: a full recalculation only checks the account.
void CBlk012Gml::Recalculate(CellId changed)
{
    if (changed == wholeBlock || changed == HeaderCell::Account)
        CheckAccountCell(HeaderCell::Account);
    const std::optional<RowPosition> position = FindRowGroup(changed, {Before, After, Remaining}, rows);
    if (!position)
        return;
    // A typed remaining amount stands until Before or After changes on its row; then After is
    // taken again, 800 giving 800 * 1.25 = 1000, and an empty or invalid After gives 0.
    if (position->column != Remaining) {
        const CBlkNum& after = Num(After + position->row);
        Num(Remaining + position->row).SetFromDouble(after.IsEmpty() || after.IsInvalid() ? 0.0 : after.ToDouble() * remainingWithVat);
    }
    Num(BeforeSum) = SumRows(Before, rows);
    Num(AfterSum) = SumRows(After, rows);
    Num(RemainingSum) = SumRows(Remaining, rows);
    Num(VatSum) = Num(RemainingSum) - Num(AfterSum);
    Num(WrittenDown) = Num(BeforeSum) - Num(AfterSum);
}

// A moved invoice takes its remaining amount along, typed or computed; only the sums are taken anew.
void CBlk012Gml::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    Recalculate(Remaining);
}

// The remaining receivables against the account, and the VAT and the written-down amount as lines of their own.
LedgerDifferences CBlk012Gml::GetLedgerDifference()
{
    const int account = GetAccount();
    const CKontoHanterare& accounts = GetBooks().accounts;
    if (account == 0 || !accounts.AccountExists(account))
        return {};
    const CNum2 difference = Num(RemainingSum) - accounts.GetBalance(account);
    const auto isValid = [](const CNum& amount) { return !amount.IsEmpty() && !amount.IsInvalid(); };
    // A remaining sum that agrees with the account ends the report here, without the VAT and
    // written-down lines.
    if (isValid(difference) && difference.IsZero())
        return {};
    LedgerDifferences lines;
    if (isValid(difference))
        lines.push_back({account, difference, difference > 0 ? BalanceSide::Debit : BalanceSide::Credit});
    for (const CellId extra : {VatSum, WrittenDown})
        if (isValid(Num(extra)) && !Num(extra).IsZero())
            lines.push_back({0, Num(extra), BalanceSide::Debit});
    return lines;
}
