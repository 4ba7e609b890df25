/*
 * Computes the payroll tax on the year's pension costs and the yield tax on the opening provision
 * and foreign insurance, for both pages in one pass. The base class brings in rates and dates
 * through FillYearValues and UpdateYearLengthFactors; Recalculate reads them back from the cells,
 * so they must be in place before it runs. The ITP fee of page 2 feeds the bases of page 1, and
 * both finished taxes go on to the tax calculation.
 */
#include "blocks/forms/pension/PensionCosts2010.h"

#include "Util/PUtil/values/Format.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/forms/pension/PensionShared.h"
#include "closing/model/Books.h"

using namespace pension;

namespace {

// ClearForNewYear goes by these numbers: it keeps ids below Period and from HeaderCell::PreparedBy
// up, so an amount that the new year must empty needs a number between them.
enum : CellId {
    Period = 1000,
    PeriodText = 1010,
    ForaPaid = 1020,
    ForaFinalPremium = 1030,
    ForaStandardDebt = 1040,
    ItpFee = 1050,
    ItpK = 1060,
    OtherInsurances = 1070,
    ForeignInsurances = 1080,
    Foundation = 1090,
    Transferred = 1100,
    ProvisionChange = 1110,
    OpeningDate = 1120,
    OpeningProvision = 1130,
    YieldRate = 1140,
    YearShare = 1150,
    Dissolution = 1160,
    ProvisionDeduction = 1170,
    OtherPensions = 1180,
    LastYearNegative = 1190,
    TotalBase = 1200,
    TaxBaseA = 1210,
    TaxBaseB = 1220,
    TaxRate = 1230,
    TotalTax = 1240,
    DebitA = 1250,
    CreditA = 1260,
    DebitB = 1280,
    CreditB = 1290,
    TaxB = 1300,
    ItemChange = 1320,
    PageTwoYear = 1325,
    ItpPremiums = 1330,
    Employees = 1340,
    Months = 1350,
    TglPremium = 1360,
    TglDeduction = 1370,
    WagesBelow = 1380,
    RateBelow = 1390,
    DeductionBelow = 1400,
    WagesAbove = 1410,
    RateAbove = 1420,
    DeductionAbove = 1430,
    RiskAdjustment = 1440,
    SumYear = 1450,
    ItpTotal = 1460,
    HeaderCopy = 2000,
    YieldOpeningDate = 2110,
    YieldProvision = 2120,
    YieldProvisionRate = 2130,
    YieldDissolution = 2140,
    YieldBase = 2150,
    YieldBaseCopy = 2160,
    YieldTaxRate = 2170,
    YieldOnProvision = 2180,
    ForeignValue = 2190,
    ForeignRate = 2200,
    ForeignBase = 2210,
    ForeignTaxBase = 2220,
    ForeignTaxRate = 2230,
    ForeignTax = 2240,
    Added = 2250,
    Prepaid = 2260,
    YieldDebt = 2270,
    YieldDebit = 2280,
    YieldCredit = 2290,
};

// The base class keeps a span over this array, not a copy, so the array must outlive the forms; at
// namespace scope it does.
constexpr CellId postingAccounts[] = {DebitA, CreditA, DebitB, CreditB, YieldDebit, YieldCredit};

// A cell added here enters both TotalBase and TaxBaseA. The deductions are not in the list, since
// Recalculate subtracts them from the sum.
constexpr CellId baseA[] = {ForaPaid,    ItpFee,          ItpK,         OtherInsurances, ForeignInsurances, Foundation,
                            Transferred, ProvisionChange, OtherPensions};
constexpr CellId baseB[] = {ForaFinalPremium, ForaStandardDebt};

} // namespace

