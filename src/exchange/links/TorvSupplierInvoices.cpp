/*
 * Reads the supplier invoices of a number range, with their rows, from the Torv tables and then
 * attaches the payments made on them. GetSupplierInvoices finds a starting record and walks
 * forward in sort order, filling the list and a hash from invoice number key to list position.
 * ReadSupplierPayments then opens the payment table and uses that hash to find the invoice of each
 * payment. The two therefore depend on order: the list must be complete, and its positions
 * unchanged, before payments are read. The Get calls read from whichever record is current, so
 * every move to a nested row has to be undone before the walk goes on.
 */
#include "exchange/links/TorvAPI.h"

#include "Util/PUtil/values/StrUtil.h"

namespace {

constexpr int invoiceSortOrder = 14, rowItemKind = 36, maxSearchAhead = 50;

// The head fields of an invoice (its table maps wrapper to kit numbers one to one) and those of its rows.
enum InvoiceField {
    SupplierName = 2,
    SupplierNumber = 1,
    FurtherText = 6,
    Number = 0,
    InvoiceDate = 8,
    LedgerInvoice = 19,
    Type = 12,
    Reference = 23,
    Excluded = 20,
    Total = 13,
    CurrencyAmount = 11,
    HomeAmount = 27,
    RowCount = 37
};
enum RowField {
    RowAmount = 10,
    FirstText = 0,
    SecondFurther = 13,
    FourDecimals = 2,
    FirstFurther = 12,
    RowText = 14,
    RowKind = 19,
    AccountText = 11
};
enum PaymentField {
    PaymentInvoice = 5,
    PaymentDate = 6,
    PaymentAmount = 8,
    Skip = 18,
    PaymentKind = 3,
    SecondKind = 4,
    // When this flag is set, SecondKind alone decides whether the payment is attached, and
    // PaymentKind is not looked at.
    SecondKindDecides = 17,
    CheckAmount = 15
};

bool IsCounted(const CNum& amount)
{
    return !amount.IsInvalid() && !amount.IsEmpty() && !amount.IsZero();
}

// Two separate rules, chosen by the flag. With it, everything but "A" in the second kind is
// attached, an empty text included. Without it, an empty kind is refused, as are the four listed
// ones in upper or lower case: "pl" gives false, "X" gives true.
bool IsAttachedKind(bool secondDecides, const QString& kind, const QString& second)
{
    if (secondDecides)
        return CompareTextNoCase(second, u"A") != 0;
    if (kind.isEmpty())
        return false;
    for (const QStringView refused : {u"M", u"P", u"PL", u"B"})
        if (CompareTextNoCase(kind, refused) == 0)
            return false;
    return true;
}

} // namespace

