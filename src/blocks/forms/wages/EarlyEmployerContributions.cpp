/*
 * Computes employer contributions month by month, with six columns on a page, for two layouts that
 * differ in rows, rates and rounding. PrepareAllPages settles the number of pages and SetupPage
 * writes each month's heading and rates, which must be in place before Recalculate turns the typed
 * bases into fees. The percentages and caps of the company support live on the first page and are
 * read from there for every page. The cells of the second support exist only in the first layout,
 * so code that touches them has to test the layout first.
 */
#include "blocks/forms/wages/EarlyEmployerContributions.h"

#include "blocks/engine/pages/BlkTemplate.h"
#include "blocks/forms/wages/EmployerContributions.h"
#include "closing/model/Books.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int monthColumns = 6;
constexpr int monthsPerYear = 12;
constexpr int lastYearOfFirstSupport = 2004;
constexpr int lastVersionWithSmallSupport = 68;
// The ceiling for the support percentage. CalculatePage has a local of the same name that holds a
// month's rate instead.
const CNum2 fullRate = 100;
const CNum2 lowerRateInSupportAreas = 8;

enum : CellId {
    Headings = 1000,
    RateLabels = 1100,
    Rates = 1110,
    BaseLabels = 1350,
    Bases = 1400,
    SplitHeading = 1680,
    SplitLabels = 1760,
    Splits = 1860,
    FeeHeading = 2370,
    FeeLabels = 2460,
    // The same cell as FeeLabels + Support. SetDeductionTexts writes it and SetRowTexts passes it
    // by.
    DeductionLabel = 2463,
    PaymentDayLabel = 3000,
    PaymentDays = 3100,
    Footnote = 3110,
    FirstSupportLabel = 3111,
    FirstSupportMax = 3112,
    FirstSupportUnit = 3113,
    FirstSupportPeriod = 3127,
    FirstSupportPercent = 3101,
    FirstSupportCap = 3102,
    UnusedText = 3120,
    SecondSupportLabel = 3121,
    SecondSupportMax = 3123,
    SecondSupportUnit = 3125,
    SecondSupportPeriod = 3128,
    SecondSupportPercent = 3122,
    SecondSupportCap = 3124,
};

// Base rows: pay, benefits, cost deductions, total. Split rows: full rate, born 1938-1939 (or the lower rate of the support
// areas), posted staff, the company support's basis, the special payroll tax alone. Fee rows: those five, total, paid,
// difference.
enum Row : int { Total = 3, FullRate = 0, Second = 1, Posted = 2, Support = 3, PayrollTax = 4, Declared = 5, Paid = 6, Difference = 7 };

CellId Rate(int c, int k)
{
    return Rates + 10 * c + k;
}
CellId Base(int c, int k)
{
    return Bases + 50 * c + k;
}
CellId Split(int c, int k)
{
    return Splits + 100 * c + k;
}
CellId Fee(int c, int k)
{
    // The first column cannot follow the step of 100, because 2460 to 2467 are taken by the row
    // labels. It starts at 2500, and the next ones at 2560, 2660 and so on.
    return (c == 0 ? 2500 : FeeLabels + 100 * c) + k;
}

CellSpec Label(CellId id, int length = 30)
{
    return cell::Text(id, length).ReadOnly();
}

// A product that is invalid counts as 0.
double Hundredth(const CNum& basis, const CNum& rate)
{
    // The result is left unrounded, so that the caller can choose between truncating and rounding.
    // A basis of 25 000 at 32,70 gives a product of 817 500 and a result of 8 175.
    CNum2 product;
    basis.Multiply(rate, product);
    return product.IsInvalid() ? 0.0 : product.ToDouble() / 100;
}

QString Plain(const CNum& number)
{
    return number.ToText(NumberMode::Plain, u',');
}

} // namespace

