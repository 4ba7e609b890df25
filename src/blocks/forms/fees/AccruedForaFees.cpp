/*
 * Settles premiums page by page against preliminary payments, books each result as debt or
 * receivable for insurance and pension, and carries it on to an accrual page and the year's change
 * of the declaration item. A form description lists the cells, rows, accounts and rate years, and
 * a derived class supplies the accrual sums and the stored consent. Closing data runs from
 * RefreshPeriodTexts through UpdateRatesFromSettings to Recalculate, which settles the pages
 * before it sums the accrual page. Tick boxes steer the result: one ties the rates to the rate
 * file, others count the pension premiums with the insurances.
 */
#include "blocks/forms/fees/AccruedForaFees.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

#include <algorithm>

using namespace fora;

namespace {

// The rates are locked while they follow the rate file.
constexpr QStringView foraRemedy = u"Ta bort markeringen vid \"Uppdatera procentsatser\" och ange satsen enligt fakturan eller avtalet.";

// Shared by the label table and the cells of rowFiveTexts, so a warning about the rate names the
// row as the form shows it.
constexpr QStringView rowFiveLabel = u"AGB, arbetare lönedelar upp till 7,5 pbb";
constexpr QStringView k2Warning = u"Denna sida ska inte användas i K2-vallkor. Vill du ändå använda sidan?";
constexpr double baseAmountLimit = 7.5;
constexpr int percent = 100;
constexpr int rateDecimals = 4;
constexpr int longText = 200;

// Two rule sets count as K2, and both the note and the question before an edit go through this
// test.
bool IsK2(const Books& books)
{
    return books.closing.framework == RuleSet::K2 || books.closing.framework == RuleSet::K2AnnualAccounts;
}

bool Contains(std::span<const CellId> ids, CellId id)
{
    return std::ranges::find(ids, id) != ids.end();
}

// An amount whose state is not Valid answers false just as 0 does, so a caller that must tell the
// two apart has to look at the state as well, as Settle does.
bool IsNonZero(const CNum& amount)
{
    return amount.GetState() == ValueState::Valid && amount != 0;
}

// The printed labels of the premium table's rows; the rows whose label is typed have none here.
constexpr QStringView foraRowLabels[foraRows] = {u"TFA, tjänstemän",
                                                 u"AGB, tjänstemän",
                                                 u"AGS, arbetare lönedelar upp till 7,5 pbb",
                                                 u"TGL, arbetare lönedelar upp till 7,5 pbb",
                                                 rowFiveLabel,
                                                 u"TFA, arbetare",
                                                 u"Omst.förs. medlemsföretag, arbetare upp till 7,5 pbb",
                                                 u"Omst.förs. hängavtal, arbetare upp till 7,5 pbb",
                                                 u"Omst.förs., arbetare annat förbund upp till 7,5 pbb",
                                                 u"Avtalspension SAF-LO för lönedelar under 7,5 ibb",
                                                 u"Avtalspension SAF-LO för lönedelar över 7,5 ibb",
                                                 u"Premiebefrielseförsäkring, lönedelar upp till 7,5 ibb",
                                                 u"",
                                                 u"Trygghetsrådet, medlem Svenskt Näringsliv",
                                                 u"Trygghetsrådet, hängavtal tj-förbund",
                                                 u"Extrapension EIO-Svenska elektrikerförbundet",
                                                 u"Extrapension EFA-Svenska elektrikerförbundet",
                                                 u"Extrapension EGA-Svenska elektrikerförbundet",
                                                 u"Extrapension Målareförbundet",
                                                 u"",
                                                 u"",
                                                 u""};

} // namespace

AccruedForaFees::AccruedForaFees(const BlockSetup& setup, const FeeForm& feeForm) : CBlkData2(setup), form(feeForm)
{
    // Covers the cells that the form description lists. Tick boxes for paid premiums and the
    // carried item are left to the derived constructor, as in PremiumAccrualFees.
    DeclareFormCells();
}

