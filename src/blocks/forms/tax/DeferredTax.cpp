#include "blocks/forms/tax/DeferredTax.h"
#include "blocks/forms/tax/TaxAdjustments.h"

#include "Util/PUtil/values/Calendar.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"

namespace {

constexpr int periods = 3, itemRows = 15;
// A period's table; those of the two later periods lie 1 000 and 2 000 higher.
enum : CellId {
    Title = 2000,
    Items = 2100,
    BookValues = 2200,
    TaxValues = 2300,
    Differences = 2400,
    DifferenceSum = 2500,
    Rate = 2550,
    DeferredTax = 2600,
};
constexpr CellId periodStep = 1000;
// The summary: a period text, its deferred tax and its change, earliest period first.
constexpr CellId summaryTexts = 1000, summaryTaxes = 1010, summaryChanges = 1020;

namespace copy {
enum : CellId {
    Company = 5000,
    ClosingDate = 5020,
    AppendixNumber = 5030,
    Title = 5040,
    PageNumber = 5050,
    Account = 5060,
    Status = 5070,
    PreviousCaption = 5080,
    BalanceCaption = 5090,
    PreviousBalance = 5100,
    Balance = 5110
};
}
constexpr CellId copiedHeaderCells[] = {HeaderCell::Company, HeaderCell::ClosingDate, HeaderCell::AppendixNumber,
                                        HeaderCell::Title,   HeaderCell::PageNumber,  HeaderCell::Account,
                                        HeaderCell::Status,  HeaderCell::PreparedBy,  HeaderCell::PreparedDate};

// The same day a year earlier. The last day of February stays the last, 28 or 29, as a fiscal year that ends with February ends
// with it in every year.
CPDate YearEarlier(const CPDate& date)
{
    CPDate earlier;
    if (!date.HasDate())
        return earlier;
    const int year = date.GetYear() - 1;
    const bool endOfFebruary = date.GetMonth() == 2 && date.GetDay() == DaysInMonth(date.GetYear(), 2);
    earlier.SetDate(year, date.GetMonth(), endOfFebruary ? DaysInMonth(year, 2) : date.GetDay());
    return earlier;
}

QString DateText(const CPDate& date)
{
    return date.HasDate() ? date.ToString(DateStyle::FullYear, u'-') : QStringLiteral("#");
}

} // namespace

CBlk075::CBlk075(const BlockSetup& setup) : CBlkData2(setup)
{
    constexpr int textLength = 50, itemLength = 20;
    DeclareCells(
        {cell::Amount(summaryTaxes).Rows(periods).ClearedAtNewYear(), cell::Amount(summaryChanges).Rows(periods).ClearedAtNewYear()});
    for (int period = 0; period < periods; ++period) {
        const CellId step = period * periodStep;
        // In the next year each earlier table is the inventory of the year it names: the one a year later, with its rate and its
        // period, so that a rate typed there stays. The year's own table keeps last year's items to start from.
        const bool earlier = period + 1 < periods;
        const auto carried = [earlier](CellSpec spec, CellId from) { return earlier ? spec.AtNewYearTakes(from) : spec; };
        const CellId later = step + periodStep;
        DeclareCells({carried(cell::Text(summaryTexts + period, textLength), summaryTexts + period + 1),
                      cell::Text(Title + step, textLength), carried(cell::Text(Items + step, itemLength).Rows(itemRows), Items + later),
                      carried(cell::Amount(BookValues + step).Rows(itemRows), BookValues + later),
                      carried(cell::Amount(TaxValues + step).Rows(itemRows), TaxValues + later),
                      cell::Amount(Differences + step).Rows(itemRows).ClearedAtNewYear(),
                      cell::Amount(DifferenceSum + step).ClearedAtNewYear(), carried(cell::Amount(Rate + step), Rate + later),
                      cell::Amount(DeferredTax + step).ClearedAtNewYear()});
        DeclareRowRange({Items + step, Differences + step + itemRows - 1, 4, {Differences + step}});
    }
    using namespace copy;
    DeclareCells({cell::Text(Company, 100), cell::Date(ClosingDate), cell::Text(AppendixNumber, 20), cell::Text(copy::Title),
                  cell::Long(PageNumber, 9999), cell::Long(Account, 9999), cell::Text(Status), cell::Text(PreviousCaption),
                  cell::Text(BalanceCaption), cell::Whole(PreviousBalance), cell::Whole(Balance)});
}

