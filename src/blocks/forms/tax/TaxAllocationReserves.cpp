#include "blocks/forms/tax/TaxAllocationReserves.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/Format.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/TaxReserveChecks.h"
#include "blocks/forms/tax/ExemptIncome.h"
#include "blocks/forms/tax/FieldCodeRows.h"
#include "blocks/forms/tax/NonDeductibleCosts.h"
#include "blocks/forms/tax/StandardIncome.h"
#include "blocks/forms/tax/TaxAdjustments.h"
#include "blocks/forms/tax/TaxCost.h"
#include "closing/model/Books.h"
#include "report/statements/KontoBuf.h"

#include <QScopedValueRollback>

namespace {

using enum BlockKind;

enum : CellId {
    ReversalBalanceAccount = 12000,
    ReversalResultAccount = 12010,
    MustBeReversed = 10018,
    HighestReversal = 10019,
    Reversal = 10020,
    TaxAddition = 10030,
    AllocationBalanceAccount = 910,
    AllocationResultAccount = 920,
    BookedResult = 10007,
    ExemptAppendix = 3104,
    GoToExempt = 10008,
    ExemptIncome = 10009,
    NonDeductibleAppendix = 3103,
    GoToNonDeductible = 10010,
    NonDeductible = 10011,
    StandardIncomeAppendix = 3500,
    GoToStandardIncome = 3501,
    StandardIncome = 3502,
    AdjustmentsAppendix = 3102,
    GoToAdjustments = 10012,
    Adjustments = 10013,
    LossCarriedForward = 3510,
    Basis = 10014,
    MaximumPercent = 13000,
    PositiveBasis = 10015,
    MaximumAllocation = 10016,
    Allocation = 10017,
    FollowsAccounts = 15090,
    RowLabels = 11010,
    KeptOld = 10006,
};

// A column of the summary: the reserve allocated in one tax year, its reversals row by row, the tax addition on this year's reversal,
// what remains and the last year in which it may stand.
struct ReserveColumn {
    CellId year, account, rows, percent, kronor, remaining, lastYear;
};
constexpr ReserveColumn summary[CBlk060::columns] = {
    {10027, 15100, 11080, 16000, 17000, 15080, 11006}, {10021, 15110, 11020, 16010, 17010, 15000, 11000},
    {10022, 15120, 11030, 16020, 17020, 15010, 11001}, {10023, 15130, 11040, 16030, 17030, 15030, 11002},
    {10024, 15140, 11050, 16040, 17040, 15040, 11003}, {10025, 15150, 11060, 16050, 17050, 15050, 11004},
    {10026, 15160, 14000, 16060, 17060, 15060, 11005},
};
constexpr int allocationRow = 0, thisYearsRow = 6, lastColumn = CBlk060::columns - 1;
constexpr CellId accountCells[] = {AllocationBalanceAccount, AllocationResultAccount, ReversalBalanceAccount, ReversalResultAccount};
// What other appendices push; with them the typed reversal stays as it is.
constexpr CellId pushedCells[] = {BookedResult, ExemptIncome, NonDeductible, Adjustments, StandardIncome};

constexpr int firstYearWithTaxAddition = 2019;
constexpr int lastFormatWithoutCheckBox = 88, lastFormatOfOldLayout = 37;
constexpr int firstPeriodOfFoundationAddition = 20194;
constexpr CellId adjustmentsTotal = 10193; // of blocks 064 and 064Stift

bool IsIn(CellId id, std::span<const CellId> ids)
{
    return std::ranges::find(ids, id) != ids.end();
}

// A negative remainder is shown as invalid.
CNum2 InvalidIfNegative(CNum2 amount)
{
    if (amount.GetState() == ValueState::Valid && amount < 0)
        amount.SetInvalid();
    return amount;
}

} // namespace

