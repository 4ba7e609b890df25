/*
 * Computes the special payroll tax on pension costs for a fiscal year of one calendar year. The
 * ITP premiums of page 2, less TGL and risk premiums, feed page 1, whose rows form base A, taxed
 * in the year, and base B, whose tax becomes the declaration item. Rates come from the rate file,
 * apart from two that the user may type where the file has none. CreditA ties the form to the
 * ledger, since the previous year's balance of that account opens the follow-up of the tax
 * liability. At the turn of the year a negative base and the declaration item are carried into the
 * emptied form.
 */
#include "blocks/forms/pension/CalendarPensionCosts.h"

#include "Util/PUtil/values/Format.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/forms/pension/PensionCosts2010.h"
#include "blocks/forms/pension/PensionShared.h"
#include "closing/model/Books.h"

using namespace pension;
using namespace Qt::StringLiterals;

namespace {

// What the rate file lacks of the premiums of page 2 cannot be typed: what the invoice deducts besides goes on the adjustment row.
constexpr QStringView premiumsRemedy =
    u"Premierna på sidan 2 kan inte ändras på blanketten: ta upp det som avviker enligt fakturan under \"Justering\" på sidan 2.";

// Unscoped, so that the names convert to CellId by themselves in cell lists and comparisons.
// Period has the lowest id of the form's own cells, and ClearForNewYear relies on this to spare
// the ids below it.
enum : CellId {
    Period = 1000,
    PeriodText = 1010,
    ForaPaid = 1020,
    ForaFinalPremium = 1030,
    ForaStandardDebt = 1040,
    ForaLastYear = 1048,
    ItpFee = 1050,
    ItpFeeUnpaid = 1055,
    ItpK = 1060,
    ItpKUnpaid = 1065,
    OtherInsurances = 1070,
    ForeignInsurances = 1080,
    Foundation = 1090,
    Transferred = 1100,
    ProvisionChange = 1110,
    OpeningDate = 1120,
    OpeningProvision = 1130,
    YieldRate = 1140,
    YearShare = 1150,
    Dissolution = 1160,
    ProvisionDeduction = 1170,
    OtherPensions = 1180,
    Adjustment = 1185,
    LastYearNegative = 1190,
    TaxBaseB = 1220,
    TaxRate = 1230,
    TotalTax = 1240,
    DebitA = 1250,
    CreditA = 1260,
    TaxA = 1270,
    DebitB = 1280,
    CreditB = 1290,
    TaxB = 1300,
    ReversedItem = 1305,
    ItemIncrease = 1320,
    ItemDecrease = 1321,
    PageTwoYear = 1325,
    ItpPremiums = 1330,
    Employees = 1340,
    Months = 1350,
    TglPremium = 1360,
    TglDeduction = 1370,
    RiskAdjustment = 1440,
    ItpBeforeUnpaid = 1460,
    ItpUnpaid = 1470,
    ItpTotal = 1480,
    OpeningTaxBalance = 1500,
    TaxChange = 1505,
    ClosingTaxBalance = 1520,
    OpeningTaxAccount = 1530,
    OpeningTaxAccountCopy = 1531,
    ClosingTaxAccount = 1540,
    ClosingTaxAccountCopy = 1541,
    HeaderCopy = 2000,
};

// The rates of page 1 that the user types where the rate file has none for the year.
constexpr RateCell typedRates[] = {{YieldRate, Constant::YieldRate}, {TaxRate, Constant::PayrollTax}};

// Wages, rate and deduction of the four rows of risk premiums.
struct RiskRow {
    // Cell ids; the deduction is the rate in percent of the wages.
    CellId wages, rate, deduction;
};
// The same cells appear in riskTexts below, and Recalculate adds up the deductions by their
// literal ids. A changed id must be changed in all three places.
constexpr RiskRow riskRows[] = {{1380, 1390, 1400}, {1410, 1420, 1430}, {1640, 1660, 1680}, {1650, 1670, 1690}};
// Describes the rows to the shared functions that show and fill them for a given year. Wages and
// deductions are given for rows 3 and 4 alone.
constexpr RiskPremiumRows riskTexts{.texts = {1600, 1610, 1620, 1630},
                                    .rates = {1390, 1420, 1660, 1670},
                                    .deduction3 = 1680,
                                    .deduction4 = 1690,
                                    .wages3 = 1640,
                                    .wages4 = 1650};

constexpr CellId postingAccounts[] = {DebitA, CreditA, DebitB, CreditB};

// Every row of page 1 is added into the total base; the debts, claims and adjustments make base B, the rest base A.
constexpr CellId baseA[] = {ForaPaid,   ForaLastYear, ItpFee,          ItpK,         OtherInsurances, ForeignInsurances,
                            Foundation, Transferred,  ProvisionChange, OtherPensions};
// ItpFeeUnpaid is the unpaid premium of page 2 with its sign turned, which offsets its share of
// ItpFee in base A.
constexpr CellId baseB[] = {ForaFinalPremium, ForaStandardDebt, ItpFeeUnpaid, ItpKUnpaid, Adjustment};
// Subtracted from base A, so both are held as positive amounts.
constexpr CellId deductedFromA[] = {ProvisionDeduction, LastYearNegative};

} // namespace

