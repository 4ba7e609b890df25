#include "blocks/forms/wages/EmployerContributions.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/pages/BlkDescr.h"
#include "blocks/engine/pages/BlkTemplate.h"
#include "closing/model/Books.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int monthColumns = 6;
constexpr int rateRows = 6;
constexpr int basisRows = 3;
constexpr int categoryRows = 7;
constexpr int feeRows = 12;
constexpr int firstVersionWithYearFlag = 171;
constexpr int youngestSeniorAge = 66;
constexpr int oldestFullRateAge = 65;
constexpr int youngestFullRateAge = 27;
constexpr char noteFrameTag = char(200);
constexpr size_t fewestBodyElements = 30;

enum : CellId {
    Headings = 1000, // + 10c
    RateLabels = 1100,
    Rates = 1110, // + 10c + k
    BasisLabels = 1350,
    TotalBasisLabel = 1354,
    TotalBasisLabel2 = 1355,
    Bases = 1400, // + 50c + k
    TotalBases = 1405, // + 50c
    CategoryHeading = 1680,
    CategoryLabels = 1760,
    Categories = 1860, // + 100c + k
    FeeHeading = 2370,
    DeductionHeading = 2400,
    FeeLabels = 2460,
    PaymentDayLabel = 3000,
    PaymentDays = 3100, // + 100c
    LastPaymentDay = 3600,
    SettingsHeading = 3111,
    SettingsBirthYears = 3112,
    RegionalLabel = 3121,
    RegionalRate = 3122,
    RegionalUnit = 3130,
    ResearchOn = 3160,
    ResearchLabel = 3161,
    RegionalLabel2 = 4200,
    RegionalBases = 4210, // + 10c
    BasisSums = 4270,
    TotalBasisSum = 4370,
    CategorySums = 4470,
    RegionalBasisSum = 4570,
    FeeSums = 4670,
    Note = 5000,
    NoteLabel = 5010,
    RegionalOn = 5011,
    FeeHeadings = 6000, // + 10c
};

// The rows of the fee table.
enum FeeRow : int {
    FullFee = 0,
    SeniorFee = 1,
    AbroadFee = 2,
    PayrollTax = 3,
    PostedStaffFee = 4,
    FirstFreeFee = 5,
    SecondFreeFee = 6,
    RegionalDeduction = 7,
    ResearchDeduction = 8,
    Declared = 9,
    Paid = 10,
    Difference = 11,
};

// Whole kronor a month.
const CNum2 regionalCap = 7'100;
const CNum2 researchCap = 230'000;
const CNum2 researchCapFromApril2020 = 900'000;
const CNum2 fullRate = 100;
const CNum2 researchRate = 10;
const CNum2 researchRateFromApril2020 = 20;
const CNum2 startingRegionalRate = 10;
constexpr PayMonth newSeniorRate{.year = 2019, .month = 7};
constexpr PayMonth newResearchRules{.year = 2020, .month = 4};

CellId Heading(int c) { return Headings + 10 * c; }
CellId Rate(int c, int k) { return Rates + 10 * c + k; }
CellId Basis(int c, int k) { return Bases + 50 * c + k; }
CellId TotalBasis(int c) { return TotalBases + 50 * c; }
CellId Category(int c, int k) { return Categories + 100 * c + k; }
CellId RegionalBasis(int c) { return RegionalBases + 10 * c; }
// The first column does not follow the step of the others.
CellId FeeColumn(int c) { return c == 0 ? 2500 : FeeLabels + 100 * c; }
CellId Fee(int c, int k) { return FeeColumn(c) + k; }
CellId PaymentDay(int c) { return PaymentDays + 100 * c; }

CellSpec Kronor(CellId id)
{
    return cell::Whole(id);
}

// Labels that the block writes; a bound limits typing only.
CellSpec Label(CellId id, int length = 30)
{
    return cell::Text(id, length).ReadOnly();
}

QString Years(QStringView pattern, int from, int to)
{
    return pattern.toString().arg(from).arg(to);
}

