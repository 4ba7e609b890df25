#pragma once

// "Avstämning arbetsgivaravgifter" under the rules from 2019: per pay month the basis split by category, the fee of each category at
// the year's rates, the capped deductions for regional support and for research, what was declared against what was paid, and a
// "Summa" column that runs on from page to page. Six pay months a page, January to June of the block year on the first; the block
// year is that of the fiscal year's end, or of its start for the second instance that a broken fiscal year gets.

#include "blocks/engine/BlkData2Multi.h"
#include "blocks/forms/wages/PayPeriods.h"

class CBlk070_2019 final : public CBlkData2Multi {
public:
    explicit CBlk070_2019(const BlockSetup& setup);

    int GetYear() const;
    bool ReconcilesStartYear() const { return startYear; }
    PayMonth MonthOfColumn(int pageIndex, int column) const;

    // The deduction settings are those of page 1, whichever page asks; all are empty when the box is not ticked. Forcing the
    // regional rate also cuts a typed rate above 100 per cent.
    CNum2 GetRegionalRate(bool force);
    CNum2 GetRegionalCap(bool force) const;
    CNum2 GetResearchRate(PayMonth month) const;
    CNum2 GetResearchCap(PayMonth month) const;

    void SetVariantFromText(const QString& code) override;
    void Recalculate(CellId changed) override;
    void RefreshFromClosingData() override;
    void UpdateHeaderFromClosing() override;
    bool PrepareOpen() const override { return false; }
    bool HasPageCommands() const override { return false; }
    QByteArray GetHeaderElementFlags(Medium medium) const override;
    QByteArray GetElementFlags(Medium medium, int printCode) const override;
    void PatchTemplate(BlkTemplate& pageTemplate) const override;
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;

protected:
    void ClearPageForNewYear(const CBlkVariabler& page) override;

private:
    void SetupAllPages();
    void SetupPage(const CBlkVariabler& page);
    void SetRowLabels(const CBlkVariabler& page) const;
    void SetBottomTexts(const CBlkVariabler& page);
    void RecalculatePage(const CBlkVariabler& page);
    void ComputeFees(const CBlkVariabler& page);
    void SumRunningTotals(const CBlkVariabler& page) const;
    QByteArray ElementFlags(Medium medium) const;

    bool startYear = false;
};

// The deduction of one month from its basis, at most the cap (none when the cap is empty), as a negative amount in whole kronor.
CNum2 ComputeCappedDeduction(const CNum& basis, const CNum& cap, const CNum& rate);