CBlk060::CBlk060(const BlockSetup& setup) : CBlkData2(setup)
{
    constexpr int appendixLength = 10, labelLength = 50, years = 9999;
    DeclareCells({cell::Account(ReversalBalanceAccount),
                  cell::Account(ReversalResultAccount),
                  cell::Whole(MustBeReversed).ClearedAtNewYear(),
                  cell::Whole(HighestReversal).ClearedAtNewYear(),
                  cell::Whole(Reversal).ClearedAtNewYear(),
                  cell::Whole(TaxAddition).ClearedAtNewYear(),
                  cell::Account(AllocationBalanceAccount).ClearedAtNewYear(),
                  cell::Account(AllocationResultAccount).ClearedAtNewYear(),
                  cell::Whole(BookedResult).ClearedAtNewYear(),
                  cell::Whole(LossCarriedForward).Limit(999'999'999).ClearedAtNewYear(),
                  cell::Whole(Basis).ClearedAtNewYear(),
                  cell::Amount(MaximumPercent),
                  cell::Whole(PositiveBasis).ClearedAtNewYear(),
                  cell::Whole(MaximumAllocation).ClearedAtNewYear(),
                  cell::Whole(Allocation).ClearedAtNewYear(),
                  cell::Check(FollowsAccounts),
                  cell::Text(RowLabels, labelLength).Rows(summaryRows),
                  cell::Whole(KeptOld).Hidden().ClearedAtNewYear(),
                  cell::Whole(15070).Hidden(),
                  cell::Whole(10032).Rows(36).Hidden(),
                  cell::Whole(11070).Rows(6).Hidden()});
    for (const auto& [text, button, amount] : {std::tuple{ExemptAppendix, GoToExempt, ExemptIncome},
                                               {NonDeductibleAppendix, GoToNonDeductible, NonDeductible},
                                               {StandardIncomeAppendix, GoToStandardIncome, StandardIncome},
                                               {AdjustmentsAppendix, GoToAdjustments, Adjustments}})
        DeclareCells({cell::Text(text, appendixLength).ClearedAtNewYear(), cell::Whole(button).Limit(0).ClearedAtNewYear(),
                      cell::Whole(amount).Limit(amount == StandardIncome ? 999'999'999 : 0).ClearedAtNewYear()});
    // The years follow the closing and are never read from the file.
    for (const ReserveColumn& column : summary)
        DeclareCells({cell::Int(column.year, years).Computed(), cell::Account(column.account), cell::Whole(column.rows).Rows(summaryRows),
                      cell::Amount(column.percent), cell::Whole(column.kronor), cell::Whole(column.remaining),
                      cell::Int(column.lastYear, years).Computed()});
}

// A new block follows the account balances, and on an EU-BAS chart each column has the reserve account of its year.
void CBlk060::OnCreated()
{
    const CDDate& periodEnd = GetBooks().closing.ThisYear().periodEnd;
    constexpr int lastYearOfSmallerMaximum = 2000;
    Num(MaximumPercent) = periodEnd.HasDate() && periodEnd.GetYear() <= lastYearOfSmallerMaximum ? 20 : 25;
    Check(FollowsAccounts).SetValue(GetContext().readingVersion < 0 || GetContext().readingVersion > lastFormatWithoutCheckBox);
    if (GetBooks().closing.chartVersion == ChartType::EuBas && periodEnd.HasDate())
        for (int column = 0; column < columns; ++column)
            Int(summary[column].account) =
                GetBooks().accounts.GetFirstAccountOfBaseAccount(GetReserveAccountForYear(periodEnd.GetYear() - lastColumn + column));
    SetYears();
    Recalculate(wholeBlock);
}

void CBlk060::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    SetYears();
    if (GetContext().readingVersion < 0)
        Recalculate(wholeBlock);
}

bool CBlk060::ClosingUsesBeskattningsar(const Books& books)
{
    const CDDate& end = books.closing.ThisYear().end;
    return end.HasDate() && QDate(end.GetYear(), end.GetMonth(), end.GetDay()) >= QDate(2013, 1, 31);
}

int CBlk060::GetReserveAccountForYear(int year)
{
    constexpr int lastYearOfOldNumbers = 2012, firstAccount = 2110, lastAccount = 2129;
    if (year <= lastYearOfOldNumbers)
        return firstAccount + ((year - 1989) % 20 + 20) % 20;
    return year + 110 <= lastAccount ? year + 110 : year + 100;
}

int CBlk060::GetBaseYear() const
{
    const CDDate& periodEnd = GetBooks().closing.ThisYear().periodEnd;
    const int year = periodEnd.HasDate() ? periodEnd.GetYear() : 0;
    return ClosingUsesBeskattningsar(GetBooks()) ? year - 1 : year;
}

