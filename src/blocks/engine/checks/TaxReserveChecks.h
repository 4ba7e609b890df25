#pragma once

// The checks that the tax allocation reserve appendix (060), the standard income on it (110) and the tax appendices (015, 074) run in
// their CheckClosing. They add findings and change nothing.

#include "Util/PUtil/values/Num.h"
#include "blocks/engine/checks/CheckList.h"

#include <optional>

class CBlkData2;

// What the closing check asks of the standard-income appendix (110) that it makes for itself, outside the closing's appendices.
class IStandardIncomeAppendix {
public:
    virtual ~IStandardIncomeAppendix() = default;
    // Takes the fiscal year's number of days and the days of the year of its end, and computes.
    virtual void PrepareYearDays() = 0;
    virtual CNum GetOpeningReserves() const = 0;
};

// The cells of the tax allocation reserve appendix that the checks read.
namespace taxReserveCell {
constexpr CellId maximumAllocation = 10016, allocation = 10017, reversal = 10020, taxAddition = 10030;
constexpr CellId allocationAccount = 920, reversalAccount = 12010;
constexpr CellId thisYearsAllocation = 14000; // row 0 of the year's own column
} // namespace taxReserveCell

// Too large an allocation, typed or else booked, against the largest (the form's, unless given), account 8810 used for it, and a legal
// person's tax addition without the appendix of other tax adjustments. True when either is null.
bool CheckTaxAllocationReserve(CCheckList* findings, const CBlkData2* reserves, std::optional<CNum2> largest = std::nullopt);
// A reserve in its last year that is neither reversed in the form nor booked as reversed: an error until it is.
void CheckDueTaxAllocationReserve(CCheckList& findings, const CBlkData2& reserves, int year, const CNum& unreversed);
// From 2019 the tax addition on a reversal needs appendix 064 or 064Stift; the finding names the calling appendix.
void CheckMissingTaxAdjustmentBlock(CCheckList& findings, const CBlkData2& caller);
// The standard income is computed on 72 % of the government borrowing rate before 2019, on all of it from then on.
void CheckBorrowingRateShare(CCheckList& findings, const CBlkData2& standardIncome, const CNum& share);
