/*
 * Three older tax forms work together here: 062 totals income that is not taxed, 063 totals costs
 * that may not be deducted, and 065 turns the ledger and those totals into a taxable result and an
 * estimated tax. Figures travel both ways. When 062 or 063 recalculates, it writes its total into
 * the first 065 and asks it to refresh; when 065 refreshes for a reason of its own, it has the
 * forms write their totals again, this time without the request, so that the two do not call each
 * other endlessly. After each refresh of its booked column 065 recalculates its simulation, which
 * starts from the booked result before appropriations.
 */
#include "blocks/forms/tax/SupersededTaxForms.h"

#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlockContext.h"
#include "blocks/engine/arithmetic/RowRules.h"
#include "blocks/forms/tax/BookedTerms.h"
#include "blocks/forms/tax/FieldCodeRows.h"
#include "blocks/forms/tax/TaxAdjustments.h"
#include "closing/model/Books.h"

namespace {

using enum BlockKind;

constexpr int specificationRows = 28;
// Each name is the number of a column's first cell, and row r is that number plus r, so the 28
// booked amounts are 11100 to 11127. More than 100 rows would run into the next column.
enum : CellId { SpecificationTexts = 11000, Booked = 11100, NotCounted = 11200, VatRates = 11400, VatBases = 11500, Vat = 11600 };

namespace income {
// Each entry holds the note cell, the amount cell and the field code. The last row is the one that
// takes the specification's sum, and it counts in the total like the others.
constexpr COlderFieldCodeBlock::AmountRow rows[] = {
    {10109, 10110, 0}, {10112, 10113, 656}, {10115, 10116, 657}, {10118, 10119, 604}, {10120, 10121, 0}};
constexpr CellId captionless[] = {10114, 10117, 10123};
enum : CellId { FirstRowNote = 10109, FirstRow = 10110, SpecificationRow = 10121, Total = 10122, SpecificationSum = 11300 };
} // namespace income

namespace costs {
constexpr COlderFieldCodeBlock::AmountRow rows[] = {{10128, 10129, 607}, {10130, 10131, 608}, {10132, 10133, 609}, {10134, 10135, 0}};
constexpr CellId captionless[] = {10137};
enum : CellId { SwedishTaxes = 10129, SpecificationRow = 10135, Total = 10136, SpecificationSum = 11700, VatSum = 11710 };
} // namespace costs

// Cells of 065 that the two forms fill.
constexpr CellId exemptIncomeOf065 = 12000, nonDeductibleOf065 = 12001, taxAdjustmentOf065 = 13000, adjustmentsOf065 = 12002;

CNum2 SumColumn(const CBlkData2& block, CellId column)
{
    CNum2 sum = 0;
    for (int row = 0; row < specificationRows; ++row)
        sum += block.Num(column + row);
    return sum;
}

// The first 065 of the closing, which recalculates its booked column when asked to.
void HandTo065(const CBlkCollection& blocks, std::initializer_list<std::pair<CellId, CNum0>> amounts, bool recalculate)
{
    const std::vector<CBlkData2*> targets = blocks.BlocksOfKind(Blk065);
    if (targets.empty())
        return;
    CBlkData2& target = *targets.front();
    for (const auto& [cell, amount] : amounts)
        target.Num(cell) = amount;
    // Asking for the taxable result makes 065 read the ledger and the forms anew, not just redo
    // its simulation. A caller that runs inside that refresh must therefore pass false.
    if (recalculate)
        target.Recalculate(CBlk065::taxableResult);
}

// 065.

enum : CellId {
    // EstimatedTax is computed from the taxable result, whereas BookedTax is what stands on
    // account 8910. The two can differ.
    BookedBeforeAppropriations = 10195,
    SimulatedBeforeAppropriations = 10196,
    EstimatedTax = 10237,
    BookedTax = 10240,
    SimulatedTaxable = 10235,
    SimulatedTax = 10238,
    SimulatedBookedTax = 10241,
    BookedResult = 10243,
    SimulatedResult = 10244,
};
// The form's 28 % was the law of its years; a closing of a later year that still holds it taxes at that year's rate.
constexpr CellId RateShown = 12014;

// Two account ranges appear twice with opposite sign filters, so that debit and credit amounts
// land in cells of their own, as 10217 and 10220 do for the accounts around 8870.
constexpr BookedTerm appropriationTerms[] = {
    {BookedBeforeAppropriations, u"B!3000..8799"},
    {10208, u"B!8850..8853"},
    {10211, u"B!8893..8894"},
    {10214, u"B!8860..8869"},
    {10217, u"B!8800, 8870..8892,8895..8896,8899", SignFilter::DebitOnly},
    {10220, u"B!8800, 8870..8892,8895..8896,8899", SignFilter::CreditOnly},
    {10224, u"B!8897"},
    {10228, u"B!8810..8840", SignFilter::CreditOnly},
    {10231, u"B!8810..8840", SignFilter::DebitOnly},
};
constexpr BookedTerm resultTerms[] = {{BookedTax, u"B!8910"}, {BookedResult, u"B!3000..8989"}};
// The range ends before account 8910, so the booked tax does not lower the result that is to be
// taxed. BookedResult runs to 8989 and includes it.
constexpr QStringView taxBaseTerm = u"B!3000..8899";

// The simulation's own rows: three adjustments, then the appropriations and the adjustment for tax.
constexpr CellId simulatedAdjustments[] = {10199, 10202, 10205};
constexpr CellId simulatedAppropriations[] = {10209, 10212, 10215, 10218, 10221, 10225, 10229, 10232, 13020};
constexpr CellId notes[] = {10197, 10200, 10203, 10206, 10210, 10213, 10216, 10219, 10222,
                            10226, 10230, 10233, 13040, 10236, 10239, 10242, 10245};
constexpr CellId neverComputed[] = {10207, 10223, 10227};
constexpr std::pair<CellId, BlockKind> goToButtons[] = {{10198, Blk062}, {10201, Blk063}, {10204, Blk064}};
constexpr CellId taxNoteKeptBlank = 13040;

// Cut toward zero to whole kronor.
CNum0 TruncatedWhole(double amount)
{
    CNum0 whole;
    whole.SetTruncatedToWhole(amount);
    return whole;
}

} // namespace

