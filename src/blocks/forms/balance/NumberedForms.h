#pragma once

// The numbered single-page forms that specify one balance-sheet account named in the page header: each hands its total to the
// comparison of that account with the ledger, which sums every appendix on the account.

#include "blocks/engine/BlkData2.h"

// The comparison and the check that the forms on the header's account share.
class HeaderAccountForm : public CBlkData2 {
public:
    using CBlkData2::CBlkData2;

    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    bool OnCellButton(CellId /*id*/) override { return true; }

protected:
    // For an edit of the header account and a full recalculation.
    void CheckHeaderAccount(CellId changed);
};

// 003: bank balances. The booked column is summed on the page, but the statement column is what the ledger is compared with.
class CBlk003 final : public HeaderAccountForm {
public:
    explicit CBlk003(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    CNum2 GetBlockTotal() const override;
};

// 004: securities with count, quota value, market price, market value and book value; the book values are compared.
class CBlk004 final : public HeaderAccountForm {
public:
    explicit CBlk004(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    CNum2 GetBlockTotal() const override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
};

// 005: other securities with count, interest rate, nominal and book value.
class CBlk005 final : public HeaderAccountForm {
public:
    explicit CBlk005(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    CNum2 GetBlockTotal() const override;
};

// 011: bills of exchange receivable, each split into net, VAT at 25 per cent and gross; the gross total is compared.
class CBlk011 final : public HeaderAccountForm {
public:
    explicit CBlk011(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    CNum2 GetBlockTotal() const override;
    void CheckClosing(CCheckList& /*findings*/) override {}
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
};

// 012: doubtful customer receivables written down. It names its own balance-sheet and expense accounts, and proposes the write-down
// between them; the header's account is not used.
class CBlk012 final : public CBlkData2 {
public:
    explicit CBlk012(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    bool PrepareOpen() const override { return false; }
    bool OnCellButton(CellId /*id*/) override { return true; }
    void OnRowInsertedOrDeleted(int row, RowChange change) override;

private:
    void SumColumns();
};

// 030: loans per creditor, split into the part due within a year and the long-term parts; the long-term part is compared.
class CBlk030 final : public HeaderAccountForm {
public:
    explicit CBlk030(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    CNum2 GetBlockTotal() const override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;

private:
    void SumColumn(CellId column);
    void DeriveSummaryLines();
};

// 042 and 043: the balance of the customer or supplier ledger with the unreconciled invoices, against the ledger's balance of the
// header account.
class LedgerReconciliation : public HeaderAccountForm {
public:
    LedgerReconciliation(const BlockSetup& setup, bool rowsCanMove);

    void Recalculate(CellId changed) override;
    CNum2 GetBlockTotal() const override;
    void ClearForNewYear() override;

private:
    void SumAndCompare();
};

class CBlk042 final : public LedgerReconciliation {
public:
    explicit CBlk042(const BlockSetup& setup) : LedgerReconciliation(setup, false) {}
};

class CBlk013422 final : public LedgerReconciliation {
public:
    explicit CBlk013422(const BlockSetup& setup) : LedgerReconciliation(setup, true) {}
};
