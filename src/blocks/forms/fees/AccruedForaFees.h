#pragma once

// The debt or receivable for the premiums that a company pays to Fora: the AFA insurances, the contractual pension SAF-LO and the
// collectively agreed fees. Settlement pages hold Fora's annual reconciliation (wages times rate, less what was paid in advance, split
// into insurance and pension debt or receivable with their accounts); the accrual page holds the premiums on accrued wages and holiday
// pay, and the year's declaration item: the pension premiums that are deducted in the tax return only once they are paid.
//
// 124 covers a calendar year on two pages, and 116 is its older form; 118 is the older form of 125. 125 covers a broken year on three: the
// calendar year in which it begins, the months of the next calendar year up to its end, and the accrual page. All four are one engine
// with a table a kind; on it, 116 and 118 are one class with a descriptor a version, and 124 and 125 another, so that a new year is a
// descriptor, its registration and a form text.

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/checks/MissingRates.h"
#include "closing/model/ConstantHandler.h"

#include <array>
#include <optional>
#include <span>

namespace fora {

enum class RateSource { Constant, Zero, Typed };
enum class PremiumSum { Insurance, Pension };

// One row of a premium table on one page: wage sum, rate and premium, where the rate comes from, and the sum the premium counts in.
struct PremiumRow {
    CellId wages, rate, premium;
    RateSource source;
    Constant constant;
    PremiumSum sum;
};
using PremiumPage = std::span<const PremiumRow>;

// The rows of the premium table of 124 and 125, the same on every page. AGS and the premium waiver are paid by the employer's fees
// and cost nothing here; the row of another union and the free rows take a typed rate.
struct PremiumKind {
    RateSource source;
    Constant constant;
    PremiumSum sum;
};
constexpr int foraRows = 22;
inline constexpr PremiumKind foraKinds[foraRows] = {
    {RateSource::Constant, Constant::AccruedTfa, PremiumSum::Insurance},
    {RateSource::Constant, Constant::AccruedAgb, PremiumSum::Insurance},
    {RateSource::Zero, Constant::AccruedAgs, PremiumSum::Insurance},
    {RateSource::Constant, Constant::WorkersTgl, PremiumSum::Insurance},
    {RateSource::Constant, Constant::WorkersAgb, PremiumSum::Insurance},
    {RateSource::Constant, Constant::WorkersTfa, PremiumSum::Insurance},
    {RateSource::Constant, Constant::AccruedTransition, PremiumSum::Insurance},
    {RateSource::Constant, Constant::TransitionByLocalAgreement, PremiumSum::Insurance},
    {RateSource::Typed, Constant::AccruedTransition, PremiumSum::Insurance},
    {RateSource::Constant, Constant::AgreedPensionBelowCap, PremiumSum::Pension},
    {RateSource::Constant, Constant::AgreedPensionAboveCap, PremiumSum::Pension},
    {RateSource::Zero, Constant::AgreedPensionBelowCap, PremiumSum::Pension},
    {RateSource::Typed, Constant::AccruedTfa, PremiumSum::Insurance},
    {RateSource::Constant, Constant::AccruedSecurityMember, PremiumSum::Insurance},
    {RateSource::Constant, Constant::AccruedSecurityNonMember, PremiumSum::Insurance},
    {RateSource::Constant, Constant::ExtraPensionEio, PremiumSum::Pension},
    {RateSource::Constant, Constant::ExtraPensionEfa, PremiumSum::Pension},
    {RateSource::Constant, Constant::ExtraPensionEga, PremiumSum::Pension},
    {RateSource::Constant, Constant::ExtraPensionPainters, PremiumSum::Pension},
    {RateSource::Typed, Constant::AccruedTfa, PremiumSum::Insurance},
    {RateSource::Typed, Constant::AccruedTfa, PremiumSum::Insurance},
    {RateSource::Typed, Constant::AccruedTfa, PremiumSum::Insurance},
};
using ForaPage = std::array<PremiumRow, foraRows>;

constexpr ForaPage MakeForaPage(const std::array<CellId, foraRows>& wages, const std::array<CellId, foraRows>& rates,
                                const std::array<CellId, foraRows>& premiums)
{
    ForaPage page{};
    for (size_t row = 0; row < page.size(); ++row)
        page[row] = {wages[row], rates[row], premiums[row], foraKinds[row].source, foraKinds[row].constant, foraKinds[row].sum};
    return page;
}

// Page 1 of 124 and 125: the year of Fora's annual reconciliation.
inline constexpr ForaPage annualPage = MakeForaPage(
    {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1100, 1110, 1120, 1130, 1360, 1150, 1160, 1170, 1180, 1190, 1200, 1430, 1440, 1450},
    {1240, 1250, 1270, 1280, 1260, 1290, 1300, 1310, 1320, 1330, 1340, 1350, 1580, 1370, 1380, 1390, 1400, 1410, 1420, 1650, 1660, 1670},
    {1460, 1470, 1480, 1490, 1500, 1510, 1520, 1530, 1540, 1550, 1560, 1570, 1680, 1590, 1600, 1610, 1620, 1630, 1640, 1690, 1700, 1710});

// The debit and credit accounts and the amount of a proposed posting, with its label and the footnote mark beside it.
struct BookingRow {
    CellId label, mark, debit, credit, amount;
};

// A page that settles the premiums against what was paid in advance.
struct SettlementPage {
    PremiumPage premiums;
    CellId period;           // typed, and copied to the three row texts
    CellId totalText, total; // the premium of the period
    CellId prepaidInsuranceLabel, prepaidInsuranceText, prepaidInsurance;
    CellId prepaidPensionLabel, prepaidPensionMark, prepaidPensionText, prepaidPension;
    CellId settlement; // debt (+) or receivable (-)
    BookingRow debtInsurance, debtPension, receivableInsurance, receivablePension;
};

// The year in which the fiscal year begins, the one in which it ends, or that of the closing date, which an interim closing sets
// before the end.
enum class RateYear { Start, End, ClosingDate };

// A page's rates and the year whose constants they take.
struct RatePage {
    PremiumPage premiums;
    RateYear year;
};

// Price and income base amounts of one year, and 7.5 times each.
struct BaseAmounts {
    CellId heading, priceBase, priceLimit, incomeBase, incomeLimit;
    RateYear year;
};

// The page-header cells that a later page repeats.
struct HeaderCopy {
    CellId company, status, date, page, number, title, previousCaption, previous, balanceCaption, balance, account;
};

struct CopiedAccount {
    CellId target, source;
};

struct LedgerPair {
    CellIdList added;
    CellIdList subtracted;
    CellId first, second;
};

// What sets one kind apart.
struct FeeForm {
    CellId settingsRates; // "Procentsatser uppdateras från programinställningar"
    std::span<const PremiumPage> pages;
    std::span<const SettlementPage* const> settlements;
    std::span<const RatePage> rates;
    std::span<const BaseAmounts> baseAmounts;
    std::span<const HeaderCopy> headerCopies;
    std::span<const CopiedAccount> copiedAccounts;
    std::span<const CellId> checkedAccounts; // in the order in which they are checked
    std::span<const CellId> rowFiveTexts;
    std::span<const CellId> freeTexts;
    std::span<const CellId> lockedWithSettingsRates; // besides the rate cells, which are locked too
    std::span<const CellId> lockedWithPaidPremiums;  // the prepaid pensions and page 1's pension accounts
    std::array<LedgerPair, 4> ledgerPairs;
    PremiumPage accrualPage;    // empty where the accrual page is no premium table
    CellId paidPremiums;        // noCell, or "Premierna är betalda vid deklarationstidpunkten", for the settlement pages
    CellId accrualPaidPremiums; // the same for the accrual page
    CellId carriedItem;         // noCell, or "Avgår återförd deklarationspost från föregående år"
    CellId increase, decrease;  // the change of the declaration item
    BlockKind olderKind;        // whose declaration item a new block takes
    bool k2Note;                // the form warns of accrued holiday pay in a K2 closing
    bool keepsTypedRates;       // at the new year, also the rates that the user typed
    // The later settlement pages run up to the closing date rather than to the fiscal year's end.
    bool periodsEndAtClosingDate = false;
};

// The accrual page's premium totals.
struct AccrualTotals {
    CellId insurance, pension, total, insuranceDebt, pensionDebt;
};

// The computed cells of an accrual page that is a premium table: its premium totals, the totals with the settlement pages, the
// declaration item, and the labels that follow its box, of which the first six are those of the totals.
struct AccrualPage {
    AccrualTotals premiums;
    CellId totalInsurance, totalPension, totalDebt, declarationItem;
    CellId firstLabel, lastLabel;
};

// A footnote of the accrual page; most speak of the pension rows, which the page loses with the premiums paid at the tax return.
struct AccrualFootnote {
    CellId label;
    QStringView text;
    bool droppedWhenPaid;
};

// Where the accrual page's totals with the settlement pages come from.
enum class AccrualTotalsFrom {
    Carried,  // the page's insurance premiums and pension debt, plus what the settlement pages carry as debt or receivable
    Postings, // the insurance and pension postings of every page as they stand: the debts of ledgerPairs 0 and 1 less the
              // receivables of 2 and 3
};

// What sets a version whose accrual page is a premium table apart, beside its FeeForm.
struct PremiumAccrualForm {
    const FeeForm& fees;
    AccrualPage accrual;
    AccrualTotalsFrom totals;
    std::span<const AccrualFootnote> footnotes;
    bool paidBoxesClearedAtNewYear; // the two boxes "Premierna är betalda vid deklarationstidpunkten"
    bool* k2Consent;                // "Fortsätt" to the K2 warning, shared by every block of the version
};

} // namespace fora

