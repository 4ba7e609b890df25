#pragma once

// Arithmetic that several forms share. Plain column sums are CellAccess::SumRows.

#include "blocks/engine/cells/CellAccess.h"

// The other one when either is empty or invalid.
CNum2 SmallerAmount(const CNum& a, const CNum& b);
// Toward zero; the state is kept.
CNum0 TruncateToTens(const CNum& amount);
void TruncateInPlaceToTens(CNum& amount);
// A taxable income is cut toward zero to whole hundreds of kronor, as Inkomstskattelagen 1 kap. 6 § asks; a deficit is no taxable
// income and is carried forward as it stands, cut to whole kronor only, as the tax cost form shows it. The state is kept.
CNum0 TruncateTaxableResult(const CNum& amount);
void RoundToWholeInPlace(CNum& amount);
// Rounds the running sum after each row.
CNum2 SumCellsRoundedToCents(const CellAccess& cells, CellId first, int rows);

// A row rule computes the row of the changed cell and sums its columns. It answers false, and does nothing, for a cell of another
// column. A column is named by its first cell; with a page, all ids are local.

struct VatColumns {
    static constexpr int rows = 35;
    CellId net, vat, gross;
    CellId netSum, vatSum, grossSum;
};
// At 25 per cent, unless the VAT itself was entered.
bool RecalculateVatRow(const CellAccess& cells, CellId changed, const VatColumns& columns);

struct InterestColumns {
    CellId date, rate, amount, result;
    CellId resultSum;
    int rows;
};
// The interest, in whole kronor, from the row's date up to and including the reference date.
bool RecalculateInterestRow(const CellAccess& cells, CellId changed, const InterestColumns& columns, const CPDate& reference);

struct PeriodColumns {
    CellId start, end, amount, result;
    CellId resultSum;
    int rows;
};
// What a period that lies wholly after the reference date gives.
enum class FuturePeriod { Nothing, WholeAmount };
enum class RowWork { Compute, SumOnly };
// The share of the amount, in whole kronor, that falls up to and including the reference date; and the share that falls after it.
// A row without an amount gets an empty share, so that a row that is emptied shows nothing.
bool RecalculateElapsedShareRow(const CellAccess& cells, CellId changed, const PeriodColumns& columns, const CPDate& reference,
                                FuturePeriod future, RowWork work = RowWork::Compute);
bool RecalculateRemainingShareRow(const CellAccess& cells, CellId changed, const PeriodColumns& columns, const CPDate& reference);
