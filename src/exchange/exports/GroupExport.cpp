#include "exchange/exports/GroupExport.h"

#include "Util/PUtil/files/SafeCopy.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/BokfData.h"
#include "exchange/exports/ExportFiles.h"
#include "report/statements/function/RRFunkData.h"

namespace {

void WarnUnlessAutomated(QStringView text)
{
    if (!IsAutomationMode())
        PMessageBoxWarning(text);
}

bool CopyStatement(const CBokfData& data, StatementKind kind, const QString& target)
{
    const QString source = ResolvePath(data.statements.GetClosingFilePath(kind));
    return QFileInfo(source).isFile() && CopyFileViaTemp(source, target) == 0;
}

} // namespace

StatementsWritten CopyStatementFiles(const CBokfData& data, const StatementCopies& copies)
{
    const QString folder = GetExportFolder(data.books);
    const auto reported = [](bool written, const StatementCopy& copy) {
        if (!written)
            WarnUnlessAutomated(copy.failureText);
        return written;
    };
    StatementsWritten written;
    written.balanceSheet =
        reported(CopyStatement(data, StatementKind::BalanceSheet, folder + copies.balanceSheet.fileName.toString()), copies.balanceSheet);
    written.incomeStatement = reported(
        CopyStatement(data, StatementKind::IncomeStatement, folder + copies.incomeStatement.fileName.toString()), copies.incomeStatement);
    written.byFunction =
        reported(WriteDefaultRRFunkTemplate(data.statements, folder + copies.byFunction.fileName.toString()), copies.byFunction);
    return written;
}

bool WriteGroupExportFiles(const CBokfData& data, Progress* progress)
{
    const WaitCursor wait;
    if (progress) {
        progress->SetText(u"Export av filer...");
        PumpAbortDlgMessages();
    }
    const QString folder = GetExportFolder(data.books);
    const StatementsWritten statements = CopyStatementFiles(
        data, {{groupBalanceSheetFileName, u"Export av Balansräkningsmallen till Kelvo Rorezu misslyckades."},
               {groupIncomeStatementFileName, u"Export av Resultaträkningsmallen till Kelvo Rorezu misslyckades."},
               {groupFunctionStatementFileName, u"Export av funktionsindelad Resultaträkning till Kelvo Rorezu misslyckades."}});
    const QString path = folder + groupExportFileName.toString();
    CSieFile file(SieEncoding::Ansi);
    const auto flag = [](bool written) { return written ? QStringLiteral(" 1") : QStringLiteral(" 0"); };
    bool written = file.OpenForWrite(path);
    if (written) {
        written &= WriteExportFileHeader(file, data.books, TaggedExportFile::GroupProgram);
        written &= file.WriteRecord("BRFIL" + flag(statements.balanceSheet), {groupBalanceSheetFileName.toString()});
        written &= file.WriteRecord("RRFIL" + flag(statements.incomeStatement), {groupIncomeStatementFileName.toString()});
        written &= file.WriteRecord("RRFUNKFIL" + flag(statements.byFunction), {groupFunctionStatementFileName.toString()});
        written &= file.WriteRecord(u"SLUT");
        if (written)
            written = file.CloseFile();
        else
            file.Abort();
    }
    if (!written)
        PMessageBoxWarning(Format(u"Kan ej spara '%s'.", path));
    return written;
}
