/*
 * Lays out a table of twelve periods as cell declarations. The constructor walks the row table,
 * picks the cell type from each row's kind, and then adds the loose texts and a separate run of
 * amounts.
 */
#include "blocks/forms/vat/VatWorksheet.h"

namespace {

constexpr int periods = 12;
constexpr int periodStep = 10;
// The sum takes the place right after the twelfth period: the row at 1050 has its periods in 1050
// to 1160 and its sum in 1170, and the next row starts at 1180.
constexpr int sumOffset = 120;
constexpr int largestAmount = 99'999'999;

enum class RowKind { Amount, Date, Voucher };

struct PeriodRow {
    CellId base;
    RowKind kind = RowKind::Amount;
};

// An amount row takes up 130 numbers, a date or voucher row 120, since it has no sum.
constexpr PeriodRow periodRows[] = {
    {1050},
    {1180},
    {1310},
    {1440},
    {1570},
    {1700},
    {1830},
    {1960},
    {2090},
    {2220},
    {2350},
    {2480, RowKind::Date},
    {2600, RowKind::Voucher},
    {2720},
    {2850},
    {2980, RowKind::Date},
    {3100, RowKind::Voucher},
    {3390},
    {3520},
};

// The heading's texts, the notes, and the EU deliveries under the periods 3, 6, 9 and 12 and the sum.
constexpr CellId headingTexts[] = {1000, 1010, 1030, 1040};
constexpr CellId yearText = 1020;
constexpr CellId notes[] = {3220, 3230};
constexpr CellId firstEuCell = 3240;
constexpr CellId lastEuCell = 3380;

CellSpec Amount(CellId id)
{
    return cell::Amount(id).Limit(largestAmount);
}

} // namespace

CBlkTest101::CBlkTest101(const BlockSetup& setup) : CBlkData2(setup)
{
    for (const CellId id : headingTexts)
        DeclareCells({cell::Text(id)});
    DeclareCells({cell::Text(yearText, 20)});
    for (const PeriodRow& row : periodRows) {
        switch (row.kind) {
        case RowKind::Date: DeclareCells({cell::Date(row.base).Rows(periods, periodStep)}); break;
        case RowKind::Voucher: DeclareCells({cell::Long(row.base, largestAmount).Rows(periods, periodStep)}); break;
        case RowKind::Amount: DeclareCells({Amount(row.base).Rows(periods, periodStep), Amount(row.base + sumOffset)}); break;
        }
    }
    for (const CellId id : notes)
        DeclareCells({cell::Text(id)});
    // The last cell is included, so the run has fifteen cells.
    for (CellId id = firstEuCell; id <= lastEuCell; id += periodStep)
        DeclareCells({Amount(id)});
}
