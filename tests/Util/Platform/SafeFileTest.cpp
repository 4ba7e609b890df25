#include "Util/Platform/SafeFile.h"

#include "Util/Platform/FileLock.h"
#include "Util/Platform/Paths.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QSet>

#include <cerrno>
#include <chrono>

TEST(SafeFile, ReplacesTheOldFileOnlyAtCommitAndKeepsItsNameAndRights)
{
    const TempFolder folder;
    const QString path = folder.Write(u"Br.bin", "old");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    SafeFile file(folder.Path(u"BR.BIN"));
    EXPECT_TRUE(file.Write("?ew") && file.Seek(0) && file.Write("n") && file.Close());
    EXPECT_EQ(folder.Read(u"Br.bin"), "old");
    EXPECT_TRUE(file.Commit());

    EXPECT_EQ(folder.Files(), QStringList{"Br.bin"});
    EXPECT_EQ(folder.Read(u"Br.bin"), "new");
    EXPECT_FALSE(QFile::permissions(path).testFlag(QFile::ReadOther));
}

// A new file's name is sought in the folder's other letter cases, a listing of the folder, once when it is opened and once when it
// takes its place: not again for the system's path of a name that was found already.
TEST(SafeFile, SeeksANewNameInOtherLetterCasesOnceAtEachStep)
{
    const TempFolder folder;
    const int lookups = CaseBlindLookupCount();
    EXPECT_TRUE(WriteFileSafely(folder.Path(u"Ny.bin"), "new"));
    EXPECT_EQ(CaseBlindLookupCount() - lookups, 2);
    EXPECT_EQ(folder.Read(u"Ny.bin"), "new");
}

TEST(SafeFile, AFailureAtAnyStepLeavesTheOldFileAndNothingElse)
{
    for (const FileStep failing : {FileStep::Open, FileStep::Write, FileStep::Close, FileStep::Rename}) {
        const TempFolder folder;
        SetFileFaultHook([failing](FileStep step, const QString&) { return step == failing; });
        QString error;
        EXPECT_FALSE(WriteFileSafely(folder.Write(u"fil", "old"), "new", &error));
        EXPECT_EQ(error, u"Det finns inte tillräckligt med utrymme på disken.");
        EXPECT_EQ(folder.Files(), QStringList{"fil"});
        EXPECT_EQ(folder.Read(u"fil"), "old");
    }
}

TEST(SafeFile, WhatIsDiscardedCannotBeCommitted)
{
    const TempFolder folder;
    SafeFile(folder.Path(u"a")).Write("x");
    SafeFile file(folder.Path(u"b"));
    file.Discard();
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(folder.Files(), QStringList{});
}

TEST(SafeFile, RefusesTargetsThatItMayNotReplace)
{
    const TempFolder folder;
    QFile::setPermissions(folder.Write(u"mapp/skyddad", "old"), QFile::ReadOwner);
    for (const QString& path : {folder.Path(u"mapp/skyddad"), folder.Path(u"mapp"), folder.Path(u"saknas/fil"), QString("relativ")})
        EXPECT_FALSE(WriteFileSafely(path, "new")) << path;
    EXPECT_EQ(folder.Files(), QStringList{"mapp/skyddad"});
    EXPECT_FALSE(ReadWholeFile(folder.Path(u"mapp")));
}

