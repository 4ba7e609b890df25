#include "blocks/forms/pension/YieldTax.h"

#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/forms/pension/PensionShared.h"
#include "closing/model/Books.h"

#include <algorithm>
#include <utility>

using namespace pension;
using namespace Qt::StringLiterals;

namespace {

enum : CellId {
    OpeningDate = 2110,
    OpeningProvision = 2120,
    ProvisionRate = 2130,
    Dissolution = 2140,
    ProvisionTaxBase = 2160,
    ProvisionTaxRate = 2170,
    ProvisionTax = 2180,
    CapitalValue = 3000,
    CapitalFirstHalf = 3010,
    CapitalSecondHalf = 3020,
    CapitalSecondShare = 3030,
    CapitalBase = 3040,
    CapitalRate = 3050,
    CapitalYield = 3060,
    CapitalTaxBase = 3070,
    CapitalTaxRate = 3080,
    CapitalTax = 3090,
    ForeignValue = 2190,
    ForeignFirstHalf = 2302,
    ForeignSecondHalf = 2303,
    ForeignSecondShare = 2304,
    ForeignBase = 2305,
    ForeignRate = 2306,
    ForeignYield = 2210,
    ForeignTaxBase = 2220,
    ForeignTaxRate = 2230,
    ForeignTax = 2240,
    PensionValue = 2296,
    PensionRate = 2297,
    PensionYield = 2298,
    PensionTaxBase = 2299,
    PensionTaxRate = 2300,
    PensionTax = 2301,
    ForeignTotal = 2245,
    Added = 2250,
    Prepaid = 2260,
    Debt = 2270,
    Debit = 2280,
    Credit = 2290,
};

// From 2017 the yield rate of a pension provision or insurance is at least 0,50 %.
constexpr int firstYearOfLowestRate = 2017;
constexpr double lowestRate = 0.50;
constexpr int firstSecondHalfShare = 50;

// The two insurances whose capital is their value and the premiums paid in the year, those of the second half year in part.
struct CapitalInsurance {
    CellId value, firstHalf, secondHalf, share, base, rate, yield, taxBase, taxRate, tax;
};
constexpr CapitalInsurance capitalInsurances[] = {
    {CapitalValue, CapitalFirstHalf, CapitalSecondHalf, CapitalSecondShare, CapitalBase, CapitalRate, CapitalYield, CapitalTaxBase,
     CapitalTaxRate, CapitalTax},
    {ForeignValue, ForeignFirstHalf, ForeignSecondHalf, ForeignSecondShare, ForeignBase, ForeignRate, ForeignYield, ForeignTaxBase,
     ForeignTaxRate, ForeignTax},
};

bool IsValid(const CNum& amount)
{
    return amount.GetState() == ValueState::Valid;
}

CNum0 Truncated(double x)
{
    CNum0 result;
    result.SetTruncatedToWhole(x);
    return result;
}

CNum0 TruncatedToHundreds(double x)
{
    CNum0 result = Truncated(x);
    TruncateToHundreds(result);
    return result;
}

// The dates of the fiscal year: its start, the closing date and its end.
struct Dates {
    CPDate start, closing, end;
    bool IsUsable() const { return start.HasDate() && closing.HasDate() && !(closing < start); }
};

Dates DatesOf(const CBlkData2& block)
{
    const FiscalYear& year = block.GetBooks().closing.ThisYear();
    return {.start = year.start, .closing = year.periodEnd, .end = year.end};
}

// The foreign rates follow the calendar year in which the fiscal year's taxation begins: that of the closing date, or the one before
// for a fiscal year that ends in January to June.
int ForeignYear(const Dates& dates)
{
    return ForeignInsuranceYear(dates.closing, dates.end);
}

// A rate cell of the form, the rate of the rate file that it takes for its year, and what the form computes with from the file: the
// rate, at no less than the lowest rate that the law sets, or raised as the yield of a capital insurance is. Where the file lacks the
// rate, that is 0 or the lowest rate, and the cell takes the rate that the user types.
struct FormRate {
    CellId id;
    Constant constant;
    int year;
    CNum2 fromFile;
    double floorPercent = 0;
};

// In the order in which the closing check names what the file lacks; none while the dates are unusable.
std::vector<FormRate> FormRates(const CBlkData2& block)
{
    const Dates dates = DatesOf(block);
    if (!dates.IsUsable())
        return {};
    const int start = dates.start.GetYear(), closing = dates.closing.GetYear(), foreign = ForeignYear(dates);
    const bool floored = start >= firstYearOfLowestRate;
    const auto yieldRate = [&](int year) {
        const CNum2 rate = Rate(block, Constant::YieldRate, year);
        return floored && rate < CNum2FromDouble(lowestRate) ? CNum2FromDouble(lowestRate) : rate;
    };
    const double yieldFloor = floored ? lowestRate : 0;
    CNum2 provisionTaxRate;
    provisionTaxRate.AssignDoubleRounded(Rounding::Truncate, 2, Rate(block, Constant::YieldRate2, start).ToDouble());
    const CNum2 capitalRate = CBlk121::AdjustCapitalInsuranceRate(Rate(block, Constant::TaxReserveStandardIncome, foreign), dates.end);
    const double capitalFloor = CBlk121::AdjustCapitalInsuranceRate(CNum2(0), dates.end).ToDouble();
    const CNum2 insuranceTaxRate = Rate(block, Constant::YieldTax, closing);
    return {{ProvisionRate, Constant::YieldRate, start, yieldRate(start), yieldFloor},
            {ProvisionTaxRate, Constant::YieldRate2, start, provisionTaxRate},
            {PensionTaxRate, Constant::YieldRate2, start, Rate(block, Constant::YieldRate2, start)},
            {ForeignTaxRate, Constant::YieldTax, closing, insuranceTaxRate},
            {CapitalTaxRate, Constant::YieldTax, closing, insuranceTaxRate},
            {PensionRate, Constant::YieldRate, foreign, yieldRate(foreign), yieldFloor},
            {ForeignRate, Constant::TaxReserveStandardIncome, foreign, capitalRate, capitalFloor},
            {CapitalRate, Constant::TaxReserveStandardIncome, foreign, capitalRate, capitalFloor}};
}

bool IsTyped(const CBlkData2& block, const FormRate& rate)
{
    return IsTypedRate(block, rate.id, rate.constant, rate.year, rate.fromFile);
}

// Each rate cell takes entry while the file lacks its rate, and none in a locked closing, whose rates stay as they are.
void OpenMissingRateCells(const CBlkData2& block, CellIdList ids)
{
    const bool locked = block.GetBooks().closing.IsLocked(LockScope::Closing);
    for (const FormRate& rate : FormRates(block)) {
        if (std::ranges::find(ids, rate.id) == ids.end())
            continue;
        const pension::RateCell cell[] = {{rate.id, rate.constant}};
        if (locked)
            block.EnableCell(rate.id, false);
        else
            OpenMissingRates(block, cell, rate.year);
    }
}

// The rate of the file; where the file has none, a rate that the user typed stays, at no less than the rate that the form computes
// with in its place.
void TakeRates(CBlkData2& block, CellIdList ids)
{
    for (const FormRate& rate : FormRates(block)) {
        CBlkNum& cell = block.Num(rate.id);
        if (std::ranges::find(ids, rate.id) != ids.end() && (!IsTyped(block, rate) || cell < rate.fromFile))
            cell = rate.fromFile;
    }
    OpenMissingRateCells(block, ids);
}

// A rate that the user typed where the file lacks it is that rate of the year for every cell that takes it, at no less than what the
// form computes with in its place; an emptied cell goes back to that. Answers the cells that took it, none for another cell.
std::vector<CellId> TakeTypedRate(CBlkData2& block, CellId typed)
{
    const std::vector<FormRate> rates = FormRates(block);
    const auto entry = std::ranges::find(rates, typed, &FormRate::id);
    if (entry == rates.end())
        return {};
    CBlkNum& cell = block.Num(typed);
    if (!block.GetBooks().rates.HasValue(entry->constant, entry->year) && (cell.GetState() != ValueState::Valid || cell < entry->fromFile))
        cell = entry->fromFile;
    std::vector<CellId> taken;
    for (const FormRate& rate : rates) {
        if (rate.constant != entry->constant || rate.year != entry->year || rate.fromFile != entry->fromFile)
            continue;
        if (rate.id != typed)
            block.Num(rate.id) = CNum2(cell);
        taken.push_back(rate.id);
    }
    return taken;
}

} // namespace

