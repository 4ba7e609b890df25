#pragma once

// 111: the older VAT reconciliation per month, kept working for the closings that hold it; new ones take 111_2. Six months and the
// sum from the start of the fiscal year on each page, two pages or three for a fiscal year of more than twelve months. Every amount
// is typed: the form computes the tax to pay or get back and the differences against the payments, the booked turnover, the booked
// EU purchases and the quarterly EC sales report.

#include "blocks/engine/BlkData2Multi.h"

class CBlk111 final : public CBlkData2Multi {
public:
    explicit CBlk111(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void OnCreated() override;
    void UpdateHeaderFromClosing() override;
    void RefreshFromClosingData() override;
    bool PrepareOpen() const override { return false; }
    bool HasPageCommands() const override { return false; }

protected:
    void ResetPageForNewYear(const CBlkVariabler& page) override;

private:
    std::optional<int> MonthsOfYear() const;
    void FillPageCountAndHeadings();
    void RecalcPage(const CBlkVariabler& page) const;
};
