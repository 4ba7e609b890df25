/*
 * Handles paths written in Windows style on a file system that tells upper from lower case.
 * Backslashes become slashes, and ResolvePath replaces names by the spelling found on disk. Status
 * checks and listings go through ResolvePath first, while joining, splitting and name checks work
 * on the text alone. A relative path is not tied to the working folder: it resolves to the empty
 * text, so status checks and listings find nothing for it.
 */
#include "Util/Platform/Paths.h"

#include "Util/Platform/NativePath.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>

#include <dirent.h>

namespace {

constexpr QChar separator = u'/';
constexpr qsizetype maxFileNameBytes = 255;

bool IsSeparator(QChar character)
{
    return character == u'/' || character == u'\\';
}

// lstat does not follow links, so a link whose target is missing still exists here.
bool EntryExists(const QString& path)
{
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0;
}

std::atomic<int> caseBlindLookups = 0;

// The name as the folder spells it, nothing when it has no such name in any letter case. Of several spellings, the first in the
// order of their characters.
std::optional<QString> SpellingIn(const QString& folder, const QString& name)
{
    // An empty name comes from a doubled or trailing separator and stays as it is. An exact match
    // spares the listing of the folder.
    if (name.isEmpty() || EntryExists(folder + name))
        return name;
    ++caseBlindLookups;
    DIR* const entries = opendir(QFile::encodeName(folder).constData());
    if (!entries)
        return std::nullopt;
    std::optional<QString> spelling;
    while (const dirent* entry = readdir(entries)) {
        const QString entryName = QFile::decodeName(entry->d_name);
        if (entryName.compare(name, Qt::CaseInsensitive) == 0 && (!spelling || entryName < *spelling))
            spelling = entryName;
    }
    closedir(entries);
    return spelling;
}

// Free of dots and, as far as it exists, of links; with a trailing separator.
QString CanonicalFolder(QStringView path)
{
    QString existing = QDir::cleanPath(IsAbsolutePath(path) ? ResolvePath(path) : NormalizePath(path));
    if (!IsAbsolutePath(existing))
        return AppendPathWithSlash(existing.toCaseFolded());
    QString missing;
    // Names that do not exist have no spelling on disk, so they are case-folded to compare equal.
    // With only /data there, "/data/New/X.txt" becomes "/data/new/x.txt/". The root ends the loop
    // at the latest.
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        missing.prepend(info.fileName().toCaseFolded() + separator);
        existing = info.path();
    }
    return AppendPathWithSlash(QFileInfo(existing).canonicalFilePath()) + missing;
}

// Ignores case. A mismatch returns to the last star and lets it take one more character; earlier
// stars need no second try. For "abcbd" and "*bd" the star takes nothing at first, then "a", "ab"
// and finally "abc".
bool MatchesWildcards(QStringView name, QStringView mask)
{
    qsizetype inName = 0;
    qsizetype inMask = 0;
    qsizetype afterStar = -1;
    qsizetype starEnd = 0;
    while (inName < name.size()) {
        const QChar wanted = inMask < mask.size() ? mask[inMask] : QChar();
        if (wanted == u'*') {
            afterStar = ++inMask;
            starEnd = inName;
        } else if (wanted == u'?' || (!wanted.isNull() && wanted.toCaseFolded() == name[inName].toCaseFolded())) {
            ++inMask;
            ++inName;
        } else if (afterStar >= 0) {
            inMask = afterStar;
            inName = ++starEnd;
        } else {
            return false;
        }
    }
    // At the end of the name a '?' may stand for nothing.
    return std::ranges::all_of(mask.sliced(inMask), [](QChar rest) { return rest == u'*' || rest == u'?'; });
}

QStringList ListEntries(QStringView folder, QStringView mask, QDir::Filters kind)
{
    const QString resolved = AppendPathWithSlash(ResolvePath(folder));
    QStringList paths;
    // QDir would take an empty path as the working folder.
    if (resolved.isEmpty())
        return paths;
    for (const QString& name : QDir(resolved).entryList(kind | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        if (MatchesFileMask(name, mask))
            paths << resolved + name;
    }
    return paths;
}

bool IsDots(QStringView name)
{
    return name == u"." || name == u"..";
}

bool IsInvalidInFileName(QChar character)
{
    return character.isNull() || GetInvalidFileNameChars().contains(character);
}

} // namespace

QString NormalizePath(QStringView path)
{
    return path.toString().replace(u'\\', separator);
}

