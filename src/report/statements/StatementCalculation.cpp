#include "report/statements/StatementCalculation.h"

#include "closing/model/Books.h"
#include "report/statements/IntervalText.h"
#include "report/statements/StatementGroups.h"

namespace {

constexpr int shortestAccountText = 4;
// In the abbreviated income statement, sums from this level down leave out what the gross result holds.
constexpr int firstAbbreviatedSumLevel = 3;
constexpr int yearResultAccount = 8999;

bool StartsSide(const StatementRow& row, const ClosingSettings& closing)
{
    if (!closing.digitalSubmission)
        return row.kind == NodeKind::Root;
    return row.HasElementName(u"TillgangarAbstract") || row.HasElementName(u"EgetKapitalSkulderAbstract");
}

// Posts whose balance may fall on the other side, and where it is then shown, in the order tried: a tax liability that the payments
// exceed is a tax receivable (under K2 among the other receivables), a supplier paid beyond what is owed or another liability in debit
// another receivable, accrued expenses in debit a prepaid expense, and the reverse: a customer's credit or another receivable in credit
// another liability, prepaid expenses in credit an accrued expense; an overdrawn bank account is a credit facility, and a credit
// facility in debit money in the bank. Field code 1 follows the same moves (CKontoHanterare::GetFieldCode1Moves): change both.
constexpr int tradeReceivables = 41, otherReceivables = 45, currentTaxAsset = 43, prepaidExpenses = 49, cashAndBank = 55,
              otherLiabilities = 110, creditFacility = 112, tradePayables = 121, taxLiabilities = 125, accruedExpenses = 126;
constexpr struct {
    int from, to;
} otherSide[] = {{taxLiabilities, currentTaxAsset},    {taxLiabilities, otherReceivables},   {currentTaxAsset, taxLiabilities},
                 {tradePayables, otherReceivables},    {otherLiabilities, otherReceivables}, {tradeReceivables, otherLiabilities},
                 {otherReceivables, otherLiabilities}, {accruedExpenses, prepaidExpenses},   {prepaidExpenses, accruedExpenses},
                 {cashAndBank, creditFacility},        {creditFacility, cashAndBank}};
// The bank accounts of cash and bank, beside the cash of 1910-1919; 1990 holds money of others.
constexpr AccountInterval bankAccounts{1920, 1989};

YearAmounts AmountsOf(const StatementRow* row)
{
    return row ? row->amount : YearAmounts();
}

} // namespace

StatementCalculation::StatementCalculation(StatementTree& tree, AmountMode mode, UnitChoice unit)
    : tree(tree), mode(mode), unit(tree.GetBooks().closing, mode == AmountMode::Plain ? UnitChoice::Whole : unit)
{}

void StatementCalculation::Run()
{
    const bool balanceInUnits = mode != AmountMode::Plain && tree.IsBalanceSheet();
    if (balanceInUnits) {
        tree.CalculateAmounts(AmountMode::Plain);
        tree.roundingTotals.assets.exact = AmountsOf(tree.FindAssetTotalRow());
        tree.roundingTotals.equityAndLiabilities.exact = AmountsOf(tree.FindEquityAndLiabilitiesTotalRow());
    }

    tree.calculatedUnit = unit;
    tree.rowsWithDifference = {};
    tree.rowsFromOtherSide = {};
    tree.rowsMovedAway = {};
    tree.singleDifference = {};
    ReadOutline();
    if (tree.IsBalanceSheet()) {
        AddUnbookedResult();
        MoveToOtherSide();
    } else {
        SumUpYearResult();
    }
    if (mode != AmountMode::Plain) {
        // Last year's column first: this year's opening equity prints what that column closed with.
        if (Entry* opening = balanceInUnits ? FindEquityHeading(u"Eget kapital vid räkenskapsårets början") : nullptr)
            opening->openingEquity = true;
        for (const Year year : {Year::Previous, Year::Current}) {
            if (balanceInUnits && year == Year::Current)
                CarryOverOpeningEquity();
            const Differences placed =
                balanceInUnits ? ComputeBalanceRoundingDifferences(year) : Differences{ComputeIncomeDifference(year), 0, 0};
            PlaceDifferences(year, placed);
            tree.singleDifference[year] = placed.single;
        }
    }
    FillRows();
}

