#include "closing/model/TransHanterare.h"

#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace {

bool IsSameSeries(const QString& first, const QString& second)
{
    return CompareTextNoCase(first, second) == 0;
}

int NumberAfter(int number)
{
    return ClampToInt32(qint64(number) + 1);
}

// The vouchers lie apart in the heap, and a pass through them would wait for each in turn, the longer the more other work on the
// machine uses its memory: the voucher so far ahead is asked for meanwhile. In the loop itself, as the compiler takes a function that
// only asks for memory for one without effect, and leaves its call out.
constexpr size_t prefetchDistance = 32;

bool IsToBeBooked(const CTrans& transaction)
{
    return transaction.status == TransStatus::ToBeBooked && !transaction.IsEmpty();
}

bool AskToDelete(const CTrans& transaction)
{
    enum Button { Ok = 1, Cancel };
    const QStringView question =
        transaction.status == TransStatus::Exported
            ? QStringView(u"Vallkorstransaktionen som du vill radera är exporterad till bokföringen. Vill du radera vallkorstransaktion %s "
                          u"(inkl konteringsrader)?")
            : QStringView(u"Ska vallkorstransaktion %s (inkl konteringsrader) tas bort?");
    return PMessageBoxQuestion(Format(question, transaction.FormatVoucherId()), u"OK;Avbryt", Cancel, Cancel) == Ok;
}

void AddRow(DebitCredit& sums, const CTransRad& row)
{
    if (row.kind == RowKind::Removed)
        return;
    sums.debit += row.GetDebit();
    sums.credit += row.GetCredit();
}

// Whether two series are the same text, as ==, compared here: a series is a few characters, and the vouchers of one mostly share its
// text. A pass through many vouchers compares each with the series met before it, most of them others of the same length.
bool IsSameSeriesText(const QString& first, const QString& second)
{
    if (first.size() != second.size())
        return false;
    const QChar* a = first.constData();
    const QChar* b = second.constData();
    if (a == b)
        return true;
    for (qsizetype at = 0; at < first.size(); ++at)
        if (a[at] != b[at])
            return false;
    return true;
}

// The few spellings of series that a set of vouchers has, each with what was worked out for it once, so that a pass through many
// vouchers compares their series by their exact text alone. The spellings are the vouchers' own, and last as long as the pass.
template <typename Value>
class SpellingCache {
public:
    template <typename Work>
    Value Get(const QString& spelling, Work work)
    {
        for (const auto& [known, value] : entries)
            if (IsSameSeriesText(*known, spelling))
                return value;
        Value value = work(spelling);
        if (entries.size() < mostEntries)
            entries.emplace_back(&spelling, value);
        return value;
    }

private:
    static constexpr size_t mostEntries = 8;
    std::vector<std::pair<const QString*, Value>> entries;
};

QString FormatSieDim(const CSieDim& dimension)
{
    // A stored closing may hold the whole record in place of the name.
    if (SieKeywordIndex(dimension.name, u"DIM\tUNDERDIM") >= 0)
        return dimension.name;
    const QString name = SieQuoteUnlessWord(dimension.name);
    return dimension.parent > 0 ? Format(u"#UNDERDIM %d %s %d", dimension.number, name, dimension.parent)
                                : Format(u"#DIM %d %s", dimension.number, name);
}

} // namespace

CTrans& CTransHanterare::AddTransaction()
{
    return Add(std::make_unique<CTrans>(*this));
}

CTrans& CTransHanterare::AddTransaction(const CPDateEx& date, QString signature)
{
    return Add(std::make_unique<CTrans>(*this, date, std::move(signature)));
}

CTrans& CTransHanterare::Add(std::unique_ptr<CTrans> transaction)
{
    CTrans& added = *transactions.emplace_back(std::move(transaction));
    ForgetTotals();
    if (kind == TransKind::Closing)
        BuildSortedIndex();
    else
        index.clear();
    return added;
}

void CTransHanterare::RemoveLastAdded()
{
    if (transactions.empty())
        return;
    transactions.pop_back();
    ForgetTotals();
    if (kind == TransKind::Closing)
        BuildSortedIndex();
    else
        index.clear();
}

