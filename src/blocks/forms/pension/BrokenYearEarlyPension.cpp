/*
 * Calculates a pension cost form for a fiscal year that may cross New Year, in four variants that
 * share one class and differ in the EarlyBrokenYearForm they pass to it. The dates of the fiscal
 * year drive SetUpFromFiscalYear, which fills in rates, period texts, ages and months;
 * UpdatePeriodFactors and RecalculateFrom follow in that order. An edit enters through
 * Recalculate, which starts at the section the cell belongs to. Amounts flow from the premium rows
 * of page 2 to its two totals, from there to the fees on page 1, and last into
 * early::TaxFirstPage.
 */
#include "blocks/forms/pension/BrokenYearEarlyPension.h"

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/forms/pension/BrokenYearPeriods.h"
#include "blocks/forms/pension/EarlyFirstPage.h"
#include "closing/model/Books.h"

#include <optional>

using namespace pension;

namespace {

// Page 1.
constexpr CellId YieldBalanceAccount = 1000, YieldResultAccount = 1001, TaxBalanceAccount = 1002, TaxResultAccount = 1003,
                 WorkersFee = 1004, ItpFee = 1005, OpeningDate = 1012, Dissolution = 1013, OpeningProvision = 1014, ProvisionRate = 1015,
                 YearShare = 1016, ProvisionDeduction = 1017, OtherPensions = 1018, Total = 1019, LastYearNegative = 1020,
                 PositiveBase = 1022, TaxRate = 1023, PayrollTax = 1024, LastYearTax = 1025, PrepaidTax = 1026, PayrollTaxDebt = 1027,
                 YieldOpeningDate = 1028, YieldDissolution = 1029, YieldProvision = 1030, YieldProvisionRate = 1031, YieldTaxRate = 1032,
                 YieldTax = 1033, YieldAdded = 1035, YieldPrepaid = 1036, YieldDebt = 1037, YieldTaxBaseCopy = 26000, ForeignValue = 26010,
                 ForeignRate = 12234, ForeignTaxBase = 26040, ForeignTaxRate = 26050, ForeignTax = 26060,
                 PayrollTaxBase = early::PayrollTaxBase, YieldTaxBase = early::YieldTaxBase, ForeignBase = early::ForeignBase;
constexpr CellId typedCosts[] = {1006, 1007, 1008, 1009, 1010, 1011};
// These cells are declared as accounts, passed to the base class for posting, and kept when a new
// year begins.
constexpr CellId postingAccounts[] = {TaxBalanceAccount, TaxResultAccount, YieldBalanceAccount, YieldResultAccount};

// Page 2.
constexpr CellId WholePeriod = 2006, FirstPeriod = 2007, SecondPeriod = 2015, WorkersSumPeriod = 2022, ItpWholePeriod = 2024,
                 FirstItpPeriod = 2025, SecondItpPeriod = 2037, ItpSumPeriod = 2050, ItpTotal = 2051, FirstAdjustment = 2014,
                 SecondAdjustment = 2021;
constexpr CellId PreviousCaption = 1079, Caption = 1080, CopyCompany = 2000, CopyDate = 2001, CopyNumber = 2002, CopyTitle = 2003,
                 CopyPage = 2004, CopyAccount = 2005, CopyStatus = 2075;

// A row of wages, rate and premium; the workers' rates come from the rate file by a number, which for the rows by age it does not
// hold, so that they are 0.
struct PremiumRow {
    CellId wages, rate, premium;
    // Without a constant the rate is set to 0, so the premium becomes 0 whatever the wages are.
    // CheckClosing passes such rows on as unpriced if they are summed.
    std::optional<Constant> constant = std::nullopt;
    // When false, the premium is still calculated and shown, but stays out of WorkersTotal and out
    // of the check for unpriced rows.
    bool summed = true;
};

// An age of the workers' rows by age: the lower age is 22 for a year before 2002, else 21; the upper the year less 1932, at least 69.
enum class AgeKind { Lower, Upper };
struct AgeCell {
    CellId id;
    // False takes the year in which the fiscal year starts, true the year in which it ends.
    bool endYear;
    AgeKind kind;
};

// A calendar-year part of the ITP premiums.
struct ItpPart {
    // A part adds its premiums and adjustment to the ITP total and takes off tgl and both risk
    // premiums. Premiums 1000, tgl 100, risks 50 and 30 and adjustment 20 give 840.
    CellId premiums, employees, months, kronor, tgl;
    PremiumRow risks[2];
    CellId adjustment;
};
// The index doubles as the year index: the first part is priced with rates of the start year, the
// second with those of the end year. Both risk rows need a constant, because it is dereferenced
// without a test.
constexpr ItpPart itpParts[] = {
    {2026, 2027, 2060, 2028, 2029, {{2030, 2031, 2032, Constant::Spp}, {2033, 2034, 2035, Constant::SppBase}}, 2036},
    {2038, 2039, 2040, 2041, 2042, {{2043, 2044, 2045, Constant::Spp}, {2046, 2047, 2048, Constant::SppBase}}, 2049},
};

// For 2008 the upper age is 2008 - 1932 = 76. For 2001 it is exactly 69, and for 1999 the result
// 67 is raised to 69.
constexpr int firstYearOfAge21 = 2002, lowestUpperAge = 69, upperAgeOffset = 1932;

bool Contains(std::span<const CellId> ids, CellId id)
{
    return std::ranges::find(ids, id) != ids.end();
}

CPDate EndOfYear(const CPDate& date)
{
    return {date.GetYear(), 12, 31};
}

} // namespace