// Every page's premium table, the settlement pages, the base amounts and the header copies. The accrual page's totals are
// declared by each kind.
void AccruedForaFees::DeclareFormCells()
{
    // Wages go at the new year on every row. A rate goes when its row is Typed, unless the form
    // keeps typed rates.
    for (const PremiumPage& page : form.pages) {
        for (const PremiumRow& row : page) {
            const CellSpec rateCell = cell::Decimal(row.rate, rateDecimals);
            DeclareCells({cell::Whole(row.wages).ClearedAtNewYear(),
                          row.source == RateSource::Typed && !form.keepsTypedRates ? rateCell.ClearedAtNewYear() : rateCell,
                          cell::Whole(row.premium).Computed()});
        }
    }
    for (const SettlementPage* page : form.settlements) {
        DeclareCells({cell::Text(page->period).ClearedAtNewYear(), cell::Text(page->totalText).Computed(),
                      cell::Whole(page->total).Computed(), cell::Text(page->prepaidInsuranceText).Computed(),
                      cell::Whole(page->prepaidInsurance).ClearedAtNewYear(), cell::Text(page->prepaidPensionText).Computed(),
                      cell::Whole(page->prepaidPension).ClearedAtNewYear(), cell::Whole(page->settlement).Computed()});
        for (const BookingRow* row : {&page->debtInsurance, &page->debtPension, &page->receivableInsurance, &page->receivablePension})
            DeclareCells({cell::Whole(row->amount).Computed()});
        // A form whose labels do not change has no label cells.
        for (const CellId label :
             {page->prepaidInsuranceLabel, page->prepaidPensionLabel, page->prepaidPensionMark, page->debtInsurance.label,
              page->debtInsurance.mark, page->debtPension.label, page->debtPension.mark, page->receivableInsurance.label,
              page->receivableInsurance.mark, page->receivablePension.label, page->receivablePension.mark})
            if (label != noCell)
                DeclareCells({cell::Text(label, longText).Computed()});
    }
    // The accounts of page 1 are typed; the later pages show copies, which are stored as they are.
    for (const CellId account : form.checkedAccounts) {
        // A copied account is read-only, since typing there would part it from its source;
        // CopyAccounts keeps the two alike.
        const bool copied =
            std::ranges::any_of(form.copiedAccounts, [account](const CopiedAccount& copy) { return copy.target == account; });
        DeclareCells({copied ? cell::Account(account).ReadOnly() : cell::Account(account)});
    }
    for (const BaseAmounts& base : form.baseAmounts)
        DeclareCells({cell::Text(base.heading, longText).ReadOnly(), cell::Whole(base.priceBase).ReadOnly(),
                      cell::Whole(base.priceLimit).ReadOnly(), cell::Whole(base.incomeBase).ReadOnly(),
                      cell::Whole(base.incomeLimit).ReadOnly()});
    for (const HeaderCopy& copy : form.headerCopies)
        DeclareCells({cell::Text(copy.company, 80).Computed(), cell::Text(copy.status).Computed(), cell::Date(copy.date).Computed(),
                      cell::Long(copy.page, 9999).Computed(), cell::Text(copy.number).Computed(), cell::Text(copy.title, 80).Computed(),
                      cell::Text(copy.previousCaption).Computed(), cell::Whole(copy.previous).Computed(),
                      cell::Text(copy.balanceCaption).Computed(), cell::Whole(copy.balance).Computed(),
                      cell::Long(copy.account, 9999).Computed()});
    // The row's label is no value of the file: a form read from one shows it as a new one does.
    for (const CellId id : form.rowFiveTexts) {
        DeclareCells({cell::Text(id).Computed()});
        Text(id) = rowFiveLabel;
    }
    for (const CellId id : form.freeTexts)
        DeclareCells({cell::Text(id).ClearedAtNewYear()});
    DeclareCells({cell::Check(form.settingsRates)});
    if (form.k2Note)
        DeclareCells({cell::Text(K2Note, longText).Computed()});
    for (const CellId change : {form.increase, form.decrease})
        if (change != noCell)
            DeclareCells({cell::Whole(change).Computed()});
}

// A new appendix takes its rates from the rate file and proposes the one account of each base account.
void AccruedForaFees::OnCreated()
{
    // Ticked before RefreshPeriodTexts and RatesFromFile, both of which take nothing from the rate
    // file while the box is unticked.
    Check(form.settingsRates) = true;
    const CKontoHanterare& accounts = GetBooks().accounts;
    // The form must have at least one settlement page. Its account cells take the proposals, for
    // an insurance debt an account of 7571 in debit and one of 2951 in credit.
    const SettlementPage& first = *form.settlements.front();
    const std::pair<CellId, int> proposals[] = {
        {first.debtInsurance.debit, 7571},     {first.debtInsurance.credit, 2951},      {first.debtPension.debit, 7572},
        {first.debtPension.credit, 2959},      {first.receivableInsurance.debit, 1689}, {first.receivableInsurance.credit, 7571},
        {first.receivablePension.debit, 1688}, {first.receivablePension.credit, 7572},
    };
    for (const auto& [id, base] : proposals)
        accounts.FillUniqueAccountOfBaseAccount(Int(id), base);
    // Copied after the proposals, so the targets start with the accounts just filled in.
    for (const auto& [target, source] : form.copiedAccounts)
        Int(target) = Int(source);
    RefreshPeriodTexts();
    if (GetContext().readingVersion < 0)
        TellMissingRates(*this, RatesFromFile(), foraRemedy);
}

// Must name the same constants and years as UpdateRatesFromSettings reads, or a rate that the file
// lacks goes unreported. Zero and Typed rows are left out, as nothing is read for them.
std::vector<RateOfYear> AccruedForaFees::RatesFromFile() const
{
    std::vector<RateOfYear> read;
    if (!Check(form.settingsRates))
        return read;
    for (const auto& [page, year] : form.rates)
        for (const PremiumRow& row : page)
            if (row.source == RateSource::Constant)
                read.push_back({row.constant, YearOf(year)});
    // The base amounts that give the limits of 7,5 of them.
    for (const BaseAmounts& base : form.baseAmounts)
        for (const Constant constant : {Constant::PriceBaseAmount, Constant::IncomeBaseAmount})
            read.push_back({constant, YearOf(base.year)});
    const std::vector<RateOfYear> others = OtherRatesFromFile();
    read.insert(read.end(), others.begin(), others.end());
    return read;
}

