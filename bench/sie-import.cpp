// A SIE 4 file of 200,000 vouchers and a million rows, from the file into the books, against mawk summing it by account. The rows
// are those of a real company's books: each has objects, a date and a text. A second ratio sets it against a hundred imports
// of a hundredth of it, 10,000 rows each. The first fails when the process has needed more than 300 MB.

#include "Ratio.h"

#include "Util/Platform/Desktop.h"
#include "exchange/sie/fixtures/ImportedExample.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int allVouchers = 200'000, parts = 100, accountCount = 400;
constexpr long mostKilobytes = 300'000;

int AccountOf(int seed)
{
    return 1010 + seed % accountCount * 19;
}

QByteArray Voucher(int number)
{
    const QByteArray date = QDate(2025, 1, 1).addDays(number % 365).toString("yyyyMMdd").toLatin1();
    QByteArray text = QString::asprintf("#VER %c %d %s \"Fakt %d\"\r\n{\r\n", "ABCD"[number % 4], number, date.data(), number).toLatin1();
    const int ore = 1000 + number * 37 % 200'000;
    for (int row = 0; row < 5; ++row)
        text += QString::asprintf("#TRANS %d {1 \"%d\" 6 \"P%d\"} %.2f %s \"Fakt %d kund %d\"\r\n", AccountOf(number * 7 + row * 31),
                                  100 + number % 40, number % 300, (row == 0 ? -4 * ore : ore) / 100.0, date.data(), number, number % 900)
                    .toLatin1();
    return text + "}\r\n";
}

QString SieFile(int vouchers)
{
    static const QTemporaryDir folder;
    QFile file(folder.filePath(QString::number(vouchers) + ".se"));
    if (file.open(QIODevice::NewOnly)) {
        file.write("#SIETYP 4\r\n#KPTYP EUBAS97\r\n#RAR 0 20250101 20251231\r\n");
        for (int seed = 0; seed < accountCount; ++seed)
            file.write(QString("#KONTO %1 Konto\r\n#UB 0 %1 100.00\r\n").arg(AccountOf(seed)).toLatin1());
        for (int number = 1; number <= vouchers; ++number)
            file.write(Voucher(number));
    }
    return file.fileName();
}

// The hundred imports of the growth ratio's yardstick are held at once, which the peak of the process then counts: only the first
// ratio, which runs before them, checks the memory.
enum class Memory { Checked, Unchecked };

template <int vouchers, Memory memory = Memory::Checked>
void Import(benchmark::State& state)
{
    const QString path = SieFile(vouchers);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<MappedBooks> closings(allVouchers / vouchers);
        state.ResumeTiming();
        for (MappedBooks& books : closings) {
            if (!books.Import(path) || books.importedVouchers.GetCount() != vouchers)
                return state.SkipWithError("The file was not imported");
        }
        state.PauseTiming();
        closings.clear();
        state.ResumeTiming();
    }
    if (memory == Memory::Checked)
        CheckPeakMemory(state, mostKilobytes, "The import took too much memory");
}

void SumWithMawk(benchmark::State& state)
{
    // The amount follows the object list, whose objects hold blanks.
    const QStringList arguments = {
        R"($1 == "#TRANS" { i = 3; while (substr($i, length($i)) != "}") i++; sum[$2] += $(i + 1) } END { for (a in sum) print a, sum[a] })",
        SieFile(allVouchers)};
    for (auto _ : state) {
        if (!RunAndWait(GetRegisteredProgramPath(u"mawk"), arguments, std::chrono::minutes(1)).Succeeded())
            return state.SkipWithError("mawk did not run");
    }
}

const Ratio speed("sie-import", 2.5, Import<allVouchers>, SumWithMawk);
const Ratio growth("sie-import-growth", 1.5, Import<allVouchers, Memory::Unchecked>, Import<allVouchers / parts, Memory::Unchecked>);

} // namespace
