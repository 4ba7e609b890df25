#include "report/statements/KontoBuf.h"

#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "closing/model/KontoHanterare.h"
#include "report/statements/IntervalText.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr AccountInterval equityAndLiabilities{2000, 2999};
constexpr AccountInterval incomeAndCosts{3000, 8999};
constexpr int shortestTerm = 2;

// Takes the character, in either case, off the cursor.
bool Take(QStringView& cursor, char16_t character)
{
    if (!cursor.startsWith(character, Qt::CaseInsensitive))
        return false;
    cursor = cursor.sliced(1);
    return true;
}

// What the letters before the intervals choose.
struct Source {
    bool baseAccounts = false;
    Year year = Year::Current;
    bool opening = false; // the previous year's opening balance
    bool credits = false; // the year's credits

    const CNum2E& Of(const CKontoBufEntry2& entry) const
    {
        return opening ? entry.previousOpening : credits ? entry.credits : entry.amount[year];
    }
};

std::optional<Source> TakeSource(QStringView& cursor)
{
    const bool baseAccounts = Take(cursor, u'B');
    if (!baseAccounts && !Take(cursor, u'K'))
        return {};
    const Year year = Take(cursor, u'F') ? Year::Previous : Year::Current;
    const bool opening = year == Year::Previous && Take(cursor, u'I');
    return Source{baseAccounts, year, opening, year == Year::Current && Take(cursor, u'C')};
}

bool Refuse(CNum& amount)
{
    amount.SetInvalid();
    return false;
}

void RoundInto(CNum& result, CNum2 amount, int decimals)
{
    result = amount.IsZero() ? amount : amount.Round(decimals);
}

// The account group, the first two digits, of an account or of a full number.
int GroupOf(int number)
{
    constexpr int accountsInGroup = 100;
    return std::clamp(FourDigitAccountNumber(number) / accountsInGroup, 0, int(AccountGroups().size()) - 1);
}

// "BT(", "KT(", "BD(", "KD(" and last year's "BFT(", "KFT(".
bool IsTransfer(QStringView formula)
{
    for (const QStringView start : {u"BT(", u"KT(", u"BD(", u"KD(", u"BFT(", u"KFT("})
        if (formula.startsWith(start, Qt::CaseInsensitive))
            return true;
    return false;
}

// Each number's vouchers, in the order of the vouchers, from pairs of a number and a voucher's place.
std::vector<std::pair<int, std::vector<int>>> VouchersByNumber(std::vector<std::pair<int, int>> moves)
{
    std::ranges::sort(moves);
    moves.erase(std::ranges::unique(moves).begin(), moves.end());
    std::vector<std::pair<int, std::vector<int>>> byNumber;
    for (const auto& [number, place] : moves) {
        if (byNumber.empty() || byNumber.back().first != number)
            byNumber.emplace_back(number, std::vector<int>{});
        byNumber.back().second.push_back(place);
    }
    return byNumber;
}

} // namespace

// A formula's sum so far, and the letters of its last term, which hold for the terms after it that name none.
struct CKontoBuf::FormulaSum {
    std::optional<Source> source;
    CNum2 total{};
    bool unknown = false;   // a term takes an opening balance that the books do not know
    bool anyAmount = false; // a term that counts has an amount other than zero
};

struct CKontoBuf::Term {
    Source source;
    SignFilter filter = SignFilter::All;
    bool negate = false;
    bool magnitudes = false;

    // What a balance adds to the sum; empty when nothing.
    CNum2 Contribution(const CNum2& balance) const
    {
        if ((filter == SignFilter::CreditOnly && balance > 0) || (filter == SignFilter::DebitOnly && balance < 0))
            return CNum2::Empty();
        return magnitudes ? Abs(balance) : balance;
    }
};

