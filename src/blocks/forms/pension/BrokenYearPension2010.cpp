/*
 * Computes the special payroll tax and the yield tax of a broken fiscal year, working from the
 * back pages forward: the premiums of page 2 and the yield tax of page 3 come first, and page 1
 * then gathers the premiums into the tax bases. SetUpPeriods fills texts, months and rates from
 * the fiscal year's dates and UpdateYearLengthFactors the share of the year; Recalculate reads
 * both, so UpdateForFiscalYear runs them in that order. Two values live outside the cells: the
 * declaration item set aside at the turn of the year, and the format version of a file just read,
 * which ConvertOldVersion uses up.
 */
#include "blocks/forms/pension/BrokenYearPension2010.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/forms/pension/BrokenYearPeriods.h"
#include "closing/model/Books.h"

using namespace pension;
using namespace Qt::StringLiterals;

namespace {

// Page 1.
constexpr CellId FiscalYearText = 1000, PeriodText = 1010, ForaPremiums = 1020, UnpaidForaPremiums = 1030, AccruedForaDebt = 1040,
                 ItpFee = 1050, OpeningDate = 1120, OpeningProvision = 1130, YieldRate = 1140, YearShare = 1150, Dissolution = 1160,
                 ProvisionDeduction = 1170, LastYearNegative = 1190, TotalBase = 1200, TaxBaseA = 1210, TaxBaseB = 1220, TaxRate = 1230,
                 TotalTax = 1240, DebitA = 1250, CreditA = 1260, DebitB = 1280, CreditB = 1290, TaxB = 1300, ItemChange = 1320;
// Typed amounts that go into tax base A as they stand. LastYearNegative is typed as well but is
// kept out of the list, because it is deducted.
constexpr CellId typedRows[] = {1060, 1070, 1080, 1090, 1100, 1110, 1180};

// Page 2.
constexpr CellId BrokenYearText = 3110, FirstPeriod = 3120, SecondPeriod = 3220, WageAdjustment = 3315, WageSumPeriod = 3320,
                 WageSum = 3330, UnpaidPremiums = 3340, PaidPeriod = 3350, Paid = 3360, AccruedWages = 3460, AccruedDebt = 3540,
                 ItpPeriod = 3550, ItpPaid = 3560, FirstItpPeriod = 3570, SecondItpPeriod = 3690, ItpTotal = 3790, ItpTotalPeriod = 3800;
// Stored by files of format version 104 and older, whose unpaid premiums it adds to.
constexpr CellId OldUnpaidPremiums = 3210;
// The accrued wages lie in two pairs, below and above the cap. All four cells add up to
// AccruedWages, while each pair is the wage base for its own rows of accruedRows.
constexpr CellId accruedBelow[] = {3370, 3410}, accruedAbove[] = {3390, 3430};

// Page 3.
constexpr CellId PageTwoHeader = 3000, PageThreeHeader = 2000, YieldOpeningDate = 2110, YieldProvision = 2120, YieldProvisionRate = 2130,
                 YieldDissolution = 2140, YieldBase = 2150, YieldBaseCopy = 2160, YieldTaxRate = 2170, YieldOnProvision = 2180,
                 ForeignValue = 2190, ForeignRate = 2200, ForeignBase = 2210, ForeignTaxBase = 2220, ForeignTaxRate = 2230,
                 ForeignTax = 2240, Added = 2250, Prepaid = 2260, YieldDebt = 2270, YieldDebit = 2280, YieldCredit = 2290;

// Three pairs, debit before credit. GetLedgerDifference sets a tax against each pair, so a new
// pair needs its amount there as well.
constexpr CellId postingAccounts[] = {DebitA, CreditA, DebitB, CreditB, YieldDebit, YieldCredit};

// Wage sum times rate; the premium waiver has no rate in the rate file.
struct PremiumRow {
    // The ids of the cells, not their amounts. For a waiver row the constant is not looked up,
    // since SetUpPeriods sets its rate to 0; it is named all the same because it stands before the
    // flag in the initialiser.
    CellId wages, rate, premium;
    Constant constant;
    bool waiver = false;
};
// The first index is the calendar-year part: 0 takes the rates of the start year, 1 those of the
// end year. SetUpPeriods pairs the same index with its array of years, so the two orders must
// agree.
constexpr PremiumRow foraRows[2][3] = {
    {{3130, 3135, 3140, Constant::AgreedPensionBelowCap},
     {3150, 3160, 3170, Constant::AgreedPensionAboveCap},
     {3180, 3190, 3200, Constant::AgreedPensionBelowCap, true}},
    {{3230, 3240, 3250, Constant::AgreedPensionBelowCap},
     {3260, 3270, 3280, Constant::AgreedPensionAboveCap},
     {3290, 3300, 3310, Constant::AgreedPensionBelowCap, true}},
};
// The final premiums on the accrued wages, at the closing date's rates: below the cap, above it, and the waiver on the wages below.
struct AccruedRow {
    // The flag for below chooses which pair of accrued wages the rate is applied to; a waiver row
    // counts on the wages below the cap.
    CellId rate, premium;
    Constant constant;
    bool below, waiver = false;
};
// Recalculate adds up the premium cells of these rows by their literal ids, so a changed or added
// row must be changed there too.
constexpr AccruedRow accruedRows[] = {{3480, 3490, Constant::AgreedPensionBelowCap, true},
                                      {3500, 3510, Constant::AgreedPensionAboveCap, false},
                                      {3520, 3530, Constant::AgreedPensionBelowCap, true, true}};

// A calendar-year part of the ITP premiums: the TGL premium of employees times months, and the two risk premiums.
struct ItpPart {
    // The TGL premium and both risk premiums are taken off the paid ITP premiums, whereas the
    // adjustment is added and therefore carries its own sign.
    CellId employees, months, kronor, tgl;
    PremiumRow risks[2];
    CellId adjustment;
};
constexpr ItpPart itpParts[] = {
    {3580, 3590, 3600, 3610, {{3620, 3630, 3640, Constant::Spp}, {3650, 3660, 3670, Constant::SppBase}}, 3680},
    {3700, 3710, 3720, 3730, {{3735, 3740, 3750, Constant::Spp}, {3755, 3760, 3770, Constant::SppBase}}, 3780},
};

constexpr int rateDecimals4 = 4;
constexpr int lastVersionWithOldUnpaidPremiums = 104;
// Files below this version get their period texts, months and rates filled in when they are
// converted.
constexpr int firstVersionWithPeriods = 197;

// The last day that the first calendar-year part can reach.
CPDate EndOfYear(const CPDate& date)
{
    return {date.GetYear(), 12, 31};
}

} // namespace

