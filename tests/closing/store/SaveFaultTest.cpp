// A save fails at each of its file steps in turn: as a full disk fails it, and as a program killed at that moment leaves it. Each time
// the closing opens again as it was before the save or after it.
//
// The kill is real: a child process of the test saves, and ends itself at the chosen step without a destructor or any cleanup; the
// test then opens what the child left.

#include "StandInForms.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "closing/store/ClosingFields.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/FileFaults.h"
#include "support/ScriptedUser.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool IsTemporary(const QString& name)
{
    return name.endsWith(u".tmp") || name == replaceListName;
}

class SaveFaults : public testing::Test {
protected:
    // A change in the data file and in a side file.
    void Change()
    {
        data.books.accounts.SetSpecificationText(QStringLiteral("Avstämd mot kontoutdrag"), 1930);
        data.controlBalance.SetControlBalanceAdjustment(41, -12000);
        data.books.closing.SetModified();
    }
    bool HasChange() const { return data.books.accounts.GetSpecificationText(1930) == QStringLiteral("Avstämd mot kontoutdrag"); }
    FolderFiles Files() const { return FilesBelow(bin); }
    // The old files in the folder, and the closing as it was read from them, changed and not yet saved. Answers the files that
    // saving it writes.
    FolderFiles PrepareSave()
    {
        PutBack(bin, before);
        EXPECT_TRUE(data.Reopen().IsOpened());
        Change();
        EXPECT_TRUE(data.SaveChanges());
        const FolderFiles after = Files();
        PutBack(bin, before);
        data.books.closing.SetModified();
        return after;
    }
    static std::string Trace(int step, const std::vector<FileStepTaken>& steps)
    {
        static const char* const names[] = {"open", "write", "close", "flush", "rename"};
        return QStringLiteral("step %1, %2 %3")
            .arg(step)
            .arg(names[int(steps[size_t(step)].step)])
            .arg(GetFileNameOfPath(steps[size_t(step)].target))
            .toStdString();
    }

    StandInForms forms;
    ExampleClosing data;
    const QString bin = data.BinPath({});
    const FolderFiles before = Files();
    const std::vector<FileStepTaken> steps = [&] {
        PrepareSave();
        return FileStepsOf([&] { data.SaveChanges(); });
    }();
};

} // namespace

TEST_F(SaveFaults, AFullDiskAtAnyStepLosesNothingAndSaysWhy)
{
    ASSERT_GE(steps.size(), 20u) << "open, write, close and two renames of the data file and of each side file";
    for (int failing = 0; failing < int(steps.size()); ++failing) {
        SCOPED_TRACE(Trace(failing, steps));
        const FolderFiles after = PrepareSave();
        User().boxes.clear();
        FailFileStep(failing);
        EXPECT_FALSE(data.SaveChanges());
        SetFileFaultHook({});
        EXPECT_TRUE(User().LastText().startsWith(u"Sparandet ") || User().LastText().startsWith(u"Kan ej döpa om"))
            << User().LastText().toStdString();
        EXPECT_TRUE(User().LastText().contains(u"Det finns inte tillräckligt med utrymme på disken.")) << User().LastText().toStdString();
        EXPECT_TRUE(data.IsModified()) << "the next save writes it all again";
        EXPECT_TRUE(IsFileByFileOneOf(Files(), {&before, &after}, IsTemporary));

        ASSERT_TRUE(data.SaveChanges()) << "once there is room";
        EXPECT_TRUE(Files() == after);
        ASSERT_TRUE(data.Reopen().IsOpened());
        EXPECT_TRUE(HasChange());
    }
}

TEST_F(SaveFaults, AKillAtAnyStepLeavesAClosingThatOpensAsBeforeOrAfter)
{
    for (int killed = 0; killed < int(steps.size()); ++killed) {
        SCOPED_TRACE(Trace(killed, steps));
        const FolderFiles after = PrepareSave();
        ASSERT_TRUE(KilledAtFileStep(killed, [&] { data.SaveChanges(); }));
        const FolderFiles left = Files();
        EXPECT_TRUE(IsFileByFileOneOf(left, {&before, &after}, IsTemporary));

        data.ResetData();
        ASSERT_TRUE(data.Reopen().IsOpened());
        // Every file of one save: the opening finishes what the killed one had begun to put in place, or it had not begun.
        FolderFiles opened = Files();
        std::erase_if(opened, [](const auto& file) { return IsTemporary(file.first); });
        const bool asAfter = opened == after;
        EXPECT_TRUE(asAfter || opened == before) << "a closing made of two saves";
        EXPECT_EQ(HasChange(), asAfter);
        for (const auto& [name, bytes] : Files())
            EXPECT_TRUE(!IsTemporary(name) || name == u"~BlkData.tmp") << name.toStdString() << ": the opening removes what the kill left";
    }
}

// A limit on the size of the user's files stops a save as a full disk does, in place of ending the program with what was not saved.
TEST_F(SaveFaults, AFileSizeLimitFailsTheSaveAndSaysWhy)
{
    PrepareSave();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FailWritesPastTheFileSizeLimit();
        const rlimit limit{.rlim_cur = rlim_t(before.at(QStringLiteral("BlkData.bin")).size() / 2), .rlim_max = RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        User().boxes.clear();
        const bool saved = data.SaveChanges();
        _exit(!saved && User().LastText().contains(u"Filen är för stor.") && data.IsModified() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "saved, or without saying why";
    EXPECT_TRUE(IsFileByFileOneOf(Files(), {&before}, IsTemporary));
}