void CKontoBuf::Load()
{
    accounts.clear();
    baseAccounts.clear();
    hasPreviousOpening = false;
    groupVouchers.clear();
    QHash<int, size_t> basePositions;
    const auto baseEntry = [&](int number) -> CKontoBufEntry2& {
        if (!basePositions.contains(number)) {
            basePositions.insert(number, baseAccounts.size());
            baseAccounts.push_back({.number = number});
        }
        return baseAccounts[basePositions[number]];
    };

    for (const CKonto& account : chart.All()) {
        const int creditBase = account.BASKONTOKR == account.BASKONTO ? 0 : account.BASKONTOKR;
        const YearAmounts balances{chart.GetBalanceWithTransactions(account), account.FGSALDO};
        const CNum2 credits = chart.GetYearCredits(account);
        accounts.push_back({account.KONTONR, account.BASKONTO, creditBase, balances, account.FGIBSALDO, credits});
        for (const Year year : bothYears) {
            const CNum2& balance = balances[year];
            const bool counts = creditBase == 0 ? !balance.IsEmpty() : !balance.IsZero();
            if (counts)
                baseEntry(creditBase != 0 && balance < 0 ? creditBase : account.BASKONTO).amount[year] += balance;
        }
        // The credits go with this year's balance.
        if (!credits.IsEmpty())
            baseEntry(creditBase != 0 && balances.current < 0 ? creditBase : account.BASKONTO).credits += credits;
        if (const CNum2E& opening = account.FGIBSALDO; !opening.IsEmpty()) {
            hasPreviousOpening = true;
            baseEntry(creditBase != 0 && opening < 0 ? creditBase : account.BASKONTO).previousOpening += opening;
        }
    }
    // A result that the balances hold already, without a booking on 8999, counts as booked there, as the year-end entry that put it in
    // equity would have: the report's formulas then take it once, as they do a booked result.
    constexpr int yearResultAccount = 8999;
    if (const CNum2 inBalances = chart.GetResultInBalances(); !inBalances.IsZero())
        baseEntry(yearResultAccount).amount[Year::Current] += inBalances;
    // So does last year's result that last year's closing balances hold in the retained earnings, as last year's balance sheet shows it
    // on its own row.
    if (const auto retained = chart.GetLastYearsResultInRetained()) {
        baseEntry(retained->holder).amount[Year::Previous] += retained->amount;
        baseEntry(retained->resultAccount).amount[Year::Previous] -= retained->amount;
    }
    // And an earlier year's result that still stands on the equity account of the result counts as opening equity, where the balance
    // sheet shows it, and where "Boka årets resultat" moves it.
    if (const auto earlier = chart.FindEarlierResultOnEquity()) {
        baseEntry(earlier->target).amount[Year::Current] += earlier->amount;
        baseEntry(chart.FindAccount(earlier->holder)->BASKONTO).amount[Year::Current] -= earlier->amount;
    }
    loaded = true;
}

void CKontoBuf::EnsureLoaded()
{
    if (!loaded)
        Load();
}

bool CKontoBuf::GetAmount(QStringView text, CNum& amount, SignFilter filter, AccountTermTrace* trace)
{
    if (text.size() < shortestTerm)
        return Refuse(amount);
    if (text.startsWith(u'='))
        return EvaluateFormula(text, amount);
    const std::optional<Source> source = TakeSource(text);
    if (!source)
        return Refuse(amount);
    const bool asBooked = Take(text, u'!');
    Term term{.source = *source, .filter = filter, .negate = !asBooked && Take(text, u'-')};
    const bool signRules = !asBooked && !term.negate;
    if (trace)
        *trace = {source->year == Year::Previous, asBooked, term.negate, source->baseAccounts, {}};
    if (text.isEmpty() || !IsAsciiDigit(text.front()))
        return Refuse(amount);

    EnsureLoaded();
    CNum2E sum;
    const TermIntervals list = ParseTermIntervals(text);
    for (const AccountInterval interval : list.intervals) {
        const int first = FourDigitAccountNumber(interval.low);
        if (signRules && equityAndLiabilities.Contains(first))
            term.negate = true;
        else if (signRules)
            term.magnitudes = incomeAndCosts.Contains(first);
        if (trace)
            TraceInterval(term, interval, *trace);
        AddInterval(term, interval, sum);
    }
    amount = list.complete && term.negate ? CNum2NegatedKeepEmpty(sum) : CNum2(sum);
    return list.complete;
}

void CKontoBuf::AddInterval(const Term& term, AccountInterval interval, CNum& sum) const
{
    const bool fullNumbers = interval.low > highestFourDigitAccount;
    for (const CKontoBufEntry2& entry : term.source.baseAccounts ? baseAccounts : accounts) {
        if (!interval.Contains(fullNumbers ? entry.number : FourDigitAccountNumber(entry.number)))
            continue;
        if (const CNum2 value = term.Contribution(term.source.Of(entry)); !value.IsEmpty())
            sum += value;
    }
}

void CKontoBuf::TraceInterval(const Term& term, AccountInterval interval, AccountTermTrace& trace) const
{
    for (const CKontoBufEntry2& entry : accounts) {
        const CNum2& balance = term.source.Of(entry);
        const int base = balance < 0 && entry.creditBaseAccount != 0 ? entry.creditBaseAccount : entry.baseAccount;
        if (!interval.Contains(term.source.baseAccounts ? base : entry.number))
            continue;
        const CNum2 value = term.Contribution(balance);
        trace.accounts.append({.amount = term.negate ? CNum2NegatedKeepEmpty(value) : value, .account = entry.number, .baseAccount = base});
    }
}

