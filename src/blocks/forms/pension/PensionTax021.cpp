#include "blocks/forms/pension/PensionTax021.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/forms/pension/BrokenYearPeriods.h"
#include "closing/model/Books.h"
#include "closing/model/FieldEncoding.h"

#include <optional>

using namespace pension;

namespace {

// The first and second calendar-year parts of each rate, its constant in the rate file, and its row in the older forms' table.
// The AMF rates ask the rate file for numbers that it cannot hold, and so are 0; the adjustment factor is 85 %.
struct RateRow {
    CellId first, second;
    std::optional<Constant> constant;
    bool fixedFactor = false;
};
constexpr RateRow rateRows[] = {
    {1006, 1008, std::nullopt},        {4004, 1007, std::nullopt},         {1112, 1114, Constant::Spp},
    {1132, 1134, Constant::SppBase},   {1282, 1286, Constant::YieldRate},  {1284, 1288, std::nullopt, true},
    {1412, 1416, Constant::YieldRate}, {1414, 1418, Constant::YieldRate2}, {1362, 1364, Constant::PayrollTax},
};
// The row of the rates of the yield of the pension funds, which the yield tax takes.
constexpr CellId yieldTaxRates = 1412;

// The rates of 1996 to 1999 that the older form holds, as fractions, row by row of rateRows.
constexpr int firstOlderYear = 1996, olderYears = 4;
constexpr double olderRates[std::size(rateRows)][olderYears] = {
    {0.039, 0.0388, 0.039, 0.039},    {0, 0.024, 0.024, 0.024},        {0.0021, 0.0027, 0.0027, 0.0018},
    {0.0033, 0.0041, 0.0041, 0.0026}, {0.1016, 0.079, 0.0647, 0.0498}, {0, 0.85, 0.85, 0.85},
    {0.1016, 0.079, 0.0647, 0.0498},  {0, 0.15, 0.15, 0.15},           {0.2139, 0.2242, 0.2426, 0.2426},
};

bool InOlderTable(int year)
{
    return year >= firstOlderYear && year < firstOlderYear + olderYears;
}

bool AfterOlderTable(int year)
{
    return year >= firstOlderYear + olderYears;
}

double OlderRate(size_t row, int year)
{
    return olderRates[row][year - firstOlderYear];
}

// Year texts: the second calendar year, then the first.
constexpr CellId secondYearTexts[] = {4030, 4040, 4070, 4080, 4100, 4120, 4140};
constexpr CellId firstYearTexts[] = {4010, 4020, 4050, 4060, 4090, 4110, 4130};
constexpr CellId periodTexts[] = {1002, 4000, 1004, 1003, 1032, 1034, 1036, 1038, 1042};

constexpr CellId typed[] = {1000, 4002, 1020, 1005, 1050, 1100, 1120, 1140, 1160, 1190, 1200, 1210,
                            1220, 1230, 1240, 1250, 1260, 1270, 1320, 1340, 1360, 1380, 1410, 1430};
constexpr CellId computed[] = {1010, 4008, 1030, 1009, 1040, 1090, 1110, 1130, 1150, 1170, 1180,
                               1290, 1310, 1330, 1350, 1352, 1370, 1390, 1400, 1450, 1460};
constexpr CellId DayCount1 = 1420, DayCount2 = 1440, Months = 1092, Employees = 1080, TglAmount = 1094;
constexpr CellId YieldRate1 = 1414, YieldRate2 = 1418, Factor1 = 1284, Factor2 = 1288;
constexpr CellId Basis = 1350, NegativeBasis = 1352, CarriedNegative = 1340;

// 021's own.
constexpr CellId postingAccounts[] = {500, 550, 1533, 1537};
constexpr CellId PayrollTaxTotal = 1530, YieldTaxTotal = 1560, Employees2 = 5000, Months2 = 5010, TglAmount2 = 5020, Tgl2 = 5030;
constexpr CellId firstYearCells[] = {1000, 1010, 4002, 4008, 1080, 1092, 1100, 1120, 1280, 1360, 1410, 1420};

constexpr double taxedShare = 85, olderYieldTaxRate = 15;
constexpr int olderTglBefore1999 = 56, olderTgl = 52;
constexpr int lastVersionWithOneTglRow = 22, lastVersionWithTglAfterBrokenYears = 35;

QString DateText(const CPDate& date)
{
    return date.HasDate() ? date.ToString(DateStyle::FullYear) : QString();
}

// The parts of the older forms' periods are joined without blanks.
QString JoinDates(const CPDate& first, const CPDate& second)
{
    const QString a = DateText(first), b = DateText(second);
    return b.isEmpty() ? a : a + u'-' + b;
}

CNum0 Rounded(double x)
{
    CNum0 result;
    result.SetRoundedToWhole(x);
    return result;
}

CNum0 Truncated(double x)
{
    CNum0 result;
    result.SetTruncatedToWhole(x);
    return result;
}

// "20050101-20051231": the whole calendar year, as 021 shows a period the closing gives no dates for.
QString MakeCalendarYearPeriodText(int year)
{
    const QString text = QString::number(year);
    return text + QStringLiteral("0101-") + text + QStringLiteral("1231");
}

// "050101-051231": the same with two-digit years, as 021Gml shows it.
QString MakeShortCalendarYearPeriodText(int year)
{
    const QString yy = QString::number(year % 100).rightJustified(2, u'0');
    return yy + QStringLiteral("0101-") + yy + QStringLiteral("1231");
}

} // namespace

