#include "exchange/exports/ExportCommands.h"

#include "Util/PUtil/files/SafeCopy.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "closing/store/BokfData.h"
#include "exchange/backup/Backup.h"
#include "exchange/backup/ExchangeServer.h"
#include "exchange/exports/ActionListsXml.h"
#include "exchange/exports/AuditBasis.h"
#include "exchange/exports/ExportFiles.h"
#include "exchange/exports/GroupExport.h"
#include "exchange/exports/TaxProgramExport.h"
#include "exchange/exports/XmlExport.h"
#include "exchange/server/DVXExchange2.h"
#include "exchange/sie/ExpSIE.h"

#include <QDir>

#include <optional>

namespace {

void StampToday(CBokfData& data, EventStamp& stamp)
{
    stamp.when = CPDate().ToString(DateStyle::FullYear, u'-');
    stamp.who = data.books.startData.Signatur;
    data.books.closing.SetModified();
}

constexpr QStringView auditFailureText = u"Exporten till Kelvo Dudera misslyckades.";

// The audit basis is packed by the exchange server, the program's own module beside it. Without the module nothing can be made: the
// user is told why before a page is closed or a file is chosen.
bool AuditPackerAvailable()
{
    IExchangeServer* server = GetExchangeServer();
    if (server && server->IsAvailable())
        return true;
    PMessageBoxWarning(Format(u"%s\n\nProgrammets modul för att packa revisionsunderlaget (%s) saknas i programmets katalog. Installera om "
                              u"Kelvo Vallkor.",
                              auditFailureText, dvxExchangeModuleName));
    return false;
}

// Standalone, the user names the packed file; empty when the user cancels.
QString ChooseAuditFile(const CBokfData& data)
{
    const Books& books = data.books;
    QString path = AppendPathWithSlash(books.settings.GetSieFolder(SieFolder::Default)) +
                   Format(u"%s_%D_1.KTR", books.closing.GetOrgNumber(), books.closing.ThisYear().end);
    do {
        path = ChooseFileToSave(u"Export till Kelvo Dudera", u"Revisionsfil (*.KTR)|*.KTR|Alla filer (*.*)|*.*", path, u"KTR");
        if (path.isEmpty())
            return {};
    } while (!CheckAuditFileName(path));
    return path;
}

// Writes every file that the audit file holds into the export folder. A failed basis, tax-program or group file stops the export.
bool WriteAuditExportFiles(CBokfData& data)
{
    // The appendices go out as they would show when opened, also those computed before the last booking.
    data.blocks.RecalculateStaleBlocks();
    // They are packed into the audit file and deleted again: the packed file is the one that waits for the disk.
    const ScratchFolder scratch(GetExportFolder(data.books));
    Progress progress(u"Förbereder export ...");
    progress.HideCancelButton();
    progress.SetText(u"Export till Kelvo Dudera...");
    // A basis that could not be written whole would be packed as if it were the closing; the user has been told why.
    if (!WriteAuditBasisFiles(data, &progress))
        return false;
    PumpAbortDlgMessages();
    if (!ExportTaxProgramFile(data, TaxExportScope::Audit, TaxSieFile::Balances, &progress))
        return false;
    PumpAbortDlgMessages();
    // The XML file that the audit file holds takes its statements from these; without them they would be packed empty.
    if (FilesNotWritten groupFiles; !WriteGroupExportFiles(data, &progress, &groupFiles)) {
        DeleteTaxGroupExportFiles(data);
        PMessageBoxWarning(DescribeGroupFilesNotWritten(data, groupFiles));
        return false;
    }
    PumpAbortDlgMessages();
    if (data.books.importedVouchers.GetCount() > 0 || data.books.transactions.GetCount() > 0)
        CExpSIE(data.books)
            .WriteFile(GetExportFolder(data.books) + GetAuditFileName(data.books, AuditFile::Sie), SieExportKind::BalancesAndVouchers);
    WriteAppendixActionsXml(data);
    WriteActionListsXml(data);
    PumpAbortDlgMessages();
    const bool written = WriteXmlExport(data, XmlExportVariant::Audit) == XmlExportResult::Written;
    DeleteTaxGroupExportFiles(data);
    return written;
}

// Replaces the target in one step; an old file of that name stays as it was when the move fails, and the packed file goes, as
// the next export would otherwise ask whether to replace it. Answers 0 or why the move failed.
int MovePackedFile(const QString& source, const QString& target)
{
    if (IsSamePath(source, target))
        return 0;
    const int error = MoveFileViaTemp(source, target);
    if (error != 0)
        DeleteFileChecked(source);
    return error;
}

} // namespace

