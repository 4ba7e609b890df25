/*
 * Checks the bank reconciliation forms, which carry a statement balance through groups of unbooked
 * items to a total and compare it with the ledger. Tests fill a block through its cells, then read
 * the shown amounts, the block total, the difference lines or the findings. Others follow the link
 * to the liquid funds, which fetch a reconciliation's text when it reports a change, and one test
 * looks at the page layout. The class registered for a block kind is shared by the whole program,
 * so the fixture saves the one it may replace and puts it back.
 */
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/engine/pages/BlkTemplate.h"
#include "blocks/forms/bank/BankForms.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>

using testing::ElementsAre;

namespace {

// The liquid funds, which list the giro accounts.
class LiquidFunds : public CBlkData2 {
public:
    // One cell is enough: the test that uses this class reads nothing but the text fetched into
    // 10086.
    explicit LiquidFunds(const BlockSetup& setup) : CBlkData2(setup) { DeclareCells({cell::Text(10086, 80)}); }

    // The notice says which block changed, not what its text is now, so the text is fetched from
    // that block each time.
    void OnLinkedBlockChanged(BlockRef source) override { FetchLinkedText(source, Text(10086), 10086); }
};

// Creates blocks of the bank forms in sample books, and guards the registration of Blk061 against
// the test that replaces it.
class Reconciliations : public testing::Test, protected SampleBlocks {
protected:
    // The class is read in the initializer, before a test body can register another one for the
    // kind.
    Reconciliations() : earlierLiquidFunds(FindBlockKind(BlockKind::Blk061)->blockClass) { RegisterBankForms(); }
    ~Reconciliations() override
    {
        // The blocks go first, while the kind still has the class they were created with.
        blocks.RemoveAllBlocks();
        // The registration outlives the fixture. Left as it was, later tests in the same program
        // would get this file's small class for Blk061.
        SetBlockKind(BlockKind::Blk061, earlierLiquidFunds);
    }
    Q_DISABLE_COPY_MOVE(Reconciliations)

    BlockFactory earlierLiquidFunds;

    // Name and appendix number are the same for every block made here; the liquid funds tests
    // count on them as "4 Bank". The entries come last, in the order given, and further ones can
    // be typed into the returned block.
    CBlkData2& Filled(BlockKind kind, Entries entries)
    {
        CBlkData2& block = *blocks.CreateBlock(kind);
        block.SetName("Bank");
        block.SetAppendixNumberText("4");
        EnterCells(block, entries);
        return block;
    }
};

} // namespace

// Statement 12 000; the bank has not booked a withdrawal of 500 and a deposit of 300; the company has not booked a withdrawal of 200
// and a deposit of 1 000: 12 000 - 500 + 300 + 200 - 1 000 = 11 000, against a ledger balance of 10 000.
TEST_F(Reconciliations, CarryTheStatementBalanceOverToTheLedger)
{
    books.AddAccount(1930, 10000);
    // The middle one of the three shown cells must be the reconciled total, since the loop
    // compares it with the block total. It is 1260 in 046 and 048 but 1320 in 047, where the
    // cheques take the first group.
    const struct {
        BlockKind kind;
        Entries items;
        std::array<CellId, 3> shown;
        const char* expected;
    } cases[] = {
        {BlockKind::Blk048,
         {{1030, "500"}, {1090, "300"}, {1150, "200"}, {1210, "1000"}},
         {1000, 1260, 1270},
         "10\u00A0000,00|11\u00A0000,00|-1\u00A0000,00"},
        // The two last rows of each group: 11 000 - 100 + 50 + 25 - 5.
        {BlockKind::Blk046,
         {{1030, "500"}, {1090, "300"}, {1150, "200"}, {1210, "1000"}, {1074, "100"}, {1132, "50"}, {1192, "25"}, {1252, "5"}},
         {1000, 1260, 1270},
         "10\u00A0000,00|10\u00A0970,00|-970,00"},
        // The groups move down by one; an uncashed cheque of 2 000 is deducted last.
        {BlockKind::Blk047,
         {{1090, "500"}, {1150, "300"}, {1210, "200"}, {1270, "1000"}, {1020, "4711"}, {1030, "2000"}},
         {1000, 1320, 1330},
         "10\u00A0000,00|9\u00A0000,00|1\u00A0000,00"},
    };
    // The difference is the ledger less the reconciled total: 10 000 - 11 000 = -1 000 for 048. In
    // 047 the cheque brings 11 000 down to 9 000, so the sign turns: 10 000 - 9 000 = 1 000.
    for (const auto& [kind, items, shown, expected] : cases) {
        CBlkData2& block = Filled(kind, {{HeaderCell::Account, "1930"}, {1010, "12000"}});
        EnterCells(block, items);
        EXPECT_EQ(ShownCells(block, shown), expected) << int(kind);
        EXPECT_EQ(block.GetBlockTotal(), block.Num(shown[1])) << int(kind);
    }
}