bool CBlk060::IsChecked() const
{
    return Check(FollowsAccounts).GetValue();
}

CellId CBlk060::RowCell(int column, int row) const
{
    return summary[column].rows + row;
}

bool CBlk060::OnCellButton(CellId id)
{
    CBlkCollection& blocks = GetBlocks();
    BlockKind target = None;
    if (id == GoToExempt)
        target = Blk072;
    else if (id == GoToNonDeductible)
        target = Blk073;
    else if (id == GoToStandardIncome)
        target = Blk110;
    else if (id == GoToAdjustments)
        target = GetBooks().company.KundTyp == CompanyType::NonProfit ? Blk064Stift : Blk064;
    if (target != None && blocks.GetBlockCount(target) > 0)
        blocks.OpenBlock({target, 0});
    Recalculate(wholeBlock);
    return true;
}

void CBlk060::OnCellFocused(CellId id)
{
    if (IsIn(id, accountCells))
        FollowAccount(Int(id).GetValue());
}

void CBlk060::Recalculate(CellId changed)
{
    if (changed == LossCarriedForward && !CBlk015::IsPropagatingLoss())
        CBlk015::PropagateToAll015Blocks(GetBlocks(), Num(LossCarriedForward));
    if (changed == wholeBlock) {
        for (const CellId account : accountCells)
            if (Int(account).GetValue() != 0)
                CheckAccountCell(account);
    } else if (IsIn(changed, accountCells)) {
        CheckAccountCell(changed);
    } else if (changed == FollowsAccounts) {
        ApplyBalanceRowMode();
    }
    FillAllocationRowFromAccounts();

    Num(Basis) = Sum({BookedResult, NonDeductible, Adjustments, StandardIncome}) - Sum({ExemptIncome, LossCarriedForward});
    // A partnership makes no allocation of its own: its partners do, each on their share.
    const bool allocates = GetBooks().company.KundTyp != CompanyType::Partnership;
    if (!allocates)
        Num(MaximumPercent) = 0;
    if (const CBlkNum& basis = Num(Basis); allocates && basis.GetState() == ValueState::Valid && basis > 0) {
        Num(PositiveBasis) = basis;
        Num(MaximumAllocation).SetTruncatedToWhole(Num(MaximumPercent).ToDouble() / 100 * basis.ToDouble());
    } else {
        Num(PositiveBasis) = 0;
        Num(MaximumAllocation) = 0;
    }
    Num(RowCell(lastColumn, allocationRow)) = Num(Allocation);

    // A typed reversal is taken from the oldest reserve first; this year's allocation is never reversed.
    if (changed == Reversal) {
        CNum2 left = Num(Reversal);
        for (int column = 0; column < lastColumn; ++column)
            TakeReversalFromColumn(left, column);
    } else if (changed != wholeBlock && !IsIn(changed, pushedCells)) {
        Num(Reversal) = RowTotal(thisYearsRow);
    }

    SetDefaultPercentages();
    CNum2 addition = 0;
    for (int column = 0; column < columns; ++column) {
        CBlkNum& kronor = Num(summary[column].kronor);
        kronor.AssignDoubleRounded(Rounding::HalfAwayFromZero, 0,
                                   Num(RowCell(column, thisYearsRow)).ToDouble() * Num(summary[column].percent).ToDouble() / 100);
        addition += kronor;
    }
    Num(TaxAddition) = addition;

    for (int column = 0; column < columns; ++column)
        Num(summary[column].remaining) = GetColumnRemaining(column);
    CNum2 highest = RowTotal(allocationRow) - Num(Allocation);
    if (!IsChecked())
        highest = highest - RowTotal(1) - RowTotal(2) - RowTotal(3) - RowTotal(4) - RowTotal(5);
    if (highest.GetState() == ValueState::Valid && highest < 0)
        highest = 0;
    Num(HighestReversal) = highest;

    if (Int(summary[0].lastYear).GetValue() == GetBaseYear() + 1) {
        CNum2 due = Num(RowCell(0, allocationRow));
        if (!IsChecked())
            for (int row = 1; row < thisYearsRow; ++row)
                due = due - Num(RowCell(0, row));
        Num(MustBeReversed) = InvalidIfNegative(due);
    }
    if (const CBlkNum& reversal = Num(Reversal), &cap = Num(HighestReversal); !reversal.IsInvalid() && !cap.IsInvalid() && reversal > cap)
        Num(Reversal) = cap;

    if (changed != BookedResult)
        RefreshFromLedgerAndLinks();
}