void CTransHanterare::AddTransactionsOf(CTransHanterare& other)
{
    const size_t first = transactions.size();
    transactions.insert(transactions.end(), std::make_move_iterator(other.transactions.begin()),
                        std::make_move_iterator(other.transactions.end()));
    other.RemoveAll();
    for (size_t at = first; at < transactions.size(); ++at)
        transactions[at]->owner = this;
    ForgetTotals();
    if (kind == TransKind::Closing)
        BuildSortedIndex();
    else
        index.clear();
}

CTrans& CTransHanterare::AddTransaction(const QString& series)
{
    if (kind == TransKind::Imported)
        return AddTransaction();
    const int number = GetNextNumberInSeries(series);
    CTrans& added = AddTransaction();
    added.series = series;
    added.number = number;
    added.status = IsSameSeries(series, books.closing.voucherSeries) ? TransStatus::ToBeBooked : TransStatus::NotToBeBooked;
    BuildSortedIndex();
    return added;
}

bool CTransHanterare::DeleteTransaction(int position, Confirmation confirmation)
{
    if (position < 0 || position >= GetCount())
        return false;
    const CTrans* doomed = GetTransaction(position);
    if (confirmation == Confirmation::Ask && !AskToDelete(*doomed))
        return false;

    const QList<int> accounts = CollectTransactionAccounts(*doomed);
    const bool wasLast = doomed == transactions.back().get();
    std::erase_if(transactions, [doomed](const auto& transaction) { return transaction.get() == doomed; });
    ForgetTotals();
    BuildSortedIndex();
    if (!wasLast)
        RenumberTransactions();

    const BooksNotices::Batch batch(books.notices);
    NotifyAccountsChanged(books, accounts);
    RefreshAfterTransactionChange(books);
    return true;
}

void CTransHanterare::RemoveAll()
{
    transactions.clear();
    index.clear();
    ForgetTotals();
}

void CTransHanterare::RemoveDimsAndObjekts()
{
    dimensions.clear();
    objects.clear();
}

void CTransHanterare::CopyFrom(const CTransHanterare& other)
{
    CTransHanterare copy(books, other.kind);
    copy.CopySieDims(other);
    copy.CopySieObjekts(other);
    for (const CTrans& transaction : other.All())
        copy.transactions.push_back(std::make_unique<CTrans>(transaction));
    MoveFrom(copy);
}

void CTransHanterare::MoveFrom(CTransHanterare& other)
{
    auto taken = std::exchange(other.transactions, {});
    other.RemoveAll();
    RemoveAll();
    transactions = std::move(taken);
    for (CTrans& transaction : All())
        transaction.owner = this;
    CopySieDims(other);
    CopySieObjekts(other);
    BuildSortedIndex();
}

void CTransHanterare::BuildSortedIndex(TransOrder order)
{
    struct Key {
        int day;
        int group;
        int number;
        int storagePosition;

        auto operator<=>(const Key&) const = default;
    };
    const bool bySeries = order == TransOrder::ByDate || kind == TransKind::Imported;
    // The series are ranked by their names in order, without regard to case, in the same pass as the keys are made: each voucher's
    // group is first the place of its series among the names met so far, and the places are turned into the names' ranks after it.
    std::map<QString, int, LessTextNoCase> places;
    SpellingCache<int> placeOfSpelling;
    const auto placeOf = [&places](const QString& series) { return places.try_emplace(series, int(places.size())).first->second; };
    std::vector<Key> keys;
    keys.reserve(transactions.size());
    for (size_t position = 0; position < transactions.size(); ++position) {
        if (const size_t ahead = position + prefetchDistance; ahead < transactions.size())
            __builtin_prefetch(transactions[ahead].get());
        const CTrans& transaction = *transactions[position];
        keys.push_back(
            {.day = order == TransOrder::ByDate ? transaction.date.GetDayCount() : 0,
             .group = bySeries ? placeOfSpelling.Get(transaction.series, placeOf) : transaction.status == TransStatus::NotToBeBooked,
             .number = transaction.number,
             .storagePosition = static_cast<int>(keys.size())});
    }
    if (places.size() > 1) {
        std::vector<int> rankOfPlace(places.size());
        int rank = 0;
        for (const int place : places | std::views::values)
            rankOfPlace[size_t(place)] = rank++;
        for (Key& key : keys)
            key.group = rankOfPlace[size_t(key.group)];
    }
    // Vouchers mostly come in the order shown already, as they are stored, or in the order of each series, as a bookkeeping that
    // numbers its series in turn writes them. In number order the day is 0 throughout: the vouchers are laid out by their group in
    // storage order, and each group is sorted on its own where it is not already.
    if (std::is_sorted(keys.begin(), keys.end())) {
        // as they are
    } else if (order == TransOrder::ByNumber) {
        std::vector<size_t> starts;
        for (const Key& key : keys) {
            if (size_t(key.group) + 2 > starts.size())
                starts.resize(size_t(key.group) + 2);
            ++starts[size_t(key.group) + 1];
        }
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        std::vector<Key> grouped(keys.size());
        std::vector<size_t> next(starts.begin(), starts.end() - 1);
        for (const Key& key : keys)
            grouped[next[size_t(key.group)]++] = key;
        for (size_t group = 0; group + 1 < starts.size(); ++group) {
            const auto first = grouped.begin() + std::ptrdiff_t(starts[group]), last = grouped.begin() + std::ptrdiff_t(starts[group + 1]);
            if (!std::is_sorted(first, last))
                std::sort(first, last);
        }
        keys = std::move(grouped);
    } else {
        std::sort(keys.begin(), keys.end());
    }
    index.resize(keys.size());
    std::ranges::transform(keys, index.begin(), &Key::storagePosition);
}

