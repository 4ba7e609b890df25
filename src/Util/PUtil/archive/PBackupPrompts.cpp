// The default prompts and decisions of the archive: a warning or a question, then a fixed answer.

#include "Util/PUtil/archive/PBackup.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"

#include <QFileInfo>

namespace {

// Shows the text and hands back the answer that the caller chose, so that a handler below can tell
// the user and decide in one expression. The box itself is not a question: an override that wants
// the user's own answer has to ask for it.
BackupAnswer Warn(const QString& text, BackupAnswer answer)
{
    WarningBox(text);
    return answer;
}

} // namespace

bool CPBackup::OnRestoreWritten(const QString&)
{
    return true;
}

// RestoreArchive empties a module's folder before restoring into it only where this is true. By
// default the files already there stay, except those that a restored file replaces.
bool CPBackup::ClearModuleFolderFirst(const CPModuleInfo&)
{
    return false;
}

// A negative number asks for the last disk, as ReadIndex does when it looks for the index. An
// empty answer means that the user cancelled, and ReadIndex then gives up with -1.
QString CPBackup::AskForVolume(int volume)
{
    const QString text = volume < 0 ? QStringLiteral("Sätt i sista disketten") : Format(u"Sätt i diskett %d", volume);
    return PMessageBoxQuestion(text, u"OK;Avbryt", 1, 2) == 1 ? QStringLiteral("A:\\") : QString();
}

// ReadIndex comes here when the folder held no volume of the archive at all. Where volumes were
// there but none gave the index, it calls AskForVolume directly, so an override can tell the two
// cases apart.
QString CPBackup::RequestVolume(int volume)
{
    return AskForVolume(volume);
}

BackupAnswer CPBackup::OnDuplicateModule()
{
    return Warn(QStringLiteral("Modulen finns redan. Den existerande modulen ersätts."), BackupAnswer::Yes);
}

BackupAnswer CPBackup::OnDuplicateSubmodule()
{
    return Warn(QStringLiteral("Modulen finns redan. Den existerande modulen ersätts."), BackupAnswer::Yes);
}

BackupAnswer CPBackup::OnWriteError()
{
    return Warn(Format(u"Skrivfel. %s", StopText()), BackupAnswer::Abort);
}

BackupAnswer CPBackup::OnReadError(const QString& path)
{
    // Tested before archiveDamaged: MemberDamaged sets the name and throws, and the catch in
    // RestoreArchive then sets archiveDamaged as well, so in the other order the file's name would
    // not be told. Both need an empty path, as CheckVolumeFile passes one for a header it could
    // not read.
    if (path.isEmpty() && !damagedMember.isEmpty())
        return Warn(Format(u"Filen '%s' i säkerhetskopian är skadad och kan inte återställas. %s", damagedMember, StopText()),
                    BackupAnswer::Abort);
    if (path.isEmpty() && archiveDamaged)
        return Warn(Format(u"Säkerhetskopian är avkortad eller skadad och kan inte läsas. %s", StopText()), BackupAnswer::Abort);
    return Warn(Format(u"Läsfel. %s", StopText()), BackupAnswer::Abort);
}

// OpenTargetFile tries the same file again after an answer other than Abort, so an override that
// answers otherwise must let the user end the loop.
BackupAnswer CPBackup::OnOpenError(const QString&)
{
    return Warn(Format(u"Fel vid filöppning. %s", StopText()), BackupAnswer::Abort);
}

BackupAnswer CPBackup::OnFolderMissing(const QString& folder)
{
    return Warn(Format(u"Katalogen %s finns inte.", folder), BackupAnswer::Yes);
}

BackupAnswer CPBackup::OnOutOfMemory()
{
    return Warn(Format(u"Minnesbrist. %s", StopText()), BackupAnswer::Abort);
}

BackupAnswer CPBackup::OnTargetNotEmpty(const QString&)
{
    return Warn(QStringLiteral("Disketten eller katalogen är inte tom."), BackupAnswer::No);
}

void CPBackup::OnTargetWriteProtected(const QString&)
{
    WarningBox(u"Disketten eller katalogen är skrivskyddad.");
}

BackupAnswer CPBackup::OnTargetHasBackup(const QString&)
{
    return Warn(QStringLiteral("Disketten innehåller redan en säkerhetskopia."), BackupAnswer::No);
}

// RestoreSubmoduleFiles asks this for each member that belongs to the submodule. No passes over
// this file and the rest of its submodule; SkipFile passes over this one alone.
BackupAnswer CPBackup::ConfirmRestoreFile(const QString&, const QString&)
{
    return BackupAnswer::Yes;
}

QString CPBackup::GetMailMessage()
{
    // Five characters of code 1, then the path of the current volume: the first argument is the
    // count, the second the character repeated.
    return QString(5, QChar(1)) + AppendPath(volumeFolder, MakeVolumeName());
}

BackupAnswer CPBackup::ConfirmSendMail()
{
    return BackupAnswer::Ok;
}

void CPBackup::OnBadBackupType(quint16)
{
    WarningBox(u"Felaktig backuptyp.");
}

void CPBackup::OnNewerVersion(quint32)
{
    WarningBox(u"Säkerhetskopian är skapad med en senare version av programmet och kan därför inte återställas.");
}

void CPBackup::OnVolumeOfAnotherArchive(const QString& path, const QDateTime& madeAt, const QDateTime& archiveMadeAt)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    WarningBox(Format(u"Filen '%s' hör till en annan säkerhetskopia, gjord %s, än den som återställs, gjord %s. Lägg filerna från "
                      u"samma säkerhetskopiering tillsammans och försök igen.",
                      path, madeAt.toString(format), archiveMadeAt.toString(format)));
}

