#include "print/reports/HuvudBok.h"

#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"
#include "closing/model/PageHeader.h"

#include <map>
#include <ranges>

using namespace Qt::StringLiterals;

namespace {

// Columns, in percent of the printable width. The debit and credit columns are this wide or, for wider amounts, as wide as these need;
// the debit column and the end of the texts then move left.
enum Column { VoucherColumn = 0, DateColumn = 10, TextColumn = 24, CreditColumn = 100 };
// The least that a voucher id or a date keeps free of the column to its right.
constexpr int columnGap = 1;
constexpr int usualAmountWidth = 17;
constexpr int widestAmountWidth = 30;
// The rules above the sums leave this much free at the left of their column.
constexpr int ruleIndent = 3;
// What an amount keeps free of the column to its left.
constexpr QStringView amountGap = u"0";
// Above an account's rows: the rule, the number and name, "Ingående saldo" and the space below it.
constexpr int headLines = 4;
// An account of up to this many rows is kept together on a page; a longer one may break once its first rows stand under its head.
constexpr int rowsKeptTogether = 6;
constexpr int firstRowsKeptWithHead = 2;
// "Summa" and "Utgående saldo" with the space between them.
constexpr int sumLines = 5;

QString AmountText(const CNum& amount)
{
    return amount.ToText(NumberMode::Grouped);
}

bool IsShownAmount(const CNum& amount)
{
    return !amount.IsInvalid() && !amount.IsZero();
}

// An invalid sum, as an overflow leaves it, prints "#" and needs no width.
CNum2 Larger(const CNum2& a, const CNum2& b)
{
    if (a.IsInvalid())
        return b;
    return b.IsInvalid() || a.Compare(b) >= 0 ? a : b;
}

struct LedgerInterval {
    int lower = 0, upper = 9999;

    explicit LedgerInterval(const CHuvudBokPrintInfoStruct& settings) : lower(settings.firstAccount)
    {
        if (settings.lastAccount != 0 && SixDigits(settings.lastAccount) >= SixDigits(settings.firstAccount))
            upper = settings.lastAccount;
        else if (settings.lastAccount == 0 && settings.firstAccount != 0)
            upper = settings.firstAccount;
    }

    // A bound of four digits or fewer takes every account that begins with it, as a four-digit number compares the accounts of a five-
    // or six-digit chart; a longer bound, as 19301 typed for such a chart, takes that account and those that begin with it.
    bool Contains(int account) const
    {
        const qint64 number = SixDigits(account);
        return SixDigits(lower) <= number && number <= SixDigits(upper) + Fill(upper);
    }

private:
    static constexpr int highestSixDigitAccount = 999'999;

    static int Scale(int number) { return number <= highestFourDigitAccount ? 100 : number <= highestFourDigitAccount * 10 + 9 ? 10 : 1; }
    static qint64 SixDigits(int number)
    {
        if (number > highestSixDigitAccount)
            number = FourDigitAccountNumber(number);
        return qint64(number) * Scale(number);
    }
    static int Fill(int number) { return number > highestSixDigitAccount ? 99 : Scale(number) - 1; }
};

QString EntryText(const CTrans& transaction, const CTransRad& row)
{
    const QString& rowText = row.GetText();
    if (rowText.isEmpty())
        return transaction.text;
    return transaction.text.isEmpty() ? rowText : transaction.text + u'/' + rowText;
}

} // namespace

bool CHuvudBok::Print(int)
{
    CHuvudBokPrintInfoStruct everything;
    return PrintWithSettings(&everything);
}

