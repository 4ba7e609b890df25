#include "blocks/forms/tax/TaxCalculation.h"

#include "Util/PUtil/values/Format.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlockContext.h"
#include "blocks/engine/arithmetic/RowRules.h"
#include "blocks/engine/checks/TaxReserveChecks.h"
#include "blocks/engine/pages/TemplateLayout.h"
#include "blocks/forms/tax/BookedTax.h"
#include "blocks/forms/tax/BookedTerms.h"
#include "blocks/forms/tax/ExemptIncome.h"
#include "blocks/forms/tax/FieldCodeRows.h"
#include "blocks/forms/tax/NonDeductibleCosts.h"
#include "blocks/forms/tax/StandardIncome.h"
#include "blocks/forms/tax/TaxAdjustments.h"
#include "blocks/forms/tax/TaxCost.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"

#include <array>
#include <optional>

namespace {

using enum BlockKind;

enum : CellId {
    Propose = 1000,
    BookedBeforeAppropriations = 10195,
    ExemptIncome = 12000,
    NonDeductible = 12001,
    Adjustments = 12002,
    StandardIncome = 3503,
    BookedTax = 10240,
    BookedResult = 10243,
    EstimatedTax = 10237,
    Rate = 12014,
    TaxYear = 10256,
    RealEstateTax = 5022,
    PayrollTax = 5032,
    YieldTax = 5042,
};

constexpr BookedTerm appropriationTerms[] = {
    {BookedBeforeAppropriations, u"B!3000..8799"},
    {10208, u"B!8850..8853"},
    {10211, u"B!8820..8830"},
    {10214, u"B!8860..8869"},
    {10253, u"B!8800,8810,8880,8890..8891,8896,8899"},
    {10217, u"B!8881,8885", SignFilter::DebitOnly},
    {10220, u"B!8882,8886", SignFilter::CreditOnly},
    {10228, u"B!8819", SignFilter::CreditOnly},
    {10231, u"B!8811", SignFilter::DebitOnly},
};
// The booked tax is every tax that the year's result bears, 8900-8989, the deferred tax (8940) and a refund (8930) with the income tax,
// so that the result before appropriations and tax, the appropriations and the tax add up to the year's result below them.
constexpr BookedTerm resultTerms[] = {{BookedTax, u"B!8900..8989"}, {BookedResult, u"B!3000..8989"}};
constexpr QStringView taxBaseTerm = u"B!3000..8899";

// A simulation column: its first row, its five adjustments, its eight appropriations and its results.
struct Simulation {
    CellId bookedTax, result;
    std::array<CellId, 5> adjustments;
    std::array<CellId, 8> appropriations;
    CellId taxable, basicDeduction, tax, yearResult;
};
constexpr Simulation simulations[] = {
    {10241, 10196, {10199, 10202, 3504, 10205, 3511}, {10209, 10212, 10215, 10254, 10218, 10221, 10229, 10232}, 10235, 12021, 10238, 10244},
    {4220, 4000, {4010, 4020, 4030, 4040, 4050}, {4100, 4110, 4120, 4130, 4140, 4150, 4160, 4170}, 4200, 12022, 4210, 4300},
};
// An association's basic deduction, on its own row between the taxable result and the tax of each column, so that the tax follows
// from what the form shows; the row's text and amounts are empty for every other company. Computed, not stored.
constexpr CellId basicDeductionText = 12020, bookedBasicDeduction = 12023;
constexpr int basicDeductionGroup = 196; // the row's tag in the form, closed up for a company without the deduction
constexpr QStringView basicDeductionLabel = u"Avgår: grundavdrag";
// What the booked column holds for each adjustment and appropriation of a simulation, in the same order.
constexpr std::array<CellId, 5> bookedAdjustments{ExemptIncome, NonDeductible, StandardIncome, Adjustments, CBlk074::lossCarriedForward};
constexpr std::array<CellId, 8> bookedAppropriations{10208, 10211, 10214, 10253, 10217, 10220, 10228, 10231};

// The summary: a row of three columns, "Simulering 1", "Simulering 2" and "Beräknad skatt".
constexpr CellId incomeTax = 5010, finalTax = 5080, preliminaryTax = 5090, extraPayment = 5100, toPay = 5110, firstPayment = 5120,
                 secondPayment = 5130, dueDayPayment = 5140;
constexpr CellId otherTaxes[] = {5020, 5030, 5040, 5060, 5070};
// What "Föreslå" copies from the estimated column into the simulations.
constexpr CellId estimatedRows[] = {5020, 5030, 5040, 5060, 5070, 5090, 5100};
constexpr int summaryColumns = 3, estimatedColumn = 2;
constexpr CellId paymentDates[] = {5560, 5570, 5580};

constexpr int smallestTaxBase = 200;
constexpr int firstYearOfHigherLimit = 2012, firstYearOfNewDates = 2013;
constexpr int interestFreeLimitBefore2012 = 20'000, interestFreeLimit = 30'000;
constexpr CellId reserveAdditionCell = 10030; // of block 060
constexpr CellId adjustmentsTotal = 10193;    // of blocks 064, 064HB and 064Stift
// The cell of each pension-cost or yield-tax appendix that holds the tax that this form takes from it.
constexpr std::pair<BlockKind, CellId> payrollTaxCells[] = {{Blk122, 1510}, {Blk117, 1270}, {Blk123, 1380}, {Blk119, 1270}};
constexpr std::pair<BlockKind, CellId> yieldTaxCells[] = {{Blk121, 2295}, {Blk117, 2300}, {Blk119, 2295}};
constexpr CellId realEstateTax = 22000; // of block 126

// The buttons "> Gå till " and the appendix each opens.
constexpr std::pair<CellId, BlockKind> goToButtons[] = {{10198, Blk072}, {10201, Blk073}, {3502, Blk110}};
constexpr CellId goToAdjustments = 10204, goToRealEstate = 5501, goToPayrollTax = 5511, goToYieldTax = 5521;
constexpr CellId appendixNumbers[] = {10250, 10251, 3501, 10252, 5500, 5510, 5520};

bool IsLinked(const CBlkData2* block)
{
    if (!block)
        return false;
    const BlockRef link = block->GetLink();
    return link.kind != None && link.index >= 0;
}

// What the company's basic deduction takes off a taxable result: the deduction, or the surplus where that is smaller. Empty for a
// company without one and for a result that is no surplus.
CNum0 BasicDeductionTaken(const CNum& taxable, const CKHAppData& company)
{
    const int deduction = BasicDeductionOf(company);
    if (deduction == 0 || taxable.GetState() != ValueState::Valid || !(taxable > 0))
        return CNum0::Empty();
    return CNum0(SmallerAmount(CNum2(deduction), taxable));
}

// The tax is negative, cut to whole kronor, on the taxable result less the company's basic deduction (never below 0); below 200
// kronor of that base there is none. The taxable result that the form shows and the return reports is the one before the deduction.
CNum0 TaxOf(const CNum& taxable, const CNum& rate, const CKHAppData& company)
{
    if (taxable.GetState() != ValueState::Valid || rate.GetState() != ValueState::Valid || rate.IsZero())
        return CNum0::Empty();
    const CNum2 base = CNum2(taxable) - ZeroIfEmpty(CNum2(BasicDeductionTaken(taxable, company)));
    if (base < smallestTaxBase)
        return CNum0::Empty();
    CNum4 fraction;
    CNum::Divide(rate, CNum(100), fraction, Rounding::HalfAwayFromZero);
    CNum0 tax;
    tax.SetTruncatedToWhole(base.ToDouble() * -fraction.ToDouble());
    return tax;
}

// The F-tax paid for the year on the accounts of base account 2518, in whole kronor: what the year's vouchers and closing transactions
// debit them by, as books that settle the F-tax against the tax liability at the year's end leave nothing there, and books that
// still hold last year's F-tax hold more. Books of balances alone give each account's balance; in books with vouchers, an account that
// none of them moves holds only what the year opened with, last year's F-tax, and gives nothing. Nothing while none.
std::optional<CNum0> PreliminaryTaxPaid(const CKontoHanterare& accounts)
{
    constexpr int preliminaryTaxPaidBase = 2518;
    const bool balancesAlone = accounts.GetBooks().importedVouchers.GetCount() == 0;
    CNum2 paid;
    for (const int number : accounts.ListAccountsOfBaseAccount(preliminaryTaxPaidBase)) {
        const CKonto* account = accounts.FindAccount(number);
        if (!account)
            continue;
        const CNum2 debits = accounts.GetYearDebits(*account);
        const bool moved = !debits.IsEmpty() || !accounts.GetYearCredits(*account).IsEmpty();
        if (moved)
            paid += ZeroIfEmpty(debits);
        else if (balancesAlone)
            paid += accounts.GetBalance(number);
    }
    if (paid.IsInvalid() || paid.IsZero())
        return std::nullopt;
    return CNum0Rounded(paid);
}

BlockKind AdjustmentKindOf(CompanyType company)
{
    if (company == CompanyType::Partnership)
        return Blk064HB;
    if (company == CompanyType::NonProfit)
        return Blk064Stift;
    return Blk064;
}

} // namespace

