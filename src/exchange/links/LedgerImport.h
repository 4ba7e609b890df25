#pragma once

// The customer and supplier ledger import: the open invoices of an accounting program become appendices 006 ("Kundfordringar m
// momsspec") and 031 ("Leverantörsskuld m momsspec") of the open closing. A fetcher hides where the invoices come from; the driver,
// the grouping and the appendix rows are the same for every source.

#include "exchange/links/LedgerInvoices.h"

#include <QList>
#include <QString>

#include <functional>

#include "blocks/engine/BlockKind.h"

class CBilageNodeInfo;
class CBokfData;

class CGetInvoicesFromAccounting {
public:
    CGetInvoicesFromAccounting(CBokfData& data, bool customers, bool suppliers);
    virtual ~CGetInvoicesFromAccounting() = default;
    Q_DISABLE_COPY_MOVE(CGetInvoicesFromAccounting)

    virtual bool GetCustomerInvoices(QList<CCustomerInvoice>& invoices) = 0;
    virtual bool GetSupplierInvoices(QList<CSupplierInvoice>& invoices) = 0;
    // Prepares the source; on false the text may say why.
    virtual bool Open(QString& error) = 0;
    // True: every invoice goes to one appendix on the account of base account 1510 or 2440, and the VAT split is taken as the source
    // gives it. False: the invoices are grouped by the account text that each carries.
    virtual bool SupportsExtendedImport() const = 0;
    virtual QString GetProgramName() const = 0;

    // The whole import of the ticked ledgers. True once the success message has been shown; false with the error set, for the
    // caller to show.
    bool ImportLedgers(QString& error);

    void CreateCustomerAppendices(QList<CCustomerInvoice>& invoices);
    void CreateSupplierAppendices(QList<CSupplierInvoice>& invoices);
    // One appendix for one account. False when it could not be made (the user has been told when the account has no main appendix).
    bool FillCustomerLedgerAppendix(QList<CCustomerInvoice>& invoices, int account, bool extended);
    bool FillSupplierLedgerAppendix(QList<CSupplierInvoice>& invoices, int account, bool extended);

    bool customers;
    bool suppliers;
    // Opens the appendix page, where the list shows what the import removed and created; called once the appendix tree has changed.
    std::function<void()> showAppendices;

protected:
    CBokfData& data;

private:
    int FirstAccountOfBaseAccount(int baseAccount) const;
    CBilageNodeInfo* FindMainAppendixNodeOfAccount(int account) const;
    bool RemoveImportedAppendices();
    template <class Invoice>
    void CreateAppendices(QList<Invoice>& invoices, int baseAccount, bool (CGetInvoicesFromAccounting::*fill)(QList<Invoice>&, int, bool));
    template <class Invoice>
    bool FillLedgerAppendix(QList<Invoice>& invoices, int account, bool extended, BlockKind kind);
};

// Invoices grouped by the account text that each carries, in the order in which the texts first appear.
template <class Invoice>
class InvoiceGroups {
public:
    QList<Invoice>& FindOrAddGroup(const Invoice& invoice);
    QList<QList<Invoice>>& Groups() { return groups; }
    const QStringList& AccountTexts() const { return accountTexts; }

private:
    QList<QList<Invoice>> groups;
    QStringList accountTexts;
};

using CCustomerInvoiceGroups = InvoiceGroups<CCustomerInvoice>;
using CSupplierInvoiceGroups = InvoiceGroups<CSupplierInvoice>;

// The leading decimal number of an account text, as the group's account; 0 when it begins otherwise.
int AccountOfText(const QString& accountText);

// Lists the appendices that an import of the ticked ledgers will remove and asks whether to go on; true at once when there is none.
bool ConfirmLedgerAppendixRemoval(CBokfData& data, bool customers, bool suppliers);