CBlk121::CBlk121(const BlockSetup& setup) : CBlkData2(setup)
{
    DeclareCells({cell::Date(OpeningDate).ReadOnly(),
                  cell::Whole(OpeningProvision),
                  cell::Amount(ProvisionRate).ReadOnly(),
                  cell::Date(Dissolution),
                  cell::Whole(ProvisionBase).ReadOnly(),
                  cell::Whole(ProvisionTaxBase).ReadOnly(),
                  cell::Amount(ProvisionTaxRate).ReadOnly(),
                  cell::Whole(ProvisionTax).ReadOnly(),
                  cell::Whole(CapitalValue),
                  cell::Whole(CapitalFirstHalf),
                  cell::Whole(CapitalSecondHalf),
                  cell::Whole(CapitalSecondShare),
                  cell::Whole(CapitalBase).ReadOnly(),
                  cell::Amount(CapitalRate).ReadOnly(),
                  cell::Whole(CapitalYield).ReadOnly(),
                  cell::Whole(CapitalTaxBase),
                  cell::Amount(CapitalTaxRate).ReadOnly(),
                  cell::Whole(CapitalTax).ReadOnly(),
                  cell::Whole(ForeignValue),
                  cell::Whole(ForeignFirstHalf),
                  cell::Whole(ForeignSecondHalf),
                  cell::Whole(ForeignSecondShare),
                  cell::Whole(ForeignBase).ReadOnly(),
                  cell::Amount(ForeignRate).ReadOnly(),
                  cell::Whole(ForeignYield).ReadOnly(),
                  cell::Whole(ForeignTaxBase),
                  cell::Amount(ForeignTaxRate).ReadOnly(),
                  cell::Whole(ForeignTax).ReadOnly(),
                  cell::Whole(PensionValue),
                  cell::Amount(PensionRate).ReadOnly(),
                  cell::Whole(PensionYield).ReadOnly(),
                  cell::Whole(PensionTaxBase),
                  cell::Amount(PensionTaxRate).ReadOnly(),
                  cell::Whole(PensionTax).ReadOnly(),
                  cell::Whole(ForeignTotal).ReadOnly(),
                  cell::Whole(Added),
                  cell::Whole(Prepaid),
                  cell::Whole(Debt).ReadOnly(),
                  cell::Account(Debit),
                  cell::Account(Credit),
                  cell::Whole(YieldTaxPosting).ReadOnly()});
    Num(CapitalSecondShare) = firstSecondHalfShare;
    Num(ForeignSecondShare) = firstSecondHalfShare;
}