void StatementCalculation::ReadOutline()
{
    const StatementRow* assetHeading = tree.IsBalanceSheet() ? tree.FindAssetHeading() : nullptr;
    const QList<StatementRow*> merged = mode == AmountMode::Abbreviated ? CollectAffectedHeadings(tree) : QList<StatementRow*>();
    // Entries point at each other, so the vector must not grow.
    entries.reserve(static_cast<size_t>(tree.GetCount()));
    for (StatementRow& row : tree.Nodes()) {
        Entry* parent = entries.empty() ? nullptr : &entries.back();
        while (parent && parent->row->level >= row.level)
            parent = parent->parent;
        entries.push_back({.row = &row,
                           .parent = parent,
                           .amongAssets = &row == assetHeading || (parent && parent->amongAssets),
                           .holdsYearResult = row.IsHeading() && IsAccountInIntervalText(row.intervals, yearResultAccount),
                           .merged = (parent && parent->merged) || (row.IsHeading() && merged.contains(&row))});
        if (row.IsAccountRow())
            ReadAccount(entries.back());
    }
}

void StatementCalculation::ReadAccount(Entry& entry) const
{
    for (Entry* above = entry.parent; above; above = above->parent)
        above->hasContent = true;
    if (entry.row->text.size() < shortestAccountText) {
        entry.shown = {CNum2::Invalid(), CNum2::Invalid()};
        return;
    }

    const CKontoHanterare& chart = tree.GetBooks().accounts;
    const int number = entry.row->GetAccountNumber();
    const YearAmounts balances{chart.GetBalance(number), chart.GetPreviousYearBalance(number)};
    entry.yearResult = IsYearResultAccount(chart, number);
    if (entry.yearResult && entry.parent && entry.parent->row->IsHeading())
        entry.parent->holdsYearResult = true;
    for (const Year year : bothYears) {
        const CNum6 converted = unit.ToReportUnit6(balances[year]);
        const CNum6 amount = entry.amongAssets ? converted : CNum6NegatedKeepEmpty(converted);
        entry.shown[year] = amount.IsZero() ? CNum2(amount) : CNum2Rounded(amount);
        if (amount.IsZero() || !tree.GetRoundedAmount(*entry.row, balances[year]))
            continue;
        entry.exact[year] = amount;
        if (entry.parent && entry.parent->row->IsHeading()) {
            // A profit is booked as a debit, but shown as positive.
            entry.parent->exact[year] += entry.yearResult ? -amount : amount;
            entry.parent->hasAmount = true;
        }
    }
}

