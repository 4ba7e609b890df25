// The audit export of the example company's closing with a million voucher rows, as a caller that starts the program for it waits:
// the program started afresh on the closing, timed from the start of its process, through the opening of the closing and the click
// on "Revisionsunderlag till Kelvo Dudera..." in its main window, the choice of the audit file and the program's own progress
// windows, the basis, the tax-program and group files, the SIE file with the vouchers and the XML file packed by the exchange server
// into that file, until the box that says that it is ready. The program runs on the processors that the benchmark was started with,
// as it expands each member again on a thread of its own while it compresses it. Against mawk summing by account the rows of the SIE
// file of the bookkeeping that they came from: the user's own file.

#include "Ratio.h"

#include "Util/PUtil/controls/UserInterface.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/SafeFile.h"
#include "app/base/CommandIds.h"
#include "app/base/FrameServices.h"
#include "app/main/VallkorApp.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/fixtures/CompanyVouchers.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/CommandInProgram.h"

#include <QTemporaryDir>

namespace {

constexpr int vouchers = 200'000;

ExampleClosing& Closing()
{
    static ExampleClosing* const closing = [] {
        RegisterLedgerForms();
        auto* data = new ExampleClosing;
        data->books.company.KundTyp = CompanyType::LimitedCompany;
        if (!WriteCompanyFile(data->CompanyFolder(), {data->books.company.FtgNamn, data->books.company.KundTyp}))
            std::abort();
        AddCompanyVouchers(data->books, vouchers);
        WriteFileSafely(data->BinPath(u"BlkOLE.bin"), QByteArray(4, 0));
        return data;
    }();
    return *closing;
}

int ExportFromTheMenu(int& argc, char** argv)
{
    return RunCommandInProgram(argc, argv, Cmd::ExportAuditBasis, QStringLiteral("är nu klar att användas/skickas"));
}

const ChildProcess child("export", ExportFromTheMenu);

void ExportAudit(benchmark::State& state)
{
    static const QString target = PrepareProgramOnClosing(Closing(), QStringLiteral("559999-0016_1.KTR"));
    for (auto _ : state)
        if (!RunTimedCommand(state, "export", "The audit export did not end with its box", std::chrono::minutes(1),
                             CommandSpan::WholeProcess, ChildProcessors::Started))
            return;
}

// The SIE file of the bookkeeping that the rows came from, with their objects, dates and texts.
QString UserFile()
{
    static const QTemporaryDir folder;
    static const QString path = [] {
        const QString written = folder.filePath("bokforing.se");
        if (!WriteCompanySieFile(Closing().books, written))
            std::abort();
        return written;
    }();
    return path;
}

void SumWithMawk(benchmark::State& state)
{
    const QStringList arguments = {
        R"($1 == "#TRANS" { i = 3; while (substr($i, length($i)) != "}") i++; sum[$2] += $(i + 1) } END { for (a in sum) print a, sum[a] })",
        UserFile()};
    for (auto _ : state)
        if (!RunTimedProgram(state, GetRegisteredProgramPath(u"mawk"), arguments, "mawk did not run"))
            return;
}

const Ratio ratio("audit-export", 3, ExportAudit, SumWithMawk, Ratio::usualCountedRounds, Ratio::Timing::Manual);

} // namespace
