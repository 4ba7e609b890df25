#pragma once

// The older form of doubtful customer receivables written down: per invoice the net amount before and after the write-down and what
// remains of the receivable with VAT. It adds nothing to the ledger check of its account, but reports its own differences.

#include "blocks/engine/BlkData2.h"

class CBlk012Gml final : public CBlkData2 {
public:
    explicit CBlk012Gml(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
};
