/*
 * Describes version 124 of the appendix as constant data: the cells of its two premium pages, its
 * settlement, the accounts that go with them and the year whose rates apply. Nothing is calculated
 * here; PremiumAccrualFees, which FeesForms.cpp registers with version124, is given the tables.
 * They build on each other from the top down, from cell ids through pages and settlement to
 * calendarYear and last version124. The only value that can change while the program runs is
 * k2Consent.
 */
#include "blocks/forms/fees/AccruedForaFees.h"

using namespace fora;

namespace {

namespace accrual {
// Totals and carried amounts of page 2, kept apart from its premium rows, whose ids lie in the
// same 3xxx range. A new id must not collide with either.
enum : CellId {
    AccrualPaid = 3005,
    Total = 3700,
    Insurance = 3970,
    Pension = 3720,
    InsuranceDebt = 3800,
    PensionDebt = 3810,
    TotalInsurance = 3820,
    TotalPension = 3830,
    TotalDebt = 3840,
    DeclarationItem = 3750,
    CarriedItem = 3960,
    Increase = 3770,
    Decrease = 3771,
};
// The five premium cells are given by position, not by name, and their order differs from that of
// the ids above, so a swap would compile without complaint. The labels run from 4001 to 4011, and
// the footnotes further down use the last five of them.
constexpr AccrualPage cells{.premiums = {Insurance, Pension, Total, InsuranceDebt, PensionDebt},
                            .totalInsurance = TotalInsurance,
                            .totalPension = TotalPension,
                            .totalDebt = TotalDebt,
                            .declarationItem = DeclarationItem,
                            .firstLabel = 4001,
                            .lastLabel = 4011};
} // namespace accrual

// Page 2: the premiums on the wages and holiday pay accrued at the closing date.
constexpr ForaPage accrualPage = MakeForaPage(
    {3000, 3010, 3020, 3030, 3040, 3050, 3060, 3070, 3080, 3090, 3100, 3110, 3130, 3140, 3150, 3160, 3170, 3180, 3190, 3420, 3430, 3440},
    {3230, 3240, 3250, 3260, 3270, 3280, 3290, 3300, 3310, 3320, 3330, 3340, 3350, 3360, 3370, 3380, 3390, 3400, 3410, 3640, 3650, 3660},
    {3450, 3460, 3470, 3480, 3490, 3500, 3510, 3520, 3530, 3540, 3550, 3560, 3570, 3580, 3590, 3600, 3610, 3620, 3630, 3670, 3680, 3690});

// The pension rows have a mark cell next to the label (1913, 1916 and 1919), while the insurance
// debt and receivable have noCell in that place.
constexpr SettlementPage annualSettlement{
    .premiums = annualPage,
    .period = AccruedForaFees::Period,
    .totalText = 1720,
    .total = 1730,
    .prepaidInsuranceLabel = 1911,
    .prepaidInsuranceText = 1740,
    .prepaidInsurance = 1750,
    .prepaidPensionLabel = 1912,
    .prepaidPensionMark = 1913,
    .prepaidPensionText = 1760,
    .prepaidPension = 1770,
    .settlement = 1780,
    .debtInsurance = {1914, noCell, 1790, 1830, 1930},
    .debtPension = {1915, 1916, 1800, 1840, 1940},
    .receivableInsurance = {1917, noCell, 1810, 1850, 1950},
    .receivablePension = {1918, 1919, 1820, 1860, 1960},
};

// Both pages consist of premium rows here, so the accrual page is listed beside the annual page
// and has its own entry in the rates below.
constexpr PremiumPage pages[] = {annualPage, accrualPage};
constexpr const SettlementPage* settlements[] = {&annualSettlement};
// A calendar year takes every rate and base amount of the year in which it ends.
constexpr RatePage rates[] = {{annualPage, RateYear::End}, {accrualPage, RateYear::End}};
constexpr BaseAmounts baseAmounts[] = {{1920, 1870, 1890, 1880, 1900, RateYear::End}};
constexpr HeaderCopy headerCopies[] = {{3850, 3860, 3870, 3880, 3890, 3900, 3920, 3910, 3940, 3930, 3950}};
// As in the settlement, debit comes before credit: 3730 and 3780 go with the insurance debt's 1790
// and 1830, 3740 and 3790 with the pension debt's 1800 and 1840.
constexpr CopiedAccount copiedAccounts[] = {{3730, 1790}, {3780, 1830}, {3740, 1800}, {3790, 1840}};
constexpr CellId checkedAccounts[] = {1790, 1800, 1810, 1820, 1830, 1840, 1850, 1860, 3730, 3780, 3740, 3790};
constexpr CellId rowFiveTexts[] = {AccruedForaFees::RowFiveText, 3115};
constexpr CellId freeTexts[] = {1140, 1210, 1220, 1230, 3120, 3200, 3210, 3220};
constexpr CellId lockedWithSettingsRates[] = {1870, 1880};
// Pension cells of the settlement only: the prepaid pension and the accounts of the pension debt
// and receivable. The insurance rows are not affected.
constexpr CellId lockedWithPaidPremiums[] = {1770, 1800, 1840, 1820, 1860};
constexpr CellId insuranceDebts[] = {1930, accrual::InsuranceDebt}, pensionDebts[] = {1940, accrual::PensionDebt};
constexpr CellId insuranceReceivables[] = {1950}, pensionReceivables[] = {1960};

// The older kind is the one that FeesForms.cpp registers with version116. In the ledger pairs the
// credit account comes first for debts (1830 before 1790) and the debit account first for
// receivables (1810 before 1850).
const FeeForm calendarYear{
    .settingsRates = 1010,
    .pages = pages,
    .settlements = settlements,
    .rates = rates,
    .baseAmounts = baseAmounts,
    .headerCopies = headerCopies,
    .copiedAccounts = copiedAccounts,
    .checkedAccounts = checkedAccounts,
    .rowFiveTexts = rowFiveTexts,
    .freeTexts = freeTexts,
    .lockedWithSettingsRates = lockedWithSettingsRates,
    .lockedWithPaidPremiums = lockedWithPaidPremiums,
    .ledgerPairs = {{{insuranceDebts, {}, 1830, 1790},
                     {pensionDebts, {}, 1840, 1800},
                     {{}, insuranceReceivables, 1810, 1850},
                     {{}, pensionReceivables, 1820, 1860}}},
    .accrualPage = accrualPage,
    .paidPremiums = AccruedForaFees::PaidPremiums,
    .accrualPaidPremiums = accrual::AccrualPaid,
    .carriedItem = accrual::CarriedItem,
    .increase = accrual::Increase,
    .decrease = accrual::Decrease,
    .olderKind = BlockKind::Blk116,
    .k2Note = true,
    .keepsTypedRates = false,
};

// With the premiums paid when the tax return is filed, the page has no pension rows, and the payroll-tax appendix takes its
// premiums from the premium rows instead; the footnotes say which row goes where otherwise.
constexpr AccrualFootnote footnotes[] = {
    {4007, u"3)", true},
    {4008, u"Vid beräkning av särskild löneskatt på pensionskostnader, tryck Föreslå överst i beräkningsbilagan.", false},
    {4009, u"1) Belopp på denna rad överförs till rad 1 i beräkningsbilagan för löneskatt", true},
    {4010, u"2) Belopp på denna rad överförs till rad 2 i beräkningsbilagan för löneskatt", true},
    {4011, u"3) Belopp på denna rad överförs till rad 3 i beräkningsbilagan för löneskatt", true},
};

// Separate from the variable of the same name for 116 and 118, since each lies in the unnamed
// namespace of its own source file.
bool k2Consent = false;

} // namespace

// Holds the address of k2Consent and not its value, so a change to the variable is seen through
// the form even though the form itself is constant.
const PremiumAccrualForm fora::version124{
    .fees = calendarYear,
    .accrual = accrual::cells,
    .totals = AccrualTotalsFrom::Carried,
    .footnotes = footnotes,
    .paidBoxesClearedAtNewYear = true,
    .k2Consent = &k2Consent,
};