void AccruedForaFees::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    // When readingVersion is zero or more, the base class's header is all that is refreshed, and
    // the block's own rates and period texts stay.
    if (GetContext().readingVersion >= 0)
        return;
    if (GetBooks().closing.IsFiscalYearChanged()) {
        // The fiscal year changed in the basic data: the new year's rates are named as those of a new form.
        RefreshPeriodTexts();
        // UpdateRatesFromSettings leaves the rates of a locked closing as they are, so there is
        // nothing new to name.
        if (!GetBooks().closing.IsLocked(LockScope::Closing))
            TellMissingRates(*this, RatesFromFile(), foraRemedy);
    } else
        UpdateRatesFromSettings();
}

void AccruedForaFees::RefreshHeader()
{
    // The base class goes first, here and in the two methods below, because the later pages copy
    // the header cells that it sets.
    CBlkData2::RefreshHeader();
    CopyHeaderToPages();
}

void AccruedForaFees::SetAppendixNumberText(const QString& text)
{
    CBlkData2::SetAppendixNumberText(text);
    CopyHeaderToPages();
}

void AccruedForaFees::UpdateStatusText()
{
    CBlkData2::UpdateStatusText();
    CopyHeaderToPages();
}

// Later pages number on from the header; a page without a number leaves theirs empty.
void AccruedForaFees::CopyHeaderToPages()
{
    const CBlkInt& pageNumber = Int(HeaderCell::PageNumber);
    const CBlkInt& account = Int(HeaderCell::Account);
    int later = 0;
    for (const HeaderCopy& copy : form.headerCopies) {
        // Counts the later pages in the order of headerCopies: with page number 3 in the header
        // they get 4, 5 and so on.
        ++later;
        Text(copy.company) = Text(HeaderCell::Company);
        Text(copy.status) = Text(HeaderCell::Status);
        Date(copy.date) = Date(HeaderCell::ClosingDate);
        if (pageNumber.IsEmpty() || pageNumber.GetValue() < 0)
            Int(copy.page).SetEmpty();
        else
            Int(copy.page) = pageNumber.GetValue() + later;
        Text(copy.number) = Text(HeaderCell::AppendixNumber);
        Text(copy.title) = Text(HeaderCell::Title);
        Text(copy.previousCaption) = Text(HeaderCell::PreviousBalanceCaption);
        Text(copy.balanceCaption) = Text(HeaderCell::BalanceCaption);
        // Emptiness is copied as such, so a header without an account does not put a number on the
        // later pages.
        if (account.IsEmpty())
            Int(copy.account).SetEmpty();
        else
            Int(copy.account) = account.GetValue();
    }
}

bool AccruedForaFees::SetCellText(CellId id, const QString& text, Edit edit)
{
    const bool stored = CBlkData2::SetCellText(id, text, edit);
    // A text that was not stored must not reach the copies, and kinds of edit other than Modified
    // leave them with their own values.
    if (stored && edit == Edit::Modified)
        CopyAccounts(id);
    return stored;
}

void AccruedForaFees::CopyAccounts(CellId source)
{
    // The loop goes on after a match, since one source may have several targets.
    for (const CopiedAccount& copy : form.copiedAccounts) {
        if (copy.source != source)
            continue;
        if (Int(source).IsEmpty())
            Int(copy.target).SetEmpty();
        else
            Int(copy.target) = Int(source).GetValue();
    }
}

// The accrual page holds accrued holiday pay, which a K2 closing leaves out: its first edit in a run of the program asks.
bool AccruedForaFees::ConfirmEdit(CellId id)
{
    if (!CBlkData2::ConfirmEdit(id))
        return false;
    // The question needs four things at once: a form with the K2 note, a K2 closing, no consent so
    // far, and a cell among the accrual page's inputs. When one is lacking the edit passes.
    if (!form.k2Note || !IsK2(GetBooks()) || K2Consent() || !IsAccrualInput(id))
        return true;
    if (PMessageBoxQuestion(k2Warning, u"Fortsätt;Avbryt", 1, 2) != 1)
        return false;
    // A yes is stored and ends the questions; a no stores nothing, so the next edit of such a cell
    // asks again.
    K2Consent() = true;
    return true;
}

// The free texts of the accrual page are those whose ids follow its first wage cell.
bool AccruedForaFees::IsAccrualInput(CellId id) const
{
    // The test for an empty page must stand before front(), which is undefined without rows. A
    // free text with an id below the first wage cell belongs to another page and raises no
    // question.
    if (id == form.carriedItem || (Contains(form.freeTexts, id) && !form.accrualPage.empty() && id > form.accrualPage.front().wages))
        return true;
    return std::ranges::any_of(form.accrualPage, [id](const PremiumRow& row) { return row.wages == id || row.rate == id; });
}

