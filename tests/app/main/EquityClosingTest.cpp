#include "app/main/Registration.h"
#include "app/main/fixtures/NextYear.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "closing/model/Trans.h"
#include "closing/store/fixtures/ExampleClosing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using enum BlockKind;

struct Forms {
    Forms() { RegisterBlockKinds(); }
};

} // namespace

// The example company's year in its changes in equity: the share capital of 100 000 stays, and the retained earnings of 548 700 take
// last year's result of 326 004,05 and pay a dividend of 200 000, so that they close at the 674 704,05 that the ledger holds on 2091.
// Under the equity's main appendix the equity shows as positive amounts. The closing keeps what was typed; the next year opens every column
// at this year's close and has no movement until one is typed.
TEST(EquityClosing, TheChangesInEquityCloseAtTheLedgerAndTheNextYearOpensThere)
{
    const Forms forms;
    ExampleClosing closing;
    CBlkData2* equity = &closing.AddAppendix(Blk051, 2091, u"Förändring av eget kapital"_s);
    EnterCells(*equity, {{1000, "2081"}, {1040, "2091"}, {1650, "2099"}});
    ASSERT_EQ(ShownCells(*equity, {1050, 1090}), Kronor("100 000,00|548 700,00"));
    EnterCells(*equity, {{1260, "-200000"}, {1320, "326004,05"}});
    const QString closingAmounts = Kronor("100 000,00|674 704,05|674 704,05");
    EXPECT_EQ(ShownCells(*equity, {1330, 1370, 1540}), closingAmounts);

    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());
    equity = closing.blocks.GetBlock(Blk051);
    ASSERT_TRUE(equity);
    EXPECT_EQ(ShownCells(*equity, {1260, 1320}), Kronor("-200 000,00|326 004,05"));
    EXPECT_EQ(ShownCells(*equity, {1330, 1370, 1540}), closingAmounts);

    ASSERT_NO_FATAL_FAILURE(CarryIntoTheNextYear(closing, 2026, {{1930, 50'000}, {3011, -50'000}}));
    equity = closing.blocks.GetBlock(Blk051);
    ASSERT_TRUE(equity);
    EXPECT_EQ(ShownCells(*equity, {1000, 1040, 1650}), "2081|2091|2099");
    EXPECT_EQ(ShownCells(*equity, {1050, 1090, 1260, 1320}), Kronor("100 000,00|674 704,05||"));
    EXPECT_EQ(ShownCells(*equity, {1330, 1370, 1550}), closingAmounts);
}

// A summary row's account that the user typed is the user's: a voucher on the column's account changes that account's balance, not
// the row's account, which follows the column only when the column's account itself is typed.
TEST(EquityClosing, AVoucherOnAColumnsAccountKeepsTheAccountTypedInTheSummary)
{
    const Forms forms;
    ExampleClosing closing;
    CBlkData2& equity = closing.AddAppendix(Blk051, 2091, u"Förändring av eget kapital"_s);
    EnterCells(equity, {{1040, "2091"}, {1530, "2098"}});
    ASSERT_EQ(ShownCells(equity, {1040, 1530}), "2091|2098");

    CTrans& transaction = closing.books.transactions.AddTransaction(closing.books.closing.voucherSeries);
    for (const auto& [account, amount] : {std::pair{2091, 200'000}, std::pair{2898, -200'000}}) {
        CTransRad row;
        row.account = account;
        row.voucherNumber = transaction.number;
        row.SetAmount(amount);
        transaction.rows.push_back(row);
    }
    closing.books.transactions.RecalculateAll();
    NotifyAccountsChanged(closing.books, CollectTransactionAccounts(transaction));
    RefreshAfterTransactionChange(closing.books);
    EXPECT_EQ(ShownCells(equity, {1040, 1530}), "2091|2098");

    // Typing the column's account again is what carries it into the summary.
    EnterCells(equity, {{1040, "2091"}});
    EXPECT_EQ(ShownCells(equity, {1530}), "2091");
}