void CHuvudBok::Gather(bool onlyClosingTransactions)
{
    accounts.clear();
    std::vector<const CTrans*> transactions;
    transactions.reserve(size_t(books.importedVouchers.GetCount()) + size_t(books.transactions.GetCount()));
    if (!onlyClosingTransactions)
        for (const CTrans& transaction : books.importedVouchers.All())
            transactions.push_back(&transaction);
    for (const CTrans& transaction : books.transactions.All())
        if (onlyClosingTransactions || !transaction.IsEmpty())
            transactions.push_back(&transaction);
    // The few series are ranked once, so that sorting compares numbers only. Spellings that the Swedish order takes as one, "A" and
    // "a", share their rank, as in the voucher list.
    QHash<QString, int> rankOf;
    for (const CTrans* transaction : transactions)
        rankOf.insert(transaction->series, 0);
    std::map<QString, int, LessTextNoCase> ranks;
    for (auto spelling = rankOf.cbegin(); spelling != rankOf.cend(); ++spelling)
        ranks.try_emplace(spelling.key(), 0);
    for (int rank = 0; int& each : ranks | std::views::values)
        each = rank++;
    for (auto spelling = rankOf.begin(); spelling != rankOf.end(); ++spelling)
        spelling.value() = ranks.find(spelling.key())->second;
    // The vouchers are read in the order they are stored, and each account's rows are then sorted by date, series and number, vouchers
    // without a date first: a long ledger then reads its vouchers once and in memory order, as a short one does.
    // Each account's rows are counted first, so that its array is made once at its size: grown by doubling, the arrays of a million
    // rows would hold up to twice their rows, and copy each on the way.
    QHash<int, int> rowCounts;
    for (const CTrans* transaction : transactions)
        for (const CTransRad& row : transaction->rows)
            ++rowCounts[row.account];
    for (auto count = rowCounts.cbegin(); count != rowCounts.cend(); ++count)
        accounts[count.key()].reserve(size_t(count.value()));
    int position = 0;
    for (const CTrans* transaction : transactions) {
        const SortKey key{transaction->date.IsEmpty() ? 0 : transaction->date.GetDayCount(), rankOf.value(transaction->series),
                          transaction->number, position++};
        for (const CTransRad& row : transaction->rows)
            accounts[row.account].push_back({transaction, &row, key});
    }
    for (std::vector<Entry>& entries : accounts)
        std::ranges::sort(entries, {}, &Entry::key);
}

// No amount of an account's page is larger than the larger of its rows' debit and credit sums and its booked balance and its vouchers'
// movement together: the sums hold the opening, which is the booked balance or that with the movement.
CNum2 CHuvudBok::LargestAmount(const CKonto& account, const std::vector<Entry>* entries) const
{
    const auto magnitude = [](const CNum2& amount) { return IsShownAmount(amount) ? (amount < 0 ? -amount : amount) : CNum2(); };
    CNum2 largest = Larger(magnitude(account.BOKSALDO), magnitude(account.IBSALDO));
    if (!entries)
        return largest;
    CNum2 debits, credits;
    for (const Entry& entry : *entries) {
        debits = debits + magnitude(entry.row->GetDebit());
        credits = credits + magnitude(entry.row->GetCredit());
    }
    const DebitCredit imported = books.importedVouchers.GetAccountDebitCredit(account.KONTONR);
    return Larger(largest, Larger(debits, credits) + magnitude(account.BOKSALDO) + magnitude(imported.credit - imported.debit));
}

void CHuvudBok::FitAmountColumns(const CHuvudBokPrintInfoStruct& settings)
{
    const LedgerInterval interval(settings);
    CNum2 largest;
    for (const CKonto& account : books.accounts.All())
        if (interval.Contains(account.KONTONR)) {
            const auto found = accounts.constFind(account.KONTONR);
            largest = Larger(largest, LargestAmount(account, found == accounts.constEnd() ? nullptr : &*found));
        }
    const QString widest = amountGap.toString() + AmountText(largest);
    amountWidth = usualAmountWidth;
    while (amountWidth < widestAmountWidth && FitText(widest, CreditColumn - amountWidth, CreditColumn) != widest)
        ++amountWidth;
    debitColumn = CreditColumn - amountWidth;
    textEnd = debitColumn - amountWidth;
}