EarlyEmployerContributions::EarlyEmployerContributions(const BlockSetup& setup, Layout form) : CBlkData2Multi(setup), layout(form)
{
    // The row names also serve as counts: Rows(Total) covers the three typed base rows before the
    // total, and Rows(Paid) the six computed fee rows before the paid amount. Renumbering them
    // changes what can be typed. Headings and rates are not cleared at the new year, because
    // SetupPage writes them again.
    for (int c = 0; c < monthColumns; ++c)
        DeclarePageCells(
            {Label(Headings + 10 * c, cell::usualTextLength), cell::Amount(Rate(c, 0)).Rows(RateRows()).ReadOnly(),
             cell::Whole(Base(c, 0)).Rows(Total).ClearedAtNewYear(), cell::Whole(Base(c, Total)).ReadOnly().ClearedAtNewYear(),
             cell::Whole(Split(c, FullRate)).ReadOnly().ClearedAtNewYear(), cell::Whole(Split(c, Second)).Rows(2).ClearedAtNewYear(),
             cell::Whole(Split(c, Support)).ReadOnly().ClearedAtNewYear(), cell::Whole(Split(c, PayrollTax)).ClearedAtNewYear(),
             cell::Whole(Fee(c, 0)).Rows(Paid).ReadOnly().ClearedAtNewYear(), cell::Whole(Fee(c, Paid)).ClearedAtNewYear(),
             cell::Whole(Fee(c, Difference)).ReadOnly().ClearedAtNewYear(), cell::Date(PaymentDays + 100 * c).ClearedAtNewYear()});
    DeclarePageCells({Label(RateLabels).Rows(RateRows()), Label(BaseLabels).Rows(4), Label(SplitHeading), Label(SplitLabels).Rows(5),
                      Label(FeeHeading), Label(FeeLabels).Rows(8), Label(PaymentDayLabel), Label(Footnote, cell::usualTextLength),
                      Label(FirstSupportLabel, cell::usualTextLength), Label(FirstSupportMax, cell::usualTextLength),
                      Label(FirstSupportUnit, cell::usualTextLength), cell::Amount(FirstSupportPercent), cell::Whole(FirstSupportCap)});
    // The old layout has no second support, so these cells are never declared for it.
    if (layout == Layout::First)
        DeclarePageCells({Label(FirstSupportPeriod, cell::usualTextLength), Label(UnusedText, cell::usualTextLength),
                          Label(SecondSupportLabel, cell::usualTextLength), Label(SecondSupportMax, cell::usualTextLength),
                          Label(SecondSupportUnit, cell::usualTextLength), Label(SecondSupportPeriod, cell::usualTextLength),
                          cell::Amount(SecondSupportPercent), cell::Whole(SecondSupportCap)});
    // Only the first layout takes its number of pages from the fiscal year. The defaults below
    // need page 0 to exist, so they come after this.
    SetPageCount(layout == Layout::First ? PagesOfFiscalYear() : 2);
    const CBlkVariabler first = GetPage(0);
    first.Num(FirstSupportPercent) = 5;
    first.Num(FirstSupportCap) = 3'550;
    if (layout == Layout::First) {
        first.Num(SecondSupportPercent) = 5;
        first.Num(SecondSupportCap) = 3'090;
    }
}

// Month n = m + 6p + c, counted from the fiscal year's first month; January of this year without a start.
PayMonth EarlyEmployerContributions::MonthOfColumn(int pageIndex, int column) const
{
    // Both indexes count from 0, and the year follows along: with a start in July 2004, column 0
    // of page 1 is six months on, January 2005.
    const CPDate& start = GetBooks().closing.ThisYear().start;
    const PayMonth first =
        start.HasDate() ? PayMonth{.year = start.GetYear(), .month = start.GetMonth()} : PayMonth{.year = CurrentYear(), .month = 1};
    return first.Plus(monthColumns * pageIndex + column);
}

