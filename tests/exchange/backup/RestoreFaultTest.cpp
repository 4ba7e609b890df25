// A restore of a closing fails at each of its file steps in turn: as a full disk fails it, and as a program killed at that moment
// leaves it. The steps are those of the safety backup before it, of the restored files and their renaming, and of making the closing
// the program's own. Each time the closing opens again, as it was before the restore, as the archive holds it or as the restore
// made it; a restore that fails leaves it as it was; and the safety backup offers back what it was before.
//
// The kill is real: a child process of the test restores, and ends itself at the chosen step without a destructor or any cleanup.

#include "exchange/backup/Backup.h"

#include "Util/Platform/Clock.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/FileFaults.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QRegularExpression>

namespace {

bool IsTemporary(const QString& path)
{
    return path.contains(u"~PBTMP~") || path.endsWith(u".tmp") || path.endsWith(replaceListName);
}

class RestoreFaults : public testing::Test {
protected:
    RestoreFaults()
    {
        data.ResetData();
        // Each restore replaces the closing that is there.
        User().AlwaysAnswer(u"Ett eller flera av vallkoren i säkerhetskopian finns redan.", u"Ja");
        CBackup backup(BackupMode::Write, place);
        User().Pick(archive).Answer(u"OK");
        EXPECT_TRUE(backup.Run(false)) << User().Texts().join(u" | ").toStdString();
        archived = Files();

        // Worked on since the backup: the data file and two side files, the first and the last that a restore puts in place, so that
        // a closing with some files of each generation shows.
        EXPECT_TRUE(data.Reopen().IsOpened());
        data.books.accounts.SetSpecificationText(QStringLiteral("Ändrad efter säkerhetskopian"), 1930);
        data.controlBalance.SetControlBalanceAdjustment(41, -12000);
        data.books.accounts.FindAccount(1930)->FGIBSALDO = CNum2(4711);
        data.books.closing.SetModified();
        EXPECT_TRUE(data.SaveChanges());
        data.ResetData();
        before = Files();

        steps = FileStepsOf([&] { EXPECT_TRUE(Restore()); });
        after = Files();
    }

    FolderFiles Files() const { return FilesBelow(data.CompanyFolder()); }
    // Each a minute after the one before, so that each has a safety backup of its own.
    bool Restore()
    {
        Clock::Fix(Clock::Now().addSecs(60));
        CBackup restore(BackupMode::Restore, place, &data);
        User().Pick(archive).Answer(u"OK");
        return restore.Run(true);
    }
    // The closing opens, with the text of one of the states.
    testing::AssertionResult Opens()
    {
        const ReadResult result = data.Reopen();
        const bool changed = data.books.accounts.GetSpecificationText(1930) == QStringLiteral("Ändrad efter säkerhetskopian");
        data.ResetData();
        if (!result.IsOpened())
            return testing::AssertionFailure() << "the closing does not open";
        return testing::AssertionSuccess() << (changed ? "as before" : "as restored");
    }
    static std::string Trace(int step, const std::vector<FileStepTaken>& steps)
    {
        static const char* const names[] = {"open", "write", "close", "flush", "rename"};
        return QStringLiteral("step %1, %2 %3")
            .arg(step)
            .arg(names[int(steps[size_t(step)].step)])
            .arg(steps[size_t(step)].target)
            .toStdString();
    }
    static QStringList SafetyBackups()
    {
        return QDir(GetSpecialFolderPath(SpecialFolder::CommonAppData) + QStringLiteral("/QELT/QELT Vallkor/SavedBeforeRestore"))
            .entryList(QDir::Files);
    }

    ExampleClosing data;
    const BackupPlace place{.dataFolder = GetParentFolder(data.CompanyFolder())};
    const TempFolder copies;
    const QString archive = copies.Path(u"Arkiv.PBU");
    FolderFiles archived, before, after;
    std::vector<FileStepTaken> steps;
};

} // namespace