// YieldRate and TaxRate are declared read-only like the other rates, and OpenMissingRates later
// opens them in years for which the rate file has no value.
CBlk021NH_2011::CBlk021NH_2011(const BlockSetup& setup) : PensionCostsForm(setup, postingAccounts)
{
    DeclareCells({cell::Text(Period).ReadOnly(), cell::Text(PeriodText).ReadOnly(), cell::Whole(ForaPaid), cell::Whole(ForaFinalPremium),
                  cell::Whole(ForaStandardDebt), cell::Whole(ForaLastYear), cell::Whole(ItpFee).ReadOnly(),
                  cell::Whole(ItpFeeUnpaid).ReadOnly(), cell::Whole(ItpK), cell::Whole(ItpKUnpaid), cell::Whole(OtherInsurances),
                  cell::Whole(ForeignInsurances), cell::Whole(Foundation), cell::Whole(Transferred), cell::Whole(ProvisionChange),
                  cell::Date(OpeningDate).ReadOnly(), cell::Whole(OpeningProvision), cell::Amount(YieldRate).ReadOnly(),
                  cell::Amount(YearShare).ReadOnly(), cell::Date(Dissolution), cell::Whole(ProvisionDeduction).ReadOnly(),
                  cell::Whole(OtherPensions), cell::Whole(Adjustment), cell::Whole(LastYearNegative), cell::Whole(TotalBase).ReadOnly(),
                  cell::Amount(TaxRate).ReadOnly(), cell::Whole(TotalTax).ReadOnly(), cell::Whole(TaxBaseA).ReadOnly(),
                  cell::Whole(TaxBaseB).ReadOnly(), cell::Account(DebitA), cell::Account(CreditA), cell::Whole(TaxA).ReadOnly(),
                  cell::Account(DebitB), cell::Account(CreditB), cell::Whole(TaxB).ReadOnly(), cell::Whole(DeclarationItem).ReadOnly(),
                  cell::Whole(ReversedItem), cell::Whole(ItemIncrease).ReadOnly(), cell::Whole(ItemDecrease).ReadOnly(),
                  cell::Long(OpeningTaxAccount, 9999).ReadOnly(), cell::Long(OpeningTaxAccountCopy, 9999).ReadOnly(),
                  cell::Whole(OpeningTaxBalance).ReadOnly(), cell::Whole(TaxChange), cell::Whole(PayrollTax).ReadOnly(),
                  cell::Long(ClosingTaxAccount, 9999).ReadOnly(), cell::Long(ClosingTaxAccountCopy, 9999).ReadOnly(),
                  cell::Whole(ClosingTaxBalance).ReadOnly(),
                  // Page 2
                  cell::Int(PageTwoYear, 9999).ReadOnly(), cell::Whole(ItpPremiums), cell::Int(Employees, 100), cell::Int(Months, 100),
                  cell::Amount(TglPremium).ReadOnly(), cell::Whole(TglDeduction).ReadOnly(), cell::Whole(RiskAdjustment),
                  cell::Whole(ItpBeforeUnpaid).ReadOnly(), cell::Whole(ItpUnpaid), cell::Whole(ItpTotal).ReadOnly()});
    for (const CellId text : riskTexts.texts)
        DeclareCells({cell::Text(text, 80).ReadOnly()});
    for (const auto& [wages, rate, deduction] : riskRows)
        DeclareCells({cell::Whole(wages), cell::Decimal(rate, 3).ReadOnly(), cell::Whole(deduction).ReadOnly()});
    for (const CellSpec& spec : HeaderCopyCells(HeaderCopy))
        RegisterBlockCell(spec);
}

