/*
 * Holds the rules that the pension-tax appendices share, as free functions that keep no state:
 * rates, accounts and fiscal year are reached through the block's books, other appendices through
 * its block collection. Several rates have two functions, one giving the number that a form
 * computes with and a FromFile twin naming what the closing check must find, so a change to one
 * usually needs the same change in the other. "Föreslå" runs from the choice of a source appendix
 * to the copying of its cells. The risk-premium rows get their visibility first and their texts
 * and rates after it.
 */
#include "blocks/forms/pension/PensionShared.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/forms/tax/TaxCalculation.h"
#include "closing/model/Books.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pension {

namespace {

using enum BlockKind;

// The cast is unchecked and relies on kind Blk074 being created as a CBlk074. A null pointer stays
// null through it, which is why both senders test the result.
CBlk074* TaxCalculation(const CBlkData2& sender)
{
    return static_cast<CBlk074*>(sender.GetBlocks().GetBlock(Blk074));
}

constexpr QStringView twoAppendices =
    u"Du har två bilagor av Upplupna avtalade soc avgifter (Fora). För att värden ska kunna hämtas måste du ta bort en av dem.";
constexpr QStringView noAppendix =
    u"Du har inte skapat bilagan Upplupna avtalade soc avgifter (Fora). För att värden ska kunna hämtas måste du först skapa bilagan.";
// clang-format off
constexpr QStringView brokenForCalendar = u"Du har skapat bilagan Upplupna avtalade soc avgifter (Fora) för brutet år och försöker överföra värden till bilagan Särskild löneskatt för kalenderår. För att värden ska kunna hämtas måste bilagorna ha samma räkenskapsår.";
constexpr QStringView calendarForBroken = u"Du har skapat bilagan Upplupna avtalade soc avgifter (Fora) för kalenderår och försöker överföra värden till bilagan Särskild löneskatt för brutet år. För att värden ska kunna hämtas måste bilagorna ha samma räkenskapsår.";
// clang-format on

} // namespace

void SendPayrollTaxToTaxCalculation(const CBlkData2& sender, const CNum& amount, bool recalculate)
{
    if (CBlk074* tax = TaxCalculation(sender))
        tax->TakePensionTaxResult(sender.GetKind(), amount, recalculate);
}

// Takes the same route as the payroll tax but enters 074 through TakePensionTaxBase instead of
// TakePensionTaxResult, so the two senders are not interchangeable.
void SendYieldTaxToTaxCalculation(const CBlkData2& sender, const CNum& amount, bool recalculate)
{
    if (CBlk074* tax = TaxCalculation(sender))
        tax->TakePensionTaxBase(sender.GetKind(), amount, recalculate);
}

ForaChoice ChooseForaAppendix(const CBlkCollection& blocks, YearKind year)
{
    const bool calendar = year == YearKind::Calendar;
    const BlockKind current = calendar ? Blk124 : Blk125, older = calendar ? Blk116 : Blk118;
    const BlockKind otherCurrent = calendar ? Blk125 : Blk124, otherOlder = calendar ? Blk118 : Blk116;
    const int currents = blocks.GetBlockCount(current), olders = blocks.GetBlockCount(older);
    // Several current appendices are accepted, but one older appendix beside them makes the choice
    // ambiguous: 2 current and 0 older give a source, 1 and 1 give the message about two
    // appendices.
    if (currents >= 1 && olders == 0)
        return {.source = blocks.GetBlock(current)};
    // The older form must be there exactly once; two of them fall through to the next test and its
    // message.
    if (olders == 1 && currents == 0)
        return {.source = blocks.GetBlock(older)};
    if (currents > 0 || olders > 0)
        return {.message = twoAppendices.toString()};
    // From here on there is no appendix for the wanted kind of year. The other kind is counted
    // only to tell "none created" from "created for the wrong kind of year".
    if (blocks.GetBlockCount(otherCurrent) == 0 && blocks.GetBlockCount(otherOlder) == 0)
        return {.message = noAppendix.toString()};
    return {.message = (calendar ? brokenForCalendar : calendarForBroken).toString()};
}

