/*
 * Binds the Torv kit to one company for reading customer and supplier invoices and for fetching
 * SIE files. Customer invoices are read here in full, first the heads with a hash of their
 * positions, then the payments that are matched through that hash. Supplier invoices go to the
 * base class with the widest number range. Both classes load the kit in their constructors, and
 * their standalone flag decides whether the extended way of opening is used.
 */
#include "exchange/links/VallkorTorvAPI.h"

#include "Util/Platform/Paths.h"
#include "Util/Platform/Version.h"
#include "closing/model/Books.h"

namespace {

constexpr int customerSortOrder = 12;

enum CustomerField {
    CustomerName = 15,
    CustomerNumber = 14,
    Number = 0,
    InvoiceDate = 8,
    LedgerInvoice = 6,
    Reference = 3,
    Excluded = 7,
    Vat = 99,
    Net = 98,
    RoundingAmount = 60,
    FifthAmount = 96,
    Total = 61,
    Type = 13,
    CurrencyAmount = 35,
    HomeAmount = 36
};
enum PaymentField { PaymentInvoice = 1, PaymentDate = 2, PaymentAmount = 8, Skip = 24, CheckAmount = 15 };

void Convert(CNum2& amount, double rate)
{
    CNum2 converted;
    converted.AssignDoubleRounded(Rounding::HalfAwayFromZero, 2, amount.ToDouble() * rate);
    if (!amount.IsInvalid())
        amount = converted;
}

} // namespace

CVallkorTorvAPI::CVallkorTorvAPI(const Books& books, const QString& companyFolder, bool keepOpen)
    : CTorvAPI(ApplicationTitle(), GetTorvCommonFilesFolder(), companyFolder, keepOpen), standalone(books.startData.IsStandalone())
{
    // Called from a constructor, this runs the version of this class and not an override in a
    // class derived from it.
    LoadTdk();
    ReportErrors(true);
}

// Depends on a member that is set after the CTorvAPI constructor has finished, so the answer is
// valid from the body of this class's constructor onwards.
bool CVallkorTorvAPI::UseExtendedOpen() const
{
    return !standalone;
}

bool CVallkorTorvAPI::ReadCustomerInvoices(QList<CCustomerInvoice>& invoices)
{
    invoices.clear();
    QHash<QString, int> indexes;
    try {
        Open(TorvTable::CustomerInvoices, true);
        if (!SetSortOrder(customerSortOrder))
            return true;
        bool noCurrency = false;
        for (bool more = First(); more; more = Next()) {
            CCustomerInvoice& invoice = invoices.emplace_back();
            GetString(CustomerName, invoice.customerName);
            GetString(CustomerNumber, invoice.customerNumber);
            GetNum(Number, invoice.invoiceNumber);
            // Two invoices with the same key leave only the later position here, so the payments
            // go to the last one read.
            indexes.insert(InvoiceNumberKey(invoice.invoiceNumber), int(invoices.size() - 1));
            GetDateEx(InvoiceDate, invoice.invoiceDate);
            GetBool(LedgerInvoice, invoice.ledgerInvoice);
            GetNum(Reference, invoice.referenceNumber);
            GetBool(Excluded, invoice.excluded);
            CNum2 fifth;
            GetNum2(Vat, invoice.vat);
            GetNum2(Net, invoice.net);
            GetNum2(RoundingAmount, invoice.rounding);
            GetNum2(FifthAmount, fifth);
            GetNum2(Total, invoice.total);
            GetFlagChar(Type, invoice.type);
            const double rate = ReadCurrencyRate(CurrencyAmount, HomeAmount, noCurrency);
            invoice.currencyRate.AssignDoubleRounded(Rounding::HalfAwayFromZero, CNum::maxDecimals, rate);
            CNum2* amounts[] = {&invoice.vat, &invoice.net, &invoice.rounding, &fifth, &invoice.total};
            // The comparison uses the rate as rounded for storage, so a rate that differs from 1
            // only beyond those decimals counts as 1 and the amounts stay as read.
            if (!invoice.currencyRate.IsInvalid() && !(invoice.currencyRate == CNum6(1)))
                for (CNum2* amount : amounts)
                    Convert(*amount, rate);
            // Credit invoices get the opposite sign on their amounts. This may follow the
            // conversion because rounding halves away from zero treats plus and minus alike.
            if (invoice.type == u'K' || invoice.type == u'k')
                for (CNum2* amount : amounts)
                    NegateAmount(*amount);
        }
    } catch (const CTorvAPIConnectionException&) {
        // Invoices read before the exception remain in the list, so a caller must go by the result
        // and not by whether the list is empty.
        Close();
        return false;
    }
    ReadCustomerPayments(invoices, indexes);
    Close();
    return true;
}

// Needs the finished invoice list and the hash built with it. If the payment table cannot be
// opened, it returns without a message and the invoices simply have no payments.
void CVallkorTorvAPI::ReadCustomerPayments(QList<CCustomerInvoice>& invoices, const QHash<QString, int>& indexes)
{
    try {
        Open(TorvTable::CustomerPayments, true);
    } catch (const CTorvAPIConnectionException&) {
        return;
    }
    for (bool more = First(); more; more = Next()) {
        CNum0 number;
        GetNum(PaymentInvoice, number);
        const auto found = indexes.find(InvoiceNumberKey(number));
        // The order matters: the hash result is tested before it is dereferenced, and the position
        // before the list is indexed. The last test rejects a payment whose key matches but whose
        // number does not.
        if (found == indexes.end() || *found >= invoices.size() || number.IsInvalid() || !(invoices[*found].invoiceNumber == number))
            continue;
        CPayment payment;
        bool skip = false;
        CNum2 check;
        GetDateEx(PaymentDate, payment.date);
        GetNum2(PaymentAmount, payment.amount);
        GetBool(Skip, skip);
        GetNum2(CheckAmount, check);
        // The check amount, not the payment amount, decides here; zero or invalid leaves the
        // payment out.
        if (!skip && !check.IsInvalid() && !check.IsZero())
            invoices[*found].payments.append(payment);
    }
    Close();
}

bool CVallkorTorvAPI::ReadSupplierInvoices(QList<CSupplierInvoice>& invoices)
{
    CNum0 upper;
    // The largest signed 32-bit number, so together with the lower limit 0 the range takes in
    // every invoice number from zero up to it.
    upper = 2147483647;
    return GetSupplierInvoices(CNum0(0), upper, invoices);
}

bool CVallkorTorvAPI::FetchSieFile(const QString& path, const CPDate& date, int sieType)
{
    if (path.isEmpty())
        return false;
    // The kit wants folder and file name apart, so the path is split here; an empty one has
    // already been refused.
    return FetchSieForDate(sieType, date, GetFolderOfPath(path), GetFileNameOfPath(path));
}

CSelectTorvCompanyTorvAPI::CSelectTorvCompanyTorvAPI(bool isStandalone)
    : CTorvAPI(ApplicationTitle(), GetTorvCommonFilesFolder(), QString(), true), standalone(isStandalone)
{
    LoadTdk();
    ReportErrors(true);
}
