/*
 * Tests how the lists of purchases (block 017) and disposals (block 018) add up their rows, carry
 * sums from page to page and hand totals to the roll-forward in block 016. Values are typed with
 * EnterCell, which sets off the recalculation, and read back as shown text. A linked list passes
 * its totals upward when it changes, so those tests link before they type. The rest covers a
 * project linked into a row, the closing check, the ledger postings and the question before an
 * imported list is edited.
 */
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "support/ScriptedUser.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Added to a first-page cell id, this gives the same cell on the second page. Row 0 there holds
// the sums carried over, so assets are typed from row 1, as in secondPage + 1301.
constexpr CellId secondPage = idsPerPage;

// A project calculation that hands its text and cost to the list above it.
class Project : public CBlkData2 {
public:
    explicit Project(const BlockSetup& setup) : CBlkData2(setup) {}

    // 1100 is the text column of the purchases and 1150 that of the disposals, so the project can
    // answer either list. Another request gets an empty text.
    void GetLinkedText(BlockKind, int request, CBlkString& text) const override
    {
        text = request == 1100 || request == 1150 ? QString("Tak") : QString();
    }
    // Answers the amount columns in the same way, 1500 for purchases and 1350 for disposals. Other
    // requests are emptied, not left with the caller's old value.
    void GetLinkedNumber(BlockKind, int request, CNum& amount) const override
    {
        amount = request == 1500 || request == 1350 ? CNum2(300) : CNum2::Empty();
    }
};

class AssetLists : public testing::Test, protected SampleBlocks {
protected:
    // The initializer saves the class of kind 009 before the body replaces it; after
    // RegisterBlockClass it could no longer be read.
    AssetLists() : earlierProject(FindBlockKind(BlockKind::Blk009)->blockClass)
    {
        RegisterAssetsForms();
        RegisterBlockClass<Project>(BlockKind::Blk009);
        for (const int account : {1220, 1229, 3973, 7973})
            books.AddAccount(account);
    }
    ~AssetLists() override
    {
        blocks.RemoveAllBlocks();
        SetBlockKind(BlockKind::Blk009, earlierProject);
    }
    Q_DISABLE_COPY_MOVE(AssetLists)

    BlockFactory earlierProject;

    // A list linked into a roll-forward.
    CBlkData2& Linked(BlockKind kind, CBlkData2& rollForward)
    {
        CBlkData2& list = *blocks.CreateBlock(kind);
        EXPECT_TRUE(list.LinkTo(rollForward.GetRef()));
        return list;
    }
};

} // namespace

// An asset bought for 50 000, depreciated by 45 000: its book value is 5 000.
TEST_F(AssetLists, GiveTheGainOrLossOfTheDisposals)
{
    // The result is the price less the book value of 5 000: 10 000 gives a gain of 5 000 and 3 000
    // a loss of 2 000. An equal price shows as a loss of 0,00, not as a gain. Without a positive
    // price the asset counts as scrapped, so -100 makes the loss 5 100, and cost and depreciation
    // move to the second pair of cells.
    const struct {
        const char* price;
        const char *gain, *loss, *sold, *scrapped;
    } cases[] = {{"10000", "5\u00A0000,00", "", "50\u00A0000,00|45\u00A0000,00", "0,00|0,00"},
                 {"3000", "", "2\u00A0000,00", "50\u00A0000,00|45\u00A0000,00", "0,00|0,00"},
                 {"5000", "", "0,00", "50\u00A0000,00|45\u00A0000,00", "0,00|0,00"},
                 {"", "", "5\u00A0000,00", "0,00|0,00", "50\u00A0000,00|45\u00A0000,00"},
                 {"-100", "", "5\u00A0100,00", "0,00|0,00", "50\u00A0000,00|45\u00A0000,00"}};
    CBlkData2& rollForward = *blocks.CreateBlock(BlockKind::Blk016);
    CBlkData2& disposals = Linked(BlockKind::Blk018, rollForward);
    EnterCell(disposals, 1350, "50000");
    EnterCell(disposals, 1450, "45000");
    for (const auto& [price, gain, loss, sold, scrapped] : cases) {
        EnterCell(disposals, 1550, price);
        EXPECT_EQ(ShownCells(disposals, {1680, 1690}), QString("%1|%2").arg(gain, loss)) << price;
        // Block 016 follows also when only the split has changed.
        EXPECT_EQ(ShownCells(rollForward, {1035, 1070, 1040, 1080}), QString("%1|%2").arg(sold, scrapped)) << price;
    }
}

