#pragma once

// The taxable standard income on the tax allocation reserves (110): the reserves held at the start of the fiscal year, times the
// government borrowing rate of the year with its floor and share, adjusted for a fiscal year of another length than its calendar year.
// The result goes to the tax cost (015), the reserves (060) and the tax calculation (074).

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/checks/TaxReserveChecks.h"

class CBlkSchablonPFond final : public CBlkData2, public IStandardIncomeAppendix {
public:
    static constexpr CellId result = 1320;

    explicit CBlkSchablonPFond(const BlockSetup& setup);

    QByteArray GetHeaderElementFlags(Medium medium) const override;
    void UpdateHeaderFromClosing() override;
    void OnCellFocused(CellId /*id*/) override {}
    void OnDeletedByUser() override;
    void Recalculate(CellId changed) override;
    void RefreshFromClosingData() override { RefreshFromFiscalYear(); }
    void CheckClosing(CCheckList& findings) override;
    bool PrepareOpen() const override { return false; }
    void ClearForNewYear() override;
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override;

    void PrepareYearDays() override { RefreshFromFiscalYear(); }
    CNum GetOpeningReserves() const override;

    void SetRateShare();
    void RefreshFromFiscalYear();
    void HandToTaxAllocationBlocks(const CNum& amount) const;

private:
    // The year whose borrowing rate the form takes: that of the fiscal year's end, or else this year.
    int RateYear() const;
    // From 2017 the rate is at least 0,50 %.
    bool HasRateFloor() const;
    // A block outside the closing, such as the one that the closing check makes, computes only.
    bool IsInClosing() const { return GetIndex() >= 0; }
    CNum2 SumOpeningReserves();
    CNum2 OpeningBalance(int account) const;
};
