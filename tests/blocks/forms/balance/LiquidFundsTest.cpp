#include "blocks/forms/balance/LiquidFunds.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/balance/BalanceForms.h"
#include "blocks/forms/bank/BankForms.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "closing/model/fixtures/ExampleBooks.h"

#include <gtest/gtest.h>

namespace {

// Before the block of liquid funds is made.
struct RegisteredForms {
    RegisteredForms()
    {
        RegisterLedgerForms();
        RegisterBankForms();
        RegisterBalanceForms();
    }
};

class LiquidFunds : public testing::Test, private RegisteredForms {
protected:
    CBlkData2& Linked(BlockKind kind, const QString& name, std::initializer_list<std::pair<CellId, const char*>> typed)
    {
        CBlkData2& block = *blocks.CreateBlock(kind);
        block.SetName(name);
        block.Text(HeaderCell::Title) = name;
        EXPECT_TRUE(block.LinkTo(funds.GetRef()));
        for (const auto& [id, text] : typed)
            EnterCell(block, id, text);
        return block;
    }

    ExampleBooks books;
    CBlkCollection blocks{books};
    CBlkData2& funds = *blocks.CreateBlock(BlockKind::Blk061);
};

} // namespace

// The example company's cash, its PlusGiro account and its bank account: each reconciliation fills its row, from its first entry on,
// and each account is compared with its row.
TEST_F(LiquidFunds, ListTheCashBankAndGiroAppendicesAgainstTheLedger)
{
    books.AddAccount(1920, CNum2FromDouble(12000), 0);
    EnterCell(funds, 10068, "1910");
    EnterCell(funds, 10071, "1920");
    EnterCell(funds, 10073, "1930");
    EXPECT_EQ(ShownCells(funds, {10078, 10085, 10091, 1000, 1030, 1050, 1010}),
              "5\u00A0000,00|12\u00A0000,00|1\u00A0666\u00A0783,36|1910|1920|1930|");

    CBlkData2& cash = Linked(BlockKind::Blk010, "Kassa", {{1040, "49"}, {1060, "2"}});
    CBlkData2& giro = Linked(BlockKind::Blk048, "PlusGiro", {{1010, "12000"}});
    Linked(BlockKind::Blk047, "Företagskonto", {{1010, "1666783,36"}});
    const QString cashText = cash.GetAppendixNumberText() + " Kassa";
    EXPECT_EQ(ShownCells(funds, {12000, 10079, 10082}), cashText + "|5\u00A0000,00|0,00");
    EXPECT_EQ(ShownCells(funds, {11003, 10086, 10088}), giro.GetAppendixNumberText() + " PlusGiro|12\u00A0000,00|0,00");
    EXPECT_EQ(ShownCells(funds, {10092, 10094}), "1\u00A0666\u00A0783,36|0,00");
    EXPECT_EQ(funds.Cell(12000).GetCellState(), CellState::ReadOnly);
    EXPECT_TRUE(funds.GetLedgerDifference().empty());

    // 250 kronor less in the cash count: a difference in the group and one line for the cash account.
    EnterCell(cash, 1060, "-3");
    EXPECT_EQ(ShownCells(funds, {10079, 10082}), "4\u00A0750,00|250,00");
    const LedgerDifferences lines = funds.GetLedgerDifference();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].account, 1910);
    EXPECT_EQ(lines[0].amount, -250);
    CCheckList findings;
    funds.CheckClosing(findings);
    EXPECT_EQ(findings.AllFindings().size(), 1u);
}

TEST_F(LiquidFunds, FreeTheRowOfAReconciliationThatGoes)
{
    EnterCell(funds, 10068, "1910");
    std::vector<CBlkData2*> counts;
    for (int k = 0; k < 3; ++k)
        counts.push_back(&Linked(BlockKind::Blk010, "Kassa", {{1140, "100"}}));
    EXPECT_EQ(ShownCells(funds, {10079, 10080, 10081, 10082}), "100,00|100,00|100,00|4\u00A0700,00");
    CBlkData2& fourth = *blocks.CreateBlock(BlockKind::Blk010);
    EXPECT_FALSE(fourth.LinkTo(funds.GetRef()));

    blocks.DeleteBlock(counts[2]->GetRef());
    EXPECT_EQ(ShownCells(funds, {11002, 10081, 10082}), "||4\u00A0800,00");
    EXPECT_EQ(funds.Cell(11002).GetCellState(), CellState::Normal);
    EXPECT_TRUE(fourth.LinkTo(funds.GetRef()));
    EXPECT_EQ(static_cast<const CBlk061&>(funds).GetRowList(BlockKind::Blk010).Find(BlockKind::Blk010, fourth.GetAppendixNumber()), 2);

    EnterCell(funds, 10068, "");
    EXPECT_EQ(ShownCells(funds, {1000, 10078}), "|0,00");
}