// Empty for a relative path or one with a null character. A name found in no spelling is kept as
// given, so the result also serves for a file yet to be made. If the disk has /home/docs/a.TXT,
// "/home/Docs/A.txt" is looked up from /home on and becomes that path.
QString ResolvePath(QStringView path)
{
    if (!IsAbsolutePath(path) || path.contains(QChar()))
        return {};
    const QString normalized = NormalizePath(path);
    if (EntryExists(normalized))
        return normalized;
    // Mostly the folders above a missing name exist as written, and only the names below them are looked for in their folders.
    qsizetype written = normalized.lastIndexOf(separator);
    while (written > 0 && !EntryExists(normalized.first(written)))
        written = normalized.lastIndexOf(separator, written - 1);
    QString resolved = normalized.first(written);
    bool found = true;
    for (const QString& name : normalized.sliced(written + 1).split(separator)) {
        resolved += separator;
        // Below a name that is missing in every spelling nothing is there to find.
        const std::optional<QString> spelling = found ? SpellingIn(resolved, name) : std::nullopt;
        found = spelling.has_value();
        resolved += spelling.value_or(name);
    }
    return resolved;
}

int CaseBlindLookupCount()
{
    return caseBlindLookups;
}

bool IsAbsolutePath(QStringView path)
{
    return !path.isEmpty() && IsSeparator(path.front());
}

bool IsSamePath(QStringView first, QStringView second)
{
    return CanonicalFolder(first) == CanonicalFolder(second);
}

// The trailing separator from CanonicalFolder makes whole names count: "/a/bc" is not inside
// "/a/b". A folder is inside itself. An empty folder is ruled out, since every text starts with
// the empty one.
bool IsPathInside(QStringView path, QStringView folder)
{
    return !folder.isEmpty() && CanonicalFolder(path).startsWith(CanonicalFolder(folder));
}

bool IsPlainName(QStringView name)
{
    return !name.isEmpty() && !IsDots(name.trimmed()) &&
           std::ranges::none_of(name, [](QChar character) { return IsSeparator(character) || character == u':' || character < u' '; });
}

// Thus "README" fits "*.*" by way of "README.".
bool MatchesFileMask(QStringView name, QStringView mask)
{
    // A name without an extension also matches as if it ended with a dot.
    return MatchesWildcards(name, mask) || (!name.contains(u'.') && MatchesWildcards(name.toString() + u'.', mask));
}

// No second separator is added when the name brings its own. A null name differs from an empty
// one: "a/" with a null name gives "a", while "a" with an empty name gives "a/".
QString AppendPath(QStringView folder, QStringView name)
{
    QString path = NormalizePath(folder);
    if (name.isNull() || (!name.isEmpty() && IsSeparator(name.front())))
        RemoveTrailingBackslash(path);
    else
        AddTrailingBackslash(path);
    return path + NormalizePath(name);
}

QString AppendPathWithSlash(QStringView folder, QStringView name)
{
    QString path = name.isEmpty() ? NormalizePath(folder) : AppendPath(folder, name);
    AddTrailingBackslash(path);
    return path;
}

void AppendPathInPlace(QString& folder, QStringView name)
{
    folder = AppendPath(folder, name);
}

void AppendNameInPlace(QString& folder, QStringView name)
{
    folder = AppendPathWithSlash(folder) + NormalizePath(name);
}

void AppendExtension(QString& path, QStringView extension)
{
    if (!extension.startsWith(u'.'))
        path += u'.';
    path += extension;
}

// An empty path stays empty, since a separator alone would name the root.
void AddTrailingBackslash(QString& path)
{
    path = NormalizePath(path);
    if (!path.isEmpty() && !path.endsWith(separator))
        path += separator;
}

void RemoveTrailingBackslash(QString& path)
{
    path = NormalizePath(path);
    if (path.endsWith(separator))
        path.chop(1);
}

// The folder keeps its trailing separator and the extension its dot, so the parts joined give the
// normalized path again. "C:\docs\a.tar.gz" splits into "C:", "/docs/", "a.tar" and ".gz";
// ".profile" is all extension.
PathParts SplitDriveDirNameExt(QStringView path)
{
    QString rest = NormalizePath(path);
    PathParts parts;
    if (rest.size() >= 2 && rest[1] == u':' && rest[0].isLetter()) {
        parts.drive = rest.left(2);
        rest.remove(0, 2);
    }
    parts.folder = rest.left(rest.lastIndexOf(separator) + 1);
    rest.remove(0, parts.folder.size());
    const qsizetype dot = rest.lastIndexOf(u'.');
    parts.name = dot < 0 ? rest : rest.left(dot);
    parts.extension = rest.mid(parts.name.size());
    return parts;
}

