#pragma once

// What the import from the fixed-asset register hands the appendices that it creates: the assets of the register's file, sorted into
// one list for each kind of appendix, and the appendix that an asset belongs to. Texts are the register's own, numbers with "." as the
// decimal point, so that each form parses what it takes.

#include "Util/PUtil/values/PDate.h"
#include "blocks/engine/BlockKind.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class CBlkData2Multi;
struct AssetImportGroup;

// One asset of the register.
struct ImportedAsset {
    enum Account {
        Asset,
        AccumulatedDepreciation,
        DepreciationCost,
        AccumulatedExcess,
        ExcessDepreciation,
        CapitalGain,
        CapitalLoss,
        RevaluationReserve,
        WriteDown,
        Reversal,
        accountCount
    };

    QString assetNumber, name, group, depreciationType, acquisitionDate, acquisitionPrice, lifeInMonths, voucherNumber, status,
        disposalDate, salesPrice, appendixCode, openingDepreciationBasis, yearsDepreciationBasis, openingDepreciation, yearsDecrease,
        yearsDepreciation, residualValue, writeDownToResidual, taxDepreciationBasis;
    std::array<int, accountCount> accounts{};
    // The appendix that the asset goes into; set by the import.
    const AssetImportGroup* creator = nullptr;

    bool IsActive() const;
    // "Nummer Benämning", the text of the asset's row.
    QString RowText() const;
    // IB + the year's basis - the write-down to the residual value, each in whole kronor.
    qint64 DepreciableAmount() const;
};

// A date of the register; no date when the text is none.
CPDate ImportedDate(const QString& text);

// The whole kronor of a register's number, without its decimals.
qint64 WholeKronor(const QString& text);

// One appendix that the import creates: its kind and the asset account that its assets share.
struct AssetImportGroup {
    virtual ~AssetImportGroup() = default;
    virtual BlockKind GetBlockKind() const = 0;
    virtual int GetAccount() const = 0;
};

// The nine lists of assets, each sorted by acquisition date. One asset can stand in several.
struct AssetImportData {
    enum List { Purchases, Disposals, Special022A, Special022B, Special022C, Buildings, Special022E, Special022F, Planned, listCount };

    std::array<std::vector<ImportedAsset>, listCount> lists;
};

// Places the assets of the list that belong to the group, from the position on, with place, which answers false when the block is
// full. Answers the position of the first asset that did not fit, or -1 when every one was placed.
int PlaceImportedAssets(const std::vector<ImportedAsset>& list, BlockKind kind, const AssetImportGroup& group, int position,
                        const std::function<bool(const ImportedAsset&)>& place);

// The first free row of the table, after a page has been added when there is none; -1 when the block is full. The row is then taken.
int TakeFreeRowForImport(CBlkData2Multi& block);