// What sets one form apart.
struct EarlyBrokenYearForm {
    // The spans own nothing, so the arrays behind them must live as long as the form is used;
    // those below are constants with static storage.
    std::span<const PremiumRow> firstWorkers, secondWorkers;
    std::span<const AgeCell> ages;
    std::span<const CellId> hiddenAges; // set, but on no page
    bool keepsLockedClosing;
    bool copiesStatus;
};

// The base class is constructed before the member form, which is why its argument is read from
// earlyForm. The cells declared below depend on the tables of the form, so a row added to a table
// is declared without further code.
EarlyBrokenYearPension::EarlyBrokenYearPension(const BlockSetup& setup, const EarlyBrokenYearForm& earlyForm)
    : PensionFormBase(setup, postingAccounts, earlyForm.copiesStatus), form(earlyForm)
{
    for (const CellId id : postingAccounts)
        DeclareCells({cell::Account(id)});
    for (const CellId id : typedCosts)
        DeclareCells({cell::Whole(id)});
    DeclareCells({cell::Date(OpeningDate).ReadOnly(),
                  cell::Date(Dissolution),
                  cell::Whole(OpeningProvision),
                  cell::Amount(ProvisionRate).ReadOnly(),
                  cell::Amount(YearShare).ReadOnly(),
                  cell::Whole(OtherPensions),
                  cell::Whole(LastYearNegative),
                  cell::Amount(TaxRate).ReadOnly(),
                  cell::Whole(LastYearTax),
                  cell::Whole(PrepaidTax),
                  cell::Date(YieldOpeningDate).ReadOnly(),
                  cell::Date(YieldDissolution),
                  cell::Whole(YieldProvision),
                  cell::Amount(YieldProvisionRate).ReadOnly(),
                  cell::Amount(YieldTaxRate).ReadOnly(),
                  cell::Whole(ForeignValue),
                  cell::Amount(ForeignRate).ReadOnly(),
                  cell::Whole(ForeignTaxBase),
                  cell::Amount(ForeignTaxRate).ReadOnly(),
                  cell::Whole(YieldAdded),
                  cell::Whole(YieldPrepaid)});
    for (const CellId id : {WorkersFee, ItpFee, ProvisionDeduction, Total, PayrollTaxBase, PositiveBase, PayrollTax, PayrollTaxDebt,
                            YieldTaxBase, YieldTaxBaseCopy, YieldTax, ForeignBase, ForeignTax, YieldDebt})
        DeclareCells({cell::Whole(id).Computed()});

    for (const CellId id :
         {WholePeriod, FirstPeriod, SecondPeriod, WorkersSumPeriod, ItpWholePeriod, FirstItpPeriod, SecondItpPeriod, ItpSumPeriod})
        DeclareCells({cell::Text(id).ReadOnly()});
    for (const auto rows : {form.firstWorkers, form.secondWorkers})
        for (const PremiumRow& row : rows)
            DeclareCells({cell::Whole(row.wages), cell::Amount(row.rate).ReadOnly(), cell::Whole(row.premium).Computed()});
    for (const AgeCell& age : form.ages)
        DeclareCells({cell::Int(age.id, 100).ReadOnly()});
    for (const CellId id : form.hiddenAges)
        DeclareCells({cell::Int(id, 100).Hidden()});
    DeclareCells({cell::Whole(FirstAdjustment), cell::Whole(SecondAdjustment), cell::Whole(WorkersTotal).Computed(),
                  cell::Whole(ItpTotal).Computed()});
    for (const ItpPart& part : itpParts) {
        DeclareCells({cell::Whole(part.premiums), cell::Int(part.employees, 100), cell::Int(part.months, 100),
                      cell::Amount(part.kronor).ReadOnly(), cell::Whole(part.tgl).Computed(), cell::Whole(part.adjustment)});
        for (const PremiumRow& row : part.risks)
            DeclareCells({cell::Whole(row.wages), cell::Amount(row.rate).ReadOnly(), cell::Whole(row.premium).Computed()});
    }
    // Page 2's copy of the header is kept with the form, so that it stands there when the closing is opened again.
    DeclareCells({cell::Text(CopyCompany, 20).ReadOnly(), cell::Date(CopyDate).ReadOnly(), cell::Text(CopyNumber, 20).ReadOnly(),
                  cell::Text(CopyTitle).ReadOnly(), cell::Long(CopyPage, cell::largestAmount).ReadOnly(),
                  cell::Long(CopyAccount, cell::largestAccount).ReadOnly(), cell::Text(CopyStatus, 9999).ReadOnly(),
                  cell::Text(PreviousCaption, 9999).Computed(), cell::Text(Caption, 9999).Computed(),
                  cell::Whole(1081).Limit(9999).Computed(), cell::Whole(1082).Limit(9999).Computed()});
}

