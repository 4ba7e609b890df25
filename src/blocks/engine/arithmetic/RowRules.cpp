/*
 * Holds the arithmetic on amounts and rows that forms share: truncation, VAT, interest, and the
 * part of a period before or after a reference date. A row rule finds the row of the changed cell
 * with FindRowGroup, computes that row, and then sums the columns anew over all rows. The interest
 * and period rules pass their formula as a lambda to RecalculateResultRow, which decides whether
 * it is to run. PeriodRow puts the dates in order before the period rules use them.
 */
#include "blocks/engine/arithmetic/RowRules.h"

namespace {

constexpr int tens = -1;
constexpr int hundreds = -2;
constexpr double vatOfNet = 0.25;
constexpr double vatOfGross = 0.2;
constexpr double daysPerYear = 365;
constexpr double percent = 100;

bool HasAmount(const CNum& amount)
{
    return !amount.IsEmpty() && !amount.IsInvalid();
}

// Both days count. A missing date lies immensely far away: a row without an end has no elapsed share, and one without a start all.
double DaysSpanned(const CPDate& from, const CPDate& to)
{
    return std::abs(double(from.DaysBetween(to))) + 1;
}

// A period typed with its last day first is the same period; taken as typed, one across the reference date would count as wholly
// before it.
struct PeriodRow {
    PeriodRow(const CellAccess& cells, const PeriodColumns& columns, int row)
        : PeriodRow(cells.Date(columns.start + row), cells.Date(columns.end + row), cells.Num(columns.amount + row))
    {}
    // Both initializers must ask Backwards with the same arguments, or one date would be taken
    // twice. With a date missing, the order is kept as typed.
    PeriodRow(const CPDate& first, const CPDate& second, const CNum& amount)
        : start(Backwards(first, second) ? second : first), end(Backwards(first, second) ? first : second), amount(amount)
    {}

    static bool Backwards(const CPDate& first, const CPDate& second) { return first.HasDate() && second.HasDate() && second < first; }

    bool LiesAfter(const CPDate& reference) const { return start > reference && end > reference; }

    double ElapsedShare(const CPDate& reference) const
    {
        // For 3650 from 1 January to 31 December 2023 and the reference 31 March, days is 365 and
        // the elapsed days are 90, which gives 900. A period that ended earlier counts all its
        // days and gives the whole amount. DaysSpanned ignores direction, so callers must first
        // sort out periods that start after the reference date.
        const double days = DaysSpanned(start, end);
        return amount.ToDouble() / days * (end.HasDate() && end < reference ? days : DaysSpanned(start, reference));
    }

    // References to the row's own cells: the swap changes only which cell each name stands for,
    // not what the user typed. The object must not outlive the cells or be built from temporary
    // values.
    const CPDate &start, &end;
    const CNum& amount;
};

// The frame of a rule with three entered columns and a result, which the user may overwrite.
template <class Columns, class Rule>
bool RecalculateResultRow(const CellAccess& cells, CellId changed, const Columns& columns, Rule resultOfRow)
{
    // Binds by position, so InterestColumns and PeriodColumns must keep their six members in this
    // order. Two ids that changed places would still compile, but the rule would read the wrong
    // cells.
    const auto& [first, second, amount, result, resultSum, rows] = columns;
    const std::optional<RowPosition> position = FindRowGroup(changed, {first, second, amount, result}, rows);
    if (!position)
        return false;
    // A result that the user typed over is kept, and only the sum follows it.
    if (position->column != result)
        cells.Num(result + position->row) = resultOfRow(position->row);
    cells.Num(resultSum) = cells.SumRows(result, rows);
    return true;
}

} // namespace

CNum2 SmallerAmount(const CNum& a, const CNum& b)
{
    // When neither has an amount, b is answered with its state. Equal amounts also give b.
    return HasAmount(a) && (!HasAmount(b) || a < b) ? a : b;
}

CNum0 TruncateToTens(const CNum& amount)
{
    return CNum(amount).Truncate(tens);
}

CNum0 TruncateTaxableResult(const CNum& amount)
{
    constexpr int wholeKronor = 0;
    // The argument counts decimals, so -2 cuts two places to the left of the decimal point: 1 299
    // becomes 1 200, while -1 299,50 becomes -1 299.
    return CNum(amount).Truncate(amount.GetState() == ValueState::Valid && amount > 0 ? hundreds : wholeKronor);
}

void TruncateInPlaceToTens(CNum& amount)
{
    amount = TruncateToTens(amount);
}

void RoundToWholeInPlace(CNum& amount)
{
    amount = CNum0Rounded(amount);
}

