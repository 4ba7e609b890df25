#pragma once

// The booked income that is not taxable (072): the field codes of that section of the tax return with their accounts, read from the
// chart, and the user's rows of other such income. Its total reduces the taxable result in the tax forms 015, 060 and 074.

#include "blocks/engine/BlkData2.h"

class CBlk072 final : public CBlkData2 {
public:
    static constexpr CellId total = 1300;

    explicit CBlk072(const BlockSetup& setup);

    void SetOwner(int indexInKind) override;
    void OnCreated() override;
    bool OnCellButton(CellId id) override;
    void OnCellFocused(CellId id) override;
    void OnDeletedByUser() override;
    bool ReadExtraState(CPCacheFile& file) override;
    void AfterLoad() override;
    void Recalculate(CellId changed) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
    void RebuildCodeRows() override;
    bool PrepareOpen() const override { return false; }
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override;
    void ClearForNewYear() override;

    // The total as block 015 and 060 take it, in whole kronor; 074 takes it negated.
    CNum0 GetPassedTotal() const;
    // What the form would take from the ledger's field codes, in whole kronor and positive for an income, before any rows of the
    // user's: for a closing that has not yet added it.
    static CNum0 LedgerTotal(const CKontoHanterare& accounts, CompanyType company);

private:
    bool IsPartnership() const;
    bool FillCodeRows(bool withAccountRows);
    bool AddCodeRows(int code, QStringView text, int& row, bool withAccountRows);
    void SetCaptions();
    void PassTotalOn(bool recalculate, const CNum& amount);
    // Each puts the amount into its target cells; with recalculate the targets compute anew.
    void PassTotalToBlock074(bool recalculate, const CNum& amount) const;
    void PassTotalToAll060(bool recalculate, const CNum& amount) const;
    void PassTotalToAll015(bool recalculate, const CNum& amount) const;
};
