#include "Util/PUtil/files/PFileFind.h"

#include "Util/Platform/Paths.h"

#include <QDir>

#include <cerrno>

namespace {

bool SplitMoment(const QDateTime& moment, CPDate& date, CPTime& time)
{
    const CPDateTime local = ToLocalDateTime(moment);
    date = local.GetDate();
    time = local.GetTime();
    return local.HasValue();
}

} // namespace

bool CPFileFind::FindFile(QStringView pattern)
{
    Close();
    const QString folder = ResolvePath(GetFolderOfPath(pattern));
    if (!IsExistingFolder(folder)) {
        errno = ENOENT;
        return false;
    }
    coming = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    // A folder that can be listed has at least its dots.
    const int error = coming.isEmpty() ? EACCES : ENOENT;
    coming.removeIf([mask = GetFileNameOfPath(pattern)](const QFileInfo& file) { return !MatchesFileMask(file.fileName(), mask); });
    if (coming.isEmpty()) {
        errno = error;
        return false;
    }
    root = AppendPath(folder, {});
    return true;
}

bool CPFileFind::FindNextFile()
{
    if (coming.isEmpty())
        return false;
    entry = coming.takeFirst();
    return true;
}

void CPFileFind::Close()
{
    *this = {};
}

QString CPFileFind::GetFilePath() const
{
    return root + u'/' + GetFileName();
}

QString CPFileFind::GetFileTitle() const
{
    return GetFileTitleOfPath(GetFileName());
}

QString CPFileFind::GetFileURL() const
{
    return QStringLiteral("file://") + GetFilePath();
}

bool CPFileFind::GetLastWriteDateTime(CPDate& date, CPTime& time) const
{
    return SplitMoment(GetLastWriteTime(), date, time);
}

bool CPFileFind::GetLastAccessDateTime(CPDate& date, CPTime& time) const
{
    return SplitMoment(GetLastAccessTime(), date, time);
}

bool CPFileFind::GetCreationDateTime(CPDate& date, CPTime& time) const
{
    return SplitMoment(GetCreationTime(), date, time);
}

bool CPFileFind::MatchesMask(FileAttributes mask) const
{
    return !GetFileName().isEmpty() && AttributesOf(entry).testAnyFlags(mask);
}

bool CPFileFind::IsDots() const
{
    return GetFileName() == u"." || GetFileName() == u"..";
}
