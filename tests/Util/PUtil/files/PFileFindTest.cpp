/*
 * Searches temporary folders with Windows-style patterns and checks the entries found and their
 * details. FindFile only reports whether something matches; FindNextFile has to be called before
 * there is a current entry to ask about. GetFileStatus looks up one path without a search and must
 * agree on the time.
 */
#include "Util/PUtil/files/PFileFind.h"

#include "support/TestFiles.h"

TEST(FileFind, ShowsEveryMatchOnce)
{
    const TempFolder folder;
    for (const QStringView name : {u"b.TXT", u"A", u"mapp/c.txt"})
        folder.Write(name, "x");
    CPFileFind find;
    QStringList seen;
    // The pattern *.* also matches names without a dot, such as A and mapp, but does not go down
    // to mapp/c.txt.
    ASSERT_TRUE(find.FindFile(folder.Path() + "*.*"));
    while (find.FindNextFile())
        seen << find.GetFileName() + (find.IsDots() ? " dots" : find.IsDirectory() ? " folder" : "");
    EXPECT_EQ(seen, (QStringList{". dots", ".. dots", "A", "b.TXT", "mapp folder"}));
    EXPECT_FALSE(find.FindFile(folder.Path(u"*.pdf")));
    EXPECT_FALSE(find.FindFile(folder.Path(u"saknas/*.*")));
    // The failed searches leave nothing of the first one to go on with.
    EXPECT_FALSE(find.FindNextFile());
}

TEST(FileFind, DescribesTheCurrentEntry)
{
    const TempFolder folder;
    QFile file(folder.Write(u"Bin/b.txt", "abc"));
    // Qt sets a file's time only while the file is open.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly) &&
                file.setFileTime(QDateTime(QDate(2020, 2, 29), QTime(13, 14, 15)), QFile::FileModificationTime));
    file.setPermissions(QFile::ReadOwner);
    CPFileFind find;
    CPDate date;
    CPTime time;
    // The folder was created as Bin: the backslash and the other case must still find it, and
    // GetFilePath gives the name as it is on disk.
    ASSERT_TRUE(find.FindFile(folder.Path() + "BIN\\*.txt"));
    EXPECT_FALSE(find.GetLastWriteDateTime(date, time));
    EXPECT_FALSE(date.HasValue());

    ASSERT_TRUE(find.FindNextFile());
    EXPECT_EQ(find.GetFilePath(), file.fileName());
    EXPECT_EQ(find.GetLength(), 3);
    EXPECT_TRUE(find.IsReadOnly());
    EXPECT_TRUE(find.GetLastWriteDateTime(date, time));
    EXPECT_TRUE(date == CPDate(2020, 2, 29) && time == CPTime(13, 14, 15));

    CPFileStatus status;
    ASSERT_TRUE(GetFileStatus(file.fileName(), status));
    EXPECT_TRUE(status.modified == CPDateTime(date, time));
    EXPECT_FALSE(GetFileStatus(folder.Path(u"saknas"), status));
    // The failed lookup clears the size instead of leaving the one from the call before.
    EXPECT_EQ(status.size, 0);
}
