/*
 * Calculates three of the calendar-year forms with one class, whose differences lie in the flags
 * of EarlyPensionForm. FillYearValues lays in the rates, ages and opening dates of the year. Each
 * edit then goes through Recalculate, which first brings paired cells and year shares in line and
 * then runs RecalculateFrom: workers' premiums, ITP fee, page 1. The two page-2 totals are handed
 * over through WorkersFee and ItpFee, from which early::TaxFirstPage goes on in the same block. At
 * the change of year the negative tax base is the one result carried into the new year's
 * calculation.
 */
#include "blocks/forms/pension/EarlyPensionCosts.h"

#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/forms/pension/EarlyFirstPage.h"
#include "blocks/forms/pension/PensionShared.h"
#include "closing/model/Books.h"

using namespace pension;

namespace {

// EarlyFirstPage.cpp repeats the page-1 numbers and reads and writes the same cells by them, so a
// number changed here has to change there too.
enum : CellId {
    YieldBalanceAccount = 1000,
    YieldResultAccount = 1001,
    TaxBalanceAccount = 1002,
    TaxResultAccount = 1003,
    WorkersFee = 1004,
    ItpFee = 1005,
    OpeningDate = 1012,
    Dissolution = 1013,
    OpeningProvision = 1014,
    ProvisionRate = 1015,
    YearShare = 1016,
    ProvisionDeduction = 1017,
    OtherPensions = 1018,
    Total = 1019,
    LastYearNegative = 1020,
    PositiveBase = 1022,
    TaxRate = 1023,
    PayrollTax = 1024,
    LastYearTax = 1025,
    PrepaidTax = 1026,
    PayrollTaxDebt = 1027,
    YieldOpeningDate = 1028,
    YieldDissolution = 1029,
    YieldProvision = 1030,
    YieldProvisionRate = 1031,
    YieldTaxRate = 1032,
    YieldTax = 1033,
    YieldAdded = 1035,
    YieldPrepaid = 1036,
    YieldDebt = 1037,
    WorkersYear = 1050,
    WorkersSumYear = 1083,
    WorkersAdjustment = 1057,
    WorkersTotal = 1058,
    ItpYear = 1059,
    ItpPremiums = 1060,
    Employees = 1061,
    Months = 1062,
    TglPremium = 1063,
    TglDeduction = 1064,
    ItpAdjustment = 1071,
    ItpTotal = 1072,
    ItpSumYear = 1084,
    LowerAge = 1080,
    YoungAge = 1081,
    UpperAge = 24000,
    YieldTaxBaseCopy = 26000,
    ForeignValue = 26010,
    ForeignRate = 12234,
    ForeignTaxBase = 26040,
    ForeignTaxRate = 26050,
    ForeignTax = 26060,
};

// The page-2 copies of the header, and the two balances that nothing fills.
enum : CellId {
    CopyCompany = 1073,
    CopyDate = 1074,
    CopyNumber = 1075,
    CopyTitle = 1076,
    CopyPage = 1077,
    CopyAccount = 1078,
    CopyPreviousCaption = 1079,
    CopyPrevious = 1088,
    CopyBalance = 1089,
    CopyCaption = 1090,
    CopyStatus = 1091,
};

constexpr CellId postingAccounts[] = {TaxBalanceAccount, TaxResultAccount, YieldBalanceAccount, YieldResultAccount};

// Wages, rate and premium: the workers' rows, the first two split by 7,5 income base amounts or, with the ages, the third too.
struct PremiumRow {
    CellId wages, rate, premium;
};
// The row that only the forms with ages have must stay last, because the form without them takes
// first(2).
constexpr PremiumRow workerRows[] = {{1085, 1086, 1087}, {1051, 1052, 1055}, {1053, 1054, 1056}};
constexpr PremiumRow riskRows[] = {{1065, 1066, 1067}, {1068, 1069, 1070}};
constexpr WagesAndRate unpricedWorkerRows[] = {{1085, 1086}, {1051, 1052}, {1053, 1054}};

constexpr CellId workerCells[] = {WorkersYear,       1085,           1086,         1087,    1051, 1052, 1055, 1053, 1054, 1056,
                                  WorkersAdjustment, WorkersSumYear, WorkersTotal, UpperAge};
// An edit of one of these cells restarts at the ITP section. An ITP cell left out of the list
// would still be calculated correctly, since the default start at the workers' rows passes through
// the ITP section as well.
constexpr CellId itpCells[] = {ItpYear, ItpPremiums, Employees, Months, TglPremium,    TglDeduction, 1065,    1066,
                               1067,    1068,        1069,      1070,   ItpAdjustment, ItpSumYear,   ItpTotal};

// From 2002 the younger workers are those under 21; the upper age was 69 at least.
constexpr int firstYearOfAge21 = 2002;
// Works as a floor under year - 1932: 2001 and earlier years give 69, 2002 gives 70 and 2008 gives
// 76.
constexpr int lowestUpperAge = 69;

bool Contains(std::span<const CellId> ids, CellId id)
{
    return std::ranges::find(ids, id) != ids.end();
}

} // namespace