bool FetchFromForaAppendix(CBlkData2& block, YearKind year)
{
    const ForaChoice choice = ChooseForaAppendix(block.GetBlocks(), year);
    if (!choice.message.isEmpty()) {
        PMessageBoxInfo(choice.message);
        // A shown message counts as something done, so the result is true although no cell has
        // changed.
        return true;
    }
    if (!choice.source)
        return false;
    const CBlkData2& fees = *choice.source;
    for (const auto& [cell, added, subtracted] : ForaTransfersFrom(fees)) {
        CBlkNum& target = block.Num(cell);
        // Without cells to add the target is emptied, whatever is listed to subtract. A single
        // cell with nothing to subtract is copied whole; otherwise the sums decide, so 500 and 300
        // added with 200 subtracted give 600.
        if (added.empty())
            target.SetEmpty();
        else if (added.size() == 1 && subtracted.empty())
            target = fees.Num(added.front()); // value and state
        else
            target = fees.Sum(added) - fees.Sum(subtracted);
    }
    return true;
}

void CheckUnpricedWorkerRows(CCheckList& findings, const CBlkData2& block, std::span<const WagesAndRate> rows)
{
    constexpr int missingRateCheckId = 91, missingRateAdvice = 59745;
    CNum2 unpriced = 0;
    // All rows go into one sum, so the appendix gets at most one warning: wages of 200 000 and 50
    // 000 without rates are reported together as 250 000 kr.
    for (const auto& [wages, rate] : rows) {
        const CBlkNum& amount = block.Num(wages);
        if (amount.GetState() == ValueState::Valid && !amount.IsZero() && block.Num(rate).IsZero())
            unpriced += amount;
    }
    if (unpriced.IsZero())
        return;
    findings.AddCheck(CBilageCheck(
        Severity::Warning, missingRateCheckId,
        {QStringLiteral("\tProcentsats saknas i procentfilen, blanketten räknar med 0."),
         Format(u"%s: Procentfilen har ingen premiesats för arbetarnas lönesummor på sidan 2, så premien på lönesummor om %s kr räknas "
                u"som 0. Ta upp premien under \"Justering; t.ex. tillgodohavande\".",
                DescribeAppendix(block), CNum0Rounded(unpriced).ToText(NumberMode::Grouped, usualSeparator, usualSeparator)),
         missingRateAdvice},
        noGroup, {block.GetRef()}));
}

namespace {
// These limits are read both by the functions that compute and by their FromFile twins, so that
// form and closing check change rules in the same year.
constexpr int lastYearOfOldCapitalTax = 2011, oldCapitalTaxRate = 27;
constexpr int firstYearOfLowestYieldRate = 2017;
constexpr double lowestYieldRate = 0.50;
} // namespace

// A file rate of 0.27 stands for 2016 but becomes 0.50 for 2017, while 0.65 is kept in both. A
// year that the file lacks reads as 0 and therefore also gives 0.50 from 2017.
CNum2 PensionFundsYieldRate(const CBlkData2& block, int year)
{
    const CNum2 rate = Rate(block, Constant::YieldRate, year);
    return year >= firstYearOfLowestYieldRate && rate < CNum2FromDouble(lowestYieldRate) ? CNum2FromDouble(lowestYieldRate) : rate;
}

RateOfYear PensionFundsYieldRateFromFile(int year)
{
    return {Constant::YieldRate, year, year >= firstYearOfLowestYieldRate ? lowestYieldRate : 0};
}

CNum2 CapitalInsuranceTaxRate(const CBlkData2& block, int year)
{
    return year > lastYearOfOldCapitalTax ? Rate(block, Constant::YieldTax, year) : CNum2(oldCapitalTaxRate);
}

// Up to and including 2011 the rate is the fixed 27 and the file is not read, so there is nothing
// for the check to miss.
std::optional<RateOfYear> CapitalInsuranceTaxRateFromFile(int year)
{
    if (year > lastYearOfOldCapitalTax)
        return RateOfYear{Constant::YieldTax, year};
    return std::nullopt;
}

