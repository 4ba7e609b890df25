// The export to the tax, group-consolidation and analysis programs of the example company's closing with a million voucher rows, as
// a caller that starts the program for it waits: the program started afresh on the closing, timed from the start of its process,
// through the opening of the closing and the click on "Export till Kelvo Darove/Rorezu/Didiro..." in its main window, the program's
// own progress windows, the tax-program file, the SIE file with the vouchers and the group files, and the choice of the file, until
// the box that says that the XML file that holds them is written. Against mawk summing by account the rows of the SIE file of the
// bookkeeping that they came from: the user's own file. Fails when the export takes the process above 1.3 times the memory that it
// held with the closing open at the click.

#include "Ratio.h"

#include "Util/PUtil/controls/UserInterface.h"
#include "Util/Platform/Desktop.h"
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
constexpr double mostOfTheClosing = 1.3;

ExampleClosing& Closing()
{
    static ExampleClosing* const closing = [] {
        RegisterLedgerForms();
        auto* data = new ExampleClosing;
        data->books.company.KundTyp = CompanyType::LimitedCompany;
        if (!WriteCompanyFile(data->CompanyFolder(), {data->books.company.FtgNamn, data->books.company.KundTyp}))
            std::abort();
        AddCompanyVouchers(data->books, vouchers);
        return data;
    }();
    return *closing;
}

int ExportFromTheMenu(int& argc, char** argv)
{
    return RunCommandInProgram(argc, argv, Cmd::ExportToTaxPrograms, QStringLiteral("Exporten är klar"));
}

const ChildProcess child("export", ExportFromTheMenu);

void ExportXml(benchmark::State& state)
{
    static const QString target = PrepareProgramOnClosing(Closing(), QStringLiteral("export.xml"));
    long closing = 0, most = 0;
    for (auto _ : state) {
        const std::optional<CommandRunResult> run =
            RunTimedCommand(state, "export", "The export did not end with its box", std::chrono::minutes(1), CommandSpan::WholeProcess);
        if (!run)
            return;
        closing = std::max(closing, run->closingKilobytes);
        most = std::max(most, run->commandPeakKilobytes);
        if (double(run->commandPeakKilobytes) > mostOfTheClosing * double(run->closingKilobytes))
            ExceedsMemory("The export took too much memory", run->commandPeakKilobytes);
    }
    state.counters["closing MB"] = double(closing) / 1000;
    state.counters["export peak MB"] = double(most) / 1000;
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

const Ratio ratio("xml-export", 2.5, ExportXml, SumWithMawk, Ratio::usualCountedRounds, Ratio::Timing::Manual);

} // namespace
