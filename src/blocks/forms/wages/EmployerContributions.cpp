#include "blocks/forms/wages/EmployerContributions.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/MissingRates.h"
#include "blocks/engine/pages/BlkDescr.h"
#include "blocks/engine/pages/BlkTemplate.h"
#include "closing/model/Books.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int monthColumns = 6;
constexpr int basisRows = 3;
constexpr int youngestSeniorAge = 66;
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
    Footnote2009_1 = 3150,
};

// The company supports of 2006 to 2008, under the payment days.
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

// "1955-1993", or "1959 och senare" where no youth reduction applies.
QString BornYears(int year, QStringView dash)
{
    const ContributionBirthYears born = ContributionBirthYearsOf(year);
    if (!born.lastFullRate)
        return u"%1 och senare"_s.arg(born.firstFullRate);
    return u"%1%2%3"_s.arg(born.firstFullRate).arg(dash).arg(*born.lastFullRate);
}

QString TwoDecimals(double percent)
{
    CNum2 rate;
    rate.AssignDouble(percent);
    return rate.ToText(NumberMode::Grouped, u',', u'\u00A0');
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

// Whole kronor a month, and per cent.
const CNum2 regionalCap = 7'100;
const CNum2 fullRate = 100;
const CNum2 startingRate = 10;
const CNum2 startingYouthRegionalRate = 5.28_kr;
const CNum2 startingExtendedSupportCap = 7'100;

constexpr QStringView enteredRatesRemedy = u"Skriv in de satser som gäller i procentraderna överst på sidorna.";
constexpr QStringView lockedRatesRemedy = u"Satserna kan inte ändras på blanketten: lägg in dem i procentfilen.";

const CPDate firstDateOf2014(2014, 1, 1);
const CPDate lastDateOf2014(2014, 12, 31);

const EmployerContributionVersion& VersionOf(BlockKind kind);

// The last rule whose month has come.
const ResearchRule& ResearchRuleOf(std::span<const ResearchRule> rules, PayMonth month)
{
    const ResearchRule* taken = &rules.front();
    for (const ResearchRule& rule : rules)
        if (!month.IsBefore(rule.from.year, rule.from.month))
            taken = &rule;
    return *taken;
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
            {Label(Heading(c), cell::usualTextLength),
             version.entersRates ? cell::Amount(Rate(c, 0)).Rows(version.rows.rates)
                                 : cell::Amount(Rate(c, 0)).Rows(version.rows.rates).ReadOnly(),
             cell::Whole(Basis(c, 0)).Rows(basisRows).ClearedAtNewYear(), cell::Whole(TotalBasis(c)).ReadOnly().ClearedAtNewYear(),
             cell::Whole(Category(c, 0)).ReadOnly().ClearedAtNewYear(),
             cell::Whole(Category(c, 1)).Rows(version.rows.categories - 1).ClearedAtNewYear(), cell::Whole(RegionalBasis(c)).ReadOnly(),
             fee(fees(0, version.fees.postedStaff).ReadOnly()), fee(fees(version.fees.postedStaff, version.fees.postedStaff + 1)),
             fee(fees(version.fees.postedStaff + 1, version.fees.paid).ReadOnly()), fee(fees(version.fees.paid, version.fees.paid + 1)),
             fee(fees(version.fees.paid + 1, version.fees.count).ReadOnly()), cell::Date(PaymentDay(c)).ClearedAtNewYear()});
        if (version.rows.deductionBases > 1)
            DeclarePageCells({cell::Whole(RegionalBasis(c) + 1).Rows(version.rows.deductionBases - 1)});
        if (version.labelsOverFees)
            DeclarePageCells({Label(FeeHeadings + 10 * c, cell::usualTextLength)});
    }
    const int freeRateRows = version.rows.freeRates;
    DeclarePageCells({Label(RateLabels).Rows(version.rows.rates - freeRateRows), Label(BasisLabels).Rows(basisRows), Label(TotalBasisLabel),
                      Label(TotalBasisLabel2), Label(CategoryHeading), Label(CategoryLabels).Rows(version.rows.categories),
                      Label(DeductionHeading), Label(RegionalLabel2).Rows(version.rows.deductionBases), Label(FeeHeading),
                      Label(FeeLabels).Rows(version.fees.count), Label(PaymentDayLabel), cell::Whole(BasisSums).Rows(basisRows).ReadOnly(),
                      cell::Whole(TotalBasisSum).ReadOnly(), cell::Whole(CategorySums).Rows(version.rows.categories).ReadOnly(),
                      cell::Whole(RegionalBasisSum).Rows(version.rows.deductionBases).ReadOnly(),
                      cell::Whole(FeeSums).Rows(version.fees.count).ReadOnly()});
    if (version.hasNote)
        DeclarePageCells({Label(NoteLabel, cell::usualTextLength), cell::Text(Note, CBlkString::maxLength).ClearedAtNewYear()});
    if (freeRateRows > 0)
        DeclarePageCells({cell::Text(RateLabels + version.rows.rates - freeRateRows, 30).Rows(freeRateRows)});
    // Both pages of a new block; a stored block may bring more, and the months of a long fiscal year a third.
    SetPageCount(2);

    switch (version.deductions) {
    case ContributionDeductions::RegionalAndResearch: DeclareRegionalAndResearch(); break;
    case ContributionDeductions::CompanySupport: DeclareCompanySupport(); break;
    case ContributionDeductions::OfSubclass: break;
    }
    if (version.footnote != noCell)
        DeclarePageCells({Label(version.footnote, cell::usualTextLength)});
    fixedYear = version.year == ContributionYear::FixedOrMoved;
    if (version.months != ContributionMonths::CalendarYear)
        SetPageCount(PagesOfFiscalYear());
}

void EmployerContributionForm::DeclareRegionalAndResearch()
{
    DeclarePageCells({Label(SettingsHeading, cell::usualTextLength), Label(SettingsBirthYears, cell::usualTextLength),
                      cell::Check(RegionalOn), Label(RegionalLabel, cell::usualTextLength),
                      version.entersRegionalRate ? cell::Amount(RegionalRate) : cell::Amount(RegionalRate).ReadOnly(),
                      Label(RegionalUnit, cell::usualTextLength), cell::Check(ResearchOn), Label(ResearchLabel, cell::usualTextLength)});
    GetPage(0).Num(RegionalRate) = startingRate;
    if (version.hasResearchRateCell) {
        DeclarePageCells({cell::Amount(ResearchRate).ReadOnly(), Label(ResearchUnit, cell::usualTextLength)});
        GetPage(0).Num(ResearchRate) = startingRate;
    }
    if (!version.youngCategories.empty()) {
        DeclarePageCells({Label(YouthHeading, cell::usualTextLength), cell::Check(YouthRegionalOn),
                          Label(YouthRegionalLabel, cell::usualTextLength), cell::Amount(YouthRegionalRate).ReadOnly(),
                          Label(YouthRegionalUnit, cell::usualTextLength)});
        GetPage(0).Num(YouthRegionalRate) = startingYouthRegionalRate;
    }
}

void EmployerContributionForm::DeclareCompanySupport()
{
    DeclarePageCells({Label(CompanySupportFootnote, cell::usualTextLength), Label(CompanySupportLabel, cell::usualTextLength),
                      Label(CompanySupportMaxLabel, cell::usualTextLength), Label(CompanySupportUnit, cell::usualTextLength),
                      Label(CompanySupportEnd, cell::usualTextLength), cell::Amount(CompanySupportPercent), cell::Whole(CompanySupportCap),
                      Label(UnusedText, cell::usualTextLength), Label(ExtendedSupportLabel, cell::usualTextLength),
                      Label(ExtendedSupportMaxLabel, cell::usualTextLength), Label(ExtendedSupportUnit, cell::usualTextLength),
                      Label(ExtendedSupportEnd, cell::usualTextLength), cell::Amount(ExtendedSupportPercent),
                      cell::Whole(ExtendedSupportCap)});
    const CBlkVariabler first = GetPage(0);
    first.Num(CompanySupportPercent) = version.companySupportPercent;
    first.Num(CompanySupportCap) = version.companySupportCap;
    first.Num(ExtendedSupportPercent) = startingRate;
    first.Num(ExtendedSupportCap) = startingExtendedSupportCap;
}

