#include "blocks/engine/BlkData2Multi.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

class NonDeductibleCosts : public FormsTest<RegisterTaxForms> {
protected:
    void AddCodedAccounts(int first, int count, const CNum2& balance, int code)
    {
        for (int number = first; number < first + count; ++number)
            books.AddAccount(number, balance).SRU2 = code;
    }
    CBlkData2Multi& Create(Entries entries = {}) { return static_cast<CBlkData2Multi&>(CreateFilled(blocks, BlockKind::Blk073, entries)); }
};

} // namespace

// Costs keep their sign; 26 account rows fill a page, and the next one starts with what it carries.
TEST_F(NonDeductibleCosts, RunsOnOverPagesThatCarryTheirTotals)
{
    AddCodedAccounts(6000, 30, 100, 7653);
    AddCodedAccounts(8200, 2, 1000, 7652);
    CBlkData2Multi& block = Create();
    ASSERT_EQ(block.GetPageCount(), 2);
    const CBlkVariabler first = block.GetPage(0), second = block.GetPage(1);
    EXPECT_EQ(ShownCells(block, {first.IdOf(1000), first.IdOf(1200), first.IdOf(1051), first.IdOf(1176), first.IdOf(1177)}),
              "4.3.c|3\u00A0000,00|6000|100,00|");
    EXPECT_EQ(ShownCells(block, {first.IdOf(1300), first.IdOf(1760)}), "3\u00A0000,00|TRANSPORTSUMMA");
    EXPECT_EQ(ShownCells(block, {second.IdOf(1100), second.IdOf(1200), second.IdOf(1054), second.IdOf(1005), second.IdOf(1205),
                                 second.IdOf(1057)}),
              "TRANSPORTSUMMA|3\u00A0000,00|6029|4.3.b|2\u00A0000,00|8201");
    EXPECT_EQ(ShownCells(block, {second.IdOf(1300), second.IdOf(1760)}), "5\u00A0000,00|SUMMA");
    EXPECT_EQ(block.GetBlockTotal(), 0);
    // The other costs are typed on the first page only, also on a page that the rows ran on to just now.
    for (const CellId id : {1400, 1450, 1500, 1600, 1650}) {
        EXPECT_EQ(block.Cell(first.IdOf(id)).GetCellState(), CellState::Normal) << id;
        EXPECT_EQ(block.Cell(second.IdOf(id)).GetCellState(), CellState::ReadOnly) << id;
    }
}

// With 26 accounts on the first code the second code's rows would need a 29th row; with 25 the last row would.
TEST_F(NonDeductibleCosts, FallsBackToTheCodeRowsWhenTheLastRowIsNeeded)
{
    for (const int count : {26, 25}) {
        TestBooks fresh;
        for (int number = 6000; number < 6000 + count; ++number)
            fresh.AddAccount(number, 10).SRU2 = 7653;
        CBlkCollection own{fresh};
        auto& block = static_cast<CBlkData2Multi&>(CreateFilled(own, BlockKind::Blk073, {{1500, "5"}}));
        EXPECT_EQ(block.GetPageCount(), 1) << count;
        EXPECT_EQ(ShownCells(block, {1000, 1001, 1101, 1102, 1152, 1003, 1300}),
                  QString("4.3.c|4.3.b|Nedskrivning av finansiella tillgångar|Andra kostnader enligt spec|5,00||%1,00").arg(count * 10 + 5))
            << count;
    }
}

