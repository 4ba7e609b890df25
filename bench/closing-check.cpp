// The closing check runs on every refresh of the start page, so a closing with a million voucher rows must check as fast as one
// with none: the check reads balances, and looks at the vouchers once for each set of them. The same check of the example company
// is the yardstick.

#include "Ratio.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/checks/fixtures/CompletedReport.h"
#include "closing/store/fixtures/ExampleClosing.h"

namespace {

constexpr int vouchers = 200'000, rowsPerVoucher = 5;

// Balanced vouchers among the accounts of the chart.
void AddVoucherRows(Books& books)
{
    std::vector<int> accounts;
    for (const CKonto& account : books.accounts.All())
        accounts.push_back(account.KONTONR);
    for (int number = 1; number <= vouchers; ++number) {
        CTrans& voucher = books.importedVouchers.AddTransaction();
        voucher.series = QStringLiteral("A");
        voucher.number = number;
        for (int row = 0; row < rowsPerVoucher; ++row) {
            CTransRad& line = voucher.rows.emplace_back();
            line.account = accounts[size_t(number * 7 + row * 31) % accounts.size()];
            line.SetAmount(CNum2(row == 0 ? -4 * number : number));
        }
    }
}

void Check(benchmark::State& state, bool withVouchers)
{
    ExampleClosing data;
    CompleteAnnualReport(data);
    if (withVouchers)
        AddVoucherRows(data.books);
    for (auto _ : state) {
        ClosingCheck check(data);
        check.RunChecks();
        benchmark::DoNotOptimize(check.CountErrorsAndWarnings());
    }
}

const Ratio ratio(
    "closing-check", 1.5, [](benchmark::State& state) { Check(state, true); }, [](benchmark::State& state) { Check(state, false); });

} // namespace
