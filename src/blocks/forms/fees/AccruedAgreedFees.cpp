/*
 * Computes final fee premiums as wages times rate, an estimate of the fees accrued up to the
 * closing date, and the debt that both leave after preliminary payments. A fee table drives the
 * class: its rows name the cells for wages, rate and premium and the source of the rate, and the
 * two kinds differ by table alone. New closing data runs from UpdatePeriodTexts through
 * UpdatePercentages to Recalculate, while an edited cell goes straight to Recalculate. The tick
 * box SettingsRates is the shared state that decides whether rates come from the rate file, are
 * locked and are reported when missing.
 */
#include "blocks/forms/fees/AccruedAgreedFees.h"

#include "Util/PUtil/values/Format.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

#include <algorithm>

using namespace agreed;

namespace {

constexpr QStringView settingsRatesRemedy =
    u"Ta bort markeringen vid \"Uppdatera procentsatser\" och ange satsen enligt fakturan eller avtalet.";

// Loops count from 1401 to 1404 and from 1501 to 1504, so a cell placed inside either range joins
// that loop's declarations and, for 1501 to 1504, the sum.
enum : CellId {
    BalanceAccount = 1870,
    ResultAccount = 1880,
    SettingsRates = 1940,
    Period = 1920,
    Insurances = 1300,
    AgreedFees = 1310,
    FinalPremium = 1320,
    FinalPremiumText = 1350,
    Prepaid = 1330,
    PrepaidText = 1360,
    ToPay = 1340,
    AccrualPeriod = 1930,
    WorkersBelowCap = 1401,
    WorkersAboveCap = 1402,
    WorkersAccruedWages = 1403,
    WorkersAccruedHolidayPay = 1404,
    WorkersLowRate = 1405,
    WorkersHighRate = 1406,
    WorkersFees = 1407,
    SalariedFirst = 1501,
    SalariedLast = 1504,
    SalariedRate = 1505,
    SalariedUnusedRate = 1506,
    SalariedFees = 1507,
    AccruedFees = 1600,
    AccrualPrepaid = 1610,
    AccrualPrepaidText = 1950,
    AccruedDebt = 1620,
    Total = 1700,
};

constexpr CellId freeLabels[] = {1750, 1760, 1770, 1780};

// The premium waiver and the TYA fees have no rate in the rate file, and no more has SAF-LO on one row.
constexpr FeeRow rows109[] = {
    {1001, 1101, 1201, Rate::Constant, Constant::AccruedTfa, Group::Insurances},
    {1002, 1102, 1202, Rate::Constant, Constant::AccruedAgs, Group::Insurances},
    {1003, 1103, 1203, Rate::Constant, Constant::AgreedPensionBelowCap, Group::Insurances},
    {1960, 1970, 1980, Rate::Constant, Constant::AgreedPensionAboveCap, Group::Insurances},
    {1004, 1104, 1204, Rate::Zero, Constant::AccruedTfa, Group::Insurances},
    {1890, 1900, 1910, Rate::Constant, Constant::AccruedTransition, Group::Insurances},
    {1710, 1730, 1830, Rate::Typed, Constant::AccruedTfa, Group::Insurances},
    {1720, 1740, 1840, Rate::Typed, Constant::AccruedTfa, Group::Insurances},
    {1005, 1105, 1205, Rate::Constant, Constant::AccruedSecurityMember, Group::AgreedFees},
    {1006, 1106, 1206, Rate::Constant, Constant::AccruedSecurityNonMember, Group::AgreedFees},
    {1007, 1107, 1207, Rate::Zero, Constant::AccruedTfa, Group::AgreedFees},
    {1008, 1108, 1208, Rate::Zero, Constant::AccruedTfa, Group::AgreedFees},
    {1009, 1109, 1209, Rate::Zero, Constant::AccruedTfa, Group::AgreedFees},
    {1010, 1110, 1210, Rate::Zero, Constant::AccruedTfa, Group::AgreedFees},
    {1790, 1800, 1850, Rate::Typed, Constant::AccruedTfa, Group::AgreedFees},
    {1810, 1820, 1860, Rate::Typed, Constant::AccruedTfa, Group::AgreedFees},
};

// Derives the second table from the first, so a change to a shared row reaches both forms. The
// array has one row less, 15 for 16, which holds while exactly one row has premium cell 1980: with
// none the last write would fall outside the array and not compile, with two a zeroed row would
// stand at the end.
constexpr std::array<FeeRow, std::size(rows109) - 1> MakeRows109Second()
{
    std::array<FeeRow, std::size(rows109) - 1> rows{};
    size_t to = 0;
    for (const FeeRow& row : rows109) {
        if (row.premium == 1980)
            continue;
        rows[to] = row;
        // The pension row that remains gets the rate 0 until the box is unticked and a rate typed.
        if (row.premium == 1203)
            rows[to].source = Rate::Zero;
        ++to;
    }
    return rows;
}
// FeeTable holds a span and not a copy, so the rows must live as long as the program, as this
// array does.
constexpr auto rows109Second = MakeRows109Second();

const FeeTable table109{rows109};
const FeeTable table109Second{rows109Second};

constexpr int rateDecimals = 4;
// Rate cells hold per cent. A value of 0,0365 from the rate file shows as 3,65, and Recalculate
// divides by 100 again, so wages of 100 000 give 3 650.
constexpr int percent = 100;

// The rows whose rate the rate file has for no year, by their wage sums.
constexpr RowWithoutRate rowsWithoutRate[] = {
    {1003, u"Avtalspension SAF-LO"},
    {1004, u"Premiebefrielseförsäkring"},
    {1007, u"TYA arbetare Svenskt Näringsliv"},
    {1008, u"TYA arbetare ej Svenskt Näringsliv"},
    {1009, u"TYA tjänstemän Svenskt Näringsliv"},
    {1010, u"TYA tjänstemän ej Svenskt Näringsliv"},
};

double Value(const CNum& amount)
{
    return amount.ToDouble();
}

} // namespace

