/*
 * Covers the sums, linked rows and ledger comparison of Blk038. The fixture puts the stub Project
 * in place of the class registered for Blk009, so that a linked project hands over fixed figures,
 * and restores the earlier class afterwards. In the tests, typed or linked parts build a row's
 * sum, the rows build the column totals, and those totals are held against two accounts.
 */
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/assets/AssetsForms.h"

#include <gmock/gmock.h>

namespace {

// A project calculation that hands over its text and totals, as block 009 does.
class Project : public CBlkData2 {
public:
    explicit Project(const BlockSetup& setup) : CBlkData2(setup) {}

    void GetLinkedText(BlockKind, int, CBlkString& text) const override { text = QString("12 Hus"); }
    void GetLinkedNumberPair(BlockKind, int request, CNum& first, CNum& second) const override
    {
        first = request == 1120 ? CNum2(400) : CNum2(100);
        second = request == 1120 ? CNum2(500) : CNum2(900);
    }
};

class WorkInProgress : public testing::Test, protected SampleBlocks {
protected:
    WorkInProgress() : earlierProject(FindBlockKind(BlockKind::Blk009)->blockClass)
    {
        RegisterAssetsForms();
        RegisterBlockClass<Project>(BlockKind::Blk009);
    }
    ~WorkInProgress() override
    {
        // The registration outlives the test, so Project left in it would reach later tests.
        // Blocks built from it are removed before the earlier class goes back.
        blocks.RemoveAllBlocks();
        SetBlockKind(BlockKind::Blk009, earlierProject);
    }
    Q_DISABLE_COPY_MOVE(WorkInProgress)

    BlockFactory earlierProject;
};

} // namespace

TEST_F(WorkInProgress, SumsEachProjectAndGivesALinkedOneALockedRow)
{
    CBlkData2& progress = *blocks.CreateBlock(BlockKind::Blk038);
    EnterCells(progress, {{1120, "100"}, {1320, "50"}, {1420, "7"}, {1021, "Förråd"}});
    EXPECT_EQ(ShownCells(progress, {1420, 1650}), "150,00|150,00"); // a typed sum gives way to the row's parts
    EXPECT_EQ(ShownCells(progress, {1420, 1650, 1620, 1640}), "150,00|150,00|100,00|50,00");

    CBlkData2& project = *blocks.CreateBlock(BlockKind::Blk009);
    ASSERT_TRUE(project.LinkTo(progress.GetRef()));
    project.NotifyLinkedBlock();
    // Rows 0 and 1 are taken, so the project lands in row 2. Its sum is 400 + 500 + 100 = 1 000,
    // and 150 + 1 000 gives the total 1 150.
    EXPECT_EQ(ShownCells(progress, {1022, 1122, 1222, 1322, 1422, 1522, 1650, 1660}),
              "12 Hus|400,00|500,00|100,00|1\u00A0000,00|900,00|1\u00A0150,00|900,00");
    EXPECT_EQ(progress.Cell(1122).GetCellState(), CellState::ReadOnly);
    EXPECT_EQ(progress.Cell(1022).GetCellState(), CellState::Normal);

    blocks.DeleteBlock(project.GetRef());
    EXPECT_EQ(ShownCells(progress, {1022, 1122, 1650, 1660}), "||150,00|0,00");
    EXPECT_EQ(progress.Cell(1122).GetCellState(), CellState::Normal);
}

TEST_F(WorkInProgress, ComparesItsSumsWithTheTwoAccounts)
{
    books.AddAccount(1470, 10000);
    books.AddAccount(1480, -3000);
    CBlkData2& progress = *blocks.CreateBlock(BlockKind::Blk038);
    EnterCells(progress, {{1000, "1470"}, {1120, "12000"}, {1520, "3000"}});
    CCheckList findings;
    progress.CheckClosing(findings);
    ASSERT_EQ(findings.AllFindings().size(), 1u);
    EXPECT_EQ(std::get<jump::Appendix>(findings.AllFindings()[0]->target).cell, 1010);
    // The row's 12 000 is already 2 000 above account 1470, but no difference is given while 1010
    // lacks its account.
    EXPECT_TRUE(progress.GetLedgerDifference().empty());

    EnterCell(progress, 1010, "1480");
    const LedgerDifferences differences = progress.GetLedgerDifference();
    // They are typed as 3 000 and booked as -3 000, so the comparison turns the sign.
    ASSERT_EQ(differences.size(), 1u); // the advances agree
    EXPECT_EQ(differences[0].account, 1470);
    EXPECT_EQ(differences[0].amount, 2000);

    progress.ClearForNewYear();
    EXPECT_EQ(ShownCells(progress, {1000, 1010, 1120, 1650}), "1470|1480||");
}