class AccruedForaFees : public CBlkData2 {
public:
    // The cells that both kinds share.
    enum : CellId {
        Period = 1000,
        PaidPremiums = 1005,
        RowFiveText = 1135,
        K2Note = 6215,
    };

    AccruedForaFees(const BlockSetup& setup, const fora::FeeForm& form);

    void OnCreated() override;
    void UpdateHeaderFromClosing() override;
    void RefreshHeader() override;
    void SetAppendixNumberText(const QString& text) override;
    void UpdateStatusText() override;
    bool SetCellText(CellId id, const QString& text, Edit edit = Edit::Modified) override;
    bool ConfirmEdit(CellId id) override;
    void OnCellChanged(CellId id) override;
    void OnCellFocused(CellId id) override;
    bool PrepareOpen() const override { return false; }
    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;

    // The base amounts and the rates from the rate file, while "Procentsatser uppdateras från programinställningar" is ticked.
    void UpdateRatesFromSettings();
    void RefreshPeriodTexts();
    // "För K2-vallkor ...", or nothing outside a K2 closing; the payroll-tax appendix of a broken year shows it too.
    static QString GetK2HolidayPayNote(const Books& books);

protected:
    // What a settlement page leaves for the accrual page.
    struct Settled {
        CNum2 netInsurance, netPension;
        CNum2 carriedInsurance, carriedPension; // 0 unless the page settles to a debt or receivable
    };