const CTrans* CTransHanterare::GetTransaction(int position) const
{
    if (!index.empty())
        position = position >= 0 && position < std::ssize(index) ? index[static_cast<size_t>(position)] : 0;
    return position >= 0 && position < GetCount() ? transactions[static_cast<size_t>(position)].get() : nullptr;
}

CTrans* CTransHanterare::GetTransaction(int position)
{
    return const_cast<CTrans*>(std::as_const(*this).GetTransaction(position));
}

int CTransHanterare::FindPositionIf(const std::function<bool(const CTrans&)>& matches) const
{
    for (int position = 0; position < GetCount(); ++position) {
        if (matches(*GetTransaction(position)))
            return position;
    }
    return 0;
}

int CTransHanterare::FindPosition(const QString& series, int number) const
{
    return FindPositionIf([&](const CTrans& candidate) { return candidate.number == number && IsSameSeries(candidate.series, series); });
}

int CTransHanterare::FindPositionBySignedNumber(int signedNumber) const
{
    if (kind == TransKind::Imported)
        return 0;
    return FindPositionIf([&](const CTrans& candidate) { return candidate.GetSignedNumber().GetValue() == signedNumber; });
}

int CTransHanterare::GetLastNumberInSeries(const QString& series) const
{
    int last = -1;
    SpellingCache<bool> same;
    for (size_t position = 0; position < transactions.size(); ++position) {
        if (const size_t ahead = position + prefetchDistance; ahead < transactions.size())
            __builtin_prefetch(transactions[ahead].get());
        const CTrans& transaction = *transactions[position];
        if (transaction.number > last &&
            same.Get(transaction.series, [&](const QString& spelling) { return IsSameSeries(spelling, series); }))
            last = transaction.number;
    }
    return last;
}

std::pair<int, int> CTransHanterare::GetLastNumbersInSeries(const QString& first, const QString& second) const
{
    std::pair last{-1, -1};
    // Of each spelling, whether it is the first series (1) and the second (2).
    SpellingCache<int> sameAs;
    const auto which = [&](const QString& spelling) {
        return int(IsSameSeries(spelling, first)) | int(IsSameSeries(spelling, second)) << 1;
    };
    for (size_t position = 0; position < transactions.size(); ++position) {
        if (const size_t ahead = position + prefetchDistance; ahead < transactions.size())
            __builtin_prefetch(transactions[ahead].get());
        const CTrans& transaction = *transactions[position];
        if (transaction.number <= std::min(last.first, last.second))
            continue;
        const int same = sameAs.Get(transaction.series, which);
        if ((same & 1) != 0 && transaction.number > last.first)
            last.first = transaction.number;
        if ((same & 2) != 0 && transaction.number > last.second)
            last.second = transaction.number;
    }
    return last;
}

int CTransHanterare::FirstClosingNumber(const QString& series, int startNumber) const
{
    return FirstClosingNumberAfter(books.importedVouchers.GetLastNumberInSeries(series), startNumber);
}