CBlk074::CBlk074(const BlockSetup& setup) : CBlkData2(setup)
{
    constexpr int appendixLength = 10, yearLength = 4, labelLength = 50, dateLength = 10;
    for (const BookedTerm& term : appropriationTerms)
        DeclareCells({cell::Whole(term.cell).ClearedAtNewYear()});
    for (const BookedTerm& term : resultTerms)
        DeclareCells({cell::Whole(term.cell).ClearedAtNewYear()});
    for (const CellId id : {CellId(ExemptIncome), CellId(NonDeductible), CellId(Adjustments), CellId(StandardIncome), lossCarriedForward,
                            taxableResult, CellId(EstimatedTax)})
        DeclareCells({cell::Whole(id).ClearedAtNewYear()});
    DeclareCells({cell::Text(basicDeductionText).Computed(), cell::Whole(bookedBasicDeduction).Computed()});
    for (const Simulation& simulation : simulations) {
        DeclareCells({cell::Whole(simulation.basicDeduction).Computed()});
        DeclareCells({cell::Whole(simulation.bookedTax).ClearedAtNewYear(), cell::Whole(simulation.result).ClearedAtNewYear(),
                      cell::Whole(simulation.taxable).ClearedAtNewYear(), cell::Whole(simulation.tax).ClearedAtNewYear(),
                      cell::Whole(simulation.yearResult).ClearedAtNewYear()});
        for (const CellId id : simulation.adjustments)
            DeclareCells({cell::Whole(id).ClearedAtNewYear()});
        for (const CellId id : simulation.appropriations)
            DeclareCells({cell::Whole(id).ClearedAtNewYear()});
    }
    for (const CellId row : {incomeTax, 5020, 5030, 5040, 5060, 5070, finalTax, preliminaryTax, extraPayment, toPay, firstPayment,
                             secondPayment, dueDayPayment})
        DeclareCells({cell::Whole(row).Rows(summaryColumns).ClearedAtNewYear()});
    DeclareCells({cell::Amount(Rate), cell::Text(TaxYear, yearLength).ClearedAtNewYear(), cell::Amount(Propose).Limit(0),
                  cell::Text(5540, labelLength).ClearedAtNewYear(), cell::Text(5550, labelLength).ClearedAtNewYear()});
    for (const CellId date : paymentDates)
        DeclareCells({cell::Text(date, dateLength).ClearedAtNewYear()});
    for (const CellId number : appendixNumbers)
        DeclareCells({cell::Text(number, appendixLength).ClearedAtNewYear()});
    for (const auto& [button, kind] : goToButtons)
        DeclareCells({cell::Amount(button).Limit(0)});
    for (const CellId button : {goToAdjustments, goToRealEstate, goToPayrollTax, goToYieldTax})
        DeclareCells({cell::Amount(button).Limit(0)});
}

