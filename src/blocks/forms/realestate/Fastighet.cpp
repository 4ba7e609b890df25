/*
 * Computes the fee or tax of one property row from its category, build year, share and assessed
 * value. Calculate asks GetFeeBand whether the row is exempt, derives the owner's base, lets
 * ApplyFeeCap lower it for a fee category, and multiplies it by the rate of the band. A base
 * marked as entered skips both the derivation and the cap. The category table decides which rates,
 * caps and band rules apply; the amounts come from the constant handler for the year asked for.
 */
#include "blocks/forms/realestate/Fastighet.h"

#include <cmath>
#include <limits>
#include <span>

namespace {

constexpr int lastYearOfFixedBase = 2008;
constexpr int fixedIncomeBase = 48'000;
constexpr int firstIndexedYear = 2017;
constexpr int firstYearOfFifteenYearRule = 2013;
constexpr int firstBuildYearOfFifteenYearRule = 2012;
constexpr double hundreds = 100;

constexpr QStringView wholeValue = u"Hela taxeringsvärdet";
constexpr QStringView wholeBase = u"Hela underlaget";

using enum Constant;
// The position in this table is the category's index, which blocks write to their saved state and
// other code compares with 3, 4 and 12. Reordering the rows would give saved blocks another
// category.
constexpr PropertyCategory categories[propertyCategoryCount] = {
    {u"Småhus", u"127.A", 3, PropertyRule::Fee, House, HouseHalf, true, false, wholeValue, u"Småhus under uppförande"},
    {u"Tomt, småhus", u"127.B", 4, PropertyRule::Tax, HousePlot, {}, true, true, wholeValue, u""},
    {u"Småhus, lantbruk", u"127.C", 11, PropertyRule::Fee, House, HouseHalf, true, false, wholeValue, u"Småhus under uppförande"},
    {u"Småhus under uppförande", u"129.A", 15, PropertyRule::Tax, HousePlot, {}, false, true, wholeBase, u""},
    {u"Hyreshus under uppförande", u"129.B", 16, PropertyRule::Tax, FlatsPlot, FlatsPlot, false, false, wholeBase, u""},
    {u"Tomt, småhus lantbruk", u"127.D", 12, PropertyRule::Tax, HousePlot, {}, true, true, wholeValue, u""},
    {u"Tomt, hyreshus", u"127.E", 10, PropertyRule::Tax, FlatsPlot, {}, true, true, wholeValue, u""},
    {u"Hyreshus, lokaler", u"127.F", 7, PropertyRule::Tax, Premises, {}, true, true, wholeValue, u""},
    {u"Elproduktionsenhet", u"127.G", 9, PropertyRule::Tax, Industry, {}, true, true, wholeValue, u""},
    {u"Industri", u"127.H", 8, PropertyRule::Tax, Industry, {}, true, true, wholeValue, u""},
    {u"Vattenkraftverk", u"127.I", 13, PropertyRule::Tax, WaterPower, {}, true, true, wholeValue, u""},
    {u"Vindkraftverk", u"127.J", 14, PropertyRule::Tax, WindPower, {}, true, true, wholeValue, u""},
    {u"Hyreshus, bostäder", u"130", 6, PropertyRule::Fee, Flats, FlatsHalf, true, false, wholeValue, u"Hyreshus under uppförande"},
};

// The stated arithmetic: the double is first taken to millionths, then to whole kronor.
CNum0 ToWhole(double x, Rounding rounding)
{
    CNum exact;
    // Rounding first removes the noise of binary fractions: 0.29 * 100 is held as
    // 28.999999999999996, which cut directly would give 28 and not 29.
    exact.AssignDoubleRounded(Rounding::HalfAwayFromZero, CNum::maxDecimals, x);
    CNum0 whole;
    whole.AssignRounded(exact, rounding, 0);
    return whole;
}

double TruncatedToWhole(double x)
{
    return ToWhole(x, Rounding::Truncate).ToDouble();
}

// From 2017 the caps follow the income base amount.
double IndexedUnitCap(const CConstantHandler& rates, Constant cap, int year)
{
    const double unit = rates.GetValue(cap, year) * hundreds;
    if (year < firstIndexedYear)
        return unit;
    // The index is cut to four decimals before it is used. A base amount of 61 500 gives 1.28125,
    // cut to 1.2812, and a cap of 6 000 becomes 7 687.2, cut to 7 687.
    CNum index;
    index.AssignDoubleRounded(Rounding::HalfAwayFromZero, CNum::maxDecimals, double(GetIncomeBaseAmount(rates, year)) / fixedIncomeBase);
    index.Truncate(4);
    return TruncatedToWhole(unit * index.ToDouble());
}

// The type codes are those of the category table: 3 and 11 are the houses, 6 the rental flats.
// Without a key UnitCapForRow returns a cap of 0.
std::optional<Constant> CapKey(int typeCode, FeeBand band)
{
    const bool house = typeCode == 3 || typeCode == 11;
    const bool flats = typeCode == 6;
    if (band == FeeBand::Exempt || (!house && !flats))
        return std::nullopt;
    if (house)
        return band == FeeBand::Full ? HouseCap : HouseCapHalf;
    return band == FeeBand::Full ? FlatCap : FlatCapHalf;
}

double UnitCapForRow(const CConstantHandler& rates, int year, const CNum& flats, double sharePercent, int typeCode, FeeBand band)
{
    const std::optional<Constant> key = CapKey(typeCode, band);
    if (!key)
        return 0;
    double cap = IndexedUnitCap(rates, *key, year);
    // Only rental flats multiply the cap by their number: 1 200 per flat, 10 flats and a share of
    // 50 percent give 6 000. With no flats the cap is 0.
    if (typeCode == 6)
        cap *= flats.ToDouble();
    return cap * sharePercent * 0.01;
}

} // namespace

