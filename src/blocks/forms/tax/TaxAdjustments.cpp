#include "blocks/forms/tax/TaxAdjustments.h"

#include "Util/PUtil/values/Format.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/forms/tax/FieldCodeRows.h"
#include "closing/model/Books.h"

#include <array>

namespace {

enum : CellId {
    ProposeButton = 10146,
    GoToTaxCalculation = 10194,
    FundBase = 800,
    FundRate = 801,
    FundIncome = 803,
    AcquisitionIncome = 11182,
    OtherIncome = 10203,
    GroupRestriction = 10196,
    IncomeWithAddition = 10212,
    Unused = 10190,
};

enum class Sign { Plus, Minus };
enum class Proposal { AsBooked, Negated };
constexpr int noCode = 0;

// A row of the form: its note, its amount, how the amount enters the total, and the field code that "Föreslå" takes it from.
struct AdjustmentRow {
    CellId note, amount;
    Sign sign;
    int code = noCode;
    Proposal proposal = Proposal::AsBooked;
    bool keptAtNewYear = false;
};

using enum Sign;
// In the order in which "Föreslå" fills them. The fund units' income is proposed through its base, and the addition on a reversed
// reserve comes from the reserves.
constexpr AdjustmentRow adjustmentRows[] = {
    {10147, 10148, Minus, 7755, Proposal::Negated},
    {10149, 10150, Plus, 7658},
    {10151, 10152, Plus, 7656},
    {10153, 10154, Minus, 7757},
    {10155, 10156, Minus, 7756},
    {10157, 10158, Plus, 7657},
    {10159, 10160, Plus, 7662, Proposal::Negated},
    {10161, 10162, Plus, 7661},
    {10163, 10164, Minus, 7760},
    {10165, 10166, Minus, 7758, Proposal::Negated},
    {10167, 10168, Plus, 7659},
    {10169, 10170, Plus, 7660},
    {10171, 10172, Minus, 7759},
    {10177, 10178, Plus, 7663},
    {10179, 10180, Minus, 7762},
    {noCell, FundIncome, Plus},
    {10181, 10182, Plus, 7655},
    {11181, AcquisitionIncome, Plus},
    {10202, OtherIncome, Plus, 7665, Proposal::AsBooked, true},
    {10210, CBlk064::reversalAddition, Plus},
    {10183, 10184, Minus, 7751},
    {10204, 10205, Minus, 7764, Proposal::AsBooked, true},
    {10206, 10207, Plus, 7666, Proposal::AsBooked, true},
    {10208, 10209, Minus, 7765, Proposal::AsBooked, true},
    {10187, 10188, Minus, 7761},
    {10191, 10192, Plus, 7664},
    {10195, GroupRestriction, Plus, 7672},
    {10301, 10302, Plus},
    {10311, 10312, Minus},
};
constexpr CellId keptNotes[] = {10202, 10204, 10206, 10208, 11181, 10210, 10301, 10311};
// The free rows: a text and a field code of the user's own. The texts stay at the new year, the codes go.
constexpr CellId freeTexts[] = {10300, 10310}, freeCodes[] = {10303, 10313};

constexpr int fundUnitCode = 7668;
// The code of the income on a negative adjusted acquisition cost moved with the tax period 20194.
constexpr int acquisitionCodeBefore20194 = 7667, acquisitionCode = 7673;
constexpr int firstPeriodWithReversalRow = 20184, firstPeriodOfNewCodes = 20194;
constexpr int firstYearOfReversalAddition = 2019;
constexpr QStringView reversalNote = u"Från bil. Periodiseringsfond specifikation";
constexpr int templateBefore20184 = 176, templateBefore20194 = 253, currentTemplate = 255;

constexpr CellId taxCalculationTarget = 12002; // of blocks 065 and 074
constexpr CellId taxCalculationMarker = 10234;
constexpr CellId reserveTarget = 10013; // of block 060
constexpr CellId reserveAdditionCell = 10030;

constexpr int taxAdjustmentTypeCheckId = 64;
constexpr int partnershipFormAdvice = 61558, limitedCompanyFormAdvice = 61559;

// The usual percentage of the standard income on fund units.
CNum2 DefaultFundUnitRate()
{
    return 0.40_kr;
}

int TaxPeriodOf(const CBlkData2& block)
{
    return block.GetBooks().closing.GetTaxPeriodCode();
}

bool AddsReversalAddition(const CBlkData2& block)
{
    const CDDate& start = block.GetBooks().closing.ThisYear().start;
    return start.HasDate() && start.GetYear() >= firstYearOfReversalAddition;
}

} // namespace