// Page 2 repeats the header of page 1 from its own cells, so a header change reaches it only when
// this runs. The two captions come from the period ends in the books, not from the closing date in
// the header.
void EarlyBrokenYearPension::CopyHeaderToExtraPages()
{
    const CBaseBokfData& closing = GetBooks().closing;
    const CBlkInt& page = Int(HeaderCell::PageNumber);
    Text(CopyCompany) = Text(HeaderCell::Company);
    Date(CopyDate) = Date(HeaderCell::ClosingDate);
    Text(CopyNumber) = Text(HeaderCell::AppendixNumber);
    // Page number 4 gives 5 on the second page. An empty or negative number leaves the copy empty,
    // so that no page is numbered from nothing.
    if (page.IsEmpty() || page.GetValue() < 0)
        Int(CopyPage).SetEmpty();
    else
        Int(CopyPage) = page.GetValue() + 1;
    Int(CopyAccount).AssignFrom(Int(HeaderCell::Account));
    Text(CopyTitle) = Text(HeaderCell::Title);
    Text(Caption) = BalanceColumnCaption(CPDate(closing.ThisYear().periodEnd));
    Text(PreviousCaption) = BalanceColumnCaption(CPDate(closing.PreviousYear().periodEnd));
    Text(CopyStatus) = Text(HeaderCell::Status);
}