CNum2 CBlk060::ReserveBeforeReversal(int column) const
{
    CNum2 reserve = Num(RowCell(column, allocationRow));
    if (IsChecked())
        return reserve - Num(RowCell(column, 5));
    for (int row = 1; row < thisYearsRow; ++row)
        reserve = reserve - Num(RowCell(column, row));
    return reserve;
}

void CBlk060::TakeReversalFromColumn(CNum2& amount, int column)
{
    const CNum2 reserve = ReserveBeforeReversal(column);
    CBlkNum& taken = Num(RowCell(column, thisYearsRow));
    if (reserve.GetState() != ValueState::Valid || reserve <= 0) {
        taken = 0;
        return;
    }
    if (amount.GetState() == ValueState::Valid && amount >= reserve) {
        taken = reserve;
        amount = amount - reserve;
    } else {
        taken = amount;
        amount = amount - amount;
    }
}

CNum2 CBlk060::GetColumnRemaining(int column) const
{
    CNum2 remaining = Num(RowCell(column, allocationRow));
    for (int row = IsChecked() ? thisYearsRow : 1; row <= thisYearsRow; ++row)
        remaining = remaining - Num(RowCell(column, row));
    return InvalidIfNegative(remaining);
}

CNum2 CBlk060::RowTotal(int row) const
{
    CNum2 total = 0;
    for (int column = 0; column < columns; ++column)
        total += Num(RowCell(column, row));
    return total;
}

// The rates of the tax addition that the law sets by the year of the reserve, where the user has set none.
void CBlk060::SetDefaultPercentages()
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    if (!year.start.HasDate() || year.start.GetYear() < firstYearWithTaxAddition)
        return;
    for (const ReserveColumn& column : summary)
        if (!Num(column.percent).IsEmpty())
            return;
    for (int column = 0; column < 5; ++column)
        Num(summary[column].percent) = 3;
    CBlkNum &sixth = Num(summary[5].percent), &seventh = Num(summary[lastColumn].percent);
    if (Int(summary[5].year).GetValue() < firstYearWithTaxAddition) {
        sixth = 3;
        return;
    }
    const int startYear = year.start.GetYear(), endYear = year.end.HasDate() ? year.end.GetYear() : 0;
    const bool calendarYear = !year.IsBroken();
    if (startYear == 2021) {
        if (calendarYear && endYear == 2021) {
            for (int column = 0; column < 4; ++column)
                Num(summary[column].percent) = 6;
            Num(summary[4].percent) = 4;
            sixth = 4;
        }
        seventh.SetEmpty();
    } else if (startYear == 2019) {
        if (endYear == 2020)
            sixth = 3;
        seventh.SetEmpty();
    } else if (startYear == 2020 && endYear == 2020) {
        if (calendarYear)
            sixth.SetEmpty();
        else
            sixth = 3;
    } else {
        seventh.SetEmpty();
    }
}