void CBlk121::OnCreated()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    accounts.FillUniqueAccountOfBaseAccount(Int(Credit), 2944);
    accounts.FillUniqueAccountOfBaseAccount(Int(Debit), 7550);
    Int(HeaderCell::Account).AssignFrom(Int(Credit));
    RefreshHeader();
}

void CBlk121::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    if (GetContext().readingVersion >= 0)
        return;
    UpdateRatesFromConstants();
    UpdatePeriodFactor();
    Recalculate(wholeBlock);
}

void CBlk121::RefreshFromClosingData()
{
    UpdateRatesFromConstants();
    UpdatePeriodFactor();
    Recalculate(wholeBlock);
}

void CBlk121::OnCellFocused(CellId id)
{
    if (id == Debit || id == Credit)
        FollowAccount(Int(id).GetValue());
}

// The cells' states are not stored: the rates that the file lacks open again.
void CBlk121::ConvertAfterLoad()
{
    readVersion = GetContext().readingVersion;
    UpdateForeignRates();
    OpenMissingRateCells(*this, {ProvisionRate, ProvisionTaxRate, PensionTaxRate, ForeignTaxRate, CapitalTaxRate});
    AfterLoad();
}

// Files before format 197 lack the rates of the later years' rules.
void CBlk121::ConvertOldVersion()
{
    constexpr int firstFormatWithCurrentRates = 197;
    if (const int version = std::exchange(readVersion, -1); version >= 0 && version < firstFormatWithCurrentRates)
        UpdateRatesFromConstants();
}

// A locked closing keeps its rates.
void CBlk121::UpdateRatesFromConstants()
{
    if (GetBooks().closing.IsLocked(LockScope::Closing))
        return;
    const Dates dates = DatesOf(*this);
    if (!dates.IsUsable()) {
        ClearCells({ProvisionRate, PensionRate, ForeignTaxRate, CapitalTaxRate, ForeignRate, CapitalRate, PensionTaxRate});
        EnableCells(
            {ProvisionRate, ProvisionTaxRate, PensionRate, ForeignTaxRate, CapitalTaxRate, ForeignRate, CapitalRate, PensionTaxRate},
            false);
        Date(OpeningDate).Clear();
        return;
    }
    TakeRates(*this, {ProvisionRate, ForeignTaxRate, CapitalTaxRate, PensionTaxRate});
    Date(OpeningDate) = dates.start;
    UpdateForeignRates();
}

