#include "blocks/forms/assets/AssetList.h"

#include "blocks/engine/BlkCollection.h"
#include "blocks/forms/assets/ImportedFromRegister.h"
#include "closing/model/Books.h"

AssetList::AssetList(const BlockSetup& setup, AssetListLayout assetLayout)
    : CarryOverList(setup, assetLayout.list), layout(std::move(assetLayout))
{
    DeclarePageCells({cell::Whole(ImportFlag).Limit(1).Hidden(), cell::Text(ImportNote).Hidden()});
    rowInfo.SetSize(GetRowsPerPage());
}

bool AssetList::IsImported() const
{
    return IsImportFlagSet(GetPage(0).Num(ImportFlag));
}

// The carry-over rows are never free.
void AssetList::OnPageCountChanged()
{
    ReserveCarryOverRows();
}

bool AssetList::AddPage(Ask ask)
{
    const bool added = CarryOverList::AddPage(ask);
    if (layout.newPageTakesImportFlag)
        CopyImportFlag();
    ShowImportNotes();
    return added;
}

void AssetList::CopyImportFlag()
{
    const bool imported = IsImported();
    for (const CBlkVariabler& page : GetPages())
        page.Num(ImportFlag) = imported ? 1 : 0;
}

void AssetList::ShowImportNotes()
{
    for (const CBlkVariabler& page : GetPages()) {
        const bool imported = IsImportFlagSet(page.Num(ImportFlag));
        page.ShowCell(ImportNote, imported);
        page.Text(ImportNote) = imported ? importedNote : QStringView();
    }
}

void AssetList::ClaimTypedRow(CellId changed)
{
    if (const auto position = FindRow(changed); position && !deletingLinkedBlock) {
        const int row = PageOfCell(changed) * GetRowsPerPage() + position->row;
        if (!rowInfo.IsRowUsed(row))
            rowInfo.MarkManual(row);
    }
}

void AssetList::Recalculate(CellId changed)
{
    if (changed != wholeBlock)
        ClaimTypedRow(changed);
    if (ToPageLocalId(changed) == ImportFlag)
        CopyImportFlag();
    ShowImportNotes();
    BeforeSums();
    CarryOverList::Recalculate(changed);
    AfterSums();
    LockLinkedRows();
}

// A linked project calculation writes its text and amount into its row at each of its changes, over whatever was typed there: those
// two cells are the project's. The carry-over rows stay locked.
void AssetList::LockLinkedRows()
{
    for (const CBlkVariabler& page : GetPages()) {
        for (int row = FirstOwnRow(page); row < GetRowsPerPage(); ++row) {
            const RowEntry* entry = rowInfo.GetUsedEntry(page.GetIndex() * GetRowsPerPage() + row);
            const bool linked = entry && entry->sourceKind == BlockKind::Blk009;
            page.EnableCells({layout.descriptionColumn + row, layout.valueColumn + row}, !linked);
        }
    }
}

void AssetList::SetImportMode(bool on)
{
    GetPage(0).Num(ImportFlag) = on ? 1 : 0;
    CopyImportFlag();
    ShowImportNotes();
}

// A change of an imported block is a change from the register, which the user confirms once.
bool AssetList::ConfirmEdit(CellId id)
{
    return CarryOverList::ConfirmEdit(id) && ConfirmEditOfImported(id, GetPage(0).Num(ImportFlag), [this] {
               SetImportMode(false);
               Recalculate(wholeBlock);
           });
}

// A project calculation gets a row of its own, or may not link.
bool AssetList::CanLinkTo(BlockRef source, int sourceNumber)
{
    if (source.kind != BlockKind::Blk009)
        return true;
    return rowInfo.Find(source.kind, sourceNumber) >= 0 || rowInfo.AssignNextFreeRow(source.kind, sourceNumber);
}

void AssetList::OnLinkedBlockChanged(BlockRef source)
{
    if (source.kind != BlockKind::Blk009)
        return;
    if (const CBlkData2* linked = GetBlocks().GetBlock(source); linked && linked->GetAppendixNumber() != noAppendixNumber) {
        const int row = rowInfo.Find(source.kind, linked->GetAppendixNumber());
        if (row < 0)
            return;
        const CBlkVariabler page = GetPage(row / GetRowsPerPage());
        const int local = row % GetRowsPerPage();
        // Asked by the column, whatever the row.
        FetchLinkedText(source, page.Text(layout.descriptionColumn + local), layout.descriptionColumn);
        FetchLinkedNumber(source, page.Num(layout.valueColumn + local), layout.valueColumn);
    }
    // Not as a typed change: the row stays the linked block's.
    Recalculate(wholeBlock);
}

// The row of a linked block that has gone.
void AssetList::ClearLinkedRow(BlockRef /*source*/, int row)
{
    const CBlkVariabler page = GetPage(row / GetRowsPerPage());
    const int local = row % GetRowsPerPage();
    for (const CellSpec& column : layout.list.columns)
        page.Cell(column.id + local).Clear();
    Recalculate(wholeBlock);
}

void AssetList::OnRowInsertedOrDeleted(int row, RowChange change)
{
    rowInfo.ShiftRows(row, change, GetRowsPerPage());
}

// The rows are placed first, and the notes and sums follow once for all.
int AssetList::FindNextImportedItem(const AssetImportGroup& group, const AssetImportData& data, int position)
{
    const int next = PlaceImportedAssets(data.lists[layout.importList], GetKind(), group, position, [this](const ImportedAsset& asset) {
        const int row = TakeFreeRowForImport(*this);
        if (row < 0)
            return false;
        PlaceImportedAsset(GetPage(row / GetRowsPerPage()), row % GetRowsPerPage(), asset);
        return true;
    });
    Recalculate(wholeBlock);
    return next;
}
