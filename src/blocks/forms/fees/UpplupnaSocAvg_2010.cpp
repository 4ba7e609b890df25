/*
 * Calculates accrued collective-agreement premiums for two versions of one appendix, 116 and 118.
 * Constant tables give each version its cells, accounts and rate years, and version 118 is built
 * by copying 116 and replacing what a second premium page changes. StandardAccrualFees adds its
 * own page 2 to what AccruedForaFees does: UpdateOtherRates fills the rate cells, SumAccrualPage
 * turns bases and rates into premiums, debts and the declaration item, and CheckClosing compares
 * the outcome with the ledger. The tables refer to each other by cell id, so an id that changes in
 * one has to change in all that use it.
 */
#include "blocks/forms/fees/AccruedForaFees.h"

#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

using namespace fora;

namespace {

namespace standard {
// Page 2 of the form. In the rows for fees and agreed premiums, 2xxx is the workers' rate, 3xxx
// the salaried employees' rate and 4xxx the amount for both. The pension rows fall on workers
// alone and have the rate in 2xxx and the amount in 3xxx. FeesRate is an amount in spite of its
// name: the workers' and salaried fees added together.
enum : CellId {
    DeclarationItem = 2210,
    DeclarationChange = 2220,
    WorkersBase = 2050,
    SalariedBase = 3050,
    WorkersRate = 2070,
    SalariedRate = 3070,
    FeesRate = 4070,
    PensionBelowRate = 2080,
    PensionBelow = 3080,
    PensionAboveRate = 2090,
    PensionAbove = 3090,
    PremiumWaiverRate = 1406,
    PremiumWaiver = 3100,
    FirstAgreedRate = 2130,
    FirstAgreedSalariedRate = 3130,
    FirstAgreed = 4130,
    SecondAgreedRate = 2140,
    SecondAgreedSalariedRate = 3140,
    SecondAgreed = 4140,
    WorkersTotal = 2150,
    SalariedTotal = 3150,
    Total = 4150,
    Insurances = 2160,
    Pensions = 2170,
    InsuranceDebt = 4180,
    PensionDebt = 4190,
};
} // namespace standard

// Each row gives the ids of its wage sum, rate and premium, then where the rate comes from and
// which total the premium belongs to. The Typed rows start at 1117 and not 1017, because 1017 to
// 1019 are free texts. The ids 1008 to 1010 are unused here; a row with wages at 1010 would become
// 3010 on the period page, which is already a base amount of page 2.
constexpr PremiumRow annualRows[] = {
    {1001, 1101, 1201, RateSource::Constant, Constant::AccruedTfa, PremiumSum::Insurance},
    {1002, 1102, 1202, RateSource::Constant, Constant::AccruedAgb, PremiumSum::Insurance},
    {1003, 1103, 1203, RateSource::Constant, Constant::AccruedAgs, PremiumSum::Insurance},
    {1004, 1104, 1204, RateSource::Constant, Constant::AccruedTransition, PremiumSum::Insurance},
    {1005, 1105, 1205, RateSource::Constant, Constant::AgreedPensionBelowCap, PremiumSum::Pension},
    {1006, 1106, 1206, RateSource::Constant, Constant::AgreedPensionAboveCap, PremiumSum::Pension},
    // The premium waiver and the four TYA fees have no rate in the rate file.
    {1007, 1107, 1207, RateSource::Zero, Constant::AgreedPensionBelowCap, PremiumSum::Pension},
    {1011, 1111, 1211, RateSource::Constant, Constant::AccruedSecurityMember, PremiumSum::Insurance},
    {1012, 1112, 1212, RateSource::Constant, Constant::AccruedSecurityNonMember, PremiumSum::Insurance},
    {1013, 1113, 1213, RateSource::Zero, Constant::AccruedTfa, PremiumSum::Insurance},
    {1014, 1114, 1214, RateSource::Zero, Constant::AccruedTfa, PremiumSum::Insurance},
    {1015, 1115, 1215, RateSource::Zero, Constant::AccruedTfa, PremiumSum::Insurance},
    {1016, 1116, 1216, RateSource::Zero, Constant::AccruedTfa, PremiumSum::Insurance},
    {1117, 1217, 1317, RateSource::Typed, Constant::AccruedTfa, PremiumSum::Insurance},
    {1118, 1218, 1318, RateSource::Typed, Constant::AccruedTfa, PremiumSum::Insurance},
    {1119, 1219, 1319, RateSource::Typed, Constant::AccruedTfa, PremiumSum::Insurance},
};

// 118 repeats the annual page for the months of the next calendar year, with every id 2000 higher.
constexpr int periodOffset = 2000;
// Moves the three cell ids and leaves rate source, constant and premium sum as they are, so both
// pages price a row in the same way. The row 1001, 1101, 1201 becomes 3001, 3101, 3201. The order
// of the rows is kept, which CheckClosing depends on.
constexpr std::array<PremiumRow, std::size(annualRows)> MakePeriodRows()
{
    std::array<PremiumRow, std::size(annualRows)> rows{};
    for (size_t row = 0; row < rows.size(); ++row) {
        rows[row] = annualRows[row];
        rows[row].wages += periodOffset;
        rows[row].rate += periodOffset;
        rows[row].premium += periodOffset;
    }
    return rows;
}
constexpr auto periodRows = MakePeriodRows();

constexpr SettlementPage annualSettlement{
    .premiums = annualRows,
    .period = 1630,
    .totalText = 1400,
    .total = 1410,
    .prepaidInsuranceLabel = noCell,
    .prepaidInsuranceText = 1420,
    .prepaidInsurance = 1430,
    .prepaidPensionLabel = noCell,
    .prepaidPensionMark = noCell,
    .prepaidPensionText = 1440,
    .prepaidPension = 1450,
    .settlement = 1460,
    .debtInsurance = {noCell, noCell, 1501, 1601, 1701},
    .debtPension = {noCell, noCell, 1502, 1602, 1702},
    .receivableInsurance = {noCell, noCell, 1503, 1603, 1703},
    .receivablePension = {noCell, noCell, 1504, 1604, 1704},
};

// noCell has to pass through unchanged: with 2000 added it would no longer be recognised as an
// absent cell. A real id such as 1630 becomes 3630.
constexpr CellId Shifted(CellId id)
{
    return id == noCell ? noCell : id + periodOffset;
}

// The debt row for insurance, with no label or mark and the cells 1501, 1601 and 1701, becomes
// 3501, 3601 and 3701, still without label and mark.
constexpr BookingRow Shifted(const BookingRow& row)
{
    return {Shifted(row.label), Shifted(row.mark), Shifted(row.debit), Shifted(row.credit), Shifted(row.amount)};
}

// So does its settlement.
constexpr SettlementPage periodSettlement{
    .premiums = periodRows,
    .period = Shifted(annualSettlement.period),
    .totalText = Shifted(annualSettlement.totalText),
    .total = Shifted(annualSettlement.total),
    .prepaidInsuranceLabel = Shifted(annualSettlement.prepaidInsuranceLabel),
    .prepaidInsuranceText = Shifted(annualSettlement.prepaidInsuranceText),
    .prepaidInsurance = Shifted(annualSettlement.prepaidInsurance),
    .prepaidPensionLabel = Shifted(annualSettlement.prepaidPensionLabel),
    .prepaidPensionMark = Shifted(annualSettlement.prepaidPensionMark),
    .prepaidPensionText = Shifted(annualSettlement.prepaidPensionText),
    .prepaidPension = Shifted(annualSettlement.prepaidPension),
    .settlement = Shifted(annualSettlement.settlement),
    .debtInsurance = Shifted(annualSettlement.debtInsurance),
    .debtPension = Shifted(annualSettlement.debtPension),
    .receivableInsurance = Shifted(annualSettlement.receivableInsurance),
    .receivablePension = Shifted(annualSettlement.receivablePension),
};

constexpr PremiumPage pages[] = {annualRows};
constexpr const SettlementPage* settlements[] = {&annualSettlement};
// Every rate is that of the year in which the fiscal year begins.
constexpr RatePage rates[] = {{annualRows, RateYear::Start}};
constexpr HeaderCopy headerCopies[] = {{5000, 5010, 5020, 5030, 5040, 5050, 5070, 5060, 5090, 5080, 5100}};
// Pairs the accounts on page 2 with those of the settlement's debt rows: 2180 and 3180 go with the
// debit and credit of the insurance debt, 2190 and 3190 with those of the pension debt.
constexpr CopiedAccount copiedAccounts[] = {{2180, 1501}, {3180, 1601}, {2190, 1502}, {3190, 1602}};
constexpr CellId checkedAccounts[] = {1501, 1502, 1503, 1504, 1601, 1602, 1603, 1604, 2180, 3180, 2190, 3190};
constexpr CellId freeTexts[] = {1017, 1018, 1019};
// The constructor also declares its rate cells from this list, so an id added here becomes a
// decimal cell in both versions.
constexpr CellId lockedWithSettingsRates[] = {standard::WorkersRate, standard::SalariedRate, standard::PensionBelowRate,
                                              standard::PensionAboveRate, standard::PremiumWaiverRate};
// The settlement's debt and the debt from page 2 are grouped, since both belong to the same pair
// of accounts.
constexpr CellId insuranceDebts[] = {1701, standard::InsuranceDebt}, pensionDebts[] = {1702, standard::PensionDebt};
constexpr CellId insuranceReceivables[] = {1703}, pensionReceivables[] = {1704};

// Version 116, and the starting point for 118. The accrualPage is empty because page 2 is not a
// page of premium rows here; SumAccrualPage calculates it from cells of its own.
const FeeForm calendarYear2010{
    .settingsRates = 1640,
    .pages = pages,
    .settlements = settlements,
    .rates = rates,
    .baseAmounts = {},
    .headerCopies = headerCopies,
    .copiedAccounts = copiedAccounts,
    .checkedAccounts = checkedAccounts,
    .rowFiveTexts = {},
    .freeTexts = freeTexts,
    .lockedWithSettingsRates = lockedWithSettingsRates,
    .lockedWithPaidPremiums = {},
    .ledgerPairs = {{{insuranceDebts, {}, 1601, 1501},
                     {pensionDebts, {}, 1602, 1502},
                     {{}, insuranceReceivables, 1503, 1603},
                     {{}, pensionReceivables, 1504, 1604}}},
    .accrualPage = {},
    .paidPremiums = noCell,
    .accrualPaidPremiums = noCell,
    .carriedItem = noCell,
    .increase = noCell,
    .decrease = noCell,
    .olderKind = BlockKind::None,
    .k2Note = false,
    .keepsTypedRates = true,
};

// The order of the pages is the same in the settlements and rates below: annual page first, then
// period page.
constexpr PremiumPage brokenPages[] = {annualRows, periodRows};
constexpr const SettlementPage* brokenSettlements[] = {&annualSettlement, &periodSettlement};
// The annual page belongs to the year in which the fiscal year begins, the later pages to the year of the closing date.
constexpr RatePage brokenRates[] = {{annualRows, RateYear::Start}, {periodRows, RateYear::ClosingDate}};
constexpr HeaderCopy brokenHeaderCopies[] = {{5000, 5010, 5020, 5030, 5040, 5050, 5070, 5060, 5090, 5080, 5100},
                                             {5500, 5510, 5520, 5530, 5540, 5550, 5570, 5560, 5590, 5580, 5600}};
// The period page's accounts are paired with the annual page's in all four booking rows, for
// example 3601 with 1601 and 3504 with 1504.
constexpr CopiedAccount brokenCopiedAccounts[] = {{3180, 1601}, {2180, 1501}, {3190, 1602}, {2190, 1502}, {3601, 1601}, {3501, 1501},
                                                  {3602, 1602}, {3502, 1502}, {3603, 1603}, {3503, 1503}, {3604, 1604}, {3504, 1504}};
constexpr CellId brokenCheckedAccounts[] = {1501, 1502, 1503, 1504, 1601, 1602, 1603, 1604, 3501, 3502,
                                            3503, 3504, 3601, 3602, 3603, 3604, 2180, 3180, 2190, 3190};
constexpr CellId brokenFreeTexts[] = {1017, 1018, 1019, 3017, 3018, 3019};
constexpr CellId brokenInsuranceDebts[] = {1701, 3701, standard::InsuranceDebt}, brokenPensionDebts[] = {1702, 3702, standard::PensionDebt};
constexpr CellId brokenInsuranceReceivables[] = {1703, 3703}, brokenPensionReceivables[] = {1704, 3704};

// 118 is 116 with the period page's settlement.
const FeeForm brokenYear2010 = [] {
    // The copy is made when the program starts, so calendarYear2010 has to be defined above this
    // one. Whatever is not replaced below applies to both versions, such as the settings box 1640
    // and the rates locked with it. A change to calendarYear2010 therefore reaches 118 too, unless
    // the member is overwritten here.
    FeeForm form = calendarYear2010;
    form.pages = brokenPages;
    form.settlements = brokenSettlements;
    form.rates = brokenRates;
    form.headerCopies = brokenHeaderCopies;
    form.copiedAccounts = brokenCopiedAccounts;
    form.checkedAccounts = brokenCheckedAccounts;
    form.freeTexts = brokenFreeTexts;
    form.periodsEndAtClosingDate = true;
    // The amounts of both pages are grouped against the annual page's accounts: 1701, 3701 and
    // 4180 all go with 1601 and 1501.
    form.ledgerPairs = {{{brokenInsuranceDebts, {}, 1601, 1501},
                         {brokenPensionDebts, {}, 1602, 1502},
                         {{}, brokenInsuranceReceivables, 1503, 1603},
                         {{}, brokenPensionReceivables, 1504, 1604}}};
    return form;
}();

constexpr int rateDecimals = 4;
constexpr int percent = 100;

// The rows whose rate the rate file has for no year, by their wage sums on the annual page; the period page's are 2000 higher.
constexpr RowWithoutRate rowsWithoutRate[] = {
    {1007, u"Premiebefrielseförsäkring"},
    {1013, u"TYA arbetare Svenskt Näringsliv"},
    {1014, u"TYA arbetare ej Svenskt Näringsliv"},
    {1015, u"TYA tjänstemän Svenskt Näringsliv"},
    {1016, u"TYA tjänstemän ej Svenskt Näringsliv"},
};

// A premium of the standard calculation: base times rate, to whole kronor.
CNum2 Premium(const CNum& base, const CNum& rate)
{
    CNum2 premium;
    // Rates are percentages, hence the division. Halves round away from zero: a base of 250 at 1
    // percent is 2.5 and gives 3, and a base of -250 gives -3.
    premium.AssignDoubleRounded(Rounding::HalfAwayFromZero, 0, base.ToDouble() * rate.ToDouble() / percent);
    return premium;
}

// One value for the whole program, shared by every block of both 116 and 118, and false at start.
bool k2Consent = false;

} // namespace