// A post that shows a negative amount, a debit on a liability or a credit on a receivable, is shown as a positive one on its other
// side, where the template has such a post. Both sides grow by the same amount, so the balance sheet still balances; the accounts
// stay under their own post, which shows nothing for that year.
void StatementCalculation::MoveToOtherSide()
{
    const auto heading = [this](int id) {
        const auto found =
            std::ranges::find_if(entries, [id](const Entry& entry) { return entry.row->id == id && entry.row->IsHeading(); });
        return found != entries.end() ? &*found : nullptr;
    };
    const auto otherSideOf = [&](const Entry& post) -> Entry* {
        for (const auto& pair : otherSide)
            if (Entry* other = pair.from == post.row->id ? heading(pair.to) : nullptr; other && other->amongAssets != post.amongAssets)
                return other;
        return nullptr;
    };
    const auto showOnOtherSide = [this](Entry& other, Year year, const CNum6& amount) {
        other.exact[year] -= amount;
        other.moved[year] -= amount;
        other.hasAmount = true;
        tree.rowsFromOtherSide[year].append(other.row->id);
        for (Entry* shown = &other; shown; shown = shown->parent)
            shown->hasContent = true;
    };
    for (const Year year : bothYears)
        for (const int id : {taxLiabilities, currentTaxAsset, tradePayables, otherLiabilities, tradeReceivables, otherReceivables,
                             accruedExpenses, prepaidExpenses, cashAndBank, creditFacility}) {
            Entry* post = heading(id);
            // An overdrawn bank account is a debt to the bank on its own, whatever the other accounts of cash and bank hold: netting it
            // against them would set a liability against assets.
            if (Entry* facility = post && id == cashAndBank ? otherSideOf(*post) : nullptr) {
                const CKontoHanterare& chart = tree.GetBooks().accounts;
                for (Entry* account = post + 1; account != entries.data() + entries.size() && account->parent == post; ++account) {
                    if (!account->row->IsAccountRow() || !(account->exact[year] < 0) ||
                        !bankAccounts.Contains(chart.GetBaseAccount(account->row->GetAccountNumber())))
                        continue;
                    const CNum6 overdrawn = account->exact[year];
                    account->exact[year] = 0;
                    post->exact[year] -= overdrawn;
                    showOnOtherSide(*facility, year, overdrawn);
                    tree.rowsMovedAway[year].insert(account->row->id, facility->row->id);
                }
            }
            // What the post's own accounts give, without what it shows from the other side.
            const CNum6 own = post ? post->exact[year] - post->moved[year] : CNum6();
            // What cash and bank hold in credit beside the overdrawn bank accounts is negative cash, an error of the books and no
            // debt to a bank: it stays, and the check names it.
            Entry* other = own < 0 && id != cashAndBank ? otherSideOf(*post) : nullptr;
            if (!other)
                continue;
            for (Entry* account = post + 1; account != entries.data() + entries.size() && account->parent == post; ++account)
                if (account->row->IsAccountRow())
                    account->exact[year] = 0;
            post->exact[year] = post->moved[year];
            showOnOtherSide(*other, year, own);
            tree.rowsMovedAway[year].insert(post->row->id, other->row->id);
        }
}

// Until the year's result is booked, classes 3 to 8 hold it and the balance sheet's accounts alone leave it out. Equity's row for it
// then shows what the equity account holds plus what is not yet booked, so that both sides agree before and after the booking. A year
// whose balance accounts add up already holds its result there, as last year's closing balances of a file often do without a booking
// on 8999: nothing is added to it.
void StatementCalculation::AddUnbookedResult()
{
    const auto found = std::ranges::find_if(entries, [](const Entry& entry) {
        return !entry.amongAssets && entry.row->IsHeading() &&
               (entry.row->HasElementName(u"AretsResultatEgetKapital") || entry.row->HasText(u"Årets resultat"));
    });
    if (found == entries.end())
        return;
    const CKontoHanterare& chart = tree.GetBooks().accounts;
    const bool hasPreviousYear = !tree.GetBooks().closing.HasNoPreviousYear();
    for (const Year year : bothYears) {
        const CNum2 result = year == Year::Current ? chart.GetUnbookedYearResult()
                             : hasPreviousYear     ? chart.GetPreviousYearResult()
                                                   : CNum2();
        if (result.IsInvalid() || result.IsZero() || chart.SumOfBalanceAccounts(year).IsZero())
            continue;
        const CNum6 amount = unit.ToReportUnit6(result);
        found->unbooked[year] = amount;
        found->unbookedResult[year] = amount;
        found->exact[year] += amount;
        found->hasAmount = true;
        for (Entry* shown = &*found; shown; shown = shown->parent)
            shown->hasContent = true;
    }
    SplitOutLastYearsResult(*found);
    MoveOutLastYearsEarlierResult(*found);
    MoveOutEarlierResult(*found);
    MoveOutOwnersChanges(*found);
}

