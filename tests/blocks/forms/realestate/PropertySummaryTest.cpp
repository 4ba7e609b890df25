/*
 * Checks the property tax summary, Blk126, which turns tax bases into an amount and compares it
 * with the ledger. The bases are either typed into the summary or collected from property list
 * blocks in the same block collection, and the tests cover both ways in. The fixture replaces the
 * rate table, so the expected amounts can be worked out from the figures in the tests. Entering a
 * cell on a list is enough for the summary to follow; no test asks for a recalculation.
 */
#include "blocks/forms/realestate/PropertySummary.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/realestate/PropertyList.h"
#include "blocks/forms/realestate/RealEstateForms.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PropertySummary : public FormsTest<RegisterRealEstateForms> {
protected:
    PropertySummary()
    {
        // Emptied first, so that a constant left out below has no rate at all, which the tests of
        // Constant::Flats and of the closing check depend on.
        books.rates.Clear();
        for (const auto& [constant, value] : {std::pair{Constant::House, 0.0075},
                                              {Constant::HouseHalf, 0.00375},
                                              {Constant::HousePlot, 0.01},
                                              {Constant::Premises, 0.01},
                                              {Constant::WaterPower, 0.028},
                                              {Constant::Industry, 0.005},
                                              {Constant::HouseCap, 60.0},
                                              {Constant::IncomeBaseAmount, 806.0}})
            books.rates.AddRecord({constant, 2025, value});
    }

    CBlkFastighetUB& List(BlockKind kind, const QString& code)
    {
        // The cast is unchecked: kind has to be one whose block is a CBlkFastighetUB, as Blk127
        // and Blk129 are here. The variant code is set before rows are entered, since it settles
        // which base cell of the summary the list fills: 127.C goes to 32646, 127.B and 129.A to
        // 32644.
        auto& block = static_cast<CBlkFastighetUB&>(*blocks.CreateBlock(kind));
        block.SetVariantFromText(code);
        return block;
    }
};

} // namespace

TEST_F(PropertySummary, ShowsTheRatesAsPercent)
{
    EXPECT_EQ(RateText(books.rates, Constant::House, 2025, false), u"0,75 %");
    EXPECT_EQ(RateText(books.rates, Constant::House, 2025, true), u"0.75");
    EXPECT_EQ(RateText(books.rates, Constant::Premises, 2025, false), u"1,0 %");
    EXPECT_EQ(RateText(books.rates, Constant::WaterPower, 2025, false), u"2,8 %");
    // A constant without a record shows as zero with one decimal, not as an empty text.
    EXPECT_EQ(RateText(books.rates, Constant::Flats, 2025, false), u"0,0 %");
    EXPECT_EQ(RateText(books.rates, Constant::Flats, 2025, true), u"0.0");
}

// Typed bases: each group's rows are summed before they are cut to whole kronor.
TEST_F(PropertySummary, AppliesTheRatesToTypedBases)
{
    CBlkData2& summary = *blocks.CreateBlock(BlockKind::Blk126);
    EnterCells(summary, {{32646, "100001"}, {32648, "100001"}, {21014, "50050"}});
    // 750,0075 + 375,00375 = 1 125,01 and 500,50.
    EXPECT_EQ(ShownCells(summary, {22000, 22300, 32645}), u"1\u00A0625|1\u00A0625|0,75 %"_s);
    // 1 625 + 200 - 1 000 = 825: the amount in 22100 is added to the tax and the one in 22200
    // drawn off.
    EnterCells(summary, {{22100, "200"}, {22200, "1000"}});
    EXPECT_EQ(ShownCells(summary, {22300}), u"825"_s);
}