// The posting accounts are those of the chart's one account of each base account.
void CBlk021NH_2011::OnCreated()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    const std::pair<CellId, int> proposals[] = {{DebitA, 7533}, {CreditA, 2514}, {DebitB, 7532}, {CreditB, 2943}};
    for (const auto& [id, base] : proposals)
        accounts.FillUniqueAccountOfBaseAccount(Int(id), base);
    // A negative version means that no file is being read, so the message comes with a newly made
    // form and not each time a stored one is opened.
    if (GetContext().readingVersion < 0)
        TellMissingRatesOfYear();
}

void CBlk021NH_2011::TellMissingRatesOfYear() const
{
    // For a fiscal year that is not one calendar year the list is empty, and there is nothing to
    // tell.
    TellMissingRates(*this, RatesFromFile(), MissingRatesRemedy(GetBooks(), RatesFromFile(), premiumsRemedy));
}

std::vector<RateOfYear> CBlk021NH_2011::RatesFromFile() const
{
    const YearDates dates = FiscalYearDates(*this);
    // A broken year has no single year to look the rates up in.
    if (!dates.IsOneCalendarYear())
        return {};
    const int year = dates.start.GetYear();
    std::vector<RateOfYear> read;
    // A rate that the user has typed is left out, so that neither the message nor the closing
    // check reports it as missing.
    for (const auto& [id, constant] : typedRates)
        if (!IsTypedRate(*this, id, constant, year))
            read.push_back({constant, year});
    // Asked for without that exception, since the rates of page 2 cannot be typed.
    read.push_back({Constant::TglPerMonth, year});
    const std::vector<RateOfYear> risk = RiskPremiumRatesOfYear(year);
    read.insert(read.end(), risk.begin(), risk.end());
    return read;
}

void CBlk021NH_2011::CopyHeaderToExtraPages()
{
    CopyHeaderToPage(*this, HeaderCopy, 1);
}

bool CBlk021NH_2011::OnCellButton(CellId id)
{
    // A refused edit is the one case that returns false; a fetch that brings nothing still counts
    // as handled.
    if (!ConfirmEdit(id))
        return false;
    // The recalculation depends on the fetch having succeeded, so otherwise the amounts stay as
    // they are.
    if (id == Propose && FetchFromForaAppendix(*this, YearKind::Calendar))
        Recalculate(wholeBlock);
    return true;
}

// Files before format 134 held wage sums of 2013 that the four rows of that year read otherwise; before 197 they lack the year values.
void CBlk021NH_2011::ConvertAfterLoad()
{
    AfterLoad();
    // Goes by the year stored on page 2, not by the closing's dates, and shows the rows without
    // filling in their rates.
    ShowRiskRowsAndLayOut([this] { ShowRiskPremiumRows(*this, false, Int(PageTwoYear).GetValue(), riskTexts); });
    // The copies follow the first cells, whatever the file held for them.
    Int(OpeningTaxAccountCopy).AssignFrom(Int(OpeningTaxAccount));
    Int(ClosingTaxAccountCopy).AssignFrom(Int(ClosingTaxAccount));
    const int version = GetContext().readingVersion;
    // What follows converts stored data, and a form that was not read from a file has none.
    if (version < 0)
        return;
    const YearDates dates = FiscalYearDates(*this);
    if (version < 134 && dates.start.HasDate() && dates.start.GetYear() == 2013)
        ClearCells({riskRows[0].wages, riskRows[1].wages});
    if (version < 197)
        SetUpYearValues();
    // Done for files of every version, so that a rate the file lacks can be typed again after
    // loading; a locked closing stays shut.
    if (dates.IsOneCalendarYear() && !GetBooks().closing.IsLocked(LockScope::Closing))
        OpenMissingRates(*this, typedRates, dates.start.GetYear());
}

