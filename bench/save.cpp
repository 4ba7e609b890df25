// Saving a closing with a million voucher rows, and opening it again as the user opens it, with its safety copy, each against mawk
// summing the same rows by account from a text file. The rows are those of a real company's books: each has objects, a date and a
// text, shared by the rows of its voucher. Fails when the process has needed more than 400 MB.

#include "Ratio.h"

#include "Util/Platform/Desktop.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/OpenClosing.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int vouchers = 200'000, rowsPerVoucher = 5;
constexpr long mostKilobytes = 400'000;

struct Row {
    int account;
    qint64 ore;
};

// The rows of a voucher: four of the chart's accounts debited and one credited with their sum.
std::array<Row, rowsPerVoucher> RowsOf(int number, const std::vector<int>& accounts)
{
    std::array<Row, rowsPerVoucher> rows{};
    const qint64 ore = 1000 + qint64(number) * 37 % 200'000;
    for (int row = 0; row < rowsPerVoucher; ++row)
        rows[size_t(row)] = {accounts[size_t(number * 7 + row * 31) % accounts.size()], row == 0 ? -4 * ore : ore};
    return rows;
}

std::vector<int> AccountsOf(const Books& books)
{
    std::vector<int> accounts;
    for (const CKonto& account : books.accounts.All())
        accounts.push_back(account.KONTONR);
    return accounts;
}

// The example company's closing with the vouchers, saved once.
ExampleClosing& Closing()
{
    static ExampleClosing* const closing = [] {
        RegisterLedgerForms();
        auto* data = new ExampleClosing;
        const std::vector<int> accounts = AccountsOf(data->books);
        for (int number = 1; number <= vouchers; ++number) {
            CTrans& voucher = data->books.importedVouchers.AddTransaction();
            voucher.series = QStringLiteral("A");
            voucher.number = number;
            voucher.date = CPDate(2025, 1 + number % 12, 1 + number % 28);
            voucher.text = QStringLiteral("Faktura %1").arg(number);
            const RowDetails details{.objectList = QStringLiteral("1 \"%1\" 6 \"P%2\"").arg(100 + number % 40).arg(number % 300),
                                     .date = CPDateEx(voucher.date),
                                     .text = QStringLiteral("Faktura %1 leverantör %2").arg(number).arg(number % 900)};
            for (const Row& row : RowsOf(number, accounts)) {
                CTransRad& line = voucher.rows.emplace_back();
                line.account = row.account;
                line.SetAmount(CNum2::FromMillionths(row.ore * 10'000));
                if (voucher.rows.size() == 1)
                    line.SetDetails(details);
                else
                    line.ShareDetailsWith(voucher.rows.front());
            }
        }
        data->books.closing.SetModified();
        if (!data->SaveChanges())
            std::abort();
        return data;
    }();
    return *closing;
}

// The same rows as text, one "account amount" line each.
QString RowFile()
{
    static const QTemporaryDir folder;
    QFile file(folder.filePath("rows.txt"));
    if (file.open(QIODevice::NewOnly)) {
        const std::vector<int> accounts = AccountsOf(Closing().books);
        QByteArray text;
        for (int number = 1; number <= vouchers; ++number)
            for (const Row& row : RowsOf(number, accounts))
                text += QByteArray::number(row.account) + ' ' + QByteArray::number(double(row.ore) / 100, 'f', 2) + '\n';
        file.write(text);
    }
    return file.fileName();
}

void Save(benchmark::State& state)
{
    ExampleClosing& closing = Closing();
    for (auto _ : state) {
        closing.books.closing.SetModified();
        if (!closing.SaveChanges())
            return state.SkipWithError("The closing was not saved");
    }
    CheckPeakMemory(state, mostKilobytes, "The closing took too much memory");
}

void Reopen(benchmark::State& state)
{
    ExampleClosing& closing = Closing();
    for (auto _ : state) {
        if (!OpenClosing(closing, closing.ClosingFolder(), {.read = {.companyFolder = closing.CompanyFolder()}}).IsOpened() ||
            closing.books.importedVouchers.GetCount() < vouchers)
            return state.SkipWithError("The closing did not open");
    }
    CheckPeakMemory(state, mostKilobytes, "The closing took too much memory");
}

void SumWithMawk(benchmark::State& state)
{
    const QStringList arguments = {R"({ sum[$1] += $2 } END { for (a in sum) print a, sum[a] })", RowFile()};
    for (auto _ : state) {
        if (!RunAndWait(GetRegisteredProgramPath(u"mawk"), arguments, std::chrono::minutes(1)).Succeeded())
            return state.SkipWithError("mawk did not run");
    }
}

const Ratio save("save", 2, Save, SumWithMawk);
const Ratio reopen("reopen", 2, Reopen, SumWithMawk);

} // namespace