// Empties cells that were derived from the fiscal year's dates, for use when those dates are
// unusable. Wages, premiums and adjustments that were typed stay, and can be priced again once the
// dates are back. The months go too, even if they had been edited.
void EarlyBrokenYearPension::ClearFiscalYearCells()
{
    ClearCells({ProvisionRate, YieldProvisionRate, TaxRate, OpeningDate, YieldOpeningDate, WholePeriod, ItpWholePeriod, WorkersSumPeriod,
                ItpSumPeriod, FirstPeriod, SecondPeriod, FirstItpPeriod, SecondItpPeriod});
    for (const AgeCell& age : form.ages)
        Int(age.id).SetEmpty();
    for (const CellId id : form.hiddenAges)
        Int(id).SetEmpty();
    for (const auto rows : {form.firstWorkers, form.secondWorkers})
        for (const PremiumRow& row : rows)
            Num(row.rate).SetEmpty();
    for (const ItpPart& part : itpParts) {
        ClearCells({part.kronor, part.months});
        for (const PremiumRow& row : part.risks)
            Num(row.rate).SetEmpty();
    }
}

// Writes the inputs that depend on the fiscal year but calculates no premiums or taxes;
// UpdateForFiscalYear does that afterwards. Running it again replaces edited months with those of
// the dates.
void EarlyBrokenYearPension::SetUpFromFiscalYear()
{
    // In a locked closing these forms keep the stored rates, ages and periods, even if the rate
    // file or the dates have since changed. The return comes before any cell is touched.
    if (form.keepsLockedClosing && GetBooks().closing.IsLocked(LockScope::Closing))
        return;
    const YearDates dates = FiscalYearDates(*this);
    if (!dates.IsUsable()) {
        ClearFiscalYearCells();
        return;
    }
    const CPDate& start = dates.start;
    const CPDate& end = dates.end;
    // Index 0 is the start year and index 1 the end year throughout this method. They are equal
    // when the fiscal year lies within one calendar year.
    const int years[] = {start.GetYear(), end.GetYear()};
    // These forms join the dates of a period without blanks.
    const auto join = [](const CPDate& a, const CPDate& b) { return JoinPeriodText(a, b).remove(u' '); };
    // The rates of page 1 set here follow the start year, even when most of the fiscal year lies
    // in the next one.
    Num(ProvisionRate) = Rate(*this, Constant::YieldRate, years[0]);
    Num(ForeignRate) = ForeignCapitalInsuranceRate(*this, years[0]);
    Num(YieldProvisionRate) = PensionFundsYieldRate(*this, years[0]);
    Num(TaxRate) = Rate(*this, Constant::PayrollTax, years[0]);
    Date(OpeningDate) = start;
    Date(YieldOpeningDate) = start;
    for (const CellId id : {WholePeriod, ItpWholePeriod, WorkersSumPeriod, ItpSumPeriod})
        Text(id) = join(start, end);
    // The first period stops at 31 December or at the end of the fiscal year, whichever comes
    // first. A year from 1 July 2008 to 30 June 2009 gives July to December 2008 here, and January
    // to June 2009 as the second period.
    Text(FirstPeriod) = join(start, EndOfYear(start) < end ? EndOfYear(start) : end);
    Text(FirstItpPeriod) = Text(FirstPeriod);
    const CPDate second(years[0] + 1, 1, 1);
    // A fiscal year that ends by 31 December of its first year has no second period, and the text
    // becomes empty.
    Text(SecondPeriod) = end < second ? QString() : join(second, end);
    Text(SecondItpPeriod) = Text(SecondPeriod);

    for (const AgeCell& age : form.ages) {
        const int year = years[age.endYear ? 1 : 0];
        Int(age.id) = age.kind == AgeKind::Lower ? (year < firstYearOfAge21 ? 22 : 21) : std::max(year - upperAgeOffset, lowestUpperAge);
    }
    // In this list 2065 is the lower age and any other cell counts as the upper one. Both follow
    // the start year, so a further lower age or an end-year age would need a case of its own.
    for (const CellId id : form.hiddenAges)
        Int(id) = id == 2065 ? (years[0] < firstYearOfAge21 ? 22 : 21) : std::max(years[0] - upperAgeOffset, lowestUpperAge);
    // The first period's rows take rates of the start year and the second period's those of the
    // end year.
    for (int part = 0; part < 2; ++part)
        for (const PremiumRow& row : part == 0 ? form.firstWorkers : form.secondWorkers)
            Num(row.rate) = row.constant ? Rate(*this, *row.constant, years[part]) : CNum2(0);

    // Both ends count: May to August is 8 - 5 + 1 = 4 months. The second part is emptied, or
    // months from an earlier setting of the dates would still be charged.
    if (dates.IsOneCalendarYear()) {
        Int(itpParts[0].months) = end.GetMonth() - start.GetMonth() + 1;
        Int(itpParts[1].months).SetEmpty();
    } else {
        // Counts from the starting month through December, so a start in July gives 13 - 7 = 6.
        Int(itpParts[0].months) = 13 - start.GetMonth();
        Int(itpParts[1].months) = MonthsAfterFirstNewYear(start, end);
    }
    for (int part = 0; part < 2; ++part) {
        Num(itpParts[part].kronor) = Rate(*this, Constant::TglPerMonth, years[part]);
        for (const PremiumRow& row : itpParts[part].risks)
            Num(row.rate) = Rate(*this, *row.constant, years[part]);
    }
    // This rate follows the end year, unlike ForeignRate, which gives the base it is later applied
    // to after truncation.
    Num(ForeignTaxRate) = CapitalInsuranceTaxRate(*this, years[1]);
}

