#include "blocks/forms/wages/EmployerContributions.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/pages/BlkDescr.h"
#include "blocks/engine/pages/BlkTemplate.h"
#include "closing/model/Books.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int monthColumns = 6;
constexpr int basisRows = 3;
constexpr int youngestSeniorAge = 66;
constexpr int oldestFullRateAge = 65;
constexpr int youngestFullRateAge = 27;

// The age rules of the calendar-year forms, the latest first. Until 2022 the reduced rate was for those who had turned 65 before
// the year began, and the full rate ended where the youth reduction began; from 2023 the reduced rate is for those who had turned
// 66, and the full rate has no upper birth year.
struct ContributionAgeRule {
    int fromYear;
    int seniorAge;        // turned before the year began
    int youngestFullRate; // 0: no upper birth year
};
constexpr ContributionAgeRule contributionAgeRules[] = {
    {.fromYear = 2023, .seniorAge = 66, .youngestFullRate = 0},
    {.fromYear = 0, .seniorAge = youngestSeniorAge - 1, .youngestFullRate = youngestFullRateAge},
};
constexpr char noteFrameTag = char(200);
constexpr size_t fewestBodyElements = 30;

enum : CellId {
    Headings = 1000, // + 10c
    RateLabels = 1100,
    Rates = 1110, // + 10c + k
    BasisLabels = 1350,
    TotalBasisLabel = 1354,
    TotalBasisLabel2 = 1355,
    Bases = 1400,      // + 50c + k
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
    ResearchRate = 3162,
    ResearchUnit = 3163,
    YouthHeading = 3140,
    YouthRegionalOn = 3141,
    YouthRegionalLabel = 3142,
    YouthRegionalRate = 3143,
    YouthRegionalUnit = 3144,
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

// Whole kronor a month, and per cent.
const CNum2 regionalCap = 7'100;
const CNum2 researchCap = 230'000;
const CNum2 researchCapFromApril2020 = 900'000;
const CNum2 fullRate = 100;
const CNum2 researchRate = 10;
const CNum2 researchRateFromApril2020 = 20;
const CNum2 startingRate = 10;
const CNum2 startingYouthRegionalRate = 5.28_kr;

CellId Heading(int c)
{
    return Headings + 10 * c;
}
CellId Rate(int c, int k)
{
    return Rates + 10 * c + k;
}
CellId Basis(int c, int k)
{
    return Bases + 50 * c + k;
}
CellId TotalBasis(int c)
{
    return TotalBases + 50 * c;
}
CellId Category(int c, int k)
{
    return Categories + 100 * c + k;
}
CellId RegionalBasis(int c)
{
    return RegionalBases + 10 * c;
}
// The first column does not follow the step of the others.
CellId FeeColumn(int c)
{
    return c == 0 ? 2500 : FeeLabels + 100 * c;
}
CellId Fee(int c, int k)
{
    return FeeColumn(c) + k;
}
CellId PaymentDay(int c)
{
    return PaymentDays + 100 * c;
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

QString Seniors(int year)
{
    return u"Arbetsgivaravgifter för födda 1938-%1"_s.arg(ContributionBirthYearsOf(year).lastSenior);
}

// "födda 1955-1993", or "födda 1959 och senare" where no youth reduction applies.
QString BornIn(QStringView prefix, int year, QStringView dash = u"-")
{
    const ContributionBirthYears born = ContributionBirthYearsOf(year);
    if (!born.lastFullRate)
        return u"%1 %2 och senare"_s.arg(prefix).arg(born.firstFullRate);
    return u"%1 %2%3%4"_s.arg(prefix).arg(born.firstFullRate).arg(dash).arg(*born.lastFullRate);
}

QString FullRateYears(int year)
{
    return BornIn(u"Full arbetsgivaravgift för födda", year);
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

double Percent(const Books& books, Constant constant, int year)
{
    return books.rates.GetValue(constant, year) * 100;
}

// The rate rows of a month column at the constants of one year, a row each; the rows beyond the constants are noughts.
void SetRatesOfYear(const Books& books, const CBlkVariabler& page, int column, int rateRows, std::span<const Constant> constants, int year)
{
    for (int k = 0; k < rateRows; ++k)
        page.Num(Rate(column, k)).SetFromDouble(k < std::ssize(constants) ? Percent(books, constants[size_t(k)], year) : 0.0);
}

} // namespace

ContributionBirthYears ContributionBirthYearsOf(int year)
{
    const ContributionAgeRule& rule = *std::ranges::find_if(contributionAgeRules, [year](const auto& r) { return year >= r.fromYear; });
    ContributionBirthYears born{.lastSenior = year - rule.seniorAge - 1, .firstFullRate = year - rule.seniorAge};
    if (rule.youngestFullRate != 0)
        born.lastFullRate = year - rule.youngestFullRate;
    return born;
}

namespace {

CNum6 ProductOfPercent(const CNum& basis, const CNum& rate)
{
    CNum6 product;
    CNum0(CNum0Truncated(basis)).Multiply(CNum4FromPercent(rate), product);
    if (basis.IsInvalid())
        product.SetInvalid();
    return product;
}

CNum2 CappedAndNegated(const CNum& amount, const CNum& cap)
{
    CNum0 deduction = CNum0Rounded(amount);
    if (!deduction.IsInvalid() && !cap.IsInvalid() && deduction > cap)
        deduction = CNum0(CNum0Rounded(cap));
    CNum2 result;
    CNum::Negate(deduction, result);
    return result;
}

} // namespace

// Puts the cells of each month column, from its pay to its payment day, together; the ranges of a column are sought up to the stop
// cell, and every other element follows in its order.
void OrderByMonthColumns(BlkTemplate& pageTemplate, CellId stop,
                         const std::function<std::vector<MonthColumnRange>(int column)>& rangesOfColumn)
{
    std::vector<CBlkPageElement>& elements = pageTemplate.elements;
    if (elements.size() < fewestBodyElements)
        return;
    const auto end = std::ranges::find(elements, stop, &CBlkPageElement::cellId);
    std::vector<CBlkPageElement> ordered;
    std::vector<bool> taken(elements.size());
    const auto take = [&](auto last, MonthColumnRange range) {
        for (auto element = elements.begin(); element != last; ++element)
            if (const auto index = size_t(element - elements.begin());
                !taken[index] && IsInRange(element->cellId, range.first, range.last)) {
                ordered.push_back(*element);
                taken[index] = true;
            }
    };
    for (int c = 0; c < monthColumns; ++c) {
        for (const MonthColumnRange& range : rangesOfColumn(c))
            take(end, range);
        take(elements.end(), {PaymentDay(c), PaymentDay(c)});
    }
    for (size_t index = 0; index < elements.size(); ++index)
        if (!taken[index])
            ordered.push_back(elements[index]);
    elements = std::move(ordered);
}

CNum2 CappedPercentDeduction(const CNum& basis, const CNum& cap, const CNum& rate)
{
    return CappedAndNegated(ProductOfPercent(basis, rate), cap);
}

CNum2 CappedTwoRateDeduction(const CNum& first, const CNum& second, const CNum& cap, const CNum& firstRate, const CNum& secondRate)
{
    const CNum6 secondProduct = ProductOfPercent(second, secondRate);
    const CNum6 firstProduct = ProductOfPercent(first, firstRate);
    CNum6 sum;
    firstProduct.Add(secondProduct, sum);
    return CappedAndNegated(sum, cap);
}

EmployerContributionForm::EmployerContributionForm(const BlockSetup& setup, const EmployerContributionVersion& form)
    : CBlkData2Multi(setup), version(form)
{
    const auto fees = [&](int first, int last) { return cell::Whole(Fee(0, first)).Rows(last - first).ClearedAtNewYear(); };
    for (int c = 0; c < monthColumns; ++c) {
        const auto fee = [c](CellSpec spec) {
            spec.id += FeeColumn(c) - FeeColumn(0);
            return spec;
        };
        DeclarePageCells(
            {Label(Heading(c), cell::usualTextLength), Label(FeeHeadings + 10 * c, cell::usualTextLength),
             version.entersRates ? cell::Amount(Rate(c, 0)).Rows(version.rateRows)
                                 : cell::Amount(Rate(c, 0)).Rows(version.rateRows).ReadOnly(),
             cell::Whole(Basis(c, 0)).Rows(basisRows).ClearedAtNewYear(), cell::Whole(TotalBasis(c)).ReadOnly().ClearedAtNewYear(),
             cell::Whole(Category(c, 0)).ReadOnly().ClearedAtNewYear(),
             cell::Whole(Category(c, 1)).Rows(version.categoryRows - 1).ClearedAtNewYear(), cell::Whole(RegionalBasis(c)).ReadOnly(),
             fee(fees(0, version.postedStaffFee).ReadOnly()), fee(fees(version.postedStaffFee, version.postedStaffFee + 1)),
             fee(fees(version.postedStaffFee + 1, version.paidFee).ReadOnly()), fee(fees(version.paidFee, version.paidFee + 1)),
             fee(fees(version.paidFee + 1, version.feeRows).ReadOnly()), cell::Date(PaymentDay(c)).ClearedAtNewYear()});
        if (version.deductionBasisRows > 1)
            DeclarePageCells({cell::Whole(RegionalBasis(c) + 1).Rows(version.deductionBasisRows - 1)});
    }
    const int freeRateRows = version.freeRateRows;
    DeclarePageCells({Label(RateLabels).Rows(version.rateRows - freeRateRows), Label(BasisLabels).Rows(basisRows), Label(TotalBasisLabel),
                      Label(TotalBasisLabel2), Label(CategoryHeading), Label(CategoryLabels).Rows(version.categoryRows),
                      Label(DeductionHeading), Label(RegionalLabel2).Rows(version.deductionBasisRows), Label(FeeHeading),
                      Label(FeeLabels).Rows(version.feeRows), Label(PaymentDayLabel), cell::Whole(BasisSums).Rows(basisRows).ReadOnly(),
                      cell::Whole(TotalBasisSum).ReadOnly(), cell::Whole(CategorySums).Rows(version.categoryRows).ReadOnly(),
                      cell::Whole(RegionalBasisSum).Rows(version.deductionBasisRows).ReadOnly(),
                      cell::Whole(FeeSums).Rows(version.feeRows).ReadOnly()});
    if (version.hasNote)
        DeclarePageCells({Label(NoteLabel, cell::usualTextLength), cell::Text(Note, CBlkString::maxLength).ClearedAtNewYear()});
    if (freeRateRows > 0)
        DeclarePageCells({cell::Text(RateLabels + version.rateRows - freeRateRows, 30).Rows(freeRateRows)});
    // Both pages of a new block; a stored block may bring more.
    SetPageCount(2);
}

PayMonth EmployerContributionForm::MonthOfColumn(int pageIndex, int column) const
{
    return FirstMonth().Plus(monthColumns * pageIndex + column);
}

// A deduction of more than the whole fee is no deduction the law gives: the user is told which percentage was cut, once, as it is cut.
CNum2 EmployerContributionForm::CutPercentage(CellId id) const
{
    CBlkNum& rate = GetPage(0).Num(id);
    if (!rate.IsInvalid() && !rate.IsEmpty() && rate > fullRate) {
        const QString typed = CNum2(rate).ToText(NumberMode::Grouped, u',', u'\u00A0');
        rate = fullRate;
        const QString name = id == RegionalRate        ? u"Avdrag för regionalt stöd"_s
                             : id == YouthRegionalRate ? u"Avdrag för regionalt stöd för unga"_s
                                                       : u"Avdrag för forskning och utveckling"_s;
        PMessageBoxWarning(u"%1: %2 får vara högst 100 %. Angivna %3 % räknas som 100 %."_s.arg(GetName(), name, typed));
    }
    return rate;
}

CNum2 EmployerContributionForm::TickedPercentage(CellId box, CellId rate, bool force) const
{
    return GetPage(0).Check(box) || force ? CutPercentage(rate) : CNum2::Empty();
}

EmployerContributionForm::Period EmployerContributionForm::GetPeriod() const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    return {.start = year.start, .end = CPDate(year.periodEnd)};
}

// The first month of the fiscal year; January of the closing's year when the year has no start.
PayMonth EmployerContributionForm::FirstMonthOfFiscalYear() const
{
    const Period period = GetPeriod();
    if (period.start.HasDate())
        return {.year = period.start.GetYear(), .month = period.start.GetMonth()};
    return {.year = period.end.HasDate() ? period.end.GetYear() : GetBooks().closing.ThisYear().end.GetYear(), .month = 1};
}

// Three pages for a fiscal year of more than twelve months up to the closing date.
int EmployerContributionForm::PagesOfFiscalYear() const
{
    constexpr int monthsPerYear = 12;
    const Period period = GetPeriod();
    if (!period.start.HasDate() || !period.end.HasDate())
        return 2;
    const int months = (period.end.GetYear() - period.start.GetYear()) * monthsPerYear + period.end.GetMonth() - period.start.GetMonth();
    return months + 1 > monthsPerYear ? 3 : 2;
}

// A page more or less, without a question; nothing without both dates.
void EmployerContributionForm::KeepPagesOfFiscalYear()
{
    const Period period = GetPeriod();
    if (!period.start.HasDate() || !period.end.HasDate())
        return;
    if (PagesOfFiscalYear() > GetPageCount())
        SetPageCount(PagesOfFiscalYear());
    else if (PagesOfFiscalYear() < GetPageCount())
        RemoveLastPage(Ask::No);
}

void EmployerContributionForm::UpdateHeaderFromClosing()
{
    CBlkData2Multi::UpdateHeaderFromClosing();
    PrepareAllPages();
    Recalculate(wholeBlock);
}

void EmployerContributionForm::RefreshFromClosingData()
{
    PrepareAllPages();
    for (const CBlkVariabler& page : GetPages())
        SetRowTexts(page);
    ApplyDeductionTextsToAllPages();
}

// The getters cut a percentage above 100 before the texts and the calculation read it.
void EmployerContributionForm::ApplyDeductionTextsToAllPages()
{
    PrepareDeductions();
    for (const CBlkVariabler& page : GetPages())
        SetBottomTexts(page);
}

CalendarYearContributions::CalendarYearContributions(const BlockSetup& setup, const EmployerContributionVersion& version, Settings form)
    : EmployerContributionForm(setup, version), settings(form)
{
    DeclarePageCells({Label(SettingsHeading, cell::usualTextLength), Label(SettingsBirthYears, cell::usualTextLength),
                      cell::Check(RegionalOn), Label(RegionalLabel, cell::usualTextLength),
                      settings.entersRegionalRate ? cell::Amount(RegionalRate) : cell::Amount(RegionalRate).ReadOnly(),
                      Label(RegionalUnit, cell::usualTextLength), cell::Check(ResearchOn), Label(ResearchLabel, cell::usualTextLength)});
    GetPage(0).Num(RegionalRate) = startingRate;
    if (settings.hasResearchRateCell) {
        DeclarePageCells({cell::Amount(ResearchRate).ReadOnly(), Label(ResearchUnit, cell::usualTextLength)});
        GetPage(0).Num(ResearchRate) = startingRate;
    }
    if (!settings.youngCategories.empty()) {
        DeclarePageCells({Label(YouthHeading, cell::usualTextLength), cell::Check(YouthRegionalOn),
                          Label(YouthRegionalLabel, cell::usualTextLength), cell::Amount(YouthRegionalRate).ReadOnly(),
                          Label(YouthRegionalUnit, cell::usualTextLength)});
        GetPage(0).Num(YouthRegionalRate) = startingYouthRegionalRate;
    }
}

CNum2 CalendarYearContributions::GetYouthRegionalSupportPercent(bool force)
{
    if (settings.youngCategories.empty())
        return CNum2::Empty();
    return TickedPercentage(YouthRegionalOn, YouthRegionalRate, force);
}

CNum2 CalendarYearContributions::GetRegionalSupportPercent(bool force)
{
    return TickedPercentage(RegionalOn, RegionalRate, force);
}

// Research at the percentage of page 1, up to 230 000 kronor a month.
CNum2 CalendarYearContributions::GetResearchPercent()
{
    return TickedPercentage(ResearchOn, ResearchRate);
}

CNum2 CalendarYearContributions::GetResearchCapOfPage() const
{
    return GetPage(0).Check(ResearchOn) ? researchCap : CNum2::Empty();
}

bool CalendarYearContributions::ClaimsRegionalSupport() const
{
    const CBlkVariabler first = GetPage(0);
    return first.Check(RegionalOn) || (!settings.youngCategories.empty() && first.Check(YouthRegionalOn));
}

CNum2 CalendarYearContributions::GetRegionalSupportCap(bool force) const
{
    return ClaimsRegionalSupport() || force ? regionalCap : CNum2::Empty();
}

// The young's bases at a rate of their own, rounded once with the full-rate part, under the one cap.
CNum2 CalendarYearContributions::ComputeRegionalDeduction(const CBlkVariabler& page, int column, const CNum2& cap, const CNum2& rate)
{
    if (settings.youngCategories.empty())
        return CappedPercentDeduction(page.Num(Category(column, 0)), cap, rate);
    CNum2 young = 0;
    for (const int k : settings.youngCategories)
        young = young + page.Num(Category(column, k));
    const CNum2 youthRate = TakesYouthRate(page, column) ? GetYouthRegionalSupportPercent(false) : CNum2::Empty();
    return CappedTwoRateDeduction(page.Num(Category(column, 0)), young, cap, rate, youthRate);
}

void CalendarYearContributions::PrepareDeductions()
{
    GetRegionalSupportCap(true);
    GetRegionalSupportPercent(true);
    GetYouthRegionalSupportPercent(true);
}

// Both deductions are taken on the full-rate basis.
void CalendarYearContributions::ComputeDeductions(const CBlkVariabler& page, int column, PayMonth month)
{
    page.Num(Fee(column, version.firstDeductionFee)) =
        ComputeRegionalDeduction(page, column, GetRegionalSupportCap(false), GetRegionalSupportPercent(false));
    page.Num(Fee(column, version.secondDeductionFee)) =
        CappedPercentDeduction(page.Num(Category(column, 0)), GetResearchCap(month), GetResearchRate(month));
}

void CalendarYearContributions::ClearLaterPageSettings(const CBlkVariabler& page)
{
    page.Num(RegionalRate) = 0;
    if (settings.hasResearchRateCell)
        page.Num(ResearchRate) = 0;
}

void CalendarYearContributions::SetDeductionTexts(const CBlkVariabler& page)
{
    const int year = GetYear();
    page.Text(SettingsHeading) = u"Avdrag för regionalt stöd i stödområde och för forskning och utveckling"_s;
    page.Text(SettingsBirthYears) = BornIn(u"Avdrag för födda", year, u" - ");
    page.Text(RegionalLabel) = u"För regionalt stöd görs med"_s;
    page.Text(RegionalUnit) = u"%"_s;
    page.Text(ResearchLabel) = u"För forskning och utveckling"_s;
    if (settings.hasResearchRateCell)
        page.Text(ResearchUnit) = u"%"_s;
    if (!page.IsFirst()) {
        for (const CellId id :
             {SettingsHeading, SettingsBirthYears, RegionalLabel, RegionalRate, RegionalUnit, ResearchLabel, RegionalOn, ResearchOn,
              ResearchRate, ResearchUnit, YouthHeading, YouthRegionalOn, YouthRegionalLabel, YouthRegionalRate, YouthRegionalUnit})
            if (CBlkCell* shown = page.FindCell(id))
                shown->SetCellState(CellState::Hidden);
        for (const CellId id : {RegionalOn, ResearchOn, YouthRegionalOn})
            ShowCellWindow(page.IdOf(id), false);
    }
    SetVersionDeductionTexts(page);
}

void EmployerContributionForm::PrepareAllPages()
{
    if (!GetBooks().closing.IsLocked(LockScope::Closing) || version.preparesWhenLocked)
        AdjustPageCount();
    for (const CBlkVariabler& page : GetPages())
        SetupPage(page);
}

// A locked closing keeps the headings and rates that it was saved with.
void EmployerContributionForm::SetupPage(const CBlkVariabler& page)
{
    if (GetBooks().closing.IsLocked(LockScope::Closing) && !version.preparesWhenLocked)
        return;
    // The year counter holds the year of the next label that shows one: the first month's on page 1 or in January, else the next.
    const PayMonth first = MonthOfColumn(page.GetIndex(), 0);
    int labelMonth = first.month;
    int labelYear = page.IsFirst() || first.month == 1 ? first.year : first.year + 1;
    for (int c = 0; c < monthColumns; ++c) {
        const PayMonth month = MonthOfColumn(page.GetIndex(), c);
        page.Text(Heading(c)) = NextMonthPeriodLabel(page.GetIndex(), c == 0, labelMonth, labelYear);
        page.Text(FeeHeadings + 10 * c) = page.Text(Heading(c)).GetText();
        SetRatesOfColumn(page, c, month);
    }
    if (!page.IsFirst())
        ClearLaterPageSettings(page);
}

// Later pages show the free rate labels of page 1, and do not take them.
void EmployerContributionForm::SetRowTexts(const CBlkVariabler& page) const
{
    RowLabels labels = GetRowLabels(page);
    for (int k = 0; k < std::ssize(labels.rates); ++k)
        page.Text(RateLabels + k) = labels.rates[size_t(k)];
    if (!page.IsFirst())
        for (int k = int(labels.rates.size()); k < version.rateRows; ++k) {
            page.Text(RateLabels + k) = GetPage(0).Text(RateLabels + k).GetText();
            page.Cell(RateLabels + k).SetCellState(CellState::ReadOnly);
        }
    labels = GetRowLabels(page);
    const QString basisLabels[] = {u"Avgiftspliktig bruttolön utom förmåner"_s, u"Avgiftspliktiga förmåner"_s, u"Kostnadsavdrag (-)"_s};
    for (int k = 0; k < basisRows; ++k)
        page.Text(BasisLabels + k) = basisLabels[k];
    page.Text(TotalBasisLabel) = u"Sammanlagt underlag för arbetsgivaravgifter"_s;
    page.Text(TotalBasisLabel2) = u"och särskild löneskatt"_s;
    page.Text(CategoryHeading) = u"Underlag för beräkning av arbetsgivaravg."_s;
    for (int k = 0; k < version.categoryRows; ++k)
        page.Text(CategoryLabels + k) = labels.categories.at(size_t(k));
    page.Text(DeductionHeading) = u"Underlag för avdrag från arbetsgivaravg."_s;
    for (int k = 0; k < version.deductionBasisRows; ++k)
        page.Text(RegionalLabel2 + k) = labels.deductionBases.at(size_t(k));
    page.Text(FeeHeading) = u"Uträkning av arbetsgivaravgift"_s;
    for (int k = 0; k < version.feeRows; ++k)
        page.Text(FeeLabels + k) = labels.fees.at(size_t(k));
    page.Text(PaymentDayLabel) = u"Betalningsdag"_s;
}

// The deduction settings show on page 1 only, and the reconciliation note on the last page only.
void EmployerContributionForm::SetBottomTexts(const CBlkVariabler& page)
{
    SetDeductionTexts(page);
    if (!version.hasNote)
        return;
    page.Text(NoteLabel) = u"Avstämt mot kontrolluppgifter:"_s;
    const bool last = page.GetIndex() == GetPageCount() - 1;
    page.Cell(NoteLabel).SetCellState(last ? CellState::ReadOnly : CellState::Hidden);
    page.Cell(Note).SetCellState(last ? CellState::Normal : CellState::Hidden);
}

// Every page, in order, as each page's running totals start from those of the page before.
void EmployerContributionForm::Recalculate(CellId /*changed*/)
{
    PrepareDeductions();
    for (const CBlkVariabler& page : GetPages()) {
        RecalculatePage(page);
        SetBottomTexts(page);
    }
}

// The stored figures stand while a file is read.
void EmployerContributionForm::RecalculatePage(const CBlkVariabler& page)
{
    if (GetContext().readingVersion != -1)
        return;
    LockComputedCells(page);
    SetRowTexts(page);
    for (int c = 0; c < monthColumns; ++c) {
        page.Num(TotalBasis(c)) = page.Num(Basis(c, 0)) + page.Num(Basis(c, 1)) - page.Num(Basis(c, 2));
        CNum2 fullRateBasis = page.Num(TotalBasis(c));
        for (int k = 1; k < version.categoryRows; ++k)
            fullRateBasis = fullRateBasis - page.Num(Category(c, k));
        page.Num(Category(c, 0)) = fullRateBasis;
        CNum2 regional = 0;
        for (const int k : version.deductionBasis)
            regional = regional + page.Num(Category(c, k));
        page.Num(RegionalBasis(c)) = regional;
    }
    ComputeFees(page);
    SumRunningTotals(page);
}

void EmployerContributionForm::ComputeFees(const CBlkVariabler& page)
{
    PayMonth month = MonthOfColumn(page.GetIndex(), 0);
    for (int c = 0; c < monthColumns; ++c, month = NextMonth(month)) {
        for (const ContributionPricing& priced : version.pricing) {
            CNum2 product;
            page.Num(Category(c, priced.categoryRow)).Multiply(page.Num(Rate(c, priced.rateRow)), product);
            const double fee = HeldValue(product) / 100;
            // The full fee is truncated, every other one rounded.
            if (&priced == &version.pricing.front())
                page.Num(Fee(c, priced.feeRow)).SetTruncatedToWhole(fee);
            else
                page.Num(Fee(c, priced.feeRow)).SetRoundedToWhole(fee);
        }
        ComputeDeductions(page, c, month);
        page.Num(Fee(c, version.declaredFee)) = page.SumRows(Fee(c, 0), version.declaredFee);
        page.Num(Fee(c, version.feeRows - 1)) = page.Num(Fee(c, version.declaredFee)) - page.Num(Fee(c, version.paidFee));
    }
}

void EmployerContributionForm::SumRunningTotals(const CBlkVariabler& page) const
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
    for (int k = 0; k < version.categoryRows; ++k) {
        if (SumsCategory(page, k))
            sum(CategorySums + k, [k](int c) { return Category(c, k); });
        else
            page.Num(CategorySums + k).SetEmpty();
    }
    for (int k = 0; k < version.deductionBasisRows; ++k)
        sum(RegionalBasisSum + k, [k](int c) { return RegionalBasis(c) + k; });
    for (int k = 0; k < version.feeRows; ++k)
        sum(FeeSums + k, [k](int c) { return Fee(c, k); });
}