// Empties what depends on the year. Wages and premiums typed by the user are not touched.
void CBlk021NH_2011::ClearYearValues()
{
    ClearCells({YieldRate, TaxRate, PageTwoYear, Months, TglPremium});
    Date(OpeningDate).Clear();
    for (const CellId rate : riskTexts.rates)
        Num(rate).SetEmpty();
}

// A rate that the user typed where the rate file has none stays while the form reconciles the same year; the year's turn empties it.
void CBlk021NH_2011::FillYearValues(int year, const YearDates& dates)
{
    // The typed rates are set aside because filling in the year's values writes over their cells.
    // PageTwoYear is compared before that happens, while it still tells which year the typed rates
    // belong to: a rate typed for 2014 is put back when 2014 is filled again and dropped when 2015
    // is.
    std::vector<std::pair<CellId, CNum2>> typed;
    for (const auto& [id, constant] : typedRates)
        if (Int(PageTwoYear).GetValue() == year && IsTypedRate(*this, id, constant, year))
            typed.emplace_back(id, CNum2(Num(id)));
    FillPeriodAndRates(year, dates);
    for (const auto& [id, rate] : typed)
        Num(id) = rate;
    // Follows the restoring of the typed rates, so that the cells are opened with the user's
    // values in place.
    OpenMissingRates(*this, typedRates, year);
    SetUpRiskPremiumRows(year);
}

void CBlk021NH_2011::SetUpRiskPremiumRows(int year)
{
    // Fills the rows anew for the year, unlike the loading of a file, which just shows them.
    ShowRiskRowsAndLayOut([this, year] { FillRiskPremiumRows(*this, false, year, riskTexts); });
}

void CBlk021NH_2011::AdjustTemplateElements(Medium /*medium*/, int templateId, std::vector<CBlkPageElement>& elements) const
{
    constexpr int pageTwoTemplate = 234;
    // The risk premium rows stand on page 2, so the other templates keep their layout.
    if (templateId == pageTwoTemplate)
        CloseUpHiddenRiskRows(elements);
}

void CBlk021NH_2011::UpdateYearLengthFactors()
{
    SetDeductedShare(YearShare, Dissolution);
}

void CBlk021NH_2011::RefreshFromClosingData()
{
    SetUpYearValues();
    // Fetched before the form is updated, so that the change of the declaration item is measured
    // against the current amount.
    TakePreviousDeclarationItem();
    UpdateForFiscalYear();
    // Recalculate copies the account to these cells just when CreditA itself has changed, so a
    // refresh has to do it separately.
    SyncTaxAccounts();
}

// The 2010 form's declaration item, when the closing holds one such form: carried over while the new year is made, else as it stands.
void CBlk021NH_2011::TakePreviousDeclarationItem()
{
    const CBlkCollection& blocks = GetBlocks();
    // With no such form, or with several, there is no one amount to take over; the cell is
    // emptied, and an amount typed there goes with it.
    if (blocks.GetBlockCount(BlockKind::Blk117) != 1) {
        Num(ReversedItem).SetEmpty();
        return;
    }
    const auto* older = static_cast<const CBlk021NH_2010*>(blocks.GetBlock(BlockKind::Blk117));
    if (!older)
        return;
    // The set-aside value goes first, since the older form may already have been emptied for the
    // new year and its cell then says nothing about the old one.
    const std::optional<CNum0>& carried = older->CarriedDeclarationItem();
    const CNum& source = carried ? *carried : older->Num(CBlk021NH_2010::DeclarationItem);
    CNum0 item = CNum0Rounded(source);
    // Carries over the state as well as the number, so that an empty item arrives as empty and not
    // as 0.
    if (source.GetState() != ValueState::Valid)
        item.SetStateNoNotify(source.GetState());
    Num(ReversedItem) = item;
}

void CBlk021NH_2011::SyncTaxAccounts()
{
    const CBlkInt& credit = Int(CreditA);
    for (const CellId id : {OpeningTaxAccount, OpeningTaxAccountCopy, ClosingTaxAccount, ClosingTaxAccountCopy})
        Int(id).AssignFrom(credit);
    // Without an account there is no balance to follow. Otherwise the sign is turned: a balance of
    // -12 000 from the previous year is shown as a liability of 12 000.
    if (credit.GetValue() == 0)
        Num(OpeningTaxBalance).SetEmpty();
    else
        Num(OpeningTaxBalance).AssignTruncatedToWhole(-GetBooks().accounts.GetPreviousYearBalance(credit.GetValue()));
}

