#include "blocks/forms/pension/BrokenYearPension.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/Format.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/forms/fees/AccruedForaFees.h"
#include "blocks/forms/pension/BrokenYearPension2010.h"
#include "blocks/forms/pension/BrokenYearPeriods.h"
#include "closing/model/Books.h"

#include <algorithm>

namespace {

// What the rate file lacks of the premiums cannot be typed: what the invoice deducts besides goes on the adjustment rows.
constexpr QStringView premiumsRemedy =
    u"Premierna kan inte ändras på blanketten: ta upp det som avviker enligt fakturan under \"Justering av premier\" på sidan 3.";

using enum BlockKind;

constexpr CellId FiscalYearText = 1000, PeriodText = 1010, ForaPremiums = 1020, UnpaidForaPremiums = 1030, AccruedForaDebt = 1040,
                 ItpFee = 1050, UnpaidItpFee = 1060, OpeningDate = 1140, OpeningBalance = 1150, YieldRate = 1160, YearLengthFactor = 1170,
                 DissolutionDate = 1180, OpeningDeduction = 1190, CarriedNegativeBasis = 1220, DeclarationBasis = 1250, TaxRate = 1260,
                 DebitA = 1280, CreditA = 1290, TaxA = 1300, DebitB = 1310, CreditB = 1320, TaxB = 1330, Increase = 1360, Decrease = 1361,
                 OpeningLiability = 1370, ChangeOfLiability = 1375, ClosingLiability = 1390, OpeningAccount = 1400,
                 OpeningAccountCopy = 1401, ClosingAccount = 1410, ClosingAccountCopy = 1411;

// Page 2.
constexpr CellId BrokenYearText = 3110, FirstPeriod = 3120, SecondPeriod = 3430, WageAdjustment = 3580, WageSumPeriod = 3600,
                 WageSum = 3610, UnpaidPremiums = 3620, PaidPremiumsPeriod = 3630, PaidPremiums = 3640, PaidAtTaxReturn = 3645,
                 AccruedCaption = 4000, AccruedTotal = 3650, K2Note = 6215;

// Page 3.
constexpr CellId ItpPeriod = 5110, ItpPaid = 5120, FirstItpPeriod = 5130, SecondItpPeriod = 5250, FirstAdjustment = 5240,
                 SecondAdjustment = 5360, ItpBeforeUnpaid = 5370, UnpaidItp = 5380, ItpTotal = 5390;

// The rates of page 1 that the user types where the rate file has none for the year.
constexpr pension::RateCell typedRates[] = {{YieldRate, Constant::YieldRate}, {TaxRate, Constant::PayrollTax}};

constexpr int longText = 200;
constexpr int smallCount = 100;

// A row of page 2: wage sum times rate. The agreed extra pensions take a typed rate, and a typed amount where either is missing.
struct PremiumRow {
    CellId wages, rate, premium;
    bool typed = false;
};

constexpr PremiumRow firstPeriodRows[] = {
    {3130, 3150, 3170}, {3190, 3210, 3230}, {3250, 3310, 3370}, {3270, 3330, 3390, true}, {3290, 3350, 3410, true}};
constexpr PremiumRow secondPeriodRows[] = {
    {3440, 3450, 3460}, {3470, 3480, 3490}, {3500, 3530, 3560}, {3510, 3540, 3570, true}, {3520, 3550, 3590, true}};
constexpr PremiumRow accruedRows[] = {
    {3140, 3160, 3180}, {3200, 3220, 3240}, {3260, 3320, 3380}, {3280, 3340, 3400, true}, {3300, 3360, 3420, true}};

// A calendar-year part of page 3: the TGL premium of employees times months, and four rows of risk premiums.
struct ItpPart {
    CellId employees, months, kronor, tgl;
    std::array<PremiumRow, 4> risks;
    pension::RiskPremiumRows texts;
};

const ItpPart itpParts[] = {
    {5140,
     5150,
     5160,
     5170,
     {{{5180, 5190, 5200}, {5210, 5220, 5230}, {6040, 6060, 6080}, {6050, 6070, 6090}}},
     {.texts = {6010, 6015, 6020, 6030},
      .rates = {5190, 5220, 6060, 6070},
      .deduction3 = 6080,
      .deduction4 = 6090,
      .wages3 = 6040,
      .wages4 = 6050}},
    {5260,
     5270,
     5280,
     5290,
     {{{5300, 5310, 5320}, {5330, 5340, 5350}, {6140, 6160, 6180}, {6150, 6170, 6190}}},
     {.texts = {6110, 6115, 6120, 6130},
      .rates = {5310, 5340, 6160, 6170},
      .deduction3 = 6180,
      .deduction4 = 6190,
      .wages3 = 6140,
      .wages4 = 6150}},
};

// Pages 2 and 3 repeat the header.
constexpr CellId pageTwoHeader = 3000, pageThreeHeader = 5000;

constexpr CellId postingAccounts[] = {DebitA, CreditA, DebitB, CreditB};
// Where the posting accounts come from: the one account mapped to each base account.
constexpr std::pair<CellId, int> proposedAccounts[] = {{DebitA, 7533}, {CreditA, 2514}, {DebitB, 7532}, {CreditB, 2943}};

// The rows of page 1 that go to the income-tax return (A); the rest make the declaration item (B).
constexpr CellId returnRows[] = {ForaPremiums, ItpFee, 1065, 1070, 1090, 1100, 1110, 1120, 1130, 1200};
constexpr CellId declarationRows[] = {UnpaidForaPremiums, AccruedForaDebt, UnpaidItpFee, 1080, 1210};
constexpr CellId typedRows[] = {1065, 1070, 1080, 1090, 1100, 1110, 1120, 1130, 1200, 1210};

constexpr int firstVersionWithoutSplitRiskRows = 134;
constexpr int firstVersionWithPeriods = 197;
constexpr int yearOfSplitRiskRows = 2013;

// Minus the amount: 0 for an empty one, and an invalid one stays invalid.
CNum2 Minus(const CNum& amount)
{
    return CNum2(0) - CNum2(amount);
}

void CopyAccount(CBlkInt& target, const CBlkInt& source)
{
    if (source.IsEmpty())
        target.SetEmpty();
    else
        target = source.GetValue();
}

CPDate EndOfYear(const CPDate& date)
{
    return {date.GetYear(), 12, 31};
}

CPDate StartOfNextYear(const CPDate& date)
{
    return {date.GetYear() + 1, 1, 1};
}

} // namespace

