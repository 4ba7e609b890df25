#pragma once

// 127, 129 and 130: the company's properties of one category, one row each, with the owner's base and fee or tax computed by the
// category's rules and carried from page to page. The summary of the real-estate fee and tax (126) collects their bases and totals
// and is told of every change. Its rows go to the tax program through the XML export.

#include "blocks/engine/CarryOverList.h"
#include "blocks/engine/RealEstateTaxBasis.h"
#include "blocks/forms/realestate/Fastighet.h"

class CBlkFastighetUB final : public CarryOverList, public IRealEstateTaxBasis {
public:
    static constexpr int noCategory = -1;

    explicit CBlkFastighetUB(const BlockSetup& setup);

    int GetCategory() const { return category; }
    QString GetCategoryName() const;
    void CreateProperty();
    // The own bases of the fee rows by band (full and half), or of all tax rows, and the block's total.
    void CollectFeeBases(CNum& total, CNum& fullFeeBase, CNum& halfFeeBase) const;
    void CollectTaxBases(CNum& total, CNum& base) const;

    void SetVariantFromText(const QString& code) override;
    QString GetBlockCode() const override;
    int GetHelpContextId(CellId id) const override;
    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override { return {}; }
    // Names the rates that the rate file lacks for the closing year.
    void CheckClosing(CCheckList& findings) override;
    CNum2 GetBlockTotal() const override { return 0; }
    bool PrepareOpen() const override { return false; }
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;
    void ClearForNewYear() override;
    QString SubstitutePlaceholders(const QString& placeholder) const override;
    // The rows of every page that hold anything, as they stand; a page's carried-over sum is no property.
    std::vector<Property> GetProperties() const override;

protected:
    void RecalculateRow(const CBlkVariabler& page, RowPosition changed) override;
    void RecalculatePageRows(const CBlkVariabler& page) override;
    std::vector<CNum> GetHandedTotals() const override;
    void TellOfChangedTotals() override;

private:
    // False when the typed value was refused, with a warning, and emptied.
    bool CheckTypedValue(const CBlkVariabler& page, RowPosition changed) const;
    bool HasInput(const CBlkVariabler& page, int row) const;
    // Loads the row into the property object and computes it for the year; an entered base is taken as it stands.
    void CalculateRow(const CBlkVariabler& page, int row, bool baseEntered, int year) const;
    void CalculateRow(const CBlkVariabler& page, int row, bool baseEntered) const { CalculateRow(page, row, baseEntered, ClosingYear()); }
    // At the new year: the bases that last year derived from share and assessed value are derived again by this year's rules.
    void DeriveCarriedBases() const;
    // Whether a dwelling's base is none, or what its share and assessed value give before the cap or capped at some number of flats.
    bool HasDerivedBase(const CBlkVariabler& page, int row) const;
    int ClosingYear() const;

    int category = noCategory;
    std::unique_ptr<CFastighet> property;
};

// The category of a code ("127.A", "129.b", "130"); kind 130 is always rental housing.
int CategoryFromCode(BlockKind kind, QStringView code);
// The first block of the category, or null.
CBlkFastighetUB* FindPropertyBlock(const CBlkCollection& blocks, int category);