// What the user entered for the months goes; the settings, the rates and the labels stay, and the next year's months come.
void EmployerContributionForm::ResetPageForNewYear(const CBlkVariabler& page)
{
    SetupPage(page);
}

// The frame of the note is hidden on every page but the last; on paper also the status, and the footer's date when the print
// centre leaves it out. One run for each template of each page.
QByteArray EmployerContributionForm::ElementFlags(Medium medium) const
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

QByteArray EmployerContributionForm::GetHeaderElementFlags(Medium medium) const
{
    return version.hasNote ? ElementFlags(medium) : CBlkData2Multi::GetHeaderElementFlags(medium);
}

QByteArray EmployerContributionForm::GetElementFlags(Medium medium, int printCode) const
{
    return version.hasNote ? ElementFlags(medium) : CBlkData2Multi::GetElementFlags(medium, printCode);
}

// The tab order runs down one pay month, from its basis to its payment day, before the next month.
void EmployerContributionForm::PatchTemplate(BlkTemplate& pageTemplate) const
{
    OrderByMonthColumns(pageTemplate, LastPaymentDay, [&](int c) {
        return std::vector<MonthColumnRange>{{Basis(c, 0), Basis(c, basisRows)},
                                             {Category(c, 0), Category(c, version.categoryRows)},
                                             {RegionalBasis(c), RegionalBasis(c) + 2},
                                             {Fee(c, 0), Fee(c, version.feeRows)}};
    });
}