CNum2 SumCellsRoundedToCents(const CellAccess& cells, CellId first, int rows)
{
    CNum2 sum;
    // Three cells of 0,004 give 0,00, because each step rounds down again, although 0,012 would
    // round to 0,01.
    for (int row = 0; row < rows; ++row)
        sum = CNum2Rounded(sum + cells.Num(first + row));
    return sum;
}

bool RecalculateVatRow(const CellAccess& cells, CellId changed, const VatColumns& columns)
{
    const std::optional<RowPosition> position = FindRowGroup(changed, {columns.net, columns.vat, columns.gross}, VatColumns::rows);
    if (!position)
        return false;
    CBlkNum& net = cells.Num(columns.net + position->row);
    CBlkNum& vat = cells.Num(columns.vat + position->row);
    CBlkNum& gross = cells.Num(columns.gross + position->row);
    if (position->column == columns.net) {
        // A net of 100 gives VAT 25 and gross 125. The third amount comes from the rounded VAT by
        // addition or subtraction, not from a factor of its own, so that the row adds up.
        vat = CNum2FromDouble(net.ToDouble() * vatOfNet);
        gross = net + vat;
    } else if (position->column == columns.gross) {
        // The VAT is a fifth of the gross: 125 gives 25, which leaves a net of 100.
        vat = CNum2FromDouble(gross.ToDouble() * vatOfGross);
        net = gross - vat;
    } else if (!net.IsEmpty()) {
        // The VAT itself was entered and is kept. The net goes before the gross as the basis, so
        // the net is worked out only when it is empty.
        gross = net + vat;
    } else if (!gross.IsEmpty()) {
        net = gross - vat;
    }
    // One entry can change all three columns of the row, so all three sums are renewed.
    cells.Num(columns.netSum) = cells.SumRows(columns.net, VatColumns::rows);
    cells.Num(columns.vatSum) = cells.SumRows(columns.vat, VatColumns::rows);
    cells.Num(columns.grossSum) = cells.SumRows(columns.gross, VatColumns::rows);
    return true;
}

bool RecalculateInterestRow(const CellAccess& cells, CellId changed, const InterestColumns& columns, const CPDate& reference)
{
    return RecalculateResultRow(cells, changed, columns, [&](int row) -> CNum0 {
        const int days = reference.DaysBetween(cells.Date(columns.date + row)) + 1; // negative without a date
        const CNum4 rate = cells.Num(columns.rate + row);
        const CNum2 amount = cells.Num(columns.amount + row);
        // A date the day after the reference passes with 0 days and gives 0 by the formula; later
        // dates are negative and stop here.
        if (days < 0 || rate.IsEmpty() || amount.IsEmpty())
            return 0;
        // The rate is in per cent: 10 000 at 5 over 365 days is 50 000 * (365 / 365 / 100) = 500.
        return CNum0FromDouble((amount * rate).ToDouble() * (days / daysPerYear / percent));
    });
}

bool RecalculateElapsedShareRow(const CellAccess& cells, CellId changed, const PeriodColumns& columns, const CPDate& reference,
                                FuturePeriod future, RowWork work)
{
    return RecalculateResultRow(cells, changed, columns, [&](int row) -> CNum0 {
        const PeriodRow period(cells, columns, row);
        // Hands back the share that the cell already holds, so that only the sum is renewed.
        if (work == RowWork::SumOnly)
            return cells.Num(columns.result + row);
        if (period.amount.IsEmpty())
            return CNum0::Empty();
        // Comes before the LiesAfter test, so the whole amount of a future period is given only
        // for WholeAmount.
        if (future == FuturePeriod::Nothing && period.start > reference)
            return 0;
        return period.LiesAfter(reference) ? CNum0Rounded(period.amount) : CNum0FromDouble(period.ElapsedShare(reference));
    });
}

bool RecalculateRemainingShareRow(const CellAccess& cells, CellId changed, const PeriodColumns& columns, const CPDate& reference)
{
    return RecalculateResultRow(cells, changed, columns, [&](int row) -> CNum0 {
        const PeriodRow period(cells, columns, row);
        if (period.amount.IsEmpty())
            return CNum0::Empty();
        if (period.LiesAfter(reference))
            return CNum0Rounded(period.amount);
        // With both dates present, a start after the reference means that the end is too, which
        // was handled above; the 0 is for a row that lacks a date. Otherwise 3650 with 900 elapsed
        // leaves 2750.
        return period.start > reference ? CNum0() : CNum0FromDouble(period.amount.ToDouble() - period.ElapsedShare(reference));
    });
}