AccruedAgreedFees::AccruedAgreedFees(const BlockSetup& setup, const FeeTable& feeTable) : CBlkData2(setup), table(feeTable)
{
    // Wages and rate name their premium with Feeds, a link that Recalculate uses to tell amounts
    // from accounts. The new year clears the wages and the rates of Typed rows, while Constant and
    // Zero rates stay.
    for (const FeeRow& row : table.rows) {
        const CellSpec rate = cell::Decimal(row.rate, rateDecimals).Feeds(row.premium);
        DeclareCells({cell::Whole(row.wages).Feeds(row.premium).ClearedAtNewYear(),
                      row.source == Rate::Typed ? rate.ClearedAtNewYear() : rate, cell::Whole(row.premium).Computed()});
    }
    for (const CellId label : freeLabels)
        DeclareCells({cell::Text(label)});
    DeclareCells({cell::Account(BalanceAccount),
                  cell::Account(ResultAccount),
                  cell::Check(SettingsRates),
                  cell::Text(Period).ReadOnly(),
                  cell::Whole(Insurances).Computed(),
                  cell::Whole(AgreedFees).Computed(),
                  cell::Whole(FinalPremium).Computed(),
                  cell::Text(FinalPremiumText).ReadOnly(),
                  cell::Whole(Prepaid).Feeds(ToPay).ClearedAtNewYear(),
                  cell::Text(PrepaidText).ReadOnly(),
                  cell::Whole(ToPay).Computed(),
                  cell::Text(AccrualPeriod).ReadOnly(),
                  cell::Decimal(WorkersLowRate, rateDecimals).Feeds(WorkersFees),
                  cell::Decimal(WorkersHighRate, rateDecimals).Feeds(WorkersFees),
                  cell::Whole(WorkersFees).Computed(),
                  cell::Decimal(SalariedRate, rateDecimals).Feeds(SalariedFees),
                  cell::Decimal(SalariedUnusedRate, rateDecimals).Feeds(SalariedFees),
                  cell::Whole(SalariedFees).Computed(),
                  cell::Whole(AccruedFees).Computed(),
                  cell::Whole(AccrualPrepaid).Feeds(AccruedFees).ClearedAtNewYear(),
                  cell::Text(AccrualPrepaidText).ReadOnly(),
                  cell::Whole(AccruedDebt).Computed(),
                  cell::Whole(Total).Computed()});
    for (CellId id = WorkersBelowCap; id <= WorkersAccruedHolidayPay; ++id)
        DeclareCells({cell::Whole(id).Feeds(WorkersFees).ClearedAtNewYear()});
    for (CellId id = SalariedFirst; id <= SalariedLast; ++id)
        DeclareCells({cell::Whole(id).Feeds(SalariedFees).ClearedAtNewYear()});
}