// 2019

namespace {

constexpr int firstVersionWithYearFlag = 171;
constexpr PayMonth newSeniorRate{.year = 2019, .month = 7};
constexpr PayMonth newResearchRules{.year = 2020, .month = 4};

// Rate row r prices category r; the free rate rows 4 and 5 price the free categories 5 and 6.
constexpr ContributionPricing pricing2019[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 5, 5}, {5, 6, 6}};
constexpr int regionalBasis2019[] = {0};
constexpr EmployerContributionVersion version2019{.rateRows = 6,
                                                  .freeRateRows = 2,
                                                  .categoryRows = 7,
                                                  .deductionBasisRows = 1,
                                                  .feeRows = 12,
                                                  .postedStaffFee = 4,
                                                  .firstDeductionFee = 7,
                                                  .secondDeductionFee = 8,
                                                  .declaredFee = 9,
                                                  .paidFee = 10,
                                                  .pricing = pricing2019,
                                                  .deductionBasis = regionalBasis2019,
                                                  .entersRates = true};

} // namespace

CBlk070_2019::CBlk070_2019(const BlockSetup& setup)
    : CalendarYearContributions(setup, version2019, {.entersRegionalRate = true, .hasResearchRateCell = false})
{}

int CBlk070_2019::GetYear() const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    return (startYear ? year.start : year.end).GetYear();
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
    PrepareAllPages();
    Recalculate(wholeBlock);
}