CBlk021NB_2011::CBlk021NB_2011(const BlockSetup& setup) : PensionFormBase(setup, postingAccounts)
{
    // What the periods and the rate file fill is stored, so that a locked closing keeps it.
    for (const CellId id : {FiscalYearText, PeriodText, BrokenYearText, FirstPeriod, SecondPeriod, WageSumPeriod, PaidPremiumsPeriod,
                            ItpPeriod, FirstItpPeriod, SecondItpPeriod})
        DeclareCells({cell::Text(id).ReadOnly().ClearedAtNewYear()});
    DeclareCells({cell::Date(OpeningDate).ReadOnly().ClearedAtNewYear(), cell::Decimal(YieldRate, 2).ReadOnly().ClearedAtNewYear(),
                  cell::Decimal(YearLengthFactor, 2).ReadOnly().ClearedAtNewYear(), cell::Decimal(TaxRate, 2).ReadOnly().ClearedAtNewYear(),
                  cell::Date(DissolutionDate).ClearedAtNewYear(), cell::Whole(OpeningBalance).ClearedAtNewYear()});
    for (const CellId id : typedRows)
        DeclareCells({cell::Whole(id).ClearedAtNewYear()});
    // These two take their values at the new year from this year's basis and declaration item.
    DeclareCells({cell::Whole(CarriedNegativeBasis), cell::Whole(CarriedDeclarationItem)});
    // What the tax account moved by besides this year's tax, such as last year's tax paid, is the next year's own.
    DeclareCells({cell::Whole(ChangeOfLiability).ClearedAtNewYear()});
    for (const CellId id :
         {ForaPremiums, UnpaidForaPremiums, AccruedForaDebt, ItpFee, UnpaidItpFee, OpeningDeduction, Basis, TaxReturnBasis,
          DeclarationBasis, Tax, TaxA, TaxB, DeclarationItem, Increase, Decrease, OpeningLiability, YearsTax, ClosingLiability})
        DeclareCells({cell::Whole(id).Computed()});
    // The posting's accounts go on into the next year, as those of the calendar year's form do: the closing check compares the tax
    // with the ledger on them.
    for (const CellId id : postingAccounts)
        DeclareCells({cell::Account(id)});
    for (const CellId id : {OpeningAccount, OpeningAccountCopy, ClosingAccount, ClosingAccountCopy})
        DeclareCells({cell::Long(id, cell::largestAccount).ReadOnly()});

    for (const auto* rows : {&firstPeriodRows, &secondPeriodRows, &accruedRows}) {
        for (const PremiumRow& row : *rows) {
            DeclareCells({cell::Whole(row.wages).ClearedAtNewYear()});
            if (row.typed)
                DeclareCells({cell::Decimal(row.rate, 2).ClearedAtNewYear(), cell::Whole(row.premium).ClearedAtNewYear()});
            else
                DeclareCells({cell::Decimal(row.rate, 2).ReadOnly().ClearedAtNewYear(), cell::Whole(row.premium).Computed()});
        }
    }
    for (const CellId id : {WageAdjustment, UnpaidPremiums, ItpPaid, FirstAdjustment, SecondAdjustment, UnpaidItp})
        DeclareCells({cell::Whole(id).ClearedAtNewYear()});
    for (const CellId id : {WageSum, PaidPremiums, AccruedTotal, ItpBeforeUnpaid, ItpTotal})
        DeclareCells({cell::Whole(id).Computed()});
    DeclareCells({cell::Check(PaidAtTaxReturn), cell::Text(AccruedCaption, longText).Computed(), cell::Text(K2Note, longText).Computed()});

    for (const ItpPart& part : itpParts) {
        DeclareCells({cell::Int(part.employees, smallCount).ClearedAtNewYear(), cell::Int(part.months, smallCount).ClearedAtNewYear(),
                      cell::Decimal(part.kronor, 2).ReadOnly().ClearedAtNewYear(), cell::Whole(part.tgl).Computed()});
        for (const PremiumRow& row : part.risks)
            DeclareCells({cell::Whole(row.wages).ClearedAtNewYear(), cell::Decimal(row.rate, 3).ReadOnly().ClearedAtNewYear(),
                          cell::Whole(row.premium).Computed()});
        for (const CellId id : part.texts.texts)
            DeclareCells({cell::Text(id).ReadOnly().ClearedAtNewYear()});
    }

    for (const CellId base : {pageTwoHeader, pageThreeHeader})
        for (const CellSpec& spec : BrokenYearHeaderCells(base))
            RegisterBlockCell(spec);
}

