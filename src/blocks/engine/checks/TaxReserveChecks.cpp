/*
 * Tests the tax allocation reserve and the standard income on it, and adds what is wrong to the
 * caller's list as checks with a severity, a text, an advice number and a place to go to. The
 * public functions read the cells of the appendix and the books and change neither. They can be
 * called in any order; CheckTaxAllocationReserve itself goes on to CheckMissingTaxAdjustmentBlock
 * when the form has a tax addition. The rules that turn on 2019 go by the year in which the fiscal
 * year starts.
 */
#include "blocks/engine/checks/TaxReserveChecks.h"

#include "Util/PUtil/values/Format.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Compared with the year of the start date: a fiscal year from July 2018 to June 2019 counts as
// 2018, so the rules from 2019 do not yet hold for it.
constexpr int firstYearWithTaxAddition = 2019;

// An invalid number on either side counts as no difference, so it gives no finding. The comparison
// is made in millionths: 0.72 is 720000, against 1000000 for the whole.
bool Differ(const CNum& left, const CNum& right)
{
    return !left.IsInvalid() && !right.IsInvalid() && left.Millionths() != right.Millionths();
}

// Gives 0 when there is no start date. That lies before 2019, so CheckMissingTaxAdjustmentBlock
// then stays silent; CheckBorrowingRateShare needs the opposite outcome for a missing date and
// reads the date itself.
int FiscalYearStart(const CBlkData2& block)
{
    const CPDate& start = block.GetBooks().closing.ThisYear().start;
    return start.HasDate() ? start.GetYear() : 0;
}

bool HasTaxAdjustmentAppendix(const CBlkData2& block)
{
    const CBlkCollection& blocks = block.GetBlocks();
    return blocks.GetBlockCount(BlockKind::Blk064) > 0 || blocks.GetBlockCount(BlockKind::Blk064Stift) > 0;
}

// It leads to the appendix, unless the place to mend is another.
void AddFinding(CCheckList& findings, const CBlkData2& block, Severity severity, int checkId, QStringView text, QStringView detail,
                int advice, int group, std::optional<jump::Appendix> place = std::nullopt)
{
    // Only the detail is a format: its two %s take the appendix number and then the name, so each
    // caller's detail must have both in that order. The text is copied as it stands, which lets a
    // caller pass a temporary string, already formatted.
    findings.AddCheck(CBilageCheck(severity, checkId,
                                   {text.toString(), Format(detail, block.GetAppendixNumberText(), block.GetName()), advice}, group,
                                   place.value_or(jump::Appendix{block.GetRef()})));
}

} // namespace

void CheckMissingTaxAdjustmentBlock(CCheckList& findings, const CBlkData2& caller)
{
    if (FiscalYearStart(caller) < firstYearWithTaxAddition || HasTaxAdjustmentAppendix(caller))
        return;
    // What is missing is made in the appendix list, where "Ny bilaga" adds the form.
    AddFinding(findings, caller, Severity::Error, 74, u"\tBilagan Övr. skattemässiga justeringar saknas.",
               u"%s %s: Uppgift om skattemässigt tillägg vid återföring av periodiseringsfond saknas.",
               caller.GetBooks().company.KundTyp == CompanyType::NonProfit ? 60136 : 60135, 51, theAppendixList);
}

