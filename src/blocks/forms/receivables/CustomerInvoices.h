#pragma once

// The lists of open customer invoices. 006 splits each invoice into net, VAT, rounding and gross and may be filled by the import of
// the customer ledger, after which it asks before it is changed; 007 holds the gross amount only.

#include "blocks/engine/CarryOverList.h"

// One invoice of the customer ledger. The dates are written "2026-12-31".
struct ImportedInvoice {
    QString customer;
    CNum0 number = CNum0::Empty();
    QString invoiceDate;
    QString dueDate;
    CNum2 net = CNum2::Empty();
    CNum2 vat = CNum2::Empty();
    CNum2 rounding = CNum2::Empty();
    CNum2 gross = CNum2::Empty();
};

class CBlk006 final : public CarryOverList {
public:
    explicit CBlk006(const BlockSetup& setup);

    bool ConfirmEdit(CellId id) override;
    void Recalculate(CellId changed) override;
    void RecalculatePages() override;
    bool CanImportFromAccounting() const override;

    // For the import, which writes the invoices with k = 0, 1, ... and adds 1 + the answer to k after each: true when the invoice
    // went one row down, past the carry-over row of a new page.
    bool PutImportedInvoiceRow(int k, const ImportedInvoice& invoice);
    void SetImportedFlag(bool imported);
    void PropagateImportFlag();
    // After an import that wrote at least one invoice.
    void RefreshImportState();

private:
    bool IsImported() const;
    void ShowImportNote(const CBlkVariabler& page);
    void RecalculateRow(const CBlkVariabler& page, RowPosition changed) override;
    void RecalculatePageRows(const CBlkVariabler& page) override;
};

class CBlk007 final : public CarryOverList {
public:
    explicit CBlk007(const BlockSetup& setup);
};