// The booked result before the allocation: the reversals booked on 8811-8819 count, the allocations do not.
void CBlk060::RefreshFromLedgerAndLinks()
{
    CKontoBuf buffer(GetBooks().accounts);
    buffer.Load();
    CNum2 result = CNum2::Empty(), reversals = CNum2::Empty();
    buffer.GetAmountRounded(u"B!3000..8810, 8820..8899", result);
    buffer.GetAmountRounded(u"B!8811..8819", reversals, SignFilter::CreditOnly);
    Num(BookedResult) = CNum0Truncated(-(result + reversals));

    const CBlkCollection& blocks = GetBlocks();
    const auto take = [this](CellId target, const CBlkData2* source, const CNum& amount) {
        if (source)
            Num(target) = amount;
        EnableCell(target, source == nullptr);
    };
    const CBlkData2* exempt = blocks.GetBlock(Blk072);
    take(ExemptIncome, exempt, exempt ? CNum(exempt->Num(CBlk072::total)) : CNum());
    const auto* nonDeductible = static_cast<const CBlk073*>(blocks.GetBlock(Blk073));
    take(NonDeductible, nonDeductible, nonDeductible ? CNum(nonDeductible->GetPassedTotal()) : CNum());
    CBlkData2* adjustments = nullptr;
    if (GetBooks().company.KundTyp == CompanyType::NonProfit && (adjustments = blocks.GetBlock(Blk064Stift))) {
        if (GetBooks().closing.GetTaxPeriodCode() >= firstPeriodOfFoundationAddition)
            adjustments->Recalculate(CBlk064Stift::reversalAddition);
    } else if ((adjustments = blocks.GetBlock(Blk064))) {
        adjustments->Recalculate(CBlk064::reversalAddition);
    }
    take(Adjustments, adjustments, adjustments ? CNum(WholeKronorKeepingState(adjustments->Num(adjustmentsTotal))) : CNum());
    if (const CBlkData2* standardIncome = blocks.GetBlock(Blk110))
        Num(StandardIncome) = WholeKronorKeepingState(standardIncome->Num(CBlkSchablonPFond::result));

    SetModified();
    Recalculate(BookedResult);
}

void CBlk060::SetYears()
{
    const int base = GetBaseYear();
    for (int column = 0; column < columns; ++column) {
        Int(summary[column].year) = base - 5 + column;
        Int(summary[column].lastYear) = base + 1 + column;
    }
    SetRowLabels(base);
    // A reserve can be reversed only after the year of its allocation.
    for (int column = 1; column < columns; ++column)
        for (int row = 1; row <= column && row < summaryRows; ++row) {
            Num(RowCell(column, row)).SetEmpty();
            EnableCell(RowCell(column, row), false);
        }
    EnableCell(RowCell(lastColumn, allocationRow), false);
    ApplyBalanceRowMode();
}

void CBlk060::SetRowLabels(int base)
{
    Text(RowLabels) = u"Avsättningar";
    const bool incomeYears = ClosingUsesBeskattningsar(GetBooks());
    for (int row = 1; row < summaryRows; ++row) {
        const int year = base - 5 + row;
        Text(RowLabels + row) =
            incomeYears ? Format(row == thisYearsRow ? u"Årets återföring %d " : u"Återfört %d ", year) : Format(u"Återfört tax.%d ", year);
    }
}

void CBlk060::ApplyBalanceRowMode()
{
    const bool checked = IsChecked();
    for (int column = 0; column < columns; ++column) {
        EnableCell(summary[column].account, checked);
        if (column < lastColumn)
            EnableCell(RowCell(column, allocationRow), !checked);
    }
    EnableCell(RowCell(lastColumn, allocationRow), false);
    FillAllocationRowFromAccounts();
}

// A column without an existing account has no reserve.
void CBlk060::FillAllocationRowFromAccounts()
{
    if (!IsChecked())
        return;
    for (const ReserveColumn& column : summary) {
        const int account = Int(column.account).GetValue();
        if (GetBooks().accounts.AccountExists(account))
            Num(column.rows) = CNum0Rounded(GetAccountLedgerBalance(account));
        else
            Num(column.rows) = 0;
    }
}

// The reversal booked from the reserve to the result account, and this year's allocation.
LedgerDifferences CBlk060::GetLedgerDifference()
{
    LedgerDifferences differences;
    const CKontoHanterare& accounts = GetBooks().accounts;
    const CBlkNum& reversal = Num(Reversal);
    const int balanceAccount = Int(ReversalBalanceAccount).GetValue(), resultAccount = Int(ReversalResultAccount).GetValue();
    if (reversal.GetState() == ValueState::Valid && reversal != 0 && balanceAccount != 0 && resultAccount != 0) {
        const CNum2 amount = CNum2Rounded(reversal);
        const CNum2 expected = accounts.GetBookedBalance(resultAccount) + amount;
        const CNum2 booked = -accounts.GetBalance(resultAccount);
        if (!expected.IsInvalid() && !booked.IsInvalid() && expected != booked) {
            CNum2 fromReserve = GetAccountBalance(balanceAccount);
            if (fromReserve.GetState() == ValueState::Valid && fromReserve <= 0)
                fromReserve = -fromReserve;
            if (fromReserve.GetState() == ValueState::Valid && fromReserve > reversal)
                fromReserve = amount;
            differences.push_back({balanceAccount, CNum2Rounded(fromReserve), BalanceSide::Debit});
            differences.push_back({resultAccount, amount, BalanceSide::Credit});
        }
    }
    GetLedgerDifferenceForAccountPair(differences, accounts, Int(AllocationBalanceAccount).GetValue(),
                                      Int(AllocationResultAccount).GetValue(), Num(Allocation));
    return differences;
}

