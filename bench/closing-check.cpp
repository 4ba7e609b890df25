// The closing check runs on every refresh of the start page, so a closing with a million voucher rows must check as fast as one
// with none: the check reads balances, and looks at the vouchers once for each set of them. The same check of the example company
// is the yardstick.
//
// `bench_closing-check --child count` makes the same closing with its vouchers (none with VALLKOR_BENCH_CHECK_VOUCHERS=0) and runs the
// check VALLKOR_BENCH_CHECK_RUNS times (2 unless it says otherwise), each with its time: the first check after the vouchers came, and one
// after it, for a counter of instructions such as callgrind.

#include "Ratio.h"
#include "Util/Platform/Clock.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/checks/fixtures/CompletedReport.h"
#include "closing/store/fixtures/ExampleClosing.h"

#include <QCoreApplication>

#include <chrono>
#include <iostream>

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

int CountChecks(int& argc, char** argv)
{
    QCoreApplication application(argc, argv);
    Clock::Fix(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    ExampleClosing data;
    CompleteAnnualReport(data);
    if (qEnvironmentVariable("VALLKOR_BENCH_CHECK_VOUCHERS") != u"0")
        AddVoucherRows(data.books);
    const int runs = qEnvironmentVariableIsSet("VALLKOR_BENCH_CHECK_RUNS") ? qEnvironmentVariableIntValue("VALLKOR_BENCH_CHECK_RUNS") : 2;
    for (int run = 0; run < runs; ++run) {
        const auto begun = std::chrono::steady_clock::now();
        ClosingCheck check(data);
        check.RunChecks();
        const CheckCounts counts = check.CountErrorsAndWarnings();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begun;
        std::cout << took.count() << " ms: " << counts.errors << " errors, " << counts.warnings << " warnings\n";
    }
    return 0;
}

const ChildProcess child("count", CountChecks);

const Ratio ratio(
    "closing-check", 1.5, [](benchmark::State& state) { Check(state, true); }, [](benchmark::State& state) { Check(state, false); });

} // namespace