// Until June 2019 the senior rate has a constant of its own and the special payroll tax applies.
void CBlk070_2019::SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month)
{
    const Books& books = GetBooks();
    const bool fromJuly2019 = !month.IsBefore(newSeniorRate.year, newSeniorRate.month);
    page.Num(Rate(column, 0)).SetFromDouble(Percent(books, Constant::EmployerContribution, month.year));
    page.Num(Rate(column, 1))
        .SetFromDouble(
            Percent(books, fromJuly2019 ? Constant::EmployerContribution38 : Constant::EmployerContribution38To2019, month.year));
    page.Num(Rate(column, 2)).SetFromDouble(Percent(books, Constant::EmployerContributionAbroad, month.year));
    page.Num(Rate(column, 3)).SetFromDouble(fromJuly2019 ? 0.0 : Percent(books, Constant::SpecialPayrollTax, month.year));
}

EmployerContributionForm::RowLabels CBlk070_2019::GetRowLabels(const CBlkVariabler& page) const
{
    const int year = GetYear();
    const QString free1 = page.Text(RateLabels + 4), free2 = page.Text(RateLabels + 5);
    return {.rates = {u"Full arbetsgivaravgift %"_s, Seniors(year), u"Arbetsgivaravg. utan fast driftställe i Sv."_s,
                      u"Särskild löneskatt födda 1937 el. tidigare"_s},
            .categories = {FullRateYears(year), Seniors(year), u"Företag/ambassader utan fast driftställe i Sv."_s,
                           u"Särskild löneskatt för födda 1937 eller tidigare"_s, u"Personal utsänd till/från USA, Kanada, Quebec"_s, free1,
                           free2},
            .fees = {u"Full arbetsgivaravgift"_s, Seniors(year), u"Företag/ambassader utan fast driftställe i Sv."_s,
                     u"Särskild löneskatt för födda 1937 eller tidigare"_s, u"USA, Kanada, Quebec"_s, free1, free2, u"Regionalt stöd (-)"_s,
                     u"Forskning och utveckling (-)"_s, u"Summa redovisade arbetsgivaravgifter"_s, u"Inbetalda arbetsgivaravgifter"_s,
                     u"Differens"_s}};
}

CNum2 CBlk070_2019::GetResearchRate(PayMonth month)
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

bool CBlk070_2019::WriteExtraState(CPCacheFile& file) const
{
    WriteCountedText(file, startYear ? u"1"_s : u"0"_s);
    return CalendarYearContributions::WriteExtraState(file);
}

// A file older than the year flag reconciles the year of the fiscal year's end.
bool CBlk070_2019::ReadExtraState(CPCacheFile& file)
{
    startYear = !IsFormatOlderThan(file, firstVersionWithYearFlag) && ReadCountedText(file) == u"1";
    return CalendarYearContributions::ReadExtraState(file);
}

// 2016

namespace {

constexpr int firstVersionWithModes = 152;
constexpr int fixedYear = 2016;
constexpr int youthRow = 1;
constexpr int lastYouthMonth = 5;
constexpr int postedStaffCategory2016 = 5;
const CNum2 fullRateOfJune2016 = 31.42_kr;

constexpr ContributionPricing pricing2016[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
constexpr int regionalBasis2016[] = {0, 1};
constexpr EmployerContributionVersion version2016{.rateRows = 5,
                                                  .freeRateRows = 0,
                                                  .categoryRows = 6,
                                                  .deductionBasisRows = 1,
                                                  .feeRows = 11,
                                                  .postedStaffFee = 5,
                                                  .firstDeductionFee = 6,
                                                  .secondDeductionFee = 7,
                                                  .declaredFee = 8,
                                                  .paidFee = 9,
                                                  .pricing = pricing2016,
                                                  .deductionBasis = regionalBasis2016,
                                                  .entersRates = true};

} // namespace

CBlk070_2016::CBlk070_2016(const BlockSetup& setup)
    : CalendarYearContributions(setup, version2016, {.entersRegionalRate = false, .hasResearchRateCell = true})
{}

int CBlk070_2016::GetYear() const
{
    if (fixedRateYear)
        return fixedYear;
    const FiscalYear& year = GetBooks().closing.ThisYear();
    return (startDateVariant ? year.start : year.end).GetYear();
}

// A variant word leaves 2016 for the year of the fiscal year's end, or with "startDatum" of its start; none keeps the mode.
void CBlk070_2016::SetVariantFromText(const QString& code)
{
    const QString field = code.section(u'.', 1, 1);
    if (field.isEmpty())
        return;
    fixedRateYear = false;
    startDateVariant = field.compare(u"startDatum", Qt::CaseInsensitive) == 0;
    PrepareAllPages();
    Recalculate(wholeBlock);
}

// Every column takes the rates of the block year. The young's reduced fee held from January to May 2016.
void CBlk070_2016::SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth /*month*/)
{
    const Books& books = GetBooks();
    const int year = GetYear();
    page.Num(Rate(column, 0)).SetFromDouble(Percent(books, Constant::EmployerContribution, year));
    CBlkNum& youth = page.Num(Rate(column, youthRow));
    if (!HasYouthRow(page))
        youth.SetEmpty();
    else if (column < lastYouthMonth)
        youth.SetFromDouble(Percent(books, Constant::EmployerContribution8288, year));
    else
        youth = fullRateOfJune2016;
    page.Num(Rate(column, 2)).SetFromDouble(Percent(books, Constant::EmployerContribution38, year));
    page.Num(Rate(column, 3)).SetFromDouble(Percent(books, Constant::EmployerContributionAbroad, year));
    page.Num(Rate(column, 4)).SetFromDouble(Percent(books, Constant::SpecialPayrollTax, year));
}

EmployerContributionForm::RowLabels CBlk070_2016::GetRowLabels(const CBlkVariabler& page) const
{
    const int year = GetYear();
    const QString youth = HasYouthRow(page) ? u"Arbetsgivaravgifter ej fyllt 26 år"_s : QString();
    return {.rates = {u"Full arbetsgivaravgift %"_s, youth, Seniors(year), u"Arbetsgivaravg. utan fast driftställe i Sv."_s,
                      u"Särskild löneskatt födda 1937 el. tidigare"_s},
            .categories = {FullRateYears(year), youth, Seniors(year), u"Företag/ambassader utan fast driftställe i Sv."_s,
                           u"Särskild löneskatt för födda 1937 eller tidigare"_s, u"Personal utsänd till/från USA, Kanada, Quebec"_s},
            .fees = {u"Full arbetsgivaravgift"_s, youth, Seniors(year), u"Företag/ambassader utan fast driftställe i Sv."_s,
                     u"Särskild löneskatt för födda 1937 eller tidigare"_s, u"USA, Kanada, Quebec"_s, u"Regionalt stöd (-)"_s,
                     u"Forskning och utveckling (-)"_s, u"Summa redovisade arbetsgivaravgifter"_s, u"Inbetalda arbetsgivaravgifter"_s,
                     u"Differens"_s}};
}

