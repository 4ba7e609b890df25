/*
 * Maps special folders to the user's standard locations, and builds the temporary, shipped-data
 * and template paths on top of them. A path turns into its display form and back through one
 * shared prefix replacement, called with its two folders swapped. Both ways of making a temporary
 * folder end in the same ownership check, and give an empty string when it fails. Template lookups
 * combine a user folder with a shipped one, and the user's file wins.
 */
#include "Util/Platform/Folders.h"

#include "Util/Platform/FolderTree.h"
#include "Util/Platform/NativePath.h"

#include <QDir>
#include <QMap>
#include <QStandardPaths>
#include <QStorageInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QStandardPaths::StandardLocation LocationOf(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::Documents: return QStandardPaths::DocumentsLocation;
    case SpecialFolder::Desktop: return QStandardPaths::DesktopLocation;
    case SpecialFolder::AppData: return QStandardPaths::GenericConfigLocation;
    case SpecialFolder::LocalAppData:
    case SpecialFolder::CommonAppData: return QStandardPaths::GenericDataLocation;
    case SpecialFolder::Home: break;
    }
    // Reached by Home, and by a value outside the enumeration.
    return QStandardPaths::HomeLocation;
}

QString DisplayFolder(SpecialFolder folder, QStringView displayName)
{
    return AppendPathWithSlash(displayName.isEmpty() ? GetSpecialFolderDisplayName(folder) : displayName.toString());
}

// A path outside the folder comes back unchanged. With folder "/home/eva/Documents/" (20
// characters) and replacement "Dokument/", "/home/eva/Documents/a.txt" becomes "Dokument/a.txt".
QString ReplaceLeadingFolder(QStringView path, const QString& folder, const QString& replacement)
{
    // The separator is added before comparing so that the folder itself matches without one, while
    // "/home/eva/Documents2" does not match "/home/eva/Documents/".
    if (folder.isEmpty() || replacement.isEmpty() || !AppendPathWithSlash(path).startsWith(folder, Qt::CaseInsensitive))
        return path.toString();
    // For the folder itself without its separator, mid() starts past the end and gives nothing,
    // which leaves just the replacement.
    return replacement + NormalizePath(path).mid(folder.size());
}

bool MakePrivate(const QString& folder)
{
    const QByteArray native = NativePath(folder);
    struct stat status {};
    // The mode is changed only once the entry has proved to be a directory of the effective user;
    // an existing folder with wider rights is narrowed here.
    return lstat(native.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           chmod(native.constData(), S_IRWXU) == 0;
}

// Known also before there is an application object.
const QString& ProgramPath()
{
    // Read once and kept, so later calls give the same path even if the executable is renamed
    // meanwhile.
    static const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return path;
}

} // namespace

QString GetSpecialFolderPath(SpecialFolder folder)
{
    return AppendPathWithSlash(QStandardPaths::writableLocation(LocationOf(folder)));
}

QString GetSpecialFolderDisplayName(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::Documents: return QStringLiteral("Dokument");
    case SpecialFolder::Desktop: return QStringLiteral("Skrivbord");
    default: return GetFileNameOfPath(AppendPath(GetSpecialFolderPath(folder), {}));
    }
}

QString ToDisplayPath(QStringView path, SpecialFolder folder, QStringView displayName)
{
    return ReplaceLeadingFolder(path, GetSpecialFolderPath(folder), DisplayFolder(folder, displayName));
}

// Needs the display name that ToDisplayPath was given; with another one the prefix does not match
// and the text is returned as it stands.
QString FromDisplayPath(QStringView displayPath, SpecialFolder folder, QStringView displayName)
{
    return ReplaceLeadingFolder(displayPath, DisplayFolder(folder, displayName), GetSpecialFolderPath(folder));
}

QString ToDocumentsDisplayPath(QStringView path)
{
    return ToDisplayPath(path, SpecialFolder::Documents);
}

QString GetTempFolder(const char* variable)
{
    // A folder named by the variable is neither created nor checked here. A variable set to
    // nothing counts as unset.
    if (variable && !qEnvironmentVariableIsEmpty(variable))
        return AppendPathWithSlash(qEnvironmentVariable(variable));
    const QString folder = AppendPathWithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation), u"vallkor/tmp");
    return CreateFolderPath(folder) && MakePrivate(folder) ? folder : QString();
}

QString PrivateTempFolderPath(QStringView baseName)
{
    const QString system = qEnvironmentVariableIsEmpty("TMPDIR") ? QStringLiteral("/tmp") : qEnvironmentVariable("TMPDIR");
    // The user's number keeps users of a shared /tmp apart: base "work" and user 1000 give
    // "/tmp/work-1000/".
    return AppendPathWithSlash(system, QStringLiteral("%1-%2").arg(baseName).arg(geteuid()));
}

QString GetPrivateTempFolder(QStringView baseName)
{
    const QString folder = PrivateTempFolderPath(baseName);
    // Made with no rights for others from the start; one that exists must be this user's own folder, and not a link.
    mkdir(NativePath(folder).constData(), S_IRWXU);
    // The result of mkdir is not needed: a folder left from an earlier run makes it fail, and this
    // check decides in either case.
    return MakePrivate(folder) ? folder : QString();
}

QString GetCurrentFolder()
{
    return QDir::currentPath();
}

QString FindCdRomDrive()
{
    // Judged by file system, not by device, so a mounted disc image counts too. The first match
    // wins.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.fileSystemType() == "iso9660" || volume.fileSystemType() == "udf")
            return AppendPathWithSlash(volume.rootPath());
    }
    return {};
}

QString GetProgramFolder()
{
    return GetFolderOfPath(ProgramPath());
}

QString GetProgramFileName()
{
    return GetFileNameOfPath(ProgramPath());
}

QString ShippedDataFolder()
{
    return AppendPathWithSlash(GetParentFolder(GetProgramFolder()), u"share/vallkor");
}

QString ShippedDataPath(QStringView relativePath)
{
    return ResolvePath(AppendPath(ShippedDataFolder(), relativePath));
}

QString UserTemplateFolder()
{
    return AppendPathWithSlash(GetSpecialFolderPath(SpecialFolder::CommonAppData), u"QELT/QELT Vallkor/2021/mall");
}

QString ShippedTemplateFolder()
{
    return AppendPathWithSlash(ShippedDataFolder(), u"mall");
}

QString FindTemplateFile(QStringView name)
{
    if (!IsPlainName(name))
        return {};
    for (const QString& folder : {UserTemplateFolder(), ShippedTemplateFolder()}) {
        // A directory of that name does not count, so the search goes on to the shipped folder.
        if (const QString path = ResolvePath(AppendPath(folder, name)); GetPathStatus(path) == PathStatus::File)
            return path;
    }
    return {};
}

QStringList ListTemplateFiles(QStringView mask)
{
    QMap<QString, QString> byName;
    // The user's files come last because insert replaces an earlier entry: a user's "faktura.txt"
    // takes the place of a shipped "Faktura.txt", as both fold to one key.
    for (const QString& path : ListFiles(ShippedTemplateFolder(), mask) + ListFiles(UserTemplateFolder(), mask))
        byName.insert(GetFileNameOfPath(path).toCaseFolded(), path);
    return byName.values();
}
