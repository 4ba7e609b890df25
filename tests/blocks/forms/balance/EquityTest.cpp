#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/balance/BalanceForms.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

class Equity : public FormsTest<RegisterBalanceForms> {
protected:
    CBlkData2& Create(BlockKind kind) { return *blocks.CreateBlock(kind); }
};

constexpr CellId specificationAccounts[] = {1000, 1050, 1100, 1180, 1580, 1610, 1615, 1650};

} // namespace

TEST_F(Equity, FetchTheAccountsOfEachSectionByTheirBaseAccounts)
{
    books.AddAccount(2081, -100000, 0);
    books.AddAccount(2086, -20000, 0);
    books.AddAccount(2091, -350000, 0);
    books.AddAccount(2093, 0, 0);
    books.AddAccount(2099, -75000, 0);
    CBlkData2& block = Create(BlockKind::Blk035);
    EXPECT_TRUE(block.OnCellButton(990));
    EXPECT_EQ(ShownCells(block, specificationAccounts), "2081|||2086|2091|||2099");
    EXPECT_EQ(ShownCells(block, {1010, 1040, 1170, 1720, 1640, 1740}),
              "Konto 2081|-100\u00A0000,00|-100\u00A0000,00|-120\u00A0000,00|-350\u00A0000,00|-545\u00A0000,00");
    EXPECT_TRUE(block.GetLedgerDifference().empty());
    EXPECT_EQ(block.GetBlockTotal(), 0);

    // A name is refused now that the form names accounts.
    EXPECT_TRUE(block.OnCellButton(990));
    EXPECT_EQ(User().Texts(), QStringList{"Hämta konton kräver att det inte står några konton på bilagan."});
    EXPECT_FALSE(block.OnCellButton(1000));
}

TEST_F(Equity, FillASectionInChartOrderAndLeaveOutWhatDoesNotFit)
{
    for (const int account : {20800, 20801, 20810, 20811})
        books.AddAccount(account, -1000, 0);
    CBlkData2& block = Create(BlockKind::Blk035);
    EnterCell(block, 1000, "0");
    block.OnCellButton(990);
    EXPECT_EQ(ShownCells(block, {1000, 1050, 1100}), "20800|20801|20810");
    EXPECT_TRUE(User().Texts().isEmpty());
}

// A typed amount stands until its row is refreshed, and the row then differs from its account no more.
TEST_F(Equity, CompareEachRowWithItsAccount)
{
    books.AddAccount(2081, -100000, 0);
    books.AddAccount(2099, -75000, 0);
    CBlkData2& block = Create(BlockKind::Blk035);
    EnterCell(block, 1000, "2081");
    EnterCell(block, 1650, "2099");
    EnterCell(block, 1040, "-90000");
    EnterCell(block, 1150, "1000");
    EXPECT_EQ(ShownCells(block, {1170, 1720, 1710, 1730, 1740, 1150}),
              "-90\u00A0000,00|-90\u00A0000,00|-75\u00A0000,00|-75\u00A0000,00|-165\u00A0000,00|1\u00A0000");
    const LedgerDifferences lines = block.GetLedgerDifference();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].account, 2081);
    CCheckList findings;
    block.CheckClosing(findings);
    EXPECT_EQ(findings.AllFindings().size(), 1u);
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1040, 1150}), "2081|-100\u00A0000,00|1\u00A0000");
    EXPECT_TRUE(block.GetLedgerDifference().empty());
}

// The example company's year: the retained earnings take last year's result and pay a dividend of 200 000, which is what the
// annual report's changes in equity compute (opening 548 700 + 326 004,05 - 200 000 = 674 704,05); the summary holds the ledger.
TEST_F(Equity, FollowTheLimitedCompanysEquityAsTheReportDoes)
{
    ExampleBooks example;
    CBlkCollection exampleBlocks{example};
    CBlkData2& block = *exampleBlocks.CreateBlock(BlockKind::Blk051);
    EXPECT_TRUE(block.PrepareOpen()) << "the changes in equity may stand under an equity account of the header";
    block.RecalculateAll();
    EXPECT_EQ(ShownCells(block, {1050, 1330, 1390, 1720}), "0,00|0,00|0,00|0,00");
    EnterCell(block, 1000, "2081");
    EnterCell(block, 1040, "2091");
    EnterCell(block, 1650, "2099");
    EXPECT_EQ(ShownCells(block, {1380, 1530, 1050, 1090}), "2081|2091|-100\u00A0000,00|-548\u00A0700,00");
    EnterCell(block, 1260, "200000");
    EnterCell(block, 1320, "-326004,05");
    EnterCell(block, 1120, "150");
    EXPECT_EQ(ShownCells(block, {1330, 1370, 1390, 1540, 1550, 1660}),
              "-100\u00A0000,00|-674\u00A0704,05|-100\u00A0000,00|-674\u00A0704,05|-548\u00A0700,00|-464\u00A0618,53");
    EXPECT_EQ(ShownCells(block, {1510, 1690, 1720, 1730}),
              "-100\u00A0000,00|-1\u00A0139\u00A0322,58|-1\u00A0239\u00A0322,58|-974\u00A0704,05");
    EXPECT_TRUE(block.GetLedgerDifference().empty());

    // Clearing a column's account empties its summary row's account and the opening.
    EnterCell(block, 1000, "");
    EXPECT_EQ(ShownCells(block, {1380, 1050, 1390}), "|0,00|0,00");
    // A new year starts without last year's dividend, issue and result, so that each column closes at its opening until this
    // year's movements are typed.
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1120, 1260, 1320, 1090, 1370}), "|||-548\u00A0700,00|-548\u00A0700,00");
}