// A company without a basic deduction has no row of it: the tax follows the taxable result directly, as before.
void CBlk074::AdjustTemplateElements(Medium /*medium*/, int /*templateId*/, std::vector<CBlkPageElement>& elements) const
{
    if (IsGroupHidden(basicDeductionGroup))
        CloseUpGroup(elements, basicDeductionGroup);
}

// The balances come through the accounts' notice of a changed account.
void CBlk074::SetOwner(int indexInKind)
{
    CBlkData2::SetOwner(indexInKind);
    ListenToAccountChanges(*this);
}

// A new block takes the loss that the closing's other tax appendices hold, and the year's rate.
void CBlk074::OnCreated()
{
    if (GetContext().readingVersion >= 0)
        return;
    const CNum0 loss = CBlk015::FindSharedLossCarryForward(GetBlocks());
    Num(lossCarriedForward) = loss.IsEmpty() ? CNum0(0) : CNum0(0) - loss;
    Num(Rate) = IncomeTaxRateOf(GetBooks());
    refreshPending = true;
    Recalculate(wholeBlock);
}

void CBlk074::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    if (GetContext().readingVersion >= 0)
        return;
    if (GetBooks().closing.IsFiscalYearChanged())
        Num(Rate) = IncomeTaxRateOf(GetBooks());
    Recalculate(wholeBlock);
}