// An overdrawn account reconciled to the krona is no difference against the ledger, whether it holds its overdraft as a debit
// account's negative balance (1930, as an import maps it) or the company places its credit balance on 2330: the total takes the
// credit's sign only in the second case, and "Föreslå transaktion" has nothing to book in either.
TEST_F(Reconciliations, TurnTheTotalOfAnOverdrawnBankAccount)
{
    // Both accounts hold -2 000; they differ in that 1920 is placed on 2330. That placing, not the
    // negative balance, decides the sign of the total.
    books.AddAccount(1930, -2000);
    books.AddAccount(1920, -2000).BASKONTOKR = 2330;
    const struct {
        BlockKind kind;
        const char* account;
        int total;
    } cases[] = {
        {BlockKind::Blk046, "1930", -2000},
        {BlockKind::Blk048, "1930", -2000},
        {BlockKind::Blk046, "1920", 2000},
        {BlockKind::Blk048, "1920", 2000},
    };
    for (const auto& [kind, account, total] : cases) {
        // Items in 1210 are deducted, so a negative one adds: -2 500 - (-500) = -2 000, equal to
        // the ledger. The cells show this in all four cases, whatever sign the block total has.
        CBlkData2& bank = Filled(kind, {{HeaderCell::Account, account}, {1010, "-2500"}, {1210, "-500"}});
        EXPECT_EQ(ShownCells(bank, {1000, 1260, 1270}), "-2\u00A0000,00|-2\u00A0000,00|0,00") << int(kind) << " " << account;
        EXPECT_EQ(bank.GetBlockTotal(), total) << int(kind) << " " << account;
        EXPECT_TRUE(bank.GetLedgerDifference().empty()) << int(kind) << " " << account;
        // The next case may use the same account, so this block is removed to let each case stand
        // alone.
        blocks.DeleteBlock(bank.GetRef());
    }
}

TEST_F(Reconciliations, ShowAnInvalidItemUntilItIsCorrected)
{
    // No account is typed, so the ledger balance shows 0,00 and the difference is 0 - 700.
    CBlkData2& block = Filled(BlockKind::Blk048, {{1010, "700"}});
    EXPECT_EQ(ShownCells(block, {1000, 1260, 1270}), "0,00|700,00|-700,00");
    // The direct write sets off no calculation; the change notice after it does. The invalid item
    // then spreads to the total and to the difference.
    block.Num(1090).SetInvalid();
    block.CellChanged(1090);
    EXPECT_EQ(ShownCells(block, {1260, 1270}), "#|#");
    // A valid entry replaces the invalid state, and both results recover: 700 + 700 = 1 400.
    EnterCell(block, 1090, "700");
    EXPECT_EQ(ShownCells(block, {1260, 1270}), "1\u00A0400,00|-1\u00A0400,00");
}

TEST_F(Reconciliations, AreCheckedAgainstTheLedgerAndClearedForTheNewYear)
{
    books.AddAccount(1930, 10000);
    // The header account is left blank, which gives the single finding, number 23.
    CBlkData2& block = Filled(BlockKind::Blk046, {{1010, "10000"}, {1020, "Avgift"}, {1030, "50"}, {1280, "V 12"}});
    CCheckList findings;
    block.CheckClosing(findings);
    ASSERT_EQ(findings.AllFindings().size(), 1u);
    EXPECT_EQ(findings.AllFindings()[0]->checkId, 23);

    EnterCell(block, HeaderCell::Account, "1930");
    // Both steps are needed for agreement: with the account typed but the 50 still deducted, the
    // total would be 9 950 against 10 000.
    EnterCell(block, 1030, "");
    CCheckList agreed;
    block.CheckClosing(agreed);
    EXPECT_THAT(agreed.AllFindings(), ElementsAre());

    // The account and its ledger balance stay while the statement, the items and the note in 1280
    // go. The total falls to 0,00, so the whole 10 000 shows as a difference until the new
    // statement is typed.
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {HeaderCell::Account, 1000, 1010, 1020, 1260, 1270, 1280}), "1930|10\u00A0000,00|||0,00|10\u00A0000,00|");
}

