#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

class SupersededTaxForms : public testing::Test, protected SampleBlocks {
protected:
    SupersededTaxForms() { RegisterTaxForms(); }
    void AddCodedAccount(int number, const CNum2& balance, int code) { books.AddAccount(number, balance).SRU2 = code; }
    ScriptedUser user;
};

} // namespace

TEST_F(SupersededTaxForms, TheIncomeFormProposesFromTheFieldCodesAndHandsItsTotalReversedTo065)
{
    AddCodedAccount(3990, -3'000, 604);
    AddCodedAccount(8314, -2'000, 604);
    CBlkData2& taxCalculation = *blocks.CreateBlock(BlockKind::Blk065);
    CBlkData2& income = CreateFilled(blocks, BlockKind::Blk062, {{10109, "kvar"}, {10110, "7"}, {10113, "800"}});
    EXPECT_EQ(ShownCells(income, {10109, 10110}), "|"); // the first row is always blank
    ASSERT_TRUE(income.OnCellButton(10108));
    // Credit balances are income; a row whose code no account carries, 656 or 657, keeps what was typed there.
    EXPECT_EQ(ShownCells(income, {10110, 10113, 10116, 10119, 10122}), "|800,00||5\u00A0000,00|5\u00A0800,00");

    EnterCells(income, {{11200, "1200"}, {11201, "300"}, {11100, "999"}, {10113, "1000"}, {10119, ""}});
    EXPECT_EQ(ShownCells(income, {11300, 10121, 10122}), "1\u00A0500,00|1\u00A0500,00|2\u00A0500,00");
    EXPECT_EQ(ShownCells(taxCalculation, {12000}), "-2\u00A0500");

    income.ClearForNewYear();
    EXPECT_EQ(ShownCells(income, {11200, 10113, 10122}), "||0,00");
    EXPECT_EQ(ShownCells(taxCalculation, {12000}), "0");
}

TEST_F(SupersededTaxForms, TheCostFormAddsTheVatThatMayNotBeDeducted)
{
    CBlkData2& taxCalculation = *blocks.CreateBlock(BlockKind::Blk065);
    CBlkData2& costs = CreateFilled(blocks, BlockKind::Blk063, {{11400, "25"}, {11500, "400"}, {11401, "25"}, {11202, "100"}});
    EXPECT_EQ(ShownCells(costs, {11600, 11601, 11710, 11700, 10135}), "100,00||100,00|100,00|200,00");
    EnterCells(costs, {{10129, "1234,50"}, {11400, ""}, {11202, "3765,50"}});
    EXPECT_EQ(ShownCells(costs, {10136}), "5\u00A0000,00");
    EXPECT_EQ(ShownCells(taxCalculation, {12001, 13000}), "5\u00A0000|-1\u00A0235");

    // After the new year 065 keeps what it had until either recalculates.
    costs.ClearForNewYear();
    EXPECT_EQ(ShownCells(costs, {10129, 10136, 11202}), "||");
    EXPECT_EQ(ShownCells(taxCalculation, {12001}), "5\u00A0000");
}

// A closing of 2007, the form's own years.
TEST_F(SupersededTaxForms, TheOlderTaxCalculationTaxesTheResultAt28Percent)
{
    books.SetYear(0, u"2007-01-01", u"2007-12-31");
    books.SetYear(1, u"2006-01-01", u"2006-12-31");
    books.AddAccount(3010, -1'000'000);
    CBlkData2& taxCalculation = *blocks.CreateBlock(BlockKind::Blk065);
    EXPECT_EQ(ShownCells(taxCalculation, {10195, 10234, 10237, 10196, 10235, 10238, 10244, 12014}),
              "1\u00A0000\u00A0000|1\u00A0000\u00A0000|280\u00A0000|1\u00A0000\u00A0000|1\u00A0000\u00A0000|-280\u00A0000|720\u00A0000|"
              "28,00");

    // 110 kronor: taxed from its hundred, 28 cut from 28,00, and -28 in the simulation.
    books.AddAccount(3010, -110);
    taxCalculation.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(taxCalculation, {10234, 10237, 10238}), "100|28|-28");

    // The simulation's result keeps the reversal of SURV and the adjustment for tax, and leaves out the tax adjustments:
    // 110 + 100 + 50 + 30 = 290, taxed from 200 at 28 %, and 290 - 100 - 56 = 134.
    EnterCells(taxCalculation, {{10199, "100"}, {10225, "50"}, {13020, "30"}, {10241, "5"}, {10197, "Not"}, {13040, "Skatt"}});
    EXPECT_EQ(ShownCells(taxCalculation, {10235, 10238, 10244, 10241}), "200|-56|134|");

    // No taxable result gives no tax.
    books.AddAccount(3010, 0);
    taxCalculation.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(taxCalculation, {10234, 10237}), "0|");

    taxCalculation.ClearForNewYear();
    EXPECT_EQ(ShownCells(taxCalculation, {10195, 10199, 10197, 13040, 10234}), "||| |");
}

// A closing of 2025 that still holds the form, carried from year to year, is taxed at that year's 20,6 %, where the form took 28 %
// whatever the year; the rate stands beside the tax, also in a loss, and after the closing is reopened. A result of 205 in 2010,
// taxed from its 200 at 26,3 %, gives 52,6, cut to 52.
TEST_F(SupersededTaxForms, TheOlderTaxCalculationTaxesALaterYearAtItsOwnRate)
{
    books.AddAccount(3010, 1'000);
    CBlkData2& taxCalculation = *blocks.CreateBlock(BlockKind::Blk065);
    EXPECT_EQ(ShownCells(taxCalculation, {10234, 10237, 12014}), "-1\u00A0000||20,60");
    books.AddAccount(3010, -1'000'000);
    taxCalculation.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(taxCalculation, {10234, 10237, 10238, 10244, 12014}),
              "1\u00A0000\u00A0000|206\u00A0000|-206\u00A0000|794\u00A0000|20,60");
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    EXPECT_EQ(ShownCells(*loaded.GetBlock(taxCalculation.GetRef()), {10237, 10238, 12014}), "206\u00A0000|-206\u00A0000|20,60");
    books.SetYear(0, u"2010-01-01", u"2010-12-31");
    books.AddAccount(3010, -205);
    taxCalculation.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(taxCalculation, {10234, 10237, 10238, 12014}), "200|52|-52|26,30");
}

TEST_F(SupersededTaxForms, TheOlderTaxCalculationTakesTheOlderFormsAndEmptiesWhatAMissingOneFed)
{
    books.AddAccount(3010, -100'000);
    books.AddAccount(6072, 10'000);
    CBlkData2& income = CreateFilled(blocks, BlockKind::Blk062, {{10113, "2000"}});
    CBlkData2& costs = CreateFilled(blocks, BlockKind::Blk063, {{10129, "1000"}, {10131, "3000"}});
    CBlkData2& taxCalculation = *blocks.CreateBlock(BlockKind::Blk065);
    // 90 000 less 2 000 of income plus 4 000 of costs, less the 1 000 of tax that the costs hold.
    EXPECT_EQ(ShownCells(taxCalculation, {12000, 12001, 13000, 10234}), "-2 000|4 000|-1 000|91 000");
    blocks.DeleteBlock(income.GetRef());
    blocks.DeleteBlock(costs.GetRef());
    taxCalculation.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(taxCalculation, {12000, 12001, 13000, 10234}), "|||90 000");
}