bool CKontoBuf::GetAmountRounded(QStringView term, CNum2& amount, SignFilter filter, AccountTermTrace* trace)
{
    CNum2 exact;
    const bool accepted = GetAmount(term, exact, filter, trace);
    RoundInto(amount, exact, 2);
    return accepted;
}

bool CKontoBuf::GetAmountWhole(QStringView term, CNum0& amount, SignFilter filter)
{
    CNum2 exact;
    const bool accepted = GetAmount(term, exact, filter);
    RoundInto(amount, exact, 0);
    return accepted;
}

bool CKontoBuf::EvaluateFormula(QStringView formula, CNum& amount)
{
    if (!Take(formula, u'='))
        return Refuse(amount);
    EnsureLoaded();
    FormulaSum sum;
    if (!AddFormulaTerms(formula, sum) || !formula.isEmpty())
        return Refuse(amount);
    amount = sum.unknown ? CNum2::Empty() : sum.total;
    return true;
}

bool CKontoBuf::HasFormulaAmounts(QStringView formula)
{
    if (!Take(formula, u'='))
        return false;
    EnsureLoaded();
    FormulaSum sum;
    return AddFormulaTerms(formula, sum) && formula.isEmpty() && sum.anyAmount;
}

bool CKontoBuf::AddFormulaTerms(QStringView& formula, FormulaSum& sum)
{
    std::optional<Source>& source = sum.source;
    bool subtract = false;
    for (;;) {
        subtract ^= Take(formula, u'-');
        if (formula.startsWith(u"{>") || formula.startsWith(u"{<")) {
            // A group that counts only when it adds up to more than zero, or to less: a change that is one movement one way and
            // another the other, as an issue of shares and a reduction of the share capital.
            const bool positive = formula[1] == u'>';
            const qsizetype close = formula.indexOf(u'}');
            if (close < 0)
                return false;
            QStringView terms = formula.sliced(2, close - 2);
            FormulaSum group{.source = source};
            if (!AddFormulaTerms(terms, group) || !terms.isEmpty())
                return false;
            source = group.source;
            if (positive ? group.total > 0 : group.total < 0) {
                sum.total += subtract ? -group.total : group.total;
                sum.unknown |= group.unknown;
                sum.anyAmount |= group.anyAmount;
            }
            formula = formula.sliced(close + 1);
        } else if (Take(formula, u'{')) {
            FormulaSum group{.source = source};
            const qsizetype close = formula.indexOf(u'}');
            qsizetype bar = formula.first(std::max<qsizetype>(close, 0)).indexOf(u'|');
            const qsizetype question = formula.first(bar < 0 ? std::max<qsizetype>(close, 0) : bar).indexOf(u'?');
            if (close < 0 || (bar < 0 && question < 0))
                return false;
            if (bar < 0)
                bar = close;
            QStringView terms = formula.first(question < 0 ? bar : question);
            if (!AddFormulaTerms(terms, group) || !terms.isEmpty())
                return false;
            source = group.source;
            // A condition after the question mark holds the group back where it is known to add up to zero: the year's depreciation
            // was not booked against a cost that did not move.
            bool moved = true;
            if (question >= 0) {
                FormulaSum condition{.source = source};
                QStringView conditionTerms = formula.sliced(question + 1, bar - question - 1);
                if (!AddFormulaTerms(conditionTerms, condition) || !conditionTerms.isEmpty())
                    return false;
                source = condition.source;
                moved = condition.unknown || !condition.total.IsZero();
            }
            // The group counts only while no base account of the intervals after the bar has an amount.
            if (moved && (bar == close || !HasBaseAccountAmounts(formula.sliced(bar + 1, close - bar - 1)))) {
                sum.total += subtract ? -group.total : group.total;
                sum.unknown |= group.unknown;
                sum.anyAmount |= group.anyAmount;
            }
            formula = formula.sliced(close + 1);
        } else if (IsTransfer(formula)) {
            if (!AddTransfer(formula, subtract, sum))
                return false;
        } else if (formula.startsWith(u'[') || formula.startsWith(u"FG[", Qt::CaseInsensitive)) {
            if (!AddCellReference(formula, subtract, sum))
                return false;
        } else {
            if (const std::optional<Source> named = TakeSource(formula))
                source = named;
            AccountInterval interval;
            if (!source || !ParseAccountInterval(formula, interval))
                return false;
            sum.unknown |= source->opening && !hasPreviousOpening;
            for (const CKontoBufEntry2& entry : source->baseAccounts ? baseAccounts : accounts) {
                if (interval.Contains(entry.number)) {
                    const CNum2 value(source->Of(entry));
                    sum.total += subtract ? -value : value;
                    sum.anyAmount |= !value.IsZero();
                }
            }
        }
        if (formula.isEmpty())
            return true;
        subtract = Take(formula, u'-');
        if (!subtract && !Take(formula, u'+'))
            return true;
    }
}