// Page 2 is computed first because its total is a row of page 1, and the tax liability last
// because it needs the tax on A. Two edits need more than the sums: a new credit account and a new
// dissolution date.
void CBlk021NH_2011::Recalculate(CellId changed)
{
    CheckPostingAccounts(changed);
    if (changed == CreditA)
        SyncTaxAccounts();
    else if (changed == Dissolution)
        UpdateYearLengthFactors();

    // Page 2: the ITP fee.
    Num(TglDeduction).SetTruncatedToWhole(double(Int(Employees).GetValue()) * Int(Months).GetValue() * Num(TglPremium).ToDouble());
    for (const auto& [wages, rate, deduction] : riskRows)
        Num(deduction) = PercentOf(Num(rate), Num(wages));
    // The literal ids are the deductions of riskRows. Premiums of 80 000, TGL of 1 000, risk
    // premiums of 4 000 and an adjustment of 500 give 75 500.
    Num(ItpBeforeUnpaid) = Sum({ItpPremiums}) - Sum({TglDeduction, 1400, 1430, 1680, 1690}) + Sum({RiskAdjustment});
    Num(ItpTotal) = Sum({ItpUnpaid, ItpBeforeUnpaid});
    Num(ItpFee) = Num(ItpTotal);
    // ItpTotal includes the unpaid premiums and goes into base A, so they are taken off again in
    // base B: 6 000 unpaid raises A and lowers B by 6 000.
    Num(ItpFeeUnpaid) = CNum2(0) - Sum({ItpUnpaid});

    // Page 1: the deduction of the opening provision, the bases and the taxes.
    Num(ProvisionDeduction)
        .SetTruncatedToWhole(Num(OpeningProvision).ToDouble() * Num(YieldRate).ToDouble() * Num(YearShare).ToDouble() * 0.0001);
    // Rate and year share are both percentages, which is why the provision's deduction above uses
    // 0.0001: 1 000 000 at 3 and 85 gives 25 500.
    const CNum2 deducted = Sum(deductedFromA);
    Num(TotalBase) = Sum(baseA) - deducted + Sum(baseB);
    Num(TaxBaseA) = Sum(baseA) - deducted;
    Num(TaxBaseB) = Sum(baseB);
    Num(TaxA) = NoNegativeTax(PercentOf(Num(TaxRate), Num(TaxBaseA)));
    // B's tax keeps its sign, unlike A's. A base of -8 000 at 25 % gives -2 000, which lowers both
    // the total tax and the declaration item.
    Num(TaxB) = PercentOf(Num(TaxRate), Num(TaxBaseB));
    // The page splits the total into the taxes on A and B, each cut to whole kronor: the total is their sum, so that the split adds
    // up. A whole base below zero has no tax, and where the deductions take A below zero, B's tax is lessened by it in the total.
    if (IsNegative(Num(TotalBase)))
        Num(TotalTax) = 0;
    else if (IsNegative(Num(TaxBaseA)))
        Num(TotalTax) = NoNegativeTax(PercentOf(Num(TaxRate), Num(TotalBase)));
    else
        Num(TotalTax) = NoNegativeTax(Sum({TaxA, TaxB}));
    // The item is the tax on B alone. With A at -20 000, B at 50 000 and a rate of 25 %, the total
    // tax is 7 500 but the item is 12 500.
    Num(DeclarationItem) = Num(TaxB);
    const CNum2 change = Sum({DeclarationItem}) - Sum({ReversedItem});
    // One of the two cells is filled and the other emptied. An item of 10 000 against a reversed
    // one of 12 500 shows a decrease of 2 500; no change at all shows as an increase of 0.
    if (IsNegative(change)) {
        Num(ItemDecrease) = CNum2(0) - change;
        Num(ItemIncrease).SetEmpty();
    } else {
        Num(ItemIncrease) = change;
        Num(ItemDecrease).SetEmpty();
    }

    // The tax liability account.
    if (const int account = Int(CreditA).GetValue(); account != 0)
        Num(OpeningTaxBalance).AssignTruncatedToWhole(-GetBooks().accounts.GetPreviousYearBalance(account));
    else
        Num(OpeningTaxBalance).AssignTruncatedToWhole(CNum2(0));
    // The year's tax on the liability account is that of base A; the tax on B goes by way of the
    // declaration item.
    Num(PayrollTax) = Num(TaxA);
    // Payments are entered in TaxChange with a minus sign: 30 000 at the opening, 28 000 for the
    // year and -30 000 paid leave 28 000.
    Num(ClosingTaxBalance) = Sum({OpeningTaxBalance, PayrollTax, TaxChange});
    SendPayrollTaxToTaxCalculation(true);
}