// The booked column always reflects the ledger as it is now; the simulations keep what was typed. Last year's loss is the one that
// the booked column held when the closing was opened.
void CBlk074::AfterLoad()
{
    RefreshFromAccounts();
    taxableResultAtLoad = Num(taxableResult);
}

void CBlk074::OnLinkedBlockChanged(BlockRef /*source*/)
{
    FetchLinkedAmounts(true);
}

void CBlk074::UpdateAccountBuffer(int /*account*/, const CNum2& /*balance*/)
{
    RefreshFromAccounts();
}

// An appendix that feeds the booked column or the summary came, went or moved in the tree.
void CBlk074::OnOtherBlockChanged(BlockRef changed)
{
    if (constexpr std::array feedingKinds{Blk064, Blk064HB, Blk064Stift, Blk072, Blk073, Blk110, Blk117, Blk119, Blk121, Blk122, Blk123,
                                          Blk126};
        std::ranges::find(feedingKinds, changed.kind) != feedingKinds.end())
        FetchLinkedAmounts(true);
}

void CBlk074::Recalculate(CellId changed)
{
    if (changed == taxableResult) {
        RefreshBookedResult(taxableResult);
        return;
    }
    if (changed == lossCarriedForward && !CBlk015::IsPropagatingLoss())
        CBlk015::PropagateToAll015Blocks(GetBlocks(), CNum0NegatedKeepEmpty(Num(lossCarriedForward)));
    const bool basicDeduction = BasicDeductionOf(GetBooks().company) != 0;
    Text(basicDeductionText) = basicDeduction ? basicDeductionLabel : QStringView();
    if (IsGroupHidden(basicDeductionGroup) == basicDeduction) {
        ShowElementGroup(basicDeductionGroup, basicDeduction);
        InvalidateLayout();
    }
    if (refreshPending || changed == lossCarriedForward)
        RefreshBookedResult();
    for (int simulation = 0; simulation < 2; ++simulation)
        CalculateSimulation(simulation);
    if (changed == Rate)
        RefreshBookedResult(Rate);
    CalculateFinalTax();
}

