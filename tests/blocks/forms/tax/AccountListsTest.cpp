#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

using AccountLists = FormsTest<RegisterTaxForms>;

} // namespace

// 1 234,56 is 1 235 in the whole-krona list; there a financial item turns its sign, on entry and at the new year alike, so that the
// next year's list adds its rows as this year's did.
TEST_F(AccountLists, TakeTheNamesAndBalancesOfTheirAccounts)
{
    books.AddAccount(1930, 1234.56_kr);
    books.AddAccount(8310, -500);
    const struct {
        BlockKind kind;
        const char* entered;
        const char* nextYear;
    } cases[] = {{BlockKind::Blk068, "Konto 1930|1\u00A0235|500|1\u00A0742|7", "1\u00A0235|500|1\u00A0735"},
                 {BlockKind::Blk069, "Konto 1930|1\u00A0234,56|-500,00|741,56|7,00", "1\u00A0234,56|-500,00|734,56"}};
    for (const auto& [kind, entered, nextYear] : cases) {
        CBlkData2& block = CreateFilled(blocks, kind, {{1000, "1930"}, {1001, "8310"}, {1102, "Egen rad"}, {1302, "7"}});
        EXPECT_EQ(ShownCells(block, {1100, 1300, 1301, 1400, 1302}), entered);
        block.ClearForNewYear();
        EXPECT_EQ(ShownCells(block, {1300, 1301, 1400}), nextYear);
        EXPECT_EQ(ShownCells(block, {1102, 1302}), "|");
    }
}
