#include "Util/PUtil/files/PFileStatus.h"

#include "Util/Platform/Paths.h"

#include <QDateTime>
#include <QFileInfo>

bool GetFileStatus(QStringView path, CPFileStatus& status)
{
    const QFileInfo file(ResolvePath(path));
    status = {};
    if (!file.exists())
        return false;
    status = {.created = ToLocalDateTime(CreationTimeOf(file)),
              .modified = ToLocalDateTime(file.lastModified()),
              .accessed = ToLocalDateTime(file.lastRead()),
              .size = file.isDir() ? 0 : file.size(),
              .attributes = AttributesOf(file),
              .fullName = file.absoluteFilePath()};
    return true;
}

FileAttributes AttributesOf(const QFileInfo& file)
{
    FileAttributes attributes;
    attributes.setFlag(FileAttribute::ReadOnly, !(file.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)));
    attributes.setFlag(FileAttribute::Hidden, file.isHidden());
    attributes.setFlag(FileAttribute::Directory, file.isDir());
    return attributes.setFlag(FileAttribute::Normal, !attributes);
}

QDateTime CreationTimeOf(const QFileInfo& file)
{
    return file.birthTime().isValid() ? file.birthTime() : file.lastModified();
}

CPDateTime ToLocalDateTime(const QDateTime& moment)
{
    CPDateTime result;
    if (moment.isValid()) {
        const QDate date = moment.toLocalTime().date();
        const QTime time = moment.toLocalTime().time();
        result.SetParts(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
    }
    return result;
}
