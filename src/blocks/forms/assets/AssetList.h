#pragma once

// The base of the lists of a group's purchases (017) and of its sales and scrappings (018): rows that the user types, that a linked
// project calculation (009) fills, or that the import from the fixed-asset register fills. A row table keeps apart the rows of the
// three, and an imported block asks before it is changed.

#include "blocks/engine/AssetImport.h"
#include "blocks/engine/CarryOverList.h"

struct AssetListLayout {
    ListLayout list;
    CellId descriptionColumn; // where a linked block writes its text
    CellId valueColumn;       // and its amount
    bool newPageTakesImportFlag;
    AssetImportData::List importList; // the assets that the import hands this form
};

class AssetList : public CarryOverList {
public:
    enum : CellId { ImportFlag = 16000, ImportNote = 16010 };

    AssetList(const BlockSetup& setup, AssetListLayout assetLayout);

    void Recalculate(CellId changed) override;
    bool ConfirmEdit(CellId id) override;
    bool CanLinkTo(BlockRef source, int sourceNumber) override;
    void OnLinkedBlockChanged(BlockRef source) override;
    void ClearLinkedRow(BlockRef source, int row) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
    void SetImportMode(bool on) override;
    bool IsFlaggedForRemoval() const override { return IsImported(); }
    int FindNextImportedItem(const AssetImportGroup& group, const AssetImportData& data, int position) override;
    bool AddPage(Ask ask) override;
    LedgerDifferences GetLedgerDifference() override { return {}; }
    // True while the block holds an import.
    bool IsImported() const;

protected:
    // Before the pages are summed, and after.
    virtual void BeforeSums() {}
    virtual void AfterSums() {}
    // Fills the row with the asset; the row is already taken.
    virtual void PlaceImportedAsset(const CBlkVariabler& page, int row, const ImportedAsset& asset) = 0;
    void OnPageCountChanged() override;

private:
    void CopyImportFlag();
    void ShowImportNotes();
    void ClaimTypedRow(CellId changed);
    void LockLinkedRows();

    AssetListLayout layout;
};
