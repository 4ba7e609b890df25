#include "blocks/forms/vat/VatPeriodReconciliation.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/arithmetic/Periods.h"
#include "closing/model/Books.h"
#include "closing/model/FieldEncoding.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int periodColumns = 6;
constexpr int periodStep = 10; // between the period columns of a row
constexpr int sumOffset = 60;  // from a row's first period to its sum
constexpr int monthsPerPage = 6;
constexpr int formTemplatesPerPage = 3; // header, form, footer
constexpr int formTemplateTopTenths = -10;

constexpr QStringView quarterToYearQuestion =
    u"När du byter redovisningsperiod från kvartal till årsvis moms kommer ifyllda uppgifter tas bort. Vill du fortsätta?";

enum : CellId {
    PeriodCaption = 500,
    MonthCaption = 501,
    QuarterCaption = 502,
    YearCaption = 503,
    PeriodKindName = 555,
    Headings = 1010,
    PaidDates = 3610,
    PaidVouchers = 3710,
    PaidDateSum = 3670,
    PaidVoucherSum = 3770,
};

// The rows of the return and of the reconciliation, by the first period's id. Boxes 50 and 60 to 62 have their periods side by side.
enum : CellId {
    Box05 = 1110,
    Box06 = 1210,
    Box07 = 1310,
    Box08 = 1410,
    Box10 = 1510,
    Box11 = 1610,
    Box12 = 1710,
    Box20 = 1810,
    Box21 = 1910,
    Box22 = 2010,
    Box23 = 2110,
    Box24 = 2210,
    Box30 = 2310,
    Box31 = 2410,
    Box32 = 2510,
    Box35 = 2610,
    Box36 = 2710,
    Box37 = 2810,
    Box38 = 2910,
    Box39 = 3010,
    Box40 = 3110,
    Box41 = 3210,
    Box42 = 3310,
    Box48 = 3410,
    Box49 = 3510,
    Paid = 3810,
    PaymentDifference = 3910,
    BookedTurnover = 5010,
    TurnoverDifference = 5110,
    BookedEuPurchases = 5210,
    EuPurchaseDifference = 5310,
    SalesList = 5410,
    SalesListDifference = 5510,
    DeclaredTurnover = 5610,
    DeclaredEuPurchases = 5710,
    Box50 = 2521,
    Box60 = 2531,
    Box61 = 2541,
    Box62 = 2551,
};

struct AmountRow {
    CellId first;
    bool sideBySide = false; // the periods are first, first + 1, ... and the sum first + 6
    bool input = true;

    CellId Period(int column) const { return first + (column - 1) * (sideBySide ? 1 : periodStep); }
    CellId Sum() const { return first + (sideBySide ? periodColumns : sumOffset); }
};

constexpr AmountRow amountRows[] = {
    {Box05},
    {Box06},
    {Box07},
    {Box08},
    {Box10},
    {Box11},
    {Box12},
    {Box20},
    {Box21},
    {Box22},
    {Box23},
    {Box24},
    {Box30},
    {Box31},
    {Box32},
    {Box35},
    {Box36},
    {Box37},
    {Box38},
    {Box39},
    {Box40},
    {Box41},
    {Box42},
    {Box48},
    {Box49, false, false},
    {Paid},
    {PaymentDifference, false, false},
    {BookedTurnover},
    {TurnoverDifference, false, false},
    {BookedEuPurchases},
    {EuPurchaseDifference, false, false},
    {SalesList},
    {SalesListDifference, false, false},
    {DeclaredTurnover, false, false},
    {DeclaredEuPurchases, false, false},
    {Box50, true},
    {Box60, true},
    {Box61, true},
    {Box62, true},
};

constexpr AmountRow Row(CellId first)
{
    for (const AmountRow& row : amountRows)
        if (row.first == first)
            return row;
    return {};
}