PayMonth EmployerContributionForm::FirstMonth() const
{
    if (version.months == ContributionMonths::CalendarYear)
        return {.year = GetYear(), .month = 1};
    return FirstMonthOfFiscalYear();
}

PayMonth EmployerContributionForm::MonthOfColumn(int pageIndex, int column) const
{
    return FirstMonth().Plus(monthColumns * pageIndex + column);
}

int EmployerContributionForm::GetYear() const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    switch (version.year) {
    case ContributionYear::OfEachMonth: return FirstMonthOfFiscalYear().year;
    case ContributionYear::EndOrStart: return (startYear ? year.start : year.end).GetYear();
    case ContributionYear::FixedOrMoved:
        if (fixedYear)
            return version.fixedYear;
        return (startYear ? year.start : year.end).GetYear();
    case ContributionYear::Fixed: break;
    // The year whose rates the first month takes, also where the closing date is missing: the labels name its birth years.
    case ContributionYear::StartUpTo2014: return FirstMonthOfFiscalYear().year;
    }
    return version.fixedYear;
}

PayMonth EmployerContributionForm::RateMonth(PayMonth month) const
{
    return version.ratesOfFormYear ? PayMonth{.year = GetYear(), .month = month.month} : month;
}

// A variant word of the appendix list: "startDatum" reconciles the calendar year in which the fiscal year starts, any other its end.
// The appendix list hands it over after the header has been filled in for the other year.
void EmployerContributionForm::SetVariantFromText(const QString& code)
{
    const QString field = code.section(u'.', 1, 1);
    const bool wanted = !field.isEmpty() && field.compare(u"startDatum", Qt::CaseInsensitive) == 0;
    switch (version.year) {
    case ContributionYear::EndOrStart:
        if (wanted == startYear)
            return;
        startYear = wanted;
        break;
    // A fixed year stays without a word.
    case ContributionYear::FixedOrMoved:
        if (field.isEmpty())
            return;
        fixedYear = false;
        startYear = wanted;
        break;
    default: return;
    }
    PrepareAllPages();
    Recalculate(wholeBlock);
}

// The flags are counted texts before the header state; a file older than them holds the year of the fiscal year's end, or the
// fixed year.
bool EmployerContributionForm::WriteExtraState(CPCacheFile& file) const
{
    if (version.year == ContributionYear::EndOrStart || version.year == ContributionYear::FixedOrMoved)
        WriteCountedText(file, startYear ? u"1"_s : u"0"_s);
    if (version.year == ContributionYear::FixedOrMoved)
        WriteCountedText(file, fixedYear ? u"1"_s : u"0"_s);
    return CBlkData2Multi::WriteExtraState(file);
}

bool EmployerContributionForm::ReadExtraState(CPCacheFile& file)
{
    const bool flagged = !IsFormatOlderThan(file, version.firstFormatWithYearFlags);
    switch (version.year) {
    case ContributionYear::EndOrStart: startYear = flagged && ReadCountedText(file) == u"1"; break;
    case ContributionYear::FixedOrMoved:
        startYear = false;
        fixedYear = true;
        if (flagged) {
            startYear = ReadCountedText(file) == u"1";
            fixedYear = ReadCountedText(file) == u"1";
        }
        break;
    default: break;
    }
    return CBlkData2Multi::ReadExtraState(file);
}

// Files of the first years held the extended support of those years.
void EmployerContributionForm::ConvertAfterLoad()
{
    const int format = GetContext().readingVersion;
    if (format >= 0 && format <= version.lastFormatWithSmallExtendedSupport) {
        GetPage(0).Num(ExtendedSupportPercent) = version.smallExtendedSupportPercent;
        GetPage(0).Num(ExtendedSupportCap) = version.smallExtendedSupportCap;
    }
    CBlkData2Multi::ConvertAfterLoad();
}

bool EmployerContributionForm::SkipCheckBoxInPrint(CellId id, int pageNumber) const
{
    if (version.printsFewerCheckBoxes)
        return pageNumber == 2 || ToPageLocalId(id) == RegionalOn;
    return CBlkData2Multi::SkipCheckBoxInPrint(id, pageNumber);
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

// A fiscal year that starts or closes after 2014 is taken as the calendar year 2014 by the versions that end there.
EmployerContributionForm::Period EmployerContributionForm::GetPeriod() const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    Period period{.start = year.start, .end = CPDate(year.periodEnd)};
    const auto after2014 = [](const CPDate& date) { return date.HasDate() && lastDateOf2014 < date; };
    if (version.months == ContributionMonths::FiscalYearUpTo2014 && (after2014(period.start) || after2014(period.end)))
        period = {.start = firstDateOf2014, .end = lastDateOf2014};
    return period;
}

PayMonth EmployerContributionForm::FirstMonthOfFiscalYear() const
{
    const Period period = GetPeriod();
    if (period.start.HasDate())
        return {.year = period.start.GetYear(), .month = period.start.GetMonth()};
    const CPDate& yearEnd = GetBooks().closing.ThisYear().end;
    const int year = period.end.HasDate() ? period.end.GetYear() : yearEnd.HasDate() ? yearEnd.GetYear() : CurrentYear();
    return {.year = year, .month = 1};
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

// The months of the fiscal year take a page more or less, without a question; nothing without both dates. A calendar year keeps its
// pages.
void EmployerContributionForm::AdjustPageCount()
{
    const Period period = GetPeriod();
    if (version.months == ContributionMonths::CalendarYear || !period.start.HasDate() || !period.end.HasDate())
        return;
    if (PagesOfFiscalYear() > GetPageCount())
        SetPageCount(PagesOfFiscalYear());
    else if (PagesOfFiscalYear() < GetPageCount())
        RemoveLastPage(Ask::No);
}

// A fiscal year changed in the basic data brings the rates of its months, and the form names those that the rate file lacks, as when
// it was made.
void EmployerContributionForm::UpdateHeaderFromClosing()
{
    CBlkData2Multi::UpdateHeaderFromClosing();
    PrepareAllPages();
    Recalculate(wholeBlock);
    if (GetBooks().closing.IsFiscalYearChanged())
        TellMissingRatesOfMonths();
}

// The appendix list names the form that reconciles the year in which a broken year starts after that year. At the year's turn the
// name follows the year that the form then reconciles; a title of the user's own stays.
void EmployerContributionForm::ClearForNewYear()
{
    const auto listedTitle = [](int year) { return u"Avstämning arbetsgivaravgifter %1"_s.arg(year); };
    const CPDate& lastStart = GetBooks().closing.PreviousYear().start;
    const int lastYear = lastStart.HasDate() ? lastStart.GetYear() : 0;
    if (startYear && !fixedYear && lastYear != 0 && GetYear() != lastYear && GetName() == listedTitle(lastYear))
        SetCellText(HeaderCell::Title, listedTitle(GetYear()), Edit::Modified);
    CBlkData2Multi::ClearForNewYear();
    TellMissingRatesOfMonths();
}

// The rates that the rate file lacks for the months are named: the form would reckon them at 0.
void EmployerContributionForm::RefreshFromClosingData()
{
    PrepareAllPages();
    for (const CBlkVariabler& page : GetPages())
        SetRowTexts(page);
    ApplyDeductionTextsToAllPages();
    TellMissingRatesOfMonths();
}

// A locked closing keeps the rates that it was saved with, and a form being read is told nothing until it is read.
void EmployerContributionForm::TellMissingRatesOfMonths() const
{
    if (GetContext().readingVersion < 0 && (!GetBooks().closing.IsLocked(LockScope::Closing) || version.preparesWhenLocked))
        TellMissingRates(*this, RatesFromFile(), version.entersRates ? enteredRatesRemedy : lockedRatesRemedy);
}

// The getters cut a percentage above 100 before the texts and the calculation read it.
void EmployerContributionForm::ApplyDeductionTextsToAllPages()
{
    PrepareDeductions();
    for (const CBlkVariabler& page : GetPages())
        SetBottomTexts(page);
}

void EmployerContributionForm::PrepareAllPages()
{
    if (!GetBooks().closing.IsLocked(LockScope::Closing) || version.preparesWhenLocked)
        AdjustPageCount();
    const TypedRates typed = ratesYear == 0 || ratesYear == GetYear() ? TypedRates::Keep : TypedRates::Replace;
    for (const CBlkVariabler& page : GetPages())
        SetupPage(page, typed);
    ratesYear = GetYear();
}

// A locked closing keeps the headings and rates that it was saved with.
void EmployerContributionForm::SetupPage(const CBlkVariabler& page, TypedRates typed)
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
        if (version.labelsOverFees)
            page.Text(FeeHeadings + 10 * c) = page.Text(Heading(c)).GetText();
        SetRatesOfColumn(page, c, month, typed);
    }
    if (!page.IsFirst())
        ClearLaterPageSettings(page);
}