// 25 % of 1 000 is 250; the user's 150 and 250 join the other costs.
TEST_F(NonDeductibleCosts, ComputesTheSpecificationAndItsVat)
{
    CBlkData2Multi& block = Create({{1600, "25"}, {1650, "1000"}, {1601, "25"}, {1500, "100"}, {1501, "50"}});
    EXPECT_EQ(ShownCells(block, {1700, 1701, 1550, 1560, 1200, 1104}), "250,00||250,00|150,00|400,00|Andra kostnader enligt spec");
    EnterCell(block, 1501, "-100");
    EXPECT_EQ(ShownCells(block, {1560, 1200}), "0,00|250,00");
    // A deleted row leaves neither of the sums behind.
    block.Num(1500).SetEmpty();
    block.Num(1600).SetEmpty();
    block.OnRowInsertedOrDeleted(0, RowChange::Deleted);
    EXPECT_EQ(ShownCells(block, {1550, 1560, 1300}), "|-100,00|-100,00");

    QStringList exported;
    for (const auto& [code, amount] : block.GetTaxExportAmounts())
        exported << code + '=' + QString::number(amount.ToDouble());
    EXPECT_EQ(exported, (QStringList{"7653=-100", "7652=0"}));
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1501, 1560, 1300, 1104}), "||0,00|");
}

// 1 234,50 reaches the tax cost as 1 235, and -0,50 as -1.
TEST_F(NonDeductibleCosts, HandsItsTotalInWholeKronorToTheTaxCost)
{
    books.AddAccount(6072, 1234.50_kr).SRU2 = 7653;
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    CBlkData2Multi& block = Create();
    ASSERT_TRUE(block.LinkTo(taxCost.GetRef()));
    block.RecalculateAll();
    EXPECT_EQ(ShownCells(taxCost, {2070}), "1\u00A0235");
    EnterCell(block, 1500, "-1235");
    EXPECT_EQ(ShownCells(taxCost, {2070}), "-1");
}

// The tax forms made before it count it from the moment it stands in the appendix tree, and no longer once it leaves it or is gone:
// 100 000 booked before tax and 1 234,50 not deductible give 101 235, whose hundreds are 101 200.
TEST_F(NonDeductibleCosts, TheTaxFormsCountItWhileItStandsInTheTree)
{
    books.AddAccount(3010, -101'234.50_kr);
    books.AddAccount(6072, 1234.50_kr).SRU2 = 7653;
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    CBlkData2& taxCalculation = CreateFilled(blocks, BlockKind::Blk074);
    auto& main = SampleBlocks::Create<SampleSummary>();
    CBlkData2Multi& block = Create();
    const auto expect = [&](const char* cost, const char* calculation, const char* when) {
        EXPECT_EQ(ShownCells(taxCost, {2070, 2170, 1520}), Kronor(cost)) << when;
        EXPECT_EQ(ShownCells(taxCalculation, {12001, 10234}), Kronor(calculation)) << when;
    };
    expect("|100 000|100 000", "|100 000", "outside the tree");
    ASSERT_TRUE(block.LinkTo(main.GetRef()));
    expect("1 235|101 235|101 200", "1 235|101 200", "linked");
    block.LinkTo({});
    expect("|100 000|100 000", "|100 000", "moved out");
    ASSERT_TRUE(block.LinkTo(main.GetRef()));
    ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    expect("|100 000|100 000", "|100 000", "deleted");
}

// A cost typed into the form rebuilds its rows, and the tax cost computes with the new total at once: its sums move with the cell
// that it takes. 100 000 before tax, 1 234,50 on the account and 100 typed give 1 335, then 101 335, whose whole hundreds are 101 300.
TEST_F(NonDeductibleCosts, TheTaxCostsSumsFollowATotalThatARebuildChanges)
{
    books.AddAccount(3010, -101'234.50_kr);
    books.AddAccount(6072, 1234.50_kr).SRU2 = 7653;
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    auto& main = SampleBlocks::Create<SampleSummary>();
    CBlkData2Multi& block = Create();
    ASSERT_TRUE(block.LinkTo(main.GetRef()));
    EXPECT_EQ(ShownCells(taxCost, {2070, 2170, 1520}), Kronor("1 235|101 235|101 200"));
    EnterCell(block, 1500, "100");
    EXPECT_EQ(ShownCells(taxCost, {2070, 2170, 1520}), Kronor("1 335|101 335|101 300"));
}