void AccruedAgreedFees::OnCreated()
{
    // The box must be ticked first: UpdatePeriodTexts fetches rates through UpdatePercentages, and
    // RatesFromFile gives an empty list while it is unticked.
    Check(SettingsRates) = true;
    UpdatePeriodTexts();
    if (GetContext().readingVersion < 0)
        TellMissingRates(*this, RatesFromFile(), settingsRatesRemedy);
}

// Must name the same constants and years as UpdatePercentages reads, or a missing rate goes
// unreported. For a fiscal year from 1 July 2023 to 30 June 2024 the table rows ask for 2023 and
// the three accrual constants for 2024.
std::vector<RateOfYear> AccruedAgreedFees::RatesFromFile() const
{
    std::vector<RateOfYear> read;
    if (!Check(SettingsRates))
        return read;
    const FiscalYear& fiscal = GetBooks().closing.ThisYear();
    const int start = fiscal.start.GetYear(), closing = fiscal.periodEnd.GetYear();
    for (const FeeRow& row : table.rows)
        if (row.source == Rate::Constant)
            read.push_back({row.constant, start});
    for (const Constant constant : {Constant::AgreedPensionBelowCap, Constant::AgreedPensionAboveCap, Constant::AccruedTfa})
        read.push_back({constant, closing});
    return read;
}

// A fiscal year changed in the basic data brings its rates, and those that the rate file lacks are named as on a new form.
void AccruedAgreedFees::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    UpdatePeriodTexts();
    // A locked closing keeps the rates that it was saved with.
    if (GetContext().readingVersion < 0 && GetBooks().closing.IsFiscalYearChanged() && !GetBooks().closing.IsLocked(LockScope::Closing))
        TellMissingRates(*this, RatesFromFile(), settingsRatesRemedy);
}

void AccruedAgreedFees::RefreshFromClosingData()
{
    // This also fetches the rates and recalculates, except on a locked closing, where the texts
    // alone change.
    UpdatePeriodTexts();
}

// The premiums are those of the calendar year in which the fiscal year begins; a broken year also has its months of the next
// calendar year up to the closing date, on which the fees accrue.
void AccruedAgreedFees::UpdatePeriodTexts()
{
    const FiscalYear& fiscal = GetBooks().closing.ThisYear();
    const int start = fiscal.start.GetYear();
    const CPDate first(start, 1, 1), last(start, 12, 31), closing = fiscal.periodEnd;
    const CPDate accrualStart(closing.GetYear(), 1, 1);
    for (const CellId id : {Period, FinalPremiumText, PrepaidText})
        Text(id) = Format(u"%D - %D", first, last);
    // A fiscal year equal to the calendar year has no accrual period, and the text is empty. One
    // from 1 July 2023 to 30 June 2024 shows all of 2023 for the premiums and 1 January to 30 June
    // 2024 here.
    const QString accrual = accrualStart == first && last == closing ? QString() : Format(u"%D - %D", accrualStart, closing);
    Text(AccrualPeriod) = accrual;
    Text(AccrualPrepaidText) = accrual;
    UpdatePercentages();
}