PensionTax021::PensionTax021(const BlockSetup& setup, Generation form) : CBlkData2(setup), generation(form)
{
    for (const CellId id : secondYearTexts)
        DeclareCells({cell::Text(id, 5).ReadOnly()});
    for (const CellId id : firstYearTexts)
        DeclareCells({cell::Text(id, 5).ReadOnly()});
    for (const CellId id : periodTexts)
        DeclareCells({cell::Text(id, 20).ReadOnly()});
    for (const CellId id : typed)
        DeclareCells({cell::Whole(id)});
    for (const CellId id : computed)
        DeclareCells({cell::Whole(id).Computed()});
    // Set on an edit of the opening balance only, so stored.
    DeclareCells({cell::Whole(1280).ReadOnly(), cell::Whole(1300).ReadOnly()});
    for (const RateRow& row : rateRows)
        for (const CellId id : {row.first, row.second})
            DeclareCells({id == YieldRate1 || id == YieldRate2 ? cell::Amount(id) : cell::Amount(id).ReadOnly()});
    // Day and month counts are proposed and may be typed; the block may set more than their edit field takes.
    DeclareCells({cell::Int(DayCount1, 100), cell::Int(DayCount2, 100), cell::Amount(Employees), cell::Amount(TglAmount).ReadOnly()});
    // The older form counts the months anew every time.
    DeclareCells({IsOlder() ? cell::Int(Months, 100).ReadOnly() : cell::Int(Months, 100)});
}

int PensionTax021::Year2() const
{
    return GetBooks().closing.ThisYear().end.GetYear();
}

int PensionTax021::Year1() const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    return year.start.GetYear() != year.end.GetYear() ? year.start.GetYear() : year.end.GetYear() - 1;
}

bool PensionTax021::IsBroken() const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    return year.start.GetYear() != year.end.GetYear();
}

std::vector<RateOfYear> PensionTax021::RatesFromFile() const
{
    std::vector<RateOfYear> read;
    std::vector<int> years;
    if (IsBroken())
        years.push_back(Year1());
    years.push_back(Year2());
    for (const int year : years) {
        // The older form's own table holds its years; its yield-tax rate is its own in every year.
        if (IsOlder() && InOlderTable(year))
            continue;
        for (const RateRow& row : rateRows)
            if (row.constant == Constant::YieldRate)
                read.push_back(PensionFundsYieldRateFromFile(year));
            else if (row.constant && !(IsOlder() && *row.constant == Constant::YieldRate2))
                read.push_back({*row.constant, year});
        if (!IsOlder())
            read.push_back({Constant::TglPerMonth, year});
    }
    // Its one TGL amount is that of the year in which the fiscal year starts.
    const CPDate start = GetBooks().closing.ThisYear().start;
    if (IsOlder() && start.HasDate() && AfterOlderTable(start.GetYear()))
        read.push_back({Constant::TglPerMonth, start.GetYear()});
    return read;
}

