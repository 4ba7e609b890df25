/*
 * Types figures into the holiday pay debt form and compares what its cells show. A base with its
 * additions makes a sum, a percentage and a number of months make the debt of it, and more
 * additions make the block total. The older form, without months, gets the same kind of entries.
 * Cases in a loop get a new block each, so that no figure is left from the case before.
 */
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/wages/WagesForms.h"

#include <gtest/gtest.h>

namespace {

using HolidayPayDebt = FormsTest<RegisterWagesForms>;

} // namespace

// Base, percentage and months; then the months as kept, and the debt.
TEST_F(HolidayPayDebt, TakesAShareOfTheBaseForTheMonths)
{
    // The debt is base x percentage x months / 12: 100 000 at 12 % for 6 months is 6 000. Months
    // above 18 count as 18 and negative ones as 0. 333 333 at 12,5 % is 41 666,625, shown as 41
    // 667.
    const struct {
        const char *base, *percentage, *months, *shown;
    } cases[] = {
        {"100000", "12", "12", "12|12\u00A0000"},
        {"100000", "12", "6", "6|6\u00A0000"},
        {"100000", "12", "20", "18|18\u00A0000"},
        {"100000", "12", "-3", "0|0"},
        {"333333", "12,5", "12", "12|41\u00A0667"},
        {"100000", "", "12", "12|0"},
        {"100000", "12", "", "|0"},
    };
    for (const auto& [base, percentage, months, shown] : cases) {
        CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk008);
        EnterCell(block, 1200, base);
        EnterCell(block, 1390, percentage);
        EnterCell(block, 1395, months);
        EXPECT_EQ(ShownCells(block, {1395, 1410}), shown) << base << " " << percentage << " " << months;
    }
}

TEST_F(HolidayPayDebt, SumsTheBaseAndTheDebtWithTheirAdditions)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk008);
    // 1350 and 1490 are deducted: 90 000 + 15 000 + 1 000 - 6 000 = 100 000, and 12 000 + 500 +
    // 100 - 50 = 12 550.
    const std::pair<CellId, const char*> entries[] = {{1200, "90000"}, {1201, "15000"}, {1310, "1000"}, {1350, "6000"}, {1390, "12"},
                                                      {1395, "12"},    {1430, "500"},   {1450, "100"},  {1490, "50"}};
    for (const auto& [id, text] : entries)
        EnterCell(block, id, text);
    EXPECT_EQ(ShownCells(block, {1380, 1400, 1410, 1500}), "100\u00A0000|100\u00A0000|12\u00A0000|12\u00A0550");
    EXPECT_EQ(block.GetBlockTotal(), 12550);
}

TEST_F(HolidayPayDebt, ShowsACreditBalanceAsADebt)
{
    books.AddAccount(2920, -40000);
    books.AddAccount(7010, 300000);
    books.AddAccount(7011, -2000);
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk008);
    EnterCell(block, 1000, "2920");
    EnterCell(block, 1001, "7010");
    EnterCell(block, 1002, "7011");
    EXPECT_EQ(ShownCells(block, {1100, 1200, 1201, 1202, 1380}), "Konto 2920|40\u00A0000|300\u00A0000|-2\u00A0000|338\u00A0000");

    EnterCell(block, 1390, "12");
    EnterCell(block, 1395, "12");
    // The new year rereads the balances but empties percentage and months, so the debt falls to 0.
    books.AddAccount(7010, 310000);
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1201, 1380, 1390, 1395, 1410}), "310\u00A0000|348\u00A0000|||0");
    // An emptied account row shows nothing and no longer counts.
    EnterCell(block, 1002, "");
    EXPECT_EQ(ShownCells(block, {1102, 1202, 1380}), "||350\u00A0000");
}

TEST_F(HolidayPayDebt, ChecksTheCurrentFormOnly)
{
    books.AddAccount(2920, -12000);
    for (const auto& [kind, count] : {std::pair{BlockKind::Blk008, 1u}, {BlockKind::Blk008Gml, 0u}}) {
        CBlkData2& block = *blocks.CreateBlock(kind);
        EnterCell(block, HeaderCell::Account, "2920");
        EnterCell(block, 1200, "100000");
        EnterCell(block, 1390, "12,5");
        // The old form has no cell 1395. The current form's 12 500 against 12 000 in the ledger is
        // one finding.
        if (kind == BlockKind::Blk008)
            EnterCell(block, 1395, "12");
        CCheckList findings;
        block.CheckClosing(findings);
        EXPECT_EQ(findings.AllFindings().size(), count);
    }
}

TEST_F(HolidayPayDebt, OldFormHasNoMonths)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk008Gml);
    EnterCell(block, 1200, "100000");
    EnterCell(block, 1390, "12");
    EXPECT_EQ(ShownCells(block, {1380, 1410, 1500}), "100\u00A0000|12\u00A0000|12\u00A0000");
    // The percentage is rounded before it is used: 12,35 % gives 12 350, not 12 345.
    EnterCell(block, 1390, "12,345");
    EXPECT_EQ(ShownCells(block, {1390, 1410}), "12,35|12\u00A0350");
    EXPECT_EQ(block.FindCell(1395), nullptr);
}
