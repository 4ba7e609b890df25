#include "blocks/forms/tax/TaxAllocationReserves.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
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
    UnbookedReversal = 10031,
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
// The uplift on a reversed reserve of a legal person, by the start of the fiscal year of the allocation and of the reversal: a
// reserve allocated before 2019 is taken up with 3 % more in a year that begins in 2019 or 2020 and 6 % more from 2021; one allocated in
// a year that began in 2019 or 2020 with 4 % more from 2021; any other with nothing.
constexpr int firstYearOfHigherUplift = 2021;
constexpr int upliftBefore2021 = 3, upliftOfOldReserves = 6, upliftOfReservesOf2019And2020 = 4;
constexpr int largestUplift = upliftOfOldReserves;
// The largest allocation: a quarter of the basis, for a sole trader 30 %.
constexpr int largestAllocationPercent = 25, largestAllocationPercentOfSoleTrader = 30;
constexpr int lastFormatWithoutCheckBox = 88, lastFormatOfOldLayout = 37;
constexpr int firstPeriodOfFoundationAddition = 20194;
constexpr CellId adjustmentsTotal = 10193; // of blocks 064 and 064Stift

std::optional<int> UpliftPercent(int allocationStart, int reversalStart)
{
    if (reversalStart < firstYearWithTaxAddition)
        return {};
    if (allocationStart < firstYearWithTaxAddition)
        return reversalStart < firstYearOfHigherUplift ? upliftBefore2021 : upliftOfOldReserves;
    if (allocationStart < firstYearOfHigherUplift && reversalStart >= firstYearOfHigherUplift)
        return upliftOfReservesOf2019And2020;
    return {};
}

QString Kronor(const CNum& amount)
{
    return CNum0Rounded(amount).ToText(NumberMode::Grouped, usualSeparator, usualSeparator);
}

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
                  cell::Whole(UnbookedReversal).Computed(),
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

