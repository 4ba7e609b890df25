/*
 * Types amounts into the balance appendix forms and checks what they compute, what they report
 * against the ledger and what survives a new year. A test creates a block, enters cells one at a
 * time so that each entry can set off its calculations, and then reads the cells back as one
 * string with a bar between them. Ledger tests put accounts in the books and ask the block for its
 * difference lines and its findings, which are separate results: a form can give a line without a
 * finding. Some tests write a cell directly, which bypasses the calculations, to see which later
 * steps sum again.
 */
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/balance/BalanceForms.h"
#include "closing/model/fixtures/ExampleBooks.h"

#include <gtest/gtest.h>

namespace {

// googletest builds the fixture anew for each test, so accounts and blocks added in one test are
// not there in the next.
class NumberedForms : public FormsTest<RegisterBalanceForms> {
protected:
    // The account is typed like any other entry, so the form reacts to it as to a user's. With 0
    // the header stays blank, which the tests of a missing account rely on. The collection holds
    // the block; the reference is good as long as the block is in it.
    CBlkData2& Create(BlockKind kind, int account = 0)
    {
        CBlkData2& block = *blocks.CreateBlock(kind);
        if (account != 0)
            EnterCell(block, HeaderCell::Account, QString::number(account));
        return block;
    }
};

} // namespace

// Hand-calculated cases: the kind, what is typed (id=text, in order) and what the cells then show.
TEST_F(NumberedForms, ComputeTheCasesWorkedByHand)
{
    // Entries are typed from left to right and the same id may stand twice. In the fourth
    // securities case 25 is typed over the computed 2 x 10 = 20 and stands until the price is
    // typed again, when 2 x 11 = 22 replaces it. In the expected text a blank cell leaves nothing
    // between its bars.
    const struct {
        BlockKind kind;
        std::vector<std::pair<CellId, const char*>> typed;
        std::vector<CellId> shown;
        const char* expected;
    } cases[] = {
        // Bank balances: the booked column is summed; one invalid amount makes the sum invalid.
        {BlockKind::Blk003, {{1200, "100"}, {1300, "80,50"}, {1301, "19,50"}}, {1040}, "100,00"},
        {BlockKind::Blk003, {{1000, "Nordea"}}, {1040}, "0,00"},
        // Securities: count x price rounded to kronor, half away from zero.
        {BlockKind::Blk004, {{1100, "1,5"}, {1300, "100,25"}}, {1400, 1059}, "150|150"},
        {BlockKind::Blk004, {{1100, "-2,5"}, {1300, "1"}}, {1400, 1059}, "-3|-3"},
        {BlockKind::Blk004, {{1100, "2"}, {1300, "10"}, {1400, "25"}, {1501, "7"}}, {1400, 1059, 1060}, "25|25|7"},
        {BlockKind::Blk004, {{1100, "2"}, {1300, "10"}, {1400, "25"}, {1300, "11"}}, {1400, 1059}, "22|22"},
        // A count shows all six of its decimals, a whole one too.
        {BlockKind::Blk004, {{1100, "1000"}, {1101, "1,5"}}, {1100, 1101}, "1\u00A0000,000000|1,500000"},
        // Other securities: the book values, after any change.
        {BlockKind::Blk005, {{1400, "300"}, {1401, "200"}, {1000, "Obligation"}}, {1050}, "500"},
        // Bills: VAT at 25 % of the net, 20 % of the gross.
        {BlockKind::Blk011, {{1200, "1000"}}, {1300, 1400, 1520}, "250,00|1\u00A0250,00|1\u00A0250,00"},
        {BlockKind::Blk011, {{1400, "1000"}}, {1200, 1300}, "800,00|200,00"},
        {BlockKind::Blk011, {{1400, "0,05"}}, {1200, 1300}, "0,04|0,01"},
        {BlockKind::Blk011, {{1300, "10"}}, {1200, 1400, 1510}, "||10,00"},
        // Doubtful receivables: 125 % with VAT, 80 % without.
        {BlockKind::Blk012, {{1800, "100"}}, {2000, 1450, 1620}, "125,00|25,00|125,00"},
        {BlockKind::Blk012, {{2000, "99,99"}}, {1800, 1450, 1920, 1615}, "79,99|20,00|79,99|20,00"},
        {BlockKind::Blk012, {{1700, "500"}}, {1910}, "500,00"},
        // Loans.
        {BlockKind::Blk030,
         {{1300, "10000"}, {1380, "40000"}, {1415, "50000"}},
         {1450, 1499, 1505, 1500, 1521, 1530},
         "100\u00A0000,00|100\u00A0000,00|10\u00A0000,00|90\u00A0000,00|40\u00A0000,00|50\u00A0000,00"},
        // The customer ledger: 9 000 + 600 + 400 against 10 000 in the ledger.
        {BlockKind::Blk042, {{1000, "10000"}, {1010, "9000"}, {1120, "600"}, {1121, "400"}}, {1220, 1230}, "10\u00A0000,00|0,00"},
        {BlockKind::Blk043, {{1010, "500"}, {1000, "800"}, {900, "1"}}, {1220, 1230}, "500,00|300,00"},
    };
    for (const auto& [kind, typed, shown, expected] : cases) {
        // A new block for each case keeps the amounts of one case out of the sums of the next.
        CBlkData2& block = Create(kind);
        for (const auto& [id, text] : typed)
            EnterCell(block, id, text);
        // All cases share this one assertion, so the message carries the form's code and the
        // expected text to tell which of them failed.
        EXPECT_EQ(ShownCells(block, shown), expected) << FindBlockKind(kind)->code.toString().toStdString() << " " << expected;
    }
}