namespace {
constexpr double lowestCapitalInsuranceRate = 1.25;

// An end on 30 June 2018 is still outside and 1 July 2018 is inside. Without an end date the old
// rule applies.
bool HasRaisedForeignCapitalRate(const CPDate& fiscalYearEnd)
{
    return fiscalYearEnd.HasDate() && CPDate(2018, 6, 30) < fiscalYearEnd;
}
} // namespace

// The year passed in matters only under the old rule; after it, ForeignInsuranceYear picks the
// year from the closing's own dates. Only ends after 30 June 2018 reach RaisedCapitalInsuranceRate
// from here, so the addition is then 1.00, not 0.75.
CNum2 ForeignCapitalInsuranceRate(const CBlkData2& block, int year)
{
    const FiscalYear& fiscalYear = block.GetBooks().closing.ThisYear();
    const CPDate end = fiscalYear.end;
    if (!HasRaisedForeignCapitalRate(end))
        return Rate(block, Constant::YieldRate, year);
    return RaisedCapitalInsuranceRate(Rate(block, Constant::TaxReserveStandardIncome, ForeignInsuranceYear(fiscalYear.periodEnd, end)),
                                      end);
}

// Under the old rule nothing is returned, since the borrowing rate then belongs to the caller's
// year, which is not known here.
std::optional<RateOfYear> ForeignCapitalInsuranceRateFromFile(const CBlkData2& block)
{
    const FiscalYear& fiscalYear = block.GetBooks().closing.ThisYear();
    const CPDate end = fiscalYear.end;
    if (!HasRaisedForeignCapitalRate(end))
        return std::nullopt;
    return RateOfYear{Constant::TaxReserveStandardIncome, ForeignInsuranceYear(fiscalYear.periodEnd, end), lowestCapitalInsuranceRate};
}

int ForeignInsuranceYear(const CPDate& closing, const CPDate& end)
{
    // The fiscal year's end decides the half-year, with the closing date standing in when it is
    // unset, but the year number comes from the closing date. With both on 30 April 2020 the
    // result is 2019, with both on 31 August 2020 it is 2020.
    const CPDate& last = end.HasDate() ? end : closing;
    return closing.GetYear() - (last.HasDate() && last.GetMonth() <= 6 ? 1 : 0);
}

CNum2 RaisedCapitalInsuranceRate(const CNum2& rate, const CPDate& fiscalYearEnd)
{
    // The lowest rate does not apply here either: a rate of 0.40 for a year ending 30 June 2016
    // comes back as 0.40.
    if (!fiscalYearEnd.HasDate() || fiscalYearEnd <= CPDate(2016, 6, 30))
        return rate;
    const CNum2 floor = CNum2FromDouble(lowestCapitalInsuranceRate);
    // The addition comes before the floor. For an end on 31 December 2018, 0.49 becomes 1.49,
    // while 0.10 becomes 1.10 and is lifted to 1.25. An end on 30 June 2018 itself still adds
    // 0.75.
    const CNum2 raised = rate + CNum2FromDouble(fiscalYearEnd <= CPDate(2018, 6, 30) ? 0.75 : 1.00);
    return raised < floor ? floor : raised;
}

CNum2 Rate(const CBlkData2& block, Constant constant, int year)
{
    return block.GetBooks().rates.GetConstantNum2(constant, year);
}

CNum3 Rate3(const CBlkData2& block, Constant constant, int year)
{
    return block.GetBooks().rates.GetConstantNum3(constant, year);
}

// Only the file decides, not the cell's content, so a cell stays open after the user has typed a
// rate in it.
void OpenMissingRates(const CBlkData2& block, std::span<const RateCell> cells, int year)
{
    for (const auto& [id, constant] : cells)
        block.EnableCell(id, !block.GetBooks().rates.HasValue(constant, year));
}