// A list of renames for the files of several folders, as a restore writes it in a closing's own folder: what a kill left undone is done
// by the next opening, and only renames of the program's temporaries, each within one folder below the list's and through no link.
TEST(ReplaceList, FinishesTheRenamesOfSubfoldersAndNothingOutside)
{
    const TempFolder folder, outside;
    const QString closing = folder.Path(u"2025");
    folder.Write(u"2025/bin/~PBTMP~Kb.bin~PBTMP~", "new Kb");
    folder.Write(u"2025/bin/Kb.bin", "old Kb");
    folder.Write(u"2025/Doc/~PBTMP~a.txt~PBTMP~", "new a");
    EXPECT_EQ(WriteReplaceList(closing, {{folder.Path(u"2025/bin/~PBTMP~Kb.bin~PBTMP~"), folder.Path(u"2025/bin/Kb.bin")},
                                         {folder.Path(u"2025/Doc/~PBTMP~a.txt~PBTMP~"), folder.Path(u"2025/Doc/a.txt")}}),
              0);
    EXPECT_EQ(WriteReplaceList(closing, {{outside.Path(u"~x~"), outside.Path(u"x")}}), EINVAL) << "a file outside the folder";
    ASSERT_TRUE(FinishInterruptedReplace(closing));
    EXPECT_EQ(folder.Files(), (QStringList{"2025/Doc/a.txt", "2025/bin/Kb.bin"}));
    EXPECT_EQ(folder.Read(u"2025/bin/Kb.bin"), "new Kb");

    // A list that came from elsewhere, such as in a received closing, with a rename that leads out or through a link, across folders,
    // or of a file that is no temporary of the program's, is no list that the program wrote: it renames nothing, and stays.
    outside.Write(u"~PBTMP~stulen~PBTMP~", "x");
    ASSERT_TRUE(QFile::link(outside.Path(), folder.Path(u"2025/ut")));
    folder.Write(u"2025/bin/~PBTMP~Br.bin~PBTMP~", "new Br");
    folder.Write(u"2025/bin/egen.txt", "the user's");
    for (const QByteArray line :
         {"../x/~PBTMP~a~PBTMP~\tbin/a\n", "ut/~PBTMP~stulen~PBTMP~\tut/stulen\n", "bin/~PBTMP~Br.bin~PBTMP~\tDoc/Br.bin\n",
          "bin/egen.txt\tbin/Kb.bin\n", "/etc/~PBTMP~p~PBTMP~\tbin/p\n"}) {
        folder.Write(u"2025/.vallkor-replace.lst", "VALLKOR-BYTE 1\nbin/~PBTMP~Br.bin~PBTMP~\tbin/Br.bin\n" + line);
        EXPECT_EQ(FinishInterruptedReplace(closing).state, InterruptedReplace::State::Damaged) << line.toStdString();
    }
    EXPECT_EQ(folder.Read(u"2025/bin/Kb.bin"), "new Kb");
    EXPECT_EQ(folder.Read(u"2025/bin/~PBTMP~Br.bin~PBTMP~"), "new Br");
    EXPECT_EQ(folder.Read(u"2025/bin/egen.txt"), "the user's");
    EXPECT_EQ(outside.Files(), QStringList{"~PBTMP~stulen~PBTMP~"});
    EXPECT_TRUE(QFile::exists(folder.Path(u"2025/.vallkor-replace.lst")));
}

// A list that is there but does not read as one that a save wrote whole is named, renames nothing and keeps every temporary: taken
// for no list, its save's temporaries would go and the closing stay a mix of two saves. What is read of it is bounded.
TEST(ReplaceList, ThatDoesNotReadRenamesNothingAndIsNamed)
{
    const QByteArray whole = "VALLKOR-BYTE 1\n.vallkor-1.tmp\tBlkData.bin\n.vallkor-2.tmp\tKb.bin\n";
    QByteArray crlf = whole;
    crlf.replace("\n", "\r\n");
    QByteArray flipped = whole;
    flipped[3] = char(flipped[3] ^ 0x20);
    QByteArray million = "VALLKOR-BYTE 1\n";
    for (int line = 0; line < 1'000'000; ++line)
        million += ".vallkor-1.tmp\tBlkData.bin\n";
    const struct {
        const char* damage;
        QByteArray bytes;
    } cases[] = {{"header flipped", flipped},
                 {"cut in its last line", whole.chopped(5)},
                 {"cut in its first line", whole.first(20)},
                 {"cut at its last line break", whole.chopped(1)},
                 {"CR LF", crlf},
                 {"empty", ""},
                 {"zeroed", QByteArray(whole.size(), '\0')},
                 {"a line of one name", "VALLKOR-BYTE 1\n.vallkor-1.tmp\n"},
                 {"a million lines", million}};
    for (const auto& [damage, bytes] : cases) {
        SCOPED_TRACE(damage);
        const TempFolder folder;
        folder.Write(u"bin/BlkData.bin", "old data");
        folder.Write(u"bin/Kb.bin", "old Kb");
        folder.Write(u"bin/.vallkor-1.tmp", "new data");
        folder.Write(u"bin/.vallkor-2.tmp", "new Kb");
        folder.Write(u"bin/.vallkor-replace.lst", bytes);
        const auto started = std::chrono::steady_clock::now();
        const InterruptedReplace outcome = FinishInterruptedReplace(folder.Path(u"bin"));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        EXPECT_EQ(outcome.state, InterruptedReplace::State::Damaged);
        EXPECT_EQ(outcome.Text(), QStringLiteral("Listan '%1' över filer som ett avbrutet sparande skulle byta ut är skadad och kan inte "
                                                 "läsas. Inga filer har bytts ut, och sparandets tillfälliga filer finns kvar.")
                                      .arg(folder.Path(u"bin/.vallkor-replace.lst")));
        EXPECT_EQ(folder.Files(),
                  (QStringList{"bin/.vallkor-1.tmp", "bin/.vallkor-2.tmp", "bin/.vallkor-replace.lst", "bin/BlkData.bin", "bin/Kb.bin"}));
        EXPECT_EQ(folder.Read(u"bin/BlkData.bin"), "old data");
    }
    // A folder under the list's name blocks every later save: it is named as well.
    const TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.Path(u"bin/.vallkor-replace.lst")));
    EXPECT_EQ(FinishInterruptedReplace(folder.Path(u"bin")).state, InterruptedReplace::State::Damaged);
}

