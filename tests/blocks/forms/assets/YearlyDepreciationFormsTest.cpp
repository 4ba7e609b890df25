/*
 * Runs two depreciation forms through the same entries and change of year, then reads back four
 * cells of each, the last being a sum cell that stays blank.
 */
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/assets/AssetsForms.h"

#include <gtest/gtest.h>

namespace {

using YearlyDepreciationForms = FormsTest<RegisterAssetsForms>;

} // namespace

// Nothing is computed, and the new year keeps what was typed.
TEST_F(YearlyDepreciationForms, KeepEveryTypedValue)
{
    // BlkL006 shows even the account and the year as amounts, 1220 as 1 220,00, while Blk022Plan2
    // shows both as typed and takes a span of years.
    const struct {
        BlockKind kind;
        CellId account, year, amount, sum;
        const char* shown;
    } cases[] = {{BlockKind::BlkL006, 1000, 1050, 1150, 1650, "1\u00A0220,00|2\u00A0019,00|5\u00A0000,00|"},
                 {BlockKind::Blk022Plan2, 1020, 1050, 1250, 1850, "1220|2017-2019|5\u00A0000|"}};
    for (const auto& [kind, account, year, amount, sum, shown] : cases) {
        CBlkData2& form = *blocks.CreateBlock(kind);
        EnterCells(form, {{account, "1220"}, {year, kind == BlockKind::BlkL006 ? "2019" : "2017-2019"}, {amount, "5000"}});
        form.ClearForNewYear();
        EXPECT_EQ(ShownCells(form, {account, year, amount, sum}), shown);
    }
}