// The fallback must be the value that the form itself puts in the cell when the file has none.
// With a fallback of 0.50, a cell holding 0.50 is not taken as typed, but 0.75 is.
bool IsTypedRate(const CBlkData2& block, CellId id, Constant constant, int year, const CNum2& fallback)
{
    const CBlkNum& rate = block.Num(id);
    return !block.GetBooks().rates.HasValue(constant, year) && rate.GetState() == ValueState::Valid && rate != fallback;
}

bool YearDates::IsWholeCalendarYear() const
{
    return IsOneCalendarYear() && start.GetMonth() == 1 && start.GetDay() == 1 && end.GetMonth() == 12 && end.GetDay() == 31;
}

// The end is the closing date, periodEnd, and not the fiscal year's own end, so day counts built
// on it stop at the closing.
YearDates FiscalYearDates(const CBlkData2& block)
{
    const FiscalYear& year = block.GetBooks().closing.ThisYear();
    return {.start = year.start, .end = year.periodEnd};
}

// Only the start is looked at: 1 February 2024 gives 366, 1 March 2024 gives 365.
int YearLength(const CPDate& start)
{
    return start.GetMonth() <= 2 && start.IsLeapYear() ? 366 : 365;
}

int DaysUntilDissolution(const YearDates& dates, const CPDate& dissolution)
{
    // A dissolution before the start or after the end is ignored, as is an unset one, and the
    // whole span counts. Dissolved on 31 January, a year from 1 January gives 31 days.
    const bool within = dissolution.HasDate() && dates.start <= dissolution && dissolution <= dates.end;
    return GetPeriodDays(dates.start, within ? dissolution : dates.end).GetValue();
}

double DeductedShareOfProvision(const YearDates& dates, const CPDate& dissolution)
{
    constexpr double deductedPercent = 85;
    // The cast must come before the division, or integer division would make a part year 0. For
    // 2023 dissolved on 14 March, 73 days of 365 give 0.2 times 85, which is 17.
    return double(DaysUntilDissolution(dates, dissolution)) / YearLength(dates.start) * deductedPercent;
}

// The state is tested as well as the sign, so an amount that is not valid never counts as
// negative; the tax and carry-over functions below build on that.
bool IsNegative(const CNum& amount)
{
    return amount.GetState() == ValueState::Valid && amount < 0;
}

// A tax that is not valid passes through unchanged and is not turned into 0.
CNum0 NoNegativeTax(const CNum0& tax)
{
    return IsNegative(tax) ? CNum0(0) : tax;
}

// A base of -1 500 is carried as 1 500. A base of 0 gives an empty number, not 0.
CNum2 NegativeBaseCarried(const CNum& base)
{
    return IsNegative(base) ? CNum2(0) - CNum2(base) : CNum2::Empty();
}

std::vector<CBlkData2::TaxExportAmount> EarlierTaxReturnRows(CompanyType type, const CNum& base, const CNum& yieldBase,
                                                             const CNum& foreignBase)
{
    const bool negative = IsNegative(base);
    // These codes hold for company types not named below. Only the first depends on the sign of
    // the base; the amounts are passed on as they are, sign included.
    QString first = negative ? u"1.5"_s : u"1.4"_s, yield = u"1.6"_s, foreign = u"1.7"_s;
    if (type == CompanyType::Partnership) {
        first = negative ? u"78"_s : u"71"_s;
        yield = u"72"_s;
        foreign = u"74"_s;
    } else if (type == CompanyType::NonProfit) {
        // Non-profits keep the other two codes. Note that 1.4 is their row for a negative base,
        // while above it is the row for one that is not negative.
        first = negative ? u"1.4"_s : u"1.3"_s;
    }
    return {{first, base}, {yield, yieldBase}, {foreign, foreignBase}};
}