void AccruedAgreedFees::UpdatePercentages()
{
    // Returns before the recalculation as well, so the sums of a locked closing stay with its
    // rates.
    if (GetBooks().closing.IsLocked(LockScope::Closing))
        return;
    if (Check(SettingsRates)) {
        const CConstantHandler& rates = GetBooks().rates;
        const FiscalYear& fiscal = GetBooks().closing.ThisYear();
        const int start = fiscal.start.GetYear(), closing = fiscal.periodEnd.GetYear();
        for (const FeeRow& row : table.rows) {
            if (row.source == Rate::Constant)
                Num(row.rate).SetFromDouble(rates.GetValue(row.constant, start) * percent);
            else if (row.source == Rate::Zero)
                Num(row.rate) = 0;
        }
        for (const auto& [id, constant] : {std::pair{WorkersLowRate, Constant::AgreedPensionBelowCap},
                                           {WorkersHighRate, Constant::AgreedPensionAboveCap},
                                           {SalariedRate, Constant::AccruedTfa}})
            Num(id).SetFromDouble(rates.GetValue(constant, closing) * percent);
        Num(SalariedUnusedRate).SetEmpty();
    }
    // Runs with the box unticked too, since UpdatePeriodTexts relies on it to bring the sums up to
    // date.
    Recalculate(wholeBlock);
}

void AccruedAgreedFees::LockPercentageCells()
{
    // Rates of Typed rows are left out below, so ticking the box does not lock them.
    const bool fromSettings = Check(SettingsRates);
    for (const FeeRow& row : table.rows)
        if (row.source != Rate::Typed)
            EnableCell(row.rate, !fromSettings);
    EnableCells({WorkersLowRate, WorkersHighRate, SalariedRate, SalariedUnusedRate}, !fromSettings);
}

// The accounts are checked on a whole recalculation and on the edit of a cell that feeds no total, such as an account.
void AccruedAgreedFees::Recalculate(CellId changed)
{
    if (changed == wholeBlock || GetDependent(changed) == 0) {
        for (const CellId account : {BalanceAccount, ResultAccount})
            if (Int(account).GetValue() != 0)
                CheckAccountCell(account);
    }
    LockPercentageCells();
    // Ticking the box again replaces the typed rates with the file's: those that it lacks become 0, which the user is told.
    if (changed == SettingsRates) {
        // Ends in a nested Recalculate(wholeBlock), which does not come back here because its
        // argument is another one; the sums below are then formed again. On unticking, the fetched
        // rates stay as a start for typing, and the empty list from RatesFromFile names none as
        // missing.
        UpdatePercentages();
        TellMissingRates(*this, RatesFromFile(), settingsRatesRemedy);
    }

    CNum2 insurances = 0, agreedFees = 0;
    for (const FeeRow& row : table.rows) {
        // The group sum adds the premium cell after it is set, so the totals agree with the
        // amounts shown on the rows.
        CBlkNum& premium = Num(row.premium);
        premium.SetFromDouble(Value(Num(row.wages)) * Value(Num(row.rate)) / percent);
        (row.group == Group::Insurances ? insurances : agreedFees) += premium;
    }
    Num(Insurances) = insurances;
    Num(AgreedFees) = agreedFees;
    Num(FinalPremium) = Sum({Insurances, AgreedFees});
    Num(ToPay) = Sum({FinalPremium}) - Sum({Prepaid});

    // Workers pay the lower rate on wages below 7,5 income base amounts and on what is accrued, the higher one above; salaried
    // employees one rate on all. Each is rounded once, as a whole.
    const auto value = [this](CellId id) { return Value(Num(id)); };
    // With 100 000 below the cap, 20 000 accrued wages and 12 000 accrued holiday pay at 4 %, and
    // 10 000 above the cap at 30 %, the fees are 5 280 + 3 000 = 8 280.
    Num(WorkersFees)
        .SetFromDouble((value(WorkersAccruedWages) + value(WorkersBelowCap) + value(WorkersAccruedHolidayPay)) * value(WorkersLowRate) /
                           percent +
                       value(WorkersHighRate) * value(WorkersAboveCap) / percent);
    double salaried = 0;
    for (CellId id = SalariedFirst; id <= SalariedLast; ++id)
        salaried += value(id);
    Num(SalariedFees).SetFromDouble(salaried * value(SalariedRate) / percent);
    Num(AccruedFees) = Sum({WorkersFees, SalariedFees});
    Num(AccruedDebt) = Sum({AccruedFees}) - Sum({AccrualPrepaid});
    // Final premiums of 50 000 less 45 000 prepaid leave 5 000 to pay; accrued fees of 8 280 less
    // 3 000 prepaid leave 5 280; the total is 10 280. Prepayments larger than the fees make it
    // negative.
    Num(Total) = Sum({AccruedDebt, ToPay});
}

