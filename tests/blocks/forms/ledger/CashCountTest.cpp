/*
 * Enters note and coin counts into a Blk010 block and follows them through the amounts, their sum
 * 1180, the balance 1210 with vouchers added, and the difference 1230 against the ledger. Each
 * test gets a fixture and block of its own, so one that needs a ledger balance adds account 1910
 * and enters its number itself.
 */
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/ledger/LedgerForms.h"

#include <gtest/gtest.h>

namespace {

class CashCount : public FormsTest<RegisterLedgerForms> {
protected:
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk010);
};

// In the order of the expected string, not of the ids: 1076, the 2-krona coin, stands ninth.
constexpr CellId amounts[] = {1010, 1030, 1086, 1050, 1070, 1090, 1110, 1130, 1076, 1150};

} // namespace

// Counts of the 500-krona note and the 2-krona coin; then the sum, the counted balance, the difference and the established balance.
TEST_F(CashCount, ValuesEveryDenomination)
{
    books.AddAccount(1910, 1714, 0);
    EnterCell(block, HeaderCell::Account, "1910");
    EnterCell(block, 1020, "3");
    EnterCell(block, 1075, "7");
    EXPECT_EQ(ShownCells(block, amounts), "0,00|1\u00A0500,00|0,00|0,00|0,00|0,00|0,00|0,00|14,00|0,00");
    EXPECT_EQ(ShownCells(block, {1180, 1210, 1220, 1230, 1250}), "1\u00A0514,00|1\u00A0514,00|1\u00A0714,00|-200,00|1\u00A0514,00");
    EXPECT_EQ(block.GetBlockTotal(), 1514);

    // 1 514 + 200 gives 1 714, so no difference to the ledger remains.
    EnterCell(block, 1200, "200");
    EXPECT_EQ(ShownCells(block, {1180, 1210, 1230}), "1\u00A0514,00|1\u00A0714,00|0,00");
    EXPECT_TRUE(block.GetLedgerDifference().empty());

    // Setting the number directly bypasses entry, so CellChanged has to start the recalculation;
    // one invalid count spoils the totals built on it.
    block.Num(1140).SetInvalid();
    block.CellChanged(1140);
    EXPECT_EQ(ShownCells(block, {1150, 1180, 1210, 1230, 1250}), "#|#|#|#|#");
}

TEST_F(CashCount, CountsVouchersWithoutACount)
{
    EnterCell(block, 1201, "200");
    EXPECT_EQ(ShownCells(block, {1010, 1180, 1210}), "||200,00");
}

TEST_F(CashCount, ShowsTheLedgerBalanceNegatedAfterTheNewYear)
{
    books.AddAccount(1910, 1714, 0);
    EnterCell(block, HeaderCell::Account, "1910");
    EnterCell(block, 1000, "1");
    EnterCell(block, 1260, "Anna");
    books.AddAccount(1910, 900, 1714);
    block.ClearForNewYear();
    // With nothing counted the difference is 0 - 900.
    EXPECT_EQ(ShownCells(block, {1000, 1010, 1180, 1210, 1220, 1230, 1250, 1260}), "||||900,00|-900,00||");
}

TEST_F(CashCount, HandsItsNumberTitleAndBalanceToTheLiquidFunds)
{
    block.SetAppendixNumberText("5");
    block.Text(HeaderCell::Title) = "Kassa";
    EnterCell(block, 1000, "2");
    CBlkString text(cell::Text(1), nullptr);
    CNum2 amount;
    block.GetLinkedText(BlockKind::Blk061, 10079, text);
    block.GetLinkedNumber(BlockKind::Blk061, 10079, amount);
    EXPECT_EQ(text.GetText(), "5 Kassa");
    EXPECT_EQ(amount, 2000);
    // Both variables still hold what Blk061 was given, so this shows that they are overwritten
    // with blank and 0.
    block.GetLinkedText(BlockKind::Blk046, 10079, text);
    block.GetLinkedNumber(BlockKind::Blk046, 10079, amount);
    EXPECT_EQ(text.GetText(), "");
    EXPECT_EQ(amount, 0);
}
