#pragma once

// The reconciliation of the ledger balance of a bank-type account with the balance on the statement: the items that one side has
// booked and the other not carry the statement balance over to the ledger's view.

#include "blocks/engine/BlkData2.h"

#include <vector>

struct ReconciliationLayout {
    struct Row {
        CellId text, amount;
    };
    struct Group {
        std::vector<Row> rows;
        bool added;
        bool numbered = false; // the text is a cheque number
    };
    enum class TotalSign { AsReconciled, ByHeaderBalance, ByCreditSide };
    enum class LedgerSource { BlockSign, LedgerSign };

    std::vector<Group> groups; // in the order of the sum
    CellId reconciled, difference, correction;
    TotalSign totalSign;
    LedgerSource ledgerSource;
    int linkedRequest = 0; // of the liquid-funds block; 0 when none links here
};

class BankReconciliation : public CBlkData2 {
public:
    enum : CellId { LedgerBalance = 1000, StatementBalance = 1010 };

    BankReconciliation(const BlockSetup& setup, ReconciliationLayout reconciliationLayout);

    void OnCreated() override;
    void Recalculate(CellId changed) override;
    CNum2 GetBlockTotal() const override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    void GetLinkedText(BlockKind asker, int request, CBlkString& text) const override;
    void GetLinkedNumber(BlockKind asker, int request, CNum& amount) const override;
    void SetAppendixNumberText(const QString& text) override;

private:
    void FetchLedgerBalance(ReconciliationLayout::LedgerSource source);
    void Reconcile();
    bool IsAskedByLiquidFunds(BlockKind asker, int request) const;

    ReconciliationLayout layout;
};

// Block 046, the bank account.
class CBlk013416 final : public BankReconciliation {
public:
    explicit CBlk013416(const BlockSetup& setup);
};

// Block 047, the cheque account with a granted credit and uncashed cheques.
class CBlk013413 final : public BankReconciliation {
public:
    explicit CBlk013413(const BlockSetup& setup);
};

// Block 048, the giro account.
class CBlk013410 final : public BankReconciliation {
public:
    explicit CBlk013410(const BlockSetup& setup);
};