// The bank appendix compares the statements' balances, so a booked column that agrees with 1930 does not hide a difference.
TEST_F(NumberedForms, BankBalancesFindADifferenceAgainstTheBankAccount)
{
    // These books are separate from the fixture's: the example company's 1930 holds 1 666 783,36,
    // the amount typed as booked below.
    ExampleBooks example;
    CBlkCollection exampleBlocks{example};
    CBlkData2& block = *exampleBlocks.CreateBlock(BlockKind::Blk003);
    EnterCell(block, HeaderCell::Account, "1930");
    EnterCell(block, 1000, "Handelsbanken");
    EnterCell(block, 1200, "1666000");
    EnterCell(block, 1300, "1666783,36");
    EXPECT_EQ(ShownCells(block, {1040}), "1\u00A0666\u00A0783,36");
    // The line comes from the statement column, 1200: 1 666 000 - 1 666 783,36 = -783,36.
    // Comparing the sum in 1040 would give zero here and no line.
    const LedgerDifferences lines = block.GetLedgerDifference();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].account, 1930);
    EXPECT_EQ(lines[0].amount, CNum2FromDouble(-783.36));
    EXPECT_EQ(FindingDescriptions(block), QStringList{"Differens mellan bilaga och saldo enligt huvudbok."});

    // With the statement raised to the ledger's balance the line goes, though the booked column
    // has not changed.
    EnterCell(block, 1200, "1666783,36");
    EXPECT_TRUE(block.GetLedgerDifference().empty());
}

TEST_F(NumberedForms, ReportAMissingHeaderAccountAndSkipTheLedger)
{
    // Without an account there is no balance to compare with, so the blank header gives one
    // finding and no difference line.
    for (const BlockKind kind : {BlockKind::Blk003, BlockKind::Blk004, BlockKind::Blk005, BlockKind::Blk030, BlockKind::Blk042}) {
        CBlkData2& block = Create(kind);
        EXPECT_TRUE(block.GetLedgerDifference().empty());
        EXPECT_EQ(FindingDescriptions(block), QStringList{"Kontonummer ej angivet i kontonummerfältet"});
    }
    // The bills are empty, so their total of 0 against 1 000 on 1520 gives a line. This form does
    // not turn that difference into a finding, hence the empty list.
    books.AddAccount(1520, 1000, 0);
    CBlkData2& bills = Create(BlockKind::Blk011, 1520);
    EXPECT_EQ(bills.GetLedgerDifference().size(), 1u);
    EXPECT_TRUE(FindingDescriptions(bills).isEmpty());
}

// Blocks of different kinds may share an account. The comparison adds their totals first, so
// changing one block can settle the difference that another one shows.
TEST_F(NumberedForms, SumEveryBlockOnTheAccount)
{
    books.AddAccount(1930, 300, 0);
    CBlkData2& first = Create(BlockKind::Blk003, 1930);
    CBlkData2& second = Create(BlockKind::Blk039, 1930);
    EnterCell(first, 1200, "200");
    // The second block is still empty: 200 + 0 against 300 in the ledger.
    EXPECT_EQ(first.GetLedgerDifference().size(), 1u);
    EnterCell(second, 1200, "100");
    // The block's own total stays at its 100; the adding up to 200 + 100 = 300 belongs to the
    // ledger comparison, and then both blocks agree.
    EXPECT_EQ(second.GetBlockTotal(), CNum2(100));
    EXPECT_TRUE(first.GetLedgerDifference().empty());
    EXPECT_TRUE(second.GetLedgerDifference().empty());
    EXPECT_TRUE(FindingDescriptions(second).isEmpty());
}

