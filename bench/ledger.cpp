// The general ledger must take the same time a page however long it is: one ledger of about 1 000 pages is held against ten of about
// 100, each laid out and recorded as pages.

#include "Ratio.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "closing/model/fixtures/TestBooks.h"
#include "print/reports/HuvudBok.h"

namespace {

constexpr int vouchersPerAccount = 20; // two rows each: 0.82 pages an account
constexpr int longLedger = 1220, shortLedgers = 10;

void AddVouchers(TestBooks& books, int accounts)
{
    for (int account = 0; account < accounts; ++account) {
        const int number = 1000 + account * 7; // four digits throughout
        books.AddAccount(number, CNum2(account * 100 + 7));
        for (int voucher = 0; voucher < vouchersPerAccount; ++voucher) {
            CTrans& transaction = books.importedVouchers.AddTransaction();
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
    books.importedVouchers.BuildSortedIndex(TransOrder::ByDate);
    books.accounts.InvalidateResults();
}

void LayOut(benchmark::State& state, int accounts, int ledgers)
{
    TestBooks books;
    AddVouchers(books, accounts);
    int pages = 0;
    for (auto _ : state) {
        pages = 0;
        for (int ledger = 0; ledger < ledgers; ++ledger) {
            CHuvudBok report(books);
            CPrintHandler job;
            job.AddHeaderProvider(report);
            job.AddPrintData(report);
            if (!job.Print())
                return state.SkipWithError("The ledger laid out no page");
            pages += job.GetPageCount();
        }
    }
    state.counters["pages"] = pages;
}

const Ratio ratio(
    "ledger", 1.25, [](benchmark::State& state) { LayOut(state, longLedger, 1); },
    [](benchmark::State& state) { LayOut(state, longLedger / shortLedgers, shortLedgers); });

} // namespace