// A formula row: the rows added, then those subtracted.
struct Formula {
    CellId target;
    std::initializer_list<CellId> plus;
    std::initializer_list<CellId> minus;
};

// In this order, since later rows use earlier results.
const Formula formulas[] = {
    {Box49, {Box10, Box11, Box12, Box30, Box31, Box32, Box60, Box61, Box62}, {Box48}},
    {PaymentDifference, {Box49, Paid}, {}},
    {DeclaredTurnover, {Box05, Box06, Box07, Box08, Box35, Box36, Box50}, {}},
    {TurnoverDifference, {DeclaredTurnover}, {BookedTurnover}},
    {DeclaredEuPurchases, {Box20}, {}},
    {EuPurchaseDifference, {DeclaredEuPurchases}, {BookedEuPurchases}},
    {SalesListDifference, {Box35, Box38, Box39}, {SalesList}},
};

// The closing data files of these versions carried the quarterly choice after the header.
constexpr int firstVersionWithQuarterFlag = 118;
constexpr int lastVersionWithQuarterFlag = 122;

CellId Heading(int column)
{
    return Headings + (column - 1) * periodStep;
}

int PageCountFor(bool monthly, int months)
{
    if (!monthly || months <= monthsPerPage)
        return 1;
    return months <= 2 * monthsPerPage ? 2 : 3;
}

void DisableAndEmpty(const CBlkVariabler& page, CellId id, bool enable)
{
    if (!page.FindCell(id))
        return;
    page.EnableCell(id, enable);
    if (!enable)
        page.Cell(id).Clear();
}

// The period column's result row: its plus rows less its minus rows.
void SumRowsIntoRow(const CBlkVariabler& page, const Formula& formula, int column)
{
    CNum2 result = 0;
    for (const CellId plus : formula.plus)
        result += page.Num(Row(plus).Period(column));
    for (const CellId minus : formula.minus)
        result -= page.Num(Row(minus).Period(column));
    page.Num(Row(formula.target).Period(column)) = result;
}

// Month k of the fiscal year (from 1), month first, with its year on the block's first column and on every January, and never
// when the fiscal year has no dates.
QString MakeMonthHeading(int k, int firstMonth, int firstYear, bool firstColumn, bool withYears)
{
    const int month = (firstMonth - 1 + k - 1) % 12 + 1;
    const int calendarYear = firstYear + (firstMonth - 1 + k - 1) / 12;
    return MonthPeriodLabel(month, calendarYear, withYears && (firstColumn || month == 1), MonthLabelOrder::MonthFirst);
}

} // namespace

bool ConfirmLeaveMonthly(int pageCount)
{
    if (pageCount <= 1)
        return true;
    const QString pages = pageCount == 3 ? u"sidorna 2 och 3"_s : u"sidan 2"_s;
    return PMessageBoxQuestion(
               Format(u"När du byter redovisningsperiod från månadsvis moms kommer %s att tas bort. Vill du fortsätta?", pages),
               u"&Ja;&Nej", 1, 2) == 1;
}

CBlk111_2::CBlk111_2(const BlockSetup& setup) : CBlkData2Multi(setup)
{
    DeclarePageCells({cell::Check(Month), cell::Check(Quarter), cell::Check(Year), cell::Text(PeriodCaption, 20),
                      cell::Text(MonthCaption, 20), cell::Text(QuarterCaption, 20), cell::Text(YearCaption, 20),
                      cell::Text(PeriodKindName, 20), cell::Text(Headings, 20).Rows(periodColumns, periodStep),
                      cell::Date(PaidDates).Rows(periodColumns, periodStep).ClearedAtNewYear(),
                      cell::Text(PaidVouchers, 20).Rows(periodColumns, periodStep).ClearedAtNewYear(), cell::Whole(PaidDateSum).Computed(),
                      cell::Whole(PaidVoucherSum).Computed()});
    for (const AmountRow& row : amountRows)
        DeclarePageCells({cell::Whole(row.first).Rows(periodColumns, row.sideBySide ? 1 : periodStep).ClearedAtNewYear(),
                          cell::Whole(row.Sum()).ClearedAtNewYear()});
    SetMonthly();
}