TEST_F(RestoreFaults, AFullDiskAtAnyStepLosesNothingAndIsTold)
{
    ASSERT_FALSE(before == after);
    ASSERT_GE(steps.size(), 30u) << "the safety backup, each file of the closing and its saving";
    for (int failing = 0; failing < int(steps.size()); ++failing) {
        SCOPED_TRACE(Trace(failing, steps));
        PutBack(data.CompanyFolder(), before);
        User().boxes.clear();
        FailFileStep(failing);
        const bool restored = Restore();
        SetFileFaultHook({});
        const FolderFiles now = Files();
        EXPECT_TRUE(IsFileByFileOneOf(now, {&before, &archived, &after}, IsTemporary));
        // A restore that failed leaves every old file: also those that it had put in place before the failure.
        if (!restored) {
            EXPECT_TRUE(IsFileByFileOneOf(now, {&before}, IsTemporary));
        }
        EXPECT_TRUE(Opens());
        if (!restored || now != after) {
            EXPECT_FALSE(
                User().Texts().filter(QRegularExpression(QStringLiteral("Skrivfel|utrymme|avbryts|misslyckades|ej korrekt"))).isEmpty())
                << User().Texts().join(u" | ").toStdString();
        }
        EXPECT_FALSE(SafetyBackups().isEmpty());

        ASSERT_TRUE(Restore()) << "once there is room: " << User().Texts().join(u" | ").toStdString();
        EXPECT_TRUE(IsFileByFileOneOf(Files(), {&after}, IsTemporary));
    }
}

// Also while the restored files take their places, one rename after the other: the opening finishes what the kill left, so that the
// closing is as before the restore or as restored, every file of it, never some files of each.
TEST_F(RestoreFaults, AKillAtAnyStepLeavesAClosingOfOneGeneration)
{
    int killedWhileRenaming = 0;
    for (int killed = 0; killed < int(steps.size()); ++killed) {
        SCOPED_TRACE(Trace(killed, steps));
        PutBack(data.CompanyFolder(), before);
        Clock::Fix(Clock::Now().addSecs(60)); // the child's clock went on without the test's
        ASSERT_TRUE(KilledAtFileStep(killed, [&] { Restore(); }));
        const FolderFiles left = Files();
        EXPECT_TRUE(IsFileByFileOneOf(left, {&before, &archived, &after}, IsTemporary));
        killedWhileRenaming += !IsWholeOneOf(left, {&before, &archived, &after}, IsTemporary);
        EXPECT_TRUE(Opens());
        EXPECT_TRUE(IsWholeOneOf(Files(), {&before, &archived, &after}, IsTemporary));
    }
    EXPECT_GE(killedWhileRenaming, 3) << "kills between the first rename of the closing's files and the last";
}

// A second restore within the minute of the first: its safety backup lies beside the first one's, numbered and without a question, and
// the first, which holds the closing as it was before either restore, stays as it was.
TEST_F(RestoreFaults, GoesOnWhenASafetyBackupOfTheSameMinuteIsThere)
{
    const QStringList safetyBackups = SafetyBackups();
    ASSERT_EQ(safetyBackups.size(), 1);
    const QString folder = GetSpecialFolderPath(SpecialFolder::CommonAppData) + QStringLiteral("/QELT/QELT Vallkor/SavedBeforeRestore/");
    const QByteArray first = ReadTestFile(folder + safetyBackups[0]);
    User().boxes.clear();
    CBackup restore(BackupMode::Restore, place, &data);
    User().Pick(archive);
    EXPECT_TRUE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
    EXPECT_TRUE(User().Texts().filter(u"finns redan. Ska den ersättas?").isEmpty());
    EXPECT_EQ(SafetyBackups(), QStringList({safetyBackups[0].chopped(4) + QStringLiteral(" (2).PBU"), safetyBackups[0]}));
    EXPECT_TRUE(ReadTestFile(folder + safetyBackups[0]) == first) << "the first safety backup is as it was";
    EXPECT_TRUE(IsFileByFileOneOf(Files(), {&after}, IsTemporary));
}
