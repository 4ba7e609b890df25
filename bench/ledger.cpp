// The general ledger must take the same time a page however long it is: one ledger of about 1 000 pages is held against ten of about
// 100. The ten are the ledgers of ten companies that together have the long one's accounts and vouchers, so that both arms lay out
// the same lines from as much data in memory; each is laid out and recorded as pages.

#include "Ratio.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "closing/model/fixtures/TestBooks.h"
#include "print/reports/HuvudBok.h"

#include <memory>

namespace {

constexpr int vouchersPerAccount = 20; // two rows each: 0.82 pages an account
constexpr int accounts = 1220, shortLedgers = 10;

// The accounts from `first` on, `count` of them, each with its vouchers.
std::unique_ptr<TestBooks> MakeBooks(int first, int count)
{
    auto books = std::make_unique<TestBooks>();
    for (int account = first; account < first + count; ++account) {
        const int number = 1000 + account * 7; // four digits throughout
        books->AddAccount(number, CNum2(account * 100 + 7));
        for (int voucher = 0; voucher < vouchersPerAccount; ++voucher) {
            CTrans& transaction = books->importedVouchers.AddTransaction();
            transaction.series = QStringLiteral("A");
            transaction.number = account * vouchersPerAccount + voucher + 1;
            transaction.date = CPDate(2025, 1 + voucher % 12, 1 + account % 28);
            transaction.text = QStringLiteral("Leverantörsfaktura %1").arg(transaction.number);
            transaction.rows.resize(2);
            transaction.rows[0].account = transaction.rows[1].account = number;
            transaction.rows[0].SetAmount(CNum2(1000 + voucher));
            transaction.rows[1].SetAmount(CNum2(-(400 + voucher)));
        }
    }
    books->importedVouchers.BuildSortedIndex(TransOrder::ByDate);
    books->accounts.InvalidateResults();
    return books;
}

int LayOut(TestBooks& books)
{
    CHuvudBok report(books);
    CPrintHandler job;
    job.AddHeaderProvider(report);
    job.AddPrintData(report);
    return job.Print() ? job.GetPageCount() : 0;
}

void LayOutEach(benchmark::State& state, const std::vector<std::unique_ptr<TestBooks>>& companies)
{
    int pages = 0;
    for (auto _ : state) {
        pages = 0;
        for (const auto& books : companies) {
            const int laidOut = LayOut(*books);
            if (laidOut == 0)
                return state.SkipWithError("The ledger laid out no page");
            pages += laidOut;
        }
    }
    state.counters["pages"] = pages;
}

void OneLongLedger(benchmark::State& state)
{
    std::vector<std::unique_ptr<TestBooks>> companies;
    companies.push_back(MakeBooks(0, accounts));
    LayOutEach(state, companies);
}

void TenShortLedgers(benchmark::State& state)
{
    std::vector<std::unique_ptr<TestBooks>> companies;
    constexpr int each = accounts / shortLedgers;
    for (int company = 0; company < shortLedgers; ++company)
        companies.push_back(MakeBooks(company * each, each));
    LayOutEach(state, companies);
}

const Ratio ratio("ledger", 1.25, OneLongLedger, TenShortLedgers);

} // namespace