// A row's date begins after the widest voucher id of the ledger, and its text after the date: a series of ten thousand vouchers has
// ids such as "A10046", which in a larger report font or between wide margins would run into the date at its column, and the date
// into the text. A series' widest id is its lowest or its highest, as the figures of the report fonts are of one width.
void CHuvudBok::PlaceTextColumns()
{
    QHash<QString, std::pair<int, int>> numberRanges; // the lowest and the highest number of each series
    for (const std::vector<Entry>& entries : std::as_const(accounts))
        for (const Entry& entry : entries) {
            const int number = entry.transaction->number;
            auto range = numberRanges.find(entry.transaction->series);
            if (range == numberRanges.end())
                numberRanges.insert(entry.transaction->series, {number, number});
            else
                *range = {std::min(range->first, number), std::max(range->second, number)};
        }
    const auto width = [this](const QString& text) { return CreditColumn - GetTextStartColumn(text, CreditColumn); };
    int idEnd = VoucherColumn;
    for (auto range = numberRanges.cbegin(); range != numberRanges.cend(); ++range)
        for (const int number : {range->first, range->second})
            idEnd = std::max(idEnd, VoucherColumn + width(FormatVoucherId(range.key(), number)));
    dateColumn = std::max<int>(DateColumn, idEnd + columnGap);
    const int dateWidth = width(books.closing.ThisYear().periodEnd.ToString(DateStyle::FullYear, u'-'));
    textColumn = std::max<int>(TextColumn, dateColumn + dateWidth + columnGap);
}

bool CHuvudBok::PrintWithSettings(CPrintInfoStruct* settings)
{
    CHuvudBokPrintInfoStruct everything;
    const auto* given = dynamic_cast<const CHuvudBokPrintInfoStruct*>(settings);
    const CHuvudBokPrintInfoStruct& chosen = given ? *given : everything;
    Gather(chosen.onlyClosingTransactions != 0);
    continuing = nullptr;
    openingsFromFile = books.accounts.HoldsOpeningBalancesFromFile();
    const LedgerInterval interval(chosen);
    const ReportFont& font = GetReportFont();
    SetFont(font.face, (font.points * 90 + 50) / 100);
    FitAmountColumns(chosen);
    PlaceTextColumns();
    RestartPageNumbering();
    EnsureLinesFit(wholePage);
    SetFont(font.face, (font.points * 90 + 50) / 100);
    for (const CKonto& account : books.accounts.All()) {
        if (IsLayoutStopped())
            break;
        if (!interval.Contains(account.KONTONR))
            continue;
        const auto found = accounts.constFind(account.KONTONR);
        const std::vector<Entry>* entries = found == accounts.constEnd() ? nullptr : &*found;
        if (entries || IsShownAmount(account.BOKSALDO))
            PrintAccount(account, entries, chosen);
    }
    // The pages hold what they print: the rows need not outlast the layout.
    accounts = {};
    dateTexts = {};
    NewPage();
    return true;
}