CBlk064::CBlk064(const BlockSetup& setup) : CBlkData2(setup)
{
    for (const AdjustmentRow& row : adjustmentRows) {
        if (row.note != noCell)
            DeclareCells({std::ranges::find(keptNotes, row.note) != std::end(keptNotes) ? cell::Text(row.note)
                                                                                        : cell::Text(row.note).ClearedAtNewYear()});
        if (row.amount != reversalAddition)
            DeclareCells({row.keptAtNewYear ? cell::Amount(row.amount) : cell::Amount(row.amount).ClearedAtNewYear()});
    }
    DeclareCells({cell::Amount(reversalAddition), cell::Amount(total).ClearedAtNewYear(), cell::Amount(FundBase).ClearedAtNewYear(),
                  cell::Amount(FundRate), cell::Amount(IncomeWithAddition).Hidden().ClearedAtNewYear(), cell::Amount(Unused).Hidden(),
                  cell::Whole(ProposeButton).Limit(0), cell::Whole(GoToTaxCalculation).Limit(0)});
    for (const CellId text : freeTexts)
        DeclareCells({cell::Text(text)});
    constexpr int fieldCodeLength = 10;
    for (const CellId code : freeCodes)
        DeclareCells({cell::Text(code, fieldCodeLength).ClearedAtNewYear()});
}

// A new block starts from the usual rate on fund units, and, from the fiscal year 2019, says where the addition comes from.
void CBlk064::OnCreated()
{
    if (GetContext().readingVersion >= 0)
        return;
    Num(FundRate) = DefaultFundUnitRate();
    if (AddsReversalAddition(*this))
        Text(10210) = reversalNote.toString();
    Recalculate(wholeBlock);
}

std::vector<int> CBlk064::GetTemplateList(Medium /*medium*/) const
{
    const int period = TaxPeriodOf(*this);
    const int body = period < firstPeriodWithReversalRow ? templateBefore20184
                     : period < firstPeriodOfNewCodes    ? templateBefore20194
                                                         : currentTemplate;
    return {pageHeaderTemplate, body, pageFooterTemplate};
}

bool CBlk064::OnCellButton(CellId id)
{
    if (!GetBooks().closing.UnlockForEdit())
        return false;
    if (id == ProposeButton) {
        Propose();
    } else if (id == GoToTaxCalculation) {
        CBlkCollection& blocks = GetBlocks();
        if (blocks.GetBlockCount(BlockKind::Blk074) > 0)
            blocks.OpenBlock({BlockKind::Blk074, 0});
        else if (blocks.GetBlockCount(BlockKind::Blk065) > 0)
            blocks.OpenBlock({BlockKind::Blk065, 0});
    }
    Recalculate(wholeBlock);
    return true;
}

// Each row with a field code takes the balances of the accounts that carry it; the notes and the free rows stay as they are.
void CBlk064::Propose()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    for (const auto& [note, amount, sign, code, proposal, kept] : adjustmentRows) {
        if (amount == FundIncome) {
            Num(FundBase) = accounts.SumBalanceByFieldCode2(fundUnitCode);
            Recalculate(FundBase);
            continue;
        }
        const int proposed = amount == AcquisitionIncome
                                 ? (TaxPeriodOf(*this) < firstPeriodOfNewCodes ? acquisitionCodeBefore20194 : acquisitionCode)
                                 : code;
        if (proposed == noCode)
            continue;
        if (amount == GroupRestriction && TaxPeriodOf(*this) < firstPeriodWithReversalRow)
            continue;
        const CNum2 balance = accounts.SumBalanceByFieldCode2(proposed);
        Num(amount) = proposal == Proposal::Negated ? -balance : balance;
    }
    SetModified();
}

void CBlk064::Recalculate(CellId changed)
{
    if (TaxPeriodOf(*this) < firstPeriodWithReversalRow && !Num(GroupRestriction).IsEmpty())
        Num(GroupRestriction).SetEmpty();

    CBlkNum& addition = Num(reversalAddition);
    addition.SetEmpty();
    if (AddsReversalAddition(*this))
        for (const CBlkData2* reserves : GetBlocks().BlocksOfKind(BlockKind::Blk060))
            if (const CBlkCell* cell = reserves->FindCell(reserveAdditionCell); cell && IsNumberType(cell->GetSpec().type))
                addition += reserves->Num(reserveAdditionCell);

    // A typed income replaces the one computed from the base.
    if (changed == FundBase || changed == FundRate) {
        if (Num(FundBase).IsEmpty())
            Num(FundIncome).SetEmpty();
        else
            Num(FundIncome).AssignDoubleRounded(Rounding::Truncate, 2, Num(FundBase).ToDouble() * Num(FundRate).ToDouble() * 0.01);
    } else if (changed == FundIncome) {
        Num(FundBase).SetEmpty();
    }

    CNum2 sum = 0;
    for (const AdjustmentRow& row : adjustmentRows)
        sum = row.sign == Plus ? sum + Num(row.amount) : sum - Num(row.amount);
    Num(total) = sum;
    Num(IncomeWithAddition) = Sum({OtherIncome, reversalAddition});
    if (changed == reversalAddition)
        return;

    SendTotalToBlk065(true);
    SendTotalToBlk074(true);
    for (CBlkData2* taxCost : GetBlocks().BlocksOfKind(BlockKind::Blk015))
        taxCost->Recalculate(wholeBlock);
    SendTotalToBlk060();
}