PathParts SplitPath(QStringView path)
{
    PathParts parts = SplitDriveDirNameExt(path);
    parts.folder = AppendPathWithSlash(parts.drive + parts.folder);
    return parts;
}

// Server and share are cut off the front of the folder: "//srv/share/dir/f.txt" gives the server
// "//srv", the share "share" and the folder "/dir/". A path with a drive has neither.
PathParts SplitPathParts(QStringView path)
{
    PathParts parts = SplitDriveDirNameExt(path);
    if (!parts.drive.isEmpty() || !parts.folder.startsWith(u"//") || parts.folder.size() <= 2)
        return parts;
    parts.server = parts.folder.left(parts.folder.indexOf(separator, 2));
    parts.folder.remove(0, parts.server.size());
    if (const qsizetype shareEnd = parts.folder.indexOf(separator, 1); shareEnd > 0) {
        parts.share = parts.folder.mid(1, shareEnd - 1);
        parts.folder.remove(0, shareEnd);
    }
    return parts;
}

QString GetFolderOfPath(QStringView path)
{
    return SplitPath(path).folder;
}

QString GetFileNameOfPath(QStringView path)
{
    const PathParts parts = SplitDriveDirNameExt(path);
    return parts.name + parts.extension;
}

QString GetFileTitleOfPath(QStringView path)
{
    return SplitDriveDirNameExt(path).name;
}

QString GetExtensionOfPath(QStringView path)
{
    return SplitDriveDirNameExt(path).extension;
}

// Without dropping the trailing separator first, "/a/b/" would be its own parent; so it gives
// "/a/".
QString GetParentFolder(QStringView path)
{
    return GetFolderOfPath(AppendPath(path, {}));
}

QString GetPathRoot(QStringView path)
{
    const PathParts parts = SplitPathParts(path);
    return (parts.server.isEmpty() ? parts.drive : parts.server + separator + parts.share) + separator;
}

PathStatus GetPathStatus(QStringView path)
{
    struct stat status {};
    if (stat(NativePath(path).constData(), &status) == 0)
        return S_ISDIR(status.st_mode) ? PathStatus::Folder : PathStatus::File;
    if (errno != ENOENT)
        return PathStatus::Invalid;
    // NotFound promises that the parent folder exists and only the last name is missing.
    if (QFileInfo(ResolvePath(GetParentFolder(path))).isDir() && IsAbsolutePath(path))
        return PathStatus::NotFound;
    const QString server = SplitPathParts(path).server;
    if (server.isEmpty())
        return PathStatus::Invalid;
    // The server is looked for before the share, so the answer names the first that is missing.
    // When both exist, a folder further down is missing and the path is Invalid.
    if (!QFileInfo::exists(ResolvePath(server)))
        return PathStatus::NetworkPathNotFound;
    return QFileInfo::exists(ResolvePath(GetPathRoot(path))) ? PathStatus::Invalid : PathStatus::NetworkShareNotFound;
}

bool IsExistingFolder(QStringView path)
{
    return GetPathStatus(path) == PathStatus::Folder;
}

// True for a folder too, but not for a link whose target is missing.
bool FileExists(QStringView path)
{
    return QFileInfo::exists(ResolvePath(path));
}

QStringList ListFiles(QStringView folder, QStringView mask)
{
    return ListEntries(folder, mask, QDir::Files);
}

QStringList ListFolders(QStringView folder, QStringView mask)
{
    return ListEntries(folder, mask, QDir::Dirs);
}

QString GetInvalidFileNameChars()
{
    return QStringLiteral("<>:\"/\\|*?\t\r\n");
}

bool IsValidFileName(QStringView name)
{
    if (name.isEmpty() || name.endsWith(u' '))
        return false;
    name = name.trimmed();
    return !IsDots(name) && std::ranges::none_of(name, IsInvalidInFileName);
}

QString MakeValidFileName(QStringView name)
{
    QString valid = name.toString();
    std::ranges::replace_if(valid, IsInvalidInFileName, QChar(u'_'));
    valid = valid.trimmed().left(maxFileNameBytes);
    if (valid.isEmpty())
        return QStringLiteral("_");
    if (IsDots(valid))
        return u'_' + valid + u'_';
    // The limit counts bytes of UTF-8, not characters: 200 times "ä" is 400 bytes and is cut to
    // 127 characters, 254 bytes. Where the cut splits a surrogate pair, the half left over goes
    // too.
    while (valid.toUtf8().size() > maxFileNameBytes || (valid.size() > 1 && valid.back().isHighSurrogate()))
        valid.chop(1);
    return valid;
}