// FeesForms.cpp passes these two objects as template arguments, so they must stay outside the
// unnamed namespace. For a fiscal year from July 2010 to June 2011, page 2 uses the rates of 2010
// in 116 and of 2011 in 118.
const StandardAccrualForm fora::version116{.fees = calendarYear2010, .standardYear = RateYear::Start};
const StandardAccrualForm fora::version118{.fees = brokenYear2010, .standardYear = RateYear::ClosingDate};

StandardAccrualFees::StandardAccrualFees(const BlockSetup& setup, const StandardAccrualForm& form)
    : AccruedForaFees(setup, form.fees), version(form)
{
    using namespace standard;
    // The accrued wages and holiday pay that SumAccrualPage adds up: 20xx for workers, 30xx for
    // salaried employees.
    for (const CellId base : {2010, 2020, 2030, 2040, 3010, 3020, 3030, 3040})
        DeclareCells({cell::Whole(base).ClearedAtNewYear()});
    for (const CellId rate : lockedWithSettingsRates)
        DeclareCells({cell::Decimal(rate, rateDecimals)});
    // Unlike the rates above, these four have no source in UpdateOtherRates, and they are emptied
    // with the base amounts at a new year.
    for (const CellId rate : {FirstAgreedRate, FirstAgreedSalariedRate, SecondAgreedRate, SecondAgreedSalariedRate})
        DeclareCells({cell::Decimal(rate, rateDecimals).ClearedAtNewYear()});
    // SumAccrualPage assigns every one of these cells. A new computed cell needs a line both here
    // and there.
    for (const CellId computed :
         {WorkersBase, SalariedBase, FeesRate, PensionBelow, PensionAbove, PremiumWaiver, FirstAgreed, SecondAgreed, WorkersTotal,
          SalariedTotal, Total, Insurances, Pensions, InsuranceDebt, PensionDebt, DeclarationItem, DeclarationChange})
        DeclareCells({cell::Whole(computed).Computed()});
}

