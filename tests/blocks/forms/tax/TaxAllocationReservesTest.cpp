#include "blocks/forms/tax/TaxAllocationReserves.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

class TaxAllocationReserves : public FormsTest<RegisterTaxForms> {
protected:
    // The reserves typed by hand, without the column accounts.
    CBlkData2& CreateTyped(Entries entries)
    {
        CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060, {{15090, "0"}});
        EnterCells(block, entries);
        return block;
    }
};

} // namespace

// The booked result of 1 234 567 is the basis; 25 % of it, cut to whole kronor, is the largest allocation.
TEST_F(TaxAllocationReserves, ComputesTheLargestAllocationFromTheBookedResult)
{
    books.AddAccount(3010, -1'334'567);
    books.AddAccount(8811, 50'000);  // an allocation already booked does not count
    books.AddAccount(8819, -20'000); // a booked reversal does
    books.AddAccount(5010, 120'000);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
    // 1 334 567 - 120 000 + 20 000
    EXPECT_EQ(ShownCells(block, {10007, 10014, 13000, 10015, 10016}),
              "1\u00A0234\u00A0567|1\u00A0234\u00A0567|25,00|1\u00A0234\u00A0567|308\u00A0641");
    EnterCell(block, 10017, "400000");
    EXPECT_EQ(FindingTexts(block),
              QStringList{"45: %s %s: Årets avsättning till periodiseringsfond är större än maximal avsättning."}.replaceInStrings(
                  "%s %s", block.GetAppendixNumberText() + ' ' + block.GetName()));
    EnterCell(block, 3510, "1300000");
    EXPECT_EQ(ShownCells(block, {10014, 10015, 10016}), "-65\u00A0433|0|0");
}

// A partnership makes no allocation of its own: the form offers none, and one typed anyway is too large.
TEST_F(TaxAllocationReserves, OffersAPartnershipNoAllocation)
{
    books.company.KundTyp = CompanyType::Partnership;
    books.AddAccount(3010, -582'320);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
    EXPECT_EQ(ShownCells(block, {10014, 13000, 10016}), "582\u00A0320|0,00|0");
    EnterCell(block, 10017, "100000");
    EXPECT_EQ(ShownCells(block, {10017}), "100\u00A0000");
    EXPECT_EQ(FindingTexts(block).size(), 1);
    EXPECT_TRUE(FindingTexts(block).front().startsWith("45: "));
}

// Ticked, each earlier year's reserve is its account's balance. This year's column is the allocation that the form computes and
// books: what the ledger already holds on this year's account does not enter it. Outside the appendix tree the block shows the
// ledger's own sign.
TEST_F(TaxAllocationReserves, TakesEarlierReservesFromTheirAccountsAndThisYearsFromTheForm)
{
    books.AddAccount(2123, -120'000);
    books.AddAccount(2124, -140'000);
    books.AddAccount(2125, -200'000);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
    EXPECT_EQ(ShownCells(block, {10024, 15140, 11050, 10025, 15150, 11060, 10026, 15160, 14000}),
              "2023|2123|-120\u00A0000|2024|2124|-140\u00A0000|2025|2125|");
    EnterCell(block, 10017, "150000");
    EXPECT_EQ(ShownCells(block, {14000, 15060}), "150\u00A0000|150\u00A0000");
}

// 200 taken from reserves of 100, 80 and 50, oldest first, at the 3 % of a fiscal year after 2020.
TEST_F(TaxAllocationReserves, SpreadsAReversalOverTheOldestReservesFirst)
{
    CBlkData2& block = CreateTyped({{11080, "100"}, {11020, "80"}, {11030, "50"}});
    EnterCell(block, 10020, "200");
    EXPECT_EQ(ShownCells(block, {11086, 11026, 11036, 11046}), "100|80|20|0");
    EXPECT_EQ(ShownCells(block, {16000, 16010, 16020, 16050, 16060}), "3,00|3,00|3,00||");
    // 3, 2,4 and 0,6 rounded
    EXPECT_EQ(ShownCells(block, {17000, 17010, 17020, 10030}), "3|2|1|6");
    EXPECT_EQ(ShownCells(block, {15080, 15000, 15010, 10019}), "0|0|30|230");
    EnterCell(block, 10020, "300");
    EXPECT_EQ(ShownCells(block, {10020, 11036}), "230|50");
    // The reserve of the first column must go this year.
    EXPECT_EQ(ShownCells(block, {11006, 10018}), "2025|100");
}

TEST_F(TaxAllocationReserves, SetsTheRatesOfTheTaxAdditionByTheFiscalYear)
{
    const struct {
        QStringView start, end;
        const char* rates;
    } cases[] = {
        {u"2021-01-01", u"2021-12-31", "6,00|6,00|6,00|6,00|4,00|4,00|"},
        {u"2020-07-01", u"2021-06-30", "3,00|3,00|3,00|3,00|3,00||"},
        {u"2020-01-01", u"2020-12-31", "3,00|3,00|3,00|3,00|3,00||"},
        {u"2018-01-01", u"2018-12-31", "||||||"},
    };
    for (const auto& [start, end, rates] : cases) {
        books.SetYear(0, start, end);
        CBlkData2& block = CreateTyped({});
        EXPECT_EQ(ShownCells(block, {16000, 16010, 16020, 16030, 16040, 16050, 16060}), rates) << start.toString();
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}

// The loss carried forward is one amount in 015, 060 and 074, and the lists of income and costs feed the basis.
TEST_F(TaxAllocationReserves, SharesTheLossAndTakesTheOtherTaxAppendices)
{
    books.AddAccount(3010, -100'000);
    books.AddAccount(8012, -10'000).SRU2 = 7753;
    books.AddAccount(6072, 4'000).SRU2 = 7653;
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060, {{3510, "5000"}});
    EXPECT_EQ(ShownCells(taxCost, {2141}), "5\u00A0000");
    CreateFilled(blocks, BlockKind::Blk072);
    CBlkData2& costs = CreateFilled(blocks, BlockKind::Blk073);
    CreateFilled(blocks, BlockKind::Blk064, {{10178, "1500"}});
    // 110 000 - 4 000 - 10 000 + 4 000 + 1 500 - 5 000
    EXPECT_EQ(ShownCells(block, {10007, 10009, 10011, 10013, 10014}), "106\u00A0000|10\u00A0000|4\u00A0000|1\u00A0500|96\u00A0500");
    EXPECT_EQ(block.Cell(10009).GetSpec().state, CellState::ReadOnly);
    ASSERT_TRUE(blocks.DeleteBlock(costs.GetRef()));
    EXPECT_EQ(ShownCells(block, {10011, 10014}), "|92\u00A0500");
    EXPECT_EQ(block.Cell(10011).GetSpec().state, CellState::Normal);
}

// A year later each reserve stands one column to the left, and last year's reversal is a reversal of an earlier year.
TEST_F(TaxAllocationReserves, MovesTheReservesOneYearOn)
{
    CBlkData2& block = CreateTyped({{11080, "100"}, {11020, "80"}, {11030, "50"}, {10017, "40"}, {16020, "2"}});
    EnterCell(block, 10020, "150");
    books.SetYear(0, u"2026-01-01", u"2026-12-31");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {10027, 10026, 11080, 11085, 11020, 11025, 11030, 11060, 14000}), "2020|2026|80|50|50|0|0|40|");
    EXPECT_EQ(ShownCells(block, {16020, 10020, 10017}), "2,00||") << "the rates stay in their columns";
}

TEST(TaxAllocationReserveAccounts, FollowTheYear)
{
    const std::pair<int, int> cases[] = {{2009, 2110}, {2012, 2113}, {2013, 2123}, {2019, 2129}, {2020, 2120}, {2025, 2125}};
    for (const auto& [year, account] : cases)
        EXPECT_EQ(CBlk060::GetReserveAccountForYear(year), account) << year;
}