// A premium is a share of the wages: a rate above 100 % is kept as typed, and named.
void AccruedForaFees::OnCellChanged(CellId id)
{
    CBlkData2::OnCellChanged(id);
    for (const PremiumPage& page : form.pages)
        for (size_t row = 0; row < page.size(); ++row) {
            if (page[row].rate != id)
                continue;
            const CNum& rate = Num(id);
            // Compared in millionths, so exactly 100 passes and 100,0001 is named. A rate that is
            // not valid is passed over here.
            if (rate.GetState() != ValueState::Valid || rate.Millionths() <= CNum2(percent).Millionths())
                return;
            // The labels go by row index and fit a table of exactly foraRows rows. On a page of
            // another size, or on a row without a printed label, the position counted from 1 is
            // used: index 12 becomes "rad 13".
            const QStringView label = page.size() == foraRows ? foraRowLabels[row] : QStringView();
            const QString name = label.isEmpty() ? Format(u"rad %d", int(row) + 1) : Format(u"\"%s\"", label);
            PMessageBoxWarning(Format(u"Procentsats för %s: %s %% är mer än hela lönesumman. Procentsatsen får vara högst %d %%.", name,
                                      Cell(id).GetDisplayText(), percent));
            return;
        }
}

void AccruedForaFees::OnCellFocused(CellId id)
{
    if (Contains(form.checkedAccounts, id))
        FollowAccount(Int(id).GetValue());
}

QString AccruedForaFees::GetK2HolidayPayNote(const Books& books)
{
    // The empty text outside K2 also blanks a note that an earlier choice of rule set left in the
    // cell.
    return IsK2(books) ? QStringLiteral("För K2-vallkor ska inte upplupen semesterlöneskuld vara med i beräkningen.") : QString();
}

// Turns a rate's place in the fiscal year into a calendar year. End goes by the end of the fiscal
// year and ClosingDate by periodEnd, which are separate dates; ClosingDate leaves the switch and
// takes the last return.
int AccruedForaFees::YearOf(RateYear year) const
{
    const FiscalYear& fiscal = GetBooks().closing.ThisYear();
    switch (year) {
    case RateYear::Start: return fiscal.start.GetYear();
    case RateYear::End: return fiscal.end.GetYear();
    case RateYear::ClosingDate: break;
    }
    return fiscal.periodEnd.GetYear();
}

void AccruedForaFees::RefreshPeriodTexts()
{
    const FiscalYear& fiscal = GetBooks().closing.ThisYear();
    const int start = fiscal.start.GetYear();
    // CheckSettledYears chooses its last date in the same way; the two must agree for the closing
    // check to cover the periods printed here.
    const CPDate last = form.periodsEndAtClosingDate ? fiscal.periodEnd : fiscal.end;
    // A broken year has a page of its own for the months of the calendar year in which it ends.
    for (size_t index = 0; index < form.settlements.size(); ++index) {
        const SettlementPage& page = *form.settlements[index];
        // A fiscal year from 1 September 2023 to 31 August 2024 gives the first page all of 2023
        // and a later page 1 January to 31 August 2024. The first page shows the whole calendar
        // year even when the fiscal year begins late in it.
        Text(page.period) = index == 0 ? Format(u"%D - %D", CPDate(start, 1, 1), CPDate(start, 12, 31))
                                       : Format(u"%D - %D", CPDate(last.GetYear(), 1, 1), last);
    }
    // Recalculate copies the texts too, but UpdateRatesFromSettings returns before it on a locked
    // closing, and the copies would then lag behind the periods.
    CopyPeriodTexts();
    UpdateRatesFromSettings();
}

void AccruedForaFees::UpdateRatesFromSettings()
{
    // The note and the row label come before the lock test, so they are refreshed on a locked
    // closing as well.
    ShowK2Note();
    for (const CellId id : form.rowFiveTexts)
        Text(id) = rowFiveLabel;
    if (GetBooks().closing.IsLocked(LockScope::Closing))
        return;
    const CConstantHandler& rates = GetBooks().rates;
    for (const BaseAmounts& base : form.baseAmounts) {
        const int year = YearOf(base.year);
        Text(base.heading) = Format(u"År %d", year);
        // The heading follows the year even with the box unticked, while the base amounts then
        // stay as typed.
        if (!Check(form.settingsRates))
            continue;
        // File values are scaled by 100 for base amounts as for rates, so 573 becomes 57 300.
        for (const auto& [amount, constant] :
             {std::pair{base.priceBase, Constant::PriceBaseAmount}, {base.incomeBase, Constant::IncomeBaseAmount}})
            Num(amount).SetFromDouble(rates.GetValue(constant, year) * percent);
    }
    if (Check(form.settingsRates)) {
        for (const auto& [page, year] : form.rates) {
            for (const PremiumRow& row : page) {
                // A file value of 0,0365 becomes 3,65. Typed rows match neither branch and keep
                // what was entered.
                if (row.source == RateSource::Constant)
                    Num(row.rate).SetFromDouble(rates.GetValue(row.constant, YearOf(year)) * percent);
                else if (row.source == RateSource::Zero)
                    Num(row.rate) = 0;
            }
        }
        UpdateOtherRates();
    }
    // Runs with the box unticked too, since the callers rely on it to bring the sums up to date.
    Recalculate(wholeBlock);
}

void AccruedForaFees::LockSettingRates()
{
    // Ticking disables the Constant and Zero rates and the form's further listed cells, unticking
    // opens them. Typed rates are not touched.
    const bool fromSettings = Check(form.settingsRates);
    for (const auto& [page, year] : form.rates)
        for (const PremiumRow& row : page)
            if (row.source != RateSource::Typed)
                EnableCell(row.rate, !fromSettings);
    for (const CellId id : form.lockedWithSettingsRates)
        EnableCell(id, !fromSettings);
}