    const fora::FeeForm& Form() const { return form; }
    // A broken year of three calendar years has a settlement page for the first and for the last, none for the year between.
    void CheckSettledYears(CCheckList& findings) const;
    // The accrual page's own labels and totals.
    virtual void ApplyDeclarationTimeLabelsPage2() = 0;
    virtual void SumAccrualPage(std::span<const Settled> settled) = 0;
    // "Fortsätt" to the K2 warning, for the rest of the run and every block of the kind.
    virtual bool& K2Consent() const = 0;
    // Rates that no premium row of the table holds, such as those of a standard calculation, and the constants they take.
    virtual void UpdateOtherRates() {}
    virtual std::vector<RateOfYear> OtherRatesFromFile() const { return {}; }

    // The accrual page's insurance and pension premiums, merged when its own box says that they are paid.
    void SumAccrualPremiums(const fora::AccrualTotals& totals);
    void DeclareAccrualPage(const fora::AccrualPage& page);
    // The labels of the totals; with the premiums paid at the tax return the page has no pension rows, and most of them go.
    void ApplyAccrualTotalLabels(const fora::AccrualPage& page);
    // Once the kind has summed the page: the change of the declaration item, and with the premiums paid no separate totals.
    void FinishAccrualPage(const fora::AccrualPage& page);
    // The change of the declaration item against last year's, as an increase or as a decrease.
    void SplitDeclarationChange(CellId declarationItem);
    std::pair<CNum2, CNum2> SumPremiums(const fora::PremiumPage& page) const;
    // Splits a net amount into its debt and receivable cells: a debt when above 0, otherwise a receivable, which may be a valid 0.
    void Split(const CNum2& net, CellId debt, CellId receivable);
    int YearOf(fora::RateYear year) const;
    // The constants that the rates take while they follow the rate file.
    std::vector<RateOfYear> RatesFromFile() const;

private:
    void DeclareFormCells();
    bool IsPaid() const;
    void ShowK2Note();
    // The cells of the accrual page whose first edit in a K2 closing asks.
    bool IsAccrualInput(CellId id) const;
    void CheckAccounts();
    void LockSettingRates();
    void ApplyDeclarationTimeLabels();
    void CopyPeriodTexts();
    void ShowBaseAmountLimits();
    void CopyHeaderToPages();
    void CopyAccounts(CellId source);
    void ComputePremiums(const fora::PremiumPage& page);
    Settled Settle(const fora::SettlementPage& page);