void PensionTax021::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    if (GetContext().readingVersion >= 0 || !IsOlder())
        return;
    RefreshRates();
    SplitFiscalYear(GetBooks().closing.ThisYear().start, GetBooks().closing.ThisYear().end);
    RecalculateForFiscalYear();
}

// 021 leaves a locked closing's rates alone; the older form takes them from its table whatever the lock.
void PensionTax021::RefreshRates(DayCounts dayCounts)
{
    if (!IsOlder() && GetBooks().closing.IsLocked(LockScope::Closing))
        return;
    const FiscalYear& fiscal = GetBooks().closing.ThisYear();
    const CPDate start = fiscal.start, end = fiscal.end;
    const int year1 = Year1(), year2 = Year2();
    const bool broken = IsBroken();
    for (const CellId id : secondYearTexts)
        Text(id) = QString::number(year2);
    for (const CellId id : firstYearTexts)
        Text(id) = QString::number(year1);

    if (IsOlder()) {
        Int(Months) = end.GetMonth() - start.GetMonth() + 1 + (broken ? 12 : 0);
        if (AfterOlderTable(start.GetYear()))
            Num(TglAmount) = GetBooks().rates.GetConstantNum2(Constant::TglPerMonth, start.GetYear());
        else
            Num(TglAmount) = start.GetYear() < 1999 ? olderTglBefore1999 : olderTgl;
    } else {
        Text(5037) = QString::number(year2);
        Text(5039) = QString::number(year1);
        if (Int(Months).IsEmpty()) {
            if (broken) {
                Int(Months) = 13 - start.GetMonth();
                if (Int(Months2).IsEmpty())
                    Int(Months2) = end.GetMonth();
            } else if (Int(Months2).IsEmpty()) {
                Int(Months2) = end.GetMonth() - start.GetMonth() + 1;
            }
        }
        const CConstantHandler& rates = GetBooks().rates;
        if (broken && !Text(4050).IsEmpty())
            Num(TglAmount) = rates.GetConstantNum2(Constant::TglPerMonth, Text(4050).GetText().toInt());
        else
            Num(TglAmount).SetEmpty();
        if (!Text(4070).IsEmpty())
            Num(TglAmount2) = rates.GetConstantNum2(Constant::TglPerMonth, Text(4070).GetText().toInt());
    }

    for (size_t index = 0; index < std::size(rateRows); ++index) {
        const RateRow& row = rateRows[index];
        // The older form's table ends with 1999; a later year's law is that of the rate file, as for 021.
        const auto rate = [&](int year) {
            if (IsOlder() && InOlderTable(year))
                return CNum2(CNum6FromDouble(OlderRate(index, year) * 100));
            if (row.fixedFactor)
                return CNum2(CNum6FromDouble(taxedShare));
            if (row.first == yieldTaxRates)
                return PensionFundsYieldRate(*this, year);
            return row.constant ? GetBooks().rates.GetConstantNum2(*row.constant, year) : CNum2(0);
        };
        if (broken)
            Num(row.first).SetFromDouble(rate(year1).ToDouble());
        else
            Num(row.first).SetEmpty();
        Num(row.second).SetFromDouble(rate(year2).ToDouble());
    }
    if (IsOlder()) {
        // Once the rates are taken from them, the day counts go, until the next split of the year sets them again; those of a
        // closing being read stay, since nothing sets them before it is shown.
        for (const CellId id : {DayCount1, DayCount2})
            ApplyDayShare(id);
        if (dayCounts == DayCounts::Reset)
            for (const CellId id : {YieldRate1, YieldRate2})
                ApplyDayShare(id);
    } else {
        ComputeDayShareRates();
    }
}