// Declares the cells that both forms have, at the numbers their layout gives. The specification
// sums, which have different numbers in the two forms, and the VAT columns of 063 are left to the
// derived constructors.
COlderFieldCodeBlock::COlderFieldCodeBlock(const BlockSetup& setup, Layout blockLayout) : CBlkData2(setup), layout(blockLayout)
{
    for (const AmountRow& row : layout.rows)
        DeclareCells({cell::Text(row.note), cell::Amount(row.amount).Limit(0)});
    DeclareCells({cell::Amount(layout.total).Limit(0), cell::Whole(layout.proposeButton).Limit(0), cell::Whole(layout.taxButton).Limit(0),
                  cell::Text(SpecificationTexts).Rows(specificationRows), cell::Amount(Booked).Rows(specificationRows).Limit(0),
                  cell::Amount(NotCounted).Rows(specificationRows).Limit(0)});
    for (const CellId button : layout.captionlessButtons)
        DeclareCells({cell::Whole(button).Limit(0)});
}

bool COlderFieldCodeBlock::OnCellButton(CellId id)
{
    if (!GetBooks().closing.UnlockForEdit())
        return false;
    if (id == layout.proposeButton) {
        Propose();
        SetModified();
    } else if (id == layout.taxButton && GetBlocks().GetBlockCount(Blk065) > 0) {
        GetBlocks().OpenBlock({Blk065, 0});
    }
    // This runs for the other buttons too, and calls the derived form's calculation. After a
    // proposal it computes the specification row and the total from the new amounts and hands them
    // to 065.
    Recalculate(wholeBlock);
    return true;
}