int CTransHanterare::FirstClosingNumberAfter(int lastImported, int startNumber)
{
    const int afterImported = NumberAfter(lastImported);
    return afterImported > 0 ? afterImported : startNumber;
}

int CTransHanterare::GetNextNumberInSeries(const QString& series) const
{
    const int last = GetLastNumberInSeries(series);
    if (last != -1 || kind == TransKind::Imported)
        return NumberAfter(last);

    const CBaseBokfData& closing = books.closing;
    int startNumber = 1;
    if (IsSameSeries(series, closing.voucherSeries) && closing.voucherStartNumber.HasValue())
        startNumber = closing.voucherStartNumber.GetValue();
    else if (IsSameSeries(series, closing.unbookedSeries) && closing.unbookedStartNumber.HasValue())
        startNumber = closing.unbookedStartNumber.GetValue();
    return FirstClosingNumber(series, startNumber);
}

void CTransHanterare::SetSeriesNames()
{
    if (kind == TransKind::Imported)
        return;
    for (CTrans& transaction : All())
        transaction.series = transaction.status == TransStatus::NotToBeBooked ? books.closing.unbookedSeries : books.closing.voucherSeries;
}

void CTransHanterare::RenumberTransactions()
{
    if (kind == TransKind::Imported)
        return;
    SetSeriesNames();
    const CBaseBokfData& closing = books.closing;
    // The imported vouchers are many: both series' last numbers among them are found in one pass.
    const auto [lastBooked, lastUnbooked] = books.importedVouchers.GetLastNumbersInSeries(closing.voucherSeries, closing.unbookedSeries);
    int nextBooked = FirstClosingNumberAfter(lastBooked, closing.voucherStartNumber.GetValue());
    int nextUnbooked = FirstClosingNumberAfter(lastUnbooked, closing.unbookedStartNumber.GetValue());
    for (CTrans& transaction : All()) {
        int& next = transaction.status == TransStatus::NotToBeBooked ? nextUnbooked : nextBooked;
        transaction.number = std::exchange(next, NumberAfter(next));
    }
    BuildSortedIndex();
}

void CTransHanterare::RecalculateAll()
{
    CTrans::Movements movements;
    for (CTrans& transaction : All())
        transaction.RecalculateAfter(movements);
}

DebitCredit CTransHanterare::GetAccountDebitCredit(int account) const
{
    DebitCredit sums;
    if (kind == TransKind::Closing) {
        // These are few and edited in place, so their sums are not kept.
        for (const CTrans& transaction : All()) {
            for (const CTransRad& row : transaction.rows) {
                if (row.account == account)
                    AddRow(sums, row);
            }
        }
    } else {
        sums = GetImportedSums().value(account);
    }
    return {EmptyIfZero(sums.debit), EmptyIfZero(sums.credit)};
}

void CTransHanterare::ForgetTotals()
{
    totals.reset();
    digest.reset();
}

const VoucherFaults& CTransHanterare::GetVoucherFaults() const
{
    return GetTotals().faults;
}

std::shared_ptr<const VoucherRowMoves> CTransHanterare::GetRowMoves() const
{
    return GetTotals().rowMoves;
}

const QHash<int, DebitCredit>& CTransHanterare::GetImportedSums() const
{
    return GetTotals().sums;
}

std::vector<int> CTransHanterare::GetImportedRowAccounts() const
{
    const QHash<int, DebitCredit>& sums = GetImportedSums();
    std::vector<int> numbers(sums.keyBegin(), sums.keyEnd());
    std::ranges::sort(numbers);
    return numbers;
}

namespace {

// Each side of an account added up as the numbers' own addition does it, in plain counts: empty until an amount is added, invalid from
// an invalid amount or an overflow on, and then holding 0.
struct Side {
    qint64 millionths = 0;
    ValueState state = ValueState::Empty;

    void Add(const CNum& amount)
    {
        qint64 sum = 0;
        const bool invalid =
            __builtin_add_overflow(millionths, amount.Millionths(), &sum) || state == ValueState::Invalid || amount.IsInvalid();
        millionths = invalid ? 0 : sum;
        state = invalid ? ValueState::Invalid : ValueState::Valid;
    }
    CNum2E Get() const
    {
        if (state == ValueState::Empty)
            return {};
        return state == ValueState::Invalid ? CNum2E(CNum2::Invalid()) : CNum2E(CNum2::FromMillionths(millionths));
    }
};

struct AccountSums {
    Side debit, credit;
    int place = 0; // in the order in which the rows first name the accounts