// A product that is invalid counts as 0.
double HeldValue(const CNum& number)
{
    return number.IsInvalid() ? 0.0 : number.ToDouble();
}

bool IsInRange(CellId id, CellId first, CellId last)
{
    return first <= id && id <= last;
}

} // namespace

CNum2 ComputeCappedDeduction(const CNum& basis, const CNum& cap, const CNum& rate)
{
    const CNum4 fraction = CNum4FromPercent(rate);
    CNum6 product;
    CNum0(CNum0Truncated(basis)).Multiply(fraction, product);
    if (basis.IsInvalid() || fraction.IsInvalid())
        product.SetInvalid();
    CNum0 deduction = CNum0Rounded(product);
    if (!deduction.IsInvalid() && !cap.IsInvalid() && deduction > cap)
        deduction = CNum0(CNum0Rounded(cap));
    CNum2 result;
    CNum::Negate(deduction, result);
    return result;
}

CBlk070_2019::CBlk070_2019(const BlockSetup& setup) : CBlkData2Multi(setup)
{
    for (int c = 0; c < monthColumns; ++c)
        DeclarePageCells({Label(Heading(c), cell::usualTextLength), Label(FeeHeadings + 10 * c, cell::usualTextLength),
                          cell::Amount(Rate(c, 0)).Rows(rateRows), Kronor(Basis(c, 0)).Rows(basisRows).ClearedAtNewYear(),
                          Kronor(TotalBasis(c)).ReadOnly().ClearedAtNewYear(), Kronor(Category(c, 0)).ReadOnly().ClearedAtNewYear(),
                          Kronor(Category(c, 1)).Rows(categoryRows - 1).ClearedAtNewYear(), Kronor(RegionalBasis(c)).ReadOnly(),
                          Kronor(Fee(c, FullFee)).Rows(PostedStaffFee).ReadOnly().ClearedAtNewYear(),
                          Kronor(Fee(c, PostedStaffFee)).ClearedAtNewYear(),
                          Kronor(Fee(c, FirstFreeFee)).Rows(Paid - FirstFreeFee).ReadOnly().ClearedAtNewYear(),
                          Kronor(Fee(c, Paid)).ClearedAtNewYear(), Kronor(Fee(c, Difference)).ReadOnly().ClearedAtNewYear(),
                          cell::Date(PaymentDay(c)).ClearedAtNewYear()});
    DeclarePageCells({Label(RateLabels).Rows(4), cell::Text(RateLabels + 4, 30).Rows(2), Label(BasisLabels).Rows(basisRows),
                      Label(TotalBasisLabel), Label(TotalBasisLabel2), Label(CategoryHeading), Label(CategoryLabels).Rows(categoryRows),
                      Label(DeductionHeading), Label(RegionalLabel2), Label(FeeHeading), Label(FeeLabels).Rows(feeRows),
                      Label(PaymentDayLabel), Kronor(BasisSums).Rows(basisRows).ReadOnly(), Kronor(TotalBasisSum).ReadOnly(),
                      Kronor(CategorySums).Rows(categoryRows).ReadOnly(), Kronor(RegionalBasisSum).ReadOnly(),
                      Kronor(FeeSums).Rows(feeRows).ReadOnly(), Label(SettingsHeading, cell::usualTextLength),
                      Label(SettingsBirthYears, cell::usualTextLength), cell::Check(RegionalOn),
                      Label(RegionalLabel, cell::usualTextLength), cell::Amount(RegionalRate), Label(RegionalUnit, cell::usualTextLength),
                      cell::Check(ResearchOn), Label(ResearchLabel, cell::usualTextLength), Label(NoteLabel, cell::usualTextLength),
                      cell::Text(Note, CBlkString::maxLength).ClearedAtNewYear()});
    // Both pages of a new block; a stored block may bring more.
    SetPageCount(2);
    GetPage(0).Num(RegionalRate) = startingRegionalRate;
}

int CBlk070_2019::GetYear() const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    return (startYear ? year.start : year.end).GetYear();
}