void PensionTax021::ResetPeriodTexts()
{
    ClearCells({1002, 4000, 1034});
    const int year = Year2();
    const QString calendar = IsOlder() ? MakeShortCalendarYearPeriodText(year) : MakeCalendarYearPeriodText(year);
    for (const CellId id : {1004, 1003, 1032, 1036, 1038})
        Text(id) = calendar;
}

void PensionTax021::SplitFiscalYear(const CPDate& start, const CPDate& end)
{
    const int year2 = end.GetYear();
    firstPartDays.SetValue(0);
    secondPartDays.SetValue(!IsOlder() && CPDate(year2, 1, 1).IsLeapYear() ? 366 : 365);
    if (start.HasDate() && end.HasDate()) {
        if (start.GetYear() == year2) {
            firstStart = CPDate::Unset();
            firstEnd = CPDate::Unset();
            secondStart = start;
            secondEnd = end;
            secondPartDays.SetValue(GetPeriodDays(start, end).GetValue());
        } else if (start.GetYear() == year2 - 1) {
            firstStart = start;
            firstEnd = CPDate(year2 - 1, 12, 31);
            secondStart = CPDate(year2, 1, 1);
            secondEnd = end;
            firstPartDays.SetValue(GetPeriodDays(firstStart, firstEnd).GetValue());
            secondPartDays.SetValue(GetPeriodDays(secondStart, secondEnd).GetValue());
        }
        Text(1002) = JoinDates(firstStart, firstEnd);
        Text(4000) = Text(1002);
        Text(1004) = JoinDates(secondStart, secondEnd);
        Text(1003) = Text(1004);
        Text(1032) = JoinDates(start, end);
        Text(1038) = Text(1032);
        Text(1034) = Text(1002);
        Text(1036) = Text(1004);
        Text(1042) = DateText(start);
    } else {
        ResetPeriodTexts();
    }

    // The yield tax is taken on one row: the first when the year has a first part, for the whole year.
    const int d1 = FirstPartDays(), d2 = secondPartDays.GetValue();
    if (IsOlder()) {
        Int(DayCount1) = d1 >= 1 ? d1 + d2 : 0;
        Int(DayCount2) = d1 >= 1 ? 0 : d2;
        ApplyDayShare(DayCount1);
        ApplyDayShare(DayCount2);
        return;
    }
    if (Int(DayCount1).IsEmpty())
        Int(DayCount1) = d1 >= 1 ? d1 + d2 : 0;
    if (d1 < 1 && Int(DayCount2).IsEmpty())
        Int(DayCount2) = d2;
    ComputeDayShareRates();
}

// 021's divisor knows the leap years; its first row is cut and its second rate rounded.
void PensionTax021::ComputeDayShareRates()
{
    const FiscalYear& fiscal = GetBooks().closing.ThisYear();
    const int divisor = BrokenYearLength({.start = fiscal.start, .end = fiscal.end});
    const bool firstRow = FirstPartDays() >= 1;
    const double f1 = firstRow ? double(Int(DayCount1).GetValue()) / divisor : 0;
    const double f2 = firstRow ? 0 : double(Int(DayCount2).GetValue()) / divisor;
    const CConstantHandler& rates = GetBooks().rates;
    Num(YieldRate1).SetTruncatedToCents(rates.GetConstantNum2(Constant::YieldRate2, Year1()).ToDouble() * f1);
    Num(Factor1).SetTruncatedToCents(taxedShare * f1);
    Num(YieldRate2).SetFromDouble(rates.GetConstantNum2(Constant::YieldRate2, Year2()).ToDouble() * f2);
    Num(Factor2).SetTruncatedToCents(taxedShare * f2);
}

// The older form: a day count gives its row's rate and factor over 365 days, and a typed rate empties its day count.
void PensionTax021::ApplyDayShare(CellId id)
{
    const auto share = [this](CellId days, CellId rate, CellId factor) {
        const double f = Int(days).GetValue() / 365.0;
        Num(rate).SetFromDouble(olderYieldTaxRate * f);
        Num(factor).SetFromDouble(taxedShare * f);
    };
    if (id == DayCount1)
        share(DayCount1, YieldRate1, Factor1);
    else if (id == DayCount2)
        share(DayCount2, YieldRate2, Factor2);
    else if (id == YieldRate1)
        Int(DayCount1).SetEmpty();
    else if (id == YieldRate2)
        Int(DayCount2).SetEmpty();
}