// The answer depends on the asking kind and cell as well as on the form: 10086 belongs to a giro
// row, so 048 answers and 046 does not.
TEST_F(Reconciliations, HandTheirNumberTitleAndBalanceToTheLiquidFunds)
{
    CBlkData2& giro = Filled(BlockKind::Blk048, {{1010, "250"}});
    CBlkString text(cell::Text(1).Limit(50), nullptr);
    CNum2 amount;
    giro.GetLinkedText(BlockKind::Blk061, 10086, text);
    giro.GetLinkedNumber(BlockKind::Blk061, 10086, amount);
    EXPECT_EQ(text.GetText(), "4 Bank");
    EXPECT_EQ(amount, 250);

    CBlkData2& bank = Filled(BlockKind::Blk046, {{1010, "250"}});
    // The same two variables are used again on purpose. They still hold "4 Bank" and 250, so the
    // checks show that a form with nothing to hand over empties them instead of leaving them
    // untouched.
    bank.GetLinkedText(BlockKind::Blk061, 10086, text);
    bank.GetLinkedNumber(BlockKind::Blk061, 10086, amount);
    EXPECT_EQ(text.GetText(), "");
    EXPECT_EQ(amount, 0);
}

TEST_F(Reconciliations, TellTheLiquidFundsOfANewAppendixNumber)
{
    // Must come before the block is created, because the collection makes it from the class
    // registered at that moment.
    RegisterBlockClass<LiquidFunds>(BlockKind::Blk061);
    CBlkData2& funds = *blocks.CreateBlock(BlockKind::Blk061);
    CBlkData2& giro = Filled(BlockKind::Blk048, {});
    ASSERT_TRUE(giro.LinkTo(funds.GetRef()));
    // The number changes after the linking, so "4.2" can reach the funds only through a notice of
    // that change; the text from the linking would have been "4 Bank".
    giro.SetAppendixNumberText("4.2");
    EXPECT_EQ(funds.Text(10086).GetText(), "4.2 Bank");
}

// 047 lists the uncashed cheques under their own label, their numbers in a column headed "Nr".
TEST_F(Reconciliations, HeadTheNumbersOfTheUncashedCheques)
{
    const BlkTemplate* body = FindTemplate(115);
    ASSERT_NE(body, nullptr);
    const auto find = [&](auto matches) { return std::ranges::find_if(body->elements, matches); };
    // The label is found by its beginning and compared in full further down, so extra words after
    // it fail as a wrong text and not as a missing element.
    const auto label = find([](const CBlkPageElement& element) { return element.text.startsWith(u"Ej inlösta checkar"); });
    const auto head = find([](const CBlkPageElement& element) { return element.text == u"Nr"; });
    const auto number = find([](const CBlkPageElement& element) { return element.IsInput() && element.cellId == 1020; });
    // The three searches return the end iterator when nothing matches, so these checks must stop
    // the test before the elements are read.
    ASSERT_NE(label, body->elements.end());
    ASSERT_NE(head, body->elements.end());
    ASSERT_NE(number, body->elements.end());
    EXPECT_EQ(label->text, "Ej inlösta checkar");
    // Vertical positions grow downwards: the label begins above the heading, and the heading ends
    // before the number field begins.
    EXPECT_LT(label->rect.top, head->rect.top);
    EXPECT_LE(head->rect.bottom, number->rect.top);
    // Together with the next check this means that heading and field overlap sideways. A heading
    // from 10 to 30 over a field from 20 to 60 passes, as 10 < 60 and 30 > 20; one from 70 to 90
    // fails.
    EXPECT_LT(head->rect.left, number->rect.right);
    EXPECT_GT(head->rect.right, number->rect.left);
}
