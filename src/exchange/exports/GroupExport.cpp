#include "exchange/exports/GroupExport.h"

#include "Util/PUtil/files/SafeCopy.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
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

bool WriteGroupExportFiles(const CBokfData& data)
{
    const QString folder = GetExportFolder(data.books);
    const bool balanceSheet = CopyStatement(data, StatementKind::BalanceSheet, folder + groupBalanceSheetFileName.toString());
    if (!balanceSheet)
        WarnUnlessAutomated(u"Export av Balansräkningsmallen till Kelvo Rorezu misslyckades.");
    const bool incomeStatement = CopyStatement(data, StatementKind::IncomeStatement, folder + groupIncomeStatementFileName.toString());
    if (!incomeStatement)
        WarnUnlessAutomated(u"Export av Resultaträkningsmallen till Kelvo Rorezu misslyckades.");
    const bool byFunction = WriteDefaultRRFunkTemplate(data.statements, folder + groupFunctionStatementFileName.toString());
    if (!byFunction)
        WarnUnlessAutomated(u"Export av funktionsindelad Resultaträkning till Kelvo Rorezu misslyckades.");

    const QString path = folder + groupExportFileName.toString();
    CSieFile file(SieEncoding::Ansi);
    const auto flag = [](bool written) { return written ? QStringLiteral(" 1") : QStringLiteral(" 0"); };
    bool written = file.OpenForWrite(path);
    if (written) {
        written &= WriteExportFileHeader(file, data.books, TaggedExportFile::GroupProgram);
        written &= file.WriteRecord("BRFIL" + flag(balanceSheet), {groupBalanceSheetFileName.toString()});
        written &= file.WriteRecord("RRFIL" + flag(incomeStatement), {groupIncomeStatementFileName.toString()});
        written &= file.WriteRecord("RRFUNKFIL" + flag(byFunction), {groupFunctionStatementFileName.toString()});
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