// Each row with a field code takes the sum of its accounts; income is booked as credit, and shown as positive. A row whose code no
// account carries, as the older codes mostly are no more, keeps what was typed there.
void COlderFieldCodeBlock::Propose()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    for (const AmountRow& row : layout.rows) {
        if (!accounts.HasAccountOfFieldCode2(row.fieldCode))
            continue;
        const CNum2 sum = accounts.SumBalanceByFieldCode2(row.fieldCode);
        // In 062, accounts of code 656 that sum to -12 500 give 12 500. In 063, a sum of 8 000 for
        // code 607 is taken as it is.
        Num(row.amount) = layout.proposalReversed ? CNum2(0) - sum : sum;
    }
}

CBlk062::CBlk062(const BlockSetup& setup)
    : COlderFieldCodeBlock(setup, {.rows = income::rows,
                                   .specificationRow = income::SpecificationRow,
                                   .total = income::Total,
                                   .proposeButton = 10108,
                                   .taxButton = 10111,
                                   .captionlessButtons = income::captionless,
                                   .proposalReversed = true})
{
    DeclareCells({cell::Amount(income::SpecificationSum).Limit(0)});
}

void CBlk062::Recalculate(CellId /*changed*/)
{
    using namespace income;
    // The first row is emptied on each pass, so an amount typed there does not last and does not
    // reach the total.
    Text(FirstRowNote) = QString();
    Num(FirstRow).SetEmpty();
    // The order matters: the column's sum must be in the specification row before the rows are
    // added up. With 1 000 and 500 in the column and 300 in 10113, the row becomes 1 500 and the
    // total 1 800.
    Num(SpecificationSum) = SumColumn(*this, NotCounted);
    Num(SpecificationRow) = Num(SpecificationSum);
    CNum2 total = 0;
    for (const AmountRow& row : rows)
        total += Num(row.amount);
    Num(Total) = total;
    PassTotalToBlock065(true);
}

void CBlk062::PassTotalToBlock065(bool recalculate) const
{
    // The sign is turned because untaxed income lowers the taxable result: a total of 1 800
    // reaches 065 as -1 800.
    HandTo065(GetBlocks(), {{exemptIncomeOf065, WholeKronorKeepingState(CNum2(0) - Num(income::Total))}}, recalculate);
}

// The texts of the specification stay.
void CBlk062::ClearForNewYear()
{
    using namespace income;
    CBlkData2::ClearForNewYear();
    for (int row = 0; row < specificationRows; ++row) {
        Num(Booked + row).SetEmpty();
        Num(NotCounted + row).SetEmpty();
    }
    for (const AmountRow& row : rows) {
        Text(row.note) = QString();
        Num(row.amount).SetEmpty();
    }
    Num(SpecificationSum).SetEmpty();
    Num(Total).SetEmpty();
    // Emptying the cells does not reach 065 by itself; this call computes the sums again and
    // passes the new total on.
    Recalculate(wholeBlock);
}

// 12000 and 12001 are buttons in this form but amounts in 065, so a cell number has meaning only
// together with its block.
CBlk063::CBlk063(const BlockSetup& setup)
    : COlderFieldCodeBlock(setup, {.rows = costs::rows,
                                   .specificationRow = costs::SpecificationRow,
                                   .total = costs::Total,
                                   .proposeButton = 12000,
                                   .taxButton = 12001,
                                   .captionlessButtons = costs::captionless,
                                   .proposalReversed = false})
{
    DeclareCells({cell::Amount(VatRates).Rows(specificationRows).Limit(0), cell::Amount(VatBases).Rows(specificationRows).Limit(0),
                  cell::Amount(Vat).Rows(specificationRows).Limit(0), cell::Amount(costs::SpecificationSum).Limit(0),
                  cell::Amount(costs::VatSum).Limit(0)});
}

