#pragma once

// The first forms of the accrued contractual social fees, which old closings hold: the final premiums of the AFA insurances, the
// contractual pension SAF-LO and the collectively agreed fees as wage sums times rates, less the preliminary payments, and an
// estimate of the AFA fees accrued up to the closing date, on one page and one pair of accounts. 109 splits SAF-LO at 7,5 income
// base amounts; 109_2 has it on one row. One class with a table a kind.

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/checks/MissingRates.h"
#include "closing/model/ConstantHandler.h"

#include <span>

namespace agreed {

enum class Rate { Constant, Zero, Typed };
// The AFA insurances and SAF-LO, or the collectively agreed fees.
enum class Group { Insurances, AgreedFees };

struct FeeRow {
    CellId wages, rate, premium;
    Rate source;
    Constant constant;
    Group group;
};

struct FeeTable {
    std::span<const FeeRow> rows;
};

} // namespace agreed

class AccruedAgreedFees : public CBlkData2 {
public:
    AccruedAgreedFees(const BlockSetup& setup, const agreed::FeeTable& table);

    void OnCreated() override;
    void UpdateHeaderFromClosing() override;
    void OnCellFocused(CellId /*id*/) override {}
    bool PrepareOpen() const override { return false; }
    void Recalculate(CellId changed) override;
    CNum2 GetBlockTotal() const override;
    LedgerDifferences GetLedgerDifference() override;
    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;

    void UpdatePeriodTexts();
    // The rates from the rate file while "Procentsatser uppdateras från programinställningar" is ticked.
    void UpdatePercentages();
    // The rates that the form takes from the rate file for its years, none when they are typed; the new form and the closing check
    // name those that the file lacks.
    std::vector<RateOfYear> RatesFromFile() const;

private:
    void LockPercentageCells();

    const agreed::FeeTable& table;
};

// 109: SAF-LO below and above 7,5 income base amounts on rows of their own.
class CBlkUpplupnaSocAvg final : public AccruedAgreedFees {
public:
    explicit CBlkUpplupnaSocAvg(const BlockSetup& setup);
};

// 109_2: SAF-LO on one row, whose rate the rate file does not give.
class CBlkUpplupnaSocAvg_2 final : public AccruedAgreedFees {
public:
    explicit CBlkUpplupnaSocAvg_2(const BlockSetup& setup);
};
