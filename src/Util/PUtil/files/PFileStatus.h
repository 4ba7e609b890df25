#pragma once

// The times, size and attributes of one file or folder.

#include "Util/PUtil/values/PDateTime.h"

#include <QFlags>

class QDateTime;
class QFileInfo;

// Of these, a file here can only be read-only, hidden (by a leading dot), a folder or normal.
enum class FileAttribute {
    ReadOnly = 0x1,
    Hidden = 0x2,
    System = 0x4,
    Directory = 0x10,
    Archived = 0x20,
    Normal = 0x80,
    Temporary = 0x100,
    Compressed = 0x800
};
Q_DECLARE_FLAGS(FileAttributes, FileAttribute)
Q_DECLARE_OPERATORS_FOR_FLAGS(FileAttributes)

// The times are local.
struct CPFileStatus {
    CPDateTime created;
    CPDateTime modified;
    CPDateTime accessed;
    qint64 size = 0;
    FileAttributes attributes;
    QString fullName;
};

// False, with an empty status, when there is no such file.
bool GetFileStatus(QStringView path, CPFileStatus& status);

FileAttributes AttributesOf(const QFileInfo& file);
// The time of the last change where the file system keeps none of the creation.
QDateTime CreationTimeOf(const QFileInfo& file);
// Has no value for an invalid moment.
CPDateTime ToLocalDateTime(const QDateTime& moment);
