/*
 * Turns a table of signed rows into one adjustment total and passes it on to the tax calculations,
 * the tax cost and the reserves. The base class does the work in Recalculate: a hook fills the
 * rows that come from elsewhere, the fund income is derived, the rows are summed, the receivers
 * are told, and a second hook updates what depends on the result. The three forms differ in their
 * row tables, in those hooks and in how the tax period or the fiscal year's start changes a row.
 * The reserves both deliver to this total and take it, so a marker value stops the two from
 * calling each other in a circle. The last functions compare the kind of an appendix with the
 * company type and give the income tax rate that follows from it.
 */
#include "blocks/forms/tax/TaxAdjustments.h"

#include "Util/PUtil/values/Format.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/forms/tax/FieldCodeRows.h"
#include "closing/model/Books.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The three forms share these cells, save GoToTaxCalculation, which 064 and 064Stift declare and
// the partnership's form does not.
enum : CellId {
    ProposeButton = 10146,
    GoToTaxCalculation = 10194,
    FundBase = 800,
    FundRate = 801,
    FundIncome = 803,
};

using Row = CTaxAdjustmentBlock::Row;
using enum CTaxAdjustmentBlock::Sign;
using enum CTaxAdjustmentBlock::Proposal;
using enum CTaxAdjustmentBlock::NewYear;
constexpr CellId noNote = noCell;

// The limited company. The fund units' income is proposed through its base, and the addition on a reversed reserve comes from the
// reserves.
namespace limited {
enum : CellId {
    AcquisitionIncome = 11182,
    OtherIncome = 10203,
    DeficitReduction = 10192,
    GroupRestriction = 10196,
    IncomeWithAddition = 10212,
    Unused = 10190
};
// Sign and proposal work separately: Negated turns the account balance before it is stored, and
// the sign then decides how the stored amount enters the total. A balance of -500 on code 7755 is
// stored as 500 in 10148 and lowers the total by 500.
constexpr Row rows[] = {
    {10147, 10148, Minus, 7755, Negated},
    {10149, 10150, Plus, 7658},
    {10151, 10152, Plus, 7656},
    {10153, 10154, Minus, 7757},
    {10155, 10156, Minus, 7756},
    {10157, 10158, Plus, 7657},
    {10159, 10160, Plus, 7662, Negated},
    {10161, 10162, Plus, 7661},
    {10163, 10164, Minus, 7760},
    {10165, 10166, Minus, 7758, Negated},
    {10167, 10168, Plus, 7659},
    {10169, 10170, Plus, 7660},
    {10171, 10172, Minus, 7759},
    {10177, 10178, Plus, 7663},
    {10179, 10180, Minus, 7762},
    {noNote, FundIncome, Plus},
    {10181, 10182, Plus, 7655},
    // From the tax period 20194 it is one of the other incomes (4.6 e) without a code of its own, and so is typed.
    {11181, AcquisitionIncome, Plus, 0, AsBooked, Cleared, Kept},
    {10202, OtherIncome, Plus, 7665, AsBooked, Kept, Kept},
    {10210, CBlk064::reversalAddition, Plus, 0, AsBooked, Cleared, Kept},
    {10183, 10184, Minus, 7751},
    {10204, 10205, Minus, 7764, AsBooked, Kept, Kept},
    {10206, 10207, Plus, 7666, AsBooked, Kept, Kept},
    {10208, 10209, Minus, 7765, AsBooked, Kept, Kept},
    {10187, 10188, Minus, 7761},
    {10191, DeficitReduction, Plus, 7664},
    {10195, GroupRestriction, Plus, 7672},
    // The free rows: a text and a field code of the user's own besides. The texts stay at the new year, the codes go.
    {10301, 10302, Plus, 0, AsBooked, Cleared, Kept},
    {10311, 10312, Minus, 0, AsBooked, Cleared, Kept},
};
// These cells stand outside the row table, so the constructor declares them itself and the total
// does not see them.
constexpr CellId freeTexts[] = {10300, 10310}, freeCodes[] = {10303, 10313};
// The code of the income on a negative adjusted acquisition cost before the tax period 20194.
constexpr int acquisitionCodeBefore20194 = 7667;
// The reduction of a deficit (4.14 b) has had the code 7671 since the tax period 20184, as the return and the tax export have it.
constexpr int deficitReductionCodeFrom20184 = 7671;
constexpr int templateBefore20184 = 176, templateBefore20194 = 253, currentTemplate = 255;
constexpr QStringView reversalNote = u"Från bil. Periodiseringsfond specifikation";
} // namespace limited