void PensionTax021::RecalculateForFiscalYear()
{
    Compute(1040);
}

void PensionTax021::Recalculate(CellId changed)
{
    if (IsOlder()) {
        constexpr CellId headerAccount = HeaderCell::Account;
        if ((changed == wholeBlock && Int(headerAccount).GetValue() != 0) || changed == headerAccount)
            CheckAccountCell(headerAccount);
    } else if (changed == wholeBlock) {
        for (const CellId id : postingAccounts)
            if (Int(id).GetValue() != 0)
                CheckAccountCell(id);
    } else if (std::ranges::find(postingAccounts, changed) != std::end(postingAccounts)) {
        CheckAccountCell(changed);
    }
    Compute(changed);
}

void PensionTax021::Compute(CellId changed)
{
    const bool first = FirstPartDays() >= 1, second = secondPartDays.GetValue() >= 1;
    const auto percent = [this](CellId amount, CellId rate) { return Num(amount).ToDouble() * Num(rate).ToDouble() * 0.01; };
    // The AMF premiums, at rates that the rate file does not hold.
    Num(1010) = first ? Rounded(percent(1000, 1006)) : CNum0(0);
    Num(4008) = first ? Rounded(percent(4002, 4004)) : CNum0(0);
    Num(1030) = second ? Rounded(percent(1020, 1008)) : CNum0(0);
    Num(1009) = second ? Rounded(percent(1005, 1007)) : CNum0(0);
    Num(1040) = Sum({1010, 4008, 1030, 1009});

    Num(1090) = Rounded(Num(Employees).ToDouble() * Int(Months).GetValue() * Num(TglAmount).ToDouble());
    CNum2 deductions = Sum({1090});
    if (!IsOlder()) {
        Num(Tgl2) = Rounded(Num(Employees2).ToDouble() * Int(Months2).GetValue() * Num(TglAmount2).ToDouble());
        deductions = deductions + Num(Tgl2);
    }
    Num(1110) = first ? Rounded(percent(1100, 1112)) : CNum0(0);
    Num(1130) = first ? Rounded(percent(1120, 1132)) : CNum0(0);
    Num(1150) = second ? Rounded(percent(1140, 1114)) : CNum0(0);
    Num(1170) = second ? Rounded(percent(1160, 1134)) : CNum0(0);
    Num(1180) = Num(1050) - (deductions + Sum({1110, 1130, 1150, 1170}));

    if (changed == YieldRate1 || changed == YieldRate2 || changed == DayCount1 || changed == DayCount2) {
        if (IsOlder())
            ApplyDayShare(changed);
        else
            ComputeDayShareRates();
    }
    // The opening balance goes to the row of the part that carries the taxation year.
    if (changed == 1270) {
        Num(first ? 1280 : 1300) = CNum0Rounded(Num(1270));
        Num(first ? 1300 : 1280) = 0;
    }
    Num(1290) = first ? Rounded(percent(1280, 1282) * Num(1284).ToDouble() * 0.01) : CNum0(0);
    Num(1310) = first ? CNum0(0) : Rounded(percent(1300, 1286) * Num(1288).ToDouble() * 0.01);

    Num(1330) = Sum({1040, 1180, 1190, 1200, 1210, 1220, 1230, 1240}) - Sum({1250, 1260, 1290, 1310, 1320});
    Num(Basis) = Num(1330) - Num(CarriedNegative);
    // A negative basis is carried to the next year; an invalid one carries nothing.
    if (!Num(Basis).IsInvalid() && Num(Basis) < 0) {
        Num(NegativeBasis) = CNum0Rounded(CNum2(0) - CNum2(Num(Basis)));
        Num(Basis).SetEmpty();
    } else {
        Num(NegativeBasis).SetEmpty();
    }
    // A basis typed over the proposal stays until another edit proposes it again; a full recalculation, as after loading, keeps it.
    if (changed != wholeBlock && changed != 1360 && changed != 1380 && changed != 1410 && changed != 1430) {
        if (Num(Basis).IsEmpty()) {
            ClearCells({1360, 1380});
        } else {
            Num(first ? 1360 : 1380) = Num(Basis);
            Num(first ? 1380 : 1360).SetEmpty();
        }
    }
    Num(1370) = first ? Truncated(percent(1360, 1362)) : CNum0(0);
    Num(1390) = first ? CNum0(0) : Truncated(percent(1380, 1364));
    Num(1400) = Sum({1370, 1390});

    // The yield base is floored to whole hundreds, toward minus infinity.
    const CellId debt = first ? 1410 : 1430, rateA = first ? 1412 : 1416, rateB = first ? 1414 : 1418;
    const double base = std::floor(percent(debt, rateA) / 100) * 100;
    Num(1450) = Truncated(base * Num(rateB).ToDouble() * 0.01);
    Num(1460) = Rounded(base);
    if (!IsOlder()) {
        Num(PayrollTaxTotal) = Sum({1400, 1510}) - Num(1520);
        Num(YieldTaxTotal) = Sum({1450, 1540}) - Num(1550);
    }
}