// Where equity is shown as the year's opening, its changes and the result, the opening row shows what the equity accounts of all
// three rows held when the year opened, and the row of changes what they gained or lost beside the result: a contribution booked on
// a member's account, a dividend taken from the retained earnings, a withdrawal booked straight on the owner's equity. The result row
// keeps the income statement's result, so the three still add up to the closing equity. A year whose opening balances the books do
// not know keeps the closing balances on the opening row.
void StatementCalculation::MoveOutOwnersChanges(const Entry& yearResult)
{
    Entry* opening = FindEquityHeading(u"Eget kapital vid räkenskapsårets början");
    Entry* changes = FindEquityHeading(u"Insättningar och uttag under året");
    if (!opening || !changes || opening->parent != changes->parent || yearResult.parent != opening->parent)
        return;
    const Entry* const rows[] = {opening, changes, &yearResult};
    for (const Year year : bothYears) {
        CNum6 openingEquity;
        bool known = true;
        for (const Entry* row : rows) {
            const std::optional<CNum6> held = OpeningOfAccountsUnder(*row, year);
            known = known && held.has_value();
            if (held)
                openingEquity += *held;
        }
        const CNum6 moved = opening->exact[year] - openingEquity;
        if (!known || moved.IsZero())
            continue;
        for (const auto& [entry, amount] : {std::pair{opening, -moved}, std::pair{changes, moved}}) {
            entry->unbooked[year] += amount;
            entry->exact[year] += amount;
            entry->hasAmount = true;
            for (Entry* above = entry; above; above = above->parent)
                above->hasContent = true;
        }
    }
}

StatementCalculation::Entry* StatementCalculation::FindEquityHeading(QStringView text)
{
    const auto found = std::ranges::find_if(
        entries, [text](const Entry& entry) { return !entry.amongAssets && entry.row->IsHeading() && entry.row->HasText(text); });
    return found != entries.end() ? &*found : nullptr;
}

// This year opens with the equity that last year closed with, and prints it as last year's column printed it. That closing row adds up
// rows rounded each by itself, so the opening amount rounded by itself may land a krona away; and as one of two posts that lose half a
// krona each it could take its side's difference: 1 788 563,50 would close one year at 1 788 564 and open the next at 1 788 563.
void StatementCalculation::CarryOverOpeningEquity()
{
    Entry* opening = FindEquityHeading(u"Eget kapital vid räkenskapsårets början");
    if (!opening || !opening->parent)
        return;
    const Entry* closing = nullptr;
    for (const Entry* entry = opening + 1;
         !closing && entry != entries.data() + entries.size() && entry->row->level > opening->parent->row->level; ++entry)
        if (entry->row->IsSumRow() && entry->parent == opening->parent)
            closing = entry;
    if (!closing || opening->exact[Year::Current] != ExactSum(*closing, Year::Previous))
        return;
    opening->carriedOver = true;
    opening->rounding[Year::Current] = SumRange(*closing, Year::Previous) - Rounded(opening->exact[Year::Current]);
}

// What the accounts under an equity row held when the year opened, as equity shows it; none when the books do not know it of an
// account with a balance, or when an account is split by the side of its balance.
std::optional<CNum6> StatementCalculation::OpeningOfAccountsUnder(const Entry& heading, Year year) const
{
    const CKontoHanterare& chart = tree.GetBooks().accounts;
    const bool hasPreviousYear = !tree.GetBooks().closing.HasNoPreviousYear();
    const auto openingOf = [year](const CKonto& account) -> const CNum2E& {
        return year == Year::Previous ? account.FGIBSALDO : account.IBSALDO;
    };
    // Where the books hold the year's opening balances, an account without one opened the year at nothing: the account that the
    // year's result is booked on, or an owner's withdrawals that last year's closing moved to the owner's equity.
    const bool openingsKnown = std::ranges::any_of(chart.All(), [&](const CKonto& account) { return !openingOf(account).IsEmpty(); });
    CNum6 total;
    for (const Entry* entry = &heading + 1; entry != entries.data() + entries.size() && entry->parent == &heading; ++entry) {
        if (!entry->row->IsAccountRow())
            continue;
        if (entry->row->balanceCondition != BalanceSide::Any)
            return std::nullopt;
        const CKonto* account = chart.FindAccount(entry->row->GetAccountNumber());
        if (!account)
            continue;
        // This year opens with the file's opening balance, or, where the books hold none of the year's opening balances, with last
        // year's closing balance.
        const CNum2E& known = year == Year::Previous                                             ? account->FGIBSALDO
                              : !account->IBSALDO.IsEmpty() || openingsKnown || !hasPreviousYear ? account->IBSALDO
                                                                                                 : account->FGSALDO;
        if (known.IsEmpty()) {
            if (openingsKnown)
                continue;
            const CNum2 closing = year == Year::Current ? chart.GetBalance(account->KONTONR) : ZeroIfEmpty(account->FGSALDO);
            if (!closing.IsZero())
                return std::nullopt;
            continue;
        }
        total += CNum6NegatedKeepEmpty(unit.ToReportUnit6(known));
    }
    return total;
}