CBlk021NH_2010::CBlk021NH_2010(const BlockSetup& setup) : PensionCostsForm(setup, postingAccounts)
{
    DeclareCells({cell::Text(Period).ReadOnly(), cell::Text(PeriodText).ReadOnly(), cell::Whole(ForaPaid), cell::Whole(ForaFinalPremium),
                  cell::Whole(ForaStandardDebt), cell::Whole(ItpFee).ReadOnly(), cell::Whole(ItpK), cell::Whole(OtherInsurances),
                  cell::Whole(ForeignInsurances), cell::Whole(Foundation), cell::Whole(Transferred), cell::Whole(ProvisionChange),
                  cell::Date(OpeningDate).ReadOnly(), cell::Whole(OpeningProvision), cell::Amount(YieldRate).ReadOnly(),
                  cell::Amount(YearShare).ReadOnly(), cell::Date(Dissolution), cell::Whole(ProvisionDeduction).ReadOnly(),
                  cell::Whole(OtherPensions), cell::Whole(LastYearNegative), cell::Whole(TotalBase).ReadOnly(),
                  cell::Amount(TaxRate).ReadOnly(), cell::Whole(TotalTax).ReadOnly(), cell::Whole(TaxBaseA).ReadOnly(),
                  cell::Whole(TaxBaseB).ReadOnly(), cell::Account(DebitA), cell::Account(CreditA), cell::Whole(PayrollTax).ReadOnly(),
                  cell::Account(DebitB), cell::Account(CreditB), cell::Whole(TaxB).ReadOnly(), cell::Whole(DeclarationItem).ReadOnly(),
                  cell::Whole(ItemChange).ReadOnly(),
                  // Page 2
                  cell::Int(PageTwoYear, 9999).ReadOnly(), cell::Whole(ItpPremiums), cell::Int(Employees, 100), cell::Int(Months, 100),
                  cell::Amount(TglPremium).ReadOnly(), cell::Whole(TglDeduction).ReadOnly(), cell::Whole(WagesBelow),
                  cell::Amount(RateBelow).ReadOnly(), cell::Whole(DeductionBelow).ReadOnly(), cell::Whole(WagesAbove),
                  cell::Amount(RateAbove).ReadOnly(), cell::Whole(DeductionAbove).ReadOnly(), cell::Whole(RiskAdjustment),
                  cell::Int(SumYear, 9999).ReadOnly(), cell::Whole(ItpTotal).ReadOnly(), cell::Date(YieldOpeningDate).ReadOnly(),
                  cell::Whole(YieldProvision), cell::Amount(YieldProvisionRate).ReadOnly(), cell::Date(YieldDissolution),
                  cell::Whole(YieldBase).ReadOnly(), cell::Whole(YieldBaseCopy).ReadOnly(), cell::Amount(YieldTaxRate).ReadOnly(),
                  cell::Whole(YieldOnProvision).ReadOnly(), cell::Whole(ForeignValue), cell::Amount(ForeignRate).ReadOnly(),
                  cell::Whole(ForeignBase).ReadOnly(), cell::Whole(ForeignTaxBase), cell::Amount(ForeignTaxRate).ReadOnly(),
                  cell::Whole(ForeignTax).ReadOnly(), cell::Whole(Added), cell::Whole(Prepaid), cell::Whole(YieldDebt).ReadOnly(),
                  cell::Account(YieldDebit), cell::Account(YieldCredit), cell::Whole(YieldTax).ReadOnly()});
    for (const CellSpec& spec : HeaderCopyCells(HeaderCopy))
        RegisterBlockCell(spec);
}

void CBlk021NH_2010::OnCreated()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    const std::pair<CellId, int> proposals[] = {{DebitA, 7533},  {CreditA, 2514},    {DebitB, 7532},
                                                {CreditB, 2943}, {YieldDebit, 7550}, {YieldCredit, 2944}};
    for (const auto& [id, base] : proposals)
        accounts.FillUniqueAccountOfBaseAccount(Int(id), base);
}

void CBlk021NH_2010::CopyHeaderToExtraPages()
{
    CopyHeaderToPage(*this, HeaderCopy, 1);
}

void CBlk021NH_2010::ClearYearValues()
{
    // YearShare and YieldTaxRate are left to UpdateYearLengthFactors, which empties them for
    // unusable dates. An empty Months makes the next usable year start at 12.
    ClearCells({YieldRate, YieldProvisionRate, TaxRate, PageTwoYear, SumYear, Months, TglPremium, RateBelow, RateAbove});
    Date(OpeningDate).Clear();
    Date(YieldOpeningDate).Clear();
}

