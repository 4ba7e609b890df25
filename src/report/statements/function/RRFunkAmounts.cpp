// The amounts of the income statement by function.

#include "closing/model/Books.h"
#include "report/statements/function/FordRad.h"
#include "report/statements/function/RRFunkData.h"

namespace {

constexpr AccountInterval costsByNature{7000, 7899};
// In the order of FunctionShares.
constexpr FunctionRowType functions[] = {FunctionRowType::CostOfGoodsSold, FunctionRowType::Selling, FunctionRowType::Administration,
                                         FunctionRowType::OtherOperatingExpenses};

YearAmounts BalancesOf(const CKontoHanterare& chart, const CKonto& account)
{
    return {chart.GetBalanceWithTransactions(account), account.FGSALDO};
}

// An account takes its row by the base account that the mapping gives it, as in the statement by nature, so that an account of five
// digits or one mapped outside its own number's range stands where the annual report has it. A credit balance of an account with a
// credit base account goes by that one; an account without a base account stands on no row, nor among the costs to distribute.
int BaseAccountOf(const CKonto& account, const CNum2& balance)
{
    const bool credit = account.BASKONTOKR != 0 && !balance.IsInvalid() && balance < 0;
    return credit ? account.BASKONTOKR : account.GetEffectiveBaseAccount();
}

CNum2 WithSigns(const CNum2& amount, AmountSigns signs)
{
    return signs == AmountSigns::Statement ? CNum2NegatedKeepEmpty(amount) : amount;
}

CNum2 ReadCell(const CCellContent& row, FunctionColumn column, const ReportUnit* rounded)
{
    return CNum2::FromText(row.GetText(column, rounded));
}

void AddIfValid(CNum2& sum, const CNum2& amount)
{
    if (!amount.IsInvalid())
        sum += amount;
}

constexpr PerYear<FunctionColumn> distributionColumns{FunctionColumn::Distribution, FunctionColumn::DistributionPrev};
constexpr PerYear<FunctionColumn> distributedColumns{FunctionColumn::Distributed, FunctionColumn::DistributedPrev};

} // namespace

void CRRFunkData::Recalculate(FunctionMode mode)
{
    RecalculateFromAccounts();
    undistributed = {};
    if (mode == FunctionMode::Entry)
        return AccumulateSums(RowAmounts::Balance);

    const ReportUnit* rounded = mode == FunctionMode::Rounded ? &unit : nullptr;
    ComputeDisplayAmounts(rounded);
    ComputeUndistributed(rounded);
    if (mode == FunctionMode::Exact)
        return AccumulateSums(RowAmounts::Display);

    PlaceRoundingDifferences(ComputeRoundingDifferences());
    UpdateSums();
    AccumulateSums(RowAmounts::Display);
    // The year's result is right also when no row has taken the difference.
    if (auto* result = dynamic_cast<CCellContentSumma*>(FindByType(FunctionRowType::NetProfit)))
        result->Sum = ComputeRoundingTotals().rounded;
}

void CRRFunkData::ClearAmounts()
{
    for (const auto& row : Cells) {
        row->ClearAmounts(RowAmounts::Balance);
        if (books.closing.distributionKeysUsed.GetInt() == 1)
            row->ClearDistribution();
    }
}

void CRRFunkData::RecalculateFromAccounts()
{
    ClearAmounts();
    for (const CKonto& account : books.accounts.All()) {
        const YearAmounts balances = BalancesOf(books.accounts, account);
        if (balances.current.IsZero() && balances.previous.IsZero())
            continue;
        PerYear<int> bases{0, 0};
        PerYear<CCellContent*> rows{nullptr, nullptr};
        for (const Year year : bothYears) {
            bases[year] = BaseAccountOf(account, balances[year]);
            rows[year] = FindRowByAccount(bases[year]);
        }
        const bool keyed = rows.current || costsByNature.Contains(bases.current);
        if (keyed && books.closing.distributionKeysUsed.GetInt() == 1)
            DistributeByKey(account.KONTONR, balances.current, rows.current);
        for (const Year year : bothYears) {
            YearAmounts amount{0, 0};
            amount[year] = WithSigns(balances[year], signs);
            if (rows[year])
                rows[year]->AddAmounts(amount, RowAmounts::Balance);
        }
    }
}