// A new block follows the account balances, and on an EU-BAS chart each column has the reserve account of its year. A sole trader may
// allocate 30 % of the basis, a legal person 25 %; a partnership allocates nothing, so it is given no percentage.
void CBlk060::OnCreated()
{
    const CDDate& yearEnd = GetBooks().closing.ThisYear().end;
    constexpr int lastYearOfSmallerMaximum = 2000;
    if (GetBooks().company.KundTyp == CompanyType::Partnership)
        Num(MaximumPercent).SetEmpty();
    else if (yearEnd.HasDate() && yearEnd.GetYear() <= lastYearOfSmallerMaximum)
        Num(MaximumPercent) = 20;
    else
        Num(MaximumPercent) =
            GetBooks().company.KundTyp == CompanyType::SoleTrader ? largestAllocationPercentOfSoleTrader : largestAllocationPercent;
    Check(FollowsAccounts).SetValue(GetContext().readingVersion < 0 || GetContext().readingVersion > lastFormatWithoutCheckBox);
    if (GetBooks().closing.chartVersion == ChartType::EuBas && yearEnd.HasDate())
        for (int column = 0; column < columns; ++column) {
            if (const int account = ReserveAccountOfColumn(column); IsAccountInEarlierColumn(account, column))
                Int(summary[column].account).SetEmpty();
            else
                Int(summary[column].account) = account;
        }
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

// From 2013 the chart keeps a reserve on 2120-2129 by the last digit of its year, and a reserve of 2030 comes back to 2120 as one of
// 2020 did: no year of them lies outside the ten accounts.
int CBlk060::GetReserveAccountForYear(int year)
{
    constexpr int lastYearOfOldNumbers = 2012, firstAccount = 2110, firstAccountByLastDigit = 2120;
    if (year <= lastYearOfOldNumbers)
        return firstAccount + ((year - 1989) % 20 + 20) % 20;
    return firstAccountByLastDigit + year % 10;
}

// The tax year is the one in which the fiscal year ends, also in an interim report whose months end in the calendar year before.
int CBlk060::GetBaseYear() const
{
    const CDDate& yearEnd = GetBooks().closing.ThisYear().end;
    const int year = yearEnd.HasDate() ? yearEnd.GetYear() : 0;
    return ClosingUsesBeskattningsar(GetBooks()) ? year - 1 : year;
}

// The fiscal year so many years before this one: a year that the closing holds, ending the day before the one after it begins, with its
// own dates; any other, as one older than the closing holds or one without dates, of twelve months up to the start of the one after.
// A year within one calendar year that the closing holds no year before, as a company's first year from March to December, had no
// year before it in that calendar year: the one before is counted as the calendar year before, so that its tax year and reserve account
// stay its own. Nothing when this year has no dates.
std::optional<CBlk060::CountedYear> CBlk060::FiscalYearBack(size_t back) const
{
    const auto& years = GetBooks().closing.years;
    CountedYear year{years[0].start, years[0].end};
    if (!year.start.HasDate() || !year.end.HasDate())
        return {};
    constexpr int monthsOfYear = 12;
    for (size_t step = 1; step <= back; ++step) {
        const FiscalYear* held = step < years.size() ? &years[step] : nullptr;
        if (held && held->start.HasDate() && held->end.HasDate() && year.start.DaysBetween(held->end) == 1) {
            year = {held->start, held->end};
            continue;
        }
        const CPDate end = year.start - 1;
        if (end.GetYear() == year.end.GetYear())
            year = {CPDate(end.GetYear() - 1, 1, 1), CPDate(end.GetYear() - 1, 12, 31)};
        else
            year = {year.start.AddMonths(DateDirection::Backward, monthsOfYear), end};
    }
    return year;
}

// Each column is a fiscal year, the last this one and each before it the year before: its tax year is the one in which that year ends.
// After a shortened year two columns name the same tax year, and after a long one a tax year has no column, as the law counts a
// reserve's six years by fiscal years.
int CBlk060::TaxYearOfColumn(int column) const
{
    const int yearsBack = lastColumn - column, thisTaxYear = GetBaseYear() + 1;
    const std::optional<CountedYear> year = FiscalYearBack(size_t(yearsBack));
    return year ? thisTaxYear - (GetBooks().closing.ThisYear().end.GetYear() - year->end.GetYear()) : thisTaxYear - yearsBack;
}

// The standard chart's reserve account of the fiscal year of a column.
int CBlk060::ReserveAccountOfColumn(int column) const
{
    const int yearsBack = lastColumn - column;
    const std::optional<CountedYear> year = FiscalYearBack(size_t(yearsBack));
    const int endYear = year ? year->end.GetYear() : GetBooks().closing.ThisYear().end.GetYear() - yearsBack;
    return GetBooks().accounts.GetFirstAccountOfBaseAccount(GetReserveAccountForYear(endYear));
}

// Two fiscal years that end in one calendar year share the chart's reserve account of that year; it stays with the earlier column, so
// that last year's reserve is not counted as this year's allocation as well.
bool CBlk060::IsAccountInEarlierColumn(int account, int column) const
{
    if (account == 0)
        return false;
    for (int earlier = 0; earlier < column; ++earlier)
        if (Int(summary[earlier].account).GetValue() == account)
            return true;
    return false;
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

void CBlk060::OnCellChanged(CellId id)
{
    CBlkData2::OnCellChanged(id);
    WarnOfUnlawfulEntry(id);
}

// What the law does not allow is named with its limit; the typed value stays, save that the reversal is cut to what can be reversed.
void CBlk060::WarnOfUnlawfulEntry(CellId id) const
{
    const auto column = std::ranges::find(summary, id, &ReserveColumn::percent);
    if (column == std::end(summary) && id != MaximumPercent && id != Allocation && id != Reversal)
        return;
    const CBlkNum& typed = Num(id);
    if (typed.GetState() != ValueState::Valid)
        return;
    if (column != std::end(summary)) {
        if (typed < 0 || typed > largestUplift)
            PMessageBoxWarning(Format(u"Skattemässigt tillägg (%%) för %d: tillägget vid återföring av en periodiseringsfond är enligt lag "
                                      u"högst %d %%.",
                                      Int(column->year).GetValue(), largestUplift));
    } else if (id == MaximumPercent && GetBooks().company.KundTyp == CompanyType::Partnership) {
        if (typed != 0)
            PMessageBoxWarning(u"Årets maximala avsättning till periodiseringsfond: ett handelsbolag gör ingen avsättning, det gör "
                               u"delägarna.");
    } else if (id == MaximumPercent) {
        const int largest =
            GetBooks().company.KundTyp == CompanyType::SoleTrader ? largestAllocationPercentOfSoleTrader : largestAllocationPercent;
        if (typed < 0 || typed > largest)
            PMessageBoxWarning(Format(u"Årets maximala avsättning till periodiseringsfond: lagen medger en avsättning på högst %d %% av "
                                      u"underlaget.",
                                      largest));
    } else if ((id == Allocation || id == Reversal) && typed < 0) {
        PMessageBoxWarning(id == Allocation ? u"Årets avsättning till periodiseringsfond kan inte vara negativ."
                                            : u"Årets återföring från periodiseringsfond kan inte vara negativ.");
    } else if (const CBlkNum& highest = Num(HighestReversal);
               id == Reversal && highest.GetState() == ValueState::Valid && typed > highest) {
        PMessageBoxWarning(Format(u"Årets återföring från periodiseringsfond kan vara högst %s kr, den högsta möjliga återföringen. "
                                  u"Återföringen sätts till det beloppet.",
                                  Kronor(highest)));
    }
}

// The loss is deducted from the basis and written without a sign, as on the tax cost form.
std::optional<EditRefusal> CBlk060::CanEditCell(CellId id, const QString& text, Edit edit)
{
    if (id != LossCarriedForward)
        return std::nullopt;
    return CBlk015::RefuseNegativeLoss(text, edit, u"periodiseringsfonden", u"underlaget för avsättningen");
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
    TakeBookedAllocation();
    // Ticked, a year's column without a typed allocation shows the allocation booked on its account.
    if (!IsChecked() || (!Num(Allocation).IsEmpty() && !takenAllocation))
        Num(RowCell(lastColumn, allocationRow)) = Num(Allocation);

    // A typed reversal is what is booked on each reserve, and the rest is taken from the oldest reserve first; this year's allocation is
    // never reversed. A reversal booked on a reserve's account always shows in its column.
    if (changed == Reversal) {
        CNum2 left = Num(Reversal);
        for (int column = 0; column < lastColumn; ++column) {
            Num(RowCell(column, thisYearsRow)) = bookedReversals[column];
            left = left - bookedReversals[column];
        }
        for (int column = 0; column < lastColumn; ++column)
            TakeReversalFromColumn(left, column);
        if (const CNum2 taken = RowTotal(thisYearsRow); taken > Num(Reversal))
            Num(Reversal) = taken;
    } else {
        bool raised = false;
        for (int column = 0; column < lastColumn; ++column)
            if (CBlkNum& reversed = Num(RowCell(column, thisYearsRow)); !reversed.IsInvalid() && bookedReversals[column] > reversed) {
                reversed = bookedReversals[column];
                raised = true;
            }
        if (raised || (changed != wholeBlock && !IsIn(changed, pushedCells)))
            Num(Reversal) = RowTotal(thisYearsRow);
    }

    SetDefaultPercentages();
    CNum2 addition = 0;
    for (int column = 0; column < columns; ++column) {
        CBlkNum& kronor = Num(summary[column].kronor);
        kronor.SetFromDouble(Num(RowCell(column, thisYearsRow)).ToDouble() * Num(summary[column].percent).ToDouble() / 100);
        addition += kronor;
    }
    Num(TaxAddition) = addition;

    for (int column = 0; column < columns; ++column)
        Num(summary[column].remaining) = GetColumnRemaining(column);
    CNum2 highest = RowTotal(allocationRow) - Num(RowCell(lastColumn, allocationRow)) - RowTotal(1) - RowTotal(2) - RowTotal(3) -
                    RowTotal(4) - RowTotal(5);
    if (highest.GetState() == ValueState::Valid && highest < 0)
        highest = 0;
    Num(HighestReversal) = highest;

    if (Int(summary[0].lastYear).GetValue() == GetBaseYear() + 1)
        Num(MustBeReversed) = InvalidIfNegative(ReserveBeforeReversal(0));
    if (const CBlkNum &reversal = Num(Reversal), &cap = Num(HighestReversal); !reversal.IsInvalid() && !cap.IsInvalid() && reversal > cap)
        Num(Reversal) = cap;

    // The basis rests on the result with every reversal of the year: what the form reverses and the ledger does not yet hold counts too.
    CNum2 unbooked = Num(Reversal) - reversalsInResult;
    if (unbooked.GetState() == ValueState::Valid && unbooked <= 0)
        unbooked.SetEmpty();
    Num(UnbookedReversal) = unbooked;
    Num(Basis) =
        Sum({BookedResult, UnbookedReversal, NonDeductible, Adjustments, StandardIncome}) - Sum({ExemptIncome, LossCarriedForward});
    // A partnership makes no allocation of its own: its partners do, each on their share. Its line names neither a percentage nor a
    // part of the basis, only that it may allocate nothing; the 0 % that earlier versions gave it says no more than the blank.
    const bool allocates = GetBooks().company.KundTyp != CompanyType::Partnership;
    if (const CBlkNum& basis = Num(Basis); allocates && basis.GetState() == ValueState::Valid && basis > 0) {
        Num(PositiveBasis) = basis;
        Num(MaximumAllocation).SetTruncatedToWhole(Num(MaximumPercent).ToDouble() / 100 * basis.ToDouble());
    } else {
        Num(PositiveBasis) = 0;
        Num(MaximumAllocation) = 0;
    }
    if (!allocates) {
        Num(PositiveBasis).SetEmpty();
        if (CBlkNum& percent = Num(MaximumPercent); percent.GetState() == ValueState::Valid && percent.IsZero())
            percent.SetEmpty();
    }

    if (changed != BookedResult)
        RefreshFromLedgerAndLinks();
}

// The allocation less the earlier years' reversals: ticked, that is the balance of the reserve's account when the year began.
CNum2 CBlk060::ReserveBeforeReversal(int column) const
{
    return Num(RowCell(column, allocationRow)) - EarlierReversals(column);
}

// Adds to the column's reversal what is left of the amount, up to what remains of its reserve.
void CBlk060::TakeReversalFromColumn(CNum2& amount, int column)
{
    const CNum2 reserve = ReserveBeforeReversal(column);
    CBlkNum& taken = Num(RowCell(column, thisYearsRow));
    if (reserve.GetState() != ValueState::Valid || reserve <= 0) {
        taken = bookedReversals[column];
        return;
    }
    if (amount.IsInvalid()) {
        taken = amount;
        return;
    }
    const CNum2 room = reserve - taken;
    if (amount.GetState() != ValueState::Valid || amount <= 0 || room.GetState() != ValueState::Valid || room <= 0)
        return;
    const CNum2 share = amount >= room ? room : amount;
    taken = taken + share;
    amount = amount - share;
}

CNum2 CBlk060::GetColumnRemaining(int column) const
{
    CNum2 remaining = Num(RowCell(column, allocationRow));
    for (int row = 1; row <= thisYearsRow; ++row)
        remaining = remaining - Num(RowCell(column, row));
    return InvalidIfNegative(remaining);
}

CNum2 CBlk060::EarlierReversals(int column) const
{
    CNum2 reversed = 0;
    for (int row = 1; row < thisYearsRow; ++row)
        reversed += Num(RowCell(column, row));
    return reversed;
}

CNum2 CBlk060::RowTotal(int row) const
{
    CNum2 total = 0;
    for (int column = 0; column < columns; ++column)
        total += Num(RowCell(column, row));
    return total;
}

// The uplift that the law gives a column's reserve on its reversal, seen from the closing's year yearsBack years back (0 for this one):
// it goes by the year in which that year and the year of the column's allocation began. A year that the closing holds, each ending the
// day before the next begins, gives its own start; one older than those is taken to be of twelve months, so that a fiscal year that
// moved, or a long first year, keeps each reserve's start. Only legal persons take it up: a partnership's partners and a sole trader
// do not.
std::optional<int> CBlk060::DefaultPercentage(int column, size_t yearsBack) const
{
    const CompanyType type = GetBooks().company.KundTyp;
    if (type == CompanyType::Partnership || type == CompanyType::SoleTrader)
        return {};
    const std::optional<CountedYear> reversal = FiscalYearBack(yearsBack);
    const std::optional<CountedYear> allocation = FiscalYearBack(yearsBack + size_t(lastColumn - column));
    if (!reversal || !allocation)
        return {};
    return UpliftPercent(allocation->start.GetYear(), reversal->start.GetYear());
}

// A column without a percentage takes the law's; a typed one stays.
void CBlk060::SetDefaultPercentages()
{
    const CDDate& start = GetBooks().closing.ThisYear().start;
    if (!start.HasDate() || start.GetYear() < firstYearWithTaxAddition)
        return;
    for (int column = 0; column < columns; ++column)
        if (CBlkNum& percent = Num(summary[column].percent); percent.IsEmpty())
            if (const std::optional<int> rate = DefaultPercentage(column, 0))
                percent = *rate;
}

// The booked result before the allocation: the reversals booked on 8811-8819 count, the allocations do not; with 8810 as the result
// holds it. Every reversal that the result holds is one booked, on 8810 as on 8819.
void CBlk060::RefreshFromLedgerAndLinks()
{
    // Only what the form now takes differently makes the closing one to save: a closing opened and computed is as it was read.
    const auto taken = [this] {
        const auto text = [](const CNum& value) { return value.ToText() + u'|' + QString::number(int(value.GetState())); };
        QStringList texts{text(reversalsInResult)};
        for (const CellId id : pushedCells)
            texts << text(Num(id));
        return texts;
    };
    const QStringList before = taken();
    CKontoBuf buffer(GetBooks().accounts);
    buffer.Load();
    CNum2 result = CNum2::Empty(), reversals = CNum2::Empty(), booked = CNum2::Empty();
    buffer.GetAmountRounded(u"B!3000..8810, 8820..8899", result);
    buffer.GetAmountRounded(u"B!8811..8819", reversals, SignFilter::CreditOnly);
    // To the nearest krona, as the tax cost form (015) takes the booked result: cutting the öre off would show a krona less.
    Num(BookedResult) = CNum0Rounded(-(result + reversals));
    // 8810 takes allocations in debit and reversals in credit, and the result holds it either way: a credit balance there is a
    // reversal that the result holds as much as one on 8819.
    buffer.GetAmountRounded(u"B!8810..8819", booked, SignFilter::CreditOnly);
    reversalsInResult = CNum0Rounded(-booked);

    const CBlkCollection& blocks = GetBlocks();
    const auto take = [this](CellId target, const CBlkData2* source, const CNum& amount) {
        if (source)
            Num(target) = amount;
        EnableCell(target, source == nullptr);
    };
    const CBlkData2* exempt = blocks.GetBlock(Blk072);
    take(ExemptIncome, exempt, exempt ? CNum(WholeKronorKeepingState(exempt->Num(CBlk072::total))) : CNum());
    const auto* nonDeductible = static_cast<const CBlk073*>(blocks.GetBlock(Blk073));
    take(NonDeductible, nonDeductible, nonDeductible ? CNum(nonDeductible->GetPassedTotal()) : CNum());
    CBlkData2* const foundationAdjustments = GetBooks().company.KundTyp == CompanyType::NonProfit ? blocks.GetBlock(Blk064Stift) : nullptr;
    CBlkData2* const adjustments = foundationAdjustments ? foundationAdjustments : blocks.GetBlock(Blk064);
    if (foundationAdjustments) {
        if (GetBooks().closing.GetTaxPeriodCode() >= firstPeriodOfFoundationAddition)
            adjustments->Recalculate(CBlk064Stift::reversalAddition);
    } else if (adjustments) {
        adjustments->Recalculate(CBlk064::reversalAddition);
    }
    take(Adjustments, adjustments, adjustments ? CNum(WholeKronorKeepingState(adjustments->Num(adjustmentsTotal))) : CNum());
    if (const CBlkData2* standardIncome = blocks.GetBlock(Blk110))
        Num(StandardIncome) = WholeKronorKeepingState(standardIncome->Num(CBlkSchablonPFond::result));

    if (taken() != before)
        SetModified();
    Recalculate(BookedResult);
}

void CBlk060::SetYears()
{
    const int base = GetBaseYear();
    for (int column = 0; column < columns; ++column) {
        Int(summary[column].year) = TaxYearOfColumn(column);
        Int(summary[column].lastYear) = base + 1 + column;
    }
    SetRowLabels();
    // A reserve can be reversed only after the year of its allocation.
    for (int column = 1; column < columns; ++column)
        for (int row = 1; row <= column && row < summaryRows; ++row) {
            Num(RowCell(column, row)).SetEmpty();
            EnableCell(RowCell(column, row), false);
        }
    EnableCell(RowCell(lastColumn, allocationRow), false);
    // This year's own reserve is reversed in no column this year, and so takes no uplift to type.
    EnableCell(summary[lastColumn].percent, false);
    ApplyBalanceRowMode();
}

// Each row of reversals is that of the fiscal year of the column above it.
void CBlk060::SetRowLabels()
{
    Text(RowLabels) = u"Avsättningar";
    const bool incomeYears = ClosingUsesBeskattningsar(GetBooks());
    for (int row = 1; row < summaryRows; ++row) {
        const int year = TaxYearOfColumn(row);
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

// The allocation that the ledger holds, in whole kronor: ticked, the size of this year's reserve on its account, as its column shows
// it; else what the allocation's account of the result holds in debit.
CNum2 CBlk060::BookedAllocation() const
{
    if (IsChecked()) {
        const CNum2 reserve = Num(RowCell(lastColumn, allocationRow));
        return reserve.GetState() == ValueState::Valid ? Abs(reserve) : CNum2();
    }
    const CKontoHanterare& accounts = GetBooks().accounts;
    const int account = Int(AllocationResultAccount).GetValue();
    if (account == 0 || !accounts.AccountExists(account))
        return {};
    const CNum2 booked = CNum0Rounded(accounts.GetBalance(account, ZeroBalance::AsEmpty));
    return booked.GetState() == ValueState::Valid && booked > 0 ? booked : CNum2();
}

// An allocation booked and not typed stands on the form's line as it does in the summary and in the closing check, so that the form
// prints what they count; it follows the ledger until the user types one of its own.
void CBlk060::TakeBookedAllocation()
{
    CBlkNum& allocation = Num(Allocation);
    if (!allocation.IsEmpty() && (!takenAllocation || CNum2(allocation) != *takenAllocation)) {
        takenAllocation.reset();
        return;
    }
    CNum2 booked = BookedAllocation();
    if (booked.GetState() != ValueState::Valid || booked.IsZero())
        booked.SetEmpty();
    if (CNum2(allocation) != booked || allocation.IsEmpty() != booked.IsEmpty())
        allocation = booked;
    takenAllocation = booked.IsEmpty() ? std::nullopt : std::optional(booked);
}

// A column without an existing account holds no reserve. An earlier year's allocation is its account's balance when the year began with
// the earlier years' reversals that the form carries added back, so that its column adds up on the page; what the year took from the
// account (closing transactions included) is its booked reversal. This year's column shows the allocation booked on its account.
void CBlk060::FillAllocationRowFromAccounts()
{
    std::ranges::fill(bookedReversals, CNum2(0));
    if (!IsChecked())
        return;
    for (int column = 0; column < columns; ++column) {
        const int account = Int(summary[column].account).GetValue();
        CBlkNum& reserve = Num(summary[column].rows);
        const bool exists = GetBooks().accounts.AccountExists(account);
        if (column == lastColumn)
            reserve = exists ? CNum2(CNum0Rounded(GetAccountBalance(account))) : CNum2(0);
        else
            reserve = (exists ? CNum2(CNum0Rounded(ReserveAtStart(account))) : CNum2(0)) + EarlierReversals(column);
        if (column != lastColumn)
            bookedReversals[column] = BookedReversal(column);
    }
}

// Last year's closing balance, or, where the books hold none, the balance that the ledger books, before the closing transactions.
CNum2 CBlk060::ReserveAtStart(int account) const
{
    const CNum2 opening = GetPreviousYearAccountBalance(account);
    return opening.GetState() == ValueState::Valid && opening != 0 ? opening : GetAccountLedgerBalance(account);
}

// What the year has taken from an earlier year's reserve account, closing transactions included; 0 while the form is typed by hand.
CNum2 CBlk060::BookedReversal(int column) const
{
    const int account = Int(summary[column].account).GetValue();
    if (!IsChecked() || column == lastColumn || !GetBooks().accounts.AccountExists(account))
        return 0;
    const CNum2 taken = CNum0Rounded(ReserveAtStart(account) - GetAccountBalance(account));
    return taken.GetState() == ValueState::Valid && taken > 0 ? taken : CNum2(0);
}

// What of the reserve that must go this year neither the form nor the ledger reverses.
CNum2 CBlk060::GetUnreversedDueReserve() const
{
    const CBlkNum& due = Num(MustBeReversed);
    if (due.GetState() != ValueState::Valid || due <= 0)
        return 0;
    const CBlkNum& reversed = Num(RowCell(0, thisYearsRow));
    const CNum2 booked = BookedReversal(0);
    CNum2 left = due - (reversed.GetState() == ValueState::Valid && reversed > booked ? CNum2(reversed) : booked);
    return left.GetState() == ValueState::Valid && left > 0 ? left : CNum2(0);
}

// The reversal booked from the reserve to the result account, and this year's allocation. Ticked, each earlier year's reserve books
// what the form reverses from it and its account does not yet hold, and the reserve that must go this year goes whole.
LedgerDifferences CBlk060::GetLedgerDifference()
{
    LedgerDifferences differences;
    const CKontoHanterare& accounts = GetBooks().accounts;
    const CBlkNum& reversal = Num(Reversal);
    const int balanceAccount = Int(ReversalBalanceAccount).GetValue(), resultAccount = Int(ReversalResultAccount).GetValue();
    if (IsChecked()) {
        constexpr int reversalBase = 8819;
        // A chart without an account of the reversals gets the row without one, and the notice names it as the program would add
        // it, in the chart's width: 881900 in a chart of six digits.
        const CInt numbered = accounts.FindAccountInChartWidth(reversalBase);
        const int reversedTo =
            resultAccount ? resultAccount
                          : accounts.ListAccountsOfBaseAccount(reversalBase).value(0, numbered.IsEmpty() ? 0 : numbered.GetValue());
        const int missing = reversedTo ? 0 : accounts.GetNumberOfNewAccount(reversalBase);
        for (int column = 0; column < lastColumn; ++column) {
            const int reserveAccount = Int(summary[column].account).GetValue();
            if (!accounts.AccountExists(reserveAccount))
                continue;
            CNum2 unbooked = Num(RowCell(column, thisYearsRow)) - BookedReversal(column);
            if (column == 0)
                unbooked = std::max(unbooked, GetUnreversedDueReserve());
            if (unbooked.GetState() != ValueState::Valid || unbooked <= 0)
                continue;
            differences.push_back({reserveAccount, CNum2Rounded(unbooked), BalanceSide::Debit});
            differences.push_back({reversedTo, CNum2Rounded(unbooked), BalanceSide::Credit, missing});
        }
    } else if (reversal.GetState() == ValueState::Valid && reversal != 0 && balanceAccount != 0 && resultAccount != 0) {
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

CNum2 CBlk060::LargestAllocationWithTheLedger() const
{
    const CBlkCollection& blocks = GetBlocks();
    const CKontoHanterare& accounts = GetBooks().accounts;
    const CompanyType company = GetBooks().company.KundTyp;
    CNum2 missing = 0;
    if (!blocks.GetBlock(Blk073) && Num(NonDeductible).IsEmpty())
        missing += CBlk073::LedgerTotal(accounts);
    if (!blocks.GetBlock(Blk072) && Num(ExemptIncome).IsEmpty())
        missing -= CBlk072::LedgerTotal(accounts, company);
    if (missing.IsInvalid() || missing.IsZero())
        return Num(MaximumAllocation);
    const CNum2 basis = Num(Basis) + missing;
    CNum2 largest = 0;
    if (company != CompanyType::Partnership && basis.GetState() == ValueState::Valid && basis > 0)
        largest.SetTruncatedToWhole(Num(MaximumPercent).ToDouble() / 100 * basis.ToDouble());
    return largest;
}

void CBlk060::CheckClosing(CCheckList& findings)
{
    CheckAppendixAgainstLedger(findings, *this);
    CheckTaxAllocationReserve(&findings, this, LargestAllocationWithTheLedger());
    CheckDueTaxAllocationReserve(findings, *this, Int(summary[0].year).GetValue(), GetUnreversedDueReserve());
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
    DropOldUpliftPreset();
    if (version <= lastFormatOfOldLayout) {
        for (int column = 1; column < lastColumn; ++column) {
            for (int row = 5; row > column; --row)
                Num(RowCell(column, row)) = Num(RowCell(column, row - 1));
            for (int row = 1; row <= std::min(column, 5); ++row)
                Num(RowCell(column, row)).SetEmpty();
        }
        SetRowLabels();
    }
    if (version <= lastFormatWithoutCheckBox) {
        Check(FollowsAccounts).SetValue(false);
        ApplyBalanceRowMode();
        Recalculate(wholeBlock);
    }
}

// Before the law's uplift was preset for every year, a closing of a fiscal year that began in 2021 or later, other than a calendar
// year 2021, was given 3 % on the first five columns and none on the last two, a percentage that the law gives no reversal from 2021.
// Read from such a closing, that preset gives way to the law's; any other percentage stays as typed.
void CBlk060::DropOldUpliftPreset()
{
    const CDDate& start = GetBooks().closing.ThisYear().start;
    if (!start.HasDate() || start.GetYear() < firstYearOfHigherUplift)
        return;
    constexpr int presetColumns = 5;
    for (int column = 0; column < columns; ++column) {
        const CBlkNum& percent = Num(summary[column].percent);
        if (column < presetColumns ? percent.GetState() != ValueState::Valid || percent != upliftBefore2021 : !percent.IsEmpty())
            return;
    }
    for (int column = 0; column < presetColumns; ++column)
        Num(summary[column].percent).SetEmpty();
    Recalculate(wholeBlock);
}

// A year later every reserve moves one column to the left, and last year's reversal becomes a reversal of an earlier year.
void CBlk060::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    // A percentage that the law gave last year's reversal gives way to this year's; one that the user typed stays in its column.
    for (int column = 0; column < columns; ++column)
        if (CBlkNum& percent = Num(summary[column].percent); percent.GetState() == ValueState::Valid)
            if (const std::optional<int> rate = DefaultPercentage(column, 1); rate && percent == *rate)
                percent.SetEmpty();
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
    if (GetBooks().closing.chartVersion == ChartType::EuBas && GetBooks().closing.ThisYear().end.HasDate()) {
        if (const int account = ReserveAccountOfColumn(lastColumn); IsAccountInEarlierColumn(account, lastColumn))
            Int(summary[lastColumn].account).SetEmpty();
        else
            Int(summary[lastColumn].account) = account;
    }
    for (int column = 1; column < columns; ++column)
        Num(summary[column].remaining).SetEmpty();
    SetYears();
    Recalculate(wholeBlock);
}