TEST_F(Equity, ProposeThePartnersCapitalAccounts)
{
    books.AddAccount(2010, -50000, 0);
    books.AddAccount(2013, 12000, 0);
    books.AddAccount(2019, -30000, 0);
    books.AddAccount(2030, -20000, 0);
    books.AddAccount(2032, 4000, 0);
    CBlkData2& block = Create(BlockKind::Blk052);
    EnterCell(block, 1002, "Tredje");
    EnterCell(block, 1102, "7");
    // A closing opened for reading only is not proposed into.
    books.company.LasSkriv = false;
    EXPECT_FALSE(block.OnCellButton(990));
    EXPECT_EQ(ShownCells(block, {1100, 1600}), "|7,00");
    books.company.LasSkriv = true;
    EXPECT_TRUE(block.OnCellButton(990));
    EXPECT_EQ(ShownCells(block, {1100, 1200, 1300, 1400, 1500}), "50\u00A0000,00|-12\u00A0000,00|0,00|30\u00A0000,00|68\u00A0000,00");
    EXPECT_EQ(ShownCells(block, {1101, 1301, 1401, 1501, 1102}), "20\u00A0000,00|-4\u00A0000,00|0,00|16\u00A0000,00|7,00");
    EXPECT_EQ(ShownCells(block, {1600, 1610, 1620, 1630, 1640}),
              "70\u00A0007,00|-12\u00A0000,00|-4\u00A0000,00|30\u00A0000,00|84\u00A0007,00");
    EXPECT_FALSE(block.OnCellButton(1000));

    // The old rule left a deleted partner in the sums.
    DeleteRow(block, 0);
    EXPECT_EQ(ShownCells(block, {1100, 1600, 1610, 1630, 1640}), "20\u00A0000,00|20\u00A0007,00|0,00|0,00|16\u00A0007,00");

    // The new year opens with the closing balances, which stand as this year's closing until an amount is entered.
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1100, 1101, 1200, 1500, 1501, 1502, 1600, 1610, 1640}),
              "16\u00A0000,00|7,00||16\u00A0000,00|7,00||16\u00A0007,00|0,00|16\u00A0007,00");
    EnterCell(block, 1200, "-1000");
    EXPECT_EQ(ShownCells(block, {1500, 1640}), "15\u00A0000,00|15\u00A0007,00");
}

TEST_F(Equity, GiveEachPartOwnerAShareOfThePaidInTotal)
{
    const struct {
        std::vector<const char*> paid;
        const char* shares;
    } cases[] = {
        {{"300", "200", "500"}, "30,00|20,00|50,00|1\u00A0000,00|100,00"},
        {{"100", "100", "100"}, "33,33|33,33|33,33|300,00|99,99"},
        {{"100", "-100", ""}, "#|#||0,00|#"},
    };
    for (const auto& [paid, shares] : cases) {
        CBlkData2& block = Create(BlockKind::Blk053);
        for (size_t row = 0; row < paid.size(); ++row)
            EnterCell(block, CellId(1380 + row), paid[row]);
        EXPECT_EQ(ShownCells(block, {1400, 1401, 1402, 1650, 1660}), shares) << paid[0];
    }
    // A deleted part-owner leaves the total and the shares, deleted as the window deletes the row.
    CBlkData2& block = Create(BlockKind::Blk053);
    EnterCell(block, 1380, "300");
    EnterCell(block, 1381, "100");
    DeleteRow(block, 0);
    EXPECT_EQ(ShownCells(block, {1380, 1400, 1650, 1660}), "100,00|100,00|100,00|100,00");
}

TEST_F(Equity, FollowTheAssociationsEquityThroughTheYear)
{
    books.AddAccount(2083, -40000, -30000);
    CBlkData2& block = Create(BlockKind::Blk053);
    EnterCell(block, 1000, "2083");
    EnterCell(block, 1120, "-5000");
    EnterCell(block, 1230, "2000");
    EnterCell(block, 1235, "500");
    EnterCell(block, 1210, "999");
    EXPECT_EQ(ShownCells(block, {1060, 1290, 1320, 1240, 1110, 1150, 1340}),
              "-30\u00A0000,00|-35\u00A0000,00|2\u00A0000,00|2\u00A0500,00|-30\u00A0000,00|-5\u00A0000,00|-32\u00A0500,00");
    EXPECT_TRUE(block.GetLedgerDifference().empty());
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1060, 1120, 1230, 1290, 1320, 1210, 1340}),
              "2083|-30\u00A0000,00|||-30\u00A0000,00|0,00|999,00|-30\u00A0000,00");
}