int EarlyEmployerContributions::PagesOfFiscalYear() const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    const CPDate closingDate(year.periodEnd);
    if (!year.start.HasDate() || !closingDate.HasDate())
        return 2;
    // The distance between the first and the last month, so 1 is added for the count. July 2003 to
    // December 2004 gives 12 + 12 - 7 = 17, thus 18 months and three pages; January to December
    // gives 12 months and two.
    const int months = (closingDate.GetYear() - year.start.GetYear()) * monthsPerYear + closingDate.GetMonth() - year.start.GetMonth();
    return months + 1 > monthsPerYear ? 3 : 2;
}

CNum2 EarlyEmployerContributions::GetDeductionPercent(bool upTo2004)
{
    // A reference to the cell itself, so the cut below is also stored and shown. A typed 120
    // becomes 100 on the page. The old layout always reads the first support, whatever year is
    // asked for.
    CBlkNum& percent = GetPage(0).Num(upTo2004 || layout == Layout::Old ? FirstSupportPercent : SecondSupportPercent);
    if (!percent.IsInvalid() && !percent.IsEmpty() && percent > fullRate)
        percent = fullRate;
    return percent;
}

CNum2 EarlyEmployerContributions::GetDeductionCap(bool upTo2004) const
{
    return GetPage(0).Num(upTo2004 || layout == Layout::Old ? FirstSupportCap : SecondSupportCap);
}

void EarlyEmployerContributions::UpdateHeaderFromClosing()
{
    CBlkData2Multi::UpdateHeaderFromClosing();
    // The months' rates have to be on the pages before the fees are computed from them.
    PrepareAllPages();
    Recalculate(wholeBlock);
}

void EarlyEmployerContributions::RefreshFromClosingData()
{
    PrepareAllPages();
    for (const CBlkVariabler& page : GetPages())
        SetRowTexts(page);
    // Called for its effect on the cell: the old layout quotes the percentage in its deduction
    // row, so it must be cut before the texts are written. The fees are not computed here.
    GetDeductionPercent(true);
    for (const CBlkVariabler& page : GetPages())
        SetDeductionTexts(page);
}

// The files of the first years held the support from 2005 of those years.
void EarlyEmployerContributions::ConvertAfterLoad()
{
    const int version = GetContext().readingVersion;
    // Versions 0 to 68 get the values for the months from 2005 in place of those read; a negative
    // version leaves the cells as they are. The old layout is kept out because it lacks these
    // cells.
    if (layout == Layout::First && version >= 0 && version <= lastVersionWithSmallSupport) {
        GetPage(0).Num(SecondSupportPercent) = 5;
        GetPage(0).Num(SecondSupportCap) = 3'090;
    }
    CBlkData2Multi::ConvertAfterLoad();
}

// These forms prepare their months also in a locked closing, and the first keeps a third page for a year of more than twelve months.
void EarlyEmployerContributions::PrepareAllPages()
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    // Without both dates PagesOfFiscalYear falls back on 2, which would remove an existing third
    // page, so the number of pages is then left alone. The wanted number is 2 or 3, so one removal
    // is enough to go from three to two.
    if (layout == Layout::First && year.start.HasDate() && CPDate(year.periodEnd).HasDate()) {
        if (PagesOfFiscalYear() > GetPageCount())
            SetPageCount(PagesOfFiscalYear());
        else if (PagesOfFiscalYear() < GetPageCount())
            RemoveLastPage(Ask::No);
    }
    // Comes after the change in the number of pages, so that an added page also gets its headings
    // and rates.
    for (const CBlkVariabler& page : GetPages())
        SetupPage(page);
}