// Each rate row at the last of its entries whose month has come; the rates of the rate file are those of the month's year, or of
// the form's. Where the file has none, the rate that the user typed in its place is kept, as the form asks for it.
void EmployerContributionForm::SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month, TypedRates typed)
{
    const PayMonth rateMonth = RateMonth(month);
    for (int row = 0; row < version.rows.rates; ++row) {
        CBlkNum& rate = page.Num(Rate(column, row));
        if (row == version.firstPageRow && !HasFirstPageRow(page)) {
            rate.SetEmpty();
            continue;
        }
        const ContributionRate* taken = RateEntryOf(row, rateMonth);
        if (!taken)
            continue;
        switch (taken->source) {
        case ContributionRate::Source::RateFile:
            if (typed == TypedRates::Keep && version.entersRates && !GetBooks().rates.HasValue(taken->constant, rateMonth.year) &&
                !rate.IsEmpty() && !rate.IsZero())
                break;
            rate.SetFromDouble(Percent(GetBooks(), taken->constant, rateMonth.year));
            break;
        case ContributionRate::Source::Fixed: rate = taken->percent; break;
        case ContributionRate::Source::Nought: rate.SetFromDouble(0.0); break;
        }
    }
}

const ContributionRate* EmployerContributionForm::RateEntryOf(int row, PayMonth rateMonth) const
{
    const ContributionRate* taken = nullptr;
    for (const ContributionRate& entry : version.rates)
        if (entry.row == row && !rateMonth.IsBefore(entry.from.year, entry.from.month))
            taken = &entry;
    return taken;
}

// Those that the pages take from the rate file, in the order of the pages, their months and rows; a rate that the user typed over
// is no longer taken.
std::vector<RateOfYear> EmployerContributionForm::RatesFromFile() const
{
    std::vector<RateOfYear> read;
    for (const CBlkVariabler& page : GetPages())
        for (int c = 0; c < monthColumns; ++c) {
            const PayMonth rateMonth = RateMonth(MonthOfColumn(page.GetIndex(), c));
            for (int row = 0; row < version.rows.rates; ++row) {
                const CBlkNum& rate = page.Num(Rate(c, row));
                if ((row == version.firstPageRow && !HasFirstPageRow(page)) || !(rate.IsEmpty() || rate.IsZero()))
                    continue;
                if (const ContributionRate* taken = RateEntryOf(row, rateMonth);
                    taken && taken->source == ContributionRate::Source::RateFile)
                    read.push_back({taken->constant, rateMonth.year});
            }
        }
    return read;
}

void EmployerContributionForm::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
    CheckBasisOfUnheldRate(findings);
    CheckYearsWithoutForm(findings);
}

// The pay that the rate row prices gets no fee, and the declared sum lacks it: the user is told how much pay that is.
void EmployerContributionForm::CheckBasisOfUnheldRate(CCheckList& findings) const
{
    const auto priced = std::ranges::find(version.pricing, version.unheldRateRow, &ContributionPricing::rateRow);
    if (version.unheldRateRow < 0 || priced == version.pricing.end())
        return;
    CNum2 basis = 0;
    for (const CBlkVariabler& page : GetPages())
        for (int c = 0; c < monthColumns; ++c)
            basis = basis + page.Num(Category(c, priced->categoryRow));
    const CBlkVariabler first = GetPage(0);
    CheckBasisWithoutRate(findings, *this, first.Text(CategoryLabels + priced->categoryRow).GetText(), basis,
                          u"Avgiften ingår inte i \"Summa redovisade arbetsgivaravgifter\": räkna ut den och stäm av den för sig.");
}

namespace {

constexpr BlockKind calendarYearKinds[] = {BlockKind::Blk070_2019, BlockKind::Blk070_2016, BlockKind::Blk070_2015};
constexpr YearsLeftOut yearWithoutForm{
    .checkId = 135,
    .group = 152,
    .advice = 59746,
    .heading = u"\tKalenderår utan avstämning av arbetsgivaravgifter.",
    .detail = u"%1: Räkenskapsåret går över kalenderåren %2-%3, och ingen bilaga Avstämning arbetsgivaravgifter stämmer av %4."};

} // namespace

// A form reconciles one calendar year: that in which the fiscal year ends, or that in which it starts. A closing carried over from a
// fiscal year within one calendar year into one that runs over two holds only the form of the end, and a fiscal year that runs into a
// third calendar year has none for the year between: the fees of such a year would be reconciled nowhere, and the first form of a
// calendar year names it, once for the closing.
void EmployerContributionForm::CheckYearsWithoutForm(CCheckList& findings) const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    if (!year.start.HasDate() || !year.end.HasDate())
        return;
    std::vector<int> covered;
    const EmployerContributionForm* first = nullptr;
    for (const BlockKind kind : calendarYearKinds)
        for (const CBlkData2* block : GetBlocks().BlocksOfKind(kind))
            if (const auto* form = dynamic_cast<const EmployerContributionForm*>(block)) {
                first = first ? first : form;
                covered.push_back(form->GetYear());
            }
    if (first == this)
        CheckCalendarYearsLeftOut(findings, *this, year.start.GetYear(), year.end.GetYear(), covered, yearWithoutForm);
}

bool EmployerContributionForm::HasFirstPageRow(const CBlkVariabler& page) const
{
    return fixedYear && page.IsFirst();
}

// The row that takes entries on page 1 only is locked elsewhere.
void EmployerContributionForm::LockComputedCells(const CBlkVariabler& page) const
{
    if (version.firstPageRow < 0)
        return;
    const CellState state = HasFirstPageRow(page) ? CellState::Normal : CellState::ReadOnly;
    for (int c = 0; c < monthColumns; ++c) {
        page.Cell(Rate(c, version.firstPageRow)).SetCellState(state);
        page.Cell(Category(c, version.firstPageRow)).SetCellState(state);
    }
}

// The "Summa" of the row that takes entries on page 1 only covers page 1 alone.
bool EmployerContributionForm::SumsCategory(const CBlkVariabler& page, int category) const
{
    if (category == version.firstPageRow)
        return HasFirstPageRow(page);
    return std::ranges::find(version.unsummedCategories, category) == version.unsummedCategories.end();
}