LedgerDifferences PostingDifferences(const CBlkData2& block, std::span<const PostingPair> pairs, bool everyPair)
{
    LedgerDifferences differences;
    for (const auto& [amount, balance, result] : pairs) {
        const CBlkNum& value = block.Num(amount);
        // With everyPair, accounts whose amount is empty or 0 are compared too, so a balance left
        // on them can still be found.
        if (everyPair || (value.GetState() == ValueState::Valid && value != 0))
            GetLedgerDifferenceForAccountPair(differences, block.GetBooks().accounts, block.Int(balance).GetValue(),
                                              block.Int(result).GetValue(), everyPair ? CNum2(value) : CNum2Rounded(value));
    }
    return differences;
}

CNum0 PercentOf(const CNum& percent, const CNum& amount)
{
    CNum0 result;
    // Computed in floating point and cut, not rounded: 24.26 % of 1 001 is 242.84 and gives 242.
    result.SetTruncatedToWhole(amount.ToDouble() * percent.ToDouble() * 0.01);
    return result;
}

// The offsets and cell types must match what the two copy functions write: with base 2000 the page
// number is 2030 and the account 2100. Offsets 70 and 90 are the balances, which neither function
// fills.
std::array<CellSpec, 11> HeaderCopyCells(CellId base)
{
    return {cell::Text(base, 80).ReadOnly(),        cell::Text(base + 10).ReadOnly(),       cell::Date(base + 20).ReadOnly(),
            cell::Long(base + 30, 9999).ReadOnly(), cell::Text(base + 40).ReadOnly(),       cell::Text(base + 50, 80).ReadOnly(),
            cell::Text(base + 60).ReadOnly(),       cell::Whole(base + 70).ReadOnly(),      cell::Text(base + 80).ReadOnly(),
            cell::Whole(base + 90).ReadOnly(),      cell::Long(base + 100, 9999).ReadOnly()};
}

void CopyHeaderFieldsToPage(CBlkData2& block, CellId base, int pagesAfterHeader)
{
    const CBlkInt& page = block.Int(HeaderCell::PageNumber);
    block.Text(base) = block.Text(HeaderCell::Company);
    block.Text(base + 10) = block.Text(HeaderCell::Status);
    block.Date(base + 20) = block.Date(HeaderCell::ClosingDate);
    // Without a usable page number in the header the copy gets none, instead of one counted from
    // nothing. Header page 12 with one page after it gives 13.
    if (page.IsEmpty() || page.GetValue() < 0)
        block.Int(base + 30).SetEmpty();
    else
        block.Int(base + 30) = page.GetValue() + pagesAfterHeader;
    block.Text(base + 40) = block.Text(HeaderCell::AppendixNumber);
    block.Text(base + 50) = block.Text(HeaderCell::Title);
}

void CopyHeaderToPage(CBlkData2& block, CellId base, int pagesAfterHeader)
{
    const CBlkInt& account = block.Int(HeaderCell::Account);
    CopyHeaderFieldsToPage(block, base, pagesAfterHeader);
    block.Text(base + 60) = block.Text(HeaderCell::PreviousBalanceCaption);
    block.Text(base + 80) = block.Text(HeaderCell::BalanceCaption);
    if (account.IsEmpty() && account.GetValue() == 0)
        block.Int(base + 100).SetEmpty();
    else
        block.Int(base + 100) = account.GetValue();
}

void ShowRiskPremiumRows(CBlkData2& block, bool clear, int year, const RiskPremiumRows& rows)
{
    constexpr int layoutOf2013 = 2013;
    // Clear wins over the year: the element groups are then hidden even for 2013, while the cells
    // of rows 3 and 4 go back to their ordinary states.
    const bool fourRows = !clear && year == layoutOf2013;
    // Rows 3 and 4 are hidden outside 2013; their wages are typed and their deductions computed.
    const bool shown = clear || fourRows;
    for (const CellId id : {rows.wages3, rows.wages4})
        block.Cell(id).SetCellState(shown ? CellState::Normal : CellState::Hidden);
    for (const CellId id : {rows.deduction3, rows.deduction4})
        block.Cell(id).SetCellState(shown ? CellState::ReadOnly : CellState::Hidden);
    block.ShowElementGroup(riskRowsGroup, !clear);
    // The id of the third deduction cell tells the periods apart: 6180 belongs to the second, and
    // any other id selects the group of the first or only period. Renumbering that cell means
    // changing this test.
    block.ShowElementGroup(rows.deduction3 == 6180 ? secondRowsThreeAndFourGroup : firstRowsThreeAndFourGroup, fourRows);
}