// The amount of an appendix that is gone, and its number.
void CBlk060::OnOtherBlockChanged(BlockRef deleted)
{
    static constexpr std::tuple<BlockKind, CellId, CellId> linked[] = {{Blk064, Adjustments, AdjustmentsAppendix},
                                                                       {Blk072, ExemptIncome, ExemptAppendix},
                                                                       {Blk073, NonDeductible, NonDeductibleAppendix},
                                                                       {Blk110, StandardIncome, StandardIncomeAppendix}};
    for (const auto& [kind, amount, text] : linked) {
        if (deleted.kind != kind || GetBlocks().GetBlockCount(kind) > 0)
            continue;
        Num(amount).SetEmpty();
        Text(text) = QString();
        EnableCell(amount, true);
        // The basis and the maximum must not keep the amount that is gone.
        Recalculate(amount);
    }
}

void CBlk060::CheckClosing(CCheckList& findings)
{
    CheckAppendixAgainstLedger(findings, *this);
    CheckTaxAllocationReserve(&findings, this);
}

bool CBlk060::ReadExtraState(CPCacheFile& file)
{
    readVersion = file.GetFormatVersion();
    return CBlkData2::ReadExtraState(file);
}

// Older closings stored the reversals one row higher, and had no check box.
void CBlk060::ConvertOldVersion()
{
    if (readVersion < 0)
        return;
    const int version = std::exchange(readVersion, -1);
    if (version <= lastFormatOfOldLayout) {
        for (int column = 1; column < lastColumn; ++column) {
            for (int row = 5; row > column; --row)
                Num(RowCell(column, row)) = Num(RowCell(column, row - 1));
            for (int row = 1; row <= std::min(column, 5); ++row)
                Num(RowCell(column, row)).SetEmpty();
        }
        SetRowLabels(GetBaseYear());
    }
    if (version <= lastFormatWithoutCheckBox) {
        Check(FollowsAccounts).SetValue(false);
        ApplyBalanceRowMode();
        Recalculate(wholeBlock);
    }
}

// A year later every reserve moves one column to the left, and last year's reversal becomes a reversal of an earlier year.
void CBlk060::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    const auto move = [this](int fromColumn, int fromRow, int toColumn, int toRow) {
        Num(RowCell(toColumn, toRow)) = Num(RowCell(fromColumn, fromRow));
    };
    move(1, allocationRow, 0, allocationRow);
    for (int column = 1; column < lastColumn; ++column)
        move(column + 1, allocationRow, column, allocationRow);
    for (int column = 0; column < 5; ++column)
        for (int row = column + 1; row <= 5; ++row)
            move(column + 1, row + 1, column, row);
    for (int column = 0; column < columns; ++column)
        Num(RowCell(column, thisYearsRow)).SetEmpty();
    for (int row = 0; row < thisYearsRow; ++row)
        Num(RowCell(lastColumn, row)).SetEmpty();
    Num(summary[0].remaining).SetEmpty();
    for (int column = 0; column < lastColumn - 1; ++column)
        Int(summary[column].account) = Int(summary[column + 1].account);
    Int(summary[lastColumn - 1].account) = Int(summary[lastColumn].account);
    if (const CDDate& periodEnd = GetBooks().closing.ThisYear().periodEnd;
        GetBooks().closing.chartVersion == ChartType::EuBas && periodEnd.HasDate())
        Int(summary[lastColumn].account) = GetBooks().accounts.GetFirstAccountOfBaseAccount(GetReserveAccountForYear(periodEnd.GetYear()));
    for (int column = 1; column < columns; ++column)
        Num(summary[column].remaining).SetEmpty();
    SetYears();
    Recalculate(wholeBlock);
}