// This form has two accounts of its own, in cells 500 and 550, instead of one in the header. What
// is missing on the first is proposed as a credit there and a debit on the second.
TEST_F(NumberedForms, DoubtfulReceivablesProposeTheWriteDownBetweenTheirAccounts)
{
    books.AddAccount(1515, -4000, 0);
    books.AddAccount(6352, 0, 0);
    CBlkData2& block = Create(BlockKind::Blk012);
    EXPECT_FALSE(block.PrepareOpen());
    EXPECT_EQ(FindingDescriptions(block).size(), 2);
    EnterCell(block, 500, "1515");
    EnterCell(block, 550, "6352");
    EnterCell(block, 1800, "5000");
    // The write-down should be 5 000 and 1515 already holds -4 000, so 1 000 more is credited to
    // 1515 and debited to 6352. Amounts are positive and the side tells the direction.
    const LedgerDifferences lines = block.GetLedgerDifference();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].account, 1515);
    EXPECT_EQ(lines[0].amount, 1000);
    EXPECT_EQ(lines[0].side, BalanceSide::Credit);
    EXPECT_EQ(lines[1].account, 6352);
    EXPECT_EQ(lines[1].side, BalanceSide::Debit);
    // Adding 1515 again gives it the balance -5 000, which matches the 5 000 in the form, so both
    // lines disappear together.
    books.AddAccount(1515, -5000, 0);
    EXPECT_TRUE(block.GetLedgerDifference().empty());
}

// Faults of the old rules: a shift recomputed row 0 from one column and overwrote what was typed, or left a deleted row in the sums.
TEST_F(NumberedForms, RowShiftsKeepTypedValuesAndResumEveryColumn)
{
    // The second row has 1 x 10, but 30 is typed over the product. When it moves up, 1400 must
    // still show 30; computing the row again would give 10.
    CBlkData2& securities = Create(BlockKind::Blk004);
    for (const auto& [id, text] : {std::pair{1100, "2"}, {1300, "10"}, {1500, "5"}, {1101, "1"}, {1301, "10"}, {1401, "30"}, {1501, "7"}})
        EnterCell(securities, id, text);
    DeleteRow(securities, 0);
    EXPECT_EQ(ShownCells(securities, {1400, 1059, 1060}), "30|30|7");

    // The second row's VAT is typed as 12 where 25 % of 100 would be 25. The shift must keep 12,
    // and with it the gross of 112, in the row and in all three sums.
    CBlkData2& bills = Create(BlockKind::Blk011);
    EnterCell(bills, 1200, "100");
    EnterCell(bills, 1201, "100");
    EnterCell(bills, 1301, "12");
    DeleteRow(bills, 0);
    EXPECT_EQ(ShownCells(bills, {1300, 1400, 1500, 1510, 1520}), "12,00|112,00|100,00|12,00|112,00");

    // Same rule with VAT typed as 10 instead of 25: 100 + 10 = 110 in the row and in the sums.
    CBlkData2& doubtful = Create(BlockKind::Blk012);
    EnterCell(doubtful, 1800, "100");
    EnterCell(doubtful, 1801, "100");
    EnterCell(doubtful, 1451, "10");
    DeleteRow(doubtful, 0);
    EXPECT_EQ(ShownCells(doubtful, {1800, 1450, 2000, 1920, 1615, 1620}), "100,00|10,00|110,00|100,00|10,00|110,00");

    // Each column has its own sum, and all of them must lose the deleted row. What is left is 2 +
    // 20 + 200 = 222.
    CBlkData2& loans = Create(BlockKind::Blk030);
    for (const auto& [id, text] : {std::pair{1300, "1"}, {1380, "10"}, {1415, "100"}, {1301, "2"}, {1381, "20"}, {1416, "200"}})
        EnterCell(loans, id, text);
    DeleteRow(loans, 0);
    EXPECT_EQ(ShownCells(loans, {1450, 1495, 1497, 1498, 1499, 1500, 1521, 1530}), "222,00|2,00|20,00|200,00|222,00|220,00|20,00|200,00");
    // The block total leaves out the 1300 column: 20 + 200 = 220, the amount also shown in 1500.
    EXPECT_EQ(loans.GetBlockTotal(), 220);

    // The ledger cell is blank and counts as 0, so the difference is 0 - 70 = -70. The customer
    // ledger, 042, declares no row ranges, so it has no rows to shift.
    CBlkData2& suppliers = Create(BlockKind::Blk043);
    EnterCell(suppliers, 1120, "50");
    EnterCell(suppliers, 1121, "70");
    DeleteRow(suppliers, 0);
    EXPECT_EQ(ShownCells(suppliers, {1120, 1220, 1230}), "70,00|70,00|-70,00");
    EXPECT_TRUE(Create(BlockKind::Blk042).GetRowRanges().empty());
}

