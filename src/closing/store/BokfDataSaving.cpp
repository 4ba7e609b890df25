// Saving the open closing: the data file, and then the side files.

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/LegacyTable.h"
#include "closing/store/BokfData.h"
#include "closing/store/ClosingFields.h"
#include "closing/store/PreviousOpeningFile.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"
#include "report/statements/StatementFile.h"

#include <QScopedValueRollback>

namespace {

// Why the last write failed, such as a full disk, as a sentence. Empty when no write did.
QString WriteErrorReason()
{
    const int error = TakeLastWriteError();
    return error != 0 ? SystemErrorText(error) : QString();
}

bool Fail(QStringView message, const QString& knownReason = {})
{
    const QString writeReason = WriteErrorReason();
    const QString reason = knownReason.isEmpty() ? writeReason : knownReason;
    PMessageBoxWarning(reason.isEmpty() ? message.toString() : message.toString() + QStringLiteral("\n\n") + reason);
    return false;
}

} // namespace

bool CBokfData::IsModified() const
{
    return books.closing.IsModified() || (oleAppendices && oleAppendices->IsModified());
}

bool CBokfData::SaveChanges()
{
    if (!books.closing.isOpen || books.closing.IsReadOnly())
        return true;
    if ((IsModified() || report->IsDataModified()) && CheckFolderForSave() == CBaseBokfData::FolderCheck::Refused)
        return false;
    // The report's file is of the same save as the others: a save cut short leaves both as they were, or both as it wrote them.
    ReplaceGroup group(CStandardGetBin(books.closing).GetBinPath({}));
    const bool modified = IsModified();
    if (modified && !Save(CStandardGetBin(books.closing)))
        return false;
    if (!report->SaveIfModified() || !CommitSave(group))
        return false;
    if (modified) {
        books.closing.SetModified(false);
        AfterSave();
    }
    return true;
}

bool CBokfData::Save()
{
    if (books.closing.isOpen)
        switch (CheckFolderForSave()) {
        case CBaseBokfData::FolderCheck::InPlace: break;
        case CBaseBokfData::FolderCheck::MadeAgain:
            // The report's file too, which this save does not write otherwise.
            return SaveChanges();
        case CBaseBokfData::FolderCheck::Refused: return false;
        }
    ReplaceGroup group(CStandardGetBin(books.closing).GetBinPath({}));
    if (!Save(CStandardGetBin(books.closing)) || !CommitSave(group))
        return false;
    AfterSave();
    return true;
}

CBaseBokfData::FolderCheck CBokfData::CheckFolderForSave()
{
    const CBaseBokfData::FolderCheck check = books.closing.CheckClosingFolder();
    if (check == CBaseBokfData::FolderCheck::MadeAgain) {
        books.closing.SetModified();
        if (CReportDoc* doc = report->GetDataDoc())
            doc->MarkFileModified();
    }
    return check;
}

void CBokfData::AfterSave()
{
    if (loadedVersion != noVersion && loadedVersion < currentFormatVersion) {
        // The closing is on disk in the current format, so what it was converted from may go.
        DeleteLegacyTables(books.closing);
        if (olderFormats)
            olderFormats->OnSaved(*this);
    }
}

bool CBokfData::Save(const IGetBinDir& folder)
{
    // A timer can ask for a save while a message of this one is shown.
    if (saveInProgress || !books.closing.isOpen)
        return false;
    const QScopedValueRollback saving(saveInProgress, true);
    TakeLastWriteError();
    if (!CreateFolderPath(folder.GetBinPath({})))
        return Fail(u"Kan inte skapa BIN-katalog.");
    // Every file of the save takes its place at once, or none does: a closing is never made of two saves.
    ReplaceGroup group(folder.GetBinPath({}));
    if (!SaveDataFile(folder, group))
        return false;
    const bool sideFilesSaved = SaveSideFiles(folder);
    return (!oleAppendices || oleAppendices->Save(folder)) && sideFilesSaved && CommitSave(group);
}