bool CKontoBuf::AddCellReference(QStringView& formula, bool subtract, FormulaSum& sum) const
{
    const bool previousYear = !formula.startsWith(u'[');
    const qsizetype open = formula.indexOf(u'['), close = formula.indexOf(u']');
    if (close < open)
        return false;
    const QStringView caption = TrimmedView(formula.sliced(open + 1, close - open - 1));
    formula = formula.sliced(close + 1);
    if (caption.isEmpty())
        return false;
    const std::optional<CNum2> amount = cellAmount ? cellAmount(caption, previousYear) : std::nullopt;
    sum.unknown |= !amount;
    if (amount)
        sum.total += subtract ? -*amount : *amount;
    return true;
}

bool CKontoBuf::AddTransfer(QStringView& formula, bool subtract, FormulaSum& sum)
{
    const bool byBaseAccount = formula.startsWith(u'B', Qt::CaseInsensitive);
    const bool previousYear = formula.sliced(1).startsWith(u'F', Qt::CaseInsensitive);
    // "BD(" takes the first side's whole debit where the others are credited, "BT(" only what went over to them.
    const bool wholeDebit = formula.sliced(1).startsWith(u'D', Qt::CaseInsensitive);
    const qsizetype opening = previousYear ? 4 : 3; // "BFT(", "BT("
    const qsizetype close = formula.indexOf(u')');
    const qsizetype arrow = formula.indexOf(u'>');
    if (close < 0 || arrow < opening || arrow > close)
        return false;
    const TermIntervals from = ParseTermIntervals(formula.sliced(opening, arrow - opening));
    const TermIntervals to = ParseTermIntervals(formula.sliced(arrow + 1, close - arrow - 1));
    if (!from.complete || !to.complete || from.intervals.isEmpty() || to.intervals.isEmpty())
        return false;
    formula = formula.sliced(close + 1);
    const auto contains = [](const TermIntervals& list, int number) {
        return std::ranges::any_of(list.intervals, [&](AccountInterval interval) {
            return interval.Contains(interval.low > highestFourDigitAccount ? number : FourDigitAccountNumber(number));
        });
    };
    AccountGroups groups;
    for (const TermIntervals* side : {&from, &to})
        for (const AccountInterval interval : side->intervals)
            for (int group = GroupOf(interval.low); group <= GroupOf(interval.high); ++group)
                groups.set(size_t(group));
    // Only a voucher that moves an account of each side can move an amount from the one to the other.
    const GroupVouchers& moving = GetGroupVouchers(groups);
    const auto& index = byBaseAccount ? moving.byBaseAccount : moving.byAccount;
    const auto movingVouchers = [&](const TermIntervals& side) {
        std::vector<int> places;
        for (const auto& [number, vouchers] : index) {
            if (contains(side, number))
                places.insert(places.end(), vouchers.begin(), vouchers.end());
        }
        std::ranges::sort(places);
        places.erase(std::ranges::unique(places).begin(), places.end());
        return places;
    };
    const std::vector<int> debiting = movingVouchers(from), crediting = movingVouchers(to);
    std::vector<int> both;
    std::ranges::set_intersection(debiting, crediting, std::back_inserter(both));
    const auto numberOf = [&](const VoucherMovement& movement) { return byBaseAccount ? movement.baseAccount : movement.number; };
    CNum2 moved;
    if (!previousYear) {
        for (const int place : both) {
            CNum2 debited, credited;
            for (const VoucherMovement& movement : moving.vouchers[place]) {
                if (contains(from, numberOf(movement)))
                    debited += movement.amount;
                else if (contains(to, numberOf(movement)))
                    credited -= movement.amount;
            }
            CNum2 part = debited < credited ? debited : credited;
            if (wholeDebit)
                part = credited > 0 ? debited : CNum2();
            if (part > 0)
                moved += part;
        }
    } else {
        // What this year's vouchers moved from each account of the first side, to be set against its balance.
        std::vector<std::pair<int, CNum2>> movedFrom;
        for (const int place : both) {
            const VoucherMovements& voucher = moving.vouchers[place];
            CNum2 credited;
            int debitedAccounts = 0;
            for (const VoucherMovement& movement : voucher) {
                if (contains(from, numberOf(movement)))
                    debitedAccounts += movement.amount > 0 ? 1 : 0;
                else if (contains(to, numberOf(movement)))
                    credited -= movement.amount;
            }
            if (!(credited > 0))
                continue;
            for (const VoucherMovement& movement : voucher) {
                if (!contains(from, numberOf(movement)) || !(movement.amount > 0))
                    continue;
                const auto matches = [&](const VoucherMovement& other) {
                    return contains(to, numberOf(other)) && -other.amount == movement.amount;
                };
                CNum2 part;
                if (debitedAccounts == 1)
                    part = movement.amount < credited ? movement.amount : credited;
                else if (credited == movement.amount || std::ranges::any_of(voucher, matches))
                    part = movement.amount;
                const auto same = std::ranges::find(movedFrom, numberOf(movement), &std::pair<int, CNum2>::first);
                if (same == movedFrom.end())
                    movedFrom.emplace_back(numberOf(movement), part);
                else
                    same->second += part;
            }
        }
        for (const CKontoBufEntry2& entry : byBaseAccount ? baseAccounts : accounts) {
            const auto found = std::ranges::find(movedFrom, entry.number, &std::pair<int, CNum2>::first);
            const CNum2 balance(entry.amount[Year::Current]);
            if (found == movedFrom.end() || !(balance > 0) || !(found->second > 0))
                continue;
            const CNum2 last(entry.amount[Year::Previous]);
            if (found->second < balance) {
                CNum2 share;
                share.AssignDoubleRounded(Rounding::HalfAwayFromZero, 2, last.ToDouble() * found->second.ToDouble() / balance.ToDouble());
                moved += share;
            } else {
                moved += last;
            }
        }
    }
    sum.total += subtract ? -moved : moved;
    sum.anyAmount |= !moved.IsZero();
    return true;
}