namespace partnership {
// OldIncome, OldIncome2 and OldCost are left out here on purpose of the sum: a row in this table
// counts in the total, and their amounts are already folded into 10182 and 10184.
constexpr Row rows[] = {
    {10149, 10150, Minus, 7766, Negated},
    {10159, 10160, Plus, 7662, Negated},
    {10165, 10166, Minus, 7741, Negated},
    {10169, 10170, Plus, 7641},
    {10167, 10168, Plus},
    {10171, 10172, Minus},
    {10173, 10174, Plus, 7666},
    {10175, 10176, Minus},
    {10187, 10188, Minus, 7761},
    {noNote, FundIncome, Plus},
    {10181, 10182, Plus},
    {10183, 10184, Minus},
};
// Rows of older closings, which reading such a closing folds into 10182 and 10184.
enum : CellId { OldIncome = 10148, OldIncome2 = 10178, OldCost = 10180, OtherIncome = 10182, OtherCosts = 10184 };
constexpr int versionWithoutOldRows = 119;
} // namespace partnership

namespace nonprofit {
// The amount 10182 can be proposed by code 8692, but from the tax period 20194 the recalculation
// that follows the proposal replaces it with the reserves' sum.
constexpr Row rows[] = {
    {10159, 10160, Plus, 8691, Negated}, {10204, 10205, Plus, 8687},
    {10405, 10505, Minus, 8788},         {10181, CBlk064Stift::reversalAddition, Plus, 8692},
    {10183, 10184, Plus, 8689},          {10206, 10207, Plus, 8690},
    {10208, 10209, Minus, 8789},         {10187, 10188, Minus, 8790},
    {noNote, FundIncome, Plus},
};
constexpr CellId rowText = 10185;
} // namespace nonprofit

// The periods are compared as plain numbers, so a code must keep the year in front for the order
// to hold. The first limit governs the body template, the group restriction row and the code of
// the deficit reduction alike.
constexpr int firstPeriodWithReversalRow = 20184, firstPeriodOfNewCodes = 20194;
// Compared with the year in which the fiscal year starts, unlike the two limits above, which are
// compared with the tax period.
constexpr int firstYearOfReversalAddition = 2019;
constexpr int fundUnitCode = 7668;

constexpr CellId taxCalculationTarget = 12002; // of blocks 065 and 074
// Passed as the changed cell so that the receiving calculation computes anew; block 065 declares
// the same number as taxableResult.
constexpr CellId taxCalculationMarker = 10234;
constexpr CellId reserveTarget = 10013; // of block 060
constexpr CellId reserveAdditionCell = 10030;

constexpr int taxAdjustmentTypeCheckId = 64;
constexpr int partnershipFormAdvice = 61558, limitedCompanyFormAdvice = 61559;

} // namespace

// The span refers to the table without copying it, so the table must outlive the block; the
// constexpr tables above do.
CTaxAdjustmentBlock::CTaxAdjustmentBlock(const BlockSetup& setup, std::span<const Row> formRows, CellId marker)
    : CBlkData2(setup), rows(formRows), stopMarker(marker)
{
    for (const Row& row : rows) {
        if (row.note != noNote)
            DeclareCells({row.noteAtNewYear == Kept ? cell::Text(row.note) : cell::Text(row.note).ClearedAtNewYear()});
        // The fund income is in the row table so that it counts in the total, but it is declared
        // below with its base and rate. Without this test it would be declared twice.
        if (row.amount != FundIncome)
            DeclareCells({row.amountAtNewYear == Kept ? cell::Amount(row.amount) : cell::Amount(row.amount).ClearedAtNewYear()});
    }
    DeclareCells({cell::Amount(total).ClearedAtNewYear(), cell::Amount(FundBase).ClearedAtNewYear(),
                  cell::Amount(FundIncome).ClearedAtNewYear(), cell::Amount(FundRate), cell::Whole(ProposeButton).Limit(0)});
}

// A new block starts from the usual rate on fund units.
void CTaxAdjustmentBlock::OnCreated()
{
    // A version of 0 or more means that the block is being read from a stored closing, whose own
    // rate and notes must not be replaced by those of a new block.
    if (GetContext().readingVersion >= 0)
        return;
    Num(FundRate) = MakeNum2Point40();
    OnNewBlock();
    Recalculate(wholeBlock);
}