// The VAT that may not be deducted, at the row's rate of its base, is a cost that may not be deducted either.
void CBlk063::Recalculate(CellId /*changed*/)
{
    using namespace costs;
    for (int row = 0; row < specificationRows; ++row) {
        const CBlkNum &rate = Num(VatRates + row), &base = Num(VatBases + row);
        // The rate is in percent: 25 on a base of 1 000 gives 250. If either is empty the VAT cell
        // is emptied, so that an earlier amount does not remain in the sum.
        if (rate.IsEmpty() || base.IsEmpty())
            Num(Vat + row).SetEmpty();
        else
            Num(Vat + row).SetFromDouble(rate.ToDouble() / 100 * base.ToDouble());
    }
    Num(SpecificationSum) = SumColumn(*this, NotCounted);
    Num(VatSum) = SumColumn(*this, Vat);
    // Both sums enter the total through this one row: 1 000 of costs and 250 of VAT make 1 250. It
    // has to be set before the rows are added up.
    Num(SpecificationRow) = Num(SpecificationSum) + Num(VatSum);
    CNum2 total = 0;
    for (const AmountRow& row : rows)
        total += Num(row.amount);
    Num(Total) = total;
    PassTotalsToBlock065(true);
}

void CBlk063::PassTotalsToBlock065(bool recalculate) const
{
    // The amount for Swedish taxes is part of the total and is also sent on its own with the sign
    // turned, so the two cancel in the taxable result. With a total of 9 000, of which 6 000 is
    // such tax, 065 gets 9 000 and -6 000, a net addition of 3 000.
    HandTo065(GetBlocks(),
              {{nonDeductibleOf065, WholeKronorKeepingState(Num(costs::Total))},
               {taxAdjustmentOf065, WholeKronorKeepingState(CNum2(0) - Num(costs::SwedishTaxes))}},
              recalculate);
}

// The texts of the specification stay; 065 keeps what it had until either recalculates.
void CBlk063::ClearForNewYear()
{
    using namespace costs;
    CBlkData2::ClearForNewYear();
    for (int row = 0; row < specificationRows; ++row)
        for (const CellId column : {CellId(Booked), CellId(NotCounted), CellId(VatRates), CellId(VatBases), CellId(Vat)})
            Num(column + row).SetEmpty();
    for (const AmountRow& row : rows) {
        Text(row.note) = QString();
        Num(row.amount).SetEmpty();
    }
    for (const CellId sum : {CellId(SpecificationSum), CellId(VatSum), CellId(Total)})
        Num(sum).SetEmpty();
}

CBlk065::CBlk065(const BlockSetup& setup) : CBlkData2(setup)
{
    // The cells are declared from the same tables that the calculations walk through, so a term or
    // row added to a table gets its cell here as well.
    for (const BookedTerm& term : appropriationTerms)
        DeclareCells({cell::Whole(term.cell)});
    for (const BookedTerm& term : resultTerms)
        DeclareCells({cell::Whole(term.cell)});
    for (const CellId id : {exemptIncomeOf065, nonDeductibleOf065, adjustmentsOf065, taxAdjustmentOf065, taxableResult,
                            CellId(EstimatedTax), CellId(SimulatedBeforeAppropriations), CellId(SimulatedTaxable), CellId(SimulatedTax),
                            CellId(SimulatedBookedTax), CellId(SimulatedResult)})
        DeclareCells({cell::Whole(id)});
    for (const CellId id : simulatedAdjustments)
        DeclareCells({cell::Whole(id)});
    for (const CellId id : simulatedAppropriations)
        DeclareCells({cell::Whole(id)});
    for (const CellId id : neverComputed)
        DeclareCells({cell::Whole(id).Hidden()});
    for (const CellId note : notes)
        DeclareCells({cell::Text(note)});
    for (const auto& [button, kind] : goToButtons)
        DeclareCells({cell::Amount(button).Limit(0)});
    DeclareCells({cell::Amount(RateShown).Computed()});
}

// The balances come through the accounts' notice of a changed account.
void CBlk065::SetOwner(int indexInKind)
{
    CBlkData2::SetOwner(indexInKind);
    ListenToAccountChanges(*this);
}

