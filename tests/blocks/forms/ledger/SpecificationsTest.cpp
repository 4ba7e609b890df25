/*
 * Fills specification blocks of three kinds and checks the row arithmetic, page sums, ledger
 * comparison, printout and page questions that follow. Cells are addressed by id, and sums carry
 * from page 1 into page 2. The calls of ClearForNewYear show what the kinds keep: Blk001 its text
 * but not its amounts, Blk002 and Blk002B the closing balances, which become the opening ones.
 */
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "support/ScriptedUser.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;

namespace {

// Added to a cell's id, this gives the same cell on page 2.
constexpr CellId secondPage = idsPerPage;

class Specifications : public FormsTest<RegisterLedgerForms> {
protected:
    // Pages are added before the entries, since an entry may name a cell on page 2. The fixed
    // number and name are what the finding texts repeat as "3 Spec".
    CBlkData2& Filled(BlockKind kind, std::initializer_list<std::pair<CellId, const char*>> entries, int pages = 1)
    {
        CBlkData2& block = *blocks.CreateBlock(kind);
        block.SetName("Spec");
        block.SetAppendixNumberText("3");
        while (block.GetPageCount() < pages)
            block.AddPage(Ask::No);
        for (const auto& [id, text] : entries)
            EnterCell(block, id, text);
        return block;
    }
};

} // namespace

TEST_F(Specifications, CarrySumsToALockedRowAndPrintThem)
{
    CBlkData2& block = Filled(BlockKind::Blk001, {{1000, "Hyra"}, {1100, "100"}, {secondPage + 1101, "5,50"}, {1134, "20"}}, 2);
    EXPECT_EQ(block.GetBlockTotal(), 125.50_kr);
    // Row 1100 of page 2 holds the 120,00 carried from page 1, so the entry on that page goes into
    // 1101.
    EXPECT_EQ(block.Cell(secondPage + 1100).GetCellState(), CellState::ReadOnly);
    const PageLines pages = PrintedLines(block);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_THAT(pages[0], Contains("TRANSPORTSUMMA | 120,00"));
    EXPECT_THAT(pages[1], Contains("TRANSPORTSUMMA | 120,00"));
    EXPECT_THAT(pages[1], Contains("SUMMA | 125,50"));
    EXPECT_FALSE(pages[0].join(u' ').contains(QRegularExpression("Status|Lägg till sida")));

    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1100, secondPage + 1101, secondPage + 1200}), "Hyra|||0,00");
}

TEST_F(Specifications, KeepOnlyTheNetChangeOfARow)
{
    CBlkData2& block = Filled(BlockKind::Blk002, {{1101, "500"}});
    // The steps build on one another from an opening 500: a decrease of 30 meets the increase of
    // 100 and leaves 70, then a typed closing balance of 420 turns that into a decrease of 80.
    // Typing 500 leaves no change in either column.
    const struct {
        CellId id;
        const char *text, *row;
    } steps[] = {{1201, "100", "500,00|100,00||600,00"},
                 {1301, "30", "500,00|70,00||570,00"},
                 {1401, "420", "500,00||80,00|420,00"},
                 {1401, "500", "500,00|||500,00"}};
    for (const auto& [id, text, row] : steps) {
        EnterCell(block, id, text);
        EXPECT_EQ(ShownCells(block, {1101, 1201, 1301, 1401}), row);
    }
    // An invalid closing balance leaves the change unknown: the increase is blank, and the mark
    // shows in the decrease and in the closing sum.
    block.Num(1401).SetInvalid();
    block.CellChanged(1401);
    EXPECT_EQ(ShownCells(block, {1201, 1301, 1080}), "|#|#");
}

