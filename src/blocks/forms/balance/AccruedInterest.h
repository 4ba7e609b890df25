#pragma once

// 034: the loans from banks and credit institutions with the interest accrued on each up to the closing date, in whole kronor and
// carried from page to page; the total is compared with the header's account.

#include "blocks/engine/CarryOverList.h"

class CBlk034 final : public CarryOverList {
public:
    explicit CBlk034(const BlockSetup& setup);

    // The amounts empty, and the appendix that this one is linked to learns that its totals changed.
    void ClearForNewYear() override;

private:
    // An interest typed over stands until the row's date, rate or debt changes.
    void RecalculateRow(const CBlkVariabler& page, RowPosition changed) override;
};