PayMonth CBlk070_2019::MonthOfColumn(int pageIndex, int column) const
{
    return PayMonth{.year = GetYear(), .month = 1}.Plus(monthColumns * pageIndex + column);
}

// "070_2019.startDatum" makes the block reconcile the calendar year in which the fiscal year starts.
void CBlk070_2019::SetVariantFromText(const QString& code)
{
    const QString field = code.section(u'.', 1, 1);
    const bool wanted = !field.isEmpty() && field.compare(u"startDatum", Qt::CaseInsensitive) == 0;
    if (wanted == startYear)
        return;
    // The appendix list hands the variant over after the header has been filled in for the other year.
    startYear = wanted;
    SetupAllPages();
    Recalculate(wholeBlock);
}

CNum2 CBlk070_2019::GetRegionalRate(bool force)
{
    const CBlkVariabler first = GetPage(0);
    if (!first.Check(RegionalOn) && !force)
        return CNum2::Empty();
    CBlkNum& rate = first.Num(RegionalRate);
    if (!rate.IsInvalid() && !rate.IsEmpty() && rate > fullRate)
        rate = fullRate;
    return rate;
}

CNum2 CBlk070_2019::GetRegionalCap(bool force) const
{
    return GetPage(0).Check(RegionalOn) || force ? regionalCap : CNum2::Empty();
}

CNum2 CBlk070_2019::GetResearchRate(PayMonth month) const
{
    if (!GetPage(0).Check(ResearchOn))
        return CNum2::Empty();
    return month.IsBefore(newResearchRules.year, newResearchRules.month) ? researchRate : researchRateFromApril2020;
}

CNum2 CBlk070_2019::GetResearchCap(PayMonth month) const
{
    if (!GetPage(0).Check(ResearchOn))
        return CNum2::Empty();
    return month.IsBefore(newResearchRules.year, newResearchRules.month) ? researchCap : researchCapFromApril2020;
}

void CBlk070_2019::UpdateHeaderFromClosing()
{
    CBlkData2Multi::UpdateHeaderFromClosing();
    SetupAllPages();
    Recalculate(wholeBlock);
}

void CBlk070_2019::RefreshFromClosingData()
{
    SetupAllPages();
    for (const CBlkVariabler& page : GetPages())
        SetRowLabels(page);
    GetRegionalRate(true);
    for (const CBlkVariabler& page : GetPages())
        SetBottomTexts(page);
}

void CBlk070_2019::SetupAllPages()
{
    for (const CBlkVariabler& page : GetPages())
        SetupPage(page);
}

// A locked closing keeps the headings and rates that it was saved with.
void CBlk070_2019::SetupPage(const CBlkVariabler& page)
{
    const Books& books = GetBooks();
    if (books.closing.IsLocked(LockScope::Closing))
        return;
    for (int c = 0; c < monthColumns; ++c) {
        const PayMonth month = MonthOfColumn(page.GetIndex(), c);
        const bool withYear = (page.IsFirst() && c == 0) || month.month == 1;
        page.Text(Heading(c)) = MonthHeading(month, withYear ? YearInHeading::First : YearInHeading::None);
        page.Text(FeeHeadings + 10 * c) = page.Text(Heading(c)).GetText();

        const bool fromJuly2019 = !month.IsBefore(newSeniorRate.year, newSeniorRate.month);
        const auto percent = [&](Constant constant) { return books.rates.GetValue(constant, month.year) * 100; };
        page.Num(Rate(c, 0)).SetFromDouble(percent(Constant::EmployerContribution));
        page.Num(Rate(c, 1)).SetFromDouble(percent(fromJuly2019 ? Constant::EmployerContribution38 : Constant::EmployerContribution38To2019));
        page.Num(Rate(c, 2)).SetFromDouble(percent(Constant::EmployerContributionAbroad));
        page.Num(Rate(c, 3)).SetFromDouble(fromJuly2019 ? 0.0 : percent(Constant::SpecialPayrollTax));
    }
    if (!page.IsFirst())
        page.Num(RegionalRate) = 0;
}