void ExportToOtherPrograms(CBokfData& data, const QString& path, const ExportWindows& windows)
{
    if (windows.saveOpenClosing && !windows.saveOpenClosing())
        return;
    if (!data.books.closing.isOpen || !ConfirmUnbalancedTransactions(data.books, {.showClosingCheck = windows.showClosingCheck}))
        return;
    if (ExportToTaxGroupAnalysis(data, TaxSieFile::WithVouchers, path) && !IsAutomationMode())
        PMessageBoxInfo(u"Exporten är klar");
}

bool ExportToTaxGroupAnalysis(CBokfData& data, TaxSieFile sie, const QString& path)
{
    if (!data.books.closing.isOpen)
        return false;
    // The appendices go out as they would show when opened, also those computed before the last booking.
    data.blocks.RecalculateStaleBlocks();
    // The writers lay their pages out on the print engine's own page, so no printer needs to be prepared for them.
    std::optional<Progress> progress(std::in_place, u"Förbereder export ...");
    progress->HideCancelButton();
    progress->SetText(u"Export till andra program...");
    PumpAbortDlgMessages();
    bool exported = false;
    FilesNotWritten groupFiles;
    {
        // The XML file carries these files, which are deleted below: the user's file is the one that waits for the disk.
        const ScratchFolder scratch(GetExportFolder(data.books));
        exported = ExportTaxProgramFile(data, TaxExportScope::OtherPrograms, sie, &*progress);
        if (exported) {
            PumpAbortDlgMessages();
            // Without them the file's statements would go out empty, so no file is written and an old one stays as it was.
            exported = WriteGroupExportFiles(data, &*progress, &groupFiles);
            PumpAbortDlgMessages();
        }
    }
    progress.reset();
    if (!groupFiles.names.isEmpty())
        PMessageBoxWarning(DescribeGroupFilesNotWritten(data, groupFiles));
    if (exported)
        exported = WriteXmlExport(data, XmlExportVariant::OtherPrograms, path) == XmlExportResult::Written;
    DeleteTaxGroupExportFiles(data);
    if (exported)
        StampToday(data, data.books.closing.eventStamps.exportedToPrograms);
    return exported;
}

bool ExportAuditBasis(CBokfData& data, AuditExportRun run, const QString& path, const ExportWindows& windows)
{
    const WaitCursor wait;
    if (!data.books.closing.isOpen || !AuditPackerAvailable())
        return false;
    if (windows.closePages && !windows.closePages())
        return false;
    if (!data.books.closing.isOpen)
        return false;
    const bool standalone = data.books.startData.IsStandalone();
    QString target = path;
    if (run == AuditExportRun::Interactive && standalone && target.isEmpty()) {
        target = ChooseAuditFile(data);
        if (target.isEmpty())
            return false;
    }
    const bool written = WriteAuditExportFiles(data);
    // With a target the server packs into the export folder, and the file is moved from there: the server takes a folder.
    QString packedFolder = target.isEmpty() ? QString() : GetExportFolder(data.books);
    bool exported = written && SendAuditBasisToExchangeServer(data, packedFolder);
    const QString packed = AppendPath(packedFolder, GetPackedAuditFileName(data));
    int moveError = 0;
    if (exported && !target.isEmpty()) {
        moveError = MovePackedFile(packed, target);
        exported = moveError == 0;
        // The folder that the user chose is the one to propose for the next send, receipt or backup: the export folder, where the
        // server packed it, holds the file no longer.
        if (exported && !IsAutomationMode())
            CBackup::SetLastDiskPath(GetFolderOfPath(target));
    }
    DeleteAuditExportFiles(data);
    if (!exported) {
        // A place that cannot take the file, as a full disk, is named: the basis itself was made.
        if (written)
            PMessageBoxWarning(moveError > 0 ? Format(u"%s\n\n%s", auditFailureText, SystemErrorText(moveError))
                                             : auditFailureText.toString());
        return false;
    }
    if (run == AuditExportRun::Interactive && standalone) {
        const FiscalYear& year = data.books.closing.ThisYear();
        PMessageBoxInfo(Format(u"Filen '%s' innehållande revisionsunderlaget för räkenskapsåret '%D-%D' är nu klar att användas/skickas.",
                               target, year.start, year.end));
    }
    StampToday(data, data.books.closing.eventStamps.auditBasisExported);
    return true;
}

QString GetPackedAuditFileName(const CBokfData& data)
{
    const CBaseBokfData& closing = data.books.closing;
    return (data.books.startData.IsStandalone() ? closing.GetOrgNumber() : closing.GetCustomerNumber()) + QStringLiteral("_1.KTR");
}

