#pragma once

// The invoices of a customer or supplier ledger as an accounting program hands them over, and the rule that tells whether an invoice
// was open at the closing date. The records are values; the sources fill them and the ledger import evaluates and writes them.

#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/PDate.h"

#include <QList>
#include <QString>

struct CPayment {
    CPDateEx date;
    CNum2 amount; // in the invoice's sign
};

struct PaymentSums {
    CNum2 paidToDate = CNum2::Empty();
    CNum2 paidInAll = CNum2::Empty();
    CPDateEx lastPayment;
};

// Payments without a date are left out; one dated after the date counts in all but not up to the date.
PaymentSums SumPaymentsAtDate(const QList<CPayment>& payments, const CPDate& date);

class CCustomerInvoice {
public:
    CNum0 spareNumber = CNum0::Empty();
    CNum0 invoiceNumber = CNum0::Empty();
    QString customerNumber;
    QString customerName;
    CPDateEx invoiceDate;
    CNum0 referenceNumber = CNum0::Empty();
    bool ledgerInvoice = false;
    // 'f' invoice, 'k' credit note, 'K' a credit note that the source negated, 'N' never open.
    QChar type = u'F';
    bool excluded = false;
    CNum2 vat = CNum2::Empty();
    CNum2 net = CNum2::Empty();
    CNum2 rounding = CNum2::Empty();
    CNum2 total = CNum2::Empty();
    CNum2 open = CNum2::Empty();
    CNum6 currencyRate = CNum6::Empty();
    QString accountText; // groups the invoices when the source gives it
    bool included = false;
    CPDateEx paidDate;
    QList<CPayment> payments;

    CCustomerInvoice() = default;
    CCustomerInvoice(const CCustomerInvoice& other) = default;
    // Carries the evaluation, but not the payments.
    CCustomerInvoice& operator=(const CCustomerInvoice& other);

    // Sets included, and for an open invoice the open amount and perhaps the paid date. Answers included.
    bool EvaluateAtDate(const CPDate& closingDate);
};

struct CSupplierInvoiceRow {
    QString firstText;
    CNum4 fourDecimals = CNum4::Empty();
    CNum2 amount = CNum2::Empty();
    QString furtherText1;
    QString furtherText2;
    QString text; // "Öresutjämning" marks a rounding row
    QChar kind;   // 'M' VAT, 'S' the supplier debt, anything else a cost
    QString accountText;
};

class CSupplierInvoice {
public:
    CNum0 invoiceNumber = CNum0::Empty();
    QString furtherText;
    QString supplierNumber;
    QString supplierName;
    CPDateEx invoiceDate;
    CNum0 referenceNumber = CNum0::Empty();
    bool ledgerInvoice = false;
    QChar type = u'F';
    bool excluded = false;
    CNum2 total = CNum2::Empty();
    CPDateEx paidDate;
    bool included = false;
    CNum2 open = CNum2::Empty();
    QString accountText;
    QList<CPayment> payments;
    CNum6 currencyRate = CNum6::Empty();
    QList<CSupplierInvoiceRow> rows;

    CSupplierInvoice() = default;
    CSupplierInvoice(const CSupplierInvoice& other) = default;
    // Copies all but the payments, and appends the other's rows to these.
    CSupplierInvoice& operator=(const CSupplierInvoice& other);

    bool EvaluateAtDate(const CPDate& closingDate);
};

// Three-way orders for the rows of an appendix: by customer or supplier number, then by invoice number. Never 0 for two records.
int CompareCustomerInvoices(const CCustomerInvoice* a, const CCustomerInvoice* b);
int CompareSupplierInvoices(const CSupplierInvoice* a, const CSupplierInvoice* b);

// The invoice number as a key: "#" when invalid, empty when empty, else its digits.
QString InvoiceNumberKey(const CNum& number);