// Passing Dissolution alone is enough, because Recalculate keeps both dissolution dates equal when
// either is edited.
void EarlyBrokenYearPension::UpdatePeriodFactors()
{
    SetBrokenYearFactors(*this, YearShare, Dissolution, YieldTaxRate);
}

// The order matters: the rates and months must be in place before the premiums are worked out from
// them, and the factors before the taxes. With noCell no cell counts as edited, so neither the
// foreign tax base nor the provision is copied over.
void EarlyBrokenYearPension::UpdateForFiscalYear()
{
    SetUpFromFiscalYear();
    UpdatePeriodFactors();
    RecalculateFrom(Section::Workers, noCell);
}

void EarlyBrokenYearPension::RefreshFromClosingData()
{
    UpdateForFiscalYear();
}

// An edit of the workers' rows recomputes from them on, of the ITP rows from those; the copied yield-tax base only the debt.
void EarlyBrokenYearPension::Recalculate(CellId changed)
{
    CheckPostingAccounts(changed);
    // The date stands on both halves of page 1, so an edit of one is written to the other before
    // the factors are worked out from it.
    if (changed == Dissolution || changed == YieldDissolution) {
        Date(changed == Dissolution ? YieldDissolution : Dissolution) = Date(changed);
        UpdatePeriodFactors();
    }
    // The ITP cells are recognised by the number range 2024 to 2051. The first part's months cell
    // is 2060, outside that range, and has to be named separately. A cell of another kind given a
    // number inside the range would be taken for an ITP cell.
    const bool itpCell =
        (changed >= ItpWholePeriod && changed <= ItpTotal) || changed == itpParts[0].months || changed == itpParts[1].months;
    if (changed == YieldTaxBaseCopy)
        RecalculateFrom(Section::Debts, changed);
    else
        RecalculateFrom(itpCell ? Section::Itp : Section::Workers, changed);
}