CNum2 AccruedAgreedFees::GetBlockTotal() const
{
    return Num(Total);
}

// The debt is a credit balance of the balance-sheet account; the result account takes the other side.
LedgerDifferences AccruedAgreedFees::GetLedgerDifference()
{
    LedgerDifferences differences;
    GetLedgerDifferenceForAccountPair(differences, GetBooks().accounts, Int(BalanceAccount).GetValue(), Int(ResultAccount).GetValue(),
                                      Num(Total));
    return differences;
}

// The premiums of the year between the first and the last of three calendar years stand on no row.
void AccruedAgreedFees::CheckClosing(CCheckList& findings)
{
    constexpr YearsLeftOut yearWithoutPremiums{
        .checkId = 137,
        .group = 154,
        .advice = 59748,
        .heading = u"\tKalenderår utan premier på bilagan.",
        .detail = u"%1: Räkenskapsåret går över kalenderåren %2-%3, och bilagan tar inte upp premierna för %4."};
    CheckMissingRates(findings, *this, RatesFromFile());
    if (Check(SettingsRates)) {
        std::vector<RowWithoutRate> unpriced;
        // The block's own table decides what is named: the row with wage cell 1003 has the source
        // Zero in the second table but not in the first, so the pension is listed for that form
        // alone.
        for (const RowWithoutRate& row : rowsWithoutRate)
            if (std::ranges::any_of(table.rows, [&row](const FeeRow& fee) { return fee.wages == row.wages && fee.source == Rate::Zero; }))
                unpriced.push_back(row);
        CheckRowsWithoutRate(findings, *this, unpriced);
    }
    const FiscalYear& fiscal = GetBooks().closing.ThisYear();
    if (fiscal.start.HasDate() && fiscal.periodEnd.HasDate()) {
        const int start = fiscal.start.GetYear(), closing = fiscal.periodEnd.GetYear();
        // The form covers the first and the last year given here. A fiscal year from 2023 into
        // 2024 leaves none out, one from 2022 into 2024 leaves out 2023.
        CheckCalendarYearsLeftOut(findings, *this, start, closing, {start, closing}, yearWithoutPremiums);
    }
    CheckAppendixAgainstLedger(findings, *this);
}

// The year's amounts go; the rates of the fixed rows, the labels and the accounts stay.
void AccruedAgreedFees::ClearForNewYear()
{
    // The cells are cleared first, so that the recalculation inside UpdatePeriodTexts works on the
    // emptied amounts.
    CBlkData2::ClearForNewYear();
    UpdatePeriodTexts();
    TellMissingRates(*this, RatesFromFile(), settingsRatesRemedy);
}

CBlkUpplupnaSocAvg::CBlkUpplupnaSocAvg(const BlockSetup& setup) : AccruedAgreedFees(setup, table109) {}

CBlkUpplupnaSocAvg_2::CBlkUpplupnaSocAvg_2(const BlockSetup& setup) : AccruedAgreedFees(setup, table109Second) {}
