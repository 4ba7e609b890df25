#pragma once

// 111_2: the VAT returns of the fiscal year against the books, reporting period by reporting period. The user chooses month, quarter
// or year; a page holds six periods and the sum from the start of the fiscal year, so that a monthly year takes one page for each
// six months. Every amount is typed: the form computes box 49, the differences of the reconciliation and the sums.

#include "blocks/engine/BlkData2Multi.h"

class CBlk111_2 final : public CBlkData2Multi {
public:
    enum : CellId { Month = 400, Quarter = 410, Year = 420 };

    explicit CBlk111_2(const BlockSetup& setup);

    void SetMonthly() const { SetPeriodKind(1, 0, 0); }
    void SetQuarterly() const { SetPeriodKind(0, 1, 0); }
    void SetYearly() const { SetPeriodKind(0, 0, 1); }
    bool IsMonthly() const { return Check(Month).GetValue(); }
    bool IsQuarterly() const { return Check(Quarter).GetValue(); }
    bool IsYearly() const { return Check(Year).GetValue(); }
    void OnPeriodRadio(CellId id);
    void RefreshPeriodHeadings(bool reset);
    void SetPageCountTo(int count);

    void Recalculate(CellId changed) override;
    void OnCreated() override;
    void UpdateHeaderFromClosing() override;
    void RefreshFromClosingData() override { RefreshPeriodHeadings(false); }
    bool OnCellButton(CellId /*id*/) override { return true; }
    bool PrepareOpen() const override { return false; }
    bool HasPageCommands() const override { return false; }
    bool ReadExtraState(CPCacheFile& file) override;
    void ConvertAfterLoad() override;
    void AdjustTemplateOffsets(std::vector<QPoint>& offsets) const override;

protected:
    void ResetPageForNewYear(const CBlkVariabler& page) override;

private:
    void SetPeriodKind(bool month, bool quarter, bool year) const;
    // The number of months from the fiscal-year start to the closing date; none when a date is missing.
    std::optional<int> MonthsOfYear() const;
    void FillPeriodHeadings(const CBlkVariabler& page, bool reset);
    void UpdatePeriodCellStates(const CBlkVariabler& page) const;
    void RecalcPage(const CBlkVariabler& page) const;
};

// Whether a change from monthly reporting may drop the pages after the first.
bool ConfirmLeaveMonthly(int pageCount);