// A list that reads well but cannot be finished, as where the folder refuses a rename or a folder stands in a target's place, says
// which file is blocked and why, and stays for an opening that can finish it.
TEST(ReplaceList, ThatCannotBeFinishedNamesWhatBlocksIt)
{
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        const TempFolder folder;
        folder.Write(u"bin/.vallkor-1.tmp", "new data");
        folder.Write(u"bin/.vallkor-2.tmp", "new Kb");
        folder.Write(u"bin/Kb.bin", "old Kb");
        if (refused) {
            folder.Write(u"bin/BlkData.bin", "old data");
            SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Rename; });
        } else
            ASSERT_TRUE(QDir().mkpath(folder.Path(u"bin/BlkData.bin")));
        folder.Write(u"bin/.vallkor-replace.lst", "VALLKOR-BYTE 1\n.vallkor-1.tmp\tBlkData.bin\n.vallkor-2.tmp\tKb.bin\n");
        const InterruptedReplace outcome = FinishInterruptedReplace(folder.Path(u"bin"));
        SetFileFaultHook({});
        EXPECT_EQ(outcome.state, InterruptedReplace::State::Blocked);
        EXPECT_EQ(outcome.Text(), QStringLiteral("Det senaste sparandet avbröts innan alla filer hade bytts ut, och det kan inte slutföras "
                                                 "här: filen '%1' kan inte ersättas (%2). Listan över filerna är '%3'.")
                                      .arg(folder.Path(u"bin/BlkData.bin"),
                                           refused ? QStringLiteral("Det finns inte tillräckligt med utrymme på disken.")
                                                   : QStringLiteral("Det finns redan en mapp med det namnet."),
                                           folder.Path(u"bin/.vallkor-replace.lst")));
        EXPECT_TRUE(QFile::exists(folder.Path(u"bin/.vallkor-replace.lst")));
    }
}

