#pragma once

// The booked costs that are not deductible (073): the field codes of that section of the tax return with their accounts, read from
// the chart over as many pages as they need, and the user's rows of other such costs with their non-deductible VAT. Its total adds
// to the taxable result in the tax forms 015, 060 and 074.

#include "blocks/engine/BlkData2Multi.h"

class CBlk073 final : public CBlkData2Multi {
public:
    explicit CBlk073(const BlockSetup& setup);

    bool OnCellButton(CellId id) override;
    void OnCellFocused(CellId id) override;
    void OnDeletedByUser() override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
    bool ReadExtraState(CPCacheFile& file) override;
    void AfterLoad() override;
    void Recalculate(CellId changed) override;
    void RecalculatePages() override;
    void RebuildCodeRows() override;
    bool PrepareOpen() const override { return false; }
    bool HasPageCommands() const override { return false; }
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override;

    // The sum of all pages: the last page carries the others.
    CNum2 GetTotal() const;
    // What the user's rows on the first page add to the other costs.
    CNum2 GetSpecificationTotal() const;
    // The total as the tax forms take it, in whole kronor.
    CNum0 GetPassedTotal() const;
    // What the form would take from the ledger's field codes, in whole kronor, before any rows of the user's: for a closing that
    // has not yet added it.
    static CNum0 LedgerTotal(const CKontoHanterare& accounts);

private:
    void RecalculatePage(CellId changed, const CBlkVariabler& page) const;
    bool FillCodeRows(bool withAccountRows);
    void AddCodeRows(int code, QStringView text, int& row, bool withAccountRows);
    void PassTotalOn(bool recalculate, const CNum& amount);
    // Each puts the amount into its target cells; with recalculate the targets compute anew.
    void PassTotalToBlock074(bool recalculate, const CNum& amount) const;
    void PassTotalToAll060(bool recalculate, const CNum& amount) const;
    void PassTotalToAll015(bool recalculate, const CNum& amount) const;

    bool filling = false;
};
