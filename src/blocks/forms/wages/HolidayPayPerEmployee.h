#pragma once

// The holiday pay that the company owes each employee: saved and earned days at a day's pay, which is a share of the monthly pay.
// It computes no social fees.

#include "blocks/engine/CarryOverList.h"

class CBlk014 final : public CarryOverList {
public:
    explicit CBlk014(const BlockSetup& setup);

    void ClearForNewYear() override;

private:
    void RecalculateRow(const CBlkVariabler& page, RowPosition changed) override;
};