// The loss carried forward lowers the taxable result, and this form holds it negative, as every row that lowers it; the tax cost form
// and the tax allocation reserves take the same loss as a positive amount. A positive loss typed here would raise the taxable result
// by it, in this form and in those, so it is refused and the amount with its minus sign named.
std::optional<EditRefusal> CBlk074::CanEditCell(CellId id, const QString& text, Edit edit)
{
    const bool lossCell = id == lossCarriedForward || std::ranges::any_of(simulations, [id](const Simulation& simulation) {
                              return simulation.adjustments.back() == id;
                          });
    CNum2 amount;
    if (edit != Edit::Modified || !lossCell || !amount.Parse(text) || amount.GetState() != ValueState::Valid || amount <= 0)
        return std::nullopt;
    return EditRefusal{Format(u"Outnyttjat underskott från föregående år skrivs med minustecken på skatteberäkningen, eftersom det "
                              u"minskar det skattemässiga resultatet (på skattekostnaden skrivs det utan). Skriv %E.",
                              CNum0Rounded(CNum2(0) - amount))};
}

// Each account term gives its amount with the sign reversed: a profit is positive, a cost negative.
void CBlk074::RefreshBookedResult(CellId id)
{
    CKontoBuf buffer(GetBooks().accounts);
    buffer.Load();
    TakeBookedTerms(*this, buffer, appropriationTerms, id);
    if (id == noCell || id == taxableResult || id == Rate) {
        CNum0 sum = CNum0::Empty();
        if (buffer.GetAmountWhole(taxBaseTerm, sum)) {
            taxBaseSum = sum;
            FetchLinkedAmounts(false);
            const CNum2 taxable = CNum0(0) - (taxBaseSum - Num(ExemptIncome) - Num(NonDeductible) - Num(Adjustments) - Num(StandardIncome) -
                                              Num(lossCarriedForward));
            Num(taxableResult) = TruncateTaxableResult(taxable);
            Num(bookedBasicDeduction) = BasicDeductionTaken(Num(taxableResult), GetBooks().company);
            Num(EstimatedTax) = TaxOf(Num(taxableResult), Num(Rate), GetBooks().company);
        }
    }
    TakeBookedTerms(*this, buffer, resultTerms, id);
    // The F-tax charged is what the ledger shows as paid; where it shows none, a typed amount stays.
    if (id == noCell) {
        if (const std::optional<CNum0> paid = PreliminaryTaxPaid(GetBooks().accounts))
            Num(preliminaryTax + estimatedColumn) = *paid;
    }
    refreshPending = false;
    Recalculate(wholeBlock);
}

void CBlk074::RefreshFromAccounts()
{
    RefreshBookedResult();
}

// A simulation has no booked tax; its year's result is the result with the appropriations and the tax, whatever the adjustments.
void CBlk074::CalculateSimulation(int index)
{
    const Simulation& simulation = simulations[index];
    Num(simulation.bookedTax).SetEmpty();
    Num(simulation.result) = Num(BookedBeforeAppropriations);
    const CNum2 adjustments = Sum(simulation.adjustments);
    const CNum2 sum = Num(simulation.result) + adjustments + Sum(simulation.appropriations);
    Num(simulation.taxable) = TruncateTaxableResult(sum);
    Num(simulation.basicDeduction) = BasicDeductionTaken(Num(simulation.taxable), GetBooks().company);
    Num(simulation.tax) = TaxOf(Num(simulation.taxable), Num(Rate), GetBooks().company);
    Num(simulation.yearResult) = sum - adjustments + Num(simulation.tax);
}

void CBlk074::CopyBookedToSimulation(int index)
{
    const Simulation& simulation = simulations[index];
    for (size_t row = 0; row < bookedAdjustments.size(); ++row)
        Num(simulation.adjustments[row]) = Num(bookedAdjustments[row]);
    for (size_t row = 0; row < bookedAppropriations.size(); ++row)
        Num(simulation.appropriations[row]) = Num(bookedAppropriations[row]);
}