void CBlk111_2::SetPeriodKind(bool month, bool quarter, bool year) const
{
    Check(Month) = month;
    Check(Quarter) = quarter;
    Check(Year) = year;
}

void CBlk111_2::OnCreated()
{
    RefreshPeriodHeadings(false);
    CBlkData2Multi::OnCreated();
}

void CBlk111_2::UpdateHeaderFromClosing()
{
    CBlkData2Multi::UpdateHeaderFromClosing();
    if (GetContext().readingVersion < 0)
        RefreshPeriodHeadings(false);
}

void CBlk111_2::OnPeriodRadio(CellId id)
{
    switch (id) {
    case Month: {
        const bool changed = IsQuarterly() || IsYearly();
        SetMonthly();
        if (changed)
            RefreshPeriodHeadings(true);
        break;
    }
    case Quarter: {
        if (IsMonthly() && !ConfirmLeaveMonthly(GetPageCount())) {
            SetMonthly();
            return;
        }
        const bool changed = IsMonthly() || IsYearly();
        SetQuarterly();
        if (changed)
            RefreshPeriodHeadings(true);
        break;
    }
    case Year: {
        if (IsMonthly() && !ConfirmLeaveMonthly(GetPageCount())) {
            SetMonthly();
            return;
        }
        if (!IsMonthly() && IsQuarterly() && PMessageBoxQuestion(quarterToYearQuestion, u"&Ja;&Nej", 1, 2) != 1) {
            SetQuarterly();
            return;
        }
        const bool changed = IsMonthly() || IsQuarterly();
        SetYearly();
        if (changed)
            RefreshPeriodHeadings(true);
        break;
    }
    default: break;
    }
}

void CBlk111_2::RefreshPeriodHeadings(bool reset)
{
    // The first page may change the page count.
    for (int page = 0; page < GetPageCount(); ++page)
        FillPeriodHeadings(GetPage(page), reset);
}

void CBlk111_2::SetPageCountTo(int count)
{
    while (GetPageCount() < count)
        AddPage(Ask::No);
    while (GetPageCount() > count)
        RemoveLastPage(Ask::No);
}

std::optional<int> CBlk111_2::MonthsOfYear() const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    if (!year.start.HasValue() || !year.periodEnd.HasValue())
        return std::nullopt;
    return 12 * (year.periodEnd.GetYear() - year.start.GetYear()) + year.periodEnd.GetMonth() - year.start.GetMonth() + 1;
}

void CBlk111_2::FillPeriodHeadings(const CBlkVariabler& page, bool reset)
{
    const std::optional<int> months = MonthsOfYear();
    if (months)
        SetPageCountTo(PageCountFor(IsMonthly(), *months));
    if (page.GetIndex() >= GetPageCount())
        return;
    if (IsMonthly()) {
        // Without dates, twelve months from January, with no year.
        const FiscalYear& year = GetBooks().closing.ThisYear();
        const int firstMonth = months ? year.start.GetMonth() : 1;
        const int firstYear = months ? year.start.GetYear() : 0;
        for (int column = 1; column <= periodColumns; ++column) {
            const int k = monthsPerPage * page.GetIndex() + column;
            if (k > months.value_or(12)) {
                page.Text(Heading(column)) = QString();
                continue;
            }
            page.Text(Heading(column)) = MakeMonthHeading(k, firstMonth, firstYear, column == 1 && page.IsFirst(), months.has_value());
        }
    } else if (reset) {
        for (int column = 1; column <= periodColumns; ++column)
            page.Text(Heading(column)) = IsQuarterly() ? u"Kv "_s : column == 1 ? u"År "_s : QString();
    }
}