void CBlk021NB_2011::OnCreated()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    for (const auto& [id, base] : proposedAccounts)
        accounts.FillUniqueAccountOfBaseAccount(Int(id), base);
    RefreshFromClosingData();
    if (GetContext().readingVersion < 0)
        TellMissingRatesOfYear();
}

void CBlk021NB_2011::TellMissingRatesOfYear() const
{
    TellMissingRates(*this, RatesFromFile(), pension::MissingRatesRemedy(GetBooks(), RatesFromFile(), premiumsRemedy));
}

std::vector<RateOfYear> CBlk021NB_2011::RatesFromFile() const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    const CPDate start = year.start, end = year.periodEnd;
    if (!start.HasDate() || !end.HasDate() || end < start)
        return {};
    const int startYear = start.GetYear(), endYear = end.GetYear();
    std::vector<RateOfYear> read;
    for (const auto& [id, constant] : typedRates)
        if (!pension::IsTypedRate(*this, id, constant, startYear))
            read.push_back({constant, startYear});
    for (const int calendarYear : {startYear, endYear}) {
        for (const Constant constant : {Constant::AgreedPensionBelowCap, Constant::AgreedPensionAboveCap, Constant::TglPerMonth})
            read.push_back({constant, calendarYear});
        if (calendarYear == startYear || startYear != endYear) {
            const std::vector<RateOfYear> risk = pension::RiskPremiumRatesOfYear(calendarYear);
            read.insert(read.end(), risk.begin(), risk.end());
        }
    }
    return read;
}

