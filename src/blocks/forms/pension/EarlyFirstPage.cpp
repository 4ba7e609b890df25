/*
 * Works out both taxes of page 1 directly in the cells of the block it is given and keeps no state
 * of its own. TaxFirstPage runs from the fees and typed costs to the payroll tax, then to the
 * yield-tax base, its copy and the tax on that copy. The ledger differences and the tax rows read
 * the stored cells, so they are current only after such a pass.
 */
#include "blocks/forms/pension/EarlyFirstPage.h"

#include "blocks/forms/pension/PensionShared.h"
#include "closing/model/Books.h"

using namespace pension;

namespace early {

namespace {

constexpr CellId YieldBalanceAccount = 1000, YieldResultAccount = 1001, TaxBalanceAccount = 1002, TaxResultAccount = 1003,
                 WorkersFee = 1004, ItpFee = 1005, OpeningProvision = 1014, ProvisionRate = 1015, YearShare = 1016,
                 ProvisionDeduction = 1017, OtherPensions = 1018, Total = 1019, LastYearNegative = 1020, PositiveBase = 1022,
                 TaxRate = 1023, PayrollTax = 1024, LastYearTax = 1025, PrepaidTax = 1026, PayrollTaxDebt = 1027, YieldProvision = 1030,
                 YieldProvisionRate = 1031, YieldTaxRate = 1032, YieldTax = 1033, YieldAdded = 1035, YieldPrepaid = 1036, YieldDebt = 1037,
                 ForeignTax = 26060;
constexpr CellId typedCosts[] = {1006, 1007, 1008, 1009, 1010, 1011};
constexpr int lastFormatWithoutCopiedBase = 67;

} // namespace

void TaxFirstPage(CBlkData2& block, FirstPageFrom from, double yieldTaxYearFactor)
{
    if (from == FirstPageFrom::PayrollTax) {
        // Rate and share are both percentages, hence the factor 0.0001: a rate of 4 on 1 000 000
        // at a share of 85 gives 34 000.
        block.Num(ProvisionDeduction)
            .SetTruncatedToWhole(block.Num(ProvisionRate).ToDouble() * block.Num(OpeningProvision).ToDouble() *
                                 block.Num(YearShare).ToDouble() * 0.0001);
        block.Num(Total) =
            block.Sum({WorkersFee, ItpFee}) + block.Sum(typedCosts) - block.Sum({ProvisionDeduction}) + block.Sum({OtherPensions});
        block.Num(PayrollTaxBase) = block.Sum({Total}) - block.Sum({LastYearNegative});
        // A zero, negative or invalid base leaves PositiveBase empty, so it bears no tax, while
        // PayrollTaxBase keeps its sign for the carry to next year.
        const CBlkNum& base = block.Num(PayrollTaxBase);
        if (base.GetState() == ValueState::Valid && base > 0)
            block.Num(PositiveBase) = base;
        else
            block.Num(PositiveBase).SetEmpty();
        block.Num(PayrollTax) = PercentOf(block.Num(TaxRate), block.Num(PositiveBase));
        block.Num(PayrollTaxDebt) = block.Sum({PayrollTax, LastYearTax}) - block.Sum({PrepaidTax});

        block.Num(YieldTaxBase)
            .SetTruncatedToWhole(block.Num(YieldProvisionRate).ToDouble() * block.Num(YieldProvision).ToDouble() * 0.01 *
                                 yieldTaxYearFactor);
        TruncateToHundreds(block.Num(YieldTaxBase));
        // Copied after the cut to hundreds, so a base of 25 125 reaches the tax as 25 100.
        block.Num(YieldTaxBaseCopy) = block.Num(YieldTaxBase);
    }
    // Taxes the copy, so that an edit of it counts. A pass from Debts runs only these two lines
    // and leaves PayrollTaxDebt as it was.
    block.Num(YieldTax) = PercentOf(block.Num(YieldTaxRate), block.Num(YieldTaxBaseCopy));
    block.Num(YieldDebt) = block.Sum({YieldTax, YieldAdded}) - block.Sum({YieldPrepaid}) + block.Sum({ForeignTax});
}

LedgerDifferences FirstPageDifferences(const CBlkData2& block)
{
    constexpr PostingPair pairs[] = {{PayrollTaxDebt, TaxBalanceAccount, TaxResultAccount},
                                     {YieldDebt, YieldBalanceAccount, YieldResultAccount}};
    return PostingDifferences(block, pairs, true);
}

std::vector<CBlkData2::TaxExportAmount> FirstPageTaxRows(const CBlkData2& block)
{
    return EarlierTaxReturnRows(block.GetBooks().company.KundTyp, block.Num(PayrollTaxBase), block.Num(YieldTaxBase),
                                block.Num(ForeignBase));
}

void ConvertFirstPage(CBlkData2& block)
{
    // YieldTax is taken from the copy and would have no base in an old file without this.
    if (const int version = block.GetContext().readingVersion; version >= 0 && version <= lastFormatWithoutCopiedBase)
        block.Num(YieldTaxBaseCopy) = block.Num(YieldTaxBase);
}

} // namespace early
