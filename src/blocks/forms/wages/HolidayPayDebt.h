#pragma once

// The holiday-pay debt: a percentage of the wages that earn holiday pay, collected from up to ten accounts with additions and
// deductions, then adjusted by additions and deductions of its own. The current form also takes the months of the debt; the older
// one does not, and gives no findings.

#include "blocks/engine/BlkData2.h"

class HolidayPayDebt : public CBlkData2 {
public:
    enum class Form { Current, Old };

    HolidayPayDebt(const BlockSetup& setup, Form form);

    void Recalculate(CellId changed) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
    void OnCellFocused(CellId id) override;
    CNum2 GetBlockTotal() const override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;

private:
    void FetchAccountRow(int row);
    void SumBase();
    void ComputeDebt();
    void SumTotal();

    Form form;
};

class CBlk008 final : public HolidayPayDebt {
public:
    explicit CBlk008(const BlockSetup& setup) : HolidayPayDebt(setup, Form::Current) {}
};

class CBlk008Gml final : public HolidayPayDebt {
public:
    explicit CBlk008Gml(const BlockSetup& setup) : HolidayPayDebt(setup, Form::Old) {}
};