// What an earlier year left on the equity account of the result is opening equity: the row of the year's result shows the income
// statement's result, and the row of opening equity (retained earnings, or the owner's equity at the start of the year) the rest.
void StatementCalculation::MoveOutEarlierResult(Entry& yearResult)
{
    constexpr Year year = Year::Current;
    const auto earlier = tree.GetBooks().accounts.FindEarlierResultOnEquity();
    Entry* holder = earlier ? FindHeadingTaking(earlier->target) : nullptr;
    if (!holder || holder == &yearResult)
        return;
    // A balance: a profit is negative, and equity shows it positive.
    const CNum6 amount = unit.ToReportUnit6(earlier->amount);
    for (const auto& [entry, moved] : {std::pair{&yearResult, amount}, std::pair{holder, -amount}}) {
        entry->unbooked[year] += moved;
        entry->exact[year] += moved;
        entry->hasAmount = true;
        for (Entry* above = entry; above; above = above->parent)
            above->hasContent = true;
    }
}

// The heading of equity whose intervals take the base account.
StatementCalculation::Entry* StatementCalculation::FindHeadingTaking(int base)
{
    for (Entry& entry : entries)
        if (!entry.amongAssets && entry.row->IsHeading() && !entry.row->intervals.isEmpty() &&
            IsAccountInIntervalText(entry.row->intervals, base))
            return &entry;
    return nullptr;
}

// Last year's result that last year's closing balances hold in the retained earnings (CKontoHanterare::GetLastYearsResultInRetained)
// stands on the row of the year's result, and the row that holds it shows the rest. Where the file gave no result accounts for last
// year, both rows show what the accounts hold.
void StatementCalculation::SplitOutLastYearsResult(Entry& yearResult)
{
    constexpr Year year = Year::Previous;
    const CNum6& shown = yearResult.exact[year];
    const auto retained = tree.GetBooks().accounts.GetLastYearsResultInRetained();
    Entry* holder = retained && (shown.IsEmpty() || shown.IsZero()) ? FindHeadingOfBaseAccount(retained->holder) : nullptr;
    if (!holder || holder == &yearResult)
        return;
    const CNum6 amount = unit.ToReportUnit6(retained->amount);
    for (const auto& [entry, moved] : {std::pair{&yearResult, amount}, std::pair{holder, -amount}}) {
        entry->unbooked[year] += moved;
        entry->exact[year] += moved;
        entry->hasAmount = true;
        for (Entry* above = entry; above; above = above->parent)
            above->hasContent = true;
    }
}

// Last year's column, as this year's: the row of the year's result shows last year's income statement's result, where the books know
// it, and what else the accounts of that row held at last year's end (a result of the year before, never moved) is opening equity, on
// the row of retained earnings (an association's 2067, an owner's equity at the start of the year).
void StatementCalculation::MoveOutLastYearsEarlierResult(Entry& yearResult)
{
    constexpr Year year = Year::Previous;
    const Books& books = tree.GetBooks();
    const std::optional<CNum2> result = books.accounts.GetPreviousIncomeStatementResult();
    if (!result)
        return;
    const CompanyType company = books.company.KundTyp;
    const bool owners = company == CompanyType::Partnership || company == CompanyType::SoleTrader;
    const int opening = owners ? 2010 : company == CompanyType::NonProfit ? 2067 : 2091;
    Entry* holder = FindHeadingTaking(opening);
    const CNum6 earlier = yearResult.exact[year] - unit.ToReportUnit6(*result);
    if (!holder || holder == &yearResult || earlier.IsZero())
        return;
    for (const auto& [entry, moved] : {std::pair{&yearResult, -earlier}, std::pair{holder, earlier}}) {
        entry->unbooked[year] += moved;
        entry->exact[year] += moved;
        entry->hasAmount = true;
        for (Entry* above = entry; above; above = above->parent)
            above->hasContent = true;
    }
}

