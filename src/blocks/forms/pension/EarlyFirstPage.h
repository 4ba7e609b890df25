#pragma once

// Page 1 of the first forms of the special payroll tax on pension costs (template 196), which the calendar-year forms 021NH,
// 021NH_2008 and 021NH_2009 and the broken-year forms 021NB to 021NB_2009_2 share: the payroll tax on what page 2 hands over and on
// the typed costs, less the provision's yield for the year's share, and its debt; the yield tax on the provision and on foreign
// capital insurance, and their debt.

#include "blocks/engine/BlkData2.h"

namespace early {

enum : CellId {
    PayrollTaxBase = 1021,
    YieldTaxBase = 1034,
    YieldTaxBaseCopy = 26000,
    ForeignBase = 26030,
};

// From the fees of page 2 (1004 and 1005) on, or, after an edit of the copied yield-tax base, only the debts.
enum class FirstPageFrom { PayrollTax, Debts };
void TaxFirstPage(CBlkData2& block, FirstPageFrom from, double yieldTaxYearFactor);
// Both debts against their balance-sheet and result accounts, whatever they are.
LedgerDifferences FirstPageDifferences(const CBlkData2& block);
std::vector<CBlkData2::TaxExportAmount> FirstPageTaxRows(const CBlkData2& block);
// Files up to format 67 did not store the copy of the yield-tax base.
void ConvertFirstPage(CBlkData2& block);

} // namespace early