// Moved out from under the liquid funds, a reconciliation is no longer counted there, and its row takes another.
TEST_F(LiquidFunds, FreeTheRowOfAReconciliationThatIsMovedOut)
{
    EnterCell(funds, 10068, "1910");
    std::vector<CBlkData2*> counts;
    for (int k = 0; k < 3; ++k)
        counts.push_back(&Linked(BlockKind::Blk010, "Kassa", {{1140, "100"}}));
    CBlkData2& fourth = *blocks.CreateBlock(BlockKind::Blk010);
    ASSERT_FALSE(fourth.LinkTo(funds.GetRef()));

    counts[2]->LinkTo({});
    EXPECT_EQ(ShownCells(funds, {11002, 10081, 10082}), "||4\u00A0800,00");
    EXPECT_TRUE(fourth.LinkTo(funds.GetRef()));
    EXPECT_EQ(static_cast<const CBlk061&>(funds).GetRowList(BlockKind::Blk010).Find(BlockKind::Blk010, fourth.GetAppendixNumber()), 2);
    EXPECT_FALSE(counts[2]->LinkTo(funds.GetRef())) << "its row is taken";
}

// The other bank accounts are typed; a second PlusGiro row 100 above its account gives one debit line.
TEST_F(LiquidFunds, CompareEveryAccountWithItsRow)
{
    books.AddAccount(1920, CNum2FromDouble(300), 0);
    books.AddAccount(1921, CNum2FromDouble(200), 0);
    EnterCell(funds, 10071, "1920");
    EnterCell(funds, 10072, "1921");
    EnterCell(funds, 10075, "1930");
    EnterCell(funds, 10086, "300");
    EnterCell(funds, 10087, "300");
    EnterCell(funds, 11050, "Nordea");
    EnterCell(funds, 11200, "1666783,36");
    EXPECT_EQ(ShownCells(funds, {10085, 10088, 10097, 10104}), "500,00|-100,00|1\u00A0666\u00A0783,36|0,00");
    const LedgerDifferences lines = funds.GetLedgerDifference();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].account, 1921);
    EXPECT_EQ(lines[0].amount, 100);
    EXPECT_EQ(lines[0].side, BalanceSide::Debit);

    funds.ClearForNewYear();
    EXPECT_EQ(ShownCells(funds, {10071, 1030, 10086, 11050, 11200, 10085, 10104}), "1920|1920||||500,00|1\u00A0666\u00A0783,36");
}

// The rows that reconciliations fill are stored after the block's own state.
TEST_F(LiquidFunds, KeepWhichReconciliationFillsWhichRow)
{
    Linked(BlockKind::Blk010, "Kassa", {});
    CBlkData2& giro = Linked(BlockKind::Blk048, "PlusGiro", {});
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    const auto& copy = static_cast<const CBlk061&>(*loaded.GetBlock(funds.GetRef()));
    EXPECT_EQ(copy.GetRowList(BlockKind::Blk048).Find(BlockKind::Blk048, giro.GetAppendixNumber()), 0);
    EXPECT_TRUE(copy.GetRowList(BlockKind::Blk010).IsRowUsed(0));
    EXPECT_FALSE(copy.GetRowList(BlockKind::Blk047).IsRowUsed(0));
    EXPECT_EQ(copy.Cell(12000).GetCellState(), CellState::ReadOnly);
}

// An overdrawn cheque account reconciled to the krona, once on a bank account whose credit balance the company places on 2330 though
// its chart has no 2330, and once with the credit booked on 2330 itself: no difference in the reconciliations, in the group or
// against the ledger, so nothing for "Föreslå transaktion" to book.
TEST_F(LiquidFunds, TakeAnOverdrawnChequeAccountAsTheLedgerHoldsIt)
{
    books.AddAccount(1931, CNum2FromDouble(-46139.50), 0).BASKONTOKR = 2330;
    EnterCell(funds, 10073, "1931");
    CBlkData2& bank = Linked(BlockKind::Blk047, "Checkräkning", {{HeaderCell::Account, "1931"}, {1010, "-40000"}, {1030, "6139,50"}});
    EXPECT_TRUE(bank.GetLedgerDifference().empty()) << "without 2330 in the chart";
    books.AddAccount(2330, CNum2FromDouble(-25000), 0);
    EnterCell(funds, 10074, "2330");
    CBlkData2& credit = Linked(BlockKind::Blk047, "Checkräkningskredit", {{HeaderCell::Account, "2330"}, {1010, "-25000"}});
    EXPECT_EQ(ShownCells(bank, {1000, 1320, 1330}), "-46\u00A0139,50|-46\u00A0139,50|0,00");
    EXPECT_EQ(ShownCells(credit, {1000, 1320, 1330}), "-25\u00A0000,00|-25\u00A0000,00|0,00");
    EXPECT_EQ(ShownCells(funds, {10091, 10092, 10093, 10094}), "-71\u00A0139,50|-46\u00A0139,50|-25\u00A0000,00|0,00");
    for (CBlkData2* block : {&bank, &credit, &funds})
        EXPECT_TRUE(block->GetLedgerDifference().empty()) << block->GetName().toStdString();

    // A thousand kronor more on the statement of the overdrawn account is a debit of a thousand to it.
    EnterCell(bank, 1010, "-39000");
    for (CBlkData2* block : {&bank, &funds}) {
        const LedgerDifferences lines = block->GetLedgerDifference();
        ASSERT_EQ(lines.size(), 1u) << block->GetName().toStdString();
        EXPECT_EQ(lines[0].account, 1931);
        EXPECT_EQ(lines[0].amount, 1000);
        EXPECT_EQ(lines[0].side, BalanceSide::Debit);
    }
}
