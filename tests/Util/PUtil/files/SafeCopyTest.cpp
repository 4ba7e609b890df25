/*
 * Runs folder and file copies and moves against real folders on disk, and checks that a copy that
 * fails or is cancelled leaves the target as it was. The fixture fills a source and a target
 * before each test; the test then provokes one situation, calls the code and compares names,
 * contents, return code and the messages shown to the scripted user. Failures come from a hook
 * asked at the file steps, from a scripted cancel, or from permissions, for which a small guard
 * class takes the thread's capabilities away for a while.
 */
#include "Util/PUtil/files/SafeCopy.h"

#include "Util/Platform/SafeFile.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <cerrno>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

class SafeCopy : public testing::Test {
protected:
    SafeCopy()
    {
        // "new" and "old" are both three bytes long, so only their contents tell whether a.bin was
        // replaced.
        source.Write(u"a.bin", "new");
        // A source file whose name merely begins like a temporary one; it must be copied like any
        // other.
        source.Write(u"under/~PTMP~b", "b");
        target.Write(u"a.bin", "old");
        target.Write(u"extra", "x");
    }

    void ExpectTargetUntouched() const
    {
        // The whole list is compared, so a temporary file left behind fails the test as well.
        EXPECT_EQ(target.Files(), (QStringList{"a.bin", "extra"}));
        EXPECT_EQ(target.Read(u"a.bin"), "old");
    }

    const TempFolder source;
    const TempFolder target;
};

} // namespace