bool SendAuditBasisToExchangeServer(const CBokfData& data, QString& folder)
{
    IExchangeServer* server = GetExchangeServer();
    if (!server)
        return false;
    const CBaseBokfData& closing = data.books.closing;
    const FiscalYear& year = closing.ThisYear();
    const bool standalone = data.books.startData.IsStandalone();
    const RevisionRequest request{
        .customerNumber = closing.GetCustomerNumber(),
        .companyName = data.books.company.FtgNamn.GetText(),
        .orgNumber = closing.GetOrgNumber(),
        .fiscalYear = year.start.ToStringFullYear(u'-').remove(u'-') + u'-' + year.end.ToStringFullYear(u'-').remove(u'-'),
        // The export folder's parent, which the server looks into for "SIE-Lager", whatever the company's folder is named.
        .dataFolder = GetParentFolder(GetExportFolder(data.books)),
        .savePath = folder,
        .standalone = standalone,
        .embedded = standalone || IsAutomationMode() || !folder.isEmpty()};
    server->SetHeaderText(QStringLiteral("Kelvo Vallkor"));
    const std::optional<QString> packedIn = server->SendRevisionUtanDVX(request);
    if (!packedIn)
        return false;
    // Where the packed file stays, that folder is the next proposal; one given by the caller is only where the file waits for its move.
    if (!IsAutomationMode() && folder.isEmpty())
        CBackup::SetLastDiskPath(*packedIn);
    folder = *packedIn;
    return true;
}

bool CheckAuditFileName(const QString& path)
{
    if (GetFileNameOfPath(path).contains(u'_'))
        return true;
    PMessageBoxWarning(Format(
        u"Filnamnet '%s' är inte godkänt för revisionsexport. Filnamnet måste vara av formen 'namn_x' där x är filnummret, vanligtvis 1.",
        path));
    return false;
}

void DeleteTaxGroupExportFiles(const CBokfData& data)
{
    const QString folder = GetExportFolder(data.books);
    const QString title = GetTaxExportTitle(data.books);
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (name.startsWith(title + u'.', Qt::CaseInsensitive))
            dir.remove(name);
    }
    for (const QStringView name :
         {groupExportFileName, groupBalanceSheetFileName, groupIncomeStatementFileName, groupFunctionStatementFileName})
        dir.remove(name.toString());
}

void DeleteAuditExportFiles(const CBokfData& data)
{
    const QString folder = GetExportFolder(data.books);
    QDir dir(folder);
    for (const AuditFile file : {AuditFile::BasisFile, AuditFile::PageContainer, AuditFile::Sie, AuditFile::Embedded,
                                 AuditFile::BalanceSheet, AuditFile::IncomeStatement, AuditFile::ByFunction})
        dir.remove(GetAuditFileName(data.books, file));
    dir.remove(appendixActionsFileName.toString());
    dir.remove(actionListsFileName.toString());
    if (const QString xml = GetXmlExportFileName(data, XmlExportVariant::Audit); !xml.isEmpty())
        QFile::remove(xml);
    DeleteFolderWithContents(folder + linkedDocumentFolder.toString());
    RemoveEmptyFolderTree(folder);

    // What the audit program's data component leaves behind, unless another program has it open.
    const QString dvxFolder = AppendPathWithSlash(data.books.startData.DataFolder.GetText(), u"DVXData");
    if (data.books.startData.DataFolder.GetText().isEmpty() || GetPathStatus(dvxFolder) != PathStatus::Folder)
        return;
    FileLock lock;
    if (lock.TryLock(dvxFolder + QStringLiteral("DVXData.lck")) != FileLock::Result::Locked)
        return;
    static constexpr QStringView dataFiles[] = {u"Filer.dbf",  u"Filer.dbt",   u"Filer.mdx",   u"Konton.dbf", u"Konton.mdx", u"Krader.dbf",
                                                u"Krader.dbt", u"Krader.mdx",  u"Objekt.dbf",  u"Objekt.dbt", u"Objekt.mdx", u"Rakar.dbf",
                                                u"Rakar.mdx",  u"DVXData.ver", u"Saldon.dbf",  u"Saldon.mdx", u"Verif.dbf",  u"Verif.dbt",
                                                u"Verif.mdx",  u"Version.dbf", u"Version.dbt", u"Version.mdx"};
    for (const QStringView name : dataFiles)
        QFile::remove(dvxFolder + name.toString());
    lock.UnlockAndDelete();
    QDir().rmdir(dvxFolder);
}