// Cells marked ReadOnly get their values from SetUpPeriods or UpdateYearLengthFactors. Those
// marked Computed get theirs from Recalculate, apart from the header copies, which
// CopyHeaderToExtraPages fills.
CBlk021NB_2010::CBlk021NB_2010(const BlockSetup& setup) : PensionFormBase(setup, postingAccounts)
{
    DeclareCells({cell::Text(FiscalYearText).ReadOnly(), cell::Text(PeriodText).ReadOnly(), cell::Date(OpeningDate).ReadOnly(),
                  cell::Whole(OpeningProvision), cell::Amount(YieldRate).ReadOnly(), cell::Amount(YearShare).ReadOnly(),
                  cell::Date(Dissolution), cell::Whole(LastYearNegative), cell::Amount(TaxRate).ReadOnly()});
    for (const CellId id : typedRows)
        DeclareCells({cell::Whole(id)});
    for (const CellId id : {ForaPremiums, UnpaidForaPremiums, AccruedForaDebt, ItpFee, ProvisionDeduction, TotalBase, TaxBaseA, TaxBaseB,
                            TotalTax, PayrollTax, TaxB, DeclarationItem, ItemChange})
        DeclareCells({cell::Whole(id).Computed()});
    for (const CellId id : postingAccounts)
        DeclareCells({cell::Account(id)});

    for (const CellId id :
         {BrokenYearText, FirstPeriod, SecondPeriod, WageSumPeriod, PaidPeriod, ItpPeriod, FirstItpPeriod, SecondItpPeriod, ItpTotalPeriod})
        DeclareCells({cell::Text(id).ReadOnly()});
    for (const auto& part : foraRows)
        for (const PremiumRow& row : part)
            DeclareCells({cell::Whole(row.wages), cell::Amount(row.rate).ReadOnly(), cell::Whole(row.premium).Computed()});
    for (const CellId id : {WageAdjustment, UnpaidPremiums, 3370, 3390, 3410, 3430, ItpPaid})
        DeclareCells({cell::Whole(id)});
    // Hidden but still declared, since ConvertOldVersion reads its amount after an old file has
    // been loaded and then empties it.
    DeclareCells({cell::Whole(OldUnpaidPremiums).Hidden()});
    for (const CellId id : {WageSum, Paid, AccruedWages, AccruedDebt, ItpTotal})
        DeclareCells({cell::Whole(id).Computed()});
    for (const AccruedRow& row : accruedRows)
        DeclareCells({cell::Decimal(row.rate, rateDecimals4).ReadOnly(), cell::Whole(row.premium).Computed()});
    for (const ItpPart& part : itpParts) {
        // The months stay open for entry, but what the user types lasts until SetUpPeriods runs
        // again and writes its own count.
        DeclareCells({cell::Int(part.employees, 100), cell::Int(part.months, 100), cell::Amount(part.kronor).ReadOnly(),
                      cell::Whole(part.tgl).Computed(), cell::Whole(part.adjustment)});
        for (const PremiumRow& row : part.risks)
            DeclareCells({cell::Whole(row.wages), cell::Amount(row.rate).ReadOnly(), cell::Whole(row.premium).Computed()});
    }

    DeclareCells({cell::Date(YieldOpeningDate).ReadOnly(), cell::Whole(YieldProvision), cell::Amount(YieldProvisionRate).ReadOnly(),
                  cell::Date(YieldDissolution), cell::Amount(YieldTaxRate).ReadOnly(), cell::Whole(ForeignValue),
                  cell::Amount(ForeignRate).ReadOnly(), cell::Whole(ForeignTaxBase), cell::Amount(ForeignTaxRate).ReadOnly(),
                  cell::Whole(Added), cell::Whole(Prepaid)});
    for (const CellId id : {YieldBase, YieldBaseCopy, YieldOnProvision, ForeignBase, ForeignTax, YieldDebt, YieldTax})
        DeclareCells({cell::Whole(id).Computed()});
    for (const CellSpec& spec : BrokenYearHeaderCells(PageTwoHeader))
        RegisterBlockCell(spec);
    for (const CellSpec& spec : HeaderCopyCells(PageThreeHeader))
        RegisterBlockCell(spec);
}