void CBlk065::OnCreated()
{
    // A block that is loaded gets its figures in AfterLoad instead.
    if (GetContext().readingVersion >= 0)
        return;
    // The flag sends the next recalculation through the ledger; without it a new block would
    // compute its simulation from a booked column that has not been filled.
    refreshPending = true;
    Recalculate(wholeBlock);
}

// The booked column always reflects the ledger as it is now.
void CBlk065::AfterLoad()
{
    RefreshFromAccounts();
}

bool CBlk065::OnCellButton(CellId id)
{
    if (!GetBooks().closing.UnlockForEdit())
        return false;
    for (const auto& [button, kind] : goToButtons)
        if (id == button && GetBlocks().GetBlockCount(kind) > 0)
            GetBlocks().OpenBlock({kind, 0});
    return true;
}

void CBlk065::UpdateAccountBuffer(int account, const CNum2& /*balance*/)
{
    RefreshFromAccounts(account);
}

// The account is not used to narrow the work. One account can enter several terms, as 3000 does in
// the result before appropriations, the tax base and the year's result, so the booked column is
// read again as a whole.
void CBlk065::RefreshFromAccounts(int /*account*/)
{
    RefreshBookedResult();
}

// The booked column takes the totals of the first 062, 063 and 064 as they now are.
void CBlk065::OnOtherBlockChanged(BlockRef changed)
{
    if (changed.kind == Blk062 || changed.kind == Blk063 || changed.kind == Blk064)
        RefreshBookedResult();
}

// Each account term gives its amount with the sign reversed: a profit is positive, a cost negative. The tax of the booked column is
// shown as positive, that of the simulation as negative.
void CBlk065::RefreshBookedResult(CellId id)
{
    // Besides returning the rate, the call writes it to the form, and so the rate shown is renewed
    // even when the tax base below cannot be read.
    const double corporateRate = CorporateRate();
    CKontoBuf buffer(GetBooks().accounts);
    buffer.Load();
    TakeBookedTerms(*this, buffer, appropriationTerms, id);
    if (id == noCell || id == taxableResult) {
        CNum0 sum = CNum0::Empty();
        // If the sum cannot be had, the taxable result and the estimated tax keep their earlier
        // values.
        if (buffer.GetAmountWhole(taxBaseTerm, sum)) {
            taxBaseSum = sum;
            const CBlkCollection& blocks = GetBlocks();
            // The forms are asked to write without a recalculation, since that would lead straight
            // back into this method. Where a form does not exist its cells are emptied, so that
            // the amounts of a deleted form do not go on counting.
            if (blocks.GetBlockCount(Blk062) > 0)
                dynamic_cast<const CBlk062&>(*blocks.BlocksOfKind(Blk062).front()).PassTotalToBlock065(false);
            else
                Num(exemptIncomeOf065).SetEmpty();
            if (blocks.GetBlockCount(Blk063) > 0) {
                dynamic_cast<const CBlk063&>(*blocks.BlocksOfKind(Blk063).front()).PassTotalsToBlock065(false);
            } else {
                Num(nonDeductibleOf065).SetEmpty();
                Num(taxAdjustmentOf065).SetEmpty();
            }
            if (blocks.GetBlockCount(Blk064) > 0)
                dynamic_cast<const CTaxAdjustmentBlock&>(*blocks.BlocksOfKind(Blk064).front()).SendTotalToBlk065(false);
            else
                Num(adjustmentsOf065).SetEmpty();
            // The ledger holds a profit as a negative sum, hence the outer minus. A base of -500
            // 000, exempt income of -1 800 and non-deductible costs of 10 000 give 508 200 before
            // the truncation.
            Num(taxableResult) = TruncateTaxableResult(CNum0(0) - (taxBaseSum - Num(exemptIncomeOf065) - Num(nonDeductibleOf065) -
                                                                   Num(adjustmentsOf065) - Num(taxAdjustmentOf065)));
            const CBlkNum& taxable = Num(taxableResult);
            // A loss or a zero result leaves the tax empty, not 0. A taxable 100 010 at 28 % is 28
            // 002.8, shown as 28 002.
            if (taxable.GetState() == ValueState::Valid && taxable.Millionths() > 0)
                Num(EstimatedTax) = TruncatedWhole(taxable.ToDouble() * corporateRate);
            else
                Num(EstimatedTax).SetEmpty();
        }
    }
    TakeBookedTerms(*this, buffer, resultTerms, id);
    // The flag must be down before the call below, or Recalculate would start this refresh again
    // without end.
    refreshPending = false;
    Recalculate(wholeBlock);
}