void CBlk021NH_2011::SendPayrollTaxToTaxCalculation(bool recalculate) const
{
    // The namespace picks the shared function, which this method's own name would otherwise hide.
    pension::SendPayrollTaxToTaxCalculation(*this, Num(PayrollTax), recalculate);
}

// The estimated tax liability against its accounts, then the declaration item's tax against its own.
LedgerDifferences CBlk021NH_2011::GetLedgerDifference()
{
    // The closing balance is compared, not the year's tax, because the account also holds the
    // opening liability and the changes.
    constexpr PostingPair pairs[] = {{ClosingTaxBalance, CreditA, DebitA}, {TaxB, CreditB, DebitB}};
    return PostingDifferences(*this, pairs);
}

void CBlk021NH_2011::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
    CheckAppendixAgainstLedger(findings, *this);
    CheckPayrollTaxAppendixType(findings, *this);
    // Sets the form against the Fora appendix, from which the Propose button can fetch its
    // amounts.
    CheckPayrollTaxAgainstForaAppendix(findings, *this);
}

// Row 17 of the new year deducts this year's negative base, and this year's declaration item becomes the reversed one.
void CBlk021NH_2011::ClearForNewYear()
{
    // Both carried amounts are copied before any cell is emptied.
    const CNum2 negativeBase = NegativeBaseCarried(Num(TotalBase));
    const CNum2 item = Num(DeclarationItem);
    CBlkData2::ClearForNewYear();
    ClearCells({Period, PeriodText, PageTwoYear, Employees, Months});
    Date(OpeningDate).Clear();
    Date(Dissolution).Clear();
    for (const auto& [id, cell] : GetCells()) {
        // The tax liability's opening, tax and closing cells are spared along with the accounts;
        // TaxChange is emptied, since each year's payments are typed anew.
        const bool kept = IsPostingAccount(id) || id == OpeningTaxBalance || id == PayrollTax || id == ClosingTaxBalance || id < Period ||
                          id >= HeaderCell::PreparedBy;
        // The loop takes number cells alone, so the dates, the texts and the header copy are
        // emptied by statements of their own.
        if (!kept && IsNumberType(cell->GetType()))
            cell->Clear();
    }
    for (const CellId text : riskTexts.texts)
        Text(text) = QString();
    for (const CellSpec& spec : HeaderCopyCells(HeaderCopy))
        Cell(spec.id).Clear();
    // Both cells are among those the loop empties, so they are written after it.
    Num(LastYearNegative) = negativeBase;
    Num(ReversedItem) = item;
    // Comes last, when the form already stands emptied for the new year.
    TellMissingRatesOfYear();
}

std::vector<CBlkData2::TaxExportAmount> CBlk021NH_2011::GetTaxExportAmounts() const
{
    // One row is exported, with the code chosen by company type and by the sign of base A; a base
    // of 0 counts as not negative. The amount keeps its sign: a partnership with a base of -5 000
    // gets code 1.2 and -5 000.
    const CBlkNum& base = Num(TaxBaseA);
    const bool negative = IsNegative(base);
    QString code;
    switch (GetBooks().company.KundTyp) {
    case CompanyType::Partnership: code = negative ? u"1.2"_s : u"1.1"_s; break;
    case CompanyType::NonProfit: code = negative ? u"1.4"_s : u"1.3"_s; break;
    default: code = negative ? u"1.5"_s : u"1.4"_s; break;
    }
    return {{code, base}};
}