void CBlk021NB_2010::OnCreated()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    const std::pair<CellId, int> proposals[] = {{DebitA, 7533},  {CreditA, 2514},    {DebitB, 7532},
                                                {CreditB, 2943}, {YieldDebit, 7550}, {YieldCredit, 2944}};
    for (const auto& [id, base] : proposals)
        accounts.FillUniqueAccountOfBaseAccount(Int(id), base);
    // Comes after the accounts, because it ends in a full Recalculate, which begins by checking
    // them.
    RefreshFromClosingData();
}

void CBlk021NB_2010::CopyHeaderToExtraPages()
{
    CopyBrokenYearHeader(*this, PageTwoHeader, 1);
    CopyHeaderToPage(*this, PageThreeHeader, 2);
}

// Each rate belongs to a certain year. The payroll tax, the yield rates and the foreign insurance
// rate are those of the start year; the accrued premiums and the tax on the foreign base those of
// the end year; the Fora and ITP parts each take their own year.
void CBlk021NB_2010::SetUpPeriods()
{
    // A locked closing keeps the periods and rates it has, even if the dates can no longer be
    // used.
    if (GetBooks().closing.IsLocked(LockScope::Closing))
        return;
    const YearDates dates = FiscalYearDates(*this);
    // Empties the values instead of leaving those of the earlier dates beside a year that cannot
    // be used.
    if (!dates.IsUsable()) {
        ClearPeriods();
        return;
    }
    const CPDate& start = dates.start;
    const CPDate& end = dates.end;
    const int startYear = start.GetYear(), endYear = end.GetYear();
    // This text ends at the end of the books' year, while the other period texts end at the date
    // that FiscalYearDates gives.
    Text(FiscalYearText) = JoinPeriodText(start, CPDate(GetBooks().closing.ThisYear().end));
    Text(PeriodText) = JoinPeriodText(start, end);
    Num(YieldRate) = Rate(*this, Constant::YieldRate, startYear);
    Num(YieldProvisionRate) = PensionFundsYieldRate(*this, startYear);
    Num(TaxRate) = Rate(*this, Constant::PayrollTax, startYear);
    Date(OpeningDate) = start;
    Date(YieldOpeningDate) = start;
    Text(BrokenYearText) = Text(FiscalYearText);
    for (const CellId id : {WageSumPeriod, PaidPeriod, ItpPeriod, ItpTotalPeriod})
        Text(id) = JoinPeriodText(start, end);
    // The first part ends on 31 December or on the closing date, whichever comes first. For
    // 2010-05-01 to 2011-04-30 the parts are 2010-05-01 - 2010-12-31 and 2011-01-01 - 2011-04-30.
    Text(FirstPeriod) = JoinPeriodText(start, EndOfYear(start) < end ? EndOfYear(start) : end);
    Text(FirstItpPeriod) = Text(FirstPeriod);
    const bool oneCalendarYear = dates.IsOneCalendarYear();
    // The second part runs to the closing date even if another new year lies in between, and takes
    // the rates of the end year throughout.
    Text(SecondPeriod) = oneCalendarYear ? QString() : JoinPeriodText(CPDate(startYear + 1, 1, 1), end);
    Text(SecondItpPeriod) = Text(SecondPeriod);

    // The premium waiver asks the rate file for a rate that it does not name, and so is 0.
    const int years[] = {startYear, endYear};
    for (size_t part = 0; part < 2; ++part)
        for (const PremiumRow& row : foraRows[part])
            Num(row.rate) = row.waiver ? CNum2(0) : Rate(*this, row.constant, years[part]);
    for (const AccruedRow& row : accruedRows)
        Num(row.rate) = row.waiver ? CNum2(0) : CNum2(Rate(*this, row.constant, endYear));

    // Both the first and the last month count: 1 March to 31 August gives 8 - 3 + 1 = 6 months,
    // and the second part has none.
    if (oneCalendarYear) {
        Int(itpParts[0].months) = end.GetMonth() - start.GetMonth() + 1;
        Int(itpParts[1].months).SetEmpty();
    } else {
        // The start month counts as a whole month: a start in May gives 13 - 5 = 8 months up to
        // December, and a closing in April then gives the second part 4.
        Int(itpParts[0].months) = 13 - start.GetMonth();
        Int(itpParts[1].months) = MonthsAfterFirstNewYear(start, end);
    }
    for (size_t part = 0; part < 2; ++part) {
        Num(itpParts[part].kronor) = Rate(*this, Constant::TglPerMonth, years[part]);
        for (const PremiumRow& row : itpParts[part].risks)
            Num(row.rate) = Rate(*this, row.constant, years[part]);
    }
    Num(ForeignRate) = ForeignCapitalInsuranceRate(*this, startYear);
    Num(ForeignTaxRate) = Rate(*this, Constant::YieldTax, endYear);
}

