#include "Util/PUtil/values/StringTable.h"
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/assets/AssetsForms.h"

#include <gtest/gtest.h>

namespace {

constexpr CellId secondPage = idsPerPage, thirdPage = 2 * idsPerPage;

using InventoryList = FormsTest<RegisterAssetsForms>;

} // namespace

TEST_F(InventoryList, ValuesEachItemAtTheLowerOfCostAndFairValue)
{
    const struct {
        const char *quantity, *unitValue, *fair, *shown;
    } cases[] = {
        {"2,5", "10,01", "", "25,03|25,03"}, // 25,025 rounds away from zero
        {"-2,5", "10,01", "", "-25,03|-25,03"},
        {"2", "", "", "|"}, // no unit value: no total
        {"100", "10", "800", "1\u00A0000,00|800,00"},
        {"100", "10", "1200", "1\u00A0000,00|1\u00A0000,00"},
        {"", "", "800", "|800,00"},
    };
    for (const auto& [quantity, unitValue, fair, shown] : cases) {
        CBlkData2& list = *blocks.CreateBlock(BlockKind::Blk023);
        EnterCells(list, {{1110, quantity}, {1310, unitValue}, {1510, fair}});
        EXPECT_EQ(ShownCells(list, {1410, 1700}), shown) << quantity << " " << unitValue << " " << fair;
    }
    // A typed total stays until the quantity or the unit value changes.
    CBlkData2& list = *blocks.CreateBlock(BlockKind::Blk023);
    EnterCells(list, {{1110, "2"}, {1310, "3"}, {1410, "7"}});
    EXPECT_EQ(ShownCells(list, {1410, 1610}), "7,00|7,00");
    EnterCell(list, 1110, "4");
    EXPECT_EQ(ShownCells(list, {1410, 1610}), "12,00|12,00");
}

// An item without its acquisition value leaves the total acquisition value empty on every page, whichever page it lies on.
TEST_F(InventoryList, CarriesItsSumsAndEmptiesTheTotalWhileAnItemLacksItsCost)
{
    CBlkData2& valuation = *blocks.CreateBlock(BlockKind::Blk020); // any block above it
    CBlkData2& list = *blocks.CreateBlock(BlockKind::Blk023);
    list.AddPage(Ask::No);
    list.AddPage(Ask::No);
    EnterCells(list, {{1410, "1000"}, {1510, "800"}, {secondPage + 1411, "500"}, {thirdPage + 1511, "50"}});
    EXPECT_EQ(ShownCells(list, {secondPage + 1010, secondPage + 1410, secondPage + 1700, 1610, secondPage + 1610, thirdPage + 1610}),
              "TRANSPORTSUMMA||800,00|||");
    EnterCell(list, thirdPage + 1411, "40");
    EXPECT_EQ(ShownCells(list, {1610, secondPage + 1410, secondPage + 1610, thirdPage + 1610, thirdPage + 1620, thirdPage + 1630}),
              "1\u00A0000,00|1\u00A0000,00|1\u00A0500,00|1\u00A0540,00|850,00|1\u00A0340,00");
    EXPECT_EQ(list.Cell(secondPage + 1410).GetCellState(), CellState::ReadOnly);

    // The valuation above takes the name, the number and the totals; another kind gets a valid 0.
    list.SetName("Lager Borås");
    CBlkString text{cell::Text(1), nullptr};
    list.GetLinkedText(BlockKind::Blk024, 1010, text);
    EXPECT_EQ(text.GetText(), "Lager Borås");
    CNum2 amount;
    list.GetLinkedNumber(BlockKind::Blk024, 1350, amount);
    EXPECT_EQ(amount, 1340);
    list.GetLinkedNumber(BlockKind::Blk024, 1210, amount);
    EXPECT_EQ(amount, 1540);
    list.GetLinkedNumber(valuation.GetKind(), 1210, amount);
    EXPECT_EQ(amount, 0);
    EXPECT_FALSE(amount.IsEmpty());

    // New year: the descriptions stay, the amounts go, and the sums start again at 0.
    EnterCells(list, {{1011, "Skruv"}, {1211, "st"}, {1000, "Inventering 31/12"}});
    list.ClearForNewYear();
    EXPECT_EQ(ShownCells(list, {1011, 1211, 1000, 1410, 1610, thirdPage + 1630}), "Skruv||||0,00|0,00");
}

TEST_F(InventoryList, ReportsTheFirstItemWithoutAcquisitionValue)
{
    CBlkData2& list = *blocks.CreateBlock(BlockKind::Blk023);
    list.AddPage(Ask::No);
    EnterCells(list, {{1410, "100"}, {secondPage + 1513, "70"}});
    CCheckList findings;
    list.CheckClosing(findings);
    const auto& all = findings.AllFindings();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back()->text, "\tAnskaffningsvärde saknas för delpost i varulager");
    EXPECT_EQ(all.back()->detailText, DescribeAppendix(list));
    EXPECT_EQ(std::get<jump::Appendix>(all.back()->target).cell, secondPage + 1413);
    EXPECT_TRUE(LoadResString(all.back()->adviceId).startsWith(u"För att rätt beräkningar ska kunna göras på bilagan"));
}

TEST_F(InventoryList, KeepsTheOlderFormsTypedTotalUntilAnotherColumnChanges)
{
    CBlkData2& list = *blocks.CreateBlock(BlockKind::Blk023Gml);
    EnterCells(list, {{1110, "2,5"}, {1310, "10,01"}});
    EXPECT_EQ(ShownCells(list, {1410, 1610}), "25,03|25,03");
    EnterCell(list, 1111, "3"); // no unit value: counts as 0
    EnterCell(list, 1411, "9");
    EnterCell(list, 1511, "12");
    EXPECT_EQ(ShownCells(list, {1411, 1610, 1620}), "9,00|25,03|12,00");
    EnterCell(list, 1110, "1");
    EXPECT_EQ(ShownCells(list, {1610}), "19,01");
    CNum2 total, fair;
    list.GetLinkedNumberPair(BlockKind::Blk024Gml, 1210, total, fair);
    EXPECT_EQ(total, 19.01_kr);
    EXPECT_EQ(fair, 12);
    list.ClearForNewYear();
    EXPECT_EQ(ShownCells(list, {1110, 1410, 1610}), "||");
}

// A deleted row takes both sums along, the total typed on the row below moving up as typed.
TEST_F(InventoryList, SumsTheOlderFormAnewWhenARowIsDeleted)
{
    CBlkData2& list = *blocks.CreateBlock(BlockKind::Blk023Gml);
    EnterCells(list, {{1110, "2,5"}, {1310, "10,01"}, {1510, "30"}, {1411, "9"}, {1511, "12"}});
    DeleteRow(list, 0);
    EXPECT_EQ(ShownCells(list, {1410, 1610, 1620}), "9,00|9,00|12,00");
}
