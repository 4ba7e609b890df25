// Saving a closing with a million voucher rows, and opening it again as the user opens it, with its safety copy, each against mawk
// summing the same rows by account from a text file. The rows are those of a real company's books: each has objects, a date and a
// text, shared by the rows of its voucher. Two more ratios set each against a hundred of the same on a closing of a hundredth of the
// rows. Each fails when the process has needed more than 400 MB.

#include "Ratio.h"

#include "Util/Platform/Desktop.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "closing/model/fixtures/CompanyVouchers.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/OpenClosing.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int vouchers = 200'000;
constexpr long mostKilobytes = 400'000;

// The example company's closing with the vouchers, saved once.
template <int count = vouchers>
ExampleClosing& Closing()
{
    static ExampleClosing* const closing = [] {
        RegisterLedgerForms();
        auto* data = new ExampleClosing;
        AddCompanyVouchers(data->books, count);
        data->books.closing.SetModified();
        if (!data->SaveChanges())
            std::abort();
        return data;
    }();
    return *closing;
}

// The same rows as the lines of a SIE file, with their objects, dates and texts.
QString RowFile()
{
    static const QTemporaryDir folder;
    QFile file(folder.filePath("rows.txt"));
    if (file.open(QIODevice::NewOnly)) {
        // Written as it is made, so that the text costs the process's peak nothing.
        for (const CTrans& voucher : Closing().books.importedVouchers.All()) {
            for (const CTransRad& row : voucher.rows) {
                const RowDetails& details = row.GetDetails();
                file.write(QStringLiteral("#TRANS %1 {%2} %3 %4 \"%5\"\r\n")
                               .arg(row.account)
                               .arg(details.objectList, QString::number(double(row.GetAmount().Millionths()) / 1e6, 'f', 2),
                                    details.date.ToStringFullYear().remove(u'-'), details.text)
                               .toUtf8());
            }
        }
    }
    return file.fileName();
}

// A closing of a hundredth of the rows is saved and opened a hundred times, for the growth ratios.
constexpr int parts = 100;

// The growth ratios hold a second closing, which the peak of the process then counts too: only the others check the memory.
enum class Memory { Checked, Unchecked };

template <int count, Memory memory = Memory::Checked>
void Save(benchmark::State& state)
{
    ExampleClosing& closing = Closing<count>();
    for (auto _ : state) {
        for (int time = 0; time < vouchers / count; ++time) {
            closing.books.closing.SetModified();
            if (!closing.SaveChanges())
                return state.SkipWithError("The closing was not saved");
        }
    }
    if (memory == Memory::Checked)
        CheckPeakMemory(state, mostKilobytes, "The closing took too much memory");
}

template <int count, Memory memory = Memory::Checked>
void Reopen(benchmark::State& state)
{
    ExampleClosing& closing = Closing<count>();
    for (auto _ : state) {
        for (int time = 0; time < vouchers / count; ++time) {
            if (!OpenClosing(closing, closing.ClosingFolder(), {.read = {.companyFolder = closing.CompanyFolder()}}).IsOpened() ||
                closing.books.importedVouchers.GetCount() < count)
                return state.SkipWithError("The closing did not open");
        }
    }
    if (memory == Memory::Checked)
        CheckPeakMemory(state, mostKilobytes, "The closing took too much memory");
}

void SumWithMawk(benchmark::State& state)
{
    const QStringList arguments = {
        R"($1 == "#TRANS" { i = 3; while (substr($i, length($i)) != "}") i++; sum[$2] += $(i + 1) } END { for (a in sum) print a, sum[a] })",
        RowFile()};
    for (auto _ : state) {
        if (!RunAndWait(GetRegisteredProgramPath(u"mawk"), arguments, std::chrono::minutes(1)).Succeeded())
            return state.SkipWithError("mawk did not run");
    }
}

const Ratio save("save", 2, Save<vouchers>, SumWithMawk);
const Ratio reopen("reopen", 2, Reopen<vouchers>, SumWithMawk);
const Ratio saveGrowth("save-growth", 1.5, Save<vouchers, Memory::Unchecked>, Save<vouchers / parts, Memory::Unchecked>);
const Ratio reopenGrowth("reopen-growth", 1.5, Reopen<vouchers, Memory::Unchecked>, Reopen<vouchers / parts, Memory::Unchecked>);

} // namespace