    const fora::FeeForm& form;
};

namespace fora {

// What sets an older version apart, beside its FeeForm: the year whose rates its standard calculation takes.
struct StandardAccrualForm {
    const FeeForm& fees;
    RateYear standardYear;
};

// The versions. 116: the older form of a calendar year, with the rates of the year in which it begins; 118: the older form of a
// broken year, with the settlements of both calendar years, whose later pages run to the closing date and take the rates of its year; 124:
// a calendar year, with one settlement page and the accrual page; 125: a broken year, with the settlements of both calendar years and the
// accrual page.
extern const StandardAccrualForm version116, version118;
extern const PremiumAccrualForm version124, version125;

} // namespace fora

// The older forms, 116 and 118, whose last page is a standard calculation of the premiums on accrued wages and holiday pay, for
// workers and salaried employees apart, and whose settlement pages have no box for premiums paid at the tax return. Closings made
// under those rules hold them; newer ones create 124 and 125.
class StandardAccrualFees final : public AccruedForaFees {
public:
    StandardAccrualFees(const BlockSetup& setup, const fora::StandardAccrualForm& form);

    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;

    // Last year's "Årets deklarationspost", as it stood before the new year of this run cleared it; the newer form that replaces this
    // one takes it as the item to reverse.
    const std::optional<CNum2>& DeclarationItemBeforeNewYear() const { return itemBeforeNewYear; }

private:
    void ApplyDeclarationTimeLabelsPage2() override {}
    void SumAccrualPage(std::span<const Settled> settled) override;
    void UpdateOtherRates() override;
    std::vector<RateOfYear> OtherRatesFromFile() const override;
    bool& K2Consent() const override;
    int StandardYear() const;

    const fora::StandardAccrualForm& version;
    std::optional<CNum2> itemBeforeNewYear;
};

// 124 and 125: one engine, whose accrual page is a premium table, with a descriptor a version.
class PremiumAccrualFees final : public AccruedForaFees {
public:
    PremiumAccrualFees(const BlockSetup& setup, const fora::PremiumAccrualForm& form);

private:
    void ApplyDeclarationTimeLabelsPage2() override;
    void SumAccrualPage(std::span<const Settled> settled) override;
    bool& K2Consent() const override;

    const fora::PremiumAccrualForm& version;
};