const PropertyCategory& GetPropertyCategory(int index)
{
    // An index outside the table falls back to the first category, so the reference that a
    // CFastighet keeps is valid for any index.
    return categories[index >= 0 && index < propertyCategoryCount ? index : 0];
}

std::optional<int> FindPropertyCategory(QStringView blockCode)
{
    for (int index = 0; index < propertyCategoryCount; ++index)
        if (categories[index].blockCode == blockCode)
            return index;
    return std::nullopt;
}

int GetIncomeBaseAmount(const CConstantHandler& rates, int year)
{
    if (year == lastYearOfFixedBase)
        return fixedIncomeBase;
    const double amount = std::trunc(rates.GetValue(IncomeBaseAmount, year) * hundreds);
    // Converting a double outside the range of int is undefined, hence the clamp before the cast.
    return int(std::clamp(amount, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// This list has to follow what Calculate reads: a rate or cap used there but left out here would
// escape the check for missing rates.
std::vector<RateOfYear> CategoryRatesFromFile(const PropertyCategory& category, int year)
{
    std::vector<RateOfYear> read{{category.fullRate, year}};
    if (category.halfRate)
        read.push_back({*category.halfRate, year});
    const FeeBand bands[] = {FeeBand::Full, FeeBand::Half};
    for (const FeeBand band : category.halfRate ? std::span(bands) : std::span(bands, 1))
        if (const std::optional<Constant> cap = CapKey(category.typeCode, band))
            read.push_back({*cap, year});
    if (category.rule == PropertyRule::Fee && year >= firstIndexedYear)
        read.push_back({IncomeBaseAmount, year});
    return read;
}

// The build year has no influence here; its effect has already gone into the band that the caller
// passes.
double CalculateFeeCap(const CConstantHandler& rates, std::optional<int> /*buildYear*/, int year, const CNum& flats, double sharePercent,
                       int typeCode, FeeBand band)
{
    return UnitCapForRow(rates, year, flats, sharePercent, typeCode, band);
}

CNum5 CFastighet::GetFullRate(const CConstantHandler& rates, int year) const
{
    return CNum5FromDouble(rates.GetValue(category.fullRate, year));
}

CNum5 CFastighet::GetHalfRate(const CConstantHandler& rates, int year) const
{
    return category.halfRate ? CNum5FromDouble(rates.GetValue(*category.halfRate, year)) : CNum5(0);
}

// With ignoreBand the full rate comes back even for a half or exempt band; ApplyFeeCap needs it to
// turn the full cap into a base.
CNum5 CFastighet::GetRate(const CConstantHandler& rates, int year, bool ignoreBand) const
{
    if (category.bandFree || ignoreBand)
        return GetFullRate(rates, year);
    switch (GetFeeBand(year)) {
    case FeeBand::Full: return GetFullRate(rates, year);
    case FeeBand::Half: return GetHalfRate(rates, year);
    case FeeBand::Exempt: break;
    }
    return 0;
}

FeeBand CFastighet::GetFeeBand(int year) const
{
    // A build year equal to the year gives the full band here; the age tests below would call it
    // exempt.
    if (category.bandFree || !category.usesBuildYear || !buildYear || *buildYear == year)
        return FeeBand::Full;
    const int built = *buildYear;
    // A dwelling built in 2012 is exempt through 2027, as 2012 > 2011, and pays in full from 2028.
    if (category.rule == PropertyRule::Fee && year >= firstYearOfFifteenYearRule && built >= firstBuildYearOfFifteenYearRule)
        return built > year - 16 ? FeeBand::Exempt : FeeBand::Full;
    // For the year 2017, a build year up to 2006 gives the full fee, 2007 to 2011 half of it, and
    // a later one is exempt unless it is 2017 itself.
    if (built <= year - 11)
        return FeeBand::Full;
    return built > year - 6 ? FeeBand::Exempt : FeeBand::Half;
}

void CFastighet::ApplyFeeCap(const CConstantHandler& rates, int year)
{
    const double share = GetSharePercent();
    const double fee = GetRate(rates, year, false).ToDouble() * ownBase.ToDouble();
    const double cap = CalculateFeeCap(rates, buildYear, year, flats, share, category.typeCode, GetFeeBand(year));
    if (!(cap < fee))
        return;
    // The base that gives the full cap at the full rate; the band's own rate then gives its share of the cap.
    const double x = UnitCapForRow(rates, year, flats, share, category.typeCode, FeeBand::Full);
    // Both bands get the same base. With x 8 000 and a full rate of 0.0075 the quotient is 1 066
    // 666.67, kept as 1 066 667; the full rate then gives 8 000 and a half rate of 0.00375 gives 4
    // 000.
    const double full = GetRate(rates, year, true).ToDouble();
    if (full == 0) {
        ownBase.SetInvalid();
        return;
    }
    // Rounded up whatever the share, so that the base as the row keeps it gives the share of the whole-krona cap again when the page
    // is computed from its bases: cut down, half of 34 480 came out as 17 239.
    ownBase = ToWhole(x / full + 0.99999, Rounding::Truncate);
    // Calculate takes this amount as the fee instead of multiplying the rounded base by the rate.
    cappedFee = ToWhole(cap, Rounding::Truncate);
}

CNum0 CFastighet::GetShareOfAssessedValue() const
{
    CNum0 base;
    const double share = GetSharePercent();
    if (assessedValue.IsInvalid())
        base.SetInvalid();
    else
        base = ToWhole(assessedValue.ToDouble() * share * 0.01, share < 100 ? Rounding::Truncate : Rounding::HalfAwayFromZero);
    return base;
}

void CFastighet::Calculate(const CConstantHandler& rates, int year)
{
    // An exempt row gets empty results, not zeros, and callers test for the empty base. The
    // assessed value is emptied in this object too, so it must be loaded again before another
    // calculation.
    if (GetFeeBand(year) == FeeBand::Exempt) {
        assessedValue.SetEmpty();
        ownBase.SetEmpty();
        feeOrTax.SetEmpty();
        return;
    }
    // One object computes row after row, so the previous row's cap has to be dropped first.
    cappedFee.reset();
    if (!ownBaseEntered) {
        ownBase = GetShareOfAssessedValue();
        if (category.rule == PropertyRule::Fee)
            ApplyFeeCap(rates, year);
    }
    if (ownBase.IsInvalid()) {
        feeOrTax.SetInvalid();
        return;
    }
    feeOrTax = cappedFee ? *cappedFee : ToWhole(ownBase.ToDouble() * GetRate(rates, year, false).ToDouble(), Rounding::Truncate);
}

void CFastighet::ClearResults()
{
    assessedValue.SetEmpty();
    ownBase.SetEmpty();
    feeOrTax.SetEmpty();
    ownBaseEntered = false;
}