bool& StandardAccrualFees::K2Consent() const
{
    return k2Consent;
}

// The standard calculation takes the rates of the fiscal year's first year, or of the closing date's.
int StandardAccrualFees::StandardYear() const
{
    return YearOf(version.standardYear);
}

// The five constants that UpdateOtherRates reads, for the same year. The two lists have to be kept
// in step.
std::vector<RateOfYear> StandardAccrualFees::OtherRatesFromFile() const
{
    const int year = StandardYear();
    return {{Constant::AccruedAgs, year},
            {Constant::AccruedAgb, year},
            {Constant::AccruedTfa, year},
            {Constant::AgreedPensionBelowCap, year},
            {Constant::AgreedPensionAboveCap, year}};
}

void StandardAccrualFees::UpdateOtherRates()
{
    using namespace standard;
    const CConstantHandler& table = GetBooks().rates;
    const int year = StandardYear();
    // The table holds fractions and the cells hold percentages: 0.045 becomes 4.5, which Premium
    // divides by 100 again.
    const auto rate = [&](Constant constant) { return table.GetValue(constant, year) * percent; };
    Num(WorkersRate).SetFromDouble(rate(Constant::AccruedAgs));
    // Salaried employees have one rate cell for two fees, so the two rates are added before any
    // premium is rounded.
    Num(SalariedRate).SetFromDouble(rate(Constant::AccruedAgb) + rate(Constant::AccruedTfa));
    Num(PensionBelowRate).SetFromDouble(rate(Constant::AgreedPensionBelowCap));
    Num(PensionAboveRate).SetFromDouble(rate(Constant::AgreedPensionAboveCap));
    // With no rate to fetch, the cell is set to zero each time the rates are updated, which
    // replaces whatever it held.
    Num(PremiumWaiverRate) = 0;
}