// The first form shows a year only on the January after the first month; the old one shows the month names alone.
void EarlyEmployerContributions::SetupPage(const CBlkVariabler& page)
{
    const int p = page.GetIndex();
    const PayMonth first = MonthOfColumn(0, 0);
    // A running month number in which 13 stands for the January after the first month. The third
    // page begins twelve months after the first, so it starts again from the same month, one year
    // later.
    int k = p == 2 ? first.month : first.month + monthColumns * p;
    const int januaryYear = first.year + (p == 2 ? 2 : 1);
    for (int c = 0; c < monthColumns; ++c) {
        const PayMonth month = MonthOfColumn(p, c);
        if (layout == Layout::Old)
            page.Text(Headings + 10 * c) = MonthAbbreviation(month.month);
        else if (k == monthsPerYear + 1)
            page.Text(Headings + 10 * c) = MonthPeriodLabel(1, januaryYear, true, MonthLabelOrder::YearFirst);
        else
            page.Text(Headings + 10 * c) = MonthPeriodLabel((k - 1) % monthsPerYear + 1, 0, false, MonthLabelOrder::YearFirst);
        // After 13 the count goes on from 2. With a start in September the first page runs 9, 10,
        // 11, 12, 13, 2, and only the 13 gets a year. The second page starts at 15, which the
        // remainder above turns into March.
        if (++k > monthsPerYear + 1)
            k -= monthsPerYear;

        // The rate is taken for the calendar year of the column's month, so the columns of one
        // page can have different rates when the fiscal year crosses a new year. The stored value
        // is a fraction, and the page shows percent.
        const auto percent = [&](Constant constant) { return GetBooks().rates.GetValue(constant, month.year) * 100; };
        page.Num(Rate(c, 0)).SetFromDouble(percent(Constant::EmployerContribution));
        if (layout == Layout::First)
            page.Num(Rate(c, 1)).SetFromDouble(percent(Constant::EmployerContribution38));
        // The payroll tax is the last rate row in both layouts: row 2 in the first, row 1 in the
        // old.
        page.Num(Rate(c, RateRows() - 1)).SetFromDouble(percent(Constant::PayrollTax));
    }
    // Later pages carry the same cells, but their settings are zeroed since the deduction is
    // always computed from page 0.
    if (!page.IsFirst()) {
        page.Num(FirstSupportPercent) = 0;
        page.Num(FirstSupportCap) = 0;
        if (layout == Layout::First) {
            page.Num(SecondSupportPercent) = 0;
            page.Num(SecondSupportCap) = 0;
        }
    }
}

std::vector<RateOfYear> EarlyEmployerContributions::RatesFromFile() const
{
    // Names the same constants and years that SetupPage looks up, and the two must be changed
    // together. A year comes back once for each of its months, so the list holds duplicates.
    std::vector<RateOfYear> read;
    for (int p = 0; p < GetPageCount(); ++p) {
        for (int c = 0; c < monthColumns; ++c) {
            const int year = MonthOfColumn(p, c).year;
            read.push_back({Constant::EmployerContribution, year});
            if (layout == Layout::First)
                read.push_back({Constant::EmployerContribution38, year});
            read.push_back({Constant::PayrollTax, year});
        }
    }
    return read;
}

void EarlyEmployerContributions::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
}

void EarlyEmployerContributions::SetRowTexts(const CBlkVariabler& page) const
{
    const bool firstLayout = layout == Layout::First;
    // The number of labels must agree with RateRows, which decides how many label cells are
    // declared.
    const std::vector<QString> rates =
        firstLayout ? std::vector{u"Arbetsgivaravgifter %"_s, u"Arbetsgivaravgift för födda 1938-1939 %"_s, u"Löneskatt %"_s}
                    : std::vector{u"Arbetsgivaravgifter %"_s, u"Löneskatt %"_s};
    for (int k = 0; k < std::ssize(rates); ++k)
        page.Text(RateLabels + k) = rates[size_t(k)];
    const QString bases[] = {u"Avgiftspliktig bruttolön utan förmåner"_s, u"Avgiftspliktiga förmåner"_s, u"Kostnadsavdrag (-)"_s,
                             u"Summa underlag för arbetsgivaravgifter"_s};
    for (int k = 0; k < 4; ++k)
        page.Text(BaseLabels + k) = bases[k];
    page.Text(SplitHeading) = u"Underlag för beräkning av arbetsgivaravg."_s;
    const QString second = firstLayout ? u"Arbetsgivaravgift för födda 1938-1939"_s : u"Lägre arbetsgivaravgift i stödområde"_s;
    const QString splits[] = {u"Full arbetsgivaravgift"_s, second, u"Arbetsgivaravgift för utsänd personal m.fl."_s,
                              firstLayout ? u"Företagsstöd inkl stödområde"_s : u"Företagsstöd"_s, u"Särskild löneskatt"_s};
    for (int k = 0; k < 5; ++k)
        page.Text(SplitLabels + k) = splits[k];
    page.Text(FeeHeading) = u"Uträkning av arbetsgivaravgift"_s;
    const QString fees[] = {u"Full arbetsgivaravgift"_s,
                            firstLayout ? second : u"Lägre arbetsgivaravgift i stödområde (- 8%)"_s,
                            u"Arbetsgivaravgift (utsänd personal, full avg.)"_s,
                            QString(),
                            u"Särskild löneskatt"_s,
                            u"Summa redovisade arbetsgivaravgifter"_s,
                            u"Inbetalt"_s,
                            u"Differens"_s};
    // The row of the support has no text in the list above, and writing it would blank the label
    // set by SetDeductionTexts.
    for (int k = 0; k < 8; ++k)
        if (k != Support)
            page.Text(FeeLabels + k) = fees[k];
    page.Text(PaymentDayLabel) = u"Betalningsdag"_s;
}