// Two houses listed: the summary's base cells lock and fill from the list.
TEST_F(PropertySummary, TakesTheBasesOfTheListedProperties)
{
    CBlkData2& summary = *blocks.CreateBlock(BlockKind::Blk126);
    // Typed before a list exists, so that the test shows the list's sum replacing a typed base.
    EnterCells(summary, {{32646, "5000"}});
    CBlkFastighetUB& houses = List(BlockKind::Blk127, u"127.C"_s);
    EnterCells(houses, {{1250, "100"}, {1350, "800000"}, {1251, "100"}, {1351, "400000"}});
    // 800 000 + 400 000 = 1 200 000, and 1 200 000 x 0,0075 = 9 000.
    EXPECT_EQ(ShownCells(summary, {32646, 32648, 22000}), u"1\u00A0200\u00A0000||9\u00A0000"_s);
    EXPECT_EQ(summary.Cell(32646).GetCellState(), CellState::ReadOnly);
    // No list fills this base, so it stays open for typing although another one is locked.
    EXPECT_EQ(summary.Cell(21014).GetCellState(), CellState::Normal);

    // Two categories of one group add up.
    CBlkFastighetUB& plots = List(BlockKind::Blk127, u"127.B"_s);
    CBlkFastighetUB& building = List(BlockKind::Blk129, u"129.A"_s);
    EnterCells(plots, {{1250, "100"}, {1350, "300000"}});
    EnterCells(building, {{1250, "50"}, {1350, "200001"}});
    // Half of 200 001 is 100 000,50, cut to 100 000; with the plot's 300 000 the base is 400 000.
    // At 0,01 that gives 4 000 on top of the houses' 9 000.
    EXPECT_EQ(ShownCells(summary, {32644, 22000}), u"400\u00A0000|13\u00A0000"_s);
}

// A house on the list's last page goes with the page; the summary takes the bases that are left.
TEST_F(PropertySummary, TakesTheBasesLeftWhenTheListsLastPageGoes)
{
    CBlkData2& summary = *blocks.CreateBlock(BlockKind::Blk126);
    CBlkFastighetUB& houses = List(BlockKind::Blk127, u"127.C"_s);
    houses.AddPage(Ask::No);
    // Row 0 of the second page carries the first page's sums; its first house stands in row 1.
    EnterCells(houses, {{1250, "100"}, {1350, "800000"}, {idsPerPage + 1251, "100"}, {idsPerPage + 1351, "400000"}});
    EXPECT_EQ(ShownCells(summary, {32646, 22000}), u"1\u00A0200\u00A0000|9\u00A0000"_s);
    houses.RemoveLastPage(Ask::No);
    // Only the first page's 800 000 is left, and 800 000 x 0,0075 = 6 000.
    EXPECT_EQ(ShownCells(summary, {32646, 22000}), u"800\u00A0000|6\u00A0000"_s);
}

TEST_F(PropertySummary, ComparesTheCostAndTheLiabilityWithTheLedger)
{
    books.AddAccount(5191, CNum2(1625));
    books.AddAccount(2513, CNum2(-1625));
    CBlkData2& summary = *blocks.CreateBlock(BlockKind::Blk126);
    EXPECT_EQ(ShownCells(summary, {22280, 22290, HeaderCell::Account}), u"5191|2513|2513"_s);
    // The same bases as in the typed test, 1 625 in tax, which agrees with the cost in 5191 and,
    // with the sign turned, the liability in 2513.
    EnterCells(summary, {{32646, "100001"}, {32648, "100001"}, {21014, "50050"}});
    EXPECT_TRUE(summary.GetLedgerDifference().empty());
    // The rates that the fixture leaves out, which the closing check would name.
    for (const Constant missing : {Constant::Flats, Constant::FlatsHalf, Constant::FlatsPlot, Constant::WindPower})
        books.rates.AddRecord({missing, 2025, 0.001});
    CCheckList findings;
    summary.CheckClosing(findings);
    EXPECT_TRUE(findings.AllFindings().empty());

    // The 100 raises the liability to 1 725 but leaves the cost at 1 625. The list then names both
    // accounts, 5191 with a zero amount, so its length does not tell how many accounts differ.
    EnterCells(summary, {{22100, "100"}});
    const LedgerDifferences lines = summary.GetLedgerDifference();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].account, 5191);
    EXPECT_TRUE(lines[0].amount.IsZero());
    EXPECT_EQ(lines[1].account, 2513);
    EXPECT_EQ(lines[1].amount, CNum2(100));
    EXPECT_EQ(lines[1].side, BalanceSide::Credit);
}