// Page 2: a standard calculation of the premiums on accrued wages and holiday pay, workers and salaried employees apart; the pensions
// fall on the workers' wages up to and over 7,5 income base amounts.
void StandardAccrualFees::SumAccrualPage(std::span<const Settled> settled)
{
    using namespace standard;
    // Both bases have to be set first, since the premiums below read them back from their cells.
    Num(WorkersBase) = Sum({2010, 2020, 2030, 2040});
    Num(SalariedBase) = Sum({3010, 3020, 3030, 3040});
    // The same four amounts as in WorkersBase, split by the cap, so the two parts always add up to
    // that base.
    const CNum2 belowCap = Sum({2010, 2030}), aboveCap = Sum({2020, 2040});
    // Each group is rounded by itself before the amounts are added. With 50 in each base and 1
    // percent for both, each fee is 0.5 and rounds to 1, so FeesRate is 2, where 1 percent of 100
    // would give 1. The parts are kept in variables because the column totals below need them
    // separately.
    const CNum2 workersFees = Premium(Num(WorkersBase), Num(WorkersRate)), salariedFees = Premium(Num(SalariedBase), Num(SalariedRate));
    Num(FeesRate) = workersFees + salariedFees;
    Num(PensionBelow) = Premium(belowCap, Num(PensionBelowRate));
    Num(PensionAbove) = Premium(aboveCap, Num(PensionAboveRate));
    Num(PremiumWaiver) = Premium(belowCap, Num(PremiumWaiverRate));
    const CNum2 workersFirst = Premium(Num(WorkersBase), Num(FirstAgreedRate)),
                salariedFirst = Premium(Num(SalariedBase), Num(FirstAgreedSalariedRate));
    const CNum2 workersSecond = Premium(Num(WorkersBase), Num(SecondAgreedRate)),
                salariedSecond = Premium(Num(SalariedBase), Num(SecondAgreedSalariedRate));
    Num(FirstAgreed) = workersFirst + salariedFirst;
    Num(SecondAgreed) = workersSecond + salariedSecond;

    // The same rounded amounts are added in two ways, by group of employees here and by insurance
    // and pension below. WorkersTotal plus SalariedTotal therefore equals Insurances plus Pensions
    // without any rounding difference.
    Num(WorkersTotal) = Sum({PensionBelow, PensionAbove, PremiumWaiver}) + workersFees + workersFirst + workersSecond;
    Num(SalariedTotal) = salariedFees + salariedFirst + salariedSecond;
    Num(Total) = Sum({WorkersTotal, SalariedTotal});
    Num(Insurances) = Sum({FeesRate, FirstAgreed, SecondAgreed});
    Num(Pensions) = Sum({PensionBelow, PensionAbove, PremiumWaiver});
    Num(InsuranceDebt) = Num(Insurances);
    Num(PensionDebt) = Num(Pensions);
    // Starts from the pension debt of page 2 and adds what each settled page carries. A debt of 10
    // 000 with 2 000 and 500 carried gives 12 500; with no settled pages the item is the debt
    // alone.
    CNum2 item = Num(PensionDebt);
    for (const Settled& page : settled)
        item += page.carriedPension;
    Num(DeclarationItem) = item;
    Num(DeclarationChange) = Num(DeclarationItem);
}