void CRRFunkData::DistributeByKey(int account, const CNum2& balance, CCellContent* ownRow)
{
    const CFordelningsNyckelArray& keys = books.distributionKeys;
    const auto found = std::ranges::find_if(keys, [account](const CFordelningsNyckel& key) { return key.HasAccount(account); });
    if (found == keys.end() || balance == 0)
        return;
    const CFordRad key(*found);
    if (!key.HasShares())
        return;
    const FunctionShares parts = key.Spread(balance);
    if (ownRow)
        ownRow->AddDistribution(-SumOf(parts));
    for (size_t function = 0; function < parts.size(); ++function)
        if (CCellContent* row = FindByType(functions[function]))
            row->AddDistribution(parts[function]);
}

void CRRFunkData::ComputeDisplayAmounts(const ReportUnit* rounded)
{
    for (const auto& row : Cells)
        row->ComputeDisplay(rounded);
}

// Without a row of its own, what is left would be missing from every sum below it, and the year's result would be wrong.
void CRRFunkData::ComputeUndistributed(const ReportUnit* rounded)
{
    const YearAmounts left = GetLeftToDistribute();
    for (const Year year : bothYears) {
        const CNum2 amount = WithSigns(left[year], signs);
        undistributed.exact[year] = rounded ? rounded->RoundNum2ToReportUnit(amount) : amount;
        undistributed.shown[year] = undistributed.exact[year];
        if (rounded)
            undistributed.shown[year].Round(0);
    }
}

bool CRRFunkData::HasUndistributed() const
{
    return std::ranges::any_of(bothYears, [this](Year year) { return !undistributed.exact[year].IsZero(); });
}

CRRFunkData::RoundingTotals CRRFunkData::ComputeRoundingTotals() const
{
    RoundingTotals totals;
    for (const Year year : bothYears) {
        const auto add = [&](const CNum2& amount) {
            totals.rounded[year] += amount;
            totals.ofRoundedRows[year] += CNum0Rounded(amount);
        };
        for (const auto& row : Cells)
            if (!row->IsSum())
                add(ReadCell(*row, distributedColumns[year], &unit));
        add(undistributed.exact[year]);
        totals.rounded[year].Round(0);
    }
    return totals;
}

YearAmounts CRRFunkData::ComputeRoundingDifferences() const
{
    const auto [rounded, ofRoundedRows] = ComputeRoundingTotals();
    return {rounded.current - ofRoundedRows.current, rounded.previous - ofRoundedRows.previous};
}

void CRRFunkData::PlaceRoundingDifferences(const YearAmounts& differences)
{
    for (const Year year : bothYears) {
        const int id = GetRoundingRowId(year);
        const auto give = [year](CCellContent& row, const CNum2& amount) {
            YearAmounts difference{0, 0};
            difference[year] = amount;
            // Rounded first: a half would round the other way once the difference had moved it across zero.
            row.RoundDisplay();
            row.AddAmounts(difference, RowAmounts::Display);
        };
        if (id == RoundingRows::none) {
            SpreadRoundingDifference(year, differences[year], give);
            continue;
        }
        if (CCellContent* row = FindById(id) ? FindById(id) : FindByType(FunctionRowType::Administration))
            give(*row, differences[year]);
    }
}