// Recalculates from the given section onwards, as each later section uses the results of the
// earlier ones. The sections before it keep their stored results. The foreign insurance amounts do
// not belong to a section and are renewed on each call.
void EarlyBrokenYearPension::RecalculateFrom(Section first, CellId changed)
{
    // The base is cut down to whole hundreds, not rounded: 3 percent of 12345 is 370.35, which
    // becomes 300.
    Num(ForeignBase) = PercentOf(Num(ForeignRate), Num(ForeignValue));
    TruncateToHundreds(Num(ForeignBase));
    // The tax base can be typed over, so it is replaced only when the foreign value itself was
    // edited. Copying it on each call would wipe out a typed amount.
    if (changed == ForeignValue)
        Num(ForeignTaxBase) = Num(ForeignBase);
    Num(ForeignTax) = PercentOf(Num(ForeignTaxRate), Num(ForeignTaxBase));

    // Returns before the premium sections, so a typed yield-tax base copy is not followed by a new
    // calculation of the fees.
    if (first == Section::Debts) {
        early::TaxFirstPage(*this, early::FirstPageFrom::Debts, YieldShareOfBrokenYear(*this, YieldDissolution));
        return;
    }
    if (first == Section::Workers) {
        // The sum starts with the adjustments of both periods, which therefore count even when no
        // wages are entered.
        CNum2 total = Sum({FirstAdjustment, SecondAdjustment});
        for (const auto rows : {form.firstWorkers, form.secondWorkers})
            for (const PremiumRow& row : rows) {
                // The premium is calculated for rows outside the sum as well, since their cells
                // are still part of the form.
                Num(row.premium) = PercentOf(Num(row.rate), Num(row.wages));
                if (row.summed)
                    total = total + Num(row.premium);
            }
        Num(WorkersTotal) = total;
        Num(WorkersFee) = Num(WorkersTotal);
    }
    // Runs for a start in Workers or in Itp, and builds the total from zero, so repeated calls do
    // not add up.
    CNum2 itp = 0;
    for (const ItpPart& part : itpParts) {
        // Three employees for seven months at 49.50 give 1039.5, which is cut to 1039. Both counts
        // are declared with a limit of 100, so their integer product stays small before it is
        // turned into a double.
        Num(part.tgl).SetTruncatedToWhole(double(Int(part.employees).GetValue() * Int(part.months).GetValue()) *
                                          Num(part.kronor).ToDouble());
        itp = itp + Num(part.premiums) - Num(part.tgl) + Num(part.adjustment);
        for (const PremiumRow& row : part.risks) {
            Num(row.premium) = PercentOf(Num(row.rate), Num(row.wages));
            itp = itp - Num(row.premium);
        }
    }
    Num(ItpTotal) = itp;
    Num(ItpFee) = Num(ItpTotal);

    // The provision is one amount on both halves of page 1.
    if (changed == OpeningProvision)
        Num(YieldProvision) = Num(OpeningProvision);
    else if (changed == YieldProvision)
        Num(OpeningProvision) = Num(YieldProvision);
    // Comes last, when the fees and the shared provision stand on page 1, and carries on from the
    // payroll tax.
    early::TaxFirstPage(*this, early::FirstPageFrom::PayrollTax, YieldShareOfBrokenYear(*this, YieldDissolution));
}

LedgerDifferences EarlyBrokenYearPension::GetLedgerDifference()
{
    return early::FirstPageDifferences(*this);
}

std::vector<CBlkData2::TaxExportAmount> EarlyBrokenYearPension::GetTaxExportAmounts() const
{
    return early::FirstPageTaxRows(*this);
}

