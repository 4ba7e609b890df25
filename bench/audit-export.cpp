// The audit export of the example company's closing with a million voucher rows, as the user runs it: the basis, the tax-program and
// group files, the SIE file with the vouchers and the XML file, packed by the exchange server into the audit file that the user
// names. Against mawk summing by account the rows of the SIE file of the bookkeeping that they came from: the user's own file.

#include "Ratio.h"

#include "Util/Platform/Desktop.h"
#include "Util/Platform/SafeFile.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "closing/model/fixtures/CompanyVouchers.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/backup/ExchangeServerDriver.h"
#include "exchange/exports/ExportCommands.h"
#include "exchange/exports/ExportFiles.h"
#include "exchange/exports/TaxProgramExport.h"
#include "support/ScriptedUser.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int vouchers = 200'000;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

ExampleClosing& Closing()
{
    static ExampleClosing* const closing = [] {
        RegisterLedgerForms();
        static CExchangeServerDriver server;
        server.SetHeaderText(QStringLiteral("Kelvo Vallkor"));
        InstallExchangeServer(&server);
        auto* data = new ExampleClosing;
        data->books.company.KundTyp = CompanyType::LimitedCompany;
        AddCompanyVouchers(data->books, vouchers);
        WriteFileSafely(data->BinPath(u"BlkOLE.bin"), QByteArray(4, 0));
        return data;
    }();
    return *closing;
}

// The SIE file with the vouchers that the package carries, kept beside it.
QString SieFile()
{
    static const QString path = [] {
        const QString copy = Folder().filePath("export.se");
        if (!ExportTaxProgramFile(Closing(), TaxExportScope::Audit, TaxSieFile::WithVouchers) ||
            !QFile::copy(GetTaxExportSieFilePath(Closing()), copy))
            std::abort();
        DeleteTaxGroupExportFiles(Closing());
        return copy;
    }();
    return path;
}

void ExportAudit(benchmark::State& state)
{
    SieFile();
    const QString target = Folder().filePath("559999-0016_1.KTR");
    for (auto _ : state) {
        ScriptedUser user;
        user.Answer(u"OK");
        if (!ExportAuditBasis(Closing(), AuditExportRun::Quiet, target) || !QFile::exists(target))
            return state.SkipWithError("The audit export failed");
    }
    CheckPeakMemory(state, std::numeric_limits<long>::max(), "");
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

const Ratio ratio("audit-export", 3, ExportAudit, SumWithMawk);

} // namespace