const CKontoBuf::GroupVouchers& CKontoBuf::GetGroupVouchers(const AccountGroups& groups)
{
    if (const auto found = std::ranges::find(groupVouchers, groups, &std::pair<AccountGroups, GroupVouchers>::first);
        found != groupVouchers.end())
        return found->second;
    GroupVouchers& gathered = groupVouchers.emplace_back(groups, GroupVouchers{}).second;
    const Books& books = chart.GetBooks();
    for (const CTransHanterare* vouchers : {&books.importedVouchers, &books.transactions}) {
        for (const CTrans& voucher : vouchers->All()) {
            VoucherMovements movements;
            for (const CTransRad& row : voucher.rows) {
                const CKonto* account = row.kind == RowKind::Removed ? nullptr : chart.FindAccount(row.account);
                if (!account || !groups.test(size_t(GroupOf(account->BASKONTO))))
                    continue;
                const auto same = std::ranges::find(movements, row.account, &VoucherMovement::number);
                if (same == movements.end())
                    movements.push_back({row.account, account->BASKONTO, row.GetAmount()});
                else
                    same->amount += row.GetAmount();
            }
            if (movements.size() > 1)
                gathered.vouchers.push_back(std::move(movements));
        }
    }
    std::vector<std::pair<int, int>> accountMoves, baseAccountMoves;
    for (int place = 0; place < int(gathered.vouchers.size()); ++place) {
        for (const VoucherMovement& movement : gathered.vouchers[place]) {
            accountMoves.emplace_back(movement.number, place);
            baseAccountMoves.emplace_back(movement.baseAccount, place);
        }
    }
    gathered.byAccount = VouchersByNumber(std::move(accountMoves));
    gathered.byBaseAccount = VouchersByNumber(std::move(baseAccountMoves));
    return gathered;
}

bool CKontoBuf::HasBaseAccountAmounts(QStringView intervals)
{
    EnsureLoaded();
    for (const AccountInterval interval : ParseTermIntervals(TrimmedView(intervals)).intervals) {
        for (const CKontoBufEntry2& entry : baseAccounts) {
            if (interval.Contains(entry.number) && !AreZero(entry.amount))
                return true;
        }
    }
    return false;
}

bool CKontoBuf::TakesUnknownOpening(QStringView term)
{
    const std::optional<Source> source = TakeSource(term);
    if (!source || !source->opening)
        return false;
    EnsureLoaded();
    return !hasPreviousOpening;
}