// A purchase on the last page goes with the page; block 016 takes the total that is left.
TEST_F(AssetLists, TellTheRollForwardOfThePurchasesLeftWhenTheLastPageGoes)
{
    CBlkData2& rollForward = *blocks.CreateBlock(BlockKind::Blk016);
    CBlkData2& purchases = Linked(BlockKind::Blk017, rollForward);
    purchases.AddPage(Ask::No);
    EnterCells(purchases, {{1300, "1"}, {1500, "1000"}, {secondPage + 1301, "1"}, {secondPage + 1501, "500"}});
    EXPECT_EQ(ShownCells(rollForward, {1030}), "1\u00A0500,00");
    purchases.RemoveLastPage(Ask::No);
    EXPECT_EQ(ShownCells(rollForward, {1030}), "1\u00A0000,00");

    // So does a scrapped asset, with its depreciation.
    CBlkData2& otherRollForward = *blocks.CreateBlock(BlockKind::Blk016);
    CBlkData2& disposals = Linked(BlockKind::Blk018, otherRollForward);
    disposals.AddPage(Ask::No);
    // No price is typed, so both assets count as scrapped and reach 1040 and 1080: 50 000 + 20 000
    // and 45 000 + 10 000.
    EnterCells(disposals, {{1350, "50000"}, {1450, "45000"}, {secondPage + 1351, "20000"}, {secondPage + 1451, "10000"}});
    EXPECT_EQ(ShownCells(otherRollForward, {1040, 1080}), "70\u00A0000,00|55\u00A0000,00");
    disposals.RemoveLastPage(Ask::No);
    EXPECT_EQ(ShownCells(otherRollForward, {1040, 1080}), "50\u00A0000,00|45\u00A0000,00");
}

TEST_F(AssetLists, CarryTheirTotalsAndAccountsOverToLaterPages)
{
    CBlkData2& disposals = *blocks.CreateBlock(BlockKind::Blk018);
    disposals.AddPage(Ask::No);
    EnterCells(disposals, {{1040, "7973"}, {1350, "100"}, {1450, "40"}, {1550, "70"}, {secondPage + 1351, "10"}});
    // The later page repeats the account and starts with the carried 100, which with its own 10
    // makes 110 in 1650.
    EXPECT_EQ(ShownCells(disposals, {secondPage + 1040, secondPage + 1150, secondPage + 1350, secondPage + 1650, secondPage + 1680}),
              "7973|TRANSPORTSUMMA|100,00|110,00|");
    EXPECT_EQ(disposals.Cell(secondPage + 1040).GetCellState(), CellState::ReadOnly);
    // 70 for a book value of 110 - 40.
    EXPECT_EQ(ShownCells(disposals, {1680, 1690, secondPage + 1690}), "|0,00|0,00");

    CCheckList findings;
    disposals.CheckClosing(findings);
    EXPECT_EQ(findings.AllFindings().size(), 6u); // three accounts missing on each page
    // Each names its page and field, as the printout of the findings cannot be double-clicked.
    QStringList fields;
    for (const CCheck* finding : findings.AllFindings())
        fields << finding->detailText.section(QStringLiteral(", "), 1);
    EXPECT_EQ(fields.join(u'/'),
              "sida 1, Konto för anskaffningsvärde: inget konto angivet/sida 1, Konto för ackumulerad avskrivning: inget "
              "konto angivet/sida 1, Konto för vinst vid försäljning: inget konto angivet/sida 2, Konto för "
              "anskaffningsvärde: inget konto angivet/sida 2, Konto för ackumulerad avskrivning: inget konto "
              "angivet/sida 2, Konto för vinst vid försäljning: inget konto angivet");
    // While the accounts for cost and depreciation are missing no difference is given, though the
    // amounts are there.
    EXPECT_THAT(disposals.GetLedgerDifference(), ElementsAre());
    EnterCells(disposals, {{1000, "1220"}, {1010, "1229"}, {1030, "3973"}});
    const LedgerDifferences postings = disposals.GetLedgerDifference();
    // The postings are the cost of 110 and the depreciation of 40; the result of 0 adds no third.
    ASSERT_EQ(postings.size(), 2u);
    EXPECT_EQ(postings[0].amount, 110);
    EXPECT_EQ(postings[1].amount, 40);
}