QString MissingRatesRemedy(const Books& books, const std::vector<RateOfYear>& read, QStringView premiums)
{
    const auto typed = [](const RateOfYear& rate) { return rate.constant == Constant::PayrollTax || rate.constant == Constant::YieldRate; };
    const std::vector<RateOfYear> missing = MissingRates(books, read);
    QStringList sentences;
    // The two tests are independent, so a missing payroll tax together with a missing premium rate
    // gives both sentences. If nothing is missing, any_of is false and all_of is true for the
    // empty list, and the text is empty.
    if (std::ranges::any_of(missing, typed))
        sentences.append(u"Skriv in den särskilda löneskatten och statslåneräntan som saknas i deras rutor på sidan 1."_s);
    if (!std::ranges::all_of(missing, typed))
        sentences.append(premiums.toString());
    return sentences.join(u' ');
}

// Must name the same constants as FillRiskPremiumRows reads for the year; otherwise the closing
// check would look for other rates than the form uses.
std::vector<RateOfYear> RiskPremiumRatesOfYear(int year)
{
    if (year == 2013)
        return {{Constant::SppJanMay2013, year},
                {Constant::SppJunDec2013, year},
                {Constant::SppBaseJanMay2013, year},
                {Constant::SppBaseJunDec2013, year}};
    return {{Constant::Spp, year}, {Constant::SppBase, year}};
}

void FillRiskPremiumRows(CBlkData2& block, bool clear, int year, const RiskPremiumRows& rows)
{
    constexpr int layoutOf2013 = 2013;
    ShowRiskPremiumRows(block, clear, year, rows);
    if (clear) {
        // Only texts and rates are emptied; the wage and deduction cells keep their contents.
        for (const CellId id : rows.texts)
            block.Text(id) = QString();
        for (const CellId id : rows.rates)
            block.Num(id).SetEmpty();
    } else if (year == layoutOf2013) {
        const QStringView texts[] = {u"Lönesumma upp till 7,5 pbb per anställd. jan-maj",
                                     u"Lönesumma upp till 7,5 pbb per anställd. juni-dec", u"Lönesumma över 7,5 pbb per anställd. jan-maj",
                                     u"Lönesumma över 7,5 pbb per anställd. juni-dec"};
        // Texts, constants and rate cells are matched by position, so all must keep the same
        // order: January to May before June to December, first up to 7,5 pbb and then above it.
        const Constant constants[] = {Constant::SppJanMay2013, Constant::SppJunDec2013, Constant::SppBaseJanMay2013,
                                      Constant::SppBaseJunDec2013};
        for (size_t row = 0; row < rows.texts.size(); ++row) {
            block.Text(rows.texts[row]) = texts[row];
            block.Num(rows.rates[row]) = Rate3(block, constants[row], year);
        }
    } else {
        block.Text(rows.texts[0]) = u"Årslönesumma upp till 7,5 pbb per anställd";
        // Row 2 changes meaning with the year: here it is the wages above 7,5 pbb, in 2013 the
        // June to December part of those below.
        block.Text(rows.texts[1]) = u"Årslönesumma över 7,5 pbb per anställd";
        // Rows 3 and 4 may still hold the texts and rates of 2013 if the year has changed, and
        // hiding them does not empty them.
        block.Text(rows.texts[2]) = QString();
        block.Text(rows.texts[3]) = QString();
        block.Num(rows.rates[0]) = Rate3(block, Constant::Spp, year);
        block.Num(rows.rates[1]) = Rate3(block, Constant::SppBase, year);
        block.Num(rows.rates[2]).SetEmpty();
        block.Num(rows.rates[3]).SetEmpty();
    }
}

} // namespace pension
