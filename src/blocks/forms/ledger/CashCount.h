#pragma once

// The count of the cash in hand at the closing date: notes and coins, vouchers not yet booked, and the difference to the ledger. The
// counted balance is the block total, and goes to the appendix of liquid funds that links to this one.

#include "blocks/engine/BlkData2.h"

class CBlk010 final : public CBlkData2 {
public:
    explicit CBlk010(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    CNum2 GetBlockTotal() const override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    void GetLinkedText(BlockKind asker, int request, CBlkString& text) const override;
    void GetLinkedNumber(BlockKind asker, int request, CNum& amount) const override;
    void SetAppendixNumberText(const QString& text) override;

private:
    void SumDenominations();
};
