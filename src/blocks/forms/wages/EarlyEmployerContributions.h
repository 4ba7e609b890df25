#pragma once

// The first forms of the reconciliation of employer contributions, before 2006: "070", whose months follow the fiscal year at the
// rates of each month's year with a company support before and from 2005, and its older layout "070Gml" with one company support
// and every amount rounded. Six pay months a page, without a "Summa" column and without the note on the reconciliation.

#include "blocks/engine/BlkData2Multi.h"
#include "blocks/engine/checks/MissingRates.h"
#include "blocks/forms/wages/PayPeriods.h"

class EarlyEmployerContributions : public CBlkData2Multi {
public:
    enum class Layout { First, Old };

    EarlyEmployerContributions(const BlockSetup& setup, Layout layout);

    PayMonth MonthOfColumn(int pageIndex, int column) const;
    // Of the months up to 2004 (true) or from 2005; the old layout has the first alone. A percentage above 100 is cut.
    CNum2 GetDeductionPercent(bool upTo2004);
    CNum2 GetDeductionCap(bool upTo2004) const;

    void Recalculate(CellId changed) override;
    void RefreshFromClosingData() override;
    void UpdateHeaderFromClosing() override;
    void ConvertAfterLoad() override;
    bool PrepareOpen() const override { return false; }
    bool HasPageCommands() const override { return false; }
    void PatchTemplate(BlkTemplate& pageTemplate) const override;
    // The closing check names the rates that the rate file lacks for the months' years; the rates cannot be typed.
    void CheckClosing(CCheckList& findings) override;
    std::vector<RateOfYear> RatesFromFile() const;

protected:
    void ResetPageForNewYear(const CBlkVariabler& page) override;

private:
    int RateRows() const { return layout == Layout::First ? 3 : 2; }
    int PagesOfFiscalYear() const;
    void PrepareAllPages();
    void SetupPage(const CBlkVariabler& page);
    void SetRowTexts(const CBlkVariabler& page) const;
    void SetDeductionTexts(const CBlkVariabler& page);
    void CalculatePage(const CBlkVariabler& page);

    Layout layout;
};

class CBlk070 final : public EarlyEmployerContributions {
public:
    explicit CBlk070(const BlockSetup& setup) : EarlyEmployerContributions(setup, Layout::First) {}
};

class CBlk070Gml final : public EarlyEmployerContributions {
public:
    explicit CBlk070Gml(const BlockSetup& setup) : EarlyEmployerContributions(setup, Layout::Old) {}
};