// The heading of equity with an account of the base account under it.
StatementCalculation::Entry* StatementCalculation::FindHeadingOfBaseAccount(int base)
{
    const CKontoHanterare& chart = tree.GetBooks().accounts;
    for (Entry& entry : entries)
        if (!entry.amongAssets && entry.row->IsAccountRow() && entry.parent && entry.parent->row->IsHeading() &&
            chart.GetBaseAccount(entry.row->GetAccountNumber()) == base)
            return entry.parent;
    return nullptr;
}

CNum6 StatementCalculation::Rounded(const CNum6& amount) const
{
    return mode == AmountMode::Plain ? amount : CNum6(CNum0Rounded(amount));
}

void StatementCalculation::FillRows()
{
    for (const Entry& entry : entries) {
        entry.row->amount = entry.shown;
        entry.row->hasAmount = entry.hasAmount;
        entry.row->unbookedResult = {};
        for (const Year year : bothYears)
            if (!entry.unbookedResult[year].IsZero())
                entry.row->unbookedResult[year] = CNum2Rounded(Rounded(entry.unbookedResult[year]));
        if (entry.row->IsHeading())
            FillHeading(entry);
        else if (entry.row->IsSumRow())
            FillSumRow(entry);
    }
}

void StatementCalculation::FillHeading(const Entry& heading) const
{
    for (const Year year : bothYears)
        heading.row->amount[year] = CNum2Rounded(Rounded(heading.exact[year]) + heading.rounding[year]);
    heading.row->exact = heading.exact;
    heading.row->hidden = !heading.hasContent && !heading.row->IsSubheadingOrHeadingRow() && !tree.IsSideOfBalanceSheet(*heading.row);
}

void StatementCalculation::FillSumRow(const Entry& sum) const
{
    if (!sum.parent) {
        sum.row->amount = {CNum2::Invalid(), CNum2::Invalid()};
        return;
    }
    StatementRow& heading = *sum.parent->row;
    const bool closesHeading = ClosesItsHeading(sum);
    for (const Year year : bothYears) {
        sum.row->amount[year] = CNum2Rounded(SumRange(sum, year));
        sum.row->exact[year] = ExactSum(sum, year);
        if (closesHeading && heading.level >= 0 && heading.amount[year] == 0)
            heading.amount[year] = sum.row->amount[year];
    }
}

// A heading shows the total of its section. A sum row with further posts after it under the same heading is a result so far, as the
// operating result under the income statement's top row is, and not that total.
bool StatementCalculation::ClosesItsHeading(const Entry& sum) const
{
    const int headingLevel = sum.parent->row->level;
    for (const Entry* entry = &sum + 1; entry != entries.data() + entries.size() && entry->row->level > headingLevel; ++entry)
        if (entry->row->IsHeading())
            return false;
    return true;
}

CNum6 StatementCalculation::SumRange(const Entry& sum, Year year) const
{
    const bool skipMerged = sum.row->level >= firstAbbreviatedSumLevel;
    CNum6 total;
    CNum6 run;
    for (const Entry* entry = sum.parent + 1; entry != &sum; ++entry) {
        if (skipMerged && entry->merged)
            continue;
        if (entry->row->IsAccountRow()) {
            run += entry->exact[year];
        } else if (entry->row->IsHeading()) {
            total += Rounded(run) + entry->rounding[year];
            // What the post shows beyond its own accounts (from the other side, or the result not yet booked) is rounded with them.
            run = entry->moved[year] + entry->unbooked[year];
        }
    }
    return total + Rounded(run);
}

// What a sum row adds up before anything is rounded.
CNum6 StatementCalculation::ExactSum(const Entry& sum, Year year) const
{
    CNum6 total;
    for (const Entry* entry = sum.parent + 1; entry != &sum; ++entry) {
        if (entry->row->IsAccountRow())
            total += entry->exact[year];
        else if (entry->row->IsHeading())
            total += entry->moved[year] + entry->unbooked[year];
    }
    return total;
}

