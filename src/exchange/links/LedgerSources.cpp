/*
 * Feeds the shared ledger import from two accounting programs, each fetcher passing the reads on
 * to an API object that it owns. For Pallas the company is chosen in Open, while Torvik gets its
 * company path at construction.
 */
#include "exchange/links/LedgerSources.h"

#include "Util/Platform/Progress.h"
#include "closing/store/BokfData.h"
#include "exchange/links/PallasAPI.h"
#include "exchange/links/VallkorTorvAPI.h"

// Making the API object also loads the Pallas library, so a warning about a failed load can appear
// already here.
CGetInvoicesFromPallas::CGetInvoicesFromPallas(CBokfData& closing, bool withCustomers, bool withSuppliers)
    : CGetInvoicesFromAccounting(closing, withCustomers, withSuppliers), pallas(std::make_unique<CPallasAPI>(closing.books))
{}

// Defined here because unique_ptr needs the complete API class to delete it, and the header only
// declares that class.
CGetInvoicesFromPallas::~CGetInvoicesFromPallas() = default;

bool CGetInvoicesFromPallas::GetCustomerInvoices(QList<CCustomerInvoice>& invoices)
{
    return pallas->GetCustomerInvoices(invoices);
}

bool CGetInvoicesFromPallas::GetSupplierInvoices(QList<CSupplierInvoice>& invoices)
{
    return pallas->GetSupplierInvoices(invoices);
}

bool CGetInvoicesFromPallas::Open(QString& error)
{
    // A cancelled choice and a library that did not load both end in the same text.
    if (pallas->SelectCompany())
        return true;
    error = QStringLiteral("Importen från Kelvo Pallas avbröts");
    return false;
}

QString CGetInvoicesFromPallas::GetProgramName() const
{
    return QStringLiteral("Kelvo Pallas");
}

CGetInvoicesFromTorv::CGetInvoicesFromTorv(CBokfData& closing, bool withCustomers, bool withSuppliers, const QString& companyPath)
    : CGetInvoicesFromAccounting(closing, withCustomers, withSuppliers),
      kit(std::make_unique<CVallkorTorvAPI>(closing.books, companyPath, true))
{}

CGetInvoicesFromTorv::~CGetInvoicesFromTorv() = default;

bool CGetInvoicesFromTorv::GetCustomerInvoices(QList<CCustomerInvoice>& invoices)
{
    // A named local, so that it lasts until the read has returned.
    const WaitCursor waitCursor;
    return kit->ReadCustomerInvoices(invoices);
}

bool CGetInvoicesFromTorv::GetSupplierInvoices(QList<CSupplierInvoice>& invoices)
{
    const WaitCursor waitCursor;
    return kit->ReadSupplierInvoices(invoices);
}

QString CGetInvoicesFromTorv::GetProgramName() const
{
    return QStringLiteral("Kelvo Torvik");
}
