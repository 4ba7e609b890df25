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

// The brace that closes the group opening the text, past the groups within it; -1 where it is not closed.
qsizetype ClosingBrace(QStringView group)
{
    int depth = 0;
    for (qsizetype at = 0; at < group.size(); ++at) {
        if (group[at] == u'{')
            ++depth;
        else if (group[at] == u'}' && --depth == 0)
            return at;
    }
    return -1;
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
    hasPreviousClosing = false;
    importedMoves.reset();
    closingMoves.reset();
    chartBaseAccounts.clear();
    transfers.clear();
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
        hasPreviousClosing |= !account.FGSALDO.IsEmpty();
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
    // And last year's result that last year's closing balances leave out, as a closing carried over before its result was booked
    // leaves it: booked on 8999 against the equity account of the result, as last year's balance sheet shows it on that row, the
    // changes in equity open with it and carry it forward, where they took it for a dividend.
    if (const auto unbooked = chart.GetLastYearsUnbookedResult()) {
        baseEntry(yearResultAccount).amount[Year::Previous] += unbooked->amount;
        baseEntry(unbooked->resultAccount).amount[Year::Previous] -= unbooked->amount;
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
            // another the other, as an issue of shares and a reduction of the share capital. Such a group may hold others.
            const bool positive = formula[1] == u'>';
            const qsizetype close = ClosingBrace(formula);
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
        } else if (const qsizetype semicolon =
                       formula.startsWith(u'{') ? formula.first(std::max<qsizetype>(ClosingBrace(formula), 0)).indexOf(u';') : -1;
                   semicolon > 0) {
            // Last year's opening where the books know it, and otherwise what the terms after the semicolon give, where the books
            // know last year's closing balances: the remainder of last year's closing and its movements.
            const qsizetype close = ClosingBrace(formula);
            const bool known = hasPreviousOpening || !hasPreviousClosing;
            QStringView terms = known ? formula.sliced(1, semicolon - 1) : formula.sliced(semicolon + 1, close - semicolon - 1);
            FormulaSum group{.source = source};
            if (!AddFormulaTerms(terms, group) || !terms.isEmpty())
                return false;
            source = group.source;
            sum.total += subtract ? -group.total : group.total;
            sum.unknown |= group.unknown;
            sum.anyAmount |= group.anyAmount;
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
    const QString text = formula.first(close + 1).toString();
    auto known = transfers.constFind(text);
    if (known == transfers.cend()) {
        TransferSides sides{.from = ParseTermIntervals(formula.sliced(opening, arrow - opening)),
                            .to = ParseTermIntervals(formula.sliced(arrow + 1, close - arrow - 1)),
                            .byBaseAccount = byBaseAccount,
                            .previousYear = previousYear,
                            .wholeDebit = wholeDebit};
        if (!sides.from.complete || !sides.to.complete || sides.from.intervals.isEmpty() || sides.to.intervals.isEmpty())
            return false;
        for (const TermIntervals* side : {&sides.from, &sides.to})
            for (const AccountInterval interval : side->intervals)
                for (int group = GroupOf(interval.low); group <= GroupOf(interval.high); ++group)
                    sides.groups.set(size_t(group));
        known = transfers.insert(text, GetTransfer(text, sides));
    }
    formula = formula.sliced(close + 1);
    CNum2 moved;
    if (!previousYear) {
        moved = known->moved;
    } else {
        for (const CKontoBufEntry2& entry : byBaseAccount ? baseAccounts : accounts) {
            const auto found = std::ranges::find(known->movedFrom, entry.number, &std::pair<int, CNum2>::first);
            const CNum2 balance(entry.amount[Year::Current]);
            if (found == known->movedFrom.end() || !(balance > 0) || !(found->second > 0))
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

VoucherMoves::Transfer CKontoBuf::GetTransfer(const QString& text, const TransferSides& sides)
{
    const Books& books = chart.GetBooks();
    if (!importedMoves) {
        importedMoves = books.importedVouchers.GetDigest<VoucherMoves>();
        closingMoves = books.transactions.GetDigest<VoucherMoves>();
        for (const CKontoBufEntry2& entry : accounts)
            chartBaseAccounts.emplace_back(entry.number, entry.baseAccount);
    }
    // The imported vouchers' part is kept with them; the closing transactions' is worked out for each buffer.
    VoucherMoves::Transfer transfer;
    if (const VoucherMoves::Transfer* kept = importedMoves->FindTransfer(text, chartBaseAccounts)) {
        transfer = *kept;
    } else {
        transfer = ComputeTransfer(*importedMoves, sides);
        importedMoves->KeepTransfer(text, transfer);
    }
    const VoucherMoves::Transfer closing = ComputeTransfer(*closingMoves, sides);
    transfer.moved += closing.moved;
    for (const auto& [number, part] : closing.movedFrom) {
        const auto same = std::ranges::find(transfer.movedFrom, number, &std::pair<int, CNum2>::first);
        if (same == transfer.movedFrom.end())
            transfer.movedFrom.emplace_back(number, part);
        else
            same->second += part;
    }
    return transfer;
}

VoucherMoves::Transfer CKontoBuf::ComputeTransfer(const VoucherMoves& moves, const TransferSides& sides) const
{
    const auto contains = [](const TermIntervals& list, int number) {
        return std::ranges::any_of(list.intervals, [&](AccountInterval interval) {
            return interval.Contains(interval.low > highestFourDigitAccount ? number : FourDigitAccountNumber(number));
        });
    };
    // Each account of the vouchers on its sides, by the number that the transfer reads. Only accounts of the chart whose base
    // accounts lie in the sides' account groups count.
    enum Side : char { None = 0, From = 1, To = 2 };
    const std::vector<int>& numbers = moves.Accounts();
    std::vector<char> side(numbers.size(), None);
    std::vector<int> numberOf(numbers.size(), 0);
    int fromVouchers = 0, toVouchers = 0;
    for (size_t place = 0; place < numbers.size(); ++place) {
        const CKonto* account = chart.FindAccount(numbers[place]);
        if (!account || !sides.groups.test(size_t(GroupOf(account->BASKONTO))))
            continue;
        numberOf[place] = sides.byBaseAccount ? account->BASKONTO : numbers[place];
        side[place] = char((contains(sides.from, numberOf[place]) ? From : None) | (contains(sides.to, numberOf[place]) ? To : None));
        const int count = int(moves.VouchersOf(int(place)).size());
        fromVouchers += side[place] & From ? count : 0;
        toVouchers += side[place] & To ? count : 0;
    }
    const auto isFrom = [&](const auto& move) { return (side[size_t(move.account)] & From) != 0; };
    const auto isTo = [&](const auto& move) { return (side[size_t(move.account)] & To) != 0; };

    // Only a voucher that moves an account of each side can move an amount from the one to the other.
    VoucherMoves::Transfer transfer;
    // A voucher's net movement on each account, by the account's place.
    struct Movement {
        int account = 0;
        CNum2 amount{};
    };
    std::vector<Movement> merged;
    const auto addVoucher = [&](int place) {
        merged.clear();
        for (const VoucherMoves::Move& row : moves.Voucher(place)) {
            const auto same = std::ranges::find(merged, row.place, &Movement::account);
            if (same == merged.end())
                merged.push_back({row.place, row.Amount()});
            else
                same->amount += row.Amount();
        }
        const std::vector<Movement>& voucher = merged;
        if (!sides.previousYear) {
            CNum2 debited, credited;
            for (const Movement& move : voucher) {
                if (isFrom(move))
                    debited += move.amount;
                else if (isTo(move))
                    credited -= move.amount;
            }
            CNum2 part = debited < credited ? debited : credited;
            if (sides.wholeDebit)
                part = credited > 0 ? debited : CNum2();
            if (part > 0)
                transfer.moved += part;
            return;
        }
        // What this year's vouchers moved from each account of the first side, to be set against its balance.
        CNum2 credited;
        int debitedAccounts = 0;
        for (const Movement& move : voucher) {
            if (isFrom(move))
                debitedAccounts += move.amount > 0 ? 1 : 0;
            else if (isTo(move))
                credited -= move.amount;
        }
        if (!(credited > 0))
            return;
        for (const Movement& move : voucher) {
            if (!isFrom(move) || !(move.amount > 0))
                continue;
            const auto matches = [&](const auto& other) { return isTo(other) && -other.amount == move.amount; };
            CNum2 part;
            if (debitedAccounts == 1)
                part = move.amount < credited ? move.amount : credited;
            else if (credited == move.amount || std::ranges::any_of(voucher, matches))
                part = move.amount;
            const int number = numberOf[size_t(move.account)];
            const auto same = std::ranges::find(transfer.movedFrom, number, &std::pair<int, CNum2>::first);
            if (same == transfer.movedFrom.end())
                transfer.movedFrom.emplace_back(number, part);
            else
                same->second += part;
        }
    };
    // The vouchers of the side that fewer vouchers move are marked, and those of the other side that are marked are looked at,
    // each once.
    const Side marked = fromVouchers <= toVouchers ? From : To, other = marked == From ? To : From;
    std::vector<bool> waiting(size_t(moves.VoucherCount()), false);
    for (size_t place = 0; place < numbers.size(); ++place)
        if (side[place] & marked)
            for (const int voucher : moves.VouchersOf(int(place)))
                waiting[size_t(voucher)] = true;
    for (size_t place = 0; place < numbers.size(); ++place) {
        if (!(side[place] & other))
            continue;
        for (const int voucher : moves.VouchersOf(int(place))) {
            if (waiting[size_t(voucher)]) {
                waiting[size_t(voucher)] = false;
                addVoucher(voucher);
            }
        }
    }
    return transfer;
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