void CBlk121::UpdateForeignRates()
{
    const Dates dates = DatesOf(*this);
    const CNum2 before = Num(PensionRate);
    if (dates.IsUsable()) {
        TakeRates(*this, {PensionRate, ForeignRate, CapitalRate});
    } else {
        const int year = ForeignYear(dates);
        Num(PensionRate) = Rate(*this, Constant::YieldRate, year);
        if ((!dates.start.HasDate() || dates.start.GetYear() >= firstYearOfLowestRate) && Num(PensionRate) < CNum2FromDouble(lowestRate))
            Num(PensionRate) = CNum2FromDouble(lowestRate);
        for (const CellId rate : {ForeignRate, CapitalRate}) {
            Num(rate) = Rate(*this, Constant::TaxReserveStandardIncome, year);
            if (dates.start.HasDate() && dates.end.HasDate())
                Num(rate) = AdjustCapitalInsuranceRate(Num(rate), dates.end);
        }
    }
    // A basis carried into a new year, whose rate the reset emptied, follows the new rate as at any change of rate; it kept last
    // year's and was taxed on it. It is cut to hundreds as the form computes and prints it.
    const bool carried = before.IsEmpty() && !Num(PensionTaxBase).IsEmpty();
    if (IsValid(Num(PensionRate)) && (carried || (IsValid(before) && before != Num(PensionRate)))) {
        Num(PensionYield) = TruncatedToHundreds(Num(PensionRate).ToDouble() * Num(PensionValue).ToDouble() / 100);
        if (Num(PensionTaxBase) != Num(PensionYield))
            Num(PensionTaxBase) = Num(PensionYield);
    }
}

CNum2 CBlk121::AdjustCapitalInsuranceRate(const CNum2& rate, const CPDate& fiscalYearEnd)
{
    return RaisedCapitalInsuranceRate(rate, fiscalYearEnd);
}

void CBlk121::UpdatePeriodFactor()
{
    if (DatesOf(*this).IsUsable())
        TakeRates(*this, {ProvisionTaxRate});
    else
        Num(ProvisionTaxRate).SetEmpty();
}

// Taken from the dates each time it is used, also after loading; 1 while they are unusable.
double CBlk121::PeriodFactor() const
{
    const Dates dates = DatesOf(*this);
    if (!dates.IsUsable())
        return 1;
    const CPDate& start = dates.start;
    const CPDate& closing = dates.closing;
    const bool leap = (start.GetMonth() <= 2 && start.IsLeapYear()) ||
                      (closing.GetYear() > start.GetYear() && closing.IsLeapYear() && !(closing < CPDate(closing.GetYear(), 2, 29)));
    const CPDate& dissolution = Date(Dissolution);
    const bool dissolved = dissolution.HasDate() && start <= dissolution && dissolution <= closing;
    return double(GetPeriodDays(start, dissolved ? dissolution : closing).GetValue()) / (leap ? 366 : 365);
}

void CBlk121::Recalculate(CellId changed)
{
    if (changed == HeaderCell::Account) {
        CheckAccountCell(HeaderCell::Account);
        Int(Credit).AssignFrom(Int(HeaderCell::Account));
    }
    if (changed == HeaderCell::Account || changed == Credit) {
        CheckAccountCell(Credit);
        Int(HeaderCell::Account).AssignFrom(Int(Credit));
        RefreshHeader();
        CheckAccountCell(HeaderCell::Account);
    } else if (changed == Debit) {
        CheckAccountCell(Debit);
    } else if (changed == wholeBlock) {
        for (const CellId id : {Debit, Credit})
            if (Int(id).GetValue() != 0)
                CheckAccountCell(id);
    }
    const std::vector<CellId> typedRates = TakeTypedRate(*this, changed);
    const auto typedRate = [&typedRates](CellId rate) { return std::ranges::find(typedRates, rate) != typedRates.end(); };

    Num(ProvisionBase) = TruncatedToHundreds(Num(ProvisionRate).ToDouble() * Num(OpeningProvision).ToDouble() / 100 * PeriodFactor());
    Num(ProvisionTaxBase) = Num(ProvisionBase);
    Num(ProvisionTax) = Truncated(Num(ProvisionTaxRate).ToDouble() * Num(ProvisionTaxBase).ToDouble() / 100);

    // A basis typed over stays until what it comes from changes, the rate among it where the user types the rate that the file lacks.
    for (const CapitalInsurance& insurance : capitalInsurances) {
        Num(insurance.base) = Truncated(Num(insurance.value).ToDouble() + Num(insurance.firstHalf).ToDouble() +
                                        Num(insurance.share).ToDouble() * Num(insurance.secondHalf).ToDouble() / 100);
        Num(insurance.yield) = TruncatedToHundreds(Num(insurance.rate).ToDouble() * Num(insurance.base).ToDouble() / 100);
        if (changed == insurance.value || changed == insurance.firstHalf || changed == insurance.secondHalf || changed == insurance.share ||
            typedRate(insurance.rate))
            Num(insurance.taxBase) = Num(insurance.yield);
        Num(insurance.tax) = Truncated(Num(insurance.taxRate).ToDouble() * Num(insurance.taxBase).ToDouble() / 100);
    }
    Num(PensionYield) = TruncatedToHundreds(Num(PensionRate).ToDouble() * Num(PensionValue).ToDouble() / 100);
    if (changed == PensionValue || typedRate(PensionRate))
        Num(PensionTaxBase) = Num(PensionYield);
    Num(PensionTax) = Truncated(Num(PensionTaxRate).ToDouble() * Num(PensionTaxBase).ToDouble() / 100);

    Num(ForeignTotal) = Sum({ForeignTax, PensionTax});
    Num(Debt) = Sum({ProvisionTax, CapitalTax, ForeignTotal, Added}) - Sum({Prepaid});
    Num(YieldTaxPosting) = Num(Debt);
    PushYieldTaxToTaxCalculation(true);
}