void CBlk070_2019::SetRowLabels(const CBlkVariabler& page) const
{
    const int year = GetYear();
    const QString seniors = u"Arbetsgivaravgifter för födda 1938-%1"_s.arg(year - youngestSeniorAge);
    const QString fullRateYears = Years(u"Full arbetsgivaravgift för födda %1-%2", year - oldestFullRateAge, year - youngestFullRateAge);
    const QString rateLabels[] = {u"Full arbetsgivaravgift %"_s, seniors, u"Arbetsgivaravg. utan fast driftställe i Sv."_s,
                                  u"Särskild löneskatt födda 1937 el. tidigare"_s};
    for (int k = 0; k < 4; ++k)
        page.Text(RateLabels + k) = rateLabels[k];
    if (!page.IsFirst()) {
        const CBlkVariabler first = GetPage(0);
        for (int k = 4; k < rateRows; ++k) {
            page.Text(RateLabels + k) = first.Text(RateLabels + k).GetText();
            page.Cell(RateLabels + k).SetCellState(CellState::ReadOnly);
        }
    }
    const QString free1 = page.Text(RateLabels + 4), free2 = page.Text(RateLabels + 5);
    const QString basisLabels[] = {u"Avgiftspliktig bruttolön utom förmåner"_s, u"Avgiftspliktiga förmåner"_s, u"Kostnadsavdrag (-)"_s};
    for (int k = 0; k < basisRows; ++k)
        page.Text(BasisLabels + k) = basisLabels[k];
    page.Text(TotalBasisLabel) = u"Sammanlagt underlag för arbetsgivaravgifter"_s;
    page.Text(TotalBasisLabel2) = u"och särskild löneskatt"_s;
    page.Text(CategoryHeading) = u"Underlag för beräkning av arbetsgivaravg."_s;
    const QString categoryLabels[] = {fullRateYears,
                                      seniors,
                                      u"Företag/ambassader utan fast driftställe i Sv."_s,
                                      u"Särskild löneskatt för födda 1937 eller tidigare"_s,
                                      u"Personal utsänd till/från USA, Kanada, Quebec"_s,
                                      free1,
                                      free2};
    for (int k = 0; k < categoryRows; ++k)
        page.Text(CategoryLabels + k) = categoryLabels[k];
    page.Text(DeductionHeading) = u"Underlag för avdrag från arbetsgivaravg."_s;
    page.Text(RegionalLabel2) = u"Regionalt stöd"_s;
    page.Text(FeeHeading) = u"Uträkning av arbetsgivaravgift"_s;
    const QString feeLabels[] = {u"Full arbetsgivaravgift"_s,
                                 seniors,
                                 u"Företag/ambassader utan fast driftställe i Sv."_s,
                                 u"Särskild löneskatt för födda 1937 eller tidigare"_s,
                                 u"USA, Kanada, Quebec"_s,
                                 free1,
                                 free2,
                                 u"Regionalt stöd (-)"_s,
                                 u"Forskning och utveckling (-)"_s,
                                 u"Summa redovisade arbetsgivaravgifter"_s,
                                 u"Inbetalda arbetsgivaravgifter"_s,
                                 u"Differens"_s};
    for (int k = 0; k < feeRows; ++k)
        page.Text(FeeLabels + k) = feeLabels[k];
    page.Text(PaymentDayLabel) = u"Betalningsdag"_s;
}