bool PensionTax021::WriteExtraState(CPCacheFile& file) const
{
    if (!CBlkData2::WriteExtraState(file))
        return false;
    WriteNumberField(file, firstPartDays);
    WriteNumberField(file, secondPartDays);
    for (const CPDate* date : {&firstStart, &secondStart, &firstEnd, &secondEnd})
        WriteDateField(file, *date);
    return file.IsOk();
}

bool PensionTax021::ReadExtraState(CPCacheFile& file)
{
    if (!CBlkData2::ReadExtraState(file))
        return false;
    ReadNumberField(file, firstPartDays);
    ReadNumberField(file, secondPartDays);
    for (CPDate* date : {&firstStart, &secondStart, &firstEnd, &secondEnd})
        ReadDateField(file, *date);
    RefreshRates(DayCounts::Keep);
    return file.IsOk();
}

// The negative basis is deducted next year; the rest is typed anew, except 021's accounts, header copy and TGL amount.
void PensionTax021::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    const CNum2 carried = Num(NegativeBasis);
    const auto kept = [this](CellId id) {
        if (id < 500 || id >= HeaderCell::PreparedBy)
            return true;
        return !IsOlder() &&
               (std::ranges::find(postingAccounts, id) != std::end(postingAccounts) || (id >= 2010 && id <= 2060) || id == TglAmount2);
    };
    for (const auto& [id, cell] : GetCells())
        if (!kept(id))
            cell->Clear();
    Num(CarriedNegative) = carried;
}

CBlk021::CBlk021(const BlockSetup& setup) : PensionTax021(setup, Generation::Form021)
{
    for (const CellId id : postingAccounts)
        DeclareCells({cell::Account(id)});
    for (const CellId id : {5037, 5039})
        DeclareCells({cell::Text(id, 5).ReadOnly()});
    DeclareCells({cell::Amount(Employees2), cell::Int(Months2, 100), cell::Amount(TglAmount2).ReadOnly(), cell::Whole(Tgl2).Computed()});
    for (const CellId id : {1510, 1520, 1540, 1550})
        DeclareCells({cell::Whole(id)});
    DeclareCells({cell::Whole(PayrollTaxTotal).Computed(), cell::Whole(YieldTaxTotal).Computed()});
    DeclareCells({cell::Text(2010, 80).Computed(), cell::Date(2020).Computed(), cell::Text(2030, 20).Computed(),
                  cell::Text(2040).Computed(), cell::Long(2050, 9999).Computed(), cell::Long(2060, cell::largestAccount).Computed()});
}

