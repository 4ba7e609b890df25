/*
 * Checks how folders are created, listed, emptied and deleted, and how temporary folders get their
 * names and disappear with their owner. The tests work on real files and compare what is left on
 * disk, since a return value would not show that something outside a deleted tree was touched.
 * Paths come with both kinds of separator, in another letter case, through links and as network
 * shares.
 */
#include "Util/Platform/FolderTree.h"

#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QScopeGuard>

TEST(FolderTree, CreatesEveryMissingFolderButNeverTakesAFileForOne)
{
    const TempFolder folder;
    EXPECT_TRUE(CreateFolderPath(folder.Path() + "a\\b\\c\\"));
    // The path must lead to the a/b just made, whatever its letter case. A second tree beside it
    // would leave d out of the list below.
    EXPECT_TRUE(CreateFolderPath(folder.Path(u"A/B/d")));
    EXPECT_EQ(ListFolders(folder.Path(u"a/b")), (QStringList{folder.Path(u"a/b/c"), folder.Path(u"a/b/d")}));
    const QString file = folder.Write(u"fil", "x");
    // Refused are a file as the goal or on the way to it, an empty path, a lone separator and a
    // drive letter.
    for (const QString& path : {file, file + "/a", QString(), QString("\\"), QString("Q:\\a")})
        EXPECT_FALSE(CreateFolderPath(path)) << path;
}

// A data folder on another machine's share, as a settings file from there names it, stays that machine's: Linux reads //tmp/share as
// /tmp/share. The share lies in the top folder of the temporary folder, which is deeper where TMPDIR names one further down.
TEST(FolderTree, MakesNoFolderForAShareThatIsNotMountedHere)
{
    const TempFolder folder;
    // With /tmp as the temporary folder and /tmp/abc/ as this test's own, the share is
    // /tmp/abc-delning, and the network path below is \\tmp\abc-delning.
    const QString share = u'/' + QDir::tempPath().section(u'/', 1, 1) + u'/' + GetFileNameOfPath(folder.Path().chopped(1)) + "-delning";
    const auto cleanUp = qScopeGuard([&] { QDir(share).removeRecursively(); });
    const QString network = QString(u'/' + share).replace(u'/', u'\\');
    for (const QString& path : {network + "\\Vallkor\\", network, network + "\\"}) {
        EXPECT_FALSE(CreateFolderPath(path)) << path;
        EXPECT_FALSE(QFileInfo::exists(share)) << path;
    }
    EXPECT_EQ(GetPathStatus(network + "\\Vallkor"), PathStatus::NetworkShareNotFound);

    // A share that is mounted takes folders as any other.
    ASSERT_TRUE(QDir().mkpath(share));
    EXPECT_TRUE(CreateFolderPath(network + "\\Vallkor\\2025"));
    EXPECT_TRUE(QFileInfo(share + "/Vallkor/2025").isDir());
}

TEST(FolderTree, DeletingNeverFollowsALink)
{
    const TempFolder folder;
    folder.Write(u"kvar/a.pdf", "x");
    // Read-only, so that the checked delete below can refuse it, while deleting the whole tree
    // must still take it away.
    QFile::setPermissions(folder.Write(u"bort/under/skyddad", "x"), QFile::ReadOwner);
    // One link lies inside the tree to be deleted and one beside it. Both lead to kvar, whose
    // a.pdf also matches the pattern used below.
    ASSERT_TRUE(QFile::link(folder.Path(u"kvar"), folder.Path(u"bort/länk")));
    ASSERT_TRUE(QFile::link(folder.Path(u"kvar"), folder.Path(u"länk")));

    EXPECT_FALSE(DeleteFileChecked(folder.Path(u"bort/under/skyddad"), ReadOnlyFile::Refuse));
    EXPECT_TRUE(DeleteMatchingFiles(folder.Path(u"bort"), u"*.pdf", Subfolders::Include));
    // This path names the folder above, which holds kvar as well, so it is refused.
    EXPECT_FALSE(DeleteFolderWithContents(folder.Path(u"bort/..")));
    EXPECT_TRUE(DeleteFolderWithContents(folder.Path(u"bort")));
    // The slash at the end would normally lead through the link to its target; only the link may
    // go.
    EXPECT_TRUE(DeleteFolderWithContents(folder.Path(u"länk/")));

    EXPECT_EQ(ListFolders(folder.Path()), QStringList{folder.Path(u"kvar")});
    EXPECT_EQ(folder.Files(), QStringList{"kvar/a.pdf"});
    // A folder that is already gone counts as deleted, but an empty path is an error.
    EXPECT_TRUE(DeleteFolderWithContents(folder.Path(u"saknas")));
    EXPECT_FALSE(DeleteFolderWithContents(u""));
}

