#pragma once

// The development kit as the ledger import and the SIE fetch use it: the customer invoices with their payments, the supplier
// invoices, and the SIE file of the fiscal year of a date. CSelectTorvCompanyTorvAPI is the company choice's binding.

#include "exchange/links/TorvAPI.h"

class Books;

class CVallkorTorvAPI : public CTorvAPI {
public:
    CVallkorTorvAPI(const Books& books, const QString& companyFolder, bool keepOpen);

    bool UseExtendedOpen() const override;
    bool LoadTdk() override { return CTorvAPI::LoadTdk(); }

    bool ReadCustomerInvoices(QList<CCustomerInvoice>& invoices);
    void ReadCustomerPayments(QList<CCustomerInvoice>& invoices, const QHash<QString, int>& indexes);
    bool ReadSupplierInvoices(QList<CSupplierInvoice>& invoices);
    bool FetchSieFile(const QString& path, const CPDate& date, int sieType);

private:
    bool standalone;
};

class CSelectTorvCompanyTorvAPI : public CTorvAPI {
public:
    explicit CSelectTorvCompanyTorvAPI(bool standalone);
    bool UseExtendedOpen() const override { return !standalone; }

private:
    bool standalone;
};
