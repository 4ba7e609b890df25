#include "Util/PUtil/archive/PBackupEx.h"

#include "Util/PUtil/archive/PDiscBurner.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/PDate.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "Util/Platform/Version.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStorageInfo>

namespace {

constexpr QStringView defaultPrefix = u"VK";
constexpr QStringView backupPathKey = u"BackupPath";

BackupPathDialog* installedDialog = nullptr;
RemovableTest removableTest;

bool IsDefaultPrefix(QStringView name)
{
    return name.compare(defaultPrefix, Qt::CaseInsensitive) == 0;
}

// Whether a file title names a volume after the first of the archive of this name: "Arkiv#2", or "VK2" for the default prefix.
bool IsFurtherVolume(QStringView title, QStringView archiveName)
{
    if (!title.startsWith(archiveName, Qt::CaseInsensitive))
        return false;
    QStringView number = title.mid(archiveName.size());
    if (!IsDefaultPrefix(archiveName)) {
        if (!number.startsWith(u'#'))
            return false;
        number = number.mid(1);
    }
    bool valid = false;
    return std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); }) && number.toInt(&valid) > 1 && valid;
}

bool SystemSaysRemovable(const QString& folder)
{
    const QStorageInfo storage(ResolvePath(folder));
    const QString device = QString::fromLocal8Bit(storage.device()).section(u'/', -1);
    QString disk = device;
    while (!disk.isEmpty() && !QFile::exists(QStringLiteral("/sys/block/") + disk))
        disk.chop(1);
    QFile removable(QStringLiteral("/sys/block/") + disk + QStringLiteral("/removable"));
    return !disk.isEmpty() && removable.open(QIODevice::ReadOnly) && removable.read(1) == "1";
}

} // namespace

BackupPathDialog* InstallBackupPathDialog(BackupPathDialog* dialog)
{
    return std::exchange(installedDialog, dialog);
}

void SetRemovableTest(RemovableTest test)
{
    removableTest = std::move(test);
}

bool IsRemovableFolder(const QString& folder)
{
    return removableTest ? removableTest(folder) : SystemSaysRemovable(folder);
}

CPBackupEx::CPBackupEx(BackupMode mode, quint16 backupType) : CPBackup(mode, defaultPrefix, backupType) {}

QString CPBackupEx::GetFileFilter()
{
    return Format(u"Säkerhetskopior (*.%s)|*.%s||", GetDefaultExtension(), GetDefaultExtension());
}

QString CPBackupEx::GetRestoreTitle()
{
    return QStringLiteral("Välj säkerhetskopia att återställa");
}

QString CPBackupEx::GetBackupTitle()
{
    return QStringLiteral("Välj namn och katalog för säkerhetskopian");
}

QString CPBackupEx::GetDescription()
{
    CPDate today;
    today.SetToday();
    return Format(u"%s %D", ApplicationTitle(), today);
}

QString CPBackupEx::GetNoRoomQuestion()
{
    return QStringLiteral("Utrymme saknas för säkerhetskopian. Frigör mer utrymme eller sätt i en ny disk.");
}

bool CPBackupEx::IsAllowedName(const QString& name)
{
    if (name.contains(u'#')) {
        WarningBox(u"Tecknet '#' är inte tillåtet i filnamnet.");
        return false;
    }
    const QString trimmed = Trimmed(name);
    const bool bad = name.isEmpty() || name.startsWith(u' ') || trimmed == u"." || trimmed == u".." ||
                     std::any_of(name.begin(), name.end(), [](QChar c) { return QStringView(u"<>:\"/\\|*?\t\r\n").contains(c); }) ||
                     IsDefaultPrefix(name);
    if (bad)
        WarningBox(Format(u"Filnamnet %s är inte tillåtet. Välj ett annat.", name));
    return !bad;
}