// A name that the table does not know stands as written, braces and all, for the gallery to show.
QString EmployerContributionForm::Figure(QStringView name, const CBlkVariabler& page) const
{
    const int year = GetYear();
    const auto number = [&](QStringView prefix) { return name.sliced(prefix.size()).toInt(); };
    if (name == u"senior")
        return QString::number(ContributionBirthYearsOf(year).lastSenior);
    if (name == u"full")
        return BornYears(year, u"-");
    if (name == u"full-spaced")
        return BornYears(year, u" - ");
    if (name.startsWith(u"year-"))
        return QString::number(year - number(u"year-"));
    if (const int free = name.startsWith(u"free") ? number(u"free") : 0; free >= 1 && free <= version.rows.freeRates)
        return page.Text(RateLabels + version.rows.rates - version.rows.freeRates + free - 1).GetText();
    if (const int rate = name.startsWith(u"percent") ? number(u"percent") : -1; rate >= 0 && rate < std::ssize(version.footnoteRates))
        return TwoDecimals(Percent(GetBooks(), version.footnoteRates[size_t(rate)], year));
    return u'{' + name.toString() + u'}';
}

QString EmployerContributionForm::ExpandLabel(QStringView pattern, const CBlkVariabler& page) const
{
    QString text;
    qsizetype at = 0;
    for (qsizetype open = pattern.indexOf(u'{'); open >= 0; open = pattern.indexOf(u'{', at)) {
        const qsizetype close = pattern.indexOf(u'}', open);
        if (close < 0)
            break;
        text += pattern.sliced(at, open - at);
        text += Figure(pattern.sliced(open + 1, close - open - 1), page);
        at = close + 1;
    }
    text += pattern.sliced(at);
    return text;
}

QString EmployerContributionForm::RowLabel(std::span<const QStringView> labels, int row, const CBlkVariabler& page) const
{
    if (row == version.firstPageRow && !HasFirstPageRow(page))
        return QString();
    return ExpandLabel(labels[size_t(row)], page);
}

// Later pages show the free rate labels of page 1, and do not take them.
void EmployerContributionForm::SetRowTexts(const CBlkVariabler& page) const
{
    const ContributionLabels& labels = version.labels;
    const int ownRateLabels = int(labels.rates.size());
    for (int k = 0; k < ownRateLabels; ++k)
        page.Text(RateLabels + k) = RowLabel(labels.rates, k, page);
    if (!page.IsFirst())
        for (int k = ownRateLabels; k < version.rows.rates; ++k) {
            page.Text(RateLabels + k) = GetPage(0).Text(RateLabels + k).GetText();
            page.Cell(RateLabels + k).SetCellState(CellState::ReadOnly);
        }
    const QString basisLabels[] = {u"Avgiftspliktig bruttolön utom förmåner"_s, u"Avgiftspliktiga förmåner"_s, u"Kostnadsavdrag (-)"_s};
    for (int k = 0; k < basisRows; ++k)
        page.Text(BasisLabels + k) = basisLabels[k];
    page.Text(TotalBasisLabel) = u"Sammanlagt underlag för arbetsgivaravgifter"_s;
    page.Text(TotalBasisLabel2) = u"och särskild löneskatt"_s;
    page.Text(CategoryHeading) = u"Underlag för beräkning av arbetsgivaravg."_s;
    for (int k = 0; k < version.rows.categories; ++k)
        page.Text(CategoryLabels + k) = RowLabel(labels.categories, k, page);
    page.Text(DeductionHeading) = u"Underlag för avdrag från arbetsgivaravg."_s;
    for (int k = 0; k < version.rows.deductionBases; ++k)
        page.Text(RegionalLabel2 + k) = RowLabel(labels.deductionBases, k, page);
    page.Text(FeeHeading) = u"Uträkning av arbetsgivaravgift"_s;
    const int categoryFees = int(labels.fees.size());
    for (int k = 0; k < version.fees.count; ++k)
        page.Text(FeeLabels + k) =
            k < categoryFees ? RowLabel(labels.fees, k, page) : labels.closingFees[size_t(k - categoryFees)].toString();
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

void EmployerContributionForm::SetDeductionTexts(const CBlkVariabler& page)
{
    if (version.deductions == ContributionDeductions::CompanySupport) {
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
            for (const CellId id :
                 {CompanySupportFootnote, CompanySupportLabel, CompanySupportMaxLabel, CompanySupportUnit, CompanySupportEnd,
                  CompanySupportCap, CompanySupportPercent, ExtendedSupportLabel, ExtendedSupportMaxLabel, ExtendedSupportUnit,
                  ExtendedSupportEnd, ExtendedSupportCap, ExtendedSupportPercent})
                page.Cell(id).SetCellState(CellState::Hidden);
        return;
    }
    page.Text(SettingsHeading) = u"Avdrag för regionalt stöd i stödområde och för forskning och utveckling"_s;
    page.Text(SettingsBirthYears) = u"Avdrag för födda "_s + BornYears(GetYear(), u" - ");
    page.Text(RegionalLabel) = u"För regionalt stöd görs med"_s;
    page.Text(RegionalUnit) = u"%"_s;
    page.Text(ResearchLabel) = u"För forskning och utveckling"_s;
    if (version.hasResearchRateCell)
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
    for (const ContributionText& text : version.deductionTexts)
        page.Text(text.cell) = ExpandLabel(text.text, page);
}

void EmployerContributionForm::ClearLaterPageSettings(const CBlkVariabler& page)
{
    if (version.deductions == ContributionDeductions::CompanySupport) {
        for (const CellId id : {CompanySupportPercent, CompanySupportCap, ExtendedSupportPercent, ExtendedSupportCap})
            page.Num(id) = 0;
        return;
    }
    page.Num(RegionalRate) = 0;
    if (version.hasResearchRateCell)
        page.Num(ResearchRate) = 0;
}

void EmployerContributionForm::PrepareDeductions()
{
    if (version.deductions == ContributionDeductions::CompanySupport) {
        GetDeductionPercent(true);
        return;
    }
    GetRegionalSupportCap(true);
    GetRegionalSupportPercent(true);
    GetYouthRegionalSupportPercent(true);
}

// Regional support and research are both taken on the full-rate basis; "Företagsstöd" on its computed basis, "Utvidgat företagsstöd"
// on the basis that the user enters.
void EmployerContributionForm::ComputeDeductions(const CBlkVariabler& page, int column, PayMonth month)
{
    CBlkNum& first = page.Num(Fee(column, version.fees.firstDeduction));
    CBlkNum& second = page.Num(Fee(column, version.fees.secondDeduction));
    if (version.deductions == ContributionDeductions::CompanySupport) {
        first = CappedPercentDeduction(page.Num(RegionalBasis(column)), GetDeductionCap(true), GetDeductionPercent(true));
        second = CappedPercentDeduction(page.Num(RegionalBasis(column) + 1), GetDeductionCap(false), GetDeductionPercent(false));
        return;
    }
    first = ComputeRegionalDeduction(page, column, month, GetRegionalSupportCap(false), GetRegionalSupportPercent(false));
    second = CappedPercentDeduction(page.Num(Category(column, 0)), GetResearchCap(month), GetResearchRate(month));
}

CNum2 EmployerContributionForm::GetRegionalSupportPercent(bool force)
{
    return TickedPercentage(RegionalOn, RegionalRate, force);
}

CNum2 EmployerContributionForm::GetYouthRegionalSupportPercent(bool force)
{
    if (version.youngCategories.empty())
        return CNum2::Empty();
    return TickedPercentage(YouthRegionalOn, YouthRegionalRate, force);
}

bool EmployerContributionForm::ClaimsRegionalSupport() const
{
    const CBlkVariabler first = GetPage(0);
    return first.Check(RegionalOn) || (!version.youngCategories.empty() && first.Check(YouthRegionalOn));
}

CNum2 EmployerContributionForm::GetRegionalSupportCap(bool force) const
{
    return ClaimsRegionalSupport() || force ? regionalCap : CNum2::Empty();
}

// The young's bases at a rate of their own, rounded once with the full-rate part, under the one cap, up to the last month of theirs.
CNum2 EmployerContributionForm::ComputeRegionalDeduction(const CBlkVariabler& page, int column, PayMonth month, const CNum2& cap,
                                                         const CNum2& rate)
{
    if (version.youngCategories.empty())
        return CappedPercentDeduction(page.Num(Category(column, 0)), cap, rate);
    CNum2 young = 0;
    for (const int k : version.youngCategories)
        young = young + page.Num(Category(column, k));
    const PayMonth until = version.youngRegionalUntil;
    const bool takesYouthRate = until.year == 0 || RateMonth(month).IsBefore(until.year, until.month + 1);
    const CNum2 youthRate = takesYouthRate ? GetYouthRegionalSupportPercent(false) : CNum2::Empty();
    return CappedTwoRateDeduction(page.Num(Category(column, 0)), young, cap, rate, youthRate);
}

// Research at the rule of the month: at its rate, or at the percentage of page 1; nothing while its box is not ticked.
CNum2 EmployerContributionForm::GetResearchRate(PayMonth month)
{
    const ResearchRule& rule = ResearchRuleOf(version.research, RateMonth(month));
    if (rule.rate.IsEmpty())
        return TickedPercentage(ResearchOn, ResearchRate);
    return GetPage(0).Check(ResearchOn) ? rule.rate : CNum2::Empty();
}

CNum2 EmployerContributionForm::GetResearchCap(PayMonth month) const
{
    return GetPage(0).Check(ResearchOn) ? ResearchRuleOf(version.research, RateMonth(month)).cap : CNum2::Empty();
}

CNum2 EmployerContributionForm::GetDeductionPercent(bool companySupport)
{
    return CutPercentage(companySupport ? CompanySupportPercent : ExtendedSupportPercent);
}

CNum2 EmployerContributionForm::GetDeductionCap(bool companySupport) const
{
    return GetPage(0).Num(companySupport ? CompanySupportCap : ExtendedSupportCap);
}

EmployerContributionForm::EmployerContributionForm(const BlockSetup& setup) : EmployerContributionForm(setup, VersionOf(setup.kind)) {}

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
        for (int k = 1; k < version.rows.categories; ++k)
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
        page.Num(Fee(c, version.fees.declared)) = page.SumRows(Fee(c, 0), version.fees.declared);
        page.Num(Fee(c, version.fees.count - 1)) = page.Num(Fee(c, version.fees.declared)) - page.Num(Fee(c, version.fees.paid));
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
    for (int k = 0; k < version.rows.categories; ++k) {
        if (SumsCategory(page, k))
            sum(CategorySums + k, [k](int c) { return Category(c, k); });
        else
            page.Num(CategorySums + k).SetEmpty();
    }
    for (int k = 0; k < version.rows.deductionBases; ++k)
        sum(RegionalBasisSum + k, [k](int c) { return RegionalBasis(c) + k; });
    for (int k = 0; k < version.fees.count; ++k)
        sum(FeeSums + k, [k](int c) { return Fee(c, k); });
}