// With the premiums paid when the tax return is filed, the pensions are deductible this year and count with the insurances.
void AccruedForaFees::ApplyDeclarationTimeLabels()
{
    // A form without this box keeps its labels and its separate pension amounts, and IsPaid
    // answers false for it.
    if (form.paidPremiums == noCell)
        return;
    const bool paid = IsPaid();
    const auto either = [paid](QStringView on, QStringView off) { return (paid ? on : off).toString(); };
    for (const SettlementPage* page : form.settlements) {
        const std::pair<CellId, QString> labels[] = {
            {page->prepaidInsuranceLabel, either(u"Avgår prel inbetalda premier", u"Avgår prel inbetalda försäkr AGS,TGL,TFA etc")},
            {page->prepaidPensionLabel, either(u"", u"Avgår prel inbetalt avtalspension/premiebefrielse")},
            {page->debtInsurance.label, either(u"Summa skuld Fora", u"Summa skuld Fora försäkringsavg")},
            {page->debtPension.label, QStringLiteral("Summa skuld avtalspens Fora deklarationspost")},
            {page->receivableInsurance.label, either(u"Summa fordran Fora", u"Summa fordran Fora försäkringsavg")},
            {page->receivablePension.label, QStringLiteral("Summa fordran avtalspens Fora deklarationspost")},
            {page->prepaidPensionMark, either(u"", u"1)")},
            {page->debtPension.mark, either(u"", u"2)")},
            {page->receivablePension.mark, either(u"", u"2)")},
        };
        for (const auto& [label, text] : labels)
            if (label != noCell)
                Text(label) = text;
        // The pension is part of the insurance sum now, so its prepayment is emptied before Settle
        // can subtract it. Unticking the box does not bring the amount back.
        if (paid)
            Num(page->prepaidPension).SetEmpty();
    }
    for (const CellId id : form.lockedWithPaidPremiums)
        EnableCell(id, !paid);
}

void AccruedForaFees::CopyPeriodTexts()
{
    const bool paid = IsPaid();
    for (const SettlementPage* page : form.settlements) {
        const QString& period = Text(page->period);
        Text(page->totalText) = period;
        Text(page->prepaidInsuranceText) = period;
        // Blank together with the label and the amount of the pension prepayment, which the paid
        // premiums make empty.
        Text(page->prepaidPensionText) = paid ? QString() : period;
    }
}

// 7,5 base amounts follow the base amount, also one typed while the rates do not come from the rate file.
void AccruedForaFees::ShowBaseAmountLimits()
{
    for (const BaseAmounts& base : form.baseAmounts) {
        for (const auto& [amount, limit] : {std::pair{base.priceBase, base.priceLimit}, {base.incomeBase, base.incomeLimit}}) {
            // An empty base amount leaves the limit empty and not 0. One of 57 300 gives 429 750.
            if (Num(amount).IsEmpty())
                Num(limit).SetEmpty();
            else
                Num(limit).SetFromDouble(Num(amount).ToDouble() * baseAmountLimit);
        }
    }
}

void AccruedForaFees::CheckAccounts()
{
    // An account of 0 counts as not chosen and is not checked.
    for (const CellId id : form.checkedAccounts)
        if (Int(id).GetValue() != 0)
            CheckAccountCell(id);
}

bool AccruedForaFees::IsPaid() const
{
    // The test for noCell stands first, so Check is not asked for a cell that the form lacks.
    return form.paidPremiums != noCell && Check(form.paidPremiums);
}

void AccruedForaFees::ShowK2Note()
{
    if (form.k2Note)
        Text(K2Note) = GetK2HolidayPayNote(GetBooks());
}

// Every edit checks the accounts again, except that of a premium, which the block itself sets.
void AccruedForaFees::Recalculate(CellId changed)
{
    ShowK2Note();
    if (changed == wholeBlock)
        CopyHeaderToPages();
    CheckAccounts();
    LockSettingRates();
    // Must come before the pages are settled: with premiums marked as paid it empties the pension
    // prepayment, which Settle reads.
    ApplyDeclarationTimeLabels();
    CopyPeriodTexts();
    ApplyDeclarationTimeLabelsPage2();
    ShowBaseAmountLimits();
    // Ticking the box again replaces the typed rates with the file's: those that it lacks become 0, which the user is told.
    if (changed == form.settingsRates) {
        // Ends in a nested Recalculate(wholeBlock) unless the closing is locked. That call does
        // not enter this branch, and the steps below then run again on the new rates. After
        // unticking, RatesFromFile is empty and no rate is named.
        UpdateRatesFromSettings();
        TellMissingRates(*this, RatesFromFile(), foraRemedy);
    }

    // The pages are settled first because the accrual page's totals build on what each of them
    // carries over.
    std::vector<Settled> settled;
    for (const SettlementPage* page : form.settlements)
        settled.push_back(Settle(*page));
    ComputePremiums(form.accrualPage);
    SumAccrualPage(settled);
}