bool CPBackupEx::SelectBackupPath(bool showDialog)
{
    const bool restore = GetMode() == BackupMode::Restore;
    workingFolder = !archiveFolder.isEmpty() ? archiveFolder : ReadSettingString(backupPathKey, QDir::homePath());
    workingName = restore ? QString() : !archiveName.isEmpty() ? archiveName : GetDescription();
    for (;;) {
        QString path;
        if (ChoosePath(showDialog, path) != 1)
            return false;
        if (restore) {
            const QString file = workingFolder + workingName + u'.' + GetDefaultExtension();
            if (!FileExists(file)) {
                WarningBox(Format(u"Hittar ej filen '%s'", file));
                continue;
            }
            if (!ReadHeaderSafely(file, true))
                continue;
            if (workingName.contains(u'#')) {
                workingName = workingName.section(u'#', 0, 0);
            } else if (workingName.startsWith(defaultPrefix, Qt::CaseInsensitive)) {
                bool number = false;
                if (workingName.mid(defaultPrefix.size()).toInt(&number) > 0 && number)
                    workingName = defaultPrefix.toString();
            }
            break;
        }
        // An archive that the file dialog chose to replace stays until the new one is written whole.
        if (!IsAllowedName(workingName))
            continue;
        // A folder that the user typed and that is not there yet is made, as the writer makes the folder of each volume: only one
        // that cannot be written is refused.
        CreateFolderPath(workingFolder);
        if (IsWriteProtected(workingFolder))
            continue;
        const QString staging = CPDiscBurner::GetRecorderDriveLetter();
        if (showDialog && !CheckTargetFolder(IsBurnToCd() && !staging.isEmpty() ? staging : workingFolder))
            continue;
        break;
    }
    archiveFolder = workingFolder;
    archiveName = workingName;
    // The file dialog has asked before replacing an archive; the writer does not ask again.
    const QString chosen = AppendPath(archiveFolder, MakeVolumeName());
    replaceConfirmed = fromFileDialog && !restore && FileExists(chosen) ? chosen : QString();
    if (GetMode() == BackupMode::Write && !IsBurnToCd())
        WriteSettingString(backupPathKey, archiveFolder);
    // Shift and Ctrl held down while the archive is chosen ask for the rescue read.
    const bool withWindows = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    const Qt::KeyboardModifiers keys = withWindows ? QGuiApplication::queryKeyboardModifiers() : Qt::NoModifier;
    SetSequentialRead(restore && keys.testFlag(Qt::ShiftModifier) && keys.testFlag(Qt::ControlModifier));
    return true;
}

int CPBackupEx::ChoosePath(bool showDialog, QString& path)
{
    fromFileDialog = false;
    if (showDialog && GetMode() != BackupMode::Restore && installedDialog) {
        BackupPathChoice proposal{workingName, workingFolder,
                                  presetTarget == BackupPathChoice::Target::None ? BackupPathChoice::Target::Folder : presetTarget};
        const std::optional<BackupPathChoice> choice = installedDialog->Show(proposal);
        if (!choice)
            return 2;
        workingName = choice->name;
        SetBurnToCd(choice->target == BackupPathChoice::Target::BurnToCd);
        if (choice->target == BackupPathChoice::Target::Mail) {
            SetMode(BackupMode::Mail);
            const QString temporary = qEnvironmentVariable("BACKUPTEMP");
            workingFolder = !temporary.isEmpty() ? temporary : MakeTempFolder();
        } else {
            workingFolder = choice->folder;
        }
        AddTrailingBackslash(workingFolder);
        path = workingFolder + workingName;
    } else if (ChooseFile(path) != 1) {
        return 2;
    }
    const PathParts parts = SplitPath(path);
    workingFolder = parts.folder;
    AddTrailingBackslash(workingFolder);
    workingName = parts.name;
    if (parts.extension.compare(u'.' + GetDefaultExtension(), Qt::CaseInsensitive) != 0)
        workingName += parts.extension;
    return 1;
}

int CPBackupEx::ChooseFile(QString& path)
{
    CreateFolderPath(workingFolder);
    FileRequest request;
    const bool restore = GetMode() == BackupMode::Restore;
    request.kind = restore ? FileRequest::Kind::Open : FileRequest::Kind::Save;
    request.title = restore ? GetRestoreTitle() : GetBackupTitle();
    request.folder = workingFolder;
    request.fileName = workingName;
    request.filter = GetFileFilter();
    request.defaultExtension = GetDefaultExtension();
    const QStringList chosen = ChooseFiles(request);
    if (chosen.isEmpty())
        return 2;
    path = chosen.first();
    fromFileDialog = true;
    return 1;
}

bool CPBackupEx::ReadHeaderSafely(const QString& path, bool reportBadType)
{
    return CheckVolumeFile(path, reportBadType);
}

QString CPBackupEx::AskForVolume(int volume)
{
    const bool restore = GetMode() == BackupMode::Restore;
    const bool removable = IsRemovableFolder(archiveFolder);
    const auto diskPrompt = [&] {
        const QString text = removable ? volume < 0 ? QStringLiteral("Sätt i sista disketten") : Format(u"Sätt i diskett %d", volume)
                                       : MissingVolumeText(volume);
        return PMessageBoxQuestion(text, u"OK;Avbryt", 1, 2) == 1 ? archiveFolder : QString();
    };
    // The first volume asked for again did not fit: asking for the same folder once more without a question would never end.
    const auto fixedPrompt = [&] {
        // A first folder that could not be written ends the run.
        if (volume == 1 && refusedVolume == 1)
            return QString();
        if (volume == 1 && std::exchange(lastVolumeAsked, volume) != volume)
            return archiveFolder;
        return QuestionBox(GetNoRoomQuestion(), BoxButtons::OkCancel) == BoxAnswer::Ok ? archiveFolder : QString();
    };
    // An archive that the user would not have replaced on a fixed disk ends the backup; a removable one may take another disk.
    if (std::exchange(replaceRefused, false) && !removable)
        return {};
    if (volume != lastVolumeAsked) {
        if (restore || (removable && volume == 1)) {
            lastVolumeAsked = volume;
            return archiveFolder;
        }
        return removable ? diskPrompt() : fixedPrompt();
    }
    return removable || restore ? diskPrompt() : fixedPrompt();
}