// Lists the rates that the form reads from the file, so that CheckClosing can report missing ones.
// It has to be kept in step with SetUpFromFiscalYear: a rate read there but not listed here would
// be missed without a finding. Unusable dates give an empty list. When both years are the same,
// some entries, such as TglPerMonth, occur twice.
std::vector<RateOfYear> EarlyBrokenYearPension::RatesFromFile() const
{
    const YearDates dates = FiscalYearDates(*this);
    if (!dates.IsUsable())
        return {};
    const int years[] = {dates.start.GetYear(), dates.end.GetYear()};
    std::vector<RateOfYear> read{
        PensionFundsYieldRateFromFile(years[0]), {Constant::PayrollTax, years[0]}, {Constant::YieldRate2, years[0]}};
    for (int part = 0; part < 2; ++part) {
        // Rows without a constant have nothing to look up and are skipped here; CheckClosing deals
        // with them separately.
        for (const PremiumRow& row : part == 0 ? form.firstWorkers : form.secondWorkers)
            if (row.constant)
                read.push_back({*row.constant, years[part]});
        read.push_back({Constant::TglPerMonth, years[part]});
        for (const PremiumRow& row : itpParts[part].risks)
            read.push_back({*row.constant, years[part]});
    }
    // The lookup may name no rate at all, in which case there is nothing to report as missing.
    if (const auto capitalTax = CapitalInsuranceTaxRateFromFile(years[1]))
        read.push_back(*capitalTax);
    if (const auto capitalYield = ForeignCapitalInsuranceRateFromFile(*this))
        read.push_back(*capitalYield);
    return read;
}

// Two groups of rows are checked apart: those with a constant, through the rate list, and summed
// rows without one, whose premium is 0. The first form passes on six unpriced rows, form2009 four
// because its unsummed row is left out, and secondForm2009 none.
void EarlyBrokenYearPension::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
    std::vector<WagesAndRate> unpriced;
    for (const auto rows : {form.firstWorkers, form.secondWorkers})
        for (const PremiumRow& row : rows)
            if (!row.constant && row.summed)
                unpriced.push_back({row.wages, row.rate});
    CheckUnpricedWorkerRows(findings, *this, unpriced);
    CheckPayrollTaxAppendixType(findings, *this);
}

// The first page is converted before AfterLoad, so that what runs there meets the converted cells.
void EarlyBrokenYearPension::ConvertAfterLoad()
{
    early::ConvertFirstPage(*this);
    AfterLoad();
}

// The accounts, the ages, the captions of page 2 and its status stay, and next year deducts this year's negative basis.
void EarlyBrokenYearPension::ClearForNewYear()
{
    // Taken before anything is cleared, because the payroll tax base is emptied along with the
    // year's other amounts.
    const CNum2 negativeBase = NegativeBaseCarried(Num(PayrollTaxBase));
    CBlkData2::ClearForNewYear();
    // Decides what outlives the year, by cell number. Numbers below 1000 and from PreparedBy
    // upwards are kept as whole ranges, as are the captions from 1079 to 1082. Of form.ages this
    // test names the upper ones; the lower ones are set again by SetUpFromFiscalYear. A new cell
    // on these pages is cleared unless it is added here.
    const auto kept = [this](CellId id) {
        return id < YieldBalanceAccount || id >= HeaderCell::PreparedBy || Contains(postingAccounts, id) ||
               (id >= PreviousCaption && id <= 1082) || id == CopyStatus ||
               std::ranges::any_of(form.ages, [id](const AgeCell& age) { return age.id == id && age.kind == AgeKind::Upper; }) ||
               Contains(form.hiddenAges, id);
    };
    for (const auto& [id, cell] : GetCells())
        if (!kept(id))
            cell->Clear();
    // Written after the loop, which would otherwise empty it, as kept does not name this cell.
    Num(LastYearNegative) = negativeBase;
}