void CBlk021::UpdateHeaderFromClosing()
{
    PensionTax021::UpdateHeaderFromClosing();
    if (GetContext().readingVersion >= 0)
        return;
    UpdateForFiscalYear();
    CopyHeaderToPage2();
}

void CBlk021::RefreshHeader()
{
    PensionTax021::RefreshHeader();
    CopyHeaderToPage2();
}

void CBlk021::SetAppendixNumberText(const QString& text)
{
    PensionTax021::SetAppendixNumberText(text);
    CopyHeaderToPage2();
}

void CBlk021::CopyHeaderToPage2()
{
    Text(2010) = Text(HeaderCell::Company);
    Date(2020) = Date(HeaderCell::ClosingDate);
    Text(2030) = Text(HeaderCell::AppendixNumber);
    const CBlkInt& page = Int(HeaderCell::PageNumber);
    if (page.IsEmpty() || page.GetValue() < 0)
        Int(2050).SetEmpty();
    else
        Int(2050) = page.GetValue() + 1;
    const CBlkInt& account = Int(HeaderCell::Account);
    if (account.IsEmpty())
        Int(2060).SetEmpty();
    else
        Int(2060) = account.GetValue();
    Text(2040) = Text(HeaderCell::Title);
}

void CBlk021::OnCellFocused(CellId id)
{
    if (std::ranges::find(postingAccounts, id) != std::end(postingAccounts))
        FollowAccount(Int(id).GetValue());
}

void CBlk021::UpdateForFiscalYear()
{
    RefreshRates();
    SplitFiscalYear(GetBooks().closing.ThisYear().start, GetBooks().closing.ThisYear().end);
    EnableFirstYearCells(FirstPartDays() >= 1);
    RecalculateForFiscalYear();
}

// A year within one calendar year has no first part: its cells are locked and empty.
void CBlk021::EnableFirstYearCells(bool enabled)
{
    for (const CellId id : firstYearCells) {
        const CBlkCell& found = Cell(id);
        if (found.GetCellState() == CellState::Computed)
            continue;
        if (std::ranges::find(typed, id) != std::end(typed) || id == Employees || id == Months || id == DayCount1)
            EnableCell(id, enabled);
        if (!enabled)
            Cell(id).Clear();
    }
}

void CBlk021::RefreshFromClosingData()
{
    RefreshRates();
    ResetPeriodTexts();
    UpdateForFiscalYear();
}

// Files of format version 22 and older had one TGL row, which is now the second part's; up to version 35 so for a year without a
// first part.
void CBlk021::ConvertAfterLoad()
{
    const int version = GetContext().readingVersion;
    const bool moves =
        version >= 0 && (version <= lastVersionWithOneTglRow || (version <= lastVersionWithTglAfterBrokenYears && FirstPartDays() == 0));
    if (moves && Num(Employees2).IsEmpty() && !Num(Employees).IsEmpty()) {
        Num(Employees2) = Num(Employees);
        Num(Employees).SetEmpty();
    }
    AfterLoad();
}

// The payroll tax against its accounts; the yield tax always stands as a difference of its own amount.
LedgerDifferences CBlk021::GetLedgerDifference()
{
    LedgerDifferences differences;
    const CKontoHanterare& accounts = GetBooks().accounts;
    GetLedgerDifferenceForAccountPair(differences, accounts, Int(500).GetValue(), Int(550).GetValue(), Num(PayrollTaxTotal));
    const CBlkNum& yield = Num(YieldTaxTotal);
    if (Int(1533).GetValue() != 0 && Int(1537).GetValue() != 0 && yield.GetState() == ValueState::Valid && yield != 0) {
        differences.push_back({.account = Int(1533).GetValue(), .amount = yield, .side = BalanceSide::Credit});
        differences.push_back({.account = Int(1537).GetValue(), .amount = yield, .side = BalanceSide::Debit});
    }
    return differences;
}

void CBlk021::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
    CheckPayrollTaxAppendixType(findings, *this);
}

CBlk021Gml::CBlk021Gml(const BlockSetup& setup) : PensionTax021(setup, Generation::Older) {}

void CBlk021Gml::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
}
