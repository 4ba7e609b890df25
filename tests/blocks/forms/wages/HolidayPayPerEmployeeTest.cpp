/*
 * Prices saved and earned holiday days per employee, then checks how pages carry their sums
 * onward. A day's pay is a percentage of the monthly pay, and the debt is that times the two kinds
 * of days together.
 */
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/wages/WagesForms.h"

#include <gtest/gtest.h>

namespace {

constexpr CellId secondPage = idsPerPage;

using HolidayPayPerEmployee = FormsTest<RegisterWagesForms>;

} // namespace

TEST_F(HolidayPayPerEmployee, PricesTheDaysOfEachEmployee)
{
    const struct {
        const char *pay, *percent, *saved, *earned, *dayPay, *debt;
    } cases[] = {{"30000", "4,6", "10", "5,5", "1\u00A0380,00", "21\u00A0390"}, // 1 380 x 15,5
                 {"25000", "0,47", "", "3", "117,50", "353"},                   // 352,50 rounded away from zero
                 {"", "4,6", "10", "", "0,00", "0"}};
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk014);
    // One block takes all the cases, so an empty text must also clear what the case before left.
    for (const auto& [pay, percent, saved, earned, dayPay, debt] : cases) {
        for (const auto& [id, text] : {std::pair{1101, pay}, {1401, percent}, {1201, saved}, {1301, earned}})
            EnterCell(block, id, text);
        EXPECT_EQ(ShownCells(block, {1501, 1601}), QString("%1|%2").arg(dayPay, debt)) << pay << " " << percent;
    }
    // A typed day pay replaces the computed one: 100 x 10 days is 1 000. The next change of the
    // monthly pay computes it anew.
    EnterCell(block, 1501, "100");
    EXPECT_EQ(ShownCells(block, {1601, 1700}), "1\u00A0000|1\u00A0000");
    EnterCell(block, 1101, "20000");
    EXPECT_EQ(ShownCells(block, {1501, 1601}), "920,00|9\u00A0200");
}

TEST_F(HolidayPayPerEmployee, CarriesThePageTotalsAndKeepsTheNamesAtTheNewYear)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk014);
    block.AddPage(Ask::No);
    EnterCells(block, {{1000, "Anna"}, {1600, "500"}, {secondPage + 1601, "250"}});
    // The first row of page two repeats page one's 500, so its sum is 500 + 250 = 750.
    EXPECT_EQ(ShownCells(block, {1700, 1800, secondPage + 1000, secondPage + 1600, secondPage + 1700, secondPage + 1800}),
              "500|TRANSPORTSUMMA|TRANSPORTSUMMA|500|750|SUMMA");
    EXPECT_EQ(block.Cell(secondPage + 1600).GetCellState(), CellState::ReadOnly);
    EXPECT_EQ(block.GetBlockTotal(), 750);
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1500, 1600, 1700, secondPage + 1601, secondPage + 1700}), "Anna|0,00|0|0||0");
}