EarlyPensionCosts::EarlyPensionCosts(const BlockSetup& setup, const EarlyPensionForm& earlyForm)
    : PensionCostsForm(setup, postingAccounts, earlyForm.copiesStatus), form(earlyForm)
{
    for (const CellId id : postingAccounts)
        DeclareCells({cell::Account(id)});
    // The page-1 cells must include each one that early::TaxFirstPage addresses, since it looks
    // them up by number in this block.
    DeclareCells({cell::Whole(WorkersFee).ReadOnly(), cell::Whole(ItpFee).ReadOnly(), cell::Whole(1006), cell::Whole(1007),
                  cell::Whole(1008), cell::Whole(1009), cell::Whole(1010), cell::Whole(1011), cell::Date(OpeningDate).ReadOnly(),
                  cell::Date(Dissolution), cell::Whole(OpeningProvision), cell::Amount(ProvisionRate).ReadOnly(),
                  cell::Amount(YearShare).ReadOnly(), cell::Whole(ProvisionDeduction).ReadOnly(), cell::Whole(OtherPensions),
                  cell::Whole(Total).ReadOnly(), cell::Whole(LastYearNegative), cell::Whole(PayrollTaxBase).ReadOnly(),
                  cell::Whole(PositiveBase).ReadOnly(), cell::Amount(TaxRate).ReadOnly(), cell::Whole(PayrollTax).ReadOnly(),
                  cell::Whole(LastYearTax), cell::Whole(PrepaidTax), cell::Whole(PayrollTaxDebt).ReadOnly(),
                  cell::Date(YieldOpeningDate).ReadOnly(), cell::Date(YieldDissolution), cell::Whole(YieldProvision),
                  cell::Amount(YieldProvisionRate).ReadOnly(), cell::Whole(YieldTaxBase).ReadOnly(),
                  cell::Whole(YieldTaxBaseCopy).ReadOnly(), cell::Amount(YieldTaxRate).ReadOnly(), cell::Whole(YieldTax).ReadOnly(),
                  cell::Whole(ForeignValue), cell::Amount(ForeignRate).ReadOnly(), cell::Whole(ForeignBase).ReadOnly(),
                  cell::Whole(ForeignTaxBase), cell::Amount(ForeignTaxRate).ReadOnly(), cell::Whole(ForeignTax).ReadOnly(),
                  cell::Whole(YieldAdded), cell::Whole(YieldPrepaid), cell::Whole(YieldDebt).ReadOnly(),
                  // Page 2
                  cell::Text(CopyCompany, 20).ReadOnly(), cell::Date(CopyDate).ReadOnly(), cell::Text(CopyNumber, 20).ReadOnly(),
                  cell::Text(CopyStatus, 9999).ReadOnly(), cell::Long(CopyPage, 99'999'999).ReadOnly(), cell::Text(CopyTitle).ReadOnly(),
                  cell::Long(CopyAccount, 9999).ReadOnly(), cell::Text(CopyCaption, 9999).ReadOnly(),
                  cell::Text(CopyPreviousCaption, 9999).ReadOnly(), cell::Whole(CopyPrevious).Limit(9999).ReadOnly(),
                  cell::Whole(CopyBalance).Limit(9999).ReadOnly(), cell::Int(WorkersYear, 9999).ReadOnly(),
                  cell::Int(WorkersSumYear, 9999).ReadOnly(), cell::Whole(WorkersAdjustment), cell::Whole(WorkersTotal).ReadOnly(),
                  cell::Int(ItpYear, 9999).ReadOnly(), cell::Whole(ItpPremiums), cell::Int(Employees, 100), cell::Int(Months, 100),
                  cell::Amount(TglPremium).ReadOnly(), cell::Whole(TglDeduction).ReadOnly(), cell::Whole(ItpAdjustment),
                  cell::Int(ItpSumYear, 9999).ReadOnly(), cell::Whole(ItpTotal).ReadOnly()});
    // Cells 1053, 1054 and 1056 exist only in the forms with ages. Code that touches them has to
    // stand behind the same flag, as it does in the methods below.
    for (const auto& [wages, rate, premium] : std::span(workerRows).first(form.workersByAge ? 3 : 2))
        DeclareCells({cell::Whole(wages), cell::Amount(rate).ReadOnly(), cell::Whole(premium).ReadOnly()});
    for (const auto& [wages, rate, premium] : riskRows)
        DeclareCells({cell::Whole(wages), cell::Amount(rate).ReadOnly(), cell::Whole(premium).ReadOnly()});
    if (form.workersByAge)
        DeclareCells({cell::Int(UpperAge, 100).ReadOnly(), cell::Int(LowerAge, 100).ReadOnly(), cell::Int(YoungAge, 100).ReadOnly()});
}