int CTaxAdjustmentBlock::GetTaxPeriod() const
{
    return GetBooks().closing.GetTaxPeriodCode();
}

CNum2 CTaxAdjustmentBlock::SumReversalAdditions() const
{
    // Starts empty and not at 0, so that a closing without reserve blocks gives an empty addition.
    CNum2 sum = CNum2::Empty();
    // A reserve block counts if it has the addition's cell and the cell holds a number; the test
    // comes before Num is called on it.
    for (const CBlkData2* reserves : GetBlocks().BlocksOfKind(BlockKind::Blk060))
        if (const CBlkCell* cell = reserves->FindCell(reserveAdditionCell); cell && IsNumberType(cell->GetSpec().type))
            sum += reserves->Num(reserveAdditionCell);
    return sum;
}

// A closing that cannot be unlocked leaves the block untouched and the press unhandled. Otherwise
// the whole block is recalculated after any button, which the proposal needs, since it stores
// amounts without summing them.
bool CTaxAdjustmentBlock::OnCellButton(CellId id)
{
    if (!GetBooks().closing.UnlockForEdit())
        return false;
    if (id == ProposeButton) {
        Propose();
    } else if (id == GoToTaxCalculation) {
        // Block 074 goes before 065 when the closing has both; with neither, nothing is opened.
        CBlkCollection& blocks = GetBlocks();
        if (blocks.GetBlockCount(BlockKind::Blk074) > 0)
            blocks.OpenBlock({BlockKind::Blk074, 0});
        else if (blocks.GetBlockCount(BlockKind::Blk065) > 0)
            blocks.OpenBlock({BlockKind::Blk065, 0});
    }
    Recalculate(wholeBlock);
    return true;
}

// Each row with a field code takes the balances of the accounts that carry it; the notes and the free rows stay as they are. A row
// whose code no account carries has nothing to propose and keeps what was typed there, as the recurring rows that the new year keeps
// mostly are.
void CTaxAdjustmentBlock::Propose()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    for (const Row& row : rows) {
        // The proposal fills the base and not the income. The recalculation must name FundBase as
        // the changed cell, because one for the whole block does not derive the income from the
        // base.
        if (row.amount == FundIncome) {
            if (accounts.HasAccountOfFieldCode2(fundUnitCode)) {
                Num(FundBase) = accounts.SumBalanceByFieldCode2(fundUnitCode);
                Recalculate(FundBase);
            }
            continue;
        }
        // The code is asked of the form and not read from the row, since the limited company's
        // codes depend on the tax period. A proposed balance overwrites what was typed in the row.
        if (const int code = ProposalCode(row); accounts.HasAccountOfFieldCode2(code)) {
            const CNum2 balance = accounts.SumBalanceByFieldCode2(code);
            Num(row.amount) = row.proposal == Negated ? -balance : balance;
        }
    }
    SetModified();
}

// A typed income replaces the one computed from the base.
void CTaxAdjustmentBlock::ComputeFundIncome(CellId changed)
{
    // The rate is a percentage: a base of 100000 and a rate of 0.4 give 100000 * 0.4 * 0.01 = 400,
    // with anything below a cent cut off. An empty base gives an empty income and not 0.
    if (changed == FundBase || changed == FundRate) {
        if (Num(FundBase).IsEmpty())
            Num(FundIncome).SetEmpty();
        else
            Num(FundIncome).SetTruncatedToCents(Num(FundBase).ToDouble() * Num(FundRate).ToDouble() * 0.01);
    } else if (changed == FundIncome) {
        // The base is emptied so that it does not stand beside an income that was not computed
        // from it.
        Num(FundBase).SetEmpty();
    }
}

// The order matters: the hook and the fund income must be in place before the sum, and the total
// must be stored before the other blocks are told, as they may read it back. With 1000 in a plus
// row and 300 in a minus row, the total is 700.
void CTaxAdjustmentBlock::Recalculate(CellId changed)
{
    BeforeTotal();
    ComputeFundIncome(changed);
    CNum2 sum = 0;
    for (const Row& row : rows)
        sum = row.sign == Plus ? sum + Num(row.amount) : sum - Num(row.amount);
    Num(total) = sum;
    // When block 060 recalculates, it calls this method with the stop marker and then reads the
    // total. Sending the total back to it at that point would start its recalculation again,
    // without end.
    if (changed != stopMarker) {
        SendTotalToBlk065(true);
        SendTotalToBlk074(true);
        // The tax cost is handed no amount; it is recalculated once the new total is stored and
        // the tax calculations have theirs.
        for (CBlkData2* taxCost : GetBlocks().BlocksOfKind(BlockKind::Blk015))
            taxCost->Recalculate(wholeBlock);
        SendTotalToBlk060();
    }
    AfterTotal();
}

