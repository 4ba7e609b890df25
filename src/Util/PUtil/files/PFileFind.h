#pragma once

// Lists the entries of a folder that match a mask, one at a time and in order of name, "." and ".." among them:
//
//     CPFileFind find;
//     if (find.FindFile(AppendPath(folder, u"*.bin")))
//         while (find.FindNextFile())
//             Use(find.GetFilePath());
//
// For the paths alone, ListFiles and ListFolders are shorter.

#include "Util/PUtil/files/PFileStatus.h"

#include <QDateTime>
#include <QFileInfo>

class CPFileFind {
public:
    // False when nothing matches or the folder cannot be listed; errno tells which.
    bool FindFile(QStringView pattern);
    // True when an entry is now current, the last one included.
    bool FindNextFile();
    void Close();

    // The folder of the search, without a trailing separator.
    QString GetRoot() const { return root; }
    QString GetFileName() const { return entry.fileName(); }
    QString GetFilePath() const;
    QString GetFileTitle() const;
    QString GetFileURL() const;
    qint64 GetLength() const { return entry.isFile() ? entry.size() : 0; }

    // In UTC; invalid without a current entry.
    QDateTime GetLastWriteTime() const { return entry.lastModified().toUTC(); }
    QDateTime GetLastAccessTime() const { return entry.lastRead().toUTC(); }
    QDateTime GetCreationTime() const { return CreationTimeOf(entry).toUTC(); }
    // Local; without a current entry both lose their value.
    bool GetLastWriteDateTime(CPDate& date, CPTime& time) const;
    bool GetLastAccessDateTime(CPDate& date, CPTime& time) const;
    bool GetCreationDateTime(CPDate& date, CPTime& time) const;

    bool MatchesMask(FileAttributes mask) const;
    bool IsReadOnly() const { return MatchesMask(FileAttribute::ReadOnly); }
    bool IsHidden() const { return MatchesMask(FileAttribute::Hidden); }
    bool IsSystem() const { return MatchesMask(FileAttribute::System); }
    bool IsDirectory() const { return MatchesMask(FileAttribute::Directory); }
    bool IsArchived() const { return MatchesMask(FileAttribute::Archived); }
    bool IsNormal() const { return MatchesMask(FileAttribute::Normal); }
    bool IsTemporary() const { return MatchesMask(FileAttribute::Temporary); }
    bool IsCompressed() const { return MatchesMask(FileAttribute::Compressed); }
    bool IsDots() const;
    bool IsFile() const { return !IsDirectory(); }
    // The other answers describe what the link leads to.
    bool IsLink() const { return entry.isSymbolicLink(); }

private:
    QString root;
    QFileInfoList coming;
    QFileInfo entry;
};