void CBlk074::CopyEstimatedToSimulation(int index)
{
    for (const CellId row : estimatedRows)
        Num(row + index) = Num(row + estimatedColumn);
}

bool CBlk074::OnCellButton(CellId id)
{
    if (!GetBooks().closing.UnlockForEdit())
        return false;
    CBlkCollection& blocks = GetBlocks();
    const auto open = [&blocks](BlockKind kind) {
        if (kind != None && blocks.GetBlockCount(kind) > 0)
            blocks.OpenBlock({kind, 0});
    };
    if (id == Propose) {
        for (int simulation = 0; simulation < 2; ++simulation)
            CopyBookedToSimulation(simulation);
        for (int simulation = 0; simulation < 2; ++simulation)
            CopyEstimatedToSimulation(simulation);
        Recalculate(wholeBlock);
    } else if (const auto* button = std::ranges::find(goToButtons, id, &std::pair<CellId, BlockKind>::first);
               button != std::end(goToButtons)) {
        open(button->second);
    } else if (id == goToAdjustments) {
        open(AdjustmentKindOf(GetBooks().company.KundTyp));
    } else if (id == goToRealEstate && blocks.GetBlockCount(Blk126) == 1) {
        open(Blk126);
    } else if (id == goToPayrollTax) {
        open(PayrollTaxSource());
    } else if (id == goToYieldTax && (SelectPensionYieldTaxSource() != Blk121 || blocks.GetBlockCount(Blk121) == 1)) {
        open(SelectPensionYieldTaxSource());
    }
    return true;
}

BlockKind CBlk074::PayrollTaxSource() const
{
    const CBlkCollection& blocks = GetBlocks();
    const auto count = [&blocks](BlockKind kind) { return blocks.GetBlockCount(kind); };
    if (count(Blk122) != 0 && count(Blk117) == 0)
        return Blk122;
    if (count(Blk117) == 1 && count(Blk122) == 0)
        return Blk117;
    if (count(Blk123) != 0 && count(Blk119) == 0)
        return Blk123;
    if (count(Blk119) == 1 && count(Blk123) == 0)
        return Blk119;
    return None;
}

BlockKind CBlk074::SelectPensionYieldTaxSource() const
{
    const CBlkCollection& blocks = GetBlocks();
    const auto count = [&blocks](BlockKind kind) { return blocks.GetBlockCount(kind); };
    if (count(Blk121) != 0 && count(Blk117) == 0 && count(Blk119) == 0)
        return Blk121;
    if (count(Blk117) == 1 && count(Blk121) == 0 && count(Blk119) != 1)
        return Blk117;
    if (count(Blk119) == 1 && count(Blk121) == 0 && count(Blk117) != 1)
        return Blk119;
    return None;
}

