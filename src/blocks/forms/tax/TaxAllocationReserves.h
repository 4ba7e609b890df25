#pragma once

// The tax allocation reserves (060): this year's reversal spread over the reserves oldest first, with the tax addition it carries;
// this year's allocation with its basis from the booked result and the other tax appendices, and its maximum; and a summary of the
// reserves of the last seven tax years.

#include "blocks/engine/BlkData2.h"

#include <array>
#include <optional>

class Books;

class CBlk060 final : public CBlkData2 {
public:
    static constexpr int columns = 7, summaryRows = 7;

    explicit CBlk060(const BlockSetup& setup);

    void OnCreated() override;
    void UpdateHeaderFromClosing() override;
    bool OnCellButton(CellId id) override;
    void OnCellFocused(CellId id) override;
    void OnCellChanged(CellId id) override;
    void Recalculate(CellId changed) override;
    std::optional<EditRefusal> CanEditCell(CellId id, const QString& text, Edit edit) override;
    LedgerDifferences GetLedgerDifference() override;
    void OnLinkedByAppendixTree() override { Recalculate(wholeBlock); }
    void OnOtherBlockChanged(BlockRef deleted) override;
    bool HearsOtherBlocks() const override { return true; }
    void CheckClosing(CCheckList& findings) override;
    bool PrepareOpen() const override { return false; }
    bool ReadExtraState(CPCacheFile& file) override;
    void ConvertOldVersion() override;
    void ClearForNewYear() override;

    // From the fiscal year that ends on 31 January 2013, tax years are named by the income year and not by the assessment year.
    static bool ClosingUsesBeskattningsar(const Books& books);
    // The reserve account of the standard chart for an allocation of the year.
    static int GetReserveAccountForYear(int year);
    int GetBaseYear() const;

    void RefreshFromLedgerAndLinks();
    void SetYears();
    void SetRowLabels();
    void ApplyBalanceRowMode();
    void FillAllocationRowFromAccounts();
    // What of the reserve that must be reversed this year the form and the ledger leave standing.
    CNum2 GetUnreversedDueReserve() const;
    // The largest allocation with what the ledger holds under the field codes of 072 and 073 while either is not yet added and its
    // amount here not typed: the basis of the form lacks it until then.
    CNum2 LargestAllocationWithTheLedger() const;

private:
    struct CountedYear {
        CPDate start, end;
    };
    std::optional<CountedYear> FiscalYearBack(size_t back) const;
    int TaxYearOfColumn(int column) const;
    int ReserveAccountOfColumn(int column) const;
    bool IsAccountInEarlierColumn(int account, int column) const;

    bool IsChecked() const;
    CellId RowCell(int column, int row) const;
    CNum2 ReserveBeforeReversal(int column) const;
    void TakeReversalFromColumn(CNum2& amount, int column);
    CNum2 GetColumnRemaining(int column) const;
    // What the earlier years reversed of a column's reserve, as the form carries it.
    CNum2 EarlierReversals(int column) const;
    CNum2 RowTotal(int row) const;
    CNum2 ReserveAtStart(int account) const;
    CNum2 BookedReversal(int column) const;
    std::optional<int> DefaultPercentage(int column, size_t yearsBack) const;
    void SetDefaultPercentages();
    void DropOldUpliftPreset();
    void WarnOfUnlawfulEntry(CellId id) const;
    CNum2 BookedAllocation() const;
    void TakeBookedAllocation();

    int readVersion = -1;
    // The allocation that TakeBookedAllocation put into the form, while it stands untyped over.
    std::optional<CNum2> takenAllocation;
    // What the ledger holds, from the last refresh: the reversal taken from each earlier year's reserve account, and the reversals
    // that the booked result holds.
    std::array<CNum2, columns> bookedReversals{};
    CNum2 reversalsInResult = 0;
};