// Typed wages, employees and amounts are left alone, so the premiums can be computed again once
// the dates are usable. YearShare and YieldTaxRate are missing from the list because
// SetBrokenYearFactors empties them for the same dates.
void CBlk021NB_2010::ClearPeriods()
{
    ClearCells({YieldRate, YieldProvisionRate, TaxRate, OpeningDate, YieldOpeningDate, BrokenYearText, FirstPeriod, SecondPeriod,
                WageSumPeriod, PaidPeriod, ItpPeriod, FirstItpPeriod, SecondItpPeriod, ItpTotalPeriod, ForeignRate, ForeignTaxRate});
    for (const auto& part : foraRows)
        for (const PremiumRow& row : part)
            Num(row.rate).SetEmpty();
    for (const AccruedRow& row : accruedRows)
        Num(row.rate).SetEmpty();
    for (const ItpPart& part : itpParts) {
        ClearCells({part.months, part.kronor});
        for (const PremiumRow& row : part.risks)
            Num(row.rate).SetEmpty();
    }
}

// Separate from SetUpPeriods, since a new dissolution date changes the share of the year but
// neither periods nor the other rates.
void CBlk021NB_2010::UpdateYearLengthFactors()
{
    SetBrokenYearFactors(*this, YearShare, Dissolution, YieldTaxRate);
}