// No makes RestoreArchive pass over the module and go on with the next; Yes would create the
// folder, and Cancel ends the restore.
BackupAnswer CPBackup::OnModuleFolderMissing(const QString&)
{
    return BackupAnswer::No;
}

BackupAnswer CPBackup::ConfirmRestoreSubmodule(const QString&, const QString&)
{
    return BackupAnswer::Yes;
}

void CPBackup::OnAborted()
{
    WarningBox(StopText());
}

void CPBackup::OnWriteStopped(const QString& reason)
{
    WarningBox(reason + u' ' + StopText());
}

void CPBackup::OnFinished()
{
    if (mode == BackupMode::Restore) {
        InfoBox(u"Återställningen av säkerhetskopian är klar.");
    } else if (volumeFolder.isEmpty() || mode == BackupMode::Mail) {
        // With no folder, or with a backup that is mailed, there is nothing to offer to open.
        // Otherwise the second button, answer 2, opens the folder.
        InfoBox(u"Säkerhetskopiering klar.");
    } else if (PMessageBoxInfo(u"Säkerhetskopiering klar.", u"&OK;&Öppna mapp", 1, 1) == 2) {
        ShellOpenDocument(volumeFolder, OpenFailure::Report, OpenTime::Deferred);
    }
}

void CPBackup::OnBeforeBurn() {}

void CPBackup::OnBurnFailed()
{
    WarningBox(u"Säkerhetskopieringen misslyckades eftersom det inte gick att bränna till cd-skiva.");
}

bool CPBackup::OnProgress(const QString&, const QString&, const QString&, const QString&, quint64, quint64)
{
    return true;
}

QString CPBackup::MakeVolumeName()
{
    // Base name "VK" and volume 2 give "VK2.PBU". GetVolumeNumber reads the number back out of
    // such a name, so an override of one needs a matching override of the other.
    return Format(u"%s%d.%s", GetVolumeBaseName(), currentVolume, GetDefaultExtension());
}

QString CPBackup::GetDefaultExtension()
{
    return QStringLiteral("PBU");
}

bool CPBackup::CheckTargetFolder(const QString& folder)
{
    WaitCursor wait;
    const QStringList archives = ListFiles(folder, GetVolumeBaseName() + QStringLiteral("*.") + GetDefaultExtension());
    if (!archives.isEmpty()) {
        if (OnTargetHasBackup(folder) != BackupAnswer::Yes)
            return false;
        // Not deleted here, so that the earlier archives are still there if the new backup fails.
        for (const QString& path : archives)
            RemoveAfterSuccess(path);
        return true;
    }
    const bool empty = ListFiles(folder).isEmpty() && ListFolders(folder).isEmpty();
    return empty || OnTargetNotEmpty(folder) == BackupAnswer::Yes;
}

QString CPBackup::SubmoduleFolder(const CPModuleInfo& module, const QString&)
{
    return module.folder;
}

// Applied before the membership and stored-name checks, so these judge the name returned here and
// not the one in the archive.
QString CPBackup::MapRestorePath(const QString& storedName)
{
    return storedName;
}

void CPBackup::OnSubmoduleRestored(const QString&, const QString&) {}

// One false answer leaves out the whole submodule: its temporaries are deleted and
// OnSubmoduleLeftOut is told the names.
bool CPBackup::IsMemberOfSubmodule(const QString&, const QString&, const QString&)
{
    return true;
}

void CPBackup::OnSubmoduleLeftOut(const QString&, const QString& submoduleName, const QStringList& passedOverNames)
{
    WarningBox(Format(u"'%s' återställs inte, eftersom dessa filer inte kan återställas där de hör hemma:\n%s", submoduleName,
                      passedOverNames.join(u'\n')));
}

bool CPBackup::IncludeSubmodule(const QString&, const QString&)
{
    return true;
}

// Asked only when a volume's type differs from the archive's own, so by default no other type is
// read.
bool CPBackup::AcceptBackupType(quint16, quint16)
{
    return false;
}

QString CPBackup::GetVolumeBaseName()
{
    return volumeBaseName;
}

int CPBackup::GetVolumeNumber(const QString& fileTitle)
{
    const QString base = GetVolumeBaseName();
    if (!fileTitle.startsWith(base, Qt::CaseInsensitive))
        return 0;
    bool number = false;
    const int volume = fileTitle.mid(base.size()).toInt(&number);
    // Zero means no volume of this archive. With the base "VK", "vk12" gives 12, while "VK", "VK0"
    // and "VKx" give 0.
    return number && volume > 0 ? volume : 0;
}

bool CPBackup::CanSpanVolumes()
{
    return true;
}

bool CPBackup::IsWriteProtected(const QString& folder)
{
    // A marker by this name, empty, that a killed backup left, is removed; no other program's file has it.
    const QString marker = ResolvePath(AppendPath(folder, u"~Q~E~L~T.~~~"));
    // QFileInfo also gives size 0 for a file that does not exist, so the size alone proves
    // nothing. The minute spares a marker that a running backup has just made.
    if (QFileInfo(marker).size() == 0 && IsStaleFileOfOurs(marker, std::chrono::minutes(1)))
        QFile::remove(marker);
    // Tried under a name of its own each time, so that neither a leftover nor another backup that tries the same folder stands in the way.
    if (CanCreateFileIn(folder))
        return false;
    OnTargetWriteProtected(folder);
    return true;
}