    DebitCredit Get() const { return {debit.Get(), credit.Get()}; }
};

// The sums of every account that rows name, a removed row too. A chart's numbers are few and lie close together: each number has a
// slot of a table by its lowest bits, which the first number there takes; a number that finds its slot taken is summed in a hash.
class AccountTable {
public:
    AccountSums& operator[](int account)
    {
        Slot& slot = table[size_t(quint32(account)) % slotCount];
        if (slot.named && slot.account == account)
            return slot.sums;
        if (!slot.named) {
            slot = {.sums = {.place = Name(account)}, .account = account, .named = true};
            return slot.sums;
        }
        const auto [other, added] = others.try_emplace(account);
        if (added)
            other->second.place = Name(account);
        return other->second;
    }
    // The accounts by their places.
    std::vector<int> TakeNames() { return std::move(names); }
    QHash<int, DebitCredit> Take() const
    {
        QHash<int, DebitCredit> sums;
        for (const Slot& slot : table)
            if (slot.named)
                sums.insert(slot.account, slot.sums.Get());
        for (const auto& [account, accountSums] : others)
            sums.insert(account, accountSums.Get());
        return sums;
    }

private:
    struct Slot {
        AccountSums sums;
        int account = 0;
        bool named = false;
    };
    int Name(int account)
    {
        names.push_back(account);
        return int(names.size()) - 1;
    }

    static constexpr size_t slotCount = 1 << 14;
    std::vector<Slot> table = std::vector<Slot>(slotCount);
    std::unordered_map<int, AccountSums> others;
    std::vector<int> names;
};

} // namespace

