#include "exchange/sie/ExpSIE.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Version.h"
#include "closing/mapping/FieldCodeTables.h"
#include "closing/model/Books.h"

#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int firstResultAccount = 3000;

// The fields of a closing transaction's row that SIE knows as objects.
constexpr struct {
    int number;
    QStringView name;
    RowText object;
} standardDimensions[] = {{1, u"Resultatenhet", RowText::CostCentre}, {6, u"Projekt", RowText::Project}};

QString AmountText(const CNum2& amount)
{
    return amount.ToText(NumberMode::Plain, u'.');
}

QString DateText(const CPDate& date)
{
    return date.ToStringFullYear(QChar());
}

QString ObjectList(const RowDetails& details)
{
    if (!details.objectList.isEmpty())
        return details.objectList;
    QString list;
    for (const auto& [number, name, object] : standardDimensions) {
        if (const QString& code = details.Text(object); !code.isEmpty())
            list += Format(u" %d %s ", number, SieQuoteText(code));
    }
    return list;
}

// Last year's closing balances open the year, as a reader expects, wherever they add up to zero.
bool LastYearsClosingBalancesAddUp(const CKontoHanterare& accounts)
{
    CNum2 sum(0);
    for (const CKonto& account : accounts.All())
        if (FourDigitAccountNumber(account.KONTONR) < firstResultAccount && !account.FGSALDO.IsEmpty())
            sum += account.FGSALDO;
    return sum.IsZero();
}

// The customer number and the name of the closing's folder, as a Windows path.
QString CompanyId(const CBaseBokfData& closing)
{
    QString folder = closing.closingFolder;
    RemoveTrailingBackslash(folder);
    QString id = closing.GetCustomerNumber();
    if (!id.isEmpty() && !id.endsWith(u'\\'))
        id += u'\\';
    return id + GetFileNameOfPath(folder);
}

void AddObjectsOf(const CTrans& transaction, CTransHanterare& vouchers)
{
    for (const CTransRad& row : transaction.rows) {
        for (const auto& [number, name, object] : standardDimensions) {
            if (const QString& code = row.GetDetailText(object); !code.isEmpty()) {
                vouchers.AddSieDim(number, CSieDim::noParent, name.toString());
                vouchers.AddSieObjekt(number, code, code);
            }
        }
    }
}

} // namespace

template <class... Values>
void CExpSIE::Write(QStringView format, const Values&... values)
{
    file.WriteLine(Format(format, values...));
}

bool CExpSIE::WriteFile(const QString& path, SieExportKind kind, int* voucherCount, UnbookedTransactions unbooked)
{
    if (voucherCount)
        *voucherCount = 0;
    began = file.OpenForWrite(path);
    if (!began) {
        PMessageBoxWarning(Format(u"Kan ej skapa '%s'.", path));
        return false;
    }
    WriteHeader(kind);
    CTransHanterare objects(books, TransKind::Imported);
    std::vector<const CTrans*> vouchers;
    if (kind != SieExportKind::Balances) {
        vouchers = GatherVouchers(objects, kind, unbooked);
        file.WriteLine(objects.FormatSieDims());
        file.WriteLine(objects.FormatSieObjekts());
    }
    fieldCode1Moves = FieldCode1MovesOf(books);
    openingsFromFile = books.accounts.HoldsOpeningBalancesFromFile() && !LastYearsClosingBalancesAddUp(books.accounts);
    for (const CKonto& account : books.accounts.All())
        WriteAccount(account);
    if (kind != SieExportKind::TransactionsToBook) {
        for (const CKonto& account : books.accounts.All())
            WriteBalances(account);
    }
    const int written = WriteVouchers(vouchers);
    if (voucherCount)
        *voucherCount = written;
    return file.CloseFile();
}

void CExpSIE::WriteHeader(SieExportKind kind)
{
    const CBaseBokfData& closing = books.closing;
    const QString nothing = SieQuoteText({});
    Write(u"#FLAGGA %d", 0);
    file.WriteLine(u"#FORMAT PC8");
    Write(u"#SIETYP %d", kind == SieExportKind::Balances ? 1 : 4);
    Write(u"#PROGRAM %s %s", SieQuoteText(ApplicationTitle()), GetProgramVersionWord());
    Write(u"#GEN %s", DateText(CPDate()));
    Write(u"#FNAMN %s", SieQuoteText(closing.GetCompanyName()));
    Write(u"#FNR %s", SieQuoteText(CompanyId(closing)));
    Write(u"#ORGNR %s", closing.GetOrgNumber());
    Write(u"#ADRESS %s %s %s %s", nothing, SieQuoteText(books.company.Adress), SieQuoteText(books.company.Postadress), nothing);
    Write(u"#RAR %d %s %s", 0, DateText(closing.ThisYear().start), DateText(closing.ThisYear().end));
    if (const FiscalYear& previous = closing.PreviousYear(); previous.start.HasDate() && previous.end.HasDate())
        Write(u"#RAR %d %s %s", -1, DateText(previous.start), DateText(previous.end));
    Write(u"#KPTYP %s", closing.GetChartTypeName());
}