// A program started in a folder that it later deletes goes on in the folder above, where its relative paths still lead somewhere.
TEST(FolderTree, DeletingTheCurrentFolderLeavesItFirst)
{
    const QString started = QDir::currentPath();
    const TempFolder folder;
    folder.Write(u"bort/under/a.txt", "x");
    ASSERT_TRUE(QDir::setCurrent(folder.Path(u"bort/under")));
    EXPECT_TRUE(DeleteFolderWithContents(folder.Path(u"bort")));
    // The folder above the deleted tree, not bort, which is gone as well.
    EXPECT_TRUE(IsSamePath(QDir::currentPath(), folder.Path())) << QDir::currentPath();
    QDir::setCurrent(started);
}

TEST(FolderTree, TellsWhetherAProgramHoldsAFileOpen)
{
    const TempFolder folder;
    const QString path = folder.Write(u"visad.pdf", "%PDF-");
    EXPECT_FALSE(IsFileOpen(path));
    {
        // Open for reading is enough to count, also in this very process. The file is closed when
        // viewer goes out of scope.
        QFile viewer(path);
        ASSERT_TRUE(viewer.open(QIODevice::ReadOnly));
        EXPECT_TRUE(IsFileOpen(path));
    }
    EXPECT_FALSE(IsFileOpen(path));
    EXPECT_FALSE(IsFileOpen(folder.Path(u"saknas.pdf")));
}

TEST(FolderTree, DeletesMatchingFilesAndEmptyTrees)
{
    const TempFolder folder;
    for (const QStringView name : {u"t/a.PDF", u"t/b.txt", u"t/under/c.pdf"})
        folder.Write(name, "x");
    // Only the top level is searched by default, so c.pdf stays, while a.PDF goes in spite of its
    // letter case.
    EXPECT_TRUE(DeleteMatchingFiles(folder.Path(u"t"), u"*.pdf"));
    EXPECT_EQ(folder.Files(), (QStringList{"t/b.txt", "t/under/c.pdf"}));
    EXPECT_FALSE(RemoveEmptyFolderTree(folder.Path(u"t")));
    EXPECT_TRUE(DeleteMatchingFiles(folder.Path(u"t"), u"*.*", Subfolders::Include));
    // Only the subfolder is left: the tree holds no files, yet t itself is not empty.
    EXPECT_TRUE(FolderTreeHasNoFiles(folder.Path(u"t")));
    EXPECT_FALSE(IsFolderEmpty(folder.Path(u"t")));
    EXPECT_TRUE(RemoveEmptyFolderTree(folder.Path(u"t")));
    EXPECT_TRUE(IsFolderEmpty(folder.Path()));
    // The folder itself is gone by now, which is a failure and not an empty success.
    EXPECT_FALSE(DeleteMatchingFiles(folder.Path(u"t"), u"*.*"));
}

TEST(TemporaryFolder, IsPrivateNewAndGoneWithItsOwner)
{
    const QString root = GetTempFolder("VALLKOR_NO_SUCH_VARIABLE");
    EXPECT_FALSE(QFile::permissions(root) & (QFile::ExeGroup | QFile::ExeOther));
    // The number is the first one free: 1 here, then 2 while the first folder remains, and 3 when
    // only a name is asked for.
    EXPECT_EQ(MakeTempFolder(), root + "~tmp1/");
    {
        CTmpDirectory owned;
        EXPECT_EQ(owned.Create(), root + "~tmp2/");
        WriteTestFile(owned.Path() + "fil", "x");
        EXPECT_EQ(MakeUniqueName(u"~tmp", root), u"~tmp3");
    }
    EXPECT_FALSE(FileExists(root + "~tmp2"));

    WriteTestFile(root + "Backup/gammal", "x");
    // A folder asked for by name keeps that name, and what an earlier run left in it is removed.
    EXPECT_EQ(MakeTempFolder(u"Backup"), root + "Backup/");
    EXPECT_TRUE(IsFolderEmpty(root + "Backup"));
    // A name that leads out of the temporary folder gives empty text.
    EXPECT_EQ(MakeTempFolder(u"../tmp"), u"");
}

TEST(TemporaryFolder, IsEmptyTextWhenItCannotBeMade)
{
    // A file where the cache folder should be keeps any folder from being made below it.
    WriteTestFile(TestHome() + ".cache", "a file in the way");
    EXPECT_EQ(MakeTempFolder(), u"");
    EXPECT_EQ(CTmpDirectory().Create(), u"");
    // Both calls fail, yet the user gets a single message.
    EXPECT_EQ(User().Texts(), QStringList{"Det gick inte att skapa en temporär datakatalog."});
}