// Page 2's header follows the first page's.
bool CBlk075::SetCellText(CellId id, const QString& text, Edit edit)
{
    const bool set = CBlkData2::SetCellText(id, text, edit);
    if (std::ranges::find(copiedHeaderCells, id) != std::end(copiedHeaderCells))
        CopyHeaderToPage2();
    return set;
}

void CBlk075::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    UpdatePeriodTitles();
    CopyHeaderToPage2();
    Recalculate(wholeBlock);
}

void CBlk075::SetAppendixNumberText(const QString& text)
{
    CBlkData2::SetAppendixNumberText(text);
    CopyHeaderToPage2();
}

void CBlk075::UpdateStatusText()
{
    CBlkData2::UpdateStatusText();
    CopyHeaderToPage2();
}

// A period whose dates change takes the rate of its start; a rate the user typed stays while the period stays.
void CBlk075::UpdatePeriodTitles()
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    CPDate start = year.start, end = year.periodEnd;
    for (int period = periods - 1; period >= 0; --period) {
        const CellId step = period * periodStep;
        const QString before = Text(summaryTexts + period).GetText();
        Text(Title + step) = Format(u"Inventering %s - %s", DateText(start), DateText(end));
        const QString now = Format(u"%s - %s", DateText(start), DateText(end));
        Text(summaryTexts + period) = now;
        if (CompareTextNoCase(before, now) != 0) {
            Num(Rate + step) = CorporateTaxRateForDate(start);
            CellChanged(Rate + step, ChangedBy::Program);
        }
        start = YearEarlier(start);
        end = YearEarlier(end);
    }
}

void CBlk075::CopyHeaderToPage2()
{
    using namespace copy;
    Text(Company) = Text(HeaderCell::Company).GetText();
    const CPDate& closingDate = GetBooks().closing.ThisYear().periodEnd;
    Date(ClosingDate) = closingDate;
    Text(AppendixNumber) = GetAppendixNumberText();
    const CBlkInt& page = Int(HeaderCell::PageNumber);
    if (page.IsEmpty() || page.GetValue() < 0)
        Int(PageNumber).SetEmpty();
    else
        Int(PageNumber) = page.GetValue() + 1;
    if (Int(HeaderCell::Account).IsEmpty())
        Int(Account).SetEmpty();
    else
        Int(Account) = Int(HeaderCell::Account).GetValue();
    Text(copy::Title) = Text(HeaderCell::Title).GetText();
    Text(BalanceCaption) = BalanceColumnCaption(closingDate);
    Text(PreviousCaption) = BalanceColumnCaption(CPDate(GetBooks().closing.PreviousYear().periodEnd));
    Text(Status) = Text(HeaderCell::Status).GetText();
}

void CBlk075::Recalculate(CellId /*changed*/)
{
    for (int period = 0; period < periods; ++period) {
        const CellId step = period * periodStep;
        CNum2 sum = 0;
        for (int row = 0; row < itemRows; ++row) {
            Num(Differences + step + row) = Num(BookValues + step + row) - Num(TaxValues + step + row);
            sum += Num(Differences + step + row);
        }
        Num(DifferenceSum + step) = sum;
        const auto asNumber = [](const CNum& value) { return value.GetState() == ValueState::Valid ? value.ToDouble() : 0.0; };
        Num(DeferredTax + step).SetFromDouble(asNumber(Num(DifferenceSum + step)) * asNumber(Num(Rate + step)) / 100);
        Num(summaryTaxes + period) = Num(DeferredTax + step);
    }
    Num(summaryChanges).SetEmpty();
    for (int period = 1; period < periods; ++period)
        Num(summaryChanges + period) = Num(DeferredTax + period * periodStep) - Num(DeferredTax + (period - 1) * periodStep);
}

// A company taxed through its owners has no deferred tax of its own.
void CBlk075::CheckClosing(CCheckList& findings)
{
    CheckTaxFormCompanyType(findings, *this);
}

// The tables move back a year by their cells' own rule; the titles and the new period's rate follow the dates, and the amounts
// are recomputed.
void CBlk075::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    Recalculate(wholeBlock);
}
