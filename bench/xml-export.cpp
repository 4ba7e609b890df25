// The export to the tax, group-consolidation and analysis programs of the example company's closing with a million voucher rows, as
// the user runs it: the tax-program file, the SIE file with the vouchers and the group files, and the XML file that holds them, to the
// file that the user chooses. Against mawk summing by account the rows of the SIE file of the bookkeeping that they came from: the
// user's own file. Fails when the export takes the process above 1.3 times the memory that the open closing holds.

#include "Ratio.h"

#include "Util/Platform/Desktop.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "closing/model/fixtures/CompanyVouchers.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/exports/ExportCommands.h"
#include "exchange/exports/ExportFiles.h"
#include "exchange/exports/TaxProgramExport.h"
#include "support/ScriptedUser.h"

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

constexpr int vouchers = 200'000;
constexpr double mostOfTheClosing = 1.3;

// A field of /proc/self/status in kilobytes: "VmRSS" what the process holds now, "VmHWM" its peak.
long StatusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ':'))
            return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

// Starts the process's peak afresh at what it holds now.
void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The memory that the open closing holds, taken once it is made.
long closingKilobytes = 0;

ExampleClosing& Closing()
{
    static ExampleClosing* const closing = [] {
        RegisterLedgerForms();
        auto* data = new ExampleClosing;
        data->books.company.KundTyp = CompanyType::LimitedCompany;
        AddCompanyVouchers(data->books, vouchers);
        closingKilobytes = StatusKilobytes("VmRSS");
        return data;
    }();
    return *closing;
}

bool Export(const QString& target)
{
    ScriptedUser user;
    user.Pick(target).Answer(u"OK").Answer(u"OK");
    return ExportToTaxGroupAnalysis(Closing(), TaxSieFile::WithVouchers, target);
}

// The SIE file with the vouchers that the export writes and carries in the XML file, kept beside it.
QString SieFile()
{
    static const QString path = [] {
        const QString copy = Folder().filePath("export.se");
        if (!ExportTaxProgramFile(Closing(), TaxExportScope::OtherPrograms, TaxSieFile::WithVouchers) ||
            !QFile::copy(GetTaxExportSieFilePath(Closing()), copy))
            std::abort();
        DeleteTaxGroupExportFiles(Closing());
        return copy;
    }();
    return path;
}

void ExportXml(benchmark::State& state)
{
    SieFile();
    const QString target = Folder().filePath("export.xml");
    ResetPeakMemory();
    for (auto _ : state) {
        if (!Export(target))
            return state.SkipWithError("The export failed");
    }
    const long peak = StatusKilobytes("VmHWM");
    state.counters["closing MB"] = double(closingKilobytes) / 1000;
    state.counters["peak MB"] = double(peak) / 1000;
    if (peak > mostOfTheClosing * double(closingKilobytes))
        ExceedsMemory("The export took too much memory", peak);
}

// The SIE file of the bookkeeping that the rows came from, with their objects, dates and texts.
QString UserFile()
{
    static const QString path = [] {
        const QString written = Folder().filePath("bokforing.se");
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
    for (auto _ : state) {
        if (!RunAndWait(GetRegisteredProgramPath(u"mawk"), arguments, std::chrono::minutes(1)).Succeeded())
            return state.SkipWithError("mawk did not run");
    }
}

const Ratio ratio("xml-export", 3, ExportXml, SumWithMawk);

} // namespace
