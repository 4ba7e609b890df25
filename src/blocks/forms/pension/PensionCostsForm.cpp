/*
 * Keeps the year values of a calendar-year form in step with the closing's dates and holds the
 * calculations that such forms share. UpdateForFiscalYear leads: it has the year values filled or
 * emptied, then the year-length factors, then the sums, each step reading cells that the one
 * before has set. The derived form supplies the filling, the clearing and the recalculation.
 */
#include "blocks/forms/pension/PensionCostsForm.h"

#include "Util/PUtil/values/Format.h"
#include "closing/model/Books.h"

#include <algorithm>

using namespace pension;

PensionCostsForm::PensionCostsForm(const BlockSetup& setup, std::span<const CellId> accounts, bool copiesStatus)
    : PensionFormBase(setup, accounts, copiesStatus)
{}

void PensionCostsForm::UpdateForFiscalYear()
{
    const YearDates dates = FiscalYearDates(*this);
    if (dates.IsUsable() && !dates.IsWholeCalendarYear())
        return;
    SetUpYearValues();
    UpdateYearLengthFactors();
    RecalculateForFiscalYear();
}

void PensionCostsForm::SetUpYearValues()
{
    // A locked closing keeps its stored rates even when the dates are unusable, but
    // UpdateForFiscalYear still goes on to the factors and the recalculation.
    if (!SetsUpWhenLocked() && GetBooks().closing.IsLocked(LockScope::Closing))
        return;
    const YearDates dates = FiscalYearDates(*this);
    // Dates that are usable but span two calendar years match neither branch, and the cells keep
    // what they hold.
    if (!dates.IsUsable())
        ClearYearValues();
    else if (dates.IsOneCalendarYear())
        FillYearValues(dates.start.GetYear(), dates);
}

void PensionCostsForm::SetDeductedShare(CellId share, CellId dissolution)
{
    const YearDates dates = FiscalYearDates(*this);
    if (!dates.IsUsable())
        Num(share).SetEmpty();
    else if (dates.IsOneCalendarYear())
        Num(share).SetTruncatedToCents(DeductedShareOfProvision(dates, Date(dissolution)));
}

void PensionCostsForm::SetYieldTaxRate(CellId rate)
{
    const YearDates dates = FiscalYearDates(*this);
    if (!dates.IsUsable())
        Num(rate).SetEmpty();
    else if (dates.IsOneCalendarYear())
        Num(rate).SetTruncatedToCents(Rate(*this, Constant::YieldRate2, dates.start.GetYear()).ToDouble());
}

double PensionCostsForm::YieldTaxYearFactor(CellId dissolution) const
{
    const YearDates dates = FiscalYearDates(*this);
    if (!dates.IsUsable())
        return 1;
    // The cast makes this a floating-point division: 181 days of 365 give about 0.496.
    return double(DaysUntilDissolution(dates, Date(dissolution))) / YearLength(dates.start);
}

void PensionCostsForm::FillPeriodAndRates(int year, const YearDates& dates)
{
    enum : CellId {
        Period = 1000,
        PeriodText = 1010,
        OpeningDate = 1120,
        YieldRate = 1140,
        TaxRate = 1230,
        Year = 1325,
        Months = 1350,
        TglPremium = 1360
    };
    Num(YieldRate) = Rate(*this, Constant::YieldRate, year);
    Num(TaxRate) = Rate(*this, Constant::PayrollTax, year);
    Date(OpeningDate) = dates.start;
    SetMonthsOfYear(Months, Year, year);
    Int(Year) = year;
    const QString period = Format(u"%D - %D", CPDate(year, 1, 1), CPDate(year, 12, 31));
    Text(Period) = period;
    Text(PeriodText) = period;
    Num(TglPremium) = Rate(*this, Constant::TglPerMonth, year);
}

// The months of the TGL premium are 12 unless fewer were typed for the year that the form reconciles: a refresh of the headers,
// which takes the year's values again, keeps them; a new year starts at 12.
void PensionCostsForm::SetMonthsOfYear(CellId months, CellId yearCell, int year)
{
    const CBlkInt& shownYear = Int(yearCell);
    // The year cell must still show the earlier year here. If 7 months were typed for 2010, a
    // refresh for 2010 keeps them, while a change to another year gives 12.
    if (shownYear.IsEmpty() || shownYear.GetValue() != year || Int(months).IsEmpty())
        Int(months) = 12;
}

bool PensionCostsForm::Mirror(CellId changed, CellId first, CellId second)
{
    if (changed != first && changed != second)
        return false;
    Cell(changed == first ? second : first).CopyValue(Cell(changed));
    return true;
}

void PensionCostsForm::TaxForeignInsurance(CellId changed, const ForeignInsurance& cells)
{
    Num(cells.base) = PercentOf(Num(cells.rate), Num(cells.value));
    TruncateToHundreds(Num(cells.base));
    // With a value of 250 000 and a rate of 2.5 the base is 6 250, cut to 6 200. If 5 000 is then
    // typed as tax basis, it survives later recalculations, since these arrive with another
    // changed cell.
    if (changed == cells.value)
        Num(cells.taxBase) = Num(cells.base);
    Num(cells.tax) = PercentOf(Num(cells.taxRate), Num(cells.taxBase));
}