// The foreign insurance keeps its rates when the dates are unusable.
void CBlk021NH_2010::FillYearValues(int year, const YearDates& dates)
{
    FillPeriodAndRates(year, dates);
    Int(SumYear) = year;
    Num(RateBelow) = Rate(*this, Constant::Spp, year);
    Num(RateAbove) = Rate(*this, Constant::SppBase, year);
    Num(YieldProvisionRate) = PensionFundsYieldRate(*this, year);
    Date(YieldOpeningDate) = dates.start;
    Num(ForeignRate) = ForeignCapitalInsuranceRate(*this, year);
    Num(ForeignTaxRate) = Rate(*this, Constant::YieldTax, year);
}

void CBlk021NH_2010::UpdateYearLengthFactors()
{
    SetDeductedShare(YearShare, Dissolution);
    SetYieldTaxRate(YieldTaxRate);
}

void CBlk021NH_2010::RefreshFromClosingData()
{
    // UpdateForFiscalYear turns away a part of a calendar year, such as 1 July to 31 December, so
    // this separate call takes the rates and dates for it.
    SetUpYearValues();
    UpdateForFiscalYear();
}

void CBlk021NH_2010::Recalculate(CellId changed)
{
    CheckPostingAccounts(changed);
    // A date typed on one page is copied to the other, and YearShare must follow it before the
    // provision deduction below reads it. A whole-block run changes neither date and uses the
    // share as it stands.
    if (Mirror(changed, Dissolution, YieldDissolution))
        UpdateYearLengthFactors();

    TaxForeignInsurance(changed, {ForeignValue, ForeignRate, ForeignBase, ForeignTaxBase, ForeignTaxRate, ForeignTax});

    Num(TglDeduction).SetTruncatedToWhole(double(Int(Employees).GetValue()) * Int(Months).GetValue() * Num(TglPremium).ToDouble());
    Num(DeductionBelow) = PercentOf(Num(RateBelow), Num(WagesBelow));
    Num(DeductionAbove) = PercentOf(Num(RateAbove), Num(WagesAbove));
    // Premiums of 100 000, deductions of 7 300 in all and an adjustment of 500 give 93 200. ItpFee
    // is part of base A, so this must be ready before the bases are summed.
    Num(ItpTotal) = Sum({ItpPremiums}) - Sum({TglDeduction, DeductionBelow, DeductionAbove}) + Sum({RiskAdjustment});
    Num(ItpFee) = Num(ItpTotal);

    Mirror(changed, OpeningProvision, YieldProvision);
    // The factor 0.0001 turns two percentages into shares: a provision of 1 000 000 with a yield
    // rate of 4 and a year share of 85 gives 34 000.
    Num(ProvisionDeduction)
        .SetTruncatedToWhole(Num(OpeningProvision).ToDouble() * Num(YieldRate).ToDouble() * Num(YearShare).ToDouble() * 0.0001);
    const CNum2 deducted = Sum({ProvisionDeduction, LastYearNegative});
    Num(TotalBase) = Sum(baseA) + Sum(baseB) - deducted;
    Num(TaxBaseA) = Sum(baseA) - deducted;
    Num(TaxBaseB) = Sum(baseB);
    Num(TotalTax) = NoNegativeTax(PercentOf(Num(TaxRate), Num(TotalBase)));
    Num(PayrollTax) = NoNegativeTax(PercentOf(Num(TaxRate), Num(TaxBaseA)));
    // Taxing TaxBaseB directly would give another amount when the deductions exceed base A. With
    // 100 000 in base A, 50 000 in base B and 120 000 deducted, base A ends at -20 000 and the
    // total at 30 000; the payroll tax is held at zero, so this is the tax on 30 000.
    Num(TaxB) = Sum({TotalTax}) - Sum({PayrollTax});
    Num(DeclarationItem) = Num(TaxB);
    Num(ItemChange) = Num(DeclarationItem);

    // A provision of 1 000 000 at a rate of 3.5 gives 35 000 for a full year and 17 500 at a
    // factor of 0.5. The factor is worked out from the dates here, so a changed dissolution date
    // needs no stored value updated.
    Num(YieldBase).SetTruncatedToWhole(Num(YieldProvision).ToDouble() * Num(YieldProvisionRate).ToDouble() * 0.01 *
                                       YieldTaxYearFactor(YieldDissolution));
    TruncateToHundreds(Num(YieldBase));
    Num(YieldBaseCopy) = Num(YieldBase);
    Num(YieldOnProvision) = PercentOf(Num(YieldTaxRate), Num(YieldBaseCopy));
    Num(YieldDebt) = Sum({Added}) - Sum({Prepaid}) + Sum({ForeignTax});
    Num(YieldTax) = Sum({YieldOnProvision, YieldDebt});

    SendPayrollTaxToTaxCalculation(true);
    SendYieldTaxToTaxCalculation(true);
}

