/*
 * Checks the list of doubtful receivables, where a row has an amount before, an amount after
 * without VAT and a remainder with VAT added. Typing before or after recalculates the remainder,
 * and the sums, the VAT and the write-down follow from the rows. The total compared with the
 * ledger is the sum of remainders.
 */
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/receivables/ReceivablesForms.h"

#include <gtest/gtest.h>

namespace {

class DoubtfulReceivables : public FormsTest<RegisterReceivablesForms> {
protected:
    // The test framework builds a new fixture for each test, so each one starts with an empty
    // block.
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk012Gml);
};

} // namespace

// Remaining | the sums before, after and remaining | VAT | written down.
TEST_F(DoubtfulReceivables, AddVatToWhatRemains)
{
    // The cases share one block, so an empty string clears what the case before typed. The
    // remainder is 1,25 times the amount after, rounded to öre: 33,33 gives 41,6625, shown as
    // 41,66, and 0,02 gives 0,025, shown as 0,03. The write-down is before minus after and may be
    // negative.
    const struct {
        const char *before, *after, *shown;
    } cases[] = {
        {"10000", "4000", "5\u00A0000,00|10\u00A0000,00|4\u00A0000,00|5\u00A0000,00|1\u00A0000,00|6\u00A0000,00"},
        {"", "33,33", "41,66|0,00|33,33|41,66|8,33|-33,33"},
        {"", "0,02", "0,03|0,00|0,02|0,03|0,01|-0,02"},
        {"500", "", "0,00|500,00|0,00|0,00|0,00|500,00"},
    };
    for (const auto& [before, after, shown] : cases) {
        EnterCell(block, 1300, before);
        EnterCell(block, 1400, after);
        EXPECT_EQ(ShownCells(block, {1500, 1600, 1610, 1620, 1630, 1640}), shown) << before << " " << after;
    }
}

TEST_F(DoubtfulReceivables, KeepARemainderTypedByHandUntilTheRowChanges)
{
    EnterCell(block, 1402, "100");
    EnterCell(block, 1502, "110");
    // A change of the name leaves the typed 110 alone, and the VAT is then 110 - 100 = 10. An
    // amount typed in the row brings back 100 x 1,25 = 125.
    EnterCell(block, 1002, "Kund");
    EXPECT_EQ(ShownCells(block, {1502, 1620, 1630}), "110,00|110,00|10,00");
    EnterCell(block, 1302, "200");
    EXPECT_EQ(ShownCells(block, {1502, 1620}), "125,00|125,00");
}

TEST_F(DoubtfulReceivables, ReportTheVatAndTheWriteDownBesideTheDifference)
{
    books.AddAccount(1519, 4000, 0);
    EnterCell(block, HeaderCell::Account, "1519");
    EnterCell(block, 1300, "10000");
    EnterCell(block, 1400, "4000");
    const LedgerDifferences lines = block.GetLedgerDifference();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].account, 1519);
    // The remainder is 5 000 against 4 000 in the ledger. The two lines that follow give the VAT,
    // 1 000, and the write-down, 6 000.
    EXPECT_EQ(lines[0].amount, 1000);
    EXPECT_EQ(lines[0].side, BalanceSide::Debit);
    EXPECT_EQ(lines[1].amount, 1000);
    EXPECT_EQ(lines[2].amount, 6000);
    EXPECT_EQ(block.GetBlockTotal(), 0);

    // 3 200 x 1,25 = 4 000 agrees with the ledger. VAT and write-down are still not zero, but they
    // are listed only beside a difference.
    EnterCell(block, 1400, "3200");
    EXPECT_TRUE(block.GetLedgerDifference().empty());
}

// A deleted invoice takes every sum along, and a remainder typed by hand moves up as typed.
TEST_F(DoubtfulReceivables, SumAnewWhenAnInvoiceIsDeleted)
{
    // 1401 comes before 1501, as typing the amount after would replace a remainder already typed.
    // The remainders are 500 + 110 + 250 = 860.
    EnterCells(block, {{1300, "1000"}, {1400, "400"}, {1401, "100"}, {1501, "110"}, {1302, "300"}, {1402, "200"}});
    EXPECT_EQ(ShownCells(block, {1600, 1620}), "1\u00A0300,00|860,00");
    DeleteRow(block, 0);
    // Without the first row 110 + 250 = 360 remains, of which 360 - 300 = 60 is VAT.
    EXPECT_EQ(ShownCells(block, {1500, 1600, 1610, 1620, 1630, 1640}), "110,00|300,00|300,00|360,00|60,00|0,00");
}