// Rate times wages, in per cent, to whole kronor half away from zero.
void AccruedForaFees::ComputePremiums(const PremiumPage& page)
{
    // A rate of 1,5 on wages of 10 100 gives 151,5, stored as 152. The product is formed in double
    // and rounded once, when the cell is set.
    for (const PremiumRow& row : page)
        Num(row.premium).SetFromDouble(Num(row.rate).ToDouble() * Num(row.wages).ToDouble() / percent);
}

// Adds the premium cells, already rounded, so ComputePremiums must have run for the page. A row
// that is not marked Insurance counts as pension.
std::pair<CNum2, CNum2> AccruedForaFees::SumPremiums(const PremiumPage& page) const
{
    CNum2 insurance = 0, pension = 0;
    for (const PremiumRow& row : page)
        (row.sum == PremiumSum::Insurance ? insurance : pension) += Num(row.premium);
    return {insurance, pension};
}

// Fills the accrual page's own sums from its premiums. With 5 000 insurance and 8 000 pension the
// total is 13 000 either way; when the premiums are paid, the insurance cell holds all 13 000 and
// the pension cell is empty.
void AccruedForaFees::SumAccrualPremiums(const AccrualTotals& totals)
{
    const auto [insurance, pension] = SumPremiums(form.accrualPage);
    Num(totals.insurance) = insurance;
    Num(totals.pension) = pension;
    if (Check(form.accrualPaidPremiums)) {
        Num(totals.insurance) = insurance + pension;
        Num(totals.pension).SetEmpty();
    }
    Num(totals.total) = Sum({totals.insurance, totals.pension});
    // The debt cells hold copies, which remain when FinishAccrualPage clears the two cells they
    // are taken from.
    Num(totals.insuranceDebt) = Num(totals.insurance);
    Num(totals.pensionDebt) = Num(totals.pension);
}

void AccruedForaFees::DeclareAccrualPage(const AccrualPage& page)
{
    const AccrualTotals& premiums = page.premiums;
    for (const CellId id : {premiums.total, premiums.insurance, premiums.pension, premiums.insuranceDebt, premiums.pensionDebt,
                            page.totalInsurance, page.totalPension, page.totalDebt, page.declarationItem})
        DeclareCells({cell::Whole(id).Computed()});
    // The last label is included. ApplyAccrualTotalLabels writes six consecutive cells from
    // firstLabel, so the range must reach at least firstLabel + 5.
    for (CellId label = page.firstLabel; label <= page.lastLabel; ++label)
        DeclareCells({cell::Text(label, longText).Computed()});
}

void AccruedForaFees::ApplyAccrualTotalLabels(const AccrualPage& page)
{
    const bool paid = Check(form.accrualPaidPremiums);
    // Four of the six labels go blank when the premiums are paid, as FinishAccrualPage then clears
    // the separate insurance and pension sums.
    const auto unlessPaid = [paid](QStringView text) { return paid ? QString() : text.toString(); };
    const CellId first = page.firstLabel;
    Text(first) = unlessPaid(u"Summa skuld/fordran Fora försäkringsavgifter");
    Text(first + 1) = unlessPaid(u"Summa skuld/fordran Fora avtalspension, deklarationspost");
    Text(first + 2) = paid ? u"Summa skuld Fora" : u"Summa skuld Fora försäkringsavg";
    Text(first + 3) = u"Summa skuld Fora avtalpens. dekl.post";
    Text(first + 4) = unlessPaid(u"Total skuld (+) / fordran (-) försäkringsavgift");
    Text(first + 5) = unlessPaid(u"Total skuld (+) / fordran (-) pensionsavgift");
}

// Belongs at the end of the summing, since the cells that it clears are terms of the page's
// totals; cleared earlier, they would be missing from totalDebt.
void AccruedForaFees::FinishAccrualPage(const AccrualPage& page)
{
    SplitDeclarationChange(page.declarationItem);
    if (Check(form.accrualPaidPremiums))
        ClearCells({page.premiums.insurance, page.premiums.pension, page.totalInsurance, page.totalPension});
}

// An increase of the declaration item is a cost that is not deductible this year, a decrease an income that is not taxable.
void AccruedForaFees::SplitDeclarationChange(CellId declarationItem)
{
    CBlkNum& increase = Num(form.increase);
    // An item of 12 000 against 10 000 carried gives an increase of 2 000. An item of 8 000 gives
    // -2 000, which moves to the decrease as 2 000 and empties the increase. No change stays as 0
    // in the increase, and an invalid difference stays there too.
    increase = Sum({declarationItem}) - Sum({form.carriedItem});
    if (increase.GetState() == ValueState::Valid && increase < 0) {
        Num(form.decrease) = -CNum2(increase);
        increase.SetEmpty();
    } else {
        Num(form.decrease).SetEmpty();
    }
}

// Puts a net on one side and empties the other, so no amount from an earlier calculation remains.
// A net of 3 000 is a debt of 3 000, one of -3 000 a receivable of 3 000. Zero goes to the
// receivable side, as does a net that is not valid.
void AccruedForaFees::Split(const CNum2& net, CellId debt, CellId receivable)
{
    if (net.GetState() == ValueState::Valid && net > 0) {
        Num(debt) = net;
        Num(receivable).SetEmpty();
    } else {
        CNum2 negated;
        CNum::Negate(net, negated);
        Num(receivable) = negated;
        Num(debt).SetEmpty();
    }
}

