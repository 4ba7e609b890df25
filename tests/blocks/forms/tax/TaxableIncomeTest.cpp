#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

using TaxableIncome = FormsTest<RegisterTaxForms>;

} // namespace

// Inkomstskattelagen 1 kap. 6 §: the taxable income is cut down to whole hundreds of kronor, 123 456 to 123 400, and the tax is the
// rate of that. A loss is no taxable income and gives no tax. Every form that computes the taxable result, in the years it serves:
// the tax cost form reads the ledger, its earlier form a typed profit at a typed rate; the tax calculations read the ledger, and their
// simulations take the result before appropriations.
TEST_F(TaxableIncome, IsCutToWholeHundredsInEveryFormAndYear)
{
    const struct {
        BlockKind kind;
        int year, income;
        std::vector<std::pair<CellId, const char*>> entries;
        std::vector<CellId> cells;
        const char* shown; // spaces for the thousands separator
    } cases[] = {
        // 015: the taxable result, the base and the tax. 123 400 x 22 % = 27 148; x 21,4 % = 26 407,60; x 20,6 % = 25 420,40.
        {BlockKind::Blk015, 2013, 123'456, {}, {2170, 1520, 1530}, "123 456|123 400|27 148"},
        {BlockKind::Blk015, 2019, 123'456, {}, {2170, 1520, 1530}, "123 456|123 400|26 407"},
        {BlockKind::Blk015, 2025, 123'456, {}, {2170, 1520, 1530}, "123 456|123 400|25 420"},
        {BlockKind::Blk015, 2025, 299, {}, {2170, 1520, 1530}, "299|200|41"},
        {BlockKind::Blk015, 2025, -123'456, {}, {2170, 1520, 1530}, "-123 456|0|0"},
        // 015Gml: 123 400 x 28 % = 34 552, cut to öre.
        {BlockKind::Blk015Gml, 2008, 0, {{1050, "123456,78"}, {1510, "28"}}, {1520, 1530}, "123 400|34 552,00"},
        {BlockKind::Blk015Gml, 2008, 0, {{1050, "-123456"}, {1510, "28"}}, {1530}, "0,00"},
        // 065: the booked column and the simulation at 28 %.
        {BlockKind::Blk065, 2008, 123'456, {}, {10234, 10237, 10235, 10238}, "123 400|34 552|123 400|-34 552"},
        {BlockKind::Blk065, 2008, -123'456, {}, {10237, 10238}, "|"},
        // 074: the booked column and both simulations.
        {BlockKind::Blk074, 2019, 123'456, {}, {10234, 10237, 10235, 10238, 4200, 4210}, "123 400|-26 407|123 400|-26 407|123 400|-26 407"},
        {BlockKind::Blk074, 2025, 123'456, {}, {10234, 10237, 10235, 10238, 4200, 4210}, "123 400|-25 420|123 400|-25 420|123 400|-25 420"},
        {BlockKind::Blk074, 2025, -123'456, {}, {10237, 10238, 4210, 5012}, "|||0"},
    };
    for (const auto& [kind, year, income, entries, cells, shown] : cases) {
        TestBooks fresh;
        fresh.SetYear(0, QString("%1-01-01").arg(year), QString("%1-12-31").arg(year));
        fresh.AddAccount(3010, -income);
        CBlkCollection own{fresh};
        CBlkData2& block = CreateFilled(own, kind);
        for (const auto& [cell, text] : entries)
            EnterCell(block, cell, text);
        EXPECT_EQ(ShownCells(block, cells), Kronor(shown)) << int(kind) << " " << year << " " << income;
    }
}