// The order follows the dependencies: Fora, ITP and yield tax before page 1, which copies their
// results. The changed cell matters just for the mirrored dates and provisions, the accounts and
// the proposed foreign tax base; everything else is computed anew each time.
void CBlk021NB_2010::Recalculate(CellId changed)
{
    CheckPostingAccounts(changed);
    // The dissolution date stands on pages 1 and 3 and must be the same on both. YearShare depends
    // on it and has to be renewed before the provision deduction is computed further down.
    if (changed == Dissolution || changed == YieldDissolution) {
        Date(changed == Dissolution ? YieldDissolution : Dissolution) = Date(changed);
        UpdateYearLengthFactors();
    }
    // The provision is one amount on two pages; its yield tax is taken from it as the user left it.
    if (changed == OpeningProvision)
        Num(YieldProvision) = Num(OpeningProvision);
    else if (changed == YieldProvision)
        Num(OpeningProvision) = Num(YieldProvision);

    CNum2 wages = Sum({WageAdjustment});
    for (const auto& part : foraRows)
        for (const PremiumRow& row : part) {
            Num(row.premium) = PercentOf(Num(row.rate), Num(row.wages));
            wages = wages + Num(row.premium);
        }
    // Holds the premiums and the adjustment, not the wages they are computed on.
    Num(WageSum) = wages;
    Num(Paid) = Sum({WageSum, UnpaidPremiums});
    // The estimate on accrued wages rounds its premiums, unlike the rest of the form.
    Num(AccruedWages) = Sum(accruedBelow) + Sum(accruedAbove);
    const CNum2 below = Sum(accruedBelow), above = Sum(accruedAbove);
    // Accrued wages of 100 333 at 4.5 % make 4 514.985, which becomes 4 515 here where cutting
    // would give 4 514.
    for (const AccruedRow& row : accruedRows)
        Num(row.premium).SetRoundedToWhole(Num(row.rate).ToDouble() * (row.below ? below : above).ToDouble() / 100);
    Num(AccruedDebt) = Sum({3490, 3510, 3530});

    // Starts from the premiums paid and goes through both parts: 50 000 paid, less TGL of 1 200
    // and risk premiums of 3 000 and 800, plus an adjustment of 500, leaves 45 500.
    CNum2 itp = Sum({ItpPaid});
    for (const ItpPart& part : itpParts) {
        // Employees times months times kronor, cut to whole kronor: 3 employees for 8 months at
        // 45.50 make 1 092.
        Num(part.tgl).SetTruncatedToWhole(double(Int(part.employees).GetValue()) * Int(part.months).GetValue() *
                                          Num(part.kronor).ToDouble());
        itp = itp - Num(part.tgl) + Num(part.adjustment);
        for (const PremiumRow& row : part.risks) {
            Num(row.premium) = PercentOf(Num(row.rate), Num(row.wages));
            itp = itp - Num(row.premium);
        }
    }
    Num(ItpTotal) = itp;

    // The share of the year is taken uncut from the dates and without the 85 % that YearShare
    // includes. For a full year, 1 234 567 at 3 % gives 37 037, which the next step cuts to 37
    // 000.
    Num(YieldBase).SetTruncatedToWhole(Num(YieldProvision).ToDouble() * Num(YieldProvisionRate).ToDouble() * 0.01 *
                                       YieldShareOfBrokenYear(*this, YieldDissolution));
    TruncateToHundreds(Num(YieldBase));
    Num(YieldBaseCopy) = Num(YieldBase);
    Num(YieldOnProvision) = PercentOf(Num(YieldTaxRate), Num(YieldBaseCopy));
    Num(ForeignBase) = PercentOf(Num(ForeignRate), Num(ForeignValue));
    TruncateToHundreds(Num(ForeignBase));
    // The computed base is a proposal. It replaces the taxed base when the insurance value itself
    // changes, so that an amount the user has typed over it survives every other recalculation.
    if (changed == ForeignValue)
        Num(ForeignTaxBase) = Num(ForeignBase);
    Num(ForeignTax) = PercentOf(Num(ForeignTaxRate), Num(ForeignTaxBase));
    // Covers the foreign insurance and the typed addition less what is prepaid; the tax on the
    // provision joins it in YieldTax.
    Num(YieldDebt) = Sum({ForeignTax, Added}) - Sum({Prepaid});
    Num(YieldTax) = Sum({YieldOnProvision, YieldDebt});

    Num(ForaPremiums) = Num(Paid);
    // The unpaid premiums are already part of Paid and so of base A. With the sign turned they go
    // into base B: 10 000 unpaid raises A and lowers B by the same amount, and the total base
    // stays put.
    Num(UnpaidForaPremiums) = CNum2(0) - CNum2(Num(UnpaidPremiums));
    Num(AccruedForaDebt) = Num(AccruedDebt);
    Num(ItpFee) = Num(ItpTotal);
    Num(ProvisionDeduction)
        .SetTruncatedToWhole(Num(OpeningProvision).ToDouble() * Num(YieldRate).ToDouble() * Num(YearShare).ToDouble() * 0.0001);
    // YieldRate and YearShare are both percentages, hence the factor 0.0001 in the deduction
    // above: 1 000 000 at 3 and 85 gives 25 500. It lowers base A, as does last year's negative
    // base.
    const CNum2 deducted = Sum({ProvisionDeduction, LastYearNegative});
    Num(TaxBaseB) = Sum({AccruedForaDebt, UnpaidForaPremiums});
    Num(TaxBaseA) = Sum({ForaPremiums, ItpFee}) + Sum(typedRows) - deducted;
    Num(TotalBase) = Sum({TaxBaseA, TaxBaseB});
    // Tax is taken on the total and on A, and B gets what is left, so that the two parts always
    // add up to the total.
    Num(TotalTax) = NoNegativeTax(PercentOf(Num(TaxRate), Num(TotalBase)));
    Num(PayrollTax) = NoNegativeTax(PercentOf(Num(TaxRate), Num(TaxBaseA)));
    // With A at -20 000, B at 50 000 and a rate of 25 %, the total is 7 500, A has no tax and B
    // gets 7 500. With A at 50 000 and B at -20 000, A has 12 500 and B gets -5 000.
    Num(TaxB) = Sum({TotalTax}) - Sum({PayrollTax});
    Num(DeclarationItem) = Num(TaxB);
    Num(ItemChange) = Num(DeclarationItem);

    // Sent at the end of every recalculation, so that the tax calculation follows each edit of the
    // form.
    SendPayrollTaxToTaxCalculation(true);
    SendYieldTaxToTaxCalculation(true);
}