void CBlk021NH_2010::SendPayrollTaxToTaxCalculation(bool recalculate) const
{
    // The qualifier is needed: inside the class the bare name finds this method, which hides the
    // function in the namespace and takes other parameters.
    pension::SendPayrollTaxToTaxCalculation(*this, Num(PayrollTax), recalculate);
}

void CBlk021NH_2010::SendYieldTaxToTaxCalculation(bool recalculate) const
{
    pension::SendYieldTaxToTaxCalculation(*this, Num(YieldTax), recalculate);
}

LedgerDifferences CBlk021NH_2010::GetLedgerDifference()
{
    // Each row names the amount, then the credit account, then the debit account, the reverse of
    // the order in which the account cells are numbered.
    constexpr PostingPair pairs[] = {{PayrollTax, CreditA, DebitA}, {TaxB, CreditB, DebitB}, {YieldTax, YieldCredit, YieldDebit}};
    return PostingDifferences(*this, pairs);
}

std::vector<RateOfYear> CBlk021NH_2010::RatesFromFile() const
{
    const YearDates dates = FiscalYearDates(*this);
    if (!dates.IsOneCalendarYear())
        return {};
    const int year = dates.start.GetYear();
    // CheckClosing can report just the rates listed here, so a rate that the form starts to take
    // from the file must be added to this list as well as to the code that fills its cell.
    std::vector<RateOfYear> read{
        PensionFundsYieldRateFromFile(year), {Constant::PayrollTax, year}, {Constant::TglPerMonth, year}, {Constant::Spp, year},
        {Constant::SppBase, year},           {Constant::YieldRate2, year}, {Constant::YieldTax, year}};
    if (const auto capitalYield = ForeignCapitalInsuranceRateFromFile(*this))
        read.push_back(*capitalYield);
    return read;
}

void CBlk021NH_2010::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
    CheckAppendixAgainstLedger(findings, *this);
    CheckPayrollTaxAppendixType(findings, *this);
    // An empty account cell skips the comparison, while a cell that holds a zero is still
    // compared.
    if (const CBlkInt& account = Int(DebitB); account.GetValue() != 0 || !account.IsEmpty())
        CheckAppendixAccountDifference(findings, *this, Num(TaxB), account.GetValue());
}

// The accounts and the yield-tax posting stay; a negative base is deducted next year, and the declaration item is set aside for 122.
void CBlk021NH_2010::ClearForNewYear()
{
    // The negative base and the declaration item must be read before anything is emptied, since
    // the loop below clears the cells they come from.
    const CNum2 negativeBase = NegativeBaseCarried(Num(TotalBase));
    carriedItem = CNum0(Num(DeclarationItem));
    CBlkData2::ClearForNewYear();
    ClearCells({Period, PeriodText, PageTwoYear, Employees, Months, SumYear});
    for (const CellId date : {OpeningDate, Dissolution, YieldOpeningDate, YieldDissolution})
        Date(date).Clear();
    // Texts and dates are not number cells, so they are cleared by name around this loop, which
    // takes the remaining amounts and rates.
    for (const auto& [id, cell] : GetCells()) {
        const bool kept = IsPostingAccount(id) || id == YieldTax || id < Period || id >= HeaderCell::PreparedBy;
        if (!kept && IsNumberType(cell->GetType()))
            cell->Clear();
    }
    for (const CellSpec& spec : HeaderCopyCells(HeaderCopy))
        Cell(spec.id).Clear();
    // Comes last because the loop above also empties LastYearNegative; set earlier, the carried
    // base would be lost.
    Num(LastYearNegative) = negativeBase;
}

std::vector<CBlkData2::TaxExportAmount> CBlk021NH_2010::GetTaxExportAmounts() const
{
    return EarlierTaxReturnRows(GetBooks().company.KundTyp, Num(TaxBaseA), Num(YieldBase), Num(ForeignBase));
}