// What the user entered for the months goes, and so do the rates typed for last year's; the settings and the labels stay, and the next
// year's months and rates come.
void EmployerContributionForm::ResetPageForNewYear(const CBlkVariabler& page)
{
    SetupPage(page, TypedRates::Replace);
    ratesYear = GetYear();
}

// The frame of the note is hidden on every page but the last; on paper also the status, unless the print shows it, and the footer's
// date when the print centre leaves it out. One run for each template of each page.
QByteArray EmployerContributionForm::ElementFlags(Medium medium, bool withStatus) const
{
    const bool printing = medium == Medium::Printer;
    QByteArray common;
    if (printing && !withStatus)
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
    return version.hasNote ? ElementFlags(medium, true) : CBlkData2Multi::GetHeaderElementFlags(medium);
}

QByteArray EmployerContributionForm::GetElementFlags(Medium medium, int printCode) const
{
    return version.hasNote ? ElementFlags(medium, PrintsStatus(printCode)) : CBlkData2Multi::GetElementFlags(medium, printCode);
}

// The tab order runs down one pay month, from its basis to its payment day, before the next month.
void EmployerContributionForm::PatchTemplate(BlkTemplate& pageTemplate) const
{
    OrderByMonthColumns(pageTemplate, LastPaymentDay, [&](int c) {
        return std::vector<MonthColumnRange>{{Basis(c, 0), Basis(c, basisRows)},
                                             {Category(c, 0), Category(c, version.rows.categories)},
                                             {RegionalBasis(c), RegionalBasis(c) + 2},
                                             {Fee(c, 0), Fee(c, version.fees.count)}};
    });
}

// The versions