bool CBokfData::CommitSave(ReplaceGroup& group)
{
    const int error = group.Commit();
    if (error == 0)
        return true;
    if (const auto& [from, to] = group.FailedRename(); !from.isEmpty())
        return Fail(Format(u"Kan ej döpa om '%s' till '%s'", from, to));
    return Fail(u"Sparandet genomfördes ej korrekt.", SystemErrorText(error));
}

// The new file has a known name, so that the user can be told where the data lies when only the last step fails.
bool CBokfData::SaveDataFile(const IGetBinDir& folder, ReplaceGroup& group)
{
    const QString path = folder.GetBinPath(closingDataFileName.toString());
    const QString newPath = folder.GetBinPath("~BlkData.tmp");
    CPWriteFile file;
    if (!file.Open(newPath))
        return Fail(Format(u"Sparandet misslyckades. Kan inte skapa '%s'.", newPath));
    if (!WriteData(file))
        file.SetError();
    const QString reason = file.GetErrorReason();
    if (!file.Close())
        return Fail(u"Sparandet genomfördes ej korrekt.", reason.isEmpty() ? file.GetErrorReason() : reason);
    group.Add(newPath, path);
    return true;
}

bool CBokfData::SaveSideFiles(const IGetBinDir& folder)
{
    QStringList failed;
    // A file that was not read whole is worth more than what was read of it.
    const auto isKept = [this](const QString& name) { return damagedSideFiles.contains(name, Qt::CaseInsensitive); };
    for (const StatementTree* statement : {&statements.balanceSheet, &statements.incomeStatement}) {
        // Written also when empty: the opening takes a missing one for a lost one. One that could not be read is among the kept.
        const QString name = GetFileNameOfPath(statements.GetClosingFilePath(statement->GetKind()));
        const QString path = folder.GetBinPath(name);
        if (!isKept(name) && !WriteStatementFile(*statement, path))
            failed.append(path);
    }
    if (const QString path = folder.GetBinPath(distributionKeysFileName.toString());
        !isKept(distributionKeysFileName.toString()) && !books.distributionKeys.Write(path, books.closing))
        failed.append(path);
    if (const QString path = folder.GetBinPath(controlBalanceFileName.toString());
        !isKept(controlBalanceFileName.toString()) && !controlBalance.WriteControlBalanceData(path))
        failed.append(path);
    if (const QString path = folder.GetBinPath(previousOpeningFileName.toString());
        !isKept(previousOpeningFileName.toString()) && !WritePreviousOpeningBalances(books, path))
        failed.append(path);
    if (failed.isEmpty())
        return true;
    const QString reason = WriteErrorReason();
    PMessageBoxWarning(Format(u"Sparandet genomfördes ej korrekt.%s\n\nKan ej spara '%s'.",
                              reason.isEmpty() ? QString() : QString(u' ' + reason), failed.join("', '")));
    return false;
}

bool CBokfData::WriteData(CPCacheFile& file)
{
    if (!books.closing.isOpen)
        return false;
    const WaitCursor waitCursor;
    // What is saved is what the next open computes.
    blocks.RecalculateStaleBlocks();
    file.SetWriteCache();
    file.SetFormatVersion(currentFormatVersion);
    file.WriteString16(closingFileMagic);
    file.WriteInt32(currentFormatVersion);
    file.WriteInt32(books.company.IsStandalone() ? 1 : 0);
    FieldWriter fields(file);
    TransferFields(fields, books.closing);

    return books.accounts.Write(file) && books.transactions.Write(file) && books.importedVouchers.Write(file) &&
           books.appendixActions.Write(file) && books.generalActions.Write(file) && books.annualReportActions.Write(file) &&
           appendixTree.WriteNodes(file) && blocks.WriteBlocks(file) && books.company.Save(file) && WriteDoneMarks(file, doneMarks);
}
