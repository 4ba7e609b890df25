/*
 * Checks that a closing carried into the next year shows, in the by-function income statement's
 * previous-year column, the amounts the old year ended with. The expected amounts are computed
 * before the booking and adjusted by hand, so they don't depend on how the program spreads the
 * booking. The booking is then saved, the closing is carried from 2025 to 2026, and the same
 * helper reads the other column.
 */
#include "closing/model/Trans.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "report/statements/function/RRFunkData.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The order matters: the amounts come back in this order, and the test adds to them by index.
constexpr FunctionRowType functions[] = {FunctionRowType::CostOfGoodsSold, FunctionRowType::Selling, FunctionRowType::Administration};

std::vector<CNum2> FunctionAmounts(const CBokfData& data, Year year)
{
    // Built and recalculated on each call, so a later call doesn't reuse an earlier statement's
    // amounts.
    CRRFunkData statement(data.statements);
    statement.Recalculate(FunctionMode::Entry);
    std::vector<CNum2> amounts;
    for (const FunctionRowType type : functions)
        amounts.push_back(statement.GetAmountOfType(type, year));
    return amounts;
}

} // namespace

// The premises spread 60/30/10 by their key, and a closing transaction booked on the rent after the statement was last looked at:
// the next year's column of last year is last year's statement at its end.
TEST(FunctionKeysNextYear, LastYearsColumnSpreadsTheBalancesThatTheYearEndedWith)
{
    ExampleClosing closing(RuleSet::K3);
    Books& books = closing.books;
    books.closing.incomeStatementType = IncomeStatementType::ByFunction;
    for (CFordelningsNyckel& key : books.distributionKeys)
        if (key.heading == u"Hyreskostnader"_s) {
            key.goods = CNum2(60);
            key.selling = CNum2(30);
            key.administration = CNum2(10);
        }
    books.closing.distributionKeysUsed = 1;
    // As the statement showed before the booking; the booking's 10 000 then goes to the functions as 6 000, 3 000 and 1 000.
    std::vector<CNum2> ended = FunctionAmounts(closing, Year::Current);
    ended[0] += CNum2(6'000);
    ended[1] += CNum2(3'000);
    ended[2] += CNum2(1'000);

    CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
    // The two rows sum to zero, so the transaction balances; only the 10 000 on 5010 is a cost to
    // spread.
    for (const auto& [account, amount] : {std::pair(5010, CNum2(10'000)), std::pair(1930, CNum2(-10'000))}) {
        CTransRad row;
        row.account = account;
        row.voucherNumber = transaction.number;
        row.SetAmount(amount);
        transaction.rows.push_back(row);
    }
    books.transactions.RecalculateAll();
    NotifyAccountsChanged(books, CollectTransactionAccounts(transaction));
    RefreshAfterTransactionChange(books);
    books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());

    ScriptedUser user;
    NewClosing run(closing, {.folder = closing.CompanyFolder(), .orgNumber = closing.orgNumber, .type = CompanyType::LimitedCompany});
    ASSERT_TRUE(run.Begin());
    ASSERT_TRUE(run.CarryOver(u"2025"_s));
    BasicData basics{.name = u"2026"_s};
    // Index 0 is the new year 2026 and index 3 is 2023, each from 1 January to 31 December.
    for (int back = 0; back < 4; ++back)
        basics.years[back] = {CPDate(2026 - back, 1, 1), CPDate::Unset(), CPDate(2026 - back, 12, 31)};
    run.StoreBasicDataPeriods(basics);
    ASSERT_TRUE(run.Finish(basics)) << user.Texts().join(u'\n').toStdString();
    ASSERT_EQ(books.closing.distributionKeysUsed.GetInt(), 1);
    // 2025 was the current year when the expected amounts were taken and is now the previous one.
    EXPECT_EQ(FunctionAmounts(closing, Year::Previous), ended);
}