namespace {

int OpenDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace

// The group's files are flushed together at its commit: more than it holds open at once, one written twice and one long enough to be
// handed to the disk while it is written, each in place whole at the commit, with no temporary or descriptor left, or none at all.
TEST(ReplaceGroup, FlushesItsFilesAtTheCommitAndHoldsNoneOpenAfterIt)
{
    const QByteArray longText(9 << 20, 'x');
    for (const bool commits : {true, false}) {
        const TempFolder folder;
        for (int number = 0; number < 70; ++number)
            folder.Write(QString::number(number), "old");
        const int descriptors = OpenDescriptors();
        {
            ReplaceGroup group(folder.Path());
            for (int number = 0; number < 70; ++number)
                EXPECT_TRUE(WriteFileSafely(folder.Path(QString::number(number)), "new " + QByteArray::number(number)));
            EXPECT_TRUE(WriteFileSafely(folder.Path(u"0"), "newer"));
            EXPECT_TRUE(WriteFileSafely(folder.Path(u"lång"), longText));
            EXPECT_EQ(folder.Read(u"1"), "old");
            if (commits) {
                EXPECT_EQ(group.Commit(), 0);
            }
        }
        EXPECT_EQ(OpenDescriptors(), descriptors);
        EXPECT_EQ(folder.Files().size(), commits ? 71 : 70);
        EXPECT_EQ(folder.Read(u"0"), commits ? "newer" : "old");
        EXPECT_EQ(folder.Read(u"69"), commits ? "new 69" : "old");
        EXPECT_EQ(ReadWholeFile(folder.Path(u"lång")).value_or(""), commits ? longText : "");
    }
}

// Every file of a group is handed to the disk before any of them takes its place, and a disk that runs full at that flush leaves the
// old files, as one that runs full at a write does.
TEST(ReplaceGroup, PutsNothingInPlaceBeforeEveryFileIsOnTheDisk)
{
    const TempFolder folder;
    const auto save = [&](const std::function<bool(FileStep, const QString&)>& hook) {
        for (int number = 0; number < 70; ++number)
            folder.Write(QString::number(number), "old");
        // Also those flushed on the way, as the group holds no more than 64 open.
        SetFileFaultHook(hook);
        ReplaceGroup group(folder.Path());
        for (int number = 0; number < 70; ++number)
            EXPECT_TRUE(WriteFileSafely(folder.Path(QString::number(number)), "new"));
        const int result = group.Commit();
        SetFileFaultHook({});
        return result;
    };

    QStringList flushed;
    bool renamedBeforeAFlush = false, renamed = false;
    EXPECT_EQ(save([&](FileStep step, const QString& target) {
                  if (step == FileStep::Flush) {
                      flushed.append(GetFileNameOfPath(target));
                      renamedBeforeAFlush = renamedBeforeAFlush || renamed;
                  }
                  renamed = renamed || step == FileStep::Rename;
                  return false;
              }),
              0);
    EXPECT_EQ(flushed.size(), 70) << flushed.join(u' ').toStdString();
    EXPECT_EQ(QSet<QString>(flushed.begin(), flushed.end()).size(), 70);
    EXPECT_FALSE(renamedBeforeAFlush);
    EXPECT_TRUE(renamed);
    EXPECT_EQ(folder.Read(u"42"), "new");

    EXPECT_EQ(save([&](FileStep step, const QString& target) { return step == FileStep::Flush && GetFileNameOfPath(target) == u"42"; }),
              ENOSPC);
    EXPECT_EQ(folder.Files().size(), 70) << "a temporary or the list is left";
    for (const QStringView name : {u"0", u"42", u"69"})
        EXPECT_EQ(folder.Read(name), "old") << name.toString().toStdString();
}

// The files of a scratch folder are written whole and renamed into place, and only they wait for no disk; once it is closed, they do
// again.
TEST(ScratchFolder, FlushesNoFileOrRenameOfItsFolderWhileItIsOpen)
{
    const TempFolder folder;
    QDir().mkpath(folder.Path(u"scratch"));
    QStringList flushed;
    SetFileFaultHook([&](FileStep step, const QString& target) {
        if (step == FileStep::Flush)
            flushed.append(QDir(folder.Path()).relativeFilePath(target));
        return false;
    });
    SetFolderFlushObserver([&](const QString& flushedFolder) { flushed.append(QDir(folder.Path()).relativeFilePath(flushedFolder)); });
    const QByteArray longText(9 << 20, 'x');
    {
        const ScratchFolder scratch(folder.Path(u"scratch/"));
        EXPECT_TRUE(WriteFileSafely(folder.Path(u"scratch/lång"), longText));
        EXPECT_TRUE(WriteFileSafely(folder.Path(u"scratch/kort"), "new"));
        EXPECT_TRUE(WriteFileSafely(folder.Path(u"kept"), "kept"));
        EXPECT_EQ(flushed, (QStringList{"kept", "."}));
    }
    EXPECT_TRUE(WriteFileSafely(folder.Path(u"scratch/kort"), "newer"));
    SetFileFaultHook({});
    SetFolderFlushObserver({});
    EXPECT_EQ(flushed, (QStringList{"kept", ".", "scratch/kort", "scratch"}));
    EXPECT_EQ(ReadWholeFile(folder.Path(u"scratch/lång")).value_or(""), longText);
    EXPECT_EQ(folder.Read(u"scratch/kort"), "newer");
    EXPECT_EQ(folder.Files().size(), 3) << "no temporary is left";
}

TEST(FileLock, ExcludesOthersUntilItEnds)
{
    const TempFolder folder;
    const QString path = folder.Path(u"VkLock.dat");
    FileLock second;
    EXPECT_FALSE(FileLock::IsHeld(path));
    {
        FileLock first;
        ASSERT_EQ(first.TryLock(path), FileLock::Result::Locked);
        EXPECT_TRUE(first.Write("Anna-Karin") && first.Write("Bo"));
        EXPECT_TRUE(FileLock::IsHeld(path));
        EXPECT_EQ(second.TryLock(folder.Path(u"VKLOCK.DAT")), FileLock::Result::Busy);
        second.UnlockAndDelete();
        EXPECT_EQ(ReadTestFile(path), "Bo");
    }
    EXPECT_EQ(second.TryLock(path), FileLock::Result::Locked);
    second.UnlockAndDelete();
    EXPECT_EQ(folder.Files(), QStringList{});
    EXPECT_EQ(second.TryLock(folder.Path(u"saknas/VkLock.dat")), FileLock::Result::Failed);
}
