/*
 * Computes a lowest tax value by two rules: a percentage of one residual amount, or the sum of a
 * percentage of each of five year rows, and chooses between them. Recalculate runs both rules and
 * the choice, RefreshFromFiscalYears derives the percentages from the lengths of the fiscal years,
 * and ClearForNewYear moves the rows down a year. ImportFlag steers them: the refresh and the
 * complementary rule run only while it is clear, so that imported figures stand. The percentages
 * of the four older rows are also kept in storedPercentages, which is written and read with the
 * block.
 */
#include "blocks/forms/assets/LowestTaxValue.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/AssetRecord.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/forms/assets/ImportedFromRegister.h"
#include "blocks/forms/assets/YearFractions.h"
#include "closing/model/Books.h"

namespace {

enum : CellId {
    OpeningResidual = 1015,
    Acquisitions = 1020,
    SaleProceeds = 1025,
    Grants = 1030,
    ResidualAmount = 1040,
    TakenAsIncome = 1045,
    MainRulePercent = 1052,
    MainRuleValue = 1050,
    ComplementaryValue = 1310,
    ChosenAlternative = 1320,
    LowestValue = 1330,
    ImportNote = 16010,
    ImportFlag = 2000,
    HandsOverToLiquidity = 1005,
    Unused = 1010,
};

// The rows of the complementary rule, the current year first.
struct YearRow {
    CellId remaining, grants, basis, percent, lowest;
};
constexpr YearRow yearRows[] = {{1060, 1070, 1080, 1090, 1100},
                                {1110, 1120, 1130, 1140, 1150},
                                {1160, 1170, 1180, 1190, 1200},
                                {1210, 1220, 1230, 1240, 1250},
                                {1260, 1270, 1280, 1290, 1300}};

constexpr CellId computedCells[] = {1100, 1150, 1200, 1250, 1300, MainRulePercent};
constexpr int lowestValueRequest = 5040;
constexpr int firstStoredPercentagesVersion = 68;
constexpr double mainRuleStep = 30, complementaryStep = 20;
constexpr QStringView mainRuleName = u"HUVUDREGEL";

// A valid negative number becomes a valid 0.
template <class Number>
Number AtLeastZero(Number number)
{
    // Empty and invalid numbers pass through, so an empty cell does not turn into 0.
    if (!number.IsInvalid() && !number.IsEmpty() && number < 0)
        number = 0;
    return number;
}

CNum2 Cents(double x)
{
    return AtLeastZero(CNum2FromDouble(x));
}

// Of the raw values, whatever their state.
CNum0 PercentOf(const CNum& amount, const CNum& percent)
{
    return CNum0FromDouble(amount.ToDouble() * percent.ToDouble() / 100);
}

CNum0 Magnitude(const CNum& number)
{
    CNum0 result = CNum0Rounded(number);
    if (!result.IsInvalid() && !result.IsEmpty() && result < 0)
        result = -result;
    return result;
}

} // namespace

// No cell is declared as cleared at the new year, because ClearForNewYear clears or moves them
// itself.
CBlk020::CBlk020(const BlockSetup& setup) : CBlkData2(setup)
{
    DeclareCells({cell::Whole(OpeningResidual), cell::Whole(Acquisitions), cell::Whole(SaleProceeds), cell::Whole(Grants),
                  cell::Whole(ResidualAmount), cell::Whole(TakenAsIncome).Computed(), cell::Amount(MainRulePercent).ReadOnly(),
                  cell::Whole(MainRuleValue), cell::Whole(ComplementaryValue), cell::Text(ChosenAlternative), cell::Whole(LowestValue),
                  cell::Text(ImportNote).Hidden(), cell::Whole(ImportFlag).Limit(1).Hidden().StartsAtZero(),
                  cell::Check(HandsOverToLiquidity).StartsChecked(), cell::Check(Unused)});
    for (const auto& [remaining, grants, basis, percent, lowest] : yearRows)
        DeclareCells(
            {cell::Whole(remaining), cell::Whole(grants), cell::Whole(basis), cell::Amount(percent), cell::Whole(lowest).ReadOnly()});
}

void CBlk020::OnCreated()
{
    SetComputedCellsLocked(false);
    RefreshFromFiscalYears(false, true);
}