// The result is true also when findings were added, so a caller learns of them from the list and
// not from the return value.
bool CheckTaxAllocationReserve(CCheckList* findings, const CBlkData2* reserves, std::optional<CNum2> largest)
{
    if (!findings || !reserves)
        return true;
    using namespace taxReserveCell;
    const CBlkData2& block = *reserves;
    const CKontoHanterare& chart = block.GetBooks().accounts;
    const CNum2 maximum = largest.value_or(CNum2(block.Num(maximumAllocation)));
    const CNum& allocated = block.Num(allocation);
    // The allocation as it stands: typed, or else booked on this year's column, or else on the allocation's account of the result.
    CNum2 thisYears = allocated.IsEmpty() ? CNum2(block.Num(thisYearsAllocation)) : CNum2(allocated);
    // The account is asked only while both cells are empty, and only if it is in the chart. A
    // balance of zero is requested as empty, so that an unused account does not pass for an
    // allocation of 0.
    if (const int booked = block.Int(allocationAccount).GetValue(); thisYears.IsEmpty() && booked != 0 && chart.AccountExists(booked))
        thisYears = CNum0Rounded(chart.GetBalance(booked, ZeroBalance::AsEmpty));
    // It leads to the allocation, where it is typed.
    if (!maximum.IsInvalid() && !thisYears.IsInvalid() && !thisYears.IsEmpty() && maximum.Millionths() < thisYears.Millionths())
        AddFinding(*findings, block, Severity::Error, 45, u"\tFör stor avsättning till periodiseringsfond.",
                   u"%s %s: Årets avsättning till periodiseringsfond är större än maximal avsättning.", 61580, 29,
                   jump::Appendix{block.GetRef(), allocation});
    constexpr int appropriationBase = 8810;
    const int account = chart.GetFirstAccountOfBaseAccount(appropriationBase);
    const int appropriationAccount = account ? account : appropriationBase;
    // Needs both a typed allocation and a reversal, since it is the mixing of the two that spoils
    // the computation; one of them on the shared account is then enough. An allocation that is
    // only booked does not count here.
    if (!allocated.IsEmpty() && !block.Num(reversal).IsEmpty() &&
        (block.Int(reversalAccount).GetValue() == appropriationAccount || block.Int(allocationAccount).GetValue() == appropriationAccount))
        AddFinding(*findings, block, Severity::Error, 39, u"\tKonto 8810 har använts för återföring/avsättning till periodiseringsfond.",
                   u"%s %s: För att få en korrekt beräkning använd konto 8819 (återföring) och konto 8811(avsättning).", 61563, 24);
    // Only a legal person takes up an addition, and only its return has the appendix for it; an addition of 0 needs no form.
    const CompanyType type = block.GetBooks().company.KundTyp;
    const CNum& addition = block.Num(taxAddition);
    if (addition.GetState() == ValueState::Valid && addition.Millionths() > 0 && type != CompanyType::Partnership &&
        type != CompanyType::SoleTrader)
        CheckMissingTaxAdjustmentBlock(*findings, block);
    return true;
}

// The caller decides which reserve is due; here only the amount is tested. The conversion to CNum0
// serves the text, while the test runs on the number as given.
void CheckDueTaxAllocationReserve(CCheckList& findings, const CBlkData2& reserves, int year, const CNum& unreversed)
{
    if (unreversed.GetState() != ValueState::Valid || unreversed.Millionths() <= 0)
        return;
    const QString amount = CNum0(unreversed).ToText(NumberMode::Grouped, usualSeparator, usualSeparator);
    AddFinding(
        findings, reserves, Severity::Error, 46,
        Format(u"\tPeriodiseringsfond %d: %s kr ska återföras senast i år och är varken bokförd eller angiven som återförd.", year, amount),
        u"%s %s: Periodiseringsfond som måste återföras i år är inte återförd.", 61581, 29);
}

// The share is a fraction of the rate, not a percentage: a start in 2018 expects 0.72, one in 2019
// expects 1. Any other valid share gives a warning, not an error.
void CheckBorrowingRateShare(CCheckList& findings, const CBlkData2& standardIncome, const CNum& share)
{
    // As the appendix presets it: a fiscal year without a start date takes the whole rate.
    const CPDate& start = standardIncome.GetBooks().closing.ThisYear().start;
    const CNum6 expected = start.HasDate() && start.GetYear() < firstYearWithTaxAddition ? 0.72_num : CNum6(1);
    if (Differ(share, expected))
        findings.AddCheck(CBilageCheck(Severity::Warning, 67,
                                       {u"\tKontrollera den justerade statslåneräntan"_s,
                                        Format(u"%s %s: På bilagan används fel andel av statslåneräntan vid beräkning av schablonintäkt.",
                                               standardIncome.GetAppendixNumberText(), standardIncome.GetName()),
                                        61821},
                                       44, {standardIncome.GetRef()}));
}
