#include "closing/model/TransHanterare.h"

#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

bool IsSameSeries(const QString& first, const QString& second)
{
    return CompareTextNoCase(first, second) == 0;
}

int NumberAfter(int number)
{
    return ClampToInt32(qint64(number) + 1);
}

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

// The few spellings of series that a set of vouchers has, each with what was worked out for it once, so that a pass through many
// vouchers compares their series by their exact text alone. The spellings are the vouchers' own, and last as long as the pass.
template <typename Value>
class SpellingCache {
public:
    template <typename Work>
    Value Get(const QString& spelling, Work work)
    {
        for (const auto& [known, value] : entries)
            if (IsSameText(*known, spelling))
                return value;
        Value value = work(spelling);
        if (entries.size() < mostEntries)
            entries.emplace_back(&spelling, value);
        return value;
    }

private:
    // As ==, compared here: a series is a few characters, and the vouchers of one mostly share its text.
    static bool IsSameText(const QString& first, const QString& second)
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

    static constexpr size_t mostEntries = 8;
    std::vector<std::pair<const QString*, Value>> entries;
};

// Each series with its place in the collation, so that a large sort compares numbers only.
std::map<QString, int, LessTextNoCase> RankSeries(const CTransHanterare& handler)
{
    std::map<QString, int, LessTextNoCase> ranks;
    SpellingCache<bool> known;
    for (const CTrans& transaction : handler.All())
        known.Get(transaction.series, [&ranks](const QString& series) { return ranks.try_emplace(series).second; });
    int next = 0;
    for (auto& [series, rank] : ranks)
        rank = next++;
    return ranks;
}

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
    CTrans& added = *transactions.emplace_back(std::make_unique<CTrans>(*this));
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
    const auto seriesRanks = RankSeries(*this);
    SpellingCache<int> ranks;
    const bool bySeries = order == TransOrder::ByDate || kind == TransKind::Imported;
    std::vector<Key> keys;
    keys.reserve(transactions.size());
    for (const CTrans& transaction : All()) {
        keys.push_back({.day = order == TransOrder::ByDate ? transaction.date.GetDayCount() : 0,
                        .group = bySeries ? ranks.Get(transaction.series, [&](const QString& series) { return seriesRanks.at(series); })
                                          : transaction.status == TransStatus::NotToBeBooked,
                        .number = transaction.number,
                        .storagePosition = static_cast<int>(keys.size())});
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
    for (const CTrans& transaction : All()) {
        if (transaction.number > last &&
            same.Get(transaction.series, [&](const QString& spelling) { return IsSameSeries(spelling, series); }))
            last = transaction.number;
    }
    return last;
}

int CTransHanterare::FirstClosingNumber(const QString& series, int startNumber) const
{
    const int afterImported = books.importedVouchers.GetNextNumberInSeries(series);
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
    int nextBooked = FirstClosingNumber(closing.voucherSeries, closing.voucherStartNumber.GetValue());
    int nextUnbooked = FirstClosingNumber(closing.unbookedSeries, closing.unbookedStartNumber.GetValue());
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
    importedSums.reset();
    faults.reset();
}

const VoucherFaults& CTransHanterare::GetVoucherFaults() const
{
    if (faults)
        return *faults;
    faults.emplace();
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
    std::vector<Series> series;
    std::vector<OutOfOrder> outOfOrder;
    size_t last = 0;
    int position = 0;
    for (const CTrans& transaction : All()) {
        if (last >= series.size() || *series[last].name != transaction.series) {
            last = size_t(std::ranges::find_if(series, [&](const Series& known) { return *known.name == transaction.series; }) -
                          series.begin());
            if (last == series.size())
                series.push_back({&transaction.series, {}});
        }
        std::vector<int>& numbers = series[last].numbers;
        if (numbers.empty() || transaction.number > numbers.back())
            numbers.push_back(transaction.number);
        else
            outOfOrder.push_back({last, transaction.number, position});
        ++position;
        CNum2 difference;
        for (const CTransRad& row : transaction.rows) {
            if (row.kind != RowKind::Removed && !row.GetAmount().IsInvalid())
                difference += row.GetAmount();
        }
        if (!difference.IsZero())
            faults->unbalanced.emplace_back(&transaction, difference);
    }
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
        faults->repeated.push_back(transactions[size_t(at)].get());
    return *faults;
}

const QHash<int, DebitCredit>& CTransHanterare::GetImportedSums() const
{
    if (importedSums)
        return *importedSums;
    importedSums.emplace();
    // A chart's numbers lie close together: the rows are summed in a slot for each number of their range, and the hash takes the
    // numbers that rows name. A range too wide for that is summed in the hash itself.
    constexpr qint64 widestRange = 1 << 16;
    int lowest = std::numeric_limits<int>::max(), highest = std::numeric_limits<int>::min();
    for (const CTrans& transaction : All()) {
        for (const CTransRad& row : transaction.rows) {
            lowest = std::min(lowest, row.account);
            highest = std::max(highest, row.account);
        }
    }
    if (lowest > highest || qint64(highest) - lowest >= widestRange) {
        for (const CTrans& transaction : All()) {
            for (const CTransRad& row : transaction.rows)
                AddRow((*importedSums)[row.account], row);
        }
        return *importedSums;
    }
    // Each side added up as the numbers' own addition does it, in plain counts: empty until an amount is added, invalid from an invalid
    // amount or an overflow on, and then holding 0.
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
    struct Slot {
        Side debit, credit;
        bool named = false;
    };
    std::vector<Slot> perAccount(size_t(highest - lowest) + 1);
    for (const CTrans& transaction : All()) {
        for (const CTransRad& row : transaction.rows) {
            Slot& slot = perAccount[size_t(row.account - lowest)];
            slot.named = true;
            if (row.kind == RowKind::Removed)
                continue;
            slot.debit.Add(row.GetDebit());
            slot.credit.Add(row.GetCredit());
        }
    }
    for (size_t at = 0; at < perAccount.size(); ++at)
        if (perAccount[at].named)
            importedSums->insert(lowest + int(at), {perAccount[at].debit.Get(), perAccount[at].credit.Get()});
    return *importedSums;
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