void CTaxAdjustmentBlock::SendTotalToBlk065(bool recalculate) const
{
    // Without recalculate the marker is noCell, so the amount is delivered without the request to
    // compute anew.
    HandToBlocks(GetBlocks(), BlockKind::Blk065, taxCalculationTarget, WholeKronorKeepingState(Num(total)),
                 recalculate ? taxCalculationMarker : noCell, true);
}

void CTaxAdjustmentBlock::SendTotalToBlk074(bool recalculate) const
{
    HandToBlocks(GetBlocks(), BlockKind::Blk074, taxCalculationTarget, WholeKronorKeepingState(Num(total)),
                 recalculate ? taxCalculationMarker : noCell, true);
}

void CTaxAdjustmentBlock::SendTotalToBlk060() const
{
    // The target cell is also the marker. Block 060 lists it among the cells that other appendices
    // push, and therefore leaves a reversal typed by the user as it is.
    HandToBlocks(GetBlocks(), BlockKind::Blk060, reserveTarget, WholeKronorKeepingState(Num(total)), reserveTarget);
}

// The tax calculations and the reserves lose the adjustments; the tax cost finds the block gone by itself.
void CTaxAdjustmentBlock::OnDeletedByUser()
{
    // The receivers get an empty amount, not 0, with the same markers as an ordinary delivery, so
    // that their results no longer contain the adjustments.
    for (const BlockKind kind : {BlockKind::Blk065, BlockKind::Blk074})
        HandToBlocks(GetBlocks(), kind, taxCalculationTarget, CNum0::Empty(), taxCalculationMarker, true);
    HandToBlocks(GetBlocks(), BlockKind::Blk060, reserveTarget, CNum0::Empty(), reserveTarget);
}

void CTaxAdjustmentBlock::CheckClosing(CCheckList& findings)
{
    CheckTaxAdjustmentBlockType(findings, *this);
}

// The year's figures go; the rows that the form keeps stay with their notes.
void CTaxAdjustmentBlock::ClearForNewYear()
{
    // The base class must clear the cells first, as the recalculation would otherwise sum and send
    // last year's amounts. The rate is not declared as cleared, so the line after it puts the
    // usual rate back over one typed last year.
    CBlkData2::ClearForNewYear();
    Num(FundRate) = MakeNum2Point40();
    Recalculate(wholeBlock);
}

CBlk064::CBlk064(const BlockSetup& setup) : CTaxAdjustmentBlock(setup, limited::rows, reversalAddition)
{
    using namespace limited;
    constexpr int fieldCodeLength = 10;
    // IncomeWithAddition is hidden and not in the row table: it repeats two rows that the total
    // already counts.
    DeclareCells({cell::Amount(IncomeWithAddition).Hidden().ClearedAtNewYear(), cell::Amount(Unused).Hidden(),
                  cell::Whole(GoToTaxCalculation).Limit(0)});
    for (const CellId text : freeTexts)
        DeclareCells({cell::Text(text)});
    for (const CellId code : freeCodes)
        DeclareCells({cell::Text(code, fieldCodeLength).ClearedAtNewYear()});
}

// From the fiscal year 2019 the form says where the addition on a reversed reserve comes from.
void CBlk064::OnNewBlock()
{
    // Without a start date the note is left blank. The year limit is the one that BeforeTotal
    // uses, so the note and the amount from the reserves appear for the same years.
    const CDDate& start = GetBooks().closing.ThisYear().start;
    if (start.HasDate() && start.GetYear() >= firstYearOfReversalAddition)
        Text(10210) = limited::reversalNote.toString();
}

std::vector<int> CBlk064::GetTemplateList(Medium /*medium*/) const
{
    using namespace limited;
    // A period below 20184 gives template 176, one from 20184 but below 20194 gives 253, and a
    // later one 255; 20191, for example, gives 253.
    const int period = GetTaxPeriod();
    const int body = period < firstPeriodWithReversalRow ? templateBefore20184
                     : period < firstPeriodOfNewCodes    ? templateBefore20194
                                                         : currentTemplate;
    return {pageHeaderTemplate, body, pageFooterTemplate};
}

