/*
 * Reconciles deducted employee tax against paid tax in twelve monthly rows that follow the fiscal
 * year. The constructor declares the cells and names the rows, and a header update names them
 * again from the fiscal year's start. An edited amount passes through Recalculate, which refreshes
 * that row's difference and then the three column sums. CheckClosing reads the fiscal year's dates
 * rather than the cells, and warns about months beyond the twelfth row.
 */
#include "blocks/forms/wages/EmployeeTax.h"

#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/Check.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/forms/wages/PayPeriods.h"
#include "closing/model/Books.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int months = 12;

// Each monthly column takes twelve consecutive ids from its base, so row 3 of Paid is cell 1203;
// the sums and the reconciliation are single cells.
enum : CellId {
    MonthNames = 1000,
    Deducted = 1100,
    Paid = 1200,
    Differences = 1300,
    PaymentDays = 1400,
    Comments = 1500,
    DeductedSum = 1610,
    PaidSum = 1620,
    DifferenceSum = 1630,
    Reconciliation = 1640,
};

constexpr int monthNameLength = 9;
constexpr int commentLength = 35;
constexpr int reconciliationLength = 999;

constexpr int monthsWithoutRowCheck = 138;
constexpr int monthsWithoutRowGroup = 155;
constexpr int monthsWithoutRowAdvice = 59749;

} // namespace

CBlk066::CBlk066(const BlockSetup& setup) : CBlkData2(setup)
{
    DeclareCells({cell::Text(MonthNames, monthNameLength).Rows(months).ReadOnly(), cell::Whole(Deducted).Rows(months),
                  cell::Whole(Paid).Rows(months), cell::Whole(Differences).Rows(months).ReadOnly(), cell::Date(PaymentDays).Rows(months),
                  cell::Text(Comments, commentLength).Rows(months), cell::Whole(DeductedSum).ReadOnly(), cell::Whole(PaidSum).ReadOnly(),
                  cell::Whole(DifferenceSum).ReadOnly(), cell::Text(Reconciliation, reconciliationLength)});
    SetMonthNames();
}

void CBlk066::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    // A changed fiscal year start moves every month to another row, so the names are written anew.
    SetMonthNames();
}

// Row 0 is the first month of the fiscal year; January without a start.
void CBlk066::SetMonthNames()
{
    const CPDate& start = GetBooks().closing.ThisYear().start;
    const int first = start.HasDate() ? start.GetMonth() : 1;
    // Adding twelve keeps the remainder from going negative: with a July start, July gets row 0,
    // January (1 - 7 + 12) % 12 = 6 and June row 11.
    for (int month = 1; month <= months; ++month)
        Text(MonthNames + (month - first + months) % months) = MonthAbbreviation(month);
}

// Only a deducted or a paid amount changes a difference and the sums.
void CBlk066::Recalculate(CellId changed)
{
    const auto position = FindRowGroup(changed, {Deducted, Paid}, months);
    if (!position)
        return;
    const int row = position->row;
    // This must precede the sums, since DifferenceSum adds up the stored differences.
    Num(Differences + row) = Num(Deducted + row) - Num(Paid + row);
    Num(DeductedSum) = SumRows(Deducted, months);
    Num(PaidSum) = SumRows(Paid, months);
    Num(DifferenceSum) = SumRows(Differences, months);
}

// The months stay; what was typed for them goes.
void CBlk066::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    for (const CellId column : {PaymentDays, Differences, Paid, Comments, Deducted})
        ClearRows(column, months);
    ClearCells({DeductedSum, PaidSum, DifferenceSum, Reconciliation});
}

// A fiscal year of more than twelve months, as a first or a changeover year may be, has months after the twelfth that no row holds:
// their tax would be reconciled nowhere without a word.
void CBlk066::CheckClosing(CCheckList& findings)
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    if (!year.start.HasDate() || !year.end.HasDate())
        return;
    // Both end months count: July 2023 to December 2024 gives 12 + 12 - 7 + 1 = 18.
    const int count = (year.end.GetYear() - year.start.GetYear()) * months + year.end.GetMonth() - year.start.GetMonth() + 1;
    QStringList left;
    for (int later = months; later < count; ++later) {
        // Months counted from January of the start year, with January as 0. For a July 2023 start,
        // the thirteenth month gives 6 + 12 = 18, which is month 7 of 2023 + 1, July 2024.
        const int counted = year.start.GetMonth() - 1 + later;
        left << u"%1 %2"_s.arg(MonthAbbreviation(counted % months + 1)).arg(year.start.GetYear() + counted / months);
    }
    if (left.isEmpty())
        return;
    // Taking the last name off first lets the others be joined by commas before "och"; a single
    // month stands alone.
    const QString last = left.takeLast();
    const QString named = left.isEmpty() ? last : left.join(u", ") + u" och "_s + last;
    findings.AddCheck(CBilageCheck(
        Severity::Warning, monthsWithoutRowCheck,
        {u"\tMånader utan rad för avstämning av personalskatt."_s,
         u"%1: Räkenskapsåret har %2 månader, och blanketten har rader för de tolv första. Skatteavdrag och inbetald skatt för %3 stäms inte av på den."_s
             .arg(DescribeAppendix(*this))
             .arg(count)
             .arg(named),
         monthsWithoutRowAdvice},
        monthsWithoutRowGroup, {GetRef()}));
}