void CBlk021NB_2011::UpdateForFiscalYear()
{
    SetUpPeriods();
    UpdateYearLengthFactor();
    Recalculate(wholeBlock);
}

void CBlk021NB_2011::CopyHeaderToExtraPages()
{
    CopyBrokenYearHeader(*this, pageTwoHeader, 1);
    CopyBrokenYearHeader(*this, pageThreeHeader, 2);
}

// Rates and month counts follow the closing's dates, except in a locked closing.
void CBlk021NB_2011::SetUpPeriods()
{
    Text(K2Note) = AccruedForaFees::GetK2HolidayPayNote(GetBooks());
    const CBaseBokfData& closing = GetBooks().closing;
    if (closing.IsLocked(LockScope::Closing))
        return;
    const CPDate start = closing.ThisYear().start, end = closing.ThisYear().periodEnd;
    if (!start.HasDate() || !end.HasDate() || end < start) {
        ClearPeriods();
        return;
    }
    const CConstantHandler& rates = GetBooks().rates;
    const int startYear = start.GetYear(), endYear = end.GetYear();
    const bool oneCalendarYear = startYear == endYear;

    Text(FiscalYearText) = JoinPeriodText(start, CPDate(closing.ThisYear().end));
    Text(PeriodText) = JoinPeriodText(start, end);
    // What the user typed where the rate file has none for the year stays while the fiscal year is the same.
    for (const auto& [id, constant] : typedRates) {
        if (!(Date(OpeningDate) == start && pension::IsTypedRate(*this, id, constant, startYear)))
            Num(id) = rates.GetConstantNum2(constant, startYear);
    }
    pension::OpenMissingRates(*this, typedRates, startYear);
    Date(OpeningDate) = start;
    Text(BrokenYearText) = Text(FiscalYearText);
    for (const CellId id : {WageSumPeriod, PaidPremiumsPeriod, ItpPeriod})
        Text(id) = JoinPeriodText(start, end);
    Text(FirstPeriod) = JoinPeriodText(start, EndOfYear(start) < end ? EndOfYear(start) : end);
    Text(FirstItpPeriod) = Text(FirstPeriod);
    Text(SecondPeriod) = oneCalendarYear ? QString() : JoinPeriodText(StartOfNextYear(start), end);
    Text(SecondItpPeriod) = Text(SecondPeriod);

    // The Fora rates of each part are those of its calendar year; the estimate on accrued wages is at the closing date's.
    const auto agreed = [&rates](Constant constant, int year) { return rates.GetConstantNum2(constant, year); };
    Num(firstPeriodRows[0].rate) = agreed(Constant::AgreedPensionBelowCap, startYear);
    Num(firstPeriodRows[1].rate) = agreed(Constant::AgreedPensionAboveCap, startYear);
    for (const auto* rows : {&secondPeriodRows, &accruedRows}) {
        Num((*rows)[0].rate) = agreed(Constant::AgreedPensionBelowCap, endYear);
        Num((*rows)[1].rate) = agreed(Constant::AgreedPensionAboveCap, endYear);
    }
    // The rate file has no rate for the premium waiver, which is paid through the employer's contributions.
    for (const auto* rows : {&firstPeriodRows, &secondPeriodRows, &accruedRows})
        Num((*rows)[2].rate) = 0;

    const ItpPart& first = itpParts[0];
    const ItpPart& second = itpParts[1];
    if (oneCalendarYear) {
        Int(first.months) = end.GetMonth() - start.GetMonth() + 1;
        Int(second.months).SetEmpty();
    } else {
        Int(first.months) = 13 - start.GetMonth();
        Int(second.months) = MonthsAfterFirstNewYear(start, end);
    }
    Num(first.kronor) = rates.GetConstantNum2(Constant::TglPerMonth, startYear);
    Num(second.kronor) = rates.GetConstantNum2(Constant::TglPerMonth, endYear);
    ShowRiskRowsAndLayOut([&] {
        pension::FillRiskPremiumRows(*this, false, startYear, first.texts);
        pension::FillRiskPremiumRows(*this, oneCalendarYear, endYear, second.texts);
    });
}