void CBlk020::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    if (GetContext().readingVersion < 0)
        RefreshFromFiscalYears(false, false);
}

void CBlk020::AfterLoad()
{
    SetComputedCellsLocked(IsImported());
    // The percentages are skipped so that those loaded with the block are not replaced by newly
    // derived ones.
    RefreshFromFiscalYears(true, false);
    Recalculate(wholeBlock);
}

bool CBlk020::IsImported() const
{
    return IsImportFlagSet(Num(ImportFlag));
}

void CBlk020::SetComputedCellsLocked(bool imported) const
{
    EnableCells(computedCells, imported);
}

void CBlk020::TakeCurrentPeriod()
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    periodStart = year.start;
    periodEnd = year.periodEnd;
}

// Besides returning the fraction, period 1 sets the main rule percentage: a fraction of 1 gives
// 70, one of 1.5 gives 55. It reads the dates stored by TakeCurrentPeriod, which must have run
// first. Periods 2 to 4 are the older years at index 1 to 3.
double CBlk020::GetYearFraction(int period)
{
    if (period == 1) {
        const double fraction = RoundedYearFractionOfPeriod(periodStart, periodEnd);
        Num(MainRulePercent) = Cents(100 - mainRuleStep * fraction);
        return fraction;
    }
    if (period < 2 || period > 4)
        return 0;
    const FiscalYear& year = GetBooks().closing.years.at(size_t(period - 1));
    return RoundedYearFractionOfPeriod(year.start, year.periodEnd);
}

void CBlk020::RefreshFromFiscalYears(bool skipPercentages, bool force)
{
    if (!IsImportFlagClear(Num(ImportFlag)))
        return;
    TakeCurrentPeriod();
    if (!skipPercentages) {
        // The loop runs even when the complementary percentages are then left alone, since its
        // first call updates the main rule percentage.
        std::array<double, 4> steps{};
        for (int period = 1; period <= 4; ++period)
            steps[size_t(period - 1)] = complementaryStep * GetYearFraction(period);
        if (force || GetBooks().closing.IsFiscalYearChanged())
            SetComplementaryPercentages(steps, force);
    }
    Recalculate(wholeBlock);
}

// Each older year steps down from the one after it; a year without dates leaves its percentage empty.
void CBlk020::SetComplementaryPercentages(const std::array<double, 4>& steps, bool keepLast)
{
    // Four years with a fraction of 1 give 80, 60, 40 and 20. If the current year has 1.5 instead,
    // they are 70, 50, 30 and 10.
    Num(yearRows[0].percent) = Cents(100 - steps[0]);
    for (size_t older = 1; older < 4; ++older) {
        const FiscalYear& year = GetBooks().closing.years.at(older);
        CBlkNum& percent = Num(yearRows[older].percent);
        if (year.start.HasDate() && year.periodEnd.HasDate())
            percent = Cents(Num(yearRows[older - 1].percent).ToDouble() - steps[older]);
        else
            percent.SetEmpty();
        storedPercentages[older - 1] = percent;
    }
    if (!keepLast) {
        // The oldest row has no step of its own and goes down by a flat 20, but not below 0.
        Num(yearRows[4].percent) = AtLeastZero(Sum({yearRows[3].percent}) - CNum2(20));
        storedPercentages[3] = Num(yearRows[4].percent);
    }
}

// Every row keeps the step that its year had; only the new year gets its step from its length.
void CBlk020::RollComplementaryPercentages(double step)
{
    std::array<CNum2, 4> steps;
    CNum2 above = 100;
    // The steps are read before the rows are overwritten. 90, 70, 50, 30 hold the steps 10, 20,
    // 20, 20; a new year with step 20 then gives 80, 70, 50, 30, 10, and the short year keeps its
    // 10 one row down.
    for (size_t row = 0; row < 4; ++row) {
        steps[row] = above - Num(yearRows[row].percent);
        above = Num(yearRows[row].percent);
    }
    Num(yearRows[0].percent) = Cents(100 - step);
    for (size_t row = 1; row < 5; ++row) {
        Num(yearRows[row].percent) = AtLeastZero(Num(yearRows[row - 1].percent) - steps[row - 1]);
        storedPercentages[row - 1] = Num(yearRows[row].percent);
    }
}