void EarlyPensionCosts::CopyHeaderToExtraPages()
{
    const CBlkInt& page = Int(HeaderCell::PageNumber);
    const CBlkInt& account = Int(HeaderCell::Account);
    Text(CopyCompany) = Text(HeaderCell::Company);
    Date(CopyDate) = Date(HeaderCell::ClosingDate);
    Text(CopyNumber) = Text(HeaderCell::AppendixNumber);
    Text(CopyTitle) = Text(HeaderCell::Title);
    // Page 2 is numbered one above the header's page, so 12 gives 13. An empty or negative number
    // leaves the copy empty instead of counting on from it.
    if (page.IsEmpty() || page.GetValue() < 0)
        Int(CopyPage).SetEmpty();
    else
        Int(CopyPage) = page.GetValue() + 1;
    Int(CopyAccount).AssignFrom(account);
    Text(CopyCaption) = Text(HeaderCell::BalanceCaption);
    Text(CopyPreviousCaption) = Text(HeaderCell::PreviousBalanceCaption);
    Text(CopyStatus) = Text(HeaderCell::Status);
}

void EarlyPensionCosts::ClearYearValues()
{
    // Takes away values that FillYearValues derives from the year. Typed wages, premiums,
    // provisions and adjustments are left alone.
    ClearCells({ProvisionRate, YieldProvisionRate, TaxRate, WorkersYear, WorkersSumYear, ItpYear, ItpSumYear, 1086, 1052, Months,
                TglPremium, 1066, 1069});
    Date(OpeningDate).Clear();
    Date(YieldOpeningDate).Clear();
    // The form without ages has not declared these cells.
    if (form.workersByAge)
        ClearCells({UpperAge, LowerAge, YoungAge, 1054});
}

void EarlyPensionCosts::FillYearValues(int year, const YearDates& dates)
{
    Num(ProvisionRate) = Rate(*this, Constant::YieldRate, year);
    Num(ForeignRate) = ForeignCapitalInsuranceRate(*this, year);
    Num(YieldProvisionRate) = PensionFundsYieldRate(*this, year);
    Num(TaxRate) = Rate(*this, Constant::PayrollTax, year);
    Date(OpeningDate) = dates.start;
    Date(YieldOpeningDate) = dates.start;
    // Must come before the loop below: SetMonthsOfYear is handed the ItpYear cell while it still
    // holds what stood there before this year is written.
    SetMonthsOfYear(Months, ItpYear, year);
    for (const CellId id : {WorkersYear, ItpYear, WorkersSumYear, ItpSumYear})
        Int(id) = year;
    Num(TglPremium) = Rate(*this, Constant::TglPerMonth, year);
    Num(1066) = Rate(*this, Constant::Spp, year);
    Num(1069) = Rate(*this, Constant::SppBase, year);
    Num(ForeignTaxRate) = CapitalInsuranceTaxRate(*this, year);
    // With ages, the three worker rates are set to 0. While they stay so, the premiums are 0
    // however large the wages, and WorkersTotal is the adjustment alone. CheckClosing passes the
    // same rows to CheckUnpricedWorkerRows.
    if (form.workersByAge) {
        // The limit is 22 for 2001 and 21 for 2002. Both age cells show the same limit.
        Int(LowerAge) = year >= firstYearOfAge21 ? 21 : 22;
        Int(YoungAge) = Int(LowerAge).GetValue();
        Int(UpperAge) = std::max(year - 1932, lowestUpperAge);
        // The rate file has never held the rates of these rows.
        for (const CellId rate : {1086, 1052, 1054})
            Num(rate) = 0;
    } else {
        // Without ages the rows are split by wage level instead: 1086 prices the wages below the
        // cap and 1052 those above it.
        Num(1086) = Rate(*this, Constant::AgreedPensionBelowCap, year);
        Num(1052) = Rate(*this, Constant::AgreedPensionAboveCap, year);
    }
}