// Sums follow from changes to the cells they add up. A recalculation of the whole block leaves a
// stored sum as it is, even one that its rows do not support.
TEST_F(NumberedForms, StoredSumsStandThroughAFullRecalculation)
{
    CBlkData2& securities = Create(BlockKind::Blk004);
    EnterCell(securities, 1500, "5");
    // Writing the number directly sets off no calculation, so 9 stands against a column that adds
    // up to 5.
    securities.Num(1060) = 9;
    securities.Recalculate(wholeBlock);
    EXPECT_EQ(ShownCells(securities, {1060}), "9");

    CBlkData2& bank = Create(BlockKind::Blk003);
    EnterCell(bank, 1300, "1");
    // Marking the cell invalid does not sum the column; the explicit change notice on the next
    // line does. One invalid amount then outweighs the valid 1 and the sum shows "#".
    bank.Num(1301).SetInvalid();
    bank.CellChanged(1301);
    EXPECT_EQ(ShownCells(bank, {1040}), "#");

    CBlkData2& loans = Create(BlockKind::Blk030);
    EnterCell(loans, 1380, "10");
    // The next entry is a lender's name, which is no part of a sum, so the false 99 must remain.
    loans.Num(1499) = 99;
    EnterCell(loans, 1000, "Banken");
    EXPECT_EQ(ShownCells(loans, {1499, 1521}), "99,00|10,00");
}

TEST_F(NumberedForms, KeepWhatBelongsToTheNextYear)
{
    books.AddAccount(1515, 0, 0);
    // The forms differ in what they carry over. 003, 004 and 030 keep names but drop amounts, 005
    // and 011 drop both, 012 keeps its account, and 029 and 039 keep all that is typed here. In
    // 042 cell 900 goes back to "N".
    const struct {
        BlockKind kind;
        std::vector<std::pair<CellId, const char*>> typed;
        std::vector<CellId> shown;
        const char* afterNewYear;
    } cases[] = {
        {BlockKind::Blk003,
         {{1000, "Nordea"}, {1100, "123"}, {1200, "5"}, {1300, "5"}},
         {1000, 1100, 1200, 1300, 1040},
         "Nordea|123|||0,00"},
        {BlockKind::Blk004, {{1000, "Aktie"}, {1100, "2"}, {1300, "3"}, {1500, "4"}}, {1000, 1100, 1400, 1500, 1059, 1060}, "Aktie|||||"},
        {BlockKind::Blk005, {{1000, "Obl"}, {1400, "4"}}, {1000, 1400, 1050}, "||0"},
        {BlockKind::Blk011, {{1000, "Kund"}, {1200, "4"}}, {1000, 1200, 1520}, "||"},
        {BlockKind::Blk012, {{500, "1515"}, {1000, "Kund"}, {1800, "4"}}, {500, 1000, 1800, 1920}, "1515|||"},
        {BlockKind::Blk029, {{1000, "Lev"}, {1200, "4"}, {1500, "4"}}, {1000, 1200, 1500}, "Lev|4,00|4,00"},
        {BlockKind::Blk030, {{1000, "Bank"}, {1100, "L1"}, {1380, "4"}}, {1000, 1100, 1380, 1497, 1521}, "Bank|L1|||"},
        {BlockKind::Blk039, {{1000, "Text"}, {1200, "4"}}, {1000, 1200}, "Text|4,00"},
        {BlockKind::Blk042,
         {{1010, "4"}, {900, "1"}, {1020, "F1"}, {1120, "4"}},
         {1000, 1010, 900, 1020, 1120, 1220, 1230},
         "0,00||N|||0,00|0,00"},
    };
    for (const auto& [kind, typed, shown, afterNewYear] : cases) {
        CBlkData2& block = Create(kind);
        for (const auto& [id, text] : typed)
            EnterCell(block, id, text);
        // The recalculation comes after the clearing to show that no cleared amount is brought
        // back by a formula.
        block.ClearForNewYear();
        block.RecalculateAll();
        EXPECT_EQ(ShownCells(block, shown), afterNewYear) << FindBlockKind(kind)->code.toString().toStdString();
    }
}