namespace {

// These rows have no constant, so their wages are entered but priced at 0.
constexpr PremiumRow byAgeFirst[] = {{2069, 2070, 2071}, {2008, 2009, 2010}, {2011, 2012, 2013}};
// The last premium is cell 2061, out of sequence, because 2021 is already the second period's
// adjustment.
constexpr PremiumRow byAgeSecond[] = {{2072, 2073, 2074}, {2016, 2017, 2018}, {2019, 2020, 2061}};
// The 2009 form leaves the youngest row of its first period out of the sum, as it always did.
constexpr PremiumRow byAgeFirst2009[] = {{2069, 2070, 2071}, {2008, 2009, 2010}, {2011, 2012, 2013, std::nullopt, false}};
constexpr PremiumRow byWagePartSecond2009[] = {{2072, 2073, 2074}, {2016, 2017, 2018}};
// Uses the same cells as the first two rows of byAgeFirst, but with a constant, so these wages are
// priced from the rate file.
constexpr PremiumRow byWagePartFirst[] = {{2069, 2070, 2071, Constant::AgreedPensionBelowCap},
                                          {2008, 2009, 2010, Constant::AgreedPensionAboveCap}};
constexpr PremiumRow byWagePartSecond[] = {{2072, 2073, 2074, Constant::AgreedPensionBelowCap},
                                           {2016, 2017, 2018, Constant::AgreedPensionAboveCap}};

// The lower age has two cells for each year, 2065 and 2067 for the start year and 2066 and 2068
// for the end year; the upper age has one for each.
constexpr AgeCell bothPeriodAges[] = {{2065, false, AgeKind::Lower}, {2067, false, AgeKind::Lower},  {2066, true, AgeKind::Lower},
                                      {2068, true, AgeKind::Lower},  {24001, false, AgeKind::Upper}, {24002, true, AgeKind::Upper}};
constexpr AgeCell firstPeriodAges[] = {{2065, false, AgeKind::Lower}, {2067, false, AgeKind::Lower}, {24001, false, AgeKind::Upper}};
// The second 2009 form still sets the ages of the first, which it no longer shows.
constexpr CellId hiddenAges2009[] = {2065, 24001};

// This form follows the dates and rates even in a locked closing, since keepsLockedClosing is
// false.
const EarlyBrokenYearForm firstForm{.firstWorkers = byAgeFirst,
                                    .secondWorkers = byAgeSecond,
                                    .ages = bothPeriodAges,
                                    .hiddenAges = {},
                                    .keepsLockedClosing = false,
                                    .copiesStatus = false};
// Has the rows and ages of firstForm; the two differ in the flags alone.
const EarlyBrokenYearForm form2008{.firstWorkers = byAgeFirst,
                                   .secondWorkers = byAgeSecond,
                                   .ages = bothPeriodAges,
                                   .hiddenAges = {},
                                   .keepsLockedClosing = true,
                                   .copiesStatus = true};
const EarlyBrokenYearForm form2009{.firstWorkers = byAgeFirst2009,
                                   .secondWorkers = byWagePartSecond2009,
                                   .ages = firstPeriodAges,
                                   .hiddenAges = {},
                                   .keepsLockedClosing = true,
                                   .copiesStatus = true};
// Has no visible ages, and each of its workers' rows has a constant.
const EarlyBrokenYearForm secondForm2009{.firstWorkers = byWagePartFirst,
                                         .secondWorkers = byWagePartSecond,
                                         .ages = {},
                                         .hiddenAges = hiddenAges2009,
                                         .keepsLockedClosing = true,
                                         .copiesStatus = true};

} // namespace

// This class and the three below add nothing but their table, so a change in the shared class
// reaches all four.
CBlk021NB::CBlk021NB(const BlockSetup& setup) : EarlyBrokenYearPension(setup, firstForm) {}

CBlk021NB_2008::CBlk021NB_2008(const BlockSetup& setup) : EarlyBrokenYearPension(setup, form2008) {}

CBlk021NB_2009::CBlk021NB_2009(const BlockSetup& setup) : EarlyBrokenYearPension(setup, form2009) {}

CBlk021NB_2009_2::CBlk021NB_2009_2(const BlockSetup& setup) : EarlyBrokenYearPension(setup, secondForm2009) {}