void EarlyPensionCosts::UpdateYearLengthFactors()
{
    // YearShare and YieldTaxRate are inputs of page 1, so a changed dissolution date has to pass
    // through here before the taxes are calculated again.
    SetDeductedShare(YearShare, Dissolution);
    SetYieldTaxRate(YieldTaxRate);
}

void EarlyPensionCosts::RefreshFromClosingData()
{
    SetUpYearValues();
    UpdateForFiscalYear();
}

// An edit of the workers' rows recomputes from them on, of the ITP rows from those; the copied yield-tax base only the debts.
void EarlyPensionCosts::Recalculate(CellId changed)
{
    CheckPostingAccounts(changed);
    // The dissolution date stands in both tax sections. An edit of one is taken over to the other,
    // and the year's shares are then renewed before the pass below reads them.
    if (Mirror(changed, Dissolution, YieldDissolution))
        UpdateYearLengthFactors();
    // Has to run before RecalculateFrom, because YieldDebt includes ForeignTax.
    TaxForeignInsurance(changed, {ForeignValue, ForeignRate, ForeignBase, ForeignTaxBase, ForeignTaxRate, ForeignTax});
    // The payroll tax's deduction reads OpeningProvision and the yield-tax base reads
    // YieldProvision, so both must hold the same provision before the pass starts.
    Mirror(changed, OpeningProvision, YieldProvision);

    // Any earlier start would write YieldTaxBase over the copy and lose the edit. Edits of page-1
    // cells, such as the typed cost 1006, take the last branch and recalculate everything.
    if (changed == YieldTaxBaseCopy)
        RecalculateFrom(Section::Debt);
    else if (Contains(itpCells, changed))
        RecalculateFrom(Section::Itp);
    else
        RecalculateFrom(Section::Workers);
}

// Relies on the order Workers, Itp, Debt of the enumerators: each section runs when the start lies
// at or before it, so a start at Itp leaves the workers' total untouched and a start at Debt skips
// both page-2 sections.
void EarlyPensionCosts::RecalculateFrom(Section first)
{
    if (first <= Section::Workers) {
        const auto rows = std::span(workerRows).first(form.workersByAge ? 3 : 2);
        for (const auto& [wages, rate, premium] : rows)
            Num(premium) = PercentOf(Num(rate), Num(wages));
        // Cell 1056 is added only where it is declared. The adjustment is added with its sign, so
        // a negative one lowers the fee.
        Num(WorkersTotal) = Sum({1087, 1055}) + (form.workersByAge ? Sum({1056}) : CNum2(0)) + Sum({WorkersAdjustment});
        Num(WorkersFee) = Num(WorkersTotal);
    }
    if (first <= Section::Itp) {
        // The premium is per employee and month, and the product is cut to whole kronor: 7
        // employees for 12 months at 21,55 make 1 810,20, stored as 1 810.
        Num(TglDeduction).SetTruncatedToWhole(double(Int(Employees).GetValue() * Int(Months).GetValue()) * Num(TglPremium).ToDouble());
        for (const auto& [wages, rate, premium] : riskRows)
            Num(premium) = PercentOf(Num(rate), Num(wages));
        // The TGL premium and both risk premiums come off the booked premiums: 500 000 less 1 810,
        // 20 000 and 5 000 gives 473 190 before the adjustment.
        Num(ItpTotal) = Sum({ItpPremiums}) - Sum({TglDeduction, 1067, 1070}) + Sum({ItpAdjustment});
        Num(ItpFee) = Num(ItpTotal);
    }
    // Comes last because page 1 reads the two fees stored above. The year factor is worked out
    // anew from YieldDissolution in each pass, but a start at the debts makes no use of it.
    early::TaxFirstPage(*this, first == Section::Debt ? early::FirstPageFrom::Debts : early::FirstPageFrom::PayrollTax,
                        YieldTaxYearFactor(YieldDissolution));
}

LedgerDifferences EarlyPensionCosts::GetLedgerDifference()
{
    return early::FirstPageDifferences(*this);
}