// The deduction settings show on page 1 only, and the reconciliation note on the last page only.
void CBlk070_2019::SetBottomTexts(const CBlkVariabler& page)
{
    const int year = GetYear();
    page.Text(SettingsHeading) = u"Avdrag för regionalt stöd i stödområde och för forskning och utveckling"_s;
    page.Text(SettingsBirthYears) = Years(u"Avdrag för födda %1 - %2", year - oldestFullRateAge, year - youngestFullRateAge);
    page.Text(RegionalLabel) = u"För regionalt stöd görs med"_s;
    page.Text(RegionalUnit) = u"%"_s;
    page.Text(ResearchLabel) = u"För forskning och utveckling"_s;
    if (!page.IsFirst()) {
        for (const CellId id : {SettingsHeading, SettingsBirthYears, RegionalLabel, RegionalRate, RegionalUnit, ResearchLabel, RegionalOn,
                                ResearchOn})
            page.Cell(id).SetCellState(CellState::Hidden);
        ShowCellWindow(page.IdOf(RegionalOn), false);
        ShowCellWindow(page.IdOf(ResearchOn), false);
    }
    page.Text(NoteLabel) = u"Avstämt mot kontrolluppgifter:"_s;
    const bool last = page.GetIndex() == GetPageCount() - 1;
    page.Cell(NoteLabel).SetCellState(last ? CellState::ReadOnly : CellState::Hidden);
    page.Cell(Note).SetCellState(last ? CellState::Normal : CellState::Hidden);
}

// Every page, in order, as each page's running totals start from those of the page before.
void CBlk070_2019::Recalculate(CellId /*changed*/)
{
    GetRegionalCap(true);
    GetRegionalRate(true);
    for (const CBlkVariabler& page : GetPages()) {
        RecalculatePage(page);
        SetBottomTexts(page);
    }
}

// The stored figures stand while a file is read.
void CBlk070_2019::RecalculatePage(const CBlkVariabler& page)
{
    if (GetContext().readingVersion != -1)
        return;
    SetRowLabels(page);
    for (int c = 0; c < monthColumns; ++c) {
        page.Num(TotalBasis(c)) = page.Num(Basis(c, 0)) + page.Num(Basis(c, 1)) - page.Num(Basis(c, 2));
        CNum2 fullRateBasis = page.Num(TotalBasis(c));
        for (int k = 1; k < categoryRows; ++k)
            fullRateBasis = fullRateBasis - page.Num(Category(c, k));
        page.Num(Category(c, 0)) = fullRateBasis;
        page.Num(RegionalBasis(c)) = page.Num(Category(c, 0));
    }
    ComputeFees(page);
    SumRunningTotals(page);
}

void CBlk070_2019::ComputeFees(const CBlkVariabler& page)
{
    // Rate row r prices category r; the free rate rows 4 and 5 price the free categories 5 and 6.
    constexpr std::pair<int, int> pricedRows[] = {{1, SeniorFee}, {2, AbroadFee}, {3, PayrollTax}, {4, FirstFreeFee}, {5, SecondFreeFee}};
    const CNum2 cap = GetRegionalCap(false);
    const CNum2 rate = GetRegionalRate(false);
    PayMonth month = MonthOfColumn(page.GetIndex(), 0);
    for (int c = 0; c < monthColumns; ++c, month = NextMonth(month)) {
        const auto fee = [&](int rateRow, int categoryRow) {
            CNum2 product;
            page.Num(Category(c, categoryRow)).Multiply(page.Num(Rate(c, rateRow)), product);
            return HeldValue(product) / 100;
        };
        // The full fee is truncated, every other one rounded.
        page.Num(Fee(c, FullFee)).SetTruncatedToWhole(fee(0, FullFee));
        for (const auto& [rateRow, row] : pricedRows)
            page.Num(Fee(c, row)).SetRoundedToWhole(fee(rateRow, row));
        const CBlkNum& basis = page.Num(Category(c, 0));
        page.Num(Fee(c, RegionalDeduction)) = ComputeCappedDeduction(basis, cap, rate);
        page.Num(Fee(c, ResearchDeduction)) = ComputeCappedDeduction(basis, GetResearchCap(month), GetResearchRate(month));
        page.Num(Fee(c, Declared)) = page.SumRows(Fee(c, 0), Declared);
        page.Num(Fee(c, Difference)) = page.Num(Fee(c, Declared)) - page.Num(Fee(c, Paid));
    }
}