// Where no row is chosen, as the statement by nature does it: one unit at a time, each to the row that its own rounding moved
// furthest the other way among those that have not taken one yet, so that each ends within a unit of its exact amount and the rows
// add up to the year's result.
void CRRFunkData::SpreadRoundingDifference(Year year, const CNum2& difference,
                                           const std::function<void(CCellContent&, const CNum2&)>& give) const
{
    if (difference.IsInvalid())
        return;
    const CNum2 unit = difference > 0 ? CNum2(1) : CNum2(-1);
    std::vector<const CCellContent*> taken;
    for (CNum2 left = difference; !left.IsZero();) {
        const CNum2 step = Abs(left) > CNum2(1) ? unit : left;
        CCellContent* row = FindLargestRounding(year, step, taken);
        if (!row && taken.empty())
            return;
        if (!row) {
            taken.clear();
            continue;
        }
        give(*row, step);
        taken.push_back(row);
        left -= step;
    }
}

CCellContent* CRRFunkData::FindLargestRounding(Year year, const CNum2& difference, const std::vector<const CCellContent*>& taken) const
{
    if (difference.IsZero() || difference.IsInvalid())
        return nullptr;
    CCellContent* found = nullptr;
    CNum2 largest;
    for (const auto& row : Cells) {
        if (row->IsSum() || std::ranges::find(taken, row.get()) != taken.end())
            continue;
        const CNum2 exact = ReadCell(*row, distributedColumns[year], &unit);
        if (exact.IsZero() || exact.IsInvalid())
            continue;
        const CNum2 lost = exact - CNum2(CNum0Rounded(exact));
        const CNum2 towardsDifference = difference > 0 ? lost : -lost;
        if (!found || towardsDifference > largest) {
            found = row.get();
            largest = towardsDifference;
        }
    }
    return found;
}

void CRRFunkData::UpdateSums()
{
    for (const auto& row : Cells)
        row->RoundDisplay();
}

void CRRFunkData::AccumulateSums(RowAmounts which)
{
    YearAmounts totals{0, 0};
    for (const auto& row : Cells) {
        if (row->Type == undistributedBefore)
            for (const Year year : bothYears)
                totals[year] += undistributed.shown[year];
        row->Accumulate(totals, which, signs);
    }
}

CNum2 CRRFunkData::GetAmountOfType(FunctionRowType type, Year year) const
{
    const CCellContent* row = FindByType(type);
    return row ? ReadCell(*row, distributedColumns[year], signs == AmountSigns::Statement ? &unit : nullptr) : CNum2::Empty();
}

YearAmounts CRRFunkData::GetDistributedAmounts() const
{
    YearAmounts totals{0, 0};
    for (const Year year : bothYears)
        for (const auto& row : Cells)
            AddIfValid(totals[year], WithSigns(ReadCell(*row, distributionColumns[year], nullptr), signs));
    return totals;
}

YearAmounts CRRFunkData::GetLeftToDistribute() const
{
    YearAmounts left = GetAmountToSpread();
    const YearAmounts distributed = GetDistributedAmounts();
    for (const Year year : bothYears)
        left[year] -= WithSigns(distributed[year], signs);
    return left;
}

YearAmounts CRRFunkData::GetAmountToSpread() const
{
    YearAmounts pool{0, 0};
    for (const CKonto& account : books.accounts.All()) {
        const YearAmounts balances = BalancesOf(books.accounts, account);
        for (const Year year : bothYears)
            if (costsByNature.Contains(BaseAccountOf(account, balances[year])))
                AddIfValid(pool[year], balances[year]);
    }
    return pool;
}

YearAmounts CRRFunkData::ComputeReportRoundingDifferences()
{
    RecalculateFromAccounts();
    ComputeDisplayAmounts(&unit);
    ComputeUndistributed(&unit);
    return ComputeRoundingDifferences();
}

// From the balances as the report shows them: the distributions alone would give 0 where the printout moves a unit.
YearAmounts GetRRFunkRoundingDifferences(const Statements& statements)
{
    return CRRFunkData(statements, AmountSigns::Statement).ComputeReportRoundingDifferences();
}
