#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

using MaximumAllocation = FormsTest<RegisterTaxForms>;

} // namespace

TEST_F(MaximumAllocation, GivesTheYearsPercentageOfTheResultRoundedHalfAwayFromZero)
{
    constexpr CompanyType limited = CompanyType::LimitedCompany;
    const struct {
        const char* year;
        const char* percentage; // typed before the year, or not
        const char* base;
        const char* shown; // percentage | maximum
        CompanyType company = limited;
    } cases[] = {
        {"97", "", "123457", "25|30\u00A0864"},
        {"1997", "", "2", "25|1"},
        {"98", "", "-2", "20|0"},
        {"500", "", "10", "20|2"},
        {"1998", "", "10", "20|2"},
        {"2001", "", "10", "20|2"},
        {"1998", "30", "10", "30|3"},
        // The taxation years of closings of 2026 and 2027: a quarter for a company, 30 % for a sole trader, none for a partnership.
        {"2027", "", "123457", "25|30\u00A0864"},
        {"2028", "", "100000", "25|25\u00A0000", CompanyType::LimitedCompany},
        {"2028", "", "100000", "30|30\u00A0000", CompanyType::SoleTrader},
        {"2028", "", "100000", "|0", CompanyType::Partnership},
        {"2028", "20", "100000", "20|20\u00A0000"},
    };
    for (const auto& [year, percentage, base, shown, company] : cases) {
        books.company.KundTyp = company;
        CBlkData2& block = CreateFilled(blocks, BlockKind::Blk037, {{1611, percentage}, {1010, base}, {1000, year}});
        EXPECT_EQ(ShownCells(block, {1611, 1480}), shown) << year << " " << base;
    }
    books.company.KundTyp = limited;
    // -2 at 25 % is -0,5, away from zero -1.
    CBlkData2& negative = CreateFilled(blocks, BlockKind::Blk037, {{1611, "25"}, {1010, "-2"}});
    EXPECT_EQ(ShownCells(negative, {1470, 1480}), "-2|-1");
}

TEST_F(MaximumAllocation, AddsTheCostsAndTakesTheIncomeAsPositive)
{
    books.AddAccount(6072, 3'000.40_kr);
    books.AddAccount(6982, 1'000);
    books.AddAccount(8314, -5'000);
    books.AddAccount(8390, 300);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk037,
                                    {{1000, "2004"}, {1010, "100000"}, {1020, "6072"}, {1021, "6982"}, {1330, "8314"}, {1360, "8390"}});
    EXPECT_EQ(ShownCells(block, {1220, 1221, 1320, 1350, 1380, 1450}), "3\u00A0000|1\u00A0000|4\u00A0000|5\u00A0000|300|5\u00A0300");
    EXPECT_EQ(ShownCells(block, {1460, 1470, 1480}), "98\u00A0700|98\u00A0700|24\u00A0675");

    // A typed amount counts; a typed base gives way to the result.
    EnterCells(block, {{1222, "1300"}});
    EXPECT_EQ(ShownCells(block, {1320, 1460, 1480}), "5\u00A0300|100\u00A0000|25\u00A0000");
    EnterCells(block, {{1470, "5"}});
    EXPECT_EQ(ShownCells(block, {1470, 1480}), "100\u00A0000|25\u00A0000");
    // A deleted cost row takes the costs and the result along, the typed amount moving up as typed.
    DeleteRow(block, 1);
    EXPECT_EQ(ShownCells(block, {1220, 1221, 1320, 1460}), "3\u00A0000|1\u00A0300|4\u00A0300|99\u00A0000");

    // The allocation made is the header account's balance as the block shows it (here under no main appendix, so as booked), and
    // the block's total.
    books.AddAccount(2125, -20'000);
    EnterCells(block, {{60, "2125"}});
    EXPECT_EQ(ShownCells(block, {1490}), "-20\u00A0000");
    EXPECT_EQ(block.GetBlockTotal(), -20'000);
}

TEST_F(MaximumAllocation, ANewYearKeepsTheAccountsWithTheirNewBalances)
{
    books.AddAccount(6072, 3'000);
    books.AddAccount(8314, -700);
    CBlkData2& block =
        CreateFilled(blocks, BlockKind::Blk037, {{1000, "2004"}, {1010, "100000"}, {1020, "6072"}, {1330, "8314"}, {1490, "5000"}});
    books.AddAccount(6072, 4'000);
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1010, 1020, 1220, 1320, 1330, 1350, 1450, 1460, 1611, 1470, 1480, 1490}),
              "||6072|4\u00A0000|4\u00A0000|8314|700|700|3\u00A0300||||");
    EXPECT_TRUE(block.GetBlockTotal().IsEmpty());
}