TEST_F(SafeCopy, MakesTheTargetLikeTheSource)
{
    const QDateTime changed(QDate(2020, 2, 29), QTime(12, 0));
    QFile file(source.Path(u"a.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly) && file.setFileTime(changed, QFile::FileModificationTime) &&
                file.setPermissions(QFile::ReadOwner));
    // A leftover in the target, which must go together with "extra" for the two lists to be equal.
    target.Write(u"~PTMP~left over~PTMP~", "x");

    EXPECT_EQ(CopyFolderSafely(source.Path(), target.Path()), 0);

    EXPECT_EQ(target.Files(), source.Files());
    EXPECT_EQ(target.Read(u"a.bin"), "new");
    EXPECT_EQ(QFileInfo(target.Path(u"a.bin")).lastModified(), changed);
    EXPECT_FALSE(QFile::permissions(target.Path(u"a.bin")).testFlag(QFile::WriteOwner));
    EXPECT_EQ(User().Texts(), QStringList{});
}

TEST_F(SafeCopy, LinksWherePossibleAndCopiesElsewhere)
{
    // Device and inode number together identify a file, so two names with equal pairs are hard
    // links to one file. A path that cannot be looked up gives a pair of zeros.
    const auto inode = [](const QString& path) {
        struct stat status {};
        const bool found = stat(QFile::encodeName(path).constData(), &status) == 0;
        return found ? std::pair(status.st_dev, status.st_ino) : std::pair<dev_t, ino_t>();
    };
    ASSERT_EQ(CopyFolderSafely(source.Path(), target.Path(), Subfolders::Include, Verify::Sizes, nullptr, Linking::WherePossible), 0);
    EXPECT_EQ(target.Files(), source.Files());
    EXPECT_EQ(inode(target.Path(u"a.bin")), inode(source.Path(u"a.bin")));
    EXPECT_EQ(inode(target.Path(u"under/~PTMP~b")), inode(source.Path(u"under/~PTMP~b")));
    // A file put in place by renaming, as every save does, leaves the linked name with what it held.
    ASSERT_TRUE(WriteFileSafely(source.Path(u"a.bin"), "newer"));
    EXPECT_EQ(target.Read(u"a.bin"), "new");

    // Another file system, the system's shared memory, has no name for the source's file: the file is copied.
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/vallkor-XXXXXX"));
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_EQ(CopyFolderSafely(source.Path(), elsewhere.path(), Subfolders::Include, Verify::Sizes, nullptr, Linking::WherePossible), 0);
    EXPECT_EQ(ReadTestFile(elsewhere.filePath(QStringLiteral("a.bin"))), "newer");
    EXPECT_NE(inode(elsewhere.filePath(QStringLiteral("a.bin"))), inode(source.Path(u"a.bin")));
    EXPECT_EQ(User().Texts(), QStringList{});
}

TEST_F(SafeCopy, AFailedOrCancelledCopyLeavesTheTarget)
{
    // Returning true makes the step fail. Only writes below "under" do, so a.bin itself can be
    // written.
    SetFileFaultHook([](FileStep step, const QString& path) { return step == FileStep::Write && path.contains(u"/under/"); });
    EXPECT_EQ(MoveFolderContents(source.Path(), target.Path()), ENOSPC);
    ExpectTargetUntouched();
    // A move that fails must not have removed anything from the source.
    EXPECT_EQ(source.Files().size(), 2);

    User().CancelProgressAfter(1);
    Progress progress;
    // The write fault is still set, so this code instead of ENOSPC shows that the cancel ended the
    // copy.
    EXPECT_EQ(CopyFolderSafely(source.Path(), target.Path(), Subfolders::Include, Verify::Sizes, &progress), CopyCancelled);
    ExpectTargetUntouched();
    EXPECT_EQ(User().Texts(), QStringList(2, "Kopiering av filer misslyckades, temporära filer kommer att tas bort."));
}

TEST_F(SafeCopy, ACopyOfAnotherSizeFailsTheVerification)
{
    // The hook serves as a signal here and lets each step succeed. When the copy reaches "under",
    // a.bin in the source grows from 3 to 9 bytes, so the copy already made of it no longer
    // matches.
    SetFileFaultHook([this](FileStep, const QString& path) {
        if (path.contains(u"/under/"))
            source.Write(u"a.bin", "has grown");
        return false;
    });
    EXPECT_EQ(CopyFolderSafely(source.Path(), target.Path()), CopyVerificationFailed);
    ExpectTargetUntouched();
    EXPECT_EQ(User().LastText(), u"Verifiering av kopierade filer misslyckades, temporära filer kommer att tas bort.");
}

TEST_F(SafeCopy, AnUnusableSourceCostsTheTargetNothing)
{
    // A missing source, or a move onto itself, counts as nothing to do and gives 0.
    EXPECT_EQ(MoveFolderContents(source.Path(u"saknas"), target.Path()), 0);
    EXPECT_EQ(MoveFolderContents(source.Path(u"saknas/också"), target.Path()), 0);
    EXPECT_EQ(MoveFolderContents(target.Path(), target.Path()), 0);
    // Names that differ only in case count as the same file, and the target keeps its spelling.
    EXPECT_EQ(MoveFileViaTemp(target.Path(u"a.bin"), target.Path(u"A.BIN")), 0);
    EXPECT_NE(CopyFolderSafely(source.Path(u"a.bin"), target.Path()), 0);
    EXPECT_NE(CopyFolderSafely(u"", target.Path()), 0);
    // A target inside its own source is refused.
    EXPECT_NE(CopyFolderSafely(target.Path(), target.Path(u"inuti")), 0);
    EXPECT_EQ(CopyFileViaTemp(source.Path(u"saknas"), target.Path(u"a.bin")), ENOENT);
    source.Write(u"b", "one");
    // QFile::copy does not overwrite, so its success proves that the disk holds "b" and "B" apart.
    // Both would claim one name in the target, hence EEXIST.
    ASSERT_TRUE(QFile::copy(source.Path(u"b"), source.Path(u"B")));
    EXPECT_EQ(MoveFolderContents(source.Path(), target.Path()), EEXIST);
    ExpectTargetUntouched();
}

// While it lives, this thread works without its effective capabilities, so that root too is held to a file's permissions like any
// owner. Capabilities belong to the thread, and the permitted ones stay, so they come back afterwards.
class WithoutCapabilities {
public:
    WithoutCapabilities() { dropped = Set(false); }
    ~WithoutCapabilities()
    {
        if (dropped)
            Set(true);
    }
    WithoutCapabilities(const WithoutCapabilities&) = delete;
    WithoutCapabilities& operator=(const WithoutCapabilities&) = delete;
    bool dropped = false;

private:
    static bool Set(bool on)
    {
        // Process number 0 means the calling thread.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        // capset replaces the effective, permitted and inheritable sets together, so the present
        // ones are read first and written back with only the effective set changed.
        if (syscall(SYS_capget, &header, data) != 0)
            return false;
        for (__user_cap_data_struct& set : data)
            set.effective = on ? set.permitted : 0;
        return syscall(SYS_capset, &header, data) == 0;
    }
};

TEST_F(SafeCopy, ASourceThatCannotBeListedIsAnError)
{
    const QFile::Permissions before = QFile::permissions(source.Path());
    // Without read permission the folder can be entered but not listed.
    ASSERT_TRUE(QFile::setPermissions(source.Path(), QFile::WriteOwner | QFile::ExeOwner));
    {
        const WithoutCapabilities ordinary;
        // Root passes permission checks through its capabilities, so for root the test means
        // something only once they are dropped.
        ASSERT_TRUE(geteuid() != 0 || ordinary.dropped);
        EXPECT_EQ(CopyFolderSafely(source.Path(), target.Path()), EACCES);
    }
    QFile::setPermissions(source.Path(), before);
    ExpectTargetUntouched();
}

TEST_F(SafeCopy, MovingLeavesTheSourcesFolders)
{
    EXPECT_EQ(MoveFolderContents(source.Path(), target.Path(u"ny")), 0);
    EXPECT_EQ(target.Files(), (QStringList{"a.bin", "extra", "ny/a.bin", "ny/under/~PTMP~b"}));
    EXPECT_EQ(source.Files(), QStringList{});
    EXPECT_TRUE(QFileInfo(source.Path(u"under")).isDir());
}

TEST_F(SafeCopy, OneFileReplacesItsTargetInOneStep)
{
    // Renaming over a file needs write permission to its folder, not to the file, so a read-only
    // target can still be replaced.
    QFile::setPermissions(target.Path(u"a.bin"), QFile::ReadOwner);
    SetFileFaultHook([](FileStep step, const QString& path) { return step == FileStep::Rename && path.endsWith(u"a.bin"); });
    EXPECT_NE(MoveFileViaTemp(source.Path(u"a.bin"), target.Path(u"a.bin")), 0);
    ExpectTargetUntouched();

    // With the fault cleared the same move succeeds, which also shows that the failed attempt left
    // the source file in place.
    SetFileFaultHook({});
    EXPECT_EQ(MoveFileViaTemp(source.Path(u"a.bin"), target.Path(u"a.bin")), 0);
    EXPECT_EQ(target.Read(u"a.bin"), "new");
    EXPECT_EQ(source.Files(), QStringList{"under/~PTMP~b"});
}