std::vector<RateOfYear> EarlyPensionCosts::RatesFromFile() const
{
    const YearDates dates = FiscalYearDates(*this);
    // The rates belong to one calendar year. For any other fiscal year the list is empty, and
    // CheckClosing then has no rate to look for.
    if (!dates.IsOneCalendarYear())
        return {};
    const int year = dates.start.GetYear();
    std::vector<RateOfYear> read{PensionFundsYieldRateFromFile(year), {Constant::PayrollTax, year},
                                 {Constant::TglPerMonth, year},       {Constant::Spp, year},
                                 {Constant::SppBase, year},           {Constant::YieldRate2, year}};
    // The forms with ages set their worker rates to 0 without reading the file, so these two
    // constants must not be asked for there.
    if (!form.workersByAge)
        read.insert(read.end(), {{Constant::AgreedPensionBelowCap, year}, {Constant::AgreedPensionAboveCap, year}});
    // This rate and the next are optional: where the lookup gives nothing for the year, no rate is
    // added to the list.
    if (const auto capitalTax = CapitalInsuranceTaxRateFromFile(year))
        read.push_back(*capitalTax);
    if (const auto capitalYield = ForeignCapitalInsuranceRateFromFile(*this))
        read.push_back(*capitalYield);
    return read;
}

void EarlyPensionCosts::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
    if (form.workersByAge)
        CheckUnpricedWorkerRows(findings, *this, unpricedWorkerRows);
    CheckPayrollTaxAppendixType(findings, *this);
}

void EarlyPensionCosts::ConvertAfterLoad()
{
    // The copied base is filled in first, so that it is in place for whatever AfterLoad does with
    // the cells.
    early::ConvertFirstPage(*this);
    AfterLoad();
}

// The accounts, the header's account and captions on page 2, and next year's deduction of this year's negative base stay.
void EarlyPensionCosts::ClearForNewYear()
{
    // Must be read before anything is cleared, since the loop below empties PayrollTaxBase.
    const CNum2 negativeBase = NegativeBaseCarried(Num(PayrollTaxBase));
    CBlkData2::ClearForNewYear();
    for (const CellId date : std::initializer_list<CellId>{OpeningDate, Dissolution, YieldOpeningDate, YieldDissolution, CopyDate})
        Date(date).Clear();
    ClearCells({CopyCompany, CopyNumber, CopyTitle, CopyPage, WorkersYear, WorkersSumYear, ItpYear, ItpSumYear, Employees, Months});
    const CellId kept[] = {CopyAccount, CopyPreviousCaption, CopyPrevious, CopyBalance, CopyCaption, CopyStatus, UpperAge};
    for (const auto& [id, cell] : GetCells()) {
        // Dates and texts are cleared by name above, because this loop takes number cells only. A
        // new number cell in the range is emptied at the change of year unless it is added to the
        // kept list.
        if (id >= YieldBalanceAccount && id < HeaderCell::PreparedBy && IsNumberType(cell->GetType()) && !Contains(kept, id))
            cell->Clear();
    }
    // The forms with ages also drop the account on page 2, which the loop has kept.
    if (form.workersByAge)
        ClearCells({CopyAccount, LowerAge, YoungAge});
    // Written after the loop, which would otherwise empty this cell too. TaxFirstPage subtracts it
    // from the new year's total.
    Num(LastYearNegative) = negativeBase;
}

std::vector<CBlkData2::TaxExportAmount> EarlyPensionCosts::GetTaxExportAmounts() const
{
    return early::FirstPageTaxRows(*this);
}

namespace {

// The one form with two worker rows, priced from the rate file. The other two have three rows
// split by age.
constexpr EarlyPensionForm form2009{.workersByAge = false, .setsUpWhenLocked = false, .copiesStatus = true};
constexpr EarlyPensionForm form2008{.workersByAge = true, .setsUpWhenLocked = false, .copiesStatus = true};
// Calculates exactly as form2008 does, since the calculation looks at workersByAge alone. The two
// differ in the set-up of locked blocks and in the status copy.
constexpr EarlyPensionForm firstForm{.workersByAge = true, .setsUpWhenLocked = true, .copiesStatus = false};

} // namespace

CBlk021NH_2009::CBlk021NH_2009(const BlockSetup& setup) : EarlyPensionCosts(setup, form2009) {}

CBlk021NH_2008::CBlk021NH_2008(const BlockSetup& setup) : EarlyPensionCosts(setup, form2008) {}

CBlk021NH::CBlk021NH(const BlockSetup& setup) : EarlyPensionCosts(setup, firstForm) {}
