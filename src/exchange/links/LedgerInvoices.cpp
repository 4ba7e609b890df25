/*
 * Decides whether a ledger invoice still had an amount outstanding at the closing date, and
 * supplies the row orders and the number key that the import uses. EvaluateAtDate first applies
 * the checks of its own ledger, then EvaluatePayments weighs the payments against the total, and
 * TakeOpenAmount writes the outcome into the record. The payments must therefore be in the record
 * before it is evaluated, and assigning one record to another does not bring them along.
 */
#include "exchange/links/LedgerInvoices.h"

#include "Util/PUtil/values/StrUtil.h"

namespace {

bool IsCreditOrInvoice(QChar type)
{
    // The letters are case-sensitive: 'F', the default, and 'K' do not match.
    return type == u'f' || type == u'k';
}

// The steps that customer and supplier invoices share once their own checks have passed.
struct OpenAmount {
    bool included = false;
    CNum2 open;
    std::optional<CPDateEx> paidDate;
};

// An invoice of 1000 with 400 paid before the closing date and 600 after it has 400 paid to date,
// so 600 is open. As the payments in all reach 1000, it also gets the date of the last payment.
OpenAmount EvaluatePayments(const QList<CPayment>& payments, const CNum2& total, const CPDate& closingDate)
{
    OpenAmount result;
    const PaymentSums sums = SumPaymentsAtDate(payments, closingDate);
    if (sums.paidToDate == total)
        return result;
    CNum2 difference;
    sums.paidToDate.Subtract(total, difference);
    // An invalid difference leaves the invoice closed; any other that is not nothing leaves it open.
    if (difference.IsInvalid() || difference.IsZero())
        return result;
    result.included = true;
    total.Subtract(sums.paidToDate, result.open);
    const CNum2 zero = 0;
    // Credit notes have negative totals, so the test is mirrored: -500 paid on -500 counts as
    // settled. A total of zero gets no paid date.
    if ((sums.paidInAll >= total && total > zero) || (sums.paidInAll <= total && total < zero))
        result.paidDate = sums.lastPayment;
    return result;
}

// A closed invoice keeps whatever open amount and paid date it had, so read the open amount only
// when included is true.
template <class Invoice>
bool TakeOpenAmount(Invoice& invoice, const OpenAmount& result)
{
    if (!result.included)
        return false;
    invoice.included = true;
    invoice.open = result.open;
    if (result.paidDate)
        invoice.paidDate = *result.paidDate;
    return true;
}

template <class Invoice>
int CompareByNumbers(const QString& a, const QString& b, const Invoice& first, const Invoice& second)
{
    if (const int order = CompareTextNoCase(a, b))
        return order;
    return first.invoiceNumber < second.invoiceNumber ? -1 : 1;
}

} // namespace

PaymentSums SumPaymentsAtDate(const QList<CPayment>& payments, const CPDate& date)
{
    PaymentSums sums;
    for (const CPayment& payment : payments) {
        if (payment.date.IsEmpty())
            continue;
        sums.paidInAll += payment.amount;
        // Taken before the date test, so it may lie after the closing date. It is the last dated
        // payment in list order, whatever the order of the dates.
        sums.lastPayment = payment.date;
        // A payment on the date itself counts as paid to date, and so does any payment when the
        // two dates cannot be compared.
        if (payment.date.HasDate() && date.HasDate() && payment.date > date)
            continue;
        sums.paidToDate += payment.amount;
    }
    return sums;
}

// A new field must be added here by hand, while the defaulted copy constructor picks it up by
// itself. Moving a record also ends up here, because the declared copy operations suppress the
// implicit move.
CCustomerInvoice& CCustomerInvoice::operator=(const CCustomerInvoice& other)
{
    if (this == &other)
        return *this;
    QList<CPayment> own = std::move(payments);
    spareNumber = other.spareNumber;
    invoiceNumber = other.invoiceNumber;
    customerNumber = other.customerNumber;
    customerName = other.customerName;
    invoiceDate = other.invoiceDate;
    referenceNumber = other.referenceNumber;
    ledgerInvoice = other.ledgerInvoice;
    type = other.type;
    excluded = other.excluded;
    vat = other.vat;
    net = other.net;
    rounding = other.rounding;
    total = other.total;
    open = other.open;
    currencyRate = other.currencyRate;
    accountText = other.accountText;
    included = other.included;
    paidDate = other.paidDate;
    payments = std::move(own);
    return *this;
}

bool CCustomerInvoice::EvaluateAtDate(const CPDate& closingDate)
{
    // Cleared first, so that an early return cannot leave the answer of an earlier evaluation.
    included = false;
    if (excluded)
        return false;
    if (!ledgerInvoice && !IsCreditOrInvoice(type))
        return false;
    // An invalid reference number counts as present; an empty one or zero does not.
    const bool noReference = referenceNumber.IsEmpty() || (!referenceNumber.IsInvalid() && referenceNumber.IsZero());
    if (noReference && !IsCreditOrInvoice(type))
        return false;
    // An invoice dated on the closing date stays in, as does one whose date is missing.
    if (invoiceDate.HasDate() && closingDate.HasDate() && invoiceDate > closingDate)
        return false;
    if (type == u'N')
        return false;
    return TakeOpenAmount(*this, EvaluatePayments(payments, total, closingDate));
}

CSupplierInvoice& CSupplierInvoice::operator=(const CSupplierInvoice& other)
{
    // Without this exit, assigning a record to itself would double its rows.
    if (this == &other)
        return *this;
    invoiceNumber = other.invoiceNumber;
    furtherText = other.furtherText;
    supplierNumber = other.supplierNumber;
    supplierName = other.supplierName;
    invoiceDate = other.invoiceDate;
    referenceNumber = other.referenceNumber;
    ledgerInvoice = other.ledgerInvoice;
    type = other.type;
    excluded = other.excluded;
    total = other.total;
    paidDate = other.paidDate;
    included = other.included;
    open = other.open;
    accountText = other.accountText;
    currencyRate = other.currencyRate;
    // Assigning a record with two rows to one that already has two gives four; a newly made target
    // gets just the source's rows.
    rows.append(other.rows);
    return *this;
}

bool CSupplierInvoice::EvaluateAtDate(const CPDate& closingDate)
{
    included = false;
    // Stricter than for customers: no type letter makes up for a missing ledger flag or reference
    // number.
    if (excluded || !ledgerInvoice || referenceNumber.IsEmpty())
        return false;
    if (!referenceNumber.IsInvalid() && referenceNumber.IsZero())
        return false;
    if (invoiceDate.HasDate() && closingDate.HasDate() && invoiceDate > closingDate)
        return false;
    return TakeOpenAmount(*this, EvaluatePayments(payments, total, closingDate));
}

int CompareCustomerInvoices(const CCustomerInvoice* a, const CCustomerInvoice* b)
{
    if (!a || !b)
        return -1;
    return CompareByNumbers(a->customerNumber, b->customerNumber, *a, *b);
}

int CompareSupplierInvoices(const CSupplierInvoice* a, const CSupplierInvoice* b)
{
    if (!a || !b)
        return -1;
    return CompareByNumbers(a->supplierNumber, b->supplierNumber, *a, *b);
}

QString InvoiceNumberKey(const CNum& number)
{
    if (number.IsInvalid())
        return QStringLiteral("#");
    // Invoice 1234 is 1234000000 millionths, which gives the key "1234".
    return number.IsEmpty() ? QString() : QString::number(number.Millionths() / CNum::millionthsPerUnit);
}