void CBlk121::PushYieldTaxToTaxCalculation(bool recalculate) const
{
    SendYieldTaxToTaxCalculation(*this, Num(YieldTaxPosting), recalculate);
}

LedgerDifferences CBlk121::GetLedgerDifference()
{
    constexpr PostingPair pair[] = {{YieldTaxPosting, Credit, Debit}};
    return PostingDifferences(*this, pair);
}

// The rates that the form takes from the rate file for its dates, with the lowest rate that a missing one comes to; a rate that the
// user typed is no longer missing.
std::vector<RateOfYear> CBlk121::RatesFromFile() const
{
    std::vector<RateOfYear> read;
    for (const FormRate& rate : FormRates(*this))
        if (!IsTyped(*this, rate))
            read.push_back({rate.constant, rate.year, rate.floorPercent});
    return read;
}

void CBlk121::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
    CheckAppendixAgainstLedger(findings, *this);
}

// The premiums paid and the foreign pension insurance go on into the next year, and so do the posting's accounts: the credit account is
// the header's, which the year turn keeps, and without them the closing check of the next year would not compare the tax with the
// ledger.
void CBlk121::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    Date(OpeningDate).Clear();
    Date(Dissolution).Clear();
    ClearCells({OpeningProvision, ProvisionRate,  ProvisionBase, ProvisionTaxBase, ProvisionTaxRate, ProvisionTax, CapitalValue,
                CapitalBase,      CapitalRate,    CapitalYield,  CapitalTaxBase,   CapitalTaxRate,   CapitalTax,   ForeignValue,
                ForeignYield,     ForeignTaxBase, ForeignRate,   ForeignTaxRate,   ForeignTax,       ForeignTotal, Added,
                Prepaid,          Debt,           PensionRate,   PensionTaxRate,   YieldTaxPosting});
}

// The provision's basis and the foreign pension insurance's, then the capital insurances': apart from the tax period 2017:4, together
// before it. Each is the basis that the form taxes, which the user may have typed over the computed one.
std::vector<CBlkData2::TaxExportAmount> CBlk121::GetTaxExportAmounts() const
{
    constexpr int firstPeriodOfFourFields = 20174;
    const CompanyType type = GetBooks().company.KundTyp;
    if (GetBooks().closing.GetTaxPeriodCode() >= firstPeriodOfFourFields) {
        const QString prefix = type == CompanyType::Partnership ? u"1.3"_s : type == CompanyType::NonProfit ? u"1.5"_s : u"1.6"_s;
        const QString capital = type == CompanyType::Partnership ? u"1.4"_s : type == CompanyType::NonProfit ? u"1.6"_s : u"1.7"_s;
        return {{prefix + u'a', Num(ProvisionBase)},
                {prefix + u'b', Num(PensionTaxBase)},
                {capital + u'a', Num(CapitalTaxBase)},
                {capital + u'b', Num(ForeignTaxBase)}};
    }
    const std::pair<QString, QString> codes = type == CompanyType::Partnership ? std::pair{u"1.3"_s, u"1.4"_s}
                                              : type == CompanyType::NonProfit ? std::pair{u"1.7"_s, u"1.8"_s}
                                                                               : std::pair{u"1.6"_s, u"1.7"_s};
    return {{codes.first, Sum({ProvisionBase, PensionTaxBase})}, {codes.second, Num(ForeignTaxBase)}};
}
