/*
 * One constant table of rate groups ties each base cell to its rate and its property categories,
 * and the code that declares cells, shows rates, totals, checks and exports walks that table in
 * its order. Recalculate is the centre: it relinks the accounts, totals the groups, derives the
 * liability and hands the year's amount to the tax calculation. Changes in the property lists, in
 * the closing's data and at the new year lead back to it. While a closing is being read
 * (readingVersion is 0 or more), header updates and changes of linked blocks do not recalculate.
 */
#include "blocks/forms/realestate/PropertySummary.h"

#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/MissingRates.h"
#include "blocks/forms/realestate/PropertyList.h"
#include "closing/model/Books.h"

#include <QScopedValueRollback>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int largestValue = 999'999'999;
constexpr int houseBase = 5191;     // the fee or tax as a cost
constexpr int liabilityBase = 2513; // the fee or tax owed

struct BaseCell {
    CellId base;
    CellId rateText;
    Constant rate;
};

// A property list for one of the categories is enough to make the whole group listed: a list for
// category 0 alone also locks the cells that category 2 would use.
struct RateGroup {
    std::vector<BaseCell> cells;
    std::vector<int> categories;
    bool fee;
};

using enum Constant;
// Position matters here. ComputeTotal takes cells[0] of a fee group as the full band and cells[1]
// as the half band, so a fee group needs both, in that order; of a tax group it fills cells[0]
// alone. The order of all cells is also the order in which GetCategoryAmounts returns them.
const RateGroup groups[] = {
    {{{32646, 32645, House}, {32648, 32647, HouseHalf}}, {0, 2}, true},
    {{{2424, 2423, Flats}, {1470, 1469, FlatsHalf}}, {12}, true},
    {{{32644, 32643, HousePlot}}, {1, 5, 3}, false},
    {{{32650, 32649, FlatsPlot}}, {6, 4}, false},
    {{{21014, 21013, Premises}}, {7}, false},
    {{{21015, 21016, Industry}}, {8, 9}, false},
    {{{12125, 12124, WaterPower}}, {10}, false},
    {{{32582, 32581, WindPower}}, {11}, false},
};

} // namespace

QString RateText(const CConstantHandler& rates, Constant key, int year, bool plain)
{
    CNum6 percent;
    // The rate is a fraction, so 0.0075 becomes 0.75. Rounding to the number type's decimals
    // removes the binary noise that the multiplication can leave.
    percent.AssignDoubleRounded(Rounding::HalfAwayFromZero, CNum::maxDecimals, rates.GetValue(key, year) * 100);
    const bool whole = !percent.IsInvalid() && percent.Millionths() % CNum::millionthsPerUnit == 0;
    QString text = QString::number(percent.ToDouble(), 'f', CNum::maxDecimals);
    // The test for a dot ends the loop in time: "10.00" loses its zeros and then its dot, and the
    // zero of "10" stays.
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    if (plain)
        return whole ? text + u".0"_s : text;
    text.replace(u'.', u',');
    return whole ? text + u",0 %"_s : text + u" %"_s;
}

CBlkFastighetSamling::CBlkFastighetSamling(const BlockSetup& setup) : CBlkData2(setup)
{
    for (const RateGroup& group : groups)
        for (const BaseCell& cell : group.cells)
            DeclareCells({cell::Whole(cell.base).Limit(largestValue), cell::Text(cell.rateText, 10)});
    // Of these amounts, last year's remainder and the advance payment are typed for one year and
    // emptied at the next; the total and the liability are computed anew.
    DeclareCells({cell::Whole(YearTotal).Limit(largestValue), cell::Whole(RemainingFromLastYear).Limit(largestValue).ClearedAtNewYear(),
                  cell::Whole(PaidInAdvance).Limit(largestValue).ClearedAtNewYear(), cell::Whole(Liability).Limit(largestValue),
                  cell::Account(DebitAccount), cell::Account(CreditAccount)});
}

int CBlkFastighetSamling::ClosingYear() const
{
    return GetBooks().closing.ThisYear().periodEnd.GetYear();
}

// The default accounts are those that alone are mapped to the cost and the liability.
void CBlkFastighetSamling::OnCreated()
{
    GetBooks().accounts.FillUniqueAccountOfBaseAccount(Int(DebitAccount), houseBase);
    GetBooks().accounts.FillUniqueAccountOfBaseAccount(Int(CreditAccount), liabilityBase);
    RefreshRateTexts();
    // Passing an account cell instead of wholeBlock relinks both accounts as well, but does not
    // switch computeOnly on.
    Recalculate(CreditAccount);
}