// Chooses the code by tax period for three rows and falls back on the table. The deficit reduction
// is proposed by 7664 below 20184 and by 7671 from then on; the acquisition income has a code of
// its own only below 20194.
int CBlk064::ProposalCode(const Row& row) const
{
    if (row.amount == limited::AcquisitionIncome && GetTaxPeriod() < firstPeriodOfNewCodes)
        return limited::acquisitionCodeBefore20194;
    if (row.amount == limited::GroupRestriction && GetTaxPeriod() < firstPeriodWithReversalRow)
        return 0;
    if (row.amount == limited::DeficitReduction && GetTaxPeriod() >= firstPeriodWithReversalRow)
        return limited::deficitReductionCodeFrom20184;
    return row.code;
}

// The oldest form has no row 4.14.c.
void CBlk064::BeforeTotal()
{
    // Emptied before the sum, so that an amount left in a row the form does not show cannot change
    // the total.
    if (GetTaxPeriod() < firstPeriodWithReversalRow && !Num(limited::GroupRestriction).IsEmpty())
        Num(limited::GroupRestriction).SetEmpty();
    const CDDate& start = GetBooks().closing.ThisYear().start;
    // Written anew at every recalculation, so an amount typed here does not last. Before 2019, or
    // without a start date, the cell is emptied.
    Num(reversalAddition) = start.HasDate() && start.GetYear() >= firstYearOfReversalAddition ? SumReversalAdditions() : CNum2::Empty();
}

void CBlk064::AfterTotal()
{
    Num(limited::IncomeWithAddition) = Sum({limited::OtherIncome, reversalAddition});
}

// This form has no stop marker to give, since block 060 asks 064 or 064Stift for adjustments and
// not this one.
CBlk064HB::CBlk064HB(const BlockSetup& setup) : CTaxAdjustmentBlock(setup, partnership::rows, noCell)
{
    using namespace partnership;
    DeclareCells({cell::Amount(OldIncome).Hidden(), cell::Amount(OldIncome2).Hidden(), cell::Amount(OldCost).Hidden()});
}

bool CBlk064HB::ReadExtraState(CPCacheFile& file)
{
    // The format version is at hand while the file is read, but the folding must wait until the
    // cells have their values, so the answer is kept in a flag.
    readFromOldFormat = IsFormatOlderThan(file, partnership::versionWithoutOldRows);
    return CTaxAdjustmentBlock::ReadExtraState(file);
}

// The older rows stay as they were, so that a second conversion would find them again; it runs once, after reading.
void CBlk064HB::ConvertOldVersion()
{
    using namespace partnership;
    if (!readFromOldFormat)
        return;
    readFromOldFormat = false;
    // The row's own amount is part of the sum: 100 here with 20 and 5 in the two older rows
    // becomes 125. The recalculation below then brings the total in line with the folded amounts.
    Num(OtherIncome) = Sum({OtherIncome, OldIncome, OldIncome2});
    Num(OtherCosts) = Sum({OtherCosts, OldCost});
    Recalculate(wholeBlock);
}

CBlk064Stift::CBlk064Stift(const BlockSetup& setup) : CTaxAdjustmentBlock(setup, nonprofit::rows, reversalAddition)
{
    DeclareCells({cell::Text(nonprofit::rowText), cell::Whole(GoToTaxCalculation).Limit(0)});
}

bool CBlk064Stift::TakesReversalAddition() const
{
    return GetTaxPeriod() >= firstPeriodOfNewCodes;
}

// Before 20194 the amount is left alone, typed or proposed, where 064 empties its own addition in
// the years without one.
void CBlk064Stift::BeforeTotal()
{
    if (TakesReversalAddition())
        Num(reversalAddition) = SumReversalAdditions();
}

void CBlk064Stift::AfterTotal()
{
    // Done at every recalculation, so that the lock and the text follow the closing's tax period.
    UpdateRow75c();
}

// From 20194 the row is the reserves' and not the user's.
void CBlk064Stift::UpdateRow75c()
{
    const bool fromReserves = TakesReversalAddition();
    // Locked from 20194 because BeforeTotal would overwrite whatever the user typed.
    EnableCell(reversalAddition, !fromReserves);
    Text(nonprofit::rowText) =
        fromReserves ? u"Uppräknat belopp vid återföring av periodiseringsfond" : u"Intäkt negativ justerad anskaffningsutgift";
}