void CBlk111_2::UpdatePeriodCellStates(const CBlkVariabler& page) const
{
    page.EnableCell(Heading(1), !IsMonthly());
    for (int column = 2; column <= periodColumns; ++column)
        page.EnableCell(Heading(column), IsQuarterly());
    const bool enable = !IsYearly();
    for (const AmountRow& row : amountRows) {
        for (int column = 2; column <= periodColumns; ++column)
            DisableAndEmpty(page, row.Period(column), enable);
        DisableAndEmpty(page, row.Sum(), enable);
    }
    for (int column = 2; column <= periodColumns; ++column) {
        DisableAndEmpty(page, PaidDates + (column - 1) * periodStep, enable);
        DisableAndEmpty(page, PaidVouchers + (column - 1) * periodStep, enable);
    }
}

void CBlk111_2::RecalcPage(const CBlkVariabler& page) const
{
    UpdatePeriodCellStates(page);
    for (int column = 1; column <= periodColumns; ++column)
        for (const Formula& formula : formulas)
            SumRowsIntoRow(page, formula, column);
    // From the start of the fiscal year to the end of this page.
    const std::optional<CBlkVariabler> previous = page.IsFirst() ? std::nullopt : std::optional(GetPage(page.GetIndex() - 1));
    for (const AmountRow& row : amountRows) {
        CNum2 sum = previous ? CNum2(previous->Num(row.Sum())) : CNum2(0);
        for (int column = 1; column <= periodColumns; ++column)
            sum += page.Num(row.Period(column));
        page.Num(row.Sum()) = sum;
    }
}

void CBlk111_2::Recalculate(CellId changed)
{
    OnPeriodRadio(changed);
    for (int index = 0; index < GetPageCount(); ++index) {
        const CBlkVariabler page = GetPage(index);
        RecalcPage(page);
        if (!page.IsFirst()) {
            for (const CellId box : {Month, Quarter, Year})
                ShowCellWindow(page.IdOf(box), false);
            page.ShowCells({PeriodCaption, MonthCaption, QuarterCaption, YearCaption, PeriodKindName}, false);
            continue;
        }
        page.Text(PeriodCaption) = u"Redovisningsperiod:"_s;
        page.Text(MonthCaption) = u"Månad"_s;
        page.Text(QuarterCaption) = u"Kvartal"_s;
        page.Text(YearCaption) = u"År"_s;
        page.Text(PeriodKindName) = IsYearly() ? u"År"_s : IsQuarterly() ? u"Kvartal"_s : u"Månad"_s;
    }
}

bool CBlk111_2::ReadExtraState(CPCacheFile& file)
{
    if (!CBlkData2Multi::ReadExtraState(file))
        return false;
    const int version = file.GetFormatVersion();
    if (version >= firstVersionWithQuarterFlag && version <= lastVersionWithQuarterFlag) {
        bool quarterly = false;
        ReadBoolField(file, quarterly);
        if (quarterly)
            SetQuarterly();
        else
            SetMonthly();
    }
    return !file.HasReadPastEnd();
}

void CBlk111_2::ConvertAfterLoad()
{
    // The pages that the fiscal year fills, so that a short year opens and prints with its one page as it was saved. Without the
    // year's dates a monthly block keeps two pages.
    const std::optional<int> months = MonthsOfYear();
    SetPageCountTo(months ? PageCountFor(IsMonthly(), *months) : IsMonthly() ? 2 : 1);
    // The states of the cells are not stored: the period kind sets them anew.
    RecalculatePages();
}

void CBlk111_2::AdjustTemplateOffsets(std::vector<QPoint>& offsets) const
{
    for (size_t at = 1; at < offsets.size(); at += formTemplatesPerPage)
        offsets[at].setY(formTemplateTopTenths);
}

void CBlk111_2::ResetPageForNewYear(const CBlkVariabler& page)
{
    if (IsMonthly())
        page.ClearRows(Headings, periodColumns, periodStep);
    FillPeriodHeadings(page, false);
}