// There are three ways through. A change of the taxable result, which is how 062 and 063 call,
// refreshes that part from the ledger; a pending refresh takes the whole booked column; anything
// else redoes the simulation from the booked figures already in the cells. Both refreshes come
// back here at their end and then reach the simulation.
void CBlk065::Recalculate(CellId changed)
{
    if (changed == taxableResult) {
        RefreshBookedResult(taxableResult);
        return;
    }
    if (refreshPending) {
        RefreshBookedResult();
        return;
    }
    CalculateSimulation();
}

double CBlk065::CorporateRate()
{
    const CNum2 rate = GetBooks().closing.GetCorporateTaxRate();
    Num(RateShown) = rate;
    // The closing gives the rate in percent and the calculations need a fraction: 22 becomes 0.22.
    return rate.ToDouble() / 100;
}

// The simulation's year's result keeps the appropriations and the adjustment for tax, and leaves out the three tax adjustments.
void CBlk065::CalculateSimulation()
{
    EnableCell(SimulatedBookedTax, false);
    Num(SimulatedBookedTax).SetEmpty();
    // The starting figure is copied from the booked column on each pass, so a value typed over it
    // is replaced. The adjustments and appropriations of the simulation are only read here and
    // keep what they hold.
    Num(SimulatedBeforeAppropriations) = Num(BookedBeforeAppropriations);
    CNum0 sum = Num(SimulatedBeforeAppropriations);
    // The three adjustments are summed apart because they count in the taxable result but have to
    // be taken out of the year's result at the end.
    CNum0 adjustments = 0;
    for (const CellId id : simulatedAdjustments)
        adjustments = adjustments + CNum0(Num(id));
    sum = sum + adjustments;
    for (const CellId id : simulatedAppropriations)
        sum = sum + CNum0(Num(id));
    Num(SimulatedTaxable) = TruncateTaxableResult(sum);
    const CBlkNum& taxable = Num(SimulatedTaxable);
    if (taxable.GetState() == ValueState::Valid && taxable.Millionths() > 0)
        Num(SimulatedTax) = TruncatedWhole(taxable.ToDouble() * -CorporateRate());
    else
        Num(SimulatedTax).SetEmpty();
    // The tax is already negative and is therefore added. With 500 000 before appropriations,
    // adjustments of 20 000 and appropriations of -100 000, the sum is 420 000, the tax at 28 % is
    // -117 600 and the result is 420 000 - 20 000 - 117 600 = 282 400.
    Num(SimulatedResult) = sum - adjustments + CNum0(Num(SimulatedTax));
}

void CBlk065::CheckClosing(CCheckList& findings)
{
    CheckTaxFormCompanyType(findings, *this);
}

// The amounts go and the notes with them, but for the adjustment for tax, whose note becomes one blank; the booked column comes
// again at the next refresh.
void CBlk065::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    for (const auto& [id, cell] : GetCells()) {
        // The hidden cells and the buttons have numbers above 10195 too, so without this they
        // would fall to the clearing of amounts below.
        if (std::ranges::find(neverComputed, id) != std::end(neverComputed) ||
            std::ranges::any_of(goToButtons, [id](const auto& button) { return button.first == id; }))
            continue;
        if (std::ranges::find(notes, id) != std::end(notes))
            Text(id) = id == taxNoteKeptBlank ? QStringLiteral(" ") : QString();
        else if (IsNumberType(cell->GetSpec().type) && id >= BookedBeforeAppropriations)
            Num(id).SetEmpty();
    }
}