void CBlk021NB_2010::SendPayrollTaxToTaxCalculation(bool recalculate) const
{
    // The namespace is needed: inside the class the bare name means this method and hides the
    // shared function.
    pension::SendPayrollTaxToTaxCalculation(*this, Num(PayrollTax), recalculate);
}

void CBlk021NB_2010::SendYieldTaxToTaxCalculation(bool recalculate) const
{
    pension::SendYieldTaxToTaxCalculation(*this, Num(YieldTax), recalculate);
}

void CBlk021NB_2010::UpdateForFiscalYear()
{
    SetUpPeriods();
    UpdateYearLengthFactors();
    // No single cell has changed, so the mirrored cells and a typed foreign tax base are left as
    // they are.
    Recalculate(wholeBlock);
}

void CBlk021NB_2010::RefreshFromClosingData()
{
    UpdateForFiscalYear();
}

LedgerDifferences CBlk021NB_2010::GetLedgerDifference()
{
    // In each pair the amount comes first, then the credit account, then the debit account.
    constexpr PostingPair pairs[] = {{PayrollTax, CreditA, DebitA}, {TaxB, CreditB, DebitB}, {YieldTax, YieldCredit, YieldDebit}};
    return PostingDifferences(*this, pairs);
}

// Feeds the check for missing rates. The years must match those used in SetUpPeriods and
// SetBrokenYearFactors, so a constant moved to another year there must be moved here too.
std::vector<RateOfYear> CBlk021NB_2010::RatesFromFile() const
{
    const YearDates dates = FiscalYearDates(*this);
    // Without usable dates there is no year to ask for, and no rate is reported as missing.
    if (!dates.IsUsable())
        return {};
    const int startYear = dates.start.GetYear(), endYear = dates.end.GetYear();
    std::vector<RateOfYear> read{
        PensionFundsYieldRateFromFile(startYear), {Constant::PayrollTax, startYear}, {Constant::YieldRate2, startYear}};
    for (const int year : {startYear, endYear})
        for (const Constant constant :
             {Constant::AgreedPensionBelowCap, Constant::AgreedPensionAboveCap, Constant::TglPerMonth, Constant::Spp, Constant::SppBase})
            read.push_back({constant, year});
    read.push_back({Constant::YieldTax, endYear});
    if (const auto capitalYield = ForeignCapitalInsuranceRateFromFile(*this))
        read.push_back(*capitalYield);
    return read;
}