// The appendices that feed the booked column count only while they stand in the appendix tree.
void CBlk074::FetchLinkedAmounts(bool recalculate)
{
    const CBlkCollection& blocks = GetBlocks();
    const CBlkData2* exempt = blocks.GetBlock(Blk072);
    Num(ExemptIncome) =
        IsLinked(exempt) ? CNum0(CNum0NegatedKeepEmpty(static_cast<const CBlk072*>(exempt)->GetPassedTotal())) : CNum0::Empty();
    const CBlkData2* nonDeductible = blocks.GetBlock(Blk073);
    Num(NonDeductible) = IsLinked(nonDeductible) ? static_cast<const CBlk073*>(nonDeductible)->GetPassedTotal() : CNum0::Empty();
    const CBlkData2* adjustments = blocks.GetBlock(AdjustmentKindOf(GetBooks().company.KundTyp));
    Num(Adjustments) = IsLinked(adjustments) ? WholeKronorKeepingState(adjustments->Num(adjustmentsTotal)) : CNum0::Empty();
    const CBlkData2* standardIncome = blocks.GetBlock(Blk110);
    Num(StandardIncome) = standardIncome ? WholeKronorKeepingState(standardIncome->Num(CBlkSchablonPFond::result)) : CNum0::Empty();
    const CBlkData2* realEstate = blocks.GetBlock(Blk126);
    const CBlkCell* realEstateCell = realEstate ? realEstate->FindCell(realEstateTax) : nullptr;
    Num(RealEstateTax) = realEstateCell && IsNumberType(realEstateCell->GetSpec().type)
                             ? WholeKronorKeepingState(realEstate->Num(realEstateTax))
                             : CNum0::Empty();
    // The special payroll tax and the yield tax from the appendix in use; without a payroll-tax appendix the typed tax stays.
    const auto taxOf = [&blocks](BlockKind source, std::span<const std::pair<BlockKind, CellId>> cells) {
        const auto found = std::ranges::find(cells, source, &std::pair<BlockKind, CellId>::first);
        const CBlkData2* block = found != cells.end() ? blocks.GetBlock(source) : nullptr;
        const CBlkCell* cell = block ? block->FindCell(found->second) : nullptr;
        return cell && IsNumberType(cell->GetSpec().type) ? WholeKronorKeepingState(block->Num(found->second)) : CNum0::Empty();
    };
    // Without a source the tax is the user's to type; with one it is the appendix's.
    const BlockKind payrollSource = PayrollTaxSource();
    EnableCell(PayrollTax, payrollSource == None);
    if (payrollSource != None)
        Num(PayrollTax) = taxOf(payrollSource, payrollTaxCells);
    Num(YieldTax) = taxOf(SelectPensionYieldTaxSource(), yieldTaxCells);
    if (recalculate)
        RefreshBookedResult(taxableResult);
}

void CBlk074::TakePensionTaxResult(BlockKind sender, const CNum& amount, bool recalculate)
{
    const CBlkCollection& blocks = GetBlocks();
    if (sender == Blk117 && !(blocks.GetBlockCount(Blk117) == 1 && blocks.GetBlockCount(Blk122) == 0))
        return;
    if (sender == Blk119 && !(blocks.GetBlockCount(Blk119) == 1 && blocks.GetBlockCount(Blk123) == 0))
        return;
    Num(PayrollTax) = WholeKronorKeepingState(amount);
    if (recalculate)
        RefreshBookedResult();
}

void CBlk074::TakePensionTaxBase(BlockKind sender, const CNum& amount, bool recalculate)
{
    if ((sender == Blk117 || sender == Blk119) && SelectPensionYieldTaxSource() != sender)
        return;
    Num(YieldTax) = WholeKronorKeepingState(amount);
    if (recalculate)
        RefreshBookedResult();
}

// The final tax of each column, less the preliminary tax, paid in two parts by the dates that avoid interest.
void CBlk074::CalculateFinalTax()
{
    Num(incomeTax) = CNum0(0) - Num(simulations[0].tax);
    Num(incomeTax + 1) = CNum0(0) - Num(simulations[1].tax);
    Num(incomeTax + 2) = CNum0(0) - Num(EstimatedTax);
    const CDDate& end = GetBooks().closing.ThisYear().end;
    const int limit = end.HasDate() && end.GetYear() < firstYearOfHigherLimit ? interestFreeLimitBefore2012 : interestFreeLimit;
    for (int column = 0; column < summaryColumns; ++column) {
        CNum2 final = Num(incomeTax + column);
        for (const CellId row : otherTaxes)
            final += Num(row + column);
        Num(finalTax + column) = final;
        const CNum2 remaining = final - Num(preliminaryTax + column) - Num(extraPayment + column);
        Num(toPay + column) = remaining;
        SplitTaxPayment(Num(firstPayment + column), Num(secondPayment + column), Num(dueDayPayment + column), remaining, limit);
    }
    SetPaymentDates();
}