// Computes one page and returns its nets together with what the accrual page is to take over.
// Premiums of 20 000 insurance and 30 000 pension with 25 000 and 28 000 prepaid settle at -3 000:
// an insurance receivable of 5 000 and a pension debt of 2 000.
AccruedForaFees::Settled AccruedForaFees::Settle(const SettlementPage& page)
{
    ComputePremiums(page.premiums);
    auto [insurance, pension] = SumPremiums(page.premiums);
    const bool paid = IsPaid();
    // Paid premiums are one sum: 20 000 and 30 000 become 50 000 insurance, and the pension is
    // empty, not 0.
    if (paid) {
        insurance += pension;
        pension = CNum2::Empty();
    }
    Num(page.total) = pension + insurance;
    Num(page.settlement) = Sum({page.total}) - Sum({page.prepaidInsurance}) - Sum({page.prepaidPension});
    const CNum2 netInsurance = insurance - Sum({page.prepaidInsurance});
    const CNum2 netPension = pension - Sum({page.prepaidPension});

    const CBlkNum& settlement = Num(page.settlement);
    const CellId bookings[] = {page.debtInsurance.amount, page.receivableInsurance.amount, page.debtPension.amount,
                               page.receivablePension.amount};
    // Goes by the page as a whole. Nets of 1 000 insurance and -1 000 pension settle at 0, so
    // neither is booked and both carried amounts are 0.
    if (!IsNonZero(settlement)) {
        ClearCells(bookings);
        // A page that settles to exactly nothing leaves nothing to the totals; an invalid one passes its invalid amount on.
        return {.netInsurance = netInsurance,
                .netPension = netPension,
                .carriedInsurance = settlement.GetState() == ValueState::Valid ? CNum2(0) : netInsurance,
                .carriedPension = 0};
    }
    Split(netInsurance, page.debtInsurance.amount, page.receivableInsurance.amount);
    if (paid) {
        ClearCells({page.debtPension.amount, page.receivablePension.amount});
        // Split leaves one of the two insurance cells empty. With paid premiums that one shows 0,
        // so this must follow the split.
        for (const CellId id : {page.debtInsurance.amount, page.receivableInsurance.amount})
            if (Num(id).IsEmpty())
                Num(id) = 0;
    } else {
        Split(netPension, page.debtPension.amount, page.receivablePension.amount);
    }
    return {.netInsurance = netInsurance, .netPension = netPension, .carriedInsurance = netInsurance, .carriedPension = netPension};
}

// A pair is compared only when its amount is something; the balance-sheet account comes first.
LedgerDifferences AccruedForaFees::GetLedgerDifference()
{
    LedgerDifferences differences;
    // A pair's amount is its added cells less its subtracted ones, compared on the pair's own two
    // accounts; the differences gather in one result.
    for (const auto& [added, subtracted, first, second] : form.ledgerPairs) {
        const CNum2 amount = Sum(added) - Sum(subtracted);
        if (IsNonZero(amount))
            GetLedgerDifferenceForAccountPair(differences, GetBooks().accounts, Int(first).GetValue(), Int(second).GetValue(), amount);
    }
    return differences;
}

void AccruedForaFees::CheckSettledYears(CCheckList& findings) const
{
    constexpr YearsLeftOut yearWithoutPage{
        .checkId = 136,
        .group = 153,
        .advice = 59747,
        .heading = u"\tKalenderår utan avräkning av Forapremier.",
        .detail = u"%1: Räkenskapsåret går över kalenderåren %2-%3, och bilagan har ingen sida för avräkningen av %4."};
    const FiscalYear& fiscal = GetBooks().closing.ThisYear();
    const CPDate last = form.periodsEndAtClosingDate ? fiscal.periodEnd : fiscal.end;
    // A form with a single settlement page is not checked, nor is a fiscal year without both
    // dates. With more pages, a fiscal year from 2022 into 2024 leaves 2023 without a page.
    if (form.settlements.size() < 2 || !fiscal.start.HasDate() || !last.HasDate())
        return;
    CheckCalendarYearsLeftOut(findings, *this, fiscal.start.GetYear(), last.GetYear(), {fiscal.start.GetYear(), last.GetYear()},
                              yearWithoutPage);
}

// The change of the declaration item is to stand on the account of the pension receivable's credit side, once the postings agree.
void AccruedForaFees::CheckClosing(CCheckList& findings)
{
    CheckMissingRates(findings, *this, RatesFromFile());
    CheckSettledYears(findings);
    if (!CheckAppendixAgainstLedger(findings, *this))
        return;
    // The first page's account stands for all pages here. When it is 0 there is nothing to compare
    // with.
    const int account = Int(form.settlements.front()->receivablePension.credit).GetValue();
    if (account == 0)
        return;
    const CBlkNum& decrease = Num(form.decrease);
    // A decrease is held as a positive amount and turned for the comparison, 2 000 into -2 000.
    // Without one the increase is used as it stands.
    CheckAppendixAccountDifference(findings, *this, IsNonZero(decrease) ? CNum2(-CNum2(decrease)) : CNum2(Num(form.increase)), account);
}