namespace {

struct CompanyText {
    CompanyType type;
    QStringView text;
};
constexpr CompanyText companies[] = {{CompanyType::LimitedCompany, u"ett aktiebolag"},
                                     {CompanyType::Partnership, u"ett handelsbolag"},
                                     {CompanyType::NonProfit, u"en ideell förening eller stiftelse"},
                                     {CompanyType::SoleTrader, u"en enskild näringsidkare"}};

// A company type outside the table gives an empty text, which leaves the end of the finding's
// sentence blank.
QStringView CompanyTextOf(CompanyType type)
{
    const auto found = std::ranges::find(companies, type, &CompanyText::type);
    return found == std::end(companies) ? QStringView() : found->text;
}

// Both company type checks report through here, with one check id and the block's reference, so
// they differ in title, detail and advice alone.
void AddCompanyTypeFinding(CCheckList& findings, const CBlkData2& block, QStringView title, const QString& detail, int advice)
{
    findings.AddCheck(CBilageCheck(Severity::Error, taxAdjustmentTypeCheckId,
                                   {Format(u"%s: Bilagan %s används trots att företaget är %s.", DescribeAppendix(block), title,
                                           CompanyTextOf(block.GetBooks().company.KundTyp)),
                                    detail, advice},
                                   noGroup, {block.GetRef()}));
}

} // namespace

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
    // A block of a kind outside the table is passed over without a finding. Whether the form fits
    // is decided by FormFitsCompanyType; the fits column serves to name the form to use instead.
    const auto used = std::ranges::find(forms, block.GetKind(), &Form::kind);
    if (used == std::end(forms) || FormFitsCompanyType(used->kind, company))
        return;
    // A sole trader has none of the three forms: the adjustments go on the owner's return.
    const auto fitting = std::ranges::find(forms, company, &Form::fits);
    if (fitting == std::end(forms)) {
        AddCompanyTypeFinding(findings, block, used->title,
                              u"\tEn enskild näringsidkare redovisar de skattemässiga justeringarna i NE-bilagan."_s, noAdvice);
        return;
    }
    // The help explains the two mix-ups of limited company and partnership.
    const int advice = used->kind == BlockKind::Blk064 && company == CompanyType::Partnership        ? limitedCompanyFormAdvice
                       : used->kind == BlockKind::Blk064HB && company == CompanyType::LimitedCompany ? partnershipFormAdvice
                                                                                                     : noAdvice;
    // For 064 in a partnership the finding names 064 as the form used, 064HB as the one to use,
    // and carries advice 61559.
    AddCompanyTypeFinding(findings, block, used->title, Format(u"\tBilagan %s ska användas.", fitting->title), advice);
}

void CheckTaxFormCompanyType(CCheckList& findings, const CBlkData2& block)
{
    if (FormFitsCompanyType(block.GetKind(), block.GetBooks().company.KundTyp))
        return;
    // The standard income has its own explanation whatever the company type. For the other forms
    // the last text, on the sole trader, covers each unfitting type that is not a partnership.
    const bool standardIncome = block.GetKind() == BlockKind::Blk110;
    const QString detail =
        standardIncome ? u"\tSchablonintäkt på periodiseringsfonder tas upp av juridiska personer som själva beskattas för resultatet."_s
        : block.GetBooks().company.KundTyp == CompanyType::Partnership
            ? u"\tEtt handelsbolag betalar ingen inkomstskatt; resultatet beskattas hos delägarna."_s
            : u"\tEn enskild näringsidkare betalar ingen inkomstskatt i företaget; resultatet beskattas hos ägaren."_s;
    AddCompanyTypeFinding(findings, block, block.GetName(), detail, noAdvice);
}

bool PaysIncomeTax(const Books& books)
{
    // The answer rests on which company types block 074 fits, so a change to that rule also
    // changes who is given a tax rate.
    return FormFitsCompanyType(BlockKind::Blk074, books.company.KundTyp);
}

CNum2 IncomeTaxRateOf(const Books& books)
{
    // A company that pays no income tax gets the rate 0 and not an empty value.
    return PaysIncomeTax(books) ? books.closing.GetCorporateTaxRate() : CNum2(0);
}
