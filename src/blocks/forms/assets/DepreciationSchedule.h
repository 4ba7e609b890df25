#pragma once

// The depreciation schedules of one acquisition-value account: one asset per row, its depreciable amount written off over a useful
// life in years or months, or at a percentage a year. Block 016 takes the accumulated depreciation and the year's depreciation; the
// closing check compares the totals with the ledger of the three accounts. An appendix filled from the fixed-asset register keeps
// the register's figures until the user confirms a change. The three forms differ by a layout:
// - 022, the tax depreciation of a kind of asset, in six variants ("022.A" to "022.F"), for the asset's days in the year;
// - 022Plan, the planned depreciation, for the whole period whatever the acquisition date, which is a text;
// - 022DPlan, the planned depreciation of buildings, by days, which also hands its book value to block 040.

#include "Util/PUtil/values/PDate.h"
#include "blocks/engine/AssetImport.h"
#include "blocks/engine/CarryOverList.h"

#include <array>
#include <optional>

// The ids that differ between the forms, and their rules.
struct ScheduleLayout {
    int rows;
    CellId description, depreciable, rate, depreciableSum;
    bool dateAsText;         // rewritten as YYYY-MM-DD whenever it reads as a date
    bool prorated;           // counts the asset's days from its acquisition date
    bool capsFromEveryInput; // an empty acquisition value caps too, and an edited date caps
    bool marksTypedRows;     // an edit on the first page claims its row
    bool bookValueNotifies;  // a change of the total book value is told to the block above
    bool otherAskerEmptied;  // an asker that is neither 016 nor 040 gets an empty amount
    std::array<CellId, 3> accountCheckOrder;
};

class DepreciationSchedule : public CarryOverList {
public:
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
        Value = 1150,
        Before = 1350,
        YearsDepreciation = 1450,
        ToDate = 1550,
        BookValue = 1650,
    };
    enum : CellId { ValueSum = 1750, BeforeSum = 1770, YearsSum = 1780, ToDateSum = 1790, BookValueSum = 1800 };

    // The four lines above the rate column, which name the method.
    using RateHead = std::array<QStringView, 4>;

    DepreciationSchedule(const BlockSetup& setup, ScheduleLayout scheduleLayout);

    void OnCreated() override;
    void UpdateHeaderFromClosing() override;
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
    bool IsFlaggedForRemoval() const override { return IsImported(); }
    // Places the assets of the form's list, with the register's figures; a form without a list places none.
    int FindNextImportedItem(const AssetImportGroup& group, const AssetImportData& data, int position) override;
    void ClearForNewYear() override;
    // The period is taken again from the closing, unless a form keeps its own.
    bool ReadExtraState(CPCacheFile& file) override;

    // The totals of the last page.
    CNum0 GetTotalDepreciationBefore() const;
    CNum0 GetTotalYearDepreciation() const;
    CNum0 GetTotalBookValue() const;
    // Whether any row of any page holds an asset.
    bool HoldsAssets() const;
    // The year's depreciation of one row, from the block's copy of the period.
    CNum0 ComputeYearDepreciation(const CBlkVariabler& page, int row) const;

protected:
    // The register's assets that the form takes, if any.
    virtual std::optional<AssetImportData::List> ImportList() const = 0;
    // The depreciable amount of an imported asset; none leaves the cell as it is.
    virtual std::optional<qint64> ImportedDepreciable(const ImportedAsset& asset) const { return asset.DepreciableAmount(); }
    void OnPageCountChanged() override;
    bool HoldsData(const CBlkVariabler& page, int row) const;
    void TakeClosingPeriod();
    void ApplyComputedCellLocks();
    static void SetRateColumnHeader(const CBlkVariabler& page, const RateHead& head);
    bool ReadEngineState(CPCacheFile& file) { return CarryOverList::ReadExtraState(file); }

    const ScheduleLayout layout;
    CPDate periodStart, periodEnd;
    int periodDays = 365;

private:
    // Where the recalculation of a row begins: the steps after the changed column's own.
    enum class Step { Reset, DateText, Cap, Depreciation, Limit, Accumulated, Book };

    bool IsImported() const;
    bool IsComputing() const;
    void NormaliseMethod(CellId changed);
    void CopyMethodToPages();
    void CopyAccountsToPages();
    void CopyImportMarkToPages();
    void ShowImportNotes();
    void RecomputeRow(const CBlkVariabler& page, int row, Step from);
    bool PlaceAssetInFreeRow(const ImportedAsset& asset);
    void BringPagesInLine();
    Step EntryStep(CellId column) const;
    // The totals before the year and of the year, and the book value where the block above takes it.
    std::vector<CNum> GetHandedTotals() const override;
};

// 022: the variant is stored after the header state, and so is the period, which a header refresh or the new year takes again.
class CBlk022 final : public DepreciationSchedule {
public:
    // In the order that the file stores.
    enum class Variant { D = 1, A, B, C, E, F };

    explicit CBlk022(const BlockSetup& setup);

    void SetVariantFromText(const QString& code) override;
    QString GetBlockCode() const override;
    int GetHelpContextId(CellId id) const override;
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;
    void ConvertAfterLoad() override;

    Variant GetVariant() const { return variant; }
    // D, E and F: the acquisition values of the assets bought before the fiscal year and in it, under the codes of the variant.
    // The export to the tax program does not ask 022 today.
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override;

private:
    std::optional<AssetImportData::List> ImportList() const override;
    std::optional<qint64> ImportedDepreciable(const ImportedAsset& asset) const override;

    Variant variant = Variant::D;
    bool readOlderThanRowRates = false;
};

class CBlk022Plan final : public DepreciationSchedule {
public:
    explicit CBlk022Plan(const BlockSetup& setup);

    bool ReadExtraState(CPCacheFile& file) override;
    void ConvertAfterLoad() override;

private:
    std::optional<AssetImportData::List> ImportList() const override { return AssetImportData::Planned; }

    bool readOlderThanRowRates = false, readOlderThanDepreciable = false;
};

class CBlk022DPlan final : public DepreciationSchedule {
public:
    explicit CBlk022DPlan(const BlockSetup& setup);

    void GetLinkedNumber(BlockKind asker, int request, CNum& amount) const override;
    // The acquisition values before and in the year, the depreciation before and in the year and the book value, for a schedule of
    // buildings of a company that is not a trading partnership.
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override;
    // True when the acquisition account is not in the chart, or its base account is none or one of buildings.
    bool IsBuildingSchedule() const;
    bool IsTaxExported() const override { return IsBuildingSchedule(); }

private:
    std::optional<AssetImportData::List> ImportList() const override { return AssetImportData::Buildings; }
};