StatementCalculation::Differences StatementCalculation::ComputeBalanceRoundingDifferences(Year year)
{
    FillRows();
    auto& [assets, equityAndLiabilities] = tree.roundingTotals;
    assets.inReportUnits[year] = AmountsOf(tree.FindAssetTotalRow())[year];
    equityAndLiabilities.inReportUnits[year] = AmountsOf(tree.FindEquityAndLiabilitiesTotalRow())[year];
    for (SideTotals* side : {&assets, &equityAndLiabilities})
        side->difference[year] = CNum0Rounded(unit.RoundNum2ToReportUnit(side->exact[year])) - side->inReportUnits[year];
    return {ComputeImbalance(year), assets.difference[year], equityAndLiabilities.difference[year]};
}

// What the side with the rounding row lacks to equal the other; 0 unless the statement has exactly two sides.
CNum2 StatementCalculation::ComputeImbalance(Year year) const
{
    int sides = 0;
    CNum6 assetsLack;
    bool rowAmongAssets = true;
    for (const Entry& entry : entries) {
        if (!entry.row->IsHeading())
            continue;
        if (StartsSide(*entry.row, tree.GetBooks().closing))
            ++sides;
        if (entry.row->rounding[year].Any())
            rowAmongAssets = entry.amongAssets;
        // A heading's rounding so far is this year's opening equity carried over.
        if (sides > 0)
            assetsLack += entry.amongAssets ? -(Rounded(entry.exact[year]) + entry.rounding[year])
                                            : Rounded(entry.exact[year]) + entry.rounding[year];
    }
    if (sides != 2)
        return 0;
    return rowAmongAssets ? assetsLack : -assetsLack;
}

StatementCalculation::Entry* StatementCalculation::FindYearResultHeading()
{
    for (Entry& entry : entries) {
        if (entry.row->kind == NodeKind::Root && &entry != &entries.front())
            break;
        if (entry.holdsYearResult)
            return &entry;
    }
    return nullptr;
}

// The year's result is what the headings above it add up to. 8990-8999 only carry it over to the balance sheet, so a result that
// the books have not yet booked there, or booked wrongly, does not change it.
void StatementCalculation::SumUpYearResult()
{
    Entry* result = FindYearResultHeading();
    if (!result)
        return;
    result->exact = {};
    for (const Entry* entry = &entries.front(); entry != result; ++entry)
        if (entry->row->IsHeading())
            for (const Year year : bothYears)
                result->exact[year] += entry->exact[year];
    result->hasAmount = result->hasContent = true;
    for (Entry* above = result->parent; above; above = above->parent)
        above->hasContent = true;
}

// What the rounded headings before the year's result lack to give their rounded sum; 0 without a row for that result.
CNum2 StatementCalculation::ComputeIncomeDifference(Year year)
{
    const Entry* result = FindYearResultHeading();
    if (!result)
        return 0;
    CNum6 rounded;
    for (const Entry* entry = &entries.front(); entry != result; ++entry)
        if (entry->row->IsHeading())
            rounded += Rounded(entry->exact[year]);
    return Rounded(result->exact[year]) - rounded;
}

void StatementCalculation::PlaceDifferences(Year year, const Differences& differences)
{
    // The income statement's difference is what the posts above the year's result lack of it: the result itself, or a row below it,
    // would print a result that is not the balance sheet's, so a mark there is passed over as if no row had one.
    const Entry* yearResult = tree.IsBalanceSheet() ? nullptr : FindYearResultHeading();
    const auto takes = [=](const Entry& entry) { return entry.row->rounding[year].Any() && (!yearResult || &entry < yearResult); };
    const auto marked = std::ranges::count_if(entries, takes);
    if (marked == 0)
        return PlaceDifferencesByRounding(year, differences);
    for (Entry& entry : entries) {
        const RoundingMarks marks = entry.row->rounding[year];
        if (!takes(entry) || !entry.row->IsHeading())
            continue;
        Give(entry, year, marked < 2 ? differences.single : marks.assets ? differences.assets : differences.equityAndLiabilities);
    }
}

