#pragma once

// 066: the employee tax that the books show as deducted against the tax paid for the same month, over the twelve months of the
// fiscal year from its first month, with the payment day, a comment and the reconciliation against the statements of earnings.

#include "blocks/engine/BlkData2.h"

class CBlk066 final : public CBlkData2 {
public:
    explicit CBlk066(const BlockSetup& setup);

    void UpdateHeaderFromClosing() override;
    void Recalculate(CellId changed) override;
    void ClearForNewYear() override;
    bool PrepareOpen() const override { return false; }
    // Names the months of a fiscal year longer than twelve months that the form has no row for.
    void CheckClosing(CCheckList& findings) override;

private:
    void SetMonthNames();
};
