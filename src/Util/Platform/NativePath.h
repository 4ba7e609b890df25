#pragma once

// For this folder's own calls to the system.

#include "Util/Platform/Paths.h"

#include <QFile>

#include <sys/stat.h>

// The resolved path without trailing separators, which would make the system follow a link.
inline QByteArray NativePath(QStringView path)
{
    QByteArray native = QFile::encodeName(ResolvePath(path));
    while (native.size() > 1 && native.endsWith('/'))
        native.chop(1);
    return native;
}

// The same of a path that ResolvePath gave already, without looking for it again: a name that is missing in its folder is sought
// there in every letter case, a listing of the folder each time.
inline QByteArray NativeOfResolved(const QString& resolved)
{
    QByteArray native = QFile::encodeName(resolved);
    while (native.size() > 1 && native.endsWith('/'))
        native.chop(1);
    return native;
}

constexpr mode_t PermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;
// The user's umask takes away from these.
constexpr mode_t NewFilePermissions = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

inline bool IsReadOnly(const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}