void CPBackupEx::OnFinished()
{
    if (!quietFinish)
        CPBackup::OnFinished();
}

QString CPBackupEx::MakeVolumeName()
{
    const QString extension = GetDefaultExtension();
    if (GetMode() == BackupMode::Mail && archiveName.isEmpty())
        return Format(u"%s.%s", GetDescription(), extension);
    return VolumeFileName(GetCurrentVolume());
}

QString CPBackupEx::VolumeFileName(int volume)
{
    const QString extension = GetDefaultExtension();
    if (IsDefaultPrefix(archiveName))
        return Format(u"%s%d.%s", archiveName, volume, extension);
    if (volume <= 1)
        return Format(u"%s.%s", archiveName, extension);
    return Format(u"%s#%d.%s", archiveName, volume, extension);
}

// A file of a restore that is not in the archive's folder on a fixed disk: copied to this computer without the files that it goes
// on in. Where the last one is missing, its number is not known; the second one shows how they are named.
QString CPBackupEx::MissingVolumeText(int volume)
{
    QString folder = archiveFolder;
    RemoveTrailingBackslash(folder);
    if (volume < 0)
        return QStringLiteral("Säkerhetskopians sista fil finns inte i mappen '%1'. En säkerhetskopia som inte fick plats i en fil "
                              "fortsätter i fler filer, som '%2'.\n\nLägg alla filer från säkerhetskopieringen i mappen och välj OK, "
                              "eller välj Avbryt.")
            .arg(folder, VolumeFileName(2));
    return QStringLiteral("Filen '%1' av säkerhetskopian finns inte i mappen '%2'.\n\nLägg den i mappen och välj OK, eller välj Avbryt.")
        .arg(VolumeFileName(volume), folder);
}

bool CPBackupEx::CheckTargetFolder(const QString& folder)
{
    if (IsRemovableFolder(folder)) {
        bool asked = false;
        for (const QString& path : ListFiles(folder, QStringLiteral("*.") + GetDefaultExtension())) {
            if (!ReadHeaderSafely(path, false))
                continue;
            if (!asked) {
                asked = true;
                const QString text = Format(u"Katalogen %s innehåller tidigare säkerhetskopior från %s. Ska dessa tas bort innan den nya "
                                            u"säkerhetskopian skapas?",
                                            folder, ApplicationTitle());
                if (QuestionBox(text) != BoxAnswer::Yes)
                    break;
            }
            RemoveAfterSuccess(path);
        }
    }
    const QString existing = AppendPath(folder, MakeVolumeName());
    if (FileExists(existing)) {
        const bool confirmed = IsSamePath(existing, replaceConfirmed);
        if (!confirmed && QuestionBox(Format(u"Filen '%s' finns redan. Ska den ersättas?", existing)) != BoxAnswer::Yes) {
            replaceRefused = true;
            return false;
        }
        // Replaced when the new archive is written whole; until then the old one stays as it is.
        if (ClearReadOnly(existing) != 0) {
            WarningBox(Format(u"Filen '%s' kunde inte tas bort.", existing));
            return false;
        }
        // The old archive may have gone on in further volumes here, whose index a restore of the new one would find and take for its
        // own: they go with it, once the new archive is written whole.
        for (const QString& path : ListFiles(folder, GetVolumeBaseName() + QStringLiteral("*.") + GetDefaultExtension()))
            if (IsFurtherVolume(GetFileTitleOfPath(path), GetVolumeBaseName()))
                RemoveAfterSuccess(path);
    }
    return true;
}

QString CPBackupEx::GetVolumeBaseName()
{
    return archiveName;
}

int CPBackupEx::GetVolumeNumber(const QString& fileTitle)
{
    if (fileTitle.compare(archiveName, Qt::CaseInsensitive) == 0)
        return 1;
    if (const qsizetype hash = fileTitle.indexOf(u'#'); hash >= 0) {
        // "Arkiv kväll#2" is a volume of another archive, though its name begins as this one's.
        if (QStringView(fileTitle).left(hash).compare(archiveName, Qt::CaseInsensitive) != 0)
            return 0;
        bool number = false;
        const int volume = fileTitle.mid(hash + 1).toInt(&number);
        return number ? volume : 0;
    }
    if (IsDefaultPrefix(archiveName) && fileTitle.startsWith(archiveName, Qt::CaseInsensitive)) {
        const QString digits = fileTitle.mid(archiveName.size());
        bool number = false;
        const int volume = digits.toInt(&number);
        return number && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }) ? volume : 0;
    }
    return 0;
}