void CExpSIE::WriteAccount(const CKonto& account)
{
    Write(u"#KONTO %d %s", account.KONTONR, SieQuoteText(account.KONTONAMN));
    Write(u"#SRU %d %d", account.KONTONR, books.accounts.GetFieldCode1(account, fieldCode1Moves));
}

void CExpSIE::WriteBalances(const CKonto& account)
{
    const bool isBalanceAccount = FourDigitAccountNumber(account.KONTONR) < firstResultAccount;
    const QStringView record = isBalanceAccount ? QStringView(u"#UB %d %d %s") : QStringView(u"#RES %d %d %s");
    if (const CNum2 balance = books.accounts.GetBalanceWithTransactions(account); !balance.IsEmpty())
        Write(record, 0, account.KONTONR, AmountText(balance));
    if (!account.FGSALDO.IsEmpty())
        Write(record, -1, account.KONTONR, AmountText(account.FGSALDO));
    // Where last year's closing balances do not add up, as they may still lack last year's result, which the file's opening
    // balances have moved to equity, the year opens as the bookkeeping's file opened it, where the books hold that.
    if (!isBalanceAccount || (account.FGSALDO.IsEmpty() && (!openingsFromFile || account.IBSALDO.IsEmpty())))
        return;
    Write(u"#IB %d %d %s", 0, account.KONTONR, AmountText(openingsFromFile ? ZeroIfEmpty(account.IBSALDO) : CNum2(account.FGSALDO)));
}

std::vector<const CTrans*> CExpSIE::GatherVouchers(CTransHanterare& objects, SieExportKind kind, UnbookedTransactions unbooked) const
{
    std::vector<const CTrans*> vouchers;
    if (kind == SieExportKind::BalancesAndVouchers) {
        objects.CopySieDims(books.importedVouchers);
        objects.CopySieObjekts(books.importedVouchers);
        vouchers.reserve(size_t(books.importedVouchers.GetCount()));
        for (const CTrans& voucher : books.importedVouchers.All())
            vouchers.push_back(&voucher);
    }
    for (const CTrans& transaction : books.transactions.All()) {
        if (kind == SieExportKind::TransactionsToBook && transaction.status != TransStatus::ToBeBooked)
            continue;
        if (unbooked == UnbookedTransactions::LeaveOut && transaction.status == TransStatus::NotToBeBooked)
            continue;
        AddObjectsOf(transaction, objects);
        vouchers.push_back(&transaction);
    }
    // By series, in the collation of their names, and by number, as the imported vouchers are shown; the imported first where
    // a closing transaction has the same series and number.
    std::map<QString, int, LessTextNoCase> ranks;
    for (const CTrans* voucher : vouchers)
        ranks.try_emplace(voucher->series);
    int next = 0;
    for (auto& [series, rank] : ranks)
        rank = next++;
    struct Key {
        int rank;
        int number;
        const CTrans* voucher;
    };
    std::vector<Key> keys;
    keys.reserve(vouchers.size());
    for (const CTrans* voucher : vouchers)
        keys.push_back({ranks.at(voucher->series), voucher->number, voucher});
    std::ranges::stable_sort(keys, [](const Key& a, const Key& b) { return std::tie(a.rank, a.number) < std::tie(b.rank, b.number); });
    std::ranges::transform(keys, vouchers.begin(), &Key::voucher);
    return vouchers;
}

namespace {

// A date as DateText gives it, the eight digits of a year of four written without a text made for them.
void AppendDate(std::string& line, const CPDate& date, CSieFile& file)
{
    if (!date.HasDate())
        return;
    const int year = date.GetYear();
    if (year < 1000 || year > 9999 || date.GetMonth() > 99 || date.GetDay() > 99) {
        file.EncodeForLine(DateText(date), line);
        return;
    }
    std::array<char, 8> digits;
    const auto two = [&digits](size_t at, int value) {
        digits[at] = char('0' + value / 10);
        digits[at + 1] = char('0' + value % 10);
    };
    two(0, year / 100);
    two(2, year % 100);
    two(4, date.GetMonth());
    two(6, date.GetDay());
    line.append(digits.data(), digits.size());
}

void AppendDate(std::string& line, const PackedDate& date, CSieFile& file)
{
    std::array<char, PackedDate::fileTextRoom> room;
    const std::optional<std::string_view> text = date.ToFileText(room);
    if (!text)
        AppendDate(line, date.Get(), file);
    else if (!text->empty())
        line.append(text->substr(0, 4)).append(text->substr(5, 2)).append(text->substr(8, 2));
}

void AppendNumber(std::string& line, int number)
{
    std::array<char, CNum::fileTextRoom> room;
    line.append(room.data(), std::to_chars(room.data(), room.data() + room.size(), number).ptr);
}

} // namespace