void CBlk021NB_2010::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
    CheckAppendixAgainstLedger(findings, *this);
    CheckPayrollTaxAppendixType(findings, *this);
    // Skipped when the cell is empty and its value 0; an account entered as 0 is still checked.
    if (const CBlkInt& account = Int(DebitB); account.GetValue() != 0 || !account.IsEmpty())
        CheckAppendixAccountDifference(findings, *this, Num(TaxB), account.GetValue());
}

// Everything is typed anew, the accounts too; a negative basis is deducted next year, and the declaration item is set aside for 123.
void CBlk021NB_2010::ClearForNewYear()
{
    // This and the declaration item must be read before the cells are emptied below.
    const CNum2 negativeBase = NegativeBaseCarried(Num(TotalBase));
    carriedDeclarationItem = CNum0(Num(DeclarationItem));
    CBlkData2::ClearForNewYear();
    // Spared are the ids outside the form's own range and, in both header copies, the status and
    // the fields from the first balance caption to the account.
    const auto kept = [](CellId id) {
        return id < FiscalYearText || id >= HeaderCell::PreparedBy || id == UnpaidForaPremiums || id == PageThreeHeader + 10 ||
               (id >= PageThreeHeader + 60 && id <= PageThreeHeader + 100) || id == PageTwoHeader + 10 ||
               (id >= PageTwoHeader + 60 && id <= PageTwoHeader + 100);
    };
    for (const auto& [id, cell] : GetCells())
        if (!kept(id))
            cell->Clear();
    // Set after the loop, which would otherwise empty it again.
    Num(LastYearNegative) = negativeBase;
}

std::vector<CBlkData2::TaxExportAmount> CBlk021NB_2010::GetTaxExportAmounts() const
{
    // The bases are exported, not the taxes on them; the company type is passed along for the
    // choice of rows.
    return EarlierTaxReturnRows(GetBooks().company.KundTyp, Num(TaxBaseA), Num(YieldBase), Num(ForeignBase));
}

bool CBlk021NB_2010::ReadExtraState(CPCacheFile& file)
{
    // Kept until ConvertOldVersion runs; -1 stands for no file read.
    readVersion = file.GetFormatVersion();
    return CBlkData2::ReadExtraState(file);
}

// Files of format version 104 and older kept part of the unpaid premiums in a cell of their own.
void CBlk021NB_2010::ConvertOldVersion()
{
    if (readVersion < 0)
        return;
    // Resetting the version makes a second call return at once, so one file is converted once.
    const int version = std::exchange(readVersion, -1);
    // An unpaid premium of 4 000 and an old one of 1 500 become 5 500. The old cell is emptied so
    // that the amount does not remain in two places.
    if (version <= lastVersionWithOldUnpaidPremiums) {
        Num(UnpaidPremiums) = Sum({UnpaidPremiums, OldUnpaidPremiums});
        Num(OldUnpaidPremiums).SetEmpty();
    }
    // A file of version 104 or older passes through both steps.
    if (version < firstVersionWithPeriods)
        SetUpPeriods();
    // Brings the merged premiums and the new rates into the sums and sends the taxes on.
    Recalculate(wholeBlock);
}