void CBlk064::SendTotalToBlk065(bool recalculate) const
{
    HandToBlocks(GetBlocks(), BlockKind::Blk065, taxCalculationTarget, WholeKronorKeepingState(Num(total)),
                 recalculate ? taxCalculationMarker : noCell, true);
}

void CBlk064::SendTotalToBlk074(bool recalculate) const
{
    HandToBlocks(GetBlocks(), BlockKind::Blk074, taxCalculationTarget, WholeKronorKeepingState(Num(total)),
                 recalculate ? taxCalculationMarker : noCell, true);
}

void CBlk064::SendTotalToBlk060() const
{
    HandToBlocks(GetBlocks(), BlockKind::Blk060, reserveTarget, WholeKronorKeepingState(Num(total)), reserveTarget);
}

// The tax calculations and the reserves lose the adjustments; the tax cost finds the block gone by itself.
void CBlk064::OnDeletedByUser()
{
    for (const BlockKind kind : {BlockKind::Blk065, BlockKind::Blk074})
        HandToBlocks(GetBlocks(), kind, taxCalculationTarget, CNum0::Empty(), taxCalculationMarker, true);
    HandToBlocks(GetBlocks(), BlockKind::Blk060, reserveTarget, CNum0::Empty(), reserveTarget);
}

void CBlk064::CheckClosing(CCheckList& findings)
{
    CheckTaxAdjustmentBlockType(findings, *this);
}

// The year's figures go; the rows that usually recur keep their amounts and notes, and the free rows their texts.
void CBlk064::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    Num(FundRate) = DefaultFundUnitRate();
    Recalculate(wholeBlock);
}

void CheckTaxAdjustmentBlockType(CCheckList& findings, const CBlkData2& block)
{
    struct Form {
        BlockKind kind;
        CompanyType fits;
        QStringView title;
    };
    static constexpr Form forms[] = {
        {BlockKind::Blk064, CompanyType::LimitedCompany, u"Övriga skattemässiga justeringar aktiebolag (dekl)"},
        {BlockKind::Blk064HB, CompanyType::Partnership, u"Övriga skattemässiga justeringar handelsbolag (dekl)"},
        {BlockKind::Blk064Stift, CompanyType::NonProfit, u"Övriga skattemässiga just. ideell förening, stiftelse (dekl)"},
    };
    const CompanyType company = block.GetBooks().company.KundTyp;
    const auto used = std::ranges::find(forms, block.GetKind(), &Form::kind);
    const auto fitting = std::ranges::find(forms, company, &Form::fits);
    if (used == std::end(forms) || fitting == std::end(forms) || used == fitting)
        return;
    static constexpr std::pair<CompanyType, QStringView> companies[] = {{CompanyType::LimitedCompany, u"ett aktiebolag"},
                                                                        {CompanyType::Partnership, u"ett handelsbolag"},
                                                                        {CompanyType::NonProfit, u"en ideell förening eller stiftelse"}};
    const QStringView companyText = std::ranges::find(companies, company, &std::pair<CompanyType, QStringView>::first)->second;
    // The help explains the two mix-ups of limited company and partnership.
    const int advice = used->kind == BlockKind::Blk064 && company == CompanyType::Partnership        ? limitedCompanyFormAdvice
                       : used->kind == BlockKind::Blk064HB && company == CompanyType::LimitedCompany ? partnershipFormAdvice
                                                                                                     : noAdvice;
    findings.AddCheck(
        CBilageCheck(Severity::Error, taxAdjustmentTypeCheckId,
                     {Format(u"%s: Bilagan %s används trots att företaget är %s.", DescribeAppendix(block), used->title, companyText),
                      Format(u"\tBilagan %s ska användas.", fitting->title), advice},
                     noGroup, {block.GetRef()}));
}