// False means that the table could not be opened or that no starting number was found; the list is
// then empty. A table without a first record is no failure: the result is true with an empty list.
bool CTorvAPI::GetSupplierInvoices(const CNum0& lower, const CNum0& upper, QList<CSupplierInvoice>& invoices)
{
    invoices.clear();
    QHash<QString, int> indexes;
    try {
        Open(TorvTable::SupplierInvoices, true);
    } catch (const CTorvAPIConnectionException&) {
        Close();
        return false;
    }
    SetSortOrder(invoiceSortOrder);
    const double lowest = double(lower.Millionths()) / CNum::millionthsPerUnit;
    bool reading = true;
    if (FindNumber(lowest)) {
        reading = Next();
    } else if (!First()) {
        reading = false;
    } else {
        CNum0 first;
        GetNum(Number, first);
        if (!lower.IsInvalid() && !first.IsInvalid() && lower > first) {
            // Whole invoice numbers are tried one by one, since the lowest wanted number may
            // itself be missing. With lower 100 and a high upper limit, 100 to 150 are tried, 51
            // numbers in all; an upper limit of 120 stops the search there.
            const qint64 from = lower.Millionths() / CNum::millionthsPerUnit;
            const qint64 to = std::min<qint64>(upper.Millionths() / CNum::millionthsPerUnit, from + maxSearchAhead);
            bool found = false;
            for (qint64 number = from; number <= to && !found; ++number)
                found = FindNumber(double(number));
            if (!found) {
                Close();
                return false;
            }
        }
    }
    bool noCurrency = false;
    while (reading) {
        CSupplierInvoice& invoice = invoices.emplace_back();
        GetString(SupplierName, invoice.supplierName);
        GetString(SupplierNumber, invoice.supplierNumber);
        GetString(FurtherText, invoice.furtherText);
        GetNum(Number, invoice.invoiceNumber);
        // The hash holds a position and not a pointer, because the list may move its elements as
        // it grows. When two invoices share a key, the later one replaces the earlier and receives
        // the payments.
        indexes.insert(InvoiceNumberKey(invoice.invoiceNumber), int(invoices.size() - 1));
        GetDateEx(InvoiceDate, invoice.invoiceDate);
        GetBool(LedgerInvoice, invoice.ledgerInvoice);
        GetFlagChar(Type, invoice.type);
        GetNum(Reference, invoice.referenceNumber);
        GetBool(Excluded, invoice.excluded);
        GetNum2(Total, invoice.total);
        const bool credit = invoice.type == u'K';
        if (credit)
            NegateAmount(invoice.total);
        const double rate = ReadCurrencyRate(CurrencyAmount, HomeAmount, noCurrency);
        invoice.currencyRate.AssignDoubleRounded(Rounding::HalfAwayFromZero, CNum::maxDecimals, rate);
        // A rate of 1 or 0 leaves the total as it was read. Otherwise a total of 100.00 at rate
        // 11.2345 becomes 1123.45, rounded to two decimals with halves away from zero.
        if (rate != 1 && rate != 0) {
            CNum2 converted;
            converted.AssignDoubleRounded(Rounding::HalfAwayFromZero, 2, invoice.total.ToDouble() * rate);
            invoice.total = converted;
        }
        double rowCount = 0;
        GetDouble(RowCount, rowCount);
        if (rowCount > 0) {
            // All rows are created first, so a row whose nested item is missing keeps its default
            // values and the others keep their positions.
            invoice.rows.resize(qsizetype(rowCount));
            // Remembered because UseRecord below points the Get calls at a nested row. Without the
            // return to this record at the end of each turn, the next nested item and the next
            // invoice would be sought from the wrong place.
            const int head = Record();
            for (int index = 0; index < int(rowCount); ++index) {
                const int item = GetNestedItem(index);
                if (!item)
                    continue;
                CSupplierInvoiceRow& row = invoice.rows[index];
                UseRecord(item);
                GetNum2(RowAmount, row.amount);
                if (credit)
                    NegateAmount(row.amount);
                if (IsVariant3()) {
                    row.firstText.clear();
                    row.furtherText2.clear();
                    row.fourDecimals = CNum4::Empty();
                } else {
                    GetString(FirstText, row.firstText);
                    GetString(SecondFurther, row.furtherText2);
                    GetNumExact(FourDecimals, row.fourDecimals);
                    row.fourDecimals.Round(4);
                }
                GetString(FirstFurther, row.furtherText1);
                GetString(RowText, row.text);
                GetFlagChar(RowKind, row.kind);
                GetString(AccountText, row.accountText);
                UseRecord(head);
            }
        }
        reading = Next() && !(invoice.invoiceNumber > upper);
    }
    // The outcome of the payments does not reach the caller: if their table cannot be opened, the
    // invoices are still returned as read, without payments.
    ReadSupplierPayments(invoices, indexes);
    Close();
    return true;
}

void CTorvAPI::ReadSupplierPayments(QList<CSupplierInvoice>& invoices, const QHash<QString, int>& indexes)
{
    try {
        Open(TorvTable::SupplierPayments, true);
    } catch (const CTorvAPIConnectionException& failure) {
        if (IsReportingConnectionErrors())
            ShowTorvError(failure.error);
        Close();
        return;
    }
    for (bool more = First(); more; more = Next()) {
        CNum0 number;
        GetNum(PaymentInvoice, number);
        if (number.IsInvalid() || !(number > CNum0(0)))
            continue;
        const auto found = indexes.find(InvoiceNumberKey(number));
        // The found position is checked against the list, and the number against the invoice
        // itself, so that a shared key alone never ties a payment to an invoice.
        if (found == indexes.end() || *found >= invoices.size() || !(invoices[*found].invoiceNumber == number))
            continue;
        CPayment payment;
        bool skip = false, secondDecides = false;
        QString kind, second;
        CNum2 check;
        GetDateEx(PaymentDate, payment.date);
        GetNum2(PaymentAmount, payment.amount);
        GetBool(Skip, skip);
        GetString(PaymentKind, kind);
        GetString(SecondKind, second);
        GetBool(SecondKindDecides, secondDecides);
        GetNum2(CheckAmount, check);
        // The check amount decides whether the payment counts, but the amount stored is the one
        // from PaymentAmount.
        if (!skip && IsCounted(check) && IsAttachedKind(secondDecides, kind, second))
            invoices[*found].payments.append(payment);
    }
    Close();
}
