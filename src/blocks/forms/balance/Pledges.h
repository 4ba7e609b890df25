#pragma once

// 112 and 113: the pledged assets and the contingent liabilities, each entry with its sub-appendix and its amount in one of four
// columns, which are summed. Neither uses the header's account nor compares with the ledger.

#include "blocks/engine/BlkData2.h"

class PledgeList : public CBlkData2 {
public:
    explicit PledgeList(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    bool PrepareOpen() const override { return false; }
    bool OnCellButton(CellId /*id*/) override { return true; }
};

class CBlk112 final : public PledgeList {
public:
    using PledgeList::PledgeList;
};

class CBlk113 final : public PledgeList {
public:
    using PledgeList::PledgeList;
};
