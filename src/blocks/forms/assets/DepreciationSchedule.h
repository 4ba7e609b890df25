#pragma once

// The depreciation schedule of one acquisition-value account: one asset per row, its depreciable amount written off over a useful
// life in years or months, or at a percentage a year, for the asset's days in the fiscal year. Block 016 takes its accumulated
// depreciation and the year's depreciation; the closing check compares its totals with the ledger of its three accounts. Six
// variants ("022.A" to "022.F") mark the kinds of asset with their own tax rules. An appendix filled from the fixed-asset register
// keeps the register's figures until the user confirms a change.

#include "Util/PUtil/values/PDate.h"
#include "blocks/engine/CarryOverList.h"

class CBlk022 : public CarryOverList {
public:
    // In the order that the file stores.
    enum class Variant { D = 1, A, B, C, E, F };
    enum : CellId {
        Text = 1015,
        AcquisitionAccount = 1025,
        AccumulatedAccount = 1030,
        CostAccount = 1040,
        InYears = 1035,
        InMonths = 15000,
        PercentPerYear = 1045,
        Unlocked = 1036,
        UnlockedCaption = 1037,
        ImportFlag = 16000,
        ImportNote = 16010,
        OldRate = 1020,
    };
    enum : CellId {
        Acquired = 1050,
        Description = 1080,
        Value = 1150,
        Depreciable = 1250,
        Rate = 1280,
        Before = 1350,
        YearsDepreciation = 1450,
        ToDate = 1550,
        BookValue = 1650,
    };
    enum : CellId { ValueSum = 1750, DepreciableSum = 1755, BeforeSum = 1770, YearsSum = 1780, ToDateSum = 1790, BookValueSum = 1800 };
    static constexpr int rows = 27;

    explicit CBlk022(const BlockSetup& setup);

    void OnCreated() override;
    void UpdateHeaderFromClosing() override;
    void SetVariantFromText(const QString& code) override;
    QString GetBlockCode() const override;
    int GetHelpContextId(CellId id) const override;
    void Recalculate(CellId changed) override;
    bool ConfirmEdit(CellId id) override;
    void OnCellFocused(CellId id) override;
    void GetLinkedNumber(BlockKind asker, int request, CNum& amount) const override;
    CNum2 GetBlockTotal() const override { return 0; }
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    bool PrepareOpen() const override { return false; }
    bool AddPage(Ask ask) override;
    void RecalculatePages() override;
    void SetImportMode(bool on) override;
    bool ClearImportedRows() const override { return IsImported(); }
    void ClearForNewYear() override;
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;
    void ConvertAfterLoad() override;

    Variant GetVariant() const { return variant; }
    // The totals of the last page.
    CNum0 GetTotalDepreciationBefore() const;
    CNum0 GetTotalYearDepreciation() const;
    // The year's depreciation of one row, from the block's copy of the period.
    CNum0 ComputeYearDepreciation(const CBlkVariabler& page, int row) const;

protected:
    void OnPageCountChanged() override;
    void ClearPageForNewYear(const CBlkVariabler& page) override;

private:
    // Where the recalculation of a row begins: the steps after the changed column's own.
    enum class Step { Reset, Cap, Depreciation, Limit, Accumulated, Book };

    bool IsImported() const;
    bool IsComputing() const;
    void TakeClosingPeriod();
    void NormaliseMethod(CellId changed);
    void CopyMethodToPages();
    void ApplyComputedCellLocks();
    void ShowImportNotes();
    void RecomputeRow(const CBlkVariabler& page, int row, Step from);

    Variant variant = Variant::D;
    CPDate periodStart, periodEnd;
    int periodDays = 365;
    bool readOlderThanRowRates = false;
};
