#include "exchange/links/ProgramLink.h"

#include "Util/PUtil/values/POrgNo.h"
#include "closing/store/BokfData.h"
#include "exchange/links/AccountingPrograms.h"
#include "exchange/links/ClientManager.h"
#include "exchange/links/PallasAPI.h"
#include "exchange/links/TorvikDde.h"
#include "exchange/links/VallkorTorvAPI.h"

namespace {

QString YearText(const Books& books)
{
    return books.closing.ThisYear().start.ToString();
}

} // namespace

bool TorvikKitHasOpenEx2(const Books& books)
{
    if (books.startData.IsStandalone() && !IsTorvikInstalled())
        return false;
    const CVallkorTorvAPI kit(books, {}, false);
    return kit.HasExtendedOpen();
}

AccountingProgramLink::AccountingProgramLink(CBokfData& closing) : data(closing) {}

bool AccountingProgramLink::IsInstalled(AccountingProgram program) const
{
    switch (program) {
    case AccountingProgram::Torvik: return IsTorvikInstalled();
    case AccountingProgram::Pallas: return IsPallasInstalled();
    case AccountingProgram::SieFiles: return false;
    }
    return false;
}

std::optional<SieFiles> AccountingProgramLink::ExportSieFiles(AccountingProgram program, const CPDate& date, const QString& orgNumber)
{
    const Books& books = data.books;
    if (!books.startData.IsStandalone() && !CheckBureauAccountingAccess(books, program, true))
        return std::nullopt;
    SieFiles files;
    if (program == AccountingProgram::Pallas) {
        CPallasAPI pallas(books);
        if (!pallas.FetchSieFiles(files.balances, files.vouchers, date.ToString()))
            return std::nullopt;
        return files;
    }
    QString programPath, company;
    if (books.startData.IsStandalone() && !StartAccountingProgram(books, orgNumber, programPath, company))
        return std::nullopt;
    if (!FetchSieFilesFromTorvik(books, programPath, company, files.balances, files.vouchers, date.ToString(), orgNumber))
        return std::nullopt;
    return files;
}

bool AccountingProgramLink::NeedsManualImport(AccountingProgram program) const
{
    return program == AccountingProgram::Torvik && TorvikKitHasOpenEx2(data.books);
}

bool AccountingProgramLink::ImportOrders(AccountingProgram program, const QString& path, int voucherCount)
{
    const Books& books = data.books;
    if (!books.startData.IsStandalone() && !CheckBureauAccountingAccess(books, program, false))
        return false;
    if (program == AccountingProgram::Pallas) {
        CPallasAPI pallas(books);
        return pallas.ExportClosingTransactions(path, books.closing.ThisYear().end.ToString(), voucherCount);
    }
    const QString orgNumber = CPOrgNo(books.closing.GetOrgNumber()).ToText();
    QString programPath, company;
    if (!StartAccountingProgram(books, orgNumber, programPath, company))
        return false;
    return ImportSieIntoTorvik(programPath, path, company, YearText(books), orgNumber) != 0;
}