// The youth row takes entries on page 1 of the form of 2016 only.
void CBlk070_2016::LockComputedCells(const CBlkVariabler& page) const
{
    const CellState state = HasYouthRow(page) ? CellState::Normal : CellState::ReadOnly;
    for (int c = 0; c < monthColumns; ++c) {
        page.Cell(Rate(c, youthRow)).SetCellState(state);
        page.Cell(Category(c, youthRow)).SetCellState(state);
    }
}

// The young's "Summa" covers page 1 alone, and the posted staff have none.
bool CBlk070_2016::SumsCategory(const CBlkVariabler& page, int category) const
{
    if (category == youthRow)
        return HasYouthRow(page);
    return category != postedStaffCategory2016;
}

CNum2 CBlk070_2016::GetResearchRate(PayMonth /*month*/)
{
    return GetResearchPercent();
}

CNum2 CBlk070_2016::GetResearchCap(PayMonth /*month*/) const
{
    return GetResearchCapOfPage();
}

bool CBlk070_2016::WriteExtraState(CPCacheFile& file) const
{
    WriteCountedText(file, startDateVariant ? u"1"_s : u"0"_s);
    WriteCountedText(file, fixedRateYear ? u"1"_s : u"0"_s);
    return CalendarYearContributions::WriteExtraState(file);
}

// A file from before the modes holds the form of 2016.
bool CBlk070_2016::ReadExtraState(CPCacheFile& file)
{
    startDateVariant = false;
    fixedRateYear = true;
    if (!IsFormatOlderThan(file, firstVersionWithModes)) {
        startDateVariant = ReadCountedText(file) == u"1";
        fixedRateYear = ReadCountedText(file) == u"1";
    }
    return CalendarYearContributions::ReadExtraState(file);
}

// 2015

namespace {

constexpr int year2015 = 2015;
constexpr int lastSeniorBirthYear2015 = 1949;
constexpr int firstFullRateBirthYear2015 = 1950;
constexpr int lastFullRateBirthYear2015 = 1988;
constexpr int lastMonthOfYouthRate = 4;
constexpr int lastMonthOfYoungerRate = 7;
const CNum2 youngRateFromAugust2015 = 25.46_kr;

// The three groups of the young are priced by rate rows 4 to 6; the old-age pension fee and the employers abroad come after them.
constexpr ContributionPricing pricing2015[] = {{0, 0, 0}, {4, 1, 1}, {5, 2, 2}, {6, 3, 3}, {1, 4, 4}, {2, 5, 5}};
constexpr int regionalBasis2015[] = {0, 1, 2, 3};
constexpr int youngCategories2015[] = {1, 2, 3};
constexpr EmployerContributionVersion version2015{.rateRows = 7,
                                                  .freeRateRows = 0,
                                                  .categoryRows = 7,
                                                  .deductionBasisRows = 1,
                                                  .feeRows = 12,
                                                  .postedStaffFee = 6,
                                                  .firstDeductionFee = 7,
                                                  .secondDeductionFee = 8,
                                                  .declaredFee = 9,
                                                  .paidFee = 10,
                                                  .pricing = pricing2015,
                                                  .deductionBasis = regionalBasis2015,
                                                  .entersRates = false};

} // namespace

CBlk070_2015::CBlk070_2015(const BlockSetup& setup)
    : CalendarYearContributions(setup, version2015,
                                {.entersRegionalRate = false, .hasResearchRateCell = true, .youngCategories = youngCategories2015})
{}

int CBlk070_2015::GetYear() const
{
    return year2015;
}

CNum2 CBlk070_2015::GetResearchRate(PayMonth /*month*/)
{
    return GetResearchPercent();
}

CNum2 CBlk070_2015::GetResearchCap(PayMonth /*month*/) const
{
    return GetResearchCapOfPage();
}

// The second printed page shows no check boxes, and the regional box is printed on no page.
bool CBlk070_2015::SkipCheckBoxInPrint(CellId id, int pageNumber) const
{
    return pageNumber == 2 || ToPageLocalId(id) == RegionalOn;
}

// The young's rates changed in May and in August 2015.
void CBlk070_2015::SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month)
{
    const Books& books = GetBooks();
    const auto rate = [&](Constant constant) { return Percent(books, constant, year2015); };
    const int m = month.month;
    page.Num(Rate(column, 0)).SetFromDouble(rate(Constant::EmployerContribution));
    page.Num(Rate(column, 1)).SetFromDouble(rate(Constant::EmployerContribution38));
    page.Num(Rate(column, 2)).SetFromDouble(rate(Constant::EmployerContributionAbroad));
    page.Num(Rate(column, 4))
        .SetFromDouble(rate(m <= lastMonthOfYouthRate ? Constant::EmployerContribution8288 : Constant::EmployerContribution));
    CBlkNum& younger = page.Num(Rate(column, 5));
    CBlkNum& youngest = page.Num(Rate(column, 6));
    if (m <= lastMonthOfYoungerRate) {
        younger.SetFromDouble(rate(Constant::EmployerContribution8288));
        youngest.SetFromDouble(rate(m <= lastMonthOfYouthRate ? Constant::EmployerContribution8288 : Constant::EmployerContribution38));
    } else {
        younger = youngRateFromAugust2015;
        youngest = youngRateFromAugust2015;
    }
}

EmployerContributionForm::RowLabels CBlk070_2015::GetRowLabels(const CBlkVariabler& /*page*/) const
{
    const QString seniors = u"Ålderspensionsavgift för födda 1938-%1"_s.arg(lastSeniorBirthYear2015);
    return {.rates = {u"Full arbetsgivaravgift %"_s, u"Ålderspensionsavg för födda 1938-%1"_s.arg(lastSeniorBirthYear2015),
                      u"Arbetsgivaravg. utan fast driftställe i Sv.*"_s, u"Arbetsgivaravg. 2015, födda 1989-"_s, u"Anställda födda 1989"_s,
                      u"Anställda födda 1990-1991"_s, u"Anställda födda 1992-"_s},
            .categories = {Years(u"Full arbetsgivaravgift för födda %1-%2", firstFullRateBirthYear2015, lastFullRateBirthYear2015),
                           u"Anställda födda 1989"_s, u"Anställda födda 1990-1991"_s, u"Anställda födda 1992-"_s, seniors,
                           u"Företag/ambassader utan fast driftställe i Sv."_s, u"Personal utsänd till/från USA, Kanada, Quebec"_s},
            .fees = {u"Full arbetsgivaravgift"_s, u"Anställda födda 1989"_s, u"Anställda födda 1990-1991"_s, u"Anställda födda 1992-"_s,
                     seniors, u"Företag/ambassader utan fast driftställe i Sv."_s, u"USA, Kanada, Quebec"_s, u"Regionalt stöd (-)"_s,
                     u"Forskning och utveckling (-)"_s, u"Summa redovisade arbetsgivaravgifter"_s, u"Inbetalda arbetsgivaravgifter"_s,
                     u"Differens"_s}};
}

// The birth years of the full rate are fixed; the young's regional support is set on page 1 as the other settings are.
void CBlk070_2015::SetVersionDeductionTexts(const CBlkVariabler& page)
{
    page.Text(SettingsBirthYears) = Years(u"Avdrag för födda %1 - %2", firstFullRateBirthYear2015, lastFullRateBirthYear2015);
    page.Text(YouthHeading) = u"Avdrag för ungdomar"_s;
    page.Text(YouthRegionalLabel) = u"För regionalt stöd görs med"_s;
    page.Text(YouthRegionalUnit) = u"%"_s;
}

// The young's rate held until July 2015.
bool CBlk070_2015::TakesYouthRate(const CBlkVariabler& page, int column) const
{
    return page.GetIndex() != 1 || column == 0;
}

// 2007 and 2008