void CBlkFastighetSamling::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    if (GetContext().readingVersion >= 0)
        return;
    RefreshRateTexts();
    Recalculate(wholeBlock);
}

void CBlkFastighetSamling::OnCellFocused(CellId id)
{
    if (id == HeaderCell::Account || id == DebitAccount || id == CreditAccount)
        FollowAccount(Int(id).GetValue());
}

void CBlkFastighetSamling::OnLinkedBlockChanged(BlockRef /*source*/)
{
    if (GetContext().readingVersion < 0)
        Recalculate(wholeBlock);
}

void CBlkFastighetSamling::OnOtherBlockChanged(BlockRef deleted)
{
    // When a group has lost its last list, ComputeTotal opens its base cells for typing again, so
    // a deletion must lead to a recalculation.
    if (deleted.kind == BlockKind::Blk127 || deleted.kind == BlockKind::Blk129 || deleted.kind == BlockKind::Blk130)
        Recalculate(wholeBlock);
}

bool CBlkFastighetSamling::ReadExtraState(CPCacheFile& file)
{
    const bool read = CBlkData2::ReadExtraState(file);
    RefreshRateTexts();
    return read;
}

// A rate that the rate file lacks shows empty, not as a rate of 0; the closing check names it.
void CBlkFastighetSamling::RefreshRateTexts() const
{
    const CConstantHandler& rates = GetBooks().rates;
    for (const RateGroup& group : groups)
        for (const BaseCell& cell : group.cells)
            Text(cell.rateText) = rates.HasValue(cell.rate, ClosingYear()) ? RateText(rates, cell.rate, ClosingYear(), false) : QString();
}

void CBlkFastighetSamling::RefreshFromClosingData()
{
    Recalculate(wholeBlock);
    RefreshRateTexts();
}

// Besides returning the total, this opens or locks the base cells and overwrites the bases of
// listed groups, although it is const.
CNum0 CBlkFastighetSamling::ComputeTotal() const
{
    CNum0 total = 0;
    for (const RateGroup& group : groups) {
        double manual = 0;
        // Summed before the lists are looked up, and used only when there are none. With rates
        // 0.0075 and 0.00375 and bases 1,000,000 and 200,000 this gives 7,500 + 750 = 8,250.
        for (const BaseCell& cell : group.cells)
            manual += GetBooks().rates.GetValue(cell.rate, ClosingYear()) * Num(cell.base).ToDouble();
        std::vector<const CBlkFastighetUB*> lists;
        for (const int category : group.categories)
            if (const CBlkFastighetUB* list = FindPropertyBlock(GetBlocks(), category))
                lists.push_back(list);
        for (const BaseCell& cell : group.cells)
            EnableCell(cell.base, lists.empty());
        CNum0 value;
        if (lists.empty()) {
            CNum exact;
            // Rounding to the finest decimals comes before the truncation to whole units;
            // otherwise a product stored as 8249.9999999999 would be cut to 8,249 instead of
            // 8,250.
            exact.AssignDoubleRounded(Rounding::HalfAwayFromZero, CNum::maxDecimals, manual);
            value.AssignRounded(exact, Rounding::Truncate, 0);
        } else {
            // The same cells are handed to one list after another below, so a base typed or
            // collected earlier must be gone before the first of them.
            for (const BaseCell& cell : group.cells)
                Num(cell.base).SetEmpty();
            for (const CBlkFastighetUB* list : lists) {
                if (group.fee)
                    list->CollectFeeBases(value, Num(group.cells[0].base), Num(group.cells[1].base));
                else
                    list->CollectTaxBases(value, Num(group.cells[0].base));
            }
        }
        total += value;
    }
    return total;
}

void CBlkFastighetSamling::Recalculate(CellId changed)
{
    // As the closing is read, too, so that a change of their balances reaches the block; an account that the chart no longer holds is
    // asked for only as it is typed.
    if (changed == CreditAccount || changed == DebitAccount || changed == wholeBlock) {
        // Applies to the account checks in this block only; the earlier setting returns when the
        // block is left.
        const QScopedValueRollback quiet(GetContext().computeOnly, GetContext().computeOnly || changed == wholeBlock);
        RemoveAccountLinks();
        CheckAccountCell(CreditAccount);
        CheckAccountCell(DebitAccount);
    }
    // The account in the block's header follows the credit account, and is emptied with it.
    if (Int(CreditAccount).IsEmpty())
        Int(HeaderCell::Account).Clear();
    else
        Int(HeaderCell::Account) = Int(CreditAccount).GetValue();
    Num(YearTotal) = ComputeTotal();
    // Needs the new YearTotal, so it comes after it: 8,250 for the year and 500 left from last
    // year, less 3,000 paid in advance, leave 5,750.
    Num(Liability) = Sum({YearTotal, RemainingFromLastYear}) - Num(PaidInAdvance);
    PushTotalToTaxCalculation(true);
}