void CBlk021NB_2011::ClearPeriods()
{
    ClearCells({YieldRate, TaxRate, OpeningDate, BrokenYearText, WageSumPeriod, PaidPremiumsPeriod, ItpPeriod, FirstItpPeriod, FirstPeriod,
                SecondItpPeriod, SecondPeriod});
    for (const auto* rows : {&firstPeriodRows, &secondPeriodRows, &accruedRows})
        for (const PremiumRow& row : *rows)
            Num(row.rate).SetEmpty();
    for (const ItpPart& part : itpParts) {
        ClearCells({part.months, part.kronor});
        ClearCells(part.texts.rates);
    }
}

// 85 % of the opening provision's yield, for the part of a year that the fiscal year, or the provision, lasted.
void CBlk021NB_2011::UpdateYearLengthFactor()
{
    SetBrokenYearFactors(*this, YearLengthFactor, DissolutionDate);
}

void CBlk021NB_2011::SyncTaxAccounts()
{
    CopyAccount(Int(OpeningAccount), Int(CreditA));
    CopyAccount(Int(OpeningAccountCopy), Int(OpeningAccount));
    CopyAccount(Int(ClosingAccount), Int(CreditA));
    CopyAccount(Int(ClosingAccountCopy), Int(ClosingAccount));
    TakeOpeningLiability();
}

// The tax liability at the start of the year, as a credit balance is positive here.
void CBlk021NB_2011::TakeOpeningLiability()
{
    const int account = Int(CreditA).GetValue();
    if (account == 0)
        Num(OpeningLiability).SetEmpty();
    else
        Num(OpeningLiability).AssignTruncatedToWhole(NegatedUnlessEmpty(GetBooks().accounts.GetPreviousYearBalance(account)));
}

void CBlk021NB_2011::SetProduct(CellId target, CellId amount, CellId rate)
{
    Num(target) = pension::PercentOf(Num(rate), Num(amount));
}

void CBlk021NB_2011::Recalculate(CellId changed)
{
    Text(K2Note) = AccruedForaFees::GetK2HolidayPayNote(GetBooks());
    CheckPostingAccounts(changed);
    if (changed == CreditA)
        SyncTaxAccounts();
    else if (changed == DissolutionDate)
        UpdateYearLengthFactor();
    Text(AccruedCaption) = Check(PaidAtTaxReturn) ? u"Summa skuld Fora" : u"Summa skuld Fora avtalspension, deklarationspost";
    ComputeForaPremiums();
    ComputeItpPremiums();
    ComputeFirstPage();
    SendPayrollTaxToTaxCalculation(true);
}

void CBlk021NB_2011::ComputeForaPremiums()
{
    const auto compute = [this](const PremiumRow& row) {
        if (!row.typed || (!Num(row.wages).IsEmpty() && !Num(row.rate).IsEmpty()))
            SetProduct(row.premium, row.wages, row.rate);
    };
    CNum2 wages = Num(WageAdjustment);
    for (const auto* rows : {&firstPeriodRows, &secondPeriodRows})
        for (const PremiumRow& row : *rows) {
            compute(row);
            wages = wages + Num(row.premium);
        }
    CNum2 accrued = 0;
    for (const PremiumRow& row : accruedRows) {
        compute(row);
        accrued = accrued + Num(row.premium);
    }
    Num(WageSum) = CNum2(0) + wages;
    Num(PaidPremiums) = Sum({WageSum, UnpaidPremiums});
    Num(AccruedTotal) = accrued;
}

void CBlk021NB_2011::ComputeItpPremiums()
{
    CNum2 total = Sum({ItpPaid, FirstAdjustment, SecondAdjustment});
    for (const ItpPart& part : itpParts) {
        const int employeeMonths = Int(part.employees).GetValue() * Int(part.months).GetValue();
        Num(part.tgl).SetTruncatedToWhole(employeeMonths * Num(part.kronor).ToDouble());
        total = total - Num(part.tgl);
        for (const PremiumRow& row : part.risks) {
            SetProduct(row.premium, row.wages, row.rate);
            total = total - Num(row.premium);
        }
    }
    Num(ItpBeforeUnpaid) = total;
    Num(ItpTotal) = Sum({ItpBeforeUnpaid, UnpaidItp});
}

