#pragma once

// The deferred tax on temporary differences (075): for the closing's period and the two before it, the balance items that the user
// lists with their book and tax values, the sum of their differences and the deferred tax at the period's rate, and a summary of the
// three with the change from one period to the next. Page 2 carries its own copy of the page header.

#include "blocks/engine/BlkData2.h"

class CBlk075 final : public CBlkData2 {
public:
    explicit CBlk075(const BlockSetup& setup);

    bool SetCellText(CellId id, const QString& text, Edit edit = Edit::Modified) override;
    void UpdateHeaderFromClosing() override;
    void Recalculate(CellId changed) override;
    void SetAppendixNumberText(const QString& text) override;
    void RefreshFromClosingData() override { UpdatePeriodTitles(); }
    bool PrepareOpen() const override { return false; }
    void UpdateStatusText() override;
    void ClearForNewYear() override;
    void CheckClosing(CCheckList& findings) override;

    void UpdatePeriodTitles();
    void CopyHeaderToPage2();
};
