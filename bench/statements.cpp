// Both statements are calculated after every edit, so the time must grow no faster than the chart of accounts:
// one chart of 8 000 accounts is held against eight of 1 000.

#include "Ratio.h"
#include "closing/model/fixtures/TestBooks.h"
#include "report/statements/fixtures/TestStatements.h"

namespace {

constexpr int firstAccount = 1000;
constexpr int allAccounts = 8000;
constexpr int smallCharts = 8;

void Calculate(benchmark::State& state, int charts)
{
    TestBooks books;
    books.closing.amountUnit = AmountUnit::Tkr;
    for (int account = firstAccount; account < firstAccount + allAccounts; account += charts)
        books.AddAccount(account, account, -account);
    Statements statements(books);
    LoadStandardStatements(statements);
    for (auto _ : state)
        for (int chart = 0; chart < charts; ++chart)
            statements.CalculateAmounts(AmountMode::ReportUnit);
}

const Ratio ratio(
    "statements", 1.5, [](benchmark::State& state) { Calculate(state, 1); },
    [](benchmark::State& state) { Calculate(state, smallCharts); });

} // namespace
