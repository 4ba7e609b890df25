/*
 * Turns the register's texts into dates and whole amounts, and walks a list of assets to hand
 * those of one appendix to a callback that places them.
 */
#include "blocks/engine/AssetImport.h"

#include "Util/PUtil/values/Num.h"
#include "blocks/engine/BlkData2Multi.h"

bool ImportedAsset::IsActive() const
{
    return status.compare(u"AKTIV", Qt::CaseInsensitive) == 0;
}

QString ImportedAsset::RowText() const
{
    return assetNumber + u' ' + name;
}

qint64 ImportedAsset::DepreciableAmount() const
{
    // Each term loses its decimals before the sum: 100.60 + 100.60 - 0 gives 200, not 201.
    return WholeKronor(openingDepreciationBasis) + WholeKronor(yearsDepreciationBasis) - WholeKronor(writeDownToResidual);
}

CPDate ImportedDate(const QString& text)
{
    CPDate date = CPDate::Unset();
    if (!date.ParseDateText(text))
        date = CPDate::Unset();
    return date;
}

qint64 WholeKronor(const QString& text)
{
    const CNum number = CNum6::FromText(text, u'.');
    // The division cuts towards zero, so "-12.90" gives -12; an empty or invalid number counts as
    // 0.
    return number.IsInvalid() || number.IsEmpty() ? 0 : number.Millionths() / 1'000'000;
}

int PlaceImportedAssets(const std::vector<ImportedAsset>& list, BlockKind kind, const AssetImportGroup& group, int position,
                        const std::function<bool(const ImportedAsset&)>& place)
{
    for (int index = std::max(position, 0); index < int(list.size()); ++index) {
        const ImportedAsset& asset = list[size_t(index)];
        if (!asset.creator || asset.creator->GetBlockKind() != kind || asset.accounts[ImportedAsset::Asset] != group.GetAccount())
            continue;
        // The refused asset's own index is returned, so a call for the next block can resume there
        // without skipping or repeating one.
        if (!place(asset))
            return index;
    }
    return -1;
}

int TakeFreeRowForImport(CBlkData2Multi& block)
{
    CBlkRowInfo& rows = block.rowInfo;
    int row = rows.FindFreeRow();
    if (row < 0 && block.AddPage(Ask::No))
        row = rows.FindFreeRow();
    if (row >= 0)
        rows.MarkManual(row);
    return row;
}
