#pragma once

// The lists of open customer and supplier invoices. 006 and 031 split each invoice into net, VAT, rounding and gross and may be filled
// by the import of the customer or supplier ledger, after which they ask before they are changed; 007 and 032 hold the gross amount
// only.

#include "blocks/engine/CarryOverList.h"

// One invoice of the customer or supplier ledger. The dates are written "2026-12-31".
struct ImportedInvoice {
    QString customer; // or supplier
    CNum0 number = CNum0::Empty();
    QString numberText{}; // as the ledger writes it, in place of the number
    QString invoiceDate;
    QString dueDate;
    CNum2 net = CNum2::Empty();
    CNum2 vat = CNum2::Empty();
    CNum2 rounding = CNum2::Empty();
    CNum2 gross = CNum2::Empty();
};

// The local ids of a list with VAT.
struct VatInvoiceIds {
    CellId names, numbers, invoiceDates, dueDates, net, vat, roundings, gross;
    CellId sumCaption, netSum, vatSum, roundingSum, grossSum;
    int numberLength;
};

class VatInvoiceList : public CarryOverList {
public:
    VatInvoiceList(const BlockSetup& setup, const VatInvoiceIds& ids);

    bool ConfirmEdit(CellId id) override;
    void Recalculate(CellId changed) override;
    void RecalculatePages() override;
    bool CanImportFromAccounting() const override;

    // For the import, which writes the invoices with k = 0, 1, ... and adds 1 + the answer to k after each: true when the invoice
    // went one row down, past the carry-over row of a new page.
    bool PutImportedInvoiceRow(int k, const ImportedInvoice& invoice);
    void SetImportedFlag(bool imported);
    void PropagateImportFlag();
    // After an import that wrote at least one invoice. Tells the user of the invoices that found no page.
    void RefreshImportState();
    int GetUnplacedInvoiceCount() const { return unplacedInvoices; }

private:
    bool IsImported() const;
    void ShowImportNote(const CBlkVariabler& page);
    void RecalculateRow(const CBlkVariabler& page, RowPosition changed) override;
    void RecalculatePageRows(const CBlkVariabler& page) override;

    VatInvoiceIds ids;
    int unplacedInvoices = 0;
};

class CBlk006 final : public VatInvoiceList {
public:
    explicit CBlk006(const BlockSetup& setup);
};

// Supplier invoices with VAT.
class CBlk031 final : public VatInvoiceList {
public:
    explicit CBlk031(const BlockSetup& setup);
};

class CBlk007 final : public CarryOverList {
public:
    explicit CBlk007(const BlockSetup& setup);
};

// Supplier invoices with the gross amount only.
class CBlk032 final : public CarryOverList {
public:
    explicit CBlk032(const BlockSetup& setup);
};