void StandardAccrualFees::RefreshFromClosingData()
{
    RefreshPeriodTexts();
}

// The clearing empties what the declaration item is computed from; the item of the year that ends is kept for the newer form.
void StandardAccrualFees::ClearForNewYear()
{
    // Has to come before the base class call, which clears the cells.
    itemBeforeNewYear = CNum2(Num(standard::DeclarationItem));
    AccruedForaFees::ClearForNewYear();
}

// The rates that the rate file lacks; then the declaration item is to stand on the credit account of the pension receivable, whatever the
// postings show.
void StandardAccrualFees::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
    // Rows without a rate are only reported when the box for rates from the settings is ticked;
    // the missing rates above are checked in either case.
    if (Check(Form().settingsRates)) {
        std::vector<RowWithoutRate> unpriced;
        for (const SettlementPage* page : Form().settlements) {
            // The distance between this page's first row and the annual page's: 0 for the annual
            // page and 3001 - 1001 = 2000 for the period page. Row 1013 is then reported as 3013
            // there. This only works while both pages begin with the same row.
            const CellId offset = page->premiums.front().wages - annualRows[0].wages;
            for (const auto& [wages, label] : rowsWithoutRate)
                unpriced.push_back({wages + offset, label});
        }
        CheckRowsWithoutRate(findings, *this, unpriced);
    }
    CheckSettledYears(findings);
    CheckAppendixAgainstLedger(findings, *this);
    // An account of 0 means that none is filled in, and there is then no balance to compare the
    // item with.
    if (const int account = Int(1604).GetValue(); account != 0)
        CheckAppendixAccountDifference(findings, *this, Num(standard::DeclarationItem), account);
}