void CBlk020::Recalculate(CellId changed)
{
    if ((changed == wholeBlock && GetAccount() != 0) || changed == HeaderCell::Account)
        CheckAccountCell(HeaderCell::Account);
    if (changed == ImportFlag) {
        SetComputedCellsLocked(IsImported());
        RefreshFromFiscalYears(true, false);
    }
    ShowCell(ImportNote, IsImported());
    Text(ImportNote) = IsImported() ? importedNote : QStringView();
    // The figure is also the current year's in the complementary rule. Replacing the changed id by
    // that row's grants cell makes ComputeComplementaryRule renew its basis.
    if (changed == Acquisitions || changed == Grants) {
        Num(changed == Acquisitions ? yearRows[0].remaining : yearRows[0].grants) = Num(changed);
        changed = yearRows[0].grants;
    }
    const CNum0 lowestBefore = Num(LowestValue);
    ComputeMainRule();
    if (IsImportFlagClear(Num(ImportFlag)))
        ComputeComplementaryRule(changed);
    CNum0 complementary = 0;
    for (const YearRow& row : yearRows)
        complementary += Sum({row.lowest});
    Num(ComplementaryValue) = complementary;
    ChooseAlternative();
    const CNum0 lowest = Num(LowestValue);
    if (!lowestBefore.IsInvalid() && !lowest.IsInvalid() && lowestBefore != lowest)
        GetLinkedSourceBlock();
}

void CBlk020::ComputeMainRule()
{
    // 100 000 + 20 000 less 30 000 leaves 90 000, which at 70 % gives 63 000. If 10 000 is left
    // against proceeds of 15 000, the residual is 0 and 5 000 is taken as income.
    const CNum0 rest = Sum({OpeningResidual, Acquisitions}) - Sum({SaleProceeds, Grants});
    Num(ResidualAmount) = AtLeastZero(rest);
    // Proceeds above the residual value are taken up as income; the residual value itself stays at 0.
    if (!rest.IsInvalid() && !rest.IsEmpty() && rest < 0)
        Num(TakenAsIncome) = -rest;
    else
        Num(TakenAsIncome).SetEmpty();
    Num(MainRuleValue) = PercentOf(Num(ResidualAmount), Num(MainRulePercent));
}

// The grants count without their sign.
void CBlk020::ComputeComplementaryRule(CellId changed)
{
    for (const auto& [remaining, grants, basis, percent, lowest] : yearRows) {
        // The basis is renewed only when its own row or the import flag changes, so a typed basis
        // survives other edits, while the lowest value is computed every time.
        if (changed == remaining || changed == grants || changed == ImportFlag)
            Num(basis) = AtLeastZero(Sum({remaining}) - Magnitude(Num(grants)));
        Num(lowest) = PercentOf(Num(basis), Num(percent));
    }
}

// Equal values choose the main rule.
void CBlk020::ChooseAlternative()
{
    const auto allEmpty = [this](std::initializer_list<CellId> ids) {
        return std::ranges::all_of(ids, [this](CellId id) { return Num(id).IsEmpty(); });
    };
    const CBlkNum& main = Num(MainRuleValue);
    const CBlkNum& complementary = Num(ComplementaryValue);
    bool mainRule = true;
    // The ids are the remaining amounts of the five year rows. With all of them empty the main
    // rule applies; with only the main rule's four inputs empty, the complementary one does.
    // Otherwise the lower value decides, and an invalid value on either side gives the
    // complementary rule.
    if (allEmpty({1060, 1110, 1160, 1210, 1260}))
        mainRule = true;
    else if (allEmpty({OpeningResidual, Acquisitions, SaleProceeds, Grants}))
        mainRule = false;
    else
        mainRule = !main.IsInvalid() && !complementary.IsInvalid() && main <= complementary;
    Text(ChosenAlternative) = mainRule ? u"1" : u"2";
    Num(LowestValue) = mainRule ? main : complementary;
}

bool CBlk020::ConfirmEdit(CellId id)
{
    // The callback ends the imported state: the flag is cleared before Recalculate, which then
    // computes the year rows again.
    return CBlkData2::ConfirmEdit(id) && ConfirmEditOfImported(id, Num(ImportFlag), [this] {
               Num(ImportFlag) = 0;
               SetComputedCellsLocked(false);
               Recalculate(wholeBlock);
           });
}