// Last year's declaration item, from the one older block of the kind that the closing holds: the item it had before the new year
// emptied it, where this run made the new year, else the item that it shows.
void AccruedForaFees::RefreshFromClosingData()
{
    const CBlkCollection& blocks = GetBlocks();
    constexpr CellId olderDeclarationItem = 2210;
    // With no older block, or with several, there is no single source, so the carried item is
    // emptied instead of keeping an earlier value.
    if (blocks.GetBlockCount(form.olderKind) != 1) {
        Num(form.carriedItem).SetEmpty();
    } else if (const CBlkData2* older = blocks.GetBlock(form.olderKind)) {
        // The cast gives null for a block of another class, and the cell is then read instead. If
        // there is neither a kept item nor a numeric cell 2210, the carried item stays as it was.
        const auto* standard = dynamic_cast<const StandardAccrualFees*>(older);
        const CBlkCell* item = older->FindCell(olderDeclarationItem);
        if (standard && standard->DeclarationItemBeforeNewYear())
            Num(form.carriedItem) = CNum0Rounded(*standard->DeclarationItemBeforeNewYear());
        else if (item && IsNumberType(item->GetType()))
            Num(form.carriedItem) = CNum0Rounded(older->Num(olderDeclarationItem));
    }
    // Comes after the carried item is set, because the recalculation inside it forms the increase
    // or decrease from that item.
    RefreshPeriodTexts();
}

// This year's declaration item becomes next year's reversed one (declared so); typed entries go, rates and accounts stay.
void AccruedForaFees::ClearForNewYear()
{
    // Must run before RefreshPeriodTexts: the declaration item has to be carried over before the
    // recalculation replaces it with one formed from the emptied pages.
    CBlkData2::ClearForNewYear();
    RefreshPeriodTexts();
    TellMissingRates(*this, RatesFromFile(), foraRemedy);
}

PremiumAccrualFees::PremiumAccrualFees(const BlockSetup& setup, const PremiumAccrualForm& form)
    : AccruedForaFees(setup, form.fees), version(form)
{
    const FeeForm& fees = form.fees;
    // The form decides whether the ticks for paid premiums go at the new year or carry over into
    // it.
    const auto paidBox = [&form](CellId id) {
        const CellSpec box = cell::Check(id);
        return form.paidBoxesClearedAtNewYear ? box.ClearedAtNewYear() : box;
    };
    // These three are declared without a test for noCell, so a form of this class must have them
    // all.
    DeclareCells({paidBox(fees.paidPremiums), paidBox(fees.accrualPaidPremiums),
                  cell::Whole(fees.carriedItem).AtNewYearTakes(form.accrual.declarationItem)});
    DeclareAccrualPage(form.accrual);
    // The base amounts may be typed while the rates do not come from the rate file.
    for (const CellId id : fees.lockedWithSettingsRates)
        DeclareCells({cell::Whole(id)});
}

// The flag lies outside the block, behind a pointer in the form's record. Blocks whose records
// point to the same flag share one consent, and a const method can hand it out for writing.
bool& PremiumAccrualFees::K2Consent() const
{
    return *version.k2Consent;
}

void PremiumAccrualFees::ApplyDeclarationTimeLabelsPage2()
{
    ApplyAccrualTotalLabels(version.accrual);
    // The accrual page has a paid box of its own, apart from the one that IsPaid reads for the
    // settlement pages.
    const bool paid = Check(Form().accrualPaidPremiums);
    for (const AccrualFootnote& note : version.footnotes)
        Text(note.label) = paid && note.droppedWhenPaid ? QString() : note.text.toString();
}

void PremiumAccrualFees::SumAccrualPage(std::span<const Settled> settled)
{
    const AccrualPage& page = version.accrual;
    // Must come first, as the totals below read the premium and debt cells that it fills.
    SumAccrualPremiums(page.premiums);
    CNum2 carriedInsurance = 0, carriedPension = 0;
    for (const Settled& each : settled) {
        carriedInsurance += each.carriedInsurance;
        carriedPension += each.carriedPension;
    }
    if (version.totals == AccrualTotalsFrom::Carried) {
        // Own premiums of 13 000 and a carried net of -5 000 give 8 000; a positive total is a
        // debt, a negative one a receivable.
        Num(page.totalInsurance) = Sum({page.premiums.insurance}) + carriedInsurance;
        Num(page.totalPension) = Sum({page.premiums.pensionDebt}) + carriedPension;
    } else {
        // Positions in ledgerPairs matter here: 0 and 2 make the insurance total, 1 and 3 the
        // pension total. The form needs at least four pairs, and moving one changes these totals.
        const auto& pairs = Form().ledgerPairs;
        Num(page.totalInsurance) = Sum(pairs[0].added) - Sum(pairs[2].subtracted);
        Num(page.totalPension) = Sum(pairs[1].added) - Sum(pairs[3].subtracted);
    }
    Num(page.totalDebt) = Sum({page.totalInsurance, page.totalPension});
    // Uses the carried pension whichever way the totals were formed. With paid accrual premiums
    // the pension debt is empty, and what the settlement pages carry is left as the item.
    Num(page.declarationItem) = Sum({page.premiums.pensionDebt}) + carriedPension;
    FinishAccrualPage(page);
}
