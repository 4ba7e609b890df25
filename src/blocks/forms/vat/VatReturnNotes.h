#pragma once

// 067: the accountant's notes on the VAT returns of the fiscal year, month by month, in the older numbering of the boxes: two pages
// of six months from the first month of the fiscal year. Every amount is typed; the form computes the tax to pay or get back and
// the differences against the payment, the quarterly EC sales report and the booked turnover and EU purchases.

#include "blocks/engine/BlkData2Multi.h"

class CBlk067 final : public CBlkData2Multi {
public:
    static constexpr int pages = 2;

    explicit CBlk067(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void UpdateHeaderFromClosing() override;
    void RefreshFromClosingData() override;
    bool PrepareOpen() const override { return false; }
    bool HasPageCommands() const override { return false; }
    bool ReadExtraState(CPCacheFile& file) override;
    void ConvertOldVersion() override;

protected:
    void ResetPageForNewYear(const CBlkVariabler& page) override { FillMonthHeadings(page); }

private:
    void FillMonthHeadings(const CBlkVariabler& page) const;
    void SetRowLabels(const CBlkVariabler& page) const;
    void DisableComputedCells(const CBlkVariabler& page) const;
    void RecalcPage(const CBlkVariabler& page) const;
    void ConvertFromOldLayout(const CBlkVariabler& page) const;

    int readVersion = -1;
};
