#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/balance/BalanceForms.h"
#include "closing/model/fixtures/ExampleBooks.h"

#include <gtest/gtest.h>

namespace {

class AccruedInterest : public FormsTest<RegisterBalanceForms> {
protected:
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk034);
};

constexpr CellId secondPage = idsPerPage;

} // namespace

// Worked by hand with the closing date 2025-12-31: debt x rate / 100 x days / 365, both ends counted.
TEST_F(AccruedInterest, ComputeTheCasesWorkedByHand)
{
    const struct {
        const char *from, *rate, *debt, *interest;
    } cases[] = {
        {"2025-12-01", "5", "1000000", "4\u00A0247"}, // 31 days: 4 246,58
        {"2025-12-31", "5", "1000000", "137"},        // 1 day: 136,99
        {"2026-01-01", "5", "1000000", "0"},          // no day
        {"2026-01-02", "5", "1000000", "0"},
        {"2025-01-01", "3,5", "200000", "7\u00A0000"}, // the whole year
        {"2025-12-01", "5", "", "0"},
        {"2025-12-01", "", "1000", "0"},
        {"", "5", "1000", "0"},
        {"2025-12-01", "5", "-1000000", "-4\u00A0247"},
    };
    for (const auto& [from, rate, debt, interest] : cases) {
        for (const auto& [id, text] : {std::pair{1200, from}, {1300, rate}, {1400, debt}})
            EnterCell(block, id, text);
        EXPECT_EQ(ShownCells(block, {1500, 1600}), QString(interest) + u'|' + interest) << from << " " << rate << " " << debt;
    }
}

// The example company's two bank loans, the long-term 240 000 and the short-term 120 000, and the account of accrued interest.
TEST_F(AccruedInterest, SumTheInterestOfTwoLoansAgainstTheLedger)
{
    ExampleBooks example;
    CBlkCollection exampleBlocks{example};
    CBlkData2& loans = *exampleBlocks.CreateBlock(BlockKind::Blk034);
    EnterCell(loans, HeaderCell::Account, "2960");
    for (const auto& [id, text] : {std::pair{1000, "Handelsbanken"},
                                   {1100, "123-4"},
                                   {1200, "2025-10-01"},
                                   {1300, "4,5"},
                                   {1400, "240000"},
                                   {1001, "Nordea"},
                                   {1101, "9-87"},
                                   {1201, "2025-12-16"},
                                   {1301, "6"},
                                   {1401, "120000"}})
        EnterCell(loans, id, text);
    // 240 000 x 4,5 % x 92 / 365 = 2 722,19; 120 000 x 6 % x 16 / 365 = 315,62.
    EXPECT_EQ(ShownCells(loans, {1500, 1501, 1600}), "2\u00A0722|316|3\u00A0038");
    EXPECT_EQ(loans.GetBlockTotal(), 3038);
    // The ledger holds 1 500 of accrued interest: 1 538 more is to be credited.
    const LedgerDifferences lines = loans.GetLedgerDifference();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].account, 2960);
    EXPECT_EQ(lines[0].amount, -1538);
    EXPECT_EQ(lines[0].side, BalanceSide::Credit);
}

// A page's total is carried to the next; an edit on one page recomputes that row of that page only.
TEST_F(AccruedInterest, CarryTheTotalAndRecomputeOnlyTheEditedPage)
{
    EnterCell(block, 1500, "10000");
    ASSERT_TRUE(block.AddPage(Ask::No));
    EnterCell(block, secondPage + 1501, "2500");
    EXPECT_EQ(ShownCells(block, {1610, 1600, secondPage + 1000, secondPage + 1500, secondPage + 1610, secondPage + 1600}),
              "TRANSPORTSUMMA|10\u00A0000|TRANSPORTSUMMA|10\u00A0000|SUMMA|12\u00A0500");
    EXPECT_EQ(block.GetBlockTotal(), 12500);

    // The interest typed on the first page stays when the same row of the second page is computed.
    EnterCell(block, 1201, "2025-01-01");
    EnterCell(block, 1301, "10");
    EnterCell(block, 1501, "1");
    for (const auto& [id, text] : {std::pair{1202, "2025-01-01"}, {1302, "10"}, {1402, "100"}})
        EnterCell(block, secondPage + id, text);
    EXPECT_EQ(ShownCells(block, {1501, 1600, secondPage + 1500, secondPage + 1502, secondPage + 1600}),
              "1|10\u00A0001|10\u00A0001|10|12\u00A0511");
}

TEST_F(AccruedInterest, KeepLendersAndLoanNumbersForTheNextYear)
{
    for (const auto& [id, text] : {std::pair{1000, "Nordea"}, {1100, "1-2"}, {1200, "2025-12-01"}, {1300, "5"}, {1400, "1000"}})
        EnterCell(block, id, text);
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1100, 1200, 1300, 1400, 1500}), "Nordea|1-2||||");
}

// A new year empties the amounts, and the appendix that the loans are linked under learns that its total changed.
TEST_F(AccruedInterest, ANewYearTellsTheLinkedAppendix)
{
    auto& summary = Create<SampleSummary>();
    ASSERT_TRUE(block.LinkTo(summary.GetRef()));
    EnterCells(block, {{1000, "Nordea"}, {1200, "2025-12-01"}, {1300, "5"}, {1400, "1000000"}});
    summary.notices.clear();
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1400, 1500, 1600}), "Nordea|||0");
    EXPECT_FALSE(summary.notices.empty());
}
