#pragma once

// The two sources of the ledger import: Kelvo Pallas through its API library, and Kelvo Torvik through its development kit.

#include "exchange/links/LedgerImport.h"

#include <memory>

class CPallasAPI;
class CVallkorTorvAPI;

class CGetInvoicesFromPallas final : public CGetInvoicesFromAccounting {
public:
    CGetInvoicesFromPallas(CBokfData& data, bool customers, bool suppliers);
    ~CGetInvoicesFromPallas() override;

    bool GetCustomerInvoices(QList<CCustomerInvoice>& invoices) override;
    bool GetSupplierInvoices(QList<CSupplierInvoice>& invoices) override;
    bool Open(QString& error) override;
    bool SupportsExtendedImport() const override { return false; }
    QString GetProgramName() const override;

private:
    std::unique_ptr<CPallasAPI> pallas;
};

class CGetInvoicesFromTorv final : public CGetInvoicesFromAccounting {
public:
    // The company data stays open from the first read to the last, and closes with the fetcher.
    CGetInvoicesFromTorv(CBokfData& data, bool customers, bool suppliers, const QString& companyPath);
    ~CGetInvoicesFromTorv() override;

    bool GetCustomerInvoices(QList<CCustomerInvoice>& invoices) override;
    bool GetSupplierInvoices(QList<CSupplierInvoice>& invoices) override;
    bool Open(QString& /*error*/) override { return true; }
    bool SupportsExtendedImport() const override { return true; }
    QString GetProgramName() const override;

private:
    std::unique_ptr<CVallkorTorvAPI> kit;
};