// The settings show on page 1 alone; the old layout's deduction row names what it takes.
void EarlyEmployerContributions::SetDeductionTexts(const CBlkVariabler& page)
{
    // The values quoted in the old layout's row come from the first page, whichever page is being
    // written.
    const CBlkVariabler first = GetPage(0);
    page.Text(DeductionLabel) =
        layout == Layout::First
            ? u"Avdrag (företagsstöd), enligt % eller max kr(-)*"_s
            : u"Avdrag (företagsstöd), %1 %, max %2 kr(-)*"_s.arg(Plain(first.Num(FirstSupportPercent)), Plain(first.Num(FirstSupportCap)));
    page.Text(Footnote) = u"*) I en koncern ska avdraget i första hand göras av moderföretaget."_s;
    page.Text(FirstSupportLabel) = u"Avdrag för företagsstöd görs med"_s;
    page.Text(FirstSupportMax) = u"%, max"_s;
    page.Text(FirstSupportUnit) = u"kr."_s;
    // Collects the cells to hide on later pages. The second support's cells are added only where
    // they exist.
    std::vector<CellId> settings{Footnote, FirstSupportLabel, FirstSupportMax, FirstSupportUnit, FirstSupportCap, FirstSupportPercent};
    if (layout == Layout::First) {
        page.Text(FirstSupportPeriod) = u"T o m 2004-12-31"_s;
        page.Text(SecondSupportLabel) = u"Avdrag för företagsstöd görs med"_s;
        page.Text(SecondSupportMax) = u"%, max"_s;
        page.Text(SecondSupportUnit) = u"kr."_s;
        page.Text(SecondSupportPeriod) = u"Fr o m 2005-01-01"_s;
        settings.insert(settings.end(), {FirstSupportPeriod, SecondSupportLabel, SecondSupportMax, SecondSupportUnit, SecondSupportPeriod,
                                         SecondSupportCap, SecondSupportPercent});
    }
    if (!page.IsFirst())
        for (const CellId id : settings)
            page.Cell(id).SetCellState(CellState::Hidden);
}

// Every page is computed whenever the block is, also while a file is read.
void EarlyEmployerContributions::Recalculate(CellId /*changed*/)
{
    // The percentage is cut before any page uses it. The changed cell is ignored because a new
    // percentage or cap affects the months of all pages.
    GetDeductionPercent(true);
    for (const CBlkVariabler& page : GetPages()) {
        CalculatePage(page);
        SetDeductionTexts(page);
    }
}