// Without a tax calculation in the closing there is no one to tell.
void CBlkFastighetSamling::PushTotalToTaxCalculation(bool recompute) const
{
    CBlkData2* taxCalculation = GetBlocks().GetBlock(BlockKind::Blk074, 0);
    CBlkCell* target = taxCalculation ? taxCalculation->FindCell(taxCalculationRealEstateCell) : nullptr;
    auto* amount = dynamic_cast<CBlkNum*>(target);
    // One test covers a missing block, a missing cell and a cell that holds no number, since
    // dynamic_cast of null gives null.
    if (!amount)
        return;
    CNum0 rounded;
    rounded.AssignRounded(Num(YearTotal), Rounding::HalfAwayFromZero, 0);
    *amount = rounded;
    if (recompute)
        taxCalculation->Recalculate(taxCalculationRealEstateCell);
}

LedgerDifferences CBlkFastighetSamling::GetLedgerDifference()
{
    const int debit = Int(DebitAccount).GetValue();
    const int credit = Int(CreditAccount).GetValue();
    // Without both accounts there is nothing to compare, and no difference is reported.
    if (debit < 1 || credit < 1)
        return {};
    const CKontoHanterare& accounts = GetBooks().accounts;
    const CNum2 d1 = CNum2(Num(YearTotal)) - accounts.GetBalance(debit);
    // The liability stands in the ledger as a negative balance, so it is added: 5,750 against
    // -5,000 leaves 750 to be credited, and against -5,750 nothing.
    const CNum2 d2 = CNum2(Num(Liability)) + accounts.GetBalance(credit);
    if (!d1.IsInvalid() && !d2.IsInvalid() && d1.IsZero() && d2.IsZero())
        return {};
    // The amount is given without its sign, which chooses the side instead. An invalid difference
    // has no usable sign and is passed on as it is, with the side for positive amounts.
    const auto line = [](int account, const CNum2& difference, BalanceSide positive, BalanceSide negative) {
        if (difference.IsInvalid())
            return LedgerDifference{account, difference, positive};
        const bool atLeastZero = !(difference < CNum(0));
        return LedgerDifference{account, atLeastZero ? difference : -difference, atLeastZero ? positive : negative};
    };
    // Both lines are returned even when only one account differs; the other then shows 0.
    return {line(debit, d1, BalanceSide::Debit, BalanceSide::Credit), line(credit, d2, BalanceSide::Credit, BalanceSide::Debit)};
}

void CBlkFastighetSamling::CheckClosing(CCheckList& findings)
{
    // The form shows every group's rate, and a typed base takes it.
    std::vector<RateOfYear> read;
    for (const RateGroup& group : groups)
        for (const BaseCell& cell : group.cells)
            read.push_back({cell.rate, ClosingYear()});
    CheckMissingRates(findings, *this, read);
    // Both results are stored before they are tested, so that a faulty debit account does not keep
    // the credit account from being checked.
    const bool debitFound = CheckAppendixAccountNumber(findings, *this, Int(DebitAccount).GetValue(), DebitAccount);
    const bool creditFound = CheckAppendixAccountNumber(findings, *this, Int(CreditAccount).GetValue(), CreditAccount);
    // The ledger comparison runs only when both accounts were found, and the amount is checked
    // only when that comparison passes too.
    if (!debitFound || !creditFound || !CheckAppendixAgainstLedger(findings, *this) || Int(CreditAccount).IsEmpty())
        return;
    CheckAppendixAmountAgainstAccount(findings, *this, Num(Liability), Int(CreditAccount).GetValue());
}

std::optional<IRealEstateTaxBasis::CategoryAmounts> CBlkFastighetSamling::GetCategoryAmounts() const
{
    CategoryAmounts amounts;
    size_t next = 0;
    // The index runs on across the groups: the two fee groups fill 0 to 3, and the first tax group
    // starts at 4.
    for (const RateGroup& group : groups)
        for (const BaseCell& cell : group.cells)
            amounts.at(next++) = Num(cell.base);
    return amounts;
}

void CBlkFastighetSamling::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    Recalculate(wholeBlock);
}