void CBlk070_2019::SumRunningTotals(const CBlkVariabler& page) const
{
    const auto sum = [&](CellId total, auto idOfColumn) {
        CNum2 result = page.IsFirst() ? CNum2(0) : CNum2(GetPage(page.GetIndex() - 1).Num(total));
        for (int c = 0; c < monthColumns; ++c)
            result = result + page.Num(idOfColumn(c));
        page.Num(total) = result;
    };
    for (int k = 0; k < basisRows; ++k)
        sum(BasisSums + k, [k](int c) { return Basis(c, k); });
    sum(TotalBasisSum, TotalBasis);
    for (int k = 0; k < categoryRows; ++k)
        sum(CategorySums + k, [k](int c) { return Category(c, k); });
    sum(RegionalBasisSum, RegionalBasis);
    for (int k = 0; k < feeRows; ++k)
        sum(FeeSums + k, [k](int c) { return Fee(c, k); });
}

// What the user entered for the months goes; the settings, the rates and the labels stay, and the next year's months come.
void CBlk070_2019::ClearPageForNewYear(const CBlkVariabler& page)
{
    SetupPage(page);
}

// The frame of the note is hidden on every page but the last; on paper also the status, and the footer's date when the print
// centre leaves it out. One run for each template of each page.
QByteArray CBlk070_2019::ElementFlags(Medium medium) const
{
    const bool printing = medium == Medium::Printer;
    QByteArray common;
    if (printing)
        common += screenOnlyTag;
    if (printing && GetContext().hideFooterDate)
        common += footerDateTag;
    QByteArray flags;
    for (int page = 0; page < GetPageCount(); ++page) {
        flags += common + endOfFlagRun;
        flags += common + (page < GetPageCount() - 1 ? QByteArray(1, noteFrameTag) : QByteArray()) + endOfFlagRun;
        flags += common + endOfFlagRun;
    }
    return flags;
}

QByteArray CBlk070_2019::GetHeaderElementFlags(Medium medium) const
{
    return ElementFlags(medium);
}

QByteArray CBlk070_2019::GetElementFlags(Medium medium, int /*printCode*/) const
{
    return ElementFlags(medium);
}

// The tab order runs down one pay month, from its basis to its payment day, before the next month.
void CBlk070_2019::PatchTemplate(BlkTemplate& pageTemplate) const
{
    std::vector<CBlkPageElement>& elements = pageTemplate.elements;
    if (elements.size() < fewestBodyElements)
        return;
    const auto end = std::ranges::find(elements, CellId(LastPaymentDay), &CBlkPageElement::cellId);
    std::vector<CBlkPageElement> ordered;
    std::vector<bool> taken(elements.size());
    const auto take = [&](auto begin, auto stop, CellId first, CellId last) {
        for (auto element = begin; element != stop; ++element)
            if (const auto index = size_t(element - elements.begin()); !taken[index] && IsInRange(element->cellId, first, last)) {
                ordered.push_back(*element);
                taken[index] = true;
            }
    };
    for (int c = 0; c < monthColumns; ++c) {
        take(elements.begin(), end, Basis(c, 0), Basis(c, 3));
        take(elements.begin(), end, Category(c, 0), Category(c, 7));
        take(elements.begin(), end, RegionalBasis(c), RegionalBasis(c) + 2);
        take(elements.begin(), end, Fee(c, 0), Fee(c, feeRows));
        take(elements.begin(), elements.end(), PaymentDay(c), PaymentDay(c));
    }
    for (size_t index = 0; index < elements.size(); ++index)
        if (!taken[index])
            ordered.push_back(elements[index]);
    elements = std::move(ordered);
}

bool CBlk070_2019::WriteExtraState(CPCacheFile& file) const
{
    WriteCountedText(file, startYear ? u"1"_s : u"0"_s);
    return CBlkData2Multi::WriteExtraState(file);
}

// A file older than the year flag reconciles the year of the fiscal year's end.
bool CBlk070_2019::ReadExtraState(CPCacheFile& file)
{
    startYear = !IsFormatOlderThan(file, firstVersionWithYearFlag) && ReadCountedText(file) == u"1";
    return CBlkData2Multi::ReadExtraState(file);
}