void EarlyEmployerContributions::CalculatePage(const CBlkVariabler& page)
{
    SetRowTexts(page);
    const bool firstLayout = layout == Layout::First;
    for (int c = 0; c < monthColumns; ++c) {
        // The cost deductions are typed as positive amounts and subtracted: 100 000 + 5 000 - 10
        // 000 gives 95 000.
        page.Num(Base(c, Total)) = page.Num(Base(c, 0)) + page.Num(Base(c, 1)) - page.Num(Base(c, 2));
        const CBlkNum& total = page.Num(Base(c, Total));
        // What the typed parts leave over is charged at the full rate. Of 95 000, with 20 000 in
        // the second row and 5 000 for the payroll tax alone, 70 000 remains.
        page.Num(Split(c, FullRate)) = total - page.Num(Split(c, Second)) - page.Num(Split(c, Posted)) - page.Num(Split(c, PayrollTax));
        // This basis overlaps the other rows rather than being a share of the total: it is
        // everything but the payroll tax part, here 90 000.
        page.Num(Split(c, Support)) = total - page.Num(Split(c, PayrollTax));

        const CBlkNum& fullRate = page.Num(Rate(c, 0));
        // The choice of rounding shows in the öre: 70 003 at 32,70 is 22 890,981, which gives 22
        // 890 in the first layout and 22 891 in the old.
        const double full = Hundredth(page.Num(Split(c, FullRate)), fullRate);
        // The first layout truncates the full fee; the old one rounds it as every other.
        if (firstLayout)
            page.Num(Fee(c, FullRate)).SetTruncatedToWhole(full);
        else
            page.Num(Fee(c, FullRate)).SetRoundedToWhole(full);
        // The first layout has a rate row for this group. The old one takes 8 percentage points
        // off the full rate, so 32,70 becomes 24,70.
        const CNum2 secondRate = firstLayout ? CNum2(page.Num(Rate(c, 1))) : CNum2(fullRate - lowerRateInSupportAreas);
        page.Num(Fee(c, Second)).SetRoundedToWhole(Hundredth(page.Num(Split(c, Second)), secondRate));
        page.Num(Fee(c, Posted)).SetRoundedToWhole(Hundredth(page.Num(Split(c, Posted)), fullRate));
        // The month's own year picks the support, so a fiscal year across the turn of 2004 uses
        // both within one block.
        const bool upTo2004 = MonthOfColumn(page.GetIndex(), c).year <= lastYearOfFirstSupport;
        // With 5 % and a cap of 3 550, a basis of 90 000 reaches the cap, as 5 % of it is 4 500.
        // The sum below adds this row like the others, so the deduction lowers it only through a
        // minus sign.
        page.Num(Fee(c, Support)) =
            CappedPercentDeduction(page.Num(Split(c, Support)), GetDeductionCap(upTo2004), GetDeductionPercent(upTo2004));
        page.Num(Fee(c, PayrollTax)).SetRoundedToWhole(Hundredth(page.Num(Split(c, PayrollTax)), page.Num(Rate(c, RateRows() - 1))));
        // Declared serves as the count here: rows 0 to 4 are added, and the sum lands in row 5.
        page.Num(Fee(c, Declared)) = page.SumRows(Fee(c, 0), Declared);
        page.Num(Fee(c, Difference)) = page.Num(Fee(c, Declared)) - page.Num(Fee(c, Paid));
    }
}

void EarlyEmployerContributions::ResetPageForNewYear(const CBlkVariabler& page)
{
    // Writes the new year's months and rates. The percentages and caps typed on the first page
    // stay, since SetupPage resets them on later pages only.
    SetupPage(page);
}

// Tab runs down one pay month before the next.
void EarlyEmployerContributions::PatchTemplate(BlkTemplate& pageTemplate) const
{
    // The end of each range is the cell after the last one: four base rows, five split rows and
    // eight fee rows for each month.
    OrderByMonthColumns(pageTemplate, FirstSupportUnit, [](int c) {
        return std::vector<MonthColumnRange>{{Base(c, 0), Base(c, 4)}, {Split(c, 0), Split(c, 5)}, {Fee(c, 0), Fee(c, 8)}};
    });
}
