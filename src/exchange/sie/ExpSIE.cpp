#include "exchange/sie/ExpSIE.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Version.h"
#include "closing/model/Books.h"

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

// Date, text, quantity and signature. Without a date the others cannot be told apart, and all four stay empty.
QString RowTail(const RowDetails& details)
{
    if (!details.date.HasDate())
        return "   ";
    QString quantity = details.quantity.IsInvalid() ? QString() : SieNumberText(details.quantity);
    // After a field of nothing, the signature would be read as the quantity.
    if (quantity.isEmpty() && !details.signature.isEmpty())
        quantity = SieQuoteText({});
    return QStringList{DateText(details.date), SieQuoteText(details.text), quantity, SieQuoteText(details.signature)}.join(u' ');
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
    if (!file.OpenForWrite(path)) {
        PMessageBoxWarning(Format(u"Kan ej skapa '%s'.", path));
        return false;
    }
    WriteHeader(kind);
    CTransHanterare vouchers(books, TransKind::Imported);
    if (kind != SieExportKind::Balances) {
        GatherVouchers(vouchers, kind, unbooked);
        file.WriteLine(vouchers.FormatSieDims());
        file.WriteLine(vouchers.FormatSieObjekts());
    }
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
    const bool onCreditSide = account.BASKONTOKR != 0 && books.accounts.GetBalanceWithTransactions(account) < 0;
    Write(u"#KONTO %d %s", account.KONTONR, SieQuoteText(account.KONTONAMN));
    Write(u"#SRU %d %d", account.KONTONR, onCreditSide ? account.SRU1KREDIT : account.SRU1);
}

void CExpSIE::WriteBalances(const CKonto& account)
{
    const bool isBalanceAccount = FourDigitAccountNumber(account.KONTONR) < firstResultAccount;
    const QStringView record = isBalanceAccount ? QStringView(u"#UB %d %d %s") : QStringView(u"#RES %d %d %s");
    if (const CNum2 balance = books.accounts.GetBalanceWithTransactions(account); !balance.IsEmpty())
        Write(record, 0, account.KONTONR, AmountText(balance));
    if (account.FGSALDO.IsEmpty())
        return;
    Write(record, -1, account.KONTONR, AmountText(account.FGSALDO));
    if (isBalanceAccount)
        Write(u"#IB %d %d %s", 0, account.KONTONR, AmountText(account.FGSALDO));
}

void CExpSIE::GatherVouchers(CTransHanterare& vouchers, SieExportKind kind, UnbookedTransactions unbooked) const
{
    if (kind == SieExportKind::BalancesAndVouchers)
        vouchers.CopyFrom(books.importedVouchers);
    for (const CTrans& transaction : books.transactions.All()) {
        if (kind == SieExportKind::TransactionsToBook && transaction.status != TransStatus::ToBeBooked)
            continue;
        if (unbooked == UnbookedTransactions::LeaveOut && transaction.status == TransStatus::NotToBeBooked)
            continue;
        AddObjectsOf(transaction, vouchers);
        vouchers.AddTransaction().CopyFrom(transaction);
    }
    vouchers.BuildSortedIndex();
}

int CExpSIE::WriteVouchers(const CTransHanterare& vouchers)
{
    int written = 0;
    for (int position = 0; position < vouchers.GetCount(); ++position) {
        const CTrans& voucher = *vouchers.GetTransaction(position);
        if (voucher.IsEmpty())
            continue;
        ++written;
        const QString series = voucher.series.isEmpty() ? QStringLiteral("A") : SieQuoteUnlessWord(voucher.series);
        Write(u"#VER %s %d %s %s", series, voucher.number, DateText(voucher.date), SieQuoteText(voucher.text));
        file.WriteLine(u"{");
        for (const CTransRad& row : voucher.rows)
            WriteRow(row);
        file.WriteLine(u"}");
    }
    return written;
}

void CExpSIE::WriteRow(const CTransRad& row)
{
    const RowDetails details = row.GetDetails();
    const QString fields = Format(u"%d {%s} %s %s", row.account, ObjectList(details), AmountText(row.GetAmount()), RowTail(details));
    if (row.kind == RowKind::Added)
        Write(u"#RTRANS %s", fields);
    Write(row.kind == RowKind::Removed ? QStringView(u"#BTRANS %s") : QStringView(u"#TRANS %s"), fields);
}

bool HasExportedClosingTransactions(const Books& books)
{
    return std::ranges::count(books.transactions.All(), TransStatus::Exported, &CTrans::status) > 0;
}

QString GetProgramVersionWord()
{
    return GetProgramVersionString(u"FileVersion").section(u' ', 0, 0);
}
