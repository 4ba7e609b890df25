#pragma once

// The first forms of the special payroll tax and the yield tax on pension costs, which take the rates of both calendar years of a
// broken fiscal year: the first part from its start to 31 December, the second from 1 January to its end. Premiums to AMF and SPP,
// the TGL and risk premiums, the other pension costs and the yield on the opening provision, scaled by the share of a year, make the
// basis reported on the tax return; the taxes are compared with their accounts. Closings made under those rules hold them.
//
// 021 has two pages and its rates from the rate file; 021Gml, the older, one page and a built-in table of the years 1996 to 1999,
// with a year of 365 days and the yield-tax rate of 15 % and the factor 85 % whatever its table holds. A closing of a later year
// that still holds the older form takes that year's rates and TGL amount from the rate file, as 021 does.

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/checks/MissingRates.h"

class PensionTax021 : public CBlkData2 {
public:
    enum class Generation { Form021, Older };

    void UpdateHeaderFromClosing() override;
    void Recalculate(CellId changed) override;
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;
    void ClearForNewYear() override;

    enum class DayCounts { Reset, Keep };
    void RefreshRates(DayCounts dayCounts = DayCounts::Reset);
    void SplitFiscalYear(const CPDate& start, const CPDate& end);
    // The rates that the form takes from the rate file for its calendar years, which the closing check names where the file lacks
    // them; the older form's come from its own table for 1996 to 1999, and from the file for the years after.
    std::vector<RateOfYear> RatesFromFile() const;

protected:
    PensionTax021(const BlockSetup& setup, Generation generation);

    bool IsOlder() const { return generation == Generation::Older; }
    int FirstPartDays() const { return firstPartDays.GetValue(); }
    // The yield tax's rates and adjustment factors, from the day cells.
    void ComputeDayShareRates();
    void ApplyDayShare(CellId id);
    void ResetPeriodTexts();
    // Recalculates the whole form as a change of the AMF premiums does, which asks nothing about the accounts.
    void RecalculateForFiscalYear();

private:
    void Compute(CellId changed);
    int Year1() const;
    int Year2() const;
    bool IsBroken() const;

    Generation generation;
    CLong firstPartDays, secondPartDays;
    // No part until the fiscal year is split; a year that spans more than two calendar years keeps what it had.
    CPDate firstStart = CPDate::Unset(), firstEnd = CPDate::Unset(), secondStart = CPDate::Unset(), secondEnd = CPDate::Unset();
};

// 021: two pages, the second with the yield tax and a copy of the page header.
class CBlk021 final : public PensionTax021 {
public:
    explicit CBlk021(const BlockSetup& setup);

    void UpdateHeaderFromClosing() override;
    void RefreshHeader() override;
    void SetAppendixNumberText(const QString& text) override;
    bool PrepareOpen() const override { return false; }
    void OnCellFocused(CellId id) override;
    void ConvertAfterLoad() override;
    LedgerDifferences GetLedgerDifference() override;
    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;

private:
    void UpdateForFiscalYear();
    void EnableFirstYearCells(bool enabled);
    void CopyHeaderToPage2();
};

// 021Gml: one page, with the account of the payroll tax in the page header.
class CBlk021Gml final : public PensionTax021 {
public:
    explicit CBlk021Gml(const BlockSetup& setup);

    void CheckClosing(CCheckList& findings) override;
};