void CHuvudBok::PrintAccount(const CKonto& account, const std::vector<Entry>* entries, const CHuvudBokPrintInfoStruct& settings)
{
    const CNum2 booked = account.BOKSALDO;
    // Without rows the balance is the opening one, unless the file's opening says otherwise, as in a file of balances without
    // vouchers: then both stand, and the difference that no row explains shows.
    const CNum2 openingWithoutRows = entries ? CNum2() : OpeningWithoutRows(account);
    const bool closesOtherwise =
        !entries && !openingWithoutRows.IsInvalid() && !booked.IsInvalid() && openingWithoutRows != ZeroIfEmpty(booked);
    if (!entries) {
        EnsureLinesFit(closesOtherwise ? 5 : 3);
        PrintAccountHead(account);
        PrintTextAt(textColumn, u"Ingående saldo"_s);
        PrintOpeningAmount(openingWithoutRows);
        LineFeed(100);
        if (closesOtherwise) {
            LineFeed(100);
            PrintTextAt(VoucherColumn, u"Utgående saldo"_s);
            PrintOpeningAmount(booked);
            LineFeed(100);
        }
        LineFeed(100);
        return;
    }
    const DebitCredit imported = books.importedVouchers.GetAccountDebitCredit(account.KONTONR);
    CNum2 movement = imported.credit - imported.debit;
    // A row without an amount, as the import leaves one whose amount it could not read (and names), makes the account's sums
    // invalid. The page adds up the rows that it prints, so the opening is then the one that they take to the booked balance.
    if (movement.IsInvalid())
        movement = ImportedMovement(*entries);
    CNum2 opening = booked + movement;
    // An account that only closing transactions touch opens as the bookkeeping's file opened it, as one without rows does; where no
    // imported row explains the change to the booked balance, as in a file of balances without vouchers, the closing transactions start
    // from that balance, which stands below the opening.
    const bool importedRows =
        std::ranges::any_of(*entries, [this](const Entry& entry) { return &entry.transaction->GetOwner() == &books.importedVouchers; });
    const CNum2 fileOpening = importedRows || IsShownAmount(movement) ? opening : OpeningWithoutRows(account);
    const bool opensOtherwise = !fileOpening.IsInvalid() && !opening.IsInvalid() && ZeroIfEmpty(fileOpening) != ZeroIfEmpty(opening);
    const bool secondOpeningLine = opensOtherwise || (settings.onlyClosingTransactions && IsShownAmount(movement));
    // A short account moves whole to the next page where it does not fit, sums and all; a longer one starts where its head and first
    // rows fit, and its last row goes with the sums below.
    const int rows = int(entries->size());
    const int openingLines = headLines + (secondOpeningLine ? 1 : 0);
    EnsureLinesFit(openingLines + (rows <= rowsKeptTogether ? rows + sumLines : firstRowsKeptWithHead));
    PrintAccountHead(account);
    continuing = &account;
    PrintTextAt(textColumn, u"Ingående saldo"_s);
    PrintOpeningAmount(opensOtherwise ? fileOpening : opening);
    if (secondOpeningLine) {
        if (!opensOtherwise)
            opening = opening - movement;
        LineFeed(100);
        PrintTextAt(textColumn, u"Saldo före vallkorstrans."_s);
        PrintOpeningAmount(opening);
    }
    LineFeed(200);
    CNum2 debitSum = CNum2::Empty(), creditSum = CNum2::Empty();
    const auto printed = [&](const Entry& entry) {
        return !(settings.leaveOutNotToBeBooked && &entry.transaction->GetOwner() == &books.transactions &&
                 entry.transaction->status == TransStatus::NotToBeBooked);
    };
    const auto reversed = *entries | std::views::reverse;
    const auto last = std::ranges::find_if(reversed, printed);
    const Entry* lastPrinted = last == reversed.end() ? nullptr : &*last;
    for (const Entry& entry : *entries) {
        if (IsLayoutStopped()) {
            continuing = nullptr;
            return;
        }
        if (!printed(entry))
            continue;
        // The sums never open a page of their own, where nothing would say whose they are.
        if (&entry == lastPrinted)
            EnsureLinesFit(1 + sumLines);
        PrintEntry(entry, debitSum, creditSum);
    }
    EnsureLinesFit(sumLines);
    LineFeed(100);
    PrintTextAt(VoucherColumn, u"Summa"_s);
    if (!opening.IsInvalid() && opening > 0)
        debitSum = debitSum + opening;
    else if (!opening.IsInvalid() && opening < 0)
        creditSum = creditSum - opening;
    PrintHorizontalLine(debitColumn - amountWidth + ruleIndent, debitColumn);
    PrintHorizontalLine(CreditColumn - amountWidth + ruleIndent, CreditColumn);
    LineFeed(20);
    PrintTextRight(debitColumn, AmountText(debitSum));
    PrintTextRight(CreditColumn, AmountText(creditSum));
    LineFeed(200);
    PrintTextAt(VoucherColumn, u"Utgående saldo"_s);
    const CNum2 closing = debitSum - creditSum;
    if (!closing.IsInvalid() && closing > 0)
        PrintTextRight(debitColumn, AmountText(closing));
    else if (!closing.IsInvalid() && closing < 0)
        PrintTextRight(CreditColumn, AmountText(-closing));
    continuing = nullptr;
    LineFeed(100);
    LineFeed(100);
}

CNum2 CHuvudBok::ImportedMovement(const std::vector<Entry>& entries) const
{
    CNum2 movement = CNum2::Empty();
    for (const Entry& entry : entries) {
        const CTransRad& row = *entry.row;
        if (&entry.transaction->GetOwner() != &books.importedVouchers || row.kind == RowKind::Removed)
            continue;
        if (IsShownAmount(row.GetCredit()))
            movement = movement + row.GetCredit();
        if (IsShownAmount(row.GetDebit()))
            movement = movement - row.GetDebit();
    }
    return movement;
}