namespace {

enum : CellId {
    CompanySupportFootnote = 3110,
    CompanySupportLabel = 3111,
    CompanySupportMaxLabel = 3112,
    CompanySupportUnit = 3113,
    CompanySupportEnd = 3127,
    CompanySupportPercent = 3101,
    CompanySupportCap = 3102,
    UnusedText = 3120,
    ExtendedSupportLabel = 3121,
    ExtendedSupportMaxLabel = 3123,
    ExtendedSupportUnit = 3125,
    ExtendedSupportEnd = 3128,
    ExtendedSupportPercent = 3122,
    ExtendedSupportCap = 3124,
};

const CNum2 startingExtendedSupportCap = 7'100;

constexpr Constant rates2008[] = {Constant::EmployerContribution, Constant::EmployerContribution8288, Constant::EmployerContribution38,
                                  Constant::PayrollTax, Constant::EmployerContributionAbroad};
constexpr ContributionPricing pricing2008[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
// The full rate, the young, the employers abroad and the posted staff; not the old.
constexpr int companySupportBasis2008[] = {0, 1, 4, 5};
constexpr EmployerContributionVersion version2008{.rateRows = 5,
                                                  .freeRateRows = 0,
                                                  .categoryRows = 6,
                                                  .deductionBasisRows = 2,
                                                  .feeRows = 11,
                                                  .postedStaffFee = 5,
                                                  .firstDeductionFee = 6,
                                                  .secondDeductionFee = 7,
                                                  .declaredFee = 8,
                                                  .paidFee = 9,
                                                  .pricing = pricing2008,
                                                  .deductionBasis = companySupportBasis2008,
                                                  .entersRates = false};

} // namespace

CBlk070_2008::CBlk070_2008(const BlockSetup& setup)
    : FiscalYearContributions(setup, version2008, rates2008, {.percent = 2.50_kr, .cap = 1'545})
{}

FiscalYearContributions::FiscalYearContributions(const BlockSetup& setup, const EmployerContributionVersion& version,
                                                 std::span<const Constant> rates, CompanySupport companySupport)
    : EmployerContributionForm(setup, version), rateConstants(rates)
{
    DeclarePageCells({Label(CompanySupportFootnote, cell::usualTextLength), Label(CompanySupportLabel, cell::usualTextLength),
                      Label(CompanySupportMaxLabel, cell::usualTextLength), Label(CompanySupportUnit, cell::usualTextLength),
                      Label(CompanySupportEnd, cell::usualTextLength), cell::Amount(CompanySupportPercent), cell::Whole(CompanySupportCap),
                      Label(UnusedText, cell::usualTextLength), Label(ExtendedSupportLabel, cell::usualTextLength),
                      Label(ExtendedSupportMaxLabel, cell::usualTextLength), Label(ExtendedSupportUnit, cell::usualTextLength),
                      Label(ExtendedSupportEnd, cell::usualTextLength), cell::Amount(ExtendedSupportPercent),
                      cell::Whole(ExtendedSupportCap)});
    const CBlkVariabler first = GetPage(0);
    first.Num(CompanySupportPercent) = companySupport.percent;
    first.Num(CompanySupportCap) = companySupport.cap;
    first.Num(ExtendedSupportPercent) = startingRate;
    first.Num(ExtendedSupportCap) = startingExtendedSupportCap;
    SetPageCount(PagesOfFiscalYear());
}

// The first month of the fiscal year; January of the closing's year when the year has no start.
PayMonth FiscalYearContributions::FirstMonth() const
{
    return FirstMonthOfFiscalYear();
}

void FiscalYearContributions::AdjustPageCount()
{
    KeepPagesOfFiscalYear();
}

CNum2 FiscalYearContributions::GetDeductionPercent(bool companySupport)
{
    return CutPercentage(companySupport ? CompanySupportPercent : ExtendedSupportPercent);
}

CNum2 FiscalYearContributions::GetDeductionCap(bool companySupport) const
{
    return GetPage(0).Num(companySupport ? CompanySupportCap : ExtendedSupportCap);
}

void FiscalYearContributions::PrepareDeductions()
{
    GetDeductionPercent(true);
}

// "Företagsstöd" on its computed basis, "Utvidgat företagsstöd" on the basis that the user enters.
void FiscalYearContributions::ComputeDeductions(const CBlkVariabler& page, int column, PayMonth /*month*/)
{
    page.Num(Fee(column, version.firstDeductionFee)) =
        CappedPercentDeduction(page.Num(RegionalBasis(column)), GetDeductionCap(true), GetDeductionPercent(true));
    page.Num(Fee(column, version.secondDeductionFee)) =
        CappedPercentDeduction(page.Num(RegionalBasis(column) + 1), GetDeductionCap(false), GetDeductionPercent(false));
}

void FiscalYearContributions::ClearLaterPageSettings(const CBlkVariabler& page)
{
    for (const CellId id : {CompanySupportPercent, CompanySupportCap, ExtendedSupportPercent, ExtendedSupportCap})
        page.Num(id) = 0;
}

void FiscalYearContributions::SetDeductionTexts(const CBlkVariabler& page)
{
    page.Text(CompanySupportFootnote) = u"*) I en koncern ska avdraget i första hand göras av moderföretaget"_s;
    page.Text(CompanySupportLabel) = u"Avdrag för företagsstöd görs med"_s;
    page.Text(ExtendedSupportLabel) = u"Avdrag för utvidgat företagsstöd görs med"_s;
    for (const CellId id : {CompanySupportMaxLabel, ExtendedSupportMaxLabel})
        page.Text(id) = u"%, max"_s;
    for (const CellId id : {CompanySupportUnit, ExtendedSupportUnit})
        page.Text(id) = u"kr."_s;
    for (const CellId id : {CompanySupportEnd, ExtendedSupportEnd})
        page.Text(id) = QString();
    if (!page.IsFirst())
        for (const CellId id : {CompanySupportFootnote, CompanySupportLabel, CompanySupportMaxLabel, CompanySupportUnit, CompanySupportEnd,
                                CompanySupportCap, CompanySupportPercent, ExtendedSupportLabel, ExtendedSupportMaxLabel,
                                ExtendedSupportUnit, ExtendedSupportEnd, ExtendedSupportCap, ExtendedSupportPercent})
            page.Cell(id).SetCellState(CellState::Hidden);
}

// Each month at the rates of its own calendar year.
void FiscalYearContributions::SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month)
{
    SetRatesOfYear(GetBooks(), page, column, version.rateRows, rateConstants, month.year);
}

EmployerContributionForm::RowLabels CBlk070_2008::GetRowLabels(const CBlkVariabler& /*page*/) const
{
    return {.rates = {u"Full arbetsgivaravgift %"_s, u"Arbetsgivaravgift för födda 1982-1988 %"_s,
                      u"Ålderspensionsavg för födda 1938-1941%"_s, u"Särskild löneskatt för födda t o m 1937 %"_s,
                      u"Arbetsgivaravg. utan fast driftsställe i Sv."_s},
            .categories = {u"Full arbetsgivaravgift för födda fr o m 1942"_s, u"Arbetsgivaravgift för födda 1982-1988"_s,
                           u"Ålderspensionsavgift för födda 1938-1941"_s, u"Särskild löneskatt för födda t o m 1937"_s,
                           u"Företag/ambassader utan fast driftsställe i Sv."_s, u"Personal utsänd till/från USA, Kanada, Quebec"_s},
            .fees = {u"Full arbetsgivaravgift"_s, u"Arbetsgivaravgift för födda 1982-1988"_s, u"Ålderspensionsavgift för födda 1938-1941"_s,
                     u"Särskild löneskatt för födda t o m 1937"_s, u"Företag/ambassader utan fast driftställe i Sv."_s,
                     u"Personal utsänd till/från USA, Kanada, Quebec"_s, u"Företagsstöd (-)*"_s, u"Utvidgat företagsstöd (-)"_s,
                     u"Summa redovisade arbetsgivaravgifter"_s, u"Inbetalt"_s, u"Differens"_s},
            .deductionBases = {u"Företagsstöd"_s, u"Utvidgat företagsstöd"_s}};
}

// 2007

namespace {

constexpr Constant rates2007[] = {Constant::EmployerContribution, Constant::EmployerContribution38, Constant::PayrollTax,
                                  Constant::EmployerContributionAbroad};
constexpr ContributionPricing pricing2007[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
// The full rate, the employers abroad and the posted staff.
constexpr int companySupportBasis2007[] = {0, 3, 4};
constexpr EmployerContributionVersion version2007{.rateRows = 4,
                                                  .freeRateRows = 0,
                                                  .categoryRows = 5,
                                                  .deductionBasisRows = 2,
                                                  .feeRows = 10,
                                                  .postedStaffFee = 4,
                                                  .firstDeductionFee = 5,
                                                  .secondDeductionFee = 6,
                                                  .declaredFee = 7,
                                                  .paidFee = 8,
                                                  .pricing = pricing2007,
                                                  .deductionBasis = companySupportBasis2007,
                                                  .entersRates = false,
                                                  .hasNote = false};

} // namespace

CBlk070_2007::CBlk070_2007(const BlockSetup& setup)
    : FiscalYearContributions(setup, version2007, rates2007, {.percent = 2.50_kr, .cap = 1'545})
{}

EmployerContributionForm::RowLabels CBlk070_2007::GetRowLabels(const CBlkVariabler& /*page*/) const
{
    return {.rates = {u"Full arbetsgivaravgift %"_s, u"Ålderspensionsavgift för födda 1938 - 1941 %"_s,
                      u"Särskild löneskatt för födda t o m 1937 %"_s, u"Arbetsgivaravg. utan fast driftsställe i Sv."_s},
            .categories = {u"Full arbetsgivaravgift för födda fr o m 1942"_s, u"Ålderspensionsavgift för födda 1938-1941"_s,
                           u"Särskild löneskatt för födda t o m 1937"_s, u"Företag/ambassader utan fast driftsställe i Sv."_s,
                           u"Personal utsänd till/från USA, Kanada, Quebec"_s},
            .fees = {u"Full arbetsgivaravgift"_s, u"Ålderspensionsavgift för födda 1938-1941"_s,
                     u"Särskild löneskatt för födda t o m 1937"_s, u"Företag/ambassader utan fast driftställe i Sv."_s,
                     u"Personal utsänd till/från USA, Kanada, Quebec"_s, u"Företagsstöd (-)*"_s, u"Utvidgat företagsstöd (-)"_s,
                     u"Summa redovisade arbetsgivaravgifter"_s, u"Inbetalt"_s, u"Differens"_s},
            .deductionBases = {u"Företagsstöd"_s, u"Utvidgat företagsstöd"_s}};
}

// 2006

namespace {

constexpr int lastVersionWithSmallExtendedSupport = 68;
const CNum2 extendedSupportPercentBefore = 5;
const CNum2 extendedSupportCapBefore = 3'090;

constexpr Constant ratesNy[] = {Constant::EmployerContribution, Constant::EmployerContribution38, Constant::PayrollTax,
                                Constant::EmployerContributionAbroad};
// The pension fee alone is priced by the last rate row; the others by the rows above it.
constexpr ContributionPricing pricingNy[] = {{0, 0, 0}, {4, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}};
// Every basis but that of the special payroll tax.
constexpr int companySupportBasisNy[] = {0, 1, 2, 4, 5};
constexpr EmployerContributionVersion versionNy{.rateRows = 5,
                                                .freeRateRows = 0,
                                                .categoryRows = 6,
                                                .deductionBasisRows = 2,
                                                .feeRows = 11,
                                                .postedStaffFee = 5,
                                                .firstDeductionFee = 6,
                                                .secondDeductionFee = 7,
                                                .declaredFee = 8,
                                                .paidFee = 9,
                                                .pricing = pricingNy,
                                                .deductionBasis = companySupportBasisNy,
                                                .entersRates = false,
                                                .hasNote = false,
                                                .preparesWhenLocked = true};

} // namespace

CBlk070Ny::CBlk070Ny(const BlockSetup& setup) : FiscalYearContributions(setup, versionNy, ratesNy, {.percent = 5, .cap = 3'090}) {}

// Files of the first years held the extended support of those years.
void CBlk070Ny::ConvertAfterLoad()
{
    const int version = GetContext().readingVersion;
    if (version >= 0 && version <= lastVersionWithSmallExtendedSupport) {
        GetPage(0).Num(ExtendedSupportPercent) = extendedSupportPercentBefore;
        GetPage(0).Num(ExtendedSupportCap) = extendedSupportCapBefore;
    }
    FiscalYearContributions::ConvertAfterLoad();
}

EmployerContributionForm::RowLabels CBlk070Ny::GetRowLabels(const CBlkVariabler& /*page*/) const
{
    return {.rates = {u"Full arbetsgivaravgift %"_s, u"Arbetsgivaravgift för födda 1938 - 1940 %"_s,
                      u"Särskild löneskatt för födda t o m 1937 %"_s, u"Arbetsgivaravg. utan fast driftsställe i Sv."_s,
                      u"Ålderspensionsavgift"_s},
            .categories = {u"Full arbetsgivaravgift för födda fr o m 1941"_s, u"Endast ålderspensionsavgift"_s,
                           u"Arbetsgivaravgift för födda 1938-1940"_s, u"Särskild löneskatt för födda t o m 1937"_s,
                           u"Företag/ambassader utan fast driftsställe i Sv."_s, u"Personal utsänd till/från USA, Kanada, Quebec"_s},
            .fees = {u"Full arbetsgivaravgift"_s, u"Endast ålderspensionsavgift"_s, u"Arbetsgivaravgift för födda 1938-1940"_s,
                     u"Särskild löneskatt för födda t o m 1937"_s, u"Företag/ambassader utan fast driftställe i Sv."_s,
                     u"Personal utsänd till/från USA, Kanada, Quebec"_s, u"Företagsstöd (-)*"_s, u"Utvidgat företagsstöd (-)"_s,
                     u"Summa redovisade arbetsgivaravgifter"_s, u"Inbetalt"_s, u"Differens"_s},
            .deductionBases = {u"Företagsstöd"_s, u"Utvidgat företagsstöd"_s}};
}

// 2009

namespace {

enum : CellId {
    RegionalHeading2009 = 3111,
    RegionalBirthYears2009 = 3112,
    CapLabel2009 = 3123,
    Cap2009 = 3124,
    CapUnit2009 = 3125,
    UnusedText2009 = 3113,
};

const CNum2 startingRegionalCap2009 = 7'100;

constexpr ContributionPricing pricing2009[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
constexpr Constant rates2009[] = {Constant::EmployerContribution, Constant::EmployerContribution8288, Constant::EmployerContribution38,
                                  Constant::EmployerContributionAbroad};
// The full rate and the young.
constexpr int regionalBasis2009[] = {0, 1};
// One deduction: the second deduction row is the first.
constexpr EmployerContributionVersion version2009{.rateRows = 4,
                                                  .freeRateRows = 0,
                                                  .categoryRows = 5,
                                                  .deductionBasisRows = 1,
                                                  .feeRows = 9,
                                                  .postedStaffFee = 4,
                                                  .firstDeductionFee = 5,
                                                  .secondDeductionFee = 5,
                                                  .declaredFee = 6,
                                                  .paidFee = 7,
                                                  .pricing = pricing2009,
                                                  .deductionBasis = regionalBasis2009,
                                                  .entersRates = false};

// A percentage in a sentence: "10", "5,28", "7,5"; "#" when invalid and nothing when empty.
QString PercentInText(const CNum& rate)
{
    if (rate.IsInvalid())
        return u"#"_s;
    if (rate.IsEmpty())
        return QString();
    constexpr char16_t comma = u',';
    QString text = CNum2(rate).ToText(NumberMode::Plain, comma);
    while (text.contains(comma) && (text.endsWith(u'0') || text.endsWith(comma)))
        text.chop(1);
    return text;
}

} // namespace

CBlk070_2009::CBlk070_2009(const BlockSetup& setup) : EmployerContributionForm(setup, version2009)
{
    DeclarePageCells({Label(RegionalHeading2009, cell::usualTextLength), Label(RegionalBirthYears2009, cell::usualTextLength),
                      cell::Check(RegionalOn), Label(RegionalLabel, cell::usualTextLength), cell::Amount(RegionalRate).ReadOnly(),
                      Label(RegionalUnit, cell::usualTextLength), Label(YouthHeading, cell::usualTextLength), cell::Check(YouthRegionalOn),
                      Label(YouthRegionalLabel, cell::usualTextLength), cell::Amount(YouthRegionalRate).ReadOnly(),
                      Label(YouthRegionalUnit, cell::usualTextLength), Label(CapLabel2009, cell::usualTextLength),
                      cell::Whole(Cap2009).ReadOnly(), Label(CapUnit2009, cell::usualTextLength),
                      Label(UnusedText2009, cell::usualTextLength), Label(UnusedText, cell::usualTextLength)});
    SetPageCount(PagesOfFiscalYear());
    const CBlkVariabler first = GetPage(0);
    first.Num(RegionalRate) = startingRate;
    first.Num(YouthRegionalRate) = startingYouthRegionalRate;
    first.Num(Cap2009) = startingRegionalCap2009;
}

CNum2 CBlk070_2009::GetRegionalSupportPercent(bool force)
{
    return TickedPercentage(RegionalOn, RegionalRate, force);
}

CNum2 CBlk070_2009::GetYouthRegionalSupportPercent(bool force)
{
    return TickedPercentage(YouthRegionalOn, YouthRegionalRate, force);
}

CNum2 CBlk070_2009::GetRegionalSupportCap(bool force) const
{
    const CBlkVariabler first = GetPage(0);
    return first.Check(RegionalOn) || first.Check(YouthRegionalOn) || force ? CNum2(first.Num(Cap2009)) : CNum2::Empty();
}

void CBlk070_2009::PrepareDeductions()
{
    GetRegionalSupportPercent(true);
    GetYouthRegionalSupportPercent(true);
}

// On the full-rate basis at the first rate and on the young's at the second, rounded once under the one cap.
void CBlk070_2009::ComputeDeductions(const CBlkVariabler& page, int column, PayMonth /*month*/)
{
    page.Num(Fee(column, version.firstDeductionFee)) =
        CappedTwoRateDeduction(page.Num(Category(column, 0)), page.Num(Category(column, 1)), GetRegionalSupportCap(false),
                               GetRegionalSupportPercent(false), GetYouthRegionalSupportPercent(false));
}

void CBlk070_2009::ClearLaterPageSettings(const CBlkVariabler& page)
{
    for (const CellId id : std::initializer_list<CellId>{RegionalRate, YouthRegionalRate, Cap2009})
        page.Num(id) = 0;
}

void CBlk070_2009::SetDeductionTexts(const CBlkVariabler& page)
{
    const CBlkVariabler first = GetPage(0);
    page.Text(RegionalHeading2009) = u"Avdrag för regionalt stöd i stödområde"_s;
    page.Text(RegionalBirthYears2009) = u"För födda 1944 - 1982 är avdraget %1%"_s.arg(PercentInText(first.Num(RegionalRate)));
    page.Text(RegionalUnit) = u"%"_s;
    page.Text(RegionalLabel) = u"Avdrag för regionalt stöd görs med"_s;
    page.Text(CapLabel2009) = u"Avdraget får sammanlagt vara"_s;
    page.Text(CapUnit2009) = u"kr per månad."_s;
    page.Text(YouthHeading) = u"För födda fr.o.m. 1983 är avdraget %1%"_s.arg(PercentInText(first.Num(YouthRegionalRate)));
    page.Text(YouthRegionalLabel) = u"Avdrag för regionalt stöd görs med"_s;
    page.Text(YouthRegionalUnit) = u"%"_s;
    if (page.IsFirst())
        return;
    for (const CellId id : std::initializer_list<CellId>{
             RegionalHeading2009, RegionalBirthYears2009, RegionalLabel, RegionalRate, RegionalUnit, YouthHeading, YouthRegionalLabel,
             YouthRegionalRate, YouthRegionalUnit, CapLabel2009, Cap2009, CapUnit2009, RegionalOn, YouthRegionalOn})
        page.Cell(id).SetCellState(CellState::Hidden);
    ShowCellWindow(page.IdOf(RegionalOn), false);
    ShowCellWindow(page.IdOf(YouthRegionalOn), false);
}

// Each month at the rates of its own calendar year.
void CBlk070_2009::SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month)
{
    SetRatesOfYear(GetBooks(), page, column, version.rateRows, rates2009, month.year);
}

EmployerContributionForm::RowLabels CBlk070_2009::GetRowLabels(const CBlkVariabler& /*page*/) const
{
    return {.rates = {u"Full arbetsgivaravgift %"_s, u"Arbetsgivaravgift för födda 1983-1989 %"_s,
                      u"Ålderspensionsavg för födda 1938-1942%"_s, u"Arbetsgivaravg. utan fast driftställe i Sv.*"_s},
            .categories = {u"Full arbetsgivaravgift för födda fr o m 1943"_s, u"Arbetsgivaravgift för födda 1983-1989"_s,
                           u"Ålderspensionsavgift för födda 1938-1942"_s, u"Företag/ambassader utan fast driftställe i Sv.*"_s,
                           u"Personal utsänd till/från USA, Kanada, Quebec"_s},
            .fees = {u"Full arbetsgivaravgift"_s, u"Arbetsgivaravgift för födda 1983-1989"_s, u"Ålderspensionsavgift för födda 1938-1942"_s,
                     u"Företag/ambassader utan fast driftställe i Sv.*"_s, u"Personal utsänd till/från USA, Kanada, Quebec"_s,
                     u"Regionalt stöd (-)"_s, u"Summa redovisade arbetsgivaravgifter"_s, u"Inbetalda arbetsgivaravgifter"_s,
                     u"Differens"_s}};
}

// The second form of 2009

namespace {

enum : CellId { Footnote2009_1 = 3150 };

const CPDate lastDateOf2009_1(2014, 12, 31);
const CPDate firstDateOfLastYear2009_1(2014, 1, 1);
constexpr int youngestAge2009_1 = 26;

constexpr ContributionPricing pricing2009_1[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
constexpr int regionalBasis2009_1[] = {0, 1};
constexpr int youngCategories2009_1[] = {1};
constexpr EmployerContributionVersion version2009_1{.rateRows = 4,
                                                    .freeRateRows = 0,
                                                    .categoryRows = 5,
                                                    .deductionBasisRows = 1,
                                                    .feeRows = 10,
                                                    .postedStaffFee = 4,
                                                    .firstDeductionFee = 5,
                                                    .secondDeductionFee = 6,
                                                    .declaredFee = 7,
                                                    .paidFee = 8,
                                                    .pricing = pricing2009_1,
                                                    .deductionBasis = regionalBasis2009_1,
                                                    .entersRates = false};

QString TwoDecimals(double percent)
{
    CNum2 rate;
    rate.AssignDouble(percent);
    return rate.ToText(NumberMode::Grouped, u',', u'\u00A0');
}

} // namespace

CBlk070_2009_1::CBlk070_2009_1(const BlockSetup& setup)
    : CalendarYearContributions(setup, version2009_1,
                                {.entersRegionalRate = false, .hasResearchRateCell = true, .youngCategories = youngCategories2009_1})
{
    DeclarePageCells({Label(Footnote2009_1, cell::usualTextLength)});
    SetPageCount(PagesOfFiscalYear());
}

// A fiscal year that starts or ends after 2014 is taken as the calendar year 2014.
// A fiscal year that starts or closes after 2014 is taken as the calendar year 2014.
void CBlk070_2009_1::ClampFiscalYearTo2014(CPDate& start, CPDate& end)
{
    const auto after2014 = [](const CPDate& date) { return date.HasDate() && lastDateOf2009_1 < date; };
    if (after2014(start) || after2014(end)) {
        start = firstDateOfLastYear2009_1;
        end = lastDateOf2009_1;
    }
}

EmployerContributionForm::Period CBlk070_2009_1::GetPeriod() const
{
    Period period = EmployerContributionForm::GetPeriod();
    ClampFiscalYearTo2014(period.start, period.end);
    return period;
}

int CBlk070_2009_1::GetYear() const
{
    const Period period = GetPeriod();
    return period.end.HasDate() && period.start.HasDate() ? period.start.GetYear() : CurrentYear();
}

CNum2 CBlk070_2009_1::GetResearchRate(PayMonth /*month*/)
{
    return GetResearchPercent();
}

CNum2 CBlk070_2009_1::GetResearchCap(PayMonth /*month*/) const
{
    return GetResearchCapOfPage();
}

// Each month at the rates of its own calendar year.
void CBlk070_2009_1::SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month)
{
    SetRatesOfYear(GetBooks(), page, column, version.rateRows, rates2009, month.year);
}

EmployerContributionForm::RowLabels CBlk070_2009_1::GetRowLabels(const CBlkVariabler& /*page*/) const
{
    const int year = GetYear();
    const QString young = u"Arbetsgivaravgifter ej fyllt 26 år"_s;
    const QString pensionFee = u"Ålderspensionsavgift för födda 1938-%1"_s.arg(year - youngestSeniorAge);
    return {.rates = {u"Full arbetsgivaravgift %"_s, young, u"Ålderspensionsavg för födda 1938-%1"_s.arg(year - youngestSeniorAge),
                      u"Arbetsgivaravg. utan fast driftställe i Sv.*"_s},
            .categories = {FullRateYears(year), young, pensionFee, u"Företag/ambassader utan fast driftställe i Sv."_s,
                           u"Personal utsänd till/från USA, Kanada, Quebec"_s},
            .fees = {u"Full arbetsgivaravgift"_s, young, pensionFee, u"Företag/ambassader utan fast driftställe i Sv."_s,
                     u"USA, Kanada, Quebec"_s, u"Regionalt stöd (-)"_s, u"Forskning och utveckling (-)"_s,
                     u"Summa redovisade arbetsgivaravgifter"_s, u"Inbetalda arbetsgivaravgifter"_s, u"Differens"_s}};
}

void CBlk070_2009_1::SetVersionDeductionTexts(const CBlkVariabler& page)
{
    const int year = GetYear();
    page.Text(SettingsBirthYears) = Years(u"För födda %1 - %2", year - oldestFullRateAge, year - youngestFullRateAge);
    page.Text(RegionalLabel) = u"Avdrag för regionalt stöd görs med"_s;
    page.Text(ResearchLabel) = u"Avdrag för forskning och utveckling"_s;
    page.Text(YouthHeading) = u"För födda fr.o.m. %1"_s.arg(year - youngestAge2009_1);
    page.Text(YouthRegionalLabel) = u"Avdrag för regionalt stöd görs med"_s;
    page.Text(YouthRegionalUnit) = u"%"_s;
    const Books& books = GetBooks();
    page.Text(Footnote2009_1) =
        u"* Procentsatsen är olika beroende på ålder:\nfödda %1-%2  = %3 %\nfödda %4 -           = %5 %\nvissa försäkringar  = %6 %"_s
            .arg(year - oldestFullRateAge)
            .arg(year - youngestFullRateAge)
            .arg(TwoDecimals(Percent(books, Constant::EmployerContributionAbroad, year)))
            .arg(year - youngestAge2009_1)
            .arg(TwoDecimals(Percent(books, Constant::EmployerContributionAbroadUnder26, year)))
            .arg(TwoDecimals(Percent(books, Constant::PayrollTax, year)));
}
