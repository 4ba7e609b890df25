/*
 * Puts the closing's statements into the export folder and then writes a tagged file that names
 * them, each with 1 or 0 for whether it was written. The statements go first because the tagged
 * file needs their results. Names of refused files gather in one FilesNotWritten, from the copies
 * through to the tagged file, and an empty list at the end is what makes the export succeed. Where
 * a write returns no error number, TakeLastWriteError is emptied before it and read after it, so
 * that an older error is not reported.
 */
#include "exchange/exports/GroupExport.h"

#include "Util/PUtil/files/SafeCopy.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "closing/store/BokfData.h"
#include "exchange/exports/ExportFiles.h"
#include "report/statements/function/RRFunkData.h"

namespace {

void WarnUnlessAutomated(QStringView text)
{
    if (!IsAutomationMode())
        PMessageBoxWarning(text);
}

// A statement that the closing lacks is not copied, and is no refusal of the disk.
bool CopyStatement(const CBokfData& data, StatementKind kind, const QString& folder, QStringView name, FilesNotWritten& refused)
{
    const QString source = ResolvePath(data.statements.GetClosingFilePath(kind));
    // A missing source gives false without an entry in refused: the tagged file then says 0, yet
    // the export can still count as complete.
    if (!QFileInfo(source).isFile())
        return false;
    const int error = CopyFileViaTemp(source, folder + name.toString());
    if (error != 0)
        refused.Add(name, error);
    return error == 0;
}

} // namespace

void FilesNotWritten::Add(QStringView name, int systemError)
{
    // Tested before the name is appended, since an empty list is what marks the first failure.
    // Adding A with error 5 and then B with error 9 leaves error at 5.
    if (names.isEmpty())
        error = systemError;
    names.append(name.toString());
}

StatementsWritten CopyStatementFiles(const CBokfData& data, const StatementCopies& copies)
{
    const QString folder = GetExportFolder(data.books);
    // Passes the result through unchanged, so that one expression both warns and sets the flag. It
    // warns for a statement that the closing lacks as well as for one that the disk refused.
    const auto reported = [](bool written, const StatementCopy& copy) {
        if (!written)
            WarnUnlessAutomated(copy.failureText);
        return written;
    };
    StatementsWritten written;
    written.balanceSheet = reported(CopyStatement(data, StatementKind::BalanceSheet, folder, copies.balanceSheet.fileName, written.refused),
                                    copies.balanceSheet);
    written.incomeStatement =
        reported(CopyStatement(data, StatementKind::IncomeStatement, folder, copies.incomeStatement.fileName, written.refused),
                 copies.incomeStatement);
    TakeLastWriteError();
    written.byFunction =
        reported(WriteDefaultRRFunkTemplate(data.statements, folder + copies.byFunction.fileName.toString()), copies.byFunction);
    // Unlike a copy whose source is missing, a false here is listed as refused whatever its cause.
    if (!written.byFunction)
        written.refused.Add(copies.byFunction.fileName, TakeLastWriteError());
    return written;
}

bool WriteGroupExportFiles(const CBokfData& data, Progress* progress, FilesNotWritten* notWritten)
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
    FilesNotWritten refused = statements.refused;
    const QString path = folder + groupExportFileName.toString();
    TakeLastWriteError();
    CSieFile file(SieEncoding::Ansi);
    const auto flag = [](bool written) { return written ? QStringLiteral(" 1") : QStringLiteral(" 0"); };
    // With &= the later records are still tried after a failure, but the result cannot turn true
    // again, so one failed record is enough to abandon the file.
    bool written = file.OpenForWrite(path);
    if (written) {
        written &= WriteExportFileHeader(file, data.books, TaggedExportFile::GroupProgram);
        // The flag belongs to the keyword, as in "BRFIL 1", and the file name goes out beside a 0
        // too.
        written &= file.WriteRecord("BRFIL" + flag(statements.balanceSheet), {groupBalanceSheetFileName.toString()});
        written &= file.WriteRecord("RRFIL" + flag(statements.incomeStatement), {groupIncomeStatementFileName.toString()});
        written &= file.WriteRecord("RRFUNKFIL" + flag(statements.byFunction), {groupFunctionStatementFileName.toString()});
        written &= file.WriteRecord(u"SLUT");
        if (written)
            written = file.CloseFile();
        else
            file.Abort();
    }
    if (!written) {
        refused.Add(groupExportFileName, TakeLastWriteError());
        PMessageBoxWarning(Format(u"Kan ej spara '%s'.", path));
    }
    // Read before the move below, after which the list in refused can no longer be relied on.
    const bool complete = refused.names.isEmpty();
    if (notWritten)
        *notWritten = std::move(refused);
    return complete;
}

QString DescribeGroupFilesNotWritten(const CBokfData& data, const FilesNotWritten& notWritten)
{
    const QString failed = Format(u"Exporten misslyckades. Filerna till Kelvo Rorezu kunde ej sparas i '%s': %s.",
                                  GetExportFolder(data.books), notWritten.names.join(u", "));
    return notWritten.error > 0 ? Format(u"%s\n\n%s", failed, SystemErrorText(notWritten.error)) : failed;
}