TEST_F(AssetLists, HandThePurchasesToTheRollForwardAndWarnOfADateOutsideTheYear)
{
    CBlkData2& rollForward = *blocks.CreateBlock(BlockKind::Blk016);
    CBlkData2& purchases = Linked(BlockKind::Blk017, rollForward);
    purchases.SetName("Inköp");
    purchases.AddPage(Ask::No);
    EnterCell(purchases, 1500, "20000");
    // A row further down counts even with empty rows above it: 20 000 + 5 000,50 makes 25 000,50.
    EnterCell(purchases, secondPage + 1503, "5000,50");
    EXPECT_EQ(ShownCells(rollForward, {1030, 1050}), "25\u00A0000,50|25\u00A0000,50");
    // The foot of a page that another follows is labelled as a carried sum; the last page has the
    // final sum.
    EXPECT_EQ(ShownCells(purchases, {secondPage + 1100, secondPage + 1500, 15000, secondPage + 15000}),
              "TRANSPORTSUMMA|20\u00A0000,00|TRANSPORTSUMMA|SUMMA");

    // The wrong date gives a message but stays in the cell, so the closing check below has to
    // report it again.
    EnterCell(purchases, 1001, "2024-12-31");
    EXPECT_EQ(User().Texts(), QStringList{"Felaktigt datum.\n\nDatum ska ligga inom räkenskapsåret/perioden"});
    EXPECT_EQ(ShownCells(purchases, {1001}), "2024-12-31");
    CCheckList findings;
    purchases.CheckClosing(findings);
    ASSERT_EQ(findings.AllFindings().size(), 1u);
    EXPECT_EQ(findings.AllFindings()[0]->detailText, "Datumet 2024-12-31 måste ligga inom räkenskapsåret/perioden");

    purchases.ClearForNewYear();
    EXPECT_EQ(ShownCells(rollForward, {1030}), "0,00");
}

// A typed row stays the user's; the project takes the next free row, whose text and amount it writes, so that nothing typed there is
// lost at its next change, and its row is emptied and free again when the project goes.
TEST_F(AssetLists, GiveALinkedProjectARowOfItsOwn)
{
    CBlkData2& purchases = *blocks.CreateBlock(BlockKind::Blk017);
    EnterCell(purchases, 1100, "Bil");
    EnterCell(purchases, 1500, "100");
    CBlkData2& project = *blocks.CreateBlock(BlockKind::Blk009);
    ASSERT_TRUE(project.LinkTo(purchases.GetRef()));
    // Makes the project hand over its text and amount. Row 0 is typed, so they land in row 1 and
    // the sum is 100 + 300.
    project.NotifyLinkedBlock();
    EXPECT_EQ(ShownCells(purchases, {1100, 1101, 1501, 1600}), "Bil|Tak|300,00|400,00");
    const auto states = [&purchases](std::initializer_list<CellId> ids) {
        QStringList shown;
        for (const CellId id : ids)
            shown << (purchases.Cell(id).GetCellState() == CellState::ReadOnly ? "låst" : "öppen");
        return shown.join(u'|');
    };
    // In the project's row the text and the amount are locked, while its cell 1201 and the typed
    // row stay open.
    EXPECT_EQ(states({1100, 1500, 1001, 1101, 1201, 1501}), "öppen|öppen|öppen|låst|öppen|låst");
    blocks.DeleteBlock(project.GetRef());
    EXPECT_EQ(ShownCells(purchases, {1100, 1101, 1501, 1600}), "Bil|||100,00");
    EXPECT_EQ(states({1101, 1501}), "öppen|öppen");
}

TEST_F(AssetLists, AskBeforeAnImportedListIsChanged)
{
    CBlkData2& purchases = *blocks.CreateBlock(BlockKind::Blk017);
    purchases.SetImportMode(true);
    purchases.AddPage(Ask::No);
    EXPECT_EQ(ShownCells(purchases, {16010, secondPage + 16010}),
              "Bilagan är uppdaterad från Kelvo Vedivezodovadu|Bilagan är uppdaterad från Kelvo Vedivezodovadu");
    // The answer is set before the call that asks for it. Cancelling refuses the edit and leaves
    // the list imported, so the next attempt asks again.
    User().Answer(u"Avbryt");
    EXPECT_FALSE(purchases.ConfirmEdit(1100));
    User().Answer(u"OK");
    EXPECT_TRUE(purchases.ConfirmEdit(1100));
    EXPECT_EQ(purchases.Cell(16010).GetCellState(), CellState::Hidden);
    EXPECT_TRUE(purchases.ConfirmEdit(1101));
    // Two messages for three calls: after the OK the third edit passes without a question.
    EXPECT_EQ(User().Texts().size(), 2);

    // A page added to an imported list of disposals waits for the flag.
    CBlkData2& disposals = *blocks.CreateBlock(BlockKind::Blk018);
    disposals.SetImportMode(true);
    disposals.AddPage(Ask::No);
    disposals.RecalculateAll();
    EXPECT_EQ(disposals.Cell(secondPage + 16010).GetCellState(), CellState::Hidden);
}
