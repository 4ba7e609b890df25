/*
 * Describes one accrued-fee form purely as constant data: the cell numbers of an annual, a period
 * and an accrual page, gathered in one FeeForm and published as fora::version125. Nothing is
 * calculated here; the code that is given the PremiumAccrualForm works from these tables. The
 * tables refer to one another by cell number, so a cell that is renumbered has to change in each
 * table that names it. The one piece of state that can change at run time is k2Consent, which the
 * form reaches through a pointer.
 */
#include "blocks/forms/fees/AccruedForaFees.h"

using namespace fora;

namespace {

namespace accrual {
// The enum is unscoped, so its names convert to CellId in the tables without a cast, and the
// namespace keeps short names such as Total and Increase from spreading through the file.
enum : CellId {
    CarriedItem = 6030,
    AccrualPaid = 6082,
    Total = 6800,
    Insurance = 6810,
    Pension = 6820,
    InsuranceDebt = 6830,
    PensionDebt = 6840,
    TotalInsurance = 6000,
    TotalPension = 6010,
    TotalDebt = 6020,
    DeclarationItem = 6060,
    Increase = 6070,
    Decrease = 6071,
};
constexpr AccrualPage cells{.premiums = {Insurance, Pension, Total, InsuranceDebt, PensionDebt},
                            .totalInsurance = TotalInsurance,
                            .totalPension = TotalPension,
                            .totalDebt = TotalDebt,
                            .declarationItem = DeclarationItem,
                            .firstLabel = 7001,
                            .lastLabel = 7006};
} // namespace accrual

// Page 2: the months of the calendar year in which the fiscal year ends.
constexpr ForaPage periodPage = MakeForaPage(
    {3000, 3010, 3020, 3030, 3040, 3050, 3060, 3070, 3080, 3090, 3100, 3110, 3130, 3140, 3150, 3160, 3170, 3180, 3190, 3440, 3460, 3480},
    {3230, 3240, 3250, 3260, 3270, 3280, 3290, 3300, 3310, 3320, 3330, 3340, 3350, 3360, 3370, 3380, 3390, 3400, 3420, 3790, 3800, 3810},
    {3500, 3520, 3530, 3540, 3550, 3560, 3610, 3620, 3630, 3640, 3650, 3660, 3670, 3680, 3690, 3700, 3750, 3760, 3780, 3820, 3830, 3840});

// Page 3: the premiums on the wages and holiday pay accrued at the closing date.
constexpr ForaPage accrualPage = MakeForaPage(
    {6080, 6090, 6100, 6110, 6120, 6130, 6140, 6150, 6160, 6170, 6180, 6190, 6210, 6220, 6230, 6240, 6250, 6270, 6290, 6520, 6530, 6540},
    {6330, 6340, 6350, 6360, 6370, 6380, 6390, 6400, 6410, 6420, 6430, 6440, 6450, 6460, 6470, 6480, 6490, 6500, 6510, 6740, 6750, 6760},
    {6550, 6560, 6570, 6580, 6590, 6600, 6610, 6620, 6630, 6640, 6650, 6660, 6670, 6680, 6690, 6700, 6710, 6720, 6730, 6770, 6780, 6790});

// In each debt and receivable set the third and fourth cells are accounts that checkedAccounts
// lists again, and the fifth is the amount that ledgerPairs compares through insuranceDebts,
// pensionDebts and the receivable lists. A change to one of these cells must be made there too.
constexpr SettlementPage annualSettlement{
    .premiums = annualPage,
    .period = AccruedForaFees::Period,
    .totalText = 1720,
    .total = 1730,
    .prepaidInsuranceLabel = 1991,
    .prepaidInsuranceText = 1740,
    .prepaidInsurance = 1750,
    .prepaidPensionLabel = 1992,
    .prepaidPensionMark = noCell,
    .prepaidPensionText = 1760,
    .prepaidPension = 1770,
    .settlement = 1780,
    .debtInsurance = {1994, noCell, 1790, 1830, 1950},
    .debtPension = {1995, noCell, 1800, 1840, 1960},
    .receivableInsurance = {1997, noCell, 1810, 1850, 1970},
    .receivablePension = {1998, noCell, 1820, 1860, 1980},
};

// Built like annualSettlement. Its account cells are paired with the annual ones in
// copiedAccounts, for example 3570 with 1790 and 3710 with 1830.
constexpr SettlementPage periodSettlement{
    .premiums = periodPage,
    .period = 3770,
    .totalText = 3410,
    .total = 3430,
    .prepaidInsuranceLabel = 4001,
    .prepaidInsuranceText = 3450,
    .prepaidInsurance = 3470,
    .prepaidPensionLabel = 4002,
    .prepaidPensionMark = noCell,
    .prepaidPensionText = 3490,
    .prepaidPension = 3510,
    .settlement = 4000,
    .debtInsurance = {4004, noCell, 3570, 3710, 3850},
    .debtPension = {4005, noCell, 3580, 3720, 3860},
    .receivableInsurance = {4007, noCell, 3590, 3730, 3870},
    .receivablePension = {4008, noCell, 3600, 3740, 3880},
};

constexpr PremiumPage pages[] = {annualPage, periodPage, accrualPage};
// Holds pointers to the two pages instead of copies, which a constexpr array may do because both
// have static storage.
constexpr const SettlementPage* settlements[] = {&annualSettlement, &periodSettlement};
// The annual reconciliation is that of the year in which the fiscal year begins; the later pages lie in the year in which it ends.
constexpr RatePage rates[] = {{annualPage, RateYear::Start}, {periodPage, RateYear::End}, {accrualPage, RateYear::End}};
constexpr BaseAmounts baseAmounts[] = {{1868, 1870, 1910, 1890, 1930, RateYear::Start}, {1869, 1880, 1920, 1900, 1940, RateYear::End}};
// The cells are matched by position, and the numbers do not simply rise: 3960 stands before 3950
// and 3980 before 3970, and the second row swaps the same places. Sorting them would mix up the
// copied fields.
constexpr HeaderCopy headerCopies[] = {{3890, 3900, 3910, 3920, 3930, 3940, 3960, 3950, 3980, 3970, 3990},
                                       {6850, 6860, 6870, 6880, 6890, 6900, 6920, 6910, 6940, 6930, 6950}};
// The first cell of a pair lies on a later page and the second on the annual page. The debt
// accounts occur twice, as 1790 does with 3570 and 6040, because the accrual page posts debts too;
// the receivable accounts occur once.
constexpr CopiedAccount copiedAccounts[] = {{3570, 1790}, {6040, 1790}, {3580, 1800}, {6050, 1800}, {3590, 1810}, {3600, 1820},
                                            {3710, 1830}, {6260, 1830}, {3720, 1840}, {6280, 1840}, {3730, 1850}, {3740, 1860}};
constexpr CellId checkedAccounts[] = {1790, 1800, 1810, 1820, 1830, 1840, 1850, 1860, 3570, 3580,
                                      3590, 3600, 3710, 3720, 3730, 3740, 6040, 6260, 6050, 6280};
constexpr CellId rowFiveTexts[] = {AccruedForaFees::RowFiveText, 3115, 6115};
constexpr CellId freeTexts[] = {1140, 1210, 1220, 1230, 3120, 3200, 3210, 3220, 6200, 6300, 6310, 6320};
// These are cells of the pension side: the prepaid pension of both settlement pages (1770, 3510)
// and the annual accounts for pension debt and pension receivable.
constexpr CellId lockedWithPaidPremiums[] = {1770, 1800, 1840, 1820, 1860, 3510};
constexpr CellId insuranceDebts[] = {1950, 3850, accrual::InsuranceDebt}, pensionDebts[] = {1960, 3860, accrual::PensionDebt};
constexpr CellId insuranceReceivables[] = {1970, 3870}, pensionReceivables[] = {1980, 3880};

// In ledgerPairs the debts name the fourth cell of their posting set before the third (1830,
// 1790), while the receivables name the third before the fourth (1810, 1850), so the order within
// a row carries meaning. This object must stay above version125, which is initialised from it,
// since objects in one source file are initialised from top to bottom.
const FeeForm brokenYear{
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
    .lockedWithSettingsRates = {},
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
    .olderKind = BlockKind::Blk118,
    .k2Note = true,
    .keepsTypedRates = false,
};

// One flag for the whole program, not one for each block, and false at every start. It cannot be
// const, because version125 hands out its address although the form itself is const.
bool k2Consent = false;

} // namespace

// The totals take the postings of both settlement pages as they stand, and the declaration item their pension nets.
const PremiumAccrualForm fora::version125{
    .fees = brokenYear,
    .accrual = accrual::cells,
    .totals = AccrualTotalsFrom::Postings,
    .footnotes = {},
    .paidBoxesClearedAtNewYear = false,
    .k2Consent = &k2Consent,
};