// Up to the limit is paid by the later date; what lies above it by the earlier one, so that no interest arises.
void CBlk074::SplitTaxPayment(CBlkNum& first, CBlkNum& second, CBlkNum& due, const CNum2& toPay, int limit)
{
    first = 0;
    second = 0;
    due = 0;
    if (toPay.GetState() != ValueState::Valid || toPay <= 0)
        return;
    second = toPay < limit ? toPay : CNum2(limit);
    if (toPay > limit)
        first = toPay - second;
    due = toPay - first - second;
}

void CBlk074::SetPaymentDates()
{
    struct Dates {
        QStringView first, second, due;
    };
    static constexpr Dates winter{u"12 febr", u"3 maj", u"12 mars"}, spring{u"12 juni", u"3 sept", u"14 juli"},
        summer{u"12 aug", u"4 nov", u"12 sept"}, autumn{u"14 okt", u"3 jan", u"12 nov"};
    const CDDate& end = GetBooks().closing.ThisYear().end;
    const int month = end.HasDate() ? end.GetMonth() : 12;
    const Dates& dates = !end.HasDate() || end.GetYear() < firstYearOfNewDates ? winter
                         : month <= 4                                          ? spring
                         : month <= 6                                          ? summer
                         : month <= 8                                          ? autumn
                                                                               : winter;
    Text(paymentDates[0]) = dates.first.toString();
    Text(paymentDates[1]) = dates.second.toString();
    Text(paymentDates[2]) = dates.due.toString();
}

// The booked column's tax, as a positive amount; without a rate the form computes none to compare.
CNum0 CBlk074::ComputedTax() const
{
    const CBlkNum& rate = Num(Rate);
    if (rate.GetState() != ValueState::Valid || rate.IsZero())
        return CNum0::Invalid();
    return Num(EstimatedTax).IsEmpty() ? CNum0(0) : CNum0(CNum0(0) - Num(EstimatedTax));
}

LedgerDifferences CBlk074::GetLedgerDifference()
{
    return BookedTaxDifference(GetBooks().accounts, ComputedTax());
}

// The computed tax against the booked; a tax addition on a reversed reserve that no tax adjustments take in.
void CBlk074::CheckClosing(CCheckList& findings)
{
    CheckTaxFormCompanyType(findings, *this);
    CheckBookedTax(findings, *this, ComputedTax());
    if (!Num(Adjustments).IsEmpty())
        return;
    const CBlkData2* reserves = GetBlocks().GetBlock(Blk060);
    const CBlkCell* cell = reserves ? reserves->FindCell(reserveAdditionCell) : nullptr;
    if (!cell || !IsNumberType(cell->GetSpec().type))
        return;
    const CBlkNum& addition = reserves->Num(reserveAdditionCell);
    if (addition.GetState() == ValueState::Valid && !addition.IsZero())
        CheckMissingTaxAdjustmentBlock(findings, *this);
}

// The rate is that of the new year. The loss carried forward is the tax cost form's, which passes it on after the new year; without
// one, last year's tax loss of this form's own booked column becomes it, so that a closing that computes its tax here alone keeps it.
void CBlk074::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    Num(Rate) = IncomeTaxRateOf(GetBooks());
    if (GetBlocks().GetBlockCount(Blk015) == 0 && taxableResultAtLoad.GetState() == ValueState::Valid && taxableResultAtLoad < 0)
        Num(lossCarriedForward) = taxableResultAtLoad;
    RefreshFromAccounts();
}

// The loss that this form carried over reaches the tax allocation reserves' form and any other tax calculation, as the tax cost
// form's does.
void CBlk074::AfterNewYear()
{
    const CBlkNum& loss = Num(lossCarriedForward);
    if (GetBlocks().GetBlockCount(Blk015) == 0 && loss.GetState() == ValueState::Valid && loss != 0 && !CBlk015::IsPropagatingLoss())
        CBlk015::PropagateToAll015Blocks(GetBlocks(), CNum0NegatedKeepEmpty(loss));
}