// The flag has to be set before ImportAssetRecord, whose Recalculate would otherwise replace the
// imported lowest values of the year rows.
void CBlk020::SetImportMode(bool on)
{
    Num(ImportFlag) = on ? 1 : 0;
}

// The register writes its numbers with a decimal point; an empty text leaves the cell empty.
void CBlk020::ImportAssetRecord(const AssetRecord& record)
{
    const auto take = [this](CellId id, const QString& text) { Num(id).Parse(text, u'.'); };
    SetCellText(HeaderCell::Title, record.title);
    SetComputedCellsLocked(true);
    GetBooks().closing.SetModified();
    take(OpeningResidual, record.openingResidual);
    take(Acquisitions, record.acquisitions);
    take(SaleProceeds, record.saleProceeds);
    take(Grants, record.grants);
    // ComputeMainRule subtracts these two, so their signs are turned: -500 becomes 500. The grants
    // of the year rows need no such turn, as Magnitude drops their sign.
    for (const CellId negated : {SaleProceeds, Grants})
        Num(negated) = CNum0NegatedKeepEmpty(Num(negated));
    take(ResidualAmount, record.residualAmount);
    take(MainRulePercent, record.mainRulePercent);
    take(MainRuleValue, record.mainRuleValue);
    for (size_t row = 0; row < std::size(yearRows); ++row) {
        const AssetRecord::Year& year = record.years[row];
        if (!year.present)
            continue;
        take(yearRows[row].remaining, year.remaining);
        take(yearRows[row].grants, year.grants);
        take(yearRows[row].basis, year.basis);
        take(yearRows[row].percent, year.percent);
        take(yearRows[row].lowest, year.lowest);
    }
    take(ComplementaryValue, record.complementaryValue);
    Text(ChosenAlternative) = record.rule == mainRuleName ? u"1" : u"2";
    take(LowestValue, record.lowestValue);
    Recalculate(wholeBlock);
    SetModified();
}

void CBlk020::GetLinkedNumber(BlockKind asker, int request, CNum& amount) const
{
    // In all other cases the asker gets an empty amount, not 0.
    if (Check(HandsOverToLiquidity).GetValue() && asker == BlockKind::Blk040 && request == lowestValueRequest)
        amount = CNum2Rounded(Num(LowestValue));
    else
        amount.SetEmpty();
}

void CBlk020::CheckClosing(CCheckList& findings)
{
    CheckAppendixAgainstLedger(findings, *this);
}

// The rows of the complementary rule move down a year, and the percentages keep their yearly steps.
void CBlk020::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    ClearCells({OpeningResidual, ResidualAmount, Acquisitions, SaleProceeds, Grants, MainRuleValue});
    // Going from the oldest row upwards, each row is copied before it is overwritten, and the
    // oldest figures drop out. The percentages are left to RollComplementaryPercentages.
    for (size_t row = 4; row >= 1; --row)
        for (const CellId YearRow::*column : {&YearRow::remaining, &YearRow::grants, &YearRow::lowest, &YearRow::basis})
            Num(yearRows[row].*column) = Num(yearRows[row - 1].*column);
    ClearCells({yearRows[0].remaining, yearRows[0].grants, yearRows[0].lowest, yearRows[0].basis});
    Recalculate(wholeBlock);
    Text(ChosenAlternative) = QString();
    Num(LowestValue).SetEmpty();
    // The new period must be taken first, as GetYearFraction(1) reads its dates and sets the main
    // rule percentage from them.
    TakeCurrentPeriod();
    RollComplementaryPercentages(complementaryStep * GetYearFraction(1));
    Recalculate(wholeBlock);
    GetLinkedSourceBlock();
}

bool CBlk020::WriteExtraState(CPCacheFile& file) const
{
    if (!CBlkData2::WriteExtraState(file))
        return false;
    // The order and the decimal point must match ReadExtraState.
    for (const CNum2& percent : storedPercentages)
        WriteCountedText(file, percent.ToText(NumberMode::Plain, u'.'));
    return true;
}

bool CBlk020::ReadExtraState(CPCacheFile& file)
{
    if (!CBlkData2::ReadExtraState(file))
        return false;
    if (!IsFormatOlderThan(file, firstStoredPercentagesVersion))
        for (CNum2& percent : storedPercentages)
            percent.Parse(ReadCountedText(file), u'.');
    return true;
}