void CBlk021NB_2011::ComputeFirstPage()
{
    Num(ForaPremiums) = Num(PaidPremiums);
    Num(UnpaidForaPremiums) = Minus(Num(UnpaidPremiums));
    // Premiums paid by the time of the tax return are deducted this year, the accrued ones with them.
    if (Check(PaidAtTaxReturn)) {
        Num(AccruedForaDebt) = 0;
        Num(ForaPremiums) = Sum({ForaPremiums, AccruedTotal});
    } else {
        Num(AccruedForaDebt) = Num(AccruedTotal);
    }
    Num(UnpaidItpFee) = Minus(Num(UnpaidItp));
    Num(ItpFee) = Num(ItpTotal);

    Num(OpeningDeduction)
        .SetTruncatedToWhole(Num(OpeningBalance).ToDouble() * Num(YieldRate).ToDouble() * Num(YearLengthFactor).ToDouble() * 0.0001);
    const CNum2 deducted = Sum({OpeningDeduction, CarriedNegativeBasis});
    Num(TaxReturnBasis) = Sum(returnRows) - deducted;
    Num(DeclarationBasis) = Sum(declarationRows);
    Num(Basis) = Sum({TaxReturnBasis, DeclarationBasis});

    SetProduct(Tax, Basis, TaxRate);
    SetProduct(TaxA, TaxReturnBasis, TaxRate);
    for (const CellId id : {Tax, TaxA})
        if (pension::IsNegative(Num(id)))
            Num(id) = 0;
    Num(TaxB) = Num(Tax) - Num(TaxA);
    Num(DeclarationItem) = Num(TaxB);

    // An increase of the declaration item is a cost that is not deductible this year, a decrease an income that is not taxable.
    const CNum2 change = Num(DeclarationItem) - Num(CarriedDeclarationItem);
    if (pension::IsNegative(change)) {
        Num(Decrease) = Minus(change);
        Num(Increase).SetEmpty();
    } else {
        Num(Increase) = change;
        Num(Decrease).SetEmpty();
    }

    TakeOpeningLiability();
    Num(YearsTax) = Num(TaxA);
    Num(ClosingLiability) = Sum({OpeningLiability, YearsTax, ChangeOfLiability});
}

void CBlk021NB_2011::SendPayrollTaxToTaxCalculation(bool recalculate) const
{
    pension::SendPayrollTaxToTaxCalculation(*this, Num(YearsTax), recalculate);
}

void CBlk021NB_2011::RefreshFromClosingData()
{
    SetUpPeriods();
    TakePreviousDeclarationItem();
    UpdateYearLengthFactor();
    Recalculate(wholeBlock);
    SyncTaxAccounts();
}

// Last year's declaration item, from the one appendix of the 2010 form that the closing holds: while that appendix is being carried
// into this closing, what it set aside before it was emptied.
void CBlk021NB_2011::TakePreviousDeclarationItem()
{
    const CBlkCollection& blocks = GetBlocks();
    if (blocks.GetBlockCount(Blk119) != 1) {
        Num(CarriedDeclarationItem).SetEmpty();
        return;
    }
    if (const auto* older = dynamic_cast<const CBlk021NB_2010*>(blocks.GetBlock(Blk119))) {
        const std::optional<CNum0>& carried = older->GetCarriedDeclarationItem();
        Num(CarriedDeclarationItem).AssignRoundedToWhole(carried ? *carried : CNum0(older->Num(CBlk021NB_2010::DeclarationItem)));
    }
}

bool CBlk021NB_2011::OnCellButton(CellId id)
{
    if (id != Propose || !CBlkData2::ConfirmEdit(id))
        return false;
    FetchFromForaAppendix();
    return true;
}

// The wage sums of the broken year's Fora appendix, and its choice of premiums paid by the time of the tax return.
void CBlk021NB_2011::FetchFromForaAppendix()
{
    const pension::ForaChoice choice = pension::ChooseForaAppendix(GetBlocks(), pension::YearKind::Broken);
    if (choice.source && choice.source->GetKind() == Blk125) {
        constexpr CellId foraPaidAtTaxReturn = 6082;
        Check(PaidAtTaxReturn) = choice.source->Check(foraPaidAtTaxReturn);
    }
    if (pension::FetchFromForaAppendix(*this, pension::YearKind::Broken))
        Recalculate(wholeBlock);
}