void CHuvudBok::PrintAccountHead(const CKonto& account)
{
    PrintHorizontalLine(0, 100);
    LineFeed(100);
    PrintTextAt(VoucherColumn, QString::number(account.KONTONR));
    PrintFittedTextAt(dateColumn, 100, account.KONTONAMN, NewLine::Yes);
}

void CHuvudBok::PrintEntry(const Entry& entry, CNum2& debitSum, CNum2& creditSum)
{
    const CTransRad& row = *entry.row;
    if (row.kind == RowKind::Removed || row.kind == RowKind::Added) {
        const PrintPosition kept = GetPosition();
        LineFeed(row.kind == RowKind::Removed ? 50 : 100);
        PrintHorizontalLine(dateColumn, 100);
        SetPosition(kept);
    }
    const CTrans& transaction = *entry.transaction;
    PrintTextAt(VoucherColumn, transaction.FormatVoucherId());
    PrintTextAt(dateColumn, DateText(transaction.date));
    PrintTextAt(textColumn, FitText(EntryText(transaction, row), textColumn, textEnd));
    const CNum2 debit = row.GetDebit(), credit = row.GetCredit();
    if (IsShownAmount(debit)) {
        PrintTextRight(debitColumn, AmountText(debit));
        if (row.kind != RowKind::Removed)
            debitSum = debitSum + debit;
    }
    if (IsShownAmount(credit)) {
        PrintTextRight(CreditColumn, AmountText(credit));
        if (row.kind != RowKind::Removed)
            creditSum = creditSum + credit;
    }
    LineFeed(100);
}

const QString& CHuvudBok::DateText(const CPDate& date)
{
    static const QString none;
    if (!date.HasDate())
        return none;
    const int day = date.GetDayCount();
    auto found = dateTexts.find(day);
    if (found == dateTexts.end())
        found = dateTexts.insert(day, date.ToString(DateStyle::FullYear, u'-'));
    return *found;
}

CNum2 CHuvudBok::OpeningWithoutRows(const CKonto& account) const
{
    constexpr int firstIncomeAccount = 3000;
    // A result account opens every year at nothing.
    if (FourDigitAccountNumber(account.KONTONR) >= firstIncomeAccount)
        return {};
    if (openingsFromFile)
        return ZeroIfEmpty(account.IBSALDO);
    return account.BOKSALDO;
}

void CHuvudBok::PrintOpeningAmount(const CNum& amount)
{
    if (amount.IsInvalid() || amount.IsZero())
        return;
    if (amount > 0)
        PrintTextRight(debitColumn, AmountText(amount));
    else
        PrintTextRight(CreditColumn, AmountText(-CNum2(amount)));
}

void CHuvudBok::PrintPageHeader(int, int page)
{
    ::PrintPageHeader(*this, books.closing, QStringLiteral("Huvudbok"), page);
    LineFeed(100);
    PrintTextAt(VoucherColumn, u"Verifikationsdatum: "_s);
    PrintText(books.closing.ThisYear().periodEnd.ToString(DateStyle::FullYear, u'-'));
    LineFeed(100);
    LineFeed(50);
    PrintTextAt(VoucherColumn, u"Vernr"_s);
    PrintTextAt(dateColumn, u"Datum"_s);
    PrintTextAt(textColumn, u"Text/Transaktionsinfo"_s);
    PrintTextRight(debitColumn, u"Debet"_s);
    PrintTextRight(CreditColumn, u"Kredit"_s);
    LineFeed(100);
    // A page that an account runs on to says whose rows and sums it carries on with; a long name gives way to ", forts.".
    const auto continuedName = [this](const QString& name) -> QString {
        constexpr QLatin1StringView continues(", forts.");
        // The name is shortened as any text, with ", forts." after it on the line: a name "measures" 0 where both fit, 1 where not.
        const auto overflows = [&](const QString& shown) {
            const QString text = shown + continues;
            return int(FitText(text, dateColumn, 100) != text);
        };
        return FitTextWithEllipsis(name, 0, overflows) + continues;
    };
    if (continuing) {
        LineFeed(50);
        PrintTextAt(VoucherColumn, QString::number(continuing->KONTONR));
        PrintTextAt(dateColumn, continuedName(continuing->KONTONAMN), NewLine::Yes);
        LineFeed(50);
    }
}