TEST_F(Specifications, CarryIncreasesAndDecreasesApartAndRollIntoTheNewYear)
{
    // The 100 and the 30 stand in different rows, so they are not netted: 10 + 101 - 30 = 81.
    CBlkData2& block = Filled(BlockKind::Blk002, {{1100, "10"}, {1201, "100"}, {1302, "30"}, {secondPage + 1201, "1"}, {1003, "Text"}}, 2);
    const CellId sums[] = {secondPage + 1050, secondPage + 1060, secondPage + 1070, secondPage + 1080};
    EXPECT_EQ(ShownCells(block, sums), "10,00|101,00|30,00|81,00");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, sums), "81,00|0,00|0,00|81,00");
}

TEST_F(Specifications, SumAnAddedPageOfOpeningAndClosingBalances)
{
    CBlkData2& block = Filled(BlockKind::Blk002B, {{1100, "10"}, {1400, "25"}});
    // The page comes after the entries, so the 25 has to carry over without a new entry to trigger
    // it.
    block.AddPage(Ask::No);
    EXPECT_EQ(block.GetBlockTotal(), 25);
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1100, 1400, secondPage + 1050}), "25,00|25,00|25,00");
}

TEST_F(Specifications, AreCheckedTogetherAgainstTheirAccount)
{
    books.AddAccount(1710, 300, 40);
    CBlkData2& changes = Filled(BlockKind::Blk002, {{1100, "10"}, {1400, "200"}});
    EXPECT_THAT(FindingTexts(changes), ElementsAre("23: 3 Spec: inget konto angivet", "24: 3 Spec. Differens 10,00"));
    // Until now the opening 10 was compared with 0. With the account, the closing 300 less 200
    // leaves 100, and the opening 10 less 40 gives -30.
    EnterCell(changes, HeaderCell::Account, "1710");
    EXPECT_THAT(FindingTexts(changes), ElementsAre("21: 3 Spec. Differens 100,00", "24: 3 Spec. Differens -30,00"));

    // Both blocks now name 1710 and count together: 200 + 99,99 is 0,01 short of the ledger's 300.
    CBlkData2& amounts = Filled(BlockKind::Blk001, {{HeaderCell::Account, "1710"}, {1100, "99,99"}}, 2);
    EXPECT_THAT(FindingTexts(amounts), ElementsAre("21: 3 Spec. Differens 0,01", "21: 3 Spec. Differens 0,01"));
    EnterCell(amounts, 1100, "100");
    EXPECT_THAT(FindingTexts(amounts), ElementsAre());
}

// A ready specification asks before it gets a page or loses its last one, and is then marked changed.
TEST_F(Specifications, AskBeforeAReadyOneChangesItsPages)
{
    CBlkData2& block = Filled(BlockKind::Blk001, {{1000, "Hyra"}}, 2);
    block.GetStatus().SetDone();
    // The answers are queued and used in order: the first removal is refused and changes nothing,
    // the second goes through and sets status 2.
    User().Answer(u"Nej").Answer(u"Ja");
    block.RemoveLastPage(Ask::Yes);
    EXPECT_EQ(block.GetPageCount(), 2);
    EXPECT_TRUE(block.IsReady());
    block.RemoveLastPage(Ask::Yes);
    EXPECT_EQ(block.GetPageCount(), 1);
    EXPECT_EQ(block.GetStatus().GetValue(), 2);
    EXPECT_EQ(User().Texts(), QStringList(2, "Bilagan är markerad som klar. Vill du ändå ta bort bilagans sista sida?"));

    // The removal ended the ready status, so it is set again to bring up the question; clearing
    // the boxes leaves only the new question in Texts.
    block.GetStatus().SetDone();
    User().boxes.clear();
    User().Answer(u"Ja");
    EXPECT_TRUE(block.AddPage(Ask::Yes));
    EXPECT_EQ(block.GetPageCount(), 2);
    EXPECT_EQ(block.GetStatus().GetValue(), 2);
    EXPECT_EQ(User().Texts(), QStringList{"Bilagan är markerad som klar. Vill du ändå lägga till en sida?"});
}