// The tax liability's closing balance against the tax account, and the declaration item's tax against its account.
LedgerDifferences CBlk021NB_2011::GetLedgerDifference()
{
    constexpr pension::PostingPair pairs[] = {{ClosingLiability, CreditA, DebitA}, {TaxB, CreditB, DebitB}};
    return pension::PostingDifferences(*this, pairs);
}

// Part A of the basis, under the field of the company type: a negative basis is saved for next year.
std::vector<CBlkData2::TaxExportAmount> CBlk021NB_2011::GetTaxExportAmounts() const
{
    const bool negative = pension::IsNegative(Num(TaxReturnBasis));
    QStringView code;
    switch (GetBooks().company.KundTyp) {
    case CompanyType::Partnership: code = negative ? u"1.2" : u"1.1"; break;
    case CompanyType::NonProfit: code = negative ? u"1.4" : u"1.3"; break;
    default: code = negative ? u"1.5" : u"1.4"; break;
    }
    return {{code.toString(), Num(TaxReturnBasis)}};
}

void CBlk021NB_2011::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
    CheckAppendixAgainstLedger(findings, *this);
    CheckPayrollTaxAppendixType(findings, *this);
    CheckBrokenYearPayrollTaxAgainstForaAppendix(findings, *this);
}

// A negative basis is deducted next year, and this year's declaration item is then reversed; the rest is typed anew.
void CBlk021NB_2011::ClearForNewYear()
{
    const CNum2 negativeBasis = pension::IsNegative(Num(Basis)) ? Minus(Num(Basis)) : CNum2::Empty();
    const CNum2 declarationItem = Num(DeclarationItem);
    CBlkData2::ClearForNewYear();
    Num(CarriedNegativeBasis) = negativeBasis;
    Num(CarriedDeclarationItem) = declarationItem;
    TellMissingRatesOfYear();
}

bool CBlk021NB_2011::ReadExtraState(CPCacheFile& file)
{
    readVersion = file.GetFormatVersion();
    return CBlkData2::ReadExtraState(file);
}

// Neither element groups nor cell states are stored, so a loaded form shows the risk-premium rows of its years anew.
void CBlk021NB_2011::ConvertAfterLoad()
{
    if (const pension::YearDates dates = pension::FiscalYearDates(*this); dates.IsUsable()) {
        ShowRiskRowsAndLayOut([&] {
            pension::ShowRiskPremiumRows(*this, false, dates.start.GetYear(), itpParts[0].texts);
            pension::ShowRiskPremiumRows(*this, dates.IsOneCalendarYear(), dates.end.GetYear(), itpParts[1].texts);
        });
    }
    AfterLoad();
    CopyAccount(Int(OpeningAccountCopy), Int(OpeningAccount));
    CopyAccount(Int(ClosingAccountCopy), Int(ClosingAccount));
    if (const CPDate& start = GetBooks().closing.ThisYear().start; start.HasDate() && !GetBooks().closing.IsLocked(LockScope::Closing))
        pension::OpenMissingRates(*this, typedRates, start.GetYear());
}

void CBlk021NB_2011::AdjustTemplateElements(Medium /*medium*/, int templateId, std::vector<CBlkPageElement>& elements) const
{
    constexpr int pageThreeTemplate = 242;
    if (templateId == pageThreeTemplate)
        CloseUpHiddenRiskRows(elements);
}

// The risk premiums of 2013 were once one row at each rate; older files hold them in rows that now mean the first five months.
void CBlk021NB_2011::ConvertOldVersion()
{
    if (readVersion < 0)
        return;
    const int version = std::exchange(readVersion, -1);
    const FiscalYear& year = GetBooks().closing.ThisYear();
    if (version < firstVersionWithoutSplitRiskRows) {
        if (year.start.GetYear() == yearOfSplitRiskRows)
            ClearCells({5180, 5210});
        if (year.periodEnd.GetYear() == yearOfSplitRiskRows)
            ClearCells({5300, 5330});
    }
    if (version < firstVersionWithPeriods) {
        SetUpPeriods();
        Recalculate(wholeBlock);
    }
}