// Where no row is chosen for it, a side's difference goes to the post that its own rounding moved furthest from its exact amount the
// other way, so that it ends closest to that amount: not to a fixed post, which may hold whole kronor.
void StatementCalculation::PlaceDifferencesByRounding(Year year, const Differences& differences)
{
    if (!tree.IsBalanceSheet())
        return SpreadDifference(year, differences.single, [](const Entry&) { return true; });
    for (const bool assets : {true, false})
        SpreadDifference(year, assets ? differences.assets : differences.equityAndLiabilities,
                         [=](const Entry& entry) { return entry.amongAssets == assets; });
}

// A difference of several units is given one unit at a time, each to the post that its rounding moved furthest the other way among
// those that have not taken one yet, so that no post ends more than a unit from its exact amount: 2 on one post of 45 622,57 would
// print 45 621 where two posts can each print their amount rounded the other way. Only a difference larger than the posts can take
// gives one of them a second unit.
void StatementCalculation::SpreadDifference(Year year, const CNum2& difference, const std::function<bool(const Entry&)>& onSide)
{
    const CNum2 unit = difference > 0 ? CNum2(1) : CNum2(-1);
    std::vector<const Entry*> taken;
    for (CNum2 left = difference; !left.IsZero();) {
        const CNum2 step = Abs(left) > CNum2(1) ? unit : left;
        Entry* entry = FindLargestRounding(year, step, onSide, taken);
        if (!entry && taken.empty())
            return;
        if (!entry) {
            taken.clear();
            continue;
        }
        Give(*entry, year, step);
        taken.push_back(entry);
        left -= step;
    }
}

// The post that the difference moves closest to its exact amount, of those not yet taken; none when each has taken its unit.
StatementCalculation::Entry* StatementCalculation::FindLargestRounding(Year year, const CNum2& difference,
                                                                       const std::function<bool(const Entry&)>& onSide,
                                                                       const std::vector<const Entry*>& taken)
{
    if (difference.IsZero())
        return nullptr;
    const Entry* yearResult = tree.IsBalanceSheet() ? nullptr : FindYearResultHeading();
    Entry* found = nullptr;
    Entry* carried = nullptr;
    bool anyLeft = false;
    CNum6 largest;
    for (Entry& entry : entries) {
        if (&entry == yearResult || (entry.row->kind == NodeKind::Root && &entry != &entries.front() && !tree.IsBalanceSheet()))
            break;
        // The year's result in equity must be that of the income statement.
        const bool isYearResult = entry.row->HasText(u"Årets resultat") || entry.row->HasElementName(u"AretsResultatEgetKapital");
        if (!entry.row->IsHeading() || !entry.hasAmount || entry.merged || isYearResult || !onSide(entry))
            continue;
        // This year's opening equity is last year's closing equity as printed: it takes a difference only where no other post can.
        // Last year's column gives it the same place, so that it prints what last year's report printed for it (its opening,
        // carried from the year before), not a krona away from it when it and another post each lose half a krona.
        if ((entry.carriedOver && year == Year::Current) || (entry.openingEquity && year == Year::Previous)) {
            carried = &entry;
            continue;
        }
        anyLeft = true;
        if (std::ranges::find(taken, &entry) != taken.end())
            continue;
        const CNum6 lost = entry.exact[year] - Rounded(entry.exact[year]);
        const CNum6 towardsDifference = difference > 0 ? lost : -lost;
        if (!found || towardsDifference > largest) {
            found = &entry;
            largest = towardsDifference;
        }
    }
    if (found || anyLeft)
        return found;
    return carried;
}

void StatementCalculation::Give(Entry& entry, Year year, const CNum2& difference)
{
    entry.rounding[year] += difference;
    if (difference.IsZero())
        return;
    // The row must show even if no account falls under it, or the printed rows would not add up.
    entry.hasAmount = true;
    for (Entry* shown = &entry; shown; shown = shown->parent)
        shown->hasContent = true;
    tree.rowsWithDifference[year].append(entry.row->id);
}