int CExpSIE::WriteVouchers(const std::vector<const CTrans*>& vouchers)
{
    int written = 0;
    // Each line is put together in bytes, in a room used again: a million rows pay for every step. The vouchers mostly share the
    // series of the one before, whose bytes are then made once.
    std::string line, rowLine, seriesBytes;
    QString series;
    // Earlier versions could store a closing transaction without a date, without which no voucher can be read: it goes out on the
    // balance date, as a proposal is dated, and stays undated in the closing.
    const CPDateEx undatedOn = books.closing.ThisYear().periodEnd;
    for (const CTrans* voucher : vouchers) {
        if (voucher->IsEmpty())
            continue;
        ++written;
        if (seriesBytes.empty() || voucher->series != series) {
            series = voucher->series;
            seriesBytes.clear();
            file.EncodeForLine(series.isEmpty() ? QStringLiteral("A") : SieQuoteUnlessWord(series), seriesBytes);
        }
        line.assign("#VER ").append(seriesBytes).append(1, ' ');
        AppendNumber(line, voucher->number);
        line += ' ';
        const bool dated = voucher->date.HasDate();
        if (dated)
            AppendDate(line, voucher->date, file);
        else
            AppendDate(line, undatedOn, file);
        line += ' ';
        file.EncodeForLine(SieQuoteText(voucher->text), line);
        file.WriteEncodedLine(line);
        file.WriteLine(u"{");
        SharedDetails shared{.voucherDate = dated ? voucher->date.Get() : undatedOn};
        for (const CTransRad& row : voucher->rows)
            WriteRow(row, rowLine, shared);
        file.WriteLine(u"}");
    }
    return written;
}

// Date, text, quantity and signature. Without a date the others cannot be told apart, and a row without one leaves all four empty;
// but a row that says something and has no date of its own, as the "Trans. info" typed on a closing transaction or a signature that
// the bookkeeping's file gave without a date, takes the voucher's, which the file gives a row without one, so that it goes along.
void CExpSIE::AppendRowTail(const RowDetails& details, const CPDateEx& voucherDate, std::string& bytes)
{
    QString quantity = details.quantity.IsInvalid() ? QString() : SieNumberText(details.quantity);
    const bool saysSomething = !details.text.isEmpty() || !quantity.isEmpty() || !details.signature.isEmpty();
    if (!details.date.HasDate() && (!saysSomething || !voucherDate.HasDate())) {
        bytes.append("   ");
        return;
    }
    const CPDateEx& date = details.date.HasDate() ? details.date : voucherDate;
    // After a field of nothing, the signature would be read as the quantity.
    if (quantity.isEmpty() && !details.signature.isEmpty())
        quantity = SieQuoteText({});
    AppendDate(bytes, date, file);
    for (const QString& field : {SieQuoteText(details.text), quantity, SieQuoteText(details.signature)}) {
        bytes += ' ';
        file.EncodeForLine(field, bytes);
    }
}

// The rows of a voucher mostly share their details, whose bytes are then made once.
void CExpSIE::WriteRow(const CTransRad& row, std::string& line, SharedDetails& shared)
{
    if (!shared.row || !row.SharesDetailsWith(*shared.row)) {
        const RowDetails details = row.GetDetails();
        shared.objects.clear();
        shared.tail.clear();
        file.EncodeForLine(ObjectList(details), shared.objects);
        AppendRowTail(details, shared.voucherDate, shared.tail);
    }
    shared.row = &row;
    // The account and the amount as QString::number and AmountText give them.
    std::array<char, CNum::fileTextRoom> room;
    line.assign("#TRANS ");
    AppendNumber(line, row.account);
    line.append(" {").append(shared.objects).append("} ");
    line.append(row.GetAmount().ToFileText(room)).append(1, ' ').append(shared.tail);
    // "#RTRANS" and "#BTRANS" of the same fields.
    if (row.kind == RowKind::Added)
        file.WriteEncodedLine(std::string(line).insert(1, 1, 'R'));
    if (row.kind == RowKind::Removed)
        file.WriteEncodedLine(line.insert(1, 1, 'B'));
    else
        file.WriteEncodedLine(line);
}

bool HasExportedClosingTransactions(const Books& books)
{
    return std::ranges::count(books.transactions.All(), TransStatus::Exported, &CTrans::status) > 0;
}

QString GetProgramVersionWord()
{
    return GetProgramVersionString(u"FileVersion").section(u' ', 0, 0);
}
