#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

using DeferredTax = FormsTest<RegisterTaxForms>;

} // namespace

// Each period takes the corporate rate of its start; a typed rate stays while the period does.
TEST_F(DeferredTax, NamesThreePeriodsWithTheirRates)
{
    books.SetYear(0, u"2020-01-01", u"2020-12-31");
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk075);
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {4000, 1002, 1001, 1000}),
              "Inventering 2020-01-01 - 2020-12-31|2020-01-01 - 2020-12-31|2019-01-01 - 2019-12-31|2018-01-01 - 2018-12-31");
    EXPECT_EQ(ShownCells(block, {4550, 3550, 2550}), "21,40|21,40|22,00");
    EnterCell(block, 4550, "25");
    block.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(block, {4550}), "25,00");
    books.SetYear(0, u"2021-01-01", u"2021-12-31");
    block.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(block, {4550, 2550}), "20,60|21,40");
}

// 40 000 at 20,6 % is 8 240; 12 345,67 at 20,6 % is 2 543,208, rounded to öre.
TEST_F(DeferredTax, TaxesTheTemporaryDifferences)
{
    books.SetYear(0, u"2021-01-01", u"2021-12-31");
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk075);
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {2500, 2600, 1020}), "0,00|0,00|");
    EnterCells(block, {{4200, "100000"}, {4300, "60000"}});
    EXPECT_EQ(ShownCells(block, {4400, 4500, 4600, 1012, 1022}), "40\u00A0000,00|40\u00A0000,00|8\u00A0240,00|8\u00A0240,00|8\u00A0240,00");
    EnterCells(block, {{3200, "12345,67"}, {3550, "20,6"}});
    EXPECT_EQ(ShownCells(block, {3600, 1021, 1022}), "2\u00A0543,21|2\u00A0543,21|5\u00A0696,79");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {4200, 4400, 4600}), "100\u00A0000,00|40\u00A0000,00|8\u00A0240,00") << "recomputed from what stays";
}

// A fiscal year that ends with February ends with it a year and two years earlier too, on the 28th or the 29th; so the next year's
// earlier table keeps the period and the rate that it had as this year's.
TEST_F(DeferredTax, KeepsTheEndOfFebruaryInEveryYear)
{
    books.SetYear(0, u"2019-03-01", u"2020-02-29");
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk075);
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {1001, 1000}), "2018-03-01 - 2019-02-28|2017-03-01 - 2018-02-28");
    books.SetYear(0, u"2027-03-01", u"2028-02-29");
    block.RefreshFromClosingData();
    EnterCell(block, 4550, "25");
    books.SetYear(0, u"2028-03-01", u"2029-02-28");
    block.ClearForNewYear();
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {3000, 1000}), "Inventering 2027-03-01 - 2028-02-29|2026-03-01 - 2027-02-28");
    EXPECT_EQ(ShownCells(block, {3550, 4550}), "25,00|20,60");
}