const CTransHanterare::Totals& CTransHanterare::GetTotals() const
{
    if (totals)
        return *totals;
    totals.emplace();
    totals->rowMoves = std::make_shared<VoucherRowMoves>();
    if (transactions.empty())
        return *totals;
    // One pass through the vouchers and their rows for all that is worked out of them, as they are many and the pass is what costs.
    // A bookkeeping numbers each series upwards: each series keeps its numbers in the rising order in which they come, and only a
    // number that comes out of that order is looked up among them, and among the others out of order.
    struct Series {
        const QString* name;
        std::vector<int> numbers;
    };
    struct OutOfOrder {
        size_t series;
        int number;
        int position;

        auto operator<=>(const OutOfOrder&) const = default;
    };
    constexpr size_t cacheLine = 64;
    std::vector<Series> series;
    std::vector<OutOfOrder> outOfOrder;
    AccountTable accounts;
    VoucherFaults& faults = totals->faults;
    const bool keepMoves = kind == TransKind::Imported;
    VoucherRowMoves& rowMoves = *totals->rowMoves;
    if (keepMoves) {
        // Room for more rows than most vouchers have, so that the moves are not copied as they grow; what is not used is not
        // touched.
        constexpr size_t roomyRows = 8;
        rowMoves.moves.reserve(transactions.size() * roomyRows);
        rowMoves.starts.reserve(transactions.size() + 1);
    }
    size_t last = 0;
    int position = 0;
    for (const CTrans& transaction : All()) {
        // The vouchers and their rows lie apart in the heap, and the pass would wait for each in turn, the longer the more other work
        // on the machine uses its memory: the vouchers some way ahead are asked for meanwhile, and the rows of those half as far. A
        // voucher's list of rows lies further into it than a cache line, and is asked for too, as the rows are found through it.
        if (const size_t ahead = size_t(position) + prefetchDistance; ahead < transactions.size()) {
            __builtin_prefetch(transactions[ahead].get());
            __builtin_prefetch(&transactions[ahead]->rows);
            const std::vector<CTransRad>& rows = transactions[size_t(position) + prefetchDistance / 2]->rows;
            const char* const end = reinterpret_cast<const char*>(rows.data() + rows.size());
            for (const char* line = reinterpret_cast<const char*>(rows.data()); line < end; line += cacheLine)
                __builtin_prefetch(line);
        }
        if (last >= series.size() || !IsSameSeriesText(*series[last].name, transaction.series)) {
            last = size_t(
                std::ranges::find_if(series, [&](const Series& known) { return IsSameSeriesText(*known.name, transaction.series); }) -
                series.begin());
            if (last == series.size())
                series.push_back({&transaction.series, {}});
        }
        // The vouchers after it mostly share this one's text, which is then known by its place.
        series[last].name = &transaction.series;
        std::vector<int>& numbers = series[last].numbers;
        if (numbers.empty() || transaction.number > numbers.back())
            numbers.push_back(transaction.number);
        else
            outOfOrder.push_back({last, transaction.number, position});
        ++position;
        // A removed row names its account but counts nowhere; a row without an amount does not count in the difference.
        CNum2 difference;
        for (const CTransRad& row : transaction.rows) {
            AccountSums& sums = accounts[row.account];
            if (row.kind == RowKind::Removed)
                continue;
            const CNum2 debit = row.GetDebit(), credit = row.GetCredit();
            sums.debit.Add(debit);
            sums.credit.Add(credit);
            const CNum2 amount = debit - credit;
            if (!amount.IsInvalid())
                difference += amount;
            if (keepMoves)
                rowMoves.moves.push_back(
                    {row.account, sums.place, amount.IsInvalid() ? VoucherRowMoves::Move::invalid : amount.Millionths()});
        }
        if (keepMoves)
            rowMoves.starts.push_back(int(rowMoves.moves.size()));
        if (!difference.IsZero())
            faults.unbalanced.emplace_back(&transaction, difference);
    }
    totals->sums = accounts.Take();
    if (keepMoves)
        rowMoves.accounts = accounts.TakeNames();
    // Of each series and number the second voucher in storage order is named, once. One in rising order came before every voucher
    // of its number out of order.
    std::ranges::sort(outOfOrder);
    std::vector<int> repeated;
    for (size_t first = 0, end = 0; first < outOfOrder.size(); first = end) {
        const OutOfOrder& key = outOfOrder[first];
        while (end < outOfOrder.size() && outOfOrder[end].series == key.series && outOfOrder[end].number == key.number)
            ++end;
        if (std::ranges::binary_search(series[key.series].numbers, key.number))
            repeated.push_back(key.position);
        else if (end - first >= 2)
            repeated.push_back(outOfOrder[first + 1].position);
    }
    std::ranges::sort(repeated);
    for (const int at : repeated)
        faults.repeated.push_back(transactions[size_t(at)].get());
    return *totals;
}

bool CTransHanterare::HasTransactionsToBook() const
{
    return std::ranges::any_of(All(), IsToBeBooked);
}

void CTransHanterare::MarkAllExported()
{
    for (CTrans& transaction : All()) {
        if (IsToBeBooked(transaction)) {
            transaction.status = TransStatus::Exported;
            transaction.exportedDate.SetToday();
        }
    }
}

void CTransHanterare::AddSieDim(int number, int parent, const QString& name)
{
    const auto key = [](const CSieDim& dimension) { return std::pair(dimension.number, dimension.parent); };
    const auto same = std::ranges::equal_range(dimensions, std::pair(number, parent), {}, key);
    if (same.empty())
        dimensions.insert(same.begin(), {number, parent, name});
}

void CTransHanterare::AddSieObjekt(int dimension, const QString& code, const QString& name)
{
    const CSieObjekt object{dimension, code, name};
    const auto same = std::ranges::equal_range(objects, object, [](const CSieObjekt& a, const CSieObjekt& b) {
        return a.dimension != b.dimension ? a.dimension < b.dimension : CompareTextLocaleNoCase(a.code, b.code) < 0;
    });
    if (same.empty())
        objects.insert(same.begin(), object);
}

QString CTransHanterare::FormatSieDims() const
{
    QStringList records;
    for (const CSieDim& dimension : dimensions)
        records.append(FormatSieDim(dimension));
    return records.join("\r\n");
}

QString CTransHanterare::FormatSieObjekts() const
{
    QStringList records;
    for (const auto& [dimension, code, name] : objects)
        records.append(Format(u"#OBJEKT %d %s %s", dimension, SieQuoteText(code), SieQuoteText(name)));
    return records.join("\r\n");
}