namespace {

using Source = ContributionRate::Source;

constexpr ContributionRate FromFile(int row, Constant constant, PayMonth from = {})
{
    return {.row = row, .from = from, .source = Source::RateFile, .constant = constant};
}

// Labels that several versions share: the fees after the categories', from the deductions to the difference.
constexpr QStringView regionalClosingFeeLabels[] = {u"Regionalt stöd (-)", u"Forskning och utveckling (-)",
                                                    u"Summa redovisade arbetsgivaravgifter", u"Inbetalda arbetsgivaravgifter",
                                                    u"Differens"};
constexpr QStringView companySupportClosingFeeLabels[] = {u"Företagsstöd (-)*", u"Utvidgat företagsstöd (-)",
                                                          u"Summa redovisade arbetsgivaravgifter", u"Inbetalt", u"Differens"};
constexpr QStringView closingFeeLabels2009[] = {u"Regionalt stöd (-)", u"Summa redovisade arbetsgivaravgifter",
                                                u"Inbetalda arbetsgivaravgifter", u"Differens"};
// And the bases of the deductions.
constexpr QStringView regionalBasisLabels[] = {u"Regionalt stöd"};
constexpr QStringView companySupportBasisLabels[] = {u"Företagsstöd", u"Utvidgat företagsstöd"};

// Research from 2015 on: the percentage of page 1 up to 230 000 kronor a month; in the form of 2019 10 % up to 230 000 kronor, from
// April 2020 20 % up to 900 000, and from July 2023, when the law raised the ceiling, 20 % up to 3 000 000.
const ResearchRule researchOfPercentCell[] = {{.from = {}, .rate = CNum2::Empty(), .cap = 230'000}};
const ResearchRule research2019[] = {{.from = {}, .rate = 10, .cap = 230'000},
                                     {.from = {.year = 2020, .month = 4}, .rate = 20, .cap = 900'000},
                                     {.from = {.year = 2023, .month = 7}, .rate = 20, .cap = 3'000'000}};

// 2019: rate row r prices category r; the free rate rows 4 and 5 price the free categories 5 and 6. Until June 2019 the senior rate
// has a constant of its own and the special payroll tax applies.
constexpr PayMonth newSeniorRate{.year = 2019, .month = 7};
constexpr ContributionPricing pricing2019[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 5, 5}, {5, 6, 6}};
constexpr int regionalBasis2019[] = {0};
const ContributionRate rates2019[] = {
    FromFile(0, Constant::EmployerContribution),
    FromFile(1, Constant::EmployerContribution38To2019),
    FromFile(1, Constant::EmployerContribution38, newSeniorRate),
    FromFile(2, Constant::EmployerContributionAbroad),
    FromFile(3, Constant::SpecialPayrollTax),
    {.row = 3, .from = newSeniorRate, .source = Source::Nought},
};
constexpr QStringView rateLabels2019[] = {u"Full arbetsgivaravgift %", u"Arbetsgivaravgifter för födda 1938-{senior}",
                                          u"Arbetsgivaravg. utan fast driftställe i Sv.", u"Särskild löneskatt födda 1937 el. tidigare"};
constexpr QStringView categoryLabels2019[] = {u"Full arbetsgivaravgift för födda {full}",
                                              u"Arbetsgivaravgifter för födda 1938-{senior}",
                                              u"Företag/ambassader utan fast driftställe i Sv.",
                                              u"Särskild löneskatt för födda 1937 eller tidigare",
                                              u"Personal utsänd till/från USA, Kanada, Quebec",
                                              u"{free1}",
                                              u"{free2}"};
constexpr QStringView feeLabels2019[] = {u"Full arbetsgivaravgift",
                                         u"Arbetsgivaravgifter för födda 1938-{senior}",
                                         u"Företag/ambassader utan fast driftställe i Sv.",
                                         u"Särskild löneskatt för födda 1937 eller tidigare",
                                         u"USA, Kanada, Quebec",
                                         u"{free1}",
                                         u"{free2}"};

// 2016: the young's reduced fee held from January to May 2016, on page 1 only; its regional basis shows the full-rate and the young's
// bases.
constexpr int youthRow2016 = 1;
constexpr ContributionPricing pricing2016[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
constexpr int regionalBasis2016[] = {0, 1};
constexpr int unsummed2016[] = {5};
const ContributionRate rates2016[] = {
    FromFile(0, Constant::EmployerContribution),
    FromFile(youthRow2016, Constant::EmployerContribution8288),
    {.row = youthRow2016, .from = {.year = 2016, .month = 6}, .source = Source::Fixed, .percent = 31.42_kr},
    FromFile(2, Constant::EmployerContribution38),
    FromFile(3, Constant::EmployerContributionAbroad),
    FromFile(4, Constant::SpecialPayrollTax),
};
constexpr QStringView rateLabels2016[] = {u"Full arbetsgivaravgift %", u"Arbetsgivaravgifter ej fyllt 26 år",
                                          u"Arbetsgivaravgifter för födda 1938-{senior}", u"Arbetsgivaravg. utan fast driftställe i Sv.",
                                          u"Särskild löneskatt födda 1937 el. tidigare"};
constexpr QStringView categoryLabels2016[] = {
    u"Full arbetsgivaravgift för födda {full}",          u"Arbetsgivaravgifter ej fyllt 26 år",
    u"Arbetsgivaravgifter för födda 1938-{senior}",      u"Företag/ambassader utan fast driftställe i Sv.",
    u"Särskild löneskatt för födda 1937 eller tidigare", u"Personal utsänd till/från USA, Kanada, Quebec"};
constexpr QStringView feeLabels2016[] = {u"Full arbetsgivaravgift",
                                         u"Arbetsgivaravgifter ej fyllt 26 år",
                                         u"Arbetsgivaravgifter för födda 1938-{senior}",
                                         u"Företag/ambassader utan fast driftställe i Sv.",
                                         u"Särskild löneskatt för födda 1937 eller tidigare",
                                         u"USA, Kanada, Quebec"};

// 2015: three groups of young employees, priced by rate rows 4 to 6, whose rates changed in May and in August; the old-age pension fee
// and the employers abroad come after them. The young's regional support held until July.
constexpr PayMonth may2015{.year = 2015, .month = 5}, august2015{.year = 2015, .month = 8};
const CNum2 youngRateFromAugust2015 = 25.46_kr;
constexpr ContributionPricing pricing2015[] = {{0, 0, 0}, {4, 1, 1}, {5, 2, 2}, {6, 3, 3}, {1, 4, 4}, {2, 5, 5}};
constexpr int regionalBasis2015[] = {0, 1, 2, 3};
constexpr int youngCategories2015[] = {1, 2, 3};
const ContributionRate rates2015[] = {
    FromFile(0, Constant::EmployerContribution),
    FromFile(1, Constant::EmployerContribution38),
    FromFile(2, Constant::EmployerContributionAbroad),
    FromFile(4, Constant::EmployerContribution8288),
    FromFile(4, Constant::EmployerContribution, may2015),
    FromFile(5, Constant::EmployerContribution8288),
    {.row = 5, .from = august2015, .source = Source::Fixed, .percent = youngRateFromAugust2015},
    FromFile(6, Constant::EmployerContribution8288),
    FromFile(6, Constant::EmployerContribution38, may2015),
    {.row = 6, .from = august2015, .source = Source::Fixed, .percent = youngRateFromAugust2015},
};
constexpr QStringView rateLabels2015[] = {u"Full arbetsgivaravgift %",
                                          u"Ålderspensionsavg för födda 1938-1949",
                                          u"Arbetsgivaravg. utan fast driftställe i Sv.*",
                                          u"Arbetsgivaravg. 2015, födda 1989-",
                                          u"Anställda födda 1989",
                                          u"Anställda födda 1990-1991",
                                          u"Anställda födda 1992-"};
constexpr QStringView categoryLabels2015[] = {u"Full arbetsgivaravgift för födda 1950-1988",
                                              u"Anställda födda 1989",
                                              u"Anställda födda 1990-1991",
                                              u"Anställda födda 1992-",
                                              u"Ålderspensionsavgift för födda 1938-1949",
                                              u"Företag/ambassader utan fast driftställe i Sv.",
                                              u"Personal utsänd till/från USA, Kanada, Quebec"};
constexpr QStringView feeLabels2015[] = {u"Full arbetsgivaravgift",
                                         u"Anställda födda 1989",
                                         u"Anställda födda 1990-1991",
                                         u"Anställda födda 1992-",
                                         u"Ålderspensionsavgift för födda 1938-1949",
                                         u"Företag/ambassader utan fast driftställe i Sv.",
                                         u"USA, Kanada, Quebec"};
// The birth years of the full rate are fixed; the young's regional support is set on page 1 as the other settings are.
constexpr ContributionText deductionTexts2015[] = {{SettingsBirthYears, u"Avdrag för födda 1950 - 1988"},
                                                   {YouthHeading, u"Avdrag för ungdomar"},
                                                   {YouthRegionalLabel, u"För regionalt stöd görs med"},
                                                   {YouthRegionalUnit, u"%"}};

// The second form of 2009, for closings up to 2014: the birth years of its rate year, regional support at two rates and research at a
// percentage of page 1; its footnote gives three rates of the year. It shares the first 2009 form's rates.
const ContributionRate rates2009[] = {
    FromFile(0, Constant::EmployerContribution),
    FromFile(1, Constant::EmployerContribution8288),
    FromFile(2, Constant::EmployerContribution38),
    FromFile(3, Constant::EmployerContributionAbroad),
};
constexpr ContributionPricing pricing2009_1[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
constexpr int regionalBasis2009_1[] = {0, 1};
constexpr int youngCategories2009_1[] = {1};
constexpr Constant footnoteRates2009_1[] = {Constant::EmployerContributionAbroad, Constant::EmployerContributionAbroadUnder26,
                                            Constant::PayrollTax};
constexpr QStringView rateLabels2009_1[] = {u"Full arbetsgivaravgift %", u"Arbetsgivaravgifter ej fyllt 26 år",
                                            u"Ålderspensionsavg för födda 1938-{year-66}", u"Arbetsgivaravg. utan fast driftställe i Sv.*"};
constexpr QStringView categoryLabels2009_1[] = {
    u"Full arbetsgivaravgift för födda {full}", u"Arbetsgivaravgifter ej fyllt 26 år", u"Ålderspensionsavgift för födda 1938-{year-66}",
    u"Företag/ambassader utan fast driftställe i Sv.", u"Personal utsänd till/från USA, Kanada, Quebec"};
constexpr QStringView feeLabels2009_1[] = {u"Full arbetsgivaravgift", u"Arbetsgivaravgifter ej fyllt 26 år",
                                           u"Ålderspensionsavgift för födda 1938-{year-66}",
                                           u"Företag/ambassader utan fast driftställe i Sv.", u"USA, Kanada, Quebec"};
constexpr ContributionText deductionTexts2009_1[] = {
    {SettingsBirthYears, u"För födda {year-65} - {year-27}"},
    {RegionalLabel, u"Avdrag för regionalt stöd görs med"},
    {ResearchLabel, u"Avdrag för forskning och utveckling"},
    {YouthHeading, u"För födda fr.o.m. {year-26}"},
    {YouthRegionalLabel, u"Avdrag för regionalt stöd görs med"},
    {YouthRegionalUnit, u"%"},
    {Footnote2009_1,
     u"* Procentsatsen är olika beroende på ålder:\nfödda {year-65}-{year-27}  = {percent0} %\nfödda {year-26} -           = "
     u"{percent1} %\nvissa försäkringar  = {percent2} %"},
};

// The first form of 2009: one regional deduction, so that the second deduction row is the first.
constexpr ContributionPricing pricing2009[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
// The full rate and the young.
constexpr int regionalBasis2009[] = {0, 1};
constexpr QStringView rateLabels2009[] = {u"Full arbetsgivaravgift %", u"Arbetsgivaravgift för födda 1983-1989 %",
                                          u"Ålderspensionsavg för födda 1938-1942%", u"Arbetsgivaravg. utan fast driftställe i Sv.*"};
constexpr QStringView categoryLabels2009[] = {
    u"Full arbetsgivaravgift för födda fr o m 1943", u"Arbetsgivaravgift för födda 1983-1989", u"Ålderspensionsavgift för födda 1938-1942",
    u"Företag/ambassader utan fast driftställe i Sv.*", u"Personal utsänd till/från USA, Kanada, Quebec"};
constexpr QStringView feeLabels2009[] = {u"Full arbetsgivaravgift", u"Arbetsgivaravgift för födda 1983-1989",
                                         u"Ålderspensionsavgift för födda 1938-1942", u"Företag/ambassader utan fast driftställe i Sv.*",
                                         u"Personal utsänd till/från USA, Kanada, Quebec"};

// 2008: the young born 1982-1988. Its company support takes the bases of the full rate, the young, the employers abroad and the posted
// staff; not the old.
constexpr ContributionPricing pricing2008[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
constexpr int companySupportBasis2008[] = {0, 1, 4, 5};
const ContributionRate rates2008[] = {
    FromFile(0, Constant::EmployerContribution),       FromFile(1, Constant::EmployerContribution8288),
    FromFile(2, Constant::EmployerContribution38),     FromFile(3, Constant::PayrollTax),
    FromFile(4, Constant::EmployerContributionAbroad),
};
constexpr QStringView rateLabels2008[] = {u"Full arbetsgivaravgift %", u"Arbetsgivaravgift för födda 1982-1988 %",
                                          u"Ålderspensionsavg för födda 1938-1941%", u"Särskild löneskatt för födda t o m 1937 %",
                                          u"Arbetsgivaravg. utan fast driftsställe i Sv."};
constexpr QStringView categoryLabels2008[] = {
    u"Full arbetsgivaravgift för födda fr o m 1942",    u"Arbetsgivaravgift för födda 1982-1988",
    u"Ålderspensionsavgift för födda 1938-1941",        u"Särskild löneskatt för födda t o m 1937",
    u"Företag/ambassader utan fast driftsställe i Sv.", u"Personal utsänd till/från USA, Kanada, Quebec"};
constexpr QStringView feeLabels2008[] = {u"Full arbetsgivaravgift",
                                         u"Arbetsgivaravgift för födda 1982-1988",
                                         u"Ålderspensionsavgift för födda 1938-1941",
                                         u"Särskild löneskatt för födda t o m 1937",
                                         u"Företag/ambassader utan fast driftställe i Sv.",
                                         u"Personal utsänd till/från USA, Kanada, Quebec"};

// 2007: without a row for the young and without the note on the reconciliation. The company support takes the full rate, the employers
// abroad and the posted staff.
constexpr ContributionPricing pricing2007[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
constexpr int companySupportBasis2007[] = {0, 3, 4};
const ContributionRate rates2007[] = {
    FromFile(0, Constant::EmployerContribution),
    FromFile(1, Constant::EmployerContribution38),
    FromFile(2, Constant::PayrollTax),
    FromFile(3, Constant::EmployerContributionAbroad),
};
constexpr QStringView rateLabels2007[] = {u"Full arbetsgivaravgift %", u"Ålderspensionsavgift för födda 1938 - 1941 %",
                                          u"Särskild löneskatt för födda t o m 1937 %", u"Arbetsgivaravg. utan fast driftsställe i Sv."};
constexpr QStringView categoryLabels2007[] = {u"Full arbetsgivaravgift för födda fr o m 1942", u"Ålderspensionsavgift för födda 1938-1941",
                                              u"Särskild löneskatt för födda t o m 1937",
                                              u"Företag/ambassader utan fast driftsställe i Sv.",
                                              u"Personal utsänd till/från USA, Kanada, Quebec"};
constexpr QStringView feeLabels2007[] = {u"Full arbetsgivaravgift", u"Ålderspensionsavgift för födda 1938-1941",
                                         u"Särskild löneskatt för födda t o m 1937", u"Företag/ambassader utan fast driftställe i Sv.",
                                         u"Personal utsänd till/från USA, Kanada, Quebec"};

// 2006 ("070Ny"): the age limits of 2006, a row for pay that carries the old-age pension fee alone, priced by the last rate row,
// whose rate the rate file does not hold (0,00), and a larger company support on every basis but that of the special payroll tax.
constexpr ContributionPricing pricingNy[] = {{0, 0, 0}, {4, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}};
constexpr int companySupportBasisNy[] = {0, 1, 2, 4, 5};
const ContributionRate ratesNy[] = {
    FromFile(0, Constant::EmployerContribution),       FromFile(1, Constant::EmployerContribution38), FromFile(2, Constant::PayrollTax),
    FromFile(3, Constant::EmployerContributionAbroad), {.row = 4, .source = Source::Nought},
};
constexpr QStringView rateLabelsNy[] = {u"Full arbetsgivaravgift %", u"Arbetsgivaravgift för födda 1938 - 1940 %",
                                        u"Särskild löneskatt för födda t o m 1937 %", u"Arbetsgivaravg. utan fast driftsställe i Sv.",
                                        u"Ålderspensionsavgift"};
constexpr QStringView categoryLabelsNy[] = {
    u"Full arbetsgivaravgift för födda fr o m 1941",    u"Endast ålderspensionsavgift",
    u"Arbetsgivaravgift för födda 1938-1940",           u"Särskild löneskatt för födda t o m 1937",
    u"Företag/ambassader utan fast driftsställe i Sv.", u"Personal utsänd till/från USA, Kanada, Quebec"};
constexpr QStringView feeLabelsNy[] = {u"Full arbetsgivaravgift",
                                       u"Endast ålderspensionsavgift",
                                       u"Arbetsgivaravgift för födda 1938-1940",
                                       u"Särskild löneskatt för födda t o m 1937",
                                       u"Företag/ambassader utan fast driftställe i Sv.",
                                       u"Personal utsänd till/från USA, Kanada, Quebec"};

const EmployerContributionVersion versions[] = {
    {.kind = BlockKind::Blk070_2019,
     .rows = {.rates = 6, .freeRates = 2, .categories = 7, .deductionBases = 1},
     .fees = {.postedStaff = 4, .firstDeduction = 7, .secondDeduction = 8, .declared = 9, .paid = 10, .count = 12},
     .pricing = pricing2019,
     .deductionBasis = regionalBasis2019,
     .entersRates = true,
     .months = ContributionMonths::CalendarYear,
     .year = ContributionYear::EndOrStart,
     .firstFormatWithYearFlags = 171,
     .rates = rates2019,
     .labels = {rateLabels2019, categoryLabels2019, feeLabels2019, regionalClosingFeeLabels, regionalBasisLabels},
     .deductions = ContributionDeductions::RegionalAndResearch,
     .entersRegionalRate = true,
     .research = research2019},
    {.kind = BlockKind::Blk070_2016,
     .rows = {.rates = 5, .freeRates = 0, .categories = 6, .deductionBases = 1},
     .fees = {.postedStaff = 5, .firstDeduction = 6, .secondDeduction = 7, .declared = 8, .paid = 9, .count = 11},
     .pricing = pricing2016,
     .deductionBasis = regionalBasis2016,
     .entersRates = true,
     .months = ContributionMonths::CalendarYear,
     .year = ContributionYear::FixedOrMoved,
     .fixedYear = 2016,
     .firstFormatWithYearFlags = 152,
     .ratesOfFormYear = true,
     .rates = rates2016,
     .labels = {rateLabels2016, categoryLabels2016, feeLabels2016, regionalClosingFeeLabels, regionalBasisLabels},
     .firstPageRow = youthRow2016,
     .unsummedCategories = unsummed2016,
     .deductions = ContributionDeductions::RegionalAndResearch,
     .hasResearchRateCell = true,
     .research = researchOfPercentCell},
    {.kind = BlockKind::Blk070_2015,
     .rows = {.rates = 7, .freeRates = 0, .categories = 7, .deductionBases = 1},
     .fees = {.postedStaff = 6, .firstDeduction = 7, .secondDeduction = 8, .declared = 9, .paid = 10, .count = 12},
     .pricing = pricing2015,
     .deductionBasis = regionalBasis2015,
     .entersRates = false,
     .months = ContributionMonths::CalendarYear,
     .year = ContributionYear::Fixed,
     .fixedYear = 2015,
     .ratesOfFormYear = true,
     .rates = rates2015,
     .labels = {rateLabels2015, categoryLabels2015, feeLabels2015, regionalClosingFeeLabels, regionalBasisLabels},
     .deductions = ContributionDeductions::RegionalAndResearch,
     .hasResearchRateCell = true,
     .youngCategories = youngCategories2015,
     .youngRegionalUntil = {.year = 2015, .month = 7},
     .research = researchOfPercentCell,
     .deductionTexts = deductionTexts2015,
     .printsFewerCheckBoxes = true},
    {.kind = BlockKind::Blk070_2009_1,
     .rows = {.rates = 4, .freeRates = 0, .categories = 5, .deductionBases = 1},
     .fees = {.postedStaff = 4, .firstDeduction = 5, .secondDeduction = 6, .declared = 7, .paid = 8, .count = 10},
     .pricing = pricing2009_1,
     .deductionBasis = regionalBasis2009_1,
     .entersRates = false,
     .months = ContributionMonths::FiscalYearUpTo2014,
     .year = ContributionYear::StartUpTo2014,
     .rates = rates2009,
     .labels = {rateLabels2009_1, categoryLabels2009_1, feeLabels2009_1, regionalClosingFeeLabels, regionalBasisLabels},
     .deductions = ContributionDeductions::RegionalAndResearch,
     .hasResearchRateCell = true,
     .youngCategories = youngCategories2009_1,
     .research = researchOfPercentCell,
     .deductionTexts = deductionTexts2009_1,
     .footnote = Footnote2009_1,
     .footnoteRates = footnoteRates2009_1},
    {.kind = BlockKind::Blk070_2009,
     .rows = {.rates = 4, .freeRates = 0, .categories = 5, .deductionBases = 1},
     .fees = {.postedStaff = 4, .firstDeduction = 5, .secondDeduction = 5, .declared = 6, .paid = 7, .count = 9},
     .pricing = pricing2009,
     .deductionBasis = regionalBasis2009,
     .entersRates = false,
     .labelsOverFees = false,
     .months = ContributionMonths::FiscalYear,
     .rates = rates2009,
     .labels = {rateLabels2009, categoryLabels2009, feeLabels2009, closingFeeLabels2009, regionalBasisLabels},
     .deductions = ContributionDeductions::OfSubclass},
    {.kind = BlockKind::Blk070_2008,
     .rows = {.rates = 5, .freeRates = 0, .categories = 6, .deductionBases = 2},
     .fees = {.postedStaff = 5, .firstDeduction = 6, .secondDeduction = 7, .declared = 8, .paid = 9, .count = 11},
     .pricing = pricing2008,
     .deductionBasis = companySupportBasis2008,
     .entersRates = false,
     .months = ContributionMonths::FiscalYear,
     .rates = rates2008,
     .labels = {rateLabels2008, categoryLabels2008, feeLabels2008, companySupportClosingFeeLabels, companySupportBasisLabels},
     .deductions = ContributionDeductions::CompanySupport,
     .companySupportPercent = 2.50_kr,
     .companySupportCap = 1'545},
    {.kind = BlockKind::Blk070_2007,
     .rows = {.rates = 4, .freeRates = 0, .categories = 5, .deductionBases = 2},
     .fees = {.postedStaff = 4, .firstDeduction = 5, .secondDeduction = 6, .declared = 7, .paid = 8, .count = 10},
     .pricing = pricing2007,
     .deductionBasis = companySupportBasis2007,
     .entersRates = false,
     .hasNote = false,
     .months = ContributionMonths::FiscalYear,
     .rates = rates2007,
     .labels = {rateLabels2007, categoryLabels2007, feeLabels2007, companySupportClosingFeeLabels, companySupportBasisLabels},
     .deductions = ContributionDeductions::CompanySupport,
     .companySupportPercent = 2.50_kr,
     .companySupportCap = 1'545},
    {.kind = BlockKind::Blk070Ny,
     .rows = {.rates = 5, .freeRates = 0, .categories = 6, .deductionBases = 2},
     .fees = {.postedStaff = 5, .firstDeduction = 6, .secondDeduction = 7, .declared = 8, .paid = 9, .count = 11},
     .pricing = pricingNy,
     .deductionBasis = companySupportBasisNy,
     .entersRates = false,
     .hasNote = false,
     .preparesWhenLocked = true,
     .months = ContributionMonths::FiscalYear,
     .rates = ratesNy,
     .labels = {rateLabelsNy, categoryLabelsNy, feeLabelsNy, companySupportClosingFeeLabels, companySupportBasisLabels},
     .unheldRateRow = 4,
     .deductions = ContributionDeductions::CompanySupport,
     .companySupportPercent = 5,
     .companySupportCap = 3'090,
     .lastFormatWithSmallExtendedSupport = 68,
     .smallExtendedSupportPercent = 5,
     .smallExtendedSupportCap = 3'090},
};

const EmployerContributionVersion& VersionOf(BlockKind kind)
{
    return *std::ranges::find(versions, kind, &EmployerContributionVersion::kind);
}

} // namespace

void RegisterEmployerContributionForms()
{
    for (const EmployerContributionVersion& version : versions)
        if (version.deductions != ContributionDeductions::OfSubclass)
            RegisterBlockClass<EmployerContributionForm>(version.kind);
    RegisterBlockClass<CBlk070_2009>(BlockKind::Blk070_2009);
}

// The regional support of 2009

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

CBlk070_2009::CBlk070_2009(const BlockSetup& setup) : EmployerContributionForm(setup, VersionOf(BlockKind::Blk070_2009))
{
    DeclarePageCells({Label(RegionalHeading2009, cell::usualTextLength), Label(RegionalBirthYears2009, cell::usualTextLength),
                      cell::Check(RegionalOn), Label(RegionalLabel, cell::usualTextLength), cell::Amount(RegionalRate).ReadOnly(),
                      Label(RegionalUnit, cell::usualTextLength), Label(YouthHeading, cell::usualTextLength), cell::Check(YouthRegionalOn),
                      Label(YouthRegionalLabel, cell::usualTextLength), cell::Amount(YouthRegionalRate).ReadOnly(),
                      Label(YouthRegionalUnit, cell::usualTextLength), Label(CapLabel2009, cell::usualTextLength),
                      cell::Whole(Cap2009).ReadOnly(), Label(CapUnit2009, cell::usualTextLength),
                      Label(UnusedText2009, cell::usualTextLength), Label(UnusedText, cell::usualTextLength)});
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
    page.Num(Fee(column, version.fees.firstDeduction)) =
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
